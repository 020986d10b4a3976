/*
 * Shows products with a blocked mark and categories with blocking hours, and stores what the user
 * changes. The two grids hold the pending state: clicks alter only cell texts and colours, and
 * saving reads the texts back. Choosing a category in the upper list saves the product marks on
 * screen before other rows replace them. Aceptar stores marks and hours in one transaction, then
 * CargarBloqueos loads everything again, as it did at the end of the constructor.
 */
#include "frmBloquearProductos.h"

#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/RegistrosConfiguracion.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Productos.h"
#include "controls/BtnGeneral.h"
#include "controls/EncuadreVentana.h"
#include "controls/Comun.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <QString>

namespace {
const QString kPantallaFrmBloquearProductos = QStringLiteral("frmBloquearProductos");
const QString kTodas = QStringLiteral("TODAS");
const QString kBloquearTodo = QStringLiteral("Bloquear Todo");
const QString kDesbloquearTodo = QStringLiteral("Desbloquear Todo");
const QString kHabilitado = QStringLiteral("X");
const QColor kGris(224, 224, 224);
const QColor kVerdeClaro(192, 255, 192);
const QColor kVerde(0, 255, 0);
const QColor kBlanco(255, 255, 255);
// Product grid: the code rides in a hidden column, so marks are stored by code and two products
// of the same name never take each other's mark.
enum { kColCategoria, kColProducto, kColMarca, kColCodigo };
// Columns of the category grid. The last one is hidden and holds "X" for a category with blocking
// hours; Aceptar picks the rows to store by it.
enum { kColNombreCat, kColHoraInicial, kColHoraFinal, kColHabilitado };
constexpr int kAltoFilaBloqueo = 44;
// Converts twips to pixels at 15 per pixel, rounded to the nearest: 3500 gives 3507 / 15 = 233,
// and 4500 gives 300.
int Pixeles(int twips) { return (twips + 7) / 15; }

// Both grids refuse typing and selection, so a cell changes only through the click handlers and no
// selection colour covers the row colours that show the state.
QTableWidget* Grilla(QWidget* padre, const QString& nombre) {
    auto* g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(kAltoFilaBloqueo);
    return g;
}

// The colour belongs to the items, and a cell without one is skipped, so a new row must have its
// items set before it is painted.
void PintarFila(QTableWidget* g, int fila, const QColor& color) {
    for (int c = 0; c < g->columnCount(); ++c)
        if (auto* item = g->item(fila, c)) item->setBackground(color);
}

QTableWidgetItem* Celda(const QString& texto) { return new QTableWidgetItem(texto); }
} // namespace

// These two characters are the state as well as its picture: clicks and saving decide whether a
// product is blocked by comparing the cell's text with them. The mark cell must therefore hold
// exactly one of the two and nothing else.
const QString frmBloquearProductos::MarcaBloqueado = QString(QChar(0x2611));
const QString frmBloquearProductos::MarcaLibre = QString(QChar(0x2610));

bool frmBloquearProductos::PuedeAbrir() { return DerechosPantalla::Exigir({"Bloquear Productos"}); }

frmBloquearProductos::frmBloquearProductos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmBloquearProductos);
    setWindowTitle(QStringLiteral("Bloquear Productos"));
    controles::IconoPrincipal(this);
    QFont fuente = font();
    fuente.setPointSize(11);
    setFont(fuente);

    stbProductosCategorias = new QTabWidget(this);
    stbProductosCategorias->setObjectName(QStringLiteral("stbProductosCategorias"));
    stbProductosCategorias->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; min-width: 160px; }"));
    TablaBloqueoProductos = Grilla(this, QStringLiteral("TablaBloqueoProductos"));
    auto* pagCategorias = new QWidget(this);
    msgBloqueoCategorias = Grilla(pagCategorias, QStringLiteral("msgBloqueoCategorias"));
    auto* lc = new QVBoxLayout(pagCategorias);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(msgBloqueoCategorias);
    stbProductosCategorias->addTab(TablaBloqueoProductos, QStringLiteral("Por Producto"));
    stbProductosCategorias->addTab(pagCategorias, QStringLiteral("Por Categoria"));

    // The hour list lies over the hour cell being edited and hides once an hour is chosen.
    cboHoraBloqueo = new QComboBox(msgBloqueoCategorias->viewport());
    cboHoraBloqueo->setObjectName(QStringLiteral("cboHoraBloqueo"));
    // The hours go from "00" to "23", padded to two digits, because they are matched as text with
    // the cells: 7 has to be "07".
    for (int h = 0; h < 24; ++h) cboHoraBloqueo->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    cboHoraBloqueo->setMinimumHeight(kAltoFilaBloqueo);
    cboHoraBloqueo->hide();

    cboBloqueo = new QComboBox(this);
    cboBloqueo->setObjectName(QStringLiteral("cboBloqueo"));
    cboBloqueo->setMinimumHeight(kAltoFilaBloqueo);
    cboBloqueo->setMinimumWidth(280);
    cboBloqueo->setEditable(true);  // shows "Seleccione la categoria" until one is chosen
    cboBloqueo->setInsertPolicy(QComboBox::NoInsert);
    cmdTodo = new BtnGeneral(this);
    cmdTodo->setObjectName(QStringLiteral("cmdTodo"));
    cmdTodo->setTipo(1);
    cmdTodo->setCaption(kBloquearTodo);
    cmdAceptar = new BtnGeneral(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setTipo(1);
    cmdAceptar->setCaption(QStringLiteral("Aceptar"));
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);
    cmdCerrar->setCaption(QStringLiteral("Cerrar"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cboBloqueo);
    arriba->addWidget(cmdTodo);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(cmdAceptar);
    abajo->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(stbProductosCategorias, 1);
    l->addLayout(abajo);

    connect(TablaBloqueoProductos, &QTableWidget::cellClicked, this, [this](int fila, int) { ClickProducto(fila); });
    connect(msgBloqueoCategorias, &QTableWidget::cellClicked, this, [this](int f, int c) { ClickCategoria(f, c); });
    // activated fires only when the user picks an entry. ClickCategoria can therefore preset the
    // hour without it being taken as a choice, and picking the same hour again still closes the
    // list.
    connect(cboHoraBloqueo, &QComboBox::activated, this, [this](int i) { ElegirHora(cboHoraBloqueo->itemText(i)); });
    // Here too only a user's pick counts, so refilling the list in CargarBloqueos does not start a
    // save.
    connect(cboBloqueo, &QComboBox::activated, this,
            LimiteErrores::Accion(kPantallaFrmBloquearProductos, QStringLiteral("cboBloqueo_Click"), [this] { ElegirCategoria(cboBloqueo->currentText()); }));
    connect(cmdTodo, &BtnGeneral::Click, this, [this] { ClickTodo(); });
    connect(cmdAceptar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmBloquearProductos, QStringLiteral("cmdAceptar_Click"), [this] { Aceptar(); }));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // Runs once the grids, the lists and the buttons exist, since loading writes into most of
    // them.
    LimiteErrores::Ejecutar(kPantallaFrmBloquearProductos, QStringLiteral("Form_Load"), [this] { CargarBloqueos(); });
    // Category and product columns whole, with room for the mark: never the grid's own small hint.
    const int columnas = Pixeles(3500) + Pixeles(4500) + 180;
    // The sum is 233 + 300 + 180 = 713 pixels, which makes the minimum width 773 and the size
    // asked for 813 by 600.
    setMinimumWidth(columnas + 60);
    controles::EncuadrarEnPantalla(this, QSize(columnas + 100, 600));
}

// Fills both grids and the category list from the database. It runs again after each Aceptar, so
// everything is emptied first and any mark or hour not yet stored is lost.
void frmBloquearProductos::CargarBloqueos() {
    CargarTablaProductos(QString());
    DAO_Productos productos;
    const QStringList categorias = productos.getCategorias(QString());
    cboBloqueo->clear();
    for (const QString& c : categorias)
        if (!c.isEmpty()) cboBloqueo->addItem(c);
    cboBloqueo->addItem(kTodas);
    // Adding the first entry to an empty list selects it, and changing the index rewrites the edit
    // text. The selection is therefore cleared first and the prompt written last.
    cboBloqueo->setCurrentIndex(-1);
    cboBloqueo->setEditText(QStringLiteral("Seleccione la categoria"));

    DAO_XX0100 conf;
    QStringList bloqueadas;
    for (const RegTresTextos& b : conf.getCategoriasBloqueadas())
        if (!b.Texto1.isEmpty()) bloqueadas << b.Texto1;
    cboHoraBloqueo->hide();
    // A remembered hour cell would point at a row about to be rebuilt, so the pending choice is
    // dropped.
    filaHora_ = columnaHora_ = -1;
    msgBloqueoCategorias->clear();
    msgBloqueoCategorias->setColumnCount(4);
    msgBloqueoCategorias->setHorizontalHeaderLabels(
        {QStringLiteral("Categoria"), QStringLiteral("Hora Inicial"), QStringLiteral("Hora Final"), QStringLiteral("Habilidado")});
    msgBloqueoCategorias->setRowCount(0);
    for (const QString& c : categorias) {
        if (c.isEmpty()) continue;
        const int fila = msgBloqueoCategorias->rowCount();
        msgBloqueoCategorias->insertRow(fila);
        // Starting values for a category without blocking hours. They also remain when the stored
        // text does not split into exactly two parts; "22**02" gives "22" and "02" and enables the
        // row.
        QString desde = QStringLiteral("00"), hasta = QStringLiteral("00"), habilitado;
        if (bloqueadas.contains(c)) {
            // The stored text as written ("22**02"), not the service-day hours the order screens read.
            const QStringList partes = conf.getVariable(QStringLiteral("BLQ ") + c).split(QStringLiteral("**"));
            if (partes.size() == 2) {
                desde = partes[0];
                hasta = partes[1];
                habilitado = kHabilitado;
            }
        }
        msgBloqueoCategorias->setItem(fila, kColNombreCat, Celda(c));
        msgBloqueoCategorias->setItem(fila, kColHoraInicial, Celda(desde));
        msgBloqueoCategorias->setItem(fila, kColHoraFinal, Celda(hasta));
        msgBloqueoCategorias->setItem(fila, kColHabilitado, Celda(habilitado));
        for (int col : {kColHoraInicial, kColHoraFinal}) msgBloqueoCategorias->item(fila, col)->setTextAlignment(Qt::AlignCenter);
        // Painting waits until the row's four items are in place.
        PintarFila(msgBloqueoCategorias, fila, habilitado.isEmpty() ? kBlanco : kVerde);
    }
    msgBloqueoCategorias->setColumnWidth(kColNombreCat, Pixeles(3500));
    msgBloqueoCategorias->setColumnWidth(kColHoraInicial, 140);
    msgBloqueoCategorias->setColumnWidth(kColHoraFinal, 140);
    msgBloqueoCategorias->setColumnHidden(kColHabilitado, true);
}

// Rebuilds the product grid for one category. Marks on screen are discarded, which is why
// ElegirCategoria saves them before calling this.
void frmBloquearProductos::CargarTablaProductos(const QString& categoria) {
    plataforma::Recordset rs = DAO_Productos().ProductosBloqueados(categoria);
    TablaBloqueoProductos->clear();
    TablaBloqueoProductos->setColumnCount(4);
    TablaBloqueoProductos->setHorizontalHeaderLabels(
        {QStringLiteral("CATEGORIA"), QStringLiteral("PRODUCTO"), QStringLiteral("BLOQUEADO S/N"), QStringLiteral("CODIGO")});
    TablaBloqueoProductos->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        // The placeholder row is no product.
        if (rs.Texto(QStringLiteral("NombreProducto")).trimmed() == QStringLiteral("*")) continue;
        // The row number is taken from the grid and not from the recordset, because skipped
        // records would leave gaps.
        const int fila = TablaBloqueoProductos->rowCount();
        TablaBloqueoProductos->insertRow(fila);
        const bool bloqueado = rs.Entero(QStringLiteral("bloquear")) != 0;
        TablaBloqueoProductos->setItem(fila, kColCategoria, Celda(rs.Texto(QStringLiteral("Categoria"))));
        TablaBloqueoProductos->setItem(fila, kColProducto, Celda(rs.Texto(QStringLiteral("NombreProducto"))));
        auto* marca = Celda(bloqueado ? MarcaBloqueado : MarcaLibre);
        marca->setTextAlignment(Qt::AlignCenter);
        QFont f = marca->font();
        f.setPointSize(16);
        marca->setFont(f);
        TablaBloqueoProductos->setItem(fila, kColMarca, marca);
        TablaBloqueoProductos->setItem(fila, kColCodigo, Celda(rs.Texto(QStringLiteral("CodigoAB"))));
        // Only blocked rows are coloured on loading. A product loaded as free keeps the plain
        // background, unlike one freed by a click, which turns light green.
        if (bloqueado) PintarFila(TablaBloqueoProductos, fila, kGris);
    }
    TablaBloqueoProductos->setColumnHidden(kColCodigo, true);
    TablaBloqueoProductos->setColumnWidth(kColCategoria, Pixeles(3500));
    TablaBloqueoProductos->setColumnWidth(kColProducto, Pixeles(4500));
    TablaBloqueoProductos->horizontalHeader()->setSectionResizeMode(kColMarca, QHeaderView::Stretch);
}

// Sets the mark and the row colour together, so they cannot disagree after a click. Only the
// screen changes; the mark reaches the database through GuardarBloqueoProductos.
void frmBloquearProductos::PintarProducto(int fila, bool bloqueado) {
    TablaBloqueoProductos->item(fila, kColMarca)->setText(bloqueado ? MarcaBloqueado : MarcaLibre);
    PintarFila(TablaBloqueoProductos, fila, bloqueado ? kGris : kVerdeClaro);
}

void frmBloquearProductos::ClickProducto(int fila) {
    if (fila < 0 || fila >= TablaBloqueoProductos->rowCount()) return;
    // A click on any column flips the product: the comparison is true for a free row, and that
    // true is the new blocked state.
    PintarProducto(fila, TablaBloqueoProductos->item(fila, kColMarca)->text() == MarcaLibre);
}

void frmBloquearProductos::ClickTodo() {
    const bool bloquear = cmdTodo->Caption() == kBloquearTodo;
    for (int f = 0; f < TablaBloqueoProductos->rowCount(); ++f) PintarProducto(f, bloquear);
    cmdTodo->setCaption(bloquear ? kDesbloquearTodo : kBloquearTodo);
}

void frmBloquearProductos::ElegirCategoria(const QString& categoria) {
    // Saving goes first because loading replaces the rows. If the right is refused, the grid stays
    // as it is with its marks.
    if (!GuardarBloqueoProductos()) return;
    CargarTablaProductos(categoria);
}

// Sends the code and state of each row shown, the free ones included, so that a removed mark is
// stored too. False means only that the user lacks the right. It serves ElegirCategoria on its own
// and also runs inside the transaction of Aceptar, so the DAO is given ConexionBD(), where that
// transaction is opened.
bool frmBloquearProductos::GuardarBloqueoProductos() {
    if (!DerechosPantalla::Exigir({"Bloquear Productos"})) return false;
    std::vector<std::pair<QString, bool>> marcas;
    for (int f = 0; f < TablaBloqueoProductos->rowCount(); ++f)
        marcas.emplace_back(TablaBloqueoProductos->item(f, kColCodigo)->text(),
                            TablaBloqueoProductos->item(f, kColMarca)->text() == MarcaBloqueado);
    DAO_Productos(ConexionBD()).GuardarBloqueos(marcas);
    return true;
}

// Opens the hour list over the clicked cell; clicks on the category name do nothing. The row and
// column are kept so that ElegirHora knows which cell to write.
void frmBloquearProductos::ClickCategoria(int fila, int columna) {
    if (fila < 0 || fila >= msgBloqueoCategorias->rowCount()) return;
    if (columna != kColHoraInicial && columna != kColHoraFinal) return;
    filaHora_ = fila;
    columnaHora_ = columna;
    // The list is not editable, so this selects the entry equal to the cell's text; a text outside
    // "00" to "23" leaves the previous entry selected.
    cboHoraBloqueo->setCurrentText(msgBloqueoCategorias->item(fila, columna)->text());
    // The rectangle is in viewport coordinates and the list is a child of the viewport, so it can
    // be used without conversion.
    const QRect r = msgBloqueoCategorias->visualItemRect(msgBloqueoCategorias->item(fila, columna));
    // The list is at least 100 pixels wide and 44 high, even over a narrowed column.
    cboHoraBloqueo->setGeometry(r.x(), r.y(), std::max(r.width(), 100), std::max(r.height(), kAltoFilaBloqueo));
    cboHoraBloqueo->show();
    cboHoraBloqueo->raise();
}

void frmBloquearProductos::ElegirHora(const QString& hora) {
    cboHoraBloqueo->hide();
    // Without a remembered cell, row -1 would have no item to write to.
    if (filaHora_ < 0) return;
    msgBloqueoCategorias->item(filaHora_, columnaHora_)->setText(hora);
    MarcarCategoria(filaHora_);
    // The choice is finished; the next one needs a new click on an hour cell.
    filaHora_ = columnaHora_ = -1;
}

// A category counts as blocked when either hour differs from "00". "22" to "00" is a block, while
// "00" to "00" is none, so putting both hours back to "00" empties the hidden column and lifts the
// block at the next Aceptar.
void frmBloquearProductos::MarcarCategoria(int fila) {
    const bool conHoras = msgBloqueoCategorias->item(fila, kColHoraInicial)->text() != QStringLiteral("00") ||
                          msgBloqueoCategorias->item(fila, kColHoraFinal)->text() != QStringLiteral("00");
    msgBloqueoCategorias->item(fila, kColHabilitado)->setText(conHoras ? kHabilitado : QString());
    PintarFila(msgBloqueoCategorias, fila, conHoras ? kVerde : kBlanco);
}

void frmBloquearProductos::Aceptar() {
    // Asked before the transaction opens, so a refusal has nothing to undo.
    if (!DerechosPantalla::Exigir({"Bloquear Productos"})) return;
    auto& c = ConexionBD();
    {
        // Product marks and category hours are stored together: a failure leaves both as they were.
        auto tx = c.Transaccion();
        // Returning here destroys the transaction without confirmar, so nothing of this save is
        // kept.
        if (!GuardarBloqueoProductos()) return;
        DAO_XX0100 conf;
        // Clearing comes before the inserts, which add one row for each category marked "X"; a
        // category whose hours were set back to "00" is not written again.
        conf.LimpiarBloqueoCategoria();
        for (int f = 0; f < msgBloqueoCategorias->rowCount(); ++f) {
            if (msgBloqueoCategorias->item(f, kColHabilitado)->text() != kHabilitado) continue;
            // LACTEOS from 22 to 02 is stored as "BLQ LACTEOS" with "22**02". CargarBloqueos looks
            // the row up by that prefix and splits the text at the asterisks, so the two must
            // change together.
            c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, ?)"),
                       QStringLiteral("BLQ ") + msgBloqueoCategorias->item(f, kColNombreCat)->text(),
                       msgBloqueoCategorias->item(f, kColHoraInicial)->text() + QStringLiteral("**") +
                           msgBloqueoCategorias->item(f, kColHoraFinal)->text());
        }
        // The block closes right after this, so the transaction has ended before the message box
        // waits for the user.
        tx.confirmar();
    }
    ModuleMsg::MsgCaja(QStringLiteral("Proceso completo"), IconoMensaje::Informacion);
    // Shows what was stored and brings the category list back to its prompt.
    CargarBloqueos();
}
