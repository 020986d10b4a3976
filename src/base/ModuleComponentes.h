// Lays an array of equal controls out as a grid filling its container, and moves a highlighted
// selection over it with the arrow keys. The geometry is pure; the widget functions apply it.
#pragma once
#include "CodigosTecla.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ModuleComponentes {

// Position map [row][column] of R + 1 rows and C + 1 columns (one spare row and column that
// stay 0): each cell holds the index of the element placed there; empty cells hold 0.
using MapaPosiciones = std::vector<std::vector<int>>;

struct Rectangulo {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct Distribucion {
    int filas = 0, columnas = 0;
    std::vector<Rectangulo> elementos;  // element first + i at position i
    MapaPosiciones mapa;
};

// n elements in a container of the given size with `espacio` between them. With `filas` of 1
// or more the columns follow from it; otherwise columns = ceil(sqrt(n)), rows = ceil(n / columns)
// and `filas` receives the rows chosen. Nothing for n of 0 or less.
std::optional<Distribucion> Distribuir(int n, double ancho, double alto, double espacio, int& filas, int primero = 0);

// Arrow keys (teclas::Izquierda, Arriba, Derecha, Abajo); moves wrap around within the row or column.
// The old names stay for screens that still use them.
constexpr int kIzquierda = teclas::Izquierda, kArriba = teclas::Arriba, kDerecha = teclas::Derecha,
              kAbajo = teclas::Abajo;
// The index selected after the key (any other key keeps it); also written into `indice`.
int Mover(int tecla, const MapaPosiciones& mapa, int& indice);

// Widgets: lays out controles[primero .. primero + n - 1] over the container (sizes in pixels).
// When `cargados` is false the missing elements are made with `crear` from the first one.
MapaPosiciones DistribuirControles(std::vector<QWidget*>& controles, QWidget* contenedor, int n, int espacio,
                                   int& filas, bool cargados,
                                   const std::function<QWidget*(QWidget* primero)>& crear = {}, int primero = 0);
// Moves the selection and puts the marker (the last control) on the selected element: its
// caption, position, picture and enabled state, in bold one point larger, in front.
int MoverSeleccion(int tecla, const MapaPosiciones& mapa, int& indice, const std::vector<QWidget*>& controles);

} // namespace ModuleComponentes
