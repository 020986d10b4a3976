// Moving an open order line, or part of it, and whole accounts between tables. Each move is
// one transaction with its audit and outbox rows, and touches only open lines.
#include "DAO_Comandas.h"
#include "ComunComandas.h"
#include "DAO_Correcciones.h"

#include "base/DAO_Comunicaciones.h"
#include "base/UnidadDelDia.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "platform/ErrorBD.h"

#include <cmath>

namespace {
using estados::kPendiente;

// The part `cantidad` of `total` units of an amount, rounded to a whole number.
Moneda Parte(Moneda monto, double cantidad, double total) { return monto.Por(cantidad / total).PesosPar(); }

// Reads the row again so that the queued record holds its current values, which is why it has to
// be called after the updates. Table and key names go into the SQL text and must be fixed names
// from the code; only the id is bound. A missing row queues nothing.
void Encolar(clsConnAdmin& c, const QString& tabla, const QString& clave, qint64 id, int codigo) {
    auto rs = c.Query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabla, clave), id);
    if (!rs.Eof()) DAO_Comunicaciones(c).insertarRegistro(rs, codigo, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
}
} // namespace

// Moves a whole line by changing its account, or splits it by inserting a new line for the part
// and reducing the source. The audit entry and the queued rows belong to the same unit, and the
// exits before confirmar come before any update made here.
void DAO_Comandas::TrasladarProducto(qint64 idcomanda, const QString& Mesa, double cantidad) {
    UnidadDelDia unidad(c_);
    // This read comes before the locks because the line's account must be known in order to lock
    // it.
    auto cuenta = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IDCOMANDA = ? AND ESTADO = ?"), idcomanda, kPendiente);
    if (cuenta.Eof()) return;
    // Both accounts go into a single call, which covers the one that loses the line and the one
    // that receives it.
    BloquearCuentas({cuenta.Texto(QStringLiteral("IDMESA")), Mesa});
    // Read again under the accounts' locks: the line may have been paid or moved meanwhile.
    auto linea = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDCOMANDA = ? AND ESTADO = ? AND IDMESA = ?"), idcomanda,
                          kPendiente, cuenta.Texto(QStringLiteral("IDMESA")));
    // A paid line belongs to its invoice: only open lines move.
    if (linea.Eof()) return;
    const int n = IdFacturaCuenta(Mesa, false);
    // Taken from the row read before the update, so the audit text can still name the account the
    // line came from.
    const QString origen = linea.Texto(QStringLiteral("IDMESA"));
    const QString producto = linea.Texto(QStringLiteral("NOMBREPRODUCTO"));
    // Open lines store the quantity negative, so -4 means four units.
    const double total = -linea.Real(QStringLiteral("CANTIDAD"));
    // A quantity of 0 or less, or exactly the line's total, moves the whole line. Of four units, 1
    // splits the line while 0 and 4 move all of it.
    const bool parcial = cantidad > 0 && cantidad != total;
    // A split needs a positive total, which is also the divisor in Parte, and cannot take more
    // than the line holds: 5 of 4 is refused.
    if (parcial && (total <= 0 || cantidad > total))
        throw plataforma::ErrorBD(plataforma::ErrRestriccion,
                                  QStringLiteral("No se pueden trasladar %1 de %2 unidades de %3").arg(cantidad).arg(total).arg(producto));
    if (!parcial) {
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = ?, IDMESA = ? WHERE IDCOMANDA = ?"), n, Mesa, idcomanda);
    } else {
        const Moneda valor = Moneda::DesdeVariant(linea.Campo(QStringLiteral("VALOR")));
        const Moneda base = Moneda::DesdeVariant(linea.Campo(QStringLiteral("BIMP")));
        const Moneda impuesto = Moneda::DesdeVariant(linea.Campo(QStringLiteral("IMPVR")));
        // Each amount is rounded on its own. One unit of three from a value of 10000 takes 3333,
        // and the update of the source leaves it 6667, not a second rounded share.
        const Moneda valorParte = Parte(valor, cantidad, total), baseParte = Parte(base, cantidad, total),
                     impuestoParte = Parte(impuesto, cantidad, total);
        const auto T = [&](const char* columna) { return linea.Campo(QLatin1String(columna)); };
        // The split part enters as an unprinted open sales line: OK is 0 and IMPRM is "X", the
        // flag getMesasPorImprimir looks for. Tax code, time and waiter come from the source line.
        // RETURNING gives the new id for the rows that depend on it.
        auto nueva = c_.Query(
            QStringLiteral("INSERT INTO Comandas (CODIGOAB, IDMESA, NOMBREPRODUCTO, CANTIDAD, FECHA, MESERO, NICK, ESTADO, CONCEPTO, "
                           "OK, DESPCOC, DESP, TDC, TDM, NEGOCIO, TIN, IDPRODUCTO, HORA, VALOR, DETALLE, IMPRCOC, IMPRM, BIMP, "
                           "IMPX, IMPVR, IDFACTURA, TERCERO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?) RETURNING IDCOMANDA"),
            T("CODIGOAB"), Mesa, producto, -cantidad, Comandas::FechaTrabajoEstado(), T("MESERO"), T("NICK"), kPendiente,
            conceptos::kVentas, QStringLiteral("Y"), QStringLiteral("X"), T("NEGOCIO"), QStringLiteral("O"), T("IDPRODUCTO"),
            T("HORA"), valorParte, T("DETALLE"), QStringLiteral(" "), QStringLiteral("X"), baseParte, T("IMPX"), impuestoParte, n,
            T("TERCERO"));
        const qint64 idNueva = nueva.Entero(QStringLiteral("IDCOMANDA"));
        // The source keeps exactly what the split part did not take: value, base and tax add up.
        c_.Ejecutar(QStringLiteral("UPDATE Comandas SET CANTIDAD = ?, VALOR = ?, BIMP = ?, IMPVR = ? WHERE IDCOMANDA = ?"),
                    -(total - cantidad), valor - valorParte, base - baseParte, impuesto - impuestoParte, idcomanda);
        Encolar(c_, QStringLiteral("Comandas"), QStringLiteral("IDCOMANDA"), idNueva, 6);
        // The first accompaniment row is shared out in the same proportion.
        auto ac = c_.Query(QStringLiteral("SELECT * FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? ORDER BY ID LIMIT 1"), idcomanda);
        if (!ac.Eof()) {
            // With 2 units of accompaniment and 1 of 4 products moved, the new line gets 2 * 1 / 4
            // = 0.5 and the source keeps 1.5.
            const double s = ac.Real(QStringLiteral("CANTIDAD")) * cantidad / total;
            const Moneda costo = Moneda::DesdeVariant(ac.Campo(QStringLiteral("COSTO")));
            // The cost share is not rounded to whole pesos as in Parte. The source takes the
            // difference, so the two costs still add up to the original.
            const Moneda costoParte = costo.Por(cantidad / total);
            const qint64 idAc = ac.Entero(QStringLiteral("ID"));
            c_.Ejecutar(QStringLiteral("UPDATE ACOMPANAMIENTOS SET CANTIDAD = CANTIDAD - ?, COSTO = ? WHERE ID = ?"), s,
                        costo - costoParte, idAc);
            Encolar(c_, QStringLiteral("ACOMPANAMIENTOS"), QStringLiteral("ID"), idAc, 10);
            auto nuevoAc = c_.Query(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD, "
                                                   "CODPRODUCTO, CODINSUMO, COSTO) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
                                    idNueva, ac.Campo(QStringLiteral("NOMBREPRODUCTO")), ac.Campo(QStringLiteral("ACOMPANAMIENTO")), s,
                                    ac.Campo(QStringLiteral("CODPRODUCTO")), ac.Campo(QStringLiteral("CODINSUMO")), costoParte);
            Encolar(c_, QStringLiteral("ACOMPANAMIENTOS"), QStringLiteral("ID"), nuevoAc.Entero(QStringLiteral("ID")), 10);
        }
    }
    DAO_Correcciones(c_).registrar(c_, producto, QStringLiteral("Traslado producto de la mesa ") + origen + QStringLiteral(" a la mesa ") + Mesa,
                                   QStringLiteral("Comandas"), 1, QString::number(n), Mesa);
    // Queued for both kinds of move, and only now, when the line already has its new account or
    // its reduced quantity.
    Encolar(c_, QStringLiteral("Comandas"), QStringLiteral("IDCOMANDA"), idcomanda, 6);
    unidad.confirmar();
}

// Moves every open line of one account to another in a single update. Lines already on the
// destination stay there, so the two accounts are joined.
void DAO_Comandas::TransladarMesa(const QString& mesaOrigen, const QString& mesaDestino) {
    UnidadDelDia unidad(c_);
    BloquearCuentas({mesaOrigen, mesaDestino});
    int n = IdFacturaCuenta(mesaDestino, false);
    // The destination's invoice number has priority; when it is 0 the origin's number is carried
    // over. It has to be looked up before the update, while the open lines are still under the
    // origin account.
    if (n == 0) n = IdFacturaCuenta(mesaOrigen, false);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IDMESA = ?, IDFACTURA = ? WHERE IDMESA = ? AND ESTADO = ?"), mesaDestino, n,
                mesaOrigen, kPendiente);
    const QString nombre = QStringLiteral("Traslado ") + mesaOrigen + QStringLiteral(" a ") + mesaDestino;
    const QString concepto = QStringLiteral("Traslado Completo de la mesa ") + mesaOrigen + QStringLiteral(" a la mesa ") + mesaDestino;
    DAO_Correcciones auditoria(c_);
    auditoria.registrar(c_, nombre, concepto, QStringLiteral("Comandas"), 1, QString::number(n), mesaOrigen);
    // The same text is recorded once for each account, so the move can be found from either of
    // them.
    auditoria.registrar(c_, nombre, concepto, QStringLiteral("Comandas"), 1, QString::number(n), mesaDestino);
    // Read after the move, so the queue receives all open lines of the destination with their
    // final account, including those that were there before.
    auto rs = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA"), mesaDestino, kPendiente);
    if (!rs.Eof()) DAO_Comunicaciones(c_).setRegistros(rs, 6, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    unidad.confirmar();
}
