// Maintenance of the accounts of third parties and the monthly totals: each run is one
// transaction, so an interrupted merge or count leaves the tables as they were.
#include "ContabilidadCaja.h"

#include <algorithm>
#include <map>
#include <tuple>

ContabilidadCaja::Resultado ContabilidadCaja::ConsolidarCxPg() {
    return EnTransaccion([&] {
        struct Grupo {
            std::vector<QVariant> ids;
            double cantidad = 0;
            Moneda valor;
        };
        // The key holds the whole date: rows of the same day of different years stay apart.
        std::map<std::tuple<QString, QString, QString>, Grupo> grupos;
        std::vector<std::tuple<QString, QString, QString>> orden;
        for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, NOMBRE, IDPRODUCTO, FECHA, CANTIDAD, VALOR FROM CXPG "
                                               "ORDER BY IDPRODUCTO, IDCOMANDA"));
             !rs.Eof(); rs.MoveNext()) {
            const QString kind = rs.Texto(QStringLiteral("IDPRODUCTO"));
            if (kind.trimmed().isEmpty()) continue;  // a row without a kind stays as it is
            const auto clave = std::make_tuple(rs.Texto(QStringLiteral("NOMBRE")), kind, rs.Texto(QStringLiteral("FECHA")));
            auto [it, nuevo] = grupos.try_emplace(clave);
            if (nuevo) orden.push_back(clave);
            it->second.ids.push_back(rs.Campo(QStringLiteral("IDCOMANDA")));
            it->second.cantidad += rs.Real(QStringLiteral("CANTIDAD"));
            it->second.valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        }
        for (const auto& clave : orden) {
            const Grupo& g = grupos[clave];
            c_.Ejecutar(QStringLiteral("UPDATE CXPG SET VALOR = ?, CANTIDAD = ?, IDFACTURA = ? WHERE IDCOMANDA = ?"), g.valor, g.cantidad,
                        QStringLiteral("0"), g.ids.front());
            for (size_t i = 1; i < g.ids.size(); ++i) c_.Ejecutar(QStringLiteral("DELETE FROM CXPG WHERE IDCOMANDA = ?"), g.ids[i]);
        }
    });
}

ContabilidadCaja::Resultado ContabilidadCaja::GenerarResumenMes(const std::function<void(const QString&)>& progreso) {
    return EnTransaccion([&] {
        const auto parte = [&](const QString& concepto, const QString& conceptoResumen) {
            struct Producto {
                double cantidad = 0;
                Moneda valor;
                std::vector<QVariant> ids;
            };
            // Months 1 to 7, whatever the year; every uncounted row of those months is counted
            // in one run.
            std::map<int, std::vector<std::pair<QString, Producto>>> meses;
            for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, FECHA, NOMBREPRODUCTO, VALOR, CANTIDAD FROM CONGEN "
                                                   "WHERE CONCEPTO = ? AND OK <> ? ORDER BY FECHA, NOMBREPRODUCTO, IDCOMANDA"),
                                    concepto, QStringLiteral("X/X"));
                 !rs.Eof(); rs.MoveNext()) {
                const int mes = rs.Fecha(QStringLiteral("FECHA")).month();
                if (mes < 1 || mes > 7) continue;
                const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
                auto& lista = meses[mes];
                auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.first == nombre; });
                if (it == lista.end()) {
                    lista.push_back({nombre, {}});
                    it = lista.end() - 1;
                }
                it->second.cantidad += rs.Real(QStringLiteral("CANTIDAD"));
                it->second.valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
                it->second.ids.push_back(rs.Campo(QStringLiteral("IDCOMANDA")));
            }
            for (int mes = 1; mes <= 7; ++mes) {
                const QString m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
                const auto it = meses.find(mes);
                if (it == meses.end()) {
                    if (progreso) progreso(QStringLiteral("no hallado... ") + QString::number(mes));
                    continue;
                }
                for (const auto& [nombre, p] : it->second) {
                    for (const auto& id : p.ids)
                        c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET OK = ? WHERE IDCOMANDA = ?"), QStringLiteral("X/X"), id);
                    c_.Ejecutar(QStringLiteral("INSERT INTO RVMes (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, CODIGO) VALUES (?, ?, ?, ?, ?)"),
                                conceptoResumen, nombre, p.cantidad, p.valor, m);
                    if (progreso) progreso(QStringLiteral("xxxxx\r\n  v es.. ") + m + QStringLiteral("\r\n0"));
                }
            }
        };
        parte(QStringLiteral("Ventas"), QStringLiteral("Ventas"));
        parte(QStringLiteral("Compras y Gastos"), QStringLiteral("Compras y Gasrtos"));
    });
}
