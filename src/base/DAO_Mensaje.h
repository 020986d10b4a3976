// Short messages for a user, written into table MENSAJE from outside the system and shown
// in the start screen's notice.
#pragma once
#include <QString>

class DAO_Mensaje {
public:
    // The logged-in user's messages, the last read first, each followed by " / "; "" for none.
    QString getMensaje();
    // Deletes the messages of priority -2 (at each day closing).
    void LimpiarListaServidor();
};
