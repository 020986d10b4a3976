#include "Arranque.h"
#include "controls/Comun.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "link/MantenimientoBD.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"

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

InicioBase AbrirBaseEstacion(clsConnAdmin& conexion, const QString& ruta, const std::function<void()>& cargar,
                             const std::function<bool()>& reparar) {
    const bool archivo = !plataforma::EsUriPostgres(ruta);
    const auto ofrecerReparacion = [&] {
        if (conexion.conectado()) conexion.desconectar();
        return reparar() ? InicioBase::Reparada : InicioBase::Fallida;
    };
    conexion.direccionDb(ruta);
    // Without a database there is nothing to work on: the message of conectar said why. A
    // server may still be starting (a power cut brings every machine up at once): offer to wait.
    while (!conexion.conectar()) {
        if (archivo) return MantenimientoSqlite::Danada(ruta) ? ofrecerReparacion() : InicioBase::Fallida;
        if (ModuleMsg::MsgCaja(QStringLiteral("¿Desea intentar de nuevo la conexión con el servidor de base de datos?"),
                               IconoMensaje::Pregunta, BotonesMensaje::SiNo) != RespuestaMensaje::Si)
            return InicioBase::Fallida;
    }
    try {
        cargar();
        return InicioBase::Lista;
    } catch (const plataforma::ErrorBD& err) {
        // A damaged page met by the schema or a first read: the same repair as a file that does
        // not open, never a message that sends the user to a maintenance the start cannot reach.
        if (archivo && (MantenimientoSqlite::EsDano(err.numero()) || MantenimientoSqlite::Danada(ruta))) return ofrecerReparacion();
        ModuleMsg::MsgCaja(QStringLiteral("El programa no pudo iniciar. ") +
                               LimiteErrores::TextoFalloBD(err, QStringLiteral("MDIForm1"), QStringLiteral("main")),
                           IconoMensaje::Error);
        return InicioBase::Fallida;
    }
}
