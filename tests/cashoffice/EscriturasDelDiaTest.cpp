// Every kind of write of the working day takes the one unit of the day: a lost reply to its
// COMMIT is answered from its own rows, a day closed at another station refuses it with nothing
// kept, and the till's figures never read 0 when their read failed.
#include "orders/PruebaComandas.h"
#include "fixtures/EstacionesALaVez.h"
#include "fixtures/Intercambio.h"
#include "fixtures/MotorAnotador.h"
#include "fixtures/MotorRespuestaPerdida.h"
#include "session/SesionPrueba.h"

#include "barcodepos/LogicaPedidoCodigoBarras.h"
#include "base/ConexionEstacion.h"
#include "base/EstadoCompartido.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"
#include "cashoffice/CierreDia.h"
#include "cashoffice/DAO_EntrEfectivo.h"
#include "cashoffice/pantallas/AsistenciaCaja.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/pantallas/DialogRemision.h"
#include "invoices/ReversionFactura.h"
#include "link/FrmPDA.h"
#include "orders/DAO_Acompanamientos.h"
#include "orders/EliminacionComandas.h"
#include "parties/DAO_CxPg.h"
#include "pos/pantallas/LogicaPedidoMostrador.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "products/DialogProduccion.h"
#include "history/ResultadosDia.h"
#include "staff/DAO_Program.h"
#include "purchases/CompraProveedor.h"
#include "purchases/ConsolidadoEgresos.h"
#include "purchases/DAO_ComanCyG.h"
#include "purchases/EntradaRapidaCyG.h"
#include "reservations/DAO_Reservas.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

namespace {

using Perdida = MotorRespuestaPerdida::Perdida;
constexpr int kProveedor = 40;
constexpr int kCliente = 41;

class EscriturasDelDia : public PruebaDiaNegocio {
public:
    int Siguiente() { return ++siguiente; }
    QDate Fecha() const { return fecha; }
    DiaNegocio& Dia() { return dia(); }
    clsConnAdmin& Db() { return db(); }
    // An open account of one line on a table of its own.
    QString MesaConPedido() {
        const QString mesa = QString::number(Siguiente());
        dia().Pedido(mesa, {{"101", 1}});
        return mesa;
    }
    qint64 LineaDe(const QString& mesa) {
        return db().QueryLista("SELECT MAX(IDCOMANDA) AS n FROM Comandas WHERE IDMESA = ?", {mesa}).Entero("n");
    }
    // A row a tablet left in the outbox: one unit of a product (101 unless told) for a table.
    void PedidoRemoto(const QString& producto = QStringLiteral("101")) {
        db().Ejecutar("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO, CAMPO1, CAMPO2, CAMPO3) "
                      "VALUES (2, 23, 'TABLET', 'ABC123', 'A', 0, ?, ?, '1')",
                      QString::number(Siguiente()), producto);
    }
    // The open line of a new table, marked by the given flag of its print column.
    qint64 LineaMarcada(const QString& marca) {
        const qint64 linea = LineaDe(MesaConPedido());
        db().Ejecutar("UPDATE Comandas SET IMPRM = ? WHERE IDCOMANDA = ?", marca, linea);
        return linea;
    }
    // A movement of the day of one unit of item 101.
    static RegMovimientoInventario Movimiento(const char* concepto) {
        RegMovimientoInventario m;
        m.Codigo = 101;
        m.Nombre = "Bandeja Paisa";
        m.Concepto = QString::fromUtf8(concepto);
        m.Cantidad = 1;
        m.Usuario = "ANA";
        return m;
    }
    // A sale of one Bandeja Paisa paid in cash at once from the counter screen, a delivery when
    // asked: its lines are written in the payment's unit, which numbers them (on a server at its
    // commit). Its invoice number, which its lines carry; an error when it was not paid.
    int VentaAlMomento(bool domicilio) {
        LogicaPedidoMostrador pedido;
        pedido.Cuenta().ModoDomicilio = domicilio;
        if (!pedido.Cuenta().PulsarProducto({"Bandeja Paisa", 101, Moneda(25000), Moneda(), "", "Cocina", "Platos", 0}))
            throw std::runtime_error("sin producto");
        pedido.Cuenta().CalcularTotalesCuenta();
        // A delivery's fee, when the configuration sets one, is paid with it.
        const Moneda total = pedido.Cuenta().Estado().TotalCuenta, cargo = pedido.Cuenta().Estado().ValorPropina;
        CobroCuenta& cobro = pedido.Cobro();
        cobro.Iniciar(total, cargo);
        cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
        cobro.RegistrarValorPago(total + cargo);
        DatosCobro datos = pedido.Datos(QString());
        const int n = pedido.Facturacion().FacturarCuenta(pedido.Cuenta().Modelo(), cobro, datos, pedido.Cuenta().Estado());
        if (n <= 0) throw std::runtime_error("la venta no quedó pagada: " + pedido.Cuenta().Estado().MesaActual.toStdString());
        const QString mesa = pedido.Cuenta().Estado().MesaActual;
        if (Contar(db(), "Comandas WHERE IDFACTURA = ? AND IDMESA = ? AND NOMBREPRODUCTO = 'Bandeja Paisa'", {n, mesa}) != 1)
            throw std::runtime_error("las líneas no llevan el número de la factura");
        return n;
    }
    QString CarpetaPdf() const { return pdf_.path(); }
    // The documents the station printed (kept as files: it has no printer).
    QStringList Documentos() const { return QDir(pdf_.path()).entryList(QDir::Files, QDir::Name); }


protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        SesionConDerechos({"Reversar Facturas", "Registrar Remisiones"}, 0, "ANA");
        dia().Producto("101", "Bandeja Paisa", 25000);
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, CANTIDAD, PADRE) VALUES ('301', 'ARROZ', 'Kilo', 1, '301')");
        db().Ejecutar("INSERT INTO TERCEROS (IDTERCERO, Nombre) VALUES (?, 'MOLINO S.A.'), (?, 'ANA CLIENTE')", kProveedor, kCliente);
        fecha = FechaTrabajoEstado();
        DocumentosPdf::FijarCarpeta(pdf_.path());
        Estado().NumeroDeComandas = 1;
    }
    void TearDown() override {
        DocumentosPdf::FijarCarpeta({});
        InstalarConexionBD(conexion_);
        PruebaDiaNegocio::TearDown();
    }
    // How many rows each table a write of the day may touch holds, with the states it changes.
    std::vector<long long> Cuentas() {
        std::vector<long long> n;
        for (const char* t : {"Comandas", "Comandas WHERE ESTADO = 'Pendiente'", "ComanCyG", "CXPG", "CXPG WHERE ESTADO = 'Pendiente'",
                              "EntrEfectivo", "RESERVAS", "CORRECCIONES", "COMUNICACIONES", "Rvent",
                              "Comandas WHERE CANTIDAD = 0", "Comandas WHERE IDCOMANDSERVER > 0", "MovInvHoy",
                              "Comandas WHERE COALESCE(DETALLE, '') <> ''", "Comandas WHERE IMPRM = 'X'", "Program",
                              "Program WHERE Dia = 'Cerrado'", "ACOMPANAMIENTOS", "Produccion", "MovInvHoy WHERE CONFIRMADO = 1"})
            n.push_back(Contar(db(), QString::fromUtf8(t)));
        return n;
    }
    static std::vector<long long> Diferencia(const std::vector<long long>& antes, const std::vector<long long>& despues) {
        std::vector<long long> d;
        for (size_t i = 0; i < antes.size(); ++i) d.push_back(despues[i] - antes[i]);
        return d;
    }
    QStringList Todo() {
        return Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA") + FilasTabla(db(), "EntrEfectivo", "id") +
               FilasTabla(db(), "RESERVAS", "IDCODIGO") + FilasTabla(db(), "Rvent", "ID") + FilasTabla(db(), "MovInvHoy", "ID") +
               FilasTabla(db(), "Program", "ID") + FilasTabla(db(), "Produccion", "ID");
    }
    // Another station closed the working day: the database moved on to the next one.
    void CerrarEnOtraEstacion(bool cerrado) { FijarControl(db(), "FECHA", cerrado ? fecha.addDays(1) : fecha); }
    // Runs the write on a connection whose next COMMIT reply is lost in the given way.
    void ConRespuestaPerdida(Perdida p, const std::function<void()>& escribir) {
        auto motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
        InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
        motor->proxima = p;
        try {
            escribir();
        } catch (...) {
            InstalarConexionBD(conexion_);
            EXPECT_EQ(motor->perdidas, 1);
            throw;
        }
        InstalarConexionBD(conexion_);
        EXPECT_EQ(motor->perdidas, 1);
    }
    // A unit whose COMMIT reply is lost and that was not stored: its writer is told of the lost
    // connection, never that it stored, and nothing of it is kept.
    void PerdidaSinGuardarNoDejaNada(const std::function<void()>& escribir) {
        const QStringList todo = Todo();
        try {
            ConRespuestaPerdida(Perdida::NoGuardada, escribir);
            ADD_FAILURE() << "told stored";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_TRUE(plataforma::EsConexionPerdida(e)) << e.numero() << " " << e.descripcion().toStdString();
        }
        EXPECT_EQ(Todo(), todo);
    }

    QDate fecha;
    int siguiente = 0;  // numbers invoices and tables anew for each write
    QTemporaryDir pdf_;  // where the station prints its tickets
};

// One kind of write: `preparar` makes what it needs with the station's connection and returns
// the write itself, which asks the station's connection as the program does.
struct CasoEscritura {
    const char* nombre;
    std::function<std::function<void()>(EscriturasDelDia&)> preparar;
};

void PrintTo(const CasoEscritura& c, std::ostream* os) { *os << c.nombre; }

class EscrituraDelDia : public EscriturasDelDia, public ::testing::WithParamInterface<CasoEscritura> {};

LineaFacturaCompra Flete() { return {"0", "Fletes", "Unidad", 1, "0", Moneda(1000), Moneda(1000), "513595001"}; }

FacturaCompra Factura(int n, const char* especie) {
    RegTercero t;
    t.IdTercero = kProveedor;
    t.Nombre = "MOLINO S.A.";
    return {t, QStringLiteral("F-%1").arg(n), QString::fromUtf8(especie), {Flete()}};
}

const CasoEscritura kEscrituras[] = {
    {"compra de contado",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const int n = f.Siguiente();
         return [n] { EXPECT_TRUE(DAO_CompraProveedor().Grabar(Factura(n, "Efectivo"), true).grabada); };
     }},
    {"gasto",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             EntradaRapida e{"FLETES", "513595001", "1", "3000", "", 0};
             EXPECT_EQ(EntradaRapidaCyG::Grabar(e), ResultadoEntrada::Grabada);
         };
     }},
    {"traslado de efectivo",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             Moneda monto(20000);
             QString detalle = "Banco";
             DAO_ComanCyG().RegistrarTraslado("ENTREGAR EFECTIVO", monto, detalle);
         };
     }},
    {"entrega de turno",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             EntregaCaja e;
             e.lineas = {{50000, 2}};
             e.aprueba = "Ana";
             EXPECT_EQ(DAO_EntrEfectivo().RegistrarEntregaCompleta(e), ResultadoEntrega::Registrada);
         };
     }},
    {"reserva con abono",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QDate dia = f.Fecha().addDays(3);
         return [dia] {
             RegTercero cliente;
             cliente.IdTercero = kCliente;
             cliente.Nombre = "ANA CLIENTE";
             EXPECT_GT(DAO_Reservas().RegistrarReserva(cliente, dia, "20:00", 4, "7", "", Moneda(20000), {}, {}), 0);
         };
     }},
    {"abono a cuenta de tercero",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             Moneda valor(15000);
             EXPECT_TRUE(DAO_CxPg().registrarCredito(DAO_CxPg::kTerceroPrePago, "ANA", valor, "01 - 4711", "Efectivo", {}));
         };
     }},
    {"compra a credito del proveedor",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const int n = f.Siguiente();
         return [n] { EXPECT_TRUE(DAO_CompraProveedor().Grabar(Factura(n, "Crédito"), true).grabada); };
     }},
    {"liquidacion de la cuenta de un tercero",
     [](EscriturasDelDia& f) -> std::function<void()> {
         Moneda deuda(12000);
         const QString factura = QString::number(f.Siguiente());
         EXPECT_TRUE(DAO_CxPg().registrarCredito(kCliente, "ANA", deuda, "Consumo Factura N° " + factura, "ND", factura));
         const QDate hoy = f.Fecha();
         return [hoy] { EXPECT_EQ(DAO_CxPg().PagarCuentaTercero(kCliente, "ANA CLIENTE", hoy, "Efectivo").Entradas, 1); };
     }},
    {"reversion de una factura",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = QString::number(f.Siguiente());
         f.Dia().Pedido(mesa, {{"101", 1}});
         const int factura = f.Dia().PagarEfectivo(mesa);
         EXPECT_GT(factura, 0);
         return [factura] { EXPECT_EQ(ReversionFactura().Reversar(factura, {}), ReversionFactura::Resultado::Hecho); };
     }},
    {"cortesia de una cuenta abierta",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] { EXPECT_TRUE(DAO_Comandas().ConvertirCortesia(mesa, "Cortesia")); };
     }},
    {"consumo del personal de una factura",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const int factura = f.Dia().PagarEfectivo(f.MesaConPedido());
         return [factura] { EXPECT_TRUE(DAO_Comandas().ConvertirGastoPersonal(factura, "Gasto Personal", false)); };
     }},
    {"cortesia de una factura",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const int factura = f.Dia().PagarEfectivo(f.MesaConPedido());
         return [factura] { DAO_Comandas().RegistrarCortesia(factura); };
     }},
    {"traslado de un producto",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         const QString destino = QString::number(f.Siguiente());
         return [linea, destino] { DAO_Comandas().TrasladarProducto(linea, destino, 0); };
     }},
    {"traslado de una mesa",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString origen = f.MesaConPedido();
         const QString destino = QString::number(f.Siguiente());
         return [origen, destino] { DAO_Comandas().TransladarMesa(origen, destino); };
     }},
    {"eliminacion de una linea",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         return [linea] { EXPECT_TRUE(EliminacionComandas().Eliminar(linea, EliminacionComandas::Via::Lista)); };
     }},
    {"pedido remoto",
     [](EscriturasDelDia& f) -> std::function<void()> {
         f.PedidoRemoto();
         return [] { DAO_Comandas().getComandasRemotas(); };
     }},
    {"marca de precuenta",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] { DAO_Comandas().MarcarImpresion(mesa); };
     }},
    // The pre-bill prints before its mark is written: a day closed elsewhere is refused before
    // the paper, whatever road numbers the account.
    {"precuenta impresa",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] { EXPECT_TRUE(imprimir(ConexionBD()).PreFactura(mesa, Moneda(), 0, false, true, QString(), false, 0)); };
     }},
    {"precuenta con la numeracion de las cuentas abiertas",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] {
             struct Numeracion {
                 Numeracion() { Estado().NumeracionCuentasAbiertas = true; }
                 ~Numeracion() { Estado().NumeracionCuentasAbiertas = false; }
             } numeracion;
             EXPECT_TRUE(imprimir(ConexionBD()).PreFactura(mesa, Moneda(), 0, false, true, QString(), false, 0));
         };
     }},
    {"despacho de una mesa",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] { DAO_Comandas().MarcarDespachadoMesa(mesa, "LUIS"); };
     }},
    {"numero de una cuenta",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] { EXPECT_GT(DAO_Comandas().IdFacturaCuenta(mesa, true), 0); };
     }},
    {"numero de servidor de una factura",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const int factura = f.Dia().PagarEfectivo(f.MesaConPedido());
         return [factura] { EXPECT_GT(DAO_Comandas().SetIdComandServer(factura), 0); };
     }},
    {"domicilio de la pantalla de pedidos",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             LogicaPedidoMostrador pedido;
             ASSERT_TRUE(pedido.Cuenta().PulsarProducto({"Bandeja Paisa", 101, Moneda(25000), Moneda(), "", "Cocina", "Platos", 0}));
             EXPECT_FALSE(pedido.RegistrarDomicilio("Efectivo").isEmpty());
         };
     }},
    {"notas de una cuenta por codigo de barras",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] {
             LogicaPedidoCodigoBarras pedido(ConexionBD());
             pedido.CargarCuenta(mesa);
             ASSERT_EQ(pedido.Modelo().Cantidad(), 1);
             LineaCuenta l = pedido.Modelo().Linea(0);
             l.Detalle = "sin cebolla";
             pedido.Modelo().Reemplazar(0, l);
             EXPECT_EQ(pedido.GuardarNotas(), 1);
         };
     }},
    {"movimiento de inventario",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] { EXPECT_TRUE(DAO_MovInv().RegistrarMovimientoHoy(EscriturasDelDia::Movimiento("De Baja"), 1)); };
     }},
    {"remision de inventario",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             EXPECT_TRUE(DAO_MovInv().RegistrarMovimientoRemision(EscriturasDelDia::Movimiento("Inventario Enviado POS"), "SEDE2", 1));
         };
     }},
    {"movimientos de inventario juntos",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             EXPECT_TRUE(DAO_MovInv().RegistrarMovimientosHoy(
                 {{EscriturasDelDia::Movimiento("Traslado"), 1}, {EscriturasDelDia::Movimiento("Traslado"), 2}}));
         };
     }},
    {"eliminacion de un movimiento de inventario",
     [](EscriturasDelDia& f) -> std::function<void()> {
         EXPECT_TRUE(DAO_MovInv(f.Db()).RegistrarMovimientoHoy(EscriturasDelDia::Movimiento("De Baja"), 1));
         const qint64 id = DAO_MovInv(f.Db()).MaxId();
         return [id] { DAO_MovInv().EliminarRegistro(id); };
     }},
    {"consumo de acompanamientos de una linea",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         f.Db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, "
                         "COSTO) VALUES (?, 'Bandeja Paisa', 101, 'Arroz', 301, 2, 0)",
                         linea);
         return [linea] { DAO_Acompanamientos().ConsolidaComanda(linea, "Cortesia"); };
     }},
    {"comanda numerada de un area",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaMarcada("X");
         const QString mesa = f.Db().QueryLista("SELECT IDMESA FROM Comandas WHERE IDCOMANDA = ?", {linea}).Texto("IDMESA");
         return [mesa] {
             QString mesero;
             EXPECT_TRUE(imprimir(ConexionBD()).ComandaFactura(mesa, mesero, 0, false).has_value());
         };
     }},
    {"confirmacion de la asistencia",
     [](EscriturasDelDia& f) -> std::function<void()> {
         // A date of its own each time: its next date gets a row once.
         const QDate dia = f.Fecha().addDays(-2 * f.Siguiente());
         f.Db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Dia) VALUES (?, 'ANA', 'Abierto')", dia);
         return [dia] { AsistenciaCaja().Confirmar({{"Si", "ANA", ""}}, dia, "ANA", QTime(22, 0)); };
     }},
    {"eliminacion pedida por una tableta",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaMarcada("E");
         return [linea] {
             struct SinImpresora : ImpresionRelay {
                 bool ComandaFactura(const QString&, QString&) override { return true; }
                 bool PreFactura(const QString&, double) override { return true; }
                 bool valeAnulacion(double, const QString&, const QString&, const QString&, const QString&, const QString&) override {
                     return true;
                 }
             } impresion;
             LogicaFrmPDA(ConexionBD(), impresion).EliminarComanda(linea);
         };
     }},
    {"lote de produccion",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             LogicaProduccion produccion;
             produccion.ElegirItem(0, {"301", "ARROZ", "Kilo", "80"});
             produccion.FijarCantidad(0, "2");
             produccion.ElegirItem(1, {"301", "ARROZ", "Kilo", "80"});
             produccion.FijarCantidad(1, "3");
             EXPECT_EQ(produccion.Guardar(), "");
         };
     }},
    {"documento de remision de su pantalla",
     [](EscriturasDelDia&) -> std::function<void()> {
         return [] {
             LogicaRemision remision;
             remision.ElegirRemision();
             remision.ElegirTercero(kProveedor, "");
             remision.PonerInsumo(0, "301", "ARROZ", "Kilo");
             remision.PonerCantidad(0, "2");
             EXPECT_EQ(remision.Registrar(), LogicaRemision::Resultado::Registrado);
         };
     }},
    {"compra de una factura en existencias",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString factura = QString::number(f.Siguiente());
         return [factura] { EXPECT_TRUE(DAO_MovInv().RegistrarCompraFactura("301", 2, Moneda(5000), kProveedor, factura)); };
     }},
    {"compra de insumos en existencias",
     [](EscriturasDelDia&) -> std::function<void()> { return [] { DAO_MovInv().setCompra("301", 2, Moneda(5000)); }; }},
    {"confirmacion de un recibo",
     [](EscriturasDelDia& f) -> std::function<void()> {
         EXPECT_TRUE(DAO_MovInv(f.Db()).RegistrarMovimientoHoy(EscriturasDelDia::Movimiento("Recibo"), 1));
         const qint64 id = DAO_MovInv(f.Db()).MaxId();
         return [id] { DAO_MovInv().ConfirmarRegistro(id, 7); };
     }},
    {"conteo de un item del inventario",
     [](EscriturasDelDia& f) -> std::function<void()> {
         // An item of its own each time: a second count of one item the same day rewrites its row.
         RegItemInventario item;
         item.Nombre = QStringLiteral("ITEM %1").arg(f.Siguiente());
         item.CantidadMedida = 1;
         item.Costo = Moneda(100);
         return [item] { DAO_Inventar().RegistrarConteoItem(item, 3); };
     }},
    {"asistencia al ingresar",
     [](EscriturasDelDia& f) -> std::function<void()> {
         // A person of its own each time: only a first login adds a row.
         const QString nombre = QStringLiteral("EMPLEADO %1").arg(f.Siguiente());
         return [nombre] { EXPECT_FALSE(DAO_Program().setIngreso(nombre).isEmpty()); };
     }},
    {"resultados del dia",
     [](EscriturasDelDia& f) -> std::function<void()> {
         f.Dia().PagarEfectivo(f.MesaConPedido());
         return [] { EXPECT_FALSE(ResultadosDia().GenerarResultadosDia().empty()); };
     }},
    {"pedido remoto rechazado",
     [](EscriturasDelDia& f) -> std::function<void()> {
         f.PedidoRemoto("999");  // no such product: the row goes with its audit row
         return [] { DAO_Comandas().getComandasRemotas(); };
     }},
};

TEST_P(EscrituraDelDia, ALostReplyIsAnsweredFromItsOwnRowsAndAClosedDayRefusesIt) {
    const CasoEscritura& caso = GetParam();
    // What one write keeps, done without a fault.
    auto escribir = caso.preparar(*this);
    auto antes = Cuentas();
    escribir();
    const auto una = Diferencia(antes, Cuentas());
    ASSERT_NE(una, std::vector<long long>(una.size(), 0)) << "the write keeps rows";

    {
        SCOPED_TRACE("reply lost, unit stored: told stored, its rows kept once");
        escribir = caso.preparar(*this);
        antes = Cuentas();
        EXPECT_NO_THROW(ConRespuestaPerdida(Perdida::Guardada, escribir));
        EXPECT_EQ(Diferencia(antes, Cuentas()), una);
    }
    {
        SCOPED_TRACE("reply lost, nothing stored: told not stored, safe to run again");
        escribir = caso.preparar(*this);
        PerdidaSinGuardarNoDejaNada(escribir);
    }
    {
        SCOPED_TRACE("the day closed at another station: refused, nothing kept or printed");
        escribir = caso.preparar(*this);
        const QStringList todo = Todo();
        const QStringList documentos = Documentos();
        CerrarEnOtraEstacion(true);
        try {
            escribir();
            ADD_FAILURE() << "kept under a closed day";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_TRUE(plataforma::EsDiaCerrado(e)) << e.numero() << " " << e.descripcion().toStdString();
            EXPECT_TRUE(e.descripcion().startsWith(
                QStringLiteral("El día %1 ya fue cerrado en otra estación").arg(ModuleUtilidades::FechaTexto(fecha))))
                << e.descripcion().toStdString();
        }
        EXPECT_FALSE(db().EnTransaccion());
        CerrarEnOtraEstacion(false);
        EXPECT_EQ(Todo(), todo);
        EXPECT_EQ(Documentos(), documentos) << "paper of a refused write";
    }
}

INSTANTIATE_TEST_SUITE_P(Escrituras, EscrituraDelDia, ::testing::ValuesIn(kEscrituras),
                         [](const ::testing::TestParamInfo<CasoEscritura>& i) { return std::to_string(i.index); });

// Another station's closing as a write of the day meets it: it takes the closing's hold on the
// day, moves the day on and commits once the write waits on it (or ended without waiting).
void CerrarDiaRetenido(clsConnAdmin& c, const std::function<void()>& retener, const QDate& siguiente) {
    auto tx = c.Transaccion();
    const auto control = UnidadDelDia::BloqueoCierre(c);
    c.QueryLista(control.sql, control.parametros);
    c.Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ? WHERE NOMBREPRODUCTO = ?"), siguiente, conceptos::kRegistroControl);
    retener();
    tx.confirmar();
}

TEST_P(EscrituraDelDia, AClosingAtAnotherStationThatMovesTheDayWhileItWaitsRefusesIt) {
    auto escribir = GetParam().preparar(*this);
    const QStringList todo = Todo();
    const QDate siguiente = fecha.addDays(1);
    EstacionRetenida cierre(ruta(), [siguiente](clsConnAdmin& c, const auto& retener) { CerrarDiaRetenido(c, retener, siguiente); });
    ASSERT_TRUE(cierre.Retiene()) << cierre.Terminar().toStdString();
    try {
        escribir();
        ADD_FAILURE() << "kept under the day the closing closed";
    } catch (const plataforma::ErrorBD& e) {
        EXPECT_TRUE(plataforma::EsDiaCerrado(e)) << e.numero() << " " << e.descripcion().toStdString();
    }
    EXPECT_EQ(cierre.Terminar(), QString());
    EXPECT_FALSE(db().EnTransaccion());
    CerrarEnOtraEstacion(false);
    EXPECT_EQ(Todo(), todo);
}

// The small writers of the day's lines and of the control row's counters: each is a unit of the
// day of its own when no caller's unit holds it (a screen calls most of them alone).
const CasoEscritura kEscriturasSueltas[] = {
    {"numero de comanda",
     [](EscriturasDelDia&) -> std::function<void()> { return [] { DAO_Comandas().consecutivo(); }; }},
    {"numero de factura",
     [](EscriturasDelDia&) -> std::function<void()> { return [] { EXPECT_GT(DAO_Comandas().getSiguienteIdFactura(), 0); }; }},
    {"saldo inicial de la caja",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const Moneda saldo(1000 * f.Siguiente());
         return [saldo] { DAO_Comandas().CambiarSaldoInicial(saldo); };
     }},
    {"nota de una linea",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         return [linea] { DAO_Comandas().setDetalleComanda(static_cast<int>(linea), "sin cebolla"); };
     }},
    {"detalles de un domicilio",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString domicilio = QString::number(2000 + f.Siguiente());
         f.Dia().Pedido(domicilio, {{"101", 1}});
         return [domicilio] { DAO_Comandas().setDetalleDomicilio(domicilio, "Calle 5"); };
     }},
    {"cliente de una cuenta",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const QString mesa = f.MesaConPedido();
         return [mesa] { EXPECT_EQ(DAO_Comandas().setClienteFactura(kCliente, 0, mesa), 1); };
     }},
    {"prepago de una factura",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const int factura = f.Dia().PagarEfectivo(f.MesaConPedido());
         return [factura] { DAO_Comandas().setPrePagoFactura(factura, "9"); };
     }},
    {"formulacion revisada",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         f.Db().Ejecutar("UPDATE Comandas SET ESTADOSERVER = 'X' WHERE IDCOMANDA = ?", linea);
         return [linea] { DAO_Comandas().setDesmarcarModificacionFormula(static_cast<int>(linea)); };
     }},
    {"marca de impresion",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaMarcada("X");
         return [linea] { DAO_Comandas().DesmarcarImpresionComanda(linea); };
     }},
    {"linea despachada",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         f.Db().Ejecutar("UPDATE Comandas SET DESP = 'N' WHERE IDCOMANDA = ?", linea);
         return [linea] { DAO_Comandas().setDespachadoMesero(linea); };
     }},
    {"acompanamiento de una linea",
     [](EscriturasDelDia& f) -> std::function<void()> {
         const qint64 linea = f.LineaDe(f.MesaConPedido());
         f.Db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) VALUES ('101', '301', 'ARROZ', 1, 'VARIABLE')");
         return [linea] { EXPECT_TRUE(DAO_Acompanamientos().registrar(linea, 101, 301, 1)); };
     }},
};

class EscrituraSueltaDelDia : public EscriturasDelDia, public ::testing::WithParamInterface<CasoEscritura> {};

TEST_P(EscrituraSueltaDelDia, StoredOnTheOpenDayAnsweredAfterALostReplyAndRefusedOnAClosedDay) {
    const CasoEscritura& caso = GetParam();
    {
        SCOPED_TRACE("the day closed at another station: refused, nothing kept");
        auto escribir = caso.preparar(*this);
        const QStringList todo = Todo();
        CerrarEnOtraEstacion(true);
        try {
            escribir();
            ADD_FAILURE() << "kept under a closed day";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_TRUE(plataforma::EsDiaCerrado(e)) << e.numero() << " " << e.descripcion().toStdString();
        }
        EXPECT_FALSE(db().EnTransaccion());
        CerrarEnOtraEstacion(false);
        EXPECT_EQ(Todo(), todo);
    }
    {
        SCOPED_TRACE("reply lost, nothing stored: told not stored");
        PerdidaSinGuardarNoDejaNada(caso.preparar(*this));
    }
    {
        SCOPED_TRACE("reply lost, unit stored: told stored");
        auto escribir = caso.preparar(*this);
        const QStringList todo = Todo();
        EXPECT_NO_THROW(ConRespuestaPerdida(Perdida::Guardada, escribir));
        EXPECT_NE(Todo(), todo);
    }
}

INSTANTIATE_TEST_SUITE_P(Sueltas, EscrituraSueltaDelDia, ::testing::ValuesIn(kEscriturasSueltas),
                         [](const ::testing::TestParamInfo<CasoEscritura>& i) { return std::to_string(i.index); });

// A delivery whose unit was not stored keeps its lines unsent on the screen: the new try the
// user is told to make writes them, once.
TEST_F(EscriturasDelDia, ADeliveryNotStoredKeepsItsLinesToSendAgain) {
    auto motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
    InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
    {
        LogicaPedidoMostrador pedido;
        ASSERT_TRUE(pedido.Cuenta().PulsarProducto({"Bandeja Paisa", 101, Moneda(25000), Moneda(), "", "Cocina", "Platos", 0}));
        motor->proxima = Perdida::NoGuardada;
        EXPECT_THROW(pedido.RegistrarDomicilio("Efectivo"), plataforma::ErrorBD);
        EXPECT_EQ(pedido.Cuenta().Modelo().NoEnviadas().size(), 1u);
        EXPECT_EQ(Contar(db(), "Comandas WHERE CANTIDAD <> 0 AND NOMBREPRODUCTO = 'Bandeja Paisa'"), 0);
        const QString mesa = pedido.RegistrarDomicilio("Efectivo");
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDMESA = ? AND NOMBREPRODUCTO = 'Bandeja Paisa'", {mesa}), 1);
    }
    InstalarConexionBD(conexion_);
}

// An engine on a network holds the unit's check of the day for its next round trip. A unit that
// must answer for the day before that trip (before paper it cannot roll back, or a commit that
// sent nothing yet) has no answer yet: the day is read then, never taken as open.
TEST_F(EscriturasDelDia, ADayCheckWhoseHeldReadHasNotComeBackIsReadNow) {
    // Holds every read whose rows are wanted later, as a server engine does until its next trip.
    struct MotorQueRetiene : MotorAnotador {
        using MotorAnotador::MotorAnotador;
        std::shared_ptr<plataforma::FilasDiferidas> encolarConFilas(const QString& sql, const QVariantList&) override {
            sentencias << sql;
            return std::make_shared<plataforma::FilasDiferidas>();
        }
    };
    // The station's own engine, which the fixture keeps alive.
    auto motor = std::make_shared<MotorQueRetiene>(std::shared_ptr<plataforma::MotorBD>(&db().motor(), [](plataforma::MotorBD*) {}));
    auto estacion = std::make_shared<clsConnAdmin>(motor, ruta());
    struct Caso {
        const char* nombre;
        std::function<void(UnidadDelDia&)> responder;
    };
    const std::vector<Caso> casos = {
        {"before the ticket", [](UnidadDelDia& u) { u.ExigirDia(); }},
        {"at the commit", [](UnidadDelDia& u) { u.confirmar(); }},
    };
    for (const Caso& c : casos) {
        for (const bool cerrado : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (cerrado ? ", closed elsewhere" : ", open"));
            CerrarEnOtraEstacion(cerrado);
            motor->sentencias.clear();
            bool refusado = false;
            try {
                UnidadDelDia unidad(*estacion);
                ASSERT_EQ(motor->sentencias.size(), 1) << "the check is held, not read";
                c.responder(unidad);
            } catch (const plataforma::ErrorBD& e) {
                refusado = plataforma::EsDiaCerrado(e);
                EXPECT_TRUE(refusado) << e.descripcion().toStdString();
            }
            EXPECT_EQ(refusado, cerrado);
            EXPECT_FALSE(estacion->EnTransaccion());
        }
    }
    CerrarEnOtraEstacion(false);
}

// A closing moves the day inside its own unit and then writes movements of the day (production,
// the day's sales out of stock): its own writes are not refused by its own move.
TEST_F(EscriturasDelDia, TheClosingsOwnWritesOfTheDayAreNotRefusedByItsMove) {
    FechaDeTrabajo().FechaSistema = fecha;
    CerrarEnOtraEstacion(false);
    ASSERT_TRUE(DAO_MovInv(db()).RegistrarMovimientoHoy(Movimiento("De Baja"), 1));
    db().Ejecutar("INSERT INTO Produccion (IdProducto, Nombre, Cantidad, Costo, Usuario, Fecha, Estado) "
                  "VALUES ('101', 'Bandeja Paisa', 2, 500, 'Chef', ?, 'Abierto')",
                  fecha);
    dia().PagarEfectivo(MesaConPedido());
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(db().QueryLista("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ?", {DAO_Comandas::RegistroControl()}).Fecha("FECHA"),
              fecha.addDays(1));
    // The closing moves the day's movements into the history.
    EXPECT_EQ(Contar(db(), "MOVINV WHERE CONCEPTO = 'Producido'") + Contar(db(), "MovInvHoy WHERE CONCEPTO = 'Producido'"), 1);
}

// Inside the closing's hold (RetencionDia) the day it moved is its own: no door of the day
// refuses what it writes; outside the hold each door refuses the moved day.
struct PuertaDelDia {
    const char* nombre;
    std::function<void(EscriturasDelDia&)> pasar;
};

const PuertaDelDia kPuertas[] = {
    {"la pregunta al momento", [](EscriturasDelDia& f) { UnidadDelDia::ExigirDiaAbierto(f.Db()); }},
    {"la pregunta diferida",
     [](EscriturasDelDia& f) {
         if (const auto dia = UnidadDelDia::DiaPosterior(f.Db())) UnidadDelDia::ExigirDiaAbierto(f.Db(), *dia);
     }},
    {"la unidad del dia",
     [](EscriturasDelDia& f) {
         UnidadDelDia unidad(f.Db());
         unidad.confirmar();
     }},
    {"el pedido de una mesa", [](EscriturasDelDia& f) { f.MesaConPedido(); }},
    {"el pago de una cuenta",
     [](EscriturasDelDia& f) {
         if (f.Dia().PagarEfectivo(f.MesaConPedido()) <= 0) throw std::runtime_error("el pago no quedó guardado");
     }},
    // A new account's lines written paid take the invoice number in the payment's unit: on a
    // server the number reaches them at the commit, by a statement of its own that asks the day.
    {"el numero de una venta de mostrador", [](EscriturasDelDia& f) { f.VentaAlMomento(false); }},
    {"el numero de un domicilio pagado al momento", [](EscriturasDelDia& f) { f.VentaAlMomento(true); }},
};

TEST_F(EscriturasDelDia, EveryDoorOfTheDayHonoursTheClosingsHold) {
    CerrarEnOtraEstacion(true);
    for (const PuertaDelDia& p : kPuertas) {
        SCOPED_TRACE(p.nombre);
        {
            auto tx = db().Transaccion();
            const RetencionDia dia(db());
            EXPECT_NO_THROW(p.pasar(*this));
        }
        auto tx = db().Transaccion();
        try {
            p.pasar(*this);
            ADD_FAILURE() << "a moved day passed outside the hold";
        } catch (const plataforma::ErrorBD& e) {
            EXPECT_TRUE(plataforma::EsDiaCerrado(e)) << e.numero() << " " << e.descripcion().toStdString();
        }
    }
}

// A read of the till's figures that fails reaches the caller as an error, without a message of
// its own: no figure is shown, compared or printed as 0 for want of a read.
struct CasoLectura {
    const char* nombre;
    const char* tabla;  // made unreadable for the read
    std::function<void()> leer;
};

void PrintTo(const CasoLectura& c, std::ostream* os) { *os << c.nombre; }

class LecturaDeCaja : public EscriturasDelDia, public ::testing::WithParamInterface<CasoLectura> {};

const CasoLectura kLecturas[] = {
    {"compras y gastos", "ComanCyG", [] { DAO_ComanCyG().totalCyG({}); }},
    {"traslados", "ComanCyG", [] { DAO_ComanCyG().totalTraslados({}); }},
    {"compras en efectivo", "ComanCyG", [] { DAO_ComanCyG().totalEfectivo({}); }},
    {"compras en cheque", "ComanCyG", [] { DAO_ComanCyG().totalCheque({}); }},
    {"cantidad comprada", "ComanCyG", [] { DAO_ComanCyG().cantidadCompra("ARROZ"); }},
    {"descuento de una factura", "ComanCyG", [] { DAO_ComanCyG().getDescuentoFactura(1); }},
    {"pagos a proveedores", "ComanCyG", [] { DAO_ComanCyG().totalPagoProveedores({}); }},
    {"abonos de clientes", "ComanCyG", [] { DAO_ComanCyG().totalAbonosClientes(); }},
    {"descuentos", "ComanCyG", [] { DAO_ComanCyG().totalDescuentos(); }},
    {"compras por factura", "ComanCyG", [] { DAO_ComanCyG().totalComprasFacturas(); }},
    {"efectivo esperado de la entrega", "ComanCyG", [] { DAO_EntrEfectivo().LeerCifras(); }},
    {"saldo de la entrega", "EntrEfectivo", [] { DAO_EntrEfectivo().saldoEntrega(); }},
    {"egresos del dia", "ComanCyG", [] { ConsolidadoEgresos().Dia(FechaTrabajoEstado()); }},
    {"egresos del mes", "CONGEN", [] { ConsolidadoEgresos().Mes(1, 2024); }},
    {"ocupacion de clientes", "Comandas", [] { DAO_Comandas(ConexionBD()).getOcupacionClientes(); }},
};

TEST_P(LecturaDeCaja, AFailedReadReachesTheCallerNeverAsZero) {
    const CasoLectura& caso = GetParam();
    const QString tabla = QString::fromUtf8(caso.tabla);
    db().Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO Ilegible").arg(tabla));
    respondedor().registros.clear();
    EXPECT_THROW(caso.leer(), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join(u'|').toStdString();
    db().Ejecutar(QStringLiteral("ALTER TABLE Ilegible RENAME TO %1").arg(tabla));
}

INSTANTIATE_TEST_SUITE_P(Lecturas, LecturaDeCaja, ::testing::ValuesIn(kLecturas),
                         [](const ::testing::TestParamInfo<CasoLectura>& i) { return std::to_string(i.index); });

} // namespace
