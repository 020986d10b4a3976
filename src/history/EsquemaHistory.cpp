#include "EsquemaHistory.h"
#include "base/ConceptosFila.h"
#include "base/clsConnAdmin.h"

using plataforma::TipoColumna;

namespace {

// The item costs read each name's newest purchases by name and date: a few rows a day among all
// the sold lines, kept apart and with what the costs add up. The kind is in the entry too: a read
// names it, and SQLite reads the row itself for any column its index lacks, a page of the
// history's sold lines for each purchase, which a year of them no longer finds in its cache.
QString IndiceComprasPorNombre() {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_COMPRAS ON CONGEN (NOMBREPRODUCTO, FECHA, CANTIDAD, VALOR, IMPVR, CONCEPTO) "
                          "WHERE CONCEPTO = ") +
           conceptos::LiteralSql(conceptos::kComprasGastos);
}

} // namespace

ModuloEsquema EsquemaHistory() {
    const auto T = TipoColumna::Texto;
    const auto R = TipoColumna::Real;
    ModuloEsquema m;
    m.nombre = QStringLiteral("history");
    // Every row of the closed days. The column order is the order of the fields of the outbox
    // rows the closing sends to the central server, so new columns go at the end.
    TablaEsquema congen;
    congen.nombre = QStringLiteral("CONGEN");
    congen.columnas = {
        {QStringLiteral("IDCOMANDA"), TipoColumna::Clave, {}},
        {QStringLiteral("IDMESA"), T, {}},
        {QStringLiteral("NOMBREPRODUCTO"), T, {}},
        {QStringLiteral("CANTIDAD"), R, QStringLiteral("0")},
        {QStringLiteral("VALOR"), R, QStringLiteral("0")},
        {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
        {QStringLiteral("HORA"), TipoColumna::Hora, {}},
        {QStringLiteral("MESERO"), T, {}},
        {QStringLiteral("ESPECIE"), T, {}},
        {QStringLiteral("ESTADO"), T, {}},
        {QStringLiteral("IDFACTURA"), T, {}},
        {QStringLiteral("CONCEPTO"), T, {}},
        {QStringLiteral("OK"), T, {}},
        {QStringLiteral("IDPRODUCTO"), R, {}},
        {QStringLiteral("DETALLE"), T, {}},
        {QStringLiteral("DETALLE1"), T, {}},
        {QStringLiteral("DETALLE2"), T, {}},
        {QStringLiteral("CODIGOAB"), T, {}},
        {QStringLiteral("BIMP"), R, {}},
        {QStringLiteral("TDC"), R, {}},
        {QStringLiteral("TDM"), R, {}},
        {QStringLiteral("IMPX"), T, {}},
        {QStringLiteral("IMPVR"), R, QStringLiteral("0")},
        {QStringLiteral("TERCERO"), T, {}},
        {QStringLiteral("USUARIO"), T, {}},
        {QStringLiteral("CODIGOC"), T, {}},
        {QStringLiteral("CANTIDADREGISTRO"), R, {}},
        {QStringLiteral("MEDIDAREGISTRO"), T, {}},
        {QStringLiteral("IMP"), R, {}},
    };
    congen.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_FECHA ON CONGEN (FECHA)"),
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_IDFACTURA ON CONGEN (IDFACTURA)"),
                      // A third party's rows are looked up by the plain text of its id (digits, where
                      // case never matters), `TERCERO || ''` on both engines: on the server an index of
                      // the case-blind column keeps one entry per row, while one of plain text folds the
                      // repeats (most rows name no customer, "0") into a fraction of the size.
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_TERCERO_TEXTO ON CONGEN ((TERCERO || ''))"),
                      // The history's lowest sale invoice number in one step: numbers in number order.
                      // With the table and the date the invoice list of a long range is read in its
                      // order a page at a time, grouped as it goes, the dates tested in the index.
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_FACTURAS_VENTA_MESA ON CONGEN "
                                     "(length(IDFACTURA), IDFACTURA, IDMESA, FECHA) WHERE CONCEPTO = ") +
                          conceptos::LiteralSql(conceptos::kVentas),
                      // The lowest and the highest sale number of each day, one step each: where the
                      // invoice list of a range of days starts and ends along the numbers.
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_FACTURAS_DIA ON CONGEN (FECHA, length(IDFACTURA), IDFACTURA) "
                                     "WHERE CONCEPTO = ") +
                          conceptos::LiteralSql(conceptos::kVentas),
                      IndiceComprasPorNombre(),
                      // A day's rows other than its sale lines, by date: the closing's ledger reads
                      // the day's payments and deposits among thousands of lines. Only those rows
                      // have an entry, and the date compares as plain text on either engine.
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_OTROS_DIA ON CONGEN (FECHA) WHERE ") +
                          conceptos::CondicionNoVentas(),
                      // The purchases after the ones the average cost has carried, by key.
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_COMPRAS_ID ON CONGEN (IDCOMANDA) WHERE CONCEPTO = ") +
                          conceptos::LiteralSql(conceptos::kComprasGastos),
                      // The closing reads the day's purchases by their date: a score of rows found
                      // at once, not one probe per name ever bought nor every line of the day.
                      QStringLiteral("CREATE INDEX IF NOT EXISTS CONGEN_COMPRAS_FECHA ON CONGEN (FECHA) WHERE CONCEPTO = ") +
                          conceptos::LiteralSql(conceptos::kComprasGastos)};
    m.tablas.push_back(std::move(congen));

    // One result line of a closed day; the column order is that of its outbox rows
    // (CODIGOC, last, is not sent).
    TablaEsquema rvent;
    rvent.nombre = QStringLiteral("Rvent");
    rvent.columnas = {
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
        {QStringLiteral("CONCEPTO"), T, {}},
        {QStringLiteral("NOMBREPRODUCTO"), T, {}},
        {QStringLiteral("CANTIDAD"), R, QStringLiteral("0")},
        {QStringLiteral("VALOR"), R, QStringLiteral("0")},
        {QStringLiteral("HORA"), TipoColumna::Hora, {}},
        {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
        {QStringLiteral("ITEM"), R, QStringLiteral("0")},
        {QStringLiteral("COSTO"), R, QStringLiteral("0")},
        {QStringLiteral("SUBTOTAL"), R, QStringLiteral("0")},
        {QStringLiteral("CODIGO"), T, {}},
        {QStringLiteral("TERCERO"), T, {}},
        {QStringLiteral("COSTOP"), R, QStringLiteral("0")},
        {QStringLiteral("COSTOPEPS"), R, QStringLiteral("0")},
        {QStringLiteral("CATEGORIA"), T, {}},
        {QStringLiteral("AREA"), T, {}},
        {QStringLiteral("CODIGOC"), T, {}},
    };
    // The monthly crosstabs read one concept over a range of days; a read of one concept alone
    // takes the same index by its first column, so no index of the concept alone is kept.
    rvent.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS Rvent_FECHA ON Rvent (FECHA)"),
                     QStringLiteral("CREATE INDEX IF NOT EXISTS Rvent_CONCEPTO_FECHA ON Rvent (CONCEPTO, FECHA)")};
    m.tablas.push_back(std::move(rvent));
    // A year of history kept an index of the concept alone of several megabytes beside it.
    m.migraciones.push_back({1, QStringLiteral("Rvent sin el indice del concepto solo"),
                             [](clsConnAdmin& c) { c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS Rvent_CONCEPTO")); }});
    m.migraciones.push_back({2, QStringLiteral("CONGEN buscado por el texto del tercero"),
                             [](clsConnAdmin& c) { c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS CONGEN_TERCERO")); }});
    m.migraciones.push_back({3, QStringLiteral("CONGEN: las facturas de venta con su mesa y su fecha"),
                             [](clsConnAdmin& c) { c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS CONGEN_FACTURAS_VENTA")); }});
    // The purchases' index by name holds their kind: made again, under its name.
    m.migraciones.push_back({4, QStringLiteral("CONGEN: las compras por nombre con su clase"), [](clsConnAdmin& c) {
                                 RehacerIndice(c, QStringLiteral("CONGEN_COMPRAS"), IndiceComprasPorNombre());
                             }});

    // Monthly totals condensed from Rvent, dated the month's last day.
    m.tablas.push_back({QStringLiteral("RVMes"),
                        {{QStringLiteral("CONCEPTO"), T, {}},
                         {QStringLiteral("NOMBREPRODUCTO"), T, {}},
                         {QStringLiteral("CANTIDAD"), R, QStringLiteral("0")},
                         {QStringLiteral("VALOR"), R, QStringLiteral("0")},
                         {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
                         {QStringLiteral("CODIGO"), T, {}},
                         {QStringLiteral("CODIGOC"), T, {}},
                         {QStringLiteral("TNpMes"), T, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS RVMes_FECHA ON RVMes (FECHA)")}});
    return m;
}
