#include "EsquemaParties.h"

#include "base/Reloj.h"
#include "base/clsConnAdmin.h"

using plataforma::TipoColumna;

namespace {
// The two accounts the system books against by number: 1 holds every reservation deposit and
// 2 every prepaid account. They come first, so the master user's third party, made after
// them, never shares a number with either. Databases made before keep their rows as they are.
void SembrarCuentasFijas(clsConnAdmin& c) {
    for (const char* nombre : {"CENTRAL RESERVAS", "CUENTAS PRE-PAGO"})
        c.Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Direccion, Telefono1, FIngreso, OTRO) "
                                  "VALUES ('0', ?, 'No Definido', 'No Definido', ?, 1)"),
                   QString::fromLatin1(nombre), Reloj::Ahora());
}
} // namespace

ModuloEsquema EsquemaParties() {
    const auto T = TipoColumna::Texto;
    const auto S = TipoColumna::SiNo;
    ModuloEsquema m;
    m.nombre = QStringLiteral("parties");
    TablaEsquema t;
    t.nombre = QStringLiteral("TERCEROS");
    t.columnas = {
        {QStringLiteral("IDTERCERO"), TipoColumna::Clave, {}},
        {QStringLiteral("IdDocumento"), T, {}},
        {QStringLiteral("Nombre"), T, {}},
        {QStringLiteral("representante"), T, {}},
        {QStringLiteral("TipoDocumento"), T, {}},
        {QStringLiteral("Persona"), T, {}},
        {QStringLiteral("GranContribuyente"), S, QStringLiteral("0")},
        {QStringLiteral("Autorretenedor"), S, QStringLiteral("0")},
        {QStringLiteral("regimen"), T, {}},
        {QStringLiteral("Direccion"), T, {}},
        {QStringLiteral("Ciudad"), T, {}},
        {QStringLiteral("Telefono1"), T, {}},
        {QStringLiteral("Telefono2"), T, {}},
        {QStringLiteral("Mail"), T, {}},
        {QStringLiteral("Sangre"), TipoColumna::Real, QStringLiteral("0")},
        {QStringLiteral("Comentarios"), T, {}},
        {QStringLiteral("idCliente"), T, {}},
        {QStringLiteral("FNacimiento"), TipoColumna::Fecha, {}},
        {QStringLiteral("FIngreso"), TipoColumna::Fecha, {}},
        {QStringLiteral("FRetiro"), TipoColumna::Fecha, {}},
        {QStringLiteral("SyA"), S, QStringLiteral("0")},
        {QStringLiteral("PROVEEDOR"), S, QStringLiteral("0")},
        {QStringLiteral("CLIENTE"), S, QStringLiteral("0")},
        {QStringLiteral("EMPLEADO"), S, QStringLiteral("0")},
        {QStringLiteral("SOCIO"), S, QStringLiteral("0")},
        {QStringLiteral("OTRO"), S, QStringLiteral("0")},
        // The blood type the register of the accounting screen keeps: Sangre holds a number
        // (the purchases' rate), so a text such as "O+" has a column of its own.
        {QStringLiteral("TipoSangre"), T, {}},
    };
    t.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS TERCEROS_NOMBRE ON TERCEROS (Nombre)")};
    t.semilla = SembrarCuentasFijas;
    m.tablas.push_back(std::move(t));
    // Branches and agencies of third parties; the outbox copies third parties to the other
    // branches of this client through it.
    m.tablas.push_back({QStringLiteral("SUCYAGEN"),
                        {{QStringLiteral("ID"), TipoColumna::Clave, {}},
                         {QStringLiteral("IDSYA"), T, {}},
                         {QStringLiteral("TERCERO"), T, {}},
                         {QStringLiteral("idtercero"), TipoColumna::Entero, {}},
                         {QStringLiteral("NOMBRE"), T, {}},
                         {QStringLiteral("Direccion"), T, {}},
                         {QStringLiteral("Telefono"), T, {}},
                         {QStringLiteral("IDCLIENTE"), T, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS SUCYAGEN_TERCERO ON SUCYAGEN (TERCERO)")}});
    // The municipalities with their departments: reference data the system only reads.
    m.tablas.push_back({QStringLiteral("PSyAG"),
                        {{QStringLiteral("CODIGO"), T, {}},
                         {QStringLiteral("NOMBREMUNICIPIO"), T, {}},
                         {QStringLiteral("NombreDpto"), T, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS PSyAG_CODIGO ON PSyAG (CODIGO)")}});
    // Delivery customers: address, phone and remarks of a user row of PW.
    m.tablas.push_back({QStringLiteral("CLIENTES"),
                        {{QStringLiteral("IDTERCERO"), TipoColumna::Entero, {}},
                         {QStringLiteral("DIRECCION"), T, {}},
                         {QStringLiteral("TELEFONO"), T, {}},
                         {QStringLiteral("COMENTARIOS"), T, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS CLIENTES_IDTERCERO ON CLIENTES (IDTERCERO)")}});
    // What delivery customers ordered before; filled from outside the program.
    m.tablas.push_back({QStringLiteral("preferenciasClientes"),
                        {{QStringLiteral("TELEFONO"), T, {}},
                         {QStringLiteral("NOMBRE"), T, {}},
                         {QStringLiteral("PRODUCTO"), T, {}},
                         {QStringLiteral("CANTIDAD"), TipoColumna::Real, QStringLiteral("0")},
                         {QStringLiteral("VALOR"), TipoColumna::Real, QStringLiteral("0")}},
                        nullptr,
                        {}});
    m.tablas.push_back(TablaCxPg());
    // The voucher book: one row per numbered voucher used, with the time and working date.
    m.tablas.push_back({QStringLiteral("VALERAS"),
                        {{QStringLiteral("ID"), TipoColumna::Clave, {}},
                         {QStringLiteral("VALERA"), TipoColumna::Entero, QStringLiteral("0")},
                         {QStringLiteral("HORA"), T, {}},
                         {QStringLiteral("FECHA"), TipoColumna::Fecha, {}}},
                        nullptr,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS VALERAS_FECHA ON VALERAS (FECHA, VALERA)")}});
    return m;
}
