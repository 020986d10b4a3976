// Fixed-point money: rounding and the one Colombian formatter.
#include "Moneda.h"

#include <cmath>

Moneda Moneda::DesdeDouble(double v) {
    return DesdeUnidades(static_cast<int64_t>(std::llround(v * kEscala)));
}

Moneda Moneda::DesdeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QString) {
        Moneda m;
        return DesdeTexto(v.toString(), &m) ? m : Moneda{};
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? DesdeDouble(d) : Moneda{};
}

bool Moneda::DesdeTexto(const QString& texto, Moneda* resultado) {
    QString t = texto.trimmed();
    t.remove(u'$').remove(u' ');
    if (t.isEmpty()) return false;
    const int coma = t.lastIndexOf(u',');
    const int punto = t.lastIndexOf(u'.');
    if (coma >= 0 && punto >= 0) {
        // Both present: the last one is the decimal mark.
        if (coma > punto) { t.remove(u'.'); t.replace(u',', u'.'); }
        else t.remove(u',');
    } else if (coma >= 0) {
        t.replace(u',', u'.');
    } else if (punto >= 0 && t.count(u'.') > 1) {
        t.remove(u'.');  // "1.234.567": thousands groups only
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    if (resultado) *resultado = DesdeDouble(d);
    return true;
}

namespace {
int64_t DividirRedondeando(__int128 num, int64_t den) {
    if (den == 0) return 0;
    const bool negativo = (num < 0) != (den < 0);
    __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -static_cast<__int128>(den) : den;
    __int128 q = (a + b / 2) / b;
    return static_cast<int64_t>(negativo ? -q : q);
}
} // namespace

Moneda Moneda::Por(double factor) const {
    // Factors are decimal rates and quantities: scale them to 1e-8 before multiplying so that
    // 0.19 x 100 gives exactly 19.
    const int64_t f = std::llround(factor * 1e8);
    return DesdeUnidades(DividirRedondeando(static_cast<__int128>(unidades_) * f, 100000000));
}

Moneda Moneda::Entre(int64_t divisor) const {
    return DesdeUnidades(DividirRedondeando(unidades_, divisor));
}

QString FormatoMoneda(Moneda m, int decimales) {
    decimales = std::clamp(decimales, 0, 4);
    int64_t escala = 1;
    for (int i = 0; i < 4 - decimales; ++i) escala *= 10;
    const int64_t redondeado = DividirRedondeando(m.unidades(), escala);  // in units of 10^-decimales
    const bool negativo = redondeado < 0;
    uint64_t abs = negativo ? static_cast<uint64_t>(-redondeado) : static_cast<uint64_t>(redondeado);
    uint64_t div = 1;
    for (int i = 0; i < decimales; ++i) div *= 10;
    const QString entero = QString::number(abs / div);
    QString agrupado;
    for (int i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) agrupado += u'.';
        agrupado += entero[i];
    }
    if (decimales > 0) agrupado += u',' + QString::number(abs % div).rightJustified(decimales, u'0');
    return negativo ? u'-' + agrupado : agrupado;
}

QString FormatoPesos(Moneda m, int decimales) { return QStringLiteral("$ ") + FormatoMoneda(m, decimales); }
