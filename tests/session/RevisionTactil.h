// What a touch user meets on a screen: a control cut off by its window or by a container,
// a text that does not fit its label, or a target too small to tap.
#pragma once
#include "controls/BtnGeneral.h"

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

inline QString NombreControl(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty() && w->parentWidget()) n = w->parentWidget()->objectName() + QStringLiteral("/?");
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + n;
}

// True for the controls a user taps: boxes, lists to open and buttons.
inline bool EsTactil(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const BtnGeneral*>(w);
}

// `aparte`: controls whose inner parts are not this screen's to size (judged on their own); a
// null entry, a part this window lacks, sets nothing apart.
inline QStringList ProblemasTactiles(QWidget* ventana, const QList<QWidget*>& aparte = {}) {
    QStringList problemas;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || w->size().isEmpty()) continue;
        if (std::any_of(aparte.begin(), aparte.end(), [&](QWidget* a) { return a && a->isAncestorOf(w); })) continue;
        // Inner parts of a composite control are judged by their host (a button's caption excepted).
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (qobject_cast<BtnGeneral*>(w->parentWidget()) && !qobject_cast<QToolButton*>(w)) continue;
        const bool tactil = EsTactil(w);
        const auto* etiqueta = qobject_cast<const QLabel*>(w);
        if (!tactil && !etiqueta) continue;
        // Every container up to the window must hold the whole control.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(r)) {
                problemas << QStringLiteral("%1 cortado por %2").arg(NombreControl(w), NombreControl(p));
                break;
            }
            if (p == ventana) break;
        }
        // The rows of an open list are tapped as much as the box itself.
        if (const auto* combo = qobject_cast<const QComboBox*>(w);
            combo && combo->count() > 0 && combo->view()->sizeHintForRow(0) < kMinimoTactil)
            problemas << QStringLiteral("%1 filas pequeñas (%2)").arg(NombreControl(w)).arg(combo->view()->sizeHintForRow(0));
        if (tactil && (w->height() < kMinimoTactil || w->width() < kMinimoTactil))
            problemas << QStringLiteral("%1 pequeño (%2x%3)").arg(NombreControl(w)).arg(w->width()).arg(w->height());
        if (const auto* boton = qobject_cast<const QToolButton*>(w);
            boton && boton->toolButtonStyle() != Qt::ToolButtonIconOnly &&
            boton->fontMetrics().horizontalAdvance(boton->text()) + 8 > boton->width())
            problemas << QStringLiteral("texto cortado: %1 \"%2\"").arg(NombreControl(w), boton->text());
        if (etiqueta && !etiqueta->text().isEmpty() && etiqueta->pixmap().isNull()) {
            const bool cabe = etiqueta->wordWrap() ? etiqueta->heightForWidth(etiqueta->width()) <= etiqueta->height()
                                                   : etiqueta->sizeHint().width() <= etiqueta->width() + 1;
            if (!cabe) problemas << QStringLiteral("texto cortado: %1 \"%2\"").arg(NombreControl(w), etiqueta->text().left(30));
        }
    }
    return problemas;
}

// The picture of a window in the test build folder, for a look by eye.
inline bool GuardarCaptura(QWidget* ventana, const QString& nombre) {
    return ventana->grab().save(QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS)).filePath(nombre));
}

// The window as it opened, drawn where it stands on a 1024x768 and on a 1366x768 screen
// ("<nombre>-1024x768.png", ...), for a look by eye at what a station shows.
inline bool GuardarEnPantallas(QWidget* ventana, const QString& nombre) {
    bool bien = true;
    const QPixmap foto = ventana->grab();
    for (QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
        QPixmap fondo(pantalla);
        fondo.fill(QColor(90, 90, 100));
        {
            QPainter p(&fondo);
            p.drawPixmap((pantalla.width() - foto.width()) / 2, (pantalla.height() - foto.height()) / 2, foto);
        }
        bien = fondo.save(QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS))
                              .filePath(QStringLiteral("%1-%2x%3.png").arg(nombre).arg(pantalla.width()).arg(pantalla.height()))) &&
               bien;
    }
    return bien;
}
