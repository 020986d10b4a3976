/*
 * Asks the session user for each listed function until one is active, and turns a refusal into a
 * warning box for the screens that demand a right.
 */
#include "DerechosPantalla.h"
#include "clsUsuario.h"

#include "base/ModuleMsg.h"

namespace DerechosPantalla {

QString TextoSinDerecho() { return QStringLiteral("No tiene acceso a esta opción"); }

// An empty list gives false, so Exigir refuses it.
bool Tiene(std::initializer_list<const char*> funciones) {
    for (const char* f : funciones)
        if (UsuarioSesion().FuncionActiva(QString::fromUtf8(f))) return true;
    return false;
}

bool ExigirContabilidad() { return Exigir({"Registrar Contabilidad", "Modificar Contabilidad"}); }

bool Exigir(std::initializer_list<const char*> funciones) {
    if (Tiene(funciones)) return true;
    ModuleMsg::MsgCaja(TextoSinDerecho(), IconoMensaje::Advertencia);
    return false;
}

} // namespace DerechosPantalla
