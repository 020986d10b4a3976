// Small helpers shared by the parts of the open-orders data class.
#pragma once
#include "base/Moneda.h"
#include "platform/MotorBD.h"
#include "platform/Recordset.h"

#include <QDate>
#include <functional>
#include <QString>
#include <vector>

namespace Comandas {
// An amount as plain text for the text columns that hold numbers ("5000", "1234.5").
QString TextoNumero(Moneda m);
// The clock time "HH:mm:ss" now.
QString HoraTexto();
// The working date (today before the configuration was loaded).
QDate FechaTrabajoEstado();
// The read of a delivery's details, spelt once: its reader runs it and the bill sends it ahead.
plataforma::Lectura LecturaDetalleDomicilio(const QString& domicilio, int IdFactura = 0);
// A delivery's details among the rows `filtro` takes (every row when none).
QString DetalleDomicilio(plataforma::Recordset& rs, const std::function<bool(const plataforma::Recordset&)>& filtro);
// "?, ?, ..." for an IN list of the ids, their values appended to `p`.
QString ListaIds(const std::vector<long long>& ids, QVariantList& p);
} // namespace Comandas
