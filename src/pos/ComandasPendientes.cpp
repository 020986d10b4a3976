/*
 * Finds the order lines still flagged as due for a ticket and has them printed, account by
 * account. One query counts the due lines per account; the count for a single account and the list
 * of all accounts are both read from it. Printing repeats that count first, so an account with
 * nothing due passes as printed without reaching the printing service. The start-up offer lists
 * the accounts, asks once, prints each and reports the failures together. No result is kept
 * between calls: each one reads the database again.
 */
#include "ComandasPendientes.h"
#include "EnvioPedido.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "orders/ServiciosImpresion.h"

#include <algorithm>

namespace {

// The due lines of open accounts, per account, in the areas that have a printer: a line of an
// area without one can never print, so it is never offered.
std::vector<std::pair<QString, int>> Pendientes(clsConnAdmin& c, const QString& mesa) {
    // Areas are upper-cased to match UPPER(p.NEGOCIO) in the query, and repeats are dropped so
    // that each area takes one placeholder.
    QStringList areas;
    for (const auto& a : SegundaConfiguracion().ImpresorasArea)
        if (!a.Impresora.isEmpty() && !a.Negocio.isEmpty()) areas << a.Negocio.toUpper();
    areas.removeDuplicates();
    std::vector<std::pair<QString, int>> r;
    // With no areas the query would end in an empty IN (), which standard SQL does not accept.
    if (areas.isEmpty()) return r;
    QString sql = QStringLiteral(
        "SELECT c.IDMESA, COUNT(*) AS n FROM Comandas c INNER JOIN PRODUCTOS p ON c.CODIGOAB = p.CODIGOAB "
        "WHERE c.IMPRM = ? AND c.ESTADO = ? AND c.VALOR <> 0 AND UPPER(p.NEGOCIO) IN (");
    // Values are bound by position: the flag, the state, the areas and last the account. Two areas
    // and an account make five values, so a condition added to the text needs its value at the
    // same place here.
    QVariantList p{QStringLiteral("X"), estados::kPendiente};
    for (int i = 0; i < areas.size(); ++i) {
        sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        p << areas[i];
    }
    sql += u')';
    // Null, not empty, is what stands for all accounts; Cuentas passes a null string for that.
    if (!mesa.isNull()) {
        sql += QStringLiteral(" AND c.IDMESA = ?");
        p << mesa;
    }
    sql += QStringLiteral(" GROUP BY c.IDMESA");
    for (auto rs = c.QueryLista(sql, p); !rs.Eof(); rs.MoveNext()) {
        const QString cuenta = rs.Texto(QStringLiteral("IDMESA"));
        // Counter sales and screen-mode stations never print tickets: their flags stay as stored.
        if (!EnvioPedido::ImprimeComanda(cuenta)) continue;
        r.emplace_back(cuenta, static_cast<int>(rs.Entero(QStringLiteral("n"))));
    }
    // Accounts are numbers: 9 before 10.
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        bool oka = false, okb = false;
        const double x = a.first.toDouble(&oka), y = b.first.toDouble(&okb);
        if (oka && okb && x != y) return x < y;
        // Accounts that are not numbers go after those that are. Equal numbers written
        // differently, such as "7" and "07", fall through to text order, which keeps the sort
        // consistent.
        if (oka != okb) return oka;
        return a.first < b.first;
    });
    return r;
}

} // namespace

ComandasPendientes::ComandasPendientes() : c_(ConexionBD()) {}
ComandasPendientes::ComandasPendientes(clsConnAdmin& c) : c_(c) {}

int ComandasPendientes::Lineas(const QString& mesa) {
    // This also stops a null account, which the query would read as all accounts. With one account
    // given, the grouping leaves at most one row, so the first holds the whole count.
    if (mesa.isEmpty()) return 0;
    const auto r = Pendientes(c_, mesa);
    return r.empty() ? 0 : r.front().second;
}

QStringList ComandasPendientes::Cuentas() {
    QStringList r;
    for (const auto& [cuenta, n] : Pendientes(c_, QString())) r << cuenta;
    return r;
}

bool ComandasPendientes::Imprimir(const QString& mesa, bool avisar) {
    if (Lineas(mesa) == 0) return true;
    // Without the printing installed nothing prints anywhere: the lines simply stay due.
    ImpresionComandas* imp = ImpresionDeComandas();
    if (!imp) return false;
    QString mesero;
    const bool impresas = imp->ComandaFactura(mesa, mesero, 0, false).has_value();
    if (avisar) AvisarRespaldoImpresion(*imp);
    if (impresas) return true;
    if (avisar)
        ModuleMsg::MsgCaja(QStringLiteral("No se pudieron imprimir las comandas pendientes de la cuenta %1: quedan por imprimir.")
                               .arg(mesa),
                           IconoMensaje::Advertencia);
    return false;
}

QStringList ComandasPendientes::OfrecerAlArrancar() {
    const QStringList cuentas = Cuentas();
    if (cuentas.isEmpty()) return {};
    if (ModuleMsg::MsgCaja(QStringLiteral("Hay comandas que no se imprimieron en las cuentas %1. ¿Desea imprimirlas ahora?")
                               .arg(cuentas.join(QStringLiteral(", "))),
                           IconoMensaje::Pregunta, BotonesMensaje::SiNo) != RespuestaMensaje::Si)
        return {};
    QStringList impresas, fallidas;
    // Imprimir is called without its own notice, so that several failures end in a single message.
    for (const QString& cuenta : cuentas) (Imprimir(cuenta) ? impresas : fallidas) << cuenta;
    if (!fallidas.isEmpty())
        ModuleMsg::MsgCaja(QStringLiteral("No se pudieron imprimir las comandas de las cuentas %1: se imprimirán al cargar o "
                                          "pagar cada cuenta.")
                               .arg(fallidas.join(QStringLiteral(", "))),
                           IconoMensaje::Advertencia);
    return impresas;
}
