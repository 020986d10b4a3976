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

// Texts escape characters XML cannot hold as "_xHHHH_" (a carriage return is "_x000D_") and
// a literal "_x" that could be read as one as "_x005F_", so one left-to-right pass decodes both.
QString DecodificarEscapes(QString t) {
    if (!t.contains(QLatin1String("_x"))) return t;
    auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return u - u'0';
        if (u >= u'a' && u <= u'f') return u - u'a' + 10;
        if (u >= u'A' && u <= u'F') return u - u'A' + 10;
        return -1;
    };
    QString salida;
    salida.reserve(t.size());
    for (qsizetype i = 0; i < t.size();) {
        if (i + 6 < t.size() && t[i] == u'_' && t[i + 1] == u'x' && t[i + 6] == u'_') {
            int valor = 0;
            bool bien = true;
            for (qsizetype k = i + 2; k < i + 6 && bien; ++k) {
                const int h = hex(t[k]);
                bien = h >= 0;
                valor = valor * 16 + h;
            }
            if (bien) {
                salida += QChar(static_cast<char16_t>(valor));
                i += 7;
                continue;
            }
        }
        salida += t[i++];
    }
    return salida;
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
    return DecodificarEscapes(texto);
}

// Why a part is no well-formed XML, in the user's words: the parser's own text is English.
QString MotivoXml(const QXmlStreamReader& x) {
    switch (x.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("la parte termina antes de tiempo");
    case QXmlStreamReader::NotWellFormedError:
    case QXmlStreamReader::UnexpectedElementError:
    case QXmlStreamReader::CustomError:
    case QXmlStreamReader::NoError: break;
    }
    // An undeclared entity and a DTD whose entities grow past the reader's limit end here too.
    return QStringLiteral("el contenido no es XML válido (línea %1, columna %2)").arg(x.lineNumber()).arg(x.columnNumber());
}

// `leidos` hears how far into the part the reading is. A part that is not well-formed XML (an
// undeclared entity, a DTD whose entities expand past the reader's limit) leaves its reason in
// `error`: reading on would give cells without their texts.
QStringList CadenasCompartidas(const QByteArray& xml, const std::function<void(quint64)>& leidos, QString* error) {
    QStringList cadenas;
    if (xml.isEmpty()) return cadenas;  // the part is optional
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si") {
            cadenas << TextoDeItem(x);
            leidos(static_cast<quint64>(x.characterOffset()));
        }
    }
    if (x.hasError()) *error = MotivoXml(x);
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

// For each cell style index: whether its number format shows a date. A damaged part leaves
// its reason in `error`, since dates would otherwise read as plain numbers.
QVector<bool> EstilosFecha(const QByteArray& xml, QString* error) {
    QHash<int, QString> codigos;
    QVector<bool> fechas;
    if (xml.isEmpty()) return fechas;  // the part is optional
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
    if (x.hasError()) *error = MotivoXml(x);
    return fechas;
}

// The day and time of a serial, or an invalid value when no calendar day from the epoch to
// 31/12/9999 (the last day spreadsheets show) holds it: such a cell is a plain number.
// Pure date arithmetic in UTC: local time would shift old dates by the zone's historic offset.
// The 1900 system counts 29/02/1900 as a day (serial 60), so serials below it start a day
// later; serial 60 itself is kept as 28/02/1900 with its serial, and shown as the 29th.
QDateTime FechaDeSerial(double serial, bool base1904) {
    constexpr qint64 kMsDia = 86400000;
    const QDate origen = base1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double ms = std::round(serial * 86400000.0);  // to the millisecond, as spreadsheets keep time
    const double fin = static_cast<double>(origen.daysTo(QDate(10000, 1, 1))) * 86400000.0;
    if (!(ms >= 0 && ms < fin)) return {};  // NaN fails too
    const qint64 total = static_cast<qint64>(ms);
    qint64 dias = total / kMsDia;
    const QTime hora = QTime::fromMSecsSinceStartOfDay(static_cast<int>(total % kMsDia));
    if (!base1904 && dias >= 1 && dias < 60) ++dias;  // 1 is 01/01/1900, not 31/12/1899
    return QDateTime(origen.addDays(dias), hora, Qt::UTC);
}

// A written date ("2024-03-05", "2024-03-05T10:30:00", with or without a zone) as the day and
// time it says, never moved through local time.
QDateTime FechaEscrita(const QString& valor) {
    const QString t = valor.trimmed();
    const QDate dia = QDate::fromString(t.left(10), Qt::ISODate);
    if (!dia.isValid()) return {};
    if (t.size() == 10) return QDateTime(dia, QTime(0, 0), Qt::UTC);
    if (t[10] != u'T' && t[10] != u' ') return {};
    QString h = t.mid(11);
    if (h.endsWith(u'Z')) h.chop(1);
    else if (const qsizetype s = std::max(h.lastIndexOf(u'+'), h.lastIndexOf(u'-')); s > 0) h.truncate(s);
    const QTime hora = QTime::fromString(h, Qt::ISODateWithMs);
    return hora.isValid() ? QDateTime(dia, hora, Qt::UTC) : QDateTime();
}

// The first sheet's part, from the workbook and its relationships; a damaged index leaves its
// reason in `error`.
QString ParteDePrimeraHoja(const QByteArray& libro, const QByteArray& relaciones, bool* base1904, QString* error) {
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
    if (x.hasError()) {
        *error = MotivoXml(x);
        return {};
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
    if (r.hasError()) *error = MotivoXml(r);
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
        // Fifteen significant digits, as spreadsheets keep them, and never an exponent: a tiny
        // value keeps its digits after the zeros instead of reading as 0.
        if (numero == 0) return QStringLiteral("0");
        QString t = QString::number(numero, 'g', 15);
        if (t.contains(u'e')) {
            if (std::fabs(numero) >= 1) {
                t = QString::number(numero, 'f', 0);
            } else {
                const int decimales = 14 - static_cast<int>(std::floor(std::log10(std::fabs(numero))));
                t = QString::number(numero, 'f', decimales);
                while (t.endsWith(u'0')) t.chop(1);
            }
        }
        return t.replace(u'.', u',');
    }
    case Tipo::Fecha:
        // Serial 60 of the 1900 system is the 29/02/1900 spreadsheets count, a day no calendar has.
        if (fecha.date() == QDate(1900, 2, 28) && numero >= 60) {
            const QString dia = QStringLiteral("29/02/1900");
            return fecha.time() == QTime(0, 0) ? dia : dia + fecha.time().toString(QStringLiteral(" HH:mm:ss"));
        }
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
    auto danado = [&](const QString& que, const QString& motivo) {
        return fallar(QStringLiteral("El libro %1 está dañado (%2): %3").arg(ruta, que, motivo));
    };
    bool base1904 = false;
    QString motivo;
    const QString parte = ParteDePrimeraHoja(libro, relaciones, &base1904, &motivo);
    if (!motivo.isEmpty()) return danado(indice, motivo);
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
        CadenasCompartidas(compartidas, [&](quint64 n) { avance.en(bytesHoja + bytesTextos + n); }, &motivo);
    if (!motivo.isEmpty()) return danado(QStringLiteral("la tabla de textos"), motivo);
    const QVector<bool> esFecha = EstilosFecha(estilos, &motivo);
    if (!motivo.isEmpty()) return danado(QStringLiteral("la tabla de estilos"), motivo);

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
            // An index that is no number, or past the table, names no text: reading it as 0 or as
            // nothing would put another row's name, or none, in the cell.
            bool numero = false;
            const qlonglong i = valor.trimmed().toLongLong(&numero);
            if (!numero || i < 0 || i >= cadenas.size())
                return danado(QStringLiteral("la hoja"),
                              QStringLiteral("la celda de la fila %1, columna %2 remite al texto \"%3\", que la tabla de textos no tiene")
                                  .arg(fila)
                                  .arg(col)
                                  .arg(valor.trimmed().left(20)));
            c.tipo = CeldaLibro::Tipo::Texto;
            c.texto = cadenas[static_cast<qsizetype>(i)];
        } else if (tipo == u"inlineStr") {
            c.tipo = CeldaLibro::Tipo::Texto;
            c.texto = enLinea;
        } else if (tipo == u"str") {
            c.tipo = CeldaLibro::Tipo::Texto;
            c.texto = DecodificarEscapes(valor);
        } else if (tipo == u"b") {
            c.tipo = CeldaLibro::Tipo::Logico;
            c.numero = valor.trimmed() == u"1" ? 1 : 0;
        } else if (tipo == u"e") {
            c.tipo = CeldaLibro::Tipo::Error;
            c.texto = valor;
        } else if (tipo == u"d") {
            c.tipo = CeldaLibro::Tipo::Fecha;
            c.fecha = FechaEscrita(valor);
            if (!c.fecha.isValid()) c.fecha = FechaEscrita(valor.left(10));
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
    if (x.hasError()) return danado(QStringLiteral("la hoja"), MotivoXml(x));
    avance.terminar();
    return true;
}

} // namespace plataforma
