// The kardex and movement screens: after a business day closed into history, every item's
// kardex ends at its stock balance; the kardex dialog asks for an item first and names its
// export; the movement list and the remission history read their periods; pictures.
#include "PruebaStock.h"
#include "../fixtures/DiaNegocio.h"
#include "../fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/DAO_Inventar.h"
#include "catalog/pantallas/DialogDtllMovInsumo.h"
#include "catalog/pantallas/DialogKardex.h"
#include "catalog/pantallas/frmHistoricoRemisiones.h"
#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLocale>
#include <cmath>

namespace {

// Checks that stock movements come out right in the kardex, the movement list, the remission
// history and pictures of those screens. Movements enter as history rows through Historia or as
// entries of the day through mov, and the screens then read them back. All of it runs in a user
// session with two rights, opened once the base fixture is up and closed before it goes down.
// CapturaKardex reuses this fixture and runs its test once per screen size.
class KardexPantallaTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Consultar Kardex", "Consultar Movimiento"});
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    // The last balance quantity the kardex shows, as a number, with the decimals it shows.
    static std::pair<double, int> SaldoFinal(const TablaKardex& k) {
        // The kardex text has a decimal comma, so 2,50 must be read as 2.5; the C locale would
        // refuse it.
        static const QLocale colombia(QLocale::Spanish, QLocale::Colombia);
        // Goes backwards and takes the first row whose balance column parses as a number; rows
        // with other text there are passed over.
        for (auto f = k.filas.rbegin(); f != k.filas.rend(); ++f) {
            const QString s = (*f)[7];
            bool ok = false;
            const double v = colombia.toDouble(s, &ok);
            // The decimals are the characters after the comma: 2,50 has size 4 and the comma at 1,
            // so 4 - 1 - 1 = 2.
            if (ok) return {v, static_cast<int>(s.size() - s.indexOf(u',') - 1)};
        }
        return {0, 0};
    }
};

// A business day: the day's sales and, in stock, an opening count per item on the day before
// and that day's purchases, consumption, a remission and a receipt; the closing moves the
// day into history.
TEST_F(KardexPantallaTest, AfterABusinessDayEachKardexEndsAtTheStockBalance) {
    DiaNegocio dia(db());
    dia.Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia.Pedido("7", {{"101", 2}, {"201", 1}}, "12:40:00");
    ASSERT_GT(dia.PagarEfectivo("7"), 0);
    struct Caso {
        const char* codigo;
        const char* nombre;
        double conteoAnterior, conteo;
        std::vector<std::pair<const char*, double>> movimientos;
    };
    // The expected balance is the last count plus the signed movements. CARNE: 8 + 5 - 0.75 - 0.5
    // = 11.75; LIMON: 24.5 + 12 - 3 - 2.25 = 31.25.
    const std::vector<Caso> casos = {
        {"10100001", "CARNE", 9, 8, {{"Compras y Gastos", 5}, {"Consumo Ventas", -0.75}, {"Consumo Ventas", -0.5}}},
        {"10100002", "LIMON", 30, 24.5, {{"Compras y Gastos", 12}, {"Consumo Ventas", -3}, {"Remision", -2.25}}},
        {"10100003", "ARROZ", 4, 4, {{"Consumo Ventas", -0.125}, {"Recibo", 1.5}}},
        {"10100004", "SAL", 1, 0.4, {{"Consumo Ventas", -0.01}}},
    };
    const QString ayer = Estado().FechaSistema.addDays(-1).toString(Qt::ISODate);
    const QString antier = Estado().FechaSistema.addDays(-6).toString(Qt::ISODate);
    for (const Caso& c : casos) {
        Item(c.codigo, c.nombre);
        Historia(c.codigo, "Registro Inventario", c.conteoAnterior, antier, 0, c.nombre);
        Historia(c.codigo, "Consumo Ventas", -0.5, Estado().FechaSistema.addDays(-3).toString(Qt::ISODate), 0, c.nombre);
        // The last count does not follow from the older history: CARNE went from 9 to 8.5, yet is
        // counted at 8. A balance that passed over the count would come out wrong.
        Historia(c.codigo, "Registro Inventario", c.conteo, ayer, 0, c.nombre);
        UltimoConteo(c.codigo, ayer, c.conteo);
        for (const auto& [concepto, q] : c.movimientos) {
            RegMovimientoInventario m = Mov(QString(c.codigo).toLongLong(), c.nombre, concepto, q);
            // Remissions and receipts are registered as documents, with true as first argument for
            // a receipt; other concepts go in as single movements. The quantity already has its
            // sign: -2.25 for the remission, 1.5 for the receipt.
            if (QString(concepto) == "Remision" || QString(concepto) == "Recibo") mov.RegistrarDocumento(QString(concepto) == "Recibo", {m}, "X");
            else ASSERT_TRUE(mov.RegistrarMovimientoHoy(m, 0));
        }
    }
    // Compared again at the end: moving the day into history must not change the balance, as it
    // would if an entry were lost or counted twice.
    const double antes = mov.getSaldoInsumoUltimoCierre("10100001");
    EnElCierre(db(), [&] { mov.setHistoricos(); });
    for (const Caso& c : casos) {
        RegInsumo r;
        r.Codigo = c.codigo;
        r.Nombre = c.nombre;
        const double saldo = mov.getSaldoInsumoUltimoCierre(c.codigo);
        double esperado = c.conteo;
        for (const auto& m : c.movimientos) esperado += m.second;
        EXPECT_NEAR(saldo, esperado, 1e-9) << c.nombre;
        for (bool compacto : {false, true}) {
            const auto [kardex, decimales] = SaldoFinal(DAO_Inventar(db()).Kardex(r, Estado().FechaSistema, compacto));
            // The kardex shows rounded text, so it may differ from the balance by half a unit of
            // its last decimal: 0.005 with two decimals.
            EXPECT_NEAR(kardex, saldo, 0.5 * std::pow(10, -decimales)) << c.nombre;
        }
    }
    EXPECT_DOUBLE_EQ(antes, mov.getSaldoInsumoUltimoCierre("10100001"));
}

TEST_F(KardexPantallaTest, TheKardexDialogAsksForAnItemThenShowsItsKardexAndNamesItsExport) {
    Item("10100001", "TOMATE");
    Item("1010", "LEGADO");  // not an 8-character ingredient: not offered
    Historia("10100001", "Registro Inventario", 4, "2024-03-01", 0, "TOMATE");
    Historia("10100001", "Consumo Ventas", -1.5, "2024-03-02", 0, "TOMATE");
    DialogKardex d;
    d.show();
    auto* grilla = d.findChild<FlexGridReport*>("FlexGridKardex");
    d.findChild<BtnGeneral*>("ButtonKardex")->Click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Debe seleccionar un producto"});
    d.Elegir({"10100001", "TOMATE"});
    // Elegir fills the grid without a click on the button: one heading row and two movements,
    // ending at 4 - 1.5 = 2.5.
    ASSERT_EQ(grilla->rows(), 3);
    EXPECT_EQ(grilla->TextMatrix(2, 2), QString("Consumo Ventas"));
    EXPECT_EQ(grilla->TextMatrix(2, 7), QString("2,50"));
    // A later date keeps the item chosen.
    d.findChild<QDateEdit*>("DTPickerFechaInicial")->setDate(QDate(2024, 3, 4));
    d.findChild<BtnGeneral*>("ButtonKardex")->Click();
    EXPECT_EQ(grilla->rows(), 3);
    QString nombre;
    // The signal passes nombre by reference and the dialog's handler writes the name into it, so
    // the handler must run before emit returns.
    emit grilla->NombrarArchivo(nombre);
    EXPECT_EQ(nombre, QString("Kardex TOMATE"));
    // Without the right the kardex is not shown.
    SesionConDerechos({});
    // Without this the three rows from before could remain, and a refusal could not be told from a
    // kardex shown.
    grilla->Limpiar();
    d.findChild<BtnGeneral*>("ButtonKardex")->Click();
    EXPECT_LE(grilla->rows(), 1);
}

TEST_F(KardexPantallaTest, TheMovementListAndTheRemissionHistoryReadTheirPeriods) {
    const QDate hoy = Estado().FechaSistema;
    const QString iso = hoy.toString(Qt::ISODate);
    Historia("10100001", "Compras y Gastos", 3, iso, 0, "TOMATE");
    Historia("20100001", "Consumo Ventas", -1, iso, 0, "LIMONADA");
    Historia("10100001", "Faltante", 1, iso, 0, "TOMATE");
    Historia("10100001", "Compras y Gastos", 2, "2024-02-01", 0, "TOMATE");
    DialogDtllMovInsumo d;
    auto* lista = d.findChild<FlexGridReport*>("fgrListaMov");
    // The list is already loaded after construction, for today only. Two of the four entries
    // remain beside the heading: today's Faltante is left out by its concept, the purchase of
    // 2024-02-01 by its date.
    ASSERT_EQ(lista->rows(), 3);
    EXPECT_EQ(lista->TextMatrix(1, "Nombre") + "|" + lista->TextMatrix(2, "Nombre"), QString("TOMATE|LIMONADA"));
    QString nombre;
    emit lista->NombrarArchivo(nombre);
    const QString texto = hoy.toString("dd/MM/yyyy");
    EXPECT_EQ(nombre, "Movimiento insumos de " + texto + " a " + texto);
    d.findChild<QDateEdit*>("dtpFechaInicial")->setDate(hoy.addDays(1));
    EXPECT_THROW(d.CargarLista(), std::exception);  // a reversed range is refused in words

    db().Ejecutar("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('900123', 'SEDE NORTE')");
    // The concept is left empty here, yet the history has to show Remision for a document
    // registered with false.
    RegMovimientoInventario m = Mov(10100001, "TOMATE", {}, -2);
    m.IdTercero = "900123";
    mov.RegistrarDocumento(false, {m}, "X");
    frmHistoricoRemisiones h;
    auto* g = h.findChild<FlexGridReport*>("fgrConsulta");
    EXPECT_LE(g->rows(), 1);  // nothing before "Buscar"
    h.findChild<BtnGeneral*>("cmdConsultar")->Click();
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, "LOCAL") + "|" + g->TextMatrix(1, "CONCEPTO"), QString("SEDE NORTE|Remision"));
    h.findChild<QDateEdit*>("dtpFechaInicial")->setDate(QDate(2024, 3, 1));
    h.findChild<BtnGeneral*>("cmdConsultar")->Click();
    EXPECT_LE(g->rows(), 1);
}

class CapturaKardex : public KardexPantallaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaKardex, KardexMovementsAndRemissionHistory) {
    Item("10100001", "TOMATE CHONTO DE PRIMERA");
    Historia("10100001", "Registro Inventario", 4, "2024-02-01", 0, "TOMATE CHONTO DE PRIMERA");
    // Multiples of 3 are purchases of 2 and the other days consumption of 0.25; the padding makes
    // day 2 read 2024-02-02.
    for (int i = 2; i < 20; ++i)
        Historia("10100001", i % 3 ? "Consumo Ventas" : "Compras y Gastos", i % 3 ? -0.25 : 2, QString("2024-02-%1").arg(i, 2, 10, QChar('0')),
                 1200, "TOMATE CHONTO DE PRIMERA");
    // A count in between, with the shortage it found and its value.
    Historia("10100001", "Registro Inventario", 9, "2024-02-10", 0, "TOMATE CHONTO DE PRIMERA");
    // Up to this day the rows give 4 + 3 x 2 - 6 x 0.25 = 8.5, so the count of 9 is 0.5 away, the
    // quantity entered here.
    Historia("10100001", "Faltante", 0.5, "2024-02-10", 300, "TOMATE CHONTO DE PRIMERA");
    DialogKardex k;
    k.resize(GetParam());
    k.show();
    k.Elegir({"10100001", "TOMATE CHONTO DE PRIMERA"});
    DialogDtllMovInsumo m;
    m.resize(GetParam());
    m.show();
    frmHistoricoRemisiones h;
    h.resize(GetParam());
    h.show();
    // Lets pending layout and paint events run before widths are measured and pictures taken.
    QApplication::processEvents();
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    for (QWidget* w : std::initializer_list<QWidget*>{&k, &m, &h}) {
        // The resize above is only a request: a layout with a larger minimum would make the window
        // wider than the screen.
        EXPECT_LE(w->width(), GetParam().width()) << w->objectName().toStdString();
        // The problems are joined into one text, so a failure prints them all; an empty text means
        // none were found.
        EXPECT_EQ(ProblemasTactiles(w, {w->findChild<FlexGridReport*>(), w->findChild<TextSearch*>()}).join(u'\n').toStdString(), "") << w->objectName().toStdString();
        EXPECT_TRUE(GuardarCaptura(w, w->objectName().toLower() + "-" + tam + ".png"));
    }
}

// Two sizes and three windows give six pictures, each named after its window and size.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaKardex, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
