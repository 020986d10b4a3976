// The statistics screen's month of closed days by kind of figure and its check of the monthly
// sales against the ingredients: figures against hand sums, the month and year kept apart,
// concepts whatever their case, exact money, no mean without days, rights at the action, a
// failing query inside the error boundary, nothing written.
#include "PruebaEstadisticas.h"
#include "fixtures/DiaNegocio.h"
#include "session/SesionPrueba.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "cashoffice/CierreCompleto.h"
#include "controls/BtnGeneral.h"
#include "history/DAO_Rvent.h"
#include "reportgrid/FlexGridReport.h"
#include "statistics/FrmEVentas.h"

#include <QApplication>
#include <QStringList>
#include <vector>

namespace {

const char* const kDerechoDiaria = "Ventas por medio de Pago";

class EstadisticaDiaria : public PruebaEstadisticas {
protected:
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaEstadisticas::TearDown();
    }
    // Two closed days of March 2024 as the closing leaves them, and days of other months and
    // of March of the year before that must stay out.
    void MarzoDosDias() {
        Rvent("Venta Diaria", "Total Ventas", 0, 119000, "2024-03-01");
        Rvent("Impuestos Recibidos", "IVA 19", 0, 15000, "2024-03-01");
        Rvent("Impuestos Recibidos", "Impoconsumo", 0, 4000, "2024-03-01");
        Rvent("Valor recibido ventas", "Efectivo", 0, -80000, "2024-03-01");
        Rvent("Valor recibido ventas", "Tarjeta", 0, -39000, "2024-03-01");
        Rvent("Valor recibido propinas", "Efectivo", 0, -5000, "2024-03-01");
        Rvent("Descuentos en Ventas Diario", "Descuentos en Ventas", 0, -2000, "2024-03-01");
        Rvent("Descuentos en Ventas", "Descuentos en Ventas", 0, -2000, "2024-03-01");  // its detail line
        Rvent("Ocupacion", "Comensales Hoy", 7, 0, "2024-03-01");
        Rvent("VENTA DIARIA", "Total Ventas", 0, 60000.25, "2024-03-31");
        Rvent("Venta Diaria", "Total Ventas", 0, 0.25, "2024-03-31");
        Rvent("Valor Recibido Ventas", "Efectivo", 0, 60000.5, "2024-03-31");
        Rvent("Ocupacion", "Comensales Hoy", 0, 0, "2024-03-31");
        Rvent("Compras y Gastos Diario", "Compras y Gastos", 0, -30000, "2024-03-31");
        Rvent("Venta Diaria", "Total Ventas", 0, 70000, "2024-02-29");
        Rvent("Venta Diaria", "Total Ventas", 0, 999999, "2023-03-15");
        Rvent("Valor recibido ventas", "Bono", 0, -1000, "2023-03-15");
    }
    static QString Fila(const TablaEstadistica& t, int f) {
        QStringList l;
        for (int c = 0; c < t.columnas.size(); ++c) l << LogicaFrmEVentas::TextoCelda(t, f, c);
        return l.join(u'|');
    }
};

TEST_F(EstadisticaDiaria, DaysTotalsAndMeansAreTheHandSumsOfTheMonth) {
    MarzoDosDias();
    struct Caso {
        int mes, anio;
        QStringList columnas;
        QStringList filas;
    };
    const QStringList fijas{"Dia", "Venta Diaria", "Impuestos Recibidos"};
    const QStringList finales{"Propinas", "Descuentos en Ventas", "Ocupacion"};
    const std::vector<Caso> casos = {
        // Sales total net of taxes: 119000 + 60000.5 - 19000 = 160000.5; means over the two
        // closed days, the same divisor for every column (the diners' 7 gives 3,5).
        {3, 2024, fijas + QStringList{"Efectivo", "Tarjeta"} + finales,
         {"01|119.000|19.000|80.000|39.000|5.000|2.000|7", "31|60.001||60.001||||0",
          "Total|160.001|19.000|140.001|39.000|5.000|2.000|7", "Promedio|80.000|9.500|70.000|19.500|2.500|1.000|3,50"}},
        // A month with one closed day: the mean is the day itself.
        {2, 2024, fijas + finales, {"29|70.000||||", "Total|70.000||||", "Promedio|70.000||||"}},
        // March of the year before is its own month.
        {3, 2023, fijas + QStringList{"Bono"} + finales,
         {"15|999.999||1.000|||", "Total|999.999||1.000|||", "Promedio|999.999||1.000|||"}},
        // No closed day: summary rows without figures, nothing divided by zero.
        {4, 2024, fijas + finales, {"Total|||||", "Promedio|||||"}},
        {13, 2024, fijas + finales, {"Total|||||", "Promedio|||||"}},
    };
    DAO_Rvent r(db());
    for (const Caso& c : casos) {
        auto rs = r.EstadisticaDiariaMes(c.mes, c.anio);
        const TablaEstadistica t = LogicaFrmEVentas::EstadisticaDiaria(rs);
        EXPECT_EQ(t.columnas, c.columnas) << c.mes << "/" << c.anio;
        QStringList filas;
        for (int f = 0; f < t.filas(); ++f) filas << Fila(t, f);
        EXPECT_EQ(filas, c.filas) << c.mes << "/" << c.anio;
    }
    // The sums are exact money, rounded only for display.
    auto rs = r.EstadisticaDiariaMes(3, 2024);
    const TablaEstadistica t = LogicaFrmEVentas::EstadisticaDiaria(rs);
    ASSERT_EQ(t.filas(), 4);
    EXPECT_EQ(*t.celdas[1][0], Moneda::DesdeDouble(60000.5));
    EXPECT_EQ(*t.celdas[2][0], Moneda::DesdeDouble(160000.5));
    EXPECT_EQ(*t.celdas[3][0], Moneda::DesdeDouble(80000.25));
}

TEST_F(EstadisticaDiaria, AClosedBusinessDayIsReadAsTheClosingWroteIt) {
    PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
    {
        DiaNegocio dia(db(), QDate(2024, 3, 5));
        dia.Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        dia.Pedido("7", {{"101", 2}, {"201", 1}}, "12:40:00");
        ASSERT_GT(dia.PagarEfectivo("7"), 0);  // 56000
        dia.Pedido("8", {{"101", 1}, {"201", 2}}, "13:10:00");
        ASSERT_GT(dia.Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 38000)}, Moneda(3000), Moneda(2000)), 0);  // 35000 after a 2000 discount, a 3000 tip
        const ResultadoCierre r = CerrarDia(false, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    auto rs = DAO_Rvent(db()).EstadisticaDiariaMes(3, 2024);
    const TablaEstadistica t = LogicaFrmEVentas::EstadisticaDiaria(rs);
    EXPECT_EQ(t.columnas, QStringList({"Dia", "Venta Diaria", "Impuestos Recibidos", "Efectivo", "Tarjeta", "Propinas",
                                       "Descuentos en Ventas", "Ocupacion"}));
    ASSERT_EQ(t.filas(), 3);
    // The closing writes the discount twice under the name "Descuentos en Ventas" (its line and
    // the day's total): the day's total alone is read.
    EXPECT_EQ(Fila(t, 0), QString("05|93.000||56.000|35.000|3.000|2.000|0"));
    EXPECT_EQ(Fila(t, 1), QString("Total|93.000||56.000|35.000|3.000|2.000|0"));
    EXPECT_EQ(Fila(t, 2), QString("Promedio|93.000||56.000|35.000|3.000|2.000|0"));
}

class EstadisticaDiariaPantalla : public EstadisticaDiaria {
protected:
    void TearDown() override {
        delete f_;
        QApplication::processEvents();
        EstadisticaDiaria::TearDown();
    }
    FrmEVentas* Pantalla() {
        if (!f_) f_ = new FrmEVentas;
        return f_;
    }
    FlexGridReport* Grilla() { return Pantalla()->findChild<FlexGridReport*>("FlexDatos"); }
    BtnGeneral* Compras() { return Pantalla()->findChild<BtnGeneral*>("cmdCompras"); }
    FrmEVentas* f_ = nullptr;
};

TEST_F(EstadisticaDiariaPantalla, TheWorkingMonthGoesToTheTableWithItsRightAndFailuresAreTold) {
    FechaDeTrabajo().FechaSistema = QDate(2024, 3, 20);
    MarzoDosDias();
    SesionConDerechos({kDerechoDiaria});
    Pantalla()->CargarEstadisticaDiaria();
    FlexGridReport* g = Grilla();
    ASSERT_EQ(g->rows(), 5) << "two days, Total and Promedio";
    EXPECT_EQ(g->TextMatrix(1, "Tarjeta") + "|" + g->TextMatrix(3, "Dia") + "|" + g->TextMatrix(3, "Venta Diaria") + "|" +
                  g->TextMatrix(4, "Ocupacion"),
              QString("39.000|Total|160.001|3,50"));
    EXPECT_GE(g->ColWidth(QStringLiteral("Descuentos en Ventas")), 800 + 100 * 20) << "as wide as its heading";
    // The right taken away: refused at the action, the table as it was.
    SesionConDerechos({});
    respondedor().registros.clear();
    FechaDeTrabajo().FechaSistema = QDate(2024, 2, 20);
    Pantalla()->CargarEstadisticaDiaria();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(g->rows(), 5);
    // A query that fails is told, and the screen goes on.
    SesionConDerechos({kDerechoDiaria});
    db().Ejecutar("ALTER TABLE Rvent RENAME TO Rvent_fuera");
    respondedor().registros.clear();
    Pantalla()->CargarEstadisticaDiaria();
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error);
    db().Ejecutar("ALTER TABLE Rvent_fuera RENAME TO Rvent");
    Pantalla()->CargarEstadisticaDiaria();
    EXPECT_EQ(g->rows(), 4) << "one day, Total and Promedio";
    EXPECT_EQ(g->TextMatrix(1, "Venta Diaria"), QString("70.000"));
}

TEST_F(EstadisticaDiariaPantalla, MonthlySalesAreCheckedAgainstTheIngredientsWithoutWritingAnything) {
    const auto mes = [&](const char* concepto, const char* nombre, const char* fecha) {
        db().Ejecutar("INSERT INTO RVMes (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA) VALUES (?, ?, 1, 1000, ?)", QString(concepto),
                      QString(nombre), QString(fecha));
    };
    mes("Ventas", "Limonada", "2024-01-31");
    mes("Ventas", "Bandeja Paisa", "2024-01-31");
    mes("Ventas", "Bandeja Paisa", "2024-02-29");
    mes("Compras y Gastos", "Carne", "2024-02-29");
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES ('10100001', 'Bandeja Paisa'), ('10100002', 'Carne')");
    // Every sales row by name; a name with an ingredient is not told as missing.
    auto rs = DAO_Rvent(db()).VentasRVMesConInsumo();
    EXPECT_EQ(LogicaFrmEVentas::AvisosCodigos(rs),
              QStringList({"Bandeja Paisa", "Bandeja Paisa", "Limonada  No hallado...", "Finalizado..."}));
    const auto foto = [&] {
        auto r = db().Query("SELECT CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA, CODIGO FROM RVMes ORDER BY CONCEPTO, NOMBREPRODUCTO, FECHA");
        return Texto(r);
    };
    const QStringList antes = foto();

    SesionConDerechos({kDerechoDiaria});
    Pantalla()->AsignarCodigosRVMes();
    EXPECT_EQ(Compras()->Caption(), QString("Finalizado..."));
    EXPECT_EQ(foto(), antes);
    // Without the right: refused, the button untouched.
    Compras()->setCaption("Compras");
    SesionConDerechos({});
    respondedor().registros.clear();
    Pantalla()->AsignarCodigosRVMes();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(Compras()->Caption(), QString("Compras"));
    // A failing query is told and the walk is not reported finished.
    SesionConDerechos({kDerechoDiaria});
    db().Ejecutar("ALTER TABLE INSUMOS RENAME TO INSUMOS_fuera");
    respondedor().registros.clear();
    Pantalla()->AsignarCodigosRVMes();
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error);
    EXPECT_EQ(Compras()->Caption(), QString("Compras"));
    db().Ejecutar("ALTER TABLE INSUMOS_fuera RENAME TO INSUMOS");
    EXPECT_EQ(foto(), antes);
}

} // namespace
