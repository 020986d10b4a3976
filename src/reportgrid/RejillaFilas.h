// A workbook sheet held in memory: a heading row and rows of values, for the exports that do
// not come from a grid on the screen.
#pragma once
#include "ModuleExcel.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace ModuleExcel {

class RejillaFilas : public RejillaLibro {
public:
    QStringList titulos;
    std::vector<std::vector<QVariant>> filas;
    int Rows() const override { return static_cast<int>(filas.size()) + 1; }
    int Cols() const override { return static_cast<int>(titulos.size()); }
    QString TextMatrix(int fila, int col) const override { return Valor(fila, col).toString(); }
    int ColWidth(int) const override { return -1; }
    QVariant Valor(int fila, int col) const override {
        if (fila == 0) return titulos.value(col);
        const auto& f = filas[static_cast<size_t>(fila - 1)];
        return col >= 0 && col < static_cast<int>(f.size()) ? f[static_cast<size_t>(col)] : QVariant();
    }
};

} // namespace ModuleExcel
