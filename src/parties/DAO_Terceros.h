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

    // Search statements for the search box, which binds the typed text (LIKE-escaped) to
    // every "?". Columns IDTERCERO, IDDOCUMENTO, NOMBRE, TIPO ("INTERNO" when the third party
    // has a user row, else "EXTERNO"), CLIENTE, PROVEEDOR, INDEX.
    // By document: with Empleados, the first `Resulatados` INTERNO rows (INDEX 1), then the
    // first 5 EXTERNO rows (INDEX 2).
    static QString ListaDomunentoSql(bool Empleados, int Resulatados);
    // By name: names that begin with the text (INDEX 1) before those that only contain it
    // (INDEX 2), the first `Resulatados` of each (8 when not above 0); with conDocuento the
    // document is searched too.
    static QString ListaNombreSql(bool conDocuento, int Resulatados);
};
