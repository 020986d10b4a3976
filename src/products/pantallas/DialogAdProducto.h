// The product editor: looks a product or stocked item up, shows its data with the nine
// prices of the week and events, and creates, changes or deletes sale products. It also
// writes the whole price list to a workbook and reads an edited one back. Closing it
// reloads the list the order screens sell from.
#pragma once
#include "catalog/RegistrosCatalogo.h"
#include "products/ListaPrecios.h"

#include <QImage>
#include <QWidget>
#include "products/ReglasProducto.h"

#include <array>
#include <vector>
#include <functional>
#include <optional>

class BtnGeneral;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class TextSearch;
class TextValidador;

class DialogAdProducto : public QWidget {
    Q_OBJECT
public:
    explicit DialogAdProducto(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // The dialogs the editor opens, replaceable by tests: the classification picker (code and
    // name, nothing when closed without a choice) and the number box of a day's price.
    struct Dialogos {
        std::function<std::optional<std::pair<QString, QString>>()> Clasificacion;
        std::function<std::optional<double>(const QString& dia, double actual)> Precio;
        std::function<QString()> ArchivoImagen;  // "" when cancelled
        // The workbook to write (guardar) or to read; "" when cancelled.
        std::function<QString(bool guardar)> ArchivoLibro;
        // The refused rows of an import: true when the user chose to write the good ones.
        std::function<bool(const ListaPrecios::Revision&)> RevisionLista;
        // Opens a written workbook with the program the desktop has for it.
        std::function<bool(const QString&)> AbrirLibro;  // false when no program opened it
    } dialogos;

    // The actions of the screen, as its buttons run them.
    void Elegir(const QStringList& fila);   // a row of the search list: code, name, ...
    void Aceptar();                         // looks the typed name up
    void ElegirClasificacion();
    void EditarPrecio(int fila);
    void CargarImagen();
    void Grabar();
    void Modificar();
    void Eliminar();
    void ExportarExcel();
    void ImportarExcel();

    const RegProducto& ProductoActual() const { return ProductoActual_; }
    qint64 CodigoClasificacion() const { return CodigoClasificacion_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void LimpiarFormulario();
    void MostrarProducto(const RegProducto& r);
    void CargarNegocios();
    void CargarCategorias();
    void CargarImpuestos();
    void CargarListaPrecios(const RegProducto& r);
    void ElegirImpuesto(int indice);
    std::array<Moneda, 9> PreciosGrilla() const;
    Moneda LeerMonto(const QString& texto, bool* ok = nullptr) const;
    // The price box read by the one rule: the reason naming it (a blank box or zero asks for a
    // price), or "" with the price.
    QString ProblemaPrecio(Moneda* precio) const;
    QString TextoMonto(Moneda m) const;
    void Mensaje(const QString& texto, int icono);
    void ImportarLibro(const QString& ruta);
    void MostrarActualizando(bool visible);
    void Avance(QProgressBar* barra, double parte);

    RegProducto ProductoActual_;
    qint64 CodigoClasificacion_ = 0;
    // The tax kinds the list shows, in its order.
    std::vector<reglas_producto::TipoImpuesto> TiposImpuesto_;
    // The picture loaded for the product shown, and its file; empty until one is loaded.
    QString RutaImagen_;
    QImage imagen_;

    TextSearch* txtNombreProducto;
    BtnGeneral* cmdAceptar;
    QFrame* FrameRegistro;
    QLineEdit* TextNombreReg;
    TextValidador* txtPrecio;
    QComboBox* ComboNegocio;
    QComboBox* ComboCategoria;
    QLabel* lblImpuesto;
    QComboBox* CboImpuestos;
    QFrame* FrameValorImpuesto;
    TextValidador* txtValorImpuesto;
    TextValidador* txtCodigoBarras;
    QLabel* TextCategoria;
    BtnGeneral* Imagen;
    QLabel* Picture1;
    BtnGeneral* CommandImagen;
    QTableWidget* msgListaPrecios;
    BtnGeneral* cmdGrabar;
    BtnGeneral* cmdModificar;
    BtnGeneral* CommandEliminar;
    BtnGeneral* cmdCerrar;
    BtnGeneral* BtnAExcel;
    BtnGeneral* BtnDeExcel;
    QProgressBar* pgbAbreExcel;
    // Shown over the window while the product list is written or reloaded.
    QFrame* cpxActualizando;
    QLabel* lblActualizando;
    QProgressBar* pgbActualizando;
};
