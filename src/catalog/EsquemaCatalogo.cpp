// The catalogue's tables: columns in the order their rows travel to the server (the outbox
// copies a row's fields in column order), codes as text, and the unique keys that let two
// stations create rows at once without sharing a code.
#include "EsquemaCatalogo.h"
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"

#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "base/clsConnAdmin.h"

using plataforma::TipoColumna;

namespace {

constexpr auto T = TipoColumna::Texto;
constexpr auto R = TipoColumna::Real;
constexpr auto E = TipoColumna::Entero;
constexpr auto F = TipoColumna::Fecha;
constexpr auto S = TipoColumna::SiNo;

ColumnaEsquema Col(const char* nombre, TipoColumna tipo, const char* porDefecto = nullptr) {
    return {QString::fromLatin1(nombre), tipo, porDefecto ? QString::fromLatin1(porDefecto) : QString()};
}

TablaEsquema Productos() {
    TablaEsquema t;
    t.nombre = QStringLiteral("PRODUCTOS");
    t.columnas = {Col("CodigoAB", T), Col("NombreProducto", T), Col("PrecioUnidad", R, "0")};
    for (int i = 1; i <= 9; ++i) t.columnas.push_back(Col(QStringLiteral("Precio%1").arg(i).toLatin1().constData(), R));
    for (auto c : {Col("Categoria", T), Col("Negocio", T), Col("ImpX", E), Col("ImpVr", R, "0"), Col("CodigoBarras", T),
                   Col("Imagen", TipoColumna::Binario), Col("Bloquear", S, "0"), Col("Actualiza", T)})
        t.columnas.push_back(c);
    t.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PRODUCTOS_CODIGOAB ON PRODUCTOS (CodigoAB)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PRODUCTOS_NOMBRE ON PRODUCTOS (NombreProducto)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PRODUCTOS_BARRAS ON PRODUCTOS (CodigoBarras)")};
    return t;
}

TablaEsquema Insumos() {
    TablaEsquema t;
    t.nombre = QStringLiteral("INSUMOS");
    t.columnas = {Col("CODIGO", T),        Col("NOMBRE", T),     Col("TIPO", T),        Col("INVENTARIO", E, "0"),
                  Col("MEDIDA", T),        Col("CANTIDAD", R),   Col("STOCK", R, "0"),  Col("STOCKMX", R, "0"),
                  Col("COSTO", R, "0"),    Col("Tipo costo", T), Col("UINVF", F),       Col("UINVC", R, "0"),
                  Col("EMPAQUE", T),       Col("STANDAR", T),    Col("CATEGORIA", T),   Col("PADRE", T),
                  Col("ESPRODUCTO", S, "0"), Col("LPRODUCCION", T), Col("COSTOESTIMADO", R, "0"), Col("CANTKAL", R, "0"),
                  Col("FILTRO", E, "0")};
    t.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS INSUMOS_CODIGO ON INSUMOS (CODIGO)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS INSUMOS_PADRE ON INSUMOS (PADRE)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS INSUMOS_NOMBRE ON INSUMOS (NOMBRE)")};
    // Every closing rewrites the balance and then the cost of each item that moved.
    t.llenadoServidor = 30;
    return t;
}

TablaEsquema Inventar() {
    TablaEsquema t;
    t.nombre = QStringLiteral("INVENTAR");
    t.columnas = {Col("IDRG", TipoColumna::Clave), Col("CODIGO", E),      Col("NOMBRE", T),    Col("PORCION", T),
                  Col("TIPO", T),                  Col("VALOR", E, "0"),  Col("FECHA", F),     Col("CANTIDAD", R, "0"),
                  Col("NUMERO", E),                Col("entradas", E),    Col("COSTO", R),     Col("SALDO", R),
                  Col("CONTROL", E),               Col("FILTRO", E, "0"), Col("MEDIDA", T),    Col("CANTIDADMEDIDA", R),
                  Col("StockMin", R),              Col("StockMax", R),    Col("ACTUALIZA", T)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS INVENTAR_NOMBRE ON INVENTAR (NOMBRE)")};
    return t;
}

// The key goes last so that rows keep their business columns in front; it gives
// "the first row" of a code an order (the oldest).
TablaEsquema Conversion() {
    TablaEsquema t;
    t.nombre = QStringLiteral("conversion");
    t.columnas = {Col("Codigo", E, "0"), Col("unidad", T), Col("cantidad", R), Col("medida", T), Col("TIPO", T),
                  Col("ID", TipoColumna::Clave)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS conversion_unidad ON conversion (unidad, medida)")};
    return t;
}

TablaEsquema Rzs() {
    TablaEsquema t;
    t.nombre = QStringLiteral("RZS");
    t.columnas = {Col("IDPRODUCTO", T), Col("PRODUCTO", T), Col("IDINSUMO", T),   Col("INSUMO", T),    Col("MEDIDA", T),
                  Col("CANTIDAD", R, "0"), Col("TIPO", T),  Col("NOMBREGRUPO", T), Col("ACTUALIZA", T), Col("ID", TipoColumna::Clave)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS RZS_PRODUCTO_TIPO ON RZS (IDPRODUCTO, TIPO)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS RZS_IDINSUMO ON RZS (IDINSUMO)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS RZS_NOMBRE ON RZS (PRODUCTO)")};
    return t;
}

// A new database starts with a small classification, so products can be created at once:
// groups of two digits, subgroups of three and categories of four (the code prefix of the
// default digit settings). The quick entry builds a group's prefix as the group followed by
// "11", so every group has that category. Rows already present are kept.
void SembrarClasificacion(clsConnAdmin& c) {
    static const char* const kNodos[][2] = {
        {"10", "Restaurante"},           {"101", "Cocina"},          {"1011", "Entradas"},
        {"1012", "Platos Fuertes"},      {"1013", "Postres"},        {"1014", "Acompañamientos"},
        {"102", "Materias Primas"},      {"1021", "Carnes"},         {"1022", "Frutas y Verduras"},
        {"1023", "Abarrotes"},           {"20", "Bar"},              {"201", "Bebidas"},
        {"2011", "Gaseosas y Jugos"},    {"2012", "Cafe y Aromaticas"}, {"202", "Licores"},
        {"2021", "Cervezas"},            {"2022", "Licores"},        {"2023", "Cocteles"},
        {"30", "Salon"},                 {"301", "Servicio"},        {"3011", "Eventos"},
        {"3012", "Menaje y Desechables"}, {"3013", "Aseo"}};
    for (const auto& n : kNodos)
        c.Ejecutar(QStringLiteral("INSERT INTO PuAb (Codigo, Nombre) SELECT ?, ? WHERE NOT EXISTS "
                                  "(SELECT 1 FROM PuAb WHERE Codigo = ?)"),
                   QString::fromLatin1(n[0]), QString::fromUtf8(n[1]), QString::fromLatin1(n[0]));
}

TablaEsquema PuAb() {
    TablaEsquema t;
    t.nombre = QStringLiteral("PuAb");
    t.columnas = {Col("Codigo", T), Col("Nombre", T)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS PuAb_Codigo ON PuAb (Codigo)")};
    t.semilla = SembrarClasificacion;
    return t;
}

TablaEsquema Preparaciones() {
    TablaEsquema t;
    t.nombre = QStringLiteral("PREPARACIONES");
    t.columnas = {Col("CODIGO", T)};
    t.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PREPARACIONES_CODIGO ON PREPARACIONES (CODIGO)")};
    return t;
}

TablaEsquema Costos() {
    TablaEsquema t;
    t.nombre = QStringLiteral("COSTOS");
    t.columnas = {Col("IDRegistro", TipoColumna::Clave), Col("Fecha", F), Col("Codigo", T), Col("Nombre", T),
                  Col("Medida", T), Col("CostoP", R, "0"), Col("CostoUEPS", R, "0"), Col("CostoPEPS", R, "0")};
    // Every read names the date (the day's snapshot to send, each item's newest snapshot of the
    // day), and a closing writes one snapshot of every item: by date first the day's rows go to
    // the end of the index, where by item first they went into a page of each item's history.
    t.indicesArchivo = {QStringLiteral("CREATE INDEX IF NOT EXISTS COSTOS_FECHA_CODIGO ON COSTOS (Fecha, Codigo)")};
    // A server's case-blind code costs every snapshot row a chain of case-blind comparisons on
    // its way into the index. No read looks a code up within a date: the day's snapshot is read
    // whole, and the closing's newest snapshot per item sorts the few rows it keeps.
    t.indicesServidor = {QStringLiteral("CREATE INDEX IF NOT EXISTS COSTOS_DIA ON COSTOS (Fecha)")};
    return t;
}

// The movements of the working day and their history share one shape and one source of IDs
// (the counter below): counts written straight into the history and the day's rows moved there
// at the close can never meet on an ID.
TablaEsquema Movimientos(const QString& nombre) {
    TablaEsquema t;
    t.nombre = nombre;
    t.columnas = {Col("ID", E),
                  Col("CODIGO", T),   Col("NOMBRE", T),   Col("CONCEPTO", T),  Col("ITEM", R, "0"),
                  Col("HORA", TipoColumna::Hora), Col("FECHA", F), Col("CANTIDAD", R, "0"), Col("DETALLE", T),
                  Col("USUARIO", T),  Col("UNIDAD", T),   Col("IDTERCERO", T), Col("SYA", T),
                  Col("NUMERORR", T), Col("CONTROL", T),  Col("COSTO", R, "0"), Col("CONFIRMADO", S, "0"),
                  Col("ANTECEDENTE", T)};
    const bool historia = nombre.compare(QStringLiteral("MOVINV"), Qt::CaseInsensitive) == 0;
    // The day's table is emptied every closing: by item first. The history's index of items
    // starts with the month, so that a closing writes into the current month's pages only (see
    // ConsultasCatalogo::MesMovimiento), and holds the item as the server compares it cheaply.
    if (historia) {
        t.indicesArchivo = {ConsultasCatalogo::IndiceMesCodigo(false)};
        t.indicesServidor = {ConsultasCatalogo::IndiceMesCodigo(true)};
    } else {
        t.indicesArchivo = {ConsultasCatalogo::IndiceCodigoHoy(false)};
        t.indicesServidor = {ConsultasCatalogo::IndiceCodigoHoy(true)};
    }
    t.indices.push_back(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1_ID ON %1 (ID)").arg(nombre));
    // A supplier invoice's stock lines are found by supplier and invoice text (the closing asks
    // for every purchase of the day whether the invoice already put it in stock): a few rows
    // among a year of movements.
    t.indices.push_back(
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_COMPRAS ON %1 (IDTERCERO, DETALLE) WHERE CONCEPTO = 'Compra'").arg(nombre));
    // Every closing marks closed the production movements the earlier ones left open: the few
    // open rows are found without reading a year of movements.
    if (historia)
        t.indices.push_back(QStringLiteral("CREATE INDEX IF NOT EXISTS MOVINV_ABIERTOS ON MOVINV (ID) WHERE CONTROL = ") +
                            conceptos::LiteralSql(estados::kMovimientoGeneral));
    // The closing prices each of the day's movements after writing it.
    else
        t.llenadoServidor = 50;
    return t;
}

// The last movement ID issued. It starts above every ID already stored. The two document
// numberings start with it too, so that advancing them is always one UPDATE of an existing row.
TablaEsquema ConsecutivoMovimientos() {
    TablaEsquema t;
    t.nombre = QStringLiteral("CONSECUTIVOMOVINV");
    t.columnas = {Col("ULTIMO", E, "0")};
    t.semilla = [](clsConnAdmin& c) {
        c.Ejecutar(QStringLiteral("INSERT INTO CONSECUTIVOMOVINV (ULTIMO) SELECT COALESCE(MAX(X.ID), 0) FROM "
                                  "(SELECT ID FROM MOVINV UNION ALL SELECT ID FROM MovInvHoy) X"));
        for (const char* numeracion : {"Numero de Remision", "Numero de Recibo Productos y/o Insumos"})
            if (c.Query(QStringLiteral("SELECT NOMBRE FROM XX0100 WHERE NOMBRE = ?"), QString::fromLatin1(numeracion)).Eof())
                c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, '0')"), QString::fromLatin1(numeracion));
    };
    return t;
}

// The stock balance each closing carries forward: per item the movements of MOVINV up to the
// movement HASTAID dated after its count of UINVF, summed. The next closing adds only what came
// after HASTAID instead of summing a year again. A row whose count date is no longer the item's,
// or whose movements were changed or deleted (the writers drop it), is summed again from MOVINV;
// a database without rows gets them at its next closing.
TablaEsquema SaldoArrastrado() {
    TablaEsquema t;
    t.nombre = QStringLiteral("SALDOARRASTRADO");
    t.columnas = {Col("CODIGO", T), Col("UINVF", F), Col("CANTIDAD", R, "0"), Col("HASTAID", E, "0")};
    t.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS SALDOARRASTRADO_CODIGO ON SALDOARRASTRADO (CODIGO)")};
    // Every closing carries each moved item's row forward.
    t.llenadoServidor = 50;
    return t;
}

// The purchase sums each closing carries forward for the average cost: per purchased name, the
// value without deductible tax and the quantity of the purchases of CONGEN up to the highest
// HASTAID of the table (a row's HASTAID is where the carry that last added to it reached), and
// for the newest cost the newest date among them (of a purchase with a date) with the value and
// quantity of that date's purchases. Archived purchases are never changed, so the next closing
// adds only the rows after it; a database without rows sums its history at its next closing.
TablaEsquema ComprasAcumuladas() {
    TablaEsquema t;
    t.nombre = QLatin1String(ConsultasCatalogo::kComprasAcumuladas);
    t.columnas = {Col("NOMBRE", T),      Col("VALOR", R, "0"),       Col("CANTIDAD", R, "0"),      Col("HASTAID", E, "0"),
                  Col("ULTIMAFECHA", F), Col("ULTIMOVALOR", R, "0"), Col("ULTIMACANTIDAD", R, "0")};
    t.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS COMPRASACUMULADAS_NOMBRE ON COMPRASACUMULADAS (NOMBRE)")};
    return t;
}

// Production batches; the key gives "first" an order.
TablaEsquema Produccion() {
    TablaEsquema t;
    t.nombre = QStringLiteral("Produccion");
    t.columnas = {Col("IdProducto", T), Col("Nombre", T),  Col("Cantidad", R, "0"), Col("Ubase", E, "1"),
                  Col("Costo", R, "0"),  Col("Usuario", T), Col("Fecha", F),         Col("Hora", TipoColumna::Hora),
                  Col("Lote", T),        Col("Concepto", T), Col("Estado", T),       Col("ID", TipoColumna::Clave)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS Produccion_ESTADO ON Produccion (Estado, IdProducto)")};
    return t;
}

// Portioning records (read only here).
TablaEsquema Porciones() {
    TablaEsquema t;
    t.nombre = QStringLiteral("porciones");
    t.columnas = {Col("nombre", T), Col("costo porcion", R, "0"), Col("cantidad", R, "0"), Col("pesounidad", R, "0"),
                  Col("fecha", F), Col("ID", TipoColumna::Clave)};
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS porciones_nombre ON porciones (nombre, fecha)")};
    return t;
}

// The results-history rows whose courtesy or staff consumption is already in stock: each row is
// posted once, even by two stations correcting at the same moment.
TablaEsquema CortesiasPosteadas() {
    TablaEsquema t;
    t.nombre = QStringLiteral("CortesiasPosteadas");
    t.columnas = {Col("IDRVENT", E), Col("FECHA", F)};
    t.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS CortesiasPosteadas_IDRVENT ON CortesiasPosteadas (IDRVENT)")};
    return t;
}

// One row: bumped by every change of the sellable catalogue, read by the order screens before
// they use their copy of it. A database that lacks it gets it, with its row, when opened.
TablaEsquema VersionCatalogo() { return Catalogo::kContadorCatalogo.Tabla(); }

} // namespace

ModuloEsquema EsquemaCatalogo() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("catalog");
    m.tablas = {Productos(), Insumos(), Inventar(), Conversion(), Rzs(), PuAb(), Preparaciones(), Costos(),
                Movimientos(QStringLiteral("MovInvHoy")), Movimientos(QStringLiteral("MOVINV")), ConsecutivoMovimientos(),
                SaldoArrastrado(), ComprasAcumuladas(), Produccion(), Porciones(), CortesiasPosteadas(), VersionCatalogo()};
    m.vistas = {{QStringLiteral("SaldoInsumosUltimoCierre"), ConsultasCatalogo::SaldoInsumosUltimoCierre()},
                {QStringLiteral("MESESMOVINV"), ConsultasCatalogo::MesesDeMovinv()}};
    // The index of the item and date starts with the item: the one of the item alone is left over.
    m.migraciones.push_back({1, QStringLiteral("COSTOS por insumo y fecha"),
                             [](clsConnAdmin& c) { c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS COSTOS_CODIGO")); }});
    // The index of the date and item serves every read of the snapshots; the two it replaces made
    // each closing write into a page per item.
    m.migraciones.push_back({2, QStringLiteral("COSTOS por fecha e insumo"), [](clsConnAdmin& c) {
                                 c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS COSTOS_CODIGO_FECHA"));
                                 c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS COSTOS_FECHA"));
                             }});
    // The history's index of items by month first replaces the one by item first.
    m.migraciones.push_back({3, QStringLiteral("MOVINV por mes e insumo"),
                             [](clsConnAdmin& c) { c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS MOVINV_CODIGO")); }});
    // A server's snapshots are indexed by date alone (made above with the table's indexes).
    m.migraciones.push_back({4, QStringLiteral("COSTOS por fecha en el servidor"), [](clsConnAdmin& c) {
                                 if (c.EnServidor()) c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS COSTOS_FECHA_CODIGO"));
                             }});
    // A server's index of months and items holds the item lowered once; the one made before
    // holds the case-blind code under the same name, so it is made again.
    m.migraciones.push_back({5, QStringLiteral("MOVINV por mes y clave del insumo en el servidor"), [](clsConnAdmin& c) {
                                 if (c.EnServidor()) RehacerIndice(c, QStringLiteral("MOVINV_MES_CODIGO"), ConsultasCatalogo::IndiceMesCodigo(true));
                             }});
    // The day's index of items holds the lowered item on a server too.
    m.migraciones.push_back({6, QStringLiteral("MovInvHoy por clave del insumo en el servidor"), [](clsConnAdmin& c) {
                                 if (c.EnServidor()) RehacerIndice(c, QStringLiteral("MovInvHoy_CODIGO"), ConsultasCatalogo::IndiceCodigoHoy(true));
                             }});
    // The carried sums keep each name's newest purchases: the rows carried before hold none, so
    // they go, and the next closing sums the history again.
    m.migraciones.push_back({7, QStringLiteral("COMPRASACUMULADAS con las compras mas recientes"), [](clsConnAdmin& c) {
                                 c.Ejecutar(QStringLiteral("DELETE FROM COMPRASACUMULADAS"));
                             }});
    return m;
}
