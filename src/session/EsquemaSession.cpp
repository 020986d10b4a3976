/*
 * Describes the tables of rights, profiles and users, with the functions that fill them and the
 * migrations for data already there. EsquemaSession only assembles this description; seeds and
 * migrations act later, on the connection they are given. The ids of VocabularioDerechos tie the
 * functions to the grants, and a profile is known by its text in ACCESOS, in the grants and in the
 * acceso column of PW. The rule that an employee number belongs to one user rests on
 * AsegurarNumeroUnico, which both the user seed and the first migration call.
 */
#include "EsquemaSession.h"
#include "ClavePersonal.h"
#include "DAO_Accesos.h"
#include "Dao_Pw.h"

#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <QStringList>
#include <algorithm>
#include <QString>
#include <vector>

using plataforma::TipoColumna;

// Screens ask for a right by its text, as ExigirContabilidad does with those of ids 19 and 20, so
// a text changed here has to change there too.
const std::vector<DerechoFuncion>& VocabularioDerechos() {
    // Ids are stable: grants refer to them. New functions take the next free id.
    static const std::vector<DerechoFuncion> v = {
        {1, "Eliminar Comandas Despachadas", "Comandas"},
        {2, "Eliminar Comandas No Despachadas", "Comandas"},
        {3, "Cerrar Cuentas", "Comandas"},
        {4, "Registrar Descuento", "Comandas"},
        {5, "Registrar Comandas", "Comandas"},
        {6, "Abrir Cajon Monedero", "Comandas"},
        {7, "Trasladar Mesas", "Comandas"},
        {8, "Imprimir Pre-Cuenta", "Comandas"},
        {9, "Registrar Domicilios", "Comandas"},
        {10, "Registrar Cortesias", "Comandas"},
        {11, "Trasladar Productos Comandas", "Comandas"},
        {12, "Registrar Egresos", "Compras y Gastos"},
        {13, "Modificar Egresos", "Compras y Gastos"},
        {14, "Eliminar Egresos", "Compras y Gastos"},
        {15, "Registrar Salidas Efectivo", "Compras y Gastos"},
        {16, "Registrar Entregas Efectivo", "Compras y Gastos"},
        {17, "Eliminar Compras y Gastos", "Compras y Gastos"},
        {18, "Modificar Compras y Gastos", "Compras y Gastos"},
        {19, "Registrar Contabilidad", "Compras y Gastos"},
        {20, "Modificar Contabilidad", "Compras y Gastos"},
        {21, "Consultar Saldo Caja", "Caja"},
        {22, "Consultar Entrega Efectivo", "Caja"},
        {23, "Consultar Ventas", "Caja"},
        {24, "Cierre", "Caja"},
        {25, "Consultar Valor Propinas", "Caja"},
        {26, "Reversar Facturas", "Caja"},
        {27, "Modificar Empleados", "Caja"},
        {28, "Modificar Configuracion", "Caja"},
        {29, "Modificar Mesas", "Caja"},
        {30, "Modificar Accesos", "Caja"},
        {31, "Registrar Accesos", "Caja"},
        {32, "Eliminar Accesos", "Caja"},
        {33, "Registrar Insumo", "Inventarios"},
        {34, "Modificar Insumo", "Inventarios"},
        {35, "Eliminar Inusmo", "Inventarios"},
        {36, "Registrar Saldo Insumos", "Inventarios"},
        {37, "Registrar Saldo despues de la primera venta", "Inventarios"},
        {38, "Registrar Remisiones", "Inventarios"},
        {39, "Consultar Kardex", "Inventarios"},
        {40, "Trasladar Productos Insumos", "Inventarios"},
        {41, "Registrar Produccion", "Inventarios"},
        {42, "Consultar Saldo Insumos", "Inventarios"},
        {43, "Consultar Movimiento", "Inventarios"},
        {44, "Consultar Consumo", "Inventarios"},
        {45, "Consultar Costos", "Inventarios"},
        {46, "Consultar Inconsistencias", "Inventarios"},
        {47, "Eliminar Traslados", "Inventarios"},
        {48, "Registrar Producto", "Productos"},
        {49, "Modificar Producto", "Productos"},
        {50, "Eliminar Producto", "Productos"},
        {51, "Registrar Acompañamientos", "Productos"},
        {52, "Modificar Acompañamientos", "Productos"},
        {53, "Eliminar Acompañamientos", "Productos"},
        {54, "Registrar Recetas", "Productos"},
        {55, "Modificar Recetas", "Productos"},
        {56, "Bloquear Productos", "Productos"},
        {57, "Consultar Cuentas por Pagar", "Terceros"},
        {58, "Consultar Cuentas por Pagar Proveedores", "Terceros"},
        {59, "Registrar Cuentas por Pagar", "Terceros"},
        {60, "Consultar Comisiones", "Terceros"},
        {61, "Cerrar Ventas a Credito", "Terceros"},
        {62, "Registrar Terceros", "Terceros"},
        {63, "Modificar Terceros", "Terceros"},
        {64, "Registrar Proveedores", "Terceros"},
        {65, "Modificar Proveedores", "Terceros"},
        {66, "Registrar Abono Pre-Pago", "Terceros"},
        {67, "Resumen de Ventas", "Estadisticas"},
        {68, "Rendimiento Mesero", "Estadisticas"},
        {69, "Ventas por medio de Pago", "Estadisticas"},
        {70, "Movimiento Mensual Productos Cantidad", "Estadisticas"},
        {71, "Movimiento Mensual Productos Valor", "Estadisticas"},
        {72, "Cortesias", "Estadisticas"},
        {73, "Costo de Venta", "Estadisticas"},
        {74, "Historico de Facturas", "Estadisticas"},
        {75, "Modificar Asistencia", "Asistencia"},
        {76, "Consultar Meta Diaria", "Asistencia"},
        {77, "Modificar Meta Diaria", "Asistencia"},
        {78, "Registrar Reservas", "Reservas"},
    };
    return v;
}

namespace {

const QString kPerfilMaestro = QStringLiteral("MAESTRO");

// The id is written explicitly instead of being left to the database, because the grants and the
// lists in PerfilesIniciales cite the vocabulary's numbers.
void SembrarFunciones(clsConnAdmin& c) {
    for (const auto& f : VocabularioDerechos())
        c.Ejecutar(QStringLiteral("INSERT INTO FUNCIONES (ID, FUNCION, ENTIDAD, Activa) VALUES (?, ?, ?, 1)"), f.id,
                   QString::fromUtf8(f.funcion), QString::fromUtf8(f.entidad));
}

// The usual profiles of a shop besides the master one, with the rights of the role (ids of the
// vocabulary above). A waiter takes and moves orders and prints the pre-bill; a cashier also
// charges, handles the till's cash and closes the day. Neither changes the catalogue, the
// staff, the rights or the settings.
struct PerfilInicial {
    const char* nombre;
    std::vector<int> funciones;
};

// The cashier's 20 functions include the waiter's 6. Neither list holds 1 or 26, so deleting
// dispatched orders and reversing invoices start out with the master profile alone.
const std::vector<PerfilInicial>& PerfilesIniciales() {
    static const std::vector<PerfilInicial> p = {
        {"CAJERO", {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 21, 22, 23, 24, 25, 61, 66, 78}},
        {"MESERO", {2, 5, 7, 8, 11, 78}},
    };
    return p;
}

void SembrarAccesos(clsConnAdmin& c) {
    c.Ejecutar(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), kPerfilMaestro);
    for (const auto& p : PerfilesIniciales())
        c.Ejecutar(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), QString::fromUtf8(p.nombre));
}

// The master profile gets one row per function of the vocabulary, the others one per id in their
// lists: 78 + 20 + 6 = 104 rows. The table name needs its quotes because of the hyphen, which SQL
// would otherwise read as a minus sign.
void SembrarGrants(clsConnAdmin& c) {
    for (const auto& f : VocabularioDerechos())
        c.Ejecutar(QStringLiteral("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) VALUES (?, ?)"), kPerfilMaestro, f.id);
    for (const auto& p : PerfilesIniciales())
        for (const int id : p.funciones)
            c.Ejecutar(QStringLiteral("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) VALUES (?, ?)"), QString::fromUtf8(p.nombre), id);
}

// The master user, number 101, with the initial key (a new database has no configured one) that must be changed at the first login.
void SembrarMaestro(clsConnAdmin& c) {
    // RETURNING hands back the key of the new TERCEROS row, which the PW row stores as idtercero.
    // TERCEROS is not among the tables described below, so it has to exist before this seed runs.
    auto rs = c.Query(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, Direccion, Telefono1, FIngreso, EMPLEADO) "
                                     "VALUES ('No Definido', ?, 'No Definido', 'No Definido', ?, 1) RETURNING IDTERCERO"),
                      kPerfilMaestro, Reloj::Ahora());
    // The seven placeholders stand, in order, for idtercero, pw, Nombre, nick, acceso, labor and
    // Fecha; the number 101 and the raised CambiarClave are fixed in the statement. acceso must
    // equal the profile name used in the grants, or this user would have no rights.
    c.Ejecutar(QStringLiteral("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, nick, Documento, acceso, labor, Base, "
                              "Fecha, lugar, Actualiza, CambiarClave) VALUES (?, 101, ?, ?, ?, '', ?, ?, 0, ?, 'COLOMBIA', 'X', 1)"),
               rs.Entero(QStringLiteral("IDTERCERO")), ClavePersonal::Cifrar(QString::fromLatin1(Dao_Pw::kClaveInicialPredeterminada)), kPerfilMaestro,
               kPerfilMaestro, kPerfilMaestro, kPerfilMaestro, Reloj::Hoy().toString(QStringLiteral("dd/MM/yyyy")));
}

void SembrarUsuarios(clsConnAdmin& c) {
    // The user comes before the index; with this single row no number is repeated, so a new
    // database has the unique index from the start.
    SembrarMaestro(c);
    AsegurarNumeroUnico(c);
}

// Before the flag, a key still equal to the initial one was what forced the change: those rows
// keep having to change it. Both the configured initial key and the default count.
void MarcarClavesIniciales(clsConnAdmin& c) {
    QStringList iniciales{QString::fromLatin1(Dao_Pw::kClaveInicialPredeterminada)};
    auto cfg = c.Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ? ORDER BY ID LIMIT 1"),
                       QStringLiteral("Clave Inicial"));
    const QString configurada = cfg.Eof() ? QString() : cfg.Texto(QStringLiteral("DESCRIPCION"));
    // An empty setting adds nothing, and one that differs from the default only in upper and lower
    // case is not added either, which spares a second slow check for each row.
    if (!configurada.isEmpty() && configurada.compare(iniciales.first(), Qt::CaseInsensitive) != 0) iniciales << configurada;
    // Each check is a deliberately slow hash: one per row and key, once.
    for (auto rs = c.Query(QStringLiteral("SELECT ID, pw FROM PW ORDER BY ID")); !rs.Eof(); rs.MoveNext()) {
        const QString guardada = rs.Texto(QStringLiteral("pw"));
        // The search stops at the first match, so with two keys and 10 users there are between 10
        // and 20 checks. A row that matches neither keeps its flag as it was.
        if (std::any_of(iniciales.begin(), iniciales.end(),
                        [&](const QString& k) { return ClavePersonal::Verificar(k, guardada); }))
            c.Ejecutar(QStringLiteral("UPDATE PW SET CambiarClave = 1 WHERE ID = ?"), rs.Entero(QStringLiteral("ID")));
    }
}

} // namespace

// Users without a number are left out, so several of them do not count as a repetition. One group
// is enough for the answer, hence the LIMIT 1.
bool HayNumerosRepetidos(clsConnAdmin& c) {
    return !c.Query(QStringLiteral("SELECT IdEmpleado FROM PW WHERE IdEmpleado IS NOT NULL GROUP BY IdEmpleado "
                                   "HAVING COUNT(*) > 1 ORDER BY IdEmpleado LIMIT 1"))
                .Eof();
}

// Uses the same grouping as HayNumerosRepetidos but without the limit, to name every repeated
// number once. Gives an empty text when there is none. Numbers are filled with zeros to three
// digits: 7 is shown as 007, while 1234 stays whole.
QString AvisoNumerosRepetidos(clsConnAdmin& c) {
    QStringList numeros;
    for (auto rs = c.Query(QStringLiteral("SELECT IdEmpleado FROM PW WHERE IdEmpleado IS NOT NULL GROUP BY IdEmpleado "
                                          "HAVING COUNT(*) > 1 ORDER BY IdEmpleado"));
         !rs.Eof(); rs.MoveNext())
        numeros << QStringLiteral("%1").arg(rs.Entero(QStringLiteral("IdEmpleado")), 3, 10, QLatin1Char('0'));
    if (numeros.isEmpty()) return {};
    const bool uno = numeros.size() == 1;
    // Commas separate all but the last number, which follows a "y": 007 alone, 007 y 101, or 007,
    // 012 y 101. Setting the last one apart needs a list that is not empty, which the return above
    // ensures.
    const QString lista = uno ? numeros.first() : numeros.mid(0, numeros.size() - 1).join(QStringLiteral(", ")) +
                                                      QStringLiteral(" y ") + numeros.last();
    return (uno ? QStringLiteral("El número de empleado %1 está asignado") : QStringLiteral("Los números de empleado %1 están asignados"))
               .arg(lista) +
           QStringLiteral(" a más de un usuario. Cada persona ingresa con su número y su propia clave (si dos tienen la misma, "
                          "ninguna de ellas puede ingresar con ella). Un usuario con acceso al registro de personal "
                          "(Supervisor, Acceso) debe dar a cada persona un número propio.");
}

// Returns true once the unique index is in place and false while repeated numbers prevent it; it
// changes no user. IF NOT EXISTS leaves an existing index alone, so the call can be repeated after
// the numbers have been corrected.
bool AsegurarNumeroUnico(clsConnAdmin& c) {
    if (HayNumerosRepetidos(c)) return false;
    // Another station may share a number between the check and the index; then the index waits.
    try {
        auto tx = c.Transaccion();
        c.Ejecutar(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PW_IDEMPLEADO_UNICO ON PW (IdEmpleado)"));
        tx.confirmar();
        return true;
    } catch (const plataforma::ErrorBD& e) {
        // Only a broken constraint is taken to mean that a repeated number got in meanwhile; any
        // other database error goes on to the caller instead of passing for a repetition.
        if (e.numero() != plataforma::ErrRestriccion) throw;
        return false;
    }
}

ModuloEsquema EsquemaSession() {
    const auto T = TipoColumna::Texto;
    ModuloEsquema m;
    m.nombre = QStringLiteral("session");
    // Each entry gives the table's name, its columns, the function that seeds it and a list of
    // further SQL statements.
    m.tablas.push_back({QStringLiteral("FUNCIONES"),
                        {{QStringLiteral("ID"), TipoColumna::Clave, {}},
                         {QStringLiteral("FUNCION"), T, {}},
                         {QStringLiteral("ENTIDAD"), T, {}},
                         {QStringLiteral("Activa"), TipoColumna::SiNo, QStringLiteral("1")}},
                        SembrarFunciones,
                        {}});
    // ACCESO is the text the other tables store, so renaming a profile means changing it in
    // Acceso-Funcion and in PW as well.
    m.tablas.push_back({QStringLiteral("ACCESOS"),
                        {{QStringLiteral("ACCESO"), T, {}}, {QStringLiteral("ID"), TipoColumna::Clave, {}}},
                        SembrarAccesos,
                        {}});
    m.tablas.push_back({QStringLiteral("Acceso-Funcion"),
                        {{QStringLiteral("ACCESO"), T, {}}, {QStringLiteral("IDFUNCION"), TipoColumna::Entero, {}}},
                        SembrarGrants,
                        {}});
    // idtercero holds the key of the person's row in TERCEROS, while IdEmpleado is the number the
    // person logs in with. The two indexes at the end are plain ones; a unique one on IdEmpleado
    // cannot be created while numbers are repeated, so it is left to AsegurarNumeroUnico, which
    // handles that case.
    m.tablas.push_back({QStringLiteral("PW"),
                        {{QStringLiteral("idtercero"), TipoColumna::Entero, {}},
                         {QStringLiteral("IdEmpleado"), TipoColumna::Entero, {}},
                         {QStringLiteral("pw"), T, {}},
                         {QStringLiteral("Nombre"), T, {}},
                         {QStringLiteral("nick"), T, {}},
                         {QStringLiteral("Documento"), T, {}},
                         {QStringLiteral("acceso"), T, {}},
                         {QStringLiteral("labor"), T, {}},
                         {QStringLiteral("Base"), TipoColumna::Real, QStringLiteral("0")},
                         {QStringLiteral("Fecha"), T, {}},
                         {QStringLiteral("lugar"), T, {}},
                         {QStringLiteral("Telefono"), T, {}},
                         {QStringLiteral("Direccion"), T, {}},
                         {QStringLiteral("Actualiza"), T, {}},
                         {QStringLiteral("Imagen"), TipoColumna::Binario, {}},
                         {QStringLiteral("ID"), TipoColumna::Clave, {}},
                         // Set for a new user and after a reset; cleared when the user picks a key.
                         {QStringLiteral("CambiarClave"), TipoColumna::SiNo, QStringLiteral("0")},
                         // Wrong keys in a row and the time of the last (ISO), for the wait every station keeps.
                         {QStringLiteral("FallosClave"), TipoColumna::Entero, QStringLiteral("0")},
                         {QStringLiteral("UltimoFalloClave"), T, {}}},
                        SembrarUsuarios,
                        {QStringLiteral("CREATE INDEX IF NOT EXISTS PW_IDEMPLEADO ON PW (IdEmpleado)"),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS PW_IDTERCERO ON PW (idtercero)")}});
    // One row: bumped by every change of rights, read by each check of a logged-in user's right.
    m.tablas.push_back(DAO_Accesos::kContadorDerechos.Tabla());
    // The result is dropped: repeated numbers do not make the migration fail, and the index is
    // then left for a later call of AsegurarNumeroUnico.
    m.migraciones.push_back({1, QStringLiteral("Un solo usuario por numero de empleado"),
                             [](clsConnAdmin& c) { AsegurarNumeroUnico(c); }});
    // Only raises flags and clears none, and needs the CambiarClave column to exist before it
    // runs.
    m.migraciones.push_back({2, QStringLiteral("Cambio de clave marcado por usuario"), MarcarClavesIniciales});
    return m;
}
