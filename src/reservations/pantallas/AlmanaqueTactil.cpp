/*
 * Adapts Qt's month calendar to touch and turns its page changes into separate month and year
 * events. A page turned by the user reaches CambioPagina, which compares it with the remembered
 * month and year, selects the first day and raises one event. While the class itself moves the
 * date, fijando_ makes CambioPagina ignore the page changes this causes. ListSelect then keeps the
 * reserved days it is given and paints them.
 */
#include "AlmanaqueTactil.h"

#include "controls/Almanaque.h"

#include <QLocale>
#include <QSpinBox>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
constexpr int kTactil = 44;
const QColor kMarca(144, 238, 144);
} // namespace

AlmanaqueTactil::AlmanaqueTactil(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    QFont f = font();
    f.setPointSizeF(13);
    setFont(f);
    // Six weeks of day cells and the header, each cell a finger wide and high.
    setMinimumSize(7 * 56, 7 * 44 + 56);
    for (QToolButton* b : findChildren<QToolButton*>()) b->setMinimumSize(kTactil, kTactil);
    for (QSpinBox* s : findChildren<QSpinBox*>()) s->setMinimumHeight(kTactil);
    mes_ = monthShown();
    anio_ = yearShown();
    connect(this, &QCalendarWidget::clicked, this, [this](QDate d) { emit DateClick(d); });
    connect(this, &QCalendarWidget::currentPageChanged, this, &AlmanaqueTactil::CambioPagina);
}

void AlmanaqueTactil::setValue(const QDate& fecha) {
    if (!fecha.isValid()) return;
    fijando_ = true;
    setSelectedDate(fecha);
    setCurrentPage(fecha.year(), fecha.month());
    fijando_ = false;
    mes_ = fecha.month();
    anio_ = fecha.year();
}

void AlmanaqueTactil::CambioPagina(int anio, int mes) {
    if (fijando_) return;
    const bool otroAnio = anio != anio_;
    const bool otroMes = mes != mes_;
    mes_ = mes;
    anio_ = anio;
    if (!otroAnio && !otroMes) return;
    // A new month on show starts from its first day, so the marks follow the month shown.
    fijando_ = true;
    setSelectedDate(QDate(anio, mes, 1));
    fijando_ = false;
    // A turn from December to January changes both the month and the year but raises just
    // YearChange, so a listener that renews the marks must handle both signals.
    if (otroAnio) emit YearChange();
    else emit MonthChange();
}

void AlmanaqueTactil::ListSelect(const QStringList& lista) {
    // A null date with an empty format drops the formats of all dates, so the marks of the earlier
    // list go first.
    setDateTextFormat(QDate(), QTextCharFormat());
    marcadas_.clear();
    QTextCharFormat marca;
    marca.setBackground(kMarca);
    for (const QString& t : lista) {
        const QDate d = Almanaque::LeerFechaMarcada(t);
        if (!d.isValid()) continue;
        marcadas_ << d;
        setDateTextFormat(d, marca);
    }
}
