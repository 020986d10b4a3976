#include "DAO_Accesos.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleMsg.h"
#include "base/ModuleRecordSet.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

bool DAO_Accesos::existeAcceso(const QString& acceso) {
    return !ModuleRecordSet::RecordSetVacio(
        ConexionBD().Query(QStringLiteral("SELECT ACCESO FROM ACCESOS WHERE UPPER(ACCESO) = UPPER(?)"), acceso.trimmed()));
}

bool DAO_Accesos::crearAcceso(const QString& acceso) {
    const QString nombre = acceso.trimmed().toUpper();
    if (nombre.isEmpty() || existeAcceso(nombre)) return false;
    return ConexionBD().comando(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), nombre) == 1;
}

bool DAO_Accesos::registrar(const std::vector<clsFuncion>& lista, const QString& acceso) {
    auto& c = ConexionBD();
    try {
        auto tx = c.Transaccion();
        c.Ejecutar(QStringLiteral("DELETE FROM \"Acceso-Funcion\" WHERE UPPER(ACCESO) = UPPER(?)"), acceso);
        for (const clsFuncion& f : lista)
            c.Ejecutar(QStringLiteral("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) VALUES (?, ?)"), f.acceso, f.id);
        tx.confirmar();
        return true;
    } catch (const plataforma::ErrorBD& e) {
        ModuleMsg::MsgCaja(QStringLiteral("Error %1 (%2) en procedimiento registrar de Módulo de clase DAO_Accesos")
                               .arg(e.numero()).arg(e.descripcion()));
        return false;
    }
}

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
