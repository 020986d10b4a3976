// The button panel: eight captioned buttons in two rows of four, laid out again on every
// activation without making them twice; a click does nothing.
#include "../session/RevisionTactil.h"

#include "products/FrmPuc.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(PanelPuc, EightButtonsInTwoRowsLaidOutAgainWithoutCopies) {
    FrmPuc w;
    w.resize(1024, 300);
    w.show();
    QApplication::processEvents();
    w.CargarBotones();
    w.CargarBotones();
    ASSERT_EQ(w.findChildren<QPushButton*>().size(), 8);
    QStringList captions;
    for (QWidget* b : w.Botones()) captions << static_cast<QPushButton*>(b)->text();
    EXPECT_EQ(captions, (QStringList{"Nuevo Insumo", "Receta", "Gestion de Produccion", "Remision Productos", "Recepcion Insumos",
                                     "Cierre", "Dinamica", "False"}));
    const auto& b = w.Botones();
    EXPECT_EQ(b[0]->y(), b[3]->y());
    EXPECT_EQ(b[4]->x(), b[0]->x());
    EXPECT_GT(b[4]->y(), b[0]->y());
    // Equal cells, give or take the pixel a rounded edge takes.
    EXPECT_NEAR(b[0]->width(), b[7]->width(), 1);
    EXPECT_NEAR(b[0]->height(), b[7]->height(), 1);
    static_cast<QPushButton*>(b[1])->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ProblemasTactiles(&w).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&w, "puc.png"));
}

} // namespace
