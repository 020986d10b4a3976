// The register of third parties: what a new row stores, changes that keep what is not given,
// the id of the inserted row under two stations, the outbox rows, deletions that are refused
// and writes that roll back as a whole.
#include "PruebaTerceros.h"

#include "parties/DAO_Terceros.h"
#include "platform/ErrorBD.h"

namespace {

// Checks what DAO_Terceros leaves in a real test database: the TERCEROS row, and the
// COMUNICACIONES row queued for other stations. The tests usually register through the DAO, then
// read back with getTercero, with Salida for the queue, or with Columna where the raw stored text
// matters. Registering itself queues a row, so tests that check what a later call queues empty
// COMUNICACIONES first. Columna splices the column name into the SQL, because a name can't be
// bound, and reads it under the alias V; pass it literal column names.
class TercerosTest : public PruebaTerceros {
protected:
    QString Columna(int id, const QString& col) {
        return db().Query(QStringLiteral("SELECT %1 AS V FROM TERCEROS WHERE IDTERCERO = ?").arg(col), id).Texto(QStringLiteral("V"));
    }
};

TEST_F(TercerosTest, ANewRowStoresTheDefaultsAndTheCaseTheRegisterUses) {
    DAO_Terceros dao;
    struct Caso {
        const char* columna;
        QString vacio;     // stored for a record with every text empty
        QString dado;      // the text given
        QString guardado;  // what is stored for it
    };
    // The order of the rows matters: the assignments below take casos[0] to casos[11] by position.
    // Blanks and case are compared exactly, since columns differ: the document is upper-cased but
    // keeps its outer blanks, the name is upper-cased and trimmed with its inner double blanks
    // kept, and the address is upper-cased and gains one final blank, so an empty address is
    // stored as a single blank.
    const std::vector<Caso> casos = {
        {"IdDocumento", "", " ab'ñ ", " AB'Ñ "},
        {"Nombre", "", "  josé o'neil  peña ", "JOSÉ O'NEIL  PEÑA"},
        {"representante", "No Definido", " maría d'ávila ", "MARÍA D'ÁVILA"},
        {"TipoDocumento", "No Definido", " cédula ", "cédula"},
        {"Persona", "No definido", "natural'ñ", "natural'ñ"},
        {"regimen", "No Definido", "Común'", "Común'"},
        {"Direccion", " ", "calle 5 # 3-2 d'la ñ", "CALLE 5 # 3-2 D'LA Ñ "},
        {"Ciudad", "No Definido", "Bogotá D'C", "Bogotá D'C"},
        {"Telefono1", "No Definifo", " 300'1 ", "300'1"},
        {"Telefono2", "No Definifo", " ñ2 ", "ñ2"},
        {"Mail", "No Definido", "o'ñ@x.co", "o'ñ@x.co"},
        {"Comentarios", "No Definido", "nota 'ñ'", "nota 'ñ'"},
    };
    const int vacio = dao.registrar(RegTercero{});
    RegTercero lleno;
    lleno.IdDocumento = casos[0].dado;
    lleno.Nombre = casos[1].dado;
    lleno.Representante = casos[2].dado;
    lleno.TipoDocumento = casos[3].dado;
    lleno.Persona = casos[4].dado;
    lleno.Regimen = casos[5].dado;
    lleno.Direccion = casos[6].dado;
    lleno.Ciudad = casos[7].dado;
    lleno.Telefono1 = casos[8].dado;
    lleno.Telefono2 = casos[9].dado;
    lleno.Mail = casos[10].dado;
    lleno.Comentarios = casos[11].dado;
    lleno.SyA = true;  // not written: a new third party has no branches yet
    const int conTextos = dao.registrar(lleno);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columna);
        EXPECT_EQ(Columna(vacio, c.columna), c.vacio);
        EXPECT_EQ(Columna(conTextos, c.columna), c.guardado);
    }
    // The record gave no entry moment, so registrar fills it in; the literal holds because the
    // tests run at a fixed time.
    EXPECT_EQ(Columna(vacio, "FIngreso"), "2024-03-05 10:30:00");
    EXPECT_EQ(Columna(conTextos, "SyA"), "0");
}

TEST_F(TercerosTest, RegistrarQueuesTheNewRowForTheServerAndEveryOtherBranchOfTheClient) {
    DAO_Terceros dao;
    SucursalDirecta("0500100001", "900", "Esta sede", "CLI");   // this station: no copy
    SucursalDirecta("0500100002", "900", "Otra sede", "CLI");   // another branch of the client
    SucursalDirecta("0500100003", "901", "Sede ajena", "OTRO");  // another client's branch
    RegTercero t;
    t.IdDocumento = "8'0ñ";
    t.Nombre = "peña";
    t.Sangre = 0.25;
    t.IdCliente = "CLI";
    t.FNacimiento = QDate(1990, 1, 2);
    t.Cliente = true;
    const int id = dao.registrar(t);
    // The queued text is the whole stored row, joined with bars, so it carries the upper-cased
    // texts and the defaults and not just what the caller gave. The single 1 among the flags is
    // Cliente, the one role set above. A change in column order or in a default shows up here.
    const QString fila = QStringLiteral("%1|8'0Ñ|PEÑA|No Definido|No Definido|No definido|0|0|No Definido| |No Definido|"
                                        "No Definifo|No Definifo|No Definido|0.25|No Definido|CLI|1990-01-02|2024-03-05 10:30:00||"
                                        "0|0|1|0|0|0|")  // the blood type's text column, empty
                             .arg(id);
    // The list is compared in order: first the copy for the client's other branch, then the one
    // for the server. Station 0500100001 gets none because it is the sender, and 0500100003 none
    // because it belongs to OTRO.
    EXPECT_EQ(Salida(), (QStringList{"12|CLI0500100001|CLI0500100002|A|" + fila, "12|CLI0500100001|000000000000000|A|" + fila}));
}

TEST_F(TercerosTest, TwoStationsRegisteringInTurnEachGetTheirOwnRowAndQueueIt) {
    DAO_Terceros dao;
    // A second connection to the same database file plays the other station, so both DAOs compete
    // for ids in one table.
    clsConnAdmin otra;
    otra.direccionDb(ruta());
    ASSERT_TRUE(otra.conectar());
    DAO_Terceros daoOtra(otra);
    std::map<int, QString> registrados;
    for (int i = 0; i < 10; ++i) {
        for (auto* d : {&dao, &daoOtra}) {
            RegTercero t;
            t.Nombre = QStringLiteral("tercero %1 %2").arg(d == &dao ? "a" : "b").arg(i);
            const int id = d->registrar(t);
            // The emplace fails if an id was already handed out, which would mean one station got
            // the other's row id. The name is kept in upper case because that is how registrar
            // stores it.
            ASSERT_TRUE(registrados.emplace(id, t.Nombre.toUpper()).second) << "id repeated: " << id;
        }
    }
    // A given id below the highest one: the row read back is still the one inserted.
    RegTercero bajo;
    bajo.IdTercero = 5000;
    bajo.Nombre = "con id propio";
    // An id set in the record is used as it is and returned; a record with id 0 gets a new one,
    // which after this must lie above 5000.
    ASSERT_EQ(daoOtra.registrar(bajo), 5000);
    RegTercero despues;
    despues.Nombre = "despues";
    const int siguiente = dao.registrar(despues);
    EXPECT_GT(siguiente, 5000);
    registrados.emplace(5000, "CON ID PROPIO");
    registrados.emplace(siguiente, "DESPUES");
    // All 22 rows, twenty from the loop and two after it, are read through the first station's
    // connection, so rows inserted by the second must be committed and visible here.
    for (const auto& [id, nombre] : registrados) EXPECT_EQ(dao.getTercero(id).Nombre, nombre) << id;
    // Each station queued exactly the row it inserted.
    QStringList queued;
    for (auto rs = db().Query("SELECT CAMPO1, CAMPO3 FROM COMUNICACIONES ORDER BY ID"); !rs.Eof(); rs.MoveNext())
        queued << rs.Texto("CAMPO1") + "=" + rs.Texto("CAMPO3");
    QStringList esperado;
    for (const auto& [id, nombre] : registrados) esperado << QString::number(id) + "=" + nombre;
    // The map runs by number but the lists hold text, where "10=" sorts before "2=", so both are
    // sorted before comparing. List equality also catches a row queued twice.
    queued.sort();
    esperado.sort();
    EXPECT_EQ(queued, esperado);
}

TEST_F(TercerosTest, ModificarKeepsWhatIsNotGivenAndAlwaysWritesTheFourOverwrittenFields) {
    DAO_Terceros dao;
    RegTercero t;
    t.Nombre = "Original";
    t.IdDocumento = "77";
    t.Direccion = "calle";
    t.FNacimiento = QDate(1980, 5, 6);
    t.Sangre = 3;
    t.IdCliente = "CLI";
    t.GranContribuyente = true;
    t.Proveedor = true;
    const int id = dao.registrar(t);
    // Drops the row queued by the registration, so that the count below is about modificar alone.
    db().Ejecutar("DELETE FROM COMUNICACIONES");

    // A fresh record with few fields set: empty texts and false flags mean "not given" to
    // modificar. The birth date, Sangre and IdCliente have no such meaning and are written even
    // when empty, so a caller who wants to keep them must load the record first.
    RegTercero cambio;
    cambio.IdTercero = id;
    cambio.Nombre = "  d'Ñoño minúsculas ";
    cambio.Telefono1 = "   ";  // blanks only: kept
    cambio.Ciudad = "Cali'ñ";
    EXPECT_TRUE(dao.modificar(cambio));
    const RegTercero r = dao.getTercero(id);
    EXPECT_EQ(r.Nombre, "d'Ñoño minúsculas");  // trimmed, the case given
    EXPECT_EQ(r.IdDocumento, "77");
    // Still the text stored by registrar, upper-cased and with its final blank, because no address
    // was given in the change.
    EXPECT_EQ(r.Direccion, "CALLE ");
    EXPECT_EQ(r.Telefono1, "No Definifo");
    EXPECT_EQ(r.Ciudad, "Cali'ñ");
    EXPECT_FALSE(r.FNacimiento.isValid());  // always overwritten, here with no date
    EXPECT_EQ(r.Sangre, 0);
    EXPECT_EQ(r.IdCliente, "");
    EXPECT_TRUE(r.GranContribuyente);
    EXPECT_TRUE(r.Proveedor);
    EXPECT_EQ(r.FIngreso, MomentoPrueba());
    ASSERT_EQ(Salida().size(), 1);
    // The queued row holds document 77, which the change did not give, so the copy is taken from
    // the merged row and not from the caller's partial record.
    EXPECT_TRUE(Salida()[0].startsWith(QStringLiteral("12|CLI0500100001|000000000000000|A|%1|77|d'Ñoño minúsculas|").arg(id)));

    RegTercero falta;
    // No row has this id: modificar answers false without throwing, and queues nothing.
    falta.IdTercero = id + 100;
    falta.Nombre = "nadie";
    EXPECT_FALSE(dao.modificar(falta));
    EXPECT_EQ(Salida().size(), 1);
}

TEST_F(TercerosTest, AFailingOutboxRowUndoesTheWholeRegistrationOrChange) {
    DAO_Terceros dao;
    RegTercero t;
    t.Nombre = "antes";
    const int id = dao.registrar(t);
    const long long antes = Filas("TERCEROS");
    // Set after the first registration, which has to queue its own row. From here an insert into
    // COMUNICACIONES fails, so the change to TERCEROS must be undone with it; otherwise this
    // station would hold data the others never hear of.
    RechazarEscrituras("COMUNICACIONES", "INSERT");
    RegTercero nuevo;
    nuevo.Nombre = "o'ñ nuevo";
    EXPECT_THROW(dao.registrar(nuevo), plataforma::ErrorBD);
    EXPECT_EQ(Filas("TERCEROS"), antes);
    RegTercero cambio;
    cambio.IdTercero = id;
    cambio.Nombre = "después";
    EXPECT_THROW(dao.modificar(cambio), plataforma::ErrorBD);
    EXPECT_EQ(dao.getTercero(id).Nombre, "ANTES");
    // The connection must not be left inside the failed transaction, or later writes would join
    // it.
    EXPECT_FALSE(db().EnTransaccion());
}

TEST_F(TercerosTest, DeletingIsRefusedWhileAUserAnAccountEntryAnInvoiceOrAnOrderNamesTheThirdParty) {
    DAO_Terceros dao;
    // The table may be absent from the test database; the two columns created are the ones the
    // cases below fill.
    if (!db().TableExists("CXPG"))
        CrearTablaPrueba(db(), "CXPG", {{"IDEMPLEADO", plataforma::TipoColumna::Entero}, {"ESTADO", plataforma::TipoColumna::Texto}});
    struct Caso {
        const char* nombre;
        QString referencia;  // statement that makes the row referred to, "" for none
        bool borrado;
        QString uso;  // where the refusal says it is named
    };
    // Orders, invoices and purchases name the third party by its id as text.
    const std::vector<Caso> casos = {
        {"libre", "", true, ""},
        {"usuario", "INSERT INTO PW (idtercero, Nombre) VALUES (?, 'u')", false, "es usuario del sistema"},
        {"cuenta pendiente", "INSERT INTO CXPG (IDEMPLEADO, ESTADO) VALUES (?, 'Pendiente')", false, "tiene cuentas pendientes"},
        {"cuenta cancelada", "INSERT INTO CXPG (IDEMPLEADO, ESTADO) VALUES (?, 'Cancelado')", true, ""},
        {"factura archivada", "INSERT INTO CONGEN (IDFACTURA, CONCEPTO, TERCERO) VALUES ('12', 'Ventas', CAST(? AS TEXT))", false,
         "figura en facturas archivadas"},
        {"compra archivada",
         "INSERT INTO CONGEN (IDFACTURA, CONCEPTO, TERCERO) VALUES ('F-1', 'Compras y Gastos', CAST(? AS TEXT))", false,
         "figura en facturas archivadas"},
        {"pedido abierto", "INSERT INTO Comandas (IDMESA, CONCEPTO, ESTADO, TERCERO) VALUES ('7', 'Ventas', 'Pendiente', CAST(? AS TEXT))",
         false, "figura en pedidos o facturas del día"},
        {"compra del dia", "INSERT INTO ComanCyG (CONCEPTO, ESTADO, TERCERO) VALUES ('Compras y Gastos', 'Cancelado', CAST(? AS TEXT))",
         false, "figura en compras del día"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        RegTercero t;
        t.Nombre = c.nombre;
        const int id = dao.registrar(t);
        if (!c.referencia.isEmpty()) db().Ejecutar(c.referencia, id);
        // Removes the row queued by registrar, so the last check of the loop shows that Eliminar
        // queues nothing, whether it deletes or refuses.
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        // UsoTercero gives the reason for a refusal, and an empty text when the row may go;
        // Eliminar must agree with it in each case.
        EXPECT_EQ(dao.UsoTercero(id).isEmpty(), c.borrado) << dao.UsoTercero(id).toStdString();
        if (!c.uso.isEmpty()) {
            EXPECT_TRUE(dao.UsoTercero(id).contains(c.uso)) << dao.UsoTercero(id).toStdString();
        }
        EXPECT_EQ(dao.Eliminar(id), c.borrado);
        EXPECT_EQ(dao.getTercero(id).IdTercero == 0, c.borrado);
        EXPECT_TRUE(Salida().isEmpty());
    }
    // Another third party whose id merely starts with the same digits is free.
    RegTercero otro;
    otro.Nombre = "otro";
    const int id = dao.registrar(otro);
    // With id 12 the invoice names "120": the comparison must be on the whole text, not on its
    // beginning.
    db().Ejecutar("INSERT INTO CONGEN (IDFACTURA, CONCEPTO, TERCERO) VALUES ('13', 'Ventas', ?)", QString::number(id) + "0");
    EXPECT_TRUE(dao.Eliminar(id));
    EXPECT_FALSE(dao.Eliminar(98765));
}

TEST_F(TercerosTest, LookupsFindTheFirstRowWhateverTheCaseAndTheQuotes) {
    DAO_Terceros dao;
    RegTercero a;
    a.Nombre = "josé o'neil";
    a.Telefono1 = "31'0";
    a.IdDocumento = "9'ñ";
    const int id = dao.registrar(a);
    dao.registrar(a);  // a second row with the same name, phone and document
    struct Caso {
        const char* nombre;
        // The three lookups share one signature and return the whole record, so a member pointer
        // lets one loop run them all.
        RegTercero (DAO_Terceros::*buscar)(const QString&);
        QString texto;
        int esperado;
    };
    // Both rows match the first four searches, and the one registered first must win. In the last
    // case the quotes must count as characters of the name: read as SQL, the condition would hold
    // for every row and return a record instead of id 0.
    const std::vector<Caso> casos = {
        {"nombre", &DAO_Terceros::getIdPorNombre, "JOSÉ O'NEIL", id},
        {"nombre en minúsculas", &DAO_Terceros::getIdPorNombre, "josé o'neil", id},
        {"teléfono", &DAO_Terceros::getIdPorTelefono, "31'0", id},
        {"documento", &DAO_Terceros::getIdPorDocumento, "9'Ñ", id},
        {"nombre ausente", &DAO_Terceros::getIdPorNombre, "nadie' or '1'='1", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const RegTercero r = (dao.*c.buscar)(c.texto);
        EXPECT_EQ(r.IdTercero, c.esperado);
        EXPECT_EQ(r.Nombre.isEmpty(), c.esperado == 0);
    }
}

// The purchase dialog's "did you mean" list: the typed text is a part of the name, whatever its
// case, and LIKE's wildcards and escape in it match only themselves.
TEST_F(TercerosTest, SuppliersWithANameMatchTheTypedTextLiterally) {
    DAO_Terceros dao;
    const auto proveedor = [&](const char* nombre, bool esProveedor = true) {
        RegTercero t;
        t.Nombre = QString::fromUtf8(nombre);
        t.Proveedor = esProveedor;
        return dao.registrar(t);
    };
    const int cien = proveedor("Lácteos 100% del valle");
    const int guion = proveedor("Carnes_del_sur");
    const int barra = proveedor("Frutas \\ verduras");
    const int otra = proveedor("Aceites 1000");
    proveedor("Lácteos 100% del valle cliente", false);  // not a supplier
    struct Caso {
        const char* texto;
        std::vector<int> esperados;
    };
    // As a LIKE pattern, "100%" would also find "Aceites 1000", and "s_1" would find "Lácteos
    // 100%" through its "s 1". For "100" Aceites comes before Lácteos although it was registered
    // later. Blank text gives an empty list, not all suppliers.
    const std::vector<Caso> casos = {
        {"100%", {cien}},
        {"  lÁcteos 100% ", {cien}},
        {"s_1", {}},
        {"s_del", {guion}},
        {"\\", {barra}},
        {"%", {cien}},
        {"_", {guion}},
        {"100", {otra, cien}},
        {"   ", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<int> ids;
        for (const RegTercero& t : dao.ProveedoresConNombre(QString::fromUtf8(c.texto), 5)) ids.push_back(t.IdTercero);
        EXPECT_EQ(ids, c.esperados);
    }
    // Two suppliers contain "del", Lácteos and Carnes_del_sur, so a single result proves the
    // limit.
    EXPECT_EQ(dao.ProveedoresConNombre(QStringLiteral("del"), 1).size(), 1u);
}

TEST_F(TercerosTest, GetTerceroReadsNullsAsTheRegisterDoesAndMissingIdsAsEmpty) {
    DAO_Terceros dao;
    // Written without the DAO, so the columns left out do not get registrar's defaults. getTercero
    // supplies its own: "No Definido" for an address that registrar would have stored as a blank.
    db().Ejecutar("INSERT INTO TERCEROS (IDTERCERO, Nombre) VALUES (40, 'De otra estación')");
    const RegTercero r = dao.getTercero(40);
    EXPECT_EQ(r.IdTercero, 40);
    EXPECT_EQ(r.Direccion, "No Definido");
    EXPECT_EQ(r.Telefono1, "No Definido");
    EXPECT_EQ(r.Telefono2, "No Definido");
    EXPECT_EQ(r.IdCliente, "");
    // A row that is found has one entry here although no branch was registered; a missing id has
    // none.
    EXPECT_EQ(r.Sucursales.size(), 1u);
    const RegTercero nada = dao.getTercero(41);
    EXPECT_EQ(nada.IdTercero, 0);
    EXPECT_TRUE(nada.Nombre.isEmpty());
    EXPECT_TRUE(nada.Sucursales.empty());
}

TEST_F(TercerosTest, SetTipoTerceroWritesAllFiveRolesAndQueuesNothing) {
    DAO_Terceros dao;
    RegTercero t;
    t.Nombre = "x";
    // Cliente is left false, so the call below has to flip all five roles. Unlike modificar,
    // setTipoTercero writes the false ones too, so the caller must pass the full set of roles.
    t.Proveedor = t.Empleado = t.Socio = t.Otro = true;
    const int id = dao.registrar(t);
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    RegTercero roles;
    roles.IdTercero = id;
    roles.Cliente = true;
    dao.setTipoTercero(roles);
    const RegTercero r = dao.getTercero(id);
    EXPECT_EQ((std::vector<bool>{r.Proveedor, r.Cliente, r.Empleado, r.Socio, r.Otro}),
              (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(Salida().isEmpty());
}

} // namespace
