// The sales report screens as the menu opens them, over a business day sold through the order
// data and closed by the cash office: figures against hand sums, rights at the action,
// failures through the error boundary, printing, and pictures at both screen sizes.
#include "PruebaReportes.h"
#include "../payments/CapturaDialogo.h"
#include "../session/SesionPrueba.h"
#include "fixtures/ImpresoraCaptura.h"

#include "app/Servicios.h"
#include "fixtures/EscritorioPrueba.h"
#include "platform/Escritorio.h"
#include "cashoffice/CierreCompleto.h"
#include "reportgrid/FlexGridReport.h"
#include "salesreports/DialogCostosyUtilidades.h"
#include "salesreports/DialogRendimientoMeseros.h"
#include "salesreports/FrmConsumo.h"
#include "salesreports/FrmVmes.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"
#include "session/clsUsuario.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

const QSize kPantallas[] = {{1024, 768}, {1366, 768}};
const QVariant kAceptar = static_cast<int>(RespuestaMensaje::Aceptar);

class PantallasReportes : public PruebaReportes {
protected:
    void SetUp() override {
        PruebaReportes::SetUp();
        Trabajo(MomentoPrueba().date());
        Estado().NombreEstablecimiento = QStringLiteral("La Fonda");
        Estado().ActividadEconomica = QStringLiteral("Restaurante");
        Estado().NumeroIdentificacion = QStringLiteral("900123456");
        captura_ = InstalarImpresoraCaptura();
    }
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QuitarImpresoraCaptura();
        PruebaReportes::TearDown();
    }
    void Derechos() { SesionConDerechos({"Costo de Venta", "Rendimiento Mesero", "Consultar Consumo"}, 0, QStringLiteral("Marta Ruiz")); }
    // The day of the fixture sold and closed: the history holds it, the working date is the next day.
    void DiaCerrado() {
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina").Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        // Account 7: two dishes by the cashier, a lemonade by Ana; a tip of 5000 on it.
        dia().Pedido("7", {{"101", 2}}, "12:40:00");
        Mesera();
        dia().Pedido("7", {{"201", 1}}, "12:45:00");
        ASSERT_GT(dia().Pagar("7", {DiaNegocio::Medio(1, "Efectivo", 61000)}, 5000), 0);
        // Account 8: three lemonades by Ana, a tip of 2000.
        dia().Pedido("8", {{"201", 3}}, "13:10:00");
        ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(1, "Efectivo", 20000)}, 2000), 0);
        const ResultadoCierre r = CerrarDia(false, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_EQ(r.fechaTrabajo, QDate(2024, 3, 6));
        Trabajo(r.fechaTrabajo);
        Derechos();
    }
    static void Mesera() {
        clsUsuario u;
        u.Nombre(QStringLiteral("Ana Gil"));
        u.nick = QStringLiteral("ana");
        EstablecerUsuarioSesion(u);
    }
    // A column by its header, or by its user index when the header reads as a number.
    static QStringList Columna(FlexGridReport* g, const QVariant& titulo) {
        QStringList l;
        for (int f = 1; f < g->rows(); ++f) l << g->TextMatrix(f, titulo);
        return l;
    }
    static QStringList Encabezados(FlexGridReport* g) {
        QStringList l;
        for (int c = 1; c <= g->Cols(); ++c) l << g->NombreColumna(c);
        return l;
    }
    static void Fotos(QWidget* w, const QString& nombre) {
        QList<QWidget*> aparte;
        for (auto* g : w->findChildren<FlexGridReport*>()) aparte << g;
        for (auto* g : w->findChildren<QTableWidget*>()) aparte << g;
        for (const QSize& s : kPantallas) CapturarDialogo(w, s, nombre, aparte);
    }
    std::shared_ptr<RegistroCaptura> captura_;
};

TEST_F(PantallasReportes, EveryScreenOpensFromTheMenuOnlyWithItsRight) {
    DiaCerrado();
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    const char* captions[] = {"Costo de Venta", "Rendimiento Mesero", "Rendimiento Estilista", "Consumo"};
    for (const char* c : captions) {
        EXPECT_TRUE(r.Abrir(c)) << c;
        EXPECT_NE(r.Abierta(c), nullptr) << c;
    }
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join(" / ").toStdString();
    r.CerrarTodas();
    SesionConDerechos({});
    for (const char* c : captions) {
        respondedor().registros.clear();
        respondedor().respuestas = {kAceptar};
        EXPECT_FALSE(r.Abrir(c)) << c;
        EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()}) << c;
    }
}

TEST_F(PantallasReportes, CostAndProfitOfTheClosedDayMatchHandSums) {
    DiaCerrado();
    // The unit costs the closing takes from the recipes: final cost with cents, average cost.
    db().Ejecutar("UPDATE Rvent SET COSTO = 9000.5, COSTOP = 8000 WHERE CONCEPTO = 'Ventas' AND CODIGO = '101'");
    db().Ejecutar("UPDATE Rvent SET COSTO = 1500, COSTOP = 0 WHERE CONCEPTO = 'Ventas' AND CODIGO = '201'");
    DialogCostosyUtilidades d;
    auto* desde = d.findChild<QDateEdit*>("dtpFechaInicialEstimado");
    auto* hasta = d.findChild<QDateEdit*>("dtpFechaFinalEstimado");
    // The working month, first to last day.
    EXPECT_EQ(desde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(hasta->date(), QDate(2024, 3, 31));
    auto* calculado = d.findChild<FlexGridReport*>("fgrTablaCostoCalculado");
    auto* estimado = d.findChild<FlexGridReport*>("fgrTablaCostoEstimado");
    EXPECT_EQ(Encabezados(calculado), (QStringList{"Producto", "Codigo", "Cantidad", "Venta", "Costo Unitario", "Costo Total", "Utilidad",
                                                   "% Utilidad", "% Participacion"}));
    // Hand sums: dishes 2 x 25000 at 9000.5 (average 8000); lemonades 4 x 6000 at 1500 (average 0).
    struct Caso {
        const char* columna;
        QStringList calculado, estimado;
    } casos[] = {
        {"Producto", {"Bandeja Paisa", "Limonada", "TOTAL"}, {"Bandeja Paisa", "Limonada", "TOTAL"}},
        {"Cantidad", {"2", "4", "6"}, {"2", "4", "6"}},
        {"Venta", {"50000", "24000", "74000"}, {"50000", "24000", "74000"}},
        {"Costo Unitario", {"9000,5", "1500", "4000,1667"}, {"8000", "0", "2666,6667"}},
        {"Costo Total", {"18001", "6000", "24001"}, {"16000", "0", "16000"}},
        {"Utilidad", {"31999", "18000", "49999"}, {"34000", "24000", "58000"}},
        // Profit over cost; blank over a zero cost.
        {"% Utilidad", {"177,76", "300", "208,32"}, {"212,5", "", "362,5"}},
        {"% Participacion", {"67,57", "32,43", "100"}, {"67,57", "32,43", "100"}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Columna(calculado, QString(c.columna)), c.calculado) << c.columna;
        EXPECT_EQ(Columna(estimado, QString(c.columna)), c.estimado) << c.columna;
    }
    Fotos(&d, "DialogCostosyUtilidades");

    // Another period: the day before has no sales, so both grids empty.
    desde->setDate(QDate(2024, 3, 4));
    hasta->setDate(QDate(2024, 3, 4));
    d.findChild<QPushButton*>("btnConsultar")->click();
    EXPECT_LE(calculado->rows(), 1);
    EXPECT_LE(estimado->rows(), 1);
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(PantallasReportes, TheDefaultPeriodIsTheWorkingMonthToItsLastDay) {
    struct Caso {
        QDate trabajo, desde, hasta;
    } casos[] = {
        {QDate(2024, 12, 15), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 28), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 4, 30), QDate(2024, 4, 1), QDate(2024, 4, 30)},
    };
    Derechos();
    for (const auto& c : casos) {
        Trabajo(c.trabajo);
        DialogCostosyUtilidades d;
        EXPECT_EQ(d.findChild<QDateEdit*>("dtpFechaInicialEstimado")->date(), c.desde) << c.trabajo.toString().toStdString();
        EXPECT_EQ(d.findChild<QDateEdit*>("dtpFechaFinalEstimado")->date(), c.hasta) << c.trabajo.toString().toStdString();
    }
}

TEST_F(PantallasReportes, TheCostExportIsTitledByThePickersAndGoesToTheChosenFolder) {
    auto escritorio = std::make_shared<EscritorioPrueba>();
    plataforma::InstalarEscritorio(escritorio);
    DiaCerrado();
    DialogCostosyUtilidades d;
    QTemporaryDir carpeta;
    d.ElegirCarpeta = [&] { return carpeta.path(); };
    // The dates shown when the export starts, not those of the last query.
    d.findChild<QDateEdit*>("dtpFechaFinalEstimado")->setDate(QDate(2024, 3, 15));
    respondedor().respuestas = {kAceptar};
    auto* estimado = d.findChild<FlexGridReport*>("fgrTablaCostoEstimado");
    estimado->ExportarExcel();
    EXPECT_EQ(estimado->NombreArchivo, "Costo estimado de 01/03/2024 a 15/03/2024");
    ASSERT_EQ(escritorio->abiertos.size(), 1);
    EXPECT_EQ(QFileInfo(escritorio->abiertos[0]).absolutePath(), QFileInfo(carpeta.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(escritorio->abiertos[0]));
    plataforma::InstalarEscritorio({});
}

TEST_F(PantallasReportes, CostQueriesAskTheRightAndSurviveAFailingDatabase) {
    DiaCerrado();
    DialogCostosyUtilidades d;
    auto* calculado = d.findChild<FlexGridReport*>("fgrTablaCostoCalculado");
    const QStringList antes = Columna(calculado, "Producto");
    ASSERT_EQ(antes.size(), 3);
    // The history table cannot be read: the action fails as a whole and the screen stays.
    db().Ejecutar("ALTER TABLE Rvent RENAME TO RventAparte");
    respondedor().respuestas = {kAceptar};
    d.findChild<QPushButton*>("btnConsultar")->click();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(Columna(calculado, "Producto"), antes);
    db().Ejecutar("ALTER TABLE RventAparte RENAME TO Rvent");
    respondedor().registros.clear();
    d.findChild<QPushButton*>("btnConsultar")->click();
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_EQ(Columna(calculado, "Producto"), antes);
    // The right is asked at the click, whatever opened the screen.
    SesionConDerechos({});
    respondedor().respuestas = {kAceptar};
    d.findChild<QPushButton*>("btnConsultar")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
}

TEST_F(PantallasReportes, WaiterSalesOfTheMonthOpenOnLoadAndTheYearIsRequired) {
    DiaCerrado();
    DialogRendimientoMeseros d;
    auto* g = d.findChild<FlexGridReport*>("TablaResultado");
    EXPECT_EQ(d.findChild<QLineEdit*>("TextAno")->text(), "2024");
    EXPECT_EQ(d.findChild<QComboBox*>("ComboMes")->currentIndex(), 2);
    EXPECT_EQ(d.findChild<QLabel*>("LabelTitulo")->text(), "Ventas Empleado por dia 3 de 2024");
    EXPECT_EQ(Encabezados(g), (QStringList{"MESERO", "TOTAL", "05"}));
    // Ana sold one lemonade on account 7 and three on account 8; the cashier the two dishes.
    EXPECT_EQ(Columna(g, "MESERO"), (QStringList{"Ana Gil", "Cajero Día"}));
    EXPECT_EQ(Columna(g, "TOTAL"), (QStringList{"24000", "50000"}));
    EXPECT_EQ(Columna(g, 2), (QStringList{"24000", "50000"}));  // the 5th, captioned "05"
    Fotos(&d, "DialogRendimientoMeseros");

    // A year the one rule refuses (none, a slip past this program's dates, a paste) is told
    // naming the box; the grid keeps what it showed.
    const struct { const char* anio; const char* mensaje; } anios[] = {
        {"", "Año: escriba un número."},
        {"9999", "Año: el valor 9999 es demasiado grande (máximo 2100)."},
        {"24", "Año: el valor 24 es menor que 1900."},
        {"2e3", "Año: escriba un número entero."},
    };
    for (const auto& a : anios) {
        respondedor().registros.clear();
        d.findChild<QLineEdit*>("TextAno")->setText(QString::fromLatin1(a.anio));
        respondedor().respuestas = {kAceptar};
        d.findChild<QPushButton*>("ButtonConsultarVentas")->click();
        EXPECT_EQ(respondedor().Textos(), QStringList{QString::fromUtf8(a.mensaje)}) << a.anio;
        EXPECT_EQ(Columna(g, "TOTAL"), (QStringList{"24000", "50000"})) << a.anio;
    }
    // Another month without sales empties it.
    d.findChild<QLineEdit*>("TextAno")->setText("2024");
    d.findChild<QComboBox*>("ComboMes")->setCurrentIndex(1);
    d.findChild<QPushButton*>("ButtonConsultarVentas")->click();
    EXPECT_LE(g->rows(), 1);
    EXPECT_EQ(d.findChild<QLabel*>("LabelTitulo")->text(), "Ventas Empleado por dia 2 de 2024");
}

TEST_F(PantallasReportes, WaiterSalesThatCannotBeReadAreToldByTheBoundaryAndTheGridKeepsItsRows) {
    DiaCerrado();
    DialogRendimientoMeseros d;
    auto* g = d.findChild<FlexGridReport*>("TablaResultado");
    ASSERT_EQ(Columna(g, "TOTAL"), (QStringList{"24000", "50000"}));
    db().Ejecutar("DROP TABLE CONGEN");
    respondedor().registros.clear();
    d.findChild<QPushButton*>("ButtonConsultarVentas")->click();
    ASSERT_EQ(respondedor().registros.size(), 1u);
    // A read: the user is told the data could not be read, not that nothing was stored.
    EXPECT_TRUE(respondedor().registros[0].texto.startsWith("La base de datos no pudo leer los datos"))
        << respondedor().registros[0].texto.toStdString();
    EXPECT_FALSE(respondedor().registros[0].texto.contains("CONGEN")) << respondedor().registros[0].texto.toStdString();
    // No empty month stands in for a failed read.
    EXPECT_EQ(Columna(g, "TOTAL"), (QStringList{"24000", "50000"}));
}

TEST_F(PantallasReportes, ProductsPerWaiterReadTodayOrTheHistory) {
    DiaCerrado();
    // An open order of the new day, by Ana.
    Mesera();
    dia().Pedido("9", {{"101", 1}}, "09:00:00");
    Derechos();
    DialogRendimientoMeseros d;
    auto* g = d.findChild<FlexGridReport*>("TablaResultado");
    d.findChild<QTabWidget*>("SSTab")->setCurrentIndex(1);
    d.findChild<QPushButton*>("btnConsultaVentaEmpleados")->click();
    // Today's open orders: one column per user nick.
    EXPECT_EQ(Encabezados(g), (QStringList{"NOMBREPRODUCTO", "TOTAL", "ana"}));
    EXPECT_EQ(Columna(g, "TOTAL"), QStringList{"-1"});
    // A period that starts earlier reads the closed days only: one column per waiter name.
    d.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 1));
    d.findChild<QPushButton*>("btnConsultaVentaEmpleados")->click();
    EXPECT_EQ(Encabezados(g), (QStringList{"NOMBREPRODUCTO", "TOTAL", "Ana Gil", "Cajero Día"}));
    EXPECT_EQ(Columna(g, "NOMBREPRODUCTO"), (QStringList{"Bandeja Paisa", "Limonada"}));
    EXPECT_EQ(Columna(g, "TOTAL"), (QStringList{"-2", "-4"}));
    EXPECT_EQ(Columna(g, "Ana Gil"), (QStringList{"", "-4"}));
    EXPECT_EQ(d.findChild<QLabel*>("LabelTitulo")->text(), "Ventas Producto/Empleado 01/03/2024");
    // Only the bar's products.
    auto* negocios = d.findChild<QComboBox*>("ComboNegocios");
    negocios->addItem("Bar");
    negocios->setCurrentIndex(negocios->findText("Bar"));
    d.findChild<QPushButton*>("btnConsultaVentaEmpleados")->click();
    EXPECT_EQ(Columna(g, "NOMBREPRODUCTO"), QStringList{"Limonada"});
}

TEST_F(PantallasReportes, TipsPerWaiterShareEachInvoicesTip) {
    DiaCerrado();
    DialogRendimientoMeseros d;
    auto* g = d.findChild<FlexGridReport*>("TablaResultado");
    d.findChild<QTabWidget*>("SSTab")->setCurrentIndex(2);
    d.findChild<QDateEdit*>("dtpFinicialPropina")->setDate(QDate(2024, 3, 5));
    d.findChild<QDateEdit*>("dtpFFinalPropina")->setDate(QDate(2024, 3, 5));
    // Account 7 (56000, tip 5000): Ana 6000 of it, the cashier 50000; account 8: Ana alone, tip 2000.
    // Ana: 5000 x 6000 / 56000 + 2000 = 2535.71; cashier: 5000 x 50000 / 56000 = 4464.29 (stored negative).
    struct Caso {
        bool decimales;
        QStringList valores;
    } casos[] = {{false, {"$ -2.536", "$ -4.464"}}, {true, {"$ -2.535,71", "$ -4.464,29"}}};
    for (const auto& c : casos) {
        Estado().FacturacionDecimales = c.decimales;
        d.findChild<QPushButton*>("cmdPropinas")->click();
        EXPECT_EQ(Encabezados(g), (QStringList{"Mesero", "Valor Propina"}));
        EXPECT_EQ(Columna(g, "Mesero"), (QStringList{"Ana Gil", "Cajero Día"}));
        EXPECT_EQ(Columna(g, "Valor Propina"), c.valores);
    }
    Estado().FacturacionDecimales = false;
    EXPECT_EQ(g->NombreArchivo, "Valor registrado de propina por mesero de 05/03/2024 a 05/03/2024");
    // A period without tips: the two headers alone.
    d.findChild<QDateEdit*>("dtpFinicialPropina")->setDate(QDate(2024, 3, 6));
    d.findChild<QDateEdit*>("dtpFFinalPropina")->setDate(QDate(2024, 3, 6));
    d.findChild<QPushButton*>("cmdPropinas")->click();
    EXPECT_EQ(Encabezados(g), (QStringList{"Mesero", "Valor Propina"}));
    EXPECT_LE(g->rows(), 1);
    // The right is asked at the click.
    SesionConDerechos({});
    respondedor().respuestas = {kAceptar};
    d.findChild<QPushButton*>("cmdPropinas")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
}

class PantallaConsumo : public PantallasReportes {
protected:
    void Recetas() {
        for (const auto& [codigo, nombre] : std::vector<std::pair<const char*, const char*>>{
                 {"101", "CARNES"}, {"102", "VERDURAS"}, {"10100001", "RES"}, {"10200002", "TOMATE"}})
            db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE) VALUES (?, ?)", codigo, nombre);
        db().Ejecutar("INSERT INTO RZS (PRODUCTO, INSUMO, IDINSUMO, CANTIDAD, MEDIDA, TIPO) VALUES "
                      "('Bandeja Paisa', 'RES', '10100001', 0.25, 'Kilo', 'Fijo'), "
                      "('Bandeja Paisa', 'TOMATE', '10200002', 0.5, 'Unidad', 'Fijo')");
    }
    static QStringList Grilla(QTableWidget* t) {
        QStringList l;
        for (int f = 0; f < t->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < 4; ++k) c << (t->item(f, k) ? t->item(f, k)->text() : QString());
            l << c.join(u'|');
        }
        return l;
    }
};

TEST_F(PantallaConsumo, TheDayBeforeTheWorkingDateAndAPickedPeriod) {
    DiaCerrado();
    Recetas();
    FrmConsumo f;
    auto* c1 = f.findChild<QComboBox*>("Combo1");
    auto* c2 = f.findChild<QComboBox*>("Combo2");
    auto* t = f.findChild<QTableWidget*>("FlexConsumo");
    EXPECT_EQ(c1->count(), 31);
    EXPECT_EQ(c1->itemText(0), "06/03/2024");
    EXPECT_EQ(c1->currentText(), "05/03/2024");
    EXPECT_TRUE(c2->isHidden());
    // No day picked: the day before the working date, the closed day.
    f.findChild<QPushButton*>("Command1")->click();
    const QStringList esperado{"10100000|CARNES||", "10100001|RES|0,5|Kilo", "10200000|VERDURAS||", "10200002|TOMATE|1|Unidad",
                               "99999999|Limonada|-4|Unidad"};
    EXPECT_EQ(Grilla(t), esperado);
    EXPECT_EQ(f.findChild<QLabel*>("LblCap")->text(),
              "La Fonda\nRestaurante\n900123456\nDetalle de Consumo de Insumos del dia  05/03/2024");
    Fotos(&f, "FrmConsumo");

    // Picking the 4th offers the days up to the last closed one; the working date is not offered.
    c1->setCurrentIndex(2);
    emit c1->activated(2);
    EXPECT_FALSE(c2->isHidden());
    QStringList dias;
    for (int i = 0; i < c2->count(); ++i) dias << c2->itemText(i);
    EXPECT_EQ(dias, (QStringList{"04/03/2024", "05/03/2024"}));
    c2->setCurrentIndex(1);
    f.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(Grilla(t), esperado);
    EXPECT_TRUE(f.findChild<QLabel*>("LblCap")->text().endsWith("04/03/2024 a 05/03/2024"));
    // A period that ends before the closed day finds no sales: the headings alone.
    c2->setCurrentIndex(0);
    f.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(Grilla(t), (QStringList{"10100000|CARNES||", "10200000|VERDURAS||"}));
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(PantallaConsumo, PrintingRepeatsTheHeaderOnceAfterRow65) {
    Derechos();
    // 70 products without recipe sold on the day before the working date.
    for (int i = 0; i < 70; ++i) Venta(QDate(2024, 3, 4), QString::number(500 + i), QString("Producto %1").arg(i), -1, 1000, 0);
    FrmConsumo f;
    f.findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(f.Lista().size(), 70u);
    EXPECT_TRUE(f.Command2_Click());
    ASSERT_EQ(captura_->trabajos.size(), 1u);
    const QString texto = captura_->Texto();
    EXPECT_EQ(texto.count("Detalle de Consumo de Insumos del dia  04/03/2024"), 2);
    EXPECT_EQ(texto.count("La Fonda"), 2);
    EXPECT_TRUE(texto.contains("================================|")) << texto.toStdString();
    // The 65th line, then the repeated header.
    const int fila65 = texto.indexOf("Producto 64"), segunda = texto.lastIndexOf("La Fonda"), fila66 = texto.indexOf("Producto 65");
    EXPECT_LT(fila65, segunda);
    EXPECT_LT(segunda, fila66);

    // One line only: nothing is printed.
    db().Ejecutar("DELETE FROM Rvent");
    Venta(QDate(2024, 3, 4), "500", "Producto 0", -1, 1000, 0);
    f.findChild<QPushButton*>("Command1")->click();
    EXPECT_FALSE(f.Command2_Click());
    EXPECT_EQ(captura_->trabajos.size(), 1u);
}

TEST_F(PantallaConsumo, AFailedCodeCompletionStopsTheCalculationAndTheScreenStays) {
    DiaCerrado();
    Recetas();
    FrmConsumo f;
    f.findChild<QPushButton*>("Command1")->click();
    auto* t = f.findChild<QTableWidget*>("FlexConsumo");
    const QStringList antes = Grilla(t);
    // A sale line of today without code whose name is an item code: its completion is refused.
    db().Ejecutar("INSERT INTO Comandas (CONCEPTO, NOMBREPRODUCTO, CODIGOAB, CANTIDAD, VALOR, FECHA) VALUES ('Ventas', '10100001', '', -1, 1, ?)",
                  QDate(2024, 3, 6));
    RechazarEscrituras("Comandas", "UPDATE");
    respondedor().respuestas = {kAceptar};
    f.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(Grilla(t), antes);
    // The right is asked at the click.
    SesionConDerechos({});
    respondedor().registros.clear();
    respondedor().respuestas = {kAceptar};
    f.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
}

// The day results listing has no menu entry; its button lists the open day.
TEST_F(PantallasReportes, TheDayResultsListingOfTheOpenDay) {
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina").Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}}, "12:40:00");
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    FrmVmes f;
    f.findChild<QPushButton*>("Command1")->click();
    auto* t = f.findChild<QTableWidget*>("FlexMes");
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) l << t->item(r, 0)->text() + "|" + t->item(r, 1)->text() + "|" + t->item(r, 3)->text();
    EXPECT_TRUE(l.contains("Ventas|Bandeja Paisa|50.000")) << l.join(" / ").toStdString();
    EXPECT_TRUE(l.contains("Venta Diaria|Total Ventas|56.000"));
    EXPECT_TRUE(l.contains("Efectivo|Ingresos Efectivo|56.000"));
    EXPECT_EQ(l.last().section(u'|', 0, 1), "Efectivo|Nuevo Saldo");
    EXPECT_TRUE(respondedor().registros.empty());
    Fotos(&f, "FrmVmes");
    // A failure stops the run through the boundary: the grid and the history stay as they were.
    const long long antes = db().Query("SELECT COUNT(*) AS N FROM Rvent").Entero("N");
    RechazarEscrituras("Rvent", "INSERT");
    respondedor().respuestas = {kAceptar};
    f.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(t->rowCount(), l.size());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Rvent").Entero("N"), antes);
}

} // namespace
