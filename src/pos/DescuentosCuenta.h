// The discounts of an account: happy hour and agreements written into the lines' own
// discounts, the percentage buttons and the approval of an account discount.
#pragma once
#include "EstadoCuenta.h"
#include "LineaCuenta.h"

#include <QStringList>
#include <QTime>
#include <optional>

class clsConnAdmin;
class ReglaHoraFeliz;

class DescuentosCuenta {
public:
    DescuentosCuenta();
    explicit DescuentosCuenta(clsConnAdmin& c);

    // The discount of a line: value x percent / 100, exact, then rounded as "Redondear Valores" says.
    static Moneda DescuentoLinea(Moneda valor, Moneda porcentaje);
    // The amount of a percentage button: the total's percentage as a whole number, then (order
    // screen) rounded as "Redondear Valores" says; the bar-code screen keeps it unrounded.
    static Moneda DescuentoPorcentaje(Moneda totalCuenta, Moneda porcentaje, bool redondear = true);
    // The bar-code screen's happy hour as one account discount: the same figure the order screen
    // writes into the lines (a new sale within the window: the line discounts of the happy-hour
    // categories; a stored account: the discount of its lines ordered within the window). Marks
    // the account; nothing, with the screen's notice, when no line qualifies.
    std::optional<Moneda> HoraFelizCodigoBarras(const ModeloCuenta& cuenta, bool editar, EstadoCuenta& estado);
    // Today's happy hour with the categories loaded at construction.
    ReglaHoraFeliz HoraFelizDeHoy() const;
    // The discount of a payment means with a percentage: rounded to hundreds (halves even).
    static Moneda DescuentoMedioPago(Moneda totalCuenta, Moneda porcentaje);
    // An account discount is accepted when above 0, with a concept, within "Valor Descuento"
    // per cent of the total; happy hour lifts that ceiling, but never lets the discount reach
    // or pass the total. On acceptance the label is set.
    static bool AprobarDescuento(Moneda valor, const QString& concepto, Moneda totalCuenta, EstadoCuenta& estado);
    // Why an account discount is refused ("" when it is accepted), said so the cashier knows
    // what to change: the amount, the concept, or the cap and where the cap is set.
    static QString MotivoRechazo(Moneda valor, const QString& concepto, Moneda totalCuenta, const EstadoCuenta& estado);
    // The refusal of a discount amount that is no amount at all (empty, not a number, not above 0).
    static QString MotivoValorInvalido();
    // Shows a refusal to the cashier; both order screens refuse through here.
    static void AvisarRechazo(const QString& motivo);

    // Happy hour. A new sale (editar false) within the hours gets the discount on the lines of
    // the happy-hour categories; a stored account only asks whether the discount applies.
    // Either way the account is marked. True when it applied.
    bool AplicarHoraFeliz(ModeloCuenta& cuenta, bool editar, EstadoCuenta& estado);
    // An agreement by name: its window and percent of today's weekday; the lines of its
    // categories ordered within the window (stored account) or now within it (new sale) get
    // its discount. False, with "Error al aplicar el descuento", when today has no window.
    bool AplicarDescuentoConvenio(ModeloCuenta& cuenta, const QString& nombre, bool editar, EstadoCuenta& estado);

    QStringList CategoriasHoraFeliz;  // loaded at construction
    QStringList CategoriasConvenio;   // of the last agreement applied

private:
    static bool EnLista(const QStringList& lista, const QString& categoria);
    clsConnAdmin& c_;
};
