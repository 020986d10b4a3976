// The one road of every unit of work that writes rows of the working day: the day is checked
// inside the unit, and its commit answers a lost reply from the rows only that unit wrote.
#pragma once
#include "CensoDelDia.h"
#include "platform/MotorBD.h"
#include "platform/Transaccion.h"

#include <QDate>
#include <memory>

class clsConnAdmin;

// The station's working date (today before the configuration was loaded): the day every row of
// the day is written under.
QDate FechaTrabajoEstado();

class UnidadDelDia {
public:
    // Opens the unit (a savepoint inside a caller's unit) and sends the check of the day along
    // with its next round trip. Inside a unit that answers for the day already (another
    // UnidadDelDia, or the closing's unit through RetencionDia) it takes no check of its own.
    explicit UnidadDelDia(clsConnAdmin& c);
    ~UnidadDelDia();
    UnidadDelDia(const UnidadDelDia&) = delete;
    UnidadDelDia& operator=(const UnidadDelDia&) = delete;

    // Refuses the unit (ErrDiaCerrado, nothing kept) when another station closed the day
    // meanwhile, else commits as clsConnAdmin::ConfirmarVerificando does: a lost reply is
    // answered from the unit's own key.
    void confirmar();
    // The same refusal now, before something the unit cannot roll back (a printed ticket).
    void ExigirDia();
    // The guard's transaction, for a commit that needs it (a conditional commit).
    plataforma::Transaccion& transaccion() { return tx_; }

    // Throws ErrDiaCerrado when the database moved past the station's working date: another
    // station closed that day, and what this one writes would be filed under another day. Inside
    // a unit that answers for the day (RetencionDia, an open UnidadDelDia) it asks nothing.
    static void ExigirDiaAbierto(clsConnAdmin& c);
    // The same check held for the unit's next round trip, then asked of its answer; none (null)
    // inside a unit that answers for the day. On a server it also takes the lock on Comandas the
    // closing's lock excludes (BloqueoCierre): the check runs before a closing or after it, never
    // across it.
    static std::shared_ptr<plataforma::FilasDiferidas> DiaPosterior(clsConnAdmin& c);
    static void ExigirDiaAbierto(clsConnAdmin& c, const plataforma::FilasDiferidas& diaPosterior);
    // Whether an open unit on this connection answers for the day already.
    static bool DiaRespondido(const clsConnAdmin& c);
    // The refusal itself, worded for the user, naming the day the database is in.
    [[noreturn]] static void DiaCerrado(const QDate& abierto);
    // The read of the control row's date when it is past the station's working date.
    static plataforma::Lectura LecturaDiaPosterior();
    // The closing's hold on the day, first thing in its unit: every day check waits for it, and
    // the day tables wait for it too. Answers the read of the control row's date, locked until
    // the closing commits.
    static plataforma::Lectura BloqueoCierre(clsConnAdmin& c);

private:
    clsConnAdmin& c_;
    plataforma::Transaccion tx_;
    CaminoDelDia camino_;
    std::shared_ptr<plataforma::FilasDiferidas> dia_;  // none when an outer unit answers for the day
};

// Held by a unit that answers for the day itself while it lives: the closing checked the day
// under its lock and then moves it, so its own writes of the day are not refused by that move.
class RetencionDia {
public:
    explicit RetencionDia(clsConnAdmin& c);
    ~RetencionDia();
    RetencionDia(const RetencionDia&) = delete;
    RetencionDia& operator=(const RetencionDia&) = delete;

private:
    clsConnAdmin& c_;
    CaminoDelDia camino_;
};
