// The register of third parties (table TERCEROS).
#pragma once
#include "RegTercero.h"

class DAO_Terceros {
public:
    // The new row's id, taken from the insert itself.
    int registrar(const RegTercero& t);
    // Writes the non-empty texts of the record and its dates and flags; false when the row is missing.
    bool modificar(const RegTercero& t);
    RegTercero getTercero(int id);
};
