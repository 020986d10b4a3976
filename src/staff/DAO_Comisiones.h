// The staff fees of the sold lines: the working day's lines read live from the open orders,
// their copy into the history of closed days (table Comisiones) and the history's reads.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

class clsConnAdmin;

// One sold line of the working day that carries a staff member, with that member's fee.
struct RegLineaRendimiento {
    qint64 IdComanda = 0;
    QString Mesero, NombreProducto;
    double Cnt = 0;
    Moneda Efectivo, Tarjeta, Descuentos;
    double Comision = 0;  // the fee rate, a fraction
    Moneda Turno;         // the fee of the line
};

// One staff member's fee of the working day.
struct RegComisionPersona {
    int IdTercero = 0;
    QString Nombre;
    Moneda Valor;
};

class DAO_Comisiones {
public:
    // The name of the setting that holds the fee rate of a sold line, in per cent.
    static QString NombreTasa();
    // A rate that may be stored: a percentage from 0 to 100 (decimal comma or point); "" is
    // no rate.
    static bool TasaValida(const QString& texto);

    explicit DAO_Comisiones(clsConnAdmin* conexion = nullptr);

    // Stores the working day's lines with their fees in the history, in one transaction. A line
    // stored before replaces its own row; rows of lines an earlier closing of the date stored
    // (and emptied from the day) stay. Returns the rows stored.
    int setComisionesDia();
    // One row per staff member with a user row: IDTERCERO, VALOR (the day's fees), NOMBRE.
    plataforma::Recordset getComisionesDiaRs();
    // The kinds of the rows of the history below.
    static QString TipoHonorarios();  // a fee, or the rounding that makes the fees what was credited
    // A member's other account movement: a credit or debit note typed for her ("Nota Credito",
    // "Nota Debito"), cash handed to her ("Anticipo") or taken from her ("Abono").
    static QString TipoMovimiento(const QString& idProducto, const QString& nombreProducto);
    // The history between the two dates inclusive, ordered by EMPLEADO: EMPLEADO, CONCEPTO,
    // VENDIDO, DESCUENTO, COMISION, HONORARIOS, TIPO, MOVIMIENTO. Per member first her fees (one
    // row per product and rate, exact) and, when the closings rounded them, a "Redondeo" row, so
    // that her HONORARIOS add up to what payroll credits; then her other account movements of
    // the range, each under its kind with its value reversed in MOVIMIENTO (what it adds to her
    // pay) and no fee.
    plataforma::Recordset getComisionesHistoricasRs(const QDate& fechaInicial, const QDate& fechaFinal);

    // What a closing credits for a member's fees of one working date: the one rounding rule of
    // the fees, asked by the closing that credits them and the history that shows them.
    static Moneda HonorariosAcreditables(Moneda honorariosDelDia);
    // Each member's fees of the date in the history, summed exactly, by third-party id (the
    // name of her first row); the closings of the date credit them, rounded, as they grow.
    std::vector<RegComisionPersona> ComisionesFecha(const QDate& fecha);

    // Each staff member's commissions the closings credited to her account between the two
    // dates inclusive, by user name (a person with two user rows under her first one). These
    // are the figures owed, so pay and account agree.
    std::map<QString, Moneda> ComisionesAcreditadas(const QDate& fechaInicial, const QDate& fechaFinal);

    // --- Exact forms of the reads above ---
    // The working day's sold lines that carry a staff member, in name order.
    std::vector<RegLineaRendimiento> LineasDia();
    // The day's fees per staff member, summed exactly (members without a user row left out).
    std::vector<RegComisionPersona> ComisionesDia();
    // The day's lines together with every account movement of the working date (id 0, its
    // concept as the product, its value reversed as the fee), in name order.
    std::vector<RegLineaRendimiento> LineasYMovimientosDia();

private:
    clsConnAdmin& c_;
    double Tasa();
};
