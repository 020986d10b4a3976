// The open-orders table and its control row, which carries the working date and the
// ticket and invoice counters; the preferences offered for order lines.
#include "EsquemaOrders.h"
#include "NombresCuentaSql.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

using plataforma::TipoColumna;

namespace {

void SembrarRegistroControl(clsConnAdmin& c) {
    // A new day starts with ticket and invoice counters at 1 and no opening cash.
    c.Ejecutar(QStringLiteral("INSERT INTO Comandas (NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, IDFACTURA, IDPRODUCTO, "
                              "IDCOMANDSERVER) VALUES (?, 1, 0, ?, 1, 1, 1)"),
               conceptos::kRegistroControl, Reloj::Hoy());
}

} // namespace

ModuloEsquema EsquemaOrders() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("orders");
    TablaEsquema t;
    t.nombre = QStringLiteral("Comandas");
    const auto T = TipoColumna::Texto;
    const auto R = TipoColumna::Real;
    const auto E = TipoColumna::Entero;
    t.columnas = {
        {QStringLiteral("IDCOMANDA"), TipoColumna::Clave, {}},
        {QStringLiteral("IDMESA"), T, {}},
        {QStringLiteral("CODIGOAB"), T, {}},
        {QStringLiteral("NOMBREPRODUCTO"), T, {}},
        {QStringLiteral("CANTIDAD"), R, QStringLiteral("0")},
        {QStringLiteral("VALOR"), R, QStringLiteral("0")},
        {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
        {QStringLiteral("HORA"), TipoColumna::Hora, {}},
        {QStringLiteral("MESERO"), T, {}},
        {QStringLiteral("NICK"), T, {}},
        {QStringLiteral("ESTADO"), T, {}},
        {QStringLiteral("CONCEPTO"), T, {}},
        {QStringLiteral("ESPECIE"), T, {}},
        {QStringLiteral("IDFACTURA"), E, QStringLiteral("0")},
        {QStringLiteral("IDPRODUCTO"), E, QStringLiteral("0")},
        {QStringLiteral("OK"), E, QStringLiteral("0")},
        {QStringLiteral("DESP"), T, {}},
        {QStringLiteral("DESPCOC"), T, {}},
        {QStringLiteral("TDC"), R, QStringLiteral("0")},
        {QStringLiteral("TDM"), R, QStringLiteral("0")},
        {QStringLiteral("NEGOCIO"), T, {}},
        {QStringLiteral("TIN"), T, {}},
        {QStringLiteral("DETALLE"), T, {}},
        {QStringLiteral("DETALLE1"), T, {}},
        {QStringLiteral("DETALLE2"), T, {}},
        {QStringLiteral("IMPRCOC"), T, {}},
        {QStringLiteral("IMPRM"), T, {}},
        {QStringLiteral("BIMP"), R, QStringLiteral("0")},
        {QStringLiteral("IMPX"), T, {}},
        {QStringLiteral("IMPVR"), R, QStringLiteral("0")},
        {QStringLiteral("TERCERO"), T, {}},
        {QStringLiteral("ESTADOSERVER"), T, {}},
        {QStringLiteral("IDCOMANDSERVER"), E, QStringLiteral("0")},
        // The means a delivery was registered to be paid with (its sale lines); older rows have none.
        {QStringLiteral("MEDIOPAGO"), T, {}},
    };
    t.semilla = SembrarRegistroControl;
    // Until the day is closed the table only grows: the open accounts (ESTADO, then the account)
    // and an invoice's lines (IDFACTURA) are read through their own index, not by a scan.
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_IDMESA ON Comandas (IDMESA)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_NOMBREPRODUCTO ON Comandas (NOMBREPRODUCTO)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_ESTADO ON Comandas (ESTADO, IDMESA)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_IDFACTURA ON Comandas (IDFACTURA)"),
                 // The few names that are no plain number, so the hand-out reads them without the
                 // day's many counter accounts; a plain number's line adds nothing to it.
                 QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_IDMESA_RARA ON Comandas (IDMESA) WHERE ") +
                     cuentas::SqlNombreNoEntero()};
    // The day's account names in plain text order: on a server the next counter number steps
    // along it. The file's engine reads those names on Comandas_IDMESA itself.
    // The plain numbers among them by length, so the next counter number is found in one step
    // whatever tables and named accounts sort among the range's numbers.
    t.indicesServidor = {QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_IDMESA_TEXTO ON Comandas (CAST(IDMESA AS TEXT))"),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_IDMESA_NUMERO ON Comandas (LENGTH(CAST(IDMESA AS TEXT)), "
                                        "CAST(IDMESA AS TEXT)) WHERE LTRIM(CAST(IDMESA AS TEXT), '0123456789') = ''"),
                         // The day's few lines that are no sale (what the till received, paid out, moved), by
                         // their concept: their reads (the cash count's, the closing's summaries) find them
                         // without passing the day's thousands of sale lines, each of which costs such a read
                         // a case-blind comparison. A sale line takes no entry. A read whose concept is a
                         // value the plan knows (each execution planned with its values) is proven to
                         // exclude the sales; the file's engine compares its text cheaply and reads on.
                         QStringLiteral("CREATE INDEX IF NOT EXISTS Comandas_OTROS_CONCEPTOS ON Comandas (CONCEPTO) WHERE CONCEPTO <> ") +
                             conceptos::LiteralSql(conceptos::kVentas)};
    m.tablas.push_back(std::move(t));
    // Counter and delivery account numbers handed out: the unique key makes the hand-out atomic
    // between stations. DESDE is the day's last line when the number was handed out, so the
    // lines written after it are that account's. Emptied with the day's rows.
    m.tablas.push_back({QStringLiteral("CuentasReservadas"),
                        {{QStringLiteral("IDMESA"), T, {}}, {QStringLiteral("FECHA"), TipoColumna::Fecha, {}},
                         {QStringLiteral("DESDE"), E, {}}},
                        nullptr,
                        {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS CuentasReservadas_IDMESA ON CuentasReservadas (IDMESA)"),
                         // The numbers that may serve again are looked for from the longest unused.
                         QStringLiteral("CREATE INDEX IF NOT EXISTS CuentasReservadas_DESDE ON CuentasReservadas (DESDE)")}});
    // Ready-made notes for order lines, per product name or category name.
    m.tablas.push_back({QStringLiteral("Preferenciasx"),
                        {{QStringLiteral("Categoria"), T, {}}, {QStringLiteral("Preferencia"), T, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS Preferenciasx_Categoria ON Preferenciasx (Categoria)")}});
    for (auto& tabla : TablasCorreccionesAcompanamientos()) m.tablas.push_back(std::move(tabla));
    m.migraciones.push_back({1, QStringLiteral("Comandas sin el indice de texto de la cuenta en el archivo"), [](clsConnAdmin& c) {
                                 if (!c.EnServidor()) c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS Comandas_IDMESA_TEXTO"));
                             }});
    return m;
}
