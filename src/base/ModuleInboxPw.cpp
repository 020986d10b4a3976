/*
 * Holds one mask request for the whole program: the first taker clears the armed flag, while the
 * character stays readable for the dialog that draws it.
 */
#include "ModuleInboxPw.h"

#include "platform/Procesos.h"

namespace {
struct Mascara {
    QChar caracter;
    bool armada = false;
};
Mascara& MascaraActual() {
    static Mascara m;
    return m;
}
} // namespace

namespace ModuleInboxPw {

void OcultarTextoInputBox(QWidget*, const QString& caracter) {
    // Empty text stores a null character but still arms the mask.
    MascaraActual().caracter = caracter.isEmpty() ? QChar() : caracter.at(0);
    MascaraActual().armada = true;
}

QChar CaracterOculto() { return MascaraActual().caracter; }

bool TomarMascara() {
    const bool armada = MascaraActual().armada;
    MascaraActual().armada = false;
    return armada;
}

} // namespace ModuleInboxPw

namespace ModuleEjecutables {
bool ProcesoEnEjecucion(const QString& nombre) { return plataforma::ProcesoEnEjecucion(nombre); }
} // namespace ModuleEjecutables
