// The texts a third party is registered with (customers, suppliers, staff, reservations): every
// road that stores a name, a document, an address or a phone of someone asks this one rule.
#pragma once
#include "RegTercero.h"

#include <QString>
#include <initializer_list>

namespace DatosTercero {

// How long each kind of text may be: a slip (a paste of a whole page) is refused, not cut.
constexpr int kLargoNombre = 100, kLargoDocumento = 20, kLargoDireccion = 100, kLargoTelefono = 30, kLargoCorreo = 100,
              kLargoNota = 255;

// One text of a record: the box's name as the user reads it, what it holds and its bound. A
// note may keep its line breaks and tabs; no other text takes a control character.
struct Texto {
    QString campo;
    QString texto;
    int largo;
    bool nota = false;
};

// "" when every text may be stored; else "<campo>: <reason>." for the first one refused (control
// characters, a direction override, longer than its bound).
QString Problema(std::initializer_list<Texto> textos);
// The texts of a third party's record (name, document, representative, address, city, phones,
// mail, comments).
QString Problema(const RegTercero& t);
// The same for a writer inside an action: throws ErrorAviso with the reason; nothing is stored.
void Exigir(std::initializer_list<Texto> textos);
void Exigir(const RegTercero& t);

} // namespace DatosTercero
