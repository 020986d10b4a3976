// Rights of the order screens' actions, checked when each action runs.
#include "PermisosAccion.h"
#include "DerechosPantalla.h"
#include "clsUsuario.h"

#include "base/ModuleMsg.h"

namespace PermisosAccion {

// An empty result means that no right is needed, so an action must not return it by omission. The
// switch has no default, which lets compilers warn about an Accion without a case.
QString Derecho(Pantalla p, Accion a) {
    switch (a) {
    case Accion::CerrarCuenta: return QStringLiteral("Cerrar Cuentas");
    case Accion::Descuento: return QStringLiteral("Registrar Descuento");
    // The bar-code screen has no right of its own for deliveries: its button goes with the
    // discounts right.
    case Accion::Domicilio:
        return p == Pantalla::CodigoBarras ? QStringLiteral("Registrar Descuento") : QStringLiteral("Registrar Domicilios");
    case Accion::AbrirCajon: return QStringLiteral("Abrir Cajon Monedero");
    case Accion::ImprimirPreCuenta:
        // On the bar-code screen the result is empty, and Puede then lets any session user print.
        return p == Pantalla::Mostrador ? QStringLiteral("Imprimir Pre-Cuenta") : QString();
    case Accion::TrasladarMesa: return QStringLiteral("Trasladar Mesas");
    case Accion::Caja: return QStringLiteral("Caja");
    case Accion::Cortesia: return QStringLiteral("Registrar Cortesias");
    }
    // Not being empty, "?" is looked up by Puede as a function name.
    return QStringLiteral("?");  // an action without a rule is refused
}

// Decides which of the user's two kinds of rights Puede searches; an action whose Derecho names an
// entity has to be listed here.
bool EsEntidad(Accion a) { return a == Accion::Caja; }

bool Puede(Pantalla p, Accion a) {
    const QString d = Derecho(p, a);
    if (d.isEmpty()) return true;
    const auto& u = UsuarioSesion();
    return EsEntidad(a) ? u.EntidadActiva(d) : u.FuncionActiva(d);
}

bool Exigir(Pantalla p, Accion a) {
    if (Puede(p, a)) return true;
    ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia);
    return false;
}

std::optional<QString> RevisarTrasladoLinea(const QString& producto, const QString& nickLinea, Moneda valor) {
    const auto& u = UsuarioSesion();
    // Spaces and case do not matter: " Ana " matches "ANA". A line with a blank nick is nobody's
    // own, even if the session nick is blank too.
    const bool propia = !nickLinea.trimmed().isEmpty() && nickLinea.trimmed().compare(u.nick.trimmed(), Qt::CaseInsensitive) == 0;
    if (!propia && !u.FuncionActiva(QStringLiteral("Trasladar Productos Comandas")))
        return QStringLiteral("No puede trasladar %1: lo registró otro usuario y no tiene el derecho \"Trasladar Productos Comandas\".")
            .arg(producto.trimmed());
    // Applies to the user's own lines and to holders of the right as well. Ownership is tested
    // first, so a line failing both tests gets that refusal.
    if (valor.Entero() <= 0) return QStringLiteral("No puede trasladar %1: solo se trasladan productos con valor mayor a 0.").arg(producto.trimmed());
    return std::nullopt;
}

} // namespace PermisosAccion
