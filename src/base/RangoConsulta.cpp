// The one rule of a query's date range.
#include "RangoConsulta.h"
#include "ErrorAviso.h"

namespace RangoConsulta {

QString Problema(const QDate& desde, const QDate& hasta) {
    // Validity comes first, as only two real dates can be compared and shown in the second
    // message.
    if (!desde.isValid() || !hasta.isValid()) return QStringLiteral("Elija la fecha inicial y la fecha final de la consulta.");
    // Equal dates pass: they ask for a single day.
    if (desde > hasta)
        return QStringLiteral("La fecha inicial (%1) es posterior a la fecha final (%2): elija una fecha inicial que no pase "
                              "de la final.")
            .arg(desde.toString(QStringLiteral("dd/MM/yyyy")), hasta.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

void Exigir(const QDate& desde, const QDate& hasta) {
    // An empty text is the verdict that the range holds; otherwise the same text goes into the
    // exception.
    if (QString p = Problema(desde, hasta); !p.isEmpty()) throw ErrorAviso(p);
}

} // namespace RangoConsulta
