#include "SesionUsuarioBase.h"

namespace {
class SinSesion : public SesionUsuarioBase {
public:
    QString Nick() const override { return {}; }
    bool FuncionActiva(const QString&) const override { return false; }
};
std::shared_ptr<SesionUsuarioBase>& Actual() {
    static std::shared_ptr<SesionUsuarioBase> s = std::make_shared<SinSesion>();
    return s;
}
} // namespace

const SesionUsuarioBase& SesionUsuario() { return *Actual(); }
void InstalarSesionUsuario(std::shared_ptr<SesionUsuarioBase> sesion) {
    Actual() = sesion ? std::move(sesion) : std::make_shared<SinSesion>();
}
