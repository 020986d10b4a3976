#include "EsquemaCompleto.h"
#include "base/clsConnAdmin.h"
#include "catalog/EsquemaCatalogo.h"
#include "chart/EsquemaChart.h"
#include "orders/EsquemaOrders.h"
#include "parties/EsquemaParties.h"
#include "purchases/EsquemaPurchases.h"
#include "session/EsquemaSession.h"
#include "staff/EsquemaStaff.h"

std::vector<ModuloEsquema> EsquemaCompleto() {
    return {EsquemaBase(), EsquemaOrders(), EsquemaParties(), EsquemaPurchases(), EsquemaSession(), EsquemaCatalogo(), EsquemaStaff(),
            EsquemaChart()};
}

void CrearBaseDatos(const QString& ruta) {
    clsConnAdmin c(AbrirMotor(ruta, true), ruta);
    AplicarEsquema(c, EsquemaCompleto());
}
