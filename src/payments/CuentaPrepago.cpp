#include "CuentaPrepago.h"

#include "parties/DAO_CxPg.h"
#include "base/LimitesCaptura.h"
#include "base/MediosPago.h"

#include <QDate>

namespace CuentaPrepago {

QStringList TiposPrepago() { return {QStringLiteral("01 - Manilla"), QStringLiteral("02 - Tarjeta cliente fiel")}; }

QString CodigoTipo(int indice) { return indice == 0 ? QStringLiteral("01") : QStringLiteral("02"); }

QString Referencia(const QString& codigoTipo, const QString& identificacion) {
    return codigoTipo + QStringLiteral(" - ") + identificacion;
}

Moneda Saldo(const QString& codigoTipo, const QString& identificacion) {
    // Entries hold deposits negative and consumptions positive.
    return -DAO_CxPg().getSaldoPrePago(codigoTipo, identificacion);
}

QStringList Especies() { return {medios::kEfectivo, medios::kTarjeta}; }

std::optional<RechazoAbono> RegistrarAbono(const Abono& a, const QString& supervisor) {
    if (a.identificacion.isEmpty())
        return RechazoAbono{QStringLiteral("Debe escribir un numero de tarjeta o servicio"), QStringLiteral("txtIdPrepago")};
    if (a.indiceEspecie < 0)
        return RechazoAbono{QStringLiteral("Debe seleccionar la especie del medio de pago"), QStringLiteral("cmbEspecie")};
    if (a.indiceTipo < 0)
        return RechazoAbono{QStringLiteral("Debe seleccionar un tipo prepago"), QStringLiteral("cmbTipoPrepago")};
    // The writer books the absolute value, so a negative amount would become a deposit; the
    // one bound rule says why a value is refused.
    Moneda valor;
    if (const QString p = LimitesCaptura::ProblemaValorTecleado(kCampoAbono, a.valor, &valor, true); !p.isEmpty())
        return RechazoAbono{QStringLiteral("Error en el valor del abono. ") + p, QStringLiteral("TxtValor")};
    // Card money is kept under its own means: the cash count and the day voucher read it there.
    const QString especie = a.indiceEspecie == 0 ? medios::kEfectivo : medios::kTarjeta;
    // A top-up is a customer's money paid in before it is consumed, as a reservation deposit is.
    DAO_CxPg().registrarCredito(kTerceroPrepago, supervisor, valor, Referencia(CodigoTipo(a.indiceTipo), a.identificacion),
                                especie, QString(), conceptos::kAbonosClientes);
    return std::nullopt;
}

std::vector<Movimiento> Movimientos(const QString& codigoTipo, const QString& identificacion) {
    std::vector<Movimiento> l;
    for (auto rs = DAO_CxPg().getCuentaPrePago(codigoTipo, identificacion); !rs.Eof(); rs.MoveNext()) {
        const QDate f = QDate::fromString(rs.Texto(QStringLiteral("FECHA")).left(10), Qt::ISODate);
        l.push_back({Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL"))), rs.Texto(QStringLiteral("DETALLE")),
                     f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : rs.Texto(QStringLiteral("FECHA"))});
    }
    return l;
}

Moneda Total(const std::vector<Movimiento>& movimientos) {
    Moneda t;
    for (const Movimiento& m : movimientos) t += m.valor;
    return t;
}

} // namespace CuentaPrepago
