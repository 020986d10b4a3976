// The shortage and surplus rows of a day or a month, each with the classification of its code,
// for the inconsistency review.
#include "DAO_MovInv.h"

#include "base/clsConnAdmin.h"

using plataforma::Recordset;

std::vector<RegDiferencia> DAO_MovInv::DiferenciasInventario(const QDate& fecha, bool mes) {
    const QDate desde = mes ? QDate(fecha.year(), fecha.month(), 1) : fecha;
    const QDate hasta = mes ? desde.addMonths(1).addDays(-1) : fecha;
    // The dates asked and shown are the days counts were taken on.
    // The classification is the code's first three characters; the ID keeps rows of one code in
    // the order they were written on either engine.
    Recordset rs = c().Query(QStringLiteral("SELECT M.CODIGO AS codigo, M.FECHA AS fecha, M.NOMBRE AS nombre, M.CONCEPTO AS concepto, "
                                            "M.CANTIDAD AS cantidad, P.CODIGO AS CGrupo, P.NOMBRE AS Grupo "
                                            "FROM MOVINV M INNER JOIN PuAb P ON P.CODIGO = substr(M.CODIGO, 1, 3) "
                                            "WHERE M.FECHA >= ? AND M.FECHA <= ? AND M.CONCEPTO IN ('Faltante', 'Sobrante') "
                                            "ORDER BY M.CODIGO, M.ID"),
                             DiaArchivado(desde), DiaArchivado(hasta));
    std::vector<RegDiferencia> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegDiferencia d;
        d.Codigo = rs.Texto(QStringLiteral("codigo"));
        d.Fecha = DiaTomado(rs.Fecha(QStringLiteral("fecha")));
        d.Nombre = rs.Texto(QStringLiteral("nombre"));
        d.Concepto = rs.Texto(QStringLiteral("concepto"));
        d.Cantidad = rs.Real(QStringLiteral("cantidad"));
        d.CodigoGrupo = rs.Texto(QStringLiteral("CGrupo"));
        d.Grupo = rs.Texto(QStringLiteral("Grupo"));
        l.push_back(d);
    }
    return l;
}
