/*
 * Drives a voucher grid from one entry box, with a lookup list for accounts and third parties.
 * Text goes through EntradaCambiada into the current cell and may fill the list; TeclaEntrada then
 * takes a row through ElegirLista, or moves the cursor and sums. fila and columna name the cell
 * being written, and tipoBusqueda tells which lookup the list came from. The constructor only sets
 * the lookups, so PrepararComprobante has to run before the grid has its headers.
 */
#include "LogicaConfgContab.h"

#include <algorithm>

const QColor EntradaConfgContab::kVerde(0x00, 0xFF, 0x00);
const QColor EntradaConfgContab::kVerdeClaro(0xC0, 0xFF, 0xC0);

namespace {
// No upper limit on the rows listed, only a bound against a runaway list.
constexpr int kLimiteLista = 100000;

// A leading sign is refused although toLongLong accepts it, and so is a run of digits too long for
// 64 bits.
bool EsEntero(const QString& t) {
    bool ok = false;
    t.toLongLong(&ok);
    return ok && !t.startsWith(u'-') && !t.startsWith(u'+');
}
} // namespace

EntradaConfgContab::EntradaConfgContab() {
    // An account whose code is just "0" is left out of what the list offers.
    cuentas = [](const QString& digitos) {
        std::vector<CuentaPuc> r;
        for (auto& c : DAO_Konta().CuentasPorCodigo(digitos, 1, kLimiteLista))
            if (c.codigo.trimmed() != QLatin1String("0")) r.push_back(std::move(c));
        return r;
    };
    terceros = [](const QString& texto) { return DAO_Konta().UsuariosFiltro2(texto, kLimiteLista); };
}

const std::array<int, EntradaConfgContab::kColumnas>& EntradaConfgContab::AnchosTwips() {
    static const std::array<int, kColumnas> a = {1000, 2200, 2200, 1200, 1200, 1200, 1200};
    return a;
}

void EntradaConfgContab::PrepararComprobante() {
    for (auto& f : celdas_) f.fill(QString());
    celdas_[0] = {QStringLiteral("Codigo"),  QStringLiteral("Nombre"), QStringLiteral("Detalle"), QStringLiteral("Tercero"),
                  QStringLiteral("Parcial"), QStringLiteral("Debito"), QStringLiteral("Credito")};
    fila = 1;
    columna = Codigo;
    tipoBusqueda.clear();
    OcultarLista();
    debitos = creditos = Moneda();
    preparado_ = true;
}

QColor EntradaConfgContab::Color(int f, int c) const {
    if (f == fila && c == columna && f > 0) return kVerde;
    return f % 2 == 0 ? QColor(0x80, 0xFF, 0x80) : QColor(Qt::white);
}

QString EntradaConfgContab::Clic(int f, int c) {
    // A click on the header or outside the grid leaves the cursor where it was, and the current
    // cell's text is returned.
    if (f >= 1 && f < kFilas && c >= 0 && c < kColumnas) {
        fila = f;
        columna = c;
    }
    return celdas_[fila][columna];
}

void EntradaConfgContab::AvanzarCelda() {
    if (columna == Credito) {
        columna = Codigo;
        fila = fila + 1 < kFilas ? fila + 1 : 1;
    } else {
        ++columna;
    }
    // "0" matches neither lookup, so text typed in Nombre or Detalle after an advance searches
    // nothing.
    tipoBusqueda = QStringLiteral("0");
}

void EntradaConfgContab::MoverCelda(int dFila, int dColumna) {
    // Adding kColumnas keeps the remainder from going negative: a left step from column 0 gives (0
    // - 1 + 7) % 7 = 6, Credito.
    if (dColumna != 0) columna = (columna + dColumna + kColumnas) % kColumnas;
    if (dFila != 0) {
        fila += dFila;
        if (fila < 1) fila = kFilas - 1;
        if (fila >= kFilas) fila = 1;
    }
}

void EntradaConfgContab::OcultarLista() {
    lista.clear();
    listaVisible = false;
    listaActual = -1;
}

void EntradaConfgContab::EntradaCambiada(const QString& texto) {
    if (columna == Codigo) tipoBusqueda = QStringLiteral("Puc");
    if (columna == Tercero) tipoBusqueda = QStringLiteral("Tercero");
    // The cell always holds what the box shows, an emptied box included.
    celdas_[fila][columna] = texto;
    // The old list goes before the early returns below, so Enter cannot pick a row found for
    // earlier text.
    OcultarLista();
    const QString t = texto.trimmed();
    if (t.isEmpty() || columna >= Parcial) return;
    if (tipoBusqueda == QLatin1String("Puc")) {
        // Only digits look an account up: a name typed here is just the cell's text.
        if (!EsEntero(t)) return;
        for (const auto& c : cuentas(t)) lista.emplace_back(c.codigo, c.nombre);
    } else if (tipoBusqueda == QLatin1String("Tercero")) {
        lista = terceros(t);
    }
    listaVisible = !lista.empty();
    listaActual = listaVisible ? 0 : -1;
}

void EntradaConfgContab::TeclaLista(int tecla) {
    if (lista.empty()) return;
    const int ultimo = static_cast<int>(lista.size()) - 1;
    if (tecla == Abajo) listaActual = std::min(listaActual + 1, ultimo);
    if (tecla == Arriba) listaActual = std::max(listaActual - 1, 0);
}

void EntradaConfgContab::PunteroLista(int i) {
    // Without this test an empty list would give std::clamp an upper bound of -1, below its lower
    // bound.
    if (lista.empty()) return;
    listaActual = std::clamp(i, 0, static_cast<int>(lista.size()) - 1);
}

bool EntradaConfgContab::ElegirLista(int i) {
    if (i < 0) i = listaActual;
    if (i < 0 || i >= static_cast<int>(lista.size())) return false;
    // Copied because OcultarLista empties the list; the kind of lookup is likewise read before
    // AvanzarCelda resets it.
    const Par elegido = lista[i];
    const bool esCuenta = tipoBusqueda == QLatin1String("Puc");
    OcultarLista();
    if (esCuenta) {
        celdas_[fila][Codigo] = elegido.first;
        celdas_[fila][Nombre] = elegido.second;
        // Starting from Codigo, the two steps pass over the name just filled in and stop at
        // Detalle.
        columna = Codigo;
        AvanzarCelda();
        AvanzarCelda();
    } else {
        celdas_[fila][Tercero] = elegido.first;
        columna = Tercero;
        AvanzarCelda();
    }
    return true;
}

EntradaConfgContab::Efecto EntradaConfgContab::TeclaEntrada(int tecla) {
    Efecto e;
    if (listaVisible && tecla == Abajo) {
        e.enfocarLista = true;
        return e;
    }
    if (tecla == Enter) {
        if (listaVisible) {
            ElegirLista();
            return e;
        }
        // With no list shown, Enter does nothing in Codigo or Nombre.
        if (columna < Detalle) return e;
        // An amount in "Debito" leaves "Credito" of that line empty.
        if (columna == Debito && !celdas_[fila][Debito].trimmed().isEmpty()) AvanzarCelda();
        AvanzarCelda();
        CalcularTotales();
        e.totales = true;
        return e;
    }
    // Any other key closes the list, even one that is not an arrow and leaves the cursor in place.
    OcultarLista();
    if (tecla == Izquierda) MoverCelda(0, -1);
    if (tecla == Derecha) MoverCelda(0, 1);
    if (tecla == Arriba) MoverCelda(-1, 0);
    if (tecla == Abajo) MoverCelda(1, 0);
    return e;
}

void EntradaConfgContab::CalcularTotales() {
    debitos = creditos = Moneda();
    for (int f = 1; f < kFilas; ++f) {
        // toLongLong gives 0 for text it cannot read as a whole number, so a blank cell or "12a"
        // adds nothing.
        debitos += Moneda(celdas_[f][Debito].trimmed().toLongLong());
        creditos += Moneda(celdas_[f][Credito].trimmed().toLongLong());
    }
}
