// The catalogue of the order screen: product groups, categories and product buttons (with the
// marker on the selected one), and the notes list offered for a product or a category. The
// panel is the products' frame; the groups, categories, their title and the notes list are laid
// on the screen beside it. The state lives in the screen's logic.
#pragma once
#include "DisposicionMostrador.h"

#include <QWidget>

#include <functional>
#include <vector>

class CuentaEnCurso;
class LogicaPedidoMostrador;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PanelCatalogoMostrador : public QWidget {
    Q_OBJECT
public:
    // What the panel asks of the screen around it.
    struct Pantalla {
        // A key of a navigation box that is no arrow nor Enter: the screen's shortcut.
        std::function<void(int tecla)> TeclaAtajo;
        // A product added a line: the screen loads its side dishes and refreshes the totals.
        std::function<void(bool lineaNueva)> ProductoPulsado;
        std::function<QString(const QString& producto, const QString& categoria)> Detalle;
        // The account grid's selected row; -1 when none.
        std::function<int()> FilaCuenta;
        // The keyboard focus back to the products' box.
        std::function<void()> EnfocarProductos;
        // The categories changed in number: the screen lays itself out again.
        std::function<void()> Redistribuir;
    };

    PanelCatalogoMostrador(const QString& pantalla, LogicaPedidoMostrador& logica, Pantalla callbacks, QWidget* padre);

    QWidget* Grupos() const { return frmGrupos; }
    QWidget* Categorias() const { return frmCategorias; }
    QLabel* Titulo() const { return LabelTituloCategoria; }
    bool TieneGrupos() const { return !cmdGrupos.empty(); }

    // The group buttons from the groups the logic read.
    void CargarGrupos();
    // Groups, categories, title and products laid in the column at `x`, `ancho` wide, over a
    // screen `alto` high.
    void Distribuir(int x, int ancho, int alto);
    void OcultarPreferencias();

    void CargarCategoriasGrupo(const QString& grupo);
    // Another station, the import or any editor may have changed the catalogue: when its change
    // counter moved since the panel last looked, the sellable list, the groups, the categories
    // and the products shown are read again. Otherwise one read of the counter. True when read.
    bool AlDiaConCatalogo();
    void CargarProductosCategoria(const QString& categoria);
    void CargarBotonesProductos();
    // The page of products `paso` pages on (wrapping around), in a category shown by pages.
    void CambiarPaginaProductos(int paso);
    void MoverSeleccionProducto(int tecla);
    void MarcarProductoSeleccionado();
    void PintarFondoProductos();
    // The note picked in the detail dialog for the product, added to the last line.
    void DetalleUltimaLinea(const QString& producto);
    void AbrirPreferencias(const QString& clave1, const QString& clave2, QWidget* boton);

    // --- Handlers
    void cmdGrupos_Click(int i);
    void ButtonCategoria_Click(int i);
    void ButtonProducto_Click(int i);
    void FlexPreferencias_Click(int fila);
    void FlexPreferencias_MouseMove(int fila);
    void Txtoo1_Enter();
    void txtDesplazamientoCategorias_KeyDown(int tecla);
    void txtDesplazamientoProductos_KeyDown(int tecla);
    void txtDesplazamientoCategorias_GotFocus();
    void txtDesplazamientoCategorias_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Pulsar(const QString& accion, const std::function<void()>& f);
    QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& caption);
    // The product buttons: the `i`th of a page (or the marker), and a page button, each made once
    // with its handlers; CargarBotonesProductos gives them their products on every load.
    QPushButton* BotonProducto(int i, bool marca);
    QPushButton* BotonPagina(bool anterior);
    void CargarBotonesProductosEn(CuentaEnCurso& cuenta);
    void BorrarBotonesProductos();

    QString pantalla_;
    LogicaPedidoMostrador& logica_;
    Pantalla p_;
    QWidget *frmGrupos = nullptr, *frmCategorias = nullptr;
    std::vector<QWidget*> cmdGrupos, ButtonCategoria, ButtonProducto;
    // The buttons ButtonProducto lists, kept from one load to the next.
    std::vector<QPushButton*> botonesProducto_;
    QPushButton *paginaAnterior_ = nullptr, *paginaSiguiente_ = nullptr, *marcaProducto_ = nullptr;
    QLabel* LabelTituloCategoria = nullptr;
    QListWidget* FlexPreferencias = nullptr;
    QLineEdit* Txtoo1 = nullptr;
    IconosDeFotos fotos_;
};
