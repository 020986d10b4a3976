// An .xlsx file is a zip of XML parts: the workbook names its sheets, its relationships
// give each sheet's part, shared strings hold most texts, and styles tell which numbers
// are dates. Only those named parts are read, each with a size cap, since the file comes
// from outside the program.
#include "LibroLector.h"

#include <QFile>
#include <QVector>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <cmath>

namespace plataforma {

namespace {

// Uncompressed caps per part. A zip of half a megabyte can inflate to gigabytes, so each part
// is refused past its cap, first by the size the zip declares and then by counting the bytes
// inflated, since that declaration may lie. The sheet's 64 MB hold about four million cells,
// far beyond any list the program imports, and cost about twice that once decoded. Shared
// strings hold each distinct text once, so half of that is plenty. Styles and the workbook's
// index are small in any real file; 16 MB still takes the 64,000 cell styles the format allows.
constexpr quint64 kMB = 1024 * 1024;
constexpr quint64 kMaximoHoja = kMaximoBytesHoja;
constexpr quint64 kMaximoTextos = 32 * kMB;
constexpr quint64 kMaximoOtraParte = 16 * kMB;
constexpr int kMaximaFila = 1048576;
constexpr int kMaximaColumna = 16384;

// Row above, column in the low 20 bits (HojaLibro::recorrer splits it the same way).
quint64 Clave(int fila, int col) { return (static_cast<quint64>(fila) << 20) | static_cast<quint64>(col); }

class Zip {
public:
    explicit Zip(const QString& ruta) : ruta_(ruta) {
        const QByteArray nombre = QFile::encodeName(ruta);
        z_ = unzOpen64(nombre.constData());
    }
    ~Zip() { if (z_) unzClose(z_); }
    bool abierto() const { return z_ != nullptr; }

    // The uncompressed size the zip declares for the part; 0 when it is missing.
    quint64 tamano(const QString& parte) {
        unz_file_info64 info{};
        if (unzLocateFile(z_, parte.toUtf8().constData(), 0) != UNZ_OK ||
            unzGetCurrentFileInfo64(z_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return 0;
        return info.uncompressed_size;
    }

    // The part's bytes, at most `limite` of them; false when it is missing (with no error),
    // too large or damaged. `que` names the part for the user; `leidos` hears the bytes so far.
    bool leer(const QString& parte, quint64 limite, const QString& que, QByteArray* datos, QString* error,
              const std::function<void(quint64)>& leidos = {}) {
        datos->clear();
        if (unzLocateFile(z_, parte.toUtf8().constData(), 0) != UNZ_OK) return false;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(z_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return falla(parte, error);
        if (info.uncompressed_size > limite) return demasiado(que, limite, error);
        if (unzOpenCurrentFile(z_) != UNZ_OK) return falla(parte, error);
        datos->reserve(static_cast<qsizetype>(info.uncompressed_size));
        char buffer[65536];
        int n;
        while ((n = unzReadCurrentFile(z_, buffer, sizeof buffer)) > 0) {
            if (static_cast<quint64>(datos->size()) + static_cast<quint64>(n) > limite) {
                unzCloseCurrentFile(z_);
                datos->clear();
                return demasiado(que, limite, error);
            }
            datos->append(buffer, n);
            if (leidos) leidos(static_cast<quint64>(datos->size()));
        }
        const bool crcBien = unzCloseCurrentFile(z_) == UNZ_OK;
        if (n < 0 || !crcBien) return falla(parte, error);
        return true;
    }

private:
    static bool falla(const QString& parte, QString* error) {
        if (error) *error = QStringLiteral("El libro está dañado (%1)").arg(parte);
        return false;
    }
    bool demasiado(const QString& que, quint64 limite, QString* error) const {
        if (error)
            *error = QStringLiteral("El libro %1 es demasiado grande para leerlo: %2 pasa de %3 MB sin comprimir")
                         .arg(ruta_, que)
                         .arg(limite / kMB);
        return false;
    }
    QString ruta_;
    unzFile z_ = nullptr;
};

// Tells the caller the share of the work done, counted in bytes: about every hundredth,
// never going back, and 1 at the end. Few enough calls for a screen to repaint on each.
class Avance {
public:
    Avance(std::function<void(double)> f, quint64 total) : f_(std::move(f)), total_(qMax<quint64>(total, 1)) {}
    void en(quint64 hechos) {
        if (!f_) return;
        const double x = qMin(1.0, static_cast<double>(hechos) / static_cast<double>(total_));
        if (x >= ultimo_ + 0.01) avisar(x);
    }
    void terminar() {
        if (f_ && ultimo_ < 1.0) avisar(1.0);
    }

private:
    void avisar(double x) {
        ultimo_ = x;
        f_(x);
    }
    std::function<void(double)> f_;
    quint64 total_;
    double ultimo_ = 0;
};

enum class Posicion { Valida, Invalida, Fuera };

// Leading decimal digits as a number, held at one past the last row so a long run cannot
// overflow; *i moves past them.
int LeerDigitos(QStringView t, qsizetype* i) {
    int n = 0;
    for (; *i < t.size() && t[*i] >= u'0' && t[*i] <= u'9'; ++*i)
        n = qMin(n * 10 + (t[*i].unicode() - u'0'), kMaximaFila + 1);
    return n;
}

// "AB12" -> row 12, column 28. Only the letters A to Z then digits make a reference; one
// that names a row or column past the sheet's last is out of bounds, not malformed.
Posicion LeerReferencia(QStringView ref, int* fila, int* col) {
    int c = 0;
    qsizetype i = 0;
    for (; i < ref.size(); ++i) {
        char16_t l = ref[i].unicode();
        if (l >= u'a' && l <= u'z') l -= u'a' - u'A';  // ASCII only: some other letters upper-case to A-Z
        if (l < u'A' || l > u'Z') break;
        c = qMin(c * 26 + (l - u'A' + 1), kMaximaColumna + 1);
    }
    const qsizetype letras = i;
    const int f = LeerDigitos(ref, &i);
    if (letras == 0 || i == letras || i != ref.size()) return Posicion::Invalida;
    if (c > kMaximaColumna || f < 1 || f > kMaximaFila) return Posicion::Fuera;
    *fila = f;
    *col = c;
    return Posicion::Valida;
}

// A row's "r": its number, or the row after the last one when it has none.
Posicion LeerFila(QStringView r, int anterior, int* fila) {
    qsizetype i = 0;
    const int f = LeerDigitos(r, &i);
    *fila = (i == 0 || i != r.size()) ? anterior + 1 : f;
    return (*fila < 1 || *fila > kMaximaFila) ? Posicion::Fuera : Posicion::Valida;
}

// Text of a shared or inline string item: plain <t> or the runs <r><t> of rich text.
QString TextoDeItem(QXmlStreamReader& x) {
    QString texto;
    const QString fin = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"t") texto += x.readElementText();
            else if (x.name() == u"rPh") x.skipCurrentElement();  // phonetic hints are not text
        } else if (x.isEndElement() && x.name() == fin) {
            break;
        }
    }
    return texto;
}

// `leidos` hears how far into the part the reading is.
QStringList CadenasCompartidas(const QByteArray& xml, const std::function<void(quint64)>& leidos) {
    QStringList cadenas;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si") {
            cadenas << TextoDeItem(x);
            leidos(static_cast<quint64>(x.characterOffset()));
        }
    }
    return cadenas;
}

bool FormatoEsFecha(int id, const QString& codigo) {
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return true;
    if (codigo.isEmpty()) return false;
    // Date letters outside quoted text, escapes and [colour]/[locale] brackets.
    bool comillas = false;
    int corchete = 0;
    for (int i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"') { comillas = !comillas; continue; }
        if (comillas) continue;
        if (c == u'\\') { ++i; continue; }
        if (c == u'[') { ++corchete; continue; }
        if (c == u']') { corchete = qMax(0, corchete - 1); continue; }
        if (corchete) continue;
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's') return true;
    }
    return false;
}

// For each cell style index: whether its number format shows a date.
QVector<bool> EstilosFecha(const QByteArray& xml) {
    QHash<int, QString> codigos;
    QVector<bool> fechas;
    QXmlStreamReader x(xml);
    bool enCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt")
                codigos.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(), x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.name() == u"cellXfs") enCellXfs = true;
            else if (enCellXfs && x.name() == u"xf") {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                fechas << FormatoEsFecha(id, codigos.value(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            enCellXfs = false;
        }
    }
    return fechas;
}

// The day and time of a serial, or an invalid value when no calendar day from the epoch to
// 31/12/9999 (the last day spreadsheets show) holds it: such a cell is a plain number.
QDateTime FechaDeSerial(double serial, bool base1904) {
    const QDate origen = base1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double ms = std::round(serial * 86400000.0);  // to the millisecond, as spreadsheets keep time
    const double fin = static_cast<double>(origen.daysTo(QDate(10000, 1, 1))) * 86400000.0;
    if (!(ms >= 0 && ms < fin)) return {};  // NaN fails too
    return QDateTime(origen, QTime(0, 0)).addMSecs(static_cast<qint64>(ms));
}

// The first sheet's part, from the workbook and its relationships.
QString ParteDePrimeraHoja(const QByteArray& libro, const QByteArray& relaciones, bool* base1904) {
    QString rid;
    QXmlStreamReader x(libro);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"workbookPr") {
            const auto v = x.attributes().value(QLatin1String("date1904"));
            *base1904 = v == u"1" || v == u"true";
        } else if (x.name() == u"sheet") {
            for (const auto& a : x.attributes())
                if (a.name() == u"id") rid = a.value().toString();  // r:id
            break;
        }
    }
    if (rid.isEmpty()) return {};
    QXmlStreamReader r(relaciones);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship" && r.attributes().value(QLatin1String("Id")) == rid) {
            QString destino = r.attributes().value(QLatin1String("Target")).toString();
            if (destino.startsWith(u'/')) return destino.mid(1);
            while (destino.startsWith(QStringLiteral("../"))) destino = destino.mid(3);
            return destino.startsWith(QStringLiteral("xl/")) ? destino : QStringLiteral("xl/") + destino;
        }
    }
    return {};
}

} // namespace

QString CeldaLibro::aTexto() const {
    switch (tipo) {
    case Tipo::Vacia: return {};
    case Tipo::Texto:
    case Tipo::Error: return texto;
    case Tipo::Logico: return numero != 0 ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    case Tipo::Numero: {
        QString t = QString::number(numero, 'g', 15);
        if (t.contains(u'e')) t = QString::number(numero, 'f', 0);
        return t.replace(u'.', u',');
    }
    case Tipo::Fecha:
        if (fecha.time() == QTime(0, 0)) return fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (fecha.date() == QDate(1899, 12, 30) || fecha.date() == QDate(1904, 1, 1))
            return fecha.time().toString(QStringLiteral("HH:mm:ss"));
        return fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

CeldaLibro HojaLibro::celda(int fila, int col) const { return celdas_.value(Clave(fila, col)); }

void HojaLibro::poner(int fila, int col, CeldaLibro c) {
    // Outside the sheet a key could alias another cell.
    if (c.tipo == CeldaLibro::Tipo::Vacia || fila < 1 || fila > kMaximaFila || col < 1 || col > kMaximaColumna) return;
    celdas_.insert(Clave(fila, col), std::move(c));
    ultimaFila_ = qMax(ultimaFila_, fila);
    ultimaColumna_ = qMax(ultimaColumna_, col);
}

bool LeerPrimeraHoja(const QString& ruta, HojaLibro* hoja, QString* error, std::function<void(double)> progreso) {
    auto fallar = [error](const QString& e) { if (error) *error = e; return false; };
    *hoja = HojaLibro();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return fallar(QStringLiteral("No se pudo abrir el archivo %1").arg(ruta));
    const QByteArray firma = f.read(8);
    f.close();
    if (firma.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return fallar(QStringLiteral("El archivo %1 es un libro .xls antiguo; guárdelo como .xlsx para leerlo").arg(ruta));

    Zip zip(ruta);
    if (!zip.abierto()) return fallar(QStringLiteral("El archivo %1 no es un libro .xlsx").arg(ruta));

    QString err;
    QByteArray libro, relaciones, compartidas, estilos, datos;
    const QString indice = QStringLiteral("el índice de hojas");
    if (!zip.leer(QStringLiteral("xl/workbook.xml"), kMaximoOtraParte, indice, &libro, &err) ||
        !zip.leer(QStringLiteral("xl/_rels/workbook.xml.rels"), kMaximoOtraParte, indice, &relaciones, &err))
        return fallar(err.isEmpty() ? QStringLiteral("El archivo %1 no es un libro .xlsx").arg(ruta) : err);
    bool base1904 = false;
    const QString parte = ParteDePrimeraHoja(libro, relaciones, &base1904);
    if (parte.isEmpty()) return fallar(QStringLiteral("El libro %1 no tiene hojas").arg(ruta));
    // The work is the sheet and the shared strings, each inflated and then parsed.
    const QString textos = QStringLiteral("xl/sharedStrings.xml");
    const quint64 bytesHoja = qMin(zip.tamano(parte), kMaximoHoja);
    const quint64 bytesTextos = qMin(zip.tamano(textos), kMaximoTextos);
    Avance avance(std::move(progreso), 2 * (bytesHoja + bytesTextos));
    if (!zip.leer(parte, kMaximoHoja, QStringLiteral("la hoja"), &datos, &err, [&](quint64 n) { avance.en(n); }))
        return fallar(err.isEmpty() ? QStringLiteral("El libro %1 no tiene hojas").arg(ruta) : err);
    err.clear();
    if (!zip.leer(textos, kMaximoTextos, QStringLiteral("la tabla de textos"), &compartidas, &err,
                  [&](quint64 n) { avance.en(bytesHoja + n); }) &&
        !err.isEmpty())
        return fallar(err);
    if (!zip.leer(QStringLiteral("xl/styles.xml"), kMaximoOtraParte, QStringLiteral("la tabla de estilos"), &estilos, &err) &&
        !err.isEmpty())
        return fallar(err);

    const QStringList cadenas =
        CadenasCompartidas(compartidas, [&](quint64 n) { avance.en(bytesHoja + bytesTextos + n); });
    const QVector<bool> esFecha = EstilosFecha(estilos);

    const QString fuera = QStringLiteral("El libro %1 tiene celdas fuera de los límites de una hoja "
                                         "(1.048.576 filas y 16.384 columnas)").arg(ruta);
    QXmlStreamReader x(datos);
    int filaActual = 0, colSiguiente = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"row") {
            if (LeerFila(x.attributes().value(QLatin1String("r")), filaActual, &filaActual) == Posicion::Fuera)
                return fallar(fuera);
            colSiguiente = 1;
            continue;
        }
        if (x.name() != u"c") continue;
        avance.en(bytesHoja + 2 * bytesTextos + static_cast<quint64>(x.characterOffset()));
        const auto atr = x.attributes();
        // A cell without a reference takes the next column of its row; past XFD it has none.
        int fila = filaActual, col = colSiguiente;
        if (atr.hasAttribute(QLatin1String("r"))) {
            const Posicion p = LeerReferencia(atr.value(QLatin1String("r")), &fila, &col);
            if (p == Posicion::Fuera) return fallar(fuera);
            if (p == Posicion::Invalida) continue;
        } else if (col > kMaximaColumna) {
            return fallar(fuera);
        }
        colSiguiente = col + 1;
        const QString tipo = atr.value(QLatin1String("t")).toString();
        const int estilo = atr.value(QLatin1String("s")).toInt();

        QString valor;
        QString enLinea;
        bool tieneValor = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"v") { valor = x.readElementText(); tieneValor = true; }
                else if (x.name() == u"is") { enLinea = TextoDeItem(x); tieneValor = true; }
                else x.skipCurrentElement();  // formulas: the cached value is what counts
            } else if (x.isEndElement() && x.name() == u"c") {
                break;
            }
        }
        if (!tieneValor || fila < 1) continue;  // a cell outside any row

        CeldaLibro c;
        if (tipo == u"s") {
            const int i = valor.toInt();
            c.tipo = CeldaLibro::Tipo::Texto;
            c.texto = (i >= 0 && i < cadenas.size()) ? cadenas[i] : QString();
        } else if (tipo == u"inlineStr") {
            c.tipo = CeldaLibro::Tipo::Texto;
            c.texto = enLinea;
        } else if (tipo == u"str") {
            c.tipo = CeldaLibro::Tipo::Texto;
            c.texto = valor;
        } else if (tipo == u"b") {
            c.tipo = CeldaLibro::Tipo::Logico;
            c.numero = valor.trimmed() == u"1" ? 1 : 0;
        } else if (tipo == u"e") {
            c.tipo = CeldaLibro::Tipo::Error;
            c.texto = valor;
        } else if (tipo == u"d") {
            c.tipo = CeldaLibro::Tipo::Fecha;
            c.fecha = QDateTime::fromString(valor, Qt::ISODate);
            if (!c.fecha.isValid()) c.fecha = QDateTime(QDate::fromString(valor.left(10), Qt::ISODate), QTime(0, 0));
            if (!c.fecha.isValid()) {  // not a date after all: keep what it says
                c.tipo = CeldaLibro::Tipo::Texto;
                c.texto = valor;
            }
        } else {
            bool ok = false;
            c.numero = valor.trimmed().toDouble(&ok);
            if (!ok) continue;
            if (estilo >= 0 && estilo < esFecha.size() && esFecha[estilo]) c.fecha = FechaDeSerial(c.numero, base1904);
            c.tipo = c.fecha.isValid() ? CeldaLibro::Tipo::Fecha : CeldaLibro::Tipo::Numero;
        }
        if (c.tipo == CeldaLibro::Tipo::Texto && c.texto.isEmpty()) continue;
        hoja->poner(fila, col, std::move(c));
    }
    if (x.hasError()) return fallar(QStringLiteral("El libro %1 está dañado: %2").arg(ruta, x.errorString()));
    avance.terminar();
    return true;
}

} // namespace plataforma
