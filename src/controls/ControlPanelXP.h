// A captioned container with rounded corners: a 24-pixel gradient header with an optional
// icon, a thin shadow, an optional tiled body picture and a round button that folds the
// panel to its header and opens it again.
#pragma once
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

class ControlPanelXP : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 TextColor READ TextColor WRITE setTextColor)
    Q_PROPERTY(quint32 HeaderColor READ HeaderColor WRITE setHeaderColor)
    Q_PROPERTY(int Brightness READ Brightness WRITE setBrightness)
    Q_PROPERTY(bool PanelOpen READ PanelOpen WRITE setPanelOpen)
    Q_PROPERTY(bool CanExpand READ CanExpand WRITE setCanExpand)
    Q_PROPERTY(int SizeHeight READ SizeHeight WRITE setSizeHeight)

public:
    static constexpr int kAltoCabecera = 24;      // pixels
    static constexpr int kAltoPlegado = 390;      // twips: header band and shadow

    // Adds d to each of red, green and blue, kept inside 0 to 255.
    static QColor AjustarColor(const QColor& c, int d);
    // Colour of header line y (1 to 24) of the gradient.
    static QColor ColorLineaCabecera(const QColor& base, int brillo, int y);

    explicit ControlPanelXP(QWidget* parent = nullptr);

    QString Caption() const { return caption_.isNull() ? objectName() : caption_; }
    void setCaption(const QString& c) { caption_ = c; update(); }
    QPixmap Icon() const { return icon_; }
    void setIcon(const QPixmap& p) { icon_ = p; update(); }
    QPixmap PictureBack() const { return pictureBack_; }
    void setPictureBack(const QPixmap& p) { pictureBack_ = p; update(); }
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 c) { backColor_ = c; update(); }
    quint32 TextColor() const { return textColor_; }
    void setTextColor(quint32 c) { textColor_ = c; update(); }
    quint32 HeaderColor() const { return headerColor_; }
    void setHeaderColor(quint32 c) { headerColor_ = c; update(); }
    int Brightness() const { return brightness_; }
    void setBrightness(int b);
    bool PanelOpen() const { return panelOpen_; }
    void setPanelOpen(bool v);
    bool CanExpand() const { return canExpand_; }
    void setCanExpand(bool v);
    // Outer height of the open panel, in twips.
    int SizeHeight() const { return sizeHeight_; }
    void setSizeHeight(int twips);
    // Where the caption starts: after the icon when there is one.
    int InicioTexto() const { return icon_.isNull() ? 8 : 26; }

    QPushButton* BotonPlegar;

signals:
    void MouseMove(int Button, int Shift, double X, double Y);
    void Expand(bool State);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void AplicarTamano();
    void Plegar();

    QString caption_;
    QPixmap icon_, pictureBack_;
    quint32 backColor_ = 0x8000000F, textColor_ = 0, headerColor_ = 8421504;
    int brightness_ = 4;
    bool panelOpen_ = true, canExpand_ = true;
    int sizeHeight_ = 1000;
    bool aplicando_ = false;
};
