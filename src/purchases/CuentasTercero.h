// What the account screens of a third party list: the open entries of the logged-in user with
// the balance they leave, the settled entries of any third party between two dates, and the
// purchases of an item per supplier. Amounts are added exactly and formatted here, once.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace CuentasTercero {

struct EstadoCuenta {
    // idcomanda, idempleado, fecha, concepto, valor (formatted), supervisor, hora.
    plataforma::Recordset filas;
    Moneda saldo;
    // "Saldo en contra del Proveedor" (positive), "Saldo a Favor del Proveedor" (negative), "" at 0.
    QString rotuloSaldo;
};

// The pending entries of the third party up to the date, and their balance.
EstadoCuenta CuentaPersonal(int idtercero, const QDate& hasta);
// The settled entries of the third party recorded between the dates, both included:
// FECHA (dd/mm/yyyy), CONCEPTO, VALORES (formatted), TIPO.
plataforma::Recordset HistoricoCerradas(int idtercero, const QDate& desde, const QDate& hasta);
// The colour of a balance row: light green when positive, red when negative.
QColor ColorSaldo(const Moneda& saldo);

} // namespace CuentasTercero
