// The cash office screen: layout, figures, message box buttons and the closing buttons.
#include "FrmCaja.h"
#include "FrmCorrecciones.h"
#include "purchases/pantallas/FrmCCyGG.h"
#include "invoices/pantallas/FrmCFacturas.h"
#include "history/pantallas/FrmVentas.h"

#include "AsistenciaCaja.h"
#include "DialogVentas.h"
#include "FigurasCaja.h"
#include "FrmEntregaDCaja.h"
#include "MensajesCaja.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "controls/EncuadreVentana.h"
#include "controls/EsperaCierre.h"
#include "orders/DAO_Comandas.h"
#include "orders/monitor/Frmmesas.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyle>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPantallaFrmCaja = QStringLiteral("FrmCaja");
constexpr int kAlto = 44;  // touch height of every button
// Twips to pixels at 96 dpi.
constexpr int Pixeles(int twips) { return twips / 15; }

FrmCaja::FuncionCierre& Cierre() {
    static FrmCaja::FuncionCierre f;
    return f;
}

std::function<void()>& Salida() {
    static std::function<void()> f = [] {
        // The farewell stays a moment; then the event loop ends and the program closes its
        // connection on the way out.
        QTimer::singleShot(3000, qApp, &QCoreApplication::quit);
    };
    return f;
}

const QColor kRojo(255, 128, 128);
const QColor kVerdeCaja(128, 255, 128);

} // namespace

void FrmCaja::InstalarCierre(FuncionCierre cierre) { Cierre() = std::move(cierre); }
void FrmCaja::InstalarSalida(std::function<void()> salida) { Salida() = std::move(salida); }

bool FrmCaja::PuedeAbrir() {
    if (UsuarioSesion().EntidadActiva(QStringLiteral("Caja"))) return true;
    ModuleMsg::MsgAviso(DerechosPantalla::TextoSinDerecho());
    return false;
}

void FrmCaja::AbrirModal(QWidget* padre) {
    if (!PuedeAbrir()) return;
    // One instance at a time: the menu's copy goes first.
    if (QWidget* abierta = RegistroPantallas::Global().Abierta(QStringLiteral("Caja"))) abierta->close();
    FrmCaja caja(padre);
    caja.exec();
}

bool FrmCaja::EsVentanaDeMensaje(const QWidget* w) {
    if (!w) return false;
    for (const char* clase : {"QMessageBox", "QInputDialog", "dglMsgBox", "dglNumberBox", "DialogTeclado"})
        if (w->inherits(clase)) return true;
    return false;
}

FrmCaja::FrmCaja(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmCaja);
    setWindowTitle(QStringLiteral("Informacion Administrativa"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(QStringLiteral("FrmCaja { background: rgb(192,192,192); }"));
    modeloCuadre_ = new ModeloCuadre(this);
    ConstruirPantalla();
    // Loading: the working date is the shared date; the figures come with the first activation.
    FechaCuadre = FechaDeTrabajo().FechaSistema;
    // The calendar marks the working date, not the computer's: they differ after a night closing.
    MonthView1->setSelectedDate(FechaCuadre);
    // Another window of the program in front means the next activation is a return to this screen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        QWidget* w = ahora ? ahora->window() : nullptr;
        if (w && w != this && !EsVentanaDeMensaje(w)) salioAOtra_ = true;
    });
}

void FrmCaja::Accion(const QString& nombre, const std::function<void()>& f) { LimiteErrores::Ejecutar(kPantallaFrmCaja, nombre, f); }

QPushButton* FrmCaja::Boton(const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(kAlto);
    b->setMinimumWidth(kAlto);
    return b;
}

QLabel* FrmCaja::Rotulo(const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void FrmCaja::ConstruirPantalla() {
    auto figura = [&](const char* nombre, const QString& pista = {}) {
        QPushButton* b = Boton(nombre, QStringLiteral(" "));
        b->setToolTip(pista);
        b->setVisible(false);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        return b;
    };
    Label5 = Rotulo("Label5", QStringLiteral("Saldo Inicial"));
    CmdSaldoI = figura("CmdSaldoI");
    Label1 = Rotulo("Label1", QStringLiteral("Efectivo Recibido"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CmdVrefec = figura("CmdVrefec");
    Label11 = Rotulo("Label11", QStringLiteral("Traslados"));
    CmdVrtras = figura("CmdVrtras");
    // Money paid to or received from suppliers, staff and other third parties: no transfer.
    LabelTerceros = Rotulo("LabelTerceros", QStringLiteral("Terceros"));
    CmdTerceros = figura("CmdTerceros", QStringLiteral("Pagos y cobros de terceros en efectivo"));
    Label7 = Rotulo("Label7", QStringLiteral("Egresos"));
    CmdCyG = figura("CmdCyG");
    Label8 = Rotulo("Label8", QStringLiteral("Saldo Actual"));
    CmdSaldo = figura("CmdSaldo");
    Label4 = Rotulo("Label4", QStringLiteral("Propinas"));
    cmdValorPropinas = figura("cmdValorPropinas");
    LabelDomicilios = Rotulo("LabelDomicilios", QStringLiteral("Domicilios"));
    CmdDomicilios = figura("CmdDomicilios");
    Label3 = Rotulo("Label3", QStringLiteral("Ventas"));
    CmdVentas = figura("CmdVentas", QStringLiteral("Detalle de Ventas Hoy"));
    Label15 = Rotulo("Label15", QStringLiteral("Descuentos"));
    cmdDescuentos = figura("cmdDescuentos");
    Label9 = Rotulo("Label9", QStringLiteral("Facturacion"));
    CmdFacturas = figura("CmdFacturas", QStringLiteral("Facturas de ventas canceladas"));
    Label10 = Rotulo("Label10", QStringLiteral("Por Facturar"));
    CmdFacturar = figura("CmdFacturar", QStringLiteral("Mesas por cancelar"));
    Label12 = Rotulo("Label12", QStringLiteral("Ocupacion"));
    Label12->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label12->setStyleSheet(QStringLiteral("color: rgb(0,0,128);"));
    Label6 = Rotulo("Label6", QStringLiteral("Ultima Factura"));
    Lblfact = new QLabel(this);
    Lblfact->setObjectName(QStringLiteral("Lblfact"));
    Lblfact->setAlignment(Qt::AlignCenter);
    Lblfact->setMinimumHeight(kAlto);
    Lblfact->setStyleSheet(QStringLiteral("color: rgb(0,255,255); background: rgb(128,0,0); font: bold 12pt \"Arial\";"));
    Lblfact->installEventFilter(this);

    Command1 = Boton("Command1", QStringLiteral("Mensajes"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumHeight(kAlto);
    Text1->setStyleSheet(QStringLiteral("background: rgb(255,128,255);"));
    Text1->setVisible(false);
    facturax = Boton("facturax", QStringLiteral("Registro Entrega Efectivo"));
    cmdCuadreCaja = Boton("cmdCuadreCaja", QStringLiteral("Cuadre de Caja"));
    cmdCuadreCaja->setVisible(false);
    // Shown with the figures, like the other buttons the refresh names.
    auto* CmdCorrecciones = Boton("CmdCorrecciones", QStringLiteral(" Correcciones"));
    CmdCorrecciones->setVisible(false);
    Command7 = Boton("Command7", QStringLiteral("Comunicaciones"));
    CmdCierre = Boton("CmdCierre", QStringLiteral("Cierrre Final"));
    CmdCierre->setVisible(false);
    cmdCierreParcial = Boton("cmdCierreParcial", QStringLiteral("Cierrre Parcial"));
    cmdCierreParcial->setVisible(false);
    CmdEstadoVentas = Boton("CmdEstadoVentas", QStringLiteral("Estado de Ventas"));

    Label13 = new QLabel(QStringLiteral("Hasta Mañana y Muchas Gracias!"), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setAlignment(Qt::AlignCenter);
    Label13->setStyleSheet(QStringLiteral("color: white; background: palette(highlight); font: bold 18pt;"));
    Label13->setVisible(false);
    Picture1 = new QProgressBar(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setRange(0, 100);
    Picture1->setTextVisible(false);
    Picture1->setVisible(false);
    Text3 = new QLabel(QStringLiteral("0 %"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setStyleSheet(QStringLiteral("color: white; background: black;"));
    Text3->setVisible(false);
    lblMotivoCierre = new QLabel(this);
    lblMotivoCierre->setObjectName(QStringLiteral("lblMotivoCierre"));
    lblMotivoCierre->setWordWrap(true);
    lblMotivoCierre->setStyleSheet(QStringLiteral("color: rgb(128,0,0); font-weight: bold;"));
    lblMotivoCierre->setVisible(false);
    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setWordWrap(true);
    Label14->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    Label14->setVisible(false);

    // The statement area.
    FrmCuadre = new QFrame(this);
    FrmCuadre->setObjectName(QStringLiteral("FrmCuadre"));
    FrmCuadre->setVisible(false);
    Label2 = new QLabel(FrmCuadre);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Command6 = new QPushButton(QStringLiteral("Historico"), FrmCuadre);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setMinimumHeight(kAlto);
    MonthView1 = new QCalendarWidget(FrmCuadre);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setVisible(false);
    FlexCuadre = new QTableView(FrmCuadre);
    FlexCuadre->setObjectName(QStringLiteral("FlexCuadre"));
    FlexCuadre->setModel(modeloCuadre_);
    FlexCuadre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexCuadre->setSelectionMode(QAbstractItemView::NoSelection);
    FlexCuadre->verticalHeader()->setVisible(false);
    FlexCuadre->horizontalHeader()->setVisible(false);
    FlexCuadre->setTextElideMode(Qt::ElideNone);
    FlexCuadre->setMinimumWidth(Pixeles(3000) + 3 * Pixeles(1200) + 24);
    auto* lc = new QVBoxLayout(FrmCuadre);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Label2, 1);
    cabeza->addWidget(Command6);
    lc->addLayout(cabeza);
    lc->addWidget(MonthView1);
    lc->addWidget(FlexCuadre, 1);

    // The attendance area.
    FrmAsistencia = new QFrame(this);
    FrmAsistencia->setObjectName(QStringLiteral("FrmAsistencia"));
    FrmAsistencia->setVisible(false);
    MSHFlexGrid1 = new QTableWidget(0, 3, FrmAsistencia);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("Ok"), QStringLiteral("         Nombre"), QStringLiteral("          Notas ")});
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->verticalHeader()->setVisible(false);
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(kAlto);
    MSHFlexGrid1->setColumnWidth(0, Pixeles(300) * 2);
    MSHFlexGrid1->setColumnWidth(1, Pixeles(2000));
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    MSHFlexGrid1->installEventFilter(this);
    Command2 = new QPushButton(QStringLiteral("Asistencia Confirmada"), FrmAsistencia);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setMinimumHeight(kAlto);
    auto* la = new QVBoxLayout(FrmAsistencia);
    la->addWidget(MSHFlexGrid1, 1);
    la->addWidget(Command2);

    // Figures on the left; the statement or the attendance on the right.
    auto* figuras = new QGridLayout;
    const std::pair<QLabel*, QPushButton*> izquierda[] = {{Label5, CmdSaldoI}, {Label1, CmdVrefec}, {Label11, CmdVrtras},
                                                          {LabelTerceros, CmdTerceros},
                                                          {Label7, CmdCyG}, {Label8, CmdSaldo}, {Label4, cmdValorPropinas},
                                                          {LabelDomicilios, CmdDomicilios}};
    int fila = 0;
    for (auto [l, b] : izquierda) {
        figuras->addWidget(l, fila, 0);
        figuras->addWidget(b, fila++, 1);
    }
    const std::pair<QLabel*, QPushButton*> derecha[] = {
        {Label3, CmdVentas}, {Label15, cmdDescuentos}, {Label9, CmdFacturas}, {Label10, CmdFacturar}};
    fila = 0;
    for (auto [l, b] : derecha) {
        figuras->addWidget(l, fila, 2);
        figuras->addWidget(b, fila++, 3);
    }
    figuras->addWidget(Label12, 4, 2, 1, 2);
    figuras->addWidget(Label6, 5, 2);
    figuras->addWidget(Lblfact, 5, 3);
    for (int c : {1, 3}) figuras->setColumnMinimumWidth(c, 130);

    auto* botones = new QGridLayout;
    botones->addWidget(Command1, 0, 0);
    botones->addWidget(Text1, 0, 1);
    botones->addWidget(cmdCuadreCaja, 1, 0);
    botones->addWidget(Command7, 1, 1);
    botones->addWidget(CmdCierre, 2, 0);
    botones->addWidget(cmdCierreParcial, 2, 1);
    botones->addWidget(CmdCorrecciones, 3, 0);
    botones->addWidget(facturax, 3, 1);
    botones->addWidget(CmdEstadoVentas, 4, 0);
    // A touch station has no key or title bar to leave by: the panel closes with its own button.
    auto* cerrar = controles::BotonCerrar(this, this);
    cerrar->setMinimumHeight(kAlto);
    botones->addWidget(cerrar, 4, 1);
    // The figures and buttons shown by rights, by the day's figures or during a refresh keep
    // their place while hidden: nothing moves under a finger about to tap.
    for (QLayout* l : {static_cast<QLayout*>(figuras), static_cast<QLayout*>(botones)})
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget()) {
                QSizePolicy p = w->sizePolicy();
                p.setRetainSizeWhenHidden(true);
                w->setSizePolicy(p);
            }
    auto* progreso = new QHBoxLayout;
    progreso->addWidget(Picture1, 1);
    progreso->addWidget(Text3);

    auto* izq = new QVBoxLayout;
    izq->addLayout(figuras);
    izq->addSpacing(8);
    izq->addLayout(botones);
    izq->addWidget(lblMotivoCierre);
    izq->addWidget(Label13);
    izq->addLayout(progreso);
    izq->addWidget(Label14);
    izq->addStretch(1);

    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izq, 0);
    todo->addWidget(FrmCuadre, 1);
    todo->addWidget(FrmAsistencia, 1);
    resize(Pixeles(7485), Pixeles(7470));

    const auto con = [this](QPushButton* b, const char* nombre, void (FrmCaja::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, nombre, m] { Accion(QString::fromLatin1(nombre), [&] { (this->*m)(); }); });
    };
    con(cmdValorPropinas, "cmdValorPropinas_Click", &FrmCaja::cmdValorPropinas_Click);
    con(CmdDomicilios, "CmdDomicilios_Click", &FrmCaja::CmdDomicilios_Click);
    con(Command1, "Command1_Click", &FrmCaja::Command1_Click);
    con(CmdSaldoI, "CmdSaldoI_Click", &FrmCaja::CmdSaldoI_Click);
    con(CmdFacturar, "CmdFacturar_Click", &FrmCaja::CmdFacturar_Click);
    con(CmdVentas, "CmdVentas_Click", &FrmCaja::CmdVentas_Click);
    con(CmdFacturas, "CmdFacturas_Click", &FrmCaja::CmdFacturas_Click);
    con(CmdEstadoVentas, "CmdEstadoVentas_Click", &FrmCaja::CmdEstadoVentas_Click);
    con(CmdCorrecciones, "CmdCorrecciones_Click", &FrmCaja::CmdCorrecciones_Click);
    con(CmdCyG, "CmdCyG_Click", &FrmCaja::CmdCyG_Click);
    con(facturax, "facturax_Click", &FrmCaja::facturax_Click);
    con(cmdCierreParcial, "cmdCierreParcial_Click", &FrmCaja::cmdCierreParcial_Click);
    con(CmdCierre, "CmdCierre_Click", &FrmCaja::CmdCierre_Click);
    con(cmdCuadreCaja, "cmdCuadreCaja_Click", &FrmCaja::cmdCuadreCaja_Click);
    con(Command6, "Command6_Click", &FrmCaja::Command6_Click);
    con(Command2, "Command2_Click", &FrmCaja::Command2_Click);
    connect(FlexCuadre, &QTableView::clicked, this,
            [this](const QModelIndex& i) { Accion(QStringLiteral("FlexCuadre_Click"), [&] { FlexCuadre_Click(i.row()); }); });
    connect(MonthView1, &QCalendarWidget::clicked, this,
            [this](QDate d) { Accion(QStringLiteral("MonthView1_DateClick"), [&] { MonthView1_DateClick(d); }); });
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int f, int c) {
        Accion(QStringLiteral("MSHFlexGrid1_Click"), [&] { MSHFlexGrid1_Click(f, c); });
    });
    connect(modeloCuadre_, &ModeloCuadre::altosCambiados, this, &FrmCaja::AplicarAltosCuadre);
    // Whatever statement the grid is given, its amount columns fit its figures.
    connect(modeloCuadre_, &QAbstractItemModel::modelReset, this, &FrmCaja::AjustarColumnasCuadre);
}

// ---------------------------------------------------------------- activation

bool FrmCaja::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The first activation, and a return from another screen; a message box that closes
        // over this screen is no return (the attendance confirmation would be lost).
        if (!activada_ || salioAOtra_) Accion(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
        activada_ = true;
        salioAOtra_ = false;
    }
    return QDialog::event(e);
}

void FrmCaja::Form_Activate() {
    if (!anchoTomado_) {
        AnchoProgreso = 7095;
        anchoTomado_ = true;
    }
    Picture1->setValue(0);
    // A confirmation given earlier today holds: the closing does not ask for it again.
    AsistenciaConfirmada = AsistenciaCaja().Confirmada(FechaDeTrabajo().FechaSistema) ? QStringLiteral("Si") : QStringLiteral("No");
    // A touch screen has no pointer to pass over the last invoice: the figures and the closing
    // buttons are computed whenever the screen opens or comes back.
    RefrescarFiguras();
}

void FrmCaja::RefrescarFiguras() {
    Lblfact_MouseMove();
    // Done now: the activation that follows the return from a screen need not run it again.
    salioAOtra_ = false;
}

bool FrmCaja::FilasLegibles() {
    // A row another program wrote with a figure no amount holds would fail every figure of the
    // day and the closing with one sentence naming nothing: it is named here, and may go.
    DAO_Comandas comandas;
    auto filas = comandas.FilasIlegibles();
    if (filas.empty()) return true;
    QStringList nombres;
    for (const auto& f : filas) nombres << f.Descripcion();
    const bool ofrecer = !retiroOfrecido_;
    retiroOfrecido_ = true;
    if (ofrecer && ModuleMsg::MsgCaja(QStringLiteral("Estas filas del día tienen cifras que no se pueden leer; con ellas no se pueden calcular "
                                          "las cifras de la caja ni hacer el cierre:\r\n%1\r\n¿Desea retirarlas? Quedan "
                                          "registradas en las correcciones.")
                               .arg(nombres.join(QStringLiteral("\r\n"))),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) ==
            RespuestaMensaje::Si &&
        DerechosPantalla::Exigir({"Cierre"})) {
        for (const auto& f : filas) comandas.RetirarFilaIlegible(f.id);
        filas = comandas.FilasIlegibles();
        if (filas.empty()) return true;
        nombres.clear();
        for (const auto& f : filas) nombres << f.Descripcion();
    }
    lblMotivoCierre->setText(QStringLiteral("No se puede cerrar: hay filas con cifras que no se pueden leer (%1).")
                                 .arg(nombres.join(QStringLiteral("; "))));
    lblMotivoCierre->setVisible(true);
    Label13->setVisible(false);
    return false;
}

bool FrmCaja::eventFilter(QObject* o, QEvent* e) {
    // The refresh runs once per entry of the pointer, not on every move over the label.
    if (o == Lblfact && e->type() == QEvent::Enter)
        Accion(QStringLiteral("Lblfact_MouseMove"), [this] { Lblfact_MouseMove(); });
    if (o == MSHFlexGrid1 && e->type() == QEvent::KeyPress) {
        TeclaAsistencia(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- figures

void FrmCaja::Lblfact_MouseMove() {
    // Once a closing is under way (and after it went through) the figures and the closing
    // buttons stay hidden, whatever brings the screen forward.
    if (CierreEnCurso) return;
    // Until the run ends well the day may not be closed: any error leaves both buttons hidden.
    CmdCierre->setVisible(false);
    cmdCierreParcial->setVisible(false);
    lblMotivoCierre->setVisible(false);
    PersonasDelDia = 0;
    if (!FilasLegibles()) return;
    const DerechosCaja derechos = DerechosCaja::DeSesion();
    DatosCaja datos;
    const FigurasDia f = datos.Figuras();
    const VistaFiguras v = ArmarVista(f, derechos);
    for (const QString& n : v.mostrar)
        if (auto* w = findChild<QWidget*>(n)) w->setVisible(true);
    CmdSaldoI->setText(v.saldoInicial);
    CmdVrefec->setText(v.efectivoRecibido);
    CmdVrtras->setText(v.traslados);
    CmdTerceros->setText(v.terceros);
    CmdCyG->setText(v.egresos);
    CmdSaldo->setText(v.saldoActual);
    cmdValorPropinas->setText(v.propinas);
    CmdDomicilios->setText(v.domicilios);
    CmdVentas->setText(v.ventas);
    if (!v.descuentos.isEmpty()) cmdDescuentos->setText(v.descuentos);
    CmdFacturar->setText(v.porFacturar);
    CmdFacturas->setText(v.facturacion);
    Lblfact->setText(v.ultimaFactura);
    Label12->setText(v.ocupacion);
    PersonasDelDia = f.personas;
    if (v.diferencia) {
        ModuleMsg::MsgCaja(QStringLiteral("Ojo hay una diferencia en Balance de Facturacion Pagada.  revise!"), IconoMensaje::Error,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        datos.RegistrarDiferencia();
    }
    CmdCierre->setVisible(v.mostrarCierre);
    cmdCierreParcial->setVisible(v.mostrarCierreParcial);
    lblMotivoCierre->setText(v.motivoSinCierre);
    lblMotivoCierre->setVisible(!v.motivoSinCierre.isEmpty());
    Label13->setVisible(false);
}

void FrmCaja::cmdValorPropinas_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Valor Propinas"})) return;
    ModuleMsg::MsgCaja(DAO_Comandas().MensajePropinas(), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Valor de Propinas"));
}

void FrmCaja::CmdDomicilios_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    ModuleMsg::MsgCaja(DAO_Comandas().MensajeDomicilios(), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Valor de Propinas"));
}

void FrmCaja::Command1_Click() {
    if (Command1->text() == QLatin1String("Mensajes")) {
        Text1->setVisible(true);
        Text1->setFocus();
        Command1->setText(QStringLiteral("Confirmar"));
        return;
    }
    // Checked at the press: the rights may have changed since the screen opened.
    if (!PuedeAbrir()) return;
    const bool guardado = MensajesCaja().Guardar(Text1->text(), UsuarioSesion().Nombre());
    // Stored or not, the box closes and the user is told which.
    Text1->clear();
    Text1->setVisible(false);
    Command1->setText(QStringLiteral("Mensajes"));
    ModuleMsg::MsgCaja(guardado ? QStringLiteral("Mensaje guardado") : QStringLiteral("No se guardó ningún mensaje: el texto está vacío"),
                       guardado ? IconoMensaje::Informacion : IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                       QStringLiteral("Mensajes"));
}

void FrmCaja::CmdFacturar_Click() {
    Frmmesas mesas;
    mesas.exec();
    Form_Activate();
}

void FrmCaja::CmdFacturas_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Ventas"})) return;
    FrmCFacturas facturas(this);
    facturas.exec();
    Form_Activate();
}

void FrmCaja::CmdCorrecciones_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    FrmCorrecciones correcciones(this);
    correcciones.exec();
    Form_Activate();
}

void FrmCaja::CmdCyG_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    FrmCCyGG egresos(this);
    egresos.exec();
    Form_Activate();
}

void FrmCaja::CmdVentas_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    DialogVentas ventas;
    ventas.exec();
    Form_Activate();
}

void FrmCaja::CmdEstadoVentas_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    // Whatever ends the wait (the list closed, an error on the way), this screen is usable again.
    struct Rehabilitar {
        FrmCaja* caja;
        ~Rehabilitar() { caja->setEnabled(true); }
    } rehabilitar{this};
    FrmVentas lista(this);
    // Modal over everything: this screen may itself be a modal dialog, which would block a
    // plain window opened from it.
    lista.setWindowModality(Qt::ApplicationModal);
    setEnabled(false);
    lista.show();
    controles::EsperarCierre(&lista);
    Form_Activate();
}

// ---------------------------------------------------------------- closing buttons

void FrmCaja::OcultarParaCierre() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdValorPropinas, CmdCierre, cmdCierreParcial, CmdFacturar, CmdFacturas, CmdSaldo, CmdSaldoI,
                                                      CmdVentas, CmdVrefec, CmdVrtras, CmdTerceros, CmdCyG, Command1, Label5, Label1, Label3, Label12,
                                                      Label4, Label7, Label8, Label10, Label11, LabelTerceros, static_cast<QWidget*>(lblMotivoCierre)})
        w->setVisible(false);
    if (auto* w = findChild<QWidget*>(QStringLiteral("CmdCorrecciones"))) w->setVisible(false);
}

void FrmCaja::RestaurarTrasFallo() {
    Picture1->setVisible(false);
    Text3->setVisible(false);
    Label13->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Label5, Label1, Label3, Label12, Label4, Label7, Label8, Label10, Label11,
                                                      LabelTerceros})
        w->setVisible(true);
    // The day is still open: a past-date count may be shown again.
    CierreEnCurso = false;
}

bool FrmCaja::Preguntar(bool parcial) {
    // The figures stay in sight while the cashier decides; a closing that goes ahead hides them.
    const QString texto = (parcial ? QStringLiteral("¿Esta seguro de Hacer Cierre Parcial?") : QStringLiteral("¿Esta seguro de Hacer Cierre Final?")) +
                          QStringLiteral("\r\n") + FechaDeTrabajo().FechaSistema.toString(QStringLiteral("dd/MM/yyyy")) + QString(20, u' ');
    if (ModuleMsg::MsgCaja(texto, IconoMensaje::Ninguno, BotonesMensaje::SiNo, QStringLiteral("Confirmacion Cierre Diario")) !=
        RespuestaMensaje::Si) {
        // Not now: nothing was hidden; the figures are read again, as they may have moved meanwhile.
        Lblfact_MouseMove();
        return false;
    }
    OcultarParaCierre();
    Label13->setText(QStringLiteral("Espere...."));
    return true;
}

void FrmCaja::cmdCierreParcial_Click() {
    if (!DerechosPantalla::Exigir({"Cierre"}) || !SegundaConfiguracion().CierreParcial) return;
    if (!Preguntar(true)) return;
    CierreEnCurso = true;
    bool parcial = true;
    HacerCierre(parcial);
}

void FrmCaja::CmdCierre_Click() {
    if (!DerechosPantalla::Exigir({"Cierre"})) return;
    if (AsistenciaConfirmada == QLatin1String("No") && UsuarioSesion().EntidadActiva(QStringLiteral("Asistencia"))) {
        ModuleMsg::MsgCaja(QStringLiteral("Antes de hacer Cierre debe \r\nConfirmar asistencia del personal"), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        Label14->setVisible(true);
        ConfirmarAsistencia();
        return;
    }
    if (!Preguntar(false)) return;
    CierreEnCurso = true;
    bool parcial = false;
    HacerCierre(parcial);
}

void FrmCaja::HacerCierre(bool& Parcial) {
    if (!Cierre()) {
        ModuleMsg::MsgAviso(QStringLiteral("El cierre del día no está disponible en esta versión."));
        RestaurarTrasFallo();
        return;
    }
    Label13->setVisible(true);
    Picture1->setValue(0);
    Picture1->setVisible(true);
    Text3->setText(QStringLiteral("0 %"));
    Text3->setVisible(true);
    // Only painting goes on while the closing works: a click on another screen would write
    // through the same connection inside the closing's unit.
    const auto progreso = [this](int n) {
        Picture1->setValue(n);
        Text3->setText(QString::number(n) + QStringLiteral(" %"));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const QDate dia = FechaDeTrabajo().FechaSistema;
    ResultadoCierre r;
    try {
        r = Cierre()(Parcial, SaldoEfectivoCuadre, progreso);
    } catch (...) {
        RestaurarTrasFallo();
        throw;  // the action's boundary reports it
    }
    if (!r.ok) {
        RestaurarTrasFallo();
        ModuleMsg::MsgCaja(r.error.isEmpty() ? QStringLiteral("El cierre no se pudo completar; el día sigue abierto.") : r.error,
                           IconoMensaje::Error, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        // The day is still open: its figures and closing buttons come back.
        Lblfact_MouseMove();
        return;
    }
    Picture1->setVisible(false);
    Text3->setVisible(false);
    // The closing is stored; a voucher that needed a difference line is told, with where the
    // missing account is set.
    if (!r.diferenciaComprobante.EsCero())
        ModuleMsg::MsgCaja(AvisoDiferenciaComprobante(r.diferenciaComprobante), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
    Label13->setText(QStringLiteral("Hasta Mañana y Muchas Gracias!"));
    Label13->setVisible(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The program ends with the closing: the cashier is told so, and what comes next, first.
    ModuleMsg::MsgCaja(AvisoFinCierre(Parcial, dia, r), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       PrimeraConfiguracion().NombreEstablecimiento);
    Salida()();
}

// ---------------------------------------------------------------- cash count statements

OpcionesCuadre FrmCaja::OpcionesCuadreDe(bool historico) const {
    OpcionesCuadre o;
    o.historico = historico;
    o.fecha = FechaCuadre;
    o.fechaSistema = FechaDeTrabajo().FechaSistema;
    o.regimen = PrimeraConfiguracion().Regimen;
    o.establecimiento = PrimeraConfiguracion().NombreEstablecimiento;
    return o;
}

void FrmCaja::MostrarCuadre(const ResultadoCuadre& r, bool visible) {
    Label2->setText(r.titulo);
    modeloCuadre_->Cargar(r);
    FlexCuadre->setVisible(visible);
    if (visible) {
        FrmAsistencia->setVisible(false);
        FrmCuadre->setVisible(true);
        // The statement widens the window to the right of the figures: all of it stays on the
        // screen, wherever the window stood.
        if (isVisible()) controles::MantenerEnPantalla(this);
    }
}

void FrmCaja::AjustarColumnasCuadre() {
    // The label column takes what the amounts leave; rules of equals signs are cut, not elided.
    auto* h = FlexCuadre->horizontalHeader();
    h->setMinimumSectionSize(8);
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    // An amount column is as wide as its widest figure needs, in whichever row it stands: a cut
    // "270.600" reads "270.60".
    const int margen = 2 * (FlexCuadre->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FlexCuadre) + 1) + 4;
    for (int c = 1; c < modeloCuadre_->columnCount(); ++c) {
        int ancho = c <= 3 ? Pixeles(1200) + 6 : 8;
        for (int f = 0; c <= 3 && f < modeloCuadre_->rowCount(); ++f) {
            const QModelIndex i = modeloCuadre_->index(f, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (!texto.contains(QRegularExpression(QStringLiteral("\\d")))) continue;
            const QVariant fuente = i.data(Qt::FontRole);
            const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : FlexCuadre->font());
            ancho = std::max(ancho, fm.horizontalAdvance(texto) + margen);
        }
        FlexCuadre->setColumnWidth(c, ancho);
    }
}

void FrmCaja::AplicarAltosCuadre() {
    const auto& filas = modeloCuadre_->Filas();
    FlexCuadre->clearSpans();
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        // Half titles and the end row read across the four used columns.
        if (filas[i].tipo == FilaCuadre::Tipo::TituloParte || filas[i].tipo == FilaCuadre::Tipo::Fin) FlexCuadre->setSpan(i, 0, 1, 4);
        FlexCuadre->setRowHidden(i, filas[i].alto == 0);
        if (filas[i].alto > 0) FlexCuadre->setRowHeight(i, std::max(Pixeles(filas[i].alto), 24));
    }
}

void FrmCaja::CuadreCaja() { MostrarCuadre(::CuadreCaja().Construir(OpcionesCuadreDe(false)), true); }

void FrmCaja::CuadreCajaHistorico() {
    const ResultadoCuadre r = ::CuadreCaja().Construir(OpcionesCuadreDe(true));
    SaldoEfectivoCuadre = r.saldoEfectivo;
    // While a closing runs the count is built but not shown.
    MostrarCuadre(r, !CierreEnCurso);
}

void FrmCaja::facturax_Click() {
    // Checked at the press: the rights may have changed since the screen opened.
    if (!PuedeAbrir()) return;
    FrmEntregaDCaja entrega(this);
    entrega.exec();
    // A hand-over moves cash: the figures follow it.
    RefrescarFiguras();
}

void FrmCaja::cmdCuadreCaja_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    FechaCuadre = FechaDeTrabajo().FechaSistema;
    CuadreCaja();
}

void FrmCaja::Command6_Click() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    FlexCuadre->setVisible(false);
    if (MonthView1->isVisible()) {
        MonthView1->setVisible(false);
        Command6->setText(QStringLiteral("Historico"));
        FechaCuadre = FechaDeTrabajo().FechaSistema;
        CuadreCaja();
    } else {
        MonthView1->setSelectedDate(FechaCuadre);
        MonthView1->setVisible(true);
        Command6->setText(QStringLiteral("Hoy"));
    }
}

void FrmCaja::MonthView1_DateClick(const QDate& fecha) {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Caja"})) return;
    FechaCuadre = fecha;
    MonthView1->setVisible(false);
    Command6->setText(QStringLiteral("Historico"));
    CuadreCajaHistorico();
}

void FrmCaja::FlexCuadre_Click(int fila) { modeloCuadre_->Alternar(fila); }

// ---------------------------------------------------------------- attendance

void FrmCaja::PintarFilaAsistencia(int fila) {
    auto* r = MSHFlexGrid1->item(fila, 0);
    const QColor color = r && r->text() == QLatin1String("No") ? kRojo : kVerdeCaja;
    for (int c = 0; c < 3; ++c)
        if (auto* i = MSHFlexGrid1->item(fila, c)) i->setBackground(color);
}

void FrmCaja::ConfirmarAsistencia() {
    Label14->setText(QStringLiteral(
        "Confirmacion de Asistencia:   Las Personas señaladas en Rojo no se presentaron a trabajar, las que estan en verde si\r\n"
        "es necesario  colocar una justificacion de el hecho a las rojas o cambiarle a verde si asistieron.    Las filas en verde no "
        "tienen inconveniente cualquier novedad debe ser descrita.   Las personas en verde se entiende que asistieron"));
    MSHFlexGrid1->setRowCount(0);
    for (const auto& f : AsistenciaCaja().Cargar(FechaDeTrabajo().FechaSistema)) {
        const int fila = MSHFlexGrid1->rowCount();
        MSHFlexGrid1->insertRow(fila);
        MSHFlexGrid1->setItem(fila, 0, new QTableWidgetItem(f.respuesta));
        MSHFlexGrid1->setItem(fila, 1, new QTableWidgetItem(f.nombre));
        MSHFlexGrid1->setItem(fila, 2, new QTableWidgetItem(f.nota));
        PintarFilaAsistencia(fila);
    }
    FrmCuadre->setVisible(false);
    FrmAsistencia->setVisible(true);
    if (isVisible()) controles::MantenerEnPantalla(this);
}

void FrmCaja::MSHFlexGrid1_Click(int fila, int columna) {
    if (columna > 1) return;
    auto* r = MSHFlexGrid1->item(fila, 0);
    if (!r) return;
    r->setText(r->text() == QLatin1String("Si") ? QStringLiteral("No") : QStringLiteral("Si"));
    PintarFilaAsistencia(fila);
}

void FrmCaja::TeclaAsistencia(QKeyEvent* k) {
    const int fila = MSHFlexGrid1->currentRow(), col = MSHFlexGrid1->currentColumn();
    if (fila < 0 || col < 0) return;
    auto* i = MSHFlexGrid1->item(fila, col);
    if (!i) MSHFlexGrid1->setItem(fila, col, i = new QTableWidgetItem);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // On to the next cell, as a Tab would go.
        const int siguiente = fila * 3 + col + 1;
        if (siguiente < MSHFlexGrid1->rowCount() * 3) MSHFlexGrid1->setCurrentCell(siguiente / 3, siguiente % 3);
        return;
    }
    if (k->key() == Qt::Key_Delete) {
        i->setText(QString());
        return;
    }
    const QString t = k->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 127) i->setText(i->text() + t);
}

void FrmCaja::Command2_Click() {
    std::vector<FilaAsistencia> filas;
    for (int f = 0; f < MSHFlexGrid1->rowCount(); ++f) {
        const auto texto = [&](int c) { return MSHFlexGrid1->item(f, c) ? MSHFlexGrid1->item(f, c)->text() : QString(); };
        filas.push_back({texto(0), texto(1), texto(2)});
    }
    const int sinConfirmar =
        AsistenciaCaja().Confirmar(filas, FechaDeTrabajo().FechaSistema, UsuarioSesion().Nombre(), Reloj::HoraActual());
    FrmAsistencia->setVisible(false);
    Label14->setVisible(false);
    if (sinConfirmar > 0) ModuleMsg::MsgCaja(QStringLiteral(" hay sin confirmar ") + QString::number(sinConfirmar));
    else AsistenciaConfirmada = QStringLiteral("Si");
}
