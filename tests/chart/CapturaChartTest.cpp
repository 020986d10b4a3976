// Pictures of the ledger screens at the screen sizes stations have, each checked for controls
// cut off and targets too small for a finger.
#include "PruebaChart.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "chart/FrmArbol.h"
#include "chart/FrmBancos.h"
#include "chart/FrmComprobante.h"
#include "chart/FrmTesoreria.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Opens the ledger screens at a given window size, puts enough data in them to fill their
// controls, and checks and saves a picture of each state. SetUp loads the basic chart and fixes
// the date and the establishment's data. Each test brings its form to a state and hands it to
// Revisar, which measures it and writes the picture. The size comes from the test parameter, so a
// form must be ready before Revisar resizes and shows it.
class CapturaChart : public PruebaConBase, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        PrimeraConfiguracion().NombreEstablecimiento = "RESTAURANTE EL PORTAL";
        PrimeraConfiguracion().ActividadEconomica = "EXPENDIO DE COMIDAS";
        PrimeraConfiguracion().NumeroIdentificacion = "900.123.456-7";
    }
    void Revisar(QWidget* w, const QString& pantalla) {
        w->resize(GetParam());
        w->show();
        // Pending layout and paint events are run first, so the measures and the picture show the
        // final size.
        QApplication::processEvents();
        // Screen and size both go into the name, as in arbol-1024x768.png, so the runs do not
        // overwrite each other's pictures.
        const QString nombre = QStringLiteral("%1-%2x%3.png").arg(pantalla).arg(GetParam().width()).arg(GetParam().height());
        QList<QWidget*> aparte;
        // Report grids are handed to the touch check separately, recognised by their exact class
        // name.
        for (auto* g : w->findChildren<QWidget*>())
            if (QString(g->metaObject()->className()) == "FlexGridReport") aparte << g;
        // A window does not shrink below its minimum size, so it can end up larger than requested;
        // that is how a form too big for the station is caught.
        EXPECT_LE(w->width(), GetParam().width()) << pantalla.toStdString();
        EXPECT_LE(w->height(), GetParam().height()) << pantalla.toStdString();
        EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << pantalla.toStdString();
        EXPECT_TRUE(GuardarCaptura(w, nombre));
    }
};

TEST_P(CapturaChart, ChartScreenWithItsTreeAndVoucher) {
    FrmArbol f;
    auto* raiz = f.findChild<QTreeWidget*>("TreeView")->topLevelItem(0);
    raiz->setExpanded(true);
    // Child 0 is the heading, so child 1 is the first class, present once the root has been
    // expanded.
    raiz->child(1)->setExpanded(true);
    Revisar(&f, "arbol");
    f.findChild<QRadioButton*>("Opt1_0")->click();
    f.MostrarSaldosMensuales();
    Revisar(&f, "arbol-saldos");
}

TEST_P(CapturaChart, ConfigurationVariant) {
    FrmConfgContab f;
    Revisar(&f, "confgcontab");
    // Its own voucher entry with the account lookup open.
    f.findChild<QRadioButton*>("Opt1_2")->click();
    f.EntradaConfg().Clic(1, 0);
    f.findChild<QLineEdit*>("Text8")->setText("");
    // The digits are sent as key presses, so the box reacts as it does to a user typing.
    QTest::keyClicks(f.findChild<QLineEdit*>("Text8"), "11");
    Revisar(&f, "confgcontab-comprobante");
}

TEST_P(CapturaChart, JournalVoucher) {
    FrmComprobante f;
    // The cells are filled through the form's logic before it is shown. Nothing is recorded, so
    // one line without its counterpart is enough.
    f.Logica().PonerCelda(1, 0, "510595001");
    f.Logica().PonerCelda(1, 1, "OTROS GASTOS DE PERSONAL");
    f.Logica().PonerCelda(1, 2, "PAGO HORAS EXTRA");
    f.Logica().PonerCelda(1, 5, "150000");
    Revisar(&f, "comprobante");
}

TEST_P(CapturaChart, ChequeAndBankList) {
    FrmTesoreria t;
    t.show();  // showing prepares a new cheque
    t.findChild<QLineEdit*>("TxtValor")->setText("1500000");
    t.EnterValor();
    Revisar(&t, "cheque");
    FrmBancos b;
    b.Llenar();
    Revisar(&b, "bancos");
}

// Four tests at two sizes make eight runs.
INSTANTIATE_TEST_SUITE_P(Tamanos, CapturaChart, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
