// The kardex of one item: its closed-day movements from the last-but-one count on (that count's
// own difference included), with a running balance that restarts at every count and the
// differences valued as they were filed.
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "DAO_MovInv.h"

#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"

#include <QLocale>
#include <cmath>

using plataforma::Recordset;

namespace {

enum Columna { Tipo, Fecha, Concepto, IngCant, IngValor, EgrCant, EgrValor, SalCant, SalValor, Costo, Conteo, Detalle, Id, Cantidad };
constexpr int kColumnasKardex = 14;

QString Numero(double v, int decimales) {
    static const QLocale colombia(QLocale::Spanish, QLocale::Colombia);
    return colombia.toString(v, 'f', decimales);
}
// Plain numbers as loaded from the table.
QString Plano(double v) { return Numero(v, v == std::floor(v) ? 0 : 2); }
QString Pesos(double v) { return FormatoPesos(Moneda::DesdeDouble(v)); }
QString Saldo(double v) { return Numero(v, std::abs(v) < 1 ? 5 : 2); }

// One row of the union: the kind, then every column of the grid.
QString SqlTipo(int tipo, const char* condicion) {
    const bool conteo = tipo != 2;
    return QStringLiteral("SELECT %1 AS tipo, FECHA, CONCEPTO, %2 AS ingreso, %3 AS egreso, %4 AS saldov, %5 AS costo, "
                          "%6 AS org, DETALLE, ID, CANTIDAD FROM MOVINV WHERE CODIGO = ? AND %7")
        .arg(tipo)
        .arg(conteo ? QStringLiteral("0") : QStringLiteral("CASE WHEN CANTIDAD > 0 THEN CANTIDAD ELSE 0 END"),
             conteo ? QStringLiteral("0") : QStringLiteral("CASE WHEN CANTIDAD < 0 THEN CANTIDAD ELSE 0 END"),
             conteo ? QStringLiteral("COALESCE(COSTO, 0)") : QStringLiteral("0"),
             conteo ? QStringLiteral("0") : QStringLiteral("COALESCE(COSTO, 0)"),
             conteo ? QStringLiteral("CANTIDAD") : QStringLiteral("0"), QLatin1String(condicion));
}

} // namespace

TablaKardex DAO_Inventar::Kardex(const RegInsumo& insumo, const QDate& fecha, bool soloCantidades) {
    TablaKardex t;
    t.encabezados = {QStringLiteral("10000"),
                     QStringLiteral(" Fecha"),
                     QStringLiteral("Concepto"),
                     QStringLiteral("Ingresos\r\nCantidad"),
                     QStringLiteral("Ingresos\r\nValor"),
                     QStringLiteral("Egresos\r\nCantidad"),
                     QStringLiteral("Egresos\r\nValor"),
                     QStringLiteral("Saldo\r\nCantidad"),
                     QStringLiteral("Saldo\r\nValor"),
                     QStringLiteral("Costo"),
                     QStringLiteral("O\r\nR\r\nG"),
                     QStringLiteral("detalle"),
                     QStringLiteral("id"),
                     QStringLiteral("Cantidad")};
    t.anchos = soloCantidades ? std::vector<int>{2, 900, 3000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1000}
                              : std::vector<int>{2, 1000, 3000, 1100, 0, 1000, 0, 1000, 0, 1500, 1000, -1, 0, 0};
    t.fondo = QColor(192, 255, 192);
    t.columnasResaltadas = {SalCant, SalValor};
    t.colorResaltado = Qt::white;
    // A code that is no number has no movements.
    if (!Catalogo::SoloDigitos(insumo.Codigo)) return t;
    const QString codigo = QString::number(insumo.Codigo.toLongLong());
    const QDate d = DAO_MovInv(c()).UltimosRegistrosInventario(codigo.toLongLong(), fecha).UInvF;
    Recordset rs = c().Query(
        SqlTipo(3, "FECHA > ? AND CONCEPTO IN ('Registro Inventario', 'Sobrante', 'Faltante')") + QStringLiteral(" UNION ALL ") +
            SqlTipo(2, "FECHA > ? AND CONCEPTO NOT IN ('Registro Inventario', 'Sobrante', 'Faltante')") +
            QStringLiteral(" UNION ALL ") + SqlTipo(1, "FECHA = ? AND CONCEPTO IN ('Registro Inventario', 'Sobrante', 'Faltante')") +
            QStringLiteral(" ORDER BY FECHA, tipo, ID"),
        codigo, d, codigo, d, codigo, d);
    double balance = 0;
    double costo = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        const double ingreso = rs.Real(QStringLiteral("ingreso"));
        const double egreso = rs.Real(QStringLiteral("egreso"));
        const double org = rs.Real(QStringLiteral("org"));
        const double costoFila = rs.Real(QStringLiteral("costo"));
        const bool deConteo = concepto == QLatin1String("Registro Inventario") || concepto == QLatin1String("Sobrante") ||
                              concepto == QLatin1String("Faltante");
        // A count and its difference read on the day the count was taken.
        const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
        QStringList f;
        f.reserve(kColumnasKardex);
        f << rs.Texto(QStringLiteral("tipo")) << ModuleUtilidades::FechaTexto(deConteo ? DAO_MovInv::DiaTomado(fecha) : fecha) << concepto
          << Plano(ingreso) << Pesos(0) << Plano(egreso) << Pesos(0) << Saldo(0) << Pesos(rs.Real(QStringLiteral("saldov")))
          << Pesos(costoFila) << Plano(org) << rs.Texto(QStringLiteral("DETALLE")) << rs.Texto(QStringLiteral("ID"))
          << Plano(rs.Real(QStringLiteral("CANTIDAD")));
        QColor color;
        if (concepto == QLatin1String("Registro Inventario")) {
            // A count is a level: the balance restarts at the opening it is filed as, and the row
            // shows what was found on the shelf.
            balance = org;
            f[SalCant] = Saldo(DAO_MovInv::CantidadContada(org, rs.Texto(QStringLiteral("DETALLE"))));
            color = Qt::white;
        } else if (concepto == conceptos::kComprasGastos) {
            balance += ingreso + egreso;
            f[SalCant] = Saldo(balance);
            costo = 0;  // the value in of these rows is always 0
        } else if (concepto == QLatin1String("Sobrante") || concepto == QLatin1String("Faltante")) {
            f[EgrCant] = f[IngCant] = f[SalCant] = QStringLiteral("-");
            // The difference keeps the value it was filed with, at the item's cost when counted.
            const double valor = rs.Real(QStringLiteral("saldov"));
            f[SalValor] = Pesos(valor != 0 ? valor : org * costo);
            color = QColor(255, 128, 128);
        } else {
            balance += ingreso + egreso;
            f[SalCant] = Saldo(balance);
            // Stock is valued at its last-in cost: an entry with a cost sets it, an exit leaves
            // at it. A purchase row holds its unit cost; other rows hold their value.
            if (ingreso > 0 && costoFila > 0)
                costo = concepto == conceptos::kMovCompra ? costoFila : costoFila / ingreso;
            f[SalValor] = Pesos(balance * costo);
            // The cost column is a unit cost on every row: the one the row moves at.
            f[Costo] = Pesos(costo);
        }
        t.filas.push_back(f);
        t.colorFila.push_back(color);
    }
    return t;
}
