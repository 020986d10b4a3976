// The HTTP/1.0 request builder and reply parser.
#include "clsHTTP.h"
#include "CodigoPagina.h"
#include "ErrorEjecucion.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
}

void clsHTTP::setComando(const QString& v) {
    QString codificado = v;
    codificado.replace(u'/', QStringLiteral("%2F"));
    addParam(QStringLiteral("r"), codificado, QStringLiteral("POST"));
    comando_ = codificado;
}

QString clsHTTP::comando() const {
    return QString(comando_).replace(QStringLiteral("%2F"), QStringLiteral("/"));
}

void clsHTTP::addParam(const QString& key, QString& valor, const QString& tipo) {
    const QString t = tipo.toUpper();
    if (t == u"GET") {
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
    QString h = host_;
    addParam(QStringLiteral("Host"), h, QStringLiteral("HEADER"));
    QString cuerpo;
    if (metodo_ == u"POST") {
        cuerpo = paramsPost;
        QString tipo = QStringLiteral("application/x-www-form-urlencoded");
        QString largo = QString::number(cuerpo.size());
        addParam(QStringLiteral("Content-Type"), tipo, QStringLiteral("HEADER"));
        addParam(QStringLiteral("Content-Length"), largo, QStringLiteral("HEADER"));
    }
    return metodo_ + u' ' + URI_ + consulta + QStringLiteral(" HTTP/1.0") + kCRLF + paramsHeader + kCRLF + kCRLF + cuerpo + kCRLF;
}

void clsHTTP::convertirRespuesta(const QString& sRespuesta) {
    const qsizetype a = sRespuesta.indexOf(kCRLF);
    if (a < 0) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    mResCod_ = sRespuesta.left(a);
    const qsizetype b = sRespuesta.indexOf(QStringLiteral("\r\n\r\n"));
    // No blank line, or the blank line right after the status line: no header lines.
    if (b < 0 || b == a) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    mResHead_ = sRespuesta.mid(a + 2, b - a - 2);
    mResBody_ = sRespuesta.mid(b + 4);
}

qint16 clsHTTP::getResponseCode() const {
    const qsizetype uno = mResCod_.indexOf(u' ');
    const qsizetype dos = uno < 0 ? -1 : mResCod_.indexOf(u' ', uno + 1);
    if (dos < 0) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    const QString texto = mResCod_.mid(uno + 1, dos - uno - 1);
    bool ok = false;
    const qlonglong codigo = texto.toLongLong(&ok);
    if (!ok) throw ErrorEjecucion(ErrorEjecucion::TiposNoCoinciden);
    if (codigo > 32767 || codigo < -32768) throw ErrorEjecucion(ErrorEjecucion::Desbordamiento);
    return qint16(codigo);
}

// The value after `key` and `separador` characters, to the first CR LF found from the
// value's second character on, or to the end.
QString clsHTTP::ValorTras(const QString& texto, const QString& key, int separador) {
    const qsizetype p = texto.indexOf(key);
    if (p < 0) return {};
    const qsizetype inicio = p + key.size() + separador;
    if (inicio >= texto.size()) return {};
    const qsizetype fin = texto.indexOf(kCRLF, inicio + 1);
    return fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio);
}

QString clsHTTP::getBodyData(const QString& key) const {
    const QString valor = ValorTras(mResBody_, key, 1);
    const qint16 codigo = getResponseCode();
    if (codigo != 200) return QStringLiteral("Error HTTP: ") + QString::number(codigo);
    return valor;
}

QString clsHTTP::getHeaderData(const QString& key) const {
    return ValorTras(mResHead_, key, 2);
}

void clsHTTP::limpiarParams() {
    paramsHeader.clear();
    paramsGet.clear();
    paramsPost.clear();
}

// Letters and digits pass; every other character becomes "%" and its code-page byte in
// upper-case hexadecimal without a leading zero ("%9" for TAB, "%3F" where the page lacks it).
QString clsHTTP::codificarURL(const QString& texto) {
    QString r;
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
        r += ok && !dos.startsWith(u'+') && !dos.startsWith(u'-') ? CodigoPagina::Caracter(uchar(c)) : QChar(u' ');
        i += 2;
    }
    return r;
}
