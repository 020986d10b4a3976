// A database with helpers that write results-history rows as the closing leaves them, and
// read a crosstab back as text rows.
#pragma once
#include "fixtures/Fixtures.h"

#include "platform/Recordset.h"

#include <QStringList>
#include <ostream>

class PruebaEstadisticas : public PruebaConBase {
protected:
    // One Rvent row.
    void Rvent(const QString& concepto, const QString& nombre, double cantidad, double valor, const QString& fecha,
               const QString& codigo = {}, const QString& codigoC = {}) {
        db().Ejecutar(QStringLiteral("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ITEM, CODIGO, CODIGOC) "
                                     "VALUES (?, ?, ?, ?, ?, '23:00:00', 1, ?, ?)"),
                      concepto, nombre, cantidad, valor, fecha, codigo.isEmpty() ? QVariant() : QVariant(codigo),
                      codigoC.isEmpty() ? QVariant() : QVariant(codigoC));
    }
    void Producto(const QString& codigo, const QString& nombre, const QString& negocio) {
        db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Negocio) VALUES (?, ?, 1000, ?)"), codigo,
                      nombre, negocio);
    }

    // Headings, then every row as "a|b|…" with a blank cell as "-" and numbers without
    // trailing zeros.
    static QStringList Texto(plataforma::Recordset& rs) {
        QStringList l, h;
        for (int i = 0; i < rs.FieldCount(); ++i) h << rs.FieldName(i);
        l << h.join(u'|');
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Campo(i);
                if (v.isNull()) f << QStringLiteral("-");
                else if (v.typeId() == QMetaType::Double) f << QString::number(v.toDouble(), 'g', 15);
                else f << v.toString();
            }
            l << f.join(u'|');
        }
        return l;
    }
};
