/*
 * Builds a read-only attendance grid and fills it with one person's month, read through
 * DAO_Program. NuevaGrilla makes an empty table, and Llenar sets its four columns, the title and
 * the rows. Llenar keeps nothing between calls, so the same grid can be filled again for another
 * person or month.
 */
#include "ListaAsistenciaMes.h"
#include "staff/DAO_Program.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace ListaAsistenciaMes {

QTableWidget* NuevaGrilla(QWidget* padre, const char* nombre, const QStringList& titulos) {
    auto* g = new QTableWidget(0, titulos.size(), padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(30);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(190,190,190); }"));
    return g;
}

void Llenar(QTableWidget* grilla, QLabel* titulo, const QString& nombre, const QDate& mes, const QString& textoMes) {
    titulo->setText(QStringLiteral("Asistencia ") + nombre + u'\n' + textoMes);
    grilla->setColumnCount(4);
    grilla->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Entrada"), QStringLiteral("Salida"),
                                       QStringLiteral("Tiempo")});
    // Dropping to zero rows deletes the old items, so nothing of the previous person is left when
    // the query brings fewer rows or none.
    grilla->setRowCount(0);
    const auto filas = DAO_Program::ListarAsistenciaMes(nombre, mes.year(), mes.month());
    grilla->setRowCount(static_cast<int>(filas.size()));
    int r = 0;
    for (const auto& f : filas) {
        const QString celdas[] = {f.Fecha.toString(QStringLiteral("dd/MM/yyyy")), f.Entrada, f.Salida, f.Tiempo};
        for (int c = 0; c < 4; ++c) grilla->setItem(r, c, new QTableWidgetItem(celdas[c]));
        ++r;
    }
    // Runs after the fill, because the widths come from the cell contents.
    grilla->resizeColumnsToContents();
}

} // namespace ListaAsistenciaMes
