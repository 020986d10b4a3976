/*
 * Backs account creation from a tree, voucher entry in a cell grid, and account queries laid out
 * as tab-separated rows. CreacionCuenta must be prepared with a parent before it can save, because
 * the fixed digits and sibling list come from that step. EntradaArbol keeps the cells and cursor
 * between keystrokes, and Armar turns the used rows into a Comprobante and returns the result of
 * its check. The query functions keep no state and only format the data they are given.
 */
#include "LogicaArbol.h"

#include "CodigosCuenta.h"
#include "LogicaComprobante.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "session/clsUsuario.h"
#include <QStringList>
#include <vector>

using namespace CodigosCuenta;

// Rejected input returns before any member changes, so an earlier preparation stays in force.
bool CreacionCuenta::Preparar(const QString& m, const QString& p, int largoAuxiliar) {
    const int largo = LargoHijos(m, largoAuxiliar);
    if (largo < 2 || !SoloDigitos(p)) return false;
    marcador = m;
    padre = p;
    digitosFijos = static_cast<int>(p.size());
    const long long base = p.toLongLong();
    long long desde, hasta;
    // A one-digit parent gains one digit, so 1 covers 11 to 19. A longer parent gains two, so 11
    // covers 1100 to 1199.
    if (digitosFijos == 1) {
        desde = base * 10 + 1;
        hasta = base * 10 + 9;
    } else {
        desde = base * 100;
        hasta = base * 100 + 99;
    }
    // LargoRequerido depends on digitosFijos, which must therefore be set above this call.
    hermanos = DAO_Konta().CuentasRango(desde, hasta, LargoRequerido());
    return true;
}

int CreacionCuenta::LargoRequerido() const { return digitosFijos + DigitosNuevos(digitosFijos); }

// Returns the text the box should hold. Short text passes, as the code may still be half typed;
// too many digits or a changed prefix put back the parent alone. With parent 11, typing 1205 fails
// because its first two digits are 12. The caller must pass a valid aviso, which is cleared on
// entry.
QString CreacionCuenta::CodigoCambiado(const QString& texto, QString* aviso) const {
    aviso->clear();
    if (!Preparada()) return texto;
    if (texto.trimmed().size() > LargoRequerido()) {
        *aviso = QStringLiteral("Numero de Digitos Diferente al Permitido");
        return padre;
    }
    if (texto.left(digitosFijos) != padre) {
        *aviso = QStringLiteral("Estos Digitos no se Pueden Cambiar");
        return padre;
    }
    return texto;
}

// Duplicates are looked for in the sibling list loaded by Preparar, not by a new query, and only
// then are the code's own rules checked against the parent.
QString CreacionCuenta::RevisarCodigo(const QString& texto) const {
    for (const auto& h : hermanos)
        if (h.codigo == texto.trimmed()) return QStringLiteral("Debe Repetir la Operacion\n este codigo ya Existe");
    return ProblemaCodigoNuevo(texto, padre);
}

// Returns 0 with a message when no level has been chosen; otherwise the result and any problem
// come from CrearCuenta.
long long CreacionCuenta::Grabar(const QString& codigo, const QString& nombre, QString* problema) const {
    if (!Preparada()) {
        *problema = QStringLiteral("Escoja el nivel de la nueva cuenta en el arbol");
        return 0;
    }
    return DAO_Konta().CrearCuenta(codigo, nombre, padre, problema);
}

EntradaArbol::EntradaArbol() { Limpiar(); }

// Row 0 carries the titles, so typed lines start at row 1 and the cursor returns to its first
// cell.
void EntradaArbol::Limpiar() {
    for (auto& f : celdas_) f.fill(QString());
    const char* const t[] = {"Codigo", "Nombre", "Detalle", "Tercero", "Parcial", "Debito", "Credito"};
    for (int c = 0; c < kColumnas; ++c) celdas_[0][c] = QString::fromLatin1(t[c]);
    fila = 1;
    columna = 0;
    debitos = creditos = Moneda();
}

void EntradaArbol::PonerCelda(int f, int c, const QString& t) {
    celdas_[f][c] = t;
    // A line holds a debit or a credit, never both: typing the second amount empties it.
    if ((c == Debito || c == Credito) && !celdas_[f][Debito].trimmed().isEmpty() && !celdas_[f][Credito].trimmed().isEmpty())
        celdas_[f][c].clear();
}

// Treats the grid as one run of cells counted from 1, so left and right cross row borders. With
// seven columns, row 2 column 6 is cell 21; moving right gives 22, which is row 3 column 0.
void EntradaArbol::MoverEditor(int tecla) {
    int p = fila * kColumnas + columna + 1;
    switch (tecla) {
    case Izquierda: --p; break;
    case Derecha: ++p; break;
    case Arriba: p -= kColumnas; break;
    case Abajo: p += kColumnas; break;
    default: break;
    }
    int f = (p + kColumnas - 1) / kColumnas - 1;
    const int c = p - 1 - f * kColumnas;
    // The column is worked out before the row is corrected, so going down from the last row lands
    // in row 1 of the same column, and going up from row 1 stays where it is.
    if (f < 1 || f >= kFilas) f = 1;
    fila = f;
    columna = c;
}

// Moves the cursor on from the current cell and returns true only when leaving Credito, where the
// totals are recalculated. Codigo and Nombre do not move here; ElegirCuenta takes the cursor on to
// Detalle.
bool EntradaArbol::EnterEnCelda() {
    const QString texto = celdas_[fila][columna].trimmed();
    bool totales = false;
    switch (columna) {
    case Detalle:
        // The detail needs at least five characters after trimming, or the cursor stays.
        if (texto.size() > 4) columna = Tercero;
        return false;
    case Tercero: columna = Parcial; return false;
    case Parcial: columna = Debito; return false;
    case Debito:
        // An empty debit leads to the credit cell; a filled one ends the line, as both cannot hold
        // amounts.
        if (texto.isEmpty()) {
            columna = Credito;
            return false;
        }
        break;
    case Credito: totales = true; break;
    default: return false;
    }
    columna = Codigo;
    // After the last row entry continues at row 1, since row 0 is the titles.
    fila = fila >= kFilas - 1 ? 1 : fila + 1;
    if (totales) CalcularTotales();
    return totales;
}

// Codes and amounts take only the digits 0 to 9, which keeps amounts as whole numbers that
// toLongLong can read.
bool EntradaArbol::AceptaCaracter(QChar ch) const {
    if (columna != Codigo && columna != Debito && columna != Credito) return true;
    return ch >= u'0' && ch <= u'9';
}

// Starts again from zero, so it can be called repeatedly; an empty cell converts to 0 and adds
// nothing.
void EntradaArbol::CalcularTotales() {
    debitos = creditos = Moneda();
    for (int f = 1; f < kFilas; ++f) {
        debitos += Moneda(celdas_[f][Debito].trimmed().toLongLong());
        creditos += Moneda(celdas_[f][Credito].trimmed().toLongLong());
    }
}

// The column under the cursor decides the search. Blank text, or a column without a search, gives
// an empty list.
std::vector<std::pair<QString, QString>> EntradaArbol::Buscar() const {
    const QString texto = celdas_[fila][columna].trimmed();
    std::vector<std::pair<QString, QString>> r;
    if (texto.isEmpty()) return r;
    DAO_Konta dao;
    if (columna == Codigo)
        for (const auto& c : dao.CuentasPorCodigo(texto, 4, 5)) r.emplace_back(c.codigo, c.nombre);
    else if (columna == Nombre)
        for (const auto& c : dao.CuentasPorNombre(texto, 5)) r.emplace_back(c.codigo, c.nombre);
    else if (columna == Tercero)
        r = dao.UsuariosFiltro2(texto, 4);
    return r;
}

QString EntradaArbol::ElegirCuenta(const CuentaPuc& c) {
    // Only six-character codes can be entered on a line; any other leaves the line and the cursor
    // untouched.
    if (c.codigo.trimmed().size() != 6) return QStringLiteral("Nivel de Registro no Permitido");
    celdas_[fila][Codigo] = c.codigo;
    celdas_[fila][Nombre] = c.nombre;
    columna = Detalle;
    return {};
}

QString EntradaArbol::Numero(const QDate& fecha) {
    const QString t = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("Man") + t.left(2) + t.left(5) + t.right(2);
}

// An invalid date returns before the voucher is touched. Otherwise its header is overwritten and
// its lines are rebuilt from the grid.
QString EntradaArbol::Armar(const QString& tipo, const QDate& fecha, Comprobante* c) const {
    if (!fecha.isValid()) return QStringLiteral("La fecha del comprobante no es una fecha");
    c->tipo = tipo;
    c->fecha = fecha;
    c->numero = Numero(fecha);
    c->fechaGr = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : fecha;
    c->responsable = UsuarioSesion().Nombre();
    c->conPosicion = true;
    c->largoCodigo = 0;
    c->lineas.clear();
    for (int f = 1; f < kFilas; ++f) {
        const auto& r = celdas_[f];
        const bool conMonto = !r[Debito].trimmed().isEmpty() || !r[Credito].trimmed().isEmpty();
        // A row with neither code nor amount is dropped even if it has a detail. One with an
        // amount but no code is kept, so the final check sees it.
        if (r[Codigo].trimmed().isEmpty() && !conMonto) continue;
        // The grid row goes in as the line's position, so using rows 1 and 3 gives positions 1 and
        // 3, not 1 and 2.
        c->lineas.push_back({f, r[Codigo].trimmed(), r[Nombre], r[Detalle], r[Tercero].trimmed(),
                             Moneda(r[Debito].trimmed().toLongLong()), Moneda(r[Credito].trimmed().toLongLong())});
    }
    return ProblemaComprobante(*c);
}

namespace ConsultasCuenta {

bool CodigoConsultable(const QString& codigo) {
    const QString c = codigo.trimmed();
    return SoloDigitos(c) && c.size() <= 8;
}

namespace {
// Zero amounts become blank cells.
QString Monto(Moneda m) { return m.EsCero() ? QString() : FormatoMoneda(m, 0); }
QString Fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

QStringList FilasMovimientos(const MovimientosMes& m) {
    QStringList r{QStringLiteral("Fecha\tCodigo\tConcepto\tDebito\tCredito\tSaldo")};
    if (m.hayApertura)
        r << QStringList{Fecha(m.fechaApertura), m.codigoApertura, QStringLiteral("Saldo Inicial "), {}, {}, Monto(m.apertura)}.join(u'\t');
    // Movement rows stop at the credit cell; the balance column is filled only by the opening and
    // closing rows.
    for (const auto& l : m.lineas)
        r << QStringList{Fecha(l.fecha), l.codigo, l.concepto, Monto(l.debito), Monto(l.credito)}.join(u'\t');
    r << QStringList{Fecha(m.ultimoDia), QStringLiteral("..."), QStringLiteral("Totales"), Monto(m.debitos), Monto(m.creditos),
                     Monto(m.cierre)}
             .join(u'\t');
    return r;
}

// Builds one column per month up to mesActual. With mesActual 3, January and February come from
// meses and March from saldo.
QStringList FilasSaldos(const std::vector<SaldoMensualCuenta>& s, int mesActual) {
    QStringList encabezado{QStringLiteral("Codigo"), QStringLiteral("Nombre")};
    for (int k = 1; k <= mesActual; ++k) encabezado << LogicaComprobante::NombreMes(k);
    QStringList r{encabezado.join(u'\t')};
    std::map<int, Moneda> sumas;
    for (const auto& c : s) {
        QStringList celdas{c.codigo, c.nombre};
        for (int k = 1; k <= mesActual; ++k) {
            // The current month's column carries the balance to date.
            const Moneda v = k == mesActual ? c.saldo : (c.meses.count(k) ? c.meses.at(k) : Moneda());
            // Tells a month without data from one with a balance; only the latter enters the
            // column's sum.
            const bool hay = k == mesActual || c.meses.count(k);
            celdas << (hay ? Monto(v) : QString());
            if (hay) sumas[k] += v;
        }
        r << celdas.join(u'\t');
    }
    QStringList pie{QString(), QString()};
    // Indexing the map creates a zero entry for a month nobody added to, so such a column also
    // shows the zero text.
    for (int k = 1; k <= mesActual; ++k) pie << (sumas[k].EsCero() ? QStringLiteral("Suma en Ceros") : Monto(sumas[k]));
    r << pie.join(u'\t');
    return r;
}

} // namespace ConsultasCuenta
