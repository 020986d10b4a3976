// The JSON reader against a table of texts (the tree read and the error lines), the exact
// decimal numbers it reads into, and the growing text buffer.
#include "link/ErrorEjecucion.h"
#include "link/JSON.h"
#include "link/NumeroDecimal.h"
#include "link/cStringBuilder.h"

#include "ImprimirQt.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The fault descriptions are taken from ErrorEjecucion, so the expected lines follow its wording.
const QString kRepetida = ErrorEjecucion::DescripcionDe(ErrorEjecucion::ClaveRepetida);
const QString kNoConvierte = ErrorEjecucion::DescripcionDe(ErrorEjecucion::TiposNoCoinciden);

// One row of the table. The text is read up to its terminating zero, so a row cannot hold a null
// character.
struct CasoJSON {
    const char16_t* texto;
    QString arbol;    // ValorJSON::Describir of the tree; "" for nothing
    QString errores;  // the whole error text
};

class LecturaJSON : public ::testing::TestWithParam<CasoJSON> {};

TEST_P(LecturaJSON, GivesTheTreeAndTheErrorLines) {
    const CasoJSON& c = GetParam();
    const ValorJSON v = JSON::ParseText(QString::fromUtf16(c.texto));
    // Describir is called only on a value that holds something, so "" in a row means that nothing
    // was read, as opposed to "{}" or "[]".
    EXPECT_EQ(v.EsVacio() ? QString() : v.Describir(), c.arbol) << QString::fromUtf16(c.texto).toStdString();
    // The errors belong to the latest ParseText, so they must be read before another text is
    // parsed. The whole text is compared: an extra line fails the row too.
    EXPECT_EQ(JSON::LastParseErrors(), c.errores) << QString::fromUtf16(c.texto).toStdString();
}

// Each error line ends in a line break; kNoEsJSON is the exception and is compared without one.
QString L(const QString& s) { return s + QStringLiteral("\r\n"); }

// Positions in the messages count from 1: in {'a' 'b': 1} the second quoted text starts at 6. That
// row also shows how reading recovers: 'b' is taken as the value of a, and the colon left over
// starts a member with an empty key. Text after the closing bracket is ignored, as in [1,2]x.
// Describir writes strings without escaping them and shows an empty value as (vacio).
INSTANTIATE_TEST_SUITE_P(Tabla, LecturaJSON, ::testing::Values(
    // Only an object or an array starts a reading.
    CasoJSON{u"", "", JSON::kNoEsJSON},
    CasoJSON{u"  \r\n\t ", "", JSON::kNoEsJSON},
    CasoJSON{u"5", "", JSON::kNoEsJSON},
    CasoJSON{u"true", "", JSON::kNoEsJSON},
    CasoJSON{u"'hola'", "", JSON::kNoEsJSON},
    CasoJSON{u"{}", "{}", ""},
    CasoJSON{u"[]", "[]", ""},
    CasoJSON{u"[1,2]x", "[1,2]", ""},
    CasoJSON{u"{\"a\": [true, false, null, \"x\\\"y\"], \"b\": {\"c\": -0.5}}",
             "{\"a\":[true,false,null,\"x\"y\"],\"b\":{\"c\":-0.5}}", ""},
    // Keys: quotes optional, blanks dropped, no colon reported.
    CasoJSON{u"{a: 1}", "{\"a\":1}", ""},
    CasoJSON{u"{'a': 1}", "{\"a\":1}", ""},
    CasoJSON{u"{'first name': 1}", "{\"firstname\":1}", ""},
    CasoJSON{u"{'a' 'b': 1}", "{\"a\":\"b\",\"\":1}", L("Clave no válida en la posición 6: a")},
    // Commas are optional; a trailing one reads one more member.
    CasoJSON{u"{'a':1 'b':2}", "{\"a\":1,\"b\":2}", ""},
    CasoJSON{u"[,1]", "[1]", ""},
    CasoJSON{u"{'a':1,}", "{\"a\":1,\"}\":(vacio)}", L("Falta '}' al final del texto: {'a':1,}")},
    // A runtime fault ends the reading at every level, told once where it was met.
    CasoJSON{u"{'a':1,'a':2}", "{\"a\":1}", L(kRepetida + ": a")},
    CasoJSON{u"[{'a':1,'a':2}]", "[{\"a\":1}]", L(kRepetida + ": a")},
    CasoJSON{u"{'x':{'a':1,'a':2},'y':3}", "{\"x\":{\"a\":1}}", L(kRepetida + ": a")},
    CasoJSON{u"[1,]", "[1]", L(kNoConvierte + ": ]")},
    CasoJSON{u"{'a':}", "{}", L(kNoConvierte + ": a")},
    CasoJSON{u"[1,,2]", "[1]", L(kNoConvierte + ": ,2]")},
    CasoJSON{u"[1-2]", "[]", L(kNoConvierte + ": ]")},
    CasoJSON{u"{'a': True}", "{}", L(kNoConvierte + ": a")},
    // Missing closing brackets, told once for all the open levels; a number at the very end
    // stays empty.
    CasoJSON{u"[1", "[(vacio)]", L("Falta ']' al final del texto: [1")},
    CasoJSON{u"[[1", "[[(vacio)]]", L("Falta ']' al final del texto (quedan 2 niveles abiertos): [[1")},
    CasoJSON{u"[{'a':[1", "[{\"a\":[(vacio)]}]", L("Falta ']' al final del texto (quedan 3 niveles abiertos): [{'a':[1")},
    CasoJSON{u"['abc", "[\"abc\"]", L("Falta ']' al final del texto: ['abc")},
    CasoJSON{u"[1,2,3,4,5,6,7,8,9,10,11", "[1,2,3,4,5,6,7,8,9,10,(vacio)]", L("Falta ']' al final del texto: ,3,4,5,6,7,8,9,10,11")},
    // Strings and their escapes.
    CasoJSON{u"['\\u00e9']", "[\"\u00e9\"]", ""},
    CasoJSON{u"['\\u20AC\\uFFFF']", "[\"\u20ac\uffff\"]", ""},
    CasoJSON{u"['\\x']", "[\"x\"]", ""},
    CasoJSON{u"['a\\/b']", "[\"a/b\"]", ""},
    CasoJSON{u"['it''s']", "[\"it\",\"s\"]", ""},
    CasoJSON{u"[\"it's\"]", "[\"it's\"]", ""},
    CasoJSON{u"['a\\tb\\nc']", "[\"a\tb\nc\"]", ""},
    // Filler: comments, parentheses, lone stars.
    CasoJSON{u"[/* bloque */ 1, // linea\n 2]", "[1,2]", ""},
    CasoJSON{u"[(1)]", "[1]", ""},
    CasoJSON{u"[*1]", "[1]", ""},
    // Misspelled literals: in an object reading goes on; in an array it ends there.
    CasoJSON{u"{'a': nul}", "{\"a\":(vacio),\"nul}\":(vacio)}",
             L("Valor nulo no válido en la posición 7: nul}") + L("Falta '}' al final del texto: {'a': nul}")},
    CasoJSON{u"{'a': fals, 'b': 1}", "{\"a\":false,\"fals,b\":1}",
             L("Valor lógico no válido en la posición 7: fals, 'b': 1}")},
    CasoJSON{u"[tru]", "[]", L("Valor lógico no válido en la posición 2: tru]") + L("Valor no válido: tru]")},
    CasoJSON{u"[[nul],1]", "[[]]", L("Valor nulo no válido en la posición 3: nul],1]") + L("Valor no válido: nul],1]")},
    // Exact decimals.
    CasoJSON{u"[-12.5e2, 0.1, 1.50, 1e-30, 79228162514264337593543950335]",
             "[-1250,0.1,1.5,0,79228162514264337593543950335]", ""},
    CasoJSON{u"[0.12345678901234567890123456789]", "[0.1234567890123456789012345679]", ""},
    CasoJSON{u"[79228162514264337593543950336]", "[]",
             L(ErrorEjecucion::DescripcionDe(ErrorEjecucion::Desbordamiento) + ": ]")}));

TEST(LecturaJSONLocal, PointIsTheDecimalMarkWhateverTheRegionalSettings) {
    // Holds the default locale in force now. The setting is shared by the whole process, so it is
    // put back at the end; the checks in the loop are EXPECT and not ASSERT so that a failure
    // still reaches that line.
    const QLocale antes;
    for (const auto& region : {QLocale(QLocale::Spanish, QLocale::Colombia), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(region);
        // In both regions the comma is the decimal mark and the point groups thousands. Here 1.000
        // must still read as 1, and 2,5 as two elements, 2 and 5.
        EXPECT_EQ(JSON::ParseText(QStringLiteral("[1.5, 1.000, 2,5]")).Describir(), "[1.5,1,2,5]");
        EXPECT_EQ(JSON::LastParseErrors(), "");
    }
    QLocale::setDefault(antes);
}

TEST(LecturaJSONLimites, DeepNestingEndsWithAnErrorLineInsteadOfExhaustingTheStack) {
    const QString hondo = QString(JSON::kProfundidadMaxima + 10, u'[') + u'1' + QString(JSON::kProfundidadMaxima + 10, u']');
    const ValorJSON v = JSON::ParseText(hondo);
    // Passing the limit does not discard the tree: what was read down to there is returned.
    ASSERT_FALSE(v.EsVacio());
    // Told once, with the limit, however many levels unwind.
    const QString errores = JSON::LastParseErrors();
    EXPECT_TRUE(errores.startsWith(QStringLiteral("Demasiados niveles de anidamiento (más de %1): ").arg(JSON::kProfundidadMaxima)))
        << errores.left(300).toStdString();
    EXPECT_EQ(errores.count(QStringLiteral("\r\n")), 1) << errores.left(300).toStdString();
    // Exactly at the limit still reads cleanly.
    const QString justo = QString(JSON::kProfundidadMaxima, u'[') + u'1' + QString(JSON::kProfundidadMaxima, u']');
    JSON::ParseText(justo);
    EXPECT_EQ(JSON::LastParseErrors(), "");
    // Far deeper input, objects too, never crashes.
    for (const QString& texto : {QString(200000, u'['), QStringLiteral("{'a':").repeated(100000),
                                 QString(JSON::kProfundidadMaxima, u'[') + u'1'}) {
        // The third text stays within the depth limit but closes none of its levels, so its single
        // line comes from the missing brackets.
        JSON::ParseText(texto);
        const QString errores = JSON::LastParseErrors();
        EXPECT_EQ(errores.count(QStringLiteral("\r\n")), 1) << errores.left(300).toStdString();
        EXPECT_LT(errores.size(), 200);
    }
}

TEST(LecturaJSONLimites, OversizedTextAndEndlessErrorsAreBounded) {
    // One character over the limit. Blank text alone would give kNoEsJSON, so the message checked
    // next proves that the length is tested first.
    EXPECT_TRUE(JSON::ParseText(QString(JSON::kLargoMaximo + 1, u' ')).EsVacio());
    EXPECT_TRUE(JSON::LastParseErrors().startsWith(QStringLiteral("Texto JSON demasiado grande")));
    // Every misspelled literal would quote the rest of the text: excerpts and the whole
    // error text stay small.
    QString muchos = QStringLiteral("{");
    // A lone "t" is a misspelled literal, and inside an object reading goes on after one, so every
    // member can add its own error line.
    for (int i = 0; i < 50000; ++i) muchos += QStringLiteral("'k%1':t ").arg(i);
    muchos += u'}';
    JSON::ParseText(muchos);
    const QString errores = JSON::LastParseErrors();
    // The margin of 1000 leaves room for the line that crosses the limit and for the closing
    // notice.
    EXPECT_LT(errores.size(), JSON::kLargoMaximoErrores + 1000);
    EXPECT_TRUE(errores.endsWith(QStringLiteral("Demasiados errores; se omiten los demás\r\n")));
    // Bounds the first line: up to 60 characters of wording and position, plus the excerpt.
    EXPECT_LE(errores.indexOf(QStringLiteral("\r\n")), 60 + JSON::kLargoExtracto);
}

TEST(LecturaJSONArbol, KeysAreCaseSensitiveAndKeepTheirOrder) {
    const ValorJSON v = JSON::ParseText(QStringLiteral("{'b':1,'a':2,'A':3}"));
    const auto d = v.diccionario();
    ASSERT_TRUE(d);
    // 'a' and 'A' are two keys, so no repeated-key fault ends the reading.
    ASSERT_EQ(d->Count(), 3);
    // Miembros counts from 0, whereas Item of a collection counts from 1; with two elements,
    // Item(3) is out of range and throws.
    EXPECT_EQ(d->Miembros()[0].first, "b");
    EXPECT_EQ(d->Valor("a").numero().Texto(), "2");
    EXPECT_EQ(d->Valor("A").numero().Texto(), "3");
    const auto c = JSON::ParseText(QStringLiteral("['x','y']")).coleccion();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Item(1).texto(), "x");
    EXPECT_THROW(c->Item(3), ErrorEjecucion);
}

// ---- The decimal numbers ----

TEST(NumeroDecimalTexto, ReadsExactlyAndRefusesWhatIsNotANumber) {
    // fallo is the expected error number, 0 when the text must convert; in failing rows esperado
    // is not looked at.
    struct Caso { QString texto; QString esperado; int fallo; };
    const Caso casos[] = {
        {"0", "0", 0}, {"-0", "0", 0}, {"+7", "7", 0}, {".5", "0.5", 0}, {"5.", "5", 0}, {"1E3", "1000", 0},
        {"2.5e-3", "0.0025", 0}, {"-0.000", "0", 0}, {"0.1e1", "1", 0}, {"007", "7", 0},
        // Past 29 significant digits the rest is rounded, halves to even.
        {"1.00000000000000000000000000005", "1", 0},
        {"1.00000000000000000000000000015", "1.0000000000000000000000000002", 0},
        {"79228162514264337593543950334.6", "79228162514264337593543950335", 0},
        {"0.00000000000000000000000000006", "0.0000000000000000000000000001", 0},
        {"0.00000000000000000000000000005", "0", 0},
        {"", "", 13}, {"-", "", 13}, {"e5", "", 13}, {"1e", "", 13}, {"1.2.3", "", 13}, {"1-2", "", 13}, {"..", "", 13},
        {"1e29", "", 6}, {"-79228162514264337593543950336", "", 6}, {"79228162514264337593543950335.5", "", 6},
    };
    // Two rows show the rounding at the edge. 1.00…015 has a half after an odd 1 and goes up to 2,
    // while 1.00…005 has it after a 0 and stays. 79228162514264337593543950335.5 would round to
    // the even …336, one past the largest value, so it fails with 6 although its whole part fits.
    for (const Caso& c : casos) {
        try {
            EXPECT_EQ(NumeroDecimal::DesdeTexto(c.texto).Texto(), c.esperado) << c.texto.toStdString();
            // Reached only when the conversion did not throw, so a row that should have failed is
            // caught here; an unexpected fault is caught below, where its number differs from 0.
            EXPECT_EQ(c.fallo, 0) << c.texto.toStdString();
        } catch (const ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), c.fallo) << c.texto.toStdString();
        }
    }
}

// ---- The text buffer ----

TEST(Constructor, GrowsByWholeStepsAndGivesSpareRoomBack) {
    cStringBuilder sb;
    EXPECT_EQ(sb.ChunkSize(), 8192);
    // No room is taken until the first text arrives.
    EXPECT_EQ(sb.Capacity(), 0);
    sb.Append(QString(8193, u'a'));
    // 8193 characters are one more than a chunk, so the room grows to two whole chunks, 2 × 8192.
    EXPECT_EQ(sb.Capacity(), 16384);
    EXPECT_EQ(sb.Length(), 8193);
    sb.Remove(0, 8000);
    // Remove shortens the text to 193 characters; HeapMinimize then cuts the room to the fewest
    // whole chunks that hold it, here one.
    sb.HeapMinimize();
    EXPECT_EQ(sb.Capacity(), 8192);
    EXPECT_EQ(sb.Length(), 193);
    sb.Append(QString());
    EXPECT_EQ(sb.Length(), 193);
}

TEST(Constructor, InsertRemoveAndFindWorkOnTheTextBuiltOnly) {
    cStringBuilder sb;
    sb.Append("abc");
    // Insert positions count from 0, and one equal to the length appends. The text goes abc, abcd,
    // >abcd, >a-bcd.
    sb.Insert(sb.Length(), "d");
    sb.InsertByVal(0, ">");
    sb.Insert(2, "-");
    EXPECT_EQ(sb.toString(), ">a-bcd");
    // The text has 6 characters, so 6 would still append and 7 is past the end.
    EXPECT_THROW(sb.Insert(7, "x"), ErrorEjecucion);
    try {
        // Position 4 plus 3 characters reaches 7, past the 6 there are. The call fails with 9
        // instead of removing what it can, and the text stays whole.
        sb.Remove(4, 3);
        ADD_FAILURE();
    } catch (const ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), 9);
    }
    EXPECT_EQ(sb.toString(), ">a-bcd");
    sb.Remove(1, 2);
    sb.Remove(0, 1);
    EXPECT_EQ(sb.toString(), "bcd");
    sb.TheString("abc");
    EXPECT_EQ(sb.Capacity(), 8192);  // never shrinks here
    // Find counts from 1 and keeps 0 for "not found", so its result is one more than the position
    // Insert and Remove expect.
    EXPECT_EQ(sb.Find("c"), 3);
    EXPECT_EQ(sb.Find("x"), 0);
    EXPECT_EQ(sb.Find(" "), 0);  // the spare room is not part of the text
    EXPECT_EQ(sb.Find("C"), 0);
    EXPECT_EQ(sb.Find("C", 0, Qt::CaseInsensitive), 3);
    // The search starts at the second character and misses the "a" in the first; a negative start,
    // as in the next check, searches from the beginning.
    EXPECT_EQ(sb.Find("a", 2), 0);
    EXPECT_EQ(sb.Find("a", -5), 1);
    sb.AppendNL("x");
    EXPECT_EQ(sb.toString(), "abcx\r\n");
    // An empty text gives all the room back, unlike a shorter one, which keeps it.
    sb.TheString("");
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.toString(), "");
    sb.setChunkSize(4);
    sb.AppendByVal("12345");
    // Five characters in chunks of 4 need two chunks, so 8.
    EXPECT_EQ(sb.Capacity(), 8);
    sb.Clear();
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    // The two calls pin the upper bound of the chunk size: 1073741823 is accepted and one more
    // throws.
    EXPECT_THROW(sb.setChunkSize(1073741824), ErrorEjecucion);
    EXPECT_NO_THROW(sb.setChunkSize(1073741823));
}

} // namespace
