// The day closing as one transaction: all or nothing, other stations' rows kept, the day
// empty afterwards, exact money in the ledger and exact quantities in stock.
#include "cashoffice/CierreCompleto.h"
#include "base/SesionUsuarioBase.h"
#include "cashoffice/CierreDia.h"
#include "cashoffice/EscritoresCierre.h"
#include "fixtures/Esperas.h"
#include "fixtures/EstacionesALaVez.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/MotorAnotador.h"
#include "fixtures/MotorRespuestaPerdida.h"

#include "fixtures/Fixtures.h"
#include "fixtures/Intercambio.h"
#include "base/ConceptosFila.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/EstadoCompartido.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/ConsultasCatalogo.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "orders/DAO_Comandas.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "purchases/CompraProveedor.h"
#include "purchases/DAO_ComanCyG.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>
#include <memory>

namespace {

const QString kControl = QStringLiteral("Registro de Control");
const QString kServidor = QStringLiteral("000000000000000");

class PruebaCierre : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // A station that exchanges with a server: the closing queues its rows.
        EstacionConIntercambio(db());
        fecha = MomentoPrueba().date();
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ?, VALOR = 100000, CANTIDAD = 7, IDFACTURA = 12, IDPRODUCTO = 1 "
                                     "WHERE NOMBREPRODUCTO = ?"),
                      fecha, kControl);
    }

    void Insumo(const QString& codigo, const QString& nombre, int inventario = 1, const QString& categoria = QStringLiteral("Insumo")) {
        db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD) VALUES (?, ?, ?, ?, 1)"), codigo,
                      nombre, inventario, categoria);
    }
    void Venta(const QString& nombre, const QString& codigo, double cantidad, Moneda valor, const QString& personas = {}) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, "
                                     "ESTADO, ESPECIE, DETALLE2, IDFACTURA) VALUES ('M1', ?, ?, ?, ?, ?, '12:00:00', 'Ventas', "
                                     "'Pagado', '', ?, 11)"),
                      codigo, nombre, cantidad, valor, fecha, personas);
    }
    void Pago(const QString& especie, Moneda valor) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, ESTADO, "
                                     "ESPECIE, DETALLE, IDFACTURA) VALUES ('M1', 'Pago Factura', 1, ?, ?, '12:05:00', 'Caja Recibido', "
                                     "'Pagado', ?, ?, 11)"),
                      -valor, fecha, especie, especie);
    }
    void CyG(const QString& concepto, const QString& nombre, double cantidad, Moneda valor, const QString& codigoC = {},
             const QString& codigoAB = {}, const QString& especie = QStringLiteral("Efectivo")) {
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, "
                                     "ESTADO, IDFACTURA, CONCEPTO, CODIGOC, CODIGOAB) VALUES ('0', ?, ?, ?, ?, '09:00:00', 'Ana', ?, "
                                     "'Pagado', '5', ?, ?, ?)"),
                      nombre, cantidad, valor, fecha, especie, concepto, codigoC, codigoAB);
    }

    // A day that gives every step of the closing something to write.
    void DiaCompleto() {
        Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
        Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
        Insumo(QStringLiteral("20000001"), QStringLiteral("Arepa"), 0, QStringLiteral("Producto Terminado"));
        db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) "
                                     "VALUES ('20000001', 'Arepa', '10000002', 'Harina', 0.25, 'FIJO')"));
        Venta(QStringLiteral("Queso"), QStringLiteral("10000001"), 0.5, 6000);
        Venta(QStringLiteral("Arepa"), QStringLiteral("20000001"), 2, 8000, QStringLiteral("3"));
        Venta(QStringLiteral("Limonada"), QString(), 1, 5000, QStringLiteral("2"));
        Pago(QStringLiteral("Efectivo"), 19000);
        CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Harina"), 10, 20000, {}, QStringLiteral("10000002"));
        CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Servicio Luz"), 1, 55000, QStringLiteral("513530001"));
        CyG(QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuento"), 1, 1000, QStringLiteral("530535001"));
        CyG(QStringLiteral("Pago Proveedores"), QStringLiteral("Proveedor"), 1, -3000);
        CyG(QStringLiteral("Traslado Efectivo"), QStringLiteral("Caja Fuerte"), 1, -10000);
        db().Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, NOMBRE, ESTADO, CONCEPTO, IDPRODUCTO) "
                                     "VALUES ('Harina', 5, 9000, ?, 'Molino', 'Pendiente', 'Compras y Gastos', '10000002')"),
                      fecha);
        db().Ejecutar(QStringLiteral("INSERT INTO Produccion (IdProducto, Nombre, Cantidad, Costo, Usuario, Fecha, Estado) "
                                     "VALUES ('20000001', 'Arepa', 8, 500, 'Chef', ?, 'Abierto')"),
                      fecha);
        db().Ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO) "
                                     "VALUES (0, 1, 'e', ?, 'A', 1)"),
                      kServidor);
        db().Ejecutar(QStringLiteral("INSERT INTO MENSAJE (DESTINO, PRIORIDAD) VALUES ('todos', -2)"));
    }

    // Every row of the tables a closing touches, as sorted text.
    QStringList Foto() {
        QStringList foto;
        for (const char* t : {"Comandas", "ComanCyG", "CONGEN", "Rvent", "Konta", "CORRECCIONES", "MovInvHoy", "MOVINV",
                              "COMUNICACIONES", "CXPG", "Produccion", "MENSAJE", "CuentasReservadas", "COSTOS", "INSUMOS",
                              "COMPRASACUMULADAS"}) {
            const auto r = db().motor().consultar(QStringLiteral("SELECT * FROM ") + QLatin1String(t), {});
            QStringList filas;
            for (const auto& f : r.filas) {
                QStringList celdas;
                for (const auto& v : f) celdas << v.toString();
                filas << celdas.join(u'|');
            }
            filas.sort();
            foto << QLatin1String(t) + u':' + QString::number(filas.size());
            foto += filas;
        }
        return foto;
    }

    long long Filas(const QString& tabla, const QString& condicion = QStringLiteral("1 = 1"), const QVariantList& p = {}) {
        auto rs = db().QueryLista(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(tabla, condicion), p);
        return rs.Entero(QStringLiteral("N"));
    }

    QDate fecha;
};

// ---- All or nothing ----

struct CasoFalla {
    bool parcial;
    QString paso;
};

class FallaEnUnPaso : public PruebaCierre, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(FallaEnUnPaso, DejaCadaTablaYElBuzonComoEstaban) {
    DiaCompleto();
    const QStringList antes = Foto();
    CierreDia cierre(db());
    // The slots write a row of their own before the failure, as a writer of the history would.
    cierre.PasoRventAlBuzon = [](clsConnAdmin& c) {
        c.Ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, ENVIADO) "
                                  "VALUES (0, 7, 'e', '000000000000000', 'A', 0)"));
    };
    cierre.PasoComisiones = [](clsConnAdmin& c) {
        c.Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBREPRODUCTO, VALOR, ESTADO, CONCEPTO) VALUES ('Comision', 100, 'Pendiente', 'Comision')"));
    };
    const QString paso = GetParam().paso;
    bool llego = false;
    cierre.AntesDePaso = [&](const QString& p) {
        if (p == paso) {
            llego = true;
            throw std::runtime_error("falla inyectada");
        }
    };
    const auto r = cierre.Ejecutar(GetParam().parcial);
    ASSERT_TRUE(llego) << paso.toStdString();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("falla inyectada"));
    EXPECT_TRUE(r.documentos.empty());
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Foto(), antes);
}

std::vector<CasoFalla> CasosFalla() {
    std::vector<CasoFalla> v;
    for (bool parcial : {false, true})
        for (const QString& p : CierreDia::Pasos(parcial)) v.push_back({parcial, p});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Cierre, FallaEnUnPaso, ::testing::ValuesIn(CasosFalla()), [](const auto& info) {
    return std::string(info.param.parcial ? "Parcial_" : "Final_") + info.param.paso.toStdString();
});

TEST_F(PruebaCierre, UnaSentenciaRechazadaDeshaceTodoElCierre) {
    DiaCompleto();
    // The last history rows (the taxes and classification come after the day tables were
    // emptied and the archive copy made).
    RechazarEscrituras(QStringLiteral("MOVINV"), QStringLiteral("INSERT"));
    const QStringList antes = Foto();
    const auto r = CierreDia(db()).Ejecutar(false);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(Foto(), antes);
}

TEST_F(PruebaCierre, UnaFechaDeTrabajoVencidaNoCierra) {
    DiaCompleto();
    // Another station closed this date already and moved the control row on.
    FijarDiaDeTrabajo(db(), fecha.addDays(1));
    const QStringList antes = Foto();
    const auto r = CierreDia(db()).Ejecutar(false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("otra estación ya cerró el día"))) << r.error.toStdString();
    EXPECT_EQ(Foto(), antes);
}

// ---- Other stations during the closing ----

TEST_F(PruebaCierre, UnaFilaDeOtraEstacionDuranteElCierreSeConservaNuncaSePierde) {
    DiaCompleto();
    std::atomic<bool> escrita{false};
    QString errorOtra;
    std::thread otra;
    CierreDia cierre(db());
    cierre.AntesDePaso = [&](const QString& p) {
        // After the archive copy, before the day tables are emptied.
        if (p != QLatin1String("SeccionCompras")) return;
        otra = std::thread([&] {
            try {
                clsConnAdmin c;
                c.direccionDb(ruta());
                if (!c.conectar()) {
                    errorOtra = QStringLiteral("no se conectó");
                    return;
                }
                c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, CONCEPTO, ESTADO) "
                                          "VALUES ('M9', 'Tardia', 1, 777, 'Ventas', 'Pendiente')"));
                escrita = true;
                c.desconectar();
            } catch (const std::exception& e) {
                errorOtra = QString::fromUtf8(e.what());
            }
        });
        EXPECT_TRUE(EsperarEstacionEnEspera(ruta()));
        // The other station waits for the closing's lock.
        EXPECT_FALSE(escrita.load());
    };
    const auto r = cierre.Ejecutar(false);
    if (otra.joinable()) otra.join();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // SQLite keeps it waiting within the busy timeout, a server until the commit: either way
    // the row lands after the closing and belongs to the next day.
    EXPECT_TRUE(errorOtra.isEmpty()) << errorOtra.toStdString();
    EXPECT_TRUE(escrita.load());
    EXPECT_EQ(Filas(QStringLiteral("Comandas"), QStringLiteral("NOMBREPRODUCTO = 'Tardia'")), 1);
    EXPECT_EQ(Filas(QStringLiteral("CONGEN"), QStringLiteral("NOMBREPRODUCTO = 'Tardia'")), 0);
}

// A unit of the day at another station that checked the day before the closing began holds the
// closing off until it commits: what it wrote belongs to the day closed, and the closing counts it.
TEST_F(PruebaCierre, UnaUnidadDelDiaQueComenzoAntesDetieneElCierreHastaSuCommit) {
    DiaCompleto();
    const QDate dia = fecha;
    EstacionRetenida otra(ruta(), [dia](clsConnAdmin& c, const auto& retener) {
        UnidadDelDia unidad(c);
        c.Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, NOMBRE, ESTADO, CONCEPTO) "
                                  "VALUES ('Papa', 2, 1500, ?, 'Finca', 'Pendiente', 'Compras y Gastos')"),
                   dia);
        retener();
        unidad.confirmar();
    });
    ASSERT_TRUE(otra.Retiene()) << otra.Terminar().toStdString();
    const auto r = CierreDia(db()).Ejecutar(false);
    EXPECT_EQ(otra.Terminar(), QString());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto rs = db().Query(QStringLiteral("SELECT VALOR, CANTIDAD FROM CXPG WHERE ESPECIE = '****'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), Moneda(10500)) << "the day's credit purchases, the unit's too";
    EXPECT_DOUBLE_EQ(rs.Real(QStringLiteral("CANTIDAD")), 7);
}

// ---- The day after ----

class EstadoDespues : public PruebaCierre, public ::testing::WithParamInterface<bool> {};

TEST_P(EstadoDespues, ElDiaQuedaVacioYElRegistroDeControlSoloAvanzaEnElFinal) {
    const bool parcial = GetParam();
    DiaCompleto();
    // A row without a name is archived like any other, so it must go with the day.
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CANTIDAD, VALOR, CONCEPTO) VALUES ('M2', 1, 10, 'Ventas')"));
    db().Ejecutar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA) VALUES ('MOST-1', ?)"), fecha);
    const long long archivadas = Filas(QStringLiteral("Comandas"), QStringLiteral("COALESCE(NOMBREPRODUCTO, '') <> ?"), {kControl}) +
                                 Filas(QStringLiteral("ComanCyG"));
    const auto r = CierreDia(db()).Ejecutar(parcial);
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    EXPECT_EQ(Filas(QStringLiteral("Comandas")), 1);
    EXPECT_EQ(Filas(QStringLiteral("ComanCyG")), 0);
    // The numbers handed out today stay handed out until the day ends.
    EXPECT_EQ(Filas(QStringLiteral("CuentasReservadas")), parcial ? 1 : 0);
    EXPECT_EQ(Filas(QStringLiteral("MovInvHoy")), 0);
    EXPECT_EQ(Filas(QStringLiteral("COMUNICACIONES"), QStringLiteral("ENVIADO <> 0")), 0);
    EXPECT_EQ(Filas(QStringLiteral("MENSAJE")), 0);
    EXPECT_EQ(Filas(QStringLiteral("CONGEN"), QStringLiteral("FECHA = ?"), {fecha}), archivadas);

    auto control = db().Query(QStringLiteral("SELECT * FROM Comandas WHERE NOMBREPRODUCTO = ?"), kControl);
    EXPECT_EQ(control.Fecha(QStringLiteral("FECHA")), parcial ? fecha : fecha.addDays(1));
    EXPECT_EQ(r.fechaTrabajo, parcial ? fecha : fecha.addDays(1));
    EXPECT_EQ(control.Entero(QStringLiteral("CANTIDAD")), parcial ? 7 : 1);
    EXPECT_EQ(control.Entero(QStringLiteral("IDPRODUCTO")), 12);
    EXPECT_EQ(Moneda::DesdeVariant(control.Campo(QStringLiteral("VALOR"))), r.nuevoSaldo);
    auto nuevo = db().Query(QStringLiteral("SELECT VALOR FROM Rvent WHERE NOMBREPRODUCTO = 'Nuevo Saldo'"));
    ASSERT_FALSE(nuevo.Eof());
    EXPECT_EQ(Moneda::DesdeVariant(nuevo.Campo(QStringLiteral("VALOR"))), r.nuevoSaldo);
    // The control row travels to the server only with a final closing.
    EXPECT_EQ(Filas(QStringLiteral("COMUNICACIONES"), QStringLiteral("TABLA = 6")), parcial ? 0 : 1);
    // Production is closed and stock discharged only by the final closing.
    EXPECT_EQ(Filas(QStringLiteral("Produccion"), QStringLiteral("Estado = 'Abierto'")), parcial ? 1 : 0);
    EXPECT_EQ(Filas(QStringLiteral("MOVINV"), QStringLiteral("CONCEPTO = 'Producto Vendido'")), parcial ? 0 : 2);
    EXPECT_EQ(Filas(QStringLiteral("CORRECCIONES"), QStringLiteral("NOMBREPRODUCTO = 'Diferencia en Saldos al Cierre'")), 1);
}

INSTANTIATE_TEST_SUITE_P(Cierre, EstadoDespues, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Parcial" : "Final"); });

TEST_F(PruebaCierre, TrasElCierreFinalLasCuentasDeMostradorEmpiezanDeNuevo) {
    const int primera = DAO_Comandas(db()).getMesaMostradorSiguiente();
    const int segunda = DAO_Comandas(db()).getMesaMostradorSiguiente();
    ASSERT_NE(primera, segunda);
    Venta(QStringLiteral("Cafe"), QStringLiteral("1"), 1, 2000);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(false).ok);
    EXPECT_EQ(DAO_Comandas(db()).getMesaMostradorSiguiente(), primera);
}

// A shift's closing leaves the day's numbering where it was: the next counter sale and delivery
// take numbers no earlier sale of the day was billed with, and only the final closing starts
// them over.
TEST_F(PruebaCierre, TrasUnCierreParcialLasCuentasDeMostradorYDomicilioNoRepitenNumero) {
    const int mostrador = DAO_Comandas(db()).getMesaMostradorSiguiente();
    const int domicilio = DAO_Comandas(db()).getMesaDomicilioSiguiente();
    Venta(QStringLiteral("Cafe"), QStringLiteral("1"), 1, 2000);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(true).ok);
    EXPECT_GT(DAO_Comandas(db()).getMesaMostradorSiguiente(), mostrador);
    EXPECT_GT(DAO_Comandas(db()).getMesaDomicilioSiguiente(), domicilio);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(false).ok);
    EXPECT_EQ(DAO_Comandas(db()).getMesaMostradorSiguiente(), mostrador);
    EXPECT_EQ(DAO_Comandas(db()).getMesaDomicilioSiguiente(), domicilio);
}

TEST_F(PruebaCierre, UnParcialYLuegoElFinalDescarganTodoLoVendidoDelDia) {
    Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
    Venta(QStringLiteral("Queso"), QStringLiteral("10000001"), 0.5, 6000);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(true).ok);
    Venta(QStringLiteral("Queso"), QStringLiteral("10000001"), 0.25, 3000);
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto rs = db().Query(QStringLiteral("SELECT CANTIDAD FROM MOVINV WHERE CONCEPTO = 'Producto Vendido' AND CODIGO = '10000001'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.Real(QStringLiteral("CANTIDAD")), 0.75);
}

// ---- Stock from exact quantities ----

TEST_F(PruebaCierre, LoVendidoEnFraccionesSeDescargaExactoYLaHistoriaLoGuardaEntero) {
    struct Caso {
        const char* codigo;
        const char* nombre;
        double vendido;
        int enHistoria;
    };
    const std::vector<Caso> casos = {
        {"10000001", "Queso", 0.5, 0},
        {"10000002", "Carne", 2.5, 2},
        {"10000003", "Papa", 3.5, 4},
        {"10000004", "Arroz", 1.25, 1},
    };
    for (const auto& c : casos) {
        Insumo(QString::fromLatin1(c.codigo), QString::fromLatin1(c.nombre));
        Venta(QString::fromLatin1(c.nombre), QString::fromLatin1(c.codigo), c.vendido, 1000);
    }
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto mov = db().Query(QStringLiteral("SELECT CANTIDAD FROM MOVINV WHERE CONCEPTO = 'Producto Vendido' AND NOMBRE = ?"),
                              QString::fromLatin1(c.nombre));
        ASSERT_FALSE(mov.Eof());
        EXPECT_DOUBLE_EQ(mov.Real(QStringLiteral("CANTIDAD")), c.vendido);
        auto hist = db().Query(QStringLiteral("SELECT CANTIDAD FROM Rvent WHERE CONCEPTO = 'Ventas' AND NOMBREPRODUCTO = ?"),
                               QString::fromLatin1(c.nombre));
        ASSERT_FALSE(hist.Eof());
        EXPECT_EQ(hist.Entero(QStringLiteral("CANTIDAD")), c.enHistoria);
    }
}

TEST_F(PruebaCierre, UnProductoPreparadoDescargaSuRecetaPorLoVendido) {
    DiaCompleto();
    ASSERT_TRUE(CierreDia(db()).Ejecutar(false).ok);
    // 2 arepas × 0.25 of flour; the production run of 8 arepas uses 8 × 0.25 = 2, negated.
    auto venta = db().Query(QStringLiteral("SELECT CANTIDAD FROM MOVINV WHERE CONCEPTO = 'Producto Preparado para la Venta' "
                                           "AND CODIGO = '10000002'"));
    ASSERT_FALSE(venta.Eof());
    EXPECT_DOUBLE_EQ(venta.Real(QStringLiteral("CANTIDAD")), 0.5);
    auto prod = db().Query(QStringLiteral("SELECT CANTIDAD, CONTROL FROM MOVINV WHERE CONCEPTO = 'Preparado de produccion'"));
    ASSERT_FALSE(prod.Eof());
    EXPECT_DOUBLE_EQ(prod.Real(QStringLiteral("CANTIDAD")), -2);
    EXPECT_EQ(prod.Texto(QStringLiteral("CONTROL")), QStringLiteral("General"));
}

// The stock step reads the items and recipes of the prepared products sold all together: on a
// server a day of many such products costs the round trips of a day of one.
TEST_F(PruebaCierre, LasRecetasDeLosPreparadosVendidosSeLeenJuntas) {
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!servidor) GTEST_SKIP() << "round trips are counted on a server";
    Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
    for (int k = 1; k <= 4; ++k) {
        const QString codigo = QStringLiteral("2000000%1").arg(k);
        const QString nombre = QStringLiteral("Arepa %1").arg(k);
        Insumo(codigo, nombre, 0, QStringLiteral("Producto Terminado"));
        db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) "
                                     "VALUES (?, ?, '10000002', 'Harina', ?, 'FIJO')"),
                      codigo, nombre, 0.25 * k);
        // One of them sold two days ago, all four yesterday.
        for (const QDate& dia : k == 1 ? QList<QDate>{fecha.addDays(-2), fecha.addDays(-1)} : QList<QDate>{fecha.addDays(-1)})
            db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO) "
                                         "VALUES (?, ?, 2, 8000, ?, 'Ventas')"),
                          codigo, nombre, dia);
    }
    // Inside a unit, as the closing reads them.
    auto tx = db().Transaccion();
    const auto leer = [&](const QDate& dia, qsizetype vendidos) {
        QStringList sinPadre;
        const long long antes = servidor->idasAlServidor();
        const auto movimientos = DAO_MovInv(db()).MovimientosVentasYCompras(dia, QStringLiteral("cajero"), sinPadre);
        const long long idas = servidor->idasAlServidor() - antes;
        // Each product sold, and the flour of its recipe: 2 × 0.25 × k.
        EXPECT_EQ(static_cast<qsizetype>(movimientos.size()), 2 * vendidos);
        double harina = 0;
        for (const auto& f : movimientos)
            if (f.mov.Codigo == 10000002) harina += f.mov.Cantidad;
        EXPECT_DOUBLE_EQ(harina, vendidos == 1 ? 0.5 : 5);
        return idas;
    };
    // The first reading of the connection prepares its statements.
    leer(fecha.addDays(-2), 1);
    EXPECT_EQ(leer(fecha.addDays(-1), 4), leer(fecha.addDays(-2), 1));
}

// What the stock step posts for a day where one ingredient is in several recipes and sold as a
// product of its own, a prepared product has no recipe lines and a presentation is bought: each
// item and recipe read once gives every movement a read of its own would give, in the order of
// the day.
TEST_F(PruebaCierre, LasVentasYComprasDelDiaDescarganCadaInsumoComoSuLecturaSola) {
    Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
    Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, PADRE) "
                                 "VALUES ('10000003', 'Harina x25', 1, 'Insumo', 25, '10000002')"));
    Insumo(QStringLiteral("20000001"), QStringLiteral("Arepa"), 0, QStringLiteral("Producto Terminado"));
    Insumo(QStringLiteral("20000002"), QStringLiteral("Empanada"), 0, QStringLiteral("Plato"));
    Insumo(QStringLiteral("20000003"), QStringLiteral("Jugo"), 0, QStringLiteral("Plato"));
    const auto linea = [&](const char* producto, const char* insumo, const char* nombre, double cantidad) {
        db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) VALUES (?, ?, ?, ?, ?, 'FIJO')"),
                      QString::fromUtf8(producto), QStringLiteral("P"), QString::fromUtf8(insumo), QString::fromUtf8(nombre), cantidad);
    };
    linea("20000001", "10000002", "Harina", 0.25);
    linea("20000001", "10000001", "Queso", 0.1);
    linea("20000002", "10000002", "Harina", 0.5);
    Venta(QStringLiteral("Harina"), QStringLiteral("10000002"), 3, 3000);
    Venta(QStringLiteral("Arepa"), QStringLiteral("20000001"), 2, 8000);
    Venta(QStringLiteral("Empanada"), QStringLiteral("20000002"), 1, 5000);
    Venta(QStringLiteral("Jugo"), QStringLiteral("20000003"), 4, 4000);
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Queso"), 4, 8000, {}, QStringLiteral("10000001"));
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Harina x25"), 2, 100000, {}, QStringLiteral("10000003"));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    QStringList filas;
    {
        auto tx = anotada.Transaccion();
        QStringList sinPadre;
        for (const auto& f : DAO_MovInv(anotada).MovimientosVentasYCompras(fecha, QStringLiteral("cajero"), sinPadre))
            filas << QStringList{QString::number(f.mov.Codigo), f.mov.Nombre, f.mov.Concepto, QString::number(f.mov.Cantidad),
                                 QString::number(f.mov.Costo.aDouble()), f.mov.Detalle, QString::number(f.item)}
                         .join(u'|');
        EXPECT_TRUE(sinPadre.isEmpty());
    }
    const QString dia = ModuleUtilidades::FechaTexto(fecha);
    EXPECT_EQ(filas, QStringList({
                         "10000002|Harina|Producto Vendido|3|0|Producto Vendido " + dia + "|3",
                         "20000001|Arepa|Producto Vendido|2|0|Producto Vendido " + dia + "|3",
                         "10000002|Harina|Producto Preparado para la Venta|0.5|0|Insumo de Arepa " + dia + "|4",
                         "10000001|Queso|Producto Preparado para la Venta|0.2|0|Insumo de Arepa " + dia + "|4",
                         "20000002|Empanada|Producto Vendido|1|0|Producto Vendido " + dia + "|3",
                         "10000002|Harina|Producto Preparado para la Venta|0.5|0|Insumo de Empanada " + dia + "|4",
                         "20000003|Jugo|Producto Vendido|4|0|Producto Vendido " + dia + "|3",
                         "10000001|Queso|Compra|4|2000|Compra Insumos " + dia + "|2",
                         "10000002|Harina|Compra|50|2000|Compra Harina x25 " + dia + "|2",
                     }))
        << filas.join(u'\n').toStdString();
    // The items of the products sold and bought are read together, and the product without recipe
    // lines is not read again: only the parent of the presentation bought is read alone.
    const QString lecturaItem = DAO_Inventar::LecturaInsumo({}).sql;
    QStringList solas;
    for (const auto& [sql, valores] : anotador->lecturas)
        if (sql == lecturaItem) solas << valores.value(0).toString();
    EXPECT_EQ(solas, QStringList({"10000002"}));
}

// The sales the stock step discharges, summed by code before each code looks its item up, are
// the sums the lines joined to their items one by one gave, to the last digit of a sum of
// fractions: the statement the step read before (a server's still) is kept here as the
// reference. Codes that differ in letter case or blanks, a code of no item, an empty code,
// quantities of zero, lines of another date or concept and the day's control row each meet both.
TEST_F(PruebaCierre, LasVentasSumadasPorCodigoDanLasFilasDeLaLecturaLineaPorLinea) {
    const QString referencia = QStringLiteral(
        "SELECT TRIM(g.CODIGOAB) AS CODIGO, MIN(g.NOMBREPRODUCTO) AS NOMBRE, SUM(g.CANTIDAD) AS CANT, "
        "MIN(i.INVENTARIO) AS INVENTARIO, MIN(i.CATEGORIA) AS CATEGORIA FROM ("
        "SELECT CODIGOAB, NOMBREPRODUCTO, CANTIDAD FROM CONGEN WHERE CONCEPTO = ? AND FECHA = ? "
        "UNION ALL SELECT CODIGOAB, NOMBREPRODUCTO, CANTIDAD FROM Comandas WHERE CONCEPTO = ? "
        "AND COALESCE(NOMBREPRODUCTO, '') <> ?) g "
        "JOIN INSUMOS i ON i.CODIGO = TRIM(g.CODIGOAB) WHERE TRIM(COALESCE(g.CODIGOAB, '')) <> '' "
        "GROUP BY TRIM(g.CODIGOAB) ORDER BY TRIM(g.CODIGOAB)");
    Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
    Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
    Insumo(QStringLiteral("AB000001"), QStringLiteral("Combo"), 0, QStringLiteral("Plato"));
    Insumo(QStringLiteral("20000001"), QStringLiteral("Arepa"), 0, QStringLiteral("Producto Terminado"));
    Insumo(QStringLiteral("20000002"), QStringLiteral("Salsa"), 1, QStringLiteral("Producto Terminado"));
    for (const char* producto : {"AB000001", "20000001", "20000002"})
        db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) "
                                     "VALUES (?, 'P', '10000002', 'Harina', 0.25, 'FIJO')"),
                      QString::fromLatin1(producto));
    // Where a line is: the closing's copy of the date, of another date, the day's lines.
    enum Donde { Copia, OtraFecha, DelDia };
    struct Linea {
        Donde donde;
        const char* codigo;  // nullptr: no code
        const char* nombre;
        double cantidad;
        const char* concepto;
    };
    struct Caso {
        const char* nombre;
        std::vector<Linea> lineas;
    };
    const std::vector<Caso> casos = {
        {"un dia vacio", {}},
        {"solo otra fecha y otros conceptos",
         {{OtraFecha, "10000001", "Queso", 2, "Ventas"}, {DelDia, "10000001", "Queso", 1, "Caja Recibido"}}},
        {"lineas del mismo codigo en la copia y del dia, en fracciones",
         {{Copia, "10000001", "Queso B", 0.1, "Ventas"}, {DelDia, "10000001", "Queso A", 0.2, "Ventas"},
          {Copia, "10000001", "Queso C", 0.3, "Ventas"}, {DelDia, "10000002", "Harina", 1.5, "Ventas"}}},
        {"codigos que difieren en mayusculas y blancos",
         {{DelDia, "ab000001", "combo", 1, "Ventas"}, {Copia, "AB000001", "Combo", 2, "Ventas"},
          {DelDia, " AB000001 ", "Combo grande", 4, "Ventas"}, {Copia, "Ab000001", "Combo x", 8, "Ventas"}}},
        {"sin item, sin codigo y cantidades cero",
         {{DelDia, "99999999", "Sin item", 3, "Ventas"}, {DelDia, nullptr, "Limonada", 1, "Ventas"}, {DelDia, "  ", "Blanco", 1, "Ventas"},
          {Copia, "20000001", "Arepa", 0, "Ventas"}, {DelDia, "20000002", "Salsa", 0, "Ventas"}, {DelDia, "20000002", "Salsa", 2, "Ventas"},
          {DelDia, "10000002", "Harina", -1, "Ventas"}, {DelDia, "10000002", "Harina", 1, "Ventas"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().Ejecutar(QStringLiteral("DELETE FROM CONGEN"));
        db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> ?"), kControl);
        for (const Linea& l : caso.lineas) {
            const QVariant codigo = l.codigo ? QVariant(QString::fromLatin1(l.codigo)) : QVariant();
            if (l.donde == DelDia) {
                db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO, "
                                             "IDFACTURA) VALUES ('M1', ?, ?, ?, 1000, ?, ?, 11)"),
                              codigo, QString::fromLatin1(l.nombre), l.cantidad, fecha, QString::fromLatin1(l.concepto));
                continue;
            }
            db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO) "
                                         "VALUES (?, ?, ?, 1000, ?, ?)"),
                          codigo, QString::fromLatin1(l.nombre), l.cantidad, l.donde == Copia ? fecha : fecha.addDays(-1),
                          QString::fromLatin1(l.concepto));
        }
        // Each row of the reference: the product sold, and whether its recipe follows it.
        QStringList esperadas;
        auto rs = db().Query(referencia, conceptos::kVentas, fecha, conceptos::kVentas, kControl);
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool preparado =
                rs.Entero(QStringLiteral("INVENTARIO")) == 0 || rs.Texto(QStringLiteral("CATEGORIA")) == QLatin1String("Producto Terminado");
            esperadas << QStringList{QString::number(Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CODIGO")))),
                                     rs.Texto(QStringLiteral("NOMBRE")), QString::number(rs.Real(QStringLiteral("CANT")), 'g', 17),
                                     preparado ? QStringLiteral("receta") : QStringLiteral("solo")}
                             .join(u'|');
        }
        QStringList dadas;
        QStringList sinPadre;
        const auto movimientos = DAO_MovInv(db()).MovimientosVentasYCompras(fecha, QStringLiteral("cajero"), sinPadre);
        for (size_t i = 0; i < movimientos.size(); ++i) {
            const auto& m = movimientos[i].mov;
            if (m.Concepto != conceptos::kMovProductoVendido) continue;
            const bool receta = i + 1 < movimientos.size() && movimientos[i + 1].mov.Concepto == conceptos::kMovPreparadoVenta;
            dadas << QStringList{QString::number(m.Codigo), m.Nombre, QString::number(m.Cantidad, 'g', 17),
                                 receta ? QStringLiteral("receta") : QStringLiteral("solo")}
                         .join(u'|');
        }
        EXPECT_EQ(dadas, esperadas) << dadas.join(u'\n').toStdString();
        if (caso.lineas.size() > 2) {
            EXPECT_FALSE(esperadas.isEmpty());
        }
    }
}

// ---- Exact money in the ledger ----

TEST_F(PruebaCierre, ElLibroRecibeLosValoresExactosDeCadaFila) {
    SegundaConfiguracion().FacturacionDecimales = false;
    Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
    Venta(QStringLiteral("Jugo"), QStringLiteral("30000001"), 1, Moneda::DesdeUnidades(12345600));     // 1234.56
    Venta(QStringLiteral("Jugo"), QStringLiteral("30000001"), 1, Moneda::DesdeUnidades(102500));       // 10.25
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Harina"), 2, Moneda::DesdeUnidades(6671700), QStringLiteral("513530001"),
        QStringLiteral("10000002"));                                                                    // 667.17, an ingredient
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Servicio Luz"), 1, Moneda::DesdeUnidades(3335000),
        QStringLiteral("513530001"));                                                                   // 333.50
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Sencillo"), 1, Moneda::DesdeUnidades(1250000),
        QStringLiteral("110505001"));                                                                   // 125.00 to a cash account
    CyG(QStringLiteral("Descuentos en Ventas"), QStringLiteral("Cortesia"), 1, Moneda::DesdeUnidades(-45500),
        QStringLiteral("530535001"));                                                                   // -4.55
    CyG(QStringLiteral("Descuentos en Ventas"), QStringLiteral("Promocion"), 1, Moneda::DesdeUnidades(10000),
        QStringLiteral("53053500"));                                                                    // 8 characters: not posted
    const auto r = CierreDia(db()).Ejecutar(true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    const QString f = ModuleUtilidades::FechaTexto(fecha);
    struct Linea {
        long long codigo;
        QString nombre;
        Moneda debito, credito;
        QString concepto;
    };
    // Own-account purchases: 333.50 rounds (to even) to 334, 125.00 stays 125: 459 in all.
    const std::vector<Linea> esperadas = {
        {414015001, QStringLiteral("Venta Diaria Total Ventas"), {}, Moneda::DesdeUnidades(12448100),
         QStringLiteral("Venta Diaria Total Ventas   ") + f},
        {110505001, QStringLiteral("Compras y Gastos Sencillo"), Moneda::DesdeUnidades(1250000), {},
         QStringLiteral("Compras y Gastos Sencillo   ") + f},
        {513530001, QStringLiteral(" Servicio Luz"), Moneda::DesdeUnidades(3335000), {}, QStringLiteral(" Servicio Luz   ") + f},
        {620501001, QStringLiteral("Compras Hoy "), Moneda::DesdeUnidades(11256700) - Moneda(459), {},
         QStringLiteral("Compras Hoy Compras y Gastos   ") + f},
        {530535001, QStringLiteral("Descuentos en Ventas Cortesia"), Moneda::DesdeUnidades(45500), {},
         QStringLiteral("Descuentos en Ventas Cortesia   ") + f},
    };
    auto rs = db().Query(QStringLiteral("SELECT * FROM Konta ORDER BY IDKONTA"));
    std::vector<Linea> escritas;
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs.Texto(QStringLiteral("NUMEROCOMP")), QStringLiteral("Aut") + f);
        EXPECT_EQ(rs.Texto(QStringLiteral("TIPOCOMP")), QStringLiteral("Diario"));
        EXPECT_EQ(rs.Fecha(QStringLiteral("FECHA")), fecha);
        escritas.push_back({rs.Entero(QStringLiteral("CODIGO")), rs.Texto(QStringLiteral("NOMBRE")),
                            Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))),
                            Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO"))), rs.Texto(QStringLiteral("CONCEPTO"))});
    }
    ASSERT_EQ(escritas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].nombre.toStdString());
        EXPECT_EQ(escritas[i].codigo, esperadas[i].codigo);
        EXPECT_EQ(escritas[i].nombre, esperadas[i].nombre);
        EXPECT_EQ(escritas[i].debito, esperadas[i].debito);
        EXPECT_EQ(escritas[i].credito, esperadas[i].credito);
        EXPECT_EQ(escritas[i].concepto, esperadas[i].concepto);
    }
}

// ---- History rows ----

TEST_F(PruebaCierre, LasSeccionesAgrupanPorNombreExactoYNumeranSusFilas) {
    Venta(QStringLiteral("Cafe"), QStringLiteral("1"), 1, 2000);
    Venta(QStringLiteral("Cafe"), QStringLiteral("2"), 2, 4000);   // same name, next code: same group
    Venta(QStringLiteral("CAFE"), QStringLiteral("3"), 1, 2000);   // other case: its own group
    Venta(QStringLiteral(""), QStringLiteral("4"), 1, 500);        // no name: stored as one blank
    CyG(QStringLiteral("Traslado Efectivo"), QStringLiteral("Banco"), 1, -5000);
    const auto r = CierreDia(db()).Ejecutar(true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    struct Fila {
        QString concepto, nombre;
        int cantidad;
        Moneda valor;
        double item;
        QString codigo;
    };
    const std::vector<Fila> esperadas = {
        {QStringLiteral("Ventas"), QStringLiteral("Cafe"), 3, 6000, 1, QStringLiteral("1")},
        {QStringLiteral("Ventas"), QStringLiteral("CAFE"), 1, 2000, 2, QStringLiteral("3")},
        {QStringLiteral("Ventas"), QStringLiteral(" "), 1, 500, 3, QStringLiteral("4")},
        {QStringLiteral("Venta Diaria"), QStringLiteral("Total Ventas"), 0, 8500, 4, QString()},
        // item 5 is the supplier payments' total line, written nowhere
        {QStringLiteral("Traslado Efectivo"), QStringLiteral("Banco"), 1, -5000, 6, QString()},
        // item 7 is the transfers' total line; the last transfer group is not repeated
        {QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), 1, -5000, 8, QString()},
        {QStringLiteral("Efectivo"), QStringLiteral("Saldo Inicial"), 0, 100000, 9, QString()},
    };
    auto rs = db().Query(QStringLiteral("SELECT * FROM Rvent WHERE ITEM < 20 ORDER BY ID"));
    for (const auto& e : esperadas) {
        ASSERT_FALSE(rs.Eof()) << e.nombre.toStdString();
        SCOPED_TRACE(e.nombre.toStdString());
        EXPECT_EQ(rs.Texto(QStringLiteral("CONCEPTO")), e.concepto);
        EXPECT_EQ(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), e.nombre);
        EXPECT_EQ(rs.Entero(QStringLiteral("CANTIDAD")), e.cantidad);
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), e.valor);
        EXPECT_DOUBLE_EQ(rs.Real(QStringLiteral("ITEM")), e.item);
        EXPECT_EQ(rs.Texto(QStringLiteral("CODIGO")), e.codigo);
        rs.MoveNext();
    }
}

// The sales section keeps the order of the day's lines by code as the column compares them,
// letter case apart, then by line: codes in either case, with accents, digits as text, blank,
// none, and lines of one code apart.
TEST_F(PruebaCierre, LaSeccionDeVentasOrdenaLosCodigosComoLosComparaLaColumna) {
    const QStringList codigos = {"b10", "B10", "a9", "Á9", "á9", "a10", "", "ñ", "n", "N", "o", "z", "10", "9", "  3", "ab", "aB", "Ab",
                                 "AB", "b10", "ä", "ae", "a-b", "a b", "ß", "ss"};
    for (int i = 0; i < codigos.size(); ++i)
        Venta(QStringLiteral("P%1").arg(i, 2, 10, QChar('0')), codigos[i], 1, 1000 + i);
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CONCEPTO, ESTADO, IDFACTURA) "
                                 "VALUES ('M1', 'Sin codigo', 1, 900, ?, 'Ventas', 'Pagado', 11)"),
                  fecha);
    QStringList esperado;
    for (auto rs = db().Query(QStringLiteral("SELECT NOMBREPRODUCTO FROM Comandas WHERE CONCEPTO = 'Ventas' "
                                             "ORDER BY CONCEPTO, COALESCE(CODIGOAB, ''), IDCOMANDA"));
         !rs.Eof(); rs.MoveNext())
        esperado << rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
    const auto r = CierreDia(db()).Ejecutar(true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList guardado;
    for (auto rs = db().Query(QStringLiteral("SELECT NOMBREPRODUCTO FROM Rvent WHERE CONCEPTO = 'Ventas' AND ITEM < 47 ORDER BY ID"));
         !rs.Eof(); rs.MoveNext())
        guardado << rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
    EXPECT_EQ(guardado, esperado);
    EXPECT_EQ(guardado.size(), codigos.size() + 1);
}

TEST_F(PruebaCierre, ElSaldoDeCajaYLaFilaDeAuditoriaSalenDelEfectivoDelDia) {
    Pago(QStringLiteral("Efectivo"), 50000);
    Pago(QStringLiteral("Tarjeta"), 7000);                              // not cash
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), 1, 20000);
    CyG(QStringLiteral("Traslado Efectivo"), QStringLiteral("Base"), 1, 4000);   // cash in
    CyG(QStringLiteral("Traslado Efectivo"), QStringLiteral("Banco"), 1, -9000); // cash out
    CierreDia cierre(db());
    cierre.SaldoCuadreHistorico = 30000;
    const auto r = cierre.Ejecutar(true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto valor = [&](const QString& nombre) {
        auto rs = db().Query(QStringLiteral("SELECT VALOR FROM Rvent WHERE CONCEPTO = 'Efectivo' AND NOMBREPRODUCTO = ?"), nombre);
        return rs.Eof() ? Moneda(-1) : Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    };
    EXPECT_EQ(valor(QStringLiteral("Saldo Inicial")), Moneda(100000));
    EXPECT_EQ(valor(QStringLiteral("Ingresos Efectivo")), Moneda(54000));
    EXPECT_EQ(valor(QStringLiteral("Egresos Efectivo")), Moneda(-29000));
    auto audit = db().Query(QStringLiteral("SELECT * FROM CORRECCIONES WHERE NOMBREPRODUCTO = 'Diferencia en Saldos al Cierre'"));
    ASSERT_FALSE(audit.Eof());
    EXPECT_EQ(Moneda::DesdeVariant(audit.Campo(QStringLiteral("VALOR"))), Moneda(100000 + 54000 - 29000 - 30000));
    EXPECT_EQ(audit.Texto(QStringLiteral("CONCEPTO")), QStringLiteral("Auditoria"));
    EXPECT_EQ(audit.Fecha(QStringLiteral("FECHA")), fecha);
}

TEST_F(PruebaCierre, LasComprasACreditoDelDiaDejanUnaSolaEntradaResumen) {
    for (int i = 0; i < 3; ++i)
        db().Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, NOMBRE, ESTADO, CONCEPTO) "
                                     "VALUES ('Papa', 2, 1500, ?, 'Finca', 'Pendiente', 'Compras y Gastos')"),
                      fecha);
    // Another day's pending purchase and a paid one of the day do not count.
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (VALOR, FECHA, ESTADO, CONCEPTO) VALUES (1, ?, 'Pendiente', 'Compras y Gastos')"),
                  fecha.addDays(-1));
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (VALOR, FECHA, ESTADO, CONCEPTO) VALUES (1, ?, 'Pagado', 'Compras y Gastos')"), fecha);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(true).ok);
    auto rs = db().Query(QStringLiteral("SELECT * FROM CXPG WHERE ESPECIE = '****'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), Moneda(4500));
    EXPECT_DOUBLE_EQ(rs.Real(QStringLiteral("CANTIDAD")), 6);
    EXPECT_EQ(rs.Texto(QStringLiteral("HORA")).left(8), QStringLiteral("10:30:00")) << "the clock time of the closing";
    EXPECT_EQ(Filas(QStringLiteral("CXPG"), QStringLiteral("ESTADO = 'Pendiente'")), 4);
}

// A partial and a final closing of one day leave one summary entry, holding what is pending
// at the last closing: a purchase bought between them counts, none counts twice.
TEST_F(PruebaCierre, UnCierreParcialYElFinalDejanUnaSolaEntradaResumenDelDia) {
    const auto compra = [&](double valor) {
        db().Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, NOMBRE, ESTADO, CONCEPTO) "
                                     "VALUES ('Cuenta Por Pagar', 1, ?, ?, 'Finca', 'Pendiente', 'Compras y Gastos')"),
                      valor, fecha);
    };
    compra(-119000);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(true).ok);
    compra(-1000);
    ASSERT_TRUE(CierreDia(db()).Ejecutar(false).ok);
    auto rs = db().Query(QStringLiteral("SELECT VALOR, FECHA FROM CXPG WHERE ESPECIE = '****'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), Moneda(-120000));
    EXPECT_EQ(rs.Fecha(QStringLiteral("FECHA")), fecha);
}

TEST_F(PruebaCierre, ElPasoDelMesSoloCorreElPrimerDiaDelMes) {
    struct Caso {
        QDate fecha;
        int veces;
    };
    for (const Caso& c : {Caso{QDate(2024, 3, 1), 1}, Caso{QDate(2024, 1, 1), 1}, Caso{QDate(2024, 2, 29), 0}}) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString());
        fecha = c.fecha;
        FechaDeTrabajo().FechaSistema = fecha;
        FijarDiaDeTrabajo(db(), fecha);
        int veces = 0;
        CierreDia cierre(db());
        cierre.PasoMes = [&](clsConnAdmin&) { ++veces; };
        ASSERT_TRUE(cierre.Ejecutar(true).ok);
        EXPECT_EQ(veces, c.veces);
    }
}

TEST_F(PruebaCierre, LasRanurasDelHistorialCorrenDentroYEnOrden) {
    QStringList orden;
    CierreDia cierre(db());
    const auto anotar = [&](const char* nombre) {
        return [&orden, nombre](clsConnAdmin& c) {
            EXPECT_TRUE(c.EnTransaccion());
            orden << QLatin1String(nombre);
        };
    };
    cierre.PasoComisiones = anotar("Comisiones");
    cierre.PasoResumenesDia = anotar("ResumenesDia");
    cierre.PasoAreasCategorias = anotar("AreasCategorias");
    cierre.PasoCostosVentas = anotar("CostosVentas");
    cierre.PasoRventAlBuzon = anotar("RventAlBuzon");
    cierre.PasoComprobanteCompras = anotar("ComprobanteCompras");
    ASSERT_TRUE(cierre.Ejecutar(false).ok);
    EXPECT_EQ(orden, (QStringList{"Comisiones", "ResumenesDia", "AreasCategorias", "CostosVentas", "RventAlBuzon", "ComprobanteCompras"}));
    orden.clear();
    FijarDiaDeTrabajo(db(), fecha);
    ASSERT_TRUE(cierre.Ejecutar(true).ok);
    EXPECT_EQ(orden, (QStringList{"Comisiones", "ResumenesDia", "AreasCategorias", "CostosVentas", "ComprobanteCompras"}));
}

// ---- Production ----

TEST_F(PruebaCierre, CadaCorridaDeProduccionDejaSusMovimientos) {
    const auto insumo = [&](const char* codigo, const char* nombre, const char* padre, double contenido) {
        db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, PADRE, CANTIDAD, INVENTARIO) VALUES (?, ?, ?, ?, 1)"),
                      QString::fromUtf8(codigo), QString::fromUtf8(nombre), QString::fromUtf8(padre), contenido);
    };
    insumo("20000001", "Arepa", "20000001", 1);
    insumo("20000002", "Arepa x6", "20000001", 6);   // a presentation of six arepas
    insumo("20000003", "Pan", "29999999", 1);        // its parent does not exist
    insumo("20000004", "Salsa", "20000004", 1);      // no recipe
    db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) VALUES "
                                 "('20000001', '10000002', 'Harina', 0.25, 'FIJO'), ('20000001', '10000009', 'Sal', 1, 'VARIABLE')"));
    for (const auto& [codigo, nombre, cantidad] : std::vector<std::tuple<QString, QString, double>>{
             {"20000001", "Arepa", 8}, {"20000002", "Arepa x6", 2}, {"20000003", "Pan", 3}, {"20000004", "Salsa", -4}})
        db().Ejecutar(QStringLiteral("INSERT INTO Produccion (IdProducto, Nombre, Cantidad, Costo, Usuario, Estado) "
                                     "VALUES (?, ?, ?, 100, 'Chef', 'Abierto')"),
                      codigo, nombre, cantidad);
    db().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, CONCEPTO, CONTROL) VALUES (1, '1', 'Producido', 'General')"));
    EnElCierre(db(), [&] { CierreDia(db()).CerrarProduccion(); });

    struct Mov {
        QString concepto, codigo;
        double cantidad;
    };
    const std::vector<Mov> esperados = {
        {"Producido", "20000001", 8},
        {"Preparado de produccion", "10000002", -2},
        {"Producido", "20000002", 2},
        {"Producido ", "20000001", 12},
        {"=ojo=Producto sin Receta=ojo=", "99999999", 12},
        {"Producido", "20000003", 3},
        {"=ojo=Producto sin Receta=ojo=", "99999999", 3},
        {"Producido", "20000004", 4},
        {"=ojo=Producto sin Receta=ojo=", "99999999", 4},
    };
    auto rs = db().Query(QStringLiteral("SELECT CONCEPTO, CODIGO, CANTIDAD, CONTROL FROM MovInvHoy ORDER BY ID"));
    ASSERT_EQ(rs.RecordCount(), static_cast<long>(esperados.size()));
    for (const auto& e : esperados) {
        SCOPED_TRACE((e.concepto + u' ' + e.codigo).toStdString());
        EXPECT_EQ(rs.Texto(QStringLiteral("CONCEPTO")), e.concepto);
        EXPECT_EQ(rs.Texto(QStringLiteral("CODIGO")), e.codigo);
        EXPECT_DOUBLE_EQ(rs.Real(QStringLiteral("CANTIDAD")), e.cantidad);
        EXPECT_EQ(rs.Texto(QStringLiteral("CONTROL")), QStringLiteral("General"));
        rs.MoveNext();
    }
    EXPECT_EQ(Filas(QStringLiteral("Produccion"), QStringLiteral("Estado = 'Cerrado'")), 4);
    EXPECT_EQ(Filas(QStringLiteral("MOVINV"), QStringLiteral("CONTROL = 'Cierre'")), 1);
}

// Production movements an earlier closing (or an older database) left open are all marked
// closed by the next closing, whatever their date, and nothing else changes; the statement
// finds them through their index instead of reading a year of movements, on both engines.
TEST_F(PruebaCierre, ElCierreCierraLosMovimientosAbiertosDeCualquierDiaSinLeerLaHistoria) {
    db().Ejecutar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                 "INSERT INTO MOVINV (ID, CODIGO, CONCEPTO, FECHA, CONTROL) SELECT i, '10000002', 'Producto Vendido', "
                                 "'2023-06-01', CASE WHEN i % 3 = 0 THEN 'Cierre' WHEN i % 3 = 1 THEN NULL ELSE '12' END FROM n"));
    struct Caso {
        int id;
        const char* fecha;
        const char* control;
        const char* queda;
    };
    const Caso casos[] = {
        {7001, "2023-03-05", "General", "Cierre"},  // a year old
        {7002, "2024-01-15", "General", "Cierre"},
        {7003, "2024-03-04", "General", "Cierre"},  // the day before
        {7004, "2024-02-10", "general", "Cierre"},  // texts compare without case
        {7005, "2024-03-04", "Cierre", "Cierre"},
        {7006, "2024-03-04", "17", "17"},           // a remission's number
        {7007, "2024-03-04", "", ""},
        {7008, "2024-03-04", "General ", "General "},
    };
    for (const auto& c : casos)
        db().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, CONCEPTO, FECHA, CONTROL) VALUES (?, '10000003', 'Producido', ?, ?)"),
                      c.id, QString::fromLatin1(c.fecha), QString::fromLatin1(c.control));
    EnElCierre(db(), [&] { CierreDia(db()).CerrarProduccion(); });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(db().Query(QStringLiteral("SELECT CONTROL FROM MOVINV WHERE ID = ?"), c.id).Texto(QStringLiteral("CONTROL")),
                  QString::fromLatin1(c.queda));
    }
    EXPECT_EQ(Filas(QStringLiteral("MOVINV"), QStringLiteral("ID <= 6000 AND CONTROL = 'Cierre'")), 2000);
    EXPECT_EQ(Filas(QStringLiteral("MOVINV"), QStringLiteral("ID <= 6000 AND CONTROL IS NULL")), 2000);
    EXPECT_EQ(Filas(QStringLiteral("MOVINV"), QStringLiteral("ID <= 6000 AND CONTROL = '12'")), 2000);

    const QString sql = QStringLiteral("UPDATE MovInv SET CONTROL = ? WHERE CONTROL = 'General'");
    if (db().EnServidor()) db().Ejecutar(QStringLiteral("ANALYZE MOVINV"));
    const QString plan = PasosDelPlan(db(), sql, {QStringLiteral("Cierre")}).join(u'\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("movinv_abiertos"), Qt::CaseInsensitive)) << plan.toStdString();
    // SQLite reads the partial index whole ("SCAN MovInv USING INDEX"): it holds the open rows only.
    EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan"))) << plan.toStdString();
}

// A connection keeps its statements prepared, and after a few runs the server may plan one for
// any value: a closing's bound ID range then reads as a few dozen movements where a day brings
// thousands. Every step of a closing, on a station's connection that closed a day before, plans
// for its values; the station's own setting is back once the closing ends, whether it closed the
// day or failed.
TEST_F(PruebaCierre, CadaPasoDelCierrePlaneaParaSusValoresYLuegoVuelveElAjusteDeLaEstacion) {
    if (!db().EnServidor()) GTEST_SKIP() << "SQLite planea cada sentencia al prepararla";
    const auto ajuste = [&] { return db().Query(QStringLiteral("SELECT current_setting('plan_cache_mode') AS v")).Texto(QStringLiteral("v")); };
    const QString propio = ajuste();
    struct Caso {
        const char* que;
        QString fallaEn;  // empty: the closing completes
    };
    DiaCompleto();
    // The failed closing leaves the day whole for the one after it.
    for (const Caso& caso : {Caso{"a closing that fails midway", QStringLiteral("Costos")}, Caso{"a closing that completes", QString()}}) {
        SCOPED_TRACE(caso.que);
        QStringList fuera;
        int pasos = 0;
        CierreDia cierre(db());
        cierre.AntesDePaso = [&](const QString& p) {
            // The commit's own check runs after the steps, outside them.
            if (p == QLatin1String("Confirmacion")) return;
            ++pasos;
            if (ajuste() != QLatin1String("force_custom_plan")) fuera << p;
            if (p == caso.fallaEn) throw std::runtime_error("falla inyectada");
        };
        const auto r = cierre.Ejecutar(false);
        EXPECT_EQ(r.ok, caso.fallaEn.isEmpty()) << r.error.toStdString();
        EXPECT_GT(pasos, 10);
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join(u' ').toStdString();
        EXPECT_FALSE(db().EnTransaccion());
        EXPECT_EQ(ajuste(), propio);
    }
}

// The cost snapshot reads each item's newest purchases once on a server, for both their sums,
// not once for each sum.
TEST_F(PruebaCierre, LaFotoDeCostosLeeLasUltimasComprasDeCadaNombreUnaVez) {
    if (!db().EnServidor()) GTEST_SKIP() << "SQLite no tiene LATERAL: suma cada cifra por su lado";
    for (int i = 0; i < 40; ++i) {
        Insumo(QString::number(10000100 + i), QStringLiteral("Insumo %1").arg(i));
        for (int d = 1; d <= 3; ++d)
            db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (NOMBREPRODUCTO, CONCEPTO, CANTIDAD, VALOR, IMPVR, FECHA) VALUES (?, ?, 2, 1000, 80, ?)"),
                          QStringLiteral("Insumo %1").arg(i), conceptos::kComprasGastos, fecha.addDays(-i - d));
    }
    db().Ejecutar(QStringLiteral("ANALYZE"));
    QString plan;
    {
        // Rolled back at the end of the block: the setting stays in it.
        auto tx = db().Transaccion();
        db().Ejecutar(QStringLiteral("SET LOCAL enable_seqscan = off"));
        for (auto rs = db().Query(QStringLiteral("EXPLAIN ") + ConsultasCatalogo::ConsultaCostosTodos(true)); !rs.Eof(); rs.MoveNext())
            plan += rs.Campo(0).toString() + u'\n';
    }
    // The purchases P of the newest date (the date's own lookup is P2).
    static const QRegularExpression deLaFecha(QStringLiteral("Scan [^\\n]*on congen p(_\\d+)? "));
    EXPECT_EQ(plan.count(deLaFecha), 1) << plan.toStdString();
    // The sums are those of the name's newest date, as before: 1000 less 80 over 2 units.
    const auto costo = db().Query(QStringLiteral("SELECT Q.iueps AS c FROM (%1) Q WHERE Q.Codigo = '10000100'")
                                      .arg(ConsultasCatalogo::ConsultaCostosTodos(true)));
    EXPECT_DOUBLE_EQ(costo.Real(QStringLiteral("c")), 460);
}

// The statements of the closing whose cost must not grow with the history nor square with the
// catalogue keep one plan whatever the statistics say: the cost snapshot reads the purchases
// by name and date down their index and never looks up one computed list per row of another;
// the carried balances take the movements after the last carry by ID, never an item's whole
// history down the index of item and date. SQLite's plan is read as it is; on the server the
// index must be able to serve (sequential reads priced out), as on a year of history it does.
TEST_F(PruebaCierre, LosCostosYLosSaldosArrastradosDelCierreSiguenUnPlanFijo) {
    for (int i = 0; i < 40; ++i) {
        Insumo(QString::number(10000100 + i), QStringLiteral("Insumo %1").arg(i));
        db().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, 'Compra', ?, 2)"), 9000 + i,
                      QString::number(10000100 + i), fecha.addDays(-i));
        // Its purchases on the days before, as the history holds them.
        for (int d = 1; d <= 3; ++d)
            db().Ejecutar(QStringLiteral("INSERT INTO CONGEN (NOMBREPRODUCTO, CONCEPTO, CANTIDAD, VALOR, FECHA) VALUES (?, ?, 2, 1000, ?)"),
                          QStringLiteral("Insumo %1").arg(i), conceptos::kComprasGastos, fecha.addDays(-i - d));
    }
    struct Caso {
        const char* que;
        QString sql;
        QVariantList p;
        QStringList debe, noDebe;
        // Tables every read of which must go down an index by one of the conditions named (server
        // plans): a bounded range of the index, not the whole of it.
        QList<std::pair<QString, QStringList>> porIndice = {};
        // Whether a list computed may be read once per row of another: so where both hold only
        // the codes asked for, never the catalogue or the history.
        bool listasDeLoPedido = false;
    };
    const QVariantList codigos = {QStringLiteral("10000100"), QStringLiteral("10000101")};
    // A purchase found by name and date is read from its index entry alone: SQLite reading the
    // row takes a page of a year's sold lines for each purchase.
    const QString kFilaDeCompra = QStringLiteral("USING INDEX CONGEN_COMPRAS (");
    const std::vector<Caso> casos = {
        {"the cost snapshot", ConsultasCatalogo::ConsultaCostosTodos(db().EnServidor()), {}, {QStringLiteral("CONGEN_COMPRAS")},
         {QStringLiteral("AUTOMATIC"), QStringLiteral("SCAN P\n"), QStringLiteral("SCAN P2\n"), QStringLiteral("SCAN CONGEN"),
          QStringLiteral("Seq Scan on congen "), kFilaDeCompra}},
        {"the costs of every item and recipe, computed once", ConsultasCatalogo::CostosDeItemsYRecetas(db().EnServidor()), {},
         {QStringLiteral("CONGEN_COMPRAS")},
         {QStringLiteral("AUTOMATIC"), QStringLiteral("SCAN P\n"), QStringLiteral("SCAN P2\n"), QStringLiteral("SCAN CONGEN"),
          QStringLiteral("Seq Scan on congen "), kFilaDeCompra}},
        {"the carried balances brought forward", ConsultasCatalogo::AvanzarSaldosArrastrados(db().EnServidor()), {9000, 9020, 9020}, {QStringLiteral("MOVINV_ID")},
         {QStringLiteral("MOVINV_MES_CODIGO"), QStringLiteral("movinv_mes_codigo"), QStringLiteral("SCAN MOVINV\n"), QStringLiteral("Seq Scan on movinv ")}},
        {"the balances from the carried ones",
         QStringLiteral("UPDATE INSUMOS SET CANTKAL = S.Saldo FROM (%1) S WHERE S.Codigo = INSUMOS.CODIGO")
             .arg(ConsultasCatalogo::SaldoInsumosArrastrado(db().EnServidor())),
         {}, {QStringLiteral("MOVINV_ID")}, {QStringLiteral("MOVINV_MES_CODIGO"), QStringLiteral("movinv_mes_codigo"), QStringLiteral("SCAN MOVINV\n"), QStringLiteral("Seq Scan on movinv ")}},
        // The closing's form: the carried ID read first and bound.
        {"the closing's balances, set apart",
         ConsultasCatalogo::SaldoInsumosArrastrado(db().EnServidor(), QStringLiteral("?")),
         {9020}, {QStringLiteral("MOVINV_ID")}, {QStringLiteral("MOVINV_MES_CODIGO"), QStringLiteral("movinv_mes_codigo"), QStringLiteral("SCAN MOVINV\n"), QStringLiteral("Seq Scan on movinv ")}},
        // A few codes' costs read those items' newest purchases by name, never the purchases of
        // every name.
        {"the costs of a few codes", ConsultasCatalogo::CostosDeCodigos(codigos.size()), codigos + codigos, {},
         {QStringLiteral("SCAN P\n"), QStringLiteral("SCAN P2\n"), QStringLiteral("SCAN CONGEN"), QStringLiteral("Seq Scan on congen "),
          kFilaDeCompra},
         {{QStringLiteral("congen"), {QStringLiteral("(nombreproducto = "), QStringLiteral("(idcomanda > "), QStringLiteral("(fecha = ")}}},
         true},
        // The day's newest snapshot of each item: the day's rows, not a lookup per row.
        {"the costs from the day's snapshot", ConsultasCatalogo::CostosDelRegistroDelDia(), {fecha},
         {db().EnServidor() ? QStringLiteral("COSTOS_DIA") : QStringLiteral("COSTOS_FECHA_CODIGO")},
         {QStringLiteral("SubPlan"), QStringLiteral("CORRELATED"), QStringLiteral("SCAN COSTOS"), QStringLiteral("Seq Scan on costos ")},
         {{QStringLiteral("costos"), {QStringLiteral("(fecha = ")}}}},
    };
    DAO_Inventar(db()).ArrastrarSaldos();
    // The server plans with its tables measured, as its autovacuum keeps them; SQLite with the
    // statistics of three years of movements, a few thousand per item.
    if (db().EnServidor()) db().Ejecutar(QStringLiteral("ANALYZE"));
    if (!db().EnServidor()) {
        db().Ejecutar(QStringLiteral("ANALYZE"));
        // As the sampling ANALYZE of a station left them on three years of a busy day's 1,050
        // items (1.9 million movements), in their order: the indexes disagree on the table's
        // size, and the last one read sets it below what the index on ID says it holds.
        db().Ejecutar(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl IN ('MOVINV', 'INSUMOS', 'SALDOARRASTRADO')"));
        db().Ejecutar(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('MOVINV', 'MOVINV_COMPRAS', '8262 1001 15'), "
                                     "('MOVINV', 'MOVINV_ID', '3442404 1'), ('MOVINV', 'MOVINV_MES_CODIGO', '1014585 28183 28 1'), "
                                     "('INSUMOS', 'INSUMOS_NOMBRE', '1200 1'), ('INSUMOS', 'INSUMOS_PADRE', '800 1001'), "
                                     "('INSUMOS', 'INSUMOS_CODIGO', '928 1'), ('SALDOARRASTRADO', 'SALDOARRASTRADO_CODIGO', '928 1')"));
        db().Ejecutar(QStringLiteral("ANALYZE sqlite_schema"));
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto tx = db().Transaccion();
        if (db().EnServidor()) db().Ejecutar(QStringLiteral("SET LOCAL enable_seqscan = off"));
        QString plan;
        // Per step of SQLite's plan, the full reads under it: two there join one list to a scan of another.
        QHash<QString, int> lecturas;
        for (auto rs = db().QueryLista((db().EnServidor() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + c.sql, c.p);
             !rs.Eof(); rs.MoveNext()) {
            const QString paso = rs.Campo(db().EnServidor() ? 0 : 3).toString();
            plan += paso + u'\n';
            if (!db().EnServidor() && !c.listasDeLoPedido && paso.startsWith(QStringLiteral("SCAN ")) &&
                !paso.contains(QStringLiteral("CONSTANT ROW"))) {
                EXPECT_EQ(++lecturas[rs.Campo(1).toString()], 1) << paso.toStdString() << " bajo " << rs.Campo(1).toString().toStdString();
            }
        }
        if (db().EnServidor())
            for (const auto& [tabla, columnas] : c.porIndice)
                for (const NodoPlan& n : NodosQueLeen(plan.split(u'\n'), tabla)) {
                    const bool porColumna = std::any_of(n.detalles.begin(), n.detalles.end(), [&](const QString& d) {
                        return (d.contains(QStringLiteral("Index Cond")) || d.contains(QStringLiteral("Recheck Cond"))) &&
                               std::any_of(columnas.begin(), columnas.end(), [&](const QString& k) { return d.contains(k); });
                    });
                    EXPECT_TRUE(porColumna) << n.nodo.toStdString() << "\n" << plan.toStdString();
                }
        for (const QString& d : c.debe) EXPECT_TRUE(plan.contains(d, Qt::CaseInsensitive)) << d.toStdString() << "\n" << plan.toStdString();
        for (const QString& d : c.noDebe) EXPECT_FALSE(plan.contains(d)) << d.toStdString() << "\n" << plan.toStdString();
    }
}

TEST_F(PruebaCierre, ElProgresoAvanzaHasta100YSoloElFinalPasaPorElInventario) {
    for (bool parcial : {true, false}) {
        FijarDiaDeTrabajo(db(), fecha);
        std::vector<int> vistos;
        ASSERT_TRUE(CierreDia(db()).Ejecutar(parcial, [&](int v) { vistos.push_back(v); }).ok);
        EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
        ASSERT_FALSE(vistos.empty());
        EXPECT_EQ(vistos.back(), 100);
        EXPECT_EQ(std::count(vistos.begin(), vistos.end(), 85), parcial ? 0 : 1);
    }
}

// ---- Documents ----

class DocumentosCierre : public PruebaCierre, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PruebaCierre::SetUp();
        captura = InstalarImpresoraCaptura();
        SegundaConfiguracion().ImprimirCuadreCaja = true;
        SegundaConfiguracion().ImprimirVentasLinea = true;
    }
    void TearDown() override {
        QuitarImpresoraCaptura();
        PruebaCierre::TearDown();
    }
    std::shared_ptr<RegistroCaptura> captura;
};

TEST_P(DocumentosCierre, SeImprimenSoloDespuesDeGuardarElCierre) {
    const bool falla = GetParam();
    DiaCompleto();
    CierreDia cierre(db());
    if (falla)
        cierre.AntesDePaso = [](const QString& p) {
            if (p == QLatin1String("Confirmacion")) throw std::runtime_error("falla inyectada");
        };
    const auto r = cierre.Ejecutar(false);
    // Nothing reaches a printer while the closing runs.
    EXPECT_TRUE(captura->trabajos.empty());
    if (falla) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.documentos.empty());
        return;
    }
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.documentos.size(), 2u);
    for (const auto& d : r.documentos) {
        EXPECT_EQ(d.impresora, QStringLiteral("Caja"));
        EXPECT_FALSE(d.documento.vacio());
    }
    // The sales document shows the day as it was archived, read before the day was emptied.
    EXPECT_TRUE(TextoDocumento(QString(), r.documentos[1].documento).contains(QStringLiteral("Limonada")));
    EXPECT_TRUE(EnviarDocumentosCierre(r));
    EXPECT_EQ(captura->trabajos.size(), 2u);
}

// A station without printers keeps the closing's documents as files: they are drawn while the
// closing runs, so that writing them after the commit only copies them, and a closing that
// was not stored leaves no file.
class DocumentosCierreEnCarpeta : public PruebaCierre, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PruebaCierre::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        InstalarImpresoraCaptura({});
        DocumentosPdf::FijarCarpeta(carpeta.path());
        DocumentosPdf::ReiniciarAviso();
        SegundaConfiguracion().ImprimirCuadreCaja = true;
        SegundaConfiguracion().ImprimirVentasLinea = true;
    }
    void TearDown() override {
        DocumentosPdf::FijarCarpeta({});
        DocumentosPdf::ReiniciarAviso();
        QuitarImpresoraCaptura();
        PruebaCierre::TearDown();
    }
    QStringList Archivos() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    QTemporaryDir carpeta;
};

TEST_P(DocumentosCierreEnCarpeta, SeDibujanAntesDelCommitYSoloSeEscribenSiQuedoGuardado) {
    const bool falla = GetParam();
    DiaCompleto();
    CierreDia cierre(db());
    cierre.AntesDePaso = [&](const QString& p) {
        if (falla && p == QLatin1String("Confirmacion")) throw std::runtime_error("falla inyectada");
    };
    const auto r = cierre.Ejecutar(false);
    EXPECT_TRUE(Archivos().isEmpty());
    if (falla) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.documentos.empty());
        EXPECT_TRUE(Archivos().isEmpty());
        return;
    }
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.documentos.size(), 2u);
    // The file of each document carries its kind, capitalised, as its title.
    QList<QByteArray> dibujados;
    for (const auto& d : r.documentos) {
        EXPECT_TRUE(d.impresora.isEmpty());
        ASSERT_TRUE(d.documento.anticipado) << d.documento.clase.toStdString();
        QString titulo = d.documento.clase;
        titulo[0] = titulo[0].toUpper();
        dibujados << d.documento.anticipado->Bytes(titulo);
        EXPECT_TRUE(dibujados.back().startsWith("%PDF"));
    }
    EXPECT_TRUE(EnviarDocumentosCierre(r));
    const QStringList archivos = Archivos();
    ASSERT_EQ(archivos.size(), 2);
    for (const QString& a : archivos) {
        QFile f(QDir(carpeta.path()).filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(dibujados.contains(f.readAll())) << a.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(GuardadoOFallido, DocumentosCierreEnCarpeta, ::testing::Bool());

// A supplier invoice saved in the purchase dialog put its stock in at once; the closing posts
// only the purchases that did not.
TEST_F(PruebaCierre, UnaCompraQueYaEntroAlInventarioNoSeDescargaDosVeces) {
    Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
    Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Queso"), 10, 20000, {}, QStringLiteral("10000001"));
    db().Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IDTERCERO, NOMBRE, IDDOCUMENTO) VALUES (40, 'Molino', '800')"));
    FacturaCompra f;
    f.proveedor.IdTercero = 40;
    f.proveedor.Nombre = QStringLiteral("Molino");
    f.numero = QStringLiteral("5");
    f.especie = QStringLiteral("Efectivo");
    f.lineas = {{QStringLiteral("10000002"), QStringLiteral("Harina"), QStringLiteral("Unidad"), 4, QStringLiteral("0"), Moneda(8000),
                 Moneda(8000), QStringLiteral("620501001")}};
    ASSERT_TRUE(DAO_CompraProveedor(db()).Grabar(f, true).grabada);
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto rs = db().Query(QStringLiteral("SELECT CODIGO, SUM(CANTIDAD) AS CANT FROM MOVINV WHERE CONCEPTO = 'Compra' GROUP BY CODIGO "
                                        "ORDER BY CODIGO"));
    QStringList compras;
    for (; !rs.Eof(); rs.MoveNext()) compras << rs.Texto(QStringLiteral("CODIGO")) + u'=' + rs.Texto(QStringLiteral("CANT"));
    EXPECT_EQ(compras, (QStringList{QStringLiteral("10000001=10"), QStringLiteral("10000002=4")}));
}

// A purchase of the day is put in stock unless its supplier invoice put it there already, today
// or in an earlier partial closing of the date: same supplier and invoice, letter case apart.
TEST_F(PruebaCierre, LaCompraDeUnaFacturaYaEntradaNoSeDescargaOtraVez) {
    struct Caso {
        const char* codigo;
        const char* factura;
        const char* tabla;  // where the invoice's stock line is, if anywhere
        const char* tercero;
        const char* detalle;
        int diasAtras;
        const char* concepto;
    };
    const std::vector<Caso> casos = {
        {"10000001", "A7", "MovInvHoy", "40", "Compra Factura N° A7", 0, "Compra"},
        {"10000002", "b8", "MOVINV", "40", "Compra Factura N° B8", 0, "Compra"},
        {"10000003", "c13", "MovInvHoy", "40", "Compra Factura N° C13", 0, "Compra"},
        {"10000004", "9", "MovInvHoy", "41", "Compra Factura N° 9", 0, "Compra"},     // another supplier's invoice
        {"10000005", "10", "MOVINV", "40", "Compra Factura N° 10", 1, "Compra"},      // a line of another day
        {"10000006", "11", "MOVINV", "40", "Compra Factura N° 11", 0, "Traslado"},    // not a purchase line
        {"10000007", "12", nullptr, nullptr, nullptr, 0, nullptr},                    // no line at all
        {"10000008", "13", "MOVINV", "40", "Compra Factura N° 14", 0, "Compra"},      // another invoice
    };
    int id = 900000;
    for (const auto& k : casos) {
        Insumo(k.codigo, QStringLiteral("Insumo ") + k.codigo);
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESPECIE, ESTADO, "
                                     "IDFACTURA, CONCEPTO, CODIGOAB, TERCERO) VALUES ('0', ?, 2, 1000, ?, '09:00:00', 'Efectivo', "
                                     "'Pagado', ?, 'Compras y Gastos', ?, '40')"),
                      QStringLiteral("Insumo ") + k.codigo, fecha, k.factura, k.codigo);
        if (!k.tabla) continue;
        db().Ejecutar(QStringLiteral("INSERT INTO %1 (ID, CODIGO, CONCEPTO, FECHA, CANTIDAD, DETALLE, IDTERCERO, CONTROL) "
                                     "VALUES (?, ?, ?, ?, 2, ?, ?, 'Cierre')")
                          .arg(k.tabla),
                      ++id, k.codigo, k.concepto, fecha.addDays(-k.diasAtras), k.detalle, k.tercero);
    }
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList entradas;
    for (auto rs = db().Query(QStringLiteral("SELECT CODIGO FROM MOVINV WHERE CONCEPTO = 'Compra' AND DETALLE LIKE 'Compra Insumos%' "
                                             "ORDER BY CODIGO"));
         !rs.Eof(); rs.MoveNext())
        entradas << rs.Texto(QStringLiteral("CODIGO"));
    EXPECT_EQ(entradas, (QStringList{"10000004", "10000005", "10000006", "10000007", "10000008"}));
}

// On a server the day's lines that are no sale (what the till received) are read by their concept
// down an index of those lines alone: the cash count's and the summaries' reads do not pass the
// day's thousands of sale lines, each a case-blind comparison. Every read the closing makes of
// such lines before it empties the day is checked, with the values it was sent with.
TEST_F(PruebaCierre, LasLineasDelDiaQueNoSonVentasSeLeenPorSuIndice) {
    if (!db().EnServidor()) GTEST_SKIP() << "the embedded file compares the concept cheaply and keeps no such index";
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, ESTADO, "
                                 "ESPECIE, IDFACTURA) SELECT CAST(i % 40 AS TEXT), '10000001', 'Queso', -1, 6000, ?, '12:00:00', "
                                 "'Ventas', 'Pagado', '', 11 FROM generate_series(1, 3000) i"),
                  fecha);
    Pago(QStringLiteral("Efectivo"), 19000);
    Pago(QStringLiteral("Tarjeta"), 5000);
    db().Ejecutar(QStringLiteral("ANALYZE Comandas"));
    ASSERT_TRUE(HayIndice(db(), QStringLiteral("comandas_otros_conceptos")));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    CierreDia cierre(anotada);
    QStringList revisadas;
    cierre.AntesDePaso = [&](const QString& paso) {
        if (paso != QStringLiteral("VaciarDia")) return;
        std::vector<std::pair<QString, QVariantList>> leidas = anotador->lecturas;
        leidas.insert(leidas.end(), anotador->juntas.cbegin(), anotador->juntas.cend());
        for (const auto& [sql, valores] : leidas) {
            if (!sql.contains(QStringLiteral("FROM Comandas"), Qt::CaseInsensitive) || !valores.contains(conceptos::kCajaRecibido)) continue;
            if (valores.contains(conceptos::kVentas)) continue;
            revisadas << sql;
            const QString plan = PasosDelPlan(db(), sql, valores).join(u'\n');
            EXPECT_TRUE(plan.contains(QStringLiteral("comandas_otros_conceptos"))) << sql.toStdString() << "\n" << plan.toStdString();
        }
    };
    const auto r = cierre.Ejecutar(false);
    anotada.desconectar();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GE(revisadas.size(), 3) << revisadas.join(u'\n').toStdString();
}

// The closing carries the stock balances forward once, for the outbox's copy, and stores every
// item's balance from that carry with the day's movements added.
TEST_F(PruebaCierre, ElCierreArrastraLosSaldosUnaSolaVez) {
    Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
    Insumo(QStringLiteral("10000002"), QStringLiteral("Pan"));
    Venta(QStringLiteral("Queso"), QStringLiteral("10000001"), 2, 9000);
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Pan"), 10, 5000, {}, QStringLiteral("10000002"));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    const auto r = CierreDia(anotada).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    anotada.desconectar();
    EXPECT_EQ(anotador->sentencias.filter(QStringLiteral("UPDATE SALDOARRASTRADO"), Qt::CaseInsensitive).size(), 1);
    QStringList guardados, calculados;
    for (auto rs = db().Query(QStringLiteral("SELECT CODIGO, CANTKAL FROM INSUMOS ORDER BY CODIGO")); !rs.Eof(); rs.MoveNext())
        guardados << rs.Texto(QStringLiteral("CODIGO")) + u'|' + QString::number(rs.Real(QStringLiteral("CANTKAL")));
    for (auto rs = db().Query(QStringLiteral("SELECT Codigo, Saldo FROM SaldoInsumosUltimoCierre ORDER BY Codigo")); !rs.Eof(); rs.MoveNext())
        calculados << rs.Texto(QStringLiteral("Codigo")) + u'|' + QString::number(rs.Real(QStringLiteral("Saldo")));
    EXPECT_EQ(guardados, calculados);
    EXPECT_EQ(guardados, (QStringList{"10000001|2", "10000002|10"}));
}

// The balances the outbox queues and those the items keep are the same figures. On a server they
// are summed once, by the statement that queues them; a station that queues nothing still keeps them.
TEST_F(PruebaCierre, LosSaldosDelBuzonYLosDelInventarioSeSumanUnaVez) {
    Insumo(QStringLiteral("10000001"), QStringLiteral("Queso"));
    Insumo(QStringLiteral("10000002"), QStringLiteral("Pan"));
    const auto guardados = [&] {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT CODIGO, CANTKAL FROM INSUMOS ORDER BY CODIGO")); !rs.Eof(); rs.MoveNext())
            l << rs.Texto(QStringLiteral("CODIGO")) + u'|' + QString::number(rs.Real(QStringLiteral("CANTKAL")));
        return l;
    };
    struct Caso {
        const char* que;
        bool intercambia;
        QStringList saldos;
    };
    for (const Caso& caso : {Caso{"queued", true, {"10000001|2", "10000002|10"}}, Caso{"nothing queued", false, {"10000001|3", "10000002|15"}}}) {
        SCOPED_TRACE(caso.que);
        if (!caso.intercambia) Estado().CodigoCliente.clear();
        db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
        Venta(QStringLiteral("Queso"), QStringLiteral("10000001"), caso.intercambia ? 2 : 1, 9000);
        CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Pan"), caso.intercambia ? 10 : 5, 5000, {}, QStringLiteral("10000002"));
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        clsConnAdmin anotada(anotador, ruta());
        const auto r = CierreDia(anotada).Ejecutar(false);
        anotada.desconectar();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const auto sumas = anotador->sentencias.filter(QStringLiteral("LEFT JOIN SALDOARRASTRADO A ON A.CODIGO = I.CODIGO"), Qt::CaseInsensitive);
        if (db().EnServidor() && caso.intercambia) {
            EXPECT_EQ(sumas.size(), 1) << sumas.join(u'\n').toStdString();
        }
        EXPECT_EQ(guardados(), caso.saldos);
        QStringList enviados;
        for (auto rs = db().Query(QStringLiteral("SELECT CAMPO1, CAMPO6 FROM COMUNICACIONES WHERE TABLA = 19 ORDER BY CAMPO1")); !rs.Eof();
             rs.MoveNext())
            enviados << rs.Texto(QStringLiteral("CAMPO1")) + u'|' + rs.Texto(QStringLiteral("CAMPO6"));
        EXPECT_EQ(enviados, caso.intercambia ? caso.saldos : QStringList());
        fecha = r.fechaTrabajo;
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
    }
}

// The day's purchases enter stock with the sales' movements in one write: an item, a
// presentation as its parent in the parent's units and cost (never as stock of its own), an item whose parent is missing (it
// becomes its own, and the server hears of it), a return (out of stock), a purchase of quantity 0.
TEST_F(PruebaCierre, LasComprasDelDiaEntranAlInventarioEnUnaSolaEscrituraConLasVentas) {
    const auto insumo = [&](const char* codigo, const char* nombre, const char* padre, double contenido) {
        db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, PADRE, CANTIDAD, INVENTARIO) VALUES (?, ?, ?, ?, 1)"),
                      QString::fromUtf8(codigo), QString::fromUtf8(nombre), padre ? QVariant(QString::fromUtf8(padre)) : QVariant(),
                      contenido);
    };
    insumo("10000001", "Queso", nullptr, 1);
    insumo("10000009", "Harina", "10000009", 1);
    insumo("10000002", "Harina x25", "10000009", 25);
    insumo("10000003", "Pan", "19999999", 1);
    insumo("10000004", "Leche", nullptr, 1);
    insumo("10000005", "Sal", nullptr, 1);
    Venta(QStringLiteral("Queso"), QStringLiteral("10000001"), 2, 9000);
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Queso"), 4, 8000, {}, QStringLiteral("10000001"));
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Harina x25"), 2, 100000, {}, QStringLiteral("10000002"));
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Pan"), 10, 5000, {}, QStringLiteral("10000003"));
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Leche"), -3, -6000, {}, QStringLiteral("10000004"));
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Sal"), 0, 700, {}, QStringLiteral("10000005"));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    const auto r = CierreDia(anotada).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(anotador->queEmpiezan(QStringLiteral("INSERT INTO MovInvHoy")).size(), 1)
        << anotador->queEmpiezan(QStringLiteral("INSERT INTO MovInvHoy")).join(u'\n').toStdString();
    // Which purchases are of stock items is asked once for the section, not once a purchase.
    EXPECT_EQ(anotador->queEmpiezan(QStringLiteral("SELECT DISTINCT NOMBRE FROM INSUMOS")).size() +
                  anotador->queEmpiezan(QStringLiteral("SELECT 1 FROM INSUMOS WHERE NOMBRE")).size(),
              1);
    // The items bought are read together; only the parents they name are asked one by one.
    const QString lecturaItem = DAO_Inventar::LecturaInsumo({}).sql;
    QStringList solas;
    for (const auto& [sql, valores] : anotador->lecturas)
        if (sql == lecturaItem) solas << valores.value(0).toString();
    EXPECT_EQ(solas, QStringList({"10000009", "19999999"}));
    anotada.desconectar();
    const QString dia = ModuleUtilidades::FechaTexto(fecha);
    QStringList filas;
    for (auto rs = db().Query(QStringLiteral("SELECT CODIGO, NOMBRE, CANTIDAD, COSTO, DETALLE, ITEM FROM MOVINV WHERE CONCEPTO = 'Compra' "
                                             "ORDER BY ID"));
         !rs.Eof(); rs.MoveNext())
        filas << QStringList{rs.Texto(QStringLiteral("CODIGO")), rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("CANTIDAD")),
                             rs.Texto(QStringLiteral("COSTO")), rs.Texto(QStringLiteral("DETALLE")), rs.Texto(QStringLiteral("ITEM"))}
                     .join(u'|');
    EXPECT_EQ(filas, (QStringList{"10000001|Queso|4|2000|Compra Insumos " + dia + "|2",
                                  "10000009|Harina|50|2000|Compra Harina x25 " + dia + "|2",
                                  "10000003|Pan|10|500|Compra Insumos " + dia + "|2",
                                  "10000004|Leche|-3|2000|Compra Insumos " + dia + "|2"}));
    // The return took its units out: stock went down, not up.
    EXPECT_DOUBLE_EQ(db().Query(QStringLiteral("SELECT Saldo FROM SaldoInsumosUltimoCierre WHERE Codigo = '10000004'"))
                         .Real(QStringLiteral("Saldo")),
                     -3);
    // The sale's movement comes first.
    EXPECT_LT(db().Query(QStringLiteral("SELECT MIN(ID) AS N FROM MOVINV WHERE CONCEPTO <> 'Compra'")).Entero(QStringLiteral("N")),
              db().Query(QStringLiteral("SELECT MIN(ID) AS N FROM MOVINV WHERE CONCEPTO = 'Compra'")).Entero(QStringLiteral("N")));
    EXPECT_EQ(db().Query(QStringLiteral("SELECT PADRE FROM INSUMOS WHERE CODIGO = '10000003'")).Texto(QStringLiteral("PADRE")), "10000003");
    EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM COMUNICACIONES WHERE TABLA = 1"))
                  .Entero(QStringLiteral("N")),
              1);
}

// The stock a purchase enters and the ledger's purchase line are the same figure: the price
// without its deductible tax, which the ledger books apart. Meat kept in grams is bought by the
// kilo (a presentation of 1.000 g), taxed at 19 %, in cash and on credit.
TEST_F(PruebaCierre, LoQueUnaCompraEntraAlInventarioEsLoQueElLibroCargaAComprasSinSuImpuesto) {
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, PADRE, CANTIDAD, INVENTARIO, MEDIDA) VALUES "
                                 "('10000001', 'CARNE RES', '10000001', 1, 1, 'Gramos'), ('10000002', 'K', '10000001', 1000, 1, 'Unidad')"));
    for (const auto& [kilos, especie] : {std::pair{5, "Efectivo"}, std::pair{2, "Crédito"}})
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, MESERO, "
                                     "ESPECIE, ESTADO, IDFACTURA, CONCEPTO, CODIGOC, CODIGOAB) VALUES ('0', 'K', ?, ?, ?, 'Iva 19', ?, "
                                     "'09:00:00', 'Ana', ?, 'Pagado', '5', 'Compras y Gastos', '620501001', '10000002')"),
                      kilos, kilos * 23800, kilos * 3800, fecha, QString::fromUtf8(especie));
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EscritoresCierre(db()).ContabilizarCyG();
    auto inventario = db().Query(QStringLiteral("SELECT COUNT(DISTINCT CODIGO) AS N, SUM(CANTIDAD) AS CANT, SUM(CANTIDAD * COSTO) AS VAL "
                                                "FROM MOVINV WHERE CONCEPTO = 'Compra'"));
    EXPECT_EQ(inventario.Entero(QStringLiteral("N")), 1) << "the kilos enter the meat, never stock of their own";
    EXPECT_DOUBLE_EQ(inventario.Real(QStringLiteral("CANT")), 7000);
    EXPECT_DOUBLE_EQ(inventario.Real(QStringLiteral("VAL")), 140000);
    const auto libro = [&](const char* condicion) {
        return db().Query(QStringLiteral("SELECT COALESCE(SUM(DEBITO), 0) - COALESCE(SUM(CREDITO), 0) AS SALDO FROM Konta WHERE FECHA = ? AND ") +
                              QLatin1String(condicion),
                          fecha)
            .Real(QStringLiteral("SALDO"));
    };
    EXPECT_DOUBLE_EQ(libro("CODIGO = 620501001"), 140000) << "the ledger's purchases are what stock took in";
    EXPECT_DOUBLE_EQ(libro("CAST(CODIGO AS TEXT) LIKE '2408%'"), 26600) << "the deductible tax, booked apart";
    EXPECT_DOUBLE_EQ(libro("1 = 1"), 0);
}

// The average cost each closing stores counts every archived purchase once: what earlier
// closings carried plus the day's own, a return taking its units and value off, a day without
// purchases changing nothing, one name in two letter cases being one item.
TEST_F(PruebaCierre, ElCostoPromedioDeCadaCierreCuentaCadaCompraUnaVez) {
    Insumo(QStringLiteral("10000005"), QStringLiteral("Hielo"));
    struct Compra {
        const char* nombre;
        double cantidad;
        int valor;
    };
    struct Dia {
        std::vector<Compra> compras;
        double promedio;
    };
    const std::vector<Dia> dias = {
        {{{"Hielo", 10, 10000}}, 1000},
        {{{"HIELO", 10, 30000}, {"Hielo", -5, -15000}}, 25000.0 / 15},
        {{}, 25000.0 / 15},
        {{{"hielo", 5, 10000}}, 35000.0 / 20},
    };
    for (size_t d = 0; d < dias.size(); ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        for (const Compra& c : dias[d].compras)
            CyG(QStringLiteral("Compras y Gastos"), QString::fromLatin1(c.nombre), c.cantidad, c.valor, {}, QStringLiteral("10000005"));
        const auto r = CierreDia(db()).Ejecutar(false);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        auto costo = db().Query(QStringLiteral("SELECT CostoP FROM COSTOS WHERE Codigo = '10000005' AND Fecha = ? ORDER BY IDRegistro DESC"),
                                fecha);
        ASSERT_FALSE(costo.Eof());
        EXPECT_NEAR(costo.Real(QStringLiteral("CostoP")), dias[d].promedio, 1e-6);
        // The next working day, as the program moves to it after a final closing.
        fecha = fecha.addDays(1);
        FechaDeTrabajo().FechaSistema = fecha;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
    }
    auto sumas = db().Query(QStringLiteral("SELECT COUNT(*) AS N, SUM(CANTIDAD) AS CANT, SUM(VALOR) AS VAL FROM COMPRASACUMULADAS"));
    EXPECT_EQ(sumas.Entero(QStringLiteral("N")), 1);
    EXPECT_DOUBLE_EQ(sumas.Real(QStringLiteral("CANT")), 20);
    EXPECT_DOUBLE_EQ(sumas.Real(QStringLiteral("VAL")), 35000);
}

// ---- Production cost ----

TEST_F(PruebaCierre, ElMovimientoProducidoLlevaElCostoDeLaCorrida) {
    Insumo(QStringLiteral("20000001"), QStringLiteral("Arepa"), 1, QStringLiteral("Producto Terminado"));
    db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) "
                                 "VALUES ('20000001', 'Arepa', '10000002', 'Harina', 0.25, 'FIJO')"));
    RegInsumo arepa;
    arepa.Codigo = QStringLiteral("20000001");
    arepa.Nombre = QStringLiteral("Arepa");
    arepa.Costo = Moneda(0);  // the arepa's own cost is stale: its recipe decides
    if (db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM INSUMOS WHERE CODIGO = '10000002'")).Entero(QStringLiteral("N")) == 0)
        Insumo(QStringLiteral("10000002"), QStringLiteral("Harina"));
    db().Ejecutar(QStringLiteral("UPDATE INSUMOS SET COSTO = 2800 WHERE CODIGO = '10000002'"));
    // A batch of 2 at 0.25 x 2,800 stores 1,400, and that is the batch's cost wherever it goes.
    ASSERT_TRUE(DAO_Inventar(db()).RegistrarProduccion(arepa, 2));
    auto corrida = db().Query(QStringLiteral("SELECT Costo FROM Produccion"));
    ASSERT_EQ(Moneda::DesdeVariant(corrida.Campo(QStringLiteral("Costo"))), Moneda(1400));
    EnElCierre(db(), [&] { CierreDia(db()).CerrarProduccion(); });
    auto rs = db().Query(QStringLiteral("SELECT CONCEPTO, COSTO FROM MovInvHoy ORDER BY ID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    for (const char* concepto : {"Producido", "Preparado de produccion"}) {
        EXPECT_EQ(rs.Texto(QStringLiteral("CONCEPTO")), QLatin1String(concepto));
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO"))), Moneda(1400)) << concepto;
        rs.MoveNext();
    }
}

// ---- The till balance carried into the next day ----

TEST_F(PruebaCierre, CadaSalidaDeEfectivoBajaElSaldoQuePasaAlDiaSiguiente) {
    struct Caso {
        const char* que;
        const char* factura;
        const char* especie;
        int baja;
    };
    const Caso casos[] = {
        {"quick entry, invoice 0", "0", "Efectivo", 25000},
        {"supplier invoice", "F-3", "Efectivo", 25000},
        {"no invoice at all", "", "Efectivo", 25000},
        {"paid by cheque, not from the till", "0", "Cheque", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET FECHA = ?, VALOR = 100000 WHERE NOMBREPRODUCTO = ?"), fecha, kControl);
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, "
                                     "ESTADO, IDFACTURA, CONCEPTO) VALUES ('87', 'HIELO', 1, 25000, ?, '09:00:00', 'Ana', ?, "
                                     "'Cancelado', ?, 'Compras y Gastos')"),
                      fecha, QString::fromUtf8(c.especie), QString::fromUtf8(c.factura));
        EXPECT_EQ(DAO_Comandas(db()).saldoActual(), Moneda(100000 - c.baja));
        const auto r = CierreDia(db()).Ejecutar(true);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.nuevoSaldo, Moneda(100000 - c.baja));
        auto control = db().Query(QStringLiteral("SELECT VALOR FROM Comandas WHERE NOMBREPRODUCTO = ?"), kControl);
        EXPECT_EQ(Moneda::DesdeVariant(control.Campo(QStringLiteral("VALOR"))), Moneda(100000 - c.baja));
        // The audit row agrees with the balance: what the day's cash says is what the till holds.
        auto audit = db().Query(QStringLiteral("SELECT VALOR FROM CORRECCIONES WHERE NOMBREPRODUCTO = 'Diferencia en Saldos al Cierre' "
                                               "ORDER BY ID DESC"));
        EXPECT_EQ(Moneda::DesdeVariant(audit.Campo(QStringLiteral("VALOR"))), Moneda(100000 - c.baja));
    }
}

// ---- Open accounts ----

class CuentasAbiertas : public PruebaCierre, public ::testing::WithParamInterface<bool> {};

TEST_P(CuentasAbiertas, NingunCierreArchivaElDiaConCuentasSinCobrar) {
    const bool parcial = GetParam();
    DiaCompleto();
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, ESTADO) "
                                 "VALUES ('7', 'Cafe', 1, 3000, ?, '11:00:00', 'Ventas', 'Pendiente'), "
                                 "('12', 'Te', 1, 2500, ?, '11:10:00', 'Ventas', 'Pendiente')"),
                  fecha, fecha);
    const QStringList antes = Foto();
    const auto r = CierreDia(db()).Ejecutar(parcial);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Hay cuentas abiertas (12, 7)"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("el día sigue abierto"))) << r.error.toStdString();
    EXPECT_TRUE(r.documentos.empty());
    EXPECT_EQ(Foto(), antes);
    // Once they are paid the day closes.
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADO = 'Pagado' WHERE ESTADO = 'Pendiente'"));
    const auto cerrado = CierreDia(db()).Ejecutar(parcial);
    EXPECT_TRUE(cerrado.ok) << cerrado.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cierre, CuentasAbiertas, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Parcial" : "Final"); });

// A purchase filed on a code that is not an account number (a letter typed for a digit, a sign)
// would put its amount on account 0 or on none while the closing said it closed: the closing
// stops, names the code, and keeps nothing. The nine-character code reaches the purchases
// section's own line, the others the purchases voucher.
struct CasoCuentaMala {
    bool parcial;
    const char* codigo;
};

class CuentaQueNoEsNumero : public PruebaCierre, public ::testing::WithParamInterface<CasoCuentaMala> {};

TEST_P(CuentaQueNoEsNumero, NoCierraYNombraLaCuenta) {
    const QString codigo = QString::fromUtf8(GetParam().codigo);
    DiaCompleto();
    CyG(QStringLiteral("Compras y Gastos"), QStringLiteral("Papeleria"), 1, 7000, codigo);
    const QStringList antes = Foto();
    // With every writer in its step, the purchases voucher among them.
    const auto cerrar = [&] {
        CierreDia cierre(db());
        ConectarEscritores(cierre, GetParam().parcial);
        return cierre.Ejecutar(GetParam().parcial);
    };
    const auto r = cerrar();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u'"' + codigo.trimmed() + u'"')) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("Compras y Gastos \"Papeleria\""))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("el día sigue abierto"))) << r.error.toStdString();
    EXPECT_TRUE(r.documentos.empty());
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Foto(), antes);
    // Filed on its account, the purchase closes with the day and is booked there.
    db().Ejecutar(QStringLiteral("UPDATE ComanCyG SET CODIGOC = '513530001' WHERE NOMBREPRODUCTO = 'Papeleria'"));
    const auto cerrado = cerrar();
    ASSERT_TRUE(cerrado.ok) << cerrado.error.toStdString();
    // The purchases voucher's line (it takes the place of the section's own).
    EXPECT_EQ(Filas(QStringLiteral("Konta"), QStringLiteral("NOMBRE LIKE '%Papeleria'")), 1);
    EXPECT_EQ(Filas(QStringLiteral("Konta"), QStringLiteral("NOMBRE LIKE '%Papeleria' AND CODIGO = 513530001")), 1);
}

std::vector<CasoCuentaMala> CasosCuentaMala() {
    std::vector<CasoCuentaMala> v;
    for (bool parcial : {false, true})
        for (const char* c : {"5135A0001", "+51353001", " 5135 3001", "51-35", "5135O"}) v.push_back({parcial, c});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Cierre, CuentaQueNoEsNumero, ::testing::ValuesIn(CasosCuentaMala()), [](const auto& info) {
    return std::string(info.param.parcial ? "Parcial_" : "Final_") + std::to_string(info.index);
});

// ---- A closing told truly ----

// The reply to the closing's COMMIT is lost: the closing asks whether it was stored and then
// either ends as a stored closing (documents and the new date) or as one that was not.
struct CasoRespuestaPerdida {
    bool parcial;
    MotorRespuestaPerdida::Perdida perdida;
};

class CierreRespuestaPerdida : public PruebaCierre, public ::testing::WithParamInterface<CasoRespuestaPerdida> {
protected:
    void SetUp() override {
        PruebaCierre::SetUp();
        captura = InstalarImpresoraCaptura();
        SegundaConfiguracion().ImprimirCuadreCaja = true;
    }
    void TearDown() override {
        QuitarImpresoraCaptura();
        PruebaCierre::TearDown();
    }
    std::shared_ptr<RegistroCaptura> captura;
};

TEST_P(CierreRespuestaPerdida, SeSabeSiQuedoGuardadoYSeTerminaComoTal) {
    const auto [parcial, perdida] = GetParam();
    const bool guardado = perdida == MotorRespuestaPerdida::Perdida::Guardada;
    DiaCompleto();
    const QStringList antes = Foto();
    auto motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
    clsConnAdmin red(motor, ruta());
    motor->proxima = perdida;
    const auto r = CierreDia(red).Ejecutar(parcial);
    EXPECT_EQ(motor->perdidas, 1);
    EXPECT_FALSE(red.EnTransaccion());
    EXPECT_EQ(r.ok, guardado) << r.error.toStdString();
    if (guardado) {
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_FALSE(r.documentos.empty()) << "its documents print";
        EXPECT_EQ(r.fechaTrabajo, parcial ? fecha : fecha.addDays(1));
        auto control = db().Query(QStringLiteral("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ?"), kControl);
        EXPECT_EQ(control.Fecha(QStringLiteral("FECHA")), parcial ? fecha : fecha.addDays(1));
        EXPECT_EQ(Filas(QStringLiteral("Comandas")), 1);
    } else {
        EXPECT_TRUE(r.documentos.empty());
        EXPECT_TRUE(r.error.contains(QStringLiteral("el día sigue abierto"))) << r.error.toStdString();
        EXPECT_EQ(Foto(), antes);
    }
}

INSTANTIATE_TEST_SUITE_P(Cierre, CierreRespuestaPerdida,
                         ::testing::Values(CasoRespuestaPerdida{false, MotorRespuestaPerdida::Perdida::Guardada},
                                           CasoRespuestaPerdida{false, MotorRespuestaPerdida::Perdida::NoGuardada},
                                           CasoRespuestaPerdida{true, MotorRespuestaPerdida::Perdida::Guardada},
                                           CasoRespuestaPerdida{true, MotorRespuestaPerdida::Perdida::NoGuardada}),
                         [](const auto& info) {
                             return std::string(info.param.parcial ? "Parcial" : "Final") +
                                    (info.param.perdida == MotorRespuestaPerdida::Perdida::Guardada ? "Guardado" : "NoGuardado");
                         });

TEST_F(PruebaCierre, UnDiscoLlenoSeDiceEnEspanolYElDiaSigueAbierto) {
    DiaCompleto();
    const QStringList antes = Foto();
    CierreDia cierre(db());
    cierre.AntesDePaso = [](const QString& p) {
        if (p == QLatin1String("VaciarDia")) throw plataforma::ErrorBD(plataforma::ErrDiscoLleno, QStringLiteral("database or disk is full"));
    };
    const auto r = cierre.Ejecutar(false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("El disco de la base de datos está lleno"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("el día sigue abierto"))) << r.error.toStdString();
    EXPECT_EQ(Foto(), antes);
}

// Rights that cannot be read fail the closing as any of its reads does: the consolidated report
// is never dropped for want of a read, and the day stays open and whole.
TEST_F(PruebaCierre, DerechosIlegiblesHacenFallarElCierreEnVezDeOmitirElConsolidado) {
    class SesionIlegible : public SesionUsuarioBase {
    public:
        QString Nick() const override { return QStringLiteral("ANA"); }
        bool FuncionActiva(const QString&) const override {
            throw plataforma::ErrorBD(1, QStringLiteral("no such table: FUNCIONES"), QStringLiteral("SELECT F.ID FROM FUNCIONES F"));
        }
    };
    DiaCompleto();
    Estado().ImprimirConsolidadoCierre = true;
    const QStringList antes = Foto();
    InstalarSesionUsuario(std::make_shared<SesionIlegible>());
    const auto r = CierreDia(db()).Ejecutar(false);
    InstalarSesionUsuario(nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("el día sigue abierto"))) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains(QStringLiteral("FUNCIONES"))) << r.error.toStdString();
    EXPECT_EQ(Foto(), antes);
}

INSTANTIATE_TEST_SUITE_P(Cierre, DocumentosCierre, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Fallido" : "Guardado"); });

// A configured tax is charged whatever the regime (the sale asks Catalogo::ImpuestoDeVenta),
// so the closing's tax summary and the taxable base of its sales classification take the tax
// the lines carry under every regime, the empty or unknown one included.
class ImpuestosEnCualquierRegimen : public PruebaCierre, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImpuestosEnCualquierRegimen, ElResumenDeImpuestosYLaBaseTomanElImpuestoCobrado) {
    Estado().Regimen = QString::fromUtf8(GetParam());
    // 11.900 with IVA 19 inside (1.900 on a base of 10.000) and 5.000 without tax, one invoice.
    const auto linea = [&](const char* nombre, int valor, int iva, const char* impx) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, BIMP, IMPX, FECHA, HORA, "
                                     "CONCEPTO, ESTADO, ESPECIE, IDFACTURA) VALUES ('7', ?, 1, ?, ?, ?, ?, ?, '12:00:00', 'Ventas', "
                                     "'Cancelado', 'Efectivo', 31)"),
                      QString::fromUtf8(nombre), valor, iva, valor - iva, QString::fromUtf8(impx), fecha);
    };
    linea("Cerveza", 11900, 1900, "IVA 19");
    linea("Agua", 5000, 0, "0");
    Pago(QStringLiteral("Efectivo"), 16900);
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    auto rs = db().Query(QStringLiteral("SELECT NOMBREPRODUCTO, VALOR, SUBTOTAL FROM Rvent WHERE CONCEPTO = 'Impuestos Recibidos' "
                                        "ORDER BY ID"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("NOMBREPRODUCTO"), QStringLiteral("IVA 19"));
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("VALOR")), Moneda(1900));
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("SUBTOTAL")), Moneda(10000));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    auto clase = db().Query(QStringLiteral("SELECT VALOR, SUBTOTAL FROM Rvent WHERE CONCEPTO = 'Clasificacion Ventas'"));
    ASSERT_FALSE(clase.Eof());
    EXPECT_EQ(Moneda::DesdeVariant(clase.Campo("VALOR")), Moneda(16900));
    EXPECT_EQ(Moneda::DesdeVariant(clase.Campo("SUBTOTAL")), Moneda(15000));
}

// A day whose sales carry no tax leaves no tax row in the history, under any regime: no nameless
// "Impuestos Recibidos" of 0.
TEST_P(ImpuestosEnCualquierRegimen, UnDiaSinVentasGravadasNoDejaFilaDeImpuestos) {
    Estado().Regimen = QString::fromUtf8(GetParam());
    db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, BIMP, IMPX, FECHA, HORA, "
                                 "CONCEPTO, ESTADO, ESPECIE, IDFACTURA) VALUES ('7', 'Agua', 1, 5000, 0, 5000, '0', ?, '12:00:00', "
                                 "'Ventas', 'Cancelado', 'Efectivo', 31)"),
                  fecha);
    Pago(QStringLiteral("Efectivo"), 5000);
    const auto r = CierreDia(db()).Ejecutar(false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(db().Query(QStringLiteral("SELECT 1 FROM Rvent WHERE CONCEPTO = 'Impuestos Recibidos'")).Eof());
    EXPECT_FALSE(db().Query(QStringLiteral("SELECT 1 FROM Rvent WHERE CONCEPTO = 'Clasificacion Ventas'")).Eof());
}

INSTANTIATE_TEST_SUITE_P(Cierre, ImpuestosEnCualquierRegimen, ::testing::Values("Comun", "Simplificado", ""),
                         [](const auto& info) { return std::string(*info.param ? info.param : "SinRegimen"); });

// The cash count of a closing reads its totals of the day journal together (one round trip on a
// server), not one statement a total, on the station's connection.
TEST_F(PruebaCierre, ElCuadreDelCierreLeeSusTotalesJuntos) {
    DiaCompleto();
    CyG(QStringLiteral("Anticipo Empleados"), QStringLiteral("Ana"), 1, -2000);
    CyG(QStringLiteral("Abonos Clientes"), QStringLiteral("Reserva"), 1, 4000);
    auto& s2 = SegundaConfiguracion();
    s2.ImprimirCuadreCaja = s2.ImprimirRelacionFacturas = s2.ImprimirVentasLinea = true;
    QStringList totales;
    for (const auto& l : DAO_ComanCyG::LecturasCuadre()) totales << l.sql.simplified();
    for (const bool parcial : {true, false}) {
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
        InstalarConexionBD(anotada);
        size_t desde = 0, hasta = 0;
        CierreDia cierre(*anotada);
        cierre.AntesDePaso = [&](const QString& p) {
            if (p == QLatin1String("DocumentosIniciales")) desde = anotador->lecturas.size();
            if (p == QLatin1String("Comisiones")) hasta = anotador->lecturas.size();
        };
        const auto r = cierre.Ejecutar(parcial);
        InstalarConexionBD(conexion_);
        anotada->desconectar();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_FALSE(r.documentos.empty());
        QStringList solas;
        for (size_t i = desde; i < hasta; ++i)
            if (totales.contains(anotador->lecturas[i].first.simplified())) solas << anotador->lecturas[i].first.simplified();
        EXPECT_TRUE(solas.isEmpty()) << (parcial ? "parcial:\n" : "final:\n") << solas.join(u'\n').toStdString();
    }
}

// The documents a closing renders before it archives the day only read: their reads of the open
// day leave together (one round trip on a server), none alone; the settings of the headers and
// footers are read once for all the documents of a step, before the archive and after it.
TEST_F(PruebaCierre, LosDocumentosDelCierreLeenJuntos) {
    DiaCompleto();
    CyG(QStringLiteral("Anticipo Empleados"), QStringLiteral("Ana"), 1, -2000);
    CyG(QStringLiteral("Abonos Clientes"), QStringLiteral("Reserva"), 1, 4000);
    Estado().Regimen = QStringLiteral("Comun");
    auto& s2 = SegundaConfiguracion();
    s2.ImprimirCuadreCaja = s2.ImprimirVentasLinea = s2.ImprimirVentaAcompanamientos = true;
    for (const bool parcial : {true, false}) {
        auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
        auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
        InstalarConexionBD(anotada);
        QString actual;
        QMap<QString, std::pair<size_t, qsizetype>> desde;  // reads alone, statements
        QMap<QString, std::pair<size_t, qsizetype>> hasta;
        const auto cerrarPaso = [&] {
            if (!actual.isEmpty()) hasta[actual] = {anotador->lecturas.size(), anotador->sentencias.size()};
        };
        CierreDia cierre(*anotada);
        cierre.AntesDePaso = [&](const QString& p) {
            cerrarPaso();
            actual = p;
            desde[p] = {anotador->lecturas.size(), anotador->sentencias.size()};
        };
        const auto r = cierre.Ejecutar(parcial);
        cerrarPaso();
        InstalarConexionBD(conexion_);
        anotada->desconectar();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_GE(r.documentos.size(), 3u);
        const char* cual = parcial ? "parcial" : "final";
        const QString inicio = QStringLiteral("DocumentosIniciales");
        QStringList solas;
        for (size_t i = desde[inicio].first; i < hasta[inicio].first; ++i) solas << anotador->lecturas[i].first.simplified();
        EXPECT_TRUE(solas.isEmpty()) << cual << ":\n" << solas.join(u'\n').toStdString();
        for (const QString& paso : {inicio, QStringLiteral("DocumentosFinales")}) {
            int ajustes = 0;
            for (qsizetype i = desde[paso].second; i < hasta[paso].second; ++i)
                if (anotador->sentencias[i].contains(QStringLiteral("FROM XX0100"), Qt::CaseInsensitive)) ++ajustes;
            EXPECT_EQ(ajustes, 1) << cual << ' ' << paso.toStdString();
        }
    }
}

} // namespace
