// Logs a user in for a screen test with exactly the rights the test names.
#pragma once
#include "base/clsConnAdmin.h"
#include "session/EsquemaSession.h"
#include "session/clsUsuario.h"

#include <initializer_list>

// Makes `u` the session user with exactly those rights granted.
void UsuarioConDerechos(clsUsuario u, std::initializer_list<const char*> funciones);

void SesionConDerechos(std::initializer_list<const char*> funciones, int idtercero = 0,
                       const QString& nombre = QStringLiteral("SUPERVISOR"));

// The master logged in with every right there is, and every area: the screens that answer to a
// whole area (the cash office, the orders) ask its entity.
void SesionConTodosLosDerechos(const QString& nombre = QStringLiteral("MAESTRO"));

// The session user stays who it is and gets exactly those rights.
inline void DerechosSesion(std::initializer_list<const char*> funciones) { UsuarioConDerechos(UsuarioSesion(), funciones); }

// Employee numbers without their unique index, as in a database made before it, so rows may share one.
inline void SinNumeroUnico(clsConnAdmin& db) { db.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS PW_IDEMPLEADO_UNICO")); }

// The users' tables as a database made before the current schema holds them; reopening it
// (AplicarEsquema) then runs the session migrations.
inline void ComoBaseAnterior(clsConnAdmin& db) {
    SinNumeroUnico(db);
    db.Ejecutar(QStringLiteral("ALTER TABLE PW DROP COLUMN CambiarClave"));
    db.Ejecutar(QStringLiteral("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'session'"));
}
