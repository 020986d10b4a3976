/*
 * Keeps the access profiles, the functions granted to them and the lookup of the profile a person
 * holds, and decides which changes to them are refused. Writes that touch grants run in one
 * transaction together with a move of the rights counter; RefrescarDerechos compares that counter
 * with the version a user object carries and reloads its rights when they differ. The functions in
 * ProteccionAccesos write nothing: they return an empty text when a change may go ahead and the
 * message for the user when it may not, so they have to be asked before the write. Profile names
 * are compared without regard to case.
 */
#include "DAO_Accesos.h"

#include <functional>
#include <QStringList>
#include <QString>
#include <vector>

#include "DerechosPantalla.h"

#include "base/ConexionEstacion.h"
#include "base/ErrorAviso.h"
#include "base/ModuleRecordSet.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

#include <map>
#include <set>

namespace {

const QString kAdministrar = QString::fromLatin1(DAO_Accesos::kAdministrar);

// Inserts one grant per element, under the profile name the element itself carries. The habilitado
// flag is not looked at, so the list must hold only the functions to grant, with acceso already
// filled in.
void InsertarFunciones(clsConnAdmin& c, const std::vector<clsFuncion>& lista) {
    for (const clsFuncion& f : lista)
        c.Ejecutar(QStringLiteral("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) VALUES (?, ?)"), f.acceso, f.id);
}

// Runs the writes as one unit; a refused write keeps nothing and reaches the caller, whose
// error boundary tells the user once the unit is rolled back.
void EscribirEnUnidad(const std::function<void(clsConnAdmin&)>& escribir) {
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    escribir(c);
    tx.confirmar();
}

// Reads the count from the column named N, which a query passed here must therefore supply; an
// empty recordset counts as 0.
int Contar(plataforma::Recordset rs) { return ModuleRecordSet::RecordSetVacio(rs) ? 0 : static_cast<int>(rs.Entero(QStringLiteral("N"))); }

// Active grants of the function, to join with a profile name.
const QString kConcedeFuncion = QStringLiteral(
    "SELECT 1 FROM \"Acceso-Funcion\" A INNER JOIN FUNCIONES F ON F.ID = A.IDFUNCION "
    "WHERE F.Activa = 1 AND UPPER(F.FUNCION) = UPPER(?) AND UPPER(A.ACCESO) = UPPER(%1)");

} // namespace

// Proposes the profile with the fewest active functions, the lowest ID winning a tie: with counts
// of 5, 2 and 2 it is the earlier of the last two. COUNT(F.ID) skips the nulls of the left joins,
// so a profile with no grants, or only inactive ones, counts 0.
QString DAO_Accesos::accesoPropuesto() {
    auto rs = ConexionBD().Query(QStringLiteral(
        "SELECT P.ACCESO, COUNT(F.ID) AS N FROM ACCESOS P "
        "LEFT JOIN \"Acceso-Funcion\" A ON UPPER(A.ACCESO) = UPPER(P.ACCESO) "
        "LEFT JOIN FUNCIONES F ON F.ID = A.IDFUNCION AND F.Activa = 1 "
        "GROUP BY P.ID, P.ACCESO ORDER BY COUNT(F.ID), P.ID LIMIT 1"));
    if (rs.Eof()) return {};
    const QString acceso = rs.Texto(QStringLiteral("ACCESO"));
    // If even the smallest profile can manage access, nothing is proposed; the empty result is the
    // same as when there are no profiles.
    return concede(acceso, kAdministrar) ? QString() : acceso;
}

bool DAO_Accesos::existeAcceso(const QString& acceso) {
    return !ModuleRecordSet::RecordSetVacio(
        ConexionBD().Query(QStringLiteral("SELECT ACCESO FROM ACCESOS WHERE UPPER(ACCESO) = UPPER(?)"), acceso.trimmed()));
}

// Stores the name trimmed and in capitals, so " Caja " becomes "CAJA". A blank or existing name
// gives false. No grants are written here, and the rights counter stays where it is.
bool DAO_Accesos::crearAcceso(const QString& acceso) {
    const QString nombre = acceso.trimmed().toUpper();
    if (nombre.isEmpty() || existeAcceso(nombre)) return false;
    return ConexionBD().Ejecutar(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), nombre) == 1;
}

// Creates the profile together with its grants, so a failed insert leaves neither. False means the
// name was blank or taken and nothing was tried; a refused write throws instead.
bool DAO_Accesos::crearAcceso(const QString& acceso, const std::vector<clsFuncion>& lista) {
    const QString nombre = acceso.trimmed().toUpper();
    if (nombre.isEmpty() || existeAcceso(nombre)) return false;
    EscribirEnUnidad([&](clsConnAdmin& c) {
        c.Ejecutar(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), nombre);
        InsertarFunciones(c, lista);
        CambiaronDerechos(c);
    });
    return true;
}

// Replaces the whole set of grants rather than merging: a function missing from the list is lost,
// and an empty list leaves the profile with none. It returns true or throws, with the refusal text
// as an ErrorAviso.
bool DAO_Accesos::registrar(const std::vector<clsFuncion>& lista, const QString& acceso) {
    EscribirEnUnidad([&](clsConnAdmin& c) {
        // Every save of a profile's grants comes here, so no road lets a user raise the profile
        // she holds; read inside the unit, the grants it compares with are the ones replaced.
        if (const QString motivo = ProteccionAccesos::NoElevarPropio(acceso, lista); !motivo.isEmpty()) throw ErrorAviso(motivo);
        // Must stay after the check above: with the old grants already deleted, every active
        // function in the list would look like a new one.
        c.Ejecutar(QStringLiteral("DELETE FROM \"Acceso-Funcion\" WHERE UPPER(ACCESO) = UPPER(?)"), acceso);
        InsertarFunciones(c, lista);
        CambiaronDerechos(c);
    });
    return true;
}

// Removes the grants and the profile in one transaction. Rows in PW are not touched, so anyone
// still assigned to it would be left with the name of a profile that grants nothing;
// NoEliminarAcceso looks for such users.
void DAO_Accesos::eliminarAcceso(const QString& acceso) {
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    c.Ejecutar(QStringLiteral("DELETE FROM \"Acceso-Funcion\" WHERE UPPER(ACCESO) = UPPER(?)"), acceso);
    c.Ejecutar(QStringLiteral("DELETE FROM ACCESOS WHERE UPPER(ACCESO) = UPPER(?)"), acceso);
    CambiaronDerechos(c);
    tx.confirmar();
}

long long DAO_Accesos::VersionDerechos() { return kContadorDerechos.Leer(ConexionBD()); }

// Takes the connection of the running transaction so that the move is committed or undone with the
// change it announces. A change of grants without it would leave open sessions with their old
// rights.
void DAO_Accesos::CambiaronDerechos(clsConnAdmin& c) { kContadorDerechos.Mover(c); }

// Brings the user's rights up to date if the counter has moved. A user with a negative version, or
// a process without a database connection, keeps the rights already loaded.
bool DAO_Accesos::RefrescarDerechos(clsUsuario& u) {
    if (u.versionDerechos < 0 || !HayConexionBD()) return true;
    // Rights that cannot be read are neither held nor refused: the read's error reaches the
    // action's boundary, which tells it, and the action does not run.
    const long long v = VersionDerechos();
    if (v == u.versionDerechos) return true;
    DAO_Accesos a;
    // The profile and both lists are read into locals before the user is touched, so a failed read
    // leaves the old rights and version together and the next call tries again.
    const QString perfil = a.accesoDeUsuario(u.id);
    auto funciones = a.getListaFunciones(perfil);
    auto entidades = a.getListaEntidades(perfil);
    u.perfil = perfil;
    u.acceso.Funciones = std::move(funciones);
    u.acceso.Entidades = std::move(entidades);
    // This is the version read before the rights. If it was 7 and another change makes it 8 during
    // the reload, 7 is stored and the next call reloads; storing a fresh 8 could hide that change.
    u.versionDerechos = v;
    return true;
}

// Lists every active function, granted or not, with habilitado telling which ones the profile has.
// The list is keyed by function name, so of two active rows with the same name the later one in
// the query's order remains.
ColeccionFunciones DAO_Accesos::getListaFunciones(const QString& acceso) {
    ColeccionFunciones lista;
    auto rs = ConexionBD().Query(
        QStringLiteral("SELECT F.ID, F.FUNCION, F.ENTIDAD, CASE WHEN EXISTS (SELECT 1 FROM \"Acceso-Funcion\" A "
                       "WHERE A.IDFUNCION = F.ID AND UPPER(A.ACCESO) = UPPER(?)) THEN 1 ELSE 0 END AS Habilitado "
                       "FROM FUNCIONES F WHERE F.Activa = 1 ORDER BY F.ENTIDAD, F.FUNCION"),
        acceso);
    for (; !rs.Eof(); rs.MoveNext()) {
        clsFuncion f;
        f.acceso = acceso;
        f.Funcion = rs.Texto(QStringLiteral("FUNCION"));
        f.entidad = rs.Texto(QStringLiteral("ENTIDAD"));
        f.id = static_cast<int>(rs.Entero(QStringLiteral("ID")));
        // A blank profile has nothing enabled, even if grant rows with a blank name exist.
        f.habilitado = acceso.trimmed().isEmpty() ? false : rs.Entero(QStringLiteral("Habilitado")) != 0;
        lista[f.Funcion] = f;
    }
    return lista;
}

ColeccionEntidades DAO_Accesos::getListaEntidades(const QString& acceso) {
    // One row per entity with an active granted function of any profile; the count is this profile's.
    ColeccionEntidades lista;
    auto rs = ConexionBD().Query(
        QStringLiteral("SELECT F.ENTIDAD, SUM(CASE WHEN UPPER(A.ACCESO) = UPPER(?) THEN 1 ELSE 0 END) AS VALOR "
                       "FROM \"Acceso-Funcion\" A INNER JOIN FUNCIONES F ON F.ID = A.IDFUNCION "
                       "WHERE F.Activa = 1 GROUP BY F.ENTIDAD ORDER BY F.ENTIDAD"),
        acceso);
    // An entity granted only to other profiles has a VALOR of 0 and is listed as false; one that
    // no profile has a grant for is absent altogether.
    for (; !rs.Eof(); rs.MoveNext())
        lista[rs.Texto(QStringLiteral("ENTIDAD"))] = !acceso.trimmed().isEmpty() && rs.Entero(QStringLiteral("VALOR")) > 0;
    return lista;
}

QStringList DAO_Accesos::getAccesos() {
    QStringList l;
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT ACCESO FROM ACCESOS ORDER BY ID")); !rs.Eof(); rs.MoveNext())
        l << rs.Texto(QStringLiteral("ACCESO"));
    return l;
}

// An inactive function is not conceded even if its grant row is still there. The function is bound
// before the profile, following the order of the markers in kConcedeFuncion.
bool DAO_Accesos::concede(const QString& acceso, const QString& funcion) {
    return !ModuleRecordSet::RecordSetVacio(ConexionBD().Query(kConcedeFuncion.arg(QStringLiteral("?")), funcion, acceso));
}

// Counts the active functions that the first profile has and the second lacks. With 1, 2, 3
// against 2, 3 the result is 1, and with the arguments swapped it is 0, so comparing two profiles
// fully takes both directions.
int DAO_Accesos::funcionesQuePierde(const QString& desde, const QString& hacia) {
    return Contar(ConexionBD().Query(
        QStringLiteral("SELECT COUNT(*) AS N FROM \"Acceso-Funcion\" A INNER JOIN FUNCIONES F ON F.ID = A.IDFUNCION "
                       "WHERE F.Activa = 1 AND UPPER(A.ACCESO) = UPPER(?) AND NOT EXISTS (SELECT 1 FROM "
                       "\"Acceso-Funcion\" B WHERE B.IDFUNCION = A.IDFUNCION AND UPPER(B.ACCESO) = UPPER(?))"),
        desde, hacia));
}

int DAO_Accesos::usuariosDelAcceso(const QString& acceso) {
    return Contar(ConexionBD().Query(QStringLiteral("SELECT COUNT(*) AS N FROM PW WHERE UPPER(acceso) = UPPER(?)"), acceso));
}

// Counts the PW rows whose profile grants the function, leaving out one person and one profile.
// The function is bound last because its marker sits in the subquery, at the end of the text.
int DAO_Accesos::usuariosConFuncion(const QString& funcion, int exceptoIdtercero, const QString& exceptoAcceso) {
    return Contar(ConexionBD().Query(
        QStringLiteral("SELECT COUNT(*) AS N FROM PW P WHERE P.idtercero <> ? AND UPPER(COALESCE(P.acceso, '')) <> UPPER(?) "
                       "AND EXISTS (%1)")
            .arg(kConcedeFuncion.arg(QStringLiteral("P.acceso"))),
        exceptoIdtercero, exceptoAcceso, funcion));
}

int DAO_Accesos::accesosConFuncion(const QString& funcion, const QString& excepto) {
    return Contar(ConexionBD().Query(
        QStringLiteral("SELECT COUNT(*) AS N FROM ACCESOS C WHERE UPPER(C.ACCESO) <> UPPER(?) AND EXISTS (%1)")
            .arg(kConcedeFuncion.arg(QStringLiteral("C.ACCESO"))),
        excepto, funcion));
}

// If a person has several rows, the one with the lowest ID decides; a person without a row gives
// an empty profile.
QString DAO_Accesos::accesoDeUsuario(int idtercero) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT acceso FROM PW WHERE idtercero = ? ORDER BY ID"), idtercero);
    return ModuleRecordSet::RecordSetVacio(rs) ? QString() : rs.Texto(QStringLiteral("acceso"));
}

namespace ProteccionAccesos {

namespace {
// Written as the tail of a sentence, hence the lower case: the refusals that use it put their own
// beginning in front.
const QString kUnicoAdministrador = QStringLiteral(
    "es el único usuario que puede administrar los accesos («Modificar Accesos»); sin él nadie podría volver a hacerlo. "
    "Dé antes un acceso con ese derecho a otra persona.");

const QString kSinDerechoAccesos =
    QStringLiteral("Dar o cambiar el acceso de una persona requiere el derecho «Modificar Accesos».");

// Whether, without the profile's grant of kAdministrar, nobody could manage access any more.
bool UltimoAccesoAdministrador(DAO_Accesos& dao, const QString& acceso) {
    // Another profile with the right is not enough; somebody must hold it. If two profiles grant
    // it but all the users who have it are in this one, the user count is 0 and this is still the
    // last.
    return dao.concede(acceso, kAdministrar) &&
           (dao.accesosConFuncion(kAdministrar, acceso) == 0 || dao.usuariosConFuncion(kAdministrar, -1, acceso) == 0);
}
} // namespace

QString NoEliminarUsuario(int idtercero) {
    // The test for a positive number keeps a session without a user, with id 0, from matching a
    // person numbered 0.
    if (idtercero > 0 && idtercero == UsuarioSesion().id)
        return QStringLiteral("No puede eliminar su propio registro: es el usuario que tiene la sesión abierta.");
    DAO_Accesos dao;
    if (dao.concede(dao.accesoDeUsuario(idtercero), kAdministrar) && dao.usuariosConFuncion(kAdministrar, idtercero, {}) == 0)
        return QStringLiteral("No se puede eliminar: ") + kUnicoAdministrador;
    return {};
}

// The order of the checks matters: an unchanged profile passes even for a user who may not manage
// access, then comes the right itself, then the limits on one's own profile, and last the survival
// of an administrator.
QString NoCambiarAcceso(int idtercero, const QString& nuevo) {
    DAO_Accesos dao;
    const QString actual = dao.accesoDeUsuario(idtercero);
    if (actual.compare(nuevo, Qt::CaseInsensitive) == 0) return {};
    // A profile is a set of rights: only who may manage rights gives another one.
    if (!DerechosPantalla::Tiene({DAO_Accesos::kAdministrar})) return kSinDerechoAccesos;
    const bool propio = idtercero > 0 && idtercero == UsuarioSesion().id;
    // Together with the reverse test below, this lets users change their own profile only to one
    // with exactly the same active functions.
    if (propio && dao.funcionesQuePierde(actual, nuevo) > 0)
        return QStringLiteral("No puede quitarse derechos a sí mismo: el acceso %1 no tiene todas las funciones de %2, "
                              "el suyo. Otro usuario con ese derecho puede cambiarlo.")
            .arg(nuevo, actual);
    // Nor does anyone raise their own rights, whatever right they hold.
    if (propio && dao.funcionesQuePierde(nuevo, actual) > 0)
        return QStringLiteral("No puede darse derechos a sí mismo: el acceso %1 tiene funciones que %2, el suyo, no tiene. "
                              "Otro usuario con ese derecho puede cambiarlo.")
            .arg(nuevo, actual);
    // Only a move from a profile with the right to one without it can remove the last
    // administrator, so the other users are counted just in that case.
    if (dao.concede(actual, kAdministrar) && !dao.concede(nuevo, kAdministrar) &&
        dao.usuariosConFuncion(kAdministrar, idtercero, {}) == 0)
        return QStringLiteral("No se puede cambiar el acceso: ") + kUnicoAdministrador;
    return {};
}

QString NoAsignarAcceso(const QString& nuevo) {
    // Without the right to manage rights, a new person gets the profile proposed for them and
    // no other: registering someone would otherwise hand out any profile.
    if (DerechosPantalla::Tiene({DAO_Accesos::kAdministrar})) return {};
    // When no profile is proposed, the comparison is with an empty text, and only an empty profile
    // passes.
    if (nuevo.compare(DAO_Accesos().accesoPropuesto(), Qt::CaseInsensitive) == 0) return {};
    return kSinDerechoAccesos;
}

// The flag says whether the grants about to be saved still include the right to manage access; if
// they do, there is nothing to check.
QString NoGuardarFunciones(const QString& acceso, bool administra) {
    DAO_Accesos dao;
    if (!administra && UltimoAccesoAdministrador(dao, acceso))
        return QStringLiteral("No se puede quitar «Modificar Accesos» al acceso %1: ningún otro acceso de un usuario "
                              "podría volver a administrar los accesos.")
            .arg(acceso);
    return {};
}

// Refuses new grants that would add active functions to the session user's own profile. Taking
// functions away is not refused here, nor is any change to another profile.
QString NoElevarPropio(const QString& acceso, const std::vector<clsFuncion>& lista) {
    const clsUsuario& u = UsuarioSesion();
    if (u.id <= 0) return {};
    DAO_Accesos dao;
    // The profile is read from the database, not from the session's copy, which may be older than
    // the last change.
    if (dao.accesoDeUsuario(u.id).trimmed().compare(acceso.trimmed(), Qt::CaseInsensitive) != 0) return {};
    // The active functions the profile grants now, and the active ones the new grants add.
    std::set<long long> actuales;
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT A.IDFUNCION FROM \"Acceso-Funcion\" A INNER JOIN FUNCIONES F ON F.ID = A.IDFUNCION "
                                                     "WHERE F.Activa = 1 AND UPPER(A.ACCESO) = UPPER(?)"),
                                      acceso.trimmed());
         !rs.Eof(); rs.MoveNext())
        actuales.insert(rs.Entero(QStringLiteral("IDFUNCION")));
    std::map<long long, QString> activas;
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT ID, FUNCION FROM FUNCIONES WHERE Activa = 1")); !rs.Eof(); rs.MoveNext())
        activas[rs.Entero(QStringLiteral("ID"))] = rs.Texto(QStringLiteral("FUNCION"));
    QStringList nuevas;
    // If the profile grants 1 and 2 and the list brings 2, 5 and 9, with 9 inactive, only 5 is
    // reported. The contains test keeps a repeated function from being named twice.
    for (const clsFuncion& f : lista) {
        const auto a = activas.find(f.id);
        if (a != activas.end() && !actuales.count(f.id) && !nuevas.contains(u'«' + a->second + u'»')) nuevas << u'«' + a->second + u'»';
    }
    if (nuevas.isEmpty()) return {};
    return QStringLiteral("No puede darse derechos a sí mismo: el acceso %1 es el suyo y no tiene %2. Otro usuario con el "
                          "derecho «Modificar Accesos» puede dárselos.")
        .arg(acceso.trimmed(), nuevas.join(QStringLiteral(", ")));
}

// Users are counted first, so the administrator check at the end is reached only for a profile
// that nobody holds.
QString NoEliminarAcceso(const QString& acceso) {
    DAO_Accesos dao;
    const int usuarios = dao.usuariosDelAcceso(acceso);
    if (usuarios == 1)
        return QStringLiteral("No se puede eliminar el acceso %1: lo tiene un usuario. Asígnele antes otro acceso en "
                              "«Acceso».")
            .arg(acceso);
    if (usuarios > 1)
        return QStringLiteral("No se puede eliminar el acceso %1: lo tienen %2 usuarios. Asígneles antes otro acceso en "
                              "«Acceso».")
            .arg(acceso)
            .arg(usuarios);
    if (UltimoAccesoAdministrador(dao, acceso))
        return QStringLiteral("No se puede eliminar el acceso %1: es el único con el que se pueden administrar los "
                              "accesos («Modificar Accesos»).")
            .arg(acceso);
    return {};
}

} // namespace ProteccionAccesos
