// The delivery customer directory over CLIENTES, PW and preferenciasClientes.
#include "base/DatosTercero.h"
#include "DAO_Clientes.h"

#include "base/ConexionEstacion.h"
#include "base/ModuleRecordSet.h"
#include "base/PatronLike.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"
#include <QString>

using plataforma::Recordset;

namespace {
// Shared FROM clause. The inner join leaves out PW users without a CLIENTES row, and the trailing
// space lets callers append WHERE or ORDER BY directly.
const QString kCliente = QStringLiteral("FROM PW P INNER JOIN CLIENTES C ON P.idtercero = C.IDTERCERO ");

// Reads the current row, so callers check for an empty recordset first and select all five
// columns. Comentarios and Imagen stay empty unless the caller fills them.
RegCliente LeerCliente(const Recordset& rs) {
    RegCliente r;
    r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    r.Direccion = rs.Texto(QStringLiteral("DIRECCION"));
    r.Telefono = rs.Texto(QStringLiteral("TELEFONO"));
    r.Documento = rs.Texto(QStringLiteral("DOCUMENTO"));
    r.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO")));
    return r;
}
} // namespace

DAO_Clientes::DAO_Clientes() : c_(ConexionBD()) {}
// Only a reference is kept, so the connection must outlive this object.
DAO_Clientes::DAO_Clientes(clsConnAdmin& conexion) : c_(conexion) {}

Recordset DAO_Clientes::ListaTelefonoNombre() {
    return c_.Query(QStringLiteral("SELECT P.idtercero AS IDTERCERO, C.TELEFONO, C.DIRECCION, P.NOMBRE ") + kCliente +
                    QStringLiteral("ORDER BY P.NOMBRE, P.idtercero"));
}

Recordset DAO_Clientes::ConsultarClientes(const QString& telefono) {
    return c_.Query(QStringLiteral("SELECT P.NOMBRE, C.IDTERCERO AS ID ") + kCliente +
                        QStringLiteral("WHERE C.TELEFONO = ? ORDER BY C.IDTERCERO"),
                    telefono);
}

// Returned quantities count as positive in CANT through ABS, while VAL keeps the sign of the
// amounts: rows of 2 and -1 give CANT 3.
Recordset DAO_Clientes::getPreferenciasClienteRs(const QString& telefono, const QString& nombre) {
    return c_.Query(QStringLiteral("SELECT SUM(ABS(CANTIDAD)) AS CANT, PRODUCTO AS \"Producto\", SUM(VALOR) AS VAL "
                                   "FROM preferenciasClientes WHERE TELEFONO = ? AND NOMBRE = ? GROUP BY PRODUCTO ORDER BY PRODUCTO"),
                    telefono, nombre);
}

Recordset DAO_Clientes::ConsultarClientesNombreDocumento(const QString& nombre) {
    // COALESCE keeps a user with no document searchable, since joining text to NULL yields NULL.
    // Both queries below can use this filter because each names PW as P.
    const QString filtro = QStringLiteral("WHERE UPPER(COALESCE(P.NOMBRE, '') || COALESCE(P.DOCUMENTO, '')) LIKE UPPER(?) ESCAPE '\\' "
                                          "ORDER BY P.NOMBRE, P.idtercero LIMIT 5");
    const QString patron = ModuleUtilidades::PatronContiene(nombre);
    auto rs = c_.Query(QStringLiteral("SELECT P.idtercero AS IDTERCERO, P.NOMBRE, P.DOCUMENTO, P.idtercero AS ID, 'CLIENTE' AS ACCION ") +
                           kCliente + filtro,
                       patron);
    // The wider search over all of PW runs only when no customer matched, so the two kinds are
    // never mixed in one result.
    if (!ModuleRecordSet::RecordSetVacio(rs)) return rs;
    return c_.Query(QStringLiteral("SELECT P.idtercero AS IDTERCERO, P.NOMBRE, P.DOCUMENTO, P.idtercero AS ID, 'OTROS' AS ACCION "
                                   "FROM PW P ") +
                        filtro,
                    patron);
}

int DAO_Clientes::registrar(RegCliente& r) {
    // Without a user there is nothing to attach the customer row to, so the call ends before
    // validating or writing.
    if (r.IdTercero <= 0) return 0;
    DatosTercero::Exigir({{QStringLiteral("Dirección"), r.Direccion, DatosTercero::kLargoDireccion},
                          {QStringLiteral("Teléfono"), r.Telefono, DatosTercero::kLargoTelefono},
                          {QStringLiteral("Comentarios"), r.Comentarios, DatosTercero::kLargoNota, true}});
    // The existence check and the insert share one transaction. Leaving early for an existing
    // customer confirms nothing, as nothing was written.
    auto tx = c_.Transaccion();
    if (!getCliente(r, false).Nombre.isEmpty()) return r.IdTercero;
    c_.Ejecutar(QStringLiteral("INSERT INTO CLIENTES (IDTERCERO, DIRECCION, TELEFONO, COMENTARIOS) VALUES (?, ?, ?, ?)"), r.IdTercero,
                r.Direccion, r.Telefono, r.Comentarios + u' ');
    tx.confirmar();
    return r.IdTercero;
}

RegCliente DAO_Clientes::getCliente(const RegCliente& r, bool conUsuarios) {
    auto rs = c_.Query(QStringLiteral("SELECT P.NOMBRE, C.DIRECCION, C.TELEFONO, P.DOCUMENTO, C.IDTERCERO, P.IMAGEN ") + kCliente +
                           QStringLiteral("WHERE P.idtercero = ? ORDER BY P.ID"),
                       r.IdTercero);
    if (!ModuleRecordSet::RecordSetVacio(rs)) {
        RegCliente c = LeerCliente(rs);
        // A missing document is reported as "0" in this branch alone; the user branch below does
        // no such replacement.
        if (rs.EsNulo(QStringLiteral("DOCUMENTO"))) c.Documento = QStringLiteral("0");
        c.Imagen = rs.Binario(QStringLiteral("IMAGEN"));
        return c;
    }
    // registrar passes false here, because a user found only in PW must not pass for an existing
    // customer.
    if (!conUsuarios) return {};
    auto u = c_.Query(QStringLiteral("SELECT NOMBRE, DOCUMENTO, IMAGEN FROM PW WHERE idtercero = ? ORDER BY ID"), r.IdTercero);
    if (ModuleRecordSet::RecordSetVacio(u)) return {};
    RegCliente c;
    c.Nombre = u.Texto(QStringLiteral("NOMBRE"));
    c.Documento = u.Texto(QStringLiteral("DOCUMENTO"));
    c.Imagen = u.Binario(QStringLiteral("IMAGEN"));
    // The query does not select the id, so it is taken from the request. Address and phone stay
    // empty for such a user.
    c.IdTercero = r.IdTercero;
    return c;
}

RegCliente DAO_Clientes::getClientePorDocumento(const QString& documento) {
    auto rs = c_.Query(QStringLiteral("SELECT P.NOMBRE, C.DIRECCION, C.TELEFONO, P.DOCUMENTO, C.IDTERCERO ") + kCliente +
                           QStringLiteral("WHERE P.DOCUMENTO = ? ORDER BY P.ID"),
                       documento);
    if (ModuleRecordSet::RecordSetVacio(rs)) return RegCliente{};
    RegCliente c = LeerCliente(rs);
    c.IdTercero = 0;  // a lookup by document fills name, address, phone and document only
    return c;
}

// Unlike the lookup by document, this one keeps the IdTercero read from the row. Among equal names
// the lowest PW.ID wins.
RegCliente DAO_Clientes::getClientePorNombre(const QString& nombre) {
    auto rs = c_.Query(QStringLiteral("SELECT P.NOMBRE, C.DIRECCION, C.TELEFONO, P.DOCUMENTO, C.IDTERCERO ") + kCliente +
                           QStringLiteral("WHERE P.NOMBRE = ? ORDER BY P.ID"),
                       nombre);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    return LeerCliente(rs);
}
