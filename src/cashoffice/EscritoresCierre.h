// Writers of the cash office that the day closing runs: the day's results to the outbox, the
// staff commissions as payables, the purchases voucher in the ledger, and the purchase totals
// text of the monthly totals.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>
#include <vector>

class clsConnAdmin;

// One staff member's commission of the working day (salon mode).
struct RegComisionDia {
    int IdTercero = 0;
    Moneda Valor;
    QString Nombre;
};

// The day's commission lines of the staff data: what salon mode settles from. The staff
// subsystem implements it; the closing hands it in.
class FuenteComisiones {
public:
    virtual ~FuenteComisiones() = default;
    // Records the working day's commission lines in the commissions history.
    virtual void setComisionesDia() = 0;
    // One row per staff member with her fees of the working date as recorded so far (those of
    // the date's earlier closings included), exact.
    virtual std::vector<RegComisionDia> getComisionesDia() = 0;
};

// Every member runs inside the caller's transaction (the day closing's), opens none of its
// own, binds every value and raises on failure, so that a failing closing leaves nothing behind.
class EscritoresCierre {
public:
    explicit EscritoresCierre(clsConnAdmin& conexion);

    // The number of the day's automatic ledger voucher: "Aut" + dd/mm/yyyy.
    static QString NumeroComprobante(const QDate& fecha);
    // Why the closing stops at a row whose account code is not a number (the code, the row's
    // concept and name as the user knows them).
    static QString TextoCuentaNoNumerica(const QString& codigo, const QString& concepto, const QString& nombre);

    // Queues every Rvent row of the working date in the outbox (table 7), in item order, for the
    // central server; with "Terminal Cliente" each is followed by a copy for the client's server
    // (fields 1 to 12 only). Final closing only. Returns the outbox rows written.
    int EnviarRventComunicaciones();

    // Rebuilds the purchases and expenses voucher of the working date in Konta from the closed-
    // day copy: the closing's own automatic lines of the date that are not sales lines are
    // deleted first (lines entered by hand stay), then tax, cost and counter lines are posted.
    // A purchase whose third party is unknown is posted with an empty third party. Final
    // closing only.
    void ContabilizarCyG();

    // Books the staff commissions of the sales being closed as credit notes ("COMISION", "NC")
    // when "Liquidar Comision Cierre" is on or in salon mode; nothing otherwise. Salon mode:
    // each staff member's fees of the date (`salon` gives them; a missing source throws), rounded
    // by DAO_Comisiones::HonorariosAcreditables once this closing's lines are recorded, less the
    // same before them (what the date's earlier closings credited). Other
    // modes: one hundredth of the day's net sales shared by the confirmed cashiers, waiters and
    // kitchen staff. The day's commission lines are recorded once per closing, partial or final;
    // each person is credited once; nothing is booked for an amount of 0 or less. Returns the
    // payables booked.
    int LiquidarComisiones(bool parcial, FuenteComisiones* salon = nullptr);

    // Writes on the last "Compras y Gasrtos" row of each product in RVMes the product's summed
    // quantity and value as "quantity X value" (whole numbers, grouped; a zero gives nothing).
    // Returns the products written.
    int ActualizarResumenMes();

private:
    clsConnAdmin& c_;
};
