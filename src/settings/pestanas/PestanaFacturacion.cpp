/*
 * Lays out the invoice texts in the left columns of a grid and the switches in the right one, each
 * side counting its own rows. Only the resolution's date and the regime pass through Mostrar and
 * Leer here; the boxes and switches made through marco_ are just placed. A change of regime is
 * also passed on through marco_.RegimenCambiado.
 */
#include "PestanaFacturacion.h"
#include "controls/SelectorFecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace pestanas {

PestanaFacturacion::PestanaFacturacion(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* r = new QGridLayout(this);
    int fila = 0;
    for (const Configuracion::Texto& t : Configuracion::TextosFacturacion()) {
        r->addWidget(Rotulo(QString::fromUtf8(t.rotulo), this), fila, 0);
        // Label and box share a row, so fila moves on only here, in the second call.
        r->addWidget(marco_.CajaTexto(QString::fromUtf8(t.control), this, t.numerico), fila++, 1);
    }
    r->addWidget(Rotulo(QStringLiteral("Fecha de Resolucion"), this), fila, 0);
    DTPFechaResolucion = controles::SelectorFecha(this, QStringLiteral("DTPFechaResolucion"), QSize(0, kAlto + 8));
    r->addWidget(DTPFechaResolucion, fila++, 1);
    r->addWidget(Rotulo(QStringLiteral("Regimen"), this), fila, 0);
    ComboRegimen = new QComboBox(this);
    ComboRegimen->setObjectName(QStringLiteral("ComboRegimen"));
    ComboRegimen->setEditable(true);
    ComboRegimen->addItems({QStringLiteral("Comun"), QStringLiteral("Simplificado")});
    ComboRegimen->setMinimumHeight(kAlto);
    r->addWidget(ComboRegimen, fila++, 1);
    // The stylists' fee of a sold service, in per cent: what a salon closing credits them.
    r->addWidget(Rotulo(QStringLiteral("Comision Estilista %"), this), fila, 0);
    r->addWidget(marco_.CajaTexto(QStringLiteral("TxtComisionEstilista"), this, true), fila++, 1);
    // Fires for typed text as well as for a picked item, and also when Mostrar sets a different
    // regime. The callback is optional and is skipped while unset.
    connect(ComboRegimen, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (marco_.RegimenCambiado) marco_.RegimenCambiado(t);
    });
    // Tips frame and the other switches, on the right.
    std::vector<Configuracion::Interruptor> propinas, otros;
    // An empty grupo sends a switch to the loose ones; any other value puts it in the tips frame.
    for (const Configuracion::Interruptor& i : Configuracion::InterruptoresFacturacion())
        (QString::fromUtf8(i.grupo).isEmpty() ? otros : propinas).push_back(i);
    QGroupBox* marcoPropina = marco_.Grupo(QStringLiteral("Manejo de Propina en la factura"), propinas, 1, this);
    auto* servicio = new QHBoxLayout;
    servicio->addWidget(Rotulo(QStringLiteral("Porcentaje Servicio"), marcoPropina));
    servicio->addWidget(marco_.CajaTexto(QStringLiteral("TxtServicio"), marcoPropina, true));
    servicio->addWidget(Rotulo(QStringLiteral("%"), marcoPropina));
    // One row past the switches, which take a row each: with 3 of them the percentage goes to row
    // 3.
    static_cast<QGridLayout*>(marcoPropina->layout())->addLayout(servicio, static_cast<int>(propinas.size()), 0);
    r->addWidget(marcoPropina, 0, 2, 5, 1);
    // The tips frame spans rows 0 to 4, so the loose switches start at row 5.
    int f2 = 5;
    for (const Configuracion::Interruptor& i : otros) r->addWidget(marco_.Casilla(i, this), f2++, 2);
    // The longer side decides: with fila at 12 and f2 at 8, row 12 takes the spare height.
    r->setRowStretch(std::max(fila, f2), 1);
}

void PestanaFacturacion::Mostrar() {
    DTPFechaResolucion->setDate(logica_.FechaResolucion);
    ComboRegimen->setEditText(logica_.Regimen);
}

void PestanaFacturacion::Leer() {
    logica_.FechaResolucion = DTPFechaResolucion->date();
    logica_.Regimen = ComboRegimen->currentText();
}

} // namespace pestanas
