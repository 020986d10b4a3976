// A database with a working date and small writers of the history rows the sales reports
// read: costed sale rows of Rvent, rows of the closed-day copy CONGEN, products, recipes.
#pragma once
#include "fixtures/DiaNegocio.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"

#include <ostream>

class PruebaReportes : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        Trabajo(QDate(2024, 3, 4));
    }
    // The station works that day, and the database stands on it: a database past the station's
    // day was closed at another station, and the day's writes are refused.
    void Trabajo(const QDate& fecha) {
        FijarDiaDeTrabajo(db(), fecha);
        Estado().FechaSistema = fecha;
        Estado().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha);
    }
    // A sold-product row of the history as the closing leaves it (quantity negative).
    void Venta(const QDate& fecha, const QString& codigo, const QString& nombre, double cantidad, double valor, double costo,
               double costop = 0) {
        db().Ejecutar("INSERT INTO Rvent (CONCEPTO, CODIGO, NOMBREPRODUCTO, CANTIDAD, VALOR, SUBTOTAL, COSTO, COSTOP, FECHA, ITEM) "
                      "VALUES ('Ventas', ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                      codigo, nombre, cantidad, valor, valor, costo, costop, fecha);
    }
    void FilaRvent(const QString& concepto, const QString& nombre, double cantidad, double costo, double subtotal, const QDate& fecha) {
        db().Ejecutar("INSERT INTO Rvent (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, COSTO, SUBTOTAL, VALOR, FECHA) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      concepto, nombre, cantidad, costo, subtotal, subtotal, fecha);
    }
    void Producto(const QString& codigo, const QString& nombre, const QString& categoria, const QString& negocio = QStringLiteral("Cocina")) {
        db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio) VALUES (?, ?, ?, ?)", codigo, nombre, categoria,
                      negocio);
    }
    // A row of the closed-day copy.
    void ConGen(const QString& concepto, const QString& nombre, const QString& codigo, const QString& mesero, const QString& factura,
                double cantidad, double valor, const QDate& fecha) {
        db().Ejecutar("INSERT INTO CONGEN (CONCEPTO, NOMBREPRODUCTO, CODIGOAB, MESERO, IDFACTURA, CANTIDAD, VALOR, FECHA) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      concepto, nombre, codigo, mesero, factura, cantidad, valor, fecha);
    }
    // Every row of a recordset as "A|B|..." with numbers in plain form and Null as "-".
    static QStringList Filas(plataforma::Recordset rs) {
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Campo(i);
                f << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            l << f.join(u'|');
        }
        return l;
    }
    static QStringList Columnas(const plataforma::Recordset& rs) {
        QStringList l;
        for (int i = 0; i < rs.FieldCount(); ++i) l << rs.FieldName(i);
        return l;
    }
};
