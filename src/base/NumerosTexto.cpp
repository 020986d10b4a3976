// The one reader of typed numbers, and the conversions the configuration texts need.
#include "NumerosTexto.h"
#include "platform/LecturaVigilada.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace NumerosTexto {

namespace {

// Where the form lets the sign and the "$" stand.
struct Reglas {
    bool signoAlFinal = false;    // "890-"
    bool pesos = false;           // "$ 1.500"
    bool signoTrasPesos = false;  // "$ -1.500", as FormatoPesos writes a negative amount
};

Reglas ReglasDe(FormaNumero forma) {
    switch (forma) {
    case FormaNumero::Decimal: return {};
    case FormaNumero::MilesLibres: return {true, false, false};
    case FormaNumero::MilesLibresPesos: return {true, true, false};
    case FormaNumero::MilesExactos: return {false, true, false};
    case FormaNumero::Importe: return {false, true, true};
    }
    return {};
}

bool EsSigno(QChar c) { return c == u'-' || c == u'+'; }

bool SoloDigitos(const QString& t) {
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Takes one sign and the "$" off the text where the form allows them; false when nothing is left.
bool QuitarSignoYPesos(QString& t, const Reglas& reglas, bool* negativo) {
    bool signo = false;
    const auto tomarSigno = [&](bool alFinal) {
        if (signo || t.isEmpty()) return;
        const QChar c = alFinal ? t.back() : t.front();
        if (!EsSigno(c)) return;
        signo = true;
        *negativo = c == u'-';
        t = (alFinal ? t.chopped(1) : t.mid(1)).trimmed();
    };
    tomarSigno(false);
    if (reglas.signoAlFinal) tomarSigno(true);
    if (reglas.pesos && t.startsWith(u'$')) {
        t = t.mid(1).trimmed();
        if (reglas.signoTrasPesos) tomarSigno(false);
    }
    return !t.isEmpty();
}

void Partir(const QString& t, int marca, NumeroLeido* n) {
    n->entera = marca >= 0 ? t.left(marca) : t;
    n->decimales = marca >= 0 ? t.mid(marca + 1) : QString();
}

// One mark of either kind before the decimals, nothing groups; an exponent may close it.
bool LeerDecimal(QString t, NumeroLeido* n) {
    const int e = t.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        n->exponente = t.mid(e + 1);
        t.truncate(e);
        const QString digitos = n->exponente.startsWith(u'-') || n->exponente.startsWith(u'+')
                                    ? n->exponente.mid(1) : n->exponente;
        if (digitos.isEmpty() || !SoloDigitos(digitos)) return false;
    }
    const int coma = t.indexOf(u',');
    const int punto = t.indexOf(u'.');
    Partir(t, coma < 0 ? punto : punto < 0 ? coma : std::min(coma, punto), n);
    return true;
}

// Every "." before the "," is a thousands mark, wherever it stands.
bool LeerMilesLibres(const QString& t, NumeroLeido* n) {
    Partir(t, t.indexOf(u','), n);
    n->entera.remove(u'.');
    return true;
}

// Thousands groups must be exact, 1.500 and 12.345.678, never 1.5 or 1.50.
bool LeerMilesExactos(const QString& t, NumeroLeido* n) {
    const int coma = t.indexOf(u',');
    Partir(t, coma, n);
    if (coma >= 0 && n->decimales.isEmpty()) return false;
    if (!n->entera.contains(u'.')) return true;
    const QStringList grupos = n->entera.split(u'.');
    if (grupos.first().isEmpty() || grupos.first().size() > 3) return false;
    for (int i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3) return false;
    n->entera = grupos.join(QString());
    return true;
}

// With both marks the last one marks decimals; "," alone marks them; a lone "." before three
// digits groups thousands, as the formatter writes 5078, and marks decimals elsewhere.
bool LeerImporte(const QString& t, NumeroLeido* n) {
    const int coma = t.lastIndexOf(u',');
    const int punto = t.lastIndexOf(u'.');
    QChar decimal;
    if (coma >= 0 && punto >= 0) {
        decimal = coma > punto ? u',' : u'.';
    } else if (coma >= 0) {
        decimal = u',';
    } else if (punto >= 0 && t.count(u'.') == 1) {
        const bool miles = punto >= 1 && punto <= 3 && t.front() != u'0' && t.size() - punto - 1 == 3;
        if (!miles) decimal = u'.';
    }
    Partir(t, decimal.isNull() ? -1 : t.lastIndexOf(decimal), n);
    // Grouping marks are dropped wherever they stand; a second decimal mark stays and fails.
    n->entera.remove(decimal == u'.' ? u',' : u'.');
    return true;
}

} // namespace

double NumeroLeido::aDouble() const {
    QString t = entera.isEmpty() ? QStringLiteral("0") : entera;
    if (!decimales.isEmpty()) t += u'.' + decimales;
    if (!exponente.isEmpty()) t += u'e' + exponente;
    bool ok = false;
    const double d = t.toDouble(&ok);  // C locale whatever the workstation's
    if (!ok) return std::numeric_limits<double>::quiet_NaN();
    return negativo ? -d : d;
}

bool Leer(const QString& texto, FormaNumero forma, NumeroLeido* numero) {
    LecturaVigilada::Leido(texto);
    NumeroLeido n;
    QString t = texto.trimmed();
    if (!QuitarSignoYPesos(t, ReglasDe(forma), &n.negativo)) return false;
    bool formaValida = false;
    switch (forma) {
    case FormaNumero::Decimal: formaValida = LeerDecimal(t, &n); break;
    case FormaNumero::MilesLibres:
    case FormaNumero::MilesLibresPesos: formaValida = LeerMilesLibres(t, &n); break;
    case FormaNumero::MilesExactos: formaValida = LeerMilesExactos(t, &n); break;
    case FormaNumero::Importe: formaValida = LeerImporte(t, &n); break;
    }
    if (!formaValida || (n.entera.isEmpty() && n.decimales.isEmpty())) return false;
    if (!SoloDigitos(n.entera) || !SoloDigitos(n.decimales)) return false;
    if (numero) *numero = n;
    return true;
}

bool LeerNumero(const QString& texto, FormaNumero forma, double* valor) {
    NumeroLeido n;
    if (!Leer(texto, forma, &n)) return false;
    const double d = n.aDouble();
    if (!std::isfinite(d)) return false;
    if (valor) *valor = d;
    return true;
}

int EnteroOPorDefecto(const QString& texto, int otro) {
    double d = 0;
    if (!LeerNumero(texto, &d)) return otro;
    // nearbyint follows the default rounding mode, which is to nearest, halves to even.
    const double r = std::nearbyint(d);
    if (r < -2147483648.0 || r > 2147483647.0) return otro;
    return static_cast<int>(r);
}

QString HoraCompleta(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const int hora = t.toInt(&ok);
    if (ok) return hora >= 0 && hora <= 23 ? QTime(hora, 0).toString(QStringLiteral("HH:mm:ss")) : QString();
    for (const char* forma : {"H:mm:ss", "H:mm"}) {
        const QTime h = QTime::fromString(t, QString::fromLatin1(forma));
        if (h.isValid()) return h.toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

} // namespace NumerosTexto
