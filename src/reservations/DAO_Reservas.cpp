/*
 * Stores table reservations and carries their deposits through the books. RESERVAS holds the
 * reservation with the deposit total, CXPG holds one payable per part of the deposit, and ComanCyG
 * is the journal; the reservation number, kept as text in IDFACTURA, ties the last two to the
 * first. RegistrarReserva and ModificarReserva book deposits through Abonar, Cumplir spends them
 * on an invoice, and ReversarReserva undoes that. Each of these writers opens a UnidadDelDia first
 * and calls confirmar only after its last write, so an early return or an exception leaves the
 * unit unconfirmed. The remaining methods only read.
 */
#include "DAO_Reservas.h"

#include "base/ConexionEstacion.h"
#include "base/DatosTercero.h"
#include "base/FechaDeTrabajo.h"
#include "base/ConceptosFila.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/ErrorAviso.h"
#include "base/EstadosRegistro.h"
#include "base/MediosPago.h"
#include "base/UnidadDelDia.h"
#include "parties/DAO_CxPg.h"
#include "parties/EscrituraFilas.h"
#include "platform/ErrorBD.h"
#include <QStringList>
#include <vector>

using plataforma::ErrorBD;
using plataforma::Recordset;
using namespace EscrituraFilas;

namespace {
// Short name for the shared connection; inside EspecieAbono a parameter of the same name hides it.
clsConnAdmin& c() { return ConexionBD(); }

// The deposit rows of the journal: customers' money. Rows a day booked before the deposits had a
// concept of their own are still found under the suppliers' one.
const QString kCondicionAbonoCaja = QStringLiteral("CONCEPTO IN (?, ?)");

// The reservations account in the register of third parties.
constexpr int kCuentaReservas = 1;
using estados::kPendiente;
using estados::kCumplida;

// Tries the shared date reader first, then year/month/day with slashes. It throws rather than
// return an invalid date, so callers bind the result without checking it.
QDate LeerDia(const QString& texto) {
    QDate d = ModuleUtilidades::LeerFecha(texto.trimmed());
    if (!d.isValid()) d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) throw ErrorBD(13, QStringLiteral("La fecha \"%1\" no es válida").arg(texto));
    return d;
}

// ModificarReserva and ReversarReserva find deposit rows with LIKE on this prefix, so the wording
// here and in their conditions must change together.
QString Concepto(const QDate& fechaReserva) {
    return QStringLiteral("Abono Reserva ") + ModuleUtilidades::FechaTexto(fechaReserva);
}

// The deposit parts as the CXPG rows of the reservation hold them, of any date.
void LlenarAbonos(clsReserva& r) {
    // Without a deposit the three parts keep their initial values and no query is made.
    if (r.Abono <= Moneda()) return;
    auto rs = c().Query(QStringLiteral("SELECT IDPRODUCTO, SUM(VALOR) AS VAL FROM CXPG WHERE IDEMPLEADO = ? AND "
                                       "IDFACTURA = ? GROUP BY IDPRODUCTO"),
                        kCuentaReservas, QString::number(r.idCodigo));
    for (; !rs.Eof(); rs.MoveNext()) {
        Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL")));
        // Only the size of each sum matters here, so a total of -50000 counts as 50000.
        if (v < Moneda()) v = -v;
        const QString tipo = rs.Texto(QStringLiteral("IDPRODUCTO"));
        // Whatever is neither cash nor card, an empty IDPRODUCTO included, counts as a bank
        // deposit unless EsEfectivo claims it.
        if (medios::EsEfectivo(tipo)) r.AbonoEfectivo += v;
        else if (tipo.compare(medios::kTarjeta, Qt::CaseInsensitive) == 0) r.AbonoTarjeta += v;
        else r.AbonoConsignacion += v;
    }
}

// Needs a row with every column read below, which is why its callers select *.
clsReserva ReservaDe(const Recordset& rs) {
    clsReserva r;
    r.idCodigo = rs.Entero(QStringLiteral("IDCODIGO"));
    r.Fecha = rs.Fecha(QStringLiteral("FECHA"));
    r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    r.Telefono = rs.Texto(QStringLiteral("TELEFONO"));
    r.FechaReserva = rs.Fecha(QStringLiteral("FECHARESERVA"));
    r.Hora = rs.Texto(QStringLiteral("HORA"));
    r.Personas = static_cast<int>(rs.Entero(QStringLiteral("PERSONAS")));
    r.Abono = Moneda::DesdeVariant(rs.Campo(QStringLiteral("ABONO")));
    r.Detalles = rs.Texto(QStringLiteral("DETALLES"));
    r.Mesa = rs.Texto(QStringLiteral("MESA"));
    r.Estado = rs.Texto(QStringLiteral("ESTADO"));
    r.especie = rs.Texto(QStringLiteral("ESPECIE"));
    // Must come after idCodigo and Abono are filled, since it reads both. It costs one more query
    // for each reservation with a deposit, also when a list is loaded.
    LlenarAbonos(r);
    return r;
}

// Reads the recordset from its current row to the end; no rows give an empty list.
std::vector<clsReserva> Reservas(Recordset rs) {
    std::vector<clsReserva> l;
    for (; !rs.Eof(); rs.MoveNext()) l.push_back(ReservaDe(rs));
    return l;
}

// Each part above 0 becomes a payable of the reservations account, in the order cash, card,
// bank deposit; each part is booked in the journal by its means, and only the cash enters the till.
void Abonar(long long id, const QDate& fechaReserva, Moneda efectivo, Moneda tarjeta, Moneda consignacion) {
    // Both callers run this between opening their UnidadDelDia and confirming it, so the payables
    // belong to the same unit as the reservation.
    DAO_CxPg cxpg;
    const std::pair<Moneda*, QString> partes[] = {{&efectivo, medios::kEfectivo},
                                                  {&tarjeta, medios::kTarjeta},
                                                  {&consignacion, medios::kConsignacion}};
    // 20000 in cash, 0 by card and 30000 by bank deposit make two calls. The id goes as text
    // because that is how LlenarAbonos and the other queries look it up in IDFACTURA.
    for (const auto& [monto, especie] : partes)
        if (*monto > Moneda())
            cxpg.registrarCredito(kCuentaReservas, UsuarioActual(), *monto, Concepto(fechaReserva), especie,
                                  QString::number(id), conceptos::kAbonosClientes);
}

// Queues the rows a condition selects as deleted, then deletes them.
void EliminarEncolando(const QString& tabla, int tablaSalida, const QString& condicion, const QVariantList& p) {
    // The queueing has to come first: it selects by the same condition, and after the DELETE no
    // row would match.
    EncolarFilas(c(), tabla, QStringLiteral("IDCOMANDA"), condicion, p, tablaSalida, QStringLiteral("E"));
    // The table and the condition become part of the SQL, so callers pass fixed strings and leave
    // the values to p. The two-string arg fills both places in one pass, so a "%" inside the
    // condition is not taken for a placeholder.
    c().motor().ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, condicion), p);
}
} // namespace

// Expects parts that are not negative. Once the total is known to be above zero, two parts that
// add up to zero mean the third holds all the money: (0, 30000, 0) is card, and (20000, 0, 30000)
// is "Mixto".
QString DAO_Reservas::EspecieAbono(const Moneda& e, const Moneda& t, const Moneda& c) {
    if (e + t + c <= Moneda()) return QStringLiteral("Ninguno");
    if ((e + t).EsCero()) return QStringLiteral("Consignacion");
    if ((e + c).EsCero()) return medios::kTarjeta;
    if ((t + c).EsCero()) return medios::kEfectivo;
    return QStringLiteral("Mixto");
}

// The highest number in use plus one, or 1 for an empty table. It reserves nothing: two calls with
// no insert between them give the same number, and RegistrarReserva takes its id from the INSERT
// instead.
long long DAO_Reservas::NuevoIdReserva() {
    auto rs = c().Query(QStringLiteral("SELECT COALESCE(MAX(IDCODIGO), 0) + 1 AS ID FROM RESERVAS"));
    return rs.Entero(QStringLiteral("ID"));
}

// Returns the number the database gave the new reservation. The reservation row goes in first
// because its number is the key of the deposit rows.
long long DAO_Reservas::RegistrarReserva(const RegTercero& cliente, const QDate& fechaReserva, const QString& hora,
                                         int personas, const QString& mesa, const QString& detalles,
                                         const Moneda& efectivo, const Moneda& tarjeta, const Moneda& consignacion) {
    // The texts are checked before the unit is opened, so a refusal here comes before any write.
    DatosTercero::Exigir({{QStringLiteral("Nombre"), cliente.Nombre, DatosTercero::kLargoNombre},
                          {QStringLiteral("Teléfono"), cliente.Telefono1, DatosTercero::kLargoTelefono},
                          {QStringLiteral("Mesa"), mesa, DatosTercero::kLargoNombre},
                          {QStringLiteral("Detalles"), detalles, DatosTercero::kLargoNota, true}});
    // RESERVAS keeps only this total and a one-word summary of the means; the amount of each part
    // can be read back only from CXPG.
    const Moneda abono = efectivo + tarjeta + consignacion;
    UnidadDelDia unidad(c());
    // RETURNING hands back the number of this very row, so no second query has to look for it.
    const long long id =
        c().Query(QStringLiteral("INSERT INTO RESERVAS (FECHA, NOMBRE, TELEFONO, FECHARESERVA, HORA, PERSONAS, MESA, DETALLES, "
                                 "ABONO, ESPECIE, ESTADO, IDTERCERO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "RETURNING IDCODIGO"),
                  FechaDeTrabajo().FechaSistema, cliente.Nombre, cliente.Telefono1, fechaReserva, hora, personas, mesa, detalles,
                  abono, EspecieAbono(efectivo, tarjeta, consignacion), kPendiente, cliente.IdTercero)
            .Entero(QStringLiteral("IDCODIGO"));
    Abonar(id, fechaReserva, efectivo, tarjeta, consignacion);
    unidad.confirmar();
    return id;
}

// With conservarAbono the amounts given are added to the deposit already held; without it they
// replace it. Either way the former state is copied to CORRECCIONES before the row changes.
void DAO_Reservas::ModificarReserva(long long idReserva, const RegTercero& cliente, const QDate& fechaReserva,
                                    const QString& hora, int personas, const QString& mesa, const QString& detalles,
                                    bool conservarAbono, const Moneda& efectivo, const Moneda& tarjeta,
                                    const Moneda& consignacion) {
    DatosTercero::Exigir({{QStringLiteral("Nombre"), cliente.Nombre, DatosTercero::kLargoNombre},
                          {QStringLiteral("Teléfono"), cliente.Telefono1, DatosTercero::kLargoTelefono},
                          {QStringLiteral("Mesa"), mesa, DatosTercero::kLargoNombre},
                          {QStringLiteral("Detalles"), detalles, DatosTercero::kLargoNota, true}});
    UnidadDelDia unidad(c());
    auto rs = c().Query(QStringLiteral("SELECT * FROM RESERVAS WHERE IDCODIGO = ?"), idReserva);
    // A reservation deleted meanwhile stops here, before the correction row or anything else is
    // written.
    if (ModuleRecordSet::RecordSetVacio(rs))
        throw ErrorAviso(QStringLiteral("La reserva %1 ya no existe: no se modificó.").arg(idReserva));
    // Taken before the UPDATE, since the correction row and the new total both need the former
    // values.
    const clsReserva antes = ReservaDe(rs);
    const QString cambio = QStringLiteral("Cambio Reserva - ") + ModuleUtilidades::FechaTexto(antes.FechaReserva);
    // HORA takes the hour of the reservation and HORACORREC the hour of the change. The same text
    // fills ESTADO and CONCEPTO, and the reservation number fills both id columns.
    c().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDGENERADO, IDCOMANDA, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, "
                                "MESERO, ESPECIE, ESTADO, CONCEPTO, HORACORREC, RESPONSABLE, FECHA) "
                                "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 idReserva, idReserva, antes.Nombre + QStringLiteral(" - ") + QString::number(idReserva), antes.Abono,
                 antes.Hora, UsuarioActual(), antes.especie, cambio, cambio, HoraActual(), UsuarioActual(),
                 FechaDeTrabajo().FechaSistema);

    const Moneda nuevas = efectivo + tarjeta + consignacion;
    // With 50000 held and 20000 new, the total becomes 70000 if the deposit is kept and 20000 if
    // it is replaced.
    const Moneda abono = (conservarAbono ? antes.Abono : Moneda()) + nuevas;
    QString especie = antes.especie;
    // New money of the same kind as the old keeps that kind, and after "Ninguno" the new kind
    // stands alone. Cash kept from before plus a card payment now gives "Mixto".
    if (nuevas > Moneda()) {
        const QString k = EspecieAbono(efectivo, tarjeta, consignacion);
        especie = (!conservarAbono || antes.especie == k || antes.especie == QStringLiteral("Ninguno")) ? k
                                                                                                     : QStringLiteral("Mixto");
    }
    // A customer chosen anew links the reservation to it; otherwise the link stays.
    const long long tercero = cliente.IdTercero > 0 ? cliente.IdTercero : rs.Entero(QStringLiteral("IDTERCERO"));
    // FECHA is not in the list, so the registration date stays. ESTADO is set to pending whatever
    // it was before.
    c().Ejecutar(QStringLiteral("UPDATE RESERVAS SET NOMBRE = ?, TELEFONO = ?, FECHARESERVA = ?, HORA = ?, PERSONAS = ?, "
                                "MESA = ?, DETALLES = ?, ESTADO = ?, IDTERCERO = ?, ABONO = ?, ESPECIE = ? WHERE IDCODIGO = ?"),
                 cliente.Nombre, cliente.Telefono1, fechaReserva, hora, personas, mesa, detalles, kPendiente, tercero,
                 abono, especie, idReserva);
    // This has to run before Abonar below, or the deletion could take the new deposit rows along
    // with the old ones, as they carry the same reservation number.
    if (!conservarAbono) {
        const QString numero = QString::number(idReserva);
        // The date condition limits the deletion to rows of the working date; rows of other days
        // stay in the books.
        EliminarEncolando(QStringLiteral("CXPG"), kTablaCxPg,
                          QStringLiteral("IDEMPLEADO = ? AND IDFACTURA = ? AND FECHA = ?"),
                          {kCuentaReservas, numero, FechaDeTrabajo().FechaSistema});
        // The cash rows of those deposits, found by what they are rather than by the account's name.
        EliminarEncolando(QStringLiteral("ComanCyG"), kTablaComanCyG,
                          QStringLiteral("IDFACTURA = ? AND FECHA = ? AND NOMBREPRODUCTO = 'Cuenta Por Pagar' AND ") +
                              kCondicionAbonoCaja + QStringLiteral(" AND DETALLE LIKE 'Abono Reserva %'"),
                          {numero, FechaDeTrabajo().FechaSistema, conceptos::kAbonosClientes, conceptos::kPagoProveedores});
    }
    Abonar(idReserva, fechaReserva, efectivo, tarjeta, consignacion);
    unidad.confirmar();
}

// An unknown number gives a default clsReserva instead of an error, so the caller has to check
// what it received.
clsReserva DAO_Reservas::getReserva(long long idReserva) {
    auto rs = c().Query(QStringLiteral("SELECT * FROM RESERVAS WHERE IDCODIGO = ?"), idReserva);
    return ModuleRecordSet::RecordSetVacio(rs) ? clsReserva() : ReservaDe(rs);
}

// Marks the reservation fulfilled and, if it has a deposit, settles its payables and books the
// amount against the invoice. Returns false, with nothing written, when the reservation does not
// exist or is already fulfilled. IdFactura may be 0 only when there is no deposit.
bool DAO_Reservas::Cumplir(long long IdReserva, long long IdFactura) {
    UnidadDelDia unidad(c());
    auto rs = c().Query(QStringLiteral("SELECT ABONO, ESTADO FROM RESERVAS WHERE IDCODIGO = ?"), IdReserva);
    // A second fulfilment would book the deposit out of the till twice.
    if (ModuleRecordSet::RecordSetVacio(rs) || rs.Texto(QStringLiteral("ESTADO")) == kCumplida) return false;
    const Moneda abono = Moneda::DesdeVariant(rs.Campo(QStringLiteral("ABONO")));
    // Without an invoice to spend it, a deposit (cash, card or transfer) would stay owed in the
    // books while the reservation leaves the pending list: the customer could no longer use it.
    if (abono > Moneda() && IdFactura == 0)
        throw ErrorAviso(QStringLiteral("No puede cumplir una reserva con abono hasta que el cliente la haga efectiva"));
    c().Ejecutar(QStringLiteral("UPDATE RESERVAS SET ESTADO = ? WHERE IDCODIGO = ?"), kCumplida, IdReserva);
    // Without a deposit the change of state is all there is to do, and no journal row is written.
    if (abono > Moneda()) {
        const QString numero = QString::number(IdReserva);
        // The settlement, the queueing and the lookup below share this condition, so all three
        // work on the same rows.
        const QString deposito = QStringLiteral("IDEMPLEADO = ? AND IDFACTURA = ?");
        // Each part is settled under the means it was paid in (kept in IDPRODUCTO): card money as card.
        c().Ejecutar(QStringLiteral("UPDATE CXPG SET ESTADO = ?, ESPECIE = COALESCE(NULLIF(IDPRODUCTO, ''), ?), FECHAPAGO = ? WHERE ") +
                         deposito,
                     estados::kCancelado, medios::kTarjeta, FechaDeTrabajo().FechaSistema, kCuentaReservas, numero);
        // Queued after the UPDATE, so the rows selected already carry the settled state and the
        // payment date.
        EncolarFilas(c(), QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), deposito, {kCuentaReservas, numero},
                     kTablaCxPg, QStringLiteral("A"));
        // The oldest payable supplies the name and account written to MESERO in the journal row.
        auto filas = c().Query(QStringLiteral("SELECT NOMBRE, IDEMPLEADO FROM CXPG WHERE ") + deposito +
                                   QStringLiteral(" ORDER BY IDCOMANDA LIMIT 1"),
                               kCuentaReservas, numero);
        // A total above zero with no payable behind it means the books disagree; the exception
        // leaves before confirmar.
        if (ModuleRecordSet::RecordSetVacio(filas))
            throw ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("La reserva %1 no tiene abonos registrados").arg(numero));
        // The amount goes in negative: a deposit of 50000 is booked as -50000. EspecieAbonoFactura
        // and ReversarReserva later find this row by its concept and by the invoice in DETALLE,
        // and ReversarReserva also relies on NOMBREPRODUCTO and CONCEPTO being equal.
        InsertarEncolar(c(), QStringLiteral("ComanCyG"), QStringLiteral("IDCOMANDA"),
                        {{QStringLiteral("IDMESA"), QStringLiteral("88")},
                         {QStringLiteral("NOMBREPRODUCTO"), conceptos::kAbonosClientes},
                         {QStringLiteral("CONCEPTO"), conceptos::kAbonosClientes},
                         {QStringLiteral("CANTIDAD"), 1},
                         {QStringLiteral("VALOR"), (-abono).aVariant()},
                         {QStringLiteral("FECHA"), FechaDeTrabajo().FechaSistema},
                         {QStringLiteral("HORA"), HoraActual()},
                         {QStringLiteral("MESERO"), filas.Texto(QStringLiteral("NOMBRE")) + u' ' +
                                                        filas.Texto(QStringLiteral("IDEMPLEADO"))},
                         {QStringLiteral("DETALLE"), QString::number(IdFactura)},
                         // The deposit taken as the invoice's payment by the reservations means: no money
                         // enters the till, a card or the bank, so no count reads it as theirs.
                         {QStringLiteral("ESPECIE"), medios::kReservas},
                         {QStringLiteral("ESTADO"), estados::kCancelado},
                         {QStringLiteral("IDFACTURA"), numero}},
                        kTablaComanCyG);
    }
    unidad.confirmar();
    return true;
}

// Tells by which means the deposit spent on an invoice was originally paid. It goes from the
// invoice to the journal row, from there to the reservation, and reads its ESPECIE; an empty text
// means some link was not found. If several rows fit, the newest counts.
QString DAO_Reservas::EspecieAbonoFactura(long long IdFactura) {
    // The fulfilment's row ties the invoice (DETALLE) to the reservation (IDFACTURA).
    auto rs = c().Query(QStringLiteral("SELECT IDFACTURA FROM ComanCyG WHERE CONCEPTO = ? AND ESPECIE = ? AND DETALLE = ? "
                                       "AND ESTADO = ? ORDER BY IDCOMANDA DESC LIMIT 1"),
                        conceptos::kAbonosClientes, medios::kReservas, QString::number(IdFactura), estados::kCancelado);
    if (ModuleRecordSet::RecordSetVacio(rs)) return {};
    bool ok = false;
    // IDFACTURA is text, and anything that is not a whole number cannot name a reservation.
    const long long reserva = rs.Texto(QStringLiteral("IDFACTURA")).trimmed().toLongLong(&ok);
    if (!ok) return {};
    auto r = c().Query(QStringLiteral("SELECT ESPECIE FROM RESERVAS WHERE IDCODIGO = ?"), reserva);
    return ModuleRecordSet::RecordSetVacio(r) ? QString() : r.Texto(QStringLiteral("ESPECIE")).trimmed();
}

// Undoes Cumplir for an invoice: removes the journal row, reopens the payables and returns the
// reservation to pending, so its deposit can be spent again. Returns false when no such row
// exists, which includes reservations fulfilled without a deposit.
bool DAO_Reservas::ReversarReserva(long long IdFactura) {
    UnidadDelDia unidad(c());
    // The fulfilment row names its concept twice; older days wrote the suppliers' one.
    const QString fila = QStringLiteral("NOMBREPRODUCTO = CONCEPTO AND ") + kCondicionAbonoCaja;
    // The join accepts a journal row only if its number belongs to a deposit of the reservations
    // account. A deposit in several parts repeats the row once per part, and LIMIT 1 is enough
    // because only the number is needed.
    auto rs = c().Query(QStringLiteral("SELECT C.IDFACTURA FROM ComanCyG C INNER JOIN CXPG G ON G.IDFACTURA = C.IDFACTURA "
                                       "WHERE C.NOMBREPRODUCTO = C.CONCEPTO AND C.CONCEPTO IN (?, ?) "
                                       "AND G.IDEMPLEADO = ? AND G.CONCEPTO LIKE 'Abono Reserva%' AND C.DETALLE = ? "
                                       "ORDER BY C.IDCOMANDA LIMIT 1"),
                        conceptos::kAbonosClientes, conceptos::kPagoProveedores, kCuentaReservas, QString::number(IdFactura));
    if (ModuleRecordSet::RecordSetVacio(rs)) return false;
    // Read before the deletion below, because this journal row is what links the invoice to the
    // reservation.
    const QString numero = rs.Texto(QStringLiteral("IDFACTURA"));
    // The values follow the order of the marks: the two concepts inside fila come first, then the
    // reservation and the invoice.
    EliminarEncolando(QStringLiteral("ComanCyG"), kTablaComanCyG,
                      fila + QStringLiteral(" AND IDFACTURA = ? AND DETALLE = ?"),
                      {conceptos::kAbonosClientes, conceptos::kPagoProveedores, numero, QString::number(IdFactura)});
    const QString deposito = QStringLiteral("IDEMPLEADO = ? AND IDFACTURA = ? AND CONCEPTO LIKE 'Abono Reserva%'");
    // IDPRODUCTO is not touched, so each part still knows how it was paid and Cumplir can settle
    // it again under the same means.
    c().Ejecutar(QStringLiteral("UPDATE CXPG SET FECHAPAGO = NULL, ESTADO = ?, ESPECIE = NULL WHERE ") + deposito,
                 estados::kPendiente, kCuentaReservas, numero);
    // As in Cumplir, queued after the UPDATE so that the reopened state is what gets selected.
    EncolarFilas(c(), QStringLiteral("CXPG"), QStringLiteral("IDCOMANDA"), deposito, {kCuentaReservas, numero}, kTablaCxPg,
                 QStringLiteral("A"));
    // RESERVAS is searched by number, while the journal gave it as text.
    c().Ejecutar(QStringLiteral("UPDATE RESERVAS SET ESTADO = ? WHERE IDCODIGO = ?"), estados::kPendiente, numero.toLongLong());
    unidad.confirmar();
    return true;
}

// The days of a month that have reservations, each once and in order, in whatever state they are.
QStringList DAO_Reservas::ListaResevas(int cMonth, int cYear) {
    const QDate desde(cYear, cMonth, 1);
    QStringList l;
    // A month such as 13 makes an invalid date; the query is skipped and the list ends up as for
    // an empty month.
    if (desde.isValid()) {
        // The upper bound is the first day of the next month, left out of the range, so month
        // lengths and the turn of the year need no special case.
        auto rs = c().Query(QStringLiteral("SELECT FECHARESERVA AS RFECHA FROM RESERVAS WHERE FECHARESERVA >= ? AND "
                                           "FECHARESERVA < ? GROUP BY FECHARESERVA ORDER BY FECHARESERVA"),
                            desde, desde.addMonths(1));
        for (; !rs.Eof(); rs.MoveNext()) l << ModuleUtilidades::FechaSQL(rs.Fecha(QStringLiteral("RFECHA")));
    }
    // The list is never empty: a month without reservations gives a single null string.
    if (l.isEmpty()) l << QString();
    return l;
}

// Lists the reservations made for a day, and throws through LeerDia if the text is not a date.
// With soloValidas only pending ones appear, with other columns: Fecha Registro is added, while
// phone, hour, people, means and state are left out. Readers of the result must know which form
// they asked for.
Recordset DAO_Reservas::ConsultarDia(const QString& fecha, bool soloValidas) {
    const QDate dia = LeerDia(fecha);
    if (soloValidas)
        return c().Query(QStringLiteral("SELECT IDCODIGO AS \"idcodigo\", NOMBRE AS \"Nombre\", ABONO AS \"Pago\", "
                                        "DETALLES AS \"Detalles\", MESA AS \"Mesa\", FECHA AS \"Fecha Registro\" FROM RESERVAS "
                                        "WHERE FECHARESERVA = ? AND ESTADO = ? ORDER BY HORA, IDCODIGO"),
                         dia, estados::kPendiente);
    return c().Query(QStringLiteral("SELECT IDCODIGO AS \"idcodigo\", NOMBRE AS \"Nombre\", TELEFONO AS \"Telefono\", "
                                    "HORA AS \"hora\", PERSONAS AS \"Personas\", ABONO AS \"Pago\", DETALLES AS \"Detalles\", "
                                    "MESA AS \"Mesa\", ESPECIE AS \"Especie\", ESTADO AS \"Estado\" FROM RESERVAS "
                                    "WHERE FECHARESERVA = ? ORDER BY HORA, IDCODIGO"),
                     dia);
}

// Searches by the day the reservation was registered, not by the day it is for, as ConsultarDia
// does.
std::vector<clsReserva> DAO_Reservas::RegistroDia(const QString& fecha) {
    return Reservas(c().Query(QStringLiteral("SELECT * FROM RESERVAS WHERE FECHA = ? ORDER BY IDCODIGO"), LeerDia(fecha)));
}

// Pending reservations registered before the working date, newest first.
std::vector<clsReserva> DAO_Reservas::SinCumplir() {
    // The fifteenth newest registration date is the limit, so ties with it are kept.
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    // OFFSET 14 skips fourteen rows, not fourteen different dates. If the fifteenth to the
    // seventeenth share a date, all seventeen are returned; with fewer than fifteen rows the
    // subquery finds none and COALESCE supplies the bound.
    return Reservas(c().Query(
        QStringLiteral("SELECT * FROM RESERVAS WHERE ESTADO = ? AND FECHA < ? AND FECHA >= COALESCE("
                       "(SELECT FECHA FROM RESERVAS WHERE ESTADO = ? AND FECHA < ? ORDER BY FECHA DESC "
                       "LIMIT 1 OFFSET 14), '') ORDER BY FECHA DESC, IDCODIGO DESC"),
        estados::kPendiente, hoy, estados::kPendiente, hoy));
}

// Includes reservations in every state. On a day without any, the heading line is still returned.
QString DAO_Reservas::getDetalleHoy() {
    QString texto = QStringLiteral("Las Reservas para hoy son :\r\n");
    auto rs = c().Query(QStringLiteral("SELECT HORA, NOMBRE, PERSONAS, DETALLES FROM RESERVAS WHERE FECHARESERVA = ? "
                                       "ORDER BY HORA, IDCODIGO"),
                        FechaDeTrabajo().FechaSistema);
    // Names are cut at 10 characters and details at 60 to keep each reservation to a short line.
    for (; !rs.Eof(); rs.MoveNext())
        texto += QStringLiteral("\r\n") + rs.Texto(QStringLiteral("HORA")) + QStringLiteral("   ") +
                 rs.Texto(QStringLiteral("NOMBRE")).left(10) + QStringLiteral("     ") + rs.Texto(QStringLiteral("PERSONAS")) +
                 QStringLiteral(" Personas  ") + rs.Texto(QStringLiteral("DETALLES")).left(60);
    return texto;
}

// Counts the reservations of the working date whose hour has not passed yet, in any state. "18:30"
// is compared as "18:30:00", and "18:30:15" keeps its seconds because the cut at eight characters
// drops the ":00" added.
int DAO_Reservas::getNumReservasHoy() {
    // Hours are kept as "HH:mm" or "HH:mm:ss"; both compare as "HH:mm:ss".
    auto rs = c().Query(QStringLiteral("SELECT COUNT(*) AS CNT FROM RESERVAS WHERE FECHARESERVA = ? AND "
                                       "substr(HORA || ':00', 1, 8) >= ?"),
                        FechaDeTrabajo().FechaSistema, HoraActual());
    return ModuleRecordSet::RecordSetVacio(rs) ? 0 : static_cast<int>(rs.Entero(QStringLiteral("CNT")));
}

// Despite the name it answers yes or no: whether the day has at least one pending reservation. One
// row settles that, hence LIMIT 1.
bool DAO_Reservas::ContadorReservasDia(const QString& fecha) {
    auto rs = c().Query(QStringLiteral("SELECT IDCODIGO FROM RESERVAS WHERE FECHARESERVA = ? AND ESTADO = ? LIMIT 1"),
                        LeerDia(fecha), estados::kPendiente);
    return !ModuleRecordSet::RecordSetVacio(rs);
}
