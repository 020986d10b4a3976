// The cash count statement ("Cuadre de Caja"): every money movement a till accounts for, by
// sections, from an opening balance to a new one, for cash and for cards and banks, then the
// day's debit and credit notes. One builder serves the working day (open tables) and a past
// date (the closed-day copy); the differences are options.
#pragma once
#include "base/Moneda.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

class clsConnAdmin;

struct FilaCuadre {
    enum class Tipo { Encabezado, TituloParte, Apertura, Seccion, Detalle, Total, Saldo, Fin };
    Tipo tipo = Tipo::Detalle;
    QStringList celdas;   // columns 0 to 3
    bool negrita = false; // columns 0 and 3; marks a section boundary for the toggle
    int puntos = 0;       // font size of column 0 (0 = the grid's)
    bool centrado = false;
    QColor fondo;         // columns 0 to 3; invalid = none
    int alto = -1;        // twips: -1 the grid's standard height, 0 hidden
};

struct OpcionesCuadre {
    // A past date from the closed-day copy instead of the open tables of the working day.
    bool historico = false;
    QDate fecha;       // the statement's date
    QDate fechaSistema; // the working date (live end row and notes)
    QString regimen;   // "Simplificado" or "Comun"
    QString establecimiento;
};

struct ResultadoCuadre {
    std::vector<FilaCuadre> filas;
    int columnas = 5;
    QString titulo;       // three lines: business, "Cuadre de Caja", the date
    Moneda saldoEfectivo; // the computed "Nuevo Saldo" of the cash half
    Moneda saldoTarjetas;
};

// The amount cells' format: thousands grouped, no decimals, empty for zero.
QString MontoCuadre(Moneda m);

class CuadreCaja {
public:
    CuadreCaja();
    explicit CuadreCaja(clsConnAdmin& c);
    ResultadoCuadre Construir(const OpcionesCuadre& o);

    // One movement row of the sources, as the sections read it.
    struct Movimiento {
        QString nombreProducto, concepto, especie, mesero, detalle, impx, idFactura;
        Moneda valor, bimp, impvr;
    };

private:
    clsConnAdmin& c_;
};

// The statement behind the grid, with the toggle of its sections' detail rows.
class ModeloCuadre : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Cargar(ResultadoCuadre r);
    const std::vector<FilaCuadre>& Filas() const { return filas_; }
    // A click on row `fila`: shows or hides the detail rows between it and the next bold row in
    // the direction the neighbours give. False when nothing changed.
    bool Alternar(int fila);
    int Direccion() const { return direccion_; }

    // What a cell shows of its stored text.
    static QString TextoCelda(const QString& celda);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

signals:
    void altosCambiados();

private:
    bool Negrita(int fila) const;
    std::vector<FilaCuadre> filas_;
    int columnas_ = 5;
    int direccion_ = 0;
};
