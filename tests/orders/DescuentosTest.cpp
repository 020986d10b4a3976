// Happy-hour and agreement discounts: categories, windows of the day (across midnight, with
// one-digit hours) and the rounding down to a multiple of 50.
#include "PruebaComandas.h"

#include "base/ConfiguracionSegunda.h"

// Checks the discounts that DAO_Comandas works out for a table and the list of discounts by
// invoice, against orders placed in a test database. The fixture seeds three products and one
// happy-hour category, then each test adds its settings, places orders at given hours and compares
// the amount. Settings come from two places: rows of XX0100 and the shared SegundaConfiguracion
// object. Both must be in place before the discount is asked for.
class Descuentos : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // The prices are picked for the rounding: 10 % of 45600 is 4560, which drops to 4550, and
        // 10 % of 45490 is 4549, which drops to 4500. The dish belongs to another category, so
        // happy hour must ignore it.
        dia().Producto(QStringLiteral("1"), QStringLiteral("Coctel"), 45600, QStringLiteral("Cócteles"), QStringLiteral("Bar"))
            .Producto(QStringLiteral("2"), QStringLiteral("Plato"), 12000, QStringLiteral("Platos"))
            .Producto(QStringLiteral("3"), QStringLiteral("Trago"), 45490, QStringLiteral("Cócteles"), QStringLiteral("Bar"));
        Config(QStringLiteral("HFC Cócteles"), {}, {});
    }
    // Inserts without looking for an existing row, so two calls with one name leave two rows; the
    // tests below rely on that.
    void Config(const QString& nombre, const QString& descripcion, const QString& vr, double vr2 = 0) {
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2) VALUES (?, ?, ?, ?)"), nombre, descripcion, vr, vr2);
    }
    // pct is a whole percentage: 10 means 10 %, not a factor.
    void HoraFeliz(const char* inicio, const char* fin, double pct = 10) {
        SegundaConfiguracion().HoraFelizHabilitada = true;
        SegundaConfiguracion().HoraFelizInicio = QString::fromLatin1(inicio);
        SegundaConfiguracion().HoraFelizFin = QString::fromLatin1(fin);
        SegundaConfiguracion().HoraFelizDescuento = pct;
    }
    DAO_Comandas D() { return DAO_Comandas(db()); }
};

TEST_F(Descuentos, HappyHourByWindowAndCategory) {
    struct Caso { const char* inicio; const char* fin; std::vector<const char*> horas; QString codigo; int esperado; };
    // Each hour is one order of one unit, and esperado is the discount of the whole table. Two
    // cocktails give 9100 whether each 4560 is rounded or their sum of 9120 is. In the window
    // across midnight 23:15 and 01:10 count, while 02:00 and 12:00 do not.
    const std::vector<Caso> casos = {
        {"17:00:00", "20:00:00", {"18:30:00"}, QStringLiteral("1"), 4550},
        {"17:00:00", "20:00:00", {"18:30:00"}, QStringLiteral("3"), 4500},  // 4549 rounds down
        {"17:00:00", "20:00:00", {"16:59:59", "20:00:00", "20:00:01"}, QStringLiteral("1"), 0},  // the end is out
        {"17:00:00", "20:00:00", {"17:00:00", "19:59:59"}, QStringLiteral("1"), 9100},
        {"22:00:00", "02:00:00", {"23:15:00", "01:10:00", "02:00:00", "12:00:00"}, QStringLiteral("1"), 9100},
        {"9:00:00", "11:00:00", {"10:00:00"}, QStringLiteral("1"), 4550},  // a one-digit hour
        {"00:00:00", "00:00:00", {"00:00:00", "00:00:01"}, QStringLiteral("1"), 0},  // an empty window
        {"17:00:00", "20:00:00", {"18:00:00"}, QStringLiteral("2"), 0},
    };
    int i = 0;
    for (const auto& k : casos) {
        // A table of its own per case keeps the orders of earlier cases out of the sum.
        const QString mesa = QString::number(++i);
        HoraFeliz(k.inicio, k.fin);
        for (const char* h : k.horas) dia().Pedido(mesa, {{k.codigo, 1}}, QString::fromLatin1(h));
        // A dish at 18:30 on every table must add nothing, even when the window covers that hour.
        dia().Pedido(mesa, {{QStringLiteral("2"), 1}}, QStringLiteral("18:30:00"));
        EXPECT_EQ(D().getDescuentoHoraFeliz(mesa), Moneda(k.esperado)) << i;
    }
}

TEST_F(Descuentos, OnlyOpenLinesWithValueCountAndACategoryListedTwiceCountsOnce) {
    HoraFeliz("17:00:00", "20:00:00");
    // A second row for the same category; counted twice, the discount would be 9100 instead of
    // 4550.
    Config(QStringLiteral("HFC Cócteles"), QStringLiteral("otra vez"), {});
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("1"), 1}, {QStringLiteral("1"), 1}}, QStringLiteral("18:00:00"));
    db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 0 WHERE IDCOMANDA = (SELECT MIN(IDCOMANDA) FROM Comandas WHERE IDMESA = '7')"));
    EXPECT_EQ(D().getDescuentoHoraFeliz(QStringLiteral("7")), Moneda(4550));
    ASSERT_GT(dia().PagarEfectivo(QStringLiteral("7")), 0);
    // The hours and category still match, but the lines are paid, so nothing is left to discount.
    EXPECT_EQ(D().getDescuentoHoraFeliz(QStringLiteral("7")), Moneda());
}

TEST_F(Descuentos, AgreementOfTheWeekday) {
    // 2024-03-05 is a Tuesday: weekday 3.
    Config(QStringLiteral("DtoCD Club D'Ñandú"), QStringLiteral("3"), QStringLiteral("12**15"), 20);
    // The row of the next weekday covers the whole day at 50 %; picking it by mistake would show
    // at once in the amount.
    Config(QStringLiteral("DtoCD Club D'Ñandú"), QStringLiteral("4"), QStringLiteral("0**23"), 50);
    Config(QStringLiteral("DtoCC Club D'Ñandú"), QStringLiteral("Platos"), {});
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("2"), 1}, {QStringLiteral("1"), 1}}, QStringLiteral("13:00:00"));
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("2"), 1}}, QStringLiteral("16:00:00"));
    // Only the 13:00 dish counts: 12000 x 20 % = 2400. The cocktail is outside the agreement's
    // categories and the 16:00 dish outside its hours. The apostrophe in the name also has to
    // survive the query.
    EXPECT_EQ(D().getDescuentoConvenio(QStringLiteral("7"), QStringLiteral("Club D'Ñandú")), Moneda(2400));
    EXPECT_THROW(D().getDescuentoConvenio(QStringLiteral("7"), QStringLiteral("Sin horario")), plataforma::ErrorBD);
}

TEST_F(Descuentos, DiscountsOfTheDayByInvoice) {
    dia().Pedido(QStringLiteral("7"), {{QStringLiteral("2"), 1}});
    // The 12000 of the dish are covered by 10000 in cash and 2000 of discount.
    const int f = dia().Pagar(QStringLiteral("7"), {DiaNegocio::Medio(0, QStringLiteral("Efectivo"), 10000)}, {}, 2000);
    ASSERT_GT(f, 0);
    auto rs = D().RelacionFaturasDescuentos();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto(QStringLiteral("IDFACTURA")), QString::number(f));
    EXPECT_EQ(rs.Real(QStringLiteral("DESCUENTO")), 2000);
}
