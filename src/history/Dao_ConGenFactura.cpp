// The historic bill and supplier invoice, read from the closed-day history.
#include "Dao_ConGen.h"
#include "base/PropinaSugerida.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"
#include "parties/DAO_Terceros.h"
#include "platform/ErrorBD.h"

#include <QMap>
#include <QTime>
#include <QDate>

using plataforma::Recordset;

namespace {
using conceptos::kVentas;
const QString& kCaja = conceptos::kCajaRecibido;

// "IDFACTURA = ? AND FECHA = ?" and, when a table is given, "AND IDMESA = ?", with their values.
struct Condicion {
    // The marks in `sql` and the entries of `valores` go in the same order and are extended
    // together.
    QString sql;
    QVariantList valores;
};
// An empty `mesa` means the whole invoice, over all its tables. The text ends in a space so that
// an ORDER BY or GROUP BY can be joined straight on.
Condicion DeFactura(long long n, const QDate& fecha, const QString& mesa = {}) {
    Condicion c{QStringLiteral("IDFACTURA = ? AND FECHA = ? "), {QString::number(n), ValorSql(fecha)}};
    if (!mesa.isEmpty()) {
        c.sql += QStringLiteral("AND IDMESA = ? ");
        c.valores << mesa;
    }
    return c;
}

// Runs `inicio`, the condition and `final` as one statement. `antes` holds the values for the
// marks in `inicio`, so they are bound first; `final` must have no marks, since nothing is bound
// after the condition. `inicio` has to end in "AND " for the condition to follow.
Recordset Leer(clsConnAdmin& c, const QString& inicio, const Condicion& cond, const QVariantList& antes = {},
               const QString& final = {}) {
    return c.QueryLista(inicio + cond.sql + final, antes + cond.valores);
}

// A text that reads as an amount (numbers written by the payment), else nothing.
bool Importe(const QString& texto, Moneda* m) {
    // Blank text is refused before the conversion. Callers use `m` only when the result is true.
    const QString t = texto.trimmed();
    return !t.isEmpty() && Moneda::DesdeTexto(t, m);
}

// Minute of the day of a "HH:mm:ss" text; -1 when it is none.
int MinutoDelDia(const QString& hora) {
    // "13:45:30" gives 13 * 60 + 45 = 825; the seconds are dropped.
    const QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.hour() * 60 + t.minute() : -1;
}

} // namespace

// The table of the first sale row. When there is none the result is empty, which DeFactura then
// takes as no filter by table.
QString Dao_ConGen::getMesaFactura(long long n, const QDate& fecha) {
    auto rs = Leer(c_, QStringLiteral("SELECT IDMESA FROM CONGEN WHERE CONCEPTO = ? AND "), DeFactura(n, fecha), {kVentas},
                   QStringLiteral("ORDER BY IDCOMANDA LIMIT 1"));
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("IDMESA"));
}

std::vector<RegLineaFactura> Dao_ConGen::CargarLineasFactura(long long n, const QString& mesa, const QDate& fecha) {
    std::vector<RegLineaFactura> v;
    // Rows of the same product become one line: 1 unit and 2 units show as 3, with value and tax
    // summed too. Ordering by the lowest IDCOMANDA keeps the products in the order in which they
    // first appear.
    auto rs = Leer(c_, QStringLiteral("SELECT SUM(CANTIDAD) AS CANT, SUM(VALOR) AS VAL, NOMBREPRODUCTO, SUM(IMPVR) AS ValorImpuesto "
                                      "FROM CONGEN WHERE CONCEPTO = ? AND "),
                   DeFactura(n, fecha, mesa), {kVentas}, QStringLiteral("GROUP BY NOMBREPRODUCTO ORDER BY MIN(IDCOMANDA)"));
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        l.Cantidad = rs.Real(QStringLiteral("CANT"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL")));
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.ImpVr = Moneda::DesdeVariant(rs.Campo(QStringLiteral("ValorImpuesto")));
        v.push_back(std::move(l));
    }
    return v;
}

std::vector<RegImpuestoFactura> Dao_ConGen::getImpuestosFactura(long long n, const QString& mesa, const QDate& fecha) {
    // Each line's base is made whole before it is added.
    QMap<QString, RegImpuestoFactura> porImpuesto;
    // The marks are the kind and the state, in that order, ahead of those of the condition. Lines
    // with no tax code, null or empty, are left out.
    auto rs = Leer(c_, QStringLiteral("SELECT IMPX, BIMP, IMPVR FROM CONGEN WHERE COALESCE(IMPX, '') <> '' AND CONCEPTO = ? AND "
                                      "ESTADO = ? AND "),
                   DeFactura(n, fecha, mesa), {kVentas, estados::kCancelado}, QStringLiteral("ORDER BY IDCOMANDA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // The first line of a code creates its entry; later ones add to it.
        auto& t = porImpuesto[rs.Texto(QStringLiteral("IMPX"))];
        t.Impuesto = rs.Texto(QStringLiteral("IMPX"));
        t.Base += Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))).PesosPar();
        t.Valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
    }
    // Iterating a QMap yields its values, so the vector receives the tax records in order of their
    // code.
    return std::vector<RegImpuestoFactura>(porImpuesto.begin(), porImpuesto.end());
}

// The table is not used: the discount is looked up for the whole invoice, by product name and not
// by kind, and only the first such row counts.
Moneda Dao_ConGen::getDescuentoFactura(long long n, const QString&, const QDate& fecha) {
    auto rs = Leer(c_, QStringLiteral("SELECT VALOR FROM CONGEN WHERE NOMBREPRODUCTO = ? AND "),
                   DeFactura(n, fecha), {conceptos::kDescuentosVentas}, QStringLiteral("ORDER BY IDCOMANDA LIMIT 1"));
    if (rs.Eof()) return {};
    const Moneda d = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    // Given back as a positive amount, because CargarFactura subtracts it: a stored -2000 on a
    // subtotal of 20000 leaves 18000.
    return d < Moneda() ? -d : d;
}

// The largest amount, not the sum: payment rows with 20000 and 50000 in DETALLE2 give 50000. Texts
// that are no amount are passed over, and with none left the result is zero.
Moneda Dao_ConGen::getValorRecibido(long long n, const QString& mesa, const QDate& fecha) {
    Moneda mayor;
    auto rs = Leer(c_, QStringLiteral("SELECT DETALLE2 FROM CONGEN WHERE CONCEPTO = ? AND "), DeFactura(n, fecha, mesa), {kCaja});
    for (; !rs.Eof(); rs.MoveNext()) {
        Moneda m;
        if (Importe(rs.Texto(QStringLiteral("DETALLE2")), &m) && m > mayor) mayor = m;
    }
    return mayor;
}

std::vector<RegPagoFactura> Dao_ConGen::getPagosFactura(long long n, const QString& mesa, const QDate& fecha) {
    std::vector<RegPagoFactura> v;
    auto rs = Leer(c_, QStringLiteral("SELECT NOMBREPRODUCTO, DETALLE, VALOR FROM CONGEN WHERE CONCEPTO = ? AND VALOR <> 0 AND "),
                   DeFactura(n, fecha, mesa), {kCaja}, QStringLiteral("ORDER BY IDCOMANDA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        RegPagoFactura p;
        // "Valor recibido ventas" from its 15th character: " ventas", then the means.
        p.Nombre = rs.Texto(QStringLiteral("NOMBREPRODUCTO")).mid(14) + u' ' + rs.Texto(QStringLiteral("DETALLE"));
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // Payments are shown without sign, however the row stores them.
        p.Valor = valor < Moneda() ? -valor : valor;
        v.push_back(std::move(p));
    }
    return v;
}

// DETALLE2 only chooses the row: the first cash row where it reads as an amount. The result is
// that row's DETALLE1, or zero when that is no amount; later rows are not tried.
Moneda Dao_ConGen::getEfectivoRecibido(long long n, const QDate& fecha) {
    auto rs = Leer(c_, QStringLiteral("SELECT DETALLE1, DETALLE2 FROM CONGEN WHERE DETALLE = 'Efectivo' AND CONCEPTO = ? AND "),
                   DeFactura(n, fecha), {kCaja}, QStringLiteral("ORDER BY IDCOMANDA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        Moneda entregado, cambio;
        if (!Importe(rs.Texto(QStringLiteral("DETALLE2")), &entregado)) continue;
        return Importe(rs.Texto(QStringLiteral("DETALLE1")), &cambio) ? cambio : Moneda();
    }
    return {};
}

// DETALLE2 of the sale rows is added up where it reads as an amount: "2" and "3" make 5 people,
// and other texts add nothing.
int Dao_ConGen::NumeroPersonasFactura(long long n, const QDate& fecha) {
    Moneda personas;
    auto rs = Leer(c_, QStringLiteral("SELECT DETALLE2 FROM CONGEN WHERE CONCEPTO = ? AND "), DeFactura(n, fecha), {kVentas});
    for (; !rs.Eof(); rs.MoveNext()) {
        Moneda m;
        if (Importe(rs.Texto(QStringLiteral("DETALLE2")), &m)) personas += m;
    }
    return static_cast<int>(personas.Entero());
}

// Rows with a null or blank waiter are skipped, so "NN" means that no sale row names one.
QString Dao_ConGen::getMeseroFactura(long long n, const QDate& fecha) {
    auto rs = Leer(c_, QStringLiteral("SELECT MESERO FROM CONGEN WHERE TRIM(COALESCE(MESERO, '')) <> '' AND CONCEPTO = ? AND "),
                   DeFactura(n, fecha), {kVentas}, QStringLiteral("ORDER BY IDCOMANDA LIMIT 1"));
    return rs.Eof() ? QStringLiteral("NN") : rs.Texto(QStringLiteral("MESERO"));
}

// Minutes from the first sale row to the last payment row of the table. A missing row or an
// unreadable time gives 0.
int Dao_ConGen::getPermanenciaFactura(long long n, const QString& mesa, const QDate& fecha) {
    const Condicion cond = DeFactura(n, fecha, mesa);
    auto primera = Leer(c_, QStringLiteral("SELECT HORA FROM CONGEN WHERE CONCEPTO = ? AND "), cond, {kVentas},
                        QStringLiteral("ORDER BY IDCOMANDA LIMIT 1"));
    auto ultima = Leer(c_, QStringLiteral("SELECT HORA FROM CONGEN WHERE CONCEPTO = ? AND "), cond, {kCaja},
                       QStringLiteral("ORDER BY IDCOMANDA DESC LIMIT 1"));
    if (primera.Eof() || ultima.Eof()) return 0;
    const int a = MinutoDelDia(primera.Texto(QStringLiteral("HORA")));
    int b = MinutoDelDia(ultima.Texto(QStringLiteral("HORA")));
    if (a < 0 || b < 0) return 0;
    // Only times of day are compared, so an earlier end is taken as the next day: from 23:50
    // (1430) to 00:20 (20) is 1460 - 1430 = 30. The result therefore stays between 0 and 1439.
    if (b < a) b += 1440;  // paid after midnight
    return b - a;
}

QString Dao_ConGen::getHoraFactura(long long n, const QDate& fecha) {
    // Number 0 has no rows to look up: it gets the present time, and the history is not read.
    if (n == 0) return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss"));
    // The latest row among sales and payments gives the time, so a payment entered after the sale
    // sets it.
    auto rs = Leer(c_, QStringLiteral("SELECT HORA FROM CONGEN WHERE CONCEPTO IN (?, ?) AND "), DeFactura(n, fecha), {kVentas, kCaja},
                   QStringLiteral("ORDER BY IDCOMANDA DESC LIMIT 1"));
    return rs.Eof() ? QStringLiteral("00:00:00") : rs.Texto(QStringLiteral("HORA"));
}

// Adds up the cash rows of every table of the invoice, where getValorRecibido takes the largest
// amount over all means of payment.
Moneda Dao_ConGen::getEfectivoEntregado(long long n, const QDate& fecha) {
    Moneda total;
    auto rs = Leer(c_, QStringLiteral("SELECT DETALLE2 FROM CONGEN WHERE CONCEPTO = ? AND DETALLE = 'Efectivo' AND "), DeFactura(n, fecha),
                   {kCaja});
    for (; !rs.Eof(); rs.MoveNext()) {
        Moneda m;
        if (Importe(rs.Texto(QStringLiteral("DETALLE2")), &m)) total += m;
    }
    return total;
}

int Dao_ConGen::getClienteFactura(long long n, const QDate& fecha) {
    // The customer sits on the sale and payment rows; a purchase row of the same number and day
    // carries a supplier.
    auto rs = Leer(c_, QStringLiteral("SELECT TERCERO FROM CONGEN WHERE CONCEPTO IN (?, ?) AND "), DeFactura(n, fecha), {kVentas, kCaja});
    // The highest id found wins, so rows with 0, a blank or a text that is no number do not hide a
    // real customer. 0 means none.
    long long mayor = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        const long long id = rs.Texto(QStringLiteral("TERCERO")).trimmed().toLongLong(&ok);
        if (ok && id > mayor) mayor = id;
    }
    return static_cast<int>(mayor);
}

// `Mesa` works both ways: an empty one is filled with the table found, and the caller sees it.
RegFactura Dao_ConGen::CargarFactura(long long IdFactura, QString& Mesa, const QDate& Fecha) {
    RegFactura f;
    f.IdFactura = IdFactura;
    // This has to come first, since the lines, taxes, payments, stay and service policy below all
    // depend on the table.
    if (Mesa.isEmpty()) Mesa = getMesaFactura(IdFactura, Fecha);
    f.Mesa = Mesa;
    f.Lineas = CargarLineasFactura(IdFactura, Mesa, Fecha);
    f.Impuestos = getImpuestosFactura(IdFactura, Mesa, Fecha);
    f.Descuento = getDescuentoFactura(IdFactura, Mesa, Fecha);
    f.ValorRecibido = getValorRecibido(IdFactura, Mesa, Fecha);
    // Without lines, Subtotal and Total keep their initial values and the discount is not
    // subtracted.
    if (!f.Lineas.empty()) {
        for (const auto& l : f.Lineas) f.Subtotal += l.Valor;
        f.Total = f.Subtotal - f.Descuento;
    }
    // Set for any invoice read here, without looking at its payment rows.
    f.Pagada = true;
    f.Pagos = getPagosFactura(IdFactura, Mesa, Fecha);
    if (!f.Pagos.empty()) {
        for (const auto& p : f.Pagos) {
            // The first credit payment gives the name. " ventas Credito X" is trimmed, and
            // dropping 7 characters ("ventas" and the space) leaves "Credito X".
            if (f.MedioCredito.isEmpty() && p.Nombre.contains(QStringLiteral("Credito"), Qt::CaseInsensitive))
                f.MedioCredito = p.Nombre.trimmed().mid(7).trimmed();
            // Tip payments are added up, all of them, by finding the word in the name in upper or
            // lower case.
            if (p.Nombre.contains(QStringLiteral("propina"), Qt::CaseInsensitive)) f.PagosPropinaDomicilio += p.Valor;
        }
        f.EfectivoDetalle = getEfectivoRecibido(IdFactura, Fecha);
    }
    f.Personas = NumeroPersonasFactura(IdFactura, Fecha);
    f.Mesero = getMeseroFactura(IdFactura, Fecha);
    f.Permanencia = getPermanenciaFactura(IdFactura, Mesa, Fecha);
    f.Fecha = Fecha.toString(QStringLiteral("dd/MM/yyyy"));
    f.Hora = getHoraFactura(IdFactura, Fecha);
    f.Efectivo = getEfectivoEntregado(IdFactura, Fecha);
    if (!f.Lineas.empty()) {
        // The same lines, taxes and categories the invoice was printed from.
        std::vector<LineaServicio> lineas;
        // The category comes from a subquery and not from a join, so each sale row appears exactly
        // once, even when its code is missing from PRODUCTOS or is there twice; a missing one
        // gives an empty category. CONGEN.CODIGOAB needs its table name, as a bare CODIGOAB would
        // mean the product's own column.
        auto rs = Leer(c_, QStringLiteral("SELECT VALOR, IMPVR, COALESCE((SELECT P.CATEGORIA FROM PRODUCTOS P WHERE P.CODIGOAB = "
                                          "CONGEN.CODIGOAB LIMIT 1), '') AS CATEGORIA FROM CONGEN WHERE CONCEPTO = ? AND "),
                       DeFactura(IdFactura, Fecha, Mesa), {kVentas}, QStringLiteral("ORDER BY IDCOMANDA"));
        // Rows go in one by one, not merged by product as in `f.Lineas`.
        for (; !rs.Eof(); rs.MoveNext())
            lineas.push_back({Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))), Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))),
                              rs.Texto(QStringLiteral("CATEGORIA"))});
        f.PropinaSugerida = PropinaSugerida(lineas, PoliticaServicio::DeConfiguracion(Mesa));
    }
    // With no customer id `f.Cliente` stays as it was created and the parties table is not asked.
    const int cliente = getClienteFactura(IdFactura, Fecha);
    if (cliente > 0) f.Cliente = DAO_Terceros(c_).getTercero(cliente);
    return f;
}

// The invoice is found by its number and the supplier's id together, so the same number under
// another supplier is not mixed in. No date takes part.
RegFacturaProveedor Dao_ConGen::CargarFacturaProveedor(const QString& IdFactura, int idtercero) {
    RegFacturaProveedor f;
    const QString t = QString::number(idtercero);
    // Shared by the lines and the payment queries, which bind number, supplier and kind in this
    // order. The tax query writes its own FROM because its join goes before the WHERE.
    const QString compra = QStringLiteral("FROM CONGEN C WHERE C.IDFACTURA = ? AND C.TERCERO = ? AND C.CONCEPTO = ? ");
    for (auto rs = c_.Query(QStringLiteral("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR ") + compra + QStringLiteral("ORDER BY IDCOMANDA"),
                            IdFactura, t, conceptos::kComprasGastos);
         !rs.Eof(); rs.MoveNext()) {
        RegLineaFacturaProveedor l;
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        l.ImpVr = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        // The stored value includes the tax: 11900 with a tax of 1900 has a base of 10000.
        l.BImp = l.Valor - l.ImpVr;
        f.Lineas.push_back(std::move(l));
    }

    // A single payment is given: the first ESPECIE in text order, with the sum of its rows.
    auto pago = c_.Query(QStringLiteral("SELECT ESPECIE, SUM(VALOR) AS TOTAL ") + compra +
                             QStringLiteral("GROUP BY ESPECIE ORDER BY ESPECIE LIMIT 1"),
                         IdFactura, t, conceptos::kComprasGastos);
    // Thanks to the GROUP BY, an invoice without rows returns no row; a bare SUM would return one
    // with a null total.
    if (!pago.Eof()) {
        RegPagoFactura p;
        p.Nombre = pago.Texto(QStringLiteral("ESPECIE"));
        p.Valor = Moneda::DesdeVariant(pago.Campo(QStringLiteral("TOTAL")));
        f.Pagos.push_back(std::move(p));
    }

    // Only the tax rows of the configuration ("Impuesto" followed by the kind) name a tax.
    for (auto rs = c_.Query(QStringLiteral("SELECT X.DESCRIPCION, X.NOMBRE, SUM(C.IMPVR) AS VALORIMPUESTO, SUM(C.VALOR - C.IMPVR) AS BIMP "
                                           "FROM CONGEN C INNER JOIN XX0100 X ON X.DESCRIPCION = C.IMPX AND X.NOMBRE LIKE 'Impuesto%' "
                                           "WHERE C.IDFACTURA = ? AND C.TERCERO = ? AND C.CONCEPTO = ? "
                                           "GROUP BY X.DESCRIPCION, X.NOMBRE ORDER BY X.NOMBRE"),
                            IdFactura, t, conceptos::kComprasGastos);
         !rs.Eof(); rs.MoveNext()) {
        RegImpuestoFactura i;
        i.Impuesto = rs.Texto(QStringLiteral("DESCRIPCION"));
        i.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALORIMPUESTO")));
        i.Base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP")));
        // The rate's kind is the last character of the name alone: "Impuesto3" gives 3.
        Moneda::DesdeTexto(rs.Texto(QStringLiteral("NOMBRE")).right(1), &i.Iva);
        f.Impuestos.push_back(std::move(i));
    }
    return f;
}
