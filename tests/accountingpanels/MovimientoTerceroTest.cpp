// The movements of a third party: found by a piece of its document or name, then its rows of
// the closed-day history over a business day, which must add up to what the day sold it.
#include "PruebaPaneles.h"

#include "fixtures/DiaNegocio.h"

#include "accountingpanels/FrameTercero.h"
#include "history/Dao_ConGen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class MovimientoTercero : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        Estado().NombreEstablecimiento = QStringLiteral("RESTAURANTE EL PORTAL");
        p_ = std::make_unique<FrameTercero>();
    }
    int Tercero(const QString& documento, const QString& nombre) {
        return static_cast<int>(db().Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES (?, ?) RETURNING IDTERCERO"),
                                           documento, nombre)
                                    .Entero(QStringLiteral("IDTERCERO")));
    }
    QLineEdit* Texto() { return f().findChild<QLineEdit*>("TxtDoc"); }
    QTableWidget* Rejilla() { return f().findChild<QTableWidget*>("Flex33"); }
    QStringList Filas() {
        QStringList l;
        for (int r = 0; r < Rejilla()->rowCount(); ++r)
            l << Rejilla()->item(r, 0)->text() + u'|' + Rejilla()->item(r, 1)->text();
        return l;
    }
    // Made after the fixture's database, which its data class reads.
    std::unique_ptr<FrameTercero> p_;
    FrameTercero& f() { return *p_; }
};

TEST_F(MovimientoTercero, TheRowsOfTheDayMatchTheHandSums) {
    dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}});
    const int primera = dia().PagarEfectivo("7");  // 56000
    dia().Pedido("9", {{"201", 3}});
    const int segunda = dia().PagarEfectivo("9");  // 18000
    dia().Pedido("4", {{"101", 1}});
    dia().PagarEfectivo("4");  // another customer's
    Dao_ConGen().setComandasComanCyG();
    const int ana = Tercero("43111222", "ANA RESTREPO");
    Tercero("70999888", "LUIS ANA MARIA");
    Dao_ConGen().setClienteFactura(ana, primera, MomentoPrueba().date());
    Dao_ConGen().setClienteFactura(ana, segunda, MomentoPrueba().date());

    // A piece that runs from the end of the document into the name matches.
    Texto()->setText("222ANA");
    EXPECT_EQ(Filas(), QStringList({"43111222|ANA RESTREPO"}));
    Texto()->setText("ana");
    EXPECT_EQ(Filas(), QStringList({"43111222|ANA RESTREPO", "70999888|LUIS ANA MARIA"})) << "by document";
    Rejilla()->cellClicked(0, 0);
    EXPECT_EQ(f().findChild<QLabel*>("LblNomb")->text(), "ANA RESTREPO");

    // Hand sums: 2 x 25.000 + 6.000 and 3 x 6.000 sold, and the same received in cash.
    Moneda ventas, recibido;
    const auto movimientos = Dao_ConGen().MovimientosTercero(ana);
    for (const auto& m : movimientos) {
        if (m.Concepto == QLatin1String("Ventas")) ventas += m.Valor;
        if (m.Concepto == QLatin1String("Caja Recibido")) recibido += m.Valor;
    }
    EXPECT_EQ(ventas < Moneda() ? -ventas : ventas, Moneda(74000));
    EXPECT_EQ(recibido < Moneda() ? -recibido : recibido, Moneda(74000));
    ASSERT_EQ(Rejilla()->rowCount(), static_cast<int>(movimientos.size()));
    for (int r = 0; r < Rejilla()->rowCount(); ++r) {
        EXPECT_EQ(Rejilla()->item(r, 0)->text(), movimientos[r].Concepto);
        EXPECT_EQ(Rejilla()->item(r, 1)->text(), movimientos[r].Valor.EsCero() ? QString() : FormatoMoneda(movimientos[r].Valor, 0));
    }
    // Clicks in movement mode do nothing; the name goes back to an empty search.
    Rejilla()->cellClicked(0, 0);
    EXPECT_EQ(Rejilla()->rowCount(), static_cast<int>(movimientos.size()));
    f().LblNomb_Click();
    EXPECT_TRUE(Texto()->text().isEmpty());
    EXPECT_EQ(Rejilla()->rowCount(), 0);
    EXPECT_TRUE(Rejilla()->isHidden());
}

TEST_F(MovimientoTercero, SearchLimitsAndMessages) {
    for (int i = 0; i < 60; ++i) Tercero(QStringLiteral("8%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("GOMEZ %1").arg(i));
    Tercero("555", "SIN MOVIMIENTOS");
    respondedor().registros.clear();
    Texto()->setText("GOMEZ");
    EXPECT_EQ(Rejilla()->rowCount(), 50) << "the first 50 in document order";
    EXPECT_EQ(Filas().first(), "8000|GOMEZ 0");
    EXPECT_TRUE(respondedor().registros.empty());

    // A third party without rows in the history: the matches stay.
    Texto()->setText("SIN MOV");
    Rejilla()->cellClicked(0, 0);
    EXPECT_EQ(Filas(), QStringList({"555|SIN MOVIMIENTOS"}));
    EXPECT_FALSE(Texto()->isHidden());

    struct Caso {
        const char* texto;
        int filas;
        QStringList mensajes;
    };
    for (const Caso& c : std::vector<Caso>{{"ZZZ", 0, {"No encuentro ese nombre"}},
                                           {"x", 0, {"No encuentro ese nombre"}},
                                           {"X", 0, {"No encuentro ese nombre"}},
                                           {"O'B", 0, {"No encuentro ese nombre"}},
                                           {"", 0, {}}}) {
        respondedor().registros.clear();
        Texto()->setText(c.texto);
        EXPECT_EQ(Rejilla()->rowCount(), c.filas) << c.texto;
        EXPECT_EQ(respondedor().Textos(), c.mensajes) << c.texto;
    }
    Tercero("999", "MAXIMO");
    respondedor().registros.clear();
    Texto()->setText("x");
    EXPECT_EQ(Rejilla()->rowCount(), 0) << "a lone lower-case x lists nothing";
    EXPECT_TRUE(respondedor().registros.empty());
    Texto()->setText("X");
    EXPECT_EQ(Filas(), QStringList({"999|MAXIMO"}));
}

} // namespace
