/*
 * Passes notices, questions and input requests to one shared interaction object, which answers on
 * the console until InstalarInteraccion replaces it. The ModuleMsg functions settle the title,
 * font size and mask first, then return the object's answer. Touch boxes without a title take the
 * establishment's name, standard boxes the application's.
 */
#include "ModuleMsg.h"
#include "ConfiguracionPrimera.h"
#include "ModuleInboxPw.h"

#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// Used until the program or a test installs its own: nothing waits for a user.
class InteraccionConsola : public InteraccionUsuario {
public:
    // Picks the declining answer wherever the buttons offer one, so an unattended run confirms
    // nothing.
    RespuestaMensaje mensaje(const QString& texto, const QString& titulo, IconoMensaje, BotonesMensaje b) override {
        escribir(titulo, texto);
        switch (b) {
        case BotonesMensaje::Aceptar: return RespuestaMensaje::Aceptar;
        case BotonesMensaje::AceptarCancelar: return RespuestaMensaje::Cancelar;
        default: return RespuestaMensaje::No;
        }
    }
    bool cajaTactil(const QString& texto, const QString& titulo, bool, double) override {
        escribir(titulo, texto);
        return false;
    }
    double cantidad(const QString& rotulo, const QString& titulo, double inicial) override {
        escribir(titulo, rotulo);
        return inicial;
    }
    std::optional<QString> entrada(const QString& rotulo, const QString& titulo, const QString&, bool) override {
        escribir(titulo, rotulo);
        return std::nullopt;
    }

private:
    static void escribir(const QString& titulo, const QString& texto) {
        QTextStream(stderr) << titulo << ": " << texto << Qt::endl;
    }
};

// Built on first use, so it is ready even for calls made during static initialisation. Returning
// the pointer by reference lets InstalarInteraccion replace it.
std::shared_ptr<InteraccionUsuario>& InteraccionActual() {
    static std::shared_ptr<InteraccionUsuario> i = std::make_shared<InteraccionConsola>();
    return i;
}

QString TituloTactil(const QString& titulo) {
    return titulo.isEmpty() ? PrimeraConfiguracion().NombreEstablecimiento : titulo;
}

} // namespace

InteraccionUsuario& Interaccion() { return *InteraccionActual(); }
void InstalarInteraccion(std::shared_ptr<InteraccionUsuario> i) {
    // A null argument brings the console back, which keeps the dereference in Interaccion valid.
    InteraccionActual() = i ? std::move(i) : std::make_shared<InteraccionConsola>();
}

namespace ModuleMsg {

QString TituloAplicacion() { return QStringLiteral("Tessmar POS"); }

bool MsgPregunta(const QString& texto, const QString& titulo) {
    return Interaccion().cajaTactil(texto, TituloTactil(titulo), true, kPuntosNormal);
}

void MsgAviso(const QString& texto, const QString& titulo) {
    // A text of exactly 50 characters still gets the normal size.
    const double puntos = texto.size() > kLargoAvisoNormal ? kPuntosLargo : kPuntosNormal;
    Interaccion().cajaTactil(texto, TituloTactil(titulo), false, puntos);
}

void MsgEstado(const QString& texto) { Interaccion().estado(texto); }

double MsgCantidad(const QString& rotulo, const QString& titulo, double inicial) {
    return Interaccion().cantidad(rotulo, TituloTactil(titulo), inicial);
}

std::optional<double> MsgNumero(const QString& rotulo, const QString& titulo, double inicial) {
    return Interaccion().numero(rotulo, TituloTactil(titulo), inicial);
}

std::optional<QString> MsgEntrada(const QString& rotulo, const QString& titulo, const QString& inicial) {
    // The mask is taken before the box opens, so a cancelled box uses it up too.
    return Interaccion().entrada(rotulo, titulo.isEmpty() ? TituloAplicacion() : titulo, inicial,
                                 ModuleInboxPw::TomarMascara());
}

RespuestaMensaje MsgCaja(const QString& texto, IconoMensaje icono, BotonesMensaje botones, const QString& titulo) {
    return Interaccion().mensaje(texto, titulo.isEmpty() ? TituloAplicacion() : titulo, icono, botones);
}

QString TextoError(int numero, const QString& descripcion, const QString& procedimiento, const QString& clase) {
    // The three texts go in with a single call, so a "%3" inside the description is left as it is
    // and not filled in.
    return QStringLiteral("Error %1 (%2) in procedure %3 of Módulo de clase %4")
        .arg(numero).arg(descripcion, procedimiento, clase);
}

} // namespace ModuleMsg
