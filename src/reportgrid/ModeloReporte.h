// The report grid's data: one source model holding every loaded row (the hidden full
// copy) and a proxy that shows it filtered and sorted (the visible grid). Edits always
// reach the source row a visible row maps to, whatever the order or filter.
#pragma once
#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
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

class ModeloReporte : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

    QString texto(int fila, int col) const;
    void ponerTexto(int fila, int col, const QString& t);
    QString encabezado(int col) const { return col >= 0 && col < columnas_ ? encabezados_[col] : QString(); }
    void ponerEncabezado(int col, const QString& t);
    QStringList encabezados() const { return encabezados_; }

    // Formats: fila -1 is the header row.
    FormatoCelda formato(int fila, int col) const;
    void ponerFormato(int fila, int col, const FormatoCelda& f);

    int altura(int fila) const { return filas_[fila].altura; }
    void ponerAltura(int fila, int twips) { filas_[fila].altura = twips; if (twips >= 0) ++filasConAltura_; }
    bool combinada(int fila) const { return filas_[fila].combinar; }
    void ponerCombinada(int fila, bool si) { filas_[fila].combinar = si; if (si) ++filasCombinadas_; }
    bool hayAlturas() const { return filasConAltura_ > 0; }
    bool hayCombinadas() const { return filasCombinadas_ > 0; }

    void fijarColumnas(int n);
    void fijarFilas(int n);
    void agregarFila(const QStringList& celdas);
    void quitarFila(int fila);
    // Replaces everything at once (one reset for the whole load).
    void cargar(const QStringList& encabezados, std::vector<QStringList> filas);
    // Every text cleared, header included; one header row left; columns stay.
    void limpiar();

private:
    struct Fila {
        std::vector<QString> celdas;
        std::unique_ptr<std::vector<FormatoCelda>> formatos;
        int altura = -1;
        bool combinar = false;
    };
    static Fila nuevaFila(int columnas);
    std::vector<Fila> filas_;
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
    void setSourceModel(QAbstractItemModel* fuente) override;

    QModelIndex index(int fila, int col, const QModelIndex& p = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(visibles_.size()); }
    int columnCount(const QModelIndex& p = {}) const override;
    QModelIndex mapToSource(const QModelIndex& i) const override;
    QModelIndex mapFromSource(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

    int filaFuente(int filaVisible) const;
    int filaVisible(int filaFuente) const;

    // Keeps the rows whose text in `columna` passes the test; an empty test shows all.
    void filtrar(int columna, std::function<bool(const QString&)> prueba);
    // Grid sort settings: 1/2 generic, 3/4 numeric, 5/6 text ignoring case, 7/8 text
    // (odd ascending, even descending). Stable, so equal keys keep their order.
    void ordenar(int columna, int modo);
    void quitarFiltro();

private:
    void rehacerVisibles();
    void alInsertarFilas(const QModelIndex&, int primera, int ultima);
    void antesDeQuitarFilas(const QModelIndex&, int primera, int ultima);
    void alQuitarFilas(const QModelIndex&, int primera, int ultima);
    void alCambiarDatos(const QModelIndex& a, const QModelIndex& b, const QList<int>& roles);
    void reiniciar();

    std::vector<int> orden_;     // every source row in the current sort order
    std::vector<int> visibles_;  // the rows of orden_ that pass the filter (plus rows added later)
    std::vector<int> inverso_;   // source row -> visible row, -1 when hidden
    int columnaFiltro_ = -1;
    std::function<bool(const QString&)> prueba_;
};
