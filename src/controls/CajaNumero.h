// The one number box: a line box that stores an amount, quantity, percentage or count carries
// its kind and the name its messages give, opens the number pad on touch, and is read by the
// one bound rule (LimitesCaptura). A sweep finds every such box by what it carries.
#pragma once
#include "base/LimitesCaptura.h"

#include <QString>

class QLineEdit;
class TextValidador;

namespace CajaNumero {

// Marks the box as storing a number of that kind; `campo` names it in every refusal. `maximo`
// above 0 is the box's own bound (see LimitesCaptura::ProblemaNumero).
void Marcar(QLineEdit* caja, LimitesCaptura::ClaseNumero clase, const QString& campo, bool positivo = false, double maximo = 0);
void Marcar(TextValidador* caja, LimitesCaptura::ClaseNumero clase, const QString& campo, bool positivo = false, double maximo = 0);
// Marks a box that holds a code written with digits (an identity number, an activity code):
// text typed on the keyboard, never read as a number, at most `largo` digits.
void MarcarCodigo(QLineEdit* caja, const QString& campo, int largo);
bool EsCodigo(const QLineEdit* caja);
// A code box's text by its rule: "" or the refusal naming the box.
QString ProblemaCodigo(const QLineEdit* caja);
// Marks the box as a whole number held to its own range (a year, people, an employee number).
void MarcarEntero(QLineEdit* caja, const QString& campo, int minimo, int maximo);
void MarcarEntero(TextValidador* caja, const QString& campo, int minimo, int maximo);
// True when the box carries a kind.
bool Marcada(const QLineEdit* caja);
// The box's text read by its rule: "" with the number in `v`, else the refusal naming the box.
QString Problema(const QLineEdit* caja, double* v);
// For an action inside the error boundary: the number, or ErrorAviso naming the box.
double Leer(const QLineEdit* caja);
double Leer(const TextValidador* caja);
// An amount box read as money.
Moneda LeerValor(const QLineEdit* caja);
Moneda LeerValor(const TextValidador* caja);

} // namespace CajaNumero
