// Short sounds of the touch controls: a wave file named relative to the current folder
// (the program folder once the program has started), played without waiting for it.
#pragma once
#include <QString>

class QObject;

namespace SonidoControl {

// The file a sound name stands for, or "" when there is no such file.
QString RutaSonido(const QString& nombre);

// Plays the named file through the sound effect kept as the child `clave` of `duenio`,
// made the first time. A missing file plays nothing; a station without an audio device
// plays nothing too, and neither is reported.
void Reproducir(QObject* duenio, const QString& clave, const QString& nombre);

} // namespace SonidoControl
