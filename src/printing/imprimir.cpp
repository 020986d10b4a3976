// Printer choice for each kind of document, the printer table of the preparation areas and
// the current printer of the station.
#include "imprimir.h"
#include "Dispositivos.h"
#include "DocumentosPdf.h"

#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "platform/Impresoras.h"

#include <algorithm>

namespace {
int& Actual() {
    static int indice = 0;
    return indice;
}
const QString kNinguna = QStringLiteral("Ninguna");
} // namespace

imprimir::imprimir() : c_(ConexionBD()) {}
imprimir::imprimir(clsConnAdmin& conexion) : c_(conexion) {}

QString imprimir::NombreImpresoraActual() {
    const QStringList lista = plataforma::ImpresorasInstaladas();
    return Actual() >= 0 && Actual() < lista.size() ? lista[Actual()] : QString();
}

void imprimir::SeleccionarImpresora(int indice) { Actual() = indice; }

int imprimir::BuscarImpresoraNombre(const QString& valor) {
    const int i = static_cast<int>(plataforma::ImpresorasInstaladas().indexOf(valor));
    return i < 0 ? 0 : i;
}

int imprimir::ImpresoraPredeterminada() {
    const QString nombre = plataforma::ImpresoraPredeterminada();
    return nombre.isEmpty() ? 0 : BuscarImpresoraNombre(nombre);
}

int imprimir::BuscarImpresora(const QString& valor) {
    const auto& e = Estado();
    const QString buscado = valor == QStringLiteral("Comanda") ? e.ImprimirComandaEn : e.ImprimirFacturaEn;
    const int i = buscado.isEmpty() ? -1 : static_cast<int>(plataforma::ImpresorasInstaladas().indexOf(buscado));
    return i >= 0 ? i : ImpresoraPredeterminada();
}

bool imprimir::HayImpresora() { return !plataforma::ImpresorasInstaladas().isEmpty(); }

std::vector<RegImpresoraArea> imprimir::ListaImpresoras() {
    struct Fila {
        QString negocio, impresora, respaldo;
    };
    std::vector<Fila> filas;
    {
        auto rs = DAO_XX0100().RsListaImpresoras();
        for (; !rs.Eof(); rs.MoveNext())
            filas.push_back({rs.Texto(QStringLiteral("NEGOCIO")), rs.Texto(QStringLiteral("DESCRIPCION")),
                             rs.Texto(QStringLiteral("VR"))});
    }
    std::vector<RegImpresoraArea> tabla;
    if (filas.empty()) {
        RegImpresoraArea r;
        r.Impresora = QString::number(BuscarImpresora(QStringLiteral("Facturas")));
        tabla.push_back(r);
        return tabla;
    }
    // Areas print in the order of their printer's name.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        return QString::compare(a.impresora, b.impresora, Qt::CaseInsensitive) < 0;
    });
    const QStringList instaladas = plataforma::ImpresorasInstaladas();
    for (const auto& f : filas) {
        if (f.impresora == kNinguna) continue;
        RegImpresoraArea r;
        // An area whose printer was never chosen (a new database lists its areas so) prints
        // on the invoice printer, as a station without any area table does.
        const int factura = BuscarImpresora(QStringLiteral("Facturas"));
        r.Impresora = f.impresora.trimmed().isEmpty() ? instaladas.value(factura, QString::number(factura)) : f.impresora;
        r.Respaldo = f.respaldo == kNinguna ? QString() : f.respaldo;
        r.Negocio = f.negocio;
        // An area without a backup keeps its entry: its tickets fall to the invoice printer.
        const int respaldo = r.Respaldo.isEmpty() ? -1 : static_cast<int>(instaladas.indexOf(r.Respaldo));
        r.IndiceRespaldo = r.Respaldo.isEmpty() ? -1 : std::max(respaldo, 0);
        const int propia = static_cast<int>(instaladas.indexOf(r.Impresora));
        r.IndiceImpresora = propia >= 0 ? propia : std::max(r.IndiceRespaldo, 0);
        tabla.push_back(r);
    }
    return tabla;
}

int imprimir::CortePalabras(const QString& texto, int ancho) {
    if (texto.isEmpty()) return 0;  // no words at all
    int n = 0;
    for (const QString& pieza : texto.split(u' ')) {
        if (n + pieza.size() >= ancho) break;
        n += static_cast<int>(pieza.size()) + 1;
    }
    return n;
}

int imprimir::ColumnaDerecha(const QString& texto, int ancho) { return ancho - static_cast<int>(texto.trimmed().size()); }

int imprimir::ColumnaValor(Moneda valor) {
    const double v = valor.aDouble();
    if (v > 9 && v <= 99) return 35;
    if (v > 99 && v <= 999) return 34;
    if (v > 999 && v <= 9999) return 32;
    if (v > 9999 && v <= 99999) return 31;
    if (v > 99999 && v <= 999999) return 30;
    if (v > 999999 && v <= 9999999) return 28;
    return 0;
}

bool imprimir::TerminarDocumento(const QString& clase) {
    DocumentoImpreso d = hoja_.Terminar();
    d.clase = clase;
    const QString nombre = NombreImpresoraActual();
    // No printer at all: the document goes to the documents folder (the device of no name), so
    // that a closing keeps it with the rest until the closing is stored.
    if (nombre.isEmpty() && HayImpresora()) return false;
    auto dispositivo = CrearDispositivo(nombre);
    const bool hecho = dispositivo && dispositivo->Disponible() && dispositivo->Enviar(d);
    if (hecho && nombre.isEmpty()) DocumentosPdf::Avisar(true, {});
    return hecho;
}

bool imprimir::TerminarDocumento(const QString& clase, long long numero, const QString& descripcion) {
    fallo_.clear();
    rutaPdf_.clear();
    DocumentoImpreso d = hoja_.Terminar();
    d.clase = clase;
    const QString nombre = NombreImpresoraActual();
    if (nombre.isEmpty() && !HayImpresora()) {
        // No printer at all: the document is kept where the user can open or print it later.
        QString titulo = descripcion;
        if (!titulo.isEmpty()) titulo[0] = titulo[0].toUpper();
        rutaPdf_ = DocumentosPdf::Guardar(d, clase, numero, titulo);
        if (rutaPdf_.isEmpty())
            fallo_ = QStringLiteral("No hay impresora instalada y no se pudo guardar %1 como PDF en la carpeta %2.")
                         .arg(descripcion, DocumentosPdf::Carpeta());
        return !rutaPdf_.isEmpty();
    }
    auto dispositivo = nombre.isEmpty() ? nullptr : CrearDispositivo(nombre);
    if (dispositivo && dispositivo->Disponible() && dispositivo->Enviar(d)) return true;
    fallo_ = QStringLiteral("La impresora \"%1\" no imprimió %2. Revise que esté encendida, conectada y con papel, y vuelva a "
                            "imprimirlo.")
                 .arg(nombre, descripcion);
    return false;
}

bool imprimir::ProbarImpresora(const RegImpresoraArea& area, int indice, const QStringList& rechazadas) {
    // A printer that refused a job when it was sent is down for this pass, as one that does not answer.
    const auto utilizable = [&rechazadas] {
        if (rechazadas.contains(NombreImpresoraActual())) return false;
        auto d = CrearDispositivo(NombreImpresoraActual());
        return d && d->Disponible();
    };
    SeleccionarImpresora(indice);
    if (utilizable()) {
        hoja_.Linea({});
        return true;
    }
    // The document and the till name the printer that failed: the one that took over is known
    // by whoever picks the paper up.
    QStringList fallidas{NombreImpresoraActual()};
    if (area.IndiceRespaldo >= 0) {
        SeleccionarImpresora(area.IndiceRespaldo);
        if (utilizable()) {
            hoja_.Linea({});
            hoja_.Linea(QStringLiteral("Error en Impresora ") + fallidas.front());
            AnotarRespaldo(area, fallidas, NombreImpresoraActual());
            return true;
        }
        if (!fallidas.contains(NombreImpresoraActual())) fallidas << NombreImpresoraActual();
    }
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    if (!utilizable()) return false;
    for (const QString& f : fallidas) hoja_.Linea(QStringLiteral("Error en Impresora ") + f);
    AnotarRespaldo(area, fallidas, NombreImpresoraActual());
    return true;
}

void imprimir::AnotarRespaldo(const RegImpresoraArea& area, const QStringList& fallidas, const QString& suplente) {
    QStringList nombres;
    for (const QString& f : fallidas) nombres << u'"' + f + u'"';
    const QString enArea = area.Negocio.isEmpty() ? QString() : QStringLiteral(" (") + area.Negocio + u')';
    const QString aviso = (nombres.size() == 1 ? QStringLiteral("La impresora %1%2 no respondió")
                                               : QStringLiteral("Las impresoras %1%2 no respondieron"))
                              .arg(nombres.join(QStringLiteral(" y ")), enArea) +
                          QStringLiteral(": se imprimió en \"%1\". Revise que esté encendida, conectada y con papel.").arg(suplente);
    if (!avisos_.contains(aviso)) avisos_ << aviso;
}
