// The account map screen: every action runs inside the error boundary and asks for the
// settings right when it writes.
#include "DialogMapaCuentas.h"

#include "controls/CajaNumero.h"
#include "base/ConexionEstacion.h"
#include "base/ErrorAviso.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "session/clsUsuario.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The same string serves as the dialog's object name and as the screen name that Accion hands to
// the error boundary.
const QString kPantallaMapa = QStringLiteral("DialogMapaCuentas");
const QString kTituloMapa = QStringLiteral("Cuentas del Comprobante Automatico");
constexpr int kAltoDedo = 44;  // a finger's height

} // namespace

// The rows change between the two reset calls, so the view drops its old indexes, current row and
// selection together with the old data. Cargar has to select a row again afterwards.
void ModeloMapaCuentas::Poner(std::vector<FilaMapaCuentas> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

// A valid parent gets 0 here and in columnCount because the table is flat: no row has children.
int ModeloMapaCuentas::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : static_cast<int>(filas_.size()); }
int ModeloMapaCuentas::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : Columnas; }

// Roles other than display text, and rows past the end, get an empty value before filas_ is
// indexed.
QVariant ModeloMapaCuentas::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || rol != Qt::DisplayRole || i.row() >= rowCount()) return {};
    const auto& f = filas_[static_cast<size_t>(i.row())];
    switch (i.column()) {
    case Orden: return f.orden;
    case Concepto: return f.concepto;
    case Detalle: return f.detalle;
    case Cuenta: return f.cuenta;
    case NombreCuenta: return f.nombreCuenta.isEmpty() ? QStringLiteral("(no existe en el plan de cuentas)") : f.nombreCuenta;
    default: return {};
    }
}

// The titles stand in the order of the enum Columna, so a column added there needs its title at
// the same position here. Row headers go to the base class, which numbers them from 1.
QVariant ModeloMapaCuentas::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return QAbstractTableModel::headerData(seccion, o, rol);
    static const QStringList t{QStringLiteral("Orden"), QStringLiteral("Concepto"), QStringLiteral("Detalle"), QStringLiteral("Cuenta"),
                               QStringLiteral("Nombre de la Cuenta")};
    return seccion >= 0 && seccion < t.size() ? QVariant(t[seccion]) : QVariant();
}

bool DialogMapaCuentas::PuedeAbrir() { return DerechosPantalla::Exigir({"Modificar Configuracion"}); }

DialogMapaCuentas::DialogMapaCuentas(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaMapa);
    setWindowTitle(kTituloMapa);
    auto* raiz = new QVBoxLayout(this);
    grilla_ = new QTableView(this);
    grilla_->setObjectName(QStringLiteral("GrillaMapa"));
    // setModel creates the view's selection model, and the currentRowChanged connection below
    // hangs on that object: giving the grid another model later would lose the connection.
    grilla_->setModel(&modelo_);
    grilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla_->verticalHeader()->setDefaultSectionSize(kAltoDedo);
    grilla_->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(grilla_, 1);

    auto* cajas = new QGridLayout;
    // Puts the label at the given column and its box in the next one, so starting columns 0 and 2
    // make the pairs 0-1 and 2-3. That is why the account's name, at row 2 column 3, lands right
    // under the account box.
    const auto rotulo = [&](const QString& texto, QWidget* caja, int fila, int columna) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(caja);
        caja->setMinimumHeight(kAltoDedo);
        cajas->addWidget(l, fila, columna);
        cajas->addWidget(caja, fila, columna + 1);
    };
    txtOrden_ = new QLineEdit(this);
    txtOrden_->setObjectName(QStringLiteral("TxtOrden"));
    CajaNumero::MarcarEntero(txtOrden_, QStringLiteral("Orden"), 0, 9999);
    cmbConcepto_ = new QComboBox(this);
    cmbConcepto_->setObjectName(QStringLiteral("CmbConcepto"));
    // Being editable, the box can show and take a concept that is not in the list; otherwise
    // setCurrentText in MostrarFila would ignore such a text.
    cmbConcepto_->setEditable(true);
    cmbConcepto_->addItems(MapaCuentas::Conceptos());
    cmbConcepto_->lineEdit()->setObjectName(QStringLiteral("TxtConcepto"));
    txtDetalle_ = new QLineEdit(this);
    txtDetalle_->setObjectName(QStringLiteral("TxtDetalle"));
    txtCuenta_ = new QLineEdit(this);
    txtCuenta_->setObjectName(QStringLiteral("TxtCuenta"));
    // An account code is written with digits, up to the chart's nine; it has no zeros on the
    // left to lose, so the pad types it.
    CajaNumero::MarcarCodigo(txtCuenta_, QStringLiteral("Cuenta"), 9);
    txtCuenta_->setProperty("tactil", QStringLiteral("pad"));
    lblNombreCuenta_ = new QLabel(this);
    lblNombreCuenta_->setObjectName(QStringLiteral("LblNombreCuenta"));
    rotulo(QStringLiteral("Orden"), txtOrden_, 0, 0);
    rotulo(QStringLiteral("Concepto"), cmbConcepto_, 0, 2);
    rotulo(QStringLiteral("Detalle"), txtDetalle_, 1, 0);
    rotulo(QStringLiteral("Cuenta"), txtCuenta_, 1, 2);
    cajas->addWidget(lblNombreCuenta_, 2, 3);
    cajas->setColumnStretch(3, 1);
    raiz->addLayout(cajas);

    auto* botones = new QHBoxLayout;
    const auto boton = [&](const QString& nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumSize(140, kAltoDedo + 10);
        botones->addWidget(b);
        return b;
    };
    QPushButton* nueva = boton(QStringLiteral("cmdNueva"), QStringLiteral("Nueva Fila"));
    QPushButton* guardar = boton(QStringLiteral("cmdGuardar"), QStringLiteral("Guardar"));
    QPushButton* eliminar = boton(QStringLiteral("cmdEliminar"), QStringLiteral("Eliminar"));
    botones->addStretch();
    QPushButton* salir = boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"));
    raiz->addLayout(botones);

    // Also fires when Nueva clears the current row; the index is then invalid, its row is -1, and
    // MostrarFila leaves the boxes alone.
    connect(grilla_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { Accion(QStringLiteral("GrillaMapa_Click"), [&] { MostrarFila(i.row()); }); });
    // The account's name follows the code as it is typed, so the owner sees what was chosen.
    connect(txtCuenta_, &QLineEdit::textChanged, this, [this](const QString& t) {
        Accion(QStringLiteral("TxtCuenta_Change"), [&] {
            const QString nombre = MapaCuentas(ConexionBD()).NombreCuenta(t);
            // The blank code is tested first: an empty box shows nothing, and the warning is kept
            // for a code that was written but has no name in the chart.
            lblNombreCuenta_->setText(t.trimmed().isEmpty() ? QString()
                                      : nombre.isEmpty()   ? QStringLiteral("La cuenta no existe en el plan de cuentas")
                                                           : nombre);
        });
    });
    connect(nueva, &QPushButton::clicked, this, [this] { Accion(QStringLiteral("cmdNueva_Click"), [this] { Nueva(); }); });
    connect(guardar, &QPushButton::clicked, this, [this] { Accion(QStringLiteral("cmdGuardar_Click"), [this] { Guardar(); }); });
    connect(eliminar, &QPushButton::clicked, this, [this] { Accion(QStringLiteral("cmdEliminar_Click"), [this] { Eliminar(); }); });
    connect(salir, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 640);
    // Loading comes last because it sets the boxes and the current row, and the handlers connected
    // above must already be there to follow.
    Accion(QStringLiteral("Form_Load"), [this] { Cargar(); });
}

void DialogMapaCuentas::Accion(const QString& nombre, const std::function<void()>& f) { LimiteErrores::Ejecutar(kPantallaMapa, nombre, f); }

// Rereads the rows and shows the one whose id is seleccionar, or the first if none has it. With
// ids 4, 7 and 9, asking for 7 gives row 1 and asking for 8 gives row 0; an empty map gives -1 and
// goes to Nueva.
void DialogMapaCuentas::Cargar(long long seleccionar) {
    modelo_.Poner(MapaCuentas(ConexionBD()).Filas());
    int fila = modelo_.rowCount() > 0 ? 0 : -1;
    for (int i = 0; i < modelo_.rowCount(); ++i)
        if (modelo_.Filas()[static_cast<size_t>(i)].id == seleccionar) fila = i;
    if (fila >= 0) grilla_->selectRow(fila);
    else Nueva();
    // After Nueva this gets -1 and returns, so the boxes prepared for the new row stay as they
    // are.
    MostrarFila(fila);
}

// Ties the boxes to a row through id_. Guardar and Eliminar go by that id and not by the grid's
// selection, so both must change together.
void DialogMapaCuentas::MostrarFila(int fila) {
    if (fila < 0 || fila >= modelo_.rowCount()) return;
    const auto& f = modelo_.Filas()[static_cast<size_t>(fila)];
    id_ = f.id;
    txtOrden_->setText(QString::number(f.orden));
    cmbConcepto_->setCurrentText(f.concepto);
    txtDetalle_->setText(f.detalle);
    txtCuenta_->setText(f.cuenta);
}

void DialogMapaCuentas::Nueva() {
    id_ = 0;
    // No row is current: a tap on any row, the last one too, shows it again.
    grilla_->setCurrentIndex(QModelIndex());
    // Qt keeps the selection apart from the current index, so the highlight is cleared as well.
    grilla_->clearSelection();
    // Proposes the place after the highest order: 1, 2 and 7 give 8, and an empty map gives 1.
    int orden = 0;
    for (const auto& f : modelo_.Filas()) orden = std::max(orden, f.orden);
    txtOrden_->setText(QString::number(orden + 1));
    cmbConcepto_->setCurrentText(QString());
    txtDetalle_->clear();
    txtCuenta_->clear();
}

void DialogMapaCuentas::Guardar() {
    if (!PuedeAbrir()) return;
    FilaMapaCuentas f;
    f.id = id_;
    f.orden = static_cast<int>(CajaNumero::Leer(txtOrden_));
    // Throwing leaves before anything is written; the notice travels out through Accion to the
    // error boundary.
    if (const QString p = CajaNumero::ProblemaCodigo(txtCuenta_); !p.isEmpty()) throw ErrorAviso(p);
    f.concepto = cmbConcepto_->currentText();
    f.detalle = txtDetalle_->text();
    f.cuenta = txtCuenta_->text();
    const QString problema = MapaCuentas(ConexionBD()).Guardar(f, UsuarioSesion().Nombre());
    // An empty text means the row was saved. Otherwise the method returns without reloading, so
    // what the user typed stays in the boxes to be corrected.
    if (!problema.isEmpty()) {
        ModuleMsg::MsgCaja(problema, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, kTituloMapa);
        return;
    }
    Cargar(f.id);
}

// A new row has id 0 and nothing stored to delete, so it leaves before asking for the right. The
// box texts only word the question; the deletion goes by id_.
void DialogMapaCuentas::Eliminar() {
    if (id_ == 0 || !PuedeAbrir()) return;
    const QString que = QStringLiteral("%1 - %2").arg(cmbConcepto_->currentText(), txtDetalle_->text());
    if (!ModuleMsg::MsgPregunta(QStringLiteral("¿Eliminar la fila %1 del comprobante automatico?").arg(que), kTituloMapa)) return;
    // False means there was no such row left to delete. The list is reloaded in both cases, so it
    // matches the database and goes back to its first row.
    if (!MapaCuentas(ConexionBD()).Eliminar(id_))
        ModuleMsg::MsgCaja(QStringLiteral("La fila ya no existe: otra estación la eliminó"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           kTituloMapa);
    Cargar();
}
