/*
 * Draws and runs a push button with a picture, a caption, hover and pressed looks, sounds and an
 * optional link. The mouse, key and focus handlers change state such as pressed_, hovering_,
 * pulsadoTecla_ and hasFocus_, emit signals and ask for a repaint; paintEvent derives the look
 * from that state, places picture and caption through Distribuir and ends with dibujarBorde. A
 * click, by mouse or key, emits Click and then calls GoToURL, which opens the link if Destino
 * accepts it.
 */
#include "PlintorButton.h"
#include "Comun.h"
#include "SonidoControl.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

using controles::ColorVB;

namespace {

int BotonVB(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The result is a bit mask, so keys add up: Shift with Alt gives 1 | 4 = 5.
int ShiftVB(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The outline of (x1, y1) - (x2, y2), one pixel wide; parts off the surface are clipped.
void Contorno(QPainter& g, int x1, int y1, int x2, int y2, quint32 color) {
    g.setPen(QPen(ColorVB(color), 0));
    g.setBrush(Qt::NoBrush);
    // drawRect with a one pixel pen reaches x2 and y2 themselves. An outline from (0, 0) to (W, H)
    // therefore shows just its top and left edges, and one from (-1, -1) to (W - 1, H - 1) just
    // its right and bottom edges; dibujarBorde builds its light and dark sides this way.
    g.drawRect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

PlintorButton::PlintorButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
}

void PlintorButton::setPictureSize(int v) {
    pictureSize_ = v;
    if (v == 0) pictureWidth_ = pictureHeight_ = 16;
    else if (v == 1) pictureWidth_ = pictureHeight_ = 32;
    else if (v == 2) {
        // Size 2 follows the normal picture, or 32 by 32 until there is one; a value other than 0,
        // 1 or 2 keeps the former dimensions.
        pictureWidth_ = normal_.isNull() ? 32 : normal_.width();
        pictureHeight_ = normal_.isNull() ? 32 : normal_.height();
    }
    update();
}

void PlintorButton::setPicture(const QPixmap& p) {
    // Both are replaced, so the new picture shows even during a hover; terminarHover later goes
    // back to normal_.
    actual_ = normal_ = p;
    if (pictureSize_ == 2 && !p.isNull()) {
        pictureWidth_ = p.width();
        pictureHeight_ = p.height();
    }
    update();
}

PlintorButton::DestinoEnlace PlintorButton::Destino(const QString& url) {
    if (url.left(7) == QStringLiteral("mailto:")) return DestinoEnlace::Correo;
    if (url.isEmpty()) return DestinoEnlace::Ninguno;
    const QUrl u(url);
    const QString esquema = u.scheme().toLower();
    // Only web links are handed on; other schemes could start arbitrary programs.
    if (u.isValid() && (esquema == QStringLiteral("http") || esquema == QStringLiteral("https")))
        return DestinoEnlace::Navegador;
    return DestinoEnlace::Ninguno;
}

void PlintorButton::GoToURL() {
    if (Destino(url_) != DestinoEnlace::Ninguno) QDesktopServices::openUrl(QUrl(url_));
}

QColor PlintorButton::ColorDerivado(const QColor& r, int inc) {
    // Each channel is capped by itself: 250 raised by 20 gives 255, not 270.
    return QColor(std::min(255, r.red() + inc), std::min(255, r.green() + inc), std::min(255, r.blue() + inc));
}

// Works out both rectangles inside the surface less 4 pixels per side. With a 100 by 60 surface, a
// 32 by 32 picture, a 40 by 13 text and pos 0, the stack is 32 + 4 + 13 = 49 high, so the picture
// goes to (34, 5) and the text to (30, 41).
PlintorButton::Disposicion PlintorButton::Distribuir(QSize s, bool hayImagen, QSize pic, QSize t, bool hayTexto,
                                                     int pos, QRect imagenAnterior) {
    const QRect c(4, 4, s.width() - 8, s.height() - 8);  // client rectangle (4, 4, W - 4, H - 4)
    const int cw = c.width(), ch = c.height();
    const int tw = hayTexto ? t.width() : 0, th = hayTexto ? t.height() : 0;
    const int pw = pic.width(), ph = pic.height();
    Disposicion d;
    d.texto = QRect(c.left() + (cw - tw) / 2, c.top() + (ch - th) / 2, tw, th);
    // Starts from the previous picture place for the paths that set no new one: no picture, or a
    // caption with pos outside 0 to 3.
    d.imagen = imagenAnterior;
    if (!hayImagen) return d;
    if (!hayTexto) {
        d.imagen = QRect(c.left() + (cw - pw) / 2, c.top() + (ch - ph) / 2, pw, ph);
        return d;
    }
    constexpr int gap = 4;
    switch (pos) {
    case 0:
        d.imagen = QRect(c.left() + (cw - pw) / 2, c.top() + (ch - (ph + gap + th)) / 2, pw, ph);
        d.texto = QRect(c.left() + (cw - tw) / 2, d.imagen.top() + ph + gap, tw, th);
        break;
    case 1:
        d.imagen = QRect(c.left() + (cw - (pw + gap + tw)) / 2, c.top() + (ch - ph) / 2, pw, ph);
        d.texto = QRect(d.imagen.left() + pw + gap, c.top() + (ch - th) / 2, tw, th);
        break;
    case 2:
        d.texto = QRect(c.left() + (cw - (pw + gap + tw)) / 2, c.top() + (ch - th) / 2, tw, th);
        d.imagen = QRect(d.texto.left() + tw + gap, c.top() + (ch - ph) / 2, pw, ph);
        break;
    case 3:
        d.texto = QRect(c.left() + (cw - tw) / 2, c.top() + (ch - (ph + gap + th)) / 2, tw, th);
        d.imagen = QRect(c.left() + (cw - pw) / 2, d.texto.top() + th + gap, pw, ph);
        break;
    default: break;  // keeps the picture where the last layout put it
    }
    return d;
}

void PlintorButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int W = width(), H = height();
    // The pressed look shows only while the pointer is over the button (or Space holds it).
    const bool pulsado = pressed_ && (hovering_ || pulsadoTecla_);
    QColor fondo = ColorVB(backColor_);
    QColor texto = ColorVB(foreColor_);
    if (xpStyle_) {
        const QColor resaltado = ColorVB(controles::kColorResaltado);
        if (!pulsado && hovering_) {
            if (xpDefault_) {
                fondo = ColorDerivado(resaltado, kIncrementoHover);
                texto = ColorVB(controles::kColorTextoResaltado);
            } else {
                fondo = ColorVB(xpHover_);
            }
        } else if (pulsado) {
            fondo = xpDefault_ ? ColorDerivado(resaltado, kIncrementoPresion) : ColorVB(xpPressed_);
        }
    }
    g.fillRect(rect(), fondo);

    const QRect cliente(4, 4, W - 8, H - 8);
    // An empty caption gives QSize(), which is -1 by -1; Distribuir uses 0 by 0 in its place
    // because hayTexto is false.
    const QSize medida = caption_.isEmpty()
        ? QSize()
        : fontMetrics().boundingRect(cliente, Qt::AlignCenter | Qt::TextWordWrap, caption_).size();
    const Disposicion d = Distribuir(size(), !actual_.isNull(), QSize(pictureWidth_, pictureHeight_), medida,
                                     !caption_.isEmpty(), picturePosition_, imagenRect_);
    imagenRect_ = d.imagen;
    const QPoint desplazamiento = pulsado ? QPoint(1, 1) : QPoint();
    if (!actual_.isNull()) {
        QPixmap dibujo = actual_;
        if (!isEnabled()) {
            QImage gris = actual_.toImage().convertToFormat(QImage::Format_Grayscale8);
            dibujo = QPixmap::fromImage(gris);
        }
        g.drawPixmap(d.imagen.translated(desplazamiento), dibujo);
    }
    if (hasFocus_ && showFocusRect_) {
        QPen punteado(palette().color(QPalette::WindowText), 0, Qt::DotLine);
        g.setPen(punteado);
        g.drawRect(2, 2, W - 5, H - 5);
    }
    if (!caption_.isEmpty()) {
        const QRect rt = d.texto.translated(desplazamiento);
        if (isEnabled()) {
            g.setPen(texto);
            g.drawText(rt, Qt::AlignCenter | Qt::TextWordWrap, caption_);
        } else {
            // Disabled text is drawn twice: the light copy, one pixel down and right, must come
            // first so that the shadow-coloured one covers it and the text looks engraved.
            g.setPen(ColorVB(controles::kColorLuz3D));
            g.drawText(rt.translated(1, 1), Qt::AlignCenter | Qt::TextWordWrap, caption_);
            g.setPen(ColorVB(controles::kColorSombraBoton));
            g.drawText(rt, Qt::AlignCenter | Qt::TextWordWrap, caption_);
        }
    }
    // dibujarBorde takes the xpStyle_ border colour from the painter's pen, so the pen must go
    // back to the text colour here; the focus rectangle and the disabled text leave other colours
    // in it.
    g.setPen(texto);
    dibujarBorde(g, pulsado);
}

void PlintorButton::dibujarBorde(QPainter& g, bool pulsado) {
    using namespace controles;
    const int W = width(), H = height();
    if (xpStyle_) {
        const quint32 c = (pulsado || hovering_) ? ValorVB(g.pen().color()) : kColorLuz3D;
        Contorno(g, 0, 0, W - 1, H - 1, c);
        Contorno(g, 0, 0, W, H, c);
        return;
    }
    if (!borderEdged_) {
        if (pulsado) {
            Contorno(g, 1, 1, W - 1, H - 1, kColorSombraBoton);
            Contorno(g, 0, 0, W - 2, H - 2, kColorClaro3D);
            Contorno(g, 0, 0, W, H, kColorSombra3D);
            Contorno(g, -1, -1, W - 1, H - 1, kColorLuz3D);
        }
        // At rest, a button without borderEdged_ shows this border only when raised_ is set; hover
        // shows it either way. Later outlines paint over earlier ones, so the order of the calls
        // decides which colour stays.
        if ((!pulsado && hovering_) || (raised_ && !pulsado && !hovering_)) {
            Contorno(g, 0, 0, W - 1, H - 1, kColorSombraBoton);
            Contorno(g, 0, 0, W, H, kColorLuz3D);
        }
        if (showBorderOnFocus_ && hasFocus_ && !pulsado && raised_) {
            Contorno(g, 0, 0, W - 2, H - 2, kColorSombraBoton);
            Contorno(g, 0, 0, W, H, kColorLuz3D);
            Contorno(g, -1, -1, W - 1, H - 1, kColorSombra3D);
        }
        return;
    }
    Contorno(g, 0, 0, W - 1, H - 1, kColorSombraBoton);
    Contorno(g, 1, 1, W - 2, H - 2, kColorLuz3D);
    Contorno(g, 0, 0, W, H, kColorSombra3D);
    Contorno(g, 0, 0, W - 1, H - 1, kColorLuz3D);
    Contorno(g, 0, 0, W - 2, H - 2, kColorSombraBoton);
    if (pulsado) {
        Contorno(g, 1, 1, W - 1, H - 1, kColorSombraBoton);
        Contorno(g, 0, 0, W, H, kColorSombra3D);
        Contorno(g, -1, -1, W - 1, H - 1, kColorLuz3D);
        Contorno(g, 2, 2, W - 2, H - 2, kColorSombra3D);
    } else if (hovering_ || hasFocus_) {
        g.setPen(QPen(ColorVB(kColorLuz3D), 0));
        g.drawLine(2, 2, W - 4, 2);
        g.drawLine(2, 2, 2, H - 3);
        Contorno(g, 0, 0, W - 3, H - 3, kColorSombra3D);
    }
}

// resize() leads to a nested resizeEvent, which finds both sides at 10 or more and stops. A 6 by
// 40 button becomes 10 by 40.
void PlintorButton::resizeEvent(QResizeEvent*) {
    // Below 10 pixels a side grows to 150 twips.
    if (width() < 10 || height() < 10) resize(std::max(width(), 10), std::max(height(), 10));
}

// Enter, press and move events all call this, so the early return makes MouseIn and the sound
// happen once per hover.
void PlintorButton::empezarHover(int shift) {
    if (hovering_) return;
    hovering_ = true;
    if (!pictureHover_.isNull()) actual_ = pictureHover_;
    emit MouseIn(shift);
    update();
    SonidoControl::Reproducir(this, QStringLiteral("SoundOver"), soundOver_);
}

void PlintorButton::terminarHover() {
    if (!hovering_) return;
    hovering_ = false;
    actual_ = normal_;
    // A leave event carries no modifiers, so the ones from the last press are sent.
    emit MouseOut(ultimoShift_);
    update();
}

void PlintorButton::enterEvent(QEnterEvent* e) {
    empezarHover(ShiftVB(e->modifiers()));
}

void PlintorButton::leaveEvent(QEvent*) { terminarHover(); }

void PlintorButton::mousePressEvent(QMouseEvent* e) {
    const int b = BotonVB(e->button());
    ultimoShift_ = ShiftVB(e->modifiers());
    if (b != 2) {
        pressed_ = true;
        // The pressed look of the mouse needs hovering_, so a press also starts the hover if no
        // enter or move event did.
        empezarHover(ultimoShift_);
        update();
    }
    emit MouseDown(b, ultimoShift_, e->position().x(), e->position().y());
}

void PlintorButton::mouseMoveEvent(QMouseEvent* e) {
    const bool dentro = rect().contains(e->position().toPoint());
    if (dentro) empezarHover(ShiftVB(e->modifiers()));
    else if (pressed_) terminarHover();  // dragged away while held: looks released
    // button() is NoButton in a move event, so a held left button is read from buttons() and
    // reported as 1.
    emit MouseMove(BotonVB(e->button()) | (e->buttons() & Qt::LeftButton ? 1 : 0), ShiftVB(e->modifiers()),
                   e->position().x(), e->position().y());
}

void PlintorButton::mouseReleaseEvent(QMouseEvent* e) {
    const int b = BotonVB(e->button());
    const bool estabaPulsado = pressed_;
    pressed_ = false;
    if (b != 2) {
        update();
        // A release outside the surface is no click.
        if (estabaPulsado && rect().contains(e->position().toPoint())) {
            SonidoControl::Reproducir(this, QStringLiteral("SoundClick"), soundClick_);
            emit Click();
            GoToURL();
        }
    }
    emit MouseUp(b, ShiftVB(e->modifiers()), e->position().x(), e->position().y());
}

void PlintorButton::keyPressEvent(QKeyEvent* e) {
    const int shift = ShiftVB(e->modifiers());
    // Click comes on the first press, not on the release. keyHeld_ stays set until a key is
    // released, so holding Enter or Space gives one Click, while KeyDown and KeyPress go on
    // repeating.
    if (!keyHeld_ && !e->isAutoRepeat()) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            emit Click();
            GoToURL();
        } else if (e->key() == Qt::Key_Space) {
            pressed_ = pulsadoTecla_ = true;
            update();
            emit Click();
            GoToURL();
        }
        keyHeld_ = true;
    }
    emit KeyDown(e->key(), shift);
    if (!e->text().isEmpty()) emit KeyPress(e->text().at(0).unicode());
}

void PlintorButton::keyReleaseEvent(QKeyEvent* e) {
    // The releases sent during auto-repeat do not mean the key is up; handling them would clear
    // keyHeld_ and the pressed look while Space is still down.
    if (e->isAutoRepeat()) return;
    if (e->key() == Qt::Key_Space) {
        pressed_ = pulsadoTecla_ = false;
        update();
    }
    keyHeld_ = false;
    emit KeyUp(e->key(), ShiftVB(e->modifiers()));
}

void PlintorButton::focusInEvent(QFocusEvent*) {
    hasFocus_ = true;
    update();
}

void PlintorButton::focusOutEvent(QFocusEvent*) {
    hasFocus_ = false;
    // Once the focus is lost, the release of Space goes to another widget, so the pressed look has
    // to end here.
    pressed_ = pulsadoTecla_ = false;
    update();
}
