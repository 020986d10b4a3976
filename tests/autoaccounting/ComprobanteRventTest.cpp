// The day results voucher: each step's lines in the vouchers of their rows' dates, the marks
// that make a rerun book nothing, the refusal of a voucher that does not balance, and a
// failure that leaves no mark without its lines.
#include "PruebaAuto.h"

#include <functional>

namespace {

// Number expected of the voucher for rows dated kDia: day 5, month 3 and year 2024 run together.
// The two constants must change together.
const QString A = QStringLiteral("Aut532024");  // 5 March 2024, without leading zeros
const QDate kDia(2024, 3, 5);

// One day to book. datos fills the tables through the fixture, and esperado is compared with
// Lineas() as a whole list, so the order of the lines counts as much as their amounts.
struct CasoRvent {
    const char* nombre;
    QString regimen;
    // Takes the fixture as an argument because the list of cases is built outside any running
    // test.
    std::function<void(PruebaAuto&)> datos;
    QStringList esperado;
    // Counts Rvent rows whose HORA still lacks the final '**' after the run. A case that leaves it
    // at 0 also demands the mark on rows that wrote no line.
    int sinMarca = 0;  // result rows left unbooked
};

using P = PruebaAuto;

// Called once for its size and again by each test, which picks its case by index, so the list has
// to come out the same on every call.
std::vector<CasoRvent> PasosRvent() {
    return {
        {"common regime: 116000 splits into 100000 and 16000; the cash receipt debits Caja", "Comun",
         [](P& p) {
             // Sales are stored positive and receipts negative. Here 116000 / 1.16 = 100000 of
             // base and 16000 of tax, both credited, against 116000 debited to Caja.
             p.Rvent("Venta Diaria", "Total Ventas", 116000);
             p.Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -116000);
         },
         {P::L(A, "414015001", "Ventas", 0, 100000, "Total Ventas"),
          P::L(A, "240820", "Impuesto Sobre las Ventas por Pagar", 0, 16000, "Total Ventas"),
          P::L(A, "110505001", "Caja", 116000, 0, "Ventas Efectivo")}},
        {"100000 gives its tax in whole pesos and the base as the rest, summing exactly", "Comun",
         [](P& p) {
             // 100000 / 1.16 = 86206.90, which leaves a tax of 13793.10. The tax is rounded to
             // 13793 and the base is 100000 - 13793 = 86207; the two lines therefore add up to the
             // sale.
             p.Rvent("Venta Diaria", "Total Ventas", 100000);
             p.Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -100000);
         },
         {P::L(A, "414015001", "Ventas", 0, 86207, "Total Ventas"),
          P::L(A, "240820", "Impuesto Sobre las Ventas por Pagar", 0, 13793, "Total Ventas"),
          P::L(A, "110505001", "Caja", 100000, 0, "Ventas Efectivo")}},
        {"a day with fractions of a peso: every line whole pesos, none moved by a peso, the voucher still balanced", "Comun",
         [](P& p) {
             // 116.000,60 splits into 100.000,5172 and 16.000,0828; the tip is 3.000,40 each side.
             // The units the fractions owe go to the largest fractions: the tax, the till, the tip.
             p.Rvent("Venta Diaria", "Total Ventas", 116000.6);
             // Cut to whole pesos, the credits are 100000 + 16000 + 3000 = 119000 and the debits
             // 116000 + 3000 = 119000, while each side is really 119001. The missing peso goes to
             // the largest fraction of its side: .5172 makes Ventas 100001 and .6 makes Caja
             // 116001.
             p.Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -116000.6);
             p.Rvent("Propinas Tarjeta", "Valor Recibido Tarjeta", -3000.4);
         },
         {P::L(A, "414015001", "Ventas", 0, 100001, "Total Ventas"),
          P::L(A, "240820", "Impuesto Sobre las Ventas por Pagar", 0, 16000, "Total Ventas"),
          P::L(A, "110505001", "Caja", 116001, 0, "Ventas Efectivo"), P::L(A, "237095001", "Otros Propinas", 0, 3000, "Propinas Tarjeta"),
          P::L(A, "111005001", "Bancos", 3000, 0, "Propinas Tarjeta")}},
        {"another regime, 'comun' in small letters included, books the whole sale; a card receipt of 0 writes nothing", "comun",
         [](P& p) {
             p.Rvent("Venta Diaria", "Total Ventas", 116000);
             // A card receipt debits the bank account under the card's own name, with the concept
             // as the detail; the receipts in cash above do the reverse of neither side, only the
             // name changes to Caja.
             p.Rvent("Ventas Tarjeta", "Visa", -116000);
             // Writes no line but must still be marked, since this case expects no unmarked row.
             p.Rvent("Ventas Tarjeta", "Master", 0);
         },
         {P::L(A, "414015001", "Ventas", 0, 116000, "Total Ventas"), P::L(A, "111005001", "Visa", 116000, 0, "Ventas Tarjeta")}},
        {"tips in cash and by card", "Comun",
         [](P& p) {
             // A tip row gives both of its lines, the credit to tips and the debit to till or
             // bank, so it balances without any sale.
             p.Rvent("Propinas Efectivo", "Valor Recibido Efectivo", -5000);
             p.Rvent("Propinas Tarjeta", "Valor Recibido Tarjeta", -3000);
         },
         {P::L(A, "237095001", "Otros Propinas", 0, 5000, "Propinas Efectivo"), P::L(A, "110505001", "Caja", 5000, 0, "Propinas Efectivo"),
          P::L(A, "237095001", "Otros Propinas", 0, 3000, "Propinas Tarjeta"), P::L(A, "111005001", "Bancos", 3000, 0, "Propinas Tarjeta")}},
        {"purchases paid by cheque against the archived purchase with its tax paid", "Comun",
         [](P& p) {
             // The payment is credited from this row, while its debits come from the archived
             // purchase: 11600 less 1600 of tax gives 10000 of expense. Without the purchase the
             // voucher would have one side only.
             p.Rvent("Compras y Gastos", "ComprasGastos Cheque", 11600);
             p.Compra("511095001", 11600, 1600);
         },
         {P::L(A, "111005001", "Bancos", 0, 11600, "ComprasGastos Cheque o Tarjeta"), P::L(A, "511095001", "Gastos", 10000, 0, "Papel"),
          P::L(A, "240801015", "Impuesto Sobre las Ventas por Pagar", 1600, 0, "Impuesto pagado CyG Diarias")}},
        {"each archived purchase's tax is deductible on the account of its tax, never on the sales tax owed", "Comun",
         [](P& p) {
             p.Rvent("Compras y Gastos", "ComprasGastos Cheque", 11900 + 10800);
             // Clears the tax names already set up, so that the two inserted next are the only
             // ones a purchase's tax can match.
             p.Db().Ejecutar("DELETE FROM XX0100 WHERE substr(NOMBRE, 1, 8) = 'Impuesto'");
             p.Db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto1', 'IVA', '19'), ('Impuesto2', 'Impoconsumo', '8')");
             // 11900 holds 1900 at 19% and 10800 holds 800 at 8%, each leaving 10000. The two
             // taxes must land on different accounts, 240801006 and 246405005.
             p.Compra("511095001", 11900, 1900, kDia, "Papel", QStringLiteral("09:00:00"), "IVA");
             p.Compra("620501001", 10800, 800, kDia, "Cerveza", QStringLiteral("09:05:00"), "Impoconsumo");
         },
         {P::L(A, "111005001", "Bancos", 0, 22700, "ComprasGastos Cheque o Tarjeta"), P::L(A, "511095001", "Gastos", 10000, 0, "Papel"),
          P::L(A, "240801006", "Impuesto Sobre las Ventas por Pagar", 1900, 0, "Impuesto pagado CyG Diarias"),
          P::L(A, "620501001", "Compras", 10000, 0, "Cerveza"),
          P::L(A, "246405005", "Impuesto Sobre las Ventas por Pagar", 800, 0, "Impuesto pagado CyG Diarias")}},
        {"cash purchases against a purchase on a 6 account (no tax line) and one on another class (no name)", "Comun",
         [](P& p) {
             // Must equal the two purchases, 20000 + 15000, for the voucher to balance.
             p.Rvent("Compras y Gastos", "ComprasGastos Efectivo", 35000);
             p.Compra("620501001", 20000, 0);
             p.Compra("140505001", 15000, 0, kDia, "Carne");
         },
         {P::L(A, "110505001", "Caja", 0, 35000, "ComprasGastos Efectivo"), P::L(A, "620501001", "Compras", 20000, 0, "Papel"),
          P::L(A, "140505001", "", 15000, 0, "Carne")}},
        {"customers' money paid in, in cash and by card: the till and the bank take it, the customers' advances owe it; a deposit "
         "applied to an invoice is that invoice's payment",
         "Comun",
         [](P& p) {
             p.Rvent("Abonos Clientes", "Efectivo", 30000);
             p.Rvent("Abonos Clientes", "Tarjeta", 20000);
             // The row that gets no line and no mark, hence the count of 1 that closes this case.
             p.Rvent("Abonos Clientes", "Cheque", -30000);
         },
         {P::L(A, "110505001", "Caja", 30000, 0, "Abonos Clientes"), P::L(A, "280505001", "Anticipos de Clientes", 0, 30000, "Abonos Clientes"),
          P::L(A, "111005001", "Bancos", 20000, 0, "Abonos Clientes Tarjeta"),
          P::L(A, "280505001", "Anticipos de Clientes", 0, 20000, "Abonos Clientes Tarjeta")},
         1},
        {"a supplier payment of the working date against the cash paid to suppliers", "Comun",
         [](P& p) {
             p.Rvent("Pago Proveedores", "Proveedor 1", -30000);
             // Dated the day before, so it is neither booked nor marked. Booked, it would open a
             // voucher of 4 March with 9000 on one side only.
             p.Rvent("Pago Proveedores", "Proveedor 1", -9000, QDate(2024, 3, 4));
             p.Rvent("Proveedores", "Pago Proveed. Efectivo", -30000);
         },
         {P::L(A, "220101001", "Proveedores Nacionales", 30000, 0, "Proveedor 1"), P::L(A, "110505001", "Caja", 0, 30000, "Pago Proveedores")},
         1},
        {"notes in whole pesos, halves to even; the sign picks the side; a posted note is passed over", "Comun",
         [](P& p) {
             // 1500.5 goes down to 1500 and 2501.5 below goes up to 2502, the even neighbour in
             // both. Both lines of a note carry the same rounded amount.
             p.Nota("NC", 1500.5, 530505001, "10:00:00");
             p.Nota("ND", 2501.5, 530505001, "10:00:00");
             // The negative value swaps the sides: the supplier is credited 800 and the note's
             // account debited.
             p.Nota("NC", -800, 530505002, "10:00:00");
             // The '**' at the end of the time marks it as posted, so no line of 900 is expected.
             p.Nota("NC", -900, 530505002, "10:00:00**");
         },
         {P::L(A, "220101001", "Proveedor A", 1500, 0, "NC Devolucion"), P::L(A, "530505001", "Proveedor A", 0, 1500, "NC Devolucion"),
          P::L(A, "220101001", "Proveedor A", 2502, 0, "ND Devolucion"), P::L(A, "530505001", "Proveedor A", 0, 2502, "ND Devolucion"),
          P::L(A, "220101001", "Proveedor A", 0, 800, "NC Devolucion"), P::L(A, "530505002", "Proveedor A", 800, 0, "NC Devolucion")}},
        {"credit purchases of the working date, one line per supplier, against the archived purchases", "Comun",
         [](P& p) {
             // Writes the debt straight into CXPG, with the third party's id in IDEMPLEADO and the
             // invoice in IDPRODUCTO. The id ends the supplier's account: 220101 and 37 give
             // 22010137.
             const auto credito = [&](const QString& nombre, double valor, int tercero, const QString& factura, const QString& hora) {
                 p.Db().Ejecutar("INSERT INTO CXPG (CONCEPTO, NOMBRE, VALOR, IDEMPLEADO, IDPRODUCTO, FECHA, HORA) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 QStringLiteral("Compras y Gastos"), nombre, valor, tercero, factura, kDia, hora);
             };
             credito("Proveedor A", -100000, 37, "F1", "08:00:00");
             credito("Proveedor B", -50000, 38, "F2", "08:10:00");
             // Joins F1 in a single line of 100000 + 20000 = 120000, whose detail names this later
             // invoice.
             credito("Proveedor A", -20000, 37, "F3", "08:20:00");
             // A single '*' is enough to keep this row out. With it the credits would be 177000
             // against a purchase of 170000.
             credito("Proveedor A", -7000, 37, "F4", "08:30:00*");
             p.Compra("620501001", 170000, 0);
         },
         {P::L(A, "620501001", "Compras", 170000, 0, "Papel"),
          P::L(A, "22010137", "Proveedor A", 0, 120000, "Factura F3 a Credito Compras y Gastos"),
          P::L(A, "22010138", "Proveedor B", 0, 50000, "Factura F2 a Credito Compras y Gastos")}},
        {"rows of three dates give three vouchers", "Simplificado",
         [](P& p) {
             // The expected list has the sales of the three dates first and their receipts after,
             // so booking goes step by step and not voucher by voucher.
             for (const QDate d : {QDate(2024, 11, 1), QDate(2024, 1, 11), QDate(2024, 12, 15)}) {
                 p.Rvent("Venta Diaria", "Total Ventas", 1000, d);
                 p.Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -1000, d);
             }
         },
         // 1 November and 11 January share one number, as the short form has always given.
         {P::L("Aut1112024", "414015001", "Ventas", 0, 1000, "Total Ventas"), P::L("Aut1112024", "414015001", "Ventas", 0, 1000, "Total Ventas"),
          P::L("Aut15122024", "414015001", "Ventas", 0, 1000, "Total Ventas"), P::L("Aut1112024", "110505001", "Caja", 1000, 0, "Ventas Efectivo"),
          P::L("Aut1112024", "110505001", "Caja", 1000, 0, "Ventas Efectivo"), P::L("Aut15122024", "110505001", "Caja", 1000, 0, "Ventas Efectivo")}},
    };
}

// The parameter is a position in PasosRvent(), so a failing test is named by number and the trace
// adds the case's text.
class CasosRvent : public PruebaAuto, public ::testing::WithParamInterface<int> {};

TEST_P(CasosRvent, EachStepBooksItsRowsOnceInBalancedVouchers) {
    // A copy, because the vector is a temporary and a reference to its element would dangle after
    // this statement.
    const CasoRvent c = PasosRvent()[GetParam()];
    SCOPED_TRACE(c.nombre);
    // Has to be set before the voucher is made, as it decides whether a sale is split into base
    // and tax.
    Estado().Regimen = c.regimen;
    c.datos(*this);
    const auto r = ContabilidadCaja(db()).ComprobanteDiarioRvent();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Lineas(), c.esperado);
    CadaComprobanteBalancea();
    // Every booked row is marked, and a second run adds nothing.
    EXPECT_EQ(Contar("Rvent WHERE substr(HORA, length(HORA) - 1) <> '**'"), c.sinMarca);
    // A CONGEN row needs both marks, the one in the time and the one in DETALLE1; missing either
    // makes it count.
    EXPECT_EQ(Contar("CONGEN WHERE substr(HORA, length(HORA) - 1) <> '**' OR DETALLE1 <> 'Si TAAA'"), 0);
    // A new object over the same database, so only what the first run stored can stop the rows
    // from being booked again. Having nothing to book must also return ok.
    const auto otra = ContabilidadCaja(db()).ComprobanteDiarioRvent();
    ASSERT_TRUE(otra.ok) << otra.error.toStdString();
    EXPECT_EQ(Lineas(), c.esperado);
}
// The range stops before the size, so a case added to the list gets its test with no change here.
INSTANTIATE_TEST_SUITE_P(Pasos, CasosRvent, ::testing::Range(0, static_cast<int>(PasosRvent().size())));

class ComprobanteRvent : public PruebaAuto {};

TEST_F(ComprobanteRvent, AnUnbalancedVoucherIsRefusedAndNothingIsWrittenOrMarked) {
    Estado().Regimen = QStringLiteral("Comun");
    // A sale with no receipt: 116000 in credits and no debit at all.
    Rvent("Venta Diaria", "Total Ventas", 116000);
    const auto r = ContabilidadCaja(db()).ComprobanteDiarioRvent();
    EXPECT_FALSE(r.ok);
    // The message has to carry the voucher's number, so that the user can tell which day does not
    // balance.
    EXPECT_TRUE(r.error.contains(A)) << r.error.toStdString();
    EXPECT_EQ(Contar("Konta"), 0);
    // The time stays as it was, which leaves the row available to a later run.
    EXPECT_EQ(Texto("SELECT HORA FROM Rvent"), "10:00:00");
}

TEST_F(ComprobanteRvent, AFailureAtALineLeavesNoMarkedRowWithoutItsLines) {
    Estado().Regimen = QStringLiteral("Comun");
    Rvent("Venta Diaria", "Total Ventas", 116000);
    Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -116000);
    // The day itself balances, so this refusal is the only reason to fail. It hits the Caja line,
    // which comes after the two sale lines in the expected order.
    RechazarEscrituras("Konta", "INSERT", "NEW.CODIGO = 110505001");
    EXPECT_FALSE(ContabilidadCaja(db()).ComprobanteDiarioRvent().ok);
    EXPECT_EQ(Contar("Konta"), 0);
    // Both rows keep their plain time, including the sale, whose own lines were not the ones
    // refused.
    EXPECT_EQ(Contar("Rvent WHERE HORA = '10:00:00'"), 2);
}

// Third parties' cash of the working date is booked on the account of its kind by the day
// voucher's rule: a stylist's advance (and, on days stored before advances had a kind of their
// own, her cash under "Pago Proveedores") comes off her pay, a supplier paid leaves the suppliers'
// account, cash taken in is owed back.
TEST_F(ComprobanteRvent, ThirdPartiesCashIsBookedOnTheAccountOfItsKind) {
    Estado().Regimen = QStringLiteral("Comun");
    // Registers a third party and returns its name followed by its id, as in 'Laura 7', the form
    // in which the rows below name it.
    const auto tercero = [&](const char* nombre, bool empleado) {
        const long long id = db().Query("INSERT INTO TERCEROS (Nombre, IdDocumento, EMPLEADO) VALUES (?, ?, ?) RETURNING IDTERCERO", nombre,
                                        QString::fromUtf8(nombre).left(5), empleado ? 1 : 0)
                                 .Entero("IDTERCERO");
        return QString::fromUtf8(nombre) + u' ' + QString::number(id);
    };
    const QString laura = tercero("Laura", true), julio = tercero("Don Julio", false);
    // Each row carries the line it must produce, so the input and the expected list are filled in
    // the same order by one loop.
    const struct {
        const char* concepto;
        QString nombre;
        double valor;
        QString linea;
    } filas[] = {
        {"Anticipos Empleados", laura, -3000, P::L(A, "250505001", laura, 3000, 0, laura)},
        {"Pago Proveedores", laura, -2000, P::L(A, "250505001", laura, 2000, 0, laura)},
        {"Pago Proveedores", "Proveedor 1", -4000, P::L(A, "220101001", "Proveedores Nacionales", 4000, 0, "Proveedor 1")},
        {"Pago Proveedores", julio, 15000, P::L(A, "233595001", julio, 0, 15000, julio)},
    };
    QStringList esperado;
    for (const auto& f : filas) {
        Rvent(QString::fromUtf8(f.concepto), f.nombre, f.valor);
        esperado << f.linea;
    }
    // The closing repeats the same cash by means (the till's figures read them): no line of
    // their own, or each third party's cash would be booked twice.
    Rvent("Pago Proveedores", "Efectivo", -9000);
    // Repeats Don Julio's 15000, as the -9000 above repeats 3000 + 2000 + 4000.
    Rvent("Recibido Terceros", "Cheque", 15000);
    // 15000 taken in less 9000 paid out. Being positive it debits Caja, and the voucher closes at
    // 9000 + 6000 = 15000.
    Rvent("Proveedores", "Pago Proveed. Efectivo", 6000);  // the till's side, net
    esperado << P::L(A, "110505001", "Caja", 6000, 0, "Pago Proveedores");
    const auto r = ContabilidadCaja(db()).ComprobanteDiarioRvent();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Lineas(), esperado);
    CadaComprobanteBalancea();
}

TEST_F(ComprobanteRvent, ATimeWithNoValueIsNeverTakenAndAnEmptyOneTakesTheMarkAlone) {
    Estado().Regimen = QStringLiteral("Simplificado");
    // The null QVariant stores NULL as the time. This 500 has no receipt, so taking it would also
    // unbalance the voucher.
    Rvent("Venta Diaria", "Total Ventas", 500, kDia, QVariant());
    // QString("") is empty but not null, so the column gets an empty text and not NULL.
    Rvent("Venta Diaria", "Total Ventas", 700, kDia, QString(""));
    Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -700);
    ASSERT_TRUE(ContabilidadCaja(db()).ComprobanteDiarioRvent().ok);
    EXPECT_EQ(Lineas(), (QStringList{P::L(A, "414015001", "Ventas", 0, 700, "Total Ventas"), P::L(A, "110505001", "Caja", 700, 0, "Ventas Efectivo")}));
    EXPECT_EQ(Contar("Rvent WHERE HORA IS NULL"), 1);
    // Only the sale of 700 ends as the bare mark; the receipt keeps its time in front of it.
    EXPECT_EQ(Contar("Rvent WHERE HORA = '**'"), 1);
}

} // namespace
