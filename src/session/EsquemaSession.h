// Tables of users and rights, with the rows a new installation starts with.
#pragma once
#include "base/Esquema.h"

#include <QString>
#include <vector>

ModuloEsquema EsquemaSession();

// One row per employee number: a unique index, made as soon as no number is shared. A database
// from before it that holds shared numbers opens without it, and the register refuses new
// sharers itself until the last shared number is freed. True when no number is shared and
// the index is in place.
bool AsegurarNumeroUnico(clsConnAdmin& c);
bool HayNumerosRepetidos(clsConnAdmin& c);
// What the station says at start while numbers are shared: which ones, that each person gets in
// with their own key, and where to give each one a number of their own. "" when none is shared.
QString AvisoNumerosRepetidos(clsConnAdmin& c);

struct DerechoFuncion {
    int id;
    const char* funcion;
    const char* entidad;
};
// The rights vocabulary the program tests: every function with its entity.
const std::vector<DerechoFuncion>& VocabularioDerechos();
