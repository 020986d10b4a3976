// The keys of the amount pad the order screens' payments show, applied to the text of the box
// it types into: a digit joins the whole pesos, grouped by thousands as they grow ("5.000" and a
// "0" is "50.000", never a fraction of five), or the decimals once the comma is there; "."
// writes the decimal comma once; "Clear" empties. Text to text: the action that takes the box
// reads what the pad wrote by the one rule of amounts (LimitesCaptura), and it reads back as
// the digits typed.
#pragma once
#include <QString>
#include <QVariant>

namespace TecleoMonto {

// What a key of the pad is: a digit (an int 0..9) or one of the texts ".", "Clear", "Sign".
enum class Tecla { Digito, Coma, Borrar, Enter, Otra };
Tecla Clase(const QVariant& tecla);

// The box's text after the key. A text the pad did not write (letters, a sign typed on a
// keyboard) only gets the key's character at its end: the rule refuses it, naming the box.
QString Teclear(const QString& texto, const QVariant& tecla);

} // namespace TecleoMonto
