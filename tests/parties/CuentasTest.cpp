// The accounts of third parties (CXPG): registering receivables and payables with their cash
// rows, settling once only, failures that roll both rows back, exact outbox rows, and the
// queries of balances, statements, prepaid accounts and credits.
#include "base/UnidadDelDia.h"
#include "purchases/PruebaDiario.h"

#include "parties/DAO_CxPg.h"

#include "platform/ErrorBD.h"

#include <functional>

namespace {

// Checks how DAO_CxPg keeps the accounts of third parties in CXPG together with the cash journal
// ComanCyG and the outbox COMUNICACIONES. Debito and Credito register entries through the class
// and return their ids; Entrada inserts rows directly when a test needs a given date or state.
// Receivables are stored positive and payables negative, so a balance is a plain sum, while a
// journal row written at registration has the opposite sign. setCerrarRegistro later turns a
// pending entry into a settled one and books its money. Registering fills the outbox too, so tests
// of a later step empty it first.
class CuentasTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        // The accents, apostrophe and double quotes of the name, and the apostrophe in the
        // document, go through the reads and writes below, where a value pasted into the SQL text
        // would break the statement.
        cliente = Tercero("Peña D'Ávila \"Ñoño\"", "79'ñ", 0, false);
    }
    // An entry registered through the class, returning its id.
    long long Debito(int tercero, int valor, const QString& concepto, const QString& especie = "ND",
                     const QString& factura = "") {
        // RegistrarDebito takes the amount by reference and can change its sign, so a literal will
        // not do.
        Moneda v(valor);
        dao.RegistrarDebito(tercero, "Cajero", v, concepto, especie, factura);
        return UltimoId("CXPG");
    }
    long long Credito(int tercero, int valor, const QString& concepto, const QString& especie = "NC",
                      const QString& factura = "") {
        Moneda v(valor);
        // A credit does not store the user passed in: its SUPERVISOR comes out as kUsuario, as the
        // first test checks.
        dao.registrarCredito(tercero, "ignorado", v, concepto, especie, factura);
        return UltimoId("CXPG");
    }
    // Entries in the state a day of business leaves them, dated as given.
    void Entrada(int tercero, double valor, const QString& concepto, const QDate& fecha, const QString& estado = "Pendiente",
                 const QString& producto = "ND", const QString& factura = "") {
        // The sign picks the product name: -50 is filed as Cuenta Por Pagar, 100 as Cuenta Por
        // Cobrar. The parameter producto goes to IDPRODUCTO, where the class keeps the means given
        // at registration.
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, NOMBRE, ESTADO, IDFACTURA, "
                      "CONCEPTO, OK, IDPRODUCTO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, '0', ?)",
                      tercero, valor < 0 ? "Cuenta Por Pagar" : "Cuenta Por Cobrar", valor, fecha,
                      Texto("SELECT Nombre FROM TERCEROS WHERE IDTERCERO = ?", tercero), estado, factura, concepto,
                      producto);
    }
    int cliente = 0;
    DAO_CxPg dao;
};

TEST_F(CuentasTest, RegisteringWritesTheEntryAndOnlyCashOrChequeMovesTheTill) {
    struct Caso {
        bool debito;
        // The sign given does not matter: a debit of -25000 is stored as 25000, a credit of 25000
        // as -25000, and the caller's variable ends positive in both cases.
        int valor;
        const char* especie;
        // expected
        int guardado, variable;
        const char* producto;
        // The journal has the opposite sign of the entry: a receivable of 25000 handed over in
        // cash takes 25000 out of the till, and a payable of -40000 brings 40000 in. Card,
        // deposit, credit and note get no row here.
        const char* caja;  // VALOR of the journal row, "" for none
    } casos[] = {
        {true, -25000, "ND", 25000, 25000, "Cuenta Por Cobrar", ""},
        {true, 25000, "Efectivo", 25000, 25000, "Cuenta Por Cobrar", "-25000"},
        {true, 8000, "Cheque", 8000, 8000, "Cuenta Por Cobrar", "-8000"},
        {false, 25000, "Cheque", -25000, 25000, "Cuenta Por Pagar", "25000"},
        {false, -40000, "Efectivo", -40000, 40000, "Cuenta Por Pagar", "40000"},
        {false, 40000, "Tarjeta", -40000, 40000, "Cuenta Por Pagar", ""},
        {false, 40000, "Consignacion", -40000, 40000, "Cuenta Por Pagar", ""},
        {false, 40000, "Crédito", -40000, 40000, "Cuenta Por Pagar", ""},
        {true, 1000, "efectivo", 1000, 1000, "Cuenta Por Cobrar", "-1000"},  // cash in any letter case
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(k.debito).arg(k.valor).arg(k.especie).toStdString());
        db().Ejecutar("DELETE FROM CXPG");
        db().Ejecutar("DELETE FROM ComanCyG");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        // Fixes the clock at 14:05:09. The entry writes it as 14:05.09 and the journal as
        // 14:05:09, and both forms are compared exactly.
        A(14, 5, 9);
        Moneda v(k.valor);
        const QString concepto = "Nota d'ajuste ñ";
        EXPECT_TRUE(k.debito ? dao.RegistrarDebito(cliente, "Cajero 'A'", v, concepto, k.especie, "F'7")
                             : dao.registrarCredito(cliente, "ignorado", v, concepto, k.especie, "F'7"));
        EXPECT_EQ(v, Moneda(k.variable));
        const QString supervisor = k.debito ? "Cajero 'A'" : kUsuario;
        // A pending entry has ESPECIE and FECHAPAGO empty; the means it was registered with sits
        // in IDPRODUCTO. TERCERO holds the document, not the id.
        EXPECT_EQ(Filas("SELECT IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, NOMBRE, ESPECIE, ESTADO, IDFACTURA, "
                        "CONCEPTO, OK, IDPRODUCTO, SUPERVISOR, FECHAPAGO, CODIGO, TERCERO FROM CXPG"),
                  QStringList{QString("%1|%2|1|%3|2024-03-05|14:05.09|Peña D'Ávila \"Ñoño\"||Pendiente|F'7|%4|0|%5|%6||0|79'ñ")
                                  .arg(cliente)
                                  .arg(k.producto)
                                  .arg(k.guardado)
                                  .arg(concepto, k.especie, supervisor)});
        // The order counts: the entry's copy comes first and the journal's after it, 11 and 9
        // being the table numbers used in the outbox.
        QStringList salida{Esperada(11, "A", Copia("CXPG", UltimoId("CXPG")))};
        if (QString(k.caja).isEmpty()) {
            EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), "0");
        } else {
            // Cash paid out to the third party is a payment; cash it hands in is filed as received.
            const QString clase = QString(k.caja).startsWith(u'-') ? "Pago Proveedores" : "Recibido Terceros";
            // MESERO joins the name and the id of the party, OK repeats the invoice, and IDMESA
            // stays empty, unlike the 88 a settlement writes.
            EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ESPECIE, MESERO, ESTADO, HORA, OK, CONCEPTO, "
                            "USUARIO, DETALLE, IDFACTURA, IDMESA FROM ComanCyG"),
                      QStringList{QString("%1|1|%2|2024-03-05|%3|Peña D'Ávila \"Ñoño\" %4|Cancelado|14:05:09|F'7|"
                                          "%5|%6|%7|F'7|")
                                      .arg(k.producto, k.caja, k.especie)
                                      .arg(cliente)
                                      .arg(clase, kUsuario, concepto)});
            salida << Esperada(9, "A", Copia("ComanCyG", UltimoId("ComanCyG")));
        }
        EXPECT_EQ(Salida(), salida);
    }
}

TEST_F(CuentasTest, AThirdPartyMissingFromTheRegisterStillGetsItsEntry) {
    // Nobody is registered under id 999. The entry is kept with an empty name and 0 as the
    // document, so the debt is not lost.
    Debito(999, 100, "Nota");
    EXPECT_EQ(Filas("SELECT IDEMPLEADO, NOMBRE, TERCERO FROM CXPG"), QStringList{"999||0"});
}

// What a settlement moves in the till: settled payables are paid out to a supplier, settled
// receivables are a customer's money coming in.
TEST_F(CuentasTest, SettlingAPayableIsASupplierPaymentAndAReceivableACustomersMoney) {
    struct Caso {
        const char* nombre;
        bool debito;
        const char* concepto;
    };
    for (const Caso& c : {Caso{"a supplier's invoice", false, "Pago Proveedores"}, Caso{"a sale on credit", true, "Abonos Clientes"}}) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar("DELETE FROM ComanCyG");
        // Registered as ND so that no cash row arises here, and the one row found below comes from
        // the settlement.
        const long long id = c.debito ? Debito(cliente, 6000, "Consumo Factura N° 9", "ND", "9") : Credito(cliente, 6000, "Compras y Gastos", "ND", "9");
        ASSERT_TRUE(dao.setCerrarRegistro(id, "Efectivo"));
        EXPECT_EQ(Filas("SELECT CONCEPTO || '|' || NOMBREPRODUCTO FROM ComanCyG"), QStringList{QString("%1|%1").arg(c.concepto)});
    }
}

TEST_F(CuentasTest, ADepositOfTheReservationsAccountNamesItInTheTill) {
    // Party 1 is the reservations account, here called CENTRAL RESERVAS; the till shows that name
    // followed by the id.
    Credito(1, 40000, "Abono Reserva 15/03/2024", "Efectivo", "12");
    EXPECT_EQ(Filas("SELECT VALOR, MESERO, IDFACTURA FROM ComanCyG"), QStringList{"40000|CENTRAL RESERVAS 1|12"});
}

// A customer's money paid in is booked in the journal by whatever means brought it, the ledger
// taking it from there; a note moves no money and gets no row.
TEST_F(CuentasTest, ACustomersDepositGetsItsJournalRowUnderTheMeansThatBroughtIt) {
    struct Caso {
        const char* especie;
        bool fila;
    } casos[] = {{"Efectivo", true}, {"Cheque", true}, {"Tarjeta", true}, {"Consignacion", true},
                 {"NC", false}, {"ND", false}, {"Crédito", false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.especie);
        db().Ejecutar("DELETE FROM ComanCyG");
        Moneda v(40000);
        // The last argument changes the rule: under this concept card and deposit payments get a
        // row as well, which the default concept of the first test denies them.
        dao.registrarCredito(1, "ignorado", v, "Abono Reserva 15/03/2024", k.especie, "12", conceptos::kAbonosClientes);
        EXPECT_EQ(Filas("SELECT CONCEPTO, ESPECIE, VALOR, IDFACTURA FROM ComanCyG"),
                  k.fila ? QStringList{QString("Abonos Clientes|%1|40000|12").arg(k.especie)} : QStringList{});
    }
}

// The cash row of an entry paid on the spot, or its outbox copy, is refused by the database.
class RegistroFallidoTest : public CuentasTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(RegistroFallidoTest, RollsBackTheEntryWithItsCashRow) {
    // The condition narrows the refusal: with NEW.TABLA = 9 the journal row itself is accepted and
    // its outbox copy fails, which must still undo the row and the entry.
    RechazarEscrituras(GetParam().first, "INSERT", GetParam().second);
    Moneda v(5000);
    EXPECT_THROW(dao.RegistrarDebito(cliente, "Cajero", v, "Consumo", "Efectivo", "3"), plataforma::ErrorBD);
    EXPECT_THROW(dao.registrarCredito(cliente, "", v, "Abono", "Cheque", "3"), plataforma::ErrorBD);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM CXPG"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
}

INSTANTIATE_TEST_SUITE_P(Fallos, RegistroFallidoTest,
                         ::testing::Values(std::pair{"ComanCyG", ""}, std::pair{"COMUNICACIONES", "NEW.TABLA = 9"}));

// A collected sale on credit is a customer's money in the till: "Abonos Clientes", never a
// supplier payment.
TEST_F(CuentasTest, SettlingBooksThePaymentOnceOnly) {
    const long long id = Debito(cliente, 30000, "Consumo Factura N° 55", "ND", "55");
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    A(18, 0, 1);
    // The working date moves one day past the registration, so the payment date cannot be mistaken
    // for the entry's own 5 March.
    Estado().FechaSistema = QDate(2024, 3, 6);
    ASSERT_TRUE(dao.setCerrarRegistro(id, "Cheque"));
    EXPECT_EQ(Filas("SELECT ESTADO, ESPECIE, SUPERVISOR, FECHAPAGO, VALOR FROM CXPG"),
              QStringList{QString("Cancelado|Cheque|%1|2024-03-06|30000").arg(kUsuario)});
    // Here the collected money keeps the sign of the receivable, 30000 into the till, and the row
    // is dated with the settlement's day and time.
    EXPECT_EQ(Filas("SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, ESTADO, IDFACTURA, "
                    "CONCEPTO FROM ComanCyG"),
              QStringList{QString("88|Abonos Clientes|1|30000|2024-03-06|18:00:01|Peña D'Ávila \"Ñoño\" %1|Cheque|"
                                  "Cancelado|55|Abonos Clientes")
                              .arg(cliente)})
        << "the collection names the invoice it settles, so that the voucher finds the means it was sold with";
    const QStringList salida{Esperada(11, "A", Copia("CXPG", id)), Esperada(9, "A", Copia("ComanCyG", UltimoId("ComanCyG")))};
    EXPECT_EQ(Salida(), salida);

    // A second settlement (a double click, another station) and an unknown entry change nothing.
    EXPECT_FALSE(dao.setCerrarRegistro(id, "Efectivo"));
    // An id that does not exist gives false, as does an entry already settled; no exception is
    // thrown.
    EXPECT_FALSE(dao.setCerrarRegistro(id + 100, "Efectivo"));
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), "1");
    // Still the means of the first settlement: the second call with Efectivo must not overwrite
    // it.
    EXPECT_EQ(Texto("SELECT ESPECIE FROM CXPG"), "Cheque");
    EXPECT_EQ(Salida(), salida);
}

TEST_F(CuentasTest, ASettlementWhoseCashRowFailsLeavesTheEntryPending) {
    const long long id = Debito(cliente, 30000, "Consumo");
    // Set after the entry is registered, so that the settlement is what meets the refusal.
    RechazarEscrituras("ComanCyG", "INSERT");
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    EXPECT_THROW(dao.setCerrarRegistro(id, "Efectivo"), plataforma::ErrorBD);
    EXPECT_EQ(Filas("SELECT ESTADO, ESPECIE FROM CXPG"), QStringList{"Pendiente|"});
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(CuentasTest, BalancesAndTheListOfDebts) {
    const int proveedor = Tercero("Abarrotes Ñ", "800");
    EXPECT_EQ(dao.getSaldoTercero(cliente), Moneda());
    // The party cliente exists but has no entries, so it does not appear even with the four roles
    // asked for.
    EXPECT_TRUE(FilasDe(dao.ListaDeudas(true, true, true, true)).isEmpty());
    Debito(cliente, 20000, "Consumo Factura N° 1");
    Credito(cliente, 5000, "Nota");
    Credito(proveedor, 70000, "Compras y Gastos", "ND", "F-1");
    const long long saldada = Debito(proveedor, 1000, "Nota");
    dao.setCerrarRegistro(saldada, "Efectivo");
    EXPECT_EQ(dao.getSaldoTercero(cliente), Moneda(15000));
    // -70000 + 1000 = -69000: this balance includes the settled entry, while the lists below count
    // pending ones and show -70000.
    EXPECT_EQ(dao.getSaldoTercero(proveedor), Moneda(-69000));
    // The columns are id, name, balance, receivables and payables; 20000 - 5000 = 15000, and a
    // side without entries comes out empty.
    EXPECT_EQ(FilasDe(dao.ListaDeudas(false, false, false, false)),
              (QStringList{QString("%1|Abarrotes Ñ|-70000||70000").arg(proveedor),
                           QString("%1|Peña D'Ávila \"Ñoño\"|15000|20000|5000").arg(cliente)}));
    EXPECT_EQ(FilasDe(dao.CuentasProveedores()), QStringList{QString("%1|Abarrotes Ñ|-70000").arg(proveedor)});
    EXPECT_EQ(FilasDe(dao.FacturasCuentasProveedores(proveedor)), QStringList{QString("F-1|-70000|2024-03-05|%1").arg(kUsuario)});
}

// The list of debts narrowed to the roles chosen: any of them lets a party in, none lists all.
TEST_F(CuentasTest, TheListOfDebtsKeepsThePartiesOfTheChosenRoles) {
    // Creates a party with just the roles named and a debt of 1000, without which it would not be
    // listed at all.
    const auto con = [&](const char* nombre, const char* roles) {
        const int id = Tercero(nombre, QString("doc-") + nombre, 0, false);
        for (const char* r : {"CLIENTE", "PROVEEDOR", "EMPLEADO", "OTRO"})
            if (QString(roles).split(',').contains(r)) db().Ejecutar(QString("UPDATE TERCEROS SET %1 = 1 WHERE IDTERCERO = ?").arg(r), id);
        Debito(id, 1000, "Nota");
    };
    con("Cliente", "CLIENTE");
    con("Proveedor", "PROVEEDOR");
    con("Empleado", "EMPLEADO");
    con("Otro", "OTRO");
    con("Sin Rol", "");
    con("Cliente Proveedor", "CLIENTE,PROVEEDOR");
    con("Empleado Otro", "EMPLEADO,OTRO");
    struct Caso {
        bool cliente, proveedor, empleado, otro;
        QStringList nombres;
    };
    // Sin Rol, a party with no role, turns up when otro is asked for, and a party with two roles
    // appears once even if both are chosen.
    const std::vector<Caso> casos{
        {false, false, false, false,
         {"Cliente", "Cliente Proveedor", "Empleado", "Empleado Otro", "Otro", "Proveedor", "Sin Rol"}},
        {true, false, false, false, {"Cliente", "Cliente Proveedor"}},
        {false, true, false, false, {"Cliente Proveedor", "Proveedor"}},
        {false, false, true, false, {"Empleado", "Empleado Otro"}},
        {false, false, false, true, {"Empleado Otro", "Otro", "Sin Rol"}},
        {true, true, false, false, {"Cliente", "Cliente Proveedor", "Proveedor"}},
        {true, true, true, true,
         {"Cliente", "Cliente Proveedor", "Empleado", "Empleado Otro", "Otro", "Proveedor", "Sin Rol"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombres.join(",").toStdString());
        QStringList nombres;
        for (auto rs = dao.ListaDeudas(c.cliente, c.proveedor, c.empleado, c.otro); !rs.Eof(); rs.MoveNext())
            nombres << rs.Texto("NOMBRE");
        EXPECT_EQ(nombres, c.nombres);
    }
}

TEST_F(CuentasTest, StatementsOfAThirdPartyUpToADate) {
    Entrada(cliente, 100, "Consumo 'a' 50%", QDate(2024, 3, 1));
    Entrada(cliente, 200, "Consumo b", QDate(2024, 3, 4));
    Entrada(cliente, -50, "Nota", QDate(2024, 3, 5));
    Entrada(cliente, 999, "Pagado", QDate(2024, 3, 2), "Cancelado", "Efectivo");
    const auto conceptos = [&](plataforma::Recordset rs) {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("CONCEPTO");
        return l;
    };
    EXPECT_EQ(conceptos(dao.CuentaTercero(cliente, "")), (QStringList{"Consumo 'a' 50%", "Consumo b", "Nota"}));
    // The limit is inclusive and may be written day first or year first; an empty one, as above,
    // means no limit.
    EXPECT_EQ(conceptos(dao.CuentaTercero(cliente, "04/03/2024")), (QStringList{"Consumo 'a' 50%", "Consumo b"}));
    EXPECT_EQ(conceptos(dao.CuentaTercero(cliente, "2024/03/01")), QStringList{"Consumo 'a' 50%"});
    const QString nombre = "Peña D'Ávila \"Ñoño\"";
    EXPECT_EQ(FilasDe(dao.listaTotales(nombre, "04/03/2024")), (QStringList{"100|Consumo 'a' 50%", "200|Consumo b"}));
    // The typed text is matched literally, "%" included.
    EXPECT_EQ(conceptos(dao.listaFiltro(nombre, "05/03/2024", "50%")), QStringList{"Consumo 'a' 50%"});
    EXPECT_EQ(conceptos(dao.listaFiltro(nombre, "05/03/2024", "'a'")), QStringList{"Consumo 'a' 50%"});
    // In a LIKE pattern _ stands for one character and would match the three concepts; the empty
    // result shows that it is taken as typed.
    EXPECT_TRUE(conceptos(dao.listaFiltro(nombre, "05/03/2024", "_")).isEmpty());
    // An empty second date leaves the period open at the end. The row has no payment date, so the
    // period is measured on FECHA, 2 March, which the range starting on 3 March misses.
    EXPECT_EQ(FilasDe(dao.getCuentaCerradaTercero(cliente, "01/03/2024", "")), QStringList{"2024-03-02|Pagado|999|Efectivo"});
    EXPECT_TRUE(FilasDe(dao.getCuentaCerradaTercero(cliente, "03/03/2024", "05/03/2024")).isEmpty());
    EXPECT_TRUE(respondedor().registros.empty());
}

// A date that does not read is the caller's error to show: the class throws and shows nothing.
TEST_F(CuentasTest, ADateThatDoesNotReadThrowsWithoutAMessage) {
    // Three kinds of bad date: a day that does not exist, a word, and an empty text, which
    // listaFiltro refuses although CuentaTercero accepts it.
    const std::function<void()> llamadas[] = {
        [&] { dao.CuentaTercero(cliente, "31/02/2024"); },
        [&] { dao.listaTotales("x", "mañana"); },
        [&] { dao.listaFiltro("x", "", "a"); },
        [&] { dao.getCuentaCerradaTercero(cliente, "ayer", "hoy"); },
        [&] {
            // Held in a variable because totalCxPg writes the normalised date back into it.
            QString dia = "ayer";
            dao.totalCxPg(dia);
        },
        [&] {
            QString desde = "ayer", hasta = "05/03/2024";
            dao.getCreditos(desde, hasta);
        },
    };
    for (const auto& llamada : llamadas) EXPECT_THROW(llamada(), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(CuentasTest, PrepaidAccountsShowTopUpsAndConsumptions) {
    Credito(2, 50000, "01 - 7'ñ", "Efectivo");
    Credito(2, 50000, "01 - 7'ñ", "Cheque");
    Debito(2, 30000, "01 - 7'ñ", "ND", "901");
    Debito(2, 999, "02 - 7'ñ", "ND", "902");
    // -50000 - 50000 + 30000 = -70000: a negative balance is money the customer still has. The
    // statement below turns the signs round, so top-ups read positive. Code 02 is another account
    // under the same document, and its 999 stays out.
    EXPECT_EQ(dao.getSaldoPrePago("01", "7'ñ"), Moneda(-70000));
    EXPECT_EQ(dao.getSaldoPrePago("01", "78"), Moneda());
    EXPECT_EQ(FilasDe(dao.getCuentaPrePago("01", "7'ñ")),
              (QStringList{"50000|ABONO Efectivo|2024-03-05", "50000|ABONO Cheque|2024-03-05",
                           "-30000|CONSUMO FACTURA N° 901|2024-03-05"}));
}

TEST_F(CuentasTest, CreditsOfAPeriodCutTheInvoiceNumberOutOfTheConcept) {
    Entrada(cliente, 1000, "Consumo Factura N° 345", QDate(2024, 3, 1), "Pendiente", "ND", "345");
    Entrada(cliente, 2000, "Cortesia Factura N° 346", QDate(2024, 3, 2), "Pendiente", "ND", "346");
    Entrada(cliente, 3000, "Consumo Factura N° 347", QDate(2024, 3, 9), "Pendiente", "ND", "347");
    Entrada(cliente, 4000, "Consumo Factura N° 348", QDate(2024, 3, 2), "Cancelado", "ND", "348");
    QString desde = "01/03/2024", hasta = "05/03/2024";
    auto rs = dao.getCreditos(desde, hasta);
    // The dates are rewritten in place with the year first.
    EXPECT_EQ(desde, "2024/03/01");
    EXPECT_EQ(hasta, "2024/03/05");
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto("NOMBRE") + "|" + rs.Texto("DEUDA") + "|" + rs.Texto("FACTURA N°");
    // Invoice 347 falls after the period and 348 is settled. Cortesia is one letter longer than
    // Consumo, and its number comes back with a space in front, as a cut at a fixed position
    // gives.
    EXPECT_EQ(l, (QStringList{"Peña D'Ávila \"Ñoño\"|1000|345", "Peña D'Ávila \"Ñoño\"|2000| 346"}));
    QString dia = "01/03/2024";
    EXPECT_EQ(dao.totalCxPg(dia), Moneda());
    EXPECT_EQ(dia, "2024/03/01");
}

TEST_F(CuentasTest, DeletingTheEntriesOfASaleOrOfASupplierInvoice) {
    const int proveedor = Tercero("Lácteos", "800");
    const long long consumo = Debito(cliente, 1000, "Consumo Factura N° 345", "ND", "345");
    Debito(cliente, 2000, "Cortesia Factura N° 345", "ND", "345");
    const long long otra = Debito(proveedor, 3000, "Consumo Factura N° 345", "ND", "345");
    const long long compra = Credito(proveedor, 9000, "Compras y Gastos", "ND", "F'ñ");
    const long long ajena = Debito(cliente, 500, "Consumo Factura N° 346", "ND", "346");
    dao.setCerrarRegistro(compra, "Efectivo");
    // Taken before the deletion, since the outbox must carry the rows as they were and afterwards
    // there is nothing left to copy.
    const QString copiaConsumo = Copia("CXPG", consumo), copiaCompra = Copia("CXPG", compra);
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    {
        // A piece of the reversal's unit of the day.
        UnidadDelDia tx(db());
        EXPECT_EQ(DAO_CxPg::AnularCuentasVenta(db(), 345), 3) << "every receivable of the invoice, whoever it names";
        tx.confirmar();
    }
    dao.EliminarCompra("F'ñ", proveedor);
    // Repeated on purpose: the second call finds no row and must queue nothing, hence four outbox
    // rows, three receivables and one purchase.
    dao.EliminarCompra("F'ñ", proveedor);
    EXPECT_EQ(Salida().first(), Esperada(11, "E", copiaConsumo));
    EXPECT_EQ(Salida().last(), Esperada(11, "E", copiaCompra));
    EXPECT_EQ(Salida().size(), 4);
    // The receivable of invoice 346 is what remains; the purchase went although it was already
    // settled.
    EXPECT_EQ(Filas("SELECT CONCEPTO, IDEMPLEADO FROM CXPG ORDER BY IDCOMANDA"),
              (QStringList{QString("Consumo Factura N° 346|%1").arg(cliente)}));
    EXPECT_NE(otra, 0);
    EXPECT_NE(ajena, 0);
}

TEST_F(CuentasTest, HowAnInvoiceWasPaid) {
    const int proveedor = Tercero("Lácteos", "800");
    const long long compra = Credito(proveedor, 9000, "Compras y Gastos", "ND", "F-1");
    EXPECT_EQ(dao.getPagoFacturaProveedor(proveedor, "F-1").Valor, Moneda());
    // The purchase is registered but unpaid, and until it is settled the class answers that the
    // invoice does not exist.
    EXPECT_FALSE(dao.ExisteFacturaProveedor("F-1", proveedor));
    // Two days later, so that Fecha, 5 March, and FechaPago, 7 March, can be told apart.
    Estado().FechaSistema = QDate(2024, 3, 7);
    dao.setCerrarRegistro(compra, "Cheque");
    const RegPagoCuenta p = dao.getPagoFacturaProveedor(proveedor, "F-1");
    EXPECT_EQ(p.Valor, Moneda(-9000));
    EXPECT_EQ(p.Fecha, "2024-03-05");
    EXPECT_EQ(p.FechaPago, "2024-03-07");
    EXPECT_EQ(p.Especie, "Cheque");
    EXPECT_EQ(p.Nombre, "Lácteos");
    EXPECT_TRUE(p.Hora.isEmpty());
    EXPECT_TRUE(dao.ExisteFacturaProveedor("F-1", proveedor));
    EXPECT_FALSE(dao.ExisteFacturaProveedor("F-1", cliente));
    const long long credito = Debito(cliente, 1200, "Consumo Factura N° 88", "ND", "88");
    dao.setCerrarRegistro(credito, "Efectivo");
    EXPECT_EQ(dao.getPagoFacturaCredito(88).Valor, Moneda(1200));
    // An invoice without a payment gives a zero value and no error.
    EXPECT_EQ(dao.getPagoFacturaCredito(89).Valor, Moneda());
}

TEST_F(CuentasTest, TheConsecutiveReadsTheFirstEntryWithOkZero) {
    EXPECT_EQ(dao.consecutivo(), 0);
    Debito(cliente, 1, "a", "ND", "");
    Debito(cliente, 1, "b", "ND", "42");
    // Still 0: entry a comes first and has no invoice, so the 42 of entry b is not reached.
    EXPECT_EQ(dao.consecutivo(), 0);
    db().Ejecutar("UPDATE CXPG SET IDFACTURA = 'F-7' WHERE CONCEPTO = 'a'");
    // F-7 is not a number, and the failure to read it is thrown to the caller rather than shown.
    EXPECT_THROW(dao.consecutivo(), plataforma::ErrorBD);
    EXPECT_TRUE(respondedor().registros.empty());
}

} // namespace
