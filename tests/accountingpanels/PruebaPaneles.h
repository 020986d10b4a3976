// The panels' tests: a fresh database, the business name for message titles and a user who
// holds the rights of the accounting screen.
#pragma once
#include "fixtures/Fixtures.h"
#include "session/SesionPrueba.h"

#include "base/EstadoCompartido.h"

#include <initializer_list>
#include <utility>

class PruebaPaneles : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        Estado().NombreEstablecimiento = QStringLiteral("RESTAURANTE EL PORTAL");
        SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad", "Registrar Terceros", "Modificar Terceros"});
    }
    void Cuentas(std::initializer_list<std::pair<long long, const char*>> cuentas) {
        for (const auto& [codigo, nombre] : cuentas)
            db().Ejecutar(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)"), codigo, QString::fromUtf8(nombre));
    }
    QString NombreCuenta(long long codigo) {
        auto rs = db().Query(QStringLiteral("SELECT Nombre FROM Puc WHERE Codigo = ?"), codigo);
        return rs.Eof() ? QString() : rs.Texto(QStringLiteral("Nombre"));
    }
    long long Contar(const QString& tabla) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabla).Entero(QStringLiteral("N"));
    }
    static int Si() { return static_cast<int>(RespuestaMensaje::Si); }
    static int No() { return static_cast<int>(RespuestaMensaje::No); }
};
