#include "ModuleInboxPw.h"

#include "platform/Procesos.h"

namespace {
struct Mascara {
    QChar caracter;
    bool armada = false;
};
Mascara& Actual() {
    static Mascara m;
    return m;
}
} // namespace

namespace ModuleInboxPw {

void OcultarTextoInputBox(QWidget*, const QString& caracter) {
    Actual().caracter = caracter.isEmpty() ? QChar() : caracter.at(0);
    Actual().armada = true;
}

QChar CaracterOculto() { return Actual().caracter; }

bool TomarMascara() {
    const bool armada = Actual().armada;
    Actual().armada = false;
    return armada;
}

} // namespace ModuleInboxPw

namespace ModuleEjecutables {
bool ProcesoEnEjecucion(const QString& nombre) { return plataforma::ProcesoEnEjecucion(nombre); }
} // namespace ModuleEjecutables
