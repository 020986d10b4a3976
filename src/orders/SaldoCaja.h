// What the till should hold in cash, and the one rule of which rows move it: the cash office's
// balance, the hand-over's expected cash and the cash count's new balance all ask here, so the
// three never disagree about a row.
#pragma once
#include "base/Moneda.h"

#include <QString>
#include <vector>

#include "platform/MotorBD.h"

class clsConnAdmin;

namespace saldocaja {

// Where a row lands in the till's cash.
enum class Parte { Ninguna, Ventas, Propinas, Domicilios, OtrosRecibidos, Terceros, AbonosClientes, OtrosConceptos, Traslados, Compras };

// A row's money is cash by its kind (ESPECIE), whatever the means it was paid with is called.
bool EnEfectivo(const QString& especie);
// A payment row of the orders ("Caja Recibido"): what it paid, when the till took it in cash.
Parte ParteRecibo(const QString& nombre, const QString& especie);
// A row of the purchases and cash movements: only cash moves the till. Purchases and expenses
// take it out whatever their state; a row of the discounts given on sales is listed with them
// but no money left for it; transfers, third parties' cash, customers' deposits and any other
// movement count with the sign they are stored with.
Parte ParteDiario(const QString& concepto, const QString& especie, const QString& nombre);
// A purchases-and-expenses row that took cash from the till.
inline bool CompraEnEfectivo(const QString& concepto, const QString& especie, const QString& nombre) {
    return ParteDiario(concepto, especie, nombre) == Parte::Compras;
}

} // namespace saldocaja

// The till's cash, part by part, as the rule counts it.
struct SaldoCaja {
    Moneda inicial;
    // Received in cash, positive: sales, tips, delivery fees, and any other payment row.
    Moneda ventas, propinas, domicilios, otrosRecibidos;
    // With their stored sign: third parties, customers' deposits, other movements, transfers.
    Moneda terceros, abonosClientes, otrosConceptos, traslados;
    Moneda compras;  // positive: what cash purchases and expenses took out
    Moneda Total() const {
        return inicial + ventas + propinas + domicilios + otrosRecibidos + terceros + abonosClientes + otrosConceptos + traslados -
               compras;
    }
};

// The reads LeerSaldoCaja makes, to be sent ahead with other work.
std::vector<plataforma::Lectura> LecturasSaldoCaja();
// The till's cash now; rows written after `hora` of the service day only for the receipts,
// purchases and transfers (empty or "00:00:00": the whole day). A read that fails throws.
SaldoCaja LeerSaldoCaja(clsConnAdmin& c, const QString& hora = {});
