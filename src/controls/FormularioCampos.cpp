/*
 * Lays out captioned fields in a caller's grid and builds the dialog's button row, handing back
 * what the caller needs to go on: the next free row, or the layout to place.
 */
#include "FormularioCampos.h"
#include "BtnGeneral.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace controles {

int FilasRotuladas(QGridLayout* g, QWidget* padre, const QStringList& rotulos, const QList<QWidget*>& campos, QSize minimo, int primera) {
    // The shorter list sets the count, so an unpaired label or field is left out: three labels and
    // two fields from row 4 fill rows 4 and 5 and return 6.
    const int n = static_cast<int>(std::min(rotulos.size(), campos.size()));
    for (int i = 0; i < n; ++i) {
        g->addWidget(new QLabel(rotulos[i], padre), primera + i, 0);
        campos[i]->setMinimumSize(minimo);
        g->addWidget(campos[i], primera + i, 1);
    }
    return primera + n;
}

QHBoxLayout* BotonesAceptarCancelar(QWidget* dialogo, BtnGeneral*& ok, BtnGeneral*& cancelar) {
    ok = new BtnGeneral(dialogo);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setTipo(2);
    cancelar = new BtnGeneral(dialogo);
    cancelar->setObjectName(QStringLiteral("CancelButton"));
    cancelar->setTipo(3);
    cancelar->setCaption(QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    return botones;
}

} // namespace controles
