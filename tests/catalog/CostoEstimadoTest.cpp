// The estimated cost editor: only raw materials are listed, a typed estimate is saved and the
// next row offered, the text a cell shows saves the value it shows, keys are filtered, the right
// is checked, and pictures at the stations' screen sizes.
#include "PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/pantallas/dlgCostoEstimado.h"
#include "controls/EncuadreVentana.h"
#include "controls/xcKeypad.h"
#include "reportgrid/FlexGridReport.h"
#include "app/Servicios.h"
#include "session/RegistroPantallas.h"

#include "base/ErrorAviso.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTest>

namespace {

class CostoEstimadoTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Consultar Costos"});
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 90);
        Item("10100002", "CEBOLLA", "Materia Prima", 1, 1, 50);
        Item("20100001", "SALSA", "Producto en Proceso", 0, 1, 0);  // never bought: not a raw material
        db().Ejecutar("UPDATE INSUMOS SET COSTOESTIMADO = 1234.5 WHERE CODIGO = '10100002'");
        for (const char* n : {"TOMATE", "CEBOLLA"})
            db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) VALUES ('2024-03-01', ?, 'Compras y Gastos', 1000, 0, 10)", QString(n));
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    double Estimado(const QString& codigo) {
        return db().Query("SELECT COSTOESTIMADO FROM INSUMOS WHERE CODIGO = ?", codigo).Real("COSTOESTIMADO");
    }
    static void Teclear(QLineEdit* caja, const QString& texto) {
        for (QChar ch : texto) QTest::keyClick(caja, ch.toLatin1());
    }
};

TEST_F(CostoEstimadoTest, TheListShowsRawMaterialsAndSavesWhatACellShows) {
    LogicaCostoEstimado logica;
    const auto l = logica.Cargar();
    ASSERT_EQ(l.size(), 2u);
    struct Caso { const char* texto; bool guardado; double valor; };
    const std::vector<Caso> casos = {
        {"", false, 1234.5},
        {"abc", false, 1234.5},
        {"-5.000", false, 1234.5},
        {"900.000.000.000.000", false, 1234.5},
        {"1e300", false, 1234.5},
        {"1500,25", true, 1500.25},
        {"$ 1.234,50", true, 1234.5},
        {"5.000", true, 5000},
    };
    for (const Caso& c : casos) {
        if (c.guardado) {
            EXPECT_TRUE(logica.Guardar("10100002", c.texto)) << c.texto;
        } else {
            // Refused with a reason that names the column, never silently.
            try {
                logica.Guardar("10100002", c.texto);
                ADD_FAILURE() << "accepted " << c.texto;
            } catch (const ErrorAviso& e) {
                EXPECT_TRUE(e.texto().startsWith("Costo estimado:")) << e.texto().toStdString();
            }
        }
        EXPECT_DOUBLE_EQ(Estimado("10100002"), c.valor) << c.texto;
    }
    // An untouched cell saves exactly the value it shows.
    for (const clsInsumos& i : l) {
        const QString celda = LogicaCostoEstimado::Celdas(i)[4];
        ASSERT_TRUE(logica.Guardar(i.Codigo, celda));
        EXPECT_EQ(Moneda::DesdeDouble(Estimado(i.Codigo)), i.CostoEstimado) << celda.toStdString();
    }
}

TEST_F(CostoEstimadoTest, EnterSavesTheRowAndOffersTheNextOneUntilTheLast) {
    dlgCostoEstimado d;
    d.resize(1024, 768);
    d.show();
    auto* grilla = d.findChild<FlexGridReport*>("fgrListaCostos");
    ASSERT_EQ(grilla->rows(), 3);
    EXPECT_EQ(grilla->TextMatrix(1, "Nombre"), QString("TOMATE"));
    grilla->row(1);
    grilla->UbicarTextBox("Costo estimado");
    QLineEdit* caja = grilla->txtPivote();
    ASSERT_TRUE(caja->isVisible());
    caja->clear();
    Teclear(caja, "12x.5");  // letters are ignored; "." enters ","
    EXPECT_EQ(caja->text(), QString("12,5"));
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Estimado("10100001"), 12.5);
    EXPECT_EQ(grilla->row(), 2);
    EXPECT_TRUE(caja->isVisible());
    // The pad types for a finger; its enter key saves the last row and the box closes.
    auto* pad = d.findChild<xcKeypad*>("teclado");
    caja->clear();
    for (const QVariant& k : {QVariant(7), QVariant(QString(".")), QVariant(5), QVariant(QString("Sign"))}) emit pad->KeyClick(k);
    EXPECT_DOUBLE_EQ(Estimado("10100002"), 7.5);
    EXPECT_EQ(grilla->row(), 2);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(CostoEstimadoTest, TheMenuCaptionOpensItOnlyWithItsRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    ASSERT_TRUE(r.Registrada("Consultar Costos"));
    EXPECT_TRUE(r.Abrir("Consultar Costos"));
    EXPECT_NE(r.Abierta("Consultar Costos"), nullptr);
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Consultar Costos"));
}

class CapturaCostoEstimado : public CostoEstimadoTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCostoEstimado, EditingAnEstimate) {
    for (int i = 3; i < 30; ++i)
        Item(QString("101000%1").arg(i, 2, 10, QChar('0')), QString("INSUMO DE PRUEBA CON UN NOMBRE LARGO %1").arg(i));
    for (int i = 3; i < 30; ++i)
        db().Ejecutar("INSERT INTO CONGEN (FECHA, NOMBREPRODUCTO, CONCEPTO, VALOR, IMPVR, CANTIDAD) VALUES ('2024-03-01', ?, 'Compras y Gastos', 990, 0, 3)",
                      QString("INSUMO DE PRUEBA CON UN NOMBRE LARGO %1").arg(i));
    dlgCostoEstimado d;
    d.resize(GetParam());
    d.show();
    QApplication::processEvents();
    auto* grilla = d.findChild<FlexGridReport*>("fgrListaCostos");
    grilla->row(2);
    grilla->UbicarTextBox("Costo estimado");
    QApplication::processEvents();
    EXPECT_LE(d.width(), GetParam().width());
    EXPECT_LE(d.height(), GetParam().height());
    EXPECT_EQ(ProblemasTactiles(&d, {grilla}).join(u'\n').toStdString(), "");
    // The grid lies inside the window and every column, the edited estimate last, in sight.
    EXPECT_TRUE(d.rect().contains(QRect(grilla->mapTo(&d, QPoint(0, 0)), grilla->size())));
    auto* vista = grilla->findChild<QTableView*>("TablaConsulta");
    ASSERT_NE(vista, nullptr);
    const int ultima = vista->model()->columnCount() - 1;
    EXPECT_LE(vista->columnViewportPosition(ultima) + vista->columnWidth(ultima), vista->viewport()->width());
    EXPECT_GE(vista->columnWidth(2), vista->fontMetrics().horizontalAdvance(QStringLiteral("INSUMO DE PRUEBA")));
    EXPECT_TRUE(GuardarCaptura(&d, QString("costoestimado-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

// Opened from the menu it sizes itself: never beyond the screen's free area, whatever that is.
TEST_P(CapturaCostoEstimado, OpenedFromTheMenuItFitsTheScreen) {
    const QRect area(QPoint(0, 0), GetParam());
    dlgCostoEstimado d;
    controles::EncuadrarVentana(&d, dlgCostoEstimado::TamanoPreferido(), area);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
                                                  << d.frameGeometry().width() << "x" << d.frameGeometry().height();
    auto* grilla = d.findChild<FlexGridReport*>("fgrListaCostos");
    EXPECT_TRUE(d.rect().contains(QRect(grilla->mapTo(&d, QPoint(0, 0)), grilla->size())));
    auto* vista = grilla->findChild<QTableView*>("TablaConsulta");
    const int ultima = vista->model()->columnCount() - 1;
    EXPECT_LE(vista->columnViewportPosition(ultima) + vista->columnWidth(ultima), vista->viewport()->width());
    // The menu's own road: the window it opens lies in the screen it opens on.
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    ASSERT_TRUE(r.Abrir("Consultar Costos"));
    QWidget* w = r.Abierta("Consultar Costos");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height() << " in " << w->screen()->availableGeometry().width() << "x"
        << w->screen()->availableGeometry().height();
    // Its grid is there to see: a window sized by its own hint once gave the grid no width at all.
    auto* suya = w->findChild<FlexGridReport*>("fgrListaCostos");
    EXPECT_GE(suya->width(), 400);
    EXPECT_TRUE(w->rect().contains(QRect(suya->mapTo(w, QPoint(0, 0)), suya->size())));
    r.CerrarTodas();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCostoEstimado, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
