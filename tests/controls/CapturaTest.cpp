// One form holding every control, grabbed to a picture in the build folder so that the
// look can be checked by eye.
#include "controls/Almanaque.h"
#include "controls/BtnGeneral.h"
#include "controls/ControlPanelXP.h"
#include "controls/CtlReloj.h"
#include "controls/DialogTeclado.h"
#include "controls/MatrizBotones.h"
#include "controls/PlintorButton.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/clasBackGround.h"
#include "controls/xcKeypad.h"

#include "base/Reloj.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include "ImpresionQt.h"
#include "fixtures/CapturaPng.h"

#include <vector>

#include <gtest/gtest.h>

// Builds a form with the controls side by side, saves a grab of it for a look by eye, and then
// checks the PNG writer that such pictures go through. The first test only makes sure that a file
// of some size was written; how the controls look is left to the viewer. The second writes images
// of several formats and sizes, loads them with Qt's own PNG reader and compares them pixel by
// pixel. Both write into the folder named by TESSMAR_SALIDA_PRUEBAS.
TEST(Captura, FormWithEveryControl) {
    // With the clock fixed, the calendar's mark for today falls on the same day in each run, so
    // pictures can be compared.
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    QWidget forma;
    forma.resize(1000, 640);
    forma.setStyleSheet("QWidget#forma{background:#F4F4F4;}");
    // The style sheet selects by this name, so the background goes to the form and not to the
    // controls in it.
    forma.setObjectName("forma");

    int x = 10;
    for (int tipo : {0, 1, 2, 3, 5}) {
        // The form is the parent and deletes the controls when it goes out of scope. No caption is
        // set, so each button shows the default of its kind.
        auto* b = new BtnGeneral(&forma);
        b->setTipo(tipo);
        b->move(x, 10);
        x += b->width() + 8;
    }
    auto* plano = new PlintorButton(&forma);
    plano->setCaption("Plano");
    plano->setGeometry(x, 10, 100, 53);

    auto* keypad = new xcKeypad(&forma);
    keypad->move(10, 80);

    auto* matriz = new MatrizBotones(&forma);
    matriz->setGeometry(190, 80, 260, 200);
    // The number of elements is set before the layout and before the captions, which are addressed
    // by index.
    matriz->setNumeroElementos(5);
    matriz->Distribuir();
    const QStringList opciones = {"Mesas", "Mostrador", "Domicilios", "Caja", "Salir"};
    for (int i = 0; i < 5; ++i) matriz->setCaption(i, opciones[i]);

    auto* almanaque = new Almanaque(&forma);
    almanaque->move(470, 80);
    almanaque->setValue(QDate(2024, 3, 12));
    almanaque->ListSelect({"2024/03/20", "2024/03/22"});

    auto* panel = new ControlPanelXP(&forma);
    panel->setCaption("Facturas de Compra");
    panel->setGeometry(750, 80, 230, 60);
    panel->setSizeHeight(2400);
    auto* dentro = new QLabel("Contenido del panel", panel);
    dentro->move(10, 40);

    auto* validador = new TextValidador(&forma);
    validador->setGeometry(750, 260, 230, 28);
    validador->setTipo(1);
    validador->setText("1234567");
    auto* pista = new TextValidador(&forma);
    pista->setGeometry(750, 300, 230, 28);
    pista->setCaption("Valor producto");

    auto* buscar = new TextSearch(&forma);
    buscar->setGeometry(750, 340, 230, 28);
    buscar->setCaption("Nombre Insumo");
    buscar->CargarArray({"Harina", "Harina integral", "Azúcar"});
    buscar->setText("har");

    auto* reloj = new CtlReloj(&forma);
    reloj->setGeometry(10, 600, 120, 28);

    auto* logo = new QLabel(&forma);
    logo->setGeometry(190, 300, 260, 140);
    QImage imagen(400, 200, QImage::Format_RGB32);
    imagen.fill(QColor(30, 90, 160));
    {
        // The inner braces end the painter before the image is handed on; an image should not be
        // used elsewhere while a painter is still active on it.
        QPainter g(&imagen);
        g.setPen(Qt::white);
        g.setFont(QFont("Arial", 40, QFont::Bold));
        g.drawText(imagen.rect(), Qt::AlignCenter, "Tessmar");
    }
    // Lives on the stack until the end of the test, so it is still there when the form is grabbed.
    // The label, image and margin are set before Refresh uses them.
    clasBackGround fondo;
    fondo.setForm(logo);
    fondo.setImagen(imagen);
    fondo.setScaleMargin(32);
    fondo.Refresh();

    auto* teclado = new xcKeyboard(&forma);
    teclado->move(190, 450);
    teclado->resize(teclado->size());

    forma.show();
    const QString ruta = QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS)).filePath("controles.png");
    ASSERT_TRUE(GuardarPng(forma.grab(), ruta));
    // Only rules out an empty or broken file.
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    Reloj::Liberar();
}

// The pictures the suites leave for a look by eye go through their own writer: any reader of
// PNG files reads back the very pixels written, opaque or not, of any size.
TEST(Captura, PicturesReadBackWithTheirPixels) {
    // Colours about one pixel in five over a plain ground, so that swapped channels or shifted
    // rows change the result. At x = 1, y = 1 the test gives 10 % 5 = 0, and the pixel becomes
    // (37, 91, 2), with alpha 14 when transparency is asked for.
    const auto pintada = [](QImage::Format formato, QSize tamano, bool transparente) {
        QImage imagen(tamano, formato);
        imagen.fill(transparente ? QColor(0, 0, 0, 0) : QColor(240, 240, 244));
        for (int y = 0; y < tamano.height(); ++y)
            for (int x = 0; x < tamano.width(); ++x)
                if ((x * 7 + y * 3) % 5 == 0)
                    imagen.setPixelColor(x, y, QColor((x * 37) % 256, (y * 91) % 256, (x + y) % 256, transparente ? (x * 13 + y) % 256 : 255));
        return imagen;
    };
    // A full screen with text and filled boxes, far larger than the patterns and closer to what
    // the suites save.
    QImage pantalla(1366, 768, QImage::Format_RGB32);
    pantalla.fill(QColor(90, 90, 100));
    {
        QPainter p(&pantalla);
        for (int y = 0; y < 768; y += 40)
            for (int x = 0; x < 1366; x += 160) {
                p.fillRect(x + 2, y + 2, 150, 34, QColor((x * 7) % 255, (y * 3) % 255, 180));
                p.drawText(x + 8, y + 24, QStringLiteral("Mesa %1 ñ").arg(x + y));
            }
    }
    struct Caso {
        const char* nombre;
        QImage imagen;
    };
    // The widths matter. QImage pads its rows to 4 bytes, so 257 pixels of 3 bytes take 771 bytes
    // and one of padding, which must not reach the file.
    const std::vector<Caso> casos = {
        {"one pixel", pintada(QImage::Format_RGB32, {1, 1}, false)},
        {"odd width, opaque", pintada(QImage::Format_RGB32, {3, 2}, false)},
        {"a row of 257 pixels, 24-bit colour", pintada(QImage::Format_RGB888, {257, 3}, false)},
        {"straight alpha", pintada(QImage::Format_ARGB32, {17, 9}, true)},
        {"premultiplied alpha, as grabs of translucent windows", pintada(QImage::Format_ARGB32_Premultiplied, {31, 7}, true)},
        {"a painted station screen", pantalla},
    };
    const QDir carpeta(QStringLiteral(TESSMAR_SALIDA_PRUEBAS));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The number is the case's place in the vector, from 0 to 5. It comes from the element's
        // address, so the loop variable has to stay a reference.
        const QString ruta = carpeta.filePath(QStringLiteral("png-%1.png").arg(&c - casos.data()));
        ASSERT_TRUE(GuardarPng(c.imagen, ruta));
        QImage leida;
        ASSERT_TRUE(leida.load(ruta, "PNG"));
        ASSERT_EQ(leida.size(), c.imagen.size());
        // An opaque image must not gain an alpha channel, nor a translucent one lose it.
        EXPECT_EQ(leida.hasAlphaChannel(), c.imagen.hasAlphaChannel());
        // What a reader shows: straight colours with their alpha, compared as such.
        const QImage esperada = c.imagen.convertToFormat(QImage::Format_RGBA8888), obtenida = leida.convertToFormat(QImage::Format_RGBA8888);
        // Differences are counted and checked once; a check for each pixel could print over a
        // million failures for the 1366 x 768 screen.
        int distintos = 0;
        for (int y = 0; y < esperada.height(); ++y)
            for (int x = 0; x < esperada.width(); ++x)
                if (esperada.pixel(x, y) != obtenida.pixel(x, y)) ++distintos;
        EXPECT_EQ(distintos, 0);
    }
    // Nothing to write, or nowhere to write it: no file claimed as written.
    EXPECT_TRUE(CodificarPng(QImage()).isEmpty());
    EXPECT_FALSE(GuardarPng(QImage(), carpeta.filePath(QStringLiteral("png-nula.png"))));
    // A null image must be turned down before a file is created.
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("png-nula.png"))));
    // The folder does not exist and the writer does not make it, so it reports failure.
    EXPECT_FALSE(GuardarPng(pantalla, carpeta.filePath(QStringLiteral("no-existe/png.png"))));
}
