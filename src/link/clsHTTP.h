// Writes the text of one HTTP/1.0 request from a method, host, path and parameters, and
// splits a raw reply into status line, header block and body, with readers for the status
// code, a body entry and a header value. It does no networking itself.
#pragma once
#include <QObject>
#include <QString>

class clsHTTP : public QObject {
    Q_OBJECT
    Q_CLASSINFO("comando", "El comando a enviar al servidor. Ej: servicio/fechavenc")
    Q_CLASSINFO("host", "La direccion ip o la direccion del dominio al que se va a conectar.")
    Q_CLASSINFO("metodo", "El metodo de envio: GET o POST")
    Q_PROPERTY(QString comando READ comando WRITE setComando)
    Q_PROPERTY(QString host READ host WRITE setHost)
    Q_PROPERTY(QString metodo READ metodo WRITE setMetodo)
    Q_PROPERTY(QString URI READ URI WRITE setURI)

public:
    explicit clsHTTP(QObject* parent = nullptr) : QObject(parent) {}

    // The latest reply split: status line, header lines (without the final CR LF) and body.
    QString mResCod() const { return mResCod_; }
    void setMResCod(const QString& v) { mResCod_ = v; }
    QString mResHead() const { return mResHead_; }
    void setMResHead(const QString& v) { mResHead_ = v; }
    QString mResBody() const { return mResBody_; }
    void setMResBody(const QString& v) { mResBody_ = v; }

    // Writing also adds the body parameter "r" with the command, every "/" written as "%2F".
    void setComando(const QString& v);
    QString comando() const;
    void setHost(const QString& v) { host_ = v; }
    QString host() const { return host_; }
    void setMetodo(const QString& v) { metodo_ = v.toUpper(); }
    QString metodo() const { return metodo_; }
    void setURI(const QString& v) { URI_ = v; }
    QString URI() const { return URI_; }

    // `tipo` "GET" (the value is URL-encoded, and the caller's value becomes the encoded
    // text), "POST" (as it is) or "HEADER" (a header line); any other kind adds nothing.
    void addParam(const QString& key, QString& valor, const QString& tipo);
    // The request text; the "Host" line (and for POST the body's type and length) join the
    // header lines, so a second call without limpiarParams repeats them.
    QString generarPeticion();
    // Splits a raw reply. A reply without a CR LF, without a blank line or without header
    // lines raises ErrorEjecucion (ArgumentoNoValido): the status line may already be new,
    // header and body keep their old texts.
    void convertirRespuesta(const QString& sRespuesta);
    // The number between the first two blanks of the status line; ErrorEjecucion when there
    // are not two blanks, it is not a whole number, or it is beyond 32767.
    qint16 getResponseCode() const;
    // The body entry after `key` and one separator character, to the next CR LF; "Error
    // HTTP: <code>" when the status is not 200.
    QString getBodyData(const QString& key) const;
    // The header value after `key` and ": ", to the next CR LF.
    QString getHeaderData(const QString& key) const;
    // The value of a header line of the latest reply, its name compared without regard to case
    // (as HTTP names are), trimmed; empty when there is no such line.
    QString valorCabecera(const QString& nombre) const;
    // The reason phrase of the status line (what follows the code), without control characters
    // and at most 80 characters long: it comes from the peer.
    QString getResponseReason() const;

    // A raw reply checked against its own framing and read as text: the head in the code page,
    // the body in the character set its Content-Type names (UTF-8 for JSON that names none, the
    // code page otherwise). `fallo` says why the reply is refused: a Content-Length that is no
    // whole number or that the body does not match (a reply cut short), a transfer or content
    // coding this HTTP/1.0 client does not read, a character set it does not know, a body not
    // in the UTF-8 it names. A reply without its blank line is left for convertirRespuesta.
    struct RespuestaLeida {
        QString texto;
        QString fallo;
    };
    static RespuestaLeida LeerRespuesta(const QByteArray& crudo);

    // Empties the parameters and header lines; method, host, path, command and reply stay.
    void limpiarParams();

private:
    static QString codificarURL(const QString& texto);
    static QString decodificarURL(const QString& texto);
    static QString ValorTras(const QString& texto, const QString& key, int separador);

    QString mResCod_, mResHead_, mResBody_;
    QString comando_, host_, metodo_, URI_;
    QString paramsHeader, paramsGet, paramsPost;
};
