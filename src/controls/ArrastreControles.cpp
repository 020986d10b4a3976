/*
 * Lets the user drag a widget with the left button by watching its events, and places the mouse
 * pointer on a chosen point of a widget. The filter notes the press point, moves the widget along
 * with the pointer, and on release can push it back inside its parent. It returns false
 * throughout, so the widget still gets its own mouse events.
 */
#include "ArrastreControles.h"
#include "Comun.h"

#include <QCursor>
#include <QMouseEvent>

ArrastreControl::~ArrastreControl() {
    if (control_) control_->removeEventFilter(this);
}

// The right and bottom limits are applied last and win when the control is larger than its
// container: 300 wide in 200 gives left = -100, with the right edges in line.
QPoint ArrastreControl::DentroDelContenedor(QRect c, QSize contenedor) {
    int left = c.x(), top = c.y();
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (left + c.width() >= contenedor.width()) left = contenedor.width() - c.width();
    if (top + c.height() >= contenedor.height()) top = contenedor.height() - c.height();
    return {left, top};
}

void ArrastreControl::Enlazar(QWidget* w) {
    if (control_ || !w) return;  // the first widget stays bound
    control_ = w;
    w->installEventFilter(this);
}

bool ArrastreControl::eventFilter(QObject* o, QEvent* e) {
    if (o != control_) return false;
    QWidget* w = control_;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        arrastrando_ = true;
        presion_ = m->position().toPoint();
        w->raise();
        return false;
    }
    case QEvent::MouseMove:
        if (arrastrando_) {
            // The point under the pointer stays the one that was pressed.
            const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
            // The position is relative to the widget, so the difference is the step still to take:
            // pressed at 10,10 with the pointer now at 15,12, it moves by 5,2.
            w->move(w->pos() + p - presion_);
        }
        return false;
    case QEvent::MouseButtonRelease:
        arrastrando_ = false;
        // The limit is applied only on release, so during the drag the widget may go past the
        // edges.
        if (limitar_ && w->parentWidget())
            w->move(DentroDelContenedor(w->geometry(), clsPicDrag::RectanguloPantalla(w->parentWidget()).size()));
        return false;
    default: return false;
    }
}

namespace Module2 {

// Edges are left + width and top + height, since QRect::right() and bottom() are one less. For 100
// by 50 at 0,0, "R" gives 99,25 and "T" gives 50,1; an unknown code gives the centre.
QPoint PuntoPosicion(const QRect& r, const QString& codigo) {
    const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    const int cx = static_cast<int>(left + controles::RedondearPar((right - left) / 2.0));
    const int cy = static_cast<int>(top + controles::RedondearPar((bottom - top) / 2.0));
    const QString c = codigo.toUpper();
    if (c == QStringLiteral("T")) return {cx, top + 1};
    if (c == QStringLiteral("B")) return {cx, bottom - 1};
    if (c == QStringLiteral("L")) return {left + 1, cy};
    if (c == QStringLiteral("R")) return {right - 1, cy};
    if (c == QStringLiteral("LT") || c == QStringLiteral("TL")) return {left + 1, top + 1};
    if (c == QStringLiteral("LB") || c == QStringLiteral("BL")) return {left + 1, bottom - 1};
    if (c == QStringLiteral("RT") || c == QStringLiteral("TR")) return {right - 1, top + 1};
    if (c == QStringLiteral("RB") || c == QStringLiteral("BR")) return {right - 1, bottom - 1};
    return {cx, cy};
}

// The offsets come as y, then x. The rectangle is taken in global coordinates because
// QCursor::setPos expects them.
void MoverCursorControl(QWidget* control, const QString& codigo, int y, int x) {
    // Only onto a widget of this program, never to a fixed place of the screen.
    if (!control || !control->isVisible()) return;
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    QCursor::setPos(PuntoPosicion(r, codigo) + QPoint(x, y));
}

} // namespace Module2
