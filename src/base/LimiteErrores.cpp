#include "LimiteErrores.h"
#include "ConexionEstacion.h"
#include "ErrorAviso.h"
#include "FallosDeLectura.h"
#include "ModuleMsg.h"
#include "Moneda.h"
#include "clsConnAdmin.h"

#include "platform/MotorPostgres.h"

#include <QDebug>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace LimiteErrores {

namespace {

// Whatever the action left open is undone before anyone is asked anything: a message shown
// inside a write transaction would keep every other station waiting on the lock. Only the
// levels opened since the action began: an action run inside another unit (an event let through
// by a progress callback) never undoes that unit.
void DeshacerPendiente(int nivelEntrada) {
    if (HayConexionBD()) ConexionBD().DeshacerHasta(nivelEntrada);
}

// What failed actions have to tell while a unit of the connection is still open around them: a
// message shown there would keep every other station waiting on that unit's locks. The first
// boundary that ends with no unit open tells them.
std::vector<std::function<void()>>& AvisosPendientes() {
    static std::vector<std::function<void()>> avisos;
    return avisos;
}
bool EnUnidad() { return HayConexionBD() && ConexionBD().EnTransaccion(); }
void Avisar(std::function<void()> aviso) {
    if (EnUnidad()) AvisosPendientes().push_back(std::move(aviso));
    else aviso();
}
} // namespace

void AvisarPendientes() {
    if (AvisosPendientes().empty() || EnUnidad()) return;
    const auto avisos = std::exchange(AvisosPendientes(), {});
    for (const auto& a : avisos) a();
}
namespace {

void Mensaje(const QString& texto, IconoMensaje icono, const QString& titulo = {}) {
    Avisar([=] { ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, titulo); });
}

// A read that failed outside any unit: nothing was being written, so the user is told that the
// data could not be read, not that nothing was stored.
bool EsLecturaSuelta(const plataforma::ErrorBD& e) {
    static const QRegularExpression lectura(QStringLiteral(R"(^\s*(select|with)\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cambio(QStringLiteral(R"(\b(insert|update|delete|nextval|setval)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const bool enUnidad = FallosDeLectura::TomarEnUnidad(e) || (HayConexionBD() && ConexionBD().EnTransaccion());
    return !enUnidad && lectura.match(e.sql()).hasMatch() && !cambio.match(e.sql()).hasMatch();
}

// What happened to an action that may simply be run again, in the user's words.
QString TextoReintentable(const plataforma::ErrorBD& e, bool lectura) {
    const QString motivo = plataforma::EsConexionPerdida(e)
        ? QStringLiteral("Se perdió la conexión con la base de datos.")
        : QStringLiteral("La base de datos está ocupada por otra estación.");
    return motivo + (lectura ? QStringLiteral(" No se pudieron leer los datos y no se muestra nada en su lugar.")
                             : QStringLiteral(" La operación no se realizó y no se guardó nada."));
}

// True when the user wants the action run again.
bool OfrecerReintento(const plataforma::ErrorBD& e, bool lectura) {
    // The engine's own words (often English, from the server) go to the log; the user reads what
    // happened and what may be done.
    qWarning().noquote() << "Fallo reintentable" << e.numero() << e.descripcion();
    const QString texto = TextoReintentable(e, lectura) + QStringLiteral("\n\n¿Desea intentarlo de nuevo?");
    return ModuleMsg::MsgCaja(texto, IconoMensaje::Advertencia, BotonesMensaje::SiNo) == RespuestaMensaje::Si;
}

// An amount too large for money: nothing was stored, the user corrects the value.
QString TextoFueraDeRango() {
    return QStringLiteral("El valor está fuera del rango permitido. La operación no se realizó y no se guardó nada.");
}

// The error numbers of the embedded engine's file faults; the server maps its own onto them.
constexpr int kSoloLectura = 8;
constexpr int kErrorDisco = 10;
constexpr int kArchivoDanado = 11;
constexpr int kNoEsBase = 26;

// One sentence per cause no other branch covers: what happened and what the user may do.
QString TextoCausa(const plataforma::ErrorBD& e, bool lectura) {
    const QString nada = lectura ? QStringLiteral("No se pudieron leer los datos: ") : QStringLiteral("No se guardó nada: ");
    switch (e.numero()) {
    case plataforma::ErrRestriccion:
        return QStringLiteral("El registro choca con otro ya guardado (un código o número repetido) o le falta un dato "
                              "obligatorio, y la base de datos lo rechazó. ") +
               nada + QStringLiteral("revise los datos y vuelva a intentarlo.");
    case plataforma::ErrCondicionIncumplida:
        return QStringLiteral("Otra estación cambió estos datos mientras se guardaban. ") + nada +
               QStringLiteral("vuelva a abrir la cuenta o el documento, revise lo que cambió y repita la operación.");
    case plataforma::ErrRegistroEliminado:
        return QStringLiteral("Otra estación eliminó este registro después de que se mostró. ") + nada +
               QStringLiteral("actualice la lista y repita la operación si aún hace falta.");
    case plataforma::ErrSinRegistro: {
        // Our own words name what was missing.
        QString falta = e.descripcion().trimmed();
        if (!falta.endsWith(u'.')) falta += u'.';
        return falta + QStringLiteral(" La operación no se realizó y no se guardó nada.");
    }
    case plataforma::ErrConexionCerrada:
        return QStringLiteral("La base de datos no está abierta. ") + nada + QStringLiteral("cierre el programa y vuelva a entrar.");
    case plataforma::ErrParametros:
    case plataforma::ErrNoActualizable:
        return QStringLiteral("El programa pidió a la base de datos algo que ella no acepta. ") + nada +
               QStringLiteral("avise a soporte técnico; el detalle quedó en el registro del programa.");
    case kSoloLectura:
        return QStringLiteral("La base de datos no admite escrituras (archivo de solo lectura o sin permiso). ") + nada +
               QStringLiteral("revise los permisos del archivo o avise a soporte técnico.");
    case kErrorDisco:
        return QStringLiteral("El disco no pudo leer o escribir la base de datos. ") + nada +
               QStringLiteral("revise el disco y vuelva a intentarlo; si se repite, avise a soporte técnico.");
    case kArchivoDanado:
    case kNoEsBase:
        return QStringLiteral("El archivo de la base de datos está dañado. ") + nada +
               QStringLiteral("cierre el programa y repare la base de datos desde el mantenimiento, o avise a soporte técnico.");
    default:
        if (lectura)
            return QStringLiteral("La base de datos no pudo leer los datos que se pidieron y no se muestra nada en su lugar. "
                                  "Vuelva a intentarlo; si se repite, avise a soporte técnico: el detalle quedó en el registro "
                                  "del programa.");
        return QStringLiteral("La base de datos rechazó la operación y no se guardó nada. Vuelva a intentarlo; si se repite, "
                              "avise a soporte técnico: el detalle quedó en el registro del programa.");
    }
}

QString TextoFallo(const plataforma::ErrorBD& e, const QString& pantalla, const QString& accion, bool lectura);

// Units stored on the station's connection so far: an action that stored one of its own and
// failed after it was decided at that commit.
unsigned long long Confirmadas() { return HayConexionBD() ? ConexionBD().Confirmadas() : 0; }

// What the user reads when an action failed after it stored its work: the commit decided it,
// and running it again would store it twice.
QString TextoTrasGuardar(const QString& causa) {
    return QStringLiteral("La operación quedó guardada, pero lo que seguía no se pudo completar: %1. No la repita: revise la "
                          "cuenta o el documento (desde allí se reimprime lo que no salió).")
        .arg(causa);
}

} // namespace

QString CausaTrasGuardar(const std::exception& ex) {
    const auto* e = dynamic_cast<const plataforma::ErrorBD*>(&ex);
    if (!e) return QString::fromUtf8(ex.what());
    qWarning().noquote() << "Fallo después de guardar" << e->numero() << e->descripcion();
    if (plataforma::EsConexionPerdida(*e) || plataforma::EsConfirmacionIncierta(*e))
        return QStringLiteral("se perdió la conexión con la base de datos");
    if (plataforma::EsReintentable(*e)) return QStringLiteral("la base de datos quedó ocupada por otra estación");
    if (plataforma::EsDiscoLleno(*e)) return QStringLiteral("el disco de la base de datos está lleno");
    return QStringLiteral("la base de datos no pudo leer lo que seguía (el detalle quedó en el registro del programa)");
}

QString TextoFalloBD(const plataforma::ErrorBD& e, const QString& pantalla, const QString& accion) {
    return TextoFallo(e, pantalla, accion, EsLecturaSuelta(e));
}

QString TextoFalloConexion(const plataforma::ErrorBD& e, const QString& direccion) {
    // The address, the server's own words and the number are for the log; the user reads what
    // to do. A server that is starting or out of reach is waited for, a damaged file repaired.
    qWarning().noquote() << "No se pudo abrir la base de datos" << e.numero() << e.descripcion();
    if (plataforma::EsUriPostgres(direccion))
        return QStringLiteral("No se pudo conectar con el servidor de base de datos: puede estar iniciando, apagado o fuera de la "
                              "red, o la clave de acceso no es válida. Espere unos segundos y vuelva a intentarlo; si se repite, "
                              "avise a soporte técnico: el detalle quedó en el registro del programa.");
    if (plataforma::EsConexionPerdida(e) || plataforma::EsReintentable(e))
        return QStringLiteral("La base de datos está ocupada o no se pudo abrir. Espere unos segundos y vuelva a intentarlo.");
    return QStringLiteral("No se pudo abrir el archivo de la base de datos (no existe, está dañado o no hay permiso para "
                          "leerlo). Avise a soporte técnico: el detalle quedó en el registro del programa.");
}

namespace {

QString TextoFallo(const plataforma::ErrorBD& e, const QString& pantalla, const QString& accion, bool lectura) {
    // The station must start on the open day; its message says so whole.
    if (plataforma::EsDiaCerrado(e)) return e.descripcion();
    // One sentence of ours says what happened and what to do; the engine's own words (English,
    // with file names) and where it happened are for the log.
    qWarning().noquote() << "Fallo de base de datos en" << pantalla << accion << ':' << e.numero() << e.descripcion();
    // Running it again could store it twice: the user checks first.
    if (plataforma::EsConfirmacionIncierta(e))
        return QStringLiteral("Se perdió la conexión con el servidor mientras se guardaba. No se sabe si la operación quedó "
                              "guardada: cuando vuelva la conexión, revise la cuenta o el documento antes de repetirla.");
    if (plataforma::EsDiscoLleno(e))
        return QStringLiteral("El disco de la base de datos está lleno y la operación no se realizó ni se guardó nada: "
                              "libere espacio en el disco del servidor o del equipo y vuelva a intentarlo.");
    return TextoCausa(e, lectura);
}

} // namespace

namespace {
bool EjecutarDesde(int entrada, const QString& pantalla, const QString& accion, const std::function<void()>& f) {
    for (;;) {
        const unsigned long long antes = Confirmadas();
        const auto guardada = [&] { return Confirmadas() != antes; };
        try {
            f();
            return true;
        } catch (const plataforma::ErrorBD& e) {
            // Asked before the undoing: a read that failed inside a unit failed the unit's write.
            const bool lectura = EsLecturaSuelta(e);
            DeshacerPendiente(entrada);
            if (guardada()) {
                Mensaje(TextoTrasGuardar(CausaTrasGuardar(e)), IconoMensaje::Advertencia);
                return false;
            }
            if (plataforma::EsReintentable(e)) {
                // Inside another unit nobody is asked anything: it is told once that unit ended.
                if (entrada > 0) Mensaje(TextoReintentable(e, lectura), IconoMensaje::Advertencia);
                else if (OfrecerReintento(e, lectura)) continue;
                return false;
            }
            Mensaje(TextoFallo(e, pantalla, accion, lectura), IconoMensaje::Error);
            return false;
        } catch (const FueraDeRango&) {
            DeshacerPendiente(entrada);
            Mensaje(guardada() ? TextoTrasGuardar(QStringLiteral("un valor quedó fuera del rango permitido")) : TextoFueraDeRango(),
                    IconoMensaje::Error);
            return false;
        } catch (const ErrorAviso& e) {
            // Its own words: whoever threw it knows what was stored.
            DeshacerPendiente(entrada);
            Mensaje(e.texto(), e.icono(), e.titulo());
            return false;
        } catch (const std::exception& e) {
            DeshacerPendiente(entrada);
            Mensaje(guardada() ? TextoTrasGuardar(CausaTrasGuardar(e))
                               : QStringLiteral("La operación no se pudo completar: %1").arg(QString::fromUtf8(e.what())),
                    IconoMensaje::Error);
            return false;
        }
    }
}
} // namespace

bool Ejecutar(const QString& pantalla, const QString& accion, const std::function<void()>& f) {
    const bool hecho = EjecutarDesde(NivelesAlEntrar(), pantalla, accion, f);
    AvisarPendientes();
    return hecho;
}

int NivelesAlEntrar() { return HayConexionBD() ? ConexionBD().NivelesAbiertos() : 0; }

void InformarExcepcionActual(const QString& donde, int nivelEntrada) {
    bool lectura = false;
    try {
        throw;
    } catch (const plataforma::ErrorBD& e) {
        lectura = EsLecturaSuelta(e);
    } catch (...) {
    }
    DeshacerPendiente(nivelEntrada);
    try {
        throw;
    } catch (const plataforma::ErrorBD& e) {
        qWarning().noquote() << "Error de base de datos no atendido en" << donde << ':' << e.numero() << e.descripcion();
        Mensaje(plataforma::EsReintentable(e) ? TextoReintentable(e, lectura) + QStringLiteral(" Inténtelo de nuevo.")
                                              : TextoFallo(e, donde, donde, lectura),
                IconoMensaje::Error);
    } catch (const FueraDeRango&) {
        Mensaje(TextoFueraDeRango(), IconoMensaje::Error);
    } catch (const ErrorAviso& e) {
        Mensaje(e.texto(), e.icono(), e.titulo());
    } catch (const std::exception& e) {
        qWarning().noquote() << "Excepción no atendida en" << donde << ':' << e.what();
        Mensaje(QStringLiteral("La operación no se pudo completar: %1").arg(QString::fromUtf8(e.what())), IconoMensaje::Error);
    } catch (...) {
        qWarning().noquote() << "Excepción desconocida en" << donde;
        Mensaje(QStringLiteral("La operación no se pudo completar por un error inesperado."), IconoMensaje::Error);
    }
}

} // namespace LimiteErrores
