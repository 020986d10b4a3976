// Random and mutated input, with a fixed seed, for the readers of untrusted text: the JSON
// reader, the script evaluator and the HTTP reply parser. None may crash, hang or let a
// fault other than its own documented one escape.
#include "fixtures/Fixtures.h"
#include "link/ErrorEjecucion.h"
#include "link/JSON.h"
#include "link/LogicaActualizacionServidor.h"
#include "link/cJSONScript.h"
#include "link/clsHTTP.h"

#include "ImprimirQt.h"
#include <gtest/gtest.h>
#include <random>

namespace {

class Aleatorio {
public:
    explicit Aleatorio(unsigned semilla) : g_(semilla) {}
    int Hasta(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }

    // A text of `alfabeto` characters, now and then any 16-bit character.
    QString Texto(const QString& alfabeto, int largoMaximo) {
        QString t;
        const int largo = Hasta(largoMaximo + 1);
        for (int i = 0; i < largo; ++i)
            t += Hasta(20) == 0 ? QChar(char16_t(Hasta(0x10000))) : alfabeto[Hasta(int(alfabeto.size()))];
        return t;
    }

    // Inserts, deletes, replaces or repeats pieces of a valid text.
    QString Mutar(QString t, const QString& alfabeto) {
        const int cambios = 1 + Hasta(6);
        for (int k = 0; k < cambios; ++k) {
            const int p = t.isEmpty() ? 0 : Hasta(int(t.size()));
            switch (Hasta(5)) {
            case 0: t.insert(p, alfabeto[Hasta(int(alfabeto.size()))]); break;
            case 1: if (!t.isEmpty()) t.remove(p, 1 + Hasta(3)); break;
            case 2: if (!t.isEmpty()) t[p] = alfabeto[Hasta(int(alfabeto.size()))]; break;
            case 3: t.insert(p, t.mid(Hasta(int(t.size()) + 1), 1 + Hasta(12))); break;
            default: t.truncate(p); break;
            }
        }
        return t;
    }

private:
    std::mt19937 g_;
};

const QString kAlfabetoJSON = QStringLiteral("{}[]:,'\" \t\r\n/*()\\utfnrueals0123456789.+-eEabxyz");

const QStringList kSemillasJSON = {
    "{\"a\": [1, 2.5, -3e2, true, false, null], \"b\": {\"c\": \"x\\u00e9\\n\"}}",
    "[{'set': {'name': 'x', 'value': 'hola'}}, {'get': {'name': 'x', 'default': 'no'}}]",
    "[{'if': {'value1': '10', 'value2': '9', 'type': 'gt', 'true': 'si', 'false': 'no'}}]",
    "[{'switch': {'case': 'B', 'default': 'x', 'items': [{'case': 'b', 'return': 'y'}]}}, {'suma': {'a': 1}}]",
    "[/* c */ (1), // l\n [[[]]], {a: 'b' c: 'd'}]",
};

TEST(Fuzz, JsonReaderAndScriptNeverCrashOrHang) {
    auto respondedor = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(respondedor);
    Aleatorio r(20261213);
    cJSONScript guion;
    for (int i = 0; i < 150000; ++i) {
        const QString texto = i % 2 ? r.Texto(kAlfabetoJSON, 120)
                                    : r.Mutar(kSemillasJSON[i / 2 % kSemillasJSON.size()], kAlfabetoJSON);
        JSON::ParseText(texto);
        EXPECT_LE(JSON::LastParseErrors().size(), JSON::kLargoMaximoErrores + 200);
        try {
            guion.Eval(texto);
        } catch (const ErrorEjecucion&) {
            // Steps of the wrong type fail by design; the evaluator must stay usable.
        }
        ASSERT_EQ(guion.NestingDepth(), 0) << texto.toStdString();
        respondedor->registros.clear();
        respondedor->respuestas.clear();
    }
    InstalarInteraccion(nullptr);
}

TEST(Fuzz, ReplyParserAndExchangeNeverCrash) {
    Aleatorio r(7);
    const QString alfabeto = QStringLiteral("HTP/1.0 2045OK\r\n:-=dato[]{}'aXx");
    const QStringList semillas = {
        "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\ndato=[1,2]",
        "HTTP/1.0 500 Internal Server Error\r\nX-A: 1\r\n\r\ndato={'a':1",
        "HTTP/1.1 200 OK\r\nX: 1\r\n\r\nuno\r\n\r\ndato:{}\r\notro=2",
    };
    LogicaActualizacionServidor::Opciones o;
    o.host = QStringLiteral("127.0.0.1");
    LogicaActualizacionServidor intercambio(o);
    for (int i = 0; i < 80000; ++i) {
        const QString respuesta = i % 2 ? r.Texto(alfabeto, 200) : r.Mutar(semillas[i / 2 % semillas.size()], alfabeto);
        clsHTTP h;
        try {
            h.convertirRespuesta(respuesta);
            h.getHeaderData(QStringLiteral("X"));
            h.getBodyData(QStringLiteral("dato"));
            h.getResponseCode();
        } catch (const ErrorEjecucion&) {
            // A reply that cannot be split or read fails by design.
        }
        EXPECT_NO_THROW(intercambio.ProcesarRespuesta(respuesta)) << respuesta.toStdString();
    }
}

} // namespace
