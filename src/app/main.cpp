// Tessmar POS: opens this station's database (a new one on the first start), loads the
// configuration and shows the main window.
#include "EsquemaCompleto.h"
#include "MDIForm1.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr auto kBaseDatosPredeterminada = "tessmar.db";

bool HayPantalla() {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty()) return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char* argv[]) {
    if (!HayPantalla()) {
        QTextStream(stderr) << "Tessmar POS necesita una pantalla: no hay DISPLAY ni WAYLAND_DISPLAY. "
                               "Inicie el programa en una sesión gráfica (o con xvfb-run)."
                            << Qt::endl;
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(ModuleMsg::TituloAplicacion());
    QApplication::setApplicationVersion(QStringLiteral(TESSMAR_VERSION));

    auto& e = Estado();
    const QString carpeta = ModuleUtilidades::RutaAplicacion();
    const QStringList acceso = ModuleUtilidades::LeerArchivoTexto(carpeta + QStringLiteral("/acceso"));
    const bool conAcceso = acceso.size() >= 2 && !acceso[0].isEmpty() && !acceso[1].isEmpty();
    if (conAcceso) {
        e.RutaBaseDatos = acceso[0];
        e.CarpetaBaseDatos = e.RutaBaseDatos.left(e.RutaBaseDatos.lastIndexOf(u'/') + 1);
        e.NombreEstacion = acceso[1].mid(13);
    } else {
        e.RutaBaseDatos = carpeta + u'/' + QLatin1String(kBaseDatosPredeterminada);
        e.CarpetaBaseDatos = carpeta + u'/';
        // The first start of a station without "acceso" gets a new database of its own.
        if (!QFileInfo::exists(e.RutaBaseDatos)) {
            try {
                CrearBaseDatos(e.RutaBaseDatos);
            } catch (const plataforma::ErrorBD& err) {
                ModuleMsg::MsgCaja(QStringLiteral("No se pudo crear la base de datos %1: %2").arg(e.RutaBaseDatos, err.descripcion()),
                                   IconoMensaje::Error);
                return 1;
            }
        }
    }

    auto conexion = std::make_shared<clsConnAdmin>();
    conexion->direccionDb(e.RutaBaseDatos);
    if (!conexion->conectar()) return 1;  // its own message said why; there is nothing to run on
    InstalarConexionBD(conexion);
    try {
        AplicarEsquema(*conexion, EsquemaCompleto());
        DAO_XX0100().VariablesEntorno();
    } catch (const plataforma::ErrorBD& err) {
        ModuleMsg::MsgCaja(ModuleMsg::TextoError(err.numero(), err.descripcion(), QStringLiteral("main"), QStringLiteral("MDIForm1")),
                           IconoMensaje::Error);
        return 1;
    }

    MDIForm1 ventana;
    ventana.show();
    return app.exec();
}
