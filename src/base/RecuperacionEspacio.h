// Space that rows removed on a database server leave behind (the day the closing empties, the
// outbox rows the exchange took) made reusable by a VACUUM on a connection of its own, after the
// commit, so that no user waits for it and the next day fills that space instead of new pages.
// The embedded file needs none (SQLite reuses freed pages itself); there the work left after a
// big commit is copying its pages from the WAL into the database file, done the same way.
#pragma once
#include <QString>
#include <QStringList>

class clsConnAdmin;

// Starts the VACUUM of `tablas` (names written in code, never outside input) on a new connection
// to the server at `ruta`, once the previous one has ended; for a file, the copy of the WAL into
// it (a passive checkpoint: it never waits for other stations). It waits for a table another
// connection holds (an autovacuum begun before the commit would keep the rows just removed; it
// yields to the wait) within the connection's lock timeout, and a failure is left to the
// server's autovacuum or the file's next automatic checkpoint: the work is stored already.
// The reclaim's connection carries the name kAplicacionRecuperacion on the server, whichever
// station started it, so that any closing can find it (CederRecuperacionEspacio).
void RecuperarEspacioEnSegundoPlano(const QString& ruta, const QString& estacion, const QStringList& tablas);

// The server's name (application_name) of every station's reclaim connection.
inline constexpr const char* kAplicacionRecuperacion = "Tessmar POS: recuperacion de espacio";

// A closing calls it before it takes its locks. A VACUUM holds each table it works on against
// the closing's lock, and on a busy server it may outlast the lock timeout: the station's upkeep
// would then refuse a closing. So the upkeep gives way: a reclaim of this process that has not
// begun its VACUUM skips it; one running, and any other station's running under the same
// server role, is cancelled, and this waits for this process's one to end (within the lock
// timeout). The space is left to the server's autovacuum or to the next closing's reclaim.
// Nothing on the embedded file, whose passive copy never holds a writer back.
void CederRecuperacionEspacio(clsConnAdmin& conexion);

// While it lives, the embedded file's commits on `conexion` do not copy the WAL into the database
// file (SQLite does it inside a commit that finds the WAL past 1000 pages: writes all over the
// file and its fsync, with the user waiting); the reclaim above does it afterwards. The commit is
// durable without it (WAL with synchronous=FULL) and readers read the WAL. Nothing on a server.
class CopiaWalDiferida {
public:
    explicit CopiaWalDiferida(clsConnAdmin& conexion);
    ~CopiaWalDiferida();
    CopiaWalDiferida(const CopiaWalDiferida&) = delete;
    CopiaWalDiferida& operator=(const CopiaWalDiferida&) = delete;

private:
    clsConnAdmin* conexion_ = nullptr;
    long long paginas_ = 1000;  // the connection's setting before
};

// Waits for the running one, if any: before the program ends, or before a test drops its database.
void EsperarRecuperacionEspacio();
