// A date box for the date ranges of the screens: the house date form, a calendar that drops
// down for the finger, tall enough to tap.
#pragma once
#include <QDate>
#include <QDateEdit>
#include <QSize>

namespace controles {

// The size of the date boxes of the query forms, which line up with their 44-pixel fields.
inline constexpr QSize kFechaConsulta{160, 44};

// A date box at least `minimo` in size (48 pixels high by default) showing `inicial` when it is
// a date; without one it shows the box's own starting date.
inline QDateEdit* SelectorFecha(QWidget* padre, const QString& nombre, QSize minimo = QSize(0, 48), QDate inicial = {}) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumSize(minimo);
    if (inicial.isValid()) d->setDate(inicial);
    return d;
}

} // namespace controles
