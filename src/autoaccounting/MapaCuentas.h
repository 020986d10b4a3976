// The account map of the day voucher as its owner sees and changes it: the rows in the order
// the voucher reads them, each with the name its account has in the chart.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class clsConnAdmin;

struct FilaMapaCuentas {
    long long id = 0;  // 0: a row not stored yet
    int orden = 0;
    QString concepto, detalle, cuenta;
    QString nombreCuenta;  // from the chart; "" when the chart has no such account
};

class MapaCuentas {
public:
    explicit MapaCuentas(clsConnAdmin& c);

    // Every row, in the voucher's order (Orden, then Id).
    std::vector<FilaMapaCuentas> Filas();
    // The concepts the day voucher reads, for the owner to choose from.
    static QStringList Conceptos();
    // The chart's name of the account, "" when it has none.
    QString NombreCuenta(const QString& cuenta);
    // Why the row cannot be stored as it stands, or "": it needs a concept, a case and an
    // account of the chart.
    QString Problema(const FilaMapaCuentas& f);
    // Stores the row (a new one when its id is 0, its id then set) with the user's name, in
    // one transaction that checks it again; "" when stored, else why not and nothing written.
    QString Guardar(FilaMapaCuentas& f, const QString& usuario);
    // Takes the row out; false when it was gone already.
    bool Eliminar(long long id);

private:
    clsConnAdmin& c_;
};
