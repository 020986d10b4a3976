// The error boundary every user action runs in. A database error (a refused write, a file
// another station keeps busy, a server that went away) fails the action as a whole: what it
// left open is rolled back, the user is told in Spanish, may try again where that can help, and
// the screen stays usable. No exception ever reaches the event loop.
#pragma once
#include "platform/ErrorBD.h"

#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace LimiteErrores {

// Runs the action; true when it ended normally. `pantalla` and `accion` name it in the message
// ("Error n (...) in procedure <accion> of Módulo de clase <pantalla>").
bool Ejecutar(const QString& pantalla, const QString& accion, const std::function<void()>& f);

// A slot for connect(): the action wrapped in the boundary, called with the signal's arguments.
template <class F>
auto Accion(QString pantalla, QString accion, F f) {
    // Constrained, so that Qt can tell how many of the signal's arguments the action takes.
    return [pantalla = std::move(pantalla), accion = std::move(accion), f = std::move(f)](auto&&... args)
               requires std::invocable<const F&, decltype(args)...> {
        Ejecutar(pantalla, accion, [&] { f(std::forward<decltype(args)>(args)...); });
    };
}

// The same for a member function of a screen: Accion(nombre, "Guardar", this, &Pantalla::Guardar).
template <class C, class R, class... P>
auto Accion(QString pantalla, QString accion, C* objeto, R (C::*metodo)(P...)) {
    return [pantalla = std::move(pantalla), accion = std::move(accion), objeto, metodo](P... args) {
        Ejecutar(pantalla, accion, [&] { (objeto->*metodo)(args...); });
    };
}

// What the user reads for a database error met by an action: of a read that failed outside any
// unit, that the data could not be read; of anything else, that nothing was stored.
QString TextoFalloBD(const plataforma::ErrorBD& e, const QString& pantalla, const QString& accion);
// What failed after an action stored its work, in a few words for a sentence that says it was
// stored ("se perdió la conexión con la base de datos"); the engine's words go to the log.
QString CausaTrasGuardar(const std::exception& e);
// What the user reads when the database at `direccion` (a file or a server URI) could not be
// opened: what to do, without the address or the engine's words (those go to the log).
QString TextoFalloConexion(const plataforma::ErrorBD& e, const QString& direccion);

// The levels open on the station's connection now (0 without one): taken when an event or an
// action starts, they are what its boundary leaves in place when it fails.
int NivelesAlEntrar();

// Tells what actions that failed inside another unit had to say, once no unit is open; every
// action's boundary calls it as it ends, and so does the event loop after each event.
void AvisarPendientes();

// The last resort, for an exception that got past every action (the program's event loop calls
// it): rolls back the levels opened since `nivelEntrada`, tells the user, and the program goes on.
// Must be called inside a catch block.
void InformarExcepcionActual(const QString& donde, int nivelEntrada = 0);

} // namespace LimiteErrores
