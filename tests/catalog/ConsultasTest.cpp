// The saved queries other subsystems read: the costs of items and products from purchases and
// recipes, and today's purchases.
#include "PruebaCatalogo.h"

#include "base/Esquema.h"
#include "base/SqlInsercion.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/ConsultasCatalogo.h"
#include "catalog/DAO_Costos.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_Rzs.h"
#include "catalog/EsquemaCatalogo.h"
#include "platform/MotorPostgres.h"

namespace {

class ConsultasTest : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        using plataforma::TipoColumna;
        if (!db().TableExists("CONGEN"))
            CrearTablaPrueba(db(), "CONGEN",
                         {{"FECHA", TipoColumna::Fecha}, {"NOMBREPRODUCTO", TipoColumna::Texto}, {"CONCEPTO", TipoColumna::Texto},
                          {"VALOR", TipoColumna::Real}, {"IMPVR", TipoColumna::Real}, {"CANTIDAD", TipoColumna::Real}});
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 90);
        Item("10100002", "CEBOLLA", "Materia Prima", 1, 1, 50);
        Item("10100003", "AJO", "Materia Prima", 1, 1, 30);  // never bought: its stored cost stands in
        Item("20100001", "SALSA", "Producto en Proceso", 0, 1, 0);
        Linea("20100001", "10100001", 2);
        Linea("20100001", "10100002", 1);
        Linea("20100001", "10100003", 0.5);
        // Tomatoes at 100 then 120 (tax apart), onions once at 60; sales rows and empty rows never count.
        Compra("2024-03-01", "TOMATE", 1190, 190, 10);
        Compra("2024-03-04", "TOMATE", 2400, 0, 20);
        Compra("2024-03-04", "CEBOLLA", 600, 0, 10);
        Compra("2024-03-04", "CEBOLLA", 500, 0, 0);
        db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) "
                      "VALUES ('2024-03-05', 'TOMATE', 'Ventas', 99999, 0, 1)");
    }
    void Compra(const QString& fecha, const QString& nombre, double valor, double impuesto, double cantidad) {
        db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) "
                      "VALUES (?, ?, 'Compras y Gastos', ?, ?, ?)", fecha, nombre, valor, impuesto, cantidad);
    }
    // The cases the queries' grouping and dates are there for: purchases in another letter
    // case, several on one day, quantity 0 on a newer day, an item bought that has its own
    // recipe, a recipe of a recipe, an ingredient no item holds.
    void MasCasos() {
        Item("10100004", "PAPA", "Materia Prima", 1, 1, 40);
        Item("20100002", "PURE", "Producto en Proceso", 0, 1, 70);
        Item("30100001", "SOPA", "Producto Terminado", 0, 1, 0);
        Linea("20100002", "10100004", 3);
        Linea("20100002", "10100001", 0.25);
        Linea("30100001", "20100002", 2);
        Linea("30100001", "99999998", 5);
        Compra("2024-02-10", "PAPA", 400, 0, 10);
        Compra("2024-03-03", "papa", 330, 30, 6);
        Compra("2024-03-03", "PAPA", 90, 0, 2);
        Compra("2024-03-04", "PAPA", 999, 0, 0);
        Compra("2024-03-02", "PURE", 1000, 0, 4);
        // Meat in grams, only ever bought by the kilo.
        Item("10100006", "CARNE", "Materia Prima", 1, 1, 0, {}, "Gramos");
        Item("10100007", "CARNE K", "Materia Prima", 1, 1000, 0, "10100006");
        Compra("2024-03-04", "CARNE K", 23800, 3800, 2);
    }
    QStringList Filas(const QString& sql, const char* columna) {
        QStringList l;
        auto rs = db().Query(QString("SELECT * FROM (%1) Q ORDER BY Q.codigo").arg(sql));
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("codigo") + "=" + QString::number(rs.Real(columna));
        return l;
    }
    // Every cost column of the rows of `consulta`, by code: a row a text.
    QStringList FilasDeCostos(const QString& consulta, const QString& donde = {}, const QVariantList& p = {}) {
        QStringList l;
        auto rs = db().QueryLista(QString("SELECT * FROM (%1) Q %2 ORDER BY Q.Codigo").arg(consulta, donde), p);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const char* col : {"Codigo", "Nombre", "Medida", "estimado", "ipromedio", "rpromedio", "iueps", "rueps"})
                f << rs.Campo(col).toString();
            l << f.join('|');
        }
        return l;
    }
};

TEST_F(ConsultasTest, CostsFromPurchasesAndFromRecipes) {
    EXPECT_EQ(Filas(ConsultasCatalogo::CostoPromedioInsumos(), "Costo"), QStringList({"10100001=113.333", "10100002=60"}));
    EXPECT_EQ(Filas(ConsultasCatalogo::CostoFinalInsumos(), "cValor"), QStringList({"10100001=120", "10100002=60"}));
    // 2 tomatoes + 1 onion + half a garlic at its stored cost.
    EXPECT_EQ(Filas(ConsultasCatalogo::CostoPromedioRecetas(), "Costo"), QStringList({"20100001=301.667"}));
    EXPECT_EQ(Filas(ConsultasCatalogo::CostoFinalRecetas(), "Costo"), QStringList({"20100001=315"}));
    QStringList costos;
    auto rs = db().Query(QString("SELECT * FROM (%1) Q ORDER BY Q.Codigo").arg(ConsultasCatalogo::ConsultaCostos()));
    for (; !rs.Eof(); rs.MoveNext())
        costos << QStringList{rs.Texto("Codigo"), QString::number(rs.Real("ipromedio")), QString::number(rs.Real("rpromedio")),
                              QString::number(rs.Real("iueps")), QString::number(rs.Real("rueps"))}
                      .join('|');
    EXPECT_EQ(costos, QStringList({"10100001|113.333|0|120|0", "10100002|60|0|60|0", "10100003|0|0|0|0", "20100001|0|301.667|0|315"}));
}

TEST_F(ConsultasTest, CostOfOneUnitFromTheRecipeElseFromPurchases) {
    DAO_Rzs rzs;
    const auto salsa = rzs.ValorReceta("20100001");
    EXPECT_EQ(salsa[0], Moneda(315));
    EXPECT_EQ(salsa[1], Moneda::DesdeDouble(301.666666666667));
    EXPECT_EQ(salsa[2], Moneda());
    EXPECT_EQ(salsa[3], Moneda());
    const auto tomate = rzs.ValorReceta("10100001");
    EXPECT_EQ(tomate[0], Moneda(120));
    EXPECT_EQ(tomate[1], Moneda::DesdeDouble(113.333333333333));
    for (const Moneda& m : rzs.ValorReceta("99999999")) EXPECT_EQ(m, Moneda());
}

// The closing costs all the day's products in one call: each code gets its own costs, past
// the first batch of codes too, and an unknown code gets zeros.
TEST_F(ConsultasTest, CostsOfManyCodesAtOnce) {
    QStringList codigos;
    for (int i = 0; i < 600; ++i) codigos << QString("9%1").arg(i, 7, 10, QChar('0'));
    codigos << "10100001" << "20100001" << "10100002";
    const auto costos = DAO_Rzs().ValoresRecetas(codigos);
    EXPECT_EQ(costos.size(), codigos.size());
    EXPECT_EQ(costos.value("20100001")[0], Moneda(315));
    EXPECT_EQ(costos.value("20100001")[1], Moneda::DesdeDouble(301.666666666667));
    EXPECT_EQ(costos.value("10100001")[0], Moneda(120));
    EXPECT_EQ(costos.value("10100001")[1], Moneda::DesdeDouble(113.333333333333));
    EXPECT_EQ(costos.value("10100002")[0], Moneda(60));
    EXPECT_EQ(costos.value("10100002")[1], Moneda(60));
    for (const Moneda& m : costos.value("90000000")) EXPECT_EQ(m, Moneda());
}

// A read of many codes binds them as the engine takes them best: whatever a code holds (quotes,
// commas, braces, a backslash, the word NULL, spaces) it finds its own row and no other, in the
// letter case the column ignores, past the first batch too.
TEST_F(ConsultasTest, ABatchOfCodesFindsEachCodeAsTheColumnComparesIt) {
    const QStringList raros{"10\"01", "10,02", "{1003}", "NULL", "10\\04", "AbC05", " 1006 ", "10'07", "10}\"08{"};
    for (const QString& codigo : raros) Item(codigo, "RARO " + codigo);
    // More codes than one statement takes on this engine, so that a second batch is read too.
    const auto porLote = static_cast<qsizetype>(FilasPorSentencia(db(), 1, 500));
    QStringList pedidos;
    for (qsizetype i = 0; i < porLote + 20; ++i) pedidos << QString("9%1").arg(i, 7, 10, QChar('0'));
    pedidos << raros;
    pedidos << "abc05" << "10100001" << "NUL" << "";
    QStringList hallados;
    int lotes = 0;
    Catalogo::PorLotesDeCodigos(db(), pedidos, [&](const QStringList& lote, const QVariantList& valores, const QString& marcas) {
        ++lotes;
        EXPECT_LE(lote.size(), porLote);
        for (auto rs = db().QueryLista(QString("SELECT CODIGO FROM INSUMOS WHERE CODIGO IN (%1) ORDER BY CODIGO").arg(marcas), valores);
             !rs.Eof(); rs.MoveNext())
            hallados << rs.Texto("CODIGO");
    });
    EXPECT_EQ(lotes, 2);
    hallados.sort();
    QStringList esperados = raros + QStringList{"10100001"};
    esperados.sort();
    EXPECT_EQ(hallados, esperados);
}

// The closing's one query gives every code what the four cost queries give it: a product
// without purchases, several purchases on one day, a name bought in another letter case, a
// purchase of quantity 0 on a newer day, an item with recipe and purchases, a recipe of an
// unknown ingredient, a code nobody knows.
TEST_F(ConsultasTest, TheDaysCostsInOneQueryAreTheFourQueriesCosts) {
    MasCasos();
    const QStringList codigos{"10100001", "10100002", "10100003", "10100004", "10100006", "20100001", "20100002", "30100001", "99999999"};
    const auto porConsulta = [&](const QString& consulta, const char* columna, const QString& codigo) {
        auto rs = db().Query(QString("SELECT Q.%1 AS V FROM (%2) Q WHERE Q.codigo = ?").arg(columna, consulta), codigo);
        return rs.Eof() ? Moneda() : Moneda::DesdeVariant(rs.Campo("V"));
    };
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    const long long antes = servidor ? servidor->idasAlServidor() : 0;
    const auto costos = DAO_Rzs().ValoresRecetas(codigos);
    if (servidor) {
        EXPECT_EQ(servidor->idasAlServidor() - antes, 1);
    }
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        Moneda promedio = porConsulta(ConsultasCatalogo::CostoPromedioRecetas(), "Costo", codigo);
        if (promedio.EsCero()) promedio = porConsulta(ConsultasCatalogo::CostoPromedioInsumos(), "Costo", codigo);
        Moneda final = porConsulta(ConsultasCatalogo::CostoFinalRecetas(), "Costo", codigo);
        if (final.EsCero()) final = porConsulta(ConsultasCatalogo::CostoFinalInsumos(), "cValor", codigo);
        EXPECT_EQ(costos.value(codigo)[0], final);
        EXPECT_EQ(costos.value(codigo)[1], promedio);
    }
    // The cases the table is there for.
    // The newest day with a quantity, both spellings, tax apart: (300 + 90) / 8.
    EXPECT_EQ(costos.value("10100004")[0], Moneda::DesdeDouble(48.75));
    EXPECT_EQ(costos.value("20100002")[0], Moneda::DesdeDouble(3 * 48.75 + 0.25 * 120));
    // An ingredient costs what it was bought at, even when it has a recipe of its own.
    EXPECT_EQ(costos.value("30100001")[0], Moneda(2 * 250));
    // An item bought only by its presentation costs what the kilos brought, per gram, tax apart.
    EXPECT_EQ(costos.value("10100006")[0], Moneda(10));
    EXPECT_EQ(costos.value("10100006")[1], Moneda(10));
}

// A closing computes every code's costs once, for its snapshot and for its day's sales: each
// code reads there what the query of the day's codes gives it, a dish that is no item included,
// and the snapshot holds every item's costs as the query of every item gives them.
TEST_F(ConsultasTest, CostsComputedOnceAreEachCodesCosts) {
    MasCasos();
    Linea("40100001", "10100004", 2);  // a dish sold that is no item
    Linea("40100001", "10100001", 1);
    Linea("40100001", "99999997", 1);
    const QStringList codigos{"10100001", "10100002", "10100003", "10100004", "10100006", "10100007",
                              "20100001", "20100002", "30100001", "40100001", "99999999"};
    const auto esperados = DAO_Rzs().ValoresRecetas(codigos);
    auto tx = db().Transaccion();
    CostosCalculados costos(db());
    const auto calculados = costos.Valores(codigos);
    ASSERT_EQ(calculados.size(), codigos.size());
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        ASSERT_TRUE(calculados.contains(codigo));
        EXPECT_EQ(calculados.value(codigo), esperados.value(codigo));
    }
    EXPECT_EQ(calculados.value("40100001")[0], Moneda::DesdeDouble(2 * 48.75 + 120));
    costos.Registrar();
    QStringList guardadas, esperadas;
    for (auto rs = db().Query("SELECT Codigo, Nombre, CostoP, CostoUEPS FROM COSTOS ORDER BY Codigo"); !rs.Eof(); rs.MoveNext())
        guardadas << QStringList{rs.Texto("Codigo"), rs.Texto("Nombre"), QString::number(rs.Real("CostoP")),
                                 QString::number(rs.Real("CostoUEPS"))}.join('|');
    for (auto rs = db().Query(QString("SELECT * FROM (%1) Q ORDER BY Q.Codigo").arg(ConsultasCatalogo::ConsultaCostosTodos(db().EnServidor())));
         !rs.Eof(); rs.MoveNext())
        esperadas << QStringList{rs.Texto("Codigo"), rs.Texto("Nombre"), QString::number(rs.Real("ipromedio") + rs.Real("rpromedio")),
                                 QString::number(rs.Real("iueps") + rs.Real("rueps"))}.join('|');
    EXPECT_EQ(guardadas, esperadas);
    EXPECT_FALSE(guardadas.join(',').contains("40100001"));
    costos.Soltar();
    tx.confirmar();
}

// A closing's snapshot reads the purchases of the names bought after the carry only: a
// catalogue of hundreds of items never bought, and hundreds bought on days already carried,
// cost no read of the purchases each, however many items and purchases it holds. Their costs
// are what the query of one item gives them, carried or not, with a purchase after the carry
// in other letter case.
TEST_F(ConsultasTest, TheSnapshotReadsThePurchasesOfTheNamesBoughtAfterTheCarryOnly) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts each read of a table and its indexes";
    MasCasos();
    constexpr int kNuncaComprados = 300, kComprados = 200;
    for (int i = 0; i < kNuncaComprados; ++i)
        Item(QString::number(50100000 + i), QStringLiteral("NUNCA %1").arg(i), "Materia Prima", 1, 1, 10 + i);
    // Bought on several days, the newest of them twice, once with a quantity of 0.
    for (int i = 0; i < kComprados; ++i) {
        const QString nombre = QStringLiteral("COMPRADO %1").arg(i);
        Item(QString::number(60100000 + i), nombre, "Materia Prima", 1, 1, 5);
        Compra(QStringLiteral("2024-02-%1").arg(10 + i % 9), nombre, 100 + i, 0, 2);
        Compra("2024-02-28", nombre.toLower(), 300 + i, 10, 3);
        Compra("2024-02-28", nombre, 40, 0, 0);
        Compra("2024-02-28", nombre, 50 + i, 0, 1);
    }
    const auto lecturasDeCompras = [&] {
        return db().Query("SELECT pg_stat_get_xact_numscans(to_regclass('congen')) + COALESCE((SELECT SUM(pg_stat_get_xact_numscans("
                          "indexrelid)) FROM pg_index WHERE indrelid = to_regclass('congen')), 0) AS n")
            .Entero("n");
    };
    for (const bool acumuladas : {false, true}) {
        SCOPED_TRACE(acumuladas ? "carried" : "not carried");
        if (acumuladas) {
            DAO_Costos().AcumularCompras();
            Compra("2024-03-06", "tomate", 700, 0, 10);
        }
        const QStringList unoPorUno = FilasDeCostos(ConsultasCatalogo::ConsultaCostos(), QString(), {});
        auto tx = db().Transaccion();
        const long long antes = lecturasDeCompras();
        CostosCalculados costos(db());
        // Before the carry every bought name reads its newest purchases; after it, only the one
        // bought since.
        EXPECT_LE(lecturasDeCompras() - antes, acumuladas ? 30 : 3 * kComprados + 30)
            << "reads of the purchases for " << kNuncaComprados + kComprados + 9 << " items";
        EXPECT_EQ(FilasDeCostos("SELECT * FROM " + costos.Tabla(), "WHERE Q.esinsumo = 1", {}), unoPorUno);
        costos.Soltar();
        tx.confirmar();
    }
}

// A database whose carried sums were made before they kept each name's newest purchases has
// them summed again from the history, so no carried name goes without its newest cost.
TEST_F(ConsultasTest, AnOlderDatabasesCarriedSumsAreSummedAgainWithTheirNewestPurchases) {
    MasCasos();
    DAO_Costos().AcumularCompras();
    const QStringList unoPorUno = FilasDeCostos(ConsultasCatalogo::ConsultaCostos(), QString(), {});
    // As an older database holds them: its sums, without the newest purchases.
    db().Ejecutar("UPDATE COMPRASACUMULADAS SET ULTIMAFECHA = NULL, ULTIMOVALOR = 0, ULTIMACANTIDAD = 0");
    db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 6 WHERE MODULO = 'catalog'");
    AplicarEsquema(db(), {EsquemaCatalogo()});
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM COMPRASACUMULADAS").Entero("N"), 0);
    EXPECT_EQ(FilasDeCostos(ConsultasCatalogo::ConsultaCostosTodos(db().EnServidor()), QString(), {}), unoPorUno);
    DAO_Costos().AcumularCompras();
    EXPECT_GT(db().Query("SELECT COUNT(*) AS N FROM COMPRASACUMULADAS WHERE ULTIMAFECHA IS NOT NULL").Entero("N"), 0);
    EXPECT_EQ(FilasDeCostos(ConsultasCatalogo::ConsultaCostosTodos(db().EnServidor()), QString(), {}), unoPorUno);
}

// A closing rolled back after computing the costs leaves nothing behind: the next computes
// them again, with what changed meanwhile.
TEST_F(ConsultasTest, CostsComputedInAnUnitRolledBackGoWithIt) {
    {
        auto tx = db().Transaccion();
        CostosCalculados costos(db());
        EXPECT_EQ(costos.Valores({"10100001"}).value("10100001")[0], Moneda(120));
    }
    Compra("2024-03-09", "TOMATE", 1500, 0, 10);
    auto tx = db().Transaccion();
    CostosCalculados costos(db());
    EXPECT_EQ(costos.Valores({"10100001"}).value("10100001")[0], Moneda(150));
    costos.Soltar();
    tx.confirmar();
}

// The costs of every item at once, as the closing stores them, are each item's costs as the
// query of one item gives them, every column.
TEST_F(ConsultasTest, EveryItemsCostsAtOnceAreTheCostsOfEachItem) {
    MasCasos();
    const QStringList todos = FilasDeCostos(ConsultasCatalogo::ConsultaCostosTodos(db().EnServidor()), QString(), {});
    QStringList unoPorUno;
    for (const char* codigo : {"10100001", "10100002", "10100003", "10100004", "10100006", "10100007", "20100001", "20100002", "30100001"})
        unoPorUno << FilasDeCostos(ConsultasCatalogo::ConsultaCostos(), "WHERE Q.Codigo = ?", {codigo});
    EXPECT_EQ(todos, unoPorUno);
    EXPECT_EQ(todos, FilasDeCostos(ConsultasCatalogo::ConsultaCostos(), QString(), {}));
}

// The costs of every code at once, as a closing computes them for its snapshot and its day's
// sales, are the costs of each code as the queries of one code give them, every column, while
// the purchases are carried into the sums or not: purchases of a presentation, names in two
// letter cases (of purchases and of two items), codes in another letter case in recipe lines,
// an ingredient no item holds, a dish that is no item, quantities of 0 and a return that brings
// a name's quantity back to 0.
TEST_F(ConsultasTest, EveryCodesCostsAtOnceAreEachCodesCostsCarriedOrNot) {
    MasCasos();
    Item("10100008", "Cebolla", "Materia Prima", 1, 1, 7);  // the onion's name in other letters
    Item("10ABC1", "LETRAS", "Materia Prima", 1, 1, 8);
    Item("20ABC2", "MEZCLA", "Producto en Proceso", 0, 1, 0);
    Linea("20abc2", "10abc1", 2);
    Linea("20abc2", "10100006", 0.5);
    Linea("40100001", "10100004", 2);  // a dish sold that is no item
    Linea("40100001", "10100006", 100);
    Linea("40100001", "10100007", 1);  // a presentation's purchases count for its parent: it keeps its stored cost
    Linea("40100001", "99999997", 1);
    Compra("2024-03-04", "letras", 90, 0, 3);
    // Bought once without a date: the average counts it, the newest purchases never do.
    Item("10100009", "SAL", "Materia Prima", 1, 1, 4);
    db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) "
                  "VALUES (NULL, 'SAL', 'Compras y Gastos', 50, 0, 10)");
    Linea("40100001", "10100009", 2);
    const QStringList codigos{"10100001", "10100002", "10100003", "10100004", "10100006", "10100007", "10100008", "10100009", "10ABC1",
                              "20100001", "20100002", "20ABC2", "30100001", "40100001", "99999999"};
    struct Paso {
        const char* descripcion;
        std::function<void()> hacer;
    };
    const std::vector<Paso> pasos = {
        {"nothing carried", [] {}},
        {"everything carried", [] { DAO_Costos().AcumularCompras(); }},
        {"purchases after the carry, a presentation's and one in other letters", [&] {
             Compra("2024-03-06", "carne k", 11900, 1900, 1);
             Compra("2024-03-06", "Tomate", 700, 0, 10);
             Compra("2024-03-06", "CEBOLLA", 999, 0, 0);
         }},
        {"those carried, and a return that empties the puree's quantity after them", [&] {
             DAO_Costos().AcumularCompras();
             Compra("2024-03-07", "PURE", -1000, 0, -4);
         }},
        {"the return carried", [] { DAO_Costos().AcumularCompras(); }},
    };
    // The carried newest purchases meet later carries: of the same day, of an older one and
    // without a date (the newest stay, the same day's add up), then of a newer day.
    const std::vector<Paso> despues = {
        {"carried: purchases of the carried newest day, of an older day and without a date", [&] {
             Compra("2024-03-06", "TOMATE", 330, 30, 3);
             Compra("2024-01-02", "tomate", 10, 0, 1);
             db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) "
                           "VALUES (NULL, 'Tomate', 'Compras y Gastos', 5000, 0, 1)");
             DAO_Costos().AcumularCompras();
         }},
        {"carried: a newer day's purchases, one of them of quantity 0", [&] {
             Compra("2024-03-08", "Tomate", 900, 0, 9);
             Compra("2024-03-08", "TOMATE", 77, 0, 0);
             Compra("2024-03-08", "sal", 40, 0, 4);
             DAO_Costos().AcumularCompras();
         }},
    };
    const auto revisar = [&](const Paso& p) {
        SCOPED_TRACE(p.descripcion);
        p.hacer();
        const QStringList unoPorUno = FilasDeCostos(ConsultasCatalogo::ConsultaCostos(), QString(), {});
        EXPECT_EQ(FilasDeCostos(ConsultasCatalogo::ConsultaCostosTodos(db().EnServidor()), QString(), {}), unoPorUno);
        const auto esperados = DAO_Rzs().ValoresRecetas(codigos);
        auto tx = db().Transaccion();
        CostosCalculados costos(db());
        // The snapshot's items, as Registrar stores them, and every code's costs for the sales.
        EXPECT_EQ(FilasDeCostos("SELECT * FROM " + costos.Tabla(), "WHERE Q.esinsumo = 1", {}), unoPorUno);
        const auto calculados = costos.Valores(codigos);
        for (const QString& codigo : codigos) {
            SCOPED_TRACE(codigo.toStdString());
            // The query of a few codes keys a recipe by the product's code as its lines spell it.
            if (codigo != "20ABC2") {
                EXPECT_EQ(calculados.value(codigo), esperados.value(codigo));
            }
        }
        // The lines in other letters are the item's recipe: two at the letters' 30, half a gram of meat at 10.
        EXPECT_EQ(calculados.value("20ABC2")[0], Moneda(65));
        EXPECT_EQ(calculados.value("20ABC2")[1], Moneda(65));
        costos.Soltar();
        tx.confirmar();
    };
    for (const Paso& p : pasos) revisar(p);
    // The cases above are there: the puree's average without quantity is 0 and its recipe stands;
    // the dish reads the grams of meat by the presentation's purchases, and the salt bought
    // without a date at its average, at its stored cost for the newest.
    const auto costos = DAO_Rzs().ValoresRecetas({"20100002", "40100001", "10100008"});
    EXPECT_EQ(costos.value("20100002")[1], Moneda::DesdeDouble(3 * (400 + 300 + 90) / 18.0 + 0.25 * (3400 + 700) / 40.0));
    EXPECT_EQ(costos.value("40100001")[0], Moneda::DesdeDouble(2 * 48.75 + 100 * 10 + 2 * 4));
    EXPECT_EQ(costos.value("40100001")[1], Moneda::DesdeDouble(2 * 790 / 18.0 + 100 * 10 + 2 * 5));
    EXPECT_EQ(costos.value("10100008")[1], Moneda(60));
    for (const Paso& p : despues) revisar(p);
}

// A closing sets the items' stored cost from the snapshot it just wrote reading the costs it
// computed, as reading the day's snapshot back gives it: the newest row of the day decides
// over an earlier one (in another letter case too), a short code the snapshot never holds
// takes its own row of the day, a zero cost or an unchanged one is not written, a NULL one is.
TEST_F(ConsultasTest, TheItemsCostsFromTheCostsComputedAreThoseOfTheDaysNewestSnapshot) {
    MasCasos();
    Item("1234", "GRUPO", "Materia Prima", 1, 1, 5);
    Item("10ABC1", "LETRAS", "Materia Prima", 1, 1, 8);
    Compra("2024-03-04", "LETRAS", 90, 0, 3);
    db().Ejecutar("UPDATE INSUMOS SET COSTO = NULL WHERE CODIGO = '10100002'");
    // Earlier rows of the day, as an edit of one cost leaves them.
    DAO_Costos costosDelDia(db());
    for (const auto& [codigo, costo] : std::vector<std::pair<QString, double>>{
             {"10100001", 777}, {"10abc1", 666}, {"1234", 55}, {"12", -44}, {"99999990", 33}, {"10100003", 22}}) {
        clsCosto k;
        k.Codigo = codigo;
        k.CostoUEPS = Moneda::DesdeDouble(costo);
        costosDelDia.setCosto(k);
    }
    Item("12", "CORTO", "Materia Prima", 1, 1, 0);
    const auto costos = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT CODIGO, COSTO FROM INSUMOS ORDER BY CODIGO"); !rs.Eof(); rs.MoveNext())
            l << rs.Texto("CODIGO") + "=" + (rs.EsNulo("COSTO") ? QString("NULL") : QString::number(rs.Real("COSTO"), 'g', 17));
        return l;
    };
    const QStringList antes = costos();
    auto tx = db().Transaccion();
    CostosCalculados calculados(db());
    calculados.Registrar();
    DAO_Inventar(db()).ActualizaCostos();
    const QStringList delRegistro = costos();
    for (const QString& fila : antes) {
        const QString codigo = fila.section('=', 0, 0), costo = fila.section('=', 1);
        db().Ejecutar("UPDATE INSUMOS SET COSTO = ? WHERE CODIGO = ?", costo == "NULL" ? QVariant() : QVariant(costo.toDouble()), codigo);
    }
    ASSERT_EQ(costos(), antes);
    // The computed costs, a table no statistics know, meet the items in one pass on a server.
    const auto indiceLeido = [&] {
        return db().Query("SELECT pg_stat_get_xact_numscans(to_regclass('insumos_codigo')) AS n").Entero("n");
    };
    const long long lecturas = db().EnServidor() ? indiceLeido() : 0;
    DAO_Inventar(db()).ActualizaCostos(&calculados);
    if (db().EnServidor()) {
        EXPECT_LE(indiceLeido() - lecturas, 1) << "lookups in the items' code index";
    }
    const QStringList deLoCalculado = costos();
    calculados.Soltar();
    EXPECT_EQ(deLoCalculado, delRegistro);
    // The cases above are there: the snapshot's newest over the earlier 777 and 666, the short
    // codes' own rows (absolute), the item never bought keeping its cost, the NULL one set.
    EXPECT_TRUE(delRegistro.contains("10100001=120")) << delRegistro.join(',').toStdString();
    EXPECT_TRUE(delRegistro.contains("10ABC1=30")) << delRegistro.join(',').toStdString();
    EXPECT_TRUE(delRegistro.contains("1234=55")) << delRegistro.join(',').toStdString();
    EXPECT_TRUE(delRegistro.contains("12=44")) << delRegistro.join(',').toStdString();
    EXPECT_TRUE(delRegistro.contains("10100003=30")) << delRegistro.join(',').toStdString();
    EXPECT_TRUE(delRegistro.contains("10100002=60")) << delRegistro.join(',').toStdString();
    tx.confirmar();
}

// The average over every purchase reads the sums the closings carried plus the purchases
// after them: carried or not, each purchase counts once, whatever the steps in between.
TEST_F(ConsultasTest, CarriedPurchaseSumsGiveTheAverageOverEveryPurchase) {
    Item("10100005", "CAJA TOMATE", "Materia Prima", 1, 10, 0, "10100001");
    struct Paso {
        const char* descripcion;
        std::function<void()> hacer;
        double tomate;
    };
    const std::vector<Paso> pasos = {
        {"nothing carried yet", [] {}, 3400.0 / 30},
        {"the history carried", [] { DAO_Costos().AcumularCompras(); }, 3400.0 / 30},
        {"carried again: nothing counts twice", [] { DAO_Costos().AcumularCompras(); }, 3400.0 / 30},
        {"a purchase after the carried ones, in another letter case", [&] { Compra("2024-03-06", "tomate", 700, 0, 10); },
         4100.0 / 40},
        {"that purchase carried", [] { DAO_Costos().AcumularCompras(); }, 4100.0 / 40},
        {"a return, not yet carried", [&] { Compra("2024-03-07", "TOMATE", -1000, 0, -10); }, 3100.0 / 30},
        {"two boxes of ten, a packaging of the tomato, carried", [&] {
             Compra("2024-03-07", "CAJA TOMATE", 2000, 0, 2);
             DAO_Costos().AcumularCompras();
         }, 5100.0 / 50},
        {"a day of sales alone carried", [&] {
             db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) "
                           "VALUES ('2024-03-08', 'TOMATE', 'Ventas', 5000, 0, 2)");
             DAO_Costos().AcumularCompras();
         }, 5100.0 / 50},
        {"the next purchase, carried", [&] {
             Compra("2024-03-09", "TOMATE", 900, 0, 10);
             DAO_Costos().AcumularCompras();
         }, 6000.0 / 60},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.descripcion);
        p.hacer();
        auto rs = db().Query(QString("SELECT Q.Costo FROM (%1) Q WHERE Q.codigo = '10100001'").arg(ConsultasCatalogo::CostoPromedioInsumos()));
        ASSERT_FALSE(rs.Eof());
        EXPECT_NEAR(rs.Real("Costo"), p.tomate, 1e-9);
        EXPECT_EQ(Filas(ConsultasCatalogo::CostoPromedioInsumos(), "Costo").filter("10100002="), QStringList({"10100002=60"}));
        EXPECT_EQ(Filas(ConsultasCatalogo::CostoPromedioRecetas(), "Costo"),
                  QStringList({"20100001=" + QString::number(2 * p.tomate + 60 + 0.5 * 30)}));
        // The closing's costs of the day's products read the same sums.
        EXPECT_EQ(DAO_Rzs().ValorReceta("20100001")[1], Moneda::DesdeDouble(2 * p.tomate + 60 + 0.5 * 30));
    }
    // One carried row per name, whatever its letter case, up to the newest archived row.
    QStringList filas;
    for (auto rs = db().Query("SELECT NOMBRE, CANTIDAD FROM COMPRASACUMULADAS ORDER BY NOMBRE"); !rs.Eof(); rs.MoveNext())
        filas << rs.Texto("NOMBRE") + ":" + QString::number(rs.Real("CANTIDAD"));
    EXPECT_EQ(filas, QStringList({"CAJA TOMATE:2", "CEBOLLA:10", "TOMATE:40"}));
    EXPECT_EQ(db().Query("SELECT MAX(HASTAID) AS H FROM COMPRASACUMULADAS").Entero("H"),
              db().Query("SELECT MAX(IDCOMANDA) AS M FROM CONGEN").Entero("M"));
}

TEST_F(ConsultasTest, TodaysPurchasesOfStockedItems) {
    db().Ejecutar("INSERT INTO ComanCyG (CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR) VALUES ('10100001', 'TOMATE', 5, 600), "
                  "('10100001', 'TOMATE', 2.5, 300), ('0', 'ARRIENDO', 1, 900000)");
    auto rs = db().Query(QString("SELECT * FROM (%1) Q").arg(ConsultasCatalogo::ComprasHoy()));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto("Codigo"), "10100001");
    EXPECT_DOUBLE_EQ(rs.Real("Compra"), 7.5);
}

} // namespace
