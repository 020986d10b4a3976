// The road a chosen payment means takes with the account in hand: on credit to a person (a
// customer or a staff member), from a prepaid account, as a courtesy, or as an ordinary means
// whose amounts the cashier enters. Both order screens ask here, so they take the same road.
#pragma once
#include "base/RegistrosConfiguracion.h"

enum class ViaPago { Ninguna, Credito, Prepago, Cortesia, Ordinaria };

struct DecisionMedioPago {
    ViaPago Via = ViaPago::Ninguna;
    int Numero = 0;               // the means' number; 0 is cash
    bool CreditoCliente = false;  // credit charged to a customer (first profile "CLIENTE"); else to staff
    bool ConPropina = true;       // a courtesy or a credit transfer carries no tip
};

// Ninguna for an empty account, and for a means whose number is not a small whole number: read
// as 0 it would book a card or a voucher as cash.
DecisionMedioPago DecidirMedioPago(const RegMedioPago& medio, bool cuentaVacia);
