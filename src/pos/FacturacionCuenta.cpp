// Billing an account and the bookings that follow it.
#include "FacturacionCuenta.h"
#include "ComandasPendientes.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "orders/DAO_Comandas.h"
#include "parties/DAO_CxPg.h"
#include "parties/DAO_Terceros.h"
#include "payments/CuentaPrepago.h"
#include "printing/CajonMonedero.h"
#include "reservations/DAO_Reservas.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "session/clsUsuario.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
using medios::kCortesia;

bool Verdadero(const QString& t) {
    const QString v = t.trimmed().toLower();
    return v == QStringLiteral("1") || v == QStringLiteral("true") || v == QStringLiteral("verdadero") || v == QStringLiteral("-1");
}

// Installs the booking of the closing under way and removes it however the closing ends.
struct AsientoCierre {
    AsientoCierre(std::function<void(int)>& destino, std::function<void(int)> asiento) : destino_(destino) {
        destino_ = std::move(asiento);
    }
    ~AsientoCierre() { destino_ = {}; }
    std::function<void(int)>& destino_;
};
} // namespace

FacturacionCuenta::FacturacionCuenta(EnvioPedido& envio) : c_(ConexionBD()), envio_(envio) {}
FacturacionCuenta::FacturacionCuenta(clsConnAdmin& c, EnvioPedido& envio) : c_(c), envio_(envio) {}

bool FacturacionCuenta::AbrirCajon() { return CajonMonedero::Abrir(); }

bool FacturacionCuenta::Cortesia(ModeloCuenta& cuenta, DatosCobro& datos, EstadoCuenta& estado) {
    if (EsCuentaNueva(estado.MesaActual))
        estado.MesaActual = QString::number(DAO_Comandas(c_).getMesaMostradorSiguiente());
    envio_.RegistrarPedido(cuenta, estado.MesaActual, datos.Acompanamientos, datos.IdTerceroCuenta, datos.Comensales);
    return DAO_Comandas(c_).ConvertirCortesia(estado.MesaActual, datos.ConceptoCortesia, 0);
}

RegFactura FacturacionCuenta::Factura(const ModeloCuenta& cuenta, const CobroCuenta& cobro, const EstadoCuenta& estado,
                                      const DatosCobro& datos, bool conCliente) {
    RegFactura f;
    f.Mesa = estado.MesaActual;
    f.Pagos = cobro.PagosFactura();
    f.DescuentoLineas = cuenta.SumaDescuentos();
    f.Descuento = datos.DescuentoCuenta;
    f.DetalleDescuento = estado.ConceptoDescuento;
    f.Total = cobro.TotalPagado;
    f.PagosPropinaDomicilio = cobro.ValorPropina;
    f.EfectivoDetalle = cobro.ValorCambio;
    if (conCliente && datos.IdTerceroCuenta != 0) f.Cliente = DAO_Terceros(c_).getTercero(datos.IdTerceroCuenta);
    return f;
}

void FacturacionCuenta::Imprimir(int n, EstadoCuenta& estado, const RegFactura* cargada) {
    const auto& e = SegundaConfiguracion();
    imprimir imp(c_);
    if (cargada) imp.UsarFacturaCargada(n, *cargada);
    QString mesaRecibo = estado.MesaActual;
    // The account is closed whatever the printer does; a job it refused is told at once, and
    // the first document kept as PDF says where such documents go.
    const auto contar = [&imp](bool hecho) { DocumentosPdf::Avisar(hecho, imp.FalloImpresion()); };
    auto factura = [&] {
        QString mesa = estado.MesaActual, titulo;
        const bool hecho = imp.Factura(n, mesa, QString(), titulo, QString());
        contar(hecho);
        return hecho;
    };
    if (PrimeraConfiguracion().ImprimirAlGrabar == QStringLiteral("Aplica")) {
        bool ok = false;
        estado.IdClienteDomicilio.toLongLong(&ok);
        if (!ok) estado.IdClienteDomicilio = QStringLiteral("0");
        // Paper copies only: a printer that refused the first is told once, and a PDF is one file.
        for (int i = 0; i < e.NumeroCopiasFacturas; ++i)
            if (!factura() || !imp.RutaPdf().isEmpty()) break;
    }
    if (e.PreguntarCopiaFactura &&
        ModuleMsg::MsgCaja(QStringLiteral("Desea Imprimir una copia de la Factura"), IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                           PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si)
        factura();
    if (Verdadero(e.ImprimirReciboDePago)) contar(imp.Recibo(n, mesaRecibo, QString(), QString()));
}

int FacturacionCuenta::FacturarCuenta(ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado) {
    CortesiaConvertida = false;
    if (datos.DescripcionMedioPago == kCortesia) {
        CortesiaConvertida = Cortesia(cuenta, datos, estado);
        if (CortesiaConvertida) cobro.Cerrado();
        return 0;
    }
    const auto& e = SegundaConfiguracion();
    if (datos.IdTerceroCuenta == 0 && e.AsignarClienteTodasCuentas && ElegirClienteFactura)
        datos.IdTerceroCuenta = ElegirClienteFactura();

    bool conCliente = false;
    const bool nueva = EsCuentaNueva(estado.MesaActual);
    EmpleadoElegido elegido;
    std::vector<qint64> antes;
    if (nueva) {
        // A new sale is never registered under "0": another station could close it. The
        // dialog comes before the closing's transaction, the tickets after it.
        elegido = envio_.Elegir();
        antes = cuenta.IdsEnviadas();
    } else if (e.FacturacionLocalizador) {
        envio_.RegistrarPedido(cuenta, estado.MesaActual, datos.Acompanamientos, datos.IdTerceroCuenta, datos.Comensales);
    } else {
        // A stored account bills its stored lines; lines added on screen since are stored first,
        // or they would be charged and never recorded.
        if (!cuenta.NoEnviadas().empty())
            envio_.RegistrarPedido(cuenta, estado.MesaActual, datos.Acompanamientos, datos.IdTerceroCuenta, datos.Comensales);
        else
            // Nothing new to send: tickets a stopped station left due still reach their areas.
            ComandasPendientes(c_).Imprimir(estado.MesaActual, true);
        conCliente = true;
    }

    RegFactura f = Factura(cuenta, cobro, estado, datos, conCliente);
    const long long reserva = datos.IdReserva;
    // Only a closing with work of its own needs the invoice number before its commit: the
    // others let the payment take it in the commit's round trip.
    if (asiento_ || reserva > 0)
        f.AlCerrar = [this, reserva](int n) {
            if (asiento_) asiento_(n);
            // A deposit pays one bill only: a reservation already fulfilled refuses the closing.
            if (reserva > 0 && !DAO_Reservas().Cumplir(reserva, n))
                throw CierreRechazado(QStringLiteral("La reserva %1 ya fue cumplida: su abono no puede pagar otra cuenta.").arg(reserva));
        };
    QString mesaNueva;
    if (nueva && datos.Domicilio) {
        // A delivery paid at once is the delivery "Registrar Domicilio" stores, paid in the same
        // unit: its number is a delivery's, which is what makes the fee a delivery fee.
        f.Cliente = datos.IdTerceroCuenta != 0 ? DAO_Terceros(c_).getTercero(datos.IdTerceroCuenta) : RegTercero{};
        f.AntesDePagar = [&](RegFactura& factura) {
            mesaNueva = QString::number(DAO_Comandas(c_).getMesaDomicilioSiguiente());
            envio_.Escribir(cuenta, mesaNueva, datos.Acompanamientos, datos.IdTerceroCuenta, datos.Comensales, elegido, &factura);
            factura.Mesa = mesaNueva;
        };
    } else if (nueva)
        // The new sale takes its number and writes its lines inside the closing's transaction:
        // one durable commit for the whole sale, and a failure keeps none of it. Nobody sees the
        // lines open, so they are written once, already paid.
        f.AntesDePagar = [&](RegFactura& factura) {
            mesaNueva = envio_.EscribirCuentaNueva(cuenta, datos.Acompanamientos, datos.IdTerceroCuenta, datos.Comensales, elegido,
                                                   factura);
            factura.Mesa = mesaNueva;
        };
    // Nothing was stored: the lines stay on screen unsent, so a new try writes them.
    const auto olvidarEnvio = [&] {
        if (!nueva) return;
        envio_.OlvidarEnvioPendiente();
        std::vector<qint64> enviadas;
        for (qint64 id : cuenta.IdsEnviadas())
            if (std::find(antes.begin(), antes.end(), id) == antes.end()) enviadas.push_back(id);
        cuenta.OlvidarEnvio(enviadas);
    };
    // A new sale stored: its lines are the sale's now, never lines to send again.
    const auto guardarEnvio = [&] {
        if (!nueva) return;
        envio_.ConfirmarEnvio();
        estado.MesaActual = mesaNueva;
    };
    const bool efectivo = cobro.HayEfectivo();
    const unsigned long long antesDelPago = c_.Confirmadas();
    try {
        UltimaFactura = DAO_Comandas(c_).CancelarCuenta(f);
    } catch (...) {
        // Stored, and a read after its commit failed: the boundary tells it as stored.
        if (c_.Confirmadas() == antesDelPago) olvidarEnvio();
        else guardarEnvio();
        throw;
    }
    if (UltimaFactura > 0) cobro.Cerrado();
    if (UltimaFactura <= 0) {
        olvidarEnvio();
        UltimaFactura = 0;
        // The payment's transaction has ended: nobody waits on the lock while this is read.
        ModuleMsg::MsgAviso(f.Rechazo, PrimeraConfiguracion().NombreEstablecimiento);
        return 0;
    }
    // The sale is stored from here: a ticket or a bill that cannot be read or printed now is
    // told as what it is, each apart (the drawer opens for the change even when a print fails),
    // and the sale stays paid on screen.
    QStringList sinImprimir;
    const auto despues = [&](const QString& que, const std::function<void()>& paso) {
        try {
            paso();
        } catch (const std::exception& ex) {
            sinImprimir << QStringLiteral("%1 (%2)").arg(que, LimiteErrores::CausaTrasGuardar(ex));
        }
    };
    guardarEnvio();
    // Its lines are closed into the invoice by now: the tickets read them by its number.
    if (nueva) despues(QStringLiteral("la comanda"), [&] { envio_.ImprimirComandas(mesaNueva, elegido, UltimaFactura); });
    if (e.AbrirCajonPorPagoEfectivo && efectivo) despues(QStringLiteral("la apertura del cajón"), [&] { AbrirCajon(); });
    // The closing read the bill back to check it: the print takes it from there.
    despues(QStringLiteral("la factura"), [&] { Imprimir(UltimaFactura, estado, f.IdFactura == UltimaFactura ? &f : nullptr); });
    if (!sinImprimir.isEmpty())
        ModuleMsg::MsgAviso(QStringLiteral("La venta quedó guardada con la factura N° %1, pero no se pudo completar: %2. No la "
                                           "cobre de nuevo: reimprima lo que falte desde \"Caja\", \"Facturacion\".")
                                .arg(UltimaFactura)
                                .arg(sinImprimir.join(QStringLiteral("; "))),
                            PrimeraConfiguracion().NombreEstablecimiento);
    return UltimaFactura;
}

int FacturacionCuenta::PagarTodo(ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado) {
    cobro.PagarSaldo();
    if (!cobro.Confirmar()) return -1;
    return FacturarCuenta(cuenta, cobro, datos, estado);
}

bool FacturacionCuenta::RegistrarCredito(const RegMedioPago& medio, ModeloCuenta& cuenta, CobroCuenta& cobro,
                                         DatosCobro& datos, EstadoCuenta& estado) {
    const QStringList usuarios = medio.Usuario.split(QRegularExpression(QStringLiteral("[,\\r\\n]+")), Qt::SkipEmptyParts);
    const bool cliente = !usuarios.isEmpty() && usuarios.first().trimmed() == QStringLiteral("CLIENTE");
    int deudor = 0;
    if (cliente) {
        if (ElegirClienteCredito) {
            const auto [id, propina] = ElegirClienteCredito(cobro.ValorPropina);
            deudor = id;
            if (deudor >= 1) cobro.ValorPropina = propina;
        }
    } else if (envio_.ElegirEmpleado) {
        deudor = envio_.ElegirEmpleado(medio.Usuario);
        if (deudor >= 1) cobro.ValorPropina = Moneda();  // no tip on staff credit
    }
    bool hecho = false;
    if (deudor == 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Registro no realizado"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           QStringLiteral("Registro de Factura"));
    } else {
        datos.IdTerceroCuenta = deudor;
        const bool esCortesia = medio.Descripcion == kCortesia;
        datos.DescripcionMedioPago = medio.Descripcion;
        if (esCortesia) datos.ConceptoCortesia = QStringLiteral("Credito Cortesia");
        const Moneda deuda = cobro.Saldo();
        cobro.ElegirMedio(medio.Vr.toInt(), medio.Descripcion);
        const auto cuentaPorCobrar = [deudor, deuda, esCortesia](int n) {
            const QString numero = n > 0 ? QString::number(n) : QString();
            const QString concepto = (esCortesia ? QStringLiteral("Cortesia Factura N° ") : QStringLiteral("Consumo Factura N° ")) + numero;
            Moneda valor = deuda;
            DAO_CxPg().RegistrarDebito(deudor, UsuarioSesion().Nombre(), valor, concepto, QStringLiteral("ND"), numero);
        };
        // The receivable is booked in the closing's own transaction: a sale on credit never
        // closes without its debt.
        int n = 0;
        {
            const AsientoCierre asiento(asiento_, cuentaPorCobrar);
            n = PagarTodo(cuenta, cobro, datos, estado);
        }
        hecho = n > 0;
        // A courtesy on credit has no invoice: its receivable follows the conversion.
        if (esCortesia && CortesiaConvertida) {
            cuentaPorCobrar(0);
            hecho = true;
        }
    }
    datos.IdTerceroCuenta = 0;
    EnlacePrepago.clear();
    return hecho;
}

bool FacturacionCuenta::PagarConPrepago(ModeloCuenta& cuenta, CobroCuenta& cobro, DatosCobro& datos, EstadoCuenta& estado) {
    // A cancelled dialog must never charge the account chosen last time.
    EnlacePrepago.clear();
    if (ElegirPrepago) EnlacePrepago = ElegirPrepago(cobro.TotalCuenta);
    bool hecho = false;
    if (EnlacePrepago.isEmpty()) {
        ModuleMsg::MsgCaja(QStringLiteral("Registro no realizado"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
    } else {
        cobro.ValorPropina = Moneda();
        const Moneda valor = cobro.TotalCuenta;
        const QString enlace = EnlacePrepago;
        cobro.ElegirMedio(cobro.Mp1, QStringLiteral("Pre-Pago"));
        // The prepaid account is debited in the closing's own transaction.
        const AsientoCierre asiento(asiento_, [valor, enlace](int n) {
            Moneda v = valor;
            DAO_CxPg().RegistrarDebito(CuentaPrepago::kTerceroPrepago, UsuarioSesion().Nombre(), v, enlace, QStringLiteral("ND"),
                                       QString::number(n));
        });
        hecho = PagarTodo(cuenta, cobro, datos, estado) > 0;
    }
    datos.IdTerceroCuenta = 0;
    EnlacePrepago.clear();
    return hecho;
}
