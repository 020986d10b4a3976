// Placing the counter screen's widgets by hand, shared by the screen and its panels.
#pragma once
#include "controls/Comun.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <vector>

// A finger's button, the height of every touch row of the screen.
inline constexpr int kAltoBoton = 42;

// A widget at a place and size; a size that came out negative on a small screen is none.
inline void Poner(QWidget* w, int x, int y, int ancho, int alto) { w->setGeometry(x, y, std::max(ancho, 0), std::max(alto, 0)); }

// The shared layout rounds each cell; a button is kept inside its panel, and the marker (the
// last element) takes the place of the selected one.
inline void Encerrar(const std::vector<QWidget*>& botones, QWidget* panel, int seleccionado) {
    if (botones.size() < 2) return;
    for (size_t i = 0; i + 1 < botones.size(); ++i) botones[i]->setGeometry(botones[i]->geometry().intersected(panel->rect()));
    const int s = std::clamp(seleccionado, 0, static_cast<int>(botones.size()) - 2);
    QWidget* marca = botones.back();
    marca->setGeometry(botones[static_cast<size_t>(s)]->geometry());
    if (auto* b = qobject_cast<QPushButton*>(marca)) b->setText(qobject_cast<QPushButton*>(botones[static_cast<size_t>(s)])->text());
    marca->raise();
}

// A touch-sized button named for the tests and the touch checks; it never takes the focus from
// the navigation boxes.
inline QPushButton* BotonMostrador(QWidget* padre, const QString& nombre, const QString& caption) {
    auto* b = new controles::BotonTactil(caption, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

inline QLabel* RotuloMostrador(QWidget* padre, const QString& nombre, const QString& caption = {}) {
    auto* l = new QLabel(caption, padre);
    l->setObjectName(nombre);
    return l;
}
