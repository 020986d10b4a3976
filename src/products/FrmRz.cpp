/*
 * Edits the recipe of one product, its ingredients with their quantities and two costs, and
 * exports all the recipes to a workbook. LogicaFrmRz holds the product and the lines and does the
 * database work; FrmRz draws them and lays an ingredient box and a quantity box over the grid.
 * Choosing a product loads its stored recipe; a chosen ingredient is checked and put in a line,
 * and then its quantity is asked for. filaEditada_ ties the open box to its line. Saving works out
 * the costs again in one transaction and clears the form, while closing or restarting clears it
 * without saving.
 */
#include "FrmRz.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/modTabla.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Rzs.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/CajaNumero.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <vector>

using ModuleMsg::MsgCaja;

namespace {
const QString kPantallaFrmRz = QStringLiteral("FrmRz");
const QString kSinProducto = QStringLiteral("<==   Registre el Nombre del Producto");
const QString kMedidaProducto = QStringLiteral("Medida del Producto");
const QString kCampoCantidad = QStringLiteral("Cantidad");
// The code is read as column 0 and the measure as column 3, so this order must hold.
enum Columna { CCodigo, CInsumo, CCantidad, CMedida, CCosto, CEstimado, CEliminar };
// One heading per value of Columna, in the same order; its size is also the grid's column count.
const QStringList kEncabezados{QStringLiteral("Codigo"),          QStringLiteral("Insumo"),         QStringLiteral("Cantidad"),
                               QStringLiteral("Medida"),          QStringLiteral("Costo Calculado"), QStringLiteral("Costo Estimado"),
                               QStringLiteral("Eliminar")};
constexpr int kAnchos[] = {1000, 0, 900, 2000, 1500, 1600, 1600};  // twips; the name takes the rest
constexpr int kAltoFila = 44;  // a finger high, and the height of the boxes laid over a cell
// The legend shows this highlight as a square of #FF8080, so the two have to be changed together.
constexpr quint32 kMateriaPrima = 0x8080FF;

QString Pesos(Moneda m) { return FormatoPesos(m, 2); }

// Makes a search box tall enough for a finger: at least kAltoFila, or more when its text with the
// added margins needs it.
void Tactil(TextSearch* b) {
    b->TextBuscar->setTextMargins(4, 10, 4, 10);
    b->setMinimumHeight(std::max(kAltoFila, b->TextBuscar->sizeHint().height()));
}
} // namespace

// ---- Logic ----

clsConnAdmin& LogicaFrmRz::c() const { return conexion_ ? *conexion_ : ConexionBD(); }

// Reads the item from the database at each call, so the costs are the current ones. Callers
// recognise an unknown item by its empty Codigo or Nombre.
RegInsumo LogicaFrmRz::Insumo(const QString& codigo) const { return DAO_Inventar(c()).getInsumo(codigo.trimmed(), false); }

// Up to 12 significant digits, a decimal comma and no grouping: 0.125 gives "0,125" and 1500 gives
// "1500".
QString LogicaFrmRz::TextoCantidad(double cantidad) { return QLocale::c().toString(cantidad, 'g', 12).replace(u'.', u','); }

bool LogicaFrmRz::LeerNumero(const QString& texto, double* valor) {
    QString s = texto.trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    if (valor) *valor = ok ? d : 0;
    return ok && !s.isEmpty();
}

// Replaces the product and its lines. The name kept is the one given by the caller, and it is the
// one written in the recipe lines.
void LogicaFrmRz::ElegirProducto(const QString& codigo, const QString& nombre) {
    Item = Insumo(codigo);
    // An item that is not found still keeps the chosen code, because the recipe is read and saved
    // by Item.Codigo.
    if (Item.Codigo.isEmpty()) Item.Codigo = codigo.trimmed();
    NombreProducto = nombre;
    CargarReceta();
}

// Replaces the lines with the stored recipe. The name, quantity and measure come from the recipe,
// but both unit costs come from the ingredient itself, read again for each line.
void LogicaFrmRz::CargarReceta() {
    Filas.clear();
    for (const RegLineaReceta& r : DAO_Rzs(c()).RecetaFijaConCostos(Item.Codigo, false)) {
        // A row without an ingredient name is not taken as a line, so the next save does not write
        // it back either.
        if (r.Insumo.isEmpty()) continue;
        const RegInsumo i = Insumo(QString::number(r.IdInsumo));
        FilaReceta f;
        f.Codigo = QString::number(r.IdInsumo);
        f.Insumo = r.Insumo;
        f.Cantidad = r.Cantidad;
        f.ConCantidad = true;
        f.Medida = r.Medida;
        f.CostoUnidad = i.Costo;
        f.EstimadoUnidad = i.CostoEstimado;
        Filas.push_back(f);
    }
}

// Tells whether an ingredient may not be entered because it is already there. The product itself
// counts as present, so a recipe cannot list its own product. `fila` is left out of the
// comparison, so choosing the same ingredient again for its own line is accepted; -1 leaves out no
// line.
bool LogicaFrmRz::InsumoRegistrado(const QString& codigo, int fila) const {
    const auto igual = [](const QString& a, const QString& b) {
        bool oa = false, ob = false;
        const qint64 na = a.trimmed().toLongLong(&oa), nb = b.trimmed().toLongLong(&ob);
        // Codes that both read as whole numbers are compared as numbers, so "0012" and "12" are
        // the same ingredient; otherwise the trimmed texts are compared.
        return oa && ob ? na == nb : a.trimmed() == b.trimmed();
    };
    if (igual(codigo, Item.Codigo)) return true;
    for (int i = 0; i < static_cast<int>(Filas.size()); ++i)
        if (i != fila && igual(codigo, Filas[i].Codigo)) return true;
    return false;
}

// Checks that the ingredient exists, that it is not repeated and that it is allowed as a
// component, in that order. The lines change after all three pass, so a refusal leaves the recipe
// as it was.
LogicaFrmRz::Eleccion LogicaFrmRz::ElegirInsumo(int fila, const QString& codigo) {
    const RegInsumo i = Insumo(codigo);
    if (i.Nombre.isEmpty()) return Eleccion::NoExiste;
    if (InsumoRegistrado(codigo, fila)) return Eleccion::Registrado;
    // Kept in a member because the return value says just that it was refused; the window shows
    // this text.
    Motivo = DAO_Rzs(c()).MotivoComponente(i.Codigo);
    if (!Motivo.isEmpty()) return Eleccion::Rechazada;
    // The blank entry row has the index after the last line: with three lines it is row 3, and a
    // choice made there appends a line that takes index 3.
    if (fila < 0 || fila >= static_cast<int>(Filas.size())) {
        Filas.emplace_back();
        fila = static_cast<int>(Filas.size()) - 1;
    }
    // The quantity and its flag are not touched, so changing the ingredient of an existing line
    // keeps its quantity, now costed with the new ingredient.
    FilaReceta& f = Filas[fila];
    f.Codigo = i.Codigo;
    f.Insumo = i.Nombre;
    f.Medida = i.Medida.trimmed().isEmpty() ? QStringLiteral("Unidad") : i.Medida;
    f.CostoUnidad = i.Costo;
    f.EstimadoUnidad = i.CostoEstimado;
    return Eleccion::Aceptada;
}

// Returns the reason for a refusal, or "" when the quantity was taken. A refused text leaves the
// line with its earlier quantity.
QString LogicaFrmRz::FijarCantidad(int fila, const QString& texto) {
    if (fila < 0 || fila >= static_cast<int>(Filas.size())) return QStringLiteral("Cantidad: elija primero un insumo.");
    double v = 0;
    if (QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad, kCampoCantidad, texto, &v, true); !p.isEmpty())
        return p;
    Filas[fila].Cantidad = v;
    // From here on the line counts in the totals and is stored; a line without this mark is still
    // waiting for its quantity.
    Filas[fila].ConCantidad = true;
    return {};
}

// The lines below move up by one, so a row number taken before this call may name another line
// afterwards. A row outside the lines is ignored.
void LogicaFrmRz::Eliminar(int fila) {
    if (fila >= 0 && fila < static_cast<int>(Filas.size())) Filas.erase(Filas.begin() + fila);
}

// Lines still waiting for a quantity are left out, as Lineas() leaves them out of what is stored.
Moneda LogicaFrmRz::TotalCosto() const {
    Moneda t;
    for (const FilaReceta& f : Filas)
        if (f.ConCantidad) t += f.Costo();
    return t;
}

Moneda LogicaFrmRz::TotalEstimado() const {
    Moneda t;
    for (const FilaReceta& f : Filas)
        if (f.ConCantidad) t += f.CostoEstimado();
    return t;
}

// Turns the lines into records to store. A line needs a positive numeric code, a quantity and an
// ingredient name; one that lacks any of these is passed over.
std::vector<RegLineaReceta> LogicaFrmRz::Lineas() const {
    std::vector<RegLineaReceta> l;
    const qint64 producto = Item.Codigo.trimmed().toLongLong();
    for (const FilaReceta& f : Filas) {
        bool ok = false;
        const qint64 insumo = f.Codigo.trimmed().toLongLong(&ok);
        if (!ok || insumo <= 0 || !f.ConCantidad || f.Insumo.isEmpty()) continue;
        RegLineaReceta r;
        r.IdProducto = producto;
        r.IdInsumo = insumo;
        r.Producto = NombreProducto;
        r.Insumo = f.Insumo;
        r.Cantidad = f.Cantidad;
        r.Medida = f.Medida;
        r.Tipo = QStringLiteral("FIJO");
        l.push_back(r);
    }
    // With no line left, one record with just the product goes out, so the call that stores the
    // recipe still knows whose recipe was emptied.
    if (l.empty()) {
        RegLineaReceta r;
        r.IdProducto = producto;
        r.Producto = NombreProducto;
        l.push_back(r);
    }
    return l;
}

// Stores the recipe and, on the product, the two costs that follow from it. Does nothing while no
// product is chosen. An exception leaves before Limpiar, so the lines remain for another try.
void LogicaFrmRz::Guardar() {
    if (!Elegido()) return;
    // The costs are those of the lines stored, read again inside the transaction: what was
    // shown may be older than the ingredients' current costs.
    auto tx = c().Transaccion();
    Moneda costo, estimado;
    for (const RegLineaReceta& l : Lineas()) {
        // Skips the record that stands for an emptied recipe; both costs of the product are then
        // stored as zero.
        if (l.IdInsumo <= 0) continue;
        const RegInsumo i = Insumo(QString::number(l.IdInsumo));
        // Unit cost times quantity: an ingredient of 1200 per unit with a quantity of 0.25 adds
        // 300.
        costo += i.Costo.Por(l.Cantidad);
        estimado += i.CostoEstimado.Por(l.Cantidad);
    }
    DAO_Rzs(c()).GuardarRecetaFija(Lineas());
    DAO_Inventar inventar(c());
    inventar.setCostoUEPS(costo, Item.Codigo);
    inventar.setCostoEstimado(estimado, Item.Codigo);
    // The recipe and both costs become final together, so the product does not keep costs of an
    // earlier recipe.
    tx.confirmar();
    Limpiar();
}

void LogicaFrmRz::Limpiar() {
    Item = RegInsumo();
    NombreProducto.clear();
    Filas.clear();
}

// Independent of the recipe being edited: it reads all the recipes, fills the given grid with them
// and writes the workbook from that grid's model. Without a connection it uses the DAO's default
// one. The result is that of the export.
bool LogicaFrmRz::ExportarTodas(const QString& ruta, QTableWidget* grilla, QProgressBar* barra, clsConnAdmin* conexion) {
    plataforma::Recordset rs = conexion ? DAO_Rzs(*conexion).getAllRs() : DAO_Rzs().getAllRs();
    modTabla::CargarTablaRecordset(rs, grilla);
    return ModuleExcel::ExportarTablaExcel(ruta, ModuleExcel::RejillaDeModelo(grilla->model(), grilla), QStringLiteral("Lista Recetas"),
                                           0, barra);
}

// ---- Window ----

bool FrmRz::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Recetas", "Modificar Recetas"}); }

// Builds the window with its grid, editors and save button hidden, connects the actions, loads the
// two search lists and ends in the state without a product.
FrmRz::FrmRz(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmRz);
    setWindowTitle(QStringLiteral("Registro de Recetas"));
    controles::IconoPrincipal(this);

    auto* captionProducto = new QLabel(QStringLiteral("Nombre del Producto"), this);
    txtNombreProducto = new TextSearch(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    txtNombreProducto->setCaption(QStringLiteral("Nombre Producto"));
    Tactil(txtNombreProducto);
    txtNombreProducto->setMinimumWidth(controles::Px(4000));
    Lbl1 = new QLabel(kSinProducto, this);
    Lbl1->setObjectName(QStringLiteral("Lbl1"));
    LabelMedida = new QLabel(kMedidaProducto, this);
    LabelMedida->setObjectName(QStringLiteral("LabelMedida"));

    TablaReceta = new QTableWidget(this);
    TablaReceta->setObjectName(QStringLiteral("TablaReceta"));
    TablaReceta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaReceta->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaReceta->verticalHeader()->setDefaultSectionSize(kAltoFila);
    TablaReceta->verticalHeader()->hide();
    // Hidden until a product is chosen, the grid still claims room for several lines: a window
    // laid out without it would show it one row tall.
    TablaReceta->setMinimumHeight(kAltoFila * 7);
    // Lets eventFilter catch Enter on the grid, which opens the ingredient box.
    TablaReceta->installEventFilter(this);
    TablaReceta->hide();

    txtNombreInsumo = new TextSearch(this);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setCaption(QStringLiteral("Nombre Insumo"));
    Tactil(txtNombreInsumo);
    txtNombreInsumo->hide();
    txtPivote = new TextValidador(this);
    txtPivote->setObjectName(QStringLiteral("txtPivote"));
    txtPivote->setTipo(3);
    txtPivote->setCaption(QStringLiteral("Cantidad"));
    // Marks the box with the same number class and field name that LogicaFrmRz::FijarCantidad
    // checks with; keep the two in step.
    CajaNumero::Marcar(txtPivote, LimitesCaptura::ClaseNumero::Cantidad, kCampoCantidad, true);
    txtPivote->setText(QStringLiteral("0"));
    txtPivote->setMinimumHeight(kAltoFila);
    txtPivote->hide();

    auto* captionTotal = new QLabel(QStringLiteral("Costo Calculado"), this);
    lblTotalReceta = new QLabel(Pesos(Moneda()), this);
    lblTotalReceta->setObjectName(QStringLiteral("lblTotalReceta"));
    auto* captionEstimado = new QLabel(QStringLiteral("Costo Estimado"), this);
    lblTotalCostoEstimado = new QLabel(Pesos(Moneda()), this);
    lblTotalCostoEstimado->setObjectName(QStringLiteral("lblTotalCostoEstimado"));

    // Legend of the ingredient list's highlight.
    const auto cuadro = [this](const QString& color) {
        auto* q = new QLabel(this);
        q->setFixedSize(14, 14);
        q->setStyleSheet(QStringLiteral("background:%1; border:1px solid gray;").arg(color));
        return q;
    };
    auto* leyenda = new QHBoxLayout;
    leyenda->addWidget(cuadro(QStringLiteral("#FF8080")));
    leyenda->addWidget(new QLabel(QStringLiteral("Materia Prima"), this));
    leyenda->addSpacing(12);
    leyenda->addWidget(cuadro(QStringLiteral("white")));
    leyenda->addWidget(new QLabel(QStringLiteral("Producto en Proceso o Terminado"), this));
    leyenda->addStretch(1);

    bntGrabar = new BtnGeneral(this);
    bntGrabar->setObjectName(QStringLiteral("bntGrabar"));
    bntGrabar->setTipo(1);
    bntGrabar->hide();
    BtnReiniciar = new BtnGeneral(this);
    BtnReiniciar->setObjectName(QStringLiteral("BtnReiniciar"));
    BtnReiniciar->setTipo(6);
    BtnReiniciar->setCaption(QStringLiteral("Reiniciar"));
    BtnExportar = new BtnGeneral(this);
    BtnExportar->setObjectName(QStringLiteral("BtnExportar"));
    BtnExportar->setTipo(7);
    BtnExportar->setCaption(QStringLiteral("Exportar Todas"));
    btnCerrar = new BtnGeneral(this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setTipo(3);

    // Stays hidden: it just holds the rows of all the recipes while they are exported.
    msgTablaTodasRzs = new QTableWidget(this);
    msgTablaTodasRzs->setObjectName(QStringLiteral("msgTablaTodasRzs"));
    msgTablaTodasRzs->setFixedSize(controles::Px(135), controles::Px(135));
    msgTablaTodasRzs->hide();
    pgrExportacionExcel = new QProgressBar(this);
    pgrExportacionExcel->setObjectName(QStringLiteral("pgrExportacionExcel"));
    pgrExportacionExcel->hide();

    auto* arriba = new QGridLayout;
    arriba->addWidget(captionProducto, 0, 0);
    arriba->addWidget(txtNombreProducto, 1, 0);
    arriba->addWidget(Lbl1, 1, 1);
    arriba->addWidget(LabelMedida, 1, 2);
    arriba->setColumnStretch(1, 1);
    auto* totales = new QHBoxLayout;
    totales->addLayout(leyenda, 1);
    totales->addWidget(captionTotal);
    totales->addWidget(lblTotalReceta);
    totales->addSpacing(16);
    totales->addWidget(captionEstimado);
    totales->addWidget(lblTotalCostoEstimado);
    auto* botones = new QHBoxLayout;
    botones->addWidget(pgrExportacionExcel, 1);
    botones->addStretch(1);
    botones->addWidget(bntGrabar);
    botones->addWidget(BtnReiniciar);
    botones->addWidget(BtnExportar);
    botones->addWidget(btnCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(TablaReceta, 1);
    l->addLayout(totales);
    l->addLayout(botones);

    // Wraps a handler in the error boundary under this screen's name; the text names the action.
    const auto accion = [](const char* n, auto f) { return LimiteErrores::Accion(kPantallaFrmRz, QString::fromLatin1(n), f); };
    connect(txtNombreProducto, &TextSearch::SelectOption, this,
            accion("txtNombreProducto_SelectOption", [this](const QStringList& v) { ElegirProducto(v); }));
    connect(txtNombreInsumo, &TextSearch::SelectOption, this,
            accion("txtNombreInsumo_SelectOption", [this](const QStringList& v) { ElegirInsumo(v); }));
    // ENTER (the on-screen keyboard's too) or the magnifier takes the row the text stands for.
    const auto escrito = [this, accion](TextSearch* caja, const char* nombre, void (FrmRz::*elegir)(const QStringList&)) {
        // One action serves both the magnifier and ENTER. The member pointer says which method
        // takes the row found, so the two search boxes share this code.
        const auto tomar = accion(nombre, [this, caja, elegir] { TomarEscrito(caja, elegir); });
        connect(caja, &TextSearch::ClickLupa, this, tomar);
        connect(caja, &TextSearch::KeyPress, this, [tomar](int& tecla) {
            if (tecla == u'\r') tomar();
        });
    };
    escrito(txtNombreProducto, "txtNombreProducto_Enter", &FrmRz::ElegirProducto);
    escrito(txtNombreInsumo, "txtNombreInsumo_Enter", &FrmRz::ElegirInsumo);
    connect(TablaReceta, &QTableWidget::cellClicked, this, accion("TablaReceta_Click", [this](int f, int c) { ClickReceta(f, c); }));
    // Scrolling moves the cells but not the box laid over them, so the quantity box is hidden.
    // SobreCelda scrolls before it shows an editor, so its own scrolling does not hide the box it
    // is opening.
    connect(TablaReceta->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        txtPivote->hide();
        TablaReceta->setCurrentCell(TablaReceta->currentRow(), CCodigo);
    });
    // Enter in the quantity editor is heard before the box's own key filter.
    if (auto* linea = txtPivote->findChild<QLineEdit*>(QStringLiteral("TextPrincipal"))) linea->installEventFilter(this);
    connect(bntGrabar, &BtnGeneral::Click, this, accion("bntGrabar_Click", [this] { Guardar(); }));
    connect(BtnReiniciar, &BtnGeneral::Click, this, accion("BtnReiniciar_Click", [this] { Reiniciar(); }));
    connect(BtnExportar, &BtnGeneral::Click, this, accion("BtnExportar_Click", [this] { Exportar(); }));
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);

    // The products are loaded as rows, the ingredients as a query text. Both lists are searched by
    // column 1, the name, and the code in column 0 is what the choosing methods read first.
    LimiteErrores::Ejecutar(kPantallaFrmRz, QStringLiteral("Form_Load"), [this] {
        plataforma::Recordset productos = DAO_Inventar().getNombresProductoProceso();
        txtNombreProducto->setColumnaFiltro(1);
        txtNombreProducto->setNumeroResultados(5);
        for (auto [c, w] : std::vector<std::pair<int, int>>{{0, 800}, {1, 3000}, {2, 0}}) txtNombreProducto->setColWidth(c, w);
        txtNombreProducto->CargarRecordSet(productos);
        txtNombreInsumo->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, true));
        txtNombreInsumo->setColumnaFiltro(1);
        txtNombreInsumo->setNumeroResultados(5);
        // Columns 2 to 5 are hidden by width, not removed: column 4 still decides which rows are
        // highlighted.
        for (int c = 2; c <= 5; ++c) txtNombreInsumo->setColWidth(c, 0);
        txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), kMateriaPrima);
    });
    // Needs every widget above to exist, since it resets most of them.
    LimpiarFormulario();
}

// A window shown again after closing starts without a product; lines not saved are dropped.
void FrmRz::closeEvent(QCloseEvent* e) {
    LimpiarFormulario();
    QWidget::closeEvent(e);
}

// Enter in the quantity box confirms the quantity, and Enter on the grid opens the ingredient box
// of the current row. Both are swallowed here, so neither the box nor the grid acts on the key as
// well.
bool FrmRz::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && o != TablaReceta && o->parent() == txtPivote) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            LimiteErrores::Ejecutar(kPantallaFrmRz, QStringLiteral("txtPivote_KeyPress"), [this] { EnterCantidad(); });
            return true;
        }
    }
    if (o == TablaReceta && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            LimiteErrores::Ejecutar(kPantallaFrmRz, QStringLiteral("TablaReceta_KeyPress"), [this] { EnterReceta(); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Returns to the state without a product: no lines, no row being edited, zero totals, and the
// grid, the editors and the save button hidden. The focus goes to the product box for the next
// recipe.
void FrmRz::LimpiarFormulario() {
    logica_.Limpiar();
    filaEditada_ = -1;
    // clear() removes the headings too; Mostrar sets them again for the next product.
    TablaReceta->clear();
    TablaReceta->setRowCount(0);
    Lbl1->setText(kSinProducto);
    LabelMedida->setText(kMedidaProducto);
    txtNombreProducto->setText({});
    txtNombreProducto->setFocus();
    lblTotalReceta->setText(Pesos(Moneda()));
    lblTotalCostoEstimado->setText(Pesos(Moneda()));
    bntGrabar->hide();
    TablaReceta->hide();
    CerrarEditores();
}

// Takes what was typed in a search box as if its row had been tapped. Blank text is ignored, a row
// that matches goes to `elegir`, several candidates wait for a tap, and with none the user is
// told.
void FrmRz::TomarEscrito(TextSearch* caja, void (FrmRz::*elegir)(const QStringList&)) {
    if (caja->Text().trimmed().isEmpty()) return;
    const QStringList valores = caja->ValorEscrito(1);
    if (!valores.isEmpty()) {
        (this->*elegir)(valores);
        return;
    }
    // Several rows hold the text: they stay listed for a tap.
    if (caja->NumeroResultados() > 1) return;
    // Every refusal says where the missing item is made.
    MsgCaja(caja == txtNombreProducto
                ? QStringLiteral("No hay un producto con ese nombre")
                : QStringLiteral("No hay un insumo con ese nombre. Regístrelo en Inventarios, \"Crear, Modificar o Eliminar un Insumo\", "
                                 "y vuelva a elegirlo aquí."),
            IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

void FrmRz::CerrarEditores() {
    txtNombreInsumo->hide();
    txtPivote->hide();
}

// `valores` holds the code and then the name. The editors are closed first because they lie over
// rows of the previous product.
void FrmRz::ElegirProducto(const QStringList& valores) {
    CerrarEditores();
    txtNombreProducto->setText(valores.value(1));
    logica_.ElegirProducto(valores.value(0), valores.value(1));
    // An item not found has no name and no measure of its own, so one unit is shown.
    LabelMedida->setText(logica_.Item.Nombre.isEmpty() ? QStringLiteral("Medida: 1 UNIDAD")
                                                       : QStringLiteral("Medida: 1 ") + logica_.Item.Medida);
    Lbl1->setText(valores.value(1));
    Mostrar();
    TablaReceta->show();
    bntGrabar->show();
    // Row 0 exists even for a product without a recipe, as the entry row. With the focus on the
    // grid, Enter opens the ingredient box there.
    TablaReceta->setCurrentCell(0, CCodigo);
    TablaReceta->setFocus();
}

// Rebuilds the whole grid from the lines, the headings included, and refreshes the totals. The old
// cell items are deleted on replacement, so the callers read cells after this call, not before.
void FrmRz::Mostrar() {
    const auto& filas = logica_.Filas;
    TablaReceta->setColumnCount(kEncabezados.size());
    TablaReceta->setHorizontalHeaderLabels(kEncabezados);
    TablaReceta->horizontalHeader()->setSectionResizeMode(CInsumo, QHeaderView::Stretch);
    for (int c = 0; c < kEncabezados.size(); ++c)
        if (c != CInsumo) TablaReceta->setColumnWidth(c, controles::Px(kAnchos[c]));
    // Item codes run to eight digits: the code column shows them whole.
    TablaReceta->setColumnWidth(CCodigo, std::max(TablaReceta->columnWidth(CCodigo),
                                                  TablaReceta->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12));
    // The lines, then the blank entry row on which a new ingredient is entered.
    TablaReceta->setRowCount(static_cast<int>(filas.size()) + 1);
    // The loop runs one past the last line: with three lines, rows 0 to 2 show them and row 3
    // stays blank.
    for (int i = 0; i <= static_cast<int>(filas.size()); ++i) {
        QStringList celdas(kEncabezados.size());
        if (i < static_cast<int>(filas.size())) {
            const FilaReceta& f = filas[i];
            // The quantity and both costs stay blank until the quantity is confirmed, so a waiting
            // line does not look like one with quantity 0.
            celdas = {f.Codigo, f.Insumo, f.ConCantidad ? LogicaFrmRz::TextoCantidad(f.Cantidad) : QString(), f.Medida,
                      f.ConCantidad ? Pesos(f.Costo()) : QString(), f.ConCantidad ? Pesos(f.CostoEstimado()) : QString(), QString()};
        }
        // The entry row gets the mark too, but ClickReceta returns before acting on it there.
        celdas[CEliminar] = QStringLiteral("✖");
        for (int c = 0; c < celdas.size(); ++c) {
            auto* item = new QTableWidgetItem(celdas[c]);
            if (c == CEliminar) item->setTextAlignment(Qt::AlignCenter);
            if (c == CCosto || c == CEstimado || c == CCantidad) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TablaReceta->setItem(i, c, item);
        }
    }
    QFont f = TablaReceta->font();
    f.setPointSize(10);
    TablaReceta->setFont(f);
    MostrarTotales();
}

void FrmRz::MostrarTotales() {
    lblTotalReceta->setText(Pesos(logica_.TotalCosto()));
    lblTotalCostoEstimado->setText(Pesos(logica_.TotalEstimado()));
}

// Scrolls first, because the rectangle of a cell changes with the scroll position, then converts
// it from the viewport to window coordinates, as the editors are children of the window. The cell
// must have an item, so Mostrar has to have run.
void FrmRz::SobreCelda(QWidget* editor, int fila, int columna) {
    TablaReceta->scrollToItem(TablaReceta->item(fila, columna));
    QRect r = TablaReceta->visualItemRect(TablaReceta->item(fila, columna));
    r.moveTopLeft(TablaReceta->viewport()->mapTo(this, r.topLeft()));
    r.setHeight(std::max(r.height(), kAltoFila));
    editor->setGeometry(r);
    editor->show();
    editor->raise();
    editor->setFocus();
}

// Remembers the row before the box opens; ElegirInsumo later reads filaEditada_ to know which line
// the choice is for.
void FrmRz::AbrirInsumo(int fila) {
    filaEditada_ = fila;
    TablaReceta->setCurrentCell(fila, CInsumo);
    txtNombreInsumo->setText(TablaReceta->item(fila, CInsumo)->text());
    SobreCelda(txtNombreInsumo, fila, CInsumo);
}

// Offers the quantity the line already has, or "0" for a line without one. The cell must be up to
// date, so Mostrar runs before this when the lines have changed.
void FrmRz::AbrirCantidad(int fila) {
    filaEditada_ = fila;
    TablaReceta->setCurrentCell(fila, CCantidad);
    const QString actual = TablaReceta->item(fila, CCantidad)->text();
    txtPivote->setText(actual.isEmpty() ? QStringLiteral("0") : actual);
    SobreCelda(txtPivote, fila, CCantidad);
}

// First settles what was left open in an editor, then acts on the clicked column: the ingredient,
// the quantity or the removal. Other columns just close the editors.
void FrmRz::ClickReceta(int fila, int columna) {
    if (fila < 0) return;
    // An ingredient code typed in full counts as choosing it from the list, for the line it was
    // typed for: a code already in the recipe is refused the same way and the box stays open.
    if (txtNombreInsumo->isVisible() && columna != CInsumo && txtNombreInsumo->Pertenece(1)) {
        const QString codigo = txtNombreInsumo->Text();
        // The code fills the place of the name as well; the logic looks the item up by code and
        // takes the real name from the database.
        ElegirInsumo({codigo, codigo});
        // The click itself goes no further: an accepted code moves on to the quantity of its line.
        return;
    }
    // A quantity left open without Enter goes to the line it was typed for, costed as Enter does.
    if (txtPivote->isVisible() && columna != CCantidad && logica_.FijarCantidad(filaEditada_, txtPivote->Text()).isEmpty()) {
        bntGrabar->show();
        CerrarEditores();
        // Setting a quantity adds no line, so `fila` still names the row that was clicked.
        Mostrar();
    }
    CerrarEditores();
    const int filas = static_cast<int>(logica_.Filas.size());
    // Handled before the check for the entry row, because that row is where a new ingredient is
    // added.
    if (columna == CInsumo) {
        AbrirInsumo(fila);
        return;
    }
    if (fila >= filas) return;  // the blank entry row has no ingredient yet
    if (columna == CCantidad) {
        AbrirCantidad(fila);
    } else if (columna == CEliminar) {
        TablaReceta->setCurrentCell(fila, CCodigo);
        const QString texto = QStringLiteral("Esta seguro de Borrar este registro?\r\n") + logica_.Filas[fila].Codigo + QStringLiteral("\r\n");
        // Any answer other than yes keeps the line.
        if (MsgCaja(texto, IconoMensaje::Ninguno, BotonesMensaje::SiNo, QStringLiteral("Eliminar Registro")) != RespuestaMensaje::Si)
            return;
        logica_.Eliminar(fila);
        Mostrar();
        // The removal is stored on saving, so the button has to be in reach.
        bntGrabar->show();
    }
}

// Works on the current row whatever its column; there is none, -1, when the grid has no current
// cell.
void FrmRz::EnterReceta() {
    const int fila = TablaReceta->currentRow();
    if (fila < 0) return;
    AbrirInsumo(fila);
}

// Puts the chosen ingredient in the line being edited and goes on to its quantity. After a refusal
// the box stays open on the same row, so another one can be chosen.
void FrmRz::ElegirInsumo(const QStringList& valores) {
    txtNombreInsumo->setText(valores.value(1));
    const int fila = filaEditada_;
    switch (logica_.ElegirInsumo(fila, valores.value(0))) {
    case LogicaFrmRz::Eleccion::NoExiste:
        return;
    case LogicaFrmRz::Eleccion::Registrado:
        MsgCaja(QStringLiteral("El insumo ya fue registrado"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                PrimeraConfiguracion().NombreEstablecimiento);
        return;
    case LogicaFrmRz::Eleccion::Rechazada:
        MsgCaja(logica_.Motivo, IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    case LogicaFrmRz::Eleccion::Aceptada:
        break;
    }
    // The row to ask the quantity for. With three lines, a choice on entry row 3 makes a fourth
    // line, and min(3, 3) gives 3; changing row 1 stays at 1. Without an edited row it is the last
    // line.
    const int nueva = std::min(fila < 0 ? static_cast<int>(logica_.Filas.size()) - 1 : fila, static_cast<int>(logica_.Filas.size()) - 1);
    // Has to come before AbrirCantidad, which reads the quantity cell of a row that may be new.
    Mostrar();
    txtNombreInsumo->hide();
    bntGrabar->hide();  // until the quantity is confirmed
    AbrirCantidad(nueva);
}

// Confirms the quantity of the line being edited, brings the save button back and moves on to the
// next row.
void FrmRz::EnterCantidad() {
    const int fila = filaEditada_;
    // A refused quantity is told, and the editor stays open.
    if (const QString p = logica_.FijarCantidad(fila, txtPivote->Text()); !p.isEmpty())
        return void(MsgCaja(p, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento));
    txtPivote->hide();
    Mostrar();
    bntGrabar->show();
    TablaReceta->setCurrentCell(std::min(fila + 1, TablaReceta->rowCount() - 1), CCodigo);
    // The line just entered stays in sight above the entry row.
    TablaReceta->scrollToItem(TablaReceta->item(fila, CCodigo));
    TablaReceta->setFocus();
}

// The right is asked for again on saving. An error thrown while storing leaves before the form is
// cleared, so the recipe stays on screen.
void FrmRz::Guardar() {
    if (!DerechosPantalla::Exigir({"Registrar Recetas", "Modificar Recetas"})) return;
    // A quantity typed and left open without Enter is the line's: it is taken, or its refusal
    // told and nothing stored, never the line's old quantity saved over what was typed. A box
    // left blank gave no quantity.
    if (txtPivote->isVisible() && !txtPivote->Text().trimmed().isEmpty()) {
        if (const QString p = logica_.FijarCantidad(filaEditada_, txtPivote->Text()); !p.isEmpty())
            return void(MsgCaja(p, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento));
        CerrarEditores();
    }
    // Copied now, because the logic clears the name once the recipe is stored and the message
    // still needs it.
    const QString producto = logica_.NombreProducto;
    logica_.Guardar();
    LimpiarFormulario();
    MsgCaja(QStringLiteral("Receta de %1 guardada").arg(producto), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
            PrimeraConfiguracion().NombreEstablecimiento);
}

void FrmRz::Reiniciar() { LimpiarFormulario(); }

// An empty path means that no file was chosen, and nothing is done. The workbook is opened when
// the export succeeded.
void FrmRz::Exportar() {
    const QString ruta = ModuleExcel::RutaLibroAGuardar(
        DialogArchivoTactil::Guardar(this, QStringLiteral("Exportar recetas"), ModuleExcel::CarpetaDocumentos(), {QStringLiteral("*.xlsx")}));
    if (ruta.isEmpty()) return;
    if (ExportarA(ruta)) ModuleUtilidades::AbrirArchivo(ruta);
}

// Shows the progress bar while the export runs. `ok` starts as false, so an export that fails
// inside the error boundary is reported as failed.
bool FrmRz::ExportarA(const QString& ruta) {
    pgrExportacionExcel->show();
    bool ok = false;
    LimiteErrores::Ejecutar(kPantallaFrmRz, QStringLiteral("BtnExportar_Click"),
                            [&] { ok = LogicaFrmRz::ExportarTodas(ruta, msgTablaTodasRzs, pgrExportacionExcel); });
    pgrExportacionExcel->hide();
    return ok;
}
