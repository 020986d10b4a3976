// Screens the option menu opens, registered by caption by the subsystem that owns each one.
// Every screen has one instance for the whole session: choosing it again brings it forward.
#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

class RegistroPantallas {
public:
    using Fabrica = std::function<QWidget*()>;
    // `antes` runs first and may refuse the opening (it shows its own message). A caption
    // already registered is refused (std::logic_error): a second screen under one caption would
    // silently take the first one's place.
    void Registrar(const QString& caption, Fabrica fabrica, std::function<bool()> antes = {});
    // Puts another screen under a registered caption (or a new one) on purpose.
    void Reemplazar(const QString& caption, Fabrica fabrica, std::function<bool()> antes = {});
    // Takes every caption of `otro`, replacing the screens of the captions this one had.
    void Adoptar(RegistroPantallas&& otro);
    QStringList Captions() const;
    bool Registrada(const QString& caption) const { return entradas_.count(caption) > 0; }
    // Opens or brings forward the caption's screen; false when none is registered or it was refused.
    bool Abrir(const QString& caption);
    // Closes every screen opened in this session (log-out, the main window's close). False when a
    // screen refused to close (its user chose to stay): that screen and the session stay.
    bool CerrarTodas();
    QWidget* Abierta(const QString& caption) const;

    static RegistroPantallas& Global();

private:
    struct Entrada {
        Fabrica fabrica;
        std::function<bool()> antes;
        QPointer<QWidget> ventana;
    };
    std::map<QString, Entrada> entradas_;
};
