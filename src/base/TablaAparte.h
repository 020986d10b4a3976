// A table of the connection's own that a step fills once from a query and then reads several
// times (the closing's balances and its cost snapshot).
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class clsConnAdmin;

namespace tabla_aparte {

// The name to read it by: "temp.X" on SQLite, "pg_temp.X" on the server.
QString Nombre(clsConnAdmin& c, const QString& tabla);

// The table holds the rows of `consulta` (whose columns are `columnas`, in order) and nothing
// else. On SQLite the table is made by the first fill of the connection and kept: making or
// dropping a table makes the engine prepare every statement of the connection again. A unit
// rolled back takes a table it made with it, so whether it exists is asked, not remembered. On
// the server it is made anew.
void Llenar(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, const QString& consulta,
            const QVariantList& valores = {});

// Its rows are let go: emptied on SQLite, dropped on the server.
void Soltar(clsConnAdmin& c, const QString& tabla);

} // namespace tabla_aparte
