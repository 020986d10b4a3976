/*
 * Gives the ledger screens thin wrappers for messages and icons, and a button builder that sets
 * type and caption first because the font is then fitted to the resulting text and width.
 */
#include "PantallaContable.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolButton>
#include <QWidget>

namespace PantallaContable {

void Mensaje(const QString& texto, IconoMensaje icono) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

void IconoPrincipal(QWidget* ventana) { controles::IconoPrincipal(ventana); }

BtnGeneral* Boton(const QString& caption, const QString& nombre, QWidget* parent, int tipo) {
    auto* b = new BtnGeneral(parent);
    b->setObjectName(nombre);
    b->setTipo(tipo);
    b->setCaption(caption);
    // A caption too long for the button's fixed width is drawn smaller instead of cut.
    QFont f = b->cmdGeneral->font();
    // Each turn takes off 0.25 points until the text fits in the width less 8 pixels or the size
    // is down to 7. A font sized in pixels reports -1 points, so it is left as it is.
    while (QFontMetrics(f).horizontalAdvance(b->cmdGeneral->text()) > b->width() - 8 && f.pointSizeF() > 7)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    b->cmdGeneral->setFont(f);
    return b;
}

} // namespace PantallaContable
