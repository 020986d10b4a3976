// Item costs: the snapshot of a closing, the newest snapshot of a date deciding the item's cost,
// one queued cost row, the average purchase cost between ISO dates, and the portion cost.
#include "PruebaStock.h"

#include "catalog/DAO_Costos.h"
#include "base/UnidadDelDia.h"
#include "base/Esquema.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/EsquemaCatalogo.h"

namespace {

const QString kCentralCostos = "000000000000000";

class CostosTest : public PruebaStock {
protected:
    void Foto(const QString& codigo, double ueps, const QString& fecha = "2024-03-06") {
        db().Ejecutar("INSERT INTO COSTOS (Fecha, Codigo, Nombre, CostoUEPS) VALUES (?, ?, 'X', ?)", fecha, codigo, ueps);
    }
    double Costo(const QString& codigo) {
        return db().Query("SELECT COSTO FROM INSUMOS WHERE CODIGO = ?", codigo).Real("COSTO");
    }
    DAO_Inventar inv;
};

TEST_F(CostosTest, TheNewestSnapshotOfTheDateDecidesTheItemsCost) {
    struct Caso { const char* descripcion; std::vector<std::pair<double, QString>> fotos; double esperado; };
    const std::vector<Caso> casos = {
        {"one snapshot", {{250, "2024-03-06"}}, 250},
        {"negative is taken as its size", {{-250, "2024-03-06"}}, 250},
        {"zero keeps the cost", {{0, "2024-03-06"}}, 90},
        {"another date does not count", {{250, "2024-03-05"}}, 90},
        {"partial then final closing", {{100, "2024-03-06"}, {250, "2024-03-06"}}, 250},
        {"a lower final snapshot still wins", {{250, "2024-03-06"}, {100, "2024-03-06"}}, 100},
    };
    for (const Caso& c : casos) {
        db().Ejecutar("DELETE FROM INSUMOS");
        db().Ejecutar("DELETE FROM COSTOS");
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 90);
        for (const auto& [ueps, fecha] : c.fotos) Foto("10100001", ueps, fecha);
        inv.ActualizaCostos();
        EXPECT_DOUBLE_EQ(Costo("10100001"), c.esperado) << c.descripcion;
    }
}

TEST_F(CostosTest, ASnapshotCopiesEveryItemsCostsAndQueuesThem) {
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 90);
    db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) VALUES ('2024-03-01', 'TOMATE', 'Compras y Gastos', 1190, 190, 10)");
    DAO_Costos costos;
    costos.setAllCosto();
    auto rs = db().Query("SELECT * FROM COSTOS");
    EXPECT_EQ(rs.Texto("Fecha"), QString("2024-03-06"));
    EXPECT_DOUBLE_EQ(rs.Real("CostoP"), 100);
    EXPECT_DOUBLE_EQ(rs.Real("CostoUEPS"), 100);
    EXPECT_EQ(Salida(3), QStringList({"17|A|" + kCentralCostos + "|" + rs.Texto("IDRegistro") + "|2024-03-06|10100001"}));
    // One row added by hand is queued as the row it added.
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    clsCosto k;
    k.Codigo = "10100002";
    k.Nombre = "CEBOLLA";
    k.CostoUEPS = Moneda(40);
    costos.setCosto(k);
    const QString id = db().Query("SELECT IDRegistro FROM COSTOS WHERE Codigo = '10100002'").Texto("IDRegistro");
    EXPECT_EQ(Salida(3), QStringList({"17|A|" + kCentralCostos + "|" + id + "|2024-03-06|10100002"}));
}

// Every read of the snapshots names the date and a closing writes one snapshot per item: the
// index starts with the date, so a day's rows are added at its end and not into a page of each
// item's history. An older database loses the item-first index and the date-only one. A server
// indexes the date alone, so a snapshot row costs no case-blind comparisons of codes there; an
// older server loses its index of date and code.
TEST_F(CostosTest, TheSnapshotsAreIndexedByDateFirstInANewAndAnOlderDatabase) {
    const bool servidor = db().EnServidor();
    const QString indice = servidor ? QStringLiteral("COSTOS_DIA") : QStringLiteral("COSTOS_FECHA_CODIGO");
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older" : "new");
        if (anterior) {
            db().Ejecutar("DROP INDEX " + indice);
            if (servidor) db().Ejecutar("CREATE INDEX COSTOS_FECHA_CODIGO ON COSTOS (Fecha, Codigo)");
            db().Ejecutar("CREATE INDEX COSTOS_FECHA ON COSTOS (Fecha)");
            db().Ejecutar("CREATE INDEX COSTOS_CODIGO_FECHA ON COSTOS (Codigo, Fecha)");
            db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 1 WHERE MODULO = 'catalog'");
            AplicarEsquema(db(), {EsquemaCatalogo()});
        }
        EXPECT_TRUE(HayIndice(db(), indice));
        EXPECT_FALSE(HayIndice(db(), "COSTOS_CODIGO_FECHA"));
        EXPECT_FALSE(HayIndice(db(), "COSTOS_FECHA")) << "the date and item index serves the reads by date";
        if (servidor) {
            EXPECT_FALSE(HayIndice(db(), "COSTOS_FECHA_CODIGO")) << "a server's codes go into no index of the snapshots";
        }
    }
    // The item's cost still follows the day's newest snapshot once the indexes changed.
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 90);
    Foto("10100001", 120);
    Foto("10100001", 80, "2024-03-05");
    inv.ActualizaCostos();
    EXPECT_DOUBLE_EQ(Costo("10100001"), 120);
    for (const char* consulta : {"SELECT CostoUEPS FROM COSTOS WHERE Fecha = ?",
                                 "SELECT MAX(IDRegistro) FROM COSTOS WHERE Codigo = '10100001' AND Fecha = ?"}) {
        auto tx = db().Transaccion();
        if (servidor) db().Ejecutar("SET LOCAL enable_seqscan = off");
        const QString plan = PasosDelPlan(db(), consulta, {QStringLiteral("2024-03-06")}).join(u'\n');
        EXPECT_TRUE(plan.contains(indice, Qt::CaseInsensitive)) << consulta << ": " << plan.toStdString();
    }
}

TEST_F(CostosTest, AveragePurchaseCostReadsDatesAsDatesAndSurvivesEmptyRows) {
    for (const auto& [fecha, valor, cantidad] : std::vector<std::tuple<QString, double, double>>{
             {"2024-02-12", 1000, 10}, {"2024-02-01", 3000, 10}, {"2024-01-02", 500, 10}, {"2023-12-01", 900, 0},
             {"2023-11-01", 4000, 10}})
        db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) VALUES (?, 'TOMATE', 'Compras y Gastos', ?, 0, ?)", fecha, valor, cantidad);
    struct Caso { const char* descripcion; QDate desde, hasta; double esperado; };
    const std::vector<Caso> casos = {
        // 1 February is after 2 January even though "01/02" sorts before "02/01" as text.
        {"bounds excluded", QDate(2024, 1, 2), QDate(2024, 2, 12), 300},
        {"the four newest; a row without quantity counts and adds nothing", {}, {}, (100 + 300 + 50 + 0) / 4.0},
        {"nothing in the window", QDate(2025, 1, 1), QDate(2025, 2, 1), 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(inv.CostoPromedioCompras("TOMATE", c.desde, c.hasta), Moneda::DesdeDouble(c.esperado)) << c.descripcion;
    EXPECT_EQ(inv.CostoPromedioCompras("", {}, {}), Moneda());
}

class HistoriaFija : public HistoriaInventario {
public:
    Conteo RegistroInventario(clsConnAdmin&, const QString&, const QDate&) override { return {}; }
    double cantidad_vendida_desde_hasta(clsConnAdmin&, const QString&, const QDate&, const QDate&) override { return 0; }
    double cantidad_comprada_desde_hasta(clsConnAdmin&, const QString&, const QDate&, const QDate&) override { return 0; }
    double CostoInsumo(clsConnAdmin&, const QString& nombre) override { return nombre == "CEBOLLA" ? 55 : 0; }
};

TEST_F(CostosTest, PortionCostUsesTheNewestPortioningElseThePurchases) {
    InstalarHistoriaInventario(std::make_shared<HistoriaFija>());
    db().Ejecutar("INSERT INTO porciones (nombre, \"costo porcion\", cantidad, pesounidad, fecha) VALUES "
                  "('LOMO', 1000, 10, 2, '2024-03-01'), ('LOMO', 900, 3, 1, '2024-02-01'), ('PAN', 500, 0, 2, '2024-03-01')");
    struct Caso { const char* nombre; double esperado; };
    for (const Caso& c : {Caso{"LOMO", 50}, Caso{"CEBOLLA", 55}, Caso{"PAN", 0}})
        EXPECT_DOUBLE_EQ(DAO_Prociones().CostoInsumo(c.nombre), c.esperado) << c.nombre;
    InstalarHistoriaInventario(nullptr);
    EXPECT_DOUBLE_EQ(DAO_Prociones().CostoInsumo("CEBOLLA"), 0);
}


// The closing costs the day's movements it has just written, which no statistics know yet. On a
// server a plan expecting a handful of them would look each one's item up in the case-blind code
// index; one pass over the items costs a fraction of that. Rows already costed, and rows of
// another date, keep their cost; a setting the station chose stays as it was.
TEST_F(CostosTest, TheDaysNewMovementsAreCostedInOnePassOverTheItems) {
    constexpr int kItems = 300, kMovimientos = 1000;
    for (int i = 0; i < kItems; ++i)
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, COSTO) VALUES (?, ?, 1, ?, 1, ?)",
                      QString::number(10100000 + i), QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')),
                      i % 2 ? QStringLiteral("Insumo") : QStringLiteral("Materia Prima"), 10 + i);
    const bool servidor = db().EnServidor();
    if (servidor) db().Ejecutar("ANALYZE INSUMOS, MovInvHoy");
    const auto indiceLeido = [&] {
        return db().Query("SELECT pg_stat_get_xact_numscans(to_regclass('insumos_codigo')) AS n").Entero("n");
    };
    for (const char* antes : {"on", "off"}) {
        SCOPED_TRACE(antes);
        // A unit of the day, as the closing's own: the day tables take writes only there.
        UnidadDelDia unidad(db());
        if (servidor) db().Query("SELECT set_config('enable_nestloop', ?, true) AS v", QString::fromLatin1(antes));
        db().Ejecutar("DELETE FROM MovInvHoy");
        db().Ejecutar("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                      "INSERT INTO MovInvHoy (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, COSTO) "
                      "SELECT i + 1, CAST(10100000 + i % ? AS TEXT), 'X', 'Producto Vendido', ?, -2, 0 FROM n",
                      kMovimientos, kItems, QStringLiteral("2024-03-06"));
        db().Ejecutar("UPDATE MovInvHoy SET COSTO = 7 WHERE ID = 2");
        db().Ejecutar("UPDATE MovInvHoy SET FECHA = '2024-03-05' WHERE ID = 3");
        const long long lecturas = servidor ? indiceLeido() : 0;
        mov.ActualizaCostos();
        if (servidor) {
            EXPECT_LE(indiceLeido() - lecturas, 1) << "lookups in the items' code index";
            EXPECT_EQ(db().Query("SELECT current_setting('enable_nestloop') AS v").Texto("v"), QString::fromLatin1(antes));
        }
        EXPECT_DOUBLE_EQ(Real("SELECT COSTO FROM MovInvHoy WHERE ID = 1", "COSTO"), 20);
        EXPECT_DOUBLE_EQ(Real("SELECT COSTO FROM MovInvHoy WHERE ID = 2", "COSTO"), 7);
        EXPECT_DOUBLE_EQ(Real("SELECT COSTO FROM MovInvHoy WHERE ID = 3", "COSTO"), 0);
        EXPECT_DOUBLE_EQ(Real("SELECT COSTO FROM MovInvHoy WHERE ID = 1000", "COSTO"), 2 * (10 + 999 % kItems));
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM MovInvHoy WHERE COSTO = 0").Entero("n"), 1);
        // Copied into the history, the day's consumption of raw materials is printed from them.
        mov.setHistoricos();
        const long long antesLista = servidor ? indiceLeido() : 0;
        const auto consumo = mov.ConsumoMateriaPrimaDia(QDate(2024, 3, 6));
        if (servidor) {
            EXPECT_LE(indiceLeido() - antesLista, 1) << "lookups in the items' code index for the consumption";
            EXPECT_EQ(db().Query("SELECT current_setting('enable_nestloop') AS v").Texto("v"), QString::fromLatin1(antes));
        }
        ASSERT_EQ(consumo.size(), static_cast<size_t>(kItems / 2));
        // 1,000 movements over 300 items: ITEM 000 has 4 of -2 (ids 1, 301, 601, 901), ITEM 002 has
        // 3, ID 3 being of the day before.
        EXPECT_EQ(consumo.front().NombreProducto, QStringLiteral("ITEM 000"));
        EXPECT_DOUBLE_EQ(consumo.front().Cantidad, -8);
        EXPECT_DOUBLE_EQ(consumo[1].Cantidad, -6);
        db().Ejecutar("DELETE FROM MOVINV");
    }
}

} // namespace
