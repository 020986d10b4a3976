#include "Impresoras.h"

#include <QPrinterInfo>

namespace plataforma {
namespace {
std::function<QStringList()>& Lista() {
    static std::function<QStringList()> f;
    return f;
}
QString& Predeterminada() {
    static QString p;
    return p;
}
} // namespace

QStringList ImpresorasInstaladas() {
    if (Lista()) return Lista()();
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresoraPredeterminada() {
    if (Lista()) return Predeterminada();
    return QPrinterInfo::defaultPrinterName();
}

void InstalarDirectorioImpresoras(std::function<QStringList()> lista, QString predeterminada) {
    Lista() = std::move(lista);
    Predeterminada() = std::move(predeterminada);
}
} // namespace plataforma
