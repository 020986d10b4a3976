/*
 * Keeps the sheet of a physical stock count in memory and turns it into database work through
 * short-lived DAO objects. CargarTablaRegistro fills filas_ with items and group headings, moves
 * and typed counts change those rows and actual_ (the index of the current row), and LineasConteo
 * reads the rows back for Guardar. Loading and sorting reset actual_ to -1, so UbicarFila must
 * place a row before a count can be confirmed or the arrows move. Assigning items to lists works
 * apart, on asignacion_, with the choices waiting in cambios_ until GuardarAsignacion.
 */
#include "LogicaFrmIInv.h"

#include "base/DAO_XX0100.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QStringList>
#include <vector>

// A row stores its colour in FilaConteo, so code that changes the state of a row has to set the
// colour as well.
const QColor LogicaFrmIInv::kContado(255, 128, 128);
const QColor LogicaFrmIInv::kAntiguo(255, 255, 0);
const QColor LogicaFrmIInv::kReciente(255, 255, 255);
const QColor LogicaFrmIInv::kActual(0, 255, 255);

namespace {
// A count older than this many days asks to be counted again.
constexpr int kDiasAntiguo = 30;
// The number of the heading row of a group: the group's four characters and "0000".
const QString kSufijoGrupo = QStringLiteral("0000");

QDate FechaConteo() { return DAO_MovInv::FechaDeConteo(); }
QString TextoFecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Twelve significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3. Antes turns the comma
// back into a point to compare such texts as numbers.
QString TextoCantidad(double v) { return QString::number(v, 'g', 12).replace(u'.', u','); }

// Generic order of the grid: numbers as numbers, dates as dates, other text without case.
bool Antes(const QString& a, const QString& b) {
    bool na = false, nb = false;
    const double x = QString(a).replace(u',', u'.').toDouble(&na), y = QString(b).replace(u',', u'.').toDouble(&nb);
    // Both texts must be numbers for this rule, which puts 9 before 10 where plain text would put
    // 10 first.
    if (na && nb) return x < y;
    const QDate da = QDate::fromString(a, QStringLiteral("dd/MM/yyyy")), db = QDate::fromString(b, QStringLiteral("dd/MM/yyyy"));
    // Compared as dates, 02/01 comes before 01/02 of the same year; as text it would come after.
    if (da.isValid() && db.isValid()) return da < db;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}
} // namespace

// Uses the connection given to the constructor, or the DAO's default one when that is null. The
// pointer is neither owned nor deleted here, so the caller keeps the connection alive as long as
// this object.
DAO_MovInv LogicaFrmIInv::Mov() const { return conexion_ ? DAO_MovInv(*conexion_) : DAO_MovInv(); }
DAO_Inventar LogicaFrmIInv::Inv() const { return conexion_ ? DAO_Inventar(*conexion_) : DAO_Inventar(); }

QStringList LogicaFrmIInv::CargarListasInventario() {
    // Every configured list, one alone included; a position is a list number, so a list without
    // a name keeps its place.
    listas_ = DAO_XX0100().getListaCategoriaInventario();
    return listas_;
}

QStringList LogicaFrmIInv::Encabezados() {
    return {QStringLiteral("Ultimo Inventario"), QStringLiteral("Producto"), QStringLiteral("Medida"),
            QStringLiteral("Ultimo\r\nRegistro"), QStringLiteral("Registro\r\nInventario"), QStringLiteral("Fecha"),
            QStringLiteral("Codigo"), QStringLiteral("Padre"), QString()};
}

// Rebuilds the sheet from the database, so counts typed and not saved are dropped. The items come
// first, collecting the distinct group prefixes on the way; then one heading is added for each
// named group, and the sort puts everything in place.
void LogicaFrmIInv::CargarTablaRegistro(int posicion, const QString& nombre) {
    modoPantalla = nombre;
    filas_.clear();
    actual_ = -1;
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    QStringList prefijos;
    for (DAO_Inventar::ItemConteo& i : Inv().ListaConteo(posicion + 1)) {
        FilaConteo f;
        f.ultimo = i.ultimoConteo;
        f.nombre = i.nombre;
        f.medida = i.medida;
        f.cantidadUltimo = i.cantidadUltimo;
        f.codigo = i.codigo;
        f.padre = i.padre;
        // An item already counted on the count date starts as counted, with its date filled but no
        // typed text.
        if (f.ultimo.isValid() && f.ultimo == FechaConteo()) {
            f.fecha = f.ultimo;
            f.color = kContado;
        }
        // Runs after the test above, so the old colour wins when both apply. With a last count 31
        // days back, adding 30 gives yesterday, which is before today: old.
        if (f.ultimo.isValid() && f.ultimo.addDays(kDiasAntiguo) < hoy) f.color = kAntiguo;
        const QString grupo = f.padre.left(4);
        if (!prefijos.contains(grupo)) prefijos << grupo;
        filas_.push_back(std::move(f));
    }
    const QHash<QString, QString> grupos = Inv().NombresGrupo(prefijos);
    for (const QString& p : prefijos) {
        if (!grupos.contains(p)) continue;  // a group without its own row stays without heading
        FilaConteo h;
        h.encabezado = true;
        h.nombre = grupos.value(p);
        h.padre = p + kSufijoGrupo;
        filas_.push_back(std::move(h));
    }
    // Each heading row right above the items of its group.
    std::stable_sort(filas_.begin(), filas_.end(), [](const FilaConteo& a, const FilaConteo& b) {
        // With different prefixes, comparing the whole parent code orders the groups. Inside a
        // group the heading flag decides before the code, so the heading does not depend on its
        // "0000" sorting lowest.
        if (a.padre.left(4) != b.padre.left(4)) return a.padre < b.padre;
        if (a.encabezado != b.encabezado) return a.encabezado;
        return a.padre < b.padre;
    });
}

QString LogicaFrmIInv::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return {};
    const FilaConteo& f = filas_[fila];
    switch (columna) {
    case ColUltimo: return TextoFecha(f.ultimo);
    case ColProducto: return f.nombre;
    case ColMedida: return f.medida;
    // A missing last quantity shows as blank, which keeps it apart from a quantity of 0.
    case ColCantidad: return f.cantidadUltimo ? TextoCantidad(*f.cantidadUltimo) : QString();
    case ColRegistro: return f.registro;
    case ColFecha: return TextoFecha(f.fecha);
    case ColCodigo: return f.codigo;
    case ColPadre: return f.padre;
    default: return {};
    }
}

void LogicaFrmIInv::ColorearFilaRegistro(int fila, bool actual) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
    FilaConteo& f = filas_[fila];
    // A row without a last count keeps the current-row colour even when it is left, so the day
    // count further down works on a valid date.
    if (actual || !f.ultimo.isValid()) {
        f.color = kActual;
        return;
    }
    if (!f.registro.isEmpty()) f.color = kContado;
    else f.color = f.ultimo.daysTo(FechaDeTrabajo().FechaSistema) >= kDiasAntiguo ? kAntiguo : kReciente;
}

void LogicaFrmIInv::UbicarFila(int fila) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
    // A row left by touch or mouse keeps the current-row colour, as it always did.
    actual_ = fila;
    filas_[fila].color = kActual;
}

// Skips heading rows in the direction of paso and gives -1 past either end. The step must not be
// 0, or the loop could stay on one heading for good.
int LogicaFrmIInv::Vecina(int desde, int paso) const {
    for (int r = desde + paso; r >= 0 && r < static_cast<int>(filas_.size()); r += paso)
        if (!filas_[r].encabezado) return r;
    return -1;
}

std::optional<double> LogicaFrmIInv::LeerConteo(const QString& texto) {
    static const QRegularExpression kConteo(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = texto.trimmed();
    if (t.size() > kLargoConteo || !kConteo.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > kMaximoConteo) return std::nullopt;
    return v;
}

// All checks come before the first change, so a refused text leaves the row, its colour and the
// current position as they were.
bool LogicaFrmIInv::ConfirmarConteo(const QString& texto) {
    if (actual_ < 0 || actual_ >= static_cast<int>(filas_.size()) || !LeerConteo(texto)) return false;
    FilaConteo& f = filas_[actual_];
    f.registro = texto.trimmed();
    f.fecha = FechaConteo();
    // Set directly and not through ColorearFilaRegistro, which would give an item never counted
    // before the current-row colour.
    f.color = kContado;
    if (actual_ + 1 < static_cast<int>(filas_.size())) {
        ++actual_;
        ColorearFilaRegistro(actual_, true);
    } else {
        // After the last row there is no current one, and further confirmations are refused until
        // a row is placed again.
        actual_ = -1;
    }
    return true;
}

bool LogicaFrmIInv::Subir() {
    const int r = actual_ < 0 ? -1 : Vecina(actual_, -1);
    if (r < 0) return false;
    // The old row is repainted while actual_ still points to it; only then does the position move.
    ColorearFilaRegistro(actual_, false);
    actual_ = r;
    ColorearFilaRegistro(actual_, true);
    return true;
}

bool LogicaFrmIInv::Bajar() {
    const int r = actual_ < 0 ? -1 : Vecina(actual_, 1);
    if (r < 0) return false;
    ColorearFilaRegistro(actual_, false);
    actual_ = r;
    ColorearFilaRegistro(actual_, true);
    return true;
}

// ordenRegistro holds the direction of the next click: 1 sorts descending and leaves 2, and 2
// sorts ascending and leaves 1.
void LogicaFrmIInv::Ordenar(int columna) {
    const bool descendente = ordenRegistro == 1;
    ordenRegistro = descendente ? 2 : 1;
    std::vector<std::pair<QString, FilaConteo>> l;
    // The text of each cell is taken once, before sorting, and travels with a copy of its row.
    // Headings are sorted by their own text like other rows, so they can leave their groups.
    for (int i = 0; i < static_cast<int>(filas_.size()); ++i) l.emplace_back(Texto(i, columna), filas_[i]);
    std::stable_sort(l.begin(), l.end(), [descendente](const auto& a, const auto& b) {
        // Descending swaps the arguments instead of negating the result; equal rows then still
        // compare as equal and keep their order.
        return descendente ? Antes(b.first, a.first) : Antes(a.first, b.first);
    });
    filas_.clear();
    for (auto& [k, f] : l) filas_.push_back(std::move(f));
    actual_ = -1;
}

std::vector<DAO_MovInv::LineaConteo> LogicaFrmIInv::LineasConteo() const {
    std::vector<DAO_MovInv::LineaConteo> l;
    for (const FilaConteo& f : filas_) {
        // Heading rows name a group, not an item: a number typed on one is no count.
        if (f.encabezado || f.codigo.trimmed().isEmpty()) continue;
        // An unreadable or empty text goes out as an empty optional, not as 0. The last field
        // tells whether the row holds a count date, typed now or loaded.
        l.push_back({f.codigo, f.padre, LeerConteo(f.registro), f.fecha.isValid()});
    }
    return l;
}

// When something was registered, items that are their own parent and have no readable count show 0
// afterwards; a result of 0 leaves the sheet as typed.
int LogicaFrmIInv::Guardar(bool completo, const std::function<void(int)>& avance) {
    const int n = Mov().RegistrarConteo(LineasConteo(), completo, avance);
    if (n > 0)
        for (FilaConteo& f : filas_)
            if (!f.encabezado && !f.codigo.isEmpty() && f.padre == f.codigo && !LeerConteo(f.registro)) f.registro = QStringLiteral("0");
    return n;
}

// ---- Assignment ----

void LogicaFrmIInv::CargarAsignacion() {
    modoPantalla = QStringLiteral("Conf");
    if (listas_.isEmpty()) CargarListasInventario();
    asignacion_ = Inv().ListaAsignacion();
    // Choices not yet saved are dropped together with the old rows.
    cambios_.clear();
    modoPantalla = QStringLiteral("conf");
}

QStringList LogicaFrmIInv::ColumnasAsignacion() const {
    return QStringList{QStringLiteral("Ultimo Inventario"), QStringLiteral("Producto"), QStringLiteral("Ninguno")} + listas_;
}

int LogicaFrmIInv::ColumnaMarcada(int fila) const {
    const DAO_Inventar::ItemAsignacion& i = asignacion_.at(fila);
    // A pending choice hides the stored list. With three lists, list 2 gives column 4, while list
    // 0 or 5 gives column 2.
    const int lista = cambios_.value(i.codigo, i.inventario);
    // A list number beyond the configured lists shows as none, and is kept unless changed.
    return lista >= 1 && lista <= listas_.size() ? lista + 2 : 2;
}

bool LogicaFrmIInv::Cambiada(int fila) const { return cambios_.contains(asignacion_.at(fila).codigo); }

bool LogicaFrmIInv::MarcarAsignacion(int fila, int columna) {
    if (fila < 0 || fila >= static_cast<int>(asignacion_.size()) || columna < 2 || columna > listas_.size() + 2) return false;
    const QString& codigo = asignacion_[fila].codigo;
    if (codigo.trimmed().isEmpty()) return false;
    // Column 2 stores 0, no list, and column 3 stores list 1. The key is the item code, so sorting
    // the rows does not detach the choice.
    cambios_.insert(codigo, columna - 2);
    return true;
}

void LogicaFrmIInv::OrdenarAsignacion(int columna, bool descendente) {
    std::stable_sort(asignacion_.begin(), asignacion_.end(), [&](const auto& a, const auto& b) {
        // Column 0 sorts by item code and any other column by name.
        const QString x = columna == 0 ? a.codigo : a.nombre, y = columna == 0 ? b.codigo : b.nombre;
        return descendente ? Antes(y, x) : Antes(x, y);
    });
}

int LogicaFrmIInv::GuardarAsignacion() {
    if (cambios_.isEmpty()) return 0;
    std::vector<std::pair<QString, int>> l;
    for (auto it = cambios_.cbegin(); it != cambios_.cend(); ++it) l.emplace_back(it.key(), it.value());
    // QHash has no fixed iteration order; sorting sends the changes in the same order each time.
    std::sort(l.begin(), l.end());
    const int n = Inv().AsignarListas(l);
    for (auto& i : asignacion_)
        if (cambios_.contains(i.codigo)) i.inventario = cambios_.value(i.codigo);
    // Reached only when AsignarListas returned. If it throws, the choices remain and can be saved
    // again.
    cambios_.clear();
    return n;
}

// ---- Differences ----

std::vector<RegMovimientoInventario> LogicaFrmIInv::Inconsistencias(int posicion) {
    // The month of the working date, the day counts are taken on.
    const QDate d = FechaDeTrabajo().FechaSistema;
    // A working date of 14 April gives 1 to 30 April: one month on from the first, less a day,
    // whatever the month's length.
    const QDate desde(d.year(), d.month(), 1);
    return Mov().DiferenciasSinLegalizar(posicion + 1, desde, desde.addMonths(1).addDays(-1));
}

void LogicaFrmIInv::Legalizar(qint64 id, const QString& antecedente) { Mov().LegalizarFaltante(antecedente, id); }

int LogicaFrmIInv::Recalcular(int posicion) { return Mov().RecalcularDiferenciasLista(posicion + 1); }
