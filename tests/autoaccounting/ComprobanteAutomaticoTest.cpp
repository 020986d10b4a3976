// The day voucher from the account map: each step's lines, the balance, the rerun that
// replaces only its own lines, a failure that writes nothing, and the voucher a final closing
// books over a business day.
#include "PruebaAuto.h"

#include "autoaccounting/EsquemaAutoaccounting.h"
#include "autoaccounting/MapaCuentas.h"
#include "chart/EsquemaChart.h"
#include "base/ConfiguracionSegunda.h"
#include "base/DAO_XX0100.h"
#include "printing/Dispositivos.h"
#include "printing/ReportesImpresos.h"

#include "base/ConceptosFila.h"
#include "base/TipoCuenta.h"
#include "base/Reloj.h"
#include "cashoffice/CierreCompleto.h"
#include "fixtures/BaseNueva.h"
#include "fixtures/ConteoComprobado.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/MotorAnotador.h"
#include "fixtures/RepartoComprobado.h"
#include "history/DAO_Rvent.h"
#include "orders/DAO_Comandas.h"
#include "parties/DAO_CxPg.h"
#include "parties/DAO_Terceros.h"
#include "purchases/DAO_ComanCyG.h"
#include "reservations/DAO_Reservas.h"
#include "settings/DAO_Configuracion.h"
#include "staff/DAO_Comisiones.h"
#include "base/ErrorAviso.h"
#include "fixtures/ImpresoraCaptura.h"
#include "purchases/ConsolidadoEgresos.h"
#include "purchases/CompraProveedor.h"
#include "pos/pantallas/LogicaPedidoMostrador.h"
#include "catalog/ComunCatalogo.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>
#include <functional>
#include <iostream>

// Amounts read as amounts in a failure's message.
inline void PrintTo(const Moneda& m, std::ostream* os) { *os << m.aVariant().toString().toStdString(); }

namespace {

const QString V = QStringLiteral("Aut05/03/2024");

class ComprobanteAutomatico : public PruebaAuto {
protected:
    void SetUp() override {
        PruebaAuto::SetUp();
        Mapa("Compras y Gastos", "Efectivo", "110505001");
        Mapa("Compras y Gastos", "Cheque", "111005001");
        Mapa("Proveedores", "Efectivo", "220501001");
        Mapa("Proveedores", "Cheque", "220502001");
        // The tips accounts are told apart by their order, whatever their ids.
        Mapa("Propinas Efectivo", "Valor Recibido Efectivo", "110505001", 2);
        Mapa("Propinas Efectivo", "Valor Recibido Efectivo", "237095001", 1);
        Mapa("Ventas", "Total Ventas", "414015001");
        Mapa("Ventas Efectivo", "Efectivo", "110505001");
        Mapa("Ventas Tarjeta", "Visa", "111005002");
        Mapa("Ventas Tarjeta", "Master", "111005003");
    }
    QStringList Correr() {
        const auto r = ContabilidadCaja(db()).ComprobanteAutomatico();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return Lineas(QStringLiteral("NUMEROCOMP = ?"), {V});
    }
};

struct Caso {
    const char* nombre;
    std::function<void(PruebaAuto&)> datos;
    QStringList esperado;
};

class CasosComprobanteAutomatico : public ComprobanteAutomatico, public ::testing::WithParamInterface<int> {};

const QString kDif = QStringLiteral("Diferencias Comprobante Automatico");

std::vector<Caso> Casos() {
    using P = PruebaAuto;
    const auto a = [](P& p) -> P& { return p; };
    return {
        {"the day's purchases by payment kind are the closing's to post, never this voucher's",
         [=](P& p) {
             a(p).Rvent("Compras y Gastos", "Efectivo", 35000);
             a(p).Rvent("Compras y Gastos", "Cheque", 9000);
         },
         {}},
        {"a cash supplier payment of -150.5 is credited in whole pesos, a half to the even one",
         [=](P& p) { a(p).Rvent("Pago Proveedores", "Efectivo", -150.5); },
         {P::L(V, "220501001", "Efectivo", 0, 150, "Efectivo"), P::L(V, "236601001", kDif, 150, 0, "Diferencia en Balance")}},
        {"a cash tip of 800.5: both sides in whole pesos and still balanced, with no difference",
         [=](P& p) { a(p).Rvent("Propinas Efectivo", "Propina", 800.5); },
         {P::L(V, "237095001", "Propinas", 0, 800, "Propina"), P::L(V, "110505001", "Propina", 800, 0, "Propina")}},
        {"a payment of 0 leaves no line", [=](P& p) { a(p).Rvent("Pago Proveedores", "Cheque", 0); }, {}},
        {"a cash tip: the tips account credited, its counter account debited",
         [=](P& p) { a(p).Rvent("Propinas Efectivo", "Propina", 800); },
         {P::L(V, "237095001", "Propinas", 0, 800, "Propina"), P::L(V, "110505001", "Propina", 800, 0, "Propina")}},
        {"the receipts of the sales the closing credited, cash and a card means, balance them; a means without "
         "receipts writes nothing",
         [=](P& p) {
             a(p).Rvent("Venta Diaria", "Total Ventas", 116000);
             a(p).LineaManual(V, QDate(2024, 3, 5), 414015001, 0, 116000);
             a(p).Rvent("Valor Recibido Ventas", "Efectivo", -80000);
             a(p).Rvent("Valor Recibido Ventas", "Visa", -36000);
         },
         {P::L(V, "414015001", "a mano", 0, 116000, "manual"), P::L(V, "110505001", "Valor Recibido Ventas", 80000, 0, "Efectivo"),
          P::L(V, "111005002", "Valor Recibido VentasVisa", 36000, 0, "Visa")}},
        {"an archived purchase is the closing's to post, never this voucher's",
         [=](P& p) { a(p).Compra("519530001", 11600, 1600); },
         {}},
        {"a supplier account row: debit when negative",
         [=](P& p) { a(p).Rvent("Proveedores", "Proveedor B", -5000); },
         {P::L(V, "220501001", "Proveedor B", 5000, 0, "Proveedor B"), P::L(V, "236601001", kDif, 0, 5000, kDif)}},
        {"a credit note of -200 and a debit note of 50 of another day go into today's voucher",
         [=](P& p) {
             a(p).Nota("NC", -200, 530505001, "14:05:33", QDate(2024, 2, 1));
             a(p).Nota("ND", 50, 530505001, "15:00:00");
         },
         {P::L(V, "220101001", "Proveedor A", 0, 200, "Devolucion"), P::L(V, "530505001", "Proveedor A", 200, 0, "Devolucion"),
          P::L(V, "220101001", "Proveedor A", 50, 0, "Devolucion"), P::L(V, "530505001", "Proveedor A", 0, 50, "Devolucion")}},
    };
}

TEST_P(CasosComprobanteAutomatico, EachStepPostsItsLinesAndTheVoucherBalances) {
    const Caso c = Casos()[GetParam()];
    SCOPED_TRACE(c.nombre);
    c.datos(*this);
    EXPECT_EQ(Correr(), c.esperado);
    CadaComprobanteBalancea();
}
INSTANTIATE_TEST_SUITE_P(Pasos, CasosComprobanteAutomatico, ::testing::Range(0, static_cast<int>(Casos().size())));

// On a server every read is a round trip: the voucher asks the map and the date's result rows
// once each, whatever it books, and its lines leave with the unit's next statement.
TEST_F(ComprobanteAutomatico, ReadsTheMapAndTheDaysRowsOnceAndQueuesItsLines) {
    Rvent("Pago Proveedores", "Efectivo", -150.5);
    Rvent("Proveedores", "Proveedor B", -5000);
    Rvent("Propinas Efectivo", "Propina", 800);
    Rvent("Valor Recibido Ventas", "Efectivo", -80000);
    Rvent("Valor Recibido Ventas", "Visa", -36000);
    Rvent("Valor Recibido Ventas", "Master", -1000, QDate(2024, 3, 4));
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    clsConnAdmin anotada(anotador, ruta());
    const auto r = ContabilidadCaja(anotada).ComprobanteAutomatico(QDate(2024, 3, 5));
    anotada.desconectar();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto leidas = [&](const QString& tabla) {
        int n = 0;
        for (const auto& [sql, valores] : anotador->lecturas) n += sql.contains(QStringLiteral("FROM ") + tabla + u' ');
        return n;
    };
    EXPECT_EQ(leidas(QStringLiteral("XX0101")), 1) << anotador->sentencias.join('\n').toStdString();
    EXPECT_EQ(leidas(QStringLiteral("Rvent")), 1) << anotador->sentencias.join('\n').toStdString();
    const QStringList lineas = Lineas(QStringLiteral("NUMEROCOMP = ?"), {V});
    EXPECT_EQ(lineas.size(), 7) << lineas.join('\n').toStdString();
    int encoladas = 0;
    for (const QString& s : anotador->encoladas) encoladas += s.startsWith(QStringLiteral("INSERT INTO Konta"));
    EXPECT_EQ(encoladas, lineas.size());
}

// The voucher reads the day's third-party payments and deposits from the history: a busy day's
// thousands of sale lines are not passed over to find them, and what it books is what they say.
TEST_F(ComprobanteAutomatico, ReadsTheDaysPaymentsWithoutPassingItsSaleLines) {
    if (!db().EnServidor()) GTEST_SKIP() << "the server counts the rows each read passes";
    constexpr int kLineas = 3000;
    for (int i = 0; i < kLineas; i += 500) {
        QStringList filas;
        for (int k = i; k < i + 500; ++k) filas << QStringLiteral("('Ventas', 'PLATO %1', 1000, '2024-03-05', '%2', 'Efectivo')").arg(k % 40).arg(k / 8);
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, NOMBREPRODUCTO, VALOR, FECHA, IDFACTURA, ESPECIE) VALUES " + filas.join(", "));
    }
    Rvent("Pago Proveedores", "Efectivo", -5000);
    db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, IDMESA, MESERO, ESPECIE, VALOR, DETALLE, FECHA) "
                  "VALUES ('Pago Proveedores', '1', 'Proveedor B 900100', 'Efectivo', -5000, '', '2024-03-05')");
    db().Ejecutar("ANALYZE CONGEN");
    const auto pasadas = [&] {
        return db().Query("SELECT pg_stat_get_xact_tuples_returned(to_regclass('congen')) + COALESCE((SELECT SUM("
                          "pg_stat_get_xact_tuples_returned(indexrelid)) FROM pg_index WHERE indrelid = to_regclass('congen')), 0) AS n")
            .Entero("n");
    };
    auto tx = db().Transaccion();
    const long long antes = pasadas();
    const QStringList lineas = Correr();
    EXPECT_LE(pasadas() - antes, 50) << "rows of the history passed for a day of " << kLineas << " sale lines";
    EXPECT_TRUE(std::ranges::any_of(lineas, [](const QString& l) { return l.contains("220501001"); })) << lineas.join('\n').toStdString();
    tx.confirmar();
}

TEST_F(ComprobanteAutomatico, ARerunGivesTheSameLedgerAndLeavesHandLinesAndNotesAlone) {
    Rvent("Venta Diaria", "Total Ventas", 116000);
    Rvent("Valor Recibido Ventas", "Efectivo", -100000);
    Rvent("Compras y Gastos", "Efectivo", 12000);
    Nota("NC", -200, 530505001, "14:05:33");
    LineaManual(QStringLiteral("Dia05/03/2024"), QDate(2024, 3, 5), 110505001, 500, 0);
    LineaManual(QStringLiteral("Dia05/03/2024"), QDate(2024, 3, 5), 413505001, 0, 500);
    // A hand line under the day voucher's own number is no line of this routine either.
    LineaManual(V, QDate(2024, 3, 5), 530505001, 700, 0);
    // The rerun writes its lines again after the notes' lines: compare the sets.
    QStringList primera = Correr(), todo = Lineas();
    QStringList segunda = Correr(), todo2 = Lineas();
    for (auto* l : {&primera, &todo, &segunda, &todo2}) l->sort();
    EXPECT_EQ(segunda, primera);
    EXPECT_EQ(todo2, todo);
    EXPECT_EQ(Texto("SELECT HORA FROM CXPG"), "14:05:33**");
    EXPECT_EQ(Contar("Konta WHERE RESPONSABLE = 'Contador Uno'"), 3);
    CadaComprobanteBalancea();
}

// The whole-peso pass makes whole only what the routine wrote: lines a user typed by hand under
// the same voucher number keep their cents, whichever routine books that number. Both routines
// are given fractions of their own to make whole, so the pass has work to do beside the hand lines.
TEST_F(ComprobanteAutomatico, TheWholePesoPassLeavesHandLinesUnderTheSameNumberAsTyped) {
    const struct {
        const char* nombre;
        QString numero;
        std::function<void(PruebaAuto&)> datos;
        std::function<ContabilidadCaja::Resultado(clsConnAdmin&)> correr;
    } casos[] = {
        {"the day voucher", V, [](PruebaAuto& p) { p.Rvent("Propinas Efectivo", "Propina", 800.5); },
         [](clsConnAdmin& c) { return ContabilidadCaja(c).ComprobanteAutomatico(); }},
        {"the results voucher", QStringLiteral("Aut532024"),
         [](PruebaAuto& p) {
             Estado().Regimen = QStringLiteral("Comun");
             p.Rvent("Venta Diaria", "Total Ventas", 100000);  // a tax of 13.793,1034 before the pass
             p.Rvent("Ventas Efectivo", "Valor Recibido Efectivo", -100000);
         },
         [](clsConnAdmin& c) { return ContabilidadCaja(c).ComprobanteDiarioRvent(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar(QStringLiteral("DELETE FROM Konta"));
        db().Ejecutar(QStringLiteral("DELETE FROM Rvent"));
        c.datos(*this);
        LineaManual(c.numero, QDate(2024, 3, 5), 530505001, 700.55, 0);
        LineaManual(c.numero, QDate(2024, 3, 5), 110505001, 0, 700.55);
        LineaManual(c.numero, QDate(2024, 3, 5), 530505001, 0.5, 0);
        LineaManual(c.numero, QDate(2024, 3, 5), 110505001, 0, 0.5);
        const auto r = c.correr(db());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(Lineas(QStringLiteral("RESPONSABLE = 'Contador Uno'")),
                  (QStringList{L(c.numero, "530505001", "a mano", 700.55, 0, "manual"), L(c.numero, "110505001", "a mano", 0, 700.55, "manual"),
                               L(c.numero, "530505001", "a mano", 0.5, 0, "manual"), L(c.numero, "110505001", "a mano", 0, 0.5, "manual")}));
        // What the routine wrote is whole all the same, and the voucher still balances.
        int automaticas = 0;
        for (auto rs = db().Query("SELECT DEBITO, CREDITO FROM Konta WHERE RESPONSABLE LIKE 'Automatico%'"); !rs.Eof(); rs.MoveNext(), ++automaticas)
            for (const char* lado : {"DEBITO", "CREDITO"}) {
                const Moneda m = Moneda::DesdeVariant(rs.Campo(lado));
                EXPECT_EQ(m, m.PesosPar()) << lado;
            }
        EXPECT_GT(automaticas, 0);
        CadaComprobanteBalancea();
    }
}

TEST_F(ComprobanteAutomatico, AnEmptyLineOfTheVoucherGoesOnlyUnderItsOwnNumber) {
    LineaManual(V, QDate(2024, 3, 5), 110505001, 0, 0);
    LineaManual(QStringLiteral("Dia05/03/2024"), QDate(2024, 3, 5), 110505001, 0, 0);
    Correr();
    EXPECT_EQ(Contar("Konta WHERE NUMEROCOMP = ?", {V}), 0);
    EXPECT_EQ(Contar("Konta WHERE NUMEROCOMP = 'Dia05/03/2024'"), 1);
}

TEST_F(ComprobanteAutomatico, AFailureAtTheLastLineWritesNothingAndMarksNoNote) {
    Rvent("Pago Proveedores", "Efectivo", -35000);
    Nota("ND", 50, 530505001, "15:00:00");
    RechazarEscrituras("Konta", "INSERT", "NEW.CODIGO = 236601001");
    const auto r = ContabilidadCaja(db()).ComprobanteAutomatico();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Contar("Konta"), 0);
    EXPECT_EQ(Texto("SELECT HORA FROM CXPG"), "15:00:00");
}

// The one writer of automatic lines stores an account code as the number it reads, leaves an
// empty code empty, and refuses any other text, naming it, instead of posting to account 0.
TEST_F(ComprobanteAutomatico, ALineIsWrittenOnlyOnACodeThatIsANumber) {
    struct Caso { const char* codigo; const char* guardado; };  // nullptr: refused
    const Caso casos[] = {{"110505001", "110505001"}, {" 0530505001 ", "530505001"}, {"", ""},   {"   ", ""},
                          {"11O505001", nullptr},     {"-110505001", nullptr},          {"+110505", nullptr},
                          {"1105 05", nullptr},       {"1234567890123456789", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        db().Ejecutar("DELETE FROM Konta");
        autocontable::LineaKonta l;
        l.fecha = QDate(2024, 3, 5);
        l.numero = V;
        l.codigo = QString::fromUtf8(c.codigo);
        l.nombre = QStringLiteral("Papel");
        l.debito = Moneda(500);
        l.concepto = QStringLiteral("Compra papel");
        auto tx = db().Transaccion();
        if (!c.guardado) {
            try {
                autocontable::Escribir(db(), l, QString::fromLatin1(autocontable::kMarcaDia));
                ADD_FAILURE() << "stored";
            } catch (const autocontable::ErrorContable& e) {
                const QString texto = QString::fromUtf8(e.what());
                EXPECT_TRUE(texto.contains(u'"' + l.codigo.trimmed() + u'"')) << e.what();
                EXPECT_TRUE(texto.contains(QStringLiteral("Compra papel"))) << e.what();
            }
            continue;
        }
        autocontable::Escribir(db(), l, QString::fromLatin1(autocontable::kMarcaDia));
        tx.confirmar();
        EXPECT_EQ(Lineas(), QStringList{L(V, c.guardado, "Papel", 500, 0, "Compra papel")});
    }
    EXPECT_EQ(Contar("Konta"), 0);
}

// An account map row kept from before the map checked its codes, with a letter for a digit:
// the voucher is refused as a whole and names the code; nothing of it is stored.
TEST_F(ComprobanteAutomatico, AMapRowWhoseCodeIsNoNumberWritesNothingAndSaysWhich) {
    db().Ejecutar("UPDATE XX0101 SET CodigoContable = '2205O1001' WHERE Concepto = 'Proveedores' AND Detalle = 'Efectivo'");
    Rvent("Propinas Efectivo", "Propina", 800);
    Nota("ND", 50, 530505001, "15:00:00");
    Rvent("Pago Proveedores", "Efectivo", -35000);
    const auto r = ContabilidadCaja(db()).ComprobanteAutomatico();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("\"2205O1001\""))) << r.error.toStdString();
    EXPECT_EQ(Contar("Konta"), 0);
    EXPECT_EQ(Texto("SELECT HORA FROM CXPG"), "15:00:00");
}

// A final closing of a business day books the tax lines and the day voucher inside its own
// transaction; the voucher balances, and running the voucher again changes nothing.
class ComprobanteCierre : public PruebaDiaNegocio {
protected:
    void TearDown() override {
        ContabilidadDelCierre() = nullptr;
        PruebaDiaNegocio::TearDown();
    }
};

TEST_F(ComprobanteCierre, TheClosingBooksABalancedDayVoucherThatARerunLeavesAsItIs) {
    const QDate fecha = Estado().FechaSistema;
    const QString numero = autocontable::NumeroAut(fecha);
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, 'Ventas', 'Total Ventas', '414015001')");
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, 'Ventas Efectivo', 'Efectivo', '110505001')");
    ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, Estado().FechaSistema); };
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    db().Ejecutar("INSERT INTO Konta (NUMEROCOMP, TIPOCOMP, FECHA, CODIGO, DEBITO, CREDITO, RESPONSABLE) VALUES (?, 'Diario', ?, 110505001, 9, 0, 'Cajero')",
                  QStringLiteral("Dia") + fecha.toString("dd/MM/yyyy"), fecha);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto t = autocontable::TotalesComprobante(db(), numero);
    EXPECT_GT(t.debito, Moneda());
    EXPECT_EQ(t.debito, t.credito);
    QStringList antes;
    for (auto rs = db().Query("SELECT CODIGO, DEBITO, CREDITO, RESPONSABLE FROM Konta ORDER BY IDKONTA"); !rs.Eof(); rs.MoveNext())
        antes << rs.Texto("CODIGO") + u'|' + rs.Texto("DEBITO") + u'|' + rs.Texto("CREDITO") + u'|' + rs.Texto("RESPONSABLE");
    ASSERT_TRUE(ContabilidadCaja(db()).ComprobanteAutomatico(fecha).ok);
    QStringList despues;
    for (auto rs = db().Query("SELECT CODIGO, DEBITO, CREDITO, RESPONSABLE FROM Konta ORDER BY CODIGO, DEBITO, CREDITO"); !rs.Eof(); rs.MoveNext())
        despues << rs.Texto("CODIGO") + u'|' + rs.Texto("DEBITO") + u'|' + rs.Texto("CREDITO") + u'|' + rs.Texto("RESPONSABLE");
    antes.sort();
    despues.sort();
    EXPECT_EQ(despues, antes);
    EXPECT_TRUE(antes.contains("110505001|9|0|Cajero")) << "the hand line of the day survives";
    const auto t2 = autocontable::TotalesComprobante(db(), numero);
    EXPECT_EQ(t2.debito, t2.credito);
}

// A whole salon day closed with a complete account map: a taxed cash sale, a sale on credit, a
// taxed purchase paid in cash and the stylists' fees. Every amount reaches the ledger once,
// checked against sums made by hand, and the day's voucher balances with no difference line.
TEST_F(ComprobanteCierre, AClosedDayPostsEachSalePurchaseAndFeeOnceAndBalancesWithoutADifference) {
    const QDate fecha = Estado().FechaSistema;
    const QString numero = autocontable::NumeroAut(fecha);
    const struct {
        const char *concepto, *detalle, *cuenta;
    } mapa[] = {{"Compras y Gastos", "Efectivo", "110505001"}, {"Compras y Gastos", "Cheque", "111005001"},
                {"Ventas", "Total Ventas", "414015001"},      {"Ventas Efectivo", "Efectivo", "110505001"},
                {"Ventas Tarjeta", "Credito Clientes", "130505001"}};
    for (const auto& m : mapa)
        db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, ?, ?, ?)", QString::fromUtf8(m.concepto),
                      QString::fromUtf8(m.detalle), QString::fromUtf8(m.cuenta));
    ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, Estado().FechaSistema); };
    Estado().ModoFuncionamiento = 3;
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Comision Estilista', '10')");
    db().Ejecutar("INSERT INTO TERCEROS (IDTERCERO, NOMBRE, IdDocumento) VALUES (41, 'Cajero Día', '41')");
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre, acceso) VALUES (41, 541, 'Cajero Día', 'MESERO')");

    dia().Producto("101", "Corte", 25000, "Platos", "Cocina").Producto("201", "Tinte", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);  // 56.000 in cash
    dia().Pedido("8", {{"201", 2}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(2, "Credito Clientes", 12000)}), 0);  // 12.000 on credit
    // Paper for 11.600, of which 1.600 is tax at 16 %, paid from the till.
    db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                  "IDFACTURA, CONCEPTO, CODIGOC) VALUES ('0', 'Papel', 1, 11600, 1600, 'Iva 16', ?, '09:00:00', 'Ana', 'Efectivo', "
                  "'Pagado', '5', 'Compras y Gastos', '513530001')",
                  fecha);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    // Debits and credits of one account in the day's voucher.
    const auto sumas = [&](long long cuenta) {
        Moneda d, c;
        for (auto rs = db().Query("SELECT DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ?", numero, cuenta); !rs.Eof();
             rs.MoveNext()) {
            d += Moneda::DesdeVariant(rs.Campo("DEBITO"));
            c += Moneda::DesdeVariant(rs.Campo("CREDITO"));
        }
        return std::pair{d, c};
    };
    EXPECT_EQ(sumas(414015001), std::pair(Moneda(), Moneda(68000))) << "the day's sales, credited once";
    EXPECT_EQ(sumas(130505001), std::pair(Moneda(12000), Moneda())) << "the sale on credit, owed once";
    EXPECT_EQ(sumas(110505001), std::pair(Moneda(56000), Moneda(11600))) << "cash in for the sales, out for the paper";
    EXPECT_EQ(sumas(513530001), std::pair(Moneda(10000), Moneda())) << "the paper's cost, once and without its tax";
    EXPECT_EQ(sumas(240801005), std::pair(Moneda(1600), Moneda())) << "the paper's tax, once";
    // The stylist's fee: 10 % of 68.000, owed to her once, as pay.
    EXPECT_EQ(sumas(250505001), std::pair(Moneda(), Moneda(6800)));
    EXPECT_EQ(sumas(220101001), std::pair(Moneda(), Moneda()));
    EXPECT_EQ(sumas(236601001), std::pair(Moneda(), Moneda())) << "no difference line";
    const auto t = autocontable::TotalesComprobante(db(), numero);
    EXPECT_EQ(t.debito, t.credito);
    EXPECT_EQ(t.debito, Moneda(56000 + 12000 + 10000 + 1600 + 6800));
}

// A partial closing books a whole voucher too: the sales it credits, the discount it debits and
// the cash received; a final closing of the same date then keeps both closings' figures, and
// each time the voucher balances.
TEST_F(ComprobanteCierre, APartialAndAFinalClosingEachLeaveTheDayVoucherBalanced) {
    const QDate fecha = Estado().FechaSistema;
    const QString numero = autocontable::NumeroAut(fecha);
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, 'Ventas Efectivo', 'Efectivo', '110505001')");
    ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, Estado().FechaSistema); };
    const auto suma = [&](const char* columna, long long codigo) {
        auto rs = db().Query(QStringLiteral("SELECT %1 AS V FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ?").arg(QLatin1String(columna)),
                             numero, codigo);
        Moneda t;
        for (; !rs.Eof(); rs.MoveNext()) t += Moneda::DesdeVariant(rs.Campo("V"));
        return t;
    };
    dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 1}, {"201", 4}});
    ASSERT_EQ(dia().Saldo("7"), Moneda(49000));
    ASSERT_GT(dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", Moneda(42400))}, {}, Moneda(6600)), 0);

    ResultadoCierre r = CerrarDia(true, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto t = autocontable::TotalesComprobante(db(), numero);
    EXPECT_EQ(t.credito, Moneda(49000));
    EXPECT_EQ(t.debito, t.credito);
    EXPECT_EQ(suma("DEBITO", 110505001), Moneda(42400));
    EXPECT_EQ(suma("DEBITO", 417501001), Moneda(6600));

    dia().Pedido("9", {{"201", 1}});
    ASSERT_GT(dia().PagarEfectivo("9"), 0);
    r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    t = autocontable::TotalesComprobante(db(), numero);
    EXPECT_EQ(t.credito, Moneda(55000));
    EXPECT_EQ(t.debito, t.credito);
    EXPECT_EQ(suma("DEBITO", 110505001), Moneda(48400));
    EXPECT_EQ(suma("DEBITO", 417501001), Moneda(6600));
}

// On a station that offers the partial closing every paper of the open day's tables names its
// shift, the first partial closing's included: the hand-over slip, the count, the sales by line
// and the invoice list of a partial closing each carry the shift they cover, and after two
// partial closings the next papers name the second one's time, not the first's.
TEST_F(ComprobanteCierre, EachShiftsPapersNameTheirShift) {
    Estado().CierreParcial = true;
    SegundaConfiguracion().ImprimirCuadreCaja = SegundaConfiguracion().ImprimirVentasLinea = true;
    SegundaConfiguracion().ImprimirRelacionFacturas = true;
    dia().Producto("101", "Bandeja Paisa", 25000);
    const QDate hoy = Reloj::Hoy();
    // The different shift lines of a paper (a grid's column marks left out).
    const auto lineasTurno = [](const QString& texto) {
        QStringList l;
        for (const QString& renglon : texto.split(u'\n'))
            if (renglon.trimmed().startsWith(QStringLiteral("Turno "))) l << QString(renglon).remove(u'|').trimmed();
        l.removeDuplicates();
        return l.join(u'|').toStdString();
    };
    const struct {
        const char* hora;
        bool parcial;
        const char* turno;
    } cierres[] = {
        {"11:00:00", true, "Turno 1 desde la apertura"},
        {"15:30:00", true, "Turno 2 desde las 11:00:00"},
        {"21:00:00", false, "Turno 3 desde las 15:30:00"},
    };
    int mesa = 0;
    for (const auto& c : cierres) {
        SCOPED_TRACE(c.hora);
        const QString m = QString::number(++mesa);
        dia().Pedido(m, {{"101", 1}});
        ASSERT_GT(dia().PagarEfectivo(m), 0);
        Reloj::Fijar(QDateTime(hoy, QTime::fromString(QString::fromLatin1(c.hora), QStringLiteral("HH:mm:ss"))));
        {
            auto captura = InstalarImpresoraCaptura();
            const bool impreso = imprimir(db()).CierreParcial(QStringLiteral("00:00:00"), Moneda());
            QuitarImpresoraCaptura();
            ASSERT_TRUE(impreso);
            EXPECT_EQ(lineasTurno(captura->Texto()), c.turno) << "the hand-over slip";
        }
        const ResultadoCierre r = CerrarDia(c.parcial, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_GE(r.documentos.size(), 3u);
        for (const auto& d : r.documentos) {
            const QString texto = TextoDocumento(QString(), d.documento);
            // The final closing lists the whole day's invoices from the history: no one shift's.
            const bool delDia = !c.parcial && texto.contains(QStringLiteral("RELACION DE FACTURAS"));
            EXPECT_EQ(lineasTurno(texto), delDia ? "" : c.turno) << texto.toStdString();
            // No line of the papers runs past the paper's edge, where a time would lose its seconds.
            for (const LineaImpresa& l : d.documento.lineas)
                EXPECT_LE(l.texto.trimmed().size(), ColumnasPapel(l.estilo, d.documento.papel)) << l.texto.toStdString();
        }
    }
}

// A reservation's deposit is money a customer paid in, never a supplier payment: the day
// journal, the till, the results history of a partial and then a final closing and the day
// voucher all keep it with the customers, and the voucher balances with no difference line.
TEST_F(ComprobanteCierre, AReservationDepositStaysWithWhatCustomersPaidInThroughJournalHistoryAndVoucher) {
    const QDate fecha = Estado().FechaSistema;
    const QString numero = autocontable::NumeroAut(fecha);
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, 'Ventas Efectivo', 'Efectivo', '110505001')");
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable) VALUES (0, 'Proveedores', 'Efectivo', '220501001')");
    ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, Estado().FechaSistema); };
    const auto cuenta = [&](const char* columna, long long codigo) {
        auto rs = db().Query(QStringLiteral("SELECT %1 AS V FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ?").arg(QLatin1String(columna)),
                             numero, codigo);
        Moneda t;
        for (; !rs.Eof(); rs.MoveNext()) t += Moneda::DesdeVariant(rs.Campo("V"));
        return t;
    };
    const auto rvent = [&](const QString& concepto, const QString& nombre) {
        auto rs = db().Query("SELECT VALOR FROM Rvent WHERE FECHA = ? AND CONCEPTO = ? AND NOMBREPRODUCTO = ?", fecha, concepto, nombre);
        Moneda t;
        for (; !rs.Eof(); rs.MoveNext()) t += Moneda::DesdeVariant(rs.Campo("VALOR"));
        return t;
    };
    const auto contar = [&](const QString& sql, const QVariant& p) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + sql, p).Entero("N");
    };

    dia().Producto("101", "Bandeja Paisa", 25000);
    dia().Pedido("7", {{"101", 1}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    const Moneda inicial = DAO_Comandas(db()).saldoInicial();
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    DAO_Reservas().RegistrarReserva(cliente, fecha.addDays(3), "20:00", 6, "", "Aniversario", Moneda(30000), Moneda(), Moneda());

    // The journal and the till.
    EXPECT_EQ(contar("ComanCyG WHERE CONCEPTO = ?", conceptos::kAbonosClientes), 1);
    EXPECT_EQ(contar("ComanCyG WHERE CONCEPTO = ?", conceptos::kPagoProveedores), 0);
    EXPECT_EQ(DAO_ComanCyG().totalPagoProveedores({}).Efectivo, Moneda());
    EXPECT_EQ(DAO_ComanCyG().totalAbonosClientes().Efectivo, Moneda(30000));
    EXPECT_EQ(DAO_Comandas(db()).saldoActual(), inicial + Moneda(55000));

    for (const bool parcial : {true, false}) {
        SCOPED_TRACE(parcial ? "partial closing" : "final closing");
        const ResultadoCierre r = CerrarDia(parcial, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The results history: with the customers' money, nothing under the suppliers.
        EXPECT_EQ(contar("Rvent WHERE CONCEPTO = ?", conceptos::kPagoProveedores), 0);
        EXPECT_EQ(rvent(conceptos::kAbonosClientes, "Efectivo"), Moneda(30000));
        EXPECT_EQ(rvent("Efectivo", "Ingresos Efectivo"), Moneda(55000));
        QString desde = ModuleUtilidades::FechaTexto(fecha), hasta;
        std::vector<RegFilaCierre> filas = DAO_Rvent(db()).DatosCierre(desde, hasta, true);
        const auto abono = std::find_if(filas.begin(), filas.end(), [](const RegFilaCierre& f) {
            return f.Concepto == conceptos::kAbonosClientes;
        });
        ASSERT_NE(abono, filas.end());
        EXPECT_EQ(abono->Indice, 9);  // the block of what customers paid in
        EXPECT_EQ(abono->Valor, Moneda(30000));
        EXPECT_TRUE(std::none_of(filas.begin(), filas.end(), [](const RegFilaCierre& f) { return f.Indice == 8; }));
        // The voucher: the till takes the sale and the deposit, the customers' advances owe the
        // deposit, nothing lands on a supplier account and no difference line is needed.
        const auto t = autocontable::TotalesComprobante(db(), numero);
        EXPECT_EQ(t.debito, t.credito);
        EXPECT_EQ(cuenta("DEBITO", 110505001), Moneda(55000));
        EXPECT_EQ(cuenta("CREDITO", 280505001), Moneda(30000));
        EXPECT_EQ(cuenta("DEBITO", 220501001) + cuenta("CREDITO", 220501001), Moneda());
        EXPECT_EQ(cuenta("DEBITO", 236601001) + cuenta("CREDITO", 236601001), Moneda());
    }
}

// A shop on a new database, as its owner starts it: the starting chart and account map, the
// means a new database offers, and the closing's accounting wired as the program wires it.
class ComprobanteTiendaNueva : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        if (HasFatalFailure()) return;
        dia_ = std::make_unique<DiaNegocio>(db());
        ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, Estado().FechaSistema); };
    }
    void TearDown() override {
        ContabilidadDelCierre() = nullptr;
        dia_.reset();
        CerrarUsuarioSesion();
        PruebaConBaseNueva::TearDown();
    }
    DiaNegocio& dia() { return *dia_; }
    QString Numero() const { return autocontable::NumeroAut(Estado().FechaSistema); }
    // Debits and credits of one account in the day's voucher.
    std::pair<Moneda, Moneda> Cuenta(long long codigo) {
        Moneda d, c;
        for (auto rs = db().Query("SELECT DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ?", Numero(), codigo); !rs.Eof();
             rs.MoveNext()) {
            d += Moneda::DesdeVariant(rs.Campo("DEBITO"));
            c += Moneda::DesdeVariant(rs.Campo("CREDITO"));
        }
        return {d, c};
    }
    // The credits of one account's lines of the day's voucher, in the order they were written.
    std::vector<Moneda> Creditos(long long codigo) {
        std::vector<Moneda> v;
        for (auto rs = db().Query("SELECT CREDITO FROM Konta WHERE NUMEROCOMP = ? AND CODIGO = ? ORDER BY IDKONTA", Numero(), codigo); !rs.Eof();
             rs.MoveNext())
            v.push_back(Moneda::DesdeVariant(rs.Campo("CREDITO")));
        return v;
    }
    // One account of the day's voucher by hand: its debits and credits, and what they are.
    struct SumaAMano {
        long long cuenta;
        long long debito, credito;
        const char* que;
    };
    // Each account as the hand sums say; with `todo`, the voucher holds nothing else: its totals
    // are the sums of these.
    void ComprobarSumasAMano(const std::vector<SumaAMano>& esperadas, bool todo = true) {
        Moneda debitos, creditos;
        for (const auto& e : esperadas) {
            SCOPED_TRACE(e.que);
            EXPECT_EQ(Cuenta(e.cuenta), std::pair(Moneda(e.debito), Moneda(e.credito))) << e.cuenta;
            debitos += Moneda(e.debito);
            creditos += Moneda(e.credito);
        }
        if (!todo) return;
        const auto t = autocontable::TotalesComprobante(db(), Numero());
        EXPECT_EQ(t.debito, debitos) << "no line beyond the hand sums";
        EXPECT_EQ(t.credito, creditos);
    }
    // The whole voucher must stand on the chart: no line without an account of it, none on the
    // difference account, and debits equal to credits.
    void VoucherSobreElPlan() {
        for (auto rs = db().Query("SELECT CODIGO, NOMBRE, DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND (CODIGO IS NULL OR "
                                  "CODIGO = 236601001 OR NOT EXISTS (SELECT 1 FROM Puc WHERE Puc.Codigo = Konta.CODIGO))",
                                  Numero());
             !rs.Eof(); rs.MoveNext())
            ADD_FAILURE() << "line off the chart or a difference: " << rs.Texto("CODIGO").toStdString() << " "
                          << rs.Texto("NOMBRE").toStdString() << " " << rs.Texto("DEBITO").toStdString() << "/"
                          << rs.Texto("CREDITO").toStdString();
        const auto t = autocontable::TotalesComprobante(db(), Numero());
        EXPECT_EQ(t.debito, t.credito);
        EXPECT_GT(t.debito, Moneda());
    }

private:
    std::unique_ptr<DiaNegocio> dia_;
};

// A chart made before the taxes were filed apart gets their accounts, under their parents, when
// the schema is brought up to date; the accounts it has keep the names their owner gave them.
TEST_F(ComprobanteTiendaNueva, AnOlderChartGetsTheAccountsEachTaxIsFiledOn) {
    db().Ejecutar("DELETE FROM Puc WHERE Codigo IN (240801002, 240801003, 240801006, 240801007, 2464, 246405, 246405001, 246405005)");
    db().Ejecutar("UPDATE Puc SET Nombre = 'IVA ventas' WHERE Codigo = 240801001");
    db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'chart'");
    AplicarEsquema(db(), {EsquemaChart()});
    const auto nombre = [&](long long codigo) {
        auto rs = db().Query("SELECT Nombre FROM Puc WHERE Codigo = ?", codigo);
        return rs.Eof() ? QString() : rs.Texto("Nombre");
    };
    EXPECT_EQ(nombre(2464), "IMPUESTO AL CONSUMO");
    EXPECT_EQ(nombre(246405001), "Impuesto al Consumo por Pagar");
    EXPECT_EQ(nombre(246405005), "Impuesto al Consumo Pagado en Compras");
    EXPECT_EQ(nombre(240801002), "Impuesto Generado en Ventas 5%");
    EXPECT_EQ(nombre(240801006), "Impuesto Descontable Compras 19%");
    EXPECT_EQ(nombre(240801001), "IVA ventas");
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Puc WHERE Codigo = 240801001").Entero("N"), 1);
    // Once brought up, a second start adds nothing the owner removed since.
    db().Ejecutar("DELETE FROM Puc WHERE Codigo = 240801003");
    AplicarEsquema(db(), {EsquemaChart()});
    EXPECT_TRUE(nombre(240801003).isEmpty());
}

// Every account the map and the program's fixed postings name is an auxiliary of the starting
// chart, with its class, group, account and sub-account above it.
TEST_F(ComprobanteTiendaNueva, ANewDatabaseHoldsTheChartAndTheMapOfEveryPosting) {
    QStringList cuentas = {"110505001", "111005001", "130505001", "140505001", "220101001", "236601001", "237095001", "240801001",
                           "240801005", "240801010", "240801015", "280505001", "414015001", "417501001", "429505001", "429506001",
                           "510595001", "511095001", "620501001", "240801002", "240801003", "240801006", "240801007",
                           "246405001", "246405005", "138095001"};
    long long filasMapa = 0;
    for (auto rs = db().Query("SELECT Concepto, Detalle, CodigoContable FROM XX0101 ORDER BY Orden, Id"); !rs.Eof(); rs.MoveNext()) {
        cuentas << rs.Texto("CodigoContable");
        ++filasMapa;
    }
    EXPECT_GE(filasMapa, 13);
    for (const QString& cuenta : cuentas) {
        SCOPED_TRACE(cuenta.toStdString());
        EXPECT_EQ(cuenta.size(), 9);
        for (const int largo : {1, 2, 4, 6, 9}) {
            auto rs = db().Query("SELECT Nombre FROM Puc WHERE Codigo = ?", cuenta.left(largo).toLongLong());
            ASSERT_FALSE(rs.Eof()) << "missing " << cuenta.left(largo).toStdString();
            EXPECT_FALSE(rs.Texto("Nombre").trimmed().isEmpty());
        }
    }
    // The tips accounts come in their order: the staff's account first, then the till.
    auto propinas = db().Query("SELECT CodigoContable FROM XX0101 WHERE Concepto = 'Propinas Efectivo' ORDER BY Orden, Id");
    ASSERT_FALSE(propinas.Eof());
    EXPECT_EQ(propinas.Texto("CodigoContable"), "237095001");
}

// A day sold by every means a new database offers and closed once: each receipt lands on its
// own account, against sums made by hand, and the voucher needs no difference line.
TEST_F(ComprobanteTiendaNueva, ADayClosedFromANewDatabaseBooksEachMeansOnItsAccount) {
    dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);  // 56.000
    dia().Pedido("8", {{"201", 2}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 12000)}), 0);
    dia().Pedido("9", {{"101", 1}});
    ASSERT_GT(dia().Pagar("9", {DiaNegocio::Medio(2, "Credito Clientes", 25000)}), 0);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.diferenciaComprobante, Moneda()) << "nothing to tell";
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(93000)));
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(56000), Moneda()));
    EXPECT_EQ(Cuenta(111005001), std::pair(Moneda(12000), Moneda()));
    EXPECT_EQ(Cuenta(130505001), std::pair(Moneda(25000), Moneda()));
    VoucherSobreElPlan();
}

// Tips and delivery fees come with the bills but are no sale: the till or the card takes them,
// the staff's tips account owes the tips and the delivery income earns the fees.
TEST_F(ComprobanteTiendaNueva, TipsAndDeliveryFeesReachTheirAccountsByMeans) {
    dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 61000)}, Moneda(5000)), 0);  // 56.000 and a 5.000 tip
    dia().Pedido("8", {{"201", 2}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 13000)}, Moneda(1000)), 0);  // 12.000 and a 1.000 tip
    const QString domicilio = IdCuentaDomicilio(1);
    dia().Pedido(domicilio, {{"101", 1}});
    ASSERT_GT(dia().Pagar(domicilio, {DiaNegocio::Medio(0, "Efectivo", 28000)}, Moneda(3000)), 0);  // 25.000 and a 3.000 fee
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(93000)));
    EXPECT_EQ(Cuenta(237095001), std::pair(Moneda(), Moneda(6000))) << "the tips, owed to the staff";
    EXPECT_EQ(Cuenta(414015002), std::pair(Moneda(), Moneda(3000))) << "the delivery fee, earned";
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(56000 + 5000 + 25000 + 3000), Moneda()));
    EXPECT_EQ(Cuenta(111005001), std::pair(Moneda(13000), Moneda()));
    VoucherSobreElPlan();
}

// Taxes worked out on each line to the ten-thousandth, as the order screen works them out, are
// booked, listed and counted as the invoices show them: whole pesos per invoice, then added.
// Three beers of 6.000 at 8% carry 444,4444 of tax each: each invoice shows 444 of tax and
// 5.556 of base, so the shift's figures are 1.332 and 16.668, never a rounding of 1.333,33.
TEST_F(ComprobanteTiendaNueva, EveryLedgerLineIsWholePesosAndTheDocumentsAddUpTheirInvoices) {
    DAO_XX0100().VariablesEntorno();  // the new shop's regime lists base and tax
    SegundaConfiguracion().ImprimirRelacionFacturas = true;
    SegundaConfiguracion().ImprimirCuadreCaja = true;
    dia().Producto("201", "Cerveza", 6000, "Bebidas", "Bar", 8).Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8);
    const auto comoLaPantalla = [&](const QString& mesa) {
        for (auto rs = db().Query("SELECT IDCOMANDA, VALOR FROM Comandas WHERE IDMESA = ? AND CONCEPTO = 'Ventas'", mesa); !rs.Eof(); rs.MoveNext()) {
            const Moneda valor = Moneda::DesdeVariant(rs.Campo("VALOR")), impuesto = Catalogo::ImpuestoContenido(valor, 8);
            db().Ejecutar("UPDATE Comandas SET IMPVR = ?, BIMP = ? WHERE IDCOMANDA = ?", impuesto, valor - impuesto, rs.Campo("IDCOMANDA"));
        }
    };
    const auto documento = [](const ResultadoCierre& r, const char* titulo) {
        for (const auto& d : r.documentos)
            if (const QString t = TextoDocumento(QString(), d.documento); t.contains(QString::fromUtf8(titulo))) return t;
        return QString();
    };
    const auto renglon = [](const QString& t, const QString& inicio) {
        for (const QString& l : t.split(u'\n'))
            if (l.trimmed().startsWith(inicio)) return l.left(l.lastIndexOf(u'|')).simplified();
        return QString();
    };
    const auto librosEnteros = [&] {
        for (auto rs = db().Query("SELECT CODIGO, DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ?", Numero()); !rs.Eof(); rs.MoveNext())
            for (const char* lado : {"DEBITO", "CREDITO"}) {
                const Moneda m = Moneda::DesdeVariant(rs.Campo(lado));
                EXPECT_EQ(m, m.PesosPar()) << rs.Texto("CODIGO").toStdString() << " " << lado;
            }
    };
    for (const char* mesa : {"7", "8", "9"}) {
        dia().Pedido(mesa, {{"201", 1}});
        comoLaPantalla(mesa);
        ASSERT_GT(dia().PagarEfectivo(mesa), 0);
    }
    ResultadoCierre r = CerrarDia(true, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    librosEnteros();
    EXPECT_EQ(Cuenta(246405001), std::pair(Moneda(), Moneda(3 * 444)));
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(3 * 5556)));
    const QString lista = documento(r, "RELACION DE FACTURAS"), cuadre = documento(r, "SALDO ACTUAL");
    EXPECT_EQ(renglon(lista, "TOTAL"), "TOTAL 16.668 1.332 18.000") << lista.toStdString();
    EXPECT_EQ(renglon(cuadre, "Base 8"), "Base 8 16.668") << cuadre.toStdString();
    EXPECT_EQ(renglon(cuadre, "8 "), "8 1.332") << cuadre.toStdString();

    // The final closing's shift: two plates of 25.000 (3.703,7037 of tax: the invoice shows
    // 3.704), and a beer with 1.000 off the bill: its 5.000 carry 4.630 of base and 370 of tax,
    // and the discount took 74 of tax off with it (444 before it).
    dia().Pedido("10", {{"101", 2}});
    comoLaPantalla("10");
    ASSERT_GT(dia().PagarEfectivo("10"), 0);
    dia().Pedido("11", {{"201", 1}});
    comoLaPantalla("11");
    const int descontada = dia().Pagar("11", {DiaNegocio::Medio(0, "Efectivo", 5000)}, {}, Moneda(1000));
    ASSERT_GT(descontada, 0);
    // A supplier's invoice of 5.472 with 19% of VAT paid in cash, as the purchase screen stores
    // it: 4.598,3193 of base and 873,6807 of tax. The ledger books it as the invoice shows it:
    // 874 of tax and 4.598 of cost.
    const Moneda compra(5472), baseCompra = CalculoCompra::BaseDesdeTotal(compra, true, 19, Moneda());
    ASSERT_NE(baseCompra, baseCompra.PesosPar()) << "the fixture needs a fraction";
    db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CODIGOAB, CANTIDAD, VALOR, IMP, IMPVR, IMPX, FECHA, HORA, MESERO, ESPECIE, "
                  "ESTADO, IDFACTURA, CONCEPTO, CODIGOC, TERCERO) VALUES ('87', 'LIMONES', '0', 1, ?, ?, ?, 'IVA', ?, '09:00:00', 'Ana', "
                  "'Efectivo', 'Cancelado', '5', 'Compras y Gastos', '620501001', '0')",
                  compra, compra, compra - baseCompra, Estado().FechaSistema);
    r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    librosEnteros();
    EXPECT_EQ(Cuenta(620501001), std::pair(Moneda(4598), Moneda()));
    EXPECT_EQ(Cuenta(240801006), std::pair(Moneda(874), Moneda())) << "the 19% VAT, deductible";
    EXPECT_EQ(Cuenta(246405001), std::pair(Moneda(), Moneda(3 * 444 + 3704 + 370)));
    EXPECT_EQ(Cuenta(240801001), std::pair(Moneda(), Moneda())) << "no VAT was sold";
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(3 * 5556 + 50000 - 3704 + 6000 - 444)));
    EXPECT_EQ(Cuenta(417501001), std::pair(Moneda(1000 - 74), Moneda()));
    EXPECT_EQ(Cuenta(110505001).first - Cuenta(110505001).second, Moneda(18000 + 50000 + 5000 - 5472));
    // The whole day's list: each invoice's base and tax beside what it charged.
    const QString listaDia = documento(r, "RELACION DE FACTURAS");
    QString filaDescontada;
    for (const QString& l : listaDia.split(u'\n'))
        if (filaDescontada.isEmpty() && l.simplified().startsWith(QString::number(descontada) + u' '))
            filaDescontada = l.left(l.lastIndexOf(u'|')).simplified();
    EXPECT_EQ(filaDescontada, QString::number(descontada) + " 4.630 370 5.000") << listaDia.toStdString();
    EXPECT_EQ(renglon(listaDia, "TOTAL"), "TOTAL 67.594 5.406 73.000") << listaDia.toStdString();
    VoucherSobreElPlan();
}

// A delivery is a delivery whichever road the cashier takes on the order screen: stored with
// "Registrar Domicilio" and paid from the list, or paid at once in the delivery mode. Both
// invoices print the delivery fee and the customer, the cash office counts both fees as
// deliveries and no tip, and the ledger earns both on the delivery income.
TEST_F(ComprobanteTiendaNueva, ADeliveryPaidAtOnceIsBookedPrintedAndCountedAsARegisteredOne) {
    dia().Producto("101", "Bandeja Paisa", 25000);
    const int cliente = static_cast<int>(db().Query("INSERT INTO TERCEROS (IdDocumento, Nombre, Telefono1, Direccion) VALUES "
                                                    "('7001', 'Lucía Pérez', '3005551212', 'Cra 5 # 10-20') RETURNING IDTERCERO")
                                             .Entero("IDTERCERO"));
    const Moneda cargo(4000);
    SegundaConfiguracion().ValorDomicilio = cargo;
    const auto vender = [&](bool registrar) {
        LogicaPedidoMostrador pedido;
        pedido.IdClienteCuenta = cliente;
        pedido.Cuenta().Estado().IdClienteDomicilio = QString::number(cliente);
        pedido.Cuenta().ModoDomicilio = true;
        EXPECT_TRUE(pedido.Cuenta().PulsarProducto({"Bandeja Paisa", 101, Moneda(25000), Moneda(), "", "Cocina", "Platos", 0}));
        pedido.Cuenta().CalcularTotalesCuenta();
        EXPECT_EQ(pedido.Cuenta().Estado().ValorPropina, cargo) << "the screen shows the delivery fee";
        if (registrar) {
            EXPECT_EQ(TipoDeCuenta(pedido.RegistrarDomicilio(medios::kEfectivo)), TipoCuenta::Domicilio);
        }
        CobroCuenta& cobro = pedido.Cobro();
        cobro.Iniciar(Moneda(25000), cargo);
        cobro.ElegirMedio(0, medios::kEfectivo);
        cobro.RegistrarValorPago(Moneda(25000) + cargo);
        respondedor().respuestas = {true};
        EXPECT_TRUE(cobro.Confirmar());
        DatosCobro datos = pedido.Datos(QString());
        const int n = pedido.Facturacion().FacturarCuenta(pedido.Cuenta().Modelo(), cobro, datos, pedido.Cuenta().Estado());
        EXPECT_GT(n, 0);
        return std::pair(n, pedido.Cuenta().Estado().MesaActual);
    };
    const auto [registrada, mesaRegistrada] = vender(true);
    const auto [alInstante, mesaAlInstante] = vender(false);
    ASSERT_GT(registrada, 0);
    ASSERT_GT(alInstante, 0);
    EXPECT_EQ(TipoDeCuenta(mesaAlInstante), TipoCuenta::Domicilio);

    // The invoices: the same lines but for their numbers.
    const auto factura = [&](int n, QString mesa) {
        auto captura = InstalarImpresoraCaptura();
        QString titulo;
        EXPECT_TRUE(imprimir(db()).Factura(n, mesa, QString(), titulo, QString()));
        QuitarImpresoraCaptura();
        // The invoice's and the delivery's numbers are the only lines that differ.
        return captura->Texto()
            .replace(QRegularExpression(QStringLiteral("No %1 ").arg(n)), "No N ")
            .replace(QRegularExpression(QStringLiteral("Domicilio +%1 ").arg(NumeroEnSuTipo(mesa))), "Domicilio D ");
    };
    const QString impresa = factura(registrada, mesaRegistrada);
    EXPECT_EQ(factura(alInstante, mesaAlInstante), impresa);
    EXPECT_TRUE(impresa.contains("domicilio")) << impresa.toStdString();
    EXPECT_FALSE(impresa.contains("propina", Qt::CaseInsensitive)) << impresa.toStdString();
    EXPECT_TRUE(impresa.contains("Lucía Pérez")) << impresa.toStdString();

    // The cash office: two delivery fees received in cash, no tip.
    for (const int n : {registrada, alInstante}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Moneda::DesdeVariant(db().Query("SELECT SUM(VALOR) AS V FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO = ?", n,
                                                  conceptos::kRecibidoDomicilio)
                                           .Campo("V")),
                  -cargo);
    }
    EXPECT_EQ(DAO_Comandas(db()).MensajePropinas(), "No hay propinas registradas");

    // The ledger: both fees earned, nothing owed to the staff.
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(414015002), std::pair(Moneda(), cargo * 2));
    EXPECT_EQ(Cuenta(237095001), std::pair(Moneda(), Moneda()));
    EXPECT_EQ(Cuenta(110505001), std::pair((Moneda(25000) + cargo) * 2, Moneda()));
    VoucherSobreElPlan();
}

// The day's taxed sales closed in two parts book what one closing of the whole day books: the
// sales net of their tax once, and each closing's tax once.
TEST_F(ComprobanteTiendaNueva, APartialAndAFinalClosingBookTheSalesNetOfTaxOnce) {
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8);
    const auto impoconsumo = [&] { db().Ejecutar("UPDATE Comandas SET IMPX = 'Impoconsumo' WHERE CONCEPTO = 'Ventas'"); };
    dia().Pedido("7", {{"101", 2}});  // 50.000 of which 3.704 is tax
    impoconsumo();
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    ResultadoCierre r = CerrarDia(true, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(50000 - 3704)));
    EXPECT_EQ(Cuenta(246405001), std::pair(Moneda(), Moneda(3704)));
    dia().Pedido("8", {{"101", 1}});  // 25.000 of which 1.852 is tax
    impoconsumo();
    ASSERT_GT(dia().PagarEfectivo("8"), 0);
    r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(75000 - 5556)));
    EXPECT_EQ(Cuenta(246405001), std::pair(Moneda(), Moneda(5556)));
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(75000), Moneda()));
    // Each closing's lines hold its own shift: the partial's sales line is not rewritten and the
    // final's carries no tax.
    EXPECT_EQ(Creditos(414015001), (std::vector<Moneda>{Moneda(50000 - 3704), Moneda(25000 - 1852)}));
    EXPECT_EQ(Creditos(246405001), (std::vector<Moneda>{Moneda(3704), Moneda(1852)}));
    VoucherSobreElPlan();
}

// The rows of third parties' accounts a day writes (a sale on credit, a purchase on credit, a
// commission) are no supplier notes: the receipts and the purchases book the first two, the
// commission is an expense owed to the stylist, and no line goes to an account 0.
TEST_F(ComprobanteTiendaNueva, ThirdPartyRowsAreNoNotesAndNothingLandsOnAccountZero) {
    dia().Producto("101", "Bandeja Paisa", 25000).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"201", 2}});
    const int factura = dia().Pagar("7", {DiaNegocio::Medio(2, "Credito Clientes", 12000)});
    ASSERT_GT(factura, 0);
    Moneda credito(12000), compra(30000), comision(6800);
    // As the order screen books a sale on credit, a purchase on credit and the closing a fee.
    DAO_CxPg().RegistrarDebito(1, "Cajero Día", credito, QStringLiteral("Consumo Factura N° %1").arg(factura), "ND", QString::number(factura));
    DAO_CxPg().registrarCredito(1, "Cajero Día", compra, "Compras Proveedor", "ND", "77");
    DAO_CxPg().registrarCredito(1, "Cajero Día", comision, "COMISION", "NC", QString());
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(130505001), std::pair(Moneda(12000), Moneda())) << "the sale on credit, owed once";
    EXPECT_EQ(Cuenta(220101001), std::pair(Moneda(), Moneda())) << "no supplier is owed anything here";
    EXPECT_EQ(Cuenta(250505001), std::pair(Moneda(), Moneda(6800))) << "the fee, owed to the stylist as pay";
    EXPECT_EQ(Cuenta(511095001), std::pair(Moneda(6800), Moneda())) << "the fee, an expense";
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Konta WHERE COALESCE(CODIGO, 0) = 0").Entero("N"), 0);
    VoucherSobreElPlan();
}

// A whole day from a new database, as an owner tries it: sales by every means, tips, a delivery
// fee, a reservation deposit, a sale on credit, a purchase in cash and one on credit, closed in
// two parts. Every line of the day's voucher is checked against sums made by hand, on accounts
// of the starting chart, with no difference line and nothing on account 0.
TEST_F(ComprobanteTiendaNueva, AWholeDayClosedInTwoPartsBooksEveryAmountOnItsAccount) {
    const QDate fecha = Estado().FechaSistema;
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    const auto compra = [&](const char* nombre, double valor, double impuesto, const char* impx, const char* especie, const char* cuenta) {
        db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                      "IDFACTURA, CONCEPTO, CODIGOC) VALUES ('0', ?, 1, ?, ?, ?, ?, '09:00:00', 'Ana', ?, 'Pagado', '5', 'Compras y Gastos', ?)",
                      nombre, valor, impuesto, impx, fecha, especie, cuenta);
    };
    // Morning.
    dia().Pedido("7", {{"101", 2}, {"201", 1}});  // 56.000, of which 3.704 is tax
    ASSERT_GT(dia().Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 61000)}, Moneda(5000)), 0);
    dia().Pedido("8", {{"201", 2}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 13000)}, Moneda(1000)), 0);
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    DAO_Reservas().RegistrarReserva(cliente, fecha.addDays(3), "20:00", 6, "", "Aniversario", Moneda(30000), Moneda(), Moneda());
    compra("Papel", 11600, 1600, "Iva 16", "Efectivo", "519530001");
    ResultadoCierre r = CerrarDia(true, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Afternoon.
    const QString domicilio = IdCuentaDomicilio(1);
    dia().Pedido(domicilio, {{"101", 1}});  // 25.000, of which 1.852 is tax, and a 3.000 fee
    ASSERT_GT(dia().Pagar(domicilio, {DiaNegocio::Medio(0, "Efectivo", 28000)}, Moneda(3000)), 0);
    dia().Pedido("9", {{"201", 2}});
    const int credito = dia().Pagar("9", {DiaNegocio::Medio(2, "Credito Clientes", 12000)});
    ASSERT_GT(credito, 0);
    Moneda debe(12000);
    DAO_CxPg().RegistrarDebito(1, "Cajero Día", debe, QStringLiteral("Consumo Factura N° %1").arg(credito), "ND", QString::number(credito));
    compra("Carne", 40000, 0, "0", "Crédito", "519595001");
    r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    const Moneda impuestos(3704 + 1852);
    ComprobarSumasAMano({
        {414015001, 0, 105000 - 5556, "the day's sales, net of their tax"},
        {246405001, 0, 5556, "the sales consumption tax, once"},
        {110505001, 56000 + 5000 + 30000 + 25000 + 3000, 11600, "the till: sales, tip, deposit, delivery; the paper out"},
        {111005001, 13000, 0, "the card: sale and tip"},
        {130505001, 12000, 0, "the sale on credit"},
        {237095001, 0, 6000, "the tips, owed to the staff"},
        {414015002, 0, 3000, "the delivery fee"},
        {280505001, 0, 30000, "the deposit, owed to the customer"},
        {519530001, 10000, 0, "the paper, without its tax"},
        {240801005, 1600, 0, "the paper's tax"},
        {519595001, 40000, 0, "the meat"},
        {220101001, 0, 40000, "the meat, owed to the supplier"},
    });
    EXPECT_EQ(impuestos, Moneda(5556));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Konta WHERE COALESCE(CODIGO, 0) = 0").Entero("N"), 0);
    VoucherSobreElPlan();
}

// A means the account map does not know leaves its receipts off the voucher: the difference line
// takes them and the closing's result carries it, for the cash office to tell.
TEST_F(ComprobanteTiendaNueva, AMeansWithoutAnAccountLeavesADifferenceTheClosingReports) {
    db().Ejecutar("DELETE FROM XX0101 WHERE Concepto = 'Ventas Tarjeta' AND Detalle = 'Tarjeta'");
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("8", {{"201", 2}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 12000)}), 0);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.diferenciaComprobante, Moneda(12000));
    EXPECT_EQ(Cuenta(236601001), std::pair(Moneda(12000), Moneda()));
}

// A deposit by a means the map does not name is still owed to its customer: its money falls to
// the difference line, which the closing reports, instead of leaving the books without a word.
TEST_F(ComprobanteTiendaNueva, ADepositByAMeansMissingFromTheMapIsOwedAndTheClosingReportsIt) {
    db().Ejecutar("DELETE FROM XX0101 WHERE Concepto = 'Ventas Tarjeta' AND Detalle = 'Consignacion'");
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    DAO_Reservas().RegistrarReserva(cliente, Estado().FechaSistema.addDays(3), "20:00", 6, "", "Aniversario", Moneda(), Moneda(),
                                    Moneda(40000));
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(280505001), std::pair(Moneda(), Moneda(40000)));
    EXPECT_EQ(Cuenta(236601001), std::pair(Moneda(40000), Moneda()));
    EXPECT_EQ(r.diferenciaComprobante, Moneda(40000));
}

// A means added in the settings gets its own row of the map, on the account of the card's row;
// a bill paid with it then lands there and the voucher needs no difference.
TEST_F(ComprobanteTiendaNueva, AMeansAddedInTheSettingsBooksOnTheCardsAccount) {
    const QString vr = DAO_Configuracion().AgregarMedioPago(QStringLiteral("Nequi"));
    EXPECT_EQ(db().Query("SELECT CodigoContable FROM XX0101 WHERE Concepto = 'Ventas Tarjeta' AND Detalle = 'Nequi'").Texto("CodigoContable"),
              "111005001");
    // Added again under another spelling, it keeps its one row.
    EXPECT_FALSE(DarCuentaMedioPago(db(), QStringLiteral("NEQUI")));
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("8", {{"201", 3}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(vr.toInt(), "Nequi", 18000)}), 0);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    EXPECT_EQ(Cuenta(111005001), std::pair(Moneda(18000), Moneda()));
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(18000)));
    VoucherSobreElPlan();
}

// A map made before deposits by transfer were booked receives that means' row when the database
// is opened; a map that has it, or an owner's map without a card row, is left as it is.
TEST_F(ComprobanteTiendaNueva, OpeningAnOlderMapAddsTheTransferRowOnlyWhereItIsMissing) {
    const auto filas = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT Detalle, CodigoContable FROM XX0101 WHERE Concepto = 'Ventas Tarjeta' AND Detalle LIKE 'Consig%' "
                                  "ORDER BY Id");
             !rs.Eof(); rs.MoveNext())
            l << rs.Texto("Detalle") + u'|' + rs.Texto("CodigoContable");
        return l;
    };
    const auto reabrir = [&] {
        db().Ejecutar("UPDATE ESQUEMA_VERSION SET VERSION = 0 WHERE MODULO = 'autoaccounting'");
        AplicarEsquema(db(), {EsquemaAutoaccounting()});
    };
    reabrir();
    EXPECT_EQ(filas(), QStringList{"Consignacion|111005001"}) << "present: not added twice";
    db().Ejecutar("DELETE FROM XX0101 WHERE Detalle = 'Consignacion'");
    db().Ejecutar("UPDATE XX0101 SET CodigoContable = '111005002' WHERE Concepto = 'Ventas Tarjeta' AND Detalle = 'Tarjeta'");
    reabrir();
    EXPECT_EQ(filas(), QStringList{"Consignacion|111005002"}) << "on the card's own account";
    db().Ejecutar("DELETE FROM XX0101");
    reabrir();
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM XX0101").Entero("N"), 0) << "an emptied map stays empty";
}

// A reservation's deposit paid partly in cash, by card and into the bank: each part is booked
// once on its means' account against the customers' advances, and only the cash enters the
// drawer's balance and the closing's cash figures.
TEST_F(ComprobanteTiendaNueva, AReservationDepositByEveryMeansIsBookedOnItsAccountAndOnlyTheCashEntersTheTill) {
    const Moneda inicial = DAO_Comandas(db()).saldoActual();
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    DAO_Reservas().RegistrarReserva(cliente, Estado().FechaSistema.addDays(3), "20:00", 6, "", "Aniversario", Moneda(30000),
                                    Moneda(20000), Moneda(10000));
    EXPECT_EQ(DAO_Comandas(db()).saldoActual(), inicial + Moneda(30000)) << "only the cash is in the drawer";
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(db().Query("SELECT VALOR FROM Rvent WHERE CONCEPTO = 'Efectivo' AND NOMBREPRODUCTO = 'Ingresos Efectivo'").Campo("VALOR"),
              Moneda(30000).aVariant());
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(30000), Moneda())) << "the cash";
    EXPECT_EQ(Cuenta(111005001), std::pair(Moneda(30000), Moneda())) << "the card and the bank deposit";
    EXPECT_EQ(Cuenta(280505001), std::pair(Moneda(), Moneda(60000))) << "the whole deposit, owed to the customer";
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}

// A deposit applied to an invoice is that invoice's payment by the reservations means, booked
// once: the money it came in as stays owed to the customer, and the fulfilment adds no second
// pair of lines. The starting map gives the means and the customers' advances one account, where
// such a pair would cancel out unseen: here the means has an account of its own.
TEST_F(ComprobanteTiendaNueva, ADepositAppliedToAnInvoiceIsBookedOnceAsItsPayment) {
    constexpr long long kCuentaReservas = 280505003;
    db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (?, 'Reservas Aplicadas')", kCuentaReservas);
    ASSERT_EQ(db().Ejecutar("UPDATE XX0101 SET CodigoContable = ? WHERE Concepto = 'Ventas Tarjeta' AND Detalle = 'Reservas'",
                            QString::number(kCuentaReservas)),
              1);
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    const long long reserva =
        DAO_Reservas().RegistrarReserva(cliente, Estado().FechaSistema, "20:00", 2, "", "Cena", Moneda(30000), Moneda(), Moneda());
    ASSERT_GT(reserva, 0);
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("7", {{"201", 5}});
    const int factura = dia().Pagar("7", {DiaNegocio::Medio(6, "Reservas", 30000)});
    ASSERT_GT(factura, 0);
    ASSERT_TRUE(DAO_Reservas().Cumplir(reserva, factura));
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(30000), Moneda())) << "the deposit's cash, once";
    EXPECT_EQ(Cuenta(280505001), std::pair(Moneda(), Moneda(30000))) << "the deposit, owed to the customer";
    EXPECT_EQ(Cuenta(kCuentaReservas), std::pair(Moneda(30000), Moneda())) << "the invoice paid by the deposit";
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}

// Cash taken out of the till and cash brought into it move between the till and the account of
// the transfers; the day's net is booked once.
TEST_F(ComprobanteTiendaNueva, CashTransfersMoveBetweenTheTillAndTheTransfersAccount) {
    dia().Producto("101", "Bandeja Paisa", 25000);
    dia().Pedido("7", {{"101", 2}});
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    QString detalle = QStringLiteral("Consignacion");
    Moneda sale(30000), entra(5000);
    DAO_ComanCyG().RegistrarTraslado(QStringLiteral("ENTREGAR EFECTIVO"), sale, detalle);
    DAO_ComanCyG().RegistrarTraslado(QStringLiteral("RECIBIR EFECTIVO"), entra, detalle);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(50000), Moneda(25000)));
    EXPECT_EQ(Cuenta(110510001), std::pair(Moneda(25000), Moneda()));
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}

// A sale on credit collected the same day and a supplier paid from the till: the customer's
// debt is booked and settled, the supplier's debt paid, each against the till.
TEST_F(ComprobanteTiendaNueva, ACollectedCreditAndAPaidSupplierSettleTheirAccounts) {
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("9", {{"201", 2}});
    const int factura = dia().Pagar("9", {DiaNegocio::Medio(2, "Credito Clientes", 12000)});
    ASSERT_GT(factura, 0);
    Moneda debe(12000), debemos(20000);
    DAO_CxPg().RegistrarDebito(1, "Cajero Día", debe, QStringLiteral("Consumo Factura N° %1").arg(factura), "ND", QString::number(factura));
    DAO_CxPg().registrarCredito(1, "Cajero Día", debemos, "Saldo Proveedor", "NC", "88");
    for (auto rs = db().Query("SELECT IDCOMANDA FROM CXPG ORDER BY IDCOMANDA"); !rs.Eof(); rs.MoveNext())
        ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(rs.Entero("IDCOMANDA"), "Efectivo"));
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(130505001), std::pair(Moneda(12000), Moneda(12000))) << "owed, then collected";
    EXPECT_EQ(Cuenta(220101001), std::pair(Moneda(20000), Moneda())) << "the supplier paid";
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(12000), Moneda(20000))) << "the till took the collection and paid the supplier";
    EXPECT_EQ(Cuenta(280505001), std::pair(Moneda(), Moneda())) << "a collection is no customer's advance";
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}

// Each payment means a shop may offer books what it received on the account the starting map
// gives it: a courtesy is an expense, a prepaid consumption or a deposit used spends what the
// customer paid in, an employee's credit is owed by the employee.
TEST_F(ComprobanteTiendaNueva, EachMeansOfTheStartingMapBooksOnItsOwnAccount) {
    const struct {
        int codigo;
        const char* medio;
        long long cuenta;
    } casos[] = {{3, "Cortesia", 519520001}, {4, "Pre-Pago", 280505002}, {5, "Credito Empleados", 136595001},
                 {6, "Reservas", 280505001}, {7, "Cheque", 111005001}};
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    int mesa = 20;
    for (const auto& c : casos) {
        const QString m = QString::number(++mesa);
        dia().Pedido(m, {{"201", 1}});
        ASSERT_GT(dia().Pagar(m, {DiaNegocio::Medio(c.codigo, QString::fromUtf8(c.medio), 6000)}), 0) << c.medio;
    }
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(414015001), std::pair(Moneda(), Moneda(6000 * static_cast<int>(std::size(casos)))));
    for (const auto& c : casos) EXPECT_EQ(Cuenta(c.cuenta), std::pair(Moneda(6000), Moneda())) << c.medio;
    VoucherSobreElPlan();
}

// A sale on credit collected the same day, by each road and means: the collection leaves the
// account the sale was booked on (a customer's or an employee's), and the means it came in by
// takes the money, the till or the card's bank alike. Nothing is left for a difference line.
struct CasoCobro {
    const char* caso;
    int codigo;
    const char* credito;
    long long deuda;
    bool cuentaEntera;
    const char* especie;
    long long medio;
};
const CasoCobro kCasosCobro[] = {
    {"a customer's credit, one entry in cash", 2, "Credito Clientes", 130505001, false, "Efectivo", 110505001},
    {"an employee's credit, one entry in cash", 5, "Credito Empleados", 136595001, false, "Efectivo", 110505001},
    {"an employee's credit, the whole account by card", 5, "Credito Empleados", 136595001, true, "Tarjeta", 111005001},
    {"a customer's credit, the whole account by card", 2, "Credito Clientes", 130505001, true, "Tarjeta", 111005001},
};
void PrintTo(const CasoCobro& c, std::ostream* os) { *os << c.caso; }
class CobroTiendaNueva : public ComprobanteTiendaNueva, public ::testing::WithParamInterface<CasoCobro> {};

TEST_P(CobroTiendaNueva, ACollectionLeavesTheAccountOfItsSaleAndEntersByItsMeans) {
    const CasoCobro& c = GetParam();
    SCOPED_TRACE(c.caso);
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("9", {{"201", 2}});
    const int factura = dia().Pagar("9", {DiaNegocio::Medio(c.codigo, QString::fromUtf8(c.credito), 12000)});
    ASSERT_GT(factura, 0);
    Moneda debe(12000);
    DAO_CxPg().RegistrarDebito(1, "Cajero Día", debe, QStringLiteral("Consumo Factura N° %1").arg(factura), "ND", QString::number(factura));
    if (c.cuentaEntera)
        ASSERT_EQ(DAO_CxPg().PagarCuentaTercero(1, "Tercero Uno", Estado().FechaSistema, QString::fromUtf8(c.especie)).Entradas, 1);
    else
        ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(db().Query("SELECT MAX(IDCOMANDA) AS ID FROM CXPG").Entero("ID"), QString::fromUtf8(c.especie)));
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(c.deuda), std::pair(Moneda(12000), Moneda(12000))) << "owed, then collected";
    for (const long long otra : {130505001LL, 136595001LL}) {
        if (otra != c.deuda) {
            EXPECT_EQ(Cuenta(otra), std::pair(Moneda(), Moneda())) << otra;
        }
    }
    EXPECT_EQ(Cuenta(c.medio), std::pair(Moneda(12000), Moneda())) << "the money came in by its means";
    EXPECT_EQ(Cuenta(280505001), std::pair(Moneda(), Moneda())) << "a collection is no customer's advance";
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}
INSTANTIATE_TEST_SUITE_P(Cobros, CobroTiendaNueva, ::testing::ValuesIn(kCasosCobro));

// Money a customer pays in on a prepaid account, by card or in cash, is owed to the customer on
// the account its consumption spends: a top-up and a sale paid from it meet on one account, and
// a reservation's deposit of the same day stays on the advances' account.
TEST_F(ComprobanteTiendaNueva, ATopUpAndItsConsumptionMeetOnThePrepaidAccount) {
    Moneda tarjeta(20000), efectivo(5000), anticipo(8000);
    DAO_CxPg().registrarCredito(medios::kTerceroPrePago, "Cajero Día", tarjeta, "01 - 4711", medios::kTarjeta, QString(),
                                conceptos::kAbonosClientes);
    DAO_CxPg().registrarCredito(medios::kTerceroPrePago, "Cajero Día", efectivo, "01 - 4711", "Efectivo", QString(),
                                conceptos::kAbonosClientes);
    DAO_CxPg().registrarCredito(1, "Cajero Día", anticipo, "Anticipo", "Efectivo", QString(), conceptos::kAbonosClientes);
    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("21", {{"201", 1}});
    ASSERT_GT(dia().Pagar("21", {DiaNegocio::Medio(4, "Pre-Pago", 6000)}), 0);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(111005001), std::pair(Moneda(20000), Moneda()));
    EXPECT_EQ(Cuenta(110505001), std::pair(Moneda(13000), Moneda()));
    EXPECT_EQ(Cuenta(280505002), std::pair(Moneda(6000), Moneda(25000))) << "paid in 25.000, spent 6.000";
    EXPECT_EQ(Cuenta(280505001), std::pair(Moneda(), Moneda(8000))) << "only the other customer's advance";
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}

// The owner changes the map: a row is refused, with nothing stored, unless it names a concept,
// a case and an account of the chart; a stored change is what the next closing posts to.
TEST_F(ComprobanteTiendaNueva, TheMapTakesOnlyAccountsOfTheChartAndTheClosingPostsToWhatWasStored) {
    MapaCuentas mapa(db());
    const auto filas = mapa.Filas();
    ASSERT_EQ(filas.size(), MapaInicial().size());
    for (const auto& f : filas) EXPECT_FALSE(f.nombreCuenta.isEmpty()) << f.cuenta.toStdString();
    auto tarjeta = std::find_if(filas.begin(), filas.end(), [](const auto& f) { return f.concepto == "Ventas Tarjeta" && f.detalle == "Tarjeta"; });
    ASSERT_NE(tarjeta, filas.end());
    const struct {
        const char *concepto, *detalle, *cuenta, *problema;
    } rechazos[] = {
        {"Ventas Tarjeta", "Tarjeta", "999999999", "La cuenta 999999999 no existe en el plan de cuentas"},
        {"Ventas Tarjeta", "Tarjeta", "11O505001", "Escriba el código de la cuenta"},
        {"Ventas Tarjeta", "Tarjeta", "", "Escriba el código de la cuenta"},
        {" ", "Tarjeta", "110510001", "Escriba el concepto"},
        {"Ventas Tarjeta", "", "110510001", "Escriba el detalle"},
    };
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.cuenta);
        FilaMapaCuentas f = *tarjeta;
        f.concepto = r.concepto;
        f.detalle = r.detalle;
        f.cuenta = r.cuenta;
        EXPECT_EQ(mapa.Guardar(f, "Dueño"), r.problema);
        f.id = 0;
        EXPECT_EQ(mapa.Guardar(f, "Dueño"), r.problema);
    }
    EXPECT_EQ(db().Query("SELECT CodigoContable FROM XX0101 WHERE Id = ?", tarjeta->id).Texto("CodigoContable"), "111005001");
    EXPECT_EQ(mapa.Filas().size(), MapaInicial().size());
    // A code typed with leading zeros is the chart's account.
    FilaMapaCuentas f = *tarjeta;
    f.cuenta = "0110510001";
    ASSERT_EQ(mapa.Guardar(f, "Dueño"), "");
    EXPECT_EQ(f.cuenta, "110510001");
    EXPECT_FALSE(f.nombreCuenta.isEmpty());
    FilaMapaCuentas nueva{0, 99, "Ventas Tarjeta", "Bono", "110510001", {}};
    ASSERT_EQ(mapa.Guardar(nueva, "Dueño"), "");
    EXPECT_GT(nueva.id, 0);
    EXPECT_EQ(mapa.Filas().back().detalle, "Bono");
    EXPECT_TRUE(mapa.Eliminar(nueva.id));
    EXPECT_FALSE(mapa.Eliminar(nueva.id));
    FilaMapaCuentas ida = nueva;
    EXPECT_EQ(mapa.Guardar(ida, "Dueño"), "La fila ya no existe: otra estación la eliminó");

    dia().Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia().Pedido("8", {{"201", 2}});
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 12000)}), 0);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cuenta(110510001), std::pair(Moneda(12000), Moneda()));
    EXPECT_EQ(Cuenta(111005001), std::pair(Moneda(), Moneda()));
    VoucherSobreElPlan();
}

// The documents a closing prints say what the ledger holds: the invoice list of a partial
// closing covers its shift and the final one's the whole day, the earlier shift included, with
// the sales account's base and the tax account's tax as totals; the cash count shows the
// deposit the customers' advances owe and the cash the till holds.
TEST_F(ComprobanteTiendaNueva, TheClosingDocumentsShowTheFiguresOfTheLedger) {
    DAO_XX0100().VariablesEntorno();  // the new shop's regime lists base and tax
    SegundaConfiguracion().ImprimirRelacionFacturas = true;
    SegundaConfiguracion().ImprimirCuadreCaja = true;
    dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    const auto documento = [](const ResultadoCierre& r, const char* titulo) {
        for (const auto& d : r.documentos) {
            const QString t = TextoDocumento(QString(), d.documento);
            if (t.contains(QString::fromUtf8(titulo))) return t;
        }
        return QString();
    };
    // The line that begins with the text, without the printer's margin mark, blanks folded.
    const auto renglon = [](const QString& t, const QString& inicio) {
        for (const QString& l : t.split(u'\n'))
            if (l.trimmed().startsWith(inicio)) return l.left(l.lastIndexOf(u'|')).simplified();
        return QString();
    };
    const auto totalesDelLibro = [&] {
        const Moneda base = Cuenta(414015001).second, impuesto = Cuenta(240801001).second + Cuenta(246405001).second;
        return QStringList({"TOTAL", reportes::Monto(base), reportes::Monto(impuesto), reportes::Monto(base + impuesto)}).join(u' ');
    };
    const auto caja = [&] {
        const auto [d, c] = Cuenta(110505001);
        return QStringLiteral("SALDO ACTUAL ") + reportes::Monto(d - c);
    };
    dia().Pedido("7", {{"101", 2}, {"201", 1}});  // 56.000, of which 3.704 is tax
    ASSERT_GT(dia().PagarEfectivo("7"), 0);
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    DAO_Reservas().RegistrarReserva(cliente, Estado().FechaSistema.addDays(3), "20:00", 6, "", "Aniversario", Moneda(30000), Moneda(),
                                    Moneda());
    ResultadoCierre r = CerrarDia(true, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QString lista = documento(r, "RELACION DE FACTURAS"), cuadre = documento(r, "SALDO ACTUAL");
    EXPECT_EQ(renglon(lista, "TOTAL"), totalesDelLibro());
    EXPECT_EQ(renglon(lista, "TOTAL"), "TOTAL 52.296 3.704 56.000") << "the shift";
    EXPECT_EQ(renglon(cuadre, "Abonos Clientes Efectivo"), "Abonos Clientes Efectivo " + reportes::Monto(Cuenta(280505001).second));
    EXPECT_EQ(renglon(cuadre, "SALDO ACTUAL"), caja()) << cuadre.toStdString();
    dia().Pedido("8", {{"101", 1}});  // 25.000, of which 1.852 is tax
    ASSERT_GT(dia().PagarEfectivo("8"), 0);
    r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    lista = documento(r, "RELACION DE FACTURAS");
    cuadre = documento(r, "SALDO ACTUAL");
    EXPECT_EQ(renglon(lista, "TOTAL"), totalesDelLibro());
    EXPECT_EQ(renglon(lista, "TOTAL"), "TOTAL 75.444 5.556 81.000") << "the whole day";
    EXPECT_EQ(renglon(cuadre, "SALDO ACTUAL"), caja()) << cuadre.toStdString();
    VoucherSobreElPlan();
}

// A day's purchases, one of stock on credit and one expense in cash, reach the statistics once,
// by item, each of its kind: the split by payment kind the closing also keeps is no purchase.
TEST_F(ComprobanteTiendaNueva, TheStatisticsCountADaysPurchasesOnceByItemAndKind) {
    const QDate fecha = Estado().FechaSistema;
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, CATEGORIA, MEDIDA) VALUES ('10100001', 'TOMATE', 'Materia Prima', 'Unidad')");
    const auto compra = [&](const char* nombre, const char* codigo, double valor, const char* especie, const char* cuenta) {
        db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CODIGOAB, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, MESERO, ESPECIE, "
                      "ESTADO, IDFACTURA, CONCEPTO, CODIGOC) VALUES ('87', ?, ?, 1, ?, 0, '0', ?, '09:00:00', 'Ana', ?, 'Cancelado', '5', "
                      "'Compras y Gastos', ?)",
                      nombre, codigo, valor, fecha, especie, cuenta);
    };
    compra("TOMATE", "10100001", 71400, "Crédito", "620501001");
    compra("PAPEL", "0", 50700, "Efectivo", "519530001");
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto rs = DAO_Rvent(db()).getValorCompraGastosMes(fecha.year(), fecha.month(), 0);
    std::vector<std::tuple<QString, QString, Moneda>> filas;
    Moneda total;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        filas.emplace_back(rs.Texto("NombreProducto"), rs.Texto("Tipo"), Moneda::DesdeVariant(rs.Campo("total")));
        total += Moneda::DesdeVariant(rs.Campo("total"));
    }
    using F = std::tuple<QString, QString, Moneda>;
    EXPECT_EQ(filas, (std::vector<F>{F{"PAPEL", "Gasto", Moneda(50700)}, F{"TOMATE", "Compra", Moneda(71400)}}));
    EXPECT_EQ(total, Moneda(122100));
    // The split by kind is still kept, under its own concept, for whoever reads the payments.
    EXPECT_EQ(db().Query("SELECT VALOR FROM Rvent WHERE CONCEPTO = ? AND NOMBREPRODUCTO = 'Crédito'", kConceptoComprasPorMedio)
                  .Campo("VALOR"),
              Moneda(71400).aVariant());
}

// Money of third parties' accounts, each on the account of its kind: a stylist's commission is
// owed as pay and leaves that account when paid or advanced; cash left by a third party is owed
// back to them, cash advanced to one is owed by them; a supplier's debt paid from the till
// leaves the suppliers' account.
TEST_F(ComprobanteTiendaNueva, ThirdPartiesCashAndCommissionsReachTheAccountsOfTheirKind) {
    const auto tercero = [&](const char* nombre, bool empleado) {
        db().Ejecutar("INSERT INTO TERCEROS (IdDocumento, Nombre, EMPLEADO, PROVEEDOR) VALUES (?, ?, ?, ?)", QString::fromUtf8(nombre).left(6),
                      nombre, empleado ? 1 : 0, empleado ? 0 : 1);
        return static_cast<int>(db().Query("SELECT IDTERCERO FROM TERCEROS WHERE Nombre = ?", nombre).Entero("IDTERCERO"));
    };
    const int estilista = tercero("Laura Estilista", true), vecino = tercero("Don Julio", false), proveedor = tercero("Carnes SA", false);
    Moneda comision(6800), adelanto(3000), recibido(15000), anticipo(8000), deuda(20000);
    DAO_CxPg().registrarCredito(estilista, "Cajero Día", comision, "COMISION", "NC", QString());
    // Part of her commission paid from the till at once, an advance in cash the same day.
    const long long fee = db().Query("SELECT IDCOMANDA FROM CXPG WHERE IDEMPLEADO = ?", estilista).Entero("IDCOMANDA");
    ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(fee, "Efectivo"));
    DAO_CxPg().RegistrarDebito(estilista, "Cajero Día", adelanto, "Vale", "Efectivo", QString());
    // "Control de Terceros": cash received from one, cash advanced to another.
    DAO_CxPg().registrarCredito(vecino, "Cajero Día", recibido, "Prestamo", "Efectivo", QString());
    DAO_CxPg().RegistrarDebito(vecino, "Cajero Día", anticipo, "Anticipo", "Efectivo", QString());
    // Cash lent to a customer: owed by her, and out of the till as any other cash out.
    db().Ejecutar("INSERT INTO TERCEROS (IdDocumento, Nombre, EMPLEADO, PROVEEDOR, CLIENTE) VALUES ('52111', 'Ana Clienta', 0, 0, 1)");
    const int clienta = static_cast<int>(db().Query("SELECT IDTERCERO FROM TERCEROS WHERE Nombre = 'Ana Clienta'").Entero("IDTERCERO"));
    Moneda prestamo(5000);
    const Moneda cajaAntes = DAO_Comandas(db()).saldoActual();
    DAO_CxPg().RegistrarDebito(clienta, "Cajero Día", prestamo, "Prestamo", "Efectivo", QString());
    EXPECT_EQ(DAO_Comandas(db()).saldoActual(), cajaAntes - Moneda(5000)) << "the till's balance counts the loan as cash out";
    EXPECT_EQ(db().Query("SELECT CONCEPTO FROM ComanCyG WHERE MESERO LIKE 'Ana Clienta%'").Texto("CONCEPTO"), conceptos::kPrestamosClientes);
    // A supplier's debt paid from the till.
    DAO_CxPg().registrarCredito(proveedor, "Cajero Día", deuda, "Saldo Proveedor", "NC", "88");
    const long long debe = db().Query("SELECT IDCOMANDA FROM CXPG WHERE IDEMPLEADO = ?", proveedor).Entero("IDCOMANDA");
    ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(debe, "Efectivo"));
    // The stylist's advance is filed as one, the neighbour's as a third party's cash.
    EXPECT_EQ(db().Query("SELECT CONCEPTO FROM ComanCyG WHERE MESERO LIKE 'Laura%' AND VALOR = -3000").Texto("CONCEPTO"),
              conceptos::kAnticiposEmpleados);
    EXPECT_EQ(db().Query("SELECT CONCEPTO FROM ComanCyG WHERE MESERO LIKE 'Don Julio%' AND VALOR = -8000").Texto("CONCEPTO"),
              conceptos::kPagoProveedores);
    // The cash he left is no payment: it has a kind of its own.
    EXPECT_EQ(db().Query("SELECT CONCEPTO FROM ComanCyG WHERE MESERO LIKE 'Don Julio%' AND VALOR = 15000").Texto("CONCEPTO"),
              conceptos::kRecibidoTerceros);
    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The closing lists his cash in and out each under its kind.
    std::vector<std::pair<QString, Moneda>> suyos;
    for (auto rs = db().Query("SELECT CONCEPTO, VALOR FROM Rvent WHERE NOMBREPRODUCTO LIKE 'Don Julio%' ORDER BY CONCEPTO"); !rs.Eof();
         rs.MoveNext())
        suyos.emplace_back(rs.Texto("CONCEPTO"), Moneda::DesdeVariant(rs.Campo("VALOR")));
    EXPECT_EQ(suyos, (std::vector<std::pair<QString, Moneda>>{{conceptos::kPagoProveedores, Moneda(-8000)},
                                                               {conceptos::kRecibidoTerceros, Moneda(15000)}}));
    // The till's figures of the closing count the advance as before.
    const auto rvent = [&](const char* nombre) {
        return Moneda::DesdeVariant(db().Query("SELECT VALOR FROM Rvent WHERE CONCEPTO = 'Efectivo' AND NOMBREPRODUCTO = ?", nombre).Campo("VALOR"));
    };
    EXPECT_EQ(rvent("Ingresos Efectivo"), Moneda(15000));
    EXPECT_EQ(rvent("Egresos Efectivo"), Moneda(-(6800 + 3000 + 8000 + 5000 + 20000)));
    EXPECT_EQ(rvent("Nuevo Saldo"), rvent("Saldo Inicial") + Moneda(15000 - 6800 - 3000 - 8000 - 5000 - 20000)) << "the till's own balance agrees";
    EXPECT_EQ(Moneda::DesdeVariant(db().Query("SELECT VALOR FROM Rvent WHERE NOMBREPRODUCTO LIKE 'Ana Clienta%'").Campo("VALOR")), Moneda(-5000));
    EXPECT_EQ(db().Query("SELECT CONCEPTO FROM Rvent WHERE NOMBREPRODUCTO LIKE 'Ana Clienta%'").Texto("CONCEPTO"), conceptos::kPrestamosClientes);
    ComprobarSumasAMano({
        {250505001, 6800 + 3000, 6800, "the fee owed as pay, then paid, and the advance taken from her pay"},
        {511095001, 6800, 0, "the fee, an expense"},
        {233595001, 0, 15000, "the cash left by a third party, owed back"},
        {133005001, 8000, 0, "the cash advanced to a third party, owed by them"},
        {138095001, 5000, 0, "the cash lent to a customer, owed by her, never a supplier's advance"},
        {220101001, 20000, 0, "the supplier paid"},
        {130505001, 0, 0, "no customer's debt moved"},
        {110505001, 0, 6800 + 3000 + 8000 + 5000 + 20000 - 15000, "the till, the net of the day's third-party cash"},
    }, false);
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    VoucherSobreElPlan();
}

// A salon's day of third parties' accounts from a new database: a credit sale paid in two parts
// by each road the screens offer ("Control de Terceros" twice; once, then "Ventas a Credito";
// once, then the accounts screen), a stylist's fee of a discounted service, her commission and
// a bonus paid out on the accounts screen, a supplier's note less a return and its payment.
// Every list of what is owed, the till and the ledger are checked against hand sums: no debt is
// owed or collected twice, and each movement lands on the account of its kind and party.
TEST_F(ComprobanteTiendaNueva, ThirdPartiesAccountsAreSettledAsTheyWerePaid) {
    Estado().ModoFuncionamiento = 3;
    const QDate fecha = Estado().FechaSistema;
    dia().Producto("101", "Corte", 20300, "Servicios", "Salon").Producto("102", "Tinte", 35000, "Servicios", "Salon");
    const auto tercero = [&](const char* nombre, bool empleado, bool proveedor) {
        return static_cast<int>(db().Query("INSERT INTO TERCEROS (IdDocumento, Nombre, EMPLEADO, PROVEEDOR, CLIENTE) VALUES (?, ?, ?, ?, ?) "
                                           "RETURNING IDTERCERO",
                                           QString::fromUtf8(nombre).left(6), nombre, empleado ? 1 : 0, proveedor ? 1 : 0,
                                           empleado || proveedor ? 0 : 1)
                                    .Entero("IDTERCERO"));
    };
    const int laura = tercero("LAURA", true, false), proveedor = tercero("Insumos SAS", false, true);
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre, acceso) VALUES (?, 521, 'LAURA', 'ESTILISTA')", laura);
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Comision Estilista', '30')");
    const auto caja = [&] {
        Moneda v;
        for (auto rs = db().Query("SELECT VALOR FROM ComanCyG WHERE ESPECIE = 'Efectivo' AND CONCEPTO IN (?, ?, ?, ?)", conceptos::kAbonosClientes,
                                  conceptos::kPagoProveedores, conceptos::kRecibidoTerceros, conceptos::kAnticiposEmpleados);
             !rs.Eof(); rs.MoveNext())
            v += Moneda::DesdeVariant(rs.Campo("VALOR"));
        return v;
    };
    const auto debe = [&](int cliente) {
        QString desde = ModuleUtilidades::FechaTexto(fecha), hasta = desde;
        Moneda v;
        for (auto rs = DAO_CxPg().getCreditos(desde, hasta); !rs.Eof(); rs.MoveNext())
            if (rs.Texto("NOMBRE") == DAO_Terceros().getTercero(cliente).Nombre) v += Moneda::DesdeVariant(rs.Campo("DEUDA"));
        return v;
    };
    // Three customers buy a haircut of 20.300 on credit; each pays 8.000 in cash at once.
    using Camino = std::pair<const char*, std::function<void(int, long long)>>;
    const std::vector<Camino> caminos = {
        {"the rest paid in cash in \"Control de Terceros\"", [&](int cliente, long long) {
             Moneda resto(12300);
             DAO_CxPg().registrarCredito(cliente, "Cajero Día", resto, "Abono", "Efectivo", QString());
         }},
        {"the rest collected from \"Ventas a Credito\"", [&](int, long long deuda) {
             ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(deuda, "Efectivo"));
         }},
        {"the account paid on the accounts screen", [&](int cliente, long long) {
             const auto pago = DAO_CxPg().PagarCuentaTercero(cliente, DAO_Terceros().getTercero(cliente).Nombre, fecha, "Efectivo");
             EXPECT_EQ(pago.Valor, Moneda(12300));
         }},
    };
    int mesa = 20;
    for (const auto& [nombre, camino] : caminos) {
        SCOPED_TRACE(nombre);
        const int cliente = tercero(nombre, false, false);
        const QString m = QString::number(++mesa);
        dia().Pedido(m, {{"101", 1}});
        const int factura = dia().Pagar(m, {DiaNegocio::Medio(2, "Credito Clientes", 20300)});
        ASSERT_GT(factura, 0);
        Moneda venta(20300), abono(8000);
        DAO_CxPg().RegistrarDebito(cliente, "Cajero Día", venta, QStringLiteral("Consumo Factura N° %1").arg(factura), "ND", QString::number(factura));
        const long long deuda = db().Query("SELECT MAX(IDCOMANDA) AS ID FROM CXPG").Entero("ID");
        const Moneda antes = caja();
        DAO_CxPg().registrarCredito(cliente, "Cajero Día", abono, "Abono", "Efectivo", QString());
        EXPECT_EQ(debe(cliente), Moneda(12300)) << "the list owes the rest";
        EXPECT_EQ(DAO_CxPg().getSaldoTercero(cliente), Moneda(12300));
        camino(cliente, deuda);
        EXPECT_EQ(debe(cliente), Moneda()) << "nothing owed";
        EXPECT_EQ(DAO_CxPg().CuentaTercero(cliente, QString()).Eof(), true) << "nothing pending";
        EXPECT_FALSE(DAO_CxPg().setCerrarRegistro(deuda, "Efectivo")) << "settled once";
        EXPECT_EQ(caja() - antes, Moneda(20300)) << "collected once";
    }
    // A dye of 35.000 with 10.000 off the bill, by the stylist: her fee is on the 25.000 charged.
    dia().Pedido("8", {{"102", 1}});
    db().Ejecutar("UPDATE Comandas SET MESERO = 'LAURA' WHERE IDMESA = '8' AND CONCEPTO = 'Ventas'");
    ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(0, "Efectivo", 25000)}, {}, Moneda(10000)), 0);
    const auto lineas = DAO_Comisiones().LineasDia();
    const auto suya = std::find_if(lineas.begin(), lineas.end(), [](const auto& l) { return l.Mesero == "LAURA"; });
    ASSERT_NE(suya, lineas.end());
    EXPECT_EQ(suya->Descuentos, Moneda(10000));
    EXPECT_EQ(suya->Turno, Moneda(7500));
    // An older fee and a bonus, paid out to her on the accounts screen.
    Moneda comision(10500), bono(5000);
    DAO_CxPg().registrarCredito(laura, "Cajero Día", comision, "COMISION", "NC", QString());
    DAO_CxPg().registrarCredito(laura, "Cajero Día", bono, "Bonificacion", "NC", QString());
    EXPECT_EQ(DAO_CxPg().PagarCuentaTercero(laura, "LAURA", fecha, "Efectivo").Valor, Moneda(-15500));
    // A supplier's note of 11.900 less a return of 1.900, the rest paid in cash.
    Moneda nota(11900), devolucion(1900);
    DAO_CxPg().registrarCredito(proveedor, "Cajero Día", nota, "Factura 4512", "NC", QString());
    DAO_CxPg().RegistrarDebito(proveedor, "Cajero Día", devolucion, "Devolucion", "ND", QString());
    EXPECT_EQ(DAO_CxPg().PagarCuentaTercero(proveedor, "Insumos SAS", fecha, "Efectivo").Valor, Moneda(-10000));
    // A customer's delivery charge of 3.000 less a 1.000 allowance, the rest collected in cash:
    // both notes move what she owes, the receivable her payment clears.
    const int marta = tercero("Marta", false, false);
    Moneda recargo(3000), rebaja(1000);
    DAO_CxPg().RegistrarDebito(marta, "Cajero Día", recargo, "Recargo domicilio", "ND", QString());
    DAO_CxPg().registrarCredito(marta, "Cajero Día", rebaja, "Rebaja", "NC", QString());
    EXPECT_EQ(DAO_CxPg().PagarCuentaTercero(marta, "Marta", fecha, "Efectivo").Valor, Moneda(2000));

    const ResultadoCierre r = CerrarDia(false, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.diferenciaComprobante, Moneda());
    EXPECT_EQ(db().Query("SELECT DESCUENTOS FROM Comisiones WHERE EMPLEADO = 'LAURA'").Campo("DESCUENTOS"), Moneda(10000).aVariant());
    const auto nomina = DAO_Comisiones().ComisionesAcreditadas(fecha, fecha);
    EXPECT_EQ(nomina.count("LAURA") ? nomina.at("LAURA") : Moneda(), Moneda(10500 + 7500)) << "the older fee and the dye's";
    ComprobarSumasAMano({
        {414015001, 0, 3 * 20300 + 35000, "the haircuts and the dye"},
        {417501001, 10000, 0, "the dye's discount"},
        {130505001, 3 * 20300 + 3000, 3 * 20300 + 1000 + 2000,
         "each credit sale owed, then collected in its two parts; the customer's charge owed, less her allowance, then collected"},
        {233595001, 0, 0, "no customer's payment is owed back"},
        {110505001, 3 * 20300 + 25000 + 2000, 15500 + 10000,
         "the till: the two payments, the dye and the customer's charge in; the stylist and the supplier paid out"},
        {429505001, 0, 3000, "the customer's charge, other income"},
        {519595001, 1000, 0, "her allowance, an expense"},
        {250505001, 15500, 10500 + 5000 + 7500, "her fee and bonus owed, paid out; the day's fee owed"},
        {511095001, 10500 + 7500, 0, "the fees, an expense"},
        {510595001, 5000, 0, "the bonus, an expense"},
        {220101001, 1900 + 10000, 11900, "the supplier's note, its return and its payment: settled"},
        {620501001, 11900, 1900, "the supplier's note a purchase, less its return"},
    });
    VoucherSobreElPlan();
}

// A whole salon day from a new database, closed in two parts, step by step as an owner tries it:
// a means added in the settings, a card deposit whose annulment is refused, a stylist's fees with
// rounding on, a purchase on credit and an expense in cash, a stock count after the first sales,
// an account of two tax kinds with a discount on one, a third party's cash in and out. Every
// ledger account, the statistics' purchases, payroll against the stylist's account, the count and
// the stock after the closing, the pre-bill's tax split and the closing documents are compared
// with sums made by hand. Each shift is a list of named steps: a
// step is added where it belongs.
TEST_F(ComprobanteTiendaNueva, AWholeSalonDayFromANewDatabaseAgreesWithHandSums) {
    const QDate fecha = Estado().FechaSistema;
    Estado().ModoFuncionamiento = 3;
    Estado().RedondearValores = true;
    SegundaConfiguracion().ImprimirCuadreCaja = true;
    SegundaConfiguracion().ImprimirVentasLinea = true;
    const QString nequi = DAO_Configuracion().AgregarMedioPago(QStringLiteral("Nequi"));
    dia().Producto("101", "Corte", 20300, "Servicios", "Salon").Producto("102", "Tinte", 35000, "Servicios", "Salon");
    const auto tercero = [&](const char* nombre, bool empleado) {
        db().Ejecutar("INSERT INTO TERCEROS (IdDocumento, Nombre, EMPLEADO) VALUES (?, ?, ?)", QString::fromUtf8(nombre).left(5), nombre,
                      empleado ? 1 : 0);
        return static_cast<int>(db().Query("SELECT IDTERCERO FROM TERCEROS WHERE Nombre = ?", nombre).Entero("IDTERCERO"));
    };
    const int laura = tercero("LAURA", true), vecino = tercero("Don Julio", false), proveedor = tercero("Carnes SA", false);
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, Nombre, acceso) VALUES (?, 521, 'LAURA', 'ESTILISTA')", laura);
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Comision Estilista', '30')");
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, CATEGORIA, MEDIDA) VALUES ('10100001', 'SHAMPOO', 'Materia Prima', 'Unidad')");
    // Wax sold over the counter as it is stocked, at a cost of 5.000 a jar; 10 on the shelf.
    dia().Producto("10100002", "CERA", 12000, "Productos", "Salon");
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, INVENTARIO, CATEGORIA, CANTIDAD, PADRE, MEDIDA, COSTO) "
                  "VALUES ('10100002', 'CERA', 1, 'Insumo', 1, '10100002', 'Unidad', 5000)");
    ConteoAnteriorInsumo(db(), "10100002", "CERA", 10);
    // A keratin treatment with VAT and beer with the consumption tax, for an account of both kinds.
    dia().Producto("103", "Keratina", 11900, "Servicios", "Salon", 19).Producto("201", "Cerveza", 5400, "Bebidas", "Bar", 8);
    // The stylist serves the account's lines.
    const auto atiende = [&](const QString& mesa) { db().Ejecutar("UPDATE Comandas SET MESERO = 'LAURA' WHERE IDMESA = ? AND CONCEPTO = 'Ventas'", mesa); };
    const auto compra = [&](const char* nombre, const char* codigo, double valor, const char* especie, const char* cuenta) {
        db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CODIGOAB, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, MESERO, ESPECIE, "
                      "ESTADO, IDFACTURA, CONCEPTO, CODIGOC) VALUES ('87', ?, ?, 1, ?, 0, '0', ?, '09:00:00', 'Ana', ?, 'Cancelado', '5', "
                      "'Compras y Gastos', ?)",
                      nombre, codigo, valor, fecha, especie, cuenta);
    };
    long long reserva = 0;
    using Paso = std::pair<const char*, std::function<void()>>;
    const std::vector<Paso> manana = {
        {"a haircut by the stylist, in cash", [&] {
             dia().Pedido("7", {{"101", 1}});
             atiende("7");
             ASSERT_GT(dia().PagarEfectivo("7"), 0);
         }},
        {"a reservation's deposit by card, whose annulment is refused", [&] {
             RegTercero cliente;
             cliente.Nombre = QStringLiteral("Marta Peña");
             reserva = DAO_Reservas().RegistrarReserva(cliente, fecha.addDays(3), "20:00", 2, "", "Tinte", Moneda(), Moneda(30000), Moneda());
             ASSERT_GT(reserva, 0);
             EXPECT_THROW(DAO_Reservas().Cumplir(reserva, 0), ErrorAviso);
         }},
        {"two jars of wax sold in cash", [&] {
             dia().Pedido("9", {{"10100002", 2}});
             ASSERT_GT(dia().PagarEfectivo("9"), 0);
         }},
        {"a bonus note for the stylist, owed with her commission", [&] {
             Moneda bono(10000);
             DAO_CxPg().registrarCredito(laura, "Cajero Día", bono, "Bonificacion", "NC", QString());
         }},
        {"shampoo bought on credit", [&] { compra("SHAMPOO", "10100001", 71400, "Crédito", "620501001"); }},
        {"paper paid in cash", [&] { compra("PAPEL", "0", 50700, "Efectivo", "519530001"); }},
        {"a stock count after the first sales", [&] {
             // Wax: 10 less the 2 sold leaves 8 on the shelf; 7 found, 1 missing. Shampoo: the
             // jar just bought, not in stock until the final closing, is there.
             ComprobarConteo(db(), "10100002", 7, 1);
             EXPECT_EQ(CostoDiferenciaConteo(db(), "10100002"), Moneda(5000));
             ComprobarConteo(db(), "10100001", 1, 0);
         }},
    };
    const std::vector<Paso> tarde = {
        {"a dye by the stylist, paid with the means added in the settings", [&] {
             dia().Pedido("8", {{"102", 1}});
             atiende("8");
             ASSERT_GT(dia().Pagar("8", {DiaNegocio::Medio(nequi.toInt(), "Nequi", 35000)}), 0);
         }},
        {"a keratin and two beers with happy hour on the beers: the pre-bill's tax split", [&] {
             // 11.900 = 10.000 + 1.900 of VAT; the beers' 10.800 less their 2.160 leaves
             // 8.000 + 640 of consumption tax.
             dia().Pedido("10", {{"103", 1}, {"201", 2}}, {}, {{"201", Moneda(2160)}});
             ComprobarRepartoPreFactura(db(), "10", Moneda(2160), {{"19", Moneda(10000), Moneda(1900)}, {"8", Moneda(8000), Moneda(640)}});
             ASSERT_GT(dia().Pagar("10", {DiaNegocio::Medio(0, "Efectivo", dia().Saldo("10") - Moneda(2160))}, {}, Moneda(2160), Moneda(2160)), 0);
         }},
        {"cash left by a third party and cash advanced to him", [&] {
             Moneda recibido(15000), anticipo(8000);
             DAO_CxPg().registrarCredito(vecino, "Cajero Día", recibido, "Prestamo", "Efectivo", QString());
             DAO_CxPg().RegistrarDebito(vecino, "Cajero Día", anticipo, "Anticipo", "Efectivo", QString());
         }},
        {"a supplier paid by cheque and an advance to the stylist in cash", [&] {
             Moneda deuda(20000), vale(3000);
             DAO_CxPg().registrarCredito(proveedor, "Cajero Día", deuda, "Saldo Proveedor", "NC", "88");
             const long long debe = db().Query("SELECT IDCOMANDA FROM CXPG WHERE IDEMPLEADO = ?", proveedor).Entero("IDCOMANDA");
             ASSERT_TRUE(DAO_CxPg().setCerrarRegistro(debe, "Cheque"));
             DAO_CxPg().RegistrarDebito(laura, "Cajero Día", vale, "Vale", "Efectivo", QString());
         }},
    };
    const auto correr = [&](const std::vector<Paso>& pasos, bool parcial) {
        for (const auto& [nombre, paso] : pasos) {
            SCOPED_TRACE(nombre);
            paso();
        }
        ResultadoCierre r = CerrarDia(parcial, {});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.diferenciaComprobante, Moneda());
        return r;
    };
    const auto texto = [](const ResultadoCierre& r, const char* titulo) {
        for (const auto& d : r.documentos)
            if (const QString t = TextoDocumento(QString(), d.documento); t.contains(QString::fromUtf8(titulo))) return t;
        return QString();
    };
    const ResultadoCierre parcial = correr(manana, true);
    if (HasFatalFailure()) return;
    const ResultadoCierre final = correr(tarde, false);
    if (HasFatalFailure()) return;

    // The ledger, account by account. Fees: 30% of 20.300 = 6.090, credited 6.050 (rounding on,
    // to 50); 30% of 35.000 = 10.500. The account of both kinds: 11.900 + 10.800 less the
    // beers' 2.160 is 20.540 in cash; its sales are credited on their bases before the discount
    // (10.000 + 10.000) and the discount on its base (2.000) on its own account: the 160 of tax
    // the discount took off was never charged.
    const long long comisiones = 6050 + 10500;
    const long long cuentaMixta = 11900 + 10800 - 2160;
    ComprobarSumasAMano({
        {414015001, 0, 20300 + 35000 + 2 * 12000 + (10000 + 10000), "the day's services, the wax and the account of both kinds"},
        {417501001, 2000, 0, "the beers' discount, on its base"},
        {240801001, 0, 1900, "the VAT as the pre-bill split it"},
        {246405001, 0, 640, "the consumption tax as the pre-bill split it, on its own account"},
        {110505001, 20300 + 2 * 12000 + cuentaMixta + (15000 - 8000 - 3000), 50700,
         "the till: the haircut, the wax, the account of both kinds, the third parties' net cash in (the neighbour's "
         "less the stylist's advance); the paper out"},
        {111005001, 35000 + 30000, 20000, "the bank: the added means and the card deposit in, the supplier's cheque out"},
        {220101001, 20000, 71400, "the supplier paid by cheque; the shampoo, owed to the supplier"},
        {280505001, 0, 30000, "the deposit, still owed to the customer"},
        {620501001, 71400, 0, "the shampoo, a purchase"},
        {519530001, 50700, 0, "the paper, an expense"},
        {233595001, 0, 15000, "the cash left by the third party, owed back"},
        {133005001, 8000, 0, "the cash advanced to him, owed by him"},
        {250505001, 3000, comisiones + 10000, "the stylist's fees and bonus owed as pay, her advance taken off it"},
        {511095001, comisiones, 0, "the stylist's fees, an expense"},
        {510595001, 10000, 0, "her bonus, an expense"},
    });
    VoucherSobreElPlan();

    // The statistics' purchases: once, by item and kind.
    auto rs = DAO_Rvent(db()).getValorCompraGastosMes(fecha.year(), fecha.month(), 0);
    QStringList compras;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        compras << rs.Texto("NombreProducto") + u'|' + rs.Texto("Tipo") + u'|' + Moneda::DesdeVariant(rs.Campo("total")).aVariant().toString();
    EXPECT_EQ(compras, QStringList({"PAPEL|Gasto|" + Moneda(50700).aVariant().toString(), "SHAMPOO|Compra|" + Moneda(71400).aVariant().toString()}));

    // Payroll, her account and the ledger: one figure, and the same after "Consolidar Cuentas de
    // Terceros" merged her rows of the day: the merge keeps the bonus a bonus and the fees fees.
    const auto lineasLibro = [&] {
        QStringList l;
        for (auto k = db().Query("SELECT CODIGO, DEBITO, CREDITO FROM Konta ORDER BY IDKONTA"); !k.Eof(); k.MoveNext())
            l << k.Texto("CODIGO") + u'|' + Moneda::DesdeVariant(k.Campo("DEBITO")).aVariant().toString() + u'|' +
                     Moneda::DesdeVariant(k.Campo("CREDITO")).aVariant().toString();
        return l;
    };
    const QStringList libro = lineasLibro();
    for (const bool consolidada : {false, true}) {
        SCOPED_TRACE(consolidada ? "after the merge" : "before the merge");
        if (consolidada) {
            ASSERT_TRUE(ContabilidadCaja(db()).ConsolidarCxPg().ok);
            EXPECT_LT(db().Query("SELECT COUNT(*) AS N FROM CXPG WHERE IDEMPLEADO = ?", laura).Entero("N"), 4) << "something merged";
        }
        const auto nomina = DAO_Comisiones().ComisionesAcreditadas(fecha, fecha);
        EXPECT_EQ(nomina.count("LAURA") ? nomina.at("LAURA") : Moneda(), Moneda(comisiones));
        EXPECT_EQ(Cuenta(511095001).first, Moneda(comisiones));
        EXPECT_EQ(-DAO_CxPg().getSaldoTercero(laura), Moneda(comisiones + 10000 - 3000));
        EXPECT_EQ(lineasLibro(), libro);
    }

    // The month's outflows list each third party's cash once, by the means that moved it, each
    // kind under its own total: the suppliers' is the cheque and the cash advanced to the
    // neighbour (both settle a supplier's kind of account), the cash he left apart, the
    // stylist's advance apart; together the day's net 16.000 out.
    const ReporteEgresos egresos = ConsolidadoEgresos().Mes(fecha.month(), fecha.year());
    QStringList terceros;
    Moneda netoTerceros;
    for (const FilaEgresos& f : egresos.filas)
        if (f.seccion == 4 && f.tipo == FilaEgresos::Tipo::Total) {
            terceros << f.celdas.value(1).trimmed() + u'|' + f.celdas.value(2);
            netoTerceros += f.valor;
        }
    EXPECT_EQ(terceros, (QStringList{"Valor Neto Pago Proveedores|-28.000", "Valor Neto Recibido Terceros|15.000",
                                     "Valor Neto Anticipos Empleados|-3.000"}));
    EXPECT_EQ(egresos.Total(4), Moneda(-20000 - 8000)) << "the suppliers' total is theirs alone";
    EXPECT_EQ(netoTerceros, Moneda(15000 - 8000 - 3000 - 20000));
    // The printed closing's third-party block: each third party once, the cheque included, and
    // no row of a means beside them.
    {
        auto captura = InstalarImpresoraCaptura();
        QString desde = ModuleUtilidades::FechaTexto(fecha), hasta = desde;
        Estado().ImprimirConsolidadoCierreTerceros = true;
        ASSERT_TRUE(imprimir(db()).CierreDiario(desde, hasta));
        QuitarImpresoraCaptura();
        const QString impreso = captura->Texto();
        QStringList bloque;
        bool dentro = false;
        for (const QString& l : impreso.split(u'\n')) {
            const QString t = l.left(l.lastIndexOf(u'|')).simplified();
            if (t == "MOVIMIENTO TERCEROS") dentro = true;
            else if (dentro && t.startsWith(u'=')) break;
            else if (dentro) bloque << t;
        }
        EXPECT_EQ(bloque, (QStringList{QStringLiteral("Carnes SA %1 1 -20.000").arg(proveedor), QStringLiteral("Don Julio %1 2 7.000").arg(vecino),
                                       QStringLiteral("LAURA %1 1 -3.000").arg(laura), "TOTAL -16.000"}))
            << impreso.toStdString();
    }

    // The stock after the final closing: the wax as counted, the shampoo bought in; the count's
    // shortage keeps its cost.
    EXPECT_DOUBLE_EQ(SaldoAlCierre(db(), "10100002"), 7);
    EXPECT_DOUBLE_EQ(DiferenciaConteo(db(), "10100002"), 1);
    EXPECT_EQ(CostoDiferenciaConteo(db(), "10100002"), Moneda(5000));
    EXPECT_DOUBLE_EQ(SaldoAlCierre(db(), "10100001"), 1);

    // The deposit whose annulment was refused still waits for its invoice.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM CXPG WHERE IDFACTURA = ? AND ESTADO = 'Pendiente'", QString::number(reserva)).Entero("N"), 1);

    // The documents: the partial's cover its shift, the final's the shift since the partial and
    // say so.
    const QString cuadre1 = texto(parcial, "CUADRE DE CAJA"), ventas1 = texto(parcial, "VENTAS POR LINEA");
    const QString cuadre2 = texto(final, "CUADRE DE CAJA"), ventas2 = texto(final, "VENTAS POR LINEA");
    ASSERT_FALSE(cuadre1.isEmpty());
    ASSERT_FALSE(cuadre2.isEmpty());
    EXPECT_FALSE(cuadre1.contains("Turno "));
    EXPECT_TRUE(cuadre2.contains("Turno 2 desde las "));
    EXPECT_TRUE(ventas1.contains("Corte") && ventas1.contains("20.300")) << ventas1.toStdString();
    EXPECT_FALSE(ventas1.contains("Tinte"));
    EXPECT_TRUE(ventas2.contains("Tinte") && ventas2.contains("35.000")) << ventas2.toStdString();
    EXPECT_FALSE(ventas2.contains("Corte"));
    EXPECT_TRUE(ventas2.contains("Turno 2 desde las "));
    // The cash count by hand: the till opened at 0; the morning took in 20.300 and 24.000 of wax
    // and paid 50.700 of paper; the afternoon took in the account of both kinds and the third
    // party's 15.000 and advanced him 8.000.
    const auto renglon = [](const QString& t, const QString& inicio) {
        for (const QString& l : t.split(u'\n'))
            if (l.trimmed().startsWith(inicio)) return l.left(l.lastIndexOf(u'|')).simplified();
        return QString();
    };
    const long long manana1 = 20300 + 2 * 12000;
    EXPECT_EQ(renglon(cuadre1, "ventas Efectivo"), "ventas Efectivo " + reportes::Monto(Moneda(manana1)));
    EXPECT_EQ(renglon(cuadre1, "Compras Gastos Efectivo"), "Compras Gastos Efectivo " + reportes::Monto(Moneda(50700)));
    EXPECT_EQ(renglon(cuadre1, "Compras Gastos Credito"), "Compras Gastos Credito " + reportes::Monto(Moneda(71400)));
    EXPECT_EQ(renglon(cuadre1, "SALDO ACTUAL"), "SALDO ACTUAL " + reportes::Monto(Moneda(manana1 - 50700)));
    EXPECT_EQ(renglon(cuadre2, "ventas Nequi"), "ventas Nequi " + reportes::Monto(Moneda(35000)));
    EXPECT_EQ(renglon(cuadre2, "ventas Efectivo"), "ventas Efectivo " + reportes::Monto(Moneda(cuentaMixta)));
    EXPECT_EQ(renglon(cuadre2, "Proveedores Efectivo"), "Proveedores Efectivo " + reportes::Monto(Moneda(15000 - 8000 - 3000)));
    EXPECT_EQ(renglon(cuadre2, "SALDO INICIAL"), "SALDO INICIAL " + reportes::Monto(Moneda(manana1 - 50700)));
    EXPECT_EQ(renglon(cuadre2, "SALDO ACTUAL"),
              "SALDO ACTUAL " + reportes::Monto(Moneda(manana1 - 50700 + cuentaMixta + 15000 - 8000 - 3000)));
}

} // namespace
