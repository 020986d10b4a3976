// Removing order lines already sent to their preparation areas from open accounts. A line goes
// only while it is still pending: a line another station paid or moved meanwhile stays. Its
// audit row, its outbox rows, the e-mail notice and its accompaniments go in the same unit as
// the delete, on the station's one connection; the void voucher is the caller's, after it.
#pragma once
#include "base/Moneda.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class clsConnAdmin;

struct LineaEnviada {
    qint64 id = 0;
    QString idMesa, NombreProducto;
    double cantidad = 0;  // negative on sale lines
    Moneda valor;
    QDate fecha;
    QString hora, mesero, estado, desp, despCoc;
    double tdc = 0, tdm = 0;
    qint64 idFactura = 0;
    QString negocio;
    // Served at the table or dispatched by the kitchen.
    bool Despachada() const;
};

class EliminacionComandas {
public:
    // Which view deletes: the record view (by the waiter's key, never a dispatched line, an
    // audit row of its own), the list view (any pending line, the log's deletion row) or the
    // tablet relay (a pending sale line a tablet marked for deletion, the log's deletion row).
    enum class Via { Registro, Lista, Tableta };

    EliminacionComandas();
    explicit EliminacionComandas(clsConnAdmin& conexion);

    // Every row of Comandas in key order with whether it is pending: the record view walks it.
    std::vector<std::pair<qint64, bool>> Filas();
    // The line with that key as it is now, if it exists.
    std::optional<LineaEnviada> Linea(qint64 id);
    // Deletes the line when it is still pending (and, by the record view, not dispatched), with
    // its audit row, the outbox rows of its accompaniments (10, "E") and of itself (6, "E"), the
    // e-mail notice when "Email Correccion Comandas" is on, and its accompaniment rows. All or
    // nothing; returns the line deleted, or nothing when no line met the condition.
    // `antesDeConfirmar` runs inside the unit with the line deleted (the tablet relay prints its
    // void voucher there): when it throws, nothing is kept and the line stays to delete.
    std::optional<LineaEnviada> Eliminar(qint64 id, Via via,
                                         const std::function<void(const LineaEnviada&)>& antesDeConfirmar = {});

    // A tablet's deletion mark on a row the tablet relay may not delete (a paid line, a payment,
    // the control row): the mark is cleared, the row kept as it is, and the refusal logged,
    // naming the account and the line. Answers that sentence; nothing when the row is gone,
    // unmarked or still deletable.
    std::optional<QString> RechazarMarcaTableta(qint64 id);

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
