// The accompaniments chosen for order lines (table ACOMPANAMIENTOS): writing them with their
// outbox rows, the lists of the order tickets and the day's outputs, their stock consumption,
// and the blocked flag of accompaniment ingredients in the recipes.
#pragma once
#include "base/RegistrosFactura.h"
#include "clsAcompanamientos.h"

#include "platform/Recordset.h"

#include <vector>

class clsConnAdmin;

class DAO_Acompanamientos {
public:
    // The station's connection unless another is given (an order registered on a writer's own
    // connection writes its accompaniments in the same transaction).
    DAO_Acompanamientos();
    explicit DAO_Acompanamientos(clsConnAdmin& conexion);

    // Writes the accompaniment CodInsumo of order line idcomanda (product CodProducto, cantidad
    // units) and queues it for the central server: quantity = recipe quantity x units, cost =
    // unit cost x units. Nothing is written when the ingredient is unknown or is not among the
    // product's variable recipe rows (false). Database errors reach the caller.
    bool registrar(qint64 idcomanda, qint64 CodProducto, qint64 CodInsumo, double cantidad);
    // The accompaniment lines of an account's lines flagged "X" (or "C" when remote) for the
    // order ticket of one preparation area, or of every area with todas. IdFactura is not
    // used.
    std::vector<RegLineaFactura> getListaImpresion(const QString& idMesa, qint64 IdFactura, const QString& Negocio,
                                                   bool todas, bool remoto);
    // The day's sold products and accompaniments: code, name and quantity, by name.
    std::vector<RegLineaFactura> getConsolidadoVentas();
    // Books the stock consumption of the day's accompaniments at the closing (a prepared item
    // through its components as well), all or nothing.
    void ConsolidarCierre();
    // Books the consumption of one line's accompaniments under "Consumo Acompañamiento " and
    // the concept, when the line becomes a courtesy or staff consumption.
    void ConsolidaComanda(qint64 idcomanda, const QString& Concepto);
    // The rows of one order line.
    plataforma::Recordset getAcompanamientosRs(qint64 idcomanda);
    std::vector<RegAcompanamiento> getAcompanamientos(qint64 idcomanda);
    // Every variable-recipe ingredient with its blocked flag, once per stored flag value.
    std::vector<clsAcompanamientos> getListaAgrupada();
    // Marks every recipe row of the ingredient blocked ("B") or enabled ("X").
    void setBloquearAcompanamiento(const QString& Codigo);
    void setHabilitarAcompanamiento(const QString& Codigo);

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
