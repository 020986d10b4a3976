// The account map of the day voucher, seen and changed by touch: a list of its rows and, under
// it, the chosen row's boxes (the pad for numbers, the keyboard for texts).
#pragma once
#include "MapaCuentas.h"

#include <QAbstractTableModel>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The map's rows for the list; the screen keeps its state here, never in the view's cells.
class ModeloMapaCuentas : public QAbstractTableModel {
public:
    enum Columna { Orden, Concepto, Detalle, Cuenta, NombreCuenta, Columnas };
    using QAbstractTableModel::QAbstractTableModel;
    void Poner(std::vector<FilaMapaCuentas> filas);
    const std::vector<FilaMapaCuentas>& Filas() const { return filas_; }
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    std::vector<FilaMapaCuentas> filas_;
};

class DialogMapaCuentas : public QDialog {
    Q_OBJECT
public:
    explicit DialogMapaCuentas(QWidget* parent = nullptr);
    // The right to change the settings, checked when the screen opens and when it writes.
    static bool PuedeAbrir();
    const ModeloMapaCuentas& Modelo() const { return modelo_; }

private:
    void Cargar(long long seleccionar = 0);
    void MostrarFila(int fila);
    void Nueva();
    void Guardar();
    void Eliminar();
    void Accion(const QString& nombre, const std::function<void()>& f);

    ModeloMapaCuentas modelo_;
    QTableView* grilla_ = nullptr;
    QLineEdit* txtOrden_ = nullptr;
    QComboBox* cmbConcepto_ = nullptr;
    QLineEdit* txtDetalle_ = nullptr;
    QLineEdit* txtCuenta_ = nullptr;
    QLabel* lblNombreCuenta_ = nullptr;
    long long id_ = 0;  // the row in the boxes; 0 for a new one
};
