// The open orders of the day and the control row that every station shares: the counters of
// order tickets and invoices are taken here, each number once.
#pragma once
#include <QString>

class clsConnAdmin;

class DAO_Comandas {
public:
    // The station's connection unless another is given (stations of a test, a second link).
    DAO_Comandas();
    explicit DAO_Comandas(clsConnAdmin& conexion);

    // The control row's name.
    static QString RegistroControl() { return QStringLiteral("Registro de Control"); }

    // Takes the next order-ticket number and leaves the counter one higher. Inside a caller's
    // transaction the number is given back if that transaction rolls back.
    int consecutivo();
    // Takes the next invoice number (the counter is advanced only when above 0). -1 when the
    // number could not be taken; no message is shown.
    int getSiguienteIdFactura();

private:
    clsConnAdmin& c_;
};
