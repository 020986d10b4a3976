// A database with the station codes the outbox uses, and readers of the outbox rows.
#pragma once
#include "fixtures/Fixtures.h"

#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"

#include <ostream>

class PruebaTerceros : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        auto& e = Estado();
        e.CodigoCliente = QStringLiteral("CLI");
        e.CodigoSucursal = QStringLiteral("0500100001");
        e.FechaSistema = QDate(2024, 3, 5);
    }

    // Outbox rows as "TABLA|ORIGEN|DESTINO|FUNCION|CAMPO1|..." up to the last non-Null field.
    QStringList Salida() {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT * FROM COMUNICACIONES ORDER BY ID")); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const char* c : {"TABLA", "ORIGEN", "DESTINO", "FUNCION"}) f << rs.Texto(QString::fromLatin1(c));
            int ultimo = 0;
            for (int i = 1; i <= DAO_Comunicaciones::kCampos; ++i)
                if (!rs.EsNulo(QStringLiteral("CAMPO%1").arg(i))) ultimo = i;
            for (int i = 1; i <= ultimo; ++i) f << rs.Texto(QStringLiteral("CAMPO%1").arg(i));
            l << f.join(u'|');
        }
        return l;
    }
    long long Filas(const QString& tabla) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(tabla)).Entero(QStringLiteral("N"));
    }
    void Municipio(const QString& codigo, const QString& nombre, const QString& dpto) {
        db().Ejecutar(QStringLiteral("INSERT INTO PSyAG (CODIGO, NOMBREMUNICIPIO, NombreDpto) VALUES (?, ?, ?)"), codigo, nombre, dpto);
    }
    // A branch row written directly, as another station or an older program would leave it.
    void SucursalDirecta(const QString& idsya, const QString& documento, const QString& nombre, const QString& idcliente = {}) {
        db().Ejecutar(QStringLiteral("INSERT INTO SUCYAGEN (IDSYA, TERCERO, idtercero, NOMBRE, Direccion, Telefono, IDCLIENTE) "
                                     "VALUES (?, ?, 0, ?, '', '', ?)"),
                      idsya, documento, nombre, idcliente);
    }
};
