// The totals of an account under both screens' policies.
#include "PruebaCuenta.h"

#include "fixtures/Fixtures.h"

namespace {

// Lines are tied to a tax by its description, the second field, so a line has to carry exactly
// "IVA 19%" to land in this tax's rows. Tests that need a second tax reuse kIva[0] in a longer
// list.
const std::vector<ImpuestoConfigurado> kIva{{QStringLiteral("Impuesto1"), QStringLiteral("IVA 19%"), QStringLiteral("19")}};

// The rounding switch lives in the shared Estado(), not in the input of the calculation, so it is
// reset before and after each test. Without that, a test that turns rounding on would change the
// service expected by the next one.
class MotorTotalesTest : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarEstado(); }
    void TearDown() override { ReiniciarEstado(); }
    // The worked example: 2 x 10000 and 1 x 20000, both under IVA 19%.
    static std::vector<LineaCuenta> Ejemplo() {
        // The third argument is the value of the whole line, not a unit price: the account adds up
        // to 10000 + 20000 = 30000 although the first line has quantity 2. The last argument is
        // the tax contained in that value, which leaves bases of 8403 and 16807, together 25210.
        return {Linea(QStringLiteral("Bandeja"), 2, 10000, QStringLiteral("IVA 19%"), 1597),
                Linea(QStringLiteral("Parrillada"), 1, 20000, QStringLiteral("IVA 19%"), 3193)};
    }
};

TEST_F(MotorTotalesTest, EjemploResueltoEnAmbasPoliticas) {
    Estado().RedondearValores = true;  // 10 % of 25210 is 2521: down to the 50 gives 2500
    EntradaTotales e;
    e.PorcentajeServicioCuenta = 0.1;
    e.MesaActual = QStringLiteral("5");
    const auto r = MotorTotales(PoliticaTotales::Mostrador()).Calcular(Ejemplo(), kIva, e);
    // The 3 in the second cell agrees with the units sold, 2 + 1, not with the two lines. The tax
    // row below is 1597 + 3193 = 4790, and base plus tax gives back the 30000 of the account.
    EXPECT_EQ(r.Celdas(0, false), (QStringList{"Base Impuesto IVA 19%", "3", "25.210", "B19", "IVA 19%"}));
    EXPECT_EQ(r.Celdas(1, false), (QStringList{"Impuesto IVA 19%", "0", "4.790", "I19", "1"}));
    EXPECT_EQ(r.TotalCuenta, Moneda(30000));
    EXPECT_EQ(r.ValorPropina, Moneda(2500));
    // The first two rows are the base and tax already checked cell by cell, so mid(2) leaves the
    // closing rows. TotalCuenta stays at 30000 without the service; only the last row adds the
    // 2500.
    EXPECT_EQ(Filas(r).mid(2), (QStringList{"Sub Total=30.000", "Servicio Voluntario=2.500", "Pago Total Con Servicio=32.500"}));

    // The bar-code screen shows the same account the same way.
    const auto b = MotorTotales(PoliticaTotales::CodigoBarras()).Calcular(Ejemplo(), kIva, e);
    EXPECT_EQ(b.Celdas(0, false)[2], QStringLiteral("25.210"));
    EXPECT_EQ(b.Celdas(1, false)[2], QStringLiteral("4.790"));
    EXPECT_EQ(b.ValorPropina, Moneda(2500));
    // Comparing with the other screen's rows instead of repeated literals makes the test fail as
    // soon as the two policies drift apart, even if someone updates the expected texts above.
    EXPECT_EQ(Filas(b).mid(2), Filas(r).mid(2));
}

// With no lines, the configured tax still shows its two rows at zero, unlike an unused tax in an
// account that has lines, which the next test expects to be hidden.
TEST_F(MotorTotalesTest, CuentaVaciaMuestraCeroYValorAPagar) {
    for (const auto& p : {PoliticaTotales::Mostrador(), PoliticaTotales::CodigoBarras()}) {
        const auto r = MotorTotales(p).Calcular({}, kIva, EntradaTotales{});
        EXPECT_EQ(Filas(r), (QStringList{"Base Impuesto IVA 19%=0", "Impuesto IVA 19%=0", "Valor a Pagar=0"}));
    }
}

// IVA has no line here and stays hidden in both modes. INC has a line whose tax is 0: in whole
// pesos its tax row is dropped, but with decimals it appears as 0,00 because a line has touched
// it.
TEST_F(MotorTotalesTest, ImpuestoSinUsoSeOcultaYConDecimalesElCeroTocadoSeVe) {
    const std::vector<ImpuestoConfigurado> dos{kIva[0], {QStringLiteral("Impuesto2"), QStringLiteral("INC"), QStringLiteral("8")}};
    std::vector<LineaCuenta> l{Linea(QStringLiteral("Agua"), 1, 3000, QStringLiteral("INC"), 0)};
    const auto r = MotorTotales(PoliticaTotales::Mostrador()).Calcular(l, dos, EntradaTotales{});
    EXPECT_EQ(Filas(r), (QStringList{"Base Impuesto INC=3.000", "Valor a Pagar=3.000"}));
    EntradaTotales d;
    d.Decimales = true;
    const auto r2 = MotorTotales(PoliticaTotales::Mostrador()).Calcular(l, dos, d);
    EXPECT_EQ(Filas(r2, true), (QStringList{"Base Impuesto INC=3.000,00", "Impuesto INC=0,00", "Valor a Pagar=3.000,00"}));
}

// Both screens split the discount as the invoice stores it (line by line, whole pesos).
TEST_F(MotorTotalesTest, RepartoDelDescuentoComoLaFactura) {
    EntradaTotales e;
    e.DescuentoNivelCuenta = 1000;
    for (const auto& p : {PoliticaTotales::Mostrador(), PoliticaTotales::CodigoBarras()}) {
        // Each line is rounded first and then added: 8123 + 16247 = 24370 and 1544 + 3087 = 4631.
        // Those rows add up to 29001, while the total is 30000 - 1000 = 29000, so the total must
        // not be derived from the rounded rows.
        const auto m = MotorTotales(p).Calcular(Ejemplo(), kIva, e);
        // Each line x 29/30: 8403 -> 8123 (8122,9) and 16807 -> 16247 (16246,77); 1597 -> 1544 and 3193 -> 3087.
        EXPECT_EQ(m.Filas[0].Valor, Moneda(24370));
        EXPECT_EQ(m.Filas[1].Valor, Moneda(4631));
        EXPECT_EQ(m.Celdas(0, false)[2], QStringLiteral("24.370"));
        EXPECT_EQ(m.Filas.back().Rotulo, QStringLiteral("Valor a Pagar"));
        EXPECT_EQ(m.TotalCuenta, Moneda(29000));
    }
    // The order screen puts a Sub Total row before the discount; the bar-code screen, checked
    // below, goes straight to the discount. The space before the equals sign belongs to the row's
    // label.
    EXPECT_EQ(Filas(MotorTotales(PoliticaTotales::Mostrador()).Calcular(Ejemplo(), kIva, e)).mid(2),
              (QStringList{"Sub Total=30.000", "Descuentos =1.000", "Valor a Pagar=29.000"}));

    std::vector<LineaCuenta> una{Linea(QStringLiteral("Plato"), 1, 11900, QStringLiteral("IVA"), 1900)};
    const std::vector<ImpuestoConfigurado> iva{{QStringLiteral("Impuesto1"), QStringLiteral("IVA"), QStringLiteral("19")}};
    // This is exactly a tenth of 11900, so the split needs no rounding: 10000 becomes 9000, 1900
    // becomes 1710, and together they make the 10710 to pay.
    e.DescuentoNivelCuenta = 1190;
    const auto b = MotorTotales(PoliticaTotales::CodigoBarras()).Calcular(una, iva, e);
    EXPECT_EQ(b.Celdas(0, false)[2], QStringLiteral("9.000"));
    EXPECT_EQ(b.Celdas(1, false)[2], QStringLiteral("1.710"));
    EXPECT_EQ(Filas(b).mid(2), (QStringList{"Descuentos =1.190", "Valor a Pagar=10.710"}));
}

// An account-wide discount comes off every tax kind by what each line is worth, however small
// a kind's base, on both screens (they once took it all off the first base that could hold it).
TEST_F(MotorTotalesTest, ElDescuentoDeCuentaSeRepartePorTodasLasClases) {
    // Rows follow the order of this list, a base and a tax for each kind, so INC takes rows 0 and
    // 1 and IVA rows 2 and 3. INC comes first with a base of 500, smaller than the discount of
    // 1000, so a split that drew on one base at a time would show up here.
    const std::vector<ImpuestoConfigurado> dos{{QStringLiteral("Impuesto2"), QStringLiteral("INC"), QStringLiteral("8")}, kIva[0]};
    std::vector<LineaCuenta> l{Linea(QStringLiteral("Agua"), 1, 540, QStringLiteral("INC"), 40),
                               Linea(QStringLiteral("Plato"), 1, 11900, QStringLiteral("IVA 19%"), 1900)};
    EntradaTotales e;
    e.DescuentoNivelCuenta = 1000;
    for (const auto& p : {PoliticaTotales::Mostrador(), PoliticaTotales::CodigoBarras()}) {
        const auto r = MotorTotales(p).Calcular(l, dos, e);
        // x 11440/12440: 500 -> 460 (459,8), 40 -> 37 (36,78), 10000 -> 9196 (9196,1), 1900 -> 1747 (1747,3).
        EXPECT_EQ(r.Filas[0].Valor, Moneda(460));
        EXPECT_EQ(r.Filas[1].Valor, Moneda(37));
        EXPECT_EQ(r.Filas[2].Valor, Moneda(9196));
        // The four rounded parts, 460 + 37 + 9196 + 1747, add up to 11440, which is 12440 less the
        // whole discount.
        EXPECT_EQ(r.Filas[3].Valor, Moneda(1747));
    }
}

// Line discounts: the order screen adds them to the account discount, the bar-code screen
// only hands them to billing.
TEST_F(MotorTotalesTest, DescuentosDeLineaSegunPolitica) {
    auto l = Ejemplo();
    // The line's 500 and the account's 300 are different amounts, so the results tell which were
    // counted: 30000 - 800 = 29200 on the order screen and 30000 - 300 = 29700 on the bar-code
    // screen.
    l[0].Descuento = 500;
    EntradaTotales e;
    e.DescuentoNivelCuenta = 300;
    const auto m = MotorTotales(PoliticaTotales::Mostrador()).Calcular(l, kIva, e);
    EXPECT_EQ(m.DescuentoCuenta, Moneda(800));
    EXPECT_EQ(m.TotalCuenta, Moneda(29200));
    const auto b = MotorTotales(PoliticaTotales::CodigoBarras()).Calcular(l, kIva, e);
    EXPECT_EQ(b.DescuentoCuenta, Moneda(300));
    EXPECT_EQ(b.TotalCuenta, Moneda(29700));
}

TEST_F(MotorTotalesTest, ValorIlegibleCuentaCeroSinReiniciarElTotal) {
    auto l = Ejemplo();
    // The unreadable line goes between the two good ones on purpose. If it reset the running
    // total, only the last 20000 would remain; if its 99999 were counted, the total would be
    // 129999.
    l.insert(l.begin() + 1, Linea(QStringLiteral("Roto"), 1, 0));
    l[1].ValorNumerico = false;
    l[1].Valor = 99999;
    const auto r = MotorTotales(PoliticaTotales::Mostrador()).Calcular(l, kIva, EntradaTotales{});
    EXPECT_EQ(r.TotalCuenta, Moneda(30000));
}

struct CasoCierre {
    const char* nombre;
    QString mesa;
    bool modoDomicilio;
    double tasa;
    int groupones;
    QStringList filas;  // closing rows
    // The tip holds everything charged on top of the account: service or delivery charge plus the
    // groupon part. Two groupons give 2500 + 13000 = 15500.
    Moneda propina;
};

TEST_F(MotorTotalesTest, DomicilioYGrouponesEnFilasDeCierre) {
    Estado().RedondearValores = true;
    // Each groupon adds 6500, but only when the service rate is above zero: the last case has two
    // and charges nothing. A delivery is charged even at rate 0, whether the table number or the
    // delivery panel marks it. With a groupon present, the delivery charge appears under the
    // service label: 30000 + 3000 + 6500 = 39500.
    const std::vector<CasoCierre> casos{
        {"domicilio", "2001", false, 0.1, 0, {"Sub Total=30.000", "Domicilio=3.000", "Pago Total Con Domicilio=33.000"}, 3000},
        {"panel de domicilios", "0", true, 0.1, 0, {"Sub Total=30.000", "Domicilio=3.000", "Pago Total Con Domicilio=33.000"}, 3000},
        {"domicilio sin servicio", "2001", false, 0, 0, {"Sub Total=30.000", "Domicilio=3.000", "Pago Total Con Domicilio=33.000"}, 3000},
        {"dos groupones", "5", false, 0.1, 2,
         {"Sub Total=30.000", "Servicio Voluntario=2.500", "Propina Groupones=13.000", "Pago Total Con Servicio=45.500"}, 15500},
        {"seis groupones", "5", false, 0.1, 6,
         {"Sub Total=30.000", "Servicio Voluntario=2.500", "Propina Groupones=39.000", "Pago Total Con Servicio=71.500"}, 41500},
        {"domicilio con groupon", "2001", false, 0.1, 1,
         {"Sub Total=30.000", "Servicio Voluntario=3.000", "Propina Groupones=6.500", "Pago Total Con Servicio=39.500"}, 9500},
        {"groupon sin servicio", "5", false, 0, 2, {"Valor a Pagar=30.000"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto l = Ejemplo();
        // The groupon is a line of value 0, so the subtotal stays at 30000. It is recognised
        // despite the blanks around its name, and its quantity is what counts, not the number of
        // lines.
        if (c.groupones) l.push_back(Linea(QStringLiteral(" GROUPON "), c.groupones, 0));
        EntradaTotales e;
        e.MesaActual = c.mesa;
        e.ModoDomicilio = c.modoDomicilio;
        e.PorcentajeServicioCuenta = c.tasa;
        // Set in every case, including table 5, where it must have no effect because that account
        // is no delivery.
        e.ValorDomicilio = 3000;
        const auto r = MotorTotales(PoliticaTotales::Mostrador()).Calcular(l, kIva, e);
        EXPECT_EQ(Filas(r).mid(2), c.filas);
        EXPECT_EQ(r.ValorPropina, c.propina);
        EXPECT_EQ(r.CantidadGroupones, c.groupones);
    }
}

TEST_F(MotorTotalesTest, BaseDeServicioSinBolos) {
    // Two identical lines each count, giving bases of 10000 + 10000 and a service of 2000; the
    // bowling line would raise it to 2500. The category is in lower case here and still matches.
    std::vector<LineaCuenta> l{Linea(QStringLiteral("Plato"), 1, 11600, QStringLiteral("IVA"), 1600, QStringLiteral("Platos")),
                               Linea(QStringLiteral("Plato"), 1, 11600, QStringLiteral("IVA"), 1600, QStringLiteral("Platos")),
                               Linea(QStringLiteral("Linea"), 1, 5000, {}, 0, QStringLiteral("bolos"))};
    EntradaTotales e;
    e.PorcentajeServicioCuenta = 0.1;
    // No taxes are configured, yet the service is right: its base comes from the tax stored in
    // each line, not from the tax rows.
    const auto r = MotorTotales(PoliticaTotales::Mostrador()).Calcular(l, {}, e);
    EXPECT_EQ(r.ValorPropina, Moneda(2000));
}

struct CasoServicio {
    const char* nombre;
    std::vector<LineaCuenta> lineas;
    double tasa;
    bool redondear;  // "Redondear Valores": down to the 50
    Moneda descuento;
    Moneda servicio;
};

// One service for both screens: the rate on the lines' bases (value less tax, "BOLOS" left
// out), before the discount, whole pesos or down to the 50. The bar-code screen once took it
// from the bases after the discount, down to the hundred, and showed 800 where the counter
// screen charged 850 for the same product.
TEST_F(MotorTotalesTest, ElServicioEsElMismoEnAmbasPantallas) {
    const std::vector<ImpuestoConfigurado> dos{kIva[0], {QStringLiteral("Impuesto2"), QStringLiteral("INC 8%"), QStringLiteral("8")}};
    const LineaCuenta plato = Linea(QStringLiteral("Plato"), 1, 10115, QStringLiteral("IVA 19%"), 1615);   // base 8500
    const LineaCuenta cerveza = Linea(QStringLiteral("Cerveza"), 2, 10800, QStringLiteral("INC 8%"), 800);  // base 10000
    // Without a tax the whole 2537 is base, even though it shows in no tax row. The three bases,
    // 8500 + 10000 + 2537 = 21037, give the 2103,7 used below.
    const LineaCuenta agua = Linea(QStringLiteral("Agua"), 1, 2537, {}, 0);                                 // no tax row
    const LineaCuenta bolos = Linea(QStringLiteral("Linea"), 1, 5000, {}, 0, QStringLiteral("Bolos"));
    // In the discount case the 18500 of bases still gives 1850. Taking the service after the 3000
    // discount would give about 1584, so the case fixes the order of the two steps.
    const std::vector<CasoServicio> casos{
        {"un plato, pesos enteros", {plato}, 0.1, false, {}, 850},
        {"un plato, a los 50", {plato}, 0.1, true, {}, 850},
        {"dos tasas", {plato, cerveza}, 0.1, false, {}, 1850},
        {"fraccion de peso se descarta", {plato, cerveza, agua}, 0.1, false, {}, 2103},   // 2103,7
        {"a los 50 hacia abajo", {plato, cerveza, agua}, 0.1, true, {}, 2100},
        {"el descuento no cambia la base", {plato, cerveza}, 0.1, false, 3000, 1850},
        {"bolos fuera de la base", {plato, bolos}, 0.1, false, {}, 850},
        {"sin servicio", {plato, cerveza}, 0, false, {}, 0},
        {"cinco por ciento", {plato, cerveza, agua}, 0.05, true, {}, 1050},                // 1051,85
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rounding is read from the shared state, so it is set in every case before calculating;
        // otherwise a case would inherit the value of the one before.
        Estado().RedondearValores = c.redondear;
        EntradaTotales e;
        e.PorcentajeServicioCuenta = c.tasa;
        e.MesaActual = QStringLiteral("5");
        e.DescuentoNivelCuenta = c.descuento;
        const auto m = MotorTotales(PoliticaTotales::Mostrador()).Calcular(c.lineas, dos, e);
        const auto b = MotorTotales(PoliticaTotales::CodigoBarras()).Calcular(c.lineas, dos, e);
        EXPECT_EQ(m.ValorPropina, c.servicio);
        EXPECT_EQ(b.ValorPropina, c.servicio);
        // The closing rows show that service and the amount to pay with it.
        const FilaTotales* servicio = b.Fila(QStringLiteral("Servicio Voluntario"));
        // A service of zero has no row at all, so the search by label must return null, not a row
        // showing 0.
        if (c.servicio.EsCero()) {
            EXPECT_EQ(servicio, nullptr);
        } else {
            // ASSERT instead of EXPECT ends the test here, before the pointer is dereferenced
            // below.
            ASSERT_NE(servicio, nullptr);
            EXPECT_EQ(servicio->Valor, c.servicio);
            ASSERT_NE(b.Fila(QStringLiteral("Pago Total Con Servicio")), nullptr);
            EXPECT_EQ(b.Fila(QStringLiteral("Pago Total Con Servicio"))->Valor, b.TotalCuenta + c.servicio);
        }
    }
    // A delivery's service is the delivery charge, whatever the lines, on both screens.
    EntradaTotales d;
    // The rate would give 2521 on these lines; the expected 3000 shows that the delivery charge
    // replaces the service and is not added to it.
    d.PorcentajeServicioCuenta = 0.1;
    d.MesaActual = QStringLiteral("2005");
    d.ValorDomicilio = 3000;
    for (const auto& p : {PoliticaTotales::Mostrador(), PoliticaTotales::CodigoBarras()})
        EXPECT_EQ(MotorTotales(p).Calcular(Ejemplo(), kIva, d).ValorPropina, Moneda(3000));
}

class ImpuestosConfiguradosTest : public PruebaConBase {};

TEST_F(ImpuestosConfiguradosTest, LeeLasFilasImpuestoMenosNinguno) {
    // Removes whatever tax rows the test database already holds, matching the eight letters of the
    // prefix, so that the count below depends only on the three rows inserted here.
    db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE substr(NOMBRE, 1, 8) = 'Impuesto'"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto1', 'IVA 19%', '19')"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto2', 'Ninguno', '0')"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto3', 'INC', '8')"));
    const auto i = LeerImpuestos(db());
    // The "Ninguno" row is left out and the others keep their own key: the second result is still
    // Impuesto3, not renumbered. The size is asserted first because the checks below index the
    // list.
    ASSERT_EQ(i.size(), 2u);
    EXPECT_EQ(i[0].Descripcion, QStringLiteral("IVA 19%"));
    EXPECT_EQ(i[1].Nombre, QStringLiteral("Impuesto3"));
    EXPECT_EQ(i[1].Vr, QStringLiteral("8"));
}

} // namespace
