// Rows of a table queued in the outbox by the database itself, in one statement.
#pragma once
#include <QString>
#include <QVariantList>

class clsConnAdmin;

// The rows of `tabla` that `condicion` chooses (table, condition and order are SQL written in
// code; the condition's values are bound), copied into COMUNICACIONES in the order of `orden`
// for one destination: the same rows and texts as reading each row and queuing it with
// DAO_Comunicaciones::insertarRegistro. Nothing when the station exchanges with no server or
// the destination is empty; a failure reaches the caller.
void CopiarFilasACola(clsConnAdmin& c, const QString& tabla, int codigo, const QString& funcion, const QString& destino,
                      const QString& condicion, const QVariantList& valores, const QString& orden);
// The same for the columns `columnas` of `tabla` (names written in code), in that order, one
// field each; an empty name is a field of the next bound value of `valores`, which come before
// the condition's values. A field's text may carry its column's name: `orden` names the table's
// columns with the table's name. The rows queued.
int CopiarColumnasACola(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, int codigo, const QString& funcion,
                        const QString& destino, const QString& condicion, const QVariantList& valores, const QString& orden);
// The rows `condicion` chooses queued as DAO_Comunicaciones::setRegistros queues them when read
// (the role's extra destination first, then the central server), without the read: the copy
// leaves with the connection's next round trip (clsConnAdmin::Encolar). The table's column texts
// are asked once per connection.
void EncolarCopiaDeFilas(clsConnAdmin& c, const QString& tabla, int codigo, const QString& funcion, const QString& condicion,
                         const QVariantList& valores, const QString& orden);
