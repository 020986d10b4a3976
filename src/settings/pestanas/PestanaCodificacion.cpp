/*
 * Builds a form with one labelled text box for each entry of the coding table, so a new entry
 * there gets its own row without a change here.
 */
#include "PestanaCodificacion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pestanas {

PestanaCodificacion::PestanaCodificacion(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Insumos digitos"), this);
    g->setObjectName(QStringLiteral("frmInsumos"));
    auto* r = new QGridLayout(g);
    int fila = 0;
    for (const Configuracion::Texto& t : Configuracion::TextosCodificacion()) {
        r->addWidget(Rotulo(QString::fromUtf8(t.rotulo), g), fila, 0);
        QLineEdit* e = marco_.CajaTexto(QString::fromUtf8(t.control), g);
        e->setPlaceholderText(QStringLiteral("Digitos"));
        // The row advances only after the box is placed, which keeps label and box side by side.
        r->addWidget(e, fila++, 1);
    }
    v->addWidget(g);
    v->addStretch();
}

} // namespace pestanas
