// Happy hour, agreements and the approval of account discounts.
#include "DescuentosCuenta.h"

#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/MonedaPorcentaje.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "orders/DAO_Comandas.h"
#include "orders/ReglaHoraFeliz.h"

#include <cmath>

// Works out the discounts of an account and decides whether an account discount may be taken.
// Agreements, and happy hour on a new sale, check the time window and then each line's category,
// and write a matching line back with its discount. The bar-code road only adds such figures into
// one amount and leaves the lines alone. Account discounts pass through MotivoRechazo, which reads
// the HoraFelizAplicada mark the happy-hour methods leave in EstadoCuenta, so happy hour has to
// run before the approval.
DescuentosCuenta::DescuentosCuenta() : DescuentosCuenta(ConexionBD()) {}

DescuentosCuenta::DescuentosCuenta(clsConnAdmin& c) : c_(c) {
    CategoriasHoraFeliz = DAO_XX0100().getCategoriasHoraFeliz();
}

namespace {
// The cap as typed: "12,5", "10", never trailing zeros.
QString TextoTopeDescuento(Moneda tope) {
    QString t = FormatoMoneda(tope, 4);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    return t;
}
} // namespace

Moneda DescuentosCuenta::DescuentoLinea(Moneda valor, Moneda porcentaje) {
    return ModuleUtilidades::RedondearValor(PorcentajeExacto(valor, porcentaje));
}

ReglaHoraFeliz DescuentosCuenta::HoraFelizDeHoy() const {
    return ReglaHoraFeliz::Del(SegundaConfiguracion(), CategoriasHoraFeliz);
}

// Proporcion already brings the amount to a whole number, halves to even: 10 percent of 12,345 is
// 1,234.5 and gives 1,234. With redondear the configured rounding works on that whole number, not
// on the exact percentage.
Moneda DescuentosCuenta::DescuentoPorcentaje(Moneda totalCuenta, Moneda porcentaje, bool redondear) {
    const Moneda v = Proporcion(totalCuenta, porcentaje, Moneda(100), Moneda(1), MitadRedondeo::Par);
    return redondear ? ModuleUtilidades::RedondearValor(v) : v;
}

// The step of 100 rounds to hundreds: 10 percent of 12,500 is 1,250, halfway between 1,200 and
// 1,300, and gives 1,200 because 12 is even.
Moneda DescuentosCuenta::DescuentoMedioPago(Moneda totalCuenta, Moneda porcentaje) {
    return Proporcion(totalCuenta, porcentaje, Moneda(100), Moneda(100), MitadRedondeo::Par);
}

// The first check that fails gives the text. The comparison with the total stands before the
// happy-hour exit, so the mark can't let a discount equal the total; on an account of zero every
// positive amount is refused.
QString DescuentosCuenta::MotivoRechazo(Moneda valor, const QString& concepto, Moneda totalCuenta, const EstadoCuenta& estado) {
    const bool decimales = SegundaConfiguracion().FacturacionDecimales;
    if (!(valor > Moneda())) return MotivoValorInvalido();
    if (valor >= totalCuenta)
        return QStringLiteral("El descuento (%1) debe ser menor que el total de la cuenta (%2).")
            .arg(FormatoMoneda(valor, decimales ? 2 : 0), FormatoMoneda(totalCuenta, decimales ? 2 : 0));
    // Happy hour lifts the cap and the concept (its own label names the discount).
    if (estado.HoraFelizAplicada) return {};
    if (concepto.trimmed().isEmpty()) return QStringLiteral("Escriba el motivo del descuento.");
    const Moneda tope = SegundaConfiguracion().ValorDescuento;
    // The cap itself is allowed: with a cap of 10 on a total of 50,000, 5,000 passes and 5,001 is
    // refused.
    if (valor > PorcentajeExacto(totalCuenta, tope))
        return QStringLiteral("El descuento supera el tope permitido (%1%). El tope se fija en Configuración, pestaña "
                              "«Descuentos», «Descuento Permanente», casilla «Porcentaje tope de Descuentos».")
            .arg(TextoTopeDescuento(tope));
    return {};
}

QString DescuentosCuenta::MotivoValorInvalido() {
    return QStringLiteral("Escriba el valor del descuento: un número mayor que cero.");
}

void DescuentosCuenta::AvisarRechazo(const QString& motivo) {
    ModuleMsg::MsgCaja(motivo, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

bool DescuentosCuenta::AprobarDescuento(Moneda valor, const QString& concepto, Moneda totalCuenta, EstadoCuenta& estado) {
    const QString motivo = MotivoRechazo(valor, concepto, totalCuenta, estado);
    if (!motivo.isEmpty()) {
        AvisarRechazo(motivo);
        return false;
    }
    estado.ConceptoDescuento = concepto;
    return true;
}

bool DescuentosCuenta::EnLista(const QStringList& lista, const QString& categoria) {
    if (categoria.isEmpty()) return false;
    for (const auto& c : lista)
        if (!c.isEmpty() && c == categoria) return true;
    return false;
}

bool DescuentosCuenta::AplicarHoraFeliz(ModeloCuenta& cuenta, bool editar, EstadoCuenta& estado) {
    const ReglaHoraFeliz regla = HoraFelizDeHoy();
    if (!regla.Habilitada()) return false;
    if (editar) {
        const Moneda d = DescuentoHoraFelizGuardado(c_, estado.MesaActual, regla);
        // The mark is raised here but not lowered, so an account already marked answers true even
        // when the stored discount is zero.
        if (d > Moneda()) estado.HoraFelizAplicada = true;
        return estado.HoraFelizAplicada;
    }
    if (!regla.Contiene(Reloj::Ahora().time())) return false;
    for (int i = 0; i < cuenta.Cantidad(); ++i) {
        LineaCuenta l = cuenta.Linea(i);
        if (!regla.Cubre(l.Categoria)) continue;
        // The discount is set from the line's value and replaces the one it had, so a second run
        // doesn't add up.
        l.Descuento = DescuentoLinea(l.Valor, regla.Porcentaje());
        cuenta.Reemplazar(i, l);
    }
    estado.HoraFelizAplicada = true;
    return true;
}

bool DescuentosCuenta::AplicarDescuentoConvenio(ModeloCuenta& cuenta, const QString& nombre, bool editar, EstadoCuenta& estado) {
    DAO_XX0100 cfg;
    // Qt counts Monday 1 to Sunday 7; the remainder turns that into Sunday 1, Monday 2 and
    // Saturday 7. The day is the working date's, while a new sale's window is checked against the
    // clock.
    const QString w = QString::number(FechaDeTrabajo().FechaSistema.dayOfWeek() % 7 + 1);  // Sunday 1
    const QString clave = QStringLiteral("DtoCD ") + nombre;
    const QStringList horas = cfg.getValor(clave, w).split(QStringLiteral("**"));
    const VentanaHoras ventana = horas.size() >= 2 ? VentanaHoras::DeTextos(horas[0], horas[1]) : VentanaHoras();
    if (!ventana.Inicio().isValid() || !ventana.Fin().isValid()) {
        ModuleMsg::MsgCaja(QStringLiteral("Error al aplicar el descuento"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        estado.ConceptoDescuento = QStringLiteral(" ");
        return false;
    }
    Moneda p;
    if (!Moneda::DesdeDouble(cfg.getVr2(clave, w), &p)) p = Moneda();
    CategoriasConvenio = cfg.getCategoriasDtoConvenio(nombre);
    // True means that the agreement has a window today, not that a line got a discount: outside
    // the hours a new sale returns with its lines unchanged, though CategoriasConvenio is already
    // loaded.
    if (!editar && !ventana.Contiene(Reloj::Ahora().time())) return true;
    for (int i = 0; i < cuenta.Cantidad(); ++i) {
        LineaCuenta l = cuenta.Linea(i);
        // A stored line counts by the time it was ordered.
        if (editar && !ventana.Contiene(LeerHora(l.Hora))) continue;
        if (!EnLista(CategoriasConvenio, l.Categoria)) continue;
        l.Descuento = DescuentoLinea(l.Valor, p);
        cuenta.Reemplazar(i, l);
    }
    return true;
}

std::optional<Moneda> DescuentosCuenta::HoraFelizCodigoBarras(const ModeloCuenta& cuenta, bool editar, EstadoCuenta& estado) {
    const ReglaHoraFeliz regla = HoraFelizDeHoy();
    const auto aviso = [](const QString& t) {
        ModuleMsg::MsgCaja(t, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    };
    Moneda monto;
    if (!editar) {
        // Each line is rounded before it is added, as AplicarHoraFeliz does, since rounding the
        // sum once could give a different amount from the order screen's.
        if (regla.Contiene(Reloj::Ahora().time()))
            for (const LineaCuenta& l : cuenta.Lineas())
                if (regla.Cubre(l.Categoria)) monto += DescuentoLinea(l.Valor, regla.Porcentaje());
        if (!(monto > Moneda())) {
            aviso(QStringLiteral("No Cumple con los requisitos de Hora Feliz. "));
            return std::nullopt;
        }
    } else {
        monto = DescuentoHoraFelizGuardado(c_, estado.MesaActual, regla);
        if (!(monto > Moneda())) {
            aviso(QStringLiteral("No Cumple con los requisitos de Hora Feliz "));
            return std::nullopt;
        }
    }
    estado.HoraFelizAplicada = true;
    return monto;
}
