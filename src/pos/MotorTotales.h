// The totals of an account: a base and a tax row per configured tax, the discount, the
// service (or delivery charge, or groupon tip) and the amount to pay. The tax rows and the
// adding up of lines are the same on both order screens; how the discount is taken out of a
// tax, which lines carry service and which closing rows show is each screen's policy.
#pragma once
#include "LineaCuenta.h"

#include <QString>
#include <vector>

class clsConnAdmin;

// One configured tax: the key "Impuesto<kind>", its name and its rate as stored.
struct ImpuestoConfigurado {
    QString Nombre;
    QString Descripcion;
    QString Vr;
};
// The taxes of the configuration in key order, "Ninguno" left out.
std::vector<ImpuestoConfigurado> LeerImpuestos(clsConnAdmin& c);

// One row of the totals grid.
struct FilaTotales {
    QString Rotulo;
    QString Cantidad;  // units under a tax (base rows), "0" on tax rows, empty on closing rows
    Moneda Valor;
    QString Codigo;    // "B<rate>" or "I<rate>" on tax rows
    QString Clave;     // tax name (base row) or tax kind (tax row)
    bool Tocada = false;       // a line or the discount wrote the amount
    bool Visible = true;
    bool EsImpuesto() const { return !Codigo.isEmpty(); }
};

// Both screens split a discount over the tax kinds by the invoice's rule (EscalarPorDescuentos):
// each line's own discount off its own tax kind, the rest over every line.
struct PoliticaTotales {
    // Line discounts add up into the account discount ("Sub Total" and "Descuentos " shown).
    bool DescuentosLineasEnCuenta = true;
    // The service is the same on every screen (see MotorTotales::Servicio); only the groupon
    // tip is this screen's own.
    bool Groupones = true;

    static PoliticaTotales Mostrador();
    static PoliticaTotales CodigoBarras();
};

struct EntradaTotales {
    Moneda DescuentoNivelCuenta;          // approved or payment-means discount, apart from lines
    double PorcentajeServicioCuenta = 0;  // fraction (10 % is 0.1)
    QString MesaActual;
    bool ModoDomicilio = false;
    bool Decimales = false;               // "Facturacion Decimales"
    Moneda ValorDomicilio;
    QString ConceptoDomicilio;            // label of the delivery charge; "Domicilio" when empty
};

struct ResultadoTotales {
    std::vector<FilaTotales> Filas;
    Moneda TotalCuenta;
    Moneda ValorPropina;
    Moneda DescuentoCuenta;
    int CantidadGroupones = 0;
    // The texts of a row's five cells as the grid shows them.
    QStringList Celdas(int fila, bool decimales) const;
    // The first row with that label, or nullptr.
    const FilaTotales* Fila(const QString& rotulo) const;
};

class MotorTotales {
public:
    static constexpr int kPropinaGroupon = 6500;
    explicit MotorTotales(PoliticaTotales politica) : p_(politica) {}
    const PoliticaTotales& Politica() const { return p_; }
    ResultadoTotales Calcular(const std::vector<LineaCuenta>& lineas, const std::vector<ImpuestoConfigurado>& impuestos,
                              const EntradaTotales& e) const;

private:
    // The discount taken off the tax rows by the invoice's rule (EscalarPorDescuentos).
    static void RepartirDescuento(const std::vector<LineaCuenta>& lineas, ResultadoTotales& r, size_t nImpuestos);
    // Rate x the sum of the line bases outside "BOLOS", rounded as configured; a delivery's is
    // the delivery charge. The one rule: billing stores the tip the account showed.
    static Moneda Servicio(const std::vector<LineaCuenta>& lineas, const EntradaTotales& e);
    PoliticaTotales p_;
};

// A delivery for the totals: the deliveries panel is open or the id is a number above 2000.
bool EsDomicilio(const QString& mesa, bool modoDomicilio);
