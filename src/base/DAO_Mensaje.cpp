/*
 * Gathers and clears rows of MENSAJE: one method joins the texts addressed to the session's nick,
 * the other deletes by priority, whoever the addressee is.
 */
#include "DAO_Mensaje.h"
#include "ModuleRecordSet.h"
#include "SesionUsuarioBase.h"
#include "clsConnAdmin.h"
#include "ConexionEstacion.h"
#include <QString>

QString DAO_Mensaje::getMensaje() {
    auto rs = ConexionBD().Query(QStringLiteral("SELECT mensaje FROM MENSAJE WHERE DESTINO = ? ORDER BY ID"),
                                 SesionUsuario().Nick());
    QString texto;
    if (ModuleRecordSet::RecordSetVacio(rs)) return texto;
    // Each text goes in front: "A" then "B" gives "B / A / ".
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) texto = rs.Texto(QStringLiteral("mensaje")) + QStringLiteral(" / ") + texto;
    ModuleRecordSet::CerrarRecordSet(rs);
    return texto;
}

void DAO_Mensaje::LimpiarListaServidor() {
    ConexionBD().Ejecutar(QStringLiteral("DELETE FROM MENSAJE WHERE PRIORIDAD = ?"), -2);
}
