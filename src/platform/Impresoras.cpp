/*
 * Lists printers by name, tells whether a queue can print now, and sends files to a queue. The two
 * name queries share a list function and a default name held in function-local statics: while a
 * list is installed they answer from it, otherwise from Qt. ConsultarCola and EnviarArchivoCola do
 * not look at that state and talk to CUPS.
 */
#include "Impresoras.h"

#include <QFile>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>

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
    // The list function decides, not the name: with a list installed and no default given, the
    // answer is empty, not the system's printer.
    if (Lista()) return Predeterminada();
    return QPrinterInfo::defaultPrinterName();
}

void InstalarDirectorioImpresoras(std::function<QStringList()> lista, QString predeterminada) {
    Lista() = std::move(lista);
    Predeterminada() = std::move(predeterminada);
}
EstadoCola ConsultarCola(const QString& nombre) {
    EstadoCola e;
    if (nombre.isEmpty()) return e;
    const QByteArray n = nombre.toUtf8();
    cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, n.constData(), nullptr);
    if (!d) return e;
    e.existe = true;
    // IPP printer-state 5 is "stopped"; an unknown answer counts as not accepting.
    const char* estado = cupsGetOption("printer-state", d->num_options, d->options);
    // The option texts belong to d, so they are compared before cupsFreeDests releases it.
    e.detenida = estado && QByteArray(estado).trimmed() == "5";
    const char* acepta = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
    e.aceptaTrabajos = acepta && (QByteArray(acepta) == "true" || QByteArray(acepta) == "1");
    cupsFreeDests(1, d);
    return e;
}

int EnviarArchivoCola(const QString& cola, const QString& ruta, const QString& titulo, const QString& tipo, QString* error) {
    if (!QFile::exists(ruta)) {
        if (error) *error = QStringLiteral("No existe el archivo %1").arg(ruta);
        return 0;
    }
    const QByteArray c = cola.toUtf8(), r = QFile::encodeName(ruta), t = titulo.toUtf8(), f = tipo.toUtf8();
    cups_option_t* opciones = nullptr;
    int n = 0;
    if (!f.isEmpty()) n = cupsAddOption("document-format", f.constData(), n, &opciones);
    const int trabajo = cupsPrintFile2(CUPS_HTTP_DEFAULT, c.constData(), r.constData(), t.constData(), n, opciones);
    cupsFreeOptions(n, opciones);
    if (trabajo <= 0 && error) *error = QString::fromUtf8(cupsLastErrorString());
    // Zero is the failure value callers test, so a negative result becomes 0 too.
    return std::max(trabajo, 0);
}

} // namespace plataforma
