// Grouping of rows in memory for the history writers: sums stay exact (Moneda) and text keys
// compare as the database compares them (without regard to case) on either engine.
#pragma once
#include "base/Moneda.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVarLengthArray>
#include <vector>

class clsConnAdmin;

struct GrupoRvent {
    QVariantList claves;  // the key values of the group's first row
    Moneda valor, subtotal;
    double cantidad = 0;
    long long filas = 0;
};

// Numbers of key values: the values a grouping takes as one key share one number, so that rows
// are grouped by small numbers and each distinct text is folded once, not once a row.
class NumerosClave {
public:
    // `exacta`: letter case tells values apart.
    explicit NumerosClave(bool exacta = false) : exacta_(exacta) {}
    // 0 for Null, a key of its own as in GROUP BY; from 1 for a value, by its text.
    int de(const QVariant& v);

private:
    bool exacta_;
    QHash<QString, int> porTexto_;  // each spelling met
    QHash<QString, int> porForma_;  // the folded form: spellings of one key share its number
};

class AgrupacionRvent {
public:
    using Numeros = QVarLengthArray<int, 6>;

    // `exacta`: letter case tells keys apart (the rebuild of monthly totals asks for it).
    explicit AgrupacionRvent(bool exacta = false) : numeros_(exacta) {}

    // The group of these key values, made on first sight; groups keep the order they were met.
    GrupoRvent& de(const QVariantList& claves);
    // The same for key values the caller numbered with one NumerosClave of its own for every row
    // of this grouping (never mixed with `de`); `claves()` gives the group's values, asked only
    // when the group is new. Several groupings of the same rows number each value once.
    template <typename F>
    GrupoRvent& deNumeros(const Numeros& numeros, F&& claves) {
        const auto it = indice_.constFind(numeros);
        if (it != indice_.constEnd()) return grupos_[*it];
        indice_.insert(numeros, grupos_.size());
        grupos_.push_back({claves(), {}, {}, 0, 0});
        return grupos_.back();
    }
    std::vector<GrupoRvent>& grupos() { return grupos_; }

private:
    NumerosClave numeros_;
    QHash<Numeros, size_t> indice_;
    std::vector<GrupoRvent> grupos_;
};

// Appends one row; the column names come from the code, every value is bound.
void InsertarFila(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores);
// Appends the rows in their order, as InsertarFila one by one would, several to a statement:
// a summary of hundreds of rows costs a few round trips, and a refused row fails the call.
void InsertarFilas(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const std::vector<QVariantList>& filas);
// Sets the `columnas` (each a name and the SQL type its values are) of the rows whose ID is each
// row's first value to its other values, as one UPDATE per row would, several rows to a statement.
void ActualizarFilas(clsConnAdmin& c, const QString& tabla, const std::vector<std::pair<QString, QString>>& columnas,
                     const std::vector<QVariantList>& filas);
