// Tessmar POS: one copy per program folder; opens this station's database (a new one on the
// first start), loads the configuration and shows the start screen.
#include "Aplicacion.h"
#include "Arranque.h"
#include "EsquemaCompleto.h"
#include "MDIForm1.h"
#include "Servicios.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/EstiloTactil.h"
#include "base/FuentesPantalla.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/TextoPlano.h"
#include "base/RecuperacionEspacio.h"
#include "base/clsConnAdmin.h"
#include "controls/EntradaTactil.h"
#include "controls/InteraccionTactil.h"
#include "link/FrmPDA.h"
#include "link/MantenimientoBD.h"
#include "link/PantallasEnlace.h"
#include "link/dlgCompactarBd.h"
#include "platform/ErrorBD.h"
#include "platform/Memoria.h"
#include "platform/ZonaHoraria.h"
#include "platform/MotorPostgres.h"
#include "session/RegistroPantallas.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>
#include <QTimer>

namespace {

bool HayPantalla() {
    if (!qgetenv("QT_QPA_PLATFORM").isEmpty()) return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

int Fallar(const QString& texto) {
    ModuleMsg::MsgCaja(texto, IconoMensaje::Error);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    plataforma::AjustarMemoria();
    plataforma::FijarZonaHoraria();
    if (!HayPantalla()) {
        QTextStream(stderr) << "Tessmar POS necesita una pantalla: no hay DISPLAY ni WAYLAND_DISPLAY. "
                               "Inicie el programa en una sesión gráfica (o con xvfb-run)."
                            << Qt::endl;
        return 2;
    }
    AplicacionTessmar app(argc, argv);
    FuentesPantalla::Instalar();
    EstiloTactil::Instalar();
    TextoPlano::Instalar();
    QApplication::setApplicationName(ModuleMsg::TituloAplicacion());
    QApplication::setApplicationVersion(QStringLiteral(TESSMAR_VERSION));
    InstalarInteraccion(std::make_shared<InteraccionTactil>());
    // Every box of every window opens the keyboard or the pad when tapped.
    EntradaTactil::InstalarEnAplicacion();

    const QString carpeta = ModuleUtilidades::RutaAplicacion();
    // One copy per program folder: stations with folders of their own may share a machine.
    QLockFile candado(carpeta + QStringLiteral("/tessmar.lock"));
    candado.setStaleLockTime(0);
    if (!candado.tryLock(0)) {
        ModuleMsg::MsgCaja(QStringLiteral("La Aplicación ya esta en ejecución"), IconoMensaje::Advertencia);
        return 1;
    }

    auto& e = Estado();
    ProtegerArchivoAcceso(carpeta + QStringLiteral("/acceso"));
    const UbicacionBase u = LeerAcceso(ModuleUtilidades::LeerArchivoTexto(carpeta + QStringLiteral("/acceso")), carpeta);
    e.RutaBaseDatos = u.RutaBaseDatos;
    e.CarpetaBaseDatos = u.CarpetaBaseDatos;
    e.NombreEstacion = u.NombreEstacion;
    if (u.Predeterminada && !QFileInfo::exists(e.RutaBaseDatos)) {
        // The first start of a station without "acceso" gets a new database of its own.
        try {
            CrearBaseDatos(e.RutaBaseDatos);
        } catch (const plataforma::ErrorBD& err) {
            qWarning().noquote() << "No se pudo crear la base de datos" << e.RutaBaseDatos << err.numero() << err.descripcion();
            return Fallar(QStringLiteral("No se pudo crear la base de datos en la carpeta del programa: revise que haya espacio "
                                         "libre y permiso de escritura, y vuelva a iniciar el programa."));
        }
    }
    // An oversized file is compacted before anything opens it; after a compaction that passed
    // every step the station closes, as the dialog says. A failed one leaves the file as it was.
    if (!plataforma::EsUriPostgres(e.RutaBaseDatos)) {
        // The free pages are read (a connection of its own) only for a file large enough to be
        // offered a compaction: most starts open the file once.
        const qint64 tamano = MantenimientoSqlite::TamanoEnDisco(e.RutaBaseDatos);
        if (SuperaTamanoCompactacion(tamano) && RequiereCompactacion(tamano, MantenimientoSqlite::BytesRecuperables(e.RutaBaseDatos)) &&
            dlgCompactarBd::Ejecutar(true, e.RutaBaseDatos))
            return 0;
    }

    auto conexion = std::make_shared<clsConnAdmin>();
    InstalarConexionBD(conexion);
    const InicioBase inicio = AbrirBaseEstacion(
        *conexion, e.RutaBaseDatos,
        [&conexion] {
            AplicarEsquema(*conexion, EsquemaCompleto());
            // The plans follow the history's size from the first query on.
            conexion->motor().actualizarEstadisticas();
            DAO_XX0100 configuracion;
            configuracion.VariablesEntorno();
            RegistrarImpresion();
            // The second block is loaded before the key box takes input, so no login sees its switches off.
            configuracion.VariablesEntorno2();
            CargarCatalogo();
        },
        // A repaired station closes, as the dialog says.
        [&e] { return dlgCompactarBd::Ejecutar(false, e.RutaBaseDatos); });
    if (inicio != InicioBase::Lista) return inicio == InicioBase::Reparada ? 0 : 1;
    RegistrarPantallas();
    InstalarSesionEnBase();
    // The tablet relay of the master or support station: hidden, until the program ends.
    const std::unique_ptr<FrmPDA> relay = CargarRelayTablet();

    MDIForm1 ventana;
    ventana.showMaximized();
    // A window manager maximizes at once; without one the frame fills the screen itself.
    QTimer::singleShot(500, &ventana, [&ventana] { LlenarPantallaDisponible(ventana); });
    // The start screen checks the computer's date once it is on screen,
    // then offers the order tickets a stopped station left due.
    QTimer::singleShot(0, ventana.inicio(), [&ventana] {
        if (ventana.inicio()->Fechando()) OfrecerComandasPendientes();
    });
    const int salida = app.exec();
    // A reclaim a closing started on the server ends before the program does.
    EsperarRecuperacionEspacio();
    return salida;
}
