// The test programs watch how box texts are read as numbers, so that a box read some other way
// than by the one rule (LimitesCaptura) is found: they define these to hear of each text the rule
// reads, of each text this program's own number readers read, and of the readings that read no
// box. The program leaves them undefined, and a reading pays only a test of an address.
#pragma once
#include <QString>

extern "C" {
[[gnu::weak]] void tessmar_regla_numero_entra(const QString* texto);
[[gnu::weak]] void tessmar_regla_numero_sale();
[[gnu::weak]] void tessmar_numero_leido(const QString* texto);
[[gnu::weak]] void tessmar_lectura_ajena(int motivo, bool entra);
}

namespace LecturaVigilada {

// Held while the one rule reads a text.
class EnLaRegla {
public:
    explicit EnLaRegla(const QString& texto) {
        if (tessmar_regla_numero_entra) tessmar_regla_numero_entra(&texto);
    }
    ~EnLaRegla() {
        if (tessmar_regla_numero_sale) tessmar_regla_numero_sale();
    }
    EnLaRegla(const EnLaRegla&) = delete;
    EnLaRegla& operator=(const EnLaRegla&) = delete;
};

// A text read as a number by this program's own reader (not Qt's).
inline void Leido(const QString& texto) {
    if (tessmar_numero_leido) tessmar_numero_leido(&texto);
}

// The readings of a text as a number that read no box for its value, each with its reason: the
// one place they are named. The watch leaves out what a thread reads while one is held.
enum class LecturaAjena {
    // A box checking the form of what is typed into it (a key, a document's "digits-digit") or
    // grouping its thousands, text to text: the action that uses the value reads it by the rule.
    TecleoDeLaCaja = 1,
    // A grid's cell classified as a number to show, sort, copy or export it: rows of the
    // database, never a box a user types into.
    CeldaDeRejilla = 2,
    // The station's settings read back from their table: a box's text reaches them only after
    // the one rule read it and stored the number it read.
    AjusteGuardado = 3,
    // The server's rows, sent as text and converted to the values of their columns.
    FilaDeLaBase = 4,
    // An account's id classified by its range (table, counter sale, delivery): an id the program
    // gave, or a locator the one rule read before it named the account.
    IdDeCuenta = 5,
};

class Ajena {
public:
    explicit Ajena(LecturaAjena motivo) : motivo_(static_cast<int>(motivo)) {
        if (tessmar_lectura_ajena) tessmar_lectura_ajena(motivo_, true);
    }
    ~Ajena() {
        if (tessmar_lectura_ajena) tessmar_lectura_ajena(motivo_, false);
    }
    Ajena(const Ajena&) = delete;
    Ajena& operator=(const Ajena&) = delete;

private:
    int motivo_;
};

} // namespace LecturaVigilada
