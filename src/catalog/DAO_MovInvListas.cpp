// The movement lists over the history, the shortage and surplus lists, and the documents
// (remissions and receipts) between branches with their numberings.
#include "DAO_MovInv.h"
#include "ConsultasCatalogo.h"
#include "base/RangoConsulta.h"
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ErrorAviso.h"
#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "base/UnidadDelDia.h"
#include <QStringList>
#include <vector>

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

// These two texts are keys, matched exactly against NOMBRE in XX0100. Changing one would leave its
// stored row unfound, and AvanzarNumeracion would then insert a new row and start that numbering
// again at 1.
const QString kRemision = QStringLiteral("Numero de Remision");
const QString kRecibo = QStringLiteral("Numero de Recibo Productos y/o Insumos");
// Spliced into the WHERE clause of the movement queries through arg(). The column has no table
// alias, so it suits queries over MOVINV alone. A row whose CONCEPTO is NULL fails the test too,
// since NOT IN gives NULL for it.
const char* const kSinDiferencias = "CONCEPTO NOT IN ('Faltante', 'Sobrante')";

// Year comes first here, while FechasMovimiento takes the month first. A month outside 1 to 12
// gives an invalid QDate.
QDate PrimeroDeMes(int anio, int mes) { return QDate(anio, mes, 1); }

// Item, name and summed quantity per row; one empty item when there is none, as callers expect.
std::vector<RegInsumo> SumasPorInsumo(Recordset rs) {
    // The query handed in must name its columns CODIGO, NOMBRE and total, since they are read by
    // those names. The placeholder item at the end means callers can't use empty() to learn that
    // nothing matched.
    std::vector<RegInsumo> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegInsumo r;
        r.Codigo = rs.Texto(QStringLiteral("CODIGO"));
        r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        r.Cantidad = rs.Real(QStringLiteral("total"));
        l.push_back(r);
    }
    if (l.empty()) l.emplace_back();
    return l;
}

} // namespace

// ---- History and sums ----

Recordset DAO_MovInv::historialMovimiento(const QDate& fInicial, const QDate& fFinal) {
    RangoConsulta::Exigir(fInicial, fFinal);
    // Both ends of the range are included, so passing the same date twice reads that one day.
    // Ordering by ID lists the rows by their number in the table, not by date.
    return c().Query(QStringLiteral("SELECT CODIGO AS Codigo, NOMBRE AS Nombre, CONCEPTO AS Concepto, CANTIDAD AS Cantidad, "
                                    "UNIDAD, DETALLE AS Detalle, USUARIO AS Usuario, FECHA AS Fecha FROM MOVINV "
                                    "WHERE FECHA >= ? AND FECHA <= ? AND %1 ORDER BY ID")
                         .arg(QLatin1String(kSinDiferencias)),
                     fInicial, fFinal);
}

// The starting day counts here (>=), whereas MovimientoDesdeHasta leaves its starting day out. SUM
// without GROUP BY yields one row even when nothing matches, with a NULL total.
double DAO_MovInv::movimiento_desde(const QString& Nombre, const QDate& fechaU) {
    return c().Query(QStringLiteral("SELECT SUM(CANTIDAD) AS total FROM MOVINV WHERE NOMBRE = ? AND FECHA >= ? AND %1")
                         .arg(QLatin1String(kSinDiferencias)),
                     Nombre, fechaU)
        .Real(QStringLiteral("total"));
}

// The range is open at the start and closed at the end, so consecutive stretches can be added
// without counting a day twice: from the 1st to the 10th takes days 2 to 10, and from the 10th to
// the 20th takes 11 to 20.
double DAO_MovInv::MovimientoDesdeHasta(const QString& Nombre, const QDate& fechaU, const QDate& fechaD) {
    return c().Query(QStringLiteral("SELECT SUM(CANTIDAD) AS total FROM MOVINV WHERE NOMBRE = ? AND FECHA > ? "
                                    "AND FECHA <= ? AND %1")
                         .arg(QLatin1String(kSinDiferencias)),
                     Nombre, fechaU, fechaD)
        .Real(QStringLiteral("total"));
}

QStringList DAO_MovInv::FechasMovimiento(int mes, int anio) {
    QStringList dias;
    const QDate desde = PrimeroDeMes(anio, mes);
    // FECHA is text in year-month-day form, so characters 9 and 10 are the day. The upper bound is
    // the first day of the next month, left out, which spares working out the month's length and
    // also carries December into January.
    Recordset rs = c().Query(QStringLiteral("SELECT substr(FECHA, 9, 2) AS dia FROM MOVINV WHERE FECHA >= ? AND FECHA < ? "
                                            "AND %1 GROUP BY substr(FECHA, 9, 2) ORDER BY 1")
                                 .arg(QLatin1String(kSinDiferencias)),
                             desde, desde.addMonths(1));
    // Passing through an integer drops the leading zero: "07" becomes "7". The sorting was done on
    // the two-digit text, so the days are already in numeric order.
    for (; !rs.Eof(); rs.MoveNext()) dias << QString::number(rs.Texto(QStringLiteral("dia")).toInt());
    // A month without movements gives a list with one empty string, not an empty list.
    if (dias.isEmpty()) dias << QString();
    return dias;
}

// Rows are grouped by code and name together, so an item written under two names during the day
// comes back as two rows with the same code.
std::vector<RegInsumo> DAO_MovInv::MovimientoHoyPorInsumo() {
    // A purchase of the day is counted from the day's purchase journal: its stock movement is
    // the same purchase, and counting both would double it.
    return SumasPorInsumo(c().Query(QStringLiteral("SELECT CODIGO, NOMBRE, SUM(CANTIDAD) AS total FROM MovInvHoy WHERE FECHA = ? "
                                                   "AND CONCEPTO NOT IN ('Sobrante', 'Faltante', 'Registro Inventario', 'Compra') "
                                                   "GROUP BY CODIGO, NOMBRE"),
                                    FechaDeTrabajo().FechaSistema));
}

std::vector<RegInsumo> DAO_MovInv::MovimientoDesdeUltimoInventario(int inventario) {
    // Each item has its own starting point, the date in UINVF, and movements of that very day are
    // left out. An item with a NULL or empty UINVF starts after 2001-01-01, which keeps it in the
    // result. The working date is excluded as well; MovimientoHoyPorInsumo sums that day.
    QString sql = QStringLiteral("SELECT I.CODIGO AS CODIGO, I.NOMBRE AS NOMBRE, SUM(M.CANTIDAD) AS total FROM MOVINV M "
                                 "INNER JOIN INSUMOS I ON %1 "
                                 "WHERE M.FECHA > COALESCE(NULLIF(I.UINVF, ''), '2001-01-01') AND M.FECHA < ?")
                      .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M")));
    QVariantList v{FechaDeTrabajo().FechaSistema};
    // Zero means every inventory. The extra value is appended after the date because values are
    // bound in the order of the question marks in the text.
    if (inventario != 0) {
        sql += QStringLiteral(" AND I.INVENTARIO = ?");
        v << inventario;
    }
    return SumasPorInsumo(c().QueryLista(sql + QStringLiteral(" GROUP BY I.CODIGO, I.NOMBRE"), v));
}

// Shared query behind the three ListaInconsistencias variants. The inventory's question mark
// stands before the filter's, so valores must begin with the group, followed by the filter's own
// values in order. The filter is inserted as SQL text and must use the alias M for the movement.
std::vector<RegMovimientoInventario> DAO_MovInv::ListaInconsistencias(const QString& filtro, const QVariantList& valores,
                                                                      bool conAntecedente) {
    std::vector<RegMovimientoInventario> l;
    Recordset rs = c().QueryLista(QStringLiteral("SELECT M.ID AS ID, M.NOMBRE AS NOMBRE, M.CONCEPTO AS CONCEPTO, "
                                                 "M.CANTIDAD AS CANTIDAD, M.FECHA AS FECHA, M.ANTECEDENTE AS ANTECEDENTE "
                                                 "FROM MOVINV M INNER JOIN INSUMOS I ON %2 "
                                                 "WHERE M.CONCEPTO IN ('Faltante', 'Sobrante') AND I.INVENTARIO = ? AND %1 "
                                                 "ORDER BY M.FECHA DESC, M.ID DESC")
                                      .arg(filtro, ConsultasCatalogo::InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M"))),
                                  valores);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegMovimientoInventario m;
        m.Id = rs.Entero(QStringLiteral("ID"));
        m.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        m.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        // The stored date is turned back into the day of the count before it is shown; the callers
        // make the opposite conversion with DiaArchivado on the dates they filter by.
        m.Fecha = ModuleUtilidades::FechaTexto(DiaTomado(rs.Fecha(QStringLiteral("FECHA"))));
        if (conAntecedente) m.Antecedente = rs.Texto(QStringLiteral("ANTECEDENTE"));
        l.push_back(m);
    }
    return l;
}

QDate DAO_MovInv::PrimeroDelMesDeConteo(int mes) {
    // A month of the days counts were taken on: a later month than the working date's is last year's.
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // With a working date in March 2024, month 3 gives 2024-03-01 and month 5 gives 2023-05-01, so
    // the result never lies in a month after the working one.
    return PrimeroDeMes(mes > hoy.month() ? hoy.year() - 1 : hoy.year(), mes);
}

std::vector<RegMovimientoInventario> DAO_MovInv::ListaInconsistenciasMes(int grupo, int mes) {
    // Both month limits are converted separately with DiaArchivado, and the second is excluded, so
    // the range covers the counts taken from the first to the last day of the month.
    const QDate desde = PrimeroDelMesDeConteo(mes);
    return ListaInconsistencias(QStringLiteral("M.FECHA >= ? AND M.FECHA < ?"),
                                {grupo, DiaArchivado(desde), DiaArchivado(desde.addMonths(1))}, true);
}

std::vector<RegMovimientoInventario> DAO_MovInv::ListaInconsistenciasDia(int grupo, const QDate& fecha) {
    return ListaInconsistencias(QStringLiteral("M.FECHA = ?"), {grupo, DiaArchivado(fecha)}, true);
}

std::vector<RegMovimientoInventario> DAO_MovInv::ListaInconsistenciasSinLegalizar(int grupo, int mes) {
    const QDate desde = PrimeroDelMesDeConteo(mes);
    // Pending means that ANTECEDENTE is NULL; a row leaves this list once LegalizarFaltante writes
    // a value there. That is also why the last argument is false: the column would have nothing to
    // show.
    return ListaInconsistencias(QStringLiteral("M.ANTECEDENTE IS NULL AND M.FECHA >= ? AND M.FECHA < ?"),
                                {grupo, DiaArchivado(desde), DiaArchivado(desde.addMonths(1))}, false);
}

Recordset DAO_MovInv::InconsistenciasHoy(int inventario) {
    // No inventory chosen: an empty list with the same columns.
    const QDate fecha = inventario > 0 ? DAO_Inventar(c()).getFechaUltimoRegistroSaldo(inventario) : QDate();
    // An invalid date is replaced with the first day of year 1, so the same statement runs in
    // every case and the caller gets its usual columns even with no rows.
    return c().Query(QStringLiteral("SELECT M.NOMBRE AS NOMBRE, M.CANTIDAD AS CANTIDAD, M.CONCEPTO AS CONCEPTO, I.MEDIDA AS MEDIDA, "
                                    "M.FECHA AS FECHA "
                                    "FROM MOVINV M INNER JOIN INSUMOS I ON I.NOMBRE = M.NOMBRE "
                                    "WHERE M.CONCEPTO IN ('Faltante', 'Sobrante') AND I.INVENTARIO = ? AND M.FECHA = ? "
                                    "ORDER BY M.CONCEPTO, M.NOMBRE"),
                     inventario, fecha.isValid() ? fecha : QDate(1, 1, 1));
}

// The values follow the question marks: the two dates first and the group last, the reverse of
// ListaInconsistencias. FECHA is returned as stored, without the DiaTomado conversion applied
// there.
Recordset DAO_MovInv::InconsistenciasMes(int grupo, int mes) {
    // One month of one year: the same month of other years is another sheet.
    // A stock item is known by its code in INSUMOS, where the item editor makes it.
    return c().Query(QStringLiteral("SELECT M.NOMBRE AS NOMBRE, M.CANTIDAD AS CANTIDAD, I.MEDIDA AS MEDIDA, "
                                    "M.CONCEPTO AS CONCEPTO, M.FECHA AS FECHA FROM MOVINV M "
                                    "INNER JOIN INSUMOS I ON %1 "
                                    "WHERE M.CONCEPTO IN ('Faltante', 'Sobrante') AND M.FECHA >= ? AND M.FECHA < ? AND I.INVENTARIO = ? "
                                    "ORDER BY M.FECHA, M.CONCEPTO")
                         .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M"))),
                     DiaArchivado(PrimeroDelMesDeConteo(mes)), DiaArchivado(PrimeroDelMesDeConteo(mes).addMonths(1)), grupo);
}

void DAO_MovInv::LegalizarFaltante(const QString& antecedente, qint64 id) {
    // Zero rows updated means the ID is no longer in MOVINV. The user is told so with an exception
    // instead of believing the shortage was settled.
    if (c().Ejecutar(QStringLiteral("UPDATE MOVINV SET ANTECEDENTE = ? WHERE ID = ?"), antecedente, id) == 0)
        throw ErrorAviso(QStringLiteral("El movimiento %1 ya no existe: no se legalizó.").arg(id));
}

// ---- Numberings ----

qint64 DAO_MovInv::LeerNumeracion(const QString& nombre) {
    Recordset rs = c().Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ?"), nombre);
    // A missing row, an empty value or one that is no number count as nothing issued yet.
    return rs.Eof() ? 0 : Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("DESCRIPCION")).trimmed());
}

// These two only look ahead and reserve nothing: with "41" stored they answer 42 and leave "41" in
// place, so repeated calls give the same number. The number a document really gets comes from
// AvanzarNumeracion.
qint64 DAO_MovInv::NuevoNumeroRemision() { return LeerNumeracion(kRemision) + 1; }
qint64 DAO_MovInv::NuevoNumeroRecibo() { return LeerNumeracion(kRecibo) + 1; }

qint64 DAO_MovInv::AvanzarNumeracion(const QString& nombre) {
    // Read and advance in one statement, inside the caller's transaction: the number and the
    // document's lines are kept or lost together.
    Recordset rs = c().Query(QStringLiteral("UPDATE XX0100 SET DESCRIPCION = CAST(COALESCE(CAST(NULLIF(DESCRIPCION, '') AS BIGINT), 0) "
                                            "+ 1 AS TEXT) WHERE NOMBRE = ? RETURNING DESCRIPCION"),
                             nombre);
    // RETURNING gives the value after the update: "41" stored becomes "42", and 42 is returned. An
    // empty or NULL value counts as 0 and yields 1. No row returned means the numbering doesn't
    // exist yet, and it is created below with 1 already issued.
    if (!rs.Eof()) return Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("DESCRIPCION")));
    c().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, '1')"), nombre);
    return 1;
}

// The number is confirmed in its own transaction before it is returned, so it stays spent even if
// the caller then fails to write its document. RegistrarDocumento calls AvanzarNumeracion directly
// to avoid that gap.
qint64 DAO_MovInv::SecuenciaNumeroRemision() {
    auto tx = c().Transaccion();
    const qint64 n = AvanzarNumeracion(kRemision);
    tx.confirmar();
    return n;
}

qint64 DAO_MovInv::SecuenciaNumeroRecibo() {
    auto tx = c().Transaccion();
    const qint64 n = AvanzarNumeracion(kRecibo);
    tx.confirmar();
    return n;
}

qint64 DAO_MovInv::RegistrarDocumento(bool recibo, std::vector<RegMovimientoInventario> lineas, const QString& destino,
                                      const std::vector<qint64>& confirmar) {
    // The number, every line with its outbox rows and the confirmations: one unit of the day.
    UnidadDelDia unidad(c());
    // The numbering advances even when lineas is empty. A receipt and a remission draw from
    // separate rows of XX0100, so both can carry the same number.
    const qint64 numero = AvanzarNumeracion(recibo ? kRecibo : kRemision);
    for (RegMovimientoInventario& l : lineas) {
        // A concept already set by the caller is kept. LineasDocumento searches for exactly
        // "Recibo" or "Remision", so a line saved under another concept won't be found by it.
        if (l.Concepto.isEmpty()) l.Concepto = recibo ? QStringLiteral("Recibo") : QStringLiteral("Remision");
        // A receipt keeps the sender's remission number and gets its own as control.
        if (!recibo) l.NumeroRR = numero;
        // Remission 42 is saved with NumeroRR 42 and Control "42". If the receiving branch's next
        // receipt is 17, its lines keep NumeroRR 42 and get Control "17".
        l.Control = QString::number(numero);
        RegistrarMovimientoRemision(l, destino, 0);
    }
    // ConfirmarRegistro opens a UnidadDelDia of its own while this one is still open, so that
    // class has to support nesting for the confirmations to belong to the same unit.
    for (qint64 id : confirmar) ConfirmarRegistro(id, numero);
    unidad.confirmar();
    return numero;
}

// ---- Documents ----

std::vector<RegMovimientoInventario> DAO_MovInv::LineasDocumento(qint64 numero, bool recibo, const QString& idDocumento,
                                                                 const QString& idSyA, bool hoy) {
    // The number alone doesn't identify a receipt, because it is the sender's and two senders may
    // both have issued 42; hence the third party's document is also required, and the branch when
    // given. ABS drops the sign, so quantities read as positive whichever way the stock moved.
    QString sql = QStringLiteral("SELECT ID, CODIGO, NOMBRE, CONCEPTO, FECHA, ABS(CANTIDAD) AS cnt, UNIDAD, IDTERCERO, NUMERORR, "
                                 "CONFIRMADO FROM %1 WHERE NUMERORR = ? AND CONCEPTO = ? AND IDTERCERO = ?")
                      .arg(hoy ? QStringLiteral("MovInvHoy") : QStringLiteral("MOVINV"));
    QVariantList v{QString::number(numero), recibo ? QStringLiteral("Recibo") : QStringLiteral("Remision"), idDocumento};
    if (!idSyA.isEmpty()) {
        sql += QStringLiteral(" AND SYA = ?");
        v << idSyA;
    }
    std::vector<RegMovimientoInventario> l;
    Recordset rs = c().QueryLista(sql + QStringLiteral(" ORDER BY ID"), v);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegMovimientoInventario m;
        m.Id = rs.Entero(QStringLiteral("ID"));
        m.Codigo = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CODIGO")));
        m.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        m.Fecha = ModuleUtilidades::FechaTexto(rs.Fecha(QStringLiteral("FECHA")));
        m.Cantidad = rs.Real(QStringLiteral("cnt"));
        m.Unidad = rs.Texto(QStringLiteral("UNIDAD"));
        // The rows are those of the number asked for: it is theirs, not read again from its text.
        m.NumeroRR = numero;
        m.Control = QString::number(numero);
        m.Confirmado = rs.SiNo(QStringLiteral("CONFIRMADO"));
        m.IdTercero = rs.EsNulo(QStringLiteral("IDTERCERO")) ? QStringLiteral("0") : rs.Texto(QStringLiteral("IDTERCERO"));
        l.push_back(m);
    }
    // A document that isn't found comes back as one blank line, so callers must look at its
    // contents, not at the size of the list.
    if (l.empty()) l.emplace_back();
    return l;
}

std::vector<RegMovimientoInventario> DAO_MovInv::RecibosSinConfirmar(const QString& numero) {
    // Only receipts of the working date in the day's table are considered. The inner join drops
    // any whose IDTERCERO has no match in TERCEROS.
    QString sql = QStringLiteral("SELECT M.CONTROL AS CONTROL, M.CONCEPTO AS CONCEPTO, M.NUMERORR AS NUMERORR, M.FECHA AS FECHA, "
                                 "M.IDTERCERO AS Documento, M.SYA AS SYA, T.NOMBRE AS Tercero FROM MovInvHoy M "
                                 "INNER JOIN TERCEROS T ON T.IDDOCUMENTO = M.IDTERCERO "
                                 "WHERE M.CONFIRMADO = 0 AND M.CONCEPTO = 'Recibo' AND M.FECHA = ?");
    QVariantList v{FechaDeTrabajo().FechaSistema};
    // A blank number means all pending receipts. Otherwise it is compared as text after trimming,
    // so it must be written just as it was stored.
    if (!numero.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND M.NUMERORR = ?");
        v << numero.trimmed();
    }
    // Grouping without any sum folds a document's lines into one row: a receipt of five items
    // appears once. The result therefore carries no line IDs.
    sql += QStringLiteral(" GROUP BY M.CONTROL, M.CONCEPTO, M.NUMERORR, M.FECHA, M.IDTERCERO, M.SYA, T.NOMBRE "
                          "ORDER BY M.NUMERORR, M.IDTERCERO, M.SYA");
    std::vector<RegMovimientoInventario> l;
    Recordset rs = c().QueryLista(sql, v);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegMovimientoInventario m;
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        m.Control = rs.Texto(QStringLiteral("CONTROL"));
        m.NumeroRR = Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("NUMERORR")));
        m.Fecha = ModuleUtilidades::FechaTexto(rs.Fecha(QStringLiteral("FECHA")));
        m.IdTercero = rs.Texto(QStringLiteral("Documento"));
        m.SyA = rs.Texto(QStringLiteral("SYA"));
        m.Detalle = rs.Texto(QStringLiteral("Tercero"));
        // Detalle carries the name to display: the third party's, or "branch - third party" when
        // the receipt names a branch found in SUCYAGEN. This costs one more query for each row
        // with a branch.
        if (!m.SyA.isEmpty()) {
            Recordset s = c().Query(QStringLiteral("SELECT NOMBRE FROM SUCYAGEN WHERE TERCERO = ? AND IDSYA = ?"), m.IdTercero, m.SyA);
            if (!s.Eof()) m.Detalle = s.Texto(QStringLiteral("NOMBRE")) + QStringLiteral(" - ") + m.Detalle;
        }
        l.push_back(m);
    }
    if (l.empty()) l.emplace_back();
    return l;
}

// Confirming replaces the row's CONTROL with the number of the confirming document and takes it
// out of RecibosSinConfirmar, which asks for CONFIRMADO = 0. Only the day's table is touched.
void DAO_MovInv::ConfirmarRegistro(qint64 idMov, qint64 nRemision) {
    UnidadDelDia unidad(c());
    c().Ejecutar(QStringLiteral("UPDATE MovInvHoy SET CONFIRMADO = 1, CONTROL = ? WHERE ID = ?"), QString::number(nRemision), idMov);
    unidad.confirmar();
}

Recordset DAO_MovInv::ListaDocumentosRs(const QDate& fechaInicial, const QDate& fechaFinal, const QString& Concepto,
                                        qint64 idtercero, const QString& idSyA) {
    QString sql = QStringLiteral("SELECT M.CONCEPTO AS CONCEPTO, M.CONTROL AS nRemision, M.NUMERORR AS nDocumento, M.FECHA AS fecha, "
                                 "T.NOMBRE AS Tercero, M.IDTERCERO AS Documento, M.SYA AS SyA FROM MOVINV M "
                                 "INNER JOIN TERCEROS T ON T.IDDOCUMENTO = M.IDTERCERO WHERE M.FECHA >= ? AND M.FECHA <= ?");
    QVariantList v{fechaInicial, fechaFinal};
    if (Concepto == QLatin1String("Todos")) {
        sql += QStringLiteral(" AND M.CONCEPTO IN ('Remision', 'Recibido')");
    } else {
        sql += QStringLiteral(" AND M.CONCEPTO = ?");
        v << Concepto;
    }
    // The branch filter applies only together with a third party, since a branch is identified by
    // both, as the SUCYAGEN lookup in RecibosSinConfirmar shows. With idtercero at 0 or below,
    // idSyA is ignored.
    if (idtercero > 0) {
        sql += QStringLiteral(" AND M.IDTERCERO = ?");
        v << QString::number(idtercero);
        if (!idSyA.isEmpty()) {
            sql += QStringLiteral(" AND M.SYA = ?");
            v << idSyA;
        }
    }
    // One row per document, not per item, because the grouping covers exactly the selected
    // columns.
    sql += QStringLiteral(" GROUP BY M.CONCEPTO, M.CONTROL, M.NUMERORR, M.FECHA, T.NOMBRE, M.IDTERCERO, M.SYA "
                          "ORDER BY M.FECHA, M.CONTROL");
    return c().QueryLista(sql, v);
}

Recordset DAO_MovInv::getHistoricoRemisionesRs(const QDate& fechaInicial, const QDate& fechaFinal) {
    RangoConsulta::Exigir(fechaInicial, fechaFinal);
    // One template serves both tables, so the two halves of the UNION ALL always have matching
    // columns. The date condition is added only to the MOVINV half; the day's half has no question
    // marks, and the same two values suffice with or without it.
    const QString columnas = QStringLiteral("SELECT M.ID AS ID, M.NOMBRE AS NOMBRE, M.CONCEPTO AS CONCEPTO, M.HORA AS HORA, "
                                            "M.FECHA AS FECHA, M.CANTIDAD AS CANTIDAD, M.NUMERORR AS Documento, "
                                            "T.NOMBRE AS LOCAL FROM %1 M INNER JOIN TERCEROS T ON T.IDDOCUMENTO = M.IDTERCERO "
                                            "WHERE M.CONCEPTO IN ('Recibo', 'Remision')");
    QString sql = columnas.arg(QStringLiteral("MOVINV")) + QStringLiteral(" AND M.FECHA >= ? AND M.FECHA <= ?");
    // The open day is still in the day's table.
    if (fechaInicial == FechaDeTrabajo().FechaSistema) sql += QStringLiteral(" UNION ALL ") + columnas.arg(QStringLiteral("MovInvHoy"));
    // The ordering applies to the whole union, so rows of both tables are mixed by ID.
    return c().Query(sql + QStringLiteral(" ORDER BY ID"), fechaInicial, fechaFinal);
}
