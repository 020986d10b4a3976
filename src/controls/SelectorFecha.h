// A date box for the date ranges of the report screens: the house date form, a calendar that
// drops down for the finger, tall enough to tap.
#pragma once
#include <QDateEdit>

namespace controles {

inline QDateEdit* SelectorFecha(QWidget* padre, const char* nombre) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumHeight(48);
    return d;
}

} // namespace controles
