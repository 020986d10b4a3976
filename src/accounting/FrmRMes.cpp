/*
 * Drives a main window of section buttons, a floating drop-down menu, an account search box and a
 * stack of pages, over ledger rows read through DAO_Konta. A choice passes through accion to a
 * method that asks DAO_Konta for rows, has LogicaRMes lay them out as a TablaInforme and hands
 * that to llenar. The methods share estado(): TipoListado tells what the main grid lists,
 * VistaListado what a click on it means, FechaPeriodo which date is read. Set these before calling
 * the methods that read them, and set filasVista_ after llenar, which empties it for the main
 * grid.
 */
#include "FrmRMes.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "chart/CodigosCuenta.h"
#include "chart/PanelesRMes.h"
#include "chart/PantallaContable.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/EncuadreVentana.h"
#include "platform/Escritorio.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "reportgrid/TextoRejilla.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kPantallaFrmRMes = QStringLiteral("FrmRMes");
const QColor kSombra(0x80, 0xFF, 0x80);   // the alternate rows of the reports
const QColor kResaltada(0x00, 0xFF, 0xFF);  // the highlighted menu entry
const QColor kQuitada(64, 0, 64);            // a voucher line taken out
const QString kFecha = QStringLiteral("dd/MM/yyyy");
const int kAlto = 44;                        // a finger-sized row or button

// Panels other modules register under these names.
const QString kPanelCuentas = QStringLiteral("Frame1B");
const QString kPanelRegistro = QStringLiteral("FrmTercero");

// The default chooser behind CarpetaExportacion. It opens at the workbook writer's documents
// folder; an empty path coming back makes GenerarTabla stop before anything is written.
QString CarpetaElegida() {
    return DialogArchivoTactil::Carpeta(QApplication::activeWindow(), QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
}

// The grid as the workbook writer reads it, with every amount cell a number from its value
// (never from rewritten screen texts) and, for the account statement, the account code over
// the hidden order column. The screen itself is left as it is.
class RejillaExportada : public ModuleExcel::RejillaLibro {
public:
    // The column arguments count the grid's own columns, one less than the writer's, and the range
    // of amounts includes both ends. With colCodigo at -1 the match falls on writer column 0, the
    // number column, so that column goes out blank and no data column is replaced.
    RejillaExportada(const ModuleExcel::RejillaLibro& base, int primeraImporte, int ultimaImporte, int colCodigo, QString codigo)
        : base_(base), primera_(primeraImporte), ultima_(ultimaImporte), colCodigo_(colCodigo), codigo_(std::move(codigo)) {}
    int Rows() const override { return base_.Rows(); }
    int Cols() const override { return base_.Cols(); }
    int ColWidth(int col) const override { return base_.ColWidth(col); }
    QString TextMatrix(int fila, int col) const override {
        if (col - 1 == colCodigo_) return fila == 0 ? codigo_ : QString();
        return base_.TextMatrix(fila, col);
    }
    // Chooses between number and text cell by cell. With amounts in grid columns 2 to 4, writer
    // columns 3 to 5 give a double wherever the text reads as Moneda. Row 0 keeps its headings as
    // they are, and a blank cell or a text that DesdeTexto refuses falls through to the base
    // grid's value instead of turning into a zero.
    QVariant Valor(int fila, int col) const override {
        const int dato = col - 1;  // writer column 0 is the grid's hidden number column
        if (dato == colCodigo_) return TextMatrix(fila, col);
        const QString t = base_.TextMatrix(fila, col);
        Moneda m;
        if (fila > 0 && dato >= primera_ && dato <= ultima_ && !t.trimmed().isEmpty() && Moneda::DesdeTexto(t, &m))
            return m.aDouble();
        return base_.Valor(fila, col);
    }

private:
    // Held by reference and not owned: the grid passed in must outlive this object.
    const ModuleExcel::RejillaLibro& base_;
    int primera_, ultima_, colCodigo_;
    QString codigo_;
};

// The background is filled because colorearSecciones marks a section through the Button colour of
// the palette. The parent owns the button; the caller still has to put it in a layout.
QPushButton* BotonSeccion(const QString& caption, const QString& nombre, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAlto);
    b->setAutoFillBackground(true);
    return b;
}

} // namespace

// Hands out a reference to one function kept for the whole process, so assigning to it replaces
// the folder chooser for each later export. GenerarTabla takes an empty function the same way as
// an empty answer: no export.
std::function<QString()>& FrmRMes::CarpetaExportacion() {
    static std::function<QString()> f = CarpetaElegida;
    return f;
}

// Builds the widgets in an order that eventFilter depends on. Filters are installed from the first
// widget on, while menu_ and paginas_ are still null, and eventFilter passes events straight on
// until both exist. The menu is made after the pages, so showing and hiding widgets before that
// point has no side effects through the filter.
FrmRMes::FrmRMes(QWidget* parent) : QMainWindow(parent) {
    setObjectName(kPantallaFrmRMes);
    setWindowTitle(QStringLiteral("Movimiento Contable"));
    PantallaContable::IconoPrincipal(this);
    QFont letra = font();
    letra.setPointSize(10);
    setFont(letra);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Superficie"));
    central->installEventFilter(this);
    setCentralWidget(central);
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(6, 6, 6, 6);

    auto* barra = new QHBoxLayout;
    // Pairs of section number and object name, in the order shown on the bar: 8 stands before 7,
    // so the export button comes last. The number is also the index into secciones_, which leaves
    // slot 0 without a button.
    const std::pair<int, const char*> botones[] = {{1, "Command1"}, {2, "Command2"}, {3, "Command3"}, {4, "Command4"},
                                                   {5, "Command5"}, {6, "Command6"}, {8, "Command8"}, {7, "Command7"}};
    for (const auto& [n, nombre] : botones) {
        const QString caption = n == 7 ? QStringLiteral("Generar Tabla") : LogicaRMes::CaptionSeccion(n);
        auto* b = BotonSeccion(caption, QString::fromLatin1(nombre), central);
        secciones_[n] = b;
        // Stretch shares: sections 1 to 6 take 3 parts each, 7 and 8 take 2, so of 22 parts a main
        // section gets 3.
        barra->addWidget(b, n == 7 || n == 8 ? 2 : 3);
        if (n == 7) {
            connect(b, &QPushButton::clicked, this, [this] { accion(QStringLiteral("Command7_Click"), [this] { GenerarTabla(); }); });
        } else {
            const int seccion = n;
            connect(b, &QPushButton::clicked, this,
                    [this, seccion] { accion(QStringLiteral("Command%1_Click").arg(seccion), [this, seccion] { PulsarSeccion(seccion); }); });
            // Buttons 1 to 6 react to the pointer and to focus through eventFilter, whose loop
            // runs over the same six numbers. Section 8 opens on a click alone, and 7 has no menu.
            if (n <= 6) b->installEventFilter(this);
        }
    }
    vertical->addLayout(barra);

    text7_ = new QLineEdit(central);
    text7_->setObjectName(QStringLiteral("Text7"));
    text7_->setMinimumHeight(kAlto);
    text7_->setMaximumWidth(400);
    // The box searches the accounts of the auxiliary ledger only: elsewhere it is off, and says
    // where it works.
    text7_->setEnabled(false);
    text7_->setPlaceholderText(PistaBusqueda(false));
    // textChanged also fires when code changes the text, not just when the user types, which is
    // why ActivarBusqueda blocks the signal while it clears the box.
    connect(text7_, &QLineEdit::textChanged, this,
            [this](const QString& t) { accion(QStringLiteral("Text7_Change"), [this, t] { Text7Cambio(t); }); });
    // The window's own buttons: a touch station has no title bar to enlarge or close it with.
    auto* fila = new QHBoxLayout;
    fila->addWidget(text7_, 1);
    fila->addStretch(1);
    fila->addWidget(controles::BotonAmpliar(this, central));
    fila->addWidget(controles::BotonCerrar(this, central));
    vertical->addLayout(fila);

    paginas_ = new QStackedWidget(central);
    vertical->addWidget(paginas_, 1);

    // The report frame: the calendar and the voucher title over the two grids, or the
    // statements' title over them.
    frmComprobantes_ = new QWidget(paginas_);
    frmComprobantes_->setObjectName(QStringLiteral("frmComprobantes"));
    auto* marco = new QVBoxLayout(frmComprobantes_);
    marco->setContentsMargins(0, 0, 0, 0);
    auto* arriba = new QHBoxLayout;
    frmCalendario_ = new QFrame(frmComprobantes_);
    frmCalendario_->setObjectName(QStringLiteral("frmCalendario"));
    frmCalendario_->setFrameShape(QFrame::StyledPanel);
    construirCalendario(frmCalendario_);
    arriba->addWidget(frmCalendario_);
    label2_ = new QLabel(frmComprobantes_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);
    QFont negrita = label2_->font();
    negrita.setBold(true);
    label2_->setFont(negrita);
    label2_->setWordWrap(true);
    arriba->addWidget(label2_, 1);
    marco->addLayout(arriba);
    labeltip_ = new QLabel(frmComprobantes_);
    labeltip_->setObjectName(QStringLiteral("labeltip"));
    labeltip_->setWordWrap(true);
    labeltip_->setStyleSheet(QStringLiteral("background: rgb(255,255,225); border: 1px solid gray"));
    auto* grids = new QHBoxLayout;
    msgPrincipal_ = new FlexGridReport(frmComprobantes_);
    msgPrincipal_->setObjectName(QStringLiteral("msgPrincipal"));
    // The right half holds the names tip and the auxiliary grid; while neither shows, the main
    // grid takes the width (an empty layout would still keep half of it).
    panelDerecho_ = new QWidget(frmComprobantes_);
    auto* derecha = new QVBoxLayout(panelDerecho_);
    derecha->setContentsMargins(0, 0, 0, 0);
    // The tip is moved under the right-hand panel because eventFilter asks whether it is visible
    // relative to that panel, and the show and hide events it waits for are about a widget and its
    // parent.
    labeltip_->setParent(panelDerecho_);
    msgAuxiliares_ = new FlexGridReport(panelDerecho_);
    msgAuxiliares_->setObjectName(QStringLiteral("msgAuxiliares"));
    derecha->addWidget(labeltip_);
    derecha->addWidget(msgAuxiliares_, 1);
    grids->addWidget(msgPrincipal_, 1);
    grids->addWidget(panelDerecho_, 1);
    // The tip and the auxiliary grid are shown and hidden from many methods. Watching both here
    // lets the right-hand panel follow them, so none of those methods has to handle the panel
    // itself.
    labeltip_->installEventFilter(this);
    msgAuxiliares_->installEventFilter(this);
    marco->addLayout(grids, 1);
    // The titles and the calendar keep their own height: the page's remaining height is the
    // grids'. A grid lays its parts out by hand and asks for no size, so without this the
    // title row took the whole page and left the grids none.
    for (QWidget* w : {static_cast<QWidget*>(frmCalendario_), static_cast<QWidget*>(label2_), static_cast<QWidget*>(labeltip_)})
        w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    for (FlexGridReport* g : {msgPrincipal_, msgAuxiliares_}) g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    paginas_->addWidget(frmComprobantes_);
    frmCalendario_->hide();
    label2_->hide();
    labeltip_->hide();
    msgAuxiliares_->hide();
    // Needed although the filter normally does this: menu_ does not exist yet, so eventFilter
    // returned early for the two hide calls just above and the panel would have stayed open.
    panelDerecho_->hide();
    // Row and column are read from the grid when the click is handled; MouseCol is the column
    // under the pointer, which ClicPrincipal uses to pick a month.
    connect(msgPrincipal_, &FlexGridReport::ClickFila, this, [this] {
        accion(QStringLiteral("msgPrincipal_Click"), [this] { ClicPrincipal(msgPrincipal_->row(), msgPrincipal_->MouseCol()); });
    });

    // The drop-down menu of a section floats over the page under its button.
    menu_ = new QTableWidget(central);
    menu_->setObjectName(QStringLiteral("mshMEnuPrincipal"));
    menu_->setColumnCount(1);
    menu_->horizontalHeader()->hide();
    menu_->verticalHeader()->hide();
    menu_->verticalHeader()->setDefaultSectionSize(kAlto);
    menu_->horizontalHeader()->setStretchLastSection(true);
    menu_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    menu_->setSelectionMode(QAbstractItemView::NoSelection);
    // Without tracking, move events arrive only while a button is held down, and the highlight
    // would not follow a hovering pointer. The viewport gets the mouse events and the table itself
    // the keys, so both carry tracking and the filter.
    menu_->setMouseTracking(true);
    menu_->viewport()->setMouseTracking(true);
    menu_->installEventFilter(this);
    menu_->viewport()->installEventFilter(this);
    menu_->hide();
    connect(menu_, &QTableWidget::cellClicked, this,
            [this](int fila, int) { accion(QStringLiteral("mshMEnuPrincipal_Click"), [this, fila] { ElegirEntrada(fila); }); });

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->hide();
    statusBar()->addPermanentWidget(progressBar1_, 1);

    construirMenuBarra();
    // Section 0 does not exist, so this paints the six buttons plain.
    colorearSecciones(0);
    // The design's width, as far as the screen allows, and the screen's whole free height: the
    // design's height left the vouchers about three rows under the calendar.
    controles::EncuadrarEnPantalla(this, QSize(controles::Px(15240), 4096));
}

// ---- shell ----

void FrmRMes::accion(const QString& nombre, const std::function<void()>& f) {
    // Runs an action inside LimiteErrores under the screen's and the action's name. The check for
    // the accounting right sits inside that limit too, and when it is refused f does not run.
    // Connect new buttons and menu entries through here so that they get both.
    LimiteErrores::Ejecutar(kPantallaFrmRMes, nombre, [&] {
        if (derechoLectura()) f();
    });
}

bool FrmRMes::derechoLectura() { return DerechosPantalla::ExigirContabilidad(); }

void FrmRMes::construirMenuBarra() {
    auto* barra = menuBar();
    // Adds one menu entry. The object name doubles as the action name given to accion. An empty
    // function leaves the entry visible but disabled, which is how the lists of captions below are
    // added.
    const auto entrada = [this](QMenu* m, const QString& caption, const QString& nombre, std::function<void()> f) {
        auto* a = m->addAction(caption);
        a->setObjectName(nombre);
        if (f) connect(a, &QAction::triggered, this, [this, nombre, f] { accion(nombre, f); });
        else a->setEnabled(false);  // entries that lead nowhere yet
    };
    auto* informes = barra->addMenu(QStringLiteral("&Informes"));
    entrada(informes, QStringLiteral("&Comprobantes"), QStringLiteral("mnuComprobantes"), [this] { MostrarComprobantes(); });
    entrada(informes, QStringLiteral("&Balance de Comprobacion"), QStringLiteral("mnuBalancecomprobación"), [this] { BalanceComprobacion(); });
    entrada(informes, QStringLiteral("&Balance General"), QStringLiteral("mnuBalanceGeneral"), [this] { BalanceGeneral(); });
    entrada(informes, QStringLiteral("&Estado de Resultados"), QStringLiteral("mnuEstadoResultados"), [this] { EstadoResultados(); });
    entrada(informes, QStringLiteral("&Auxiliar Contable"), QStringLiteral("mnuAuxiliarContable"), [this] { MostrarAuxiliar(); });
    informes->addSeparator();
    // The first argument is the kind of document the panel works with, not the entry's place in
    // the menu: sales invoice 0, purchase invoice 1, expense voucher 2, cash receipt 3. The last
    // one is true for the two kinds that involve a supplier.
    entrada(informes, QStringLiteral("&Factura de venta"), QStringLiteral("mnuFacturaVenta"),
            [this] { MostrarPanelFactura(0, QStringLiteral("Facturas de Venta"), false); });
    entrada(informes, QStringLiteral("&Recibo de Caja"), QStringLiteral("mnuReciboCaja"),
            [this] { MostrarPanelFactura(3, QStringLiteral("Recibo de Caja"), false); });
    entrada(informes, QStringLiteral("&Comprobante de Egreso"), QStringLiteral("mnuComprobanteEgreso"),
            [this] { MostrarPanelFactura(2, QStringLiteral("Comprobande de Egreso"), true); });
    entrada(informes, QStringLiteral("&Factura de Compra"), QStringLiteral("mnuFacturaCompra"),
            [this] { MostrarPanelFactura(1, QStringLiteral("Facturas de Compra"), true); });
    informes->addSeparator();
    for (const char* t : {"&Relación de Bancos", "&Relación de Activo Exigible", "&Relación otros Activos",
                          "&Relación de Cuentas por Pagar", "&Relación de Ingresos", "&Relación Gastos Generales",
                          "&Relación Aportes Recibidos", "&Relacion Impuestos Recibidos"})
        entrada(informes, QString::fromUtf8(t), {}, {});

    auto* registro = barra->addMenu(QStringLiteral("&Registro"));
    entrada(registro, QStringLiteral("&Comprobante Diario"), QStringLiteral("mnuRegistroComprobante"),
            [] { RegistroPantallas::Global().Abrir(QStringLiteral("Comprobante Diario")); });
    entrada(registro, QStringLiteral("&Giro de cheques"), QStringLiteral("mnuGiroCheques"),
            [] { RegistroPantallas::Global().Abrir(QStringLiteral("Giro de cheques")); });

    auto* terceros = barra->addMenu(QStringLiteral("&Terceros"));
    entrada(terceros, QStringLiteral("&Registrar un Tercero"), QStringLiteral("mnuRegistrarTercero"), [this] { MostrarRegistroTercero(); });
    for (const char* t : {"&Movimiento por Terceros", "&Certificados", "&Impuesto a las Ventas", "&Impuesto Industria y Comercio",
                          "&Impuesto Retención en la Fuente", "&Cartera"})
        entrada(terceros, QString::fromUtf8(t), {}, {});
    auto* presupuesto = barra->addMenu(QStringLiteral("&Presupuesto"));
    for (const char* t : {"&Presupuesto Anual", "&Presupuesto Mensual", "&Ejecución", "&Diseño Presupuesto"})
        entrada(presupuesto, QString::fromUtf8(t), {}, {});
    auto* gestion = barra->addMenu(QStringLiteral("&Gestion Financiera"));
    for (const char* t : {"&Gestion Financiera", "&Conciliación"}) entrada(gestion, QString::fromUtf8(t), {}, {});
    auto* cierre = barra->addMenu(QStringLiteral("&Cierre"));
    entrada(cierre, QStringLiteral("&Cierre Mensual"), QStringLiteral("mnuCierreMensual"), [this] { CerrarMes(); });
    entrada(cierre, QStringLiteral("&Cierre Anual"), {}, {});
    auto* configuracion = barra->addMenu(QStringLiteral("&Configuración"));
    entrada(configuracion, QStringLiteral("&Crear una Cuenta"), QStringLiteral("mnuCrearCuenta"), [this] { MostrarPanel(kPanelCuentas); });
    entrada(configuracion, QStringLiteral("&Comprobante Diario"), {}, {});
    barra->addMenu(QStringLiteral("&Generar Tabla"));

    // Actions other modules bring (automatic vouchers): read when the menu opens, so that
    // a module registered after the screen was made is offered too.
    auto* automatico = barra->addMenu(QStringLiteral("Automatico"));
    automatico->setObjectName(QStringLiteral("mnuAutomatico"));
    connect(automatico, &QMenu::aboutToShow, this, [this, automatico] {
        // clear() deletes the actions this menu owns, and their connections with them, so opening
        // the menu repeatedly neither doubles the entries nor runs one twice.
        automatico->clear();
        for (const QString& caption : panelesrmes::AccionesDe(QStringLiteral("Automatico"))) {
            auto* a = automatico->addAction(caption);
            // The caption is captured by value: the loop variable is gone by the time the entry is
            // chosen.
            connect(a, &QAction::triggered, this, [this, caption] {
                accion(caption, [this, caption] { panelesrmes::EjecutarAccion(QStringLiteral("Automatico"), caption, this); });
            });
        }
        if (automatico->isEmpty()) automatico->addAction(QStringLiteral("(Ninguno)"))->setEnabled(false);
    });
}

bool FrmRMes::event(QEvent* e) {
    // Runs each time the window becomes active, not just when it first opens. The event then goes
    // on to QMainWindow, which needs it for its own handling.
    if (e->type() == QEvent::WindowActivate)
        LimiteErrores::Ejecutar(kPantallaFrmRMes, QStringLiteral("Form_Activate"), [this] { Activar(); });
    return QMainWindow::event(e);
}

void FrmRMes::closeEvent(QCloseEvent* e) {
    // Puts the flag back to the value that ClicPrincipal reads as a list of accounts.
    estado().VistaListado = true;
    e->accept();
}

// Sets the report period again from the working date, or from the computer's clock when the
// working date is not valid. A period picked earlier, by opening a day or a month of a statement,
// is therefore replaced when the user leaves the window and comes back.
void FrmRMes::Activar() {
    estado().FechaPeriodo = LogicaRMes::PeriodoDeActivacion(FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : Reloj::Hoy());
    NombreMesPeriodo();
}

bool FrmRMes::eventFilter(QObject* o, QEvent* e) {
    if (!menu_ || !paginas_) return QMainWindow::eventFilter(o, e);  // still being built
    // ShowToParent and HideToParent arrive even while the panel itself is hidden, and isVisibleTo
    // ignores the panel's own state. Plain isVisible would be false for both children of a hidden
    // panel, so once closed the panel could not open again.
    if ((o == labeltip_ || o == msgAuxiliares_) && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
        panelDerecho_->setVisible(labeltip_->isVisibleTo(panelDerecho_) || msgAuxiliares_->isVisibleTo(panelDerecho_));
        return false;
    }
    if (o == centralWidget() && e->type() == QEvent::MouseButtonPress) {
        // A press on the bare surface closes the menu. Returning false lets the press go on to the
        // widget as usual.
        menu_->hide();
        return false;
    }
    if (o == menu_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // The four arrows are consumed so that the table does not also move its own current cell:
        // left and right change section, up and down move the highlight.
        if (tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            LimiteErrores::Ejecutar(kPantallaFrmRMes, QStringLiteral("mshMEnuPrincipal_KeyDown"), [this, tecla] { TeclaMenu(tecla); });
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The highlighted row lives in FilaMenu, not in the table's selection, which is
            // switched off. Enter therefore opens the same row the pointer or the arrows last
            // marked.
            const int fila = estado().FilaMenu;
            accion(QStringLiteral("mshMEnuPrincipal_Click"), [this, fila] { ElegirEntrada(fila); });
            return true;
        }
    }
    if (o == menu_->viewport() && e->type() == QEvent::MouseMove) {
        const int fila = menu_->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y());
        // rowAt gives -1 below the last row, which leaves the highlight where it was; the
        // comparison with FilaMenu avoids repainting for each small move inside one row.
        if (fila >= 0 && fila != estado().FilaMenu) resaltarFila(fila);
    }
    // Pointer over or focus on a section button: it takes the highlight, and an open menu
    // follows it.
    if (e->type() == QEvent::Enter || e->type() == QEvent::FocusIn) {
        for (int n = 1; n <= 6; ++n) {
            if (o != secciones_[n] || !secciones_[n]->isEnabled()) continue;
            // With the menu open, moving to another section loads that section's menu, which also
            // empties both grids. The test on Seccion keeps the section already open from being
            // reloaded by every Enter or FocusIn on its button.
            if (menu_->isVisible() && estado().Seccion != n) {
                estado().Seccion = n;
                LimiteErrores::Ejecutar(kPantallaFrmRMes, QStringLiteral("Command%1_GotFocus").arg(n), [this] { CargarMenuSeccion(); });
            } else if (!menu_->isVisible()) {
                colorearSecciones(n);
            }
        }
    }
    for (auto it = paneles_.cbegin(); it != paneles_.cend(); ++it) {
        // A panel that closes itself gives the page back to the reports.
        if (o == it.value() && e->type() == QEvent::Hide && paginas_->currentWidget() == it.value()) {
            // The counterpart of MostrarPanel, which turns the section buttons off for these two
            // panels. Without this they would stay off after the panel closes itself.
            if (it.key() == kPanelCuentas || it.key() == kPanelRegistro) HabilitarSecciones();
            paginas_->setCurrentWidget(frmComprobantes_);
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Gives one of the six main sections a light shade of the highlight colour and the others the
// normal button colour. A number outside 1 to 6 clears them all.
void FrmRMes::colorearSecciones(int resaltada) {
    for (int n = 1; n <= 6; ++n) {
        QPalette p = secciones_[n]->palette();
        p.setColor(QPalette::Button, n == resaltada ? palette().color(QPalette::Highlight).lighter(170) : palette().color(QPalette::Button));
        secciones_[n]->setPalette(p);
    }
}

void FrmRMes::resaltarFila(int fila) {
    const int filas = menu_->rowCount();
    if (fila < 0 || fila >= filas) return;
    // The old row is found through FilaMenu, so it has to be repainted before FilaMenu takes the
    // new number below. After a menu is loaded the old and the new row are both 0, and painting
    // the highlight second makes it win.
    if (auto* anterior = menu_->item(estado().FilaMenu, 0)) anterior->setBackground(palette().color(QPalette::Button));
    menu_->item(fila, 0)->setBackground(kResaltada);
    menu_->setCurrentCell(fila, 0);
    estado().FilaMenu = fila;
}

// TipoListado is settled first because ActivarBusqueda reads it to switch the search box on or
// off. Leaving the auxiliary ledger for any section therefore turns the search off before the menu
// loads.
void FrmRMes::PulsarSeccion(int seccion) {
    estado().Seccion = seccion;
    if (estado().TipoListado == kListadoAuxiliar) estado().TipoListado = 0;
    if (seccion == 2 || seccion == 4) estado().TipoListado = 4;
    ActivarBusqueda();
    CargarMenuSeccion();
    if (seccion == 1) msgAuxiliares_->hide();
}

// Empties the report and opens the drop-down menu of the section in estado().Seccion. The grids,
// the tip and filasVista_ are cleared together, so no held rows outlive the grid they describe.
// This happens even for a section without entries, where the method then stops.
void FrmRMes::CargarMenuSeccion() {
    auto& s = estado();
    labeltip_->hide();
    labeltip_->clear();
    msgAuxiliares_->Limpiar();
    msgAuxiliares_->rows(0);
    s.FilaMenu = 0;
    msgPrincipal_->Limpiar();
    msgPrincipal_->rows(0);
    filasVista_.clear();
    menu_->clearContents();
    const QStringList entradas = LogicaRMes::EntradasSeccion(s.Seccion);
    // A section without entries (none of the six, nor "Configuracion") opens no menu.
    if (entradas.isEmpty()) {
        menu_->hide();
        return;
    }
    menu_->setRowCount(static_cast<int>(entradas.size()));
    for (int i = 0; i < entradas.size(); ++i) {
        auto* item = new QTableWidgetItem(entradas[i]);
        item->setBackground(palette().color(QPalette::Button));
        menu_->setItem(i, 0, item);
    }
    // The frame is hidden so that the menu of section 1 hangs over an empty page.
    // MostrarPanelInforme, MostrarComprobantes and MostrarAuxiliar show it again; a new report of
    // this section has to do the same.
    if (s.Seccion == 1) paginas_->setCurrentWidget(frmComprobantes_), frmComprobantes_->hide();
    QPushButton* b = secciones_[s.Seccion];
    const QPoint abajo = b->mapTo(centralWidget(), QPoint(0, b->height() + 3));
    // Each entry takes 44 pixels plus 4 for the frame, so three entries ask for 136, cut to what
    // is left below the button. setGeometry still gives at least one row when almost nothing is
    // left, and the table scrolls.
    const int alto = std::min(static_cast<int>(entradas.size()) * kAlto + 4, centralWidget()->height() - abajo.y() - 4);
    const int ancho = std::max(b->width(), 300);
    // Keeps the menu inside the window. On a surface 1000 wide, a button at 800 with a 300 wide
    // menu gives min(800, 696), so the menu starts at 696; a very narrow window falls back to 0.
    const int x = std::min(abajo.x(), centralWidget()->width() - ancho - 4);
    menu_->setGeometry(std::max(0, x), abajo.y(), ancho, std::max(alto, kAlto));
    menu_->show();
    menu_->raise();
    colorearSecciones(s.Seccion == 8 ? 0 : s.Seccion);
    resaltarFila(0);
    // The arrows and Enter are caught on the table, so it needs the focus for the keyboard to work
    // at once.
    menu_->setFocus();
}

// Left and right take the neighbouring section from LogicaRMes and rebuild the menu, which puts
// the highlight back on row 0; up and down stay within the menu shown.
void FrmRMes::TeclaMenu(int tecla) {
    auto& s = estado();
    switch (tecla) {
    case Qt::Key_Right:
        s.Seccion = LogicaRMes::SeccionDerecha(s.Seccion);
        CargarMenuSeccion();
        break;
    case Qt::Key_Left:
        s.Seccion = LogicaRMes::SeccionIzquierda(s.Seccion);
        CargarMenuSeccion();
        break;
    case Qt::Key_Down: resaltarFila(LogicaRMes::FilaAbajo(s.FilaMenu, menu_->rowCount())); break;
    case Qt::Key_Up: resaltarFila(LogicaRMes::FilaArriba(s.FilaMenu, menu_->rowCount())); break;
    default: break;
    }
}

// Sections 2, 6 and 8 are told apart by row number, section 1 by the entry's text, and section 3
// by both, its row tests coming first. Reordering what LogicaRMes::EntradasSeccion returns
// therefore sends the row-based entries elsewhere, and rewording it cuts off the text-based ones.
// A choice that matches no branch just closes the menu.
void FrmRMes::ElegirEntrada(int fila) {
    auto& s = estado();
    const QString texto = menu_->item(fila, 0) ? menu_->item(fila, 0)->text() : QString();
    menu_->hide();
    if (s.Seccion == 2 && fila == 0) RegistroPantallas::Global().Abrir(QStringLiteral("Comprobante Diario"));
    else if (s.Seccion == 2 && fila == 1) RegistroPantallas::Global().Abrir(QStringLiteral("Giro de cheques"));
    else if (s.Seccion == 3 && fila == 3) {
        ModuleMsg::MsgCaja(QStringLiteral("Voy a sacar el formaulario"));
        MostrarPanel(QStringLiteral("Frame3"));
    } else if (s.Seccion == 3 && fila == 4) MostrarPanel(QStringLiteral("Frame4"));
    else if (s.Seccion == 3 && fila == 5) MostrarPanel(QStringLiteral("Frame5"));
    else if (s.Seccion == 6 && fila == 0) CerrarMes();
    else if (s.Seccion == 8 && fila == 0) MostrarPanel(kPanelCuentas);
    else if (s.Seccion == 8 && fila == 1) {
        DeshabilitarSecciones();
        ModuleMsg::MsgCaja(QStringLiteral("Este es el comprobante diario"));
    } else if (s.Seccion == 1 && texto == QLatin1String("Comprobantes")) MostrarComprobantes();
    else if (s.Seccion == 1 && texto == QLatin1String("Auxiliar Contable")) MostrarAuxiliar();
    else if (s.Seccion == 1 && texto == QStringLiteral("Balance de Comprobación")) BalanceComprobacion();
    else if (s.Seccion == 1 && texto == QLatin1String("Balance General")) BalanceGeneral();
    else if (s.Seccion == 1 && texto == QLatin1String("Estado de Resultados")) EstadoResultados();
    else if (s.Seccion == 3 && texto == QLatin1String("Registrar un Tercero")) MostrarRegistroTercero();
    else if (s.Seccion == 3 && texto == QLatin1String("Movimiento por Terceros")) MostrarPanel(QStringLiteral("FrameTercero"));
}

void FrmRMes::DeshabilitarSecciones() {
    // Covers the export button and section 8 as well, since the loop runs over the whole array;
    // slots without a button are skipped.
    for (auto* b : secciones_)
        if (b) b->setEnabled(false);
}

void FrmRMes::HabilitarSecciones() {
    for (auto* b : secciones_)
        if (b) b->setEnabled(true);
}

void FrmRMes::MostrarRegistroTercero() { MostrarPanel(kPanelRegistro); }

// Opens a panel by name, making it on first use and keeping it in paneles_ for the next time. The
// QPointer turns null if the panel is destroyed, and the following call then makes a new one.
QWidget* FrmRMes::MostrarPanel(const QString& nombre) {
    menu_->hide();
    QPointer<QWidget>& panel = paneles_[nombre];
    if (!panel) {
        panel = panelesrmes::CrearPanel(nombre, paginas_);
        if (!panel) {
            auto* nota = new QLabel(QStringLiteral("Esta función no está instalada en este equipo."), paginas_);
            nota->setAlignment(Qt::AlignCenter);
            // The note is stored under the name like a real panel, so CrearPanel is not asked
            // again for that name while the note exists.
            panel = nota;
        }
        panel->setObjectName(nombre);
        paginas_->addWidget(panel);
        // Lets eventFilter see the panel hide itself and bring the reports back.
        panel->installEventFilter(this);
    }
    if (nombre == kPanelCuentas || nombre == kPanelRegistro) DeshabilitarSecciones();
    panel->show();
    paginas_->setCurrentWidget(panel);
    // Each panel prepares itself by the routine its module names; the screen calls it by name
    // so that it needs no header of the module (a placeholder has none and is left as it is).
    for (const char* preparar : {"CargarClases", "MostrarRegistroTercero", "Mostrar"})
        if (panel->metaObject()->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(preparar) + "()").constData())) >= 0) {
            // Only the first routine found runs: a panel with both CargarClases and Mostrar gets
            // CargarClases alone. indexOfMethod sees what the meta-object knows, so the routine
            // must be a slot or Q_INVOKABLE and take no arguments.
            QMetaObject::invokeMethod(panel, preparar);
            break;
        }
    return panel;
}

// MostrarPanel runs the panel's own preparing routine before the properties below are set, so that
// routine cannot count on them. MostrarFactura comes last, when the kind, the caption and the
// supplier flag are in place.
void FrmRMes::MostrarPanelFactura(int tipoFactura, const QString& caption, bool conProveedor) {
    estado().TipoFactura = tipoFactura;
    QWidget* panel = MostrarPanel(QStringLiteral("cxpFactura"));
    // The panel reads the kind of document from these properties.
    panel->setProperty("TipoFactura", tipoFactura);
    panel->setProperty("Caption", caption);
    panel->setProperty("ConProveedor", conProveedor);
    panel->setWindowTitle(caption);
    // Called by name, so a panel without this method, such as the note for a missing module, makes
    // the call fail with a warning and stays as it is.
    QMetaObject::invokeMethod(panel, "MostrarFactura", Q_ARG(int, tipoFactura));
}

// ---- report panel ----

void FrmRMes::MostrarPanelInforme() {
    menu_->hide();
    paginas_->setCurrentWidget(frmComprobantes_);
    // CargarMenuSeccion hides this frame for section 1; being the current page is not enough to
    // bring it back.
    frmComprobantes_->show();
    frmCalendario_->hide();
    label2_->show();
}

// Shades rows 1, 3, 5 and so on, leaving the heading in row 0: with 6 rows these are 1, 3 and 5.
// Call it after llenar, which refills the grid. It moves the grid's current row and column, and it
// counts in the shared Contador, so read any of these before calling it.
void FrmRMes::SombrearFilas() {
    auto& s = estado();
    const int n = msgPrincipal_->rows();
    msgPrincipal_->Redraw(false);
    for (s.Contador = 1; s.Contador < n; s.Contador += 2) {
        msgPrincipal_->row(s.Contador);
        for (int c = msgPrincipal_->Cols() - 1; c >= 0; --c) {
            msgPrincipal_->Col(c);
            msgPrincipal_->CellBackColor(kSombra);
        }
    }
    msgPrincipal_->Redraw(true);
}

void FrmRMes::NombreMesPeriodo() { estado().TextoMesPeriodo = LogicaRMes::NombreMesPeriodo(estado().FechaPeriodo); }

// Replaces a grid's contents with a TablaInforme: headings in row 0, then one row per entry. The
// table needs a width for each heading. For the main grid filasVista_ is emptied, so callers that
// keep rows, such as CargarAuxiliarCuenta and ComprobanteDiario, store them after this call.
void FrmRMes::llenar(FlexGridReport* g, const TablaInforme& t) {
    // A new report in the main grid: the rows held belong to the one it replaces.
    if (g == msgPrincipal_) filasVista_.clear();
    g->Redraw(false);
    g->Limpiar();
    g->Cols(static_cast<int>(t.encabezados.size()));
    for (int c = 0; c < t.encabezados.size(); ++c) {
        g->TextMatrix(0, c, t.encabezados[c]);
        g->ColWidth(c, t.anchos[static_cast<size_t>(c)]);
    }
    // Cells are joined with tabs, which AddItem takes as column breaks, so a tab inside a text
    // would push the rest of the row to the right.
    for (const auto& f : t.filas) g->AddItem(f.join(u'\t'));
    g->FormatoTabla();
    // Set a second time so that the table's own widths are the ones that stand after FormatoTabla.
    for (int c = 0; c < t.encabezados.size(); ++c) g->ColWidth(c, t.anchos[static_cast<size_t>(c)]);
    g->Redraw(true);
}

// ---- statements ----

void FrmRMes::MostrarEstado(int tipo) {
    // Indexed with the numeric value of DAO_Konta::TipoEstado, so the titles must keep the order
    // of that enum.
    static const char* const titulos[] = {"Balance de Comprobacion mes a mes de Contabilidad ", "Balance General de Contabilidad ",
                                           "Estado de Resultados mes a mes de Contabilidad "};
    MostrarPanelInforme();
    msgAuxiliares_->hide();
    labeltip_->hide();
    const auto t = static_cast<DAO_Konta::TipoEstado>(tipo);
    // The statement covers the year of the working date, or of the computer's clock when there is
    // no valid working date.
    const int anio = (FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : Reloj::Hoy()).year();
    const auto filas = DAO_Konta().EstadoMensual(t, anio);
    llenar(msgPrincipal_, LogicaRMes::TablaEstado(filas, SegundaConfiguracion().FacturacionDecimales, t == DAO_Konta::TipoEstado::General));
    label2_->setText(LogicaRMes::Encabezado(QString::fromLatin1(titulos[tipo]) + estado().FechaPeriodo.toString(kFecha)));
    // Comes after llenar: the shading belongs to cells that llenar has just written anew.
    SombrearFilas();
    msgPrincipal_->show();
}

void FrmRMes::BalanceComprobacion() { MostrarEstado(static_cast<int>(DAO_Konta::TipoEstado::Comprobacion)); }
void FrmRMes::BalanceGeneral() { MostrarEstado(static_cast<int>(DAO_Konta::TipoEstado::General)); }
void FrmRMes::EstadoResultados() { MostrarEstado(static_cast<int>(DAO_Konta::TipoEstado::Resultados)); }
QString FrmRMes::NombreCuentaPuc(const QString& codigo) { return DAO_Konta().NombreCuentaPuc(codigo); }

void FrmRMes::ClicPrincipal(int fila, int mouseCol) {
    auto& s = estado();
    // Ignores the heading and the last row, which is no account in the lists of the auxiliary
    // ledger: with 10 rows, 1 to 8 respond. A table whose last row should open must therefore end
    // with an extra row.
    if (fila <= 0 || fila >= msgPrincipal_->rows() - 1) return;
    msgPrincipal_->row(fila);
    labeltip_->clear();
    labeltip_->show();
    s.Seccion = mouseCol;
    if (s.TipoListado == 3) {
        msgPrincipal_->hide();
        // In this listing a click goes back and forth. From the list of accounts it opens the
        // account clicked; from an account's lines it returns to the list. CargarAuxiliarMes and
        // CargarAuxiliarCuenta each leave VistaListado set for the next click.
        if (!s.VistaListado) {
            s.CuentaSeleccionada = 0;
            CargarAuxiliarMes();
        } else {
            if (fila < msgPrincipal_->rows()) {
                // Column 1 holds the code in both fillings of the list, CargarAuxiliarMes and
                // Text7Cambio. A cell that is not an account number opens nothing.
                const QString codigo = msgPrincipal_->TextMatrix(fila, 1).trimmed();
                if (const auto c = CodigosCuenta::Numero(codigo)) {
                    s.CuentaSeleccionada = *c;
                    CargarAuxiliarCuenta();
                }
            } else {
                // Past the last row (the filter above keeps clicks within the rows).
                label2_->setText(QStringLiteral("Comprobante Diario"));
                CargarMovimientosCuenta();
            }
        }
    } else if (s.TipoListado == 5) {
        QuitarLineaComprobante(fila);
    }
    msgPrincipal_->show();
    msgAuxiliares_->show();
    if (mouseCol >= 4 && mouseCol <= 15) {
        // Columns 4 to 15 are January to December: a click in column 7 gives 7 - 3 = 4, April.
        // From here on Seccion carries a month, not a menu section, and CargarEstadoCuenta reads
        // it as one.
        s.Seccion = mouseCol - 3;
        CargarEstadoCuenta();
    }
}

// Shows one account's month in the auxiliary grid. The account comes from column 0 of the main
// grid's current row, which ClicPrincipal has set, and the month from Seccion. A cell that is no
// account number, or has more than 9 characters, leaves the auxiliary grid as it was.
void FrmRMes::CargarEstadoCuenta() {
    auto& s = estado();
    const QString codigo = msgPrincipal_->TextMatrix(msgPrincipal_->row(), 0).trimmed();
    const auto c = CodigosCuenta::Numero(codigo);
    if (!c || codigo.size() > 9) return;
    s.CuentaSeleccionada = *c;
    MostrarNombresCuenta();
    const int mes = s.Seccion;
    // Keeps the year and moves to the first of the month: with month 4, 15/06/2024 becomes
    // 01/04/2024. GenerarTabla later takes the month and year of the file name from this date.
    s.FechaPeriodo = QDate(s.FechaPeriodo.year(), mes, 1);
    llenar(msgAuxiliares_, LogicaRMes::TablaEstadoCuenta(DAO_Konta().EstadoCuenta(*c, s.FechaPeriodo.year(), mes)));
}

// NombresCuenta returns the chart names whose codes begin this one, shortest first. If the chart
// has 1, 11 and 1105, account 110505 shows those three names from the broad class down to the
// account. The same names on one line become the subtitle of the exported workbook.
void FrmRMes::MostrarNombresCuenta() {
    const QStringList nombres = DAO_Konta().NombresCuenta(QString::number(estado().CuentaSeleccionada));
    labeltip_->setText(nombres.join(u'\n'));
    SubtituloExportacion.clear();
    for (const QString& n : nombres) SubtituloExportacion += n + QStringLiteral("  ");
}

void FrmRMes::CargarAuxiliarMes() {
    auto& s = estado();
    llenar(msgPrincipal_, [&] {
        TablaInforme t;
        t.encabezados = {" Nombre", " Codigo", ""};
        // Wide enough for a nine-digit auxiliary code.
        t.anchos = {2800, 1300, 0};
        // AuxiliarCuenta applies the same DiaAuxiliar to the same date, so the accounts listed
        // belong to the month whose lines open on a click.
        const QDate mes = LogicaRMes::DiaAuxiliar(s.FechaPeriodo);
        for (const auto& c : DAO_Konta().CuentasDelMes(mes.year(), mes.month())) t.filas.push_back({c.nombre, c.codigo, {}});
        // This closing row also protects the last account: ClicPrincipal ignores the last row of
        // the grid, so without it the final account could not be opened.
        t.filas.push_back({QStringLiteral("General"), QStringLiteral("999999"), QStringLiteral("900000")});
        return t;
    }());
    SombrearFilas();
    label2_->setText(QStringLiteral("Auxiliar Contable"));
    s.VistaListado = true;
}

// Opens the selected account's lines in the main grid. FechaPeriodo serves as the closing date:
// the opening balance adds up closing rows dated exactly that day, and the lines run from
// DiaAuxiliar of it to the end of that month. With no closing row on that day the opening is zero.
void FrmRMes::CargarAuxiliarCuenta() {
    auto& s = estado();
    const QDate cierre = s.FechaPeriodo;
    const QDate hoy = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : Reloj::Hoy();
    const auto auxiliar = DAO_Konta().AuxiliarCuenta(s.CuentaSeleccionada, cierre);
    llenar(msgPrincipal_, LogicaRMes::TablaAuxiliarCuenta(auxiliar, cierre, hoy));
    // Has to follow llenar, which has just emptied filasVista_.
    filasVista_ = auxiliar.movimientos;
    SombrearFilas();
    s.VistaListado = false;
}

void FrmRMes::CargarMovimientosCuenta() {
    auto& s = estado();
    secciones_[5]->show();
    const std::vector<MovimientoCuenta> filas = filasVista_;  // the grid is refilled with their view
    const QDate hoy = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : Reloj::Hoy();
    llenar(msgPrincipal_, LogicaRMes::TablaMovimientos(filas, hoy));
    filasVista_ = filas;
    SombrearFilas();
    s.VistaListado = false;
}

void FrmRMes::QuitarLineaComprobante(int fila) {
    auto& s = estado();
    if (fila <= 0 || fila >= msgPrincipal_->rows()) return;
    // Exact money: the sums come back to what they were before the line was added.
    if (msgPrincipal_->Cols() > 2) s.SumaDebito -= LogicaRMes::ImporteDeCelda(msgPrincipal_->TextMatrix(fila, 2));
    if (msgPrincipal_->Cols() > 3) s.SumaCredito -= LogicaRMes::ImporteDeCelda(msgPrincipal_->TextMatrix(fila, 3));
    s.Contador = fila;
    // The row stays in the grid, emptied and darkened, so the rows below it keep their numbers. Up
    // to six columns are emptied and up to five painted, fewer when the grid is narrower.
    const int columnas = std::min(6, msgPrincipal_->Cols());
    for (int c = 0; c < columnas; ++c) msgPrincipal_->TextMatrix(fila, c, QString());
    msgPrincipal_->row(fila);
    for (int c = 0; c < std::min(5, columnas); ++c) {
        msgPrincipal_->Col(c);
        msgPrincipal_->CellBackColor(kQuitada);
    }
}

// ---- voucher panel and calendar ----

void FrmRMes::construirCalendario(QWidget* marco) {
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(2);
    tituloCalendario_ = new QLabel(marco);
    tituloCalendario_->setObjectName(QStringLiteral("CaptionCalendario"));
    tituloCalendario_->setAlignment(Qt::AlignCenter);
    v->addWidget(tituloCalendario_);
    auto* dias = new QGridLayout;
    dias->setSpacing(1);
    // Weeks start on Monday, so column 6 is Sunday, the column LlenarCalendario writes in red.
    const char* const iniciales[] = {"L", "M", "M", "J", "V", "S", "D"};
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(QString::fromLatin1(iniciales[c]), marco);
        l->setAlignment(Qt::AlignCenter);
        dias->addWidget(l, 0, c);
    }
    // Makes a button for each possible day, kept in matCal_ under its day number, so index 0 is
    // not used. They get no place here: LlenarCalendario puts them in the grid month by month.
    for (int i = 1; i <= 31; ++i) {
        auto* b = new QPushButton(QString::number(i), marco);
        b->setObjectName(QStringLiteral("MatCal_%1").arg(i));
        b->setFixedSize(kAlto, 40);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, i] { accion(QStringLiteral("MatCal_Click"), [this, i] { AbrirDia(i); }); });
        matCal_[i] = b;
    }
    // LlenarCalendario fetches this grid as item 1 of the frame's layout, the title being item 0.
    // Putting anything above it breaks that cast.
    v->addLayout(dias);
    auto* pie = new QHBoxLayout;
    auto* anterior = new QPushButton(QStringLiteral("<"), marco);
    anterior->setObjectName(QStringLiteral("Label12"));
    auto* siguiente = new QPushButton(QStringLiteral(">"), marco);
    siguiente->setObjectName(QStringLiteral("Label11"));
    list1_ = new QComboBox(marco);
    list1_->setObjectName(QStringLiteral("List1"));
    // Filled from January on, so a month is its index plus one; LlenarCalendario and IrAMes both
    // count on it.
    for (int m = 1; m <= 12; ++m) list1_->addItem(LogicaRMes::NombreMes(m));
    list1_->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: 40px; }"));
    text6_ = new QLineEdit(marco);
    text6_->setObjectName(QStringLiteral("Text6"));
    // Limits what can be typed. Whether the year is acceptable is decided in IrAMes, through the
    // limits marked below.
    text6_->setValidator(new QIntValidator(1, 9999, text6_));
    text6_->setMaxLength(4);
    // The calendar's year: one of this program's years, never one that reaches a query by a slip.
    CajaNumero::MarcarEntero(text6_, QStringLiteral("Año"), LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo);
    auto* ir = new QPushButton(QStringLiteral("Ir"), marco);
    ir->setObjectName(QStringLiteral("Command11"));
    for (QWidget* w : {static_cast<QWidget*>(anterior), static_cast<QWidget*>(siguiente), static_cast<QWidget*>(list1_),
                       static_cast<QWidget*>(text6_), static_cast<QWidget*>(ir)})
        w->setMinimumSize(kAlto, kAlto);
    text6_->setFixedWidth(70);
    pie->addWidget(anterior);
    pie->addWidget(siguiente);
    pie->addWidget(list1_, 1);
    pie->addWidget(text6_);
    pie->addWidget(ir);
    v->addLayout(pie);
    connect(anterior, &QPushButton::clicked, this, [this] { accion(QStringLiteral("Label12_Click"), [this] { MesAnterior(); }); });
    connect(siguiente, &QPushButton::clicked, this, [this] { accion(QStringLiteral("Label11_Click"), [this] { MesSiguiente(); }); });
    connect(ir, &QPushButton::clicked, this, [this] { accion(QStringLiteral("Command11_Click"), [this] { IrAMes(); }); });
    // Enter in the year box goes on to "Ir".
    connect(text6_, &QLineEdit::returnPressed, ir, qOverload<>(&QWidget::setFocus));
}

// Shows the calendar on today's month and leaves the day to the user. FechaCalendario is the month
// on display and FechaPeriodo the selected day; both start today, so the days marked as unbalanced
// are those before today.
void FrmRMes::MostrarComprobantes() {
    auto& s = estado();
    menu_->hide();
    paginas_->setCurrentWidget(frmComprobantes_);
    frmComprobantes_->show();
    label2_->clear();
    label2_->show();
    s.TipoListado = 10;
    ActivarBusqueda();
    s.FechaPeriodo = Reloj::Hoy();
    s.FechaCalendario = Reloj::Hoy();
    frmCalendario_->show();
    LlenarCalendario();
}

// TipoListado must be set before ActivarBusqueda, which reads it to switch the search box on. The
// list is for the period already in FechaPeriodo, which this method does not change.
void FrmRMes::MostrarAuxiliar() {
    auto& s = estado();
    menu_->hide();
    paginas_->setCurrentWidget(frmComprobantes_);
    frmComprobantes_->show();
    frmCalendario_->hide();
    label2_->show();
    s.TipoListado = kListadoAuxiliar;
    ActivarBusqueda();
    CargarAuxiliarMes();
    msgPrincipal_->show();
}

void FrmRMes::ActivarBusqueda() {
    const bool auxiliar = estado().TipoListado == kListadoAuxiliar;
    if (!auxiliar) {
        // Clearing would otherwise fire Text7_Change and send it through accion, with its check of
        // the right, for a change the user did not make.
        QSignalBlocker b(text7_);
        text7_->clear();
    }
    text7_->setEnabled(auxiliar);
    text7_->setPlaceholderText(PistaBusqueda(auxiliar));
    text7_->setToolTip(auxiliar ? QString() : PistaBusqueda(false));
}

QString FrmRMes::PistaBusqueda(bool auxiliar) {
    return auxiliar ? QStringLiteral("Buscar cuenta")
                    : QStringLiteral("Buscar cuenta: en %1 > Auxiliar Contable").arg(LogicaRMes::CaptionSeccion(1));
}

void FrmRMes::NombreMesCalendario() { estado().MesTexto = LogicaRMes::NombreMes(estado().FechaCalendario.month()); }

void FrmRMes::LlenarCalendario() {
    auto& s = estado();
    auto* rejilla = static_cast<QGridLayout*>(static_cast<QVBoxLayout*>(frmCalendario_->layout())->itemAt(1)->layout());
    // All 31 buttons are taken out, hidden and stripped of their style first. A shorter month then
    // shows no leftover days, and the marks of the month shown before do not carry over.
    for (int i = 1; i <= 31; ++i) {
        rejilla->removeWidget(matCal_[i]);
        matCal_[i]->hide();
        matCal_[i]->setStyleSheet(QString());
    }
    const int anio = s.FechaCalendario.year(), mes = s.FechaCalendario.month();
    NombreMesCalendario();
    tituloCalendario_->setText(s.MesTexto + QStringLiteral("   ") + QString::number(anio));
    const QDate hoy = Reloj::Hoy();
    for (const auto& celda : LogicaRMes::Calendario(anio, mes)) {
        QPushButton* b = matCal_[celda.dia];
        // Row 0 of the grid holds the weekday initials, so the weeks start one row lower.
        rejilla->addWidget(b, celda.fila + 1, celda.columna);
        QString estilo = celda.columna == 6 ? QStringLiteral("color: rgb(255,0,0);") : QStringLiteral("color: black;");
        // Today's marker follows the computer's clock, not the working date.
        if (hoy == QDate(anio, mes, celda.dia)) estilo += QStringLiteral(" border: 2px solid red;");
        b->setStyleSheet(estilo);
        b->show();
    }
    text6_->setText(QString::number(anio));
    list1_->setCurrentIndex(mes - 1);
    // Comes last because it rewrites the styles just given to the day buttons.
    MarcarDiasDescuadrados();
}

void FrmRMes::MarcarDiasDescuadrados() {
    auto& s = estado();
    const QDate mostrado(s.FechaCalendario.year(), s.FechaCalendario.month(), 1);
    const QDate periodo(s.FechaPeriodo.year(), s.FechaPeriodo.month(), 1);
    s.MesTexto = QString::number(s.FechaPeriodo.month());
    s.DiaTexto = QString::number(s.FechaPeriodo.day());
    // The days before the selected day are examined: all of an earlier month, none of a later one.
    const int antesDe = mostrado == periodo ? s.FechaPeriodo.day() : mostrado < periodo ? mostrado.daysInMonth() + 1 : 1;
    // DiasDescuadrados looks at the days before antesDe. With 15/06 selected, June passes 15 and
    // days 1 to 14 are examined; May passes 32, so all 31 days are; July passes 1 and gets an
    // empty answer.
    for (int dia : DAO_Konta().DiasDescuadrados(mostrado.year(), mostrado.month(), antesDe)) {
        QString estilo = matCal_[dia]->styleSheet();
        // In a style sheet the later of two equal properties wins. The new colour goes in front,
        // so the old one has to be removed or it would still apply. The red border around today
        // stays in the text.
        estilo.replace(QStringLiteral("color: rgb(255,0,0);"), QString()).replace(QStringLiteral("color: black;"), QString());
        matCal_[dia]->setStyleSheet(QStringLiteral("color: rgb(255,0,255); font-weight: bold;") + estilo);
    }
}

void FrmRMes::MesAnterior() {
    auto& s = estado();
    // Going back as many days as the day number lands on the last day of the month before: 15/03
    // minus 15 days is the end of February. From January this reaches December of the previous
    // year.
    s.FechaCalendario = s.FechaCalendario.addDays(-s.FechaCalendario.day());
    LlenarCalendario();
}

void FrmRMes::MesSiguiente() {
    auto& s = estado();
    // Starts from the first of the month, so a date such as 31/01 gives 01/02 without being cut to
    // a shorter month.
    s.FechaAuxiliar = QDate(s.FechaCalendario.year(), s.FechaCalendario.month(), 1).addMonths(1);
    s.FechaCalendario = s.FechaAuxiliar;
    LlenarCalendario();
}

void FrmRMes::IrAMes() {
    double anio = 0;
    // A year the rule refuses is told, naming the box; it and no month chosen leave the calendar as it is.
    if (const QString problema = CajaNumero::Problema(text6_, &anio); !problema.isEmpty()) {
        PantallaContable::Mensaje(problema, IconoMensaje::Advertencia);
        return;
    }
    // With nothing chosen the index is -1 and the month comes out as 0, which the next line turns
    // away.
    const int mes = list1_->currentIndex() + 1;
    if (mes < 1) return;
    estado().FechaCalendario = QDate(static_cast<int>(anio), mes, 1);
    LlenarCalendario();
}

void FrmRMes::AbrirDia(int dia) {
    auto& s = estado();
    msgPrincipal_->hide();
    // The day becomes the selected one before the check, so it stays selected even when it has no
    // voucher. In that case the main grid also remains hidden, since ComprobanteDiario is what
    // shows it again.
    s.FechaPeriodo = QDate(s.FechaCalendario.year(), s.FechaCalendario.month(), dia);
    // hayFilas counts closing rows too, although they are not among the lines, so a day with
    // nothing but closing rows passes this test and opens with no lines.
    if (!DAO_Konta().ComprobanteDelDia(s.FechaPeriodo).hayFilas) {
        PantallaContable::Mensaje(QStringLiteral("No hay comprobante de esta fecha  ") + s.FechaPeriodo.toString(kFecha));
        return;
    }
    ComprobanteDiario();
}

void FrmRMes::ComprobanteDiario() {
    auto& s = estado();
    const QString fecha = s.FechaPeriodo.toString(kFecha);
    label2_->setText(LogicaRMes::Encabezado(QStringLiteral("Comprobante Diario de Contabilidad ") + fecha));
    label2_->show();
    const auto c = DAO_Konta().ComprobanteDelDia(s.FechaPeriodo);
    llenar(msgPrincipal_, LogicaRMes::TablaComprobanteDia(c, s.FechaPeriodo));
    // Keeps the lines behind the grid as values, each stamped with the voucher's date. It follows
    // llenar because that call empties the list.
    for (const auto& l : c.lineas) filasVista_.push_back({s.FechaPeriodo, l.codigo, l.concepto, l.debito, l.credito});
    s.SumaDebito = Moneda();
    s.SumaCredito = Moneda();
    msgPrincipal_->show();
    SombrearFilas();
    if (c.Descuadrado())
        PantallaContable::Mensaje(QStringLiteral(" Este comprobante no esta Balanceado  ") + fecha);
}

// ---- month close ----

void FrmRMes::CerrarMes() {
    // accion has already asked for the right to read; changing the ledger needs this second one.
    if (!DerechosPantalla::Exigir({"Modificar Contabilidad"})) return;
    auto& s = estado();
    // The close covers January up to the month of the date that UltimoDiaCerrable derives from
    // this one: if that is 31/05, the five months from January to May are computed again,
    // replacing the closing rows they had.
    const QDate hoy = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : Reloj::Hoy();
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Cerrar %1? Los saldos al cierre de esos meses se calculan de nuevo.")
                               .arg(LogicaRMes::MesesCierre(hoy)),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    s.SumaDebito = Moneda();
    s.SumaCredito = Moneda();
    // A range of 0 to 0 makes the bar a busy indicator, since the close reports no progress.
    progressBar1_->setRange(0, 0);
    progressBar1_->show();
    // Hides the bar on the way out as well when the close throws; otherwise it would keep running
    // in the status bar.
    struct Ocultar {
        QProgressBar* b;
        ~Ocultar() { b->hide(); }
    } ocultar{progressBar1_};
    // Lets the bar be painted before the long call blocks the window. User input is held back, so
    // a second click cannot start another close from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The open month is still being written: only the months that have ended are closed.
    DAO_Konta().CerrarMesesAnio(LogicaRMes::UltimoDiaCerrable(hoy));
    // The destructor would not run until the message below is dismissed, so the bar is hidden here
    // first. Hiding it twice does no harm.
    progressBar1_->hide();
    s.FechaPeriodo = hoy;
    ModuleMsg::MsgCaja(QStringLiteral("El Proceso de Cierre ha concluido "));
}

// ---- account search ----

void FrmRMes::Text7Cambio(const QString& texto) {
    auto& s = estado();
    // Only the auxiliary ledger's list of accounts is searched: any other report stays as shown.
    if (s.TipoListado != kListadoAuxiliar) return;
    // An emptied box brings back the month's full list.
    if (texto.isEmpty()) {
        CargarAuxiliarMes();
        return;
    }
    msgPrincipal_->hide();
    msgPrincipal_->Limpiar();
    // This method fills the grid without llenar, so it has to drop the held rows itself.
    filasVista_.clear();
    // Name in column 0 and code in column 1, as in the month's list: ClicPrincipal reads the code
    // from column 1 in both.
    msgPrincipal_->Cols(2);
    msgPrincipal_->ColWidth(0, 2700);
    msgPrincipal_->ColWidth(1, 1000);
    s.VistaListado = true;
    const QDate mes = LogicaRMes::DiaAuxiliar(s.FechaPeriodo);
    // At most 50 accounts are listed, from the same month as the full list. The text may match
    // inside the name or the code, in upper or lower case.
    const auto cuentas = DAO_Konta().BuscarCuentasMes(texto, mes.year(), mes.month(), 50);
    if (cuentas.empty()) PantallaContable::Mensaje(QStringLiteral("No encuentro ese nombre"));
    for (const auto& c : cuentas) msgPrincipal_->AddItem(c.nombre + u'\t' + c.codigo);
    // The list ends as the month's list does, so that a click opens every account found.
    if (!cuentas.empty()) msgPrincipal_->AddItem(QStringLiteral("General\t999999"));
    if (texto.size() > 100) PantallaContable::Mensaje(QStringLiteral("No puede escribri mas .."));
    msgPrincipal_->show();
    s.VistaListado = true;
}

// ---- workbook export ----

void FrmRMes::GenerarTabla() {
    auto& s = estado();
    // The auxiliary grid is exported whenever it is on show, otherwise the main one. The choice
    // decides the file name, the subtitles and which columns count as amounts.
    const bool auxiliar = msgAuxiliares_->isVisibleTo(this);
    FlexGridReport* g = auxiliar ? msgAuxiliares_ : msgPrincipal_;
    if (g->rows() < 1 || g->Cols() < 2) {
        PantallaContable::Mensaje(QStringLiteral("No hay un informe en pantalla para exportar"));
        return;
    }
    const QString carpeta = CarpetaExportacion() ? CarpetaExportacion()() : QString();
    if (carpeta.isEmpty()) return;
    // Refreshes the month's name from FechaPeriodo, which may have moved since it was last
    // computed; the auxiliary file's name and subtitle use it.
    NombreMesPeriodo();
    const QString anio = QString::number(s.FechaPeriodo.year());
    QString archivo, subtituloPeriodo;
    std::unique_ptr<RejillaExportada> rejilla;
    if (auxiliar) {
        subtituloPeriodo = s.TextoMesPeriodo + QStringLiteral("  ") + anio + QStringLiteral(" Codigo  ") + QString::number(s.CuentaSeleccionada);
        archivo = QStringLiteral("Aux") + s.TextoMesPeriodo + anio + QStringLiteral(".xlsx");
        // Grid columns 2 to 4 go out as numbers and column 5 carries the code. For account 110505,
        // writer column 6 reads 110505 in row 0 and is blank below.
        rejilla = std::make_unique<RejillaExportada>(g->Rejilla(), 2, 4, 5, QString::number(s.CuentaSeleccionada));
    } else {
        archivo = QStringLiteral("libroBalance.xlsx");
        rejilla = std::make_unique<RejillaExportada>(g->Rejilla(), 2, g->Cols() - 1, -1, QString());
    }
    const QString ruta = QDir(carpeta).filePath(archivo);
    if (!ModuleExcel::ExportarGridExcel(ruta, *rejilla, g->TextMatrix(0, 1), true, SubtituloExportacion,
                                        auxiliar ? subtituloPeriodo : SubtituloPeriodoExportacion))
        return;
    // Reached only when the workbook was written. A failed or refused export returns above, so
    // nothing is printed or opened and the remembered subtitle stays as it was; a later export of
    // the main grid passes that remembered one.
    if (auxiliar) SubtituloPeriodoExportacion = subtituloPeriodo;
    // The workbook is for the user to open; paper gets the table laid out as pages, which a
    // print queue can print.
    imprimir::ListaTextos filas;
    // The printed table takes the texts straight from the grid, as they appear on screen, and so
    // without the numbers and the account code that RejillaExportada puts in the workbook.
    for (int r = 0; r < g->rows(); ++r) {
        QStringList fila;
        for (int c = 0; c < g->Cols(); ++c) fila << g->TextMatrix(r, c);
        filas.push_back(fila);
    }
    imprimir impresion;
    const QString titulo = auxiliar ? g->TextMatrix(0, 1) + QStringLiteral(" ") + subtituloPeriodo : g->TextMatrix(0, 1);
    // A failed print is only reported: the workbook is already on disk and is opened all the same.
    if (!impresion.Tabla(filas, titulo)) PantallaContable::Mensaje(QStringLiteral("No se pudo imprimir la tabla del informe"));
    plataforma::EscritorioActual().abrirArchivo(ruta);
}
