/*
 * Shows the logged-in user a month calendar, the people scheduled on a chosen day and the user's
 * own list for the month. FechaCalendario holds the month on screen: the arrows move it and redraw
 * through DibujarCalendario, which ends by calling MostrarDia. A click on a day goes straight to
 * MostrarDia and leaves FechaCalendario alone, so the calendar is not laid out again.
 * DibujarCalendario must run before MostrarDia, because it leaves on each day button the
 * background that MostrarDia builds into the style. Schedule rows come from DAO_Program and are
 * matched to the user by name.
 */
#include "DialogAsistIndividual.h"
#include "ListaAsistenciaMes.h"
#include "controls/EncuadreVentana.h"
#include "LogicaPasist.h"

#include "base/LimiteErrores.h"
#include "base/Reloj.h"
#include "controls/Comun.h"
#include "session/clsUsuario.h"
#include "staff/DAO_Program.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {
const QString kPantallaDialogAsistIndividual = QStringLiteral("DialogAsistIndividual");
constexpr int kCelda = 48;
} // namespace

DialogAsistIndividual::DialogAsistIndividual(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogAsistIndividual);
    setWindowTitle(QStringLiteral("Asistencia Individual"));
    controles::IconoPrincipal(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* cal = new QGridLayout(Frame1);
    cal->setSpacing(2);
    Label1 = new QPushButton(QStringLiteral("<"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new QPushButton(QStringLiteral(">"), Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    for (auto* b : {Label1, Label3}) b->setFixedSize(kCelda, 44);
    cal->addWidget(Label1, 0, 0);
    cal->addWidget(Label3, 0, 6);
    const char* iniciales[] = {"L", "M", "M", "J", "V", "S", "D"};
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(QString::fromLatin1(iniciales[c]), Frame1);
        l->setObjectName(QStringLiteral("Label2"));
        l->setAlignment(Qt::AlignCenter);
        cal->addWidget(l, 1, c);
    }
    // The array has 32 places so that the index is the day number itself. MatCal[0] is created
    // like the others but stays hidden, since DibujarCalendario shows buttons from 1 up.
    for (int d = 0; d < 32; ++d) {
        MatCal[d] = new QPushButton(Frame1);
        MatCal[d]->setObjectName(QStringLiteral("MatCal%1").arg(d));
        MatCal[d]->setFixedSize(kCelda, 44);
        MatCal[d]->setFlat(true);
        MatCal[d]->setAutoFillBackground(true);
        MatCal[d]->hide();
        connect(MatCal[d], &QPushButton::clicked, this, [this, d] { Accion("MatCal_Click", [this, d] { MatCal_Click(d); }); });
    }
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    MSHFlexGrid1 = ListaAsistenciaMes::NuevaGrilla(this, "MSHFlexGrid1", {QStringLiteral("nombre"), QStringLiteral("funcion")});
    LblNombre = new QLabel(this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    LblNombre->setMinimumHeight(40);
    MSHFlexGrid3 = ListaAsistenciaMes::NuevaGrilla(this, "MSHFlexGrid3", {});

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame1);
    izquierda->addWidget(Label4);
    izquierda->addWidget(MSHFlexGrid1, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(LblNombre);
    derecha->addWidget(MSHFlexGrid3, 1);
    auto* l = new QHBoxLayout(this);
    l->addLayout(izquierda, 0);
    l->addLayout(derecha, 1);

    connect(Label1, &QPushButton::clicked, this, [this] { Accion("Label1_Click", [this] { Label1_Click(); }); });
    connect(Label3, &QPushButton::clicked, this, [this] { Accion("Label3_Click", [this] { Label3_Click(); }); });
    resize(900, 640);
    FechaCalendario = Reloj::Hoy();  // the computer's date, not the working date
    Accion("Form_Load", [this] { DibujarCalendario(); });
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Button clicks and the first load pass through here, so LimiteErrores runs them with the screen's
// name and the action's name. New slots should be connected the same way.
void DialogAsistIndividual::Accion(const char* nombre, const std::function<void()>& f) {
    LimiteErrores::Ejecutar(kPantallaDialogAsistIndividual, QString::fromLatin1(nombre), f);
}

// Takes every day button out of the grid and puts back the ones this month needs. Rows 0 and 1
// hold the arrows and the initials, so days start in row 2, and Monday is column 0. In a month
// that begins on a Thursday, dayOfWeek() is 4, day 1 goes to column 3 and day 5, a Monday, opens
// row 3.
void DialogAsistIndividual::DibujarCalendario() {
    const QDate primero(FechaCalendario.year(), FechaCalendario.month(), 1);
    NombresFecha();
    Frame1->setTitle(NombreMes + QStringLiteral("   ") + QString::number(primero.year()));
    auto* cal = static_cast<QGridLayout*>(Frame1->layout());
    for (auto* b : MatCal) {
        cal->removeWidget(b);
        b->hide();
    }
    const int hoy = Reloj::Hoy().day();
    int fila = 2, col = primero.dayOfWeek() - 1;
    for (int d = 1; d <= primero.daysInMonth(); ++d) {
        QPushButton* b = MatCal[d];
        b->setText(QString::number(d));
        QString fondo;
        if (d == hoy) fondo = QStringLiteral("rgb(0,255,0)");
        // This test comes second, so on a Sunday the gray replaces the green.
        if (col == 6) fondo = QStringLiteral("rgb(128,128,128)");
        // The background is kept as a property because MostrarDia rewrites the whole style sheet
        // at each click and would otherwise lose it.
        b->setProperty("fondo", fondo);
        cal->addWidget(b, fila, col);
        b->show();
        if (++col == 7) {
            col = 0;
            ++fila;
        }
    }
    MostrarDia(FechaCalendario);
}

// Restyles all 31 buttons, hidden ones included, so no mark of the previous month or of the
// previously chosen day survives. The schedule is read twice: once for the whole month to find the
// user's days, and once for the chosen day with everybody on it.
void DialogAsistIndividual::MostrarDia(const QDate& dia) {
    const QString nombre = UsuarioSesion().Nombre();
    const QDate primero(dia.year(), dia.month(), 1);
    std::array<bool, 32> programado{};
    for (const auto& f : DAO_Program::FilasPrograma(primero, primero.addMonths(1).addDays(-1)))
        if (f.Nombre == nombre) programado[f.Fecha.day()] = true;
    for (int d = 1; d < 32; ++d) {
        const QString fondo = MatCal[d]->property("fondo").toString();
        QString estilo = programado[d] ? QStringLiteral("color: rgb(0,192,0); font-weight: bold;") : QString();
        // A button takes a background from a style only together with a border.
        estilo += d == dia.day() ? QStringLiteral("border: 2px solid black;") : QStringLiteral("border: 1px solid rgb(200,200,200);");
        if (!fondo.isEmpty()) estilo += QStringLiteral("background: %1;").arg(fondo);
        MatCal[d]->setStyleSheet(estilo);
    }
    // Who is scheduled that day; a day without anyone leaves the list as it was.
    const auto delDia = DAO_Program::FilasPrograma(dia, dia);
    if (!delDia.empty()) {
        MSHFlexGrid1->setRowCount(0);
        MSHFlexGrid1->setRowCount(static_cast<int>(delDia.size()));
        int r = 0;
        for (const auto& f : delDia) {
            MSHFlexGrid1->setItem(r, 0, new QTableWidgetItem(f.Nombre));
            MSHFlexGrid1->setItem(r, 1, new QTableWidgetItem(f.Funcion));
            ++r;
        }
        MSHFlexGrid1->setColumnWidth(0, 200);
    }
    Label4->setText(QStringLiteral("Los dias en verde son los  programados para :  ") + nombre);
    ListarAsistenciaMes();
}

void DialogAsistIndividual::NombresFecha() { NombreMes = LogicaPasist::TextoMes(FechaCalendario).mid(4); }

void DialogAsistIndividual::ListarAsistenciaMes() {
    ListaAsistenciaMes::Llenar(MSHFlexGrid3, LblNombre, UsuarioSesion().Nombre(), FechaCalendario, NombreMes);
}

// Taking away the day number lands on the last day of the previous month: 15 March less 15 days is
// the last of February. That day is then the one shown.
void DialogAsistIndividual::Label1_Click() {
    FechaCalendario = FechaCalendario.addDays(-FechaCalendario.day());
    DibujarCalendario();
}

// Starts from day 1 before adding the month, so the next month opens on its first day, whatever
// day was current.
void DialogAsistIndividual::Label3_Click() {
    FechaCalendario = QDate(FechaCalendario.year(), FechaCalendario.month(), 1).addMonths(1);
    DibujarCalendario();
}

// Rejects button 0 and numbers past the month's end, which would make an invalid QDate.
void DialogAsistIndividual::MatCal_Click(int dia) {
    if (dia < 1 || dia > FechaCalendario.daysInMonth()) return;
    MostrarDia(QDate(FechaCalendario.year(), FechaCalendario.month(), dia));
}
