// Rights checks of the back-office screens: each screen checks the session user itself, so a
// screen opened by any other route still refuses what the user may not do.
#pragma once
#include <QString>
#include <initializer_list>

namespace DerechosPantalla {

// The refusal shown when the user lacks the right.
QString TextoSinDerecho();
// True when the session user holds at least one of the functions.
bool Tiene(std::initializer_list<const char*> funciones);
// Same, showing the refusal when the user holds none of them.
bool Exigir(std::initializer_list<const char*> funciones);

} // namespace DerechosPantalla
