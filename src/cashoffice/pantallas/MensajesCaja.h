// The note a cashier types at the cash office ("Mensajes"), kept among the station's messages
// (table msg) so that it outlives the screen.
#pragma once
#include <QString>

class clsConnAdmin;

class MensajesCaja {
public:
    MensajesCaja();
    explicit MensajesCaja(clsConnAdmin& c) : c_(c) {}

    // Stores the trimmed text, unread, addressed to `destino` (the staff member's name). A blank
    // text stores nothing and answers false; a failing write throws and stores nothing.
    bool Guardar(const QString& texto, const QString& destino);

private:
    clsConnAdmin& c_;
};
