/*
 * Checks what is typed for a cheque and lays it out as text at fixed character columns. LeerValor
 * and ProblemaFecha refuse bad input with a message, while Lineas prints a DatosCheque as it
 * comes, so both checks belong before it. Lineas spells the amount through Letras and places each
 * item through RenglonesColumnas, which starts a new line when a column is already taken.
 */
#include "LogicaCheque.h"

#include "base/LimitesCaptura.h"
#include "base/Module1.h"

namespace Cheque {

QStringList Restricciones() {
    return {QStringLiteral("Consignar Unicamente"), QStringLiteral("Pagar por Ventanilla"), QStringLiteral("No Negociable"),
            QLatin1String(kNinguna)};
}

// Each check runs only while p is empty, so the first refusal wins and the cents test reads m only
// after ProblemaMontoCampo has accepted the text. `problema` may be null.
std::optional<Moneda> LeerValor(const QString& texto, QString* problema) {
    const QString campo = QString::fromUtf8(kCampoValor);
    QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Valor, campo, texto, nullptr);
    Moneda m;
    if (p.isEmpty()) p = LimitesCaptura::ProblemaMontoCampo(campo, texto, &m);
    // A cheque is written in whole pesos: its words could not say the cents.
    if (p.isEmpty() && m.unidades() % Moneda::kEscala != 0) p = campo + QStringLiteral(": debe ser en pesos enteros, sin centavos.");
    if (!p.isEmpty()) {
        if (problema) *problema = p;
        return std::nullopt;
    }
    return m;
}

namespace {
// A month or a day is written with its zero on the left ("03"): two digits hold no bar code.
QString DosDigitos(const QString& texto) {
    QString t = texto.trimmed();
    if (t.size() == 2 && t[0] == u'0' && t[1].isDigit()) t.remove(0, 1);
    return t;
}
} // namespace

QString ProblemaFecha(const QString& anio, const QString& mes, const QString& dia) {
    int a = 0, m = 0, d = 0;
    if (QString p = LimitesCaptura::ProblemaEntero(QString::fromUtf8(kCampoAnio), anio, LimitesCaptura::kAnoMinimo,
                                                   LimitesCaptura::kAnoMaximo, &a);
        !p.isEmpty())
        return p;
    if (QString p = LimitesCaptura::ProblemaEntero(QString::fromUtf8(kCampoMes), DosDigitos(mes), 1, 12, &m); !p.isEmpty()) return p;
    if (QString p = LimitesCaptura::ProblemaEntero(QString::fromUtf8(kCampoDia), DosDigitos(dia), 1, 31, &d); !p.isEmpty()) return p;
    // Each box can be in range and the day still not exist: 30/02 gets this far and is refused
    // here.
    if (!QDate(a, m, d).isValid())
        return QStringLiteral("%1: el %2/%3/%4 no existe.").arg(QString::fromUtf8(kCampoDia)).arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(a);
    return {};
}

// The filler alone is 106 characters, so the cut gives 104 whatever the length of the words.
// Lineas relies on that: its left 52 and right 52 join with no gap or overlap.
QString Letras(Moneda valor) {
    // Spelled from the exact whole amount, so the words always say what the figure says.
    return (Module1::NumeroEnLetras(valor.Entero()) + QStringLiteral(" PESOS M/CTE.") + QStringLiteral("*/").repeated(53)).left(104);
}

QString Formato(Moneda valor) { return valor.EsCero() ? QString() : FormatoMoneda(valor, 0); }

QString BeneficiarioRelleno(const QString& tercero) { return (tercero + QString(106, u'*')).left(45); }

void RenglonesColumnas::Nueva() { lineas_ << QString(); }

void RenglonesColumnas::En(int columna, const QString& texto) {
    // With 41 characters on the line, column 41 is taken and a new line starts; with 40 the text
    // follows directly. The test also keeps the padding below from going negative.
    if (lineas_.last().size() >= columna) Nueva();
    QString& l = lineas_.last();
    l += QString(columna - 1 - l.size(), u' ');
    l += texto;
}

// An item that En pushes to a new line also lowers everything after it, so the result is twelve
// lines only while the items fit their columns.
QStringList Lineas(const DatosCheque& d) {
    const QString letras = Letras(d.valor);
    RenglonesColumnas r;
    r.Nueva();
    r.Nueva();
    r.Nueva();  // line 4
    r.En(1, d.numero);
    r.En(41, d.anio);
    r.En(47, d.mes);
    r.En(52, d.dia);
    r.En(60, Formato(d.valor) + QStringLiteral(".oo"));
    r.Nueva();
    r.En(15, BeneficiarioRelleno(d.tercero));
    r.Nueva();
    r.Nueva();
    r.En(10, letras.left(52));
    r.Nueva();
    r.En(1, letras.right(52));
    r.Nueva();
    r.Nueva();
    if (d.restriccion != QLatin1String(kNinguna)) r.En(5, d.restriccion);
    r.Nueva();
    r.Nueva();
    return r.Lineas();
}

} // namespace Cheque
