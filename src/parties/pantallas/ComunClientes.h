// What the customer dialogs share: storing a third party as a customer, the search boxes over
// the register, and boxes a finger can use.
#pragma once
#include "base/RegTercero.h"

#include <QString>

class QLineEdit;
class QWidget;
class TextSearch;

namespace ComunClientes {

// Why Aceptar was refused: the message and the box it concerns.
struct Rechazo {
    QString mensaje, caja;
};

// Stores the record and gives it the customer role, keeping its other roles: an update when it
// has an id, else a new third party. Both in one transaction; the id stored.
int GuardarComoCliente(RegTercero t);
// The record of a picked third party, or nothing when it has no name.
std::optional<RegTercero> Leer(int idtercero);
// The search box over document or name of the register (the order screens' layout).
void PrepararBusqueda(TextSearch* caja, const QString& sql, int columnaFiltro, int resultados);
// Puts a picked value into a search box without searching again.
void PonerTexto(TextSearch* caja, const QString& texto);
// A box sized for a finger that opens the on-screen keyboard on a tap.
void Tactil(QLineEdit* caja);

} // namespace ComunClientes
