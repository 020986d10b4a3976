/*
 * Turns cell text into typed values and back, and matches cells against search keys. ValorDeTexto
 * asks NumeroCanonico whether a text is written just as the grid would write that number; any
 * other text is kept as it stands, so TextoDeValor can give the same text back. LeerNumeroRegional
 * and LeerNumeroExacto accept looser writing with grouping marks and "$", and both leave the
 * parsing to NumerosTexto. Searches go through Busqueda, which scans plainly or, when the key has
 * wildcards, hands a pattern to CoincidePatron.
 */
#include "TextoRejilla.h"

#include "platform/LecturaVigilada.h"
#include "base/ModuleUtilidades.h"
#include "base/NumerosTexto.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TextoRejilla {

// valor may be null when only the answer matters, as EsNumero and EsNumeroValor do.
bool LeerNumeroRegional(const QString& texto, double* valor) {
    const LecturaVigilada::Ajena celda(LecturaVigilada::LecturaAjena::CeldaDeRejilla);
    return NumerosTexto::LeerNumero(texto, NumerosTexto::FormaNumero::MilesExactos, valor);
}

namespace {

// Digits, marks, "$", blanks and a sign before or after the digits are all a number can hold:
// "10:30" or "2024-03-05" (common texts that start with a digit) are refused without the full
// reader.
bool SoloMarcasDeNumero(const QString& t) {
    bool digitos = false, cerrado = false;  // cerrado: a sign came after the digits
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            if (cerrado) return false;
            digitos = true;
        } else if (u == u'-' || u == u'+') {
            if (cerrado) return false;
            // A sign closes the number only if digits came before it: "-5" and "5-" pass, while in
            // "5-3" the 3 follows the close and is refused.
            cerrado = digitos;
        } else if (u != u'.' && u != u',' && u != u'$' && !QChar::isSpace(u)) {
            return false;
        }
    }
    // A text without digits, such as "-" or "$", also gets here; the full reader has the last
    // word.
    return true;
}

} // namespace

bool LeerNumeroExacto(const QString& texto, double* valor) {
    const LecturaVigilada::Ajena celda(LecturaVigilada::LecturaAjena::CeldaDeRejilla);
    // Most texts are words: one look at the first character spares them the full reader.
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ') ++i;
    // Empty or blank text ends here, so texto[i] below stays inside the string.
    if (i == texto.size()) return false;
    const QChar c = texto[i];
    if (!c.isDigit() && c != u'-' && c != u'+' && c != u'$' && c != u',') return false;
    if (!SoloMarcasDeNumero(texto)) return false;

    NumerosTexto::NumeroLeido n;
    if (!NumerosTexto::Leer(texto, NumerosTexto::FormaNumero::MilesExactos, &n)) return false;
    // A leading zero marks a code: "00123" is refused, while the lone zero of "0,5" is accepted.
    if (n.entera.isEmpty() || (n.entera.size() > 1 && n.entera.front() == u'0')) return false;
    // Significant digits: from the first to the last that is not zero.
    const QString digitos = n.entera + n.decimales;
    const qsizetype primera = [&] {
        qsizetype k = 0;
        while (k < digitos.size() && digitos[k] == u'0') ++k;
        return k;
    }();
    if (primera == digitos.size()) {  // zero: "-0" would read back as "0"
        if (n.negativo) return false;
    } else {
        // Trailing zeros do not count either: 1500 has two significant digits, the 1 and the 5.
        qsizetype ultima = digitos.size() - 1;
        while (digitos[ultima] == u'0') --ultima;
        if (ultima - primera + 1 > 15) return false;
    }
    const double v = n.aDouble();
    if (!std::isfinite(v)) return false;
    // The double must give back every digit written, in the text's own number of decimals.
    QString vuelta = QString::number(std::fabs(v), 'f', static_cast<int>(n.decimales.size()));
    // QString::number writes "." before the decimals, so the digits read are joined the same way.
    const QString escrito = n.decimales.isEmpty() ? n.entera : n.entera + u'.' + n.decimales;
    if (vuelta != escrito) return false;
    if (valor) *valor = v;
    return true;
}

QString NumeroPlano(double valor) {
    // The comparison with 0 also catches negative zero, and log10 below needs a finite value other
    // than zero.
    if (valor == 0 || !std::isfinite(valor)) return valor == 0 ? QStringLiteral("0") : QString::number(valor);
    const double absoluto = std::fabs(valor);
    // Digits before the decimal mark: log10 of 1500 is about 3.18, which gives four. Below 1 the
    // logarithm is negative, so the single "0" is counted instead.
    const int enteras = absoluto < 1 ? 1 : static_cast<int>(std::floor(std::log10(absoluto))) + 1;
    // 1234.5 would allow 11 decimals and is held to 10; twelve whole digits leave 3; from fifteen
    // on the precision stays at 0.
    QString t = QString::number(valor, 'f', std::clamp(15 - enteras, 0, 10));
    // Only zeros after a decimal mark may go; without this check 1500 would shrink to 15.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    // A tiny negative such as -0.00000000001 rounds to zero and would keep its sign.
    if (t == QLatin1String("-0")) return QStringLiteral("0");
    return t.replace(u'.', u',');
}

QString TextoDeValor(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QString: return v.toString();
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: return NumeroPlano(v.toDouble());
    case QMetaType::QDate: return ModuleUtilidades::FechaTexto(v.toDate());
    case QMetaType::Float: return NumeroPlano(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default: return v.toString();
    }
}

// numero must not be null, and it is left untouched when the answer is false.
bool NumeroCanonico(QStringView t, QVariant* numero) {
    const LecturaVigilada::Ajena celda(LecturaVigilada::LecturaAjena::CeldaDeRejilla);
    // Only "-", digits without a leading zero, and "," with up to ten decimals not ending in 0:
    // that is how the grid writes numbers, so nothing else could read back the same.
    const auto n = t.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && t[0] == u'-';
    if (negativo) ++i;
    const qsizetype inicioEntero = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
    const qsizetype enteras = i - inicioEntero;
    if (enteras == 0 || (enteras > 1 && t[inicioEntero] == u'0')) return false;
    if (i == n) {
        // Eighteen digits always fit a qlonglong, whose largest value has nineteen.
        if (enteras > 18 || (negativo && t[inicioEntero] == u'0')) return false;  // "-0" reads back as "0"
        *numero = QVariant(t.toLongLong());
        return true;
    }
    if (t[i] != u',') return false;
    // The step past the comma comes first, so the comma itself sits at inicioDecimal - 1.
    const qsizetype inicioDecimal = ++i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
    const qsizetype decimales = i - inicioDecimal;
    // Fifteen digits in all: NumeroPlano gives them back exactly.
    if (i != n || decimales == 0 || decimales > 10 || t[n - 1] == u'0' || enteras + decimales > 15) return false;
    // At most a sign, fifteen digits and a comma get this far: 17 characters.
    char ascii[32];
    for (qsizetype k = 0; k < n; ++k) ascii[k] = k == inicioDecimal - 1 ? '.' : static_cast<char>(t[k].unicode());
    bool ok = false;
    const double v = QByteArray::fromRawData(ascii, n).toDouble(&ok);
    if (!ok) return false;
    *numero = QVariant(v);
    return true;
}

// "1500" is kept as a whole number and "12,5" as a double, while "1.500" and "00123" stay texts
// because NumeroPlano would write them differently.
QVariant ValorDeTexto(const QString& t) {
    if (t.isEmpty()) return {};
    QVariant numero;
    return NumeroCanonico(t, &numero) ? numero : QVariant(t);
}

bool EsNumeroValor(const QVariant& v) {
    const LecturaVigilada::Ajena celda(LecturaVigilada::LecturaAjena::CeldaDeRejilla);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double: return true;
    case QMetaType::QString: {
        // Most texts are words: one look at the first character spares them the full reader.
        const QString& t = *static_cast<const QString*>(v.constData());
        // front() needs a text that is not empty.
        if (t.isEmpty()) return false;
        const char16_t c = t.front().unicode();
        const bool puedeSer = (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'$' || c == u',' ||
                              QChar::isSpace(c);  // the reader trims blanks
        return puedeSer && SoloMarcasDeNumero(t) && LeerNumeroRegional(t, nullptr);
    }
    default: return false;
    }
}

QDate LeerFechaTexto(const QString& texto) { return ModuleUtilidades::LeerFecha(texto); }

namespace {

// One element of a parsed pattern: c serves only Literal, and negada and rangos serve only Lista.
struct Pieza {
    enum Tipo { Literal, Uno, Digito, Lista, Cualquiera } tipo = Literal;
    QChar c;
    bool negada = false;
    std::vector<std::pair<QChar, QChar>> rangos;

    bool acepta(QChar x) const {
        switch (tipo) {
        case Literal: return x == c;
        case Uno: return true;
        case Digito: return x.isDigit();
        case Lista: {
            bool dentro = false;
            for (const auto& [a, b] : rangos)
                if (x >= a && x <= b) { dentro = true; break; }
            // The negation flips the result, so an empty list "[]" accepts no character and "[!]"
            // accepts any.
            return dentro != negada;
        }
        case Cualquiera: return true;
        }
        return false;
    }
};

std::vector<Pieza> Piezas(const QString& p) {
    std::vector<Pieza> piezas;
    for (int i = 0; i < p.size(); ++i) {
        Pieza z;
        const QChar c = p[i];
        if (c == u'*') {
            // A run of "*" means the same as one, so it becomes a single piece.
            if (!piezas.empty() && piezas.back().tipo == Pieza::Cualquiera) continue;
            z.tipo = Pieza::Cualquiera;
        } else if (c == u'?') {
            z.tipo = Pieza::Uno;
        } else if (c == u'#') {
            z.tipo = Pieza::Digito;
        } else if (c == u'[' && p.indexOf(u']', i + 1) > i) {
            const int cierre = p.indexOf(u']', i + 1);
            QString lista = p.mid(i + 1, cierre - i - 1);
            z.tipo = Pieza::Lista;
            if (lista.startsWith(u'!')) { z.negada = true; lista = lista.mid(1); }
            for (int k = 0; k < lista.size(); ++k) {
                // A dash makes a range only with a character on both sides; in "[a-]" it stands
                // for itself.
                if (k + 2 < lista.size() && lista[k + 1] == u'-') {
                    // Ordering the ends lets "[z-a]" work as "[a-z]".
                    z.rangos.emplace_back(qMin(lista[k], lista[k + 2]), qMax(lista[k], lista[k + 2]));
                    k += 2;
                } else {
                    z.rangos.emplace_back(lista[k], lista[k]);
                }
            }
            i = cierre;
        } else {
            z.c = c;  // an unclosed "[" lands here and stands for itself
        }
        piezas.push_back(std::move(z));
    }
    return piezas;
}

} // namespace

// The whole text must match; a caller that wants "contains" puts "*" at both ends.
bool CoincidePatron(const QString& texto, const QString& patron) {
    const std::vector<Pieza> piezas = Piezas(patron);
    // Every piece but "*" takes exactly one character, so one backtrack point suffices.
    size_t p = 0;
    int t = 0;
    size_t estrella = SIZE_MAX;
    int desde = 0;
    while (t < texto.size()) {
        if (p < piezas.size() && piezas[p].tipo != Pieza::Cualquiera && piezas[p].acepta(texto[t])) {
            ++p;
            ++t;
        } else if (p < piezas.size() && piezas[p].tipo == Pieza::Cualquiera) {
            estrella = p++;
            desde = t;
        } else if (estrella != SIZE_MAX) {
            // Lets the last "*" take one more character and retries from there. With "*b" on
            // "abcb", the first b matches too early, so the search resumes at c and ends on the
            // last b.
            p = estrella + 1;
            t = ++desde;
        } else {
            return false;
        }
    }
    while (p < piezas.size() && piezas[p].tipo == Pieza::Cualquiera) ++p;
    return p == piezas.size();
}

// Any of the four opening marks selects the wildcard path, even an unclosed "[", which
// CoincidePatron then reads as a literal.
Busqueda::Busqueda(const QString& clave) : mayusculas_(clave.toUpper()) {
    for (const QChar c : mayusculas_)
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') comodines_ = true;
    if (comodines_) patron_ = QStringLiteral("*") + mayusculas_ + QStringLiteral("*");
}

bool Busqueda::coincide(const QString& celda) const {
    if (comodines_) return CoincidePatron(celda.toUpper(), patron_);
    // Character by character in capitals, so no upper-case copy of each cell is made.
    const qsizetype n = mayusculas_.size();
    if (n == 0) return true;
    const QChar* clave = mayusculas_.constData();
    const QChar* texto = celda.constData();
    // A cell shorter than the key never enters the loop.
    for (qsizetype inicio = 0; inicio + n <= celda.size(); ++inicio) {
        qsizetype k = 0;
        while (k < n && QChar::toUpper(texto[inicio + k].unicode()) == clave[k].unicode()) ++k;
        if (k == n) return true;
    }
    return false;
}

// Prepares the key on each call; to test many cells, keep one Busqueda.
bool CoincideBusqueda(const QString& celda, const QString& clave) { return Busqueda(clave).coincide(celda); }

} // namespace TextoRejilla
