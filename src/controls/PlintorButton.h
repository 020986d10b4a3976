// An owner-drawn flat button: paints its own background, border, picture and caption,
// in a flat "XP" look coloured on hover and press or a classic 3D look, plays a sound on
// hover and on a mouse click, and follows an optional web or mail link on click. Used
// inside the keypad and the calendar.
#pragma once
#include <QPixmap>
#include <QRect>
#include <QWidget>

class PlintorButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool XPStyle READ XPStyle WRITE setXPStyle)
    Q_PROPERTY(bool XPDefaultColors READ XPDefaultColors WRITE setXPDefaultColors)
    Q_PROPERTY(quint32 XPColor_Hover READ XPColor_Hover WRITE setXPColor_Hover)
    Q_PROPERTY(quint32 XPColor_Pressed READ XPColor_Pressed WRITE setXPColor_Pressed)
    Q_PROPERTY(bool RAISED READ RAISED WRITE setRAISED)
    Q_PROPERTY(bool BorderEdged READ BorderEdged WRITE setBorderEdged)
    Q_PROPERTY(bool ShowBorderOnFocus READ ShowBorderOnFocus WRITE setShowBorderOnFocus)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(int PicturePosition READ PicturePosition WRITE setPicturePosition)
    Q_PROPERTY(int PictureSize READ PictureSize WRITE setPictureSize)
    Q_PROPERTY(QString URL READ URL WRITE setURL)

public:
    explicit PlintorButton(QWidget* parent = nullptr);

    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 c) { backColor_ = c; update(); }
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 c) { foreColor_ = c; update(); }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; update(); }
    bool XPStyle() const { return xpStyle_; }
    void setXPStyle(bool v) { xpStyle_ = v; update(); }
    bool XPDefaultColors() const { return xpDefault_; }
    void setXPDefaultColors(bool v) { xpDefault_ = v; }
    quint32 XPColor_Hover() const { return xpHover_; }
    void setXPColor_Hover(quint32 c) { xpHover_ = c; }
    quint32 XPColor_Pressed() const { return xpPressed_; }
    void setXPColor_Pressed(quint32 c) { xpPressed_ = c; }
    bool RAISED() const { return raised_; }
    void setRAISED(bool v) { raised_ = v; }
    bool BorderEdged() const { return borderEdged_; }
    void setBorderEdged(bool v) { borderEdged_ = v; update(); }
    bool ShowBorderOnFocus() const { return showBorderOnFocus_; }
    void setShowBorderOnFocus(bool v) { showBorderOnFocus_ = v; update(); }
    bool ShowFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool v) { showFocusRect_ = v; update(); }
    int PicturePosition() const { return picturePosition_; }
    void setPicturePosition(int v) { picturePosition_ = v; update(); }
    int PictureSize() const { return pictureSize_; }
    void setPictureSize(int v);
    int PictureWidth() const { return pictureWidth_; }
    void setPictureWidth(int v) { pictureWidth_ = v; update(); }
    int PictureHeight() const { return pictureHeight_; }
    void setPictureHeight(int v) { pictureHeight_ = v; update(); }
    QPixmap Picture() const { return normal_; }
    void setPicture(const QPixmap& p);
    QPixmap PictureHover() const { return pictureHover_; }
    void setPictureHover(const QPixmap& p) { pictureHover_ = p; }
    QString URL() const { return url_; }
    void setURL(const QString& u) { url_ = u; }
    // Wave files played when the pointer enters and on a mouse click, named relative to
    // the current folder; a missing file plays nothing.
    QString SoundOver() const { return soundOver_; }
    void setSoundOver(const QString& s) { soundOver_ = s; }
    QString SoundClick() const { return soundClick_; }
    void setSoundClick(const QString& s) { soundClick_ = s; }
    QString version() const { return QStringLiteral("1.0"); }

    bool Hovering() const { return hovering_; }
    bool Pressed() const { return pressed_; }

    // Follows `URL`: "mailto:" (exact) through the desktop, http and https links in the
    // browser; anything else is not opened.
    void GoToURL();
    enum class DestinoEnlace { Ninguno, Correo, Navegador };
    static DestinoEnlace Destino(const QString& url);

    // Hover and press backgrounds of the XP look derived from the highlight colour.
    static QColor ColorDerivado(const QColor& resaltado, int incremento);
    static constexpr int kIncrementoHover = 100;
    static constexpr int kIncrementoPresion = 160;

    // Where picture and caption go inside a W x H surface.
    struct Disposicion {
        QRect texto;
        QRect imagen;
    };
    static Disposicion Distribuir(QSize superficie, bool hayImagen, QSize imagen, QSize texto, bool hayTexto,
                                  int posicion, QRect imagenAnterior = {});

signals:
    void Click();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void MouseIn(int Shift);
    void MouseOut(int Shift);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void empezarHover(int shift);
    void terminarHover();
    void dibujarBorde(class QPainter& g, bool pulsado);

    quint32 backColor_ = 0x8000000F, foreColor_ = 0x80000012;
    QString caption_;
    bool xpStyle_ = true, xpDefault_ = false;
    quint32 xpHover_ = 0x80000016, xpPressed_ = 0x80000014;
    bool raised_ = false, borderEdged_ = false, showBorderOnFocus_ = false, showFocusRect_ = false;
    int picturePosition_ = 1, pictureSize_ = 1, pictureWidth_ = 32, pictureHeight_ = 32;
    QPixmap actual_, normal_, pictureHover_;
    QString url_, soundOver_ = QStringLiteral("over.wav"), soundClick_ = QStringLiteral("click.wav");

    bool hasFocus_ = false, pressed_ = false, hovering_ = false, keyHeld_ = false, pulsadoTecla_ = false;
    int ultimoShift_ = 0;
    QRect imagenRect_;
};
