// Lets the user move registered widgets of a screen with the left mouse button; while
// dragged a widget shows half transparent, its edges snap to the other registered widgets
// and to its container, or it is held inside the container.
#pragma once
#include "MotorSubclase.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class cDragMagnetic : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool OnlyWorkArea READ OnlyWorkArea WRITE setOnlyWorkArea)
    Q_PROPERTY(bool MagneticControls READ MagneticControls WRITE setMagneticControls)
    Q_PROPERTY(bool MagneticParent READ MagneticParent WRITE setMagneticParent)
    Q_PROPERTY(int MagneticLevel READ MagneticLevel WRITE setMagneticLevel)

public:
    // One drag step in container coordinates. Empty when the widget stays where it is.
    struct Paso {
        QPoint cursor;       // pointer now
        QPoint agarre;       // pointer minus the widget's origin at the press
        QPoint presion;      // pointer at the press
        QSize tamano;        // the dragged widget
        QSize contenedor;    // the container's client area
        std::vector<QRect> otros;  // the other registered widgets
        bool onlyWorkArea = false, magneticControls = true, magneticParent = true;
        int nivel = 10;
    };
    static std::optional<QPoint> CalcularPaso(const Paso& p);

    explicit cDragMagnetic(QObject* parent = nullptr);

    bool OnlyWorkArea() const { return onlyWorkArea_; }
    void setOnlyWorkArea(bool v) { onlyWorkArea_ = v; }
    bool MagneticControls() const { return magneticControls_; }
    void setMagneticControls(bool v) { magneticControls_ = v; }
    bool MagneticParent() const { return magneticParent_; }
    void setMagneticParent(bool v) { magneticParent_ = v; }
    int MagneticLevel() const { return magneticLevel_; }
    void setMagneticLevel(int v) { magneticLevel_ = v; }

    // Registers a widget; with HeaderW and HeaderH above 0 only its top-left HeaderW x
    // HeaderH pixels start a drag. False when it cannot be registered, or when vData is
    // not a whole number (the widget then stays registered with data "0").
    bool AddControl(QWidget* lHwnd, const QString& vData = {}, int HeaderW = 0, int HeaderH = 0);

signals:
    void EndDrag(QWidget* hwnd, const QString& vData, double X, double y);
    void StarDrag(QWidget* hwnd, const QString& vData, double X, double y);
    void Dragin(QWidget* hwnd, const QString& vData, double X, double y);

private:
    void ManejarMensaje(QWidget* w, QEvent* e);
    void IniciarArrastre(QWidget* w, QPoint posicion, QPoint global);
    void Arrastrar(QPoint global);
    void SoltarControl();

    MotorSubclase motor_;
    std::vector<QPointer<QWidget>> controles_;
    bool onlyWorkArea_ = false, magneticControls_ = true, magneticParent_ = true;
    int magneticLevel_ = 10;
    QPointer<QWidget> arrastrado_;
    bool arrastrando_ = false;
    QPoint agarre_, presion_;
    QString dato_;
};
