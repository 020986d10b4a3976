#include "EsquemaCompleto.h"
#include "base/clsConnAdmin.h"
#include "orders/EsquemaOrders.h"

std::vector<ModuloEsquema> EsquemaCompleto() {
    return {EsquemaBase(), EsquemaOrders()};
}

void CrearBaseDatos(const QString& ruta) {
    clsConnAdmin c(AbrirMotor(ruta, true), ruta);
    AplicarEsquema(c, EsquemaCompleto());
}
