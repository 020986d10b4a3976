// A grid of texts kept by a logic class, shown by a view: row 0 of the cells is the header,
// the other rows are the view's rows; the logic class answers texts and back colours.
#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <functional>

class ModeloCeldas : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloCeldas(int filas, int columnas, std::function<QString(int, int)> texto, QObject* parent = nullptr);
    std::function<QColor(int, int)> fondo;  // cell row counted with the header as row 0
    int rowCount(const QModelIndex& = {}) const override { return filas_ - 1; }
    int columnCount(const QModelIndex& = {}) const override { return columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;
    void Dimensiones(int filas, int columnas);
    // The logic changed its cells.
    void Refrescar();

private:
    int filas_, columnas_;
    std::function<QString(int, int)> texto_;
};
