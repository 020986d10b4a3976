// Small helpers that let the user move one widget inside its container with the left
// mouse button, optionally putting it back inside the container when it is dropped; and
// the routine that puts the mouse pointer on a point of a widget.
#pragma once
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

// What the four helpers share; each binds one widget of its kind.
class ArrastreControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool LimitarArea READ LimitarArea WRITE setLimitarArea)
public:
    explicit ArrastreControl(QObject* parent = nullptr) : QObject(parent) {}
    ~ArrastreControl() override;

    bool LimitarArea() const { return limitar_; }
    void setLimitarArea(bool v) { limitar_ = v; }
    bool Arrastrando() const { return arrastrando_; }

    // Where a dropped widget goes back inside a container of the given size: left and
    // top first, then right and bottom (so one wider than its container ends at a
    // negative left).
    static QPoint DentroDelContenedor(QRect control, QSize contenedor);

protected:
    void Enlazar(QWidget* w);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> control_;
    bool limitar_ = false, arrastrando_ = false;
    QPoint presion_;
};

// A picture without a window of its own.
class clsImageDrag : public ArrastreControl {
    Q_OBJECT
public:
    using ArrastreControl::ArrastreControl;
    void Class_Init(QLabel* ElImage) { Enlazar(ElImage); }
};

// A picture box.
class clsPicDrag : public ArrastreControl {
    Q_OBJECT
public:
    using ArrastreControl::ArrastreControl;
    void Class_Init(QWidget* PicBox) { Enlazar(PicBox); }
    // The client rectangle of a widget: 0, 0, width, height.
    static QRect RectanguloPantalla(const QWidget* w) { return w ? QRect(0, 0, w->width(), w->height()) : QRect(); }
};

// A label.
class clsLabelDrag : public ArrastreControl {
    Q_OBJECT
public:
    using ArrastreControl::ArrastreControl;
    void Class_Init(QLabel* ControlLabel) { Enlazar(ControlLabel); }
};

// A frame.
class clsFrameDrag : public ArrastreControl {
    Q_OBJECT
public:
    using ArrastreControl::ArrastreControl;
    void Class_Init(QFrame* ControlFrame) { Enlazar(ControlFrame); }
};

namespace Module2 {
// The point of rectangle r a position code names ("T", "B", "L", "R", "LT"/"TL",
// "LB"/"BL", "RT"/"TR", "RB"/"BR", anything else the centre), one pixel inside the edges.
QPoint PuntoPosicion(const QRect& r, const QString& codigo);
// Puts the pointer on that point of the widget, moved by the offsets (screen pixels).
void MoverCursorControl(QWidget* control, const QString& codigo, int y, int x);
} // namespace Module2
