// The printing the orders data calls through its interface, and what the program installs
// at start-up: that implementation and the printer table the configuration load asks for.
#pragma once
#include "orders/ServiciosImpresion.h"

class ImpresionComandasImpl : public ImpresionComandas {
public:
    std::optional<int> ComandaFactura(const QString& mesa, QString& mesero, long idFactura, bool remoto) override;
    bool PreFactura(const QString& idMesa, double descuento, long idtercero, bool domicilio, bool conPropina,
                    const QString& medioPago, bool esCortesia, int cntGroupones) override;
    bool ValeCortesia(const QString& idMesa, const QString& titulo) override;
    QString FalloImpresion() const override { return fallo_; }
    QString AvisoRespaldo() const override { return respaldo_; }

private:
    QString fallo_, respaldo_;
};

// Installs the printing for the orders data and the printer table source of the configuration.
void InstalarImpresion();
