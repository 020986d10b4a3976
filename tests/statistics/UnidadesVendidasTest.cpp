// The monthly movement screen: what each button asks of the history, the export titles, the
// boxes it refuses, the whole year of purchases and the rights of each button.
#include "PruebaEstadisticas.h"
#include "session/SesionPrueba.h"

#include "base/FechaDeTrabajo.h"
#include "catalog/ListasCatalogoProductos.h"
#include "base/ModuleUtilidades.h"
#include "controls/BtnGeneral.h"
#include "controls/TextValidador.h"
#include "reportgrid/FlexGridReport.h"
#include "statistics/DialogUnidadesVendidas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QStringList>
#include <vector>
#include <memory>

namespace {

// Fixture with a history small enough that each expected figure can be added up by hand from a few
// rows. The tests log in with chosen rights, build the dialog, press its buttons by object name
// and read the answer from the grid, or from the messages kept in respondedor().
class UnidadesVendidasTest : public PruebaEstadisticas {
protected:
    void SetUp() override {
        // The base goes first because the rows below are written through its db().
        PruebaEstadisticas::SetUp();
        InstalarListasCatalogo(std::make_shared<ListasCatalogoProductos>());
        // The working date is in February while the sale marked as the clock's month is in March,
        // so a table that used the wrong one of the two dates would show different totals.
        FechaDeTrabajo().FechaSistema = QDate(2024, 2, 29);
        Producto("201", "Cerveza", "Bar");
        Producto("101", "Bandeja", "Cocina");
        Rvent("Ventas", "Cerveza", 2, 10000, "2024-02-01");
        Rvent("Ventas", "Cerveza", 3, 15000.5, "2024-02-29");
        Rvent("Ventas", "Bandeja", 1, 25000, "2024-02-29");
        Rvent("Ventas", "Bandeja", 4, 100000, "2024-03-05");  // the clock's month
        // Same product and CODIGO twice, differing in CODIGOC: the February row counts as Compra
        // and the November one as Gasto, so a crosstab of both kinds gives TOMATE two rows.
        Rvent("Compras y Gastos", "TOMATE", 10, 20000, "2024-02-03", "10100001", "620501001");
        Rvent("Compras y Gastos", "TOMATE", 2, 4000, "2024-11-30", "10100001", "519595001");
        // The sales of the day come from here and not from Rvent: on this same date Rvent holds 3
        // Cerveza, CONGEN holds 2, and the day's table must say 2 under "21 Hrs", from the 21:15
        // time.
        db().Ejecutar("INSERT INTO CONGEN (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO) "
                      "VALUES ('7', 'Cerveza', 2, 10000, '2024-02-29', '21:15:00', 'Ventas')");
    }
    void TearDown() override {
        InstalarListasCatalogo(nullptr);
        CerrarUsuarioSesion();
        PruebaEstadisticas::TearDown();
    }
    // Gives nullptr unless a child has both this type and this object name. Callers use the result
    // at once, so the strings must match the names set in the dialog.
    template <class T>
    static T* Control(QWidget& w, const char* nombre) {
        return w.findChild<T*>(QString::fromLatin1(nombre));
    }
    // Columns are named from 1 up to Cols(), hence the shift of the index.
    static QStringList Encabezados(FlexGridReport* g) {
        QStringList l;
        for (int c = 0; c < g->Cols(); ++c) l << g->NombreColumna(c + 1);
        return l;
    }
};

TEST_F(UnidadesVendidasTest, EachButtonShowsItsCrosstabAndNamesTheExport) {
    SesionConDerechos({"Movimiento Mensual Productos Cantidad", "Movimiento Mensual Productos Valor"});
    DialogUnidadesVendidas d;
    auto* g = Control<FlexGridReport>(d, "TablaResultado");
    // The first table is the month of the computer's clock; the boxes hold the working month.
    EXPECT_EQ(g->TextMatrix(1, "NombreProducto") + "|" + g->TextMatrix(1, "total"), QString("Bandeja|4"));
    EXPECT_EQ(Control<QComboBox>(d, "cboMesVentas")->currentText(), QString("Febrero"));
    EXPECT_EQ(Control<QComboBox>(d, "cboMesVentas")->count(), 13);
    EXPECT_EQ(Control<QComboBox>(d, "cboNegocios")->currentIndex(), -1);

    struct Caso {
        const char* boton;
        const char* negocio;  // "" leaves "Todos"
        QStringList encabezados;
        QStringList filas;  // product|total
        const char* titulo;
    };
    // February worked out: Cerveza 2 + 3 = 5 units and 10000 + 15000.5 = 25000.5, shown with a
    // decimal comma; Bandeja 1 unit, 25000. Only days with sales get a column, so 01 and 29. Bar
    // drops Bandeja, which belongs to Cocina, but keeps both days because Cerveza sold on each.
    const std::vector<Caso> casos = {
        {"ButtonConsultarVentas", "", {"NombreProducto", "total", "01", "29"}, {"Bandeja|1", "Cerveza|5"}, "Ventas registradas mes Febrero de 2024 Todos"},
        {"btnVerValores", "", {"NombreProducto", "total", "01", "29"}, {"Bandeja|25000", "Cerveza|25000,5"}, "Ventas registradas mes Febrero de 2024 Todos"},
        {"ButtonConsultarVentas", "Bar", {"NombreProducto", "total", "01", "29"}, {"Cerveza|5"}, "Ventas registradas mes Febrero de 2024 Bar"},
        {"ButtonTransparentVentasDia", "", {"NombreProducto", "total", "21 Hrs"}, {"Cerveza|2"}, "Ventas registradas día 29/02/2024"},
    };
    for (const Caso& c : casos) {
        auto* negocios = Control<QComboBox>(d, "cboNegocios");
        // One dialog serves all the cases, so the business is set anew each time or Bar would stay
        // selected for the last one. A text that is not in the list gives index -1, which clears
        // the selection.
        negocios->setCurrentIndex(negocios->findText(c.negocio));
        Control<BtnGeneral>(d, c.boton)->Click();
        EXPECT_EQ(Encabezados(g), c.encabezados) << c.boton;
        QStringList filas;
        // Row 0 holds the headings, so data starts at 1.
        for (int r = 1; r < g->rows(); ++r) filas << g->TextMatrix(r, "NombreProducto") + "|" + g->TextMatrix(r, "total");
        EXPECT_EQ(filas, c.filas) << c.boton;
        EXPECT_EQ(g->NombreArchivo, QString(c.titulo)) << c.boton;
    }
}

TEST_F(UnidadesVendidasTest, PurchasesNeedAKindAndTodosAsksTheWholeYear) {
    SesionConDerechos({"Movimiento Mensual Productos Cantidad", "Movimiento Mensual Productos Valor"});
    DialogUnidadesVendidas d;
    auto* g = Control<FlexGridReport>(d, "TablaResultado");
    auto* kind = Control<QComboBox>(d, "cboFiltroInsumo");
    auto* mes = Control<QComboBox>(d, "cmbMesCompras");
    // The dialog opens with a table already filled, which would break the row check below.
    g->Limpiar();
    // Nothing while the kind still reads "Seleccione Uno", and the user is told why, as the
    // sales are when no month is chosen.
    for (const char* boton : {"cmdCyGCantidades", "cmdCyGValores"}) {
        // Cleared for each button, as the list of texts is compared whole.
        respondedor().registros.clear();
        Control<BtnGeneral>(d, boton)->Click();
        EXPECT_LE(g->rows(), 1) << boton;
        EXPECT_EQ(respondedor().Textos(), QStringList{"Debe seleccionar Compras, Gastos o Compras y Gastos para la consulta"}) << boton;
    }
    kind->setCurrentText("Compras y Gastos");
    mes->setCurrentText("Todos");
    Control<BtnGeneral>(d, "cmdCyGCantidades")->Click();
    // Over the year the twelve months appear even without purchases, unlike the days of a month.
    EXPECT_EQ(Encabezados(g), QStringList({"NombreProducto", "Tipo", "total", "Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep",
                                           "Oct", "Nov", "Dic"}));
    // Headings plus two rows. ASSERT stops the test before it reads rows that do not exist.
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, "Tipo") + "|" + g->TextMatrix(2, "Tipo"), QString("Compra|Gasto"));
    EXPECT_EQ(g->NombreArchivo, QString("Compras registradas Compras y Gastos mes Todos de 2024"));
    kind->setCurrentText("Gastos");
    mes->setCurrentText("Noviembre");
    Control<BtnGeneral>(d, "cmdCyGValores")->Click();
    ASSERT_EQ(g->rows(), 2);
    // Only the November row passes both filters; the 20000 of February fails on kind and on month.
    EXPECT_EQ(g->TextMatrix(1, "NombreProducto") + "|" + g->TextMatrix(1, "total"), QString("TOMATE|4000"));
    // A year box without a year of this program's is refused naming the box, before any query:
    // the grid keeps what it showed.
    for (const char* boton : {"cmdCyGValores", "ButtonConsultarVentas"}) {
        const char* caja = QByteArray(boton).startsWith("cmd") ? "txtAnoCompras" : "txtAnoVentas";
        // "2024,5" must fail although it begins with a valid year. The last literal is split
        // because a \x escape takes every hex digit after it and would swallow the 24.
        for (const char* hostil : {"", "abc", "-2024", "0", "24", "0024", "99999", "5.000", "2024,5", "1e300", "Inf", "20\x01" "24"}) {
            SCOPED_TRACE(std::string(boton) + " " + hostil);
            g->Limpiar();
            respondedor().registros.clear();
            Control<TextValidador>(d, caja)->setText(QString::fromLatin1(hostil));
            Control<BtnGeneral>(d, boton)->Click();
            // value(0) yields an empty string when no message was recorded, so a missing refusal
            // fails the check instead of reading past the list.
            EXPECT_TRUE(respondedor().Textos().value(0).startsWith("Año: ")) << respondedor().Textos().value(0).toStdString();
            EXPECT_LE(g->rows(), 1);
        }
    }
}

TEST_F(UnidadesVendidasTest, EachButtonNeedsItsOwnRight) {
    SesionConDerechos({"Movimiento Mensual Productos Cantidad"});
    EXPECT_TRUE(DialogUnidadesVendidas::PuedeAbrir());
    DialogUnidadesVendidas d;
    auto* g = Control<FlexGridReport>(d, "TablaResultado");
    g->Limpiar();
    Control<BtnGeneral>(d, "btnVerValores")->Click();
    EXPECT_LE(g->rows(), 1);
    // Nothing clears the record in this test, so the refusal must be the only message, opening the
    // dialog included.
    EXPECT_EQ(respondedor().registros.size(), 1u);
    Control<BtnGeneral>(d, "ButtonConsultarVentas")->Click();
    // Headings, Bandeja and Cerveza: the right to quantities still works after the refusal of
    // values.
    EXPECT_EQ(g->rows(), 3);
    SesionConDerechos({});
    // PuedeAbrir is static and answers for the current session, so it changes even while d is
    // still open.
    EXPECT_FALSE(DialogUnidadesVendidas::PuedeAbrir());
}

} // namespace
