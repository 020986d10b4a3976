// The open-tables monitor and the courtesies report: colours at their thresholds, amounts by
// the decimals setting, the export title, and both windows offscreen at station sizes.
#include "PruebaPeriferia.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"

#include "base/Reloj.h"
#include "orders/monitor/DialogCortesias.h"
#include "orders/monitor/Frmmesas.h"
#include "orders/monitor/ModeloMesas.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>

namespace {

TEST(ModeloMesasReglas, RowColourAtTheThresholds) {
    // The minutes sit on both sides of each limit (29 and 30, 59 and 60), so a limit moved by one
    // minute fails. An invalid QColor() stands for a row without a colour of its own.
    const std::vector<std::pair<int, QColor>> casos = {
        {0, QColor()}, {29, QColor()}, {30, ModeloMesas::kAmarillo}, {59, ModeloMesas::kAmarillo}, {60, ModeloMesas::kRojo}, {500, ModeloMesas::kRojo}};
    for (const auto& [minutos, color] : casos) EXPECT_EQ(ModeloMesas::ColorFila(minutos), color) << minutos;
    EXPECT_EQ(ModeloMesas::kAmarillo, QColor(255, 255, 128));
    EXPECT_EQ(ModeloMesas::kRojo, QColor(255, 128, 128));
}

TEST(ModeloMesasReglas, ConsumptionFollowsTheDecimalsSetting) {
    const Moneda m = Moneda::DesdeDouble(12345.67);
    EXPECT_EQ(ModeloMesas::TextoConsumo(m, false), FormatoMoneda(m, 0));
    EXPECT_EQ(ModeloMesas::TextoConsumo(m, true), FormatoMoneda(m, 2));
    // Without this, the two checks above would still pass if FormatoMoneda ignored its decimals;
    // 12345.67 has cents, so the texts must differ.
    EXPECT_NE(ModeloMesas::TextoConsumo(m, false), ModeloMesas::TextoConsumo(m, true));
}

TEST(DialogCortesiasReglas, ExportTitle) {
    // Day and month have one digit and differ from each other, so missing zero padding or a
    // swapped order shows up in the title.
    const QDate a(2024, 3, 5), b(2024, 3, 9);
    EXPECT_EQ(DialogCortesias::TituloExportacion(a, a), "Cortesias 05/03/2024");
    EXPECT_EQ(DialogCortesias::TituloExportacion(a, b), "Cortesias de 05/03/2024 a 09/03/2024");
}

class Pantallas : public PruebaPeriferia, public ::testing::WithParamInterface<QSize> {
protected:
    void Revisar(QWidget* w, const QString& pantalla) {
        w->resize(GetParam());
        w->show();
        QApplication::processEvents();
        QList<QWidget*> aparte;
        for (auto* g : w->findChildren<FlexGridReport*>()) aparte << g;
        // Qt does not shrink a window below its minimum size, so contents too large for the
        // station leave the window bigger than the size requested, and these two checks catch it.
        EXPECT_LE(w->width(), GetParam().width());
        EXPECT_LE(w->height(), GetParam().height());
        EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << pantalla.toStdString();
        EXPECT_TRUE(GuardarCaptura(w, QStringLiteral("%1-%2x%3.png").arg(pantalla).arg(GetParam().width()).arg(GetParam().height())));
    }
    // Places one order on a table, with the tax base equal to the value and no tax. The hour and
    // the number of people are then set on the inserted row by its id.
    qint64 Cuenta(const QString& mesa, const QString& hora, Moneda valor, const QString& personas = {}) {
        const qint64 id = Linea(mesa, "101", "Churrasco", 1, valor, valor, 0);
        db().Ejecutar("UPDATE Comandas SET HORA = ?, DETALLE2 = ? WHERE IDCOMANDA = ?", hora, personas, id);
        return id;
    }
};

// Accounts whose last order was 10, 29, 30, 59 and 60 minutes ago by the monitor's count.
TEST_P(Pantallas, OpenTablesMonitor) {
    // The clock is held at 21:00 and the monitor counts one minute more than the difference: 20:31
    // is 29 minutes earlier and reads 30, just enough for yellow.
    Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime(21, 0)));
    Estado().FacturacionDecimales = false;
    Cuenta("3", "19:30:00", 25000, "4");
    // A second order on table 3 joins its row: 25,000 + 6,000 gives 31.000, opened at 19:30 (91
    // minutes) with the last order at 20:51 (10 minutes). The row stays uncoloured, so the colour
    // follows the last order and not the opening.
    Cuenta("3", "20:51:00", 6000);
    Cuenta("5", "20:32:00", 18500);
    Cuenta("8", "20:31:00", 32000, "2");
    Cuenta("12", "20:02:00", 9000);
    Cuenta("1003", "20:01:00", 4000);
    Frmmesas f;
    Revisar(&f, "monitor-mesas");
    const auto& m = f.Modelo();
    ASSERT_EQ(m.rowCount(), 5);
    QStringList filas;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < m.columnCount(); ++c) celdas << m.index(r, c).data().toString();
        // name() of an invalid colour is #000000, so that text in the expected rows means no
        // background, not black.
        celdas << m.index(r, 0).data(Qt::BackgroundRole).value<QColor>().name();
        filas << celdas.join('|');
    }
    EXPECT_EQ(filas, QStringList({"3|31.000|19:30:00|91|4|20:51:00|10|#000000", "5|18.500|20:32:00|29|0|20:32:00|29|#000000",
                                  "8|32.000|20:31:00|30|2|20:31:00|30|#ffff80", "12|9.000|20:02:00|59|0|20:02:00|59|#ffff80",
                                  "1003|4.000|20:01:00|60|0|20:01:00|60|#ff8080"}));
    EXPECT_EQ(m.headerData(ModeloMesas::Personas, Qt::Horizontal, Qt::DisplayRole).toString(), "Nº Per\nson\n as");
}

TEST_P(Pantallas, OpenTablesMonitorWithoutAccounts) {
    Frmmesas f;
    Revisar(&f, "monitor-vacio");
    EXPECT_EQ(f.Modelo().rowCount(), 0);
}

TEST_P(Pantallas, CourtesiesReport) {
    const QDate hoy = Estado().FechaSistema;
    for (const auto& [producto, concepto, cantidad, valor] : std::vector<std::tuple<QString, QString, double, double>>{
             {"Bandeja Paisa", "Cortesia Gerencia", -2, 50000}, {"Bandeja Paisa", "Gasto Personal", -1, 25000},
             {"Limonada", "Cortesia Gerencia", -3, 18000}, {"Limonada", "Cortesia Gerencia", -1, 6000}})
        db().Ejecutar("INSERT INTO CORRECCIONES (NOMBREPRODUCTO, CONCEPTO, CANTIDAD, VALOR, ESTADO, FECHA, IDFACTURA) "
                      "VALUES (?, ?, ?, ?, 'Enviado Cortesia', ?, 1)",
                      producto, concepto, cantidad, valor, hoy);
    DialogCortesias d;
    auto* grid = d.findChild<FlexGridReport*>("TablaVentas");
    ASSERT_TRUE(grid);
    EXPECT_EQ(d.findChild<QDateEdit*>("dtpFechaInicial")->date(), hoy);
    d.Consultar();
    // rows() includes the heading row. Four corrections give three lines because the two Limonada
    // rows share product and concept.
    EXPECT_EQ(grid->rows() - 1, 3);  // one line per product and concept
    EXPECT_EQ(grid->TextMatrix(3, 3), "Cortesia Gerencia");
    // The quantities are stored negative and shown positive: -3 and -1 add up to 4.
    EXPECT_EQ(grid->TextMatrix(3, 1), "4");
    Revisar(&d, "cortesias");
    // A range that starts after it ends is refused in words, not shown as an empty list.
    d.findChild<QDateEdit*>("dtpFechaInicial")->setDate(hoy.addDays(1));
    EXPECT_THROW(d.Consultar(), std::exception);
}

INSTANTIATE_TEST_SUITE_P(Tamanos, Pantallas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
