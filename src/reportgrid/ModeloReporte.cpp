/*
 * Keeps a report grid's rows in memory and shows them through a proxy with its own order and
 * filter. Edits go to the source model, whose change signals the proxy turns into visible row
 * numbers. The proxy holds no cells, only row numbers: orden_ in sort order, visibles_ after the
 * filter, and inverso_ for the way back, so a change to the first two is followed by rebuilding or
 * extending the third. Rows from agregarFila wait in pendientes_, outside rowCount(), until
 * asentar() announces them. A load or a clear is one reset, which also drops the proxy's filter
 * and order.
 */
#include "ModeloReporte.h"
#include "TextoRejilla.h"

#include "base/RotulosColumnas.h"

#include <QCollator>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {

// Values 0 to 8 read as horizontal * 3 + vertical: 7 is 7 / 3 = 2 (right) and 7 % 3 = 1 (middle).
// Every other value, -1 and 9 included, takes the general case.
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

// An empty QVariant makes the view fall back on its own look, so an unset member must never come
// back as a default colour or font.
QVariant DatoDeFormato(const FormatoCelda& f, int rol) {
    switch (rol) {
    case Qt::BackgroundRole: return f.fondo.isValid() ? QVariant(f.fondo) : QVariant();
    case Qt::ForegroundRole: return f.letra.isValid() ? QVariant(f.letra) : QVariant();
    case Qt::FontRole:
        // Bold and size share one role: either one set is enough to build a font, and the other
        // keeps QFont's default. negrita = 0 counts as set and forces a plain weight.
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

// valor() returns a reference, so its out-of-range answer has to be an object that outlives the
// call.
const QVariant kNada;

} // namespace

QVariant ModeloReporte::data(const QModelIndex& i, int rol) const {
    // Only upper bounds are tested, because a valid index has no negative row or column.
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnas_) return {};
    const int r = i.row(), c = i.column();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole: return TextoRejilla::TextoDeValor(celda(r, c));
    case Qt::TextAlignmentRole: {
        const int a = alineacion(r, c);
        // The cell's content matters only when alineacion() finds nothing set (-1). An explicit 9
        // also reaches the general case, but with numero false, so it goes left even over a
        // number.
        return QVariant::fromValue(AlineacionQt(a, a < 0 && TextoRejilla::EsNumeroValor(celda(r, c))));
    }
    default: {
        const Fila& f = filas_[static_cast<size_t>(r)];
        return f.formatos ? DatoDeFormato((*f.formatos)[static_cast<size_t>(c)], rol) : QVariant();
    }
    }
}

QVariant ModeloReporte::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || s < 0 || s >= columnas_) return QAbstractTableModel::headerData(s, o, rol);
    // The column keeps its name (the code finds it by that); the user reads its caption.
    if (rol == Qt::DisplayRole) return RotulosColumnas::Rotulo(encabezados_[s]);
    const FormatoCelda& f = formatosEncabezado_[static_cast<size_t>(s)];
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(AlineacionQt(f.alineacion, false));
    return DatoDeFormato(f, rol);
}

ModeloReporte::Fila ModeloReporte::nuevaFila() const { return Fila(columnas_); }

ModeloReporte::Carga::Carga(int columnas, size_t filasPrevistas) : columnas_(columnas) { filas_.reserve(filasPrevistas); }

// The pointer is to the row's own heap block, so it stays good when filas_ grows and moves its
// rows.
QVariant* ModeloReporte::Carga::nuevaFila() { return filas_.emplace_back(columnas_).celdas.get(); }

// Needs an earlier nuevaFila(), since back() on an empty vector is undefined.
void ModeloReporte::Carga::alinearIzquierda(int col) { filas_.back().alinearIzquierda(col, columnas_); }

int ModeloReporte::alineacion(int fila, int col) const {
    const Fila& f = filas_[static_cast<size_t>(fila)];
    if (f.formatos && (*f.formatos)[static_cast<size_t>(col)].alineacion >= 0) return (*f.formatos)[static_cast<size_t>(col)].alineacion;
    // The column is tested before the shift because shifting a 64-bit value by 64 or more is
    // undefined. With izquierda = 0b101, columns 0 and 2 give 1 and column 1 gives -1.
    return col < kColumnasConBit && (f.izquierda >> col & 1) ? 1 : -1;
}

QString ModeloReporte::texto(int fila, int col) const { return TextoRejilla::TextoDeValor(valor(fila, col)); }

// The reference is to the live cell: it must not be kept across a change of columns, a removal of
// the row or a new load.
const QVariant& ModeloReporte::valor(int fila, int col) const {
    if (fila < 0 || fila >= rowCount() || col < 0 || col >= columnas_) return kNada;
    return celda(fila, col);
}

void ModeloReporte::ponerTexto(int fila, int col, const QString& t) {
    if (fila < 0 || fila >= rowCount() || col < 0 || col >= columnas_) return;
    celda(fila, col) = TextoRejilla::ValorDeTexto(t);
    const QModelIndex i = index(fila, col);
    // No role list means every role, and that is needed: a cell with general alignment changes
    // sides when its text turns into a number.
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
    FormatoCelda fmt = f.formatos ? (*f.formatos)[static_cast<size_t>(col)] : FormatoCelda{};
    // The alignment held as a bit is folded into the returned copy. A caller can then read a
    // format, change one member and write it back without losing the left alignment, although
    // ponerFormato clears the bit.
    if (fmt.alineacion < 0) fmt.alineacion = alineacion(fila, col);
    return fmt;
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
    // The first format set in a row allocates formats for all its columns. The others start with
    // alignment -1, so their bits in izquierda still count.
    if (!f.formatos) f.formatos = std::make_unique<std::vector<FormatoCelda>>(static_cast<size_t>(columnas_));
    (*f.formatos)[static_cast<size_t>(col)] = fmt;
    // The format now decides the alignment, the implicit one included.
    if (col < kColumnasConBit) f.izquierda &= ~(quint64{1} << col);
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i);
}

void ModeloReporte::alinearIzquierda(int fila, int col) {
    if (fila < 0 || fila >= rowCount() || col < 0 || col >= columnas_) return;
    Fila& f = filas_[static_cast<size_t>(fila)];
    if (alineacion(fila, col) == 1) return;
    // A bit is not enough when the cell's format sets an alignment, which would win over it, or
    // from column 64 on, where there is no bit. Column 70 goes through ponerFormato; column 5 with
    // only a background colour gets bit 5.
    if ((f.formatos && (*f.formatos)[static_cast<size_t>(col)].alineacion >= 0) || col >= kColumnasConBit) {
        FormatoCelda fmt = formato(fila, col);
        fmt.alineacion = 1;
        ponerFormato(fila, col, fmt);
        return;
    }
    f.izquierda |= quint64{1} << col;
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i, {Qt::TextAlignmentRole});
}

void ModeloReporte::fijarColumnas(int n) {
    // Waiting rows were built with the old column count, so they join filas_ first and are resized
    // with the rest.
    asentar();
    n = std::max(0, n);
    if (n == columnas_) return;
    const bool crece = n > columnas_;
    // columnas_ keeps the old count until the cells have moved, as views expect between begin and
    // end. Going from 3 to 5 announces columns 3 to 4, and from 5 to 3 removes the same two.
    if (crece) beginInsertColumns({}, columnas_, n - 1);
    else beginRemoveColumns({}, n, columnas_ - 1);
    const int comunes = std::min(n, columnas_);
    for (Fila& fila : filas_) {
        // A cell block cannot grow in place, so the shared cells move to a new one and the old
        // block takes any dropped cells with it. At least one cell is allocated, as in
        // FilaModelo's constructor.
        std::unique_ptr<QVariant[]> nuevas(new QVariant[static_cast<size_t>(std::max(n, 1))]);
        for (int c = 0; c < comunes; ++c) nuevas[static_cast<size_t>(c)] = std::move(fila.celdas[static_cast<size_t>(c)]);
        fila.celdas = std::move(nuevas);
        if (fila.formatos) fila.formatos->resize(static_cast<size_t>(n));
        // Bits of dropped columns are cleared, or a column added later would start out
        // left-aligned. For n = 3 the mask is (1 << 3) - 1 = 0b111; from 64 on every bit stays and
        // the shift would be undefined.
        if (n < kColumnasConBit) fila.izquierda &= (quint64{1} << n) - 1;
    }
    encabezados_.resize(n);
    formatosEncabezado_.resize(static_cast<size_t>(n));
    columnas_ = n;
    if (crece) endInsertColumns();
    else endRemoveColumns();
}

void ModeloReporte::fijarFilas(int n) {
    // Waiting rows count towards n: with 4 rows shown, 2 waiting and n = 5, this makes 6 and the
    // last one is then removed.
    asentar();
    n = std::max(0, n);
    const int actual = rowCount();
    if (n > actual) {
        beginInsertRows({}, actual, n - 1);
        filas_.reserve(static_cast<size_t>(n));
        for (int i = actual; i < n; ++i) filas_.push_back(nuevaFila());
        endInsertRows();
    } else if (n < actual) {
        beginRemoveRows({}, n, actual - 1);
        filas_.erase(filas_.begin() + n, filas_.end());
        endRemoveRows();
    }
}

void ModeloReporte::agregarFila(long long numero, QStringView texto) {
    Fila fila = nuevaFila();
    if (columnas_ > 0) fila.celdas[0] = QVariant(numero);
    qsizetype inicio = 0;
    for (int c = 1; c < columnas_; ++c) {
        QVariant& v = fila.celdas[static_cast<size_t>(c)];
        // After the last field inicio is size() + 1, so the remaining columns stay empty, while a
        // trailing tab leaves it at size() and still yields one empty field. Fields beyond the
        // last column are dropped.
        if (inicio <= texto.size()) {
            qsizetype fin = texto.indexOf(u'\t', inicio);
            if (fin < 0) fin = texto.size();
            const QStringView pieza = texto.sliced(inicio, fin - inicio);
            inicio = fin + 1;
            // An empty field leaves the cell as an invalid QVariant instead of storing an empty
            // text.
            if (!pieza.isEmpty() && !TextoRejilla::NumeroCanonico(pieza, &v)) v = pieza.toString();
        }
        // Set on the row itself and without a signal, since the row is not in the model yet.
        if (!TextoRejilla::EsNumeroValor(v)) fila.alinearIzquierda(c, columnas_);
    }
    pendientes_.push_back(std::move(fila));
}

void ModeloReporte::asentar() {
    // With nothing waiting, the range below would end before it starts, which beginInsertRows does
    // not accept. With 10 rows and 3 waiting it is 10 to 12.
    if (pendientes_.empty()) return;
    const int n = rowCount();
    beginInsertRows({}, n, n + static_cast<int>(pendientes_.size()) - 1);
    filas_.reserve(filas_.size() + pendientes_.size());
    for (Fila& f : pendientes_) filas_.push_back(std::move(f));
    pendientes_.clear();
    endInsertRows();
}

void ModeloReporte::quitarFila(int fila) {
    // Counts announced rows only, so a row still waiting cannot be removed by number.
    if (fila < 0 || fila >= rowCount()) return;
    beginRemoveRows({}, fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
}

// The load's rows are taken over as they are, so it must have been built with as many columns as
// there are headers. Rows still waiting are discarded, not added to the load.
void ModeloReporte::cargar(const QStringList& encabezados, Carga&& carga) {
    beginResetModel();
    columnas_ = static_cast<int>(encabezados.size());
    encabezados_ = encabezados;
    formatosEncabezado_.assign(static_cast<size_t>(columnas_), FormatoCelda{});
    filas_ = std::move(carga.filas_);
    pendientes_.clear();
    filasConAltura_ = filasCombinadas_ = 0;
    endResetModel();
}

void ModeloReporte::limpiar() {
    beginResetModel();
    filas_.clear();
    pendientes_.clear();
    for (QString& e : encabezados_) e.clear();
    formatosEncabezado_.assign(static_cast<size_t>(columnas_), FormatoCelda{});
    filasConAltura_ = filasCombinadas_ = 0;
    endResetModel();
}

// ---- visible grid ----

void ProxyReporte::setSourceModel(QAbstractItemModel* fuente) {
    beginResetModel();
    // Without this, a source that was replaced would go on changing the maps with its own row
    // numbers.
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(fuente);
    modelo_ = qobject_cast<const ModeloReporte*>(fuente);
    // The source's signals come in pairs: the proxy's begin call has to run while both models
    // still report their old shape, and its end call once the source has changed.
    connect(fuente, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(fuente, &QAbstractItemModel::modelReset, this, [this] {
        // After a source reset the grid is unfiltered and in source order; a caller that wants the
        // filter kept must call filtrar() again.
        columnaFiltro_ = -1;
        prueba_ = nullptr;
        reiniciar();
        endResetModel();
    });
    // Only the finished insertion is listened to, because the slot does both its begin and its
    // end: new rows go last in the visible grid wherever they entered the source.
    connect(fuente, &QAbstractItemModel::rowsInserted, this, &ProxyReporte::alInsertarFilas);
    connect(fuente, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ProxyReporte::antesDeQuitarFilas);
    connect(fuente, &QAbstractItemModel::rowsRemoved, this, &ProxyReporte::alQuitarFilas);
    connect(fuente, &QAbstractItemModel::dataChanged, this, &ProxyReporte::alCambiarDatos);
    // Columns are not remapped, so header sections can be passed on unchanged.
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
    rehacerInverso();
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

QVariant ProxyReporte::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || !modelo_ || i.row() >= rowCount()) return {};
    return modelo_->data(modelo_->index(visibles_[static_cast<size_t>(i.row())], i.column()), rol);
}

QVariant ProxyReporte::headerData(int s, Qt::Orientation o, int rol) const {
    // Numbers the rows as shown, so the side header still reads 1, 2, 3 after a sort or a filter.
    if (o == Qt::Vertical) return rol == Qt::DisplayRole ? QVariant(s + 1) : QVariant();
    return sourceModel() ? sourceModel()->headerData(s, o, rol) : QVariant();
}

int ProxyReporte::filaFuente(int v) const {
    return v >= 0 && v < rowCount() ? visibles_[static_cast<size_t>(v)] : -1;
}

int ProxyReporte::filaVisible(int f) const {
    // -1 covers both a row hidden by the filter and a number that is no source row.
    return f >= 0 && f < static_cast<int>(inverso_.size()) ? inverso_[static_cast<size_t>(f)] : -1;
}

// Sized by orden_, so hidden rows have a slot too. With orden_ = {2, 0, 1} and visibles_ = {2, 1},
// inverso_ becomes {-1, 1, 0}.
void ProxyReporte::rehacerInverso() {
    ++reconstrucciones_;
    inverso_.assign(orden_.size(), -1);
    for (size_t v = 0; v < visibles_.size(); ++v) inverso_[static_cast<size_t>(visibles_[v])] = static_cast<int>(v);
}

// Walking orden_ keeps the sort order under the filter. Each row is tested again, so a row that
// was added after the search and fails the test disappears at the next sort.
void ProxyReporte::rehacerVisibles() {
    visibles_.clear();
    if (prueba_ && columnaFiltro_ >= 0 && modelo_) {
        for (int f : orden_)
            if (prueba_(modelo_->texto(f, columnaFiltro_))) visibles_.push_back(f);
    } else {
        visibles_ = orden_;
    }
    rehacerInverso();
}

void ProxyReporte::filtrar(int columna, std::function<bool(const QString&)> prueba) {
    beginResetModel();
    // Has to read prueba before the next line moves it away.
    columnaFiltro_ = prueba ? columna : -1;
    prueba_ = std::move(prueba);
    rehacerVisibles();
    endResetModel();
}

void ProxyReporte::quitarFiltro() { filtrar(-1, nullptr); }

namespace {

// One cell's sort key: numbers by value, texts by their rank in the collator's order.
struct Clave {
    bool numero = false;
    double valor = 0;
    // Holds the index from indice() at first; ordenar() then replaces it with the rank.
    int rango = 0;
};

bool NumeroDe(const QVariant& v, double* d) {
    switch (v.typeId()) {
    case QMetaType::LongLong: *d = static_cast<double>(v.toLongLong()); return true;
    case QMetaType::Double: *d = v.toDouble(); return true;
    case QMetaType::QString:
        return TextoRejilla::EsNumeroValor(v) && TextoRejilla::LeerNumeroRegional(*static_cast<const QString*>(v.constData()), d);
    default: return false;
    }
}

// The rank of each distinct text in the collator's order, equal texts sharing one: lists
// repeat their texts, so each distinct one is collated once and rows compare whole numbers.
class RangosDeTexto {
public:
    explicit RangosDeTexto(const QCollator& colacion) : colacion_(colacion) {}
    int indice(const QString& t) {
        auto it = indices_.constFind(t);
        if (it != indices_.cend()) return it.value();
        const int i = static_cast<int>(textos_.size());
        indices_.insert(t, i);
        textos_.push_back(t);
        return i;
    }
    // Indices given by indice() -> rank.
    std::vector<int> rangos() const {
        std::vector<QCollatorSortKey> claves;
        claves.reserve(textos_.size());
        for (const QString& t : textos_) claves.push_back(colacion_.sortKey(t));
        std::vector<int> orden(textos_.size());
        for (size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
        std::sort(orden.begin(), orden.end(), [&](int a, int b) {
            return claves[static_cast<size_t>(a)].compare(claves[static_cast<size_t>(b)]) < 0;
        });
        std::vector<int> rango(textos_.size());
        // The rank rises only where the collator sees a difference. Ignoring case, "b", "A", "a"
        // get ranks 1, 0, 0.
        int r = 0;
        for (size_t i = 0; i < orden.size(); ++i) {
            if (i > 0 && claves[static_cast<size_t>(orden[i - 1])].compare(claves[static_cast<size_t>(orden[i])]) != 0) ++r;
            rango[static_cast<size_t>(orden[i])] = r;
        }
        return rango;
    }

private:
    // Only a reference: the collator must outlive this object and have its case setting before
    // rangos() builds the keys.
    const QCollator& colacion_;
    QHash<QString, int> indices_;
    std::vector<QString> textos_;
};

} // namespace

void ProxyReporte::ordenar(int columna, int modo) {
    if (!modelo_ || columna < 0 || columna >= columnCount() || modo < 1 || modo > 8) return;
    QCollator colacion(QLocale(QLocale::Spanish, QLocale::Colombia));
    colacion.setCaseSensitivity(modo == 7 || modo == 8 ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const bool numerico = modo == 3 || modo == 4;
    // Keys are made once per row, never per comparison.
    std::vector<Clave> claves(orden_.size());
    RangosDeTexto textos(colacion);
    for (size_t i = 0; i < claves.size(); ++i) {
        Clave& k = claves[i];
        // claves is indexed by source row, not by position in orden_, because the comparison
        // receives source row numbers.
        const QVariant& v = modelo_->valor(static_cast<int>(i), columna);
        // Modes 5 to 8 skip number detection, so there "10" sorts before "9".
        k.numero = modo <= 4 && NumeroDe(v, &k.valor);
        // NumeroDe may fail after touching valor. The zero matters in modes 3 and 4, where a text
        // sorts as 0, between -1 and 1.
        if (!k.numero) k.valor = 0;
        if (!numerico && !k.numero) k.rango = textos.indice(TextoRejilla::TextoDeValor(v));
    }
    if (!numerico) {
        const std::vector<int> rango = textos.rangos();
        for (Clave& k : claves)
            if (!k.numero) k.rango = rango[static_cast<size_t>(k.rango)];
    }
    const bool descendente = modo % 2 == 0;
    auto compara = [&](int a, int b) -> int {
        const Clave& x = claves[static_cast<size_t>(a)];
        const Clave& y = claves[static_cast<size_t>(b)];
        if (numerico) return x.valor < y.valor ? -1 : (x.valor > y.valor ? 1 : 0);
        if (modo <= 2) {
            // Numbers compare as numbers and come before texts.
            if (x.numero && y.numero) return x.valor < y.valor ? -1 : (x.valor > y.valor ? 1 : 0);
            if (x.numero != y.numero) return x.numero ? -1 : 1;
        }
        return x.rango < y.rango ? -1 : (x.rango > y.rango ? 1 : 0);
    };
    beginResetModel();
    // Descending flips the test instead of reversing the result, so equal rows keep their earlier
    // order both ways. It also puts texts before numbers in mode 2. Sorting starts from the
    // current order, so sorting by one column and then another leaves the first as the tie-break.
    std::stable_sort(orden_.begin(), orden_.end(), [&](int a, int b) {
        const int c = compara(a, b);
        return descendente ? c > 0 : c < 0;
    });
    rehacerVisibles();
    endResetModel();
}

void ProxyReporte::alInsertarFilas(const QModelIndex&, int primera, int ultima) {
    const int k = ultima - primera + 1;
    // When true, primera equals the length of inverso_ as well, so the push_back below lands on
    // the right source row.
    const bool alFinal = primera == static_cast<int>(orden_.size());
    if (!alFinal) {
        // Rows inserted in the middle shift the source rows after them.
        for (int& f : orden_)
            if (f >= primera) f += k;
        for (int& f : visibles_)
            if (f >= primera) f += k;
    }
    // The source has already grown here, but rowCount() counts visibles_, which has not. Appending
    // source rows 5 to 6 under 3 visible ones adds visible rows 3 to 4. They are shown without
    // being tested against the filter.
    const int inicio = rowCount();
    beginInsertRows({}, inicio, inicio + k - 1);
    for (int f = primera; f <= ultima; ++f) {
        orden_.push_back(f);
        visibles_.push_back(f);
    }
    if (alFinal) {
        // Appended rows are the last visible ones: the map only grows.
        for (int f = primera; f <= ultima; ++f) inverso_.push_back(inicio + f - primera);
    } else {
        rehacerInverso();
    }
    endInsertRows();
}

void ProxyReporte::antesDeQuitarFilas(const QModelIndex&, int primera, int ultima) {
    // Take the visible rows out one by one (they need not be next to each other).
    std::vector<int> quitar;
    // All positions are looked up before anything is erased, because inverso_ is not updated again
    // until alQuitarFilas.
    for (int f = primera; f <= ultima; ++f)
        if (const int v = filaVisible(f); v >= 0) quitar.push_back(v);
    // Highest position first, so each erasure leaves the remaining positions valid: for 1 and 4,
    // first 4 and then 1.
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
        // Removing source rows 3 to 4 turns row 5 into 3. visibles_ has already lost the removed
        // rows, so there only the renumbering has an effect, and no signal is needed.
        std::erase_if(v, [&](int f) { return f >= primera && f <= ultima; });
        for (int& f : v)
            if (f > ultima) f -= k;
    };
    ajustar(orden_);
    ajustar(visibles_);
    rehacerInverso();
}

void ProxyReporte::alCambiarDatos(const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
    // Without rows the last line would ask for row -1.
    if (rowCount() == 0) return;
    if (a.row() == b.row()) {
        const int v = filaVisible(a.row());
        if (v >= 0) emit dataChanged(index(v, a.column()), index(v, b.column()), roles);
        return;
    }
    // Neighbouring source rows may be scattered by a sort, so a change over several rows is
    // announced for the full visible height.
    emit dataChanged(index(0, a.column()), index(rowCount() - 1, b.column()), roles);
}
