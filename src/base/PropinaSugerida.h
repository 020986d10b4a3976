// The suggested service charge ("Servicio Voluntario" on the order screens, "Propina Sugerida" on
// the pre-bill, the invoice, its reprint after the closing and the tablet pre-bill), decided once
// so that every road shows the customer the same figure.
#pragma once
#include "Moneda.h"

#include <QString>
#include <vector>

// One line of the account as the service charge sees it.
struct LineaServicio {
    Moneda Valor;      // the line's value, tax included
    Moneda Impuesto;   // the tax inside it
    QString Categoria;
};

struct PoliticaServicio {
    Moneda Porcentaje;  // the "Servicio" setting, or the percent chosen on the account
    bool Cobra = true;  // a counter sale gets no suggestion
    // The setting's percent for the account `mesa`.
    static PoliticaServicio DeConfiguracion(const QString& mesa);
};

// The percent of the lines' values before tax, whatever the regime (a tax is never charged a
// service), bowling lines left out, made whole as "Redondear Valores" says.
Moneda PropinaSugerida(const std::vector<LineaServicio>& lineas, const PoliticaServicio& politica);
