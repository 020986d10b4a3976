/*
 * Shows the switches for sending orders, plus a check box and a number box tied to the shared
 * settings logic. A click goes to the logic first, and the widgets are then set from what it
 * holds. Mostrar copies the logic to the widgets and Leer copies them back.
 */
#include "PestanaComandas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pestanas {

PestanaComandas::PestanaComandas(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(Rotulo(QStringLiteral("Modo de Comandar"), this));
    v->addWidget(marco_.PaginaInterruptores(Configuracion::InterruptoresComandas(), 2, this));
    auto* h = new QHBoxLayout;
    chkImprimecomandaMesa = new QCheckBox(QStringLiteral("Imprimir Comanda Mesa"), this);
    chkImprimecomandaMesa->setObjectName(QStringLiteral("chkImprimecomandaMesa"));
    chkImprimecomandaMesa->setMinimumHeight(kAlto);
    // The signal is clicked, which setChecked does not emit, so putting the tick back below cannot
    // run this handler again. The number box is created further down, yet is in place before a
    // click can arrive.
    connect(chkImprimecomandaMesa, &QCheckBox::clicked, this, [this](bool v) {
        marco_.Accion(QStringLiteral("chkImprimecomandaMesa_Click"), [&] { logica_.ClickImprimeComandaMesa(v); });
        // Refused, the switch goes back to what the settings hold.
        chkImprimecomandaMesa->setChecked(logica_.ImprimeComandaMesa);
        // Whether the number box is open is decided by the logic, not by the tick itself.
        txtNumcomandas->setEnabled(logica_.NumComandasHabilitado);
    });
    h->addWidget(chkImprimecomandaMesa);
    h->addWidget(Rotulo(QStringLiteral("Cuantas comandas desea imprimir?"), this));
    txtNumcomandas = marco_.Caja(QStringLiteral("txtNumcomandas"), this);
    txtNumcomandas->setProperty("tactil", QStringLiteral("pad"));
    txtNumcomandas->setMaximumWidth(120);
    h->addWidget(txtNumcomandas);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
}

void PestanaComandas::Mostrar() {
    chkImprimecomandaMesa->setChecked(logica_.ImprimeComandaMesa);
    txtNumcomandas->setEnabled(logica_.NumComandasHabilitado);
    FijarTexto(txtNumcomandas, logica_.NumeroComandas);
}

void PestanaComandas::Leer() {
    logica_.ImprimeComandaMesa = chkImprimecomandaMesa->isChecked();
    logica_.NumeroComandas = txtNumcomandas->text();
}

} // namespace pestanas
