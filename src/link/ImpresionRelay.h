// What the tablet relay prints: the order tickets of tablet lines, delivery pre-bills and the
// void voucher of a line a tablet deleted. The station's printers unless a test gives another.
#pragma once
#include "printing/RegistroTrabajos.h"

#include <QString>

class clsConnAdmin;

class ImpresionRelay {
public:
    virtual ~ImpresionRelay() = default;
    // The order tickets of the account's tablet lines, one per preparation area; their flags are
    // cleared only for what was printed. False when an area's printer took nothing or none was
    // ready; a backup copy refused after the area's printer took the ticket is owed, not a failure.
    virtual bool ComandaFactura(const QString& mesa, QString& mesero) = 0;
    // One copy of the account's pre-bill, not recorded on the account (the relay records it).
    virtual bool PreFactura(const QString& mesa, double descuento = 0) = 0;
    // The void voucher of a deleted line on the printer of its preparation area.
    virtual bool valeAnulacion(double cantidad, const QString& producto, const QString& mesa, const QString& mesero,
                               const QString& hora, const QString& negocio) = 0;
    // Sends again the ticket copies a printer refused, each alone, to printers whose pause is
    // over. "" when none is owed any more, else which printers still owe copies.
    virtual QString ReintentarPendientes() { return {}; }
};

// The station's printers. The relay prints the same tickets every 25 ms until they are taken,
// so it keeps a record of what each printer took and owes: a ticket the area's printer took is
// never sent again, a refused backup copy is owed and sent alone, and a refusing printer waits
// a growing pause before its next try.
class ImpresionRelayEstacion : public ImpresionRelay {
public:
    // The station's connection unless another is given.
    explicit ImpresionRelayEstacion(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}
    bool ComandaFactura(const QString& mesa, QString& mesero) override;
    bool PreFactura(const QString& mesa, double descuento = 0) override;
    bool valeAnulacion(double cantidad, const QString& producto, const QString& mesa, const QString& mesero,
                       const QString& hora, const QString& negocio) override;
    QString ReintentarPendientes() override;
    RegistroTrabajos& registro() { return registro_; }

private:
    clsConnAdmin* conexion_;
    RegistroTrabajos registro_;
};
