#include "Procesos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plataforma {

namespace {

QString NombreBase(QString ruta) {
    ruta.remove(QStringLiteral(" (deleted)"));
    const qsizetype corte = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    return ruta.mid(corte + 1);
}

} // namespace

QStringList NombresProcesos() {
    QStringList nombres;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool esPid = false;
        pid.toLongLong(&esPid);
        if (!esPid) continue;
        // A process we may not inspect, or that ended meanwhile, is simply skipped.
        const QString ejecutable = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (!ejecutable.isEmpty()) nombres << NombreBase(ejecutable);
        QFile linea(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (linea.open(QIODevice::ReadOnly)) {
            const QByteArray datos = linea.read(4096);
            const QString primera = QString::fromLocal8Bit(datos.left(datos.indexOf('\0') < 0 ? datos.size() : datos.indexOf('\0')));
            if (!primera.isEmpty()) nombres << NombreBase(primera);
        }
    }
    return nombres;
}

bool ProcesoEnEjecucion(const QString& nombreEjecutable) {
    if (nombreEjecutable.isEmpty()) return false;
    for (const QString& n : NombresProcesos())
        if (n.compare(nombreEjecutable, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {
// On Linux a nice value belongs to a thread: PRIO_PROCESS with a thread's id sets that thread's.
id_t HiloActual() { return static_cast<id_t>(::syscall(SYS_gettid)); }
} // namespace

std::optional<int> NiceHiloActual() {
    // -1 is also a nice value: only errno tells a failure.
    errno = 0;
    const int actual = ::getpriority(PRIO_PROCESS, HiloActual());
    if (errno != 0) return std::nullopt;
    return actual;
}

bool CederProcesadorHiloActual() {
    constexpr int kNice = 10;
    const std::optional<int> actual = NiceHiloActual();
    if (!actual) return false;
    if (*actual >= kNice) return true;
    return ::setpriority(PRIO_PROCESS, HiloActual(), kNice) == 0;
}

} // namespace plataforma
