// The real desktop: Qt's desktop services to open, the CUPS "lp" command to print (no shell,
// the path goes as one argument), and the application clipboard.
#include "Escritorio.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

class EscritorioReal : public Escritorio {
public:
    bool abrirArchivo(const QString& ruta) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()));
    }
    bool imprimirArchivo(const QString& ruta, QString* error) override { return imprimirArchivoEn(ruta, QString(), error); }
    bool imprimirArchivoEn(const QString& ruta, const QString& cola, QString* error) override {
        if (!QFileInfo(ruta).isFile()) {
            if (error) *error = QStringLiteral("No existe el archivo %1").arg(ruta);
            return false;
        }
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        if (lp.isEmpty()) {
            if (error) *error = QStringLiteral("No hay un servicio de impresión instalado (lp)");
            return false;
        }
        QProcess p;
        // The queue the settings name; without one, the system's default.
        QStringList argumentos;
        if (!cola.isEmpty()) argumentos << QStringLiteral("-d") << cola;
        argumentos << QStringLiteral("--") << QFileInfo(ruta).absoluteFilePath();
        p.start(lp, argumentos);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (error) *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            return false;
        }
        return true;
    }
    void copiarAlPortapapeles(const QString& texto) override {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            app->clipboard()->clear();
            app->clipboard()->setText(texto);
        }
    }
    QString textoPortapapeles() override {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return app->clipboard()->text();
        return {};
    }
};

std::shared_ptr<Escritorio>& Actual() {
    static std::shared_ptr<Escritorio> e = std::make_shared<EscritorioReal>();
    return e;
}

} // namespace

Escritorio& EscritorioActual() { return *Actual(); }

void InstalarEscritorio(std::shared_ptr<Escritorio> e) {
    Actual() = e ? std::move(e) : std::make_shared<EscritorioReal>();
}

namespace {
// The mode of the name itself, a link not followed; false when there is nothing.
bool Estado(const QString& ruta, struct stat* st) { return ::lstat(QFile::encodeName(ruta).constData(), st) == 0; }
} // namespace

bool EstrecharArchivo(const QString& ruta) {
    // Opened without following a link, and changed through that descriptor: a link swapped in
    // meanwhile is never the file changed.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    ::close(fd);
    return ok;
}

bool CrearCarpetaPrivada(const QString& ruta) {
    const QString absoluta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    struct stat st {};
    if (Estado(absoluta, &st)) {
        if (!S_ISDIR(st.st_mode)) return false;  // a link, or a file, at the folder's name
        if ((st.st_mode & 077) == 0) return true;
        // A folder an older version made readable by all: it and its files become this account's.
        if (::chmod(QFile::encodeName(absoluta).constData(), st.st_mode & 0700) != 0) return false;
        const QDir dir(absoluta);
        for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
            EstrecharArchivo(dir.filePath(nombre));
        return true;
    }
    if (!QDir().mkpath(QFileInfo(absoluta).path())) return false;
    // Made in one step with its mode, so it is never readable by others, even for a moment.
    if (::mkdir(QFile::encodeName(absoluta).constData(), 0700) == 0) return true;
    return errno == EEXIST && Estado(absoluta, &st) && S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0;
}

bool CrearArchivoPrivado(const QString& ruta) {
    // Made in one step with its mode, like the folder: its contents are never readable by others.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool PrepararArchivoPrivado(const QString& ruta) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    ::close(fd);
    return ok;
}

} // namespace plataforma
