// The look every screen shares on a touch station: the rows of an opened list are as tall as a
// finger needs, whichever screen built the list.
#pragma once

namespace EstiloTactil {

// Height of a row of an opened list, in pixels (about 9 mm at 96 dpi).
constexpr int kAltoFila = 40;

// Installs the look on the application; call once after the application object exists.
void Instalar();

} // namespace EstiloTactil
