// Titles and sizes of the touch boxes, and the number box's key logic.
#include "fixtures/Fixtures.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LogicaNumberBox.h"
#include "base/ModuleMsg.h"
#include <vector>

namespace {

TEST_F(PruebaConBase, NoticeSizeSwitchesAboveFiftyCharactersQuestionsNever) {
    ModuleMsg::MsgAviso(QString(50, 'a'));
    ModuleMsg::MsgAviso(QString(51, 'a'));
    ModuleMsg::MsgPregunta(QString(200, 'a'));
    const auto& r = respondedor().registros;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[0].puntos, 15.75);
    EXPECT_DOUBLE_EQ(r[1].puntos, 12.0);
    EXPECT_DOUBLE_EQ(r[2].puntos, 15.75);
}

TEST_F(PruebaConBase, EmptyTitleMeansTheBusinessNameButABlankIsKept) {
    PrimeraConfiguracion().NombreEstablecimiento = "La Esquina";
    ModuleMsg::MsgAviso("hola");
    ModuleMsg::MsgAviso("hola", " ");
    ModuleMsg::MsgCantidad("Traslado Café", "", 2);
    EXPECT_EQ(respondedor().registros[0].titulo, "La Esquina");
    EXPECT_EQ(respondedor().registros[1].titulo, " ");
    EXPECT_EQ(respondedor().registros[2].titulo, "La Esquina");
}

TEST_F(PruebaConBase, QuestionIsTrueOnlyForAceptar) {
    respondedor().respuestas = {true, false};
    EXPECT_TRUE(ModuleMsg::MsgPregunta("¿Seguro?"));
    EXPECT_FALSE(ModuleMsg::MsgPregunta("¿Seguro?"));
    EXPECT_FALSE(ModuleMsg::MsgPregunta("¿Seguro?"));  // closed without answer
}

TEST(LogicaNumberBox, KeySequences) {
    struct Caso { std::vector<QString> teclas; bool cierra; double cantidad; };
    const std::vector<Caso> casos = {
        {{"5"}, false, 5},
        {{"1", "2", "Sign"}, true, 12},
        {{"."}, false, 2},         // empties the box and does not close: nothing typed gives the initial
        {{"Sign"}, true, 2},       // Enter on an empty box leaves without a number
        {{"Clear", "Sign"}, true, 2},
        {{"3", "Clear", "4", "."}, true, 4},
    };
    for (const auto& c : casos) {
        LogicaNumberBox caja(2);
        bool cerro = false;
        for (const auto& t : c.teclas) cerro = caja.Tecla(t);
        EXPECT_EQ(cerro, c.cierra) << c.teclas.size();
        EXPECT_DOUBLE_EQ(caja.Cantidad(), c.cantidad);
    }
    LogicaNumberBox recien(2);
    EXPECT_DOUBLE_EQ(recien.Cantidad(), 2);  // Enter at once returns the initial quantity
    recien.TextoEditado("abc");
    EXPECT_DOUBLE_EQ(recien.Cantidad(), 2);
}

// Keyboard keys by their times: a run of kTeclasRafaga keys each within kIntervaloRafagaMs of
// the one before is a burst (a reader, not a finger); its keys are lost until a pause.
TEST(LogicaNumberBox, BurstsOfKeysFasterThanAFinger) {
    using T = LogicaNumberBox::Tecleo;
    const qint64 r = LogicaNumberBox::kIntervaloRafagaMs;
    struct Caso {
        const char* nombre;
        std::vector<qint64> ms;
        std::vector<T> tecleo;
    };
    const std::vector<Caso> casos = {
        {"lector", {0, 5, 10, 15, 20, 25}, {T::Tomar, T::Tomar, T::Tomar, T::Rafaga, T::Tragar, T::Tragar}},
        {"al limite del intervalo", {0, r, 2 * r, 3 * r}, {T::Tomar, T::Tomar, T::Tomar, T::Rafaga}},
        {"dedo rapido", {0, r + 1, 2 * r + 2, 3 * r + 3, 4 * r + 4}, {T::Tomar, T::Tomar, T::Tomar, T::Tomar, T::Tomar}},
        {"tres seguidas y una pausa", {0, 5, 10, 10 + r + 1, 10 + r + 6}, {T::Tomar, T::Tomar, T::Tomar, T::Tomar, T::Tomar}},
        {"tras la rafaga una pausa devuelve las teclas", {0, 5, 10, 15, 20, 500, 700}, {T::Tomar, T::Tomar, T::Tomar, T::Rafaga, T::Tragar, T::Tomar, T::Tomar}},
    };
    for (const auto& c : casos) {
        LogicaNumberBox caja(2);
        for (size_t i = 0; i < c.ms.size(); ++i) EXPECT_EQ(caja.Pulsacion(c.ms[i]), c.tecleo[i]) << c.nombre << " tecla " << i;
    }
    // The burst empties what its first keys had typed: the box gives the initial quantity.
    LogicaNumberBox caja(2);
    caja.TextoEditado("101");
    for (qint64 t : {0, 5, 10, 15}) caja.Pulsacion(t);
    EXPECT_EQ(caja.texto(), QString());
    EXPECT_DOUBLE_EQ(caja.Cantidad(), 2);
}

} // namespace
