// The HTTP/1.0 request builder and reply parser.
#include "clsHTTP.h"
#include "CodigoPagina.h"
#include "ErrorEjecucion.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace {
// Builds HTTP/1.0 requests and takes replies apart. A request gathers in three parameter strings:
// addParam appends to them, setComando goes through addParam, and generarPeticion adds its own
// header lines and joins the whole. Since these strings only grow, limpiarParams belongs between
// two requests. For a reply, the static LeerRespuesta checks and decodes the raw bytes into text,
// convertirRespuesta splits such a text into status line, headers and body, and the readers work
// on those three fields alone.
const QString kCRLF = QStringLiteral("\r\n");
}

void clsHTTP::setComando(const QString& v) {
    QString codificado = v;
    codificado.replace(u'/', QStringLiteral("%2F"));
    // Each call appends another "r" entry, and the earlier one stays until limpiarParams. Only "/"
    // is encoded here, since addParam leaves POST values as they are.
    addParam(QStringLiteral("r"), codificado, QStringLiteral("POST"));
    comando_ = codificado;
}

QString clsHTTP::comando() const {
    // Undoes the replacement made by setComando; a "%2F" that was already in the command also
    // reads back as "/".
    return QString(comando_).replace(QStringLiteral("%2F"), QStringLiteral("/"));
}

void clsHTTP::addParam(const QString& key, QString& valor, const QString& tipo) {
    const QString t = tipo.toUpper();
    if (t == u"GET") {
        // The caller's variable is overwritten, so passing it to a second GET call encodes it
        // twice: "a b" becomes "a%20b", then "a%2520b". The key is not encoded.
        valor = codificarURL(valor);
        if (!paramsGet.isEmpty()) paramsGet += u'&';
        paramsGet += key + u'=' + valor;
    } else if (t == u"POST") {
        if (!paramsPost.isEmpty()) paramsPost += u'&';
        paramsPost += key + u'=' + valor;
    } else if (t == u"HEADER") {
        if (!paramsHeader.isEmpty()) paramsHeader += kCRLF;
        paramsHeader += key + QStringLiteral(": ") + valor;
    }
}

QString clsHTTP::generarPeticion() {
    const QString consulta = paramsGet.isEmpty() ? QString() : u'?' + paramsGet;
    // addParam takes a modifiable reference, so it is given a copy and host_ itself is not exposed
    // to changes.
    QString h = host_;
    addParam(QStringLiteral("Host"), h, QStringLiteral("HEADER"));
    QString cuerpo;
    if (metodo_ == u"POST") {
        cuerpo = paramsPost;
        QString tipo = QStringLiteral("application/x-www-form-urlencoded");
        // Counts the characters of the parameters, without the CR LF appended after the body. It
        // equals the byte count only when the text is sent with one byte per character.
        QString largo = QString::number(cuerpo.size());
        addParam(QStringLiteral("Content-Type"), tipo, QStringLiteral("HEADER"));
        addParam(QStringLiteral("Content-Length"), largo, QStringLiteral("HEADER"));
    }
    // addParam leaves the last header line open: the first CR LF after paramsHeader closes it, and
    // the second makes the blank line before the body.
    return metodo_ + u' ' + URI_ + consulta + QStringLiteral(" HTTP/1.0") + kCRLF + paramsHeader + kCRLF + kCRLF + cuerpo + kCRLF;
}

void clsHTTP::convertirRespuesta(const QString& sRespuesta) {
    const qsizetype a = sRespuesta.indexOf(kCRLF);
    if (a < 0) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    mResCod_ = sRespuesta.left(a);
    const qsizetype b = sRespuesta.indexOf(QStringLiteral("\r\n\r\n"));
    // No blank line, or the blank line right after the status line: no header lines.
    if (b < 0 || b == a) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    // For "HTTP/1.0 200 OK", CR LF, "A: 1", a blank line and "x", a is 15 and b is 21: the head is
    // the 4 characters from 17, and the body starts at 25.
    mResHead_ = sRespuesta.mid(a + 2, b - a - 2);
    mResBody_ = sRespuesta.mid(b + 4);
}

qint16 clsHTTP::getResponseCode() const {
    const qsizetype uno = mResCod_.indexOf(u' ');
    // The second blank is required, so a status line without a reason phrase, such as "HTTP/1.0
    // 200", is refused.
    const qsizetype dos = uno < 0 ? -1 : mResCod_.indexOf(u' ', uno + 1);
    if (dos < 0) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    const QString texto = mResCod_.mid(uno + 1, dos - uno - 1);
    bool ok = false;
    // Read as a 64-bit number so that 99999 is reported as an overflow and "abc" as a type
    // mismatch.
    const qlonglong codigo = texto.toLongLong(&ok);
    if (!ok) throw ErrorEjecucion(ErrorEjecucion::TiposNoCoinciden);
    if (codigo > 32767 || codigo < -32768) throw ErrorEjecucion(ErrorEjecucion::Desbordamiento);
    return qint16(codigo);
}

// The value after `key` and `separador` characters, to the first CR LF found from the
// value's second character on, or to the end.
QString clsHTTP::ValorTras(const QString& texto, const QString& key, int separador) {
    // A plain, case-sensitive search where the first occurrence counts, even inside a longer word:
    // "id" is found in "uid". valorCabecera compares whole names instead.
    const qsizetype p = texto.indexOf(key);
    if (p < 0) return {};
    const qsizetype inicio = p + key.size() + separador;
    if (inicio >= texto.size()) return {};
    const qsizetype fin = texto.indexOf(kCRLF, inicio + 1);
    return fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio);
}

QString clsHTTP::getBodyData(const QString& key) const {
    const QString valor = ValorTras(mResBody_, key, 1);
    // Raises when the status line holds no readable code, so a call made before a reply has been
    // stored fails instead of returning an empty text.
    const qint16 codigo = getResponseCode();
    if (codigo != 200) return QStringLiteral("Error HTTP: ") + QString::number(codigo);
    return valor;
}

QString clsHTTP::getHeaderData(const QString& key) const {
    return ValorTras(mResHead_, key, 2);
}

QString clsHTTP::valorCabecera(const QString& nombre) const {
    for (const QString& linea : mResHead_.split(kCRLF)) {
        const qsizetype dos = linea.indexOf(u':');
        // Only the first colon separates, so a value such as "a:80" stays whole. Lines with
        // nothing before the colon are skipped, and the first matching line wins.
        if (dos > 0 && linea.left(dos).trimmed().compare(nombre, Qt::CaseInsensitive) == 0) return linea.mid(dos + 1).trimmed();
    }
    return {};
}

QString clsHTTP::getResponseReason() const {
    const qsizetype uno = mResCod_.indexOf(u' ');
    const qsizetype dos = uno < 0 ? -1 : mResCod_.indexOf(u' ', uno + 1);
    // Gives an empty text where getResponseCode would raise.
    if (dos < 0) return {};
    QString razon;
    for (const QChar c : mResCod_.mid(dos + 1))
        if (c.isPrint()) razon += c;
    return razon.trimmed().left(80);
}

namespace {

// A header value quoted for a message: short, and in the code page it came in.
QString Cita(const QByteArray& valor) {
    return u'"' + CodigoPagina::Decodificar(valor.left(40)) + (valor.size() > 40 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

} // namespace

// The checks run in a fixed order: codings, length, character set. The first that fails ends the
// reading with its reason in `fallo`, while `texto` still holds the whole reply read in the code
// page.
clsHTTP::RespuestaLeida clsHTTP::LeerRespuesta(const QByteArray& crudo) {
    RespuestaLeida r;
    const qsizetype fin = crudo.indexOf("\r\n\r\n");
    if (fin < 0) {
        r.texto = CodigoPagina::Decodificar(crudo);
        return r;
    }
    const QByteArray cuerpo = crudo.mid(fin + 4);
    // The head keeps its blank line, so head and body together form a text that convertirRespuesta
    // can split.
    r.texto = CodigoPagina::Decodificar(crudo.left(fin + 4));
    // The header lines after the status line, by their names in lower case.
    std::vector<std::pair<QByteArray, QByteArray>> cabeceras;
    // Splitting at LF leaves a CR at the end of the lines; the trimmed() calls below remove it.
    const QList<QByteArray> lineas = crudo.left(fin).split('\n');
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray& linea = lineas[i];
        const qsizetype dos = linea.indexOf(':');
        if (dos > 0) cabeceras.emplace_back(linea.left(dos).trimmed().toLower(), linea.mid(dos + 1).trimmed());
    }
    // Collects the values of repeated headers too, so each of them is checked. Names were stored
    // in lower case, so `nombre` must be given that way.
    auto valores = [&](const char* nombre) {
        QList<QByteArray> v;
        for (const auto& [n, valor] : cabeceras)
            if (n == nombre) v << valor;
        return v;
    };
    auto fallo = [&](const QString& motivo) {
        r.texto += CodigoPagina::Decodificar(cuerpo);
        r.fallo = motivo;
        return r;
    };

    // Codings are refused before length and text are looked at, since a coded body is not yet the
    // content itself. "identity" means the bytes are unchanged.
    for (const QByteArray& v : valores("transfer-encoding"))
        if (v.toLower() != "identity")
            return fallo(QStringLiteral("la respuesta llega con Transfer-Encoding %1, que una petición HTTP/1.0 no admite").arg(Cita(v)));
    for (const QByteArray& v : valores("content-encoding"))
        if (v.toLower() != "identity")
            return fallo(QStringLiteral("la respuesta llega codificada (Content-Encoding %1) y no se puede leer").arg(Cita(v)));

    const QList<QByteArray> largos = valores("content-length");
    // An HTTP/1.0 reply may omit Content-Length and end its body by closing the connection; the
    // length checks then do not apply.
    if (!largos.isEmpty()) {
        for (const QByteArray& v : largos) {
            // Digits only: a sign, a decimal point, an exponent or a figure past any reply size
            // is no length.
            const bool digitos = !v.isEmpty() && v.size() <= 15 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digitos) return fallo(QStringLiteral("Content-Length no válido: %1").arg(Cita(v)));
            // Repeated headers are accepted when they agree as numbers, so "007" matches "7".
            // Fifteen digits at most fit a 64-bit number.
            if (v.toLongLong() != largos.first().toLongLong())
                return fallo(QStringLiteral("la respuesta anuncia dos Content-Length distintos: %1 y %2").arg(Cita(largos.first()), Cita(v)));
        }
        const qlonglong anunciado = largos.first().toLongLong();
        if (cuerpo.size() < anunciado)
            return fallo(QStringLiteral("respuesta cortada: llegaron %1 de los %2 bytes que anuncia Content-Length").arg(cuerpo.size()).arg(anunciado));
        if (cuerpo.size() > anunciado)
            return fallo(QStringLiteral("la respuesta trae %1 bytes y Content-Length anuncia %2").arg(cuerpo.size()).arg(anunciado));
    }

    // The character set of the body.
    const QList<QByteArray> tipos = valores("content-type");
    // Only the first Content-Type line counts. From text/html; charset="UTF-8" the type becomes
    // text/html and the character set UTF-8, once its quotes are removed below.
    const QList<QByteArray> partes = tipos.isEmpty() ? QList<QByteArray>{} : tipos.first().split(';');
    const QByteArray tipo = partes.isEmpty() ? QByteArray() : partes.first().trimmed().toLower();
    QByteArray juego;
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QByteArray p = partes[i].trimmed();
        if (p.toLower().startsWith("charset=")) juego = p.mid(8).trimmed();
    }
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (juego.size() >= 2 && juego.startsWith('"') && juego.endsWith('"')) juego = juego.mid(1, juego.size() - 2);
    const QByteArray juegoMinusculas = juego.toLower();
    static const QList<QByteArray> kPaginaUnByte{"iso-8859-1", "latin1", "iso_8859-1", "windows-1252", "cp1252", "us-ascii", "ascii"};
    const bool esJSON = tipo == "application/json" || tipo.endsWith("+json");
    if (juegoMinusculas == "utf-8" || juegoMinusculas == "utf8" || (juego.isEmpty() && esJSON)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8.decode(cuerpo);
        if (!utf8.hasError()) {
            r.texto += texto;
            return r;
        }
        // JSON that names no character set and is not UTF-8 is an older service's code page.
        if (!juego.isEmpty()) return fallo(QStringLiteral("el cuerpo de la respuesta no es UTF-8 válido, como anuncia su Content-Type"));
    } else if (!juego.isEmpty() && !kPaginaUnByte.contains(juegoMinusculas)) {
        return fallo(QStringLiteral("juego de caracteres desconocido en Content-Type: %1").arg(Cita(juego)));
    }
    // Reached with a one-byte character set, with none named, or with JSON that names none and
    // failed as UTF-8.
    r.texto += CodigoPagina::Decodificar(cuerpo);
    return r;
}

// The "r" entry goes with the body parameters although comando_ stays, so setComando has to be
// called again for the next POST.
void clsHTTP::limpiarParams() {
    paramsHeader.clear();
    paramsGet.clear();
    paramsPost.clear();
}

// Letters and digits pass; every other character becomes "%" and its code-page byte in
// upper-case hexadecimal without a leading zero ("%9" for TAB, "%3F" where the page lacks it).
QString clsHTTP::codificarURL(const QString& texto) {
    QString r;
    // Three characters is the longest form one character takes: "%" and two hexadecimal digits.
    r.reserve(texto.size() * 3);
    for (const QChar ch : texto) {
        int c = CodigoPagina::Codigo(ch);
        if (c < 0) c = '?';
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            r += ch;
        else
            r += u'%' + QString::number(c, 16).toUpper();
    }
    return r;
}

// "%" and two hexadecimal digits become that code-page character; a "%" followed by anything
// else becomes a blank, and the two characters after it are dropped.
QString clsHTTP::decodificarURL(const QString& texto) {
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != u'%') {
            r += texto[i];
            continue;
        }
        bool ok = false;
        const QString dos = texto.mid(i + 1, 2);
        const int c = dos.size() == 2 ? dos.toInt(&ok, 16) : 0;
        // toInt accepts a sign, so "+5" would pass as 5 without these tests.
        r += ok && !dos.startsWith(u'+') && !dos.startsWith(u'-') ? CodigoPagina::Caracter(uchar(c)) : QChar(u' ');
        // Skips the two characters whether or not they were valid; the loop's own step passes the
        // "%".
        i += 2;
    }
    return r;
}
