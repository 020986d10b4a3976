// The closing summary of closed days: its blocks follow the closing-report settings.
#include "PruebaHistoria.h"

#include "history/DAO_Rvent.h"

namespace {

// Checks the closing summary by writing Rvent rows for two consecutive days and comparing what
// DatosCierre returns, row by row, with expected text. Rvent inserts one row and Filas flattens a
// result into strings, so one list comparison covers block index, wording, value and order. The
// print switches live in the shared Estado() and stay on once set, so the single test must check
// the summary with them off before it turns them on.
class CierreRventTest : public PruebaHistoria {
protected:
    void Rvent(const QDate& d, const QString& concepto, const QString& nombre, double cant, double valor, const QString& codigo = {},
               double subtotal = 0) {
        Fila("Rvent", {{"FECHA", d}, {"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"CANTIDAD", cant}, {"VALOR", valor},
                       {"CODIGO", codigo}, {"SUBTOTAL", subtotal}});
    }
    // "index|name|concept|value" per row, in the order given.
    QStringList Filas(QString desde, QString hasta) {
        // Both dates are taken by value because DatosCierre rewrites its arguments; the caller's
        // strings, often literals here, stay untouched.
        QStringList l;
        for (const auto& f : DAO_Rvent().DatosCierre(desde, hasta))
            l << QStringLiteral("%1|%2|%3|%4").arg(f.Indice).arg(f.NombreProducto, f.Concepto, FormatoMoneda(f.Valor, 0));
        return l;
    }
};

TEST_F(CierreRventTest, BloquesSegunLaConfiguracion) {
    const QDate d(2024, 3, 4);
    Rvent(d, "Ventas", "Bandeja Paisa", 2, 50000, "101");
    // A Ventas row without a product code; it is expected in no list, not even with the product
    // block on.
    Rvent(d, "Ventas", "Efectivo", 1, 1);
    Rvent(d, "Clasificacion Ventas", "Ventas Mostrador", 3, 30000);
    Rvent(d, "Ventas por Categoria", "Platos", 2, 50000);
    // The subtotal of 1000 is the tax base and the value of 160 the tax; each becomes its own row
    // once categories are shown by taxes.
    Rvent(d, "Impuesto por Categoria IVA 16", "Bebidas", 1, 160, {}, 1000);
    Rvent(d, "Descuento por Categoria", "Platos", 1, 500);
    Rvent(d, "Compras y Gastos", "Papa criolla", 1, 15000, "7");
    // Unlike Papa criolla under the same concept, this row must stay out of block 5.
    Rvent(d, "Compras y Gastos", "ComprasGastos varios", 1, 800, "8");
    Rvent(d, "Egresos Terceros", "Gas del Norte", 1, 9000);
    Rvent(d, "Pago Proveedores", "Lacteos del Valle", 1, -12000);
    // Stored negative, expected as a positive 50.000 in block 9, whereas the supplier payment
    // above keeps its minus sign in block 8.
    Rvent(d, "Valor recibido ventas", "Efectivo", 1, -50000);
    Rvent(d, "Traslado Efectivo", "RECIBIR EFECTIVO", 1, 20000);
    // Stored as Cheque but expected under the name Tarjeta.
    Rvent(d, "Descuentos en Ventas", "Cheque", 1, 500);
    Rvent(d, "Impuestos Recibidos", "IVA 16", 1, 160);
    Rvent(d, "Cortesia", "Cerveza", 1, 0, "401");
    Rvent(d, "Efectivo", "Saldo Inicial", 1, 100000);
    Rvent(d, "Efectivo", "Nuevo Saldo", 1, 150000);
    // The summary files this under Efectivo as row 11 and shows the value, 0, not the quantity of
    // 3.
    Rvent(d, "Ocupacion", "Comensales", 3, 0);
    // A later day only moves the closing balance of a range.
    Rvent(d.addDays(1), "Efectivo", "Saldo Inicial", 1, 150000);
    Rvent(d.addDays(1), "Efectivo", "Nuevo Saldo", 1, 175000);

    // Rows expected with every print switch off. Values carry a dot for thousands, so 100.000 is
    // one hundred thousand.
    const QStringList siempre = {"0|Cerveza|Cortesias|0", "7|Tarjeta|Descuentos en Ventas|500", "10|IVA 16|Impuestos Recibidos|160",
                                 "11|Comensales|Efectivo|0", "12|Saldo Inicial|Efectivo|100.000", "13|Saldo al Cierre|Efectivo|150.000"};
    auto& e = Estado();
    EXPECT_EQ(Filas("", "04/03/2024").isEmpty(), true);  // no first date: nothing
    // An empty last date means the first day alone: the closing balance is 150.000, not the next
    // day's 175.000.
    EXPECT_EQ(Filas("04/03/2024", ""), siempre);
    // The summary on screen has the sales by kind of account and by payment means whatever the
    // printing switches say.
    {
        QString desde = "04/03/2024", hasta;
        QStringList l;
        for (const auto& f : DAO_Rvent().DatosCierre(desde, hasta, true))
            l << QStringLiteral("%1|%2|%3|%4").arg(f.Indice).arg(f.NombreProducto, f.Concepto, FormatoMoneda(f.Valor, 0));
        QStringList esperado = siempre;
        esperado.insert(1, "2|Ventas Mostrador|Clasificacion Ventas|30.000");
        // Position 3 counts the row just inserted at 1, so this lands between blocks 7 and 10;
        // swapping the two inserts would misplace it.
        esperado.insert(3, "9|Efectivo|Valor recibido ventas|50.000");
        EXPECT_EQ(l, esperado);
    }

    e.ImprimirConsolidadoCierreProductos = e.ImprimirConsolidadoCierreMesa = e.ImprimirConsolidadoCierreCategorias = true;
    e.ImprimirConsolidadoCierreNegocio = e.ImprimirConsolidadoCierreCompras = e.ImprimirConsolidadoComprasProveedores = true;
    e.ImprimirConsolidadoCierreTerceros = e.ImprimirConsolidadoCierreMedios = e.ImprimirConsolidadoCierreTraslados = true;
    const QStringList todos = {"0|Cerveza|Cortesias|0",
                               "1|Bandeja Paisa|Ventas|50.000",
                               "2|Ventas Mostrador|Clasificacion Ventas|30.000",
                               "3|Platos|Ventas por Categoria|50.000",
                               "5|Papa criolla|Compras y Gastos|15.000",
                               "5|Gas del Norte|Egresos Terceros|9.000",
                               "6|RECIBIR EFECTIVO|Traslado Efectivo|20.000",
                               "7|Tarjeta|Descuentos en Ventas|500",
                               "8|Lacteos del Valle|Movimiento Terceros|-12.000",
                               "9|Efectivo|Valor recibido ventas|50.000",
                               "10|IVA 16|Impuestos Recibidos|160",
                               "11|Comensales|Efectivo|0",
                               "12|Saldo Inicial|Efectivo|100.000",
                               "13|Saldo al Cierre|Efectivo|150.000"};
    // The same date at both ends gives one day. Of its 18 rows 14 appear: the codeless sale,
    // ComprasGastos varios and the category tax and discount are left out.
    EXPECT_EQ(Filas("04/03/2024", "04/03/2024"), todos);

    // Categories by their taxes and discounts instead of their sales.
    e.ImprimirConsolidadoCierreCategoriasImpuestos = e.ImprimirConsolidadoCierreCategoriasDescuentos = true;
    const QStringList categorias = Filas("04/03/2024", "");
    // In these rows the category moves to the concept column and the name tells which figure it
    // is.
    EXPECT_TRUE(categorias.contains("3|-BASE IVA 16|Bebidas|1.000"));
    EXPECT_TRUE(categorias.contains("3|-VALOR IVA 16|Bebidas|160"));
    EXPECT_TRUE(categorias.contains("3|Descuento|Platos|500"));
    // The plain category switch is still on, yet the tax and discount rows replace the sales row.
    EXPECT_FALSE(categorias.contains("3|Platos|Ventas por Categoria|50.000"));

    // A range: the opening balance of its first day, the closing balance of its last; the
    // dates come back as "yyyy/mm/dd".
    QString desde = "04/03/2024", hasta = "05/03/2024";
    const auto rango = DAO_Rvent().DatosCierre(desde, hasta);
    EXPECT_EQ(desde, "2024/03/04");
    EXPECT_EQ(hasta, "2024/03/05");
    // Stops the test on a shorter list, since size() - 2 is unsigned and would wrap to a huge
    // index.
    ASSERT_GE(rango.size(), 2u);
    // The balances are the last two rows. The second day's own opening of 150000 must not replace
    // the first day's 100000.
    EXPECT_EQ(rango[rango.size() - 2].Valor, Moneda(100000));
    EXPECT_EQ(rango.back().Valor, Moneda(175000));
}

} // namespace
