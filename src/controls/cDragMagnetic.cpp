/*
 * Drags registered widgets inside their parent and works out where each step puts them. AddControl
 * hooks the mouse events of a widget and stores its header size and data as properties on it. A
 * press starts the drag and records the grip, each move builds a Paso from the current geometry
 * and lets CalcularPaso decide, and the release restores the look and emits EndDrag. One drag runs
 * at a time, held in arrastrando_, arrastrado_, agarre_, presion_ and dato_.
 */
#include "cDragMagnetic.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

// Each test compares the unsnapped position, so snaps do not add up: a later widget in the list
// overrides an earlier one, and the container overrides both. With the pointer at x 108 and a grip
// of 5, newX is 103; a left edge at 100 is 3 away, under a level of 10, so X becomes 100. A
// distance equal to the level does not snap.
std::optional<QPoint> cDragMagnetic::CalcularPaso(const Paso& p) {
    const int L = p.nivel;
    const int w = p.tamano.width(), h = p.tamano.height();
    const int newX = p.cursor.x() - p.agarre.x(), newY = p.cursor.y() - p.agarre.y();
    const int derecha = newX + w, abajo = newY + h;
    int X = newX, Y = newY;
    auto cerca = [L](int a, int b) { return std::abs(a - b) < L; };
    if (p.magneticControls) {
        for (const QRect& o : p.otros) {
            // Edges as the platform gives them: right and bottom are one past the last pixel.
            const int ol = o.left(), ot = o.top(), orr = o.left() + o.width(), ob = o.top() + o.height();
            if (cerca(ol, newX)) X = ol;
            else if (cerca(orr, newX)) X = orr;
            else if (cerca(ol, derecha)) X = ol - w;
            else if (cerca(orr, derecha)) X = orr - w;
            if (cerca(ot, newY)) Y = ot;
            else if (cerca(ob, newY)) Y = ob;
            else if (cerca(ot, abajo)) Y = ot - h;
            else if (cerca(ob, abajo)) Y = ob - h;
        }
    }
    const int PW = p.contenedor.width(), PH = p.contenedor.height();
    // Holding the widget inside takes the place of the container snap, so magneticParent has no
    // effect while onlyWorkArea is set.
    if (p.onlyWorkArea) {
        if (0 >= newX) X = 0;
        else if (PW < newX + w) X = PW - w;
        if (0 >= newY) Y = 0;
        else if (PH < newY + h) Y = PH - h;
    } else if (p.magneticParent) {
        if (cerca(0, newX)) X = 0;
        else if (cerca(PW, derecha)) X = PW - w;
        if (cerca(0, newY)) Y = 0;
        else if (cerca(PH, abajo)) Y = PH - h;
    }
    // Small movements near the press point leave the widget alone until a snap applies.
    if (p.magneticControls && std::abs(p.cursor.x() - p.presion.x()) <= L &&
        std::abs(p.cursor.y() - p.presion.y()) <= L && X == newX && Y == newY)
        return std::nullopt;
    return QPoint(X, Y);
}

cDragMagnetic::cDragMagnetic(QObject* parent)
    : QObject(parent),
      motor_(QStringLiteral("cDragMagnetic"),
             [this](bool, bool&, QWidget* w, QEvent* e, long&) { ManejarMensaje(w, e); }, this) {}

bool cDragMagnetic::AddControl(QWidget* lHwnd, const QString& vData, int HeaderW, int HeaderH) {
    if (!motor_.ssc_Subclass(lHwnd)) return false;
    motor_.AgregarMensaje(lHwnd, QEvent::MouseMove, MotorSubclase::Antes);
    motor_.AgregarMensaje(lHwnd, QEvent::MouseButtonPress, MotorSubclase::Antes);
    motor_.AgregarMensaje(lHwnd, QEvent::MouseButtonRelease, MotorSubclase::Antes);
    // Kept as a QPointer, so a widget destroyed later reads as null and Arrastrar skips it.
    controles_.emplace_back(lHwnd);
    if (HeaderW > 0) lHwnd->setProperty("HeaderW", HeaderW);
    if (HeaderH > 0) lHwnd->setProperty("HeaderH", HeaderH);
    if (!vData.isEmpty()) {
        bool ok = false;
        const int v = vData.trimmed().toInt(&ok);
        if (!ok) return false;
        lHwnd->setProperty("vData", v);
    }
    return true;
}

void cDragMagnetic::ManejarMensaje(QWidget* w, QEvent* e) {
    // The cast holds because AddControl asks for mouse events only; registering another event type
    // would need a check before it.
    auto* m = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (m->button() != Qt::LeftButton || arrastrando_) return;
        const int hw = w->property("HeaderW").toInt(), hh = w->property("HeaderH").toInt();
        const QPoint pos = m->position().toPoint();
        // The header limits the press only when both sizes are set; with one missing the whole
        // widget starts a drag. With a 200 x 30 header, a press at y 30 counts and one at y 31
        // does not.
        if (hw >= 1 && hh >= 1 && (pos.x() > hw || pos.y() > hh)) return;
        IniciarArrastre(w, pos, m->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
        // Left button alone, no key held.
        if (arrastrando_ && w == arrastrado_ && m->buttons() == Qt::LeftButton && m->modifiers() == Qt::NoModifier)
            Arrastrar(m->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (arrastrando_ && w == arrastrado_ && m->button() == Qt::LeftButton) SoltarControl();
        break;
    default: break;
    }
}

void cDragMagnetic::IniciarArrastre(QWidget* w, QPoint posicion, QPoint global) {
    arrastrando_ = true;
    arrastrado_ = w;
    // A widget without data has no such property and yields "0"; data given as "007" comes back as
    // "7".
    dato_ = QString::number(w->property("vData").toInt());
    agarre_ = posicion;
    presion_ = global;
    w->setCursor(Qt::SizeAllCursor);
    w->raise();
    auto* efecto = new QGraphicsOpacityEffect(w);
    efecto->setOpacity(0.5);
    // The widget owns its effect and deletes it when SoltarControl sets a null one. An effect it
    // had before the drag is replaced here and does not return.
    w->setGraphicsEffect(efecto);
}

void cDragMagnetic::Arrastrar(QPoint global) {
    QWidget* w = arrastrado_;
    QWidget* contenedor = w ? w->parentWidget() : nullptr;
    if (!contenedor) return;
    Paso p;
    p.cursor = contenedor->mapFromGlobal(global);
    p.agarre = agarre_;
    p.presion = contenedor->mapFromGlobal(presion_);
    p.tamano = w->size();
    p.contenedor = contenedor->size();
    // geometry() is relative to the parent, so only siblings can be compared. It is read at each
    // step, which takes in siblings that moved meanwhile.
    for (const auto& otro : controles_)
        if (otro && otro != w && otro->parentWidget() == contenedor) p.otros.push_back(otro->geometry());
    p.onlyWorkArea = onlyWorkArea_;
    p.magneticControls = magneticControls_;
    p.magneticParent = magneticParent_;
    p.nivel = magneticLevel_;
    const auto destino = CalcularPaso(p);
    if (!destino) return;
    w->move(*destino);
    emit Dragin(w, dato_, destino->x(), destino->y());
}

void cDragMagnetic::SoltarControl() {
    QWidget* w = arrastrado_;
    // The state is cleared before EndDrag goes out, so a handler finds no drag in progress; w
    // keeps the widget for the signal.
    arrastrando_ = false;
    arrastrado_ = nullptr;
    if (!w) return;
    w->setGraphicsEffect(nullptr);
    w->unsetCursor();
    emit EndDrag(w, dato_, w->x(), w->y());
}
