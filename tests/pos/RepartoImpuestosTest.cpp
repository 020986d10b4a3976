// A discounted account's tax split by kind is one figure on the order screen, on the pre-bill and
// in the invoice's stored lines: each line's own discount (happy hour) off its own kind, the
// account-wide rest over every line, whole pesos, checked against sums worked out by hand.
#include "PruebaCuenta.h"

#include "fixtures/DiaNegocio.h"
#include "fixtures/RepartoComprobado.h"
#include "orders/DAO_Comandas.h"

namespace {

struct Caso {
    const char* nombre;
    std::vector<std::pair<QString, int>> lineas;
    QMap<QString, Moneda> descuentosLinea;  // by product code
    Moneda descuentoCuenta;                 // the account-wide part
    std::vector<ImpuestoEsperado> esperado; // by kind, in kind order; a kind of 0 base and 0 tax left out
};

class RepartoImpuestos : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        dia().Producto(QStringLiteral("101"), QStringLiteral("Plato"), 11900, QStringLiteral("Platos"), QStringLiteral("Cocina"), 19)
            .Producto(QStringLiteral("102"), QStringLiteral("Bandeja"), 45350, QStringLiteral("Platos"), QStringLiteral("Cocina"), 19)
            .Producto(QStringLiteral("401"), QStringLiteral("Cerveza"), 5400, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 8)
            .Producto(QStringLiteral("402"), QStringLiteral("Coctel"), 2337, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 8)
            .Producto(QStringLiteral("501"), QStringLiteral("Agua"), 3000, QStringLiteral("Bebidas"), QStringLiteral("Bar"), 0)
            .Producto(QStringLiteral("601"), QStringLiteral("Bolsa"), 66, QStringLiteral("Varios"), QStringLiteral("Caja"), 0);
    }
    // The bag carries a fixed tax: its whole price is the tax.
    void BolsaConImpuestoFijo(const QString& mesa) {
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET IMPX = 'BOLSA', IMPVR = VALOR, BIMP = 0 WHERE IDMESA = ? AND CODIGOAB = '601'"),
                      mesa);
    }
    // The order screen's tax rows for the account's stored lines.
    std::vector<ImpuestoEsperado> Pantalla(const QString& mesa, Moneda descuentoCuenta) {
        std::vector<LineaCuenta> lineas;
        auto rs = db().Query(QStringLiteral("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, IMPX, IMPVR, DETALLE1 FROM Comandas "
                                            "WHERE IDMESA = ? AND CONCEPTO = 'Ventas' ORDER BY IDCOMANDA"),
                             mesa);
        for (; !rs.Eof(); rs.MoveNext()) {
            Moneda propio;
            if (!Moneda::DesdeTexto(rs.Texto(QStringLiteral("DETALLE1")), &propio)) propio = Moneda();
            lineas.push_back(Linea(rs.Texto(QStringLiteral("NOMBREPRODUCTO")), -rs.Real(QStringLiteral("CANTIDAD")),
                                   Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), rs.Texto(QStringLiteral("IMPX")),
                                   Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))), {}, propio));
        }
        const std::vector<ImpuestoConfigurado> impuestos{{QStringLiteral("Impuesto1"), QStringLiteral("0"), QStringLiteral("0")},
                                                         {QStringLiteral("Impuesto2"), QStringLiteral("19"), QStringLiteral("19")},
                                                         {QStringLiteral("Impuesto3"), QStringLiteral("8"), QStringLiteral("8")},
                                                         {QStringLiteral("Impuesto4"), QStringLiteral("BOLSA"), QStringLiteral("0")}};
        EntradaTotales e;
        e.DescuentoNivelCuenta = descuentoCuenta;
        e.MesaActual = mesa;
        const auto r = MotorTotales(PoliticaTotales::Mostrador()).Calcular(lineas, impuestos, e);
        std::vector<ImpuestoEsperado> filas;
        for (size_t j = 0; j + 1 < impuestos.size() * 2; j += 2)
            if (!r.Filas[j].Valor.EsCero() || !r.Filas[j + 1].Valor.EsCero())
                filas.push_back({r.Filas[j].Clave, r.Filas[j].Valor, r.Filas[j + 1].Valor});
        return filas;
    }
    // The stored lines of the paid invoice, by kind.
    std::vector<ImpuestoEsperado> Factura(int numero) {
        auto rs = db().Query(QStringLiteral("SELECT IMPX, SUM(BIMP) AS B, SUM(IMPVR) AS I FROM Comandas WHERE IDFACTURA = ? "
                                            "AND CONCEPTO = 'Ventas' GROUP BY IMPX ORDER BY IMPX"),
                             numero);
        std::vector<ImpuestoEsperado> filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas.push_back({rs.Texto(QStringLiteral("IMPX")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("B"))),
                             Moneda::DesdeVariant(rs.Campo(QStringLiteral("I")))});
        return filas;
    }
};

void IgualesA(const std::vector<ImpuestoEsperado>& leidas, const std::vector<ImpuestoEsperado>& esperado, const char* camino) {
    SCOPED_TRACE(camino);
    ASSERT_EQ(leidas.size(), esperado.size());
    for (size_t k = 0; k < esperado.size(); ++k) {
        EXPECT_EQ(leidas[k].clase, esperado[k].clase);
        EXPECT_EQ(leidas[k].base, esperado[k].base) << esperado[k].clase.toStdString();
        EXPECT_EQ(leidas[k].impuesto, esperado[k].impuesto) << esperado[k].clase.toStdString();
    }
}

TEST_F(RepartoImpuestos, TheScreenThePreBillAndTheInvoiceSplitTheDiscountAlike) {
    // Hand sums: a line's base and tax scale by (value - its discount) / value, then by
    // N / (N + D) for the account-wide part D, N being what is left to pay; whole pesos.
    const std::vector<Caso> casos = {
        // 11900 = 10000 + 1900; 10 %: N 10710 of 11900.
        {"una clase", {{"101", 1}}, {}, 1190, {{"19", 9000, 1710}}},
        // Happy hour on the beers only: 10800 - 2160 leaves 8000 + 640; the dish keeps its figures.
        {"dos clases, descuento en una", {{"101", 1}, {"401", 2}}, {{"401", 2160}}, {}, {{"19", 10000, 1900}, {"8", 8000, 640}}},
        // Both parts: the beers' own first (8000 + 640), then 1000 more over 11900 + 8640 = 20540.
        {"dos clases, de linea y de cuenta", {{"101", 1}, {"401", 2}}, {{"401", 2160}}, 1000,
         {{"19", 9513, 1807}, {"8", 7611, 609}}},  // 9513,1; 1807,497; 7610,516; 608,88
        // Tax-exempt water: 14900 less 1490 leaves 9 tenths of every base.
        {"exenta", {{"101", 1}, {"501", 1}}, {}, 1490, {{"0", 2700, 0}, {"19", 9000, 1710}}},
        // A fixed tax (the bag) keeps its amount when the discount is another line's own.
        {"impuesto fijo", {{"401", 2}, {"601", 1}}, {{"401", 2160}}, {}, {{"8", 8000, 640}, {"BOLSA", 0, 66}}},
        // 45350 = 38109 + 7241; 3 x 2337 = 7011 = 6492 + 519; 1361 off 52361: x 51000/52361.
        {"redondeo a pesos", {{"102", 1}, {"402", 3}}, {}, 1361, {{"19", 37118, 7053}, {"8", 6323, 506}}},
        // Two lines of one kind, another kind between them: each kind is the sum of all its lines.
        // 68050 less 6805 leaves 9 tenths: 45350 -> 34298,1 + 6516,9.
        {"dos lineas de una clase", {{"101", 1}, {"401", 2}, {"102", 1}}, {}, 6805, {{"19", 43298, 8227}, {"8", 9000, 720}}},
        {"dos lineas de una clase, sin descuento", {{"101", 1}, {"401", 2}, {"102", 1}}, {}, {},
         {{"19", 48109, 9141}, {"8", 10000, 800}}},
        // The dish's own 10 % leaves 9000 + 1710; the tray of the same kind keeps its figures.
        {"dos lineas de una clase, descuento en una", {{"101", 1}, {"102", 1}}, {{"101", 1190}}, {}, {{"19", 47109, 8951}}},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString mesa = QString::number(++n);
        dia().Pedido(mesa, k.lineas, QStringLiteral("12:00:00"), k.descuentosLinea);
        if (QString::fromUtf8(k.nombre) == QStringLiteral("impuesto fijo")) BolsaConImpuestoFijo(mesa);
        Moneda deLineas;
        for (const Moneda& d : k.descuentosLinea) deLineas += d;
        const Moneda descuento = k.descuentoCuenta + deLineas;

        IgualesA(Pantalla(mesa, k.descuentoCuenta), k.esperado, "pantalla");
        ComprobarRepartoPreFactura(db(), mesa, descuento, k.esperado);
        const int numero = dia().Pagar(mesa, {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), dia().Saldo(mesa) - descuento)}, {},
                                       descuento, deLineas, {});
        ASSERT_GT(numero, 0) << dia().Rechazo().toStdString();
        IgualesA(Factura(numero), k.esperado, "factura");
    }
}

} // namespace
