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

#include <array>

// The column list of a row with or without ITEM, CONTROL and CONFIRMADO, made once: rows of the
// same columns share one list, and a writer of a thousand rows no longer builds a thousand.
inline const QStringList& ColumnasMovimiento(bool conItem, bool conControl, bool remision) {
    static const std::array<QStringList, 8> listas = [] {
        std::array<QStringList, 8> l;
        for (int i = 0; i < 8; ++i) {
            QStringList& c = l[static_cast<size_t>(i)];
            c << QStringLiteral("ID") << QStringLiteral("CODIGO") << QStringLiteral("NOMBRE") << QStringLiteral("CONCEPTO");
            if (i & 1) c << QStringLiteral("ITEM");
            c << QStringLiteral("HORA") << QStringLiteral("FECHA") << QStringLiteral("CANTIDAD") << QStringLiteral("DETALLE")
              << QStringLiteral("USUARIO") << QStringLiteral("UNIDAD") << QStringLiteral("IDTERCERO") << QStringLiteral("SYA")
              << QStringLiteral("NUMERORR");
            if (i & 2) c << QStringLiteral("CONTROL");
            c << QStringLiteral("COSTO");
            if (i & 4) c << QStringLiteral("CONFIRMADO");
        }
        return l;
    }();
    return listas[static_cast<size_t>((conItem ? 1 : 0) | (conControl ? 2 : 0) | (remision ? 4 : 0))];
}

// The hour a movement row is stored with, as HH:mm:ss. The rows of one set are one posting and
// take one reading of the clock: reading it for each of a thousand rows cost more than their
// INSERTs.
inline QString HoraMovimiento() { return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")); }

inline void ColumnasFilaMovimiento(const RegMovimientoInventario& m, double item, const QDate& fecha, bool remision, qint64 id,
                                   const QString& hora, QStringList& columnas, QVariantList& valores) {
    // A remission line leaves the tag to its default unless one is given.
    const bool conItem = !remision || item > 0;
    const bool conControl = !m.Control.isEmpty();
    columnas = ColumnasMovimiento(conItem, conControl, remision);
    valores.clear();
    valores.reserve(columnas.size());
    valores << id << QString::number(m.Codigo) << m.Nombre << m.Concepto;
    if (conItem) valores << item;
    valores << hora << (fecha.isValid() ? fecha : Estado().FechaSistema)
            << m.Cantidad << m.Detalle << (m.Usuario.isEmpty() ? Catalogo::NombreUsuario() : m.Usuario)
            << (m.Unidad.isEmpty() ? QStringLiteral("Unidad") : m.Unidad) << m.IdTercero
            << (m.SyA.isEmpty() ? QStringLiteral("0") : m.SyA) << QString::number(m.NumeroRR);
    if (conControl) valores << m.Control;
    valores << (remision ? 0.0 : m.Costo.aDouble());
    if (remision) valores << (m.Confirmado ? 1 : 0);
}
