// The configuration table: readers, the three ways of saving, and the first block of values.
#include "platform/ErrorBD.h"
#include "fixtures/Fixtures.h"
#include "fixtures/MotorAnotador.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"

#include <algorithm>
#include <functional>

namespace {

// Exercises the reader and writer of the settings table XX0100 against a real database. Tests seed
// rows with plain SQL, call the shared `dao`, and check its answers, the rows left behind, or the
// values loaded into the shared state. Tests about the cost of reads and writes install a second
// connection to the same database that records its statements, then put the fixture's connection
// back. The closing group reuses the same fixture for the rules of comparing names and for the
// index behind the lookup.
class ConfiguracionTest : public PruebaConBase {
protected:
    // Inserts directly instead of through setVariable, so a test can create what a save would not:
    // repeated names, Nulls and leftover second values. An empty QVariant stands for Null, and
    // VISIBLE is not given, so it takes the column's default.
    void Fila(const QString& nombre, const QVariant& descripcion, const QVariant& vr = {}, const QVariant& vr2 = {}) {
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2) VALUES (?, ?, ?, ?)", nombre, descripcion, vr, vr2);
    }
    // The database does the comparison, so rows whose names differ only in letter case are counted
    // together.
    int Filas(const QString& nombre) {
        return static_cast<int>(db().Query("SELECT COUNT(*) AS N FROM XX0100 WHERE NOMBRE = ?", nombre).Entero("N"));
    }
    DAO_XX0100 dao;
};

TEST_F(ConfiguracionTest, ReadersMatchTheNameInAnyCaseAndTakeTheFirstRow) {
    Fila("Tamaño de Factura", "Grande");
    Fila("TAMAÑO DE FACTURA", "Pequeña");
    EXPECT_EQ(dao.getVariable("tamaño de factura"), "Grande");
    // This spelling tests the folding of Ñ: if only the letters A to Z were folded, it would match
    // the second row and give "Pequeña".
    EXPECT_EQ(dao.ObtenerVariable("TAMAÑO de factura"), "Grande");
}

TEST_F(ConfiguracionTest, VisiblesReadTogetherAgreeWithEachOneReadAlone) {
    // The first row of a name decides in any letter case; a name without rows, or with a Null
    // flag, is not visible.
    Fila("Regimen", "Comun");
    Fila("REGIMEN", "Otro");
    Fila("Direccion", "Calle 1");
    Fila("Telefono 1", "555");
    Fila("Telefono 1", "556");
    Fila("Nula", "x");
    // Flags the first of the two rows, so the name is visible although its second row is not
    // flagged.
    db().Ejecutar("UPDATE XX0100 SET VISIBLE = 1 WHERE ID = (SELECT MIN(ID) FROM XX0100 WHERE NOMBRE = ?)", "regimen");
    db().Ejecutar("UPDATE XX0100 SET VISIBLE = 0 WHERE NOMBRE = ?", "Direccion");
    // The opposite case: the flag goes on the last row, so a lookup that accepted a flag on any
    // row would wrongly report the name as visible.
    db().Ejecutar("UPDATE XX0100 SET VISIBLE = 1 WHERE ID = (SELECT MAX(ID) FROM XX0100 WHERE NOMBRE = ?)", "Telefono 1");
    db().Ejecutar("UPDATE XX0100 SET VISIBLE = NULL WHERE NOMBRE = ?", "Nula");
    const QStringList nombres{"regimen", "Direccion", "Telefono 1", "Nula", "No existe"};
    QStringList unoAUno;
    for (const QString& n : nombres)
        if (dao.EsVisible(n)) unoAUno << n;
    EXPECT_EQ(dao.Visibles(nombres), unoAUno);
    // The answer keeps the spelling that was asked for, "regimen", not the stored "Regimen". This
    // also keeps the comparison above from passing on two empty lists.
    EXPECT_EQ(unoAUno, QStringList{"regimen"});
    EXPECT_TRUE(dao.Visibles({}).isEmpty());
    // The same for the values: each name's first row, "" for a Null or a name without rows.
    QStringList valores;
    for (const QString& n : nombres) valores << dao.getVariable(n);
    EXPECT_EQ(dao.getVariables(nombres), valores);
    // Answers come back by position, one for each name asked: "TELEFONO 1" gives "555" from its
    // first row, and the name without rows still takes its place as "".
    EXPECT_EQ(dao.getVariables({"TELEFONO 1", "No existe"}), (QStringList{dao.getVariable("Telefono 1"), ""}));
}

TEST_F(ConfiguracionTest, MissingRowsAndNullsReadAsEmptyZeroOrFalse) {
    Fila("Nula", QVariant(), QVariant(), QVariant());
    EXPECT_EQ(dao.getVariable("Nula"), "");
    EXPECT_EQ(dao.getVariable("No existe"), "");
    EXPECT_EQ(dao.getValor("No existe"), "");
    EXPECT_DOUBLE_EQ(dao.getVr2("Nula"), 0.0);
    EXPECT_FALSE(dao.EsVisible("No existe"));
    // Without a "Clave" row the key reads as empty text; it does not throw.
    EXPECT_EQ(dao.obtener_clave(), "");
}

// A screen that loads hundreds of settings reads the table once: every single reader then
// answers as it does alone (each name's first row, the name in any letter case, Nulls and missing
// names as empty, zero or false), without a statement, until the connection or the reader writes.
TEST_F(ConfiguracionTest, ReadOnceAnswersEveryReaderAsTheTableDoesUntilAWrite) {
    Fila("Tamaño de Factura", "Grande", "Ancho", 2);
    Fila("TAMAÑO DE FACTURA", "Pequeña", "Angosto", 5);
    Fila("Nula", QVariant(), QVariant(), QVariant());
    Fila("Regimen", "Comun");
    // The stored name ends in a blank, and the list below asks for it with and without that blank.
    // The snapshot must treat the two spellings just as the database comparison does.
    Fila("Espacio ", "con blanco");
    db().Ejecutar("UPDATE XX0100 SET VISIBLE = 1 WHERE NOMBRE = ?", "Regimen");
    // A row with a Null name, paired with the "" asked below: the snapshot must not answer ""
    // differently from the table because of it.
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (NULL, 'sin nombre')");
    const QStringList nombres{"tamaño de factura", "TAMAÑO DE FACTURA", "Nula", "REGIMEN", "No existe", "", "Espacio", "Espacio "};
    // Packs the answers of five readers into one string for each name, so two ways of reading can
    // be compared as lists. The visible flag prints as 1 or 0.
    const auto leer = [&](DAO_XX0100& d) {
        QStringList l;
        for (const QString& n : nombres)
            l << QStringLiteral("%1|%2|%3|%4|%5").arg(d.getVariable(n), d.ObtenerVariable(n), d.getValor(n)).arg(d.getVr2(n)).arg(d.EsVisible(n));
        return l;
    };
    // The reference answers, read through the fixture's `dao` before any snapshot exists.
    const QStringList solas = leer(dao);
    EXPECT_EQ(solas.first(), "Grande|Grande|Ancho|2|0");
    EXPECT_EQ(solas[3], "Comun|Comun||0|1");

    // A second connection to the same database, wrapped so that its statements are kept in
    // `sentencias`. It must be installed before the reader below is used, or the counts would miss
    // that reader's statements.
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
    InstalarConexionBD(anotada);
    {
        DAO_XX0100 lector;
        // The snapshot lasts as long as this object. It is declared after the reader it serves, so
        // it is destroyed first.
        const DAO_XX0100::LecturaDeUnaVez deUnaVez(lector);
        // Creating the snapshot costs one statement. The checks that follow count from this 1.
        ASSERT_EQ(anotador->sentencias.size(), 1);
        EXPECT_EQ(leer(lector), solas);
        // Eight names through five readers make 40 calls, and the count is still 1.
        EXPECT_EQ(anotador->sentencias.size(), 1) << anotador->sentencias.join(u'\n').toStdString();
        // A description the snapshot does not key on still reads the table.
        EXPECT_DOUBLE_EQ(lector.getVr2("Tamaño de Factura", "pequeña"), 5.0);
        EXPECT_EQ(anotador->sentencias.size(), 2);
        // A write of this connection, by any reader, or of the reader itself: the table again.
        anotada->Ejecutar("UPDATE XX0100 SET DESCRIPCION = 'Mediana' WHERE ID = (SELECT MIN(ID) FROM XX0100 WHERE NOMBRE = ?)",
                          "tamaño de factura");
        EXPECT_EQ(lector.getVariable("Tamaño de Factura"), "Mediana");
        lector.SetVisible("Nula", true);
        EXPECT_TRUE(lector.EsVisible("NULA"));
    }
    // Once it is gone, every reader reads the table.
    DAO_XX0100 despues;
    // Counted after the snapshot's scope has closed: one read must now add exactly one statement.
    const auto antes = anotador->sentencias.size();
    EXPECT_EQ(despues.getVariable("Regimen"), "Comun");
    EXPECT_EQ(anotador->sentencias.size(), antes + 1);
    // The fixture's connection goes back before the recording one is closed, so the installed
    // connection is not left pointing at a closed one.
    InstalarConexionBD(conexion_);
    anotada->desconectar();
}

// Saving a screen of settings writes only what changed: while the table is read once, each
// writer leaves alone what it would rewrite as it is, and what it writes it notes, so the next
// one decides on the table as it now is. The table ends as the same writes leave it one by one,
// a write made meanwhile by another reader included.
TEST_F(ConfiguracionTest, ReadOnceWritesOnlyWhatChangesAndLeavesTheTableAsEachWriteAlone) {
    // Run before each of the two passes, so both start from the same rows.
    const auto sembrar = [&] {
        db().Ejecutar("DELETE FROM XX0100");
        // One blank in VR and 0 in Vr2 are what a plain save leaves on an existing row. Saving "A"
        // here therefore changes nothing, while the next two rows each differ in one of those
        // columns and need a write.
        Fila("Plana", "A", " ", 0);
        Fila("Con VR", "X", "algo", 0);
        Fila("Con Vr2", "X", " ", 3);
        Fila("Nula", QVariant(), " ", 0);
        // The first row already holds the "Z" that a later step saves, but the second holds "Y".
        // Deciding by the first row alone would skip a write that the table still needs.
        Fila("Doble", "Z", " ", 0);
        Fila("DOBLE", "Y", " ", 0);
        Fila("DtoCD VIP", "3", "10:00**12:00", 15);
        Fila("Impuesto", "IVA", "19", 1);
        Fila("Regimen", "Comun");
        Fila("Numerador 5", "5", "100", 0);
        db().Ejecutar("UPDATE XX0100 SET VISIBLE = 1 WHERE NOMBRE = ?", "Regimen");
        db().Ejecutar("UPDATE XX0100 SET VISIBLE = NULL WHERE NOMBRE = ?", "Nula");
    };
    // Lists the rows in ID order but leaves the ID out, since the second seeding may number them
    // differently. Null is shown as <nulo> so that it cannot pass for empty text.
    const auto tabla = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE FROM XX0100 ORDER BY ID"); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const char* c : {"NOMBRE", "DESCRIPCION", "VR", "Vr2", "VISIBLE"})
                f << (rs.EsNulo(c) ? QStringLiteral("<nulo>") : rs.Texto(c));
            l << f.join(u'|');
        }
        return l;
    };
    // One save, run in both passes. `que` labels a failure, and `hacer` returns the writer's
    // result as text, empty for writers whose result is not looked at.
    struct Paso {
        const char* que;
        bool escribe;  // while the table is read once
        std::function<QString(DAO_XX0100&)> hacer;
    };
    // Builds the step as a function that holds its own copies of the arguments. The pointers stay
    // valid because the steps pass string literals.
    const auto poner = [](const char* n, const char* v, const char* v2 = "", int vr2 = 0) {
        return [=](DAO_XX0100& d) { return d.setVariable(n, v, v2, vr2), QString(); };
    };
    const auto visible = [](const char* n, bool v) { return [=](DAO_XX0100& d) { return d.SetVisible(n, v), QString(); }; };
    const auto vr = [](const char* n, const char* v) { return [=](DAO_XX0100& d) { return QString::number(d.GuardarVariableII(n, v)); }; };
    // The order matters, because each expectation depends on the rows earlier steps left. "Nueva"
    // shows it: the first save inserts with VR Null, the second must write to turn that Null into
    // a blank, and the third finds nothing to change. Where a second value is given, name and
    // description together pick the row, so "DtoCD VIP" with "4" is a new member, while "iva"
    // finds "IVA".
    const std::vector<Paso> pasos{
        {"a plain setting as stored", false, poner("Plana", "A")},
        {"a new value, the name in other case", true, poner("plana", "B")},
        {"the value just written", false, poner("Plana", "B")},
        {"a plain setting whose VR is not blank", true, poner("Con VR", "X")},
        {"a plain setting whose Vr2 is not 0", true, poner("Con Vr2", "X")},
        {"an empty value over a Null", true, poner("Nula", "")},
        {"a repeated name, its second row otherwise", true, poner("Doble", "Z")},
        {"the repeated name again", false, poner("Doble", "Z")},
        {"a missing setting", true, poner("Nueva", "N")},
        {"the new setting again (inserted without VR)", true, poner("Nueva", "N")},
        {"and once more", false, poner("NUEVA", "N")},
        {"a family member as stored", false, poner("DtoCD VIP", "3", "10:00**12:00", 15)},
        {"a member's new hours", true, poner("DtoCD VIP", "3", "18:00**20:00", 15)},
        {"a new member", true, poner("DtoCD VIP", "4", "10:00**12:00", 15)},
        {"a member whose description is in other case", false, poner("Impuesto", "iva", "19", 1)},
        {"that member's new value", true, poner("Impuesto", "iva", "16", 1)},
        {"a flag as stored", false, visible("Regimen", true)},
        {"a flag changed", true, visible("REGIMEN", false)},
        {"a flag of a missing name", false, visible("No existe", true)},
        {"a flag over a Null", true, visible("Nula", false)},
        {"a number as stored", false, vr("Numerador 5", "100")},
        {"a number changed", true, vr("numerador 5", "101")},
        {"a number of a missing name", false, vr("No existe", "1")},
        {"another reader's write meanwhile", true, [](DAO_XX0100&) { return QString::number(DAO_XX0100().GuardarVariableII("Plana", "otro")); }},
        {"the value over what the other reader wrote", true, poner("Plana", "B")},
    };

    sembrar();
    QStringList solos;
    // First pass, without a snapshot: its results and final table are the reference for the
    // second.
    for (const Paso& p : pasos) solos << p.hacer(dao);
    const QStringList esperada = tabla();

    sembrar();
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
    InstalarConexionBD(anotada);
    QStringList juntos;
    {
        DAO_XX0100 escritor;
        // One snapshot covers the whole sequence, so it has to keep up with its own writes and
        // with those of the other reader. That reader sets VR of "Plana" to "otro"; a stale
        // snapshot would then skip the next save and leave "otro" in place.
        const DAO_XX0100::LecturaDeUnaVez deUnaVez(escritor);
        for (const Paso& p : pasos) {
            SCOPED_TRACE(p.que);
            const auto antes = anotador->sentencias.size();
            juntos << p.hacer(escritor);
            // Keeps just the statements this step added.
            const QStringList hechas = anotador->sentencias.mid(antes);
            // Whatever does not begin with SELECT counts as a write.
            const auto escrituras = std::ranges::count_if(hechas, [](const QString& s) { return !s.startsWith(QLatin1String("SELECT")); });
            EXPECT_EQ(escrituras > 0, p.escribe) << hechas.join(u'\n').toStdString();
            // The limit covers reads as well as writes, so a step cannot quietly go back to many
            // lookups.
            EXPECT_LE(hechas.size(), 3) << hechas.join(u'\n').toStdString();
        }
    }
    InstalarConexionBD(conexion_);
    anotada->desconectar();
    // A save that was skipped must report the same result as one that was carried out:
    // GuardarVariableII on an unchanged number returns what it returned in the first pass.
    EXPECT_EQ(juntos, solos);
    EXPECT_EQ(tabla(), esperada);
}

TEST_F(ConfiguracionTest, GetValorWithADescriptionIgnoresItsBlanks) {
    Fila("IMPRIME COCINA", "Epson", "Respaldo", 3);
    Fila("IMPRIME COCINA", "Otra", "Segunda", 4);
    EXPECT_EQ(dao.getValor("imprime cocina"), "Respaldo");
    // The description is matched without its outer blanks and in any letter case, so "  otra "
    // picks the second row instead of the first.
    EXPECT_EQ(dao.getValor("IMPRIME COCINA", "  otra "), "Segunda");
    EXPECT_DOUBLE_EQ(dao.getVr2("IMPRIME COCINA", "Otra"), 4.0);
}

TEST_F(ConfiguracionTest, PlainSettingIsInsertedOnceThenUpdatedInPlace) {
    // The apostrophe also checks that the value reaches the database as data and does not end an
    // SQL literal.
    dao.setVariable("Nombre Establecimiento", "D'Luigi");
    EXPECT_EQ(Filas("Nombre Establecimiento"), 1);
    // The insert leaves VR Null, whereas the update further down sets it to one blank. Code that
    // reads VR has to accept both forms.
    EXPECT_EQ(db().Query("SELECT VR FROM XX0100 WHERE NOMBRE = ?", "Nombre Establecimiento").EsNulo("VR"), true);
    dao.setVariable("Nombre Establecimiento", "Café Ñandú");
    EXPECT_EQ(Filas("Nombre Establecimiento"), 1);
    EXPECT_EQ(dao.getVariable("Nombre Establecimiento"), "Café Ñandú");
    EXPECT_EQ(dao.getValor("Nombre Establecimiento"), " ");
}

TEST_F(ConfiguracionTest, MemberWithANumberIsUpdatedByNameAndDescription) {
    // With a number given, the description is part of the key and not the value being changed. The
    // second call finds "3" and replaces its hours and rate; the third finds no "4" and inserts
    // it.
    dao.setVariable("DtoCD VIP", "3", "10:00**12:00", 15);
    dao.setVariable("DtoCD VIP", "3", "18:00**20:00", 20);  // changed hours and rate
    dao.setVariable("DtoCD VIP", "4", "10:00**12:00", 15);  // another weekday is another row
    EXPECT_EQ(Filas("DtoCD VIP"), 2);
    EXPECT_EQ(dao.getValor("DtoCD VIP", "3"), "18:00**20:00");
    EXPECT_DOUBLE_EQ(dao.getVr2("DtoCD VIP", "3"), 20.0);
}

TEST_F(ConfiguracionTest, MemberWithASecondValueKeepsOneRowPerDescription) {
    dao.setVariable("IMPRIME BAR", "Primaria");
    // The row saved without a second value is found again by name and description, so this call
    // fills in its VR instead of adding a row.
    dao.setVariable("IMPRIME BAR", "Primaria", "Respaldo");
    dao.setVariable("IMPRIME BAR", "Primaria", "Otro respaldo");
    EXPECT_EQ(Filas("IMPRIME BAR"), 1);
    EXPECT_EQ(dao.getValor("IMPRIME BAR"), "Otro respaldo");
    dao.setVariable("DtoCC VIP", "Bebidas", "Aplica");
    dao.setVariable("DtoCC VIP", "Postres", "Aplica");
    EXPECT_EQ(Filas("DtoCC VIP"), 2);
}

TEST_F(ConfiguracionTest, AFailedUpdateInsertsNothing) {
    // Only updates are made to fail, so the insert on the next line still works.
    RechazarEscrituras("XX0100", "UPDATE");
    Fila("Clave", "ABC");
    // The error must reach the caller. If a failed update were taken for "no row found", the
    // insert that follows would leave two rows named "Clave".
    EXPECT_THROW(dao.setVariable("Clave", "XYZ"), plataforma::ErrorBD);
    EXPECT_EQ(Filas("Clave"), 1);
    EXPECT_EQ(dao.obtener_clave(), "ABC");
}

TEST_F(ConfiguracionTest, VisibleFlagAndSecondValueChangeOnlyExistingRows) {
    dao.SetVisible("No existe", true);
    // The result tells whether a row was found, since this writer does not insert a missing one.
    EXPECT_FALSE(dao.GuardarVariableII("No existe", "x"));
    EXPECT_EQ(Filas("No existe"), 0);
    Fila("Pie de Factura", "Gracias");
    dao.SetVisible("pie de factura", true);
    EXPECT_TRUE(dao.EsVisible("Pie de Factura"));
    EXPECT_TRUE(dao.GuardarVariableII("Pie de Factura", " por su compra"));
    EXPECT_EQ(dao.getValor("Pie de Factura"), " por su compra");
}

// One row of the table below: what is stored, which member of the state to look at, and what it
// must hold. Using QVariant lets numbers, flags and texts share one list.
struct CasoBloque {
    const char* nombre;
    QVariant descripcion;  // invalid: no row
    std::function<QVariant(const EstadoCompartido&)> leer;
    QVariant esperado;
};

TEST_F(ConfiguracionTest, FirstBlockValuesAndDefaults) {
    using E = const EstadoCompartido&;
    // The mode accepts a comma as decimal sign and rounds halves to the even number: "2.5" gives 2
    // and "3,5" gives 4. Text that is not a number gives 0. Flags are true for exactly "1", so "
    // 1" and "True" are false, while texts keep their outer blanks.
    const std::vector<CasoBloque> casos = {
        {"Modo Funcionamiento", "3", [](E e) { return e.ModoFuncionamiento; }, 3},
        {"Modo Funcionamiento", "2.5", [](E e) { return e.ModoFuncionamiento; }, 2},
        {"Modo Funcionamiento", "3,5", [](E e) { return e.ModoFuncionamiento; }, 4},
        {"Modo Funcionamiento", "salon", [](E e) { return e.ModoFuncionamiento; }, 0},
        {"Modo Funcionamiento", "", [](E e) { return e.ModoFuncionamiento; }, 0},
        {"Modo Funcionamiento", QVariant(), [](E e) { return e.ModoFuncionamiento; }, 0},
        {"Terminal Cliente", "1", [](E e) { return e.TerminalCliente; }, true},
        {"Terminal Cliente", " 1", [](E e) { return e.TerminalCliente; }, false},
        {"Terminal Cliente", "Aplica", [](E e) { return e.TerminalCliente; }, false},
        {"Terminal Cliente", "True", [](E e) { return e.TerminalCliente; }, false},
        {"Servidor Uno Muchos", "1", [](E e) { return e.ServidorUnoMuchos; }, true},
        {"Sucursal Dependiente", QVariant(), [](E e) { return e.SucursalDependiente; }, false},
        {"Nombre Establecimiento", " D'Luigi ", [](E e) { return e.NombreEstablecimiento; }, " D'Luigi "},
        {"Nombre Establecimiento", QVariant(), [](E e) { return e.NombreEstablecimiento; }, ""},
        {"Clave", "CLI-9", [](E e) { return e.CodigoCliente; }, "CLI-9"},
        {"Imprimir al grabar", "Aplica", [](E e) { return e.ImprimirAlGrabar; }, "Aplica"},
        {"Codigo Sucursales y Agencias", "07", [](E e) { return e.CodigoSucursal; }, "07"},
        {"Telefono 1", "604 123", [](E e) { return e.Telefono1; }, "604 123"},
    };
    for (const auto& c : casos) {
        db().Ejecutar("DELETE FROM XX0100");
        // An invalid value leaves the table without the row, which is a different case from a row
        // holding "".
        if (c.descripcion.isValid()) Fila(c.nombre, c.descripcion.toString());
        // Clears what the previous case loaded, so a value that was not loaded this time cannot
        // pass by being left over.
        ReiniciarEstado();
        dao.VariablesEntorno();
        EXPECT_EQ(c.leer(Estado()), c.esperado) << c.nombre << " = " << c.descripcion.toString().toStdString();
    }
}

// The two blocks the program loads at start and after every Apply read the table once each,
// not one setting at a time (on a server, one round trip each), and load what they loaded so.
TEST_F(ConfiguracionTest, TheBlocksOfSettingsReadTheTableOnceEach) {
    Fila("Nombre Establecimiento", "La Esquina");
    Fila("Direccion Wamp", "/opt/servidor/", "gestor");
    Fila("Numero Copias Facturas", "3");
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    auto anotada = std::make_shared<clsConnAdmin>(anotador, ruta());
    InstalarConexionBD(anotada);
    ReiniciarEstado();
    DAO_XX0100 bloques;
    bloques.VariablesEntorno();
    bloques.VariablesEntorno2();
    InstalarConexionBD(conexion_);
    anotada->desconectar();
    // Picks out lookups of a single name by their SQL text. Up to two are accepted for both blocks
    // together; loading setting by setting would go far past that.
    const QStringList porNombre = anotador->sentencias.filter(QStringLiteral("FROM XX0100 WHERE NOMBRE = ?"));
    EXPECT_LE(porNombre.size(), 2) << porNombre.join(u'\n').toStdString();
    EXPECT_EQ(Estado().NombreEstablecimiento, "La Esquina");
    EXPECT_EQ(Estado().DireccionWamp, "/opt/servidor/gestor");
    EXPECT_EQ(Estado().NumeroCopiasFacturas, 3);
}

TEST_F(ConfiguracionTest, LongTextJoinsValueAndContinuationButNotABlankLeftByASave) {
    // The long text is split between two columns: DESCRIPCION "/opt/servidor/" followed by VR
    // "gestor" loads as "/opt/servidor/gestor".
    Fila("Direccion Wamp", "/opt/servidor/", "gestor");
    dao.VariablesEntorno();
    EXPECT_EQ(Estado().DireccionWamp, "/opt/servidor/gestor");
    db().Ejecutar("DELETE FROM XX0100");
    dao.setVariable("Direccion Wamp", "/opt/servidor/gestor");  // leaves VR as one blank
    dao.VariablesEntorno();
    EXPECT_EQ(Estado().DireccionWamp, "/opt/servidor/gestor");
}

TEST_F(ConfiguracionTest, WorkingDateComesFromTheControlRowAsADate) {
    FijarDiaDeTrabajo(db(), QDate(2024, 12, 3));
    dao.VariablesEntorno();
    EXPECT_EQ(Estado().FechaSistema, QDate(2024, 12, 3));  // never read back as the 12th of March
    EXPECT_EQ(Estado().FechaSistemaTexto, "03/12/2024");
}

TEST_F(ConfiguracionTest, RefreshSeesAClosingMadeAtAnotherStation) {
    dao.VariablesEntorno();
    // A separate connection to the same database plays the other station. The date changes after
    // this program has loaded its own, so the refresh has to read it again.
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    FijarDiaDeTrabajo(otra, QDate(2024, 3, 6));
    EXPECT_EQ(dao.RefrescarFechaSistema(), "06/03/2024");
    EXPECT_EQ(Estado().FechaSistema, QDate(2024, 3, 6));
}

TEST_F(ConfiguracionTest, RefreshWithoutControlRowKeepsTheDate) {
    dao.VariablesEntorno();
    // The working date is read from this table, so emptying it removes the control row.
    db().Ejecutar("DELETE FROM Comandas");
    // With nothing to read, the refresh returns the date already loaded, 5 March 2024, and not an
    // empty text.
    EXPECT_EQ(dao.RefrescarFechaSistema(), "05/03/2024");
    EXPECT_EQ(Estado().FechaSistema, QDate(2024, 3, 5));
}

} // namespace

namespace {

// The name column compares without case on both engines, so a whole-name lookup finds the row
// however the name was typed, while a different letter (n against ñ, a against á) is another name.
class NombreSinMayusculasTest : public ConfiguracionTest {};

TEST_F(NombreSinMayusculasTest, WholeNameLookupsIgnoreCaseButNotLetters) {
    // `halla` tells whether the asked name must find the stored one. Accents, ñ and blanks all
    // count: a doubled or trailing blank makes another name.
    struct Caso { const char* guardado; const char* pedido; bool halla; };
    const Caso casos[] = {
        {"Tamaño de Factura", "TAMAÑO DE FACTURA", true},
        {"Tamaño de Factura", "tamaño de factura", true},
        {"ÍNDICE ÚNICO", "índice único", true},
        {"Ñandú", "ñANDÚ", true},
        {"Tamaño de Factura", "Tamano de Factura", false},
        {"Índice", "Indice", false},
        {"Clave Inicial", "Clave  Inicial", false},
        {"Clave Inicial", "Clave Inicial ", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QString::fromUtf8(c.guardado), QString::fromUtf8(c.pedido)).toStdString());
        // Several cases store the same name, so the row left by the previous case has to go before
        // this one is inserted.
        db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = ?", QString::fromUtf8(c.guardado));
        Fila(QString::fromUtf8(c.guardado), "valor", "vr", 7);
        const QString pedido = QString::fromUtf8(c.pedido);
        EXPECT_EQ(dao.getVariable(pedido), c.halla ? "valor" : "");
        EXPECT_EQ(dao.getValor(pedido), c.halla ? "vr" : "");
        EXPECT_DOUBLE_EQ(dao.getVr2(pedido), c.halla ? 7.0 : 0.0);
        // A save under the name in another case changes the row it finds, never adds one.
        dao.setVariable(pedido, "otro");
        // Holds in both outcomes: a match is updated in place, and without a match the save adds
        // its row under the other name, leaving the stored one at "valor".
        EXPECT_EQ(Filas(QString::fromUtf8(c.guardado)), 1);
        EXPECT_EQ(dao.getVariable(QString::fromUtf8(c.guardado)), c.halla ? "otro" : "valor");
        // Removes the row that the save added when the asked name was a different one.
        db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = ?", pedido);
    }
}

TEST_F(NombreSinMayusculasTest, TheLookupByNameUsesTheIndexOnSqlite) {
    // EXPLAIN QUERY PLAN and its "detail" column belong to SQLite, so the check cannot run on
    // another engine.
    if (db().motor().nombre() != QStringLiteral("sqlite")) GTEST_SKIP() << "plan de SQLite";
    auto plan = db().Query("EXPLAIN QUERY PLAN SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ? ORDER BY ID", "Clave Inicial");
    QString detalle;
    for (; !plan.Eof(); plan.MoveNext()) detalle += plan.Texto("detail") + u'\n';
    // SQLite names the index in the plan when it uses one. If the index and the column compared
    // text by different rules, the lookup would scan the table and the name would not appear.
    EXPECT_TRUE(detalle.contains("XX0100_NOMBRE")) << detalle.toStdString();
}

} // namespace
