// The printers installed on this machine, by name (CUPS queues), and the default one.
#pragma once
#include <QStringList>
#include <functional>

namespace plataforma {
QStringList ImpresorasInstaladas();
QString ImpresoraPredeterminada();
// Tests replace the directory with a fixed list; an empty function brings back the real one.
void InstalarDirectorioImpresoras(std::function<QStringList()> lista, QString predeterminada = {});

// What the print scheduler says of a queue now. A stopped queue holds every job, and one that
// does not accept jobs refuses them: neither prints a document sent to it now.
struct EstadoCola {
    bool existe = false, detenida = false, aceptaTrabajos = false;
    bool Lista() const { return existe && !detenida && aceptaTrabajos; }
};
EstadoCola ConsultarCola(const QString& nombre);
// Sends a file to that queue as one job of the given type ("application/pdf"; empty lets the
// scheduler tell it). The number of the job the scheduler created; 0 with the reason in
// `error` when it created none.
int EnviarArchivoCola(const QString& cola, const QString& ruta, const QString& titulo, const QString& tipo, QString* error);
} // namespace plataforma
