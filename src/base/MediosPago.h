// The names of the payment means as the database stores them and the documents print them
// (ESPECIE, DETALLE, the configured means): written once so that every comparison and every
// insert uses the very same text.
#pragma once
#include <QString>

namespace medios {

inline const QString kEfectivo = QStringLiteral("Efectivo");
inline const QString kTarjeta = QStringLiteral("Tarjeta");
inline const QString kCheque = QStringLiteral("Cheque");
// Money paid straight into the establishment's bank account.
inline const QString kConsignacion = QStringLiteral("Consignacion");
inline const QString kCredito = QStringLiteral("Crédito");
// The courtesy payment mean: the account is closed without money coming in.
inline const QString kCortesia = QStringLiteral("Cortesia");
// The credit means that charge the account to a customer or to an employee.
inline const QString kCreditoClientes = QStringLiteral("Credito Clientes");
inline const QString kCreditoEmpleados = QStringLiteral("Credito Empleados");
// The means that spends what the customer paid in advance.
inline const QString kPrePago = QStringLiteral("Pre-Pago");
// The means that takes a reservation's deposit as part of the payment.
inline const QString kReservas = QStringLiteral("Reservas");
// The third party whose entries are the prepaid accounts: their top-ups are credits to it, what
// the means above spends are debits.
constexpr int kTerceroPrePago = 2;

// Whether a stored means is cash. The means are typed in configuration screens and older rows
// carry them in other letter cases, so the case is ignored wherever the question is asked.
inline bool EsEfectivo(const QString& especie) { return especie.compare(kEfectivo, Qt::CaseInsensitive) == 0; }
inline bool EsCheque(const QString& especie) { return especie.compare(kCheque, Qt::CaseInsensitive) == 0; }
// Cash and cheques are paid from (or into) the till; every other means leaves it untouched.
inline bool MueveCaja(const QString& especie) { return EsEfectivo(especie) || EsCheque(especie); }

} // namespace medios
