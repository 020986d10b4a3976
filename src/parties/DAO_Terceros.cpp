#include "DAO_Terceros.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ModuleRecordSet.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/EstadoCompartido.h"

namespace {
QString ONoDefinido(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("No Definido") : s; }
QVariant FechaONulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The row goes to the other branches of the client and to the central server.
void Encolar(int id) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), id);
    if (!ModuleRecordSet::RecordSetVacio(rs))
        DAO_Comunicaciones().setRegistro(rs, 12, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
}
} // namespace

int DAO_Terceros::registrar(const RegTercero& t) {
    const QString columnas = QStringLiteral(
        "IdDocumento, Nombre, representante, TipoDocumento, Persona, GranContribuyente, Autorretenedor, regimen, "
        "Direccion, Ciudad, Telefono1, Telefono2, Mail, Sangre, Comentarios, idCliente, FNacimiento, FIngreso, FRetiro, "
        "SyA, PROVEEDOR, CLIENTE, EMPLEADO, SOCIO, OTRO");
    QVariantList v{ONoDefinido(t.IdDocumento), ONoDefinido(t.Nombre), t.Representante, t.TipoDocumento, t.Persona,
                   t.GranContribuyente, t.Autorretenedor, t.Regimen, ONoDefinido(t.Direccion), t.Ciudad,
                   ONoDefinido(t.Telefono1), t.Telefono2, t.Mail, t.Sangre, t.Comentarios, t.IdCliente,
                   FechaONulo(t.FNacimiento), Reloj::Ahora(), FechaONulo(t.FRetiro), t.SyA, t.Proveedor, t.Cliente,
                   t.Empleado, t.Socio, t.Otro};
    QString sql;
    if (t.IdTercero > 0) {
        sql = QStringLiteral("INSERT INTO TERCEROS (IDTERCERO, %1) VALUES (?, %2) RETURNING IDTERCERO");
        v.prepend(t.IdTercero);
    } else {
        sql = QStringLiteral("INSERT INTO TERCEROS (%1) VALUES (%2) RETURNING IDTERCERO");
    }
    QStringList marcas(25, QStringLiteral("?"));
    sql = sql.arg(columnas, marcas.join(u','));
    auto& c = ConexionBD();
    auto tx = c.Transaccion();
    const int id = static_cast<int>(c.QueryLista(sql, v).Entero(QStringLiteral("IDTERCERO")));
    Encolar(id);
    tx.confirmar();
    return id;
}

bool DAO_Terceros::modificar(const RegTercero& t) {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), t.IdTercero);
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    rs.Edit();
    const auto texto = [&rs](const char* col, const QString& valor, bool recortar) {
        if (!valor.trimmed().isEmpty()) rs.Asignar(QString::fromLatin1(col), recortar ? valor.trimmed() : valor);
    };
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
    rs.Asignar(QStringLiteral("FNacimiento"), FechaONulo(t.FNacimiento));
    rs.Asignar(QStringLiteral("Sangre"), t.Sangre);
    rs.Asignar(QStringLiteral("idCliente"), t.IdCliente);
    rs.Asignar(QStringLiteral("SyA"), t.SyA);
    auto tx = ConexionBD().Transaccion();
    rs.Update();
    Encolar(t.IdTercero);
    tx.confirmar();
    return true;
}

RegTercero DAO_Terceros::getTercero(int id) {
    RegTercero t;
    auto rs = ConexionBD().Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IDTERCERO = ?"), id);
    if (ModuleRecordSet::RecordSetVacio(rs)) return t;
    t.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO")));
    t.IdDocumento = rs.Texto(QStringLiteral("IdDocumento"));
    t.Nombre = rs.Texto(QStringLiteral("Nombre"));
    t.Representante = rs.Texto(QStringLiteral("representante"));
    t.TipoDocumento = rs.Texto(QStringLiteral("TipoDocumento"));
    t.Persona = rs.Texto(QStringLiteral("Persona"));
    t.GranContribuyente = rs.SiNo(QStringLiteral("GranContribuyente"));
    t.Autorretenedor = rs.SiNo(QStringLiteral("Autorretenedor"));
    t.Regimen = rs.Texto(QStringLiteral("regimen"));
    t.Direccion = rs.Texto(QStringLiteral("Direccion"));
    t.Ciudad = rs.Texto(QStringLiteral("Ciudad"));
    t.Telefono1 = rs.Texto(QStringLiteral("Telefono1"));
    t.Telefono2 = rs.Texto(QStringLiteral("Telefono2"));
    t.Mail = rs.Texto(QStringLiteral("Mail"));
    t.Sangre = rs.Real(QStringLiteral("Sangre"));
    t.Comentarios = rs.Texto(QStringLiteral("Comentarios"));
    t.IdCliente = rs.Texto(QStringLiteral("idCliente"));
    t.FNacimiento = rs.Fecha(QStringLiteral("FNacimiento"));
    t.FIngreso = QDateTime::fromString(rs.Texto(QStringLiteral("FIngreso")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.FRetiro = rs.Fecha(QStringLiteral("FRetiro"));
    t.SyA = rs.SiNo(QStringLiteral("SyA"));
    t.Proveedor = rs.SiNo(QStringLiteral("PROVEEDOR"));
    t.Cliente = rs.SiNo(QStringLiteral("CLIENTE"));
    t.Empleado = rs.SiNo(QStringLiteral("EMPLEADO"));
    t.Socio = rs.SiNo(QStringLiteral("SOCIO"));
    t.Otro = rs.SiNo(QStringLiteral("OTRO"));
    return t;
}

namespace {
// The columns both searches list; `indice` is the INDEX value of the part.
QString ColumnasBusqueda(int indice) {
    return QStringLiteral("SELECT T.IDTERCERO, T.IdDocumento AS IDDOCUMENTO, T.Nombre AS NOMBRE, "
                          "CASE WHEN EXISTS (SELECT 1 FROM PW P WHERE P.idtercero = T.IDTERCERO) THEN 'INTERNO' "
                          "ELSE 'EXTERNO' END AS TIPO, T.CLIENTE, T.PROVEEDOR, %1 AS \"INDEX\" FROM TERCEROS T ")
        .arg(indice);
}

// Each part keeps its own limit; the whole is ordered by INDEX and name.
QString UnirPartes(const QString& a, int limiteA, const QString& b, int limiteB) {
    return QStringLiteral("SELECT * FROM (SELECT * FROM (%1 ORDER BY T.Nombre LIMIT %2) A UNION ALL "
                          "SELECT * FROM (%3 ORDER BY T.Nombre LIMIT %4) B) R ORDER BY \"INDEX\", NOMBRE")
        .arg(a)
        .arg(limiteA)
        .arg(b)
        .arg(limiteB);
}

const QString kContiene = QStringLiteral("LIKE '%' || ? || '%' ESCAPE '\\'");
const QString kEmpieza = QStringLiteral("LIKE ? || '%' ESCAPE '\\'");
const QString kEsUsuario = QStringLiteral("EXISTS (SELECT 1 FROM PW P WHERE P.idtercero = T.IDTERCERO)");
} // namespace

QString DAO_Terceros::ListaDomunentoSql(bool Empleados, int Resulatados) {
    const int n = Resulatados > 0 ? Resulatados : 8;
    const QString porDocumento = QStringLiteral("WHERE T.IdDocumento ") + kContiene;
    if (!Empleados)
        return QStringLiteral("SELECT * FROM (%1%2 ORDER BY T.Nombre LIMIT %3) R ORDER BY NOMBRE")
            .arg(ColumnasBusqueda(1), porDocumento)
            .arg(n);
    return UnirPartes(ColumnasBusqueda(1) + porDocumento + QStringLiteral(" AND ") + kEsUsuario, n,
                      ColumnasBusqueda(2) + porDocumento + QStringLiteral(" AND NOT ") + kEsUsuario, 5);
}

QString DAO_Terceros::ListaNombreSql(bool conDocuento, int Resulatados) {
    const int n = Resulatados > 0 ? Resulatados : 8;
    QString empieza = QStringLiteral("WHERE (T.Nombre ") + kEmpieza;
    QString contiene = QStringLiteral("WHERE (T.Nombre ") + kContiene;
    if (conDocuento) {
        empieza += QStringLiteral(" OR T.IdDocumento ") + kEmpieza;
        contiene += QStringLiteral(" OR T.IdDocumento ") + kContiene;
    }
    empieza += u')';
    contiene += u')';
    // Names that begin with the text are listed once, in the first part only.
    QString soloContiene = contiene + QStringLiteral(" AND NOT (T.Nombre ") + kEmpieza;
    if (conDocuento) soloContiene += QStringLiteral(" OR T.IdDocumento ") + kEmpieza;
    soloContiene += u')';
    return UnirPartes(ColumnasBusqueda(1) + empieza, n, ColumnasBusqueda(2) + soloContiene, n);
}
