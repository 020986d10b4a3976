// The payment-means picker: the grid its buttons fill for any number of means, the highlighted
// copy of the first one, and its result when a button is pressed or the window is closed.
#include "CapturaDialogo.h"
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"

#include "payments/LogicaMediosPago.h"
#include "payments/pantallas/dlgMediosPago.h"

#include <QToolButton>

namespace {

std::vector<RegMedioPago> Medios(const QStringList& nombres) {
    std::vector<RegMedioPago> l;
    for (const QString& n : nombres) {
        RegMedioPago m;
        m.Descripcion = n;
        m.Visible = true;
        l.push_back(m);
    }
    return l;
}

TEST(DisposicionMediosPago, ColumnsAreTheCeilingOfTheRootAndRowsWhatTheyNeed) {
    struct Caso { int n, columnas, filas; };
    const std::vector<Caso> casos = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {6, 3, 2},
                                     {7, 3, 3}, {9, 3, 3}, {10, 4, 3}, {16, 4, 4}, {17, 5, 4}};
    for (const Caso& c : casos) {
        const auto d = LogicaMediosPago::Disposicion(c.n, 9615, 6855);
        ASSERT_TRUE(d) << c.n;
        EXPECT_EQ(d->columnas, c.columnas) << c.n;
        EXPECT_EQ(d->filas, c.filas) << c.n;
        ASSERT_EQ(static_cast<int>(d->elementos.size()), c.n);
        // Equal cells that fill the frame, left to right and then down, with no gaps.
        for (int i = 0; i < c.n; ++i) {
            const auto& r = d->elementos[static_cast<size_t>(i)];
            EXPECT_DOUBLE_EQ(r.Width, 9615.0 / c.columnas) << c.n << " " << i;
            EXPECT_DOUBLE_EQ(r.Height, 6855.0 / c.filas) << c.n << " " << i;
            EXPECT_DOUBLE_EQ(r.Left, (i % c.columnas) * r.Width) << c.n << " " << i;
            EXPECT_DOUBLE_EQ(r.Top, (i / c.columnas) * r.Height) << c.n << " " << i;
        }
    }
    EXPECT_FALSE(LogicaMediosPago::Disposicion(0, 9615, 6855));
}

class MediosPagoTest : public PruebaConBase {};

TEST_F(MediosPagoTest, FiveMeansFillThreeColumnsWithTheFirstOneHighlightedOnTop) {
    dlgMediosPago d(Medios({"Efectivo", "Tarjeta", "Pre-Pago", "Credito", "Cortesia"}));
    d.show();
    const auto botones = d.findChildren<QToolButton*>();
    ASSERT_EQ(botones.size(), 6);  // five means and the highlighted copy
    auto* primero = d.findChild<QToolButton*>("BtnMedioPago_0");
    auto* quinto = d.findChild<QToolButton*>("BtnMedioPago_4");
    auto* copia = d.findChild<QToolButton*>("BtnMedioPago_5");
    ASSERT_TRUE(primero && quinto && copia);
    EXPECT_EQ(quinto->text(), QString("Cortesia"));
    const int w = dlgMediosPago::kAnchoMarco / 3, h = dlgMediosPago::kAltoMarco / 2;
    EXPECT_EQ(quinto->geometry(), QRect(w, h, w, h));
    EXPECT_EQ(copia->geometry(), primero->geometry());
    EXPECT_EQ(copia->text(), QString("Efectivo"));
    EXPECT_TRUE(copia->styleSheet().contains("#80ff80"));
    // A second showing builds the buttons again instead of adding to them.
    d.hide();
    d.show();
    EXPECT_EQ(d.findChildren<QToolButton*>().size(), 6);
}

TEST_F(MediosPagoTest, APressReturnsItsCaptionAndClosingAfterwardsReturnsNothing) {
    dlgMediosPago d(Medios({"Efectivo", "Tarjeta", "Pre-Pago"}));
    struct Caso { const char* boton; const char* nombre; };
    for (const Caso& c : std::vector<Caso>{{"BtnMedioPago_2", "Pre-Pago"}, {"BtnMedioPago_3", "Efectivo"}, {"BtnMedioPago_1", "Tarjeta"}}) {
        d.show();
        d.findChild<QToolButton*>(c.boton)->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.NombreMedioPago(), QString(c.nombre));
    }
    // Closed by its close box: the earlier choice is not handed back again.
    d.show();
    d.reject();
    EXPECT_EQ(d.NombreMedioPago(), QString());
    // Shown and not answered yet: no result either.
    d.show();
    EXPECT_EQ(d.NombreMedioPago(), QString());
}

TEST_F(MediosPagoTest, WithoutVisibleMeansOneEmptyButtonReturnsTheEmptyName) {
    dlgMediosPago d(std::vector<RegMedioPago>{});
    d.show();
    auto* unico = d.findChild<QToolButton*>("BtnMedioPago_0");
    ASSERT_TRUE(unico);
    EXPECT_EQ(unico->geometry(), QRect(0, 0, dlgMediosPago::kAnchoMarco, dlgMediosPago::kAltoMarco));
    unico->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.NombreMedioPago(), QString());
}

class CapturaMediosPago : public MediosPagoTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaMediosPago, FiveMeansWithPictures) {
    auto medios = Medios({"Efectivo", "Tarjeta", "Pre-Pago", "Credito Clientes", "Cortesia"});
    QImage dibujo(64, 40, QImage::Format_ARGB32);
    dibujo.fill(QColor(30, 120, 200));
    medios[0].Imagen = dibujo;
    medios[2].Imagen = dibujo;
    dlgMediosPago d(medios);
    CapturarDialogo(&d, GetParam(), "mediospago");
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaMediosPago, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
