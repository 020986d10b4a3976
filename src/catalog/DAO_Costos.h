// Daily cost snapshots (table COSTOS) of the costs the saved query CONSULTACOSTOS computes, and
// the unit cost of an item from its portioning records.
#pragma once
#include "RegistrosInventario.h"

#include "base/Moneda.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class clsConnAdmin;

class DAO_Costos {
public:
    static constexpr int kTablaCostos = 17;

    DAO_Costos();
    explicit DAO_Costos(clsConnAdmin& conexion);

    // One cost row per item, in code order.
    std::vector<clsCosto> getAll();
    // Adds one snapshot row of the working date and queues that very row, in one transaction.
    void setCosto(const clsCosto& costo);
    // A snapshot of every item for the working date, queued for the central server.
    void setAllCosto();
    // Carries the purchase sums the average cost reads up to the newest archived purchase.
    void AcumularCompras();

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};

// The four costs of every item and of every product of a fixed recipe, computed once into a
// table of the connection's own: a closing's snapshot and the costs of its day's sales read them
// there rather than computing them twice. The table goes with a transaction rolled back; a new
// one replaces one left behind.
class CostosCalculados {
public:
    explicit CostosCalculados(clsConnAdmin& conexion);
    CostosCalculados(const CostosCalculados&) = delete;
    CostosCalculados& operator=(const CostosCalculados&) = delete;

    // The snapshot of every item for the working date, queued for the central server.
    void Registrar();
    // The costs DAO_Rzs::ValoresRecetas gives these codes, as they were computed.
    QHash<QString, std::array<Moneda, 4>> Valores(const QStringList& codigos) const;
    // Drops the table.
    void Soltar();
    // The table's name, for statements that read the costs where they are.
    const QString& Tabla() const { return tabla_; }

private:
    clsConnAdmin& c_;
    QString tabla_;
};

class DAO_Prociones {
public:
    DAO_Prociones();
    explicit DAO_Prociones(clsConnAdmin& conexion);
    // Unit cost from the newest portioning of the item, else from its purchases.
    double CostoInsumo(const QString& nombre);

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
