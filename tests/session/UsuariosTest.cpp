// Users of the staff register: creation keeps the third party, changes touch only that person.
#include "SesionPrueba.h"
#include "fixtures/Intercambio.h"
#include "fixtures/Fixtures.h"

#include "app/EsquemaCompleto.h"
#include "parties/DAO_Terceros.h"
#include "platform/ErrorBD.h"
#include "session/Dao_Pw.h"

#include <functional>
#include <QDate>
#include <QStringList>
#include <QString>

namespace {

// Checks the staff register by calling Dao_Pw and then reading the result back, through the same
// object or straight from PW. The database already holds one user, the master, under number 101.
// Employee numbers are guarded twice, by the register's own check and by a unique index, and
// InsertarFila goes past the first to test the second. ComoBaseAnterior and SinNumeroUnico make a
// database where two people can share a number. The last test follows the same changes into the
// COMUNICACIONES queue.
class UsuariosTest : public PruebaConBase {
protected:
    RegUsuario Nuevo(const QString& nombre, int numero) {
        RegUsuario r;
        r.Nombre = nombre;
        r.IdEmpleado = numero;
        r.Acceso = "MESERO";
        r.Labor = "MESERO";
        // The blanks are deliberate: NewPersonGetsANewThirdParty expects the document back as
        // "7001".
        r.Documento = " 7001 ";
        return r;
    }
    // Counts the rows in the table itself, because reading one person could not show that a number
    // is held twice.
    int FilasDelNumero(int numero) {
        return static_cast<int>(db().Query("SELECT COUNT(*) AS N FROM PW WHERE IdEmpleado = ?", numero).Entero("N"));
    }
    // A row written past the register, as another program or an older version could.
    void InsertarFila(int idtercero, int numero) {
        db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre) VALUES (?, ?, ?)", idtercero, numero,
                      QStringLiteral("P%1").arg(idtercero));
    }
    Dao_Pw dao;
};

TEST_F(UsuariosTest, NewUserOfAnExistingThirdPartyKeepsItsOtherData) {
    RegTercero t;
    t.Nombre = "Clara";
    t.IdCliente = "CLI-1";
    t.FNacimiento = QDate(1990, 5, 1);
    const int id = DAO_Terceros().registrar(t);
    // Read again so that the change starts from the stored row and alters only `SyA`.
    t = DAO_Terceros().getTercero(id);
    t.SyA = true;  // a new third party starts without branches; they are set by a change
    ASSERT_TRUE(DAO_Terceros().modificar(t));
    RegUsuario r = Nuevo("clara", 104);
    // The id ties the user to the existing person: NuevoUsuario must return this same id, and only
    // the name changes, from "Clara" to "CLARA".
    r.IdTercero = id;
    EXPECT_EQ(dao.NuevoUsuario(r, {}), id);
    const RegTercero despues = DAO_Terceros().getTercero(id);
    EXPECT_EQ(despues.Nombre, "CLARA");
    EXPECT_EQ(despues.IdCliente, "CLI-1");
    EXPECT_EQ(despues.FNacimiento, QDate(1990, 5, 1));
    EXPECT_TRUE(despues.SyA);
    // The login text begins with the employee number, 104. A user just created must be told to
    // change the key.
    EXPECT_TRUE(dao.getUsuarioClave("1040735").DebeCambiarClave);
}

TEST_F(UsuariosTest, NewPersonGetsANewThirdParty) {
    // The apostrophe would break an SQL text put together by hand, and the ñ must also turn into a
    // capital.
    RegUsuario r = Nuevo("O'Neil Peña", 105);
    const int id = dao.NuevoUsuario(r, {});
    EXPECT_GT(id, 0);
    // NuevoUsuario writes the new id back into the record it was given; later tests rely on this.
    EXPECT_EQ(r.IdTercero, id);
    EXPECT_EQ(dao.getPw(id).Nombre, "O'NEIL PEÑA");
    EXPECT_EQ(dao.getPw(id).Documento, "7001");
}

TEST_F(UsuariosTest, ChangeEditsOnlyThePersonShown) {
    RegUsuario a = Nuevo("ANA", 110);
    RegUsuario b = Nuevo("BETO", 111);
    dao.NuevoUsuario(a, {});
    dao.NuevoUsuario(b, {});
    RegUsuario cambio = dao.getPw(b.IdTercero);
    cambio.Nombre = "ANA";      // same name as another person
    cambio.Labor = "CAJERO";
    cambio.IdEmpleado = 110;    // another person's number is refused, and nothing changes
    EXPECT_FALSE(dao.ModificarUsuario(cambio, {}));
    // The name was changed in the same record, so finding "BETO" here shows that a refused change
    // writes none of its fields.
    EXPECT_EQ(dao.getPw(b.IdTercero).Nombre, "BETO");
    cambio.IdEmpleado = 111;
    ASSERT_TRUE(dao.ModificarUsuario(cambio, {}));
    EXPECT_EQ(dao.getPw(a.IdTercero).Labor, "MESERO");
    EXPECT_EQ(dao.getPw(b.IdTercero).Labor, "CAJERO");
    // Two people may carry the same name: the row is found by its id, so ANA's own job stays
    // "MESERO".
    EXPECT_EQ(dao.getPw(b.IdTercero).Nombre, "ANA");
    RegUsuario nadie;
    nadie.IdTercero = 99999;
    EXPECT_FALSE(dao.ModificarUsuario(nadie, {}));
}

TEST_F(UsuariosTest, ANumberHeldByAnotherPersonIsRefusedByTheRegisterAndByTheDatabase) {
    RegUsuario a = Nuevo("ANA", 110);
    ASSERT_GT(dao.NuevoUsuario(a, {}), 0);
    RegUsuario b = Nuevo("BETO", 110);
    EXPECT_EQ(dao.NuevoUsuario(b, {}), 0);
    EXPECT_EQ(b.IdTercero, 0);  // not even the third party was made
    EXPECT_EQ(FilasDelNumero(110), 1);
    EXPECT_EQ(FilasDelNumero(101), 1);
    // Two stations checking at once still cannot both write it: the database refuses the second.
    EXPECT_THROW(InsertarFila(999, 110), plataforma::ErrorBD);
    EXPECT_THROW(InsertarFila(999, 101), plataforma::ErrorBD);
    // People without a number do not clash with each other: both rows must go in, and an exception
    // here would fail the test.
    for (int id : {998, 999}) db().Ejecutar("INSERT INTO PW (idtercero, Nombre) VALUES (?, 'SIN NUMERO')", id);
}

TEST_F(UsuariosTest, AnOlderDatabaseWithASharedNumberStillOpens) {
    RegUsuario a = Nuevo("ANA", 105);
    dao.NuevoUsuario(a, {});
    // Comes after ANA is stored and before the second row, which the unique index would otherwise
    // refuse.
    ComoBaseAnterior(db());
    InsertarFila(999, 105);
    // Applying the schema must neither fail on the shared number nor drop one of its holders.
    ASSERT_NO_THROW(AplicarEsquema(db(), EsquemaCompleto()));
    EXPECT_EQ(FilasDelNumero(105), 2);
    // Until the number is freed the register refuses new sharers itself; the people stay editable.
    RegUsuario c = Nuevo("CARLOS", 105);
    EXPECT_EQ(dao.NuevoUsuario(c, {}), 0);
    RegUsuario cambio = dao.getPw(a.IdTercero);
    cambio.Labor = "CAJERO";
    // The number is still shared, but this person keeps the one already held, so the change is
    // accepted; only taking 105 anew is refused.
    EXPECT_TRUE(dao.ModificarUsuario(cambio, {}));
    EXPECT_EQ(FilasDelNumero(105), 2);
}

// Each case ends the only sharing in a different way: by moving one person to 107, by removing the
// person, or by clearing the number 105. After any of them the register must put the unique index
// back by itself.
TEST_F(UsuariosTest, TheNumberIndexIsMadeWhenTheRegisterFreesTheLastSharedNumber) {
    struct Caso { const char* como; std::function<void(int idOtro)> liberar; };
    const Caso casos[] = {
        {"otro numero", [this](int id) { RegUsuario r = dao.getPw(id); r.IdEmpleado = 107; ASSERT_TRUE(dao.ModificarUsuario(r, {})); }},
        {"quitar a la persona", [this](int id) { ASSERT_TRUE(dao.EliminarUsuario(id)); }},
        {"quitar el numero", [this](int) { dao.Eliminar(105); }},
    };
    for (const auto& c : casos) {
        db().Ejecutar("DELETE FROM PW WHERE IdEmpleado IN (105, 106, 107)");  // each case from the same start
        // Without this the second row under 105 could not be inserted, as an earlier case has
        // brought the index back.
        SinNumeroUnico(db());
        InsertarFila(51, 105);
        InsertarFila(52, 105);
        InsertarFila(61, 106);
        c.liberar(52);
        // 106 was never shared and InsertarFila skips the register's check, so only a restored
        // index can refuse this row.
        EXPECT_THROW(InsertarFila(999, 106), plataforma::ErrorBD) << c.como;
    }
}

// Numbers run from 101 to 999 and the lowest free one is given. With 101, 102 and 104 taken the
// answer is 103, although a row named "*" has it: such a row counts as free. The numbers 0 and 5
// lie below the range and change nothing.
TEST_F(UsuariosTest, EmployeeNumbersFromTheGapAndNoneWhenFull) {
    db().Ejecutar("DELETE FROM PW");
    EXPECT_EQ(dao.NuevoIdempleado(), 101);
    for (int n : {101, 102, 104, 0, 5}) db().Ejecutar("INSERT INTO PW (IdEmpleado, Nombre) VALUES (?, 'X')", n);
    db().Ejecutar("INSERT INTO PW (IdEmpleado, Nombre) VALUES (103, '*')");
    EXPECT_EQ(dao.NuevoIdempleado(), 103);
    db().Ejecutar("DELETE FROM PW");
    // Fills 101 to 998, which leaves 999 as the last free number; once that is taken too, 0 means
    // that none is left.
    db().Ejecutar("WITH RECURSIVE n(x) AS (SELECT 101 UNION ALL SELECT x + 1 FROM n WHERE x < 998) "
                  "INSERT INTO PW (IdEmpleado, Nombre) SELECT x, 'X' FROM n");
    EXPECT_EQ(dao.NuevoIdempleado(), 999);
    db().Ejecutar("INSERT INTO PW (IdEmpleado, Nombre) VALUES (999, 'X')");
    EXPECT_EQ(dao.NuevoIdempleado(), 0);
}

TEST_F(UsuariosTest, NumberCheckAndDeletionBindTheNumber) {
    RegUsuario a = Nuevo("ANA", 120);
    dao.NuevoUsuario(a, {});
    // A number is valid for the person who already holds it, and refused for the next id; 121 is
    // free, so anyone may take it.
    EXPECT_TRUE(dao.ValidaIdEmpleado(a.IdTercero, 120));
    EXPECT_FALSE(dao.ValidaIdEmpleado(a.IdTercero + 1, 120));
    EXPECT_TRUE(dao.ValidaIdEmpleado(1, 121));
    // Nobody holds 121, so ANA must keep her 120.
    dao.Eliminar(121);
    EXPECT_EQ(dao.getPw(a.IdTercero).IdEmpleado, 120);
    dao.Eliminar(120);
    EXPECT_EQ(dao.getPw(a.IdTercero).IdEmpleado, 0);
}

TEST_F(UsuariosTest, ListsFilterByTextTakenLiterally) {
    for (const char* n : {"ANA_1", "ANAXA", "PABLO 100%"}) {
        RegUsuario r = Nuevo(n, 0);
        // Asked only after the previous user has been stored; asking for all three at once would
        // give the same number each time.
        r.IdEmpleado = dao.NuevoIdempleado();
        dao.NuevoUsuario(r, {});
    }
    EXPECT_EQ(dao.ListaTerceros("A_", "").size(), 1);   // the underscore is no wildcard
    // The percent sign is matched as a plain character too, and the second argument narrows the
    // list to one job.
    EXPECT_EQ(dao.ListaTerceros("100%", "MESERO"), (QStringList{"PABLO 100%"}));
    EXPECT_EQ(dao.ListaTerceros("ana", "CAJERO"), QStringList());
    const auto detalle = dao.ListaTercerosDetalle("", "MESERO");
    EXPECT_EQ(detalle.size(), 3u);
    // Takes several jobs separated by commas; an empty text sets no limit.
    EXPECT_EQ(dao.getEmpleadosLabor("MESERO, CAJERO").size(), 3u);
    EXPECT_EQ(dao.getEmpleadosLabor("COCINA").size(), 0u);
    EXPECT_EQ(dao.getEmpleadosLabor("").size(), 4u);  // the master too
    // Each job is listed once, although three people are "MESERO".
    EXPECT_EQ(dao.getLabores(), (QStringList{"MAESTRO", "MESERO"}));
}

} // namespace

namespace {

int Encolados(clsConnAdmin& db, int tabla, const QString& funcion) {
    return static_cast<int>(
        db.Query("SELECT COUNT(*) AS N FROM COMUNICACIONES WHERE TABLA = ? AND FUNCION = ?", tabla, funcion).Entero("N"));
}

TEST_F(PruebaConBase, UsersAndThirdPartiesGoToTheOutboxWithTheKeyOnlyAsItsHash) {
    // Has to come before the first change, so that the station is already set up for exchange when
    // the user is stored.
    EstacionConIntercambio(db());
    Dao_Pw dao;
    RegUsuario r;
    r.Nombre = "ANA";
    r.IdEmpleado = 130;
    dao.NuevoUsuario(r, {});
    // One new user queues two messages, one for each of the two tables.
    EXPECT_EQ(Encolados(db(), 25, "A"), 1);
    EXPECT_EQ(Encolados(db(), 12, "A"), 1);
    auto rs = db().Query("SELECT * FROM COMUNICACIONES WHERE TABLA = 25");
    // Looks through all twenty fields of the message for the plain starting key, whichever field
    // might carry it.
    for (int i = 1; i <= 20; ++i) EXPECT_NE(rs.Texto(QStringLiteral("CAMPO%1").arg(i)), "0735");
    // Two rows under one number (an older database): both removals are announced.
    SinNumeroUnico(db());
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre) VALUES (999, 130, 'OTRA')");
    dao.Eliminar(130);
    EXPECT_EQ(Encolados(db(), 25, "E"), 2);
}

} // namespace
