// The printers installed on this machine, by name (CUPS queues), and the default one.
#pragma once
#include <QStringList>
#include <functional>

namespace plataforma {
QStringList ImpresorasInstaladas();
QString ImpresoraPredeterminada();
// Tests replace the directory with a fixed list; an empty function brings back the real one.
void InstalarDirectorioImpresoras(std::function<QStringList()> lista, QString predeterminada = {});
} // namespace plataforma
