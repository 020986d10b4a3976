// Stock consumption of accompaniments: the whole day's at the closing, one line's when it
// becomes a courtesy or staff consumption. Each run books all its movements or none.
#include "DAO_Acompanamientos.h"

#include "base/FechaDeTrabajo.h"
#include "base/UnidadDelDia.h"
#include "base/ConceptosFila.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/DAO_Productos.h"
#include "platform/ErrorBD.h"
#include "session/clsUsuario.h"

namespace {

// A movement the store refused fails the whole run, so no consumption is half-booked.
void Registrar(DAO_MovInv& movimientos, const RegMovimientoInventario& m, double item) {
    if (!movimientos.RegistrarMovimientoHoy(m, item))
        throw plataforma::ErrorBD(plataforma::ErrRestriccion,
                                  QStringLiteral("No se registró el movimiento de inventario de ") + m.Nombre);
}

RegMovimientoInventario Movimiento(qint64 codigo, const QString& nombre, const QString& concepto, double cantidad,
                                   const QString& detalle, const QString& usuario) {
    RegMovimientoInventario m;
    m.Codigo = codigo;
    m.Nombre = nombre;
    m.Concepto = concepto;
    m.Cantidad = cantidad;
    m.Detalle = detalle;
    m.Usuario = usuario;
    return m;
}

} // namespace

void DAO_Acompanamientos::ConsolidarCierre() {
    auto& con = c();
    // Only the accompaniments of the day's sale lines: those of closed days, of deleted lines
    // and of courtesies (booked when they were granted) are not consumed again. A server looks
    // the day's lines up in the accompaniments' index in one scan: with a join it may read the
    // whole history of accompaniments instead, and the closing would grow with the years.
    const QString delDia = con.EnServidor()
                               ? QStringLiteral("WHERE A.IDCOMANDA = ANY(ARRAY(SELECT C.IDCOMANDA FROM Comandas C WHERE C.CONCEPTO = ?)) ")
                               : QStringLiteral("INNER JOIN Comandas C ON C.IDCOMANDA = A.IDCOMANDA AND C.CONCEPTO = ? ");
    auto rs = con.Query(QStringLiteral(
        "SELECT A.CODPRODUCTO, A.NOMBREPRODUCTO, A.CODINSUMO, A.ACOMPANAMIENTO, SUM(A.CANTIDAD) AS NUM, "
        "I.INVENTARIO, I.CATEGORIA FROM ACOMPANAMIENTOS A "
        "INNER JOIN INSUMOS I ON I.CODIGO = CAST(A.CODINSUMO AS TEXT) %1"
        "GROUP BY A.CODPRODUCTO, A.NOMBREPRODUCTO, A.CODINSUMO, A.ACOMPANAMIENTO, I.INVENTARIO, I.CATEGORIA "
        "ORDER BY A.CODPRODUCTO, A.CODINSUMO, A.NOMBREPRODUCTO, A.ACOMPANAMIENTO").arg(delDia),
        conceptos::kVentas);
    if (rs.Eof()) return;
    const QString usuario = UsuarioSesion().Nombre();
    const QString fecha = FechaDeTrabajo().FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
    UnidadDelDia unidad(con);
    DAO_MovInv movimientos(con);
    DAO_Productos productos(con);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 codigo = rs.Entero(QStringLiteral("CODINSUMO"));
        const QString acompanamiento = rs.Texto(QStringLiteral("ACOMPANAMIENTO"));
        const double num = rs.Real(QStringLiteral("NUM"));
        Registrar(movimientos,
            Movimiento(codigo, acompanamiento, QStringLiteral("Consumo Acompañamiento"), num > 0 ? -num : num,
                       QStringLiteral("Acompañamiento de ") + rs.Texto(QStringLiteral("NOMBREPRODUCTO")), usuario),
            0);
        // A prepared item is consumed through its components too.
        if (rs.Entero(QStringLiteral("INVENTARIO")) != 0 &&
            rs.Texto(QStringLiteral("CATEGORIA")) != QStringLiteral("Producto Terminado"))
            continue;
        for (const RegInsumo& componente : productos.getInsumosReceta(QString::number(codigo), false, 0, {})) {
            const qint64 codigoComponente = componente.Codigo.trimmed().toLongLong();
            if (componente.Codigo.isEmpty() || codigoComponente == codigo) continue;
            Registrar(movimientos,
                Movimiento(codigoComponente, componente.Nombre, QStringLiteral("Producto Preparado para la Venta"),
                           -1 * num * componente.Cantidad,
                           QStringLiteral("Insumo de ") + acompanamiento + QStringLiteral(" ") + fecha, usuario),
                4);
        }
    }
    unidad.confirmar();
}

void DAO_Acompanamientos::ConsolidaComanda(qint64 idcomanda, const QString& Concepto) {
    auto& con = c();
    auto rs = con.Query(QStringLiteral("SELECT CODPRODUCTO, NOMBREPRODUCTO, CODINSUMO, ACOMPANAMIENTO, SUM(CANTIDAD) AS NUM "
                                       "FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? "
                                       "GROUP BY CODPRODUCTO, NOMBREPRODUCTO, CODINSUMO, ACOMPANAMIENTO "
                                       "ORDER BY CODINSUMO, ACOMPANAMIENTO"),
                        idcomanda);
    if (rs.Eof()) return;
    UnidadDelDia unidad(con);
    DAO_MovInv movimientos(con);
    for (; !rs.Eof(); rs.MoveNext())
        Registrar(movimientos,
            Movimiento(rs.Entero(QStringLiteral("CODINSUMO")), rs.Texto(QStringLiteral("ACOMPANAMIENTO")),
                       QStringLiteral("Consumo Acompañamiento ") + Concepto, -rs.Real(QStringLiteral("NUM")),
                       QStringLiteral("Acompañamiento de ") + rs.Texto(QStringLiteral("NOMBREPRODUCTO")), {}),
            0);
    unidad.confirmar();
}
