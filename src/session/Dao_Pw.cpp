/*
 * Keeps the users table PW: it checks the typed login text against stored hashes, writes the staff
 * rows and answers the people lists. Logins and approvals meet in BuscarPorClave, which splits the
 * text into number and key and yields one row or none; approvals first pass the wait kept by
 * IntentosClave. Creating, changing or removing a user runs in one transaction: refusals come
 * first, then PW and the message for the central server, and confirmar last, so an early return
 * leaves the unit unconfirmed. Changes and removals also bump the rights counter inside that unit.
 * The lists are plain queries, except that ListaTercerosIII also refills the list shared through
 * DocumentosTerceros.
 */
#include "Dao_Pw.h"
#include "ClavePersonal.h"
#include "DAO_Accesos.h"
#include "EsquemaSession.h"
#include "IntentosClave.h"

#include "base/DAO_Comunicaciones.h"
#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/DatosTercero.h"
#include "base/FechaDeTrabajo.h"
#include "base/FuentesListas.h"
#include "base/ErrorAviso.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "parties/DAO_Terceros.h"
#include "base/PatronLike.h"
#include "platform/ErrorBD.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

using plataforma::Recordset;

using ModuleUtilidades::PatronContiene;

// One list for the whole process, handed out by reference. The next ListaTercerosIII replaces its
// contents, so a caller that needs the documents for longer must copy them.
QStringList& DocumentosTerceros() {
    static QStringList documentos;
    return documentos;
}

// An empty setting counts as unset and gives way to the built-in key, so NuevoUsuario and
// InicializarClave do not store the hash of an empty key.
QString Dao_Pw::ClaveInicial() {
    const QString c = DAO_XX0100().getVariable(QStringLiteral("Clave Inicial"));
    return c.isEmpty() ? QString::fromLatin1(kClaveInicialPredeterminada) : c;
}

// Loaded from disk on each call. QImage does not throw when the file is missing: the result is
// then a null image.
QImage Dao_Pw::ImagenPredeterminada() {
    return QImage(ModuleUtilidades::RutaAplicacion() + QStringLiteral("/imagenes/imgt0/1.jpg"));
}

namespace {

// Inside a caller's unit a failure must roll the whole unit back before anything is shown,
// and a lost server is the error boundary's to report and retry.
bool DelLlamador(const plataforma::ErrorBD& e) { return ConexionBD().EnTransaccion() || plataforma::EsConexionPerdida(e); }

// A Jet pattern for LIKE ? ESCAPE '\': its * and ? become the engines' wildcards, and the
// engines' own % and _ stay literal, as they were under Jet.
QString PatronJet(const QString& patron) {
    // One pass over the characters, so a % put in for * is not escaped afterwards. For example
    // 10*_5? becomes 10%\_5_ : the star and the question mark turn into wildcards, the typed
    // underscore gets its backslash. Nothing is added at the ends, so a pattern without wildcards
    // has to match the whole text.
    QString t;
    for (const QChar c : patron) {
        if (c == u'*') t += u'%';
        else if (c == u'?') t += u'_';
        else if (c == u'\\' || c == u'%' || c == u'_') t += QStringLiteral("\\") + c;
        else t += c;
    }
    return t;
}

// "101" followed by the key: the number and the key, or false when the text has no number.
bool SepararTexto(const QString& texto, int* numero, QString* clave) {
    // At least one character must follow the three digits: "205ab9" gives 205 and "ab9", while
    // "205" alone fails and leaves both outputs untouched. The dot option lets a line break be
    // part of the key, so the key is taken whole.
    static const QRegularExpression re(QStringLiteral(R"(^(\d{3})(.+)$)"), QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(texto);
    if (!m.hasMatch()) return false;
    *numero = m.captured(1).toInt();
    *clave = m.captured(2);
    return true;
}

// A number that several rows share (an older database) lets each person in by their own key;
// a key two of them share cannot tell who typed it: nobody logs in with it, and whoever typed
// it is told why.
ErrorAviso NumeroRepetido(int numero) {
    // Padded to three digits, as the number is typed: 7 is shown as 007.
    return ErrorAviso(QStringLiteral("El número %1 está asignado a más de un usuario con esta misma clave: no se puede ingresar "
                                     "con ella hasta que se corrija en el registro de personal (Supervisor, Acceso).")
                          .arg(numero, 3, 10, QLatin1Char('0')),
                      IconoMensaje::Advertencia);
}

// The row of that number whose key matches. Every row of the number is checked, and a number
// nobody has costs one check as well: the time of the answer tells no number apart.
Recordset BuscarPorClave(const QString& texto, QString* claveTecleada) {
    int numero = 0;
    QString clave;
    if (!SepararTexto(texto, &numero, &clave)) return {};
    auto rs = ConexionBD().Query(QStringLiteral("SELECT ID, pw FROM PW WHERE IdEmpleado = ? ORDER BY ID"), numero);
    if (rs.Eof()) {
        ClavePersonal::VerificarSinUsuario(clave);
        return {};
    }
    // Gathers the IDs of the matching rows without stopping at the first, since the count decides.
    // With two rows under 205 whose keys are "ab" and "cd", typing "205cd" collects one ID and
    // goes on; if both keys were "cd" it collects two and NumeroRepetido is thrown.
    std::vector<long long> aciertos;
    for (; !rs.Eof(); rs.MoveNext())
        if (ClavePersonal::Verificar(clave, rs.Texto(QStringLiteral("pw")))) aciertos.push_back(rs.Entero(QStringLiteral("ID")));
    if (aciertos.empty()) return {};
    if (aciertos.size() > 1) throw NumeroRepetido(numero);
    // Filled in once a single row has matched; on a miss or a repeated key the caller's text stays
    // as it was. ValidarClave passes null because it has no use for the key.
    if (claveTecleada) *claveTecleada = clave;
    // The first query fetched just ID and pw, so the full row is read now, by ID, because the
    // number alone may point to several rows.
    return ConexionBD().Query(QStringLiteral("SELECT * FROM PW WHERE ID = ?"), aciertos.front());
}

// Needs a recordset standing on a row that carries all these columns, hence the SELECT * in its
// callers and their empty check beforehand. Pw and Imagen are left at their defaults: the hash
// does not travel in the record, and getPw adds the photograph itself.
RegUsuario LeerRegistro(const Recordset& rs) {
    RegUsuario r;
    r.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("idtercero")));
    r.IdEmpleado = static_cast<int>(rs.Entero(QStringLiteral("IdEmpleado")));
    r.Nombre = rs.Texto(QStringLiteral("Nombre"));
    r.Documento = rs.Texto(QStringLiteral("Documento"));
    r.Nick = rs.Texto(QStringLiteral("nick"));
    r.Acceso = rs.Texto(QStringLiteral("acceso"));
    r.Labor = rs.Texto(QStringLiteral("labor"));
    r.Lugar = rs.Texto(QStringLiteral("lugar"));
    r.Fecha = rs.Texto(QStringLiteral("Fecha"));
    r.Base = rs.Real(QStringLiteral("Base"));
    r.Telefono = rs.Texto(QStringLiteral("Telefono"));
    r.Direccion = rs.Texto(QStringLiteral("Direccion"));
    return r;
}

// The user's row goes to the central server with its key only as the stored hash.
void EncolarUsuario(int idtercero) {
    // Reads the row back from the table, so it has to run after the Update; called earlier it
    // would announce the old values, or nothing for a new user.
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM PW WHERE idtercero = ? ORDER BY ID"), idtercero);
    if (!ModuleRecordSet::RecordSetVacio(rs))
        DAO_Comunicaciones().setRegistro(rs, 25, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
}

// Any row holding that number; the register gives one number to one person only.
bool NumeroOcupado(clsConnAdmin& c, int numero) {
    // Takes the caller's connection so that the check belongs to the same transaction as the write
    // that depends on it.
    return !ModuleRecordSet::RecordSetVacio(c.Query(QStringLiteral("SELECT ID FROM PW WHERE IdEmpleado = ?"), numero));
}

// The texts of a staff member pass the rule of every third party's texts before anything is written.
void ExigirDatos(const RegUsuario& r) {
    // Each entry joins a field's label, its text and its length limit; the alias shares the limit
    // of the name. Both writers call this before opening their transaction.
    DatosTercero::Exigir({{QStringLiteral("Nombre"), r.Nombre, DatosTercero::kLargoNombre},
                          {QStringLiteral("Documento"), r.Documento, DatosTercero::kLargoDocumento},
                          {QStringLiteral("Alias"), r.Nick, DatosTercero::kLargoNombre},
                          {QStringLiteral("Dirección"), r.Direccion, DatosTercero::kLargoDireccion},
                          {QStringLiteral("Teléfono"), r.Telefono, DatosTercero::kLargoTelefono}});
}

// Used when the third party does not exist yet. The id it carries is the one received, perhaps 0;
// the id that counts afterwards is the one registrar returns.
RegTercero TerceroDeUsuario(const RegUsuario& r) {
    RegTercero t;
    t.IdTercero = r.IdTercero;
    t.Nombre = r.Nombre.toUpper();
    t.Direccion = r.Direccion;
    t.IdDocumento = r.Documento;
    t.Telefono1 = r.Telefono;
    t.Empleado = true;
    return t;
}

} // namespace

// A malformed text, an unknown number and a wrong key all end in the same empty user, so callers
// test Nombre. On a match it fills identity, profile, rights, photograph and the flag for a
// pending key change.
clsUsuario Dao_Pw::getUsuarioClave(const QString& Clave) {
    clsUsuario u;
    QString clave;
    Recordset rs = BuscarPorClave(Clave, &clave);
    if (ModuleRecordSet::RecordSetVacio(rs)) return u;
    u.Nombre(rs.Texto(QStringLiteral("Nombre")));
    u.nick = rs.Texto(QStringLiteral("nick"));
    u.Documento(rs.Texto(QStringLiteral("Documento")));
    u.id = static_cast<int>(rs.Entero(QStringLiteral("idtercero")));
    u.IdEmpleado = static_cast<int>(rs.Entero(QStringLiteral("IdEmpleado")));
    u.perfil = rs.Texto(QStringLiteral("acceso"));
    // Read before the rights, so a change made meanwhile is picked up at the first action.
    u.versionDerechos = DAO_Accesos::VersionDerechos();
    // The rights are loaded into the user object from the profile's name. They stay as loaded
    // until DAO_Accesos::RefrescarDerechos finds that the counter has moved past versionDerechos.
    DAO_Accesos accesos;
    u.acceso.Funciones = accesos.getListaFunciones(u.perfil);
    u.acceso.Entidades = accesos.getListaEntidades(u.perfil);
    u.labor = rs.Texto(QStringLiteral("labor"));
    if (!ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), u.Imagen)) u.Imagen = ImagenPredeterminada();
    u.DebeCambiarClave = rs.Entero(QStringLiteral("CambiarClave")) != 0;
    // A row still holding a key in clear gets it hashed on its first login.
    const QString guardada = rs.Texto(QStringLiteral("pw"));
    // What gets hashed is the part after the number, which has just matched this row. Hashing the
    // whole typed text would make the next login fail, because Verificar is given the key without
    // its number.
    if (!ClavePersonal::EsCifrada(guardada))
        ConexionBD().Ejecutar(QStringLiteral("UPDATE PW SET pw = ? WHERE ID = ?"), ClavePersonal::Cifrar(clave),
                             rs.Entero(QStringLiteral("ID")));
    return u;
}

// Writes the seconds left even when there is no wait, so a caller's `espera` never keeps an old
// value. With 30 seconds left it gets 30 and the answer is true; with none it gets 0 and the
// answer is false.
bool Dao_Pw::EsperaAprobacion(const QString& texto, int* espera) {
    const int s = IntentosClave::Espera(IntentosClave::Numero(texto));
    if (espera) *espera = s;
    return s > 0;
}

// The wait comes before the key is looked at, so a try made during it neither checks nor counts. A
// right key clears the count even if the user must still change it, since that refusal is no miss.
// A key repeated under one number leaves by exception, before either Fallo or Acierto.
clsUsuario Dao_Pw::AutorizarClave(const QString& texto, int* espera) {
    if (EsperaAprobacion(texto, espera)) return {};
    clsUsuario u = getUsuarioClave(texto);
    if (u.Nombre().isEmpty()) IntentosClave::Fallo(IntentosClave::Numero(texto));
    else IntentosClave::Acierto(IntentosClave::Numero(texto));
    // Whoever is still on an initial key (new or reset) authorises nothing: every employee knows it.
    if (u.DebeCambiarClave) return {};
    return u;
}

// Follows the steps of AutorizarClave but works on the row itself, so no rights or photograph are
// loaded.
RegUsuario Dao_Pw::ValidarClave(const QString& texto, int* espera) {
    // An approval key is tried under the same wait as the login: its misses count against the number.
    if (EsperaAprobacion(texto, espera)) return {};
    Recordset rs = BuscarPorClave(texto, nullptr);
    if (ModuleRecordSet::RecordSetVacio(rs)) {
        IntentosClave::Fallo(IntentosClave::Numero(texto));
        return {};
    }
    IntentosClave::Acierto(IntentosClave::Numero(texto));
    // A user still on an initial key (new or reset) approves nothing: that key is known to all.
    if (rs.Entero(QStringLiteral("CambiarClave")) != 0) return {};
    RegUsuario r = LeerRegistro(rs);
    // The record leaves without the person's id and document. A caller tells a match by Nombre,
    // since IdTercero is 0 for a hit and a miss alike.
    r.IdTercero = 0;
    r.Documento.clear();
    return r;
}

// When the person has several rows, the one with the lowest ID answers, the same row
// ModificarUsuario edits. No default picture is put in here, unlike at login.
RegUsuario Dao_Pw::getPw(int idtercero) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM PW WHERE idtercero = ? ORDER BY ID"), idtercero);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    RegUsuario r = LeerRegistro(rs);
    ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), r.Imagen);
    return r;
}

// Case does not matter, and among people of the same name the row with the lowest ID answers.
// Phone and address are blanked before the record is handed out; getPw is the call that returns
// them.
RegUsuario Dao_Pw::getUsuarioNombre(const QString& nombre) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM PW WHERE UPPER(Nombre) = UPPER(?) ORDER BY ID"), nombre);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    RegUsuario r = LeerRegistro(rs);
    r.Telefono.clear();
    r.Direccion.clear();
    return r;
}

// A name without a row and a row without a photograph both get the default picture. Database
// errors reach the caller here, whereas getImagenDocumento can absorb them.
void Dao_Pw::getImagen(const QString& nombre, QImage& imagen) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT Imagen FROM PW WHERE UPPER(Nombre) = UPPER(?) ORDER BY ID"), nombre);
    if (!ModuleRecordSet::RecordSetVacio(rs) && !rs.Binario(QStringLiteral("Imagen")).isEmpty())
        ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), imagen);
    else
        imagen = ImagenPredeterminada();
}

void Dao_Pw::getImagenDocumento(const QString& documento, const QString& nombre, QImage& imagen) {
    try {
        auto rs = ConexionBD().Query(
            QStringLiteral("SELECT Imagen FROM PW WHERE Documento = ? AND UPPER(Nombre) = UPPER(?) ORDER BY ID"), documento,
            nombre);
        if (!ModuleRecordSet::RecordSetVacio(rs) && !rs.Binario(QStringLiteral("Imagen")).isEmpty() &&
            ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), imagen))
            return;
    } catch (const plataforma::ErrorBD& e) {
        // Rethrown inside a transaction or when the connection is lost; any other database error
        // falls through to the default picture, as a missing photograph does.
        if (DelLlamador(e)) throw;
    }
    imagen = ImagenPredeterminada();
}

// Checks both refusals, settles the third party, adds the PW row, queues it and confirms. The
// order matters: the PW row and the queued message need the idtercero, which may be known only
// after registrar.
int Dao_Pw::NuevoUsuario(RegUsuario& r, const QImage& foto) {
    ExigirDatos(r);
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    // An IdTercero of 0 means a person not registered yet, so there is no user row to look for.
    if (r.IdTercero > 0 &&
        !ModuleRecordSet::RecordSetVacio(c.Query(QStringLiteral("SELECT ID FROM PW WHERE idtercero = ?"), r.IdTercero)))
        return 0;
    if (NumeroOcupado(c, r.IdEmpleado)) return 0;
    DAO_Terceros terceros;
    RegTercero existente = terceros.getTercero(r.IdTercero);
    if (!existente.Nombre.isEmpty()) {
        // Keep what the third party already holds (birth date, client code, branches).
        existente.Nombre = r.Nombre.toUpper();
        // A blank field means "not given" and keeps what the third party holds; the name has no
        // such test and is always replaced.
        if (!r.Documento.trimmed().isEmpty()) existente.IdDocumento = r.Documento;
        if (!r.Direccion.trimmed().isEmpty()) existente.Direccion = r.Direccion;
        if (!r.Telefono.trimmed().isEmpty()) existente.Telefono1 = r.Telefono;
        existente.Empleado = true;
        terceros.modificar(existente);
    } else {
        // The new id is written into the caller's record too, because the row, the queued message
        // and the return value below all use it.
        r.IdTercero = terceros.registrar(TerceroDeUsuario(r));
    }
    // Meant to return no rows: it supplies the table's columns for AddNew without loading the
    // staff.
    auto rs = c.Query(QStringLiteral("SELECT * FROM PW WHERE ID < 0"));
    rs.AddNew();
    rs.Asignar(QStringLiteral("idtercero"), r.IdTercero);
    rs.Asignar(QStringLiteral("acceso"), r.Acceso);
    rs.Asignar(QStringLiteral("Base"), r.Base);
    rs.Asignar(QStringLiteral("Fecha"), FechaDeTrabajo().FechaSistemaTexto);
    rs.Asignar(QStringLiteral("IdEmpleado"), r.IdEmpleado);
    rs.Asignar(QStringLiteral("labor"), r.Labor);
    rs.Asignar(QStringLiteral("lugar"), QStringLiteral("COLOMBIA"));
    rs.Asignar(QStringLiteral("nick"), r.Nick);
    rs.Asignar(QStringLiteral("Nombre"), r.Nombre.trimmed().toUpper());
    rs.Asignar(QStringLiteral("Documento"), r.Documento.trimmed());
    // Address and phone are stored with a leading space, so an empty one becomes a single space.
    // ModificarUsuario writes them without it, so comparisons should trim.
    rs.Asignar(QStringLiteral("Direccion"), QStringLiteral(" ") + r.Direccion);
    rs.Asignar(QStringLiteral("Telefono"), QStringLiteral(" ") + r.Telefono);
    // The initial key goes in hashed and with CambiarClave at 1, so it can log in but ValidarClave
    // and AutorizarClave give it no approval until CambiarClave clears the flag.
    rs.Asignar(QStringLiteral("pw"), ClavePersonal::Cifrar(ClaveInicial()));
    rs.Asignar(QStringLiteral("CambiarClave"), 1);
    rs.Asignar(QStringLiteral("Actualiza"), QStringLiteral("X"));
    if (!foto.isNull()) ModuleUtilidades::GuardarImagenCampo(rs, QStringLiteral("Imagen"), foto);
    rs.Update();
    EncolarUsuario(r.IdTercero);
    tx.confirmar();
    return r.IdTercero;
}

// Edits the person's first row by ID and brings the third party's data in line. The key, its flag
// and the Fecha column are not touched; a null photograph keeps the stored one.
bool Dao_Pw::ModificarUsuario(const RegUsuario& r, const QImage& foto) {
    ExigirDatos(r);
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    auto rs = c.Query(QStringLiteral("SELECT * FROM PW WHERE idtercero = ? ORDER BY ID"), r.IdTercero);
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    // A number shared before the register refused it stays with its people; only a move onto
    // someone else's number is refused.
    if (r.IdEmpleado != rs.Entero(QStringLiteral("IdEmpleado")) && NumeroOcupado(c, r.IdEmpleado)) return false;
    // Asked before the row changes, because this very edit may end the last repetition. Asked
    // afterwards, the answer would be no and AsegurarNumeroUnico would be skipped just when it is
    // due.
    const bool repetidos = HayNumerosRepetidos(c);
    DAO_Terceros terceros;
    RegTercero t = terceros.getTercero(r.IdTercero);
    // A person without a third party record gets none created here; the PW row is still updated.
    if (!t.Nombre.isEmpty()) {
        t.Nombre = r.Nombre.trimmed().toUpper();
        if (!r.Documento.trimmed().isEmpty()) t.IdDocumento = r.Documento.trimmed();
        if (!r.Direccion.trimmed().isEmpty()) t.Direccion = r.Direccion;
        if (!r.Telefono.trimmed().isEmpty()) t.Telefono1 = r.Telefono;
        t.Empleado = true;
        terceros.modificar(t);
    }
    rs.Edit();
    rs.Asignar(QStringLiteral("acceso"), r.Acceso);
    rs.Asignar(QStringLiteral("Base"), r.Base);
    rs.Asignar(QStringLiteral("labor"), r.Labor);
    rs.Asignar(QStringLiteral("lugar"), r.Lugar);
    rs.Asignar(QStringLiteral("nick"), r.Nick);
    rs.Asignar(QStringLiteral("Nombre"), r.Nombre.trimmed().toUpper());
    rs.Asignar(QStringLiteral("Documento"), r.Documento.trimmed());
    rs.Asignar(QStringLiteral("IdEmpleado"), r.IdEmpleado);
    rs.Asignar(QStringLiteral("Direccion"), r.Direccion);
    rs.Asignar(QStringLiteral("Telefono"), r.Telefono);
    rs.Asignar(QStringLiteral("Actualiza"), QStringLiteral("X"));
    if (!foto.isNull()) ModuleUtilidades::GuardarImagenCampo(rs, QStringLiteral("Imagen"), foto);
    rs.Update();
    EncolarUsuario(r.IdTercero);
    if (repetidos) AsegurarNumeroUnico(c);
    // Bumped on each save, whether or not the profile changed, and inside the transaction, so the
    // new profile and the signal to reload rights are confirmed together.
    DAO_Accesos::CambiaronDerechos(c);
    tx.confirmar();
    return true;
}

// Walks the used numbers in order beside a candidate and stops at the first gap: 101, 102, 104
// gives 103, and an empty table gives 101. DISTINCT is needed because a shared number, 101 twice,
// would look like a gap at 102. With all of 101 to 999 taken the candidate ends at 1000 and the
// answer is 0.
int Dao_Pw::NuevoIdempleado() {
    auto rs = ConexionBD().Query(QStringLiteral(
        "SELECT DISTINCT IdEmpleado FROM PW WHERE Nombre <> '*' AND IdEmpleado BETWEEN 101 AND 999 ORDER BY IdEmpleado"));
    int candidato = 101;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.Entero(QStringLiteral("IdEmpleado")) != candidato) break;
        ++candidato;
    }
    return candidato > 999 ? 0 : candidato;
}

// True when the number is free or already the person's own. For a number several rows share, the
// row with the lowest ID decides.
bool Dao_Pw::ValidaIdEmpleado(int idtercero, int IdEmpleado) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT idtercero FROM PW WHERE IdEmpleado = ? ORDER BY ID"), IdEmpleado);
    return ModuleRecordSet::RecordSetVacio(rs) || rs.Entero(QStringLiteral("idtercero")) == idtercero;
}

bool Dao_Pw::InicializarClave(int idtercero) {
    return ConexionBD().Ejecutar(QStringLiteral("UPDATE PW SET pw = ?, CambiarClave = 1 WHERE idtercero = ?"),
                                 ClavePersonal::Cifrar(ClaveInicial()), idtercero) > 0;
}

// Expects the bare key, without the employee number: login compares what follows the three digits,
// so a key stored with its number would not match.
bool Dao_Pw::CambiarClave(int idtercero, const QString& clave) {
    return ConexionBD().Ejecutar(QStringLiteral("UPDATE PW SET pw = ?, CambiarClave = 0 WHERE idtercero = ?"),
                                ClavePersonal::Cifrar(clave), idtercero) > 0;
}

void Dao_Pw::Eliminar(int IdEmpleado) {
    // Every row removed is announced, not only the first one of the number.
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    // Read before the DELETE, since the announcement needs the contents of the rows.
    auto rs = c.Query(QStringLiteral("SELECT * FROM PW WHERE IdEmpleado = ? ORDER BY ID"), IdEmpleado);
    if (!ModuleRecordSet::RecordSetVacio(rs))
        DAO_Comunicaciones().insertarRegistros(rs, 25, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    // More than one row under this number means it was repeated, so the count answers here without
    // searching the whole table as EliminarUsuario does.
    const bool repetidos = rs.RecordCount() > 1;
    c.Ejecutar(QStringLiteral("DELETE FROM PW WHERE IdEmpleado = ?"), IdEmpleado);
    if (repetidos) AsegurarNumeroUnico(c);
    DAO_Accesos::CambiaronDerechos(c);
    tx.confirmar();
}

int Dao_Pw::NuevoIdMesero() {
    // An aggregate always gives its one row; only an unreadable table stops it.
    ConexionBD().Query(QStringLiteral("SELECT MAX(IdEmpleado) AS num FROM PW"));
    return 101;
}

bool Dao_Pw::EliminarUsuario(int idtercero) {
    // Id 0 stands for "no person" in these records, ValidarClave's included, so it must not reach
    // the DELETE.
    if (idtercero <= 0) return false;
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    auto rs = c.Query(QStringLiteral("SELECT * FROM PW WHERE idtercero = ? ORDER BY ID"), idtercero);
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    DAO_Comunicaciones().insertarRegistros(rs, 25, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    // As in ModificarUsuario, asked before the write, because the DELETE may remove the last
    // repetition.
    const bool repetidos = HayNumerosRepetidos(c);
    c.Ejecutar(QStringLiteral("DELETE FROM PW WHERE idtercero = ?"), idtercero);
    if (repetidos) AsegurarNumeroUnico(c);
    DAO_Accesos::CambiaronDerechos(c);
    tx.confirmar();
    return true;
}

// The type comes from the profile, whatever its case. A row without a profile falls into the ELSE
// and counts as FUNCIONARIO, and so does a customer.
Recordset Dao_Pw::UsuariosFiltro(const QString& texto) {
    return ConexionBD().Query(QStringLiteral("SELECT Nombre, CASE WHEN UPPER(acceso) = 'PROVEEDOR' THEN 'PROVEEDOR' ELSE "
                                             "'FUNCIONARIO' END AS tipo FROM PW WHERE Nombre LIKE ? ESCAPE '\\' ORDER BY ID"),
                              PatronContiene(texto));
}

Recordset Dao_Pw::propieadadesUsuario(const QString& nombreUsuario) {
    // Every column but the key: its hash would give a key of four characters away in minutes.
    return ConexionBD().Query(QStringLiteral("SELECT idtercero, IdEmpleado, Nombre, nick, Documento, acceso, labor, Base, "
                                             "Fecha, lugar, Telefono, Direccion, Actualiza, Imagen, ID, CambiarClave "
                                             "FROM PW WHERE UPPER(Nombre) = UPPER(?) ORDER BY ID"),
                              nombreUsuario);
}

// The two texts are matched differently: the name may contain its text anywhere, the document must
// fit the whole pattern. So 900* finds documents that begin with 900, while 900 finds that
// document alone.
Recordset Dao_Pw::ConsultarUsuariosNombreDocumento(const QString& nombre, const QString& documento) {
    return ConexionBD().Query(QStringLiteral("SELECT IDTERCERO, NOMBRE, DOCUMENTO, ACCESO AS ACCION FROM PW WHERE NOMBRE LIKE ? "
                                             "ESCAPE '\\' OR DOCUMENTO LIKE ? ESCAPE '\\' ORDER BY ID"),
                              PatronContiene(nombre), PatronJet(documento));
}

// A number that several rows share appears once per row.
QStringList Dao_Pw::ListaTercerosCodigo() {
    QStringList l;
    // A row without a number has no code to list.
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT IdEmpleado FROM PW WHERE Nombre <> '*' AND IdEmpleado IS NOT NULL "
                                                     "ORDER BY IdEmpleado, ID"));
         !rs.Eof(); rs.MoveNext())
        l << QString::number(rs.Entero(QStringLiteral("IdEmpleado")));
    return l;
}

Recordset Dao_Pw::ListaTercerosAcceso() {
    // The engines put rows without a number at opposite ends; they go last on both.
    return ConexionBD().Query(QStringLiteral(
        "SELECT IdEmpleado AS codigo, Nombre, acceso FROM PW WHERE Nombre <> '*' AND COALESCE(UPPER(acceso), '') <> "
        "'CLIENTE' AND COALESCE(UPPER(acceso), '') <> 'PROVEEDOR' "
        "ORDER BY CASE WHEN IdEmpleado IS NULL THEN 1 ELSE 0 END, IdEmpleado, ID"));
}

QStringList Dao_Pw::ListaTercerosIII(const QString& Nombre, const QString&) {
    // Both lists grow together, one entry each per row, and are published after the loop. If the
    // query throws, the shared documents still belong to the previous search.
    QStringList nombres, documentos;
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT Nombre, IdDocumento FROM TERCEROS WHERE Nombre LIKE ? ESCAPE "
                                                     "'\\' AND Nombre <> '*' ORDER BY Nombre, IDTERCERO"),
                                      PatronContiene(Nombre));
         !rs.Eof(); rs.MoveNext()) {
        nombres << rs.Texto(QStringLiteral("Nombre"));
        documentos << rs.Texto(QStringLiteral("IdDocumento"));
    }
    // Kept in step even when nobody matched, so no stale document is left.
    DocumentosTerceros() = documentos;
    return nombres;
}

// COALESCE keeps people without a profile in the list: in SQL, NULL <> 'CLIENTE' is not true and
// would drop them.
Recordset Dao_Pw::Usuarios() {
    return ConexionBD().Query(QStringLiteral("SELECT Nombre FROM PW WHERE Nombre <> '*' AND COALESCE(UPPER(acceso), '') <> "
                                             "'CLIENTE' AND COALESCE(UPPER(acceso), '') <> 'PROVEEDOR' ORDER BY Nombre, ID"));
}

// `cargo` is compared with the profile (acceso), not with the job (labor); empty means no such
// filter.
QStringList Dao_Pw::ListaTerceros(const QString& Nombre, const QString& cargo) {
    QStringList l;
    Recordset rs = cargo.isEmpty()
                       ? ConexionBD().Query(QStringLiteral("SELECT Nombre FROM PW WHERE Nombre LIKE ? ESCAPE '\\' AND "
                                                           "Nombre <> '*' ORDER BY Nombre"),
                                            PatronContiene(Nombre))
                       : ConexionBD().Query(QStringLiteral("SELECT Nombre FROM PW WHERE Nombre LIKE ? ESCAPE '\\' AND "
                                                           "UPPER(acceso) = UPPER(?) AND Nombre <> '*' ORDER BY Nombre"),
                                            PatronContiene(Nombre), cargo);
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(QStringLiteral("Nombre"));
    return l;
}

// Takes jobs separated by commas, ignoring blanks and case: "mesero, ,CAJERO" gives two parts.
// Without any part it returns everyone but customers and suppliers; with jobs named, the profile
// is not looked at.
std::vector<clsUsuario> Dao_Pw::getEmpleadosLabor(const QString& labores) {
    QStringList partes;
    for (const QString& p : labores.split(u',', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) partes << p.trimmed();
    Recordset rs;
    if (partes.isEmpty()) {
        rs = ConexionBD().Query(QStringLiteral("SELECT idtercero, Nombre, Imagen FROM PW WHERE COALESCE(acceso, '') <> "
                                               "'CLIENTE' AND COALESCE(acceso, '') <> 'PROVEEDOR' ORDER BY ID"));
    } else {
        // One marker per job, joined by OR, with the values bound in the same order. The job names
        // never enter the SQL text, so a quote in one does no harm.
        QStringList marcas(partes.size(), QStringLiteral("UPPER(labor) = UPPER(?)"));
        QVariantList valores;
        for (const QString& p : partes) valores << p;
        rs = ConexionBD().QueryLista(
            QStringLiteral("SELECT idtercero, Nombre, Imagen FROM PW WHERE %1 ORDER BY ID").arg(marcas.join(QStringLiteral(" OR "))),
            valores);
    }
    std::vector<clsUsuario> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        // These users carry just id, name and picture. Profile and rights stay empty, so they
        // serve for display and not for checking a right; tieneImagen tells whether a photograph
        // was read.
        clsUsuario u;
        u.id = static_cast<int>(rs.Entero(QStringLiteral("idtercero")));
        u.Nombre(rs.Texto(QStringLiteral("Nombre")));
        u.tieneImagen = ModuleUtilidades::LeerImagenCampo(rs.Campo(QStringLiteral("Imagen")), u.Imagen);
        lista.push_back(std::move(u));
    }
    return lista;
}

// Each job once, as stored, blank ones included; LaboresOfrecidas is the one that trims and drops
// blanks.
QStringList Dao_Pw::getLabores() {
    QStringList l;
    for (auto rs = ConexionBD().Query(QStringLiteral("SELECT labor FROM PW GROUP BY labor ORDER BY labor")); !rs.Eof();
         rs.MoveNext())
        l << rs.Texto(QStringLiteral("labor"));
    return l;
}

// Comparing without case keeps a stored "mesero" from appearing beside MESERO. A new job joins
// trimmed at the end, and a later spelling of it in other capitals is skipped too.
QStringList Dao_Pw::LaboresOfrecidas() {
    QStringList l{QStringLiteral("MESERO"), QStringLiteral("CAJERO"), QStringLiteral("COCINA"), QStringLiteral("MAESTRO"),
                  QStringLiteral("NEGADO"), QStringLiteral("BODEGA"), QStringLiteral("AUXILIAR")};
    // The usual jobs stay on offer when the staff holds none of them yet (a new database has
    // only the master), so a first waiter is not given the master's job for want of another.
    for (const QString& labor : getLabores())
        if (!labor.trimmed().isEmpty() && !l.contains(labor.trimmed(), Qt::CaseInsensitive)) l << labor.trimmed();
    return l;
}

std::vector<RegUsuario> Dao_Pw::ListaTercerosDetalle(const QString& Nombre, const QString& acceso) {
    // Ends in a space because one of two tails is appended directly, with or without the profile
    // filter.
    const QString base = QStringLiteral("SELECT idtercero, IdEmpleado, Nombre, acceso, Documento, Telefono, Direccion, labor "
                                        "FROM PW WHERE Nombre LIKE ? ESCAPE '\\' AND Nombre <> '*' ");
    Recordset rs = acceso.isEmpty()
                       ? ConexionBD().Query(base + QStringLiteral("ORDER BY IdEmpleado"), PatronContiene(Nombre))
                       : ConexionBD().Query(base + QStringLiteral("AND UPPER(acceso) = UPPER(?) ORDER BY IdEmpleado"),
                                            PatronContiene(Nombre), acceso);
    std::vector<RegUsuario> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegUsuario r;
        r.Nombre = rs.Texto(QStringLiteral("Nombre"));
        r.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("idtercero")));
        r.IdEmpleado = static_cast<int>(rs.Entero(QStringLiteral("IdEmpleado")));
        r.Acceso = rs.Texto(QStringLiteral("acceso"));
        r.Documento = rs.Texto(QStringLiteral("Documento"));
        r.Labor = rs.Texto(QStringLiteral("labor"));
        // A NULL phone is shown as "Actualizado"; a phone stored as empty text stays empty.
        r.Telefono = rs.EsNulo(QStringLiteral("Telefono")) ? QStringLiteral("Actualizado") : rs.Texto(QStringLiteral("Telefono"));
        r.Direccion = rs.Texto(QStringLiteral("Direccion"));
        lista.push_back(std::move(r));
    }
    // With no match the list still holds one blank record, so a caller has to test its Nombre, not
    // whether the list is empty.
    if (lista.empty()) lista.emplace_back();
    return lista;
}

namespace {
// Lets code in base ask for people lists through its own interface, without knowing PW. It holds
// no state: a Dao_Pw has no data members, so making one per call costs nothing that matters.
class ListasDePw : public ListasPersonas {
public:
    Recordset UsuariosFiltro(const QString& texto) override { return Dao_Pw().UsuariosFiltro(texto); }
    QStringList ListaTerceros(const QString& nombre, const QString& cargo) override {
        return Dao_Pw().ListaTerceros(nombre, cargo);
    }
};
} // namespace

// Each call returns a separate object; they are interchangeable, as none keeps anything between
// calls.
std::shared_ptr<ListasPersonas> ListasPersonasDePw() { return std::make_shared<ListasDePw>(); }
