/*
 * Paints a folding panel and keeps its height, outline and button in step with the open state. The
 * setters for state and height, the fold button and resizes from outside all lead to
 * AplicarTamano, while paintEvent draws from the stored colours and pictures. Folding by the
 * button emits Expand; setPanelOpen changes the state without a signal.
 */
#include "ControlPanelXP.h"
#include "Comun.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

using controles::ColorVB;
using controles::Px;

QColor ControlPanelXP::AjustarColor(const QColor& c, int d) {
    auto parte = [d](int v) { return std::clamp(v + d, 0, 255); };
    return QColor(parte(c.red()), parte(c.green()), parte(c.blue()));
}

QColor ControlPanelXP::ColorLineaCabecera(const QColor& base, int brillo, int y) {
    const int k = (40 - y) * brillo;
    return AjustarColor(base, k);
}

ControlPanelXP::ControlPanelXP(QWidget* parent) : QWidget(parent) {
    BotonPlegar = new QPushButton(this);
    BotonPlegar->setObjectName(QStringLiteral("BotonPlegar"));
    BotonPlegar->setFixedSize(12, 12);
    BotonPlegar->setFocusPolicy(Qt::NoFocus);
    BotonPlegar->setFlat(true);
    BotonPlegar->setStyleSheet(QStringLiteral("QPushButton{border:none;background:#F0F0F0;font-size:7pt;padding:0;}"));
    BotonPlegar->setMask(QRegion(0, 0, 12, 12, QRegion::Ellipse));  // round button
    connect(BotonPlegar, &QPushButton::clicked, this, &ControlPanelXP::Plegar);
    // Without tracking, moves would be reported just while a mouse button is held.
    setMouseTracking(true);
    AplicarTamano();
}

void ControlPanelXP::setBrightness(int b) {
    // The sign is ignored and the size capped: -4 gives 4 and 25 gives 10.
    brightness_ = std::min(std::abs(b), 10);
    update();
}

void ControlPanelXP::setPanelOpen(bool v) {
    panelOpen_ = v;
    AplicarTamano();
}

void ControlPanelXP::setCanExpand(bool v) {
    canExpand_ = v;
    // Hides the button alone; the panel stays open or folded as it was.
    BotonPlegar->setVisible(v);
}

void ControlPanelXP::setSizeHeight(int twips) {
    sizeHeight_ = twips;
    AplicarTamano();
    update();
}

void ControlPanelXP::AplicarTamano() {
    // The resize below can call resizeEvent at once, and this flag keeps that from entering here
    // again.
    aplicando_ = true;
    // The width is kept and the height comes from the state: 1000 twips give 67 pixels open, 390
    // give 26 folded.
    resize(width(), panelOpen_ ? Px(sizeHeight_) : Px(kAltoPlegado));
    BotonPlegar->setText(panelOpen_ ? QStringLiteral("▴") : QStringLiteral("▾"));
    BotonPlegar->move(width() - 24, 6);
    // Rounded outline with 9 x 9 corners.
    QPainterPath camino;
    camino.addRoundedRect(QRectF(0, 0, width(), height()), 4.5, 4.5);
    // The mask does not follow the widget's size, so it is rebuilt here after the resize.
    setMask(QRegion(camino.toFillPolygon().toPolygon()));
    aplicando_ = false;
}

void ControlPanelXP::Plegar() {
    panelOpen_ = !panelOpen_;
    AplicarTamano();
    update();
    // Sent last, so a listener already finds the new height.
    emit Expand(panelOpen_);
}

void ControlPanelXP::resizeEvent(QResizeEvent*) {
    // A host can change the width this way, but the height returns to the one the state dictates.
    if (!aplicando_) AplicarTamano();
}

void ControlPanelXP::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int W = width(), H = height();
    g.fillRect(rect(), ColorVB(backColor_));
    if (!pictureBack_.isNull()) g.fillRect(QRect(0, kAltoCabecera, W, H - kAltoCabecera), QBrush(pictureBack_));
    const QColor cabecera = ColorVB(headerColor_);
    for (int y = kAltoCabecera; y >= 1; --y) {
        g.setPen(ColorLineaCabecera(cabecera, brightness_, y));
        g.drawLine(0, y, W, y);
    }
    const QColor fondo = ColorVB(backColor_);
    // Darkest first, fading downwards. The first shadow line falls on y = 24 and covers the last
    // line of the gradient.
    const int sombras[3] = {-150, -100, -50};
    for (int i = 0; i < 3; ++i) {
        g.setPen(AjustarColor(fondo, sombras[i]));
        g.drawLine(0, kAltoCabecera + i, W, kAltoCabecera + i);
    }
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(AjustarColor(cabecera, -50));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(0.5, 0.5, W - 1.5, H - 1.5), 4.5, 4.5);
    g.setRenderHint(QPainter::Antialiasing, false);
    if (!icon_.isNull()) g.drawPixmap(QRect(6, 4, 16, 16), icon_);
    QFont f = font();
    f.setBold(true);
    g.setFont(f);
    g.setPen(ColorVB(textColor_));
    // The caption box ends 30 pixels from the right edge, 6 before the fold button.
    g.drawText(QRect(InicioTexto(), 6, W - InicioTexto() - 30, 16), Qt::AlignLeft | Qt::AlignTop, Caption());
}

void ControlPanelXP::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMove(e->buttons() & Qt::LeftButton ? 1 : 0, 0, e->position().x(), e->position().y());
}
