// Daily cost snapshots (table COSTOS) of the costs the saved query CONSULTACOSTOS computes, and
// the unit cost of an item from its portioning records.
#pragma once
#include "RegistrosInventario.h"

#include <QString>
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
