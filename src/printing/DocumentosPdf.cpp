// The documents folder of a station without printers.
#include "DocumentosPdf.h"
#include "platform/Escritorio.h"
#include "platform/Procesos.h"
#include "Dispositivos.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <mutex>

namespace DocumentosPdf {
namespace {
struct Sesion {
    std::mutex m;
    QString carpeta;     // set by tests; empty: the program's
    bool guardado = false;  // a document was kept this session
    bool avisado = false;   // and the user was told where
};
Sesion& S() {
    static Sesion s;
    return s;
}
} // namespace

QString Carpeta() {
    {
        std::lock_guard l(S().m);
        if (!S().carpeta.isEmpty()) return S().carpeta;
    }
    return ModuleUtilidades::RutaAplicacion() + QStringLiteral("/documentos");
}

void FijarCarpeta(const QString& carpeta) {
    std::lock_guard l(S().m);
    S().carpeta = carpeta;
}

namespace {

// Takes a free name for the document and creates its file, under the lock, so that documents
// written at the same time never share a name and keep the order they were given.
QString ReservarRuta(const QString& carpeta, const QString& clase, long long numero) {
    QString base = clase;
    base.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    if (base.isEmpty()) base = QStringLiteral("documento");
    // Reports have no number of their own.
    if (numero > 0) base += QStringLiteral("-%1").arg(numero);
    base += u'-' + Reloj::Ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(carpeta);
    QString ruta = dir.filePath(base + QStringLiteral(".pdf"));
    const auto tomado = [](const QString& r) { return QFileInfo::exists(r) || QFileInfo(r).isSymLink(); };
    std::lock_guard l(S().m);
    for (int n = 2; tomado(ruta); ++n) ruta = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    return plataforma::PrepararArchivoPrivado(ruta) ? ruta : QString();
}

// Threads of their own for writing documents, kept for the life of the program: a thread's
// fonts are set up the first time it writes, not for every closing.
QThreadPool& NuevoPool() {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(3);
    pool->setExpiryTimeout(-1);
    return *pool;
}
// The writers a user waits for.
QThreadPool& Pool() {
    static QThreadPool& p = NuevoPool();
    return p;
}
// The drawings ahead, which nobody waits for yet: they yield the processor to the closing that
// queued them (on a till of two cores, three drawings at the closing's priority took its core).
// A writer waiting for a drawing never sits in the drawing's own queue: the writers have theirs.
QThreadPool& PoolAnticipado() {
    static QThreadPool& p = NuevoPool();
    return p;
}

QString Escribir(const QString& ruta, const DocumentoImpreso& documento, const QString& titulo) {
    if (ruta.isEmpty()) return {};
    if (!EscribirPdf(ruta, documento, titulo)) {
        if (!QFileInfo(ruta).isSymLink()) QFile::remove(ruta);
        return {};
    }
    return ruta;
}

void Guardado() {
    std::lock_guard l(S().m);
    S().guardado = true;
}

} // namespace

void Anticipar(DocumentoImpreso& documento, const QString& titulo) {
    documento.anticipado.reset();
    auto promesa = std::make_shared<std::promise<QByteArray>>();
    auto anticipado = std::make_shared<const PdfAnticipado>(titulo, promesa->get_future().share());
    // The drawing works on its own copy of the lines: the caller may change or drop its document.
    PoolAnticipado().start([promesa, copia = documento, titulo]() noexcept {
        // Once per thread: its threads do nothing else.
        static thread_local const bool cedido = plataforma::CederProcesadorHiloActual();
        (void)cedido;
        try {
            promesa->set_value(PdfEnMemoria(copia, titulo));
        } catch (...) {
            promesa->set_value({});
        }
    });
    documento.anticipado = std::move(anticipado);
}

QString Guardar(const DocumentoImpreso& documento, const QString& clase, long long numero, const QString& titulo) {
    const QString carpeta = Carpeta();
    if (!plataforma::CrearCarpetaPrivada(carpeta)) return {};
    const QString ruta = Escribir(ReservarRuta(carpeta, clase, numero), documento, titulo);
    if (!ruta.isEmpty()) Guardado();
    return ruta;
}

std::vector<QString> GuardarVarios(const std::vector<PorGuardar>& documentos) {
    std::vector<QString> rutas(documentos.size());
    const QString carpeta = Carpeta();
    if (documentos.empty() || !plataforma::CrearCarpetaPrivada(carpeta)) return rutas;
    // The names are taken in the given order; the files, each on its own, are written at once.
    for (size_t i = 0; i < documentos.size(); ++i) rutas[i] = ReservarRuta(carpeta, documentos[i].clase, documentos[i].numero);
    std::atomic<size_t> siguiente{0};
    // Nothing may leave a writer early: the others use this frame until the last one is done.
    const auto trabajar = [&]() noexcept {
        for (size_t i; (i = siguiente++) < documentos.size();) {
            try {
                rutas[i] = Escribir(rutas[i], *documentos[i].documento, documentos[i].titulo);
            } catch (...) {
                if (!QFileInfo(rutas[i]).isSymLink()) QFile::remove(rutas[i]);
                rutas[i].clear();
            }
        }
    };
    const size_t hilos = std::min(documentos.size(), static_cast<size_t>(Pool().maxThreadCount()) + 1);
    std::latch hechos(static_cast<std::ptrdiff_t>(hilos - 1));
    for (size_t i = 1; i < hilos; ++i) Pool().start([&] {
            trabajar();
            hechos.count_down();
        });
    trabajar();
    hechos.wait();
    if (std::any_of(rutas.begin(), rutas.end(), [](const QString& r) { return !r.isEmpty(); })) Guardado();
    return rutas;
}

QString AvisoPendiente() {
    bool decir = false;
    {
        std::lock_guard l(S().m);
        decir = S().guardado && !S().avisado;
        if (decir) S().avisado = true;
    }
    if (!decir) return {};
    return QStringLiteral("No hay impresora instalada: las facturas, cuentas, recibos, comandas, cierres e informes se "
                          "guardan como PDF en "
                          "la carpeta %1 . Agregue una impresora en CUPS (http://localhost:631 o la configuración de "
                          "impresoras del sistema) para imprimirlos.")
        .arg(QDir::toNativeSeparators(Carpeta()));
}

void ReiniciarAviso() {
    std::lock_guard l(S().m);
    S().guardado = false;
    S().avisado = false;
}

void Avisar(bool hecho, const QString& fallo) {
    const QString titulo = PrimeraConfiguracion().NombreEstablecimiento;
    if (!hecho && !fallo.isEmpty()) ModuleMsg::MsgCaja(fallo, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, titulo);
    if (const QString aviso = AvisoPendiente(); !aviso.isEmpty())
        ModuleMsg::MsgCaja(aviso, IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
}

} // namespace DocumentosPdf

PdfAnticipado::~PdfAnticipado() {
    if (bytes_.valid()) bytes_.wait();
}

QByteArray PdfAnticipado::Bytes(const QString& titulo) const {
    if (titulo != titulo_ || !bytes_.valid()) return {};
    return bytes_.get();
}

bool PdfAnticipado::Listo() const {
    return bytes_.valid() && bytes_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
