/*
 * Compares the balance of a prepaid account with the amount of a sale. Abrir sets that amount, so
 * it comes before Consultar and Aceptar. Aceptar repeats the lookup and fills Enlace when the
 * balance suffices.
 */
#include "LogicaPrePago.h"

#include "CuentaPrepago.h"

void LogicaPrePago::Abrir(Moneda valorVenta) {
    ValorVenta = valorVenta;
    Enlace.clear();
}

LogicaPrePago::Consulta LogicaPrePago::Consultar(int indiceTipo, const QString& identificacion) {
    Consulta c;
    if (identificacion.isEmpty()) {
        c.mensaje = QStringLiteral("Debes escribir un codigo de identificacion");
        c.caja = QStringLiteral("txtIdCliente");
        return c;
    }
    if (indiceTipo < 0) {
        c.mensaje = QStringLiteral("Debes seleccionar un tipo de Abono");
        c.caja = QStringLiteral("cmbTipoPrepago");
        return c;
    }
    c.saldo = CuentaPrepago::Saldo(CuentaPrepago::CodigoTipo(indiceTipo), identificacion);
    c.valor = ValorVenta;
    // A balance of 50 against a sale of 60 gives -10, which does not suffice.
    c.diferencia = c.saldo - ValorVenta;
    // A balance that equals the amount pays the whole sale.
    c.suficiente = c.diferencia >= Moneda();
    return c;
}

QString LogicaPrePago::Aceptar(int indiceTipo, const QString& identificacion) {
    // Cleared first, so a refused attempt does not leave the reference of an earlier one.
    Enlace.clear();
    const Consulta c = Consultar(indiceTipo, identificacion);
    if (c.mensaje.isEmpty() && c.suficiente)
        Enlace = CuentaPrepago::Referencia(CuentaPrepago::CodigoTipo(indiceTipo), identificacion);
    return Enlace;
}
