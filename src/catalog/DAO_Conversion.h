// The unit conversions: one `unidad` holds `cantidad` of `medida`.
#pragma once
#include <QString>
#include <QStringList>

class clsConnAdmin;

class DAO_Conversion {
public:
    DAO_Conversion();
    explicit DAO_Conversion(clsConnAdmin& conexion);

    // `cantidad` of `unidad` expressed in `medida` (the oldest row of the pair); 1 when the
    // pair has no row, whatever `cantidad` is.
    double conversion(const QString& unidad, const QString& medida, double cantidad);
    // Adds a row (also when the pair has one already).
    bool registrar_conversion(const QString& unidad, double cantidad, const QString& medida);
    // "GRAMOS", else "CC", else "UNIDAD": the base measure the unit converts to.
    QString Fundamental(const QString& unidad);
    // The distinct units; one empty element when there is none.
    QStringList ListaMedidaInsumosReceta();

private:
    // The connection given, else the station's as it is when a member runs.
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
