// Withdraws products from sale and blocks whole categories during an hour range. Marks and
// hours live in the two grids until "Aceptar" stores them; the product marks are also stored
// when another category is chosen.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QTableWidget;
class QTabWidget;
class BtnGeneral;

class frmBloquearProductos : public QWidget {
    Q_OBJECT
public:
    explicit frmBloquearProductos(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // The marks shown in the product grid.
    static const QString MarcaBloqueado;
    static const QString MarcaLibre;

    void CargarBloqueos();
    void CargarTablaProductos(const QString& categoria);
    // Stores the marks now shown, by product code, in one transaction. False when nothing was stored.
    bool GuardarBloqueoProductos();

    // What the touches do.
    void ClickProducto(int fila);
    void ClickTodo();
    void ElegirCategoria(const QString& categoria);
    void ClickCategoria(int fila, int columna);
    void ElegirHora(const QString& hora);
    void Aceptar();

private:
    void PintarProducto(int fila, bool bloqueado);
    void MarcarCategoria(int fila);

    QTabWidget* stbProductosCategorias;
    QTableWidget* TablaBloqueoProductos;
    QTableWidget* msgBloqueoCategorias;
    QComboBox* cboHoraBloqueo;
    QComboBox* cboBloqueo;
    BtnGeneral* cmdTodo;
    BtnGeneral* cmdAceptar;
    BtnGeneral* cmdCerrar;
    int filaHora_ = -1, columnaHora_ = -1;
};
