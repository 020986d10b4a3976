/*
 * Keeps two process-wide registries, panel factories by name and menu actions by menu and caption,
 * which modules fill and the screen reads; no lock guards them, so register and look up from one
 * thread.
 */
#include "PanelesRMes.h"

#include <QHash>
#include <vector>

namespace panelesrmes {

namespace {

struct AccionMenu {
    QString menu, caption;
    Accion accion;
};

// The map is built on the first call, so a registration made during static initialisation still
// finds it ready.
QHash<QString, Fabrica>& Paneles() {
    static QHash<QString, Fabrica> p;
    return p;
}

std::vector<AccionMenu>& Acciones() {
    static std::vector<AccionMenu> a;
    return a;
}

} // namespace

void RegistrarPanel(const QString& nombre, Fabrica fabrica) { Paneles().insert(nombre, std::move(fabrica)); }

QWidget* CrearPanel(const QString& nombre, QWidget* padre) {
    const auto it = Paneles().constFind(nombre);
    // A name registered with an empty function counts for HayPanel but gives nullptr here.
    return it == Paneles().constEnd() || !*it ? nullptr : (*it)(padre);
}

bool HayPanel(const QString& nombre) { return Paneles().contains(nombre); }

void RegistrarAccion(const QString& menu, const QString& caption, Accion accion) {
    // A repeated menu and caption swaps the function in place, so the entry keeps its position in
    // the menu.
    for (auto& a : Acciones())
        if (a.menu == menu && a.caption == caption) {
            a.accion = std::move(accion);
            return;
        }
    Acciones().push_back({menu, caption, std::move(accion)});
}

QStringList AccionesDe(const QString& menu) {
    QStringList l;
    for (const auto& a : Acciones())
        if (a.menu == menu) l << a.caption;
    return l;
}

bool EjecutarAccion(const QString& menu, const QString& caption, QWidget* pantalla) {
    for (const auto& a : Acciones())
        if (a.menu == menu && a.caption == caption && a.accion) {
            a.accion(pantalla);
            return true;
        }
    return false;
}

void Limpiar() {
    Paneles().clear();
    Acciones().clear();
}

} // namespace panelesrmes
