// Rows are read whole when the query runs: the lists of this system are small, and a
// materialised recordset gives exact record counts and free movement in both directions.
#include "Recordset.h"
#include "ErrorBD.h"
#include "PorTexto.h"

#include <QRegularExpression>
#include <cmath>

namespace plataforma {

Recordset::Recordset(std::shared_ptr<MotorBD> motor, ResultadoConsulta datos, QString tabla, QString clave)
    : motor_(std::move(motor)), columnas_(std::move(datos.columnas)), filas_(std::move(datos.filas)),
      tabla_(std::move(tabla)), clave_(std::move(clave)), abierto_(true) {}

void Recordset::Close() {
    abierto_ = false;
    filas_.clear();
    motor_.reset();
    modo_ = Modo::Ninguno;
}

void Recordset::MoveFirst() { pos_ = 0; }
void Recordset::MoveNext() { if (pos_ < static_cast<long>(filas_.size())) ++pos_; }
void Recordset::MovePrevious() { if (pos_ >= 0) --pos_; }
void Recordset::MoveLast() { pos_ = static_cast<long>(filas_.size()) - 1; if (filas_.empty()) pos_ = 0; }

int Recordset::indice(const QString& nombre) const {
    // A name is looked up once as it is written; the first of equal names wins. Reading a field
    // by name is most of what a loop over rows does, and lower-casing each name cost more.
    if (const auto it = pedidos_.constFind(nombre); it != pedidos_.cend()) return *it;
    int i = 0;
    while (i < columnas_.size() && columnas_[i].compare(nombre, Qt::CaseInsensitive) != 0) ++i;
    const int r = i < columnas_.size() ? i : -1;
    pedidos_.insert(nombre, r);
    return r;
}

const Fila& Recordset::filaActual() const {
    if (Eof() || Bof()) throw ErrorBD(ErrSinRegistro, QStringLiteral("No hay registro activo."));
    return filas_[static_cast<size_t>(pos_)];
}

namespace {
const QVariant kNulo;
} // namespace

const QVariant& Recordset::valor(const QString& nombre) const {
    const int i = indice(nombre);
    if (i < 0) throw ErrorBD(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(nombre));
    if (modo_ != Modo::Ninguno) {
        for (auto it = cambios_.cbegin(); it != cambios_.cend(); ++it)
            if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) return it.value();
        if (modo_ == Modo::Nuevo) return kNulo;
    }
    return filaActual()[static_cast<size_t>(i)];
}

const QVariant& Recordset::valor(int i) const {
    if (i < 0 || i >= columnas_.size()) throw ErrorBD(3265, QStringLiteral("Elemento no encontrado en esta colección."));
    // By position, not by name: a query may return two columns of one name (a join, a
    // workbook with repeated headers), and the second must not read as the first.
    if (modo_ != Modo::Ninguno) {
        for (auto it = cambios_.cbegin(); it != cambios_.cend(); ++it)
            if (it.key().compare(columnas_[i], Qt::CaseInsensitive) == 0 && indice(columnas_[i]) == i) return it.value();
        if (modo_ == Modo::Nuevo) return kNulo;
    }
    return filaActual()[static_cast<size_t>(i)];
}

QVariant Recordset::Campo(const QString& nombre) const { return valor(nombre); }
QVariant Recordset::Campo(int i) const { return valor(i); }

int Recordset::Columna(const QString& nombre) const {
    const int i = indice(nombre);
    if (i < 0) throw ErrorBD(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(nombre));
    return i;
}

QString Recordset::ComoTexto(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

std::optional<long long> EnteroDeReal(double d) {
    constexpr double kLimite = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(d) || d < -kLimite || d >= kLimite) return std::nullopt;
    return static_cast<long long>(d);
}

// Whole numbers and reals as the engines type them are read straight; anything else (a text,
// a pending value of another type) goes through the general conversion, where a text that is no
// number reads as 0. A whole number is taken as it is, never through a double that would round
// it beyond 2^53; a real no whole number holds reads as 0, as a text that is no number does.
long long Recordset::ComoEntero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Double: return EnteroDeReal(*static_cast<const double*>(v.constData())).value_or(0);
    default: break;
    }
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? EnteroDeReal(d).value_or(0) : 0;
}

double Recordset::ComoReal(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double: return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong: return static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
    default: break;
    }
    if (v.isNull()) return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

QString Recordset::Texto(const QString& nombre) const { return ComoTexto(valor(nombre)); }
long long Recordset::Entero(const QString& nombre) const { return ComoEntero(valor(nombre)); }
double Recordset::Real(const QString& nombre) const { return ComoReal(valor(nombre)); }
QString Recordset::Texto(int i) const { return ComoTexto(valor(i)); }
long long Recordset::Entero(int i) const { return ComoEntero(valor(i)); }
double Recordset::Real(int i) const { return ComoReal(valor(i)); }

QDate Recordset::ComoFecha(const QVariant& v) {
    // A stored text is cut to its day where it lies, without a copy.
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(QStringView(*static_cast<const QString*>(v.constData())).left(10), Qt::ISODate);
    return QDate::fromString(ComoTexto(v).left(10), Qt::ISODate);
}

bool Recordset::SiNo(const QString& nombre) const { return Entero(nombre) != 0; }
QDate Recordset::Fecha(const QString& nombre) const { return ComoFecha(valor(nombre)); }
bool Recordset::SiNo(int i) const { return Entero(i) != 0; }
QDate Recordset::Fecha(int i) const { return ComoFecha(valor(i)); }

QByteArray Recordset::Binario(const QString& nombre) const { return valor(nombre).toByteArray(); }

void Recordset::exigirActualizable() const {
    if (!abierto_ || !motor_) throw ErrorBD(ErrConexionCerrada, QStringLiteral("El recordset está cerrado."));
    if (!Actualizable())
        throw ErrorBD(ErrNoActualizable, QStringLiteral("No se puede actualizar. La base de datos u objeto es de sólo lectura."));
}

void Recordset::AddNew() {
    exigirActualizable();
    modo_ = Modo::Nuevo;
    cambios_.clear();
}

void Recordset::Edit() {
    exigirActualizable();
    filaActual();
    modo_ = Modo::Edicion;
    cambios_.clear();
}

void Recordset::Asignar(const QString& nombre, const QVariant& valor) {
    if (modo_ == Modo::Ninguno) throw ErrorBD(3020, QStringLiteral("Update o CancelUpdate sin AddNew o Edit."));
    const int i = indice(nombre);
    // A new row may set columns the query did not select; only the table's own columns are accepted.
    QString col = i >= 0 ? columnas_[i] : QString();
    if (col.isEmpty()) {
        for (const QString& c : motor_->columnasDeTabla(tabla_))
            if (c.compare(nombre, Qt::CaseInsensitive) == 0) col = c;
        if (col.isEmpty()) throw ErrorBD(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(nombre));
    }
    for (auto it = cambios_.begin(); it != cambios_.end(); ++it)
        if (it.key().compare(col, Qt::CaseInsensitive) == 0) { it.value() = valor; return; }
    cambios_.insert(col, valor);
}

void Recordset::Update() {
    if (modo_ == Modo::Ninguno) throw ErrorBD(3020, QStringLiteral("Update o CancelUpdate sin AddNew o Edit."));
    QStringList cols;
    QVariantList vals;
    for (auto it = cambios_.cbegin(); it != cambios_.cend(); ++it) { cols << it.key(); vals << it.value(); }
    if (modo_ == Modo::Nuevo) {
        QString sql;
        if (cols.isEmpty()) sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla_);
        else {
            QStringList marcas(cols.size(), QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla_, cols.join(u','), marcas.join(u','));
        }
        sql += QStringLiteral(" RETURNING *");
        auto r = motor_->consultar(sql, vals);
        // The new row joins the recordset in the recordset's own column order.
        Fila nueva(static_cast<size_t>(columnas_.size()));
        if (!r.filas.empty())
            for (int i = 0; i < r.columnas.size(); ++i) {
                const int j = indice(r.columnas[i]);
                if (j >= 0) nueva[static_cast<size_t>(j)] = r.filas.front()[static_cast<size_t>(i)];
            }
        filas_.push_back(std::move(nueva));
        pos_ = static_cast<long>(filas_.size()) - 1;
    } else if (!cols.isEmpty()) {
        Fila& fila = filas_[static_cast<size_t>(pos_)];
        QStringList asignaciones;
        for (const QString& c : cols) asignaciones << c + QStringLiteral(" = ?");
        QVariantList params = vals;
        params << fila[static_cast<size_t>(indice(clave_))];
        // No row changed means another station deleted it since it was read: saying so beats
        // reporting a save that kept nothing.
        if (motor_->ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabla_, asignaciones.join(u','), clave_), params) == 0)
            throw ErrorBD(ErrRegistroEliminado,
                          QStringLiteral("El registro ya no existe: otra estación lo eliminó después de leerlo."));
        for (int i = 0; i < cols.size(); ++i) {
            const int j = indice(cols[i]);
            if (j >= 0) fila[static_cast<size_t>(j)] = NormalizarParametro(vals[i]);
        }
    }
    modo_ = Modo::Ninguno;
    cambios_.clear();
}

void Recordset::CancelUpdate() {
    modo_ = Modo::Ninguno;
    cambios_.clear();
}

void Recordset::Delete() {
    exigirActualizable();
    const Fila& fila = filaActual();
    motor_->ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla_, clave_), {fila[static_cast<size_t>(indice(clave_))]});
    filas_.erase(filas_.begin() + pos_);
}

namespace {

QString TablaDeConsultaNueva(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+.+?\s+from\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?:(?:where|order\s+by)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return {};
    static const QRegularExpression noSimple(QStringLiteral(R"(\b(join|group\s+by|union|distinct)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (noSimple.match(sql).hasMatch()) return {};
    return m.captured(1);
}

} // namespace

// Every read asks this, and the same few texts come back all day.
QString TablaDeConsulta(const QString& sql) { return PorTexto<TablaDeConsultaNueva>(sql); }

} // namespace plataforma
