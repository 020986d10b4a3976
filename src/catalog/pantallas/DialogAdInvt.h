// The ingredient editor: finds, creates (under a classification category), modifies and deletes
// stock items with the packages they are bought in (presentations) and the raw materials they
// are made from (relations); exports the list of registered ingredients to a workbook.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BtnGeneral;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TextSearch;
class TextValidador;

// A quantity as the editor's grids show and read it: any number of decimals, "," or ".".
namespace CantidadEditor {
QString Texto(double v);
std::optional<double> Leer(const QString& texto);
} // namespace CantidadEditor

// The packages of an ingredient; a last empty row takes a new one.
class ModeloPresentaciones : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Codigo, Empaque, Cantidad, Medida, Eliminar, NumColumnas };
    struct Fila {
        QString codigo, empaque, medida, textoCantidad;
        std::optional<double> cantidad;
    };
    using QAbstractTableModel::QAbstractTableModel;
    void Limpiar();
    void Cargar(const std::vector<RegPresentacion>& l, const QString& medida);
    void QuitarFila(int fila);
    // The unit a new package row is written with.
    QString unidad;
    const std::vector<Fila>& Filas() const { return filas_; }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    void AsegurarFilaVacia();
    std::vector<Fila> filas_;
};

// The raw materials an ingredient is made from.
class ModeloRelaciones : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Codigo, Nombre, Cantidad, Relacion, NumColumnas };
    struct Fila {
        QString codigo, nombre, relacion, textoCantidad;
        std::optional<double> cantidad;
    };
    using QAbstractTableModel::QAbstractTableModel;
    void Limpiar();
    void Cargar(const std::vector<RegLineaReceta>& l, const QString& nombre);
    // The picked raw material goes into the row (the last, empty one when -1); returns the row.
    int Elegir(int fila, const QString& codigo, const QString& nombre, const QString& relacion);
    const std::vector<Fila>& Filas() const { return filas_; }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    void AsegurarFilaVacia();
    std::vector<Fila> filas_;
};

class DialogAdInvt : public QWidget {
    Q_OBJECT
public:
    explicit DialogAdInvt(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    QString Estado;
    QString CodigoCategoria;
    QString CodigoInsumo;

    void InicializarPantalla();
    void CargarUnidades();
    void CargarListasInventario();
    void CargarInsumo(QString& codigo);
    void HabilitarPestanas();
    void PrepararNuevo();
    void Cerrar();
    void SolicitarListaInsumos();
    void CargarTiposPresentacion();

    // The classification picker: code and name of the chosen category (empty code: none).
    static std::function<std::pair<QString, QString>(QWidget*)>& ElegirCategoria();
    // The weights and measures screen, opened from its button.
    static std::function<void(QWidget*)>& AbrirPesosMedidas();
    // Where the ingredient list is exported; the program asks with a save dialog.
    std::function<QString()> ElegirArchivo;

private:
    void Elegir(const QStringList& valores);
    void AgregarNuevo();
    void ClickImagen();
    void Grabar();
    bool Verificar(RegInsumo& r);
    void GrabarNuevo(RegInsumo r);
    void GrabarModificacion(RegInsumo r);
    std::vector<RegPresentacion> ListaPresentaciones(const RegInsumo& r) const;
    std::vector<RegLineaReceta> ListaRelaciones(const QString& codigo, const QString& nombre) const;
    void Eliminar();
    void Exportar();
    void ClickPresentacion(const QModelIndex& i);
    void ElegirRelacion(const QStringList& valores);
    void TeclaStock(QLineEdit* caja, int& tecla);

    RegInsumo cargado_;
    QString titulo_;
    TextSearch* txtNombreProducto;
    QPushButton* BtnVerificar;
    QLabel* LabelCategoria;
    QLineEdit* TextCategoria;
    QToolButton* Imagen;
    QLabel* LabelCambieNombre;
    QLineEdit* LabelnombreInsumo;
    QLabel* LabelCodigo;
    QTabWidget* sstSeleccion;
    QComboBox* cboListaInventario;
    QComboBox* cboUnidadMedidida;
    QComboBox* cboTipo;
    QLineEdit* txtStockMin;
    QLineEdit* txtStockMax;
    TextValidador* txtCostoEstimado;
    QLineEdit* txtStandarCalidad;
    QTableView* msghTablaPresentacion;
    ModeloPresentaciones* presentaciones_;
    TextSearch* txtNombreRelacion;
    QTableView* msgRelaciones;
    ModeloRelaciones* relaciones_;
    BtnGeneral* btnGrabar;
    BtnGeneral* btnEliminar;
    BtnGeneral* btnSalir;
    BtnGeneral* cmdReiniciar;
    BtnGeneral* btnExportarExcel;
    BtnGeneral* btnPesosMedidas;
    QProgressBar* pgbAbreExcel;
};
