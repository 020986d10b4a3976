// Font substitutions: fontconfig would otherwise pick whatever wide face a machine happens to
// have for a name it does not know, and captions sized for one face would break on another.
#include "FuentesPantalla.h"

#include <QFont>
#include <vector>

namespace FuentesPantalla {

const std::vector<Sustitucion>& Sustituciones() {
    // Liberation Sans is metric-compatible with Arial; the old bitmap UI face and Verdana have
    // no metric twin, so they take the nearest installed sans faces.
    static const std::vector<Sustitucion> s = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
    };
    return s;
}

void Instalar() {
    for (const auto& s : Sustituciones()) QFont::insertSubstitution(s.nombrada, s.instalada);
}

} // namespace FuentesPantalla
