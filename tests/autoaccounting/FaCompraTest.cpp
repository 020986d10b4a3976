// The purchase splitting: the month's list, the supplier picker, the split rules, the lines
// "Aplicar" writes, and the screen and menu actions that reach it.
#include "PruebaAuto.h"
#include "fixtures/NombreTamano.h"

#include "autoaccounting/AccionesAutomaticas.h"
#include "base/ErrorAviso.h"
#include "autoaccounting/FrmFaCompra.h"
#include "autoaccounting/LogicaFaCompra.h"
#include "chart/PanelesRMes.h"

#include "session/RevisionTactil.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <tuple>

namespace {

using T = LogicaFaCompra::Tipo;

// Fixture for the purchase splitting, on a database seeded with taxes, purchases, suppliers and
// withholding accounts. The tests take LogicaFaCompra through the order it needs: Cargar, Elegir,
// the header, ArmarDistribucion, then FijarTexto and Enter for each cell, and Aplicar last. They
// then read the lines back from Konta. The seeded values are tied to the expected texts and sums
// below, so changing one breaks several tests.
class FaCompra : public PruebaAuto {
protected:
    void SetUp() override {
        PruebaAuto::SetUp();
        // The month of this date is the one the list opens on, so January purchases are visible
        // without moving.
        Hoy(QDate(2024, 1, 20));
        // The taxes a new database starts with.
        for (auto [slot, nombre, tasa] : {std::tuple{"Impuesto1", "IVA", "19"}, {"Impuesto2", "Impoconsumo", "8"}, {"Impuesto3", "Excento", "0"}})
            db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)", slot, nombre, tasa);
        // 119000 is 100000 plus 19 %, so typing 100000 in the first row classifies the whole
        // purchase. An OK of "0" marks it as not yet split.
        CompraLista(QDate(2024, 1, 10), "Carne", 119000, "0");
        // Same month, a year earlier: it shows that the list filters by month and not by year.
        CompraLista(QDate(2023, 1, 15), "Pan", 95000, "0");
        // An OK of "1" keeps this row off the list although its month matches.
        CompraLista(QDate(2024, 1, 11), "Ya partida", 5000, "1");
        // Appears only after moving one month forward.
        CompraLista(QDate(2024, 2, 1), "Leche", 200000, "0");
        // This name and the next both begin with "car" apart from case, which the completion test
        // relies on.
        db().Ejecutar("INSERT INTO TERCER (NIT, Nombre) VALUES ('900111', 'Carnes del Sur')");
        db().Ejecutar("INSERT INTO TERCER (NIT, Nombre) VALUES ('900222', 'CARNICOS S.A.')");
        db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (236525, 'Retencion Servicios')");
        db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (236530, 'Retencion Arriendos')");
        // It shares the prefix 2365 with the two accounts above but must not be offered as a
        // withholding concept.
        db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (236599, 'Fuera del rango')");
    }
    // Leaves IMPVR out, so the row has no booked tax. A row with one would not be listed.
    void CompraLista(QDate f, const QString& producto, double valor, const QString& ok) {
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, FECHA, NOMBREPRODUCTO, VALOR, DETALLE, OK) VALUES ('Compras y Gastos', ?, ?, ?, 'det', ?)", f,
                      producto, valor, ok);
    }
    // A logic with the row of that product chosen and the header filled.
    std::unique_ptr<LogicaFaCompra> Elegida(const QString& producto) {
        auto l = std::make_unique<LogicaFaCompra>(db());
        l->Cargar();
        // The loop goes on after a match, and a second Elegir on the same logic is refused, so a
        // product name must be unique within the month. A name that is not listed fails nothing
        // here: the logic comes back without a purchase.
        for (int i = 0; i < static_cast<int>(l->Lista().size()); ++i)
            if (l->Lista()[i].producto == producto) {
                EXPECT_TRUE(l->Elegir(i));
            }
        // Fills the supplier and, from TERCER, the tax id 900111 that the ledger lines carry as
        // their document.
        l->EnterEnCombo("Carnes del Sur");
        // This number reappears in the concept of the balancing line, "Redistribucion factura
        // F-77".
        l->FijarEncabezado(LogicaFaCompra::FacturaNo, "F-77");
        return l;
    }
    // Keeps only the lines posted by the splitting, so lines from other postings do not disturb
    // the comparison.
    QStringList LineasCompra() { return Lineas("RESPONSABLE = 'Automatico Compras'"); }
};

TEST_F(FaCompra, TheListShowsTheMonthsUnsplitRowsOfEveryYear) {
    LogicaFaCompra l(db());
    l.Cargar();
    // Reads the list again at each call, so the same lambda serves after each change of month.
    const auto productos = [&] {
        QStringList p;
        for (const auto& f : l.Lista()) p << f.producto;
        return p;
    };
    EXPECT_EQ(l.mesFacturas, 1);
    EXPECT_EQ(productos(), (QStringList{"Pan", "Carne"}));
    l.MesAnterior();
    // Going back from January gives month 0 with an empty list. It does not wrap round to
    // December.
    EXPECT_EQ(l.mesFacturas, 0);
    EXPECT_TRUE(l.Lista().empty());
    // Two steps are needed, from 0 to 1 and from 1 to 2, to reach February.
    l.MesSiguiente();
    l.MesSiguiente();
    EXPECT_EQ(productos(), QStringList{"Leche"});
    EXPECT_FALSE(l.Elegir(5)) << "no row there";
    EXPECT_TRUE(l.Elegir(0));
    EXPECT_EQ(l.valorFactura, Moneda(200000));
    EXPECT_EQ(l.ValorEncabezado(LogicaFaCompra::Concepto), "Leche");
    // Once a purchase is chosen a further choice is refused, even of the same row, so the header
    // cannot be swapped under a split in progress.
    EXPECT_FALSE(l.Elegir(0)) << "the header stays";
}

// The monthly summary counts purchases without taking them off the splitting list; one split
// after being counted is counted no second time. A purchase whose tax the closing booked is no
// purchase to split.
TEST_F(FaCompra, TheMonthlySummaryLeavesUnsplitPurchasesToSplitAndABookedTaxIsNotListed) {
    // Its IMPVR of 19000 is what keeps it off the list: the OK is "0" and the month is right.
    db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, FECHA, NOMBREPRODUCTO, VALOR, DETALLE, OK, IMPVR) "
                  "VALUES ('Compras y Gastos', '2024-01-12', 'Con IVA', 119000, 'det', '0', 19000)");
    // Builds a new logic at each call, so it sees what the database holds now and not a list
    // loaded earlier.
    const auto productos = [&] {
        LogicaFaCompra l(db());
        l.Cargar();
        QStringList p;
        for (const auto& f : l.Lista()) p << f.producto;
        return p;
    };
    EXPECT_EQ(productos(), (QStringList{"Pan", "Carne"}));
    ASSERT_TRUE(ContabilidadCaja(db()).GenerarResumenMes().ok);
    EXPECT_EQ(productos(), (QStringList{"Pan", "Carne"})) << "counting takes nothing off the list";
    // Taken after the first summary, so the comparison at the end shows whether the second run
    // added anything for the split purchase.
    const long long resumen = Contar("RVMes");
    auto l = Elegida("Carne");
    l->ArmarDistribucion(T::Factura);
    l->FijarTexto(0, "100000");
    l->Enter(0);
    QString problema;
    ASSERT_TRUE(l->Aplicar(&problema)) << problema.toStdString();
    EXPECT_EQ(productos(), QStringList{"Pan"});
    ASSERT_TRUE(ContabilidadCaja(db()).GenerarResumenMes().ok);
    EXPECT_EQ(Contar("RVMes"), resumen) << "a purchase is counted once, split or not";
}

TEST_F(FaCompra, ThePickerCompletesAndFindsTheSuppliersTaxId) {
    LogicaFaCompra l(db());
    l.Cargar();
    EXPECT_EQ(l.Combo(), (QStringList{"Carnes del Sur", "CARNICOS S.A."}));
    // Three typed letters are completed to the first match whatever the case, and the selection
    // starts at 3, so that the next key replaces the part that was added.
    const auto c = l.AutoComplete("car", 3);
    EXPECT_EQ(c.texto, "Carnes del Sur");
    EXPECT_EQ(c.inicioSeleccion, 3);
    // Without this notice a user deleting letters would have them put back at once. It holds back
    // a single completion: the second identical call below completes again.
    l.BorradoEnCombo("car");
    EXPECT_EQ(l.AutoComplete("ca", 2).inicioSeleccion, -1) << "after a deletion the next change is not completed";
    EXPECT_EQ(l.AutoComplete("ca", 2).texto, "Carnes del Sur");
    l.Elegir(0);
    l.FijarEncabezado(LogicaFaCompra::Nit, "1.5");
    EXPECT_EQ(l.ValorEncabezado(LogicaFaCompra::Nit), "1,5") << "a point arrives as the decimal comma";
    // An unknown name is kept as the supplier but returns false and leaves the tax id alone. The
    // apostrophe also checks that the name does not break the lookup.
    EXPECT_FALSE(l.EnterEnCombo("Nadie O'Brien"));
    EXPECT_EQ(l.ValorEncabezado(LogicaFaCompra::Proveedor), "Nadie O'Brien");
    EXPECT_EQ(l.ValorEncabezado(LogicaFaCompra::Nit), "1,5");
    EXPECT_TRUE(l.EnterEnCombo("CARNICOS S.A."));
    EXPECT_EQ(l.ValorEncabezado(LogicaFaCompra::Nit), "900222");
}

TEST_F(FaCompra, EnterAppliesEachRowsRule) {
    struct Caso {
        T tipo;
        int fila;
        QString tecleado;
        int otra;  // the row the rule writes (-1: none)
        QString otraEsperado;
        // The row Enter returns as the next one. It equals the row itself when Enter stays put.
        int siguiente;
    };
    // A purchase row writes its tax (100000 × 19 % = 19000) and a tax row works back to its
    // purchase (1002 / 0.19 = 5273.68, so 5274). Results are whole pesos with halves to even: 33 /
    // 0.08 = 412.5 gives 412 and 35 / 0.08 = 437.5 gives 438. Row 5, the discount, flips its own
    // sign either way, and row 9, the total, moves nowhere.
    const std::vector<Caso> casos = {
        // The seeded taxes: IVA 19 % on rows 0 and 1, Impoconsumo 8 % on rows 2 and 3.
        {T::Factura, 0, "100000", 1, "19000", 2},
        {T::Factura, 1, "1002", 0, "5274", 1},
        {T::Factura, 2, "25", 3, "2", 4},
        {T::Factura, 2, "15", 3, "1", 4},
        {T::Factura, 3, "33", 2, "412", 3},  // 412.5 goes to the even number
        {T::Factura, 3, "35", 2, "438", 3},
        {T::Factura, 5, "5000", 5, "-5000", 6},
        {T::Factura, 5, "-5000", 5, "5000", 6},
        {T::Factura, 4, "7", -1, "", 4},  // one digit: Enter does nothing
        {T::Factura, 9, "116000", -1, "", 9},
        {T::CuentaDeCobro, 0, "100000", -1, "", 2},
        {T::CuentaDeCobro, 1, "20", -1, "", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString() + " on row " + std::to_string(c.fila));
        // A new logic for each case, so no amount typed in an earlier one is left in the table.
        auto l = Elegida("Carne");
        l->ArmarDistribucion(c.tipo);
        l->FijarTexto(c.fila, c.tecleado);
        EXPECT_EQ(l->Enter(c.fila), c.siguiente);
        if (c.otra >= 0) {
            EXPECT_EQ(l->Reparto()[c.otra].texto, c.otraEsperado);
        }
    }
    auto l = Elegida("Carne");
    l->ArmarDistribucion(T::CuentaDeCobro);
    l->FijarTexto(2, "5000");
    // Row 2 of a charge account is the withholding. Its Enter moves on and also turns the picker
    // from suppliers to withholding accounts.
    EXPECT_EQ(l->Enter(2), 3);
    EXPECT_TRUE(l->modoRetencion) << "the withholding asks for its concept";
    // 236599 is missing from the choice, unlike 236525 and 236530.
    EXPECT_EQ(l->Combo(), (QStringList{"Retencion Servicios", "Retencion Arriendos"}));
}

// A cell the one rule of amounts refuses is never read as 0: the row's Enter and the split are
// refused naming the row, and nothing is written.
TEST_F(FaCompra, ACellOffTheRuleIsRefusedNamingItsRowAndNothingIsWritten) {
    const long long lineas = Contar("Konta");
    for (const char* malo : {"abc", "1e30", "1e300", "0012345678905", "900.000.000.000.000", "--5", "5\x01"}) {
        SCOPED_TRACE(malo);
        auto l = Elegida("Carne");
        l->ArmarDistribucion(T::Factura);
        const QString rotulo = l->Reparto()[0].rotulo;
        // FijarTexto takes the text as it comes. The refusal happens when the cell is read, in
        // Enter and again in Aplicar.
        l->FijarTexto(0, QString::fromLatin1(malo));
        try {
            l->Enter(0);
            // Reached only if Enter returned without throwing, which means the text was taken for
            // an amount.
            ADD_FAILURE() << "read as a number";
        } catch (const ErrorAviso& e) {
            EXPECT_TRUE(e.texto().startsWith(rotulo + QStringLiteral(": "))) << e.texto().toStdString();
        }
        QString problema;
        // The bad text is still in the cell, so the split must refuse it by itself, without
        // relying on Enter having been pressed.
        EXPECT_THROW(l->Aplicar(&problema), ErrorAviso);
        EXPECT_EQ(Contar("Konta"), lineas);
    }
}

// An invoice's table has a purchase row and a tax row for each tax of the taxes table with a
// rate, the seeded IVA 19 % among them; a tax added there gets its rows.
TEST_F(FaCompra, TheInvoiceTableHasRowsForTheTaxesOfTheTaxesTable) {
    // A new logic each time, so the tax added further down is read from the table.
    const auto rotulos = [&] {
        auto l = Elegida("Carne");
        l->ArmarDistribucion(T::Factura);
        QStringList r;
        for (const auto& f : l->Reparto()) r << f.rotulo;
        return r;
    };
    // These fixed rows come after the tax rows, so their indexes shift by two for each tax with a
    // rate.
    const QStringList resto = {"Exento Iva 0%", "Descuento", "Excluido", "Retencion en la Fuente", "Impuesto al Consumo", "Total Compra"};
    // The third seeded tax has rate 0 and gets no pair of rows.
    EXPECT_EQ(rotulos(), QStringList({"Compra 19%", "IVA 19%", "Compra 8%", "Impoconsumo 8%"}) + resto);
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto4', 'IVA', '5')");
    EXPECT_EQ(rotulos(), QStringList({"Compra 19%", "IVA 19%", "Compra 8%", "Impoconsumo 8%", "Compra 5%", "IVA 5%"}) + resto);
    // Its rule and its line follow the rate.
    CompraLista(QDate(2024, 1, 13), "Fruta", 105000, "0");
    auto l = Elegida("Fruta");
    l->ArmarDistribucion(T::Factura);
    // With three taxes, row 4 is now "Compra 5%" and no longer the exempt row. 100000 gives a tax
    // of 5000, which completes the 105000 of the purchase.
    l->FijarTexto(4, "100000");
    EXPECT_EQ(l->Enter(4), 6);
    EXPECT_EQ(l->Reparto()[5].texto, "5000");
    QString problema;
    ASSERT_TRUE(l->Aplicar(&problema)) << problema.toStdString();
    // The % in the pattern is the LIKE wildcard, so it covers the base and the rest of the concept
    // after the rate.
    EXPECT_EQ(Texto("SELECT DEBITO FROM Konta WHERE CONCEPTO LIKE 'IVA 5%'").toDouble(), 5000);
}

TEST_F(FaCompra, AnInvoiceOf119000WritesItsFiveBalancedLinesOnce) {
    auto l = Elegida("Carne");
    l->ArmarDistribucion(T::Factura);
    // Nothing is classified yet, so applying is not offered. It appears when the amounts add up to
    // the purchase.
    EXPECT_FALSE(l->AplicarVisible());
    l->FijarTexto(0, "100000");
    l->Enter(0);
    EXPECT_TRUE(l->PorClasificar().EsCero());
    EXPECT_TRUE(l->AplicarVisible());
    QString problema;
    ASSERT_TRUE(l->Aplicar(&problema)) << problema.toStdString();
    // Lines with amount 0 are written too, so the count is five whatever the taxes. The purchase
    // base gets no line of its own: it only shows in the tax concept, and account 62 is credited
    // with the 19000 that the tax line debits.
    EXPECT_EQ(LineasCompra(), (QStringList{L("", "2408", "Carnes del Sur", 19000, 0, "IVA 19%  100000  0"),
                                           L("", "2408", "Carnes del Sur", 0, 0, "Impoconsumo 8%  0  0"),
                                           L("", "236540", "Carnes del Sur", 0, 0, "RF 0"), L("", "2464", "Carnes del Sur", 0, 0, "IC 0"),
                                           L("", "62", "Carnes del Sur", 0, 19000, "Redistribucion factura F-77")}));
    EXPECT_EQ(Texto("SELECT DOCUMENTO FROM Konta WHERE CODIGO = 62"), "900111");
    // The lines carry the purchase's date, the 10th, and not today's, the 20th.
    EXPECT_EQ(Texto("SELECT FECHA FROM Konta WHERE CODIGO = 62"), "2024-01-10");
    EXPECT_FALSE(l->Aplicar(&problema)) << "applied once";
    EXPECT_FALSE(l->AplicarVisible());
    EXPECT_EQ(Contar("Konta"), 5);
}

// A split purchase is done for good: a screen opened afterwards no longer lists it, and a
// screen that was already showing it is refused and writes nothing.
TEST_F(FaCompra, ASplitPurchaseIsNeverListedOrSplitAgain) {
    const auto repartida = [&](std::unique_ptr<LogicaFaCompra> l) {
        l->ArmarDistribucion(T::Factura);
        l->FijarTexto(0, "100000");
        l->Enter(0);
        return l;
    };
    auto primera = repartida(Elegida("Carne"));
    // Loaded before the first split is applied, so it still holds the purchase as unsplit. The
    // refusal must therefore come from the database's state and not from the loaded list.
    auto vieja = repartida(Elegida("Carne"));
    QString problema;
    ASSERT_TRUE(primera->Aplicar(&problema)) << problema.toStdString();
    EXPECT_FALSE(vieja->Aplicar(&problema)) << "a screen opened before the split";
    EXPECT_EQ(problema, "Esta factura ya fue aplicada.");
    EXPECT_EQ(Contar("Konta"), 5);
    LogicaFaCompra reabierta(db());
    reabierta.Cargar();
    for (const auto& f : reabierta.Lista()) EXPECT_NE(f.producto, "Carne");
    // The other purchases of the month are still there to split.
    EXPECT_EQ(reabierta.Lista().size(), 1u);
    EXPECT_EQ(reabierta.Lista()[0].producto, "Pan");
}

TEST_F(FaCompra, APurchaseOverThreeCostRowsSumsToItsValueAndBalances) {
    CompraLista(QDate(2024, 1, 12), "Queso", 200000, "0");
    auto l = Elegida("Queso");
    ASSERT_EQ(l->valorFactura, Moneda(200000));
    l->ArmarDistribucion(T::Factura);
    l->FijarTexto(0, "100001");
    l->Enter(0);  // 19000.19 -> 19000
    l->FijarTexto(2, "33333");
    l->Enter(2);  // 2666.64 -> 2667
    // The figure is the sum typed so far less the purchase: 100001 + 19000 + 33333 + 2667 =
    // 155001, and 155001 - 200000 = -44999.
    EXPECT_EQ(l->PorClasificar(), Moneda(-44999));
    l->FijarTexto(4, "44999");
    // The -700 here and the 700 in row 6 cancel out, so the table still sums to 200000.
    l->FijarTexto(7, "-700");  // a negative withholding is credited
    l->FijarTexto(6, "700");
    l->Enter(6);
    EXPECT_TRUE(l->PorClasificar().EsCero());
    QString problema;
    ASSERT_TRUE(l->Aplicar(&problema)) << problema.toStdString();
    // Summed as Moneda, so the two sides are compared exactly and not as floating point.
    Moneda d, c;
    for (auto rs = db().Query("SELECT DEBITO, CREDITO FROM Konta"); !rs.Eof(); rs.MoveNext()) {
        d += Moneda::DesdeVariant(rs.Campo("DEBITO"));
        c += Moneda::DesdeVariant(rs.Campo("CREDITO"));
    }
    EXPECT_EQ(d, c);
    // Account 62 takes the taxes less the withholding, 20967. With the 700 credited to 236540 that
    // makes 21667, the same as the two tax debits.
    EXPECT_EQ(Texto("SELECT CREDITO FROM Konta WHERE CODIGO = 62").toDouble(), 19000 + 2667 - 700);
    EXPECT_EQ(Texto("SELECT CREDITO FROM Konta WHERE CODIGO = 236540").toDouble(), 700);
}

TEST_F(FaCompra, AChargeAccountNeedsItsWithholdingConcept) {
    // In a charge account the withholding is taken off the base: 100000 - 5000 = 95000, the value
    // of this purchase.
    auto l = Elegida("Pan");  // 95000
    l->ArmarDistribucion(T::CuentaDeCobro);
    l->FijarTexto(0, "100000");
    l->Enter(0);
    l->FijarTexto(2, "5000");
    l->Enter(2);
    // Applying is offered as soon as the amounts agree. The missing concept is only caught inside
    // Aplicar.
    ASSERT_TRUE(l->AplicarVisible());
    QString problema;
    EXPECT_FALSE(l->Aplicar(&problema)) << "no concept chosen";
    EXPECT_EQ(Contar("Konta"), 0);
    // In withholding mode the picker sets the concept's account, 236525, and leaves the supplier
    // as it was: the lines below still name Carnes del Sur.
    l->EnterEnCombo("Retencion Servicios");
    ASSERT_TRUE(l->Aplicar(&problema)) << problema.toStdString();
    // Here account 62 is debited, the reverse of an invoice with taxes, because the only other
    // line is a credit.
    EXPECT_EQ(LineasCompra(), (QStringList{L("", "236525", "Carnes del Sur", 0, 5000, "Cuenta de Cobro 5000"),
                                           L("", "62", "Carnes del Sur", 5000, 0, "Redistribucion factura F-77")}));
}

TEST_F(FaCompra, AnEmptiedCellCountsAsZeroAndAFailedWriteLeavesNothing) {
    auto l = Elegida("Carne");
    l->ArmarDistribucion(T::Factura);
    l->FijarTexto(0, "100000");
    l->Enter(0);
    // The tax row keeps its 19000 while the base now counts as 0, so the table no longer reaches
    // 119000.
    l->FijarTexto(0, "");
    QString problema;
    EXPECT_FALSE(l->Aplicar(&problema)) << "the table no longer sums to the purchase";
    // Typing the base again is enough without Enter, since the tax worked out before is still in
    // its row.
    l->FijarTexto(0, "100000");
    // Refuses only the balancing line on account 62, so the other lines of the split would stay
    // behind if they were not all written in one transaction.
    RechazarEscrituras("Konta", "INSERT", "NEW.CODIGO = 62");
    EXPECT_THROW(l->Aplicar(&problema), std::exception);
    EXPECT_EQ(Contar("Konta"), 0);
}

TEST_F(FaCompra, TheScreenListsAndTurnsIntoTheHeaderOnAClick) {
    FrmFaCompra f;
    auto* grid = f.findChild<QTableWidget*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), 4);
    // Row 1 is Carne, as Pan comes first. The signal is emitted directly, so no mouse position is
    // involved.
    emit grid->cellClicked(1, 1);
    // The same grid is reused: four columns as a list, two as the label and value of the header.
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->item(4, 1)->text(), "Carne");
}

TEST_F(FaCompra, TheMenuActionsCheckTheRightsWhenRun) {
    // The registered actions outlive a test, so they are cleared before registering and again at
    // the end.
    panelesrmes::Limpiar();
    acciones_automaticas::Registrar();
    EXPECT_EQ(panelesrmes::AccionesDe("Automatico"), acciones_automaticas::Captions());
    // The results voucher would post the closing's sales and purchases a second time.
    EXPECT_FALSE(panelesrmes::AccionesDe("Automatico").contains("Comprobante Diario de Resultados"));
    EXPECT_TRUE(panelesrmes::AccionesDe("Automatico").contains("Comprobante Automatico del Dia"));
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, 'Ventas Efectivo', 'Efectivo', '110505001')");
    // Gives the day something to post, so the 0 lines counted below come from the missing right
    // and not from an empty day.
    Rvent("Valor Recibido Ventas", "Efectivo", -1000, QDate(2024, 1, 20));
    Derechos(false);
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    // True is returned even though the action is refused, so only the ledger count tells whether
    // it posted.
    EXPECT_TRUE(panelesrmes::EjecutarAccion("Automatico", "Comprobante Automatico del Dia", nullptr));
    EXPECT_EQ(Contar("Konta"), 0) << "refused without the right";
    // The right is changed after the actions were registered, which shows that it is read at each
    // run.
    Derechos(true);
    EXPECT_TRUE(panelesrmes::EjecutarAccion("Automatico", "Comprobante Automatico del Dia", nullptr));
    EXPECT_EQ(Contar("Konta"), 2);
    panelesrmes::Limpiar();
}

// "Consolidar Cuentas de Terceros" tells what it did once its transaction is over: the rows it
// merged, or that there was nothing to merge.
TEST_F(FaCompra, MergingTheThirdPartyAccountsTellsWhatItDid) {
    panelesrmes::Limpiar();
    acciones_automaticas::Registrar();
    Derechos(true);
    // The three rows differ only in their value, which lets them be merged into one.
    for (double v : {100.0, 50.0, 25.0})
        db().Ejecutar("INSERT INTO CXPG (NOMBRE, IDPRODUCTO, FECHA, VALOR, CANTIDAD, IDFACTURA, IDEMPLEADO, NOMBREPRODUCTO, ESTADO) "
                      "VALUES ('Ana', 'ND', '2024-01-20', ?, 1, 'F', 7, 'Cuenta Por Pagar', 'Cancelado')",
                      v);
    // Drops earlier messages, so that the comparison sees only what this run said.
    respondedor().registros.clear();
    EXPECT_TRUE(panelesrmes::EjecutarAccion("Automatico", "Consolidar Cuentas de Terceros", nullptr));
    EXPECT_EQ(Contar("CXPG"), 1);
    EXPECT_EQ(respondedor().Textos(), QStringList{"Se consolidaron 3 movimientos de cuentas de terceros en 1."});
    respondedor().registros.clear();
    // One row is left from the first run, so there is nothing to merge, and the action says so
    // instead of staying silent.
    EXPECT_TRUE(panelesrmes::EjecutarAccion("Automatico", "Consolidar Cuentas de Terceros", nullptr));
    EXPECT_EQ(respondedor().Textos(), QStringList{"No había movimientos de cuentas de terceros para consolidar."});
    panelesrmes::Limpiar();
}

} // namespace

namespace {

// Pictures of the splitting screen at the screen sizes stations have.
class CapturaFaCompra : public PruebaAuto, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaFaCompra, TheSplittingScreenFitsAndCanBeTapped) {
    Hoy(QDate(2024, 1, 20));
    db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, FECHA, NOMBREPRODUCTO, VALOR, DETALLE, OK) VALUES ('Compras y Gastos', '2024-01-10', 'Carne', 116000, 'det', '0')");
    db().Ejecutar("INSERT INTO TERCER (NIT, Nombre) VALUES ('900111', 'Carnes del Sur')");
    FrmFaCompra f;
    // Run once for each state of the screen, as the list and the split table lay out differently.
    const auto revisar = [&](const QString& nombre) {
        f.resize(GetParam());
        f.show();
        // Lets the pending layout events run before anything is measured or captured.
        QApplication::processEvents();
        // A resize cannot go below a window's minimum size, so a screen too big for the station
        // would show up here as larger than asked.
        EXPECT_LE(f.width(), GetParam().width());
        EXPECT_LE(f.height(), GetParam().height());
        // The grids' own parts (the corner button) are the table's to size.
        const QList<QWidget*> grids{f.findChild<QTableWidget*>("MSHFlexGrid1"), f.findChild<QTableWidget*>("MSHFlexGrid2")};
        EXPECT_EQ(ProblemasTactiles(&f, grids).join(u'\n').toStdString(), "") << nombre.toStdString();
        // State and size go into the name, as in facompra-lista-1024x768.png, so the runs do not
        // overwrite each other.
        EXPECT_TRUE(GuardarCaptura(&f, QStringLiteral("%1-%2x%3.png").arg(nombre).arg(GetParam().width()).arg(GetParam().height())));
    };
    revisar("facompra-lista");
    auto* grid = f.findChild<QTableWidget*>("MSHFlexGrid1");
    emit grid->cellClicked(0, 1);
    // Choosing a kind of document is what brings up the split table captured next.
    f.findChild<QRadioButton*>()->click();
    revisar("facompra-factura");
}
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaFaCompra, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
