// The bill as every printer, screen and the payment read it: the account's lines, payments and
// tax lines gathered from the open orders (or from history) into one record. Money is Moneda.
#pragma once
#include "base/Moneda.h"
#include "base/RegistrosConfiguracion.h"
#include "base/RegTercero.h"
#include "platform/MotorBD.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// One line of a bill, and the element of the other line lists of the order data.
struct RegLineaFactura {
    int IdComanda = 0;
    QString IdMesa;
    QString NombreProducto;
    int Codigo = 0;
    double Cantidad = 0;
    Moneda Valor;
    QString Hora;
    QString Mesero;
    QString Nick;
    QString Especie;
    QString Producto;
    QString Detalle;
    QString Descuento;
    int IdPedido = 0;
    int Minutos = 0;
    QString CategoriaProducto;
    QString Categoria;
    QString CodigoAB;
    QString ImpX;
    Moneda ImpVr;
    Moneda BImp;
};

// One payment row of a bill; the order screens fill Codigo as the payment's input.
struct RegPagoFactura {
    int Codigo = 0;
    QString Nombre;
    Moneda Valor;
    QString Hora;
};

// One tax line: on a bill its amount and base; in the day's summary also tax and line count.
struct RegImpuestoFactura {
    QString Impuesto;
    Moneda Valor;
    Moneda Base;
    Moneda Iva;
    int Cantidad = 0;
};

struct RegFactura {
    QString Mesa;
    int IdFactura = 0;
    QString MedioCredito;
    bool Pagada = false;
    std::vector<RegLineaFactura> Lineas;         // the lines only
    std::vector<RegImpuestoFactura> Impuestos;    // the tax rows only
    std::vector<RegPagoFactura> Pagos;            // the payments only
    Moneda Descuento;
    Moneda DescuentoLineas;
    QString DetalleDescuento;
    int Permanencia = 0;
    QString Mesero;
    int Personas = 0;
    Moneda Total;
    Moneda PagosPropinaDomicilio;
    Moneda Subtotal;
    Moneda PagosVentas;
    Moneda PropinaSugerida;
    QString Fecha;
    QString Hora;
    Moneda Efectivo;
    Moneda ValorRecibido;
    Moneda EfectivoDetalle;
    RegTercero Cliente;
    QString DetalleDomicilio;
    int cntGroupones = 0;
    // What the closing books beside the payment (a receivable, a prepaid debit, a fulfilled
    // reservation), run inside the closing's transaction once the invoice number is known: the
    // account closes with all of it or with none of it.
    std::function<void(int idFactura)> AlCerrar;
    // What must be stored with the payment, run first inside its transaction: a counter sale
    // writes its account and lines here, so they are kept only if the account closes.
    std::function<void(RegFactura&)> AntesDePagar;
    // Set when AntesDePagar wrote the account's lines itself in this unit, already paid: the
    // invoice number they carry. The payment then claims, numbers and rewrites none of them.
    std::optional<int> NumeroLineasEscritas;
    // With NumeroLineasEscritas at 0: those lines were written with no number yet (their ids). The
    // payment takes the number in its commit's round trip, so the counter's row stays locked for
    // that round trip only, and sets it on them there.
    std::vector<long long> LineasSinNumero;
    // Set by a payment whose commit checks that lines written in its unit are there under the
    // invoice's numbers: only then may they leave on numbers foreseen, without waiting for their
    // answer (LineasPrevistas: their stored rows, ids, arrive with the commit).
    bool CompruebaLineas = false;
    std::shared_ptr<plataforma::FilasDiferidas> LineasPrevistas;
    // The print settings read with the paid bill, before its commit: the invoice's print then
    // reads none of its own.
    std::optional<AjustesImpresos> AjustesImpresion;
    // Why the payment kept nothing (it returned 0), in the user's words: the screen tells it once
    // the transaction has ended.
    QString Rechazo;
};

// Thrown by the work of AlCerrar to refuse the closing with a message for the user.
struct CierreRechazado : std::runtime_error {
    explicit CierreRechazado(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString Mensaje() const { return QString::fromStdString(what()); }
};
