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
        {{"Sign"}, false, 2},
        {{"Clear", "Sign"}, false, 2},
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

} // namespace
