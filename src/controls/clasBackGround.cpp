/*
 * Paints a picture over a plain background into a pixmap and sets it on a widget. In
 * clasBackGround, setForm and the other setters only store values; Refresh or Refresh2 then
 * computes the rectangle, Pintar draws and Aplicar shows the result, so a new picture, margin or
 * widget size needs another call. ScaleImage does the same in one call and keeps no state.
 */
#include "clasBackGround.h"
#include "Comun.h"

#include <QLabel>
#include <QPainter>

using controles::RedondearPar;

// The margin comes off the whole width and height, half on each side. A 200 x 100 picture in a 100
// x 100 target with margin 10 has ratio 0.5 and gets 90 x 40 at (5, 30).
QRect clasBackGround::RectanguloAjustado(QSize imagen, QSize destino, int margen) {
    if (imagen.isEmpty()) return {};
    const float rx = static_cast<float>(destino.width()) / imagen.width();
    const float ry = static_cast<float>(destino.height()) / imagen.height();
    const float r = ry >= rx ? rx : ry;
    const int w = static_cast<int>(RedondearPar(r * imagen.width() - margen));
    const int h = static_cast<int>(RedondearPar(r * imagen.height() - margen));
    const int x = static_cast<int>(RedondearPar((destino.width() - w) / 2.0));
    const int y = static_cast<int>(RedondearPar((destino.height() - h) / 2.0));
    return {x, y, w, h};
}

// A picture larger than the target gets a negative origin and is cut evenly at both ends.
QRect clasBackGround::RectanguloCentrado(QSize imagen, QSize destino) {
    const int x = static_cast<int>(RedondearPar((destino.width() - imagen.width()) / 2.0));
    const int y = static_cast<int>(RedondearPar((destino.height() - imagen.height()) / 2.0));
    return {QPoint(x, y), imagen};
}

QPixmap clasBackGround::Pintar(const QImage& imagen, QSize destino, QRect donde, const QColor& fondo) {
    // A pixmap without size cannot be painted on, hence at least one pixel.
    QPixmap p(destino.isEmpty() ? QSize(1, 1) : destino);
    p.fill(fondo);
    if (!imagen.isNull() && donde.width() > 0 && donde.height() > 0) {
        QPainter g(&p);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(donde, imagen);
    }
    return p;
}

void clasBackGround::Aplicar(const QPixmap& p) {
    // A label shows the painting as its picture; any other widget as its background.
    if (auto* l = qobject_cast<QLabel*>(form_.data())) {
        l->setPixmap(p);
        return;
    }
    QPalette pal = form_->palette();
    pal.setBrush(QPalette::Window, QBrush(p));
    form_->setPalette(pal);
    // Without this a child widget would not fill itself with its Window brush, and the painting
    // would not show.
    form_->setAutoFillBackground(true);
    form_->update();
}

void clasBackGround::setForm(QWidget* w) {
    form_ = w;
    // Taken before any painting, because Aplicar replaces the Window brush this colour is read
    // from.
    if (w) fondo_ = w->palette().color(QPalette::Window);
}

void clasBackGround::Refresh() {
    if (!form_) return;
    const QSize destino = form_->size();
    const QRect donde = RectanguloAjustado(imagen_.size(), destino, margen_);
    Aplicar(Pintar(imagen_, destino, donde, fondo_));
}

void clasBackGround::Refresh2() {
    if (!form_) return;
    const QSize destino = form_->size();
    Aplicar(Pintar(imagen_, destino, RectanguloCentrado(imagen_.size(), destino),
                   fondo_));
}

QRectF ScaleImage::Rectangulo(QSizeF imagen, QSizeF caja) {
    const double W = imagen.width(), H = imagen.height();
    if (W == 0 || H == 0) return {};
    double zoom;
    if (W > caja.width() || H > caja.height()) zoom = W > H ? 100 * caja.width() / W : 100 * caja.height() / H;
    else zoom = W > H ? 100 * caja.width() / W : 100 * caja.width() / H;
    // Dividing by 0.99 enlarges the result by about 1%: a 400 x 200 picture in a 200 x 200 box has
    // zoom 50 and comes out about 202 x 101, its left edge near -1.
    const double w = W * zoom / 100 / 0.99, h = H * zoom / 100 / 0.99;
    return {(caja.width() - w) / 2, (caja.height() - h) / 2, w, h};
}

void ScaleImage::Establecer_Imagen(QWidget* caja, const QImage& imagenx) {
    if (!caja || imagenx.width() == 0 || imagenx.height() == 0) return;
    const QRectF r = Rectangulo(imagenx.size(), caja->size());
    QPixmap p(caja->size());
    p.fill(caja->palette().color(QPalette::Window));
    {
        QPainter g(&p);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(r, imagenx);
    }
    if (auto* l = qobject_cast<QLabel*>(caja)) {
        l->setPixmap(p);
        return;
    }
    QPalette pal = caja->palette();
    pal.setBrush(QPalette::Window, QBrush(p));
    caja->setPalette(pal);
    caja->setAutoFillBackground(true);
}
