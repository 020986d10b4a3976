// The pending reservations of a date with their deposits, hosted by the order screens: a tap on
// one hands its number and deposit to the host, which takes the deposit as a payment.
#pragma once
#include "base/Moneda.h"

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>
#include <vector>

// The listed reservations, kept as read (the deposit as an amount, never re-read from its text).
class ModeloListaReservas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { idcodigo, Nombre, Pago, Detalles, Mesa, FechaRegistro, NumColumnas };
    struct Fila {
        long long id = 0;
        QString nombre;
        Moneda pago;
        QString detalles, mesa, fechaRegistro;
    };

    using QAbstractTableModel::QAbstractTableModel;
    // The pending reservations of the date ("dd/mm/yyyy" or ISO), replacing the list.
    void Cargar(const QString& fecha);
    const std::vector<Fila>& Filas() const { return filas_; }

    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return NumColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    std::vector<Fila> filas_;
};

// Every reservation list fits its columns one way: the short ones as wide as their heading and
// cells, and the width left shared by the two long ones, the details taking three fifths (the
// longer texts) and the name the rest. `minimo`: the least the two get together.
struct AnchosLargosReserva {
    int nombre = 0;
    int detalles = 0;
};
AnchosLargosReserva RepartirResto(int interior, int cortas, int minimo = 0);

class ControlPanelXP;
class QTableView;

class ControlListaReservas : public QWidget {
    Q_OBJECT
public:
    explicit ControlListaReservas(QWidget* parent = nullptr);

    // The deposit and the number of the reservation last tapped; 0 before any tap.
    Moneda valor() const { return valor_; }
    long long IdReserva() const { return idReserva_; }
    // Lists the pending reservations of the date.
    void CargarTabla(const QString& Fecha);
    // A tap on row `fila` of the list.
    void Elegir(int fila);

    const ModeloListaReservas& Modelo() const { return *modelo_; }

signals:
    void ClickReserva();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void AjustarControles();
    void RepartirColumnas(int ancho, int alto);

    ControlPanelXP* PanelReservas;
    QTableView* Tabla;
    ModeloListaReservas* modelo_;
    Moneda valor_;
    long long idReserva_ = 0;
};
