// Moving an open line, part of it, or a whole account: the split keeps value, base and tax,
// each move is one unit of work with its audit and outbox rows, and paid rows never move.
#include "PruebaPeriferia.h"

namespace {

class Movimientos : public PruebaPeriferia {
protected:
    // Reads a line back by its id. The name hides the base fixture's Linea, which inserts one, so
    // the tests call that one as PruebaPeriferia::Linea.
    QStringList Linea(qint64 id) {
        return Filas("SELECT * FROM Comandas WHERE IDCOMANDA = ?", {"IDMESA", "CANTIDAD", "VALOR", "BIMP", "IMPVR", "IDFACTURA", "IMPRM"}, id);
    }
    QStringList Auditoria() {
        return Filas("SELECT NOMBREPRODUCTO, CONCEPTO, ESTADO, CANTIDAD, IDFACTURA, IDMESA FROM CORRECCIONES ORDER BY ID",
                     {"NOMBREPRODUCTO", "CONCEPTO", "ESTADO", "CANTIDAD", "IDFACTURA", "IDMESA"});
    }
    // Sums of the open sale lines of the product across the day: what a split must keep.
    QString Sumas(const QString& codigo) {
        return Filas("SELECT SUM(CANTIDAD) AS C, SUM(VALOR) AS V, SUM(BIMP) AS B, SUM(IMPVR) AS I FROM Comandas WHERE CODIGOAB = ?",
                     {"C", "V", "B", "I"}, codigo)
            .join("");
    }
};

// Value 30,000, base 25,210 and tax 4,790 for three units: moving one splits the figures
// so that the two lines add up to the original, with or without "Redondear Valores".
TEST_F(Movimientos, SplittingALineKeepsValueBaseAndTax) {
    for (bool redondear : {true, false}) {
        SCOPED_TRACE(redondear);
        // Each pass starts without sale lines, outbox rows or audit rows, so the exact lists below
        // belong to this pass alone. The control row is spared because it is not a sale.
        db().Ejecutar("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        Estado().RedondearValores = redondear;
        const qint64 id = PruebaPeriferia::Linea("5", "101", "Churrasco", 3, 30000, 25210, 4790);
        DAO_Comandas().TrasladarProducto(id, "9", 1);

        // Quantities are stored negative. One of three units leaves: base 25,210 / 3 = 8,403.33
        // goes as 8,403 and 16,807 stays; tax 4,790 / 3 = 1,596.67 goes as 1,597 and 3,193 stays.
        // Each pair adds up to the original figure exactly.
        EXPECT_EQ(Linea(id), QStringList({"5|-2|20000|16807|3193|0| "}));
        // The copy at table 9 carries IMPRM as X, while the line left at table 5 keeps its blank.
        EXPECT_EQ(Filas("SELECT * FROM Comandas WHERE IDMESA = '9'", {"CANTIDAD", "VALOR", "BIMP", "IMPVR", "IMPRM", "ESTADO", "OK", "DESP",
                                                                     "DESPCOC", "HORA", "MESERO", "IDPRODUCTO"}),
                  QStringList({"-1|10000|8403|1597|X|Pendiente|0|X|Y|12:40:00|Pedro|760"}));
        EXPECT_EQ(Sumas("101"), QString("-3|30000|25210|4790"));
        EXPECT_EQ(Auditoria(), QStringList({"Churrasco|Traslado producto de la mesa 5 a la mesa 9|Comandas|1|0|9"}));
        EXPECT_EQ(Salida(), QStringList({"6|A", "6|A"}));
    }
}

// The whole quantity, 0 or a negative quantity move the line itself.
TEST_F(Movimientos, WholeQuantityMovesTheLineItself) {
    for (double cantidad : {3.0, 0.0, -1.0}) {
        SCOPED_TRACE(cantidad);
        db().Ejecutar("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'");
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        // Table 9 already has an open account numbered 88; the moved line must take that number,
        // and the audit row must show it too.
        PruebaPeriferia::Linea("9", "201", "Limonada", 1, 6000, 6000, 0, "Pendiente", 88);
        const qint64 id = PruebaPeriferia::Linea("5", "101", "Churrasco", 3, 30000, 25210, 4790);
        DAO_Comandas().TrasladarProducto(id, "9", cantidad);
        EXPECT_EQ(Linea(id), QStringList({"9|-3|30000|25210|4790|88| "}));
        // Still the two lines placed above: a whole move updates the line and inserts no copy.
        EXPECT_EQ(Contar(db(), "Comandas WHERE CONCEPTO = 'Ventas'"), 2);
        // The audit quantity is 1 although three units moved; the row carries the destination
        // table and its invoice number.
        EXPECT_EQ(Auditoria(), QStringList({"Churrasco|Traslado producto de la mesa 5 a la mesa 9|Comandas|1|88|9"}));
        EXPECT_EQ(Salida(), QStringList({"6|A"}));
    }
}

TEST_F(Movimientos, RefusedMovesChangeNothing) {
    const qint64 abierta = PruebaPeriferia::Linea("5", "101", "Churrasco", 3, 30000, 25210, 4790);
    const qint64 vacia = PruebaPeriferia::Linea("5", "102", "Sopa", 0, 0);
    const qint64 pagada = PruebaPeriferia::Linea("5", "103", "Arepa", 2, 8000, 8000, 0, "Cancelado", 40);
    const QStringList antes = Foto(db());
    // Asking for more than the line holds, or for one unit of a line with quantity 0, raises an
    // error.
    EXPECT_THROW(DAO_Comandas().TrasladarProducto(abierta, "9", 4), plataforma::ErrorBD);
    EXPECT_THROW(DAO_Comandas().TrasladarProducto(vacia, "9", 1), plataforma::ErrorBD);
    // A paid line or an unknown id raises nothing: the call returns and no row changes.
    DAO_Comandas().TrasladarProducto(pagada, "9", 1);
    DAO_Comandas().TrasladarProducto(pagada, "9", 0);
    DAO_Comandas().TrasladarProducto(999999, "9", 1);
    EXPECT_EQ(Foto(db()), antes);
}

TEST_F(Movimientos, AFailureAfterTheSplitInsertLeavesEverythingAsItWas) {
    const qint64 id = PruebaPeriferia::Linea("5", "101", "Churrasco", 3, 30000, 25210, 4790);
    // The audit row comes after the split insert, so refusing it shows that both belong to one
    // transaction: the line must get its three units back and the copy must be gone.
    RechazarEscrituras("CORRECCIONES", "INSERT");
    const QStringList antes = Foto(db());
    EXPECT_THROW(DAO_Comandas().TrasladarProducto(id, "9", 1), plataforma::ErrorBD);
    EXPECT_EQ(Foto(db()), antes);
}

// Only the first accompaniment row is shared; the split copy carries its share of the cost.
TEST_F(Movimientos, HalfALineTakesHalfOfItsFirstAccompaniment) {
    const qint64 id = PruebaPeriferia::Linea("5", "101", "Hamburguesa", 4, 40000, 40000, 0);
    for (const auto& [codigo, cantidad] : std::vector<std::pair<int, double>>{{901, 4}, {902, 4}, {903, 2}})
        db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD, CODPRODUCTO, CODINSUMO, COSTO) "
                      "VALUES (?, 'Hamburguesa', ?, ?, 101, ?, 2000)",
                      id, QString("I%1").arg(codigo), cantidad, codigo);
    DAO_Comandas().TrasladarProducto(id, "9", 2);
    // Two of four units is one half. Row 901 goes from 4 at cost 2,000 to 2 at 1,000, and the copy
    // gets a new row with the same figures; 902 and 903 stay whole with the original line.
    // Ordering by ID puts the new row last.
    EXPECT_EQ(Filas("SELECT A.CODINSUMO, A.CANTIDAD, A.COSTO, C.IDMESA FROM ACOMPANAMIENTOS A JOIN Comandas C ON C.IDCOMANDA = A.IDCOMANDA "
                    "ORDER BY A.ID",
                    {"CODINSUMO", "CANTIDAD", "COSTO", "IDMESA"}),
              QStringList({"901|2|1000|5", "902|4|2000|5", "903|2|2000|5", "901|2|1000|9"}));
    EXPECT_EQ(Salida(), QStringList({"6|A", "10|A", "10|A", "6|A"}));
}

TEST_F(Movimientos, MovingAnAccountTakesTheDestinationNumberElseTheOrigins) {
    struct Caso {
        int facturaOrigen, facturaDestino, esperada;
    };
    for (const Caso& c : std::vector<Caso>{{0, 77, 77}, {66, 0, 66}, {0, 0, 0}}) {
        SCOPED_TRACE(c.esperada);
        db().Ejecutar("DELETE FROM Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'");
        db().Ejecutar("DELETE FROM CORRECCIONES");
        PruebaPeriferia::Linea("5", "101", "Churrasco", 1, 10000, 10000, 0, "Pendiente", c.facturaOrigen);
        PruebaPeriferia::Linea("5", "102", "Sopa", 1, 5000, 5000, 0, "Cancelado", 30);  // an earlier paid account
        PruebaPeriferia::Linea("9", "103", "Arepa", 1, 4000, 4000, 0, "Pendiente", c.facturaDestino);
        DAO_Comandas().TransladarMesa("5", "9");
        // The line already at table 9 keeps its own number: with 66 and 0, the moved line reads 66
        // and that one still reads 0. The paid line with invoice 30 stays at table 5.
        EXPECT_EQ(Filas("SELECT IDMESA, CODIGOAB, IDFACTURA, ESTADO FROM Comandas WHERE CONCEPTO = 'Ventas' ORDER BY IDCOMANDA",
                        {"IDMESA", "CODIGOAB", "IDFACTURA", "ESTADO"}),
                  QStringList({QString("9|101|%1|Pendiente").arg(c.esperada), "5|102|30|Cancelado",
                               QString("9|103|%1|Pendiente").arg(c.facturaDestino)}));
        const QString n = QString::number(c.esperada);
        // A whole-table move leaves two audit rows with the same text, one under each table, both
        // with the number the moved line ended up with.
        EXPECT_EQ(Auditoria(), QStringList({"Traslado 5 a 9|Traslado Completo de la mesa 5 a la mesa 9|Comandas|1|" + n + "|5",
                                            "Traslado 5 a 9|Traslado Completo de la mesa 5 a la mesa 9|Comandas|1|" + n + "|9"}));
    }
}

} // namespace
