/*
 * Serves a logic class's grid of texts to Qt views by calling back for each cell, where filas
 * counts the header row, so a grid of 5 rows shows 4 and view row 0 asks for cell row 1.
 */
#include "ModeloCeldas.h"

ModeloCeldas::ModeloCeldas(int filas, int columnas, std::function<QString(int, int)> texto, QObject* parent)
    : QAbstractTableModel(parent), filas_(filas), columnas_(columnas), texto_(std::move(texto)) {}

QVariant ModeloCeldas::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    if (rol == Qt::DisplayRole) return texto_(i.row() + 1, i.column());
    if (rol == Qt::BackgroundRole && fondo) return fondo(i.row() + 1, i.column());
    return {};
}

QVariant ModeloCeldas::headerData(int s, Qt::Orientation o, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return texto_(0, s);
    return s + 1;
}

void ModeloCeldas::Dimensiones(int filas, int columnas) {
    beginResetModel();
    filas_ = filas;
    columnas_ = columnas;
    endResetModel();
}

void ModeloCeldas::Refrescar() {
    // With no rows or no columns there are no valid corner indexes to send, so the cell signal is
    // held back.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
