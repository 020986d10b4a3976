// The recipe editor: the fixed recipe of a prepared item (the ingredients of one unit with their
// quantities) and from it the item's calculated and estimated unit costs; also the export of
// every recipe row to a workbook.
#pragma once
#include "base/Moneda.h"
#include "catalog/RegistrosCatalogo.h"

#include <QWidget>
#include <vector>

class BtnGeneral;
class QLabel;
class QProgressBar;
class QTableWidget;
class TextSearch;
class TextValidador;
class clsConnAdmin;

// One line of the recipe: the ingredient with its unit costs, so a line's costs always follow
// its quantity exactly.
struct FilaReceta {
    QString Codigo;
    QString Insumo;
    double Cantidad = 0;
    bool ConCantidad = false;  // false until a quantity was confirmed
    QString Medida;
    Moneda CostoUnidad;
    Moneda EstimadoUnidad;

    Moneda Costo() const { return CostoUnidad.Por(Cantidad); }
    Moneda CostoEstimado() const { return EstimadoUnidad.Por(Cantidad); }
};

// What the editor holds and saves, without a display.
class LogicaFrmRz {
public:
    enum class Eleccion { Aceptada, NoExiste, Registrado, Rechazada };

    explicit LogicaFrmRz(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}

    RegInsumo Item;         // the chosen item; empty code when none
    QString NombreProducto; // the name as the product box shows it
    std::vector<FilaReceta> Filas;

    bool Elegido() const { return !Item.Codigo.isEmpty(); }
    // Reads the item and its recipe. Nothing is written: the costs change only when saved.
    void ElegirProducto(const QString& codigo, const QString& nombre);
    void CargarReceta();
    // True when the code is the item's own or stands in a line other than `fila`.
    bool InsumoRegistrado(const QString& codigo, int fila) const;
    // The ingredient for line `fila` (Filas.size(): a new line after the last).
    // Rechazada leaves the reason in `Motivo`.
    Eleccion ElegirInsumo(int fila, const QString& codigo);
    QString Motivo;
    // A quantity for line `fila` by the one bound rule, above zero on every road (Enter, a click
    // elsewhere): "" when taken, else the refusal naming the box.
    QString FijarCantidad(int fila, const QString& texto);
    void Eliminar(int fila);
    Moneda TotalCosto() const;
    Moneda TotalEstimado() const;
    // The rows to store: lines without an ingredient code or a quantity are left out; with no
    // line, one that holds only the item, which clears its recipe.
    std::vector<RegLineaReceta> Lineas() const;
    // The recipe and the item's two unit costs, all or nothing; then the empty state.
    void Guardar();
    void Limpiar();

    // Every recipe row of every type to a workbook; false when it could not be written.
    static bool ExportarTodas(const QString& ruta, QTableWidget* grilla, QProgressBar* barra = nullptr,
                              clsConnAdmin* conexion = nullptr);

    static QString TextoCantidad(double cantidad);
    static bool LeerNumero(const QString& texto, double* valor);

private:
    clsConnAdmin& c() const;
    RegInsumo Insumo(const QString& codigo) const;
    clsConnAdmin* conexion_;
};

class FrmRz : public QWidget {
    Q_OBJECT
public:
    explicit FrmRz(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    const LogicaFrmRz& Logica() const { return logica_; }

    void ElegirProducto(const QStringList& valores);
    void ClickReceta(int fila, int columna);
    void EnterReceta();
    void ElegirInsumo(const QStringList& valores);
    // ENTER or the magnifier on a search box: the row its text stands for, as a tap would choose.
    void TomarEscrito(TextSearch* caja, void (FrmRz::*elegir)(const QStringList&));
    void EnterCantidad();
    void Guardar();
    void Reiniciar();
    void Exportar();
    bool ExportarA(const QString& ruta);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Mostrar();
    void MostrarTotales();
    void LimpiarFormulario();
    void CerrarEditores();
    void SobreCelda(QWidget* editor, int fila, int columna);
    void AbrirInsumo(int fila);
    void AbrirCantidad(int fila);

    LogicaFrmRz logica_;
    int filaEditada_ = -1;
    TextSearch* txtNombreProducto;
    TextSearch* txtNombreInsumo;
    TextValidador* txtPivote;
    QTableWidget* TablaReceta;
    QTableWidget* msgTablaTodasRzs;
    QProgressBar* pgrExportacionExcel;
    QLabel *Lbl1, *LabelMedida, *lblTotalReceta, *lblTotalCostoEstimado;
    BtnGeneral *bntGrabar, *BtnReiniciar, *BtnExportar, *btnCerrar;
};
