// A database with a working date (Wednesday 6 March 2024), the station codes the outbox
// writes and a logged-in user, plus a few lines to make stock items, recipe rows and order
// lines for the audit log and the accompaniments.
#pragma once
#include "fixtures/Fixtures.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "catalog/RegistroCorrecciones.h"
#include "session/clsUsuario.h"

#include <QStringList>

class PruebaAuditoria : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.CodigoCliente = "ABC123";
        e.CodigoSucursal = "S01";
        e.FechaSistema = QDate(2024, 3, 6);
        clsUsuario u;
        u.Nombre("Ana María O'Neil");
        EstablecerUsuarioSesion(u);
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        InstalarRegistroCorrecciones(nullptr);
        InstalarListasCatalogo(nullptr);
        PruebaConBase::TearDown();
    }

    void Item(const QString& codigo, const QString& nombre, double costo = 0, double costoEstimado = 0,
              int inventario = 1, const QString& categoria = "Materia Prima") {
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, COSTOESTIMADO, "
                      "CATEGORIA, PADRE) VALUES (?, ?, 'PEPS', ?, 'Unidad', 1, ?, ?, ?, ?)",
                      codigo, nombre, inventario, costo, costoEstimado, categoria, codigo);
    }
    void Receta(const QString& producto, const QString& insumo, double cantidad, const QString& tipo = "VARIABLE 1",
                const QString& nombreInsumo = {}, const QString& actualiza = "X") {
        db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, MEDIDA, CANTIDAD, TIPO, ACTUALIZA) "
                      "VALUES (?, ?, ?, ?, 'Unidad', ?, ?, ?)",
                      producto, "P" + producto, insumo, nombreInsumo.isEmpty() ? "I" + insumo : nombreInsumo, cantidad,
                      tipo, actualiza);
    }

    // Outbox rows as "TABLA|FUNCION|DESTINO|CAMPO1|..|CAMPOn", in the order they were queued.
    QStringList Salida(int campos = 1) {
        QStringList l;
        auto rs = db().Query("SELECT * FROM COMUNICACIONES ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f{rs.Texto("TABLA"), rs.Texto("FUNCION"), rs.Texto("DESTINO")};
            for (int i = 1; i <= campos; ++i) f << rs.Texto(QString("CAMPO%1").arg(i));
            l << f.join('|');
        }
        return l;
    }
    // Rows of a query, the given columns joined by "|".
    template <typename... A>
    QStringList Filas(const QString& sql, const QStringList& columnas, const A&... p) {
        QStringList l;
        for (auto rs = db().Query(sql, p...); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const auto& c : columnas) f << rs.Texto(c);
            l << f.join('|');
        }
        return l;
    }
};
