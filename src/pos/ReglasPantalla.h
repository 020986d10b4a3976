// Rules the order screens share where their own descriptions differ: the layout of the
// category panel and the key a new preference is stored under.
#pragma once
#include "orders/clsMesa.h"

#include <QString>
#include <QStringList>
#include <vector>

struct DisposicionPanel {
    int filas = 1;
    int alto = 1000;      // twips
    double fuente = 14;   // base font size of the buttons
};

// One layout for the category panel, whether it is built for a group or resized: the rows and
// height of the resize rule (it also runs after every group choice, so a second rule would
// re-flow the panel on the next resize), with the font sizes of the group rule.
DisposicionPanel DisposicionCategorias(int n);

// A new preference is kept under the category of the products on screen, also after a
// right-click on a product: the preference list is read back by category.
QString ClavePreferencia(const QString& categoriaActual, const QString& nombreBotonPulsado);

// Caption colours of the table buttons: black without a pending account, green pending, red
// once its pre-bill was printed (0, 0x00FF00, 0x0000FF as the screen's colour values are kept).
constexpr int kColorMesaLibre = 0, kColorMesaPendiente = 65280, kColorMesaImpresa = 255;
std::vector<int> ColoresMesas(const QStringList& botones, const std::vector<clsMesa>& pendientes);

// The question before an order screen closes: the held accounts (lines of each) and the lines of
// the sale in hand not yet sent, as the user reads them; empty when nothing would be lost.
QString TextoSalidaConPerdida(const std::vector<int>& lineasEspera, int lineasEnCurso);
