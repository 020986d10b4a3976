// Helpers of the open-orders tests: reading rows back and a picture of the tables a unit of
// work may touch, to prove that a failed one left them exactly as they were.
#pragma once
#include "fixtures/DiaNegocio.h"
#include "orders/DAO_Comandas.h"
#include "platform/ErrorBD.h"
#include "base/Reloj.h"

#include <QStringList>

// Every row of a table as text, in key order.
inline QStringList FilasTabla(clsConnAdmin& c, const QString& tabla, const QString& clave) {
    auto rs = c.Query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabla, clave));
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Campo(i).toString();
        filas << f.join(u'|');
    }
    return filas;
}

// The tables paying and registering write.
inline QStringList Foto(clsConnAdmin& c) {
    return FilasTabla(c, QStringLiteral("Comandas"), QStringLiteral("IDCOMANDA")) + QStringList{QStringLiteral("--")} +
           FilasTabla(c, QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA")) + QStringList{QStringLiteral("--")} +
           FilasTabla(c, QStringLiteral("COMUNICACIONES"), QStringLiteral("ID")) + QStringList{QStringLiteral("--")} +
           FilasTabla(c, QStringLiteral("CORRECCIONES"), QStringLiteral("ID")) + QStringList{QStringLiteral("--")} +
           FilasTabla(c, QStringLiteral("ACOMPANAMIENTOS"), QStringLiteral("ID"));
}

// Sets a column of the control row.
inline void FijarControl(clsConnAdmin& c, const QString& columna, const QVariant& valor) {
    c.QueryLista(QStringLiteral("UPDATE Comandas SET %1 = ? WHERE NOMBREPRODUCTO = ? RETURNING IDCOMANDA").arg(columna),
                 {valor, DAO_Comandas::RegistroControl()});
}

