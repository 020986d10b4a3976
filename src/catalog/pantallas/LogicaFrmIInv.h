// What the physical count screen holds and does, without a display: the count sheet of one
// inventory list with its heading rows and colours, moving through it and typing counts, saving
// the count, the assignment of items to lists and the review of unlegalised differences.
#pragma once
#include "catalog/DAO_MovInv.h"
#include "catalog/DAO_Inventar.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class clsConnAdmin;

// One row of the count sheet; a heading row names a group of items and carries no code.
struct FilaConteo {
    QDate ultimo;                 // date of the item's last count (invalid: never counted)
    QString nombre, medida;
    std::optional<double> cantidadUltimo;
    QString registro;             // the count typed now, as typed
    QDate fecha;                  // the count date when the item holds a count on it
    QString codigo, padre;
    bool encabezado = false;
    QColor color = Qt::white;
};

class LogicaFrmIInv {
public:
    // Columns of the count grid.
    enum Columna { ColUltimo, ColProducto, ColMedida, ColCantidad, ColRegistro, ColFecha, ColCodigo, ColPadre, ColVacia, kColumnas };
    static const QColor kContado, kAntiguo, kReciente, kActual;
    static constexpr int kLargoConteo = 12;  // digits and comma of a count
    static constexpr double kMaximoConteo = 1e9;

    explicit LogicaFrmIInv(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}

    // The configured inventory lists, list 1 first: position p is list p + 1.
    QStringList CargarListasInventario();
    // Loads the count sheet of the list at position p (0 based); the screen mode becomes its name.
    void CargarTablaRegistro(int posicion, const QString& nombre);
    const std::vector<FilaConteo>& Filas() const { return filas_; }
    QString Texto(int fila, int columna) const;
    static QStringList Encabezados();
    int FilaActual() const { return actual_; }
    QString modoPantalla;

    // ---- Moving and typing ----
    // The user put the current cell on a row: it takes the current-row colour.
    void UbicarFila(int fila);
    void ColorearFilaRegistro(int fila, bool actual);
    // Enter or down arrow with text in the editor: the count is kept in the row, which is marked
    // counted, and the next row becomes current (-1 when the sheet ended). False (nothing kept)
    // when the text is no count.
    bool ConfirmarConteo(const QString& texto);
    // Arrow keys without a commit: the next row that is no heading row becomes current; false
    // when there is none in that direction (up stays, down ends the editing).
    bool Subir();
    bool Bajar();
    // Header click: the first sorts descending, the next ascending, whatever column.
    void Ordenar(int columna);
    int ordenRegistro = 1;

    // ---- Saving ----
    // A typed text as a count (digits and one decimal comma, bounded); empty when it is none.
    static std::optional<double> LeerConteo(const QString& texto);
    std::vector<DAO_MovInv::LineaConteo> LineasConteo() const;
    // Saves the count in one transaction; 0 when nothing was to register (nothing written).
    int Guardar(bool completo, const std::function<void(int)>& avance = {});

    // ---- Assignment to lists ----
    void CargarAsignacion();
    const std::vector<DAO_Inventar::ItemAsignacion>& Asignacion() const { return asignacion_; }
    QStringList ColumnasAsignacion() const;
    // The column (2 = none, 3 = first list, ...) that holds the row's mark.
    int ColumnaMarcada(int fila) const;
    bool Cambiada(int fila) const;
    // A click on column m of row r: m >= 2 moves the item there; false when nothing changed.
    bool MarcarAsignacion(int fila, int columna);
    void OrdenarAsignacion(int columna, bool descendente);
    int GuardarAsignacion();
    bool HayCambiosAsignacion() const { return !cambios_.isEmpty(); }

    // ---- Differences ----
    std::vector<RegMovimientoInventario> Inconsistencias(int posicion);
    void Legalizar(qint64 id, const QString& antecedente);
    int Recalcular(int posicion);

    // ---- History of counts ----
    // 7 once the differences were reviewed: a tap on an item's name then lists its movements.
    int opcionVista = 0;
    static constexpr int kVistaMovimientos = 7;
    static const QColor kResaltado, kResaltadoAlterno;
    // Rebuilds every counted item's shortages and surpluses from its first count on.
    std::vector<DAO_MovInv::FilaRecalculo> RecalcularDiferenciasHistorico();
    double SumarMovimientosEntreRegistros(const QString& codigo, qint64 idAnterior, qint64 idPosterior,
                                          const QDate& fechaAnterior, const QDate& fechaPosterior);
    // The counts typed on the sheet registered as they are (no difference computed), by item
    // code; the number registered.
    int RegistrarSaldosTabla();
    // The shortage or surplus of the item of that row from the results history since its last
    // count, against the count typed on the row; false when none was written.
    bool RegistrarDiferenciaInsumo(int fila);
    // Every other row (first, third, ...) highlighted in light green turns a stronger green.
    void ResaltarFilasAlternas();
    // The movements of the item of that row, oldest first; none on a heading row.
    std::vector<RegMovimientoInventario> MovimientosInsumo(int fila);

private:
    DAO_MovInv Mov() const;
    DAO_Inventar Inv() const;
    int Vecina(int desde, int paso) const;
    clsConnAdmin* conexion_;
    std::vector<FilaConteo> filas_;
    int actual_ = -1;
    std::vector<DAO_Inventar::ItemAsignacion> asignacion_;
    QStringList listas_;
    QHash<QString, int> cambios_;  // item code -> list chosen
};
