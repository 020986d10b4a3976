// A whole count of an inventory list saved at once, and the rebuild of a list's shortages and
// surpluses from its counts.
#include "DAO_Inventar.h"
#include "ConsultasCatalogo.h"
#include "DAO_MovInv.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "base/UnidadDelDia.h"

using plataforma::Recordset;

namespace {
// Movements typed before their item existed carry this code until the item is known by name.
const QString kCodigoProvisional = QStringLiteral("99999999");
} // namespace

int DAO_MovInv::RegistrarConteo(const std::vector<LineaConteo>& lineas, bool completo,
                                const std::function<void(int)>& avance) {
    // What the first pass registers, decided before anything is written: a count with nothing to
    // register is refused whole.
    std::vector<std::pair<const LineaConteo*, double>> primeras;
    for (const LineaConteo& l : lineas) {
        if (l.codigo.trimmed().isEmpty()) continue;
        if (l.cantidad) primeras.emplace_back(&l, *l.cantidad);
        else if (completo && !l.contadoEnFecha) primeras.emplace_back(&l, 0.0);
    }
    if (primeras.empty()) return 0;
    int hechas = 0, paso = 0;
    const auto avanzar = [&] {
        if (avance) avance(++paso);
    };
    UnidadDelDia unidad(c());
    // What the day moved before the count, read once for the whole sheet.
    const std::map<QString, double> sinAsentar = MovimientoSinAsentarHoy();
    for (const auto& [l, cantidad] : primeras) {
        double q = cantidad;
        if (RegistrarInventario(l->codigo, q, false, sinAsentar)) ++hechas;
        avanzar();
    }
    // A parent counts what it holds itself plus its presentations counted on the count date
    // (those of this count included); with no presentation counted its own count stands.
    for (const LineaConteo& l : lineas) {
        if (!l.codigo.trimmed().isEmpty() && l.padre == l.codigo) {
            double q = l.cantidad.value_or(0);
            if (RegistrarInventario(l.codigo, q, true, sinAsentar)) ++hechas;
        }
        avanzar();
    }
    DAO_Comunicaciones(c()).setSaldoInusmos();
    unidad.confirmar();
    return hechas;
}

int DAO_MovInv::RepararCodigosProvisionales() {
    // Movements that change item are summed again for every item.
    DAO_Inventar(c()).OlvidarSaldoArrastrado({});
    return static_cast<int>(c().Ejecutar(
        QStringLiteral("UPDATE MOVINV SET CODIGO = (SELECT MIN(I.CODIGO) FROM INSUMOS I WHERE I.NOMBRE = MOVINV.NOMBRE) "
                       "WHERE %1 AND EXISTS (SELECT 1 FROM INSUMOS I WHERE I.NOMBRE = MOVINV.NOMBRE "
                       "AND I.CODIGO IS NOT NULL)")
            .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor())),
        kCodigoProvisional));
}

int DAO_MovInv::RecalcularDiferenciasLista(int inventario) {
    auto tx = c().Transaccion();
    RepararCodigosProvisionales();
    Recordset rs = c().Query(QStringLiteral("SELECT CODIGO, NOMBRE, INVENTARIO FROM INSUMOS WHERE INVENTARIO = ? ORDER BY CODIGO"),
                             inventario);
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        RegInsumo item;
        item.Codigo = rs.Texto(QStringLiteral("CODIGO"));
        item.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        item.Inventario = static_cast<int>(rs.Entero(QStringLiteral("INVENTARIO")));
        RecalcularDiferenciasInventario(item);
    }
    tx.confirmar();
    return n;
}

std::vector<RegMovimientoInventario> DAO_MovInv::DiferenciasSinLegalizar(int inventario, const QDate& desde, const QDate& hasta) {
    Recordset rs = c().Query(QStringLiteral("SELECT M.ID AS ID, M.NOMBRE AS NOMBRE, M.CONCEPTO AS CONCEPTO, M.CANTIDAD AS CANTIDAD, "
                                            "M.FECHA AS FECHA FROM MOVINV M INNER JOIN INSUMOS I ON %1 "
                                            "WHERE M.CONCEPTO IN ('Faltante', 'Sobrante') AND I.INVENTARIO = ? "
                                            "AND (M.ANTECEDENTE IS NULL OR M.ANTECEDENTE = '') AND M.FECHA >= ? AND M.FECHA <= ? "
                                            "ORDER BY M.FECHA DESC, M.ID DESC")
                                 .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M"))),
                             inventario, DiaArchivado(desde), DiaArchivado(hasta));
    std::vector<RegMovimientoInventario> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegMovimientoInventario m;
        m.Id = rs.Entero(QStringLiteral("ID"));
        m.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        m.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        m.Fecha = ModuleUtilidades::FechaTexto(DiaTomado(rs.Fecha(QStringLiteral("FECHA"))));
        l.push_back(m);
    }
    return l;
}
