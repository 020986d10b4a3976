// Stock consumption of accompaniments at the closing and when one line becomes a courtesy.
#include "PruebaAuditoria.h"

#include "orders/DAO_Acompanamientos.h"

namespace {

using ConsumoAcompanamientosTest = PruebaAuditoria;

TEST_F(ConsumoAcompanamientosTest, TheClosingConsumesTheDaysAccompanimentsOnceWithPreparedItemsExpanded) {
    Item("31", "Papas a la francesa", 1000);
    Item("32", "Ensalada", 1500);
    Item("35", "Salsa de la casa", 0, 0, 0);
    Item("36", "Tomate");
    Item("37", "Ajo");
    Receta("35", "36", 0.2, "FIJO", "Tomate");
    Receta("35", "37", 0.05, "FIJO", "Ajo");
    Receta("35", "35", 1, "FIJO", "Salsa de la casa");
    const qint64 a = Linea("7", "500", "HAMBURGUESA", -2);
    const qint64 b = Linea("9", "500", "HAMBURGUESA", -1);
    Acompanamiento(a, 31, "Papas a la francesa", 1);
    Acompanamiento(b, 31, "Papas a la francesa", 0.5);
    Acompanamiento(a, 35, "Salsa de la casa", 2);
    // A share moved away can leave a group at or below zero: booked as it is.
    Acompanamiento(a, 32, "Ensalada", 1);
    Acompanamiento(a, 32, "Ensalada", -2);
    // A line of a closed day, and one deleted since.
    Acompanamiento(a - 50, 31, "Papas a la francesa", 7);
    Acompanamiento(b + 100, 31, "Papas a la francesa", 3);
    DAO_Acompanamientos().ConsolidarCierre();
    const QString usuario = "|Ana María O'Neil|2024-03-06";
    EXPECT_EQ(Movimientos(),
              QStringList({"31|Papas a la francesa|Consumo Acompañamiento|0|-1.5|Acompañamiento de HAMBURGUESA" + usuario,
                           "32|Ensalada|Consumo Acompañamiento|0|-1|Acompañamiento de HAMBURGUESA" + usuario,
                           "35|Salsa de la casa|Consumo Acompañamiento|0|-2|Acompañamiento de HAMBURGUESA" + usuario,
                           "36|Tomate|Producto Preparado para la Venta|4|-0.4|Insumo de Salsa de la casa 06/03/2024" + usuario,
                           "37|Ajo|Producto Preparado para la Venta|4|-0.1|Insumo de Salsa de la casa 06/03/2024" + usuario}));
}

// A server finds the day's accompaniments through their index by the day's lines, whatever the
// length of the accompaniments' history: the closing stays as dear after years. The counts ask
// the server (one index descent per line, the rows found), after an ANALYZE as its own
// statistics would have it by then.
TEST_F(ConsumoAcompanamientosTest, TheClosingReadsTheDaysAccompanimentsNotTheHistory) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts a transaction's reads";
    Item("31", "Papas a la francesa");
    // Accompaniments of lines of closed days, gone from the day's table.
    db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO) "
                  "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 3000) "
                  "SELECT -I, 'HAMBURGUESA', 500, 'Papas a la francesa', 31, 1, 0 FROM N");
    std::vector<qint64> lineas;
    for (int k = 0; k < 300; ++k) lineas.push_back(Linea(QString::number(k + 1), "500", "HAMBURGUESA", -1));
    Acompanamiento(lineas[7], 31, "Papas a la francesa", 1);
    Acompanamiento(lineas[200], 31, "Papas a la francesa", 2);
    db().Ejecutar("ANALYZE Comandas");
    db().Ejecutar("ANALYZE ACOMPANAMIENTOS");
    const auto leidas = [&] {
        return db()
            .Query("SELECT COALESCE(SUM(idx_scan + idx_tup_fetch + seq_tup_read), 0) AS n FROM pg_stat_xact_user_tables "
                   "WHERE relname = 'acompanamientos'")
            .Entero("n");
    };
    auto tx = db().Transaccion();
    const long long antes = leidas();
    DAO_Acompanamientos().ConsolidarCierre();
    EXPECT_LE(leidas() - antes, static_cast<long long>(lineas.size()) + 10)
        << "2 accompaniments of the day's 300 lines beside 3,000 of closed days";
    tx.confirmar();
    EXPECT_EQ(Movimientos(), QStringList({"31|Papas a la francesa|Consumo Acompañamiento|0|-3|Acompañamiento de HAMBURGUESA|Ana María "
                                          "O'Neil|2024-03-06"}));
}

// All or nothing: a movement refused half-way leaves none of the closing's movements.
TEST_F(ConsumoAcompanamientosTest, AClosingThatFailsHalfWayBooksNothing) {
    Item("31", "Papas a la francesa");
    Item("32", "Ensalada");
    const qint64 a = Linea("7", "500", "HAMBURGUESA", -1);
    Acompanamiento(a, 31, "Papas a la francesa", 1);
    Acompanamiento(a, 32, "Ensalada", 1);
    RechazarEscrituras("MovInvHoy", "INSERT", "NEW.CODIGO = '32'");
    EXPECT_ANY_THROW(DAO_Acompanamientos().ConsolidarCierre());
    EXPECT_EQ(Movimientos(), QStringList{});
    EXPECT_EQ(Salida(), QStringList{});
}

TEST_F(ConsumoAcompanamientosTest, ACourtesyLineConsumesItsAccompanimentsNegatedAlways) {
    Item("31", "Papas a la francesa");
    Item("32", "Ensalada");
    const qint64 a = Linea("7", "500", "HAMBURGUESA", -2);
    Acompanamiento(a, 31, "Papas a la francesa", 1);
    Acompanamiento(a, 31, "Papas a la francesa", 0.5);
    Acompanamiento(a, 32, "Ensalada", -1);
    Acompanamiento(a + 1, 32, "Ensalada", 5);
    DAO_Acompanamientos().ConsolidaComanda(a, "Cortesia Gerencia");
    const QString resto = "|Acompañamiento de HAMBURGUESA|Ana María O'Neil|2024-03-06";
    EXPECT_EQ(Movimientos(),
              QStringList({"31|Papas a la francesa|Consumo Acompañamiento Cortesia Gerencia|0|-1.5" + resto,
                           "32|Ensalada|Consumo Acompañamiento Cortesia Gerencia|0|1" + resto}));
}

} // namespace
