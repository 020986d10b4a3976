// The saved queries of the catalogue, written once in SQL both engines run. Each is a SELECT
// that callers use as a derived table and filter themselves ("WHERE Q.codigo = ?"); the one
// the outbox reads by name is also kept in the database as a view.
#pragma once
#include <QString>

namespace ConsultasCatalogo {

// MOVINV's index of items starts with the month of the movement (its date's first seven
// characters, '' for a row without a date), then the item and the date: a closing's movements of
// a thousand items land in the current month's pages, where an index by item first put each of
// them in a page of that item's history, to be written again by every closing. A read by item
// writes InsumoEnMeses, which names the months with EnMesesDeMovinv(its FECHA column, e.g.
// "M.FECHA") beside the item: the months' condition keeps
// every row (MESESMOVINV lists each month the table holds, one step down the index per month)
// and lets the index find the item in each month (on the server as a list of values: a join to
// the months could be planned as a walk down the whole index that the order asked for). A read newest first orders by
// MesMovimiento(its FECHA) DESC before the date, so that it stops in the newest month that has
// what it looks for. A read of one day writes `FECHA BETWEEN ? AND ?` with the day twice: SQLite
// would put a value equal to FECHA into the month's expression, which then matches no index.
QString MesMovimiento(const QString& fecha = QStringLiteral("FECHA"));
// The item of a movement (of MOVINV or of the day's MovInvHoy) as their indexes of items hold it:
// a read by item compares CodigoMovimiento(its CODIGO) with CodigoMovimiento of the value or the
// other table's code, or the index does not serve it. On the server the entry is the code
// lowered once (see ClaveSinMayusculas): a closing puts a day's thousands of movements into each
// index, and each step of the way in compared two case-blind codes, lowering both, at a few
// microseconds a row.
QString CodigoMovimiento(bool enServidor, const QString& codigo = QStringLiteral("CODIGO"));
// The condition that a movement's item (`codigo`) is `valor`: a marker, or another
// table's code. Written with CodigoMovimiento on both sides.
QString CodigoMovimientoEs(bool enServidor, const QString& valor = QStringLiteral("?"), const QString& codigo = QStringLiteral("CODIGO"));
// The statements that make those indexes: the history's by month, item and date; the day's by
// item and date.
QString IndiceMesCodigo(bool enServidor);
QString IndiceCodigoHoy(bool enServidor);
QString EnMesesDeMovinv(bool enServidor, const QString& fecha = QStringLiteral("FECHA"));
// The condition that a movement of MOVINV (its table's alias, or none) is of the item `valor` (a
// marker, or another table's code): EnMesesDeMovinv and CodigoMovimientoEs together, the two
// halves a read of the history by item needs to go down its index of months and items.
QString InsumoEnMeses(bool enServidor, const QString& valor = QStringLiteral("?"), const QString& alias = {});
// The months MOVINV holds, as MesMovimiento gives them (the view MESESMOVINV). MES.
QString MesesDeMovinv();

// Per item: its last count (UINVC, dated UINVF) plus every movement of MOVINV and MovInvHoy
// dated after that count. Codigo, Nombre, Medida, Cantidad_Movimientos, Cantidad_Inicial,
// Saldo, UINVF. The closing reads it before and after the day's movements move into MOVINV;
// both reads give the same balance.
QString SaldoInsumosUltimoCierre();
// Its row of the item ? (bound three times), read down the item's movements: the view read for
// one item sums every movement ever made before it keeps the item's.
QString SaldoInsumoUltimoCierre(bool enServidor);

// The same rows as SaldoInsumosUltimoCierre, read from the balance each closing carries
// (SALDOARRASTRADO: per item the movements of MOVINV up to an ID, summed after its count) plus
// what came after that ID and MovInvHoy. Valid once DAO_Inventar::ArrastrarSaldos ran in the
// same transaction, so that every item has its carried row for its current count.
// `desde` is the marker the caller binds to HastaIdArrastrado's value, read first in the same
// transaction; left empty, the statement reads it itself. `enServidor`: the statement is for
// the server (SQLite's names the index it reads the movements by).
QString SaldoInsumosArrastrado(bool enServidor, const QString& desde = {});
// The highest movement ID the carried balances reached (hasta); 0 before any carry.
QString HastaIdArrastrado();
// Stores as the items' closing balance (CANTKAL) the Saldo of the rows `saldos` (a FROM item
// named S, of SaldoInsumosArrastrado's columns); only the balances that moved are written.
QString GuardarSaldosCierre(const QString& saldos);
// The carried rows brought forward from the highest carried ID (HastaIdArrastrado's, read
// first and bound to the first marker) to the movement ID of the other two: the movements of
// MOVINV after each row's ID and up to that one, dated after its count, added to it, and its ID
// moved there. The rows of items that did not move keep theirs.
QString AvanzarSaldosArrastrados(bool enServidor);
// A carried row for each item that has none: its movements of MOVINV up to the ID ? (bound
// twice) dated after its count, summed through the item's index.
QString NuevosSaldosArrastrados(bool enServidor);

// The condition that an INSUMOS row (unaliased) is an item of its own, not a presentation (a
// packaging of a parent item, whose balance holds it): every balance list keeps one row per item.
QString NoEsPresentacion();

// Per item code: the quantity of its latest count (MOVINV "Registro Inventario"). CODIGO, CANTIDAD.
// A caller that wants one item filters with CodigoMovimientoEs on CODIGO, which reaches the index.
QString CantidadUltimoRegistro(bool enServidor);

// Per item code bought in today's purchase journal: the quantity bought. Codigo, Compra.
QString ComprasHoy();

// The sums each closing carries forward (COMPRASACUMULADAS: per name, those of the purchases of
// CONGEN up to the table's highest HASTAID) and the purchases after that row: the average cost
// reads one row per name and a day of purchases, not every purchase ever made.
// NOMBRE, VALOR (without deductible tax), CANTIDAD; a name may have several rows.
inline constexpr const char* kComprasAcumuladas = "COMPRASACUMULADAS";
QString ComprasAcumuladasAlDia();
// The carried sums brought forward to the CONGEN row ? (bound twice): the purchases after the
// carried row and up to that one, added per name; the rows added to take that row as HASTAID.
QString AvanzarComprasAcumuladas();

// Unit cost of an item from its own purchases (the closed days' purchase rows of its name):
// the average over all of them (CostoPromedioInsumos: codigo, Costo, from the carried sums)
// and over those of the newest purchase date (CostoFinalInsumos: codigo, cValor). Rows with
// no quantity do not count.
QString CostoPromedioInsumos();
QString CostoFinalInsumos();
// Cost of one unit of a product from its fixed recipe: per line the recipe quantity times the
// ingredient's purchase cost (average, or newest), or its stored unit cost when it was never
// bought. codigo, Costo.
QString CostoPromedioRecetas();
QString CostoFinalRecetas();
// The four costs of CostoPromedioRecetas, CostoPromedioInsumos, CostoFinalRecetas and
// CostoFinalInsumos for the codes of a list of `marcas` markers (bound twice, the same list):
// rows T (1 to 4, in that order), K (the code) and V. The costs are those the four queries give
// (a presentation's purchases counting for its parent); they read the carried sums and each
// item name's newest purchase date through its index, never the purchase history.
QString CostosDeCodigos(qsizetype marcas);
// The same over `lista`, the codes' list as Catalogo::PorLotesDeCodigos gives it.
QString CostosDeCodigos(const QString& lista);
// The items' stored unit cost set from the newest snapshot of each item on the date ? (COSTOS),
// where that snapshot has a newest-date cost and the stored one differs. With `calculados`, the
// table of CostosCalculados whose snapshot was just written for that date, the items' rows are
// read from it instead.
QString CostosDelRegistroDelDia(const QString& calculados = {});
// Per item: Codigo, Nombre, Medida, estimado, ipromedio, rpromedio, iueps, rueps (0 when a part
// does not apply).
QString ConsultaCostos();
// The same rows for reading every item at once: each item's costs are computed once for the
// item and its recipes. A read of one code takes ConsultaCostos, which the filter narrows.
// `enServidor`: the statement is for the server, whose case-blind texts group in another form.
QString ConsultaCostosTodos(bool enServidor);
// The same rows and a row for each product of a fixed recipe that is not an item (its code the
// recipe's, no name), told apart by esinsumo (1 for an item): the costs a closing reads for its
// snapshot and for the day's sales, computed once.
QString CostosDeItemsYRecetas(bool enServidor);

} // namespace ConsultasCatalogo
