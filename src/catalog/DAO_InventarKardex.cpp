// The kardex of one item: its closed-day movements from the last-but-one count on (that count's
// own difference included), in the order they happened, with a running balance that restarts at
// every count, a unit cost carried from row to row and the differences valued as they were filed.
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "DAO_Inventar.h"
#include "DAO_MovInv.h"

#include "base/ModuleUtilidades.h"
#include "base/ConceptosFila.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>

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
QString SqlTipo(int tipo, const char* condicion, bool enServidor) {
    const bool conteo = tipo != 2;
    return QStringLiteral("SELECT %1 AS tipo, FECHA, CONCEPTO, %2 AS ingreso, %3 AS egreso, %4 AS saldov, %5 AS costo, "
                          "%6 AS org, DETALLE, ID, CANTIDAD FROM MOVINV WHERE %8 AND %7")
        .arg(tipo)
        .arg(conteo ? QStringLiteral("0") : QStringLiteral("CASE WHEN CANTIDAD > 0 THEN CANTIDAD ELSE 0 END"),
             conteo ? QStringLiteral("0") : QStringLiteral("CASE WHEN CANTIDAD < 0 THEN CANTIDAD ELSE 0 END"),
             conteo ? QStringLiteral("COALESCE(COSTO, 0)") : QStringLiteral("0"),
             conteo ? QStringLiteral("0") : QStringLiteral("COALESCE(COSTO, 0)"),
             conteo ? QStringLiteral("CANTIDAD") : QStringLiteral("0"), QLatin1String(condicion), ConsultasCatalogo::InsumoEnMeses(enServidor));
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
    // The full layout shows the balance's value beside its quantity: a difference's value is
    // there, and nowhere else.
    t.anchos = soloCantidades ? std::vector<int>{2, 900, 3000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1000}
                              : std::vector<int>{2, 1000, 3000, 1100, 0, 1000, 0, 1000, 1300, 1500, 1000, -1, 0, 0};
    t.fondo = QColor(192, 255, 192);
    t.columnasResaltadas = {SalCant, SalValor};
    t.colorResaltado = Qt::white;
    // A code that is no number has no movements.
    if (!Catalogo::SoloDigitos(insumo.Codigo)) return t;
    const QString codigo = QString::number(insumo.Codigo.toLongLong());
    // The start date is a day as every paper shows it: the counts taken on it or before open the
    // kardex, and a count taken after it (filed the day before it was taken) does not hide it.
    const QDate d =
        DAO_MovInv(c()).UltimosRegistrosInventario(codigo.toLongLong(), fecha.isValid() ? DAO_MovInv::DiaArchivado(fecha) : fecha).UInvF;
    Recordset rs = c().Query(
        SqlTipo(3, "FECHA > ? AND CONCEPTO IN ('Registro Inventario', 'Sobrante', 'Faltante')", c().EnServidor()) + QStringLiteral(" UNION ALL ") +
            SqlTipo(2, "FECHA > ? AND CONCEPTO NOT IN ('Registro Inventario', 'Sobrante', 'Faltante')", c().EnServidor()) +
            QStringLiteral(" UNION ALL ") + SqlTipo(1, "FECHA BETWEEN ? AND ? AND CONCEPTO IN ('Registro Inventario', 'Sobrante', 'Faltante')", c().EnServidor()),
        codigo, d, codigo, d, codigo, d, d);

    struct Leida {
        int tipo;
        QDate fecha;     // as filed
        QDate dia;       // the day it belongs to: a count's is the day it was taken
        QString concepto, detalle;
        double ingreso, egreso, saldov, costo, org, cantidad;
        qint64 id;
        bool conteo, diferencia;
        int grupo;       // order within the day: 0 opens it, 1 the day's movements, 2 closes them
    };
    std::vector<Leida> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        Leida l;
        l.tipo = static_cast<int>(rs.Entero(QStringLiteral("tipo")));
        l.fecha = rs.Fecha(QStringLiteral("FECHA"));
        l.concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        l.detalle = rs.Texto(QStringLiteral("DETALLE"));
        l.ingreso = rs.Real(QStringLiteral("ingreso"));
        l.egreso = rs.Real(QStringLiteral("egreso"));
        l.saldov = rs.Real(QStringLiteral("saldov"));
        l.costo = rs.Real(QStringLiteral("costo"));
        l.org = rs.Real(QStringLiteral("org"));
        l.cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.id = rs.Entero(QStringLiteral("ID"));
        l.conteo = l.concepto == QLatin1String("Registro Inventario");
        l.diferencia = l.concepto == QLatin1String("Sobrante") || l.concepto == QLatin1String("Faltante");
        l.dia = l.conteo || l.diferencia ? DAO_MovInv::DiaTomado(l.fecha) : l.fecha;
        l.grupo = 1;
        filas.push_back(l);
    }
    // A count taken while its day ran was filed as the opening it implies and took in what the
    // day had moved until then: it is listed after that day's movements, with its difference.
    // A count that took in nothing opens its day. Within a day rows go as they were stored.
    std::map<QDate, int> grupoDelDia;
    for (Leida& l : filas)
        if (l.conteo) {
            l.grupo = DAO_MovInv::CantidadContada(l.org, l.detalle) != l.org ? 2 : 0;
            grupoDelDia[l.fecha] = l.grupo;
        }
    for (Leida& l : filas)
        if (l.diferencia) l.grupo = grupoDelDia.count(l.fecha) ? grupoDelDia[l.fecha] : 2;
    std::stable_sort(filas.begin(), filas.end(), [](const Leida& a, const Leida& b) {
        if (a.dia != b.dia) return a.dia < b.dia;
        if (a.grupo != b.grupo) return a.grupo < b.grupo;
        // A count before its difference, both of one moment.
        if (a.conteo != b.conteo) return a.conteo;
        return a.id < b.id;
    });
    // A count is valued at the unit cost its difference was filed at when it carries no value
    // of its own: both were taken at the item's cost of that moment.
    std::map<QDate, double> costoDiferencia;
    for (const Leida& l : filas)
        if (l.diferencia && l.saldov > 0 && l.org > 0) costoDiferencia[l.fecha] = l.saldov / l.org;

    // The balance starts at the opening count's filed quantity: the day's movements it took in
    // may be listed before it.
    double balance = 0;
    for (const Leida& l : filas)
        if (l.tipo == 1 && l.conteo) balance = l.org;
    double costo = 0;
    // What the rows of the current count's day listed so far moved.
    QDate dia;
    double movidoDelDia = 0;
    for (const Leida& l : filas) {
        if (l.dia != dia) {
            dia = l.dia;
            movidoDelDia = 0;
        }
        // A count and its difference read on the day the count was taken.
        QStringList f;
        f.reserve(kColumnasKardex);
        f << QString::number(l.tipo) << ModuleUtilidades::FechaTexto(l.dia) << l.concepto << Plano(l.ingreso) << Pesos(0) << Plano(l.egreso)
          << Pesos(0) << Saldo(0) << Pesos(l.saldov) << Pesos(l.costo) << Plano(l.org) << l.detalle << QString::number(l.id)
          << Plano(l.cantidad);
        QColor color;
        if (l.conteo) {
            // A count is a level: the balance restarts at the opening it was filed as, plus what
            // its day moved in the rows above it; the row shows what was found on the shelf.
            balance = l.org + movidoDelDia;
            const double contado = DAO_MovInv::CantidadContada(l.org, l.detalle);
            if (l.saldov > 0 && contado > 0) costo = l.saldov / contado;
            else if (costoDiferencia.count(l.fecha)) costo = costoDiferencia[l.fecha];
            f[SalCant] = Saldo(balance);
            f[SalValor] = Pesos(balance * costo);
            f[Conteo] = Plano(contado);
            color = Qt::white;
        } else if (l.diferencia) {
            f[EgrCant] = f[IngCant] = f[SalCant] = QStringLiteral("-");
            // The difference keeps the value it was filed with, at the item's cost when counted,
            // and that cost is carried on.
            if (l.saldov > 0 && l.org > 0) costo = l.saldov / l.org;
            f[SalValor] = Pesos(l.saldov != 0 ? l.saldov : l.org * costo);
            color = QColor(255, 128, 128);
        } else {
            balance += l.ingreso + l.egreso;
            movidoDelDia += l.ingreso + l.egreso;
            f[SalCant] = Saldo(balance);
            // Stock is valued at its last-in cost: an entry with a cost sets it, an exit leaves
            // at it. A purchase row holds its unit cost; other rows hold their value.
            if (l.ingreso > 0 && l.costo > 0) costo = l.concepto == conceptos::kMovCompra ? l.costo : l.costo / l.ingreso;
            f[SalValor] = Pesos(balance * costo);
        }
        // The cost column is a unit cost on every row: the one the row moves or is valued at.
        f[Costo] = Pesos(costo);
        t.filas.push_back(f);
        t.colorFila.push_back(color);
    }
    return t;
}
