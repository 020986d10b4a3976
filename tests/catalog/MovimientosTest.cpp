// Stock movements of the day: the values a movement gets, which outbox rows each concept gives,
// stations writing at once, the cost fill, deletion, and the move of the day into history.
#include "PruebaStock.h"

#include "base/DAO_Comunicaciones.h"
#include "catalog/DAO_Inventar.h"
#include "platform/MotorPostgres.h"

#include <QSet>
#include <latch>
#include <mutex>
#include <thread>

namespace {

// Destination expected on the outbox row a movement queues wherever the station runs; a client
// terminal adds a second row for its own server.
const QString kCentralMovimientos = "000000000000000";

class MovimientosTest : public PruebaStock {};

// Writes one movement with hardly any field set and one with most of them set, then reads both
// rows back column by column. The pair shows which columns fall back to a default and which keep
// the caller's value.
TEST_F(MovimientosTest, AMovementTakesTheDefaultsAndQueuesTheRowItWrote) {
    RegMovimientoInventario m = Mov(10100001, "TOMATE", "Inventario Recibido POS", 4, 900);
    // The caller's time is not the one stored: both rows must read 10:30:00 below.
    m.Hora = "23:59:59";
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(m, 0));
    m.Control = "General";
    m.Usuario = "LUIS";
    m.Unidad = "KILO";
    m.SyA = "7";
    // An explicit date replaces the working date 2024-03-06 that the first call falls back to.
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(m, 3, QDate(2024, 3, 1)));
    auto rs = db().Query("SELECT * FROM MovInvHoy ORDER BY ID");
    struct Caso { const char* columna; QString primero, segundo; };
    for (const Caso& c : {Caso{"USUARIO", "ANA", "LUIS"}, Caso{"UNIDAD", "Unidad", "KILO"}, Caso{"SYA", "0", "7"},
                          Caso{"FECHA", "2024-03-06", "2024-03-01"}, Caso{"HORA", "10:30:00", "10:30:00"},
                          Caso{"CONTROL", "", "General"}, Caso{"CODIGO", "10100001", "10100001"}, Caso{"NUMERORR", "0", "0"}}) {
        // The check of the previous column left the cursor on the second row, so it is rewound for
        // each column.
        rs.MoveFirst();
        EXPECT_EQ(rs.Texto(c.columna), c.primero) << c.columna;
        rs.MoveNext();
        EXPECT_EQ(rs.Texto(c.columna), c.segundo) << c.columna;
    }
    rs.MoveFirst();
    // Texto gives empty text for a NULL, so the table above cannot tell the two apart. This line
    // pins that a movement without a control stores NULL.
    EXPECT_TRUE(rs.EsNulo("CONTROL"));
    EXPECT_DOUBLE_EQ(rs.Real("COSTO"), 900);
    // Each outbox row carries the row it was written for, its ID first.
    const QStringList ids = Columna("SELECT ID FROM MovInvHoy ORDER BY ID", "ID");
    EXPECT_EQ(Salida(3), QStringList({"8|A|" + kCentralMovimientos + "|" + ids[0] + "|10100001|TOMATE",
                                      "8|A|" + kCentralMovimientos + "|" + ids[1] + "|10100001|TOMATE"}));
}

// Writes one movement per concept, first as a plain station and then as a client terminal, and
// compares the destinations queued. The local cases come from ConceptosLocales itself, the others
// are spelled out here.
TEST_F(MovimientosTest, LocalConceptsStayWhileOthersAlsoGoToTheClientsServer) {
    // Joined to the client code ABC123 from SetUp, this makes the second destination ABC123S00.
    Estado().CodigoServidor = "S00";
    struct Caso { QString concepto; bool local; };
    std::vector<Caso> casos;
    for (const QString& c : DAO_MovInv::ConceptosLocales()) casos.push_back({c, true});
    // "Producido " with its trailing space is deliberate: the match is exact, so it does not count
    // as the local concept "Producido".
    for (const char* c : {"Producto Vendido", "Producto Preparado para la Venta", "Compra", "Produccion", "Recibido Produccion",
                          "Producido ", "Producto Vendido Cortesia", "Remision"})
        casos.push_back({c, false});
    // The loop above follows whatever the list holds, so without this fixed size a concept added
    // to it would change where movements go and still pass.
    ASSERT_EQ(DAO_MovInv::ConceptosLocales().size(), 12);
    for (const bool terminal : {false, true}) {
        Estado().TerminalCliente = terminal;
        for (const Caso& c : casos) {
            // Empties the queue so that Salida shows the rows of this one movement only.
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
    // TerminalCliente is still true from the last pass of the loop, so the two cleared codes are
    // the only difference from the cases above.
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Producto Vendido", -1), 0);
    EXPECT_EQ(Salida(0).size(), 0);
}

// A posting of many movements written as one set: the same rows and outbox rows as writing each
// alone, on a client terminal, with awkward values and more rows than one statement takes.
class PostingTogether : public MovimientosTest {
protected:
    // Gives five fixed rows with awkward values and then `extra` generated ones, so Posting(230)
    // holds 235 movements.
    static std::vector<DAO_MovInv::FilaMovimiento> Posting(int extra) {
        std::vector<DAO_MovInv::FilaMovimiento> filas;
        // Pairs a movement with the item value that RegistrarMovimientoHoy takes as its second
        // argument, so the same list can feed both ways of writing.
        const auto fila = [&](RegMovimientoInventario m, double item) { filas.push_back({std::move(m), item}); };
        fila(Mov(10100001, "TOMATE", "Producto Vendido", -0.1, 900), 3);
        // The name has both kinds of quotes and a letter outside ASCII, and the quantity is beyond
        // a 64-bit integer. Both ways of writing must store and queue them alike.
        RegMovimientoInventario m = Mov(10100002, "PIÑA 'ORO' \"1\"", "Producido", 1e20);  // a local concept
        m.Control = "General";
        m.Usuario = "LUIS";
        m.Unidad = "KILO";
        m.SyA = "7";
        m.IdTercero = "900123";
        m.NumeroRR = 12;
        m.Detalle = "Insumo de PIÑA";
        fila(m, 4);
        // A negative zero, a cost with four decimals and a fractional item value: their text must
        // not depend on how the row was written.
        fila(Mov(10100003, "SAL", "Producto Preparado para la Venta", -0.0, 12345678.1234), 4.5);
        fila(Mov(10100004, "", "", 1234567.8912345678), 0);
        fila(Mov(10100001, "tomate", "producido", -2), 3);  // another case: not the local concept
        // Rows 0, 3, 6 and so on get a local concept and the rest do not, so on a terminal the
        // number of outbox rows varies from one movement to the next.
        for (int i = 0; i < extra; ++i) fila(Mov(20000000 + i, QString("INSUMO %1").arg(i), i % 3 ? "Producto Vendido" : "Producido", -i * 0.25), 3);
        return filas;
    }
    // Last ID claimed so far. Read before and after a posting, it bounds the posting's rows as the
    // range (before, after].
    qint64 Contador() { return db().Query("SELECT ULTIMO FROM CONSECUTIVOMOVINV").Entero("ULTIMO"); }
    // Every column of the day's rows with an ID in (desde, hasta], the ID shifted down by `desde`.
    QStringList Movimientos(qint64 desde, qint64 hasta) {
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM MovInvHoy WHERE ID > ? AND ID <= ? ORDER BY ID", desde, hasta); !rs.Eof(); rs.MoveNext()) {
            // Shifting the ID makes two postings comparable: with `desde` at 50, the row with ID
            // 51 reads as 1. The loop below starts at column 1 because the ID is already in place.
            QStringList f{QString::number(rs.Entero("ID") - desde)};
            for (int i = 1; i < rs.FieldCount(); ++i) f << (rs.Campo(i).isNull() ? QString("<null>") : DAO_Comunicaciones::TextoCampo(rs.Campo(i)));
            l << f.join('|');
        }
        return l;
    }
    // The outbox rows of those movements, per destination in queue order, the ID field shifted.
    QStringList Cola(qint64 desde, qint64 hasta) {
        QStringList l;
        // Sorting by destination first leaves the interleaving of destinations out of the
        // comparison; only the order within one destination counts.
        for (auto rs = db().Query("SELECT * FROM COMUNICACIONES ORDER BY DESTINO, ID"); !rs.Eof(); rs.MoveNext()) {
            const qint64 id = rs.Texto("CAMPO1").toLongLong();
            // CAMPO1 is text; one that is not a number converts to 0 and is skipped here with the
            // IDs of other postings.
            if (id <= desde || id > hasta) continue;
            QStringList f{rs.Texto("SERVICIO"), rs.Texto("TABLA"), rs.Texto("ORIGEN"), rs.Texto("DESTINO"), rs.Texto("FUNCION"),
                          rs.Texto("ENVIADO"), QString::number(id - desde)};
            for (int i = 2; i <= DAO_Comunicaciones::kCampos; ++i) {
                const QString campo = QString("CAMPO%1").arg(i);
                // The marker keeps a NULL field from matching an empty one.
                f << (rs.EsNulo(campo) ? QString("<null>") : rs.Texto(campo));
            }
            l << f.join('|');
        }
        return l;
    }
};

// Writes the list row by row, then the same list in one call, and compares the two ID ranges. From
// a counter at n, the single rows take n+1 to n+235 and the set n+236 to n+470.
TEST_F(PostingTogether, GivesTheRowsAndOutboxRowsOfEachRowWrittenAlone) {
    Estado().CodigoServidor = "S00";
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "client terminal" : "central only");
        Estado().TerminalCliente = terminal;
        const auto filas = Posting(230);
        const qint64 antes = Contador();
        for (const auto& f : filas) ASSERT_TRUE(mov.RegistrarMovimientoHoy(f.mov, f.item));
        const qint64 medio = Contador();
        ASSERT_EQ(medio - antes, static_cast<qint64>(filas.size()));
        ASSERT_TRUE(mov.RegistrarMovimientosHoy(filas));
        ASSERT_EQ(Contador(), medio + (medio - antes));
        const QStringList solos = Movimientos(antes, medio);
        // Without this size check, two empty lists would compare as equal.
        ASSERT_EQ(solos.size(), static_cast<qsizetype>(filas.size()));
        EXPECT_EQ(Movimientos(medio, Contador()), solos);
        const QStringList colaSolos = Cola(antes, medio);
        qsizetype esperadas = 0;
        // On a terminal a concept that is not local counts two rows, one per destination; anything
        // else counts one.
        for (const auto& f : filas) esperadas += terminal && !DAO_MovInv::ConceptosLocales().contains(f.mov.Concepto) ? 2 : 1;
        EXPECT_EQ(colaSolos.size(), esperadas);
        EXPECT_EQ(Cola(medio, Contador()), colaSolos);
    }
}

// The counter is checked along with both tables: the IDs must be claimed in the same unit of work
// as the inserts, so that a refusal gives them back.
TEST_F(PostingTogether, ARefusedRowLeavesNeitherRowsNorOutboxRowsNorClaimedIds) {
    const qint64 antes = Contador();
    RechazarEscrituras("MovInvHoy", "INSERT");
    EXPECT_THROW(mov.RegistrarMovimientosHoy(Posting(3)), plataforma::ErrorBD);
    EXPECT_EQ(Contador(), antes);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 0);
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(PostingTogether, ItsRoundTripsToAServerDoNotGrowWithItsRows) {
    // The cast gives null on another engine, and the test is then skipped.
    auto* servidor = dynamic_cast<plataforma::MotorPostgres*>(&db().motor());
    if (!servidor) GTEST_SKIP() << "round trips are counted on a server";
    Estado().TerminalCliente = true;
    Estado().CodigoServidor = "S00";
    // The first posting of the connection prepares its statements.
    ASSERT_TRUE(mov.RegistrarMovimientosHoy(Posting(0)));
    // Round trips spent on one posting, as the difference of the server's running count.
    const auto idas = [&](int extra) {
        const long long antes = servidor->idasAlServidor();
        EXPECT_TRUE(mov.RegistrarMovimientosHoy(Posting(extra)));
        return servidor->idasAlServidor() - antes;
    };
    // The baseline is 10 movements, the five fixed ones and five more; 195 and then 1,995
    // movements must cost exactly as many trips.
    const long long pocas = idas(5);
    // A busy day's closing posts some 1,800 movements: they stay within one statement of each kind.
    EXPECT_EQ(idas(190), pocas);
    EXPECT_EQ(idas(1990), pocas);
}

TEST_F(MovimientosTest, ARefusedInsertReachesTheCallerAndQueuesNothing) {
    RechazarEscrituras("MovInvHoy", "INSERT");
    EXPECT_THROW(mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 1), 2), plataforma::ErrorBD);
    EXPECT_TRUE(Salida().isEmpty());
    EXPECT_TRUE(respondedor().registros.empty()) << "the caller's error boundary tells the user";
    // Inside a caller's unit the failure goes on to the caller.
    auto tx = db().Transaccion();
    EXPECT_THROW(mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 1), 2), plataforma::ErrorBD);
}

TEST_F(MovimientosTest, StationsWritingAtOnceEachQueueTheirOwnRow) {
    constexpr int kEstaciones = 4;
    constexpr int kPorEstacion = 8;
    // Each call writes through the connection it is handed. The name built from station and index
    // is unique, so the join below can tell whose row an ID belongs to; the returned 0 is not
    // used.
    const auto [_, errores] = EnEstaciones(ruta(), kEstaciones, kPorEstacion, [](clsConnAdmin& c, int e, int i) {
        DAO_MovInv(c).RegistrarMovimientoHoy(Mov(10100001, QString("E%1 M%2").arg(e).arg(i), "Compra", 1), 2);
        return qint64(0);
    });
    ASSERT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    // One outbox row per movement, each naming the movement its ID belongs to.
    auto rs = db().Query("SELECT C.CAMPO1 AS id, C.CAMPO3 AS enviado, M.NOMBRE AS escrito FROM COMUNICACIONES C "
                         "LEFT JOIN MovInvHoy M ON CAST(M.ID AS TEXT) = C.CAMPO1 ORDER BY C.ID");
    // An ID queued twice collapses in the set, so its size of 32 (4 stations by 8 movements)
    // proves 32 different IDs. The left join keeps an outbox row without a movement, which then
    // fails the name comparison.
    QSet<QString> ids;
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs.Texto("enviado"), rs.Texto("escrito")) << rs.Texto("id").toStdString();
        ids << rs.Texto("id");
    }
    EXPECT_EQ(ids.size(), kEstaciones * kPorEstacion);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), kEstaciones * kPorEstacion);
}

// The item costs 2000 a unit, and the fill uses the size of the quantity without its sign: 3 out
// gives 6000, 2 in gives 4000. A cost already set, an earlier date or an unknown code leaves the
// row as it was.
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
    // The case's label is stored as the movement's name, which is how the check finds its row. An
    // empty date stands for the working date.
    for (const Caso& c : casos) mov.RegistrarMovimientoHoy(Mov(c.codigo, c.nombre, "Compra", c.cantidad, c.costo), 0, c.fecha);
    EnElCierre(db(), [&] { mov.ActualizaCostos(); });
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(db().Query("SELECT COSTO FROM MovInvHoy WHERE NOMBRE = ?", QString(c.nombre)).Real("COSTO"), c.esperado)
            << c.nombre;
}

TEST_F(MovimientosTest, DeletingAMovementQueuesAndAuditsItOnlyTogetherWithTheDeletion) {
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Inventario Enviado POS", -2), 0);
    const qint64 id = mov.MaxId();
    // Drops the row queued by the insert, so that anything found later comes from the deletion.
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    RechazarEscrituras("MovInvHoy", "DELETE");
    EXPECT_THROW(mov.EliminarRegistro(id), plataforma::ErrorBD);
    EXPECT_TRUE(Salida().isEmpty());
    // Holds only because AuditoriaPrueba writes on the connection it is given, so its row is
    // undone with the failed deletion.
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
    // The third field is the Tabla argument of the audit call, which AuditoriaPrueba keeps in
    // ESTADO.
    EXPECT_EQ(Auditoria(), QStringList({"TOMATE|Inventario Enviado POS|Traslado Insumos|-2|0|0"}));
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 0);
}

TEST_F(MovimientosTest, MovingTheDayKeepsItsIDsAndCountsNeverCollideWithThem) {
    Item("10100001", "TOMATE");
    EnElCierre(db(), [&] { mov.setHistoricos(); });  // an empty day moves nothing
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MOVINV", "n"), 0);
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Compra", 5), 2);
    double contado = 4;
    // The count reaches MOVINV while the first purchase still waits in MovInvHoy. If the two
    // tables numbered their rows apart, the IDs could meet when the day is copied.
    ASSERT_TRUE(mov.RegistrarInventario("10100001", contado, false));  // straight into history
    mov.RegistrarMovimientoHoy(Mov(10100001, "TOMATE", "Producto Vendido", -1), 3);
    // Taken before the move, because the same IDs must turn up in history afterwards.
    const QStringList delDia = Columna("SELECT ID FROM MovInvHoy ORDER BY ID", "ID");
    EnElCierre(db(), [&] { mov.setHistoricos(); });
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 0);
    const QStringList todos = Columna("SELECT ID FROM MOVINV ORDER BY ID", "ID");
    EXPECT_EQ(todos.size(), 4);  // two of the day, the count and its surplus
    for (const QString& id : delDia) EXPECT_TRUE(todos.contains(id)) << id.toStdString();
}

TEST_F(MovimientosTest, AFailedCopyIntoHistoryKeepsTheWholeDay) {
    for (const char* n : {"TOMATE", "MALO", "CEBOLLA"}) mov.RegistrarMovimientoHoy(Mov(10100001, n, "Compra", 1), 2);
    // The refused row is the second of three, so a copy that kept what came before it would leave
    // TOMATE in history.
    RechazarEscrituras("MOVINV", "INSERT", "NEW.NOMBRE = 'MALO'");
    EXPECT_THROW(EnElCierre(db(), [&] { mov.setHistoricos(); }), plataforma::ErrorBD);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 3);
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MOVINV", "n"), 0);
}

} // namespace
