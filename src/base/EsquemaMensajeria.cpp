// Tables of the outbox and of the station messages.
#include "DAO_Comunicaciones.h"
#include "Esquema.h"
#include "clsConnAdmin.h"

using plataforma::TipoColumna;

void AgregarTablasMensajeria(ModuloEsquema& m) {
    TablaEsquema com;
    com.nombre = QStringLiteral("COMUNICACIONES");
    com.columnas = {
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
        {QStringLiteral("SERVICIO"), TipoColumna::Entero, QStringLiteral("0")},
        {QStringLiteral("TABLA"), TipoColumna::Entero, QStringLiteral("0")},
        {QStringLiteral("ORIGEN"), TipoColumna::Texto, {}},
        {QStringLiteral("DESTINO"), TipoColumna::Texto, {}},
        {QStringLiteral("FUNCION"), TipoColumna::Texto, {}},
        // The synchroniser sets it once the row is sent; a new row reads as not sent.
        {QStringLiteral("ENVIADO"), TipoColumna::SiNo, QStringLiteral("0")},
    };
    for (int i = 1; i <= DAO_Comunicaciones::kCampos; ++i)
        com.columnas.push_back({QStringLiteral("CAMPO%1").arg(i), TipoColumna::Texto, {}});
    // The station reads back only the rows tablets leave: an entry for every row it queues
    // itself (a closing's thousands) would cost each of them an index write and serve no read.
    com.indices = {QStringLiteral("CREATE INDEX IF NOT EXISTS COMUNICACIONES_ENTRANTES ON COMUNICACIONES (TABLA, ID) WHERE ") +
                       DAO_Comunicaciones::CondicionEntrantes(),
                   // The cleanup finds the sent rows without reading the whole queue; only sent
                   // rows are in these, so queuing a row costs nothing more.
                   QStringLiteral("CREATE INDEX IF NOT EXISTS COMUNICACIONES_ENVIADAS ON COMUNICACIONES (DESTINO) WHERE ENVIADO <> 0"),
                   QStringLiteral("CREATE INDEX IF NOT EXISTS COMUNICACIONES_ENVIADAS_ORIGEN ON COMUNICACIONES (ORIGEN, FUNCION) "
                                  "WHERE ENVIADO <> 0")};
    // The exchange reads a destination's rows not yet sent, oldest first, without passing the
    // rows left for other destinations or flagged sent; each queued row adds one narrow entry.
    com.indicesArchivo = {QStringLiteral("CREATE INDEX IF NOT EXISTS COMUNICACIONES_PENDIENTES ON COMUNICACIONES (DESTINO, ID) "
                                         "WHERE ENVIADO = 0")};
    // On a server the entry holds the destination lowered once, as its case-blind equality lowers
    // both sides, and compares it byte by byte: placing each queued row in the index costs no
    // case-blind comparisons (each lowers both texts again), which were half the cost of queuing.
    com.indicesServidor = {QStringLiteral("CREATE INDEX IF NOT EXISTS COMUNICACIONES_PENDIENTES_DESTINO ON COMUNICACIONES "
                                          "(%1, ID) WHERE ENVIADO = 0").arg(ClaveSinMayusculas(true, QStringLiteral("DESTINO")))};
    m.tablas.push_back(std::move(com));

    // The ids of the queued rows the exchange took, until the cleanup removes those rows. Marking
    // a row here instead of setting its ENVIADO leaves the wide queued row unwritten: on a server
    // an update writes a whole new copy of it.
    TablaEsquema tomadas;
    tomadas.nombre = QStringLiteral("COMUNICACIONES_TOMADAS");
    tomadas.columnas = {{QStringLiteral("ID"), TipoColumna::Clave, {}}};
    m.tablas.push_back(std::move(tomadas));

    TablaEsquema msj;
    msj.nombre = QStringLiteral("MENSAJE");
    msj.columnas = {
        {QStringLiteral("ID"), TipoColumna::Clave, {}},
        {QStringLiteral("DESTINO"), TipoColumna::Texto, {}},
        {QStringLiteral("mensaje"), TipoColumna::Texto, {}},
        {QStringLiteral("PRIORIDAD"), TipoColumna::Entero, QStringLiteral("0")},
    };
    m.tablas.push_back(std::move(msj));
}
