// Panels and menu actions other modules bring to the accounting screen.
#include "chart/PanelesRMes.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the registry through which modules offer panels by name and actions by menu and name.
// Registrations outlive the test that makes them, so TearDown empties the registry and each test
// starts from nothing.
class PanelesRMesTest : public ::testing::Test {
protected:
    void TearDown() override { panelesrmes::Limpiar(); }
};

TEST_F(PanelesRMesTest, APanelIsMadeByTheLastModuleThatRegisteredItsName) {
    QWidget padre;
    EXPECT_EQ(panelesrmes::CrearPanel("FrmTercero", &padre), nullptr);
    // Registering the same name again replaces the first maker: the panel made below reads "dos".
    panelesrmes::RegistrarPanel("FrmTercero", [](QWidget* p) { return new QLabel("uno", p); });
    panelesrmes::RegistrarPanel("FrmTercero", [](QWidget* p) { return new QLabel("dos", p); });
    auto* panel = qobject_cast<QLabel*>(panelesrmes::CrearPanel("FrmTercero", &padre));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "dos");
    // The parent given to CrearPanel reaches the maker, so the padre widget owns the panel and
    // deletes it.
    EXPECT_EQ(panel->parent(), &padre);
    EXPECT_TRUE(panelesrmes::HayPanel("FrmTercero"));
    EXPECT_FALSE(panelesrmes::HayPanel("cxpFactura"));
}

TEST_F(PanelesRMesTest, ActionsKeepTheirOrderPerMenuAndAnUnknownOneRunsNothing) {
    QStringList corridas;
    panelesrmes::RegistrarAccion("Automatico", "Comprobante del Dia", [&](QWidget*) { corridas << "dia"; });
    panelesrmes::RegistrarAccion("Otro", "X", [&](QWidget*) { corridas << "x"; });
    panelesrmes::RegistrarAccion("Automatico", "Notas", [&](QWidget*) { corridas << "notas"; });
    // Repeating an action keeps its place in the menu but swaps its function: the list still
    // starts with "Comprobante del Dia", and running it adds "dia2".
    panelesrmes::RegistrarAccion("Automatico", "Comprobante del Dia", [&](QWidget*) { corridas << "dia2"; });
    EXPECT_EQ(panelesrmes::AccionesDe("Automatico"), QStringList({"Comprobante del Dia", "Notas"}));
    EXPECT_TRUE(panelesrmes::EjecutarAccion("Automatico", "Comprobante del Dia", nullptr));
    // "X" exists only under "Otro", so the menu is part of the key.
    EXPECT_FALSE(panelesrmes::EjecutarAccion("Automatico", "X", nullptr));
    EXPECT_EQ(corridas, QStringList({"dia2"}));
}

} // namespace
