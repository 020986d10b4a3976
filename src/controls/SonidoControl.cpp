#include "SonidoControl.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace SonidoControl {

QString RutaSonido(const QString& nombre) {
    if (nombre.trimmed().isEmpty()) return {};
    const QFileInfo archivo(QDir::current(), nombre);  // an absolute name stays as it is
    return archivo.isFile() ? archivo.absoluteFilePath() : QString();
}

void Reproducir(QObject* duenio, const QString& clave, const QString& nombre) {
    const QString ruta = RutaSonido(nombre);
    if (ruta.isEmpty()) return;
    auto* efecto = duenio->findChild<QSoundEffect*>(clave, Qt::FindDirectChildrenOnly);
    if (!efecto) {
        efecto = new QSoundEffect(duenio);
        efecto->setObjectName(clave);
    }
    // The file is decoded once per source; replaying the same file reuses it.
    const QUrl fuente = QUrl::fromLocalFile(ruta);
    if (efecto->source() != fuente) efecto->setSource(fuente);
    efecto->play();
}

} // namespace SonidoControl
