/*
 * Numbers the automatic vouchers, inserts ledger lines into Konta, and totals or rounds what a
 * voucher holds. Callers fill LineaKonta values and pass them to Escribir, which queues each
 * insert on the connection they hand in. The totals functions let a caller compare debit with
 * credit, over lines in memory or over the stored rows. No function here opens or confirms a
 * transaction: that stays with the caller.
 */
#include "LineasKonta.h"

#include "base/ImpuestosFacturas.h"
#include "chart/CodigosCuenta.h"

namespace autocontable {

QString NumeroAut(const QDate& fecha) { return QStringLiteral("Aut") + fecha.toString(QStringLiteral("dd/MM/yyyy")); }

QString NumeroAutCorto(const QDate& fecha) {
    return QStringLiteral("Aut%1%2%3").arg(fecha.day()).arg(fecha.month()).arg(fecha.year());
}

void Escribir(clsConnAdmin& c, const LineaKonta& l, const QString& marca) {
    // An empty code leaves the account empty; any other text that is not a number would post the
    // amount to account 0 (or nowhere) while the voucher still balances: it is refused, and the
    // caller's transaction rolls back.
    QVariant codigo;
    if (!l.codigo.trimmed().isEmpty()) {
        const auto numero = CodigosCuenta::Numero(l.codigo);
        if (!numero)
            throw ErrorContable(QStringLiteral("La cuenta contable \"%1\" de la línea \"%2\" no es un número de cuenta; no se registró nada.")
                                    .arg(l.codigo.trimmed(), l.concepto.trimmed().isEmpty() ? l.nombre.trimmed() : l.concepto.trimmed())
                                    .toStdString());
        codigo = QVariant(*numero);
    }
    // Nobody reads the count: on a server the line leaves with the next statement of the unit.
    c.Encolar(QStringLiteral("INSERT INTO Konta (FECHA, NUMEROCOMP, TIPOCOMP, CODIGO, NOMBRE, DEBITO, CREDITO, CONCEPTO, TERCERO, "
                              "DOCUMENTO, RESPONSABLE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               l.fecha, l.numero.isEmpty() ? QVariant() : QVariant(l.numero), l.tipo.isEmpty() ? QVariant() : QVariant(l.tipo), codigo,
               l.nombre, l.debito, l.credito, l.concepto, l.tercero.isValid() ? QVariant(l.tercero.toString()) : QVariant(),
               l.documento.isEmpty() ? QVariant() : QVariant(l.documento), marca);
}

// Lines with an empty number are summed together under the empty key; a number met for the first
// time starts from the zero totals operator[] creates.
std::map<QString, Totales> TotalesPorNumero(const std::vector<LineaKonta>& lineas) {
    std::map<QString, Totales> t;
    for (const auto& l : lineas) {
        auto& x = t[l.numero];
        x.debito += l.debito;
        x.credito += l.credito;
    }
    return t;
}

Totales TotalesComprobante(clsConnAdmin& c, const QString& numero) {
    Totales t;
    for (auto rs = c.Query(QStringLiteral("SELECT DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ?"), numero); !rs.Eof(); rs.MoveNext()) {
        t.debito += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
        t.credito += Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
    }
    return t;
}

// Takes each non-zero side as one signed amount, debits positive and credits negative, so a
// balanced voucher sums to zero: a debit of 100,50 against credits of 60,25 and 40,25 becomes
// 100,50, -60,25 and -40,25. The list is rounded as a whole, because rounding line by line could
// leave the sides a peso apart.
void PesosEnterosComprobante(clsConnAdmin& c, const QString& numero) {
    struct Lado {
        QVariant id;
        bool debito;
    };
    // Both vectors grow in step: entry i of lados tells which row and column entry i of montos
    // came from.
    std::vector<Lado> lados;
    std::vector<Moneda> montos;
    for (auto rs = c.Query(QStringLiteral("SELECT IDKONTA, DEBITO, CREDITO FROM Konta WHERE NUMEROCOMP = ? AND (RESPONSABLE IS NULL OR "
                                          "RESPONSABLE LIKE 'Automatico%') ORDER BY IDKONTA"),
                           numero);
         !rs.Eof(); rs.MoveNext()) {
        const QVariant id = rs.Campo(QStringLiteral("IDKONTA"));
        for (const bool debito : {true, false}) {
            const Moneda m = Moneda::DesdeVariant(rs.Campo(debito ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO")));
            if (m.EsCero()) continue;
            lados.push_back({id, debito});
            montos.push_back(debito ? m : -m);
        }
    }
    const std::vector<Moneda> enteros = RepartirEnPesos(montos);
    for (size_t i = 0; i < lados.size(); ++i) {
        if (enteros[i] == montos[i]) continue;
        const bool debito = lados[i].debito;
        // Credits were negated for the rounding, so their sign is turned back before the column is
        // written.
        c.Encolar(debito ? QStringLiteral("UPDATE Konta SET DEBITO = ? WHERE IDKONTA = ?") : QStringLiteral("UPDATE Konta SET CREDITO = ? WHERE IDKONTA = ?"),
                  debito ? enteros[i] : -enteros[i], lados[i].id);
    }
}

} // namespace autocontable
