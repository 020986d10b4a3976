// The documents folder of a station without printers.
#include "DocumentosPdf.h"
#include "platform/Escritorio.h"
#include "Dispositivos.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

QString Guardar(const DocumentoImpreso& documento, const QString& clase, long long numero, const QString& titulo) {
    const QString carpeta = Carpeta();
    if (!plataforma::CrearCarpetaPrivada(carpeta)) return {};
    QString base = clase;
    base.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    if (base.isEmpty()) base = QStringLiteral("documento");
    // Reports have no number of their own.
    if (numero > 0) base += QStringLiteral("-%1").arg(numero);
    base += u'-' + Reloj::Ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(carpeta);
    QString ruta = dir.filePath(base + QStringLiteral(".pdf"));
    const auto tomado = [](const QString& r) { return QFileInfo::exists(r) || QFileInfo(r).isSymLink(); };
    for (int n = 2; tomado(ruta); ++n) ruta = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    if (!EscribirPdf(ruta, documento, titulo)) {
        if (!QFileInfo(ruta).isSymLink()) QFile::remove(ruta);
        return {};
    }
    std::lock_guard l(S().m);
    S().guardado = true;
    return ruta;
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
