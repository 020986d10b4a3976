/*
 * Draws a fixed-size button whose picture and text follow a kind number. The constructor and both
 * setters funnel into AplicarTipo, which asks IconoTipo for a freshly painted pixmap, chooses the
 * text and sets the layout of the inner QToolButton. Focus given to the outer widget passes to
 * that inner button. A mouse press, Space or Enter there ends in its clicked signal, which leaves
 * the control as Click.
 */
#include "BtnGeneral.h"
#include "Comun.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

using controles::Px;

namespace {

// The body starts a quarter of the way down and the tab is painted after it, overlapping its top
// edge. With h = 28 the body runs from 7 to 26.6 and the tab from 3.36 to 7.56.
QPixmap Carpeta(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(150, 110, 20));
    g.setBrush(QColor(240, 200, 90));
    g.drawRect(QRectF(1, h * 0.25, w - 3, h * 0.7));
    g.drawRect(QRectF(1, h * 0.12, w * 0.4, h * 0.15));
    return p;
}

// One pixel stays free on each side so the smoothed edge is not clipped: a side of 30 gives a
// circle 28 wide.
QPixmap Disco(int lado, QColor fondo) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(fondo);
    g.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    return p;
}

} // namespace

// Kinds 4, 6 and 7 have an icon but no text here, so they get a null string like an unknown kind.
QString BtnGeneral::CaptionPorDefecto(int tipo) {
    switch (tipo) {
    case 0: return QStringLiteral("Elminar");
    case 1: return QStringLiteral("Guardar");
    case 2: return QStringLiteral("Aceptar");
    case 3: return QStringLiteral("Cerrar");
    case 5: return QStringLiteral("Imprimir");
    case 8: return QStringLiteral("Modificar");
    default: return {};
    }
}

// An unknown kind leaves the pixmap null, and AplicarTipo takes that as the sign to show text
// alone. The braces of each case also end its painter before the pixmap is returned.
QPixmap BtnGeneral::IconoTipo(int tipo) {
    QPixmap p;
    QPen trazo(Qt::white, 3, Qt::SolidLine, Qt::RoundCap);
    switch (tipo) {
    case 0: {  // folder with a small orange cross
        p = Carpeta(32, 28);
        QPainter g(&p);
        g.setPen(QPen(QColor(255, 120, 0), 3));
        g.drawLine(18, 14, 26, 22);
        g.drawLine(26, 14, 18, 22);
        break;
    }
    case 1: {  // folder with a green plus sign
        p = Carpeta(32, 29);
        QPainter g(&p);
        g.setPen(QPen(QColor(0, 150, 0), 3));
        g.drawLine(22, 13, 22, 25);
        g.drawLine(16, 19, 28, 19);
        break;
    }
    case 2: {  // green disc with a white tick
        p = Disco(30, QColor(0, 160, 0));
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(trazo);
        g.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(13, 21), QPointF(22, 9)}));
        break;
    }
    case 3: {  // red disc with a white cross
        p = Disco(30, QColor(210, 0, 0));
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(trazo);
        g.drawLine(10, 10, 20, 20);
        g.drawLine(20, 10, 10, 20);
        break;
    }
    case 4: {  // folder with a small bar chart
        p = Carpeta(32, 28);
        QPainter g(&p);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(30, 80, 200));
        // The three bars stand on the same base line, y = 24: 16 + 8, 12 + 12 and 18 + 6.
        g.drawRect(12, 16, 4, 8);
        g.drawRect(18, 12, 4, 12);
        g.drawRect(24, 18, 4, 6);
        break;
    }
    case 5: {  // printer
        p = QPixmap(32, 32);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setPen(Qt::black);
        g.setBrush(Qt::white);
        g.drawRect(8, 2, 16, 10);
        g.setBrush(QColor(90, 90, 90));
        g.drawRect(2, 12, 28, 12);
        g.setBrush(Qt::white);
        // Painted last so that the printed sheet covers the lower rows of the grey body, from y =
        // 20 to 24.
        g.drawRect(8, 20, 16, 10);
        break;
    }
    case 6: {  // green arrows turning in a circle
        p = QPixmap(32, 32);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0, 150, 0), 4));
        // Qt counts arc angles in sixteenths of a degree, hence the factor 16. The arcs cover 30
        // to 180 and 210 to 360 degrees, leaving two gaps of 30.
        g.drawArc(QRect(5, 5, 22, 22), 30 * 16, 150 * 16);
        g.drawArc(QRect(5, 5, 22, 22), 210 * 16, 150 * 16);
        break;
    }
    case 7: {  // green spreadsheet tile marked with an X
        p = QPixmap(32, 32);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setBrush(QColor(20, 120, 60));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(2, 2, 28, 28, 4, 4);
        g.setPen(QPen(Qt::white, 3));
        g.drawLine(10, 9, 22, 23);
        g.drawLine(22, 9, 10, 23);
        break;
    }
    case 8: {  // folder with two blue arrows in opposite directions
        p = Carpeta(32, 28);
        QPainter g(&p);
        g.setPen(QPen(QColor(30, 80, 220), 2));
        g.drawLine(12, 15, 28, 15);
        g.drawLine(12, 15, 15, 12);
        g.drawLine(12, 22, 28, 22);
        g.drawLine(28, 22, 25, 25);
        break;
    }
    default: break;
    }
    return p;
}

BtnGeneral::BtnGeneral(QWidget* parent) : QWidget(parent) {
    cmdGeneral = new QToolButton(this);
    cmdGeneral->setObjectName(QStringLiteral("cmdGeneral"));
    cmdGeneral->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    cmdGeneral->setFont(f);
    cmdGeneral->setFocusPolicy(Qt::StrongFocus);
    // The inner button holds the focus, so key presses arrive there and have to be caught by a
    // filter.
    cmdGeneral->installEventFilter(this);
    connect(cmdGeneral, &QToolButton::clicked, this, &BtnGeneral::Click);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(cmdGeneral);
    // Every instance is 1600 x 800 twips: hosts place it but cannot size it.
    setFixedSize(Px(1600), Px(800));
    // Placing the inner button once is enough because the outer size is fixed: 1600 twips round to
    // 107 pixels and 800 to 53.
    cmdGeneral->setGeometry(0, 0, width(), height());
    // Gives a button whose host never sets a kind the look of kind 0.
    AplicarTipo();
}

void BtnGeneral::setTipo(int t) {
    tipo_ = t;
    AplicarTipo();
}

// Setting an empty caption brings back the default text of the current kind.
void BtnGeneral::setCaption(const QString& c) {
    caption_ = c;
    AplicarTipo();
}

void BtnGeneral::AplicarTipo() {
    const QPixmap icono = IconoTipo(tipo_);
    // The empty icon clears the picture left by an earlier kind.
    cmdGeneral->setIcon(icono.isNull() ? QIcon() : QIcon(icono));
    // Kinds differ in size (32 x 28, 30 x 30, 32 x 32), so the button follows the pixmap to show
    // it unscaled.
    if (!icono.isNull()) cmdGeneral->setIconSize(icono.size());
    const QString texto = caption_.isEmpty() ? CaptionPorDefecto(tipo_) : caption_;
    cmdGeneral->setText(texto);
    cmdGeneral->setToolButtonStyle(icono.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

void BtnGeneral::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    cmdGeneral->setFocus();
}

bool BtnGeneral::eventFilter(QObject* o, QEvent* e) {
    // Enter presses the focused button as Space does.
    if (o == cmdGeneral && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A disabled button lets the key go on to the normal handling. Otherwise click() sends the
        // same signal as the mouse, and returning true keeps the key from also reaching the
        // dialog.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && cmdGeneral->isEnabled()) {
            cmdGeneral->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
