// A long press: a finger held still on a widget is the touch road to what a right click does
// (a station without a mouse has no right button).
#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

class PulsacionLarga : public QObject {
    Q_OBJECT
public:
    // How long the finger stays down before the press counts as long.
    static constexpr int kMilisegundos = 600;
    // Runs `accion` once the widget is held down that long; that press then clicks nothing.
    // Installing again on the same widget replaces its action.
    static void Instalar(QWidget* w, std::function<void()> accion);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    PulsacionLarga(QWidget* w, std::function<void()> accion);
    void Disparar();

    QPointer<QWidget> widget_;
    std::function<void()> accion_;
    QTimer temporizador_;
    QPoint inicio_;
    bool disparada_ = false;
};
