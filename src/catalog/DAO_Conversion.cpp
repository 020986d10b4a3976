/*
 * Answers conversions from the rows of the conversion table and adds rows to it. The reads go to
 * the table on each call and keep nothing between calls, so a row just added counts for the next
 * read on that connection.
 */
#include "DAO_Conversion.h"

#include "base/ConexionEstacion.h"
#include "base/clsConnAdmin.h"
#include <QStringList>
#include <QString>

DAO_Conversion::DAO_Conversion() = default;
DAO_Conversion::DAO_Conversion(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Conversion::c() const { return c_ ? *c_ : ConexionBD(); }

double DAO_Conversion::conversion(const QString& unidad, const QString& medida, double cantidad) {
    // The oldest row of the pair, so that a repeated pair always gives the same answer.
    auto rs = c().Query(QStringLiteral("SELECT cantidad FROM conversion WHERE unidad = ? AND medida = ? ORDER BY ID LIMIT 1"),
                       unidad, medida);
    if (rs.Eof()) return 1;
    // A row of 1000 GRAMOS for a unit turns a `cantidad` of 2.5 into 2500.
    return rs.Real(QStringLiteral("cantidad")) * cantidad;
}

bool DAO_Conversion::registrar_conversion(const QString& unidad, double cantidad, const QString& medida) {
    c().Ejecutar(QStringLiteral("INSERT INTO conversion (Codigo, unidad, cantidad, medida) VALUES (0, ?, ?, ?)"), unidad, cantidad,
                medida);
    return true;
}

QString DAO_Conversion::Fundamental(const QString& unidad) {
    // The order decides for a unit that has rows for both measures: GRAMOS wins, and CC is asked
    // for only when GRAMOS has no row.
    for (const QString& medida : {QStringLiteral("GRAMOS"), QStringLiteral("CC")}) {
        auto rs = c().Query(QStringLiteral("SELECT medida FROM conversion WHERE unidad = ? AND medida = ? LIMIT 1"), unidad, medida);
        if (!rs.Eof()) return medida;
    }
    return QStringLiteral("UNIDAD");
}

QStringList DAO_Conversion::ListaMedidaInsumosReceta() {
    auto rs = c().Query(QStringLiteral("SELECT unidad FROM conversion GROUP BY unidad ORDER BY unidad"));
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(QStringLiteral("unidad"));
    if (l.isEmpty()) l << QString();
    return l;
}
