/*
 * Fills the page with the notification switches, then names the resulting group boxes.
 */
#include "PestanaNotificaciones.h"

#include <QGroupBox>

namespace pestanas {

PestanaNotificaciones::PestanaNotificaciones(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    marco_.LlenarInterruptores(this, Configuracion::InterruptoresNotificaciones(), 1);
    // The boxes are told apart by title: any title other than "Email" gets the printer's name.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        g->setObjectName(g->title() == QStringLiteral("Email") ? QStringLiteral("frmNotificacionesEmail")
                                                                : QStringLiteral("frmNotificacionesImpresora"));
}

} // namespace pestanas
