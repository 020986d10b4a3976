// The outbox: copies of changed rows, requests, e-mails and bulk copies queued in table
// COMUNICACIONES for the synchroniser program, which sends them and marks them sent.
#pragma once
#include "platform/Recordset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

class clsConnAdmin;

class DAO_Comunicaciones {
public:
    // Rows go through the station's connection unless another is given (a writer working on a
    // connection of its own queues its rows in that connection's transaction).
    DAO_Comunicaciones() = default;
    explicit DAO_Comunicaciones(clsConnAdmin& conexion) : conexion_(&conexion) {}

    // Number of CAMPO columns: wider than any table whose rows are copied.
    static constexpr int kCampos = 80;
    // The rows tablets leave here for the station (orders and pre-bill requests): the only
    // kinds of row the station reads back from the queue, by kind and in their order.
    static constexpr int kTablaComandaTableta = 23;
    static constexpr int kTablaCuentaTableta = 27;
    // That read's condition, as the index of those rows states it: a row of another kind (every
    // row the station queues for the exchange) takes no entry in it.
    static QString CondicionEntrantes();
    // Destination "the central server".
    static QString ServidorCentral() { return QStringLiteral("000000000000000"); }
    // Whether this station exchanges rows with a server. Every writer below asks it and queues
    // nothing when it does not (see the definition for the sign).
    static bool Intercambia();
    // A column a station keeps for its own screens, which the server's copy of the table (by
    // its queue code) does not have: no row in the queue carries it.
    static bool EsColumnaLocal(int tabla, const QString& columna);
    // The text a value is queued as (see the definition for the format).
    static QString TextoCampo(const QVariant& valor);

    // One e-mail row for the central server, the values in CAMPO order.
    void setEmail(int ComTabla, const QVariantList& Campos);
    // A request for a table's data; nothing when the destination is empty.
    void setSolicitud(int ComTabla, const QString& funcion, const QString& destino);
    // For the exchange: the ids of the oldest rows not yet sent to this destination, at most
    // `maximo`, and the marking of the rows it took as sent (answers how many were marked). A
    // taken row keeps ENVIADO 0 (its id is kept in COMUNICACIONES_TOMADAS) until the cleanup
    // removes it; a row whose ENVIADO the synchroniser set counts as sent too.
    QList<long long> Pendientes(const QString& destino, int maximo);
    // The read Pendientes makes, its markers the destination and the most rows: a server finds the
    // destination by its lower-case text, which its index of pending rows compares byte by byte.
    static QString LecturaPendientes(bool enServidor);
    long long MarcarEnviadas(const QList<long long>& ids);
    // Removes the sent rows addressed to the central server and the sent "X" rows it sent us.
    void limpiarComunicaciones();
    // Item balances at the last closing (code 19) and the working date's costs (code 17). The
    // balances come from the view SaldoInsumosUltimoCierre unless `saldos` gives a query of
    // the same columns (the closing's carried balances), whose markers take `valores`.
    // `conLasFilas`, a write over those rows named S, runs over the same rows, so they are
    // summed once (on a server in the same statement, on the embedded engine through a
    // temporary table): true when it ran (never when nothing is queued).
    bool setSaldoInusmos(const QString& saldos = {}, const QString& conLasFilas = {}, const QVariantList& valores = {});
    void setAllCostos();
    // Whole-table uploads for the central server: ingredients (1), products (2), recipes (3),
    // closed days of the working date (24).
    void setListaInusmos();
    void setListaProductos();
    void setListaRzs();
    void setConGen();
    // The support request e-mail (code 20); nothing when the message is empty.
    void setEMailSoporte(const QString& cliente, const QString& mensaje, const QString& Telefono);

    // For the data classes. Each writes one statement per row. Called outside a transaction a
    // failing row is skipped, the others kept, and the failure thrown once they are (ErrorBD);
    // inside the caller's transaction the error reaches the caller, so the queued rows roll back
    // with the caller's own work.
    // The current row (the recordset does not move).
    void insertarRegistro(plataforma::Recordset& rs, int tabla, const QString& funcion, const QString& destino);
    // Every row; the recordset is left on its first row.
    void insertarRegistros(plataforma::Recordset& rs, int tabla, const QString& funcion, const QString& destino);
    // The current row; rows of third parties (12) go first to every other branch of the client.
    void setRegistro(plataforma::Recordset& rs, int tabla, const QString& funcion, const QString& destino);
    // Every row, first copied to the extra destination of the station's role when it takes the code.
    void setRegistros(plataforma::Recordset& rs, int tabla, const QString& funcion, const QString& destino);
    // Data rows composed by the caller, one per (destination, values), in the order given.
    void insertarFilas(int tabla, const QString& funcion, const QList<QPair<QString, QVariantList>>& filas);
    // Copies of the current row for every other branch of the client.
    void setRegistroSucursales(plataforma::Recordset& rs, int tabla, const QString& funcion);

private:
    clsConnAdmin& conexion() const;
    clsConnAdmin* conexion_ = nullptr;
};
