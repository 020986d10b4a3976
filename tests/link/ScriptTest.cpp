// The JSON script evaluator: a table of scripts and what they yield, the boxes it shows,
// its variables and its nesting limit.
#include "fixtures/Fixtures.h"
#include "link/ErrorEjecucion.h"
#include "link/JSON.h"
#include "link/cJSONScript.h"

#include "ImprimirQt.h"
#include <gtest/gtest.h>

namespace {

// Runs JSON scripts through cJSONScript and compares the text they yield, the message boxes they
// raise and the errors they throw. The fixture installs a recording responder before each test, so
// a box is answered from a prepared list and kept in registros instead of being shown. The table
// tests feed one script each to a new evaluator, while the other tests reuse one evaluator over
// several calls to check what carries over: variables do, nesting depth must not.
class Guion : public ::testing::Test {
protected:
    void SetUp() override {
        respondedor_ = std::make_shared<RespondedorGuion>();
        InstalarInteraccion(respondedor_);
    }
    // Uninstalls the responder so that it does not stay in place for tests that run after this
    // one.
    void TearDown() override { InstalarInteraccion(nullptr); }
    std::shared_ptr<RespondedorGuion> respondedor_;
};

// The text is char16_t so that letters such as Ñ reach QString::fromUtf16 as UTF-16, whatever
// narrow encoding the compiler uses.
struct CasoGuion {
    const char16_t* guion;
    const char16_t* resultado;
};

class TablaGuion : public Guion, public ::testing::WithParamInterface<CasoGuion> {};

TEST_P(TablaGuion, YieldsTheConcatenationOfItsSteps) {
    cJSONScript s;
    EXPECT_EQ(s.Eval(QString::fromUtf16(GetParam().guion)), QString::fromUtf16(GetParam().resultado))
        << QString::fromUtf16(GetParam().guion).toStdString();
    EXPECT_EQ(s.NestingDepth(), 0);
    // No script in the table may raise a box, so a parser error cannot pass unnoticed in the rows
    // that expect an empty result.
    EXPECT_TRUE(respondedor_->registros.empty());
}

// Comparisons work on text, so '10' gt '9' is false because '1' sorts before '9', and they ignore
// letter case, Ñ included. Variable names do respect case: x set, X read gives the default. An
// unknown comparison type takes the 'false' branch. In a switch the first matching item wins, so
// 'b' against 'B' then 'b' gives uno. An unrecognised key becomes a <%NAME(arguments)%> tag in
// upper case, and an array passed to it leaves the arguments empty.
INSTANTIATE_TEST_SUITE_P(Tabla, TablaGuion, ::testing::Values(
    CasoGuion{u"['a', null, 'b']", u"anullb"},
    CasoGuion{u"[]", u""},
    CasoGuion{u"{}", u""},
    CasoGuion{u"[['a', ['b', true]], [null, 2.50]]", u"abtruenull2.5"},
    CasoGuion{u"[{'set': {'name': 'x', 'value': 'hola'}}, {'get': {'name': 'x', 'default': 'no'}}]", u"hola"},
    CasoGuion{u"[{'get': {'name': 'nunca', 'default': 'no'}}]", u"no"},
    CasoGuion{u"[{'set': {'name': 'x', 'value': 'A'}}, {'get': {'name': 'X', 'default': 'otra'}}]", u"otra"},
    CasoGuion{u"[{'if': {'value1': '10', 'value2': '9', 'type': 'gt', 'true': 'si', 'false': 'no'}}]", u"no"},
    CasoGuion{u"[{'if': {'value1': 'A', 'value2': 'a', 'type': 'EQ', 'true': 'si', 'false': 'no'}}]", u"si"},
    CasoGuion{u"[{'if': {'value1': 'Ñ', 'value2': 'ñ', 'type': 'eq', 'true': 'si', 'false': 'no'}}]", u"si"},
    CasoGuion{u"[{'if': {'value1': 'b', 'value2': 'b', 'type': 'gte', 'true': 'si', 'false': 'no'}}]", u"si"},
    CasoGuion{u"[{'if': {'value1': 'b', 'value2': 'b', 'type': 'lt', 'true': 'si', 'false': 'no'}}]", u"no"},
    CasoGuion{u"[{'if': {'value1': 'a', 'value2': 'b', 'type': 'lte', 'true': 'si', 'false': 'no'}}]", u"si"},
    CasoGuion{u"[{'if': {'value1': 'a', 'value2': 'a', 'type': 'igual', 'true': 'si', 'false': 'no'}}]", u"no"},
    CasoGuion{u"[{'if': {'value1': 1.5, 'value2': '1.5', 'type': 'eq', 'true': 'si', 'false': 'no'}}]", u"si"},
    CasoGuion{u"[{'switch': {'case': 'B', 'default': 'x', 'items': [{'case': 'b', 'return': 'y'}]}}]", u"y"},
    CasoGuion{u"[{'switch': {'case': 'C', 'default': 'x', 'items': [{'case': 'b', 'return': 'y'}]}}]", u"x"},
    CasoGuion{u"[{'switch': {'case': 'b', 'default': 'x', 'items': [{'case': 'B', 'return': 'uno'}, {'case': 'b', 'return': 'dos'}]}}]", u"uno"},
    CasoGuion{u"[{'suma': {'a': 1, 'b': 2}}]", u"<%SUMA(1,2)%>"},
    CasoGuion{u"[{'hola': 'mundo'}]", u"<%HOLA(mundo)%>"},
    CasoGuion{u"[{'lista': ['a', 'b']}]", u"<%LISTA()%>"},
    CasoGuion{u"[{'return': 'fin'}]", u"fin"},
    CasoGuion{u"[{'Return': 'a', 'RETURN': 'b'}]", u"ab"}));

TEST_F(Guion, VariablesOutliveOneEvaluation) {
    cJSONScript s;
    // A set yields no text itself, and its array value is evaluated to one string before it is
    // stored.
    EXPECT_EQ(s.Eval("[{'set': {'name': 'cliente', 'value': ['Ana', ' ', 'Gómez']}}]"), "");
    EXPECT_EQ(s.Eval("[{'get': {'name': 'cliente'}}, '!']"), "Ana Gómez!");
    EXPECT_EQ(s.Eval("[{'set': {'name': 'cliente', 'value': 'Luis'}}, {'get': {'name': 'cliente'}}]"), "Luis");
    ASSERT_TRUE(s.Variables());
    EXPECT_EQ(s.Variables()->Valor("cliente").texto(), "Luis");
}

TEST_F(Guion, NestingBeyondFortyOneCallsYieldsTheErrorInPlaceOfTheDeeperValue) {
    cJSONScript s;
    // The top-level array holds 50 nested ones; the 42nd call is refused.
    const QString hondo = QString(51, u'[') + QStringLiteral("'x'") + QString(51, u']');
    EXPECT_EQ(s.Eval(hondo), "ERROR: Nesting level exceeded.");
    // Wraps 'x' in n arrays to pin the limit from both sides: 41 still yields x, 42 yields the
    // error.
    const auto anidado = [](int n) { return QString(n, u'[') + QStringLiteral("'x'") + QString(n, u']'); };
    EXPECT_EQ(s.Eval(anidado(42)), "ERROR: Nesting level exceeded.");
    EXPECT_EQ(s.Eval(anidado(41)), "x");
    // The rest of the script goes on.
    EXPECT_EQ(s.Eval(u'[' + hondo + QStringLiteral(", 'fin']")), "ERROR: Nesting level exceeded.fin");
    EXPECT_EQ(s.NestingDepth(), 0);
}

TEST_F(Guion, AlertAndInputGoThroughTheMessageBoxes) {
    cJSONScript s;
    // Answers are taken in order, one per box: the alert's button, Ana for the first input, and an
    // empty value for the second. The alert and the empty answer add nothing, hence "Ana.".
    respondedor_->respuestas = {QVariant(int(RespuestaMensaje::Aceptar)), QVariant(QStringLiteral("Ana")), QVariant()};
    EXPECT_EQ(s.Eval("[{'alert': {'message': ['Hola ', 'mundo'], 'title': 'Aviso'}},"
                     " {'input': {'prompt': 'Nombre', 'title': 'Cliente', 'default': 'x'}},"
                     " {'input': {'prompt': 'Otro'}}, '.']"),
              "Ana.");
    // Stops the test here if a box is missing, since the lines below index into the list.
    ASSERT_EQ(respondedor_->registros.size(), 3u);
    EXPECT_EQ(respondedor_->registros[0].tipo, "mensaje");
    EXPECT_EQ(respondedor_->registros[0].texto, "Hola mundo");
    EXPECT_EQ(respondedor_->registros[0].titulo, "Aviso");
    EXPECT_EQ(respondedor_->registros[0].icono, IconoMensaje::Informacion);
    EXPECT_EQ(respondedor_->registros[1].tipo, "entrada");
    EXPECT_EQ(respondedor_->registros[1].texto, "Nombre");
    EXPECT_EQ(respondedor_->registros[1].titulo, "Cliente");
}

TEST_F(Guion, AScriptThatDoesNotReadShowsTheParserErrorAndYieldsNothing) {
    cJSONScript s;
    EXPECT_EQ(s.Eval("['a', "), "");
    ASSERT_EQ(respondedor_->registros.size(), 1u);
    EXPECT_EQ(respondedor_->registros[0].titulo, "Parser Error");
    EXPECT_EQ(respondedor_->registros[0].texto, "Falta ']' al final del texto: ['a', \r\n");
    EXPECT_EQ(respondedor_->registros[0].icono, IconoMensaje::Advertencia);
    EXPECT_EQ(s.Eval("'solo texto'"), "");
    // The record of the first failure is still in the list, so the newest one is read from the
    // back.
    EXPECT_EQ(respondedor_->registros.back().texto, JSON::kNoEsJSON);
}

TEST_F(Guion, StepsOfTheWrongTypeFailAndLeaveTheEvaluatorUsable) {
    struct Caso { QString guion; int numero; };
    const Caso casos[] = {
        {"[1]", ErrorEjecucion::ObjetoRequerido},
        {"[true]", ErrorEjecucion::ObjetoRequerido},
        {"{'a': 'b'}", ErrorEjecucion::ObjetoRequerido},
        {"[[[{'alert': 5}]]]", ErrorEjecucion::ObjetoRequerido},
        {"[{'alert': 'sin objeto'}]", ErrorEjecucion::ObjetoRequerido},
        {"[{'set': {'name': {'a': 1}, 'value': 'x'}}]", ErrorEjecucion::TiposNoCoinciden},
        {"[{'suma': {'a': null}}]", ErrorEjecucion::UsoNoValidoDeNulo},
    };
    // One evaluator serves all the cases, so a level left open by a throw, as from inside the
    // three nested arrays, would carry into the next case.
    cJSONScript s;
    for (const Caso& c : casos) {
        try {
            s.Eval(c.guion);
            // Reached only when Eval does not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "sin fallo: " << c.guion.toStdString();
        } catch (const ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), c.numero) << c.guion.toStdString();
        }
        EXPECT_EQ(s.NestingDepth(), 0) << c.guion.toStdString();
    }
    EXPECT_EQ(s.Eval("['sigue']"), "sigue");
}

} // namespace
