// A dialog as the station shows it: centred on a screen of the given size, which must hold it
// whole, with nothing cut off or too small for a finger; the picture goes to the build folder.
#pragma once
#include "../session/RevisionTactil.h"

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
    EXPECT_TRUE(GuardarEnPantalla(d->grab(), nombre, pantalla));
}
