// Crosstabs for every statistics screen. The engine groups the history once by the row key and
// the column key (one GROUP BY that an index of the schema serves); the groups are laid out
// here as one row per key and one column per period, product or means. No work tables: two
// stations may ask the same crosstab at once.
#pragma once
#include "platform/Recordset.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

class clsConnAdmin;

namespace pivote {

struct Cruce {
    // How many leading fields of each grouped row are its row key; the next field is the
    // column key and the one after it the value.
    int camposFila = 1;
    // When not empty: a column after the row keys with the row's sum, under this caption.
    QString tituloTotal;
    // When not empty: exactly these column keys, in this order (also those with no group);
    // groups of any other key are left out. When empty: one column per key met, in ascending
    // order (numerically when every key is a number).
    QVariantList columnasFijas;
    // The column key of a grouped row's column field, when the engine cannot compute it the
    // same way on both engines (a date to its day or month, an hour to its hour): group by
    // the field itself and map it here. Groups mapped to one key are added.
    std::function<QVariant(const QVariant&)> claveColumna;
    // Caption of a column from its key; the key's text when not set.
    std::function<QString(const QVariant&)> nombreColumna;
    // Values summed as exact money (four decimals) instead of as quantities.
    bool dinero = false;
};

// Rows come out in the order their key first appears in the grouped rows (order the query
// by the row key). A cell with no group is Null, so that a blank is told from a zero; the
// total adds what is there. Values are numbers, never formatted text: the grid formats them.
plataforma::Recordset Pivotar(plataforma::Recordset& agrupado, const Cruce& cruce);

// Runs the grouping query (parameters bound) and pivots its rows.
plataforma::Recordset Pivotar(clsConnAdmin& c, const QString& sql, const QVariantList& parametros, const Cruce& cruce);

// Column keys 1..n, the days of the month up to its last day.
QVariantList DiasDelMes(int anio, int mes);
// Column-key mappers for claveColumna: the day or the month of a date, the hour of "HH:MM:SS".
QVariant DiaDeFecha(const QVariant& fecha);
QVariant MesDeFecha(const QVariant& fecha);
QVariant HoraDeTexto(const QVariant& hora);
// A caption of two digits for a numeric key ("01" for day 1).
QString DosDigitos(const QVariant& clave);

} // namespace pivote
