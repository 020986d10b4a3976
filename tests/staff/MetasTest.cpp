// Daily goals and the day's productivity: the commission rate by the day's total against the
// goal, the reduced rate of the others by their share of the best seller, what is stored, and
// the month of commissions those days leave, against amounts worked out by hand.
#include "PruebaMetas.h"

#include "staff/Productividad.h"
#include "staff/metas/LogicaMetas.h"
#include "staff/metas/PantallasMetas.h"

#include <QApplication>

namespace {

using productividad::Calcular;

// The goal window, the closings and the month grid need a database, a working date and recorded
// messages, so those tests run on this fixture. The rate, share and outcome tests are plain TESTs,
// because productividad::Tasa and Calcular take everything they need as arguments.
class MetasTest : public PruebaMetas {};

// Inputs and expected amounts both pass through DesdeDouble, so a product such as 251000 * 0.25 *
// 0.015 = 941,25 is compared as a Moneda and not as a raw double.
Moneda M(double v) { return Moneda::DesdeDouble(v); }

TEST(Productividad, RateFollowsTheDayTotalAgainstTheGoal) {
    struct Caso {
        double total, meta, tasa;
    };
    // The cases sit on both sides of each limit: under the goal 1,5 %, from the goal up to exactly
    // twice the goal 1,75 %, above that 2 %. With a goal of 0 the two limits coincide, so a total
    // of 0 still meets the goal at 1,75 % and a total of 1 is already past twice the goal.
    const std::vector<Caso> casos = {
        {1999999, 2000000, 0.015},  {2000000, 2000000, 0.0175},       {4000000, 2000000, 0.0175},
        {4000001, 2000000, 0.02},   {6000000001.0, 3000000000.0, 0.02}, // twice a goal past 32 bits
        {0, 0, 0.0175},             {1, 0, 0.02},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(productividad::Tasa(M(c.total), M(c.meta)), c.tasa) << c.total << " / " << c.meta;
}

TEST(Productividad, OthersEarnByTheirShareOfTheBestSellerCutToFourCharacters) {
    // comision is what the second seller earns at once and acumulado is the rest of the full rate.
    // For 571400 the full rate gives 8571, split by 0,57 into 4885,47 and 3685,53. The fraction is
    // the whole percentage, so the displayed 57,1 still pays 0,57.
    struct Caso {
        const char* nombre;
        double otro;
        bool gana;
        QString pctMejor;
        double comision, acumulado;
    };
    // Goal 10.000.000: every total here is below it, rate 1,5 %.
    const std::vector<Caso> casos = {
        {"25 % exactly earns nothing", 250000, false, "", 0, 0},
        {"25,09 % is read as 25,0", 250900, false, "", 0, 0},
        {"25,1 % earns a quarter of the rate", 251000, true, "25,1", 251000 * 0.25 * 0.015, 251000 * 0.75 * 0.015},
        {"57,14 % earns 0,57 of the rate", 571400, true, "57,1", 571400 * 0.57 * 0.015, 571400 * 0.43 * 0.015},
        {"a tie earns the full rate", 1000000, true, "100", 15000, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // EVA is handed in before ANA, although ANA sells more in all cases but the tie, so the
        // order of the result can't simply be the order of the input.
        const auto r = Calcular(M(10000000), {{"EVA", M(c.otro)}, {"ANA", M(1000000)}});
        ASSERT_EQ(r.Filas.size(), 2u);
        // The rest of the loop reads Filas[0] as the best seller and Filas[1] as the other. In the
        // tie EVA, handed in first, is expected to stay first.
        EXPECT_EQ(r.Filas[0].Nombre, c.otro == 1000000 ? "EVA" : "ANA");
        EXPECT_EQ(r.Filas[0].Comision, M(15000));
        const auto& o = r.Filas[1];
        EXPECT_EQ(o.ConComision, c.gana);
        EXPECT_EQ(o.PorcentajeMejor, c.pctMejor);
        EXPECT_EQ(o.Comision, M(c.comision));
        EXPECT_EQ(o.Acumulado, M(c.acumulado));
        if (!c.gana) { EXPECT_EQ(o.PorcentajeTotal, "0"); }
        // The day's total counts the commissions alone; the accumulated part is left out of it.
        EXPECT_EQ(r.ComisionTotal, r.Filas[0].Comision + o.Comision);
    }
}

TEST(Productividad, OutcomeTextAndZeros) {
    struct Caso {
        const char* nombre;
        std::optional<Moneda> meta;
        std::vector<RegVentasPersona> ventas;
        QString resultado;
    };
    // The percentage is the sum of all sellers against the goal: 1.000.000 + 2.000.000 over
    // 2.000.000 gives 150%. A goal of 0 counts as met but has no percentage, so its text ends
    // after the blank. An empty optional means no goal at all, which is a different case from a
    // goal of 0.
    const std::vector<Caso> casos = {
        {"far below the goal", M(2000000), {{"ANA", M(10000)}}, "Baja Productividad"},
        {"just below", M(2000000), {{"ANA", M(1999999)}}, "Baja Productividad"},
        {"the goal met", M(2000000), {{"ANA", M(2000000)}}, "Cumplimiento! \r\n100%"},
        {"half again", M(2000000), {{"ANA", M(1000000)}, {"EVA", M(2000000)}}, "Cumplimiento! \r\n150%"},
        {"nobody sold", M(2000000), {}, "Baja Productividad"},
        {"sales that add up to nothing", M(2000000), {{"ANA", Moneda()}}, "Baja Productividad"},
        {"a goal of 0", Moneda(), {{"ANA", M(5000)}}, "Cumplimiento! "},
        {"no goal: against 100.000.000", std::nullopt, {{"ANA", M(100000000)}}, "Cumplimiento! \r\n100%"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = Calcular(c.meta, c.ventas);
        EXPECT_EQ(r.Resultado, c.resultado);
        // A seller whose sales add up to zero is the best seller when alone, yet must not be
        // marked as earning a commission.
        for (const auto& f : r.Filas)
            if (f.Ventas.EsCero()) { EXPECT_FALSE(f.ConComision); }
    }
    EXPECT_EQ(Calcular(std::nullopt, {}).Meta, Moneda(100000000));
}

TEST_F(MetasTest, GoalWindowShowsNineteenDaysAndStoresTypedNumbers) {
    Estado().FechaSistema = QDate(2015, 3, 15);
    Meta(QDate(2015, 3, 12), 900000);
    Meta(QDate(2015, 3, 13), QVariant());  // a goal row without an amount
    Meta(QDate(2015, 3, 16), 700000);
    DAO_Metas dao;
    LogicaAsigMetas l;
    l.Cargar(Estado().FechaSistema, dao);
    // The window runs from five days before the working date to thirteen after it, so row r is 10
    // March plus r days and row 5 is the working date.
    ASSERT_EQ(l.Filas().size(), 19u);
    EXPECT_EQ(l.Filas().front().Fecha, QDate(2015, 3, 10));
    EXPECT_EQ(l.Filas().back().Fecha, QDate(2015, 3, 28));
    EXPECT_EQ(LogicaAsigMetas::NombreDia(l.Filas().front().Fecha), "Martes");
    // The three texts tell three states apart: no goal row for the day, a row with an amount, and,
    // on row 3, a row whose amount is null. The second argument asks for the two decimals.
    EXPECT_EQ(l.TextoMeta(0, false), "Sin Asignar");
    EXPECT_EQ(l.TextoMeta(2, false), "900.000");
    EXPECT_EQ(l.TextoMeta(2, true), "900.000,00");
    EXPECT_EQ(l.TextoMeta(3, false), "");

    struct Caso {
        int fila;
        const char* texto;
        bool aceptado;
    };
    // The comma is the decimal mark and the points group thousands. Row 4, the 14th, is offered
    // refused texts alone, so the later check that this day has no stored row also shows that a
    // refused text leaves nothing behind to be saved.
    for (const Caso& c : std::vector<Caso>{{0, "1500000", true}, {1, "1.500.000,75", true}, {2, "1250000,5", true},
                                           {4, "abc", false}, {4, "-5000", false}, {6, "", false},
                                           {4, "900.000.000.000.000", false}, {4, "1e300", false}, {4, "NaN", false}})
        EXPECT_EQ(l.Asignar(c.fila, c.texto), c.aceptado) << c.texto;
    l.Vaciar(5);  // Delete on the 16th: its stored goal stays
    EXPECT_EQ(l.TextoMeta(5, false), "");
    dao.setMetas(l.AGuardar());
    EXPECT_EQ(dao.getMeta(QDate(2015, 3, 10)).valor, Moneda(1500000));
    // DesdeUnidades counts ten-thousandths: 1.500.000,75 is 15000007500 units. Comparing units
    // shows that the cents survive both the parsing and the storage.
    EXPECT_EQ(dao.getMeta(QDate(2015, 3, 11)).valor, Moneda::DesdeUnidades(15000007500));
    EXPECT_EQ(dao.getMeta(QDate(2015, 3, 12)).valor, Moneda::DesdeUnidades(12500005000));
    // The row of the 13th was there before with a null amount and must stay null; saving must not
    // turn it into a goal of 0.
    EXPECT_TRUE(dao.getMeta(QDate(2015, 3, 13)).nula);
    EXPECT_EQ(dao.getMeta(QDate(2015, 3, 16)).valor, Moneda(700000));
    EXPECT_FALSE(dao.getMeta(QDate(2015, 3, 14)).existe);
    // Stored again: still one goal row per day.
    dao.setMetas(l.AGuardar());
    // The five are the 10th and 11th, newly typed, the 12th, overwritten, and the 13th and 16th,
    // left as they were.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM Program WHERE Nombre = 'Meta Asignada'").Entero("n"), 5);
}

// Six working days of a salon month, each closed by the productivity report, then the month's grid.
TEST_F(MetasTest, SalonMonthOfCommissionsMatchesTheHandComputation) {
    // A seller missing from comision is expected to have a null commission, not 0. acumula is
    // compared as a whole number: on day 3 EVA has 37,5 % of ANA's sales, so 300000 * 0,0175 =
    // 5250 splits into 5250 * 0,37 = 1942,5 and 3307,5, which is read back as 3308.
    struct Dia {
        const char* nombre;
        int dia;
        std::optional<double> meta;
        std::vector<std::pair<const char*, double>> ventas;
        std::map<QString, double> comision;  // by hand
        std::map<QString, qint64> acumula;
    };
    const std::vector<Dia> dias = {
        {"under the goal: 1,5 %", 1, 2000000, {{"ANA", 1000000}, {"EVA", 500000}}, {{"ANA", 15000}, {"EVA", 3750}}, {{"ANA", 0}, {"EVA", 3750}}},
        {"at the goal: 1,75 %", 2, 1000000, {{"ANA", 600000}, {"EVA", 400000}}, {{"ANA", 10500}, {"EVA", 4620}}, {{"ANA", 0}, {"EVA", 2380}}},
        {"over the goal, LUIS at 25 %", 3, 1000000, {{"ANA", 800000}, {"EVA", 300000}, {"LUIS", 200000}},
         {{"ANA", 14000}, {"EVA", 1942.5}}, {{"ANA", 0}, {"EVA", 3308}}},
        {"no sales", 4, 1000000, {}, {}, {}},
        {"a goal of 0", 5, 0, {{"ANA", 100000}}, {{"ANA", 2000}}, {{"ANA", 0}}},
        {"over twice the goal: 2 %", 6, 500000, {{"ANA", 1100000}}, {{"ANA", 22000}}, {{"ANA", 0}}},
    };
    Fila("Program", {{"Fecha", QDate(2024, 2, 29)}, {"Nombre", "ANA"}, {"Comision", 999}});  // last month
    Fila("Program", {{"Fecha", QDate(2023, 3, 2)}, {"Nombre", "ANA"}, {"Comision", 888}});   // a year before
    for (const Dia& d : dias) {
        SCOPED_TRACE(d.nombre);
        Estado().FechaSistema = QDate(2024, 3, d.dia);
        // The sales of the day before are removed, otherwise they would add to the new day's total
        // and change its rate.
        db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'");
        // The dereference needs a value in every entry of the table; a day without a goal is
        // covered by a test of its own.
        Meta(Estado().FechaSistema, *d.meta);
        for (const char* p : {"ANA", "EVA", "LUIS"}) Programa(p);
        Programa("ANA");  // planned twice: still one seller
        for (const auto& [p, v] : d.ventas) Venta(p, v);
        {
            // The result is ready once the window is built, while the commissions are looked up in
            // Program after close(), which is what stores them.
            FrmMetas f;
            const auto& r = f.Resultado();
            // There is one line per seller, not per planned person: on day 4 three people are
            // planned and the result is empty.
            EXPECT_EQ(r.Filas.size(), d.ventas.size());
            f.close();
        }
        EXPECT_TRUE(respondedor().Textos().isEmpty());
        for (const char* p : {"ANA", "EVA", "LUIS"}) {
            // The first row of the name carries the day's commission; the second ANA row is left alone.
            auto rs = db().Query("SELECT Comision, Acumula FROM Program WHERE Fecha = ? AND Nombre = ? ORDER BY ID", Estado().FechaSistema,
                                 QString(p));
            const auto c = d.comision.find(p);
            if (c == d.comision.end()) {
                EXPECT_TRUE(rs.EsNulo("Comision")) << p;
                continue;
            }
            EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("Comision")), M(c->second)) << p;
            EXPECT_EQ(rs.Entero("Acumula"), d.acumula.at(p)) << p;
            rs.MoveNext();
            // ANA has a second row for the day, but EVA and LUIS have one, so the end of the set
            // is tested before the field is read.
            if (!rs.Eof()) { EXPECT_TRUE(rs.EsNulo("Comision")) << p; }
        }
    }
    Estado().FechaSistema = QDate(2024, 3, 6);
    FrmComisMes mes;
    const TablaComisMes& t = mes.Tabla();
    EXPECT_EQ(t.Dias(), 6);
    // LUIS sold on day 3 but reached just 25 % of the best seller, so he has no commission in the
    // month and gets no line in the grid.
    EXPECT_EQ(t.Nombres(), QStringList({"ANA", "EVA"}));
    for (const Dia& d : dias)
        for (int i = 0; i < t.Nombres().size(); ++i) {
            const auto c = d.comision.find(t.Nombres()[i]);
            const auto& celda = t.Celda(i, d.dia);
            // An empty cell must mean that no commission was stored. ANA's day 2 must also show
            // 10500 and not the 888 of the same day a year before.
            EXPECT_EQ(celda.has_value(), c != d.comision.end()) << d.nombre << " " << t.Nombres()[i].toStdString();
            if (celda && c != d.comision.end()) { EXPECT_EQ(*celda, M(c->second)) << d.nombre; }
        }
    EXPECT_EQ(t.Encabezado(1), "Viernes\r\n1 Marzo");
}

TEST_F(MetasTest, ADayWithoutAGoalWarnsAndJudgesAgainstAHundredMillion) {
    Programa("ANA");
    Venta("ANA", 200000);
    FrmMetas f;
    EXPECT_EQ(respondedor().Textos(), QStringList{"No hay Meta asignada para el dia  "});
    EXPECT_EQ(respondedor().registros.front().titulo, "SALON PRUEBA");
    EXPECT_TRUE(f.Resultado().SinMeta);
    EXPECT_DOUBLE_EQ(f.Resultado().Tasa, 0.015);
    f.close();
    // The missing goal doesn't stop the closing: ANA's 200000 at 1,5 % still leaves one stored
    // commission.
    EXPECT_EQ(DAO_Metas().getComisionesMes(Estado().FechaSistema).size(), 1u);
}

} // namespace
