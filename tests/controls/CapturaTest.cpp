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
#include <QLabel>
#include <QPainter>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

TEST(Captura, FormWithEveryControl) {
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    QWidget forma;
    forma.resize(1000, 640);
    forma.setStyleSheet("QWidget#forma{background:#F4F4F4;}");
    forma.setObjectName("forma");

    int x = 10;
    for (int tipo : {0, 1, 2, 3, 5}) {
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
        QPainter g(&imagen);
        g.setPen(Qt::white);
        g.setFont(QFont("Arial", 40, QFont::Bold));
        g.drawText(imagen.rect(), Qt::AlignCenter, "Tessmar");
    }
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
    ASSERT_TRUE(forma.grab().save(ruta));
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    Reloj::Liberar();
}
