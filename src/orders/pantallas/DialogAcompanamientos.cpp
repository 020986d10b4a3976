/*
 * Edits the accompaniments of a product: rows of ingredients, each with a quantity and a group,
 * and the order of the groups. LogicaAcompanamientos holds the rows, the group order and the
 * ingredient being edited, without touching widgets; the dialog passes it what the user enters and
 * redraws from it with Mostrar. Choosing a product loads its stored lines, the side panel adds or
 * changes one row at a time, and the changes stay in memory until Grabar stores them all. Lineas
 * turns the group order into the numbers stored with the lines, and CargarProducto reads those
 * numbers back.
 */
#include "DialogAcompanamientos.h"

#include "ComunPantallas.h"

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Productos.h"
#include "catalog/DAO_Rzs.h"
#include "controls/BtnGeneral.h"
#include "controls/ControlPanelXP.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "base/LimitesCaptura.h"
#include "controls/CajaNumero.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>

using ModuleMsg::MsgCaja;

namespace {
const QString kPantallaDialogAcompanamientos = QStringLiteral("DialogAcompanamientos");
const QString kTitulo = QStringLiteral("Datos de Registro");
const QString kCampoCantidad = QStringLiteral("Cantidad");
// The order here has to match kEncabezados, the cell list in Mostrar and the column count in
// PrepararTablas.
enum ColumnaReceta { CIndex, CNombre, CCnt, CUnidad, CGrupo, CEditar, CEliminar, COrden };
const QStringList kEncabezados{QStringLiteral("Index"),  QStringLiteral("Nombre Insumo"), QStringLiteral("Cnt"),
                               QStringLiteral("Unidad"), QStringLiteral("Grupo"),         QStringLiteral("Editar"),
                               QStringLiteral("Eliminar"), QStringLiteral("Orden")};

// A search box whose line is a finger high.
void Tactil(TextSearch* b) {
    // The margins count towards the line's size hint, so they are set before the minimum height is
    // taken from it.
    b->TextBuscar->setTextMargins(4, 10, 4, 10);
    b->setMinimumHeight(b->TextBuscar->sizeHint().height());
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Every digit the quantity has, with the decimal comma the box reads.
QString TextoCantidad(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }
} // namespace

void LogicaAcompanamientos::CargarProducto(qint64 codigo, const QString& nombre) {
    Producto = codigo;
    NombreProducto = nombre;
    Filas.clear();
    // -1 means that no row is being edited.
    FilaActual = -1;
    for (const RegLineaReceta& r : DAO_Rzs().ListaInsumosReceta(QString::number(codigo), {})) {
        // A line without an ingredient name is not a row to edit; Lineas produces one for a
        // product that has no accompaniments.
        if (r.Insumo.isEmpty()) continue;
        // Tipo holds the word VARIABLE and the group's number: for "VARIABLE 2", dropping eight
        // characters and trimming leaves "2" as the order. The quantity is kept both as text to
        // show and as the number to store.
        Filas.push_back({QString::number(r.IdInsumo), r.Insumo, TextoCantidad(r.Cantidad), r.Medida, r.NombreGrupo,
                         r.Tipo.mid(8).trimmed(), r.Cantidad});
    }
    // By the group's number: read as text, group 10 would come before group 2.
    std::stable_sort(Filas.begin(), Filas.end(),
                     [](const FilaAcompanamiento& a, const FilaAcompanamiento& b) { return a.Orden.toInt() < b.Orden.toInt(); });
    // Runs after the sort, because the group list is read from the order of the rows.
    CargarOrdenGrupos();
}

// Puts an empty row at the end and makes it the current one. Its empty Codigo marks it as
// unfinished until Aceptar fills it; CerrarEditor takes it off again if the user gives up.
void LogicaAcompanamientos::AgregarNuevo() {
    Filas.push_back({});
    FilaActual = static_cast<int>(Filas.size()) - 1;
    Insumo = {};
}

void LogicaAcompanamientos::Editar(int fila) {
    if (fila < 0 || fila >= static_cast<int>(Filas.size())) return;
    FilaActual = fila;
    // A copy is edited, so choosing another ingredient does not change the row until Aceptar
    // writes it back.
    Insumo = Filas[fila];
}

// Checks the ingredient, the quantity and the group in that order and returns the first problem,
// or empty text once the row is written. No row is changed before all three checks pass. The
// dialog chooses which box to focus from the wording of the message, so the texts and that choice
// have to change together.
QString LogicaAcompanamientos::Aceptar(const QString& cantidad, const QString& grupo) {
    if (Insumo.Codigo.isEmpty()) return QStringLiteral("Debe seleccionar un insumo");
    // The one bound rule: a quantity above zero and within the bound, read as typed.
    double v = 0;
    if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad, kCampoCantidad, cantidad, &v, true); !p.isEmpty())
        return p;
    if (grupo.trimmed().isEmpty()) return QStringLiteral("Debe seleccionar un grupo");
    // Without a valid current row, as after Eliminar has reset it, the accepted data goes into a
    // new row at the end.
    if (FilaActual < 0 || FilaActual >= static_cast<int>(Filas.size())) {
        Filas.push_back({});
        FilaActual = static_cast<int>(Filas.size()) - 1;
    }
    FilaAcompanamiento& f = Filas[FilaActual];
    f.Codigo = Insumo.Codigo;
    f.Nombre = Insumo.Nombre;
    // The text is rebuilt from the number that was read, so the table shows one form: 1.5 appears
    // as "1,5" even if more zeros were typed.
    f.Cantidad = TextoCantidad(v);
    f.Valor = v;
    f.Unidad = Insumo.Unidad.isEmpty() ? QStringLiteral("Unidad") : Insumo.Unidad;
    // Groups are matched by exact text, so trimming and upper case make "salsas " and "Salsas" the
    // same group.
    f.Grupo = grupo.trimmed().toUpper();
    CargarOrdenGrupos();
    return {};
}

void LogicaAcompanamientos::CerrarEditor() {
    // Only the last row can be the one AgregarNuevo has just added; a row that already has an
    // ingredient is kept.
    if (!Filas.empty() && Filas.back().Codigo.isEmpty()) Filas.pop_back();
    // Keeps the current row inside the shortened list: with three rows and the third dropped, 2
    // becomes 1. An empty list gives -1, because the size is cast to int before the subtraction.
    FilaActual = std::min(FilaActual, static_cast<int>(Filas.size()) - 1);
}

void LogicaAcompanamientos::Eliminar(int fila) {
    if (fila < 0 || fila >= static_cast<int>(Filas.size())) return;
    Filas.erase(Filas.begin() + fila);
    // The rows after the erased one move up, so the old index could point at a neighbour.
    FilaActual = -1;
}

// Lists each group name once, in the order of first appearance, as choices for the group box.
QStringList LogicaAcompanamientos::Grupos() const {
    QStringList g;
    for (const auto& f : Filas)
        if (!f.Grupo.isEmpty() && !g.contains(f.Grupo)) g << f.Grupo;
    return g;
}

void LogicaAcompanamientos::CargarOrdenGrupos() {
    OrdenGrupos.clear();
    QString anterior;
    for (const auto& f : Filas) {
        if (f.Grupo.isEmpty()) continue;
        if (f.Grupo != anterior) OrdenGrupos << f.Grupo;
        anterior = f.Grupo;
    }
}

void LogicaAcompanamientos::SubirGrupo(int j) {
    // The first group has nothing above it, so 0 is ignored. Only the group list changes here; the
    // rows follow when Lineas runs.
    if (j > 0 && j < OrdenGrupos.size()) OrdenGrupos.swapItemsAt(j, j - 1);
}

// Builds the lines to store from the rows. It is not const: it writes each row's group position
// into Orden and sorts Filas by it before reading them.
std::vector<RegLineaReceta> LogicaAcompanamientos::Lineas() {
    // Positions count from 1: with SALSAS before BEBIDAS in the list, their rows get "1" and "2".
    // An unfinished row has no group and keeps an empty Orden, which reads as 0, so it sorts first
    // and is skipped below.
    for (auto& f : Filas)
        for (int j = 0; j < OrdenGrupos.size(); ++j)
            if (f.Grupo == OrdenGrupos[j]) f.Orden = QString::number(j + 1);
    // The sort is stable, so rows of the same group keep the order in which the user sees them.
    std::stable_sort(Filas.begin(), Filas.end(),
                     [](const FilaAcompanamiento& a, const FilaAcompanamiento& b) { return a.Orden.toInt() < b.Orden.toInt(); });
    std::vector<RegLineaReceta> l;
    // Counts the groups that are really written and not the positions in Orden, so the stored
    // numbers have no gaps: if only positions 2 and 3 have rows, they are stored as 1 and 2.
    int n = 1;
    QString actual;
    for (const auto& f : Filas) {
        // A line added and never accepted is not saved; the others are.
        if (f.Codigo.isEmpty() || f.Nombre.isEmpty()) continue;
        // The first stored row sets the group without raising the number; later rows raise it when
        // the group name changes.
        if (l.empty()) actual = f.Grupo;
        else if (f.Grupo != actual) {
            ++n;
            actual = f.Grupo;
        }
        RegLineaReceta r;
        r.IdProducto = Producto;
        r.IdInsumo = f.Codigo.toLongLong();
        r.Producto = NombreProducto;
        r.Insumo = f.Nombre;
        r.Cantidad = f.Valor;
        r.Medida = f.Unidad;
        // CargarProducto cuts the number out at a fixed place, so the word before it must keep its
        // eight letters.
        r.Tipo = QStringLiteral("VARIABLE %1").arg(n);
        r.NombreGrupo = f.Grupo;
        l.push_back(r);
    }
    // With no row to store, one line is still returned, with the product as its own ingredient and
    // no ingredient name, so the list handed to GuardarRecetaVariable is never empty and still
    // tells which product it is for.
    if (l.empty()) {
        RegLineaReceta r;
        r.IdProducto = Producto;
        r.IdInsumo = Producto;
        r.Producto = QString::number(Producto);
        l.push_back(r);
    }
    return l;
}

void LogicaAcompanamientos::Guardar() { DAO_Rzs().GuardarRecetaVariable(Lineas()); }

bool DialogAcompanamientos::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Acompañamientos", "Registrar Acompañamientos", "Eliminar Acompañamientos"}); }

DialogAcompanamientos::DialogAcompanamientos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogAcompanamientos);
    setWindowTitle(QStringLiteral("ACOMPANAMIENTOS"));
    TextNombreProducto = new TextSearch(this);
    TextNombreProducto->setObjectName(QStringLiteral("TextNombreProducto"));
    TextNombreProducto->setCaption(QStringLiteral("Producto"));
    Tactil(TextNombreProducto);
    msgTablaReceta = new QTableWidget(this);
    msgTablaReceta->setObjectName(QStringLiteral("msgTablaReceta"));
    msgTablaReceta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgTablaReceta->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgTablaReceta->verticalHeader()->setDefaultSectionSize(40);
    auto* lblCaption = new QLabel(QStringLiteral("Orden Acompañamientos"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    msgListaOrden = new QTableWidget(this);
    msgListaOrden->setObjectName(QStringLiteral("msgListaOrden"));
    msgListaOrden->horizontalHeader()->hide();
    msgListaOrden->verticalHeader()->hide();
    msgListaOrden->verticalHeader()->setDefaultSectionSize(40);
    msgListaOrden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 1800 twips are 120 pixels, so the list is 180 wide. Its columns take 120 and 36, which
    // leaves 24 for the frame and a scroll bar.
    msgListaOrden->setFixedWidth(PantallasOrders::Pixeles(1500 + 300) + 60);
    CommandNuevo = new BtnGeneral(this);
    CommandNuevo->setObjectName(QStringLiteral("CommandNuevo"));
    CommandNuevo->setTipo(2);
    CommandNuevo->setCaption(QStringLiteral("Agregar Nuevo"));
    // Wider than the standard button, so that its two-word caption fits beside the icon.
    CommandNuevo->setFixedWidth(190);
    // The inner button takes its size from the control, so this has to come after the new width is
    // set.
    CommandNuevo->cmdGeneral->setGeometry(0, 0, CommandNuevo->width(), CommandNuevo->height());
    ButtonGrabar = new BtnGeneral(this);
    ButtonGrabar->setObjectName(QStringLiteral("ButtonGrabar"));
    ButtonGrabar->setTipo(1);
    ButtonSalir = new BtnGeneral(this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setTipo(3);

    cpxDatoAcompanamiento = new ControlPanelXP(this);
    cpxDatoAcompanamiento->setObjectName(QStringLiteral("cpxDatoAcompanamiento"));
    cpxDatoAcompanamiento->setCaption(QStringLiteral("Dato Acompanamiento"));
    cpxDatoAcompanamiento->setCanExpand(false);
    cpxDatoAcompanamiento->setSizeHeight(4500);
    // 4500 twips are 300 pixels on screen.
    cpxDatoAcompanamiento->setFixedHeight(PantallasOrders::Pixeles(4500));
    txtNombreInsumo = new TextSearch(cpxDatoAcompanamiento);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setCaption(QStringLiteral("Nombre"));
    Tactil(txtNombreInsumo);
    txtCantidad = new TextValidador(cpxDatoAcompanamiento);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setTipo(3);
    txtCantidad->setCaption(QStringLiteral("Cantidad"));
    // The box is marked with the same number class and field name that
    // LogicaAcompanamientos::Aceptar checks; change both together.
    CajaNumero::Marcar(txtCantidad, LimitesCaptura::ClaseNumero::Cantidad, kCampoCantidad, true);
    txtCantidad->setText(QStringLiteral("0"));
    txtCantidad->setFixedSize(110, 44);
    LabelMedida = new QLabel(QStringLiteral("Medida"), cpxDatoAcompanamiento);
    LabelMedida->setObjectName(QStringLiteral("LabelMedida"));
    LabelMedida->setMinimumWidth(90);
    auto* lblGrupo = new QLabel(QStringLiteral("Nombre Grupo"), cpxDatoAcompanamiento);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    cmbGrupo = new QComboBox(cpxDatoAcompanamiento);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setEditable(true);
    cmbGrupo->setMinimumHeight(44);
    CommandButtonAceptar = new BtnGeneral(cpxDatoAcompanamiento);
    CommandButtonAceptar->setObjectName(QStringLiteral("CommandButtonAceptar"));
    CommandButtonAceptar->setTipo(1);
    CommandButtonAceptar->setCaption(QStringLiteral("Aceptar"));
    btnCerrar = new BtnGeneral(cpxDatoAcompanamiento);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setTipo(3);
    auto* lp = new QGridLayout(cpxDatoAcompanamiento);
    // The top margin leaves room for the panel's own header, which the layout knows nothing about.
    lp->setContentsMargins(8, ControlPanelXP::kAltoCabecera + 8, 8, 8);
    lp->addWidget(txtNombreInsumo, 0, 0, 1, 3);
    lp->addWidget(txtCantidad, 1, 0);
    lp->addWidget(LabelMedida, 1, 1);
    lp->addWidget(lblGrupo, 2, 0);
    lp->addWidget(cmbGrupo, 2, 1, 1, 2);
    lp->addWidget(CommandButtonAceptar, 3, 1);
    lp->addWidget(btnCerrar, 3, 2);
    // The panel stays hidden until a row is added or edited.
    cpxDatoAcompanamiento->hide();

    auto* botones = new QHBoxLayout;
    botones->addWidget(CommandNuevo);
    botones->addStretch(1);
    botones->addWidget(ButtonGrabar);
    botones->addWidget(ButtonSalir);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(msgTablaReceta, 1);
    izquierda->addLayout(botones);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(lblCaption);
    derecha->addWidget(msgListaOrden, 1);
    derecha->addWidget(cpxDatoAcompanamiento);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(izquierda, 1);
    abajo->addLayout(derecha);
    auto* l = new QVBoxLayout(this);
    l->addWidget(TextNombreProducto);
    l->addLayout(abajo, 1);

    // Wraps a handler in the error boundary under this window's name and the given action name.
    const auto accion = [](const char* n, auto f) { return LimiteErrores::Accion(kPantallaDialogAcompanamientos, QString::fromLatin1(n), f); };
    connect(TextNombreProducto, &TextSearch::SelectOption, this, accion("TextNombreProducto_SelectOption", [this](const QStringList& v) { ElegirProducto(v); }));
    connect(txtNombreInsumo, &TextSearch::SelectOption, this, accion("txtNombreInsumo_SelectOption", [this](const QStringList& v) { ElegirInsumo(v); }));
    connect(CommandNuevo, &BtnGeneral::Click, this, accion("CommandNuevo_Click", [this] { AgregarNuevo(); }));
    connect(msgTablaReceta, &QTableWidget::cellClicked, this, accion("msgTablaReceta_Click", [this](int f, int c) { ClickReceta(f, c); }));
    connect(msgListaOrden, &QTableWidget::cellClicked, this, accion("msgListaOrden_Click", [this](int f, int c) { ClickOrden(f, c); }));
    connect(CommandButtonAceptar, &BtnGeneral::Click, this, accion("CommandButtonAceptar_Click", [this] { Aceptar(); }));
    connect(btnCerrar, &BtnGeneral::Click, this, [this] { CerrarPanel(); });
    connect(ButtonGrabar, &BtnGeneral::Click, this, accion("ButtonGrabar_Click", [this] { Grabar(); }));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);

    // The catalogue reads run inside the error boundary, so a failure there does not escape from
    // the constructor.
    LimiteErrores::Ejecutar(kPantallaDialogAcompanamientos, QStringLiteral("Form_Load"), [this] {
        plataforma::Recordset productos = DAO_Productos().getAllNombresRs();
        TextNombreProducto->setNumeroResultados(8);
        TextNombreProducto->setColumnaFiltro(1);
        TextNombreProducto->CargarRecordSet(productos);
        txtNombreInsumo->CargarConsulta(DAO_Inventar().getNombresInsumosSql(5, false));
        txtNombreInsumo->setNumeroResultados(5);
        txtNombreInsumo->setColumnaFiltro(1);
        // Columns 2, 3 and 5 get no width, which leaves 0, 1 and 4 in view.
        for (auto [c, w] : std::vector<std::pair<int, int>>{{0, 1000}, {1, 2700}, {2, 0}, {3, 0}, {4, 800}, {5, 0}}) txtNombreInsumo->setColWidth(c, w);
        PrepararTablas();
    });
}

// Empties the editor boxes and both tables. It touches widgets only; the rows in logica_ are
// loaded or cleared by the callers.
void DialogAcompanamientos::PrepararTablas() {
    txtNombreInsumo->setText({});
    txtCantidad->setText({});
    cmbGrupo->clear();
    msgTablaReceta->clear();
    msgTablaReceta->setColumnCount(8);
    msgTablaReceta->setRowCount(0);
    // clear() removes the header texts as well as the cells, so they are set again each time.
    msgTablaReceta->setHorizontalHeaderLabels(kEncabezados);
    msgTablaReceta->setColumnHidden(CIndex, true);
    msgTablaReceta->setColumnHidden(COrden, true);
    msgTablaReceta->horizontalHeader()->setSectionResizeMode(CNombre, QHeaderView::Stretch);
    // The extra 16 pixels leave room for the cell's padding: 600 twips become 40 + 16 = 56.
    for (auto [c, w] : std::vector<std::pair<int, int>>{{CCnt, 600}, {CUnidad, 1200}, {CGrupo, 1700}, {CEditar, 800}, {CEliminar, 800}})
        msgTablaReceta->setColumnWidth(c, PantallasOrders::Pixeles(w) + 16);
    msgListaOrden->clear();
    msgListaOrden->setColumnCount(2);
    msgListaOrden->setRowCount(0);
    msgListaOrden->setColumnWidth(0, PantallasOrders::Pixeles(1500) + 20);
    msgListaOrden->setColumnWidth(1, 36);
}

// Redraws both tables and the group choices from logica_. Handlers call it after they change the
// rows or the group order, since the tables do not follow those lists by themselves.
void DialogAcompanamientos::Mostrar() {
    const auto& filas = logica_.Filas;
    msgTablaReceta->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const auto& f = filas[i];
        const QStringList celdas{f.Codigo, f.Nombre, f.Cantidad, f.Unidad, f.Grupo, QStringLiteral("✎"), QStringLiteral("✖"), f.Orden};
        for (int c = 0; c < celdas.size(); ++c) {
            // The table takes ownership of each item and deletes the one it replaces, so repeated
            // redraws do not pile up.
            auto* item = new QTableWidgetItem(celdas[c]);
            if (c == CEditar || c == CEliminar) item->setTextAlignment(Qt::AlignCenter);
            msgTablaReceta->setItem(i, c, item);
        }
    }
    if (logica_.FilaActual >= 0) msgTablaReceta->selectRow(logica_.FilaActual);
    msgListaOrden->setRowCount(static_cast<int>(logica_.OrdenGrupos.size()));
    for (int j = 0; j < logica_.OrdenGrupos.size(); ++j) {
        msgListaOrden->setItem(j, 0, new QTableWidgetItem(logica_.OrdenGrupos[j]));
        auto* mas = new QTableWidgetItem(QStringLiteral("+"));
        mas->setTextAlignment(Qt::AlignCenter);
        msgListaOrden->setItem(j, 1, mas);
    }
    // clear() also wipes the text typed in the box, so it is saved first. With groups present the
    // first one is proposed; with none the typed text is put back.
    const QString texto = cmbGrupo->currentText();
    cmbGrupo->clear();
    cmbGrupo->addItems(logica_.Grupos());
    cmbGrupo->setCurrentText(logica_.Grupos().isEmpty() ? texto : logica_.Grupos().first());
}

void DialogAcompanamientos::MostrarEditor(bool v) {
    cpxDatoAcompanamiento->setVisible(v);
    if (v) txtNombreInsumo->setFocus();
}

// Takes the code from the first value and the name from the second. A missing value reads as empty
// text, which makes the code 0, the value Grabar treats as no product.
void DialogAcompanamientos::ElegirProducto(const QStringList& valores) {
    PrepararTablas();
    logica_.CargarProducto(valores.value(0).toLongLong(), valores.value(1));
    TextNombreProducto->setText(valores.value(1));
    // A product with no rows yet goes straight to the editor with a new row; AgregarNuevo does its
    // own redraw.
    if (logica_.Filas.empty()) AgregarNuevo();
    else Mostrar();
}

void DialogAcompanamientos::ElegirInsumo(const QStringList& valores) {
    const RegInsumo i = DAO_Inventar().getInsumo(valores.value(0), false);
    // Quantity and group stay empty here because Aceptar takes them from the boxes.
    logica_.Insumo = {i.Codigo, i.Nombre, {}, i.Medida, {}, {}};
    txtNombreInsumo->setText(i.Nombre);
    LabelMedida->setText(i.Medida.isEmpty() ? QStringLiteral("Unidad") : i.Medida);
}

void DialogAcompanamientos::AgregarNuevo() {
    txtNombreInsumo->setText({});
    txtCantidad->setText({});
    // The new row is added before the redraw, so that Mostrar draws and selects it.
    logica_.AgregarNuevo();
    Mostrar();
    MostrarEditor(true);
}

// Only the two icon columns react. Editing fills the panel from the copy that Editar made, and
// deleting asks first.
void DialogAcompanamientos::ClickReceta(int fila, int columna) {
    if (columna == CEditar) {
        logica_.Editar(fila);
        txtNombreInsumo->setText(logica_.Insumo.Nombre);
        txtCantidad->setText(logica_.Insumo.Cantidad);
        LabelMedida->setText(logica_.Insumo.Unidad.isEmpty() ? QStringLiteral("Unidad") : logica_.Insumo.Unidad);
        cmbGrupo->setCurrentText(logica_.Insumo.Grupo);
        MostrarEditor(true);
    } else if (columna == CEliminar) {
        if (MsgCaja(QStringLiteral("Esta seguro que desea eliminar este elemento"), IconoMensaje::Ninguno, BotonesMensaje::AceptarCancelar,
                    kTitulo) != RespuestaMensaje::Aceptar)
            return;
        logica_.Eliminar(fila);
        Mostrar();
    }
}

void DialogAcompanamientos::Aceptar() {
    const QString error = logica_.Aceptar(txtCantidad->Text(), cmbGrupo->currentText());
    if (!error.isEmpty()) {
        MsgCaja(error, IconoMensaje::Informacion, BotonesMensaje::Aceptar, kTitulo);
        // The box to correct is found from the message: one that mentions "insumo" leads to the
        // ingredient, one that starts with the quantity's field name to the quantity, and the rest
        // to the group.
        if (error.contains(QLatin1String("insumo"))) txtNombreInsumo->setFocus();
        else if (error.startsWith(kCampoCantidad)) txtCantidad->setFocus();
        else cmbGrupo->setFocus();
        return;
    }
    MostrarEditor(false);
    Mostrar();
}

void DialogAcompanamientos::CerrarPanel() {
    MostrarEditor(false);
    // The unfinished row is dropped before the redraw, so it disappears from the table too.
    logica_.CerrarEditor();
    Mostrar();
}

void DialogAcompanamientos::ClickOrden(int fila, int columna) {
    // Column 1 holds the "+" that moves a group up one place; a click on the group's name does
    // nothing.
    if (columna != 1) return;
    logica_.SubirGrupo(fila);
    Mostrar();
}

void DialogAcompanamientos::Grabar() {
    // The right is the user's when the recipe is stored, not only when the window opened.
    if (!PuedeAbrir()) return;
    if (logica_.Producto == 0) return;  // no product chosen yet
    // If storing throws, the lines below are not reached and the rows stay on screen for another
    // try.
    logica_.Guardar();
    logica_.Filas.clear();
    logica_.OrdenGrupos.clear();
    logica_.FilaActual = -1;
    PrepararTablas();
    MostrarEditor(false);
    TextNombreProducto->setText({});
    TextNombreProducto->setFocus();
}
