// The shared layout and preference rules of the order screens.
#include "ReglasPantalla.h"

DisposicionPanel DisposicionCategorias(int n) {
    DisposicionPanel d;
    if (n > 32) d = {5, 3500, 10};
    else if (n > 22) d = {4, 3000, 10};
    else if (n > 12) d = {3, 3000, 11};
    else if (n > 4) d = {2, 2000, 13};
    if (n > 30) d.fuente = 10;
    else if (n >= 13) d.fuente = 11;
    return d;
}

QString ClavePreferencia(const QString& categoriaActual, const QString&) { return categoriaActual; }

std::vector<int> ColoresMesas(const QStringList& botones, const std::vector<clsMesa>& pendientes) {
    std::vector<int> c(static_cast<size_t>(botones.size()), kColorMesaLibre);
    for (const auto& m : pendientes)
        for (int i = 0; i < botones.size(); ++i)
            if (botones[i] == m.Nombre) c[static_cast<size_t>(i)] = m.Impresa ? kColorMesaImpresa : kColorMesaPendiente;
    return c;
}
