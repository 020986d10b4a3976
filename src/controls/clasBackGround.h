// Paints a picture (a logo, a product or staff photo, a payment-means picture) into a
// widget, scaled to fit while keeping its proportions, centred, with a margin. The
// painted picture stays on the widget until the next Refresh.
#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class clasBackGround : public QObject {
    Q_OBJECT
public:
    // Fitted: the smaller of the two ratios, less the margin, centred (halves to even).
    static QRect RectanguloAjustado(QSize imagen, QSize destino, int margen);
    // Centred at the picture's own size.
    static QRect RectanguloCentrado(QSize imagen, QSize destino);

    explicit clasBackGround(QObject* parent = nullptr) : QObject(parent) {}

    void Refresh();   // fitted with the margin
    void Refresh2();  // at its own size, centred
    QImage Imagen() const { return imagen_; }
    void setImagen(const QImage& i) { imagen_ = i; }
    QWidget* Form() const { return form_; }
    void setForm(QWidget* w);
    int ScaleMargin() const { return margen_; }
    void setScaleMargin(int m) { margen_ = m; }

    // The target's look after the last painting (what the widget now shows).
    static QPixmap Pintar(const QImage& imagen, QSize destino, QRect donde, const QColor& fondo);

private:
    void Aplicar(const QPixmap& p);

    QImage imagen_;
    QPointer<QWidget> form_;
    int margen_ = 0;
    QColor fondo_;  // the target's own background, under every painting
};

// A simpler painter: a picture centred in a box at a zoom worked out from the two sizes.
class ScaleImage {
public:
    // Where the picture goes: nothing when the picture has no width or height.
    static QRectF Rectangulo(QSizeF imagen, QSizeF caja);
    static void Establecer_Imagen(QWidget* caja, const QImage& imagenx);
};
