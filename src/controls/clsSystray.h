// One icon of a window in the desktop's notification area, with its tooltip and balloon
// tips. Where the platform has no notification area (tests, offscreen) it does nothing.
#pragma once
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <QSystemTrayIcon>
class QWidget;

class clsSystray : public QObject {
    Q_OBJECT
public:
    static constexpr int kLargoTip = 127;

    // A 32 x 32 icon made from a picture; with a valid colour, pixels of that colour are
    // transparent, otherwise the icon is opaque.
    static QImage ConstruirIcono(const QImage& imagen, const QColor& transparente);

    explicit clsSystray(QObject* parent = nullptr);
    ~clsSystray() override;

    // True when the platform shows a notification area.
    static bool Disponible();

    void Init(QWidget* pfrm, const QString& pstrTooltip);
    void SetIcon(const QPixmap& Image, const QString& tip);
    void SetIcon(QWidget* Image, const QString& tip);
    // The drawing of a widget becomes the icon; `plngTransparentColor` invalid means none.
    void DrawIcon(QWidget* ppic, const QColor& plngTransparentColor = QColor());
    void ShowBalloonTip(const QString& pstrMessage, int penIcon, const QString& pstrTitle, int plngTimeout);
    QString TooltipText() const { return tooltip_; }
    void setTooltipText(const QString& t);
    void delIcon();
    // Raises the event of a notification value (514, 515, 517, 1027, 1028, 7695).
    void MouseMove(int boton, int valor);

signals:
    void LeftClick();
    void RightClick();
    void singleClick();
    void BalloonHide();
    void BalloonTimeOut();
    void BalloonClicked();

private:
    QPointer<QSystemTrayIcon> icono_;  // may belong to the host window
    QString tooltip_;
};
