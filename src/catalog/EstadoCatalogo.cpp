#include "EstadoCatalogo.h"

std::vector<RegProducto>& ProductosCargados() {
    static std::vector<RegProducto> p;
    return p;
}

QString& CodigoInsumoActual() {
    static QString c;
    return c;
}
