/*
 * Turns the wheel events of a hooked widget into single line steps of a scroll bar. InitMouseWheel
 * registers the widget, or a scroll area's viewport, with the subclassing engine, whose callback
 * hands its events to ManejarMensaje. That finds the scroll bar, lets PasoRueda add up the
 * movement kept for each widget, and triggers at most one step per event.
 */
#include "clsMW.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kMuesca = 120;  // one notch of a standard wheel
}

clsMW::clsMW(QObject* parent)
    : QObject(parent),
      motor_(QStringLiteral("clsMW"),
             [this](bool antes, bool& manejado, QWidget* w, QEvent* e, long&) { ManejarMensaje(antes, manejado, w, e); },
             this) {}

int clsMW::PasoRueda(int delta, int& acumulado) {
    acumulado += delta;
    if (std::abs(acumulado) < kMuesca) return 0;
    // A positive delta is a turn away from the user, hence -1: deltas of 40, 40 and 40 return 0, 0
    // and -1, and the sum restarts from zero.
    const int paso = acumulado < 0 ? 1 : -1;
    acumulado = 0;
    return paso;
}

void clsMW::InitMouseWheel(QWidget* control) {
    // A scroll area gets its wheel events on its viewport.
    QWidget* destino = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) destino = area->viewport();
    if (motor_.ssc_Subclass(destino)) motor_.AgregarMensaje(destino, QEvent::Wheel, MotorSubclase::Antes);
}

void clsMW::ManejarMensaje(bool, bool& manejado, QWidget* w, QEvent* e) {
    if (e->type() != QEvent::Wheel) return;
    auto* rueda = static_cast<QWheelEvent*>(e);
    QScrollBar* barra = qobject_cast<QScrollBar*>(w);
    // When the hooked widget is not a bar it is a viewport, and the bar belongs to its parent.
    if (!barra) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget())) barra = area->verticalScrollBar();
    }
    if (!barra) return;
    const int delta = rueda->angleDelta().y() != 0 ? rueda->angleDelta().y() : rueda->angleDelta().x();
    const int paso = PasoRueda(delta, acumulado_[w]);
    if (paso != 0)
        barra->triggerAction(paso > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    // The widget's own wheel handling would scroll several lines more.
    manejado = true;
}
