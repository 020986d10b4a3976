// The touch message and number boxes, driven while they run modally, and the touch
// interaction that the program installs.
#include "controls/InteraccionTactil.h"
#include "controls/dglMsgBox.h"
#include "controls/dglNumberBox.h"
#include "controls/EntradaTactil.h"
#include "controls/xcKeypad.h"
#include "controls/Comun.h"

#include "base/LogicaNumberBox.h"
#include "base/ModuleMsg.h"
#include "base/ConfiguracionPrimera.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include "ImpresionQt.h"
#include "TecladoPrueba.h"
#include "fixtures/CapturaPng.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <vector>
#include <memory>

namespace {

// Runs `accion` on the modal dialog once it is open.
void AlAbrir(std::function<void(QWidget*)> accion) {
    auto* temporizador = new QTimer;
    temporizador->setInterval(20);
    QObject::connect(temporizador, &QTimer::timeout, [temporizador, accion] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            temporizador->stop();
            temporizador->deleteLater();
            accion(w);
        }
    });
    temporizador->start();
}

class ConInteraccionTactil : public ::testing::Test {
protected:
    void SetUp() override {
        InstalarInteraccion(std::make_shared<InteraccionTactil>());
        PrimeraConfiguracion().NombreEstablecimiento = QStringLiteral("Restaurante Prueba");
    }
    void TearDown() override { InstalarInteraccion(nullptr); }
};


TEST_F(ConInteraccionTactil, NoticeFontSizeByLength) {
    for (auto [largo, puntos] : std::vector<std::pair<int, double>>{{50, 15.75}, {51, 12.0}}) {
        double visto = 0;
        QString titulo;
        bool dosBotones = true;
        AlAbrir([&](QWidget* w) {
            auto* caja = qobject_cast<dglMsgBox*>(w);
            ASSERT_NE(caja, nullptr);
            visto = caja->lblText->font().pointSizeF();
            titulo = caja->windowTitle();
            dosBotones = caja->frmBtn[0]->isVisibleTo(caja);
            caja->cmdAceptar->click();
        });
        ModuleMsg::MsgAviso(QString(largo, u'x'));
        EXPECT_DOUBLE_EQ(visto, puntos) << largo;
        EXPECT_EQ(titulo, "Restaurante Prueba");
        EXPECT_FALSE(dosBotones);
    }
}

TEST_F(ConInteraccionTactil, QuestionAnswers) {
    struct Caso { std::function<void(dglMsgBox*)> accion; bool respuesta; };
    const std::vector<Caso> casos = {
        {[](dglMsgBox* c) { c->OKButton->click(); }, true},
        {[](dglMsgBox* c) { c->CancelButton->click(); }, false},
        {[](dglMsgBox* c) { c->close(); }, false},  // the window's close command counts as "Cerrar"
        {[](dglMsgBox* c) { QTest::keyClick(c->OKButton, Qt::Key_Return); }, true},
    };
    for (const Caso& c : casos) {
        double puntos = 0;
        AlAbrir([&](QWidget* w) {
            auto* caja = qobject_cast<dglMsgBox*>(w);
            puntos = caja->lblText->font().pointSizeF();
            c.accion(caja);
        });
        EXPECT_EQ(ModuleMsg::MsgPregunta(QString(200, u'q'), " "), c.respuesta);
        EXPECT_DOUBLE_EQ(puntos, 15.75);
    }
}

// Every line of a question or notice shows whole: the wrapped text (as the label draws it)
// fits the label, the label and the buttons fit the box, and the box fits the screen. The
// payment confirmation with its change line is the case that used to lose its last line.
TEST_F(ConInteraccionTactil, TextFitsItsBox) {
    struct Caso { QString texto; bool pregunta; };
    const std::vector<Caso> casos = {
        {QStringLiteral("Usted esta recibiendo en Total $ 100.000\n\nY debe dar un Cambio de $ 15.050"), true},
        {QStringLiteral("Usted esta recibiendo en Total $ 100.000\nDe un valor de    $ 115.050\nY debe dar un Cambio de $ 15.050"), true},
        {QStringLiteral("Usted esta recibiendo en Total $ 1.234.567,89\nDe un valor de    $ 1.300.000,00\nY debe dar un Cambio de $ 65.432,11"), true},
        {QStringLiteral("Hay 5 cuentas en espera (23 productos) y una venta en curso (4 productos) que se perderán. ¿Desea salir?"), true},
        {QStringLiteral("palabra ").repeated(90), true},
        {QStringLiteral("Aviso largo de varias palabras ").repeated(6), false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        QStringList problemas;
        ++n;
        AlAbrir([&](QWidget* w) {
            auto* caja = qobject_cast<dglMsgBox*>(w);
            // A picture of each box for a look by eye, in the build folder.
            GuardarPng(caja->grab(), QStringLiteral(TESSMAR_SALIDA_PRUEBAS "/caja-texto-%1.png").arg(n));
            QLabel* l = caja->lblText;
            const QRect area = l->contentsRect();
            const QRect r = l->fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, l->text());
            if (r.width() > area.width() || r.height() > area.height())
                problemas << QStringLiteral("texto %1x%2 en %3x%4").arg(r.width()).arg(r.height()).arg(area.width()).arg(area.height());
            const QWidget* botones = caja->frmBtn[c.pregunta ? 0 : 1];
            if (!caja->rect().contains(l->geometry()) || !caja->rect().contains(botones->geometry()))
                problemas << QStringLiteral("fuera de la caja");
            if (botones->geometry().top() < l->geometry().bottom()) problemas << QStringLiteral("botones sobre el texto");
            if (caja->height() > caja->screen()->availableGeometry().height()) problemas << QStringLiteral("más alta que la pantalla");
            if (l->font().pointSizeF() < 8) problemas << QStringLiteral("letra ilegible");
            (c.pregunta ? caja->OKButton : caja->cmdAceptar)->click();
        });
        if (c.pregunta) ModuleMsg::MsgPregunta(c.texto, QStringLiteral("Confirmacion de Pago"));
        else ModuleMsg::MsgAviso(c.texto);
        EXPECT_EQ(problemas, QStringList()) << c.texto.toStdString();
    }
}

// A long text makes the box taller; a short one keeps the design's box, even in a box that
// held a long one.
TEST(dglMsgBox, ShortTextKeepsTheDesign) {
    dglMsgBox caja;
    const QSize diseno = caja.size();
    caja.lblText->setText(QStringLiteral("palabra ").repeated(60));
    caja.Cargar();
    EXPECT_GT(caja.height(), diseno.height());
    caja.lblText->setText(QStringLiteral("Listo"));
    caja.Cargar();
    EXPECT_EQ(caja.size(), diseno);
    EXPECT_LT(caja.frmBtn[0]->y() + caja.frmBtn[0]->height(), caja.height() + 1);
}

TEST(dglMsgBox, LoadResetsAnswerAndPicksFrame) {
    dglMsgBox caja;
    caja.seleccion = true;
    caja.TipoMsgbox = 1;
    caja.Cargar();
    EXPECT_FALSE(caja.seleccion);
    EXPECT_TRUE(caja.imgIcono[1]->isVisibleTo(&caja));
    EXPECT_FALSE(caja.imgIcono[0]->isVisibleTo(&caja));
    EXPECT_TRUE(caja.frmBtn[1]->isVisibleTo(&caja));
    caja.TipoMsgbox = 0;
    caja.Cargar();
    EXPECT_TRUE(caja.frmBtn[0]->isVisibleTo(&caja));
    EXPECT_FALSE(caja.frmBtn[1]->isVisibleTo(&caja));
}

TEST(dglNumberBox, KeySequences) {
    struct Caso { double inicial; std::vector<QVariant> teclas; QString texto; bool cerrado; double cantidad; };
    const std::vector<Caso> casos = {
        {2, {5}, "5", false, 5},
        {2, {1, 2, QStringLiteral("Sign")}, "12", true, 12},
        {2, {QStringLiteral(".")}, "", false, 2},
        // Enter on the number the box opened with takes it as it stands.
        {2, {QStringLiteral("Sign")}, "2", true, 2},
        {2, {QStringLiteral("Clear"), QStringLiteral("Sign")}, "", true, 2},
        {2, {7, QStringLiteral("Clear"), 3, QStringLiteral(".")}, "3", true, 3},
        {2.5, {}, "2.5", false, 2.5},
    };
    for (const Caso& c : casos) {
        dglNumberBox caja;
        caja.cantidad = c.inicial;
        caja.show();
        caja.Cargar();
        bool cerrado = false;
        QObject::connect(&caja, &QDialog::finished, [&] { cerrado = true; });
        for (const QVariant& t : c.teclas) caja.Tecla(t);
        EXPECT_EQ(caja.txtCantidad->text(), c.texto) << c.inicial << " " << c.teclas.size();
        EXPECT_EQ(cerrado, c.cerrado) << c.texto.toStdString();
        if (!cerrado) caja.close();
        EXPECT_DOUBLE_EQ(caja.cantidad, c.cantidad) << c.texto.toStdString();
    }
}

TEST_F(ConInteraccionTactil, NumberBoxThroughTheKeypadAndEnter) {
    AlAbrir([](QWidget* w) {
        auto* caja = qobject_cast<dglNumberBox*>(w);
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->lblCaption->text(), "Traslado Cerveza");
        QTest::mouseClick(caja->xcKCantidad->cmdNum[1], Qt::LeftButton);
        QTest::mouseClick(caja->xcKCantidad->cmdNum[5], Qt::LeftButton);
        QTest::mouseClick(caja->xcKCantidad->cmdSign, Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(ModuleMsg::MsgCantidad("Traslado Cerveza", "", 2), 15.0);
    AlAbrir([](QWidget* w) { QTest::keyClick(qobject_cast<dglNumberBox*>(w)->txtCantidad, Qt::Key_Return); });
    EXPECT_DOUBLE_EQ(ModuleMsg::MsgCantidad("Cantidad", "", 4), 4.0);  // Enter at once: the initial quantity
    AlAbrir([](QWidget* w) {
        auto* caja = qobject_cast<dglNumberBox*>(w);
        caja->txtCantidad->setText("abc");  // typed on a physical keyboard
        caja->close();
    });
    EXPECT_DOUBLE_EQ(ModuleMsg::MsgCantidad("Cantidad", "", 3), 3.0);
}

// A number box tapped opens the pad on what it holds: Enter on that figure takes it and is the
// box's own Enter, as a typed figure is; the cancel key and a pad emptied before its Enter leave
// the box as it was, with no Enter.
TEST_F(ConInteraccionTactil, ThePadsEnterOnTheFigureItOpenedWithIsTheBoxsEnter) {
    struct Caso {
        const char* que;
        std::function<void(dglNumberBox&)> teclas;
        const char* queda;
        int enters;
    };
    const auto pulsar = [](std::initializer_list<QWidget*> botones) {
        return [botones](dglNumberBox&) {
            for (QWidget* b : botones) QTest::mouseClick(b, Qt::LeftButton);
        };
    };
    const std::vector<Caso> casos = {
        {"Enter on the 10", [&](dglNumberBox& c) { pulsar({c.xcKCantidad->cmdSign})(c); }, "10", 1},
        {"typed 15", [&](dglNumberBox& c) { pulsar({c.xcKCantidad->cmdNum[1], c.xcKCantidad->cmdNum[5], c.xcKCantidad->cmdSign})(c); },
         "15", 1},
        {"cancelled", [&](dglNumberBox& c) { pulsar({c.cmdCancelar})(c); }, "10", 0},
        {"emptied", [](dglNumberBox& c) {
             c.Tecla(QStringLiteral("Clear"));
             c.Tecla(QStringLiteral("Sign"));
         }, "10", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QWidget forma;
        auto* caja = new QLineEdit(QStringLiteral("10"), &forma);
        caja->setProperty("tactil", QStringLiteral("pad"));
        int enters = 0;
        QObject::connect(caja, &QLineEdit::returnPressed, [&] { ++enters; });
        forma.show();
        bool abierto = false;
        AlAbrir([&](QWidget* w) {
            auto* pad = qobject_cast<dglNumberBox*>(w);
            if (!pad) {
                w->close();
                return;
            }
            abierto = true;
            EXPECT_EQ(pad->txtCantidad->text(), "10");
            c.teclas(*pad);
            // A pad still open is closed, so the test fails instead of waiting.
            if (pad->isVisible()) pad->close();
        });
        EntradaTactil::AbrirPad(caja);
        EXPECT_TRUE(abierto);
        EXPECT_EQ(caja->text(), c.queda);
        EXPECT_EQ(enters, c.enters);
    }
}

// The pad's cancel key and Escape leave the initial quantity whatever the box holds; closing it
// by the window keeps what it holds.
TEST(dglNumberBox, CancelLeavesTheInitialQuantity) {
    struct Caso {
        const char* nombre;
        std::function<void(dglNumberBox&)> salir;
        double cantidad;
    };
    const std::vector<Caso> casos = {
        {"tecla cancelar", [](dglNumberBox& c) { QTest::mouseClick(c.cmdCancelar, Qt::LeftButton); }, 2},
        {"escape", [](dglNumberBox& c) { QTest::keyClick(c.txtCantidad, Qt::Key_Escape); }, 2},
        {"enter", [](dglNumberBox& c) { QTest::keyClick(c.txtCantidad, Qt::Key_Return); }, 57},
        {"cerrar la ventana", [](dglNumberBox& c) { c.close(); }, 57},
    };
    for (const Caso& c : casos) {
        dglNumberBox caja;
        caja.cantidad = 2;
        caja.show();
        caja.Cargar();
        caja.Tecla(5);
        caja.Tecla(7);
        ASSERT_EQ(caja.txtCantidad->text(), "57") << c.nombre;
        ASSERT_TRUE(caja.cmdCancelar->isVisibleTo(&caja)) << c.nombre;
        c.salir(caja);
        EXPECT_FALSE(caja.isVisible()) << c.nombre;
        EXPECT_DOUBLE_EQ(caja.cantidad, c.cantidad) << c.nombre;
    }
}

// A bar-code reader typing into the open pad (digits and Enter, a few milliseconds apart) is no
// price: the box empties, says why, and stays open; the same digits typed by a finger are taken.
TEST_F(ConInteraccionTactil, AScanIntoThePadIsRefusedAndAFingerIsNot) {
    struct Caso {
        const char* nombre;
        qint64 pasoMs;  // between two keys
        double cantidad;
        bool avisa;
    };
    const std::vector<Caso> casos = {
        {"lector de codigos", 5, 0, true},
        {"lector lento", LogicaNumberBox::kIntervaloRafagaMs, 0, true},
        {"dedo rapido", LogicaNumberBox::kIntervaloRafagaMs + 1, 10110003, false},
        {"dedo", 180, 10110003, false},
    };
    for (const Caso& c : casos) {
        bool abierta = false, avisada = false;
        AlAbrir([&](QWidget* w) {
            auto* caja = qobject_cast<dglNumberBox*>(w);
            ASSERT_NE(caja, nullptr);
            // Never left waiting: a pad still open after a few seconds is closed.
            QTimer::singleShot(5000, caja, [caja] { caja->Cancelar(); });
            qint64 t = 0;
            caja->reloj = [&t] { return t; };
            for (const char tecla : QByteArray("10110003")) {
                t += c.pasoMs;
                QTest::keyClick(caja->txtCantidad, tecla);
            }
            t += c.pasoMs;
            QTest::keyClick(caja->txtCantidad, Qt::Key_Return);
            abierta = caja->isVisible();
            avisada = caja->lblAviso->text() == LogicaNumberBox::kMensajeRafaga;
            if (abierta) {
                EXPECT_EQ(caja->txtCantidad->text(), QString()) << c.nombre;
                // After a pause the keys are a finger's again.
                t += 1000;
                QTest::keyClick(caja->txtCantidad, Qt::Key_Return);
            }
        });
        EXPECT_DOUBLE_EQ(ModuleMsg::MsgCantidad("Precio", "", 0), c.cantidad) << c.nombre;
        EXPECT_EQ(abierta, c.avisa) << c.nombre;
        EXPECT_EQ(avisada, c.avisa) << c.nombre;
    }
}

TEST_F(ConInteraccionTactil, StandardBoxAndEntry) {
    AlAbrir([](QWidget* w) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->icon(), QMessageBox::Question);
        for (auto* b : caja->buttons())
            if (b->text() == "No") b->click();
    });
    EXPECT_EQ(ModuleMsg::MsgCaja("¿Seguro?", IconoMensaje::Pregunta, BotonesMensaje::SiNo), RespuestaMensaje::No);
    AlAbrir([](QWidget* w) { w->close(); });
    EXPECT_EQ(ModuleMsg::MsgCaja("¿Seguro?", IconoMensaje::Pregunta, BotonesMensaje::SiNoCancelar),
              RespuestaMensaje::Cancelar);

    auto& i = Interaccion();
    AlAbrir([](QWidget* w) {
        auto* linea = w->findChild<QLineEdit*>("txtEntrada");
        ASSERT_NE(linea, nullptr);
        EXPECT_EQ(linea->echoMode(), QLineEdit::Password);
        linea->setText("1234");
        for (auto* b : w->findChild<QDialogButtonBox*>()->buttons())
            if (b->text() == "Aceptar") b->click();
    });
    EXPECT_EQ(i.entrada("Clave", "Ingreso", "", true), std::optional<QString>("1234"));
    AlAbrir([](QWidget* w) { w->close(); });
    EXPECT_EQ(i.entrada("Mesa", "Mesa", "5", false), std::nullopt);
}

TEST_F(ConInteraccionTactil, AnEntryIsTypedOnTheScreensKeyboard) {
    AlAbrir([](QWidget* w) {
        TocarYEscribir(w->findChild<QLineEdit*>("txtEntrada"), "caja dos");
        for (auto* b : w->findChild<QDialogButtonBox*>()->buttons())
            if (b->text() == "Aceptar") b->click();
    });
    EXPECT_EQ(Interaccion().entrada("Nombre del nuevo acceso", "Accesos", "", false), std::optional<QString>("CAJA DOS"));
}

} // namespace
