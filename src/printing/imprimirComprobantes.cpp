// The slips of purchases, expenses and cash transfers, the receipts of credit sales and of the
// accounts of third parties, and the list of pending balances: 40-column tickets on the
// invoice printer.
#include "FormasImpresas.h"
#include "imprimir.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "parties/DAO_CxPg.h"
#include "parties/DAO_Terceros.h"
#include "purchases/DAO_ComanCyG.h"
#include "session/clsUsuario.h"

#include <cmath>

using formas::HojaLimpia;

namespace {
// Kept at 35 characters so the signature line fits within the 40 columns of the slip.
const QString kFirmaComprobantes(35, u'_');

// An invalid date gives an empty text, so the slip shows the date label with nothing after it
// instead of failing.
QString FechaCorta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
} // namespace

// Read from the session on every call: a slip that relies on it names whoever is logged in at the
// time of printing, not whoever made the record.
QString imprimir::NombreUsuario() { return UsuarioSesion().Nombre(); }

// Picks the invoice printer and starts a new sheet in the font of the slips. Assigning a new Hoja
// drops anything already written, so callers run this before the heading and never halfway through
// a slip.
void imprimir::HojaFactura() {
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_ = Hoja{};
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
}

// Last step of each slip here: the footer goes in while the sheet is still open, then the document
// is finished. The result of TerminarDocumento becomes the result of the calling method.
bool imprimir::PieYFin() {
    InfoTessmar();
    return TerminarDocumento();
}

// Middle part shared by RegistroCompra, ReciboCxPg and ReciboCxPgDetalles. It neither chooses a
// printer nor closes the document, so the caller runs HojaFactura and EncabezadoNegocio before it
// and PieYFin after it. The amount arrives as finished text, which leaves its sign and format to
// the caller; `fecha` is ignored when `conFecha` is false.
void imprimir::CuerpoComprobante(const QString& titulo, bool conFecha, const QString& fecha, const QString& tercero, const QString& valor,
                                 const QString& concepto, const QString& especie, const QString& responsable) {
    hoja_.Fin();
    imprimeLineas(titulo, 40, 2, 0);
    hoja_.Fin();
    if (conFecha) hoja_.Linea(QStringLiteral("Fecha Registro: ") + fecha);
    Regla();
    imprimeLineas(QStringLiteral("TECERO: ") + tercero, 40, 0, 0);
    hoja_.Linea(QStringLiteral("VALOR: ") + valor);
    imprimeLineas(QStringLiteral("CONCEPTO: ") + concepto, 40, 0, 0);
    hoja_.Linea(QStringLiteral("ESPECIE: ") + especie);
    Regla();
    // Blank space for signing by hand above the line.
    for (int i = 0; i < 3; ++i) hoja_.Fin();
    hoja_.Linea(kFirmaComprobantes);
    hoja_.Linea(QStringLiteral("CC:"));
    Regla();
    hoja_.Linea(QStringLiteral("RESPONSABLE:"));
    hoja_.Linea(responsable.toUpper());
    hoja_.Fin();
}

bool imprimir::ReciboCompra(const QString& IdFactura, int idtercero, bool historica) {
    HojaLimpia limpia(hoja_);
    HojaFactura();
    const RegTercero proveedor = DAO_Terceros(c_).getTercero(idtercero);
    if (historica) return false;
    // One row per product. The first row also supplies the ESPECIE of the heading, so it is read
    // before the loop moves the cursor on.
    auto rs = DAO_ComanCyG().ConsultarFacturaRegistrada(IdFactura, idtercero);
    if (rs.Eof()) return false;

    EncabezadoNegocio(true);
    hoja_.Fin();
    imprimeLineas(QStringLiteral("RECIBO DE COMPRA"), 40, 2, 0);
    imprimeLineas(rs.Texto(QStringLiteral("ESPECIE")).toUpper(), 40, 2, 0);
    hoja_.Fin();
    hoja_.Linea(QStringLiteral("Fecha ") + FechaDeTrabajo().FechaSistemaTexto);
    Regla();
    hoja_.Texto(QStringLiteral("PRODUCTO")).Tab(25).Texto(QStringLiteral("CANT"));
    // The column is worked out from the text that will be printed, so ColumnaDerecha and Texto
    // must be given the same string; the amounts and the total below follow the same pattern.
    hoja_.Tab(ColumnaDerecha(QStringLiteral("VALOR"), 40)).Texto(QStringLiteral("VALOR"));
    hoja_.Fin();
    // The total is kept exact; only the printed figure is rounded.
    Moneda total;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("CODIGOAB")).trimmed();
        // A product whose code is blank or "0" gets no code line.
        if (!codigo.isEmpty() && codigo != QStringLiteral("0")) hoja_.Linea(codigo);
        const QString nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const Moneda monto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("TOTAL")));
        const QString cantidad = formas::N0(rs.Real(QStringLiteral("CANTIDADREGISTRO")));
        const QString valor = FormatoMoneda(monto, 0);
        QString resto = nombre;
        // A long name takes two lines: one of 25 characters puts its first 18 on a line of their
        // own and the other 7 beside the quantity and the amount. A name of exactly 18 stays on
        // one line.
        if (nombre.size() > 18) {
            hoja_.Linea(nombre.left(18));
            resto = nombre.mid(18);
        }
        hoja_.Texto(resto).Tab(23).Texto(cantidad).Tab(ColumnaDerecha(valor, 40)).Texto(valor);
        hoja_.Fin();
        // Adds the exact amount, not the printed text, so the printed lines may not add up to the
        // printed total: two lines of 1000.40 show 1000 each, while their sum of 2000.80 shows
        // 2001.
        total += monto;
    }
    Regla();
    const QString suma = FormatoMoneda(total, 0);
    hoja_.Texto(QStringLiteral("Total Compra ")).Tab(ColumnaDerecha(suma, 40)).Texto(suma);
    hoja_.Fin();
    Regla();
    hoja_.Linea(QStringLiteral("Fact No ") + IdFactura);
    hoja_.Linea(QStringLiteral("Cliente: ") + proveedor.Nombre);
    hoja_.Linea(QStringLiteral("CC/NIT:") + proveedor.IdDocumento);
    return PieYFin();
}

// Prints one stored movement, from CONGEN when `historia` is set and from ComanCyG otherwise. Both
// tables are read through the same column names, so a column used below has to exist in both.
bool imprimir::RegistroCompra(long long idRegistro, const QString& titulo, bool historia) {
    if (!ImpresoraDisponible()) return false;
    HojaLimpia limpia(hoja_);
    auto rs = c_.Query(historia ? QStringLiteral("SELECT * FROM CONGEN WHERE IDCOMANDA = ?")
                                : QStringLiteral("SELECT * FROM ComanCyG WHERE IDCOMANDA = ?"),
                       idRegistro);
    // Checked before HojaFactura, so an unknown id returns without changing the selected printer.
    if (rs.Eof()) return false;
    HojaFactura();
    EncabezadoNegocio(false);
    // Trimmed so that a user made only of spaces counts as missing and the session's user is
    // printed instead.
    const QString usuario = rs.Texto(QStringLiteral("USUARIO")).trimmed();
    const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    // An empty `titulo` falls back to the name stored in the row. The amount is printed without
    // its sign: a stored -50000 comes out as 50000.
    CuerpoComprobante(titulo.isEmpty() ? rs.Texto(QStringLiteral("NOMBREPRODUCTO")) : titulo,
                      true, FechaCorta(rs.Fecha(QStringLiteral("FECHA"))), rs.Texto(QStringLiteral("MESERO")),
                      Monto(valor < Moneda() ? -valor : valor), rs.Texto(QStringLiteral("CONCEPTO")),
                      rs.Texto(QStringLiteral("ESPECIE")), usuario.isEmpty() ? NombreUsuario() : usuario);
    return PieYFin();
}

// Prints from its arguments alone, with no record read. Unlike RegistroCompra it passes the amount
// on with its sign.
bool imprimir::traslados(const QString& Concepto, const QString& Detalle, Moneda valor) {
    if (!ImpresoraDisponible()) return false;
    HojaLimpia limpia(hoja_);
    HojaFactura();
    EncabezadoNegocio(true);
    hoja_.Fin();
    hoja_.Linea(Concepto.toUpper());
    Regla();
    imprimeLineas(Detalle, 40, 0, 0);
    hoja_.Fin();
    hoja_.Linea(formas::Pesos(valor, 0));
    Regla();
    for (int i = 0; i < 5; ++i) hoja_.Fin();
    Regla();
    hoja_.Linea(QStringLiteral("Responsable:"));
    hoja_.Linea(NombreUsuario().toUpper());
    hoja_.Fin();
    return PieYFin();
}

bool imprimir::ReciboVentaCredito(const QString& IdFactura, const QString& Fecha, const QString&) {
    bool esNumero = false;
    // Surrounding spaces are accepted, so " 125 " gives 125, but a number with a prefix or letters
    // ends the call before anything is loaded or printed.
    const long long numero = IdFactura.trimmed().toLongLong(&esNumero);
    if (!esNumero) return false;
    QString mesa;
    RegFactura f;
    // The dates are compared as text: `Fecha` must be written exactly like FechaSistemaTexto to be
    // taken as the current day. Any other text, even the same day in another format, loads the
    // invoice through Dao_ConGen.
    if (Fecha != FechaDeTrabajo().FechaSistemaTexto) {
        f = Dao_ConGen(c_).CargarFactura(numero, mesa, ModuleUtilidades::LeerFecha(Fecha));
    } else {
        int id = static_cast<int>(numero);
        f = DAO_Comandas(c_).CargarFactura(id, mesa, Moneda());
    }
    if (!ImpresoraDisponible()) return false;
    HojaLimpia limpia(hoja_);
    HojaFactura();
    EncabezadoNegocio(true);
    hoja_.Fin();
    imprimeLineas(QStringLiteral("CANCELACION DE CUENTA"), 40, 2, 0);
    hoja_.Fin();
    Regla();
    hoja_.Linea(QStringLiteral("FACTURA No. ") + IdFactura);
    hoja_.Linea(QStringLiteral("FECHA FACTURA ") + Fecha);
    hoja_.Linea(QStringLiteral("Valor: ") + FormatoMoneda(f.Total, 0));
    hoja_.Linea(QStringLiteral("A NOMBRE DE:"));
    imprimeLineas(f.Cliente.Nombre, 40, 0, 0);
    Regla();
    for (int i = 0; i < 3; ++i) hoja_.Fin();
    hoja_.Linea(kFirmaComprobantes);
    hoja_.Linea(QStringLiteral("CC:"));
    Regla();
    hoja_.Linea(QStringLiteral("RESPONSABLE:"));
    hoja_.Linea(NombreUsuario().toUpper());
    hoja_.Fin();
    return PieYFin();
}

bool imprimir::ReciboCxPg(long long idRegistro, const QString& titulo) {
    if (!ImpresoraDisponible()) return false;
    HojaLimpia limpia(hoja_);
    auto rs = c_.Query(QStringLiteral("SELECT * FROM CXPG WHERE IDCOMANDA = ?"), idRegistro);
    if (rs.Eof()) return false;
    HojaFactura();
    EncabezadoNegocio(false);
    const QString tipo = rs.Texto(QStringLiteral("IDPRODUCTO"));
    // Only these two codes are spelled out; any other type is printed as stored.
    const QString especie = tipo == QStringLiteral("ND")   ? QStringLiteral("Nota Debito")
                            : tipo == QStringLiteral("NC") ? QStringLiteral("Nota Credito")
                                                           : tipo;
    // The amount keeps its stored sign here, and the person responsible comes from the row alone,
    // with no fallback to the session's user.
    CuerpoComprobante(titulo.isEmpty() ? rs.Texto(QStringLiteral("NOMBREPRODUCTO")) : titulo,
                      true, FechaCorta(rs.Fecha(QStringLiteral("FECHA"))), rs.Texto(QStringLiteral("NOMBRE")),
                      Monto(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))), rs.Texto(QStringLiteral("CONCEPTO")),
                      especie, rs.Texto(QStringLiteral("SUPERVISOR")));
    return PieYFin();
}

// The same slip as ReciboCxPg for data the caller already holds: no row is read, so there is no
// date line, an empty title stays empty, and the person responsible is the session's user.
bool imprimir::ReciboCxPgDetalles(const QString& Nombre, Moneda valor, const QString& Concepto, const QString& especie,
                                  const QString& titulo) {
    if (!ImpresoraDisponible()) return false;
    HojaLimpia limpia(hoja_);
    HojaFactura();
    EncabezadoNegocio(false);
    CuerpoComprobante(titulo, false, QString(), Nombre, Monto(valor), Concepto, especie, NombreUsuario());
    return PieYFin();
}

bool imprimir::listaCxPg() {
    // The list goes to the printer and font the station is on: it chooses neither.
    HojaLimpia limpia(hoja_);
    EncabezadoNegocio(true);
    auto rs = DAO_CxPg().ListaDeudas(false, false, false, false);
    hoja_.Linea(QStringLiteral(" "));
    imprimeLineas(QStringLiteral("CUENTAS POR PAGAR"), 40, 2, 0);
    hoja_.Linea(QStringLiteral(" "));
    Regla();
    hoja_.Texto(QStringLiteral("PROVEEDOR")).Tab(ColumnaDerecha(QStringLiteral("VALOR"), 35)).Texto(QStringLiteral("VALOR"));
    hoja_.Fin();
    hoja_.Linea(QStringLiteral(" "));
    Moneda total;
    // With no debts the loop does not run and the list still prints, with its heading and a zero
    // total.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
        const Moneda saldo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALORES")));
        if (!saldo.EsCero()) {
            // The amount shares a line with the first piece of the name only; whatever lies beyond
            // the cut goes on the lines below, so a long name cannot run into the figures.
            const int corte = CortePalabras(nombre, 20);
            const QString valor = Monto(saldo);
            hoja_.Texto(nombre.left(corte)).Tab(ColumnaDerecha(valor, 40)).Texto(valor);
            hoja_.Fin();
            if (nombre.size() > corte) imprimeLineas(nombre.mid(corte), 25, 0, 0);
        }
        // Outside the condition without harm: the balances left off the list are zero and do not
        // change the total.
        total += saldo;
    }
    hoja_.Linea(QStringLiteral(" "));
    LineaMonto(QStringLiteral("TOTAL"), total);
    return PieYFin();
}
