// The register of third parties and their branches: every write runs in one transaction with
// its outbox rows, and a new row is found again by the id its insert returned.
#include "DAO_Terceros.h"

#include "base/DAO_Comunicaciones.h"
#include "base/DatosTercero.h"
#include "base/ErrorAviso.h"
#include "base/ConexionEstacion.h"
#include "base/ModuleRecordSet.h"
#include "base/PatronLike.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"
#include <QDate>
#include <QStringList>
#include <QString>
#include <vector>

using plataforma::Recordset;

namespace {
// Text that stands in for a missing value. registrar stores it, and getTercero gives it back for a
// NULL address or phone, so both show the user the same words.
const QString kNoDefinido = QStringLiteral("No Definido");

// Only an empty string counts as missing here: a text of blanks is stored as it came.
QString Definido(const QString& s, const QString& siVacio = kNoDefinido) { return s.isEmpty() ? siVacio : s; }
QString DefinidoRecortado(const QString& s, const QString& siVacio = kNoDefinido) {
    return s.trimmed().isEmpty() ? siVacio : s.trimmed();
}
// An invalid QDate becomes a null QVariant, which is bound as SQL NULL, so a date that was not
// given stays distinguishable from a real one.
QVariant FechaONulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The branch records of the owner with that document whose municipality is known.
std::vector<RegSucursal> Sucursales(clsConnAdmin& c, const QString& documento) {
    std::vector<RegSucursal> v;
    // The first five characters of IDSYA are the municipality code: "0500100003" joins with CODIGO
    // "05001". The inner join drops a branch whose code is not in PSyAG, though getSucursal can
    // still find it.
    auto rs = c.Query(QStringLiteral("SELECT S.IDSYA, S.idtercero, S.TERCERO, S.NOMBRE, S.Direccion, S.Telefono, "
                                     "PA.NOMBREMUNICIPIO, PA.NombreDpto, PA.CODIGO FROM SUCYAGEN S "
                                     "INNER JOIN PSyAG PA ON substr(S.IDSYA, 1, 5) = PA.CODIGO "
                                     "WHERE S.TERCERO = ? ORDER BY S.ID"),
                      documento);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegSucursal s;
        s.IdSyA = rs.Texto(QStringLiteral("IDSYA"));
        s.NombreMunicipio = rs.Texto(QStringLiteral("NOMBREMUNICIPIO"));
        s.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        s.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("idtercero")));
        s.Tercero = rs.Texto(QStringLiteral("TERCERO"));
        s.Direccion = rs.Texto(QStringLiteral("Direccion"));
        s.Telefono = rs.Texto(QStringLiteral("Telefono"));
        s.NombreDpto = rs.Texto(QStringLiteral("NombreDpto"));
        s.Codigo = rs.Texto(QStringLiteral("CODIGO"));
        v.push_back(s);
    }
    // The result holds at least one record. An owner without usable branches gets one blank
    // record, the same shape getTercero gives a third party whose SyA is off.
    if (v.empty()) v.emplace_back();
    return v;
}

// Reads the branch again by its row ID, so the queue receives the columns as stored and not as the
// caller passed them. Call it after the write and before confirmar, so that the branch and its
// queue row are committed together. A missing row queues nothing.
void EncolarSucursal(clsConnAdmin& c, long long id) {
    auto rs = c.Query(QStringLiteral("SELECT * FROM SUCYAGEN WHERE ID = ?"), id);
    if (!ModuleRecordSet::RecordSetVacio(rs))
        DAO_Comunicaciones(c).setRegistro(rs, 13, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
}

// The next branch id of an owner in a municipality: the highest numeric id there plus one,
// written with ten digits, so a code that begins with 0 keeps it. Ids that are no number are
// skipped rather than breaking the sequence.
QString SiguienteIdSyA(clsConnAdmin& c, const QString& documento, const QString& codigo) {
    // Stays at -1 until some id parses as a number, which tells "no branch here yet" apart from a
    // real id.
    long long mayor = -1;
    auto rs = c.Query(QStringLiteral("SELECT IDSYA FROM SUCYAGEN WHERE TERCERO = ? AND substr(IDSYA, 1, 5) = ?"),
                      documento, codigo);
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        // Parsing loses leading zeros: "0500100007" becomes 500100007. The padding in the return
        // line puts them back.
        const long long n = rs.Texto(QStringLiteral("IDSYA")).trimmed().toLongLong(&ok);
        if (ok && n > mayor) mayor = n;
    }
    // The first branch of this owner in municipality "05001" gets "0500100001".
    if (mayor < 0) return codigo + QStringLiteral("00001");
    // With 500100007 as the highest id the result is "0500100008". Gaps left by lower ids are not
    // filled. The number depends on rows read just before, so the caller must read and insert
    // within one transaction.
    return QStringLiteral("%1").arg(mayor + 1, 10, 10, QLatin1Char('0'));
}
} // namespace

// Both constructors keep a reference and no copy, so the connection must outlive this object.
DAO_Terceros::DAO_Terceros() : c_(ConexionBD()) {}
DAO_Terceros::DAO_Terceros(clsConnAdmin& conexion) : c_(conexion) {}

// The row goes to the other branches of the client and to the central server.
void DAO_Terceros::encolarTercero(int id) {
    // Run after the write and before confirmar: the row is read back so that the queue gets its
    // stored values, all columns included. When the id has no row, nothing is queued.
    auto rs = c_.Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), id);
    if (!ModuleRecordSet::RecordSetVacio(rs))
        DAO_Comunicaciones(c_).setRegistro(rs, 12, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
}

// Builds the column names and the values as two parallel lists, inserts them, and queues the row
// under the id the insert returned. The result of Exigir is not looked at, so only an exception
// from it stops the insert, and that happens before the transaction opens.
int DAO_Terceros::registrar(const RegTercero& t) {
    DatosTercero::Exigir(t);
    // Each name pairs by position with a value in `v`, so a new column needs its value at the same
    // place there. SyA is not in the list: a new row gets the table's default for it, and
    // modificar writes it.
    QStringList columnas{QStringLiteral("IdDocumento"), QStringLiteral("Nombre"), QStringLiteral("representante"),
                         QStringLiteral("TipoDocumento"), QStringLiteral("Persona"), QStringLiteral("GranContribuyente"),
                         QStringLiteral("Autorretenedor"), QStringLiteral("regimen"), QStringLiteral("Direccion"),
                         QStringLiteral("Ciudad"), QStringLiteral("Telefono1"), QStringLiteral("Telefono2"),
                         QStringLiteral("Mail"), QStringLiteral("Sangre"), QStringLiteral("Comentarios"),
                         QStringLiteral("idCliente"), QStringLiteral("FNacimiento"), QStringLiteral("FIngreso"),
                         QStringLiteral("FRetiro"), QStringLiteral("PROVEEDOR"), QStringLiteral("CLIENTE"),
                         QStringLiteral("EMPLEADO"), QStringLiteral("SOCIO"), QStringLiteral("OTRO")};
    const QString representante = t.Representante.trimmed().isEmpty() ? kNoDefinido : t.Representante.trimmed().toUpper();
    // Document, name and address are stored in capitals. The address gets a trailing space, so an
    // empty one is stored as a single space. The entry date comes from the clock, and the record's
    // own FIngreso is ignored.
    QVariantList v{t.IdDocumento.toUpper(),
                   t.Nombre.trimmed().toUpper(),
                   representante,
                   DefinidoRecortado(t.TipoDocumento),
                   Definido(t.Persona, QStringLiteral("No definido")),
                   ValorSql(t.GranContribuyente),
                   ValorSql(t.Autorretenedor),
                   Definido(t.Regimen),
                   t.Direccion.toUpper() + u' ',
                   Definido(t.Ciudad),
                   DefinidoRecortado(t.Telefono1, QStringLiteral("No Definifo")),
                   DefinidoRecortado(t.Telefono2, QStringLiteral("No Definifo")),
                   Definido(t.Mail),
                   t.Sangre,
                   Definido(t.Comentarios),
                   t.IdCliente,
                   FechaONulo(t.FNacimiento),
                   Reloj::Ahora(),
                   FechaONulo(t.FRetiro),
                   ValorSql(t.Proveedor),
                   ValorSql(t.Cliente),
                   ValorSql(t.Empleado),
                   ValorSql(t.Socio),
                   ValorSql(t.Otro)};
    // A record that brings its own id keeps it. Name and value are both put in front, so the two
    // lists stay aligned. With 0 or less the column is left out and the database assigns the id.
    if (t.IdTercero > 0) {
        columnas.prepend(QStringLiteral("IDTERCERO"));
        v.prepend(t.IdTercero);
    }
    // One "?" per column: 24 without an explicit id, 25 with it. Only the fixed names above enter
    // the SQL text, while the values are bound.
    const QString sql = QStringLiteral("INSERT INTO TERCEROS (%1) VALUES (%2) RETURNING IDTERCERO")
                            .arg(columnas.join(QStringLiteral(", ")), QStringList(columnas.size(), QStringLiteral("?")).join(u','));
    auto tx = c_.Transaccion();
    // RETURNING gives the id of this very row, whether it was supplied or assigned. Searching by
    // document instead could find another row with the same document.
    const int id = static_cast<int>(c_.QueryLista(sql, v).Entero(QStringLiteral("IDTERCERO")));
    encolarTercero(id);
    tx.confirmar();
    return id;
}

// Edits the stored row in place. An empty text means "leave the column alone", so this method
// cannot blank a text column. The role flags, GranContribuyente, Autorretenedor, FIngreso and
// FRetiro are not written; setTipoTercero handles the roles.
bool DAO_Terceros::modificar(const RegTercero& t) {
    DatosTercero::Exigir(t);
    auto tx = c_.Transaccion();
    auto rs = c_.Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), t.IdTercero);
    // Leaves before any edit and without confirmar, so nothing is written or queued.
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    rs.Edit();
    // `recortar` decides both the test and the stored value. Two blanks in Telefono1 (true) count
    // as empty and keep the old phone, while two blanks in Mail (false) are not empty and replace
    // the old address.
    const auto texto = [&rs](const char* col, const QString& valor, bool recortar) {
        if (recortar ? !valor.trimmed().isEmpty() : !valor.isEmpty())
            rs.Asignar(QString::fromLatin1(col), recortar ? valor.trimmed() : valor);
    };
    // The text is stored in the letter case given; registrar, by contrast, puts document and name
    // in capitals.
    texto("IdDocumento", t.IdDocumento, true);
    texto("Nombre", t.Nombre, true);
    texto("Telefono1", t.Telefono1, true);
    texto("Telefono2", t.Telefono2, true);
    texto("representante", t.Representante, false);
    texto("TipoDocumento", t.TipoDocumento, false);
    texto("Persona", t.Persona, false);
    texto("regimen", t.Regimen, false);
    texto("Direccion", t.Direccion, false);
    texto("Ciudad", t.Ciudad, false);
    texto("Mail", t.Mail, false);
    texto("Comentarios", t.Comentarios, false);
    // From here to SyA the columns are written unconditionally: an invalid birth date clears the
    // stored one to NULL, and SyA false switches the branches off in getTercero. Start from a
    // record loaded with getTercero, not from a partly filled one.
    rs.Asignar(QStringLiteral("FNacimiento"), FechaONulo(t.FNacimiento));
    rs.Asignar(QStringLiteral("Sangre"), t.Sangre);
    rs.Asignar(QStringLiteral("idCliente"), t.IdCliente);
    rs.Asignar(QStringLiteral("SyA"), ValorSql(t.SyA));
    // Must come before encolarTercero, which reads the row back from the table and would otherwise
    // queue the old values.
    rs.Update();
    encolarTercero(t.IdTercero);
    tx.confirmar();
    return true;
}

QString DAO_Terceros::UsoTercero(int idtercero) {
    // The table is checked first and && stops there, so a database without one of these tables
    // counts as "not used" and the query is not run against a missing table.
    const auto hay = [this](const QString& tabla, const QString& sql, const QVariant& valor) {
        return c_.TableExists(tabla) && !c_.Query(sql, valor).Eof();
    };
    // Orders, invoices and purchases keep the third party's id as text in TERCERO; a reprint
    // reads the buyer or the supplier from there.
    const QString texto = QString::number(idtercero);
    // Collects every use instead of stopping at the first, so the user sees all the reasons in one
    // message.
    QStringList usos;
    if (hay(QStringLiteral("PW"), QStringLiteral("SELECT 1 FROM PW WHERE idtercero = ? LIMIT 1"), idtercero))
        usos << QStringLiteral("es usuario del sistema");
    // Only entries still pending hold the third party back; UPPER accepts the state in any letter
    // case.
    if (hay(QStringLiteral("CXPG"),
            QStringLiteral("SELECT 1 FROM CXPG WHERE IDEMPLEADO = ? AND UPPER(ESTADO) = 'PENDIENTE' LIMIT 1"), idtercero))
        usos << QStringLiteral("tiene cuentas pendientes");
    // Appending '' turns TERCERO into text whatever type the column has, so it compares with the
    // id as text.
    if (hay(QStringLiteral("CONGEN"), QStringLiteral("SELECT 1 FROM CONGEN WHERE (TERCERO || '') = ? LIMIT 1"), texto))
        usos << QStringLiteral("figura en facturas archivadas");
    if (hay(QStringLiteral("Comandas"), QStringLiteral("SELECT 1 FROM Comandas WHERE TERCERO = ? LIMIT 1"), texto))
        usos << QStringLiteral("figura en pedidos o facturas del día");
    if (hay(QStringLiteral("ComanCyG"), QStringLiteral("SELECT 1 FROM ComanCyG WHERE TERCERO = ? LIMIT 1"), texto))
        usos << QStringLiteral("figura en compras del día");
    // The empty string is the signal that deletion may go ahead; Eliminar tests exactly this.
    if (usos.isEmpty()) return {};
    // With two uses the message reads "El tercero no se puede eliminar: es usuario del sistema,
    // figura en compras del día."
    return QStringLiteral("El tercero no se puede eliminar: %1.").arg(usos.join(QStringLiteral(", ")));
}

// The check for uses and the deletion share one transaction. False means either that the third
// party is still in use or that no row had the id; a caller that must tell them apart asks
// UsoTercero for the reason.
bool DAO_Terceros::Eliminar(int idtercero) {
    auto tx = c_.Transaccion();
    if (!UsoTercero(idtercero).isEmpty()) return false;
    // The number of deleted rows decides the result, so an id that is already gone gives false
    // without an error.
    const bool borrado = c_.Ejecutar(QStringLiteral("DELETE FROM TERCEROS WHERE IDTERCERO = ?"), idtercero) > 0;
    tx.confirmar();
    return borrado;
}

plataforma::Lectura DAO_Terceros::LecturaTercero(int id) {
    // The columns named, not `*`: a server sends such a read together with others.
    return {QStringLiteral("SELECT IdDocumento, Nombre, representante, TipoDocumento, Persona, GranContribuyente, Autorretenedor, "
                           "regimen, Direccion, Ciudad, Telefono1, Telefono2, Mail, Sangre, Comentarios, idCliente, FNacimiento, "
                           "FIngreso, FRetiro, SyA, PROVEEDOR, CLIENTE, EMPLEADO, SOCIO, OTRO FROM TERCEROS WHERE IDTERCERO = ?"),
            {id}};
}

// Runs the statement of LecturaTercero, so each column read below must be listed there. A lookup
// that finds nothing returns before any field is set.
RegTercero DAO_Terceros::getTercero(int id) {
    RegTercero t;
    // 0 is no third party: nothing to read.
    if (id <= 0) return t;
    const auto lectura = LecturaTercero(id);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    if (ModuleRecordSet::RecordSetVacio(rs)) return t;
    const auto oNoDefinido = [&rs](const char* col) {
        return rs.EsNulo(QString::fromLatin1(col)) ? kNoDefinido : rs.Texto(QString::fromLatin1(col));
    };
    // Taken from the argument because the statement does not select IDTERCERO.
    t.IdTercero = id;
    t.IdDocumento = rs.Texto(QStringLiteral("IdDocumento"));
    t.Nombre = rs.Texto(QStringLiteral("Nombre"));
    t.Representante = rs.Texto(QStringLiteral("representante"));
    t.TipoDocumento = rs.Texto(QStringLiteral("TipoDocumento"));
    t.Persona = rs.Texto(QStringLiteral("Persona"));
    t.GranContribuyente = rs.SiNo(QStringLiteral("GranContribuyente"));
    t.Autorretenedor = rs.SiNo(QStringLiteral("Autorretenedor"));
    t.Regimen = rs.Texto(QStringLiteral("regimen"));
    t.Direccion = oNoDefinido("Direccion");
    t.Ciudad = rs.Texto(QStringLiteral("Ciudad"));
    t.Telefono1 = oNoDefinido("Telefono1");
    t.Telefono2 = oNoDefinido("Telefono2");
    t.Mail = rs.Texto(QStringLiteral("Mail"));
    t.Sangre = rs.Real(QStringLiteral("Sangre"));
    t.Comentarios = rs.Texto(QStringLiteral("Comentarios"));
    t.IdCliente = rs.Texto(QStringLiteral("idCliente"));
    t.FNacimiento = rs.Fecha(QStringLiteral("FNacimiento"));
    // Parsed with one fixed pattern: "2024-01-31 08:05:00" is read, while a date without a time
    // gives an invalid QDateTime.
    t.FIngreso = QDateTime::fromString(rs.Texto(QStringLiteral("FIngreso")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.FRetiro = rs.Fecha(QStringLiteral("FRetiro"));
    t.SyA = rs.SiNo(QStringLiteral("SyA"));
    t.Proveedor = rs.SiNo(QStringLiteral("PROVEEDOR"));
    t.Cliente = rs.SiNo(QStringLiteral("CLIENTE"));
    t.Empleado = rs.SiNo(QStringLiteral("EMPLEADO"));
    t.Socio = rs.SiNo(QStringLiteral("SOCIO"));
    t.Otro = rs.SiNo(QStringLiteral("OTRO"));
    // Branches are matched by the owner's document, not by id, and are read only when SyA is on.
    // Either way a record that was found has at least one element in Sucursales.
    if (t.SyA) t.Sucursales = Sucursales(c_, t.IdDocumento);
    else t.Sucursales.emplace_back();
    return t;
}

namespace {
// The first row's id of a lookup, loaded whole; the empty record when none matches.
RegTercero PrimeroDe(DAO_Terceros& dao, clsConnAdmin& c, const QString& columna, const QString& valor) {
    // The column name goes into the SQL text, so it must be one of the fixed names passed in this
    // file; the value is bound. When several rows match, the lowest id wins.
    auto rs = c.Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE %1 = ? ORDER BY IDTERCERO LIMIT 1").arg(columna), valor);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    return dao.getTercero(static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO"))));
}
} // namespace

// Text columns compare without regard to case (Spanish letters included) on both engines.
RegTercero DAO_Terceros::getIdPorNombre(const QString& nombre) { return PrimeroDe(*this, c_, QStringLiteral("NOMBRE"), nombre); }
std::vector<RegTercero> DAO_Terceros::ProveedoresConNombre(const QString& parte, int limite) {
    std::vector<RegTercero> v;
    const QString texto = parte.trimmed();
    // Without this stop a blank text would become a pattern that matches every supplier's name.
    if (texto.isEmpty()) return v;
    // The typed text is a literal: LIKE's own wildcards in it match only themselves.
    auto rs = c_.Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE PROVEEDOR = 1 AND UPPER(NOMBRE) LIKE UPPER(CAST(? AS TEXT)) "
                                      "ESCAPE '\\' ORDER BY NOMBRE, IDTERCERO LIMIT ?"),
                       ModuleUtilidades::PatronContiene(texto), limite);
    // All ids are read before the first getTercero, so no other query runs between two steps of
    // `rs`. The vector keeps the order by name.
    std::vector<int> ids;
    for (; !rs.Eof(); rs.MoveNext()) ids.push_back(static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO"))));
    // Each supplier is loaded with its own queries, branches included, so the cost grows with
    // `limite`.
    for (int id : ids) v.push_back(getTercero(id));
    return v;
}

// Compares the whole number with the first phone only; Telefono2 is not searched.
RegTercero DAO_Terceros::getIdPorTelefono(const QString& telefono) {
    return PrimeroDe(*this, c_, QStringLiteral("TELEFONO1"), telefono);
}
RegTercero DAO_Terceros::getIdPorDocumento(const QString& documento) {
    return PrimeroDe(*this, c_, QStringLiteral("IDDOCUMENTO"), documento);
}

// Overwrites all five flags together, so the record must carry the roles to keep as well as the
// one that changes. An id without a row changes nothing, and the caller is not told.
void DAO_Terceros::setTipoTercero(const RegTercero& t) {
    c_.Ejecutar(QStringLiteral("UPDATE TERCEROS SET PROVEEDOR = ?, CLIENTE = ?, EMPLEADO = ?, SOCIO = ?, OTRO = ? WHERE IDTERCERO = ?"),
               t.Proveedor, t.Cliente, t.Empleado, t.Socio, t.Otro, t.IdTercero);
}

// --- Branches ---

bool DAO_Terceros::getSucursalPorNombre(const RegSucursal& s) {
    // The municipality is taken from s.Codigo and not from s.IdSyA: "05001" covers ids such as
    // "0500100003".
    return !c_.Query(QStringLiteral("SELECT 1 FROM SUCYAGEN WHERE NOMBRE = ? AND substr(IDSYA, 1, 5) = ? LIMIT 1"), s.Nombre, s.Codigo)
                .Eof();
}

// A given IdSyA is used as it is; otherwise the id is built from the municipality code. The
// owner's SyA flag is not changed here, and getTercero loads branches only when that flag is on.
QString DAO_Terceros::registrarSucursal(const RegTercero& owner, const RegSucursal& s) {
    DatosTercero::Exigir({{QStringLiteral("Nombre de la sucursal"), s.Nombre, DatosTercero::kLargoNombre},
                          {QStringLiteral("Dirección de la sucursal"), s.Direccion, DatosTercero::kLargoDireccion},
                          {QStringLiteral("Teléfono de la sucursal"), s.Telefono, DatosTercero::kLargoTelefono}});
    // Opened before the id is worked out, so that reading the highest id and inserting the next
    // one belong to the same transaction.
    auto tx = c_.Transaccion();
    QString id = s.IdSyA;
    if (id.isEmpty()) {
        // The code, when the caller has it, tells apart municipalities that share a name.
        QString codigo = s.Codigo;
        if (codigo.isEmpty()) {
            // When only the name is known and several municipalities share it, the lowest code is
            // taken.
            auto m = c_.Query(QStringLiteral("SELECT CODIGO FROM PSyAG WHERE NOMBREMUNICIPIO = ? ORDER BY CODIGO LIMIT 1"),
                              s.NombreMunicipio);
            if (ModuleRecordSet::RecordSetVacio(m)) return {};
            codigo = m.Texto(QStringLiteral("CODIGO"));
        }
        id = SiguienteIdSyA(c_, owner.IdDocumento, codigo);
    }
    // The queue needs the row's own ID, because IDSYA is numbered per owner: two owners in
    // municipality "05001" can both have "0500100001".
    const long long nuevo = c_.Query(QStringLiteral("INSERT INTO SUCYAGEN (IDSYA, TERCERO, idtercero, NOMBRE, Direccion, Telefono, "
                                                    "IDCLIENTE) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
                                     id, owner.IdDocumento, owner.IdTercero, s.Nombre, s.Direccion, s.Telefono, s.IdCliente)
                                .Entero(QStringLiteral("ID"));
    EncolarSucursal(c_, nuevo);
    tx.confirmar();
    return id;
}

// Changes the contact data only; the branch id and its owner serve to find the row and stay as
// they are. Texts that pass Exigir are written as given, so unlike modificar an empty one is not
// skipped.
void DAO_Terceros::modificarSucursal(const RegSucursal& s) {
    DatosTercero::Exigir({{QStringLiteral("Nombre de la sucursal"), s.Nombre, DatosTercero::kLargoNombre},
                          {QStringLiteral("Dirección de la sucursal"), s.Direccion, DatosTercero::kLargoDireccion},
                          {QStringLiteral("Teléfono de la sucursal"), s.Telefono, DatosTercero::kLargoTelefono}});
    auto tx = c_.Transaccion();
    // Both the id and the owner's document are needed to find the branch, since another owner may
    // have the same IDSYA. If several rows match, the one with the lowest ID is changed.
    auto rs = c_.Query(QStringLiteral("SELECT ID FROM SUCYAGEN WHERE IDSYA = ? AND TERCERO = ? ORDER BY ID"), s.IdSyA, s.Tercero);
    if (ModuleRecordSet::RecordSetVacio(rs))
        throw ErrorAviso(QStringLiteral("La sucursal %1 del tercero %2 ya no existe: no se modificó.").arg(s.IdSyA, s.Tercero));
    const long long id = rs.Entero(QStringLiteral("ID"));
    // Updating by ID touches just the row found above, and the same ID is then used to queue it.
    c_.Ejecutar(QStringLiteral("UPDATE SUCYAGEN SET Direccion = ?, Telefono = ?, NOMBRE = ? WHERE ID = ?"), s.Direccion, s.Telefono,
                s.Nombre, id);
    EncolarSucursal(c_, id);
    tx.confirmar();
}

// Does not join with PSyAG, so a branch with an unknown municipality is found too. IdTercero,
// Codigo and the municipality and department names are left unset.
RegSucursal DAO_Terceros::getSucursal(const QString& idSyA, const QString& documento) {
    auto rs = c_.Query(QStringLiteral("SELECT NOMBRE, IDSYA, TERCERO, Direccion, Telefono FROM SUCYAGEN WHERE TERCERO = ? AND IDSYA = ? "
                                      "ORDER BY ID"),
                       documento, idSyA);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    RegSucursal s;
    s.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    s.IdSyA = rs.Texto(QStringLiteral("IDSYA"));
    s.Tercero = rs.Texto(QStringLiteral("TERCERO"));
    s.Direccion = rs.Texto(QStringLiteral("Direccion"));
    s.Telefono = rs.Texto(QStringLiteral("Telefono"));
    return s;
}

Recordset DAO_Terceros::ListaPSyAGRs() {
    // Municipalities that share a name come in code order, so the first of them is the one
    // registrarSucursal picks by name.
    return c_.Query(QStringLiteral("SELECT CODIGO, NOMBREMUNICIPIO FROM PSyAG ORDER BY NOMBREMUNICIPIO, CODIGO"));
}
