// The suggested service charge of one account is one figure on the order screen, its pre-bill, the
// tablet pre-bill, the invoice and the invoice's reprint after the day is closed.
#include "base/ConfiguracionPrimera.h"
#include "base/EstadoCompartido.h"
#include "base/PropinaSugerida.h"
#include "fixtures/DiaNegocio.h"
#include "history/Dao_ConGen.h"
#include "link/FrmPDA.h"
#include "link/ImpresionRelay.h"
#include "orders/DAO_Comandas.h"
#include "pos/CuentaEnCurso.h"

#include <gtest/gtest.h>

namespace {

// Answers success to each print request and does nothing, so the tablet logic can be built and
// asked for its figure without printing.
class ImpresionRelayMuda : public ImpresionRelay {
public:
    bool ComandaFactura(const QString&, QString&) override { return true; }
    bool PreFactura(const QString&, double) override { return true; }
    bool valeAnulacion(double, const QString&, const QString&, const QString&, const QString&, const QString&) override { return true; }
};

class PropinaCaminos : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Bandeja"), 25000, QStringLiteral("Platos"), QStringLiteral("Cocina"), 8)
            .Producto(QStringLiteral("201"), QStringLiteral("Limonada"), 6000, QStringLiteral("Bebidas"), QStringLiteral("Bar"))
            .Producto(QStringLiteral("301"), QStringLiteral("Pista de bolos"), 10000, QStringLiteral("Bolos"), QStringLiteral("Bolos"));
        // A whole percentage in state reached through Estado(), set before each test so that the
        // result does not depend on earlier values.
        Estado().PorcentajeServicio = 10;
        Estado().RedondearValores = false;
    }
    // What each road suggests for the account, read while it is open, once paid and once archived.
    std::vector<Moneda> Caminos(const QString& mesa) {
        std::vector<Moneda> r;
        DAO_Comandas dao(db());
        {
            CuentaEnCurso cuenta(PoliticaTotales::Mostrador(), db());
            std::vector<LineaCuenta> lineas;
            for (const auto& l : dao.CargarLineasFactura(mesa, 0)) lineas.push_back(CuentaEnCurso::LineaGuardada(l));
            cuenta.CargarCuenta(mesa, std::move(lineas));
            // The account object takes a fraction, so the shared 10 becomes 0.1 here. It must be
            // set before the totals are calculated.
            cuenta.PorcentajeServicioCuenta = Estado().PorcentajeServicio / 100.0;
            r.push_back(cuenta.CalcularTotalesCuenta().ValorPropina);
        }
        int abierta = 0;
        // A modifiable copy, given its value again before the second load so that nothing the
        // first call leaves in it can carry over.
        QString m = mesa;
        r.push_back(dao.CargarFactura(abierta, m, Moneda()).PropinaSugerida);
        ImpresionRelayMuda impresion;
        LogicaFrmPDA tablet(db(), impresion);
        tablet.Mesa = mesa;
        r.push_back(tablet.PropinaSugeridaMesa());
        int factura = dia().PagarEfectivo(mesa);
        // An EXPECT, because a fatal gtest assertion cannot be used in a function that returns a
        // value.
        EXPECT_GT(factura, 0);
        m = mesa;
        r.push_back(dao.CargarFactura(factura, m, Moneda()).PropinaSugerida);
        // Must run after the payment and before the next read, which looks for the invoice through
        // the history class by number and business date.
        Dao_ConGen(db()).setComandasComanCyG();
        QString archivada;
        r.push_back(Dao_ConGen(db()).CargarFactura(factura, archivada, MomentoPrueba().date()).PropinaSugerida);
        return r;
    }
};

TEST_F(PropinaCaminos, EveryDocumentOfTheAccountSuggestsTheSameFigure) {
    // The expected figure is in whole pesos with the fraction dropped. In the first case 46,296.30
    // of dishes plus 6,000 gives 52,296.30, whose 10 % is 5,229.63, hence 5229 and not 5230.
    struct Caso { const char* regimen; QString mesa; std::vector<std::pair<QString, int>> lineas; int sugerida; };
    const std::vector<Caso> casos = {
        // Two dishes with 8 % inside (bases 2 x 23.148,15), a lemonade; bowling is left out.
        {"Comun", QStringLiteral("7"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}, {QStringLiteral("301"), 1}}, 5229},
        // Whatever the regime, a tax is never charged a service.
        {"Simplificado", QStringLiteral("8"), {{QStringLiteral("101"), 2}, {QStringLiteral("201"), 1}, {QStringLiteral("301"), 1}}, 5229},
        {"Comun", QStringLiteral("9"), {{QStringLiteral("101"), 1}}, 2314},
        {"Simplificado", QStringLiteral("Espera3"), {{QStringLiteral("201"), 3}}, 1800},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regimen) + " " + k.mesa.toStdString());
        // Set before the order is placed, so that the whole life of the account runs under the
        // regime being tried. Each case uses its own table, which keeps accounts apart.
        PrimeraConfiguracion().Regimen = QString::fromLatin1(k.regimen);
        dia().Pedido(k.mesa, k.lineas, QStringLiteral("12:00:00"));
        const std::vector<Moneda> r = Caminos(k.mesa);
        // Labels follow the order in which Caminos adds its figures; a new road there needs a name
        // here, or the loop would index past this array.
        const char* nombres[] = {"pantalla", "prefactura", "tablet", "factura", "reimpresion"};
        for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], Moneda(k.sugerida)) << nombres[i];
    }
}

TEST(PropinaSugeridaRegla, CounterSalesGetNoneAndThePercentIsExact) {
    // Each line holds the price with tax, the tax inside it and the group. The base is 10800 - 800
    // = 10000, and 12.5 % of it is 1250. The 5000 of bowling would add 625 if it counted; its
    // lower-case group name shows that letter case does not matter.
    const std::vector<LineaServicio> lineas{{Moneda(10800), Moneda(800), QStringLiteral("Platos")},
                                            {Moneda(5000), Moneda(), QStringLiteral("bolos")}};
    PoliticaServicio p;
    p.Porcentaje = Moneda::DesdeDouble(12.5);
    EXPECT_EQ(PropinaSugerida(lineas, p), Moneda(1250));
    // Same lines and percentage as before, so the zero comes from this flag alone.
    p.Cobra = false;
    EXPECT_EQ(PropinaSugerida(lineas, p), Moneda());
    // The policy is derived from the table name: 1500 is a counter sale without service, while
    // 1000 and a name that is not a number are still charged.
    EXPECT_FALSE(PoliticaServicio::DeConfiguracion(QStringLiteral("1500")).Cobra);
    EXPECT_TRUE(PoliticaServicio::DeConfiguracion(QStringLiteral("1000")).Cobra);
    EXPECT_TRUE(PoliticaServicio::DeConfiguracion(QStringLiteral("Espera3")).Cobra);
}

} // namespace
