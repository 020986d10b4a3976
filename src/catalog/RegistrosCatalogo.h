// The records the catalogue passes to its callers: a sale product, a stocked item with its
// presentations, recipe lines, a legacy stock item and the choice groups of a product.
// Records are values: each call returns fresh copies the caller owns.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// One sale product. "Not found" is an empty NombreProducto (and CodigoAB 0).
struct RegProducto {
    QString NombreProducto;
    Moneda PrecioUnidad;
    QString Negocio;
    QString Categoria;
    qint64 CodigoAB = 0;
    int ImpX = 0;
    Moneda ImpVr;                 // tax contained in PrecioUnidad (lookups) or the value to store
    QString NombreImpuesto;
    std::array<Moneda, 9> Precios{};  // Sunday .. Saturday, then Especial1 and Especial2
    Moneda PrecioDia;
    int ImpXVenta = 0;
    Moneda ImpVrVenta;            // tax contained in PrecioDia (sellable list)
    QImage Imagen;
    bool Bloqueado = false;
    bool TieneImagen = false;
    QString CodigoBarras;
    qint64 CodigoClasificacion = 0;
    QString NombreClasificacion;
    // A code that cannot carry a classification group at all (not a number, shorter than the
    // group prefix): a codification fault for the screen to tell.
    bool CodigoMalFormado = false;
};

// One presentation of an item; its quantity travels as text.
struct RegPresentacion {
    QString Codigo;
    QString Nombre;
    int Inventario = 0;
    QString Tipo;
    QString Categoria;
    QString Padre;
    QString Medida;
    QString Cantidad;
    Moneda CostoEstimado;
    QString CodigoGrupo;
};

// One recipe or relation line (the row shape of RZS).
struct RegLineaReceta {
    qint64 IdProducto = 0;
    qint64 IdInsumo = 0;
    QString Producto;
    QString Insumo;
    double Cantidad = 0;
    QString Medida;
    QString Tipo;
    Moneda Costo;
    Moneda CostoEstimado;
    QString Actualiza;
    QString Empaque;
    QString NombreGrupo;
};

// One stocked item.
struct RegInsumo {
    QString Codigo;
    QString Nombre;
    int Inventario = 0;
    QString Tipo;
    QString Categoria;
    QString Padre;
    QString Medida;
    double Cantidad = 0;
    double Stock = 0;
    double StockMx = 0;
    QString Standar;
    QString TipoCosto;
    QDate UInvF;
    double UInvC = 0;
    double CantKal = 0;
    bool EsProducto = false;
    Moneda CostoEstimado;
    Moneda Costo;                 // unit cost; a line cost where a recipe expansion fills it
    Moneda CostoP;
    Moneda CostoPEPS;
    QString CodigoGrupo;
    QString NombreGrupo;
    std::vector<RegPresentacion> Presentaciones;
    std::vector<RegLineaReceta> Relaciones;
    RegPresentacion Componente;
};

// One stock item found by name, from INSUMOS or from the legacy list INVENTAR.
struct RegItemInventario {
    qint64 Idrg = 0;
    qint64 Codigo = 0;
    QString Nombre;
    QString Porcion;
    QString Tipo;
    int Valor = 0;
    QString Fecha;
    double Cantidad = 0;
    int Numero = 0;
    int Entradas = 0;
    Moneda Costo;
    double Saldo = 0;
    int Control = 0;
    int Filtro = 0;
    QString Medida;
    double CantidadMedida = 0;
    double StockMin = 0;
    double StockMax = 0;
    bool EsProducto = false;
    bool TieneReceta = false;
};

// A product with choice groups and the type of each group.
struct RegRecetaVariable {
    QString IdProducto;
    QStringList Tipos;
};
