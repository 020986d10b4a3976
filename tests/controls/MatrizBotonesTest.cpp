// Grid shapes, arrow moves at every edge, and the pivot of the button matrix.
#include "controls/MatrizBotones.h"
#include "controls/Comun.h"

#include "fixtures/Fixtures.h"
#include "base/FuentesPantalla.h"
#include "base/ModuleMsg.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

// Checks the button grid first as plain arithmetic and then as a live widget, along with the fonts
// its captions rely on. CalcularForma turns an element count into rows and columns, and
// CalcularMapa lays the elements out in such a shape for Mover to walk. The widget cases that read
// BtnMenu first set a size and an element count and call Distribuir, which fills it with the
// elements and, last, the pivot lying over the selected one.
TEST(MatrizBotones, ShapeFromRowsColumnsOrSquare) {
    struct Caso { int n, filas, columnas, filasEsperadas, columnasEsperadas; };
    // Zero rows and columns mean neither was asked for, and the grid comes out nearly square: 10
    // elements need 4 columns, as 3 by 3 holds only 9, and then 3 rows. When one side is given,
    // the other is the count divided by it, rounded up: 7 in 2 columns takes 4 rows.
    const std::vector<Caso> casos = {
        {5, 0, 0, 2, 3}, {10, 0, 0, 3, 4}, {9, 0, 0, 3, 3}, {1, 0, 0, 1, 1},
        {3, 4, 0, 4, 1},   // rows asked: more rows than elements
        {7, 2, 5, 2, 4},   // rows decide, columns ignored
        {7, 0, 2, 4, 2}, {6, 0, 1, 6, 1}, {0, 3, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const auto f = MatrizBotones::CalcularForma(c.n, c.filas, c.columnas);
        EXPECT_EQ(f.filas, c.filasEsperadas) << c.n << "/" << c.filas << "/" << c.columnas;
        EXPECT_EQ(f.columnas, c.columnasEsperadas) << c.n << "/" << c.filas << "/" << c.columnas;
    }
}

TEST(MatrizBotones, ArrowMovesStayInRowOrColumn) {
    // 5 elements in 3 columns: row 0 holds 0, 1, 2; row 1 holds 3, 4.
    const auto mapa = MatrizBotones::CalcularMapa(5, {2, 3});
    struct Caso { int desde, tecla, hasta; };
    // The cases show 37 going left, 38 up, 39 right and 40 down, wrapping at the edges and passing
    // over the empty cell. From 4, right returns to 3 because row 1 ends there; from 2, up and
    // down stay, since column 2 has no other element. Another key, 13, leaves the selection alone.
    const std::vector<Caso> casos = {
        {4, 39, 3}, {3, 37, 4}, {0, 38, 3}, {2, 38, 2}, {2, 40, 2}, {3, 40, 0},
        {0, 39, 1}, {2, 39, 0}, {0, 37, 2}, {1, 40, 4}, {4, 40, 1}, {4, 38, 1},
        {1, 37, 0}, {3, 38, 0}, {0, 13, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(MatrizBotones::Mover(mapa, c.desde, c.tecla), c.hasta) << c.desde << " " << c.tecla;
    // Element 9 is not in the map, so the answer is -1 and not an unchanged position.
    EXPECT_EQ(MatrizBotones::Mover(mapa, 9, 39), -1);

    const auto fila = MatrizBotones::CalcularMapa(3, {1, 3});  // one row: up and down keep it
    EXPECT_EQ(MatrizBotones::Mover(fila, 1, 38), 1);
    EXPECT_EQ(MatrizBotones::Mover(fila, 1, 40), 1);
    // Going up from 0 must skip the empty fourth row and land on 2.
    const auto columna = MatrizBotones::CalcularMapa(3, {4, 1});  // four rows, one empty
    EXPECT_EQ(MatrizBotones::Mover(columna, 0, 38), 2);
    EXPECT_EQ(MatrizBotones::Mover(columna, 2, 40), 0);
    EXPECT_EQ(MatrizBotones::Mover(columna, 1, 37), 1);
}

class MatrizWidget : public PruebaConBase {};

TEST_F(MatrizWidget, DistributePlacesCellsAndPivot) {
    MatrizBotones m;
    m.resize(300, 200);
    m.show();
    m.setNumeroElementos(5);
    m.Distribuir();
    ASSERT_EQ(m.BtnMenu.size(), 6u);  // five elements and the pivot
    const int sep = controles::Px(100);
    // One gap is taken off per column and per row, so the last ones also have a gap after them.
    // With a gap of 6, w would be (300 - 18) / 3 = 94.
    const int w = (300 - 3 * sep) / 3, h = (200 - 2 * sep) / 2;
    EXPECT_EQ(m.BtnMenu[0]->geometry(), QRect(0, 0, w, h));
    // Element 4 in 3 columns is row 1, column 1, hence one cell and one gap along each axis.
    EXPECT_EQ(m.BtnMenu[4]->geometry(), QRect(w + sep, h + sep, w, h));
    EXPECT_EQ(m.BtnMenu[5]->geometry(), m.BtnMenu[0]->geometry());
    EXPECT_EQ(m.BtnMenu[5]->font().pointSize(), m.BtnMenu[0]->font().pointSize() + 2);
    for (int i = 0; i < 5; ++i) m.setCaption(i, QStringLiteral("Opción %1").arg(i));
    EXPECT_EQ(m.BtnMenu[5]->text(), "Opción 0");  // caption 0 reaches the pivot
    m.resize(330, 200);
    EXPECT_EQ(m.columnas(), 3);  // the derived column count is kept after a resize
}

TEST_F(MatrizWidget, ArrowsAndEnterOnTheHiddenBox) {
    MatrizBotones m;
    m.resize(300, 200);
    m.setNumeroElementos(5);
    m.Distribuir();
    for (int i = 0; i < 5; ++i) m.setCaption(i, QString::number(i));
    QSignalSpy click(&m, &MatrizBotones::Click);
    // From element 0 in the 2 by 3 grid, up wraps to row 1 of the same column, element 3.
    QTest::keyClick(m.txtDesplazamiento, Qt::Key_Up);
    EXPECT_EQ(m.IndiceActual(), 3);
    EXPECT_EQ(m.BtnMenu.back()->text(), "3");
    EXPECT_EQ(m.BtnMenu.back()->pos(), m.BtnMenu[3]->pos());
    QTest::keyClick(m.txtDesplazamiento, Qt::Key_Return);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click.at(0).at(0).toInt(), 3);
    QTest::mouseClick(m.BtnMenu[1], Qt::LeftButton);
    EXPECT_EQ(m.IndiceActual(), 1);
    QTest::mouseClick(m.BtnMenu.back(), Qt::LeftButton);  // the pivot keeps the selection
    // The third Click follows those of Enter and of button 1. The pivot reports the selected
    // element, 1, not its own position 5 in BtnMenu.
    EXPECT_EQ(click.at(2).at(0).toInt(), 1);
}

TEST_F(MatrizWidget, ArrowBeforeDistributeReportsAndResets) {
    MatrizBotones m;
    // Without Distribuir there is no layout to move in; the failure must reach the responder as a
    // single message, with the selection at 0.
    m.DesplazamientoMatrizTeclado(39);
    EXPECT_EQ(m.IndiceActual(), 0);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("in procedure DesplazamientoMatrizTeclado"));
}

TEST_F(MatrizWidget, NormalColourPaintsThePivotToo) {
    MatrizBotones m;
    m.resize(200, 100);
    m.setNumeroElementos(2);
    m.Distribuir();
    // The low byte of the number is red, so 0x0000FF becomes #ff0000 in the style sheet. The
    // pivot's own colour is set afterwards because this call paints the pivot as well.
    m.setBgBotonNormal(0x0000FF);
    EXPECT_TRUE(m.BtnMenu.back()->styleSheet().contains("#ff0000"));
    m.setBgBotonPivote(0x00FF00);
    EXPECT_TRUE(m.BtnMenu.back()->styleSheet().contains("#00ff00"));
    m.setNumeroElementos(0);
    m.Distribuir();
    EXPECT_EQ(m.BtnMenu.size(), 2u);  // element 0 and the pivot over it
}

namespace {

// The faces the screens name resolve to the faces the set-up installs, never to whatever
// fontconfig finds on the machine: captions are sized for those metrics.
TEST(FuentesPantalla, NamedFacesResolveToTheInstalledOnes) {
    for (const auto& s : FuentesPantalla::Sustituciones()) {
        ASSERT_TRUE(QFontDatabase::hasFamily(s.instalada)) << s.instalada.toStdString() << ": scripts/setup installs it";
        // QFontInfo gives the family actually in use, whereas QFont::family() would just repeat
        // the name asked for.
        EXPECT_EQ(QFontInfo(QFont(s.nombrada)).family(), s.instalada) << s.nombrada.toStdString();
    }
}

TEST(FuenteQueCabe, LongCaptionsBreakIntoLinesAndShrinkOnlyWhenNeeded) {
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(12);
    base.setBold(true);
    struct Caso { QString texto; QSize area; bool igual; };
    const std::vector<Caso> casos = {
        {"Caja", {180, 50}, true},                                              // fits as it is
        {"Registro y Modificacion de Egresos", {180, 60}, true},              // two lines suffice
        {"Crear, Modificar o Eliminar un Insumo/Producto", {150, 40}, false},  // smaller as well
    };
    for (const auto& c : casos) {
        const QFont f = controles::FuenteQueCabe(base, c.texto, c.area);
        // The width sets where lines break; the huge height leaves the text room to grow, so its
        // real height can be compared with the area.
        const QRect r = QFontMetrics(f).boundingRect(QRect(QPoint(0, 0), QSize(c.area.width(), 100000)),
                                                     Qt::AlignCenter | Qt::TextWordWrap, c.texto);
        EXPECT_LE(r.width(), c.area.width()) << c.texto.toStdString();
        EXPECT_LE(r.height(), c.area.height()) << c.texto.toStdString();
        // Fails both ways: when a caption that fits is shrunk, and when one that needs a smaller
        // size keeps 12 points.
        EXPECT_EQ(f.pointSizeF() == base.pointSizeF(), c.igual) << c.texto.toStdString();
    }
}

TEST_F(MatrizWidget, AMenuOfLongCaptionsKeepsEveryCaptionWhole) {
    MatrizBotones m;
    m.resize(190, 400);
    // Four rows for four elements give a single column, so each caption has a narrow button to fit
    // in.
    m.setFilas(4);
    m.setNumeroElementos(4);
    m.Distribuir();
    const QStringList captions = {"Crear, Modificar o Eliminar un Insumo/Producto", "Registro y Modificacion de Egresos",
                                  "Caja", "Salir"};
    for (int i = 0; i < captions.size(); ++i) m.setCaption(i, captions[i]);
    m.show();
    // The caption stays the option's name, whatever way it is drawn.
    for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(m.Caption(i), captions[i]);
    // grab() renders the widget and so runs the drawing of the long captions; only the existence
    // of an image is checked, not its look.
    EXPECT_FALSE(m.grab().isNull());
}

} // namespace
