// The cash count statement of the working day and of a past date, and the toggle of its sections.
#include "PruebaCaja.h"

#include "cashoffice/pantallas/CuadreCaja.h"
#include "orders/DAO_Comandas.h"
#include "printing/CifrasEntrega.h"

namespace {

// The filler of the cells beside a balance. The tests compare whole cells, so its length of 24
// characters is part of the expected layout.
const QString kRaya(24, u'=');

// Column 0 of every row, in order: the statement's outline.
QStringList Esquema(const ResultadoCuadre& r) {
    // A row has to exist in exactly this position to pass, so comparing the outline catches a
    // missing, extra, repeated or misplaced section in one assertion.
    QStringList l;
    for (const auto& f : r.filas) l << f.celdas[0];
    return l;
}

// Finds the first row at or after `desde` whose column 0 is exactly `texto`. The cash half and the
// card half repeat the same captions, so a search from 0 meets the cash row first; pass the index
// of "Tarjetas y Bancos" to reach the card one. The pointer looks into `r.filas`, so it is good
// only while `r` lives and its rows stay put; nullptr means no such row.
const FilaCuadre* Buscar(const ResultadoCuadre& r, const QString& texto, int desde = 0) {
    for (int i = desde; i < static_cast<int>(r.filas.size()); ++i)
        if (r.filas[i].celdas[0] == texto) return &r.filas[i];
    return nullptr;
}

// The same search as Buscar, giving the position instead of the row, for tests that compare the
// order of sections or step to the neighbouring row. An absent caption gives -1.
int Indice(const ResultadoCuadre& r, const QString& texto, int desde = 0) {
    for (int i = desde; i < static_cast<int>(r.filas.size()); ++i)
        if (r.filas[i].celdas[0] == texto) return i;
    return -1;
}

} // namespace

// Each test writes its movements first and then builds the statement, because a ResultadoCuadre is
// a picture of the tables at the moment of the call. Movements of the open day go to Comandas and
// ComanCyG, those of a past date to CONGEN, with that date's stored balances in Rvent.
class CuadreCajaTest : public PruebaCaja {
protected:
    // The statement of the open day: the date asked for and the working date are the same. The
    // regime is copied from the shared state here, so a test that changes it must do so before
    // this call.
    ResultadoCuadre Hoy() {
        OpcionesCuadre o;
        o.fecha = o.fechaSistema = Estado().FechaSistema;
        o.regimen = Estado().Regimen;
        o.establecimiento = Estado().NombreEstablecimiento;
        return CuadreCaja(db()).Construir(o);
    }
    // The statement of a closed date. The working date still goes in as it stands, apart from the
    // date asked for, and `historico` selects the past-date form.
    ResultadoCuadre Historico(const QDate& fecha) {
        OpcionesCuadre o;
        o.historico = true;
        o.fecha = fecha;
        o.fechaSistema = Estado().FechaSistema;
        o.regimen = Estado().Regimen;
        o.establecimiento = Estado().NombreEstablecimiento;
        return CuadreCaja(db()).Construir(o);
    }
};

TEST_F(CuadreCajaTest, EmptyWorkingDayListsEverySectionAndKeepsTheOpeningCash) {
    const ResultadoCuadre r = Hoy();
    // The run of captions that appears twice, once under each half. The space at the end of "Saldo
    // Inicial " belongs to the caption, and the exact comparison needs it.
    const QStringList parte = {"Saldo Inicial ", "Ventas", "Valor recibido ventas", "Propinas", "Valor recibido Propinas",
                               "Movimiento de Terceros", "Compras y Gastos", "Traslados Efectivo", "Descuentos en Ventas",
                               "Otros Conceptos", "Nuevo Saldo"};
    // With nothing sold the outline is 27 rows: 2 of heading and cash title, 11 of the cash half,
    // the card title, 11 more, then the notes and the end row.
    const QStringList esperado = QStringList{"Concepto", "Efectivo"} + parte + QStringList{"Tarjetas y Bancos"} + parte +
                                 QStringList{"Notas Debito y Credito", "Fin del Movimiento 05/03/2024"};
    EXPECT_EQ(Esquema(r), esperado);
    EXPECT_EQ(r.columnas, 5);
    EXPECT_EQ(r.titulo, "Casa Prueba\r\nCuadre de Caja\r\n05/03/2024");
    EXPECT_EQ(r.filas[1].alto, 400);  // the cash title row
    EXPECT_EQ(r.filas[1].fondo, QColor(0, 64, 0));
    // Also the starting point of the searches below that must skip the cash half.
    const int tarjetas = Indice(r, "Tarjetas y Bancos");
    EXPECT_EQ(r.filas[tarjetas].alto, 350);
    EXPECT_EQ(Buscar(r, "Saldo Inicial ")->celdas[3], "50.000");
    // The card half opens at a written "0", unlike the totals, where zero leaves the cell empty.
    EXPECT_EQ(Buscar(r, "Saldo Inicial ", tarjetas)->celdas[3], "0");
    EXPECT_EQ(Buscar(r, "Valor recibido ventas")->celdas[3], "");  // zero shows empty
    EXPECT_EQ(Buscar(r, "Nuevo Saldo")->celdas, (QStringList{"Nuevo Saldo", kRaya, kRaya, "50.000"}));
    EXPECT_EQ(Buscar(r, "Nuevo Saldo", tarjetas)->celdas[3], "");
    EXPECT_EQ(r.saldoEfectivo, Moneda(50000));
    // Green only in the cash half.
    EXPECT_EQ(Buscar(r, "Ventas")->fondo, QColor(0, 128, 0));
    EXPECT_FALSE(Buscar(r, "Ventas", tarjetas)->fondo.isValid());
}

TEST_F(CuadreCajaTest, WithoutAControlRowNeitherOpeningRowAndBalancesStartAtZero) {
    // The opening cash hangs on this row: without it the 50.000 of the other tests is gone.
    db().Ejecutar(QStringLiteral("DELETE FROM Comandas WHERE NOMBREPRODUCTO = ?"), QStringLiteral("Registro de Control"));
    Fila(db(), QStringLiteral("ComanCyG"), {QStringLiteral("Traslado Efectivo"), QStringLiteral("Base"), 2000, {}, QStringLiteral("Efectivo")});
    // The transfer alone makes the cash balance, 0 + 2.000, so a leftover opening figure would
    // show at once.
    const ResultadoCuadre r = Hoy();
    // Searching from row 0 covers both halves, so this rules out the card half's opening row too.
    EXPECT_EQ(Indice(r, "Saldo Inicial "), -1);
    EXPECT_EQ(r.saldoEfectivo, Moneda(2000));
    EXPECT_EQ(r.saldoTarjetas, Moneda());
}

TEST_F(CuadreCajaTest, MovementsLandByTheirSectionsSignRule) {
    struct Caso {
        const char* concepto;
        const char* especie;
        double valor;
        const char* ingresos;
        const char* egresos;
        double efectivo, tarjetas;  // what the row adds to each balance
    };
    // A positive supplier payment or transfer is income, while a positive purchase is an expense,
    // so -4500 in purchases adds 4500. The cells hold the amount without its sign; the column
    // tells the direction. A cheque moves the card balance. A purchase of zero is still listed,
    // with both cells empty, and a null `ingresos` means that no row may appear.
    const Caso casos[] = {
        {"Pago Proveedores", "Efectivo", 3000, "3.000", "", 3000, 0},
        {"Pago Proveedores", "Efectivo", -3000, "", "3.000", -3000, 0},
        {"Compras y Gastos", "Efectivo", 4500, "", "4.500", -4500, 0},
        {"Compras y Gastos", "Efectivo", -4500, "4.500", "", 4500, 0},
        {"Traslado Efectivo", "Cheque", -1200, "", "1.200", 0, -1200},
        {"Propina Extra", "Efectivo", 800, "800", "", 800, 0},
        {"Compras y Gastos", "Efectivo", 0, "", "", 0, 0},
        // Discounts are listed but never enter a balance.
        {"Descuentos en Ventas", "Efectivo", 1500, "", "1.500", 0, 0},
        // Another kind of payment appears nowhere.
        {"Compras y Gastos", "Credito", 7000, nullptr, nullptr, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.concepto, c.especie).arg(c.valor).toStdString());
        // Each case starts from an empty journal, so its balance is the opening 50.000 plus its
        // own movement and nothing from the case before.
        db().Ejecutar(QStringLiteral("DELETE FROM ComanCyG"));
        FilaPrueba f{QString::fromUtf8(c.concepto), QStringLiteral("Mov"), Moneda::DesdeDouble(c.valor), {}, QString::fromUtf8(c.especie)};
        f.mesero = QStringLiteral("Mov");  // supplier payments are listed by who paid
        Fila(db(), QStringLiteral("ComanCyG"), f);
        const ResultadoCuadre r = Hoy();
        const FilaCuadre* d = nullptr;
        // The type has to be checked along with the prefix, because the section title "Movimiento
        // de Terceros" also begins with "Mov". The prefix, and not the whole text, is compared
        // since a section may add words after the name.
        for (const auto& f : r.filas)
            if (f.tipo == FilaCuadre::Tipo::Detalle && f.celdas[0].startsWith(QStringLiteral("Mov"))) d = &f;
        if (!c.ingresos) {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->celdas[1], c.ingresos);
            EXPECT_EQ(d->celdas[2], c.egresos);
            EXPECT_EQ(d->alto, 0);  // details start hidden
        }
        // Checked for the unlisted and discount cases as well: there the balance has to stay at
        // exactly 50.000.
        EXPECT_EQ(r.saldoEfectivo, Moneda(50000) + Moneda::DesdeDouble(c.efectivo));
        EXPECT_EQ(r.saldoTarjetas, Moneda::DesdeDouble(c.tarjetas));
    }
}

// A stylist's advance leaves the till as a supplier payment does, listed under its own kind, as is
// cash a third party left; money a customer paid in by card is read in "Tarjetas y Bancos" under
// its own means.
TEST_F(CuadreCajaTest, AdvancesAndCardDepositsLandUnderTheirOwnKinds) {
    FilaPrueba pago{QStringLiteral("Pago Proveedores"), QStringLiteral("Pago Proveedores"), Moneda(-3000), {}, QStringLiteral("Efectivo")};
    // For these kinds the row's caption comes from `mesero`, followed by `detalle` when there is
    // one: "Laura 7" and "Vale" are listed as "Laura 7 Vale".
    pago.mesero = QStringLiteral("Carnes SA 4");
    FilaPrueba vale{QStringLiteral("Anticipos Empleados"), QStringLiteral("Cuenta Por Cobrar"), Moneda(-2000), {}, QStringLiteral("Efectivo")};
    vale.mesero = QStringLiteral("Laura 7");
    vale.detalle = QStringLiteral("Vale");
    FilaPrueba recarga{QStringLiteral("Abonos Clientes"), QStringLiteral("Cuenta Por Pagar"), Moneda(20000), {}, QStringLiteral("Tarjeta")};
    // Cash a neighbour left, owed back to him.
    FilaPrueba prestamo{QStringLiteral("Recibido Terceros"), QStringLiteral("Cuenta Por Pagar"), Moneda(15000), {}, QStringLiteral("Efectivo")};
    prestamo.mesero = QStringLiteral("Don Julio 5");
    prestamo.detalle = QStringLiteral("Prestamo");
    for (const auto& f : {pago, vale, recarga, prestamo}) Fila(db(), QStringLiteral("ComanCyG"), f);
    const ResultadoCuadre r = Hoy();
    const int terceros = Indice(r, "Movimiento de Terceros"), anticipos = Indice(r, "Anticipos Empleados");
    const int tarjetas = Indice(r, "Tarjetas y Bancos");
    // Being strictly greater also proves that the title exists, since an absent one would be -1.
    ASSERT_GT(anticipos, terceros);
    EXPECT_LT(anticipos, Indice(r, "Compras y Gastos"));
    // The detail shows 2.000 as an expense without sign; the section's net row below carries the
    // sign, -2.000.
    EXPECT_EQ(r.filas[anticipos + 1].celdas, (QStringList{"Laura 7 Vale", "", "2.000", ""}));
    ASSERT_NE(Buscar(r, "Valor Neto Anticipos Empleados"), nullptr);
    EXPECT_EQ(Buscar(r, "Valor Neto Anticipos Empleados")->celdas[3], "-2.000");
    // The search resumes just past the detail itself and runs to the end, so a second listing in
    // another cash section or in the card half would be found.
    EXPECT_EQ(Indice(r, "Laura 7 Vale", anticipos + 2), -1) << "listed once";
    // No card half of an advance, and no advances' title on the card half without one.
    EXPECT_EQ(Indice(r, "Anticipos Empleados", tarjetas), -1);
    const int recibido = Indice(r, "Recibido Terceros");
    ASSERT_GT(recibido, terceros);
    EXPECT_LT(recibido, tarjetas);
    EXPECT_EQ(r.filas[recibido + 1].celdas, (QStringList{"Don Julio 5 Prestamo", "15.000", "", ""}));
    ASSERT_NE(Buscar(r, "Valor Neto Recibido Terceros"), nullptr);
    EXPECT_EQ(Buscar(r, "Valor Neto Recibido Terceros")->celdas[3], "15.000");
    EXPECT_EQ(Indice(r, "Don Julio 5 Prestamo", recibido + 2), -1) << "listed once";
    // 50.000 - 3.000 - 2.000 + 15.000 = 60.000. The card deposit of 20.000 stays out of the cash
    // and is the whole of the card balance.
    EXPECT_EQ(r.saldoEfectivo, Moneda(50000 - 3000 - 2000 + 15000));
    EXPECT_EQ(r.saldoTarjetas, Moneda(20000));
    // Two searches in a row: first the card half's "Otros Conceptos", then the deposit after it.
    // Starting from 0 could be satisfied by a row of the cash half.
    EXPECT_NE(Buscar(r, "Cuenta Por Pagar", Indice(r, "Otros Conceptos", tarjetas)), nullptr) << "the card top-up";
}

TEST_F(CuadreCajaTest, SalesTipsAndTheDiscountTotal) {
    // Receipts are stored negative; the statement turns them into income, so -12000 reads 12.000
    // and raises the balance.
    Fila(db(), QStringLiteral("Comandas"),
         {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -12000, QStringLiteral("Cancelado"),
          QStringLiteral("Efectivo"), {}, {}, QStringLiteral("7")});
    // Stored in lower case: the statement's comparisons ignore case.
    Fila(db(), QStringLiteral("Comandas"),
         {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido propinas"), -1000, QStringLiteral("Cancelado"),
          QStringLiteral("Tarjeta"), {}, {}, QStringLiteral("7"), QStringLiteral("Visa")});
    Fila(db(), QStringLiteral("ComanCyG"),
         {QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuento"), 1234567, {}, QStringLiteral("Efectivo"), {}, {},
          QStringLiteral("7")});
    const ResultadoCuadre r = Hoy();
    EXPECT_EQ(Buscar(r, "Ventas Factura Numero 7")->celdas[1], "12.000");
    // The means follows the invoice number with no space between, and the caption has to match as
    // it is printed.
    EXPECT_EQ(Buscar(r, "Propinas Factura Numero 7Tarjeta Visa")->celdas[1], "1.000");
    EXPECT_EQ(Buscar(r, "Descuento Factura Nº 7")->celdas[2], "1.234.567");
    // The total is written with its sign and without thousands separators, unlike the 1.234.567 of
    // its detail.
    EXPECT_EQ(Buscar(r, "Valor Descuentos en Ventas")->celdas, (QStringList{"Valor Descuentos en Ventas", kRaya, "===  -1234567 ====", kRaya}));
    // 50.000 + 12.000. The discount is far larger than the till's cash, so letting it into the
    // balance could not go unnoticed.
    EXPECT_EQ(r.saldoEfectivo, Moneda(62000));
    EXPECT_EQ(r.saldoTarjetas, Moneda(1000));
}

TEST_F(CuadreCajaTest, CommonRegimeListsTaxBasesAndTaxesOfTheDate) {
    // Set before Hoy(), which copies the regime into the options. Under this one the sale is read
    // from the tax base of its lines, not from a receipt.
    Estado().Regimen = QStringLiteral("Comun");
    FilaPrueba linea{QStringLiteral("Ventas"), QStringLiteral("Bandeja"), 11900, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"),
                     {}, {}, QStringLiteral("9")};
    // The line's 11.900 splits into a base of 10.000 and a tax of 1.900, each listed in its own
    // section.
    linea.impx = QStringLiteral("IVA19");
    linea.bimp = 10000;
    linea.impvr = 1900;
    Fila(db(), QStringLiteral("Comandas"), linea);
    linea.impx = QStringLiteral("0");  // no tax kind: in neither section
    Fila(db(), QStringLiteral("Comandas"), linea);
    const ResultadoCuadre r = Hoy();
    EXPECT_EQ(Buscar(r, "Ventas Factura Numero 9")->celdas[1], "10.000");
    EXPECT_EQ(Buscar(r, "Factura Numero 9 IVA19")->celdas[1], "1.900");
    EXPECT_FALSE(Buscar(r, "Valor recibido Impuestos")->fondo.isValid());
    // 50.000 + 10.000 + 1.900. The second line, with the same figures but no tax kind, would have
    // brought another 11.900.
    EXPECT_EQ(r.saldoEfectivo, Moneda(61900));
}

TEST_F(CuadreCajaTest, TheToggleShowsAndHidesOneSectionsDetails) {
    // Two purchases give the section a known shape: title, two details, total.
    for (int v : {3000, 5000})
        Fila(db(), QStringLiteral("ComanCyG"), {QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), v, {}, QStringLiteral("Efectivo")});
    // One note of the working day, so that the notes section has a row to hide.
    db().Ejecutar(QStringLiteral("INSERT INTO CXPG (NOMBRE, IDPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"), QStringLiteral("Nota"),
                  QStringLiteral("NC"), 100.0, Estado().FechaSistema);
    ModeloCuadre m;
    const ResultadoCuadre r = Hoy();
    const int seccion = Indice(r, "Compras y Gastos"), total = Indice(r, "Valor Pagado Compras");
    const int notas = Indice(r, "Notas Debito y Credito");
    m.Cargar(r);
    // Heights of the rows from `desde` to `hasta`, both included. They are read from the model and
    // not from `r`, because toggling changes only the model's rows.
    const auto altos = [&](int desde, int hasta) {
        QList<int> l;
        for (int i = desde; i <= hasta; ++i) l << m.Filas()[i].alto;
        return l;
    };
    // The ranges below rely on the two details lying exactly between the title and the total.
    ASSERT_EQ(total, seccion + 3);
    EXPECT_EQ(altos(seccion + 1, seccion + 2), (QList<int>{0, 0}));
    EXPECT_TRUE(m.Alternar(seccion));
    EXPECT_EQ(altos(seccion + 1, seccion + 2), (QList<int>{240, 240}));
    EXPECT_TRUE(m.Alternar(total));  // the total row works upwards
    EXPECT_EQ(altos(seccion + 1, seccion + 2), (QList<int>{0, 0}));
    // Titles, the heading, plain rows and a section without details change nothing.
    const auto antes = altos(0, static_cast<int>(r.filas.size()) - 1);
    // The heading, the cash title, a detail row, a section with no movements and the card title.
    for (int fila : {0, 1, seccion + 1, Indice(r, "Movimiento de Terceros"), Indice(r, "Tarjetas y Bancos")}) m.Alternar(fila);
    EXPECT_EQ(altos(0, static_cast<int>(r.filas.size()) - 1), antes);
    // The notes start visible; their title hides them, and the end row leaves the grid whole.
    EXPECT_EQ(m.Filas()[notas + 1].alto, -1);
    EXPECT_TRUE(m.Alternar(notas));
    EXPECT_EQ(m.Filas()[notas + 1].alto, 0);
    m.Alternar(static_cast<int>(r.filas.size()) - 1);
    EXPECT_EQ(m.rowCount(), static_cast<int>(r.filas.size()));
}

TEST_F(CuadreCajaTest, PastDateWithoutHistory) {
    const QDate ayer = Estado().FechaSistema.addDays(-1);
    const ResultadoCuadre r = Historico(ayer);
    EXPECT_EQ(r.columnas, 4);
    // "Ventas" comes straight after the cash title: with no stored opening balance the cash half
    // has no opening row, while the card half keeps its "0".
    EXPECT_EQ(Esquema(r).mid(0, 5), (QStringList{"Concepto", "Efectivo", "Ventas", "Valor recibido ventas", "Propinas"}));
    // A past date has two balances in this row: the second cell is for the one stored that day,
    // the last for the one worked out from the movements. Here both are empty.
    EXPECT_EQ(Buscar(r, "Nuevo Saldo")->celdas, (QStringList{"Nuevo Saldo", "", kRaya, ""}));
    EXPECT_EQ(r.filas[1].alto, 350);
    EXPECT_FALSE(Buscar(r, "Ventas")->fondo.isValid());
    const int tarjetas = Indice(r, "Tarjetas y Bancos");
    EXPECT_EQ(Buscar(r, "Saldo Inicial ", tarjetas)->celdas[3], "0");
    EXPECT_EQ(Esquema(r).last(), "Fin del Movimiento 04/03/2024");
    EXPECT_EQ(r.saldoEfectivo, Moneda());
}

TEST_F(CuadreCajaTest, PastDateReadsTheCopyOfThatDateAndTheStoredBalances) {
    Estado().Regimen = QStringLiteral("Comun");
    const QDate ayer = Estado().FechaSistema.addDays(-1);
    // The opening balance is where the calculation starts; the closing one stored below is only
    // shown beside the result. They are set 200 apart so that the two cannot be confused.
    db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"), QStringLiteral("Efectivo"),
                  QStringLiteral("Saldo Inicial"), 20000.0, ayer);
    db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA) VALUES (?, ?, ?, ?)"), QStringLiteral("Efectivo"),
                  QStringLiteral("Nuevo Saldo"), 31000.0, ayer);
    FilaPrueba linea{QStringLiteral("Ventas"), QStringLiteral("Bandeja"), 11900, QStringLiteral("Cancelado"), QStringLiteral("Efectivo"),
                     {}, {}, QStringLiteral("9")};
    linea.impx = QStringLiteral("IVA19");
    linea.bimp = 10000;
    linea.impvr = 1900;
    Fila(db(), QStringLiteral("CONGEN"), linea, ayer);
    // An empty tax base counts nothing: it does not repeat the line before it.
    linea.idFactura = QStringLiteral("10");
    linea.bimp = Moneda();
    linea.impvr = Moneda();
    Fila(db(), QStringLiteral("CONGEN"), linea, ayer);
    // Another date's rows and the copy's sale and payment rows are not movements of the till.
    Fila(db(), QStringLiteral("CONGEN"), {QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), 999, {}, QStringLiteral("Efectivo")},
         Estado().FechaSistema);
    // The sale is already counted from its line's base and tax, so adding this receipt would count
    // it twice.
    Fila(db(), QStringLiteral("CONGEN"),
         {QStringLiteral("Caja Recibido"), QStringLiteral("Valor recibido ventas"), -11900, {}, QStringLiteral("Efectivo")}, ayer);
    Fila(db(), QStringLiteral("CONGEN"), {QStringLiteral("Compras y Gastos"), QStringLiteral("Gas"), 700, {}, QStringLiteral("Efectivo")},
         ayer);
    Fila(db(), QStringLiteral("CONGEN"),
         {QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuento"), 500, {}, QStringLiteral("Efectivo")}, ayer);

    const ResultadoCuadre r = Historico(ayer);
    EXPECT_EQ(Buscar(r, "Saldo Inicial ")->celdas[3], "20.000");
    EXPECT_EQ(Buscar(r, "Ventas Factura Numero 10")->celdas[1], "");
    // The base of invoice 9 alone: invoice 10 is listed but adds nothing.
    EXPECT_EQ(Buscar(r, "Valor recibido ventas")->celdas[3], "10.000");
    EXPECT_EQ(Buscar(r, "Valor recibido Impuestos")->celdas[3], "1.900");
    EXPECT_EQ(Buscar(r, "Gas")->celdas[2], "700");  // no note after the name in a past count
    // Nothing may stand between the two rows, so the receipt copied above did not slip in as an
    // unclassified movement.
    EXPECT_EQ(Indice(r, "Otros Conceptos") + 1, Indice(r, "Nuevo Saldo"));
    EXPECT_EQ(Buscar(r, "Valor Descuentos en Ventas")->celdas[2], "-500");
    // Stored 31.000, worked out 31.200: 20.000 + 10.000 + 1.900 - 700, with the discount of 500
    // left out.
    EXPECT_EQ(Buscar(r, "Nuevo Saldo")->celdas, (QStringList{"Nuevo Saldo", "31.000", kRaya, "31.200"}));
    EXPECT_EQ(r.saldoEfectivo, Moneda(31200));
}

// The cash office's balance, the hand-over's expected cash and the cash count's new balance are
// one figure, on a day whose rows each read differently by a means' name, a purchase's state or a
// discount filed as a purchase: what the till holds by hand.
TEST_F(CuadreCajaTest, TheCashOfficeTheHandOverAndTheCountAgreeOnTheTillsCash) {
    // Writes one receipt. `especie` is the kind of payment and `medio` the name of the means, kept
    // in `detalle`; the calls below make the two disagree on purpose, since only the kind decides
    // whether cash came in.
    const auto recibo = [&](const QString& nombre, double valor, const QString& especie, const QString& medio, const QString& factura) {
        FilaPrueba f{QStringLiteral("Caja Recibido"), nombre, Moneda::DesdeDouble(valor), QStringLiteral("Cancelado"), especie};
        f.idFactura = factura;
        f.detalle = medio;
        Fila(db(), QStringLiteral("Comandas"), f);
    };
    // A sale paid in cash through a means of its own name, a card sale named like cash, a delivery
    // fee and a tip in cash.
    recibo(QStringLiteral("Valor recibido ventas"), -10000, QStringLiteral("Efectivo"), QStringLiteral("Efectivo Dolares"), QStringLiteral("1"));
    recibo(QStringLiteral("Valor recibido ventas"), -7000, QStringLiteral("Tarjeta"), QStringLiteral("Efectivo"), QStringLiteral("2"));
    recibo(QStringLiteral("Valor recibido domicilio"), -4000, QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), QStringLiteral("3"));
    recibo(QStringLiteral("Valor recibido propinas"), -1000, QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), QStringLiteral("3"));
    // A cash purchase not marked settled still took the cash; a discount filed as a purchase took
    // none; a customer's deposit in cash came in.
    Fila(db(), QStringLiteral("ComanCyG"), {QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), 2000, QStringLiteral("Pendiente"), QStringLiteral("Efectivo")});
    // Only the product name tells this row from a real purchase.
    Fila(db(), QStringLiteral("ComanCyG"),
         {QStringLiteral("Compras y Gastos"), QStringLiteral("Descuentos en Ventas"), 1500, QStringLiteral("Cancelado"), QStringLiteral("Efectivo")});
    Fila(db(), QStringLiteral("ComanCyG"), {QStringLiteral("Abonos Clientes"), QStringLiteral("Abono Reserva"), 15000, QStringLiteral("Cancelado"), QStringLiteral("Efectivo")});
    // 50.000 opening + 10.000 + 4.000 + 1.000 + 15.000 - 2.000.
    const Moneda aMano(78000);
    // Each wrong reading gives a figure of its own: 85.000 if the card sale named like cash
    // counted, 68.000 without the receipt in its own means, 80.000 without the unsettled purchase,
    // 76.500 if the discount were taken out.
    EXPECT_EQ(DAO_Comandas(db()).saldoActual(), aMano) << "the cash office";
    EXPECT_EQ(LeerCifrasEntrega(db()).SaldoActual(), aMano) << "the hand-over";
    const ResultadoCuadre r = Hoy();
    EXPECT_EQ(r.saldoEfectivo, aMano) << "the cash count";
    // The count lists the delivery fee where the cash is.
    ASSERT_NE(Buscar(r, "Valor recibido Domicilios"), nullptr);
    // Coming before the card title places the fee in the cash half.
    EXPECT_LT(Indice(r, "Valor recibido Domicilios"), Indice(r, "Tarjetas y Bancos"));
    EXPECT_EQ(Buscar(r, "Valor recibido Domicilios")->celdas[3], "4.000");
}
