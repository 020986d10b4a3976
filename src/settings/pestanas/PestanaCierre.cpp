/*
 * Builds the page for the day closing from a table of switches. The constructor sorts the switches
 * by group name into three lists, puts one list on the left and the other two in titled boxes on
 * the right, and adds a button that opens the account map dialog. The page keeps no widget
 * pointers of its own.
 */
#include "PestanaCierre.h"
#include "autoaccounting/DialogMapaCuentas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pestanas {

PestanaCierre::PestanaCierre(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* h = new QHBoxLayout(this);
    std::vector<Configuracion::Interruptor> izquierda, consolidado, alCierre;
    for (const Configuracion::Interruptor& i : Configuracion::InterruptoresCierre()) {
        // The match is on the exact title text, so a switch with an unknown or changed group name
        // is not lost but lands in the left list.
        const QString g = QString::fromUtf8(i.grupo);
        (g == QStringLiteral("Datos del consolidado general") ? consolidado
         : g == QStringLiteral("Información que se imprime al Cierre") ? alCierre
                                                                         : izquierda)
            .push_back(i);
    }
    h->addWidget(marco_.PaginaInterruptores(izquierda, 1, this), 1);
    auto* derecha = new QVBoxLayout;
    QGroupBox* g = marco_.Grupo(QStringLiteral("Datos del consolidado general"), consolidado, 2, this);
    g->setObjectName(QStringLiteral("frmConsolidadoCaja"));
    derecha->addWidget(g);
    derecha->addWidget(marco_.Grupo(QStringLiteral("Información que se imprime al Cierre"), alCierre, 2, this));
    // The accounts the closing's day voucher posts to.
    QPushButton* mapa = marco_.Boton(QStringLiteral("cmdCuentasComprobante"), QStringLiteral("Cuentas del Comprobante Automatico"), this);
    connect(mapa, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdCuentasComprobante_Click"), [this] {
            // The check comes before the dialog is built; when it says no, the click ends here.
            if (!DialogMapaCuentas::PuedeAbrir()) return;
            DialogMapaCuentas d(marco_.dialogo);
            d.exec();
        });
    });
    derecha->addWidget(mapa);
    derecha->addStretch();
    h->addLayout(derecha, 2);
}

} // namespace pestanas
