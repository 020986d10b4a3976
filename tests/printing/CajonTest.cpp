// The cash drawer opens with the ESC/POS pulse through the invoice printer's queue.
#include "PruebaImpresion.h"

#include "base/EstadoCompartido.h"
#include "printing/CajonMonedero.h"

namespace {

class CajonTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        CajonMonedero::InstalarEnvioCrudo([this](const QString& cola, const QByteArray& datos) {
            enviados.push_back({cola, datos});
            return aceptar;
        });
    }
    void TearDown() override {
        CajonMonedero::InstalarEnvioCrudo({});
        PruebaImpresion::TearDown();
    }
    std::vector<std::pair<QString, QByteArray>> enviados;
    bool aceptar = true;
};

TEST_F(CajonTest, PulsoPorLaColaDeLaImpresoraDeFacturas) {
    Estado().ImprimirFacturaEn = QStringLiteral("Bar");
    EXPECT_TRUE(CajonMonedero::Abrir());
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].first, QStringLiteral("Bar"));
    EXPECT_EQ(enviados[0].second, QByteArray::fromHex("1b700019fa"));
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(CajonTest, SinImpresoraORechazadoLoDice) {
    aceptar = false;
    EXPECT_FALSE(CajonMonedero::Abrir());
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains(QStringLiteral("Caja")));
    Impresoras({});
    enviados.clear();
    EXPECT_FALSE(CajonMonedero::Abrir());
    EXPECT_TRUE(enviados.empty());
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_TRUE(respondedor().registros[1].texto.contains(QStringLiteral("no se abrió")));
}

} // namespace
