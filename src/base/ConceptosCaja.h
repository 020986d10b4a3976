// The concepts of the day journal's money outside sales (ComanCyG CONCEPTO), written once so
// that every writer and every reader of the till, the closing and the ledger use the same text.
#pragma once
#include <QString>
#include <QStringList>

#include "ConceptosFila.h"

namespace conceptos {

// Money paid to or received from a supplier or another third party.
inline const QString kPagoProveedores = QStringLiteral("Pago Proveedores");
// Money a customer paid in before being served (a reservation deposit): a debt to the
// customer, never a supplier payment.
inline const QString kAbonosClientes = QStringLiteral("Abonos Clientes");

// The journal concepts whose cash rows move the till in either direction (in when positive,
// out when negative), as the till, the hand-over and the closing count them.
inline QStringList MovimientosTercerosCaja() { return {kPagoProveedores, kAbonosClientes, kTrasladoEfectivo}; }

} // namespace conceptos
