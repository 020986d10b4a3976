#include "EntradaTactil.h"
#include "DialogTeclado.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <optional>

namespace {

constexpr const char* kPropiedad = "entradaTactil";

class FiltroTactil : public QObject {
public:
    explicit FiltroTactil(QLineEdit* caja) : QObject(caja), caja_(caja) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != caja_ || e->type() != QEvent::MouseButtonRelease) return false;
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        if (!caja_->isEnabled() || caja_->isReadOnly()) return false;
        EntradaTactil::Abrir(caja_);
        return true;
    }

private:
    QLineEdit* caja_;
};

} // namespace

namespace EntradaTactil {

void Instalar(QLineEdit* caja) {
    // Once per box: a second filter would open the keyboard twice for one tap.
    if (!caja || caja->property(kPropiedad).toBool()) return;
    caja->setProperty(kPropiedad, true);
    caja->installEventFilter(new FiltroTactil(caja));
}

void Instalar(QComboBox* combo) {
    if (combo && combo->lineEdit()) Instalar(combo->lineEdit());
}

bool Abrir(QLineEdit* caja) {
    DialogTeclado& teclado = DialogTeclado::Instancia();
    // The one keyboard is already typing for another box.
    if (teclado.isVisible() || !caja) return false;
    QPointer<QLineEdit> destino(caja);
    // A key box keeps its characters hidden on the keyboard's line too.
    teclado.TxtTeclado->setEchoMode(caja->echoMode() == QLineEdit::Normal ? QLineEdit::Normal : QLineEdit::Password);
    teclado.TxtTeclado->setMaxLength(caja->maxLength());
    // The keyboard keeps clear of the box, so what was there stays in sight while typing.
    teclado.Colocar(QRect(caja->mapToGlobal(QPoint(0, 0)), caja->size()));
    std::optional<QString> escrito;
    const auto conexion = QObject::connect(&teclado, &DialogTeclado::Terminado, [&](const QString& t) { escrito = t; });
    teclado.exec();
    QObject::disconnect(conexion);
    teclado.TxtTeclado->setMaxLength(32767);
    if (!escrito || !destino) return false;
    destino->setText(*escrito);
    destino->setFocus();
    return true;
}

} // namespace EntradaTactil
