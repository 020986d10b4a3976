// Cross tables built in C++ from a grouped query: one output row per value of a row column,
// one output column per value of a pivot column. Stands in for the engine-only crosstab.
#pragma once
#include "platform/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace ModuleRecordSet {

// `filas` holds one row per (row value, pivot value) with the cell value. The result starts
// with the column `nombreColumnaFila`, then one column per pivot value in ascending order
// (letter case ignored); output rows keep the order of first appearance. Cells with no row
// take `vacio`; `celda` turns a value into what the cell shows.
plataforma::Recordset TablaCruzada(plataforma::Recordset& filas, const QString& columnaFila,
                                   const QString& columnaPivote, const QString& columnaValor,
                                   const QString& nombreColumnaFila, const QVariant& vacio = {},
                                   const std::function<QVariant(const QVariant&)>& celda = {});

} // namespace ModuleRecordSet
