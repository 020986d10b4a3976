// What the tablet relay prints: the order tickets of tablet lines, delivery pre-bills and the
// void voucher of a line a tablet deleted. The station's printers unless a test gives another.
#pragma once
#include <QString>

class ImpresionRelay {
public:
    virtual ~ImpresionRelay() = default;
    // The order tickets of the account's tablet lines, one per preparation area; their flags are
    // cleared only for what was printed. False when a printer failed or none was ready.
    virtual bool ComandaFactura(const QString& mesa, QString& mesero) = 0;
    // One copy of the account's pre-bill, not recorded on the account (the relay records it).
    virtual bool PreFactura(const QString& mesa, double descuento = 0) = 0;
    // The void voucher of a deleted line on the printer of its preparation area.
    virtual bool valeAnulacion(double cantidad, const QString& producto, const QString& mesa, const QString& mesero,
                               const QString& hora, const QString& negocio) = 0;
};

// The station's printers, through the printing the orders data uses.
class ImpresionRelayEstacion : public ImpresionRelay {
public:
    bool ComandaFactura(const QString& mesa, QString& mesero) override;
    bool PreFactura(const QString& mesa, double descuento = 0) override;
    bool valeAnulacion(double cantidad, const QString& producto, const QString& mesa, const QString& mesero,
                       const QString& hora, const QString& negocio) override;
};
