// The ledger lines the automatic routines write: one writer for all of them, the marks that
// tell an automatic line from one entered by hand, and the balance check every automatic
// voucher must pass before its transaction commits.
#pragma once
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <stdexcept>
#include <vector>

namespace autocontable {

// Konta.RESPONSABLE of an automatic line says which routine wrote it. A line entered by hand
// carries its user's name there, so a rerun that replaces a routine's own lines finds them by
// voucher number, type and this mark and never touches the rest.
inline constexpr const char* kMarcaDia = "Automatico Dia";            // day voucher from the account map
inline constexpr const char* kMarcaNotas = "Automatico Notas";        // credit and debit notes
inline constexpr const char* kMarcaImpuestos = "Automatico Impuestos"; // sales tax lines
inline constexpr const char* kMarcaRvent = "Automatico Resultados";   // day results voucher
inline constexpr const char* kMarcaCompras = "Automatico Compras";    // purchase splitting

inline constexpr const char* kDiario = "Diario";

// Advances received from customers (a reservation's deposit): owed to the customer until an
// invoice uses them. The account map's row of concept "Abonos Clientes" may name another.
inline constexpr const char* kCuentaAnticiposClientes = "280505001";
// The commissions the closing settles are an expense, owed to the staff as a third party's
// credit (CXPG concept "COMISION"). The account map's row of concept "Comisiones" may name
// another account.
inline constexpr const char* kCuentaComisiones = "511095001";
inline constexpr const char* kConceptoComision = "COMISION";
// What the business owes its staff for their commissions: a payroll payable, never a supplier's
// account. An advance to a staff member is taken from it. The map's row of concept "Nomina" may
// name another account.
inline constexpr const char* kCuentaNominaPorPagar = "250505001";
// Cash a third party leaves with the business outside any invoice is owed back to them; cash
// advanced to one is owed by them. The map's rows of concept "Control de Terceros" may name others.
inline constexpr const char* kCuentaRecibidoTerceros = "233595001";
inline constexpr const char* kCuentaAnticiposTerceros = "133005001";
inline constexpr const char* kCuentaPrestamosClientes = "138095001";

// CONGEN.OK of an archived row. A purchase waits to be split while "0" and is "1" once split;
// the monthly summary marks a counted row "X/X", and a counted purchase that still waits to be
// split "0X/X", so that counting never takes a purchase off the splitting list.
inline constexpr const char* kCompraSinFragmentar = "0";
inline constexpr const char* kCompraFragmentada = "1";
inline constexpr const char* kFilaContada = "X/X";
inline constexpr const char* kCompraContadaSinFragmentar = "0X/X";

struct LineaKonta {
    QDate fecha;
    QString numero;           // NUMEROCOMP
    QString tipo = kDiario;   // TIPOCOMP ("" leaves it empty)
    QString codigo;           // the account, digits ("" leaves it empty)
    QString nombre;
    Moneda debito, credito;
    QString concepto;
    QVariant tercero;         // TERCERO, left empty when invalid
    QString documento;        // DOCUMENTO, left empty when ""
};

// "Aut" and the date as dd/mm/yyyy: the closing's own voucher of the day.
QString NumeroAut(const QDate& fecha);
// "Aut" and day, month and year without leading zeros (5 March 2009: Aut532009).
QString NumeroAutCorto(const QDate& fecha);

// Inserts one line with the routine's mark. A code that is not an account number (see
// CodigosCuenta::Numero) throws ErrorContable; an empty one leaves the account empty.
void Escribir(clsConnAdmin& c, const LineaKonta& l, const QString& marca);

// Debit and credit totals of a set of lines, by voucher number.
struct Totales {
    Moneda debito, credito;
    bool Balanceado() const { return debito == credito; }
};
std::map<QString, Totales> TotalesPorNumero(const std::vector<LineaKonta>& lineas);
// The totals of every line of a voucher number as stored (NULL amounts count as 0).
Totales TotalesComprobante(clsConnAdmin& c, const QString& numero);

// Makes every automatic line of a voucher whole pesos by one rule (RepartirEnPesos): no line
// moves by a peso or more and a voucher that balanced still balances. Lines entered by hand are
// left as their user wrote them.
void PesosEnterosComprobante(clsConnAdmin& c, const QString& numero);

// Appends a mark to a time text, as the sources keep it.
inline QString ConMarca(const QString& hora, const QString& marca) { return hora + marca; }

// Thrown when a voucher does not balance: the caller's transaction rolls back.
class ErrorContable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace autocontable
