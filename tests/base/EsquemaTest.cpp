// A new database has what a first start needs; reopening an older one adds what is missing.
#include "fixtures/EstacionesALaVez.h"
#include "fixtures/Fixtures.h"

#include "app/EsquemaCompleto.h"
#include "base/ContadorCambios.h"
#include "base/Esquema.h"
#include "base/EstadoCompartido.h"
#include "platform/ErrorBD.h"

#include <QTemporaryDir>

namespace {

using plataforma::TipoColumna;

TEST_F(PruebaConBase, NewDatabaseHasTheControlRowOfTodayWithCountersAtOne) {
    auto rs = db().Query("SELECT * FROM Comandas WHERE NOMBREPRODUCTO = ?", "Registro de Control");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fecha("FECHA"), QDate(2024, 3, 5));
    EXPECT_EQ(rs.Entero("CANTIDAD"), 1);
    EXPECT_EQ(rs.Entero("IDFACTURA"), 1);
}

TEST_F(PruebaConBase, ReapplyingTheSchemaSeedsNothingTwice) {
    AplicarEsquema(db(), EsquemaCompleto());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Comandas").Entero("N"), 1);
}

// The means as the order screens list them: number, name, user list, shown.
QStringList MediosPago(clsConnAdmin& c) {
    QStringList l;
    for (auto rs = c.Query("SELECT NOMBRE, DESCRIPCION, VR, Usuario, VISIBLE FROM XX0100 WHERE NOMBRE LIKE 'Medios de Pago%' ORDER BY ID");
         !rs.Eof(); rs.MoveNext())
        l << QStringList{rs.Texto("NOMBRE"), rs.Texto("DESCRIPCION"), rs.Texto("VR"), rs.Texto("Usuario"),
                         QString::number(rs.SiNo("VISIBLE"))}
                 .join(u'|');
    return l;
}

// The deposits' means is among them, so that a reserved table's payment can take its deposit.
TEST_F(PruebaConBase, ANewDatabaseCanTakeCashCardCustomerCreditAndDepositsAtOnce) {
    const QStringList usuales{"Medios de Pago Efectivo|Efectivo|0||1", "Medios de Pago Tarjeta|Tarjeta|1||1",
                              "Medios de Pago Tarjeta|Credito Clientes|2|CLIENTE|1", "Medios de Pago Tarjeta|Reservas|3||1"};
    // The test shop leaves the deposits' means out: seed the means as a new database gets them.
    SinMediosPago(db());
    db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'base'");
    AplicarEsquema(db(), EsquemaCompleto());
    EXPECT_EQ(MediosPago(db()).join(" / ").toStdString(), usuales.join(" / ").toStdString());
    // Opening the database again adds none; an older database gets them only while it has none.
    AplicarEsquema(db(), EsquemaCompleto());
    EXPECT_EQ(MediosPago(db()).join(" / ").toStdString(), usuales.join(" / ").toStdString());
    struct Caso {
        const char* nombre;
        bool conMedioPropio;
        QStringList esperado;
    };
    const std::vector<Caso> casos{
        {"sin medios", false, usuales},
        {"con un medio propio", true, {"Medios de Pago Efectivo|Contado|0||1"}},
    };
    for (const Caso& caso : casos) {
        SinMediosPago(db());
        if (caso.conMedioPropio)
            db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES ('Medios de Pago Efectivo', 'Contado', '0', 1)");
        db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'base'");
        AplicarEsquema(db(), EsquemaCompleto());
        EXPECT_EQ(MediosPago(db()), caso.esperado) << caso.nombre;
    }
}

TEST_F(PruebaConBase, DeclaredColumnsAreAddedAndMigrationsRunOnce) {
    int corridas = 0;
    ModuloEsquema m;
    m.nombre = "prueba";
    m.tablas.push_back({"NUEVA", {{"ID", TipoColumna::Clave, {}}, {"A", TipoColumna::Texto, {}}}, nullptr, {}});
    AplicarEsquema(db(), {m});
    db().Ejecutar("INSERT INTO NUEVA (A) VALUES ('x')");

    m.tablas[0].columnas.push_back({"B", TipoColumna::Real, "7"});
    m.migraciones.push_back({1, "rellenar", [&](clsConnAdmin& c) { ++corridas; c.Ejecutar("UPDATE NUEVA SET B = 8"); }});
    AplicarEsquema(db(), {m});
    AplicarEsquema(db(), {m});
    EXPECT_EQ(corridas, 1);
    EXPECT_DOUBLE_EQ(db().Query("SELECT B FROM NUEVA").Real("B"), 8.0);
}

// Each change counter keeps its own one-row table: it starts at 0 once however often the schema is
// applied, moves only with a committed transaction, and moving one leaves the other.
TEST_F(PruebaConBase, ChangeCountersMoveAloneAndOnlyWithTheirTransaction) {
    constexpr ContadorCambios uno{"PRUEBA_CONTADOR_UNO"}, otro{"PRUEBA_CONTADOR_OTRO"};
    ModuloEsquema m;
    m.nombre = "contadores";
    m.tablas = {uno.Tabla(), otro.Tabla()};
    AplicarEsquema(db(), {m});
    AplicarEsquema(db(), {m});
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM PRUEBA_CONTADOR_UNO").Entero("n"), 1);
    EXPECT_EQ(uno.Leer(db()), 0);
    {
        auto tx = db().Transaccion();
        uno.Mover(db());
    }
    EXPECT_EQ(uno.Leer(db()), 0) << "rolled back";
    for (int i = 0; i < 2; ++i) {
        auto tx = db().Transaccion();
        uno.Mover(db());
        tx.confirmar();
    }
    EXPECT_EQ(uno.Leer(db()), 2);
    EXPECT_EQ(otro.Leer(db()), 0);
}

TEST_F(PruebaConBase, AFailingMigrationLeavesTheDatabaseAsItWas) {
    ModuloEsquema m;
    m.nombre = "rota";
    m.tablas.push_back({"OTRA", {{"ID", TipoColumna::Clave, {}}}, nullptr, {}});
    AplicarEsquema(db(), {m});
    m.tablas.push_back({"TERCERA", {{"ID", TipoColumna::Clave, {}}}, nullptr, {}});
    m.migraciones.push_back({1, "falla", [](clsConnAdmin& c) { c.Ejecutar("UPDATE NO_EXISTE SET X = 1"); }});
    EXPECT_ANY_THROW(AplicarEsquema(db(), {m}));
    EXPECT_FALSE(db().TableExists("TERCERA"));
}

TEST_F(PruebaConBase, ViewsFollowTheirLatestDefinitionAndColumnNamesMayHoldABlank) {
    ModuloEsquema m;
    m.nombre = "vistas";
    m.tablas.push_back({"BASEV", {{"A", TipoColumna::Real, {}}, {"Tipo costo", TipoColumna::Texto, {}}}, nullptr, {}});
    m.vistas.push_back({"VISTAV", "SELECT SUM(A) AS TOTAL FROM BASEV"});
    AplicarEsquema(db(), {m});
    db().Ejecutar("INSERT INTO BASEV (A, \"Tipo costo\") VALUES (2, 'x'), (3, 'y')");
    EXPECT_DOUBLE_EQ(db().Query("SELECT TOTAL FROM VISTAV").Real("TOTAL"), 5.0);
    // Reopening with a changed definition replaces the view, and finds the blank column there.
    m.vistas[0].sql = "SELECT MAX(A) AS TOTAL FROM BASEV";
    AplicarEsquema(db(), {m});
    EXPECT_DOUBLE_EQ(db().Query("SELECT TOTAL FROM VISTAV").Real("TOTAL"), 3.0);
    EXPECT_EQ(db().motor().columnasDeTabla("BASEV").join('|').toUpper(), "A|TIPO COSTO");
    EXPECT_FALSE(db().TableExists("VISTAV"));
}

} // namespace

namespace {

TEST(EsquemaNuevo, TwoStationsStartingOnANewDatabaseAtOnceBothOpenIt) {
    ReiniciarEstado();
    QTemporaryDir dir;
    std::unique_ptr<BaseServidorPrueba> servidor;
    QString ruta;
    if (!BaseServidorPrueba::UriServidor().isEmpty()) {
        servidor = std::make_unique<BaseServidorPrueba>();
        ruta = servidor->uri();
    } else {
        ruta = dir.filePath("nueva.db");
        AbrirMotor(ruta, true);  // the file exists, empty, as a first start leaves it
    }
    const QStringList errores = EnEstacionesALaVez(ruta, 3, [](clsConnAdmin& c) { AplicarEsquema(c, EsquemaCompleto()); });
    EXPECT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    clsConnAdmin c;
    c.direccionDb(ruta);
    ASSERT_TRUE(c.conectar());
    // Seeds ran once: one control row, one master user.
    EXPECT_EQ(c.Query("SELECT COUNT(*) AS N FROM Comandas").Entero("N"), 1);
    EXPECT_EQ(c.Query("SELECT COUNT(*) AS N FROM PW").Entero("N"), 1);
}

} // namespace

namespace {

// The tables whose rows a closing writes again, each with the rows it starts with (made of the
// numbers g of generate_series) and the closing's rewrites of every row, in order.
struct TablaReescrita {
    const char* tabla;
    const char* filas;
    std::vector<const char*> reescrituras;
};

const TablaReescrita kTablasReescritas[] = {
    {"INSUMOS", "INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, CATEGORIA) SELECT 'I' || g, 'Insumo ' || g || ' de nombre corriente', "
                "'UNIDAD', 'Insumo' FROM generate_series(1, %1) g",
     {"UPDATE INSUMOS SET CANTKAL = CANTKAL + 1", "UPDATE INSUMOS SET COSTO = COSTO + 1"}},
    {"SALDOARRASTRADO", "INSERT INTO SALDOARRASTRADO (CODIGO, UINVF) SELECT 'I' || g, '2024-03-01' FROM generate_series(1, %1) g",
     {"UPDATE SALDOARRASTRADO SET CANTIDAD = CANTIDAD + 1, HASTAID = HASTAID + 1"}},
    {"MovInvHoy", "INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA) SELECT g, 'I' || g, 'Insumo ' || g || ' de nombre "
                  "corriente', 'Producto Vendido', '2024-03-05' FROM generate_series(1, %1) g",
     {"UPDATE MovInvHoy SET COSTO = COSTO + 1"}},
};

// A closing rewrites every moved item's balance and then its cost, its carried balance and the
// day's movements: on a server each new version of a row stays on its page (no index written
// for it), where full pages sent nearly every one elsewhere with an entry in each of the table's
// indexes. A database made before keeps its table, and its pages leave room from the next start on.
TEST_F(PruebaConBase, TheRowsAClosingRewritesKeepTheirNewVersionsOnTheirPageOnAServer) {
    if (!db().EnServidor()) GTEST_SKIP() << "SQLite escribe la fila en su lugar";
    db().Ejecutar("ALTER TABLE INSUMOS RESET (fillfactor)");
    AplicarEsquema(db(), EsquemaCompleto());
    constexpr int kFilas = 600;
    for (const auto& t : kTablasReescritas) {
        SCOPED_TRACE(t.tabla);
        db().Ejecutar(QString::fromLatin1(t.filas).arg(kFilas));
        auto tx = db().Transaccion();
        for (const char* sql : t.reescrituras) EXPECT_EQ(db().Ejecutar(QString::fromLatin1(sql)), kFilas);
        const long long enSuPagina =
            db().Query(QStringLiteral("SELECT pg_stat_get_xact_tuples_hot_updated(to_regclass(?)) AS n"), QString::fromLatin1(t.tabla))
                .Entero("n");
        EXPECT_GE(enSuPagina, static_cast<long long>(t.reescrituras.size()) * kFilas * 9 / 10);
    }
}

} // namespace
