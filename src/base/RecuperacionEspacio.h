// Space that rows removed on a database server leave behind (the day the closing empties, the
// outbox rows the exchange took) made reusable by a VACUUM on a connection of its own, after the
// commit, so that no user waits for it and the next day fills that space instead of new pages.
// The embedded file needs none: SQLite reuses freed pages itself.
#pragma once
#include <QString>
#include <QStringList>

// Starts the VACUUM of `tablas` (names written in code, never outside input) on a new connection
// to the server at `ruta`, once the previous one has ended; nothing for a file. It waits for a
// table another connection holds (an autovacuum begun before the commit would keep the rows
// just removed; it yields to the wait) within the connection's lock timeout, and a failure is
// left to the server's autovacuum: the work that removed the rows is stored already.
void RecuperarEspacioEnSegundoPlano(const QString& ruta, const QString& estacion, const QStringList& tablas);

// Waits for the running one, if any: before the program ends, or before a test drops its database.
void EsperarRecuperacionEspacio();
