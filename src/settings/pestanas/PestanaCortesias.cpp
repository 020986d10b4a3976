/*
 * Shows a fixed number of courtesy concepts in a grid and edits them in place with one text box
 * laid over the cell. A click on a row opens the editor, and its Enter callback stores the text in
 * the logic and redraws the grid from there. Text left without that callback is not stored by this
 * page.
 */
#include "PestanaCortesias.h"
#include "base/modTabla.h"

#include <QGroupBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pestanas {

PestanaCortesias::PestanaCortesias(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Conceptos de cortesias"), this);
    grupo->setObjectName(QStringLiteral("frmCortesias"));
    grupo->setFont(QFont(QStringLiteral("Arial")));
    auto* vm = new QVBoxLayout(grupo);
    msgCortesias = marco_.Grilla(QStringLiteral("msgCortesias"), {QStringLiteral("N°"), QStringLiteral("Concepto")}, grupo);
    msgCortesias->setColumnWidth(0, 50);
    msgCortesias->setMinimumHeight(8 * kAlto);
    vm->addWidget(msgCortesias);
    v->addWidget(grupo);
    v->addStretch();
    auto* editor = NuevoEditor(msgCortesias, QStringLiteral("txtConceptoCortesia"));
    txtConceptoCortesia = editor;
    editor->alEnter = [this] {
        marco_.Accion(QStringLiteral("txtConceptoCortesia_KeyPress"), [this] {
            // The target is the grid's current row, which is -1 when there is none, so the range
            // check guards the fixed list.
            const int f = msgCortesias->currentRow();
            if (f >= 0 && f < LogicaConfiguracion::kCortesias) logica_.cortesias[f] = txtConceptoCortesia->text();
            txtConceptoCortesia->hide();
            Mostrar();
        });
    };
    connect(msgCortesias, &QTableWidget::cellClicked, this, [this](int f, int) {
        marco_.Accion(QStringLiteral("msgCortesias_Click"),
                      [this, f] { modTabla::EditarCeldaTexto(msgCortesias, txtConceptoCortesia, f, 1); });
    });
}

void PestanaCortesias::Mostrar() {
    msgCortesias->setRowCount(LogicaConfiguracion::kCortesias);
    for (int f = 0; f < LogicaConfiguracion::kCortesias; ++f) {
        // Rows count from 0 and the shown numbers from 1: row 0 reads 1.
        Celda(msgCortesias, f, 0, QString::number(f + 1));
        Celda(msgCortesias, f, 1, logica_.cortesias[f]);
    }
}

void PestanaCortesias::OcultarEditores() { txtConceptoCortesia->hide(); }

} // namespace pestanas
