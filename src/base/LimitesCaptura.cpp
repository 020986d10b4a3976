// Bounds of the quantity and amount boxes.
#include "LimitesCaptura.h"
#include "ConfiguracionPrimera.h"
#include "ConfiguracionSegunda.h"
#include "ModuleMsg.h"

#include <cmath>

namespace LimitesCaptura {

namespace {
void Avisar(const QString& texto) {
    ModuleMsg::MsgCaja(texto, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}
} // namespace

QString ProblemaCantidad(double q) {
    const double maxima = SegundaConfiguracion().CantidadMaxima;
    if (!std::isfinite(q) || q > maxima || q < -maxima)
        return QStringLiteral("La cantidad está fuera del rango permitido (máximo %1).")
            .arg(QString::number(maxima, 'g', 15).replace(u'.', u','));
    return {};
}

QString ProblemaValor(Moneda v) {
    if (v < Moneda()) return QStringLiteral("El valor no puede ser negativo.");
    if (v > SegundaConfiguracion().ValorMaximo)
        return QStringLiteral("El valor está fuera del rango permitido (máximo %1).").arg(FormatoPesos(SegundaConfiguracion().ValorMaximo));
    return {};
}

QString ProblemaCantidadLinea(const QString& campo, std::optional<double> q) {
    if (!q || !std::isfinite(*q)) return QStringLiteral("%1: escriba un número mayor que cero.").arg(campo);
    if (*q <= 0) return QStringLiteral("%1: debe ser mayor que cero.").arg(campo);
    const QString problema = ProblemaCantidad(*q);
    return problema.isEmpty() ? QString() : campo + QStringLiteral(": ") + problema;
}

QString ProblemaValorCampo(const QString& campo, std::optional<Moneda> v) {
    if (!v) return QStringLiteral("%1: escriba un valor en números.").arg(campo);
    const QString problema = ProblemaValor(*v);
    return problema.isEmpty() ? QString() : campo + QStringLiteral(": ") + problema;
}

bool CantidadAceptada(double q) {
    const QString problema = ProblemaCantidad(q);
    if (!problema.isEmpty()) Avisar(problema);
    return problema.isEmpty();
}

bool ValorAceptado(Moneda v) {
    const QString problema = ProblemaValor(v);
    if (!problema.isEmpty()) Avisar(problema);
    return problema.isEmpty();
}

bool AceptaTeclaValor(QChar tecla) { return (tecla >= u'0' && tecla <= u'9') || tecla == u'\b' || tecla == u','; }

} // namespace LimitesCaptura
