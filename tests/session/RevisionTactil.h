// What a touch user meets on a screen: a control cut off by its window or by a container,
// a text that does not fit its label, or a target too small to tap.
#pragma once
#include "controls/BtnGeneral.h"
#include "fixtures/CapturaPng.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QToolButton>
#include <algorithm>
#include <QWidget>

// A finger needs about 9 mm: 34 pixels at 96 dpi, rounded up.
constexpr int kMinimoTactil = 40;

// The control's class and name (its parent's name when it has none), as the problems name it.
QString NombreControl(const QWidget* w);

// True for the controls a user taps: boxes, lists to open and buttons.
bool EsTactil(const QWidget* w);

// `aparte`: controls whose inner parts are not this screen's to size (judged on their own); a
// null entry, a part this window lacks, sets nothing apart.
QStringList ProblemasTactiles(QWidget* ventana, const QList<QWidget*>& aparte = {});

// The pictures go to the test program's build folder: only its own files know it.
#ifdef TESSMAR_SALIDA_PRUEBAS
// The picture of a window in the test build folder, for a look by eye.
inline bool GuardarCaptura(QWidget* ventana, const QString& nombre) {
    return GuardarPng(ventana->grab(), QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS)).filePath(nombre));
}

// `foto` drawn centred on a screen of `pantalla`'s size, as a station shows the window, saved as
// "<nombre>-<ancho>x<alto>.png" for a look by eye.
inline bool GuardarEnPantalla(const QPixmap& foto, const QString& nombre, QSize pantalla) {
    QPixmap fondo(pantalla);
    fondo.fill(QColor(90, 90, 100));
    {
        QPainter p(&fondo);
        p.drawPixmap((pantalla.width() - foto.width()) / 2, (pantalla.height() - foto.height()) / 2, foto);
    }
    return GuardarPng(fondo, QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS))
                                 .filePath(QStringLiteral("%1-%2x%3.png").arg(nombre).arg(pantalla.width()).arg(pantalla.height())));
}

// The window as it opened, drawn where it stands on a 1024x768 and on a 1366x768 screen
// ("<nombre>-1024x768.png", ...), for a look by eye at what a station shows.
inline bool GuardarEnPantallas(QWidget* ventana, const QString& nombre) {
    const QPixmap foto = ventana->grab();
    bool bien = true;
    for (QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) bien = GuardarEnPantalla(foto, nombre, pantalla) && bien;
    return bien;
}
#endif
