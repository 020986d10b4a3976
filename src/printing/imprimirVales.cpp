// The void voucher that tells a preparation area a line it received was deleted, and the
// courtesy voucher of an account turned into a courtesy, with the guest's signature lines.
#include "FormasImpresas.h"
#include "base/TipoCuenta.h"
#include "imprimir.h"

#include "base/EstadoCompartido.h"
#include "base/Module1.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "orders/DAO_Comandas.h"

#include <cmath>

using formas::HojaLimpia;

namespace {
// The shortest form of a quantity, with the decimal comma.
QString CantidadCorta(double v) { return QString::number(std::fabs(v), 'g', 7).replace(u'.', u','); }
} // namespace

// Builds the voucher and sends it, and starts again on another printer when the send fails. It
// returns true as soon as one printer takes it, and false when the probe finds none or offers one
// that has already refused.
bool imprimir::valeAnulacion(double cantidad, const QString& NombreProducto, const QString& idMesa, const QString& Mesero,
                             const QString& Hora, const QString& Negocio) {
    if (!ImpresoraDisponible()) return false;
    const auto& e = Estado();
    // An area without an entry prints on the first installed printer, through the same probe.
    RegImpresoraArea area;
    for (const auto& a : e.ImpresorasArea) {
        // The area name is compared without regard to case, and the first match wins if the list
        // repeats it.
        if (a.Negocio.toUpper() == Negocio.toUpper()) {
            area = a;
            break;
        }
    }
    HojaLimpia limpia(hoja_);
    // A printer that refuses the voucher when it is sent is down as one that does not answer:
    // the probe's next printer takes it.
    QStringList rechazadas;
    // Each pass either returns or adds a new name to rechazadas, so the loop ends. If A refuses,
    // the list holds A; if B then takes the voucher the result is true, and if the probe offers A
    // again the result is false.
    for (;;) {
        // A fresh sheet for each attempt: the voucher is written again from the start, and lines
        // left from a refused attempt would come out twice.
        hoja_ = Hoja{};
        if (!ProbarImpresora(area, area.IndiceImpresora, rechazadas)) return false;
        hoja_.Fuente(QStringLiteral("Courier 17 CPI"));
        hoja_.Negrita(false);
        const auto linea = [this](int tamano, const QString& texto) {
            hoja_.Tamano(tamano);
            hoja_.Linea(texto);
        };
        linea(14, QString());
        linea(20, QStringLiteral("ANULADO !!!!"));
        linea(14, QString(26, u'='));
        hoja_.Tamano(16);
        // The quantity prints without its sign and with a comma: -1.5 gives "1,5" and 2 gives "2".
        imprimeLineas(CantidadCorta(cantidad) + QStringLiteral("  ") + NombreProducto, 15, 2, 0);
        linea(14, QStringLiteral("Nº MESA: ") + QStringLiteral("  ") + idMesa);
        linea(14, QStringLiteral("Responsable: "));
        imprimeLineas(Mesero, 22, 2, 0);
        linea(14, QStringLiteral("Eliminado por: "));
        linea(14, NombreUsuario());
        linea(14, QString(57, u'.'));
        linea(17, QStringLiteral("Comandado a las: "));
        linea(17, e.FechaSistemaTexto + Hora);
        linea(17, QStringLiteral("Eliminado a las: "));
        // The date is the one held in Estado(), the same as for the order time above; the clock
        // supplies just the hour of the deletion.
        linea(17, e.FechaSistemaTexto + Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
        linea(14, QString(27, u'='));
        // Noted before sending, so that the name added to rechazadas is that of the printer this
        // attempt was written for.
        const QString impresora = NombreImpresoraActual();
        if (TerminarDocumento()) return true;
        if (impresora.isEmpty() || rechazadas.contains(impresora)) return false;
        rechazadas << impresora;
    }
}

// Loads the account as an invoice with number 0 and prints it through the invoice's own line and
// total helpers. Whether the customer has a name decides the wording and the blank lines to fill
// in; whether the customer has an id decides the block of customer data.
bool imprimir::ValeCortesia(const QString& idMesa, const QString& titulo) {
    if (!ImpresoraDisponible()) return false;
    const auto& e = Estado();
    HojaLimpia limpia(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    int sinFactura = 0;
    // CargarFactura receives local variables for the number and the table, so idMesa stays as the
    // caller gave it; the voucher prints the table from the loaded invoice.
    QString mesa = idMesa;
    RegFactura f = DAO_Comandas(c_).CargarFactura(sinFactura, mesa, Moneda());
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    // An account without lines gives no voucher.
    if (f.Lineas.empty()) return false;

    EncabezadoNegocio(false);
    hoja_.Fin();
    imprimeLineas(titulo, 40, 2, 0);
    if (!e.EncabezadoDeFactura.isEmpty()) {
        hoja_.Fin();
        imprimeLineas(e.EncabezadoDeFactura, 35, 2, 0);
    }
    hoja_.Linea(QStringLiteral(" "));
    const RegTercero& cliente = f.Cliente;
    const bool conNombre = !cliente.Nombre.isEmpty();
    if (conNombre) hoja_.Linea(QStringLiteral("Cortesia Especial No "));
    hoja_.Linea(QStringLiteral("Cajero ") + NombreUsuario());
    hoja_.Linea(QStringLiteral("Mesa ") + f.Mesa);
    hoja_.Texto(QStringLiteral("Fecha ") + f.Fecha);
    // Date and hour share a line: Texto leaves it open until the Fin() below, with or without the
    // hour.
    if (e.HoraFactura) hoja_.Texto(QStringLiteral(" Hora ") + f.Hora);
    hoja_.Fin();
    LineasFactura(f.Lineas, false);
    TotalesFactura(f);
    if (conNombre) LineaMonto(QStringLiteral("TOTAL CUENTA"), f.Total);
    else imprimeLineas(QStringLiteral("Cortesia Especial"), 40, 2, 0);
    // Separate from conNombre, since it looks at the customer's id and not at the name. A delivery
    // account prints name, address and telephone; other accounts print the customer's data and the
    // lines to sign.
    if (cliente.IdTercero > 0) {
        Regla();
        if (TipoDeCuenta(f.Mesa) != TipoCuenta::Domicilio) {
            DatosCliente(cliente, cliente.Cliente);
            for (int i = 0; i < 4; ++i) hoja_.Linea(QStringLiteral(" "));
            hoja_.Linea(QStringLiteral("FIRMA: _____________________________"));
            hoja_.Linea(QStringLiteral("C.C.: ______________________________"));
        } else {
            hoja_.Negrita(true);
            hoja_.Linea(QStringLiteral("DATOS DOMICILIO"));
            hoja_.Negrita(false);
            hoja_.Linea(QStringLiteral("Nombre: ") + cliente.Nombre);
            imprimeLineas(QStringLiteral("Direccion: ") + cliente.Direccion, 40, 0, 0);
            hoja_.Linea(QStringLiteral("Telefono: ") + cliente.Telefono1);
        }
    }
    // Without a name on the account, the guest's details are left as lines to be written by hand.
    if (!conNombre) {
        hoja_.Linea(QStringLiteral(" "));
        hoja_.Linea(QStringLiteral("NOMBRE: _____________________________"));
        hoja_.Linea(QStringLiteral("CEDULA: _____________________________"));
        hoja_.Linea(QStringLiteral("DIRECCION: __________________________"));
    }
    hoja_.Linea(QStringLiteral(" "));
    Module1::Pausa(1.0 / 12);
    Regla();
    InfoTessmar();
    for (int i = 0; i < 10; ++i) hoja_.Linea(QStringLiteral(" "));
    return TerminarDocumento();
}
