/*
 * Turns grouped rows into a crosstab held in memory. The rows are read once into a list because
 * they are walked twice, first to learn the column keys and then to fill one cell per row key and
 * column key. Both sides of that column lookup must go through Clave with the same numeric flag,
 * or a group would miss its column. The overload that takes SQL runs the query and follows the
 * same path; the mappers at the end serve as claveColumna and nombreColumna.
 */
#include "Pivote.h"

#include "base/Moneda.h"
#include "base/clsConnAdmin.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <optional>

using plataforma::Recordset;

namespace pivote {

namespace {

// One cell's running sum: exact money, or a quantity summed in extended precision.
struct Celda {
    // Tells a sum of zero, shown as 0, from a cell that met no group or only Null values, shown as
    // Null.
    bool hay = false;
    Moneda dinero;
    long double cantidad = 0;

    void Sumar(const QVariant& v, bool esDinero) {
        if (v.isNull()) return;
        hay = true;
        if (esDinero) dinero += Moneda::DesdeVariant(v);
        else cantidad += v.toDouble();
    }
    void Sumar(const Celda& o, bool esDinero) {
        if (!o.hay) return;
        hay = true;
        if (esDinero) dinero += o.dinero;
        else cantidad += o.cantidad;
    }
    QVariant Valor(bool esDinero) const {
        if (!hay) return {};
        return esDinero ? dinero.aVariant() : QVariant(static_cast<double>(cantidad));
    }
};

bool EsNumero(const QVariant& v) {
    bool ok = false;
    v.toString().trimmed().toDouble(&ok);
    return ok;
}

// The key under which a column is kept: numbers by value ("1" and "01" are one day).
QString Clave(const QVariant& v, bool numerica) {
    if (!numerica) return v.toString();
    return QString::number(v.toString().trimmed().toDouble(), 'g', 17);
}

} // namespace

Recordset Pivotar(Recordset& agrupado, const Cruce& cruce) {
    const int nFila = std::max(0, cruce.camposFila);
    // A row needs its key fields plus the column and the value: with camposFila at 1, three fields
    // at least.
    if (agrupado.abierto() && agrupado.FieldCount() < nFila + 2)
        throw std::invalid_argument("Pivotar: faltan la columna o el valor");

    // Read every group once.
    struct Grupo {
        plataforma::Fila fila;
        QVariant columna, valor;
    };
    std::vector<Grupo> grupos;
    QStringList camposFila;
    for (int i = 0; i < nFila && agrupado.abierto(); ++i) camposFila << agrupado.FieldName(i);
    for (; !agrupado.Eof(); agrupado.MoveNext()) {
        Grupo g;
        for (int i = 0; i < nFila; ++i) g.fila.push_back(agrupado.Campo(i));
        g.columna = agrupado.Campo(nFila);
        // The mapper is not asked about a Null; when it answers Null itself, the group counts as
        // having no column.
        if (cruce.claveColumna && !g.columna.isNull()) g.columna = cruce.claveColumna(g.columna);
        g.valor = agrupado.Campo(nFila + 1);
        grupos.push_back(std::move(g));
    }

    // The columns: fixed, or every key met in ascending order.
    QVariantList claves = cruce.columnasFijas;
    bool numerica = true;
    if (claves.isEmpty()) {
        for (const auto& g : grupos)
            if (!g.columna.isNull()) claves << g.columna;
    }
    // A single key that is not a number makes all of them compare as text: beside a key "X", "1"
    // and "01" become two columns.
    for (const auto& k : claves)
        if (!EsNumero(k)) numerica = false;
    if (cruce.columnasFijas.isEmpty()) {
        std::map<QString, QVariant> unicas;
        // The first spelling met is kept: of "01" and then "1", the column carries "01".
        for (const auto& k : claves) unicas.emplace(Clave(k, numerica), k);
        claves.clear();
        std::vector<std::pair<QString, QVariant>> orden(unicas.begin(), unicas.end());
        // The map orders its keys as text, which puts 10 before 2, so numeric keys are sorted
        // again by value.
        if (numerica)
            std::sort(orden.begin(), orden.end(),
                      [](const auto& a, const auto& b) { return a.first.toDouble() < b.first.toDouble(); });
        for (auto& [k, v] : orden) claves << v;
    }
    std::map<QString, int> indiceColumna;
    for (int i = 0; i < claves.size(); ++i) indiceColumna.emplace(Clave(claves[i], numerica), i);

    // The rows, in order of first appearance.
    std::map<QStringList, int> indiceFila;
    std::vector<plataforma::Fila> llaves;
    std::vector<std::vector<Celda>> celdas;
    for (const auto& g : grupos) {
        QStringList k;
        // The marker keeps a Null key apart from an empty text; without it both would fall into
        // one row.
        for (const auto& v : g.fila) k << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        auto [it, nueva] = indiceFila.emplace(k, static_cast<int>(llaves.size()));
        if (nueva) {
            llaves.push_back(g.fila);
            celdas.emplace_back(claves.size());
        }
        // Skipped only after its row exists, so a row key whose groups all lack a column still
        // comes out, with blank cells.
        if (g.columna.isNull()) continue;
        const auto c = indiceColumna.find(Clave(g.columna, numerica));
        if (c == indiceColumna.end()) continue;
        celdas[it->second][c->second].Sumar(g.valor, cruce.dinero);
    }

    plataforma::ResultadoConsulta datos;
    datos.columnas = camposFila;
    const bool total = !cruce.tituloTotal.isEmpty();
    if (total) datos.columnas << cruce.tituloTotal;
    for (const auto& k : claves) datos.columnas << (cruce.nombreColumna ? cruce.nombreColumna(k) : k.toString());
    for (size_t r = 0; r < llaves.size(); ++r) {
        plataforma::Fila f = llaves[r];
        if (total) {
            Celda suma;
            // Adds the cells, not the groups, so whatever the fixed columns leave out is absent
            // from the total as well.
            for (const auto& c : celdas[r]) suma.Sumar(c, cruce.dinero);
            f.push_back(suma.Valor(cruce.dinero));
        }
        for (const auto& c : celdas[r]) f.push_back(c.Valor(cruce.dinero));
        datos.filas.push_back(std::move(f));
    }
    return Recordset(nullptr, std::move(datos), {}, {});
}

Recordset Pivotar(clsConnAdmin& c, const QString& sql, const QVariantList& parametros, const Cruce& cruce) {
    Recordset rs = c.QueryLista(sql, parametros);
    return Pivotar(rs, cruce);
}

QVariantList DiasDelMes(int anio, int mes) {
    QVariantList dias;
    // An invalid month has 0 days and gives an empty list, which Pivotar takes as no fixed columns
    // at all.
    const int n = QDate(anio, mes, 1).daysInMonth();
    for (int d = 1; d <= n; ++d) dias << d;
    return dias;
}

namespace {
QDate ComoFecha(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    // The first ten characters are the date in a text such as "2024-03-05 00:00:00"; unreadable
    // text gives an invalid date, which the mappers turn into Null.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
} // namespace

QVariant DiaDeFecha(const QVariant& fecha) {
    const QDate d = ComoFecha(fecha);
    return d.isValid() ? QVariant(d.day()) : QVariant();
}
QVariant MesDeFecha(const QVariant& fecha) {
    const QDate d = ComoFecha(fecha);
    return d.isValid() ? QVariant(d.month()) : QVariant();
}
QVariant HoraDeTexto(const QVariant& hora) {
    bool ok = false;
    // Only the part before the first colon counts: "09:30:00" gives 9, and a text with no whole
    // number there gives Null.
    const int h = hora.toString().trimmed().section(u':', 0, 0).toInt(&ok);
    return ok ? QVariant(h) : QVariant();
}

QString DosDigitos(const QVariant& clave) { return QStringLiteral("%1").arg(clave.toString().trimmed().toInt(), 2, 10, QLatin1Char('0')); }

} // namespace pivote
