// The relay's printing on the station's printers: tickets and pre-bills through the printing
// the orders data uses, and the void voucher of a deleted tablet line.
#include "ImpresionRelay.h"

#include "base/ConexionEstacion.h"
#include "orders/ServiciosImpresion.h"
#include "printing/imprimir.h"
#include <QString>

bool ImpresionRelayEstacion::ComandaFactura(const QString& mesa, QString& mesero) {
    imprimir imp(conexion_ ? *conexion_ : ConexionBD());
    return imp.ComandaFactura(mesa, mesero, 0, true, &registro_).has_value();
}

QString ImpresionRelayEstacion::ReintentarPendientes() {
    if (registro_.ReintentarDebidas()) return {};
    return QStringLiteral("copias de comanda pendientes en la impresora %1; se reintentan con pausas de hasta %2 segundos")
        .arg(registro_.ImpresorasConDebidas().join(QStringLiteral(", ")))
        .arg(RegistroTrabajos::kPausaMaximaMs / 1000);
}

bool ImpresionRelayEstacion::PreFactura(const QString& mesa, double descuento) {
    ImpresionComandas* i = ImpresionDeComandas();
    // The courtesy flag is the printer's "do not record this print": the relay records the
    // delivery pre-bill once itself, however many copies come out.
    return i && i->PreFactura(mesa, descuento, 0, true, true, QString(), true, 0);
}

bool ImpresionRelayEstacion::valeAnulacion(double cantidad, const QString& producto, const QString& mesa,
                                           const QString& mesero, const QString& hora, const QString& negocio) {
    // The same voucher a station prints when one of its own lines is deleted.
    return imprimir().valeAnulacion(cantidad, producto, mesa, mesero, hora, negocio);
}
