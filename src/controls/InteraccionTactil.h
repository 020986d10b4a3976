// How the program talks to the user on a touch station: standard message boxes, the
// touch message and number boxes, and a small text entry dialog.
#pragma once
#include "base/InteraccionUsuario.h"

#include <QLabel>
#include <memory>

class InteraccionTactil : public InteraccionUsuario {
public:
    RespuestaMensaje mensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                             BotonesMensaje botones) override;
    bool cajaTactil(const QString& texto, const QString& titulo, bool pregunta, double puntos) override;
    double cantidad(const QString& rotulo, const QString& titulo, double inicial) override;
    std::optional<double> numero(const QString& rotulo, const QString& titulo, double inicial) override;
    std::optional<QString> entrada(const QString& rotulo, const QString& titulo, const QString& inicial,
                                   bool oculta) override;
    // A plain line over the screen and the wait cursor, painted at once: the screen's thread is
    // the one waiting, so no event loop runs to paint it later.
    void estado(const QString& texto) override;

private:
    std::unique_ptr<QLabel> estado_;
};
