/*
 * Shows the pending reservations of one date in a touch list and hands the tapped one to the host.
 * CargarTabla has the model read the rows from the database and then fits the columns to them. A
 * tap goes through Elegir, which stores the number and the deposit before it raises ClickReserva,
 * so the host reads both from the control inside its handler. The geometry is worked out again on
 * load, resize and show, because the column widths depend on the rows as well as on the size.
 */
#include "ControlListaReservas.h"

#include "base/LimiteErrores.h"
#include "controls/Comun.h"
#include "controls/ControlPanelXP.h"
#include "reservations/DAO_Reservas.h"

#include <QDate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {
const QString kControl = QStringLiteral("ControlListaReservas");

// Keeps the first ten characters, so "2024-05-03 10:20" gives "03/05/2024"; a text that does not
// start with an ISO date is shown as it came.
QString FechaCorta(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}
} // namespace

void ModeloListaReservas::Cargar(const QString& fecha) {
    // The rows are gathered apart and swapped in between the reset calls, so a query that throws
    // leaves the list on show and its views untouched.
    std::vector<Fila> nuevas;
    for (auto rs = DAO_Reservas().ConsultarDia(fecha, true); !rs.Eof(); rs.MoveNext())
        nuevas.push_back({rs.Campo(QStringLiteral("idcodigo")).toLongLong(), rs.Texto(QStringLiteral("Nombre")),
                          Moneda::DesdeVariant(rs.Campo(QStringLiteral("Pago"))), rs.Texto(QStringLiteral("Detalles")),
                          rs.Texto(QStringLiteral("Mesa")), FechaCorta(rs.Campo(QStringLiteral("Fecha Registro")))});
    beginResetModel();
    filas_ = std::move(nuevas);
    endResetModel();
}

QVariant ModeloListaReservas::data(const QModelIndex& i, int rol) const {
    if (rol != Qt::DisplayRole || !i.isValid()) return {};
    const Fila& f = filas_[static_cast<size_t>(i.row())];
    switch (i.column()) {
    case idcodigo: return f.id;
    case Nombre: return f.nombre;
    case Pago: return FormatoPesos(f.pago);
    case Detalles: return f.detalles;
    case Mesa: return f.mesa;
    case FechaRegistro: return f.fechaRegistro;
    default: return {};
    }
}

QVariant ModeloListaReservas::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return QAbstractTableModel::headerData(seccion, o, rol);
    static const char* const nombres[] = {"idcodigo", "Nombre", "Pago", "Detalles", "Mesa", "Fecha Registro"};
    return seccion >= 0 && seccion < NumColumnas ? QString::fromLatin1(nombres[seccion]) : QVariant();
}

ControlListaReservas::ControlListaReservas(QWidget* parent) : QWidget(parent) {
    setObjectName(kControl);
    PanelReservas = new ControlPanelXP(this);
    PanelReservas->setObjectName(QStringLiteral("ControlPanelXP"));
    PanelReservas->setCaption(QStringLiteral("Lista reservas pendiente hoy"));
    PanelReservas->setCanExpand(false);
    modelo_ = new ModeloListaReservas(this);
    Tabla = new QTableView(PanelReservas);
    Tabla->setObjectName(QStringLiteral("Tabla"));
    Tabla->setModel(modelo_);
    Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla->verticalHeader()->hide();
    // Rows tall enough for a finger, taller than the 450 twips of a mouse list.
    Tabla->verticalHeader()->setDefaultSectionSize(44);
    // The number is hidden only from view: Elegir takes it from the model's rows, not from a cell.
    Tabla->setColumnHidden(ModeloListaReservas::idcodigo, true);
    connect(Tabla, &QTableView::clicked, this,
            LimiteErrores::Accion(kControl, QStringLiteral("Tabla_Click"), [this](const QModelIndex& i) { Elegir(i.row()); }));
    AjustarControles();
}

void ControlListaReservas::CargarTabla(const QString& Fecha) {
    LimiteErrores::Ejecutar(kControl, QStringLiteral("CargarTabla"), [&] {
        // The caption changes after the load, so a failed query does not put a new date over the
        // old rows.
        modelo_->Cargar(Fecha);
        PanelReservas->setCaption(QStringLiteral("Reservas Fecha ") + Fecha);
        AjustarControles();
    });
}

void ControlListaReservas::Elegir(int fila) {
    const auto& filas = modelo_->Filas();
    if (fila < 0 || fila >= static_cast<int>(filas.size())) return;
    // Both values are set before the signal, since a directly connected host reads them while the
    // signal is being raised.
    idReserva_ = filas[static_cast<size_t>(fila)].id;
    valor_ = filas[static_cast<size_t>(fila)].pago;
    emit ClickReserva();
}

void ControlListaReservas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    AjustarControles();
}

void ControlListaReservas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    AjustarControles();
}

void ControlListaReservas::AjustarControles() {
    PanelReservas->setGeometry(0, 0, width(), height());
    PanelReservas->setSizeHeight(controles::Twips(height()));
    const int ancho = std::max(0, width() - controles::Px(400));
    const int alto = std::abs(height() - controles::Px(800));
    Tabla->setGeometry(controles::Px(200), controles::Px(560), ancho, alto);
    RepartirColumnas(ancho, alto);
}

void ControlListaReservas::RepartirColumnas(int ancho, int alto) {
    // The inner width, less the scroll bar the rows will need.
    int util = ancho - 2 * Tabla->frameWidth();
    // Height the heading and all rows would take. It is compared with the room available because
    // the scroll bar may not be on show yet when the widths are shared out.
    const int filas = Tabla->horizontalHeader()->sizeHint().height() + modelo_->rowCount() * Tabla->verticalHeader()->defaultSectionSize();
    if (filas > alto - 2 * Tabla->frameWidth()) util -= Tabla->verticalScrollBar()->sizeHint().width();
    // The deposit, the table and the date are short: each shows whole, heading included, so a
    // narrow station never cuts them off at the list's right edge.
    const QAbstractItemView* vista = Tabla;  // the table view hides its public size hint
    int fijas = 0;
    for (int c : {ModeloListaReservas::Pago, ModeloListaReservas::Mesa, ModeloListaReservas::FechaRegistro}) {
        const int w = std::max(vista->sizeHintForColumn(c), Tabla->horizontalHeader()->sectionSizeHint(c));
        Tabla->setColumnWidth(c, w);
        fijas += w;
    }
    // Details and name share the rest; the number stays hidden.
    const auto largas = RepartirResto(util, fijas);
    Tabla->setColumnWidth(ModeloListaReservas::Detalles, largas.detalles);
    Tabla->setColumnWidth(ModeloListaReservas::Nombre, largas.nombre);
}

AnchosLargosReserva RepartirResto(int interior, int cortas, int minimo) {
    // With an inner width of 500 and short columns of 201, 299 is left: the details get 299 * 3 /
    // 5 = 179 and the name 120. The name is found by subtraction, so the division loses no unit.
    // Short columns wider than the inner width leave a negative rest, which `minimo` replaces.
    const int resto = std::max(minimo, interior - cortas);
    return {resto - resto * 3 / 5, resto * 3 / 5};
}
