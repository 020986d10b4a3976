// The open accounts of the open-tables monitor as a table model: seven columns with the
// monitor's headers, amounts formatted by the "Facturacion Decimales" setting, and the row
// colours of accounts that have waited 30 minutes or an hour since their last order.
#pragma once
#include "orders/RegistrosCifras.h"

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

class ModeloMesas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Mesa, Consumo, Llegada, Permanencia, Personas, Ultimo, Pedido, NumeroColumnas };

    // Light yellow from 30 minutes without an order, light red from 60 (both inclusive).
    static QColor ColorFila(int minutosSinPedido);
    static const QColor kAmarillo;
    static const QColor kRojo;
    // The header text of a column, its lines separated by "\n".
    static QString Encabezado(int columna);
    // The consumption as the monitor shows it: two decimals with the setting on, else none.
    static QString TextoConsumo(const Moneda& consumo, bool decimales);

    explicit ModeloMesas(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void Cargar(std::vector<RegTiempoMesa> mesas, bool decimales);
    const std::vector<RegTiempoMesa>& Mesas() const { return mesas_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(mesas_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : NumeroColumnas; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<RegTiempoMesa> mesas_;
    bool decimales_ = false;
};
