#include "SqlInsercion.h"

#include "clsConnAdmin.h"
#include "platform/MotorBD.h"

#include <algorithm>
#include <cstdio>
#include <vector>

QString NombreGuardado(const QString& nombre) {
    if (nombre.size() >= 2 && nombre.startsWith(u'"') && nombre.endsWith(u'"'))
        return nombre.mid(1, nombre.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return nombre.toLower();
}

namespace {

bool EsReal(const QString& tipo) {
    const QString t = tipo.trimmed().toLower();
    return t == QLatin1String("double precision") || t == QLatin1String("real") || t == QLatin1String("float8") ||
           t == QLatin1String("float4") || t.startsWith(QLatin1String("numeric"));
}

// A type whose arrays take each value as its own input does: not an array, not bytes.
bool TipoDeArreglo(const QString& tipo) {
    const QString t = tipo.trimmed().toLower();
    return !t.isEmpty() && !t.endsWith(QLatin1String("]")) && t != QLatin1String("bytea");
}

// Appends `valor` as an element of an array of its column, quoted, so that no text (a comma, a
// brace, blanks, the word NULL) reads as anything but itself. The element is the text the value
// is bound as; false when the array would read it otherwise than the bound value: a real meeting
// a whole or a text column (`real` false: there the bound real is cast, here the digits would be
// read), or bytes.
bool AnadirElemento(QString& arreglo, const QVariant& valor, bool real) {
    const QVariant x = plataforma::NormalizarParametro(valor);
    if (!x.isValid()) {
        arreglo += QLatin1String("NULL");
        return true;
    }
    switch (x.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        char cifras[24];
        const int n = std::snprintf(cifras, sizeof cifras, "\"%lld\"", x.toLongLong());
        arreglo += QLatin1String(cifras, n);
        return true;
    }
    case QMetaType::Double: {
        if (!real) return false;
        // As a bound real is sent: the value read back is the value given.
        char cifras[plataforma::kCifrasReal];
        const char* fin = plataforma::CifrasDeReal(x.toDouble(), cifras);
        arreglo += u'"';
        arreglo += QLatin1String(cifras, fin - cifras);
        arreglo += u'"';
        return true;
    }
    case QMetaType::QByteArray: return false;
    default: {
        const QString t = x.toString();
        arreglo += u'"';
        // Most texts hold neither a backslash nor a quote: they go as they are.
        if (t.contains(u'\\') || t.contains(u'"')) {
            for (const QChar ch : t) {
                if (ch == u'\\' || ch == u'"') arreglo += u'\\';
                arreglo += ch;
            }
        } else {
            arreglo += t;
        }
        arreglo += u'"';
        return true;
    }
    }
}

} // namespace

QVariantList ArreglosPorColumna(const QStringList& tipos, qsizetype filas, const QVariantList& valores) {
    const qsizetype n = tipos.size();
    if (n == 0 || valores.size() != n * filas) return {};
    std::vector<bool> reales;
    reales.reserve(static_cast<size_t>(n));
    for (const QString& t : tipos) {
        if (!TipoDeArreglo(t)) return {};
        reales.push_back(EsReal(t));
    }
    std::vector<QString> arreglos(static_cast<size_t>(n), QStringLiteral("{"));
    for (QString& a : arreglos) a.reserve(filas * 12);
    for (qsizetype f = 0; f < filas; ++f)
        for (qsizetype i = 0; i < n; ++i) {
            QString& a = arreglos[static_cast<size_t>(i)];
            if (f > 0) a += u',';
            if (!AnadirElemento(a, valores[f * n + i], reales[static_cast<size_t>(i)])) return {};
        }
    QVariantList textos;
    textos.reserve(n);
    for (QString& a : arreglos) textos << a + u'}';
    return textos;
}

SentenciaConValores InsercionDeFilas(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, qsizetype filas,
                                     QVariantList valores) {
    if (filas > 1 && c.EnServidor()) {
        const QHash<QString, QString> deLaTabla = c.TiposDeColumnas(tabla);
        QStringList tipos;
        for (const QString& columna : columnas) tipos << deLaTabla.value(NombreGuardado(columna));
        if (QVariantList arreglos = ArreglosPorColumna(tipos, filas, valores); !arreglos.isEmpty()) {
            QStringList fuentes, alias, salida;
            for (qsizetype i = 0; i < columnas.size(); ++i) {
                fuentes << QStringLiteral("CAST(? AS %1[])").arg(tipos[i]);
                alias << QStringLiteral("c%1").arg(i + 1);
                salida << QStringLiteral("u.c%1").arg(i + 1);
            }
            // In the given order: keys the table numbers itself follow it, as they did row by row.
            return {QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM unnest(%4) WITH ORDINALITY AS u(%5, orden) ORDER BY u.orden")
                        .arg(tabla, columnas.join(QStringLiteral(", ")), salida.join(QStringLiteral(", ")),
                             fuentes.join(QStringLiteral(", ")), alias.join(QStringLiteral(", "))),
                    std::move(arreglos)};
        }
    }
    return {SqlInsertarFilas(tabla, columnas, filas), std::move(valores)};
}

std::size_t FilasPorSentencia(clsConnAdmin& c, qsizetype columnas, std::size_t enArchivo) {
    if (!c.EnServidor()) return std::max<std::size_t>(enArchivo, 1);
    // A few values beyond the rows' (an update's range of IDs) fit under the limit too.
    constexpr std::size_t kMarcasServidor = 65535 - 16, kFilasServidor = 2000;
    return std::clamp<std::size_t>(kMarcasServidor / static_cast<std::size_t>(std::max<qsizetype>(columnas, 1)), 1, kFilasServidor);
}
