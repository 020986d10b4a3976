// The customer of a credit or courtesy sale without a display: a third party picked by document
// or name, or typed new, stored as a customer, and the tip confirmed.
#pragma once
#include "base/Moneda.h"
#include "base/RegTercero.h"

#include <QString>
#include <optional>

class LogicaClienteCredito {
public:
    // What the boxes of the dialog hold.
    struct Campos {
        QString documento, nombre, direccion, telefono, propina;
    };
    // Why Aceptar was refused: the message and the box it concerns.
    struct Rechazo {
        QString mensaje, caja;
    };

    // Every showing starts without a customer, with the account's tip.
    void Abrir(Moneda propina);
    // A row picked in a search box: the boxes filled from the third party, or nothing when it
    // has no name (the pick is then ignored).
    std::optional<Campos> Elegir(int idtercero);
    // Stores the customer (an update of the one picked, else a new third party) with the
    // customer role, and takes the tip; the refusal when document or name is empty, a box
    // breaks the rule of a third party's texts or the tip is out of bound (before anything is
    // stored).
    std::optional<Rechazo> Aceptar(const Campos& c);
    // Cancelar and the window's close box: no customer.
    void Cancelar() { idtercero = 0; }
    // The tip box's text as an amount (blank is 0); nothing when the bound rule refuses it.
    static std::optional<Moneda> LeerPropina(const QString& texto);
    // The tip box's name in its refusals.
    static inline const QString kCampoPropina = QStringLiteral("Valor Propina");

    int idtercero = 0;
    Moneda ValorPropina;

private:
    QString documentoElegido_;
};
