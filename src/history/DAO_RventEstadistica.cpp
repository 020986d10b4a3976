// The month of closed days by kind of figure and the monthly sales against the ingredients,
// for the statistics screen.
#include "DAO_Rvent.h"
#include "Pivote.h"

#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

using plataforma::Recordset;

Recordset DAO_Rvent::EstadisticaDiariaMes(int Mes, int ano) {
    const QDate primero = Mes >= 1 && Mes <= 12 ? QDate(ano, Mes, 1) : QDate();
    pivote::Cruce cruce;
    cruce.dinero = true;
    if (!primero.isValid())
        return pivote::Pivotar(c_, QStringLiteral("SELECT FECHA AS \"Dia\", CONCEPTO, VALOR FROM Rvent WHERE 1 = 0"), {}, cruce);
    // Concepts as the closing writes them, compared without regard to case. The key letters
    // keep the columns in their order (sales, taxes, the means, tips, discounts, diners) and a
    // means that happens to share a name with a fixed column apart from it.
    const QString u = QStringLiteral("UPPER(CONCEPTO)");
    const QString clave = QStringLiteral("CASE WHEN %1 = 'VENTA DIARIA' THEN 'A' "
                                         "WHEN %1 = 'IMPUESTOS RECIBIDOS' THEN 'B' "
                                         "WHEN %1 = 'VALOR RECIBIDO VENTAS' THEN 'M' || COALESCE(NOMBREPRODUCTO, '') "
                                         "WHEN %1 = 'VALOR RECIBIDO PROPINAS' THEN 'X' "
                                         "WHEN %1 = 'DESCUENTOS EN VENTAS DIARIO' THEN 'Y' ELSE 'Z' END")
                              .arg(u);
    const QString valor = QStringLiteral("CASE WHEN %1 IN ('VENTA DIARIA', 'IMPUESTOS RECIBIDOS') THEN VALOR "
                                         "WHEN %1 = 'OCUPACION' THEN CANTIDAD ELSE ABS(VALOR) END")
                              .arg(u);
    const QString sql = QStringLiteral("SELECT FECHA AS \"Dia\", %1 AS col, SUM(%2) AS v FROM Rvent "
                                       "WHERE FECHA >= ? AND FECHA <= ? AND %3 IN ('VENTA DIARIA', 'IMPUESTOS RECIBIDOS', "
                                       "'VALOR RECIBIDO VENTAS', 'VALOR RECIBIDO PROPINAS', 'DESCUENTOS EN VENTAS DIARIO', 'OCUPACION') "
                                       "GROUP BY FECHA, %1 ORDER BY 1")
                            .arg(clave, valor, u);
    return pivote::Pivotar(c_, sql, {primero, QDate(ano, Mes, primero.daysInMonth())}, cruce);
}

Recordset DAO_Rvent::VentasRVMesConInsumo() {
    return c_.Query(QStringLiteral("SELECT R.NOMBREPRODUCTO AS \"NombreProducto\", "
                                   "(SELECT MIN(I.CODIGO) FROM INSUMOS I WHERE I.NOMBRE = R.NOMBREPRODUCTO) AS \"Codigo\" "
                                   "FROM RVMes R WHERE R.CONCEPTO = ? ORDER BY R.NOMBREPRODUCTO"),
                    conceptos::kVentas);
}
