// A date box for the date ranges of the screens: the house date form, a calendar that drops
// down for the finger, tall enough to tap.
#pragma once
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QSize>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace controles {

// The size of the date boxes of the query forms, which line up with their 44-pixel fields.
inline constexpr QSize kFechaConsulta{160, 44};
// A finger's width and height for each day of a drop-down calendar.
inline constexpr int kCeldaCalendario = 44;

// The drop-down calendar of the date boxes: Spanish month and day names, Monday first as the
// Colombian calendar has it, and every day, arrow and year box a finger wide and high.
inline QCalendarWidget* CalendarioTactil(QWidget* padre) {
    auto* c = new QCalendarWidget(padre);
    c->setObjectName(QStringLiteral("CalendarioTactil"));
    c->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    c->setFirstDayOfWeek(Qt::Monday);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setGridVisible(true);
    QFont f = c->font();
    f.setPointSizeF(13);
    c->setFont(f);
    // The day names and six weeks under the navigation bar.
    c->setMinimumSize(7 * (kCeldaCalendario + 12), 7 * kCeldaCalendario + 56);
    for (QTableView* v : c->findChildren<QTableView*>()) {
        v->horizontalHeader()->setMinimumSectionSize(kCeldaCalendario);
        v->verticalHeader()->setMinimumSectionSize(kCeldaCalendario);
    }
    for (QToolButton* b : c->findChildren<QToolButton*>()) b->setMinimumSize(kCeldaCalendario, kCeldaCalendario);
    for (QSpinBox* s : c->findChildren<QSpinBox*>()) s->setMinimumHeight(kCeldaCalendario);
    return c;
}

// A date box at least `minimo` in size (48 pixels high by default) showing `inicial` when it is
// a date; without one it shows the box's own starting date.
inline QDateEdit* SelectorFecha(QWidget* padre, const QString& nombre, QSize minimo = QSize(0, 48), QDate inicial = {}) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    d->setCalendarPopup(true);
    d->setCalendarWidget(CalendarioTactil(d));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumSize(minimo);
    if (inicial.isValid()) d->setDate(inicial);
    return d;
}

} // namespace controles
