// The day copy into the closed-day history and the two updates of archived rows.
#include "PruebaHistoria.h"

#include "history/Dao_ConGen.h"
#include "base/ConfiguracionPrimera.h"
#include "platform/ErrorBD.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "base/ImpuestosFacturas.h"
#include "base/ModuleUtilidades.h"
#include "base/TipoCuenta.h"
#include "catalog/ComunCatalogo.h"

#include <map>

namespace {

// Checks Dao_ConGen against a real database: the day copy into CONGEN, the two updates of archived
// invoices, and the invoice list read back from the history. The copy and update tests insert
// rows, call the Dao and compare what Historia returns as text, nulls included. The list tests set
// the regime in the shared configuration, which decides how the list is built, and clear it when
// they finish. The last test holds the list against RelacionComoAntes, a plain second computation
// over the same rows, for several date ranges, both groupings and both regimes.
class ConGenTest : public PruebaHistoria {
protected:
    void DiaDePrueba() {
        // The row carries its own date, 5 March, while the archive is expected to say 4 March: a
        // copy that kept the row's date would show. The quotes in the name and the detail must
        // arrive unchanged.
        Fila("Comandas", {{"IDMESA", "12"}, {"NOMBREPRODUCTO", "Cerveza d'Ñ"}, {"CANTIDAD", -1}, {"VALOR", 5000}, {"FECHA", "2024-03-05"},
                          {"HORA", "00:30:00"}, {"MESERO", "Ana"}, {"ESPECIE", "Efectivo"}, {"ESTADO", "Cancelado"}, {"IDFACTURA", 12},
                          {"CONCEPTO", "Ventas"}, {"OK", 2}, {"IDPRODUCTO", 1470}, {"DETALLE", "sin 'hielo'"}, {"DETALLE1", "0"},
                          {"DETALLE2", "3"}, {"CODIGOAB", "101"}, {"BIMP", 4201.68}, {"TDC", 4}, {"TDM", 9}, {"IMPX", "IVA 19%"},
                          {"IMPVR", 798.32}, {"TERCERO", "7"}, {"NEGOCIO", "Bar"}});
        // Most columns are left out, the date among them. In the archive the numeric ones, such as
        // IDFACTURA and BIMP, are expected as 0 and the text ones as null.
        Fila("Comandas", {{"IDMESA", "1001"}, {"NOMBREPRODUCTO", "Café"}, {"CANTIDAD", -1}, {"VALOR", 2000}, {"CONCEPTO", "Ventas"},
                          {"ESTADO", "Pendiente"}});  // an account that never got a number
        // In SQL a null name compared with <> is not true, so a filter that only says "name
        // differs from the control row's" would silently lose this sale.
        Fila("Comandas", {{"IDMESA", "13"}, {"VALOR", 1}, {"CONCEPTO", "Ventas"}});  // a row without a name
        // The invoice number F'9 and the OK mark x are texts that are no numbers, so a copy that
        // passed them through a numeric type would fail or change them.
        Fila("ComanCyG", {{"IDMESA", "87"}, {"NOMBREPRODUCTO", "Limones"}, {"CANTIDAD", 2}, {"VALOR", 3000}, {"HORA", "09:00:00"},
                          {"MESERO", "Luis"}, {"ESPECIE", "Efectivo"}, {"ESTADO", "Cancelado"}, {"IDFACTURA", "F'9"},
                          {"CONCEPTO", "Compras y Gastos"}, {"OK", "x"}, {"DETALLE", "Frutas Peña"}, {"USUARIO", "admin"},
                          {"CODIGOC", "620501001"}, {"CODIGOAB", "L1"}, {"CANTIDADREGISTRO", 2.5}, {"MEDIDAREGISTRO", "kg"}, {"IMP", 1},
                          {"IMPVR", 0}, {"TERCERO", "55"}, {"IMPX", "Ninguno"}});
    }
};

TEST_F(ConGenTest, TheDayCopyArchivesEveryRowButTheControlRowUnderTheWorkingDate) {
    DiaDePrueba();
    // Three rows of Comandas and one of ComanCyG; the control row is not counted.
    EXPECT_EQ(Dao_ConGen().setComandasComanCyG(), 4);
    // The texts follow this column order. The last five columns are null for the Comandas rows,
    // and IDPRODUCTO, DETALLE1, DETALLE2, BIMP, TDC and TDM are null for the ComanCyG row: a
    // column that one source lacks stays null instead of taking a neighbour's value.
    EXPECT_EQ(Historia({"IDMESA", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "FECHA", "HORA", "MESERO", "ESPECIE", "ESTADO", "IDFACTURA",
                        "CONCEPTO", "OK", "IDPRODUCTO", "DETALLE", "DETALLE1", "DETALLE2", "CODIGOAB", "BIMP", "TDC", "TDM", "IMPX",
                        "IMPVR", "TERCERO", "USUARIO", "CODIGOC", "CANTIDADREGISTRO", "MEDIDAREGISTRO", "IMP"}),
              (QStringList{
                  "12|Cerveza d'Ñ|-1|5000|2024-03-04|00:30:00|Ana|Efectivo|Cancelado|12|Ventas|2|1470|sin 'hielo'|0|3|101|4201.68|4|9|"
                  "IVA 19%|798.32|7|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>",
                  "1001|Café|-1|2000|2024-03-04|<nulo>|<nulo>|<nulo>|Pendiente|0|Ventas|0|0|<nulo>|<nulo>|<nulo>|<nulo>|0|0|0|<nulo>|0|"
                  "<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>",
                  "13|<nulo>|0|1|2024-03-04|<nulo>|<nulo>|<nulo>|<nulo>|0|Ventas|0|0|<nulo>|<nulo>|<nulo>|<nulo>|0|0|0|<nulo>|0|<nulo>|"
                  "<nulo>|<nulo>|<nulo>|<nulo>|<nulo>",
                  "87|Limones|2|3000|2024-03-04|09:00:00|Luis|Efectivo|Cancelado|F'9|Compras y Gastos|x|<nulo>|Frutas Peña|<nulo>|<nulo>|"
                  "L1|<nulo>|<nulo>|<nulo>|Ninguno|0|55|admin|620501001|2.5|kg|1"}));
    // A day with nothing but the control row copies nothing.
    db().Ejecutar("DELETE FROM Comandas WHERE NOMBREPRODUCTO IS NULL OR NOMBREPRODUCTO <> 'Registro de Control'");
    db().Ejecutar("DELETE FROM ComanCyG");
    EXPECT_EQ(Dao_ConGen().setComandasComanCyG(), 0);
    // The four rows of the first copy are still there: an empty day neither clears nor repeats
    // what was archived.
    EXPECT_EQ(Historia({"IDCOMANDA"}).size(), 4);
}

TEST_F(ConGenTest, AFailingJournalCopyLeavesTheHistoryAsItWas) {
    DiaDePrueba();
    // Only the ComanCyG row meets this condition. The three sales can be inserted, so an empty
    // history afterwards means they were undone together with the refused row.
    RechazarEscrituras("CONGEN", "INSERT", "NEW.CONCEPTO = 'Compras y Gastos'");
    EXPECT_THROW(Dao_ConGen().setComandasComanCyG(), plataforma::ErrorBD);
    EXPECT_TRUE(Historia({"IDCOMANDA"}).isEmpty());
    // A transaction left open would take in whatever the connection writes next.
    EXPECT_FALSE(db().EnTransaccion());
}

TEST_F(ConGenTest, TheReprintMarkAndTheCustomerReachOnlyThatInvoiceOfThatDay) {
    const QDate dia(2024, 3, 1), otro(2024, 2, 1);
    // All five rows carry invoice number 7, so the number alone cannot tell them apart; date,
    // concept and product name have to.
    for (const auto& [fecha, concepto, nombre] : std::vector<std::tuple<QDate, QString, QString>>{
             {dia, "Ventas", "Té"},
             {dia, "Caja Recibido", "Valor recibido ventas"},
             {dia, "Compras y Gastos", "Descuentos en Ventas"},  // the discount row of the invoice
             {dia, "Compras y Gastos", "Harina"},                // a supplier's invoice 7 of that day
             {otro, "Ventas", "Té"}})                            // invoice 7 of an earlier range
        Fila("CONGEN", {{"FECHA", fecha}, {"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"IDFACTURA", "7"}, {"DETALLE", "nota"},
                        {"TERCERO", concepto == "Compras y Gastos" && nombre == "Harina" ? "55" : ""}});
    Dao_ConGen dao;
    // Only the sale line of that day gets Imprimir; the payment and discount rows of the same
    // invoice keep their note.
    dao.MarcarFactura("7", dia);
    // Three rows change: the sale, the payment and the discount. The supplier's row keeps customer
    // 55 and the February row keeps its empty one.
    EXPECT_EQ(dao.setClienteFactura(31, 7, dia), 3);
    EXPECT_EQ(Historia({"FECHA", "NOMBREPRODUCTO", "DETALLE", "TERCERO"}),
              (QStringList{"2024-03-01|Té|Imprimir|31", "2024-03-01|Valor recibido ventas|nota|31",
                           "2024-03-01|Descuentos en Ventas|nota|31", "2024-03-01|Harina|nota|55", "2024-02-01|Té|nota|"}));
    // An invoice number with no rows is no error: the call reports 0 rows changed.
    EXPECT_EQ(dao.setClienteFactura(31, 8, dia), 0);
}

// A closed day's invoice with a discount: its line keeps the value before the discount, its base
// and tax carry it. The history's invoice list shows the base the sale charged tax on, as the
// open day's list does, in whole pesos as the invoice shows it; a line without a base keeps its
// value less its tax.
TEST_F(ConGenTest, TheHistorysInvoiceListTakesTheBaseAfterTheDiscount) {
    PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
    // Base and tax add up to 22500, which is 25000 less a discount of 2500, and the tax is 8 % of
    // the base. Taking the base as value less tax would give 23333.3333 instead.
    Fila("CONGEN", {{"IDMESA", "7"}, {"NOMBREPRODUCTO", "Bandeja Paisa"}, {"CANTIDAD", -1}, {"VALOR", 25000}, {"BIMP", 20833.3333},
                    {"IMPX", "Impoconsumo"}, {"IMPVR", 1666.6667}, {"ESTADO", "Cancelado"}, {"CONCEPTO", "Ventas"}, {"IDFACTURA", "5"},
                    {"FECHA", "2024-03-05"}});
    Fila("CONGEN", {{"IDMESA", "8"}, {"NOMBREPRODUCTO", "Limonada"}, {"CANTIDAD", -1}, {"VALOR", 6000}, {"IMPVR", 0},
                    {"ESTADO", "Cancelado"}, {"CONCEPTO", "Ventas"}, {"IDFACTURA", "6"}, {"FECHA", "2024-03-05"}});
    // An empty end date asks for the single day of the start date.
    QString desde = QStringLiteral("05/03/2024"), hasta;
    const auto relacion = Dao_ConGen().RelacionFaturas(desde, false, hasta);
    // Stops here on a wrong size, since the next lines index both entries.
    ASSERT_EQ(relacion.size(), 2u);
    // The total stays at the value before the discount, so it is not the sum of base and tax:
    // 20833 + 1667 = 22500.
    EXPECT_EQ(relacion[0].Total, Moneda(25000));
    EXPECT_EQ(relacion[0].Impuesto, Moneda(1667));
    EXPECT_EQ(relacion[0].Base, Moneda(20833));
    EXPECT_EQ(relacion[1].Base, Moneda(6000));
    PrimeraConfiguracion().Regimen.clear();
}

// The invoice list as it was first computed: one map entry per invoice and table, numbers read
// again at every comparison. The list of one pass over the lines must be the same.
std::vector<RegRelacionFacturaHistoria> RelacionComoAntes(clsConnAdmin& c, const QDate& desde, const QDate& hasta, bool agrupa) {
    // Blanks around the number are dropped and a text that is no number counts as 0: " 7" gives 7,
    // "05" gives 5, "abc" gives 0.
    const auto numero = [](const QString& t) {
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        return ok ? v : 0;
    };
    const auto canal = [](const QString& idMesa) {
        switch (TipoDeCuenta(idMesa)) {
        case TipoCuenta::Mostrador: return QStringLiteral("Ventas Mostrador");
        case TipoCuenta::Domicilio: return QStringLiteral("Ventas Domicilios");
        default: return QStringLiteral("Ventas a la Mesa");
        }
    };
    const bool comun = PrimeraConfiguracion().Regimen == QLatin1String("Comun");
    // The regimes choose different lines. Comun takes each sale with a value other than zero,
    // whatever its state, so pending invoice 12 is listed; the other takes settled sales whatever
    // their value, so invoice 11 is listed with a total of 0.
    auto rs = comun ? c.Query(QStringLiteral("SELECT IDFACTURA, IDMESA, VALOR, BIMP, IMPVR FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? "
                                             "AND CONCEPTO = ? AND COALESCE(VALOR, 0) <> 0 ORDER BY IDCOMANDA"),
                              desde, hasta, conceptos::kVentas)
                    : c.Query(QStringLiteral("SELECT IDFACTURA, IDMESA, VALOR, IMPVR FROM CONGEN WHERE FECHA >= ? AND FECHA <= ? "
                                             "AND CONCEPTO = ? AND ESTADO = ? ORDER BY IDCOMANDA"),
                              desde, hasta, conceptos::kVentas, estados::kCancelado);
    std::vector<RegRelacionFacturaHistoria> r;
    // Holds positions in r, not pointers, because r may move its entries as it grows.
    std::map<std::pair<QString, QString>, size_t> indice;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("IDFACTURA"));
        if (numero(id) == 0) continue;
        const QString mesa = rs.Texto(QStringLiteral("IDMESA"));
        // The key is the number as written plus the table, so "5" and "05" stay apart, and so do
        // tables 7 and 8. A new key gets r.size(), the place the push below fills; a known key
        // keeps its place. From 4 to 6 March, invoice 5 at table 7 adds 25000 + 4000 + 2000 =
        // 31000.
        auto [it, nueva] = indice.try_emplace(std::make_pair(id, mesa), r.size());
        if (nueva) r.push_back({id, {}, {}, {}, canal(mesa)});
        // Taken after the push, which could otherwise leave the reference dangling.
        auto& f = r[it->second];
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const Moneda impuesto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        f.Total += valor;
        if (comun) {
            f.Base += Catalogo::BaseLineaVenta(rs.Campo(QStringLiteral("BIMP")), valor, impuesto);
            f.Impuesto += impuesto;
        }
    }
    for (auto& f : r) {
        // The sign is dropped from the invoice's sum, not from each line: invoice 7 shows 2000
        // here and -2000 under Comun.
        if (!comun) f.Total = f.Total.Abs();
        else {
            // Works on the invoice's sums. Rounding line by line could drift: two lines of 0.4
            // would give 0 instead of 1.
            const auto [base, impuesto] = BaseImpuestoFactura(f.Base, f.Impuesto);
            f.Base = base;
            f.Impuesto = impuesto;
        }
    }
    // Stable, because "5" at two tables and "05" compare equal and must keep the order in which
    // they were first met.
    std::stable_sort(r.begin(), r.end(), [&](const RegRelacionFacturaHistoria& a, const RegRelacionFacturaHistoria& b) {
        // Channel names compare by character code, capitals first: Domicilios, Mostrador, then a
        // la Mesa.
        if (agrupa && a.Mesa != b.Mesa) return a.Mesa < b.Mesa;
        return numero(a.IdFactura) < numero(b.IdFactura);
    });
    return r;
}

// The history's invoice list over several days, grouped by channel or not, under both regimes:
// lines of one invoice apart from each other, one number under two tables, numbers written two
// ways ("5", "05", " 7"), numbers past 9 (read as numbers, not as text), lines never paid (0,
// empty, text), lines not settled or of zero or no value, rows that are not sales, days outside.
TEST_F(ConGenTest, TheInvoiceListIsTheOneTheMapOfInvoicesAndTablesGave) {
    struct L {
        const char* fecha;
        const char* factura;  // nullptr: none
        const char* mesa;
        QVariant valor, base, impuesto;
        const char* estado = "Cancelado";
        const char* concepto = "Ventas";
    };
    const QVariant nulo;
    const std::vector<L> lineas = {
        {"2024-03-04", "3", "7", 10000, 8403.36, 1596.64},
        {"2024-03-05", "5", "7", 25000, 20833.3333, 1666.6667},
        {"2024-03-05", "6", "1001", 6000, nulo, 0},
        {"2024-03-05", "5", "7", 4000, nulo, 320},  // invoice 5 again, after 6
        {"2024-03-05", "5", "8", 3000, 2521.01, 478.99},  // the same number at another table
        {"2024-03-05", "05", "7", 1000, 840.34, 159.66},
        {"2024-03-05", " 7", "2001", -2000, -1680.67, -319.33},
        {"2024-03-05", "10", "1002", 9000, 7563.03, 1436.97},
        {"2024-03-05", "9", "7", 5000, 4201.68, 798.32},
        {"2024-03-05", "9", "7", 0, 0, 0},
        {"2024-03-05", "11", "7", nulo, nulo, nulo},
        {"2024-03-05", "0", "7", 7000, 5882.35, 1117.65},
        {"2024-03-05", nullptr, "7", 7000, 5882.35, 1117.65},
        {"2024-03-05", "abc", "7", 7000, 5882.35, 1117.65},
        {"2024-03-05", "12", "9", 8000, 6722.69, 1277.31, "Pendiente"},
        {"2024-03-05", "13", "7", 8000, nulo, nulo, "Cancelado", "Caja Recibido"},
        {"2024-03-05", "6", "1001", 1500, 1260.5, 239.5},
        {"2024-03-06", "14", "2002", 12000, 10084.03, 1915.97},
        {"2024-03-06", "5", "7", 2000, 1680.67, 319.33},  // a number again on a later day
        {"2024-03-08", "15", "7", 1000, 840.34, 159.66},
    };
    for (const auto& l : lineas) {
        QMap<QString, QVariant> f{{"FECHA", QString(l.fecha)}, {"IDMESA", QString(l.mesa)}, {"VALOR", l.valor}, {"BIMP", l.base},
                                  {"IMPVR", l.impuesto}, {"ESTADO", QString(l.estado)}, {"CONCEPTO", QString(l.concepto)},
                                  {"NOMBREPRODUCTO", "Plato"}};
        // Without a number the column is left out of the insert altogether.
        if (l.factura) f.insert("IDFACTURA", QString(l.factura));
        Fila("CONGEN", f);
    }
    const auto texto = [](const std::vector<RegRelacionFacturaHistoria>& v) {
        QStringList r;
        for (const auto& f : v)
            r << QStringList({f.IdFactura, f.Mesa, QString::number(f.Base.aDouble()), QString::number(f.Impuesto.aDouble()),
                              QString::number(f.Total.aDouble())})
                     .join('|');
        return r;
    };
    for (const char* regimen : {"Comun", "Simplificado"})
        for (const bool agrupa : {false, true})
            for (const auto& [desde, hasta] : std::vector<std::pair<QString, QString>>{
                     {"05/03/2024", ""}, {"04/03/2024", "06/03/2024"}, {"04/03/2024", "08/03/2024"}, {"07/03/2024", "07/03/2024"}}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3-%4").arg(regimen).arg(agrupa).arg(desde, hasta).toStdString());
                // Set before both computations, since each reads the regime from the shared
                // configuration.
                PrimeraConfiguracion().Regimen = QString::fromLatin1(regimen);
                // Copies go to the call, so the original texts remain for working out the expected
                // dates.
                QString d = desde, h = hasta;
                const auto lista = Dao_ConGen().RelacionFaturas(d, agrupa, h);
                const QDate a = ModuleUtilidades::LeerFecha(ModuleUtilidades::FechaSQL(desde));
                const QDate b = hasta.isEmpty() ? a : ModuleUtilidades::LeerFecha(ModuleUtilidades::FechaSQL(hasta));
                const QStringList esperada = texto(RelacionComoAntes(db(), a, b, agrupa));
                EXPECT_EQ(texto(lista), esperada);
                if (desde == "04/03/2024" && hasta == "08/03/2024") {
                    // Guards against two empty lists agreeing: this range gives 11 invoices under
                    // either regime.
                    EXPECT_GE(esperada.size(), 9);
                }
                if (desde == "07/03/2024") {
                    EXPECT_TRUE(esperada.isEmpty());
                }
            }
    PrimeraConfiguracion().Regimen.clear();
}

} // namespace
