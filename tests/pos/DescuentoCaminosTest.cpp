// A percentage discount of an account gives one exact figure on every road: the amount of the
// percentage button, the tax base and tax of the order screen, of the pre-bill, and of the lines
// stored once the account is paid.
#include "PruebaCuenta.h"

#include "base/ConfiguracionSegunda.h"
#include "fixtures/DiaNegocio.h"
#include "orders/DAO_Comandas.h"
#include "pos/DescuentosCuenta.h"

namespace {

Moneda Monto(const char* texto) {
    Moneda m;
    EXPECT_TRUE(Moneda::DesdeTexto(QString::fromLatin1(texto), &m)) << texto;
    return m;
}

class DescuentoCaminos : public PruebaDiaNegocio {};

TEST_F(DescuentoCaminos, APercentageDiscountScalesTheTaxesExactlyOnEveryRoad) {
    struct Caso {
        const char* precio;
        int tasa;
        const char* porcentaje;
        const char* descuento;           // the button's amount: whole pesos, a half to the even peso
        const char* base, * impuesto;    // on screen, on the pre-bill and in the paid lines: whole pesos
    };
    // Figures worked out by hand as fractions: base x (price - discount) / price, to the peso.
    const std::vector<Caso> casos = {
        {"987654321,55", 19, "12,5", "123456790", "726216413", "137981119"},
        {"987654321,55", 19, "33,33", "329185185", "553335409", "105133728"},
        {"987654321", 8, "33,33", "329185185", "609693645", "48775491"},
        {"45350", 19, "12,5", "5669", "33345", "6336"},
        {"45350", 19, "3", "1360", "36966", "7024"},  // 1360,5 goes to the even peso
        {"5000,5", 19, "12,5", "625", "3677", "698"},
        {"12345", 8, "0,5", "62", "11374", "909"},
        {"250001", 19, "33,33", "83325", "140064", "26612"},
    };
    Estado().RedondearValores = false;
    int mesa = 0;
    for (const Caso& k : casos) {
        const QString nombre = QString::fromLatin1(k.precio) + u' ' + QString::fromLatin1(k.porcentaje) + u'%';
        SCOPED_TRACE(nombre.toStdString());
        const Moneda precio = Monto(k.precio);
        const QString codigo = QString::number(100 + ++mesa);
        const QString cuenta = QString::number(mesa);
        const QString impuesto = QStringLiteral("IVA %1%").arg(k.tasa);
        dia().Producto(codigo, QStringLiteral("Plato ") + codigo, precio, QStringLiteral("Platos"), QStringLiteral("Cocina"), k.tasa);
        dia().Pedido(cuenta, {{codigo, 1}}, QStringLiteral("12:00:00"));

        const Moneda descuento = DescuentosCuenta::DescuentoPorcentaje(precio, Monto(k.porcentaje), false);
        EXPECT_EQ(descuento, Monto(k.descuento));

        // The order screen.
        Moneda impuestoLinea;
        {
            auto rs = db().Query(QStringLiteral("SELECT IMPVR FROM Comandas WHERE IDMESA = ?"), cuenta);
            impuestoLinea = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        }
        EntradaTotales e;
        e.DescuentoNivelCuenta = descuento;
        e.MesaActual = cuenta;
        e.Decimales = true;
        const auto r = MotorTotales(PoliticaTotales::Mostrador())
                           .Calcular({Linea(QStringLiteral("Plato"), 1, precio, impuesto, impuestoLinea)},
                                     {{QStringLiteral("Impuesto1"), impuesto, QString::number(k.tasa)}}, e);
        EXPECT_EQ(r.Filas.at(0).Valor, Monto(k.base)) << "pantalla";
        EXPECT_EQ(r.Filas.at(1).Valor, Monto(k.impuesto)) << "pantalla";

        // The pre-bill of the open account.
        DAO_Comandas dao(db());
        int abierta = 0;
        QString m = cuenta;
        const RegFactura pre = dao.CargarFactura(abierta, m, descuento);
        ASSERT_FALSE(pre.Impuestos.empty());
        EXPECT_EQ(pre.Impuestos[0].Base, Monto(k.base)) << "prefactura";
        EXPECT_EQ(pre.Impuestos[0].Valor, Monto(k.impuesto)) << "prefactura";

        // The lines once paid.
        ASSERT_GT(dia().Pagar(cuenta, {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), precio - descuento)}, {}, descuento, {}, {}), 0)
            << respondedor().Textos().join(u'\n').toStdString();
        auto rs = db().Query(QStringLiteral("SELECT BIMP, IMPVR FROM Comandas WHERE IDMESA = ? AND CONCEPTO = ?"), cuenta,
                             QStringLiteral("Ventas"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))), Monto(k.base)) << "pagada";
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))), Monto(k.impuesto)) << "pagada";
    }
}

TEST(DescuentoMedioPagoExacto, ThePercentOfAMeansComesToWholeHundredsAHalfToTheEvenHundred) {
    struct Caso { const char* total; const char* porcentaje; const char* descuento; };
    const std::vector<Caso> casos = {
        {"987654321,55", "12,5", "123456800"},
        {"125000", "1", "1200"},    // 1250: twelve and a half hundreds
        {"135000", "1", "1400"},    // 1350
        {"45350", "3", "1400"},     // 1360,5
        {"33333", "33,33", "11100"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.total);
        EXPECT_EQ(DescuentosCuenta::DescuentoMedioPago(Monto(k.total), Monto(k.porcentaje)), Monto(k.descuento));
    }
}

} // namespace
