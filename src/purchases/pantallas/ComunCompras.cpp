/*
 * Builds and adjusts touch-sized controls for the purchase query screens, and answers whether the
 * user may run a purchase query.
 */
#include "ComunCompras.h"

#include "base/FechaDeTrabajo.h"
#include "base/ModuleMsg.h"
#include "base/EstiloTactil.h"
#include "controls/EntradaTactil.h"
#include "controls/SelectorFecha.h"
#include "controls/TextSearch.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>

namespace ComunCompras {

QDateEdit* SelectorFecha(QWidget* padre, const char* nombre) {
    return controles::SelectorFecha(padre, QString::fromLatin1(nombre), controles::kFechaConsulta, FechaDeTrabajo().FechaSistema);
}

void Tactil(TextSearch* caja, int ancho) {
    // The box takes the height of its line: the line is made tall enough.
    caja->TextBuscar->setMinimumHeight(44);
    // The rows listed under it are chosen by the same finger.
    caja->Tabla1->verticalHeader()->setDefaultSectionSize(EstiloTactil::kAltoFila);
    EntradaTactil::Instalar(caja->TextBuscar);
    caja->setMinimumSize(ancho, 44);
}

void PonerTexto(TextSearch* caja, const QString& texto) {
    // With signals blocked, setText announces no change, so the text just chosen does not start
    // another search. Without the unblocking below, later typing would go unheard too.
    caja->TextBuscar->blockSignals(true);
    caja->TextBuscar->setText(texto);
    caja->TextBuscar->blockSignals(false);
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    // The parent owns the button and deletes it; with a null parent that falls to the caller.
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(150, 48);
    return b;
}

// The refusal is shown here, so a caller only has to stop on false.
bool DerechoCompras() {
    if (UsuarioSesion().EntidadActiva(QStringLiteral("Compras y Gastos"))) return true;
    ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia);
    return false;
}

} // namespace ComunCompras
