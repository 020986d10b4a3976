/*
 * Runs the reservations screen: one tab registers or opens today's reservations, one consults and
 * changes those of a calendar day, and one closes overdue pending ones. The widgets only gather
 * and show values; each panel is packed into a LogicaFrmReservas::Panel and passed to logica_,
 * which does the saving and answers whether it saved and which box needs attention. All tabs share
 * that one logic object and its current reservation, so LimpiarFormulario runs whenever the tab or
 * the calendar day changes. Lists are refilled after a save, and a tap on a row loads the
 * reservation by the number in its first, hidden column.
 */
#include "FrmReservas.h"
#include "ControlListaReservas.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/MediosPago.h"
#include "base/EstadosRegistro.h"
#include "base/CodigosTecla.h"
#include "reservations/pantallas/AlmanaqueTactil.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EntradaTactil.h"
#include "controls/SelectorFecha.h"
#include "controls/TextValidador.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <algorithm>

#include <QApplication>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFontMetrics>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmReservas = QStringLiteral("FrmReservas");
const QColor kRosa(255, 192, 192);
const QColor kVerde(128, 255, 128);
constexpr int kAlto = 48;

// Any state other than pending, an empty one included, gets the fulfilled colour. The legend at
// the foot of the screen uses the same two constants.
QColor ColorEstado(const QString& estado) { return estado == estados::kPendiente ? kRosa : kVerde; }

QLineEdit* Linea(QWidget* padre, const char* nombre) {
    auto* t = new QLineEdit(padre);
    // The object name is more than a label: when a save is refused, the logic answers with the
    // name of a box and the screen finds it with findChild. A box renamed here must be renamed in
    // the logic too.
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMinimumHeight(kAlto);
    EntradaTactil::Instalar(t);
    return t;
}

TextValidador* Abono(QWidget* padre, const char* nombre, const QString& caption) {
    auto* t = new TextValidador(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setCaption(caption);
    t->setMinimumSize(130, kAlto);
    EntradaTactil::Instalar(t->TextPrincipal);
    // A deposit is an amount of 0 or more, read by the one rule; a tap opens the number pad.
    CajaNumero::Marcar(t, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Abono ") + caption);
    return t;
}

BtnGeneral* Boton(QWidget* padre, const char* nombre, int tipo, const QString& caption) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setCaption(caption);
    return b;
}

QDateEdit* Fecha(QWidget* padre, const char* nombre) {
    return controles::SelectorFecha(padre, QString::fromLatin1(nombre), QSize(0, kAlto));
}

// A reservation's hour picker: its arrows (a tap, the wheel, the arrow keys) move the time by a
// quarter of an hour whichever part of it is selected, the hour following the minutes, so that
// 19:30 is two taps from 19:00; any minute can still be typed.
class SelectorHora : public QTimeEdit {
public:
    static constexpr int kPasoMinutos = 15;
    using QTimeEdit::QTimeEdit;
    // Works in minutes of the day. From 19:07 (1147) one step up gives (76 + 1) * 15 = 1155, which
    // is 19:15; one step down first rounds up to quarter 77 and then takes one off, giving 1140,
    // which is 19:00. From an exact quarter both roundings give the same quarter, so a step moves
    // a full 15 minutes.
    void stepBy(int pasos) override {
        const int minuto = time().hour() * 60 + time().minute();
        const int minimo = minimumTime().hour() * 60 + minimumTime().minute();
        const int maximo = maximumTime().hour() * 60 + maximumTime().minute();
        // From a time off the quarters the first step lands on the next quarter that way.
        int destino = pasos > 0 ? (minuto / kPasoMinutos + pasos) * kPasoMinutos
                                : ((minuto + kPasoMinutos - 1) / kPasoMinutos + pasos) * kPasoMinutos;
        // Stops at the ends of the range instead of passing midnight: a step up from 23:45 would
        // be 1440, which is no valid time, and with the default range it becomes 1439, which is
        // 23:59.
        destino = std::clamp(destino, minimo, maximo);
        setTime(QTime(destino / 60, destino % 60));
    }

protected:
    StepEnabled stepEnabled() const override {
        StepEnabled e;
        if (time() > minimumTime()) e |= StepDownEnabled;
        // Compared in whole minutes, as stepBy sets no seconds. The default maximum is
        // 23:59:59.999, so comparing the times themselves would keep the up arrow alive at 23:59
        // with nowhere to go.
        if (time().hour() * 60 + time().minute() < maximumTime().hour() * 60 + maximumTime().minute()) e |= StepUpEnabled;
        return e;
    }
};

QTimeEdit* Hora(QWidget* padre, const char* nombre) {
    auto* t = new SelectorHora(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setDisplayFormat(QString::fromLatin1(LogicaFrmReservas::kFormatoHora));
    t->setMinimumHeight(kAlto);
    return t;
}

QLabel* Rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QStringLiteral("lblGeneral"));
    return l;
}

// Caption and field per row.
void Filas(QGridLayout* g, const QList<QPair<QString, QWidget*>>& filas, QWidget* padre) {
    int i = 0;
    for (const auto& [rotulo, campo] : filas) {
        g->addWidget(Rotulo(rotulo, padre), i, 0);
        g->addWidget(campo, i, 1);
        ++i;
    }
}

// The current time rounded down to the full hour.
QTime HoraEntera() { return QTime(Reloj::Ahora().time().hour(), 0); }

QString TextoMonto(const Moneda& m, int decimales) { return FormatoMoneda(m, decimales); }
} // namespace

bool FrmReservas::PuedeAbrir() { return DerechosPantalla::Exigir({LogicaFrmReservas::kDerecho}); }

// Decimals for the amounts this screen writes. The same switch picks the type of the deposit boxes
// in the constructor, so the two must change together.
int FrmReservas::Decimales() { return SegundaConfiguracion().FacturacionDecimales ? 2 : 0; }

FrmReservas::FrmReservas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmReservas);
    setWindowTitle(QStringLiteral("Registro de Reservas"));
    controles::IconoPrincipal(this);
    QFont f = font();
    f.setPointSizeF(11);
    setFont(f);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    auto* registro = new QWidget;
    auto* consulta = new QWidget;
    auto* pendientes = new QWidget;
    // The registration page has to be built first, because ConstruirConsulta also marks
    // TextPersonas, a box of this page, as a whole number field.
    ConstruirRegistro(registro);
    ConstruirConsulta(consulta);
    ConstruirPendientes(pendientes);
    SSTab->addTab(registro, QStringLiteral("Registrar o Modificar"));
    SSTab->addTab(consulta, QStringLiteral("Consulta"));
    SSTab->addTab(pendientes, QStringLiteral("Sin Cumplirr"));

    // The colour legend of the lists and the close button.
    auto* pie = new QHBoxLayout;
    for (const auto& [color, texto, nombre] : {std::tuple{kRosa, QStringLiteral("Reserva Pendiente"), "shpEstado0"},
                                               std::tuple{kVerde, QStringLiteral("Reserva Cumplida"), "shpEstado1"}}) {
        auto* muestra = new QLabel(this);
        muestra->setObjectName(QString::fromLatin1(nombre));
        muestra->setFixedSize(30, 20);
        muestra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(color.name()));
        pie->addWidget(muestra);
        pie->addWidget(Rotulo(texto, this));
        pie->addSpacing(20);
    }
    pie->addStretch(1);
    cmdCerrar = Boton(this, "cmdCerrar", 3, QStringLiteral("Cerrar"));
    pie->addWidget(cmdCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(SSTab, 1);
    principal->addLayout(pie);

    // Turns a method of the screen into a slot that runs through LimiteErrores under the screen's
    // name and the handler's name given here.
    const auto accion = [this](const char* nombre, void (FrmReservas::*metodo)()) {
        return LimiteErrores::Accion(kPantallaFrmReservas, QString::fromLatin1(nombre), this, metodo);
    };
    connect(cmdNuevo, &BtnGeneral::Click, this, accion("cmdNuevo_Click", &FrmReservas::cmdNuevo_Click));
    connect(BtnRegistrar, &BtnGeneral::Click, this, accion("BtnRegistrar_Click", &FrmReservas::BtnRegistrar_Click));
    connect(cmdModificar, &BtnGeneral::Click, this, accion("cmdModificar_Click", &FrmReservas::cmdModificar_Click));
    connect(chkEstado, &QPushButton::clicked, this, accion("chkEstado_Click", &FrmReservas::chkEstado_Click));
    // One action serves both print buttons: the logic holds a single current reservation,
    // whichever panel loaded it.
    const auto imprimirTiquete = LimiteErrores::Accion(kPantallaFrmReservas, QStringLiteral("cmdImprimir_Click"), [this] { logica_.ImprimirActual(); });
    connect(cmdImprimir, &BtnGeneral::Click, this, imprimirTiquete);
    connect(cmdImprimirConsulta, &BtnGeneral::Click, this, imprimirTiquete);
    // Connected after the tabs are added, because the first tab added becomes the current one and
    // raises currentChanged, which would already run the clearing of the form during construction.
    connect(SSTab, &QTabWidget::currentChanged, this, accion("SSTab_Click", &FrmReservas::CambioPestana));
    connect(dtpAlmanaque, &AlmanaqueTactil::DateClick, this,
            LimiteErrores::Accion(kPantallaFrmReservas, QStringLiteral("dtpAlmanaque_DateClick"), [this](const QDate& d) { DiaAlmanaque(d); }));
    // The calendar raises either the month or the year event for one page turn, never both, so the
    // two are needed to keep the green marks on the month shown.
    connect(dtpAlmanaque, &AlmanaqueTactil::MonthChange, this, accion("dtpAlmanaque_MonthChange", &FrmReservas::MarcarDiasReservados));
    connect(dtpAlmanaque, &AlmanaqueTactil::YearChange, this, accion("dtpAlmanaque_YearChange", &FrmReservas::MarcarDiasReservados));
    connect(fgrReservasHoy, &FlexGridReport::ClickFila, this, accion("fgrReservasHoy_Click", &FrmReservas::ClickReservasHoy));
    connect(fgrConsultaReservas, &FlexGridReport::ClickFila, this, accion("fgrConsultaReservas_Click", &FrmReservas::ClickConsulta));
    connect(fgrListaPendientes, &FlexGridReport::ClickFila, this, accion("fgrListaPendientes_Click", &FrmReservas::ClickPendientes));
    connect(dtpFecha, &QDateEdit::dateChanged, this, [this] { MostrarDiaSemana(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);

    // Enter walks the entry chain of the registration panel.
    connect(TextNombreCliente, &QLineEdit::returnPressed, TextTelefono, qOverload<>(&QWidget::setFocus));
    // The chain goes on from the date to the hour in eventFilter, since the date box is not a line
    // edit and has no returnPressed signal.
    connect(TextTelefono, &QLineEdit::returnPressed, dtpFecha, qOverload<>(&QWidget::setFocus));
    connect(TextMesa, &QLineEdit::returnPressed, TextDetalles, qOverload<>(&QWidget::setFocus));
    // The tables of the map are offered in both table boxes; with none, the box may stay empty.
    LimiteErrores::Ejecutar(kPantallaFrmReservas, QStringLiteral("MesasDisponibles"), [this] {
        const QStringList mesas = LogicaFrmReservas::MesasDisponibles();
        for (QLineEdit* t : {TextMesa, txtMesaConsulta}) {
            t->setPlaceholderText(mesas.isEmpty() ? QStringLiteral("Sin mesas: opcional")
                                                  : QStringLiteral("Mesas: ") + mesas.join(QStringLiteral(", ")));
            // With a map only a table number is taken, typed on the pad; without one, any text.
            if (!mesas.isEmpty()) t->setProperty("tactil", QStringLiteral("pad"));
            auto* opciones = new QCompleter(mesas, t);
            opciones->setCaseSensitivity(Qt::CaseInsensitive);
            // Lists every table whatever has been typed, so the popup serves to look up the map
            // and not just to complete a text.
            opciones->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            t->setCompleter(opciones);
        }
    });
    connect(TextPersonas, &QLineEdit::returnPressed, txtAbonoEfectivo->TextPrincipal, qOverload<>(&QWidget::setFocus));
    // Enter is replaced by 0 through the reference and the focus goes on to the table box; other
    // keys go to the numeric check.
    connect(txtAbonoEfectivo, &TextValidador::KeyPress, this, [this](int& tecla) {
        if (tecla == teclas::Enter) {
            tecla = 0;
            TextMesa->setFocus();
        } else {
            ModuleUtilidades::ValidarTeclaNumerica(tecla, false);
        }
    });
    TextPersonas->installEventFilter(this);
    dtpFecha->installEventFilter(this);

    // Opening: the calendar on the working date, the deposit boxes by the decimals switch,
    // both panels empty and the three lists.
    LimiteErrores::Ejecutar(kPantallaFrmReservas, QStringLiteral("Form_Load"), [this] {
        // The calendar date comes first because LimpiarFormulario reads it for the marks and the
        // day's list. setValue raises no event, so nothing is loaded by this line itself.
        dtpAlmanaque->setValue(FechaDeTrabajo().FechaSistema);
        const int tipo = SegundaConfiguracion().FacturacionDecimales ? 3 : 1;
        for (TextValidador* t : {txtAbonoEfectivo, txtAbonoTarjeta, txtAbonoConsignacion, txtAbonoEfectivoConsulta,
                                 txtAbonoTarjetaConsulta, txtAbonoConsignacionConsulta})
            t->setTipo(tipo);
        LimpiarFormulario();
        ConsultarFecha(FechaDeTrabajo().FechaSistema);
        CargarReservasHoy();
        CargarPendientes();
    });
}

void FrmReservas::ConstruirRegistro(QWidget* pagina) {
    frmRegistroReserva = new QGroupBox(QStringLiteral("Datos para la Reserva"), pagina);
    frmRegistroReserva->setObjectName(QStringLiteral("frmRegistroReserva"));
    // Holds the fields but not the buttons. CargarReserva disables this frame for a fulfilled
    // reservation, and the buttons for a new one and for printing stay usable because they belong
    // to the group box around it.
    Frame = new QFrame(frmRegistroReserva);
    Frame->setObjectName(QStringLiteral("Frame"));
    // Without its own background filled, the frame would not show the window colour that
    // CargarReserva sets according to the state.
    Frame->setAutoFillBackground(true);
    TextNombreCliente = Linea(Frame, "TextNombreCliente");
    TextTelefono = Linea(Frame, "TextTelefono");
    dtpFecha = Fecha(Frame, "dtpFecha");
    Label7 = new QLabel(Frame);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setMinimumWidth(110);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(dtpFecha, 1);
    fecha->addWidget(Label7);
    auto* contenedorFecha = new QWidget(Frame);
    contenedorFecha->setLayout(fecha);
    fecha->setContentsMargins(0, 0, 0, 0);
    dtpHora = Hora(Frame, "dtpHora");
    TextPersonas = Linea(Frame, "TextPersonas");
    TextMesa = Linea(Frame, "TextMesa");
    TextDetalles = Linea(Frame, "TextDetalles");
    frmAbono = new QGroupBox(QStringLiteral("Abono"), Frame);
    frmAbono->setObjectName(QStringLiteral("frmAbono"));
    txtAbonoEfectivo = Abono(frmAbono, "txtAbonoEfectivo", medios::kEfectivo);
    txtAbonoTarjeta = Abono(frmAbono, "txtAbonoTarjeta", medios::kTarjeta);
    txtAbonoConsignacion = Abono(frmAbono, "txtAbonoConsignacion", QStringLiteral("Consignacion"));
    auto* abonos = new QGridLayout(frmAbono);
    int columna = 0;
    for (auto* t : {txtAbonoEfectivo, txtAbonoTarjeta, txtAbonoConsignacion}) {
        abonos->addWidget(Rotulo(t->Caption(), frmAbono), 0, columna);
        abonos->addWidget(t, 1, columna++);
    }

    auto* g = new QGridLayout(Frame);
    Filas(g,
          {{QStringLiteral("A Nombre de"), TextNombreCliente},
           {QStringLiteral("Telefono"), TextTelefono},
           {QStringLiteral("Para el Dia"), contenedorFecha},
           {QStringLiteral("Hora"), dtpHora},
           {QStringLiteral("Numero de Personas"), TextPersonas},
           {QStringLiteral("Mesa"), TextMesa},
           {QStringLiteral("Observaciones"), TextDetalles}},
          Frame);
    // The seven captioned fields fill rows 0 to 6, so the deposit group takes row 7 across both
    // columns. A field added above moves this row as well.
    g->addWidget(frmAbono, 7, 0, 1, 2);

    chkEstado = new QPushButton(QStringLiteral("Estado de Reserva"), frmRegistroReserva);
    chkEstado->setObjectName(QStringLiteral("chkEstado"));
    chkEstado->setMinimumSize(120, 50);
    // Appears when a row of today's list is tapped and is hidden again by cmdNuevo_Click, as a
    // reservation not yet registered has no state to change.
    chkEstado->hide();
    cmdNuevo = Boton(frmRegistroReserva, "cmdNuevo", 0, QStringLiteral("Nuevo"));
    BtnRegistrar = Boton(frmRegistroReserva, "BtnRegistrar", 1, QStringLiteral("Registrar"));
    cmdImprimir = Boton(frmRegistroReserva, "cmdImprimir", 6, QStringLiteral("Imprimir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(chkEstado);
    botones->addStretch(1);
    for (auto* b : {cmdNuevo, BtnRegistrar, cmdImprimir}) botones->addWidget(b);
    auto* panel = new QVBoxLayout(frmRegistroReserva);
    panel->addWidget(Frame);
    panel->addLayout(botones);
    panel->addStretch(1);

    LabelFechaHoy = Rotulo(QStringLiteral("Reservas Registradas Hoy"), pagina);
    LabelFechaHoy->setObjectName(QStringLiteral("LabelFechaConsulta1"));
    fgrReservasHoy = new FlexGridReport(pagina);
    fgrReservasHoy->setObjectName(QStringLiteral("fgrReservasHoy"));
    // The filter watches for a resize of the list, which needs its columns shared out again; the
    // day's list on the other tab is watched the same way.
    fgrReservasHoy->installEventFilter(this);
    auto* lista = new QVBoxLayout;
    lista->addWidget(LabelFechaHoy);
    lista->addWidget(fgrReservasHoy, 1);
    auto* l = new QHBoxLayout(pagina);
    l->addWidget(frmRegistroReserva, 5);
    l->addLayout(lista, 4);
}

void FrmReservas::ConstruirConsulta(QWidget* pagina) {
    dtpAlmanaque = new AlmanaqueTactil(pagina);
    dtpAlmanaque->setObjectName(QStringLiteral("dtpAlmanaque"));
        LabelFechaConsulta = Rotulo(QStringLiteral("Fecha Consulta"), pagina);
    LabelFechaConsulta->setObjectName(QStringLiteral("LabelFechaConsulta0"));
    fgrConsultaReservas = new FlexGridReport(pagina);
    fgrConsultaReservas->setObjectName(QStringLiteral("fgrConsultaReservas"));

    frmConsultaReserva = new QGroupBox(pagina);
    frmConsultaReserva->setObjectName(QStringLiteral("frmConsultaReserva"));
    frmConsultaReserva->setAutoFillBackground(true);
    txtClienteConsulta = Linea(frmConsultaReserva, "txtClienteConsulta");
    txtTelefonoConsulta = Linea(frmConsultaReserva, "txtTelefonoConsulta");
    dtpFechaConsulta = Fecha(frmConsultaReserva, "dtpFechaConsulta");
    dtpHoraConsulta = Hora(frmConsultaReserva, "dtpHoraConsulta");
    txtPersonasConsulta = Linea(frmConsultaReserva, "txtPersonasConsulta");
    // Diners are a whole count of at least one: a tap on either box opens the number pad.
    for (QLineEdit* e : {TextPersonas, txtPersonasConsulta})
        CajaNumero::MarcarEntero(e, LogicaFrmReservas::kCampoPersonas, 1, LogicaFrmReservas::kPersonasMaximo);
    txtMesaConsulta = Linea(frmConsultaReserva, "txtMesaConsulta");
    txtDetalleConsulta = Linea(frmConsultaReserva, "txtDetalleConsulta");
    auto* abono = new QGroupBox(QStringLiteral("Abono"), frmConsultaReserva);
    abono->setObjectName(QStringLiteral("frmAbonoConsulta"));
    auto* ga = new QGridLayout(abono);
    lblAbonoEfectivo = Rotulo(medios::kEfectivo, abono);
    lblAbonoTarjeta = Rotulo(medios::kTarjeta, abono);
    lblAbonoConsignacion = Rotulo(QStringLiteral("Consignacion"), abono);
    lblAbonoEfectivo->setObjectName(QStringLiteral("lblAbonoEfectivo"));
    lblAbonoTarjeta->setObjectName(QStringLiteral("lblAbonoTarjeta"));
    lblAbonoConsignacion->setObjectName(QStringLiteral("lblAbonoConsignacion"));
    txtAbonoEfectivoConsulta = Abono(abono, "txtAbonoEfectivoConsulta", medios::kEfectivo);
    txtAbonoTarjetaConsulta = Abono(abono, "txtAbonoTarjetaConsulta", medios::kTarjeta);
    txtAbonoConsignacionConsulta = Abono(abono, "txtAbonoConsignacionConsulta", QStringLiteral("Consignacion"));
    // Each part: its name, the amount already recorded, and a further amount taken now.
    int c = 0;
    for (auto [l, t] : {std::pair{lblAbonoEfectivo, txtAbonoEfectivoConsulta}, std::pair{lblAbonoTarjeta, txtAbonoTarjetaConsulta},
                        std::pair{lblAbonoConsignacion, txtAbonoConsignacionConsulta}}) {
        ga->addWidget(Rotulo(t->Caption(), abono), 0, c);
        ga->addWidget(l, 1, c);
        ga->addWidget(t, 2, c);
        ++c;
    }
    cmdModificar = Boton(frmConsultaReserva, "cmdModificar", 1, QStringLiteral("Modificar"));
    cmdImprimirConsulta = Boton(frmConsultaReserva, "cmdImprimirConsulta", 6, QStringLiteral("Imprimir"));
    auto* g = new QGridLayout(frmConsultaReserva);
    Filas(g,
          {{QStringLiteral("Cliente"), txtClienteConsulta},
           {QStringLiteral("Telefono"), txtTelefonoConsulta},
           {QStringLiteral("Fecha Reserva"), dtpFechaConsulta},
           {QStringLiteral("Hora"), dtpHoraConsulta},
           {QStringLiteral("Numero de Personas"), txtPersonasConsulta},
           {QStringLiteral("Mesa"), txtMesaConsulta},
           {QStringLiteral("Observaciones"), txtDetalleConsulta}},
          frmConsultaReserva);
    // Row 7 follows the seven captioned fields in rows 0 to 6, the buttons take row 8, and the
    // empty row 9 gets the stretch so that spare height collects below them. A new field shifts
    // all three numbers.
    g->addWidget(abono, 7, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdModificar);
    botones->addWidget(cmdImprimirConsulta);
    g->addLayout(botones, 8, 0, 1, 2);
    g->setRowStretch(9, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(dtpAlmanaque);
    izquierda->addWidget(LabelFechaConsulta);
    izquierda->addWidget(fgrConsultaReservas, 1);
    // The day's list needs more width than the panel, whose boxes keep their minimum.
    auto* l = new QHBoxLayout(pagina);
    l->addLayout(izquierda, 3);
    l->addWidget(frmConsultaReserva, 2);
    fgrConsultaReservas->installEventFilter(this);
}

void FrmReservas::ConstruirPendientes(QWidget* pagina) {
    auto* ayuda = Rotulo(QStringLiteral("Puede hacer clic sobre una reserva para cumplirla o sobre la fecha para cambiar el dia y que se "
                                        "cumpla otro dia"),
                         pagina);
    ayuda->setObjectName(QStringLiteral("lblAyuda"));
    ayuda->setWordWrap(true);
    // No resize filter is installed on this list, because CargarPendientes gives its columns fixed
    // widths instead of sharing out the room.
    fgrListaPendientes = new FlexGridReport(pagina);
    fgrListaPendientes->setObjectName(QStringLiteral("fgrListaPendientes"));
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(ayuda);
    l->addWidget(fgrListaPendientes, 1);
}

// ---- panels ----

LogicaFrmReservas::Panel FrmReservas::PanelRegistro() const {
    // The values fill the Panel by position, and most of them are texts, so two swapped here would
    // still compile. The deposits go as typed; turning them into amounts is left to the logic.
    return {TextNombreCliente->text(), TextTelefono->text(), dtpFecha->date(), dtpHora->time(), TextPersonas->text(),
            TextMesa->text(), TextDetalles->text(), txtAbonoEfectivo->TextPrincipal->text(), txtAbonoTarjeta->TextPrincipal->text(),
            txtAbonoConsignacion->TextPrincipal->text()};
}

LogicaFrmReservas::Panel FrmReservas::PanelConsulta() const {
    // Same order of fields as in PanelRegistro. The deposit texts are the further amounts typed
    // now; the parts already recorded stand in the labels and are not passed.
    return {txtClienteConsulta->text(), txtTelefonoConsulta->text(), dtpFechaConsulta->date(), dtpHoraConsulta->time(),
            txtPersonasConsulta->text(), txtMesaConsulta->text(), txtDetalleConsulta->text(),
            txtAbonoEfectivoConsulta->TextPrincipal->text(), txtAbonoTarjetaConsulta->TextPrincipal->text(),
            txtAbonoConsignacionConsulta->TextPrincipal->text()};
}

// Brings the screen back to no reservation loaded: the logic is cleared first, then the boxes of
// both panels are emptied and the dates and hours return to their starting values. It also reloads
// the marks and the day's list, so callers that have just saved see the stored data. The calendar
// keeps its selected date.
void FrmReservas::LimpiarFormulario() {
    logica_.Limpiar();
    for (QLineEdit* t : {TextNombreCliente, TextTelefono, TextPersonas, TextMesa, TextDetalles, txtClienteConsulta, txtTelefonoConsulta,
                         txtPersonasConsulta, txtMesaConsulta, txtDetalleConsulta})
        t->clear();
    for (TextValidador* t : {txtAbonoEfectivo, txtAbonoTarjeta, txtAbonoConsignacion, txtAbonoEfectivoConsulta, txtAbonoTarjetaConsulta,
                             txtAbonoConsignacionConsulta})
        t->setText(QString());
    dtpHora->setTime(HoraEntera());
    dtpHoraConsulta->setTime(HoraEntera());
    dtpFecha->setDate(FechaDeTrabajo().FechaSistema);
    dtpFechaConsulta->setDate(FechaDeTrabajo().FechaSistema);
    // Called directly because setDate raises dateChanged only when the date differs; with the
    // working date already in the box the weekday would not be written again.
    MostrarDiaSemana();
    MarcarDiasReservados();
    // Uses the calendar's selection, not the working date, so after a change the user stays on the
    // day being consulted and sees its list renewed.
    ConsultarFecha(dtpAlmanaque->Value());
}

void FrmReservas::CargarReserva(long long id) {
    const clsReserva& r = logica_.Cargar(id);
    const int d = Decimales();
    TextNombreCliente->setText(r.Nombre);
    TextTelefono->setText(r.Telefono);
    // The first five characters leave out any seconds: "19:30:00" is read as 19:30.
    dtpHora->setTime(QTime::fromString(r.Hora.left(5), QStringLiteral("HH:mm")));
    TextPersonas->setText(QString::number(r.Personas));
    // Here the recorded parts go into the editable boxes themselves, unlike the consultation
    // panel, which shows them in labels and keeps its boxes for additions.
    txtAbonoEfectivo->setText(TextoMonto(r.AbonoEfectivo, d));
    txtAbonoTarjeta->setText(TextoMonto(r.AbonoTarjeta, d));
    txtAbonoConsignacion->setText(TextoMonto(r.AbonoConsignacion, d));
    TextDetalles->setText(r.Detalles);
    TextMesa->setText(r.Mesa);
    // A reservation without a valid date leaves the box on the date it had. When the date does
    // change, the weekday beside it follows through dateChanged.
    if (r.FechaReserva.isValid()) dtpFecha->setDate(r.FechaReserva);
    const bool pendiente = r.Estado == estados::kPendiente;
    chkEstado->setText(pendiente ? estados::kPendiente : estados::kCumplida);
    // Only a pending reservation can still be fulfilled or edited, so the state button and the
    // fields are enabled together. Any other state is shown as fulfilled and locked.
    chkEstado->setEnabled(pendiente);
    Frame->setEnabled(pendiente);
    QPalette p = Frame->palette();
    p.setColor(QPalette::Window, pendiente ? QColor(128, 128, 128) : palette().color(QPalette::Button));
    Frame->setPalette(p);
}

void FrmReservas::CargarReservaConsulta(long long id) {
    const clsReserva& r = logica_.Cargar(id);
    const int d = Decimales();
    txtClienteConsulta->setText(r.Nombre);
    txtTelefonoConsulta->setText(r.Telefono);
    dtpHoraConsulta->setTime(QTime::fromString(r.Hora.left(5), QStringLiteral("HH:mm")));
    if (r.FechaReserva.isValid()) dtpFechaConsulta->setDate(r.FechaReserva);
    txtPersonasConsulta->setText(QString::number(r.Personas));
    txtDetalleConsulta->setText(r.Detalles);
    txtMesaConsulta->setText(r.Mesa);
    lblAbonoEfectivo->setText(TextoMonto(r.AbonoEfectivo, d));
    lblAbonoTarjeta->setText(TextoMonto(r.AbonoTarjeta, d));
    lblAbonoConsignacion->setText(TextoMonto(r.AbonoConsignacion, d));
    const bool pendiente = r.Estado == estados::kPendiente;
    // Disabling the group disables everything inside it, the two buttons included, so a
    // reservation that is no longer pending can only be looked at here. The green background
    // matches its colour in the list.
    frmConsultaReserva->setEnabled(pendiente);
    QPalette p = frmConsultaReserva->palette();
    p.setColor(QPalette::Window, pendiente ? palette().color(QPalette::Button) : kVerde);
    frmConsultaReserva->setPalette(p);
    // Starts at zero and not at the recorded amount, since these boxes take only what the customer
    // adds now. Copying the recorded parts here would present them as new money.
    for (TextValidador* t : {txtAbonoEfectivoConsulta, txtAbonoTarjetaConsulta, txtAbonoConsignacionConsulta})
        t->setText(QStringLiteral("0"));
}

void FrmReservas::MostrarDiaSemana() {
    Label7->clear();
    // The name is also kept in the logic, so it has to be renewed whenever the date box changes.
    logica_.NombreDia = LogicaFrmReservas::DiaSemana(dtpFecha->date());
    Label7->setText(logica_.NombreDia);
}

void FrmReservas::CargarCliente(const QStringList& datos) {
    // When the logic does not accept the data, the name and the telephone already on the panel
    // stay as they are.
    if (!logica_.CargarCliente(datos)) return;
    TextNombreCliente->setText(logica_.ClienteReserva.Nombre);
    TextTelefono->setText(logica_.ClienteReserva.Telefono1);
}

void FrmReservas::SeleccionarCliente(const QStringList& datos) {
    // The name is the third text of the list. value() gives an empty text when the list is
    // shorter, where direct indexing would fail.
    TextNombreCliente->setText(datos.value(2));
    dtpFecha->setFocus();
}

// ---- calendar and lists ----

void FrmReservas::MarcarDiasReservados() {
    // The month is taken from the selected date, not from the page. This works on a page turn
    // because the calendar selects the first day of the new month before it raises its event.
    const QDate d = dtpAlmanaque->Value();
    dtpAlmanaque->ListSelect(logica_.dao().ListaResevas(d.month(), d.year()));
}

void FrmReservas::ConsultarFecha(const QDate& fecha) {
    if (!fecha.isValid()) return;
    const QString texto = ModuleUtilidades::FechaTexto(fecha);
    // Asks for all reservations of the day, fulfilled ones too, which is why the rows are coloured
    // by state. An invalid date has already returned and left the list as it was.
    auto rs = logica_.dao().ConsultarDia(texto, false);
    fgrConsultaReservas->CargarTabla(rs);
    AjustarColumnas(fgrConsultaReservas);
    if (fgrConsultaReservas->rows() > 2) {
        fgrConsultaReservas->RowHeightMin(400);
        for (int f = 1; f < fgrConsultaReservas->rows(); ++f)
            fgrConsultaReservas->PintarFila(f, ColorEstado(fgrConsultaReservas->TextMatrix(f, QStringLiteral("Estado"))));
    }
    LabelFechaConsulta->setText(QStringLiteral("Fecha Consulta ") + texto);
}

void FrmReservas::AjustarColumnas(FlexGridReport* g) {
    // Every column in sight on the narrow station too: the short ones as wide as their texts,
    // the name and the details sharing the rest; the numbers and the state stay hidden.
    if (g->rows() < 2) return;
    const bool consulta = g == fgrConsultaReservas;
    // Columns are found by name: those of the day's list come from the query in ConsultarDia,
    // those of today's list from the headings given in CargarReservasHoy. A heading renamed there
    // must be renamed here, or its column counts as a short one and is neither hidden nor shared.
    const QStringList ocultas = consulta ? QStringList{QStringLiteral("idcodigo"), QStringLiteral("Estado")} : QStringList{QStringLiteral("ID")};
    const QStringList repartidas = consulta ? QStringList{QStringLiteral("Nombre"), QStringLiteral("Detalles")}
                                            : QStringList{QStringLiteral("Cliente"), QStringLiteral("Detalles")};
    // Fits every column to its text first, which gives the short ones their final width; the
    // hidden and the two long ones are then set over it.
    g->AjustarAnchoColumnas();
    int cortas = 0;
    for (int c = 1; c <= g->Cols(); ++c) {
        const QString nombre = g->NombreColumna(c);
        if (ocultas.contains(nombre)) g->ColWidth(nombre, 0);
        else if (!repartidas.contains(nombre)) cortas += std::max(0, g->ColWidth(nombre));
    }
    // The grid's inner width: less its frame and the scroll bar many rows bring.
    const int interior = g->Width() - controles::Twips(4 + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const auto largas = RepartirResto(interior, cortas, controles::Twips(120));
    // Neither takes less than its heading in the heading's bold: a narrow station scrolls the
    // grid rather than cut "Cliente" to "Client".
    const auto encabezado = [&](const QString& nombre) {
        QFont negrita = g->font();
        negrita.setBold(true);
        return controles::Twips(QFontMetrics(negrita).horizontalAdvance(g->TextMatrix(0, nombre)) +
                                2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 4);
    };
    const int nombre = std::max(largas.nombre, encabezado(repartidas[0]));
    g->ColWidth(repartidas[0], nombre);
    // The details give up what the name took beyond its share. With shares of 400 and 600 and a
    // name heading of 450, the name gets 450 and the details 550, unless their own heading needs
    // more. Only then does the total exceed the inner width.
    g->ColWidth(repartidas[1], std::max(largas.nombre + largas.detalles - nombre, encabezado(repartidas[1])));
}

namespace {
// Header texts, then one row per reservation painted by its state.
void LlenarLista(FlexGridReport* g, const QStringList& encabezados, const std::vector<clsReserva>& reservas,
                 const std::function<QStringList(const clsReserva&)>& celdas) {
    g->Limpiar();
    g->Cols(encabezados.size());
    // Leaves just the heading row, number 0; the reservations are added below it, so painting
    // starts at row 1.
    g->rows(1);
    for (int i = 0; i < encabezados.size(); ++i) g->TextMatrix(0, i, encabezados[i]);
    int fila = 1;
    for (const clsReserva& r : reservas) {
        // A row is passed as one text with tabs between the cells, so `celdas` must give its texts
        // in the order of the headings.
        g->AddItem(celdas(r).join(u'\t'));
        g->PintarFila(fila++, ColorEstado(r.Estado));
    }
    g->FormatoTabla();
}
} // namespace

void FrmReservas::CargarReservasHoy() {
    const int d = Decimales();
    LlenarLista(fgrReservasHoy,
                {QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Abono"),
                 QStringLiteral("Especie"), QStringLiteral("Detalles")},
                logica_.ReservasHoy(), [d](const clsReserva& r) {
                    // The deposit is written plain, with a decimal comma: 50000.5 with two
                    // decimals becomes "50000,50". The number goes first because ClickReservasHoy
                    // reads it from the first cell.
                    return QStringList{QString::number(r.idCodigo), ModuleUtilidades::FechaTexto(r.FechaReserva), r.Nombre,
                                       QString::number(r.Abono.aDouble(), 'f', d).replace(u'.', u','), r.especie, r.Detalles};
                });
    fgrReservasHoy->RowHeightMin(400);
    // Done after the rows are in, because the short columns take their width from the texts. A
    // later resize repeats it through eventFilter.
    AjustarColumnas(fgrReservasHoy);
}

void FrmReservas::CargarPendientes() {
    const int d = Decimales();
    // ClickPendientes depends on two things here: the number as the first column, which is given
    // no width and so stays out of sight, and the heading "Cerrar", by which it recognises the
    // column that acts.
    LlenarLista(fgrListaPendientes,
                {QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Abono"),
                 QStringLiteral("Especie"), QStringLiteral("Detalles"), QStringLiteral("Cerrar")},
                logica_.Pendientes(), [d](const clsReserva& r) {
                    return QStringList{QString::number(r.idCodigo), ModuleUtilidades::FechaTexto(r.FechaReserva), r.Nombre,
                                       TextoMonto(r.Abono, d), r.especie, r.Detalles, QStringLiteral("Clic para cerrar")};
                });
    // The kind column is widened to show its heading whole.
    for (const auto& [columna, ancho] : std::initializer_list<std::pair<const char*, int>>{
             {"Fecha", 1000}, {"Detalles", 2000}, {"Cliente", 2000}, {"ID", 0}, {"Especie", 2000}, {"Abono", 1000}, {"Cerrar", 1000}})
        fgrListaPendientes->ColWidth(QString::fromLatin1(columna), ancho);
    fgrListaPendientes->RowHeightMin(450);
}

// ---- actions ----

void FrmReservas::cmdNuevo_Click() {
    LimpiarFormulario();
    logica_.ModoModificacion = false;
    chkEstado->hide();
    frmRegistroReserva->show();
    dtpAlmanaque->hide();
    // A fulfilled reservation opened before leaves the frame disabled. It has to be enabled before
    // setFocus, as a disabled box cannot take the focus.
    Frame->setEnabled(true);
    TextNombreCliente->setFocus();
}

void FrmReservas::BtnRegistrar_Click() {
    LogicaFrmReservas::Panel p = PanelRegistro();
    const auto r = logica_.Registrar(p);
    // The amounts are written back from the panel passed to the logic, saved or not, so the boxes
    // show them as the logic left them.
    txtAbonoEfectivo->setText(p.efectivo);
    txtAbonoTarjeta->setText(p.tarjeta);
    txtAbonoConsignacion->setText(p.consignacion);
    if (!r.guardado) {
        // The logic names the box to correct by its object name. The test for an empty name
        // matters because findChild with a null name returns the first child widget it meets, and
        // the focus would jump there.
        if (auto* w = findChild<QWidget*>(r.foco); w && !r.foco.isEmpty()) w->setFocus();
        // A refused save returns with the form as typed, so the user corrects one box instead of
        // entering everything again.
        return;
    }
    LimpiarFormulario();
    // The new reservation belongs in today's list, which LimpiarFormulario does not reload.
    CargarReservasHoy();
    MarcarDiasReservados();
}

void FrmReservas::cmdModificar_Click() {
    LogicaFrmReservas::Panel p = PanelConsulta();
    // Works on the reservation last loaded by ClickConsulta: the panel carries no number, the
    // logic holds it.
    const auto r = logica_.ModificarConsulta(p);
    txtAbonoEfectivoConsulta->setText(p.efectivo);
    txtAbonoTarjetaConsulta->setText(p.tarjeta);
    txtAbonoConsignacionConsulta->setText(p.consignacion);
    if (!r.guardado) {
        if (auto* w = findChild<QWidget*>(r.foco); w && !r.foco.isEmpty()) w->setFocus();
        return;
    }
    // Also reloads the list of the selected day, so the changed reservation shows its new data, or
    // leaves the list when it was moved to another date.
    LimpiarFormulario();
    MarcarDiasReservados();
}

void FrmReservas::chkEstado_Click() {
    // Kept in a local because the reload below needs the number whatever the logic does with its
    // own. Below 1 means that no reservation is loaded.
    const long long id = logica_.IdReservaActual;
    if (id < 1) return;
    logica_.CumplirActual();
    // Fulfilled here or meanwhile elsewhere, the panel shows the stored state.
    CargarReserva(id);
}

void FrmReservas::CambioPestana() {
    // Both entry tabs act on the same current reservation. Dropping it on a tab change keeps the
    // buttons of one tab from acting on a reservation opened in the other.
    logica_.ModoModificacion = false;
    logica_.IdReservaActual = 0;
    LimpiarFormulario();
}

void FrmReservas::DiaAlmanaque(const QDate& fecha) {
    // Clears first, so no reservation of the day shown before stays loaded in the panel beside the
    // list of another day.
    LimpiarFormulario();
    ConsultarFecha(fecha);
}

void FrmReservas::ClickReservasHoy() {
    bool ok = false;
    // The first cell holds the hidden number. An empty or non-numeric cell sets ok to false, and
    // numbers below 1 are refused too, since 0 stands for no reservation.
    const long long id = fgrReservasHoy->ListArray().value(0).toString().toLongLong(&ok);
    if (!ok || id < 1) return;
    chkEstado->show();
    logica_.ModoModificacion = true;
    CargarReserva(id);
}

void FrmReservas::ClickConsulta() {
    bool ok = false;
    // The first cell is idcodigo, the first column that ConsultarDia returns. It can still be read
    // although AjustarColumnas gives it no width.
    const long long id = fgrConsultaReservas->ListArray().value(0).toString().toLongLong(&ok);
    if (!ok || id < 1) return;
    logica_.ModoModificacion = true;
    CargarReservaConsulta(id);
}

void FrmReservas::ClickPendientes() {
    // Only the "Cerrar" column acts.
    if (fgrListaPendientes->NombreColumna(fgrListaPendientes->MouseCol()) != QLatin1String("Cerrar")) return;
    bool ok = false;
    const long long id = fgrListaPendientes->ListArray().value(0).toString().toLongLong(&ok);
    if (!ok || id < 1) return;
    // The list is read again only when the logic reports the reservation as closed; otherwise it
    // stays as it was.
    if (logica_.CerrarPendiente(id)) CargarPendientes();
}

// ---- keys ----

bool FrmReservas::eventFilter(QObject* o, QEvent* e) {
    if ((o == fgrConsultaReservas || o == fgrReservasHoy) && e->type() == QEvent::Resize) {
        auto* lista = static_cast<FlexGridReport*>(o);
        // Run through LimiteErrores because an exception must not leave a Qt event handler.
        // Returning false afterwards lets the grid handle its own resize as well.
        LimiteErrores::Ejecutar(kPantallaFrmReservas, lista->objectName() + QStringLiteral("_Resize"), [this, lista] { AjustarColumnas(lista); });
        return false;
    }
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Takes both Enter keys, the main one and that of the number pad, on to the hour. Returning
    // true consumes the key, so the date box does not handle it too.
    if (o == dtpFecha && enter) {
        dtpHora->setFocus();
        return true;
    }
    // Enter, Backspace and keys that give no printable text, such as the arrows, pass through to
    // the box. Enter has to pass for returnPressed to move on to the cash deposit.
    if (o == TextPersonas && !enter && k->key() != Qt::Key_Backspace && !k->text().isEmpty() && k->text().at(0).isPrint()) {
        // Only digits are typed here; what they make is read by the one rule when it is stored.
        const QChar tecla = k->text().at(0);
        // Compared with the plain digits 0 to 9; QChar::isDigit would also accept the digits of
        // other scripts.
        if (tecla < u'0' || tecla > u'9') {
            ModuleMsg::MsgCaja(QStringLiteral("Numeros. Por Favor Escriba Numeros"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                               PrimeraConfiguracion().NombreEstablecimiento);
            QApplication::beep();
            // Consumes the key, so the refused character never reaches the box.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
