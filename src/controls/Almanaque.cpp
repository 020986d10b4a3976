/*
 * Draws a month on a fixed grid of day buttons and keeps the chosen date in value_. Data flows two
 * ways: CargarCalendario takes the shown month and year from value_, while the arrows and the year
 * list change mes_ and anio_ first and CambiarMes then moves value_ to the first of that month.
 * Both fill the buttons before colouring them, because the colouring steps find days through
 * primerDia_ and the captions. A press on a day goes through PulsarDia, which sets value_ and then
 * emits DateClick.
 */
#include "Almanaque.h"
#include "Comun.h"
#include "PlintorButton.h"

#include "base/Reloj.h"

#include <QLocale>

using controles::Px;

namespace {
constexpr quint32 kBlanco = 0xFFFFFF;
constexpr quint32 kRojo = 255;
constexpr quint32 kVerde = 0x8000;
constexpr quint32 kVerdeClaro = 0x80FF80;
} // namespace

// A century is a leap year only when 400 divides it: February has 28 days in 1900 and 29 in 2000.
// The month isn't checked, and a number outside 1 to 12 gives 31.
int Almanaque::DiasDelMes(int mes, int anio) {
    switch (mes) {
    case 2: return (anio % 4 == 0 && (anio % 100 != 0 || anio % 400 == 0)) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

// The remainder turns Qt's Sunday, 7, into 0 and so into 1, while Monday goes from 1 to 2 and
// Saturday from 6 to 7.
int Almanaque::PrimerDiaSemana(int mes, int anio) {
    return QDate(anio, mes, 1).dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
}

// The two leading spaces are part of the caption. MarcarDia compares captions exactly, so a day
// text must come from here or from a button; the other readers trim it.
QString Almanaque::TextoDia(int dia) {
    return dia < 10 ? QStringLiteral("  %1").arg(dia) : QString::number(dia);
}

// The formats are tried in order and the first valid date wins. Single M and d take one or two
// digits, so "2024/03/05" and "2024/3/5" are the same day, and "5/3/2024" is 5 March. A text that
// fits none gives an invalid date, which PintarFechasMarcadas skips.
QDate Almanaque::LeerFechaMarcada(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* formato : {"yyyy/M/d", "yyyy-M-d", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return {};
}

Almanaque::Almanaque(QWidget* parent) : QWidget(parent) {
    setFixedSize(Px(3945), Px(4275));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    MonthYearLabel = new QLabel(this);
    QFont cabecera(QStringLiteral("Arial"));
    cabecera.setPointSizeF(8.25);
    cabecera.setBold(true);
    MonthYearLabel->setFont(cabecera);
    MonthYearLabel->setStyleSheet(QStringLiteral("color:#808080;background:#E0E0E0;"));
    MonthYearLabel->setAlignment(Qt::AlignCenter);
    MonthYearLabel->setGeometry(Px(120), Px(240), Px(1530), Px(405));

    auto nav = [&](const QString& texto, int left, int top, int lado) {
        auto* b = new PlintorButton(this);
        b->setCaption(texto);
        b->setGeometry(Px(left), Px(top), Px(lado), Px(lado));
        return b;
    };
    MonthUp = nav(QStringLiteral("▲"), 1680, 120, 255);
    MonthDn = nav(QStringLiteral("▼"), 1680, 360, 255);
    YearUp = nav(QStringLiteral("▲"), 2480, 120, 270);
    YearDn = nav(QStringLiteral("▼"), 2480, 360, 270);
    connect(MonthUp, &PlintorButton::Click, this, &Almanaque::MonthUp_Click);
    connect(MonthDn, &PlintorButton::Click, this, &Almanaque::MonthDn_Click);
    connect(YearUp, &PlintorButton::Click, this, &Almanaque::YearUp_Click);
    connect(YearDn, &PlintorButton::Click, this, &Almanaque::YearDn_Click);

    // The year box: the list opens under it and picking a year runs the header change.
    lstYear = new QComboBox(this);
    // The position in the list is the year less kAnioMinimo: 1899 is item 0 and 2024 is item 125.
    // The handler below and each setCurrentIndex rely on this, so keep the years unbroken and in
    // order.
    for (int a = kAnioMinimo; a <= kAnioMaximo; ++a) lstYear->addItem(QString::number(a), a);
    QFont anio(QStringLiteral("Verdana"));
    anio.setPointSizeF(8.25);
    lstYear->setFont(anio);
    lstYear->setGeometry(Px(2760), Px(310), Px(880), Px(300));
    lblYear = new QLabel(this);
    lblYear->hide();
    // activated fires only when the user picks an item, so setting the index from code doesn't
    // come back through here.
    connect(lstYear, &QComboBox::activated, this, [this](int i) { SeleccionarAnio(kAnioMinimo + i); });

    PicDias = new QWidget(this);
    PicDias->setGeometry(Px(240), Px(840), Px(3495), Px(2600));
    PicDias->setAutoFillBackground(true);
    PicDias->setPalette(p);
    static const char* const kNombres[7] = {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"};
    QFont dias(QStringLiteral("Arial"));
    dias.setPointSizeF(8.25);
    for (int c = 0; c < 7; ++c) {
        lblDias[c] = new QLabel(QString::fromLatin1(kNombres[c]), PicDias);
        lblDias[c]->setFont(dias);
        lblDias[c]->setStyleSheet(QStringLiteral("color:#404040;"));
        lblDias[c]->setGeometry(Px(120 + 480 * c), Px(90), Px(375), Px(255));
    }
    for (int i = 0; i < kBotonesDia; ++i) {
        auto* b = new PlintorButton(PicDias);
        // Seven buttons to a row: button 9 lands in column 2 of row 1, at 1080 and 840 before Px
        // scales them.
        b->setGeometry(Px(120 + 480 * (i % 7)), Px(480 + 360 * (i / 7)), Px(375), Px(255));
        b->setBackColor(kBlanco);
        b->setXPDefaultColors(true);
        b->setCaption(QString());
        connect(b, &PlintorButton::Click, this, [this, i] { PulsarDia(i); });
        dateLabel[i] = b;
    }
    lblFechaSeleccionada = new QLabel(this);
    QFont sel(QStringLiteral("Verdana"));
    sel.setPointSizeF(8.25);
    sel.setItalic(true);
    lblFechaSeleccionada->setFont(sel);
    lblFechaSeleccionada->setStyleSheet(QStringLiteral("color:#808080;"));
    lblFechaSeleccionada->setGeometry(Px(2280), Px(3720), Px(1600), Px(300));
}

// An invalid date is ignored. The day is added to the first of the month because a clamped year
// may lack it: 29 February 2104 becomes 1 March 2101 instead of an invalid date. No signal is
// emitted.
void Almanaque::setValue(const QDate& fecha) {
    if (!fecha.isValid()) return;
    // The year list holds 1899 to 2101 only.
    value_ = QDate(std::clamp(fecha.year(), kAnioMinimo, kAnioMaximo), fecha.month(), 1)
                 .addDays(fecha.day() - 1);
    CargarCalendario();
}

void Almanaque::ListSelect(const QStringList& lista) {
    fechasMarcadas_ = lista.isEmpty() ? QStringList{QString()} : lista;
    CargarCalendario();
}

void Almanaque::TextoCabecera() {
    const QString mes = QLocale(QLocale::Spanish, QLocale::Colombia).standaloneMonthName(mes_);
    MonthYearLabel->setText(mes.left(1).toUpper() + mes.mid(1) + u' ' + QString::number(anio_));
}

// primerDia_ must be set before the loop that places the days. March 2024 starts on a Friday, so
// primerDia_ is 6, day 1 goes to button 5 and day 31 to button 35. The highest button ever needed
// is 36, for a 31-day month that starts on a Saturday.
void Almanaque::LlenarDias() {
    const int dias = DiasDelMes(mes_, anio_);
    primerDia_ = PrimerDiaSemana(mes_, anio_);
    for (int i = 0; i < kBotonesDia; ++i) dateLabel[i]->setVisible(false);  // hidden ones keep their text
    for (int d = 1; d <= dias; ++d) {
        PlintorButton* b = dateLabel[BotonDelDia(primerDia_, d)];
        b->setCaption(TextoDia(d));
        b->setVisible(true);
    }
}

void Almanaque::MarcarHoy() {
    const QDate hoy = Reloj::Hoy();
    if (hoy.month() == mes_ && hoy.year() == anio_) dateLabel[BotonDelDia(primerDia_, hoy.day())]->setForeColor(kVerde);
}

// Runs after MarcarHoy, so it picks green again when the value is today; red would otherwise cover
// today's mark.
void Almanaque::MarcarValor() {
    const QString dia = QString::number(value_.day());
    const quint32 color = value_ == Reloj::Hoy() ? kVerde : kRojo;
    for (auto* b : dateLabel)
        if (b->Caption().trimmed() == dia) b->setForeColor(color);
}

// Hidden buttons are skipped because they may still carry a day of an earlier month. MarcarHoy
// comes last, so today stays green even when it is the pressed day.
void Almanaque::MarcarDia(const QString& texto) {
    for (auto* b : dateLabel) {
        if (b->isHidden()) continue;
        b->setForeColor(b->Caption() == texto ? kRojo : controles::kColorResaltado);
    }
    MarcarHoy();
}

// Days are matched against the month of value_, not mes_, so value_ must already lie in the month
// on show. A blank first entry means there is nothing to mark.
void Almanaque::PintarFechasMarcadas() {
    if (fechasMarcadas_.isEmpty() || fechasMarcadas_.first().isEmpty()) return;
    std::vector<QDate> fechas;
    for (const QString& t : fechasMarcadas_) fechas.push_back(LeerFechaMarcada(t));
    for (auto* b : dateLabel) {
        bool ok = false;
        const int dia = b->Caption().trimmed().toInt(&ok);
        // A button that has never shown a day has no number in its caption.
        if (!ok) continue;
        // White goes on first to clear a mark left by the month shown before.
        b->setBackColor(kBlanco);
        for (const QDate& f : fechas) {
            if (f.isValid() && f.month() == value_.month() && f.year() == value_.year() && f.day() == dia) {
                b->setBackColor(kVerdeClaro);
                break;
            }
        }
    }
}

void Almanaque::CargarCalendario() {
    // While this is set CambiarMes returns at once, so updating the year list can't replace value_
    // with the first of the month.
    cargando_ = true;
    mes_ = value_.month();
    anio_ = value_.year();
    lstYear->setCurrentIndex(anio_ - kAnioMinimo);
    lblYear->setText(QString::number(anio_));
    cargando_ = false;
    TextoCabecera();
    LlenarDias();
    for (auto* b : dateLabel) {
        b->setBackColor(kBlanco);
        b->setForeColor(controles::kColorResaltado);
    }
    MarcarHoy();
    MarcarValor();
    PintarFechasMarcadas();
}

// Moving to another month changes Value() without a DateClick: from 15 March, the next month gives
// 1 April. The day last pressed is marked again in the new month if that month has it.
void Almanaque::CambiarMes() {
    if (cargando_) return;
    value_ = QDate(anio_, mes_, 1);
    TextoCabecera();
    LlenarDias();
    MarcarDia(diaPulsado_);
    PintarFechasMarcadas();
}

void Almanaque::CambiarAnio(int anio) {
    anio_ = anio;
    lstYear->setCurrentIndex(anio_ - kAnioMinimo);
    lblYear->setText(QString::number(anio_));
    CambiarMes();
}

void Almanaque::SeleccionarAnio(int anio) {
    if (anio < kAnioMinimo || anio > kAnioMaximo) return;
    CambiarAnio(anio);
}

void Almanaque::MonthDn_Click() {
    if (mes_ > 1) {
        --mes_;
        CambiarMes();
    } else if (anio_ > kAnioMinimo) {
        // The month is set before CambiarAnio because that call redraws at once: January 2024 goes
        // straight to December 2023. At January 1899 the month stays, yet MonthChange is still
        // emitted.
        mes_ = 12;
        CambiarAnio(anio_ - 1);
    }
    MarcarHoy();
    emit MonthChange();
}

void Almanaque::MonthUp_Click() {
    if (mes_ < 12) {
        ++mes_;
        CambiarMes();
    } else if (anio_ < kAnioMaximo) {
        mes_ = 1;
        CambiarAnio(anio_ + 1);
    }
    emit MonthChange();
}

void Almanaque::YearDn_Click() {
    if (anio_ > kAnioMinimo) CambiarAnio(anio_ - 1);
    PintarFechasMarcadas();
    emit YearChange();
}

void Almanaque::YearUp_Click() {
    if (anio_ < kAnioMaximo) CambiarAnio(anio_ + 1);
    PintarFechasMarcadas();
    emit YearChange();
}

// The day comes from the button's caption, joined with the month on show. A caption that makes no
// real date, such as an empty one, ends without touching value_ or emitting. value_ is set before
// DateClick, so a handler that reads Value() gets the new day.
void Almanaque::PulsarDia(int i) {
    if (i < 0 || i >= kBotonesDia) return;
    diaPulsado_ = dateLabel[i]->Caption();
    MarcarDia(diaPulsado_);
    const QDate fecha(anio_, mes_, diaPulsado_.trimmed().toInt());
    if (!fecha.isValid()) return;
    value_ = fecha;
    lblFechaSeleccionada->setText(value_.toString(QStringLiteral("dd/MM/yyyy")));
    emit DateClick(value_);
}

// The list is dropped only after the reload has painted it. A list given before the calendar is
// shown is therefore painted once, and each later showing needs its own ListSelect.
void Almanaque::showEvent(QShowEvent*) {
    CargarCalendario();
    fechasMarcadas_ = QStringList{QString()};
}

