#include "ZonaHoraria.h"

#include <QFileInfo>
#include <QTimeZone>

#include <ctime>

namespace plataforma {

QString ZonaDelEnlace(const QString& enlace) {
    const QFileInfo info(enlace);
    if (!info.isSymLink()) return {};
    const QString destino = info.symLinkTarget();
    const QString marca = QStringLiteral("zoneinfo/");
    const qsizetype donde = destino.lastIndexOf(marca);
    if (donde < 0) return {};
    QString zona = destino.mid(donde + marca.size());
    // The "posix/" and "right/" trees hold the same zones under the same names.
    for (const QString& arbol : {QStringLiteral("posix/"), QStringLiteral("right/")})
        if (zona.startsWith(arbol)) zona = zona.mid(arbol.size());
    if (zona.isEmpty() || !QTimeZone(zona.toUtf8()).isValid()) return {};
    return zona;
}

void FijarZonaHoraria(const QString& enlace) {
    if (qEnvironmentVariableIsSet("TZ")) return;
    const QString zona = ZonaDelEnlace(enlace);
    // A link the C library would not read as a zone is left to it, as it was.
    if (zona.isEmpty()) return;
    qputenv("TZ", zona.toUtf8());
    tzset();
}

} // namespace plataforma
