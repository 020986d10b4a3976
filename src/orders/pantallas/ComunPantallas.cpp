/*
 * Sizes and centres the touch dialogs and filters the keys typed into amount boxes.
 */
#include "ComunPantallas.h"

#include "base/ModuleUtilidades.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace PantallasOrders {

void TamanoDialogoTactil(QWidget* d) {
    QRect pantalla(0, 0, 1024, 768);
    if (QScreen* s = QApplication::primaryScreen()) pantalla = s->availableGeometry();
    const QSize tam(pantalla.width() * 4 / 5, pantalla.height() * 4 / 5);
    d->resize(tam);
    // The area's own origin is added, as it may not start at 0, 0. On 1024 x 768 the dialog is 819
    // x 614 at 102, 77.
    d->move(pantalla.x() + (pantalla.width() - tam.width()) / 2, pantalla.y() + (pantalla.height() - tam.height()) / 2);
}

bool FiltroTeclaNumerica::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
    int tecla = k->key() == Qt::Key_Backspace ? 8 : k->text().at(0).unicode();
    if (!ModuleUtilidades::ValidarTeclaNumerica(tecla, false)) return true;
    // The key was turned into a comma, so the comma is inserted here and the typed character is
    // swallowed.
    if (tecla == ',' && k->text() != QStringLiteral(",")) {
        if (auto* caja = qobject_cast<QLineEdit*>(o)) caja->insert(QStringLiteral(","));
        return true;
    }
    return false;
}

} // namespace PantallasOrders
