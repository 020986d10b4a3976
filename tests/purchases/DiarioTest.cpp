// The day journal ComanCyG: the sign and withholding table of purchase lines, refusals, cash
// transfers, the hour filter of the totals, totals by payment kind with kinds missing,
// deletions with their outbox rows, the outflows of a day, and failures that roll back.
#include "PruebaDiario.h"

#include "parties/DAO_CxPg.h"
#include "parties/DAO_Terceros.h"
#include "purchases/DAO_ComanCyG.h"

#include "platform/ErrorBD.h"

namespace {

// Fixture for the journal tests. They write through dao, or straight into the table with Fila,
// then compare whole rows read back with SQL. Rows the DAO writes under the fixture's starting
// clock carry 2024-03-05 and 10:30:00, so expected texts can spell out date and hour.
class DiarioTest : public PruebaDiario {
protected:
    // A purchase line with the usual values; returns the writer's result.
    int Compra(const QString& nombre, Moneda total, const QString& especie = "Efectivo", const QString& factura = "0",
               const RegTercero& proveedor = {}, double cantidad = 1) {
        // The detail must be a named variable because RegistrarCompraGasto may write into it: an
        // empty one comes back as "Sin Detalle".
        QString detalle = "Proveedor";
        // The same amount goes in as base and as total, so these lines carry no tax. Whatever the
        // DAO does to total stays in this helper's own copy; tests that check the changed amount
        // call the DAO directly.
        return dao.RegistrarCompraGasto(proveedor, "101", nombre, total, total, cantidad, especie, detalle, factura, "0",
                                        "Unidad", "510506");
    }
    // A row other subsystems write straight into the journal.
    void Fila(const QString& concepto, const QString& nombre, double valor, const QString& especie,
              const QString& factura = "0", const QString& hora = "10:00:00") {
        // This bypasses the DAO, so the name keeps its letter case, the value keeps the sign given
        // and no outbox row is queued. The date is fixed to the fixture's working day, so the
        // day's totals see the row.
        db().Ejecutar("INSERT INTO ComanCyG (CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE, IDFACTURA, HORA, ESTADO, FECHA, CANTIDAD) "
                      "VALUES (?, ?, ?, ?, ?, ?, 'Cancelado', ?, 1)",
                      concepto, nombre, valor, especie, factura, hora, QDate(2024, 3, 5));
    }
    DAO_ComanCyG dao;
};

// One purchase line as it is typed, followed by the columns it must leave in the journal. The
// expected values are text because they are compared with the joined row.
struct CasoLinea {
    const char* nombre;
    const char* especie;
    // Withholding as a fraction of the total, not a percentage: 0.004 on 10000 takes off 40.
    double sangre;
    int total, base;
    // expected
    const char* valor;
    // The total before withholding, except for ENTREGAR EFECTIVO, where it is stored as 0.
    const char* imp;
    // Total minus base, so 20000 over a base of 16807 gives 3193. It is also 0 for ENTREGAR
    // EFECTIVO.
    const char* impvr;
    const char* concepto;
    const char* especieGuardada;
    const char* nombreGuardado;
    // What the caller's own total holds after the call. It takes the sign of an outgoing transfer
    // but not the withholding: the cheque of 10000 is stored as 9960 while the caller still sees
    // 10000.
    int totalDespues;
};

TEST_F(DiarioTest, SignAndWithholdingOfEveryKindOfLine) {
    // Third case traced: 20000 on credit at 0.011 withholds 220, so VALOR is 19780, IMP stays
    // 20000 and IMPVR is 20000 - 16807 = 3193. The two transfer names override both concept and
    // payment kind: Cheque and Crédito are stored as Efectivo. Only ENTREGAR EFECTIVO turns the
    // sign.
    const CasoLinea casos[] = {
        {"arroz", "Efectivo", 0, 11900, 10000, "11900", "11900", "1900", "Compras y Gastos", "Efectivo", "ARROZ", 11900},
        {"arroz", "Cheque", 0.004, 10000, 10000, "9960", "10000", "0", "Compras y Gastos", "Cheque", "ARROZ", 10000},
        {"gas", "Crédito", 0.011, 20000, 16807, "19780", "20000", "3193", "Compras y Gastos", "Crédito", "GAS", 20000},
        {"ENTREGAR EFECTIVO", "Cheque", 0, 50000, 50000, "-50000", "0", "0", "Traslado Efectivo", "Efectivo",
         "ENTREGAR EFECTIVO", -50000},
        {"RECIBIR EFECTIVO", "Crédito", 0, 20000, 18000, "20000", "20000", "2000", "Traslado Efectivo", "Efectivo",
         "RECIBIR EFECTIVO", 20000},
        // The transfer names are matched letter case included.
        {"entregar efectivo", "Efectivo", 0, 5000, 5000, "5000", "5000", "0", "Compras y Gastos", "Efectivo",
         "ENTREGAR EFECTIVO", 5000},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(k.nombre, k.especie).arg(k.sangre).toStdString());
        // Both tables are emptied for each case because the queries below have no WHERE and expect
        // exactly one row and one outbox entry.
        db().Ejecutar("DELETE FROM ComanCyG");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        RegTercero proveedor;
        proveedor.IdTercero = 7;
        proveedor.Sangre = k.sangre;
        Moneda total(k.total);
        QString detalle = "Distribuidora";
        // The base goes before the total. The total is passed as a variable because the call may
        // change its sign, which is checked next.
        ASSERT_EQ(dao.RegistrarCompraGasto(proveedor, "101", k.nombre, Moneda(k.base), total, 2, k.especie, detalle,
                                           "F-9", "IVA 19", "Kilo", "510506"),
                  0);
        EXPECT_EQ(total, Moneda(k.totalDespues));
        const long long id = UltimoId("ComanCyG");
        // One comparison covers the whole row, so a column that is shifted or swapped in the
        // insert shows up. The order of the expected list must follow the SELECT.
        EXPECT_EQ(Filas("SELECT VALOR, IMP, IMPVR, CONCEPTO, ESPECIE, NOMBREPRODUCTO, IDMESA, CANTIDAD, CANTIDADREGISTRO, "
                        "MEDIDA, MEDIDAREGISTRO, TERCERO, IDFACTURA, ESTADO, OK, MESERO, HORA, FECHA, CODIGOAB, CODIGOC, IMPX, "
                        "DETALLE FROM ComanCyG"),
                  QStringList{(QStringList{k.valor, k.imp, k.impvr, k.concepto, k.especieGuardada, k.nombreGuardado, "87",
                                           "2", "2", "Kilo", "Kilo", "7", "F-9", "Cancelado", "0", kUsuario, "10:30:00",
                                           "2024-03-05", "101", "510506", "IVA 19", "Distribuidora"})
                                  .join('|')});
        // An added line queues exactly one entry of kind "A" that holds a copy of the stored row;
        // deletions use "E".
        EXPECT_EQ(Salida(), QStringList{Esperada(9, "A", Copia("ComanCyG", id))});
    }
}

TEST_F(DiarioTest, RefusedLinesWriteNothing) {
    const int proveedor = Tercero("Lácteos", "800");
    const int otro = Tercero("Cárnicos", "801");
    DAO_CxPg cxpg;
    Moneda deuda(30000);
    // Invoice F-1 of the first supplier is entered as a debt and then settled. The second case
    // depends on that state, hence the ASSERT on the closing call.
    cxpg.registrarCredito(proveedor, "", deuda, "Compras y Gastos", "ND", "F-1");
    ASSERT_TRUE(cxpg.setCerrarRegistro(UltimoId("CXPG"), "Efectivo"));
    const RegTercero lacteos = DAO_Terceros().getTercero(proveedor), carnicos = DAO_Terceros().getTercero(otro);
    struct Caso {
        const char* que;
        double cantidad;
        const char* especie;
        RegTercero tercero;
        // The code returned to the caller: 0 when the line is written, 1 for a quantity of 0, 2
        // for credit on an invoice already settled with that same supplier. Only 0 may leave a
        // journal row and an outbox entry.
        int resultado;
    } casos[] = {
        {"quantity 0", 0, "Efectivo", lacteos, 1},
        {"settled invoice again on credit", 1, "Crédito", lacteos, 2},
        {"settled invoice paid in cash", 1, "Efectivo", lacteos, 0},
        {"same number of another supplier on credit", 1, "Crédito", carnicos, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        // Counts are compared before and after each case, since accepted lines stay in the tables
        // and the setup may have queued entries of its own.
        const QString antes = Texto("SELECT COUNT(*) FROM ComanCyG");
        const int salidas = Salida().size();
        EXPECT_EQ(Compra("queso", Moneda(1000), k.especie, "F-1", k.tercero, k.cantidad), k.resultado);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG").toInt(), antes.toInt() + (k.resultado == 0 ? 1 : 0));
        EXPECT_EQ(Salida().size(), salidas + (k.resultado == 0 ? 1 : 0));
    }
}

TEST_F(DiarioTest, AnEmptyDetailBecomesSinDetalleForTheCallerToo) {
    QString detalle;
    Moneda total(1000);
    dao.RegistrarCompraGasto({}, "0", "Hielo", total, total, 1, "Efectivo", detalle, "0", "0", "Unidad", "5195");
    // The replacement text goes back through the reference as well as into the row, so a caller
    // that goes on using its variable agrees with the journal.
    EXPECT_EQ(detalle, "Sin Detalle");
    EXPECT_EQ(Texto("SELECT DETALLE FROM ComanCyG"), "Sin Detalle");
}

TEST_F(DiarioTest, QuotesAndEnyeInEveryTextArgumentAreStoredAsTyped) {
    // Every text here holds a quote or an ñ, so a statement built by pasting values together would
    // break or store something else. The same texts are then used to look up, list and delete.
    const int id = Tercero("Doña 'Piña'", "9'ñ");
    const RegTercero t = DAO_Terceros().getTercero(id);
    QString detalle = "D'Ñandú \"el bueno\"";
    Moneda total(5000);
    ASSERT_EQ(dao.RegistrarCompraGasto(t, "Nº'1", "piña 'colada'", Moneda(4000), total, 1, "Efectivo", detalle, "F-'ñ",
                                       "IVA 'ñ'", "año'", "5'ñ"),
              0);
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, CODIGOAB, DETALLE, IDFACTURA, IMPX, MEDIDA, CODIGOC FROM ComanCyG"),
              QStringList{"PIÑA 'COLADA'|Nº'1|D'Ñandú \"el bueno\"|F-'ñ|IVA 'ñ'|año'|5'ñ"});
    // The lookup is typed in lower case and still finds the stored PIÑA 'COLADA', so the
    // upper-casing has to cover ñ as well as plain letters.
    EXPECT_EQ(dao.cantidadCompra("piña 'colada'"), 1);
    auto lineas = dao.ConsultarFacturaRegistrada("F-'ñ", id);
    // Stops the test when the lookup finds no line, since the next check reads a column of the
    // current row.
    ASSERT_FALSE(lineas.Eof());
    EXPECT_EQ(lineas.Texto("NOMBREPRODUCTO"), "PIÑA 'COLADA'");
    Moneda monto(100);
    QString nota = "Cambio d'Ñoño";
    ASSERT_NO_THROW(dao.RegistrarTraslado("RECIBIR EFECTIVO", monto, nota));
    EXPECT_EQ(nota, "Cambio d'Ñoño");
    EXPECT_EQ(Texto("SELECT DETALLE FROM ComanCyG WHERE CONCEPTO = 'Traslado Efectivo'"), "Cambio d'Ñoño");
    // The count that follows looks only at purchases because the transfer written above is still
    // in the journal.
    dao.EliminarFacturaProveedor("F-'ñ", id);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE CONCEPTO = 'Compras y Gastos'"), "0");
}

TEST_F(DiarioTest, CashTransfersTakeTheirSignAndQueueTheirRow) {
    struct Caso {
        const char* nombre;
        int monto, guardado;
    } casos[] = {{"ENTREGAR EFECTIVO", 50000, -50000}, {"RECIBIR EFECTIVO", 20000, 20000}, {"ENTREGAR EFECTIVO", 1000, -1000}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Moneda monto(k.monto);
        QString detalle = "Base";
        ASSERT_NO_THROW(dao.RegistrarTraslado(k.nombre, monto, detalle));
        // The amount comes back with its stored sign: after an ENTREGAR EFECTIVO of 50000 the
        // caller holds -50000. Reusing that variable for another transfer would pass a negative
        // amount, which is refused.
        EXPECT_EQ(monto, Moneda(k.guardado));
        const long long id = UltimoId("ComanCyG");
        EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, VALOR, CONCEPTO, ESPECIE, IDMESA, CODIGOC, CODIGOAB, TERCERO, IMP, IMPVR, "
                        "CODIGO FROM ComanCyG WHERE IDCOMANDA = ?", id),
                  QStringList{QString("%1|%2|Traslado Efectivo|Efectivo|87|620501001|0|0|0|0|0").arg(k.nombre).arg(k.guardado)});
        // The outbox is not cleared between cases, so only its last entry belongs to the transfer
        // just made.
        EXPECT_EQ(Salida().back(), Esperada(9, "A", Copia("ComanCyG", id)));
    }
    // -50000 + 20000 - 1000 = -31000. An empty hour takes in the whole day.
    EXPECT_EQ(dao.totalTraslados(""), Moneda(-31000));
    // A negative amount is refused, never stored with its sign turned.
    const long long filas = UltimoId("ComanCyG");
    for (const char* nombre : {"ENTREGAR EFECTIVO", "RECIBIR EFECTIVO"}) {
        Moneda monto(-200);
        QString detalle = "Base";
        // Both names are tried because turning the sign would hide the mistake for ENTREGAR
        // EFECTIVO: -200 would become a plausible 200.
        EXPECT_THROW(dao.RegistrarTraslado(nombre, monto, detalle), std::invalid_argument) << nombre;
    }
    EXPECT_EQ(UltimoId("ComanCyG"), filas);
    EXPECT_EQ(dao.totalTraslados(""), Moneda(-31000));
}

// The transfer's insert, or its outbox copy, is refused by the database.
class TrasladoFallidoTest : public DiarioTest, public ::testing::WithParamInterface<const char*> {};

// The error reaches the caller, whose boundary tells the user once; the journal says nothing itself.
TEST_P(TrasladoFallidoTest, LeavesNothingAndReachesTheCaller) {
    // The parameter names the table whose inserts are refused, so the same checks run once with
    // the journal failing and once with the outbox failing.
    RechazarEscrituras(GetParam(), "INSERT");
    Moneda monto(1000);
    QString detalle = "x";
    EXPECT_THROW(dao.RegistrarTraslado("ENTREGAR EFECTIVO", monto, detalle), plataforma::ErrorBD);
    // With the outbox refused, a journal row left here would be a transfer that never gets queued.
    // The row and its copy must stand or fall together.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
    EXPECT_TRUE(respondedor().registros.empty());
}

INSTANTIATE_TEST_SUITE_P(Tablas, TrasladoFallidoTest, ::testing::Values("ComanCyG", "COMUNICACIONES"));

TEST_F(DiarioTest, APurchaseWhoseOutboxCopyFailsIsNotWritten) {
    RechazarEscrituras("COMUNICACIONES", "INSERT");
    // Purchases keep the same rule as transfers: when the outbox copy cannot be stored, the error
    // reaches the caller and the journal row is gone too.
    EXPECT_THROW(Compra("arroz", Moneda(1000)), plataforma::ErrorBD);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), "0");
}

TEST_F(DiarioTest, TheHourFilterComparesClockMinutesStrictly) {
    // Purchases written at these clock times, one peso more each so the sums tell them apart.
    const QTime horas[] = {QTime(0, 0, 40), QTime(0, 1, 0), QTime(3, 30, 0), QTime(3, 30, 59), QTime(23, 59, 59)};
    int n = 0;
    for (const QTime& h : horas) {
        A(h.hour(), h.minute(), h.second());
        // The amounts are 1, 2, 4, 8 and 16, so each sum shows exactly which purchases were
        // counted: 28 is 4 + 8 + 16, the last three.
        Compra("pan", Moneda(1 << n++));
        QString d;
        Moneda t(1000);
        // A cheque of 1000 at every clock time lets the cheque total and the overall total be
        // checked against the same filter.
        dao.RegistrarCompraGasto({}, "0", "leche", t, t, 1, "Cheque", d, "0", "0", "Unidad", "5");
    }
    struct Caso {
        const char* hora;
        int efectivo;  // bits of the purchases counted
        // Rows listed, cash and cheque together, so half of them are cheques of 1000.
        size_t lineas;
    } casos[] = {
        // Midnight is "since the day began": the purchase of minute 0 counts too.
        {"", 31, 10},        {"00:00:00", 31, 10}, {"00:00", 31, 10}, {"00:01:30", 28, 6},
        {"03:29:59", 28, 6}, {"03:30:00", 16, 2}, {"23:59:00", 0, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hora);
        EXPECT_EQ(dao.totalEfectivo(k.hora), Moneda(k.efectivo));
        // Cash plus cheques: from "00:01:30" that is 28 + 3 * 1000 = 3028.
        EXPECT_EQ(dao.totalCyG(k.hora), Moneda(k.efectivo + 1000 * static_cast<int>(k.lineas / 2)));
        EXPECT_EQ(dao.totalCheque(k.hora), Moneda(1000 * static_cast<int>(k.lineas / 2)));
        EXPECT_EQ(dao.getListaCompras(k.hora).size(), k.lineas);
    }
    EXPECT_TRUE(respondedor().registros.empty());
}

// A total asked from an hour that is no hour is an error for the caller's boundary, never a 0.
TEST_F(DiarioTest, AnHourThatIsNoHourReachesTheCallerInsteadOfAZero) {
    // A purchase exists, so a total of 0 would be a wrong figure and not just an empty day.
    Compra("pan", Moneda(100));
    // Both a time out of range and plain text must fail. The type of the exception is left open.
    EXPECT_ANY_THROW(dao.totalCyG("25:99"));
    EXPECT_ANY_THROW(dao.totalEfectivo("tarde"));
    EXPECT_ANY_THROW(dao.totalPagoProveedores("tarde"));
    EXPECT_TRUE(respondedor().registros.empty()) << "the journal shows nothing itself";
}

TEST_F(DiarioTest, ThePurchaseListHoldsTheRowsByNameDescending) {
    EXPECT_TRUE(dao.getListaCompras("").empty());
    // The names are written neither in ascending nor in descending order, so the order checked
    // below can't come from the inserts.
    Compra("arroz", Moneda(100));
    Compra("zanahoria", Moneda(300), "Cheque", "0", {}, 2.5);
    Compra("mango", Moneda(200), "Crédito");
    const auto l = dao.getListaCompras("");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].NombreProducto, "ZANAHORIA");
    EXPECT_EQ(l[0].Cantidad, 2.5);
    EXPECT_EQ(l[0].Valor, Moneda(300));
    // The code goes in as the text "101" and comes out of the list as a number.
    EXPECT_EQ(l[0].Codigo, 101);
    EXPECT_EQ(l[2].NombreProducto, "ARROZ");
}

TEST_F(DiarioTest, TotalsOfAnEmptyJournalAreZero) {
    // With no rows there is nothing to sum, and each payment kind must still come back as a zero
    // amount.
    for (const auto& t : {dao.totalDescuentos(), dao.totalPagoProveedores(""), dao.totalComprasFacturas()}) {
        EXPECT_EQ(t.Efectivo, Moneda());
        EXPECT_EQ(t.Cheque, Moneda());
        EXPECT_EQ(t.Credito, Moneda());
    }
    EXPECT_EQ(dao.totalCyG(""), Moneda());
    EXPECT_EQ(dao.totalTraslados(""), Moneda());
    EXPECT_EQ(dao.cantidadCompra("pan"), 0);
    EXPECT_EQ(dao.getDescuentoFactura(12), Moneda());
}

TEST_F(DiarioTest, TotalsByPaymentKindCountAMissingKindAsZero) {
    Fila("Descuentos en Ventas", "Descuentos en Ventas", 1500, "Efectivo", "77");
    Fila("Descuentos en Ventas", "Descuentos en Ventas", 500, "Efectivo", "78");
    // A discount with invoice "0" belongs to no invoice and stays out of totalDescuentos: 1500 +
    // 500 = 2000, without the 9000.
    Fila("Descuentos en Ventas", "Descuentos en Ventas", 9000, "Efectivo", "0");
    Fila("Pago Proveedores", "Pago Proveedores", -40000, "Cheque", "", "09:00:00");
    // The two payments lie on either side of 10:00, so the filtered total keeps only this 10000
    // while the whole day nets -30000.
    Fila("Pago Proveedores", "Pago Proveedores", 10000, "Cheque", "", "11:00:00");
    Compra("arroz", Moneda(7000), "Crédito", "F-1");
    // Invoice "0" again means none: this 3000 counts in totalCyG but not in totalComprasFacturas.
    Compra("arroz", Moneda(3000), "Crédito", "0");
    Compra("sal", Moneda(800), "Efectivo", "F-2");
    Compra("sal", Moneda(200), "Efectivo", "0");

    const auto d = dao.totalDescuentos();
    EXPECT_EQ(d.Efectivo, Moneda(2000));
    EXPECT_EQ(d.Cheque, Moneda());
    const auto p = dao.totalPagoProveedores("");
    EXPECT_EQ(p.Efectivo, Moneda());
    EXPECT_EQ(p.Cheque, Moneda(-30000));
    EXPECT_EQ(dao.totalPagoProveedores("10:00").Cheque, Moneda(10000));
    const auto c = dao.totalComprasFacturas();
    EXPECT_EQ(c.Efectivo, Moneda(800));
    EXPECT_EQ(c.Cheque, Moneda());
    EXPECT_EQ(c.Credito, Moneda(7000));
    // A purchase on credit counts among all purchases, not among those paid.
    EXPECT_EQ(dao.totalCyG(""), Moneda(11000));
    // 800 + 200. The discount rows are also in Efectivo but are no purchases, so they must not
    // enter here; likewise the supplier payments by cheque leave totalCheque at zero.
    EXPECT_EQ(dao.totalEfectivo(""), Moneda(1000));
    EXPECT_EQ(dao.totalCheque(""), Moneda());
    EXPECT_EQ(dao.getDescuentoFactura(77), Moneda(1500));
    EXPECT_EQ(dao.getDescuentoFactura(79), Moneda());
}

TEST_F(DiarioTest, QuantitiesOfOneItemAddUp) {
    Compra("limón", Moneda(100), "Efectivo", "0", {}, 2.5);
    Compra("limón", Moneda(100));
    // 2.5 + 1, asked for in capitals, the form in which the name is stored.
    EXPECT_DOUBLE_EQ(dao.cantidadCompra("LIMÓN"), 3.5);
}

TEST_F(DiarioTest, DeletingASupplierInvoiceTouchesOnlyThatSupplierAndQueuesEachRow) {
    const RegTercero a = DAO_Terceros().getTercero(Tercero("Uno", "1")), b = DAO_Terceros().getTercero(Tercero("Dos", "2"));
    Compra("arroz", Moneda(100), "Efectivo", "F-1", a);
    Compra("sal", Moneda(200), "Efectivo", "F-1", a);
    Compra("papa", Moneda(300), "Efectivo", "F-1", b);
    // The copies are taken while the rows still exist, because after the deletion there is nothing
    // left to copy. The last id belongs to the other supplier, so the two before it are the rows
    // to be deleted.
    const QStringList copias{Copia("ComanCyG", UltimoId("ComanCyG") - 2), Copia("ComanCyG", UltimoId("ComanCyG") - 1)};
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    dao.EliminarFacturaProveedor("F-1", a.IdTercero);
    EXPECT_EQ(Salida(), (QStringList{Esperada(9, "E", copias[0]), Esperada(9, "E", copias[1])}));
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO FROM ComanCyG"), QStringList{"PAPA"});
}

TEST_F(DiarioTest, DeletingAnInvoiceDiscountQueuesItFirst) {
    Fila("Descuentos en Ventas", "Descuentos en Ventas", 1500, "Efectivo", "77");
    Fila("Descuentos en Ventas", "Descuentos en Ventas", 900, "Efectivo", "78");
    const QString copia = Copia("ComanCyG", UltimoId("ComanCyG") - 1);
    dao.EliminarDescuentoFactura(77);
    // No discount exists for invoice 79, so this call must neither fail nor queue anything. Fila
    // queues nothing either, which leaves the entry for 77 alone in the outbox.
    dao.EliminarDescuentoFactura(79);
    EXPECT_EQ(Salida(), QStringList{Esperada(9, "E", copia)});
    EXPECT_EQ(Filas("SELECT IDFACTURA FROM ComanCyG"), QStringList{"78"});
}

TEST_F(DiarioTest, EmptyingTheJournalKeepsTheControlRowAndQueuesNothing) {
    Fila("x", "Registro de Control", 0, "");
    Compra("pan", Moneda(1));
    // This row has a NULL name. In SQL a plain "name differs from the control row" is not true for
    // NULL, so such a condition alone would leave the row behind.
    db().Ejecutar("INSERT INTO ComanCyG (CONCEPTO) VALUES ('sin nombre')");
    // Removes the entry queued by the purchase, so anything found at the end would come from the
    // emptying itself.
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    EnElCierre(db(), [&] { dao.InicializarTabla(); });
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO FROM ComanCyG"), QStringList{"Registro de Control"});
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(DiarioTest, CleaningKeepsTheOldestRow) {
    // The first run meets an empty table, where there is no oldest row to keep, and must simply do
    // nothing.
    EnElCierre(db(), [&] { dao.limpiarTabla(); });
    Compra("uno", Moneda(1));
    Compra("dos", Moneda(2));
    Compra("tres", Moneda(3));
    EnElCierre(db(), [&] { dao.limpiarTabla(); });
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO FROM ComanCyG"), QStringList{"UNO"});
}

TEST_F(DiarioTest, TheLocalInvoiceIdIsTheWorkingDate) { EXPECT_EQ(dao.IdfacturaLocal(), "20240305"); }

TEST_F(DiarioTest, ARegisteredInvoiceListsEveryLineWithItsTax) {
    // The configured value decides how the tax is shown. 19 comes back as the rate 0.19 with the
    // flag 1; a value of 0, or a kind that isn't configured, gives total minus base with the flag
    // 0, such as 150 - 100 = 50 for the bag.
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto 1', 'IVA 19', '19')");
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto 2', 'Bolsa', '0')");
    RegTercero p;
    p.IdTercero = 4;
    const struct {
        const char* nombre;
        const char* impuesto;
        int base, total;
    } lineas[] = {{"arroz", "IVA 19", 10000, 11900}, {"bolsa", "Bolsa", 100, 150}, {"sal", "Retirado", 1000, 1080}};
    for (const auto& l : lineas) {
        Moneda total(l.total);
        QString d = "x";
        dao.RegistrarCompraGasto(p, "7", l.nombre, Moneda(l.base), total, 2, "Cheque", d, "F-8", l.impuesto, "Kilo", "5");
    }
    // A tax kind no longer configured keeps its line, with the tax as an amount.
    EXPECT_EQ(FilasDe(dao.ConsultarFacturaRegistrada("F-8", 4)),
              (QStringList{"ARROZ|Kilo|2|IVA 19|0.19|10000|11900|1|5000|7|5|Cheque",
                           "BOLSA|Kilo|2|Bolsa|50|100|150|0|50|7|5|Cheque",
                           "SAL|Kilo|2|Retirado|80|1000|1080|0|500|7|5|Cheque"}));
    // The same invoice number under another supplier finds nothing, since the number alone does
    // not identify an invoice.
    EXPECT_TRUE(FilasDe(dao.ConsultarFacturaRegistrada("F-8", 5)).isEmpty());
}

TEST_F(DiarioTest, TheOutflowsOfTheWorkingDayComeFromTheJournal) {
    RegTercero p;
    p.IdTercero = 3;
    QString d = "Surtidor";
    for (int total : {1000, 2000}) {
        Moneda t(total);
        dao.RegistrarCompraGasto(p, "1", "pan", t, t, 1, "Efectivo", d, "F-5", "0", "Unidad", "5");
    }
    Moneda m(300);
    QString nota = "caja";
    dao.RegistrarTraslado("ENTREGAR EFECTIVO", m, nota);
    // The purchase lines of one invoice come after a summary row that adds them up, 1000 + 2000 =
    // 3000, takes its name from their detail and has no hour, id or user. The last column is 0 on
    // that summary and 1 on real journal rows. The transfer belongs to no invoice and stands
    // alone.
    const QStringList filas = FilasDe(dao.getConsultaCCyGGRs("05/03/2024"));
    EXPECT_EQ(filas, (QStringList{
                         QString("1|ENTREGAR EFECTIVO|-300|10:30:00|caja|Efectivo|3|%1|2024-03-05|Traslado Efectivo|0|1").arg(kUsuario),
                         "1|Surtidor|3000||Factura N° F-5|Efectivo|||2024-03-05|Compras y Gastos|F-5|0",
                         QString("1|PAN|1000|10:30:00|Surtidor|Efectivo|1|%1|2024-03-05|Compras y Gastos|F-5|1").arg(kUsuario),
                         QString("1|PAN|2000|10:30:00|Surtidor|Efectivo|2|%1|2024-03-05|Compras y Gastos|F-5|1").arg(kUsuario)}));
}

TEST_F(DiarioTest, TheOutflowsOfAPastDayAreItsJournalRowsAsTheHistoryKeepsThem) {
    // Row 13 falls on another day and row 15 is a sale, so neither may be listed. Row 14 has a
    // NULL detail, which must come out as an empty column. Row 11 is the only line of its invoice
    // and still gets a summary row.
    db().Ejecutar("INSERT INTO CONGEN (IDCOMANDA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, IDFACTURA, "
                  "CONCEPTO, DETALLE) VALUES (11, 'ARROZ', 1, 500, '2024-03-01', '09:00:00', 'Ana', 'Efectivo', 'F-1', "
                  "'Compras y Gastos', 'Surtidor'), (12, 'ENTREGAR EFECTIVO', 1, -100, '2024-03-01', '09:30:00', 'Ana', "
                  "'Efectivo', '0', 'Traslado Efectivo', 'caja'), (13, 'ARROZ', 1, 700, '2024-03-02', '09:00:00', 'Ana', "
                  "'Efectivo', 'F-2', 'Compras y Gastos', 'Surtidor'), (14, 'Pago Proveedores', 1, -900, '2024-03-01', "
                  "'10:00:00', 'Surtidor 4', 'Efectivo', 'F-0', 'Pago Proveedores', NULL), (15, 'ALMUERZO', 1, 9000, "
                  "'2024-03-01', '12:00:00', 'Ana', 'Efectivo', '3', 'Ventas', NULL)");
    // The entry that payment settled is not listed a second time; a sale is no outflow.
    db().Ejecutar("INSERT INTO CXPG (IDEMPLEADO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, ESPECIE, ESTADO, IDFACTURA, CONCEPTO, "
                  "FECHAPAGO) VALUES (4, 'Cuenta Por Pagar', 1, -900, '2024-02-20', 'Efectivo', 'Cancelado', 'F-0', "
                  "'Compras y Gastos', '2024-03-01')");
    // The day is accepted with the day first or the year first, and both forms must give the same
    // list.
    for (const char* dia : {"01/03/2024", "2024/03/01"}) {
        SCOPED_TRACE(dia);
        EXPECT_EQ(FilasDe(dao.getConsultaCCyGGRs(dia)),
                  (QStringList{"1|ENTREGAR EFECTIVO|-100|09:30:00|caja|Efectivo|12|Ana|2024-03-01|Traslado Efectivo|0|1",
                               "1|Pago Proveedores|-900|10:00:00||Efectivo|14|Surtidor 4|2024-03-01|Pago Proveedores|F-0|1",
                               "1|Surtidor|500||Factura N° F-1|Efectivo|||2024-03-01|Compras y Gastos|F-1|0",
                               "1|ARROZ|500|09:00:00|Surtidor|Efectivo|11|Ana|2024-03-01|Compras y Gastos|F-1|1"}));
    }
}

TEST_F(DiarioTest, DeletingATransferWritesItsAuditRowAndLeavesOtherRows) {
    Moneda m(300);
    QString nota = "caja";
    dao.RegistrarTraslado("ENTREGAR EFECTIVO", m, nota);
    const long long traslado = UltimoId("ComanCyG");
    Compra("pan", Moneda(10));
    const long long compra = UltimoId("ComanCyG");
    // The id points to a real purchase, but its concept is not a transfer, so the call answers
    // false and the row stays.
    EXPECT_FALSE(dao.EliminarTraslado("Compras y Gastos", "PAN", 1, Moneda(10), "10:30:00", "Ana", compra));
    EXPECT_TRUE(dao.EliminarTraslado("Traslado Efectivo", "ENTREGAR EFECTIVO", 1, Moneda(-300), "10:30:00", "Ana 'ñ'", traslado));
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO FROM ComanCyG"), QStringList{"PAN"});
    // A single audit row also shows that the refused deletion left no trace. MESERO keeps the name
    // passed in and RESPONSABLE the current user, while IDFACTURA holds the id of the deleted
    // transfer.
    EXPECT_EQ(Filas("SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, MESERO, RESPONSABLE, CONCEPTO, "
                    "IDPRODUCTO, IDFACTURA, ESPECIE FROM CORRECCIONES"),
              QStringList{QString("87|ENTREGAR EFECTIVO|1|-300|2024-03-05|10:30:00|Traslado de Efectivo|Ana 'ñ'|%1|"
                                  "Traslado Efectivo|12|%2|Efectivo")
                              .arg(kUsuario)
                              .arg(traslado)});
}

} // namespace
