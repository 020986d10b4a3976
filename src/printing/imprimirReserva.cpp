// The reservation slip handed to the customer and the price list of the catalogue.
#include "FormasImpresas.h"
#include "imprimir.h"

#include "base/clsConnAdmin.h"
#include "catalog/DAO_Productos.h"

using formas::HojaLimpia;

bool imprimir::reserva(long long IdReserva) {
    // As the other documents: to the invoice printer's queue, or kept as a PDF when the station
    // has no printer at all; FalloImpresion() says why neither happened.
    HojaLimpia limpia(hoja_);
    // The id travels as a bound parameter, and the one row read here feeds the whole slip.
    auto rs = c_.Query(QStringLiteral("SELECT * FROM RESERVAS WHERE IDCODIGO = ?"), IdReserva);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    // An unknown reservation returns false before a single line is written.
    if (rs.Eof()) return false;
    // Turns a date column into day/month/year with two-digit day and month; it reads the current
    // row of rs, so it has to follow the check for an empty result.
    const auto fecha = [&](const char* campo) {
        return rs.Fecha(QString::fromLatin1(campo)).toString(QStringLiteral("dd/MM/yyyy"));
    };
    const QString puntos(57, u'.');
    hoja_.Negrita(false);
    hoja_.Fuente(QStringLiteral("Courier 17 CPI"));
    hoja_.Tamano(18);
    hoja_.Linea(QStringLiteral("Reserva Dia ") + fecha("FECHARESERVA"));
    hoja_.Tamano(14);
    hoja_.Linea(QString(26, u'='));
    hoja_.Linea(QStringLiteral("Cliente: "));
    hoja_.Linea(QStringLiteral("   ") + rs.Texto(QStringLiteral("NOMBRE")).toUpper());
    hoja_.Linea(QStringLiteral("Telefono: "));
    hoja_.Linea(QStringLiteral("   ") + rs.Texto(QStringLiteral("TELEFONO")));
    hoja_.Linea(puntos);
    hoja_.Linea(QStringLiteral("Hora: ") + rs.Texto(QStringLiteral("HORA")));
    hoja_.Linea(QStringLiteral("Mesa: ") + rs.Texto(QStringLiteral("MESA")));
    const QString detalles = rs.Texto(QStringLiteral("DETALLES"));
    // The details are optional: without them no empty line is left between the table and the
    // dotted rule.
    if (!detalles.isEmpty()) hoja_.Linea(detalles);
    hoja_.Linea(puntos);
    const Moneda abono = Moneda::DesdeVariant(rs.Campo(QStringLiteral("ABONO")));
    // The deposit block, amount and ESPECIE together, appears for an amount above zero. It raises
    // the size to 17 and must put it back to 14 for the lines that follow.
    if (abono > Moneda()) {
        hoja_.Tamano(17);
        hoja_.Linea(QStringLiteral("Abono: ") + formas::Pesos(abono, formas::kDecimalesRegionales));
        hoja_.Linea(rs.Texto(QStringLiteral("ESPECIE")));
        hoja_.Tamano(14);
        hoja_.Linea(puntos);
    }
    hoja_.Linea(QStringLiteral("Responsable: "));
    hoja_.Linea(NombreUsuario());
    hoja_.Linea(QStringLiteral("Registro Realizado el: ") + fecha("FECHA"));
    hoja_.Linea(QString(27, u'='));
    return TerminarDocumento(QStringLiteral("reserva"), IdReserva, QStringLiteral("el tiquete de la reserva N° %1").arg(IdReserva));
}

// One line per product in the order DetallesProductos returns them. An empty catalogue returns
// false before the heading is written, so no sheet with a heading alone is sent.
bool imprimir::ListaPrecios() {
    HojaLimpia limpia(hoja_);
    auto rs = DAO_Productos(c_).DetallesProductos();
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    if (rs.Eof()) return false;
    EncabezadoNegocio(true);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString precio = formas::Pesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("Precio"))),
                                             formas::kDecimalesRegionales);
        // The tab is worked out from the price text and a width of 40, so the price has to be
        // formatted before the line is written.
        hoja_.Texto(rs.Texto(QStringLiteral("Nombre Producto"))).Tab(ColumnaDerecha(precio, 40)).Texto(precio);
        hoja_.Fin();
    }
    return TerminarDocumento();
}
