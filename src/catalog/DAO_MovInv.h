// Stock movements: the day's table MovInvHoy and the history MOVINV, their registration and
// outbox rows, the move of the day into history, the movement lists, remissions and receipts
// between branches, physical counts with their shortages and surpluses, and purchases in stock.
// Each write is one transaction with its outbox rows; a caller's transaction takes it in.
#pragma once
#include "RegistrosCatalogo.h"
#include "RegistrosInventario.h"
#include "RegistrosInconsistencias.h"

#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class clsConnAdmin;

class DAO_MovInv {
public:
    // Outbox codes of movements and of the remission rows for the receiving site.
    static constexpr int kTablaMovimientos = 8;
    static constexpr int kTablaRemision = 16;
    // The concepts that stay with this installation (never copied to the client's server).
    static const QStringList& ConceptosLocales();

    DAO_MovInv();
    explicit DAO_MovInv(clsConnAdmin& conexion);

    // ---- The day's movements ----
    // Writes one movement of the day and queues that very row for the central server (and, on a
    // client terminal, for the client's server unless the concept is local). An invalid date is
    // the working date. A refused insert throws ErrorBD (nothing written, nothing queued); true otherwise.
    bool RegistrarMovimientoHoy(const RegMovimientoInventario& m, double item, const QDate& fecha = {});
    // A remission or receipt line: COSTO 0, queued for the receiving site (16) and the central
    // server (8).
    bool RegistrarMovimientoRemision(const RegMovimientoInventario& m, const QString& destino, double item,
                                     const QDate& fecha = {});
    // Deletes a movement of the day with its outbox deletion and audit row, all or nothing.
    void EliminarRegistro(qint64 id);
    // The highest ID of the day's table; 4 when it is empty.
    qint64 MaxId();
    plataforma::Recordset getMovimientoHoyRs();
    // Values the working date's movements still at 0 with the item's unit cost (never negative).
    void ActualizaCostos();
    // Moves the day's movements into history with their IDs, in one transaction that deletes
    // only the rows it copied.
    void setHistoricos();

    // ---- Lists over the history ----
    plataforma::Recordset historialMovimiento(const QDate& fInicial, const QDate& fFinal);
    double movimiento_desde(const QString& Nombre, const QDate& fechaU);
    double MovimientoDesdeHasta(const QString& Nombre, const QDate& fechaU, const QDate& fechaD);
    QStringList FechasMovimiento(int mes, int anio);
    std::vector<RegInsumo> MovimientoHoyPorInsumo();
    std::vector<RegInsumo> MovimientoDesdeUltimoInventario(int inventario);
    // The first day of month `mes` as the lists of differences read it: in the year of the count
    // date, or the year before for a month after the count date's.
    static QDate PrimeroDelMesDeConteo(int mes);
    std::vector<RegMovimientoInventario> ListaInconsistenciasMes(int grupo, int mes);
    std::vector<RegMovimientoInventario> ListaInconsistenciasDia(int grupo, const QDate& fecha);
    std::vector<RegMovimientoInventario> ListaInconsistenciasSinLegalizar(int grupo, int mes);
    // The differences of the list's latest count, at that count's date (FECHA on each row).
    plataforma::Recordset InconsistenciasHoy(int inventario);
    plataforma::Recordset InconsistenciasMes(int grupo, int mes);
    // Throws ErrorAviso when the movement is gone, ErrorBD when the write fails.
    void LegalizarFaltante(const QString& antecedente, qint64 id);

    // ---- Remissions and receipts ----
    // The next number of each numbering (the last issued plus one).
    qint64 NuevoNumeroRemision();
    qint64 NuevoNumeroRecibo();
    // Advance a numbering in one statement and return the number issued.
    qint64 SecuenciaNumeroRemision();
    qint64 SecuenciaNumeroRecibo();
    // Registers a whole document in one transaction: issues its number, writes every line with
    // it (a remission in NUMERORR and CONTROL, a receipt in CONTROL) and confirms the received
    // lines given. Returns the number issued.
    qint64 RegistrarDocumento(bool recibo, std::vector<RegMovimientoInventario> lineas, const QString& destino,
                              const std::vector<qint64>& confirmar = {});
    std::vector<RegMovimientoInventario> LineasDocumento(qint64 numero, bool recibo, const QString& idDocumento,
                                                         const QString& idSyA, bool hoy);
    std::vector<RegMovimientoInventario> RecibosSinConfirmar(const QString& numero);
    void ConfirmarRegistro(qint64 idMov, qint64 nRemision);
    plataforma::Recordset ListaDocumentosRs(const QDate& fechaInicial, const QDate& fechaFinal, const QString& Concepto,
                                            qint64 idtercero, const QString& idSyA);
    plataforma::Recordset getHistoricoRemisionesRs(const QDate& fechaInicial, const QDate& fechaFinal);

    // ---- Physical counts ----
    // The date a count taken on the working date is filed under: the day before, for a count is
    // the opening of the working date (the shelf at the end of the day before).
    static QDate FechaDeConteo();
    // What a person reads of a count: the working date it was taken on (the day after the one
    // it is filed under), and the quantity found on the shelf, which its detail keeps when the
    // day had moved before the count (the filed quantity is then the opening it implies). An
    // item never counted keeps its placeholder date.
    static QDate DiaTomado(const QDate& archivado);
    static QDate DiaArchivado(const QDate& tomado) { return tomado.addDays(-1); }
    static double CantidadContada(double archivada, const QString& detalle);
    // Registers the count of an item and its shortage or surplus in one unit of the day (refused
    // when the day was closed meanwhile); the item's cost is left alone. A count taken while the
    // day runs is compared with the stock as it stands then (the opening balance and what the
    // day moved so far, posted or still to be posted by the closing), and filed as the opening
    // it implies (the count less what the day moved), so what the day moved before it is not
    // taken twice and what moves after it still counts. The difference is valued at the item's
    // cost. With `hijos` the presentations counted that day are added to `cantidad`; false when
    // none was.
    bool RegistrarInventario(const QString& codigo, double& cantidad, bool hijos);
    // What the closing has still to post for the day, by item code (sales as they consume, open
    // production), signed as movements.
    std::map<QString, double> MovimientoSinAsentarHoy();
    // The item's movements dated on the working date, already posted.
    double MovimientoAsentadoHoy(const QString& codigo);
    void ReversarRegistroInventario(const QString& codigo);
    // Re-creates the item's shortages and surpluses between its counts of the last 90 days,
    // keeping the legalisation of each re-created row, in one transaction.
    void RecalcularDiferenciasInventario(const RegInsumo& item);
    RegInsumo UltimosRegistrosInventario(qint64 codigo, const QDate& fecha);
    RegInsumo UltimoRegistroInventario(const QString& codigo);
    QDate getFechaUltimoRegistroSaldo();
    double getSaldoInsumoUltimoCierre(const QString& codigo);
    plataforma::Recordset getAllSaldoInsumoUltimoCierreRs();

    // ---- Purchases in stock ----
    // A purchase (its value without deductible tax) becomes one "Compra" movement of the item, or
    // of the parent of a presentation, and sets that item's last-in cost, in one transaction.
    void setCompra(const QString& codigo, double cantidad, Moneda valor);
    // Posts the courtesy and staff or administrative consumption rows of the results history as
    // movements of the product and of its fixed recipe, dated with each row's day; each row is
    // posted once (a second call posts only rows that came since), all in one transaction.
    void correccionCortesias();
    // Per raw material, the quantity consumed on the date (invalid: the working date), by name.
    std::vector<RegLineaConsumo> ConsumoMateriaPrimaDia(const QDate& fecha = {});

    // ---- Stock of a supplier invoice ----
    // Posts a purchased line of a supplier invoice as one "Compra" movement of the item, or of
    // the parent of a presentation (the quantity times the presentation's content), valued at
    // `valor` (the line without its deductible tax) per unit of that item, which becomes its
    // last-in cost; marked with the supplier and the invoice so that a later save can replace
    // it. False, with nothing written, when the code names no stocked item. A caller's
    // transaction takes it in.
    bool RegistrarCompraFactura(const QString& codigo, double cantidad, Moneda valor, int idProveedor,
                                const QString& factura);
    // Removes the day's movements of that supplier invoice, each with its outbox deletion and
    // audit row; the number removed.
    int EliminarCompraFactura(int idProveedor, const QString& factura);
    // Removes the day's stock entry of one purchased line of that invoice (the item's movement
    // and, for a presentation, its parent's), leaving the invoice's other lines; the number of
    // movements removed. A caller's transaction takes it in.
    int EliminarCompraLinea(int idProveedor, const QString& factura, const QString& codigo, double cantidad);
    // The detail that marks those movements.
    static QString DetalleCompraFactura(const QString& factura);

    // ---- Shortages and surpluses by classification ----
    // The 'Faltante' and 'Sobrante' rows of history dated on the day (or, with `mes`, in the
    // day's month), by code, each with its classification; codes without one are left out.
    std::vector<RegDiferencia> DiferenciasInventario(const QDate& fecha, bool mes);

private:
    // The next movement ID, from the one counter both tables share.
    qint64 NuevoId();
    // Inserts one movement into the table and returns its ID.
    qint64 Insertar(const QString& tabla, const RegMovimientoInventario& m, double item, const QDate& fecha, bool remision);
    void Encolar(const QString& tabla, qint64 id, int codigo, const QString& funcion, const QString& destino);
    qint64 AvanzarNumeracion(const QString& nombre);
    qint64 LeerNumeracion(const QString& nombre);
    std::vector<RegMovimientoInventario> ListaInconsistencias(const QString& filtro, const QVariantList& valores,
                                                              bool conAntecedente);
    bool RegistrarInventario(const QString& codigo, double& cantidad, bool hijos, const std::map<QString, double>& sinAsentar);
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;

public:
    // ---- Postings of several movements ----
    // One movement of a posting with its Item tag.
    struct FilaMovimiento {
        RegMovimientoInventario mov;
        double item = 0;
    };
    // Writes every row of one posting and queues each, all in one transaction: either every row
    // is there with its outbox rows or none is (a failure rolls back and is thrown). A posting
    // without rows is refused: false, nothing written.
    bool RegistrarMovimientosHoy(const std::vector<FilaMovimiento>& filas, const QDate& fecha = {});
    // The movement setCompra writes for a purchase, without writing it. `sinPadre` says the item
    // names a parent that does not exist, which HacerPadrePropio mends after it is written.
    std::vector<FilaMovimiento> MovimientosCompra(const QString& codigo, double cantidad, Moneda valor, bool& sinPadre);
    // The item becomes a parent of its own, and the server hears of it.
    void HacerPadrePropio(const QString& codigo);
    // ---- What the final closing posts to stock ----
    // The movements the final closing posts for the date's sales (each product sold and, for a
    // prepared one, the ingredients of its recipe) and for the purchases typed in the day's
    // journal that enter stock (an invoice whose lines went in when it was saved is left out).
    // They are read from the closing's copy of the date and from the day's tables not yet
    // copied, so the closing posts them and a count taken during the day meets them by this one
    // reading. `sinPadre` gets the purchased items whose parent is missing.
    std::vector<FilaMovimiento> MovimientosVentasYCompras(const QDate& fecha, const QString& usuario, QStringList& sinPadre);
    // The stock the accompaniments of the day's sale lines consume (and, for a prepared one, its
    // components), as every closing posts it before it empties the day's tables.
    std::vector<FilaMovimiento> MovimientosAcompanamientosDelDia(const QString& usuario);
    // What the final closing posts for the open production batches: each product made (and a
    // presentation's parent), less the ingredients of its fixed recipe.
    std::vector<RegMovimientoInventario> MovimientosProduccionAbierta(const QString& usuario, const QDate& fecha);
    // What a purchase brings into stock: the stocked item (a presentation's parent), the
    // quantity in its unit and the unit cost of that quantity.
    struct CompraEnExistencias {
        RegInsumo item;
        double cantidad = 0;
        Moneda unitario;
        bool sinPadre = false;
    };
    CompraEnExistencias CompraEnItem(const RegInsumo& item, double cantidad, Moneda valor);
    // The purchase's unit cost becomes the item's last-in cost; a return to the supplier leaves it.
    void FijarUltimoCosto(const CompraEnExistencias& e);
    // ---- A whole count of an inventory list ----
    // One item of the count sheet: its code, its parent, the quantity counted (none when nothing
    // was typed) and whether it already holds a count on the count date.
    struct LineaConteo {
        QString codigo;
        QString padre;
        std::optional<double> cantidad;
        bool contadoEnFecha = false;
    };
    // Registers the count in ONE transaction: every counted item (and, with `completo`, a 0 for
    // every item neither counted now nor on the count date), then each parent again with its
    // presentations added, then the balances for the central server. `avance` hears each row
    // done (1 to twice the lines). Returns the registrations made; 0 (nothing written) when no
    // line has anything to register.
    int RegistrarConteo(const std::vector<LineaConteo>& lineas, bool completo,
                        const std::function<void(int)>& avance = {});
    // Movements written with the placeholder code take the code of the item of their name.
    int RepararCodigosProvisionales();
    // Rebuilds the shortages and surpluses of the items of one inventory list (legalised ones
    // keep their reference), after the placeholder codes are repaired: one transaction.
    int RecalcularDiferenciasLista(int inventario);
    // Shortages and surpluses of the items of one list dated in [desde, hasta] that carry no
    // legalisation yet, newest first.
    std::vector<RegMovimientoInventario> DiferenciasSinLegalizar(int inventario, const QDate& desde, const QDate& hasta);

    // ---- Rebuilding differences over the whole history ----
    // One count walked by a rebuild: the count (date, concept, code, quantity) and the
    // difference written for it against the previous count ("" when it matched).
    struct FilaRecalculo {
        QDate fecha;
        QString concepto, codigo;
        double cantidad = 0;
        QString diferencia;
        double cantidadDiferencia = 0;
    };
    // Signed sum of what moved for the item between two of its counts.
    double SumarMovimientosEntreRegistros(const QString& codigo, qint64 idAnterior, qint64 idPosterior,
                                          const QDate& fechaAnterior, const QDate& fechaPosterior);
    // Rebuilds the shortages and surpluses of every counted item from its first count on,
    // legalised ones keeping their reference, after the placeholder codes are repaired: one
    // transaction. The counts walked, each item's first count left out (nothing to compare).
    std::vector<FilaRecalculo> RecalcularDiferenciasHistorico();
    // The rebuild of one item from a date on (its whole history when the date is invalid).
    std::vector<FilaRecalculo> RecalcularEntreConteos(const RegInsumo& item, const QDate& inicio);
    // The typed counts of a sheet, code and quantity, registered one by one dated the day before
    // the working date: a count already there that day is replaced and its old quantity goes
    // to the corrections log. Codes no item holds are skipped. One transaction; the number
    // registered.
    int RegistrarSaldos(const std::vector<std::pair<QString, double>>& conteos);
    // One item's shortage or surplus dated the day before the working date, from what the
    // results history moved since its last count against the quantity counted; the item's
    // unlegalised differences of that day are replaced. One transaction; false when the total
    // matches the count (nothing but the replaced rows removed).
    bool RegistrarDiferenciaInsumo(const QString& nombre, const QDate& ultimoConteo, double contado);
    // Every stock movement of the item (day and history), oldest first.
    std::vector<RegMovimientoInventario> MovimientosInsumo(const QString& codigo);
};
