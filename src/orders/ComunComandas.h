// Small helpers shared by the parts of the open-orders data class.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>

namespace Comandas {
// An amount as plain text for the text columns that hold numbers ("5000", "1234.5").
QString TextoNumero(Moneda m);
// The clock time "HH:mm:ss" now.
QString HoraTexto();
// The working date (today before the configuration was loaded).
QDate FechaTrabajoEstado();
} // namespace Comandas
