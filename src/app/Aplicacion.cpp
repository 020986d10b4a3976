#include "Aplicacion.h"

#include "base/LimiteErrores.h"

bool EntregarProtegido(const QString& donde, const std::function<bool()>& entrega) {
    // An event delivered inside a unit (a progress callback lets events run) leaves that unit alone.
    const int entrada = LimiteErrores::NivelesAlEntrar();
    bool r = false;
    try {
        r = entrega();
    } catch (...) {
        LimiteErrores::InformarExcepcionActual(donde, entrada);
    }
    if (entrada == 0) LimiteErrores::AvisarPendientes();
    return r;
}

bool AplicacionTessmar::notify(QObject* receptor, QEvent* evento) {
    return EntregarProtegido(receptor ? QString::fromLatin1(receptor->metaObject()->className()) : QStringLiteral("Tessmar POS"),
                             [&] { return QApplication::notify(receptor, evento); });
}
