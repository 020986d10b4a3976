// Tables this folder owns.
#include "Esquema.h"
#include "clsConnAdmin.h"

using plataforma::TipoColumna;

void AgregarTablasMensajeria(ModuloEsquema& m);

namespace {
// The payment means a station needs to take its first payment: cash (means 0, the permanent
// one the change is given from), a card, credit to a customer (a means whose user list starts
// with "CLIENTE" asks for the debtor), and the means that spends a reservation's deposit: the
// order screens offer a deposit only through a means of exactly that name. Written only while
// the family is empty, so a station that removed or renamed its means never gets them back.
void SembrarMediosPago(clsConnAdmin& c) {
    auto rs = c.Query(QStringLiteral("SELECT ID FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, 14) = UPPER(?) LIMIT 1"),
                      QStringLiteral("Medios de Pago"));
    if (!rs.Eof()) return;
    struct Medio {
        const char* nombre;
        const char* descripcion;
        const char* vr;
        const char* usuario;
    };
    static const Medio medios[] = {
        {"Medios de Pago Efectivo", "Efectivo", "0", ""},
        {"Medios de Pago Tarjeta", "Tarjeta", "1", ""},
        {"Medios de Pago Tarjeta", "Credito Clientes", "2", "CLIENTE"},
        {"Medios de Pago Tarjeta", "Reservas", "3", ""},
    };
    for (const Medio& m : medios)
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE, Usuario, acceso) "
                                  "VALUES (?, ?, ?, 0, 1, ?, '')"),
                   QString::fromUtf8(m.nombre), QString::fromUtf8(m.descripcion), QString::fromUtf8(m.vr),
                   QString::fromUtf8(m.usuario));
}
// The taxes a restaurant invoices with, in the slots the product editor lists them from: the
// slot's number is the tax kind a product stores. "Excento" is the name the sale and the
// purchase screens know as the zero-rate kind that asks for no typed amount.
void SembrarImpuestos(clsConnAdmin& c) {
    static const char* const impuestos[][3] = {
        {"Impuesto1", "IVA", "19"},
        {"Impuesto2", "Impoconsumo", "8"},
        {"Impuesto3", "Excento", "0"},
    };
    for (const auto& i : impuestos)
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES (?, ?, ?, 0, 0)"),
                   QString::fromUtf8(i[0]), QString::fromUtf8(i[1]), QString::fromUtf8(i[2]));
    // Products carry and invoices show their taxes only under the common regime; a business
    // under the simplified one changes it in the settings ("Regimen").
    c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VISIBLE) VALUES (?, ?, 0)"), QStringLiteral("Regimen"),
               QStringLiteral("Comun"));
}

// The preparation areas order tickets go to: the rows of the area printer table. Their printer
// is left unset, and an area without one prints on the invoice printer until one is chosen.
void SembrarAreasPreparacion(clsConnAdmin& c) {
    for (const char* area : {"COCINA", "BAR"})
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, '', '')"),
                   QStringLiteral("IMPRIME ") + QString::fromUtf8(area));
}

// The first inventory list: the ingredient editor stores an ingredient and its packages only
// under a list, so the first purchase can be registered on day one. The owner renames it or adds
// more in the settings. Written only while the family is empty.
void SembrarListaInventario(clsConnAdmin& c) {
    auto rs = c.Query(QStringLiteral("SELECT ID FROM XX0100 WHERE substr(UPPER(NOMBRE), 1, 10) = UPPER(?) LIMIT 1"),
                      QStringLiteral("Inventario"));
    if (!rs.Eof()) return;
    c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('Inventario1', 'GENERAL')"));
}

// A Colombian invoice carries the seller's name, identification number and address: their
// lines start shown, so the first invoice prints them as soon as the owner writes them in.
void SembrarEncabezadoFactura(clsConnAdmin& c) {
    for (const char* nombre : {"Nombre Establecimiento", "Numero Identificacion", "Direccion"})
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VISIBLE) VALUES (?, '', 1)"), QString::fromUtf8(nombre));
}

// A new shop prints the invoice of each paid sale: a till that says nothing and prints nothing
// looks broken. The owner turns it off in the settings ("Imprimir factura al cerrarla cuenta").
void SembrarImpresionFactura(clsConnAdmin& c) {
    c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VISIBLE) VALUES (?, ?, 0)"), QStringLiteral("Imprimir al grabar"),
               QStringLiteral("Aplica"));
}

// What a new database starts with. Only a new table gets it: an existing shop's configuration is
// never added to.
void SembrarConfiguracionNueva(clsConnAdmin& c) {
    SembrarMediosPago(c);
    SembrarImpuestos(c);
    SembrarAreasPreparacion(c);
    SembrarEncabezadoFactura(c);
    SembrarListaInventario(c);
    SembrarImpresionFactura(c);
}
} // namespace

ModuloEsquema EsquemaBase() {
    ModuloEsquema m;
    m.nombre = QStringLiteral("base");
    TablaEsquema xx;
    xx.nombre = QStringLiteral("XX0100");
    // Column order is the order rows travel in; the key goes last so the copies keep it.
    xx.columnas = {
        {QStringLiteral("NOMBRE"), TipoColumna::Texto, {}},
        {QStringLiteral("DESCRIPCION"), TipoColumna::Texto, {}},
        {QStringLiteral("VR"), TipoColumna::Texto, {}},
        {QStringLiteral("Vr2"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("VISIBLE"), TipoColumna::SiNo, QStringLiteral("0")},
        {QStringLiteral("Usuario"), TipoColumna::Texto, {}},
        {QStringLiteral("acceso"), TipoColumna::Texto, {}},
        {QStringLiteral("Imagen"), TipoColumna::Binario, {}},
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
    };
    xx.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS XX0100_NOMBRE ON XX0100 (NOMBRE)")};
    xx.semilla = SembrarConfiguracionNueva;
    m.tablas.push_back(std::move(xx));
    // A database made before the means were seeded, and still without any, gets them too.
    m.migraciones.push_back({1, QStringLiteral("medios de pago iniciales"), SembrarMediosPago});
    // A server's index of the outbox's pending rows took the case-blind destination as it is;
    // its new form (made above with the table's indexes) replaces it.
    m.migraciones.push_back({2, QStringLiteral("índice de pendientes del buzón en el servidor"), [](clsConnAdmin& c) {
                                 if (c.EnServidor()) c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS COMUNICACIONES_PENDIENTES"));
                             }});
    // The index of the queue by kind of row held every row; its partial form (made above with
    // the table's indexes) holds the tablets' rows only.
    m.migraciones.push_back({3, QStringLiteral("índice del buzón solo de las filas de las tabletas"), [](clsConnAdmin& c) {
                                 c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS COMUNICACIONES_TABLA"));
                             }});
    // One row per unit whose commit may lose its reply: the unit writes its own random key, so
    // after a lost reply the key alone says whether that very unit was kept (another station's
    // rows under the same numbers say nothing about it). Old keys go with the final closing.
    TablaEsquema unidades;
    unidades.nombre = QStringLiteral("UnidadesConfirmadas");
    unidades.columnas = {
        {QStringLiteral("CLAVE"), TipoColumna::Texto, {}},
        {QStringLiteral("MOMENTO"), TipoColumna::Texto, {}},
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
    };
    unidades.indices = {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UnidadesConfirmadas_CLAVE ON UnidadesConfirmadas (CLAVE)"),
                        QStringLiteral("CREATE INDEX IF NOT EXISTS UnidadesConfirmadas_MOMENTO ON UnidadesConfirmadas (MOMENTO)")};
    m.tablas.push_back(std::move(unidades));
    AgregarTablasMensajeria(m);
    return m;
}
