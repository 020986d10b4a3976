// Every subsystem's tables, in dependency order, and the creation of a new database.
#pragma once
#include "base/Esquema.h"

#include <QString>
#include <memory>

class clsConnAdmin;

std::vector<ModuloEsquema> EsquemaCompleto();
// Creates a new database file with every table and the rows a first start needs.
void CrearBaseDatos(const QString& ruta);
