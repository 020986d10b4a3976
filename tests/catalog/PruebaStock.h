// A catalogue database for stock: the user who writes movements, minimal tables of the order and
// history data (only when their owners' schema has not made them), and short writers of
// movements, counts and items.
#pragma once
#include "PruebaCatalogo.h"

#include "catalog/DAO_MovInv.h"
#include "catalog/ServiciosInventario.h"
#include "platform/ErrorBD.h"

class PruebaStock : public PruebaCatalogo {
protected:
    void SetUp() override {
        PruebaCatalogo::SetUp();
        Catalogo::InstalarNombreUsuario([] { return QStringLiteral("ANA"); });
        using plataforma::TipoColumna;
        // Tables of the history and order data, as far as stock reads them.
        Asegurar("Rvent", {{"CODIGO", TipoColumna::Texto}, {"NOMBREPRODUCTO", TipoColumna::Texto}, {"CONCEPTO", TipoColumna::Texto},
                           {"FECHA", TipoColumna::Fecha}, {"CANTIDAD", TipoColumna::Real}, {"VALOR", TipoColumna::Real},
                           {"COSTO", TipoColumna::Real}, {"SubTotal", TipoColumna::Real}});
        Asegurar("ACOMPANAMIENTOS", {{"CODINSUMO", TipoColumna::Entero}, {"CANTIDAD", TipoColumna::Real}});
        Asegurar("CONGEN", {{"FECHA", TipoColumna::Fecha}, {"NOMBREPRODUCTO", TipoColumna::Texto}, {"CONCEPTO", TipoColumna::Texto},
                            {"VALOR", TipoColumna::Real}, {"IMPVR", TipoColumna::Real}, {"CANTIDAD", TipoColumna::Real}});
    }
    void TearDown() override {
        Catalogo::InstalarNombreUsuario(nullptr);
        PruebaCatalogo::TearDown();
    }
    void Asegurar(const QString& tabla, std::vector<std::pair<QString, plataforma::TipoColumna>> columnas) {
        if (!db().motor().existeTabla(tabla)) CrearTablaPrueba(db(), tabla, std::move(columnas));
    }
    static RegMovimientoInventario Mov(qint64 codigo, const QString& nombre, const QString& concepto, double cantidad,
                                       double costo = 0) {
        RegMovimientoInventario m;
        m.Codigo = codigo;
        m.Nombre = nombre;
        m.Concepto = concepto;
        m.Cantidad = cantidad;
        m.Costo = Moneda::DesdeDouble(costo);
        return m;
    }
    // A closed-day movement, with an ID from the shared counter.
    void Historia(const QString& codigo, const QString& concepto, double cantidad, const QString& fecha, double costo = 0,
                  const QString& nombre = "X") {
        const qint64 id = db().Query("UPDATE CONSECUTIVOMOVINV SET ULTIMO = ULTIMO + 1 RETURNING ULTIMO").Entero("ULTIMO");
        db().Ejecutar("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, COSTO) VALUES (?, ?, ?, ?, ?, ?, ?)", id,
                      codigo, nombre, concepto, fecha, cantidad, costo);
    }
    void UltimoConteo(const QString& codigo, const QString& fecha, double cantidad) {
        db().Ejecutar("UPDATE INSUMOS SET UINVF = ?, UINVC = ? WHERE CODIGO = ?", fecha, cantidad, codigo);
    }
    double Real(const QString& sql, const QString& col) { return db().Query(sql).Real(col); }
    DAO_MovInv mov;
};
