// The report grid's data: one source model holding every loaded row (the hidden full
// copy) and a proxy that shows it filtered and sorted (the visible grid). Edits always
// reach the source row a visible row maps to, whatever the order or filter.
#pragma once
#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Per-cell look; unset members keep the grid's own.
struct FormatoCelda {
    QColor fondo;
    QColor letra;
    int alineacion = -1;          // grid alignment values 0..9; -1 general
    int negrita = -1;             // -1 unset, 0 no, 1 yes
    float puntos = 0;
};

// One row of the report grid's model. Each row has its own block of cells, so a growing grid
// never moves or copies them.
struct FilaModelo {
    static constexpr int kColumnasConBit = 64;
    std::unique_ptr<QVariant[]> celdas;
    std::unique_ptr<std::vector<FormatoCelda>> formatos;
    quint64 izquierda = 0;  // columns 0..63 given alignment 1 without a format of their own
    int altura = -1;
    bool combinar = false;

    explicit FilaModelo(int columnas = 0) : celdas(new QVariant[static_cast<size_t>(std::max(columnas, 1))]) {}
    // Alignment 1 for one cell: a bit, or a format past the bits.
    void alinearIzquierda(int col, int columnas) {
        if (col < kColumnasConBit) {
            izquierda |= quint64{1} << col;
            return;
        }
        if (!formatos) formatos = std::make_unique<std::vector<FormatoCelda>>(static_cast<size_t>(columnas));
        (*formatos)[static_cast<size_t>(col)].alineacion = 1;
    }
};

// Cells keep typed values (numbers, dates, texts; see TextoRejilla::TextoDeValor), so a number
// costs no text of its own. A cell's format exists only once something set it.
class ModeloReporte : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

    QString texto(int fila, int col) const;
    const QVariant& valor(int fila, int col) const;
    // The text is kept as a number when it is how the grid writes that number.
    void ponerTexto(int fila, int col, const QString& t);
    QString encabezado(int col) const { return col >= 0 && col < columnas_ ? encabezados_[col] : QString(); }
    void ponerEncabezado(int col, const QString& t);
    QStringList encabezados() const { return encabezados_; }

    // Formats: fila -1 is the header row.
    FormatoCelda formato(int fila, int col) const;
    void ponerFormato(int fila, int col, const FormatoCelda& f);
    // Alignment 1 (left, centred vertically), the grid's alignment for a text written to a cell.
    void alinearIzquierda(int fila, int col);

    int altura(int fila) const { return filas_[static_cast<size_t>(fila)].altura; }
    void ponerAltura(int fila, int twips) { filas_[static_cast<size_t>(fila)].altura = twips; if (twips >= 0) ++filasConAltura_; }
    bool combinada(int fila) const { return filas_[static_cast<size_t>(fila)].combinar; }
    void ponerCombinada(int fila, bool si) { filas_[static_cast<size_t>(fila)].combinar = si; if (si) ++filasCombinadas_; }
    bool hayAlturas() const { return filasConAltura_ > 0; }
    bool hayCombinadas() const { return filasCombinadas_ > 0; }

    void fijarColumnas(int n);
    void fijarFilas(int n);
    // Appends the row numbered `numero` in column 0 with the tab-separated texts in the columns
    // after it; every cell that is not a number gets alignment 1, as a row added to the grid does.
    // The row waits, unseen by the views, until asentar(): rows added one by one then reach
    // the views as one insertion instead of one each.
    void agregarFila(long long numero, QStringView celdasConTabuladores);
    // Rows announced to the views plus rows waiting.
    int filasTotales() const { return static_cast<int>(filas_.size() + pendientes_.size()); }
    // Announces the waiting rows to the views, in one insertion.
    void asentar();
    void quitarFila(int fila);
    // A whole load built row by row away from the views, then handed over in one reset.
    class Carga {
    public:
        Carga(int columnas, size_t filasPrevistas);
        // The cells of a new last row, all empty.
        QVariant* nuevaFila();
        // Alignment 1 for a cell of the last row.
        void alinearIzquierda(int col);

    private:
        friend class ModeloReporte;
        int columnas_;
        std::vector<FilaModelo> filas_;
    };
    void cargar(const QStringList& encabezados, Carga&& carga);
    // Every text cleared, header included; one header row left; columns stay.
    void limpiar();

private:
    using Fila = FilaModelo;
    static constexpr int kColumnasConBit = FilaModelo::kColumnasConBit;
    QVariant& celda(int fila, int col) { return filas_[static_cast<size_t>(fila)].celdas[static_cast<size_t>(col)]; }
    const QVariant& celda(int fila, int col) const { return filas_[static_cast<size_t>(fila)].celdas[static_cast<size_t>(col)]; }
    Fila nuevaFila() const;
    int alineacion(int fila, int col) const;
    std::vector<Fila> filas_;
    std::vector<Fila> pendientes_;  // added, not yet announced
    QStringList encabezados_;
    std::vector<FormatoCelda> formatosEncabezado_;
    int columnas_ = 0;
    int filasConAltura_ = 0;
    int filasCombinadas_ = 0;
};

// The visible grid over the source: its own row order and filter. Rows added to the
// source after a search or sort are shown at the end, as the grid appends them.
class ProxyReporte : public QAbstractProxyModel {
    Q_OBJECT
public:
    using QAbstractProxyModel::QAbstractProxyModel;
    // The source is always a ModeloReporte.
    void setSourceModel(QAbstractItemModel* fuente) override;

    QModelIndex index(int fila, int col, const QModelIndex& p = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(visibles_.size()); }
    int columnCount(const QModelIndex& p = {}) const override;
    QModelIndex mapToSource(const QModelIndex& i) const override;
    QModelIndex mapFromSource(const QModelIndex& i) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

    int filaFuente(int filaVisible) const;
    int filaVisible(int filaFuente) const;

    // Keeps the rows whose text in `columna` passes the test; no test shows all.
    void filtrar(int columna, std::function<bool(const QString&)> prueba);
    void quitarFiltro();
    bool filtrando() const { return static_cast<bool>(prueba_); }
    // Grid sort settings: 1/2 generic, 3/4 numeric, 5/6 text ignoring case, 7/8 text
    // (odd ascending, even descending). Stable, so equal keys keep their order.
    void ordenar(int columna, int modo);
    // How many times the whole map from source rows to visible rows was rebuilt (a load, a
    // sort, a search or a removal does it; appending rows never should).
    int reconstrucciones() const { return reconstrucciones_; }

private:
    void rehacerVisibles();
    void rehacerInverso();
    void alInsertarFilas(const QModelIndex&, int primera, int ultima);
    void antesDeQuitarFilas(const QModelIndex&, int primera, int ultima);
    void alQuitarFilas(const QModelIndex&, int primera, int ultima);
    void alCambiarDatos(const QModelIndex& a, const QModelIndex& b, const QList<int>& roles);
    void reiniciar();

    const ModeloReporte* modelo_ = nullptr;
    std::vector<int> orden_;     // every source row in the current sort order
    std::vector<int> visibles_;  // the rows of orden_ that pass the filter (plus rows added later)
    std::vector<int> inverso_;   // source row -> visible row, -1 when hidden
    int columnaFiltro_ = -1;
    std::function<bool(const QString&)> prueba_;
    int reconstrucciones_ = 0;
};
