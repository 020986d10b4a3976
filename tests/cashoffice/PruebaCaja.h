// Rows of the open day tables and of the closed-day copy in a few lines, for the cash office tests.
#pragma once
#include "fixtures/Fixtures.h"
#include "session/SesionPrueba.h"

#include "base/EstadoCompartido.h"
#include "base/CensoDelDia.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "session/clsUsuario.h"

// Every member has an initializer, so a row may give only its leading fields without a warning.
struct FilaPrueba {
    QString concepto{}, nombre{};
    Moneda valor{};
    QString estado{}, especie{}, detalle1{}, detalle2{};
    QString idFactura = QStringLiteral("0");
    QString detalle{}, mesero{}, impx{};
    Moneda bimp{}, impvr{};
};

// A row of Comandas, ComanCyG or CONGEN (the tables share these columns).
inline void Fila(clsConnAdmin& db, const QString& tabla, const FilaPrueba& f, const QDate& fecha = Estado().FechaSistema) {
    QString columnas = QStringLiteral("CONCEPTO, NOMBREPRODUCTO, VALOR, ESTADO, ESPECIE, IDFACTURA, DETALLE, MESERO, IMPX, IMPVR, FECHA, IDMESA, CANTIDAD");
    // The open orders number invoices; the other tables keep the number as text.
    const QVariant factura = tabla == QLatin1String("Comandas") ? QVariant(f.idFactura.toLongLong()) : QVariant(f.idFactura);
    QVariantList p{f.concepto, f.nombre, f.valor.aDouble(), f.estado, f.especie, factura, f.detalle, f.mesero, f.impx,
                   f.impvr.aDouble(), fecha, QStringLiteral("1"), 1.0};
    if (tabla != QLatin1String("ComanCyG")) {
        columnas += QStringLiteral(", DETALLE1, DETALLE2, BIMP");
        p << f.detalle1 << f.detalle2 << (f.bimp.EsCero() ? QVariant() : QVariant(f.bimp.aDouble()));
    }
    QString marcas;
    for (int i = 0; i < p.size(); ++i) marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
    // The test's own rows, laid down by hand.
    const EscrituraFueraDelDia aMano;
    db.motor().ejecutar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas + QStringLiteral(") VALUES (") + marcas +
                            QStringLiteral(")"),
                        p);
}

// The session user of the cash office with the rights named and, optionally, entities.
inline void CajeroCon(std::initializer_list<const char*> funciones, std::initializer_list<const char*> entidades = {}) {
    SesionConDerechos(funciones, 0, QStringLiteral("Cajero Uno"));
    for (const char* e : entidades) UsuarioSesion().acceso.Entidades[QString::fromUtf8(e)] = true;
}

class PruebaCaja : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        Estado().FechaSistema = MomentoPrueba().date();
        Estado().FechaSistemaTexto = Estado().FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
        Estado().NombreEstablecimiento = QStringLiteral("Casa Prueba");
        Estado().Regimen = QStringLiteral("Simplificado");
        // The day starts with 50.000 in the till and invoice 101 next.
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = ?, IDFACTURA = ? WHERE NOMBREPRODUCTO = ?"), 50000.0, 101,
                      QStringLiteral("Registro de Control"));
    }
};
