// Answers worked out from a statement's text, kept for the texts seen before: the program sends
// the same few hundred texts all day, and reading each again at every call (regular expressions
// over texts of thousands of characters) cost more than running it.
#pragma once
#include <QHash>
#include <QString>

namespace plataforma {

// What `Calcular(sql)` answers, kept per thread and per function; a program that builds ever new
// texts starts over now and then.
template <auto Calcular>
auto PorTexto(const QString& sql) -> decltype(Calcular(sql)) {
    using Respuesta = decltype(Calcular(sql));
    constexpr qsizetype kGuardadas = 4096;
    thread_local QHash<QString, Respuesta> guardadas;
    if (const auto it = guardadas.constFind(sql); it != guardadas.cend()) return *it;
    if (guardadas.size() >= kGuardadas) guardadas.clear();
    return *guardadas.insert(sql, Calcular(sql));
}

} // namespace plataforma
