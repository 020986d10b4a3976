/*
 * Turns a count of elements into a grid of equal cells and drives a selection marker over it.
 * Distribuir does the arithmetic and numbers the cells in a position map; DistribuirControles
 * applies the rectangles to the widgets and returns the map. The caller keeps that map and the
 * selected index and passes both back on each key, so nothing is stored here between calls.
 */
#include "ModuleComponentes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace ModuleComponentes {

namespace {
// Rounds up for positive operands, so a partly filled last row or column gets its own place: 7
// over 3 gives 2 + 1 = 3. b must not be 0.
int DivisionArriba(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }
} // namespace

std::optional<Distribucion> Distribuir(int n, double ancho, double alto, double espacio, int& filas, int primero) {
    if (n <= 0) return std::nullopt;
    Distribucion d;
    if (filas >= 1) {
        d.filas = filas;
        d.columnas = DivisionArriba(n, filas);
    } else {
        const double raiz = std::sqrt(static_cast<double>(n));
        // For n = 7 the root is about 2.65, giving 3 columns and then 3 rows. The small
        // subtraction keeps rounding noise on a perfect square from adding a column.
        d.columnas = static_cast<int>(std::ceil(raiz - 1e-9));
        d.filas = DivisionArriba(n, d.columnas);
        filas = d.filas;
    }
    // Each column gives up one gap, the last included: 315 wide with 3 columns and a gap of 5
    // gives cells of 100 at 0, 105 and 210, with 5 left free at the right.
    const double w = (ancho - d.columnas * espacio) / d.columnas;
    const double h = (alto - d.filas * espacio) / d.filas;
    d.mapa.assign(static_cast<size_t>(d.filas + 1), std::vector<int>(static_cast<size_t>(d.columnas + 1), 0));
    d.elementos.push_back({0, 0, w, h});
    d.mapa[0][0] = primero;
    int fila = 0, columna = 0;
    double top = 0;
    for (int i = primero + 1; i <= primero + n - 1; ++i) {
        if (columna < d.columnas - 1) {
            ++columna;
        } else {
            columna = 0;
            ++fila;
            top += h + espacio;
        }
        d.elementos.push_back({(w + espacio) * columna, top, w, h});
        d.mapa[static_cast<size_t>(fila)][static_cast<size_t>(columna)] = i;
    }
    return d;
}

int Mover(int tecla, const MapaPosiciones& mapa, int& indice) {
    if (mapa.empty() || mapa[0].empty()) return indice;
    const int R = static_cast<int>(mapa.size()) - 1;     // the spare row
    const int C = static_cast<int>(mapa[0].size()) - 1;  // the spare column
    int r = 0, c = 0;
    bool hallado = false;
    // An index that is not in the map leaves r and c at 0, so the key acts from the first cell.
    for (int i = 0; i <= R && !hallado; ++i)
        for (int j = 0; j <= C; ++j)
            if (mapa[i][j] == indice) { r = i; c = j; hallado = true; break; }
    const auto en = [&](int i, int j) { return mapa[static_cast<size_t>(i)][static_cast<size_t>(j)]; };
    switch (tecla) {
    // The spare column supplies a 0 after the last real one, so a full row and a short one wrap by
    // the same test. With 7 elements from 0 in 3 by 3, right from 5 goes to 3, and right from 6
    // stays on 6.
    case teclas::Derecha: indice = (c + 1 <= C && en(r, c + 1) != 0) ? en(r, c + 1) : en(r, 0); break;
    case teclas::Izquierda: indice = c != 0 ? en(r, c - 1) : en(r, C - 1); break;
    case teclas::Arriba: indice = r != 0 ? en(r - 1, c) : (en(R, c) != 0 ? en(R, c) : en(R - 1, c)); break;
    case teclas::Abajo: indice = r + 1 > R ? en(0, c) : (en(r + 1, c) != 0 ? en(r + 1, c) : en(0, c)); break;
    default: break;
    }
    return indice;
}

MapaPosiciones DistribuirControles(std::vector<QWidget*>& controles, QWidget* contenedor, int n, int espacio,
                                   int& filas, bool cargados, const std::function<QWidget*(QWidget* primero)>& crear,
                                   int primero) {
    const auto d = Distribuir(n, contenedor->width(), contenedor->height(), espacio, filas, primero);
    if (!d) return {};
    if (controles.size() < static_cast<size_t>(primero + n)) controles.resize(static_cast<size_t>(primero + n), nullptr);
    QWidget* base = controles[static_cast<size_t>(primero)];
    for (int i = 0; i < n; ++i) {
        QWidget*& w = controles[static_cast<size_t>(primero + i)];
        // w refers to the slot itself, so a created widget lands in the caller's vector.
        if (!w && !cargados && crear) w = crear(base);
        if (!w) continue;
        const Rectangulo& r = d->elementos[static_cast<size_t>(i)];
        w->setGeometry(static_cast<int>(std::lround(r.Left)), static_cast<int>(std::lround(r.Top)),
                       static_cast<int>(std::lround(r.Width)), static_cast<int>(std::lround(r.Height)));
        // The first control keeps whatever visibility it had.
        if (i > 0) w->setVisible(true);
    }
    return d->mapa;
}

int MoverSeleccion(int tecla, const MapaPosiciones& mapa, int& indice, const std::vector<QWidget*>& controles) {
    Mover(tecla, mapa, indice);
    if (controles.empty() || indice < 0 || static_cast<size_t>(indice) >= controles.size()) return indice;
    QWidget* marca = controles.back();
    QWidget* elegido = controles[static_cast<size_t>(indice)];
    if (!marca || !elegido || marca == elegido) return indice;
    if (auto* b = qobject_cast<QAbstractButton*>(elegido)) {
        if (auto* mb = qobject_cast<QAbstractButton*>(marca)) {
            mb->setText(b->text());
            mb->setIcon(b->icon());
        }
    } else if (auto* l = qobject_cast<QLabel*>(elegido)) {
        if (auto* ml = qobject_cast<QLabel*>(marca)) {
            ml->setText(l->text());
            ml->setPixmap(l->pixmap());
        }
    }
    marca->move(elegido->pos());
    marca->setEnabled(elegido->isEnabled());
    // Starting from the element's own font keeps the marker from growing at each move. A font
    // sized in pixels reports no point size and only turns bold.
    QFont f = elegido->font();
    f.setBold(true);
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() + 1);
    marca->setFont(f);
    marca->setVisible(true);
    marca->raise();
    return indice;
}

} // namespace ModuleComponentes
