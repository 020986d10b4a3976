// The modes of the order screens and the state of a payment in hand, as the screens and the
// account engine compare them: written once so that every comparison uses the very same text.
#pragma once
#include <QString>

// A sale at the counter: the lines are billed, not stored as an order first.
inline const QString kModoFacturar = QStringLiteral("Facturar");
// An order of a table, a delivery or a named account: the lines are stored as they are sent.
inline const QString kModoEditar = QStringLiteral("Editar");
// The payment state while a means is in use.
inline const QString kEstadoPagando = QStringLiteral("Pagando");
