// Which programs are running on this machine, by executable name (read from /proc), and the
// calling thread's share of the processor. Nothing here ever stops a process.
#pragma once
#include <QStringList>

#include <optional>

namespace plataforma {
// Executable base names of the running processes that can be inspected: the file the
// process runs and the first word of its command line (also a Windows path under an emulator).
QStringList NombresProcesos();
// True when a running process has exactly this executable base name, in any letter case.
// A path, or a name without its extension, matches nothing.
bool ProcesoEnEjecucion(const QString& nombreEjecutable);
// Gives the calling thread a smaller share of the processor than the program's other threads
// (a nice value of 10: about a tenth of a core a busy thread of normal priority leaves it), for
// work nobody waits for yet, so that on a till of two cores it never takes a core from the work
// the user is waiting for. It is never raised again. False when the system refused.
bool CederProcesadorHiloActual();
// The calling thread's nice value (0 normal, up to 19 the least share); none when the system
// does not tell it.
std::optional<int> NiceHiloActual();
} // namespace plataforma
