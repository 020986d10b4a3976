// Stock movements of the working day: an item opened into its related ingredient, goods sent
// out or received, write-offs (spread over the recipe of an item kept on no inventory list);
// every posting is written whole or not at all, and the day's movements are listed below.
#pragma once
#include "catalog/DAO_MovInv.h"
#include "catalog/RegistrosCatalogo.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

class BtnGeneral;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class TextSearch;
class TextValidador;
class xcKeypad;
class clsConnAdmin;

// What a posting writes, without a display: the kind, the chosen item and the rows per kind.
class LogicaMovimientos {
public:
    static const QStringList& Tipos();  // "Abierto", "Recibido", "Enviado", "De Baja"
    explicit LogicaMovimientos(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}

    // Loads the item of the code with its related ingredient; false when there is none.
    bool Elegir(const QString& codigo);
    const RegInsumo& Item() const { return item_; }
    bool HayItem() const { return !item_.Codigo.isEmpty(); }
    void Olvidar() { item_ = {}; }
    // The detail an "Abierto" of an item with a related ingredient starts with ("" otherwise).
    QString DetalleInicial(const QString& tipo) const;

    // The rows one posting of q (as typed, no sign) writes, in order; empty when the kind or
    // the item gives nothing to write. `nombre` is the name the search box shows.
    std::vector<DAO_MovInv::FilaMovimiento> Filas(const QString& tipo, double q, const QString& nombre,
                                                  const QString& detalle) const;
    // Writes the rows in one transaction; false when there is nothing to write.
    bool Grabar(const std::vector<DAO_MovInv::FilaMovimiento>& filas);

    // The movements of the working day, newest first, at most `limite`.
    std::vector<RegMovimientoInventario> MovimientosHoy(int limite = 99);
    void Eliminar(qint64 id);

private:
    static RegMovimientoInventario Fila(qint64 codigo, const QString& nombre, const QString& concepto, double cantidad,
                                        const QString& detalle, const QString& unidad);
    std::vector<DAO_MovInv::FilaMovimiento> FilasTraslado(const QString& tipo, double q, const QString& nombre,
                                                          const QString& detalle) const;
    std::vector<DAO_MovInv::FilaMovimiento> FilasAbierto(double q, const QString& nombre, const QString& detalle) const;
    std::vector<DAO_MovInv::FilaMovimiento> FilasBajaReceta(double q, const QString& nombre, const QString& detalle) const;
    clsConnAdmin* conexion_;
    RegInsumo item_;
};

// The day's movements as the list shows them.
class ModeloMovimientosHoy : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Fecha, Nombre, Concepto, Cantidad, Usuario, NumColumnas };
    using QAbstractTableModel::QAbstractTableModel;
    void Cargar(std::vector<RegMovimientoInventario> filas);
    qint64 Id(int fila) const;
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    std::vector<RegMovimientoInventario> filas_;
};

class FrmMInventarios : public QWidget {
    Q_OBJECT
public:
    explicit FrmMInventarios(QWidget* parent = nullptr);
    static bool PuedeAbrir();

protected:
    void changeEvent(QEvent* e) override;

private:
    void ReiniciarRegistro();
    void LimpiarRegistro();
    void CargarMovimientos();
    void ElegirTipo(const QString& tipo);
    void ElegirInsumo(const QStringList& valores);
    void TeclaCantidad(int& tecla);
    void TeclaPad(const QVariant& tecla);
    void Aceptar();
    void GrabarMovimiento(double q);
    void GrabarAbierto(double q);
    void GrabarBajaReceta(double q);
    // Writes the posting with every control locked until it ends; true when written.
    bool Grabar(const std::vector<DAO_MovInv::FilaMovimiento>& filas);
    void EliminarFila(const QModelIndex& i);

    LogicaMovimientos logica_;
    QString tipo_;
    std::vector<QRadioButton*> optTraslado;
    QButtonGroup* grupoTipos_;
    QFrame* marcoEntrada_;
    TextSearch* txtNombreInsumo;
    QGroupBox* FrameDatos;
    TextValidador* txtCantidad;
    QLineEdit* TxtDetalle;
    QLabel* LabelMedia;
    xcKeypad* teclado_;
    BtnGeneral* cmdAceptar;
    BtnGeneral* btnCerrar;
    QTableView* ListaMov;
    ModeloMovimientosHoy* modelo_;
};
