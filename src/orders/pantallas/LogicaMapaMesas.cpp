/*
 * Turns stored tables into button rectangles for the order screen, and holds the map being edited
 * with its rules for zones, tables, grids, handles and typed boxes. The button functions work on
 * lists passed in, while MesasCargadas keeps one shared list that the button widget refills and
 * reads again. The editor starts with Abrir, changes its vectors in memory through ZonaActual and
 * MesaActual, and reaches the database in Guardar. Removed tables stay in the vector as inactive,
 * so indexes held by a caller remain valid.
 */
#include "LogicaMapaMesas.h"
#include "base/TipoCuenta.h"

#include "base/ModuleComponentes.h"
#include "orders/DAO_Comandas.h"

#include <QLocale>
#include <algorithm>
#include <QSet>
#include <cmath>

namespace ModuleMesas {

// Returns a reference to one list shared by the whole program, so assigning through it replaces
// the tables for later readers. It starts with a single blank table rather than empty.
std::vector<RegMesa>& MesasCargadas() {
    static std::vector<RegMesa> mesas{RegMesa{}};
    return mesas;
}

// Scales width and height separately, so a picture box of other proportions stretches the tables.
// With a box of 4500 x 3750 twips both factors are 0.5, and a table at 200, 200 sized 1500 x 1500
// gives 100, 100, 750 x 750. PosicionY is the horizontal place and PosicionX the vertical one.
// Inactive or blank tables are not skipped here, which keeps button i paired with table i.
std::vector<BotonMesa> BotonesMapa(const std::vector<RegMesa>& mesas, const std::vector<RegZona>& zonas, QSizeF lienzo) {
    std::vector<BotonMesa> b;
    if (zonas.empty() || zonas.front().Nombre.isEmpty()) return b;
    const double fv = lienzo.height() / kAltoLienzoMapa, fh = lienzo.width() / kAnchoLienzoMapa;
    for (const RegMesa& m : mesas)
        b.push_back({m.IdMesa, QRectF(fh * m.PosicionY, fv * m.PosicionX, fh * m.Ancho, fv * m.Alto), m.Zona});
    return b;
}

// Blank ids are dropped before the cells are computed, so they leave no gap in the grid. The zone
// is set to 0 because list mode shows its buttons whatever their zone.
std::vector<BotonMesa> BotonesLista(const std::vector<RegMesa>& pendientes, QSizeF lienzo) {
    std::vector<BotonMesa> b;
    std::vector<const RegMesa*> mesas;
    for (const RegMesa& m : pendientes)
        if (!m.IdMesa.isEmpty()) mesas.push_back(&m);
    int filas = 0;
    const auto d = ModuleComponentes::Distribuir(static_cast<int>(mesas.size()), lienzo.width(), lienzo.height(), 0, filas);
    if (!d) return b;
    for (size_t i = 0; i < mesas.size(); ++i) {
        const auto& r = d->elementos[i];
        b.push_back({mesas[i]->IdMesa, QRectF(r.Left, r.Top, r.Width, r.Height), 0});
    }
    return b;
}

bool SinMesas(const std::vector<BotonMesa>& botones) {
    return std::none_of(botones.begin(), botones.end(), [](const BotonMesa& b) { return !b.Caption.trimmed().isEmpty(); });
}

// The caption must equal the account name exactly, including case and spaces. If several pending
// accounts share the name, the last one decides the colour.
quint32 ColorMesa(const QString& caption, const std::vector<clsMesa>& pendientes) {
    quint32 color = 0;
    for (const clsMesa& m : pendientes)
        if (m.Nombre == caption) color = m.Impresa ? 255u : 65280u;
    return color;
}

} // namespace ModuleMesas

// A blank first element counts as an empty list, the same test BotonesMapa uses for zones.
// Afterwards there is at least one zone and one table, which AgregarMesa relies on when it copies
// the name of table 0.
void LogicaConfigMesas::Abrir(std::vector<RegZona> zonas, std::vector<RegMesa> mesas) {
    // Every stored zone and table is kept: dropping them here would erase them at the next save.
    if (zonas.empty() || zonas.front().Nombre.isEmpty()) {
        zonas.resize(1);
        zonas[0].Id = QStringLiteral("0");
        zonas[0].Nombre = QStringLiteral("Zona 1");
    }
    if (mesas.empty() || mesas.front().IdMesa.isEmpty()) {
        mesas.resize(1);
        RegMesa& m = mesas[0];
        m.IdMesa = QStringLiteral("00");
        m.Zona = 0;
        AsignarRectangulo(m, QRectF(200, 200, 1500, 1500));
    }
    ZonasMapa = std::move(zonas);
    MesasMapa = std::move(mesas);
    ZonaActual = 0;
    MesaActual = 0;
}

void LogicaConfigMesas::ElegirZona(int z) {
    if (z >= 0 && z < static_cast<int>(ZonasMapa.size())) ZonaActual = z;
}

bool LogicaConfigMesas::Visible(int i) const {
    return i >= 0 && i < static_cast<int>(MesasMapa.size()) && MesasMapa[i].Activa && MesasMapa[i].Zona == ZonaActual;
}

// The position, the id and the name all come from the count before adding: with two zones stored,
// the new one is at position 2, with id "2" and name "Zona 3".
int LogicaConfigMesas::AgregarZona() {
    const int n = static_cast<int>(ZonasMapa.size());
    RegZona z;
    z.Nombre = QStringLiteral("Zona %1").arg(n + 1);
    z.Id = QString::number(n);
    ZonasMapa.push_back(z);
    ZonaActual = n;
    return n;
}

// Tables refer to a zone by its position, so erasing one means renumbering. Deleting zone 1 of
// four makes its tables inactive, and those of zones 2 and 3 become 1 and 2. The loop must run
// before ZonaActual is reset, since it compares against the deleted position.
bool LogicaConfigMesas::EliminarZona() {
    if (ZonasMapa.size() <= 1 || ZonaActual < 0 || ZonaActual >= static_cast<int>(ZonasMapa.size())) return false;
    for (RegMesa& m : MesasMapa) {
        if (m.Zona == ZonaActual) m.Activa = false;
        // The later zones move up one place, and their tables with them.
        else if (m.Zona > ZonaActual) --m.Zona;
    }
    ZonasMapa.erase(ZonasMapa.begin() + ZonaActual);
    ZonaActual = 0;
    return true;
}

void LogicaConfigMesas::RenombrarZona(const QString& nombre) {
    if (ZonaActual >= 0 && ZonaActual < static_cast<int>(ZonasMapa.size())) ZonasMapa[ZonaActual].Nombre = nombre;
}

// The copied name has to be changed by the user: while table 0 is active, Problemas reports the
// pair as repeated. The selection does not move to the new table; the caller has the returned
// index for that. With no valid selection the size is 0 x 0.
int LogicaConfigMesas::AgregarMesa() {
    const int n = static_cast<int>(MesasMapa.size());
    const QRectF actual = RectanguloActual();
    RegMesa m;
    m.IdMesa = MesasMapa.front().IdMesa;
    m.Zona = ZonaActual;
    m.Activa = true;
    AsignarRectangulo(m, QRectF(0, 0, actual.width(), actual.height()));
    MesasMapa.push_back(m);
    return n;
}

// The table is marked, not erased, so the indexes of the others and MesaActual still point to the
// same tables.
void LogicaConfigMesas::EliminarMesa() {
    if (MesaActual >= 0 && MesaActual < static_cast<int>(MesasMapa.size())) MesasMapa[MesaActual].Activa = false;
}

void LogicaConfigMesas::RenombrarMesa(const QString& nombre) {
    if (MesaActual >= 0 && MesaActual < static_cast<int>(MesasMapa.size())) MesasMapa[MesaActual].IdMesa = nombre;
}

namespace {
constexpr int kMaximoCuadricula = 400;     // tables of one grid

bool EnteroTexto(const QString& t, int& v) {
    bool ok = false;
    v = t.trimmed().toInt(&ok);
    return ok;
}
} // namespace

// The checks come first, so a refusal leaves the map as it was. Three rows by four columns
// starting at 10 need numbers 10 to 21, and both ends must lie within the table numbers.
bool LogicaConfigMesas::Cuadricula(const QString& textoFilas, const QString& textoColumnas, const QString& textoInicial) {
    int filas = 0, columnas = 0, inicial = 0;
    if (!EnteroTexto(textoFilas, filas) || !EnteroTexto(textoColumnas, columnas) || !EnteroTexto(textoInicial, inicial)) return false;
    // The product is taken in 64 bits because two large typed values, such as 100000 x 100000,
    // would overflow an int and could slip under the limit.
    if (filas < 1 || columnas < 1 || filas * static_cast<qint64>(columnas) > kMaximoCuadricula) return false;
    const int total = filas * columnas;
    if (inicial < cuentas::kPrimeraMesa || inicial + total - 1 > cuentas::kUltimaMesa) return false;
    // The old tables of the zone are deactivated before the new ones are appended; afterwards the
    // loop would switch off the new grid too.
    for (RegMesa& m : MesasMapa)
        if (m.Zona == ZonaActual) m.Activa = false;
    int f = filas;
    const auto d = ModuleComponentes::Distribuir(total, kAnchoLienzoMapa, kAltoLienzoMapa, 0, f);
    for (int k = 0; k < total; ++k) {
        RegMesa m;
        m.IdMesa = QString::number(inicial + k);
        m.Zona = ZonaActual;
        m.Activa = true;
        const auto& r = d->elementos[k];
        AsignarRectangulo(m, QRectF(r.Left, r.Top, r.Width, r.Height));
        MesasMapa.push_back(m);
    }
    return true;
}

// Inactive tables are ignored, so a removed table never blocks saving or reserves its name.
QStringList LogicaConfigMesas::Problemas() const {
    QStringList p;
    QSet<QString> vistos;
    for (const RegMesa& m : MesasMapa) {
        if (!m.Activa) continue;
        const QString nombre = m.IdMesa.trimmed();
        // The name is the account id of the table's orders: it must name one table only.
        if (nombre.isEmpty()) {
            p << QStringLiteral("Hay una mesa sin nombre");
            continue;
        }
        // A number names a table only within the tables' numbers: the others are counter and
        // delivery accounts, or no account at all.
        bool numerico = false;
        // The C locale makes the reading independent of the station's regional settings. Text such
        // as "12.5" also counts as a number and must then pass the account type test, while
        // "Terraza" skips it.
        QLocale::c().toDouble(nombre, &numerico);
        if (numerico && TipoDeCuenta(nombre) != TipoCuenta::Mesa)
            p << QStringLiteral("La mesa %1 debe tener un número entre %2 y %3").arg(nombre).arg(cuentas::kPrimeraMesa).arg(cuentas::kUltimaMesa);
        // Names are compared trimmed and in capitals, so "Barra" and " barra " count as the same
        // table.
        const QString clave = nombre.toUpper();
        if (vistos.contains(clave)) p << QStringLiteral("La mesa %1 está repetida").arg(nombre);
        vistos.insert(clave);
    }
    // Several nameless tables, or a name used three times, would otherwise repeat the same
    // message.
    p.removeDuplicates();
    return p;
}

// Problemas is not consulted here, so the caller must check it before saving.
void LogicaConfigMesas::Guardar(clsConnAdmin& conexion) const { GuardarMapaMesas(conexion, ZonasMapa, MesasMapa); }

// The axes are crossed on purpose: PosicionY receives the left edge and PosicionX the top.
// Rectangulo reads them back the same way, so both must change together.
void LogicaConfigMesas::AsignarRectangulo(RegMesa& m, const QRectF& r) {
    m.PosicionY = r.x();
    m.PosicionX = r.y();
    m.Ancho = r.width();
    m.Alto = r.height();
}

QRectF LogicaConfigMesas::RectanguloActual() const {
    if (MesaActual < 0 || MesaActual >= static_cast<int>(MesasMapa.size())) return {};
    return Rectangulo(MesasMapa[MesaActual]);
}

void LogicaConfigMesas::setRectanguloActual(const QRectF& r) {
    if (MesaActual >= 0 && MesaActual < static_cast<int>(MesasMapa.size())) AsignarRectangulo(MesasMapa[MesaActual], r);
}

std::array<QRectF, 4> LogicaConfigMesas::Manijas(const QRectF& t, double lado) {
    return {QRectF(t.left() - lado, t.top() - lado, lado, lado), QRectF(t.left() + t.width(), t.top() - lado, lado, lado),
            QRectF(t.left() + t.width(), t.top() + t.height(), lado, lado),
            QRectF(t.left() - lado, t.top() + t.height(), lado, lado)};
}

// The dropped handle gives the moved corner, and the old handles give the fixed edges. For a table
// at 1000, 1000 sized 1500 x 1500 with handles of 100, dropping ComTamIzq at 800, 700 puts its
// corner at 750, 650. The table then starts at 850, 750 and measures 1650 x 1750, so its right and
// bottom edges stay at 2500.
QRectF LogicaConfigMesas::Redimensionar(const QRectF& t, Manija h, QPointF punto, double lado) {
    const auto viejas = Manijas(t, lado);  // still on the table's old corners
    const double hl = std::max(0.0, punto.x() - lado / 2), ht = std::max(0.0, punto.y() - lado / 2);
    double left = t.left(), top = t.top(), w = t.width(), alto = t.height();
    switch (h) {
    case ComTamIzq:
        left = hl + lado;
        top = ht + lado;
        w = viejas[ComTamDer].left() - left;
        alto = viejas[ComTamAbajo].top() - top;
        break;
    case ComTamArriba:
        top = ht + lado;
        w = hl - (viejas[ComTamIzq].left() + lado);
        alto = viejas[ComTamAbajo].top() - top;
        break;
    case ComTamDer:
        w = hl - (viejas[ComTamAbajo].left() + lado);
        alto = ht - (viejas[ComTamArriba].top() + lado);
        break;
    case ComTamAbajo:
        left = hl + lado;
        w = viejas[ComTamDer].left() - left;
        alto = ht - (viejas[ComTamIzq].top() + lado);
        break;
    }
    // A corner dropped on or beyond the opposite edge gives a zero or negative size; 50 twips keep
    // the table visible and able to be grabbed again.
    if (w <= 0) w = 50;
    if (alto <= 0) alto = 50;
    return {left, top, w, alto};
}

// Moves the table by the pointer's travel since the press. A table at 1000, 500 pressed at 200,
// 300 with the pointer now at 450, 100 goes to 1250, 300. Only the left and top are bounded here.
QPointF LogicaConfigMesas::Arrastrar(const QRectF& t, QPointF presion, QPointF puntero) {
    const double left = std::round(t.left() - (presion.x() - puntero.x()));
    const double top = std::round(t.top() - (presion.y() - puntero.y()));
    return {std::max(0.0, left), std::max(0.0, top)};
}

// Escribir indexes this array with Campo, so its order must match the enum.
const std::array<LogicaConfigMesas::CajaMapa, 4>& LogicaConfigMesas::CajasCampo() {
    using C = LimitesCaptura::ClaseNumero;
    // A table stands on the canvas: no place or size beyond it, and a size is never nothing.
    static const std::array<CajaMapa, 4> l{{{"TxtX", "Eje x", C::Cantidad, false, kAnchoLienzoMapa},
                                            {"TxtY", "Eje y", C::Cantidad, false, kAltoLienzoMapa},
                                            {"TxtAncho", "Ancho", C::Cantidad, true, kAnchoLienzoMapa},
                                            {"TxtAlto", "Alto", C::Cantidad, true, kAltoLienzoMapa}}};
    return l;
}

// These bounds judge one box at a time. 400 rows and 2 columns both pass here, yet Cuadricula
// refuses the pair because it makes 800 tables.
const std::array<LogicaConfigMesas::CajaMapa, 3>& LogicaConfigMesas::CajasCuadricula() {
    using C = LimitesCaptura::ClaseNumero;
    static const std::array<CajaMapa, 3> l{{{"TextFilas", "Filas", C::Conteo, false, kMaximoCuadricula},
                                            {"TextColumnas", "Columnas", C::Conteo, false, kMaximoCuadricula},
                                            {"TextMesaInicial", "Mesa Inicial", C::Conteo, false, cuentas::kUltimaMesa}}};
    return l;
}

// The reason is written on success too, as empty text, which clears an earlier message in the
// caller's string.
bool LogicaConfigMesas::Escribir(Campo campo, const QString& texto, QString* problema) {
    const CajaMapa& c = CajasCampo()[campo];
    double v = 0;
    const QString p = LimitesCaptura::ProblemaNumero(c.clase, QString::fromUtf8(c.campo), texto, &v, c.positivo, c.maximo);
    if (problema) *problema = p;
    if (!p.isEmpty()) return false;
    Asignar(campo, v);
    return true;
}

// Changes one value of the selected rectangle and writes the whole back. moveLeft and moveTop keep
// the size, whereas setLeft and setTop would stretch the table. Without a valid selection nothing
// is stored.
void LogicaConfigMesas::Asignar(Campo campo, double v) {
    QRectF r = RectanguloActual();
    switch (campo) {
    case CampoX: r.moveLeft(v); break;
    case CampoY: r.moveTop(v); break;
    case CampoAncho: r.setWidth(v); break;
    case CampoAlto: r.setHeight(v); break;
    }
    setRectanguloActual(r);
}

// Without a valid selection the rectangle is empty and each field reads 0.
double LogicaConfigMesas::Valor(Campo campo) const {
    const QRectF r = RectanguloActual();
    switch (campo) {
    case CampoX: return r.left();
    case CampoY: return r.top();
    case CampoAncho: return r.width();
    case CampoAlto: return r.height();
    }
    return 0;
}
