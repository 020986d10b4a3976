/*
 * Shows one tray icon and turns its activations and balloon clicks into this class's signals. Init
 * creates the icon, and the icon, balloon and removal calls do nothing while there is none, so
 * callers need not ask first whether the platform has a tray. MouseMove raises the same signals
 * from a numeric notification value, without needing an icon.
 */
#include "clsSystray.h"

#include <QSystemTrayIcon>
#include <QWidget>

QImage clsSystray::ConstruirIcono(const QImage& imagen, const QColor& transparente) {
    // The 32-bit format lets the loop below read each scan line as QRgb values. Fast scaling picks
    // existing pixels; smooth scaling would blend the key colour into its neighbours, and those
    // edges would no longer match it.
    QImage r = imagen.convertToFormat(QImage::Format_ARGB32)
                   .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!transparente.isValid()) return r;
    // Alpha is masked off on both sides, so only red, green and blue decide a match.
    const QRgb clave = transparente.rgb() & 0xFFFFFF;
    for (int y = 0; y < r.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if ((fila[x] & 0xFFFFFF) == clave) fila[x] = 0;
    }
    return r;
}

clsSystray::clsSystray(QObject* parent) : QObject(parent) {}

clsSystray::~clsSystray() { delIcon(); }

bool clsSystray::Disponible() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void clsSystray::Init(QWidget* pfrm, const QString& pstrTooltip) {
    if (Disponible() && !icono_) {
        // With a host window the icon is that window's child and can be destroyed before this
        // object; the guarded pointer then reads as null.
        icono_ = new QSystemTrayIcon(pfrm ? static_cast<QObject*>(pfrm) : this);
        connect(icono_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger) emit LeftClick();
            else if (r == QSystemTrayIcon::Context) emit RightClick();
            else if (r == QSystemTrayIcon::DoubleClick) emit singleClick();
        });
        connect(icono_, &QSystemTrayIcon::messageClicked, this, &clsSystray::BalloonClicked);
        icono_->show();
    }
    // Outside the condition, so the text is remembered without a tray and a second Init still
    // changes the tooltip.
    setTooltipText(pstrTooltip);
}

void clsSystray::setTooltipText(const QString& t) {
    tooltip_ = t;
    // Only the first 127 characters reach the icon; tooltip_ keeps the whole text.
    if (icono_) icono_->setToolTip(t.left(kLargoTip));
}

void clsSystray::SetIcon(const QPixmap& Image, const QString& tip) {
    if (icono_) {
        icono_->setIcon(QIcon(Image));
        icono_->setToolTip(tip.left(kLargoTip));
    }
}

void clsSystray::SetIcon(QWidget* Image, const QString& tip) {
    if (Image) SetIcon(Image->grab(), tip);
}

void clsSystray::DrawIcon(QWidget* ppic, const QColor& plngTransparentColor) {
    if (!ppic || !icono_) return;
    icono_->setIcon(QIcon(QPixmap::fromImage(ConstruirIcono(ppic->grab().toImage(), plngTransparentColor))));
}

void clsSystray::ShowBalloonTip(const QString& pstrMessage, int penIcon, const QString& pstrTitle, int plngTimeout) {
    if (!icono_) return;
    const auto icono = penIcon == 1 ? QSystemTrayIcon::Information
                     : penIcon == 2 ? QSystemTrayIcon::Warning
                     : penIcon == 3 ? QSystemTrayIcon::Critical
                                    : QSystemTrayIcon::NoIcon;
    icono_->showMessage(pstrTitle.left(63), pstrMessage.left(255), icono, plngTimeout);
}

void clsSystray::delIcon() {
    if (icono_) {
        icono_->hide();
        // Deleting the icon also nulls the guarded pointer, so a second call does nothing and a
        // later Init can create a new icon.
        delete icono_.data();
    }
}

void clsSystray::MouseMove(int, int valor) {
    switch (valor) {
    case 514: emit LeftClick(); break;
    case 517: emit RightClick(); break;
    case 515: emit singleClick(); break;
    case 1027: emit BalloonHide(); break;
    case 1028: emit BalloonTimeOut(); break;
    case 7695: emit BalloonClicked(); break;
    default: break;
    }
}
