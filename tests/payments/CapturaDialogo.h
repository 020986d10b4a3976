// A dialog as the station shows it: centred on a screen of the given size, which must hold it
// whole, with nothing cut off or too small for a finger; the picture goes to the build folder.
#pragma once
#include "../session/RevisionTactil.h"
#include "fixtures/CapturaPng.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

inline void CapturarDialogo(QWidget* d, QSize pantalla, const QString& nombre, const QList<QWidget*>& aparte = {}) {
    d->show();
    d->adjustSize();
    QApplication::processEvents();
    EXPECT_LE(d->width(), pantalla.width()) << nombre.toStdString();
    EXPECT_LE(d->height(), pantalla.height()) << nombre.toStdString();
    EXPECT_EQ(ProblemasTactiles(d, aparte).join(u'\n').toStdString(), "") << nombre.toStdString();
    QPixmap fondo(pantalla);
    fondo.fill(QColor(90, 90, 100));
    {
        QPainter p(&fondo);
        p.drawPixmap((pantalla.width() - d->width()) / 2, (pantalla.height() - d->height()) / 2, d->grab());
    }
    const QString archivo = QStringLiteral("%1-%2x%3.png").arg(nombre).arg(pantalla.width()).arg(pantalla.height());
    EXPECT_TRUE(GuardarPng(fondo, QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS)).filePath(archivo)));
}
