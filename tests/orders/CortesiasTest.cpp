// Courtesies and staff consumption take exactly one account or invoice out of the open
// orders, into the results ledger, the audit log and the stock, as one unit of work.
#include "PruebaPeriferia.h"

#include "base/ConexionEstacion.h"
#include "parties/DAO_CxPg.h"

#include <QRegularExpression>

namespace {

class Cortesias : public PruebaPeriferia {
protected:
    void SetUp() override {
        PruebaPeriferia::SetUp();
        dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        // Limonada has a fixed recipe of two items.
        for (const auto& [codigo, nombre, cantidad] :
             std::vector<std::tuple<QString, QString, double>>{{"801", "Limon", 2}, {"802", "Azucar", 0.05}}) {
            db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, COSTOESTIMADO, CATEGORIA, PADRE) "
                          "VALUES (?, ?, 'PEPS', 1, 'Unidad', 1, 100, 0, 'Materia Prima', ?)",
                          codigo, nombre, codigo);
            db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, ACTUALIZA) "
                          "VALUES ('201', 'Limonada', ?, ?, 'Unidad', ?, 'FIJO', 'X')",
                          codigo, nombre, cantidad);
        }
    }
    QStringList Comandas() {
        return Filas("SELECT IDMESA, NOMBREPRODUCTO, ESTADO, IDFACTURA FROM Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control' "
                     "ORDER BY IDCOMANDA",
                     {"IDMESA", "NOMBREPRODUCTO", "ESTADO", "IDFACTURA"});
    }
    QStringList Log() {
        return Filas("SELECT IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, ESTADO, CONCEPTO, IDFACTURA, RESPONSABLE FROM CORRECCIONES "
                     "WHERE ESTADO = 'Enviado Cortesia' ORDER BY ID",
                     {"IDMESA", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "ESTADO", "CONCEPTO", "IDFACTURA", "RESPONSABLE"});
    }
    QStringList Ledger() {
        return Filas("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, CODIGO FROM Rvent ORDER BY ID",
                     {"CONCEPTO", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "CODIGO"});
    }
    QStringList Stock() {
        return Filas("SELECT CODIGO, CONCEPTO, CANTIDAD FROM MovInvHoy ORDER BY ID", {"CODIGO", "CONCEPTO", "CANTIDAD"});
    }
};

// Table 7 was paid earlier in the day; its second account becomes a courtesy. The paid invoice
// keeps every row, whichever account the database lists first.
TEST_F(Cortesias, CourtesyOnATableLeavesItsEarlierPaidInvoiceIntact) {
    dia().Pedido("7", {{"101", 1}}, "12:10:00");
    const int pagada = dia().PagarEfectivo("7");
    ASSERT_GT(pagada, 0);
    const QStringList factura = Filas("SELECT * FROM Comandas WHERE IDFACTURA = ? ORDER BY IDCOMANDA",
                                      {"IDCOMANDA", "NOMBREPRODUCTO", "VALOR", "ESTADO", "ESPECIE"}, pagada);
    dia().Pedido("7", {{"101", 2}, {"201", 1}}, "14:00:00");
    db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CONCEPTO, IDFACTURA, OK) VALUES ('7', 'Impresion Cuenta', 'Impresion', 0, 1)");
    db().Ejecutar("DELETE FROM COMUNICACIONES");

    EXPECT_TRUE(DAO_Comandas().ConvertirCortesia("7", "Cortesia Gerencia"));

    EXPECT_EQ(Filas("SELECT * FROM Comandas WHERE IDFACTURA = ? ORDER BY IDCOMANDA", {"IDCOMANDA", "NOMBREPRODUCTO", "VALOR", "ESTADO", "ESPECIE"},
                    pagada),
              factura);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDMESA = '7' AND (ESTADO = 'Pendiente' OR CONCEPTO = 'Impresion')"), 0);
    EXPECT_EQ(impresion().llamadas, QStringList({"Vale|7|Cortesia Gerencia"}));
    EXPECT_EQ(Ledger(), QStringList({"Cortesia Gerencia|Bandeja Paisa|-2|0|101", "Cortesia Gerencia|Limonada|-1|0|201"}));
    EXPECT_EQ(Log(), QStringList({"7|Bandeja Paisa|-2|50000|Enviado Cortesia|Cortesia Gerencia|1|Cajero Día",
                                  "7|Limonada|-1|6000|Enviado Cortesia|Cortesia Gerencia|1|Cajero Día"}));
    EXPECT_EQ(Stock(), QStringList({"101|Producto Vendido Cortesia Gerencia|-2", "201|Producto Vendido Cortesia Gerencia|-1",
                                    "801|Producto Preparado Cortesia Gerencia|-2", "802|Producto Preparado Cortesia Gerencia|-0.05"}));
    // Ledger rows go out as additions; the three rows that left the open orders as deletions.
    // (the stock writer queues its movements as table 8 in between)
    EXPECT_EQ(Salida().filter(QRegularExpression("^[67]\\|")), QStringList({"7|A", "6|E", "7|A", "6|E", "6|E"}));
}

TEST_F(Cortesias, SecondCourtesyOfTheDayTakesTheNextNumber) {
    dia().Pedido("7", {{"201", 1}});
    dia().Pedido("8", {{"201", 1}});
    ASSERT_TRUE(DAO_Comandas().ConvertirCortesia("7", "Cortesia"));
    ASSERT_TRUE(DAO_Comandas().ConvertirCortesia("8", "Cortesia"));
    EXPECT_EQ(Filas("SELECT IDMESA, IDFACTURA FROM CORRECCIONES WHERE ESTADO = 'Enviado Cortesia' ORDER BY ID", {"IDMESA", "IDFACTURA"}),
              QStringList({"7|1", "8|2"}));
}

TEST_F(Cortesias, NothingHappensWithoutAnOpenAccount) {
    dia().Pedido("7", {{"101", 1}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    const QStringList antes = Foto(db());
    EXPECT_FALSE(DAO_Comandas().ConvertirCortesia("7", "Cortesia"));
    EXPECT_FALSE(DAO_Comandas().ConvertirCortesia("15", "Cortesia"));
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_TRUE(impresion().llamadas.isEmpty());
}

TEST_F(Cortesias, AFailurePartWayLeavesTheAccountWhole) {
    dia().Pedido("7", {{"101", 1}, {"201", 1}});
    RechazarEscrituras("MovInvHoy", "INSERT", "NEW.NOMBRE = 'Limon'");
    const QStringList antes = Foto(db());
    const QStringList rvent = Ledger();
    EXPECT_THROW(DAO_Comandas().ConvertirCortesia("7", "Cortesia"), plataforma::ErrorBD);
    EXPECT_EQ(Foto(db()), antes);
    EXPECT_EQ(Ledger(), rvent);
    EXPECT_TRUE(Stock().isEmpty());
}

// Staff consumption of a paid invoice: only its own rows and its sales discount go; a
// purchase row that carries the same number as a supplier invoice stays.
TEST_F(Cortesias, StaffConsumptionTakesTheInvoiceAndKeepsPurchases) {
    dia().Pedido("7", {{"101", 1}});
    const int factura = dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 20000)}, {}, 5000);
    ASSERT_GT(factura, 0);
    dia().Pedido("8", {{"201", 1}});
    db().Ejecutar("INSERT INTO ComanCyG (NOMBREPRODUCTO, VALOR, ESTADO, CONCEPTO, IDFACTURA, ESPECIE) "
                  "VALUES ('Harina', -30000, 'Cancelado', 'Compras y Gastos', ?, 'Efectivo')",
                  QString::number(factura));
    ASSERT_EQ(Contar(db(), "ComanCyG WHERE CONCEPTO = 'Descuentos en Ventas'"), 1);
    db().Ejecutar("DELETE FROM COMUNICACIONES");

    DAO_Comandas().ConvertirGastoPersonal(factura, "Gasto Personal", false);

    EXPECT_EQ(Contar(db(), "Comandas WHERE IDFACTURA = ?", {factura}), 0);
    EXPECT_EQ(Comandas(), QStringList({"8|Limonada|Pendiente|0"}));
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO FROM ComanCyG ORDER BY IDCOMANDA", {"NOMBREPRODUCTO"}), QStringList({"Harina"}));
    EXPECT_EQ(Stock(), QStringList({"101|Producto Vendido Gasto Personal|-1"}));
    EXPECT_EQ(Filas("SELECT IDFACTURA FROM CORRECCIONES WHERE ESTADO = 'Enviado Cortesia'", {"IDFACTURA"}),
              QStringList({QString::number(factura)}));
    EXPECT_EQ(Salida().filter("9|E").size(), 1);
}

// What billing wrote for an invoice sold on credit or paid with a prepaid card.
struct CuentasDeVenta {
    long long receivable = 0, prepago = 0;
};
CuentasDeVenta RegistrarCuentasDeVenta(int factura, Moneda valor) {
    const QString n = QString::number(factura);
    CuentasDeVenta c;
    Moneda v = valor;
    DAO_CxPg().RegistrarDebito(44, "ANA", v, "Consumo Factura N° " + n, "ND", n);
    c.receivable = ConexionBD().Query("SELECT MAX(IDCOMANDA) AS N FROM CXPG").Entero("N");
    DAO_CxPg().RegistrarDebito(DAO_CxPg::kTerceroPrePago, "ANA", v, "01 - 4711", "ND", n);
    c.prepago = ConexionBD().Query("SELECT MAX(IDCOMANDA) AS N FROM CXPG").Entero("N");
    return c;
}

// Consumed by the staff, the invoice is owed by no customer and paid by no card: its pending
// receivable and its prepaid debit go with it, and another invoice's entries and the card's
// deposit stay.
TEST_F(Cortesias, StaffConsumptionTakesAwayTheInvoicesReceivableAndPrepaidDebit) {
    Moneda deposito(50000);
    DAO_CxPg().registrarCredito(DAO_CxPg::kTerceroPrePago, "ANA", deposito, "01 - 4711", "Efectivo", {});
    dia().Pedido("7", {{"201", 1}});
    const int factura = dia().PagarEfectivo("7");
    dia().Pedido("8", {{"201", 1}});
    const int otra = dia().PagarEfectivo("8");
    RegistrarCuentasDeVenta(factura, Moneda(6000));
    RegistrarCuentasDeVenta(otra, Moneda(6000));
    db().Ejecutar("DELETE FROM COMUNICACIONES");

    EXPECT_TRUE(DAO_Comandas().ConvertirGastoPersonal(factura, "Gasto Personal", false));

    EXPECT_EQ(Filas("SELECT IDEMPLEADO, CONCEPTO, IDFACTURA FROM CXPG ORDER BY IDCOMANDA", {"IDEMPLEADO", "CONCEPTO", "IDFACTURA"}),
              QStringList({"2|01 - 4711|", QString("44|Consumo Factura N° %1|%1").arg(otra), QString("2|01 - 4711|%1").arg(otra)}));
    EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE TABLA = 11 AND FUNCION = 'E'"), 2);
    EXPECT_EQ(-DAO_CxPg().getSaldoPrePago("01", "4711"), Moneda(44000));
}

// The entries go in the conversion's own transaction: a refused delete of the prepaid debit,
// the last one written, keeps the invoice and its receivable too.
TEST_F(Cortesias, StaffConsumptionThatCannotUndoTheAccountsChangesNothing) {
    dia().Pedido("7", {{"201", 1}});
    const int factura = dia().PagarEfectivo("7");
    RegistrarCuentasDeVenta(factura, Moneda(6000));
    RechazarEscrituras("CXPG", "DELETE", "OLD.IDEMPLEADO = 2");
    const QStringList antes = Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA");
    EXPECT_THROW(DAO_Comandas().ConvertirGastoPersonal(factura, "Gasto Personal", false), plataforma::ErrorBD);
    EXPECT_EQ(Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA"), antes);
}

// A receivable the customer already paid has its payment in the till: the invoice stays.
TEST_F(Cortesias, StaffConsumptionOfAnInvoiceWhoseReceivableWasPaidIsRefused) {
    dia().Pedido("7", {{"201", 1}});
    const int factura = dia().PagarEfectivo("7");
    ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(RegistrarCuentasDeVenta(factura, Moneda(6000)).receivable, "Efectivo"));
    const QStringList antes = Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA");
    EXPECT_FALSE(DAO_Comandas().ConvertirGastoPersonal(factura, "Gasto Personal", false));
    EXPECT_EQ(Foto(db()) + FilasTabla(db(), "CXPG", "IDCOMANDA"), antes);
}

// The number is given back only while it is still the last one issued.
TEST_F(Cortesias, StaffConsumptionGivesTheNumberBackOnlyWhenItWasTheLast) {
    struct Caso {
        int siguiente, despues;
    };
    for (const Caso& c : std::vector<Caso>{{121, 120}, {125, 125}}) {
        SCOPED_TRACE(c.siguiente);
        FijarControl(db(), "IDFACTURA", c.siguiente);
        PruebaPeriferia::Linea("7", "101", "Bandeja Paisa", 1, 25000, 25000, 0, "Cancelado", 120);
        DAO_Comandas().ConvertirGastoPersonal(120, "Gasto Personal", true);
        EXPECT_EQ(Filas("SELECT IDFACTURA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'", {"IDFACTURA"}),
                  QStringList({QString::number(c.despues)}));
    }
    // Invoice 0 is the open lines of the day, never an invoice: nothing is converted.
    dia().Pedido("9", {{"101", 1}});
    DAO_Comandas().ConvertirGastoPersonal(0, "Gasto Personal", true);
    EXPECT_EQ(Comandas(), QStringList({"9|Bandeja Paisa|Pendiente|0"}));
}

TEST_F(Cortesias, CourtesyInPlaceZeroesTheInvoiceAndRenamesItsReceipt) {
    PruebaPeriferia::Linea("7", "101", "Bandeja Paisa", 1, 15000, 15000, 0, "Cancelado", 130);
    db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CONCEPTO, ESTADO, VALOR, CANTIDAD, IDFACTURA) VALUES "
                  "('7', 'Valor recibido ventas', 'Caja Recibido', 'Cancelado', -15000, 0, 130), "
                  "('7', 'Valor recibido propinas', 'Caja Recibido', 'Cancelado', 0, 0, 130)");
    DAO_Comandas().RegistrarCortesia(130);
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, VALOR, CANTIDAD FROM Comandas WHERE IDFACTURA = 130 ORDER BY IDCOMANDA",
                    {"NOMBREPRODUCTO", "VALOR", "CANTIDAD"}),
              QStringList({"Bandeja Paisa|0|0", "Valor recibido ventas..-15000|0|0", "Valor recibido propinas|0|0"}));
    EXPECT_EQ(Ledger(), QStringList({"Inventario Cortesia|Bandeja Paisa|-1|0|"}));
}

} // namespace
