#include "LimiteErrores.h"
#include "ConexionEstacion.h"
#include "ErrorAviso.h"
#include "ModuleMsg.h"
#include "Moneda.h"
#include "clsConnAdmin.h"

#include <QDebug>
#include <QString>

namespace LimiteErrores {

namespace {

// Whatever the action left open is undone before anyone is asked anything: a message shown
// inside a write transaction would keep every other station waiting on the lock.
void DeshacerPendiente() {
    if (HayConexionBD()) ConexionBD().DeshacerTodo();
}

// What happened to an action that may simply be run again, in the user's words.
QString TextoReintentable(const plataforma::ErrorBD& e) {
    const QString motivo = plataforma::EsConexionPerdida(e)
        ? QStringLiteral("Se perdió la conexión con la base de datos.")
        : QStringLiteral("La base de datos está ocupada por otra estación.");
    return motivo + QStringLiteral(" La operación no se realizó y no se guardó nada.");
}

// True when the user wants the action run again.
bool OfrecerReintento(const plataforma::ErrorBD& e) {
    // The engine's own words (often English, from the server) go to the log; the user reads what
    // happened and what may be done.
    qWarning().noquote() << "Fallo reintentable" << e.numero() << e.descripcion();
    const QString texto = TextoReintentable(e) + QStringLiteral("\n\n¿Desea intentarlo de nuevo?");
    return ModuleMsg::MsgCaja(texto, IconoMensaje::Advertencia, BotonesMensaje::SiNo) == RespuestaMensaje::Si;
}

// An amount too large for money: nothing was stored, the user corrects the value.
QString TextoFueraDeRango() {
    return QStringLiteral("El valor está fuera del rango permitido. La operación no se realizó y no se guardó nada.");
}

} // namespace

QString TextoFalloBD(const plataforma::ErrorBD& e, const QString& pantalla, const QString& accion) {
    // The station must start on the open day; its message says so whole.
    if (plataforma::EsDiaCerrado(e)) return e.descripcion();
    // For the causes the user can act on, one sentence of ours says what happened and what to do;
    // the engine's own words (English, with file names) are for the log.
    if (plataforma::EsConfirmacionIncierta(e) || plataforma::EsDiscoLleno(e))
        qWarning().noquote() << "Fallo de base de datos en" << pantalla << accion << ':' << e.numero() << e.descripcion();
    // Running it again could store it twice: the user checks first.
    if (plataforma::EsConfirmacionIncierta(e))
        return QStringLiteral("Se perdió la conexión con el servidor mientras se guardaba. No se sabe si la operación quedó "
                              "guardada: cuando vuelva la conexión, revise la cuenta o el documento antes de repetirla.");
    if (plataforma::EsDiscoLleno(e))
        return QStringLiteral("El disco de la base de datos está lleno y la operación no se realizó ni se guardó nada: "
                              "libere espacio en el disco del servidor o del equipo y vuelva a intentarlo.");
    return ModuleMsg::TextoError(e.numero(), e.descripcion(), accion, pantalla);
}

bool Ejecutar(const QString& pantalla, const QString& accion, const std::function<void()>& f) {
    for (;;) {
        try {
            f();
            return true;
        } catch (const plataforma::ErrorBD& e) {
            DeshacerPendiente();
            if (plataforma::EsReintentable(e)) {
                if (OfrecerReintento(e)) continue;
                return false;
            }
            ModuleMsg::MsgCaja(TextoFalloBD(e, pantalla, accion), IconoMensaje::Error);
            return false;
        } catch (const FueraDeRango&) {
            DeshacerPendiente();
            ModuleMsg::MsgCaja(TextoFueraDeRango(), IconoMensaje::Error);
            return false;
        } catch (const ErrorAviso& e) {
            DeshacerPendiente();
            ModuleMsg::MsgCaja(e.texto(), e.icono(), BotonesMensaje::Aceptar, e.titulo());
            return false;
        } catch (const std::exception& e) {
            DeshacerPendiente();
            ModuleMsg::MsgCaja(QStringLiteral("La operación no se pudo completar: %1").arg(QString::fromUtf8(e.what())),
                               IconoMensaje::Error);
            return false;
        }
    }
}

void InformarExcepcionActual(const QString& donde) {
    DeshacerPendiente();
    try {
        throw;
    } catch (const plataforma::ErrorBD& e) {
        qWarning().noquote() << "Error de base de datos no atendido en" << donde << ':' << e.numero() << e.descripcion();
        ModuleMsg::MsgCaja(plataforma::EsReintentable(e) ? TextoReintentable(e) + QStringLiteral(" Inténtelo de nuevo.")
                                                         : TextoFalloBD(e, donde, donde),
                           IconoMensaje::Error);
    } catch (const FueraDeRango&) {
        ModuleMsg::MsgCaja(TextoFueraDeRango(), IconoMensaje::Error);
    } catch (const ErrorAviso& e) {
        ModuleMsg::MsgCaja(e.texto(), e.icono(), BotonesMensaje::Aceptar, e.titulo());
    } catch (const std::exception& e) {
        qWarning().noquote() << "Excepción no atendida en" << donde << ':' << e.what();
        ModuleMsg::MsgCaja(QStringLiteral("La operación no se pudo completar: %1").arg(QString::fromUtf8(e.what())),
                           IconoMensaje::Error);
    } catch (...) {
        qWarning().noquote() << "Excepción desconocida en" << donde;
        ModuleMsg::MsgCaja(QStringLiteral("La operación no se pudo completar por un error inesperado."), IconoMensaje::Error);
    }
}

} // namespace LimiteErrores
