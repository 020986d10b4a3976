// Tables of users and rights, with the rows a new installation starts with.
#pragma once
#include "base/Esquema.h"

#include <QString>
#include <vector>

ModuloEsquema EsquemaSession();

struct DerechoFuncion {
    int id;
    const char* funcion;
    const char* entidad;
};
// The rights vocabulary the program tests: every function with its entity.
const std::vector<DerechoFuncion>& VocabularioDerechos();
