#include "Arranque.h"
#include "controls/Comun.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include "base/ModuleMsg.h"

#include <cmath>

UbicacionBase LeerAcceso(const QStringList& lineas, const QString& carpetaPrograma) {
    UbicacionBase u;
    if (lineas.size() >= 2 && !lineas[0].isEmpty() && !lineas[1].isEmpty()) {
        u.RutaBaseDatos = lineas[0];
        u.NombreEstacion = lineas[1].mid(13);
        // A server URI has no folder (and holds a key that must not travel in one): local files
        // such as backups then go to the program folder.
        if (u.RutaBaseDatos.startsWith(QStringLiteral("postgresql://")) || u.RutaBaseDatos.startsWith(QStringLiteral("postgres://"))) {
            u.CarpetaBaseDatos = carpetaPrograma + u'/';
            return u;
        }
        const int barra = static_cast<int>(std::max(u.RutaBaseDatos.lastIndexOf(u'/'), u.RutaBaseDatos.lastIndexOf(u'\\')));
        u.CarpetaBaseDatos = u.RutaBaseDatos.left(barra + 1);
        return u;
    }
    u.Predeterminada = true;
    u.RutaBaseDatos = carpetaPrograma + u'/' + QLatin1String(kBaseDatosPredeterminada);
    u.CarpetaBaseDatos = carpetaPrograma + u'/';
    return u;
}

bool ProtegerArchivoAcceso(const QString& ruta) {
    if (!QFileInfo::exists(ruta)) return true;
    return QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

bool SuperaTamanoCompactacion(qint64 bytes) {
    // nearbyint follows the default rounding mode, which is to nearest, halves to even.
    return std::nearbyint(static_cast<double>(bytes) / 1000000.0) > 600;
}

bool RequiereCompactacion(qint64 bytes, qint64 recuperables) {
    if (!SuperaTamanoCompactacion(bytes)) return false;
    // A busy station's file stays large after a compaction: it is offered again only when a
    // tenth of it would come back, not every morning for nothing.
    return recuperables * 10 >= bytes;
}

QString TituloMarco(const QString& version, const QString& negocio) {
    return ModuleMsg::TituloAplicacion() + QStringLiteral(" / ") + version + QStringLiteral(" - ") + negocio;
}

void LlenarPantallaDisponible(QWidget& ventana) {
    if (!ventana.screen() || (ventana.windowState() & Qt::WindowFullScreen)) return;
    const QRect area = controles::AreaDisponible(ventana);
    if (ventana.geometry() == area) return;
    ventana.setGeometry(area);
}
