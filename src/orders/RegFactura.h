// The bill records every bill reader fills and every bill printer reads: the open day's
// invoices and those of the closed-day history alike.
#pragma once
#include "base/Moneda.h"
#include "parties/RegTercero.h"

#include <QString>
#include <vector>

struct RegLineaFactura {
    int IdComanda = 0;
    QString IdMesa, NombreProducto;
    int Codigo = 0;
    double Cantidad = 0;
    Moneda Valor;
    QString Hora, Mesero, Nick, Especie, Producto, Detalle, Descuento;
    int IdPedido = 0, Minutos = 0;
    QString CategoriaProducto, Categoria, CodigoAB, ImpX;
    Moneda ImpVr, BImp;
};

struct RegPagoFactura {
    int Codigo = 0;
    QString Nombre;
    Moneda Valor;
    QString Hora;
};

struct RegImpuestoFactura {
    QString Impuesto;
    Moneda Valor, Base, Iva;
    int Cantidad = 0;
};

struct RegFactura {
    QString Mesa;
    long long IdFactura = 0;
    QString MedioCredito;
    bool Pagada = false;
    std::vector<RegLineaFactura> Lineas{1};        // element 0 stays empty; lines from 1
    std::vector<RegImpuestoFactura> Impuestos{1};  // from 0; one empty element when none
    std::vector<RegPagoFactura> Pagos{1};          // from 0; one empty element when none
    Moneda Descuento, DescuentoLineas;
    QString DetalleDescuento;
    int Permanencia = 0;
    QString Mesero;
    int Personas = 0;
    Moneda Total, PagosPropinaDomicilio, Subtotal, PagosVentas, PropinaSugerida;
    QString Fecha, Hora;
    Moneda Efectivo, ValorRecibido, EfectivoDetalle;
    RegTercero Cliente;
    QString DetalleDomicilio;
    int cntGroupones = 0;
};
