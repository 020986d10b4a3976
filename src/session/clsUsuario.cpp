/*
 * Holds the one session user in a function-local static and answers rights questions from it.
 * FuncionActiva and EntidadActiva first have DAO_Accesos::RefrescarDerechos work on that user,
 * then look the name up in its maps. SesionDeUsuario offers the nick, the name and the function
 * check to code that knows only SesionUsuarioBase.
 */
#include "clsUsuario.h"
#include "ConsultasDerechos.h"

#include "DAO_Accesos.h"

#include "base/SesionUsuarioBase.h"

#include <atomic>

template class std::map<QString, clsFuncion, MenorSinMayusculas>;
template class std::map<QString, bool, MenorSinMayusculas>;

clsUsuario::clsUsuario() = default;
clsUsuario::clsUsuario(const clsUsuario&) = default;
clsUsuario::clsUsuario(clsUsuario&&) noexcept = default;
clsUsuario& clsUsuario::operator=(const clsUsuario&) = default;
clsUsuario& clsUsuario::operator=(clsUsuario&&) noexcept = default;
clsUsuario::~clsUsuario() = default;

bool clsAccesoUsuario::Habilitada(const QString& funcion) const {
    const auto it = Funciones.find(funcion);
    return it != Funciones.end() && it->second.habilitado;
}

namespace {
clsUsuario& Sesion() {
    static clsUsuario u;
    return u;
}
} // namespace

clsUsuario& UsuarioSesion() { return Sesion(); }
void EstablecerUsuarioSesion(const clsUsuario& u) { Sesion() = u; }
// Assigning a fresh user also empties both rights maps and puts versionDerechos back to -1.
void CerrarUsuarioSesion() { Sesion() = clsUsuario{}; }

namespace {
std::atomic<long long> consultasDerechos{0};
} // namespace

long long ConsultasDerechos::Cuenta() { return consultasDerechos.load(); }

bool clsUsuario::FuncionActiva(const QString& Funcion) const {
    ++consultasDerechos;
    // The refresh takes the session user, not `this`; when it returns false the right is denied,
    // whatever the maps still hold.
    if (!DAO_Accesos::RefrescarDerechos(Sesion())) return false;
    return UsuarioSesion().acceso.Habilitada(Funcion);
}

bool clsUsuario::EntidadActiva(const QString& entidad) const {
    ++consultasDerechos;
    if (!DAO_Accesos::RefrescarDerechos(Sesion())) return false;
    const auto& e = UsuarioSesion().acceso.Entidades;
    const auto it = e.find(entidad);
    // An entity missing from the map counts as not granted.
    return it != e.end() && it->second;
}

namespace {
class SesionDeUsuario : public SesionUsuarioBase {
public:
    QString Nick() const override { return UsuarioSesion().nick; }
    QString Nombre() const override { return UsuarioSesion().Nombre(); }
    bool FuncionActiva(const QString& funcion) const override { return UsuarioSesion().FuncionActiva(funcion); }
};
} // namespace

void InstalarSesionEnBase() { InstalarSesionUsuario(std::make_shared<SesionDeUsuario>()); }
