// Access profiles (ACCESOS), function rights (FUNCIONES) and their grants ("Acceso-Funcion").
#pragma once
#include "clsUsuario.h"
#include "base/ContadorCambios.h"

class clsConnAdmin;

#include <QStringList>
#include <vector>

class DAO_Accesos {
public:
    // The function that lets a user manage profiles and people's rights: someone must keep it.
    static constexpr const char* kAdministrar = "Modificar Accesos";

    // Adds the profile in capitals; false when a profile of that name already exists or the insert fails.
    bool crearAcceso(const QString& acceso);
    // Adds the profile with those grants, all or nothing; false when a profile of that name
    // already exists. A refused write throws ErrorBD and keeps nothing.
    bool crearAcceso(const QString& acceso, const std::vector<clsFuncion>& lista);
    // Replaces the profile's grants by the given functions, all or nothing; true once written,
    // a refused write throws ErrorBD and keeps the grants as they were. Grants that would raise
    // the session user's own profile are refused with ErrorAviso (ProteccionAccesos::NoElevarPropio).
    bool registrar(const std::vector<clsFuncion>& lista, const QString& acceso);
    // Removes the profile and its grants, all or nothing.
    void eliminarAcceso(const QString& acceso);
    ColeccionFunciones getListaFunciones(const QString& acceso);
    ColeccionEntidades getListaEntidades(const QString& acceso);
    QStringList getAccesos();
    bool existeAcceso(const QString& acceso);

    // Whether the profile grants the function (an active one).
    bool concede(const QString& acceso, const QString& funcion);
    // How many active functions granted to `desde` are not granted to `hacia`.
    int funcionesQuePierde(const QString& desde, const QString& hacia);
    // How many user rows hold the profile.
    int usuariosDelAcceso(const QString& acceso);
    // How many user rows hold a profile that grants the function, leaving out the rows of one
    // person (`exceptoIdtercero`, -1 for none) and of one profile (`exceptoAcceso`, "" for none).
    int usuariosConFuncion(const QString& funcion, int exceptoIdtercero, const QString& exceptoAcceso);
    // How many profiles other than `excepto` grant the function.
    int accesosConFuncion(const QString& funcion, const QString& excepto);
    // The profile a new staff member starts with: the one granting the fewest active functions
    // (the oldest of equals), or "" when that one may still manage access: nobody gets the
    // master's rights without choosing them.
    QString accesoPropuesto();
    // The profile of the person's user row; "" when the person has none.
    QString accesoDeUsuario(int idtercero);

    // A change of rights (grants, profiles, a user's profile) takes effect at the next action of
    // a logged-in user, on every station: each writer of them bumps one counter in its own
    // transaction, and the check of a right reads it and reloads the user's rights when it moved.
    static constexpr ContadorCambios kContadorDerechos{"VERSIONDERECHOS"};
    static long long VersionDerechos();
    static void CambiaronDerechos(clsConnAdmin& c);
    // Brings the user's rights up to date; a read that fails throws (ErrorBD) and leaves them as they were.
    static bool RefrescarDerechos(clsUsuario& u);
};

// Changes refused so that the system stays manageable: some user must always be able to manage
// access after a restart, and nobody takes rights away from themselves while logged in. Each
// gives the reason to show, or an empty text when the change may go ahead.
namespace ProteccionAccesos {
QString NoEliminarUsuario(int idtercero);
// Changing a person's profile needs kAdministrar, and nobody raises or lowers their own.
QString NoCambiarAcceso(int idtercero, const QString& nuevo);
// The profile of a person being registered: any with kAdministrar, the proposed one without it.
QString NoAsignarAcceso(const QString& nuevo);
// Saving the profile's grants; `administra`: whether the new grants include kAdministrar.
QString NoGuardarFunciones(const QString& acceso, bool administra);
QString NoEliminarAcceso(const QString& acceso);
// Nobody raises the rights of the profile they hold, whatever right they have: the grants `lista`
// for `acceso` may not add an active function the profile lacks when it is the session user's.
QString NoElevarPropio(const QString& acceso, const std::vector<clsFuncion>& lista);
} // namespace ProteccionAccesos
