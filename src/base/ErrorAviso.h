// A refusal a data class explains in the user's own words (a group without free codes, a number
// two people share). The data class throws it; the action's error boundary rolls back and shows
// the text as it is, with its icon and title.
#pragma once
#include "InteraccionUsuario.h"

#include <QString>
#include <stdexcept>

class ErrorAviso : public std::runtime_error {
public:
    explicit ErrorAviso(const QString& texto, IconoMensaje icono = IconoMensaje::Advertencia, const QString& titulo = {})
        : std::runtime_error(texto.toStdString()), texto_(texto), icono_(icono), titulo_(titulo) {}
    const QString& texto() const { return texto_; }
    IconoMensaje icono() const { return icono_; }
    // Empty for the application's title.
    const QString& titulo() const { return titulo_; }

private:
    QString texto_;
    IconoMensaje icono_;
    QString titulo_;
};
