// The register of table reservations (table RESERVAS) with their deposits: each part of a
// deposit is a payable of the reservations account (third party 1) in CXPG, the cash part also
// a cash row of the day journal; fulfilment settles them and books one movement row. Every
// write of a reservation, its deposit rows and their outbox copies is one transaction.
#pragma once
#include "clsReserva.h"

#include "base/RegTercero.h"
#include "platform/Recordset.h"

#include <QStringList>
#include <vector>

class DAO_Reservas {
public:
    // Reservations of the working date (any state) at or after the current time.
    int getNumReservasHoy();
    // The reserved dates of a month, once each and ascending, as "yyyy/mm/dd"; one empty text
    // when there is none.
    QStringList ListaResevas(int cMonth, int cYear);
    // Reservations for one reserved date. soloValidas: the pending ones, columns idcodigo,
    // Nombre, Pago, Detalles, Mesa, "Fecha Registro"; otherwise all, with idcodigo, Nombre,
    // Telefono, hora, Personas, Pago, Detalles, Mesa, Especie, Estado. Pago is the deposit.
    plataforma::Recordset ConsultarDia(const QString& fecha, bool soloValidas);
    // Reservations registered on a date, by number.
    std::vector<clsReserva> RegistroDia(const QString& fecha);
    // The number after the highest one (the register itself takes its number from the insert).
    long long NuevoIdReserva();
    // True when a pending reservation is booked for the date.
    bool ContadorReservasDia(const QString& fecha);
    // Marks the reservation fulfilled, settles its deposit rows and books the movement row with
    // the invoice number (0 from the reservations screen). False when the reservation does not
    // exist or was already fulfilled.
    bool Cumplir(long long IdReserva, long long IdFactura);
    // Undoes the fulfilment made with an invoice: deletes its movement row and puts the
    // reservation and its deposit rows back to pending. False when the invoice used no deposit.
    bool ReversarReserva(long long IdFactura);
    // "Las Reservas para hoy son :" and one line per reservation of the working date.
    QString getDetalleHoy();
    // The 15 pending reservations most recently registered before the working date, with the
    // rows tied with the fifteenth.
    std::vector<clsReserva> SinCumplir();

    // A reservation with its deposit split; an empty object (number 0) when there is none.
    clsReserva getReserva(long long idReserva);
    // Registers a reservation and books its deposit parts; returns the number the insert gave.
    long long RegistrarReserva(const RegTercero& cliente, const QDate& fechaReserva, const QString& hora, int personas,
                               const QString& mesa, const QString& detalles, const Moneda& efectivo,
                               const Moneda& tarjeta, const Moneda& consignacion);
    // Changes a reservation, with its audit row; without conservarAbono the deposit rows booked
    // on the working date are replaced by the new parts. The customer link is kept unless a
    // customer with an id is given. Throws ErrorAviso when the reservation does not exist.
    void ModificarReserva(long long idReserva, const RegTercero& cliente, const QDate& fechaReserva,
                          const QString& hora, int personas, const QString& mesa, const QString& detalles,
                          bool conservarAbono, const Moneda& efectivo, const Moneda& tarjeta,
                          const Moneda& consignacion);

    // The kind of the deposit an invoice spent through the reservations means ("Efectivo",
    // "Tarjeta", "Consignacion", "Mixto"), or "" when no reservation's deposit paid it.
    QString EspecieAbonoFactura(long long IdFactura);

    // The kind of a deposit from its cash, card and bank-deposit parts ("Ninguno" when none).
    static QString EspecieAbono(const Moneda& efectivo, const Moneda& tarjeta, const Moneda& consignacion);
};
