#include "EncuadreVentana.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace controles {

namespace {
constexpr int kMarcoAncho = 16;  // two borders
constexpr int kMarcoAlto = 40;   // a title bar and the borders
} // namespace

void EncuadrarVentana(QWidget* ventana, QSize deseado, const QRect& area) {
    if (!ventana || !area.isValid()) return;
    // The frame the window manager adds (title bar, borders) counts against the area; before
    // the window is first shown it is not known yet, so room for a usual one is kept.
    QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
    if (marco.isEmpty()) marco = QSize(kMarcoAncho, kMarcoAlto);
    const QSize libre = (area.size() - marco).expandedTo(QSize(1, 1));
    deseado = deseado.expandedTo(ventana->minimumSize());
    const QSize tam = deseado.isValid() && !deseado.isEmpty() ? deseado.boundedTo(libre) : libre;
    ventana->resize(tam);
    const QSize total = tam + marco;
    ventana->move(area.x() + (area.width() - total.width()) / 2, area.y() + (area.height() - total.height()) / 2);
}

void EncuadrarEnPantalla(QWidget* ventana, QSize deseado) {
    if (!ventana) return;
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (pantalla) EncuadrarVentana(ventana, deseado, pantalla->availableGeometry());
}

} // namespace controles
