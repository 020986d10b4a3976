/*
 * Keeps two replaceable pieces for the whole process, the current user and the way to end a
 * session, each with a default that serves until something is installed.
 */
#include "SesionUsuarioBase.h"

#include <QCoreApplication>
#include <QTimer>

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
std::function<void()>& FinSesionInstalado() {
    static std::function<void()> f;
    return f;
}
} // namespace

const SesionUsuarioBase& SesionUsuario() { return *Actual(); }
void InstalarSesionUsuario(std::shared_ptr<SesionUsuarioBase> sesion) {
    // Null puts the user without rights back, so SesionUsuario() always has an object to refer to.
    // A reference it gave earlier does not keep the replaced user alive.
    Actual() = sesion ? std::move(sesion) : std::make_shared<SinSesion>();
}

void TerminarSesionUsuario() {
    // An installed function runs at once, inside this call; the default quit waits for the event
    // loop, so the action in progress finishes first.
    if (FinSesionInstalado()) FinSesionInstalado()();
    else QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
void InstalarFinSesion(std::function<void()> fin) { FinSesionInstalado() = std::move(fin); }
