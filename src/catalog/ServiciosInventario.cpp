/*
 * Keeps the user-name function and the results history that higher layers install, each in a
 * function-local static. NombreUsuario calls the function afresh each time and trims the answer,
 * giving empty text while none is installed.
 */
#include "ServiciosInventario.h"

namespace {
std::function<QString()>& FuenteNombre() {
    static std::function<QString()> f;
    return f;
}
std::shared_ptr<HistoriaInventario>& Historia() {
    static std::shared_ptr<HistoriaInventario> h;
    return h;
}
} // namespace

namespace Catalogo {
void InstalarNombreUsuario(std::function<QString()> nombre) { FuenteNombre() = std::move(nombre); }
QString NombreUsuario() { return FuenteNombre() ? FuenteNombre()().trimmed() : QString(); }
} // namespace Catalogo

void InstalarHistoriaInventario(std::shared_ptr<HistoriaInventario> historia) { Historia() = std::move(historia); }
HistoriaInventario* HistoriaDeInventario() { return Historia().get(); }
