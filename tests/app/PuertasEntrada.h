// What other programs and devices hand the station reaches it through one door per peer: the
// rows the tablets' server writes (read by the relay), the scale's serial lines, a price list's
// workbook, the update service's web reply. One table test (PuertasEntradaTest.cpp) feeds every
// door the same hostile corpus; each door registers here what it makes of each kind, so a new
// kind, or a door registered without an answer to one, fails.
#pragma once
#include "base/clsConnAdmin.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/Fixtures.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

// The kinds of input a peer may hand over that no screen box would let through.
enum class EntradaHostil {
    FueraDeRango,        // a figure no money or quantity holds (1e300, 9e15)
    NoEsNumero,          // NaN, infinity
    TextoEnNumero,       // "abc" where a figure goes
    Negativo,            // a figure below zero where none may be
    Diminuto,            // 1e-9: a figure that rounds to nothing
    ClaveDesconocida,    // a product, waiter, side dish, account or key the station does not know
    MarcaEnPagada,       // a mark (deletion, change) on a row already paid or not the peer's
    TramaCortada,        // a frame, line or reply that ends before its end
    TramaPartida,        // one frame that arrives in two pieces
    TramaVieja,          // a frame from before the door opened, or a value left stale by silence
    FilaEnBlanco,        // an empty row or line between good ones
    Fraccion,            // a fraction of a peso where the station counts whole pesos
    VarianteMayusculas,  // a name that differs from the stored one only by case or blanks
    RespuestaLenta,      // a peer that accepts and does not answer, or answers too late
};
inline constexpr EntradaHostil kCorpusHostil[] = {
    EntradaHostil::FueraDeRango,    EntradaHostil::NoEsNumero,  EntradaHostil::TextoEnNumero, EntradaHostil::Negativo,     EntradaHostil::Diminuto,
    EntradaHostil::ClaveDesconocida, EntradaHostil::MarcaEnPagada, EntradaHostil::TramaCortada, EntradaHostil::TramaPartida, EntradaHostil::TramaVieja,
    EntradaHostil::FilaEnBlanco,    EntradaHostil::Fraccion,    EntradaHostil::VarianteMayusculas, EntradaHostil::RespuestaLenta,
};
const char* NombreHostil(EntradaHostil h);

// What a door's case has at hand: a fresh day of its own (a new database with the test shop's
// catalogue), the scripted answers to messages, and a folder of its own.
class BancoPuerta {
public:
    virtual ~BancoPuerta() = default;
    virtual clsConnAdmin& Base() = 0;
    virtual DiaNegocio& Dia() = 0;
    virtual RespondedorGuion& Respuestas() = 0;
    virtual QString Carpeta() = 0;
};

struct PuertaEntrada {
    QString nombre;
    // Feeds the door one kind of the corpus: "" when the door took it soundly (refused it naming
    // why, or read it right), else what went wrong, in a sentence for the failure.
    std::function<QString(EntradaHostil, BancoPuerta&)> probar;
    // The kinds that cannot reach this door at all, each with the reason (never empty).
    std::map<EntradaHostil, QString> ajenas;
};

std::vector<PuertaEntrada>& PuertasEntrada();
// A door's file registers it with a static of this type.
struct RegistroPuerta {
    explicit RegistroPuerta(PuertaEntrada p) { PuertasEntrada().push_back(std::move(p)); }
};

// The doors the station has: each must be registered.
inline const QStringList& NombresPuertasEntrada() {
    static const QStringList l{
        QStringLiteral("Libro de precios"),
        QStringLiteral("Actualizacion"),
        QStringLiteral("Bascula"),
        QStringLiteral("Tabletas"),
    };
    return l;
}
