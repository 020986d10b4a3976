// The inconsistency review: the rebuild finds each planted shortage and surplus and the list
// shows them under their classification; a clicked row shows the kardex and the recipe; the
// traceability texts of each kind of item history; and the screen's pictures.
#include "PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/pantallas/DialogInconsistenciasInventario.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

constexpr int kSiInconsistencias = static_cast<int>(RespuestaMensaje::Si);
constexpr int kNoInconsistencias = static_cast<int>(RespuestaMensaje::No);

// Each test runs in a session that holds the right to this screen; the session is closed before
// the base class takes its own state down.
class InconsistenciasPantallaTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Consultar Inconsistencias"});
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    // Reads the grid as text from row 1, since row 0 is the header. A group row fills two of its
    // five cells and so reads "101||Cocina||".
    QStringList Lista(FlexGridReport* g) {
        QStringList l;
        for (int r = 1; r < g->rows(); ++r) {
            QStringList f;
            for (int c = 0; c < g->Cols(); ++c) f << g->TextMatrix(r, c);
            l << f.join('|');
        }
        return l;
    }
    // The traceability check depends on whether a row exists for the code, so the name is a
    // filler.
    void Produccion(const QString& codigo) { db().Ejecutar("INSERT INTO Produccion (IdProducto, Nombre) VALUES (?, 'X')", codigo); }
    void Congen(const QString& codigo, const QString& concepto) {
        db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, CODIGOAB, VALOR, CANTIDAD) VALUES ('2024-02-01', 'X', ?, ?, 0, 1)",
                      concepto, codigo);
    }
};

TEST_F(InconsistenciasPantallaTest, TheRebuildFindsEachPlantedDifferenceAndTheListGroupsThem) {
    // Each case gives two counts and the movement between them. TOMATE: 10 - 4 = 6 expected and 5
    // counted, a shortage of 1. CEBOLLA: 7 counted, a surplus of 1. AJO: 6 counted, so no row.
    // ARROZ: 2.5 - 0.25 = 2.25 against 2, shown as 0,25 with a decimal comma.
    struct Caso {
        const char* codigo;
        const char* nombre;
        double primero, movimiento, segundo;
        const char* esperado;  // the row listed, "" when none
    };
    // Counts filed under 10 February and 1 March (taken the day after), movements between:
    // expected = first + movements. The list reads each difference on the day it was taken.
    const std::vector<Caso> casos = {
        {"10100001", "TOMATE", 10, -4, 5, "10100001|02/03/2024|TOMATE|Faltante|1"},
        {"10100002", "CEBOLLA", 10, -4, 7, "10100002|02/03/2024|CEBOLLA|Sobrante|1"},
        {"10100003", "AJO", 10, -4, 6, ""},
        {"10200001", "ARROZ", 2.5, -0.25, 2, "10200001|02/03/2024|ARROZ|Faltante|0,25"},
        // A code of no classification is rebuilt but never listed.
        {"99900001", "SIN GRUPO", 3, 0, 1, ""},
    };
    for (const Caso& c : casos) {
        Item(c.codigo, c.nombre);
        Historia(c.codigo, "Registro Inventario", c.primero, "2024-02-10", 0, c.nombre);
        // A movement of 0 writes no history row, so that item is rebuilt from its two counts
        // alone: 3 against 1.
        if (c.movimiento != 0) Historia(c.codigo, "Consumo Ventas", c.movimiento, "2024-02-20", 0, c.nombre);
        Historia(c.codigo, "Registro Inventario", c.segundo, "2024-03-01", 0, c.nombre);
    }
    // A stale difference of an item with a single count is dropped by the rebuild.
    Item("10100004", "SAL");
    Historia("10100004", "Registro Inventario", 1, "2024-02-10", 0, "SAL");
    // This is the one difference stored before the screen opens, so it is all the first list
    // shows. The rebuild removes it because a single count has no earlier one to be compared with.
    Historia("10100004", "Faltante", 9, "2024-03-01", 0, "SAL");
    // The screen takes its opening date from the last count: filed under 1 March, it gives 2
    // March, the day it was taken.
    UltimoConteo("10100001", "2024-03-01", 5);

    DialogInconsistenciasInventario d;
    auto* grilla = d.findChild<FlexGridReport*>("FlexDifer");
    EXPECT_EQ(d.findChild<QDateEdit*>("DTPicker1")->date(), QDate(2024, 3, 2));
    EXPECT_EQ(Lista(grilla), QStringList({"101||Cocina||", "10100004|02/03/2024|SAL|Faltante|9"}));
    // Declining the question changes nothing.
    respondedor().respuestas = {kNoInconsistencias};
    d.findChild<QPushButton*>("cmdReCalcular")->click();
    // The two rows are the group heading and the old difference, so the refusal neither removed
    // that row nor added the planted ones.
    EXPECT_EQ(Lista(grilla).size(), 2);
    respondedor().respuestas = {kSiInconsistencias};
    // The answer must be queued before the click, because the question is asked and answered while
    // click() runs.
    d.findChild<QPushButton*>("cmdReCalcular")->click();
    QStringList esperado{"101||Cocina||"};
    // The expected rows follow the order of the cases, which is code order within the group. A
    // case with an empty text adds nothing.
    for (const Caso& c : casos)
        if (QString(c.codigo).startsWith("101") && *c.esperado) esperado << c.esperado;
    esperado << "102||Materias Primas||" << casos[3].esperado;
    EXPECT_EQ(Lista(grilla), esperado);
    EXPECT_EQ(d.findChild<QPushButton*>("cmdReCalcular")->text(), QString("Recalcular"));
    // The stored row proves that this item was rebuilt; it is missing from the list because its
    // code belongs to no classification.
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MOVINV WHERE CODIGO = '99900001' AND CONCEPTO = 'Faltante'", "n"), 1);
    // The month shows the same rows; another day none.
    d.findChild<QRadioButton*>("Opt1_0")->click();
    EXPECT_EQ(Lista(grilla), esperado);
    d.findChild<QRadioButton*>("Opt1_1")->click();
    // The differences were taken on 2 March, so 3 March shows nothing, and the group headings
    // disappear with their rows.
    d.findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2024, 3, 3));
    EXPECT_TRUE(Lista(grilla).isEmpty());
}

TEST_F(InconsistenciasPantallaTest, AClickedItemRowShowsItsKardexAndRecipeAndAGroupRowNothing) {
    Item("10100001", "SALSA", "Producto en Proceso");
    Item("10100002", "TOMATE");
    // One recipe line serves both directions: SALSA shows TOMATE as its ingredient, and TOMATE
    // shows SALSA as the product it goes into.
    Linea("10100001", "10100002", 0.5, "FIJO", "SALSA", "TOMATE");
    Historia("10100001", "Registro Inventario", 4, "2024-02-10", 0, "SALSA");
    Historia("10100001", "Registro Inventario", 3, "2024-03-01", 0, "SALSA");
    Historia("10100001", "Faltante", 1, "2024-03-01", 0, "SALSA");
    Historia("10100002", "Registro Inventario", 2, "2024-03-01", 0, "TOMATE");
    Historia("10100002", "Sobrante", 2, "2024-03-01", 0, "TOMATE");
    UltimoConteo("10100002", "2024-03-01", 2);
    DialogInconsistenciasInventario d;
    // The window must be shown, because isVisible() is false for every child of a hidden window
    // and the later check on the recipe label would pass for the wrong reason.
    d.show();
    auto* grilla = d.findChild<FlexGridReport*>("FlexDifer");
    auto* kardex = d.findChild<FlexGridReport*>("FlexInsumos");
    // Header, group heading and the two items, in that order, so the rows used below are 1 for the
    // group, 2 for SALSA and 3 for TOMATE.
    ASSERT_EQ(grilla->rows(), 4);
    grilla->row(1);
    // The breakdown reads the grid's current row, so the row has to be set before each call.
    d.DesgloseFila();
    EXPECT_TRUE(d.CodigoSeleccionado.isEmpty());
    // The kardex may hold its header or nothing at all; both mean that no history was loaded.
    EXPECT_LE(kardex->rows(), 1);
    grilla->row(2);
    d.DesgloseFila();
    EXPECT_EQ(d.CodigoSeleccionado, QString("10100001"));
    EXPECT_GT(kardex->rows(), 1);
    EXPECT_EQ(d.findChild<QLabel*>("LblRz")->text(), QString("Receta"));
    auto* receta = d.findChild<QTableWidget*>("FlexRz");
    ASSERT_EQ(receta->rowCount(), 1);
    EXPECT_EQ(receta->item(0, 0)->text() + "|" + receta->item(0, 1)->text(), QString("TOMATE|0,5"));
    // A raw material has no recipe: where it is used instead.
    grilla->row(3);
    d.DesgloseFila();
    EXPECT_FALSE(d.findChild<QLabel*>("LblRz")->isVisible());
    EXPECT_EQ(d.findChild<QLabel*>("LblComp")->text(), QString("Es Componente de"));
    EXPECT_EQ(d.findChild<QTableWidget*>("FlexComponenteD")->item(0, 0)->text(), QString("SALSA"));
}

TEST_F(InconsistenciasPantallaTest, TraceabilityTextsFollowEachItemsHistory) {
    // The lists of purchase and movement kinds go into two different tables, and together with the
    // recipe count and the production flag they decide the three texts.
    struct Caso {
        const char* codigo;
        const char* categoria;
        std::vector<const char*> congen, movimientos;
        int recetas;
        bool producido;
        const char *incon1, *incon2, *incon3;
    };
    // The third text joins a word for each kind of movement with " - ". A kind without a word
    // still leaves its separator, so "Ajuste" followed by "Consumo Ventas" reads " - Ventas". The
    // ending about production appears when the item has no Produccion row.
    const std::vector<Caso> casos = {
        {"10100001", "Materia Prima", {"Compras y Gastos"}, {"Compras y Gastos", "Consumo Ventas", "Registro Inventario"}, 2, false,
         "", "Contenido en 2 Recetas", "Compras - Ventas - Inventario - No Producido!!"},
        {"10100002", "Materia Prima", {"Ventas"}, {"Registro Inventario"}, 0, true, "Comprado Para la Venta", "No Esta en Receta",
         "Inventario"},
        {"10100003", "Materia Prima", {}, {}, 0, false, "Insumo no Comprado", "No Esta en Receta", "No Tiene Movimiento  - No Producido!!"},
        {"10100004", "Materia Prima", {"Compras y Gastos"}, {"Ajuste", "Consumo Ventas"}, 0, true, "", "No Esta en Receta", " - Ventas"},
        {"10100005", "Materia Prima", {"Compras y Gastos"}, {"Inventario Enviado POS", "Produccion"}, 0, true, "", "No Esta en Receta",
         "Movimiento - Producido"},
        {"20100001", "Producto en Proceso", {"Compras y Gastos", "Ventas"}, {"Produccion"}, 1, true, "Insumo Comprado ? es ErrorVendido?",
         "Es Insumo 1 Recetas", "Producido"},
        {"20100002", "Producto en Proceso", {}, {}, 0, false, "", "No es Insumo Ojo ", "No Tiene Movimiento  - No Producido!!"},
        // The kinds the purchases and the closing write: a purchase, an ingredient of a sold
        // product, a sold product, a production run (a parent's with a trailing space).
        {"10100006", "Materia Prima", {"Compras y Gastos"}, {"Compra", "Producto Preparado para la Venta", "Registro Inventario"}, 0,
         true, "", "No Esta en Receta", "Compras - Ventas - Inventario"},
        {"20100003", "Producto en Proceso", {"Ventas"}, {"Producto Vendido", "Producido", "Producido "}, 0, true, "Vendido?",
         "No es Insumo Ojo ", "Producido - Ventas"},
        {"30100001", "Producto Terminado", {"Ventas"}, {"Consumo Ventas"}, 0, true, "", "", ""},
        {"30100002", "Producto Terminado", {}, {}, 0, false, "", "", " - No Producido!!"},
    };
    for (const Caso& c : casos) {
        Item(c.codigo, QString("ITEM %1").arg(c.codigo), c.categoria);
        for (const char* k : c.congen) Congen(c.codigo, k);
        for (const char* k : c.movimientos) Historia(c.codigo, k, 1, "2024-02-01");
        // Each line belongs to a different product, P0, P1 and so on, so the number of lines
        // equals the number of recipes.
        for (int i = 0; i < c.recetas; ++i) Linea(QString("P%1").arg(i), c.codigo, 1);
        if (c.producido) Produccion(c.codigo);
    }
    // Both lists are compared in order. Within each category the cases stand in ascending code
    // order, and a new case has to keep to that.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const QString categoria = ListasInconsistencias::Categoria(tipo);
        QStringList esperado;
        for (const Caso& c : casos)
            if (categoria == c.categoria)
                esperado << QStringList{c.codigo, QString("ITEM %1").arg(c.codigo), c.categoria, c.incon1, c.incon2, c.incon3}.join('|');
        QStringList obtenido;
        for (const RegTrazabilidad& t : DAO_Inventar(db()).Trazabilidad(categoria))
            obtenido << ListasInconsistencias::Trazabilidad(t).join('|');
        EXPECT_EQ(obtenido, esperado) << categoria.toStdString();
    }
    // The screen shows the list of the option chosen; a date change brings the differences back.
    DialogInconsistenciasInventario d;
    d.findChild<QRadioButton*>("Opt_3")->click();
    auto* grilla = d.findChild<FlexGridReport*>("FlexDifer");
    EXPECT_EQ(Lista(grilla), QStringList({"30100001|ITEM 30100001|Producto Terminado|||", "30100002|ITEM 30100002|Producto Terminado|||"
                                          " - No Producido!!"}));
    // A category that matches no item gives an empty list, not an error.
    EXPECT_TRUE(DAO_Inventar(db()).Trazabilidad("Otra").empty());
    d.findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2024, 2, 1));
    // The list of differences has five columns and the traceability list six, so the count shows
    // which one is loaded. The option button stays checked even though the date change replaced
    // its list.
    EXPECT_EQ(grilla->Cols(), 5);
    EXPECT_TRUE(d.findChild<QRadioButton*>("Opt_3")->isChecked());
}

// Runs the same screen once for each window size, given as the test's parameter.
class CapturaInconsistencias : public InconsistenciasPantallaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaInconsistencias, TheDifferenceListWithAKardex) {
    for (int i = 1; i <= 6; ++i) {
        const QString codigo = QString("1010000%1").arg(i);
        Item(codigo, QString("INSUMO DE PRUEBA %1").arg(i));
        Historia(codigo, "Registro Inventario", 10, "2024-02-10", 0, QString("INSUMO DE PRUEBA %1").arg(i));
        // The shortages and surpluses are planted directly with a quantity of 1 and no rebuild
        // runs here, so they need not agree with 10 - i against the count of 5.
        Historia(codigo, "Consumo Ventas", -i, "2024-02-20", 0, QString("INSUMO DE PRUEBA %1").arg(i));
        Historia(codigo, "Registro Inventario", 5, "2024-03-01", 0, QString("INSUMO DE PRUEBA %1").arg(i));
        Historia(codigo, i % 2 ? "Faltante" : "Sobrante", 1, "2024-03-01", 0, QString("INSUMO DE PRUEBA %1").arg(i));
    }
    UltimoConteo("10100001", "2024-03-01", 5);
    DialogInconsistenciasInventario d;
    d.resize(GetParam());
    d.show();
    auto* grilla = d.findChild<FlexGridReport*>("FlexDifer");
    // Row 1 is the group heading; row 2 is the first item, the first row that can fill the kardex.
    grilla->row(2);
    d.DesgloseFila();
    // Pending layout and paint events must run first, or the sizes and the picture would be those
    // of a screen not yet settled.
    QApplication::processEvents();
    // A window whose minimum width exceeds the size asked would grow past it, and this catches
    // that.
    EXPECT_LE(d.width(), GetParam().width());
    EXPECT_EQ(ProblemasTactiles(&d, {grilla, d.findChild<FlexGridReport*>("FlexInsumos")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&d, QString("inconsistencias-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaInconsistencias, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
