/*
 * Builds session users for tests: each function name becomes an enabled clsFuncion on a user whose
 * accesses were cleared first, so rights it already carried do not linger. EstablecerUsuarioSesion
 * comes last, once the user is complete.
 */
#include "SesionPrueba.h"

void UsuarioConDerechos(clsUsuario u, std::initializer_list<const char*> funciones) {
    u.acceso.clearAccesos();
    for (const char* f : funciones) {
        clsFuncion fn;
        fn.Funcion = QString::fromUtf8(f);
        fn.habilitado = true;
        u.acceso.addFuncion(fn);
    }
    EstablecerUsuarioSesion(u);
}

void SesionConDerechos(std::initializer_list<const char*> funciones, int idtercero,
                       const QString& nombre) {
    clsUsuario u;
    u.Nombre(nombre);
    u.id = idtercero;
    UsuarioConDerechos(u, funciones);
}

void SesionConTodosLosDerechos(const QString& nombre) {
    clsUsuario u;
    u.Nombre(nombre);
    u.id = 1;
    u.acceso.clearAccesos();
    for (const auto& f : VocabularioDerechos()) {
        clsFuncion fn;
        fn.Funcion = QString::fromUtf8(f.funcion);
        fn.habilitado = true;
        u.acceso.addFuncion(fn);
        // Functions may share an entity; setting it again changes nothing.
        u.acceso.Entidades[QString::fromUtf8(f.entidad)] = true;
    }
    EstablecerUsuarioSesion(u);
}
