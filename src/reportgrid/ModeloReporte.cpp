#include "ModeloReporte.h"
#include "TextoRejilla.h"

#include <QCollator>
#include <QFont>
#include <QLocale>
#include <algorithm>

namespace {

Qt::Alignment AlineacionQt(int a, bool numero) {
    switch (a) {
    case 0: return Qt::AlignLeft | Qt::AlignTop;
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 2: return Qt::AlignLeft | Qt::AlignBottom;
    case 3: return Qt::AlignHCenter | Qt::AlignTop;
    case 4: return Qt::AlignCenter;
    case 5: return Qt::AlignHCenter | Qt::AlignBottom;
    case 6: return Qt::AlignRight | Qt::AlignTop;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    case 8: return Qt::AlignRight | Qt::AlignBottom;
    default: return (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;  // general
    }
}

QVariant DatoDeFormato(const FormatoCelda& f, int rol, const QString& texto) {
    switch (rol) {
    case Qt::BackgroundRole: return f.fondo.isValid() ? QVariant(f.fondo) : QVariant();
    case Qt::ForegroundRole: return f.letra.isValid() ? QVariant(f.letra) : QVariant();
    case Qt::TextAlignmentRole: return QVariant::fromValue(AlineacionQt(f.alineacion, TextoRejilla::EsNumero(texto)));
    case Qt::FontRole:
        if (f.negrita < 0 && f.puntos <= 0) return {};
        {
            QFont fuente;
            if (f.negrita >= 0) fuente.setBold(f.negrita == 1);
            if (f.puntos > 0) fuente.setPointSizeF(f.puntos);
            return fuente;
        }
    default: return {};
    }
}

} // namespace

ModeloReporte::Fila ModeloReporte::nuevaFila(int columnas) {
    Fila f;
    f.celdas.resize(static_cast<size_t>(columnas));
    return f;
}

QVariant ModeloReporte::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnas_) return {};
    const Fila& f = filas_[static_cast<size_t>(i.row())];
    const QString& t = f.celdas[static_cast<size_t>(i.column())];
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) return t;
    const FormatoCelda fmt = f.formatos ? (*f.formatos)[static_cast<size_t>(i.column())] : FormatoCelda{};
    return DatoDeFormato(fmt, rol, t);
}

QVariant ModeloReporte::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || s < 0 || s >= columnas_) return QAbstractTableModel::headerData(s, o, rol);
    if (rol == Qt::DisplayRole) return encabezados_[s];
    return DatoDeFormato(formatosEncabezado_[static_cast<size_t>(s)], rol, {});
}

QString ModeloReporte::texto(int fila, int col) const {
    if (fila < 0 || fila >= rowCount() || col < 0 || col >= columnas_) return {};
    return filas_[static_cast<size_t>(fila)].celdas[static_cast<size_t>(col)];
}

void ModeloReporte::ponerTexto(int fila, int col, const QString& t) {
    if (fila < 0 || fila >= rowCount() || col < 0 || col >= columnas_) return;
    filas_[static_cast<size_t>(fila)].celdas[static_cast<size_t>(col)] = t;
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i);
}

void ModeloReporte::ponerEncabezado(int col, const QString& t) {
    if (col < 0 || col >= columnas_) return;
    encabezados_[col] = t;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

FormatoCelda ModeloReporte::formato(int fila, int col) const {
    if (col < 0 || col >= columnas_) return {};
    if (fila == -1) return formatosEncabezado_[static_cast<size_t>(col)];
    if (fila < 0 || fila >= rowCount()) return {};
    const Fila& f = filas_[static_cast<size_t>(fila)];
    return f.formatos ? (*f.formatos)[static_cast<size_t>(col)] : FormatoCelda{};
}

void ModeloReporte::ponerFormato(int fila, int col, const FormatoCelda& fmt) {
    if (col < 0 || col >= columnas_) return;
    if (fila == -1) {
        formatosEncabezado_[static_cast<size_t>(col)] = fmt;
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (fila < 0 || fila >= rowCount()) return;
    Fila& f = filas_[static_cast<size_t>(fila)];
    if (!f.formatos) f.formatos = std::make_unique<std::vector<FormatoCelda>>(static_cast<size_t>(columnas_));
    (*f.formatos)[static_cast<size_t>(col)] = fmt;
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i);
}

void ModeloReporte::fijarColumnas(int n) {
    n = std::max(0, n);
    if (n == columnas_) return;
    if (n > columnas_) beginInsertColumns({}, columnas_, n - 1);
    else beginRemoveColumns({}, n, columnas_ - 1);
    for (Fila& f : filas_) {
        f.celdas.resize(static_cast<size_t>(n));
        if (f.formatos) f.formatos->resize(static_cast<size_t>(n));
    }
    encabezados_.resize(n);
    formatosEncabezado_.resize(static_cast<size_t>(n));
    const bool crece = n > columnas_;
    columnas_ = n;
    if (crece) endInsertColumns();
    else endRemoveColumns();
}

void ModeloReporte::fijarFilas(int n) {
    n = std::max(0, n);
    const int actual = rowCount();
    if (n > actual) {
        beginInsertRows({}, actual, n - 1);
        for (int i = actual; i < n; ++i) filas_.push_back(nuevaFila(columnas_));
        endInsertRows();
    } else if (n < actual) {
        beginRemoveRows({}, n, actual - 1);
        filas_.erase(filas_.begin() + n, filas_.end());
        endRemoveRows();
    }
}

void ModeloReporte::agregarFila(const QStringList& celdas) {
    const int n = rowCount();
    beginInsertRows({}, n, n);
    Fila f = nuevaFila(columnas_);
    for (int c = 0; c < columnas_ && c < celdas.size(); ++c) f.celdas[static_cast<size_t>(c)] = celdas[c];
    filas_.push_back(std::move(f));
    endInsertRows();
}

void ModeloReporte::quitarFila(int fila) {
    if (fila < 0 || fila >= rowCount()) return;
    beginRemoveRows({}, fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
}

void ModeloReporte::cargar(const QStringList& encabezados, std::vector<QStringList> filas) {
    beginResetModel();
    columnas_ = static_cast<int>(encabezados.size());
    encabezados_ = encabezados;
    formatosEncabezado_.assign(static_cast<size_t>(columnas_), FormatoCelda{});
    filas_.clear();
    filas_.reserve(filas.size());
    for (QStringList& origen : filas) {
        Fila f = nuevaFila(columnas_);
        for (int c = 0; c < columnas_ && c < origen.size(); ++c) f.celdas[static_cast<size_t>(c)] = std::move(origen[c]);
        filas_.push_back(std::move(f));
    }
    filasConAltura_ = filasCombinadas_ = 0;
    endResetModel();
}

void ModeloReporte::limpiar() {
    beginResetModel();
    filas_.clear();
    for (QString& e : encabezados_) e.clear();
    formatosEncabezado_.assign(static_cast<size_t>(columnas_), FormatoCelda{});
    filasConAltura_ = filasCombinadas_ = 0;
    endResetModel();
}

// ---- visible grid ----

void ProxyReporte::setSourceModel(QAbstractItemModel* fuente) {
    beginResetModel();
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(fuente);
    connect(fuente, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(fuente, &QAbstractItemModel::modelReset, this, [this] {
        columnaFiltro_ = -1;
        prueba_ = nullptr;
        reiniciar();
        endResetModel();
    });
    connect(fuente, &QAbstractItemModel::rowsInserted, this, &ProxyReporte::alInsertarFilas);
    connect(fuente, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ProxyReporte::antesDeQuitarFilas);
    connect(fuente, &QAbstractItemModel::rowsRemoved, this, &ProxyReporte::alQuitarFilas);
    connect(fuente, &QAbstractItemModel::dataChanged, this, &ProxyReporte::alCambiarDatos);
    connect(fuente, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    connect(fuente, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int a, int b) { beginInsertColumns({}, a, b); });
    connect(fuente, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(fuente, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int a, int b) { beginRemoveColumns({}, a, b); });
    connect(fuente, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
    reiniciar();
    endResetModel();
}

void ProxyReporte::reiniciar() {
    const int n = sourceModel() ? sourceModel()->rowCount() : 0;
    orden_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) orden_[static_cast<size_t>(i)] = i;
    visibles_ = orden_;
    inverso_ = orden_;
}

int ProxyReporte::columnCount(const QModelIndex& p) const {
    return p.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex ProxyReporte::index(int fila, int col, const QModelIndex& p) const {
    if (p.isValid() || fila < 0 || col < 0 || fila >= rowCount() || col >= columnCount()) return {};
    return createIndex(fila, col);
}

QModelIndex ProxyReporte::mapToSource(const QModelIndex& i) const {
    if (!i.isValid() || !sourceModel() || i.row() >= rowCount()) return {};
    return sourceModel()->index(visibles_[static_cast<size_t>(i.row())], i.column());
}

QModelIndex ProxyReporte::mapFromSource(const QModelIndex& i) const {
    if (!i.isValid()) return {};
    const int v = filaVisible(i.row());
    return v < 0 ? QModelIndex() : index(v, i.column());
}

QVariant ProxyReporte::headerData(int s, Qt::Orientation o, int rol) const {
    if (o == Qt::Vertical) return rol == Qt::DisplayRole ? QVariant(s + 1) : QVariant();
    return sourceModel() ? sourceModel()->headerData(s, o, rol) : QVariant();
}

int ProxyReporte::filaFuente(int v) const {
    return v >= 0 && v < rowCount() ? visibles_[static_cast<size_t>(v)] : -1;
}

int ProxyReporte::filaVisible(int f) const {
    return f >= 0 && f < static_cast<int>(inverso_.size()) ? inverso_[static_cast<size_t>(f)] : -1;
}

void ProxyReporte::rehacerVisibles() {
    visibles_.clear();
    const auto* fuente = sourceModel();
    for (int f : orden_) {
        if (prueba_ && columnaFiltro_ >= 0 && !prueba_(fuente->index(f, columnaFiltro_).data().toString())) continue;
        visibles_.push_back(f);
    }
    inverso_.assign(orden_.size(), -1);
    for (size_t v = 0; v < visibles_.size(); ++v) inverso_[static_cast<size_t>(visibles_[v])] = static_cast<int>(v);
}

void ProxyReporte::filtrar(int columna, std::function<bool(const QString&)> prueba) {
    beginResetModel();
    columnaFiltro_ = columna;
    prueba_ = std::move(prueba);
    rehacerVisibles();
    endResetModel();
}

void ProxyReporte::quitarFiltro() { filtrar(-1, nullptr); }

void ProxyReporte::ordenar(int columna, int modo) {
    if (!sourceModel() || columna < 0 || columna >= columnCount() || modo < 1 || modo > 8) return;
    struct Clave { bool numero; double valor; QString texto; };
    const auto* fuente = sourceModel();
    std::vector<Clave> claves(orden_.size());
    for (size_t i = 0; i < claves.size(); ++i) {
        Clave& k = claves[i];
        k.texto = fuente->index(static_cast<int>(i), columna).data().toString();
        k.numero = TextoRejilla::LeerNumeroRegional(k.texto, &k.valor);
        if (!k.numero) k.valor = 0;
    }
    QCollator colacion(QLocale(QLocale::Spanish, QLocale::Colombia));
    colacion.setCaseSensitivity(modo == 7 || modo == 8 ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const bool descendente = modo % 2 == 0;
    auto compara = [&](int a, int b) -> int {
        const Clave& x = claves[static_cast<size_t>(a)];
        const Clave& y = claves[static_cast<size_t>(b)];
        if (modo == 3 || modo == 4) return x.valor < y.valor ? -1 : (x.valor > y.valor ? 1 : 0);
        if (modo <= 2) {
            // Numbers compare as numbers and come before texts.
            if (x.numero && y.numero) return x.valor < y.valor ? -1 : (x.valor > y.valor ? 1 : 0);
            if (x.numero != y.numero) return x.numero ? -1 : 1;
        }
        return colacion.compare(x.texto, y.texto);
    };
    beginResetModel();
    std::stable_sort(orden_.begin(), orden_.end(), [&](int a, int b) {
        const int c = compara(a, b);
        return descendente ? c > 0 : c < 0;
    });
    rehacerVisibles();
    endResetModel();
}

void ProxyReporte::alInsertarFilas(const QModelIndex&, int primera, int ultima) {
    const int k = ultima - primera + 1;
    for (int& f : orden_)
        if (f >= primera) f += k;
    for (int& f : visibles_)
        if (f >= primera) f += k;
    const int inicio = rowCount();
    beginInsertRows({}, inicio, inicio + k - 1);
    for (int f = primera; f <= ultima; ++f) {
        orden_.push_back(f);
        visibles_.push_back(f);
    }
    inverso_.assign(orden_.size(), -1);
    for (size_t v = 0; v < visibles_.size(); ++v) inverso_[static_cast<size_t>(visibles_[v])] = static_cast<int>(v);
    endInsertRows();
}

void ProxyReporte::antesDeQuitarFilas(const QModelIndex&, int primera, int ultima) {
    // Take the visible rows out one by one (they need not be next to each other).
    std::vector<int> quitar;
    for (int f = primera; f <= ultima; ++f)
        if (const int v = filaVisible(f); v >= 0) quitar.push_back(v);
    std::sort(quitar.rbegin(), quitar.rend());
    for (int v : quitar) {
        beginRemoveRows({}, v, v);
        visibles_.erase(visibles_.begin() + v);
        endRemoveRows();
    }
}

void ProxyReporte::alQuitarFilas(const QModelIndex&, int primera, int ultima) {
    const int k = ultima - primera + 1;
    auto ajustar = [&](std::vector<int>& v) {
        std::erase_if(v, [&](int f) { return f >= primera && f <= ultima; });
        for (int& f : v)
            if (f > ultima) f -= k;
    };
    ajustar(orden_);
    ajustar(visibles_);
    inverso_.assign(orden_.size(), -1);
    for (size_t v = 0; v < visibles_.size(); ++v) inverso_[static_cast<size_t>(visibles_[v])] = static_cast<int>(v);
}

void ProxyReporte::alCambiarDatos(const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
    if (rowCount() == 0) return;
    if (a.row() == b.row()) {
        const int v = filaVisible(a.row());
        if (v >= 0) emit dataChanged(index(v, a.column()), index(v, b.column()), roles);
        return;
    }
    emit dataChanged(index(0, a.column()), index(rowCount() - 1, b.column()), roles);
}
