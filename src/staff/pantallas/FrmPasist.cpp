/*
 * Plans who works on which day and corrects recorded entry and exit times, in one window whose
 * main grid is rebuilt for each view. vista_ names the current view: it decides what a grid click
 * does, which panels MostrarPaneles shows and how AjustarColumnas shares the width. Text1 holds
 * the date from which the full month, the day and the fortnight start, while FechaActual is a
 * cursor that the loaders move, so TextosFecha has to follow each change of it. Clicks in the
 * month and day views write through DAO_Program at once; fortnight clicks only collect in marcas_
 * until GuardarSemana sends them.
 */
#include "FrmPasist.h"
#include "ListaAsistenciaMes.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "controls/Comun.h"
#include "controls/DialogArchivoTactil.h"
#include "platform/LibroEscritor.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"
#include "staff/DAO_Program.h"
#include "staff/TiempoTrabajado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include "controls/EncuadreVentana.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <QStringList>
#include <vector>

namespace {
const QString kPantallaFrmPasist = QStringLiteral("FrmPasist");
// The right that opens planning. It is asked when panels are shown and again before each planning
// write, because it can change while the window is open.
const char* const kDerecho = "Modificar Asistencia";
// Month grid: column 0 the name, 1 to 31 the days, 32 and 33 the fortnight totals.
constexpr int kColumnasMes = 34;

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(96, 44);
    return b;
}

// Five characters are exactly what "00:00" needs; the content itself is checked later by
// ValidarHora.
QLineEdit* CajaHora(QWidget* padre, const char* nombre) {
    auto* c = new QLineEdit(QStringLiteral("00:00"), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(5);
    c->setMinimumSize(80, 44);
    c->setMaximumWidth(110);
    return c;
}

// A color below zero means no background of its own, so the cell keeps the grid's look. Zero and
// above are passed to ColoresAsistencia. The item belongs to the table once setItem receives it.
QTableWidgetItem* Item(const QString& texto, int color = -1) {
    auto* it = new QTableWidgetItem(texto);
    if (color >= 0) it->setBackground(ColoresAsistencia::Color(color));
    return it;
}
} // namespace

// Only the "Asistencia" entity is needed to open the window. Someone without the planning right
// still gets in and sees the half month that ConstruirMesPropio builds.
bool FrmPasist::PuedeAbrir() {
    if (UsuarioSesion().EntidadActiva(QStringLiteral("Asistencia"))) return true;
    ModuleMsg::MsgAviso(DerechosPantalla::TextoSinDerecho());
    return false;
}

FrmPasist::FrmPasist(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmPasist);
    setWindowTitle(QStringLiteral("Programacion Servicios"));
    controles::IconoPrincipal(this);
    // Held in a replaceable function, so the export can run with another way of choosing the path.
    // An empty path passes through unchanged and the export button takes it as nothing chosen. The
    // extension test ignores case: "Tabla.XLSX" stays as it is, "Tabla" becomes "Tabla.xlsx".
    ElegirArchivo = [this](const QString& propuesta) {
        const QFileInfo sugerida(propuesta);
        QString ruta = DialogArchivoTactil::Guardar(this, QStringLiteral("G. Tabla"), sugerida.absolutePath(), {QStringLiteral("*.xlsx")},
                                                    sugerida.fileName());
        if (!ruta.isEmpty() && !ruta.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) ruta += QStringLiteral(".xlsx");
        return ruta;
    };

    // Top bar: the date, the views and the export.
    Label1 = new QLabel(QStringLiteral("Fecha a Programar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QDateEdit(Reloj::Hoy(), this);  // the computer's date, not the working date
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Text1->setCalendarPopup(true);
    Text1->setMinimumSize(150, 44);
    Command1 = Boton(this, "Command1", QStringLiteral("Día"));
    Command2 = Boton(this, "Command2", QStringLiteral("Semana"));
    Command3 = Boton(this, "Command3", QStringLiteral("Mes"));
    Command6 = Boton(this, "Command6", QStringLiteral("G. Tabla"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont grande = Label2->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    grande.setBold(true);
    Label2->setFont(grande);
    auto* arriba = new QHBoxLayout;
    // The list type is spelled out because the widgets are of different classes and the compiler
    // could not deduce a common type from the braces alone.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Text1, Command1, Command2, Command3, Command6}) arriba->addWidget(w);
    arriba->addSpacing(12);
    arriba->addWidget(Label2, 1);
    // Every view keeps a way out a finger can use: a touch station has no title bar.
    arriba->addWidget(controles::BotonCerrar(this, this));

    // The main grid and, in the day view, the staff still to plan.
    MSHFlexGrid1 = ListaAsistenciaMes::NuevaGrilla(this, "MSHFlexGrid1", {});
    MSHFlexGrid1->horizontalHeader()->setVisible(false);
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(false);
    // The style's minimum would push the 31 day columns past the screen's edge.
    MSHFlexGrid1->horizontalHeader()->setMinimumSectionSize(16);
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(26);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    // Resize events of the grid reach eventFilter through this, which is what keeps the column
    // widths in step with it.
    MSHFlexGrid1->installEventFilter(this);
    GrillaPersonal = ListaAsistenciaMes::NuevaGrilla(this, "GrillaPersonal", {QStringLiteral("Personal a Programar"),
                                                                              QStringLiteral("Acceso")});
    auto* centro = new QHBoxLayout;
    centro->addWidget(MSHFlexGrid1, 3);
    centro->addWidget(GrillaPersonal, 2);

    // Month view: the daily list, the person's month and the correction frame.
    panelDiario = new QWidget(this);
    Label3 = new QLabel(QStringLiteral("Detalle Asistencia Hoy"), panelDiario);
    Label3->setObjectName(QStringLiteral("Label3"));
    MSHFlexGrid2 = ListaAsistenciaMes::NuevaGrilla(panelDiario, "MSHFlexGrid2", {});
    auto* ld = new QVBoxLayout(panelDiario);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(Label3);
    ld->addWidget(MSHFlexGrid2, 1);
    panelPersona = new QWidget(this);
    LblNombre = new QLabel(panelPersona);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    LblNombre->setMinimumHeight(40);
    MSHFlexGrid3 = ListaAsistenciaMes::NuevaGrilla(panelPersona, "MSHFlexGrid3", {});
    auto* lp = new QVBoxLayout(panelPersona);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(LblNombre);
    lp->addWidget(MSHFlexGrid3, 1);

    Frame4 = new QGroupBox(QStringLiteral("Modificar Asistencia"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    TxtFecha = new QLabel(QStringLiteral("00/00/00"), Frame4);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    TxtFecha->setAlignment(Qt::AlignCenter);
    DiaAnterior = Boton(Frame4, "DiaAnterior", QStringLiteral("<"));
    DiaSiguiente = Boton(Frame4, "DiaSiguiente", QStringLiteral(">"));
    DiaAnterior->setMinimumWidth(48);
    DiaSiguiente->setMinimumWidth(48);
    TxtEnt = CajaHora(Frame4, "TxtEnt");
    TxtSal = CajaHora(Frame4, "TxtSal");
    Command7 = Boton(Frame4, "Command7", QStringLiteral("Actualizar"));
    auto* lf = new QGridLayout(Frame4);
    lf->addWidget(DiaAnterior, 0, 0);
    lf->addWidget(TxtFecha, 0, 1);
    lf->addWidget(DiaSiguiente, 0, 2);
    auto* Label5 = new QLabel(QStringLiteral("Entrada"), Frame4);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto* Label6 = new QLabel(QStringLiteral("Salida"), Frame4);
    Label6->setObjectName(QStringLiteral("Label6"));
    lf->addWidget(Label5, 1, 0);
    lf->addWidget(TxtEnt, 1, 1, 1, 2);
    lf->addWidget(Label6, 2, 0);
    lf->addWidget(TxtSal, 2, 1, 1, 2);
    lf->addWidget(Command7, 3, 0, 1, 3);
    lf->setRowStretch(4, 1);
    // Hidden until ListarAsistenciaPersona shows it for a user who may correct times.
    Frame4->hide();

    // Day and fortnight planning.
    panelPlan = new QWidget(this);
    Frame1 = new QGroupBox(QStringLiteral("Turno"), panelPlan);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l1 = new QHBoxLayout(Frame1);
    const char* turnos[] = {"Tarde", "Mañana"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(turnos[i]), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setMinimumHeight(44);
        l1->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { TurnoElegido = i == 0 ? QStringLiteral("Tarde") : QStringLiteral("Mañana"); });
    }
    Frame2 = new QGroupBox(QStringLiteral("Función"), panelPlan);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QHBoxLayout(Frame2);
    const char* funciones[] = {"Varios", "Cocina", "Mesero", "Cajero"};
    // The values sent to the query, in the same order as the captions above. "Varios" is the
    // exception: CargarSemana reads it as no filter at all.
    const char* filtros[] = {"Varios", "COCINA", "MESERO", "CAJERO"};
    for (int i = 0; i < 4; ++i) {
        Option2[i] = new QRadioButton(QString::fromLatin1(funciones[i]), Frame2);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        Option2[i]->setMinimumHeight(44);
        l2->addWidget(Option2[i]);
        const QString filtro = QString::fromLatin1(filtros[i]);
        // clicked comes from the user alone; setChecked does not emit it. That is why the
        // preselection below loads nothing, and why Command2_Click has to call CargarSemana itself
        // after checking the first option.
        connect(Option2[i], &QRadioButton::clicked, this, [this, filtro] {
            Accion("Option2_Click", [this, filtro] {
                FuncionFiltro = filtro;
                // A filter always shows the fortnight, whichever view was open.
                vista_ = Semana;
                CargarSemana();
            });
        });
    }
    Option2[0]->setChecked(true);
    Frame3 = new QGroupBox(QStringLiteral("Reprogramar Esta Lista"), panelPlan);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QHBoxLayout(Frame3);
    for (int i = 0; i < 4; ++i) {
        Check1[i] = new QCheckBox(Frame3);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        Check1[i]->setMinimumHeight(44);
        l3->addWidget(Check1[i]);
        connect(Check1[i], &QCheckBox::clicked, this, [this] {
            bool alguno = false;
            for (auto* c : Check1) alguno = alguno || c->isChecked();
            // MostrarPaneles hides this button in every view but the day's, and ticking a day
            // brings it up.
            if (alguno) Command4->show();
        });
    }
    Command4 = Boton(Frame3, "Command4", QStringLiteral("Confirmo Reprogramar"));
    l3->addWidget(Command4);
    Command5 = Boton(panelPlan, "Command5", QStringLiteral("Actualizar"));
    auto* lpl = new QGridLayout(panelPlan);
    lpl->setContentsMargins(0, 0, 0, 0);
    lpl->addWidget(Frame1, 0, 0);
    lpl->addWidget(Frame2, 0, 1);
    lpl->addWidget(Command5, 0, 2);
    lpl->setColumnStretch(3, 1);
    lpl->addWidget(Frame3, 1, 0, 1, 4);

    // The three month panels share this parent, so MostrarPaneles shows or hides them with one
    // call. Frame4 keeps its own visibility inside it.
    panelAbajo = new QWidget(this);
    auto* abajo = new QHBoxLayout(panelAbajo);
    abajo->setContentsMargins(0, 0, 0, 0);
    abajo->addWidget(panelDiario, 5);
    abajo->addWidget(panelPersona, 4);
    abajo->addWidget(Frame4, 0);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(centro, 3);
    l->addWidget(panelAbajo, 2);
    l->addWidget(panelPlan);

    connect(Command1, &QPushButton::clicked, this, [this] { Accion("Command1_Click", [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { Accion("Command2_Click", [this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Accion("Command3_Click", [this] {
            vista_ = Mes;
            CargarAsistenciaMes();
        });
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Accion("Command4_Click", [this] { ConfirmarReprogramar(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { Accion("Command5_Click", [this] { GuardarSemana(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] {
        Accion("Command6_Click", [this] {
            // The suggested name carries the year of FechaActual: a date in 2024 proposes
            // "Program2024.xlsx" in the user's home folder.
            const QString propuesta = QDir(QDir::homePath()).filePath(QStringLiteral("Program%1.xlsx").arg(FechaActual.year()));
            const QString ruta = ElegirArchivo ? ElegirArchivo(propuesta) : QString();
            if (ruta.isEmpty()) return;
            if (ExportarTabla(ruta))
                ModuleUtilidades::AbrirArchivo(ruta);
            else
                ModuleMsg::MsgCaja(QStringLiteral("Error en el Proceso"));
        });
    });
    connect(Command7, &QPushButton::clicked, this, [this] { Accion("Command7_Click", [this] { GuardarCorreccion(); }); });
    // The two arrows can ask for a day outside the range, since CargarDiaCorreccion clamps
    // whatever it receives.
    connect(DiaAnterior, &QPushButton::clicked, this, [this] { Accion("VScroll1_Change", [this] { CargarDiaCorreccion(diaCorreccion_ - 1); }); });
    connect(DiaSiguiente, &QPushButton::clicked, this, [this] { Accion("VScroll1_Change", [this] { CargarDiaCorreccion(diaCorreccion_ + 1); }); });
    connect(TxtEnt, &QLineEdit::editingFinished, this, [this] { ValidarHora(TxtEnt); });
    connect(TxtSal, &QLineEdit::editingFinished, this, [this] { ValidarHora(TxtSal); });
    // One grid serves several views, so the meaning of a click depends on vista_ at that moment.
    // In the Entrada view the grid is hidden and no branch applies.
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int f, int c) {
        Accion("MSHFlexGrid1_Click", [this, f, c] {
            if (vista_ == Mes) ProgramarDiaMes(f, c);
            else if (vista_ == Dia) QuitarDelDia(f);
            else if (vista_ == Semana) MarcarSemana(f, c);
        });
    });
    connect(GrillaPersonal, &QTableWidget::cellClicked, this, [this](int f, int) { Accion("MSHFlexGrid3_Click", [this, f] { ProgramarDesdeLista(f); }); });

    resize(1024, 740);
    // The window opens on the month view. This comes after all widgets and layouts exist, because
    // loading touches the grids, the panels and the column widths.
    Accion("Form_Load", [this] { CargarAsistenciaMes(); });
}

void FrmPasist::Accion(const char* nombre, const std::function<void()>& f) {
    LimiteErrores::Ejecutar(kPantallaFrmPasist, QString::fromLatin1(nombre), f);
}

// ActivationChange arrives both when the window gains and when it loses the focus; isActiveWindow
// keeps only the gain. The day view is not reloaded here either.
void FrmPasist::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Returning to the window shows what other stations wrote meanwhile; the fortnight keeps its
    // unsaved marks.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && vista_ == Mes)
        Accion("Form_Activate", [this] { CargarAsistenciaMes(); });
}

bool FrmPasist::eventFilter(QObject* o, QEvent* e) {
    // The columns follow the grid's own size, which the layout sets after the window's.
    if (o == MSHFlexGrid1 && e->type() == QEvent::Resize) AjustarColumnas();
    // The event is only observed. Passing it on lets the grid handle its own resize.
    return QDialog::eventFilter(o, e);
}

// Keeps NombreDia and TextoMes in line with FechaActual. Call it after every assignment to
// FechaActual, or headings and tooltips will carry the texts of another date.
void FrmPasist::TextosFecha() {
    NombreDia = LogicaPasist::NombreDia(FechaActual);
    TextoMes = LogicaPasist::TextoMes(FechaActual);
}

// Derives the visibility of the panels and view buttons from vista_, mesCompleto_, the planning
// right and marcas_. Those must be set before the call. Text1 is visible in the Entrada view
// alone, so the date behind an open grid cannot be changed by the user: ProgramarDiaMes and
// MarcarSemana rely on this when they turn a column back into a date.
void FrmPasist::MostrarPaneles() {
    const bool derecho = DerechosPantalla::Tiene({kDerecho});
    const bool entrada = vista_ == Entrada, dia = vista_ == Dia, semana = vista_ == Semana, mes = vista_ == Mes;
    Label1->setVisible(entrada);
    Text1->setVisible(entrada);
    Command1->setText(entrada ? QStringLiteral("Día") : QStringLiteral("Reinicio"));
    Command1->setVisible(derecho);
    Command2->setVisible(derecho && entrada);
    // Hidden only while the full month is already on screen. In the user's own half month it stays
    // and works as a reload.
    Command3->setVisible(entrada || !mesCompleto_ || !mes);
    Command6->setVisible(dia || semana);
    MSHFlexGrid1->setVisible(!entrada);
    GrillaPersonal->setVisible(dia);
    panelAbajo->setVisible(mes);
    // Leaving the month view closes the correction frame, so it does not come back with the month
    // panels until a person is chosen again.
    if (!mes) Frame4->hide();
    panelPlan->setVisible(dia || semana);
    Frame1->setVisible(dia);
    Frame3->setVisible(dia);
    Command5->setVisible(semana && !marcas_.empty());
    if (!dia) Command4->hide();
}

// ---- Month view ----

void FrmPasist::CargarAsistenciaMes() {
    vista_ = Mes;
    // Asked at every build: a right taken away shows the user's own half month from then on.
    mesCompleto_ = DerechosPantalla::Tiene({kDerecho});
    if (mesCompleto_) ConstruirMesCompleto();
    else ConstruirMesPropio();
    MostrarPaneles();
    CargarAsistenciaDia();
    AjustarColumnas();
}

// Fills the grid with the whole staff for the month of Text1. LogicaPasist::ConstruirMes works out
// texts, colors and totals from the staff, the names with rows and the month's rows; this method
// only puts them in cells. Text1 may hold any day of the month, as the reading always runs from
// the first to the last.
void FrmPasist::ConstruirMesCompleto() {
    FechaActual = Text1->date();
    TextosFecha();
    Label2->setText(TextoMes.mid(4) + u' ' + QString::number(FechaActual.year()));
    const QDate primero(FechaActual.year(), FechaActual.month(), 1);
    const auto mes = LogicaPasist::ConstruirMes(FechaActual, DAO_Program::ListaPersonal(), DAO_Program::NombresConFilas(),
                                                DAO_Program::FilasPrograma(primero, primero.addMonths(1).addDays(-1)),
                                                PrimeraConfiguracion().NombreEstablecimiento);
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setColumnCount(kColumnasMes);
    // Two heading rows, one row per line of the month and an empty one at the end. Twenty lines
    // make 23 rows, with the people in rows 2 to 21.
    MSHFlexGrid1->setRowCount(static_cast<int>(mes.filas.size()) + 3);
    MSHFlexGrid1->setItem(0, 0, Item(QStringLiteral("Nombre")));
    MSHFlexGrid1->setItem(1, 0, Item(QStringLiteral("Dia")));
    for (int d = 1; d <= 31; ++d) {
        // Days past the month's end are hidden instead of removed, so that the totals stay in
        // columns 32 and 33 in every month. April hides column 31.
        MSHFlexGrid1->setColumnHidden(d, d > mes.dias);
        if (d > mes.dias) continue;
        const QDate fecha = primero.addDays(d - 1);
        MSHFlexGrid1->setItem(0, d, Item(QString::number(d)));
        auto* letra = Item(LogicaPasist::NombreDia(fecha).left(1), mes.domingo[d] ? ColoresAsistencia::RojoClaro : -1);
        letra->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        MSHFlexGrid1->setItem(1, d, letra);
        MSHFlexGrid1->item(0, d)->setTextAlignment(Qt::AlignCenter);
    }
    if (mes.conTotales) {
        MSHFlexGrid1->setItem(0, 32, Item(QStringLiteral("1-15")));
        MSHFlexGrid1->setItem(0, 33, Item(QStringLiteral("16-31")));
    }
    int r = 2;
    for (const auto& f : mes.filas) {
        MSHFlexGrid1->setItem(r, 0, Item(f.nombre));
        for (int d = 1; d <= mes.dias; ++d) {
            auto* it = Item(f.dias[d].texto, f.dias[d].color);
            it->setTextAlignment(Qt::AlignCenter);
            // Lines without a name get no tooltip; ProgramarDiaMes ignores clicks on them as well.
            if (!f.nombre.isEmpty())
                it->setToolTip(f.nombre + QStringLiteral("   ") + QString::number(d) + u' ' + TextoMes);
            MSHFlexGrid1->setItem(r, d, it);
        }
        if (mes.conTotales) {
            MSHFlexGrid1->setItem(r, 32, Item(QString::number(f.quincena1)));
            MSHFlexGrid1->setItem(r, 33, Item(QString::number(f.quincena2)));
        }
        ++r;
    }
    MesActual = FechaActual.month();
    // The cursor is left on the last day of the month: with 30 days, 29 are added to the first.
    FechaActual = primero.addDays(mes.dias - 1);
    TextosFecha();
}

// Builds the half month of someone without the planning right: a heading row and a single row with
// the user's entry and exit times. The period comes from LogicaPasist::PeriodoPropio for the
// computer's date, not from Text1, and must hold at least one day because its front and back are
// read. A day without a row of the user keeps an empty cell; if a day had two rows, the later one
// would replace the earlier.
void FrmPasist::ConstruirMesPropio() {
    const QString nombre = UsuarioSesion().Nombre();
    const auto periodo = LogicaPasist::PeriodoPropio(Reloj::Hoy());
    const auto filas = DAO_Program::FilasPrograma(periodo.front(), periodo.back());
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setRowCount(2);
    MSHFlexGrid1->setColumnCount(static_cast<int>(periodo.size()) + 1);
    // Other views hide columns of this same grid, and the hidden state outlives clear(), so each
    // column is shown again.
    for (int c = 0; c < MSHFlexGrid1->columnCount(); ++c) MSHFlexGrid1->setColumnHidden(c, false);
    MSHFlexGrid1->setItem(1, 0, Item(nombre));
    Label2->setText(nombre);
    int c = 1;
    for (const QDate& d : periodo) {
        FechaActual = d;
        TextosFecha();
        // Three lines in one cell: the start of the day's name, the day number and part of the
        // month text. The row heights set below make room for them.
        MSHFlexGrid1->setItem(0, c, Item(NombreDia.left(6) + QStringLiteral("\n") + QString::number(d.day()) + u'\n' + TextoMes.mid(3).left(6)));
        for (const auto& f : filas)
            if (f.Nombre == nombre && f.Fecha == d)
                MSHFlexGrid1->setItem(1, c, Item(LogicaPasist::CeldaPropia(f.Entrada, f.Salida),
                                                 d.dayOfWeek() == Qt::Sunday ? ColoresAsistencia::RojoClaro : -1));
        ++c;
    }
    MSHFlexGrid1->setRowHeight(0, 64);
    MSHFlexGrid1->setRowHeight(1, 64);
    // The loop moved FechaActual along the period; it ends on the day after it.
    FechaActual = periodo.back().addDays(1);
    TextosFecha();
}

// Shares the grid's width for the month and fortnight views. The day view has no branch here
// because CargarListasDia sets fixed widths itself.
void FrmPasist::AjustarColumnas() {
    // The room the grid has whether or not its vertical scroll bar shows, so that no column is
    // ever pushed behind a horizontal scroll.
    const int ancho = MSHFlexGrid1->width() - 2 * MSHFlexGrid1->frameWidth() -
                      MSHFlexGrid1->verticalScrollBar()->sizeHint().width();
    if (vista_ == Mes && mesCompleto_) {
        // Everything on one screen: the name column takes what the 31 days and the totals leave.
        const int dias = std::max(22, (ancho - 150 - 2 * 44) / 31);
        MSHFlexGrid1->setColumnWidth(0, std::max(110, ancho - 31 * dias - 2 * 44 - 2));
        for (int d = 1; d <= 31; ++d) MSHFlexGrid1->setColumnWidth(d, dias);
        MSHFlexGrid1->setColumnWidth(32, 44);
        MSHFlexGrid1->setColumnWidth(33, 44);
    } else if (vista_ == Mes) {
        const int n = MSHFlexGrid1->columnCount() - 1;
        // A grid without columns gives -1 here and one with the name alone gives 0, which would be
        // a division by zero below.
        if (n <= 0) return;
        const int dias = std::max(56, (ancho - 120) / n);
        MSHFlexGrid1->setColumnWidth(0, std::max(100, ancho - n * dias - 2));
        for (int c = 1; c <= n; ++c) MSHFlexGrid1->setColumnWidth(c, dias);
    } else if (vista_ == Semana) {
        // Fifteen days after the name: with 1000 pixels, 800 / 15 gives 53 per day and the name
        // gets 1000 - 795 - 2 = 203.
        const int dias = std::max(34, (ancho - 200) / 15);
        MSHFlexGrid1->setColumnWidth(0, std::max(150, ancho - 15 * dias - 2));
        for (int c = 1; c <= 15; ++c) MSHFlexGrid1->setColumnWidth(c, dias);
    }
}

// Lists attendance of the working date, whatever month the grid shows. The hours are not stored in
// the row read here but calculated from entry and exit. clear() also drops the header texts, so
// they are set again each time.
void FrmPasist::CargarAsistenciaDia() {
    MSHFlexGrid2->clear();
    MSHFlexGrid2->setColumnCount(5);
    MSHFlexGrid2->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Labor"), QStringLiteral("Entrada"),
                                             QStringLiteral("Salida "), QStringLiteral("Horas")});
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    const auto filas = DAO_Program::FilasPrograma(hoy, hoy);
    MSHFlexGrid2->setRowCount(static_cast<int>(filas.size()));
    int r = 0;
    for (const auto& f : filas) {
        const QString celdas[] = {f.Nombre, f.Funcion, f.Entrada, f.Salida, CalcularTiempoTrabajado(f.Entrada, f.Salida)};
        for (int c = 0; c < 5; ++c) MSHFlexGrid2->setItem(r, c, Item(celdas[c]));
        ++r;
    }
    MSHFlexGrid2->resizeColumnsToContents();
}

// Puts a new item in place of the old one, which the table deletes. A pointer to the former cell
// must not be used after this call.
void FrmPasist::PintarCelda(int fila, int columna, const QString& texto, int color) {
    auto* it = Item(texto, color);
    it->setTextAlignment(Qt::AlignCenter);
    MSHFlexGrid1->setItem(fila, columna, it);
}

// A click in the full month. On the working date or later it switches the person's day on or off;
// on an earlier day it says the day is closed and lists the person's month; on the name it only
// lists. With the working date on the 10th, column 10 switches and column 9 lists. Heading rows,
// the total columns and lines without a name do nothing.
void FrmPasist::ProgramarDiaMes(int fila, int columna) {
    if (!mesCompleto_ || fila < 2 || columna < 0 || columna > 31) return;
    const auto* celda = MSHFlexGrid1->item(fila, 0);
    const QString nombre = celda ? celda->text() : QString();
    if (nombre.trimmed().isEmpty()) return;
    // Rights are asked at the click: they may have been taken away since the grid was built.
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    MesActual = Text1->date().month();
    // Column 1 is the first of the month. Column 0 gives the day before it, a date that the test
    // on columna keeps from being used.
    const QDate dia = QDate(Text1->date().year(), Text1->date().month(), 1).addDays(columna - 1);
    if (columna >= 1 && dia >= FechaDeTrabajo().FechaSistema) {
        NombreSeleccionado = nombre;
        switch (DAO_Program().ProgramarDiaMes(nombre, dia)) {
        case DAO_Program::ResultadoProgramar::Programado:
            // The text already in the cell is kept and only the color changes, while unscheduling
            // clears both.
            PintarCelda(fila, columna, MSHFlexGrid1->item(fila, columna) ? MSHFlexGrid1->item(fila, columna)->text() : QString(),
                        ColoresAsistencia::Rojo);
            break;
        case DAO_Program::ResultadoProgramar::Desprogramado:
            PintarCelda(fila, columna, QString(), ColoresAsistencia::Blanco);
            break;
        case DAO_Program::ResultadoProgramar::YaLlego:
            ModuleMsg::MsgCaja(nombre + QStringLiteral(" ya registro su llegada ese dia: no se puede desprogramar."),
                               IconoMensaje::Informacion);
            break;
        case DAO_Program::ResultadoProgramar::DiaCerrado:
            break;
        }
        // The click may have added or removed a row of the working date, which is what the daily
        // list shows.
        CargarAsistenciaDia();
        return;
    }
    if (columna >= 1) ModuleMsg::MsgCaja(QStringLiteral("Dia ya Cerrado!  "));
    ListarAsistenciaPersona(nombre);
}

// Correcting times depends on the user's labor, not on the planning right: spaces around it and
// upper or lower case make no difference.
bool FrmPasist::PuedeCorregir() const { return UsuarioSesion().labor.trimmed().compare(QStringLiteral("MAESTRO"), Qt::CaseInsensitive) == 0; }

// Shows a person's month and, for those who may correct, opens the frame on the working date.
// NombreSeleccionado is set first because CargarDiaCorreccion and GuardarCorreccion work on that
// name. The boxes go back to 00:00 so that someone without recorded hours does not appear with
// those of the person chosen before.
void FrmPasist::ListarAsistenciaPersona(const QString& nombre) {
    NombreSeleccionado = nombre;
    // The month shown (the last day of it is where the grid left FechaActual).
    const QDate mes = mesCompleto_ ? QDate(Text1->date().year(), Text1->date().month(), 1) : FechaActual;
    ListaAsistenciaMes::Llenar(MSHFlexGrid3, LblNombre, nombre, mes, LogicaPasist::TextoMes(mes));
    TxtEnt->setText(QStringLiteral("00:00"));
    TxtSal->setText(QStringLiteral("00:00"));
    Frame4->setVisible(PuedeCorregir());
    if (PuedeCorregir()) CargarDiaCorreccion(FechaDeTrabajo().FechaSistema.day());
}

void FrmPasist::CargarDiaCorreccion(int dia) {
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // Only days of the working month up to the working date can be corrected.
    dia = std::clamp(dia, 1, hoy.day());
    diaCorreccion_ = dia;
    const QDate fecha(hoy.year(), hoy.month(), dia);
    TxtFecha->setText(fecha.toString(QStringLiteral("dd/MM/yy")));
    DiaAnterior->setEnabled(dia > 1);
    DiaSiguiente->setEnabled(dia < hoy.day());
    if (const auto f = DAO_Program::DiaConHoras(NombreSeleccionado, fecha)) {
        // Five characters keep hours and minutes: "08:30:15" is shown as "08:30", which also fits
        // the box.
        TxtEnt->setText(f->Entrada.left(5));
        TxtSal->setText(f->Salida.left(5));
    }
}

// Accepts a time only if a colon stands third from the end and MinutosDelDia can read it. "08:30"
// and "8:30" pass the colon test; "0830" and "08:5" do not. The size is tested first so that at()
// never receives a negative index. A rejected box is reset to 00:00 and gets the focus back.
bool FrmPasist::ValidarHora(QLineEdit* caja) {
    const QString t = caja->text().trimmed();
    if (t.size() >= 3 && t.at(t.size() - 3) == u':' && TiempoTrabajado::MinutosDelDia(t)) return true;
    ModuleMsg::MsgCaja(QStringLiteral("El formato no corresponde a la hora recuerde 00:00"), IconoMensaje::Ninguno,
                       BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    caja->setText(QStringLiteral("00:00"));
    caja->setFocus();
    return false;
}

// Writes the typed times over the selected person's row of that day. The permission is asked again
// here, not only when the frame is shown, and nothing is written unless both boxes are valid.
void FrmPasist::GuardarCorreccion() {
    if (!PuedeCorregir()) {
        ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia);
        return;
    }
    // If the entry fails, the exit is not checked, so the user gets one message at a time.
    if (!ValidarHora(TxtEnt) || !ValidarHora(TxtSal)) return;
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // Clamped again because the working date is read anew and may differ from the one in force
    // when the day was loaded.
    const QDate fecha(hoy.year(), hoy.month(), std::clamp(diaCorreccion_, 1, hoy.day()));
    const auto r = DAO_Program().CorregirAsistencia(NombreSeleccionado, fecha, TxtEnt->text(), TxtSal->text());
    if (r == DAO_Program::ResultadoCorreccion::SinFila) {
        ModuleMsg::MsgCaja(NombreSeleccionado + QStringLiteral(" no tiene asistencia registrada el ") + fecha.toString(QStringLiteral("dd/MM/yyyy")),
                           IconoMensaje::Informacion);
        return;
    }
    // The list is filled for the month of the corrected date, which is the working month even when
    // the grid shows another one.
    ListaAsistenciaMes::Llenar(MSHFlexGrid3, LblNombre, NombreSeleccionado, fecha, LogicaPasist::TextoMes(fecha));
    CargarAsistenciaDia();
}

// ---- Day view ----

void FrmPasist::Command1_Click() {
    if (vista_ != Entrada) {
        // "Reinicio": back to the date.
        vista_ = Entrada;
        // Fortnight marks not yet saved are dropped here without asking.
        marcas_.clear();
        Label2->clear();
        for (auto* c : Check1) c->setChecked(false);
        MostrarPaneles();
        Text1->setFocus();
        return;
    }
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    vista_ = Dia;
    FechaActual = Text1->date();
    TextosFecha();
    Label2->setText(LogicaPasist::TituloDia(FechaActual));
    // Runs before the lists are read, so they show the table as this call leaves it.
    DAO_Program().PurgarAntiguos(FechaActual);
    MostrarPaneles();
    RefrescarListasDia();
}

void FrmPasist::RefrescarListasDia() { CargarListasDia(); }

// Splits the staff for FechaActual: those with a row go to the main grid, the rest to the list
// still to plan, sorted by name. The comparison is by exact name, so a row whose name differs in
// any character leaves the person in the second list too.
void FrmPasist::CargarListasDia() {
    const auto filas = DAO_Program::FilasPrograma(FechaActual, FechaActual);
    QStringList programados;
    for (const auto& f : filas) programados << f.Nombre;
    std::vector<DAO_Program::PersonaStaff> porProgramar;
    for (const auto& p : DAO_Program::ListaPersonal())
        if (!p.Nombre.trimmed().isEmpty() && !programados.contains(p.Nombre)) porProgramar.push_back(p);
    std::sort(porProgramar.begin(), porProgramar.end(), [](const auto& a, const auto& b) { return a.Nombre < b.Nombre; });
    GrillaPersonal->setRowCount(0);
    GrillaPersonal->setRowCount(static_cast<int>(porProgramar.size()));
    for (int r = 0; r < static_cast<int>(porProgramar.size()); ++r) {
        GrillaPersonal->setItem(r, 0, Item(porProgramar[r].Nombre));
        GrillaPersonal->setItem(r, 1, Item(porProgramar[r].Acceso));
    }
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setColumnCount(3);
    // The date column is filled but hidden, so the export skips it as well.
    for (int c = 0; c < 3; ++c) MSHFlexGrid1->setColumnHidden(c, c == 0);
    MSHFlexGrid1->setRowCount(static_cast<int>(filas.size()) + 1);
    MSHFlexGrid1->setItem(0, 0, Item(QStringLiteral("Fecha")));
    MSHFlexGrid1->setItem(0, 1, Item(QStringLiteral("Personal Programado")));
    MSHFlexGrid1->setItem(0, 2, Item(QStringLiteral("Funcion")));
    int r = 1;
    for (const auto& f : filas) {
        MSHFlexGrid1->setItem(r, 0, Item(f.Fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        MSHFlexGrid1->setItem(r, 1, Item(f.Nombre, ColoresAsistencia::Verde));
        MSHFlexGrid1->setItem(r, 2, Item(f.Funcion, ColoresAsistencia::Verde));
        ++r;
    }
    MSHFlexGrid1->setColumnWidth(1, 260);
    MSHFlexGrid1->setColumnWidth(2, 140);
    GrillaPersonal->setColumnWidth(0, 220);
    // The boxes stand for the four days after the one shown: with the 10th open, they read 11 to
    // 14. ConfirmarReprogramar counts on this same offset of k + 1.
    for (int k = 0; k < 4; ++k) Check1[k]->setText(LogicaPasist::TituloDia(FechaActual.addDays(k + 1)));
}

// A click on the list still to plan schedules that person with the function "Varios". Days before
// the working date are refused with a message. The item belongs to the list that
// RefrescarListasDia empties, so its text has to be used before that call.
void FrmPasist::ProgramarDesdeLista(int fila) {
    if (vista_ != Dia) return;
    const auto* it = GrillaPersonal->item(fila, 0);
    if (!it || it->text().trimmed().isEmpty()) return;
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    if (FechaActual < FechaDeTrabajo().FechaSistema) {
        ModuleMsg::MsgCaja(QStringLiteral("Dia ya Cerrado!  "));
        return;
    }
    DAO_Program().ProgramarPersona(it->text(), FechaActual, QStringLiteral("Varios"));
    RefrescarListasDia();
}

// Uses the same switch as the month view: the person listed already has a row that day, so the
// call takes it away. Row 0 holds the headings and is skipped. The lists are read again whatever
// the answer, which also ends the life of the item pointer, so the messages come first.
void FrmPasist::QuitarDelDia(int fila) {
    const auto* it = fila >= 1 ? MSHFlexGrid1->item(fila, 1) : nullptr;
    if (!it || it->text().trimmed().isEmpty()) return;
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    const auto r = DAO_Program().ProgramarDiaMes(it->text(), FechaActual);
    if (r == DAO_Program::ResultadoProgramar::DiaCerrado) ModuleMsg::MsgCaja(QStringLiteral("Dia ya Cerrado!  "));
    if (r == DAO_Program::ResultadoProgramar::YaLlego)
        ModuleMsg::MsgCaja(it->text() + QStringLiteral(" ya registro su llegada ese dia: no se puede desprogramar."),
                           IconoMensaje::Informacion);
    RefrescarListasDia();
}

// Copies the day's list to the ticked days. Boxes 0 and 2 give the offsets 1 and 3, counted from
// FechaActual. Then the boxes are cleared and the fortnight opens with all roles, where the copied
// days can be seen.
void FrmPasist::ConfirmarReprogramar() {
    if (vista_ != Dia || !DerechosPantalla::Exigir({kDerecho})) return;
    std::vector<int> dias;
    for (int k = 0; k < 4; ++k)
        if (Check1[k]->isChecked()) dias.push_back(k + 1);
    DAO_Program().CopiarLista(FechaActual, dias);
    for (auto* c : Check1) c->setChecked(false);
    vista_ = Semana;
    FuncionFiltro = QStringLiteral("Varios");
    CargarSemana();
}

// ---- Fortnight ----

void FrmPasist::Command2_Click() {
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    vista_ = Semana;
    FuncionFiltro = QStringLiteral("Varios");
    Option2[0]->setChecked(true);
    CargarSemana();
}

// Reads the stored schedule for 15 days from Text1 and rebuilds the grid, so marks not saved are
// lost; they are cleared first, before MostrarPaneles looks at them to decide on the save button.
// Starting on the 3rd, the columns run from the 3rd to the 17th.
void FrmPasist::CargarSemana() {
    marcas_.clear();
    const QDate primero = Text1->date();
    FechaActual = primero;
    TextosFecha();
    // A role filter reads eleven days, as it always has; all roles read the whole fortnight.
    const bool todas = FuncionFiltro.isEmpty() || FuncionFiltro == QStringLiteral("Varios");
    const auto semana = LogicaPasist::ConstruirSemana(
        primero, DAO_Program::FilasPrograma(primero, primero.addDays(todas ? 14 : 10), todas ? QString() : FuncionFiltro));
    // Has to come before EncabezarSemana, which moves FechaActual and TextoMes forward and could
    // leave the title with the following month.
    Label2->setText(QStringLiteral("Semana del %1 al %2\n%3").arg(primero.day()).arg(primero.addDays(14).day()).arg(TextoMes));
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setColumnCount(16);
    for (int c = 0; c < 16; ++c) MSHFlexGrid1->setColumnHidden(c, false);
    MSHFlexGrid1->setRowCount(static_cast<int>(semana.filas.size()) + 2);
    EncabezarSemana();
    int r = 2;
    for (const auto& f : semana.filas) {
        MSHFlexGrid1->setItem(r, 0, Item(f.nombre));
        for (int i = 1; i <= 15; ++i)
            if (f.programado[i]) PintarCelda(r, i, QStringLiteral("Si"), -1);
        ++r;
    }
    MostrarPaneles();
    AjustarColumnas();
}

// Writes the day's initial and number over the 15 columns, moving FechaActual one day per column.
// It needs FechaActual on the first day with its texts up to date, and leaves it 15 days later:
// from the 1st it ends on the 16th.
void FrmPasist::EncabezarSemana() {
    MSHFlexGrid1->setItem(0, 0, Item(QStringLiteral("Nombre")));
    for (int i = 1; i <= 15; ++i) {
        MSHFlexGrid1->setItem(0, i, Item(NombreDia.left(1)));
        MSHFlexGrid1->setItem(1, i, Item(QString::number(FechaActual.day())));
        MSHFlexGrid1->item(0, i)->setTextAlignment(Qt::AlignCenter);
        MSHFlexGrid1->item(1, i)->setTextAlignment(Qt::AlignCenter);
        FechaActual = FechaActual.addDays(1);
        TextosFecha();
    }
}

// Switches a pending mark without writing to the database. An empty cell becomes "Progr" and a
// "Si" becomes "Desp"; a second click removes the mark and restores what the cell showed. With
// Text1 on the 3rd, column 5 is the 7th.
void FrmPasist::MarcarSemana(int fila, int columna) {
    if (fila < 2 || columna < 1 || columna > 15) return;
    const auto* n = MSHFlexGrid1->item(fila, 0);
    if (!n || n->text().trimmed().isEmpty()) return;
    const QDate dia = Text1->date().addDays(columna - 1);
    // Only days still to come can be planned.
    if (dia <= FechaDeTrabajo().FechaSistema) return;
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    const auto* celda = MSHFlexGrid1->item(fila, columna);
    const bool programado = celda && celda->text() == QStringLiteral("Si");
    const bool marcado = celda && (celda->text() == QStringLiteral("Progr") || celda->text() == QStringLiteral("Desp"));
    // The key is the name and the date, not the cell position, so it can be sent as it is when
    // saving.
    const auto clave = std::make_pair(n->text(), dia);
    if (marcado) {
        marcas_.erase(clave);
        // The old text is read while the arguments are built, before PintarCelda deletes the cell
        // it comes from.
        PintarCelda(fila, columna, celda->text() == QStringLiteral("Desp") ? QStringLiteral("Si") : QString(), -1);
    } else {
        // The value is the wish to be stored: true schedules the person, false takes the day away.
        marcas_[clave] = !programado;
        PintarCelda(fila, columna, programado ? QStringLiteral("Desp") : QStringLiteral("Progr"),
                    programado ? ColoresAsistencia::Amarillo : ColoresAsistencia::Magenta);
    }
    Command5->setVisible(!marcas_.empty());
}

// Sends the collected marks in one call and then reloads, which empties marcas_, hides the save
// button and shows the stored state instead of the marks.
void FrmPasist::GuardarSemana() {
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    std::vector<DAO_Program::MarcaSemana> l;
    for (const auto& [clave, programar] : marcas_) l.push_back({clave.first, clave.second, programar});
    DAO_Program().GuardarSemana(l);
    CargarSemana();
}

// Writes the grid as it is on screen, headings and pending fortnight marks included. Hidden
// columns are skipped and the target column is counted apart, so no gap is left: in the day view,
// grid column 1 goes to sheet column 0. Cells without an item are written as empty text. The
// result is false if the workbook cannot be opened, and otherwise whatever closing it returns.
bool FrmPasist::ExportarTabla(const QString& ruta) {
    plataforma::LibroEscritor libro;
    if (!libro.abrir(ruta, QStringLiteral("Program"))) return false;
    for (int r = 0; r < MSHFlexGrid1->rowCount(); ++r) {
        int destino = 0;
        for (int c = 0; c < MSHFlexGrid1->columnCount(); ++c) {
            if (MSHFlexGrid1->isColumnHidden(c)) continue;
            const auto* it = MSHFlexGrid1->item(r, c);
            libro.texto(r, destino++, it ? it->text() : QString());
        }
    }
    return libro.cerrar();
}
