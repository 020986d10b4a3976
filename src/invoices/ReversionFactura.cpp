#include "ReversionFactura.h"

#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"
#include "orders/DAO_Comandas.h"
#include "parties/DAO_CxPg.h"
#include "parties/EscrituraFilas.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "purchases/DAO_ComanCyG.h"
#include "reservations/DAO_Reservas.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"

#include <cmath>

namespace {

constexpr int kTablaComandas = 6;
const QString kAnulada = QStringLiteral("Factura Anulada");
const QString kJustificacion = QStringLiteral("Justificacion - Factura Anulada");

void Auditar(clsConnAdmin& c, const plataforma::Recordset& fila, const QString& hora, const QString& responsable) {
    c.Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESTADO, "
                              "IDFACTURA, CONCEPTO, HORACORREC, RESPONSABLE, IDPRODUCTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               fila.Campo(QStringLiteral("IDMESA")), fila.Campo(QStringLiteral("NOMBREPRODUCTO")),
               fila.Campo(QStringLiteral("CANTIDAD")), fila.Campo(QStringLiteral("VALOR")), fila.Campo(QStringLiteral("FECHA")),
               fila.Campo(QStringLiteral("HORA")), fila.Campo(QStringLiteral("MESERO")), kAnulada,
               fila.Campo(QStringLiteral("IDFACTURA")), fila.Campo(QStringLiteral("CONCEPTO")), hora, responsable,
               fila.Campo(QStringLiteral("IDPRODUCTO")));
}

// The tax of a reopened line from its product's current tax kind, as the order screens store it:
// base and value in whole pesos (halves to even), the tax's name. Without the product or its tax
// the whole value is base and the name "0".
struct Impuesto {
    Moneda base, valor;
    QString nombre = QStringLiteral("0");
};
Impuesto ImpuestoLinea(clsConnAdmin& c, const QString& producto, Moneda valor) {
    Impuesto i;
    auto p = c.Query(QStringLiteral("SELECT ImpX FROM PRODUCTOS WHERE NombreProducto = ? ORDER BY CodigoAB LIMIT 1"), producto);
    if (p.Eof()) return i;
    const QString clase = p.Texto(QStringLiteral("ImpX")).trimmed();
    // The tax row of the kind, named as the catalogue names it ("Impuesto" and the kind).
    auto x = c.Query(QStringLiteral("SELECT DESCRIPCION, VR FROM XX0100 WHERE NOMBRE = ? ORDER BY ID LIMIT 1"),
                     QStringLiteral("Impuesto") + clase);
    if (x.Eof()) {
        i.base = valor;
        return i;
    }
    const double tasa = x.Real(QStringLiteral("VR"));
    i.base = Moneda::DesdeDouble(std::nearbyint(valor.aDouble() / ((tasa + 100.0) / 100.0)));
    i.valor = valor - i.base;
    i.nombre = x.Texto(QStringLiteral("DESCRIPCION"));
    return i;
}

} // namespace

bool ReversionFactura::Justificada() {
    const auto& e = Estado();
    return e.JustificacionReversiones || e.EmailReversionFacturas;
}

QString ReversionFactura::TextoResultado(Resultado r) const {
    switch (r) {
    case Resultado::Hecho: return {};
    case Resultado::SinDerecho: return DerechosPantalla::TextoSinDerecho();
    case Resultado::SinFactura: return QStringLiteral("La factura no es del dia abierto");
    case Resultado::NoPagada: return QStringLiteral("La factura ya fue reversada");
    case Resultado::MesaActiva: return QStringLiteral("Existe una mesa activa ") + cuenta_ + QStringLiteral("  Tenga Cuidado !");
    case Resultado::SinJustificacion: return QStringLiteral("Debe escribir una justificacion para reversar la factura");
    case Resultado::VentaCobrada: return DAO_CxPg::TextoVentaCobrada(numero_);
    }
    return {};
}

ReversionFactura::Resultado ReversionFactura::Revisar(long long numero) { return RevisarEn(ConexionBD(), numero); }

ReversionFactura::Resultado ReversionFactura::Reclamar(clsConnAdmin& c, long long numero) {
    if (c.Ejecutar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA WHERE IDFACTURA = ?"), numero) == 0)
        return Resultado::SinFactura;
    return RevisarEn(c, numero);
}

ReversionFactura::Resultado ReversionFactura::RevisarEn(clsConnAdmin& con, long long numero) {
    numero_ = numero;
    auto filas = con.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IDFACTURA = ? ORDER BY IDCOMANDA LIMIT 1"), numero);
    if (filas.Eof()) return Resultado::SinFactura;
    cuenta_ = filas.Texto(QStringLiteral("IDMESA"));
    // Inside the reversal's unit the reopened lines join their account: an order or a payment on
    // it waits until the reversal ends, and the check of its open lines below sees what they
    // stored before. Outside a unit (the screen's look before asking) this locks nothing.
    DAO_Comandas(con).BloquearCuentas({cuenta_});
    if (con.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = ? AND ESTADO = ? LIMIT 1"),
                  numero, conceptos::kVentas, estados::kCancelado)
            .Eof())
        return Resultado::NoPagada;
    // A receivable the customer settled has its payment in the till: undoing the sale would
    // leave that cash with no sale behind it.
    if (DAO_CxPg::VentaCobrada(con, numero)) return Resultado::VentaCobrada;
    // The reopened lines join the account's open order: refused while the account has one,
    // whatever kind of account it is.
    if (!con.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IDMESA = ? AND ESTADO = ? LIMIT 1"), cuenta_,
                   estados::kPendiente)
             .Eof())
        return Resultado::MesaActiva;
    return Resultado::Hecho;
}

ReversionFactura::Resultado ReversionFactura::Reversar(long long numero, const QString& justificacion) {
    cuenta_.clear();
    totalVentas_ = {};
    hora_.clear();
    // The right is checked here, so that every road to a reversal is refused alike.
    if (!DerechosPantalla::Tiene({"Reversar Facturas"})) return Resultado::SinDerecho;
    const bool justificada = Justificada();
    if (justificada && justificacion.trimmed().isEmpty()) return Resultado::SinJustificacion;

    auto& con = ConexionBD();
    UnidadDelDia unidad(con);
    if (const Resultado r = Reclamar(con, numero); r != Resultado::Hecho) return r;
    auto filas = con.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDFACTURA = ? ORDER BY IDCOMANDA"), numero);

    hora_ = EscrituraFilas::HoraActual();
    const QString responsable = UsuarioSesion().Nombre();
    for (; !filas.Eof(); filas.MoveNext()) {
        const long long id = filas.Entero(QStringLiteral("IDCOMANDA"));
        const QString nombre = filas.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const Moneda valor = Moneda::DesdeVariant(filas.Campo(QStringLiteral("VALOR")));
        if (nombre.startsWith(QLatin1String("Valor recibido")) && !valor.EsCero()) {
            Auditar(con, filas, hora_, responsable);
            con.Ejecutar(QStringLiteral("UPDATE Comandas SET NOMBREPRODUCTO = ?, VALOR = 0 WHERE IDCOMANDA = ?"),
                         nombre + QStringLiteral("..") + QString::number(valor.aDouble(), 'g', 15), id);
        } else if (filas.Texto(QStringLiteral("CONCEPTO")) == conceptos::kVentas) {
            Auditar(con, filas, hora_, responsable);
            totalVentas_ += valor;
            const Impuesto imp = ImpuestoLinea(con, nombre, valor);
            con.Ejecutar(QStringLiteral("UPDATE Comandas SET ESTADO = ?, ESPECIE = '', OK = 0, BIMP = ?, IMPVR = ?, "
                                        "IMPX = ? WHERE IDCOMANDA = ?"),
                         estados::kPendiente, imp.base, imp.valor, imp.nombre, id);
        }
    }
    EscrituraFilas::EncolarFilas(con, QStringLiteral("Comandas"), QStringLiteral("IDCOMANDA"), QStringLiteral("IDFACTURA = ?"),
                                 {numero}, kTablaComandas, QStringLiteral("A"));

    if (justificada) {
        auto ultima = con.Query(QStringLiteral("SELECT IDMESA, FECHA, MESERO, IDFACTURA FROM Comandas WHERE IDFACTURA = ? "
                                               "ORDER BY IDCOMANDA DESC LIMIT 1"),
                                numero);
        DAO_Comunicaciones(con).setEmail(
            kTablaComandas, {kAnulada, ultima.Texto(QStringLiteral("IDMESA")), justificacion, 0, totalVentas_.aDouble(), hora_,
                             ultima.Texto(QStringLiteral("MESERO")), ultima.Texto(QStringLiteral("IDFACTURA")), responsable,
                             kJustificacion});
        con.Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, "
                                    "ESTADO, IDFACTURA, CONCEPTO, HORACORREC, RESPONSABLE, IDPRODUCTO) "
                                    "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, 'Justificacion', ?, ?, 0)"),
                     ultima.Campo(QStringLiteral("IDMESA")), justificacion, totalVentas_, ultima.Campo(QStringLiteral("FECHA")),
                     hora_, ultima.Campo(QStringLiteral("MESERO")), kJustificacion, ultima.Campo(QStringLiteral("IDFACTURA")),
                     hora_, responsable);
    }
    DAO_ComanCyG().EliminarDescuentoFactura(numero);
    DAO_Reservas().ReversarReserva(numero);
    // The reopened account is billed again: its receivable goes, whoever the invoice names
    // now, and so does the prepaid card's debit, which the new payment charges again.
    DAO_CxPg::AnularCuentasVenta(con, numero);
    unidad.confirmar();
    return Resultado::Hecho;
}

bool ReversionFactura::ImprimirAnulada(long long numero, const QString& justificacion) {
    QString mesa;
    QString titulo = QStringLiteral("FACTURA ANULADA ");
    const QString nota = justificacion + QStringLiteral("\r\nhora anulación") + (hora_.isEmpty() ? EscrituraFilas::HoraActual() : hora_);
    imprimir imp;
    const bool hecho = imp.Factura(numero, mesa, QString(), titulo, nota);
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
    return hecho;
}
