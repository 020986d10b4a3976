// The marks of the one number box and its reading.
#include "CajaNumero.h"
#include "TextValidador.h"

#include "base/ErrorAviso.h"

#include <QLineEdit>

namespace CajaNumero {

// The rule is stored on the box itself as dynamic properties, which Problema reads back later;
// their names must match in both places.
void Marcar(QLineEdit* caja, LimitesCaptura::ClaseNumero clase, const QString& campo, bool positivo, double maximo) {
    caja->setProperty("numero", LimitesCaptura::NombreClase(clase));
    caja->setProperty("campo", campo);
    caja->setProperty("positivo", positivo);
    // A missing property reads back as 0, the same value that stands for no bound.
    if (maximo > 0) caja->setProperty("maximo", maximo);
    caja->setProperty("tactil", QStringLiteral("pad"));
}

// The marks go on the inner line box, so a search for marked boxes has to look there and not at
// the outer control.
void Marcar(TextValidador* caja, LimitesCaptura::ClaseNumero clase, const QString& campo, bool positivo, double maximo) {
    Marcar(caja->TextPrincipal, clase, campo, positivo, maximo);
}

void MarcarCodigo(QLineEdit* caja, const QString& campo, int largo) {
    caja->setProperty("codigo", largo);
    caja->setProperty("campo", campo);
    // The pad gives a number back and would drop a code's zeros on the left: the keyboard types it.
    caja->setProperty("tactil", QVariant());
}

// An unmarked box has no such property and reads as 0, so a code needs a length above 0 to be
// recognised.
bool EsCodigo(const QLineEdit* caja) { return caja->property("codigo").toInt() > 0; }

QString ProblemaCodigo(const QLineEdit* caja) {
    return LimitesCaptura::ProblemaCodigo(caja->property("campo").toString(), caja->text(), caja->property("codigo").toInt());
}

// A minimum of 1 also marks the box as positive, while 0 does not. Both bounds are stored even
// when 0, since their presence selects the whole-number reading in Problema.
void MarcarEntero(QLineEdit* caja, const QString& campo, int minimo, int maximo) {
    Marcar(caja, LimitesCaptura::ClaseNumero::Conteo, campo, minimo > 0);
    caja->setProperty("minimo", minimo);
    caja->setProperty("maximo", maximo);
}

void MarcarEntero(TextValidador* caja, const QString& campo, int minimo, int maximo) {
    MarcarEntero(caja->TextPrincipal, campo, minimo, maximo);
}

// A stored name that matches no known kind counts as unmarked.
bool Marcada(const QLineEdit* caja) { return LimitesCaptura::ClaseDeNombre(caja->property("numero").toString()).has_value(); }

QString Problema(const QLineEdit* caja, double* v) {
    const auto clase = LimitesCaptura::ClaseDeNombre(caja->property("numero").toString());
    QString campo = caja->property("campo").toString();
    if (campo.isEmpty()) campo = caja->objectName();
    const QVariant minimo = caja->property("minimo"), maximo = caja->property("maximo");
    // Both bounds are required: a box marked with just a maximum of 100 goes on to the general
    // number reader below.
    if (minimo.isValid() && maximo.isValid()) {
        int n = 0;
        const QString p = LimitesCaptura::ProblemaEntero(campo, caja->text(), minimo.toInt(), maximo.toInt(), &n);
        // On a refusal this branch leaves the caller's number untouched; a null pointer asks for
        // the verdict alone.
        if (p.isEmpty() && v) *v = n;
        return p;
    }
    // A box without a known kind is read as a Valor.
    return LimitesCaptura::ProblemaNumero(clase.value_or(LimitesCaptura::ClaseNumero::Valor), campo, caja->text(), v,
                                          caja->property("positivo").toBool(), caja->property("maximo").toDouble());
}

double Leer(const QLineEdit* caja) {
    double v = 0;
    if (const QString p = Problema(caja, &v); !p.isEmpty()) throw ErrorAviso(p);
    return v;
}

double Leer(const TextValidador* caja) { return Leer(caja->TextPrincipal); }

Moneda LeerValor(const QLineEdit* caja) {
    // The box's own bound is asked first; the amount is then read by the amounts' reader.
    if (const QString p = Problema(caja, nullptr); !p.isEmpty()) throw ErrorAviso(p);
    // This reader is not given the box's maximum, so the check above is what enforces it.
    return LimitesCaptura::LeerValor(caja->property("campo").toString(), caja->text(), caja->property("positivo").toBool());
}

Moneda LeerValor(const TextValidador* caja) { return LeerValor(caja->TextPrincipal); }

} // namespace CajaNumero
