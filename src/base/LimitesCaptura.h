// The bounds of what a quantity, price or amount box accepts ("Cantidad Maxima" and "Valor
// Maximo" of the configuration): a value beyond them is a typing or scanning slip (a bar code
// read into the quantity box), refused with a message before it reaches an account.
#pragma once
#include "Moneda.h"

#include <QChar>
#include <QString>
#include <optional>

namespace LimitesCaptura {

// Empty when q is a quantity a box may take (a number, not above the bound); else the reason.
QString ProblemaCantidad(double q);
// Empty when v is an amount a box may take (not below 0, not above the bound); else the reason.
QString ProblemaValor(Moneda v);
// A quantity typed or imported for a line that moves stock or money (remission, production,
// expense): a number above 0, within the bound. `q` empty when the text was no number. Empty
// when it may be stored; else the reason, naming the field `campo`.
QString ProblemaCantidadLinea(const QString& campo, std::optional<double> q);
// An amount typed or imported into the field `campo`: a number, not below 0, within the bound.
QString ProblemaValorCampo(const QString& campo, std::optional<Moneda> v);
// The same checks telling the user: true when the value may be used.
bool CantidadAceptada(double q);
bool ValorAceptado(Moneda v);
// A key of a tip box: digits, backspace and the decimal comma only (no sign, no letters).
bool AceptaTeclaValor(QChar tecla);

} // namespace LimitesCaptura
