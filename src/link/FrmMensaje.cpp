/*
 * Fills a read-only table with the staff who have messages. CargarBuzonMensajes builds the ordered
 * list from the database, ModeloMensajes holds it and answers the view's queries, and FrmMensaje
 * joins the two, loading once on construction and again whenever CargarMensajes is called.
 */
#include "FrmMensaje.h"

#include "base/ConexionEstacion.h"
#include "base/LimiteErrores.h"
#include "base/clsConnAdmin.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <QString>
#include <vector>

std::vector<RegBuzonMensajes> CargarBuzonMensajes(clsConnAdmin& c) {
    std::vector<RegBuzonMensajes> r;
    auto pw = c.Query(QStringLiteral("SELECT NOMBRE FROM PW WHERE ACCESO <> ? AND ACCESO <> ? ORDER BY NOMBRE"),
                      QStringLiteral("CLIENTE"), QStringLiteral("PROVEEDOR"));
    for (; !pw.Eof(); pw.MoveNext()) {
        const QString nombre = pw.Texto(QStringLiteral("NOMBRE"));
        // Only the message with the lowest ID is read, so later ones do not affect the star: with
        // message 3 read and message 8 unread, the person is starred.
        auto msg = c.Query(QStringLiteral("SELECT leido FROM msg WHERE destino = ? ORDER BY ID LIMIT 1"), nombre);
        if (msg.Eof()) continue;
        r.push_back({nombre, msg.SiNo(QStringLiteral("leido"))});
    }
    // Stability keeps the query's name order within each group: Ana unread, Beto read, Carla
    // unread, Dora read becomes Beto, Dora, Ana, Carla.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.Leido && !b.Leido; });
    return r;
}

void ModeloMensajes::Cargar(std::vector<RegBuzonMensajes> filas) {
    // The reset pair must enclose the swap, so that attached views drop their old indexes and ask
    // for the row count again.
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

QVariant ModeloMensajes::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const auto& f = filas_[static_cast<size_t>(i.row())];
    if (i.column() == ColLeido) {
        if (rol == Qt::DisplayRole) return f.Leido ? QStringLiteral("*") : QString();
        if (rol == Qt::ForegroundRole) return QColor(0, 255, 0);
        if (rol == Qt::TextAlignmentRole) return int(Qt::AlignHCenter | Qt::AlignTop);
        if (rol == Qt::FontRole) {
            QFont l;
            l.setPointSize(18);
            return l;
        }
        return {};
    }
    if (rol == Qt::DisplayRole) return f.Nombre;
    // Unread names return no font and so use the view's own.
    if (rol == Qt::FontRole && f.Leido) {
        QFont l;
        l.setPointSize(8);
        l.setBold(true);
        return l;
    }
    return {};
}

FrmMensaje::FrmMensaje(QWidget* parent, clsConnAdmin* conexion) : QWidget(parent), conexion_(conexion) {
    setObjectName(QStringLiteral("FrmMensaje"));
    setWindowTitle(QStringLiteral("Envio de Mensajes"));
    modelo_ = new ModeloMensajes(this);
    msgMensajes = new QTableView(this);
    msgMensajes->setObjectName(QStringLiteral("msgMensajes"));
    msgMensajes->setModel(modelo_);
    msgMensajes->horizontalHeader()->hide();
    msgMensajes->verticalHeader()->hide();
    msgMensajes->verticalHeader()->setDefaultSectionSize(44);
    msgMensajes->setColumnWidth(ModeloMensajes::ColLeido, 40);
    msgMensajes->setColumnWidth(ModeloMensajes::ColNombre, 240);
    msgMensajes->horizontalHeader()->setStretchLastSection(true);
    msgMensajes->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgMensajes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgMensajes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgMensajes->hide();
    auto* v = new QVBoxLayout(this);
    v->addWidget(msgMensajes);
    setMinimumSize(340, 420);
    // Comes last because the load needs both the model and the table.
    LimiteErrores::Ejecutar(QStringLiteral("FrmMensaje"), QStringLiteral("CargarMensajes"), [this] { CargarMensajes(); });
}

void FrmMensaje::CargarMensajes() {
    // Without a connection of its own, the widget asks for the station's at each load. The table,
    // hidden at construction, appears only once a load completes.
    modelo_->Cargar(CargarBuzonMensajes(conexion_ ? *conexion_ : ConexionBD()));
    msgMensajes->show();
}
