// The yardsticks the sale benchmarks measure against: the order rows of a sale, one INSERT each,
// in one transaction (its time is the cost of one durable commit on the same database); and the
// rows a whole counter sale stores, written as plainly as they can be and committed durably.
#pragma once
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"
#include "base/EstadosRegistro.h"

#include <QDate>
#include <QTime>

inline void Desnudo(clsConnAdmin& c, const QString& mesa, int lineas) {
    auto tx = c.Transaccion();
    for (int i = 1; i <= lineas; ++i)
        c.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, ESTADO, CONCEPTO) "
                                  "VALUES (?, ?, ?, -1, ?, ?, ?)"),
                   mesa, QString::number(100 + i), QStringLiteral("Producto %1").arg(i), 1000 * i, estados::kPendiente, conceptos::kVentas);
    tx.confirmar();
}

// What a counter sale of `lineas` lines stores, in one transaction: its lines and its payment row
// (one statement), the reservation of its number, the log row of its numbering and the invoice
// counter moved on. Each statement's answer is never read, so an engine on a network sends them
// all with the commit: the cost is one round trip and the durable commit.
inline void DesnudoDeVenta(clsConnAdmin& c, const QString& mesa, int lineas) {
    const QDate hoy = QDate::currentDate();
    const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    auto tx = c.Transaccion();
    QString sql = QStringLiteral("INSERT INTO Comandas (IDMESA, CODIGOAB, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, "
                                 "CONCEPTO, ESPECIE, IDFACTURA, MESERO) VALUES ");
    QVariantList v;
    long long total = 0;
    for (int i = 1; i <= lineas + 1; ++i) {
        const bool pago = i > lineas;
        sql += (i > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 'Cancelado', ?, 'Efectivo', 1, 'cajero')");
        const long long valor = pago ? -total : 1000LL * i;
        total += pago ? 0 : valor;
        v << mesa << (pago ? QString() : QString::number(100 + i))
          << (pago ? QStringLiteral("Valor recibido ventas") : QStringLiteral("Producto %1").arg(i)) << (pago ? 0 : -1) << valor
          << hoy << hora << (pago ? QStringLiteral("Caja Recibido") : QStringLiteral("Ventas"));
    }
    c.motor().encolar(sql, v);
    c.motor().encolar(QStringLiteral("INSERT INTO CuentasReservadas (IDMESA, FECHA, DESDE) VALUES (?, ?, 0)"), {mesa, hoy});
    c.motor().encolar(QStringLiteral("INSERT INTO CORRECCIONES (HORA, FECHA, VALOR, NOMBREPRODUCTO, CANTIDAD, CONCEPTO, RESPONSABLE, "
                                     "ESTADO, IDFACTURA, IDMESA) VALUES (?, ?, 0, 'Asignacion idFactura', 1, 'Asignacion idFactura', "
                                     "'cajero', 'Comandas', 1, ?)"),
                      {hora, hoy, mesa});
    c.motor().encolar(QStringLiteral("UPDATE Comandas SET IDFACTURA = IDFACTURA + 1 WHERE NOMBREPRODUCTO = 'Registro de Control'"), {});
    tx.confirmar();
}
