// The bar-code order screen's logic.
#include "LogicaPedidoCodigoBarras.h"
#include "base/UnidadDelDia.h"
#include "base/TipoCuenta.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/EstadosRegistro.h"
#include "base/LimitesCaptura.h"
#include "base/MediosPago.h"
#include "base/ModuleMsg.h"
#include "pos/ReglasPantalla.h"
#include "base/NumerosTexto.h"
#include "base/SesionPagos.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Productos.h"
#include "catalog/RegistrosCatalogo.h"
#include "orders/DAO_Comandas.h"
#include "pos/ComandasPendientes.h"
#include "pos/MedioPagoCuenta.h"
#include "pos/ModosPantalla.h"
#include "parties/DAO_Terceros.h"
#include "session/clsUsuario.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const ConfiguracionSegunda& Config() { return SegundaConfiguracion(); }
QString Titulo() { return PrimeraConfiguracion().NombreEstablecimiento; }

// Halves to even, as every rounding of this screen. A price times a fractional quantity is
// rounded once, from the product itself: going through four-decimal money first would round
// twice and could move a value sitting just below a half.
double RedondearPar(double v) { return std::nearbyint(v); }

bool SoloDigitos(const QString& t) {
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

LogicaPedidoCodigoBarras::LogicaPedidoCodigoBarras(clsConnAdmin& c)
    : c_(c), cuenta_(PoliticaTotales::CodigoBarras(), c), envio_(c), facturacion_(c, envio_) {}

LogicaPedidoCodigoBarras::LogicaPedidoCodigoBarras() : LogicaPedidoCodigoBarras(ConexionBD()) {}

bool LogicaPedidoCodigoBarras::Puede(const QString& funcion) { return UsuarioSesion().FuncionActiva(funcion); }
bool LogicaPedidoCodigoBarras::PuedeEntidad(const QString& entidad) { return UsuarioSesion().EntidadActiva(entidad); }

bool LogicaPedidoCodigoBarras::Exigir(PermisosAccion::Accion a) {
    return PermisosAccion::Exigir(PermisosAccion::Pantalla::CodigoBarras, a);
}

bool LogicaPedidoCodigoBarras::PuedeAccion(PermisosAccion::Accion a) {
    return PermisosAccion::Puede(PermisosAccion::Pantalla::CodigoBarras, a);
}

bool& LogicaPedidoCodigoBarras::DomicilioRegistrado() {
    static bool registrado = false;
    return registrado;
}

QString LogicaPedidoCodigoBarras::Formato(Moneda m) { return FormatoMoneda(m, Config().FacturacionDecimales ? 2 : 0); }

// ----- The account on screen

void LogicaPedidoCodigoBarras::ReiniciarPantalla() {
    const QString modo = cuenta_.ModoPantalla;
    cuenta_.NuevoPedido();  // lines, accompaniments, discount, grouping count, account state
    cuenta_.ModoPantalla = modo;
    Estado().ClienteDomicilio().clear();
    precioUnidad_.clear();
    // A new sale has nothing to pay and no means chosen: an amount typed before choosing one
    // must never become a line of the previous sale's means.
    cobro_.Iniciar();
    cobro_.ConServicio = true;
    deshabilitados_.clear();
    EstadoPago.clear();
    IdReserva = 0;
    ConceptoCortesia.clear();
    UltimoCodigoDesconocido.clear();
    cuenta_.PorcentajeServicioCuenta = Config().PorcentajeServicio / 100.0;
    if (!Puede(QStringLiteral("Registrar Comandas"))) {
        cuenta_.DescuentoNivelCuenta = Moneda();
        cuenta_.ModoPantalla = kModoEditar;
        EstadoPago.clear();
    }
}

void LogicaPedidoCodigoBarras::CalcularTotalesCuenta() {
    cuenta_.PorcentajeServicioCuenta = Config().PorcentajeServicio / 100.0;
    cuenta_.CalcularTotalesCuenta();
    cobro_.Iniciar();
    deshabilitados_.clear();
    ConceptoCortesia.clear();
}

// ----- Products

double LogicaPedidoCodigoBarras::TasaImpuesto(int impx) const {
    for (const auto& i : LeerImpuestos(c_))
        if (i.Nombre.compare(QStringLiteral("Impuesto") + QString::number(impx), Qt::CaseInsensitive) == 0) {
            double v = 0;
            return NumerosTexto::LeerNumero(i.Vr, &v) ? v : 0;
        }
    return 0;
}

ProductoVenta LogicaPedidoCodigoBarras::Venta(const RegProducto& p) const {
    ProductoVenta v;
    v.NombreProducto = p.NombreProducto;
    v.CodigoAB = p.CodigoAB;
    v.PrecioVenta = p.PrecioUnidad;
    // This screen keeps the tax of one unit in whole pesos.
    v.ValorImpuesto = p.ImpVr.PesosPar();
    v.NombreImpuesto = p.NombreImpuesto;
    v.Negocio = p.Negocio;
    v.Categoria = p.Categoria;
    v.PImpuesto = p.NombreImpuesto.isEmpty() ? 0 : TasaImpuesto(p.ImpX);
    return v;
}

LogicaPedidoCodigoBarras::Entrada LogicaPedidoCodigoBarras::AgregarProductoCuenta(const RegProducto& p) {
    Entrada r = Entrada::Nada;
    cuenta_.AgregarLinea([&] {
        r = AgregarLinea(p);
        return r != Entrada::Nada;
    });
    return r;
}

LogicaPedidoCodigoBarras::Entrada LogicaPedidoCodigoBarras::AgregarLinea(const RegProducto& p) {
    const int antes = Modelo().Cantidad();
    if (!cuenta_.PulsarProducto(Venta(p))) return Entrada::Nada;
    const bool nueva = Modelo().Cantidad() > antes;
    const LineaCuenta& ultima = Modelo().Linea(Modelo().Cantidad() - 1);
    if (nueva) precioUnidad_[ultima.Fila] = p.PrecioUnidad;
    EstadoPago.clear();
    cobro_.Iniciar();
    deshabilitados_.clear();
    if (nueva) {
        cuenta_.CargarAcompanamientos();
        if (Config().PreferenciasAutomaticas && PedirPreferencias && !Modelo().Vacia()) {
            const int u = Modelo().Cantidad() - 1;
            LineaCuenta l = Modelo().Linea(u);
            const QString nota = PedirPreferencias(l);
            if (!nota.isEmpty()) {
                l.Detalle = l.Detalle.isEmpty() ? nota : l.Detalle + QStringLiteral("\r\n") + nota;
                Modelo().Reemplazar(u, l);
            }
        }
    }
    return nueva ? Entrada::Agregada : Entrada::Agrupada;
}

LogicaPedidoCodigoBarras::Entrada LogicaPedidoCodigoBarras::EntradaCodigo(const QString& texto) {
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty()) return Entrada::Nada;
    DAO_Productos dao(c_);
    // The scanned text is only ever a bound value of the lookups.
    RegProducto p = dao.getCodigoBarras(codigo);
    if (p.NombreProducto.isEmpty() && SoloDigitos(codigo) && codigo.size() <= 18) p = dao.getProducto(codigo);
    if (p.NombreProducto.isEmpty() && RegistrarProducto) {
        const qint64 nuevo = RegistrarProducto(codigo);
        p = dao.getCodigoBarras(codigo);
        if (p.NombreProducto.isEmpty() && nuevo > 0) p = dao.getProducto(QString::number(nuevo));
    }
    if (p.NombreProducto.isEmpty() || p.CodigoAB <= 0) {
        UltimoCodigoDesconocido = codigo;
        return Entrada::Desconocido;
    }
    UltimoCodigoDesconocido.clear();
    return AgregarProductoCuenta(p);
}

LogicaPedidoCodigoBarras::Entrada LogicaPedidoCodigoBarras::EntradaNombre(const QVariant& codigo) {
    const RegProducto p = DAO_Productos(c_).getProducto(codigo);
    if (p.NombreProducto.isEmpty()) return Entrada::Nada;
    return AgregarProductoCuenta(p);
}

LogicaPedidoCodigoBarras::Entrada LogicaPedidoCodigoBarras::NuevoProducto() {
    if (!RegistrarProducto) return Entrada::Nada;
    const qint64 codigo = RegistrarProducto(QString());
    if (codigo <= 0) return Entrada::Nada;
    return EntradaNombre(QString::number(codigo));
}

// ----- Quantity and weight

bool LogicaPedidoCodigoBarras::AplicarCantidad(double q) {
    if (Modelo().Vacia() || !(q > 0) || !std::isfinite(q)) return false;
    const int u = Modelo().Cantidad() - 1;
    LineaCuenta l = Modelo().Linea(u);
    if (l.Enviada()) return false;
    // A bar code scanned into the quantity box must not become a line of billions.
    if (!LimitesCaptura::CantidadAceptada(q)) return false;
    // The unit price is the product's own, kept when the line was made: recovering it from a
    // value already rounded to the hundred would drift with every new quantity.
    auto it = precioUnidad_.find(l.Fila);
    const Moneda unidad = it != precioUnidad_.end() ? it->second : l.ValorUnidad();
    if (unidad.EsCero() && l.Valor.EsCero() && l.Cantidad == 0) return false;
    const double v = RedondearPar(unidad.aDouble() * q / 100.0) * 100.0;
    const double p = l.PImpuesto;
    Moneda valor;
    if (!Moneda::DesdeDouble(v, &valor)) throw FueraDeRango();
    if (!LimitesCaptura::ValorAceptado(valor.Abs())) return false;
    l.Valor = valor;
    l.ValorImpuesto = Moneda(static_cast<long long>(RedondearPar(p > 0 ? v * p / (p + 100.0) : 0)));
    l.Cantidad = q;
    l.ValorNumerico = true;
    Modelo().Reemplazar(u, l);
    cuenta_.CantidadProducto = q;
    CalcularTotalesCuenta();
    return true;
}

bool LogicaPedidoCodigoBarras::AplicarTextoCantidad(const QString& texto) {
    // A pad closed without a quantity, or Enter on the blank box.
    if (texto.trimmed().isEmpty()) return false;
    double q = 0;
    if (const QString p = LimitesCaptura::ProblemaNumero(LimitesCaptura::ClaseNumero::Cantidad, kCampoCantidad, texto, &q, true);
        !p.isEmpty()) {
        ModuleMsg::MsgAviso(p);
        return false;
    }
    return AplicarCantidad(q);
}

bool LogicaPedidoCodigoBarras::AceptaTeclaComensales(const QString& texto, QChar tecla) {
    // A courtesy while typing: the digits that keep the persons within the rule's bound.
    if (!tecla.isDigit()) return false;
    int n = 0;
    return EnvioPedido::ProblemaComensales(texto + tecla, &n).isEmpty();
}

int LogicaPedidoCodigoBarras::RegistrarComensales() {
    const QString mesa = Estado().MesaActual;
    int n = 0;
    if (!EsCuentaNueva(mesa) && !Modelo().NoEnviadas().empty())
        n = envio_.RegistrarPedido(Modelo(), mesa, cuenta_.Acompanamientos, 0, Comensales);
    Comensales.clear();
    return n;
}

void LogicaPedidoCodigoBarras::RecibirLectura(const LecturaBascula& l) { lectura_ = l; }

bool LogicaPedidoCodigoBarras::PesoAutomatico(QString* porque) {
    // Only a current, positive weight sells: a cleared, stale or zero reading changes nothing.
    QString problema = LectorBascula::ProblemaVender(lectura_);
    if (problema.isEmpty() && Modelo().Vacia()) problema = QStringLiteral("No hay un producto que pesar");
    if (problema.isEmpty() && !AplicarCantidad(lectura_.kilos)) problema = QStringLiteral("El peso no se puede aplicar a la ultima linea");
    if (porque) *porque = problema;
    return problema.isEmpty();
}

// ----- Deliveries

bool LogicaPedidoCodigoBarras::ElegirClienteDomicilio(int idCliente) {
    if (!Exigir(PermisosAccion::Accion::Domicilio)) return false;
    if (idCliente > 0) Estado().ClienteDomicilio() = QString::number(idCliente);
    return true;
}

int LogicaPedidoCodigoBarras::RegistrarDomicilio() {
    if (!Exigir(PermisosAccion::Accion::Domicilio)) return 0;
    bool ok = false;
    const int cliente = Estado().ClienteDomicilio().toInt(&ok);
    if (!ok || cliente <= 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Hay una incomsistencia en el Usuario del Domicilio, por favor vuelva a seleccionarlo"),
                           IconoMensaje::Informacion, BotonesMensaje::Aceptar, Titulo());
        return 0;
    }
    if (Modelo().NoEnviadas().empty()) return 0;
    // The number is taken where the lines are written, in one commit: two stations never share
    // a delivery, and a failure leaves neither.
    const EmpleadoElegido elegido = envio_.Elegir();
    int numero = 0;
    QString mesa;
    {
        const auto antes = Modelo().IdsEnviadas();
        try {
            UnidadDelDia unidad(c_);
            numero = DAO_Comandas(c_).getMesaDomicilioSiguiente();
            mesa = QString::number(numero);
            envio_.Escribir(Modelo(), mesa, cuenta_.Acompanamientos, cliente, Comensales, elegido);
            unidad.confirmar();
        } catch (...) {
            EnvioPedido::OlvidarEscritas(Modelo(), antes);
            throw;
        }
    }
    envio_.ImprimirComandas(mesa, elegido);
    DomicilioRegistrado() = true;
    ReiniciarPantalla();
    return numero;
}

RegTercero LogicaPedidoCodigoBarras::ClienteDomicilioActual() {
    const bool domicilio = TipoDeCuenta(Estado().MesaActual) == TipoCuenta::Domicilio;
    bool okCliente = false;
    const int cliente = Estado().ClienteDomicilio().toInt(&okCliente);
    if (!domicilio || !okCliente || cliente <= 0) return {};
    return DAO_Terceros(c_).getTercero(cliente);
}

std::vector<FilaDomicilio> LogicaPedidoCodigoBarras::ListaDomicilios() {
    std::vector<FilaDomicilio> r;
    for (const auto& l : DAO_Comandas(c_).getDomiciliosPendientes()) {
        const int n = l.IdMesa.toInt();
        if (n <= 0) continue;
        r.push_back({n, std::abs(l.IdPedido), std::abs(l.Minutos)});
    }
    return r;
}

void LogicaPedidoCodigoBarras::MarcarSalida(int numero) {
    if (numero <= 0) return;
    DAO_Comandas(c_).MarcarDespachadoMesa(IdCuentaDomicilio(numero), QString());
}

// ----- Discounts

const std::vector<int>& LogicaPedidoCodigoBarras::PorcentajesDescuento() {
    static const std::vector<int> p{3, 5, 10, 20, 30, 40, 50, 60, 80, 90};
    return p;
}

bool LogicaPedidoCodigoBarras::DescuentoValor(Moneda valor, const QString& concepto) {
    if (!Exigir(PermisosAccion::Accion::Descuento)) return false;
    const bool ok = cuenta_.AprobarDescuento(valor, concepto);  // a refusal says why
    cobro_.Iniciar();
    return ok;
}

bool LogicaPedidoCodigoBarras::DescuentoPorcentaje(Moneda porcentaje, const QString& concepto) {
    if (!Exigir(PermisosAccion::Accion::Descuento)) return false;
    const Moneda a = DescuentosCuenta::DescuentoPorcentaje(Estado().ValorAPagar(), porcentaje, false);
    return DescuentoValor(a, concepto.isEmpty() ? QStringLiteral("Descuento Especial") : concepto);
}

bool LogicaPedidoCodigoBarras::HoraFeliz() {
    if (!Exigir(PermisosAccion::Accion::Descuento)) return false;
    const auto a = cuenta_.Descuentos().HoraFelizCodigoBarras(Modelo(), cuenta_.ModoPantalla == kModoEditar, Estado());
    if (!a) return false;
    return DescuentoValor(*a, QStringLiteral("Hora Feliz "));
}

// ----- Stored accounts

void LogicaPedidoCodigoBarras::CargarCuenta(const QString& cuenta) {
    const QString mesa = cuenta;  // a copy: the refresh below rewrites the account id it may name
    std::vector<LineaCuenta> lineas;
    QString cliente;
    for (const auto& r : DAO_Comandas(c_).CargarLineasFactura(mesa, 0)) lineas.push_back(CuentaEnCurso::LineaGuardada(r));
    ReiniciarPantalla();
    cuenta_.CargarCuenta(mesa, std::move(lineas));
    if (TipoDeCuenta(mesa) == TipoCuenta::Domicilio) {
        auto rs = c_.Query(QStringLiteral("SELECT TERCERO FROM Comandas WHERE IDMESA = ? AND ESTADO = ? AND "
                                          "COALESCE(TERCERO, '') <> '' ORDER BY IDCOMANDA DESC LIMIT 1"),
                           mesa, estados::kPendiente);
        if (!rs.Eof()) Estado().ClienteDomicilio() = rs.Texto(QStringLiteral("TERCERO"));
    }
    cobro_.Iniciar();
    EstadoPago.clear();
    // Tickets a stopped station left due come out as soon as their account is opened.
    ComandasPendientes(c_).Imprimir(mesa, true);
}

QStringList LogicaPedidoCodigoBarras::CuentasAbiertas() {
    QStringList r;
    for (const auto& m : DAO_Comandas(c_).getMesasPendientes()) r << m.Nombre;
    return r;
}

QStringList LogicaPedidoCodigoBarras::CuentasEspera() {
    QStringList r = DAO_Comandas(c_).getMesasEspera();
    r.removeAll(QString());
    return r;
}

bool LogicaPedidoCodigoBarras::ImprimirCuenta() {
    if (EsCuentaNueva(Estado().MesaActual)) return false;
    return cuenta_.ImprimirCuenta(Estado().MesaActual);
}

bool LogicaPedidoCodigoBarras::EliminarLinea(int fila) {
    if (fila < 0 || fila >= Modelo().Cantidad()) return false;
    const int numero = Modelo().Linea(fila).Fila;
    const bool ultima = Modelo().Cantidad() == 1;
    if (!cuenta_.EliminarLinea(fila)) return false;
    precioUnidad_.erase(numero);
    if (ultima) ReiniciarPantalla();
    else cobro_.Iniciar();
    return true;
}

int LogicaPedidoCodigoBarras::GuardarNotas() {
    if (cuenta_.ModoPantalla == kModoFacturar) return 0;
    int n = 0;
    UnidadDelDia unidad(c_);
    DAO_Comandas dao(c_);
    for (const auto& l : Modelo().Lineas()) {
        if (!l.Enviada()) continue;
        dao.setDetalleComanda(static_cast<int>(l.IdComanda), l.Detalle);
        ++n;
    }
    unidad.confirmar();
    return n;
}

// ----- Payment

const RegMedioPago* LogicaPedidoCodigoBarras::MedioActual() const {
    const auto& m = SesionPagos().MediosPagoUsuario;
    if (IndiceMedioPago < 0 || IndiceMedioPago >= static_cast<int>(m.size())) return nullptr;
    return &m[static_cast<size_t>(IndiceMedioPago)];
}

bool LogicaPedidoCodigoBarras::MedioHabilitado(int indice) const {
    return indice < 0 || indice >= static_cast<int>(deshabilitados_.size()) || !deshabilitados_[static_cast<size_t>(indice)];
}

template <class F>
LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::ConEntrada(F&& f) {
    const EntradaPago e{cobro_.Tomar(), EstadoPago, DescripcionMedioPago, Mp1N, ConceptoCortesia, IndiceMedioPago, IdReserva, deshabilitados_};
    try {
        return f();
    } catch (...) {
        // A closing that failed may have shown the stored account again: its payment is the
        // one handed over before this action, not none and not this action's twice.
        if (cobro_.Devolver(e.Cobro)) {
            EstadoPago = e.EstadoPago;
            DescripcionMedioPago = e.DescripcionMedioPago;
            Mp1N = e.Mp1N;
            ConceptoCortesia = e.ConceptoCortesia;
            IndiceMedioPago = e.IndiceMedioPago;
            IdReserva = e.IdReserva;
            deshabilitados_ = e.Deshabilitados;
        }
        throw;
    }
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::Despues(bool facturada) {
    if (!facturada) return Pago::Nada;
    ReiniciarPantalla();
    return Pago::Facturada;
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::ElegirMedio(int indice) {
    return ConEntrada([&]() -> Pago {
        // A credit means closes the account at once: the right is asked before anything moves.
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return Pago::SinDerecho;
        const auto& mediosUsuario = SesionPagos().MediosPagoUsuario;
        const int n = static_cast<int>(mediosUsuario.size());
        if (indice >= 0 && indice < n) IndiceMedioPago = indice;
        const RegMedioPago* m = MedioActual();
        if (!m || !MedioHabilitado(IndiceMedioPago)) return Pago::Nada;
        const DecisionMedioPago via = DecidirMedioPago(*m, Modelo().Vacia());
        if (via.Via == ViaPago::Ninguna) return Pago::Nada;
        // The courtesy means was offered by the rights of the login: the right is asked as it stands now.
        if (via.Via == ViaPago::Cortesia && !Exigir(PermisosAccion::Accion::Cortesia)) return Pago::SinDerecho;
        const int numero = via.Numero;
        DescripcionMedioPago = m->Descripcion;

        if (via.Via == ViaPago::Credito) {
            cuenta_.AplicarDescuentoMedio(*m);
            cobro_.Iniciar();
            DatosCobro d;
            d.DescuentoCuenta = cuenta_.Totales().DescuentoCuenta;
            d.Acompanamientos = cuenta_.Acompanamientos;
            facturacion_.RegistrarCredito(*m, Modelo(), cobro_, d, Estado());
            UltimaFactura = facturacion_.UltimaFactura;
            const bool cerrada = facturacion_.UltimaFactura > 0 || facturacion_.CortesiaConvertida;
            return cerrada ? Despues(true) : Pago::Nada;
        }
        if (via.Via == ViaPago::Prepago) {
            cobro_.Mp1 = numero;
            DatosCobro d;
            d.DescuentoCuenta = cuenta_.Totales().DescuentoCuenta;
            d.Acompanamientos = cuenta_.Acompanamientos;
            facturacion_.PagarConPrepago(Modelo(), cobro_, d, Estado());
            UltimaFactura = facturacion_.UltimaFactura;
            return facturacion_.UltimaFactura > 0 ? Despues(true) : Pago::Nada;
        }

        // Once an ordinary means is in use, courtesy and credit are out of this payment.
        deshabilitados_.assign(static_cast<size_t>(n), false);
        for (int i = 0; i < n; ++i)
            deshabilitados_[static_cast<size_t>(i)] =
                mediosUsuario[static_cast<size_t>(i)].Descripcion == medios::kCortesia || !mediosUsuario[static_cast<size_t>(i)].Usuario.trimmed().isEmpty() ||
                (IdReserva > 0 && mediosUsuario[static_cast<size_t>(i)].Descripcion == medios::kReservas);
        cobro_.ElegirMedio(numero, m->Descripcion);
        IniciarPagoMedio(via.ConPropina);
        return Pago::Parcial;
    });
}

void LogicaPedidoCodigoBarras::IniciarPagoMedio(bool conPropina) {
    EstadoPago = kEstadoPagando;
    cobro_.ValorCambio = Moneda();
    // The service the totals showed is the one charged (none on a counter sale unless
    // "Propina Mostrador"); a courtesy or a credit means carries none.
    if (!cuenta_.CobraServicio() || !conPropina) {
        cobro_.ValorPropina = Moneda();
    }
    cobro_.ConServicio = cobro_.ValorPropina > Moneda() && Config().PorcentajeServicio != 0;
    Mp1N = medios::EsEfectivo(DescripcionMedioPago) ? medios::kEfectivo : medios::kTarjeta;
}

void LogicaPedidoCodigoBarras::OpcionPago(bool conServicio) {
    // Without service the account's tip is none; taking the service again brings back the one
    // the totals computed.
    cobro_.ConServicio = conServicio;
    if (!conServicio) cobro_.ValorPropina = Moneda();
    else if (cobro_.ValorPropina.EsCero()) cobro_.ValorPropina = cuenta_.Totales().ValorPropina;
}

Moneda LogicaPedidoCodigoBarras::PorPagar() const {
    const Moneda debido = cobro_.ConServicio ? cobro_.TotalCuenta + cobro_.ValorPropina : cobro_.TotalCuenta;
    return debido - cobro_.TotalPagado;
}

QString LogicaPedidoCodigoBarras::TextoPagoTotal() const {
    return QStringLiteral("Grabar el Pago en\n") + cobro_.Mp1N2 + u' ' + Formato(PorPagar());
}

QString LogicaPedidoCodigoBarras::TextoPorPagar() const {
    const Moneda p = PorPagar();
    if (p < Moneda()) return QStringLiteral("excede  ") + Formato(cobro_.TotalCuenta - cobro_.TotalPagado);
    return QStringLiteral("Por Pagar  ") + Formato(p);
}

namespace {
// An amount typed in the payment's box, read by the one rule: nothing when blank or refused (and
// the refusal told, naming the box).
std::optional<Moneda> MontoTecleado(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    Moneda m;
    if (const QString p = LimitesCaptura::ProblemaValorTecleado(LogicaPedidoCodigoBarras::kCampoPago, texto, &m); !p.isEmpty()) {
        ModuleMsg::MsgAviso(p);
        return std::nullopt;
    }
    return m;
}
} // namespace

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::RegistrarTextoPago(const QString& texto) {
    return ConEntrada([&]() -> Pago {
        const std::optional<Moneda> a = MontoTecleado(texto);
        return a ? RegistrarValorPago(*a) : Pago::Nada;
    });
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::RegistrarValorPago(Moneda A) {
    return ConEntrada([&]() -> Pago {
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return Pago::SinDerecho;
        if (Modelo().Vacia() || !(A > Moneda())) return Pago::Nada;
        if (!LimitesCaptura::ValorAceptado(A)) return Pago::Nada;
        if (!cobro_.ConServicio) cobro_.ValorPropina = Moneda();
        switch (cobro_.RegistrarValorPago(A)) {
        case CobroCuenta::Registro::SinMedio:
            return Pago::SinMedio;
        case CobroCuenta::Registro::Parcial:
            return Pago::Parcial;
        case CobroCuenta::Registro::Cubre:
            break;
        }
        return Confirmar();
    });
}

int LogicaPedidoCodigoBarras::MoverBillete(int indice, int tecla) {
    const bool ninguno = indice < 0 || indice >= kBilletes;
    switch (tecla) {
    case Qt::Key_Right:
        return ninguno || indice + 1 >= kBilletes ? 0 : indice + 1;
    case Qt::Key_Left:
        return ninguno || indice == 0 ? kBilletes - 1 : indice - 1;
    case Qt::Key_Up:
        // From a coin to the bill above it; from a bill (or none) back to the amount box.
        return !ninguno && indice - 5 > 0 ? indice - 5 : kAlPago;
    default:
        return ninguno ? -1 : indice;
    }
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::Billete(int indice, const QString& textoPendiente) {
    return ConEntrada([&]() -> Pago {
        const Moneda v = ValorBillete(indice);
        if (v.EsCero() || Modelo().Vacia()) return Pago::Nada;
        Moneda pendiente;
        if (!textoPendiente.trimmed().isEmpty()) {
            const std::optional<Moneda> tecleado = MontoTecleado(textoPendiente);
            if (!tecleado) return Pago::Nada;
            pendiente = *tecleado;
        }
        cobro_.AgregarBillete(v);
        return RegistrarValorPago(pendiente + v);
    });
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::PagoTotal() {
    return ConEntrada([&]() -> Pago {
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return Pago::SinDerecho;
        if (Modelo().Vacia() || cobro_.Mp1N2.trimmed().isEmpty()) return Pago::Nada;
        if (!cobro_.ConServicio) cobro_.ValorPropina = Moneda();
        const Moneda saldo = cobro_.Saldo();
        if (saldo > Moneda()) cobro_.RegistrarValorPago(saldo);
        return Confirmar();
    });
}

bool LogicaPedidoCodigoBarras::AplicarPropina(Moneda propina) {
    if (!LimitesCaptura::ValorAceptado(propina)) return false;
    cobro_.ValorPropina = propina;
    cobro_.ConServicio = true;
    return true;
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::RegistrarPropina() {
    return ConEntrada([&]() -> Pago { return Confirmar(); });
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::Confirmar() {
    return ConEntrada([&]() -> Pago {
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return Pago::SinDerecho;
        if (Modelo().Vacia()) return Pago::Nada;
        if (cobro_.ConfirmarPago() == CobroCuenta::Decision::NoCubierto) return Pago::Abierta;
        if (!cobro_.Confirmar()) return Pago::Rechazada;
        return Facturar() > 0 || facturacion_.CortesiaConvertida ? Pago::Facturada : Pago::Fallida;
    });
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::AceptarOfertaPropina() {
    return ConEntrada([&]() -> Pago {
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return Pago::SinDerecho;
        if (!cobro_.HayOfertaPropina()) return Pago::Nada;
        cobro_.AceptarOfertaPropina();
        return Facturar() > 0 ? Pago::Facturada : Pago::Fallida;
    });
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::FacturarCortesia(const QString& concepto) {
    return ConEntrada([&]() -> Pago {
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta) || !Exigir(PermisosAccion::Accion::Cortesia)) return Pago::SinDerecho;
        if (Modelo().Vacia() || concepto.trimmed().isEmpty()) return Pago::Nada;
        ConceptoCortesia = concepto;
        DescripcionMedioPago = medios::kCortesia;
        Facturar();
        return facturacion_.CortesiaConvertida ? Pago::Facturada : Pago::Fallida;
    });
}

QString LogicaPedidoCodigoBarras::PreguntaSalida() {
    return TextoSalidaConPerdida({}, static_cast<int>(Modelo().NoEnviadas().size()));
}

LogicaPedidoCodigoBarras::Pago LogicaPedidoCodigoBarras::PagarReserva(long long idReserva, Moneda deposito) {
    return ConEntrada([&]() -> Pago {
        if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return Pago::SinDerecho;
        if (idReserva <= 0 || !(deposito > Moneda())) return Pago::Nada;
        IdReserva = idReserva;
        const Pago p = RegistrarValorPago(deposito);
        // One deposit per payment: the rest is paid with the user's first means.
        if (p == Pago::Parcial) {
            const int medio = IndiceMedioPago;
            ElegirMedio(0);
            if (IndiceMedioPago == medio && !deshabilitados_.empty()) deshabilitados_[static_cast<size_t>(medio)] = true;
        }
        return p;
    });
}

int LogicaPedidoCodigoBarras::Facturar() {
    // An empty account is never billed, whatever amount a refresh left behind.
    if (Modelo().Vacia()) return 0;
    if (!Exigir(PermisosAccion::Accion::CerrarCuenta)) return 0;
    if (DescripcionMedioPago == medios::kCortesia && !Exigir(PermisosAccion::Accion::Cortesia)) return 0;
    DatosCobro d;
    d.DescripcionMedioPago = DescripcionMedioPago;
    bool ok = false;
    const int cliente = Estado().ClienteDomicilio().toInt(&ok);
    d.IdTerceroCuenta = ok ? cliente : 0;
    d.ConceptoCortesia = ConceptoCortesia;
    d.DescuentoCuenta = cuenta_.Totales().DescuentoCuenta;
    d.Acompanamientos = cuenta_.Acompanamientos;
    // The persons typed are refused (naming the box) before the payment asks anything.
    EnvioPedido::Comensales(Comensales);
    d.Comensales = Comensales;
    // A deposit taken as payment fulfils its reservation in the closing, or it could pay a second bill.
    d.IdReserva = IdReserva;
    int n = 0;
    const unsigned long long antes = c_.Confirmadas();
    try {
        n = facturacion_.FacturarCuenta(Modelo(), cobro_, d, Estado());
    } catch (...) {
        // Stored, and what followed its commit failed (the boundary tells it as stored): the
        // screen starts a new sale, never offering the paid one again.
        if (c_.Confirmadas() != antes) {
            UltimaFactura = facturacion_.UltimaFactura;
            ReiniciarPantalla();
            throw;
        }
        // The database failed the closing (the error boundary tells why): a sale already written
        // is shown as the stored account it is, so the retry never writes its lines again.
        if (!EsCuentaNueva(Estado().MesaActual)) {
            try {
                CargarCuenta(Estado().MesaActual);
            } catch (...) {
                // Still unreachable: the boundary's message covers it, the retry loads it.
            }
        }
        throw;
    }
    UltimaFactura = n;
    if (n > 0 || facturacion_.CortesiaConvertida) {
        ReiniciarPantalla();
        return n;
    }
    // The closing failed: what was written stays an open account; it is shown as stored, so a
    // new try bills it and never writes its lines again.
    if (!EsCuentaNueva(Estado().MesaActual)) CargarCuenta(Estado().MesaActual);
    return 0;
}
