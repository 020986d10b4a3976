/*
 * Reads and writes ComanCyG, the journal of the open day: purchases and cash transfers are
 * inserted here, and totals, lists and the day listing are read back by concept, payment kind and
 * hour. The totals share two builders, LecturaSuma for plain sums and LecturaPorEspecie for sums
 * by payment kind, and LecturasCuadre hands out the same reads as text and values. Deleting a
 * discount or a supplier invoice queues the rows first and removes them in the same UnidadDelDia.
 * Cash handed over is stored negative, so a total has to choose between signed and absolute sums.
 */
#include "DAO_ComanCyG.h"

#include "base/LimitesCaptura.h"
#include <stdexcept>

#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/TablaCruzada.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"
#include "parties/EscrituraFilas.h"
#include "platform/ErrorBD.h"

#include <QTime>
#include <vector>

using plataforma::ErrorBD;
using plataforma::Recordset;
using namespace EscrituraFilas;

namespace {
clsConnAdmin& c() { return ConexionBD(); }

const QString kTabla = QStringLiteral("ComanCyG");
const QString kClave = QStringLiteral("IDCOMANDA");
// The two item names that make a row a cash transfer. They are compared exactly as given, and
// kEntregar also turns the amount negative.
const QString kEntregar = QStringLiteral("ENTREGAR EFECTIVO");
const QString kRecibir = QStringLiteral("RECIBIR EFECTIVO");
const QString kDescuentos = conceptos::kDescuentosVentas;

// The conditions of the totals by kind, shared by the totals and the reads sent ahead of them.
const QString kCondicionDescuentos = QStringLiteral("NOMBREPRODUCTO = ? AND IDFACTURA <> '0'");
const QString kCondicionConcepto = QStringLiteral("CONCEPTO = ?");
// The text "0" in IDFACTURA stands for no invoice, as RegistrarTraslado writes it. The
// placeholders take the values of ValoresComprasFacturas in order: the concept, then the name left
// out.
const QString kCondicionComprasFacturas = QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO <> ? AND IDFACTURA <> '0'");
QVariantList ValoresComprasFacturas() { return {conceptos::kComprasGastos, conceptos::kDescuentosVentas}; }

// The hour filter: rows whose clock minute (hours x 60 + minutes, seconds ignored, no shift
// after midnight) is later than the given hour's minute. An empty text, or midnight, means no filter.
struct FiltroHora {
    // Begins with " AND ", so it can only follow another condition, and it is empty when there is
    // no filter.
    QString sql;
    QVariantList parametros;
};

// Takes an hour with or without seconds. "14:30" becomes the limit 14 x 60 + 30 = 870: a row of
// 14:30:45 counts as 870 and is left out, one of 14:31:00 counts as 871 and stays. A stored HORA
// that does not begin like "09:05" counts as -1, so a filter leaves it out. A text that is no hour
// throws instead of passing as no filter.
FiltroHora Filtro(const QString& hora) {
    if (hora.trimmed().isEmpty()) return {};
    QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("H:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(hora.trimmed(), QStringLiteral("H:mm"));
    if (!t.isValid()) throw ErrorBD(13, QStringLiteral("\"%1\" no es una hora").arg(hora));
    // Midnight means "since the day began": a row of minute 0 is in the day too.
    if (t == QTime(0, 0)) return {};
    return {QStringLiteral(" AND (CASE WHEN HORA LIKE '__:__%' THEN CAST(substr(HORA, 1, 2) AS INTEGER) * 60 + "
                           "CAST(substr(HORA, 4, 2) AS INTEGER) ELSE -1 END) > ?"),
            {t.hour() * 60 + t.minute()}};
}

// The rows of a condition whose VALOR a total adds.
plataforma::Lectura LecturaSuma(const QString& condicion, QVariantList parametros, const QString& hora) {
    const FiltroHora f = Filtro(hora);
    // The hour's value goes last because its placeholder stands at the end of the text.
    parametros += f.parametros;
    return {QStringLiteral("SELECT VALOR FROM ComanCyG WHERE ") + condicion + f.sql, parametros};
}

// Sum of VALOR over the rows of a condition, absolute values or signed.
Moneda SumaFilas(const QString& condicion, QVariantList parametros, const QString& hora, bool absoluto) {
    const plataforma::Lectura l = LecturaSuma(condicion, std::move(parametros), hora);
    auto rs = c().QueryLista(l.sql, l.parametros);
    // Added in Moneda row by row, not by SUM in the database; a condition without rows gives 0.
    Moneda total;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // For rows of -500 and 300 the absolute sum is 800 and the signed one -200.
        total += (absoluto && v < Moneda()) ? -v : v;
    }
    return total;
}

// Totals by payment kind over a grouped query: the shared crosstab spreads them over one
// column per kind present, and a kind with no column (no row of that kind) counts 0.
plataforma::Lectura LecturaPorEspecie(const QString& condicion, const QVariantList& parametros) {
    // PorEspecie hands the aliases NOM, ESPECIE and PRECIO to the crosstab by name, so they have
    // to change in both places.
    return {QStringLiteral("SELECT CONCEPTO AS NOM, ESPECIE, SUM(VALOR) AS PRECIO FROM ComanCyG WHERE ") + condicion +
                QStringLiteral(" GROUP BY CONCEPTO, ESPECIE"),
            parametros};
}

// Spreads the grouped rows into a crosstab by concept and reads the payment kinds from the row it
// stands on. With `conCredito` false, Credito keeps its default even when credit rows exist; with
// no rows the whole record is returned at its defaults.
RegTotalesEspecie PorEspecie(const QString& condicion, const QVariantList& parametros, bool conCredito) {
    RegTotalesEspecie r;
    const plataforma::Lectura l = LecturaPorEspecie(condicion, parametros);
    auto filas = c().QueryLista(l.sql, l.parametros);
    auto cruz = ModuleRecordSet::TablaCruzada(filas, QStringLiteral("NOM"), QStringLiteral("ESPECIE"),
                                              QStringLiteral("PRECIO"), QStringLiteral("NOM"));
    if (ModuleRecordSet::RecordSetVacio(cruz)) return r;
    const auto columna = [&cruz](const QString& especie) {
        return cruz.TieneCampo(especie) ? Moneda::DesdeVariant(cruz.Campo(especie)) : Moneda();
    };
    r.Efectivo = columna(medios::kEfectivo);
    r.Cheque = columna(medios::kCheque);
    if (conCredito) r.Credito = columna(medios::kCredito);
    return r;
}

// Reads the program's own date form, then yyyy/MM/dd; a text in neither form gives an invalid
// date.
QDate LeerDia(const QString& texto) {
    QDate d = ModuleUtilidades::LeerFecha(texto.trimmed());
    if (!d.isValid()) d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy/MM/dd"));
    return d;
}
} // namespace

// Each row counts by its absolute value, whatever its payment kind and state, so purchases on
// credit are included.
Moneda DAO_ComanCyG::totalCyG(const QString& hora) {
    return SumaFilas(QStringLiteral("CONCEPTO = ?"), {conceptos::kComprasGastos}, hora, true);
}

// Signed, so that the two directions net out: 50000 received and 20000 handed over, stored as
// -20000, give 30000.
Moneda DAO_ComanCyG::totalTraslados(const QString& hora) {
    return SumaFilas(kCondicionConcepto, {conceptos::kTrasladoEfectivo}, hora, false);
}

// Narrower than totalCyG: cash rows only, in the state kCancelado that RegistrarCompraGasto
// writes, and added with their sign.
Moneda DAO_ComanCyG::totalEfectivo(const QString& hora) {
    return SumaFilas(QStringLiteral("CONCEPTO = ? AND ESPECIE = ? AND ESTADO = ?"),
                     {conceptos::kComprasGastos, medios::kEfectivo, estados::kCancelado}, hora, false);
}

Moneda DAO_ComanCyG::totalCheque(const QString& hora) {
    return SumaFilas(QStringLiteral("CONCEPTO = ? AND ESPECIE = ? AND ESTADO = ?"),
                     {conceptos::kComprasGastos, medios::kCheque, estados::kCancelado}, hora, true);
}

// Adds the quantities with their sign and over all concepts. The name has to be given as stored,
// and RegistrarCompraGasto stores it in capitals.
double DAO_ComanCyG::cantidadCompra(const QString& nombre) {
    auto rs = c().Query(QStringLiteral("SELECT SUM(CANTIDAD) AS NUMERO FROM ComanCyG WHERE NOMBREPRODUCTO = ?"), nombre);
    return ModuleRecordSet::RecordSetVacio(rs) ? 0.0 : rs.Real(QStringLiteral("NUMERO"));
}

// Takes the discount row with the lowest IDCOMANDA and gives its amount without sign, or 0 when
// the invoice has none. The number is bound as text, the form in which IDFACTURA is written.
Moneda DAO_ComanCyG::getDescuentoFactura(long long factura) {
    auto rs = c().Query(QStringLiteral("SELECT VALOR FROM ComanCyG WHERE NOMBREPRODUCTO = ? AND IDFACTURA = ? "
                                       "ORDER BY IDCOMANDA"),
                        kDescuentos, QString::number(factura));
    if (ModuleRecordSet::RecordSetVacio(rs)) return Moneda();
    const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return v < Moneda() ? -v : v;
}

// Built from the working date, not from the clock: 5 March 2024 gives "20240305".
QString DAO_ComanCyG::IdfacturaLocal() { return FechaDeTrabajo().FechaSistema.toString(QStringLiteral("yyyyMMdd")); }

// Removes one row, the same one getDescuentoFactura reads, as both order by IDCOMANDA and take the
// first; a further discount on the invoice stays. When there is none it returns without
// confirming, having written nothing.
void DAO_ComanCyG::EliminarDescuentoFactura(long long factura) {
    UnidadDelDia unidad(c());
    auto rs = c().Query(QStringLiteral("SELECT IDCOMANDA FROM ComanCyG WHERE NOMBREPRODUCTO = ? AND IDFACTURA = ? "
                                       "ORDER BY IDCOMANDA LIMIT 1"),
                        kDescuentos, QString::number(factura));
    if (ModuleRecordSet::RecordSetVacio(rs)) return;
    const long long id = rs.Entero(kClave);
    // Queued before the delete, while the condition still finds the row. Both steps come before
    // confirmar, so neither is confirmed without the other.
    EncolarFilas(c(), kTabla, kClave, QStringLiteral("IDCOMANDA = ?"), {id}, kTablaComanCyG, QStringLiteral("E"));
    c().Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE IDCOMANDA = ?"), id);
    unidad.confirmar();
}

// Rebuilds an invoice's lines from what RegistrarCompraGasto stored: IMP is the total with tax and
// IMPVR the tax, so 11900 and 1900 give a BASE of 10000, and a CANTIDAD of 2 gives a UNITARIO of
// 5000. A VR of "19" gives IMPUESTO 0.19 and PORCENTAJE 1; a tax given as an amount has PORCENTAJE
// 0. The left join keeps lines whose tax has no row in XX0100, and a quantity of 0 gives UNITARIO
// 0 instead of a division by zero.
Recordset DAO_ComanCyG::ConsultarFacturaRegistrada(const QString& factura, int idProveedor) {
    // A percentage tax carries its rate in VR; "0" (or a kind no longer configured) means the
    // tax was given as an amount, kept in IMPVR.
    const QString comoMonto = QStringLiteral("(X.VR IS NULL OR X.VR = '' OR X.VR = '0')");
    return c().Query(
        QStringLiteral("SELECT C.NOMBREPRODUCTO, C.MEDIDAREGISTRO, C.CANTIDADREGISTRO, C.IMPX, "
                       "CASE WHEN %1 THEN C.IMPVR ELSE CAST(X.VR AS DOUBLE PRECISION) / 100 END AS IMPUESTO, "
                       "ABS(C.IMP - C.IMPVR) AS BASE, ABS(C.IMP) AS TOTAL, CASE WHEN %1 THEN 0 ELSE 1 END AS PORCENTAJE, "
                       "CASE WHEN C.CANTIDAD = 0 THEN 0 ELSE ABS(C.IMP - C.IMPVR) / C.CANTIDAD END AS UNITARIO, "
                       "C.CODIGOAB, C.CODIGOC, C.ESPECIE "
                       "FROM ComanCyG C LEFT JOIN XX0100 X ON X.DESCRIPCION = C.IMPX AND substr(X.NOMBRE, 1, 8) = 'Impuesto' "
                       "WHERE C.IDFACTURA = ? AND C.TERCERO = ? ORDER BY C.IDCOMANDA")
            .arg(comoMonto),
        factura, QString::number(idProveedor));
}

// Removes all lines of the invoice. The supplier is part of the condition because two suppliers
// can use the same invoice number. The queue and the delete share one condition and one list of
// values, so that they pick the same rows.
void DAO_ComanCyG::EliminarFacturaProveedor(const QString& factura, int idProveedor) {
    const QString condicion = QStringLiteral("IDFACTURA = ? AND TERCERO = ?");
    const QVariantList p{factura, QString::number(idProveedor)};
    UnidadDelDia unidad(c());
    EncolarFilas(c(), kTabla, kClave, condicion, p, kTablaComanCyG, QStringLiteral("E"));
    c().motor().ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE ") + condicion, p);
    unidad.confirmar();
}

// Keeps the row with the lowest IDCOMANDA, whatever it holds. On an empty table MIN is null and
// nothing is deleted. The rows are not queued here.
void DAO_ComanCyG::limpiarTabla() {
    c().Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE IDCOMANDA <> (SELECT MIN(IDCOMANDA) FROM ComanCyG)"));
}

// Keeps the rows named kRegistroControl. COALESCE is there for rows without a name: null <> ? is
// not true, and they would otherwise survive.
void DAO_ComanCyG::InicializarTabla() {
    c().Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE COALESCE(NOMBREPRODUCTO, '') <> ?"), conceptos::kRegistroControl);
}

// The first half of the union gives the stored rows, the second one summary row per invoice,
// detail, payment kind and date with the sum of its purchases. Ordering by IDFACTURA and then OK
// puts a summary (0) before its lines (1). The day counts as open only when the text equals the
// working date in the form of FechaTexto.
Recordset DAO_ComanCyG::getConsultaCCyGGRs(const QString& fecha) {
    // A closed day is read as it was read while open: the closing copied every journal row into
    // the history, so the same rows, by the journal's own concepts, give the same report.
    const bool abierto = fecha.trimmed() == ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);
    // The concepts the sections of the day report draw on; a section for another concept finds no
    // rows until it is listed here.
    const QStringList diario = QStringList{conceptos::kComprasGastos, conceptos::kDescuentosVentas, conceptos::kTrasladoEfectivo,
                                           conceptos::kAbonosClientes} +
                               conceptos::PagosTerceros();
    const QString tabla = abierto ? QStringLiteral("ComanCyG") : QStringLiteral("CONGEN");
    // The history holds many days and has to be cut down to one. The journal is read whole, and
    // ConsolidadoEgresos::Dia drops rows of other dates itself.
    const QString dia = abierto ? QString() : QStringLiteral("FECHA = ? AND ");
    const QString sql =
        QStringLiteral("SELECT CANTIDAD, NOMBREPRODUCTO, VALOR, HORA, DETALLE, ESPECIE, IDCOMANDA, MESERO, FECHA, CONCEPTO, "
                       "IDFACTURA, 1 AS OK FROM %1 WHERE %2CONCEPTO IN (%3) "
                       "UNION ALL "
                       "SELECT 1, DETALLE, SUM(VALOR), '', 'Factura N° ' || COALESCE(IDFACTURA, ''), ESPECIE, NULL, '', FECHA, "
                       "CONCEPTO, IDFACTURA, 0 FROM %1 WHERE %2CONCEPTO = ? "
                       "GROUP BY DETALLE, IDFACTURA, ESPECIE, FECHA, CONCEPTO "
                       "ORDER BY IDFACTURA, OK, IDCOMANDA")
            .arg(tabla, dia, conceptos::Marcas(diario));
    // The values follow the placeholders through both halves. For the history they are the day,
    // the listed concepts, the day again and the purchases concept; for the journal both days fall
    // away, together with their conditions.
    QVariantList valores;
    const QDate leido = LeerDia(fecha);
    if (!abierto) valores << leido;
    valores = conceptos::Valores(diario, valores);
    if (!abierto) valores << leido;
    valores << conceptos::kComprasGastos;
    return c().QueryLista(sql, valores);
}

// Deletes the transfer and records it in CORRECCIONES within one unit. False means that no
// transfer had this key, and nothing is recorded then. The recorded values come from the caller
// and not from the deleted row, so they have to describe that same row.
bool DAO_ComanCyG::EliminarTraslado(const QString& concepto, const QString& nombre, double cantidad,
                                    const Moneda& valor, const QString& hora, const QString& usuario, long long id) {
    UnidadDelDia unidad(c());
    // Only a cash transfer is deleted here; a purchase or a payment under the same key is not.
    if (c().Ejecutar(QStringLiteral("DELETE FROM ComanCyG WHERE IDCOMANDA = ? AND CONCEPTO = ?"), id,
                     conceptos::kTrasladoEfectivo) != 1)
        return false;
    // `usuario` goes into MESERO and the user at work now into RESPONSABLE. HORA takes the hour
    // passed in, HORACORREC the present one, and IDFACTURA holds the deleted key as text.
    c().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, "
                                "MESERO, RESPONSABLE, CONCEPTO, IDPRODUCTO, IDFACTURA, HORACORREC, ESPECIE) "
                                "VALUES ('87', ?, ?, ?, ?, ?, 'Traslado de Efectivo', ?, ?, ?, '12', ?, ?, 'Efectivo')"),
                 nombre, cantidad, valor, FechaDeTrabajo().FechaSistema, hora, usuario, UsuarioActual(), concepto,
                 QString::number(id), HoraActual());
    unidad.confirmar();
    return true;
}

// Purchases in the state kCancelado, names in descending order and equal names in order of their
// key. Quantities come without sign while values keep theirs. Rows are not merged, so an item
// bought twice is listed twice.
std::vector<RegLineaCompra> DAO_ComanCyG::getListaCompras(const QString& hora) {
    const FiltroHora f = Filtro(hora);
    auto rs = c().QueryLista(QStringLiteral("SELECT CODIGOAB, NOMBREPRODUCTO, ABS(CANTIDAD) AS NUMERO, VALOR, DETALLE "
                                            "FROM ComanCyG WHERE ESTADO = ? AND CONCEPTO = ?") +
                                 f.sql + QStringLiteral(" ORDER BY NOMBREPRODUCTO DESC, IDCOMANDA"),
                             QVariantList{estados::kCancelado, conceptos::kComprasGastos} + f.parametros);
    std::vector<RegLineaCompra> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaCompra l;
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Cantidad = rs.Real(QStringLiteral("NUMERO"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        l.Codigo = rs.Entero(QStringLiteral("CODIGOAB"));
        lista.push_back(l);
    }
    return lista;
}

// Returns 0 when the row is written, 1 for a quantity of 0 and 2 for an invoice already settled;
// with 1 or 2 nothing is written and the caller's variables stay as they were. Otherwise they can
// come back changed: an empty `detalle` becomes "Sin Detalle", and cash handed over turns `total`
// negative, so a second call with the same variable would turn it positive again.
int DAO_ComanCyG::RegistrarCompraGasto(const RegTercero& proveedor, const QString& codigo, const QString& nombre,
                                       const Moneda& base, Moneda& total, double cantidad, const QString& especie,
                                       QString& detalle, const QString& factura, const QString& impuesto,
                                       const QString& medida, const QString& codigoCuenta) {
    if (cantidad == 0) return 1;
    // A supplier invoice bought on credit whose payable is already settled is not written again.
    if (factura != QStringLiteral("0") && especie == medios::kCredito &&
        cxpg_.ExisteFacturaProveedor(factura, proveedor.IdTercero))
        return 2;
    if (detalle.isEmpty()) detalle = QStringLiteral("Sin Detalle");
    const bool entregar = nombre == kEntregar;
    const bool traslado = entregar || nombre == kRecibir;
    if (entregar) total = -total;
    // VALOR holds the total less the supplier's Sangre share and IMP the whole total: 10000 with a
    // Sangre of 0.1 stores 9000 and 10000. IMPVR is the total minus the base, the tax that
    // ConsultarFacturaRegistrada subtracts again. Cash handed over stores 0 in IMP and IMPVR, and
    // either transfer name sets cash and the transfer concept whatever `especie` says.
    InsertarEncolar(c(), kTabla, kClave,
                    {{QStringLiteral("VALOR"), total.Por(1.0 - proveedor.Sangre).aVariant()},
                     {QStringLiteral("IDMESA"), QStringLiteral("87")},
                     {QStringLiteral("NOMBREPRODUCTO"), nombre.toUpper()},
                     {QStringLiteral("CANTIDAD"), cantidad},
                     {QStringLiteral("MEDIDA"), medida},
                     {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                     {QStringLiteral("HORA"), HoraActual()},
                     {QStringLiteral("IDPRODUCTO"), 0},
                     {QStringLiteral("ESPECIE"), traslado ? medios::kEfectivo : especie},
                     {QStringLiteral("IDFACTURA"), factura},
                     {QStringLiteral("ESTADO"), estados::kCancelado},
                     {QStringLiteral("MESERO"), UsuarioActual()},
                     {QStringLiteral("IMP"), entregar ? Moneda().aVariant() : total.aVariant()},
                     {QStringLiteral("CODIGOC"), codigoCuenta},
                     {QStringLiteral("CODIGOAB"), codigo},
                     {QStringLiteral("TERCERO"), QString::number(proveedor.IdTercero)},
                     {QStringLiteral("IMPX"), impuesto},
                     {QStringLiteral("IMPVR"), entregar ? Moneda().aVariant() : (total - base).aVariant()},
                     {QStringLiteral("CANTIDADREGISTRO"), cantidad},
                     {QStringLiteral("MEDIDAREGISTRO"), medida},
                     {QStringLiteral("DETALLE"), detalle},
                     {QStringLiteral("CONCEPTO"), traslado ? conceptos::kTrasladoEfectivo : conceptos::kComprasGastos},
                     {QStringLiteral("OK"), QStringLiteral("0")}},
                    kTablaComanCyG);
    return 0;
}

// Writes one cash transfer, with the purchase columns at fixed values and the name stored as
// given. `monto` comes back negative for kEntregar and would be refused if passed in again, so
// each call needs a fresh amount.
void DAO_ComanCyG::RegistrarTraslado(const QString& nombre, Moneda& monto, QString& detalle) {
    // The amount as checked: a negative or oversized one is refused, never turned into another.
    if (const QString p = LimitesCaptura::ProblemaValor(monto); !p.isEmpty() || monto.EsCero())
        throw std::invalid_argument((p.isEmpty() ? QStringLiteral("El valor del traslado debe ser mayor que cero.") : p).toStdString());
    // Turned only after the check, which refuses negative amounts: 20000 handed over is stored as
    // -20000, and that sign is what lets totalTraslados net the two directions.
    if (nombre == kEntregar) monto = -monto;
    InsertarEncolar(c(), kTabla, kClave,
                    {{QStringLiteral("IDMESA"), QStringLiteral("87")},
                     {QStringLiteral("NOMBREPRODUCTO"), nombre},
                     {QStringLiteral("CANTIDAD"), 1},
                     {QStringLiteral("VALOR"), monto.aVariant()},
                     {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                     {QStringLiteral("HORA"), HoraActual()},
                     {QStringLiteral("MESERO"), UsuarioActual()},
                     {QStringLiteral("ESPECIE"), medios::kEfectivo},
                     {QStringLiteral("ESTADO"), estados::kCancelado},
                     {QStringLiteral("IDFACTURA"), QStringLiteral("0")},
                     {QStringLiteral("CONCEPTO"), conceptos::kTrasladoEfectivo},
                     {QStringLiteral("OK"), QStringLiteral("0")},
                     {QStringLiteral("IDPRODUCTO"), 0},
                     {QStringLiteral("DETALLE"), detalle},
                     {QStringLiteral("IMP"), 0},
                     {QStringLiteral("CODIGO"), 0},
                     {QStringLiteral("IMPX"), QStringLiteral("0")},
                     {QStringLiteral("IMPVR"), 0},
                     {QStringLiteral("CANTIDADREGISTRO"), 1},
                     {QStringLiteral("CODIGOC"), QStringLiteral("620501001")},
                     {QStringLiteral("CODIGOAB"), QStringLiteral("0")},
                     {QStringLiteral("TERCERO"), QStringLiteral("0")}},
                    kTablaComanCyG);
}

// Finds discounts by item name instead of concept and leaves out those whose invoice is "0".
RegTotalesEspecie DAO_ComanCyG::totalDescuentos() { return PorEspecie(kCondicionDescuentos, {conceptos::kDescuentosVentas}, false); }

// One grouped read per kind of third-party payment, added up in cash and cheque; Credito keeps its
// default. The hour's value follows the concept's, as its text follows the condition.
RegTotalesEspecie DAO_ComanCyG::totalPagoProveedores(const QString& hora) {
    const FiltroHora f = Filtro(hora);
    RegTotalesEspecie r;
    for (const QString& concepto : conceptos::PagosTerceros()) {
        const RegTotalesEspecie t = PorEspecie(kCondicionConcepto + f.sql, QVariantList{concepto} + f.parametros, false);
        r.Efectivo += t.Efectivo;
        r.Cheque += t.Cheque;
    }
    return r;
}

RegTotalesEspecie DAO_ComanCyG::totalAbonosClientes() { return PorEspecie(kCondicionConcepto, {conceptos::kAbonosClientes}, false); }

// The one total by payment kind that fills Credito, for invoices bought on credit.
RegTotalesEspecie DAO_ComanCyG::totalComprasFacturas() { return PorEspecie(kCondicionComprasFacturas, ValoresComprasFacturas(), true); }

// Lists, in this order, the reads of totalDescuentos, totalComprasFacturas, totalPagoProveedores
// (one per kind), totalTraslados and totalAbonosClientes. They come from the same builders and
// conditions, so text and values equal what those methods send when no hour is given. A condition
// changed in one of them and not here would make the list describe a different read.
std::vector<plataforma::Lectura> DAO_ComanCyG::LecturasCuadre() {
    std::vector<plataforma::Lectura> l = {LecturaPorEspecie(kCondicionDescuentos, {conceptos::kDescuentosVentas}),
                                          LecturaPorEspecie(kCondicionComprasFacturas, ValoresComprasFacturas())};
    for (const QString& concepto : conceptos::PagosTerceros()) l.push_back(LecturaPorEspecie(kCondicionConcepto, {concepto}));
    l.push_back(LecturaSuma(kCondicionConcepto, {conceptos::kTrasladoEfectivo}, QString()));
    l.push_back(LecturaPorEspecie(kCondicionConcepto, {conceptos::kAbonosClientes}));
    return l;
}
