/*
 * Places a label and a box for each entry of Configuracion::TextosGenerales, going down six rows
 * before starting the next column.
 */
#include "PestanaGeneral.h"

#include <QGridLayout>
#include <QLabel>

namespace pestanas {

PestanaGeneral::PestanaGeneral(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* r = new QGridLayout(this);
    const auto& l = Configuracion::TextosGenerales();
    for (int k = 0; k < static_cast<int>(l.size()); ++k) {
        // Entry 7 goes to row 1, label in column 2, box in column 3.
        const int fila = k % 6, col = (k / 6) * 2;
        r->addWidget(Rotulo(QString::fromUtf8(l[k].rotulo), this), fila, col);
        r->addWidget(marco_.CajaTexto(QString::fromUtf8(l[k].control), this, l[k].numerico), fila, col + 1);
    }
    r->setRowStretch(6, 1);
}

} // namespace pestanas
