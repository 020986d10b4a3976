// The shared layout and preference rules of the order screens.
#include "ReglasPantalla.h"

// The first matching step wins, from the largest down; up to 4 categories keep the struct's
// defaults of one row, 1000 twips and font 14.
DisposicionPanel DisposicionCategorias(int n) {
    DisposicionPanel d;
    if (n > 32) d = {5, 3500, 10};
    else if (n > 22) d = {4, 3000, 10};
    else if (n > 12) d = {3, 3000, 11};
    else if (n > 4) d = {2, 2000, 13};
    // This second pass overrides the font set above from 13 categories on: 25 give 4 rows, 3000
    // twips and font 11, not 10.
    if (n > 30) d.fuente = 10;
    else if (n >= 13) d.fuente = 11;
    return d;
}

QString ClavePreferencia(const QString& categoriaActual, const QString&) { return categoriaActual; }

// The result runs parallel to botones, one colour per button. If two pending accounts carry the
// same name, the later one decides.
std::vector<int> ColoresMesas(const QStringList& botones, const std::vector<clsMesa>& pendientes) {
    std::vector<int> c(static_cast<size_t>(botones.size()), kColorMesaLibre);
    for (const auto& m : pendientes)
        for (int i = 0; i < botones.size(); ++i)
            if (botones[i] == m.Nombre) c[static_cast<size_t>(i)] = m.Impresa ? kColorMesaImpresa : kColorMesaPendiente;
    return c;
}

namespace {
QString TextoProductosSalida(int n) { return n == 1 ? QStringLiteral("1 producto") : QStringLiteral("%1 productos").arg(n); }
} // namespace

// Held accounts {3, 1} and 2 lines in hand give "Hay 2 cuentas en espera (3 productos, 1 producto)
// y una venta en curso (2 productos) que se perderán. ¿Desea salir?".
QString TextoSalidaConPerdida(const std::vector<int>& lineasEspera, int lineasEnCurso) {
    QStringList partes;
    if (!lineasEspera.empty()) {
        QStringList detalle;
        for (int n : lineasEspera) detalle << TextoProductosSalida(n);
        const int n = static_cast<int>(lineasEspera.size());
        partes << (n == 1 ? QStringLiteral("1 cuenta en espera") : QStringLiteral("%1 cuentas en espera").arg(n)) + QStringLiteral(" (") +
                      detalle.join(QStringLiteral(", ")) + u')';
    }
    if (lineasEnCurso > 0) partes << QStringLiteral("una venta en curso (") + TextoProductosSalida(lineasEnCurso) + u')';
    if (partes.isEmpty()) return {};
    // The verb agrees with the number of accounts and sales, not of products: one sale of 5
    // products still takes "se perderá".
    const bool varias = partes.size() > 1 || lineasEspera.size() > 1;
    return QStringLiteral("Hay ") + partes.join(QStringLiteral(" y ")) +
           (varias ? QStringLiteral(" que se perderán.") : QStringLiteral(" que se perderá.")) + QStringLiteral(" ¿Desea salir?");
}

