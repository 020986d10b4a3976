// The columns and values of one stock movement row as every writer of the day's movements
// stores it: the defaults of an empty user, unit and site, the working date when none is given.
#pragma once
#include "RegistrosInventario.h"
#include "ServiciosInventario.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

inline void ColumnasFilaMovimiento(const RegMovimientoInventario& m, double item, const QDate& fecha, bool remision, qint64 id,
                                   QStringList& columnas, QVariantList& valores) {
    columnas = {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("CONCEPTO")};
    valores = {id, QString::number(m.Codigo), m.Nombre, m.Concepto};
    // A remission line leaves the tag to its default unless one is given.
    if (!remision || item > 0) {
        columnas << QStringLiteral("ITEM");
        valores << item;
    }
    columnas << QStringLiteral("HORA") << QStringLiteral("FECHA") << QStringLiteral("CANTIDAD") << QStringLiteral("DETALLE")
             << QStringLiteral("USUARIO") << QStringLiteral("UNIDAD") << QStringLiteral("IDTERCERO") << QStringLiteral("SYA")
             << QStringLiteral("NUMERORR");
    valores << Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")) << (fecha.isValid() ? fecha : Estado().FechaSistema)
            << m.Cantidad << m.Detalle << (m.Usuario.isEmpty() ? Catalogo::NombreUsuario() : m.Usuario)
            << (m.Unidad.isEmpty() ? QStringLiteral("Unidad") : m.Unidad) << m.IdTercero
            << (m.SyA.isEmpty() ? QStringLiteral("0") : m.SyA) << QString::number(m.NumeroRR);
    if (!m.Control.isEmpty()) {
        columnas << QStringLiteral("CONTROL");
        valores << m.Control;
    }
    columnas << QStringLiteral("COSTO");
    valores << (remision ? 0.0 : m.Costo.aDouble());
    if (remision) {
        columnas << QStringLiteral("CONFIRMADO");
        valores << (m.Confirmado ? 1 : 0);
    }
}
