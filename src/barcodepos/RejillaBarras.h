// The grids of the bar-code screen and its panels: rows a finger can touch, whole rows
// selected, never edited in place; and their cells, figures at the right.
#pragma once
#include "base/ConfiguracionSegunda.h"
#include "base/Moneda.h"

#include <QHeaderView>
#include <QTableWidget>

namespace barras {

inline QTableWidget* Tabla(int columnas, const QString& nombre, QWidget* padre) {
    auto* t = new QTableWidget(0, columnas, padre);
    t->setObjectName(nombre);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(30);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

inline void FijarCelda(QTableWidget* t, int f, int c, const QString& texto) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (c > 0) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(f, c, i);
}

// An amount as the screen shows it: with the invoice's decimals when it has them.
inline QString Monto(Moneda m) { return FormatoMoneda(m, SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }

} // namespace barras
