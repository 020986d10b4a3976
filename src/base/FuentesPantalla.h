// The faces the screens name ("Arial", "Verdana", "MS Sans Serif") mapped to faces the set-up
// installs, so every machine lays the screens out with the same metrics.
#pragma once
#include <QString>
#include <QStringList>

namespace FuentesPantalla {

// Face named by the screens -> installed face with the same (or the nearest) metrics.
struct Sustitucion {
    QString nombrada;
    QString instalada;
};
const std::vector<Sustitucion>& Sustituciones();

// Registers the substitutions with Qt; call once after the application object exists.
void Instalar();

} // namespace FuentesPantalla
