/*
 * Holds one process-wide audit log in a function-local static. Auditar writes through it and does
 * nothing while none is installed; installing another replaces the one before, and the raw pointer
 * handed out stays owned here.
 */
#include "RegistroCorrecciones.h"

namespace {
std::shared_ptr<RegistroCorrecciones>& Instalado() {
    static std::shared_ptr<RegistroCorrecciones> r;
    return r;
}
} // namespace

void InstalarRegistroCorrecciones(std::shared_ptr<RegistroCorrecciones> registro) { Instalado() = std::move(registro); }
RegistroCorrecciones* RegistroCorreccionesInstalado() { return Instalado().get(); }

namespace Catalogo {
void Auditar(clsConnAdmin& c, const QString& NombreProducto, const QString& Concepto, const QString& Tabla, double cantidad) {
    if (auto* r = RegistroCorreccionesInstalado())
        r->registrar(c, NombreProducto, Concepto, Tabla, cantidad, QStringLiteral("0"), QStringLiteral("0"));
}
} // namespace Catalogo
