// The census of the day's writes: in every test program each write to a table of the working
// day must come from the day's road (a UnidadDelDia, or the closing's RetencionDia) on its own
// connection, or from a named exemption, so a new writer off that road fails the test that runs it.
#pragma once
#include "platform/MotorBD.h"

#include <QString>
#include <functional>
#include <source_location>
#include <stdexcept>

// Turns the census on for this process (every test program does, before its tests); `avisar`
// hears of each write off the road before it is refused, so a caller that swallows the refusal
// still fails its test. The program never turns it on. Returns the listener it replaces.
std::function<void(const QString&)> ActivarCensoDelDia(std::function<void(const QString&)> avisar);
bool CensoDelDiaActivo();

// The refusal of a write off the day's road. It is thrown only where a test's run can catch it:
// on the thread that turned the census on, while a test runs (see CensoDelDiaEnPrueba) and
// while no other exception unwinds the stack. Elsewhere (another thread, a destructor run by
// an unwinding, the process' teardown) a throw would end the whole program and every test after
// it: the write is only told to the listener, which fails the test running then.
class RechazoCensoDelDia : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
// Told by the test program when a test starts (true) and ends (false).
void CensoDelDiaEnPrueba(bool enPrueba);

// The table of the working day an action writes (INSERT, UPDATE or DELETE, also inside a WITH),
// empty when it writes none: the census' reading of a statement.
QString TablaDelDiaEscrita(const QString& sql);

// Held while a unit of the day is open on an engine (the day's road).
class CaminoDelDia {
public:
    explicit CaminoDelDia(const plataforma::MotorBD& motor);
    ~CaminoDelDia();
    CaminoDelDia(const CaminoDelDia&) = delete;
    CaminoDelDia& operator=(const CaminoDelDia&) = delete;

private:
    const plataforma::MotorBD* motor_;
};

// A write that is not a unit of the day by nature, on this thread while it lives: rows a test
// lays down by hand (a fixture's day, another station played by hand), or the schema bringing
// old rows up to date. `activa` false makes it a no-op, so callers can hold one conditionally.
class EscrituraFueraDelDia {
public:
    explicit EscrituraFueraDelDia(bool activa = true);
    ~EscrituraFueraDelDia();
    EscrituraFueraDelDia(const EscrituraFueraDelDia&) = delete;
    EscrituraFueraDelDia& operator=(const EscrituraFueraDelDia&) = delete;

private:
    bool activa_;
};

// The writes to day tables that are not units of the working day by nature, each allowed only
// the tables it names (ExencionDelDia):
enum class FueraDelDia {
    // CuentasReservadas: an account number handed out is the handle a screen holds, taken apart
    // from the unit that later writes the account's lines so that two stations never share one;
    // it carries no money and the closing empties the table.
    RepartoDeCuentas,
    // Rvent and CXPG: the accounting run works on days the closing already closed. It marks the
    // rows it posted and merges settled rows of a third party's account, changing no figure of a
    // day nor any account's total.
    CorridaContable,
};

// Holds one named exemption on this thread while it lives: a write to a table it names passes
// off the day's road; any other day table is still watched.
class ExencionDelDia {
public:
    explicit ExencionDelDia(FueraDelDia motivo);
    ~ExencionDelDia();
    ExencionDelDia(const ExencionDelDia&) = delete;
    ExencionDelDia& operator=(const ExencionDelDia&) = delete;

private:
    FueraDelDia motivo_;
};

// True for a statement written in the tests' own sources: rows a test lays down by hand are
// its data, not a writer of the program.
bool EscritaEnPruebas(const std::source_location& lugar);
