// Saving a supplier invoice: journal, payable, stock and outbox rows of every kind of purchase,
// the refusals checked before anything is deleted, an exact replacement on a new save, a failure
// at any write leaving the database as it was, and the line and tax arithmetic in exact money.
#include "PruebaDiario.h"

#include "purchases/CompraProveedor.h"
#include "purchases/DAO_ComanCyG.h"

#include "platform/ErrorBD.h"

namespace {

// Builds one invoice line from whole-peso amounts. The base is before tax and the total includes
// it, so 10000 and 11900 mean a tax of 1900. Both are int, too narrow for the out-of-range base
// tested further down, which is why that case fills the struct by hand.
LineaFacturaCompra Linea(const QString& codigo, const QString& nombre, double cantidad, const QString& impuesto, int base,
                         int total, const QString& cuenta = "620501001") {
    // Filled by position: base and total share a type, so swapping them still compiles and turns
    // the tax negative.
    return {codigo, nombre, "Unidad", cantidad, impuesto, Moneda(base), Moneda(total), cuenta};
}

class CompraProveedorTest : public PruebaDiario {
protected:
    // Runs before each test and gives it the same catalogue, tax settings and two suppliers. The
    // lines in the tests name these items and taxes by code and text, so changing a row here
    // changes expected results throughout.
    void SetUp() override {
        PruebaDiario::SetUp();
        Item("10100001", "ARROZ");
        Item("10100002", "GASEOSA");
        // A box of 12 sodas: buying one fills the soda's stock with 12.
        Item("10100003", "GASEOSA CAJA X12", "10100002", 12);
        // The saves look a line's tax up by DESCRIPCION. Bolsa has VR 0, yet a Bolsa line of 500
        // with total 550 is expected to book 50: the journal's tax is total minus base, not a rate
        // applied again.
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto 1', 'IVA 19', '19'), "
                      "('Impuesto 2', 'IVA 5', '5'), ('Impuesto 3', 'Bolsa', '0'), ('Impuesto 4', 'Excento', '0')");
        molino = Tercero("MOLINO S.A.", "800100");
        // The withholding is a fraction, not a percentage: 0.004 means 0.4 %, so 11900 loses 47.6
        // and the journal shows 11852.4.
        retenedor = Tercero("LACTEOS RETENEDOR", "800200", 0.004);
    }
    // Without a parent the item is its own parent. With one, contenido says how many units of the
    // parent a single purchase unit brings in, as with the box of 12.
    void Item(const QString& codigo, const QString& nombre, const QString& padre = {}, double contenido = 1) {
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, UINVF, "
                      "UINVC, EMPAQUE, STANDAR) VALUES (?, ?, 'PEPS', 1, 'Unidad', ?, 0, 'Materia Prima', ?, '2001-01-01', 0, "
                      "'Ninguno', 'Standar de Calidad')",
                      codigo, nombre, contenido, padre.isEmpty() ? codigo : padre);
    }
    // Reads the supplier back from the table, so Sangre carries the withholding fraction stored
    // for it. Id 0 stands for no supplier chosen, which one of the refusals relies on.
    RegTercero Proveedor(int id) {
        RegTercero t;
        t.IdTercero = id;
        t.Nombre = Texto("SELECT NOMBRE FROM TERCEROS WHERE IDTERCERO = ?", id);
        t.Sangre = Texto("SELECT SANGRE FROM TERCEROS WHERE IDTERCERO = ?", id).toDouble();
        return t;
    }
    FacturaCompra Factura(int proveedor, const QString& numero, const QString& especie,
                          std::vector<LineaFacturaCompra> lineas) {
        return {Proveedor(proveedor), numero, especie, std::move(lineas)};
    }
    // VALOR is what is left after withholding, IMP the gross total and IMPVR the tax. They differ
    // for the withholding supplier: 11852.4, 11900 and 1900. Expected strings list the columns in
    // exactly this order, joined by a bar.
    QStringList Diario() {
        return Filas("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, IMP, IMPVR, ESPECIE, IMPX, IDFACTURA, TERCERO, CODIGOAB, DETALLE "
                     "FROM ComanCyG ORDER BY IDCOMANDA");
    }
    // IDEMPLEADO holds the supplier's id here, and a debt is stored as a negative VALOR.
    QStringList Cuentas() {
        return Filas("SELECT IDEMPLEADO, VALOR, ESTADO, IDFACTURA, CONCEPTO, NOMBREPRODUCTO FROM CXPG ORDER BY IDCOMANDA");
    }
    // COSTO is per unit of the item that entered stock, which for a box is the parent: a base of
    // 24000 over 12 sodas gives 2000.
    QStringList Stock() {
        return Filas("SELECT CODIGO, NOMBRE, CANTIDAD, COSTO, IDTERCERO, DETALLE FROM MovInvHoy ORDER BY ID");
    }
    // Outbox rows as "table|operation", in order.
    QStringList Buzon() { return Filas("SELECT TABLA, FUNCION FROM COMUNICACIONES ORDER BY ID"); }
    // Every table a purchase touches, row by row.
    QStringList Todo() {
        QStringList l;
        // Each table's name goes in before its rows, so a row cannot pass for one of the
        // neighbouring table. The movement counter and the corrections are part of the picture
        // too: a refused or failed save must not use up a number.
        for (const char* t : {"ComanCyG", "CXPG", "MovInvHoy", "COMUNICACIONES", "CORRECCIONES", "CONSECUTIVOMOVINV"})
            l << QString(t) << Filas(QStringLiteral("SELECT * FROM %1").arg(t));
        return l;
    }

    DAO_CompraProveedor dao;
    // Supplier ids, known once SetUp has inserted the rows; that is why expected texts carry a
    // placeholder instead of a number.
    int molino = 0, retenedor = 0;
};

// Stock is valued per unit without the tax the ledger books as deductible.
struct CasoCompra {
    const char* nombre;
    const char* especie;
    // Chooses the supplier that withholds instead of the usual one.
    bool retiene;
    std::vector<LineaFacturaCompra> lineas;
    // In the journal, payable and stock rows, %P stands for the supplier's id and is replaced just
    // before comparing.
    QStringList diario;
    QStringList cuentas;
    QStringList stock;
    // Table number and operation: 9 is the journal, 8 the stock movements and 11 the payables; A
    // is a row added and E one deleted. An expense line with code 0 queues a 9 but no 8, since it
    // moves no stock.
    QStringList buzon;
    // The gross invoice total. Withholding does not lower it: 11900 stays 11900 although the
    // journal books 11852.4.
    int total;
};

// Each case is saved into empty tables and compared in full, so an extra row fails as surely as a
// missing one. Cash and cheque leave no payable; credit leaves a single one for the whole invoice,
// such as 8000 + 1000 = 9000, queued after all its lines.
TEST_F(CompraProveedorTest, EveryKindOfPurchaseWritesItsJournalPayableStockAndOutboxRows) {
    const CasoCompra casos[] = {
        {"cash, VAT 19 on a stocked item",
         "Efectivo",
         false,
         {Linea("10100001", "Arroz", 10, "IVA 19", 10000, 11900)},
         {"ARROZ|10|11900|11900|1900|Efectivo|IVA 19|F-1|%P|10100001|MOLINO S.A."},
         {},
         {"10100001|ARROZ|10|1000|%P|Compra Factura N° F-1"},
         {"9|A", "8|A"},
         11900},
        {"cheque, VAT 5 and an amount tax on an expense",
         "Cheque",
         false,
         {Linea("10100001", "Arroz", 2, "IVA 5", 2000, 2100), Linea("0", "Bolsas", 1, "Bolsa", 500, 550, "513595001")},
         {"ARROZ|2|2100|2100|100|Cheque|IVA 5|F-1|%P|10100001|MOLINO S.A.",
          "BOLSAS|1|550|550|50|Cheque|Bolsa|F-1|%P|0|MOLINO S.A."},
         {},
         {"10100001|ARROZ|2|1000|%P|Compra Factura N° F-1"},
         {"9|A", "8|A", "9|A"},
         2650},
        {"credit with an expense line: one payable of the sum",
         "Crédito",
         false,
         {Linea("10100001", "Arroz", 4, "Excento", 8000, 8000), Linea("0", "Fletes", 1, "Excento", 1000, 1000)},
         {"ARROZ|4|8000|8000|0|Crédito|Excento|F-1|%P|10100001|MOLINO S.A.",
          "FLETES|1|1000|1000|0|Crédito|Excento|F-1|%P|0|MOLINO S.A."},
         {"%P|-9000|Pendiente|F-1|Compras y Gastos|Cuenta Por Pagar"},
         {"10100001|ARROZ|4|2000|%P|Compra Factura N° F-1"},
         {"9|A", "8|A", "9|A", "11|A"},
         9000},
        {"withholding: journal net of 0.4 %, payable gross",
         "Crédito",
         true,
         {Linea("10100001", "Arroz", 1, "IVA 19", 10000, 11900)},
         {"ARROZ|1|11852.4|11900|1900|Crédito|IVA 19|F-1|%P|10100001|LACTEOS RETENEDOR"},
         {"%P|-11900|Pendiente|F-1|Compras y Gastos|Cuenta Por Pagar"},
         {"10100001|ARROZ|1|10000|%P|Compra Factura N° F-1"},
         {"9|A", "8|A", "11|A"},
         11900},
        {"a box of 12: 12 sodas enter stock, the box is only their packaging",
         "Efectivo",
         false,
         {Linea("10100003", "Gaseosa caja x12", 1, "IVA 19", 24000, 28560)},
         {"GASEOSA CAJA X12|1|28560|28560|4560|Efectivo|IVA 19|F-1|%P|10100003|MOLINO S.A."},
         {},
         {"10100002|GASEOSA|12|2000|%P|Compra Factura N° F-1"},
         {"9|A", "8|A"},
         28560},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The cases share the number F-1 and mostly the same supplier. With rows left over, a save
        // would replace the previous case's invoice and queue deletions the expected outbox does
        // not have.
        for (const char* t : {"ComanCyG", "CXPG", "MovInvHoy", "COMUNICACIONES"}) db().Ejecutar(QStringLiteral("DELETE FROM %1").arg(t));
        const int id = k.retiene ? retenedor : molino;
        const QString p = QString::number(id);
        const ResultadoCompra r = dao.Grabar(Factura(id, "F-1", k.especie, k.lineas), true);
        // An ASSERT leaves the whole test, so the remaining cases do not run after a save that was
        // refused; the EXPECT checks below let the loop go on.
        ASSERT_TRUE(r.grabada) << r.mensaje.toStdString();
        EXPECT_EQ(r.total, Moneda(k.total));
        // Working copies, because the case table is const and the placeholder is replaced in
        // place.
        QStringList diario = k.diario, cuentas = k.cuentas, stock = k.stock;
        for (auto* l : {&diario, &cuentas, &stock}) l->replaceInStrings("%P", p);
        EXPECT_EQ(Diario(), diario);
        EXPECT_EQ(Cuentas(), cuentas);
        EXPECT_EQ(Stock(), stock);
        EXPECT_EQ(Buzon(), k.buzon);
    }
}

// An invoice is identified by supplier and number together. The first save is on credit with two
// stocked lines and the second in cash with one, so the replacement has to remove a payable and a
// stock movement that get no successor.
TEST_F(CompraProveedorTest, SavingAgainReplacesExactlyThatSuppliersInvoice) {
    ASSERT_TRUE(dao.Grabar(Factura(molino, "F-7", "Crédito",
                                   {Linea("10100003", "Gaseosa caja x12", 2, "IVA 19", 48000, 57120),
                                    Linea("10100001", "Arroz", 5, "Excento", 5000, 5000)}),
                           true)
                    .grabada);
    // The same number from another supplier is another invoice.
    ASSERT_TRUE(dao.Grabar(Factura(retenedor, "F-7", "Efectivo", {Linea("10100001", "Arroz", 1, "Excento", 900, 900)}), true)
                    .grabada);
    // Taken before the second save and compared whole afterwards, ids included, so even deleting
    // and rewriting the other supplier's rows alike would show.
    const QStringList otroDiario = Filas("SELECT * FROM ComanCyG WHERE TERCERO = ?", QString::number(retenedor));
    const QStringList otroStock = Filas("SELECT * FROM MovInvHoy WHERE IDTERCERO = ?", QString::number(retenedor));
    // Drops what the two first saves queued, so the outbox below shows the replacement alone.
    db().Ejecutar("DELETE FROM COMUNICACIONES");

    const ResultadoCompra r =
        dao.Grabar(Factura(molino, "F-7", "Efectivo", {Linea("10100001", "Arroz", 3, "IVA 19", 3000, 3570)}), true);
    ASSERT_TRUE(r.grabada) << r.mensaje.toStdString();
    const QString m = QString::number(molino);
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, ESPECIE FROM ComanCyG WHERE TERCERO = ?", m),
              QStringList{"ARROZ|3|3570|Efectivo"});
    EXPECT_EQ(Filas("SELECT * FROM ComanCyG WHERE TERCERO = ?", QString::number(retenedor)), otroDiario);
    // The invoice is now paid in cash, so the payable of its credit version must be gone, not just
    // changed.
    EXPECT_EQ(Cuentas(), QStringList{});
    // The 24 sodas of the two boxes have left, and rice stands at 3, neither the old 5 nor the sum
    // of 8.
    EXPECT_EQ(Filas("SELECT CODIGO, CANTIDAD FROM MovInvHoy WHERE IDTERCERO = ?", m), QStringList{"10100001|3"});
    EXPECT_EQ(Filas("SELECT * FROM MovInvHoy WHERE IDTERCERO = ?", QString::number(retenedor)), otroStock);
    // Every old row leaves with its deletion queued before the new rows arrive.
    // (the box of sodas entered stock as one movement of sodas)
    EXPECT_EQ(Buzon(), (QStringList{"9|E", "9|E", "11|E", "8|E", "8|E", "9|A", "8|A"}));
}

// One attempt to save, the state it starts from and the answer expected.
struct CasoRechazo {
    const char* nombre;
    const char* antes;     // "" nothing saved before, "pendiente" saved on credit, "pagada" its payable settled
    // Matters when the invoice already exists: a new one is saved without this right, and a
    // settled one is refused even with it.
    bool puedeModificar;
    int proveedor;         // 0 none, 1 the usual one
    const char* numero;
    const char* especie;
    std::vector<LineaFacturaCompra> lineas;
    // Compared as a prefix, so a case may give just the part of the message that matters.
    const char* mensaje;   // the start of the refusal; "" when it is saved
};

// The refused cases compare every touched table before and after, which is what proves the checks
// run ahead of the first deletion. The accepted ones mixed in show that each rule refuses no more
// than it should.
TEST_F(CompraProveedorTest, RefusalsAreCheckedBeforeAnythingIsDeleted) {
    const auto arroz = Linea("10100001", "Arroz", 1, "IVA 19", 1000, 1190);
    // Where a line is at fault it is mostly the second, after a valid one, so the message must
    // count from 1 and name the right line, and the good first line must not be written either. A
    // base of 500 with a total of 450 would be a tax of -50, and a named line with both amounts at
    // 0 is refused for its total.
    const CasoRechazo casos[] = {
        {"new invoice without the right to modify", "", false, 1, "F-2", "Efectivo", {arroz}, ""},
        {"existing invoice without the right", "pendiente", false, 1, "F-2", "Efectivo", {arroz},
         "La factura N° F-2 ya esta registrada para este proveedor"},
        {"existing invoice with the right", "pendiente", true, 1, "F-2", "Efectivo", {arroz}, ""},
        {"settled credit invoice, even with the right", "pagada", true, 1, "F-2", "Crédito", {arroz},
         "La factura N° F-2 de este proveedor ya fue pagada"},
        {"settled invoice paid in cash now", "pagada", true, 1, "F-2", "Efectivo", {arroz},
         "La factura N° F-2 de este proveedor ya fue pagada"},
        {"a line without quantity", "pendiente", true, 1, "F-2", "Efectivo",
         {arroz, Linea("10100002", "Gaseosa", 0, "IVA 19", 1000, 1190)}, "La linea 2 (Gaseosa) no tiene una cantidad valida"},
        // The bounds of every amount box hold on every line, whatever road it came by: the
        // journal, the payable and the stock cost would disagree on a negative one.
        {"a negative base", "pendiente", true, 1, "F-2", "Crédito", {arroz, Linea("10100002", "Gaseosa", 1, "IVA 19", -10000, -11900)},
         "La linea 2 (Gaseosa): Base Impuesto: El valor no puede ser negativo."},
        {"a negative discount line", "", true, 1, "F-2", "Crédito", {arroz, Linea("0", "Descuento", 1, "Excento", -1000, -1000)},
         "La linea 2 (Descuento): Base Impuesto: El valor no puede ser negativo."},
        {"a tax below zero", "", true, 1, "F-2", "Efectivo", {Linea("0", "Bolsas", 1, "Bolsa", 500, 450)},
         "La linea 1 (Bolsas): Total: debe ser mayor que cero y no menor que la base."},
        {"a line whose amounts were refused", "", true, 1, "F-2", "Efectivo", {arroz, Linea("10100002", "Gaseosa", 1, "IVA 19", 0, 0)},
         "La linea 2 (Gaseosa): Total: debe ser mayor que cero"},
        {"a bar code in the quantity", "", true, 1, "F-2", "Efectivo", {Linea("10100001", "Arroz", 1e300, "IVA 19", 1000, 1190)},
         "La linea 1 (Arroz): Cantidad: La cantidad está fuera del rango permitido"},
        {"a base beyond the bound", "", true, 1, "F-2", "Efectivo",
         {{"10100001", "Arroz", "Unidad", 1, "Excento", Moneda(900000000000000LL), Moneda(900000000000000LL), "620501001"}},
         "La linea 1 (Arroz): Base Impuesto: El valor está fuera del rango permitido (máximo $ 99.999.999.999)."},
        {"an account code with a letter for a digit", "", true, 1, "F-2", "Efectivo",
         {arroz, {"10100002", "Gaseosa", "Unidad", 1, "Excento", Moneda(1000), Moneda(1000), "6205O1001"}},
         "La linea 2 (Gaseosa): La cuenta contable \"6205O1001\" no es un número de cuenta. La factura no se grabo."},
        // The ledger books each tax on the account of its kind: a line never goes with a tax
        // the settings do not know, nor with a tax and no kind.
        {"a tax the settings do not know", "pendiente", true, 1, "F-2", "Efectivo",
         {arroz, Linea("10100002", "Gaseosa", 1, "IVA 99", 1000, 1190)},
         "La linea 2 (Gaseosa): El impuesto \"IVA 99\" no esta configurado. La factura no se grabo."},
        {"a tax charged without its kind", "pendiente", true, 1, "F-2", "Efectivo", {arroz, Linea("10100002", "Gaseosa", 1, "", 1000, 1190)},
         "La linea 2 (Gaseosa): Debe elegir el impuesto de la linea. La factura no se grabo."},
        {"no supplier", "", true, 0, "F-2", "Efectivo", {arroz}, "Debe elegir el proveedor"},
        {"no invoice number", "", true, 1, "  ", "Efectivo", {arroz}, "Debe escribir el numero"},
        {"no payment kind", "", true, 1, "F-2", "", {arroz}, "Debe elegir la forma de pago"},
        {"only nameless lines", "", true, 1, "F-2", "Efectivo", {Linea("", "  ", 1, "", 0, 0)}, "La factura no tiene lineas"},
        // A quote in the number is a value like any other.
        {"a quote in the number", "", true, 1, "F'2 OR 1=1", "Efectivo", {arroz}, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const char* t : {"ComanCyG", "CXPG", "MovInvHoy", "COMUNICACIONES", "CORRECCIONES"})
            db().Ejecutar(QStringLiteral("DELETE FROM %1").arg(t));
        // Wrapped in QString to compare the text; two const char pointers would compare addresses.
        if (QString(k.antes) != "") {
            // The earlier version has 7 of rice, so a later quantity of 1 can come only from the
            // new save.
            ASSERT_TRUE(dao.Grabar(Factura(molino, "F-2", "Crédito", {Linea("10100001", "Arroz", 7, "Excento", 700, 700)}), true)
                            .grabada);
            // No supplier filter is needed: the tables were just emptied, so the payable of F-2 is
            // the single row.
            if (QString(k.antes) == "pagada") db().Ejecutar("UPDATE CXPG SET ESTADO = 'Cancelado'");
        }
        // Taken after the preparation, so the earlier invoice and its payable belong to what a
        // refusal must leave alone.
        const QStringList antes = Todo();
        // The case's proveedor is a flag and not an id: 1 becomes the usual supplier's real id and
        // 0 stays as none.
        const ResultadoCompra r = dao.Grabar(Factura(k.proveedor ? molino : 0, k.numero, k.especie, k.lineas), k.puedeModificar);
        if (QString(k.mensaje).isEmpty()) {
            EXPECT_TRUE(r.grabada) << r.mensaje.toStdString();
            // A single row with quantity 1 shows that the earlier 7 was replaced and not added to.
            // The number is passed as a parameter, so the one with a quote is found as it was
            // typed.
            EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, CANTIDAD FROM ComanCyG WHERE IDFACTURA = ?", QString(k.numero)),
                      QStringList{"ARROZ|1"});
        } else {
            EXPECT_FALSE(r.grabada);
            EXPECT_TRUE(r.mensaje.startsWith(k.mensaje)) << r.mensaje.toStdString();
            EXPECT_EQ(Todo(), antes);
        }
    }
}

// A write refused at any statement of a new save of an invoice leaves every table as it was.
struct Escritura {
    const char* tabla;
    const char* operacion;
    // Narrows the refusal to certain rows, with NEW for the row being inserted and OLD for one
    // being deleted. Empty means no narrowing.
    const char* condicion;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Escritura. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Escritura& e, std::ostream* os) { *os << e.operacion << ' ' << e.tabla << ' ' << e.condicion; }

// Adds just the parameter interface, because the fixture already derives from the GoogleTest base;
// TestWithParam would bring that base in a second time.
class CompraFalloTest : public CompraProveedorTest, public ::testing::WithParamInterface<Escritura> {};

// Saves an invoice, makes one kind of write fail and saves it again with other lines. Both
// versions are on credit and contain stock, so the second save has to delete from and insert into
// journal, payables and stock, and each parameter has a statement to hit.
TEST_P(CompraFalloTest, AFailedWriteLeavesEverythingAsItWas) {
    ASSERT_TRUE(dao.Grabar(Factura(molino, "F-3", "Crédito",
                                   {Linea("10100003", "Gaseosa caja x12", 1, "IVA 19", 24000, 28560),
                                    Linea("0", "Fletes", 1, "Excento", 5000, 5000)}),
                           true)
                    .grabada);
    const QStringList antes = Todo();
    const Escritura& e = GetParam();
    // Comes after the first save, which needs the same writes to succeed.
    RechazarEscrituras(e.tabla, e.operacion, e.condicion);
    bool fallo = false;
    try {
        dao.Grabar(Factura(molino, "F-3", "Crédito",
                           {Linea("10100001", "Arroz", 2, "IVA 19", 2000, 2380), Linea("10100003", "Gaseosa caja x12", 2, "IVA 19", 48000, 57120)}),
                   true);
    } catch (const plataforma::ErrorBD&) {
        fallo = true;
    }
    // Shows that the refused write was really reached. A condition matching no row would let the
    // save through and test nothing.
    EXPECT_TRUE(fallo);
    EXPECT_EQ(Todo(), antes);
}

// The entries go from the deletions of the old version to the insertions of the new one. Rice is
// the first new line and the box the second, so refusing the box's rows fails with the rice
// already written, and refusing the payable fails with both lines in. A new write added to the
// save needs its own entry here.
INSTANTIATE_TEST_SUITE_P(CadaEscritura, CompraFalloTest,
                         ::testing::Values(Escritura{"COMUNICACIONES", "INSERT", "NEW.FUNCION = 'E' AND NEW.TABLA = 9"},
                                           Escritura{"ComanCyG", "DELETE", ""},
                                           Escritura{"COMUNICACIONES", "INSERT", "NEW.TABLA = 11 AND NEW.FUNCION = 'E'"},
                                           Escritura{"CXPG", "DELETE", ""},
                                           Escritura{"COMUNICACIONES", "INSERT", "NEW.TABLA = 8 AND NEW.FUNCION = 'E'"},
                                           Escritura{"MovInvHoy", "DELETE", ""},
                                           Escritura{"ComanCyG", "INSERT", "NEW.NOMBREPRODUCTO = 'ARROZ'"},
                                           Escritura{"COMUNICACIONES", "INSERT", "NEW.TABLA = 9 AND NEW.FUNCION = 'A'"},
                                           Escritura{"CONSECUTIVOMOVINV", "UPDATE", ""},
                                           Escritura{"MovInvHoy", "INSERT", "NEW.CODIGO = '10100002'"},
                                           Escritura{"COMUNICACIONES", "INSERT", "NEW.TABLA = 8 AND NEW.FUNCION = 'A'"},
                                           Escritura{"ComanCyG", "INSERT", "NEW.NOMBREPRODUCTO = 'GASEOSA CAJA X12'"},
                                           Escritura{"CXPG", "INSERT", ""},
                                           Escritura{"COMUNICACIONES", "INSERT", "NEW.TABLA = 11 AND NEW.FUNCION = 'A'"}));

// Deleting a purchase line from the outflows screen takes away what its save put in stock, and
// nothing else.
struct CasoBorradoLinea {
    const char* nombre;
    const char* especie;
    std::vector<LineaFacturaCompra> lineas;
    // Must be the name as the journal stores it, in capitals, although the invoice lines are typed
    // in mixed case.
    const char* borrada;       // NOMBREPRODUCTO of the journal line deleted
    QStringList stockDespues;  // CODIGO|CANTIDAD of the invoice's movements left
};

// Goes through the DAO of the journal, not the one that saved the purchase: the deletion has to
// find the stock movement that belongs to the line by itself. With 3 and 5 of rice on one invoice,
// deleting the line of 3 must leave the 5.
TEST_F(CompraProveedorTest, DeletingAPurchaseLineTakesItsStockEntryAway) {
    const CasoBorradoLinea casos[] = {
        {"cash", "Efectivo", {Linea("10100001", "Arroz", 10, "IVA 19", 10000, 11900)}, "ARROZ", {}},
        {"cheque, the expense line of the invoice stays", "Cheque",
         {Linea("10100001", "Arroz", 2, "IVA 5", 2000, 2100), Linea("0", "Bolsas", 1, "Bolsa", 500, 550, "513595001")}, "ARROZ", {}},
        {"a box of 12: the box and its 12 sodas", "Efectivo", {Linea("10100003", "Gaseosa caja x12", 1, "IVA 19", 24000, 28560)},
         "GASEOSA CAJA X12", {}},
        {"one line of two", "Efectivo",
         {Linea("10100001", "Arroz", 3, "Excento", 3000, 3000), Linea("10100002", "Gaseosa", 6, "Excento", 6000, 6000)}, "GASEOSA",
         {"10100001|3"}},
        {"the same item twice: only that line's quantity", "Efectivo",
         {Linea("10100001", "Arroz", 3, "Excento", 3000, 3000), Linea("10100001", "Arroz", 5, "Excento", 5000, 5000)}, "ARROZ",
         {"10100001|5"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const char* t : {"ComanCyG", "CXPG", "MovInvHoy", "COMUNICACIONES", "CORRECCIONES"})
            db().Ejecutar(QStringLiteral("DELETE FROM %1").arg(t));
        // Another supplier's invoice of the same number and item keeps its stock.
        ASSERT_TRUE(dao.Grabar(Factura(retenedor, "F-9", "Efectivo", {Linea("10100001", "Arroz", 3, "Excento", 900, 900)}), true).grabada);
        // This invoice shares number, item and, in some cases, the quantity 3 with the line
        // deleted, so the supplier is all that tells the two movements apart.
        const QStringList otro = Filas("SELECT * FROM MovInvHoy WHERE IDTERCERO = ?", QString::number(retenedor));
        ASSERT_TRUE(dao.Grabar(Factura(molino, "F-9", k.especie, k.lineas), true).grabada);
        // With the same item twice MIN picks the line saved first, the one of 3. MIN also returns
        // a row when nothing matches, and the check below catches that empty result.
        const QString linea = Texto("SELECT MIN(IDCOMANDA) FROM ComanCyG WHERE TERCERO = ? AND NOMBREPRODUCTO = ?",
                                    QString::number(molino), QString(k.borrada));
        ASSERT_FALSE(linea.isEmpty());
        const long long antes = Filas("SELECT * FROM ComanCyG").size();
        ASSERT_TRUE(DAO_ComanCyG().EliminarMovimiento(linea.toLongLong()));
        // Counts the journal of both suppliers, so exactly one line has gone and the invoice's
        // other lines remain.
        EXPECT_EQ(Filas("SELECT * FROM ComanCyG").size(), antes - 1);
        EXPECT_EQ(Filas("SELECT CODIGO, CANTIDAD FROM MovInvHoy WHERE IDTERCERO = ? ORDER BY ID", QString::number(molino)),
                  k.stockDespues);
        EXPECT_EQ(Filas("SELECT * FROM MovInvHoy WHERE IDTERCERO = ?", QString::number(retenedor)), otro);
    }
}

// Line and stock go in one transaction: if the movement cannot be deleted, the journal line must
// still be there and no deletion may stay queued. The refusal names the soda's code because the
// box's stock is kept under its parent.
TEST_F(CompraProveedorTest, AStockEntryThatCannotBeRemovedKeepsTheLineToo) {
    ASSERT_TRUE(dao.Grabar(Factura(molino, "F-4", "Efectivo", {Linea("10100003", "Gaseosa caja x12", 1, "IVA 19", 24000, 28560)}), true)
                    .grabada);
    const QString linea = Texto("SELECT IDCOMANDA FROM ComanCyG WHERE NOMBREPRODUCTO = 'GASEOSA CAJA X12'");
    const QStringList antes = Todo();
    // The parent's movement is the second one removed: the first has already gone when it fails.
    RechazarEscrituras("MovInvHoy", "DELETE", "OLD.CODIGO = '10100002'");
    EXPECT_THROW(DAO_ComanCyG().EliminarMovimiento(linea.toLongLong()), plataforma::ErrorBD);
    EXPECT_EQ(Todo(), antes);
}

// One tax calculation, read both ways: from base to total and back.
struct CasoLineaCompra {
    const char* nombre;
    bool porcentaje;
    // In percentage points, 19 for 19 %, unlike the supplier's withholding, which is a fraction.
    double tasa;
    // Used when porcentaje is false and added once to the base: 100 with an amount of 5 gives 105.
    int monto;
    int base, total;
};

TEST(CalculoCompraTest, BaseAndTotalAreInversesForRatesAndAmounts) {
    // The negative line is valid arithmetic here, -1000 giving -1190, even though saving such a
    // line is refused. The calculation does not enforce the bounds; the save does.
    const CasoLineaCompra casos[] = {
        {"19 %", true, 19, 0, 100, 119},
        {"5 %", true, 5, 0, 20000, 21000},
        {"amount 5", false, 0, 5, 100, 105},
        {"exempt", false, 0, 0, 3000, 3000},
        {"negative discount line", true, 19, 0, -1000, -1190},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(CalculoCompra::TotalDesdeBase(Moneda(k.base), k.porcentaje, k.tasa, Moneda(k.monto)), Moneda(k.total));
        // Going back from the total divides, so the base is compared at two decimals and a
        // remainder in the third or fourth does not count.
        EXPECT_EQ(CalculoCompra::Redondear(CalculoCompra::BaseDesdeTotal(Moneda(k.total), k.porcentaje, k.tasa, Moneda(k.monto)), 2),
                  Moneda(k.base));
    }
    EXPECT_EQ(CalculoCompra::Unitario(Moneda(28560), 12), Moneda(2380));
    // A quantity of zero gives a unit value of zero instead of a division by zero.
    EXPECT_EQ(CalculoCompra::Unitario(Moneda(100), 0), Moneda());
    // A unit is a ten-thousandth, so 1234567 units are 123.4567, and the second argument is the
    // number of decimals kept.
    EXPECT_EQ(CalculoCompra::Redondear(Moneda::DesdeUnidades(1234567), 0), Moneda(123));   // 123,4567
    EXPECT_EQ(CalculoCompra::Redondear(Moneda::DesdeUnidades(1234567), 2), Moneda::DesdeUnidades(1234600));
    // The half goes away from zero on the negative side: -123.5 becomes -124, not -123.
    EXPECT_EQ(CalculoCompra::Redondear(Moneda::DesdeUnidades(-1235000), 0), Moneda(-124));
}

TEST(CalculoCompraTest, TaxSummaryKeepsFirstAppearanceOrderAndTheWithholdingLabel) {
    // The empty fourth line ends the summary: the IVA 5 line after it appears in no row, and the
    // total is 119 + 50 + 238 = 407.
    std::vector<LineaFacturaCompra> l{Linea("1", "A", 1, "IVA 19", 100, 119), Linea("2", "B", 1, "Excento", 50, 50),
                                      Linea("3", "C", 1, "IVA 19", 200, 238), Linea("", "", 0, "", 0, 0),
                                      Linea("4", "after an empty line", 1, "IVA 5", 100, 105)};
    const ResumenCompra r = CalculoCompra::Resumir(l, 0);
    // The two IVA 19 lines are merged, 19 + 38 = 57, in the place of the first. The exempt row
    // stays although its tax is 0.
    EXPECT_EQ(CalculoCompra::FilasResumen(r, 0),
              (std::vector<QStringList>{{"Total IVA 19", "57"}, {"Total Excento", "0"}, {"Total Impuestos", "57"}}));
    EXPECT_EQ(CalculoCompra::TextoTotal(r, 0), "407");
    EXPECT_EQ(CalculoCompra::TextoTotal(r, 2), "407,00");

    // Many small taxes add up exactly.
    std::vector<LineaFacturaCompra> muchas(1000, Linea("1", "A", 1, "IVA 19", 0, 0));
    // With a base of 0 the whole total is tax, one unit per line. A thousand of them make exactly
    // 0.1, where adding 0.0001 in floating point could drift.
    for (auto& x : muchas) x.total = Moneda::DesdeUnidades(1);  // 0,0001 each
    EXPECT_EQ(CalculoCompra::Resumir(muchas, 0).impuestos, Moneda::DesdeUnidades(1000));

    const std::vector<LineaFacturaCompra> quinientos{Linea("1", "A", 1, "Excento", 500, 500)};
    // The withholding is taken off the printed total, 500 - 2 = 498, and its label goes on a line
    // of its own above. Without withholding, as earlier in this test, the number stands alone.
    EXPECT_EQ(CalculoCompra::TextoTotal(CalculoCompra::Resumir(quinientos, 0.004), 0), "CREE 0,4%\r\n498");
    // 500 times 0.011 is 5.5, so two decimals are needed to show 494.50 exactly.
    EXPECT_EQ(CalculoCompra::TextoTotal(CalculoCompra::Resumir(quinientos, 0.011), 2), "CREE 1,1%\r\n494,50");
}

} // namespace
