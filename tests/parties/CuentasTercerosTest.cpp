// Paying a third party's whole account, its statement and payments as the account screens show
// them, and a person's attendance of the month.
#include "purchases/PruebaDiario.h"

#include "parties/DAO_CxPg.h"
#include "platform/ErrorBD.h"
#include "parties/pantallas/LogicaCuentasTerceros.h"
#include "staff/DAO_Program.h"

#include <QRegularExpression>
#include <array>

using namespace CuentasTerceros;

namespace {

// Checks the account of one supplier from entry to payment, and the lists the account screens
// build. Registrar writes entries through DAO_CxPg, Fechar moves the newest one to the date a case
// needs, and PagarCuentaTercero then settles what is pending up to a limit and books one row in
// the journal ComanCyG. That row is compared with the statement read beforehand and with the
// outbox rows in COMUNICACIONES. The later tests, on runs of payments, hours of stay and monthly
// attendance, do not go through that payment.
class CuentasTercerosTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        proveedor = Tercero("Lácteos Ñuble", "800-1");
    }
    // An entry as the registering members write it.
    void Registrar(bool debito, int valor, const QString& especie, const QString& factura = {}) {
        // The registering members work on the caller's Moneda, so each entry gets a variable of
        // its own.
        Moneda v(valor);
        if (debito)
            dao.RegistrarDebito(proveedor, kUsuario, v, "Nota", especie, factura);
        else
            dao.registrarCredito(proveedor, kUsuario, v, "Compras y Gastos", especie, factura);
    }
    void Fechar(const QDate& fecha) {
        // Dates the entry with the highest id, so it has to follow directly the registration it is
        // meant for.
        db().Ejecutar("UPDATE CXPG SET FECHA = ? WHERE IDCOMANDA = (SELECT MAX(IDCOMANDA) FROM CXPG)", fecha);
    }
    Moneda Diario(const QString& condicion = "CONCEPTO = 'Pago Proveedores' AND IDMESA = '88'") {
        // With no matching rows SUM gives NULL, which has to read as zero for the sums below to
        // hold.
        return Moneda::DesdeVariant(db().Query("SELECT SUM(VALOR) AS S FROM ComanCyG WHERE " + condicion).Campo("S"));
    }
    int proveedor = 0;
    DAO_CxPg dao;
};

TEST_F(CuentasTercerosTest, PayingTheAccountBooksWhatTheStatementShowsAndNothingAfterTheLimit) {
    struct Entrada {
        bool debito;
        int valor;
        const char* especie;
        const char* factura;
        int diasAntes;  // before the working date; negative: after the limit
    };
    struct Caso {
        const char* que;
        std::vector<Entrada> entradas;
        int saldadas;
        // Receivables count positive and payables negative. In the second case 10000 - 2500 - 7500
        // = 0, yet three entries are settled and a row of 0 is expected; in the third 30000 -
        // 12000 leaves 18000, which comes in from a customer.
        int diario;  // VALOR of the payment's journal row
        // Its concept: a collected receivable is a customer's money, never a supplier payment.
        const char* concepto = "Pago Proveedores";
    } casos[] = {
        {"three supplier invoices", {{false, 1000, "ND", "501", 3}, {false, 2000, "ND", "502", 2}, {false, 3000, "ND", "503", 1}}, 3, -6000},
        {"a debit, a credit note and a partial payment in cash",
         {{true, 10000, "ND", "", 4}, {false, 2500, "NC", "", 3}, {false, 7500, "Efectivo", "", 2}}, 3, 0},
        {"a receivable partly paid by cheque",
         {{true, 30000, "ND", "77", 2}, {false, 12000, "Cheque", "", 1}}, 2, 18000, "Abonos Clientes"},
        {"an entry after the limit stays pending", {{false, 4000, "ND", "9", 1}, {false, 900, "ND", "10", -1}}, 1, -4000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        db().Ejecutar("DELETE FROM CXPG");
        db().Ejecutar("DELETE FROM ComanCyG");
        for (const Entrada& e : c.entradas) {
            Registrar(e.debito, e.valor, e.especie, e.factura);
            // diasAntes 3 gives 2 March; -1 gives 6 March, one day past the limit.
            Fechar(QDate(2024, 3, 5).addDays(-e.diasAntes));
        }
        const QDate limite(2024, 3, 5);
        const EstadoCuenta antes = LeerEstadoCuenta(proveedor, limite);
        // Entries registered in cash or by cheque already left a row of their own in the journal,
        // 7500 in the second case, so the payment is measured as the change in the total.
        const Moneda cajaAntes = Diario("1 = 1");
        // Clears the outbox rows of the registrations, leaving Salida() with those of the payment.
        db().Ejecutar("DELETE FROM COMUNICACIONES");

        const auto pago = dao.PagarCuentaTercero(proveedor, "Lácteos Ñuble", limite, "Efectivo");

        EXPECT_EQ(pago.Entradas, c.saldadas);
        EXPECT_EQ(pago.Valor, antes.Saldo) << "the journal books the statement's balance";
        EXPECT_EQ(pago.Valor, Moneda(c.diario));
        EXPECT_EQ(Diario(QString("CONCEPTO = '%1' AND NOMBREPRODUCTO = '%1' AND IDMESA = '88'").arg(c.concepto)), Moneda(c.diario));
        EXPECT_EQ(Diario("1 = 1"), cajaAntes + Moneda(c.diario));
        EXPECT_TRUE(LeerEstadoCuenta(proveedor, limite).Entradas.empty());
        const QString primera = c.entradas.front().factura;
        // The settled entries take the invoice of the oldest one: with 501, 502 and 503 the
        // expected list holds just 501.
        EXPECT_EQ(Filas("SELECT DISTINCT IDFACTURA FROM CXPG WHERE ESTADO = 'Cancelado'"), QStringList{primera});
        EXPECT_EQ(Filas("SELECT DISTINCT ESPECIE || '|' || SUPERVISOR || '|' || FECHAPAGO FROM CXPG WHERE ESTADO = 'Cancelado'"),
                  QStringList{"Efectivo|" + kUsuario + "|2024-03-05"});
        EXPECT_EQ(Filas("SELECT MESERO || '|' || ESPECIE || '|' || IDFACTURA || '|' || ESTADO FROM ComanCyG WHERE IDCOMANDA = ?",
                        pago.IdComanCyG),
                  QStringList{QString("Lácteos Ñuble %1|Efectivo|%2|Cancelado").arg(proveedor).arg(primera)});
        // Each settled entry goes out as it now is, then the journal row.
        QStringList esperada;
        // The copies are read after the payment, so they carry the settled state; date and then id
        // is the order the outbox must follow.
        for (const QString& id : Filas("SELECT IDCOMANDA FROM CXPG WHERE ESTADO = 'Cancelado' ORDER BY FECHA, IDCOMANDA"))
            esperada << Esperada(11, "A", Copia("CXPG", id.toLongLong()));
        esperada << Esperada(9, "A", Copia("ComanCyG", pago.IdComanCyG));
        EXPECT_EQ(Salida(), esperada);
    }
}

TEST_F(CuentasTercerosTest, NothingToPayWritesNothingAndAFailureKeepsEverythingPending) {
    // Nothing pending up to the limit.
    Registrar(false, 900, "ND", "10");
    Fechar(QDate(2024, 3, 9));
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    // No entries is not the same as a balance of 0: here not even a journal row is written.
    EXPECT_EQ(dao.PagarCuentaTercero(proveedor, "Lácteos Ñuble", QDate(2024, 3, 5), "Efectivo").Entradas, 0);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), "0");
    // The journal refuses the payment's row: the settled entries and their outbox rows go back too.
    RechazarEscrituras("ComanCyG", "INSERT");
    // With the limit moved to 9 March the entry is due, so the payment gets as far as the refused
    // journal row before it fails.
    EXPECT_THROW(dao.PagarCuentaTercero(proveedor, "Lácteos Ñuble", QDate(2024, 3, 9), "Efectivo"), plataforma::ErrorBD);
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Texto("SELECT ESTADO FROM CXPG"), "Pendiente");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
}

TEST_F(CuentasTercerosTest, TwoStationsPayingOneAccountAtOnceSettleEachEntryOnce) {
    for (int i = 0; i < 4; ++i) Registrar(false, 1000 * (i + 1), "ND", QString::number(600 + i));
    const auto r = EnEstaciones(ruta(), 2, 1, [this](clsConnAdmin& c, int, int) -> qint64 {
        return DAO_CxPg().PagarCuentaTercero(proveedor, "Lácteos Ñuble", QDate(2024, 3, 5), "Efectivo", c).Entradas;
    });
    ASSERT_TRUE(r.errores.isEmpty()) << r.errores.join(u'\n').toStdString();
    ASSERT_EQ(r.valores.size(), 2);
    // The split between the stations is left open, as it depends on who gets there first. The sum
    // of 4, with 1000 + 2000 + 3000 + 4000 = 10000 booked once, shows that no entry was paid
    // twice.
    EXPECT_EQ(r.valores[0] + r.valores[1], 4);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE ABS(VALOR) > 0"), "1") << "the payment is booked once";
    EXPECT_EQ(Diario(), Moneda(-10000));
    EXPECT_EQ(Salida().filter(QRegularExpression("^11\\|A\\|")).size(), 8) << "4 registered, 4 settled";
}

TEST_F(CuentasTercerosTest, PaymentsAreGroupedByRunsOfPaymentDatesNewestFirst) {
    auto pagado = [this](const QDate& fecha, int valor, const QVariant& fechaPago) {
        db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, NOMBRE, ESTADO, CONCEPTO, FECHAPAGO) "
                      "VALUES (?, 'Cuenta Por Pagar', 1, ?, ?, 'Lácteos Ñuble', 'Cancelado', 'Compras y Gastos', ?)",
                      proveedor, valor, fecha, fechaPago);
    };
    pagado(QDate(2024, 3, 1), -1000, QDate(2024, 3, 2));
    pagado(QDate(2024, 3, 2), -2500, QDate(2024, 3, 2));
    pagado(QDate(2024, 3, 5), -700, QDate(2024, 3, 6));
    // A payment date never written forms a block of its own, and the walk ends.
    pagado(QDate(2024, 3, 6), 0, QVariant(QMetaType(QMetaType::QString)));
    QStringList l;
    for (const LineaPagos& p : AgruparPagos(LeerPagos("Lácteos Ñuble"), QDate(2024, 3, 5)))
        l << p.Celdas.join('|') + (p.Total ? "" : QString(" #%1").arg(p.Bloque));
    // A total line closes each run of equal payment dates. Its first cell has the date of the
    // entry that opens the next run, or a full date after the last one, and its last cell the date
    // passed in. Newest first, the totals are empty for 0, then -700, then -2500 - 1000 = -3500;
    // the block mark goes 0, 1, 0.
    EXPECT_EQ(l, (QStringList{"06/03|Compras y Gastos|| #0",
                              "05/03|Valor Total  ||05/03/2024",
                              "05/03|Compras y Gastos|-700|06/03/2024 #1",
                              "02/03|Valor Total  |-700|05/03/2024",
                              "02/03|Compras y Gastos|-2.500|02/03/2024 #0",
                              "01/03|Compras y Gastos|-1.000|02/03/2024 #0",
                              "02/03/2024|Valor Total  |-3.500|05/03/2024"}));
    EXPECT_TRUE(AgruparPagos({}, QDate(2024, 3, 5)).empty());
}

TEST(Permanencia, HoursAndMinutesWithTheNightAfterTheDate) {
    // From 08:15 to 17:40 is 9:25. A departure at 02:10 after an arrival at 22:30 belongs to the
    // next day: 1:30 before midnight plus 2:10 makes 3:40. If either time is missing the result is
    // ---.
    const std::vector<std::array<const char*, 3>> casos = {
        {"08:15:00", "17:40:00", "9:25"},  {"22:30:00", "02:10:00", "3:40"}, {"18:05:00", "23:05:00", "5:00"},
        {"05:00:00", "13:00:00", "-16:00"}, {"9:05:00", "17:00:00", "7:55"},  {"08:15:00", "", "---"},
        {"", "17:00:00", "---"},
    };
    for (const auto& c : casos) EXPECT_EQ(Permanencia(c[0], c[1]), QString(c[2])) << c[0] << " " << c[1];
}

TEST_F(CuentasTercerosTest, AttendanceOfTheWorkingMonthInDateOrder) {
    auto dia = [this](const QDate& f, const QString& nombre, const QString& entrada, const QString& salida, int accesos) {
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Entrada, Salida, Accesos) VALUES (?, ?, ?, ?, ?)", f, nombre, entrada,
                      salida, accesos);
    };
    dia(QDate(2024, 3, 4), "Ana", "08:15:00", "17:40:00", 3);
    dia(QDate(2024, 3, 3), "Ana", "22:30:00", "", 1);          // a Sunday without departure
    dia(QDate(2024, 2, 28), "Ana", "08:00:00", "12:00:00", 1);  // another month
    dia(QDate(2024, 3, 4), "Beto", "08:00:00", "12:00:00", 1);  // another person
    QStringList l;
    for (const FilaAsistencia& f : FilasAsistencia(DAO_Program().getAsistenciaIndividual(" Ana ")))
        l << f.Celdas.join('|') + (f.Domingo ? " D" : "");
    // The padded name still finds Ana, and 3 March comes first although it was inserted second.
    // Its missing departure gives ---, D marks the Sunday, and the last cell runs 1, 2 down the
    // list.
    EXPECT_EQ(l, (QStringList{"03/03/2024|22:30:00||---|1|1 D", "04/03/2024|08:15:00|17:40:00|9:25|3|2"}));
    EXPECT_TRUE(DAO_Program().getAsistenciaIndividual("Nadie").empty());
}

}  // namespace
