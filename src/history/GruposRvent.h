// Grouping of rows in memory for the history writers: sums stay exact (Moneda) and text keys
// compare as the database compares them (without regard to case) on either engine.
#pragma once
#include "base/Moneda.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

class clsConnAdmin;

struct GrupoRvent {
    QVariantList claves;  // the key values of the group's first row
    Moneda valor, subtotal;
    double cantidad = 0;
    long long filas = 0;
};

class AgrupacionRvent {
public:
    // `exacta`: letter case tells keys apart (the rebuild of monthly totals asks for it).
    explicit AgrupacionRvent(bool exacta = false) : exacta_(exacta) {}

    // The group of these key values, made on first sight; groups keep the order they were met.
    GrupoRvent& de(const QVariantList& claves);
    std::vector<GrupoRvent>& grupos() { return grupos_; }

private:
    bool exacta_;
    QHash<QString, size_t> indice_;
    std::vector<GrupoRvent> grupos_;
};

// Appends one row; the column names come from the code, every value is bound.
void InsertarFila(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores);
// Appends the rows in their order, as InsertarFila one by one would, several to a statement:
// a summary of hundreds of rows costs a few round trips, and a refused row fails the call.
void InsertarFilas(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const std::vector<QVariantList>& filas);
// Sets the real `columnas` of the rows whose ID is each row's first value to its other values,
// as one UPDATE per row would, several rows to a statement.
void ActualizarReales(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const std::vector<QVariantList>& filas);
