// Stock movements of the day: the values a movement gets, which outbox rows each concept gives,
// stations writing at once, the cost fill, deletion, and the move of the day into history.
#include "PruebaStock.h"

#include "catalog/DAO_Inventar.h"

#include <QSet>
#include <latch>
#include <mutex>
#include <thread>

namespace {

const QString kCentralMovimientos = "000000000000000";

class MovimientosTest : public PruebaStock {};

TEST_F(MovimientosTest, AMovementTakesTheDefaultsAndQueuesTheRowItWrote) {
    RegMovimientoInventario m = Mov(10100001, "TOMATE", "Inventario Recibido POS", 4, 900);
    m.Hora = "23:59:59";
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(m, 0));
    m.Control = "General";
    m.Usuario = "LUIS";
    m.Unidad = "KILO";
    m.SyA = "7";
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(m, 3, QDate(2024, 3, 1)));
    auto rs = db().Query("SELECT * FROM MovInvHoy ORDER BY ID");
    struct Caso { const char* columna; QString primero, segundo; };
    for (const Caso& c : {Caso{"USUARIO", "ANA", "LUIS"}, Caso{"UNIDAD", "Unidad", "KILO"}, Caso{"SYA", "0", "7"},
                          Caso{"FECHA", "2024-03-06", "2024-03-01"}, Caso{"HORA", "10:30:00", "10:30:00"},
                          Caso{"CONTROL", "", "General"}, Caso{"CODIGO", "10100001", "10100001"}, Caso{"NUMERORR", "0", "0"}}) {
        rs.MoveFirst();
        EXPECT_EQ(rs.Texto(c.columna), c.primero) << c.columna;
        rs.MoveNext();
        EXPECT_EQ(rs.Texto(c.columna), c.segundo) << c.columna;
    }
    rs.MoveFirst();
    EXPECT_TRUE(rs.EsNulo("CONTROL"));
    EXPECT_DOUBLE_EQ(rs.Real("COSTO"), 900);
    // Each outbox row carries the row it was written for, its ID first.
    const QStringList ids = Columna("SELECT ID FROM MovInvHoy ORDER BY ID", "ID");
    EXPECT_EQ(Salida(3), QStringList({"8|A|" + kCentralMovimientos + "|" + ids[0] + "|10100001|TOMATE",
                                      "8|A|" + kCentralMovimientos + "|" + ids[1] + "|10100001|TOMATE"}));
}

TEST_F(MovimientosTest, LocalConceptsStayWhileOthersAlsoGoToTheClientsServer) {
    Estado().CodigoServidor = "S00";
    struct Caso { QString concepto; bool local; };
    std::vector<Caso> casos;
    for (const QString& c : DAO_MovInv::ConceptosLocales()) casos.push_back({c, true});
    for (const char* c : {"Producto Vendido", "Producto Preparado para la Venta", "Compra", "Produccion", "Recibido Produccion",
                          "Producido ", "Producto Vendido Cortesia", "Remision"})
        casos.push_back({c, false});
    ASSERT_EQ(DAO_MovInv::ConceptosLocales().size(), 12);
    for (const bool terminal : {false, true}) {
        Estado().TerminalCliente = terminal;
        for (const Caso& c : casos) {
            db().Ejecutar("DELETE FROM COMUNICACIONES");
            ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", c.concepto, -1), 0));
            QStringList esperado{"8|A|" + kCentralMovimientos};
            if (terminal && !c.local) esperado << "8|A|ABC123S00";
            EXPECT_EQ(Salida(0), esperado) << c.concepto.toStdString() << " terminal " << terminal;
        }
    }
    // Without the client's code the station exchanges with no server: nothing is queued.
    Estado().CodigoCliente.clear();
    Estado().CodigoServidor.clear();
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Producto Vendido", -1), 0);
    EXPECT_EQ(Salida(0).size(), 0);
}

TEST_F(MovimientosTest, ARefusedInsertReportsFalseAndQueuesNothing) {
    RechazarEscrituras("MovInvHoy", "INSERT");
    EXPECT_FALSE(mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 1), 2));
    EXPECT_TRUE(Salida().isEmpty());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.endsWith("Error en el comando ejecutado"));
    // Inside a caller's unit the failure goes on to the caller.
    auto tx = db().Transaccion();
    EXPECT_THROW(mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 1), 2), plataforma::ErrorBD);
}

TEST_F(MovimientosTest, StationsWritingAtOnceEachQueueTheirOwnRow) {
    constexpr int kEstaciones = 4;
    constexpr int kPorEstacion = 8;
    const auto [_, errores] = EnEstaciones(ruta(), kEstaciones, kPorEstacion, [](clsConnAdmin& c, int e, int i) {
        DAO_MovInv(c).RegistrarMovimientoHoy(Mov(10100001, QString("E%1 M%2").arg(e).arg(i), "Compra", 1), 2);
        return qint64(0);
    });
    ASSERT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    // One outbox row per movement, each naming the movement its ID belongs to.
    auto rs = db().Query("SELECT C.CAMPO1 AS id, C.CAMPO3 AS enviado, M.NOMBRE AS escrito FROM COMUNICACIONES C "
                         "LEFT JOIN MovInvHoy M ON CAST(M.ID AS TEXT) = C.CAMPO1 ORDER BY C.ID");
    QSet<QString> ids;
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs.Texto("enviado"), rs.Texto("escrito")) << rs.Texto("id").toStdString();
        ids << rs.Texto("id");
    }
    EXPECT_EQ(ids.size(), kEstaciones * kPorEstacion);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), kEstaciones * kPorEstacion);
}

TEST_F(MovimientosTest, TheCostFillValuesOnlyTodaysUnvaluedRowsNeverNegative) {
    Item("10100001", "TOMATE", "Materia Prima", 1, 1, 2000);
    struct Caso { const char* nombre; qint64 codigo; double cantidad; double costo; QDate fecha; double esperado; };
    const std::vector<Caso> casos = {
        {"out of three", 10100001, -3, 0, {}, 6000},
        {"in of two", 10100001, 2, 0, {}, 4000},
        {"already valued", 10100001, -3, 15, {}, 15},
        {"another day", 10100001, -3, 0, QDate(2024, 3, 5), 0},
        {"unknown item", 99999999, -3, 0, {}, 0},
    };
    for (const Caso& c : casos) mov.RegistrarMovimientoHoy(Mov(c.codigo, c.nombre, "Compra", c.cantidad, c.costo), 0, c.fecha);
    mov.ActualizaCostos();
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(db().Query("SELECT COSTO FROM MovInvHoy WHERE NOMBRE = ?", QString(c.nombre)).Real("COSTO"), c.esperado)
            << c.nombre;
}

TEST_F(MovimientosTest, DeletingAMovementQueuesAndAuditsItOnlyTogetherWithTheDeletion) {
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Inventario Enviado POS", -2), 0);
    const qint64 id = mov.MaxId();
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    RechazarEscrituras("MovInvHoy", "DELETE");
    EXPECT_THROW(mov.EliminarRegistro(id), plataforma::ErrorBD);
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(Auditoria().isEmpty());
}

TEST_F(MovimientosTest, DeletingAMovementRemovesItWithItsOutboxAndAuditRows) {
    EXPECT_EQ(mov.MaxId(), 4);  // an empty day
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Inventario Enviado POS", -2), 0);
    const qint64 id = mov.MaxId();
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    mov.EliminarRegistro(id + 100);  // not in the day's table: nothing at all
    EXPECT_TRUE(Salida().isEmpty());
    mov.EliminarRegistro(id);
    EXPECT_EQ(Salida(3), QStringList({"8|E|" + kCentralMovimientos + "|" + QString::number(id) + "|10100001|TOMATE"}));
    EXPECT_EQ(Auditoria(), QStringList({"TOMATE|Inventario Enviado POS|Traslado Insumos|-2|0|0"}));
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 0);
}

TEST_F(MovimientosTest, MovingTheDayKeepsItsIDsAndCountsNeverCollideWithThem) {
    Item("10100001", "TOMATE");
    mov.setHistoricos();  // an empty day moves nothing
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MOVINV", "n"), 0);
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 5), 2);
    double contado = 4;
    ASSERT_TRUE(mov.RegistrarInventario("10100001", contado, false));  // straight into history
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Producto Vendido", -1), 3);
    const QStringList delDia = Columna("SELECT ID FROM MovInvHoy ORDER BY ID", "ID");
    mov.setHistoricos();
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 0);
    const QStringList todos = Columna("SELECT ID FROM MOVINV ORDER BY ID", "ID");
    EXPECT_EQ(todos.size(), 4);  // two of the day, the count and its surplus
    for (const QString& id : delDia) EXPECT_TRUE(todos.contains(id)) << id.toStdString();
}

TEST_F(MovimientosTest, AFailedCopyIntoHistoryKeepsTheWholeDay) {
    for (const char* n : {"TOMATE", "MALO", "CEBOLLA"}) mov.RegistrarMovimientoHoy(Mov(10100001, n, "Compra", 1), 2);
    RechazarEscrituras("MOVINV", "INSERT", "NEW.NOMBRE = 'MALO'");
    EXPECT_THROW(mov.setHistoricos(), plataforma::ErrorBD);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 3);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MOVINV", "n"), 0);
}

} // namespace
