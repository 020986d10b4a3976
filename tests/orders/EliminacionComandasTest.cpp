// Deleting sent order lines: only a line still pending goes (and, by the record view, only one
// not dispatched), each with its audit row, its outbox rows in order and its accompaniments,
// all in one unit; a line paid at another station after the list was built stays.
#include "PruebaComandas.h"
#include "fixtures/Fixtures.h"
#include "../session/SesionPrueba.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "orders/EliminacionComandas.h"

namespace {

using Via = EliminacionComandas::Via;

// Works on rows inserted directly into the tables, with a fixed working date and a logged-in
// supervisor, so the audit rows can be compared value by value.
class EliminacionTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // One day after the date Linea() gives its rows, which lets the tests tell the working
        // date from the line's own date in the audit row.
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        PrimeraConfiguracion().CodigoCliente = QStringLiteral("ABC123");
        // The user holds the right to delete dispatched lines, yet the record view still has to
        // refuse them. The name is what the audit rows must show as RESPONSABLE.
        SesionConDerechos({"Eliminar Comandas Despachadas"}, 9, QStringLiteral("Marta Supervisora"));
    }
    void TearDown() override {
        // Closes the session opened in SetUp before the base fixture is torn down.
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Adds an order line that has no invoice yet and returns its id, which the database assigns.
    // Tests pass negative quantities, the sign that order lines carry in this table.
    qint64 Linea(const QString& mesa, const QString& producto, double cantidad, const QString& estado = "Pendiente",
                 const QString& desp = {}, const QString& despCoc = {}) {
        return db()
            .Query("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESTADO, DESP, DESPCOC, "
                   "IDFACTURA, NEGOCIO) VALUES (?, ?, ?, 12500, ?, '09:40:00', 'Pedro', ?, ?, ?, 0, 'Cocina') RETURNING IDCOMANDA",
                   mesa, producto, cantidad, QDate(2024, 3, 4), estado, desp, despCoc)
            .Entero("IDCOMANDA");
    }
    // Accompaniments hang from the line through IDCOMANDA and have ids of their own, which are the
    // ones that appear in the outbox.
    void Acompanamiento(qint64 linea, const QString& nombre) {
        db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD) VALUES (?, 'Bandeja', ?, 1)",
                      linea, nombre);
    }
    // The outbox as "servicio/tabla/funcion/campo1", in order.
    QStringList Salida() {
        QStringList l;
        // Sorting by ID gives the order in which the rows were queued, which the tests compare as
        // well as the content.
        for (auto rs = db().Query("SELECT SERVICIO, TABLA, FUNCION, CAMPO1 FROM COMUNICACIONES ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1/%2/%3/%4").arg(rs.Texto("SERVICIO"), rs.Texto("TABLA"), rs.Texto("FUNCION"), rs.Texto("CAMPO1"));
        return l;
    }
};

TEST_F(EliminacionTest, OnlyAPendingLineGoesAndTheRecordViewNeverTakesADispatchedOne) {
    struct Caso { const char* estado; const char* desp; const char* despCoc; Via via; bool borrada; };
    // A dispatch mark in either column stops the record view, while the list view deletes a
    // pending line even with both marks set. A cancelled line is refused by both.
    const std::vector<Caso> casos = {
        {"Pendiente", "", "", Via::Registro, true},
        {"Pendiente", "S", "", Via::Registro, false},
        {"Pendiente", "", "S", Via::Registro, false},
        {"Pendiente", "S", "S", Via::Lista, true},
        {"Cancelado", "", "", Via::Lista, false},
        {"Cancelado", "", "", Via::Registro, false},
    };
    for (const Caso& c : casos) {
        const qint64 id = Linea("7", "Bandeja", -2, c.estado, c.desp, c.despCoc);
        Acompanamiento(id, "Arroz");
        // Taken after the line and its accompaniment exist, so a refused deletion has to leave
        // both in place.
        const QStringList antes = Foto(db());
        const auto r = EliminacionComandas().Eliminar(id, c.via);
        EXPECT_EQ(r.has_value(), c.borrada) << c.estado << c.desp << c.despCoc;
        if (c.borrada) {
            EXPECT_EQ(r->id, id);
            EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 0);
            EXPECT_EQ(Contar(db(), "ACOMPANAMIENTOS WHERE IDCOMANDA = ?", {id}), 0);
        } else {
            // A refusal must write nothing at all; checking only that the line survived would miss
            // a stray audit or outbox row.
            EXPECT_EQ(Foto(db()), antes) << c.estado << c.desp << c.despCoc;
        }
    }
}

TEST_F(EliminacionTest, TheListViewLogsTheDeletionAndQueuesAccompanimentsLineThenNotice) {
    // With this setting on, the deletion also queues the notice, the row of service 4.
    SegundaConfiguracion().EmailCorreccionComandas = true;
    const qint64 id = Linea("12", "Bandeja Paisa", -2);
    Acompanamiento(id, "Arroz");
    Acompanamiento(id, "Ensalada");
    ASSERT_TRUE(EliminacionComandas().Eliminar(id, Via::Lista));
    // The two accompaniments are the first in their table, so their ids are 1 and 2. They go out
    // before the line they belong to, and the notice comes last.
    EXPECT_EQ(Salida(), (QStringList{"2/10/E/1", "2/10/E/2", "2/6/E/" + QString::number(id), "4/6//Correccion Comanda"}));
    auto rs = db().Query("SELECT * FROM CORRECCIONES");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("ESTADO"), QString("Comandas"));
    EXPECT_EQ(rs.Texto("CONCEPTO"), QString("Comanda Borrada"));
    EXPECT_EQ(rs.Texto("RESPONSABLE"), QString("Marta Supervisora"));
    EXPECT_EQ(rs.Fecha("FECHA"), QDate(2024, 3, 5)) << "the working date";
    EXPECT_EQ(rs.Real("CANTIDAD"), -2);
    // Moving past the first row must reach the end: one deletion leaves one audit row, however
    // many accompaniments went with it.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(Contar(db(), "ACOMPANAMIENTOS"), 0);
    // The notice carries the line and who deleted it.
    auto e = db().Query("SELECT CAMPO2, CAMPO3, CAMPO7, CAMPO9 FROM COMUNICACIONES WHERE SERVICIO = 4");
    // The four fields are joined so that one comparison covers them and a failure shows them
    // together.
    EXPECT_EQ(e.Texto("CAMPO2") + "|" + e.Texto("CAMPO3") + "|" + e.Texto("CAMPO7") + "|" + e.Texto("CAMPO9"),
              QString("12|Bandeja Paisa|Pedro|Marta Supervisora"));
}

TEST_F(EliminacionTest, TheRecordViewWritesItsOwnRowAndTheNoticeBeforeTheLine) {
    for (bool email : {false, true}) {
        SegundaConfiguracion().EmailCorreccionComandas = email;
        // Both rounds share one database, so the outbox and the audit table are emptied to keep
        // the first round's rows out of the second.
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        const qint64 id = Linea("3", "Limonada", -1);
        ASSERT_TRUE(EliminacionComandas().Eliminar(id, Via::Registro));
        const QString linea = "2/6/E/" + QString::number(id);
        // Here the notice is queued ahead of the line, the reverse of the list view. With the
        // setting off only the line's row remains.
        EXPECT_EQ(Salida(), email ? (QStringList{"4/6//Correccion Comanda", linea}) : QStringList(linea));
        auto rs = db().Query("SELECT * FROM CORRECCIONES");
        EXPECT_EQ(rs.Entero("IDCOMANDA"), id);
        // The line is dated 4 March and the working date is 5 March, so taking the wrong one would
        // fail here.
        EXPECT_EQ(rs.Fecha("FECHA"), QDate(2024, 3, 4)) << "the line's own date";
        // State and concept stay empty in this row, while the list view fills both.
        EXPECT_EQ(rs.Texto("ESTADO"), QString());
        EXPECT_EQ(rs.Texto("CONCEPTO"), QString());
        EXPECT_EQ(rs.Texto("RESPONSABLE"), QString("Marta Supervisora"));
        // The time of the deletion, not the line's own 09:40; seconds are left out of the
        // comparison.
        EXPECT_EQ(rs.Texto("HORACORREC").left(5), QString("10:30"));
    }
}

TEST_F(EliminacionTest, ALinePaidOnAnotherConnectionAfterTheListWasBuiltStays) {
    const qint64 id = Linea("5", "Cerveza", -3);
    EliminacionComandas e;
    // Filas() is read first so that the object has built its list while the line was still
    // pending.
    ASSERT_EQ(e.Filas().back(), std::make_pair(id, true));
    {
        // A separate connection to the same database plays the other station. It is closed before
        // the snapshot, which therefore already holds the payment.
        clsConnAdmin otra;
        otra.direccionDb(ruta());
        ASSERT_TRUE(otra.conectar());
        otra.Ejecutar("UPDATE Comandas SET ESTADO = 'Cancelado' WHERE IDCOMANDA = ?", id);
        otra.desconectar();
    }
    const QStringList antes = Foto(db());
    // The same object is used, with its list now out of date, so the deletion has to look at the
    // state stored in the database rather than at what it listed.
    for (Via via : {Via::Lista, Via::Registro}) EXPECT_FALSE(e.Eliminar(id, via));
    EXPECT_EQ(Foto(db()), antes);
}

TEST_F(EliminacionTest, AFailureAnywhereLeavesEverythingAsItWas) {
    // Needed for the notice to be part of the work that has to be undone.
    SegundaConfiguracion().EmailCorreccionComandas = true;
    // Each refusal stays in force and strikes one step earlier than the one before it.
    struct Caso { const char* tabla; const char* operacion; };
    // The order of the list matters because refusals pile up. Were CORRECCIONES refused first,
    // that early failure would hide the later steps in every following round.
    for (const Caso& c : std::vector<Caso>{{"Comandas", "DELETE"}, {"ACOMPANAMIENTOS", "DELETE"}, {"COMUNICACIONES", "INSERT"},
                                          {"CORRECCIONES", "INSERT"}}) {
        SCOPED_TRACE(c.tabla);
        // New rows can still be added in later rounds: for these two tables only DELETE is
        // refused, not INSERT.
        const qint64 id = Linea("9", "Mojito", -1);
        Acompanamiento(id, "Hielo");
        RechazarEscrituras(c.tabla, c.operacion);
        const QStringList antes = Foto(db());
        for (Via via : {Via::Lista, Via::Registro}) {
            EXPECT_ANY_THROW(EliminacionComandas().Eliminar(id, via));
            // A transaction left open would hold the half-done work and affect the next attempt on
            // the same connection.
            EXPECT_FALSE(db().EnTransaccion());
            // Since nothing changed, the second view starts from the same rows as the first and
            // one snapshot serves both.
            EXPECT_EQ(Foto(db()), antes);
        }
    }
}

} // namespace
