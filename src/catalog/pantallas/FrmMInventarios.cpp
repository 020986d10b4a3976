/*
 * Turns a stock entry into movement rows, has them written, and runs the screen that takes the
 * entry and lists the day's movements. The user picks a kind, then an item, then a quantity and a
 * detail; Aceptar checks the quantity, LogicaMovimientos::Filas builds the rows for that kind, and
 * Grabar hands them over in one call. The chosen item is held in LogicaMovimientos from Elegir to
 * Olvidar, and no rows can be built without it. After a posting or a deletion the list is read
 * again into ModeloMovimientosHoy.
 */
#include "FrmMInventarios.h"

#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Productos.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/NumerosTexto.h"
#include "base/CodigosTecla.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"
#include "platform/LecturaVigilada.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <QStringList>
#include <vector>

namespace {
using controles::Px;
const QString kPantallaFrmMInventarios = QStringLiteral("FrmMInventarios");
constexpr int kMaxMovimientos = 99;

// Read on each call and not kept in a constant, so the configuration is not touched while the
// program's static objects are being built.
QString Titulo() { return PrimeraConfiguracion().NombreEstablecimiento; }

} // namespace

// ---- Logic ----

const QStringList& LogicaMovimientos::Tipos() {
    // The order here is the order of the radio buttons. The text of a button is also the kind that
    // Filas, DetalleInicial and Aceptar compare letter by letter, so a changed word has to change
    // in all of them.
    static const QStringList t = {QStringLiteral("Abierto"), QStringLiteral("Recibido"), QStringLiteral("Enviado"),
                                  QStringLiteral("De Baja")};
    return t;
}

// Replaces the item held before, even when the code is not found; HayItem then tells by the empty
// code that there is nothing to move. The lookup uses the connection given to the constructor, or
// the DAO's own when there is none.
bool LogicaMovimientos::Elegir(const QString& codigo) {
    item_ = conexion_ ? DAO_Inventar(*conexion_).getInsumo(codigo, true) : DAO_Inventar().getInsumo(codigo, true);
    return HayItem();
}

QString LogicaMovimientos::DetalleInicial(const QString& tipo) const {
    if (tipo != QLatin1String("Abierto") || item_.Componente.Codigo.isEmpty()) return {};
    // A related ingredient named "Queso" gives "Abierto para Queso".
    return QStringLiteral("Abierto para ") + item_.Componente.Nombre;
}

RegMovimientoInventario LogicaMovimientos::Fila(qint64 codigo, const QString& nombre, const QString& concepto, double cantidad,
                                                const QString& detalle, const QString& unidad) {
    // An empty unit is written as "Unidad".
    return RegMovimientoInventario::De(codigo, nombre, concepto, cantidad, detalle, {}, unidad);
}

std::vector<DAO_MovInv::FilaMovimiento> LogicaMovimientos::Filas(const QString& tipo, double q, const QString& nombre,
                                                                 const QString& detalle) const {
    // Written as !(q > 0) so that NaN is turned away together with zero and negative amounts. The
    // sign is put on later by the builder of each kind.
    if (!HayItem() || !(q > 0)) return {};
    if (tipo == QLatin1String("Abierto")) return FilasAbierto(q, nombre, detalle);
    // This test has to stand before the general "De Baja" below, which would otherwise take these
    // items too and write no ingredient rows. A kind that matches nothing ends in an empty list.
    if (tipo == QLatin1String("De Baja") && item_.Inventario == 0) return FilasBajaReceta(q, nombre, detalle);
    if (tipo == QLatin1String("De Baja") || tipo == QLatin1String("Enviado") || tipo == QLatin1String("Recibido"))
        return FilasTraslado(tipo, q, nombre, detalle);
    return {};
}

// Writes one row for the item and, for a presentation, a second one for its parent, both with the
// same sign, concept and detail.
std::vector<DAO_MovInv::FilaMovimiento> LogicaMovimientos::FilasTraslado(const QString& tipo, double q, const QString& nombre,
                                                                         const QString& detalle) const {
    // Receiving adds and the other kinds subtract: 3 typed under "Enviado" is written as -3.
    const double s = tipo == QLatin1String("Recibido") ? q : -q;
    const QString concepto = QStringLiteral("Inventario %1 POS").arg(tipo);
    std::vector<DAO_MovInv::FilaMovimiento> filas;
    filas.push_back({Fila(Catalogo::EnteroDeTexto(item_.Codigo), nombre, concepto, s, detalle, item_.Medida), 0});
    // A presentation moves its parent too, by the units the package holds.
    if (!item_.Padre.isEmpty() && item_.Padre != item_.Codigo) {
        // An item that names itself as parent does not get here, as it would be moved twice. The
        // parent is looked up for its name and unit, which go into its own row.
        const RegInsumo padre =
            conexion_ ? DAO_Inventar(*conexion_).getInsumo(item_.Padre, false) : DAO_Inventar().getInsumo(item_.Padre, false);
        // A package of 12 received twice writes 2 for the presentation and 24 for the parent. A
        // content of zero or less counts as 1, so the parent still moves.
        const double n = item_.Cantidad > 0 ? item_.Cantidad : 1;
        filas.push_back({Fila(Catalogo::EnteroDeTexto(item_.Padre), padre.Nombre, concepto, s * n, detalle, padre.Medida), 0});
    }
    return filas;
}

// Moves stock from the opened item to its related ingredient: the inflow comes first, the outflow
// of the item last. With 2 opened and a relation of 500, the ingredient gets 1000 and the item -2.
// An item with no related ingredient writes just its own outflow.
std::vector<DAO_MovInv::FilaMovimiento> LogicaMovimientos::FilasAbierto(double q, const QString& nombre,
                                                                        const QString& detalle) const {
    std::vector<DAO_MovInv::FilaMovimiento> filas;
    const RegPresentacion& r = item_.Componente;
    if (!r.Codigo.isEmpty()) {
        // The relation's quantity is kept as text, so it has to be read as a number before it can
        // multiply. This happens before any row is added, so a refusal cannot leave half a
        // posting.
        double n = 0;
        // A relation without a quantity gives no inflow to write: the posting is refused whole.
        if (!NumerosTexto::LeerNumero(r.Cantidad, &n) || !(n > 0)) return {};
        filas.push_back({Fila(Catalogo::EnteroDeTexto(r.Codigo), r.Nombre, QStringLiteral("Abierto"), q * n,
                              QStringLiteral("Abierto de ") + nombre, r.Medida),
                         0});
    }
    filas.push_back({Fila(Catalogo::EnteroDeTexto(item_.Codigo), nombre, QStringLiteral("Abierto"), -q, detalle, item_.Medida), 0});
    return filas;
}

// Takes the ingredients of the recipe out of stock and then the item itself. The list comes back
// complete or empty, so the caller can post it as one unit.
std::vector<DAO_MovInv::FilaMovimiento> LogicaMovimientos::FilasBajaReceta(double q, const QString& nombre,
                                                                           const QString& detalle) const {
    const QString codigo = QString::number(Catalogo::EnteroDeTexto(item_.Codigo));
    const std::vector<RegInsumo> receta = conexion_ ? DAO_Productos(*conexion_).getInsumosReceta(codigo, true, 0, {})
                                                    : DAO_Productos().getInsumosReceta(codigo, true, 0, {});
    std::vector<DAO_MovInv::FilaMovimiento> filas;
    // With no recipe, or a first row without a name, not even the item's own row is written. The
    // empty list makes Grabar answer false and the user gets the error message.
    if (receta.empty() || receta.front().Nombre.isEmpty()) return filas;
    const QString concepto = QStringLiteral("De Baja");
    // Each ingredient goes out by its recipe amount times the quantity written off: 3 units with
    // 0.2 in the recipe give -0.6.
    for (const RegInsumo& e : receta) {
        // A recipe that lists the item itself would count it twice, as its own row follows after
        // the loop. Codes are compared as numbers, so two spellings of one number still match.
        if (Catalogo::EnteroDeTexto(e.Codigo) == Catalogo::EnteroDeTexto(item_.Codigo)) continue;
        // Every ingredient row carries the item's unit, as the write-off is counted in the item.
        filas.push_back({Fila(Catalogo::EnteroDeTexto(e.Codigo), e.Nombre, concepto, -(q * e.Cantidad),
                              QStringLiteral("De Baja ") + item_.Nombre + u' ' + detalle, item_.Medida),
                         3});
    }
    filas.push_back({Fila(Catalogo::EnteroDeTexto(item_.Codigo), nombre, concepto, -q, detalle, item_.Medida), 3});
    return filas;
}

bool LogicaMovimientos::Grabar(const std::vector<DAO_MovInv::FilaMovimiento>& filas) {
    return conexion_ ? DAO_MovInv(*conexion_).RegistrarMovimientosHoy(filas) : DAO_MovInv().RegistrarMovimientosHoy(filas);
}

// Keeps the order in which the recordset delivers the rows and stops at `limite`, so the limit
// decides how many of the first rows are seen. A limit of 0 gives an empty list.
std::vector<RegMovimientoInventario> LogicaMovimientos::MovimientosHoy(int limite) {
    plataforma::Recordset rs = conexion_ ? DAO_MovInv(*conexion_).getMovimientoHoyRs() : DAO_MovInv().getMovimientoHoyRs();
    std::vector<RegMovimientoInventario> l;
    for (; !rs.Eof() && static_cast<int>(l.size()) < limite; rs.MoveNext()) {
        RegMovimientoInventario m;
        m.Id = rs.Entero(QStringLiteral("ID"));
        // The date becomes text here, and the model shows it without further formatting.
        m.Fecha = rs.Fecha(QStringLiteral("FECHA")).toString(QStringLiteral("dd/MM/yyyy"));
        m.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        m.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        m.Usuario = rs.Texto(QStringLiteral("USUARIO"));
        l.push_back(std::move(m));
    }
    return l;
}

void LogicaMovimientos::Eliminar(qint64 id) {
    if (conexion_) DAO_MovInv(*conexion_).EliminarRegistro(id);
    else DAO_MovInv().EliminarRegistro(id);
}

// ---- The list ----

void ModeloMovimientosHoy::Cargar(std::vector<RegMovimientoInventario> filas) {
    // The rows are swapped between the two reset calls, so that an attached view drops its old
    // indexes and selection and asks for everything again. Without them it would go on working
    // with rows that are gone.
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

// A row outside the list gives 0, which EliminarFila takes as nothing to delete.
qint64 ModeloMovimientosHoy::Id(int fila) const {
    return fila >= 0 && fila < rowCount() ? filas_[static_cast<size_t>(fila)].Id : 0;
}

QVariant ModeloMovimientosHoy::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const RegMovimientoInventario& m = filas_[static_cast<size_t>(i.row())];
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case Fecha: return m.Fecha;
        case Nombre: return m.Nombre;
        case Concepto: return m.Concepto;
        // Whole quantities are shown without decimals and others with two, in Colombian form: 1500
        // gives "1.500" and 2.5 gives "2,50".
        case Cantidad: return QLocale(QLocale::Spanish, QLocale::Colombia).toString(m.Cantidad, 'f', m.Cantidad == std::floor(m.Cantidad) ? 0 : 2);
        case Usuario: return m.Usuario;
        default: return {};
        }
    }
    // The working day's rows stand out, as every row listed is of that day.
    if (rol == Qt::BackgroundRole) return QColor(128, 0, 128);
    // The text takes the palette's button colour, so it follows the application's theme while the
    // background above is fixed.
    if (rol == Qt::ForegroundRole) return QApplication::palette().color(QPalette::Button);
    if (rol == Qt::TextAlignmentRole && i.column() == Cantidad) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloMovimientosHoy::headerData(int seccion, Qt::Orientation o, int rol) const {
    // The titles follow the order of the Columna enum; a new column needs its title at the same
    // place.
    static const QStringList t = {QStringLiteral("Fecha"), QStringLiteral("Insumo O Producto"), QStringLiteral("Concepto"),
                                  QStringLiteral("Cantidad"), QStringLiteral("Usuario")};
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < t.size()) return t[seccion];
    return QAbstractTableModel::headerData(seccion, o, rol);
}

// ---- The screen ----

bool FrmMInventarios::PuedeAbrir() { return DerechosPantalla::Exigir({"Trasladar Productos Insumos"}); }

// The widgets are made first, then the layouts and connections, and the first load comes last.
// ReiniciarRegistro touches the entry controls, the button group and the model, so all of them
// must exist by then.
FrmMInventarios::FrmMInventarios(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmMInventarios);
    setWindowTitle(QStringLiteral("Inventarios"));
    controles::IconoPrincipal(this);

    auto* filaTipos = new QHBoxLayout;
    // The group is kept as a member because ReiniciarRegistro has to switch its exclusivity off to
    // clear the choice.
    grupoTipos_ = new QButtonGroup(this);
    for (const QString& t : LogicaMovimientos::Tipos()) {
        auto* o = new QRadioButton(t, this);
        // The copy is needed because remove() changes the string it is called on. "De Baja" gives
        // the object name "optTraslado_DeBaja".
        o->setObjectName(QStringLiteral("optTraslado_") + QString(t).remove(u' '));
        o->setMinimumHeight(40);
        grupoTipos_->addButton(o);
        optTraslado.push_back(o);
        filaTipos->addWidget(o);
    }
    filaTipos->addStretch(1);

    // Search box, quantity and detail share this frame, so one setEnabled locks or opens the whole
    // entry.
    marcoEntrada_ = new QFrame(this);
    marcoEntrada_->setObjectName(QStringLiteral("marcoEntrada"));
    txtNombreInsumo = new TextSearch(marcoEntrada_);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setCaption(QStringLiteral("Nombre Insumo"));
    FrameDatos = new QGroupBox(QStringLiteral("Detalle de registro"), marcoEntrada_);
    FrameDatos->setObjectName(QStringLiteral("FrameDatos"));
    txtCantidad = new TextValidador(FrameDatos);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setCaption(QStringLiteral("Cantidad"));
    txtCantidad->setTipo(3);
    // Marks the box with its number class and its name; Aceptar later has CajaNumero::Problema
    // check the same box.
    CajaNumero::Marcar(txtCantidad, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Cantidad"), true);
    auto* lblDetalle = new QLabel(QStringLiteral("Detalle"), FrameDatos);
    TxtDetalle = new QLineEdit(FrameDatos);
    TxtDetalle->setObjectName(QStringLiteral("TxtDetalle"));
    TxtDetalle->setMinimumHeight(44);
    EntradaTactil::Instalar(TxtDetalle);
    LabelMedia = new QLabel(QStringLiteral("Medida de Insumo"), FrameDatos);
    LabelMedia->setObjectName(QStringLiteral("LabelMedia"));
    // Neither box asks for a size of its own: they get one a finger can hit.
    txtCantidad->setMinimumHeight(44);
    txtNombreInsumo->setMinimumHeight(txtNombreInsumo->TextBuscar->sizeHint().height());
    auto* datos = new QVBoxLayout(FrameDatos);
    datos->addWidget(new QLabel(QStringLiteral("Cantidad"), FrameDatos));
    datos->addWidget(txtCantidad);
    datos->addWidget(LabelMedia);
    datos->addWidget(lblDetalle);
    datos->addWidget(TxtDetalle);

    // The legend of the search rows' colours.
    auto* leyenda = new QHBoxLayout;
    // These colours are repeated in the highlight rules of the load step below. Change both
    // together, or the legend will no longer match the rows.
    const std::vector<std::pair<QString, QColor>> colores = {{QStringLiteral("Materia Prima"), QColor(255, 128, 128)},
                                                             {QStringLiteral("Producto Proceso"), QColor(255, 255, 192)},
                                                             {QStringLiteral("Producto Terminado"), QColor(192, 255, 192)},
                                                             {QStringLiteral("Productos Venta"), QColor(255, 255, 255)}};
    for (const auto& [texto, color] : colores) {
        auto* cuadro = new QLabel(marcoEntrada_);
        cuadro->setFixedSize(14, 14);
        cuadro->setStyleSheet(QStringLiteral("background:%1;border:1px solid gray").arg(color.name()));
        leyenda->addWidget(cuadro);
        leyenda->addWidget(new QLabel(texto, marcoEntrada_));
    }
    leyenda->addStretch(1);

    teclado_ = new xcKeypad(this);
    teclado_->setObjectName(QStringLiteral("teclado"));
    teclado_->TeclasSinFoco();
    teclado_->setFixedSize(220, 260);
    cmdAceptar = new BtnGeneral(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setTipo(2);
    btnCerrar = new BtnGeneral(this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setTipo(3);

    auto* entrada = new QVBoxLayout(marcoEntrada_);
    entrada->setContentsMargins(0, 0, 0, 0);
    entrada->addWidget(txtNombreInsumo);
    entrada->addWidget(FrameDatos);
    entrada->addLayout(leyenda);
    entrada->addStretch(1);

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(teclado_);
    lateral->addStretch(1);
    lateral->addWidget(cmdAceptar);
    lateral->addWidget(btnCerrar);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marcoEntrada_, 1);
    arriba->addLayout(lateral);

    auto* titulo = new QLabel(QStringLiteral("Historial de Movimientos"), this);
    ListaMov = new QTableView(this);
    ListaMov->setObjectName(QStringLiteral("ListaMov"));
    modelo_ = new ModeloMovimientosHoy(this);
    ListaMov->setModel(modelo_);
    ListaMov->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaMov->setSelectionMode(QAbstractItemView::SingleSelection);
    ListaMov->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaMov->verticalHeader()->setDefaultSectionSize(Px(400));
    ListaMov->verticalHeader()->hide();
    // One width per column, in the order of the Columna enum. The loop runs to NumColumnas, so a
    // new column needs a width here or the read goes past the array.
    const int anchos[] = {1000, 3000, 2000, 1000, 2500};
    for (int i = 0; i < ModeloMovimientosHoy::NumColumnas; ++i) ListaMov->setColumnWidth(i, Px(anchos[i]));
    ListaMov->horizontalHeader()->setStretchLastSection(true);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(filaTipos);
    principal->addLayout(arriba, 2);
    principal->addWidget(titulo);
    principal->addWidget(ListaMov, 1);

    // Ties each handler to the screen's name and its own, for the error boundary. Signals whose
    // argument is needed call Ejecutar inside their own lambda instead.
    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmMInventarios, QString::fromLatin1(nombre), f); };
    for (QRadioButton* o : optTraslado)
        connect(o, &QRadioButton::clicked, this, accion("optTraslado_Click", [this, o] { ElegirTipo(o->text()); }));
    connect(txtNombreInsumo, &TextSearch::SelectOption, this,
            [this](const QStringList& v) { LimiteErrores::Ejecutar(kPantallaFrmMInventarios, QStringLiteral("txtNombreInsumo_SelectOption"), [&] { ElegirInsumo(v); }); });
    connect(txtCantidad, &TextValidador::KeyPress, this, [this](int& tecla) { TeclaCantidad(tecla); });
    // Any change of the detail brings up the accept button, the starting text set by ElegirInsumo
    // included. ReiniciarRegistro has to allow for this when it clears the box.
    connect(TxtDetalle, &QLineEdit::textChanged, this, [this] { cmdAceptar->setVisible(true); });
    connect(teclado_, &xcKeypad::KeyClick, this, [this](const QVariant& k) { TeclaPad(k); });
    connect(cmdAceptar, &BtnGeneral::Click, this, accion("cmdAceptar_Click", [this] { Aceptar(); }));
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(ListaMov, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { LimiteErrores::Ejecutar(kPantallaFrmMInventarios, QStringLiteral("ListaMov_DblClick"), [&] { EliminarFila(i); }); });

    LimiteErrores::Ejecutar(kPantallaFrmMInventarios, QStringLiteral("Form_Load"), [this] {
        txtNombreInsumo->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, false));
        txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), controles::ValorVB(QColor(255, 128, 128)));
        txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Producto en Proceso"), controles::ValorVB(QColor(255, 255, 192)));
        txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Producto Terminado"), controles::ValorVB(QColor(192, 255, 192)));
        txtNombreInsumo->setResaltarIgualQue(2, QStringLiteral("True"), controles::ValorVB(QColor(255, 255, 255)));
        txtNombreInsumo->setColumnaFiltro(1);
        txtNombreInsumo->setColWidth(0, 1000);
        txtNombreInsumo->setColWidth(1, 3500);
        // Columns 2 to 5 get no width but stay loaded, as the highlight rules above compare
        // columns 2 and 4.
        for (int col = 2; col <= 5; ++col) txtNombreInsumo->setColWidth(col, 0);
        ReiniciarRegistro();
    });
    controles::EncuadrarEnPantalla(this, QSize(Px(13500), Px(10500)));
}

// The event comes both when the window gains and when it loses activation, so isActiveWindow picks
// out the gain. The base class receives the event in either case.
void FrmMInventarios::changeEvent(QEvent* e) {
    // Coming back to the front drops an unfinished entry: another station may have moved stock.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        LimiteErrores::Ejecutar(kPantallaFrmMInventarios, QStringLiteral("Form_Activate"), [this] { ReiniciarRegistro(); });
    QWidget::changeEvent(e);
}

// Brings the form back to its start and reads the list again. tipo_ keeps its last value, but the
// entry frame stays disabled until ElegirTipo sets a new one.
void FrmMInventarios::ReiniciarRegistro() {
    txtNombreInsumo->setVisible(true);
    txtNombreInsumo->setText({});
    txtNombreInsumo->setEnabled(true);
    txtCantidad->setText({});
    TxtDetalle->clear();
    marcoEntrada_->setEnabled(false);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all are cleared and then put back.
    grupoTipos_->setExclusive(false);
    for (QRadioButton* o : optTraslado) o->setChecked(false);
    grupoTipos_->setExclusive(true);
    // Has to come after the detail is cleared: clearing a filled box fires textChanged, which
    // would show the button again.
    cmdAceptar->setVisible(false);
    // With the item forgotten, HayItem is false and Aceptar stops until another one is chosen.
    logica_.Olvidar();
    CargarMovimientos();
}

// Hides the quantity and detail boxes after a posting; ElegirInsumo shows both again once an item
// is chosen.
void FrmMInventarios::LimpiarRegistro() {
    txtCantidad->setVisible(false);
    TxtDetalle->setVisible(false);
    LabelMedia->setText(QStringLiteral("Medida de Insumo"));
}

void FrmMInventarios::CargarMovimientos() { modelo_->Cargar(logica_.MovimientosHoy(kMaxMovimientos)); }

void FrmMInventarios::ElegirTipo(const QString& tipo) {
    // The frame is enabled before the focus is set, because a disabled widget cannot take it.
    marcoEntrada_->setEnabled(true);
    txtNombreInsumo->setFocus();
    tipo_ = tipo;
}

// Expects the code in valores[0] and the name in valores[1]; a shorter list is ignored. The kind
// must be chosen already, as the starting detail depends on it.
void FrmMInventarios::ElegirInsumo(const QStringList& valores) {
    if (valores.size() < 2) return;
    txtCantidad->setVisible(true);
    txtNombreInsumo->setText(valores[1]);
    logica_.Elegir(valores[0]);
    LabelMedia->setText(logica_.Item().Medida);
    const QString detalle = logica_.DetalleInicial(tipo_);
    // An empty starting detail is not written, so whatever is already in the box stays.
    if (!detalle.isEmpty()) TxtDetalle->setText(detalle);
    // The name shown here is later written into the movement, so it is locked to keep it in step
    // with the chosen item until the next reset.
    txtNombreInsumo->setEnabled(false);
    TxtDetalle->setVisible(true);
    txtCantidad->TextPrincipal->setFocus();
}

// The key comes by reference, and writing 0 back is how a key is refused. Enter is used up to move
// on to the detail, and backspace passes unchecked.
void FrmMInventarios::TeclaCantidad(int& tecla) {
    if (tecla == teclas::Enter) {
        tecla = 0;
        TxtDetalle->setFocus();
        return;
    }
    if (tecla == teclas::Retroceso) return;
    // The form of what is typed, key by key: the movement reads the quantity by the one rule.
    bool forma = false;
    {
        // The inner braces end this object's life right after the reading, before any message box
        // opens.
        const LecturaVigilada::Ajena tecleo(LecturaVigilada::LecturaAjena::TecleoDeLaCaja);
        double v = 0;
        // Tests the text as it would stand with the new key at its end: "12" and the key 5 are
        // read as "0125". The 0 in front gives a separator typed first a digit before it. The
        // value is thrown away, since just the form counts here.
        forma = NumerosTexto::LeerNumero(QStringLiteral("0") + txtCantidad->TextPrincipal->text() + QChar(tecla),
                                         NumerosTexto::FormaNumero::MilesLibres, &v);
    }
    if (forma) return;
    tecla = 0;
    ModuleMsg::MsgCaja(QStringLiteral("Escriba Solamente Numeros"), IconoMensaje::Ninguno, BotonesMensaje::Aceptar, Titulo());
    // A refused key empties the whole box, not just that key, so the quantity is typed again from
    // the start.
    txtCantidad->setText({});
    txtCantidad->TextPrincipal->setFocus();
    QApplication::beep();
}

// Digits arrive as integers and the other keys as text. The point key enters a comma, and just
// once, since insert() sends no key event that TeclaCantidad could check. "Sign" serves as the way
// to the detail box.
void FrmMInventarios::TeclaPad(const QVariant& tecla) {
    QLineEdit* caja = txtCantidad->TextPrincipal;
    // isEnabled is also false when a parent is disabled, so the pad does nothing until a kind has
    // been chosen and marcoEntrada_ is open.
    if (!caja->isVisible() || !caja->isEnabled()) return;
    if (tecla.typeId() == QMetaType::Int) caja->insert(QString::number(tecla.toInt()));
    else if (tecla.toString() == QLatin1String(".") && !caja->text().contains(u',')) caja->insert(QStringLiteral(","));
    else if (tecla.toString() == QLatin1String("Clear")) caja->clear();
    else if (tecla.toString() == QLatin1String("Sign")) TxtDetalle->setFocus();
}

void FrmMInventarios::Aceptar() {
    // The right is checked when the posting is made, whatever road opened the screen.
    if (!DerechosPantalla::Exigir({"Trasladar Productos Insumos"})) return;
    double q = 0;
    if (!logica_.HayItem()) return;
    // A typed quantity is read by the one bound rule, which names the box when it refuses.
    const bool vacia = txtCantidad->Text().trimmed().isEmpty();
    // An empty box gets its own message and is not passed to CajaNumero. Otherwise Problema both
    // checks the text and fills q, so q may be used only when no problem comes back.
    const QString problema = vacia ? QStringLiteral("Escriba la cantidad del movimiento") : CajaNumero::Problema(txtCantidad->TextPrincipal, &q);
    if (!problema.isEmpty()) {
        ModuleMsg::MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, Titulo());
        txtCantidad->TextPrincipal->setFocus();
        return;
    }
    // This choice settles what the user sees afterwards; the rows themselves are chosen again in
    // Filas from tipo_ and the item. Just "Abierto" confirms a good posting with a message.
    if (tipo_ == QLatin1String("Abierto")) GrabarAbierto(q);
    else if (tipo_ == QLatin1String("De Baja") && logica_.Item().Inventario == 0) GrabarBajaReceta(q);
    else GrabarMovimiento(q);
}

bool FrmMInventarios::Grabar(const std::vector<DAO_MovInv::FilaMovimiento>& filas) {
    // Nothing the user does may reach the screen while the posting is written; the lock is
    // lifted however the posting ends.
    setEnabled(false);
    struct Desbloqueo {
        QWidget* w;
        ~Desbloqueo() { w->setEnabled(true); }
    } desbloqueo{this};
    return logica_.Grabar(filas);
}

void FrmMInventarios::GrabarMovimiento(double q) {
    // The list may come back empty, for instance for an item without a usable recipe. Grabar then
    // answers false, so that case and a failed write share one error message.
    const auto filas = logica_.Filas(tipo_, q, txtNombreInsumo->Text(), TxtDetalle->text());
    if (!Grabar(filas)) {
        ModuleMsg::MsgCaja(QStringLiteral("Hay un error en los datos ingresados"), IconoMensaje::Error, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    LimpiarRegistro();
    ReiniciarRegistro();
}

void FrmMInventarios::GrabarAbierto(double q) {
    const auto filas = logica_.Filas(tipo_, q, txtNombreInsumo->Text(), TxtDetalle->text());
    if (!Grabar(filas)) {
        ModuleMsg::MsgCaja(QStringLiteral("Hay un error en los datos ingresados"), IconoMensaje::Error, BotonesMensaje::Aceptar, Titulo());
        return;
    }
    // The confirmation comes before the reset, and only after Grabar has returned true.
    ModuleMsg::MsgCaja(QStringLiteral("Registro de movimiento correcto"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
    ReiniciarRegistro();
}

// Needs no code of its own, as Filas spreads the write-off over the recipe when the item's
// Inventario is 0.
void FrmMInventarios::GrabarBajaReceta(double q) { GrabarMovimiento(q); }

void FrmMInventarios::EliminarFila(const QModelIndex& i) {
    // An index without a stored movement is dropped before the right is looked up or a question
    // asked.
    if (!i.isValid() || modelo_->Id(i.row()) == 0) return;
    // Without the right the list stays as it is and says nothing.
    if (!UsuarioSesion().FuncionActiva(QStringLiteral("Eliminar Traslados"))) return;
    if (ModuleMsg::MsgCaja(QStringLiteral("¿Esta seguro que desea eliminar el registro?"), IconoMensaje::Ninguno, BotonesMensaje::SiNo,
                           Titulo()) != RespuestaMensaje::Si)
        return;
    logica_.Eliminar(modelo_->Id(i.row()));
    // Reading the whole list again also brings in a movement that the row limit had kept out.
    CargarMovimientos();
}
