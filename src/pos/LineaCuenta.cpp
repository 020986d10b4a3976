// The account line and the model both account grids show.
#include "LineaCuenta.h"

#include "base/RotulosColumnas.h"

#include <QColor>

#include <algorithm>
#include <utility>

// Rescales an account line's amounts when its quantity changes, and serves the lines as a table in
// which each row is sent or unsent. MarcarEnviadas gives unsent lines their stored ids. When a
// closing fails, FacturacionCuenta compares IdsEnviadas with the list it took earlier and has
// OlvidarEnvio clear the new ids. Changes are announced through the model's signals, so attached
// views follow. Fraction marks are kept as row positions beside the lines, and adding, removing or
// loading lines drops them.
Moneda LineaCuenta::ValorUnidad() const {
    if (Cantidad == 0) return {};
    return Valor.Por(1.0 / Cantidad);
}

Moneda LineaCuenta::ImpuestoUnidad() const {
    if (Cantidad == 0) return {};
    return ValorImpuesto.Por(1.0 / Cantidad);
}

// Written as !(q > 0) so that NaN is refused along with zero and negatives. A line at quantity 0
// has no ratio to scale by, so it is refused too, and a refusal leaves the line untouched. Going
// from 2 to 3 with a value of 10000 gives f = 1.5 and a value of 15000.
bool LineaCuenta::CambiarCantidad(double q) {
    if (!(q > 0) || Cantidad == 0) return false;
    // Scaling by the ratio keeps an exact total when the unit value has no finite decimals.
    const double f = q / Cantidad;
    Valor = Valor.Por(f);
    ValorImpuesto = ValorImpuesto.Por(f);
    Cantidad = q;
    // Without this flag data() would leave the value cell empty.
    ValorNumerico = true;
    return true;
}

// The position of each name is its column number: headerData() indexes this list by section and
// IndiceColumna() returns the position found. Keep it in step with the Columna enum and no shorter
// than NumColumnas.
QStringList ModeloCuenta::Encabezados() {
    return {QStringLiteral("Nombre"),   QStringLiteral("Cantidad"),  QStringLiteral("Valor"),
            QStringLiteral("NombreImpuesto"), QStringLiteral("ValorImpuesto"), QStringLiteral("Detalle"),
            QStringLiteral("Nick"),     QStringLiteral("Negocio"),   QStringLiteral("Hora"),
            QStringLiteral("Vr"),       QStringLiteral("Fila"),      QStringLiteral("CodigoAB"),
            QStringLiteral("IdComanda"), QStringLiteral("Categoria"), QStringLiteral("Empleado"),
            QStringLiteral("Descuento"), QStringLiteral("PImpuesto")};
}

// Ignores case; -1 when no column has that name, so check it before using it as an index.
int ModeloCuenta::IndiceColumna(const QString& encabezado) {
    const QStringList e = Encabezados();
    for (int i = 0; i < e.size(); ++i)
        if (e[i].compare(encabezado, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ModeloCuenta::FijarDecimales(int decimales) {
    decimales_ = decimales;
    if (!lineas_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, NumColumnas - 1));
}

namespace {
// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads 0.3.
QString Numero(double v) { return QString::number(v, 'g', 15); }
} // namespace

QVariant ModeloCuenta::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const LineaCuenta& l = lineas_[static_cast<size_t>(i.row())];
    if (rol == Qt::TextAlignmentRole) {
        switch (i.column()) {
        case ColCantidad: case ColValor: case ColValorImpuesto: case ColDescuento:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (rol == Qt::BackgroundRole) {
        // Only the columns up to ColValor are tinted, the same span the fraction methods repaint.
        if (i.column() <= ColValor && EnFraccion(i.row())) return QColor(128, 255, 255);
        return {};
    }
    if (rol != Qt::DisplayRole && rol != Qt::EditRole) return {};
    // Quantities show in the station's form, with a decimal comma ("0,435"), as amounts do.
    if (rol == Qt::DisplayRole && i.column() == ColCantidad) return Numero(l.Cantidad).replace(u'.', u',');
    switch (static_cast<Columna>(i.column())) {
    case ColNombre: return l.Nombre;
    // Reached for the edit role only, so an editor gets "0.435" with a point while the grid shows
    // "0,435".
    case ColCantidad: return Numero(l.Cantidad);
    case ColValor: return l.ValorNumerico ? FormatoMoneda(l.Valor, decimales_) : QString();
    case ColNombreImpuesto: return l.NombreImpuesto;
    case ColValorImpuesto: return Numero(l.ValorImpuesto.aDouble());
    case ColDetalle: return l.Detalle;
    case ColNick: return l.Nick;
    case ColNegocio: return l.Negocio;
    case ColHora: return l.Hora;
    case ColVr: return l.Vr;
    case ColFila: return QString::number(l.Fila);
    case ColCodigoAB: return l.CodigoAB;
    // An id of 0 means the line is not stored yet, and shows as blank.
    case ColIdComanda: return l.IdComanda ? QString::number(l.IdComanda) : QString();
    case ColCategoria: return l.Categoria;
    case ColEmpleado: return l.Empleado;
    case ColDescuento: return l.Descuento.EsCero() ? QString() : Numero(l.Descuento.aDouble());
    case ColPImpuesto: return Numero(l.PImpuesto);
    case NumColumnas: break;
    }
    return {};
}

QVariant ModeloCuenta::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole || s < 0 || s >= NumColumnas) return {};
    // Encabezados() are the columns' names (screens find columns by them); this is what is read.
    return RotulosColumnas::Rotulo(Encabezados().at(s));
}

// Returns copies in row order; changing them does not touch the model.
std::vector<LineaCuenta> ModeloCuenta::NoEnviadas() const {
    std::vector<LineaCuenta> r;
    for (const auto& l : lineas_)
        if (!l.Enviada()) r.push_back(l);
    return r;
}

void ModeloCuenta::Agregar(const LineaCuenta& l) {
    const int n = rowCount();
    beginInsertRows({}, n, n);
    fraccion_.clear();
    lineas_.push_back(l);
    endInsertRows();
}

void ModeloCuenta::Reemplazar(int i, const LineaCuenta& l) {
    if (i < 0 || i >= rowCount()) return;
    lineas_[static_cast<size_t>(i)] = l;
    emit dataChanged(index(i, 0), index(i, NumColumnas - 1));
}

void ModeloCuenta::Eliminar(int i) {
    if (i < 0 || i >= rowCount()) return;
    beginRemoveRows({}, i, i);
    // Marks are row numbers: with row 3 marked, removing row 0 would leave the mark on the line
    // that followed it.
    fraccion_.clear();
    lineas_.erase(lineas_.begin() + i);
    endRemoveRows();
}

void ModeloCuenta::Cargar(std::vector<LineaCuenta> lineas) {
    beginResetModel();
    fraccion_.clear();
    lineas_ = std::move(lineas);
    endResetModel();
}

void ModeloCuenta::Limpiar() { Cargar({}); }

// Ids are handed out in row order to unsent lines only, so they must come in the order
// NoEnviadas() gives. With stored ids 5, 0, 0 and new ids 8, 9 the result is 5, 8, 9. Lines beyond
// the last id stay unsent.
void ModeloCuenta::MarcarEnviadas(const std::vector<qint64>& ids) {
    size_t k = 0;
    for (size_t i = 0; i < lineas_.size() && k < ids.size(); ++i) {
        if (lineas_[i].Enviada()) continue;
        lineas_[i].IdComanda = ids[k++];
        emit dataChanged(index(static_cast<int>(i), ColIdComanda), index(static_cast<int>(i), ColIdComanda));
    }
}

void ModeloCuenta::OlvidarEnvio(const std::vector<qint64>& ids) {
    for (size_t i = 0; i < lineas_.size(); ++i) {
        if (std::find(ids.begin(), ids.end(), lineas_[i].IdComanda) == ids.end()) continue;
        lineas_[i].IdComanda = 0;
        emit dataChanged(index(static_cast<int>(i), ColIdComanda), index(static_cast<int>(i), ColIdComanda));
    }
}

std::vector<qint64> ModeloCuenta::IdsEnviadas() const {
    std::vector<qint64> ids;
    for (const auto& l : lineas_)
        if (l.Enviada()) ids.push_back(l.IdComanda);
    return ids;
}

// Negative discounts are left out of the sum rather than subtracted from it.
Moneda ModeloCuenta::SumaDescuentos() const {
    Moneda s;
    for (const auto& l : lineas_)
        if (l.Descuento > Moneda()) s += l.Descuento;
    return s;
}

// A row already marked is refused, so each row appears at most once and DesmarcarFraccion() needs
// to erase only one entry.
void ModeloCuenta::MarcarFraccion(int i) {
    if (i < 0 || i >= rowCount() || EnFraccion(i)) return;
    fraccion_.push_back(i);
    emit dataChanged(index(i, ColNombre), index(i, ColValor), {Qt::BackgroundRole});
}

void ModeloCuenta::DesmarcarFraccion(int i) {
    const auto it = std::find(fraccion_.begin(), fraccion_.end(), i);
    if (it == fraccion_.end()) return;
    fraccion_.erase(it);
    emit dataChanged(index(i, ColNombre), index(i, ColValor), {Qt::BackgroundRole});
}

bool ModeloCuenta::EnFraccion(int i) const { return std::find(fraccion_.begin(), fraccion_.end(), i) != fraccion_.end(); }

void ModeloCuenta::QuitarFracciones() {
    // The list is emptied before any signal goes out, because a view that reacts at once asks
    // data(), which would still find the rows marked and paint them tinted.
    const std::vector<int> tomadas = std::exchange(fraccion_, {});
    for (int i : tomadas) emit dataChanged(index(i, ColNombre), index(i, ColValor), {Qt::BackgroundRole});
}
