/*
 * Keeps a copy of the open accounts and answers a view's requests for text, alignment and row
 * colour from it. Cargar replaces the rows and the decimals setting together, and the times stay
 * as loaded until it is called again.
 */
#include "ModeloMesas.h"

const QColor ModeloMesas::kAmarillo(255, 255, 128);
const QColor ModeloMesas::kRojo(255, 128, 128);

QColor ModeloMesas::ColorFila(int minutosSinPedido) {
    // The longer wait is tested first, since 75 minutes would pass both tests. 30 gives yellow,
    // and 29 gives an invalid colour, which data() turns into no background.
    if (minutosSinPedido >= 60) return kRojo;
    if (minutosSinPedido >= 30) return kAmarillo;
    return {};
}

QString ModeloMesas::Encabezado(int columna) {
    static const char* const textos[] = {"Mesa",           "Valor\nConsumo",          "Hora\nllegada",
                                         "Tiempo\n En la \nMesa", "Nº Per\nson\n as", "Hora\nUltimo\nPedido",
                                         "Tiempo\nsin hacer\nPedido"};
    return columna >= 0 && columna < NumeroColumnas ? QString::fromUtf8(textos[columna]) : QString();
}

QString ModeloMesas::TextoConsumo(const Moneda& consumo, bool decimales) { return FormatoMoneda(consumo, decimales ? 2 : 0); }

void ModeloMesas::Cargar(std::vector<RegTiempoMesa> mesas, bool decimales) {
    // The rows change between the two reset calls so that views drop indexes into the old list.
    beginResetModel();
    mesas_ = std::move(mesas);
    decimales_ = decimales;
    endResetModel();
}

QVariant ModeloMesas::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RegTiempoMesa& m = mesas_[static_cast<size_t>(index.row())];
    if (role == Qt::BackgroundRole) {
        // The column is not looked at, so the whole row takes the colour.
        const QColor c = ColorFila(m.Pedido);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && index.column() != Mesa)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case Mesa: return m.IdMesa;
    case Consumo: return TextoConsumo(m.Consumo, decimales_);
    case Llegada: return m.Llegada;
    case Permanencia: return m.Permanencia;
    case Personas: return m.Personas;
    case Ultimo: return m.Ultimo;
    case Pedido: return m.Pedido;
    default: return {};
    }
}

QVariant ModeloMesas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return Encabezado(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
