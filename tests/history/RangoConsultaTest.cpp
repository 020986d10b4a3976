// The date range of every reader a query screen lists from (invoices on credit, remissions,
// stock movements, corrections, courtesies, purchases by supplier and by item, closed accounts,
// commissions, service times, waiters' sales and tips, supplies consumed): a range whose first
// date is after the last is refused with a Spanish message, never read as an empty list.
#include "fixtures/Fixtures.h"

#include "base/ErrorAviso.h"
#include "catalog/DAO_MovInv.h"
#include "history/ConsumoInsumos.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Correcciones.h"
#include "purchases/CuentasTercero.h"
#include "staff/DAO_Comisiones.h"

#include <functional>

namespace {

using RangoConsultaTest = PruebaConBase;

TEST_F(RangoConsultaTest, EveryRangeReaderRefusesAReversedRangeAndReadsAnOrderedOne) {
    struct Lector {
        const char* que;
        std::function<void(const QDate&, const QDate&)> leer;
    };
    const std::vector<Lector> lectores = {
        {"invoices on credit", [](auto d, auto h) { Dao_ConGen().ListaFacturasCredito(d, h); }},
        {"remissions", [](auto d, auto h) { DAO_MovInv().getHistoricoRemisionesRs(d, h); }},
        {"stock movements", [](auto d, auto h) { DAO_MovInv().historialMovimiento(d, h); }},
        {"corrections", [](auto d, auto h) { DAO_Correcciones().ListaCorrecionesDia(d, h); }},
        {"courtesies", [](auto d, auto h) { DAO_Correcciones().getCortesias(d, h); }},
        {"purchases of an item", [](auto d, auto h) { Dao_ConGen().getInsumoProveedorRs("0101", d, h); }},
        {"purchases from a supplier", [](auto d, auto h) { Dao_ConGen().getProveedorInsumosRs("7", d, h); }},
        {"closed accounts of a third party", [](auto d, auto h) { CuentasTercero::HistoricoCerradas(7, d, h); }},
        {"commissions", [](auto d, auto h) { DAO_Comisiones().getComisionesHistoricasRs(d, h); }},
        {"service times", [](auto d, auto h) { Dao_ConGen().getTiemposServicioRs(d, h); }},
        {"waiters' sales", [](auto d, auto h) { Dao_ConGen().ventasProductoMesero(d, h, QString()); }},
        {"waiters' tips", [](auto d, auto h) { Dao_ConGen().getPropinasMeseros(d, h); }},
        {"supplies consumed by recipe", [](auto d, auto h) { ConsumoInsumos().Calcular(d, h); }},
    };
    const QDate primero(2024, 3, 1), ultimo(2024, 3, 10);
    for (const Lector& l : lectores) {
        SCOPED_TRACE(l.que);
        try {
            l.leer(ultimo, primero);
            ADD_FAILURE() << "a reversed range was read";
        } catch (const ErrorAviso& e) {
            EXPECT_EQ(e.texto(), "La fecha inicial (10/03/2024) es posterior a la fecha final (01/03/2024): elija una fecha "
                                 "inicial que no pase de la final.");
        }
        EXPECT_NO_THROW(l.leer(primero, ultimo));
        EXPECT_NO_THROW(l.leer(primero, primero));  // one day is a range
        EXPECT_THROW(l.leer(QDate(), ultimo), ErrorAviso);
    }
}

} // namespace
