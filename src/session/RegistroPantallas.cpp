/*
 * Maps each caption to a factory, an optional check and a guarded pointer to its window. Abrir
 * builds the window when the pointer is empty and otherwise brings the existing one forward;
 * closing deletes the widget, which empties the pointer, so the next Abrir builds a fresh one.
 */
#include "RegistroPantallas.h"

#include <stdexcept>

void RegistroPantallas::Registrar(const QString& caption, Fabrica fabrica, std::function<bool()> antes) {
    if (Registrada(caption)) throw std::logic_error("La pantalla \"" + caption.toStdString() + "\" ya esta registrada.");
    entradas_[caption] = Entrada{std::move(fabrica), std::move(antes), nullptr};
}

void RegistroPantallas::Reemplazar(const QString& caption, Fabrica fabrica, std::function<bool()> antes) {
    entradas_[caption] = Entrada{std::move(fabrica), std::move(antes), nullptr};
}

void RegistroPantallas::Adoptar(RegistroPantallas&& otro) {
    for (auto& [caption, e] : otro.entradas_) Reemplazar(caption, std::move(e.fabrica), std::move(e.antes));
    otro.entradas_.clear();
}

QStringList RegistroPantallas::Captions() const {
    QStringList l;
    for (const auto& [caption, e] : entradas_) l << caption;
    return l;
}

bool RegistroPantallas::Abrir(const QString& caption) {
    auto it = entradas_.find(caption);
    if (it == entradas_.end()) return false;
    Entrada& e = it->second;
    // The check runs on every call, so it can also refuse to bring forward a window that is
    // already open.
    if (e.antes && !e.antes()) return false;
    if (!e.ventana) {
        e.ventana = e.fabrica();
        if (!e.ventana) return false;
        // Without this attribute close() would merely hide the widget, and the next Abrir would
        // show it again with its old contents.
        e.ventana->setAttribute(Qt::WA_DeleteOnClose);
    }
    e.ventana->show();
    e.ventana->raise();
    e.ventana->activateWindow();
    return true;
}

bool RegistroPantallas::CerrarTodas() {
    for (auto& [caption, e] : entradas_)
        if (e.ventana && !e.ventana->close()) return false;
    return true;
}

QWidget* RegistroPantallas::Abierta(const QString& caption) const {
    auto it = entradas_.find(caption);
    return it == entradas_.end() ? nullptr : it->second.ventana.data();
}

RegistroPantallas& RegistroPantallas::Global() {
    static RegistroPantallas r;
    return r;
}
