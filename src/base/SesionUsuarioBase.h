// What this folder needs of the logged-in user: the nick and the function rights. The
// session installs its user at start-up; until then nobody is logged in and no right is held.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class SesionUsuarioBase {
public:
    virtual ~SesionUsuarioBase() = default;
    virtual QString Nick() const = 0;
    // The user's full name, which journal and account rows record; the nick until a session says more.
    virtual QString Nombre() const { return Nick(); }
    virtual bool FuncionActiva(const QString& funcion) const = 0;
};

const SesionUsuarioBase& SesionUsuario();
void InstalarSesionUsuario(std::shared_ptr<SesionUsuarioBase> sesion);

// Ends the session as the start screen's "Salir" does, once the action that asks for it is over
// (a cash hand-over approved by another user, who logs in next). The start screen installs how;
// with none installed the program ends.
void TerminarSesionUsuario();
void InstalarFinSesion(std::function<void()> fin);
