// A prepaid account (a wristband or a loyal-customer card): its reference, its balance and its
// deposits, all kept as entries of the third party that stands for every prepaid account.
#pragma once
#include "base/MediosPago.h"
#include "base/Moneda.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace CuentaPrepago {

// The third party whose entries are the prepaid accounts.
constexpr int kTerceroPrepago = medios::kTerceroPrePago;

// The entries of the type lists, in order: "01 - Manilla", "02 - Tarjeta cliente fiel".
QStringList TiposPrepago();
// The type code of a list entry by its index: "01" for the first, "02" for any other.
QString CodigoTipo(int indice);
// "01 - 4711": type code, " - ", the identification exactly as typed.
QString Referencia(const QString& codigoTipo, const QString& identificacion);
// Deposits less consumptions of the account (0 when it has no entries).
Moneda Saldo(const QString& codigoTipo, const QString& identificacion);

// A deposit as the back office asks for it; every field is checked before anything is written.
struct Abono {
    QString identificacion;
    int indiceEspecie = -1;  // "Efectivo", "Tarjeta"
    int indiceTipo = -1;     // TiposPrepago()
    QString valor;           // as typed
};
// Why a deposit is refused: the message and the box it concerns.
struct RechazoAbono {
    QString mensaje;
    QString caja;  // "txtIdPrepago", "cmbEspecie", "cmbTipoPrepago", "TxtValor"
};
QStringList Especies();
// The amount box's name in its refusals.
inline const QString kCampoAbono = QStringLiteral("Abono");
// Checks and writes the deposit (with its cash movement and outbox rows); the refusal when one
// of the fields is missing or the amount is not above zero.
std::optional<RechazoAbono> RegistrarAbono(const Abono& a, const QString& supervisor);

// One movement of an account as the customer sees it: deposits positive, consumptions negative.
struct Movimiento {
    Moneda valor;
    QString detalle;  // "ABONO Efectivo", "CONSUMO FACTURA N° 345"
    QString fecha;    // "dd/mm/yyyy"
};
// The movements of the account in the order they were written.
std::vector<Movimiento> Movimientos(const QString& codigoTipo, const QString& identificacion);
// Their sum, the balance the listing shows.
Moneda Total(const std::vector<Movimiento>& movimientos);

} // namespace CuentaPrepago
