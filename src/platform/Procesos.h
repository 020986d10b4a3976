// Which programs are running on this machine, by executable name (read from /proc).
// Nothing here ever stops a process.
#pragma once
#include <QStringList>

namespace plataforma {
// Executable base names of the running processes that can be inspected: the file the
// process runs and the first word of its command line (also a Windows path under an emulator).
QStringList NombresProcesos();
// True when a running process has exactly this executable base name, in any letter case.
// A path, or a name without its extension, matches nothing.
bool ProcesoEnEjecucion(const QString& nombreEjecutable);
} // namespace plataforma
