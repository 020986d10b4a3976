// The road of a chosen payment means.
#include "MedioPagoCuenta.h"

#include "base/MediosPago.h"

#include <QRegularExpression>

namespace {
constexpr int kNumeroMinimo = -32768, kNumeroMaximo = 32767;  // the width of the means' code column
} // namespace

DecisionMedioPago DecidirMedioPago(const RegMedioPago& medio, bool cuentaVacia) {
    DecisionMedioPago d;
    if (cuentaVacia) return d;
    bool ok = false;
    const int numero = medio.Vr.trimmed().toInt(&ok);
    if (!ok || numero < kNumeroMinimo || numero > kNumeroMaximo) return d;
    d.Numero = numero;
    const QString& nombre = medio.Descripcion;
    d.ConPropina = nombre != medios::kCortesia && nombre != medios::kCreditoClientes && nombre != medios::kCreditoEmpleados;
    // A means with a list of profiles charges a person, whatever its name says. The separators'
    // pattern is compiled once: compiling it on every means tapped cost more than the decision.
    if (!medio.Usuario.trimmed().isEmpty()) {
        static const QRegularExpression separadores(QStringLiteral("[,\\r\\n]+"));
        const QStringList perfiles = medio.Usuario.split(separadores, Qt::SkipEmptyParts);
        d.Via = ViaPago::Credito;
        d.CreditoCliente = !perfiles.isEmpty() && perfiles.first().trimmed() == QStringLiteral("CLIENTE");
    } else if (nombre == medios::kPrePago) {
        d.Via = ViaPago::Prepago;
    } else if (nombre == medios::kCortesia) {
        d.Via = ViaPago::Cortesia;
    } else {
        d.Via = ViaPago::Ordinaria;
    }
    return d;
}
