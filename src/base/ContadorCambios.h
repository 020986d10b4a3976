// A one-row change counter: every writer of what it guards moves it inside its own transaction,
// and a reader that keeps a copy reads the number again before using it.
#pragma once
#include "Esquema.h"

class clsConnAdmin;

class ContadorCambios {
public:
    // The table is a name fixed in code, never a typed or stored text.
    explicit constexpr ContadorCambios(const char* tabla) : tabla_(tabla) {}

    // The table with its one row (VERSION 0), for the owning subsystem's schema.
    TablaEsquema Tabla() const;
    // Moves the counter; run inside the transaction of the change it announces.
    void Mover(clsConnAdmin& c) const;
    // The current number; 0 when the row is missing.
    long long Leer(clsConnAdmin& c) const;

private:
    const char* tabla_;
};
