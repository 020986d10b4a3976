// The records of stock: one movement, an open production quantity, a stock summary of one
// item with its consumption per product, one cost row, an item with its costs, and one line
// of consumption per raw material.
#pragma once
#include "base/Moneda.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// One movement: the row shape of MovInvHoy and MOVINV.
struct RegMovimientoInventario {
    qint64 Id = 0;
    qint64 Codigo = 0;
    QString Nombre;
    QString Concepto;
    QString Hora;
    QString Fecha;          // "dd/mm/yyyy" as the lists fill it
    double Cantidad = 0;
    QString Detalle;
    QString Usuario;        // empty: the logged-in user
    QString Control;        // empty: not written
    Moneda Costo;
    QString Unidad;         // empty: "Unidad"
    QString Antecedente;
    QString IdTercero;
    qint64 NumeroRR = 0;
    QString SyA;            // empty: "0"
    bool Confirmado = false;

    // A movement of an item as the writers of the day build it; the rest of the row is filled
    // by the store.
    static RegMovimientoInventario De(qint64 codigo, const QString& nombre, const QString& concepto, double cantidad,
                                      const QString& detalle, const QString& usuario = {}, const QString& unidad = {}) {
        RegMovimientoInventario m;
        m.Codigo = codigo;
        m.Nombre = nombre;
        m.Concepto = concepto;
        m.Cantidad = cantidad;
        m.Detalle = detalle;
        m.Usuario = usuario;
        m.Unidad = unidad;
        return m;
    }
};

// One open production quantity of an item.
struct RegProduccion {
    QString Codigo;
    QString Nombre;
    double Cantidad = 0;
};

// One product's consumption of an ingredient.
struct RegConsumoProducto {
    QString Producto;
    double Cantidad = 0;
};

// The stock summary of one item over the results history.
struct RegResumenInventario {
    QString Nombre;
    QString Porcion;
    double Movimientos = 0;
    double Consumo = 0;
    double Compras = 0;
    double Contado = 0;
    QDate Fecha;
    double Cantidad = 0;
    QString PorcionRegistro;
    double Diferencia = 0;
    QString Medida;
    double CantidadMedida = 0;
    std::vector<RegConsumoProducto> Detalle;
};

// An item's consumption by recipe day by day, as plain rows for a grid: "Fecha", "Nombre",
// "Cantd"; each day's total line is marked.
struct TablaConsumo {
    QStringList encabezados;
    std::vector<int> anchos;  // twips
    double puntos = 8;
    std::vector<QStringList> filas;
    std::vector<bool> filaTotal;
    QColor colorTotal;
};

// The quantity of one raw material consumed on a day (the fields a bill line carries).
struct RegLineaConsumo {
    QString NombreProducto;
    qint64 Codigo = 0;
    double Cantidad = 0;
};

// One cost row.
struct clsCosto {
    qint64 id = 0;
    QString Codigo;
    QString Nombre;
    QString medida;
    Moneda CostoP;
    Moneda CostoPEPS;
    Moneda CostoUEPS;
};

// An item with its stock and cost fields.
struct clsInsumos {
    QString Codigo;
    QString Nombre;
    int Inventario = 0;
    QString tipo;
    QString Categoria;
    QString Empaque;
    QString Padre;
    QString medida;
    double cantidad = 0;
    double Stock = 0;
    double StockMx = 0;
    double Standar = 0;
    QDate FechaCosto;
    QString TipoCosto;
    QString Proveedor;
    QDate UInvF;
    double UInvC = 0;
    Moneda CostoEstimado;
    Moneda CostoUEPS;
    Moneda CostoP;
    Moneda CostoPEPS;
};
