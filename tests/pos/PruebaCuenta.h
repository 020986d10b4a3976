// Helpers of the account-engine tests: account lines in one call and the totals rows read as
// the grid shows them.
#pragma once
#include "base/EstadoCompartido.h"
#include "pos/EstadoCuenta.h"
#include "pos/LineaCuenta.h"
#include "pos/CobroCuenta.h"
#include "pos/FacturacionCuenta.h"
#include "pos/MotorTotales.h"
#include "fixtures/Fixtures.h"
#include "base/clsConnAdmin.h"

#include <gtest/gtest.h>
#include <tuple>

inline LineaCuenta Linea(const QString& nombre, double cantidad, Moneda valor, const QString& impuesto = {},
                         Moneda valorImpuesto = {}, const QString& categoria = {}, Moneda descuento = {}) {
    LineaCuenta l;
    l.Nombre = nombre;
    l.Cantidad = cantidad;
    l.Valor = valor;
    l.NombreImpuesto = impuesto;
    l.ValorImpuesto = valorImpuesto;
    l.Categoria = categoria;
    l.Descuento = descuento;
    return l;
}

// "label=amount text" of every visible row, in order.
inline QStringList Filas(const ResultadoTotales& r, bool decimales = false) {
    QStringList s;
    for (size_t i = 0; i < r.Filas.size(); ++i) {
        if (!r.Filas[i].Visible) continue;
        const QStringList c = r.Celdas(static_cast<int>(i), decimales);
        s << c[0] + u'=' + c[2];
    }
    return s;
}

// Every row of the tables a sale writes, to prove that a failed step left them as they were.
inline QStringList FotoVenta(clsConnAdmin& c) {
    QStringList filas;
    for (const auto& [tabla, clave] : {std::pair{"Comandas", "IDCOMANDA"}, {"ComanCyG", "IDCOMANDA"}, {"COMUNICACIONES", "ID"},
                                       {"CORRECCIONES", "ID"}, {"CXPG", "IDCOMANDA"}}) {
        auto rs = c.Query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(tabla), QLatin1String(clave)));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Campo(i).toString();
            filas << f.join(u'|');
        }
        filas << QStringLiteral("--");
    }
    return filas;
}

// A counter sale of 31000 on its own screen, paid in cash: billed by Facturar.
struct VentaEnPantalla {
    EstadoCuenta estado;
    ModeloCuenta cuenta;
    CobroCuenta cobro{CobroCuenta::Modo::FilaPorMonto};
    DatosCobro datos;
    bool confirmada = false;
    explicit VentaEnPantalla(RespondedorGuion& respondedor) {
        for (auto [codigo, nombre, valor] : {std::tuple{"101", "Bandeja", 25000}, std::tuple{"201", "Limonada", 6000}}) {
            LineaCuenta l = Linea(QString::fromUtf8(nombre), 1, valor);
            l.CodigoAB = QString::fromUtf8(codigo);
            l.Fila = cuenta.SiguienteFila();
            cuenta.Agregar(l);
        }
        cobro.Iniciar(31000, 0);
        cobro.ElegirMedio(0, QStringLiteral("Efectivo"));
        cobro.RegistrarValorPago(31000);
        respondedor.respuestas = {true};
        confirmada = cobro.Confirmar();
    }
    // Its invoice number; 0 when the payment was not confirmed.
    int Facturar(FacturacionCuenta& facturacion) {
        return confirmada ? facturacion.FacturarCuenta(cuenta, cobro, datos, estado) : 0;
    }
};

// A counter sale of 31000 paid in cash, billed; its invoice number.
inline int VentaDeMostrador(FacturacionCuenta& facturacion, RespondedorGuion& respondedor) {
    return VentaEnPantalla(respondedor).Facturar(facturacion);
}
