#include "EstiloTactil.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPainter>
#include <QDateTimeEdit>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// True for the list a combo box opens (its view sits in the popup the combo owns).
bool EsListaDeCombo(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QComboBox*>(w)) return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p)) return true;
    return false;
}

class Estilo : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& tamano,
                           const QWidget* w) const override {
        QSize s = QProxyStyle::sizeFromContents(tipo, opcion, tamano, w);
        // A combo's rows are drawn as menu items (or as view items under a style sheet).
        if ((tipo == CT_MenuItem || tipo == CT_ItemViewItem) && EsListaDeCombo(w))
            s.setHeight(std::max(s.height(), EstiloTactil::kAltoFila));
        return s;
    }
    // Calendars and dates speak Spanish whatever the machine's language. Only they: numbers keep
    // the program's own formats, which a changed default locale would alter in every box.
    void polish(QWidget* w) override {
        QProxyStyle::polish(w);
        if (!qobject_cast<QCalendarWidget*>(w) && !qobject_cast<QDateTimeEdit*>(w)) return;
        if (w->locale() == EstiloTactil::IdiomaFechas()) return;
        auto* calendario = qobject_cast<QCalendarWidget*>(w);
        const QDate elegido = calendario ? calendario->selectedDate() : QDate();
        w->setLocale(EstiloTactil::IdiomaFechas());
        // A new language may start the week on another day: the columns move, but the calendar
        // leaves its mark on the cell it was in, a day off the chosen date. Choosing the date again
        // puts the mark back on it; it is no choice of the user's, so it is not announced.
        if (calendario && elegido.isValid()) {
            const QSignalBlocker callado(calendario);
            calendario->setSelectedDate(elegido);
        }
    }
    using QProxyStyle::polish;
};

} // namespace

namespace EstiloTactil {

QPixmap Lupa(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), std::max(2, lado / 10)));
    const double r = lado * 0.28;
    g.drawEllipse(QPointF(lado * 0.42, lado * 0.42), r, r);
    g.drawLine(QPointF(lado * 0.62, lado * 0.62), QPointF(lado * 0.88, lado * 0.88));
    return p;
}

QLocale IdiomaFechas() { return QLocale(QLocale::Spanish, QLocale::Colombia); }

void Instalar() {
    // The same base look the application had, with taller list rows.
    QApplication::setStyle(new Estilo(QApplication::style()->name()));
}

} // namespace EstiloTactil
