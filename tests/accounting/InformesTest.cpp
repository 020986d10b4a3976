// What the accounting screen reads: the statements over the closing rows, the account's
// statement of a month, the day's voucher, the unbalanced days and the account search.
#include "PruebaContabilidad.h"

#include "accounting/LogicaRMes.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "cashoffice/CierreCompleto.h"
#include "fixtures/DiaNegocio.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <vector>

namespace {

using Tipo = DAO_Konta::TipoEstado;
const QString kCierreInformes = QString::fromLatin1(kSaldoAlCierre);

class Informes : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        CuentasContables(db(), {{1, "ACTIVO"}, {11, "DISPONIBLE"}, {1105, "CAJA"}, {110505, "CAJA GENERAL"},
                                {2, "PASIVO"}, {4, "INGRESOS"}, {4135, "COMERCIO"}, {5, "GASTOS"}, {7, "COSTOS DE PRODUCCION"}});
    }
    DAO_Konta dao;
};

std::map<QString, std::pair<Moneda, std::vector<Moneda>>> PorCodigo(const std::vector<DAO_Konta::FilaEstado>& filas) {
    std::map<QString, std::pair<Moneda, std::vector<Moneda>>> r;
    for (const auto& f : filas) r[f.codigo] = {f.total, std::vector<Moneda>(f.meses, f.meses + 12)};
    return r;
}

// Month cells are each month's closing row, the total their sum, and each statement takes
// its classes; movements that are not closing rows and other years count for nothing.
TEST_F(Informes, StatementsTakeTheClosingRowsOfTheirClasses) {
    Linea(db(), QDate(2024, 2, 29), 110505001, kCierreInformes, 300, 0);
    Linea(db(), QDate(2024, 3, 31), 110505001, kCierreInformes, 0, 100);
    Linea(db(), QDate(2024, 3, 31), 413505, kCierreInformes, 0, 250);
    Linea(db(), QDate(2024, 3, 31), 7105, kCierreInformes, 50, 0);
    Linea(db(), QDate(2024, 3, 10), 110505001, "Movimiento sin cerrar", 999, 0);
    Linea(db(), QDate(2023, 3, 31), 110505001, kCierreInformes, 1000, 0);

    const auto balance = PorCodigo(dao.EstadoMensual(Tipo::Comprobacion, 2024));
    ASSERT_EQ(balance.size(), 3u);
    const auto& caja = balance.at("110505001");
    EXPECT_EQ(caja.first, Moneda(200));
    EXPECT_EQ(caja.second[1], Moneda(300));
    EXPECT_EQ(caja.second[2], Moneda(-100));
    EXPECT_EQ(caja.second[0], Moneda());
    EXPECT_EQ(balance.at("413505").second[2], Moneda(-250));

    struct Caso {
        Tipo tipo;
        QStringList codigos;
    };
    for (const auto& c : {Caso{Tipo::General, {"110505001"}}, Caso{Tipo::Resultados, {"413505"}},
                          Caso{Tipo::Comprobacion, {"413505", "7105", "110505001"}}}) {
        QStringList codigos;
        for (const auto& f : dao.EstadoMensual(c.tipo, 2024)) codigos << f.codigo;
        codigos.sort();
        QStringList esperados = c.codigos;
        esperados.sort();
        EXPECT_EQ(codigos, esperados) << static_cast<int>(c.tipo);
    }
}

TEST_F(Informes, TheAccountIsNamedByTheLongestChartCodeThatBeginsIt) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"110505001", "CAJA GENERAL"}, {"110505", "CAJA GENERAL"}, {"1199", "DISPONIBLE"}, {"9", ""}, {"", ""}};
    for (const auto& [codigo, nombre] : casos) EXPECT_EQ(dao.NombreCuentaPuc(codigo), nombre) << codigo.toStdString();
    EXPECT_EQ(dao.NombresCuenta("110505001"), QStringList({"ACTIVO", "DISPONIBLE", "CAJA", "CAJA GENERAL"}));
    CuentasContables(db(), {{110505001, "CAJA MENOR"}});
    EXPECT_EQ(dao.NombreCuentaPuc("110505001"), "CAJA MENOR");
}

// The grid of a statement: cells as shown (whole units unless decimals are on), the totals
// row adds the shown cells and reads "Suma en Ceros" where they add to nothing.
TEST_F(Informes, StatementGridTotalsAddTheShownCells) {
    DAO_Konta::FilaEstado a{"1105", "CAJA", 200, {}};
    a.meses[1] = 300;
    a.meses[2] = -100;
    DAO_Konta::FilaEstado b{"4135", "COMERCIO", Moneda::DesdeUnidades(-2004000), {}};
    b.meses[2] = Moneda::DesdeUnidades(-2004000);  // -200.40
    const auto t = LogicaRMes::TablaEstado({a, b}, false, false);
    ASSERT_EQ(t.filas.size(), 3u);
    EXPECT_EQ(t.encabezados.mid(0, 4), QStringList({"CODIGO", "NOMBRE", "TOTAL", "Ene"}));
    EXPECT_EQ(t.filas[0].mid(2, 4), QStringList({"200", "0", "300", "-100"}));
    EXPECT_EQ(t.filas[1][2], "-200");
    EXPECT_EQ(t.filas[2][1], "Totales.......................");
    EXPECT_EQ(t.filas[2][2], "Suma en Ceros");   // 200 + (-200 as shown)
    EXPECT_EQ(t.filas[2][3], "Suma en Ceros");
    EXPECT_EQ(t.filas[2][4], "300");
    EXPECT_EQ(t.filas[2][5], "-300");
    const auto d = LogicaRMes::TablaEstado({a, b}, true, false);
    EXPECT_EQ(d.filas[1][2], "-200,40");
    EXPECT_EQ(d.filas[0][4], "300,00");
    // No account: the balance sheet keeps a totals row, the others show headers only.
    EXPECT_EQ(LogicaRMes::TablaEstado({}, false, true).filas.size(), 1u);
    EXPECT_TRUE(LogicaRMes::TablaEstado({}, false, false).filas.empty());
}

// A balanced ledger closed for January to March: the trial balance adds to nothing in every
// column, and the balance sheet and income statement equal hand sums.
TEST_F(Informes, ABalancedLedgerClosedGivesAZeroTrialBalance) {
    struct Asiento {
        QDate fecha;
        long long debito, credito;
        int valor;
    };
    const Asiento asientos[] = {{QDate(2024, 1, 10), 110505001, 413505001, 1000}, {QDate(2024, 1, 20), 510506001, 110505001, 300},
                                {QDate(2024, 2, 14), 110505001, 413505001, 700},  {QDate(2024, 3, 3), 220505001, 110505001, 150},
                                {QDate(2024, 3, 30), 710505001, 220505001, 90}};
    for (const auto& a : asientos) {
        Linea(db(), a.fecha, a.debito, "Asiento", a.valor, 0);
        Linea(db(), a.fecha, a.credito, "Asiento", 0, a.valor);
    }
    dao.CerrarMesesAnio(QDate(2024, 3, 15));
    const auto balance = LogicaRMes::TablaEstado(dao.EstadoMensual(Tipo::Comprobacion, 2024), false, false);
    for (int c = 2; c < 15; ++c) EXPECT_EQ(balance.filas.back()[c], "Suma en Ceros") << c;
    for (const auto& f : balance.filas)
        for (int c = 6; c < 15; ++c)
            if (!f[0].isEmpty()) {
                EXPECT_EQ(f[c], "0") << "months after March";
            }

    const auto general = PorCodigo(dao.EstadoMensual(Tipo::General, 2024));
    EXPECT_EQ(general.at("110505001").first, Moneda(1000 - 300 + 700 - 150));
    EXPECT_EQ(general.at("220505001").first, Moneda(150 - 90));
    const auto resultados = PorCodigo(dao.EstadoMensual(Tipo::Resultados, 2024));
    EXPECT_EQ(resultados.at("413505001").first, Moneda(-1700));
    EXPECT_EQ(resultados.at("510506001").second[0], Moneda(300));
    EXPECT_EQ(resultados.count("710505001"), 0u);
}

// The day closing of a business day writes its ledger lines; after the month close the trial
// balance's total column holds, for each account, the day's net movement.
TEST_F(Informes, TheBusinessDayLedgerClosedMatchesTheTrialBalance) {
    const QDate dia(2024, 3, 5);
    DiaNegocio negocio(db(), dia);
    FechaDeTrabajo().FechaSistema = dia;
    FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(dia);
    FijarDiaDeTrabajo(db(), dia);
    negocio.Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    negocio.Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(negocio.PagarEfectivo("7"), 0);
    const auto r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    std::map<QString, Moneda> aMano;
    Moneda neto;
    for (auto rs = db().Query("SELECT CODIGO, DEBITO, CREDITO FROM Konta WHERE FECHA = ?", dia); !rs.Eof(); rs.MoveNext()) {
        const Moneda m = Moneda::DesdeVariant(rs.Campo("DEBITO")) - Moneda::DesdeVariant(rs.Campo("CREDITO"));
        aMano[QString::number(rs.Entero("CODIGO"))] += m;
        neto += m;
    }
    ASSERT_FALSE(aMano.empty()) << "the day closing wrote no ledger line";
    dao.CerrarMesesAnio(dia);
    const auto filas = dao.EstadoMensual(Tipo::Comprobacion, 2024);
    std::map<QString, Moneda> informe;
    Moneda total;
    for (const auto& f : filas) {
        informe[f.codigo] = f.total;
        EXPECT_EQ(f.meses[2], f.total);
        total += f.total;
    }
    for (auto it = aMano.begin(); it != aMano.end();) it = it->second.EsCero() ? aMano.erase(it) : std::next(it);
    EXPECT_EQ(informe, aMano);
    EXPECT_EQ(total, neto);
    const auto t = LogicaRMes::TablaEstado(filas, false, false);
    EXPECT_EQ(t.filas.back()[2], neto.EsCero() ? QString("Suma en Ceros") : FormatoMoneda(neto, 0));
}

// The statement of an account in a month: balances of this year's closing rows only, the
// month's movements by date, closing rows left out of them.
TEST_F(Informes, AccountStatementOfAMonth) {
    Linea(db(), QDate(2025, 1, 31), 110505001, kCierreInformes, 500, 0);
    Linea(db(), QDate(2025, 2, 28), 110505001, kCierreInformes, 0, 200);
    Linea(db(), QDate(2025, 3, 31), 110505001, kCierreInformes, 0, 100);
    Linea(db(), QDate(2024, 2, 29), 110505001, kCierreInformes, 7777, 0);  // a year earlier
    Linea(db(), QDate(2025, 3, 12), 110505001, "Pago arriendo", 0, 130);
    Linea(db(), QDate(2025, 3, 2), 110505001, "Venta", 30, 0);
    Linea(db(), QDate(2024, 3, 5), 110505001, "Marzo anterior", 1, 0);
    Linea(db(), QDate(2025, 3, 5), 1105050, "Otra cuenta", 1, 0);

    const auto marzo = dao.EstadoCuenta(110505001, 2025, 3);
    EXPECT_EQ(marzo.apertura, Moneda(300));
    EXPECT_EQ(marzo.cierre, Moneda(200));
    EXPECT_TRUE(marzo.hayCierre);
    ASSERT_EQ(marzo.movimientos.size(), 2u);
    EXPECT_EQ(marzo.movimientos[0].concepto, "Venta");
    EXPECT_EQ(marzo.movimientos[1].credito, Moneda(130));

    const auto t = LogicaRMes::TablaEstadoCuenta(marzo);
    ASSERT_EQ(t.filas.size(), 4u);
    EXPECT_EQ(t.filas[0], QStringList({"01/03/2025", "Saldo Inicial... ", "", "", "300", "0"}));
    EXPECT_EQ(t.filas[1], QStringList({"02/03/2025", "Venta", "30", "", "", "2"}));
    EXPECT_EQ(t.filas[2][5], "12");
    EXPECT_EQ(t.filas[3], QStringList({"31/03/2025", "Saldo al Cierrre... ", "", "", "200", "50"}));

    const auto enero = dao.EstadoCuenta(110505001, 2025, 1);
    EXPECT_FALSE(enero.hayApertura);
    EXPECT_EQ(LogicaRMes::TablaEstadoCuenta(enero).filas.front()[4], "");
    EXPECT_EQ(enero.cierre, Moneda(500));
    const auto diciembre = dao.EstadoCuenta(110505001, 2025, 12);
    EXPECT_EQ(diciembre.ultimoDia, QDate(2025, 12, 31));
    EXPECT_EQ(diciembre.cierre, Moneda(200));
    const auto sinCierre = dao.EstadoCuenta(4135, 2025, 3);
    EXPECT_EQ(LogicaRMes::TablaEstadoCuenta(sinCierre).filas.back()[1], "Saldo al Cierre... ");
}

TEST_F(Informes, TheDaysVoucherShowsEveryLineButTheClosingRows) {
    const QDate dia(2024, 3, 31);
    Linea(db(), dia, 110505001, "Venta", 1000, 0, "CAJA");
    Linea(db(), dia, 413505001, "Venta", 0, 1000, "COMERCIO");
    Linea(db(), dia, 110505001, kCierreInformes, 5000, 0);
    // A line without a concept is a line of the ledger all the same.
    db().Ejecutar("INSERT INTO Konta (FECHA, CODIGO, NOMBRE, DEBITO, CREDITO) VALUES (?, 5105, 'Papel', 77, 0)", dia);
    const auto c = dao.ComprobanteDelDia(dia);
    EXPECT_TRUE(c.hayFilas);
    ASSERT_EQ(c.lineas.size(), 3u);
    EXPECT_EQ(c.debitos, Moneda(1077));
    EXPECT_EQ(c.creditos, Moneda(1000));
    const auto t = LogicaRMes::TablaComprobanteDia(c, dia);
    ASSERT_EQ(t.filas.size(), 7u);
    EXPECT_EQ(t.filas[0][1], "Comprobante dia 31/03/2024");
    EXPECT_EQ(t.filas[1], QStringList({"110505001", "CAJA", "1.000", "", "Venta", ""}));
    EXPECT_EQ(t.filas[3], QStringList({"5105", "Papel", "77", "", "", ""}));
    EXPECT_EQ(t.filas[5], QStringList({"", "Totales   31/03/2024", "1.077", "1.000", "", ""}));

    db().Ejecutar("DELETE FROM Konta WHERE CONCEPTO <> ? OR CONCEPTO IS NULL", kCierreInformes);
    const auto soloCierre = dao.ComprobanteDelDia(dia);
    EXPECT_TRUE(soloCierre.hayFilas) << "the day exists";
    EXPECT_TRUE(LogicaRMes::TablaComprobanteDia(soloCierre, dia).filas.empty()) << "but shows headings only";
    EXPECT_FALSE(dao.ComprobanteDelDia(QDate(2024, 3, 30)).hayFilas);
}

// Unbalanced days are found by exact sums, also where single-precision sums would lose the unit.
TEST_F(Informes, UnbalancedDaysAreFoundByExactSums) {
    Linea(db(), QDate(2024, 3, 1), 1105, "Uno", 20000001, 0);
    Linea(db(), QDate(2024, 3, 1), 4135, "Uno", 0, 20000000);
    Linea(db(), QDate(2024, 3, 2), 1105, "Dos", Moneda::DesdeUnidades(1), 0);
    Linea(db(), QDate(2024, 3, 3), 1105, "Tres", 50, 0);
    Linea(db(), QDate(2024, 3, 3), 4135, "Tres", 0, 50);
    Linea(db(), QDate(2024, 3, 9), 1105, "Nueve", 50, 0);
    EXPECT_EQ(dao.DiasDescuadrados(2024, 3, 9), (std::vector<int>{1, 2}));
    EXPECT_EQ(dao.DiasDescuadrados(2024, 3, 10), (std::vector<int>{1, 2, 9}));
    EXPECT_TRUE(dao.DiasDescuadrados(2024, 3, 1).empty()) << "from the 1st no day is examined";
}

TEST_F(Informes, AccountSearchOverTheMonthsRows) {
    const QDate d(2024, 3, 4);
    Linea(db(), d, 110505001, "x", 1, 0, "CAJA GENERAL");
    Linea(db(), d.addDays(1), 110505001, "x", 1, 0, "CAJA GENERAL");
    Linea(db(), d, 110510001, "x", 1, 0, "Caja menor");
    Linea(db(), d, 413505001, "x", 0, 1, "Ventas 50%_");
    Linea(db(), QDate(2024, 4, 1), 110515001, "x", 1, 0, "Caja de abril");
    Linea(db(), d, 110505001, kCierreInformes, 1, 0, "CAJA GENERAL");
    struct Caso {
        const char* texto;
        QStringList codigos;
    };
    for (const auto& c : {Caso{"caja", {"110505001", "110510001"}}, Caso{"1105", {"110505001", "110510001"}},
                          Caso{"50%_", {"413505001"}}, Caso{"%", {"413505001"}}, Caso{"'; DROP TABLE Konta; --", {}}}) {
        QStringList codigos;
        for (const auto& cuenta : dao.BuscarCuentasMes(QString::fromUtf8(c.texto), 2024, 3, 50)) codigos << cuenta.codigo;
        EXPECT_EQ(codigos, c.codigos) << c.texto;
    }
    for (int i = 0; i < 60; ++i) Linea(db(), d, 510000000 + i, "x", 1, 0, "Gasto varios");
    EXPECT_EQ(dao.BuscarCuentasMes("varios", 2024, 3, 50).size(), 50u);
    // The month's listing names each account once, closing rows aside.
    const auto cuentas = dao.CuentasDelMes(2024, 3);
    EXPECT_EQ(cuentas.front().codigo, "110505001");
    EXPECT_EQ(cuentas.size(), 63u);
}

// The auxiliary's list names each account as the chart does, never after the text of its first
// line of the month (a stylist's name, the till's note); an account the chart lacks keeps it.
TEST_F(Informes, TheMonthsAccountsAreNamedAsTheChartNamesThem) {
    CuentasContables(db(), {{250505001, "Salarios por Pagar"}, {110505001, "Caja General"}});
    const QDate d(2024, 3, 4);
    Linea(db(), d, 250505001, "x", 0, 1, "ANA");
    Linea(db(), d, 110505001, "x", 1, 0, "CAJA");
    Linea(db(), d, 999999001, "x", 1, 0, "Sin plan");
    QStringList l;
    for (const auto& c : dao.CuentasDelMes(2024, 3)) l << c.codigo + u'|' + c.nombre;
    EXPECT_EQ(l, (QStringList{"250505001|Salarios por Pagar", "110505001|Caja General", "999999001|Sin plan"}));
    // The search finds what the list shows, by those names, and no account by a line's text.
    struct Caso {
        const char* texto;
        QStringList codigos;
    };
    for (const auto& c : {Caso{"SALARIOS", {"250505001"}}, Caso{"caja general", {"110505001"}}, Caso{"ANA", {}},
                          Caso{"sin plan", {"999999001"}}, Caso{"0505", {"250505001", "110505001"}}}) {
        QStringList codigos;
        for (const auto& cuenta : dao.BuscarCuentasMes(QString::fromUtf8(c.texto), 2024, 3, 50)) codigos << cuenta.codigo;
        EXPECT_EQ(codigos, c.codigos) << c.texto;
    }
}

} // namespace
