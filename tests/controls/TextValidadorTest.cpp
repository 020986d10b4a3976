// Kinds of the validated box: key rules, rewrites, the document check on leaving.
#include "controls/TextValidador.h"

#include "fixtures/Fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

// A document number needs digits on both sides of a single hyphen, so 765, -3, 890- and 8-9-0 all
// fail. Empty text is invalid here, although leaving an empty box gives no warning.
TEST(TextValidadorReglas, DocumentNumbers) {
    struct Caso { QString texto; bool valido; };
    for (const Caso& c : std::vector<Caso>{{"890-3", true}, {"900123456-7", true}, {"765", false}, {"-3", false},
                                           {"890-", false}, {"8-9-0", false}, {"", false}, {"12-a", false}})
        EXPECT_EQ(validador::EsDocumentoValido(c.texto), c.valido) << c.texto;
}

// Both functions return the key to use, and 0 means it is dropped. In a number the point becomes a
// comma; control keys 8 and 13 pass. In a document, a hyphen is refused when no digit precedes it
// or when one is already there.
TEST(TextValidadorReglas, KeyRulesOfTheKinds) {
    struct Caso { int tipo; QString texto; char tecla; int resultado; };
    const std::vector<Caso> casos = {
        {1, "12", '5', '5'},  {1, "12", '.', ','}, {1, "12", 'a', 0},  {1, "12", ' ', 0},
        {1, "12", 8, 8},      {1, "12", 13, 13},   {1, "12-3", 'a', 'a'},  // a document number: any key
        {2, "", '-', 0},      {2, "890", '-', '-'}, {2, "890-", '3', '3'}, {2, "890-3", '-', 0},
        {2, "890", 'x', 0},   {2, "890-3", 8, 8},
    };
    for (const Caso& c : casos) {
        const int r = c.tipo == 2 ? validador::ValidarTeclaDocumento(c.texto, c.tecla)
                                  : validador::ValidarTeclaNumero(c.texto, c.tecla);
        EXPECT_EQ(r, c.resultado) << c.tipo << " '" << c.texto.toStdString() << "' " << int(c.tecla);
    }
}

class TextValidadorWidget : public PruebaConBase {
protected:
    TextValidador caja;
    // Sets the kind before typing, since the rules applied to each key depend on it. The text is
    // not cleared, so keys add to what the box holds.
    void Teclear(int tipo, const QString& teclas) {
        caja.setTipo(tipo);
        caja.show();
        QTest::keyClicks(caja.TextPrincipal, teclas);
    }
};

// Kind 1 regroups thousands after each change, so 5078 reads 5.078 and a final point leaves
// nothing behind. Kind 3 keeps decimals with a comma, kind 4 adds a currency sign, and kind 0
// takes the keys as they come.
TEST_F(TextValidadorWidget, KindsAsTyped) {
    struct Caso { int tipo; QString teclas; QString texto; };
    const std::vector<Caso> casos = {
        {1, "5078", "5.078"}, {1, "5078.", "5.078"}, {1, "12a 3", "123"}, {1, "1234567", "1.234.567"},
        {3, "12,5", "12,5"},  {3, "12.5", "12,5"},   {0, "Hola 5!", "Hola 5!"},
        {2, "-890-3-", "890-3"}, {4, "5078", "$ 5.078"},
    };
    for (const Caso& c : casos) {
        // The cases share one box, so without this the next keys would be added to the previous
        // text.
        caja.setText("");
        Teclear(c.tipo, c.teclas);
        EXPECT_EQ(caja.Text(), c.texto) << c.tipo << " " << c.teclas.toStdString();
    }
}

TEST_F(TextValidadorWidget, DroppedKeyReachesTheHostAsZero) {
    std::vector<int> teclas;
    QObject::connect(&caja, &TextValidador::KeyPress, [&](int& k) { teclas.push_back(k); });
    Teclear(1, "5x");
    EXPECT_EQ(teclas, (std::vector<int>{'5', 0}));
    // This handler joins the first one. What it leaves in the key is what gets typed, so 7 enters
    // as 8 after the 5 already there.
    QObject::connect(&caja, &TextValidador::KeyPress, [](int& k) { if (k == '7') k = '8'; });
    QTest::keyClicks(caja.TextPrincipal, "7");
    EXPECT_EQ(caja.Text(), "58");
}

TEST_F(TextValidadorWidget, TextIsTrimmedAndChangeFollowsRewrite) {
    caja.setText("  AB  ");
    EXPECT_EQ(caja.Text(), "AB");
    caja.setTipo(1);
    QSignalSpy cambio(&caja, &TextValidador::Change);
    caja.setText("5078");
    EXPECT_EQ(caja.TextPrincipal->text(), "5.078");
    // The rewrite lengthens the text from four to five characters, and the cursor must follow to
    // the end.
    EXPECT_EQ(caja.TextPrincipal->cursorPosition(), 5);
    EXPECT_GE(cambio.count(), 1);
}

TEST_F(TextValidadorWidget, LeavingWithABadDocumentWarns) {
    caja.setTipo(2);
    caja.setText("765");
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    // The event goes straight to the inner line, so the check runs without a real change of focus
    // between windows.
    QApplication::sendEvent(caja.TextPrincipal, &salida);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "El número no es un valor valido");
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Advertencia);
    // Neither an empty box nor a valid number adds a message, so the count stays at one.
    caja.setText("");
    QApplication::sendEvent(caja.TextPrincipal, &salida);
    caja.setText("890-3");
    QApplication::sendEvent(caja.TextPrincipal, &salida);
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

TEST_F(TextValidadorWidget, EnabledReadsTheLine) {
    EXPECT_TRUE(caja.Enabled());
    caja.setEnabledTexto(false);
    EXPECT_FALSE(caja.Enabled());
}
