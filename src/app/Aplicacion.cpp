#include "Aplicacion.h"

#include "base/LimiteErrores.h"

bool EntregarProtegido(const QString& donde, const std::function<bool()>& entrega) {
    try {
        return entrega();
    } catch (...) {
        LimiteErrores::InformarExcepcionActual(donde);
        return false;
    }
}

bool AplicacionTessmar::notify(QObject* receptor, QEvent* evento) {
    return EntregarProtegido(receptor ? QString::fromLatin1(receptor->metaObject()->className()) : QStringLiteral("Tessmar POS"),
                             [&] { return QApplication::notify(receptor, evento); });
}
