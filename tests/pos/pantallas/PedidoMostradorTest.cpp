// The order screen driven as a cashier drives it, offscreen on a fresh database with captured
// printers: a counter sale paid in cash, held accounts, a table from the map, a delivery, and
// pictures of each mode at the stations' screen sizes.
#include "../PruebaCuenta.h"
#include "fixtures/EfectivoImpreso.h"
#include "fixtures/TecleoPago.h"
#include "fixtures/MotorFalloUnaVez.h"
#include "base/ConexionEstacion.h"
#include "fixtures/NombreTamano.h"
#include "../../session/RevisionTactil.h"
#include "payments/pantallas/dlgMediosPago.h"

#include "app/MDIForm1.h"
#include "app/Servicios.h"
#include "app/EsquemaCompleto.h"
#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "orders/DAO_Comandas.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/LogicaMapaMesas.h"
#include "orders/pantallas/TableroMesas.h"
#include "pos/pantallas/CeldasHechas.h"
#include "pos/pantallas/DisposicionMostrador.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "barcodepos/frmPedidoCodigoBarras.h"
#include "controls/Comun.h"
#include "controls/PulsacionLarga.h"
#include "controls/xcKeypad.h"
#include "printing/CajonMonedero.h"
#include "printing/ImpresionComandasImpl.h"
#include "printing/PruebaImpresion.h"
#include "reservations/DAO_Reservas.h"
#include "session/Dao_Pw.h"
#include "session/Frmmesero.h"
#include "session/RegistroPantallas.h"
#include "session/clsUsuario.h"
#include "fixtures/CapturaPng.h"

#include <QTimer>
#include <QToolButton>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyleFactory>
#include <QProxyStyle>
#include <QHeaderView>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// A key pressed in a box, as the keyboard sends it.
void Tecla(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class PedidoMostradorTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000, QStringLiteral("Platos"), QStringLiteral("Cocina"))
            .Producto(QStringLiteral("102"), QStringLiteral("Sopa"), 9000, QStringLiteral("Platos"), QStringLiteral("Cocina"))
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"));
        for (auto [area, impresora] : {std::pair{"Cocina", "Cocina"}, {"Bar", "Bar"}})
            db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, 'Ninguna')"),
                          QStringLiteral("IMPRIME ") + QLatin1String(area), QString::fromLatin1(impresora));
        SinMediosPago(db());
        for (auto [clave, nombre, vr] : {std::tuple{"Efectivo", "Efectivo", "0"}, {"Visa", "Visa", "3"}})
            db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES (?, ?, ?, 1)"),
                          QStringLiteral("Medios de Pago ") + QLatin1String(clave), QString::fromLatin1(nombre), QString::fromLatin1(vr));
        // Products without tax still carry their tax kind's row under the common regime.
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto0', 'Ninguno', '0')"));
        auto& e = Estado();
        e.ImpresorasArea = imprimir(db()).ListaImpresoras();
        e.ImprimirAlGrabar = QStringLiteral("Aplica");
        e.NumeroCopiasFacturas = 1;
        e.AbrirCajonPorPagoEfectivo = true;
        e.ImprimirComandaMostrador = true;
        e.ModoImpresionComanda = QStringLiteral("Impresora");
        e.NumeroDeComandas = 1;
        e.ValorDescuento = 10;
        InstalarImpresion();
        MapaDeMesas();
        ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    }
    void TearDown() override {
        pantalla_.reset();
        ZonasCargadas() = {RegZona{}};
        PruebaImpresion::TearDown();
    }
    void MapaDeMesas() { MapaDeMesas({{"4", 500.0}, {"7", 3000.0}, {"9", 5500.0}}); }
    // One room, "Salón", holding the given tables side by side.
    void MapaDeMesas(std::initializer_list<std::pair<const char*, double>> mesasEnFila) {
        std::vector<RegZona> zonas(1);
        zonas[0].Nombre = QStringLiteral("Salón");
        std::vector<RegMesa> mesas;
        for (auto [id, left] : mesasEnFila) {
            RegMesa m;
            m.IdMesa = QString::fromLatin1(id);
            m.PosicionX = 800;
            m.PosicionY = left;
            m.Ancho = 1500;
            m.Alto = 1200;
            m.Activa = true;
            mesas.push_back(m);
        }
        GuardarMapaMesas(db(), zonas, mesas);
        ZonasCargadas() = DAO_Zonas(db()).ListaZonas();
    }
    // The cashier of the fixture, with the rights of the screen.
    static void Derechos() {
        auto& u = UsuarioSesion();
        int id = 1;
        for (const char* f : {"Registrar Comandas", "Cerrar Cuentas", "Abrir Cajon Monedero", "Registrar Descuento", "Registrar Domicilios",
                              "Imprimir Pre-Cuenta", "Trasladar Mesas", "Registrar Cortesias"})
            u.acceso.addFuncion(clsFuncion{true, id++, QStringLiteral("Comandas"), QString::fromUtf8(f), QStringLiteral("CAJERO")});
        u.acceso.Entidades[QStringLiteral("Comandas")] = true;
        Estado().MediosPagoUsuario = DAO_XX0100().getMediosPago(true);
    }
    frmPedidoMostrador& Abrir(QSize tamano = {1024, 768}) {
        Derechos();
        pantalla_ = std::make_unique<frmPedidoMostrador>();
        pantalla_->dialogos.Empleado = [](const QString&) { return 0; };
        pantalla_->setWindowState(Qt::WindowNoState);
        pantalla_->resize(tamano);
        pantalla_->show();
        QApplication::processEvents();
        return *pantalla_;
    }
    // Table 7 with two products, a service of 10% and the payment grid of cash open: its rows
    // are the total, the tip and the change.
    QTableWidget* CobroDeLaMesa7() {
        Estado().PorcentajeServicio = 10;
        dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
        Abrir();
        AbrirMesa(QStringLiteral("7"));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        return Hijo<QTableWidget>(QStringLiteral("FlexPago"));
    }
    // A stored table opened from the map, as the cashier does.
    void AbrirMesa(const QString& mesa) {
        Tocar(QStringLiteral("cmdEditarMesas"));
        Mesa(mesa)->click();
        QApplication::processEvents();
    }
    template <class T = QPushButton>
    T* Hijo(const QString& nombre) {
        T* w = pantalla_->findChild<T*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    void Tocar(const QString& nombre) {
        auto* b = Hijo(nombre);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisibleTo(pantalla_.get())) << nombre.toStdString();
        ASSERT_TRUE(b->isEnabled()) << nombre.toStdString();
        b->click();
        QApplication::processEvents();
    }
    // A product by its caption, from whichever category shows it.
    void Producto(const QString& nombre) {
        auto& p = *pantalla_;
        for (const QString& categoria : DAO_Productos(db()).getCategorias(QString())) {
            p.CargarProductosCategoria(categoria);
            for (size_t i = 0; i < p.Logica().ProductosBotones.size(); ++i)
                if (p.Logica().ProductosBotones[i].NombreProducto == nombre) {
                    Tocar(QStringLiteral("ButtonProducto_%1").arg(i));
                    return;
                }
        }
        ADD_FAILURE() << "sin producto " << nombre.toStdString();
    }
    QPushButton* Mesa(const QString& id) {
        for (QPushButton* b : pantalla_->findChild<TableroMesas*>(QStringLiteral("TableroMesas"))->MatComMesas)
            if (b->text() == id) return b;
        ADD_FAILURE() << "sin mesa " << id.toStdString();
        return nullptr;
    }
    long long Lineas(const QString& where, const QVariantList& p = {}) { return Contar(db(), QStringLiteral("Comandas WHERE ") + where, p); }
    void Captura(const QString& nombre) {
        const QDir carpeta(QStringLiteral(TESSMAR_CARPETA_CAPTURAS));
        const QString archivo = QStringLiteral("%1-%2x%3.png").arg(nombre).arg(pantalla_->width()).arg(pantalla_->height());
        EXPECT_TRUE(GuardarPng(pantalla_->grab(), carpeta.filePath(archivo)));
        EXPECT_EQ(ProblemasTactiles(pantalla_.get()), QStringList()) << nombre.toStdString();
    }

    std::unique_ptr<frmPedidoMostrador> pantalla_;
};

// A price list imported into one category: the screen makes the buttons of one page only, steps
// through the pages both ways (wrapping around) and sells a product of a later page.
TEST_F(PedidoMostradorTest, ABigCategoryIsShownAPageAtATime) {
    db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1799) "
                                 "SELECT 5000 + i, 'Item ' || CAST(10000 + i AS TEXT), 1000, 'Lista', 'Cocina', 0, 0 FROM n"));
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    auto& p = Abrir();
    const auto botones = [&] {
        int n = 0;
        for (auto* b : p.findChildren<QPushButton*>())
            if (b->objectName().startsWith(QLatin1String("ButtonProducto_"))) ++n;
        return n;
    };
    p.CargarProductosCategoria(QStringLiteral("Lista"));
    QSet<QString> vistos;
    const int paginas = (1800 + 57) / 58;
    for (int k = 0; k < paginas; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LE(botones(), LogicaPedidoMostrador::kProductosPanel + 1) << "the page's products, two page buttons and the marker";
        EXPECT_TRUE(Hijo<QLabel>(QStringLiteral("LabelTituloCategoria"))->text().endsWith(QStringLiteral("(página %1 de %2)").arg(k + 1).arg(paginas)));
        for (const auto& r : p.Logica().ProductosBotones) vistos.insert(r.NombreProducto);
        Tocar(QStringLiteral("ButtonProducto_siguiente"));
    }
    EXPECT_EQ(vistos.size(), 1800) << "every product on one page";
    const QString primeraDeLaPagina = p.Logica().ProductosBotones.front().NombreProducto;
    Tocar(QStringLiteral("ButtonProducto_anterior"));
    EXPECT_EQ(p.Logica().ProductosBotones.size(), 1800u - 58u * (paginas - 1)) << "back from the first comes the last";
    Tocar(QStringLiteral("ButtonProducto_siguiente"));
    EXPECT_EQ(p.Logica().ProductosBotones.front().NombreProducto, primeraDeLaPagina) << "and on from the last the first";
    Tocar(QStringLiteral("ButtonProducto_siguiente"));
    const QString elegido = p.Logica().ProductosBotones[3].NombreProducto;
    Tocar(QStringLiteral("ButtonProducto_3"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Nombre, elegido);
    // A category that fits shows no page buttons.
    p.CargarProductosCategoria(QStringLiteral("Platos"));
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("ButtonProducto_siguiente")), nullptr);
    EXPECT_EQ(botones(), 3);
}

// Two products, cash handed over, confirmed: one bill, the kitchen and bar tickets, the
// invoice and the drawer pulse; paying again does nothing more.
TEST_F(PedidoMostradorTest, VentaDeMostradorEnEfectivo) {
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    Producto(QStringLiteral("Limonada"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 2);
    EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(31000));
    EXPECT_EQ(p.Logica().ModoPantalla, QStringLiteral("Facturar"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    EXPECT_EQ(p.Logica().EstadoPago, QStringLiteral("Pagando"));
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("frmBilletes"))->isVisible());
    respondedor().respuestas = {true};
    p.Image1_Pulsar(0);  // a note of 50.000
    QApplication::processEvents();
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 2);
    EXPECT_EQ(Lineas(QStringLiteral("ESTADO = 'Pendiente'")), 0);
    const QString texto = Impreso();
    EXPECT_TRUE(texto.contains(QStringLiteral("Bandeja")));
    QStringList impresoras;
    for (const auto& t : captura->trabajos) impresoras << t.impresora;
    EXPECT_TRUE(impresoras.contains(QStringLiteral("Cocina"))) << impresoras.join(u',').toStdString();
    EXPECT_TRUE(impresoras.contains(QStringLiteral("Bar")));
    EXPECT_TRUE(impresoras.contains(QStringLiteral("Caja")));
    EXPECT_TRUE(texto.contains(QString::number(p.Logica().NumeroFactura)));
    ASSERT_EQ(pulsosCajon.size(), 1u);
    EXPECT_EQ(pulsosCajon[0].second, CajonMonedero::Pulso());
    // The change was asked about once, with the amounts.
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("19.000")));
    // Back to a new sale; nothing is left to pay twice.
    EXPECT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("0"));
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("frmPrincipalPago"))->isVisible());
    const int trabajos = static_cast<int>(captura->trabajos.size());
    p.cmdPagoTotal_Click();
    p.Image1_Pulsar(0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas'")), 2);
    EXPECT_EQ(static_cast<int>(captura->trabajos.size()), trabajos);
}

// The means the last account was paid with stays with that account: the next one starts with the
// mark on cash, so an Enter on the means strip never pays it by card.
TEST_F(PedidoMostradorTest, ElMedioDeUnaCuentaNoQuedaElegidoParaLaSiguiente) {
    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    Tocar(QStringLiteral("BtnMedioPago_1"));
    EXPECT_EQ(p.Logica().IndiceMedioPago, 1);
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0) << respondedor().Textos().join(" | ").toStdString();
    Producto(QStringLiteral("Bandeja"));
    EXPECT_EQ(p.Logica().IndiceMedioPago, 0);
    EXPECT_EQ(p.Logica().Mp1, 0);
    EXPECT_TRUE(p.Logica().DescripcionMedioPago.isEmpty());
    // The mark stands around the first means.
    auto* marca = Hijo<QWidget>(QStringLiteral("BtnMedioPago_marca"));
    auto* efectivo = Hijo<QWidget>(QStringLiteral("BtnMedioPago_0"));
    EXPECT_TRUE(marca->geometry().contains(efectivo->geometry().center()));
}

// No at the confirmation keeps the sale on the screen: nothing stored, nothing printed.
TEST_F(PedidoMostradorTest, NoEnLaConfirmacionConservaLaVenta) {
    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    respondedor().respuestas = {false};
    p.Image1_Pulsar(2);  // 10.000 for 9.000
    EXPECT_EQ(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_TRUE(p.Logica().Cobro().Filas.empty());
    EXPECT_EQ(Lineas(QStringLiteral("NOMBREPRODUCTO = 'Sopa'")), 0);
    EXPECT_TRUE(pulsosCajon.empty());
    // Paid exactly by card afterwards, without a drawer.
    Tocar(QStringLiteral("BtnMedioPago_1"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 1);
    EXPECT_TRUE(pulsosCajon.empty());
}

// Five sales wait; a sixth is refused and stays on the screen; one comes back only to an
// empty screen.
TEST_F(PedidoMostradorTest, CuentasEnEsperaCicloYSextaRechazada) {
    auto& p = Abrir();
    for (int i = 0; i < 5; ++i) {
        Producto(i % 2 ? QStringLiteral("Sopa") : QStringLiteral("Bandeja"));
        Tocar(QStringLiteral("CmdEspera"));
        EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
        EXPECT_TRUE(Hijo(QStringLiteral("CmdEsp_%1").arg(i))->isVisible());
    }
    // The hidden grids mirror the slots: header row and the held lines, every column.
    for (int i = 0; i < 5; ++i) {
        auto* g = Hijo<QTableWidget>(QStringLiteral("FlexEspera_%1").arg(i));
        ASSERT_EQ(g->rowCount(), 2) << i;
        EXPECT_EQ(g->columnCount(), ModeloCuenta::ColPImpuesto);
        EXPECT_EQ(g->item(0, ModeloCuenta::ColNombre)->text(), QStringLiteral("Nombre"));
        EXPECT_EQ(g->item(0, ModeloCuenta::ColDescuento)->text(), QStringLiteral("Descuento"));
        EXPECT_EQ(g->item(1, ModeloCuenta::ColNombre)->text(), i % 2 ? QStringLiteral("Sopa") : QStringLiteral("Bandeja"));
        EXPECT_FALSE(g->isVisible());
    }
    Producto(QStringLiteral("Limonada"));
    Tocar(QStringLiteral("CmdEspera"));
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Nombre, QStringLiteral("Limonada"));
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("cinco cuentas")));
    // With a sale in hand a held one does not come back over it.
    Tocar(QStringLiteral("CmdEsp_1"));
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    // Letting the unsent sale go is asked first, as every road that drops it does.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    Tocar(QStringLiteral("CommandReiniciar"));
    Tocar(QStringLiteral("CmdEsp_1"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Nombre, QStringLiteral("Sopa"));
    EXPECT_FALSE(Hijo(QStringLiteral("CmdEsp_1"))->isVisible());
    EXPECT_TRUE(Hijo(QStringLiteral("CmdEsp_0"))->isVisible());
    EXPECT_EQ(Hijo<QTableWidget>(QStringLiteral("FlexEspera_1"))->rowCount(), 1);
    EXPECT_EQ(Hijo<QTableWidget>(QStringLiteral("FlexEspera_0"))->rowCount(), 2);
    EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(9000));
    EXPECT_EQ(Lineas(QStringLiteral("1 = 1 AND NOMBREPRODUCTO <> ?"), {DAO_Comandas::RegistroControl()}), 0);
}

// The sale goes to a table chosen on the map; reopened from the map it shows its stored lines,
// one more line is stored once, and the table is paid by card.
TEST_F(PedidoMostradorTest, MesaElegidaEnElMapa) {
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    Producto(QStringLiteral("Limonada"));
    Tocar(QStringLiteral("BotonVentasMesa"));
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("SSTMapaMesas"))->isVisible());
    QPushButton* siete = Mesa(QStringLiteral("7"));
    ASSERT_TRUE(siete);
    siete->click();
    QApplication::processEvents();
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 2);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
    EXPECT_EQ(p.Logica().ValorPedido, Moneda(31000));

    AbrirMesa(QStringLiteral("7"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 2);
    EXPECT_EQ(p.Logica().ModoPantalla, QStringLiteral("Editar"));
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LblMesa"))->text(), QStringLiteral(" Mesa 7"));
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Linea(0).Enviada());
    Tocar(QStringLiteral("BtnMedioPago_1"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 2);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 0);
    EXPECT_TRUE(pulsosCajon.empty());
}

// A happy-hour drink as the first line still goes to a table by taps: the happy hour's discount
// is worked out again at the table. A discount the cashier gave keeps the sale at the counter.
TEST_F(PedidoMostradorTest, UnaBebidaDeHoraFelizVaALaMesaYUnDescuentoDeCajaNo) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('HFC Bebidas', 'Bebidas', '0')"));
    auto& e = Estado();
    e.HoraFelizHabilitada = true;
    e.HoraFelizInicio = QStringLiteral("09:00:00");
    e.HoraFelizFin = QStringLiteral("12:00:00");
    e.HoraFelizDescuento = 50;
    auto& p = Abrir();
    Producto(QStringLiteral("Limonada"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Descuento, Moneda(3000)) << "la hora feliz no se aplicó";
    Producto(QStringLiteral("Sopa"));
    Tocar(QStringLiteral("BotonVentasMesa"));
    QPushButton* siete = Mesa(QStringLiteral("7"));
    ASSERT_TRUE(siete);
    QTest::mouseClick(siete, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 2);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());

    // A discount the cashier gives at the counter keeps the sale there.
    Producto(QStringLiteral("Bandeja"));
    ASSERT_TRUE(Hijo(QStringLiteral("BotonVentasMesa"))->isVisible());
    p.Logica().Cuenta().DescuentoNivelCuenta = Moneda(1000);
    EXPECT_FALSE(p.Logica().Cuenta().PuedeIrALaMesa());
    // The button stays, and a tap says why the sale cannot go instead of doing nothing.
    p.Logica().Cuenta().CalcularTotalesCuenta();
    ASSERT_TRUE(Hijo(QStringLiteral("BotonVentasMesa"))->isVisible());
    respondedor().registros.clear();
    Tocar(QStringLiteral("BotonVentasMesa"));
    ASSERT_EQ(respondedor().Textos().size(), 1);
    EXPECT_EQ(respondedor().Textos().first(), kVentaSoloMostrador);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 2);
}

// A table 1000 an older map allowed (counter 0 by its number, no table by the map's editor
// now) opens from the map as the table it was served as: titled as a table, with the mark of
// its printed pre-bill, as every table; and the map's editor refuses the number.
TEST_F(PedidoMostradorTest, ATable1000FromAnOlderMapOpensAsATableWithItsPreBillMark) {
    MapaDeMesas({{"7", 500.0}, {"1000", 3000.0}});
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    Tocar(QStringLiteral("BotonVentasMesa"));
    QPushButton* mil = Mesa(QStringLiteral("1000"));
    ASSERT_TRUE(mil);
    mil->click();
    QApplication::processEvents();
    ASSERT_EQ(Lineas(QStringLiteral("IDMESA = '1000' AND ESTADO = 'Pendiente'")), 1);
    // Its pre-bill was printed.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET OK = '1' WHERE IDMESA = '1000'"));

    AbrirMesa(QStringLiteral("1000"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LblMesa"))->text(), QStringLiteral(" Mesa 1000"));
    EXPECT_TRUE(Hijo<QTableView>(QStringLiteral("msgProductosCuenta"))->styleSheet().contains(QStringLiteral("#FFFF80")));

    LogicaConfigMesas mapa;
    mapa.MesasMapa = DAO_Mesas(db()).ListaMesas();
    EXPECT_TRUE(mapa.Problemas().contains(QStringLiteral("La mesa 1000 debe tener un número entre 1 y 999")))
        << mapa.Problemas().join(u'|').toStdString();
}

// With the diners asked, a free table opens the diners box: what the one rule refuses (typed or
// pasted) is told naming the box and sends nothing; 4 sends the order.
TEST_F(PedidoMostradorTest, ComensalesDeUnaMesaLibre) {
    Estado().NumeroPersonasComanda = true;
    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    Tocar(QStringLiteral("BotonVentasMesa"));
    Mesa(QStringLiteral("7"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(Hijo<QWidget>(QStringLiteral("TxtPersonas"))->isVisible());
    auto* comensales = Hijo<QLineEdit>(QStringLiteral("TxtComensales"));
    for (const char* malo : {"1000", "99999999", "-5", "1e300", "2147483648", "abc"}) {
        SCOPED_TRACE(malo);
        respondedor().registros.clear();
        comensales->setText(QString::fromLatin1(malo));
        QTest::keyClick(comensales, Qt::Key_Return);
        EXPECT_TRUE(respondedor().Textos().join(u'|').startsWith(QStringLiteral("Numero de personas: "))) << respondedor().Textos().join(u'|').toStdString();
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7'")), 0);
        EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
        EXPECT_EQ(comensales->text(), QString::fromLatin1(malo));
    }
    comensales->setText(QStringLiteral("4"));
    p.TxtComensales_Enter();
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 1);
    EXPECT_EQ(DAO_Comandas(db()).getPersonasFactura(QStringLiteral("7"), 0), 4);
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("TxtPersonas"))->isVisible());
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
}

// A stored table given one more product and paid at once closes its stored lines with the new
// one under the table's own bill, never as a counter sale that leaves the table open.
TEST_F(PedidoMostradorTest, MesaConUnProductoMasSeCobraEntera) {
    // The locator names new counter sales only: with it on, a stored table is still billed whole.
    for (const auto& [mesa, localizador] : {std::pair{"4", false}, std::pair{"4", true}}) {
        SCOPED_TRACE(localizador ? "con localizador" : "sin localizador");
        Estado().FacturacionLocalizador = localizador;
        dia().Pedido(QString::fromLatin1(mesa), {{QStringLiteral("101"), 1}});
        auto& p = Abrir();
        AbrirMesa(QString::fromLatin1(mesa));
        // The product panel is behind the map here; the product box's Enter still adds one.
        p.CargarProductosCategoria(QStringLiteral("Platos"));
        for (size_t i = 0; i < p.Logica().ProductosBotones.size(); ++i)
            if (p.Logica().ProductosBotones[i].NombreProducto == QStringLiteral("Sopa")) p.ButtonProducto_Click(static_cast<int>(i));
        ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 2);
        EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(34000));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        respondedor().respuestas = {true};
        Tocar(QStringLiteral("cmdPagoTotal"));
        ASSERT_GT(p.Logica().NumeroFactura, 0);
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = ? AND CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {QString::fromLatin1(mesa), p.Logica().NumeroFactura}), 2);
        EXPECT_EQ(Lineas(QStringLiteral("ESTADO = 'Pendiente'")), 0);
    }
}

// "Medio Pago PreCuenta": the pre-bill asks the means and prints the sale under its name.
TEST_F(PedidoMostradorTest, PreCuentaConElMedioDePagoElegido) {
    for (bool preguntar : {false, true}) {
        SCOPED_TRACE(preguntar ? "con medio" : "sin medio");
        Estado().MedioPagoPreCuenta = preguntar;
        Estado().PropinaAntesImprimir = QStringLiteral("0");
        dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
        auto& p = Abrir();
        int preguntas = 0;
        p.dialogos.MedioPreCuenta = [&preguntas] {
            ++preguntas;
            return QStringLiteral("Visa");
        };
        AbrirMesa(QStringLiteral("4"));
        captura->trabajos.clear();
        Tocar(QStringLiteral("ButtonImprimirCuenta"));
        ASSERT_FALSE(captura->trabajos.empty());
        EXPECT_EQ(preguntas, preguntar ? 1 : 0);
        EXPECT_EQ(Impreso().contains(QStringLiteral("ventas Visa")), preguntar);
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE IDMESA = '4'"));
    }
}

// A table with service: what is paid above the account but short of its service can close the
// bill at once with that surplus as the tip.
TEST_F(PedidoMostradorTest, PagoConPropinaParcial) {
    Estado().PorcentajeServicio = 10;
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
    auto& p = Abrir();
    AbrirMesa(QStringLiteral("7"));
    EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, Moneda(3100));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    auto* propina = Hijo<QTableWidget>(QStringLiteral("FlexPago"));
    ASSERT_EQ(propina->rowCount(), 3);
    EXPECT_EQ(propina->item(2, 1)->text(), QStringLiteral("34.100"));
    auto* monto = Hijo<QLineEdit>(QStringLiteral("TxtPago"));
    monto->setText(QStringLiteral("32000"));
    p.TxtPago_Enter();
    EXPECT_EQ(p.Logica().NumeroFactura, 0);
    auto* parcial = Hijo(QStringLiteral("cmdPagoParcial"));
    ASSERT_TRUE(parcial->isVisible());
    EXPECT_EQ(parcial->text(), QStringLiteral("Cancelar Ahora 31.000\ncon Propina de 1.000"));
    EXPECT_EQ(p.Logica().PagoTotalMarcado, 1);
    Tocar(QStringLiteral("cmdPagoParcial"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido propinas' AND VALOR = -1000"), {p.Logica().NumeroFactura}), 1);
}

// The service is one figure from the totals to the invoice, as on the bar-code screen: shown,
// charged and stored alike. A counter sale carries it only with "Propina Mostrador".
TEST_F(PedidoMostradorTest, ServicioMostradoEsElCobradoYElGuardado) {
    struct Caso {
        const char* nombre;
        bool mesa;                  // table 7 from the map, else a counter sale
        int porcentaje;
        bool redondear;
        const char* propinaMostrador;
        Moneda servicio;
    };
    // Bandeja 25000 + Sopa 9000 + Limonada 6000, no tax: base 40000.
    const std::vector<Caso> casos{
        {"mesa guardada", true, 10, false, "0", 4000},
        {"mesa guardada al siete por ciento", true, 7, true, "0", 2800},
        {"mostrador sin propina de mostrador", false, 10, false, "0", 0},
        {"mostrador con propina de mostrador", false, 10, false, "1", 4000},
        {"mostrador con propina, tres por ciento a los 50", false, 3, true, "1", 1200},
        {"sin porcentaje", true, 0, false, "1", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& e = Estado();
        e.PorcentajeServicio = c.porcentaje;
        e.RedondearValores = c.redondear;
        e.PropinaMostrador = QString::fromLatin1(c.propinaMostrador);
        auto& p = Abrir();
        if (c.mesa) {
            dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("102"), 1}, {QStringLiteral("201"), 1}});
            AbrirMesa(QStringLiteral("7"));
        } else {
            for (const char* n : {"Bandeja", "Sopa", "Limonada"}) Producto(QString::fromLatin1(n));
        }
        ASSERT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(40000));
        // Shown.
        EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, c.servicio);
        const FilaTotales* fila = p.Logica().Cuenta().Totales().Fila(QStringLiteral("Servicio Voluntario"));
        EXPECT_EQ(fila ? fila->Valor : Moneda(), c.servicio);
        // Charged.
        Tocar(QStringLiteral("BtnMedioPago_1"));
        EXPECT_EQ(p.Logica().Cobro().ValorPropina, c.servicio);
        Tocar(QStringLiteral("cmdPagoTotal"));
        ASSERT_GT(p.Logica().NumeroFactura, 0) << respondedor().Textos().join(" | ").toStdString();
        // Stored.
        const Moneda guardado = Moneda::DesdeDouble(
            db().QueryLista(QStringLiteral("SELECT COALESCE(SUM(-VALOR), 0) AS p FROM Comandas WHERE IDFACTURA = ? AND "
                                           "NOMBREPRODUCTO = 'Valor recibido propinas'"),
                            {p.Logica().NumeroFactura})
                .Real(QStringLiteral("p")));
        EXPECT_EQ(guardado, c.servicio);
        pantalla_.reset();
    }
}

// A counter sale taken back from the pending list is still a counter sale: without "Propina
// Mostrador" it proposes no service, whether the screen was selling at the counter or at a table.
TEST_F(PedidoMostradorTest, UnaVentaDeMostradorRecobradaNoPideUnServicioQueNoTuvo) {
    Estado().PorcentajeServicio = 10;
    Estado().PropinaMostrador = QStringLiteral("0");
    for (const bool desdeMesa : {false, true}) {
        SCOPED_TRACE(desdeMesa);
        dia().Pedido(QStringLiteral("1002"), {{QStringLiteral("102"), 1}});
        auto& p = Abrir();
        if (desdeMesa) AbrirMesa(QStringLiteral("7"));
        p.ListarMostradorPendientes();
        p.FlexMostrador_Click(1);
        ASSERT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("1002"));
        ASSERT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(9000));
        EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, Moneda());
        const FilaTotales* fila = p.Logica().Cuenta().Totales().Fila(QStringLiteral("Servicio Voluntario"));
        EXPECT_EQ(fila ? fila->Valor : Moneda(), Moneda());
        Tocar(QStringLiteral("BtnMedioPago_1"));
        EXPECT_EQ(p.Logica().Cobro().ValorPropina, Moneda());
        Tocar(QStringLiteral("cmdPagoTotal"));
        ASSERT_GT(p.Logica().NumeroFactura, 0) << respondedor().Textos().join(" | ").toStdString();
        EXPECT_EQ(Lineas(QStringLiteral("IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido propinas'"), {p.Logica().NumeroFactura}), 0);
        pantalla_.reset();
    }
}

// The tip editor takes digits, backspace and the decimal comma only: "-20000" once lowered the bill.
TEST_F(PedidoMostradorTest, ElEditorDePropinaSoloTomaDigitosYComa) {
    auto* grilla = CobroDeLaMesa7();
    ASSERT_EQ(grilla->rowCount(), 3);
    auto& p = *pantalla_;
    emit grilla->cellClicked(1, 1);
    auto* propina = Hijo<QLineEdit>(QStringLiteral("txtPivotePropina"));
    ASSERT_TRUE(propina->isVisible());
    propina->clear();
    for (const QChar c : QStringLiteral("-20x00")) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(propina, &tecla);
    }
    EXPECT_EQ(propina->text(), QStringLiteral("2000"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(propina, &enter);
    EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, Moneda(2000));
    EXPECT_EQ(grilla->item(2, 1)->text(), QStringLiteral("33.000"));
}

// A courtesy: its button waits for a concept; the sale is stored and becomes a courtesy, no bill.
TEST_F(PedidoMostradorTest, CortesiaConSuConcepto) {
    Estado().ConceptosCortesias = {QStringLiteral("Cortesia Gerencia"), QStringLiteral("Cumpleaños")};
    auto& p = Abrir();
    // A cashier who may give courtesies has their means among his buttons.
    RegMedioPago cortesia;
    cortesia.Nombre = QStringLiteral("Medios de Pago Cortesia");
    cortesia.Descripcion = QStringLiteral("Cortesia");
    cortesia.Vr = QStringLiteral("9");
    Estado().MediosPagoUsuario.push_back(cortesia);
    p.NuevoPedido();
    Producto(QStringLiteral("Sopa"));
    int boton = -1;
    for (size_t i = 0; i < Estado().MediosPagoUsuario.size(); ++i)
        if (Estado().MediosPagoUsuario[i].Descripcion == QStringLiteral("Cortesia")) boton = static_cast<int>(i);
    ASSERT_GE(boton, 0);
    Tocar(QStringLiteral("BtnMedioPago_%1").arg(boton));
    EXPECT_FALSE(Hijo(QStringLiteral("cmdPagoTotal"))->isEnabled());
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("CmboCortesia"))->isVisible());
    p.CmboCortesia_Click(1);
    EXPECT_EQ(p.Logica().ConceptoCortesia, QStringLiteral("Cumpleaños"));
    EXPECT_EQ(Hijo(QStringLiteral("cmdPagoTotal"))->text(), QStringLiteral("Cumpleaños"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    EXPECT_EQ(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("NOMBREPRODUCTO = 'Sopa' AND ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Rvent WHERE NOMBREPRODUCTO = 'Sopa' AND CONCEPTO = ?"), {QStringLiteral("Cumpleaños")}), 1);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
    EXPECT_TRUE(pulsosCajon.empty());
}

// A courtesy chosen while the cashier held the right, which is then taken away, is not given:
// the payment asks the right as it stands, and the sale stays on screen as it was.
TEST_F(PedidoMostradorTest, UnaCortesiaPideSuDerechoAlPagarla) {
    Estado().ConceptosCortesias = {QStringLiteral("Cortesia Gerencia")};
    auto& p = Abrir();
    RegMedioPago cortesia;
    cortesia.Descripcion = QStringLiteral("Cortesia");
    cortesia.Vr = QStringLiteral("9");
    Estado().MediosPagoUsuario.push_back(cortesia);
    p.NuevoPedido();
    Producto(QStringLiteral("Sopa"));
    int boton = -1;
    for (size_t i = 0; i < Estado().MediosPagoUsuario.size(); ++i)
        if (Estado().MediosPagoUsuario[i].Descripcion == QStringLiteral("Cortesia")) boton = static_cast<int>(i);
    ASSERT_GE(boton, 0);
    Tocar(QStringLiteral("BtnMedioPago_%1").arg(boton));
    p.CmboCortesia_Click(0);
    ASSERT_TRUE(Hijo(QStringLiteral("cmdPagoTotal"))->isEnabled());
    UsuarioSesion().acceso.Funciones.erase(QStringLiteral("Registrar Cortesias"));
    respondedor().registros.clear();
    Tocar(QStringLiteral("cmdPagoTotal"));
    EXPECT_TRUE(respondedor().Textos().contains(QStringLiteral("No tiene acceso a esta opción"))) << respondedor().Textos().join(u'|').toStdString();
    EXPECT_EQ(Contar(db(), QStringLiteral("Rvent WHERE NOMBREPRODUCTO = 'Sopa'")), 0);
    EXPECT_FALSE(p.Logica().Cuenta().Modelo().Vacia());
}

// A whole account moved with the right button to an occupied table asks first.
TEST_F(PedidoMostradorTest, TrasladoDeMesaConElBotonDerecho) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
    dia().Pedido(QStringLiteral("9"), {{QStringLiteral("102"), 1}});
    auto& p = Abrir();
    AbrirMesa(QStringLiteral("4"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    respondedor().respuestas = {false};
    p.MatComMesas_SoltarDerecho(QStringLiteral("9"));
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("Ojo, La mesa 9 Esta Ocupada")));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '4' AND ESTADO = 'Pendiente'")), 1);
    p.MatComMesas_SoltarDerecho(QStringLiteral("7"));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '4' AND ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 1);
    EXPECT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("7"));
}

// Lines of an open table moved to another: a second touch on a line takes it off the list, a
// line of more than one unit asks how many, and a quantity above the line's is not moved.
TEST_F(PedidoMostradorTest, TrasladoDeProductosValidaLaCantidad) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 2}, {QStringLiteral("102"), 1}, {QStringLiteral("201"), 3}});
    auto& p = Abrir();
    AbrirMesa(QStringLiteral("4"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 3);
    Tocar(QStringLiteral("cmdTrasladoProducto_0"));
    EXPECT_TRUE(Hijo(QStringLiteral("cmdTrasladoProducto_1"))->isVisible());
    for (int fila : {0, 1, 2, 2}) p.msgProductosCuenta_Click(fila);
    ASSERT_EQ(p.Logica().LineasTraslado.size(), 2u);
    respondedor().respuestas = {1.0};
    p.MatComMesas_Click(QStringLiteral("9"));
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = '9' AND ESTADO = 'Pendiente'")), 2);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '4' AND NOMBREPRODUCTO = 'Bandeja' AND CANTIDAD = -1")), 1);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '9' AND NOMBREPRODUCTO = 'Sopa'")), 1);
    EXPECT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("9"));

    // Five of a line of three are refused: the line stays where it was.
    Mesa(QStringLiteral("4"))->click();
    QApplication::processEvents();
    Tocar(QStringLiteral("cmdTrasladoProducto_0"));
    for (int i = 0; i < p.Logica().Cuenta().Modelo().Cantidad(); ++i)
        if (p.Logica().Cuenta().Modelo().Linea(i).Nombre == QStringLiteral("Limonada")) p.msgProductosCuenta_Click(i);
    respondedor().respuestas = {5.0};
    p.MatComMesas_Click(QStringLiteral("9"));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '4' AND NOMBREPRODUCTO = 'Limonada' AND CANTIDAD = -3")), 1);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '9' AND NOMBREPRODUCTO = 'Limonada'")), 0);
}

// With tables named freely, an empty name sends nothing; a name is trimmed and receives the sale.
TEST_F(PedidoMostradorTest, MesaVariableConNombre) {
    Estado().ComandaMesaVariable = true;
    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    respondedor().respuestas = {QStringLiteral("   ")};
    p.SeleccionarZona(0);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(Lineas(QStringLiteral("NOMBREPRODUCTO = 'Sopa'")), 0);
    respondedor().respuestas = {QStringLiteral("  Terraza 3 ")};
    p.SeleccionarZona(0);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = 'Terraza 3' AND ESTADO = 'Pendiente'")), 1);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
}

// A delivery with its customer: the delivery charge, the number taken with the lines, the note
// of the means, the list, and the delivery opened again from the list.
TEST_F(PedidoMostradorTest, DomicilioConSuCliente) {
    const int cliente = static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion) VALUES "
                                                                   "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20') RETURNING IDTERCERO"))
                                             .Entero(QStringLiteral("IDTERCERO")));
    Estado().PorcentajeServicio = 10;
    auto& p = Abrir();
    p.dialogos.Domicilios = [cliente] {
        return frmPedidoMostrador::ClienteElegido{cliente, QStringLiteral("Lucía Pérez"), QStringLiteral("3005551212"),
                                                  QStringLiteral("Cra 5 # 10-20")};
    };
    p.dialogos.MedioPagoDomicilio = [] { return QStringLiteral("Visa"); };
    Producto(QStringLiteral("Bandeja"));
    Tocar(QStringLiteral("BotonDomicilios"));
    EXPECT_TRUE(p.Logica().ModoDomicilio());
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("FrmDomicilio"))->isVisible());
    EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, Moneda(3000));
    Tocar(QStringLiteral("CmdRegisDomis"));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '2001' AND ESTADO = 'Pendiente' AND TERCERO = ?"), {QString::number(cliente)}), 1);
    EXPECT_EQ(DAO_Comandas(db()).getDetalleDomicilio(QStringLiteral("2001")).trimmed(), QStringLiteral("Pago en Visa"));
    EXPECT_TRUE(p.Logica().DomicilioRegistrado);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());

    // Registering with no lines tells the user and stores nothing.
    Tocar(QStringLiteral("BotonDomicilios"));
    Tocar(QStringLiteral("CmdRegisDomis"));
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("No hay productos seleccionados para el domicilio")));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '2002'")), 0);

    Tocar(QStringLiteral("cmdEditarMesas"));
    auto* lista = Hijo<QTableWidget>(QStringLiteral("ListaDomicilios"));
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(1, 1)->text(), QStringLiteral("Domicilio 1"));
    EXPECT_EQ(lista->item(1, 3)->text(), QStringLiteral("0"));
    p.ListaDomicilios_Click(1);
    // It leaves: nobody has the delivery labour, so it goes without a delivery person; once.
    EXPECT_TRUE(Hijo(QStringLiteral("BtnSalidaDomicilio"))->isEnabled());
    p.BtnSalidaDomicilio_Click();
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '2001' AND DESP = 'S' AND TDM > 0")), 1);
    EXPECT_EQ(lista->item(1, 3)->text(), QStringLiteral("1"));
    EXPECT_FALSE(Hijo(QStringLiteral("BtnSalidaDomicilio"))->isEnabled());
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LblMesa"))->text(), QStringLiteral(" Domicilio 1"));
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelNombreClienteDomicilio"))->text(), QStringLiteral("Lucía Pérez"));
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelTelefonoClienteDomicilio"))->text(), QStringLiteral("3005551212"));
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelDireccionClienteDomicilio"))->text(), QStringLiteral("Cra 5 # 10-20"));
    EXPECT_EQ(Hijo<QLineEdit>(QStringLiteral("TextDetalleDomicilio"))->text().trimmed(), QStringLiteral("Pago en Visa"));
    Tocar(QStringLiteral("BtnMedioPago_1"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '2001' AND CONCEPTO = 'Ventas'")), 1);
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelNombreClienteDomicilio"))->text(), QString());
}

// A delivery keeps the means it was registered with: opened again from the list, the mark stands
// on that means and the marked button pays with it. One registered without a means, or stored
// before the means was kept, opens on the first means as any account does.
TEST_F(PedidoMostradorTest, UnDomicilioSePagaConElMedioConQueSeRegistro) {
    const int cliente = static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion) VALUES "
                                                                   "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20') RETURNING IDTERCERO"))
                                             .Entero(QStringLiteral("IDTERCERO")));
    const struct {
        const char* medio;
        bool guardadoAntes;  // the row as a delivery stored before the means was kept
        int marca;
        const char* especie;
        const char* detalle;
    } casos[] = {
        {"Visa", false, 1, "Tarjeta", "Visa"},
        {"Efectivo", false, 0, "Efectivo", "Efectivo"},
        {"Visa", true, 0, "Efectivo", "Efectivo"},
    };
    auto& p = Abrir();
    p.dialogos.Domicilios = [cliente] {
        return frmPedidoMostrador::ClienteElegido{cliente, QStringLiteral("Lucía Pérez"), QStringLiteral("3005551212"),
                                                  QStringLiteral("Cra 5 # 10-20")};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.medio) + (c.guardadoAntes ? " stored before" : ""));
        p.dialogos.MedioPagoDomicilio = [&c] { return QString::fromUtf8(c.medio); };
        Producto(QStringLiteral("Bandeja"));
        Tocar(QStringLiteral("BotonDomicilios"));
        Tocar(QStringLiteral("CmdRegisDomis"));
        const QString mesa = db().Query(QStringLiteral("SELECT MAX(IDMESA) AS M FROM Comandas WHERE ESTADO = 'Pendiente' AND CONCEPTO = 'Ventas'"))
                                 .Texto(QStringLiteral("M"));
        ASSERT_FALSE(mesa.isEmpty());
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = ? AND MEDIOPAGO = ?"), {mesa, QString::fromUtf8(c.medio)}), 1);
        if (c.guardadoAntes) db().Ejecutar(QStringLiteral("UPDATE Comandas SET MEDIOPAGO = NULL WHERE IDMESA = ?"), mesa);
        Tocar(QStringLiteral("cmdEditarMesas"));
        auto* lista = Hijo<QTableWidget>(QStringLiteral("ListaDomicilios"));
        int fila = -1;
        for (int f = 1; f < lista->rowCount(); ++f)
            if (p.Logica().CuentaDomicilioListada(f) == mesa) fila = f;
        ASSERT_GT(fila, 0);
        p.ListaDomicilios_Click(fila);
        EXPECT_EQ(p.Logica().IndiceMedioPago, c.marca);
        auto* marca = Hijo<QWidget>(QStringLiteral("BtnMedioPago_marca"));
        auto* marcado = Hijo<QWidget>(QStringLiteral("BtnMedioPago_%1").arg(c.marca));
        EXPECT_TRUE(marca->geometry().contains(marcado->geometry().center()));
        const int antes = p.Logica().NumeroFactura;
        Tocar(QStringLiteral("BtnMedioPago_marca"));
        respondedor().respuestas = {true, true};
        Tocar(QStringLiteral("cmdPagoTotal"));
        ASSERT_GT(p.Logica().NumeroFactura, antes) << respondedor().Textos().join(" | ").toStdString();
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = ? AND NOMBREPRODUCTO = 'Valor recibido ventas' AND ESPECIE = ? AND DETALLE = ?"),
                         {mesa, QString::fromUtf8(c.especie), QString::fromUtf8(c.detalle)}),
                  1);
    }
}

// The means picker "Registrar Domicilio" opens says what it is for: a touch station has no title bar.
TEST_F(PedidoMostradorTest, ElSelectorDelMedioDelDomicilioDiceParaQueEs) {
    auto& p = Abrir();
    QString titulo;
    bool visible = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<dlgMediosPago*>(w); d && d->isVisible()) {
                auto* l = d->findChild<QLabel*>(QStringLiteral("lblTitulo"));
                titulo = l ? l->text() : QString();
                visible = l && l->isVisible();
                if (auto* b = d->findChild<QToolButton*>(QStringLiteral("BtnMedioPago_1"))) b->click();
            }
    });
    const QString medio = p.dialogos.MedioPagoDomicilio();
    EXPECT_EQ(titulo, QStringLiteral("Medio de Pago del Domicilio"));
    EXPECT_TRUE(visible);
    EXPECT_EQ(medio, QStringLiteral("Visa"));
}

// A new sale paid at once from the counter with its customer, a delivery (with no "Registrar
// Domicilio" first) or a counter sale the customer was assigned to: the customer is the
// invoice's, on every line the sale stored, on the invoice printed with the sale and on the
// invoice read again later.
TEST_F(PedidoMostradorTest, UnaVentaCobradaAlMomentoFacturaASuCliente) {
    const int cliente = static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion) VALUES "
                                                                   "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20') RETURNING IDTERCERO"))
                                             .Entero(QStringLiteral("IDTERCERO")));
    // Another customer first, so that the sale's is not the only one a stray id could name.
    db().Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('7002', 'Otro Cliente')"));
    Estado().DatoFacturaClienteNombre = true;
    Estado().DatoFacturaClienteTelefono = true;
    const frmPedidoMostrador::ClienteElegido elegido{cliente, QStringLiteral("Lucía Pérez"), QStringLiteral("3005551212"),
                                                     QStringLiteral("Cra 5 # 10-20")};
    const struct {
        const char* nombre;
        const char* boton;  // where the cashier picks the customer
        TipoCuenta tipo;
    } casos[] = {
        {"un domicilio", "BotonDomicilios", TipoCuenta::Domicilio},
        {"una venta de mostrador con su cliente", "cmdAsignarCliente", TipoCuenta::Mostrador},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& p = Abrir();
        p.dialogos.Domicilios = p.dialogos.AsignarCliente = [elegido] { return elegido; };
        captura->trabajos.clear();
        Producto(QStringLiteral("Bandeja"));
        Producto(QStringLiteral("Limonada"));
        Tocar(QString::fromLatin1(c.boton));
        EXPECT_EQ(p.Logica().ModoDomicilio(), c.tipo == TipoCuenta::Domicilio);
        Tocar(QStringLiteral("BtnMedioPago_1"));
        Tocar(QStringLiteral("cmdPagoTotal"));
        const int n = p.Logica().NumeroFactura;
        ASSERT_GT(n, 0) << respondedor().Textos().join(u'|').toStdString();

        auto rs = db().Query(QStringLiteral("SELECT IDMESA, TERCERO FROM Comandas WHERE CONCEPTO = 'Ventas' AND IDFACTURA = ? ORDER BY IDCOMANDA"), n);
        int lineas = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++lineas) {
            SCOPED_TRACE(lineas);
            EXPECT_EQ(TipoDeCuenta(rs.Texto(QStringLiteral("IDMESA"))), c.tipo);
            EXPECT_EQ(rs.Texto(QStringLiteral("TERCERO")).trimmed(), QString::number(cliente));
        }
        EXPECT_EQ(lineas, 2);
        const QString impreso = Impreso();
        EXPECT_TRUE(impreso.contains(QStringLiteral("Nombre: Lucía Pérez"), Qt::CaseInsensitive)) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QStringLiteral("Telefono: 3005551212"))) << impreso.toStdString();
        int numero = n;
        QString mesa;
        const RegFactura leida = DAO_Comandas(db()).CargarFactura(numero, mesa, Moneda());
        EXPECT_EQ(leida.Cliente.IdTercero, cliente);
        EXPECT_EQ(leida.Cliente.Nombre, QStringLiteral("Lucía Pérez"));
    }
}

// A product on a configured tax sells with it whatever the regime the settings name (an
// unnamed one as on a fresh database, or another): the invoice's line keeps its tax.
TEST_F(PedidoMostradorTest, UnImpuestoConfiguradoLlegaALaFacturaConCualquierRegimen) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto19', 'IVA 19', '19')"));
    dia().Producto(QStringLiteral("301"), QStringLiteral("Cerveza"), 11900, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 19);
    for (const char* regimen : {"", "Simplificado", "Comun"}) {
        SCOPED_TRACE(regimen);
        Estado().Regimen = QString::fromLatin1(regimen);
        ProductosCargados() = DAO_Productos(db()).getProductosVenta();
        auto& p = Abrir();
        Producto(QStringLiteral("Cerveza"));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        respondedor().respuestas = {true};
        p.Image1_Pulsar(0);
        ASSERT_GT(p.Logica().NumeroFactura, 0);
        auto rs = db().Query(QStringLiteral("SELECT IMPX, IMPVR FROM Comandas WHERE CONCEPTO = 'Ventas' AND IDFACTURA = ?"),
                             p.Logica().NumeroFactura);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))), Moneda(1900));
        EXPECT_EQ(rs.Texto(QStringLiteral("IMPX")).trimmed(), QStringLiteral("IVA 19"));
    }
}

// The natural road to a held delivery: "Pendientes", its tab, one tap on it. The tap opens the
// delivery itself, with its customer and the configured delivery fee, and paying it bills its
// lines once, under the delivery, leaving nothing pending and no counter account behind.
TEST_F(PedidoMostradorTest, UnToqueEnElDomicilioPendienteLoAbreYSeCobraUnaVez) {
    const int cliente = static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion, Mail) VALUES "
                                                                   "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20', 'No Definido') "
                                                                   "RETURNING IDTERCERO"))
                                             .Entero(QStringLiteral("IDTERCERO")));
    Estado().ValorDomicilio = Moneda(3000);
    auto& p = Abrir();
    p.dialogos.Domicilios = [cliente] {
        return frmPedidoMostrador::ClienteElegido{cliente, QStringLiteral("Lucía Pérez"), QStringLiteral("3005551212"),
                                                  QStringLiteral("Cra 5 # 10-20")};
    };
    p.dialogos.MedioPagoDomicilio = [] { return QStringLiteral("Efectivo"); };
    Producto(QStringLiteral("Limonada"));
    Tocar(QStringLiteral("BotonDomicilios"));
    Tocar(QStringLiteral("CmdRegisDomis"));
    ASSERT_EQ(Lineas(QStringLiteral("IDMESA = '2001' AND ESTADO = 'Pendiente'")), 1);

    Tocar(QStringLiteral("cmdPendientes"));
    auto* mapa = Hijo<QTabWidget>(QStringLiteral("SSTMapaMesas"));
    mapa->setCurrentIndex(1);
    auto* lista = Hijo<QTableWidget>(QStringLiteral("ListaDomicilios"));
    ASSERT_EQ(lista->rowCount(), 2);
    ASSERT_EQ(lista->item(1, 1)->text(), QStringLiteral("Domicilio 1"));
    p.ListaDomicilios_Click(1);
    QApplication::processEvents();
    EXPECT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("2001"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LblMesa"))->text(), QStringLiteral(" Domicilio 1"));
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelNombreClienteDomicilio"))->text(), QStringLiteral("Lucía Pérez"));
    // The delivery's own frame shows the address too, not a placeholder beside it.
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelDireccion"))->text(), QStringLiteral("Cra 5 # 10-20"));

    Tocar(QStringLiteral("BtnMedioPago_0"));
    EXPECT_EQ(p.Logica().Cobro().ValorPropina, Moneda(3000));
    auto* grilla = Hijo<QTableWidget>(QStringLiteral("FlexPago"));
    ASSERT_GE(grilla->rowCount(), 2);
    EXPECT_EQ(grilla->item(1, 0)->text(), QStringLiteral("Valor Domicilio"));
    respondedor().respuestas = {true, true, true};
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas'")), 1);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND IDMESA = '2001'")), 1);
    EXPECT_EQ(Contar(db(), QStringLiteral("(SELECT DISTINCT IDFACTURA FROM Comandas WHERE CONCEPTO = 'Ventas') f")), 1);
}

// The discount panel: 10 % of 31.000 with "Valor Descuento" 10 is accepted; the typed amount
// above the limit is refused and the account keeps the approved one.
TEST_F(PedidoMostradorTest, DescuentoAprobado) {
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    Producto(QStringLiteral("Limonada"));
    Tocar(QStringLiteral("BotonDescuentos"));
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("PicDescuento"))->isVisible());
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("FrameOperaciones"))->isEnabled());
    Tocar(QStringLiteral("ButtonDescuento_2"));
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("PicDescuento"))->isVisible());
    EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(31000 - 3100));
    EXPECT_EQ(p.Logica().Cuenta().Estado().ConceptoDescuento, QStringLiteral("Descuento Especial"));
    Tocar(QStringLiteral("BotonDescuentos"));
    Hijo<QLineEdit>(QStringLiteral("TxtVrDescuento"))->setText(QStringLiteral("9000"));
    Hijo<QLineEdit>(QStringLiteral("TxtConvenio"))->setText(QStringLiteral("Socio del club"));
    Tocar(QStringLiteral("cmdAprobarDescuento"));
    // The refusal names the cap and where it is set.
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral(
        "El descuento supera el tope permitido (10%). El tope se fija en Configuración, pestaña «Descuentos»")));
    EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(31000 - 3100));
    EXPECT_EQ(p.Logica().Cuenta().Estado().ConceptoDescuento, QStringLiteral("Descuento Especial"));
    // After the refusal the panel stays open over the products: a tap there adds nothing.
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("PicDescuento"))->isVisible());
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("frmProductos"))->isEnabled());
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("FrameOperaciones"))->isEnabled());
    Hijo(QStringLiteral("ButtonProducto_0"))->click();
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 2);
    // A corrected amount is approved there and closes it.
    Hijo<QLineEdit>(QStringLiteral("TxtVrDescuento"))->setText(QStringLiteral("2000"));
    Tocar(QStringLiteral("cmdAprobarDescuento"));
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("PicDescuento"))->isVisible());
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("FrameOperaciones"))->isEnabled());
    EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(31000 - 2000));
}

// Ready-made notes: the product's and its category's listed in order, two chosen for the line,
// a new one stored under the category, and the wide view that opens and closes the same.
TEST_F(PedidoMostradorTest, PreferenciasDeLaLinea) {
    for (auto [clave, nota] : {std::pair{"Platos", "SIN SAL"}, {"Bandeja", "BIEN ASADA"}, {"Bebidas", "CON HIELO"}})
        db().Ejecutar(QStringLiteral("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES (?, ?)"), QString::fromUtf8(clave),
                      QString::fromUtf8(nota));
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    auto* boton = Hijo(QStringLiteral("ButtonProducto_0"));
    p.AbrirPreferencias(QStringLiteral("Bandeja"), QStringLiteral("Platos"), boton);
    auto* lista = Hijo<QListWidget>(QStringLiteral("FlexPreferencias"));
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("BIEN ASADA"));
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("SIN SAL"));
    EXPECT_EQ(lista->item(2)->text(), QStringLiteral("Incluir uno Nuevo"));
    // The row under the pointer stands out and becomes the current one.
    for (int fila : {1, 2}) {
        p.FlexPreferencias_MouseMove(fila);
        for (int i = 0; i < lista->count(); ++i)
            EXPECT_EQ(lista->item(i)->background().color(), i == fila ? QColor(0, 255, 255) : QColor(255, 255, 255)) << fila << i;
        EXPECT_EQ(lista->currentRow(), fila);
    }
    p.FlexPreferencias_MouseMove(7);
    EXPECT_EQ(lista->currentRow(), 2);
    p.FlexPreferencias_Click(0);
    p.FlexPreferencias_Click(1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Detalle, QStringLiteral("BIEN ASADA\r\nSIN SAL"));
    p.FlexPreferencias_Click(2);
    auto* nueva = Hijo<QLineEdit>(QStringLiteral("Txtoo1"));
    ASSERT_TRUE(nueva->isVisible());
    nueva->setText(QStringLiteral("poco picante, sin cebolla y con salsa aparte por favor"));
    p.Txtoo1_Enter();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(Contar(db(), QStringLiteral("Preferenciasx WHERE Categoria = 'Platos' AND Preferencia = ?"),
                          {QStringLiteral("POCO PICANTE, SIN CEBOLLA Y CON SALSA APARTE POR F")}),
              1);

    const int ancho = Hijo<QTableView>(QStringLiteral("msgProductosCuenta"))->columnWidth(ModeloCuenta::ColNombre);
    Tocar(QStringLiteral("Lblmas"));
    EXPECT_TRUE(p.Logica().CuentaAmpliada);
    EXPECT_FALSE(Hijo<QWidget>(QStringLiteral("FrameOperaciones"))->isVisible());
    Tocar(QStringLiteral("Lblmas"));
    EXPECT_FALSE(p.Logica().CuentaAmpliada);
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("FrameOperaciones"))->isVisible());
    EXPECT_EQ(Hijo<QTableView>(QStringLiteral("msgProductosCuenta"))->columnWidth(ModeloCuenta::ColNombre), ancho);
}

// In the enlarged account a tapped line's note opens in an editor under it; Enter keeps the text
// (its lines as the tickets print them), Shift+Enter only breaks a line. A stored line's note is
// stored at once; a line not sent yet carries it when it is sent.
TEST_F(PedidoMostradorTest, NotaDeUnaLineaEnLaCuentaAmpliada) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
    const QString nota = QStringLiteral("SIN SAL\r\nBIEN ASADA");
    for (const bool mesa : {false, true}) {
        auto& p = Abrir();
        if (mesa) AbrirMesa(QStringLiteral("4"));
        else Producto(QStringLiteral("Sopa"));
        ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1) << mesa;
        Tocar(QStringLiteral("Lblmas"));
        ASSERT_TRUE(p.Logica().CuentaAmpliada);
        p.msgProductosCuenta_Click(0);
        auto* editor = Hijo<QPlainTextEdit>(QStringLiteral("TxtOp"));
        ASSERT_TRUE(editor->isVisible()) << mesa;
        QKeyEvent saltoDeLinea(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
        QApplication::sendEvent(editor, &saltoDeLinea);
        EXPECT_TRUE(editor->isVisible()) << mesa;
        EXPECT_TRUE(p.Logica().Cuenta().Modelo().Linea(0).Detalle.isEmpty()) << mesa;
        editor->setPlainText(QStringLiteral("SIN SAL\nBIEN ASADA"));
        Tecla(editor, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible()) << mesa;
        EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Detalle, nota) << mesa;
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE DETALLE = ?"), {nota}), mesa ? 1 : 0) << mesa;
        // Back from the enlarged account, the lines take their usual height again.
        Tocar(QStringLiteral("Lblmas"));
        EXPECT_FALSE(p.Logica().CuentaAmpliada);
        EXPECT_EQ(Hijo<QTableView>(QStringLiteral("msgProductosCuenta"))->rowHeight(0), 27) << mesa;
    }
}

// In the restaurant mode a line not yet sent takes its own discount, typed in a box over the
// line's discount cell: Enter takes a value up to the line's own (anything else leaves the line
// as it was) and the right is asked when Enter is pressed; leaving the box forgets what was typed.
TEST_F(PedidoMostradorTest, DescuentoDeUnaLineaEnModoRestaurante) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
    // Where the box is offered at all.
    struct Oferta {
        int modo;
        bool mesa;  // a stored line of table 4, or a counter line not sent
        bool caja;
    };
    for (const Oferta& o : std::vector<Oferta>{{3, false, true}, {0, false, false}, {3, true, false}}) {
        Estado().ModoFuncionamiento = o.modo;
        auto& p = Abrir();
        if (o.mesa) AbrirMesa(QStringLiteral("4"));
        else Producto(QStringLiteral("Sopa"));
        p.msgProductosCuenta_Click(0);
        EXPECT_EQ(Hijo<QLineEdit>(QStringLiteral("txtDescuentoRegistroComanda"))->isVisible(), o.caja) << o.modo << " " << o.mesa;
    }

    struct Caso {
        const char* texto;
        bool derecho;
        Moneda descuento;
    };
    const std::vector<Caso> casos = {
        {"1000", true, Moneda(1000)}, {"9000", true, Moneda(9000)}, {"9001", true, Moneda()},
        {"-5", true, Moneda()},       {"abc", true, Moneda()},      {"1000", false, Moneda()},
    };
    const QString rechazo = QStringLiteral("No tiene acceso a esta opción");
    for (const auto& c : casos) {
        const std::string caso = std::string(c.texto) + (c.derecho ? " con derecho" : " sin derecho");
        Estado().ModoFuncionamiento = 3;
        auto& p = Abrir();
        Producto(QStringLiteral("Sopa"));
        if (!c.derecho) UsuarioSesion().acceso.Funciones.erase(QStringLiteral("Registrar Descuento"));
        p.msgProductosCuenta_Click(0);
        auto* caja = Hijo<QLineEdit>(QStringLiteral("txtDescuentoRegistroComanda"));
        ASSERT_TRUE(caja->isVisible()) << caso;
        caja->setText(QString::fromLatin1(c.texto));
        respondedor().registros.clear();
        Tecla(caja, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(caja->isVisible()) << caso;
        EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Descuento, c.descuento) << caso;
        EXPECT_EQ(p.Logica().Cuenta().Totales().DescuentoCuenta, c.descuento) << caso;
        EXPECT_EQ(respondedor().Textos().contains(rechazo), !c.derecho) << caso;
    }

    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    p.msgProductosCuenta_Click(0);
    auto* caja = Hijo<QLineEdit>(QStringLiteral("txtDescuentoRegistroComanda"));
    ASSERT_TRUE(caja->isVisible());
    caja->setText(QStringLiteral("500"));
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(caja, &sale);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Descuento, Moneda());
}

// Automatic notes: a new line of a category with notes asks for one; a category without asks nothing.
TEST_F(PedidoMostradorTest, PreferenciasAutomaticas) {
    Estado().PreferenciasAutomaticas = true;
    db().Ejecutar(QStringLiteral("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES ('Platos', 'SIN SAL')"));
    auto& p = Abrir();
    int preguntas = 0;
    p.dialogos.Detalle = [&](const QString& producto, const QString& categoria) {
        ++preguntas;
        EXPECT_EQ(producto, QStringLiteral("Sopa"));
        EXPECT_EQ(categoria, QStringLiteral("Platos"));
        return QStringLiteral("SIN SAL");
    };
    Producto(QStringLiteral("Sopa"));
    Producto(QStringLiteral("Limonada"));
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Detalle, QStringLiteral("SIN SAL"));
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Linea(1).Detalle.isEmpty());
}

// The amount received, the tip and a line's discount are read by the one rule of typed numbers:
// a pasted sign, exponent, word or bar code is told naming the box and changes nothing, where a
// plain conversion dropped it without a word.
TEST_F(PedidoMostradorTest, LasCajasDeValorDelCobroLeenPorLaReglaYNombranLaCaja) {
    struct Caso {
        const char* texto;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"abc", "\"abc\" no es un valor."},
        {"-5", "el valor -5 es negativo."},
        {"1e300", "el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
        {"0012345678905", "un valor que empieza con 0 parece un código de barras leído en la caja."},
    };
    auto* grilla = CobroDeLaMesa7();
    ASSERT_EQ(grilla->rowCount(), 3);
    auto& p = *pantalla_;
    const Moneda propina = p.Logica().Cuenta().Estado().ValorPropina;
    for (const Caso& c : casos) {
        // The amount received, typed or pasted, and taken with Enter.
        auto* pago = Hijo<QLineEdit>(QStringLiteral("TxtPago"));
        pago->setText(QString::fromUtf8(c.texto));
        respondedor().registros.clear();
        Tecla(pago, Qt::Key_Return);
        EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Valor Recibido: ") + QString::fromUtf8(c.mensaje)}) << c.texto;
        EXPECT_EQ(p.Logica().NumeroFactura, 0) << c.texto;
        EXPECT_TRUE(Hijo(QStringLiteral("cmdPagoTotal"))->isEnabled()) << c.texto;
        // The tip, pasted past its key filter.
        emit grilla->cellClicked(1, 1);
        auto* caja = Hijo<QLineEdit>(QStringLiteral("txtPivotePropina"));
        ASSERT_TRUE(caja->isVisible()) << c.texto;
        caja->setText(QString::fromUtf8(c.texto));
        respondedor().registros.clear();
        Tecla(caja, Qt::Key_Return);
        EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("Propina: ") + QString::fromUtf8(c.mensaje)}) << c.texto;
        EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, propina) << c.texto;
    }
}

// What the cashier typed and did not take with Enter is what "Grabar el Pago" charges: the tip
// being edited and the amount received (with its change); a text the rule refuses is told,
// naming its box, and nothing is billed. Both once went unread and the balance was billed.
TEST_F(PedidoMostradorTest, GrabarElPagoTomaLoEscritoSinEnter) {
    struct Caso {
        const char* propina;  // typed into the open tip editor; nullptr: the editor stays closed
        const char* pago;     // typed into the amount received
        const char* mensaje;  // the refusal; "" none
        Moneda propinaCobrada;
        Moneda cambio;
    };
    const std::vector<Caso> casos = {
        {"5.000", "", "", Moneda(5000), Moneda()},
        {nullptr, "50.000", "", Moneda(3100), Moneda(50000 - 34100)},
        {"1.000", "40.000", "", Moneda(1000), Moneda(40000 - 32000)},
        {"-5", "", "Propina: el valor -5 es negativo.", Moneda(), Moneda()},
        {nullptr, "abc", "Valor Recibido: \"abc\" no es un valor.", Moneda(), Moneda()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.propina ? c.propina : "-") + " / " + c.pago);
        TearDown();
        SetUp();
        auto* grilla = CobroDeLaMesa7();
        ASSERT_EQ(grilla->rowCount(), 3);
        auto& p = *pantalla_;
        if (c.propina) {
            emit grilla->cellClicked(1, 1);
            Hijo<QLineEdit>(QStringLiteral("txtPivotePropina"))->setText(QString::fromUtf8(c.propina));
        }
        Hijo<QLineEdit>(QStringLiteral("TxtPago"))->setText(QString::fromUtf8(c.pago));
        respondedor().respuestas = {true};
        respondedor().registros.clear();
        Tocar(QStringLiteral("cmdPagoTotal"));
        if (*c.mensaje) {
            EXPECT_EQ(respondedor().Textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(p.Logica().NumeroFactura, 0);
            EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 2) << "the table stays open";
            continue;
        }
        ASSERT_GT(p.Logica().NumeroFactura, 0) << respondedor().Textos().join(u'|').toStdString();
        auto rs = db().Query(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) AS v FROM Comandas WHERE IDFACTURA = ? AND "
                                            "NOMBREPRODUCTO = 'Valor recibido propinas'"),
                             p.Logica().NumeroFactura);
        EXPECT_EQ(-Moneda::DesdeVariant(rs.Campo(QStringLiteral("v"))), c.propinaCobrada);
        if (!c.cambio.EsCero()) {
            EXPECT_TRUE(respondedor().Textos().join(u'|').contains(FormatoMoneda(c.cambio))) << respondedor().Textos().join(u'|').toStdString();
        }
    }
}

// A line's discount follows the same rule: refused naming the box, the line keeps no discount.
TEST_F(PedidoMostradorTest, ElDescuentoDeLineaLeePorLaReglaYNombraLaCaja) {
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"abc", "Descuento: \"abc\" no es un valor."},
        {"-5", "Descuento: el valor -5 es negativo."},
        {"5\x01", "Descuento: tiene caracteres de control."},
        {"0012345678905", "Descuento: un valor que empieza con 0 parece un código de barras leído en la caja."},
    };
    Estado().ModoFuncionamiento = 3;
    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    for (const auto& [texto, mensaje] : casos) {
        p.msgProductosCuenta_Click(0);
        auto* caja = Hijo<QLineEdit>(QStringLiteral("txtDescuentoRegistroComanda"));
        ASSERT_TRUE(caja->isVisible()) << texto;
        caja->setText(QString::fromLatin1(texto));
        respondedor().registros.clear();
        Tecla(caja, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(respondedor().Textos(), QStringList{QString::fromUtf8(mensaje)}) << texto;
        EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Descuento, Moneda()) << texto;
    }
}

// The quantity box of the last line reads what is typed by the one rule: "1.5" is a unit and a
// half, never 15 or 1; a text it refuses is told naming the box and the line keeps its quantity.
TEST_F(PedidoMostradorTest, LaCantidadDeLaLineaLeePorLaReglaYNombraLaCaja) {
    struct Caso { const char* texto; double cantidad; const char* mensaje; };
    const std::vector<Caso> casos = {
        {"1,5", 1.5, ""},
        {"1.5", 1.5, ""},
        {"3", 3, ""},
        {"abc", 1, "Cantidad: \"abc\" no es un número."},
        {"0", 1, "Cantidad: debe ser mayor que cero."},
        {"-5", 1, "Cantidad: el valor -5 es negativo."},
        {"1e300", 1, "Cantidad: el valor 1e300 es demasiado grande (máximo 99999)."},
        {"2\x1b", 1, "Cantidad: tiene caracteres de control."},
        {"", 1, ""},
    };
    auto& p = Abrir();
    for (const Caso& c : casos) {
        p.Logica().Cuenta().Modelo().Limpiar();
        Producto(QStringLiteral("Sopa"));
        auto* caja = Hijo<QLineEdit>(QStringLiteral("Text2"));
        caja->setText(QString::fromLatin1(c.texto));
        respondedor().registros.clear();
        p.Text2_Click();
        QApplication::processEvents();
        EXPECT_EQ(respondedor().Textos().join(u'|'), QString::fromUtf8(c.mensaje)) << c.texto;
        EXPECT_DOUBLE_EQ(p.Logica().Cuenta().Modelo().Linea(0).Cantidad, c.cantidad) << c.texto;
    }
}

// With locators in use, a locator that names an open account is refused: billing under it
// would close that account's lines with this sale.
TEST_F(PedidoMostradorTest, LocalizadorDeUnaCuentaAbiertaSeRechaza) {
    Estado().FacturacionLocalizador = true;
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    auto& p = Abrir();
    Producto(QStringLiteral("Sopa"));
    Tocar(QStringLiteral("BtnMedioPago_1"));
    auto* localizador = Hijo<QLineEdit>(QStringLiteral("txtLocalizador"));
    ASSERT_TRUE(localizador->isVisibleTo(&p));
    localizador->setText(QStringLiteral("7"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("ya tiene una cuenta pendiente")));
    EXPECT_EQ(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("NOMBREPRODUCTO = 'Sopa'")), 0);
    localizador->setText(QStringLiteral("abc"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("Localizador: escriba un número entero.")));
    localizador->setText(QStringLiteral("-12"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("Localizador: el valor -12 es negativo.")));
    EXPECT_EQ(p.Logica().NumeroFactura, 0);
    localizador->setText(QStringLiteral("12"));
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '12' AND CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 1);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 1);
}

// A locator names the sale only once its lines are stored. A step that took it and then stopped
// (the persons refused, a part paid) leaves the sale new: when another station opens an account
// under that number meanwhile, the next try is refused naming the box, never billed into that
// account; another number then bills the sale under it.
TEST_F(PedidoMostradorTest, UnLocalizadorSinVentaGuardadaSeRevisaDeNuevo) {
    struct Caso {
        const char* que;
        const char* personas;  // typed before the first try; "2" after it
        const char* parte;     // paid with Enter as the first try; "" presses "Grabar el Pago"
        const char* primerAviso;
    };
    const std::vector<Caso> casos = {
        {"persons refused", "5000", "", "Numero de personas: el valor 5000 es demasiado grande (máximo 999)."},
        {"a part paid", "", "5000", ""},
    };
    Estado().FacturacionLocalizador = true;
    int otra = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString tomado = QString::number(++otra), libre = QString::number(++otra);
        auto& p = Abrir();
        Producto(QStringLiteral("Sopa"));
        Tocar(QStringLiteral("BtnMedioPago_1"));
        auto* localizador = Hijo<QLineEdit>(QStringLiteral("txtLocalizador"));
        auto* personas = Hijo<QLineEdit>(QStringLiteral("TxtComensales"));
        localizador->setText(tomado);
        personas->setText(QString::fromLatin1(c.personas));
        respondedor().registros.clear();
        if (*c.parte) {
            Hijo<QLineEdit>(QStringLiteral("TxtPago"))->setText(QString::fromLatin1(c.parte));
            p.TxtPago_Enter();
        } else {
            Tocar(QStringLiteral("cmdPagoTotal"));
        }
        EXPECT_EQ(respondedor().Textos().join(u'|'), QString::fromUtf8(c.primerAviso));
        EXPECT_EQ(p.Logica().NumeroFactura, 0);
        EXPECT_TRUE(EsCuentaNueva(p.Logica().Cuenta().Estado().MesaActual) ||
                    p.Logica().Cuenta().Estado().MesaActual == tomado);
        // Another station opens an account under that number meanwhile.
        dia().Pedido(tomado, {{QStringLiteral("101"), 1}});
        personas->setText(QStringLiteral("2"));
        respondedor().registros.clear();
        Tocar(QStringLiteral("cmdPagoTotal"));
        EXPECT_EQ(respondedor().Textos().join(u'|'),
                  QStringLiteral("Localizador: el localizador %1 ya tiene una cuenta pendiente: escriba otro numero de localizador").arg(tomado));
        EXPECT_EQ(p.Logica().NumeroFactura, 0);
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = ? AND NOMBREPRODUCTO = 'Sopa'"), {tomado}), 0);
        EXPECT_TRUE(EsCuentaNueva(p.Logica().Cuenta().Estado().MesaActual));
        localizador->setText(libre);
        respondedor().respuestas = {true};
        Tocar(QStringLiteral("cmdPagoTotal"));
        ASSERT_GT(p.Logica().NumeroFactura, 0);
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = ? AND NOMBREPRODUCTO = 'Sopa' AND IDFACTURA = ?"), {libre, p.Logica().NumeroFactura}), 1);
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = ? AND ESTADO = 'Pendiente'"), {tomado}), 1);
    }
}

// Keys typed in the product box: "D" opens the discounts, "R" starts a new order.
TEST_F(PedidoMostradorTest, TeclasDeAtajo) {
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    auto* caja = Hijo<QLineEdit>(QStringLiteral("txtDesplazamientoProductos"));
    const auto tecla = [&](Qt::Key k) {
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(caja, &ev);
        QApplication::processEvents();
    };
    tecla(Qt::Key_D);
    EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("PicDescuento"))->isVisible());
    Tocar(QStringLiteral("Command9"));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    tecla(Qt::Key_R);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
    // Enter on the selected product adds it.
    tecla(Qt::Key_Return);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
}

// The routines no button calls: a table's account read straight from the stored orders, the
// payment summary grid, the grid editor, the transfer hint and the arrows on "Pago Total".
TEST_F(PedidoMostradorTest, RutinasSinBoton) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 2}});
    auto& p = Abrir();
    p.CargarCuentaMesa(0);
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
    p.CargarCuentaMesa(4);
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Nombre, QStringLiteral("Bandeja"));
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Linea(0).Enviada());
    EXPECT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("4"));
    EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(50000));
    EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LblMesa"))->text(), QStringLiteral(" Mesa 4"));

    // The transfer hint goes away over the picture box only while an account is open.
    auto* pista = Hijo<QLabel>(QStringLiteral("Txtoo"));
    for (const auto& [mesa, visible] : std::vector<std::pair<const char*, bool>>{{"4", false}, {"0", true}, {"Terraza", true}}) {
        p.Logica().Cuenta().Estado().MesaActual = QString::fromUtf8(mesa);
        pista->show();
        p.Picture2_MouseMove();
        EXPECT_EQ(pista->isVisibleTo(&p), visible) << mesa;
    }
    p.Logica().Cuenta().Estado().MesaActual = QStringLiteral("4");

    QTableWidget grilla(3, 2);
    QLineEdit caja;
    grilla.setItem(0, 1, new QTableWidgetItem(QStringLiteral("31.000")));
    grilla.setCurrentCell(1, 1);
    caja.setText(QStringLiteral("50000"));
    p.ResumenPago(&caja, &grilla);
    EXPECT_EQ(caja.text(), QStringLiteral("50.000"));
    EXPECT_EQ(grilla.item(1, 1)->text(), QStringLiteral("50.000"));
    EXPECT_EQ(grilla.item(2, 0)->text(), QStringLiteral("Valor a Devolver"));
    EXPECT_EQ(grilla.item(2, 1)->text(), QStringLiteral("19.000"));
    caja.clear();
    p.ResumenPago(&caja, &grilla);
    EXPECT_EQ(grilla.item(1, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(grilla.item(2, 0)->text(), QStringLiteral("Valor Pendiente"));
    EXPECT_EQ(grilla.item(2, 1)->text(), QStringLiteral("31.000"));
    // The arrows toggle the editor between the first two rows; other keys only place it.
    for (const auto& [tecla, fila, texto] : std::vector<std::tuple<int, int, const char*>>{
             {40, 0, "31.000"}, {38, 1, "0"}, {65, 1, "0"}, {38, 0, "31.000"}}) {
        p.UbicarEditorGrilla(&caja, &grilla, tecla);
        EXPECT_EQ(grilla.currentRow(), fila) << tecla;
        EXPECT_EQ(caja.text(), QString::fromUtf8(texto)) << tecla;
    }

    // The arrows on "Pago Total" leave through the amount box to the account grid.
    Producto(QStringLiteral("Limonada"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    p.activateWindow();
    QApplication::setActiveWindow(&p);
    auto* pago = Hijo(QStringLiteral("cmdPagoTotal"));
    pago->setFocus();
    QKeyEvent derecha(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(pago, &derecha);
    QApplication::processEvents();
    auto* grillaCuenta = Hijo<QTableView>(QStringLiteral("msgProductosCuenta"));
    EXPECT_EQ(QApplication::focusWidget(), grillaCuenta->isVisible() ? static_cast<QWidget*>(grillaCuenta)
                                                                     : static_cast<QWidget*>(Hijo<QLineEdit>(QStringLiteral("TxtPago"))));
    // A new order empties the options grid; the spare box has no keys of its own.
    p.NuevoPedido();
    EXPECT_EQ(Hijo<QTableWidget>(QStringLiteral("FlexOpciones"))->rowCount(), 0);
    EXPECT_FALSE(Hijo<QLineEdit>(QStringLiteral("TxtMp"))->isVisible());
    p.PintarFondoProductos();
    const QImage boton = Hijo<QWidget>(QStringLiteral("ButtonProducto_0"))->palette().brush(QPalette::Button).textureImage();
    ASSERT_FALSE(boton.isNull());
    EXPECT_EQ(boton.pixel(0, 1), qRgb(0, 8, 255));
}

// Pictures of each mode, for a look by eye, with nothing cut off and every target large
// enough for a finger.
class CapturasPedidoMostrador : public PedidoMostradorTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturasPedidoMostrador, CadaModo) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 2}});
    const int cliente = static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion) VALUES "
                                                                   "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20') RETURNING IDTERCERO"))
                                             .Entero(QStringLiteral("IDTERCERO")));
    auto& p = Abrir(GetParam());
    Producto(QStringLiteral("Bandeja"));
    Producto(QStringLiteral("Sopa"));
    Producto(QStringLiteral("Limonada"));
    Captura(QStringLiteral("venta"));
    Tocar(QStringLiteral("BotonDescuentos"));
    Captura(QStringLiteral("descuento"));
    Tocar(QStringLiteral("Command9"));
    Tocar(QStringLiteral("imgMensaje"));
    Captura(QStringLiteral("mensaje"));
    Tocar(QStringLiteral("picSalirMensajeImpresora"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    Captura(QStringLiteral("pago"));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};  // the sale in hand goes
    Tocar(QStringLiteral("BtnCerrarPanel"));
    Tocar(QStringLiteral("cmdEditarMesas"));
    Captura(QStringLiteral("mapa"));
    p.dialogos.Domicilios = [cliente] {
        return frmPedidoMostrador::ClienteElegido{cliente, QStringLiteral("Lucía Pérez"), QStringLiteral("3005551212"), QStringLiteral("Cra 5 # 10-20")};
    };
    Tocar(QStringLiteral("CommandReiniciar"));
    Producto(QStringLiteral("Bandeja"));
    Tocar(QStringLiteral("BotonDomicilios"));
    Captura(QStringLiteral("domicilio"));
    // The deliveries tab with the delivery open and its customer below the list.
    p.dialogos.MedioPagoDomicilio = [] { return QStringLiteral("Efectivo"); };
    Tocar(QStringLiteral("CmdRegisDomis"));
    Tocar(QStringLiteral("cmdEditarMesas"));
    Hijo<QTabWidget>(QStringLiteral("SSTMapaMesas"))->setCurrentIndex(1);
    QApplication::processEvents();
    p.ListaDomicilios_Click(1);
    QApplication::processEvents();
    Captura(QStringLiteral("domicilios"));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturasPedidoMostrador, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

// From the start screen: the master logs in, "Punto de Venta" opens this screen.
class MenuPuntoDeVenta : public PedidoMostradorTest {
protected:
    // The program's screens registered, the main window shown and the master logged in with a
    // key of their own.
    void EntrarComoMaestro(MDIForm1& marco) {
        RegistrarPantallas();
        marco.resize(1024, 768);
        marco.show();
        QApplication::processEvents();
        const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
        ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
        marco.inicio()->Txtpw->setText("1014826");
        QApplication::processEvents();
    }
};

TEST_F(MenuPuntoDeVenta, ElMenuAbreLaPantalla) {
    DAO_XX0100().VariablesEntorno();
    MDIForm1 marco;
    ASSERT_NO_FATAL_FAILURE(EntrarComoMaestro(marco));
    ASSERT_TRUE(UsuarioSesion().EntidadActiva(QStringLiteral("Comandas")));
    marco.inicio()->EntrarOpcion(QStringLiteral("Punto de Venta"));
    QApplication::processEvents();
    auto* p = qobject_cast<frmPedidoMostrador*>(RegistroPantallas::Global().Abierta(QStringLiteral("Punto de Venta")));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("REGISTRO DE PEDIDOS"));
    EXPECT_FALSE(p->Logica().ProductosBotones.empty());
    // The master sells two products at the counter and is paid in cash; the station prints the
    // invoice when it is recorded (the login read the settings again).
    Estado().ImprimirAlGrabar = QStringLiteral("Aplica");
    Estado().NumeroCopiasFacturas = 1;
    p->dialogos.Empleado = [](const QString&) { return 0; };
    for (const auto& [categoria, producto] : {std::pair{"Platos", "Bandeja"}, {"Bebidas", "Limonada"}}) {
        p->CargarProductosCategoria(QString::fromUtf8(categoria));
        for (size_t i = 0; i < p->Logica().ProductosBotones.size(); ++i)
            if (p->Logica().ProductosBotones[i].NombreProducto == QString::fromUtf8(producto))
                p->findChild<QPushButton*>(QStringLiteral("ButtonProducto_%1").arg(i))->click();
    }
    ASSERT_EQ(p->Logica().Cuenta().Modelo().Cantidad(), 2);
    p->findChild<QPushButton*>(QStringLiteral("BtnMedioPago_0"))->click();
    respondedor().respuestas = {true};
    p->Image1_Pulsar(1);
    p->Image1_Pulsar(2);  // 30.000 for 31.000: not yet
    EXPECT_EQ(p->Logica().NumeroFactura, 0);
    p->Image1_Pulsar(5);  // 1.000 more: confirmed
    ASSERT_GT(p->Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p->Logica().NumeroFactura}), 2);
    EXPECT_EQ(Lineas(QStringLiteral("ESTADO = 'Pendiente'")), 0);
    ASSERT_EQ(pulsosCajon.size(), 1u);
    EXPECT_EQ(pulsosCajon[0].second, CajonMonedero::Pulso());
    QStringList impresoras;
    for (const auto& t : captura->trabajos) impresoras << t.impresora;
    EXPECT_TRUE(impresoras.contains(QStringLiteral("Cocina")));
    EXPECT_TRUE(impresoras.contains(QStringLiteral("Caja")));
    marco.inicio()->CerrarSesion();
}

// With "Comanda Codigos" on, the same option opens the bar-code screen instead.
TEST_F(MenuPuntoDeVenta, ConComandaCodigosAbreLaPantallaDeCodigos) {
    DAO_XX0100().setVariable(QStringLiteral("Comanda Codigos"), QStringLiteral("1"));
    DAO_XX0100().VariablesEntorno();
    DAO_XX0100().VariablesEntorno2();
    MDIForm1 marco;
    ASSERT_NO_FATAL_FAILURE(EntrarComoMaestro(marco));
    ASSERT_TRUE(Estado().ComandaCodigos);
    marco.inicio()->EntrarOpcion(QStringLiteral("Punto de Venta"));
    QApplication::processEvents();
    QWidget* abierta = RegistroPantallas::Global().Abierta(QStringLiteral("Punto de Venta"));
    EXPECT_NE(qobject_cast<frmPedidoCodigoBarras*>(abierta), nullptr);
    EXPECT_EQ(qobject_cast<frmPedidoMostrador*>(abierta), nullptr);
    marco.inicio()->CerrarSesion();
}


// ----- Rights asked when each action runs, by every road to it

struct CaminoAccion {
    const char* accion;
    const char* camino;
    const char* derecho;  // the function (or for the cash office, the entity) taken away
    std::function<void(frmPedidoMostrador&)> hacer;
    std::function<bool(frmPedidoMostrador&)> hecho;  // the action's own effect happened
};


// A user without the right is refused with the usual message by the button, the shortcut key
// and the keyboard box alike, even when the screen was opened with the right; a user with it is
// let through. K in the product box shows the means and Enter then picks one: both ask for
// "Cerrar Cuentas".
TEST_F(PedidoMostradorTest, CadaCaminoAUnaAccionPideSuDerecho) {
    // The cash office opens through the hook the program installs; here it only counts.
    int cajas = 0;
    frmPedidoMostrador::InstalarCaja([&](QWidget*) { ++cajas; });
    int domicilios = 0;
    long long ventasAntes = 0;
    const auto caja = [this](const char* nombre) { return Hijo<QLineEdit>(QString::fromLatin1(nombre)); };
    const auto pagando = [](frmPedidoMostrador& p) { return p.Logica().EstadoPago == QStringLiteral("Pagando"); };
    // The courtesy means, offered by the rights the cashier had when the means were read.
    const auto botonCortesia = [this](frmPedidoMostrador& p) -> QAbstractButton* {
        RegMedioPago cortesia;
        cortesia.Descripcion = QStringLiteral("Cortesia");
        cortesia.Vr = QStringLiteral("9");
        Estado().MediosPagoUsuario.push_back(cortesia);
        p.CargarBotonesMediosPago();
        QApplication::processEvents();
        return Hijo(QStringLiteral("BtnMedioPago_%1").arg(Estado().MediosPagoUsuario.size() - 1));
    };
    const auto panelDescuento = [this](frmPedidoMostrador&) { return Hijo<QWidget>(QStringLiteral("PicDescuento"))->isVisible(); };
    const std::vector<CaminoAccion> caminos = {
        {"cerrar", "K en productos y Enter en medios", "Cerrar Cuentas",
         [&](auto&) {
             Tecla(caja("txtDesplazamientoProductos"), Qt::Key_K);
             Tecla(caja("txtDesplazamientoMediosPago"), Qt::Key_Return);
         },
         pagando},
        {"cerrar", "K en el valor y Enter en medios", "Cerrar Cuentas",
         [&](auto&) {
             Tecla(caja("TxtPago"), Qt::Key_K);
             Tecla(caja("txtDesplazamientoMediosPago"), Qt::Key_Return);
         },
         pagando},
        {"cerrar", "boton del medio", "Cerrar Cuentas", [&](auto&) { Hijo(QStringLiteral("BtnMedioPago_1"))->click(); }, pagando},
        {"cerrar", "billete", "Cerrar Cuentas", [](auto& p) { p.Image1_Pulsar(0); },
         [&](auto&) { return Lineas(QStringLiteral("CONCEPTO = 'Ventas'")) > ventasAntes; }},
        {"descuento", "tecla D", "Registrar Descuento", [&](auto&) { Tecla(caja("txtDesplazamientoProductos"), Qt::Key_D); }, panelDescuento},
        {"descuento", "boton", "Registrar Descuento", [&](auto&) { Hijo(QStringLiteral("BotonDescuentos"))->click(); }, panelDescuento},
        {"descuento", "Enter en el convenio", "Registrar Descuento",
         [&](auto&) {
             caja("TxtVrDescuento")->setText(QStringLiteral("1000"));
             caja("TxtConvenio")->setText(QStringLiteral("Convenio Prueba"));
             Tecla(caja("TxtConvenio"), Qt::Key_Return);
         },
         [](auto& p) { return p.Logica().DescuentoCuenta() > Moneda(); }},
        {"domicilio", "tecla O", "Registrar Domicilios", [&](auto&) { Tecla(caja("txtDesplazamientoProductos"), Qt::Key_O); },
         [&](auto&) { return domicilios > 0; }},
        {"domicilio", "boton", "Registrar Domicilios", [&](auto&) { Hijo(QStringLiteral("BotonDomicilios"))->click(); },
         [&](auto&) { return domicilios > 0; }},
        {"cajon", "tecla A", "Abrir Cajon Monedero", [&](auto&) { Tecla(caja("txtDesplazamientoCategorias"), Qt::Key_A); },
         [this](auto&) { return !pulsosCajon.empty(); }},
        {"cajon", "boton", "Abrir Cajon Monedero", [&](auto&) { Hijo(QStringLiteral("BotonAbrirCajon"))->click(); },
         [this](auto&) { return !pulsosCajon.empty(); }},
        {"caja", "boton", "Caja", [&](auto&) { Hijo(QStringLiteral("BtnCaja"))->click(); }, [&](auto&) { return cajas > 0; }},
        {"cortesia", "boton del medio", "Registrar Cortesias", [&](auto& p) {
             if (QAbstractButton* b = botonCortesia(p)) b->click();
         },
         [this](auto&) { return Hijo<QWidget>(QStringLiteral("CmboCortesia"))->isVisible(); }},
    };
    const QString rechazo = QStringLiteral("No tiene acceso a esta opción");
    for (const auto& c : caminos) {
        for (const bool conDerecho : {false, true}) {
            const std::string caso = std::string(c.accion) + " / " + c.camino + (conDerecho ? " con derecho" : " sin derecho");
            UsuarioSesion().acceso.Entidades[QStringLiteral("Caja")] = true;
            auto& p = Abrir();
            p.dialogos.Domicilios = [&] {
                ++domicilios;
                return frmPedidoMostrador::ClienteElegido{};
            };
            Producto(QStringLiteral("Bandeja"));
            // Taken away after the screen opened: the action asks when it runs.
            if (!conDerecho) {
                UsuarioSesion().acceso.Funciones.erase(QString::fromUtf8(c.derecho));
                UsuarioSesion().acceso.Entidades.erase(QString::fromUtf8(c.derecho));
            }
            respondedor().registros.clear();
            respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Si)};
            pulsosCajon.clear();
            domicilios = 0;
            cajas = 0;
            ventasAntes = Lineas(QStringLiteral("CONCEPTO = 'Ventas'"));
            c.hacer(p);
            QApplication::processEvents();
            EXPECT_EQ(c.hecho(p), conDerecho) << caso;
            EXPECT_EQ(respondedor().Textos().contains(rechazo), !conDerecho) << caso << " " << respondedor().Textos().join(u'|').toStdString();
            if (!conDerecho) {
                EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas'")), ventasAntes) << caso;
            }
        }
    }
    frmPedidoMostrador::InstalarCaja({});
}

// A stored line moves to another table only when the cashier registered it or holds "Trasladar
// Productos Comandas", and only with a value above 0; any other is refused with a message, when
// chosen on the grid and again when the lines move, whatever filled the list.
TEST_F(PedidoMostradorTest, TrasladoDeUnaLineaPideSerSuyaOElDerechoYValor) {
    UsuarioSesion().nick = QStringLiteral("otro");
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("102"), 1}});
    UsuarioSesion().nick = QStringLiteral("cajero");
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("201"), 1}});
    struct Caso {
        const char* nombre;
        const char* producto;
        bool derecho;
        bool sinValor;  // put on the list with no value, as no grid line would be
        bool elegida;
        const char* motivo;  // part of the refusal
    };
    const std::vector<Caso> casos = {
        {"suya", "Limonada", false, false, true, ""},
        {"de otro sin derecho", "Sopa", false, false, false, "Trasladar Productos Comandas"},
        {"de otro con derecho", "Sopa", true, false, true, ""},
        {"suya sin valor", "Limonada", false, true, false, "valor mayor a 0"},
        {"sin valor con derecho", "Sopa", true, true, false, "valor mayor a 0"},
    };
    for (const auto& c : casos) {
        auto& p = Abrir();
        if (c.derecho)
            UsuarioSesion().acceso.addFuncion(
                clsFuncion{true, 50, QStringLiteral("Comandas"), QStringLiteral("Trasladar Productos Comandas"), QStringLiteral("CAJERO")});
        else UsuarioSesion().acceso.Funciones.erase(QStringLiteral("Trasladar Productos Comandas"));
        AbrirMesa(QStringLiteral("4"));
        Tocar(QStringLiteral("cmdTrasladoProducto_0"));
        respondedor().registros.clear();
        int fila = -1;
        for (int i = 0; i < p.Logica().Cuenta().Modelo().Cantidad(); ++i)
            if (p.Logica().Cuenta().Modelo().Linea(i).Nombre == QString::fromUtf8(c.producto)) fila = i;
        ASSERT_GE(fila, 0) << c.nombre;
        if (!c.sinValor) {
            p.msgProductosCuenta_Click(fila);
            EXPECT_EQ(p.Logica().LineasTraslado.size(), c.elegida ? 1u : 0u) << c.nombre;
            const QString dicho = respondedor().Textos().join(u'|');
            EXPECT_EQ(!dicho.isEmpty() && dicho.contains(QString::fromUtf8(c.motivo)), !c.elegida) << c.nombre << " " << dicho.toStdString();
        }
        // The same line put on the list by another road is refused when the lines move.
        if (!c.elegida) {
            const LineaCuenta& l = p.Logica().Cuenta().Modelo().Linea(fila);
            RegLineaFactura r;
            r.IdComanda = static_cast<int>(l.IdComanda);
            r.NombreProducto = l.Nombre;
            r.Cantidad = 1;
            r.Nick = l.Nick;
            r.Valor = c.sinValor ? Moneda() : l.Valor;
            p.Logica().LineasTraslado.push_back(r);
        }
        respondedor().registros.clear();
        p.MatComMesas_Click(QStringLiteral("9"));
        EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '9' AND NOMBREPRODUCTO = ?"), {QString::fromUtf8(c.producto)}), c.elegida ? 1 : 0)
            << c.nombre;
        if (!c.elegida) {
            EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QString::fromUtf8(c.motivo))) << c.nombre;
        }
        // Back where it was for the next case.
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET IDMESA = '4' WHERE IDMESA = '9'"));
    }
}

// ----- Lines paid apart, the quantity box and the note's room

class FraccionPedidoMostrador : public PedidoMostradorTest {
protected:
    void SetUp() override {
        PedidoMostradorTest::SetUp();
        dia().Producto(QStringLiteral("301"), QStringLiteral("Entrada"), 10000).Producto(QStringLiteral("302"), QStringLiteral("Fuerte"), 20000);
        ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    }
    bool Tinta(int fila, int columna) {
        const QVariant c = pantalla_->Logica().Cuenta().Modelo().index(fila, columna).data(Qt::BackgroundRole);
        return c.isValid() && c.value<QColor>() == QColor(128, 255, 255);
    }
    QString Rotulo() { return Hijo<QLabel>(QStringLiteral("LblPagoFracion"))->text(); }
    int Rechazos() {
        int n = 0;
        for (const auto& r : respondedor().registros)
            if (r.texto == QStringLiteral("Imposible fraccionar revise! ")) {
                EXPECT_EQ(r.icono, IconoMensaje::Error);
                EXPECT_EQ(r.titulo, Estado().NombreEstablecimiento);
                ++n;
            }
        return n;
    }
    void Soltar(QWidget* w, QEvent::Type tipo, int tecla = 0) {
        if (tipo == QEvent::KeyRelease) {
            QKeyEvent e(tipo, tecla, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        } else {
            QMouseEvent e(tipo, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
        QApplication::processEvents();
    }
};

// Lines of 10.000, 20.000 and 6.000 paid in cash line by line: each line taken is its own
// payment row and the caption adds it up; a line already taken is refused and nothing changes;
// the payment closes the account only when the lines cover it, after the usual confirmation.
TEST_F(FraccionPedidoMostrador, LineasPagadasAparteHastaCubrirLaCuenta) {
    auto& p = Abrir();
    Producto(QStringLiteral("Entrada"));
    Producto(QStringLiteral("Fuerte"));
    Producto(QStringLiteral("Limonada"));
    ASSERT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(36000));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    respondedor().registros.clear();

    p.msgProductosCuenta_Click(0);
    EXPECT_EQ(Rotulo(), QStringLiteral("Pago Fraccionado por 10.000"));
    ASSERT_EQ(p.Logica().Cobro().Filas.size(), 1u);
    EXPECT_EQ(p.Logica().Cobro().Filas[0].Valor, Moneda(10000));
    EXPECT_EQ(p.Logica().Cobro().Filas[0].Nombre, QStringLiteral("Efectivo"));
    for (int c : {ModeloCuenta::ColNombre, ModeloCuenta::ColCantidad, ModeloCuenta::ColValor}) EXPECT_TRUE(Tinta(0, c)) << c;
    EXPECT_FALSE(Tinta(0, ModeloCuenta::ColDetalle));
    EXPECT_FALSE(Tinta(1, ModeloCuenta::ColValor));

    p.msgProductosCuenta_Click(1);
    EXPECT_EQ(Rotulo(), QStringLiteral("Pago Fraccionado por 30.000"));
    ASSERT_EQ(p.Logica().Cobro().Filas.size(), 2u);
    EXPECT_EQ(p.Logica().Cobro().Filas[1].Valor, Moneda(20000));
    EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda(30000));
    EXPECT_EQ(Hijo<QTableWidget>(QStringLiteral("FlexMultipago"))->rowCount(), 2);
    // The panel leaves the lines in reach.
    EXPECT_GT(Hijo<QWidget>(QStringLiteral("frmPrincipalPago"))->x(), Hijo<QTableView>(QStringLiteral("msgProductosCuenta"))->geometry().right());
    EXPECT_EQ(Rechazos(), 0);
    EXPECT_EQ(p.Logica().NumeroFactura, 0);

    p.msgProductosCuenta_Click(0);
    EXPECT_EQ(Rechazos(), 1);
    EXPECT_EQ(p.Logica().Cobro().Filas.size(), 2u);
    EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda(30000));
    EXPECT_EQ(Rotulo(), QStringLiteral("Pago Fraccionado por 30.000"));
    EXPECT_EQ(p.Logica().NumeroFactura, 0);

    respondedor().respuestas = {true};
    p.msgProductosCuenta_Click(2);
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 3);
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("Usted esta recibiendo en Total $ 36.000")));
    EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia());
    EXPECT_TRUE(Rotulo().isEmpty());
}

// A line whose value would take the payments past the account is refused and leaves the
// payment as it was; a smaller one still goes. A change of the lines forgets what was taken.
TEST_F(FraccionPedidoMostrador, LineaQuePasaLaCuentaSeRechazaYUnCambioLaOlvida) {
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    Producto(QStringLiteral("Sopa"));
    ASSERT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(34000));
    Tocar(QStringLiteral("BtnMedioPago_1"));
    Hijo<QLineEdit>(QStringLiteral("TxtPago"))->setText(QStringLiteral("20000"));
    p.TxtPago_Enter();
    ASSERT_EQ(p.Logica().Cobro().TotalPagado, Moneda(20000));
    respondedor().registros.clear();

    p.msgProductosCuenta_Click(0);  // 25.000 on 20.000 paid of 34.000
    EXPECT_EQ(Rechazos(), 1);
    EXPECT_EQ(p.Logica().Cobro().Filas.size(), 1u);
    EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda(20000));
    EXPECT_TRUE(Rotulo().isEmpty());
    EXPECT_FALSE(Tinta(0, ModeloCuenta::ColValor));
    EXPECT_FALSE(p.Logica().PagoParcialActivo);

    p.msgProductosCuenta_Click(1);  // 9.000: 29.000 of 34.000
    EXPECT_EQ(Rotulo(), QStringLiteral("Pago Fraccionado por 9.000"));
    EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda(29000));
    EXPECT_EQ(p.Logica().Cobro().Filas.size(), 2u);
    EXPECT_TRUE(Tinta(1, ModeloCuenta::ColValor));
    EXPECT_TRUE(p.Logica().PagoParcialActivo);
    EXPECT_EQ(p.Logica().NumeroFactura, 0);

    // The quantity box changes the last line: the totals are computed again and the taken
    // lines are forgotten.
    auto* caja = Hijo<QLineEdit>(QStringLiteral("Text2"));
    caja->setText(QStringLiteral("2"));
    Soltar(caja, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(1).Cantidad, 2.0);
    EXPECT_FALSE(Tinta(1, ModeloCuenta::ColValor));
    EXPECT_TRUE(Rotulo().isEmpty());
    EXPECT_EQ(p.Logica().ValorFraccion, Moneda());
    EXPECT_FALSE(p.Logica().PagoParcialActivo);
}

// No at the confirmation takes back only the last line's payment: that line can be taken
// again, the one still paid cannot.
TEST_F(FraccionPedidoMostrador, NoEnLaConfirmacionDevuelveSoloLaUltimaLinea) {
    auto& p = Abrir();
    Producto(QStringLiteral("Entrada"));
    Producto(QStringLiteral("Fuerte"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    p.msgProductosCuenta_Click(0);
    respondedor().respuestas = {false};
    p.msgProductosCuenta_Click(1);
    EXPECT_EQ(p.Logica().NumeroFactura, 0);
    ASSERT_EQ(p.Logica().Cobro().Filas.size(), 1u);
    EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda(10000));
    EXPECT_TRUE(Tinta(0, ModeloCuenta::ColValor));
    EXPECT_FALSE(Tinta(1, ModeloCuenta::ColValor));
    EXPECT_EQ(Rotulo(), QStringLiteral("Pago Fraccionado por 10.000"));
    respondedor().registros.clear();
    p.msgProductosCuenta_Click(0);
    EXPECT_EQ(Rechazos(), 1);
    EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda(10000));
    respondedor().respuestas = {true};
    p.msgProductosCuenta_Click(1);
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 2);
}

// Without "Cerrar Cuentas" a line is not taken, whatever the panel shows.
TEST_F(FraccionPedidoMostrador, TomarUnaLineaPideCerrarCuentas) {
    auto& p = Abrir();
    Producto(QStringLiteral("Entrada"));
    Producto(QStringLiteral("Fuerte"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    UsuarioSesion().acceso.Funciones.erase(QStringLiteral("Cerrar Cuentas"));
    respondedor().registros.clear();
    p.msgProductosCuenta_Click(0);
    EXPECT_TRUE(respondedor().Textos().contains(QStringLiteral("No tiene acceso a esta opción")));
    EXPECT_TRUE(p.Logica().Cobro().Filas.empty());
    EXPECT_FALSE(Tinta(0, ModeloCuenta::ColValor));
}

// The quantity box sets the last line's quantity and its value from the line's own unit price,
// by a click or by Enter; anything that is no quantity changes nothing.
TEST_F(FraccionPedidoMostrador, CajaDeCantidadCambiaLaUltimaLinea) {
    struct Caso {
        const char* texto;
        bool enter;  // Enter released; otherwise a click
        double cantidad;
        Moneda valor;
    };
    const std::vector<Caso> casos = {
        {"3", false, 3, Moneda(18000)},
        {" 4 ", true, 4, Moneda(24000)},
        {"abc", false, 1, Moneda(6000)},
        {"abc", true, 1, Moneda(6000)},
        {"", false, 1, Moneda(6000)},
        {"0", false, 1, Moneda(6000)},
    };
    for (const auto& c : casos) {
        auto& p = Abrir();
        Producto(QStringLiteral("Sopa"));
        Producto(QStringLiteral("Limonada"));
        auto* caja = Hijo<QLineEdit>(QStringLiteral("Text2"));
        caja->setText(QString::fromLatin1(c.texto));
        Soltar(caja, c.enter ? QEvent::KeyRelease : QEvent::MouseButtonRelease, Qt::Key_Return);
        const LineaCuenta& l = p.Logica().Cuenta().Modelo().Linea(1);
        EXPECT_EQ(l.Cantidad, c.cantidad) << c.texto;
        EXPECT_EQ(l.Valor, c.valor) << c.texto;
        EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Cantidad, 1.0) << c.texto;
        EXPECT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(9000) + c.valor) << c.texto;
        // Applied: the box is emptied for the next quantity.
        EXPECT_EQ(caja->text().isEmpty(), c.cantidad != 1 || c.texto[0] == '\0') << c.texto;
    }
}

// Pressing a line outside the detail view warns when its note, trimmed, passes 240
// characters, on every press; the note stays as it was.
TEST_F(FraccionPedidoMostrador, NotaLargaAvisaAlPresionarLaLinea) {
    const QString aviso = QStringLiteral("Ha ocupado todo el Espacio para Opciones de la Comanda ");
    struct Caso {
        QString nota;
        bool avisa;
    };
    const std::vector<Caso> casos = {
        {QString(240, u'x'), false},
        {QString(241, u'x'), true},
        {QStringLiteral("   ") + QString(238, u'x') + QStringLiteral("      "), false},
        {QString(), false},
    };
    for (const auto& c : casos) {
        auto& p = Abrir();
        Producto(QStringLiteral("Sopa"));
        LineaCuenta l = p.Logica().Cuenta().Modelo().Linea(0);
        l.Detalle = c.nota;
        p.Logica().Cuenta().Modelo().Reemplazar(0, l);
        auto* grilla = Hijo<QTableView>(QStringLiteral("msgProductosCuenta"));
        ASSERT_TRUE(grilla->isVisible());
        const QPointF punto = grilla->visualRect(p.Logica().Cuenta().Modelo().index(0, ModeloCuenta::ColNombre)).center();
        for (int vez = 0; vez < 2; ++vez) {
            respondedor().registros.clear();
            QMouseEvent e(QEvent::MouseButtonPress, punto, grilla->viewport()->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(grilla->viewport(), &e);
            QMouseEvent suelta(QEvent::MouseButtonRelease, punto, grilla->viewport()->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
            QApplication::sendEvent(grilla->viewport(), &suelta);
            QApplication::processEvents();
            EXPECT_EQ(respondedor().Textos().contains(aviso), c.avisa) << c.nota.size() << " " << vez;
            EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Detalle, c.nota);
        }
    }
}

// ----- By touch at the stations' screen sizes


// A finger held on `w` long enough to count as a long press, then lifted.
void PulsacionLargaSobre(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
    QTest::qWait(PulsacionLarga::kMilisegundos + 200);
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// `w` lies whole inside `ventana` (both in the window's coordinates) and is shown.
QString FueraDeLaVentana(QWidget* ventana, QWidget* w) {
    if (!w->isVisibleTo(ventana)) return w->objectName() + QStringLiteral(" oculto");
    const QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
    return ventana->rect().contains(r) ? QString() : w->objectName() + QStringLiteral(" fuera de la ventana");
}

// The marker follows the tapped category, and a tap on the marker loads the category it names.
TEST_F(PedidoMostradorTest, LaMarcaDeCategoriaSigueAlToque) {
    auto& p = Abrir();
    ASSERT_GE(p.Logica().CategoriasGrupo.size(), 2);
    auto* marca = Hijo(QStringLiteral("ButtonCategoria_marca"));
    for (int i : {1, 0, 1}) {
        auto* b = Hijo(QStringLiteral("ButtonCategoria_%1").arg(i));
        Tocar(QStringLiteral("ButtonCategoria_%1").arg(i));
        EXPECT_EQ(p.Logica().CategoriaActual, p.Logica().CategoriasGrupo[i]);
        EXPECT_EQ(marca->geometry(), b->geometry()) << i;
        EXPECT_EQ(marca->text(), b->text()) << i;
        Tocar(QStringLiteral("ButtonCategoria_marca"));
        EXPECT_EQ(p.Logica().CategoriaActual, p.Logica().CategoriasGrupo[i]) << i;
        EXPECT_EQ(p.Logica().IndiceCategoria, i);
        EXPECT_EQ(Hijo<QLabel>(QStringLiteral("LabelTituloCategoria"))->text(), QStringLiteral("Productos de ") + p.Logica().CategoriasGrupo[i]);
    }
}

// The buttons made anew on every category tap, the markers moved by every selection and the
// painted backgrounds draw with the palettes of a few looks: the style keys its cached drawings by
// the palette, so a palette of its own per button grows the pixmap cache with every sale.
TEST_F(PedidoMostradorTest, LosBotonesRepitenLasPaletasDeSusAspectos) {
    // Records the palette the style is given for each button it draws.
    struct PaletasDibujadas : QProxyStyle {
        PaletasDibujadas() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
        void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
            if (qobject_cast<const QPushButton*>(w)) claves.insert(o->palette.cacheKey());
            QProxyStyle::drawControl(e, o, p, w);
        }
        void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
            if (qobject_cast<const QPushButton*>(w)) claves.insert(o->palette.cacheKey());
            QProxyStyle::drawPrimitive(e, o, p, w);
        }
        mutable QSet<qint64> claves;
    } estilo;
    auto& p = Abrir();
    ASSERT_GE(p.Logica().CategoriasGrupo.size(), 2);
    const auto dibujar = [&] {
        for (QPushButton* b : p.findChildren<QPushButton*>()) {
            const QString n = b->objectName();
            if (n.startsWith(QLatin1String("ButtonProducto_")) || n.startsWith(QLatin1String("ButtonCategoria_")) ||
                n.startsWith(QLatin1String("BtnMedioPago_")))
                b->setStyle(&estilo);
        }
        p.grab();
    };
    for (int vuelta = 0; vuelta < 4; ++vuelta)
        for (int i : {0, 1}) {
            Tocar(QStringLiteral("ButtonCategoria_%1").arg(i));
            Tocar(QStringLiteral("ButtonProducto_0"));
            dibujar();
            p.PintarFondoProductos();
            dibujar();
        }
    pantalla_.reset();
    ASSERT_FALSE(estilo.claves.isEmpty());
    // The application's palette, six looks and a gradient for each of a few button sizes.
    EXPECT_LE(estilo.claves.size(), 12);
}

// A button draws its face once and copies it on every paint; whatever the face is drawn from
// draws it again. Each change is made on a button already painted and on a new button: both must
// look the same, and the change must show.
TEST(BotonAspectoTest, LaCaraSeDibujaDeNuevoCuandoCambiaLoQueMuestra) {
    QImage textura(100, 60, QImage::Format_RGB32);
    textura.fill(QColor(0, 8, 200));
    QPalette conTextura = PaletaCompleta(QApplication::palette());
    conTextura.setBrush(QPalette::Button, QBrush(textura));
    conTextura.setBrush(QPalette::Window, QBrush(textura));
    QPixmap foto(24, 24);
    foto.fill(Qt::darkRed);
    std::unique_ptr<QStyle> otroEstilo(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(otroEstilo);
    struct Caso {
        const char* nombre;
        std::function<void(BotonAspecto&)> cambiar;
    };
    const std::vector<Caso> casos = {
        {"tamaño", [](BotonAspecto& b) { b.resize(140, 80); }},
        {"inhabilitado", [](BotonAspecto& b) { b.setEnabled(false); }},
        {"pulsado", [](BotonAspecto& b) { b.setDown(true); }},
        {"otro aspecto", [](BotonAspecto& b) { b.Aspecto(&PaletaAspecto(AspectoBoton::MarcaEncendida)); }},
        {"sin aspecto, otra paleta", [](BotonAspecto& b) {
             b.Aspecto(nullptr);
             QPalette p = b.palette();
             p.setColor(QPalette::Button, Qt::yellow);
             b.setPalette(p);
         }},
        {"texto", [](BotonAspecto& b) { b.setText(QStringLiteral("Jugo de mora en leche grande")); }},
        {"fuente", [](BotonAspecto& b) {
             QFont f = b.font();
             f.setBold(true);
             f.setPointSizeF(f.pointSizeF() + 3);
             b.setFont(f);
         }},
        {"foto", [&](BotonAspecto& b) { b.setIcon(QIcon(foto)); }},
        {"fondo con textura", [&](BotonAspecto& b) {
             b.setPalette(conTextura);
             b.setAutoFillBackground(true);
             b.Aspecto(&conTextura);
         }},
        {"estilo", [&](BotonAspecto& b) { b.setStyle(otroEstilo.get()); }},
    };
    const auto nuevo = [] {
        auto b = std::make_unique<BotonAspecto>(QStringLiteral("Limonada"));
        b->resize(100, 60);
        b->Aspecto(&PaletaAspecto(AspectoBoton::Producto));
        return b;
    };
    for (const Caso& c : casos) {
        auto pintado = nuevo();
        const QImage antes = pintado->grab().toImage();
        c.cambiar(*pintado);
        const QImage despues = pintado->grab().toImage();
        auto fresco = nuevo();
        c.cambiar(*fresco);
        EXPECT_EQ(despues, fresco->grab().toImage()) << c.nombre;
        EXPECT_NE(despues, antes) << c.nombre;
    }
}

// Paints that change nothing copy the face drawn first, a button made anew with the same face
// takes it drawn, and a face filling its background covers it whole: Qt neither fills it again
// nor paints what lies beneath.
TEST(BotonAspectoTest, LaCaraSinCambiosSeCopia) {
    BotonAspecto b(QStringLiteral("Limonada de la copia"));
    b.resize(100, 60);
    b.Aspecto(&PaletaAspecto(AspectoBoton::Producto));
    const QImage primera = b.grab().toImage();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.grab().toImage(), primera);
    EXPECT_EQ(b.CarasDibujadas(), 1);
    {
        BotonAspecto otro(QStringLiteral("Limonada de la copia"));
        otro.resize(100, 60);
        otro.Aspecto(&PaletaAspecto(AspectoBoton::Producto));
        EXPECT_EQ(otro.grab().toImage(), primera);
        EXPECT_EQ(otro.CarasDibujadas(), 0);
    }
    EXPECT_FALSE(b.testAttribute(Qt::WA_OpaquePaintEvent));
    QImage textura(100, 60, QImage::Format_RGB32);
    textura.fill(QColor(0, 8, 200));
    QPalette p = PaletaCompleta(QApplication::palette());
    p.setBrush(b.backgroundRole(), QBrush(textura));
    b.setPalette(p);
    b.setAutoFillBackground(true);
    const QImage conFondo = b.grab().toImage();
    EXPECT_EQ(conFondo.pixelColor(0, 0), QColor(0, 8, 200));
    EXPECT_TRUE(b.testAttribute(Qt::WA_OpaquePaintEvent));
    b.setAutoFillBackground(false);
    EXPECT_NE(b.grab().toImage().pixelColor(0, 0), QColor(0, 8, 200));
    EXPECT_FALSE(b.testAttribute(Qt::WA_OpaquePaintEvent));
}

// The totals under the account are changed in place on every tap: after every kind of change
// they show the engine's visible rows, no more and no fewer, and a row that stays keeps its items.
TEST_F(PedidoMostradorTest, LosTotalesSeActualizanEnSuSitio) {
    auto& p = Abrir();
    auto* totales = Hijo<QTableWidget>(QStringLiteral("msgTotalesCuenta"));
    CuentaEnCurso& cuenta = p.Logica().Cuenta();
    const auto iguales = [&](const char* paso) {
        const ResultadoTotales& r = cuenta.Totales();
        std::vector<QStringList> esperadas;
        if (!cuenta.Modelo().Vacia())
            for (size_t i = 0; i < r.Filas.size(); ++i)
                if (r.Filas[i].Visible) esperadas.push_back(r.Celdas(static_cast<int>(i), SegundaConfiguracion().FacturacionDecimales));
        ASSERT_EQ(totales->rowCount(), static_cast<int>(esperadas.size())) << paso;
        for (int f = 0; f < totales->rowCount(); ++f)
            for (int k = 0; k < 5; ++k) {
                const QTableWidgetItem* it = totales->item(f, k);
                EXPECT_EQ(it ? it->text() : QString(), k < esperadas[f].size() ? esperadas[f][k] : QString()) << paso << " " << f << "," << k;
            }
    };
    Producto(QStringLiteral("Bandeja"));
    iguales("first product");
    const QTableWidgetItem* primera = totales->item(0, 2);
    Producto(QStringLiteral("Sopa"));
    iguales("second product");
    EXPECT_EQ(totales->item(0, 2), primera);
    const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
        {"the same product again", [&] { Producto(QStringLiteral("Bandeja")); }},
        {"a discount on the account", [&] {
             cuenta.DescuentoNivelCuenta = Moneda(1000);
             p.CalcularTotalesCuenta();
         }},
        {"the discount taken back", [&] {
             cuenta.DescuentoNivelCuenta = Moneda();
             p.CalcularTotalesCuenta();
         }},
        {"a line removed", [&] { p.msgProductosCuenta_DblClick(0); }},
        {"every line removed", [&] {
             while (!cuenta.Modelo().Vacia()) p.msgProductosCuenta_DblClick(0);
         }},
        {"a product after the empty account", [&] { Producto(QStringLiteral("Limonada")); }},
    };
    for (const auto& [paso, cambio] : cambios) {
        cambio();
        iguales(paso);
    }
}

// The screen repaints only what a tap changed: the account area as it stands on the screen (the
// window's stored picture) is the one a full drawing of the screen gives, as the account grows
// line by line, shrinks, and takes many lines.
TEST_F(PedidoMostradorTest, LaCuentaEnPantallaEsLaQueSeDibujaEntera) {
    auto& p = Abrir();
    auto* grilla = Hijo<QTableView>(QStringLiteral("msgProductosCuenta"));
    const auto igual = [&](const QString& paso) {
        QApplication::processEvents();
        // The account column down to the row of the way out: its grid, totals and what lies around.
        const QRect area(0, 0, grilla->x() + 345 + 8, Hijo(QStringLiteral("Lblmas"))->y());
        const QImage enPantalla = p.screen()->grabWindow(p.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage entera = p.grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(enPantalla, entera) << paso.toStdString();
    };
    for (const QString& producto : {QStringLiteral("Bandeja"), QStringLiteral("Sopa"), QStringLiteral("Limonada")}) {
        Producto(producto);
        igual(QStringLiteral("added ") + producto);
    }
    p.msgProductosCuenta_DblClick(1);
    igual(QStringLiteral("a line removed"));
    p.msgProductosCuenta_DblClick(0);
    igual(QStringLiteral("a line removed again"));
    // More lines than fit: the grid scrolls to the last one.
    for (int i = 0; i < 24; ++i) {
        Producto(i % 2 ? QStringLiteral("Sopa") : QStringLiteral("Bandeja"));
        igual(QStringLiteral("line %1").arg(i));
    }
    while (!p.Logica().Cuenta().Modelo().Vacia()) p.msgProductosCuenta_DblClick(p.Logica().Cuenta().Modelo().Cantidad() - 1);
    igual(QStringLiteral("every line removed"));
}

// A grid that grows at its end repaints only the lines added; on the screen it shows, after every
// kind of change, what a full drawing of it shows: lines added one by one and several before one
// layout, lines added past its height (it scrolls), a line removed and one added before the grid
// is laid out again, a line changed, a row made taller, a column narrowed, the model reloaded.
TEST(GrillaQueCreceTest, PintaSoloLasLineasAnadidasYSeVeComoEntera) {
    ModeloCuenta m;
    int n = 0;
    const auto linea = [&n] {
        LineaCuenta l;
        l.Nombre = QStringLiteral("Producto %1").arg(++n);
        l.Cantidad = 1;
        l.Valor = Moneda(1000 * n);
        return l;
    };
    GrillaQueCrece g;
    g.setModel(&m);
    g.setItemDelegate(new DelegadoCeldasHechas(&g));
    g.setSelectionBehavior(QAbstractItemView::SelectRows);
    g.setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    g.verticalHeader()->hide();
    g.verticalHeader()->setDefaultSectionSize(27);
    for (int c = 0; c < ModeloCuenta::NumColumnas; ++c) g.setColumnHidden(c, c > ModeloCuenta::ColValor);
    g.resize(345, 8 * 27);
    g.show();
    QApplication::processEvents();
    // What the viewport was asked to paint on the last change.
    struct Pintado : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } pintado;
    g.viewport()->installEventFilter(&pintado);
    QRegion ultimo;
    const auto igual = [&](const char* paso) {
        // The delayed layout, then the repaint it asks for.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        ultimo = pintado.region;
        const QImage enPantalla = g.screen()->grabWindow(g.winId()).toImage().copy(g.rect()).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(enPantalla, g.grab().toImage().convertToFormat(QImage::Format_RGB32)) << paso;
    };
    const auto cambiar = [&](const char* paso, const std::function<void()>& f) {
        pintado.region = QRegion();
        f();
        igual(paso);
    };
    cambiar("first line", [&] { m.Agregar(linea()); });
    cambiar("second line", [&] { m.Agregar(linea()); });
    // A line added paints its row and what lies under it, not the lines above.
    const int soloAnadidas = g.SoloAnadidas();
    cambiar("third line", [&] { m.Agregar(linea()); });
    EXPECT_GT(g.SoloAnadidas(), soloAnadidas);
    EXPECT_FALSE(ultimo.isEmpty());
    EXPECT_GE(ultimo.boundingRect().top(), g.rowViewportPosition(2)) << "the lines shown before are not painted again";
    cambiar("two lines at once", [&] {
        m.Agregar(linea());
        m.Agregar(linea());
    });
    cambiar("a line changed", [&] {
        LineaCuenta l = m.Linea(1);
        l.Cantidad = 3;
        l.Valor = Moneda(99000);
        m.Reemplazar(1, l);
    });
    cambiar("a line removed and another added before the layout", [&] {
        m.Eliminar(0);
        m.Agregar(linea());
    });
    for (int i = 0; i < 8; ++i)
        cambiar("past the grid's height", [&] {
            m.Agregar(linea());
            g.scrollToBottom();
        });
    cambiar("the grid grown", [&] {
        g.resize(345, 14 * 27);
        m.Agregar(linea());
    });
    cambiar("a row taller and a line added", [&] {
        g.setRowHeight(2, 60);
        m.Agregar(linea());
    });
    cambiar("a column narrowed and a line added", [&] {
        g.setColumnWidth(ModeloCuenta::ColNombre, 60);
        m.Agregar(linea());
    });
    cambiar("the account reloaded", [&] {
        std::vector<LineaCuenta> v;
        for (int i = 0; i < 3; ++i) v.push_back(linea());
        m.Cargar(v);
    });
    cambiar("a line after the reload", [&] { m.Agregar(linea()); });
    cambiar("every line removed", [&] { m.Limpiar(); });
    cambiar("a line on an empty grid", [&] { m.Agregar(linea()); });
}

// The product buttons are kept from one load of the catalogue to the next: after categories,
// pages and a category that shows fewer products, the panel looks as a screen opened on that
// category shows it, and only the buttons shown exist.
TEST_F(PedidoMostradorTest, LosBotonesDeProductosSeGuardanYSeVenComoNuevos) {
    db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 69) "
                                 "SELECT 7000 + i, 'Item ' || CAST(100 + i AS TEXT), 1000, 'Lista', 'Cocina', 0, 0 FROM n"));
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    const auto panel = [&] {
        QApplication::processEvents();
        QWidget* productos = pantalla_->findChild<QWidget*>(QStringLiteral("frmProductos"));
        const QRect r(productos->mapTo(pantalla_.get(), QPoint()), productos->size());
        // On the screen as it was painted tap by tap, and as a full drawing shows it.
        const QImage enPantalla = pantalla_->screen()->grabWindow(pantalla_->winId()).toImage().copy(r).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(enPantalla, pantalla_->grab(r).toImage().convertToFormat(QImage::Format_RGB32));
        return enPantalla;
    };
    const auto botones = [&] {
        QStringList l;
        for (auto* b : pantalla_->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QLatin1String("ButtonProducto_"))) l << b->objectName() + u'=' + b->text();
        l.sort();
        return l;
    };
    auto& p = Abrir();
    const QStringList categorias = p.Logica().CategoriasGrupo;
    // A category of a few products, not the one shown.
    int otra = -1;
    for (int i = 0; i < categorias.size() && otra < 0; ++i)
        if (categorias[i] != QStringLiteral("Lista") && categorias[i] != p.Logica().CategoriaActual) otra = i;
    ASSERT_GE(otra, 0);
    const QString botonOtra = QStringLiteral("ButtonCategoria_%1").arg(otra);
    QPointer<QWidget> primero = Hijo<QWidget>(QStringLiteral("ButtonProducto_0"));
    Tocar(botonOtra);
    EXPECT_EQ(primero.data(), Hijo<QWidget>(QStringLiteral("ButtonProducto_0"))) << "the same button, given another product";
    p.CargarProductosCategoria(QStringLiteral("Lista"));
    Tocar(QStringLiteral("ButtonProducto_siguiente"));
    Tocar(QStringLiteral("ButtonProducto_anterior"));
    Tocar(QStringLiteral("ButtonProducto_siguiente"));
    const QImage pagina = panel();
    const QStringList enPagina = botones();
    Tocar(botonOtra);
    const QImage categoria = panel();
    const QStringList enCategoria = botones();
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("ButtonProducto_siguiente")), nullptr);
    EXPECT_EQ(enCategoria.size(), static_cast<int>(p.Logica().ProductosBotones.size()) + 1) << "its products and the marker, no more";

    Abrir();
    pantalla_->CargarProductosCategoria(QStringLiteral("Lista"));
    Tocar(QStringLiteral("ButtonProducto_siguiente"));
    EXPECT_EQ(panel(), pagina) << "the second page of the list";
    EXPECT_EQ(botones(), enPagina);
    Abrir();
    Tocar(botonOtra);
    EXPECT_EQ(panel(), categoria) << categorias[otra].toStdString();
    EXPECT_EQ(botones(), enCategoria);
}

// The account grid copies the cells it drew before: after every kind of change it shows exactly
// what a grid drawing every cell anew shows, and a repaint draws only the cells that changed.
TEST_F(PedidoMostradorTest, LaGrillaCopiaSoloLasCeldasQueNoCambiaron) {
    ModeloCuenta m;
    const auto linea = [](const QString& nombre, double cantidad, int valor) {
        LineaCuenta l;
        l.Nombre = nombre;
        l.Cantidad = cantidad;
        l.Valor = Moneda(valor);
        return l;
    };
    // Both grids as the screen sets its own: rows chosen whole, the design's visible columns.
    const auto grilla = [&m](QTableView& g, const QString& hoja) {
        g.setModel(&m);
        g.setSelectionBehavior(QAbstractItemView::SelectRows);
        g.setStyleSheet(hoja);
        for (int c = 0; c < ModeloCuenta::NumColumnas; ++c) g.setColumnHidden(c, c > ModeloCuenta::ColValor && c != ModeloCuenta::ColDescuento);
        g.resize(345, 12 * 27);
    };
    QTableView copiada, dibujada;
    auto* celdas = new DelegadoCeldasHechas(&copiada);
    copiada.setItemDelegate(celdas);
    const QString blanco = QStringLiteral("QTableView { background: white; }");
    grilla(copiada, blanco);
    grilla(dibujada, blanco);
    const auto igual = [&](const char* paso) {
        dibujada.selectionModel()->setCurrentIndex(copiada.currentIndex(), QItemSelectionModel::NoUpdate);
        dibujada.selectionModel()->select(copiada.selectionModel()->selection(), QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(copiada.grab().toImage(), dibujada.grab().toImage()) << paso;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
        {"first line", [&] { m.Agregar(linea(QStringLiteral("Bandeja"), 1, 18000)); }},
        {"second line", [&] { m.Agregar(linea(QStringLiteral("Sopa"), 2, 9000)); }},
        {"a line's quantity and value", [&] { m.Reemplazar(0, linea(QStringLiteral("Bandeja"), 3, 54000)); }},
        {"a line's name", [&] { m.Reemplazar(1, linea(QStringLiteral("Sopa de pasta"), 2, 9000)); }},
        {"a line paid apart", [&] { m.MarcarFraccion(1); }},
        {"paid apart no more", [&] { m.DesmarcarFraccion(1); }},
        {"the row selected", [&] { copiada.selectRow(1); }},
        {"another row selected", [&] { copiada.selectRow(0); }},
        {"amounts with decimals", [&] { m.FijarDecimales(2); }},
        {"a line removed", [&] { m.Eliminar(0); }},
        {"a printed table's yellow", [&] {
             const QString amarillo = QStringLiteral("QTableView { background: #FFFF80; }");
             copiada.setStyleSheet(amarillo);
             dibujada.setStyleSheet(amarillo);
         }},
        {"a column narrowed", [&] {
             copiada.setColumnWidth(ModeloCuenta::ColNombre, 60);
             dibujada.setColumnWidth(ModeloCuenta::ColNombre, 60);
         }},
        {"the account reloaded", [&] { m.Cargar({linea(QStringLiteral("Limonada"), 1, 4000), linea(QStringLiteral("Bandeja"), 1, 18000)}); }},
    };
    for (const auto& [paso, cambio] : cambios) {
        cambio();
        igual(paso);
    }
    // Painted again unchanged, nothing is drawn; a line added draws only its name, quantity and
    // value (its empty discount looks as the others').
    const int antes = celdas->CeldasDibujadas();
    (void)copiada.grab();
    EXPECT_EQ(celdas->CeldasDibujadas(), antes);
    m.Agregar(linea(QStringLiteral("Café"), 5, 1234));
    (void)copiada.grab();
    EXPECT_EQ(celdas->CeldasDibujadas(), antes + 3);
    igual("a line added after the copies");
}

// A product's picture is drawn from one icon for as long as the screen stays open: the buttons
// made anew on each category tap take the same icon, so the picture is converted once and its
// drawings are found by the same keys, not made again on every tap.
TEST_F(PedidoMostradorTest, LaFotoDeUnProductoEsLaMismaEnCadaToque) {
    QImage foto(200, 120, QImage::Format_RGB32);
    foto.fill(Qt::darkRed);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(foto.save(&b, "PNG"));
    db().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET Imagen = ? WHERE CodigoAB IN ('101', '201')"), png);
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    auto& p = Abrir();
    const int platos = static_cast<int>(p.Logica().CategoriasGrupo.indexOf(QStringLiteral("Platos")));
    const int bebidas = static_cast<int>(p.Logica().CategoriasGrupo.indexOf(QStringLiteral("Bebidas")));
    ASSERT_GE(platos, 0);
    ASSERT_GE(bebidas, 0);
    // The keys the drawing of Bandeja's picture goes by: its icon's and its pixmap's at the button's size.
    const auto claves = [&] {
        Tocar(QStringLiteral("ButtonCategoria_%1").arg(platos));
        auto* boton = Hijo(QStringLiteral("ButtonProducto_0"));
        EXPECT_EQ(p.Logica().ProductosBotones.at(0).NombreProducto, QStringLiteral("Bandeja"));
        EXPECT_FALSE(boton->icon().isNull());
        p.grab();
        const QPixmap dibujo = boton->icon().pixmap(boton->iconSize());
        // Drawn within the button's icon size, never larger.
        EXPECT_LE(dibujo.width(), boton->iconSize().width());
        EXPECT_LE(dibujo.height(), boton->iconSize().height());
        return std::pair{boton->icon().cacheKey(), dibujo.cacheKey()};
    };
    const auto primera = claves();
    for (int i = 0; i < 3; ++i) {
        Tocar(QStringLiteral("ButtonCategoria_%1").arg(bebidas));
        EXPECT_FALSE(Hijo(QStringLiteral("ButtonProducto_0"))->icon().isNull());
        EXPECT_EQ(claves(), primera) << "toque " << i;
    }
}

// A zone added in the map editor shows on the open order screen at once, under its own name,
// with its own tables; the old zone keeps only its tables.
TEST_F(PedidoMostradorTest, UnaZonaNuevaSeVeSinReiniciar) {
    auto& p = Abrir();
    Tocar(QStringLiteral("cmdEditarMesas"));
    auto* tablero = p.findChild<TableroMesas*>(QStringLiteral("TableroMesas"));
    ASSERT_EQ(tablero->ButtonZona.size(), 1u);
    LogicaConfigMesas editor;
    editor.ZonasMapa.resize(2);
    editor.ZonasMapa[0].Nombre = QStringLiteral("Salón");
    editor.ZonasMapa[1].Nombre = QStringLiteral("Terraza");
    for (auto [id, zona, left] : {std::tuple{"4", 0, 500.0}, {"7", 0, 3000.0}, {"21", 1, 500.0}, {"22", 1, 3000.0}}) {
        RegMesa m;
        m.IdMesa = QString::fromLatin1(id);
        m.Zona = zona;
        m.PosicionX = 800;
        m.PosicionY = left;
        m.Ancho = 1500;
        m.Alto = 1200;
        m.Activa = true;
        editor.MesasMapa.push_back(m);
    }
    editor.Guardar(db());
    QApplication::processEvents();
    ASSERT_EQ(tablero->ButtonZona.size(), 2u);
    EXPECT_EQ(tablero->ButtonZona[0]->text(), QStringLiteral("Salón"));
    EXPECT_EQ(tablero->ButtonZona[1]->text(), QStringLiteral("Terraza"));
    Tocar(QStringLiteral("ButtonZona_1"));
    EXPECT_TRUE(Mesa(QStringLiteral("21"))->isVisible());
    EXPECT_TRUE(Mesa(QStringLiteral("22"))->isVisible());
    EXPECT_FALSE(Mesa(QStringLiteral("4"))->isVisible());
    Tocar(QStringLiteral("ButtonZona_0"));
    EXPECT_TRUE(Mesa(QStringLiteral("4"))->isVisible());
    EXPECT_FALSE(Mesa(QStringLiteral("21"))->isVisible());
    // Table 9 left the map with the save.
    for (QPushButton* b : tablero->MatComMesas) EXPECT_NE(b->text(), QStringLiteral("9"));
    // The new tables behave as the old ones: a long press on one moves the open account there.
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
    p.MostrarMesasPendientes();
    AbrirMesa(QStringLiteral("4"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    Tocar(QStringLiteral("ButtonZona_1"));
    PulsacionLargaSobre(Mesa(QStringLiteral("21")));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '21' AND ESTADO = 'Pendiente'")), 1);
}

// Touch roads to what the right button does: a long press on another table moves the open
// account there, and a long press on a product lists its notes without selling it.
TEST_F(PedidoMostradorTest, PulsacionLargaEnLugarDelBotonDerecho) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
    auto& p = Abrir();
    AbrirMesa(QStringLiteral("4"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    PulsacionLargaSobre(Mesa(QStringLiteral("7")));
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '4' AND ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDMESA = '7' AND ESTADO = 'Pendiente'")), 1);
    EXPECT_EQ(p.Logica().Cuenta().Estado().MesaActual, QStringLiteral("7"));

    for (auto [clave, nota] : {std::pair{"Platos", "SIN SAL"}, {"Bandeja", "BIEN ASADA"}})
        db().Ejecutar(QStringLiteral("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES (?, ?)"), QString::fromUtf8(clave),
                      QString::fromUtf8(nota));
    Tocar(QStringLiteral("CommandReiniciar"));
    Producto(QStringLiteral("Bandeja"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    size_t bandeja = 0;
    while (bandeja < p.Logica().ProductosBotones.size() && p.Logica().ProductosBotones[bandeja].NombreProducto != QStringLiteral("Bandeja")) ++bandeja;
    ASSERT_LT(bandeja, p.Logica().ProductosBotones.size());
    PulsacionLargaSobre(Hijo(QStringLiteral("ButtonProducto_%1").arg(bandeja)));
    auto* lista = Hijo<QListWidget>(QStringLiteral("FlexPreferencias"));
    ASSERT_TRUE(lista->isVisible());
    QStringList notas;
    for (int i = 0; i < lista->count(); ++i) notas << lista->item(i)->text();
    EXPECT_EQ(notas, (QStringList{QStringLiteral("BIEN ASADA"), QStringLiteral("SIN SAL"), QStringLiteral("Incluir uno Nuevo")}));
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Cantidad, 1);
    // The note is then chosen with a plain tap.
    p.FlexPreferencias_Click(0);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Detalle, QStringLiteral("BIEN ASADA"));
}

// The keypad types into the tip editor while it is open: its Enter sets the tip (row 1) or
// the total (row 2); no payment is recorded.
TEST_F(PedidoMostradorTest, ElTecladoEditaLaPropinaNoPaga) {
    struct Caso { int fila; std::vector<int> digitos; Moneda propina; QString total; };
    const std::vector<Caso> casos = {
        {1, {2, 0, 0, 0}, Moneda(2000), QStringLiteral("33.000")},
        {2, {3, 5, 0, 0, 0}, Moneda(4000), QStringLiteral("35.000")},
    };
    Estado().PorcentajeServicio = 10;
    for (const Caso& c : casos) {
        dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}, {QStringLiteral("201"), 1}});
        auto& p = Abrir();
        AbrirMesa(QStringLiteral("7"));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        auto* grilla = Hijo<QTableWidget>(QStringLiteral("FlexPago"));
        ASSERT_EQ(grilla->rowCount(), 3);
        const long long pagos = Lineas(QStringLiteral("CONCEPTO = 'Caja Recibido'"));
        emit grilla->cellClicked(c.fila, 1);
        ASSERT_TRUE(Hijo<QLineEdit>(QStringLiteral("txtPivotePropina"))->isVisible());
        auto* teclado = Hijo<xcKeypad>(QStringLiteral("xcKeypadPago"));
        for (int d : c.digitos) teclado->cmdNum[d]->click();
        teclado->cmdSign->click();
        QApplication::processEvents();
        EXPECT_EQ(p.Logica().Cuenta().Estado().ValorPropina, c.propina) << c.fila;
        EXPECT_EQ(p.Logica().Cobro().ValorPropina, c.propina) << c.fila;
        EXPECT_TRUE(p.Logica().Cobro().Filas.empty()) << c.fila;
        EXPECT_EQ(p.Logica().Cobro().TotalPagado, Moneda()) << c.fila;
        EXPECT_EQ(p.Logica().NumeroFactura, 0);
        EXPECT_EQ(grilla->item(2, 1)->text(), c.total);
        EXPECT_FALSE(Hijo<QLineEdit>(QStringLiteral("txtPivotePropina"))->isVisible());
        EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Caja Recibido'")), pagos);
        // Paid afterwards with the keypad, the bill carries the edited tip.
        Hijo<QLineEdit>(QStringLiteral("TxtPago"))->setText(QStringLiteral("40000"));
        respondedor().respuestas = {true};
        teclado->cmdSign->click();
        ASSERT_GT(p.Logica().NumeroFactura, 0) << c.fila;
        EXPECT_EQ(Lineas(QStringLiteral("IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido propinas' AND VALOR = ?"),
                         {p.Logica().NumeroFactura, static_cast<qlonglong>(-c.propina.Entero())}),
                  1)
            << c.fila;
        pantalla_.reset();
    }
}

class TactilPorTamano : public PedidoMostradorTest, public ::testing::WithParamInterface<QSize> {};

// A delivery's payment: the fee reads as a delivery fee, the keypad and the amount box lie
// whole inside the payment panel, away from the customer's frame, at both screen sizes.
TEST_P(TactilPorTamano, PagoDeDomicilioCompleto) {
    const int cliente = static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion) VALUES "
                                                                   "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20') RETURNING IDTERCERO"))
                                             .Entero(QStringLiteral("IDTERCERO")));
    Estado().PorcentajeServicio = 10;
    auto& p = Abrir(GetParam());
    p.dialogos.Domicilios = [cliente] {
        return frmPedidoMostrador::ClienteElegido{cliente, QStringLiteral("Lucía Pérez"), QStringLiteral("3005551212"), QStringLiteral("Cra 5 # 10-20")};
    };
    p.dialogos.MedioPagoDomicilio = [] { return QStringLiteral("Efectivo"); };
    Producto(QStringLiteral("Bandeja"));
    Tocar(QStringLiteral("BotonDomicilios"));
    Tocar(QStringLiteral("CmdRegisDomis"));
    // The delivery comes back from the list to be paid, its customer's frame at the bottom.
    Tocar(QStringLiteral("cmdEditarMesas"));
    p.ListaDomicilios_Click(1);
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    Tocar(QStringLiteral("BtnMedioPago_0"));
    auto* grilla = Hijo<QTableWidget>(QStringLiteral("FlexPago"));
    ASSERT_EQ(grilla->rowCount(), 3);
    ASSERT_TRUE(grilla->isVisible());
    EXPECT_EQ(grilla->item(1, 0)->text(), QStringLiteral("Valor Domicilio"));
    EXPECT_EQ(grilla->item(1, 1)->text(), LogicaPedidoMostrador::TextoMonto(p.Logica().Cobro().ValorPropina, false));
    const QFontMetrics fm(grilla->font());
    EXPECT_LE(fm.horizontalAdvance(grilla->item(1, 0)->text()), grilla->columnWidth(0));
    auto* panel = Hijo<QWidget>(QStringLiteral("frmPrincipalPago"));
    auto* domicilio = Hijo<QWidget>(QStringLiteral("FrmDomicilio"));
    ASSERT_TRUE(domicilio->isVisible());
    const QRect rDomicilio(domicilio->mapTo(&p, QPoint(0, 0)), domicilio->size());
    for (const char* nombre : {"xcKeypadPago", "TxtPago", "cmdPagoTotal", "FrmPago", "LblXPagar"}) {
        auto* w = Hijo<QWidget>(QString::fromLatin1(nombre));
        EXPECT_EQ(FueraDeLaVentana(panel, w), QString()) << nombre;
        EXPECT_FALSE(QRect(w->mapTo(&p, QPoint(0, 0)), w->size()).intersects(rDomicilio)) << nombre;
    }
    // The customer's frame stays whole and clear of the cash notes.
    EXPECT_EQ(FueraDeLaVentana(&p, domicilio), QString());
    auto* billetes = Hijo<QWidget>(QStringLiteral("frmBilletes"));
    ASSERT_TRUE(billetes->isVisible());
    EXPECT_FALSE(QRect(billetes->mapTo(&p, QPoint(0, 0)), billetes->size()).intersects(rDomicilio));
    EXPECT_EQ(FueraDeLaVentana(&p, billetes), QString());
    auto* teclado = Hijo<xcKeypad>(QStringLiteral("xcKeypadPago"));
    for (QWidget* tecla : {static_cast<QWidget*>(teclado->cmdSign), static_cast<QWidget*>(teclado->cmdBack), static_cast<QWidget*>(teclado->cmdNum[0])})
        EXPECT_TRUE(teclado->rect().contains(tecla->geometry())) << tecla->objectName().toStdString();
    Captura(QStringLiteral("pago-domicilio"));
}

// The way out by touch: "Salir" is a full finger-size button with its caption whole, inside
// the window at both sizes.
TEST_P(TactilPorTamano, SalirDeTamanoTactil) {
    auto& p = Abrir(GetParam());
    auto* salir = Hijo(QStringLiteral("cmdSalir"));
    EXPECT_EQ(FueraDeLaVentana(&p, salir), QString());
    EXPECT_GE(salir->height(), 40);
    EXPECT_GE(salir->width(), 80);
    EXPECT_LE(salir->fontMetrics().horizontalAdvance(salir->text()), salir->contentsRect().width());
    for (const char* nombre : {"FrameOperaciones", "SSTMapaMesas", "frmCategorias", "frmProductos", "msgProductosCuenta"})
        if (auto* w = p.findChild<QWidget*>(QString::fromLatin1(nombre)); w && w->isVisibleTo(&p)) {
            EXPECT_EQ(FueraDeLaVentana(&p, w), QString()) << nombre;
        }
    Producto(QStringLiteral("Sopa"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    EXPECT_TRUE(salir->isVisibleTo(&p));
    Captura(QStringLiteral("salir-en-pago"));
}

// The enlarged account takes the screen but leaves the way out and the way back within reach:
// both whole inside the window, apart, and a touch on either reaches that very button. The
// grid and its totals end above the way out; its lines, taller with their notes, scroll up and
// down when they do not fit, never sideways.
TEST_P(TactilPorTamano, CuentaAmpliadaDejaSalirYRegresar) {
    for (const int lineas : {2, 12}) {
        auto& p = Abrir(GetParam());
        for (int i = 0; i < lineas; ++i) Producto(i % 2 ? QStringLiteral("Limonada") : QStringLiteral("Sopa"));
        ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), lineas);
        Tocar(QStringLiteral("Lblmas"));
        ASSERT_TRUE(p.Logica().CuentaAmpliada);
        QApplication::processEvents();
        auto* salir = Hijo(QStringLiteral("cmdSalir"));
        auto* regresar = Hijo(QStringLiteral("Lblmas"));
        ASSERT_TRUE(salir->isVisible());
        ASSERT_TRUE(regresar->isVisible());
        EXPECT_EQ(regresar->text(), QStringLiteral("<Regresar"));
        EXPECT_FALSE(salir->geometry().intersects(regresar->geometry()));
        for (QPushButton* b : {salir, regresar}) {
            EXPECT_EQ(FueraDeLaVentana(&p, b), QString()) << b->objectName().toStdString() << " " << lineas;
            EXPECT_EQ(p.childAt(b->geometry().center()), b) << b->objectName().toStdString() << " " << lineas;
        }
        auto* grilla = Hijo<QTableView>(QStringLiteral("msgProductosCuenta"));
        auto* totales = Hijo<QWidget>(QStringLiteral("msgTotalesCuenta"));
        EXPECT_FALSE(grilla->isColumnHidden(ModeloCuenta::ColDetalle));
        EXPECT_GE(grilla->columnWidth(ModeloCuenta::ColDetalle), 200);
        for (QWidget* w : {static_cast<QWidget*>(grilla), totales}) {
            EXPECT_LT(w->geometry().bottom(), salir->y()) << w->objectName().toStdString() << " " << lineas;
            EXPECT_EQ(FueraDeLaVentana(&p, w), QString()) << lineas;
        }
        int alto = grilla->horizontalHeader()->height() + 2 * grilla->frameWidth();
        for (int i = 0; i < lineas; ++i) alto += grilla->rowHeight(i);
        EXPECT_EQ(grilla->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, alto > grilla->height()) << lineas;
        EXPECT_EQ(grilla->horizontalScrollBar()->maximum(), 0) << lineas;
        if (lineas == 2) Captura(QStringLiteral("cuenta-ampliada"));
        QTest::mouseClick(p.childAt(regresar->geometry().center()), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(p.Logica().CuentaAmpliada);
        EXPECT_TRUE(Hijo<QWidget>(QStringLiteral("FrameOperaciones"))->isVisible());
        EXPECT_EQ(p.childAt(salir->geometry().center()), salir);
    }
}

// The payment panel's captions while the change is due (what shows behind the confirmation)
// fit their button and label, line by line.
TEST_P(TactilPorTamano, RotulosDelCambioCaben) {
    auto& p = Abrir(GetParam());
    Producto(QStringLiteral("Bandeja"));
    Tocar(QStringLiteral("BtnMedioPago_0"));
    auto* total = Hijo(QStringLiteral("cmdPagoTotal"));
    auto* saldo = Hijo<QLabel>(QStringLiteral("LblXPagar"));
    for (const bool decimales : {false, true}) {
        const auto s = LogicaPedidoMostrador::ActualizarSaldoPago(Moneda(1234567), Moneda(), Moneda(1300000), QStringLiteral("Efectivo"), decimales);
        for (const QString& linea : s.cmdPagoTotal.split(u'\n'))
            EXPECT_LE(total->fontMetrics().horizontalAdvance(linea), total->contentsRect().width() - 8) << linea.toStdString();
        EXPECT_LE(saldo->fontMetrics().horizontalAdvance(s.LblXPagar), saldo->contentsRect().width()) << s.LblXPagar.toStdString();
    }
    (void)p;
}

// What the account and its payment say reads whole at both sizes: each totals row's caption
// ("Base Impuesto Impoconsumo" the longest) within its column, and the amount box's placeholder
// within the width of the box the payment panel shows.
TEST_P(TactilPorTamano, LosRotulosDeLosTotalesYDelCobroSeLeenEnteros) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto8', 'Impoconsumo', '8')"));
    dia().Producto(QStringLiteral("301"), QStringLiteral("Cerveza"), 10800, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 8);
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    auto& p = Abrir(GetParam());
    Producto(QStringLiteral("Cerveza"));
    auto* totales = Hijo<QTableWidget>(QStringLiteral("msgTotalesCuenta"));
    const int margen = 2 * (totales->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, totales) + 1);
    QStringList rotulos;
    for (int f = 0; f < totales->rowCount(); ++f) {
        const QString rotulo = totales->item(f, 0)->text();
        rotulos << rotulo;
        EXPECT_LE(totales->fontMetrics().horizontalAdvance(rotulo), totales->columnWidth(0) - margen) << rotulo.toStdString();
        EXPECT_LE(totales->columnWidth(0) + totales->columnWidth(2), totales->viewport()->width()) << rotulo.toStdString();
    }
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Base Impuesto Impoconsumo"))) << rotulos.join(u',').toStdString();
    Tocar(QStringLiteral("BtnMedioPago_0"));
    auto* pago = Hijo<QLineEdit>(QStringLiteral("TxtPago"));
    ASSERT_TRUE(pago->text().isEmpty());
    EXPECT_EQ(FueraDeLaVentana(Hijo<QWidget>(QStringLiteral("frmPrincipalPago")), pago), QString());
    const int marco = pago->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pago);
    const QRect sitio = pago->rect().adjusted(marco + 2, 0, -marco - 2, 0);
    const int ancho = pago->fontMetrics().horizontalAdvance(pago->placeholderText());
    EXPECT_LE(ancho, sitio.width()) << pago->placeholderText().toStdString();
    // The cursor, where the pad types, stands clear of the placeholder's letters.
    pago->setFocus();
    QApplication::processEvents();
    const QRect letras = QStyle::alignedRect(pago->layoutDirection(), QStyle::visualAlignment(pago->layoutDirection(), pago->alignment()),
                                             QSize(ancho, 1), sitio);
    const int cursor = pago->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    EXPECT_TRUE(cursor <= letras.left() || cursor > letras.right()) << cursor << " en " << letras.left() << ".." << letras.right();
    // A typed amount reads from the right, as every amount.
    pago->setText(QStringLiteral("20000"));
    EXPECT_TRUE(pago->alignment() & Qt::AlignRight);
    pago->clear();
    Captura(QStringLiteral("rotulos-cobro"));
    (void)p;
}

// A table's account with its service and five kinds of tax: the totals block grows, and the
// lines grid keeps room for three of its lines above it, at both sizes; what of the totals
// does not fit scrolls within its own grid, clear of the lines and of the buttons under it.
TEST_P(TactilPorTamano, LaGrillaDeLineasGuardaSusFilasCuandoCrecenLosTotales) {
    const struct {
        const char *nombre, *descripcion, *codigo, *producto;
        int vr, precio;
    } impuestos[] = {{"Impuesto19", "IVA 19", "301", "Cerveza", 19, 11900},   {"Impuesto8", "Impoconsumo", "302", "Hamburguesa", 8, 21600},
                     {"Impuesto5", "IVA 5", "303", "Arepa", 5, 4200},          {"Impuesto4", "Licores", "304", "Aguardiente", 4, 5200},
                     {"Impuesto2", "Bolsas", "305", "Bolsa", 2, 1020}};
    for (const auto& i : impuestos) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"), QString::fromLatin1(i.nombre),
                      QString::fromLatin1(i.descripcion), QString::number(i.vr));
        dia().Producto(QString::fromLatin1(i.codigo), QString::fromLatin1(i.producto), i.precio, QStringLiteral("Bebidas"), QStringLiteral("Bar"), i.vr);
    }
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    Estado().PorcentajeServicio = 10;
    // A restaurant: the lines carry their discount column and the screen its operations.
    Estado().ModoFuncionamiento = 3;
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("301"), 1}, {QStringLiteral("302"), 1}, {QStringLiteral("303"), 1},
                                       {QStringLiteral("304"), 1}, {QStringLiteral("305"), 1}});
    auto& p = Abrir(GetParam());
    AbrirMesa(QStringLiteral("7"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 5);
    Tocar(QStringLiteral("BtnMedioPago_0"));
    QApplication::processEvents();
    auto* lineas = Hijo<QTableView>(QStringLiteral("msgProductosCuenta"));
    auto* totales = Hijo<QTableWidget>(QStringLiteral("msgTotalesCuenta"));
    ASSERT_TRUE(lineas->isVisible());
    ASSERT_TRUE(totales->isVisible());
    ASSERT_GE(totales->rowCount(), 12);
    EXPECT_GE(lineas->viewport()->height(), 3 * lineas->rowHeight(0));
    // The last line, the one just ordered, is in sight; the others are reached by scrolling.
    const QRect ultima = lineas->visualRect(lineas->model()->index(4, ModeloCuenta::ColCantidad));
    EXPECT_TRUE(lineas->viewport()->rect().contains(ultima)) << ultima.top() << ".." << ultima.bottom() << " de " << lineas->viewport()->height();
    EXPECT_EQ(lineas->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_LT(lineas->geometry().bottom(), totales->geometry().top());
    for (const char* boton : {"cmdSalir", "Lblmas"})
        if (auto* b = p.findChild<QWidget*>(QString::fromLatin1(boton)); b && b->isVisible()) {
            EXPECT_FALSE(totales->geometry().intersects(b->geometry())) << boton;
        }
    int alto = 2 * totales->frameWidth();
    for (int f = 0; f < totales->rowCount(); ++f) alto += totales->rowHeight(f);
    EXPECT_EQ(totales->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, alto > totales->height());
    // Scrolled, the totals show what the account comes to.
    const int ultimaTotal = totales->rowCount() - 1;
    EXPECT_TRUE(totales->viewport()->rect().contains(totales->visualItemRect(totales->item(ultimaTotal, 0))))
        << totales->item(ultimaTotal, 0)->text().toStdString();
    // Beside its scroll bar every amount still shows whole.
    EXPECT_LE(totales->columnWidth(0) + totales->columnWidth(2), totales->viewport()->width());
    Captura(QStringLiteral("totales-con-servicio"));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, TactilPorTamano, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

// Where nothing maximizes the window (no window manager) it shows at its least size in the
// corner: the screen takes the screen's free area itself. The stations' sizes run as tests of
// their own on an offscreen screen of that size (TESSMAR_PANTALLA names it); under the default
// offscreen screen only the fill is checked.
TEST_F(PedidoMostradorTest, OcupaLaPantallaLibre) {
    auto& p = Abrir(QSize(1000, 700));
    p.move(0, 0);
    p.OcuparPantalla();
    QApplication::processEvents();
    const QRect area = p.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(p.frameGeometry())) << p.frameGeometry().width() << "x" << p.frameGeometry().height();
    EXPECT_GE(p.frameGeometry().width(), area.width() - 1);
    EXPECT_GE(p.frameGeometry().height(), area.height() - 1);
    const QString esperada = qEnvironmentVariable("TESSMAR_PANTALLA");
    if (esperada.isEmpty()) return;
    EXPECT_EQ(QStringLiteral("%1x%2").arg(p.screen()->geometry().width()).arg(p.screen()->geometry().height()), esperada);
    EXPECT_EQ(FueraDeLaVentana(&p, Hijo(QStringLiteral("cmdSalir"))), QString());
    EXPECT_GE(Hijo(QStringLiteral("cmdSalir"))->height(), 40);
    EXPECT_EQ(FueraDeLaVentana(&p, Hijo<QWidget>(QStringLiteral("FrameOperaciones"))), QString());
    Captura(QStringLiteral("pantalla-libre"));
}

// Leaving the screen by each road with two held accounts and a sale in hand: No keeps the
// screen and every account; Sí closes it. The question names what would be lost.
TEST_F(MenuPuntoDeVenta, SalirPreguntaAntesDePerderCuentas) {
    enum class Camino { Salir, Cierre, Sesion, Marco };
    DAO_XX0100().VariablesEntorno();
    MDIForm1 marco;
    ASSERT_NO_FATAL_FAILURE(EntrarComoMaestro(marco));
    // The main window's Sí ends the program: that road runs last.
    for (const Camino camino : {Camino::Salir, Camino::Cierre, Camino::Sesion, Camino::Marco}) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(static_cast<int>(camino) * 10 + si);
            if (!marco.inicio()->SesionAbierta()) {
                marco.inicio()->Txtpw->setText(QStringLiteral("1014826"));
                QApplication::processEvents();
            }
            ASSERT_TRUE(marco.inicio()->SesionAbierta());
            marco.inicio()->EntrarOpcion(QStringLiteral("Punto de Venta"));
            QApplication::processEvents();
            QPointer<frmPedidoMostrador> p = qobject_cast<frmPedidoMostrador*>(RegistroPantallas::Global().Abierta(QStringLiteral("Punto de Venta")));
            ASSERT_TRUE(p);
            p->dialogos.Empleado = [](const QString&) { return 0; };
            for (const char* producto : {"Bandeja", "Sopa"}) {
                p->CargarProductosCategoria(QStringLiteral("Platos"));
                for (size_t i = 0; i < p->Logica().ProductosBotones.size(); ++i)
                    if (p->Logica().ProductosBotones[i].NombreProducto == QString::fromUtf8(producto))
                        p->findChild<QPushButton*>(QStringLiteral("ButtonProducto_%1").arg(i))->click();
                p->findChild<QPushButton*>(QStringLiteral("CmdEspera"))->click();
            }
            p->CargarProductosCategoria(QStringLiteral("Bebidas"));
            p->findChild<QPushButton*>(QStringLiteral("ButtonProducto_0"))->click();
            ASSERT_TRUE(p->Logica().Cuenta().EsperaOcupada(0));
            ASSERT_TRUE(p->Logica().Cuenta().EsperaOcupada(1));
            ASSERT_EQ(p->Logica().Cuenta().Modelo().Cantidad(), 1);
            respondedor().registros.clear();
            respondedor().respuestas = {static_cast<int>(si ? RespuestaMensaje::Si : RespuestaMensaje::No)};
            switch (camino) {
            case Camino::Salir: p->findChild<QPushButton*>(QStringLiteral("cmdSalir"))->click(); break;
            case Camino::Cierre: p->close(); break;
            case Camino::Sesion: marco.inicio()->CerrarSesion(); break;
            case Camino::Marco: marco.close(); break;
            }
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(respondedor().Textos().contains(QStringLiteral(
                "Hay 2 cuentas en espera (1 producto, 1 producto) y una venta en curso (1 producto) que se perderán. ¿Desea salir?")))
                << respondedor().Textos().join(u'|').toStdString();
            if (!si) {
                ASSERT_TRUE(p);
                EXPECT_TRUE(p->isVisible());
                EXPECT_TRUE(p->Logica().Cuenta().EsperaOcupada(0));
                EXPECT_TRUE(p->Logica().Cuenta().EsperaOcupada(1));
                EXPECT_EQ(p->Logica().Cuenta().Modelo().Cantidad(), 1);
                EXPECT_TRUE(marco.inicio()->SesionAbierta());
                EXPECT_TRUE(marco.isVisible());
                // Leave for good before the next answer.
                respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
                p->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            EXPECT_FALSE(p);
            EXPECT_EQ(RegistroPantallas::Global().Abierta(QStringLiteral("Punto de Venta")), nullptr);
            if (si) {
                EXPECT_EQ(marco.inicio()->SesionAbierta(), camino != Camino::Sesion);
            }
            if (si && camino == Camino::Marco) {
                EXPECT_FALSE(marco.isVisible());
            }
        }
    }
}

// An empty screen, or one whose lines are all stored, closes without a question.
TEST_F(PedidoMostradorTest, SinNadaQuePerderCierraSinPreguntar) {
    dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 1}});
    for (const bool mesa : {false, true}) {
        auto& p = Abrir();
        if (mesa) AbrirMesa(QStringLiteral("4"));
        respondedor().registros.clear();
        EXPECT_TRUE(p.close());
        EXPECT_TRUE(respondedor().registros.empty()) << mesa;
    }
}

// The payment panel's "x" asks before the sale in hand is thrown away: No keeps it, Sí empties.
TEST_F(PedidoMostradorTest, LaEquisPreguntaAntesDeDescartar) {
    for (const bool si : {false, true}) {
        auto& p = Abrir();
        Producto(QStringLiteral("Bandeja"));
        Producto(QStringLiteral("Limonada"));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(si ? RespuestaMensaje::Si : RespuestaMensaje::No)};
        Tocar(QStringLiteral("BtnCerrarPanel"));
        EXPECT_EQ(respondedor().Textos(), QStringList{QStringLiteral("La venta en curso (2 productos) se descartará. ¿Desea descartarla?")});
        EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), si ? 0 : 2) << si;
        EXPECT_EQ(Hijo<QWidget>(QStringLiteral("frmPrincipalPago"))->isVisible(), !si) << si;
    }
}

// Every road that empties or replaces the account in hand asks first when it holds unsent
// lines, as leaving the screen does: "Editar Mesas" after "A la Mesa" and the restart buttons. No keeps the lines; Sí lets them go.
TEST_F(PedidoMostradorTest, CadaCaminoQueReemplazaLaCuentaPreguntaPorLasLineasSinEnviar) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("102"), 1}});
    const QString pregunta = QStringLiteral("La venta en curso (1 producto) se descartará. ¿Desea descartarla?");
    struct Caso {
        const char* nombre;
        std::function<void(frmPedidoMostrador&)> preparar, camino;
    };
    const std::vector<Caso> casos = {
        {"A la Mesa y Editar Mesas", [](frmPedidoMostrador&) {},
         [this](frmPedidoMostrador&) {
             Tocar(QStringLiteral("BotonVentasMesa"));
             Tocar(QStringLiteral("cmdEditarMesas"));
         }},
        {"Reiniciar", [](frmPedidoMostrador&) {}, [](frmPedidoMostrador& p) { p.CommandReiniciar_Click(); }},
        {"Nuevo pedido", [](frmPedidoMostrador&) {}, [](frmPedidoMostrador& p) { p.Command4_Click(); }},
    };
    for (const Caso& c : casos)
        for (const bool si : {false, true}) {
            auto& p = Abrir();
            c.preparar(p);
            Producto(QStringLiteral("Limonada"));
            respondedor().registros.clear();
            respondedor().respuestas = {static_cast<int>(si ? RespuestaMensaje::Si : RespuestaMensaje::No)};
            c.camino(p);
            EXPECT_EQ(respondedor().Textos(), QStringList{pregunta}) << c.nombre << si;
            const auto& lineas = p.Logica().Cuenta().Modelo();
            EXPECT_EQ(lineas.NoEnviadas().size(), si ? 0u : 1u) << c.nombre << si;
            if (!si) {
                EXPECT_EQ(lineas.Linea(lineas.Cantidad() - 1).Nombre, QStringLiteral("Limonada")) << c.nombre;
            }
        }
}

// A new counter sale whose closing is refused (here by a deposit that already paid another
// bill) was stored nowhere: it stays on screen unsent, and the next note bills it once.
TEST_F(PedidoMostradorTest, UnaVentaNuevaQueNoCierraQuedaEnPantallaSinEnviar) {
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Ana Maria Gomez");
    DAO_Reservas reservas;
    const long long cumplida = reservas.RegistrarReserva(cliente, QDate(2024, 3, 5), QStringLiteral("19:30"), 2, QString(),
                                                         QString(), Moneda(), Moneda(5000), Moneda());
    ASSERT_TRUE(reservas.Cumplir(cumplida, 1));
    auto& p = Abrir();
    Producto(QStringLiteral("Bandeja"));
    p.Logica().IdReserva = cumplida;
    const int si = static_cast<int>(RespuestaMensaje::Si);
    respondedor().respuestas = {si, si, si};
    p.Image1_Pulsar(0);
    EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("ya fue cumplida")));
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas'")), 0);
    EXPECT_TRUE(EsCuentaNueva(p.Logica().Cuenta().Estado().MesaActual));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_FALSE(p.Logica().Cuenta().Modelo().Linea(0).Enviada());

    p.Logica().IdReserva = 0;
    respondedor().respuestas = {si, si, si};
    p.Image1_Pulsar(3);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas' AND ESTADO = 'Cancelado' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 1);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas'")), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 0);
}


// The payment means exactly as the program gives them to a new database.
void MediosDeUnaBaseNueva(clsConnAdmin& db) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("nueva.db"));
    CrearBaseDatos(ruta);
    clsConnAdmin nueva;
    nueva.direccionDb(ruta);
    ASSERT_TRUE(nueva.conectar());
    SinMediosPago(db);
    for (auto rs = nueva.Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE, Usuario, acceso FROM XX0100 "
                                              "WHERE substr(UPPER(NOMBRE), 1, 14) = 'MEDIOS DE PAGO' ORDER BY ID"));
         !rs.Eof(); rs.MoveNext())
        db.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE, Usuario, acceso) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    rs.Campo(QStringLiteral("NOMBRE")), rs.Campo(QStringLiteral("DESCRIPCION")), rs.Campo(QStringLiteral("VR")),
                    rs.Campo(QStringLiteral("Vr2")), rs.Campo(QStringLiteral("VISIBLE")), rs.Campo(QStringLiteral("Usuario")),
                    rs.Campo(QStringLiteral("acceso")));
    nueva.desconectar();
}

// With the payment means a new database starts with, a reserved table is paid by touch with the
// reservation's deposit: its means offers today's reservations, a tap on one takes the deposit
// and the rest is paid in cash; the reservation is fulfilled by that bill.
TEST_F(PedidoMostradorTest, ElAbonoDeUnaReservaPagaSuMesaEnUnaBaseNueva) {
    MediosDeUnaBaseNueva(db());
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Ana Maria Gomez");
    const long long reserva = DAO_Reservas().RegistrarReserva(cliente, Estado().FechaSistema, QStringLiteral("19:30"), 4,
                                                              QStringLiteral("7"), QString(), Moneda(20000), Moneda(), Moneda());
    ASSERT_GT(reserva, 0);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    auto& p = Abrir();
    AbrirMesa(QStringLiteral("7"));
    ASSERT_EQ(p.Logica().Cuenta().Estado().TotalCuenta, Moneda(25000));

    const auto& medios = Estado().MediosPagoUsuario;
    int indice = -1;
    for (size_t i = 0; i < medios.size(); ++i)
        if (medios[i].Descripcion == QLatin1String("Reservas")) indice = static_cast<int>(i);
    ASSERT_GE(indice, 0) << "a new database offers no means for a reservation's deposit";
    Tocar(QStringLiteral("BtnMedioPago_%1").arg(indice));
    auto* lista = Hijo<QWidget>(QStringLiteral("ctrListaReservas"));
    ASSERT_TRUE(lista && lista->isVisible());
    auto* tabla = lista->findChild<QTableView*>(QStringLiteral("Tabla"));
    ASSERT_EQ(tabla->model()->rowCount(), 1);
    const QModelIndex fila = tabla->model()->index(0, 1);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualRect(fila).center());
    QApplication::processEvents();
    EXPECT_FALSE(Hijo(QStringLiteral("BtnMedioPago_%1").arg(indice))->isEnabled());
    EXPECT_EQ(p.Logica().DescripcionMedioPago, QStringLiteral("Efectivo"));

    respondedor().respuestas = {true, true};
    Tocar(QStringLiteral("cmdPagoTotal"));
    ASSERT_GT(p.Logica().NumeroFactura, 0);
    EXPECT_EQ(Lineas(QStringLiteral("IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido ventas' AND DETALLE = 'Reservas' AND VALOR = -20000"),
                     {p.Logica().NumeroFactura}),
              1);
    EXPECT_EQ(Lineas(QStringLiteral("IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido ventas' AND DETALLE = 'Efectivo' AND VALOR = -5000"),
                     {p.Logica().NumeroFactura}),
              1);
    EXPECT_EQ(db().Query(QStringLiteral("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?"), reserva).Texto(QStringLiteral("ESTADO")),
              QStringLiteral("Cumplida"));
}

// A day of counter sales keeps nothing per sale on the screen: the widgets and objects it holds
// after a few sales are the ones it holds after many more.
TEST_F(PedidoMostradorTest, LasVentasDelDiaNoDejanObjetosPorVenta) {
    auto& p = Abrir();
    const auto vender = [&] {
        Producto(QStringLiteral("Bandeja"));
        Producto(QStringLiteral("Limonada"));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        respondedor().respuestas = {true};
        p.Image1_Pulsar(0);
        QApplication::processEvents();
        ASSERT_GT(p.Logica().NumeroFactura, 0);
        captura->trabajos.clear();
        respondedor().registros.clear();
        pulsosCajon.clear();
    };
    const auto contar = [&] {
        return std::pair{QApplication::allWidgets().size(), p.findChildren<QObject*>().size()};
    };
    for (int i = 0; i < 3; ++i) vender();
    const auto antes = contar();
    for (int i = 0; i < 15; ++i) vender();
    EXPECT_EQ(contar(), antes);
    EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Ventas'")), 36);
}

// Another station, the import or the blocking screen change the catalogue through its data class
// while this screen stays open: each change is on the screen at its next use (a category tapped,
// a new order, the screen shown again), without opening the screen again.
TEST_F(PedidoMostradorTest, ACatalogueChangedElsewhereIsOnTheScreenAtItsNextUse) {
    // A product created under the common regime takes tax kind 1 at least, which needs its row.
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto1', 'Exento', '0')"));
    auto& p = Abrir();
    DAO_Productos otra(db());
    const auto nuevo = [&](qint64 codigo, const char* nombre, int precio, const char* categoria) {
        RegProducto r;
        r.CodigoAB = codigo;
        r.NombreProducto = QString::fromUtf8(nombre);
        r.PrecioUnidad = Moneda(precio);
        r.Categoria = QString::fromUtf8(categoria);
        r.Negocio = QStringLiteral("Bar");
        ASSERT_EQ(otra.NuevoProducto(r, {}), codigo);
    };
    const auto cambiar = [&](const char* codigo, const std::function<void(RegProducto&)>& f) {
        RegProducto r = otra.getProducto(QString::fromLatin1(codigo));
        f(r);
        ASSERT_TRUE(otra.ModificarProducto(r, {}));
    };
    const auto categorias = [&] {
        QStringList l;
        for (qsizetype i = 0; i < p.Logica().CategoriasGrupo.size(); ++i) l << Hijo(QStringLiteral("ButtonCategoria_%1").arg(i))->text();
        return l;
    };
    // The category tapped by its caption, then its buttons as "caption=price".
    const auto tocarCategoria = [&](const QString& nombre) {
        QStringList l;
        const qsizetype i = categorias().indexOf(nombre);
        if (i < 0) return QStringList{QStringLiteral("sin categoria ") + nombre};
        Tocar(QStringLiteral("ButtonCategoria_%1").arg(i));
        for (size_t k = 0; k < p.Logica().ProductosBotones.size(); ++k)
            l << Hijo(QStringLiteral("ButtonProducto_%1").arg(k))->text() + u'=' +
                     QString::number(LogicaPedidoMostrador::Venta(p.Logica().ProductosBotones[k]).PrecioVenta.aDouble());
        return l;
    };
    struct Paso { const char* cambio; std::function<void()> hacer; std::function<void()> uso; const char* categoria; QStringList botones; };
    const std::vector<Paso> pasos = {
        {"nuevo", [&] { nuevo(202, "Jugo", 5000, "Bebidas"); }, [] {}, "Bebidas", {"Jugo=5000", "Limonada=6000"}},
        {"renombrado", [&] { cambiar("102", [](RegProducto& r) { r.NombreProducto = QStringLiteral("Sopa de Pollo"); }); }, [] {},
         "Platos", {"Bandeja=25000", "Sopa de Pollo=9000"}},
        {"precio", [&] { cambiar("101", [](RegProducto& r) { r.PrecioUnidad = Moneda(27000); }); }, [&] { p.NuevoPedido(); },
         "Platos", {"Bandeja=27000", "Sopa de Pollo=9000"}},
        {"bloqueado", [&] { otra.GuardarBloqueos({{QStringLiteral("201"), true}}); }, [] {}, "Bebidas",
         {"Jugo=5000", "Limonada BLOQUEADO=6000"}},
        {"categoria nueva", [&] { nuevo(301, "Torta", 4000, "Postres"); },
         [&] {
             p.hide();
             QApplication::processEvents();
             p.show();
             QApplication::processEvents();
         },
         "Postres", {"Torta=4000"}},
    };
    for (const Paso& paso : pasos) {
        paso.hacer();
        paso.uso();
        EXPECT_EQ(tocarCategoria(QString::fromLatin1(paso.categoria)), paso.botones) << paso.cambio;
    }
    // A sale after all of it takes the new price.
    Producto(QStringLiteral("Bandeja"));
    ASSERT_EQ(p.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(p.Logica().Cuenta().Modelo().Linea(0).Valor.aDouble(), 27000);
}

// The database fails the first try of a payment (the file busy, the server gone) and the cashier
// answers Sí to the retry: the retried action pays with what the cashier gave once. The note
// tapped is not handed over twice, the amount typed is not lost with its box, and the change the
// confirmation asks about is the change the invoice prints.
TEST_F(PedidoMostradorTest, UnPagoReintentadoCobraLoQueElCajeroEntregoUnaVez) {
    struct Caso {
        const char* nombre;
        int error;                          // the failure of the first try
        std::vector<const char*> productos;
        const char* medio;                  // the means button
        std::function<void()> antes;        // what the cashier did before, without any failure
        std::function<void()> accion;       // the action whose first try fails
        Moneda recibido, cambio;            // cash received and change; 0 without cash
    };
    const auto billete = [&](int i) {
        // A tap on the note, as the touch screen sends it.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Hijo<QLabel>(QStringLiteral("Image1_%1").arg(i)), &e);
        QApplication::processEvents();
    };
    const auto teclear = [&](const char* monto) {
        auto* caja = Hijo<QLineEdit>(QStringLiteral("TxtPago"));
        caja->setText(QString::fromLatin1(monto));
        Tecla(caja, Qt::Key_Return);
        QApplication::processEvents();
    };
    const std::vector<Caso> casos = {
        {"billete, archivo ocupado", plataforma::ErrOcupada, {"Sopa"}, "BtnMedioPago_0", [] {}, [&] { billete(0); }, Moneda(50000), Moneda(41000)},
        {"billete, servidor perdido", plataforma::ErrConexionPerdida, {"Sopa"}, "BtnMedioPago_0", [] {}, [&] { billete(0); },
         Moneda(50000), Moneda(41000)},
        {"segundo billete", plataforma::ErrOcupada, {"Bandeja"}, "BtnMedioPago_0", [&] { billete(1); }, [&] { billete(2); },
         Moneda(30000), Moneda(5000)},
        {"monto tecleado", plataforma::ErrOcupada, {"Sopa", "Limonada"}, "BtnMedioPago_0", [] {}, [&] { teclear("20000"); },
         Moneda(20000), Moneda(5000)},
        {"monto tecleado y pago total", plataforma::ErrConexionPerdida, {"Sopa"}, "BtnMedioPago_0",
         [&] { Hijo<QLineEdit>(QStringLiteral("TxtPago"))->setText(QStringLiteral("10000")); },
         [&] { Tocar(QStringLiteral("cmdPagoTotal")); }, Moneda(10000), Moneda(1000)},
        {"tarjeta", plataforma::ErrOcupada, {"Bandeja"}, "BtnMedioPago_1", [] {}, [&] { Tocar(QStringLiteral("cmdPagoTotal")); },
         Moneda(), Moneda()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        // The station works through an engine that fails once when told.
        auto motor = std::make_shared<MotorFalloUnaVez>(AbrirMotor(ruta(), false));
        InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
        auto& p = Abrir();
        for (const char* producto : c.productos) Producto(QString::fromLatin1(producto));
        Tocar(QString::fromLatin1(c.medio));
        c.antes();
        // Sí to the retry, and to the change asked about before and after it.
        if (c.recibido.EsCero()) respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        else respondedor().respuestas = {true, static_cast<int>(RespuestaMensaje::Si), true};
        respondedor().registros.clear();
        captura->trabajos.clear();
        motor->Fallar(c.error, MotorFalloUnaVez::Donde::Unidad);
        c.accion();
        EXPECT_EQ(motor->fallos, 1);
        const QStringList textos = respondedor().Textos();
        EXPECT_TRUE(textos.join(u'|').contains(QStringLiteral("¿Desea intentarlo de nuevo?"))) << textos.join(u'|').toStdString();
        // Every case runs: one without its bill tells so and the next goes on.
        EXPECT_GT(p.Logica().NumeroFactura, 0) << textos.join(u'|').toStdString();
        if (p.Logica().NumeroFactura <= 0) continue;
        EXPECT_EQ(Lineas(QStringLiteral("CONCEPTO = 'Caja Recibido' AND IDFACTURA = ?"), {p.Logica().NumeroFactura}), 1);
        EXPECT_TRUE(p.Logica().Cuenta().Modelo().Vacia()) << "back to a new sale";
        const QString impreso = Impreso();
        ComprobarEfectivoImpreso(textos, impreso, c.recibido, c.cambio, 2);
    }
}

// The amount pad is the one both order screens show: it writes what the cashier keys in,
// grouped by thousands as it grows, and its Enter pays that amount with its change.
TEST_F(PedidoMostradorTest, ElTecladoDePagoEscribeElMontoYPagaConEl) {
    for (const CasoTecleoPago& c : CasosTecleoPago()) {
        SCOPED_TRACE(c.caja);
        TearDown();
        SetUp();
        auto& p = Abrir();
        Producto(QStringLiteral("Sopa"));
        Tocar(QStringLiteral("BtnMedioPago_0"));
        auto* teclado = Hijo<xcKeypad>(QStringLiteral("xcKeypadPago"));
        TeclearPago(teclado, Hijo<QLineEdit>(QStringLiteral("TxtPago")), c);
        respondedor().respuestas = {true};
        respondedor().registros.clear();
        captura->trabajos.clear();
        teclado->cmdSign->click();
        QApplication::processEvents();
        ASSERT_GT(p.Logica().NumeroFactura, 0) << respondedor().Textos().join(u'|').toStdString();
        ComprobarEfectivoImpreso(respondedor().Textos(), Impreso(), c.recibido, c.recibido - Moneda(9000), 1);
    }
}

// The database fails a step of an action that changes the account (the file busy, the server
// gone) and the user answers Sí to the retry: a product tapped is added once, lines moved before
// the failure are not moved again, and an order sent once is stored once.
TEST_F(PedidoMostradorTest, UnCambioDeLaCuentaReintentadoSeHaceUnaVez) {
    struct Caso {
        const char* nombre;
        int error;
        int pasan;                         // units of the action that go through before the failure
        std::function<void()> antes;       // the account opened and prepared, without failures
        ListaRespuestas respuestas;        // the quantities asked and Sí to the retry, in order
        std::function<void()> accion;
        std::vector<std::pair<const char*, long long>> pendientes;  // where: pending lines
        QStringList enPantalla = {};       // the account's lines on screen, name x quantity: note
        std::function<void()> configurar = [] {};  // before the screen opens
        const char* lectura = nullptr;     // the read that fails, in place of a unit
    };
    const auto si = static_cast<int>(RespuestaMensaje::Si);
    const std::vector<Caso> casos = {
        {"producto con preferencias", plataforma::ErrConexionPerdida, 0,
         [&] { pantalla_->dialogos.Detalle = [](const QString&, const QString&) { return QStringLiteral("SIN SAL"); }; },
         {si}, [&] { Producto(QStringLiteral("Sopa")); }, {{"IDMESA <> '4'", 0}}, {"Sopa x1: SIN SAL"},
         [&] {
             // The notes of a product are looked up once its line is added.
             Estado().PreferenciasAutomaticas = true;
             db().Ejecutar(QStringLiteral("INSERT INTO Preferenciasx (Categoria, Preferencia) VALUES ('Platos', 'SIN SAL')"));
         },
         "Preferenciasx"},
        // The first line's move is stored before the second fails: the move is told as stored
        // that far and never run again; the line left behind stays at its table.
        {"traslado de lineas", plataforma::ErrOcupada, 1,
         [&] {
             AbrirMesa(QStringLiteral("4"));
             Tocar(QStringLiteral("cmdTrasladoProducto_0"));
             for (int fila : {0, 1}) pantalla_->msgProductosCuenta_Click(fila);
         },
         {1.0}, [&] { Mesa(QStringLiteral("9"))->click(); },
         {{"IDMESA = '4' AND NOMBREPRODUCTO = 'Bandeja' AND CANTIDAD = -1", 1},
          {"IDMESA = '9' AND NOMBREPRODUCTO = 'Bandeja' AND CANTIDAD = -1", 1},
          {"IDMESA = '9' AND NOMBREPRODUCTO = 'Sopa'", 0},
          {"IDMESA = '4'", 3}}},
        {"traslado, servidor perdido", plataforma::ErrConexionPerdida, 1,
         [&] {
             AbrirMesa(QStringLiteral("4"));
             Tocar(QStringLiteral("cmdTrasladoProducto_0"));
             for (int fila : {0, 1}) pantalla_->msgProductosCuenta_Click(fila);
         },
         {1.0}, [&] { Mesa(QStringLiteral("9"))->click(); },
         {{"IDMESA = '4' AND NOMBREPRODUCTO = 'Bandeja' AND CANTIDAD = -1", 1}, {"IDMESA = '9'", 1}, {"IDMESA = '4'", 3}}},
        {"envio a la mesa", plataforma::ErrOcupada, 0,
         [&] {
             Producto(QStringLiteral("Sopa"));
             Producto(QStringLiteral("Limonada"));
             Tocar(QStringLiteral("BotonVentasMesa"));
         },
         {si}, [&] { Mesa(QStringLiteral("7"))->click(); }, {{"IDMESA = '7' AND NOMBREPRODUCTO = 'Sopa'", 1}, {"IDMESA = '7'", 2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        dia().Pedido(QStringLiteral("4"), {{QStringLiteral("101"), 2}, {QStringLiteral("102"), 1}, {QStringLiteral("201"), 1}});
        auto motor = std::make_shared<MotorFalloUnaVez>(AbrirMotor(ruta(), false));
        InstalarConexionBD(std::make_shared<clsConnAdmin>(motor, ruta()));
        c.configurar();
        Abrir();
        c.antes();
        respondedor().respuestas = c.respuestas;
        respondedor().registros.clear();
        if (c.lectura) motor->Fallar(c.error, MotorFalloUnaVez::Donde::Lectura, QString::fromLatin1(c.lectura), c.pasan);
        else motor->Fallar(c.error, MotorFalloUnaVez::Donde::Unidad, {}, c.pasan);
        c.accion();
        QApplication::processEvents();
        EXPECT_EQ(motor->fallos, 1);
        // Nothing stored before the failure: the retry is offered. A unit stored before it: told
        // as stored, and no retry.
        const QString dicho = respondedor().Textos().join(u'|');
        EXPECT_EQ(dicho.contains(QStringLiteral("¿Desea intentarlo de nuevo?")), c.pasan == 0) << dicho.toStdString();
        EXPECT_EQ(dicho.contains(QStringLiteral("quedó guardada")), c.pasan > 0) << dicho.toStdString();
        // The quantity of a line is asked once, as it moves: never again for a line already moved.
        EXPECT_TRUE(respondedor().respuestas.empty());
        long long cantidades = 0;
        for (const auto& r : respondedor().registros) cantidades += r.tipo == QStringLiteral("cantidad");
        EXPECT_EQ(cantidades, static_cast<long long>(std::count_if(c.respuestas.begin(), c.respuestas.end(), [](const QVariant& v) {
                      return v.typeId() == QMetaType::Double;
                  })));
        for (const auto& [donde, n] : c.pendientes)
            EXPECT_EQ(Lineas(QStringLiteral("ESTADO = 'Pendiente' AND ") + QLatin1String(donde)), n) << donde;
        if (c.enPantalla.isEmpty()) continue;
        QStringList lineas;
        for (const auto& l : pantalla_->Logica().Cuenta().Modelo().Lineas())
            lineas << QStringLiteral("%1 x%2: %3").arg(l.Nombre).arg(l.Cantidad).arg(l.Detalle.simplified());
        EXPECT_EQ(lineas, c.enPantalla);
    }
}

} // namespace
