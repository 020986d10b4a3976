#include "ConsultasCatalogo.h"
#include "base/ConceptosFila.h"
#include "base/clsConnAdmin.h"

namespace ConsultasCatalogo {

namespace {

// Count rows hold a level and its differences an absolute size; only what came after the
// count moves the balance, shortages down and surpluses up.
const char* const kCantidadMovimiento =
    "CASE WHEN X.CONCEPTO = 'Faltante' THEN -ABS(X.CANTIDAD) WHEN X.CONCEPTO = 'Sobrante' THEN ABS(X.CANTIDAD) "
    "ELSE X.CANTIDAD END";

// The purchase cost rule, shared by the catalogue's cost queries over purchases P (CONGEN): an
// item's unit cost is its purchases' value without tax over their quantity, counting the
// purchases of the purchases' kind `compras` (an SQL literal) with a quantity. The carried sums
// (ComprasAcumuladasAlDia) follow the same rule.
QString ComprasQueCuentan(const QString& compras, const QString& grupo) {
    return QStringLiteral("WHERE P.CONCEPTO = %1 AND P.CANTIDAD <> 0 GROUP BY %2 HAVING SUM(P.CANTIDAD) <> 0").arg(compras, grupo);
}
// The newest date of those purchases for the item name `nombre`, one step down the purchases'
// index from its newest end: a maximum would read every purchase of the name ever made. The
// order goes on by the quantity, as only that index gives it: down the index of dates a rarely
// bought name would be looked for through every purchase made since.
QString FechaUltimaCompra(const QString& compras, const QString& nombre) {
    return QStringLiteral("(SELECT P2.FECHA FROM CONGEN P2 WHERE P2.CONCEPTO = %1 AND P2.NOMBREPRODUCTO = %2 AND P2.CANTIDAD <> 0 "
                          "AND P2.FECHA IS NOT NULL ORDER BY P2.FECHA DESC, P2.CANTIDAD DESC LIMIT 1)")
        .arg(compras, nombre);
}

// The FROM and WHERE of the purchases of the item name `nombre` on the date `fecha`, found down
// the purchases' index by name and date: a read of a few rows.
QString ComprasDeNombreYFecha(const QString& compras, const QString& nombre, const QString& fecha) {
    return QStringLiteral("FROM CONGEN P WHERE P.CONCEPTO = %1 AND P.NOMBREPRODUCTO = %2 AND P.CANTIDAD <> 0 AND P.FECHA = %3")
        .arg(compras, nombre, fecha);
}

// The rule of every balance: a movement X moves its item's balance when it is not a count row
// and is dated after the item's last count (`fechaConteo`).
QString CuentaDesdeConteo(const char* fechaConteo) {
    return QStringLiteral("X.CONCEPTO <> 'Registro Inventario' AND X.FECHA > COALESCE(%1, '')").arg(QLatin1String(fechaConteo));
}

// Per item code, what moved since its last count: the stored movements `almacenados` (CODIGO,
// CONCEPTO, CANTIDAD, FECHA) and the day's, those that meet `hoy` (a condition on MovInvHoy's
// columns; each table is read by item with its own condition). Codigo, Cantidad.
QString MovimientosDesdeConteo(const QString& almacenados, const QString& hoy = {}) {
    return QStringLiteral("SELECT X.CODIGO AS CODIGO, SUM(%1) AS Cantidad FROM (%2 "
                          "UNION ALL SELECT CODIGO, CONCEPTO, CANTIDAD, FECHA FROM MovInvHoy%4) X "
                          "INNER JOIN INSUMOS J ON J.CODIGO = X.CODIGO WHERE %3 GROUP BY X.CODIGO")
        .arg(QLatin1String(kCantidadMovimiento), almacenados, CuentaDesdeConteo("J.UINVF"),
             hoy.isEmpty() ? QString() : QStringLiteral(" WHERE ") + hoy);
}

// A presentation I is a packaging of its parent PA: its purchases count for the parent, each
// unit bringing its content in the parent's unit.
const char* const kPadreDePresentacion = "LEFT JOIN INSUMOS PA ON PA.CODIGO = I.PADRE AND I.PADRE <> I.CODIGO ";
const char* const kCodigoEnExistencias = "COALESCE(PA.CODIGO, I.CODIGO)";
const char* const kContenidoPresentacion =
    "CASE WHEN PA.CODIGO IS NULL OR COALESCE(I.CANTIDAD, 0) <= 0 THEN 1 ELSE I.CANTIDAD END";

QString ComprasUltimaFecha() {
    // The purchases' kind written in the text, as the partial index CONGEN_COMPRAS states it: a
    // bound value would keep a reused plan off that index.
    const QString compras = conceptos::LiteralSql(conceptos::kComprasGastos);
    QString sql = QStringLiteral("SELECT %1 AS codigo, SUM(P.VALOR - COALESCE(P.IMPVR, 0)) / SUM(P.CANTIDAD * %2) AS cValor "
                                 "FROM CONGEN P INNER JOIN INSUMOS I ON I.NOMBRE = P.NOMBREPRODUCTO %3")
                      .arg(QLatin1String(kCodigoEnExistencias), QLatin1String(kContenidoPresentacion), QLatin1String(kPadreDePresentacion));
    // The newest purchase date of each item name, one step down the purchases' index per name,
    // joined: a lookup per purchase row, or a maximum over every purchase, would read the whole
    // purchase history again.
    sql += QStringLiteral("INNER JOIN (SELECT N.NOMBRE AS NOMBRE, %1 AS FECHA FROM (SELECT DISTINCT NOMBRE FROM INSUMOS) N) U "
                          "ON U.NOMBRE = P.NOMBREPRODUCTO AND U.FECHA = P.FECHA ")
               .arg(FechaUltimaCompra(compras, QStringLiteral("N.NOMBRE")));
    return sql + ComprasQueCuentan(compras, QLatin1String(kCodigoEnExistencias));
}

QString Receta(const QString& comprasInsumo, const QString& columnaCosto) {
    return QStringLiteral("SELECT R.IDPRODUCTO AS codigo, SUM(R.CANTIDAD * COALESCE(A.%2, I.COSTO, 0)) AS Costo "
                          "FROM RZS R INNER JOIN INSUMOS I ON I.CODIGO = R.IDINSUMO "
                          "LEFT JOIN (%1) A ON A.codigo = I.CODIGO "
                          "WHERE R.TIPO = 'FIJO' GROUP BY R.IDPRODUCTO")
        .arg(comprasInsumo, columnaCosto);
}

} // namespace

QString MesMovimiento(const QString& fecha) { return QStringLiteral("COALESCE(substr(%1, 1, 7), '')").arg(fecha); }

QString CodigoMovimiento(bool enServidor, const QString& codigo) { return ClaveSinMayusculas(enServidor, codigo); }

QString CodigoMovimientoEs(bool enServidor, const QString& valor, const QString& codigo) {
    return ClavesIguales(enServidor, codigo, valor);
}

QString IndiceMesCodigo(bool enServidor) {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS MOVINV_MES_CODIGO ON MOVINV (%1, %2, FECHA)")
        .arg(MesMovimiento(QStringLiteral("FECHA")), CodigoMovimiento(enServidor));
}

QString IndiceCodigoHoy(bool enServidor) {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS MovInvHoy_CODIGO ON MovInvHoy (%1, FECHA)").arg(CodigoMovimiento(enServidor));
}

QString EnMesesDeMovinv(bool enServidor, const QString& fecha) {
    return MesMovimiento(fecha) +
           (enServidor ? QStringLiteral(" = ANY (ARRAY(SELECT MES FROM MESESMOVINV))") : QStringLiteral(" IN (SELECT MES FROM MESESMOVINV)"));
}

QString InsumoEnMeses(bool enServidor, const QString& valor, const QString& alias) {
    const QString prefijo = alias.isEmpty() ? QString() : alias + u'.';
    return EnMesesDeMovinv(enServidor, prefijo + QStringLiteral("FECHA")) + QStringLiteral(" AND ") +
           CodigoMovimientoEs(enServidor, valor, prefijo + QStringLiteral("CODIGO"));
}

QString MesesDeMovinv() {
    // Each month is the first one above the last found, down the index: a read per month, not
    // of every movement.
    return QStringLiteral("WITH RECURSIVE MESESHALLADOS(MES) AS (SELECT (SELECT %1 FROM MOVINV ORDER BY %1 LIMIT 1) "
                          "UNION ALL SELECT (SELECT %2 FROM MOVINV X WHERE %2 > H.MES ORDER BY %2 LIMIT 1) FROM MESESHALLADOS H "
                          "WHERE H.MES IS NOT NULL) SELECT MES FROM MESESHALLADOS WHERE MES IS NOT NULL")
        .arg(MesMovimiento(QStringLiteral("FECHA")), MesMovimiento(QStringLiteral("X.FECHA")));
}

QString SaldoInsumoUltimoCierre(bool enServidor) {
    return QStringLiteral(
               "SELECT I.CODIGO AS Codigo, COALESCE(I.UINVC, 0) + COALESCE(M.Cantidad, 0) AS Saldo "
               "FROM INSUMOS I LEFT JOIN (%1) M ON M.CODIGO = I.CODIGO WHERE length(I.CODIGO) > 4 AND I.CODIGO = ?")
        .arg(MovimientosDesdeConteo(
            QStringLiteral("SELECT CODIGO, CONCEPTO, CANTIDAD, FECHA FROM MOVINV WHERE %1").arg(InsumoEnMeses(enServidor)),
            CodigoMovimientoEs(enServidor)));
}

QString SaldoInsumosUltimoCierre() {
    return QStringLiteral(
               "SELECT I.CODIGO AS Codigo, I.NOMBRE AS Nombre, I.MEDIDA AS Medida, "
               "COALESCE(M.Cantidad, 0) AS Cantidad_Movimientos, COALESCE(I.UINVC, 0) AS Cantidad_Inicial, "
               "COALESCE(I.UINVC, 0) + COALESCE(M.Cantidad, 0) AS Saldo, I.UINVF AS UINVF "
               "FROM INSUMOS I LEFT JOIN (%1) M ON M.CODIGO = I.CODIGO "
               "WHERE length(I.CODIGO) > 4")
        .arg(MovimientosDesdeConteo(QStringLiteral("SELECT CODIGO, CONCEPTO, CANTIDAD, FECHA FROM MOVINV")));
}

namespace {

// The movements of MOVINV after the highest carried ID, set apart first through the index on ID:
// a day's rows. A carry advances only the rows of items that moved, so an item whose row stops
// lower has no movement between its own ID and the highest. Joined to the carried rows
// afterwards, so no plan can turn into a walk of every item's whole movement history down the
// index of item and date, however the statistics grow.
// `desde` is that ID as the caller gives it: the server weighs a bound value's rows. SQLite
// weighs any lower bound as a share of the table, and the sampled statistics of a large history
// may tell it the index on ID holds several times the rows the table does: it would then read
// every movement ever made. Its read is bound to that index.
QString MovimientosTrasArrastre(bool enServidor, const QString& hasta = {}, const QString& desde = {}) {
    return QStringLiteral("MA AS MATERIALIZED (SELECT ID, CODIGO, CONCEPTO, CANTIDAD, FECHA FROM MOVINV%3 WHERE ID > %2%1)")
        .arg(hasta, desde.isEmpty() ? QStringLiteral("(%1)").arg(HastaIdArrastrado()) : desde,
             enServidor ? QString() : QStringLiteral(" INDEXED BY MOVINV_ID"));
}

} // namespace

QString HastaIdArrastrado() { return QStringLiteral("SELECT COALESCE(MAX(HASTAID), 0) AS hasta FROM SALDOARRASTRADO"); }

QString SaldoInsumosArrastrado(bool enServidor, const QString& desde) {
    return QStringLiteral(
               "WITH %2 SELECT I.CODIGO AS Codigo, I.NOMBRE AS Nombre, I.MEDIDA AS Medida, "
               "COALESCE(A.CANTIDAD, 0) + COALESCE(M.Cantidad, 0) AS Cantidad_Movimientos, COALESCE(I.UINVC, 0) AS Cantidad_Inicial, "
               "COALESCE(I.UINVC, 0) + (COALESCE(A.CANTIDAD, 0) + COALESCE(M.Cantidad, 0)) AS Saldo, I.UINVF AS UINVF "
               "FROM INSUMOS I LEFT JOIN SALDOARRASTRADO A ON A.CODIGO = I.CODIGO LEFT JOIN (%1) M ON M.CODIGO = I.CODIGO "
               "WHERE length(I.CODIGO) > 4")
        .arg(MovimientosDesdeConteo(QStringLiteral(
                 "SELECT N.CODIGO AS CODIGO, N.CONCEPTO AS CONCEPTO, N.CANTIDAD AS CANTIDAD, N.FECHA AS FECHA FROM MA N "
                 "INNER JOIN SALDOARRASTRADO B ON B.CODIGO = N.CODIGO AND N.ID > B.HASTAID")),
             MovimientosTrasArrastre(enServidor, {}, desde));
}

QString GuardarSaldosCierre(const QString& saldos) {
    // A day moves a few items, not the catalogue.
    return QStringLiteral("UPDATE INSUMOS SET CANTKAL = S.Saldo FROM %1 WHERE S.Codigo = INSUMOS.CODIGO "
                          "AND (INSUMOS.CANTKAL IS NULL OR INSUMOS.CANTKAL <> S.Saldo)")
        .arg(saldos);
}

QString AvanzarSaldosArrastrados(bool enServidor) {
    return QStringLiteral(
               "WITH %3 UPDATE SALDOARRASTRADO SET CANTIDAD = SALDOARRASTRADO.CANTIDAD + S.Cantidad, HASTAID = ? FROM ("
               "SELECT A.CODIGO AS CODIGO, SUM(%1) AS Cantidad FROM MA X "
               "INNER JOIN SALDOARRASTRADO A ON A.CODIGO = X.CODIGO AND X.ID > A.HASTAID "
               "WHERE %2 GROUP BY A.CODIGO) S "
               "WHERE S.CODIGO = SALDOARRASTRADO.CODIGO")
        .arg(QLatin1String(kCantidadMovimiento), CuentaDesdeConteo("A.UINVF"), MovimientosTrasArrastre(enServidor, QStringLiteral(" AND ID <= ?"), QStringLiteral("?")));
}

QString NuevosSaldosArrastrados(bool enServidor) {
    return QStringLiteral(
               "INSERT INTO SALDOARRASTRADO (CODIGO, UINVF, CANTIDAD, HASTAID) "
               "SELECT I.CODIGO, I.UINVF, COALESCE((SELECT SUM(%1) FROM MOVINV X WHERE %3 "
               "AND X.ID <= ? AND %2), 0), ? "
               "FROM INSUMOS I WHERE length(I.CODIGO) > 4 "
               "AND NOT EXISTS (SELECT 1 FROM SALDOARRASTRADO A WHERE A.CODIGO = I.CODIGO)")
        .arg(QLatin1String(kCantidadMovimiento), CuentaDesdeConteo("I.UINVF"),
             InsumoEnMeses(enServidor, QStringLiteral("I.CODIGO"), QStringLiteral("X")));
}

QString CantidadUltimoRegistro(bool enServidor) {
    return QStringLiteral(
               "SELECT M.CODIGO AS CODIGO, M.CANTIDAD AS CANTIDAD FROM MOVINV M "
               "WHERE M.CONCEPTO = 'Registro Inventario' AND %3 AND M.ID = (SELECT M2.ID FROM MOVINV M2 WHERE %1 "
               "AND M2.CONCEPTO = 'Registro Inventario' ORDER BY %2 DESC, M2.FECHA DESC, M2.ID DESC LIMIT 1)")
        .arg(InsumoEnMeses(enServidor, QStringLiteral("M.CODIGO"), QStringLiteral("M2")), MesMovimiento(QStringLiteral("M2.FECHA")),
             EnMesesDeMovinv(enServidor, QStringLiteral("M.FECHA")));
}

QString NoEsPresentacion() {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM INSUMOS PA WHERE PA.CODIGO = INSUMOS.PADRE AND INSUMOS.PADRE <> INSUMOS.CODIGO)");
}

QString ComprasHoy() {
    return QStringLiteral("SELECT %1 AS Codigo, SUM(C.CANTIDAD * %2) AS Compra FROM ComanCyG C "
                          "INNER JOIN INSUMOS I ON I.CODIGO = C.CODIGOAB %3GROUP BY %1")
        .arg(QLatin1String(kCodigoEnExistencias), QLatin1String(kContenidoPresentacion), QLatin1String(kPadreDePresentacion));
}

namespace {

// The last CONGEN row the carried sums hold; 0 before the first closing carried any.
QString HastaComprasAcumuladas() {
    return QStringLiteral("(SELECT COALESCE(MAX(HASTAID), 0) FROM %1)").arg(QLatin1String(kComprasAcumuladas));
}

// The purchase rows of CONGEN after the carried row that `condicion` also chooses, one by one:
// NOMBRE, VALOR (without deductible tax), CANTIDAD, and FECHA if `conFecha`. They come up their
// partial index by key, a day's few rows: neither the name's index nor a grouping by name may
// lead the plan, or it would walk every purchase ever made (the name condition is written so no
// index serves it).
QString ComprasSinAcumular(const QString& condicion = {}, bool conFecha = false) {
    return QStringLiteral("SELECT NOMBREPRODUCTO AS NOMBRE, VALOR - COALESCE(IMPVR, 0) AS VALOR, CANTIDAD%4 FROM CONGEN "
                          "WHERE CONCEPTO = %1 AND CANTIDAD <> 0 AND COALESCE(NOMBREPRODUCTO, '') <> '' AND IDCOMANDA > %2%3")
        .arg(conceptos::LiteralSql(conceptos::kComprasGastos), HastaComprasAcumuladas(), condicion,
             conFecha ? QStringLiteral(", FECHA") : QString());
}

} // namespace

QString ComprasAcumuladasAlDia() {
    return QStringLiteral("SELECT NOMBRE, VALOR, CANTIDAD FROM %1 UNION ALL %2").arg(QLatin1String(kComprasAcumuladas), ComprasSinAcumular());
}

QString AvanzarComprasAcumuladas() {
    // The rows are set apart first and then grouped (by the name as the table compares it, so
    // one name in two letter cases is one row). Each name's newest dated purchases among them
    // replace the carried ones if newer, add to them on the same date, and leave older ones be.
    return QStringLiteral("WITH T AS MATERIALIZED (%2), "
                          "W AS (SELECT T.NOMBRE AS NOMBRE, T.VALOR AS VALOR, T.CANTIDAD AS CANTIDAD, T.FECHA AS FECHA, "
                          "MAX(T.FECHA) OVER (PARTITION BY T.NOMBRE) AS F FROM T) "
                          "INSERT INTO %1 (NOMBRE, VALOR, CANTIDAD, HASTAID, ULTIMAFECHA, ULTIMOVALOR, ULTIMACANTIDAD) "
                          "SELECT W.NOMBRE, SUM(W.VALOR), SUM(W.CANTIDAD), ?, MAX(W.F), "
                          "SUM(CASE WHEN W.FECHA = W.F THEN W.VALOR ELSE 0 END), SUM(CASE WHEN W.FECHA = W.F THEN W.CANTIDAD ELSE 0 END) "
                          "FROM W GROUP BY W.NOMBRE "
                          "ON CONFLICT (NOMBRE) DO UPDATE SET VALOR = %1.VALOR + excluded.VALOR, "
                          "CANTIDAD = %1.CANTIDAD + excluded.CANTIDAD, HASTAID = excluded.HASTAID, "
                          "ULTIMAFECHA = CASE WHEN %3 THEN %1.ULTIMAFECHA ELSE excluded.ULTIMAFECHA END, "
                          "ULTIMOVALOR = CASE WHEN %3 THEN %1.ULTIMOVALOR WHEN %4 THEN %1.ULTIMOVALOR + excluded.ULTIMOVALOR "
                          "ELSE excluded.ULTIMOVALOR END, "
                          "ULTIMACANTIDAD = CASE WHEN %3 THEN %1.ULTIMACANTIDAD WHEN %4 THEN %1.ULTIMACANTIDAD + excluded.ULTIMACANTIDAD "
                          "ELSE excluded.ULTIMACANTIDAD END")
        .arg(QLatin1String(kComprasAcumuladas), ComprasSinAcumular(QStringLiteral(" AND IDCOMANDA <= ?"), true),
             // The new rows bring no dated purchase, or older ones than those carried.
             QStringLiteral("(excluded.ULTIMAFECHA IS NULL OR excluded.ULTIMAFECHA < %1.ULTIMAFECHA)").arg(QLatin1String(kComprasAcumuladas)),
             QStringLiteral("excluded.ULTIMAFECHA = %1.ULTIMAFECHA").arg(QLatin1String(kComprasAcumuladas)));
}

QString CostoPromedioInsumos() {
    // The average over every purchase: the sums carried per name, one row each.
    return QStringLiteral("SELECT %1 AS codigo, SUM(S.VALOR) / SUM(S.CANTIDAD * %2) AS Costo "
                          "FROM (%3) S INNER JOIN INSUMOS I ON I.NOMBRE = S.NOMBRE %4GROUP BY %1 HAVING SUM(S.CANTIDAD) <> 0")
        .arg(QLatin1String(kCodigoEnExistencias), QLatin1String(kContenidoPresentacion), ComprasAcumuladasAlDia(),
             QLatin1String(kPadreDePresentacion));
}
QString CostoFinalInsumos() { return ComprasUltimaFecha(); }
QString CostoPromedioRecetas() { return Receta(CostoPromedioInsumos(), QStringLiteral("Costo")); }
QString CostoFinalRecetas() { return Receta(CostoFinalInsumos(), QStringLiteral("cValor")); }

QString CostosDeCodigos(qsizetype marcas) { return CostosDeCodigos(QStringList(marcas, QStringLiteral("?")).join(QStringLiteral(", "))); }

QString CostosDeCodigos(const QString& lista) {
    // L: the fixed recipe lines of the codes with their ingredient; N: the items whose purchases
    // count (the codes' own and the ingredients); A and F: their average and newest-date cost as
    // every other cost reads them (a presentation's purchases counting for its parent). A reads a
    // row per item name and a day's purchases. F starts from N's items and their presentations
    // (M) and reads each one's newest purchases down the purchases' index by its name: joined to
    // every name's newest date, the server read every purchase ever made. D looks that date up
    // once per item; both sums read the purchases of the name on it.
    const QString compras = conceptos::LiteralSql(conceptos::kComprasGastos);
    const QString ultimaFecha =
        QStringLiteral("SELECT I.NOMBRE AS nombre, %1 AS k, %2 AS c, %3 AS f FROM M INNER JOIN INSUMOS I ON I.CODIGO = M.insumo %4")
            .arg(QLatin1String(kCodigoEnExistencias), QLatin1String(kContenidoPresentacion),
                 FechaUltimaCompra(compras, QStringLiteral("I.NOMBRE")), QLatin1String(kPadreDePresentacion));
    const QString ultimas = ComprasDeNombreYFecha(compras, QStringLiteral("D.nombre"), QStringLiteral("D.f"));
    const QString finales =
        QStringLiteral(
            "SELECT G.k AS codigo, SUM(G.fv) / SUM(G.fq * G.c) AS cValor FROM ("
            "SELECT D.k AS k, D.c AS c, (SELECT SUM(P.VALOR - COALESCE(P.IMPVR, 0)) %1) AS fv, (SELECT SUM(P.CANTIDAD) %1) AS fq "
            "FROM D) G "
            "WHERE G.k IN (SELECT codigo FROM N) GROUP BY G.k HAVING SUM(G.fq) <> 0")
            .arg(ultimas);
    return QStringLiteral(
               "WITH L AS (SELECT Z.IDPRODUCTO AS codigo, Z.CANTIDAD AS cantidad, I.CODIGO AS insumo, I.NOMBRE AS nombre, "
               "I.COSTO AS costo FROM RZS Z INNER JOIN INSUMOS I ON I.CODIGO = Z.IDINSUMO WHERE Z.TIPO = 'FIJO' "
               "AND Z.IDPRODUCTO IN (%1)), "
               "N AS (SELECT I.CODIGO AS codigo FROM INSUMOS I WHERE I.CODIGO IN (%1) UNION SELECT insumo FROM L), "
               "A AS (SELECT X.codigo AS codigo, X.Costo AS Costo FROM (%2) X WHERE X.codigo IN (SELECT codigo FROM N)), "
               "M AS (SELECT I.CODIGO AS insumo FROM INSUMOS I WHERE I.CODIGO IN (SELECT codigo FROM N) "
               "UNION SELECT I.CODIGO FROM INSUMOS I WHERE I.PADRE IN (SELECT codigo FROM N)), "
               "D AS MATERIALIZED (%4), F AS (%3) "
               "SELECT 1 AS T, L.codigo AS K, SUM(L.cantidad * COALESCE(A.Costo, L.costo, 0)) AS V FROM L "
               "LEFT JOIN A ON A.codigo = L.insumo GROUP BY L.codigo "
               "UNION ALL SELECT 2, A.codigo, A.Costo FROM A "
               "UNION ALL SELECT 3, L.codigo, SUM(L.cantidad * COALESCE(F.cValor, L.costo, 0)) FROM L "
               "LEFT JOIN F ON F.codigo = L.insumo GROUP BY L.codigo "
               "UNION ALL SELECT 4, F.codigo, F.cValor FROM F")
        .arg(lista, CostoPromedioInsumos(), finales, ultimaFecha);
}

QString CostosDelRegistroDelDia(const QString& calculados) {
    // The day's snapshot rows come up the index by date and are ranked per item: a lookup of
    // each row's newest among its item's rows may walk the whole table on the server.
    const QString delRegistro = QStringLiteral(
        "SELECT R.Codigo AS Codigo, R.CostoUEPS AS CostoUEPS, "
        "ROW_NUMBER() OVER (PARTITION BY R.Codigo ORDER BY R.IDRegistro DESC) AS n FROM COSTOS R WHERE R.Fecha = ?%1");
    // The snapshot just written from the computed costs holds each item's newest row of the
    // day, the sum it wrote: those are read from the table, and the snapshot only for the codes
    // it never holds (of four characters or fewer), which an earlier row of the day may name.
    const QString filas = calculados.isEmpty()
                              ? delRegistro.arg(QString())
                              : QStringLiteral("SELECT Q.Codigo AS Codigo, Q.iueps + Q.rueps AS CostoUEPS, 1 AS n FROM %1 Q "
                                               "WHERE Q.esinsumo = 1 UNION ALL %2")
                                    .arg(calculados, delRegistro.arg(QStringLiteral(" AND length(R.Codigo) <= 4")));
    return QStringLiteral("UPDATE INSUMOS SET COSTO = ABS(C.CostoUEPS) FROM (%1) C "
                          "WHERE C.n = 1 AND INSUMOS.CODIGO = C.Codigo AND C.CostoUEPS <> 0 "
                          "AND (INSUMOS.COSTO IS NULL OR INSUMOS.COSTO <> ABS(C.CostoUEPS))")
        .arg(filas);
}

namespace {

// Per item, its four costs from the subqueries or named results given: the items' average PI,
// the recipes' average PR, the items' newest FI and the recipes' newest FR.
QString CostosDeLasPartes(const QString& pi, const QString& pr, const QString& fi, const QString& fr) {
    return QStringLiteral("SELECT I.CODIGO AS Codigo, I.NOMBRE AS Nombre, I.MEDIDA AS Medida, "
                          "COALESCE(I.COSTOESTIMADO, 0) AS estimado, COALESCE(PI.Costo, 0) AS ipromedio, "
                          "COALESCE(PR.Costo, 0) AS rpromedio, COALESCE(FI.cValor, 0) AS iueps, "
                          "COALESCE(FR.Costo, 0) AS rueps FROM INSUMOS I "
                          "LEFT JOIN %1 PI ON PI.codigo = I.CODIGO LEFT JOIN %2 PR ON PR.codigo = I.CODIGO "
                          "LEFT JOIN %3 FI ON FI.codigo = I.CODIGO LEFT JOIN %4 FR ON FR.codigo = I.CODIGO "
                          "WHERE length(I.CODIGO) > 4")
        .arg(pi, pr, fi, fr);
}

QString EntreParentesis(const QString& sql) { return u'(' + sql + u')'; }

} // namespace

QString ConsultaCostos() {
    return CostosDeLasPartes(EntreParentesis(CostoPromedioInsumos()), EntreParentesis(CostoPromedioRecetas()),
                             EntreParentesis(CostoFinalInsumos()), EntreParentesis(CostoFinalRecetas()));
}

namespace {

// Every item's costs at once (see ConsultaCostosTodos); `conProductos` adds a row for each
// product of a fixed recipe that is not an item, and the column esinsumo that tells them apart.
QString CostosDeTodos(bool enServidor, bool conProductos) {
    // Every item at once in a form whose plan cannot grow with the history or square with the
    // catalogue: each item's newest purchases come up the purchases' index by its name, its
    // carried sums up theirs, a recipe line's ingredient up the items' index by code, and the
    // costs reach the items and the recipe lines that need them by sorting rows of one key
    // together (a window, then a group), never by joining one computed list to another, which
    // the planner may read once per row of the other. Only codes and numbers go through the
    // sorts, and only the rows that bring or take a cost go through the window: names and
    // measures are looked up by code at the end, once per row given.
    const QString compras = conceptos::LiteralSql(conceptos::kComprasGastos);
    // U: per item, the code its purchases count for (a presentation's parent), its content, its
    // name's carried sums and its name's newest purchases. Every purchase with a quantity and a
    // name is in the carried sums or after them (T), and the carried row keeps its name's newest
    // dated purchases (their date, value and quantity): a name bought after the carry, or an item
    // without a name (a purchase without a name is in neither), looks its newest purchase date up
    // once (b) and both sums below read the purchases of that date; every other name reads no
    // purchase at all, however many a year of them holds.
    const QString busca = QStringLiteral("(COALESCE(I.NOMBRE, '') = '' OR I.NOMBRE IN (SELECT T.NOMBRE FROM T))");
    const QString porInsumo =
        QStringLiteral("SELECT %1 AS k, %2 AS c, I.NOMBRE AS nombre, A.VALOR AS sv, A.CANTIDAD AS sq, "
                       "CASE WHEN %6 THEN 1 ELSE 0 END AS b, CASE WHEN %6 THEN %3 ELSE A.ULTIMAFECHA END AS f, "
                       "A.ULTIMOVALOR AS uv, A.ULTIMACANTIDAD AS uq FROM INSUMOS I %4LEFT JOIN %5 A ON A.NOMBRE = I.NOMBRE")
            .arg(QLatin1String(kCodigoEnExistencias), QLatin1String(kContenidoPresentacion),
                 FechaUltimaCompra(compras, QStringLiteral("I.NOMBRE")), QLatin1String(kPadreDePresentacion),
                 QLatin1String(kComprasAcumuladas), busca);
    const QString ultimas = ComprasDeNombreYFecha(compras, QStringLiteral("U.nombre"), QStringLiteral("U.f"));
    // The items that bought anything, with the sums of their newest purchases (fv, fq): on the
    // server one walk down the index gives the two, SQLite (without LATERAL) walks it once for each.
    const QString conCompras = QStringLiteral("WHERE U.sq IS NOT NULL OR U.f IS NOT NULL");
    // A carried name's sums come from its carried row, the others' from the purchases.
    const QString comprasDeU =
        enServidor ? QStringLiteral("SELECT U.k, NULL, 0, NULL, U.c, NULL, U.sv, U.sq, CASE WHEN U.b = 1 THEN F.fv WHEN U.f IS NOT NULL "
                                    "THEN U.uv END, CASE WHEN U.b = 1 THEN F.fq WHEN U.f IS NOT NULL THEN U.uq END FROM U "
                                    "CROSS JOIN LATERAL (SELECT SUM(P.VALOR - COALESCE(P.IMPVR, 0)) AS fv, SUM(P.CANTIDAD) AS fq %1 "
                                    "AND U.b = 1) F %2")
                         .arg(ultimas, conCompras)
                   : QStringLiteral("SELECT U.k, NULL, 0, NULL, U.c, NULL, U.sv, U.sq, CASE WHEN U.b = 1 THEN "
                                    "(SELECT SUM(P.VALOR - COALESCE(P.IMPVR, 0)) %1) WHEN U.f IS NOT NULL THEN U.uv END, "
                                    "CASE WHEN U.b = 1 THEN (SELECT SUM(P.CANTIDAD) %1) WHEN U.f IS NOT NULL THEN U.uq END FROM U %2")
                         .arg(ultimas, conCompras);
    // A typed empty number: the server types a union's columns pairwise, and two bare NULLs make text.
    const QString sinNumero = QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
    // Per code k: the recipe lines whose ingredient is an item, with its stored cost (t 2, g the
    // product), the purchases counting for it (t 0) and the purchases after the carried sums,
    // each with the items of its name (t 0; set apart in T first, a day's rows, then looked up
    // by name). The window by code gives each row the code's average (ci) and newest (cf) cost.
    const QString filas =
        QStringLiteral(
            "SELECT I.CODIGO AS k, R.IDPRODUCTO AS g, 2 AS t, R.CANTIDAD AS cantidad, %1 AS c, COALESCE(I.COSTO, 0) AS costo, "
            "%1 AS av, %1 AS aq, %1 AS fv, %1 AS fq FROM RZS R INNER JOIN INSUMOS I ON I.CODIGO = R.IDINSUMO WHERE R.TIPO = 'FIJO' "
            "UNION ALL %2 "
            "UNION ALL SELECT %3, NULL, 0, NULL, %4, NULL, T.VALOR, T.CANTIDAD, NULL, NULL FROM T CROSS JOIN INSUMOS I %5"
            "WHERE I.NOMBRE = T.NOMBRE")
            .arg(sinNumero, comprasDeU, QLatin1String(kCodigoEnExistencias), QLatin1String(kContenidoPresentacion),
                 QLatin1String(kPadreDePresentacion));
    const QString codigo = ClaveSinMayusculas(enServidor, QStringLiteral("Y.k"));
    const QString porCodigo =
        QStringLiteral(
            "SELECT Y.k AS k, Y.g AS g, Y.t AS t, Y.cantidad AS cantidad, Y.costo AS costo, "
            "CASE WHEN SUM(Y.aq) OVER (PARTITION BY %2) <> 0 THEN SUM(Y.av) OVER (PARTITION BY %2) / "
            "SUM(Y.aq * Y.c) OVER (PARTITION BY %2) END AS ci, "
            "CASE WHEN SUM(Y.fq) OVER (PARTITION BY %2) <> 0 THEN SUM(Y.fv) OVER (PARTITION BY %2) / "
            "SUM(Y.fq * Y.c) OVER (PARTITION BY %2) END AS cf FROM (%1) Y")
            .arg(filas, codigo);
    // Per code of an item or a product: the items (t 1), their costs from a row of their code's
    // purchases and the recipe lines' sums by product. The items come first: their code column
    // makes the union's, which SQLite groups as the items' codes compare.
    const QString porProducto =
        QStringLiteral(
            "SELECT MAX(CASE WHEN Z.t = 1 THEN Z.g END) AS Codigo, MAX(Z.ci) AS ci, MAX(Z.cf) AS cf, SUM(Z.lp) AS lp, SUM(Z.lf) AS lf, "
            "MIN(Z.g) AS producto, MAX(CASE WHEN Z.t = 1 THEN 1 ELSE 0 END) AS esinsumo FROM ("
            "SELECT I.CODIGO AS g, 1 AS t, %2 AS ci, %2 AS cf, %2 AS lp, %2 AS lf FROM INSUMOS I WHERE length(I.CODIGO) > 4 "
            "UNION ALL SELECT CASE WHEN W.t = 0 THEN W.k ELSE W.g END, W.t, CASE WHEN W.t = 0 THEN W.ci END, "
            "CASE WHEN W.t = 0 THEN W.cf END, W.cantidad * COALESCE(W.ci, W.costo, 0), W.cantidad * COALESCE(W.cf, W.costo, 0) "
            "FROM (%1) W WHERE W.t = 2 OR length(W.k) > 4) Z GROUP BY %3%4")
            .arg(porCodigo, sinNumero, ClaveSinMayusculas(enServidor, QStringLiteral("Z.g")),
                 conProductos ? QString() : QStringLiteral(" HAVING MAX(CASE WHEN Z.t = 1 THEN 1 ELSE 0 END) = 1"));
    return QStringLiteral(
               "WITH T AS MATERIALIZED (%2), U AS MATERIALIZED (%1) "
               "SELECT Q.Codigo AS Codigo, I.NOMBRE AS Nombre, I.MEDIDA AS Medida, "
               "CASE WHEN I.CODIGO IS NOT NULL THEN COALESCE(I.COSTOESTIMADO, 0) END AS estimado, COALESCE(Q.ci, 0) AS ipromedio, "
               "COALESCE(Q.lp, 0) AS rpromedio, COALESCE(Q.cf, 0) AS iueps, COALESCE(Q.lf, 0) AS rueps%4 "
               "FROM (%3) Q LEFT JOIN INSUMOS I ON I.CODIGO = Q.Codigo")
        .arg(porInsumo, ComprasSinAcumular(), porProducto,
             conProductos ? QStringLiteral(", Q.producto AS producto, Q.esinsumo AS esinsumo") : QString());
}

} // namespace

QString ConsultaCostosTodos(bool enServidor) { return CostosDeTodos(enServidor, false); }

QString CostosDeItemsYRecetas(bool enServidor) {
    // A product that is no item keeps its recipe's code: the day's sales name it so.
    return QStringLiteral("SELECT COALESCE(Q.Codigo, Q.producto) AS Codigo, Q.Nombre AS Nombre, Q.Medida AS Medida, "
                          "Q.estimado AS estimado, Q.ipromedio AS ipromedio, Q.rpromedio AS rpromedio, Q.iueps AS iueps, "
                          "Q.rueps AS rueps, Q.esinsumo AS esinsumo FROM (%1) Q")
        .arg(CostosDeTodos(enServidor, true));
}

} // namespace ConsultasCatalogo
