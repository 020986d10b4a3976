// A supplier invoice of purchases and expenses as the entry dialog saves it: its journal rows,
// the stock of its stocked items, its payable when bought on credit and their outbox rows, all
// in one transaction; plus the arithmetic of its lines and its tax summary, in exact money.
#pragma once
#include "base/Moneda.h"
#include "base/RegTercero.h"

#include <QString>
#include <QStringList>
#include <vector>

class clsConnAdmin;

// One line of the invoice grid.
struct LineaFacturaCompra {
    QString codigo;        // item code; "0" for an expense concept
    QString nombre;        // item or expense concept
    QString medida;        // unit
    double cantidad = 0;
    QString impuesto;      // tax kind (the descripcion of a tax row)
    Moneda base;           // taxable base
    Moneda total;          // total with tax
    QString codigoCuenta;  // chart-of-accounts code
};

struct FacturaCompra {
    RegTercero proveedor;
    QString numero;   // the supplier's invoice number
    QString especie;  // "Efectivo", "Cheque" or "Crédito"
    std::vector<LineaFacturaCompra> lineas;
};

struct ResultadoCompra {
    bool grabada = false;
    QString mensaje;   // why it was refused
    int linea = -1;    // the refused line (from 0), -1 when the refusal is not a line's
    Moneda total;      // sum of the line totals written
};

// Tax sums of an invoice by kind, in the order each kind first appears.
struct FilaResumenImpuesto {
    QString impuesto;
    Moneda valor;
};
struct ResumenCompra {
    std::vector<FilaResumenImpuesto> filas;
    Moneda impuestos;  // all taxes
    Moneda total;      // sum of the line totals
    double sangre = 0; // the supplier's withholding fraction
    Moneda neto;       // total less the withholding
};

namespace CalculoCompra {
// Total of a line from its base: a percentage tax adds base x rate / 100, an amount adds itself.
Moneda TotalDesdeBase(Moneda base, bool porcentaje, double tasa, Moneda monto);
// Base of a line from its total, the inverse of the above.
Moneda BaseDesdeTotal(Moneda total, bool porcentaje, double tasa, Moneda monto);
// An amount kept with the decimals the invoice shows (2 or none), halves away from zero.
Moneda Redondear(Moneda m, int decimales);
// Base per unit; 0 when there is no quantity.
Moneda Unitario(Moneda base, double cantidad);
// The tax sums of the lines up to the first one without a name, and the total net of the
// supplier's withholding fraction.
ResumenCompra Resumir(const std::vector<LineaFacturaCompra>& lineas, double sangre);
// The total label: "CREE 0,4%", a line break and the net total, or the bare total when the
// supplier has no withholding.
QString TextoTotal(const ResumenCompra& r, int decimales);
// The summary grid rows: "Total <kind>" with its sum, then "Total Impuestos".
std::vector<QStringList> FilasResumen(const ResumenCompra& r, int decimales);
} // namespace CalculoCompra

class DAO_CompraProveedor {
public:
    DAO_CompraProveedor();
    explicit DAO_CompraProveedor(clsConnAdmin& conexion);

    // True when the supplier already has journal rows or a payable under that invoice number.
    bool FacturaRegistrada(const QString& numero, int idProveedor);
    // Saves the invoice, replacing whatever was saved before under the same number for the same
    // supplier. Everything is checked before anything is deleted: a user without the right to
    // modify may not replace an invoice, an invoice whose payable is already settled is never
    // replaced, and a line without a quantity refuses the whole invoice. Lines without a name
    // are left out. A database error rolls everything back and reaches the caller.
    ResultadoCompra Grabar(const FacturaCompra& factura, bool puedeModificar);
    // True when the loyalty-card payment means is configured and visible (the transfer tab
    // then offers to load a card).
    bool TarjetaFidelizacionConfigurada();

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
