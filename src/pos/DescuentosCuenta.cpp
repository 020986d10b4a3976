// Happy hour, agreements and the approval of account discounts.
#include "DescuentosCuenta.h"

#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "orders/DAO_Comandas.h"

#include <cmath>

DescuentosCuenta::DescuentosCuenta() : DescuentosCuenta(ConexionBD()) {}

DescuentosCuenta::DescuentosCuenta(clsConnAdmin& c) : c_(c) {
    CategoriasHoraFeliz = DAO_XX0100().getCategoriasHoraFeliz();
}

Moneda DescuentosCuenta::DescuentoLinea(Moneda valor, double porcentaje) {
    return ModuleUtilidades::RedondearValor(valor.Porcentaje(porcentaje));
}

Moneda DescuentosCuenta::DescuentoPorcentaje(Moneda totalCuenta, double porcentaje, bool redondear) {
    const Moneda v(static_cast<long long>(std::nearbyint(totalCuenta.aDouble() * porcentaje / 100.0)));
    return redondear ? ModuleUtilidades::RedondearValor(v) : v;
}

Moneda DescuentosCuenta::DescuentoMedioPago(Moneda totalCuenta, double vr2) {
    return Moneda(static_cast<long long>(std::nearbyint(totalCuenta.aDouble() * vr2 / 100.0 / 100.0)) * 100);
}

bool DescuentosCuenta::EnHoras(const QTime& ahora, int horaInicio, int horaFin) {
    const int h = ahora.hour();
    if (horaInicio <= horaFin) return h >= horaInicio && h <= horaFin;
    return h >= horaInicio || h <= horaFin;
}

QString DescuentosCuenta::MotivoRechazo(Moneda valor, const QString& concepto, Moneda totalCuenta, const EstadoCuenta& estado) {
    const bool decimales = SegundaConfiguracion().FacturacionDecimales;
    if (!(valor > Moneda())) return MotivoValorInvalido();
    if (valor >= totalCuenta)
        return QStringLiteral("El descuento (%1) debe ser menor que el total de la cuenta (%2).")
            .arg(FormatoMoneda(valor, decimales ? 2 : 0), FormatoMoneda(totalCuenta, decimales ? 2 : 0));
    // Happy hour lifts the cap and the concept (its own label names the discount).
    if (estado.HoraFelizAplicada) return {};
    if (concepto.trimmed().isEmpty()) return QStringLiteral("Escriba el motivo del descuento.");
    const double tope = SegundaConfiguracion().ValorDescuento;
    if (valor > totalCuenta.Porcentaje(tope))
        return QStringLiteral("El descuento supera el tope permitido (%1%). El tope se fija en Configuración, pestaña "
                              "«Descuentos», «Descuento Permanente», casilla «Porcentaje tope de Descuentos».")
            .arg(QString::number(tope, 'g', 6).replace(u'.', u','));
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
    const auto& e = SegundaConfiguracion();
    if (editar) {
        const Moneda d = DAO_Comandas(c_).getDescuentoHoraFeliz(estado.MesaActual);
        if (std::llround(d.aDouble()) > 0) estado.HoraFelizAplicada = true;
        return estado.HoraFelizAplicada;
    }
    const QTime inicio = LeerHora(e.HoraFelizInicio), fin = LeerHora(e.HoraFelizFin);
    if (!inicio.isValid() || !fin.isValid() || !EnHoras(Reloj::Ahora().time(), inicio.hour(), fin.hour())) return false;
    for (int i = 0; i < cuenta.Cantidad(); ++i) {
        LineaCuenta l = cuenta.Linea(i);
        if (!EnLista(CategoriasHoraFeliz, l.Categoria)) continue;
        l.Descuento = DescuentoLinea(l.Valor, e.HoraFelizDescuento);
        cuenta.Reemplazar(i, l);
    }
    estado.HoraFelizAplicada = true;
    return true;
}

bool DescuentosCuenta::AplicarDescuentoConvenio(ModeloCuenta& cuenta, const QString& nombre, bool editar, EstadoCuenta& estado) {
    DAO_XX0100 cfg;
    const QString w = QString::number(FechaDeTrabajo().FechaSistema.dayOfWeek() % 7 + 1);  // Sunday 1
    const QString clave = QStringLiteral("DtoCD ") + nombre;
    const QStringList horas = cfg.getValor(clave, w).split(QStringLiteral("**"));
    bool okI = false, okF = false;
    const int hi = horas.size() >= 2 ? horas[0].trimmed().toInt(&okI) : 0;
    const int hf = horas.size() >= 2 ? horas[1].trimmed().toInt(&okF) : 0;
    if (!okI || !okF) {
        ModuleMsg::MsgCaja(QStringLiteral("Error al aplicar el descuento"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        estado.ConceptoDescuento = QStringLiteral(" ");
        return false;
    }
    const double p = cfg.getVr2(clave, w);
    CategoriasConvenio = cfg.getCategoriasDtoConvenio(nombre);
    if (!editar && !EnHoras(Reloj::Ahora().time(), hi, hf)) return true;
    const QTime s(hi, 0), fin(hf, 0);
    for (int i = 0; i < cuenta.Cantidad(); ++i) {
        LineaCuenta l = cuenta.Linea(i);
        if (editar) {
            // A stored line counts by the time it was ordered: from the start, before the end.
            const QTime h = LeerHora(l.Hora);
            if (!h.isValid() || h < s || h >= fin) continue;
        }
        if (!EnLista(CategoriasConvenio, l.Categoria)) continue;
        l.Descuento = DescuentoLinea(l.Valor, p);
        cuenta.Reemplazar(i, l);
    }
    return true;
}

std::optional<Moneda> DescuentosCuenta::HoraFelizCodigoBarras(bool editar, EstadoCuenta& estado) {
    auto leer = [&](const QString& nombre) {
        auto rs = c_.Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ? ORDER BY ID LIMIT 1"), nombre);
        return rs.Eof() ? std::optional<QString>() : std::optional<QString>(rs.Texto(QStringLiteral("DESCRIPCION")));
    };
    const QString rango = leer(QStringLiteral("Hora Feliz Rango")).value_or(QString());
    const QString s = rango.left(2), e = rango.mid(10, 2);
    const double p = leer(QStringLiteral("Hora Feliz Descuento")).value_or(QStringLiteral("0")).trimmed().toInt();
    const auto aviso = [](const QString& t) {
        ModuleMsg::MsgCaja(t, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    };
    // Both hours are compared as two-digit texts, ends excluded; without the row none qualifies.
    const auto dentro = [&](const QString& h) { return !s.isEmpty() && !e.isEmpty() && h > s && h < e; };
    if (!editar) {
        if (!dentro(Reloj::Ahora().time().toString(QStringLiteral("HH")))) {
            aviso(QStringLiteral("No Cumple con los requisitos de Hora Feliz. "));
            return std::nullopt;
        }
        estado.HoraFelizAplicada = true;
        return Moneda(static_cast<long long>(std::nearbyint(estado.TotalCuenta.aDouble() * p / 100.0)));
    }
    auto rs = c_.Query(QStringLiteral("SELECT VALOR, HORA FROM Comandas WHERE IDMESA = ? AND ESTADO = ? AND VALOR <> 0 "
                                      "ORDER BY IDCOMANDA"),
                       estado.MesaActual, estados::kPendiente);
    double monto = 0;
    bool alguna = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!dentro(rs.Texto(QStringLiteral("HORA")).left(2))) continue;
        alguna = true;
        monto = std::nearbyint(monto + rs.Real(QStringLiteral("VALOR")) * p / 100.0);
    }
    if (!alguna) {
        aviso(QStringLiteral("No Cumple con los requisitos de Hora Feliz "));
        return std::nullopt;
    }
    estado.HoraFelizAplicada = true;
    return Moneda(static_cast<long long>(monto));
}
