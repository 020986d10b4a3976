// The cash drawer opens with the ESC/POS pulse through the invoice printer's queue.
#include "PruebaImpresion.h"

#include "base/ConfiguracionSegunda.h"
#include "printing/CajonMonedero.h"

namespace {

class CajonTest : public PruebaImpresion {};

TEST_F(CajonTest, PulsoPorLaColaDeLaImpresoraDeFacturas) {
    // The queue is named explicitly, so the recorded pulse shows that the drawer follows this
    // setting; the refusal test below leaves it alone and its message names "Caja".
    SegundaConfiguracion().ImprimirFacturaEn = QStringLiteral("Bar");
    EXPECT_TRUE(CajonMonedero::Abrir());
    ASSERT_EQ(pulsosCajon.size(), 1u);
    EXPECT_EQ(pulsosCajon[0].first, QStringLiteral("Bar"));
    EXPECT_EQ(pulsosCajon[0].second, QByteArray::fromHex("1b700019fa"));
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(CajonTest, SinImpresoraORechazadoLoDice) {
    cajonAcepta = false;
    EXPECT_FALSE(CajonMonedero::Abrir());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("Caja")));
    // This is the second failure, with no printers at all. The recorded pulses are cleared so that
    // the emptiness check covers this call alone, while messages accumulate and its notice is
    // therefore the second, at index 1.
    Impresoras({});
    pulsosCajon.clear();
    EXPECT_FALSE(CajonMonedero::Abrir());
    EXPECT_TRUE(pulsosCajon.empty());
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_TRUE(respondedor().registros[1].texto.contains(QStringLiteral("no se abrió")));
}

} // namespace
