// The start-up values of a station: where its database lives and the station's name.
#pragma once
#include <QString>

struct DatosArranque {
    QString RutaBaseDatos;
    QString CarpetaBaseDatos;
    QString NombreEstacion;
};

// The station's start-up values (part of Estado()).
DatosArranque& Arranque();
