/*
 * Builds a window with a read-only grid of five columns above one button. A click runs the day's
 * listing through ResultadosDia and then replaces the grid's rows with the texts it returns. The
 * window keeps no copy of the listing, so another click generates it anew.
 */
#include "FrmVmes.h"

#include "base/LimiteErrores.h"
#include "controls/Comun.h"
#include "history/ResultadosDia.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmVmes = QStringLiteral("FrmVmes");
}

FrmVmes::FrmVmes(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmVmes);
    setWindowTitle(QStringLiteral("Form1"));
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(150, 48);
    FlexMes = new QTableWidget(this);
    FlexMes->setObjectName(QStringLiteral("FlexMes"));
    FlexMes->setColumnCount(5);
    FlexMes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexMes->horizontalHeader()->hide();
    FlexMes->verticalHeader()->hide();
    // The widths add up to 7500, the figure the minimum width below converts, so the two change
    // together.
    const int anchos[] = {2500, 2500, 500, 1000, 1000};
    for (int c = 0; c < 5; ++c) FlexMes->setColumnWidth(c, controles::Px(anchos[c]));
    FlexMes->setMinimumSize(controles::Px(7500) + 24, 420);
    auto* l = new QVBoxLayout(this);
    l->addWidget(FlexMes, 1);
    l->addWidget(Command1, 0, Qt::AlignLeft);
    connect(Command1, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaFrmVmes, QStringLiteral("Command1_Click"), [this] { Command1_Click(); }));
}

void FrmVmes::Command1_Click() {
    // The listing is made (and stored) first: a failed run leaves the grid as it was.
    const auto filas = ResultadosDia().GenerarResultadosDia();
    // Going through zero rows discards the old cells; otherwise a row with fewer than five texts
    // would keep some from the previous run.
    FlexMes->setRowCount(0);
    FlexMes->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < FlexMes->rowCount(); ++f) {
        const QStringList& celdas = filas[static_cast<size_t>(f)];
        // Texts past the fifth are dropped, and a short row leaves its last columns empty.
        for (int c = 0; c < celdas.size() && c < 5; ++c) {
            auto* it = new QTableWidgetItem(celdas[c]);
            if (c == 2 || c == 3) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FlexMes->setItem(f, c, it);
        }
    }
}
