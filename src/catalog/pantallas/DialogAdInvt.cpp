/*
 * Edits one stocked ingredient with its packages and the products made from it. A search pick goes
 * through CargarInsumo, which fills the boxes and the two grid models and sets Estado to
 * "Inventario" for a new item or "Modificando" for a stored one. Grabar branches on that text, has
 * Verificar check the screen and fill a RegInsumo, and stores it with the lists built from the
 * grids. Both models keep an empty last row for typing and hold each quantity twice, as shown text
 * and as a parsed number. InicializarPantalla brings the screen back to its starting point after a
 * save or a deletion.
 */
#include "DialogAdInvt.h"
#include "base/EstiloTactil.h"
#include "base/LimitesCaptura.h"
#include "base/ErrorAviso.h"
#include "controls/CajaNumero.h"

#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Rzs.h"

#include "base/DAO_Comunicaciones.h"
#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/NumerosTexto.h"
#include "base/clsConnAdmin.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/EncuadreVentana.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "reportgrid/ModuleExcel.h"
#include "reportgrid/RejillaFilas.h"
#include "session/DerechosPantalla.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using controles::Px;
// Serves both as the window's object name and as the screen name given to LimiteErrores with each
// event.
const QString kPantallaDialogAdInvt = QStringLiteral("DialogAdInvt");
// Shown in a combo's edit line while its index is -1. It is not an item of the list, so Verificar
// tests the index and never compares this text.
const QString kSeleccioneAdInvt = QStringLiteral("Seleccione Uno");
const QString kClicLupa = QStringLiteral("Clic en la lupa para seleccionar la categoria --->");

QString TituloAdInvt() { return PrimeraConfiguracion().NombreEstablecimiento; }

// The default title is worked out at each call, so it follows the configured establishment name.
// The function returns nothing, which lets Grabar leave with "return Aviso(...)".
void Aviso(const QString& texto, IconoMensaje icono = IconoMensaje::Advertencia, const QString& titulo = TituloAdInvt()) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, titulo);
}

// A blank stock stores 1 and a blank cost 0; anything typed passes the one bound rule, or the
// box is named in the refusal.
double NumeroO(LimitesCaptura::ClaseNumero clase, const QString& campo, const QString& texto, double otro) {
    if (texto.trimmed().isEmpty()) return otro;
    // A refused text leaves as the ErrorAviso that Verificar catches and shows, so a caller
    // outside such a block would pass the exception on.
    return LimitesCaptura::LeerNumero(clase, campo, texto);
}

// Names of ingredients and packages as their column holds them.
constexpr int kLargoNombreInsumo = 50;

using RejillaConsulta = ModuleExcel::RejillaFilas;

// A quantity cell is edited in a number box: a tap on it opens the number pad, never the
// letter keyboard.
class CeldaCantidad : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, i);
        // The models hand their quantity over as text, for which Qt's default editor is a line
        // edit. Should a column ever give another type, the cast yields null and the editor is
        // returned without the number pad.
        if (auto* caja = qobject_cast<QLineEdit*>(editor))
            CajaNumero::Marcar(caja, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Cantidad"), true);
        return editor;
    }
};

} // namespace

// ---- Quantities ----

QString CantidadEditor::Texto(double v) {
    // Every decimal the number has, never rounded to what fits a column: 0,75 stays 0,75.
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

std::optional<double> CantidadEditor::Leer(const QString& texto) {
    // The one bound rule of quantities: "5.000" is five thousand, beyond the bound is no quantity.
    double v = 0;
    // ProblemaNumero answers with the reason for a refusal, so an empty answer means v was filled.
    // The field name is left empty because the reason is dropped here; Verificar asks again with
    // the name when it has to tell the user.
    if (!LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad, QString(), texto, &v).isEmpty()) return std::nullopt;
    return v;
}

// ---- Presentations ----

void ModeloPresentaciones::Limpiar() {
    beginResetModel();
    filas_.clear();
    // One blank row always closes the list: it is where the user types the next package.
    filas_.push_back({});
    endResetModel();
}

// Fills the grid from stored packages. The unit column shows the ingredient's unit, not the one
// each package record carries, and a record without a name is skipped because it would look like
// the blank typing row.
void ModeloPresentaciones::Cargar(const std::vector<RegPresentacion>& l, const QString& medida) {
    beginResetModel();
    filas_.clear();
    for (const RegPresentacion& p : l) {
        if (p.Nombre.isEmpty()) continue;
        Fila f{p.Codigo, p.Nombre, medida, {}, std::nullopt};
        double v = 0;
        // Stored quantities are plain numbers ("0.75"): read them as such, not as typed text.
        bool ok = false;
        v = p.Cantidad.toDouble(&ok);
        if (ok) f.cantidad = v;
        // A stored "0.75" gives the number 0.75 and the text "0,75". A text that is not a plain
        // number is shown as it came and leaves the number unset.
        f.textoCantidad = ok ? CantidadEditor::Texto(v) : p.Cantidad;
        filas_.push_back(f);
    }
    filas_.push_back({});
    endResetModel();
}

// Takes a row off the grid only; the stored package, if there is one, is deleted by
// ClickPresentacion. A row out of range is ignored, and removing the last row brings a new blank
// one.
void ModeloPresentaciones::QuitarFila(int fila) {
    if (fila < 0 || fila >= rowCount()) return;
    beginRemoveRows({}, fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
    AsegurarFilaVacia();
}

void ModeloPresentaciones::AsegurarFilaVacia() {
    // A row counts as free only when it has neither name nor code. A stored package whose name was
    // wiped still has its code, so a further row is added below it.
    if (!filas_.empty() && filas_.back().empaque.trimmed().isEmpty() && filas_.back().codigo.isEmpty()) return;
    beginInsertRows({}, rowCount(), rowCount());
    filas_.push_back({});
    endInsertRows();
}

QVariant ModeloPresentaciones::data(const QModelIndex& i, int rol) const {
    // Display and edit roles give the same text, so the cell editor opens with the quantity just
    // as the grid shows it, decimal comma included.
    if (!i.isValid() || i.row() >= rowCount() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    const Fila& f = filas_[static_cast<size_t>(i.row())];
    switch (i.column()) {
    case Codigo: return f.codigo;
    case Empaque: return f.empaque;
    case Cantidad: return f.textoCantidad;
    case Medida: return f.medida;
    // The mark appears once a row has a code or a name. The blank typing row shows nothing to tap.
    case Eliminar: return f.codigo.isEmpty() && f.empaque.isEmpty() ? QString() : QStringLiteral("X");
    default: return {};
    }
}

bool ModeloPresentaciones::setData(const QModelIndex& i, const QVariant& v, int rol) {
    if (!i.isValid() || rol != Qt::EditRole || i.row() >= rowCount()) return false;
    // This reference is used only before AsegurarFilaVacia, which may add a row to the very list
    // it points into. Keep any new use of it above that call.
    Fila& f = filas_[static_cast<size_t>(i.row())];
    if (i.column() == Empaque) {
        f.empaque = v.toString().trimmed();
        // The unit shown is the ingredient's when the package is named.
        if (f.medida.isEmpty()) f.medida = unidad;
    } else if (i.column() == Cantidad) {
        f.textoCantidad = v.toString().trimmed();
        // Refused text stays in the cell with no number beside it, so the user can correct what
        // was typed. Accepted text is rewritten in one form: "5.000" is read as 5000 and shown as
        // "5000".
        f.cantidad = CantidadEditor::Leer(f.textoCantidad);
        if (f.cantidad) f.textoCantidad = CantidadEditor::Texto(*f.cantidad);
    } else {
        return false;
    }
    // The whole row is announced because naming a package also changes its unit and its delete
    // mark.
    emit dataChanged(index(i.row(), 0), index(i.row(), NumColumnas - 1));
    AsegurarFilaVacia();
    return true;
}

Qt::ItemFlags ModeloPresentaciones::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // Code and unit are filled by the program, and the delete column is handled as a click by
    // ClickPresentacion, so those three stay closed to typing.
    if (i.column() == Empaque || i.column() == Cantidad) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloPresentaciones::headerData(int seccion, Qt::Orientation o, int rol) const {
    static const QStringList t = {QStringLiteral("Codigo"), QStringLiteral("Empaque"), QStringLiteral("Cantidad"), QStringLiteral("Medida"),
                                  QStringLiteral("Eliminar")};
    // The titles are taken by position and must follow the order of the column enumeration.
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < t.size()) return t[seccion];
    return QAbstractTableModel::headerData(seccion, o, rol);
}

// ---- Relations ----

void ModeloRelaciones::Limpiar() {
    beginResetModel();
    filas_.clear();
    filas_.push_back({});
    endResetModel();
}

// Each row is a product made from the loaded ingredient: the code and name come from the product
// side of the line, while the ingredient's own name fills the relation column of every row. Lines
// without a product name are skipped.
void ModeloRelaciones::Cargar(const std::vector<RegLineaReceta>& l, const QString& nombre) {
    beginResetModel();
    filas_.clear();
    for (const RegLineaReceta& r : l) {
        if (r.Producto.isEmpty()) continue;
        filas_.push_back({QString::number(r.IdProducto), r.Producto, nombre, CantidadEditor::Texto(r.Cantidad), r.Cantidad});
    }
    filas_.push_back({});
    endResetModel();
}

// Puts a picked raw material into a row and returns the row really used. A row out of range, such
// as the -1 ElegirRelacion passes, means the last one, which is the blank row. The quantity is
// left alone. At least one row must exist, so Limpiar or Cargar has to run before this.
int ModeloRelaciones::Elegir(int fila, const QString& codigo, const QString& nombre, const QString& relacion) {
    if (fila < 0 || fila >= rowCount()) fila = rowCount() - 1;
    Fila& f = filas_[static_cast<size_t>(fila)];
    f.codigo = codigo;
    f.nombre = nombre;
    f.relacion = relacion;
    emit dataChanged(index(fila, 0), index(fila, NumColumnas - 1));
    AsegurarFilaVacia();
    return fila;
}

void ModeloRelaciones::AsegurarFilaVacia() {
    // Here the name alone decides whether a row is free, since code and name are written together
    // by Elegir.
    if (!filas_.empty() && filas_.back().nombre.isEmpty()) return;
    beginInsertRows({}, rowCount(), rowCount());
    filas_.push_back({});
    endInsertRows();
}

QVariant ModeloRelaciones::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    const Fila& f = filas_[static_cast<size_t>(i.row())];
    switch (i.column()) {
    case Codigo: return f.codigo;
    case Nombre: return f.nombre;
    case Cantidad: return f.textoCantidad;
    case Relacion: return f.relacion;
    default: return {};
    }
}

bool ModeloRelaciones::setData(const QModelIndex& i, const QVariant& v, int rol) {
    // Code, name and relation cannot be typed; they arrive only through Elegir and Cargar.
    if (!i.isValid() || rol != Qt::EditRole || i.column() != Cantidad || i.row() >= rowCount()) return false;
    Fila& f = filas_[static_cast<size_t>(i.row())];
    f.textoCantidad = v.toString().trimmed();
    f.cantidad = CantidadEditor::Leer(f.textoCantidad);
    if (f.cantidad) f.textoCantidad = CantidadEditor::Texto(*f.cantidad);
    // One cell is announced and no blank row is added, because a quantity changes no other column
    // and the row was already in use when it got its name.
    emit dataChanged(i, i);
    return true;
}

Qt::ItemFlags ModeloRelaciones::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // A quantity belongs to a raw material already picked.
    if (i.column() == Cantidad && i.row() < rowCount() && !filas_[static_cast<size_t>(i.row())].nombre.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloRelaciones::headerData(int seccion, Qt::Orientation o, int rol) const {
    static const QStringList t = {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"),
                                  QStringLiteral("Relación")};
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < t.size()) return t[seccion];
    return QAbstractTableModel::headerData(seccion, o, rol);
}

// ---- The screen ----

std::function<std::pair<QString, QString>(QWidget*)>& DialogAdInvt::ElegirCategoria() {
    // Empty until some other part of the program assigns it through the returned reference.
    // ClickImagen does nothing while it is empty; otherwise it expects the code first and the name
    // second.
    static std::function<std::pair<QString, QString>(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& DialogAdInvt::AbrirPesosMedidas() {
    // Works like ElegirCategoria: the "Medidas" button tests it before calling, so the button has
    // no effect until a function is assigned.
    static std::function<void(QWidget*)> f;
    return f;
}

// The same right names are written out again in Grabar, Eliminar and ClickPresentacion, which ask
// for them when the action runs. Keep the texts identical, letter for letter, in all these places.
bool DialogAdInvt::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Insumo", "Modificar Insumo", "Eliminar Inusmo"}); }

// Builds the widgets and both models first, then connects the signals, and loads data last.
// InicializarPantalla writes to the models, the tabs and the search boxes, so it cannot run before
// they exist.
DialogAdInvt::DialogAdInvt(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogAdInvt);
    setWindowTitle(QStringLiteral("Agregar Inventario"));
    controles::IconoPrincipal(this);

    auto* Label3 = new QLabel(QStringLiteral("Nombre del Insumo a Ingresar o Modificar"), this);
    txtNombreProducto = new TextSearch(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    txtNombreProducto->setCaption(QStringLiteral("Nombre Insumo"));
    txtNombreProducto->setMinimumWidth(Px(5000));
    BtnVerificar = new QPushButton(QStringLiteral("Agregar Nuevo"), this);
    BtnVerificar->setObjectName(QStringLiteral("BtnVerificar"));
    BtnVerificar->setMinimumHeight(40);
    LabelCodigo = new QLabel(this);
    LabelCodigo->setObjectName(QStringLiteral("LabelCodigo"));
    LabelCategoria = new QLabel(QStringLiteral("Categoria"), this);
    TextCategoria = new QLineEdit(this);
    TextCategoria->setObjectName(QStringLiteral("TextCategoria"));
    TextCategoria->setReadOnly(true);
    Imagen = new QToolButton(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setIcon(QIcon(EstiloTactil::Lupa(32)));
    Imagen->setIconSize(QSize(32, 32));
    Imagen->setToolTip(QStringLiteral("Elegir la categoria"));
    Imagen->setMinimumSize(44, 44);
    LabelCambieNombre = new QLabel(QStringLiteral("Cambie aqui el nombre"), this);
    LabelnombreInsumo = new QLineEdit(this);
    LabelnombreInsumo->setObjectName(QStringLiteral("LabelnombreInsumo"));
    // The same bound as kLargoNombreInsumo, so the two have to change together.
    LabelnombreInsumo->setMaxLength(50);
    auto* leyenda = new QHBoxLayout;
    // The legend explains the colours of the search list: #ff8080 is red 255, green 128, blue 128,
    // the colour given to setResaltarIgualQue further down. Change both or the legend stops
    // matching.
    for (const auto& [texto, color] : {std::pair{QStringLiteral("Insumos"), QStringLiteral("#ff8080")},
                                       std::pair{QStringLiteral("Productos"), QStringLiteral("#ffffff")}}) {
        auto* cuadro = new QLabel(this);
        cuadro->setFixedSize(14, 14);
        cuadro->setStyleSheet(QStringLiteral("background:%1;border:1px solid gray").arg(color));
        leyenda->addWidget(cuadro);
        leyenda->addWidget(new QLabel(texto, this));
    }
    leyenda->addStretch(1);

    // Tab "Datos de Insumo".
    sstSeleccion = new QTabWidget(this);
    sstSeleccion->setObjectName(QStringLiteral("sstSeleccion"));
    auto* datos = new QWidget;
    cboListaInventario = new QComboBox(datos);
    cboListaInventario->setObjectName(QStringLiteral("cboListaInventario"));
    cboListaInventario->setEditable(true);
    cboListaInventario->setToolTip(
        QStringLiteral("El tipo de inventario clasifica los insumos en grupos para facilitar la recoleccion de datos"));
    cboUnidadMedidida = new QComboBox(datos);
    cboUnidadMedidida->setObjectName(QStringLiteral("cboUnidadMedidida"));
    cboUnidadMedidida->setEditable(true);
    cboTipo = new QComboBox(datos);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    cboTipo->setEditable(true);
    // These texts are data as well as captions: HabilitarPestanas compares them, CargarInsumo
    // looks them up exactly as stored, and Verificar stores them as type and category.
    cboTipo->addItems({QStringLiteral("Materia Prima"), QStringLiteral("Producto en Proceso"), QStringLiteral("Producto Terminado")});
    for (QComboBox* c : {cboListaInventario, cboUnidadMedidida, cboTipo}) {
        c->setMinimumHeight(44);
        // An editable combo can show text that is not one of its items, which the "Seleccione Uno"
        // prompt needs. Making its line edit read-only keeps the user to the list. The line edit
        // exists only once setEditable(true) has run.
        c->lineEdit()->setReadOnly(true);
    }
    txtStockMin = new QLineEdit(datos);
    txtStockMin->setObjectName(QStringLiteral("txtStockMin"));
    txtStockMax = new QLineEdit(datos);
    txtStockMax->setObjectName(QStringLiteral("txtStockMax"));
    CajaNumero::Marcar(txtStockMin, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Stock Minimo"));
    CajaNumero::Marcar(txtStockMax, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Stock Maximo"));
    txtCostoEstimado = new TextValidador(datos);
    txtCostoEstimado->setObjectName(QStringLiteral("txtCostoEstimado"));
    txtCostoEstimado->setCaption(QStringLiteral("Costo estimado"));
    txtCostoEstimado->setTipo(3);
    CajaNumero::Marcar(txtCostoEstimado, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Costo estimado"));
    txtStandarCalidad = new QLineEdit(datos);
    txtStandarCalidad->setObjectName(QStringLiteral("txtStandarCalidad"));
    TextCategoria->setMinimumHeight(44);
    for (QLineEdit* e : {txtStockMin, txtStockMax, txtStandarCalidad, LabelnombreInsumo}) {
        e->setMinimumHeight(44);
        EntradaTactil::Instalar(e);
    }
    auto* g = new QGridLayout(datos);
    g->addWidget(new QLabel(QStringLiteral("Lista Inventario")), 0, 0);
    g->addWidget(cboListaInventario, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Unidad Medida")), 1, 0);
    g->addWidget(cboUnidadMedidida, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo Insumo")), 2, 0);
    g->addWidget(cboTipo, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Stock Minimo")), 0, 2);
    g->addWidget(txtStockMin, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Stock Maximo")), 1, 2);
    g->addWidget(txtStockMax, 1, 3);
    txtCostoEstimado->setMinimumHeight(44);
    g->addWidget(new QLabel(QStringLiteral("Costo estimado")), 2, 2);
    g->addWidget(txtCostoEstimado, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Standar de Calidad")), 3, 0);
    g->addWidget(txtStandarCalidad, 3, 1, 1, 3);
    g->setRowStretch(4, 1);
    sstSeleccion->addTab(datos, QStringLiteral("Datos de Insumo"));

    // Tab "Presentacion".
    auto* pres = new QWidget;
    presentaciones_ = new ModeloPresentaciones(this);
    msghTablaPresentacion = new QTableView(pres);
    msghTablaPresentacion->setObjectName(QStringLiteral("msghTablaPresentacion"));
    msghTablaPresentacion->setModel(presentaciones_);
    msghTablaPresentacion->verticalHeader()->hide();
    msghTablaPresentacion->verticalHeader()->setDefaultSectionSize(36);
    // CurrentChanged opens the editor as soon as a cell becomes the current one, so a single tap
    // is enough to start typing.
    msghTablaPresentacion->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // One width per column in column order. The loop runs to NumColumnas, so a new column needs an
    // entry here or the loop reads past the array.
    const int anchosPres[] = {1300, 3000, 1000, 1700, 1000};
    for (int i = 0; i < ModeloPresentaciones::NumColumnas; ++i) msghTablaPresentacion->setColumnWidth(i, Px(anchosPres[i]));
    // The view does not take ownership of a column delegate; giving it the view as parent is what
    // gets it deleted.
    msghTablaPresentacion->setItemDelegateForColumn(ModeloPresentaciones::Cantidad, new CeldaCantidad(msghTablaPresentacion));
    auto* lp = new QVBoxLayout(pres);
    lp->addWidget(new QLabel(QStringLiteral("Registra las presentaciones del insumo para faciliar la compra")));
    lp->addWidget(msghTablaPresentacion);
    sstSeleccion->addTab(pres, QStringLiteral("Presentacion"));

    // Tab "Productos Relacionados".
    auto* rel = new QWidget;
    relaciones_ = new ModeloRelaciones(this);
    txtNombreRelacion = new TextSearch(rel);
    txtNombreRelacion->setObjectName(QStringLiteral("txtNombreRelacion"));
    txtNombreRelacion->setCaption(QStringLiteral("Materia Prima"));
    msgRelaciones = new QTableView(rel);
    msgRelaciones->setObjectName(QStringLiteral("msgRelaciones"));
    msgRelaciones->setModel(relaciones_);
    msgRelaciones->setItemDelegateForColumn(ModeloRelaciones::Cantidad, new CeldaCantidad(msgRelaciones));
    msgRelaciones->verticalHeader()->hide();
    msgRelaciones->verticalHeader()->setDefaultSectionSize(36);
    const int anchosRel[] = {1300, 2800, 900, 2800};
    for (int i = 0; i < ModeloRelaciones::NumColumnas; ++i) msgRelaciones->setColumnWidth(i, Px(anchosRel[i]));
    auto* lr = new QVBoxLayout(rel);
    lr->addWidget(new QLabel(QStringLiteral("Transmformacion de un insumo en otro. Ejemplo: 9 copas de vino salen de 1 botella ")));
    lr->addWidget(txtNombreRelacion);
    lr->addWidget(msgRelaciones);
    sstSeleccion->addTab(rel, QStringLiteral("Productos Relacionados"));

    auto boton = [this](const char* nombre, int tipo, const QString& caption = {}) {
        auto* b = new BtnGeneral(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        if (!caption.isEmpty()) b->setCaption(caption);
        return b;
    };
    btnGrabar = boton("btnGrabar", 1);
    btnEliminar = boton("btnEliminar", 0);
    cmdReiniciar = boton("cmdReiniciar", 6, QStringLiteral("Reiniciar"));
    btnExportarExcel = boton("btnExportarExcel", 7, QStringLiteral("Exportar lista"));
    btnPesosMedidas = boton("btnPesosMedidas", 6, QStringLiteral("Medidas"));
    // Captions of two words need more than a button's usual width.
    for (BtnGeneral* b : {btnPesosMedidas, btnExportarExcel, cmdReiniciar}) b->setMinimumWidth(170);
    btnSalir = boton("btnSalir", 3);
    pgbAbreExcel = new QProgressBar(this);
    pgbAbreExcel->setObjectName(QStringLiteral("pgbAbreExcel"));
    pgbAbreExcel->setVisible(false);

    for (TextSearch* t : {txtNombreProducto, txtNombreRelacion}) t->setMinimumHeight(t->TextBuscar->sizeHint().height());
    auto* busca = new QHBoxLayout;
    busca->addWidget(txtNombreProducto, 1);
    busca->addWidget(BtnVerificar);
    auto* cat = new QHBoxLayout;
    cat->addWidget(LabelCategoria);
    cat->addWidget(TextCategoria, 1);
    cat->addWidget(Imagen);
    auto* nom = new QHBoxLayout;
    nom->addWidget(LabelCambieNombre);
    nom->addWidget(LabelnombreInsumo, 1);
    nom->addWidget(LabelCodigo);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnExportarExcel);
    botones->addWidget(btnPesosMedidas);
    botones->addStretch(1);
    for (BtnGeneral* b : {cmdReiniciar, btnEliminar, btnGrabar, btnSalir}) botones->addWidget(b);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Label3);
    principal->addLayout(busca);
    principal->addLayout(leyenda);
    principal->addLayout(cat);
    principal->addLayout(nom);
    principal->addWidget(sstSeleccion, 1);
    principal->addWidget(pgbAbreExcel);
    principal->addLayout(botones);

    // Wraps a slot so that it runs under LimiteErrores with the screen and event name. The two
    // SelectOption slots call Ejecutar directly to the same end.
    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaDialogAdInvt, QString::fromLatin1(nombre), f); };
    connect(txtNombreProducto, &TextSearch::SelectOption, this, [this](const QStringList& v) {
        LimiteErrores::Ejecutar(kPantallaDialogAdInvt, QStringLiteral("txtNombreProducto_SelectOption"), [&] { Elegir(v); });
    });
    connect(txtNombreRelacion, &TextSearch::SelectOption, this, [this](const QStringList& v) {
        LimiteErrores::Ejecutar(kPantallaDialogAdInvt, QStringLiteral("txtNombreRelacion_SelectOption"), [&] { ElegirRelacion(v); });
    });
    connect(BtnVerificar, &QPushButton::clicked, this, accion("BtnVerificar_Click", [this] { AgregarNuevo(); }));
    connect(Imagen, &QToolButton::clicked, this, accion("Imagen_Click", [this] { ClickImagen(); }));
    // The activated signal comes only from a choice made by the user. Code that sets the index, as
    // CargarInsumo does, has to call HabilitarPestanas itself.
    connect(cboTipo, &QComboBox::activated, this, accion("cboTipo_Click", [this] { HabilitarPestanas(); }));
    // Texts set by code arrive here too. The unit is only kept for packages named from now on;
    // rows that already show a unit keep it.
    connect(cboUnidadMedidida, &QComboBox::currentTextChanged, this, [this](const QString& t) { presentaciones_->unidad = t; });
    connect(btnGrabar, &BtnGeneral::Click, this, accion("btnGrabar_Click", [this] { Grabar(); }));
    connect(btnEliminar, &BtnGeneral::Click, this, accion("btnEliminar_Click", [this] { Eliminar(); }));
    connect(btnExportarExcel, &BtnGeneral::Click, this, accion("btnExportarExcel_Click", [this] { Exportar(); }));
    connect(btnPesosMedidas, &BtnGeneral::Click, this, accion("btnPesosMedidas_Click", [this] {
                if (AbrirPesosMedidas()) AbrirPesosMedidas()(this);
            }));
    connect(cmdReiniciar, &BtnGeneral::Click, this, accion("cmdReiniciar_Click", [this] {
                InicializarPantalla();
                txtNombreProducto->setFocus();
            }));
    connect(btnSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(msghTablaPresentacion, &QTableView::clicked, this, accion("msghTablaPresentacion_Click", [this](const QModelIndex& i) {
                ClickPresentacion(i);
            }));
    for (QLineEdit* caja : {txtStockMin, txtStockMax}) {
        caja->installEventFilter(this);
        // The signal textEdited is not sent by setText, so rewriting the box here does not call
        // this slot again. Typing "1.2.3" gives "1,23": the first point becomes the comma, the
        // second is dropped. "1.5a" gives "1,5".
        connect(caja, &QLineEdit::textEdited, this, [this, caja](const QString& t) {
            // Only digits and one decimal comma stay; "." becomes ",".
            QString limpio;
            for (QChar ch : t) {
                if (ch == u'.') ch = u',';
                if (ch.isDigit() || (ch == u',' && !limpio.contains(u','))) limpio += ch;
            }
            if (limpio != t) caja->setText(limpio);
        });
    }
    // Kept in a member so that the way of asking for a path can be replaced. Exportar takes an
    // empty path as no export.
    ElegirArchivo = [this] {
        return ModuleExcel::RutaLibroAGuardar(
            DialogArchivoTactil::Guardar(this, QStringLiteral("Exportar lista"), ModuleExcel::CarpetaDocumentos(), {QStringLiteral("*.xlsx")}));
    };
    // The search boxes' columns and colours are set once; each reset only reloads their rows.
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setColWidth(0, 1200);
    txtNombreProducto->setColWidth(1, 3500);
    // The columns from 2 to 5 are given no width, yet their values are still needed: the next line
    // colours a row by what column 2 holds.
    for (int c = 2; c <= 5; ++c) txtNombreProducto->setColWidth(c, 0);
    txtNombreProducto->setResaltarIgualQue(2, QStringLiteral("False"), controles::ValorVB(QColor(255, 128, 128)));
    txtNombreRelacion->setColumnaFiltro(1);
    txtNombreRelacion->setNumeroResultados(5);
    txtNombreRelacion->setColWidth(0, 1200);
    txtNombreRelacion->setColWidth(1, 3500);
    LimiteErrores::Ejecutar(kPantallaDialogAdInvt, QStringLiteral("Form_Load"), [this] {
        txtNombreProducto->setNumeroResultados(5);
        InicializarPantalla();
    });
    controles::EncuadrarEnPantalla(this, QSize(Px(12500), Px(10000)));
}

void DialogAdInvt::CargarUnidades() {
    cboUnidadMedidida->clear();
    cboUnidadMedidida->addItems({QStringLiteral("Centimetos Cubicos"), QStringLiteral("Gramos"), QStringLiteral("Unidad")});
    // Qt selects the first item when a list is added to an empty combo. Going back to -1 matters,
    // because otherwise Verificar would accept a unit that nobody chose.
    cboUnidadMedidida->setCurrentIndex(-1);
    // The stored portions only decide which prompt is shown; the units offered are the three fixed
    // ones above. CargarInsumo finds an item's unit by exact text, so their spelling has to stay
    // as stored items have it.
    cboUnidadMedidida->setEditText(DAO_Inventar().ListaPorciones().isEmpty() ? QStringLiteral("no hay unidades") : kSeleccioneAdInvt);
}

void DialogAdInvt::CargarListasInventario() {
    cboListaInventario->clear();
    // Every configured list is offered, a single one too.
    QStringList nombres = DAO_XX0100().lista_categoria_inv();
    for (QString& n : nombres) n = n.toUpper();
    // The combo is left without any item here, and Verificar recognises the missing configuration
    // by that count of 0.
    if (nombres.isEmpty()) {
        cboListaInventario->setCurrentIndex(-1);
        cboListaInventario->setEditText(QStringLiteral("no hay tipo"));
        return;
    }
    // Occupies position 0, so the first configured list is 1, the second 2 and so on. The position
    // itself is stored as Inventario, which means that reordering the configured lists changes
    // what stored items point to.
    cboListaInventario->addItem(QStringLiteral("NINGUNO"));
    cboListaInventario->addItems(nombres);
    cboListaInventario->setCurrentIndex(-1);
    cboListaInventario->setEditText(kSeleccioneAdInvt);
}

// Brings the screen to its starting point: search box open, form hidden, grids blank and both
// lists of names read again, so an item just saved or deleted shows correctly in the search. The
// constructor, the restart button, Grabar and Eliminar all end here.
void DialogAdInvt::InicializarPantalla() {
    txtNombreProducto->setEnabled(true);
    txtNombreProducto->setText({});
    CargarUnidades();
    CargarListasInventario();
    LabelCodigo->clear();
    txtNombreProducto->CargarConsulta(DAO_Inventar().getNombresInsumosSql(7, false));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelCambieNombre, LabelnombreInsumo, LabelCategoria, TextCategoria, Imagen,
                                                      btnGrabar, btnEliminar})
        w->setVisible(false);
    LabelnombreInsumo->clear();
    TextCategoria->setText(kClicLupa);
    presentaciones_->Limpiar();
    relaciones_->Limpiar();
    plataforma::Recordset mp = DAO_Inventar().getNombresMateriaPrima();
    txtNombreRelacion->CargarRecordSet(mp);
    // Clearing the index takes away the choice of the item handled before; the prompt has to be
    // written after it, because changing the index also changes the shown text.
    for (QComboBox* c : {cboListaInventario, cboUnidadMedidida, cboTipo}) {
        c->setCurrentIndex(-1);
        c->setEditText(kSeleccioneAdInvt);
    }
    txtCostoEstimado->setText({});
    txtStockMin->clear();
    txtStockMax->clear();
    // The package and relation tabs stay closed until HabilitarPestanas knows the type of item.
    sstSeleccion->setTabEnabled(1, false);
    sstSeleccion->setTabEnabled(2, false);
    sstSeleccion->setCurrentIndex(0);
    sstSeleccion->setVisible(false);
    BtnVerificar->setVisible(true);
    cargado_ = {};
    // A new name must never inherit the category of the ingredient handled before.
    CodigoCategoria.clear();
    CodigoInsumo.clear();
}

void DialogAdInvt::Elegir(const QStringList& valores) {
    // The code is expected in the first column and the name in the second; a shorter row is no
    // pick.
    if (valores.size() < 2) return;
    txtNombreProducto->setText(valores[1]);
    LabelnombreInsumo->setText(valores[1]);
    BtnVerificar->setVisible(false);
    QString codigo = valores[0];
    CargarInsumo(codigo);
}

// Loads the item with this code, or prepares the form for a new one when none is found. On success
// the argument is overwritten with the code really loaded, which is the parent's when a package
// was given. That is why callers pass a variable of their own.
void DialogAdInvt::CargarInsumo(QString& codigo) {
    CargarUnidades();
    CargarListasInventario();
    DAO_Inventar dao;
    RegInsumo r = dao.getInsumo(codigo, true);
    // A presentation loads the ingredient it belongs to.
    if (!r.Nombre.isEmpty() && r.Codigo != r.Padre) r = dao.getInsumo(r.Padre, true);
    // An empty name is how getInsumo tells that nothing was found. The form opens for a new item
    // whose name Grabar will take from the search box, so the rename box only repeats it and is
    // disabled.
    if (r.Nombre.isEmpty()) {
        Estado = QStringLiteral("Inventario");
        LabelCodigo->setText(QStringLiteral("Sin Codigo"));
        LabelnombreInsumo->setText(txtNombreProducto->Text());
        LabelnombreInsumo->setEnabled(false);
        LabelCategoria->setVisible(true);
        TextCategoria->setVisible(true);
        Imagen->setVisible(true);
        btnGrabar->setVisible(true);
        sstSeleccion->setVisible(true);
        return;
    }
    // The whole record is kept because Grabar starts a change from it: fields that have no box on
    // this screen keep their loaded values.
    cargado_ = r;
    txtNombreProducto->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelCambieNombre, LabelnombreInsumo, LabelCategoria, TextCategoria})
        w->setVisible(true);
    // With the lens hidden, the category of a stored item cannot be picked again here; its group
    // code is carried over below.
    Imagen->setVisible(false);
    // An item used today can be neither deleted nor given another unit, though its other data can
    // still be changed.
    const bool enUso = dao.getUsoHoy(r.Codigo);
    btnEliminar->setEnabled(!enUso);
    cboUnidadMedidida->setEnabled(!enUso);
    LabelnombreInsumo->setText(r.Nombre);
    LabelnombreInsumo->setEnabled(true);
    LabelCodigo->setText(QStringLiteral("Codigo: ") + r.Codigo);
    btnGrabar->setVisible(true);
    btnEliminar->setVisible(true);
    if (cboListaInventario->count() > 0)
        cboListaInventario->setCurrentIndex(r.Inventario >= 0 && r.Inventario < cboListaInventario->count() ? r.Inventario : 0);
    // A stored unit that is not among those offered leaves the combo without a choice, and
    // Verificar will then ask for one before saving.
    const int u = cboUnidadMedidida->findText(r.Medida, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (u >= 0) cboUnidadMedidida->setCurrentIndex(u);
    const int t = cboTipo->findText(r.Categoria, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (t >= 0) cboTipo->setCurrentIndex(t);
    CodigoInsumo = r.Codigo;
    txtCostoEstimado->setText(CantidadEditor::Texto(r.CostoEstimado.aDouble()));
    txtStockMin->setText(CantidadEditor::Texto(r.Stock));
    txtStockMax->setText(CantidadEditor::Texto(r.StockMx));
    txtStandarCalidad->setText(r.Standar);
    CodigoCategoria = r.CodigoGrupo;
    codigo = r.Codigo;
    TextCategoria->setText(r.CodigoGrupo + u' ' + r.NombreGrupo);
    // Set directly as well, since the combo passes on only the units it offers. It must be right
    // before the user names a new package.
    presentaciones_->unidad = r.Medida;
    presentaciones_->Cargar(r.Presentaciones, r.Medida);
    relaciones_->Cargar(r.Relaciones, r.Nombre);
    Estado = QStringLiteral("Modificando");
    // Needed because choosing the type by index above does not send the activated signal.
    HabilitarPestanas();
    sstSeleccion->setVisible(true);
}

void DialogAdInvt::HabilitarPestanas() {
    // With no choice made, the edit line holds the prompt, so the type is taken as empty and both
    // tabs close. "Materia Prima" opens packages only, "Producto en Proceso" opens both, and
    // "Producto Terminado" opens neither.
    const QString t = cboTipo->currentIndex() >= 0 ? cboTipo->currentText() : QString();
    sstSeleccion->setTabEnabled(1, t == QLatin1String("Materia Prima") || t == QLatin1String("Producto en Proceso"));
    sstSeleccion->setTabEnabled(2, t == QLatin1String("Producto en Proceso"));
}

// Only reveals the category row. The form and the save button appear once ClickImagen has received
// a category code.
void DialogAdInvt::AgregarNuevo() {
    LabelCategoria->setVisible(true);
    TextCategoria->setVisible(true);
    Imagen->setVisible(true);
}

void DialogAdInvt::ClickImagen() {
    if (!ElegirCategoria()) return;
    const auto [codigo, nombre] = ElegirCategoria()(this);
    TextCategoria->setText(codigo + u' ' + nombre);
    if (codigo.isEmpty()) return;
    // This is the value that is checked and stored; the text box beside the lens only displays it.
    CodigoCategoria = codigo;
    sstSeleccion->setVisible(true);
    cboListaInventario->setFocus();
    btnGrabar->setVisible(true);
    // CargarInsumo hides the lens for a stored item, so a category picked here belongs to a new
    // one.
    Estado = QStringLiteral("Inventario");
}

// Checks the screen from top to bottom and stops at the first problem, telling it and, for most
// boxes, moving to it. The record is filled only after the combos and both grids have passed, but
// a refused number can still leave it half filled, so a caller must drop it on false. Name and
// code are left for Grabar to set.
bool DialogAdInvt::Verificar(RegInsumo& r) {
    // With no list configured there is nothing to choose: the user is told where lists are made.
    if (cboListaInventario->count() == 0) {
        Aviso(QStringLiteral("No hay listas de inventario: escriba sus nombres en Supervisor, Configuración, pestaña "
                             "\"Inventarios\", y abra de nuevo esta ventana"));
        return false;
    }
    // A negative index means the prompt is still showing. Position 0, "NINGUNO", is a valid
    // choice.
    if (cboListaInventario->currentIndex() < 0) {
        Aviso(QStringLiteral("Debe elegir una categoria"));
        cboListaInventario->setFocus();
        return false;
    }
    if (cboUnidadMedidida->currentIndex() < 0) {
        Aviso(QStringLiteral("Debe elegir una unidad de medida"));
        cboUnidadMedidida->setFocus();
        return false;
    }
    if (cboTipo->currentIndex() < 0) {
        Aviso(QStringLiteral("Debe elegir un tipo de insumo"));
        cboTipo->setFocus();
        return false;
    }
    bool numero = false;
    // An empty category, which is what InicializarPantalla leaves behind, fails this conversion
    // just as letters do.
    CodigoCategoria.toLongLong(&numero);
    if (!numero) {
        Aviso(QStringLiteral("Debe asignar un codigo de insumo"));
        return false;
    }
    bool conNombre = false;
    for (const auto& f : presentaciones_->Filas()) {
        // Passes over the blank typing row and any row whose name was wiped. ListaPresentaciones
        // applies the same test, so what is checked here is what gets stored.
        if (f.empaque.trimmed().isEmpty()) continue;
        conNombre = true;
        if (const QString p = LimitesCaptura::ProblemaNombre(f.empaque.trimmed(), kLargoNombreInsumo); !p.isEmpty()) {
            Aviso(QStringLiteral("Presentación: el nombre %1.").arg(p));
            sstSeleccion->setCurrentIndex(1);
            return false;
        }
        // A package without a quantity would be stored as holding nothing.
        if (const QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad,
                                                             QStringLiteral("Cantidad de la presentacion ") + f.empaque,
                                                             f.textoCantidad, nullptr, true);
            !p.isEmpty()) {
            // No quantity at all asks for one; a quantity the rule refuses is told with its reason.
            const bool sinCantidad = f.textoCantidad.trimmed().isEmpty() || (f.cantidad && *f.cantidad == 0) ||
                                     p.endsWith(QStringLiteral("no es un número."));
            Aviso(sinCantidad ? QStringLiteral("Escriba la cantidad de la presentacion ") + f.empaque : p);
            sstSeleccion->setCurrentIndex(1);
            return false;
        }
    }
    // A package is required unless the item is counted in "Unidad" or the configuration allows
    // stock without packages. An item in "Gramos" with an empty package grid is therefore refused
    // when that setting is off.
    if (!conNombre && cboUnidadMedidida->currentText() != QLatin1String("Unidad") && !::SegundaConfiguracion().ManejoInventarioSinPresentaciones) {
        Aviso(QStringLiteral("Debe registrar una presentacion para el insumo"));
        return false;
    }
    for (const auto& f : relaciones_->Filas()) {
        if (f.nombre.isEmpty()) continue;
        // Written as "not greater than 0" so that a missing number, 0 and a negative value all
        // fail; 0,5 passes. ListaRelaciones reads the number without testing it again and relies
        // on this check.
        if (!f.cantidad || !(*f.cantidad > 0)) {
            Aviso(QStringLiteral("Escriba la cantidad de ") + f.nombre);
            sstSeleccion->setCurrentIndex(2);
            return false;
        }
    }
    // The position in the combo is the stored value, with 0 standing for "NINGUNO".
    r.Inventario = cboListaInventario->currentIndex();
    r.Categoria = cboTipo->currentText();
    r.Tipo = cboTipo->currentText();
    r.Medida = cboUnidadMedidida->currentText();
    using LimitesCaptura::ClaseNumero;
    try {
        r.Stock = NumeroO(ClaseNumero::Cantidad, QStringLiteral("Stock Minimo"), txtStockMin->text(), 1);
        r.StockMx = NumeroO(ClaseNumero::Cantidad, QStringLiteral("Stock Maximo"), txtStockMax->text(), 1);
        // With the box blank, the record keeps the cost it came in with: the default of a fresh
        // record for a new item, the loaded cost for a change.
        if (!txtCostoEstimado->Text().isEmpty()) r.CostoEstimado = CajaNumero::LeerValor(txtCostoEstimado);
    } catch (const ErrorAviso& e) {
        Aviso(e.texto());
        return false;
    }
    r.CodigoGrupo = CodigoCategoria;
    return true;
}

// Builds one record for each named row, taking type, category, list and group from the ingredient.
// Call it only after Verificar has accepted the grid, since the quantity is read without a test,
// and with the ingredient's final code in r, since every package stores it as its parent.
std::vector<RegPresentacion> DialogAdInvt::ListaPresentaciones(const RegInsumo& r) const {
    std::vector<RegPresentacion> l;
    // Every named row is stored, with the quantity it holds, to the last decimal.
    for (const auto& f : presentaciones_->Filas()) {
        if (f.empaque.trimmed().isEmpty()) continue;
        RegPresentacion p;
        p.Codigo = f.codigo;
        p.Nombre = f.empaque.trimmed();
        p.Padre = r.Codigo;
        p.Medida = QStringLiteral("Unidad");
        p.Cantidad = QString::number(*f.cantidad, 'g', 17);
        p.Tipo = r.Tipo;
        p.Categoria = r.Categoria;
        p.Inventario = r.Inventario;
        p.CodigoGrupo = r.CodigoGrupo;
        // A package costs the ingredient's estimated cost times what it holds: cost 2 and quantity
        // 500 give 1000.
        p.CostoEstimado = r.CostoEstimado.Por(*f.cantidad);
        l.push_back(p);
    }
    return l;
}

// Turns the named rows into recipe lines where the ingredient is the source and the picked item
// the product. It needs the ingredient's code already assigned and Verificar passed, as the
// quantity is read without a test.
std::vector<RegLineaReceta> DialogAdInvt::ListaRelaciones(const QString& codigo, const QString& nombre) const {
    std::vector<RegLineaReceta> l;
    for (const auto& f : relaciones_->Filas()) {
        if (f.nombre.trimmed().isEmpty()) continue;
        RegLineaReceta x;
        x.Insumo = nombre;
        x.IdInsumo = Catalogo::EnteroDeTexto(codigo);
        x.Producto = f.nombre;
        x.IdProducto = Catalogo::EnteroDeTexto(f.codigo);
        x.Cantidad = *f.cantidad;
        x.Medida = cboUnidadMedidida->currentText();
        l.push_back(x);
    }
    return l;
}

// Saves according to Estado, which CargarInsumo or ClickImagen has set; with any other text it
// does nothing. The user's right is asked for before the checks. An exception while storing skips
// the confirmation and the reset, so what was typed remains on the screen.
void DialogAdInvt::Grabar() {
    RegInsumo r;
    if (Estado == QLatin1String("Inventario")) {
        if (!DerechosPantalla::Exigir({"Registrar Insumo"})) return;
        if (!Verificar(r)) return;
        r.Nombre = txtNombreProducto->Text().trimmed();
        if (const QString p = LimitesCaptura::ProblemaNombre(r.Nombre, kLargoNombreInsumo); !p.isEmpty())
            return Aviso(QStringLiteral("Nombre Insumo: el nombre %1.").arg(p));
        GrabarNuevo(r);
    } else if (Estado == QLatin1String("Modificando")) {
        if (!DerechosPantalla::Exigir({"Modificar Insumo"})) return;
        // Starts from the loaded record and lets Verificar overwrite only what the screen shows.
        r = cargado_;
        if (!Verificar(r)) return;
        // For a stored item the name comes from the rename box; the search box is locked while it
        // is loaded.
        r.Nombre = LabelnombreInsumo->text().trimmed();
        r.Codigo = CodigoInsumo;
        r.Padre = CodigoInsumo;
        r.Standar = txtStandarCalidad->text();
        GrabarModificacion(r);
    } else {
        return;
    }
    ModuleMsg::MsgCaja(QStringLiteral("Registro de insumo Correcto"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                       QStringLiteral("Confirmacion de Registro"));
    InicializarPantalla();
    txtNombreProducto->setFocus();
}

void DialogAdInvt::GrabarNuevo(RegInsumo r) {
    // The ingredient, its packages and its relations are one unit: a package that cannot be
    // stored (a full group throws) leaves no ingredient behind, and the ingredient is never
    // stored without them.
    clsConnAdmin& c = ConexionBD();
    auto tx = c.Transaccion();
    // Made on the connection that holds the transaction, as is the DAO_Rzs below. An object on
    // another connection would write outside the unit.
    DAO_Inventar dao(c);
    r.Cantidad = 1;
    // The ingredient goes first because its new code is the parent of each package and the source
    // of each relation.
    r.Codigo = QString::number(dao.NuevoInsumo(r));
    for (const RegPresentacion& p : ListaPresentaciones(r)) {
        RegInsumo copia = r;
        // The copy must not carry the ingredient's code, since the package is an item of its own
        // and is tied to the ingredient through Padre.
        copia.Codigo.clear();
        copia.Nombre = p.Nombre;
        copia.Padre = r.Codigo;
        copia.Medida = p.Medida;
        copia.Cantidad = p.Cantidad.toDouble();
        copia.CostoEstimado = p.CostoEstimado;
        dao.NuevoInsumo(copia);
    }
    // The relation lines carry the name in capitals and cut to 50 characters: "vino tinto" goes in
    // as "VINO TINTO".
    const std::vector<RegLineaReceta> rel = ListaRelaciones(r.Codigo, r.Nombre.toUpper().left(50));
    if (!rel.empty()) DAO_Rzs(c).GuardarRelacionesInsumo(rel);
    // Has to stay last: leaving earlier through an exception means the transaction is never
    // confirmed.
    tx.confirmar();
}

void DialogAdInvt::GrabarModificacion(RegInsumo r) {
    r.Presentaciones = ListaPresentaciones(r);
    // The lists are never handed over empty: with no named row, one blank record goes in its
    // place, and the same is done for the relations below.
    if (r.Presentaciones.empty()) r.Presentaciones.emplace_back();
    r.Relaciones = ListaRelaciones(r.Codigo, r.Nombre);
    if (r.Relaciones.empty()) r.Relaciones.emplace_back();
    DAO_Inventar().ModificarInsumo(r, true);
}

void DialogAdInvt::Eliminar() {
    if (!DerechosPantalla::Exigir({"Eliminar Inusmo"})) return;
    DAO_Inventar dao;
    // Asked again although CargarInsumo already disabled the button for an item in use, because
    // the item may have been used since it was loaded.
    if (dao.getUsoHoy(CodigoInsumo)) {
        Aviso(QStringLiteral("No se puede eliminar, el insumo se encuentra en uso "));
        return;
    }
    // The stocked side of a product goes only with its product, or its code would be free for another item.
    if (const QString motivo = dao.MotivoCodigoDeProducto(CodigoInsumo, true); !motivo.isEmpty()) {
        Aviso(motivo);
        return;
    }
    if (ModuleMsg::MsgCaja(QStringLiteral("Esta seguro de eliminar el insumo ") + LabelnombreInsumo->text(), IconoMensaje::Ninguno,
                           BotonesMensaje::SiNo, QStringLiteral("Eliminacion de Insumo")) == RespuestaMensaje::Si) {
        // Reached only when the item is not in use, no product claims its code and the user has
        // said yes.
        dao.EliminarInsumo(CodigoInsumo);
        ModuleMsg::MsgCaja(QStringLiteral("El insumo se ha eliminado correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                           QStringLiteral("Confirmación de eliminación"));
    }
    // The screen also starts over when the user answers no; only the refusals above leave the item
    // loaded.
    InicializarPantalla();
    txtNombreProducto->setFocus();
}

void DialogAdInvt::ClickPresentacion(const QModelIndex& i) {
    // Clicks on the other columns are left to the cell editors.
    if (!i.isValid() || i.column() != ModeloPresentaciones::Eliminar) return;
    const auto& f = presentaciones_->Filas()[static_cast<size_t>(i.row())];
    if (f.codigo.isEmpty()) {
        // A package not stored yet is only taken off the grid.
        if (!f.empaque.isEmpty()) presentaciones_->QuitarFila(i.row());
        return;
    }
    // From here on the package is a stored item, so the right and a confirmation are required. The
    // deletion is done at once and does not wait for the save button.
    if (!DerechosPantalla::Exigir({"Eliminar Inusmo", "Modificar Insumo"})) return;
    if (ModuleMsg::MsgCaja(QStringLiteral("Esta seguro que desea eliminar la presentacion?"), IconoMensaje::Ninguno, BotonesMensaje::SiNo,
                           TituloAdInvt()) != RespuestaMensaje::Si)
        return;
    DAO_Inventar().EliminarInsumo(f.codigo);
    ModuleMsg::MsgCaja(QStringLiteral("Presentacion eliminada correctamente"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, TituloAdInvt());
    // The row goes only after the store has deleted the package; an exception there leaves it
    // visible. Nothing may use f after this call, as it refers to the removed row.
    presentaciones_->QuitarFila(i.row());
}

void DialogAdInvt::ElegirRelacion(const QStringList& valores) {
    if (valores.size() < 2) return;
    const QModelIndex actual = msgRelaciones->currentIndex();
    // The current row is filled only if it has no name yet. With three named rows and row 1
    // selected, -1 is passed and the pick lands in row 3, the blank one, instead of replacing row
    // 1.
    const int fila = relaciones_->Elegir(actual.isValid() && relaciones_->Filas()[static_cast<size_t>(actual.row())].nombre.isEmpty()
                                             ? actual.row()
                                             : -1,
                                         valores[0], valores[1], txtNombreProducto->Text());
    txtNombreRelacion->setText({});
    const QModelIndex cantidad = relaciones_->index(fila, ModeloRelaciones::Cantidad);
    msgRelaciones->setCurrentIndex(cantidad);
    // Opens the quantity at once. This works only after Elegir has named the row, because flags()
    // keeps the cell closed until then.
    msgRelaciones->edit(cantidad);
}

void DialogAdInvt::Exportar() {
    const QString ruta = ElegirArchivo ? ElegirArchivo() : QString();
    if (ruta.isEmpty()) return;
    pgbAbreExcel->setVisible(true);
    pgbAbreExcel->setValue(0);
    // Hides the progress bar on every way out of the function, whether by a return or an
    // exception.
    struct Fin {
        QProgressBar* p;
        ~Fin() { p->setVisible(false); }
    } fin{pgbAbreExcel};
    plataforma::Recordset rs = DAO_Inventar().getNombresInsumosRs(true, 0);
    RejillaConsulta g;
    // The column titles are the field names of the query, and their number sets how many cells are
    // read for each row below.
    for (int i = 0; i < rs.FieldCount(); ++i) g.titulos << rs.FieldName(i);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<QVariant> f;
        for (int i = 0; i < g.titulos.size(); ++i) f.push_back(rs.Campo(i));
        g.filas.push_back(std::move(f));
    }
    // Without a successful export there is neither a message of completion nor a file to open.
    if (!ModuleExcel::ExportarTablaExcel(ruta, g, QStringLiteral("Lista insumos registrados"), 0, pgbAbreExcel)) return;
    ModuleMsg::MsgCaja(QStringLiteral("Datos totalmente exportados"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Proceso completo"));
    ModuleUtilidades::AbrirArchivo(ruta);
}

// Opens the form for a new item by loading code "0", which takes the not-found path of
// CargarInsumo as long as no item answers to it. The code sits in a variable because CargarInsumo
// may write to its argument.
void DialogAdInvt::PrepararNuevo() {
    QString cero = QStringLiteral("0");
    CargarInsumo(cero);
    sstSeleccion->setVisible(true);
}

void DialogAdInvt::Cerrar() { close(); }

void DialogAdInvt::SolicitarListaInsumos() {
    // The central server sends the whole list again; the rows arrive with the next exchange.
    DAO_Comunicaciones().setSolicitud(1, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    ModuleMsg::MsgCaja(QStringLiteral("Proceso finalizado"), IconoMensaje::Informacion);
    close();
}

void DialogAdInvt::CargarTiposPresentacion() {
    // The presentation grid has no combo of its own: a package's kind is the ingredient's.
}
