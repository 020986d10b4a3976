// Every message box, question, quantity and input box of the program goes through this
// interface. The program installs the touch dialogs; tests install a scripted responder.
#pragma once
#include <QString>
#include <memory>
#include <optional>

enum class IconoMensaje { Ninguno, Informacion, Advertencia, Error, Pregunta };
enum class BotonesMensaje { Aceptar, SiNo, AceptarCancelar, SiNoCancelar };
enum class RespuestaMensaje { Aceptar, Cancelar, Si, No };

class InteraccionUsuario {
public:
    virtual ~InteraccionUsuario() = default;
    // The standard message box: the text, a title (never empty here), an icon and buttons.
    virtual RespuestaMensaje mensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                     BotonesMensaje botones) = 0;
    // The touch message box: a question (true only for "Aceptar") or a notice; `puntos` is the text size.
    virtual bool cajaTactil(const QString& texto, const QString& titulo, bool pregunta, double puntos) = 0;
    // The touch number box: returns the quantity in the box when it closes.
    virtual double cantidad(const QString& rotulo, const QString& titulo, double inicial) = 0;
    // The same box asked for the number a box holds: the number it was closed with, the initial
    // one taken as it stood included; nothing when it was cancelled or left without a number.
    virtual std::optional<double> numero(const QString& rotulo, const QString& titulo, double inicial) {
        return cantidad(rotulo, titulo, inicial);
    }
    // A text entry; `oculta` masks what is typed (keys). Empty optional when cancelled.
    virtual std::optional<QString> entrada(const QString& rotulo, const QString& titulo, const QString& inicial,
                                           bool oculta) = 0;
    // A line saying what the station waits for while it cannot take a touch (a check on the
    // server, say); empty when the wait is over. Nothing to answer, and no box to close.
    virtual void estado(const QString& texto) { (void)texto; }
};

// The installed interaction; without one, messages go to standard error and every
// question gets its negative answer.
InteraccionUsuario& Interaccion();
void InstalarInteraccion(std::shared_ptr<InteraccionUsuario> i);
