// Maintenance of the accounts of third parties and the monthly totals: each run is one
// transaction, so an interrupted merge or count leaves the tables as they were.
#include "ContabilidadCaja.h"
#include "LineasKonta.h"

#include <algorithm>
#include <map>
#include <tuple>
#include "base/ConceptosFila.h"

ContabilidadCaja::Resultado ContabilidadCaja::ConsolidarCxPg() {
    int unidas = 0, unidades = 0;
    auto r = EnTransaccion([&] {
        struct Grupo {
            std::vector<QVariant> ids;
            double cantidad = 0;
            Moneda valor;
        };
        // Rows merge only within one third party (by its id, never by name: two customers may
        // share a name), one side of the account, one concept (a merge never changes what a row
        // is: payroll reads the commissions by theirs) and one kind, one whole date (rows of the
        // same day of different years stay apart) and one state: a pending row merged into a
        // settled one would take what is still owed off the account. A row of an invoice still
        // open keeps its number and is never merged, and a row without a third party or a kind
        // stays as it is.
        using Clave = std::tuple<qlonglong, QString, QString, QString, QString, QString>;
        std::map<Clave, Grupo> grupos;
        std::vector<Clave> orden;
        for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, IDEMPLEADO, NOMBREPRODUCTO, CONCEPTO, IDPRODUCTO, FECHA, CANTIDAD, VALOR, "
                                               "ESTADO, IDFACTURA FROM CXPG ORDER BY IDPRODUCTO, IDCOMANDA"));
             !rs.Eof(); rs.MoveNext()) {
            const QString kind = rs.Texto(QStringLiteral("IDPRODUCTO"));
            if (kind.trimmed().isEmpty() || rs.EsNulo(QStringLiteral("IDEMPLEADO"))) continue;
            const QString factura = rs.Texto(QStringLiteral("IDFACTURA")).trimmed();
            if (rs.Texto(QStringLiteral("ESTADO")).trimmed().compare(QStringLiteral("Pendiente"), Qt::CaseInsensitive) == 0 &&
                !factura.isEmpty() && factura != QLatin1String("0"))
                continue;
            const Clave clave{rs.Entero(QStringLiteral("IDEMPLEADO")), rs.Texto(QStringLiteral("NOMBREPRODUCTO")),
                              rs.Texto(QStringLiteral("CONCEPTO")), kind,
                              rs.Texto(QStringLiteral("FECHA")), rs.Texto(QStringLiteral("ESTADO")).trimmed().toUpper()};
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
            if (g.ids.size() > 1) unidas += static_cast<int>(g.ids.size()), ++unidades;
        }
    });
    if (r.ok)
        r.aviso = unidas == 0 ? QStringLiteral("No había movimientos de cuentas de terceros para consolidar.")
                              : QStringLiteral("Se consolidaron %1 movimientos de cuentas de terceros en %2.").arg(unidas).arg(unidades);
    return r;
}

ContabilidadCaja::Resultado ContabilidadCaja::GenerarResumenMes(const std::function<void(const QString&)>& progreso) {
    return EnTransaccion([&] {
        const auto parte = [&](const QString& concepto, const QString& conceptoResumen) {
            struct Producto {
                double cantidad = 0;
                Moneda valor;
                std::vector<std::pair<QVariant, QString>> ids;  // the row and its counted mark
            };
            // Every month of every year on its own: a month of one year never joins the same month
            // of another. Every uncounted row is counted in one run; the row keeps its month in
            // CODIGO and its year in CODIGOC.
            std::map<std::pair<int, int>, std::vector<std::pair<QString, Producto>>> meses;
            // A row is counted while its mark does not end in the counted mark.
            for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, FECHA, NOMBREPRODUCTO, VALOR, CANTIDAD, OK FROM CONGEN "
                                                   "WHERE CONCEPTO = ? AND OK NOT LIKE ? ORDER BY FECHA, NOMBREPRODUCTO, IDCOMANDA"),
                                    concepto, QStringLiteral("%") + QLatin1String(autocontable::kFilaContada));
                 !rs.Eof(); rs.MoveNext()) {
                const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
                if (!fecha.isValid()) continue;
                const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
                auto& lista = meses[{fecha.year(), fecha.month()}];
                auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.first == nombre; });
                if (it == lista.end()) {
                    lista.push_back({nombre, {}});
                    it = lista.end() - 1;
                }
                it->second.cantidad += rs.Real(QStringLiteral("CANTIDAD"));
                it->second.valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
                // A purchase still waiting to be split keeps waiting once counted.
                const bool sinFragmentar = concepto == conceptos::kComprasGastos &&
                                           rs.Texto(QStringLiteral("OK")) == QLatin1String(autocontable::kCompraSinFragmentar);
                it->second.ids.push_back({rs.Campo(QStringLiteral("IDCOMANDA")),
                                          QString::fromLatin1(sinFragmentar ? autocontable::kCompraContadaSinFragmentar
                                                                            : autocontable::kFilaContada)});
            }
            for (int mes = 1; mes <= 12; ++mes) {
                const bool hallado = std::any_of(meses.begin(), meses.end(), [&](const auto& e) { return e.first.second == mes; });
                if (!hallado && progreso) progreso(QStringLiteral("no hallado... ") + QString::number(mes));
            }
            for (const auto& [anioMes, productos] : meses) {
                const QString m = QStringLiteral("%1").arg(anioMes.second, 2, 10, QLatin1Char('0'));
                for (const auto& [nombre, p] : productos) {
                    for (const auto& [id, marca] : p.ids)
                        c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET OK = ? WHERE IDCOMANDA = ?"), marca, id);
                    c_.Ejecutar(QStringLiteral("INSERT INTO RVMes (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, CODIGO, CODIGOC) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"),
                                conceptoResumen, nombre, p.cantidad, p.valor, m, QString::number(anioMes.first));
                    if (progreso) progreso(QStringLiteral("xxxxx\r\n  v es.. ") + m + QStringLiteral("\r\n0"));
                }
            }
        };
        parte(conceptos::kVentas, conceptos::kVentas);
        parte(conceptos::kComprasGastos, conceptos::kComprasGastosResumenMes);
    });
}
