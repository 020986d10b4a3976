/*
 * Gathers everything known about one invoice into a DetalleFactura. Cargar reads the bill record,
 * the discount, the sale lines, the tax kinds and finally the payment rows, and the order matters:
 * taxes are summed from the lines, and each payment is compared with the discount. Sale lines and
 * payments come from the same table, told apart by CONCEPTO, and the signs are turned so that
 * Total and Pagado can be compared directly.
 */
#include "DetalleFactura.h"
#include "base/TipoCuenta.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionSegunda.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "orders/DAO_Comandas.h"
#include "reservations/DAO_Reservas.h"

#include <optional>

namespace {

// References rather than copies: a copy would be taken at program start, possibly before the
// constant it copies is constructed.
const QString& kPropinas = conceptos::kRecibidoPropinas;
const QString& kDomicilio = conceptos::kRecibidoDomicilio;

// The account an invoice was made for: tables (and waiting lists) by their id, counter and
// delivery accounts by their number within the kind.
void NombrarCuenta(DetalleFactura& d) {
    const QString mesa = d.Factura.Mesa;
    const ::TipoCuenta tipo = TipoDeCuenta(mesa);
    if (tipo == ::TipoCuenta::Mostrador) {
        d.Cuenta = QStringLiteral("Mostrador ") + QString::number(NumeroEnSuTipo(mesa));
        d.TipoCuenta = QStringLiteral("Mostrador");
    } else if (tipo == ::TipoCuenta::Domicilio) {
        d.Cuenta = QStringLiteral("Domicilio ") + QString::number(NumeroEnSuTipo(mesa));
        d.TipoCuenta = QStringLiteral("Domicilio");
    } else {
        d.Cuenta = QStringLiteral(" Mesa ") + mesa;
        d.TipoCuenta = QStringLiteral(" Mesa ");
    }
    // A credit means replaces the kind of account but not its name: a counter account keeps
    // "Mostrador 5" in Cuenta while TipoCuenta shows the means.
    if (!d.Factura.MedioCredito.isEmpty()) d.TipoCuenta = d.Factura.MedioCredito;
}

// A payment row's means as the screen names it: its kind and its means. The reservations means
// is booked as card money, which no card took: its row names the kind the deposit came in as.
QString MedioDeFila(const QString& especie, const QString& medio, const QString& especieAbono) {
    // Without a known deposit kind the row falls back to its own.
    const bool deposito = medio.compare(medios::kReservas, Qt::CaseInsensitive) == 0 && !especieAbono.isEmpty();
    return (deposito ? especieAbono : especie) + u' ' + medio;
}

} // namespace

// Only the text loses decimals; the sums and comparisons in Cargar run on the Moneda values.
QString DetalleFactura::Monto(Moneda m) { return FormatoMoneda(m, ::SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }

DetalleFactura DetalleFactura::Cargar(long long numero) {
    DetalleFactura d;
    d.Numero = numero;
    int id = static_cast<int>(numero);
    QString mesa;
    d.Factura = DAO_Comandas().CargarFactura(id, mesa, Moneda());
    auto& c = ConexionBD();

    // Just the first matching row is used; with none, Descuento stays zero.
    auto desc = c.Query(QStringLiteral("SELECT VALOR FROM ComanCyG WHERE IDFACTURA = ? AND ESTADO = ? "
                                       "AND NOMBREPRODUCTO = ? ORDER BY IDCOMANDA LIMIT 1"),
                        QString::number(numero), estados::kCancelado, conceptos::kDescuentosVentas);
    if (!desc.Eof()) d.Descuento = Moneda::DesdeVariant(desc.Campo(QStringLiteral("VALOR")));

    // Lines reopened by ReversionFactura are set to estados::kPendiente, so they are not found
    // here and Lineas stays empty for such an invoice.
    auto ls = c.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDFACTURA = ? AND ESTADO = ? AND CONCEPTO = ? ORDER BY IDCOMANDA"),
                      numero, estados::kCancelado, conceptos::kVentas);
    // Taken from the first row before the loop below moves the cursor past it.
    if (!ls.Eof()) {
        d.Fecha = ls.Fecha(QStringLiteral("FECHA")).toString(QStringLiteral("dd/MM/yyyy"));
        d.MesaPrimera = ls.Texto(QStringLiteral("IDMESA"));
    }
    // Quantities of sale lines are stored negative, so a stored -2 is listed as 2; the value is
    // taken with its sign as it is.
    for (; !ls.Eof(); ls.MoveNext())
        d.Lineas.push_back({ls.Texto(QStringLiteral("NOMBREPRODUCTO")), -ls.Real(QStringLiteral("CANTIDAD")),
                            Moneda::DesdeVariant(ls.Campo(QStringLiteral("VALOR"))), ls.Texto(QStringLiteral("HORA")),
                            ls.Texto(QStringLiteral("MESERO")), ls.Texto(QStringLiteral("IMPX")),
                            Moneda::DesdeVariant(ls.Campo(QStringLiteral("BIMP"))),
                            Moneda::DesdeVariant(ls.Campo(QStringLiteral("IMPVR")))});

    // Base and tax per tax kind, in the order of the tax rows; a line without a kind counts with
    // the kind of the line before it, a line of an unknown kind in none.
    struct Clase {
        QString nombre;
        Moneda base, impuesto;
    };
    std::vector<Clase> clases;
    // The kind 'Ninguno' is left out, so lines carrying it match no entry and add nothing to the
    // tax rows.
    for (auto x = c.Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE substr(NOMBRE, 1, 8) = 'Impuesto' "
                                         "AND DESCRIPCION <> 'Ninguno' ORDER BY ID"));
         !x.Eof(); x.MoveNext())
        clases.push_back({x.Texto(QStringLiteral("DESCRIPCION")), {}, {}});
    QString clase;
    // With bases of 100 for kind A, 50 for a blank kind and 200 for B, A ends with 150 and B with
    // 200. Total takes each line's value whether or not its kind is found.
    for (const auto& l : d.Lineas) {
        d.Total += l.Valor;
        if (!l.ImpX.trimmed().isEmpty()) clase = l.ImpX;
        for (auto& k : clases)
            if (k.nombre == clase) {
                k.base += l.Base;
                k.impuesto += l.Impuesto;
                break;
            }
    }
    if (d.TieneLineas()) {
        for (const auto& k : clases) {
            // Base and tax are tested separately, so a kind with a base but no tax shows only its
            // base row.
            if (!k.base.EsCero()) d.Impuestos.push_back({QStringLiteral("Base Impuesto ") + k.nombre, Monto(k.base), {}});
            if (!k.impuesto.EsCero()) d.Impuestos.push_back({QStringLiteral("Impuesto ") + k.nombre, Monto(k.impuesto), {}});
        }
        d.Impuestos.push_back({QStringLiteral("Valor a Pagar"), Monto(d.Total), {}});
    }

    bool hayPagos = false;
    std::optional<QString> especieAbono;  // read once, for the first row of the reservations means
    for (auto p = c.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDFACTURA = ? AND ESTADO = ? AND CONCEPTO <> ? ORDER BY IDCOMANDA"),
                          numero, estados::kCancelado, conceptos::kVentas);
         !p.Eof(); p.MoveNext()) {
        hayPagos = true;
        // Overwritten by each row, so the last one by IDCOMANDA remains, even if it is a tip or a
        // delivery charge.
        d.Estado = p.Texto(QStringLiteral("ESTADO")) + u' ' + p.Texto(QStringLiteral("HORA"));
        // Payments are stored negative: -9000 becomes 9000.
        const Moneda monto = -Moneda::DesdeVariant(p.Campo(QStringLiteral("VALOR")));
        const QString nombre = p.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const QString medio = p.Texto(QStringLiteral("DETALLE"));
        // Tips and delivery charges have no sale line behind them. With a payment of 9000 and a
        // tip of 500, Pagado is 9000; adding the tip would make Cuadra fail. Both rows are still
        // listed in Pagos.
        if (nombre != kPropinas && nombre != kDomicilio) {
            d.Pagado += monto;
            // If several cash rows exceed the discount, the text of the last one stays.
            if (monto > d.Descuento && medios::EsEfectivo(medio)) {
                const QString devuelto = p.Texto(QStringLiteral("DETALLE1")).trimmed();
                QString cambio;
                // One or two characters, such as "0", count as no change, and the third line of
                // the text is left empty.
                if (devuelto.size() > 2) cambio = QStringLiteral("Se entrego un Cambio de ") + Monto(Moneda::DesdeVariant(devuelto));
                d.Cambio = QStringLiteral("Recibido en ") + medio + QStringLiteral("\r\nUn Valor de ") + Monto(d.Factura.Efectivo) +
                           QStringLiteral("\r\n") + cambio;
            }
        }
        // The optional is filled even if the answer is an empty text, so the reservation is looked
        // up at most once.
        if (!especieAbono && medio.compare(medios::kReservas, Qt::CaseInsensitive) == 0)
            especieAbono = DAO_Reservas().EspecieAbonoFactura(numero);
        d.Pagos.push_back({nombre, Monto(monto), MedioDeFila(p.Texto(QStringLiteral("ESPECIE")), medio, especieAbono.value_or(QString()))});
    }
    // Listed as a negative amount, and only beside real payment rows.
    if (hayPagos && d.Descuento > Moneda()) d.Pagos.push_back({conceptos::kDescuentosVentas, Monto(-d.Descuento), {}});
    // Added in every case, so Pagos is never empty and its size does not tell whether the invoice
    // has payments.
    d.Pagos.push_back({});
    // Taken off after "Valor a Pagar" was written: lines of 10000 with a discount of 1000 show
    // 10000 there and leave Total at 9000, which Cuadra compares with Pagado.
    if (d.Descuento > Moneda()) d.Total -= d.Descuento;
    NombrarCuenta(d);
    return d;
}
