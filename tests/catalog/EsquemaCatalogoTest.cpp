// The catalogue's tables as the server reads them (column order), their unique keys, and the
// balance view the day closing queues before and after the day's movements move to history.
#include "PruebaCatalogo.h"

#include "base/Esquema.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EsquemaCatalogo.h"
#include "platform/ErrorBD.h"

namespace {

// Pins the schema by running SQL against the fixture's database and comparing plain strings.
// Column names are read from the live engine and joined with bars, so a column that moves, appears
// or disappears breaks the comparison. The uniqueness cases run one insertion twice and expect the
// second to throw. The balance case has its own fixture, whose helpers write into either movement
// table and read the view back as text, so one expected list serves before and after the rows
// change table.
TEST_F(PruebaCatalogo, ColumnsKeepTheOrderTheOutboxCopiesThemIn) {
    // Used for both MovInvHoy and MOVINV: the balance test moves rows with INSERT ... SELECT *,
    // which pairs columns by position, so the two tables must agree in order and not just in
    // names.
    const QString movimientos = "ID|CODIGO|NOMBRE|CONCEPTO|ITEM|HORA|FECHA|CANTIDAD|DETALLE|USUARIO|UNIDAD|IDTERCERO|SYA|"
                                "NUMERORR|CONTROL|COSTO|CONFIRMADO|ANTECEDENTE";
    struct Caso { const char* tabla; QString columnas; };
    const std::vector<Caso> casos = {
        {"PRODUCTOS", "CODIGOAB|NOMBREPRODUCTO|PRECIOUNIDAD|PRECIO1|PRECIO2|PRECIO3|PRECIO4|PRECIO5|PRECIO6|PRECIO7|PRECIO8|"
                      "PRECIO9|CATEGORIA|NEGOCIO|IMPX|IMPVR|CODIGOBARRAS|IMAGEN|BLOQUEAR|ACTUALIZA"},
        {"INSUMOS", "CODIGO|NOMBRE|TIPO|INVENTARIO|MEDIDA|CANTIDAD|STOCK|STOCKMX|COSTO|TIPO COSTO|UINVF|UINVC|EMPAQUE|STANDAR|"
                    "CATEGORIA|PADRE|ESPRODUCTO|LPRODUCCION|COSTOESTIMADO|CANTKAL|FILTRO"},
        {"RZS", "IDPRODUCTO|PRODUCTO|IDINSUMO|INSUMO|MEDIDA|CANTIDAD|TIPO|NOMBREGRUPO|ACTUALIZA|ID"},
        {"COSTOS", "IDREGISTRO|FECHA|CODIGO|NOMBRE|MEDIDA|COSTOP|COSTOUEPS|COSTOPEPS"},
        {"MovInvHoy", movimientos},
        {"MOVINV", movimientos},
        {"INVENTAR", "IDRG|CODIGO|NOMBRE|PORCION|TIPO|VALOR|FECHA|CANTIDAD|NUMERO|ENTRADAS|COSTO|SALDO|CONTROL|FILTRO|MEDIDA|"
                     "CANTIDADMEDIDA|STOCKMIN|STOCKMAX|ACTUALIZA"},
        {"conversion", "CODIGO|UNIDAD|CANTIDAD|MEDIDA|TIPO|ID"},
    };
    // Only the engine's names are upper-cased, so the expected lists above have to be written in
    // capitals.
    for (const Caso& c : casos) EXPECT_EQ(db().motor().columnasDeTabla(c.tabla).join('|').toUpper(), c.columnas) << c.tabla;
}

// The counter the order screens read has its one row in a new database and in one opened from
// before the counter existed, and the first product written moves it.
TEST_F(PruebaCatalogo, TheCatalogueCounterHasItsRowInANewAndInAnUpgradedDatabase) {
    for (const bool anterior : {false, true}) {
        if (anterior) {
            // Dropping the table and applying the schema again plays the older database. It also
            // discards the 1 left by the first pass, so both passes start from 0.
            db().Ejecutar("DROP TABLE VERSIONCATALOGO");
            AplicarEsquema(db(), {EsquemaCatalogo()});
        }
        EXPECT_EQ(Columna("SELECT VERSION FROM VERSIONCATALOGO", "VERSION"), QStringList({"0"})) << anterior;
        RegProducto r;
        // Both passes write to the same database and product codes are unique, so the second pass
        // needs a code of its own.
        r.CodigoAB = anterior ? 10100002 : 10100001;
        r.NombreProducto = anterior ? "NARANJADA" : "LIMONADA";
        r.PrecioUnidad = Moneda(5000);
        r.CodigoClasificacion = 1010;
        ASSERT_EQ(DAO_Productos(db()).NuevoProducto(r, {}), r.CodigoAB);
        EXPECT_EQ(Catalogo::VersionCatalogo(db()), 1) << anterior;
    }
}

TEST_F(PruebaCatalogo, CodesAndIdsThatIdentifyARowAreUnique) {
    struct Caso { const char* insercion; };
    const std::vector<Caso> casos = {
        {"INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES ('10100001', 'ARROZ')"},
        {"INSERT INTO PRODUCTOS (CodigoAB, NombreProducto) VALUES ('10100001', 'ARROZ CON POLLO')"},
        {"INSERT INTO PREPARACIONES (CODIGO) VALUES ('10100001')"},
        {"INSERT INTO MOVINV (ID, CODIGO, CONCEPTO) VALUES (7, '10100001', 'Compra')"},
    };
    for (const Caso& c : casos) {
        // Runs outside the EXPECT_THROW, so a malformed statement fails the test here and the
        // refusal below can only come from the repeated row.
        db().Ejecutar(c.insercion);
        EXPECT_THROW(db().Ejecutar(c.insercion), plataforma::ErrorBD) << c.insercion;
    }
    // Codes are text: a code with leading zeros is another code.
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES ('010100001', 'ARROZ VIEJO')");
    // One ARROZ from the loop plus ARROZ VIEJO; the refused repetition left no row behind.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM INSUMOS").Entero("N"), 2);
}

class SaldoCierreTest : public PruebaCatalogo {
protected:
    QStringList Saldos() {
        QStringList l;
        // The explicit order keeps the comparison stable. QString::number drops trailing zeros, so
        // a balance of 10.0 reads "10".
        auto rs = db().Query("SELECT * FROM SaldoInsumosUltimoCierre ORDER BY Codigo");
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("Codigo"), rs.Texto("Nombre"), rs.Texto("Medida"),
                             QString::number(rs.Real("Cantidad_Movimientos")), QString::number(rs.Real("Cantidad_Inicial")),
                             QString::number(rs.Real("Saldo")), rs.Texto("UINVF")}
                     .join('|');
        return l;
    }
    // The table name is placed in the text because SQL cannot bind a name; the values are bound.
    // The sign is stored as given: a write-off is passed as -2.5, while a Faltante is passed
    // positive and the view subtracts it.
    void Movimiento(const char* tabla, int id, const QString& codigo, const QString& concepto, const QString& fecha, double cantidad) {
        db().Ejecutar(QString("INSERT INTO %1 (ID, CODIGO, CONCEPTO, FECHA, CANTIDAD) VALUES (?, ?, ?, ?, ?)").arg(tabla), id,
                      codigo, concepto, fecha, cantidad);
    }
};

TEST_F(SaldoCierreTest, BalanceIsTheLastCountPlusWhatMovedAfterItBeforeAndAfterTheDayMovesToHistory) {
    Item("1010", "GRANOS");  // a classification row: never listed
    Item("10100001", "ARROZ", "Materia Prima", 1, 1, 0, {}, "KILO");
    Item("10100002", "FRIJOL", "Materia Prima", 1, 1, 0, {}, "KILO");
    db().Ejecutar("UPDATE INSUMOS SET UINVC = 10, UINVF = '2024-03-04' WHERE CODIGO = '10100001'");
    // The count of the 4th and its difference are already in the count; what came later moves the balance.
    Movimiento("MOVINV", 1, "10100001", "Registro Inventario", "2024-03-04", 10);
    Movimiento("MOVINV", 2, "10100001", "Faltante", "2024-03-04", 2);
    Movimiento("MOVINV", 3, "10100001", "Compra", "2024-03-05", 5);
    Movimiento("MOVINV", 4, "10100001", "Sobrante", "2024-03-05", 1);
    Movimiento("MOVINV", 5, "10100001", "Faltante", "2024-03-05", 3);
    Movimiento("MovInvHoy", 6, "10100001", "De Baja", "2024-03-06", -2.5);
    Movimiento("MovInvHoy", 7, "10100002", "Compra", "2024-03-06", 4);
    // Rice moved 5 + 1 - 3 - 2.5 = 0.5, which on the 10 counted gives 10.5. Beans have no count,
    // so they start from 0 with the default date and their purchase of 4 is the whole balance.
    const QStringList esperado = {"10100001|ARROZ|KILO|0.5|10|10.5|2024-03-04", "10100002|FRIJOL|KILO|4|0|4|2001-01-01"};
    EXPECT_EQ(Saldos(), esperado);
    // Ids 6 and 7 do not clash with the 1 to 5 already in MOVINV, where ID is unique. The view is
    // read again only after the delete, when each movement is in one table.
    db().Ejecutar("INSERT INTO MOVINV SELECT * FROM MovInvHoy");
    db().Ejecutar("DELETE FROM MovInvHoy");
    EXPECT_EQ(Saldos(), esperado);
}

} // namespace
