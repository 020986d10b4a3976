// Branches of third parties: their ids per owner and municipality, the name test, changes,
// the branches a third party loads, and their outbox rows.
#include "PruebaTerceros.h"

#include "parties/DAO_Terceros.h"
#include "base/ErrorAviso.h"
#include "platform/ErrorBD.h"

namespace {

// Exercises the branch methods of DAO_Terceros against a real database, checking returned ids,
// stored SUCYAGEN rows and the outbox rows that Salida() reads back. SetUp adds three
// municipalities, whose codes become the first five digits of new branch ids. Each test registers
// an owner with Dueno, builds branches with En and passes both to registrarSucursal. Tests that
// compare the outbox empty it first, so that only the step under test shows.
class SucursalesTest : public PruebaTerceros {
protected:
    void SetUp() override {
        PruebaTerceros::SetUp();
        Municipio("05001", "Medellín", "Antioquia");
        Municipio("99999", "Cumaribo", "Vichada");
        Municipio("27150", "Carmen d'Atrato", "Chocó");
    }
    RegTercero Dueno(const QString& documento) {
        RegTercero t;
        t.IdDocumento = documento;
        t.Nombre = "dueño " + documento;
        t.IdTercero = DAO_Terceros().registrar(t);
        // The document is stored in upper case, so the copy handed to the tests must match it:
        // "9'ñ" is found again as "9'Ñ".
        t.IdDocumento = t.IdDocumento.toUpper();
        return t;
    }
    // With no code given, the municipality is looked up by name. The quotes and the ñ in the
    // address show that text survives storage unchanged.
    static RegSucursal En(const QString& municipio, const QString& nombre, const QString& codigo = {}) {
        RegSucursal s;
        s.NombreMunicipio = municipio;
        s.Codigo = codigo;
        s.Nombre = nombre;
        s.Direccion = "cra 1 'ñ'";
        s.Telefono = "604";
        return s;
    }
};

TEST_F(SucursalesTest, BranchIdsAreTheMunicipalityCodeAndTheOwnersNextSequenceThere) {
    DAO_Terceros dao;
    const RegTercero a = Dueno("800'1");
    const RegTercero b = Dueno("800'2");
    QStringList ids;
    // Ten branches take the sequence to two digits: 05001 plus 00010 gives 0500100010.
    for (int i = 1; i <= 10; ++i) ids << dao.registrarSucursal(a, En("Medellín", QStringLiteral("Sede %1").arg(i)));
    EXPECT_EQ(ids.first(), "0500100001");
    EXPECT_EQ(ids[1], "0500100002");
    EXPECT_EQ(ids.last(), "0500100010");
    // Another owner starts its own sequence; another municipality too.
    EXPECT_EQ(dao.registrarSucursal(b, En("medellín", "Sede B")), "0500100001");
    EXPECT_EQ(dao.registrarSucursal(a, En("Carmen d'Atrato", "Sede Chocó")), "2715000001");
    // Beyond 32-bit numbers the sequence still goes on.
    EXPECT_EQ(dao.registrarSucursal(a, En("Cumaribo", "Uno")), "9999900001");
    EXPECT_EQ(dao.registrarSucursal(a, En("Cumaribo", "Dos")), "9999900002");
    // A stored id that is no number does not break the sequence.
    SucursalDirecta("05001XXXXX", a.IdDocumento, "rota");
    // As text, 05001XXXXX sorts after 0500100010, so taking the highest id as a string would pick
    // the broken one. The next number must still be 11.
    EXPECT_EQ(dao.registrarSucursal(a, En("Medellín", "Once")), "0500100011");
    // The caller's code chooses between municipalities that share a name.
    Municipio("08638", "Sabanalarga", "Atlántico");
    Municipio("05628", "Sabanalarga", "Antioquia");
    EXPECT_EQ(dao.registrarSucursal(a, En("Sabanalarga", "Atlántico", "08638")), "0863800001");
}

TEST_F(SucursalesTest, AGivenIdIsKeptAndAnUnknownMunicipalityWritesNothing) {
    DAO_Terceros dao;
    const RegTercero a = Dueno("1");
    RegSucursal dada = En("", "Con id");
    // No municipality added by the fixture has the code 12345, and none is named, so a given id is
    // kept without a lookup.
    dada.IdSyA = "1234500007";
    EXPECT_EQ(dao.registrarSucursal(a, dada), "1234500007");
    EXPECT_EQ(Filas("SUCYAGEN"), 1);
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    // An unknown municipality is reported by an empty id, not by an exception.
    EXPECT_EQ(dao.registrarSucursal(a, En("Macondo", "Nunca")), "");
    EXPECT_EQ(Filas("SUCYAGEN"), 1);
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(SucursalesTest, ANewOrChangedBranchQueuesExactlyItsRowForTheServer) {
    DAO_Terceros dao;
    const RegTercero a = Dueno("9'ñ");
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    RegSucursal s = En("Medellín", "Sede 'Ñ'");
    s.IdCliente = "CLI";
    const QString id = dao.registrarSucursal(a, s);
    // The row's own ID, which differs from the branch id, travels as CAMPO1.
    const QString clave = db().Query("SELECT ID FROM SUCYAGEN").Texto("ID");
    // The origin is CodigoCliente followed by CodigoSucursal, CLI and 0500100001. The fields then
    // run from the row ID and branch id through owner, name, address and phone to the client.
    EXPECT_EQ(Salida(), QStringList{QStringLiteral("13|CLI0500100001|000000000000000|A|%1|0500100001|9'Ñ|%2|Sede 'Ñ'|cra 1 'ñ'|604|CLI")
                                        .arg(clave)
                                        .arg(a.IdTercero)});
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    RegSucursal cambio;
    cambio.IdSyA = id;
    cambio.Tercero = a.IdDocumento;
    cambio.Nombre = "Nueva 'ñ'";
    dao.modificarSucursal(cambio);  // empty address and phone are written
    // A change is queued with the same function A as a new branch. The two empty fields before CLI
    // are the blanked address and phone; CLI is there although cambio sets no IdCliente.
    EXPECT_EQ(Salida(), QStringList{QStringLiteral("13|CLI0500100001|000000000000000|A|%1|0500100001|9'Ñ|%2|Nueva 'ñ'|||CLI")
                                        .arg(clave)
                                        .arg(a.IdTercero)});
    const RegSucursal leida = dao.getSucursal(id, a.IdDocumento);
    EXPECT_EQ(leida.Nombre, "Nueva 'ñ'");
    EXPECT_EQ(leida.Direccion, "");
    // Two owners can hold the same branch id, so a branch is identified by id and owner together.
    // With another owner the change throws, while reading gives an empty branch.
    cambio.Tercero = "otro dueño";
    EXPECT_THROW(dao.modificarSucursal(cambio), ErrorAviso);
    EXPECT_TRUE(dao.getSucursal(id, "otro dueño").Nombre.isEmpty());
}

TEST_F(SucursalesTest, AFailingOutboxRowLeavesNoBranchBehindAndModifyingThrows) {
    DAO_Terceros dao;
    const RegTercero a = Dueno("5");
    const QString id = dao.registrarSucursal(a, En("Medellín", "Primera"));
    // Set only after the owner and the first branch exist, because registering a branch also
    // inserts into COMUNICACIONES.
    RechazarEscrituras("COMUNICACIONES", "INSERT");
    EXPECT_THROW(dao.registrarSucursal(a, En("Medellín", "Segunda")), plataforma::ErrorBD);
    // The branch and its outbox row are written as one unit: when the second insert fails, the
    // first is undone and the count stays at 1.
    EXPECT_EQ(Filas("SUCYAGEN"), 1);
    RegSucursal cambio;
    cambio.IdSyA = id;
    cambio.Tercero = a.IdDocumento;
    cambio.Nombre = "Cambiada";
    EXPECT_THROW(dao.modificarSucursal(cambio), plataforma::ErrorBD);
    EXPECT_EQ(dao.getSucursal(id, a.IdDocumento).Nombre, "Primera");
    EXPECT_FALSE(db().EnTransaccion());
}

TEST_F(SucursalesTest, ANameIsTakenInAMunicipalityWhateverItsCaseAndOwner) {
    DAO_Terceros dao;
    dao.registrarSucursal(Dueno("1"), En("Carmen d'Atrato", "Sede Peña'"));
    struct Caso {
        QString nombre, codigo;
        bool tomado;
    };
    // The stored name is matched without regard to case, Ñ included, but n and ñ stay different
    // letters, and the same name is free in another municipality.
    const std::vector<Caso> casos = {
        {"Sede Peña'", "27150", true},
        {"SEDE PEÑA'", "27150", true},
        {"sede peña'", "27150", true},
        {"Sede Peña'", "05001", false},
        {"Sede Pena'", "27150", false},
    };
    for (const auto& c : casos) {
        // No owner is set, yet the name counts as taken, so the check looks across owners.
        RegSucursal s;
        s.Nombre = c.nombre;
        s.Codigo = c.codigo;
        EXPECT_EQ(dao.getSucursalPorNombre(s), c.tomado) << c.nombre.toStdString() << " " << c.codigo.toStdString();
    }
}

TEST_F(SucursalesTest, AThirdPartyWithBranchesLoadsThoseWhoseMunicipalityIsKnown) {
    DAO_Terceros dao;
    RegTercero a = Dueno("77");
    dao.registrarSucursal(a, En("Medellín", "Centro"));
    dao.registrarSucursal(a, En("Carmen d'Atrato", "Río"));
    // No municipality has the code 44444, so this row is left out of the loaded list; the next one
    // is left out for its owner, 78.
    SucursalDirecta("4444400001", a.IdDocumento, "Sin municipio");
    SucursalDirecta("0500100009", "78", "De otro dueño");
    EXPECT_EQ(dao.getTercero(a.IdTercero).Sucursales.size(), 1u);  // SyA still false
    a = dao.getTercero(a.IdTercero);
    a.SyA = true;
    ASSERT_TRUE(dao.modificar(a));
    const auto s = dao.getTercero(a.IdTercero).Sucursales;
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].IdSyA, "0500100001");
    EXPECT_EQ(s[0].NombreMunicipio, "Medellín");
    EXPECT_EQ(s[0].NombreDpto, "Antioquia");
    EXPECT_EQ(s[0].Codigo, "05001");
    EXPECT_EQ(s[0].IdTercero, a.IdTercero);
    EXPECT_EQ(s[0].Tercero, "77");
    EXPECT_EQ(s[1].Nombre, "Río");
    EXPECT_EQ(s[1].Direccion, "cra 1 'ñ'");
    auto m = dao.ListaPSyAGRs();
    QStringList municipios;
    for (; !m.Eof(); m.MoveNext()) municipios << m.Texto("CODIGO") + " " + m.Texto("NOMBREMUNICIPIO");
    // The list is ordered by name, not by code: 05001 comes last because Medellín follows
    // Cumaribo.
    EXPECT_EQ(municipios, (QStringList{"27150 Carmen d'Atrato", "99999 Cumaribo", "05001 Medellín"}));
}

} // namespace
