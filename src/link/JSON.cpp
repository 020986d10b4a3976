// The JSON reader. Each reader takes the text and the current 1-based position and leaves
// the position after what it consumed; problems become error lines, and a runtime fault
// (a repeated key, a number that does not convert) ends the reading level by level. A fault,
// and a text that ends with levels still open, is told once: a deep nesting would otherwise
// repeat the same line for every level it unwinds.
#include "JSON.h"
#include "ErrorEjecucion.h"
#include "cStringBuilder.h"

#include <optional>

namespace JSON {

namespace {

QString ParseErrorText;

const QString kFinLinea = QStringLiteral("\r\n");

struct Lector {
    Lector(const QString& texto) : t(texto), n(int(texto.size())) {}
    const QString& t;
    int n;
    int pos = 1;
    int profundidad = 0;
    // A fault met by an inner level, already told: the enclosing levels end without a line.
    std::optional<QString> falloPendiente;
    // The text ended with levels still open, already told.
    bool sinCierre = false;

    bool dentro() const { return pos >= 1 && pos <= n; }
    QChar c() const { return dentro() ? t[pos - 1] : QChar(); }
    // The rest of the text from the position, cut to a short excerpt.
    QString Resto() const { return t.mid(pos - 1, kLargoExtracto); }
    QString Siguientes20() const { return t.mid(pos - 1, 20); }
    QString Ultimos20() const { return t.right(20); }
};

void Linea(const QString& texto) {
    static const QString kOmitidos = QStringLiteral("Demasiados errores; se omiten los demás") + kFinLinea;
    if (ParseErrorText.size() >= kLargoMaximoErrores) {
        if (!ParseErrorText.endsWith(kOmitidos)) ParseErrorText += kOmitidos;
        return;
    }
    ParseErrorText += texto + kFinLinea;
}

QString Posicion(const Lector& l) { return QString::number(l.pos); }

// The text ended inside `l.profundidad` open levels: the innermost tells it, for all of them.
void FaltaCierre(Lector& l, QChar cierre) {
    if (l.sinCierre) return;
    l.sinCierre = true;
    const QString niveles = l.profundidad > 1 ? QStringLiteral(" (quedan %1 niveles abiertos)").arg(l.profundidad) : QString();
    Linea(QStringLiteral("Falta '") + cierre + QStringLiteral("' al final del texto") + niveles + QStringLiteral(": ") + l.Ultimos20());
}

// Keeps the nesting count while an object or array is read.
struct Nivel {
    Lector& l;
    explicit Nivel(Lector& lector) : l(lector) { ++l.profundidad; }
    ~Nivel() { --l.profundidad; }
};

ValorJSON ReadValue(Lector& l);

// Blanks, parentheses, lone "/" and "*" and comments ("//" to the end of the line, "/*" to a
// later "/" after a "*") are filler between tokens.
void SkipFiller(Lector& l) {
    bool barraOEstrella = false, enComentario = false, enBloque = false;
    while (l.dentro()) {
        const char16_t ch = l.c().unicode();
        if (ch == u'\r' || ch == u'\n') {
            if (!enBloque) barraOEstrella = enComentario = false;
        } else if (ch == u'\t' || ch == u' ' || ch == u'(' || ch == u')') {
        } else if (ch == u'/') {
            if (!enBloque) {
                if (barraOEstrella) {
                    barraOEstrella = false;
                    enComentario = true;
                } else {
                    barraOEstrella = true;
                    enComentario = enBloque = false;
                }
            } else if (barraOEstrella) {
                enBloque = barraOEstrella = enComentario = false;
            }
        } else if (ch == u'*') {
            if (barraOEstrella) {
                barraOEstrella = false;
                enComentario = enBloque = true;
            } else {
                barraOEstrella = true;
            }
        } else if (!enComentario) {
            return;
        }
        ++l.pos;
    }
}

QString ReadKey(Lector& l) {
    SkipFiller(l);
    bool enDobles = false, enSimples = false;
    QString clave;
    while (l.dentro()) {
        const QChar ch = l.c();
        if (ch == u'"' || ch == u'\'') {
            ++l.pos;
            bool& bandera = ch == u'"' ? enDobles : enSimples;
            bandera = !bandera;
            if (!bandera) {
                SkipFiller(l);
                if (l.c() != u':') {
                    Linea(QStringLiteral("Clave no válida en la posición ") + Posicion(l) + QStringLiteral(": ") + clave);
                    return clave;
                }
            }
        } else if (ch == u':') {
            ++l.pos;
            if (!enDobles && !enSimples) return clave;
            clave += ch;
        } else if (ch == u'\r' || ch == u'\n' || ch == u'\t' || ch == u' ') {
            ++l.pos;
        } else {
            clave += ch;
            ++l.pos;
        }
    }
    return clave;
}

// The leading hexadecimal digits of a \u escape; blanks, TABs and line feeds among them are
// passed over, no digits read as 0.
char16_t CodigoHex(const QString& cuatro) {
    uint valor = 0;
    for (const QChar ch : cuatro) {
        if (ch == u' ' || ch == u'\t' || ch == u'\n') continue;
        const char16_t h = ch.unicode();
        int d;
        if (h >= u'0' && h <= u'9') d = h - u'0';
        else if (h >= u'a' && h <= u'f') d = h - u'a' + 10;
        else if (h >= u'A' && h <= u'F') d = h - u'A' + 10;
        else break;
        valor = (valor << 4) | uint(d);
    }
    return char16_t(valor & 0xFFFF);
}

QString ReadString(Lector& l) {
    SkipFiller(l);
    const QChar cierre = l.c();
    ++l.pos;
    cStringBuilder sb;
    while (l.dentro()) {
        const QChar ch = l.c();
        if (ch == u'\\') {
            ++l.pos;
            if (!l.dentro()) break;
            const char16_t e = l.c().unicode();
            switch (e) {
            case u'"': case u'\\': case u'/': case u'\'': sb.Append(QString(QChar(e))); ++l.pos; break;
            case u'b': sb.Append(QString(QChar(8))); ++l.pos; break;
            case u'f': sb.Append(QString(QChar(12))); ++l.pos; break;
            case u'n': sb.Append(QStringLiteral("\n")); ++l.pos; break;
            case u'r': sb.Append(QStringLiteral("\r")); ++l.pos; break;
            case u't': sb.Append(QStringLiteral("\t")); ++l.pos; break;
            case u'u':
                ++l.pos;
                sb.Append(QString(QChar(CodigoHex(l.t.mid(l.pos - 1, 4)))));
                l.pos += 4;
                break;
            default: break;  // the backslash is dropped; the character is read as it is
            }
        } else if (ch == cierre) {
            ++l.pos;
            return sb.toString();
        } else {
            sb.Append(QString(ch));
            ++l.pos;
        }
    }
    return sb.toString();
}

// Signs, digits, points and exponent letters, converted with "." as the decimal mark
// whatever the regional settings; a number running to the end of the text is left empty.
ValorJSON ReadNumber(Lector& l) {
    SkipFiller(l);
    QString numero;
    while (l.dentro()) {
        const QChar ch = l.c();
        if (ch == u'+' || ch == u'-' || ch == u'.' || ch == u'e' || ch == u'E' || (ch >= u'0' && ch <= u'9')) {
            numero += ch;
            ++l.pos;
        } else {
            return NumeroDecimal::DesdeTexto(numero);
        }
    }
    return ValorJSON();
}

ValorJSON ReadBoolean(Lector& l) {
    SkipFiller(l);
    if (l.t.mid(l.pos - 1, 4) == u"true") {
        l.pos += 4;
        return true;
    }
    if (l.t.mid(l.pos - 1, 5) == u"false") {
        l.pos += 5;
        return false;
    }
    Linea(QStringLiteral("Valor lógico no válido en la posición ") + Posicion(l) + QStringLiteral(": ") + l.Resto());
    return false;
}

ValorJSON ReadNull(Lector& l) {
    SkipFiller(l);
    if (l.t.mid(l.pos - 1, 4) == u"null") {
        l.pos += 4;
        return ValorJSON::Nulo();
    }
    Linea(QStringLiteral("Valor nulo no válido en la posición ") + Posicion(l) + QStringLiteral(": ") + l.Resto());
    return ValorJSON();
}

ValorJSON ReadObject(Lector& l) {
    auto d = std::make_shared<Diccionario>();
    SkipFiller(l);
    if (l.c() != u'{') {
        Linea(QStringLiteral("Objeto no válido en la posición ") + Posicion(l) + QStringLiteral(": ") + l.Resto());
        return d;
    }
    Nivel nivel(l);
    ++l.pos;
    for (;;) {
        SkipFiller(l);
        if (l.c() == u'}') {
            ++l.pos;
            return d;
        }
        if (l.c() == u',') {
            ++l.pos;
            SkipFiller(l);
        } else if (!l.dentro()) {
            FaltaCierre(l, u'}');
            return d;
        }
        const QString clave = ReadKey(l);
        try {
            d->Add(clave, ReadValue(l));
        } catch (const ErrorEjecucion& e) {
            l.falloPendiente = e.descripcion();
            Linea(e.descripcion() + QStringLiteral(": ") + clave);
            return d;
        }
        if (l.falloPendiente) return d;
    }
}

ValorJSON ReadArray(Lector& l) {
    auto c = std::make_shared<Coleccion>();
    SkipFiller(l);
    if (l.c() != u'[') {
        Linea(QStringLiteral("Lista no válida en la posición ") + Posicion(l) + QStringLiteral(": ") + l.Siguientes20());
        return c;
    }
    Nivel nivel(l);
    ++l.pos;
    for (;;) {
        SkipFiller(l);
        if (l.c() == u']') {
            ++l.pos;
            return c;
        }
        if (l.c() == u',') {
            ++l.pos;
            SkipFiller(l);
        } else if (!l.dentro()) {
            FaltaCierre(l, u']');
            return c;
        }
        try {
            const int antes = l.pos;
            ValorJSON v = ReadValue(l);
            // A misspelled literal leaves the position where it was: reading on would meet
            // the same characters again without end, so the array ends here.
            if (antes <= l.n && l.pos == antes)
                throw ErrorEjecucion(ErrorEjecucion::TiposNoCoinciden, QStringLiteral("Valor no válido"));
            c->Add(v);
        } catch (const ErrorEjecucion& e) {
            l.falloPendiente = e.descripcion();
            Linea(e.descripcion() + QStringLiteral(": ") + l.Siguientes20());
            return c;
        }
        if (l.falloPendiente) return c;
    }
}

ValorJSON ReadValue(Lector& l) {
    SkipFiller(l);
    const char16_t ch = l.c().unicode();
    if ((ch == u'{' || ch == u'[') && l.profundidad >= kProfundidadMaxima)
        throw ErrorEjecucion(ErrorEjecucion::Desbordamiento,
                             QStringLiteral("Demasiados niveles de anidamiento (más de %1)").arg(kProfundidadMaxima));
    switch (ch) {
    case u'{': return ReadObject(l);
    case u'[': return ReadArray(l);
    case u'"': case u'\'': return ReadString(l);
    case u't': case u'f': return ReadBoolean(l);
    case u'n': return ReadNull(l);
    default: return ReadNumber(l);
    }
}

} // namespace

ValorJSON ParseText(const QString& texto) {
    ParseErrorText.clear();
    if (texto.size() > kLargoMaximo) {
        Linea(QStringLiteral("Texto JSON demasiado grande: %1 caracteres (máximo %2)").arg(texto.size()).arg(kLargoMaximo));
        return {};
    }
    Lector l(texto);
    try {
        SkipFiller(l);
        if (l.c() == u'{') return ReadObject(l);
        if (l.c() == u'[') return ReadArray(l);
        ParseErrorText = kNoEsJSON;
    } catch (const std::exception& e) {
        // Nothing should get here; if it does, the caller still gets an error text, not a fault.
        Linea(QString::fromUtf8(e.what()));
    }
    return {};
}

QString LastParseErrors() {
    return ParseErrorText;
}

} // namespace JSON
