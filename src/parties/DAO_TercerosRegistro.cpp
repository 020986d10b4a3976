// The register of third parties as the accounting screen keeps it: one whole row read and
// written at a time, lookups by a piece of the name or of the document, and municipalities.
#include "DAO_Terceros.h"

#include "base/DatosTercero.h"
#include "base/PatronLike.h"
#include "base/clsConnAdmin.h"

using ModuleUtilidades::PatronContiene;
using plataforma::Recordset;

namespace {

// Turns an unset or invalid QDate into a null QVariant, so the column gets NULL and not a made-up
// date.
QVariant FechaONuloRegistro(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Walks the recordset from its current row to the end; an empty result gives an empty vector. It
// reads the three columns by name, so a query passed here has to select IDTERCERO, IdDocumento and
// Nombre.
std::vector<DAO_Terceros::FilaBusqueda> Filas(Recordset rs) {
    std::vector<DAO_Terceros::FilaBusqueda> v;
    for (; !rs.Eof(); rs.MoveNext())
        v.push_back({static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO"))), rs.Texto(QStringLiteral("IdDocumento")),
                     rs.Texto(QStringLiteral("Nombre"))});
    return v;
}

// Common head of the three searches below, matching the columns Filas reads. It ends in WHERE, so
// each use has to append a condition.
const QString kColumnasBusqueda = QStringLiteral("SELECT IDTERCERO, IdDocumento, Nombre FROM TERCEROS WHERE ");

} // namespace

// Saves the whole record and returns its key, or 0 with the reason in problema. An IdTercero above
// 0 updates that row, otherwise a row is inserted. Checks that need no database come first;
// existence and duplicates are checked inside the transaction that also writes.
int DAO_Terceros::GuardarFicha(const FichaRegistro& f, QString* problema) {
    // Gives every refusal the same shape: the message is copied out if the caller passed a
    // pointer, and 0 is returned.
    auto fallar = [&](const QString& m) {
        if (problema) *problema = m;
        return 0;
    };
    // Trimmed once for the emptiness test, the duplicate query and the insert. That query trims
    // and upper-cases the stored side, so a typed " 12a " becomes "12a" and collides with a stored
    // "12A".
    const QString documento = f.IdDocumento.trimmed();
    if (f.Nombre.trimmed().isEmpty() || documento.isEmpty())
        return fallar(QStringLiteral("Los Campos de Nombre y Documento son indispensables "));
    using DatosTercero::Texto;
    // An empty answer from Problema means no objection. The texts go in as typed, before trimming,
    // so outer blanks are part of what is checked.
    if (const QString p = DatosTercero::Problema({Texto{QStringLiteral("Nombre"), f.Nombre, DatosTercero::kLargoNombre},
                                                  Texto{QStringLiteral("Documento"), f.IdDocumento, DatosTercero::kLargoDocumento},
                                                  Texto{QStringLiteral("Representante"), f.Representante, DatosTercero::kLargoNombre},
                                                  Texto{QStringLiteral("Dirección"), f.Direccion, DatosTercero::kLargoDireccion},
                                                  Texto{QStringLiteral("Ciudad"), f.Ciudad, DatosTercero::kLargoNombre},
                                                  Texto{QStringLiteral("Teléfono"), f.Telefono1, DatosTercero::kLargoTelefono},
                                                  Texto{QStringLiteral("Teléfono 2"), f.Telefono2, DatosTercero::kLargoTelefono},
                                                  Texto{QStringLiteral("Correo"), f.Mail, DatosTercero::kLargoCorreo},
                                                  Texto{QStringLiteral("Tipo de sangre"), f.TipoSangre, DatosTercero::kLargoTelefono},
                                                  Texto{QStringLiteral("Comentarios"), f.Comentarios, DatosTercero::kLargoNota, true}});
        !p.isEmpty())
        return fallar(p);
    // Opened before the two lookups so that they and the write belong to one unit. The refusals
    // below return without reaching confirmar.
    auto tx = c_.Transaccion();
    // Without this check an UPDATE on a deleted row would match nothing and the method would still
    // return the id as if it had saved.
    if (f.IdTercero > 0 && c_.Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE IDTERCERO = ?"), f.IdTercero).Eof())
        return fallar(QStringLiteral("El tercero ya no existe: otra estacion lo borro"));
    // Read inside the write transaction, so that two stations cannot register one document.
    if (!c_.Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE UPPER(TRIM(IdDocumento)) = UPPER(CAST(? AS TEXT)) "
                                 "AND IDTERCERO <> ?"),
                  documento, f.IdTercero)
             .Eof())
        return fallar(QStringLiteral("Ya existe un tercero con el documento %1").arg(documento));
    const auto b = [](bool v) { return ValorSql(v); };
    // Bound by position: these 22 values must stay in the same order as the 22 names in columnas.
    // A new column goes into both lists at the same place, and into getFicha as well.
    const QVariantList valores{f.Representante, f.TipoDocumento, f.Persona, b(f.Proveedor), b(f.Cliente), b(f.Empleado),
                               b(f.Socio), b(f.Otro), b(f.GranContribuyente), b(f.Autorretenedor), b(f.SyA), f.Regimen,
                               f.Direccion, f.Ciudad, f.Telefono1, f.Telefono2, f.Mail, f.TipoSangre,
                               FechaONuloRegistro(f.Fnacimiento), FechaONuloRegistro(f.FIngreso), FechaONuloRegistro(f.FRetiro), f.Comentarios};
    // The separator has to be exactly a comma and one blank, also where one literal ends and the
    // next begins, because the update path splits the list on it.
    const QString columnas = QStringLiteral(
        "representante, TipoDocumento, Persona, PROVEEDOR, CLIENTE, EMPLEADO, SOCIO, OTRO, GranContribuyente, "
        "Autorretenedor, SyA, regimen, Direccion, Ciudad, Telefono1, Telefono2, Mail, TipoSangre, FNacimiento, FIngreso, "
        "FRetiro, Comentarios");
    int id = f.IdTercero;
    if (id > 0) {
        // Name and document of a loaded row stay as they were read.
        QStringList asignaciones;
        // Each name becomes an assignment, for example "Ciudad" gives "Ciudad = ?", in the order
        // of valores.
        for (const QString& col : columnas.split(QStringLiteral(", "))) asignaciones << col + QStringLiteral(" = ?");
        QVariantList p = valores;
        // The key goes last because the WHERE mark follows the 22 assignments, which makes 23
        // parameters.
        p << id;
        c_.EjecutarLista(QStringLiteral("UPDATE TERCEROS SET ") + asignaciones.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE IDTERCERO = ?"),
                        p);
    } else {
        // These two precede valores because the INSERT names IdDocumento and Nombre before
        // columnas, which makes 24 parameters.
        QVariantList p{documento, f.Nombre.trimmed()};
        p << valores;
        QStringList marcas;
        // Marks are counted from the parameters themselves, so the two cannot differ in number.
        for (int i = 0; i < p.size(); ++i) marcas << QStringLiteral("?");
        auto rs = c_.QueryLista(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, ") + columnas + QStringLiteral(") VALUES (") +
                                    marcas.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING IDTERCERO"),
                                p);
        // The key comes from the insert's own RETURNING row, so no second query could pick up a
        // row from another station.
        id = static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO")));
    }
    tx.confirmar();
    return id;
}

// An unknown id gives back a default-built record. Fields are read by column name, so the order of
// SELECT * does not matter. An update in GuardarFicha rewrites all 22 columns, so a field left
// unread here would be overwritten with its default at the next save.
DAO_Terceros::FichaRegistro DAO_Terceros::getFicha(int id) {
    FichaRegistro f;
    auto rs = c_.Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), id);
    if (rs.Eof()) return f;
    f.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO")));
    f.Nombre = rs.Texto(QStringLiteral("Nombre"));
    f.IdDocumento = rs.Texto(QStringLiteral("IdDocumento"));
    f.Representante = rs.Texto(QStringLiteral("representante"));
    f.Direccion = rs.Texto(QStringLiteral("Direccion"));
    f.Ciudad = rs.Texto(QStringLiteral("Ciudad"));
    f.Telefono1 = rs.Texto(QStringLiteral("Telefono1"));
    f.Telefono2 = rs.Texto(QStringLiteral("Telefono2"));
    f.Mail = rs.Texto(QStringLiteral("Mail"));
    f.TipoSangre = rs.Texto(QStringLiteral("TipoSangre"));
    f.Comentarios = rs.Texto(QStringLiteral("Comentarios"));
    f.TipoDocumento = rs.Texto(QStringLiteral("TipoDocumento"));
    f.Persona = rs.Texto(QStringLiteral("Persona"));
    f.Regimen = rs.Texto(QStringLiteral("regimen"));
    f.Fnacimiento = rs.Fecha(QStringLiteral("FNacimiento"));
    f.FIngreso = rs.Fecha(QStringLiteral("FIngreso"));
    f.FRetiro = rs.Fecha(QStringLiteral("FRetiro"));
    f.Proveedor = rs.SiNo(QStringLiteral("PROVEEDOR"));
    f.Cliente = rs.SiNo(QStringLiteral("CLIENTE"));
    f.Empleado = rs.SiNo(QStringLiteral("EMPLEADO"));
    f.Socio = rs.SiNo(QStringLiteral("SOCIO"));
    f.Otro = rs.SiNo(QStringLiteral("OTRO"));
    f.GranContribuyente = rs.SiNo(QStringLiteral("GranContribuyente"));
    f.Autorretenedor = rs.SiNo(QStringLiteral("Autorretenedor"));
    f.SyA = rs.SiNo(QStringLiteral("SyA"));
    return f;
}

// Empty text returns no rows instead of a pattern that would match the whole table. Blanks are not
// trimmed, so they count as part of the searched piece. Both sides are upper-cased to ignore case.
std::vector<DAO_Terceros::FilaBusqueda> DAO_Terceros::BuscarPorNombre(const QString& texto, int limite) {
    if (texto.isEmpty()) return {};
    // The doubled backslash is C++ escaping; SQL receives one, as the escape character of the
    // pattern. IDTERCERO breaks ties between equal names, so LIMIT cuts at the same place each
    // time.
    return Filas(c_.Query(kColumnasBusqueda + QStringLiteral("UPPER(COALESCE(Nombre, '')) LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' "
                                                             "ORDER BY Nombre, IDTERCERO LIMIT ?"),
                          PatronContiene(texto), limite));
}

// Matches on the document but still sorts by name, unlike BuscarDocumentoNombre, which sorts by
// document.
std::vector<DAO_Terceros::FilaBusqueda> DAO_Terceros::BuscarPorDocumento(const QString& texto, int limite) {
    if (texto.isEmpty()) return {};
    return Filas(c_.Query(kColumnasBusqueda + QStringLiteral("UPPER(COALESCE(IdDocumento, '')) LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' "
                                                             "ORDER BY Nombre, IDTERCERO LIMIT ?"),
                          PatronContiene(texto), limite));
}

// Searches document and name joined without a separator, so a piece may span both: "123" and "ANA"
// give "123ANA", which "3an" finds. COALESCE is needed on each part, since joining with NULL
// yields NULL and the row would drop out.
std::vector<DAO_Terceros::FilaBusqueda> DAO_Terceros::BuscarDocumentoNombre(const QString& texto, int limite) {
    if (texto.isEmpty()) return {};
    return Filas(c_.Query(kColumnasBusqueda + QStringLiteral("UPPER(COALESCE(IdDocumento, '') || COALESCE(Nombre, '')) "
                                                             "LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' "
                                                             "ORDER BY IdDocumento, IDTERCERO LIMIT ?"),
                          PatronContiene(texto), limite));
}

// Returns names alone and does not remove duplicates, so a name stored under two departments
// appears twice.
QStringList DAO_Terceros::BuscarMunicipios(const QString& texto, int limite) {
    QStringList l;
    if (texto.isEmpty()) return l;
    auto rs = c_.Query(QStringLiteral("SELECT NOMBREMUNICIPIO FROM PSyAG WHERE UPPER(COALESCE(NOMBREMUNICIPIO, '')) "
                                      "LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' ORDER BY NOMBREMUNICIPIO LIMIT ?"),
                       PatronContiene(texto), limite);
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Texto(QStringLiteral("NOMBREMUNICIPIO"));
    return l;
}
