// What the account screens of a third party compute, apart from any widget: the pending
// statement and its balance, the settled payments grouped by payment date, the attendance of
// the month with the time stayed, and the entry to register with its checks.
#pragma once
#include "base/Moneda.h"
#include "staff/clsAsistencia.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace CuentasTerceros {

// --- Statement of pending entries ---
struct EntradaPendiente {
    long long IdComanda = 0;
    int IdEmpleado = 0;
    QDate Fecha;
    QString Concepto;
    Moneda Valor;
    QString Supervisor, Hora;
};
struct EstadoCuenta {
    std::vector<EntradaPendiente> Entradas;
    Moneda Saldo;  // positive: the third party owes; negative: it is owed
};
// The pending entries of the third party (up to the limit date when one is given).
EstadoCuenta LeerEstadoCuenta(int idtercero, const QDate& limite = {});
// The background a balance gives a statement: red when owed, green when owing, none at zero.
std::optional<QColor> FondoSaldo(Moneda saldo, const QColor& aFavor);

// --- Settled payments, newest first, one block per run of equal payment dates ---
struct PagoLeido {
    QDate Fecha;
    QString Concepto;
    Moneda Valor;
    QString FechaPago;  // as shown; an entry never given one has an empty text
};
struct LineaPagos {
    QStringList Celdas;  // Fecha, Concepto, Valor, Fecha Pago
    bool Total = false;
    int Bloque = 0;      // 0 green, 1 grey; total lines are not painted
};
std::vector<PagoLeido> LeerPagos(const QString& nombre);
std::vector<LineaPagos> AgruparPagos(const std::vector<PagoLeido>& pagos, const QDate& fechaSistema);
QColor ColorBloque(int bloque);

// --- Attendance of the working month ---
// Hours and minutes between arrival and departure, a time before 06:00 counting as the night
// after the date; "---" when either is missing.
QString Permanencia(const QString& entrada, const QString& salida);
struct FilaAsistencia {
    QStringList Celdas;  // date, arrival, departure, time stayed, accesses, running number
    bool Domingo = false;
};
std::vector<FilaAsistencia> FilasAsistencia(const std::vector<clsAsistencia>& dias);

// --- The entry to register ---
enum class Direccion { Ninguna, AFavor, EnContra };
struct ConceptoNota {
    QString Concepto, Codigo;
};
// The concepts offered for a debit note or a credit note, with their ledger codes.
const std::vector<ConceptoNota>& ConceptosNota(bool debito);
// The value typed (Colombian form); nothing when it is not a number.
std::optional<Moneda> LeerValor(const QString& texto);
// The signed value of an entry: negative in the third party's favour.
Moneda ValorFirmado(Moneda valor, Direccion d);
// True when registering the signed value would leave the balance at exactly zero.
inline bool DejaEnCero(Moneda valorRegistro, Moneda saldo) { return -valorRegistro == saldo; }

}  // namespace CuentasTerceros
