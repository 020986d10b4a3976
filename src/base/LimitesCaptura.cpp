// Bounds of the quantity and amount boxes.
#include "LimitesCaptura.h"
#include "ConfiguracionPrimera.h"
#include "ConfiguracionSegunda.h"
#include "ErrorAviso.h"
#include "platform/LecturaVigilada.h"
#include "ModuleMsg.h"
#include "NumerosTexto.h"

#include <cmath>

namespace LimitesCaptura {

namespace {
// A byte no keyboard types (NUL, ESC, a direction mark): what a paste or a reader slips in.
bool TieneControl(const QString& texto) {
    // Both categories are needed because they cover different slips: tabs and line breaks are
    // control characters, while zero-width and direction marks are format characters.
    for (const QChar ch : texto)
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format) return true;
    return false;
}

void Avisar(const QString& texto) {
    ModuleMsg::MsgCaja(texto, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}
} // namespace

QString ProblemaCantidad(double q) {
    const double maxima = SegundaConfiguracion().CantidadMaxima;
    // The finite test must stay, since NaN compares false with both bounds and would pass.
    // Negative quantities within the bound are accepted here: with a maximum of 1000, -5 passes
    // and -1001 does not. ProblemaCantidadLinea is what demands more than zero.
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
    // NaN and infinity get the same message as a text that was no number, so ProblemaCantidad is
    // asked below only about finite values above zero.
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

// `m` and `motivo` must not be null. `m` may already hold the amount when a bound refuses it, so a
// caller may use it only after Valido. A blank text returns before either is written.
LecturaMonto LeerMonto(const QString& texto, Moneda* m, QString* motivo) {
    const LecturaVigilada::EnLaRegla regla(texto);
    const QString t = texto.trimmed();
    if (t.isEmpty()) return LecturaMonto::Vacio;
    // A number cell computed by a formula may carry more decimals than an amount keeps: it is
    // rounded to the amount's precision, as the reader gave it in plain notation.
    bool plano = false;
    double d = t.toDouble(&plano);
    // A typed number beyond what an amount holds is still a number, told as too large.
    NumerosTexto::NumeroLeido n;
    if (!plano && NumerosTexto::Leer(t, NumerosTexto::FormaNumero::Importe, &n)) {
        d = n.aDouble();
        plano = true;
    }
    const Moneda maximo = SegundaConfiguracion().ValorMaximo;
    // A huge number written out in full is named in a short form.
    const auto mostrado = [&] { return t.size() > 20 ? QString::number(d, 'g', 6) : t; };
    const auto demasiado = [&] {
        *motivo = QStringLiteral("el valor %1 es demasiado grande (máximo %2)").arg(mostrado(), FormatoPesos(maximo));
        return LecturaMonto::Invalido;
    };
    const auto negativo = [&] {
        *motivo = QStringLiteral("el valor %1 es negativo").arg(mostrado());
        return LecturaMonto::Invalido;
    };
    // Past the bound a number is too large, even where an amount could not hold it at all.
    if (plano && std::isfinite(d) && d > maximo.aDouble()) return demasiado();
    if (plano && std::isfinite(d) && d < 0) return negativo();
    // The Colombian form is tried first and the double only when that fails. The other order would
    // store "5.000" as five.
    if (!Moneda::DesdeTexto(t, m) && !(plano && Moneda::DesdeDouble(d, m))) {
        *motivo = QStringLiteral("\"%1\" no es un valor").arg(t.left(30));
        return LecturaMonto::Invalido;
    }
    // The bounds are checked again on the amount itself. With a maximum of 1000, "2.000" passes
    // the earlier test as 2 and is stopped here as two thousand.
    if (*m < Moneda()) return negativo();
    if (*m > maximo) return demasiado();
    return LecturaMonto::Valido;
}

QString ProblemaMontoCampo(const QString& campo, const QString& texto, Moneda* m) {
    QString motivo;
    // Read into a local, so the caller's amount stays as it was when the text is refused.
    Moneda leido;
    switch (LeerMonto(texto, &leido, &motivo)) {
    case LecturaMonto::Valido:
        if (m) *m = leido;
        return {};
    case LecturaMonto::Vacio: return QStringLiteral("%1: escriba un valor en números.").arg(campo);
    case LecturaMonto::Invalido: break;
    }
    return QStringLiteral("%1: %2.").arg(campo, motivo);
}

QString ProblemaValorNumero(const QString& campo, double v, Moneda* m) {
    // NaN goes first because it compares false with both limits below and would reach the
    // conversion. An infinity needs no case of its own: it is either above the maximum or below
    // zero.
    if (std::isnan(v)) return QStringLiteral("%1: escriba un valor en números.").arg(campo);
    Moneda leido;
    // Beyond what an amount holds is beyond the bound too, told as such.
    if (v > SegundaConfiguracion().ValorMaximo.aDouble()) leido = SegundaConfiguracion().ValorMaximo + Moneda::DesdeUnidades(1);
    else if (v < 0) leido = Moneda::DesdeUnidades(-1);
    else if (!Moneda::DesdeDouble(v, &leido)) return QStringLiteral("%1: escriba un valor en números.").arg(campo);
    // A number out of bounds arrives here as an amount one unit past the limit it broke, so
    // ProblemaValor words both refusals and a huge double is never converted.
    if (const QString p = ProblemaValor(leido); !p.isEmpty()) return campo + QStringLiteral(": ") + p;
    if (m) *m = leido;
    return {};
}

QString ProblemaCantidadCampo(const QString& campo, const QString& texto, double* q) {
    const LecturaVigilada::EnLaRegla regla(texto);
    QString t = texto.trimmed();
    // "1.5" and "1,5" become the same quantity. The dot never groups thousands here: "1.500" goes
    // on as "1,500", one and a half, whereas ProblemaNumero takes it as fifteen hundred.
    t.replace(u'.', u',');
    double v = 0;
    const bool numero = NumerosTexto::LeerNumero(t, NumerosTexto::FormaNumero::Decimal, &v);
    const QString problema = ProblemaCantidadLinea(campo, numero ? std::optional<double>(v) : std::nullopt);
    if (problema.isEmpty() && q) *q = v;
    return problema;
}

// The reason comes without a field name, so the caller has to add it. The text is measured
// untrimmed, and exactly `largo` characters still pass.
QString ProblemaNombre(const QString& texto, int largo) {
    if (TieneControl(texto)) return QStringLiteral("tiene caracteres de control");
    if (texto.size() > largo) return QStringLiteral("pasa de %1 caracteres").arg(largo);
    return {};
}

namespace {
// A whole hour as the hour lists write it: one or two digits, 0 to 23.
bool LeerHora(const QString& t, double* d) {
    // At most two characters, all plain digits, so toInt cannot fail. `d` is written before the
    // upper limit is tested: "24" leaves 24 in it and returns false.
    if (t.isEmpty() || t.size() > 2) return false;
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9') return false;
    *d = t.toInt();
    return *d <= 23;
}

// Fifteen significant digits keep a large bound readable: 999999999999 prints in full, where the
// default six would give 1e+12.
QString Limite(double maxima) { return QString::number(maxima, 'g', 15).replace(u'.', u','); }

// The one reading, with the amount as money too when the kind is Valor (`monto`, may be null):
// an amount read once, never read again to be stored.
QString Leido(ClaseNumero clase, const QString& campo, const QString& texto, double* v, Moneda* monto, bool positivo, double maximo) {
    const LecturaVigilada::EnLaRegla regla(texto);
    const QString t = texto.trimmed();
    const auto problema = [&](const QString& motivo) { return QStringLiteral("%1: %2.").arg(campo, motivo); };
    if (t.isEmpty()) return problema(QStringLiteral("escriba un número"));
    // The raw text is tested, because trimming drops a tab or line break at the ends before it
    // could be refused.
    if (TieneControl(texto)) return problema(QStringLiteral("tiene caracteres de control"));
    double d = 0;
    Moneda leido;
    const auto mostrado = [&] { return t.size() > 20 ? QString::number(d, 'g', 6) : t; };
    // LeerHora fixes the range of an hour, so `maximo` plays no part in it. `positivo` still
    // applies and would refuse hour 0.
    if (clase == ClaseNumero::Hora) {
        // "07" is seven o'clock, never a bar code.
        if (!LeerHora(t, &d)) return problema(QStringLiteral("escriba una hora entera de 0 a 23"));
    } else if (PareceCodigoBarras(t)) {
        return problema(MotivoCodigoBarras());
    } else if (clase == ClaseNumero::Valor) {
        // Amounts keep their own reader, so a value reads the same in every money box.
        QString motivo;
        switch (LeerMonto(t, &leido, &motivo)) {
        case LecturaMonto::Vacio: return problema(QStringLiteral("escriba un número"));
        case LecturaMonto::Invalido: return problema(motivo);
        case LecturaMonto::Valido: break;
        }
        d = leido.aDouble();
        // For an amount `maximo` can only tighten the limit: LeerMonto has already applied
        // ValorMaximo, and 0 adds no further bound.
        if (maximo > 0 && d > maximo)
            return problema(QStringLiteral("el valor %1 es demasiado grande (máximo %2)").arg(mostrado(), FormatoPesos(Moneda::DesdeDouble(maximo))));
    } else {
        // Colombian form first: "5.000" groups thousands. A plain number (a paste, "1e300") next.
        NumerosTexto::NumeroLeido n;
        // This bool hides the Moneda of the same name, which keeps its default for every kind but
        // Valor. The one caller that asks for `monto`, ProblemaValorTecleado, passes Valor.
        bool leido = NumerosTexto::Leer(t, NumerosTexto::FormaNumero::Importe, &n);
        if (leido) d = n.aDouble();
        // Things are counted in digits: "1e3" pasted is no count of a thousand.
        else if (clase == ClaseNumero::Conteo) return problema(QStringLiteral("escriba un número entero"));
        else d = t.toDouble(&leido);
        if (!leido || !std::isfinite(d)) return problema(QStringLiteral("\"%1\" no es un número").arg(t.left(30)));
        if (d < 0) return problema(QStringLiteral("el valor %1 es negativo").arg(mostrado()));
        // A bound from the caller replaces the kind's own. For a percentage, "150" is refused when
        // `maximo` is 0, since 100 applies, and accepted when it is 200.
        const double maxima = maximo > 0 ? maximo : clase == ClaseNumero::Porcentaje ? 100.0 : SegundaConfiguracion().CantidadMaxima;
        if (d > maxima) return problema(QStringLiteral("el valor %1 es demasiado grande (máximo %2)").arg(mostrado(), Limite(maxima)));
        if (clase == ClaseNumero::Conteo && d != std::floor(d)) return problema(QStringLiteral("escriba un número entero"));
    }
    // Negatives have been refused by now in every branch, so this stops exactly 0.
    if (positivo && d <= 0) return problema(QStringLiteral("debe ser mayor que cero"));
    // Both outputs are written after the last check, so a refused text leaves the caller's
    // variables untouched. Either pointer may be null.
    if (v) *v = d;
    if (monto) *monto = leido;
    return {};
}
} // namespace

QString ProblemaNumero(ClaseNumero clase, const QString& campo, const QString& texto, double* v, bool positivo, double maximo) {
    return Leido(clase, campo, texto, v, nullptr, positivo, maximo);
}

QString ProblemaValorTecleado(const QString& campo, const QString& texto, Moneda* m, bool positivo, double maximo) {
    return Leido(ClaseNumero::Valor, campo, texto, nullptr, m, positivo, maximo);
}

QString ProblemaEntero(const QString& campo, const QString& texto, int minimo, int maximo, int* v) {
    double d = 0;
    // `maximo` must be above 0 to count; otherwise the reader falls back to CantidadMaxima. For a
    // range of 1900 to 2100, "2101" is refused here as too large, "24" by the test below, and
    // "2024" is stored.
    if (QString p = ProblemaNumero(ClaseNumero::Conteo, campo, texto, &d, false, maximo); !p.isEmpty()) return p;
    if (d < minimo) return QStringLiteral("%1: el valor %2 es menor que %3.").arg(campo, texto.trimmed()).arg(minimo);
    if (v) *v = static_cast<int>(d);
    return {};
}

QString ProblemaCodigo(const QString& campo, const QString& texto, int largo) {
    const LecturaVigilada::EnLaRegla regla(texto);
    const auto problema = [&](const QString& motivo) { return QStringLiteral("%1: %2.").arg(campo, motivo); };
    if (TieneControl(texto)) return problema(QStringLiteral("tiene caracteres de control"));
    const QString t = texto.trimmed();
    if (t.size() > largo) return problema(QStringLiteral("pasa de %1 dígitos").arg(largo));
    // A blank text has no characters to fail and is accepted. The digits are never converted to a
    // number, so zeros on the left do no harm.
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9') return problema(QStringLiteral("escriba solo dígitos, sin puntos ni letras"));
    return {};
}

bool PareceCodigoBarras(const QString& texto) {
    QString t = texto.trimmed();
    if (t.startsWith(u'$')) t = t.mid(1).trimmed();
    // The second character must be a digit too, so "0" and "0,5" remain numbers while "05" and "$
    // 0012" are taken for codes.
    return t.size() >= 2 && t[0] == u'0' && t[1].isDigit();
}

QString MotivoCodigoBarras() { return QStringLiteral("un valor que empieza con 0 parece un código de barras leído en la caja"); }

double LeerNumero(ClaseNumero clase, const QString& campo, const QString& texto, bool positivo, double maximo) {
    double v = 0;
    // The reason becomes the exception's text, so a normal return means the number was accepted.
    if (const QString p = ProblemaNumero(clase, campo, texto, &v, positivo, maximo); !p.isEmpty()) throw ErrorAviso(p);
    return v;
}

Moneda LeerValor(const QString& campo, const QString& texto, bool positivo) {
    Moneda m;
    if (const QString p = ProblemaValorTecleado(campo, texto, &m, positivo); !p.isEmpty()) throw ErrorAviso(p);
    return m;
}

QString NombreClase(ClaseNumero clase) {
    switch (clase) {
    case ClaseNumero::Valor: return QStringLiteral("valor");
    case ClaseNumero::Cantidad: return QStringLiteral("cantidad");
    case ClaseNumero::Porcentaje: return QStringLiteral("porcentaje");
    case ClaseNumero::Conteo: return QStringLiteral("conteo");
    case ClaseNumero::Hora: return QStringLiteral("hora");
    }
    return {};
}

std::optional<ClaseNumero> ClaseDeNombre(const QString& nombre) {
    // A new kind has to be added to this list as well as to NombreClase, or its name would read
    // back as nullopt. The match is exact, letter case included.
    for (ClaseNumero c : {ClaseNumero::Valor, ClaseNumero::Cantidad, ClaseNumero::Porcentaje, ClaseNumero::Conteo, ClaseNumero::Hora})
        if (NombreClase(c) == nombre) return c;
    return std::nullopt;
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

Moneda PrecioFacturable(Moneda m, bool decimales) {
    if (decimales) return m;
    constexpr int64_t e = Moneda::kEscala;
    // Division toward zero, then the half away from zero on the magnitude.
    int64_t pesos = m.unidades() / e;
    // The remainder carries the sign of the amount, which is why each sign has its own test below.
    const int64_t resto = m.unidades() % e;
    if (resto >= e / 2) ++pesos;
    else if (resto <= -e / 2) --pesos;
    // The constructor is given whole pesos here, not the units that unidades() returns.
    return Moneda(static_cast<long long>(pesos));
}

Moneda PrecioFacturable(Moneda m) { return PrecioFacturable(m, SegundaConfiguracion().FacturacionDecimales); }

} // namespace LimitesCaptura
