// The bar-code order screen: entry by bar code, product code and name; quantities and weights
// of the last line; the payment with change only from cash; billing that never closes another
// account and never asks for a copy of a bill that was not made; and a whole sale offscreen,
// from the first scan to the paid receipt.
#include "printing/PruebaImpresion.h"
#include "fixtures/EfectivoImpreso.h"
#include "fixtures/TecleoPago.h"
#include "fixtures/MotorCaidaTrasConfirmar.h"
#include "fixtures/MotorFalloUnaVez.h"
#include "fixtures/NombreTamano.h"
#include "base/ConexionEstacion.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"

#include "base/ErrorAviso.h"
#include "barcodepos/LogicaPedidoCodigoBarras.h"
#include "platform/ErrorBD.h"
#include "barcodepos/frmPedidoCodigoBarras.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "controls/xcKeypad.h"
#include "catalog/DAO_Productos.h"
#include "orders/DAO_Comandas.h"
#include "parties/DAO_Terceros.h"
#include "pos/EstadoCuenta.h"
#include "reservations/DAO_Reservas.h"
#include "printing/CajonMonedero.h"
#include "printing/ImpresionComandasImpl.h"
#include "session/clsUsuario.h"
#include "fixtures/CapturaPng.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <array>
#include <iostream>

namespace {

class PedidoCodigoBarrasTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto1', 'IVA 19%', '19')"));
        db().Ejecutar(QStringLiteral("INSERT INTO PuAb (Codigo, Nombre) VALUES ('1010', 'MERCADO')"));
        Producto("10100001", "Arroz 500 g", 3000, "7702511000014", 1);
        Producto("10100002", "Queso campesino kg", 18000, "2000000000015", 1);
        Producto("10100003", "Gaseosa", 2500, "", 0);
        auto& e = Estado();
        e.ImprimirAlGrabar = QStringLiteral("Aplica");
        e.NumeroCopiasFacturas = 1;
        e.ImprimirReciboDePago = QStringLiteral("1");
        e.AbrirCajonPorPagoEfectivo = true;
        e.AgruparProductosComanda = QStringLiteral("1");
        RegMedioPago efectivo, tarjeta;
        efectivo.Descripcion = QStringLiteral("Efectivo");
        efectivo.Vr = QStringLiteral("0");
        tarjeta.Descripcion = QStringLiteral("Visa");
        tarjeta.Vr = QStringLiteral("3");
        e.MediosPagoUsuario = {efectivo, tarjeta};
        DerechosSesion({"Registrar Comandas", "Cerrar Cuentas", "Registrar Descuento", "Abrir Cajon Monedero"});
        logica = std::make_unique<LogicaPedidoCodigoBarras>(db());
        logica->ReiniciarPantalla();
    }
    void TearDown() override {
        logica.reset();
        PruebaImpresion::TearDown();
    }
    void Producto(const char* codigo, const char* nombre, int precio, const char* barras, int impuesto) {
        dia().Producto(QString::fromUtf8(codigo), QString::fromUtf8(nombre), precio, QStringLiteral("Mercado"), QStringLiteral("Caja"),
                       impuesto);
        db().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET CodigoBarras = ? WHERE CodigoAB = ?"), QString::fromUtf8(barras),
                      QString::fromUtf8(codigo));
    }
    QStringList Lineas() { return Lineas(*logica); }
    static QStringList Lineas(LogicaPedidoCodigoBarras& logica) {
        QStringList r;
        for (const auto& l : logica.Modelo().Lineas())
            r << QStringLiteral("%1 x%2 =%3 iva%4").arg(l.Nombre).arg(l.Cantidad).arg(l.Valor.aDouble()).arg(l.ValorImpuesto.aDouble());
        return r;
    }

    std::unique_ptr<LogicaPedidoCodigoBarras> logica;
};

using E = LogicaPedidoCodigoBarras::Entrada;
using P = LogicaPedidoCodigoBarras::Pago;

TEST_F(PedidoCodigoBarrasTest, EntradaPorCodigoNombreYCodigoDesconocido) {
    struct Caso {
        const char* nombre;
        std::function<E(LogicaPedidoCodigoBarras&)> entrada;
        E esperado;
        QStringList lineas;
    };
    const std::vector<Caso> casos = {
        {"codigo de barras", [](auto& l) { return l.EntradaCodigo("7702511000014"); }, E::Agregada, {"Arroz 500 g x1 =3000 iva479"}},
        {"con espacios del lector", [](auto& l) { return l.EntradaCodigo("  7702511000014 \r"); }, E::Agregada,
         {"Arroz 500 g x1 =3000 iva479"}},
        {"codigo de producto tecleado", [](auto& l) { return l.EntradaCodigo("10100003"); }, E::Agregada, {"Gaseosa x1 =2500 iva0"}},
        {"por nombre", [](auto& l) { return l.EntradaNombre(QStringLiteral("10100002")); }, E::Agregada,
         {"Queso campesino kg x1 =18000 iva2874"}},
        {"codigo desconocido", [](auto& l) { return l.EntradaCodigo("123456789"); }, E::Desconocido, {}},
        {"texto que parece SQL", [](auto& l) { return l.EntradaCodigo("' OR '1'='1"); }, E::Desconocido, {}},
        {"comillas y comodines", [](auto& l) { return l.EntradaCodigo("7702511000014' --"); }, E::Desconocido, {}},
        {"nombre sin producto", [](auto& l) { return l.EntradaNombre(QStringLiteral("999")); }, E::Nada, {}},
        {"vacio", [](auto& l) { return l.EntradaCodigo("   "); }, E::Nada, {}},
    };
    for (const auto& c : casos) {
        logica->ReiniciarPantalla();
        EXPECT_EQ(c.entrada(*logica), c.esperado) << c.nombre;
        EXPECT_EQ(Lineas(), c.lineas) << c.nombre;
    }
    // The scanned texts were only ever looked up: the catalogue is as it was.
    EXPECT_EQ(Contar(db(), QStringLiteral("PRODUCTOS")), 3);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
}

TEST_F(PedidoCodigoBarrasTest, CodigoDesconocidoVaAlEditorRapido) {
    QString pedido;
    logica->RegistrarProducto = [&](const QString& codigo) -> qint64 {
        pedido = codigo;
        db().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET CodigoBarras = ? WHERE CodigoAB = '10100003'"), codigo);
        return 10100003;
    };
    EXPECT_EQ(logica->EntradaCodigo("7709990001112"), E::Agregada);
    EXPECT_EQ(pedido, QStringLiteral("7709990001112"));
    EXPECT_EQ(Lineas(), QStringList{"Gaseosa x1 =2500 iva0"});
    // Closed without saving: nothing is added.
    logica->RegistrarProducto = [](const QString&) -> qint64 { return 0; };
    EXPECT_EQ(logica->EntradaCodigo("555"), E::Desconocido);
    EXPECT_EQ(logica->Modelo().Cantidad(), 1);
}

TEST_F(PedidoCodigoBarrasTest, AgrupaSoloConLaUltimaLinea) {
    for (int i = 0; i < 3; ++i) logica->EntradaCodigo("7702511000014");
    EXPECT_EQ(Lineas(), QStringList{"Arroz 500 g x3 =9000 iva1437"});
    logica->ReiniciarPantalla();
    for (const char* c : {"7702511000014", "10100003", "7702511000014"}) logica->EntradaCodigo(c);
    EXPECT_EQ(Lineas(), (QStringList{"Arroz 500 g x1 =3000 iva479", "Gaseosa x1 =2500 iva0", "Arroz 500 g x1 =3000 iva479"}));
    QList<int> filas;
    for (const auto& l : logica->Modelo().Lineas()) filas << l.Fila;
    EXPECT_EQ(filas, (QList<int>{1, 2, 3}));
    // With grouping off every scan is a line of its own.
    Estado().AgruparProductosComanda = QStringLiteral("0");
    logica->ReiniciarPantalla();
    logica->EntradaCodigo("7702511000014");
    logica->EntradaCodigo("7702511000014");
    EXPECT_EQ(logica->Modelo().Cantidad(), 2);
}

TEST_F(PedidoCodigoBarrasTest, ImpuestoDeUnaUnidadRedondeadoAlPar) {
    for (auto [impuesto, esperado] : {std::pair{152.5, 152}, {153.5, 154}, {0.5, 0}, {1.5, 2}, {152.4999, 152}, {152.5001, 153}}) {
        logica->ReiniciarPantalla();
        RegProducto p;
        p.NombreProducto = QStringLiteral("Prueba");
        p.CodigoAB = 10100009;
        p.PrecioUnidad = 1000;
        p.ImpVr = Moneda::DesdeDouble(impuesto);
        logica->AgregarProductoCuenta(p);
        EXPECT_EQ(logica->Modelo().Linea(0).ValorImpuesto, Moneda(esperado)) << impuesto;
    }
}

TEST_F(PedidoCodigoBarrasTest, CantidadRedondeaAlCientoDesdeElPrecioDeLaLinea) {
    struct Caso {
        int precio;
        double q;
        bool aplica;
        int valor, impuesto;
    };
    const std::vector<Caso> casos = {
        {18000, 0.435, true, 7800, 1245},
        {12350, 1, true, 12400, 1980},
        {12250, 1, true, 12200, 1948},
        {18000, 0, false, 18000, 2874},
        {18000, -1, false, 18000, 2874},
    };
    for (const auto& c : casos) {
        logica->ReiniciarPantalla();
        RegProducto p;
        p.NombreProducto = QStringLiteral("Pesado");
        p.CodigoAB = 10100009;
        p.PrecioUnidad = c.precio;
        p.ImpVr = 2874;
        p.NombreImpuesto = QStringLiteral("IVA 19%");
        p.ImpX = 1;
        logica->AgregarProductoCuenta(p);
        EXPECT_EQ(logica->AplicarCantidad(c.q), c.aplica) << c.precio << " x " << c.q;
        const LineaCuenta& l = logica->Modelo().Linea(0);
        EXPECT_EQ(l.Valor, Moneda(c.valor)) << c.precio << " x " << c.q;
        if (c.aplica) {
            EXPECT_EQ(l.ValorImpuesto, Moneda(c.impuesto)) << c.precio << " x " << c.q;
        }
    }
    // Quantities one after another never drift: the unit price is the product's.
    logica->ReiniciarPantalla();
    logica->EntradaCodigo("2000000000015");
    ASSERT_TRUE(logica->AplicarCantidad(0.435));
    ASSERT_TRUE(logica->AplicarCantidad(1));
    EXPECT_EQ(logica->Modelo().Linea(0).Valor, Moneda(18000));
    // A repeated scan after a weight adds one to it.
    logica->AplicarTextoCantidad(QStringLiteral("0,5"));
    logica->EntradaCodigo("2000000000015");
    EXPECT_DOUBLE_EQ(logica->Modelo().Linea(0).Cantidad, 1.5);
    EXPECT_FALSE(logica->AplicarTextoCantidad(QStringLiteral("dos")));
}

// Every road that types a quantity (the box, the notes' box, the quantity pad) reads it by the
// one rule: "1.5" is a unit and a half as in every other quantity box, never 15; what the rule
// refuses is told naming the box and the line keeps what it had.
TEST_F(PedidoCodigoBarrasTest, LaCantidadTecleadaLeePorLaReglaYNombraLaCaja) {
    struct Caso { const char* texto; double cantidad; const char* mensaje; };
    const std::vector<Caso> casos = {
        {"1.5", 1.5, ""},
        {"0,5", 0.5, ""},
        {"2", 2, ""},
        {"abc", 2, "Cantidad: \"abc\" no es un número."},
        {"0", 2, "Cantidad: debe ser mayor que cero."},
        {"-1", 2, "Cantidad: el valor -1 es negativo."},
        {"1\x1b", 2, "Cantidad: tiene caracteres de control."},
        {"", 2, ""},
    };
    logica->EntradaCodigo("7702511000014");
    for (const Caso& c : casos) {
        respondedor().registros.clear();
        logica->AplicarTextoCantidad(QString::fromLatin1(c.texto));
        EXPECT_EQ(respondedor().Textos().join(u'|'), QString::fromUtf8(c.mensaje)) << c.texto;
        EXPECT_DOUBLE_EQ(logica->Modelo().Linea(0).Cantidad, c.cantidad) << c.texto;
    }
}

// A bar code scanned into the quantity box was once a line of -461.168.601.842.739 that was
// stored: quantities beyond "Cantidad Maxima" and line values beyond "Valor Maximo" are refused
// with a message and the line keeps what it had.
TEST_F(PedidoCodigoBarrasTest, CantidadesYValoresFueraDeLosLimitesSeRechazanConAviso) {
    logica->EntradaCodigo("7702511000014");  // 3000 a unit
    Estado().ValorMaximo = Moneda(900000);
    struct Caso { const char* texto; bool aplica; const char* linea; };
    const std::vector<Caso> casos{
        {"7702004003508", false, "Arroz 500 g x1 =3000 iva479"},
        {"100.000", false, "Arroz 500 g x1 =3000 iva479"},
        {"301", false, "Arroz 500 g x1 =3000 iva479"},  // 903.000 pesos
        {"300", true, "Arroz 500 g x300 =900000 iva143697"},
        {"2", true, "Arroz 500 g x2 =6000 iva958"},
    };
    for (const Caso& c : casos) {
        respondedor().registros.clear();
        EXPECT_EQ(logica->AplicarTextoCantidad(QString::fromUtf8(c.texto)), c.aplica) << c.texto;
        EXPECT_EQ(Lineas(), QStringList{QString::fromUtf8(c.linea)}) << c.texto;
        EXPECT_EQ(respondedor().registros.size(), c.aplica ? 0u : 1u) << c.texto;
    }
    EXPECT_EQ(logica->Estado().ValorAPagar(), Moneda(6000));
    // A typed tip: never negative, never beyond the bound.
    respondedor().registros.clear();
    EXPECT_FALSE(logica->AplicarPropina(Moneda(-20000)));
    EXPECT_FALSE(logica->AplicarPropina(Moneda(900001)));
    EXPECT_EQ(respondedor().registros.size(), 2u);
    EXPECT_TRUE(logica->Cobro().ValorPropina.EsCero());
    EXPECT_TRUE(logica->AplicarPropina(Moneda(2000)));
    EXPECT_EQ(logica->Cobro().ValorPropina, Moneda(2000));
    // A paid amount beyond the bound is refused before it becomes a payment line.
    logica->ElegirMedio(0);
    const Moneda porPagar = logica->PorPagar();
    respondedor().registros.clear();
    EXPECT_EQ(logica->RegistrarTextoPago(QStringLiteral("900.001")), P::Nada);
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(logica->PorPagar(), porPagar);
}

TEST_F(PedidoCodigoBarrasTest, PesoAutomaticoSoloConLecturaVigentePositiva) {
    logica->EntradaCodigo("2000000000015");
    EXPECT_FALSE(logica->PesoAutomatico());  // nothing read yet
    logica->RecibirLectura(LectorBascula::Interpretar("ST GS 000435 g"));
    EXPECT_TRUE(logica->PesoAutomatico());
    EXPECT_DOUBLE_EQ(logica->Modelo().Linea(0).Cantidad, 0.435);
    for (const char* malo : {"GROSS", "ST GS -000120 g", "ST GS 0 g", "US GS 000435 g", "000435 g"}) {
        logica->AplicarCantidad(1);
        logica->RecibirLectura(LectorBascula::Interpretar(malo));
        QString porque;
        EXPECT_FALSE(logica->PesoAutomatico(&porque)) << malo;
        EXPECT_EQ(porque, LectorBascula::ProblemaVender(logica->Lectura())) << malo;
        EXPECT_FALSE(porque.isEmpty()) << malo;
        EXPECT_DOUBLE_EQ(logica->Modelo().Linea(0).Cantidad, 1.0) << malo;
    }
}

TEST_F(PedidoCodigoBarrasTest, EfectivoConCambioFacturaYVuelveAVentaVacia) {
    logica->EntradaCodigo("2000000000015");  // 18000
    EXPECT_EQ(logica->ElegirMedio(0), P::Parcial);
    EXPECT_EQ(logica->RegistrarValorPago(10000), P::Parcial);
    respondedor().respuestas = {true};
    EXPECT_EQ(logica->Billete(0), P::Facturada) << respondedor().Textos().join(" | ").toStdString();  // 50000: change 42000
    const int n = logica->UltimaFactura;
    ASSERT_GT(n, 0);
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_EQ(respondedor().registros.back().texto,
              QStringLiteral("Usted esta recibiendo en Total $ 18.000\nDe un valor de    $ 50.000\nY debe dar un Cambio de $ 42.000"));
    EXPECT_EQ(pulsosCajon.size(), 1u);
    EXPECT_TRUE(logica->Modelo().Vacia());
    EXPECT_EQ(logica->Estado().MesaActual, QStringLiteral("0"));
    EXPECT_TRUE(logica->Estado().ValorAPagar().EsCero());
    EXPECT_TRUE(logica->Cobro().Mp1N2.isEmpty());
    // A new counter account was used, and it is closed.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas' AND ESTADO = 'Cancelado' "
                                          "AND CAST(IDMESA AS INTEGER) > 1000"),
                     {n}),
              1);
    // Nothing to bill on the empty screen.
    EXPECT_EQ(logica->PagoTotal(), P::Nada);
    EXPECT_EQ(logica->Facturar(), 0);
}

// A mixed account (IVA and Impoconsumo) with a discount the size of a happy hour on its beers:
// the screen splits it over every tax kind as the invoice stores it, by the one rule the order
// screen and the pre-bill ask, never all off the first kind.
TEST_F(PedidoCodigoBarrasTest, ElDescuentoSeRepartePorClasesComoLaFactura) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto2', 'Impoconsumo 8%', '8')"));
    Producto("10100004", "Cerveza", 5400, "7700000000041", 2);
    // The screen reads the configured taxes when it opens.
    logica = std::make_unique<LogicaPedidoCodigoBarras>(db());
    logica->ReiniciarPantalla();
    logica->EntradaCodigo("7702511000014");  // 3000 = 2521 + 479
    logica->EntradaCodigo("7700000000041");
    logica->EntradaCodigo("7700000000041");  // 2 x 5400 = 10000 + 800
    Estado().ValorDescuento = 20;
    ASSERT_TRUE(logica->DescuentoValor(Moneda(2160), QStringLiteral("Hora Feliz "))) << respondedor().Textos().join(" | ").toStdString();  // 20 % of the beers
    // Hand sums: every figure x 11640 / 13800, whole pesos.
    const std::vector<std::array<Moneda, 2>> esperado{{Moneda(2126), Moneda(404)}, {Moneda(8435), Moneda(675)}};
    const auto& filas = logica->Cuenta().Totales().Filas;
    std::vector<std::array<Moneda, 2>> pantalla;
    for (size_t j = 0; j + 1 < filas.size() && filas[j].EsImpuesto(); j += 2)
        if (filas[j].Visible) pantalla.push_back({filas[j].Valor, filas[j + 1].Valor});
    EXPECT_EQ(pantalla, esperado) << "pantalla";
    EXPECT_EQ(logica->Cuenta().Totales().Celdas(0, false)[2], QStringLiteral("2.126"));

    logica->ElegirMedio(1);
    ASSERT_EQ(logica->PagoTotal(), P::Facturada) << respondedor().Textos().join(" | ").toStdString();
    std::vector<std::array<Moneda, 2>> factura;
    for (auto rs = db().Query(QStringLiteral("SELECT IMPX, SUM(BIMP) AS B, SUM(IMPVR) AS I FROM Comandas WHERE IDFACTURA = ? "
                                             "AND CONCEPTO = 'Ventas' GROUP BY IMPX ORDER BY IMPX DESC"),
                              logica->UltimaFactura);
         !rs.Eof(); rs.MoveNext())
        factura.push_back({Moneda::DesdeVariant(rs.Campo(QStringLiteral("B"))), Moneda::DesdeVariant(rs.Campo(QStringLiteral("I")))});
    EXPECT_EQ(factura, esperado) << "factura";
}

TEST_F(PedidoCodigoBarrasTest, TarjetaExactaSinPreguntaYExcesoRechazado) {
    logica->EntradaCodigo("7702511000014");
    logica->ElegirMedio(1);
    EXPECT_EQ(logica->RegistrarValorPago(5000), P::Rechazada);
    EXPECT_EQ(respondedor().Textos(), QStringList{"Este Medio de pago no Permite Cambio "});
    EXPECT_EQ(logica->Modelo().Cantidad(), 1);  // the sale stays on screen, its payment goes
    EXPECT_TRUE(logica->Cobro().Filas.empty());
    EXPECT_EQ(logica->UltimaFactura, 0);

    logica->ElegirMedio(1);
    EXPECT_EQ(logica->PagoTotal(), P::Facturada);
    EXPECT_GT(logica->UltimaFactura, 0);
    EXPECT_EQ(respondedor().Textos().size(), 1);  // no question for an exact card payment
    EXPECT_EQ(pulsosCajon.size(), 0u);
}

TEST_F(PedidoCodigoBarrasTest, SinMedioElValorSeDescarta) {
    logica->EntradaCodigo("7702511000014");
    EXPECT_EQ(logica->RegistrarValorPago(1000), P::SinMedio);
    EXPECT_TRUE(logica->Cobro().TotalPagado.EsCero());
    EXPECT_EQ(respondedor().Textos(), QStringList{"Antes Escoja un Medio de Pago "});
    // The means of a previous sale is never carried into the next one.
    logica->ElegirMedio(1);
    logica->ReiniciarPantalla();
    logica->EntradaCodigo("7702511000014");
    EXPECT_EQ(logica->RegistrarValorPago(3000), P::SinMedio);
}

TEST_F(PedidoCodigoBarrasTest, MesaVaciaNuncaCierraLaMesaCuarenta) {
    dia().Pedido(QStringLiteral("40"), {{QStringLiteral("10100003"), 2}});
    logica->EntradaCodigo("7702511000014");
    logica->Estado().MesaActual = QString();
    logica->ElegirMedio(1);
    EXPECT_EQ(logica->PagoTotal(), P::Facturada);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '40' AND ESTADO = 'Pendiente'")), 1);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {logica->UltimaFactura}), 1);
}

TEST_F(PedidoCodigoBarrasTest, CierreFallidoNoPreguntaCopiaNiImprime) {
    Estado().PreguntarCopiaFactura = true;
    logica->EntradaCodigo("7702511000014");
    RechazarEscrituras(QStringLiteral("Comandas"), QStringLiteral("INSERT"), QStringLiteral("NEW.NOMBREPRODUCTO = 'Valor recibido ventas'"));
    logica->ElegirMedio(1);
    // The refused write is the screen's error boundary's to tell.
    EXPECT_THROW(logica->PagoTotal(), plataforma::ErrorBD);
    EXPECT_EQ(logica->UltimaFactura, 0) << respondedor().Textos().join(" | ").toStdString();
    EXPECT_FALSE(respondedor().Textos().contains(QStringLiteral("Desea Imprimir una copia de la Factura")));
    EXPECT_EQ(pulsosCajon.size(), 0u);
    // The sale is stored and closed in one transaction: nothing of it was kept, and it stays on
    // screen unsent, so paying again writes its lines once.
    EXPECT_TRUE(EsCuentaNueva(logica->Estado().MesaActual));
    ASSERT_EQ(logica->Modelo().Cantidad(), 1);
    EXPECT_FALSE(logica->Modelo().Linea(0).Enviada());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas'")), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("CuentasReservadas")), 0);
}

TEST_F(PedidoCodigoBarrasTest, OfertaPropinaFacturaUnaVezYRefresca) {
    // A stored account with service: 20000 + 10 % service.
    Estado().PorcentajeServicio = 10;
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("10100002"), 1}, {QStringLiteral("10100003"), 1}});
    logica->CargarCuenta(QStringLiteral("7"));
    ASSERT_EQ(logica->Modelo().Cantidad(), 2);
    ASSERT_GT(logica->Estado().ValorServicio(), Moneda());
    logica->ElegirMedio(1);
    ASSERT_TRUE(logica->Cobro().ConServicio);
    EXPECT_EQ(logica->RegistrarValorPago(logica->Estado().ValorAPagar() + Moneda(1000)), P::Abierta);
    ASSERT_TRUE(logica->OfertaPropina());
    EXPECT_EQ(logica->AceptarOfertaPropina(), P::Facturada);
    const int n = logica->UltimaFactura;
    EXPECT_GT(n, 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND ESTADO = 'Pendiente'")), 0);
    // The billed account is gone from the screen: nothing can bill it again.
    EXPECT_TRUE(logica->Modelo().Vacia());
    EXPECT_EQ(logica->AceptarOfertaPropina(), P::Nada);
    EXPECT_EQ(logica->Facturar(), 0);
}

// The service is one figure from the totals to the invoice: what the screen shows is what the
// payment charges and what the bill stores. A counter sale carries it only with "Propina
// Mostrador" (it showed 45.300 and charged 41.500); a stored account always does.
// A product outside every classification group is an ordinary product: scanned, typed or
// chosen by name, its line is added without any codification message.
TEST_F(PedidoCodigoBarrasTest, ProductoSinGrupoDeClasificacionSeVendeSinAviso) {
    Producto("20200001", "Pan tajado", 4500, "7709999000011", 0);  // no group "2020" on a fresh catalogue
    respondedor().registros.clear();
    EXPECT_EQ(logica->EntradaCodigo("7709999000011"), E::Agregada);
    EXPECT_EQ(logica->EntradaCodigo("20200001"), E::Agrupada);
    EXPECT_EQ(logica->EntradaNombre(QStringLiteral("20200001")), E::Agrupada);
    EXPECT_EQ(Lineas(), (QStringList{"Pan tajado x3 =13500 iva0"}));
    EXPECT_EQ(respondedor().Textos(), QStringList());
}

TEST_F(PedidoCodigoBarrasTest, ServicioMostradoEsElCobradoYElGuardado) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto2', 'INC 8%', '8')"));
    Producto("10100004", "Cerveza", 10800, "7700000000040", 2);  // 800 of INC a unit
    struct Caso {
        const char* nombre;
        QStringList codigos;    // scanned, or ordered on table 7 when guardada
        bool guardada;
        int porcentaje;
        bool redondear;
        const char* propinaMostrador;
        Moneda servicio;        // -1: the rule on the stored rows
    };
    // Bases: Arroz 3000 - 479, Queso 18000 - 2874, Gaseosa 2500, Cerveza 10800 - 800.
    const std::vector<Caso> casos{
        {"mostrador sin propina de mostrador", {"7702511000014", "7702511000014", "10100003"}, false, 10, false, "0", 0},
        {"mostrador con propina, IVA y sin impuesto", {"7702511000014", "7702511000014", "10100003"}, false, 10, false, "1", 754},
        {"mostrador con propina, a los 50", {"7702511000014", "7702511000014", "10100003"}, false, 10, true, "1", 750},
        {"mostrador con propina, IVA e INC", {"2000000000015", "7700000000040"}, false, 10, false, "1", 2512},
        {"mostrador sin porcentaje", {"2000000000015", "7700000000040"}, false, 0, false, "1", 0},
        {"mesa guardada", {"10100002", "10100004"}, true, 10, false, "0", Moneda(-1)},
        {"mesa guardada a los 50", {"10100002", "10100004", "10100003"}, true, 10, true, "0", Moneda(-1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& e = Estado();
        e.PorcentajeServicio = c.porcentaje;
        e.RedondearValores = c.redondear;
        e.PropinaMostrador = QString::fromLatin1(c.propinaMostrador);
        logica->ReiniciarPantalla();
        Moneda esperado = c.servicio;
        if (c.guardada) {
            std::vector<std::pair<QString, int>> pedido;
            for (const auto& codigo : c.codigos) pedido.push_back({codigo, 1});
            dia().Pedido(QStringLiteral("7"), pedido);
            logica->CargarCuenta(QStringLiteral("7"));
            // The rule, on what the account stores: the rate on the rows' value less their tax.
            const Moneda base = Moneda::DesdeDouble(
                db().Query(QStringLiteral("SELECT SUM(VALOR - IMPVR) AS b FROM Comandas WHERE IDMESA = ? AND ESTADO = ?"), QStringLiteral("7"),
                           QStringLiteral("Pendiente"))
                    .Real(QStringLiteral("b")));
            esperado = ModuleUtilidades::RedondearValor(base.Por(c.porcentaje / 100.0));
            ASSERT_GT(esperado, Moneda());
        } else {
            for (const auto& codigo : c.codigos) ASSERT_NE(logica->EntradaCodigo(codigo), E::Desconocido);
        }
        // Shown: the account's service and the totals grid's row.
        EXPECT_EQ(logica->Estado().ValorServicio(), esperado);
        const FilaTotales* fila = logica->Cuenta().Totales().Fila(QStringLiteral("Servicio Voluntario"));
        EXPECT_EQ(fila ? fila->Valor : Moneda(), esperado);
        // Charged: the card pays what is due, service included.
        ASSERT_EQ(logica->ElegirMedio(1), P::Parcial);
        EXPECT_EQ(logica->Cobro().ValorPropina, esperado);
        EXPECT_EQ(logica->Cobro().ConServicio, esperado > Moneda());
        ASSERT_EQ(logica->PagoTotal(), P::Facturada) << respondedor().Textos().join(" | ").toStdString();
        // Stored: the tip rows of the bill.
        const Moneda guardado = Moneda::DesdeDouble(
            db().QueryLista(QStringLiteral("SELECT COALESCE(SUM(-VALOR), 0) AS p FROM Comandas WHERE IDFACTURA = ? AND "
                                           "NOMBREPRODUCTO = 'Valor recibido propinas'"),
                            {logica->UltimaFactura})
                .Real(QStringLiteral("p")));
        EXPECT_EQ(guardado, esperado);
    }
}

TEST_F(PedidoCodigoBarrasTest, DescuentoConTopeYAgregarProductoLoQuita) {
    Estado().ValorDescuento = 10;
    logica->EntradaCodigo("2000000000015");
    logica->EntradaCodigo("10100003");  // 20500
    EXPECT_FALSE(logica->DescuentoValor(2051, QStringLiteral("Cliente frecuente")));
    // The refusal names the cap and where it is set; the counter screen says the same.
    EXPECT_EQ(respondedor().Textos(),
              QStringList{DescuentosCuenta::MotivoRechazo(2051, QStringLiteral("Cliente frecuente"), 20500, EstadoCuenta{})});
    EXPECT_TRUE(respondedor().Textos().value(0).startsWith(QStringLiteral("El descuento supera el tope permitido (10%).")));
    EXPECT_TRUE(logica->DescuentoValor(2050, QStringLiteral("Cliente frecuente")));
    EXPECT_EQ(logica->Estado().ValorAPagar(), Moneda(18450));
    EXPECT_EQ(logica->Estado().DescripcionDescuento(), QStringLiteral("Cliente frecuente"));
    logica->EntradaCodigo("10100003");
    EXPECT_EQ(logica->Estado().ValorAPagar(), Moneda(23000));
}

TEST_F(PedidoCodigoBarrasTest, DomicilioSeNumeraTrasElMayorDelDia) {
    dia().Pedido(QStringLiteral("2001"), {{QStringLiteral("10100003"), 1}});
    dia().Pedido(QStringLiteral("2005"), {{QStringLiteral("10100003"), 1}});
    logica->EntradaCodigo("7702511000014");
    EXPECT_EQ(logica->RegistrarDomicilio(), 0);  // no customer chosen
    EXPECT_EQ(respondedor().Textos(),
              QStringList{"Hay una incomsistencia en el Usuario del Domicilio, por favor vuelva a seleccionarlo"});
    logica->ElegirClienteDomicilio(7);
    EXPECT_EQ(logica->RegistrarDomicilio(), 2006);
    EXPECT_TRUE(LogicaPedidoCodigoBarras::DomicilioRegistrado());
    EXPECT_TRUE(logica->Modelo().Vacia());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '2006' AND ESTADO = 'Pendiente'")), 1);
    QList<int> numeros;
    for (const auto& d : logica->ListaDomicilios()) numeros << d.Numero;
    EXPECT_EQ(numeros, (QList<int>{1, 5, 6}));
    logica->CargarCuenta(QStringLiteral("2006"));
    EXPECT_EQ(logica->Modelo().Cantidad(), 1);
    EXPECT_EQ(logica->Cuenta().ModoPantalla, QStringLiteral("Editar"));
    LogicaPedidoCodigoBarras::DomicilioRegistrado() = false;
}

TEST_F(PedidoCodigoBarrasTest, CuentaGuardadaNoSeEditaYSusNotasVuelvenASusFilas) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("10100002"), 1}, {QStringLiteral("10100003"), 1}});
    logica->CargarCuenta(QStringLiteral("7"));
    ASSERT_EQ(logica->Modelo().Cantidad(), 2);
    EXPECT_FALSE(logica->EliminarLinea(0));
    EXPECT_EQ(respondedor().Textos(), QStringList{"Producto ya Facturado "});
    EXPECT_FALSE(logica->AplicarCantidad(3));  // a stored line keeps its stored quantity
    LineaCuenta l = logica->Modelo().Linea(1);
    l.Detalle = QStringLiteral("sin hielo");
    logica->Modelo().Reemplazar(1, l);
    EXPECT_EQ(logica->GuardarNotas(), 2);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '7' AND DETALLE = 'sin hielo'")), 1);
    // A new sale has nothing stored to write.
    logica->ReiniciarPantalla();
    logica->EntradaCodigo("10100003");
    EXPECT_EQ(logica->GuardarNotas(), 0);
    EXPECT_TRUE(LogicaPedidoCodigoBarras::NotaDemasiadoLarga(QString(241, u'x')));
    EXPECT_FALSE(LogicaPedidoCodigoBarras::NotaDemasiadoLarga(QStringLiteral("  ") + QString(240, u'x') + QStringLiteral("  ")));
}

// A reservation's deposit pays part of the bill and is fulfilled with that invoice, so it can
// never pay a second one.
TEST_F(PedidoCodigoBarrasTest, AbonoDeReservaPagaParteYLaReservaQuedaCumplida) {
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Ana Maria Gomez");
    DAO_Reservas reservas;
    const long long id = reservas.RegistrarReserva(cliente, QDate(2024, 3, 5), QStringLiteral("19:30"), 2, QString(), QString(),
                                                   Moneda(), Moneda(5000), Moneda());
    ASSERT_GT(id, 0);
    RegMedioPago medio;
    medio.Descripcion = QStringLiteral("Reservas");
    medio.Vr = QStringLiteral("9");
    Estado().MediosPagoUsuario.push_back(medio);
    logica->EntradaCodigo("2000000000015");
    logica->EntradaCodigo("7702511000014");  // 21000
    ASSERT_EQ(logica->ElegirMedio(2), P::Parcial);
    EXPECT_EQ(logica->PagarReserva(id, 5000), P::Parcial);
    EXPECT_EQ(logica->DescripcionMedioPago, QStringLiteral("Efectivo"));  // the rest with the first means
    EXPECT_FALSE(logica->MedioHabilitado(2));
    respondedor().respuestas = {true};
    EXPECT_EQ(logica->PagoTotal(), P::Facturada);
    const int n = logica->UltimaFactura;
    ASSERT_GT(n, 0);
    const clsReserva r = reservas.getReserva(id);
    EXPECT_EQ(r.Estado, QStringLiteral("Cumplida"));
    EXPECT_TRUE(reservas.ReversarReserva(n));  // tied to that invoice
}

TEST_F(PedidoCodigoBarrasTest, SinDerechoDeComandasTrabajaEnEditar) {
    DerechosSesion({"Cerrar Cuentas"});
    logica->ReiniciarPantalla();
    EXPECT_EQ(logica->Cuenta().ModoPantalla, QStringLiteral("Editar"));
    EXPECT_TRUE(logica->Cuenta().DescuentoNivelCuenta.EsCero());
}

// ----- The screen, offscreen

// The arrows over the cash notes: bills 0-5 in the first row, coins 6-9 in the second.
TEST(BilletesTest, FlechasSobreLosBilletes) {
    constexpr int kPago = LogicaPedidoCodigoBarras::kAlPago;
    struct Caso {
        int desde, tecla, llega;
    };
    const std::vector<Caso> casos = {
        {-1, Qt::Key_Right, 0}, {-1, Qt::Key_Left, 9}, {-1, Qt::Key_Up, kPago},  // nothing highlighted yet
        {9, Qt::Key_Right, 0},  {0, Qt::Key_Left, 9},  {4, Qt::Key_Right, 5},
        {8, Qt::Key_Up, 3},     {6, Qt::Key_Up, 1},                              // a coin to the bill above
        {5, Qt::Key_Up, kPago}, {3, Qt::Key_Up, kPago},                          // a bill back to the amount
        {4, Qt::Key_Down, 4},   {-1, Qt::Key_Down, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LogicaPedidoCodigoBarras::MoverBillete(c.desde, c.tecla), c.llega) << c.desde << " " << c.tecla;
}

TEST(ComensalesTest, SoloNumerosEnterosDePersonas) {
    struct Caso {
        const char* texto;
        char tecla;
        bool acepta;
    };
    for (const Caso& c : std::vector<Caso>{{"", '5', true}, {"4", '2', true}, {"", 'a', false}, {"1", ',', false},
                                          {"", '-', false}, {"99", '9', true}, {"999", '0', false}})
        EXPECT_EQ(LogicaPedidoCodigoBarras::AceptaTeclaComensales(QString::fromUtf8(c.texto), QChar::fromLatin1(c.tecla)), c.acepta)
            << c.texto << c.tecla;
}

// The persons confirmed register the unsent lines of the stored account with them on the first
// line; a sale that has no account yet is never stored under account "0". Billing a new sale
// carries the persons typed as well.
TEST_F(PedidoCodigoBarrasTest, PersonasRegistranLaCuentaGuardada) {
    logica->EntradaCodigo("10100003");
    logica->Comensales = QStringLiteral("4");
    EXPECT_EQ(logica->RegistrarComensales(), 0);
    EXPECT_TRUE(logica->Comensales.isEmpty());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '0'")), 0);

    dia().Pedido(QStringLiteral("2003"), {{QStringLiteral("10100003"), 1}});
    logica->CargarCuenta(QStringLiteral("2003"));
    logica->EntradaCodigo("7702511000014");
    logica->EntradaCodigo("10100003");
    logica->Comensales = QStringLiteral("4");
    EXPECT_EQ(logica->RegistrarComensales(), 2);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '2003' AND ESTADO = 'Pendiente'")), 3);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '2003' AND DETALLE2 = '4' AND NOMBREPRODUCTO = 'Arroz 500 g'")), 1);
    EXPECT_EQ(logica->RegistrarComensales(), 0);  // nothing left unsent

    logica->ReiniciarPantalla();
    logica->EntradaCodigo("10100003");
    logica->Comensales = QStringLiteral("3");
    logica->ElegirMedio(1);
    ASSERT_EQ(logica->PagoTotal(), P::Facturada);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND DETALLE2 = '3'"), {logica->UltimaFactura}), 1);
}

// Persons pasted past the keys' filter never reach a paid invoice: the payment is refused naming
// the box, and no invoice is written.
TEST_F(PedidoCodigoBarrasTest, PersonasPegadasFueraDeLaReglaNoSeFacturan) {
    const int facturas = Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA > 0"));
    for (const char* malo : {"99999999", "-5", "1e300", "2147483648", "abc"}) {
        SCOPED_TRACE(malo);
        logica->ReiniciarPantalla();
        logica->EntradaCodigo("10100003");
        logica->Comensales = QString::fromLatin1(malo);
        logica->ElegirMedio(1);
        try {
            logica->PagoTotal();
            ADD_FAILURE() << "paid";
        } catch (const ErrorAviso& e) {
            EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Numero de personas: "))) << e.texto().toStdString();
        }
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA > 0")), facturas);
    }
}

// A means picture is drawn on a strip half the button's height, fitted inside the margin and
// centred; a button too small for the margin shows its name alone.
TEST(ImagenMedioPagoTest, TiraDeMediaAlturaConMargen) {
    QImage imagen(100, 50, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    const QPixmap p = frmPedidoCodigoBarras::ImagenMedioPago(imagen, QSize(200, 112), Qt::white);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.size(), QSize(200, 56));
    const QImage i = p.toImage();
    EXPECT_EQ(i.pixelColor(100, 28), QColor(Qt::blue));  // the picture in the centre
    EXPECT_EQ(i.pixelColor(2, 28), QColor(Qt::white));    // the margin at the sides
    EXPECT_TRUE(frmPedidoCodigoBarras::ImagenMedioPago(imagen, QSize(200, 56), Qt::white).isNull());
    EXPECT_TRUE(frmPedidoCodigoBarras::ImagenMedioPago(QImage(), QSize(200, 112), Qt::white).isNull());
}

class PantallaPedidoTest : public PedidoCodigoBarrasTest {
protected:
    void SetUp() override {
        PedidoCodigoBarrasTest::SetUp();
        qputenv("TESSMAR_PUERTO_BASCULA", "/dev/no-existe-bascula");
    }
    void TearDown() override {
        qunsetenv("TESSMAR_PUERTO_BASCULA");
        PedidoCodigoBarrasTest::TearDown();
    }
    static void Escanear(frmPedidoCodigoBarras& f, const QString& codigo) {
        auto* t = f.findChild<QLineEdit*>("txtCodigo");
        t->setText(codigo);
        QTest::keyClick(t, Qt::Key_Return);
    }
    static void Foto(QWidget& w, const QString& nombre) {
        const QString dir = QStringLiteral(TESSMAR_SALIDA_PRUEBAS "/capturas");
        QDir().mkpath(dir);
        QApplication::processEvents();  // the layouts settle as they would on screen
        EXPECT_TRUE(GuardarPng(w.grab(), dir + u'/' + nombre + QStringLiteral(".png")));
    }
};

TEST_F(PantallaPedidoTest, VentaCompletaDelEscaneoAlReciboPagado) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pedido por codigo"));
    EXPECT_FALSE(f.findChild<QWidget*>("frmPrincipalPago")->isVisible());

    Escanear(f, QStringLiteral("7702511000014"));
    Escanear(f, QStringLiteral("7702511000014"));
    Escanear(f, QStringLiteral("2000000000015"));
    f.findChild<QLineEdit*>("txtCantidad")->setText(QStringLiteral("0,5"));
    QTest::keyClick(f.findChild<QLineEdit*>("txtCantidad"), Qt::Key_Return);
    Escanear(f, QStringLiteral("000"));
    EXPECT_EQ(f.findChild<QLabel*>("lblAviso")->text(), QStringLiteral("Producto no registrado: 000"));
    EXPECT_EQ(Lineas(f.Logica()), (QStringList{"Arroz 500 g x2 =6000 iva958", "Queso campesino kg x0.5 =9000 iva1437"}));
    EXPECT_EQ(f.Logica().Estado().ValorAPagar(), Moneda(15000));
    ASSERT_TRUE(f.findChild<QWidget*>("frmPrincipalPago")->isVisible());
    ASSERT_TRUE(f.findChild<QWidget*>("frmBilletes")->isVisible());
    Foto(f, QStringLiteral("venta-1024x768"));

    f.findChild<QAbstractButton*>("BtnMedioPago_0")->click();
    EXPECT_EQ(f.Logica().EstadoPago, QStringLiteral("Pagando"));
    EXPECT_EQ(f.findChild<QLabel*>("LblXPagar")->text(), QStringLiteral("Por Pagar  15.000"));
    f.findChild<QPushButton*>("Image1_2")->click();  // 10000
    EXPECT_EQ(f.findChild<QLabel*>("LblXPagar")->text(), QStringLiteral("Por Pagar  5.000"));
    f.resize(1366, 768);
    Foto(f, QStringLiteral("pago-1366x768"));
    f.resize(1024, 768);
    Foto(f, QStringLiteral("pago-1024x768"));

    respondedor().respuestas = {true};
    f.findChild<QPushButton*>("Image1_0")->click();  // 50000: change 45000
    const int n = f.Logica().UltimaFactura;
    ASSERT_GT(n, 0);
    EXPECT_EQ(f.Logica().Modelo().Cantidad(), 0);
    EXPECT_FALSE(f.findChild<QWidget*>("frmPrincipalPago")->isVisible());
    EXPECT_EQ(pulsosCajon.size(), 1u);

    const QString impreso = Impreso();
    if (qEnvironmentVariableIsSet("VER_IMPRESO")) std::cout << impreso.toStdString() << std::endl;
    // The invoice with its lines and the cash handed over, then the payment receipt.
    for (const QString& linea : {QStringLiteral("Factura No %1 ").arg(n), QStringLiteral(" 2  Arroz 500 g                   6.000"),
                                 QStringLiteral("    Queso campesino               9.000"),
                                 QStringLiteral("TOTAL                            15.000"),
                                 QStringLiteral("Efectivo Recibido                60.000"),
                                 QStringLiteral("Cambio Entregado                 45.000"), QStringLiteral("RECIBO DE PAGO"),
                                 QStringLiteral("Cancelacion factura No %1 ").arg(n)})
        EXPECT_TRUE(impreso.contains(linea)) << linea.toStdString() << "\n" << impreso.toStdString();
    // Closed in the orders data with its payment: cash 60000 less 45000 of change.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas' AND ESTADO = 'Cancelado'"), {n}), 2);
    f.resize(1366, 768);
    Foto(f, QStringLiteral("vacia-1366x768"));
}

// The tip box takes digits, backspace and the decimal comma only: "-20000" once lowered the bill,
// and a bar code scanned into the quantity box is refused there with its message.
TEST_F(PantallaPedidoTest, CajasDePropinaYCantidadRechazanLoQueNoEsUnValor) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Escanear(f, QStringLiteral("7702511000014"));
    auto* cantidad = f.findChild<QLineEdit*>("txtCantidad");
    cantidad->setText(QStringLiteral("7702004003508"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(Lineas(f.Logica()), QStringList{"Arroz 500 g x1 =3000 iva479"});
    ASSERT_FALSE(respondedor().Textos().isEmpty());
    EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("Cantidad: el valor 7702004003508 es demasiado grande (máximo 99999)."));

    auto* propina = f.findChild<QLineEdit*>("TextPivotePropina");
    propina->setFocus();
    QTest::keyClicks(propina, QStringLiteral("-2x0.0+0,5"));
    EXPECT_EQ(propina->text(), QStringLiteral("2000,5"));
    QTest::keyClick(propina, Qt::Key_Backspace);
    QTest::keyClick(propina, Qt::Key_Backspace);
    EXPECT_EQ(propina->text(), QStringLiteral("2000"));
    QTest::keyClick(propina, Qt::Key_Return);
    EXPECT_EQ(f.Logica().Cobro().ValorPropina, Moneda(2000));
}

// The discount and tip boxes are read by the one rule of typed numbers, naming the box: what it
// refuses changes nothing and the discount panel stays open, where a plain conversion made a
// refused discount one of 0 under the agreement's name and dropped a refused tip without a word.
TEST_F(PantallaPedidoTest, DescuentoYPropinaLeenPorLaReglaYNombranLaCaja) {
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"abc", "\"abc\" no es un valor."},
        {"-500", "el valor -500 es negativo."},
        {"0012345678905", "un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"1e300", "el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
    };
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Escanear(f, QStringLiteral("7702511000014"));
    auto* manejador = f.findChild<QLineEdit*>("txtDesplazamientoMediosPago");
    auto* panel = f.findChild<QWidget*>("PicDescuento");
    auto* valor = f.findChild<QLineEdit*>("TxtVrDescuento");
    auto* convenio = f.findChild<QLineEdit*>("TxtConvenio");
    auto* aprobar = f.findChild<QAbstractButton*>("Command8");
    auto* propina = f.findChild<QLineEdit*>("TextPivotePropina");
    ASSERT_TRUE(manejador && panel && valor && convenio && aprobar && propina);
    const Moneda propinaAntes = f.Logica().Cobro().ValorPropina;
    for (const auto& c : casos) {
        QKeyEvent numerico(QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"));
        QApplication::sendEvent(manejador, &numerico);
        ASSERT_TRUE(panel->isVisible()) << c.texto;
        valor->setText(QString::fromUtf8(c.texto));
        convenio->setText(QStringLiteral("CONVENIO EMPRESA"));
        ASSERT_TRUE(aprobar->isVisible()) << c.texto;
        respondedor().registros.clear();
        aprobar->click();
        EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Valor descuento: ") + QString::fromUtf8(c.motivo)}) << c.texto;
        EXPECT_TRUE(panel->isVisible()) << c.texto;
        EXPECT_EQ(f.Logica().Cuenta().DescuentoNivelCuenta, Moneda()) << c.texto;
        EXPECT_TRUE(f.Logica().Cuenta().Estado().ConceptoDescuento.isEmpty()) << c.texto;

        propina->setText(QString::fromUtf8(c.texto));
        respondedor().registros.clear();
        QTest::keyClick(propina, Qt::Key_Return);
        EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Propina: ") + QString::fromUtf8(c.motivo)}) << c.texto;
        EXPECT_EQ(f.Logica().Cobro().ValorPropina, propinaAntes) << c.texto;
    }
}

// The amount received is read by the one rule, naming the box, whether Enter takes it or a note
// tapped adds it: a sign, letters, a bar code or control bytes pay nothing and are told, where a
// plain conversion dropped them without a word and a note tapped over "-5.000" paid the note.
TEST_F(PantallaPedidoTest, ElValorRecibidoLeePorLaReglaYNombraLaCaja) {
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"abc", "\"abc\" no es un valor."},
        {"-5.000", "el valor -5.000 es negativo."},
        {"0012345678905", "un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"5\x01", "tiene caracteres de control."},
    };
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Escanear(f, QStringLiteral("7702511000014"));
    f.findChild<QAbstractButton*>("BtnMedioPago_0")->click();
    auto* pago = f.findChild<QLineEdit*>("TxtPago");
    ASSERT_TRUE(pago && pago->isVisible());
    EXPECT_EQ(pago->property("campo").toString(), QStringLiteral("Valor Recibido"));
    const Moneda porPagar = f.Logica().PorPagar();
    for (const auto& c : casos) {
        for (const bool billete : {false, true}) {
            SCOPED_TRACE(std::string(c.texto) + (billete ? " + note" : " + Enter"));
            pago->setText(QString::fromUtf8(c.texto));
            respondedor().registros.clear();
            if (billete) f.findChild<QPushButton*>("Image1_2")->click();
            else QTest::keyClick(pago, Qt::Key_Return);
            EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Valor Recibido: ") + QString::fromUtf8(c.motivo)});
            EXPECT_EQ(f.Logica().PorPagar(), porPagar);
            EXPECT_EQ(f.Logica().UltimaFactura, 0);
        }
    }
    // What the rule takes still pays, in the station's form.
    pago->setText(QStringLiteral("1.000"));
    respondedor().registros.clear();
    QTest::keyClick(pago, Qt::Key_Return);
    EXPECT_TRUE(respondedor().Textos().isEmpty());
    EXPECT_EQ(f.Logica().PorPagar(), porPagar - Moneda(1000));
}

// The amount pad writes what the cashier keys in, 10.000 and above too, grouped by thousands as
// it grows, and its Enter pays that amount with its change: "5.000" and a "0" once read back as 5.
TEST_F(PantallaPedidoTest, ElTecladoDePagoEscribeElMontoYPagaConEl) {
    for (const CasoTecleoPago& c : CasosTecleoPago()) {
        SCOPED_TRACE(c.caja);
        frmPedidoCodigoBarras f;
        f.resize(1024, 768);
        f.show();
        Escanear(f, QStringLiteral("7702511000014"));
        f.findChild<QAbstractButton*>("BtnMedioPago_0")->click();
        auto* teclado = f.findChild<xcKeypad*>("xcKeypadPago");
        TeclearPago(teclado, f.findChild<QLineEdit*>("TxtPago"), c);
        if (c.recibido == Moneda(50000)) {
            f.resize(1366, 768);
            Foto(f, QStringLiteral("pago-tecleado-1366x768"));
            f.resize(1024, 768);
            Foto(f, QStringLiteral("pago-tecleado-1024x768"));
        }
        respondedor().respuestas = {true};
        respondedor().registros.clear();
        captura->trabajos.clear();
        teclado->cmdSign->click();
        QApplication::processEvents();
        ASSERT_GT(f.Logica().UltimaFactura, 0) << respondedor().Textos().join(u'|').toStdString();
        ComprobarEfectivoImpreso(respondedor().Textos(), Impreso(), c.recibido, c.recibido - Moneda(3000), 1);
    }
}

// A typed tip is charged in whole pesos: an exact half goes to the even peso, anything past or
// short of it to the nearer one.
TEST_F(PantallaPedidoTest, PropinaEscritaEnPesosEnterosConMitadesAlPar) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    Escanear(f, QStringLiteral("7702511000014"));
    auto* propina = f.findChild<QLineEdit*>("TextPivotePropina");
    const struct {
        const char* texto;
        int pesos;
    } casos[] = {{"2000,5", 2000}, {"2001,5", 2002}, {"2001,4999", 2001}, {"2000,5001", 2001}, {"0,5", 0}, {"1,5", 2}, {"2500", 2500}};
    for (const auto& c : casos) {
        propina->setText(QString::fromLatin1(c.texto));
        QTest::keyClick(propina, Qt::Key_Return);
        EXPECT_EQ(f.Logica().Cobro().ValorPropina, Moneda(c.pesos)) << c.texto;
    }
}

// The numeric keypad's keys on the means handle have shortcuts of their own; the same key of the
// main keyboard has none.
TEST_F(PantallaPedidoTest, TeclaDelTecladoNumericoAbreElDescuento) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    Escanear(f, QStringLiteral("7702511000014"));
    auto* manejador = f.findChild<QLineEdit*>("txtDesplazamientoMediosPago");
    auto* descuento = f.findChild<QWidget*>("PicDescuento");
    QKeyEvent principal(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QApplication::sendEvent(manejador, &principal);
    EXPECT_FALSE(descuento->isVisible());
    QKeyEvent numerico(QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"));
    QApplication::sendEvent(manejador, &numerico);
    EXPECT_TRUE(descuento->isVisible());
}

TEST_F(PantallaPedidoTest, TeclasYPermisos) {
    DerechosSesion({"Registrar Comandas", "Cerrar Cuentas"});
    frmPedidoCodigoBarras f;
    f.resize(1366, 768);
    f.show();
    EXPECT_FALSE(f.findChild<QWidget*>("BotonDescuentos")->isVisible());
    EXPECT_FALSE(f.findChild<QWidget*>("BotonDomicilios")->isVisible());
    EXPECT_FALSE(f.findChild<QWidget*>("BotonAbrirCajon")->isVisible());
    // With an empty grid C does nothing; R resets whatever the grid holds.
    f.AtajoTeclado(Qt::Key_C);
    EXPECT_TRUE(f.Logica().Modelo().Vacia());
    Escanear(f, QStringLiteral("10100003"));
    f.AtajoTeclado(Qt::Key_F3);
    EXPECT_TRUE(f.Logica().Modelo().Vacia());
    // A double click removes a line not yet sent.
    Escanear(f, QStringLiteral("10100003"));
    Escanear(f, QStringLiteral("7702511000014"));
    auto* grid = f.findChild<QTableView*>("msgProductosCuenta");
    emit grid->doubleClicked(f.Logica().Modelo().index(0, 0));
    EXPECT_EQ(Lineas(f.Logica()), QStringList{"Arroz 500 g x1 =3000 iva479"});
}

// Seven means lie in two rows of four; the arrows move over them as the layout's map says and
// Enter applies the highlighted one.
TEST_F(PantallaPedidoTest, FlechasSobreLosMediosDePago) {
    auto& medios = Estado().MediosPagoUsuario;
    for (int i = 2; i < 7; ++i) {
        RegMedioPago m;
        m.Descripcion = QStringLiteral("Medio %1").arg(i);
        m.Vr = QString::number(i + 10);
        medios.push_back(m);
    }
    QImage imagen(48, 48, QImage::Format_RGB32);
    imagen.fill(QColor(200, 40, 40));
    medios[3].Imagen = imagen;
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    Escanear(f, QStringLiteral("7702511000014"));
    // Two rows of pictured buttons, both in sight.
    QApplication::processEvents();
    auto* fila2 = f.findChild<QToolButton*>("BtnMedioPago_6");
    auto* panel = f.findChild<QWidget*>("frmPrincipalPago");
    EXPECT_LE(fila2->mapTo(panel, QPoint(0, fila2->height())).y(), panel->height());
    Foto(f, QStringLiteral("medios-1024x768"));
    f.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_LE(fila2->mapTo(panel, QPoint(0, fila2->height())).y(), panel->height());
    Foto(f, QStringLiteral("medios-1366x768"));
    struct Paso {
        int desde;
        int tecla;
        int llega;
    };
    const std::vector<Paso> pasos = {
        {0, Qt::Key_Left, 3},   // from the first place, the last of the row
        {3, Qt::Key_Down, 3},   // nothing below: back to the top row, same column
        {4, Qt::Key_Left, 0},   // the empty last place of the second row holds button 0
        {3, Qt::Key_Right, 0},  // past the end of the row: its first place
        {1, Qt::Key_Down, 5},
        {5, Qt::Key_Up, 1},
    };
    for (const auto& p : pasos) {
        f.Logica().IndiceMedioPago = p.desde;
        f.AtajoTeclado(p.tecla);
        EXPECT_EQ(f.Logica().IndiceMedioPago, p.llega) << p.desde << " " << p.tecla;
    }
    // Leaving the handle takes the highlight off.
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(f.findChild<QLineEdit*>("txtDesplazamientoMediosPago"), &sale);
    for (auto* b : f.findChildren<QToolButton*>()) EXPECT_TRUE(b->styleSheet().isEmpty()) << b->objectName().toStdString();
    f.Logica().IndiceMedioPago = 1;
    f.AtajoTeclado(Qt::Key_Right);
    f.AtajoTeclado(Qt::Key_Return);
    EXPECT_EQ(f.Logica().DescripcionMedioPago, QStringLiteral("Medio 2"));
    EXPECT_EQ(f.Logica().EstadoPago, QStringLiteral("Pagando"));
}

// Closing the screen with a sale on it asks first: "No" keeps the screen and its lines, "Sí"
// closes it; an empty sale, or one already stored, closes without a question.
TEST_F(PantallaPedidoTest, CerrarConUnaVentaEnPantallaPreguntaAntes) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    Escanear(f, QStringLiteral("7702511000014"));
    Escanear(f, QStringLiteral("10100003"));
    ASSERT_EQ(f.Logica().Modelo().Cantidad(), 2);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Logica().Modelo().Cantidad(), 2);
    ASSERT_EQ(respondedor().Textos(), QStringList{"Hay una venta en curso (2 productos) que se perderá. ¿Desea salir?"});
    respondedor().registros.clear();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(respondedor().registros.size(), 1u);

    respondedor().registros.clear();
    frmPedidoCodigoBarras vacia;
    vacia.show();
    EXPECT_TRUE(vacia.close());
    EXPECT_TRUE(respondedor().registros.empty());
}

// The waiting accounts show as a strip of their numbers; a refresh leaves nothing of the sale,
// not even its amount, so no panel offers to bill an empty account.
TEST_F(PantallaPedidoTest, CuentasEnEsperaYRefrescoSinRastros) {
    for (const char* m : {"Espera7", "Espera1", "Espera4"}) dia().Pedido(QString::fromUtf8(m), {{QStringLiteral("10100003"), 1}});
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    QStringList captions;
    for (auto* b : f.findChild<QWidget*>("FrmEspera")->findChildren<QPushButton*>()) captions << b->text();
    EXPECT_EQ(captions, (QStringList{"1", "4", "7"}));

    Escanear(f, QStringLiteral("7702511000014"));
    f.AtajoTeclado(Qt::Key_D);
    EXPECT_TRUE(f.findChild<QWidget*>("PicDescuento")->isVisible());
    Foto(f, QStringLiteral("descuento-1024x768"));
    f.findChild<QPushButton*>("Command9")->click();
    f.findChild<QAbstractButton*>("BtnMedioPago_1")->click();
    ASSERT_EQ(f.Logica().EstadoPago, QStringLiteral("Pagando"));
    f.findChild<QPushButton*>("BtnCerrarPanel")->click();
    EXPECT_EQ(f.Logica().Estado().MesaActual, QStringLiteral("0"));
    EXPECT_TRUE(f.Logica().Estado().ValorAPagar().EsCero());
    EXPECT_TRUE(f.Logica().Modelo().Vacia());
    EXPECT_TRUE(f.Logica().EstadoPago.isEmpty());
    QApplication::processEvents();
    for (const char* panel : {"frmPrincipalPago", "frmBilletes", "FrameDomicilio", "PanelPropina", "PicDescuento"})
        EXPECT_FALSE(f.findChild<QWidget*>(panel)->isVisible()) << panel;
    f.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_FALSE(f.findChild<QWidget*>("frmPrincipalPago")->isVisible());
    EXPECT_EQ(f.Logica().Facturar(), 0);
}

// The cash-note panel: the quantity box beside the notes prices the last line from its own unit
// price with its tax; the arrows and the pointer lay the note button over a note, whose click
// adds that note; the refresh empties the options grid.
TEST_F(PantallaPedidoTest, BilletesConFlechasYCantidadJuntoALosBilletes) {
    QImage imagen(64, 40, QImage::Format_RGB32);
    imagen.fill(QColor(0, 90, 170));
    Estado().MediosPagoUsuario[0].Imagen = imagen;
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Escanear(f, QStringLiteral("2000000000015"));
    auto* cantidad = f.findChild<QLineEdit*>("Text2");
    ASSERT_TRUE(cantidad->isVisible());
    cantidad->setText(QStringLiteral("0,75"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(Lineas(f.Logica()), QStringList{"Queso campesino kg x0.75 =13500 iva2155"});
    EXPECT_TRUE(cantidad->text().isEmpty());
    cantidad->setText(QStringLiteral("kilo"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(Lineas(f.Logica()), QStringList{"Queso campesino kg x0.75 =13500 iva2155"});

    // The means with a picture shows it above its name.
    auto* efectivo = f.findChild<QToolButton*>("BtnMedioPago_0");
    EXPECT_FALSE(efectivo->icon().isNull());
    EXPECT_TRUE(f.findChild<QToolButton*>("BtnMedioPago_1")->icon().isNull());

    auto* moneda = f.findChild<QLineEdit*>("TxtMoneda");
    auto* nota = f.findChild<QPushButton*>("Command6");
    EXPECT_EQ(f.BilleteSeleccionado(), -1);
    QTest::keyClick(moneda, Qt::Key_Left);  // from no note: the last coin
    EXPECT_EQ(f.BilleteSeleccionado(), 9);
    EXPECT_TRUE(nota->isVisible());
    EXPECT_EQ(nota->text(), f.findChild<QPushButton*>("Image1_9")->text());
    QTest::keyClick(moneda, Qt::Key_Left);
    QTest::keyClick(moneda, Qt::Key_Up);
    EXPECT_EQ(f.BilleteSeleccionado(), 3);
    EXPECT_TRUE(nota->geometry().contains(f.findChild<QPushButton*>("Image1_3")->geometry().center()));
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(f.findChild<QPushButton*>("Image1_2"), &entra);
    EXPECT_EQ(f.BilleteSeleccionado(), 2);
    Foto(f, QStringLiteral("billetes-1024x768"));
    f.resize(1366, 768);
    QApplication::processEvents();
    Foto(f, QStringLiteral("billetes-1366x768"));
    EXPECT_TRUE(nota->geometry().contains(f.findChild<QPushButton*>("Image1_2")->geometry().center()));

    f.findChild<QAbstractButton*>("BtnMedioPago_0")->click();
    nota->click();  // 10000
    EXPECT_EQ(f.findChild<QLabel*>("LblXPagar")->text(), QStringLiteral("Por Pagar  3.500"));
    EXPECT_EQ(f.findChild<QTableWidget*>("FlexMultipago")->rowCount(), 1);
    f.findChild<QPushButton*>("BtnCerrarPanel")->click();
    EXPECT_EQ(f.findChild<QTableWidget*>("FlexOpciones")->rowCount(), 0);
    EXPECT_FALSE(f.findChild<QWidget*>("FlexOpciones")->isVisible());
}

// The persons frame: nothing on the screen shows it, but its box and keypad work as described
// whenever it is shown: digits only, Clear empties, a confirm key with digits registers.
TEST_F(PantallaPedidoTest, MarcoDePersonas) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    auto* marco = f.findChild<QWidget*>("TxtPersonas");
    EXPECT_FALSE(marco->isVisible());
    auto* caja = f.findChild<QLineEdit*>("TxtComensales");
    marco->show();
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("5"));
    EXPECT_EQ(caja->text(), QStringLiteral("5"));
    EXPECT_EQ(f.Logica().Comensales, QStringLiteral("5"));
    QTest::keyClicks(caja, QStringLiteral("x"));
    EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_EQ(respondedor().Textos(), QStringList{"Por favor ingrese solamente numeros "});
    Foto(f, QStringLiteral("personas-1024x768"));
    auto* teclado = f.findChild<xcKeypad*>("xcKeypadPersonas");
    emit teclado->KeyClick(QString(QStringLiteral("Sign")));  // empty: nothing
    EXPECT_TRUE(marco->isVisible());
    emit teclado->KeyClick(7);
    emit teclado->KeyClick(QString(QStringLiteral("Clear")));
    EXPECT_TRUE(caja->text().isEmpty());

    dia().Pedido(QStringLiteral("2004"), {{QStringLiteral("10100003"), 1}});
    f.Logica().CargarCuenta(QStringLiteral("2004"));
    Escanear(f, QStringLiteral("7702511000014"));
    emit teclado->KeyClick(2);
    emit teclado->KeyClick(QString(QStringLiteral("Sign")));
    EXPECT_FALSE(marco->isVisible());
    EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '2004' AND DETALLE2 = '2'")), 1);
}

// A delivery chosen in the list shows its customer beside the list; the refresh clears it.
TEST_F(PantallaPedidoTest, ClienteDelDomicilioElegido) {
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Luz Helena Rios");
    cliente.Direccion = QStringLiteral("Calle 45 # 12-30");
    cliente.Telefono1 = QStringLiteral("3104567788");
    const int id = DAO_Terceros(db()).registrar(cliente);
    ASSERT_GT(id, 0);
    dia().Pedido(QStringLiteral("2008"), {{QStringLiteral("10100003"), 1}});
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET TERCERO = ? WHERE IDMESA = '2008'"), QString::number(id));
    LogicaPedidoCodigoBarras::DomicilioRegistrado() = true;
    frmPedidoCodigoBarras f;
    LogicaPedidoCodigoBarras::DomicilioRegistrado() = false;
    f.resize(1366, 768);
    f.show();
    auto* lista = f.findChild<QTableWidget*>("msgListaDomicilios");
    ASSERT_EQ(lista->rowCount(), 1);
    auto* datos = f.findChild<QWidget*>("FrameDatosDomicilio");
    EXPECT_FALSE(datos->isVisible());
    emit lista->cellClicked(0, 1);
    EXPECT_EQ(f.Logica().Estado().MesaActual, QStringLiteral("2008"));
    EXPECT_TRUE(datos->isVisible());
    // The register keeps names in capitals.
    EXPECT_EQ(f.findChild<QLabel*>("LabelNombreClienteDomicilio")->text(), QStringLiteral("LUZ HELENA RIOS"));
    EXPECT_EQ(f.findChild<QLabel*>("LabelDireccionClienteDomicilio")->text(), QStringLiteral("CALLE 45 # 12-30"));
    EXPECT_EQ(f.findChild<QLabel*>("LabelTelefonoClienteDomicilio")->text(), cliente.Telefono1);
    Foto(f, QStringLiteral("domicilio-1366x768"));
    f.resize(1024, 768);
    Foto(f, QStringLiteral("domicilio-1024x768"));
    // The pre-bill of the delivery: the account steps aside for the pending deliveries.
    f.findChild<QPushButton*>("ButtonImprimirCuenta")->click();
    EXPECT_FALSE(f.findChild<QWidget*>("msgProductosCuenta")->isVisible());
    EXPECT_EQ(lista->rowCount(), 1);
    f.ReiniciarPantalla();
    EXPECT_FALSE(datos->isVisible());
    EXPECT_TRUE(f.findChild<QLabel*>("LabelNombreClienteDomicilio")->text().isEmpty());
}

// Another station or the import changes the catalogue while the screen stays open: the name
// search finds the change from the next sale on, or once the screen is shown again.
TEST_F(PantallaPedidoTest, TheNameSearchFindsACatalogueChangeMadeElsewhere) {
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    DAO_Productos otra(db());
    auto* caja = f.findChild<TextSearch*>("txtNombreProducto")->findChild<QLineEdit*>("TextBuscar");
    auto* lista = f.findChild<TextSearch*>("txtNombreProducto")->findChild<QTableWidget*>("Tabla1");
    struct Paso { const char* cambio; std::function<void()> hacer; std::function<void()> uso; const char* buscado; const char* hallado; };
    const std::vector<Paso> pasos = {
        {"nuevo",
         [&] {
             RegProducto r;
             r.CodigoAB = 10100004;
             r.NombreProducto = QStringLiteral("Panela");
             r.PrecioUnidad = Moneda(2000);
             r.Categoria = QStringLiteral("Mercado");
             r.Negocio = QStringLiteral("Caja");
             r.CodigoClasificacion = 1010;
             ASSERT_EQ(otra.NuevoProducto(r, {}), 10100004);
         },
         [&] { f.ReiniciarPantalla(); }, "PANE", "10100004|Panela"},
        {"renombrado",
         [&] {
             RegProducto r = otra.getProducto(QStringLiteral("10100003"));
             r.NombreProducto = QStringLiteral("Gaseosa Cola");
             ASSERT_TRUE(otra.ModificarProducto(r, {}));
         },
         [&] {
             f.hide();
             QApplication::processEvents();
             f.show();
             QApplication::processEvents();
         },
         "COLA", "10100003|Gaseosa Cola"},
    };
    for (const Paso& paso : pasos) {
        paso.hacer();
        paso.uso();
        caja->setFocus();
        caja->setText(QString::fromLatin1(paso.buscado));
        QApplication::processEvents();
        // Each row as its code and name (the first cell is the list's own key).
        QStringList hallados;
        for (int i = 0; i < lista->rowCount(); ++i) {
            QStringList celdas;
            for (int c = 1; c < lista->columnCount(); ++c)
                if (lista->item(i, c) && !lista->item(i, c)->text().isEmpty()) celdas << lista->item(i, c)->text();
            hallados << celdas.join(u'|');
        }
        EXPECT_EQ(hallados, QStringList{QString::fromLatin1(paso.hallado)}) << paso.cambio;
        caja->clear();
        QApplication::processEvents();
    }
}

// Nothing the cashier needs is cut off at the stations' sizes: the name search's list opens
// below its box over the grid, the grid's captions fit their columns, and in the payment the
// pad's Enter and C keys are whole.
class DisposicionPedido : public PantallaPedidoTest, public ::testing::WithParamInterface<QSize> {
protected:
    // The whole rectangle of a widget inside the window, not clipped by any container.
    static bool Entero(QWidget* w, QWidget* ventana) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()))) return false;
            if (p == ventana) break;
        }
        return true;
    }
};

TEST_P(DisposicionPedido, BusquedaCabecerasYTecladoDePagoEnteros) {
    for (int i = 0; i < 12; ++i)
        Producto(QStringLiteral("1010%1").arg(100 + i, 4, 10, QChar(u'0')).toLatin1().constData(),
                 QStringLiteral("Arepa de queso %1").arg(i).toUtf8().constData(), 2000 + i, "", 1);
    // The fullest payment panel: two rows of means and a sale that carries its service (the tip
    // options show beside the pad).
    auto& e = Estado();
    for (const char* m : {"Mastercard", "Nequi", "Daviplata", "Bono regalo", "Transferencia"}) {
        RegMedioPago medio;
        medio.Descripcion = QString::fromLatin1(m);
        medio.Vr = QString::number(static_cast<int>(e.MediosPagoUsuario.size()) + 3);
        e.MediosPagoUsuario.push_back(medio);
    }
    e.PorcentajeServicio = 10;
    e.PropinaMostrador = QStringLiteral("1");
    frmPedidoCodigoBarras f;
    f.resize(GetParam());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QString tam = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    Escanear(f, QStringLiteral("7702511000014"));
    Escanear(f, QStringLiteral("2000000000015"));
    QApplication::processEvents();

    // The grid's captions read as words and fit their columns.
    auto* grilla = f.findChild<QTableView*>("msgProductosCuenta");
    auto* cabecera = grilla->horizontalHeader();
    for (int c : {ModeloCuenta::ColNombre, ModeloCuenta::ColCantidad, ModeloCuenta::ColValor, ModeloCuenta::ColNombreImpuesto,
                  ModeloCuenta::ColValorImpuesto, ModeloCuenta::ColCodigoAB}) {
        const QString rotulo = grilla->model()->headerData(c, Qt::Horizontal).toString();
        for (const char* crudo : {"NombreImpuesto", "ValorImpuesto", "CodigoAB"}) EXPECT_NE(rotulo, QString::fromLatin1(crudo));
        EXPECT_LE(cabecera->fontMetrics().horizontalAdvance(rotulo), cabecera->sectionSize(c)) << rotulo.toStdString();
        EXPECT_LE(cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c), cabecera->viewport()->width() + 1)
            << rotulo.toStdString();
    }
    EXPECT_EQ(grilla->model()->headerData(ModeloCuenta::ColNombreImpuesto, Qt::Horizontal).toString(), QStringLiteral("Impuesto"));

    // The name search: the list below the box, whole, over the grid.
    auto* busqueda = f.findChild<TextSearch*>("txtNombreProducto");
    auto* caja = busqueda->findChild<QLineEdit*>("TextBuscar");
    auto* lista = busqueda->findChild<QTableWidget*>("Tabla1");
    caja->setFocus();
    caja->setText(QStringLiteral("AREPA"));
    QApplication::processEvents();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_GE(lista->rowCount(), 10);  // the search shows its first ten
    EXPECT_TRUE(Entero(lista, &f)) << "lista cortada";
    EXPECT_TRUE(f.rect().contains(QRect(busqueda->mapTo(&f, QPoint(0, 0)), busqueda->size())));
    EXPECT_GE(lista->mapTo(&f, QPoint(0, 0)).y(), caja->mapTo(&f, QPoint(0, caja->height())).y());
    EXPECT_GE(lista->height(), 3 * lista->rowHeight(0));  // rows in sight, the rest by scrolling
    Foto(f, QStringLiteral("busqueda-") + tam);
    lista->setCurrentCell(0, 1);
    emit lista->cellClicked(0, 1);
    QApplication::processEvents();
    EXPECT_EQ(f.Logica().Modelo().Cantidad(), 3);
    EXPECT_FALSE(lista->isVisible());

    // The payment in cash: every key of the pad whole, Enter and C above all.
    f.findChild<QAbstractButton*>("BtnMedioPago_0")->click();
    QApplication::processEvents();
    auto* teclado = f.findChild<xcKeypad*>("xcKeypadPago");
    ASSERT_TRUE(teclado->isVisible());
    EXPECT_TRUE(f.findChild<QWidget*>("Frame4")->isVisible());
    EXPECT_TRUE(f.findChild<QWidget*>("FrmPago")->isVisible());
    int vistas = 0;
    for (auto* tecla : teclado->findChildren<QAbstractButton*>()) {
        if (!tecla->isVisibleTo(&f)) continue;
        ++vistas;
        EXPECT_TRUE(Entero(tecla, &f)) << "tecla cortada: " << tecla->text().toStdString();
    }
    EXPECT_GE(vistas, 12);
    EXPECT_TRUE(Entero(teclado, &f));
    EXPECT_EQ(ProblemasTactiles(&f, {teclado, busqueda}), QStringList());
    Foto(f, QStringLiteral("pago-teclado-") + tam);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, DisposicionPedido, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

TEST_F(PedidoCodigoBarrasTest, OpeningAnAccountPrintsTheTicketsAStoppedStationLeftDue) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME Caja', 'Cocina', 'Ninguna')"));
    Estado().ImpresorasArea = imprimir(db()).ListaImpresoras();
    Estado().NumeroDeComandas = 1;
    Estado().ModoImpresionComanda = QStringLiteral("Impresora");
    InstalarImpresionComandas(std::make_shared<ImpresionComandasImpl>());
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("10100003"), 2}});
    logica->CargarCuenta(QStringLiteral("7"));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Cocina"));
    EXPECT_TRUE(Impreso().contains(QStringLiteral("2 GASEOSA")));
    // Opened again, nothing is due any more.
    logica->CargarCuenta(QStringLiteral("7"));
    EXPECT_EQ(captura->trabajos.size(), 1u);
    InstalarImpresionComandas(nullptr);
}


// ----- Rights asked when each action runs, by every road to it

struct CaminoAccion {
    const char* accion;
    const char* camino;
    const char* derecho;  // the function (or for the cash office, the entity) taken away
    std::function<void(frmPedidoCodigoBarras&)> hacer;
    std::function<bool(frmPedidoCodigoBarras&)> hecho;  // the action's own effect happened
};

// A user without the right is refused, with the usual message, by the button, the keyboard box
// and the logic alike, even when the screen was opened with the right; a user with it is let
// through. The delivery button has no right of its own on this screen: it goes with discounts.
TEST_F(PantallaPedidoTest, CadaCaminoAUnaAccionPideSuDerecho) {
    RegMedioPago credito;
    credito.Descripcion = QStringLiteral("Credito Clientes");
    credito.Vr = QStringLiteral("7");
    credito.Usuario = QStringLiteral("CLIENTE");
    RegMedioPago cortesia;
    cortesia.Descripcion = QStringLiteral("Cortesia");
    cortesia.Vr = QStringLiteral("6");
    int cajas = 0;
    frmPedidoCodigoBarras::InstalarCaja([&](QWidget*) { ++cajas; });
    // The delivery dialog is modal: it is closed from its own loop, and seen to have opened.
    QString dialogo;
    const auto cerrarDialogo = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* d = QApplication::activeModalWidget()) {
                dialogo = QString::fromLatin1(d->metaObject()->className());
                d->close();
            }
        });
    };
    const auto tecla = [](frmPedidoCodigoBarras& f, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(f.findChild<QLineEdit*>("txtDesplazamientoMediosPago"), &e);
    };
    const auto boton = [](frmPedidoCodigoBarras& f, const char* nombre) { f.findChild<QAbstractButton*>(nombre)->click(); };
    const auto pagando = [](frmPedidoCodigoBarras& f) { return f.Logica().EstadoPago == QStringLiteral("Pagando"); };
    const auto panelDescuento = [](frmPedidoCodigoBarras& f) { return f.findChild<QWidget*>("PicDescuento")->isVisible(); };
    bool paso = false;  // what the logic answered
    Estado().ValorDescuento = 50;
    const std::vector<CaminoAccion> caminos = {
        {"cerrar", "Enter en los medios", "Cerrar Cuentas", [&](auto& f) { tecla(f, Qt::Key_Return); }, pagando},
        {"cerrar", "boton del medio", "Cerrar Cuentas", [&](auto& f) { boton(f, "BtnMedioPago_0"); }, pagando},
        {"cerrar", "medio credito", "Cerrar Cuentas",
         [&](auto& f) {
             // The customer chooser is asked only once the right let the means through.
             f.Logica().Facturacion().ElegirClienteCredito = [&](Moneda) {
                 dialogo = QStringLiteral("cliente");
                 return std::pair<int, Moneda>{0, Moneda()};
             };
             f.Logica().ElegirMedio(2);
         },
         [&](auto&) { return dialogo == QStringLiteral("cliente"); }},
        {"cerrar", "billete", "Cerrar Cuentas", [&](auto& f) { boton(f, "Image1_5"); },
         [](auto& f) { return !f.Logica().Cobro().Filas.empty() || f.Logica().UltimaFactura > 0; }},
        {"cerrar", "valor tecleado", "Cerrar Cuentas",
         [&](auto& f) { paso = f.Logica().RegistrarTextoPago(QStringLiteral("1000")) != LogicaPedidoCodigoBarras::Pago::SinDerecho; },
         [&](auto&) { return paso; }},
        {"descuento", "tecla D", "Registrar Descuento", [&](auto& f) { tecla(f, Qt::Key_D); }, panelDescuento},
        {"descuento", "boton", "Registrar Descuento", [&](auto& f) { boton(f, "BotonDescuentos"); }, panelDescuento},
        {"descuento", "porcentaje", "Registrar Descuento", [&](auto& f) { paso = f.Logica().DescuentoPorcentaje(10, {}); }, [&](auto&) { return paso; }},
        {"descuento", "valor", "Registrar Descuento",
         [&](auto& f) { paso = f.Logica().DescuentoValor(Moneda(100), QStringLiteral("Convenio")); }, [&](auto&) { return paso; }},
        {"domicilio", "tecla O", "Registrar Descuento",
         [&](auto& f) {
             cerrarDialogo();
             tecla(f, Qt::Key_O);
         },
         [&](auto&) { return dialogo == QStringLiteral("DialogDomicilios"); }},
        {"domicilio", "boton", "Registrar Descuento",
         [&](auto& f) {
             cerrarDialogo();
             boton(f, "BotonDomicilios");
         },
         [&](auto&) { return dialogo == QStringLiteral("DialogDomicilios"); }},
        {"domicilio", "cliente elegido", "Registrar Descuento", [](auto& f) { f.Logica().ElegirClienteDomicilio(5); },
         [](auto& f) { return f.Logica().Estado().ClienteDomicilio() == QStringLiteral("5"); }},
        {"cajon", "tecla A", "Abrir Cajon Monedero", [&](auto& f) { tecla(f, Qt::Key_A); }, [&](auto&) { return !pulsosCajon.empty(); }},
        {"cajon", "boton", "Abrir Cajon Monedero", [&](auto& f) { boton(f, "BotonAbrirCajon"); }, [&](auto&) { return !pulsosCajon.empty(); }},
        {"caja", "boton", "Caja", [&](auto& f) { boton(f, "BtnCaja"); }, [&](auto&) { return cajas > 0; }},
        {"cortesia", "medio de cortesia", "Registrar Cortesias", [&](auto& f) { paso = f.Logica().ElegirMedio(3) != LogicaPedidoCodigoBarras::Pago::SinDerecho; },
         [&](auto& f) { return paso && f.Logica().DescripcionMedioPago == QStringLiteral("Cortesia"); }},
        {"cortesia", "factura de cortesia", "Registrar Cortesias",
         [&](auto& f) { paso = f.Logica().FacturarCortesia(QStringLiteral("CORTESIA")) != LogicaPedidoCodigoBarras::Pago::SinDerecho; },
         [&](auto&) { return paso; }},
    };
    const QString rechazo = QStringLiteral("No tiene acceso a esta opción");
    for (const auto& c : caminos) {
        for (const bool conDerecho : {false, true}) {
            const std::string caso = std::string(c.accion) + " / " + c.camino + (conDerecho ? " con derecho" : " sin derecho");
            Estado().MediosPagoUsuario.resize(2);
            Estado().MediosPagoUsuario.push_back(credito);
            Estado().MediosPagoUsuario.push_back(cortesia);
            DerechosSesion({"Registrar Comandas", "Cerrar Cuentas", "Registrar Descuento", "Abrir Cajon Monedero", "Registrar Cortesias"});
            UsuarioSesion().acceso.Entidades[QStringLiteral("Caja")] = true;
            frmPedidoCodigoBarras f;
            f.resize(1024, 768);
            f.show();
            Escanear(f, QStringLiteral("7702511000014"));
            // Taken away after the screen opened: the action asks when it runs.
            if (!conDerecho) {
                UsuarioSesion().acceso.Funciones.erase(QString::fromUtf8(c.derecho));
                UsuarioSesion().acceso.Entidades.erase(QString::fromUtf8(c.derecho));
            }
            respondedor().registros.clear();
            respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Si)};
            pulsosCajon.clear();
            cajas = 0;
            dialogo.clear();
            paso = false;
            c.hacer(f);
            QApplication::processEvents();
            EXPECT_EQ(c.hecho(f), conDerecho) << caso;
            EXPECT_EQ(respondedor().Textos().contains(rechazo), !conDerecho) << caso << " " << respondedor().Textos().join(u'|').toStdString();
            if (!conDerecho) {
                EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE ESTADO = 'Cancelado'")), 0) << caso;
            }
        }
    }
    frmPedidoCodigoBarras::InstalarCaja({});
}

// The session user the order screens ask about is the one the right names; both screens map
// each privileged action to its right in one place.
TEST(PermisosAccionTest, DerechoDeCadaAccionEnCadaPantalla) {
    using PermisosAccion::Accion;
    using PermisosAccion::Pantalla;
    struct Caso {
        Pantalla pantalla;
        Accion accion;
        const char* derecho;
    };
    const std::vector<Caso> casos = {
        {Pantalla::Mostrador, Accion::CerrarCuenta, "Cerrar Cuentas"},
        {Pantalla::CodigoBarras, Accion::CerrarCuenta, "Cerrar Cuentas"},
        {Pantalla::Mostrador, Accion::Descuento, "Registrar Descuento"},
        {Pantalla::CodigoBarras, Accion::Descuento, "Registrar Descuento"},
        {Pantalla::Mostrador, Accion::Domicilio, "Registrar Domicilios"},
        {Pantalla::CodigoBarras, Accion::Domicilio, "Registrar Descuento"},
        {Pantalla::Mostrador, Accion::AbrirCajon, "Abrir Cajon Monedero"},
        {Pantalla::CodigoBarras, Accion::AbrirCajon, "Abrir Cajon Monedero"},
        {Pantalla::Mostrador, Accion::ImprimirPreCuenta, "Imprimir Pre-Cuenta"},
        {Pantalla::CodigoBarras, Accion::ImprimirPreCuenta, ""},
        {Pantalla::Mostrador, Accion::TrasladarMesa, "Trasladar Mesas"},
        {Pantalla::Mostrador, Accion::Caja, "Caja"},
        {Pantalla::CodigoBarras, Accion::Caja, "Caja"},
        {Pantalla::Mostrador, Accion::Cortesia, "Registrar Cortesias"},
        {Pantalla::CodigoBarras, Accion::Cortesia, "Registrar Cortesias"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PermisosAccion::Derecho(c.pantalla, c.accion), QString::fromUtf8(c.derecho)) << c.derecho;
        CerrarUsuarioSesion();
        EXPECT_EQ(PermisosAccion::Puede(c.pantalla, c.accion), QString::fromUtf8(c.derecho).isEmpty()) << c.derecho;
        clsUsuario u;
        if (PermisosAccion::EsEntidad(c.accion)) u.acceso.Entidades[QString::fromUtf8(c.derecho)] = true;
        else u.acceso.addFuncion(clsFuncion{true, 1, QStringLiteral("Comandas"), QString::fromUtf8(c.derecho), QStringLiteral("CAJERO")});
        EstablecerUsuarioSesion(u);
        EXPECT_TRUE(PermisosAccion::Puede(c.pantalla, c.accion)) << c.derecho;
        // A right granted but switched off is no right.
        if (!PermisosAccion::EsEntidad(c.accion) && !QString::fromUtf8(c.derecho).isEmpty()) {
            u.acceso.Funciones.begin()->second.habilitado = false;
            EstablecerUsuarioSesion(u);
            EXPECT_FALSE(PermisosAccion::Puede(c.pantalla, c.accion)) << c.derecho;
        }
    }
    CerrarUsuarioSesion();
}

// The database fails the first try of an action (the file busy, the server gone) and the cashier
// answers Sí to the retry, once the database is back: the retried action runs on what the
// cashier left. The scanned code is still there to be looked up, and added once; the note or
// the amount typed is handed over once, and the change asked about is the change printed.
TEST_F(PantallaPedidoTest, UnaAccionReintentadaCorreSobreLoQueElCajeroDejo) {
    struct Caso {
        const char* nombre;
        int error;
        MotorFalloUnaVez::Donde donde;
        const char* lectura;                              // the read that fails, for Lectura
        std::function<void(frmPedidoCodigoBarras&)> antes;  // done first, without any failure
        std::function<void(frmPedidoCodigoBarras&)> accion;
        QStringList lineas;                               // the sale's lines after the action
        Moneda recibido, cambio;                          // of a bill; 0 when none was made or without cash
        bool factura;
    };
    using D = MotorFalloUnaVez::Donde;
    const auto escanear = [](const char* codigo) { return [codigo](frmPedidoCodigoBarras& f) { Escanear(f, QString::fromLatin1(codigo)); }; };
    const auto tocar = [](const char* nombre) {
        return [nombre](frmPedidoCodigoBarras& f) {
            auto* b = f.findChild<QAbstractButton*>(QString::fromLatin1(nombre));
            ASSERT_TRUE(b) << nombre;
            b->click();
        };
    };
    const auto yDespues = [](std::function<void(frmPedidoCodigoBarras&)> a, std::function<void(frmPedidoCodigoBarras&)> b) {
        return [a, b](frmPedidoCodigoBarras& f) {
            a(f);
            b(f);
        };
    };
    const auto teclear = [](const char* monto) {
        return [monto](frmPedidoCodigoBarras& f) {
            auto* caja = f.findChild<QLineEdit*>("TxtPago");
            caja->setText(QString::fromLatin1(monto));
            QTest::keyClick(caja, Qt::Key_Return);
        };
    };
    const QString arroz = QStringLiteral("Arroz 500 g x1 =3000 iva479");
    const std::vector<Caso> casos = {
        {"escaneo, servidor perdido", plataforma::ErrConexionPerdida, D::Lectura, "CodigoBarras", [](auto&) {},
         escanear("7702511000014"), {arroz}, Moneda(), Moneda(), false},
        {"escaneo, archivo ocupado", plataforma::ErrOcupada, D::Lectura, "CodigoBarras", escanear("10100003"),
         escanear("7702511000014"), {"Gaseosa x1 =2500 iva0", arroz}, Moneda(), Moneda(), false},
        {"codigo de producto", plataforma::ErrConexionPerdida, D::Lectura, "PRODUCTOS", [](auto&) {}, escanear("10100003"),
         {"Gaseosa x1 =2500 iva0"}, Moneda(), Moneda(), false},
        {"preferencias de la linea", plataforma::ErrConexionPerdida, D::Lectura, "Preferenciasx",
         [](frmPedidoCodigoBarras& f) {
             // The notes of a new line are read as it is added: after the line, before the action ends.
             Estado().PreferenciasAutomaticas = true;
             f.Logica().PedirPreferencias = [](const LineaCuenta& l) {
                 auto rs = ConexionBD().Query(QStringLiteral("SELECT Preferencia FROM Preferenciasx WHERE Categoria = ?"), l.Categoria);
                 return rs.Eof() ? QString() : rs.Texto(QStringLiteral("Preferencia"));
             };
         },
         escanear("7702511000014"), {arroz}, Moneda(), Moneda(), false},
        {"billete", plataforma::ErrOcupada, D::Unidad, "", yDespues(escanear("7702511000014"), tocar("BtnMedioPago_0")),
         tocar("Image1_2"), {}, Moneda(10000), Moneda(7000), true},
        {"billete, servidor perdido", plataforma::ErrConexionPerdida, D::Unidad, "",
         yDespues(escanear("7702511000014"), tocar("BtnMedioPago_0")), tocar("Image1_0"), {}, Moneda(50000), Moneda(47000), true},
        {"monto tecleado", plataforma::ErrOcupada, D::Unidad, "", yDespues(escanear("7702511000014"), tocar("BtnMedioPago_0")),
         teclear("5000"), {}, Moneda(5000), Moneda(2000), true},
        {"tarjeta", plataforma::ErrOcupada, D::Unidad, "", yDespues(escanear("7702511000014"), tocar("BtnMedioPago_1")),
         tocar("cmdPagoTotal"), {}, Moneda(), Moneda(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        // The station works through an engine that fails once when told.
        auto motor = std::make_shared<MotorFalloUnaVez>(AbrirMotor(ruta(), false));
        InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
        frmPedidoCodigoBarras f;
        f.resize(1024, 768);
        f.show();
        c.antes(f);
        const bool efectivo = !c.recibido.EsCero();
        // Sí to the retry, and to the change asked about before and after it.
        if (efectivo) respondedor().respuestas = {true, static_cast<int>(RespuestaMensaje::Si), true};
        else respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        respondedor().registros.clear();
        captura->trabajos.clear();
        motor->Fallar(c.error, c.donde, QString::fromLatin1(c.lectura));
        c.accion(f);
        QApplication::processEvents();
        EXPECT_EQ(motor->fallos, 1);
        const QStringList textos = respondedor().Textos();
        EXPECT_TRUE(textos.join(u'|').contains(QStringLiteral("¿Desea intentarlo de nuevo?"))) << textos.join(u'|').toStdString();
        EXPECT_EQ(Lineas(f.Logica()), c.lineas);
        EXPECT_TRUE(f.findChild<QLineEdit*>("txtCodigo")->text().isEmpty()) << "taken once it was added";
        if (!c.factura) {
            EXPECT_EQ(f.findChild<QLabel*>("lblAviso")->text(), QString());
            continue;
        }
        // Every case runs: one without its bill tells so and the next goes on.
        EXPECT_GT(f.Logica().UltimaFactura, 0) << textos.join(u'|').toStdString();
        if (f.Logica().UltimaFactura <= 0) continue;
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {f.Logica().UltimaFactura}), 1);
        const QString impreso = Impreso();
        ComprobarEfectivoImpreso(textos, impreso, c.recibido, c.cambio, 2);
    }
}

// The server goes away right after the sale's COMMIT: the sale is stored once, told as stored,
// never offered to run again, and the screen starts a new sale instead of the paid one.
TEST_F(PantallaPedidoTest, UnaVentaGuardadaAntesDeCaerElServidorSeDiceGuardadaYNoSeVendeOtraVez) {
    auto motor = std::make_shared<MotorCaidaTrasConfirmar>(AbrirMotor(ruta(), false));
    InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
    frmPedidoCodigoBarras f;
    f.resize(1024, 768);
    f.show();
    Escanear(f, QStringLiteral("7702511000014"));
    f.findChild<QAbstractButton*>("BtnMedioPago_0")->click();
    const auto ventas = [&] { return Contar(db(), QStringLiteral("Comandas WHERE CONCEPTO = 'Caja Recibido'")); };
    ASSERT_EQ(ventas(), 0);
    // The change confirmed, then "Sí" to whatever is asked: a retry offered would sell it again.
    respondedor().respuestas = {true, static_cast<int>(RespuestaMensaje::Si), true, static_cast<int>(RespuestaMensaje::Si)};
    respondedor().registros.clear();
    motor->CaerTrasProximoCommit();
    f.findChild<QAbstractButton*>("Image1_2")->click();
    QApplication::processEvents();
    EXPECT_TRUE(motor->Caido());
    EXPECT_EQ(ventas(), 1);
    const QString dicho = respondedor().Textos().join(u'|');
    EXPECT_TRUE(dicho.contains(QStringLiteral("quedó guardada"))) << dicho.toStdString();
    EXPECT_FALSE(dicho.contains(QStringLiteral("no se guardó nada"))) << dicho.toStdString();
    EXPECT_FALSE(dicho.contains(QStringLiteral("intentarlo de nuevo"))) << dicho.toStdString();
    EXPECT_TRUE(f.Logica().Modelo().Vacia()) << "a new sale, not the paid one";
    // The server is back and the cashier taps the note again: nothing more is sold.
    motor->Restablecer();
    f.findChild<QAbstractButton*>("Image1_2")->click();
    QApplication::processEvents();
    EXPECT_EQ(ventas(), 1);
    InstalarConexionBD(conexion_);
}

} // namespace
