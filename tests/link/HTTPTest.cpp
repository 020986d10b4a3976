// The HTTP/1.0 request builder and reply parser: request texts, URL encoding, replies split
// and read, and the replies that cannot be split.
#include "link/ErrorEjecucion.h"
#include "link/clsHTTP.h"

#include <QMetaClassInfo>
#include "ImprimirQt.h"
#include <gtest/gtest.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Prepares the caller's own object and hands back a pointer to it. The method goes in as the test
// wrote it, so a lower-case "post" reaches setMetodo, and limpiarParams comes last so that no
// parameter is pending when a test adds its own.
clsHTTP* Peticion(clsHTTP& h, const QString& metodo) {
    h.setMetodo(metodo);
    h.setHost("h");
    h.setURI("/p/");
    h.limpiarParams();
    return &h;
}

TEST(PeticionHTTP, PostCarriesItsParametersAsTheyAreAndCountsThem) {
    clsHTTP h;
    Peticion(h, "post");
    // The method is stored in upper case, so "post" reads back as "POST".
    EXPECT_EQ(h.metodo(), "POST");
    // The values are named variables, not literals, because addParam can write to the string it is
    // given, as the GET case shows.
    QString a = "1", b = "x y";
    h.addParam("a", a, "POST");
    h.addParam("b", b, "post");
    // Content-Length counts "a=1&b=x y", that is 3 + 1 + 5 = 9; the line break sent after the body
    // is not part of the count.
    EXPECT_EQ(h.generarPeticion(), "POST /p/ HTTP/1.0\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                   "Content-Length: 9\r\n\r\na=1&b=x y\r\n");
    EXPECT_EQ(b, "x y");
}

TEST(PeticionHTTP, GetEncodesItsValuesIntoTheQueryAndHasNoBody) {
    clsHTTP h;
    Peticion(h, "GET");
    QString a = "1", b = "x y";
    h.addParam("a", a, "GET");
    h.addParam("b", b, "GET");
    // Three line breaks close the text: one ends the Host line, one is the blank line, and one
    // follows the empty body.
    EXPECT_EQ(h.generarPeticion(), "GET /p/?a=1&b=x%20y HTTP/1.0\r\nHost: h\r\n\r\n\r\n");
    EXPECT_EQ(b, "x%20y");  // the caller's value now holds the encoded text
}

TEST(PeticionHTTP, HeaderLinesStayUntilCleared) {
    clsHTTP h;
    Peticion(h, "POST");
    QString v = "abc";
    h.addParam("X-Clave", v, "HEADER");
    // A kind other than the handled ones is dropped without a fault: "ignorado" shows up neither
    // in the headers nor in the body, whose length stays 0.
    h.addParam("ignorado", v, "PUT");
    EXPECT_EQ(h.generarPeticion(), "POST /p/ HTTP/1.0\r\nX-Clave: abc\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                   "Content-Length: 0\r\n\r\n\r\n");
    // A second request without clearing repeats them.
    EXPECT_EQ(h.generarPeticion().count("Host: h"), 2);
    // generarPeticion adds its own lines, Host among them, to the stored headers, so each call
    // makes the next text longer. Clearing between requests is what brings the count back from 2
    // to 1; host and URI survive it.
    h.limpiarParams();
    EXPECT_EQ(h.generarPeticion().count("Host: h"), 1);
    EXPECT_EQ(h.host(), "h");
    EXPECT_EQ(h.URI(), "/p/");
}

// Each character becomes one byte of the code page before it is escaped, so é gives %E9 and not
// the two bytes of UTF-8. The hexadecimal digits are not padded, which makes a tab "%9", and a
// character without a byte turns into "?", hence %3F.
TEST(PeticionHTTP, EncodingUsesTheSingleByteCodePage) {
    struct Caso { QString valor; QString codificado; };
    const Caso casos[] = {
        {"AZaz09", "AZaz09"},
        {"\t", "%9"},
        {" &=/?", "%20%26%3D%2F%3F"},
        {"ñÑé", "%F1%D1%E9"},
        {"€", "%80"},
        {"☃", "%3F"},  // not in the code page
        {"", ""},
    };
    for (const Caso& c : casos) {
        clsHTTP h;
        Peticion(h, "GET");
        QString v = c.valor;
        h.addParam("k", v, "GET");
        // addParam encodes in place, so the result can be read from v without building a request.
        EXPECT_EQ(v, c.codificado) << c.valor.toStdString();
    }
}

TEST(PeticionHTTP, CommandIsSentAsTheParameterR) {
    clsHTTP h;
    Peticion(h, "POST");
    h.setComando("servicio/fechavenc");
    EXPECT_EQ(h.comando(), "servicio/fechavenc");
    // The command is escaped even in a POST body, unlike the values given to addParam, while
    // comando() still returns it unescaped.
    EXPECT_TRUE(h.generarPeticion().endsWith("\r\n\r\nr=servicio%2Ffechavenc\r\n"));
}

TEST(PeticionHTTP, PropertiesCarryTheirDescriptions) {
    const QMetaObject& m = clsHTTP::staticMetaObject;
    // An unknown name gives index -1 and then an empty text, so a missing description fails the
    // comparison instead of crashing.
    const auto info = [&](const char* nombre) { return QString::fromUtf8(m.classInfo(m.indexOfClassInfo(nombre)).value()); };
    EXPECT_EQ(info("comando"), "El comando a enviar al servidor. Ej: servicio/fechavenc");
    EXPECT_EQ(info("host"), "La direccion ip o la direccion del dominio al que se va a conectar.");
    EXPECT_EQ(info("metodo"), "El metodo de envio: GET o POST");
}

// ---- Replies ----

TEST(RespuestaHTTP, SplitsStatusHeadersAndBody) {
    clsHTTP h;
    h.convertirRespuesta("HTTP/1.0 200 OK\r\nX-A: 1\r\nServer: prueba\r\n\r\ndato=abc");
    EXPECT_EQ(h.mResCod(), "HTTP/1.0 200 OK");
    EXPECT_EQ(h.mResHead(), "X-A: 1\r\nServer: prueba");
    EXPECT_EQ(h.mResBody(), "dato=abc");
    EXPECT_EQ(h.getResponseCode(), 200);
    EXPECT_EQ(h.getBodyData("dato"), "abc");
    EXPECT_EQ(h.getHeaderData("X-A"), "1");
    EXPECT_EQ(h.getHeaderData("Server"), "prueba");
    // An absent key gives an empty text, not a fault, in the body and in the headers alike.
    EXPECT_EQ(h.getBodyData("otro"), "");
    EXPECT_EQ(h.getHeaderData("Otro"), "");
}

TEST(RespuestaHTTP, BodyEntriesEndAtTheNextLineBreak) {
    clsHTTP h;
    h.convertirRespuesta("HTTP/1.0 200 OK\r\nX-A: 1\r\n\r\ndato=[1]\r\notro:2\r\nfinal=");
    // Both "=" and ":" may separate a key from its value. The empty value of "final" cannot be
    // told from an absent key.
    EXPECT_EQ(h.getBodyData("dato"), "[1]");
    EXPECT_EQ(h.getBodyData("otro"), "2");
    EXPECT_EQ(h.getBodyData("final"), "");
    // The body may itself hold blank lines: only the first one ends the headers.
    h.convertirRespuesta("HTTP/1.0 200 OK\r\nX-A: 1\r\n\r\nuno\r\n\r\ndato={}");
    EXPECT_EQ(h.mResBody(), "uno\r\n\r\ndato={}");
    EXPECT_EQ(h.getBodyData("dato"), "{}");
}

TEST(RespuestaHTTP, AnotherStatusAnswersEveryBodyKeyWithTheCode) {
    clsHTTP h;
    h.convertirRespuesta("HTTP/1.0 404 Not Found\r\nX-A: 1\r\n\r\ndato=abc");
    EXPECT_EQ(h.getResponseCode(), 404);
    // With a status other than 200 the key is not looked up: "dato" is in the body, yet it gets
    // the same answer as "nada". Headers stay readable.
    EXPECT_EQ(h.getBodyData("dato"), "Error HTTP: 404");
    EXPECT_EQ(h.getBodyData("nada"), "Error HTTP: 404");
    EXPECT_EQ(h.getHeaderData("X-A"), "1");
}

// The status line is stored as soon as the first line break is found, before the headers are split
// off. A reply failing later therefore leaves the new status beside the old headers and body,
// which is why codigoTras differs between rows.
TEST(RespuestaHTTP, RepliesThatCannotBeSplitFailAndKeepTheOldParts) {
    struct Caso { QString respuesta; QString codigoTras; };
    const Caso casos[] = {
        {"HTTP/1.0 200 OK", "HTTP/1.0 200 OK"},                    // no line break: nothing changes
        {"", "HTTP/1.0 200 OK"},
        {"HTTP/1.0 500 Mal\r\nX: 1\r\n", "HTTP/1.0 500 Mal"},      // no blank line
        {"HTTP/1.0 500 Mal\r\n\r\ndato=1", "HTTP/1.0 500 Mal"},    // no header lines
        {"HTTP/1.0 200 OK\nX: 1\n\ndato=1", "HTTP/1.0 200 OK"},    // lone line feeds
    };
    for (const Caso& c : casos) {
        clsHTTP h;
        // A good reply goes in first, so that there are old parts to compare with after the
        // failure.
        h.convertirRespuesta("HTTP/1.0 200 OK\r\nX-A: 1\r\n\r\ndato=abc");
        try {
            h.convertirRespuesta(c.respuesta);
            ADD_FAILURE() << "sin fallo: " << c.respuesta.toStdString();
        } catch (const ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), ErrorEjecucion::ArgumentoNoValido);
        }
        EXPECT_EQ(h.mResCod(), c.codigoTras) << c.respuesta.toStdString();
        EXPECT_EQ(h.mResHead(), "X-A: 1");
        EXPECT_EQ(h.mResBody(), "dato=abc");
    }
}

TEST(RespuestaHTTP, StatusLinesThatCannotBeReadFail) {
    struct Caso { QString linea; int numero; };
    const Caso casos[] = {
        {"HTTP/1.0 200", ErrorEjecucion::ArgumentoNoValido},
        {"HTTP/1.0", ErrorEjecucion::ArgumentoNoValido},
        {"HTTP/1.0 abc OK", ErrorEjecucion::TiposNoCoinciden},
        {"HTTP/1.0  200 OK", ErrorEjecucion::TiposNoCoinciden},
        {"HTTP/1.0 99999 OK", ErrorEjecucion::Desbordamiento},
    };
    for (const Caso& c : casos) {
        clsHTTP h;
        // Splitting accepts all of these lines; the code is only read when it is asked for. It is
        // the text between the first two spaces, so "HTTP/1.0 200" lacks its second space and a
        // doubled space gives an empty code.
        h.convertirRespuesta(c.linea + "\r\nX: 1\r\n\r\ndato=1");
        // The second pass shows that getBodyData reads the status first and fails with the same
        // number, while the header lookup below does not depend on it.
        for (int i = 0; i < 2; ++i) {
            try {
                if (i == 0) h.getResponseCode();
                else h.getBodyData("dato");
                ADD_FAILURE() << "sin fallo: " << c.linea.toStdString();
            } catch (const ErrorEjecucion& e) {
                EXPECT_EQ(e.numero(), c.numero) << c.linea.toStdString();
            }
        }
        EXPECT_EQ(h.getHeaderData("X"), "1");
    }
}

} // namespace
