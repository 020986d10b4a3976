// Registering orders: the lines written, the invoice number they carry, the persons count,
// their outbox rows, texts with quotes and ñ, and the single-line writers.
#include "PruebaComandas.h"
#include "fixtures/Intercambio.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ErrorAviso.h"
#include "base/Moneda.h"
#include "platform/ErrorBD.h"
#include <QDate>
#include <vector>

// Registers orders through DAO_Comandas and then reads the tables back with plain SQL, so what is
// checked is what was stored and not what the call reports. Linea builds a line in memory,
// setCuentaMesa writes the lines of an account together with their accompaniments and outbox rows,
// and the queries look at Comandas, ACOMPANAMIENTOS and COMUNICACIONES. D() makes a new DAO on the
// same connection for each call, so nothing carries over between calls except through the database
// and global settings. The products seeded in SetUp supply the price and business that the
// single-line writers are not given.
class RegistroPedidos : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        // Later checks rest on these values: two units of 101 must come out at 50000, that is 2 x
        // 25000, and the name of 301 mixes double quotes, an apostrophe and ñ.
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 25000)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 8)
            .Producto(QStringLiteral("301"), QStringLiteral("Piña colada \"D'Ñoño\""), 12000, QStringLiteral("Cócteles"),
                      QStringLiteral("Bar"));
    }
    // valor is the total of the line, not the unit price: three units of a 25000 dish are passed
    // as 75000. The same amount goes into BImp.
    static clsComandas Linea(const QString& codigo, const QString& nombre, int cantidad, Moneda valor, int fila) {
        clsComandas l;
        l.CodigoAB = codigo;
        l.NombreProducto = nombre;
        // Sold units are held as negative quantities, so callers pass 3 and the line carries -3.
        l.cantidad = -cantidad;
        l.valor = valor;
        l.BImp = valor;
        // The grid row travels in idComandServer, and this is what pairs a line with the
        // accompaniments whose fila has the same number.
        l.idComandServer = fila;
        l.Mesero = QStringLiteral("Mesero O'Brien");
        l.nick = QStringLiteral("obrien");
        return l;
    }
    DAO_Comandas D() { return DAO_Comandas(db()); }
    // An empty list for orders without accompaniments. It is a named member because setCuentaMesa
    // writes into the list it receives, so a temporary would not do.
    std::vector<clsAcompanamientos> sin;
    // Two accompaniments of grid row 2 and an order whose lines are rows 1, 2 and 2 (3 units).
    std::vector<clsAcompanamientos> Acompanamientos() {
        std::vector<clsAcompanamientos> v(2);
        for (int i = 0; i < 2; ++i) {
            v[i].fila = 2;
            v[i].CodigoProducto = 101;
            // Codes 900 and 901; the first test creates stock items and recipe rows under these
            // same codes.
            v[i].CodigoAcompanamiento = 900 + i;
        }
        return v;
    }
    std::vector<clsComandas> PedidoConFilas() {
        // Row 2 appears twice with different units, 3 and 1, so the stored quantity reveals which
        // line was chosen.
        return {Linea(QStringLiteral("201"), QStringLiteral("Limonada"), 1, 6000, 1),
                Linea(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 3, 75000, 2),
                Linea(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 1, 25000, 2)};
    }
    long long IdLinea(int n) {
        // n counts from 1 over the sale rows in id order: IdLinea(2) moves once and returns the
        // second line. The n-th line must exist, as the end of the rows is not checked.
        auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE CONCEPTO = 'Ventas' ORDER BY IDCOMANDA"));
        for (int i = 1; i < n; ++i) rs.MoveNext();
        return rs.Entero(QStringLiteral("IDCOMANDA"));
    }
};

// With a recipe of 2 per unit, the first line of row 2 gives 2 x 3 = 6. Taking the last line would
// give 2, and adding both lines would give 8, so the value 6 rules out either mistake.
TEST_F(RegistroPedidos, AccompanimentsGoToTheFirstLineOfTheirRowWithItsUnits) {
    for (int i = 0; i < 2; ++i) {
        db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO) "
                                     "VALUES (?, ?, 'PEPS', 1, 'Unidad', 1, 100)"),
                      QString::number(900 + i), i ? QStringLiteral("Arroz") : QStringLiteral("Papa criolla"));
        db().Ejecutar(QStringLiteral("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO) "
                                     "VALUES ('101', 'Bandeja Paisa', ?, 'x', 'Unidad', 2, 'VARIABLE 1')"),
                      QString::number(900 + i));
    }
    auto acomp = Acompanamientos();
    D().setCuentaMesa(PedidoConFilas(), QStringLiteral("7"), acomp);
    // The call changes the caller's own list: an accompaniment that has been placed comes back
    // with row -1, which no order line here uses.
    for (const auto& a : acomp) EXPECT_EQ(a.fila, -1);
    auto rs = db().Query(QStringLiteral("SELECT IDCOMANDA, CODINSUMO, CANTIDAD FROM ACOMPANAMIENTOS ORDER BY ID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        EXPECT_EQ(rs.Entero(QStringLiteral("IDCOMANDA")), IdLinea(2));
        EXPECT_EQ(rs.Entero(QStringLiteral("CODINSUMO")), 900 + i);
        EXPECT_EQ(rs.Real(QStringLiteral("CANTIDAD")), 6) << "2 per unit, 3 units";
    }
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 10")), 2);
    // The counterpart of the salon test below: when the accompaniments are written as rows, no
    // line gets the X mark.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE ESTADOSERVER = 'X'")), 0);
}

TEST_F(RegistroPedidos, SalonModeMarksTheLineForItsFormulationInstead) {
    // The mode has to be set before the order is registered, since it decides whether
    // accompaniments become rows or just a mark on the line.
    PrimeraConfiguracion().ModoFuncionamiento = 3;
    auto acomp = Acompanamientos();
    D().setCuentaMesa(PedidoConFilas(), QStringLiteral("7"), acomp);
    EXPECT_EQ(Contar(db(), QStringLiteral("ACOMPANAMIENTOS")), 0);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE ESTADOSERVER = 'X'")), 1);
    // Read with the count above: one mark in the whole table, and one on the second line, so the
    // third line, which shares row 2, has none.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE ESTADOSERVER = 'X' AND IDCOMANDA = ?"), {IdLinea(2)}), 1);
    // The accompaniments count as handled in this mode too, although no row was written for them.
    EXPECT_EQ(acomp[1].fila, -1);
    // The queued copy of the line carries the mark.
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 6 AND CAMPO32 = 'X'")), 1);
}

TEST_F(RegistroPedidos, EachLineIsStoredPendingWithItsValuesAndQueued) {
    auto l = Linea(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 2, 50000, 1);
    l.Detalle = QStringLiteral("sin cebolla, término 'medio' — señora");
    l.Negocio = QStringLiteral("Cocina");
    l.IdProducto = 630;
    l.Descuento = 2500;
    // The last two arguments end up as text in different columns: 15 in TERCERO and 4, the
    // persons, in DETALLE2.
    D().setCuentaMesa({l, Linea(QStringLiteral("201"), QStringLiteral("Limonada"), 1, 6000, 2)}, QStringLiteral("7"), sin, 15, 4);
    auto rs = db().Query(QStringLiteral("SELECT * FROM Comandas WHERE IDMESA = ? ORDER BY IDCOMANDA"), QStringLiteral("7"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Texto(QStringLiteral("CODIGOAB")), QStringLiteral("101"));
    EXPECT_EQ(rs.Real(QStringLiteral("CANTIDAD")), -2);
    EXPECT_EQ(rs.Real(QStringLiteral("VALOR")), 50000);
    EXPECT_EQ(rs.Texto(QStringLiteral("ESTADO")), QStringLiteral("Pendiente"));
    EXPECT_EQ(rs.Texto(QStringLiteral("CONCEPTO")), QStringLiteral("Ventas"));
    EXPECT_EQ(rs.Texto(QStringLiteral("MESERO")), QStringLiteral("Mesero O'Brien"));
    EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE")), QStringLiteral("sin cebolla, término 'medio' — señora"));
    // The discount of the line is kept as text in DETALLE1; the second line, which sets none,
    // shows "0" there.
    EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE1")), QStringLiteral("2500"));
    EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE2")), QStringLiteral("4"));
    EXPECT_EQ(rs.Texto(QStringLiteral("TERCERO")), QStringLiteral("15"));
    EXPECT_EQ(rs.Entero(QStringLiteral("IDPRODUCTO")), 630);
    // The test puts no date or time on the line, so both are filled in while registering.
    EXPECT_EQ(rs.Fecha(QStringLiteral("FECHA")), QDate(2024, 3, 5));
    EXPECT_EQ(rs.Texto(QStringLiteral("HORA")), QStringLiteral("10:30:00"));
    // None of the flags from here to TIN is set by the test; these are the values a newly
    // registered line starts with.
    for (const char* c : {"IMPRM", "DESP"}) EXPECT_EQ(rs.Texto(QLatin1String(c)), QStringLiteral("X"));
    EXPECT_EQ(rs.Texto(QStringLiteral("DESPCOC")), QStringLiteral("Y"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IMPRCOC")), QStringLiteral(" "));
    EXPECT_EQ(rs.Texto(QStringLiteral("TIN")), QStringLiteral("O"));
    EXPECT_EQ(rs.Entero(QStringLiteral("IDFACTURA")), 0);
    rs.MoveNext();
    EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE2")), QString()) << "persons on the first line only";
    EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE1")), QStringLiteral("0"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IMPX")), QStringLiteral("0"));
    // One outbox row per line, in the line's column order, for the central server.
    auto out = db().Query(QStringLiteral("SELECT * FROM COMUNICACIONES ORDER BY ID"));
    // Without accompaniments the two lines are the whole outbox, and the rows follow the order in
    // which the lines were passed.
    ASSERT_EQ(out.RecordCount(), 2);
    EXPECT_EQ(out.Entero(QStringLiteral("TABLA")), 6);
    EXPECT_EQ(out.Texto(QStringLiteral("FUNCION")), QStringLiteral("A"));
    EXPECT_EQ(out.Texto(QStringLiteral("DESTINO")), QStringLiteral("000000000000000"));
    EXPECT_EQ(out.Texto(QStringLiteral("CAMPO4")), QStringLiteral("Bandeja Paisa"));
    out.MoveNext();
    EXPECT_EQ(out.Texto(QStringLiteral("CAMPO4")), QStringLiteral("Limonada"));
}

TEST_F(RegistroPedidos, LinesCarryTheAccountsInvoiceNumber) {
    // The first order is stored without a number. IdFacturaCuenta then takes 120 and writes it on
    // the open line, and the next order for account 7 picks it up from there, while account 8 has
    // no numbered line and stays at 0.
    FijarControl(db(), QStringLiteral("IDFACTURA"), 120);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("101"), 1}});
    ASSERT_EQ(D().IdFacturaCuenta(QStringLiteral("7"), true), 120);
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("201"), 1}}).Pedido(QStringLiteral("8"), {{QStringLiteral("201"), 1}});
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ?"), {QStringLiteral("7"), 120}), 2);
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND IDFACTURA = ?"), {QStringLiteral("8"), 0}), 1);
}

// The number is the one the account's first open line carries, also for lines written in more
// than one statement and for an account whose first line holds no number.
TEST_F(RegistroPedidos, EveryStatementOfAnOrderCarriesTheNumberOfTheAccountsFirstOpenLine) {
    struct Caso {
        const char* mesa;
        bool abierta;      // the account has an open line before the order
        QVariant primera;  // the number on that line (Null when invalid)
        int lineas;
        long long esperado;
    };
    // The cases are an account with no open line, one numbered 140, one whose number is Null and
    // one holding 0. The last three columns give the starting number, the lines ordered and the
    // number expected; the long orders cover writing in several statements.
    const std::vector<Caso> casos = {
        {"21", false, {}, 35, 0}, {"22", true, 140, 35, 140}, {"23", true, QVariant(), 3, 0}, {"24", true, 0, 31, 0}};
    for (const auto& k : casos) {
        const QString mesa = QString::fromLatin1(k.mesa);
        SCOPED_TRACE(k.mesa);
        if (k.abierta) {
            D().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 1, 25000, 1)}, mesa, sin);
            // The number is forced directly into the table, because Null cannot be reached by
            // numbering the account normally; an invalid QVariant is bound as Null.
            db().Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = ? WHERE IDMESA = ?"), k.primera, mesa);
        }
        std::vector<clsComandas> pedido;
        for (int i = 1; i <= k.lineas; ++i) pedido.push_back(Linea(QStringLiteral("201"), QStringLiteral("Limonada %1").arg(i), 1, 6000, i));
        ASSERT_EQ(D().setCuentaMesa(pedido, mesa, sin).size(), static_cast<size_t>(k.lineas));
        // The opening line is excluded by its name, so just the new lines are counted. For account
        // 23 this also proves that they hold a real 0: a Null would never satisfy IDFACTURA = 0.
        EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE IDMESA = ? AND NOMBREPRODUCTO <> 'Bandeja Paisa' AND IDFACTURA = ?"),
                         {mesa, k.esperado}),
                  k.lineas);
    }
}

TEST_F(RegistroPedidos, NoPersonsCountWhenZero) {
    D().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 1, 25000, 1),
                       Linea(QStringLiteral("201"), QStringLiteral("Limonada"), 1, 6000, 2)},
                      QStringLiteral("7"), sin, 0, 0);
    // A comparison with Null is not true in SQL, so this accepts both an empty and a Null
    // DETALLE2.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE DETALLE2 <> ''")), 0);
    // Unlike the persons count, the fourth argument is written on both lines, and a zero is stored
    // as "0" rather than left blank.
    EXPECT_EQ(Contar(db(), QStringLiteral("Comandas WHERE TERCERO = '0'")), 2);
}

// Quotes and ñ in every text reach the table unchanged: values are bound, never spliced.
TEST_F(RegistroPedidos, QuotesAndEnyeInNamesAccountsAndNotes) {
    // The account name has an apostrophe and Ñ as well, so the lookups by IDMESA below are tested
    // along with the stored texts.
    const QString mesa = QStringLiteral("Espera'Ñ1");
    auto l = Linea(QStringLiteral("301"), QStringLiteral("Piña colada \"D'Ñoño\""), 1, 12000, 1);
    l.Detalle = QStringLiteral("'); DELETE FROM Comandas; --");
    D().setCuentaMesa({l}, mesa, sin);
    auto rs = db().Query(QStringLiteral("SELECT NOMBREPRODUCTO, DETALLE FROM Comandas WHERE IDMESA = ?"), mesa);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), QStringLiteral("Piña colada \"D'Ñoño\""));
    EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE")), QStringLiteral("'); DELETE FROM Comandas; --"));
    // Changing a note is a separate write from registering it, so quotes are checked again on this
    // path.
    D().setDetalleComanda(static_cast<int>(db().Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IDMESA = ?"), mesa)
                                               .Entero(QStringLiteral("IDCOMANDA"))),
                          QStringLiteral("doble 'queso' y ñame"));
    EXPECT_EQ(db().Query(QStringLiteral("SELECT DETALLE FROM Comandas WHERE IDMESA = ?"), mesa).Texto(QStringLiteral("DETALLE")),
              QStringLiteral("doble 'queso' y ñame"));
    EXPECT_EQ(D().Mesero(mesa), QStringLiteral("Mesero O'Brien"));
    // Paying must also find the account by its quoted name; a result above 0 is the invoice number
    // it was given.
    EXPECT_GT(dia().PagarEfectivo(mesa), 0);
    EXPECT_TRUE(respondedor().registros.empty());
}

// A large order goes in several statements; every line is stored and queued once.
TEST_F(RegistroPedidos, LargeOrderKeepsEveryLineInOrder) {
    std::vector<clsComandas> pedido;
    // The number in each name makes a lost, repeated or misplaced line show up at its exact
    // position in the loop below.
    for (int i = 1; i <= 75; ++i) pedido.push_back(Linea(QStringLiteral("201"), QStringLiteral("Limonada %1").arg(i), 1, 6000, i));
    D().setCuentaMesa(pedido, QStringLiteral("12"), sin);
    auto rs = db().Query(QStringLiteral("SELECT NOMBREPRODUCTO FROM Comandas WHERE IDMESA = ? ORDER BY IDCOMANDA"), QStringLiteral("12"));
    ASSERT_EQ(rs.RecordCount(), 75);
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) EXPECT_EQ(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), QStringLiteral("Limonada %1").arg(i));
    EXPECT_EQ(Contar(db(), QStringLiteral("COMUNICACIONES WHERE TABLA = 6")), 75);
}

// An order is one unit: a refused line leaves none of the order and none of its outbox rows.
TEST_F(RegistroPedidos, RefusedLineLeavesNothingOfTheOrder) {
    const auto antes = Foto(db());
    // The refusal hits the outbox and not the line itself, so the test passes only if the line is
    // undone together with its failed outbox row. The picture has to be taken before this point.
    RechazarEscrituras(QStringLiteral("COMUNICACIONES"), QStringLiteral("INSERT"));
    EXPECT_ANY_THROW(D().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Bandeja Paisa"), 1, 25000, 1)}, QStringLiteral("7"), sin));
    EXPECT_EQ(Foto(db()), antes);
}

TEST_F(RegistroPedidos, SingleLineWritersSplitTheNote) {
    struct Caso { int largo; QString d1, d2, d3; };
    const QString nota = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-abcdefghijklmnopqrstu");
    // DETALLE and DETALLE1 hold 35 characters each. With 35 the second part is empty; with 36 a
    // single character, the "9" at index 35, spills over; with 80 the split is 35, 35 and 10. The
    // third part takes the place of the "4" passed as fifth argument, which otherwise fills
    // DETALLE2.
    const std::vector<Caso> casos = {
        {35, nota.left(35), QString(), QStringLiteral("4")},
        {36, nota.left(35), nota.mid(35, 1), QStringLiteral("4")},
        {80, nota.left(35), nota.mid(35, 35), nota.mid(70, 10)},
    };
    int i = 0;
    for (const auto& k : casos) {
        // Accounts 20, 21 and 22, one per case, so each query finds a single row.
        const QString mesa = QString::number(20 + i++);
        D().RegistrarProducto(mesa, QStringLiteral("101"), nota.left(k.largo), 2, QStringLiteral("4"), QStringLiteral("Ana"));
        auto rs = db().Query(QStringLiteral("SELECT * FROM Comandas WHERE IDMESA = ?"), mesa);
        EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE")), k.d1) << k.largo;
        EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE1")), k.d2) << k.largo;
        EXPECT_EQ(rs.Texto(QStringLiteral("DETALLE2")), k.d3) << k.largo;
        // No price is passed: the amount comes from the product, 2 x 25000, as does the business
        // checked below.
        EXPECT_EQ(rs.Real(QStringLiteral("VALOR")), 50000);
        EXPECT_EQ(rs.Real(QStringLiteral("CANTIDAD")), -2);
        EXPECT_EQ(rs.Texto(QStringLiteral("IMPRCOC")), QStringLiteral("S"));
        EXPECT_EQ(rs.Texto(QStringLiteral("NEGOCIO")), QStringLiteral("Cocina"));
    }
    D().RegistrarProductoCompuesto(QStringLiteral("30"), QStringLiteral("201"), QString(), 1, QString());
    auto rs = db().Query(QStringLiteral("SELECT * FROM Comandas WHERE IDMESA = ?"), QStringLiteral("30"));
    // The compound writer sets DESP to S and leaves IMPRCOC blank, whereas the plain writer above
    // puts S in IMPRCOC.
    EXPECT_EQ(rs.Texto(QStringLiteral("DESP")), QStringLiteral("S"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IMPRCOC")), QStringLiteral(" "));
    EXPECT_EQ(rs.Texto(QStringLiteral("MESERO")), QStringLiteral("Cajero Día")) << "no waiter given: the logged-in user";

    // An unknown product or a refused line is an error for the caller, never a line taken as stored.
    EXPECT_THROW(D().RegistrarProducto(QStringLiteral("31"), QStringLiteral("999"), QString(), 1, QString()), ErrorAviso);
    // From here inserts into Comandas fail. The codes used next, 101 and 201, do exist, so the
    // database error is due to the refusal and not to the product.
    RechazarEscrituras(QStringLiteral("Comandas"), QStringLiteral("INSERT"));
    EXPECT_THROW(D().RegistrarProducto(QStringLiteral("31"), QStringLiteral("101"), QString(), 1, QString()), plataforma::ErrorBD);
    EXPECT_THROW(D().RegistrarProductoCompuesto(QStringLiteral("31"), QStringLiteral("201"), QString(), 1, QString()),
                 plataforma::ErrorBD);
    // Account 31 is used by the failing calls alone, so a count of 0 covers the three of them.
    EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = '31'")).Entero(QStringLiteral("n")), 0);
}
