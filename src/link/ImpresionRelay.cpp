// The relay's printing on the station's printers: tickets and pre-bills through the printing
// the orders data uses, and the void voucher of a deleted tablet line.
#include "ImpresionRelay.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "orders/ServiciosImpresion.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/Hoja.h"
#include "session/clsUsuario.h"

#include <cmath>

namespace {

// The area's printer, its backup, then the invoice printer, then the default one: the first
// that can take a job now.
std::unique_ptr<DispositivoImpresion> ImpresoraDelArea(const QString& negocio) {
    const auto& e = Estado();
    QStringList candidatas;
    for (const auto& a : e.ImpresorasArea)
        if (a.Negocio.compare(negocio.trimmed(), Qt::CaseInsensitive) == 0) candidatas << a.Impresora << a.Respaldo;
    candidatas << e.ImprimirFacturaEn << plataforma::ImpresoraPredeterminada();
    for (const QString& nombre : candidatas) {
        if (nombre.trimmed().isEmpty() || !plataforma::ImpresorasInstaladas().contains(nombre)) continue;
        auto d = CrearDispositivo(nombre);
        if (d && d->Disponible()) return d;
    }
    return nullptr;
}

} // namespace

bool ImpresionRelayEstacion::ComandaFactura(const QString& mesa, QString& mesero) {
    ImpresionComandas* i = ImpresionDeComandas();
    return i && i->ComandaFactura(mesa, mesero, 0, true).has_value();
}

bool ImpresionRelayEstacion::PreFactura(const QString& mesa, double descuento) {
    ImpresionComandas* i = ImpresionDeComandas();
    // The courtesy flag is the printer's "do not record this print": the relay records the
    // delivery pre-bill once itself, however many copies come out.
    return i && i->PreFactura(mesa, descuento, 0, true, true, QString(), true, 0);
}

bool ImpresionRelayEstacion::valeAnulacion(double cantidad, const QString& producto, const QString& mesa,
                                           const QString& mesero, const QString& hora, const QString& negocio) {
    auto impresora = ImpresoraDelArea(negocio);
    if (!impresora) return false;
    const auto& e = Estado();
    Hoja h;
    h.Fuente(QStringLiteral("Courier 17 CPI"));
    h.Tamano(12);
    h.Linea(QString());
    h.Negrita(true);
    h.Linea(QStringLiteral("ANULADO !!!!"));
    h.Negrita(false);
    h.Linea(QString::number(std::fabs(cantidad), 'g', 7).replace(u'.', u',') + QStringLiteral("   ") + producto);
    h.Linea(QStringLiteral("Nº MESA: ") + mesa);
    h.Linea(QStringLiteral("Responsable: ") + mesero);
    h.Linea(QStringLiteral("Eliminado por: ") + UsuarioSesion().Nombre());
    h.Linea(QStringLiteral("Comandado a las: ") + e.FechaSistemaTexto + u' ' + hora);
    h.Linea(QStringLiteral("Eliminado a las: ") + e.FechaSistemaTexto + u' ' + Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
    for (int i = 0; i < 6; ++i) h.Linea(QStringLiteral(" "));
    return impresora->Enviar(h.Terminar());
}
