// An account of the table map as the open-account lists report it.
#pragma once
#include <QString>

struct clsMesa {
    QString Nombre;
    bool Impresa = false;
    bool Ocupada = false;
    int Personas = 0;
};
