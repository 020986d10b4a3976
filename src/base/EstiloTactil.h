// The look every screen shares on a touch station: the rows of an opened list are as tall as a
// finger needs, whichever screen built the list, and calendars speak Spanish.
#pragma once
#include <QLocale>
#include <QPixmap>

namespace EstiloTactil {

// Height of a row of an opened list, in pixels (about 9 mm at 96 dpi).
constexpr int kAltoFila = 40;

// The language of every calendar and date box: month and day names in Spanish.
QLocale IdiomaFechas();

// The magnifier of search boxes, drawn: the bundled fonts have no glyph for one, which showed as
// an empty box.
QPixmap Lupa(int lado);

// Installs the look on the application; call once after the application object exists.
void Instalar();

} // namespace EstiloTactil
