// The census of the day's writes: in the test build every write to a table of the working day
// must come from the day's road (a UnidadDelDia, or the closing's RetencionDia) on its own
// connection, so a new writer off that road fails the test that runs it.
#pragma once
#include "platform/MotorBD.h"

#include <QString>
#include <functional>
#include <source_location>

// Turns the census on for this process (test programs do, before their tests); `avisar` hears
// of each write off the road before it is refused, so a caller that swallows the refusal still
// fails its test. The program never turns it on. Returns the listener it replaces.
std::function<void(const QString&)> ActivarCensoDelDia(std::function<void(const QString&)> avisar);
bool CensoDelDiaActivo();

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

// True for a statement written in the tests' own sources: rows a test lays down by hand are
// its data, not a writer of the program.
bool EscritaEnPruebas(const std::source_location& lugar);
