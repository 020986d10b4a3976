// The notes voucher with its audit row, and the sales tax summary with its posting.
#include "PruebaAuto.h"

#include "base/ConfiguracionPrimera.h"
#include "base/CuentasImpuesto.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"

#include <functional>

namespace {

// Voucher number of the automatic postings of that day. It spells out the date of kDiaNotas, so
// the two must change together.
const QString kComprobanteNotas = QStringLiteral("Aut05/03/2024");
const QDate kDiaNotas(2024, 3, 5);

// Tests of the notes voucher: Nota puts rows in CXPG, ComprobanteNotasCxP posts the pending ones
// to Konta, and CORRECCIONES receives the audit row.
class NotasCxP : public PruebaAuto {};

TEST_F(NotasCxP, PendingNotesArePostedByTheSignOfTheirValueAndLoseTheirMark) {
    // A trailing "%%" on the hour marks a note as pending. This negative value debits 220101001
    // and credits the note's own account with 200; the positive one below goes the other way
    // round.
    Nota("NC", -200, 530505001, "14:05:33%%");
    // Its date is in February, yet it goes in today's voucher. Only the concept keeps the note's
    // own date.
    Nota("ND", 50, 530505002, "%%", QDate(2024, 2, 28));
    // A value of 0 is still posted, as two lines of 0, and loses its mark.
    Nota("ND", 0, 530505003, "09:00:00%%");
    // One percent sign is not the mark, nor are the two asterisks below. Both notes are left
    // untouched.
    Nota("NC", -1, 530505004, "09:00:00%");
    Nota("NC", -1, 530505004, "09:00:00**");
    // It has the full mark but is neither NC nor ND, so it is not posted and keeps its "%%".
    Nota("FA", -1, 530505004, "09:00:00%%");
    const auto r = ContabilidadCaja(db()).ComprobanteNotasCxP();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString c1 = QStringLiteral("NC Devolucion 05/03/2024"), c2 = QStringLiteral("ND Devolucion 28/02/2024"),
                  c3 = QStringLiteral("ND Devolucion 05/03/2024");
    EXPECT_EQ(Lineas(), (QStringList{L(kComprobanteNotas, "220101001", "Proveedor A", 200, 0, c1), L(kComprobanteNotas, "530505001", "Proveedor A", 0, 200, c1),
                                     L(kComprobanteNotas, "220101001", "Proveedor A", 0, 50, c2), L(kComprobanteNotas, "530505002", "Proveedor A", 50, 0, c2),
                                     L(kComprobanteNotas, "220101001", "Proveedor A", 0, 0, c3), L(kComprobanteNotas, "530505003", "Proveedor A", 0, 0, c3)}));
    QStringList horas;
    for (auto rs = db().Query("SELECT HORA FROM CXPG ORDER BY IDCOMANDA"); !rs.Eof(); rs.MoveNext()) horas << rs.Texto("HORA");
    // Only the two mark characters are removed: an hour that was nothing but the mark ends up
    // empty, and the last three rows stay as they were.
    EXPECT_EQ(horas, (QStringList{"14:05:33", "", "09:00:00", "09:00:00%", "09:00:00**", "09:00:00%%"}));
    CadaComprobanteBalancea();
    // Each note writes a debit and an equal credit, so the day's difference is 0.
    EXPECT_EQ(Texto("SELECT VALOR FROM CORRECCIONES WHERE CONCEPTO = 'Auditoria'").toDouble(), 0.0);
    // A second run posts nothing again, and appends another audit row.
    ASSERT_TRUE(ContabilidadCaja(db()).ComprobanteNotasCxP().ok);
    EXPECT_EQ(Contar("Konta"), 6);
    // The audit row is written at each run, even when there was no note left to post.
    EXPECT_EQ(Contar("CORRECCIONES WHERE CONCEPTO = 'Auditoria'"), 2);
}

// The audit value is the day's debits less its credits, summed from the ledger lines dated that
// day.
TEST_F(NotasCxP, TheAuditRowCarriesTheDaysExactDifference) {
    struct Caso {
        std::vector<std::pair<double, double>> lineas;
        double esperado;
    };
    // The fractional cases fail if lines are rounded before adding: with halves to even, two of
    // 0.5 would give 0 instead of 1, and two of 1.5 would give 4 instead of 3.
    const std::vector<Caso> casos = {
        {{{1500, 0}, {0, 1000}}, 500},
        {{{700, 0}, {0, 700}}, 0},
        {{{0.5, 0}, {0.5, 0}}, 1},  // exact sums: two halves make one
        {{{1.5, 0}, {1.5, 0}}, 3},
    };
    for (const auto& c : casos) {
        db().Ejecutar("DELETE FROM Konta");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        for (const auto& [d, cr] : c.lineas) LineaManual("Dia05/03/2024", kDiaNotas, 110505001, d, cr);
        // A line of the day before, left unbalanced on purpose: its 999 would show in the
        // difference if the date were not filtered.
        LineaManual("Dia04/03/2024", QDate(2024, 3, 4), 110505001, 999, 0);
        ASSERT_TRUE(ContabilidadCaja(db()).ComprobanteNotasCxP().ok);
        EXPECT_EQ(Texto("SELECT VALOR FROM CORRECCIONES").toDouble(), c.esperado);
        EXPECT_EQ(Texto("SELECT RESPONSABLE FROM CORRECCIONES"), "Contador Uno");
    }
    // Removes only the day's lines. The one of the 4th stays, so the missing audit row depends on
    // the day and not on an empty ledger.
    db().Ejecutar("DELETE FROM Konta WHERE FECHA = ?", kDiaNotas);
    db().Ejecutar("DELETE FROM CORRECCIONES");
    ASSERT_TRUE(ContabilidadCaja(db()).ComprobanteNotasCxP().ok);
    EXPECT_EQ(Contar("CORRECCIONES"), 0) << "no ledger line of the day, no audit row";
}

TEST_F(NotasCxP, AFailedAuditRowTakesTheNotesLinesBackWithIt) {
    Nota("NC", -200, 530505001, "14:05:33%%");
    // Makes the audit insert fail, so the note's two ledger lines and the removal of its mark must
    // be undone with it.
    RechazarEscrituras("CORRECCIONES", "INSERT");
    // The failure comes back as a result that is not ok, and not as an exception as in the
    // purchase splitting.
    EXPECT_FALSE(ContabilidadCaja(db()).ComprobanteNotasCxP().ok);
    EXPECT_EQ(Contar("Konta"), 0);
    // The mark is back, so the note is still pending and a later run can post it.
    EXPECT_EQ(Texto("SELECT HORA FROM CXPG"), "14:05:33%%");
}

// Tests of the sales tax in two steps that share one ContabilidadCaja: ResumenImpuestos fills its
// arrays by tax kind, and ComprobanteImpuestos posts from them, lowering the sales line. The
// helpers write the sales and the ledger lines both steps start from.
class Impuestos : public PruebaAuto {
protected:
    // The row's value is base plus tax, as on a sale whose price includes its tax.
    void Venta(const QString& impx, double base, double iva, const QString& concepto = QStringLiteral("Ventas"), QDate fecha = kDiaNotas) {
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, NOMBREPRODUCTO, IMPX, BIMP, IMPVR, FECHA, VALOR) VALUES (?, 'x', ?, ?, ?, ?, ?)", concepto, impx,
                      base, iva, fecha, base + iva);
    }
    // The closing's sales line and its cash counterpart, balanced.
    void LineaVentas(double credito) {
        // Credits the sales account that the tax posting will lower; the cash debit below keeps
        // the voucher balanced beforehand.
        LineaKontaAut(414015001, 0, credito);
        LineaKontaAut(110505001, credito, 0);
    }
    // Writes under the day's automatic voucher without a RESPONSABLE, so filtering on 'Automatico
    // Impuestos' returns only the tax lines.
    void LineaKontaAut(long long codigo, double d, double c) {
        db().Ejecutar("INSERT INTO Konta (NUMEROCOMP, TIPOCOMP, FECHA, CODIGO, NOMBRE, DEBITO, CREDITO) VALUES (?, 'Diario', ?, ?, 'Venta', ?, ?)", kComprobanteNotas,
                      kDiaNotas, codigo, d, c);
    }
};

TEST_F(Impuestos, TheSummaryAddsBasesAndTaxesByKindAndTotal) {
    Venta("Iva A", 100, 16);
    Venta("Iva A", 200, 32);
    Venta("Iva B", 50, 5);
    Venta("IC", 1000, 80);                             // a kind of two characters is a kind
    // These three would add 1500 to the base if they counted. The total of 1350 checked below
    // shows that they do not.
    for (const char* ninguno : {"", "0", "Ninguno"}) Venta(ninguno, 500, 0);  // lines without a kind are not
    Venta("Iva A", 1000, 100, "Compras y Gastos");     // nor a purchase
    Venta("Iva A", 1000, 100, "Ventas", QDate(2024, 3, 4));  // nor another date
    ContabilidadCaja cc(db());
    ASSERT_TRUE(cc.ResumenImpuestos(kDiaNotas));
    // The kinds fill the slots from 0 in name order, not in the order of the sales: IC was entered
    // last of the three.
    EXPECT_EQ(cc.TarifasImpuesto[0], "IC");
    EXPECT_EQ(cc.BasesImpuesto[0], Moneda(1000));
    EXPECT_EQ(cc.ValoresImpuesto[0], Moneda(80));
    EXPECT_EQ(cc.TarifasImpuesto[1], "Iva A");
    EXPECT_EQ(cc.BasesImpuesto[1], Moneda(300));
    EXPECT_EQ(cc.ValoresImpuesto[1], Moneda(48));
    EXPECT_EQ(cc.TarifasImpuesto[2], "Iva B");
    EXPECT_EQ(cc.ValoresImpuesto[2], Moneda(5));
    // The first slot after the last kind has an empty name, which marks where the list ends.
    EXPECT_TRUE(cc.TarifasImpuesto[3].isEmpty());
    // Slot 8 holds the total and has no name: 1000 + 300 + 50 = 1350 of base and 80 + 48 + 5 = 133
    // of tax.
    EXPECT_EQ(cc.BasesImpuesto[8], Moneda(1350));
    EXPECT_EQ(cc.ValoresImpuesto[8], Moneda(133));
    EXPECT_TRUE(cc.TarifasImpuesto[8].isEmpty());
    // A second summary starts from nothing.
    ASSERT_TRUE(cc.ResumenImpuestos(kDiaNotas));
    // It would be 96 if the second run added to the arrays without clearing them.
    EXPECT_EQ(cc.ValoresImpuesto[1], Moneda(48));
}

TEST_F(Impuestos, TheOpenDaysSummaryReadsTheOrderLines) {
    db().Ejecutar("INSERT INTO Comandas (CONCEPTO, NOMBREPRODUCTO, IMPX, BIMP, IMPVR, VALOR) VALUES ('Ventas', 'x', 'Iva 19', 100, 19, 119)");
    ContabilidadCaja cc(db());
    // Called without a date it reads Comandas, the open day, where a date makes it read CONGEN.
    ASSERT_TRUE(cc.ResumenImpuestos());
    EXPECT_EQ(cc.TarifasImpuesto[0], "Iva 19");
    EXPECT_EQ(cc.ValoresImpuesto[0], Moneda(19));
}

TEST_F(Impuestos, NineKindsDoNotFitTheSummary) {
    // Slots 0 to 7 are for kinds and slot 8 for the total, so a ninth kind has no place.
    for (int i = 1; i <= 9; ++i) Venta(QStringLiteral("Iva %1").arg(i), 100, i);
    ContabilidadCaja cc(db());
    EXPECT_FALSE(cc.ResumenImpuestos(kDiaNotas));
    // Refused as a whole: no kind is left filled in, so a partial summary cannot be mistaken for a
    // full one.
    EXPECT_TRUE(cc.TarifasImpuesto[0].isEmpty());
}

TEST_F(Impuestos, ThePostingLowersTheSalesLineByExactlyWhatTheTaxLinesTake) {
    struct Caso {
        const char* nombre;
        // Each sale as its kind, its base and its tax.
        std::vector<std::tuple<QString, double, double>> ventas;
        QStringList impuestos;  // the tax lines
        double ventasQueda;     // the newest sales line's credit afterwards
    };
    const QString conc = QStringLiteral("Impuesto a las ventas    05/03/2024");
    // The sales line starts at 1000 and loses what the tax lines take: 1000 - 48 - 5 = 947, and
    // 1000 - 16 = 984 where the -3 of the last kind does not raise it. With two taxes of 10.4,
    // each is taken as 10, leaving 980.
    const std::vector<Caso> casos = {
        {"two kinds", {{"Iva A", 100, 16}, {"Iva A", 200, 32}, {"Iva B", 50, 5}},
         {L(kComprobanteNotas, "240801001", "Impuesto Iva A", 0, 48, conc), L(kComprobanteNotas, "240801001", "Impuesto Iva B", 0, 5, conc)}, 947},
        {"a fraction of a peso is taken as the invoice shows it: whole pesos", {{"Iva A", 65, 10.4}, {"Iva B", 65, 10.4}},
         {L(kComprobanteNotas, "240801001", "Impuesto Iva A", 0, 10, conc), L(kComprobanteNotas, "240801001", "Impuesto Iva B", 0, 10, conc)}, 980},
        {"a kind whose tax is 0 or negative gets no line and takes nothing", {{"Iva A", 100, 16}, {"Iva C", 100, 0}, {"Iva D", 100, -3}},
         {L(kComprobanteNotas, "240801001", "Impuesto Iva A", 0, 16, conc)}, 984},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar("DELETE FROM Konta");
        db().Ejecutar("DELETE FROM CONGEN");
        for (const auto& [k, b, i] : c.ventas) Venta(k, b, i);
        LineaKontaAut(414015001, 0, 77);  // an earlier closing's sales line stays as it is
        LineaKontaAut(110505001, 77, 0);
        // Written after the 77, so it has the higher IDKONTA and is the line the posting lowers.
        LineaVentas(1000);
        // On the second pass the sales line is already lowered. The same figures must come out, so
        // the tax may be neither posted twice nor taken off again.
        for (int vez = 0; vez < 2; ++vez) {  // a rerun gives the same ledger
            ContabilidadCaja cc(db());
            // The summary has to run first on the same object, because the posting takes its kinds
            // and amounts from there.
            ASSERT_TRUE(cc.ResumenImpuestos(kDiaNotas));
            const auto r = cc.ComprobanteImpuestos(kDiaNotas);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(Lineas("RESPONSABLE = ?", {QStringLiteral("Automatico Impuestos")}), c.impuestos);
            // Newest first, so this reads the line that was lowered; the ascending order below
            // reads the earlier 77.
            EXPECT_EQ(Texto("SELECT CREDITO FROM Konta WHERE CODIGO = 414015001 ORDER BY IDKONTA DESC").toDouble(), c.ventasQueda);
            EXPECT_EQ(Texto("SELECT CREDITO FROM Konta WHERE CODIGO = 414015001 ORDER BY IDKONTA").toDouble(), 77.0);
            CadaComprobanteBalancea();
        }
    }
}

// Every road that adds up invoices' taxes takes each invoice as the invoice shows it: its tax in
// whole pesos (halves to even), its base the rest of its whole value. Amounts of cents tell the
// rules apart where whole ones cannot: invoice 5 has two lines worth 100,40 of base and 19,40 of
// tax (it shows 101 and 19 for its 120, never 100 and 19, nor the 100 and 20 of its lines rounded
// one by one); invoice 6 has a tax of 38,50 (it shows 38 and a base of 200, never 39).
TEST_F(Impuestos, EveryRoadTakesEachInvoicesTaxAndBaseAsTheInvoiceShowsThem) {
    // The configuration is shared by the whole program, so it is emptied again at the end of the
    // test.
    PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
    const struct {
        const char* factura;
        double base, iva;
    } lineas[] = {{"5", 60.2, 9.7}, {"5", 40.2, 9.7}, {"6", 200, 38.5}};
    // The same lines go into both tables, so the roads of the closed date and those of the open
    // day must give the same figures.
    for (const auto& l : lineas) {
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, ESTADO, IDFACTURA, IDMESA, NOMBREPRODUCTO, IMPX, BIMP, IMPVR, FECHA, VALOR) "
                      "VALUES ('Ventas', 'Cancelado', ?, '7', 'x', 'Iva 19', ?, ?, ?, ?)",
                      QString::fromLatin1(l.factura), l.base, l.iva, kDiaNotas, l.base + l.iva);
        db().Ejecutar("INSERT INTO Comandas (CONCEPTO, ESTADO, IDFACTURA, IDMESA, NOMBREPRODUCTO, IMPX, BIMP, IMPVR, VALOR) "
                      "VALUES ('Ventas', 'Cancelado', ?, '7', 'x', 'Iva 19', ?, ?, ?)",
                      QString::fromLatin1(l.factura).toInt(), l.base, l.iva, l.base + l.iva);
    }
    // Four decimals, so a leftover fraction shows in the comparison instead of being rounded away
    // by the format.
    const auto texto = [](Moneda base, Moneda iva) { return FormatoMoneda(base, 4) + u'|' + FormatoMoneda(iva, 4); };
    // Expects the single kind. Otherwise it returns the number of kinds found, so the failure
    // message tells what went wrong.
    const auto porClase = [&](const std::vector<RegImpuestoFactura>& r) {
        return r.size() == 1 && r[0].Impuesto == QLatin1String("Iva 19") ? texto(r[0].Base, r[0].Iva) : QStringLiteral("%1 clases").arg(r.size());
    };
    // Returns slot 0 and the total in slot 8. With one kind in play both must read the same, which
    // is why the expected text repeats the day.
    const auto resumen = [&](QDate fecha) {
        ContabilidadCaja cc(db());
        if (!cc.ResumenImpuestos(fecha) || cc.TarifasImpuesto[0] != QLatin1String("Iva 19")) return QStringLiteral("sin resumen");
        return texto(cc.BasesImpuesto[0], cc.ValoresImpuesto[0]) + u' ' + texto(cc.BasesImpuesto[8], cc.ValoresImpuesto[8]);
    };
    const QString cadaFactura = QStringLiteral("101,0000|19,0000 200,0000|38,0000");
    // The sum of the two invoices as shown: 101 + 200 = 301 and 19 + 38 = 57.
    const QString dia = QStringLiteral("301,0000|57,0000");
    const struct {
        const char* camino;
        std::function<QString()> leer;
        QString esperado;
    } caminos[] = {
        {"the closing's tax summary of a closed date", [&] { return resumen(kDiaNotas); }, dia + u' ' + dia},
        {"the closing's tax summary of the open day", [&] { return resumen(QDate()); }, dia + u' ' + dia},
        {"the open day's taxes by kind", [&] { return porClase(DAO_Comandas(db()).getImpuestosVentas()); }, dia},
        {"the history's taxes by kind", [&] { return porClase(Dao_ConGen(db()).getImpuestosVentas(kDiaNotas, kDiaNotas, {}, {})); }, dia},
        {"the open day's invoice list",
         [&] {
             QStringList l;
             for (const auto& f : DAO_Comandas(db()).RelacionFaturas(false)) l << texto(f.Base, f.Impuesto);
             return l.join(u' ');
         },
         cadaFactura},
        {"the history's invoice list",
         [&] {
             QString desde = QStringLiteral("05/03/2024"), hasta;
             QStringList l;
             for (const auto& f : Dao_ConGen(db()).RelacionFaturas(desde, false, hasta)) l << texto(f.Base, f.Impuesto);
             return l.join(u' ');
         },
         cadaFactura},
        {"the ledger's tax line and the sales line it lowers",
         [&] {
             // This road writes to the ledger, so it starts by emptying it. The tax of 57 then
             // leaves 943 of the 1000.
             db().Ejecutar("DELETE FROM Konta");
             LineaVentas(1000);
             ContabilidadCaja cc(db());
             if (!cc.ResumenImpuestos(kDiaNotas) || !cc.ComprobanteImpuestos(kDiaNotas).ok) return QStringLiteral("sin comprobante");
             return Texto("SELECT CREDITO FROM Konta WHERE CODIGO = 240801001") + u' ' + Texto("SELECT CREDITO FROM Konta WHERE CODIGO = 414015001");
         },
         QStringLiteral("57 943")},
    };
    for (const auto& c : caminos) EXPECT_EQ(c.leer(), c.esperado) << c.camino;
    PrimeraConfiguracion().Regimen.clear();
}

// The map of the taxes' accounts: a tax kind is a configured tax's name or, on a sale line, its
// rate; the VAT is filed by rate and the consumption tax apart, owed on sales and deductible on
// purchases.
TEST(CuentasImpuesto, EachTaxAndRateHasItsOwnAccountOnEachSide) {
    using cuentasimpuesto::Lado;
    // Each tax is a name with its rate. The last one has none, to show where a kind goes when
    // neither its setting nor its name gives a rate.
    const cuentasimpuesto::MapaImpuestos mapa({{"IVA", 19}, {"Impoconsumo", 8}, {"Excento", 0}, {"IVA 5%", 5}, {"Iva Especial", std::nullopt}});
    const struct {
        const char* clase;
        const char* ventas;
        const char* compras;
    } casos[] = {
        {"IVA", "240801001", "240801006"},
        {"iva ", "240801001", "240801006"},  // the settings' name, however typed
        {"IVA 5%", "240801002", "240801007"},
        {"Impoconsumo", "246405001", "246405005"},
        {"19", "240801001", "240801006"},  // a sale line's rate: the tax of that rate
        {"5", "240801002", "240801007"},
        {"8", "246405001", "246405005"},
        {"Iva 16", "240801001", "240801005"},  // older names carry their rate
        {"Iva 10", "240801003", "240801010"},
        {"Impuesto al Consumo", "246405001", "246405005"},
        {"Iva 12", "240801003", "240801015"},  // any other rate
        {"Iva Especial", "240801001", "240801015"},  // no rate known: the general account
        {"Iva A", "240801001", "240801015"},
    };
    // Both sides are checked for each kind, because one sales account can answer to several on
    // purchases: 240801001 goes with 240801006 at 19 % but with 240801005 at 16 %.
    for (const auto& c : casos) {
        EXPECT_EQ(mapa.Cuenta(Lado::Ventas, c.clase), c.ventas) << c.clase;
        EXPECT_EQ(mapa.Cuenta(Lado::Compras, c.clase), c.compras) << c.clase;
    }
    // A rate two taxes share names neither: the kind is filed by its rate.
    const cuentasimpuesto::MapaImpuestos dos({{"Impoconsumo", 8}, {"IVA 8", 8}});
    // With a single tax at 8, "8" went to the consumption tax's account. With two it cannot be
    // told which is meant, so it goes to the account that other rates share on sales.
    EXPECT_EQ(dos.Cuenta(Lado::Ventas, "8"), "240801003");
}

// The day voucher credits each tax kind of the day to its own account: the accountant files the
// VAT at each rate and the consumption tax apart.
TEST_F(Impuestos, TheDayVoucherCreditsEachTaxOnItsOwnAccount) {
    // Clears the taxes already in the settings, so that the map is built from just the three
    // inserted next.
    db().Ejecutar("DELETE FROM XX0100 WHERE substr(NOMBRE, 1, 8) = 'Impuesto'");
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES ('Impuesto1', 'IVA', '19', 0, 0), "
                  "('Impuesto2', 'Impoconsumo', '8', 0, 0), ('Impuesto4', 'IVA 5%', '5', 0, 0)");
    // This sale and the third name their tax by its rate, the second by its configured name. Each
    // must find its own account.
    Venta("19", 1000, 190);
    Venta("IVA 5%", 400, 20);
    Venta("8", 500, 40);
    LineaVentas(2000);
    ContabilidadCaja cc(db());
    ASSERT_TRUE(cc.ResumenImpuestos(kDiaNotas));
    const auto r = cc.ComprobanteImpuestos(kDiaNotas);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString conc = QStringLiteral("Impuesto a las ventas    05/03/2024");
    // The lines follow the name order of the kinds, "19", "8", "IVA 5%", and the name shown is the
    // kind as the sale had it.
    EXPECT_EQ(Lineas("RESPONSABLE = ?", {QStringLiteral("Automatico Impuestos")}),
              (QStringList{L(kComprobanteNotas, "240801001", "Impuesto 19", 0, 190, conc), L(kComprobanteNotas, "246405001", "Impuesto 8", 0, 40, conc),
                           L(kComprobanteNotas, "240801002", "Impuesto IVA 5%", 0, 20, conc)}));
    CadaComprobanteBalancea();
}

// With no sales line to lower, a tax line would leave the voucher unbalanced. The posting
// therefore writes nothing and still reports success.
TEST_F(Impuestos, ADayWithoutASalesLineIsLeftAsItIs) {
    Venta("Iva A", 100, 16);
    ContabilidadCaja cc(db());
    ASSERT_TRUE(cc.ResumenImpuestos(kDiaNotas));
    ASSERT_TRUE(cc.ComprobanteImpuestos(kDiaNotas).ok);
    EXPECT_EQ(Contar("Konta"), 0);
}

} // namespace
