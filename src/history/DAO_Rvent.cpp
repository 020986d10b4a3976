// The row writer and reader of the results history.
#include "DAO_Rvent.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"

#include <QTime>

DAO_Rvent::DAO_Rvent() : c_(ConexionBD()) {}
DAO_Rvent::DAO_Rvent(clsConnAdmin& conexion) : c_(conexion) {}

long long DAO_Rvent::RegistrarMovimiento(const RegMovimientoRvent& mov, double item) {
    // The working date, not the record's: a closing after midnight still dates its own day.
    return c_.Query(QStringLiteral("INSERT INTO Rvent (NOMBREPRODUCTO, VALOR, SUBTOTAL, CONCEPTO, FECHA, CANTIDAD, HORA, ITEM, CODIGO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
                    mov.NombreProducto.isEmpty() ? QStringLiteral(" ") : mov.NombreProducto, mov.Valor, mov.SubTotal, mov.Concepto,
                    Estado().FechaSistema, mov.Cantidad, Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")), item, mov.Codigo)
        .Entero(QStringLiteral("ID"));
}

std::vector<RegMovimientoRvent> DAO_Rvent::ListaMovimientos() {
    std::vector<RegMovimientoRvent> v;
    for (auto rs = c_.Query(QStringLiteral("SELECT * FROM Rvent ORDER BY ID")); !rs.Eof(); rs.MoveNext()) {
        RegMovimientoRvent m;
        m.Id = static_cast<int>(rs.Entero(QStringLiteral("ID")));
        m.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        m.Cantidad = static_cast<int>(rs.Entero(QStringLiteral("CANTIDAD")));
        m.Codigo = rs.EsNulo(QStringLiteral("CODIGO")) ? QStringLiteral("0") : rs.Texto(QStringLiteral("CODIGO"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        m.Costo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO")));
        m.Fecha = rs.Fecha(QStringLiteral("FECHA"));
        m.Hora = rs.Texto(QStringLiteral("HORA"));
        m.SubTotal = Moneda::DesdeVariant(rs.Campo(QStringLiteral("SUBTOTAL")));
        m.Tercero = rs.Texto(QStringLiteral("TERCERO"));
        m.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        v.push_back(std::move(m));
    }
    if (v.empty()) v.emplace_back();
    return v;
}
