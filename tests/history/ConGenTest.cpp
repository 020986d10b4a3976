// The day copy into the closed-day history and the two updates of archived rows.
#include "PruebaHistoria.h"

#include "history/Dao_ConGen.h"
#include "base/ConfiguracionPrimera.h"
#include "platform/ErrorBD.h"

namespace {

class ConGenTest : public PruebaHistoria {
protected:
    void DiaDePrueba() {
        Fila("Comandas", {{"IDMESA", "12"}, {"NOMBREPRODUCTO", "Cerveza d'Ñ"}, {"CANTIDAD", -1}, {"VALOR", 5000}, {"FECHA", "2024-03-05"},
                          {"HORA", "00:30:00"}, {"MESERO", "Ana"}, {"ESPECIE", "Efectivo"}, {"ESTADO", "Cancelado"}, {"IDFACTURA", 12},
                          {"CONCEPTO", "Ventas"}, {"OK", 2}, {"IDPRODUCTO", 1470}, {"DETALLE", "sin 'hielo'"}, {"DETALLE1", "0"},
                          {"DETALLE2", "3"}, {"CODIGOAB", "101"}, {"BIMP", 4201.68}, {"TDC", 4}, {"TDM", 9}, {"IMPX", "IVA 19%"},
                          {"IMPVR", 798.32}, {"TERCERO", "7"}, {"NEGOCIO", "Bar"}});
        Fila("Comandas", {{"IDMESA", "1001"}, {"NOMBREPRODUCTO", "Café"}, {"CANTIDAD", -1}, {"VALOR", 2000}, {"CONCEPTO", "Ventas"},
                          {"ESTADO", "Pendiente"}});  // an account that never got a number
        Fila("Comandas", {{"IDMESA", "13"}, {"VALOR", 1}, {"CONCEPTO", "Ventas"}});  // a row without a name
        Fila("ComanCyG", {{"IDMESA", "87"}, {"NOMBREPRODUCTO", "Limones"}, {"CANTIDAD", 2}, {"VALOR", 3000}, {"HORA", "09:00:00"},
                          {"MESERO", "Luis"}, {"ESPECIE", "Efectivo"}, {"ESTADO", "Cancelado"}, {"IDFACTURA", "F'9"},
                          {"CONCEPTO", "Compras y Gastos"}, {"OK", "x"}, {"DETALLE", "Frutas Peña"}, {"USUARIO", "admin"},
                          {"CODIGOC", "620501001"}, {"CODIGOAB", "L1"}, {"CANTIDADREGISTRO", 2.5}, {"MEDIDAREGISTRO", "kg"}, {"IMP", 1},
                          {"IMPVR", 0}, {"TERCERO", "55"}, {"IMPX", "Ninguno"}});
    }
};

TEST_F(ConGenTest, TheDayCopyArchivesEveryRowButTheControlRowUnderTheWorkingDate) {
    DiaDePrueba();
    EXPECT_EQ(Dao_ConGen().setComandasComanCyG(), 4);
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
    EXPECT_EQ(Historia({"IDCOMANDA"}).size(), 4);
}

TEST_F(ConGenTest, AFailingJournalCopyLeavesTheHistoryAsItWas) {
    DiaDePrueba();
    RechazarEscrituras("CONGEN", "INSERT", "NEW.CONCEPTO = 'Compras y Gastos'");
    EXPECT_THROW(Dao_ConGen().setComandasComanCyG(), plataforma::ErrorBD);
    EXPECT_TRUE(Historia({"IDCOMANDA"}).isEmpty());
    EXPECT_FALSE(db().EnTransaccion());
}

TEST_F(ConGenTest, TheReprintMarkAndTheCustomerReachOnlyThatInvoiceOfThatDay) {
    const QDate dia(2024, 3, 1), otro(2024, 2, 1);
    for (const auto& [fecha, concepto, nombre] : std::vector<std::tuple<QDate, QString, QString>>{
             {dia, "Ventas", "Té"},
             {dia, "Caja Recibido", "Valor recibido ventas"},
             {dia, "Compras y Gastos", "Descuentos en Ventas"},  // the discount row of the invoice
             {dia, "Compras y Gastos", "Harina"},                // a supplier's invoice 7 of that day
             {otro, "Ventas", "Té"}})                            // invoice 7 of an earlier range
        Fila("CONGEN", {{"FECHA", fecha}, {"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"IDFACTURA", "7"}, {"DETALLE", "nota"},
                        {"TERCERO", concepto == "Compras y Gastos" && nombre == "Harina" ? "55" : ""}});
    Dao_ConGen dao;
    dao.MarcarFactura("7", dia);
    EXPECT_EQ(dao.setClienteFactura(31, 7, dia), 3);
    EXPECT_EQ(Historia({"FECHA", "NOMBREPRODUCTO", "DETALLE", "TERCERO"}),
              (QStringList{"2024-03-01|Té|Imprimir|31", "2024-03-01|Valor recibido ventas|nota|31",
                           "2024-03-01|Descuentos en Ventas|nota|31", "2024-03-01|Harina|nota|55", "2024-02-01|Té|nota|"}));
    EXPECT_EQ(dao.setClienteFactura(31, 8, dia), 0);
}

// A closed day's invoice with a discount: its line keeps the value before the discount, its base
// and tax carry it. The history's invoice list shows the base the sale charged tax on, as the
// open day's list does, in whole pesos as the invoice shows it; a line without a base keeps its
// value less its tax.
TEST_F(ConGenTest, TheHistorysInvoiceListTakesTheBaseAfterTheDiscount) {
    PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
    Fila("CONGEN", {{"IDMESA", "7"}, {"NOMBREPRODUCTO", "Bandeja Paisa"}, {"CANTIDAD", -1}, {"VALOR", 25000}, {"BIMP", 20833.3333},
                    {"IMPX", "Impoconsumo"}, {"IMPVR", 1666.6667}, {"ESTADO", "Cancelado"}, {"CONCEPTO", "Ventas"}, {"IDFACTURA", "5"},
                    {"FECHA", "2024-03-05"}});
    Fila("CONGEN", {{"IDMESA", "8"}, {"NOMBREPRODUCTO", "Limonada"}, {"CANTIDAD", -1}, {"VALOR", 6000}, {"IMPVR", 0},
                    {"ESTADO", "Cancelado"}, {"CONCEPTO", "Ventas"}, {"IDFACTURA", "6"}, {"FECHA", "2024-03-05"}});
    QString desde = QStringLiteral("05/03/2024"), hasta;
    const auto relacion = Dao_ConGen().RelacionFaturas(desde, false, hasta);
    ASSERT_EQ(relacion.size(), 2u);
    EXPECT_EQ(relacion[0].Total, Moneda(25000));
    EXPECT_EQ(relacion[0].Impuesto, Moneda(1667));
    EXPECT_EQ(relacion[0].Base, Moneda(20833));
    EXPECT_EQ(relacion[1].Base, Moneda(6000));
    PrimeraConfiguracion().Regimen.clear();
}

} // namespace
