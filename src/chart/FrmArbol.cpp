/*
 * Builds the chart of accounts screen: a tree read level by level, beside areas for querying
 * accounts, creating one and entering a voucher. Construir makes and connects the widgets once;
 * later methods fill, show and hide them. The chosen option decides what a click on the tree does:
 * ClicNodo runs a query or starts a creation held in creacion_, and Reiniciar returns to the
 * options. Voucher entry uses one text box laid over the current grid cell. Its keys and text go
 * to confg_ when Propia() holds and to entrada_ otherwise, after which RefrescarEntrada redraws
 * the cells and moves the box.
 */
#include "FrmArbol.h"

#include "CodigosCuenta.h"
#include "controls/EncuadreVentana.h"
#include "LogicaComprobante.h"
#include "ModeloCeldas.h"
#include "PantallaContable.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/Reloj.h"
#include "controls/BtnGeneral.h"
#include "controls/EntradaTactil.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <vector>

using namespace CodigosCuenta;

namespace {
// Names the screen in the error boundary. FrmConfgContab shares these handlers, so its actions are
// reported under this name too.
const QString kPantallaFrmArbol = QStringLiteral("FrmArbol");
constexpr int kRolLargo = Qt::UserRole + 1;   // digits of the node's code; -1 for a placeholder, 0 for the root
constexpr int kRolCargado = Qt::UserRole + 2; // children already read

// Makes a touch-sized box. The limit of 100 characters is a default that a caller may tighten
// afterwards, as Construir does for the code box.
QLineEdit* Caja(const QString& nombre, QWidget* parent) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(nombre);
    c->setMinimumHeight(40);
    c->setMaxLength(100);
    EntradaTactil::Instalar(c);
    return c;
}
} // namespace

// Delegates to the other constructor with the default variant, then adds the close button.
// FrmConfgContab calls that other constructor directly, so it does not get the button from here.
FrmArbol::FrmArbol(QWidget* parent) : FrmArbol(Variante{}, parent) {
    // Opened from the menu as a window of its own: a touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Qt::Window makes the form a window of its own even when it has a parent. The parameter v is
// moved from at once, so the body must read variante_. Construir has to come first, because the
// steps after it use the widgets it creates.
FrmArbol::FrmArbol(Variante v, QWidget* parent) : QWidget(parent, Qt::Window), variante_(std::move(v)) {
    setObjectName(QStringLiteral("FrmArbol"));
    setWindowTitle(variante_.titulo);
    PantallaContable::IconoPrincipal(this);
    Construir();
    IniciarArbol();
    // The configuration variant prepares its voucher only when "Generar Comprobante" is chosen.
    if (variante_.registra)
        PrepararComprobante();
    else
        zonaComprobante_->hide();
    // The month box belongs to the query option, so it stays hidden until ElegirOpcion(0) shows
    // it.
    combo1_->hide();
    label4_->hide();
}

// Creates the areas for options, creation, queries and voucher together, with the variant deciding
// the voucher's lists, cell model and buttons. Signals of the tree, boxes and grids are connected
// near the end, so filling the widgets above does not trigger those handlers.
void FrmArbol::Construir() {
    QFont letra = font();
    letra.setPointSize(10);
    setFont(letra);
    arbol_ = new QTreeWidget(this);
    arbol_->setObjectName(QStringLiteral("TreeView"));
    arbol_->setHeaderHidden(true);
    arbol_->setMinimumWidth(280);

    // Options.
    frame2_ = new QGroupBox(QStringLiteral("Opciones"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* lo = new QGridLayout(frame2_);
    // The position in this array is the option number that ElegirOpcion receives and that ClicNodo
    // tests through opt1_.
    const QString captions[] = {variante_.consultas, QStringLiteral("Crear Nueva Clasificacion"), QStringLiteral("Generar Comprobante")};
    for (int i = 0; i < 3; ++i) {
        opt1_[i] = new QRadioButton(captions[i], frame2_);
        opt1_[i]->setObjectName(QStringLiteral("Opt1_%1").arg(i));
        // Touch-sized: a tall row and a large indicator, the whole caption clickable.
        opt1_[i]->setMinimumHeight(56);
        opt1_[i]->setStyleSheet(QStringLiteral("QRadioButton { font-size: 12pt; padding: 6px; } "
                                               "QRadioButton::indicator { width: 32px; height: 32px; }"));
        lo->addWidget(opt1_[i], i, 0);
        // Uses clicked and not toggled, so the unchecking done by Reiniciar does not count as the
        // user choosing an option.
        connect(opt1_[i], &QRadioButton::clicked, this,
                LimiteErrores::Accion(kPantallaFrmArbol, QStringLiteral("Opt1_Click"), [this, i] { ElegirOpcion(i); }));
    }
    label4_ = new QLabel(QStringLiteral("Mes"), frame2_);
    combo1_ = new QComboBox(frame2_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumHeight(40);
    combo1_->setPlaceholderText(QStringLiteral("Actual"));
    for (int m = 1; m <= 12; ++m) combo1_->addItem(LogicaComprobante::NombreMes(m));
    // No selection shows the placeholder "Actual", and MesConsulta then takes today's month. Index
    // 0 is January.
    combo1_->setCurrentIndex(-1);
    lo->addWidget(label4_, 0, 1);
    lo->addWidget(combo1_, 1, 1);

    // Account creation.
    frame1_ = new QGroupBox(QStringLiteral("Crear Un"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* lc = new QGridLayout(frame1_);
    text1_ = Caja(QStringLiteral("Text1"), frame1_);
    text1_->setReadOnly(true);
    lc->addWidget(text1_, 0, 0, 1, 3);
    const char* const niveles[] = {"Clase", "Grupo", "Cuenta", "Sub Cuenta", "Auxiliar"};
    auto* lniveles = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        check_[i] = new QCheckBox(QString::fromLatin1(niveles[i]), frame1_);
        check_[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // Disabled because these boxes just display the path of the parent account; ClicNodo
        // checks them and Reiniciar clears them.
        check_[i]->setEnabled(false);
        check_[i]->setMinimumHeight(40);
        lniveles->addWidget(check_[i]);
    }
    lc->addLayout(lniveles, 1, 0, 3, 1);
    label1_ = new QLabel(frame1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    lc->addWidget(label1_, 1, 1);
    text2_ = Caja(QStringLiteral("Text2"), frame1_);
    text2_->setMaxLength(12);
    lc->addWidget(text2_, 1, 2);
    lc->addWidget(new QLabel(QStringLiteral("Nombre"), frame1_), 2, 1);
    text3_ = Caja(QStringLiteral("Text3"), frame1_);
    lc->addWidget(text3_, 2, 2);
    lc->addWidget(new QLabel(QStringLiteral("Complete los Datos"), frame1_), 3, 1, 1, 2);
    mshFlexGrid2_ = new FlexGridReport(frame1_);
    mshFlexGrid2_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    mshFlexGrid2_->setMinimumHeight(140);
    lc->addWidget(mshFlexGrid2_, 4, 0, 1, 3);
    auto* lb = new QHBoxLayout;
    cmd1_ = PantallaContable::Boton(QStringLiteral("Reiniciar"), QStringLiteral("Cmd1"), frame1_, 6);
    cmd2_ = PantallaContable::Boton(QStringLiteral("Grabar y Seguir"), QStringLiteral("Cmd2"), frame1_, 1);
    cmd3_ = PantallaContable::Boton(QStringLiteral("Grabar y Salir"), QStringLiteral("Cmd3"), frame1_, 1);
    cmd4_ = PantallaContable::Boton(QStringLiteral("Salir"), QStringLiteral("Cmd4"), frame1_, 3);
    for (auto* b : {cmd1_, cmd2_, cmd3_, cmd4_}) lb->addWidget(b);
    lc->addLayout(lb, 5, 0, 1, 3);
    frame1_->hide();
    // Both save buttons stay hidden until Enter is pressed in the name box (EnterNombre).
    cmd2_->hide();
    cmd3_->hide();

    // Account queries.
    zonaConsulta_ = new QWidget(this);
    auto* lq = new QVBoxLayout(zonaConsulta_);
    lq->setContentsMargins(0, 0, 0, 0);
    mshFlexGrid3_ = new FlexGridReport(zonaConsulta_);
    mshFlexGrid3_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    lq->addWidget(mshFlexGrid3_, 1);
    auto* lqb = new QHBoxLayout;
    command1_ = PantallaContable::Boton(QStringLiteral("Reiniciar"), QStringLiteral("Command1"), zonaConsulta_, 6);
    command2_ = PantallaContable::Boton(QStringLiteral("Imprimir"), QStringLiteral("Command2"), zonaConsulta_, 5);
    command3_ = PantallaContable::Boton(QStringLiteral("Salir"), QStringLiteral("Command3"), zonaConsulta_, 3);
    for (auto* b : {command1_, command2_, command3_}) lqb->addWidget(b);
    lq->addLayout(lqb);
    zonaConsulta_->hide();

    // Voucher entry.
    zonaComprobante_ = new QWidget(this);
    auto* lv = new QVBoxLayout(zonaComprobante_);
    lv->setContentsMargins(0, 0, 0, 0);
    frame3_ = new QGroupBox(zonaComprobante_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* lh = new QGridLayout(frame3_);
    combo2_ = new QComboBox(frame3_);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setEditable(true);
    combo3_ = new QComboBox(frame3_);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    if (variante_.registra) {
        combo2_->addItems({QStringLiteral("Diario"), QStringLiteral("Ajustes"), QStringLiteral("Provisiones"), QStringLiteral("Causaciones"),
                           QStringLiteral("Repeticion")});
        combo3_->addItems({QStringLiteral("Automatica"), QStringLiteral("Manual")});
    }
    // Adding items to an empty combo box selects the first one, so the selection is cleared after
    // the lists are filled and the user has to choose.
    for (auto* c : {combo2_, combo3_}) {
        c->setCurrentIndex(-1);
        c->setPlaceholderText(QStringLiteral("Escoja la Opcion"));
        c->setMinimumHeight(40);
    }
    // An editable combo box displays its line edit, which needs a placeholder of its own.
    combo2_->lineEdit()->setPlaceholderText(QStringLiteral("Escoja la Opcion"));
    text4_ = Caja(QStringLiteral("Text4"), frame3_);
    text5_ = Caja(QStringLiteral("Text5"), frame3_);
    text5_->setReadOnly(true);
    text6_ = Caja(QStringLiteral("Text6"), frame3_);
    text7_ = Caja(QStringLiteral("Text7"), frame3_);
    text7_->setReadOnly(true);
    label14_ = new QLabel(frame3_);
    label14_->setObjectName(QStringLiteral("Label14"));
    label15_ = new QLabel(frame3_);
    label15_->setObjectName(QStringLiteral("Label15"));
    const std::pair<const char*, QWidget*> cabecera[] = {{"Tipo de Comprobante", combo2_}, {"Nombre del Comprobante", text4_},
                                                         {"Numeracion", combo3_},         {"Fecha de Elaboracion", text5_},
                                                         {"Fecha de Comprobante", text6_}, {"Responsable", text7_},
                                                         {"Debito", label14_},             {"Credito", label15_}};
    // Lays the eight pairs out in two columns of four, each caption above its field. For i = 5
    // (Responsable) the caption goes to row (5 % 4) * 2 = 2, the field to row 3, both in column 5
    // / 4 = 1.
    for (int i = 0; i < 8; ++i) {
        lh->addWidget(new QLabel(QString::fromLatin1(cabecera[i].first), frame3_), (i % 4) * 2, i / 4);
        lh->addWidget(cabecera[i].second, (i % 4) * 2 + 1, i / 4);
    }
    lv->addWidget(frame3_);
    if (Propia()) {
        // The model is given a function that reads a cell from the entry object, so after that
        // object changes the grid must be told with Refrescar.
        modelo4_ = new ModeloCeldas(EntradaConfgContab::kFilas, EntradaConfgContab::kColumnas,
                                    [this](int f, int c) { return confg_.Celda(f, c); }, this);
        modelo4_->fondo = [this](int f, int c) { return confg_.Color(f, c); };
    } else {
        modelo4_ = new ModeloCeldas(EntradaArbol::kFilas, EntradaArbol::kColumnas, [this](int f, int c) { return entrada_.Celda(f, c); }, this);
        modelo4_->fondo = [](int f, int) { return f % 2 == 0 ? QColor(0x80, 0xFF, 0x80) : QColor(Qt::white); };
    }
    mshFlexGrid4_ = new QTableView(zonaComprobante_);
    mshFlexGrid4_->setObjectName(QStringLiteral("MSHFlexGrid4"));
    mshFlexGrid4_->setModel(modelo4_);
    mshFlexGrid4_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshFlexGrid4_->setSelectionMode(QAbstractItemView::NoSelection);
    mshFlexGrid4_->verticalHeader()->setDefaultSectionSize(44);
    mshFlexGrid4_->verticalHeader()->hide();
    // Widths are in twips, 15 to a pixel at 96 dpi: 1800 becomes 120 pixels, and 1000 becomes 66
    // by whole division. The loop runs over EntradaArbol::kColumnas for both variants, so each
    // width table needs at least that many entries.
    const int anchos[] = {1000, 1800, 1800, 1200, 1100, 1200, 1200};
    for (int c = 0; c < EntradaArbol::kColumnas; ++c)
        mshFlexGrid4_->setColumnWidth(c, (Propia() ? EntradaConfgContab::AnchosTwips()[c] : anchos[c]) / 15);
    // The editor is a child of the viewport, not of the table, so the rectangle visualRect returns
    // can be used directly as its geometry in UbicarEditor.
    text8_ = new QLineEdit(mshFlexGrid4_->viewport());
    text8_->setObjectName(QStringLiteral("Text8"));
    text8_->setStyleSheet(QStringLiteral("background: rgb(255,255,128)"));
    EntradaTactil::Instalar(text8_);
    mshFlexGrid5_ = new QListWidget(zonaComprobante_);
    mshFlexGrid5_->setObjectName(QStringLiteral("MSHFlexGrid5"));
    mshFlexGrid5_->setMaximumWidth(320);
    // The row under the pointer or the arrow keys is the green one; the others light green.
    mshFlexGrid5_->setMouseTracking(true);
    mshFlexGrid5_->setSelectionMode(QAbstractItemView::SingleSelection);
    mshFlexGrid5_->setStyleSheet(QStringLiteral("QListWidget::item { background: rgb(192,255,192); color: black; min-height: 40px; } "
                                                "QListWidget::item:selected { background: rgb(0,255,0); color: black; }"));
    mshFlexGrid5_->hide();
    frame4_ = new QGroupBox(QStringLiteral("Crear un Tercero"), zonaComprobante_);
    frame4_->setObjectName(QStringLiteral("Frame4"));
    frame4_->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(192,192,255) }"));
    auto* lt = new QGridLayout(frame4_);
    text9_ = Caja(QStringLiteral("Text9"), frame4_);
    text10_ = Caja(QStringLiteral("Text10"), frame4_);
    lt->addWidget(new QLabel(QStringLiteral("Documento"), frame4_), 0, 0);
    lt->addWidget(text9_, 1, 0);
    lt->addWidget(new QLabel(QStringLiteral("Nombre"), frame4_), 2, 0);
    lt->addWidget(text10_, 3, 0);
    frame4_->hide();
    auto* lgrid = new QHBoxLayout;
    lgrid->addWidget(mshFlexGrid4_, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(mshFlexGrid5_);
    lado->addWidget(frame4_);
    lado->addStretch();
    lgrid->addLayout(lado);
    lv->addLayout(lgrid, 1);
    auto* lvb = new QHBoxLayout;
    lvb->addStretch();
    command4_ = PantallaContable::Boton(QStringLiteral("Guardar sin Registrar"), QStringLiteral("Command4"), zonaComprobante_, 1);
    command5_ = PantallaContable::Boton(QStringLiteral("Registrar"), QStringLiteral("Command5"), zonaComprobante_, 2);
    lvb->addWidget(command4_);
    lvb->addWidget(command5_);
    lv->addLayout(lvb);
    command4_->hide();
    command5_->setVisible(!variante_.registra);

    // The query and voucher areas share one column. A hidden widget takes no room in a layout, so
    // whichever is shown fills the space.
    auto* derecha = new QVBoxLayout;
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame2_);
    arriba->addWidget(frame1_, 1);
    arriba->addStretch();
    derecha->addLayout(arriba);
    derecha->addWidget(zonaConsulta_, 1);
    derecha->addWidget(zonaComprobante_, 1);
    auto* principal = new QHBoxLayout(this);
    principal->addWidget(arbol_, 1);
    principal->addLayout(derecha, 3);
    resize(1300, 760);

    // These widgets send their key presses through eventFilter, which handles Enter and, in the
    // cell editor, the arrows.
    text2_->installEventFilter(this);
    text3_->installEventFilter(this);
    text8_->installEventFilter(this);
    text10_->installEventFilter(this);
    mshFlexGrid5_->installEventFilter(this);
    connect(mshFlexGrid5_, &QListWidget::itemEntered, this, [this](QListWidgetItem* it) { mshFlexGrid5_->setCurrentItem(it); });
    // Keeps confg_ aware of the highlighted row. MostrarLista fills the list with signals blocked,
    // so TeclaConfg passes the row again before it handles Enter.
    connect(mshFlexGrid5_, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (Propia()) confg_.PunteroLista(fila);
    });
    // Wraps a handler in the error boundary under the name of its action, so a failure is reported
    // with the action that raised it.
    auto A = [](const char* accion, auto f) { return LimiteErrores::Accion(kPantallaFrmArbol, QString::fromLatin1(accion), f); };
    connect(arbol_, &QTreeWidget::itemExpanded, this, A("TreeView_Expand", [this](QTreeWidgetItem* n) { CargarNivel(n); }));
    connect(arbol_, &QTreeWidget::itemClicked, this, A("TreeView_NodeClick", [this](QTreeWidgetItem* n, int) { ClicNodo(n); }));
    // Qt emits itemChanged for changes made by code too, so ajustando_ stops the check marks set
    // here from starting the handler again. The new state goes down to the children first. Then a
    // check marks the ancestors, while an uncheck clears them just as far as no other checked
    // child holds them.
    connect(arbol_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
        if (ajustando_) return;
        ajustando_ = true;
        NodeChildrenCheck(n);
        if (n->checkState(0) == Qt::Checked)
            NodeParentsCheck(n);
        else if (n->parent())
            NodeSelectedCheck(n->parent());
        ajustando_ = false;
    });
    // textChanged also fires for setText, so the parent's code written by ClicNodo passes through
    // CodigoCambiado like typed text.
    connect(text2_, &QLineEdit::textChanged, this, A("Text2_Change", [this] { CodigoCambiado(); }));
    // The last grid row previews the account being created. With nothing but the heading row there
    // is no preview to update.
    connect(text3_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (mshFlexGrid2_->ContadorFilas() > 1) mshFlexGrid2_->TextMatrix(mshFlexGrid2_->ContadorFilas() - 1, 1, t);
    });
    connect(cmd1_, &BtnGeneral::Click, this, A("Cmd1_Click", [this] { Reiniciar(); }));
    connect(command1_, &BtnGeneral::Click, this, A("Command1_Click", [this] { Reiniciar(); }));
    // The form restarts only after a successful save, so a refused account stays on screen to be
    // corrected.
    connect(cmd2_, &BtnGeneral::Click, this, A("Cmd2_Click", [this] {
                if (GrabarCuenta()) Reiniciar();
            }));
    connect(cmd3_, &BtnGeneral::Click, this, A("Cmd3_Click", [this] {
                if (GrabarCuenta()) close();
            }));
    // textEdited fires for the user's typing and not for setText, so UbicarEditor can load a cell
    // into the box without it being taken as new input.
    connect(text8_, &QLineEdit::textEdited, this, A("Text8_Change", [this](const QString& t) {
                if (Propia())
                    EntradaConfgEditada(t);
                else
                    EntradaEditada(t);
            }));
    // Model rows count from 0 and entry rows from 1: a click on the first row gives fila = 1.
    // UbicarEditor takes the 1 off again.
    connect(mshFlexGrid4_, &QTableView::clicked, this, A("MSHFlexGrid4_Click", [this](const QModelIndex& i) {
                frame4_->hide();
                if (Propia()) {
                    confg_.OcultarLista();
                    mshFlexGrid5_->hide();
                    confg_.Clic(i.row() + 1, i.column());
                } else {
                    entrada_.fila = i.row() + 1;
                    entrada_.columna = i.column();
                }
                RefrescarEntrada();
            }));
    connect(mshFlexGrid4_, &QTableView::doubleClicked, this, A("MSHFlexGrid4_DblClick", [this](const QModelIndex&) { MostrarCrearTercero(); }));
    // The clicked row is made current first, because ElegirResaltada reads the list's current row.
    connect(mshFlexGrid5_, &QListWidget::itemClicked, this,
            A("MSHFlexGrid5_Click", [this](QListWidgetItem* it) {
                mshFlexGrid5_->setCurrentItem(it);
                ElegirResaltada();
            }));
    if (variante_.registra) connect(command5_, &BtnGeneral::Click, this, A("Command5_Click", [this] { Registrar(); }));
}

// Creates a node and, when its level has one below it, a placeholder child. That child makes the
// node expandable, tells CargarNivel by its text which level to read, and is what the user clicks
// to create an account there. Nodes of the auxiliary length are the deepest and get none.
QTreeWidgetItem* FrmArbol::NuevoNodo(QTreeWidgetItem* padre, const QString& texto, int largo) {
    auto* n = new QTreeWidgetItem(padre, {texto});
    n->setData(0, kRolLargo, largo);
    n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
    n->setCheckState(0, Qt::Unchecked);
    n->setSizeHint(0, QSize(0, 30));
    const QString marcador = MarcadorHijos(largo, variante_.largoAuxiliar);
    if (largo >= 0 && !marcador.isEmpty() && largo != variante_.largoAuxiliar) {
        auto* m = new QTreeWidgetItem(n, {marcador});
        // The length -1 keeps the placeholder apart from the root (0) and from real codes (1 or
        // more digits).
        m->setData(0, kRolLargo, -1);
        m->setFlags(m->flags() | Qt::ItemIsUserCheckable);
        m->setCheckState(0, Qt::Unchecked);
    }
    return n;
}

// Starts again with a lone, unread root. Accounts are queried again as nodes are expanded, so one
// created meanwhile appears. ajustando_ is held so that the rebuilding does not set off the check
// mark handler.
void FrmArbol::IniciarArbol() {
    ajustando_ = true;
    arbol_->clear();
    auto* raiz = NuevoNodo(nullptr, QStringLiteral("Plan de Cuentas"), 0);
    arbol_->addTopLevelItem(raiz);
    ajustando_ = false;
}

// Reads a node's children the first time it is expanded. The mark kRolCargado keeps a second
// expansion from adding them again, and a node without a placeholder has nothing to read.
void FrmArbol::CargarNivel(QTreeWidgetItem* nodo) {
    if (nodo->data(0, kRolCargado).toBool() || nodo->childCount() == 0) return;
    nodo->setData(0, kRolCargado, true);
    // The first child is the placeholder, since NuevoNodo adds it before any account. It stays in
    // place after loading, because it is still needed to create accounts.
    const QString marcador = nodo->child(0)->text(0);
    const int largo = LargoHijos(marcador, variante_.largoAuxiliar);
    if (largo == 0) return;
    // The root has no code, so its children are read with an empty prefix, which leaves just the
    // length to select them.
    const QString prefijo = nodo->data(0, kRolLargo).toInt() == 0 ? QString() : CodigoDeTexto(nodo->text(0));
    ajustando_ = true;
    // The text is the code, two spaces and the name. ClicNodo counts on exactly this form when it
    // cuts out the name, so the separator cannot change on its own.
    for (const auto& c : DAO_Konta().CuentasHijas(prefijo, largo)) NuevoNodo(nodo, c.codigo + QStringLiteral("  ") + c.nombre, largo);
    ajustando_ = false;
}

// Copies the node's state to its descendants, depth first, as far as they have been read into the
// tree. It must run with ajustando_ set, or each setCheckState would start the handler again.
void FrmArbol::NodeChildrenCheck(QTreeWidgetItem* nodo) {
    for (int i = 0; i < nodo->childCount(); ++i) {
        nodo->child(i)->setCheckState(0, nodo->checkState(0));
        NodeChildrenCheck(nodo->child(i));
    }
}

// Copies the node's state to each ancestor up to the root. The handler calls it for a checked node
// only, so a checked account always has its whole path checked.
void FrmArbol::NodeParentsCheck(QTreeWidgetItem* nodo) {
    for (auto* p = nodo->parent(); p; p = p->parent()) p->setCheckState(0, nodo->checkState(0));
}

// Clears ancestors from the given node upwards and stops at the first one that still has a checked
// child. With 1105 and 1110 checked under 11, unchecking 1105 leaves 11 as it is; unchecking 1110
// as well then clears 11 and goes on to 1. A checked placeholder counts as a child too.
void FrmArbol::NodeSelectedCheck(QTreeWidgetItem* nodo) {
    for (auto* p = nodo; p; p = p->parent()) {
        for (int i = 0; i < p->childCount(); ++i)
            if (p->child(i)->checkState(0) == Qt::Checked) return;
        p->setCheckState(0, Qt::Unchecked);
    }
}

// Options 0 and 1 just set the mode, and the work starts with the next click on the tree. Option 2
// opens voucher entry at once.
void FrmArbol::ElegirOpcion(int i) {
    combo1_->setVisible(i == 0);
    label4_->setVisible(i == 0);
    // Clearing the month here makes later queries start from the current month again.
    if (i == 1) combo1_->setCurrentIndex(-1);
    if (i == 2) {
        frame2_->hide();
        zonaConsulta_->hide();
        PrepararComprobante();
    }
}

// Under the query option, the root gives the monthly balances, an account gives its movements and
// a placeholder is refused. Under the creation option it is the placeholder that counts: it stands
// for a new account below its parent node. With neither option checked the click does nothing.
void FrmArbol::ClicNodo(QTreeWidgetItem* nodo) {
    const QString texto = nodo->text(0);
    if (opt1_[0]->isChecked()) {
        if (EsMarcador(texto)) {
            PantallaContable::Mensaje(QStringLiteral("Escoja un Item con Numero de Codigo"));
            return;
        }
        if (nodo->data(0, kRolLargo).toInt() == 0) {
            MostrarSaldosMensuales();
            return;
        }
        MostrarMovimientosCuenta(CodigoDeTexto(texto));
        return;
    }
    if (!opt1_[1]->isChecked()) return;
    // The creation area opens on any node, but nothing is prepared until a placeholder is clicked.
    // Until then the tree stays enabled, so the user can go on to find one.
    frame1_->show();
    frame2_->hide();
    zonaComprobante_->hide();
    if (!EsMarcador(texto) || !nodo->parent()) return;
    const QString padre = CodigoDeTexto(nodo->parent()->text(0));
    if (!creacion_.Preparar(texto, padre, variante_.largoAuxiliar)) return;
    frame1_->setTitle(QStringLiteral("Crear ") + texto + QStringLiteral(" De:"));
    // The tree is locked until Reiniciar, so the parent cannot change while the new code is being
    // typed.
    arbol_->setEnabled(false);
    text1_->setText(nodo->parent()->text(0));
    // The path of the parent: its own level and the levels above it.
    QTreeWidgetItem* p = nodo->parent();
    // Maps a code length to its check box: 1 to 0, 2 to 1, 4 to 2 and 6 to 3. For the parent 1105
    // the walk marks boxes 2, 1 and 0, then stops at the root. The table ends at length 6, so
    // longer codes must be skipped before it is read.
    const int indices[] = {0, 0, 1, 0, 2, 0, 3};
    const char* const niveles[] = {"Clase", "Grupo", "Cuenta", "Sub Cuenta"};
    for (; p && p->data(0, kRolLargo).toInt() > 0; p = p->parent()) {
        const int largo = p->data(0, kRolLargo).toInt();
        if (largo > 6) continue;
        const int i = indices[largo];
        check_[i]->setChecked(true);
        // Skips the code and its two spaces: for "1105  Caja" the length is 4, and mid(6) leaves
        // "Caja".
        check_[i]->setText(QString::fromLatin1(niveles[i]) + QStringLiteral("   ") + p->text(0).mid(largo + 2));
    }
    mshFlexGrid2_->Limpiar();
    mshFlexGrid2_->Cols(2);
    mshFlexGrid2_->rows(1);
    mshFlexGrid2_->TextMatrix(0, 0, texto);
    mshFlexGrid2_->TextMatrix(0, 1, QStringLiteral("Nombre"));
    mshFlexGrid2_->ColWidth(1, 3500);
    for (const auto& h : creacion_.hermanos) mshFlexGrid2_->AddItem(h.codigo + u'\t' + h.nombre);
    // The row for the new account must come last, after its siblings, because the code and name
    // handlers write to the last row.
    mshFlexGrid2_->AddItem(padre + u'\t');
    label1_->setText(texto);
    // Fires CodigoCambiado, so creacion_ and the preview row must be ready by now. The cursor is
    // then put after the parent's code, where the remaining digits are typed.
    text2_->setText(padre);
    text2_->setFocus();
    text2_->setCursorPosition(padre.size());
}

// Runs on each change of the code box: strips what is not a digit, lets creacion_ decide which
// text to keep, puts that back in the box if it differs and copies it to the preview row. Changes
// made before a creation is prepared are ignored.
void FrmArbol::CodigoCambiado() {
    if (!creacion_.Preparada()) return;
    QString aviso;
    const QString texto = text2_->text();
    // Only digits: anything else is taken back at once.
    QString digitos;
    // Compares with '0' to '9' directly, since QChar::isDigit would also accept digits of other
    // scripts.
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') digitos += c;
    const QString bueno = creacion_.CodigoCambiado(digitos, &aviso);
    if (bueno != texto) {
        // Without the blocker, setText would fire textChanged and run this method again from
        // inside itself.
        const QSignalBlocker b(text2_);
        text2_->setText(bueno);
        text2_->setCursorPosition(bueno.size());
    }
    if (!aviso.isEmpty()) PantallaContable::Mensaje(aviso);
    // Row 0 is the heading and must not be overwritten.
    const int ultima = mshFlexGrid2_->ContadorFilas() - 1;
    if (ultima >= 1) mshFlexGrid2_->TextMatrix(ultima, 0, bueno);
}

// Enter on the code moves on to the name if creacion_ accepts the code. Otherwise the reason is
// shown and the box goes back to the parent's code.
void FrmArbol::EnterCodigo() {
    const QString problema = creacion_.RevisarCodigo(text2_->text());
    if (problema.isEmpty()) {
        text3_->setFocus();
        return;
    }
    PantallaContable::Mensaje(problema);
    // The signal is blocked so that putting the prefix back is not handled as typing.
    const QSignalBlocker b(text2_);
    text2_->setText(creacion_.padre);
    text2_->setFocus();
}

// Reveals the save buttons without looking at the name; any problem is reported when GrabarCuenta
// runs.
void FrmArbol::EnterNombre() {
    cmd2_->show();
    cmd3_->show();
}

// Returns true only when the account was recorded, that is, when creacion_.Grabar gives a number
// above 0. Callers restart or close on true, so both a missing right and a refused account must
// return false.
bool FrmArbol::GrabarCuenta() {
    if (!DerechosPantalla::ExigirContabilidad()) return false;
    QString problema;
    if (creacion_.Grabar(text2_->text(), text3_->text(), &problema) > 0) return true;
    PantallaContable::Mensaje(problema);
    return false;
}

// Drops an unfinished creation or query and brings back the options, an unlocked tree and the
// voucher area. It serves the restart buttons and also follows a successful "Grabar y Seguir".
void FrmArbol::Reiniciar() {
    cmd2_->hide();
    cmd3_->hide();
    arbol_->setEnabled(true);
    mshFlexGrid2_->Limpiar();
    const char* const niveles[] = {"Clase", "Grupo", "Cuenta", "Sub Cuenta", "Auxiliar"};
    for (int i = 0; i < 5; ++i) {
        check_[i]->setChecked(false);
        check_[i]->setText(QString::fromLatin1(niveles[i]));
    }
    for (int i = 0; i < 2; ++i) {
        // Qt does not let setChecked(false) clear the selected button of an exclusive group, so
        // exclusivity is lifted for the moment it takes.
        opt1_[i]->setAutoExclusive(false);
        opt1_[i]->setChecked(false);
        opt1_[i]->setAutoExclusive(true);
    }
    frame1_->hide();
    frame2_->show();
    {
        // creacion_ still holds the old creation at this point, so clearing the box must not reach
        // CodigoCambiado.
        const QSignalBlocker b(text2_);
        text2_->clear();
    }
    text3_->clear();
    creacion_ = CreacionCuenta{};
    IniciarArbol();
    mshFlexGrid3_->Limpiar();
    zonaConsulta_->hide();
    zonaComprobante_->show();
}

// Combo indexes start at 0, so March (index 2) gives 3. With no month chosen it is the month of
// today's clock.
int FrmArbol::MesConsulta() const { return combo1_->currentIndex() >= 0 ? combo1_->currentIndex() + 1 : Reloj::Hoy().month(); }

// The year comes from the working date when that is valid, and from the clock otherwise. The
// default month in MesConsulta always comes from the clock.
int FrmArbol::AnioConsulta() const { return FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema.year() : Reloj::Hoy().year(); }

// Shows one month's movements for the code and the accounts under it, since the query takes the
// code as a prefix. Codes that ConsultasCuenta does not allow are turned away before the database
// is read.
void FrmArbol::MostrarMovimientosCuenta(const QString& codigo) {
    if (!ConsultasCuenta::CodigoConsultable(codigo)) {
        PantallaContable::Mensaje(QStringLiteral("No hay consulta de movimientos para el codigo ") + codigo);
        return;
    }
    // Each entry is one grid row with tab-separated cells, the first being the headings. first()
    // needs that entry to exist even for a month without movements, and the headings must fit the
    // 6 columns set below.
    const QStringList filas = ConsultasCuenta::FilasMovimientos(DAO_Konta().MovimientosCuenta(codigo, AnioConsulta(), MesConsulta()));
    mshFlexGrid3_->Limpiar();
    mshFlexGrid3_->Cols(6);
    mshFlexGrid3_->rows(1);
    const QStringList titulos = filas.first().split(u'\t');
    for (int c = 0; c < titulos.size(); ++c) mshFlexGrid3_->TextMatrix(0, c, titulos[c]);
    mshFlexGrid3_->ColWidth(2, 2500);
    for (int i = 1; i < filas.size(); ++i) mshFlexGrid3_->AddItem(filas[i]);
    zonaComprobante_->hide();
    zonaConsulta_->show();
}

// Lists closing balances from January to the month of the working date, ignoring the month box: a
// working date in April asks for months 1 to 4. The number of columns follows the headings, so it
// grows with the month.
void FrmArbol::MostrarSaldosMensuales() {
    const int mes = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema.month() : Reloj::Hoy().month();
    const QStringList filas = ConsultasCuenta::FilasSaldos(DAO_Konta().SaldosMensuales(AnioConsulta(), mes), mes);
    const QStringList titulos = filas.first().split(u'\t');
    mshFlexGrid3_->Limpiar();
    mshFlexGrid3_->Cols(static_cast<int>(titulos.size()));
    mshFlexGrid3_->rows(1);
    for (int c = 0; c < titulos.size(); ++c) mshFlexGrid3_->TextMatrix(0, c, titulos[c]);
    mshFlexGrid3_->ColWidth(1, 2800);
    for (int c = 2; c < titulos.size(); ++c) mshFlexGrid3_->ColWidth(c, 1500);
    for (int i = 1; i < filas.size(); ++i) mshFlexGrid3_->AddItem(filas[i]);
    zonaComprobante_->hide();
    zonaConsulta_->show();
}

// Fills in today's date and the session user, then opens the entry area. The date is written as
// dd/MM/yyyy because Registrar reads it back in that format. The confg_ entry is prepared anew
// each time, before RefrescarEntrada reads its current cell.
void FrmArbol::PrepararComprobante() {
    const QString hoy = Reloj::Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    text5_->setText(hoy);
    text6_->setText(hoy);
    text7_->setText(UsuarioSesion().Nombre());
    if (Propia()) {
        confg_.PrepararComprobante();
        mshFlexGrid5_->hide();
    }
    zonaComprobante_->show();
    RefrescarEntrada();
}

// To be called after the entry's cells or position change. The cells are refreshed first, then the
// editor is placed over the current one.
void FrmArbol::RefrescarEntrada() {
    modelo4_->Refrescar();
    UbicarEditor();
}

// Puts the text box exactly over the current cell and gives it the focus. Entry rows count from 1,
// so fila 1 is model row 0.
void FrmArbol::UbicarEditor() {
    const int fila = Propia() ? confg_.fila : entrada_.fila;
    const int columna = Propia() ? confg_.columna : entrada_.columna;
    const QModelIndex i = modelo4_->index(fila - 1, columna);
    // Scrolling comes first because visualRect depends on the scroll position; measured earlier,
    // the box would land where the cell used to be.
    mshFlexGrid4_->scrollTo(i);
    text8_->setGeometry(mshFlexGrid4_->visualRect(i));
    // The box shows the cell it stands on, so moving on never overwrites that cell.
    text8_->setText(Propia() ? confg_.Celda(fila, columna) : entrada_.Celda(fila, columna));
    text8_->show();
    text8_->setFocus();
}

// Handles typing in the voucher grid: drops characters the entry does not accept, stores the rest
// in the current cell and searches for matches to offer in the list.
void FrmArbol::EntradaEditada(const QString& texto) {
    QString limpio;
    for (QChar c : texto)
        if (entrada_.AceptaCaracter(c)) limpio += c;
    if (limpio != texto) PantallaContable::Mensaje(QStringLiteral("Escriba por favor solo Numeros "), IconoMensaje::Error);
    entrada_.PonerCelda(entrada_.fila, entrada_.columna, limpio);
    // The cell is read back because what it holds can differ from what was typed; the box must
    // then show the stored text.
    const QString guardado = entrada_.Celda(entrada_.fila, entrada_.columna);
    if (guardado != texto) text8_->setText(guardado);
    modelo4_->Refrescar();
    // The matches are kept because the list returns a row number, which ElegirDeLista turns back
    // into a pair through opciones_.
    opciones_ = entrada_.Buscar();
    MostrarLista(opciones_);
}

// Shows the matches, or hides the list when there are none. The first row is highlighted so that
// there is a row to take at once. Signals are blocked because clearing and filling would otherwise
// report passing rows to confg_.
void FrmArbol::MostrarLista(const std::vector<std::pair<QString, QString>>& filas) {
    const QSignalBlocker bloqueo(mshFlexGrid5_);
    mshFlexGrid5_->clear();
    for (const auto& [a, b] : filas) mshFlexGrid5_->addItem(a + QStringLiteral("  ") + b);
    if (!filas.empty()) mshFlexGrid5_->setCurrentRow(0);
    // At most six rows show; the rest scroll.
    const int visibles = std::min<int>(static_cast<int>(filas.size()), EntradaConfgContab::kFilasListaVisibles);
    // Allows 44 pixels a row plus 4 for the frame: three matches give 3 * 44 + 4 = 136.
    mshFlexGrid5_->setFixedHeight(visibles * 44 + 4);
    mshFlexGrid5_->setVisible(!filas.empty());
}

// Takes the highlighted row, for both a click and Enter in the list. The current row is -1 when
// nothing is highlighted; ElegirDeLista rejects that value itself.
void FrmArbol::ElegirResaltada() {
    const int fila = mshFlexGrid5_->currentRow();
    if (Propia()) {
        mshFlexGrid5_->hide();
        if (confg_.ElegirLista(fila)) modelo4_->Refrescar();
        RefrescarEntrada();
        return;
    }
    ElegirDeLista(fila);
}

// Here confg_ takes the raw text and updates its own list, so this method just redraws the cells
// and shows the result.
void FrmArbol::EntradaConfgEditada(const QString& texto) {
    confg_.EntradaCambiada(texto);
    modelo4_->Refrescar();
    MostrarLista(confg_.lista);
}

// Passes a key to confg_ and carries out what its answer asks for. The key codes come from
// eventFilter as EntradaArbol constants, so those of EntradaConfgContab must have the same values.
void FrmArbol::TeclaConfg(int tecla) {
    if (tecla == EntradaConfgContab::Enter && confg_.listaVisible) confg_.PunteroLista(mshFlexGrid5_->currentRow());
    const auto e = confg_.TeclaEntrada(tecla);
    // Returns before RefrescarEntrada, which would take the focus straight back to the cell
    // editor.
    if (e.enfocarLista) {
        mshFlexGrid5_->setFocus();
        return;
    }
    mshFlexGrid5_->setVisible(confg_.listaVisible);
    if (e.totales) {
        // A total of zero is shown as an empty label.
        label14_->setText(confg_.debitos.EsCero() ? QString() : FormatoMoneda(confg_.debitos));
        label15_->setText(confg_.creditos.EsCero() ? QString() : FormatoMoneda(confg_.creditos));
        command4_->show();
    }
    RefrescarEntrada();
}

// Puts the chosen match into the entry. In the third-party column the first value of the pair is
// stored and the editor moves on to Parcial; elsewhere the pair is handed over as an account,
// which may come back with a warning to show.
void FrmArbol::ElegirDeLista(int fila) {
    if (fila < 0 || fila >= static_cast<int>(opciones_.size())) return;
    const auto [a, b] = opciones_[fila];
    mshFlexGrid5_->hide();
    if (entrada_.columna == EntradaArbol::Tercero) {
        entrada_.PonerCelda(entrada_.fila, EntradaArbol::Tercero, a);
        entrada_.columna = EntradaArbol::Parcial;
    } else {
        const QString aviso = entrada_.ElegirCuenta({a, b});
        if (!aviso.isEmpty()) PantallaContable::Mensaje(aviso);
    }
    RefrescarEntrada();
}

// Handles Enter and the arrows in the voucher grid. The list is hidden first, since its matches
// belong to the cell being left. When EnterEnCelda returns true, the totals are shown and the
// buttons to save and record appear.
void FrmArbol::TeclaEntrada(int tecla) {
    mshFlexGrid5_->hide();
    if (tecla == EntradaArbol::Enter) {
        if (entrada_.EnterEnCelda()) {
            label14_->setText(entrada_.debitos.EsCero() ? QString() : FormatoMoneda(entrada_.debitos));
            label15_->setText(entrada_.creditos.EsCero() ? QString() : FormatoMoneda(entrada_.creditos));
            command4_->show();
            command5_->show();
        }
    } else {
        entrada_.MoverEditor(tecla);
    }
    RefrescarEntrada();
}

// Proposes the current cell's text as the document, so just the name is left to type. The first
// click of the double click has already hidden this frame, so it must be shown here.
void FrmArbol::MostrarCrearTercero() {
    mshFlexGrid5_->hide();
    frame4_->show();
    text9_->setText(entrada_.Celda(entrada_.fila, entrada_.columna));
    text10_->setFocus();
}

// Runs on Enter in the name box. After the right and both fields are checked, the third party is
// stored and its document goes into the current cell, which saves looking it up again.
void FrmArbol::CrearTercero() {
    if (!DerechosPantalla::ExigirContabilidad()) return;
    if (text9_->text().trimmed().isEmpty() || text10_->text().trimmed().isEmpty()) {
        PantallaContable::Mensaje(QStringLiteral("Escriba el documento y el nombre del tercero"));
        return;
    }
    DAO_Konta().CrearTercer(text9_->text(), text10_->text());
    frame4_->hide();
    entrada_.PonerCelda(entrada_.fila, entrada_.columna, text9_->text().trimmed());
    RefrescarEntrada();
}

// Builds the voucher from the entry and records it. The database is reached only if Armar finds no
// problem, and problema carries the reason from whichever step failed. On failure the form stays
// open with the entry intact.
void FrmArbol::Registrar() {
    if (!DerechosPantalla::ExigirContabilidad()) return;
    Comprobante c;
    // A date not written as dd/MM/yyyy becomes an invalid QDate, which is passed to Armar as it
    // is.
    QString problema = entrada_.Armar(combo2_->currentText(), QDate::fromString(text6_->text().trimmed(), QStringLiteral("dd/MM/yyyy")), &c);
    if (problema.isEmpty() && DAO_Konta().RegistrarComprobante(c, &problema) > 0) {
        PantallaContable::Mensaje(QStringLiteral("Comprobante Grabado"));
        close();
        return;
    }
    PantallaContable::Mensaje(QStringLiteral("El comprobante no se grabo: ") + problema, IconoMensaje::Error);
}

// Returning true consumes the key, so the widget never sees it; keys not handled here go on to the
// base class. Key_Return is the main key and Key_Enter the one on the number pad, and both count
// as Enter.
bool FrmArbol::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Runs the action at once inside the error boundary and reports the key as consumed.
    auto correr = [&](const char* accion, auto f) {
        LimiteErrores::Ejecutar(kPantallaFrmArbol, QString::fromLatin1(accion), f);
        return true;
    };
    if (o == text2_ && enter) return correr("Text2_KeyDown", [this] { EnterCodigo(); });
    if (o == text3_ && enter) return correr("Text3_KeyDown", [this] { EnterNombre(); });
    if (o == text10_ && enter) return correr("Text10_KeyDown", [this] { CrearTercero(); });
    if (o == mshFlexGrid5_) {
        // Up and Down move the list's own highlight; Enter takes it; the entry box keeps the work.
        if (enter) return correr("MSHFlexGrid5_KeyDown", [this] {
            ElegirResaltada();
            text8_->setFocus();
        });
        return QWidget::eventFilter(o, e);
    }
    // Must stand before the arrow handling below, which would take Down as a move to another cell.
    // With the list open, Down enters it at its first row.
    if (o == text8_ && k == Qt::Key_Down && mshFlexGrid5_->isVisible() && mshFlexGrid5_->count() > 0) {
        mshFlexGrid5_->setFocus();
        mshFlexGrid5_->setCurrentRow(0);
        return true;
    }
    if (o == text8_) {
        // 0 means a key this filter does not handle, such as a letter or digit, which then reaches
        // the box as normal typing. Left and Right are consumed too, so they change the cell and
        // do not move the cursor within the text.
        int tecla = 0;
        if (enter) tecla = EntradaArbol::Enter;
        if (k == Qt::Key_Left) tecla = EntradaArbol::Izquierda;
        if (k == Qt::Key_Right) tecla = EntradaArbol::Derecha;
        if (k == Qt::Key_Up) tecla = EntradaArbol::Arriba;
        if (k == Qt::Key_Down) tecla = EntradaArbol::Abajo;
        if (tecla && Propia()) return correr("Text8_KeyDown", [this, tecla] { TeclaConfg(tecla); });
        if (tecla) return correr("Text8_KeyDown", [this, tecla] { TeclaEntrada(tecla); });
    }
    return QWidget::eventFilter(o, e);
}

// The same form with auxiliary codes of 9 digits and registra off, so the voucher area starts
// hidden and the type and numbering lists stay empty.
FrmConfgContab::FrmConfgContab(QWidget* parent)
    : FrmArbol(Variante{9, false, QStringLiteral("higg "), QStringLiteral("Consultas Contables")}, parent) {
    // Replaces the object name that the base constructor has already set to "FrmArbol".
    setObjectName(QStringLiteral("FrmConfgContab"));
}
