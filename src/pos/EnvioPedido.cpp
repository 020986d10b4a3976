// Sending the unsent lines of an account and printing their order tickets.
#include "EnvioPedido.h"
#include "base/TipoCuenta.h"
#include "EstadoCuenta.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/Module1.h"
#include "base/ModuleMsg.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ErrorAviso.h"
#include "base/LimitesCaptura.h"
#include "orders/DAO_Comandas.h"
#include "orders/ServiciosImpresion.h"
#include "printing/DocumentosPdf.h"
#include "session/Dao_Pw.h"
#include "session/clsUsuario.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Turns the unsent lines of an account into order records, writes them through DAO_Comandas, marks
// them as sent with the ids that come back and prints their tickets. RegistrarPedido picks the
// employee, writes, then prints; EnviarPedidoMesa ends in it. A new counter sale goes through
// EscribirCuentaNueva, where the account number is known only after the writing and the marking
// may wait for ConfirmarEnvio. Both roads mark through Enviadas, which also adds the values to
// TotalEnviado.
EnvioPedido::EnvioPedido() : c_(ConexionBD()) {}
EnvioPedido::EnvioPedido(clsConnAdmin& c) : c_(c) {}

bool EnvioPedido::PideEmpleado() { return SegundaConfiguracion().AsignarVentasAEmpleado || SegundaConfiguracion().AsignaVentaMostrador; }

bool EnvioPedido::ImprimeComanda(const QString& mesa) {
    if (TipoDeCuenta(mesa) == TipoCuenta::Mostrador) return SegundaConfiguracion().ImprimirComandaMostrador;
    return SegundaConfiguracion().ModoImpresionComanda == QStringLiteral("Impresora");
}

// Blank text counts as 0 people. n is written only when the text is accepted, and may be null when
// just the problem is wanted.
QString EnvioPedido::ProblemaComensales(const QString& texto, int* n) {
    int leido = 0;
    if (!texto.trimmed().isEmpty()) {
        if (QString p = LimitesCaptura::ProblemaEntero(QStringLiteral("Numero de personas"), texto, 0, kComensalesMaximo, &leido);
            !p.isEmpty())
            return p;
    }
    if (n) *n = leido;
    return {};
}

int EnvioPedido::Comensales(const QString& texto) {
    int n = 0;
    if (QString p = ProblemaComensales(texto, &n); !p.isEmpty()) throw ErrorAviso(p);
    return n;
}

// The quantity is stored negative: 2 units sold become -2. The employee comes from the line first,
// then from the one picked for the order, then from the session; a line with its own employee
// still carries the session's nick.
clsComandas EnvioPedido::LineaPedido(const LineaCuenta& l, const QString& mesa, const EmpleadoElegido& elegido) {
    clsComandas c;
    c.NombreProducto = l.Nombre;
    c.cantidad = -l.Cantidad;
    c.valor = l.ValorNumerico ? l.Valor : Moneda();
    c.ImpX = l.NombreImpuesto.isEmpty() ? QStringLiteral("0") : l.NombreImpuesto;
    c.ImpVr = l.ValorImpuesto;
    // The tax is contained in the value, so a line of 11,900 with 1,900 of tax has a base of
    // 10,000; the discount isn't taken off here but travels in its own field.
    c.BImp = c.valor - l.ValorImpuesto;
    c.idMesa = mesa;
    c.Fecha = FechaDeTrabajo().FechaSistema;
    c.Hora = Reloj::Ahora().time().toString(QStringLiteral("HH:mm:ss"));
    c.Estado = estados::kPendiente;
    c.Detalle = l.Detalle.left(250);
    c.CodigoAB = l.CodigoAB;
    if (!l.Empleado.isEmpty()) {
        c.Mesero = l.Empleado;
        c.nick = UsuarioSesion().nick;
    } else if (!elegido.Nombre.isEmpty()) {
        c.Mesero = elegido.Nombre;
        c.nick = elegido.Nick;
    } else {
        c.Mesero = UsuarioSesion().Nombre();
        c.nick = UsuarioSesion().nick;
    }
    c.Concepto = conceptos::kVentas;
    c.IdProducto = Module1::MinutosDiaServicio();
    c.idComandServer = l.Fila;
    c.Negocio = l.Negocio;
    c.ok = QStringLiteral("0");
    c.desp = QStringLiteral("X");
    c.despCoc = QStringLiteral("Y");
    c.Descuento = l.Descuento;
    return c;
}

// An empty answer is normal: the settings are off, no picker is installed or nobody was chosen.
// LineaPedido and ImprimirComandas then fall back to the session's user.
EmpleadoElegido EnvioPedido::Elegir() {
    EmpleadoElegido e;
    if (!PideEmpleado() || !ElegirEmpleado) return e;
    const int id = ElegirEmpleado(QStringLiteral("MESERO, CAJERO"));
    if (id <= 0) return e;
    const RegUsuario u = Dao_Pw().getPw(id);
    e.Nombre = u.Nombre;
    e.Nick = u.Nick;
    return e;
}

void EnvioPedido::ImprimirComandas(const QString& mesa, const EmpleadoElegido& elegido, int idFactura) {
    if (!ImprimeComanda(mesa)) return;
    ImpresionComandas* imp = ImpresionDeComandas();
    if (!imp) return;
    QString mesero = elegido.Nombre.isEmpty() ? UsuarioSesion().Nombre() : elegido.Nombre;
    // The order is stored whatever the printer did; a ticket that did not print is told, and its
    // lines stay due until the account is opened or paid again.
    if (!imp->ComandaFactura(mesa, mesero, idFactura, false).has_value())
        ModuleMsg::MsgCaja(QStringLiteral("No se pudieron imprimir las comandas de la cuenta %1: quedan por imprimir.").arg(mesa),
                           IconoMensaje::Advertencia);
    AvisarRespaldoImpresion(*imp);
    // On a station without printers the first ticket kept as PDF says where they go.
    if (const QString aviso = DocumentosPdf::AvisoPendiente(); !aviso.isEmpty())
        ModuleMsg::MsgCaja(aviso, IconoMensaje::Informacion, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}

// The employee is asked once, so the lines and the ticket share the same choice. Printing here
// waits for the writing, so an exception in Escribir skips it.
int EnvioPedido::RegistrarPedido(ModeloCuenta& cuenta, const QString& mesa, std::vector<clsAcompanamientos>& acompanamientos,
                                 int idTercero, const QString& comensales) {
    const EmpleadoElegido elegido = Elegir();
    const int n = Escribir(cuenta, mesa, acompanamientos, idTercero, comensales, elegido);
    ImprimirComandas(mesa, elegido);
    return n;
}

int EnvioPedido::Escribir(ModeloCuenta& cuenta, const QString& mesa, std::vector<clsAcompanamientos>& acompanamientos,
                          int idTercero, const QString& comensales, const EmpleadoElegido& elegido, RegFactura* pago) {
    std::vector<clsComandas> pedido;
    for (const auto& l : cuenta.NoEnviadas()) pedido.push_back(LineaPedido(l, mesa, elegido));
    if (!pedido.empty()) {
        // Comensales throws ErrorAviso on a bad number while the arguments are being prepared, so
        // setCuentaMesa isn't entered and the lines stay unsent. With no lines pending the text
        // isn't checked at all.
        const std::vector<long long> ids = DAO_Comandas(c_).setCuentaMesa(pedido, mesa, acompanamientos, idTercero,
                                                                        Comensales(comensales), pago);
        Enviadas(cuenta, pedido, ids);
    }
    return static_cast<int>(pedido.size());
}

QString EnvioPedido::EscribirCuentaNueva(ModeloCuenta& cuenta, std::vector<clsAcompanamientos>& acompanamientos, int idTercero,
                                         const QString& comensales, const EmpleadoElegido& elegido, RegFactura& pago) {
    std::vector<clsComandas> pedido;
    // The lines' account is known once they are written.
    for (const auto& l : cuenta.NoEnviadas()) pedido.push_back(LineaPedido(l, QString(), elegido));
    std::vector<long long> ids;
    // A callback left by an earlier attempt is dropped before writing; if the writing throws,
    // ConfirmarEnvio finds none and can't mark lines from the older order.
    enviadasAlConfirmar_ = nullptr;
    const int mesa = DAO_Comandas(c_).setCuentaMostradorNueva(pedido, acompanamientos, idTercero, Comensales(comensales), pago, ids);
    // With LineasPrevistas set, the ids are read only when ConfirmarEnvio runs. The callback holds
    // cuenta by reference, so the model must still exist then; the order records are copied.
    if (const auto filas = pago.LineasPrevistas)
        enviadasAlConfirmar_ = [this, &cuenta, pedido, filas] { Enviadas(cuenta, pedido, DAO_Comandas::IdsDeLineas(*filas)); };
    else
        Enviadas(cuenta, pedido, ids);
    return QString::number(mesa);
}

// antes holds the ids sent before the attempt: with 4 and 5 in it and 4, 5 and 6 now marked, only
// 6 is passed to OlvidarEnvio.
void EnvioPedido::OlvidarEscritas(ModeloCuenta& cuenta, const std::vector<qint64>& antes) {
    std::vector<qint64> escritas;
    for (qint64 id : cuenta.IdsEnviadas())
        if (std::find(antes.begin(), antes.end(), id) == antes.end()) escritas.push_back(id);
    cuenta.OlvidarEnvio(escritas);
}

void EnvioPedido::ConfirmarEnvio() {
    // The callback is taken out before it is called, so a second call does nothing and
    // TotalEnviado isn't raised twice.
    if (const auto enviadas = std::exchange(enviadasAlConfirmar_, nullptr)) enviadas();
}

void EnvioPedido::Enviadas(ModeloCuenta& cuenta, const std::vector<clsComandas>& pedido, const std::vector<long long>& ids) {
    for (const auto& l : pedido) TotalEnviado += l.valor;
    cuenta.MarcarEnviadas(std::vector<qint64>(ids.begin(), ids.end()));
}

// MesaActual is set first and stays set if the writing throws. ConsecutivoComanda is renewed only
// for an account that prints tickets.
int EnvioPedido::EnviarPedidoMesa(EstadoCuenta& estado, ModeloCuenta& cuenta, const QString& mesa,
                                  std::vector<clsAcompanamientos>& acompanamientos, int idTercero, const QString& comensales) {
    estado.MesaActual = mesa;
    if (ImprimeComanda(mesa)) {
        ConsecutivoComanda = DAO_Comandas(c_).consecutivo();
        if (ImpresionComandas* imp = ImpresionDeComandas()) {
            QString mesero = UsuarioSesion().Nombre();
            for (int i = 0; i < SegundaConfiguracion().NumeroDeComandas; ++i) {
                imp->ComandaFactura(mesa, mesero, 0, false);
                AvisarRespaldoImpresion(*imp);
            }
        }
    }
    return RegistrarPedido(cuenta, mesa, acompanamientos, idTercero, comensales);
}
