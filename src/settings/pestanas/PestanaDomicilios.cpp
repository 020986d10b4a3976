/*
 * Two labelled boxes carry the delivery fee and its invoice concept to and from logica_: Mostrar
 * fills them, and Leer stores back whatever text they hold, the fee included, without turning it
 * into a number.
 */
#include "PestanaDomicilios.h"

#include <QGridLayout>
#include <QLabel>

namespace pestanas {

PestanaDomicilios::PestanaDomicilios(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* r = new QGridLayout(this);
    TextDomicilio = marco_.Caja(QStringLiteral("TextDomicilio"), this);
    TextDomicilio->setProperty("tactil", QStringLiteral("pad"));
    TextConceptoDomicio = marco_.Caja(QStringLiteral("TextConceptoDomicio"), this);
    r->addWidget(Rotulo(QStringLiteral("Valor Domicilio $"), this), 0, 0);
    r->addWidget(TextDomicilio, 0, 1);
    r->addWidget(Rotulo(QStringLiteral("Concepto para la Factura"), this), 1, 0);
    r->addWidget(TextConceptoDomicio, 1, 1);
    // Empty row 2 and column 2 take the spare space and keep the boxes at the top left.
    r->setRowStretch(2, 1);
    r->setColumnStretch(2, 1);
}

void PestanaDomicilios::Mostrar() {
    FijarTexto(TextDomicilio, logica_.ValorDomicilio);
    FijarTexto(TextConceptoDomicio, logica_.ConceptoDomicilio);
}

void PestanaDomicilios::Leer() {
    logica_.ValorDomicilio = TextDomicilio->text();
    logica_.ConceptoDomicilio = TextConceptoDomicio->text();
}

} // namespace pestanas
