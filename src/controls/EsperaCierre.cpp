// A nested event loop that ends when a window is closed or destroyed.
#include "EsperaCierre.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace controles {

namespace {

class Espera : public QObject {
public:
    explicit Espera(QWidget* w) : w_(w) {
        w->installEventFilter(this);
        // Deleting a shown window hides it first, but a widget inside another one goes without
        // a hide: its end ends the wait too, or the loop would never return.
        connect(w, &QObject::destroyed, &bucle_, &QEventLoop::quit);
    }
    ~Espera() override {
        if (w_) w_->removeEventFilter(this);
    }
    void Esperar() {
        if (w_ && w_->isVisible()) bucle_.exec();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // A minimised window is hidden by the window system (a spontaneous hide): it is still open.
        if (e->type() == QEvent::Hide && !e->spontaneous()) bucle_.quit();
        return false;
    }

private:
    QPointer<QWidget> w_;
    QEventLoop bucle_;
};

} // namespace

void EsperarCierre(QWidget* ventana) {
    if (!ventana) return;
    Espera espera(ventana);
    espera.Esperar();
}

} // namespace controles
