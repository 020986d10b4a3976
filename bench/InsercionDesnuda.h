// The yardstick the sale benchmarks measure against: the order rows of a sale, one INSERT each,
// in one transaction. Its time is the cost of one durable commit on the same database.
#pragma once
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"

inline void Desnudo(clsConnAdmin& c, const QString& mesa, int lineas) {
    auto tx = c.Transaccion();
    for (int i = 1; i <= lineas; ++i)
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, ESTADO, CONCEPTO) "
                                  "VALUES (?, ?, ?, -1, ?, ?, ?)"),
                   mesa, QString::number(100 + i), QStringLiteral("Producto %1").arg(i), 1000 * i, estados::kPendiente, conceptos::kVentas);
    tx.confirmar();
}
