#include "EstadoCatalogo.h"
#include "ComunCatalogo.h"
#include "DAO_Productos.h"

std::vector<RegProducto>& ProductosCargados() {
    static std::vector<RegProducto> p;
    return p;
}

long long& VersionProductosCargados() {
    static long long v = -1;
    return v;
}

void CargarProductosVenta(clsConnAdmin& c) {
    // The counter first: a change made while the list is read leaves it behind, to be read again.
    const long long v = Catalogo::VersionCatalogo(c);
    ProductosCargados() = DAO_Productos(c).getProductosVenta();
    VersionProductosCargados() = v;
}

void ProductosVentaAlDia(clsConnAdmin& c, long long version) {
    if (version != VersionProductosCargados()) CargarProductosVenta(c);
}

void OlvidarProductosCargados() {
    ProductosCargados().clear();
    VersionProductosCargados() = -1;
}

QString& CodigoInsumoActual() {
    static QString c;
    return c;
}
