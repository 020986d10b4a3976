// Reversal of a paid invoice of the open day: its payment rows are voided (their amount kept in
// the name), its sale lines become the account's open order again with their tax worked out
// anew from the product's current tax, every changed row is logged as "Factura Anulada", and the
// invoice's discount, reservation deposit, customer receivable and prepaid debit are undone. All
// of it is one unit of work; the void copy is printed only once the unit is kept.
#pragma once
#include "base/Moneda.h"

#include <QString>

class clsConnAdmin;

class ReversionFactura {
public:
    enum class Resultado {
        Hecho,
        SinDerecho,        // the session user lacks "Reversar Facturas"
        SinFactura,        // no row of the open day carries the number
        NoPagada,          // already reversed (or never paid): nothing to undo
        MesaActiva,        // the invoice's account holds an open order
        SinJustificacion,  // a justification is asked for and none was given
        VentaCobrada,      // the customer already paid the invoice's receivable
    };

    // On the station's connection, which the discount, deposit and receivable writers share.
    // True when "Justificacion Reversiones" or "Email Reversion Facturas" is on: both ask for a
    // written reason, logged and sent by e-mail.
    static bool Justificada();

    // What would refuse the reversal now, before anything is asked of the user: Hecho when
    // nothing does. The reversal checks again inside its unit of work.
    Resultado Revisar(long long numero);
    // The first step of a reversal on `c`, inside its transaction: claims the invoice's rows, so
    // that a second station reversing the same invoice waits until this unit ends and then finds
    // it reversed, and checks what would refuse it.
    Resultado Reclamar(clsConnAdmin& c, long long numero);

    // Reverses invoice `numero` in one transaction. Refused, with nothing changed, for the
    // reasons above; a failing statement rolls everything back and reaches the caller. The
    // account that blocked a refusal is left in `Cuenta()`.
    Resultado Reversar(long long numero, const QString& justificacion);

    // The refusal's text for the user ("" for Hecho).
    QString TextoResultado(Resultado r) const;

    // After a reversal: the invoice's account, the sum of its reopened sale lines and the time
    // it was reversed ("HH:mm:ss").
    const QString& Cuenta() const { return cuenta_; }
    Moneda TotalVentas() const { return totalVentas_; }
    const QString& Hora() const { return hora_; }

    // The void copy "FACTURA ANULADA " of a reversed invoice, its note the justification and the
    // time of the reversal; a refused job is told. False when no job was taken.
    bool ImprimirAnulada(long long numero, const QString& justificacion);

private:
    Resultado RevisarEn(clsConnAdmin& c, long long numero);
    QString cuenta_, hora_;
    Moneda totalVentas_;
    long long numero_ = 0;
};
