// Every panel pictured at the two screen sizes stations have, each checked for controls cut off
// and targets too small for a finger; and the panels' reading actions through the error
// boundary when the database refuses them.
#include "PruebaPaneles.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"

#include "accountingpanels/FormulariosImpuestos.h"
#include "accountingpanels/Frame1B.h"
#include "accountingpanels/FrameTercero.h"
#include "accountingpanels/FrmTercero.h"
#include "accountingpanels/PanelesContables.h"
#include "accountingpanels/cxpFactura.h"
#include "chart/PanelesRMes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Shows the accounting panels at each screen size, checks their touch targets and saves a picture
// of each. A second group of tests creates the panels by name through the registry, calls them as
// the shell does, and checks what the tax forms report on a click. The last one makes the database
// refuse reads and expects one message per attempt, with the panel still working.
class CapturaPaneles : public PruebaPaneles, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        PruebaPaneles::SetUp();
        // Nine classes fill the first level, and one branch goes down to an auxiliary so that
        // index 0 exists at every level clicked below.
        Cuentas({{1, "ACTIVOS"}, {2, "PASIVOS"}, {3, "PATRIMONIO"}, {4, "INGRESOS"}, {5, "GASTOS"}, {6, "COSTOS DE VENTAS"},
                 {7, "COSTOS DE PRODUCCION"}, {8, "CUENTAS DE ORDEN DEUDORAS"}, {9, "CUENTAS DE ORDEN ACREEDORAS"},
                 {11, "DISPONIBLE"}, {1105, "CAJA"}, {110505, "CAJA GENERAL"}, {110505001, "CAJA PRINCIPAL"}});
    }
    void Revisar(QWidget* w, const QString& panel) {
        // Size, show and pending events come in this order so that the layout has settled before
        // anything is measured or pictured.
        w->resize(GetParam());
        w->show();
        QApplication::processEvents();
        QList<QWidget*> aparte;
        // The report grid is judged on its own; a tax form's page scrolls inside its frame.
        for (auto* g : w->findChildren<QWidget*>())
            if (QString(g->metaObject()->className()) == "FlexGridReport" || QString(g->metaObject()->className()) == "TextSearch" || qobject_cast<QScrollArea*>(g)) aparte << g;
        EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << panel.toStdString();
        // The size is part of the file name, as in arbol-clases-1024x768.png, so the runs do not
        // overwrite each other's pictures.
        EXPECT_TRUE(GuardarCaptura(w, QStringLiteral("%1-%2x%3.png").arg(panel).arg(GetParam().width()).arg(GetParam().height())));
    }
};

TEST_P(CapturaPaneles, EachPanelAtTheSizeOfTheScreen) {
    Frame1B arbol;
    arbol.CargarClases();
    Revisar(&arbol, "arbol-clases");
    // The five clicks follow 1, 11, 1105, 110505 and 110505001. The last one is on an auxiliary,
    // which opens the new-account frame, so the second picture includes it.
    arbol.findChild<QPushButton*>("Boton_0")->click();
    arbol.findChild<QPushButton*>("BotonA_0")->click();
    arbol.findChild<QPushButton*>("BotonB_0")->click();
    arbol.findChild<QPushButton*>("BotonC_0")->click();
    arbol.findChild<QPushButton*>("BotonD_0")->click();
    Revisar(&arbol, "arbol-auxiliares");

    FrmTercero registro;
    registro.findChild<QLineEdit*>("Txt1_0")->setText("ANA RESTREPO");
    Revisar(&registro, "registro-tercero");

    // Stored before the text is typed, because setting the text of TxtDoc already starts the
    // search.
    db().Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('43111222', 'ANA RESTREPO')"));
    FrameTercero movimiento;
    movimiento.findChild<QLineEdit*>("TxtDoc")->setText("ANA");
    Revisar(&movimiento, "movimiento-tercero");

    cxpFactura factura;
    factura.MostrarFactura(1);
    Revisar(&factura, "factura-compra");

    Frame3 iva;
    Revisar(&iva, "formulario-iva");
    Frame4 ica;
    Revisar(&ica, "formulario-ica");
    Frame5 retencion;
    Revisar(&retencion, "formulario-retencion");
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaPaneles, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

class PanelesRegistrados : public PruebaPaneles {};

TEST_F(PanelesRegistrados, TheScreenGetsEachPanelByItsControlName) {
    // The registry is shared by the whole program: it is emptied first so that just these
    // registrations count, and again at the end so that none reach other tests.
    panelesrmes::Limpiar();
    panelescontables::RegistrarPanelesContables();
    QWidget pagina;
    // FrmNvoCod has no panel of its own; asking for it gives the chart panel that contains the
    // frame.
    const std::vector<std::pair<const char*, const char*>> paneles{
        {"Frame1B", "Frame1B"}, {"FrmNvoCod", "Frame1B"}, {"FrmTercero", "FrmTercero"}, {"FrameTercero", "FrameTercero"},
        {"cxpFactura", "cxpFactura"}, {"Frame3", "Frame3"}, {"Frame4", "Frame4"}, {"Frame5", "Frame5"}};
    for (const auto& [nombre, clase] : paneles) {
        QWidget* w = panelesrmes::CrearPanel(QString::fromLatin1(nombre), &pagina);
        ASSERT_NE(w, nullptr) << nombre;
        EXPECT_EQ(QString(w->metaObject()->className()), clase);
        EXPECT_EQ(w->parentWidget(), &pagina);
    }
    // The shell reaches the panels' entry points by name, without their headers.
    auto* factura = panelesrmes::CrearPanel("cxpFactura", &pagina);
    // The call is resolved by name at run time, so renaming the method or changing its argument
    // type would still compile and show up here as false.
    EXPECT_TRUE(QMetaObject::invokeMethod(factura, "MostrarFactura", Q_ARG(int, 3)));
    EXPECT_EQ(factura->property("Caption").toString(), "Recibo de Caja");
    auto* arbol = panelesrmes::CrearPanel("Frame1B", &pagina);
    EXPECT_TRUE(QMetaObject::invokeMethod(arbol, "CargarClases"));
    EXPECT_TRUE(arbol->isVisibleTo(&pagina));
    panelesrmes::Limpiar();
}

TEST_F(PanelesRegistrados, TheSalesTaxFormReportsWhereTheUserPoints) {
    Frame3 iva;
    iva.resize(1024, 700);
    respondedor().registros.clear();
    iva.Mostrar();
    // The second call proves that the message comes each time the form is shown, not just the
    // first.
    iva.Mostrar();
    EXPECT_EQ(respondedor().Textos(), QStringList({"Voy a sacar el formaulario", "Voy a sacar el formaulario"}));
    EXPECT_EQ(iva.Etiquetas.size(), 62);
    auto* pagina = iva.findChild<QWidget*>("Image1");
    // The pointer is moved to the same point before the click, as happens with a real mouse.
    QTest::mouseMove(pagina, QPoint(40, 60));
    respondedor().registros.clear();
    QTest::mouseClick(pagina, Qt::LeftButton, {}, QPoint(40, 60));
    // Each coordinate is reported times 15: x 40 becomes 600 beside FILA, and y 60 becomes 900
    // beside COLUM.
    EXPECT_EQ(respondedor().Textos(), QStringList({"FILA  600\r\nCOLUM 900"}));
    respondedor().registros.clear();
    // Labels are looked up by their index, not their position: 980 is a valid key although there
    // are 62 labels.
    QTest::mouseClick(iva.Etiquetas.value(980), Qt::LeftButton);
    EXPECT_EQ(respondedor().Textos(), QStringList({" el index es 980"}));
    EXPECT_EQ(Frame5().Etiquetas.size(), 54);
    Frame4 ica;
    EXPECT_EQ(ica.Etiquetas.size(), 19);
    EXPECT_EQ(ica.Check1.size() + ica.Check2.size() + ica.Check3.size(), 13);
}

TEST_F(PanelesRegistrados, AReadingTheDatabaseRefusesIsReportedAndThePanelStaysUsable) {
    FrameTercero movimiento;
    cxpFactura factura;
    // Renaming the tables makes the reads fail. The panels are built first, so the failure falls
    // on their actions and not on their construction.
    db().Ejecutar(QStringLiteral("ALTER TABLE TERCEROS RENAME TO TERCEROS_APARTE"));
    db().Ejecutar(QStringLiteral("ALTER TABLE CXPG RENAME TO CXPG_APARTE"));
    respondedor().registros.clear();
    movimiento.findChild<QLineEdit*>("TxtDoc")->setText("ANA");
    EXPECT_EQ(respondedor().registros.size(), 1u) << "the boundary's message";
    factura.MostrarFactura(3);
    factura.findChild<QLineEdit*>("txtNumeroFactura")->setText("45");
    // Cleared after the number is typed, so the single message counted belongs to the search.
    respondedor().registros.clear();
    factura.findChild<QPushButton*>("cmdBuscarFactura")->click();
    EXPECT_EQ(respondedor().registros.size(), 1u);
    // Changing to another kind of voucher empties the number, which shows that the panel still
    // responds after the failure.
    factura.MostrarFactura(0);
    EXPECT_TRUE(factura.findChild<QLineEdit*>("txtNumeroFactura")->text().isEmpty()) << "still usable";
}

} // namespace
