// The on-screen keyboard dialog and the reporting keyboard.
#include "controls/DialogTeclado.h"
#include "controls/EntradaTactil.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "TecladoPrueba.h"
#include "fixtures/Fixtures.h"
#include "fixtures/VigiaDialogos.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QIntValidator>

#include <functional>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QVBoxLayout>

#include <QTimer>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

TEST(DialogTeclado, TypingAndEnterGiveTheCallerTheText) {
    DialogTeclado d;
    QTimer::singleShot(50, &d, [&] {
        for (int k : {7, 14, 11, 42, 26, 12, 20, 13, 3, 14}) d.PulsarTecla(k);  // H O L A _ M U N D O
        d.PulsarTecla(27);
    });
    EjecutarConLimite(d);
    EXPECT_EQ(d.TxtTeclado->text(), "HOLA MUNDO");
    EXPECT_FALSE(d.isVisible());
}

TEST(DialogTeclado, OpeningEmptiesAndBorrarEndsEmpty) {
    DialogTeclado d;
    d.TxtTeclado->setText("viejo");
    QTimer::singleShot(50, &d, [&] {
        EXPECT_TRUE(d.TxtTeclado->text().isEmpty());
        d.PulsarTecla(28);  // Ñ
        d.PulsarTecla(29);
        d.PulsarTecla(41);
        d.PulsarTecla(30);
        EXPECT_EQ(d.TxtTeclado->text(), "Ñ..,");
        d.PulsarTecla(44);
    });
    EjecutarConLimite(d);
    EXPECT_TRUE(d.TxtTeclado->text().isEmpty());
}

TEST(DialogTeclado, RetroCountsWithoutOuterBlanks) {
    DialogTeclado d;
    d.show();
    struct Caso { QString antes, despues; };
    for (const Caso& c : std::vector<Caso>{{"HOLA ", "HOL"}, {"HOLA", "HOL"}, {"", ""}, {"   ", "   "}}) {
        d.TxtTeclado->setText(c.antes);
        d.PulsarTecla(43);
        EXPECT_EQ(d.TxtTeclado->text(), c.despues) << c.antes.toStdString();
    }
    d.hide();
}

TEST(xcKeyboard, LettersFollowCapsAndOneShotShift) {
    xcKeyboard k;
    QStringList teclas;
    QObject::connect(&k, &xcKeyboard::KeyPress, [&](QString& t) { teclas << t; });
    k.PulsarBoton("A");
    k.setCapsLock(true);
    k.PulsarBoton("Shift");
    k.PulsarBoton("A");
    EXPECT_FALSE(k.Shift());
    k.PulsarBoton("A");
    k.PulsarBoton("BS");
    k.PulsarBoton("CR");
    k.PulsarBoton("7");
    EXPECT_EQ(teclas, (QStringList{"a", "a", "A", "BS", "CR", "7"}));
}

TEST(EntradaTactil, ATapOnABoxTypesOnTheKeyboardIntoIt) {
    QWidget forma;
    auto* caja = new QLineEdit("viejo", &forma);
    auto* clave = new QLineEdit(&forma);
    clave->setEchoMode(QLineEdit::Password);
    clave->setMaxLength(4);
    auto* combo = new QComboBox(&forma);
    combo->setEditable(true);
    for (QLineEdit* l : {caja, clave}) EntradaTactil::Instalar(l);
    EntradaTactil::Instalar(combo);
    auto* capa = new QVBoxLayout(&forma);
    for (QWidget* w : std::initializer_list<QWidget*>{caja, clave, combo}) capa->addWidget(w);
    forma.show();
    struct Caso { QWidget* destino; QString tecleado; int final; QString queda; };
    for (const Caso& c : {Caso{caja, "ana paz", 27, "ANA PAZ"}, Caso{caja, "xy", 0, "ANA PAZ"},  // closed: unchanged
                          Caso{caja, "xy", 44, ""},                                              // Borrar empties
                          Caso{clave, "123456", 27, "1234"}, Caso{combo->lineEdit(), "bodega", 27, "BODEGA"}}) {
        TocarYEscribir(c.destino, c.tecleado, c.final);
        EXPECT_EQ(static_cast<QLineEdit*>(c.destino)->text(), c.queda) << c.tecleado.toStdString();
    }
    EXPECT_EQ(combo->currentText(), "BODEGA");
    // The key box's characters stayed hidden on the keyboard too; the next box shows them.
    QTimer::singleShot(0, [] {
        EXPECT_EQ(DialogTeclado::Instancia().TxtTeclado->echoMode(), QLineEdit::Normal);
        DialogTeclado::Instancia().PulsarTecla(27);
    });
    QTest::mouseClick(caja, Qt::LeftButton);
}

TEST(EntradaTactil, ReadOnlyAndDisabledBoxesOpenNothing) {
    QWidget forma;
    auto* fija = new QLineEdit("fija", &forma);
    fija->setReadOnly(true);
    auto* apagada = new QLineEdit("apagada", &forma);
    apagada->setEnabled(false);
    for (QLineEdit* l : {fija, apagada}) EntradaTactil::Instalar(l);
    auto* capa = new QVBoxLayout(&forma);
    capa->addWidget(fija);
    capa->addWidget(apagada);
    forma.show();
    for (QLineEdit* l : {fija, apagada}) {
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_FALSE(DialogTeclado::Instancia().isVisible());
    }
    EXPECT_EQ(fija->text(), "fija");
}

TEST(xcKeypad, APadLargerThanItsDesignGrowsItsKeys) {
    xcKeypad k;
    k.show();
    const QSize tecla = k.cmdNum[5]->size();
    k.resize(k.width() * 2, k.height() * 2);
    EXPECT_NEAR(k.cmdNum[5]->width(), tecla.width() * 2, 2);
    EXPECT_NEAR(k.cmdNum[5]->height(), tecla.height() * 2, 2);
    EXPECT_TRUE(k.rect().contains(k.cmdBack->geometry()));
    k.resize(k.width() / 4, k.height() / 4);  // smaller than the design keeps the design's keys
    EXPECT_EQ(k.cmdNum[5]->size(), tecla);
}

// Addresses, names and notes need lower case, accents and the signs of a street number.
TEST(DialogTeclado, TypesAddressesAccentsAndLowerCase) {
    struct Caso { QString escrito; };
    for (const Caso& c : {Caso{"Cra 45 # 12-30"}, Caso{"José Peña"}, Caso{"ÁRBOL él"}, Caso{"Calle 8-b Ñuñoa"}}) {
        DialogTeclado d;
        d.show();
        for (int k : TeclasExactas(c.escrito)) d.PulsarTecla(k);
        EXPECT_EQ(d.TxtTeclado->text(), c.escrito);
        d.hide();
    }
}

TEST(DialogTeclado, TheAccentWaitsForAVowelAndEveryOpeningStartsInCapitals) {
    DialogTeclado d;
    d.show();
    d.PulsarTecla(DialogTeclado::kTilde);
    EXPECT_TRUE(d.TildePendiente());
    d.PulsarTecla(TeclaDe(u'N'));  // not a vowel: typed as it is, the accent dropped
    d.PulsarTecla(TeclaDe(u'O'));
    d.PulsarTecla(DialogTeclado::kMayusculas);
    d.PulsarTecla(TeclaDe(u'a'));
    EXPECT_EQ(d.TxtTeclado->text(), "NOa");
    EXPECT_FALSE(d.TildePendiente());
    EXPECT_EQ(d.Label1[TeclaDe(u'a')]->text(), "a");
    d.PulsarTecla(DialogTeclado::kTilde);
    d.hide();
    d.show();
    EXPECT_TRUE(d.Mayusculas());
    EXPECT_FALSE(d.TildePendiente());
    EXPECT_EQ(d.Label1[TeclaDe(u'a')]->text(), "A");
    d.hide();
}

TEST(DialogTeclado, EveryKeyShowsItsWholeLabelInsideTheKeyboard) {
    DialogTeclado d;
    d.show();
    for (TeclaTactil* l : d.Label1) {
        if (!l) continue;
        const QRect dentro = QRect(l->mapTo(&d, QPoint(0, 0)), l->size());
        EXPECT_TRUE(d.rect().contains(dentro)) << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
        EXPECT_GE(l->height(), 48) << l->text().toStdString();
    }
    d.hide();
}

// The keyboard never lands on the box it types into, wherever the box is on the screen.
TEST(DialogTeclado, OpensClearOfTheBoxItTypesInto) {
    DialogTeclado& d = DialogTeclado::Instancia();
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso { QRect caja; };
    for (const Caso& c : {Caso{{pantalla.left() + 10, pantalla.top() + 20, 300, 40}},
                          Caso{{pantalla.center().x(), pantalla.center().y(), 200, 40}},
                          Caso{{pantalla.right() - 150, pantalla.bottom() - 60, 140, 40}},
                          Caso{{pantalla.left(), pantalla.top() + 10, 200, pantalla.height() - 20}}}) {
        d.Colocar(c.caja);
        const QRect teclado(d.pos(), d.size());
        EXPECT_TRUE(pantalla.contains(teclado)) << c.caja.y();
        if (c.caja.height() < pantalla.height() / 2) {
            EXPECT_FALSE(teclado.intersects(c.caja)) << c.caja.y();
        }
    }
}

namespace {
// A window whose boxes count their own Enter, as the screens' boxes move on with it.
struct FormaConEnter {
    QDialog forma;
    QLineEdit* caja = new QLineEdit(&forma);
    QLineEdit* numero = new QLineEdit(&forma);
    QPlainTextEdit* nota = new QPlainTextEdit(&forma);
    QPushButton* aceptar = new QPushButton(QStringLiteral("Aceptar"), &forma);
    int enters = 0, terminadas = 0, numeros = 0, pulsados = 0;
    FormaConEnter() {
        numero->setProperty("tactil", QStringLiteral("pad"));
        // A dialog's first button is its default: a finger ending its typing must not press it.
        aceptar->setDefault(true);
        auto* capa = new QVBoxLayout(&forma);
        for (QWidget* w : std::initializer_list<QWidget*>{caja, numero, nota, aceptar}) capa->addWidget(w);
        QObject::connect(caja, &QLineEdit::returnPressed, [this] { ++enters; });
        QObject::connect(caja, &QLineEdit::editingFinished, [this] { ++terminadas; });
        QObject::connect(numero, &QLineEdit::returnPressed, [this] { ++numeros; });
        QObject::connect(aceptar, &QPushButton::clicked, [this] { ++pulsados; });
        forma.show();
    }
};
} // namespace

// The keyboard's ENTER and the pad's OK are the box's own Enter, as the physical key is: the box
// moves on by touch alone. "Borrar" and closing the keyboard do not; the window's default button
// is never pressed by them.
TEST(EntradaTactil, TheKeyboardsEnterAndThePadsOkAreTheBoxsOwnEnter) {
    auto respondedor = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(respondedor);
    EntradaTactil::InstalarEnAplicacion();
    FormaConEnter f;
    struct Caso { int final; QString queda; int enters; };
    for (const Caso& c : {Caso{27, "ANA", 1}, Caso{44, "", 0}, Caso{0, "", 0}}) {
        f.enters = f.terminadas = 0;
        TocarYEscribir(f.caja, "ana", c.final);
        EXPECT_EQ(f.caja->text(), c.queda) << c.final;
        EXPECT_EQ(f.enters, c.enters) << c.final;
        // Losing the focus may finish an edit too; ENTER finishes it once.
        if (c.enters) {
            EXPECT_EQ(f.terminadas, 1) << c.final;
        }
    }
    // The pad answers 7: the number box takes it and moves on once.
    respondedor->respuestas = {7.0};
    QTimer::singleShot(0, &f.forma, [] {
        if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
    });
    QTest::mouseClick(f.numero, Qt::LeftButton);
    ASSERT_EQ(respondedor->registros.size(), 1u);
    EXPECT_EQ(respondedor->registros[0].tipo, "cantidad");
    EXPECT_EQ(f.numero->text(), "7");
    EXPECT_EQ(f.numeros, 1);
    EXPECT_EQ(f.pulsados, 0);
    EXPECT_TRUE(f.forma.isVisible());
    EntradaTactil::RetirarDeAplicacion();
    InstalarInteraccion(nullptr);
}

// A bar-code reader scanning while the keyboard is open types into the keyboard's line and ends
// with its own Enter: that Enter ends the keyboard as its ENTER key does, and the box takes the
// code with its own Enter once, with no tap on the keyboard. ENTER itself still ends it once.
TEST(EntradaTactil, AScanIntoTheKeyboardEndsItWithTheReadersEnter) {
    auto respondedor = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(respondedor);
    EntradaTactil::InstalarEnAplicacion();
    FormaConEnter f;
    int terminados = 0;
    const auto conexion = QObject::connect(&DialogTeclado::Instancia(), &DialogTeclado::Terminado, [&] { ++terminados; });
    for (const bool lector : {true, false}) {
        SCOPED_TRACE(lector ? "reader's Enter" : "ENTER key");
        f.caja->clear();
        f.enters = f.terminadas = terminados = 0;
        bool abierto = false;
        QTimer::singleShot(0, [&] {
            DialogTeclado& t = DialogTeclado::Instancia();
            abierto = t.isVisible();
            if (!abierto) return;
            if (lector) {
                QTest::keyClicks(t.TxtTeclado, QStringLiteral("7702511000014"));
                QTest::keyClick(t.TxtTeclado, Qt::Key_Return);
            } else {
                for (QChar c : QStringLiteral("7702")) t.PulsarTecla(TeclaDe(c));
                t.PulsarTecla(27);
            }
            // A keyboard still waiting is closed, so the test fails instead of hanging.
            if (t.isVisible()) t.close();
        });
        QTest::mouseClick(f.caja, Qt::LeftButton);
        EXPECT_TRUE(abierto);
        EXPECT_EQ(f.caja->text(), lector ? QStringLiteral("7702511000014") : QStringLiteral("7702"));
        EXPECT_EQ(f.enters, 1);
        EXPECT_EQ(terminados, 1);
        EXPECT_EQ(f.pulsados, 0);
    }
    QObject::disconnect(conexion);
    EntradaTactil::RetirarDeAplicacion();
    InstalarInteraccion(nullptr);
}

// The pad asks for what the box holds: a percentage box without a label beside it is asked for
// by its field's name, never as a "Cantidad".
TEST(EntradaTactil, ThePadOfANumberBoxIsTitledByItsField) {
    auto respondedor = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(respondedor);
    QWidget forma;
    auto* tasa = new QLineEdit(&forma);
    CajaNumero::Marcar(tasa, LimitesCaptura::ClaseNumero::Porcentaje, QStringLiteral("Tasa Impuesto 1"), false, 0);
    respondedor->respuestas = {19.0};
    EntradaTactil::AbrirPad(tasa);
    ASSERT_EQ(respondedor->registros.size(), 1u);
    EXPECT_EQ(respondedor->registros[0].texto, QStringLiteral("Tasa Impuesto 1"));
    EXPECT_EQ(tasa->text(), QStringLiteral("19"));
    InstalarInteraccion(nullptr);
}

// A box a screen wired to the keyboard by hand still opens the pad when it can only hold a
// number (a number validator, a numeric TextValidador); a text box wired the same way keeps the
// keyboard.
TEST(EntradaTactil, AWiredBoxThatTakesOnlyNumbersOpensThePad) {
    QDialog forma;
    struct Caso { const char* descripcion; std::function<QLineEdit*()> hacer; EntradaTactil::Toque toque; };
    const std::vector<Caso> casos = {
        {"integer validator", [&] { auto* c = new QLineEdit(&forma); c->setValidator(new QIntValidator(c)); return c; },
         EntradaTactil::Toque::Pad},
        {"decimal validator", [&] { auto* c = new QLineEdit(&forma); c->setValidator(new QDoubleValidator(c)); return c; },
         EntradaTactil::Toque::Pad},
        {"plain text", [&] { return new QLineEdit(&forma); }, EntradaTactil::Toque::Teclado},
        {"marked pad", [&] { auto* c = new QLineEdit(&forma); c->setProperty("tactil", QStringLiteral("pad")); return c; },
         EntradaTactil::Toque::Pad},
    };
    for (const Caso& c : casos) {
        QLineEdit* caja = c.hacer();
        EntradaTactil::Instalar(caja);
        EXPECT_EQ(EntradaTactil::QueAbre(caja), c.toque) << c.descripcion;
    }
}

// Every kind of validated box opens what can type what it holds, whether a screen wired it by
// hand or the application's rule finds it: the number kinds (pesos among them) the pad, text and
// a document number (digits and a dash) the keyboard.
TEST(EntradaTactil, EachKindOfValidatedBoxOpensWhatCanTypeIt) {
    const struct {
        int tipo;
        const char* clase;
        EntradaTactil::Toque toque;
    } casos[] = {{0, "texto", EntradaTactil::Toque::Teclado},
                 {1, "valor", EntradaTactil::Toque::Pad},
                 {2, "documento", EntradaTactil::Toque::Teclado},
                 {3, "numero", EntradaTactil::Toque::Pad},
                 {4, "pesos", EntradaTactil::Toque::Pad}};
    for (const bool cableada : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.clase) + (cableada ? ", wired by its screen" : ", found by the rule"));
            QDialog forma;
            auto* v = new TextValidador(&forma);
            v->setTipo(c.tipo);
            if (cableada) EntradaTactil::Instalar(v->TextPrincipal);
            EXPECT_EQ(EntradaTactil::QueAbre(v->TextPrincipal), c.toque);
        }
    }
}

// A multi-line box opens the keyboard too, and what is typed there becomes its text; a wired box
// marked as a number opens the pad.
TEST(EntradaTactil, MultiLineBoxesOpenTheKeyboardAndWiredNumberBoxesThePad) {
    auto respondedor = std::make_shared<RespondedorGuion>();
    InstalarInteraccion(respondedor);
    EntradaTactil::InstalarEnAplicacion();
    FormaConEnter f;
    EXPECT_EQ(EntradaTactil::QueAbre(f.nota), EntradaTactil::Toque::Teclado);
    TocarYEscribir(f.nota->viewport(), "dos por uno");
    EXPECT_EQ(f.nota->toPlainText(), "DOS POR UNO");
    f.nota->setReadOnly(true);
    EXPECT_EQ(EntradaTactil::QueAbre(f.nota), EntradaTactil::Toque::Nada);

    EntradaTactil::Instalar(f.numero);
    respondedor->respuestas = {12.0};
    // Had the keyboard opened in the pad's place, it closes and the case fails.
    QTimer::singleShot(0, &f.forma, [] {
        if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
    });
    QTest::mouseClick(f.numero, Qt::LeftButton);
    ASSERT_EQ(respondedor->registros.size(), 1u);
    EXPECT_EQ(f.numero->text(), "12");
    EntradaTactil::RetirarDeAplicacion();
    InstalarInteraccion(nullptr);
}
