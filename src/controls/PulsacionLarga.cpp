/*
 * Turns a still left press into an action, using an event filter on the widget and a one-shot
 * timer. The press starts the timer; moving too far, releasing, hiding or an enabled change stops
 * it. The timeout sets disparada_ and runs the action, and moves are then swallowed until the
 * release.
 */
#include "PulsacionLarga.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void PulsacionLarga::Instalar(QWidget* w, std::function<void()> accion) {
    if (!w) return;
    // The helper is a child of its widget, so this search finds an earlier one, and Qt deletes it
    // along with the widget.
    if (auto* ya = w->findChild<PulsacionLarga*>(QString(), Qt::FindDirectChildrenOnly)) {
        ya->accion_ = std::move(accion);
        return;
    }
    new PulsacionLarga(w, std::move(accion));
}

PulsacionLarga::PulsacionLarga(QWidget* w, std::function<void()> accion) : QObject(w), widget_(w), accion_(std::move(accion)) {
    temporizador_.setSingleShot(true);
    temporizador_.setInterval(kMilisegundos);
    connect(&temporizador_, &QTimer::timeout, this, &PulsacionLarga::Disparar);
    w->installEventFilter(this);
}

void PulsacionLarga::Disparar() {
    if (!widget_ || !accion_) return;
    disparada_ = true;
    // The button lets go of its pressed look, so the finger's release clicks nothing.
    if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) b->setDown(false);
    accion_();
}

bool PulsacionLarga::eventFilter(QObject* o, QEvent* e) {
    if (o != widget_) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) break;
        disparada_ = false;
        inicio_ = m->globalPosition().toPoint();
        temporizador_.start();
        break;
    }
    case QEvent::MouseMove: {
        // After the long press the finger's moves must not press the button again.
        if (disparada_) return true;
        const QPoint ahora = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        // Manhattan length adds both axes: with a drag distance of 10, a drift of 6 across and 5
        // down makes 11 and cancels.
        if (temporizador_.isActive() && (ahora - inicio_).manhattanLength() > QApplication::startDragDistance()) temporizador_.stop();
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
    case QEvent::EnabledChange:
        temporizador_.stop();
        disparada_ = false;
        break;
    default: break;
    }
    return false;
}
