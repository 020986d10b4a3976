// The time zone the process reads its local time in.
#pragma once
#include <QString>

namespace plataforma {

// The zone a link such as /etc/localtime names: what follows "zoneinfo/" in its target
// ("America/Bogota"), when that is a zone; empty for anything else.
QString ZonaDelEnlace(const QString& enlace);

// Names the system's zone in TZ when nothing set it: without TZ the C library looks at
// /etc/localtime again at every reading of the local time, a call to the file system each time
// (a sale reads the clock some twenty times). With it the zone is read once. The local time is the
// same; a zone changed on the computer while the program runs is followed at its next start.
// Called once at start-up, before any thread reads the clock.
void FijarZonaHoraria(const QString& enlace = QStringLiteral("/etc/localtime"));

} // namespace plataforma
