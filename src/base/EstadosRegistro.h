// The states a stored row goes through (ESTADO of order lines, payables, purchases and
// reservations), as stored: written once so that a query and the row it looks for agree.
#pragma once
#include <QString>

namespace estados {

// An order line not yet paid, a payable not yet settled, a reservation not yet kept.
inline const QString kPendiente = QStringLiteral("Pendiente");
// Settled: a paid order line, a paid payable, a closed purchase.
inline const QString kCancelado = QStringLiteral("Cancelado");
// A reservation kept: the customer came.
inline const QString kCumplida = QStringLiteral("Cumplida");
// A closed day's sale line whose invoice is marked for reprinting (kept in DETALLE).
inline const QString kImprimir = QStringLiteral("Imprimir");
// An order line sent to the kitchen as a courtesy.
inline const QString kEnviadoCortesia = QStringLiteral("Enviado Cortesia");
// CONTROL of the stock movements a closing's production writes, until the next closing marks
// them closed.
inline const QString kMovimientoGeneral = QStringLiteral("General");
inline const QString kMovimientoCierre = QStringLiteral("Cierre");

} // namespace estados
