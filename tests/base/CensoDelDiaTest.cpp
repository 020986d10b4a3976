// The test build's census of the day's writes: a write to a table of the working day passes
// only on the day's road (a unit of the day, or the closing's hold) of its own connection.
#include "fixtures/Fixtures.h"
#include "fixtures/MotorRespuestaPerdida.h"

#include "base/CensoDelDia.h"
#include "base/UnidadDelDia.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest-spi.h>

#include <functional>
#include <thread>
#include <memory>
#include <stdexcept>

namespace {

struct CasoTabla {
    const char* sql;
    const char* tabla;  // the day table it writes, "" for none
};

TEST(CensoDelDia, ReadsTheDayTableAStatementWrites) {
    const CasoTabla casos[] = {
        {"INSERT INTO Comandas (IDMESA) VALUES (?)", "Comandas"},
        {"insert into comancyg (VALOR) values (?)", "ComanCyG"},
        {"UPDATE  MovInvHoy SET CONFIRMADO = 1 WHERE ID = ?", "MovInvHoy"},
        {"DELETE FROM CXPG WHERE ESTADO = ?", "CXPG"},
        {"INSERT OR IGNORE INTO Produccion (Nombre) VALUES (?)", "Produccion"},
        // A write inside a WITH, behind a read of another table.
        {"WITH c AS (UPDATE XX0100 SET DESCRIPCION = '1' RETURNING 1) UPDATE Comandas SET IDFACTURA = 1", "Comandas"},
        {"INSERT INTO Rvent (FECHA) SELECT FECHA FROM Comandas", "Rvent"},
        // Reads, tables of no day, and names that only begin like one.
        {"SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = ? FOR UPDATE", ""},
        {"INSERT INTO INSUMOS (CODIGO) VALUES (?) ON CONFLICT (CODIGO) DO UPDATE SET NOMBRE = ?", ""},
        {"INSERT INTO ComandasViejas (IDMESA) VALUES (?)", ""},
        {"INSERT INTO CONGEN (IDMESA) SELECT IDMESA FROM Comandas", ""},
        {"LOCK TABLE Comandas, ComanCyG IN SHARE ROW EXCLUSIVE MODE", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(TablaDelDiaEscrita(QString::fromUtf8(c.sql)), QString::fromUtf8(c.tabla)) << c.sql;
}

class CensoDelDiaConBase : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // A run that only lists the writers refuses none: these tests are about the refusal.
        if (qEnvironmentVariable("TESSMAR_CENSO_DIA") == QLatin1String("avisar")) GTEST_SKIP() << "census listing run";
        // The refusals these tests provoke are heard here instead of failing the test; the
        // process' census is left as it was found.
        vigia_ = plataforma::vigiaSentencias;
        anterior_ = ActivarCensoDelDia([this](const QString& t) { avisos.push_back(t); });
        activado_ = true;
    }
    void TearDown() override {
        if (activado_) {
            ActivarCensoDelDia(anterior_);
            plataforma::vigiaSentencias = vigia_;
        }
        PruebaConBase::TearDown();
    }
    // A write as the program's own code makes it: straight to the engine, written nowhere in
    // the tests' sources. True when the census let it through.
    bool Escribir(plataforma::MotorBD& motor) {
        try {
            motor.ejecutar(QStringLiteral("UPDATE EntrEfectivo SET Cantidad = 0 WHERE id = -1"), {});
            return true;
        } catch (const std::logic_error&) {
            return false;
        }
    }

    std::vector<QString> avisos;

private:
    std::function<void(const QString&)> anterior_;
    plataforma::VigiaSentencias vigia_ = nullptr;
    bool activado_ = false;
};

TEST_F(CensoDelDiaConBase, AWriteOfTheDayPassesOnlyOnTheDaysRoadOfItsOwnConnection) {
    EXPECT_FALSE(Escribir(db().motor()));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos.front().contains(QStringLiteral("EntrEfectivo"))) << avisos.front().toStdString();
    {
        // A plain transaction is not the day's road.
        auto tx = db().Transaccion();
        EXPECT_FALSE(Escribir(db().motor()));
    }
    {
        UnidadDelDia unidad(db());
        EXPECT_TRUE(Escribir(db().motor()));
        // A savepoint inside the unit is part of it.
        auto interior = db().Transaccion();
        EXPECT_TRUE(Escribir(db().motor()));
    }
    EXPECT_FALSE(Escribir(db().motor()));
    {
        auto tx = db().Transaccion();
        const RetencionDia cierre(db());
        EXPECT_TRUE(Escribir(db().motor()));
    }
    // A unit opened on a wrapper of the engine covers the engine below it.
    auto envoltura = std::make_shared<MotorRespuestaPerdida>(db().motor());
    clsConnAdmin envuelta(envoltura, ruta());
    {
        UnidadDelDia unidad(envuelta);
        EXPECT_TRUE(Escribir(*envoltura));
    }
    EXPECT_EQ(avisos.size(), 3u);
}

TEST_F(CensoDelDiaConBase, AUnitOnAnotherConnectionDoesNotCoverThisOne) {
    std::unique_ptr<BaseServidorPrueba> servidor;
    QTemporaryDir otro;
    clsConnAdmin otra(AbrirMotor(CrearBasePrueba(otro.filePath(QStringLiteral("otra.db")), servidor), false), {});
    UnidadDelDia unidad(otra);
    EXPECT_FALSE(Escribir(db().motor()));
    EXPECT_TRUE(Escribir(otra.motor()));
}

TEST_F(CensoDelDiaConBase, RowsATestWritesByHandAndTheExemptRoadPass) {
    // Written in this file: a test's own data.
    EXPECT_EQ(db().Ejecutar("UPDATE EntrEfectivo SET Cantidad = 0 WHERE id = -1"), 0);
    db().Encolar("UPDATE EntrEfectivo SET Cantidad = 0 WHERE id = -2");
    {
        const EscrituraFueraDelDia fuera;
        EXPECT_TRUE(Escribir(db().motor()));
    }
    const EscrituraFueraDelDia inactiva(false);
    EXPECT_FALSE(Escribir(db().motor()));
    EXPECT_EQ(avisos.size(), 1u);
}

// A named exemption lets through only the day tables it names, and a statement that writes one
// of them and another day table is still refused.
TEST_F(CensoDelDiaConBase, ANamedExemptionCoversOnlyItsOwnTables) {
    struct Caso {
        FueraDelDia motivo;
        const char* sql;
        bool pasa;
    };
    const Caso casos[] = {
        {FueraDelDia::RepartoDeCuentas, "DELETE FROM CuentasReservadas WHERE IDMESA = '-1'", true},
        {FueraDelDia::RepartoDeCuentas, "UPDATE Comandas SET IDFACTURA = IDFACTURA WHERE IDCOMANDA = -1", false},
        {FueraDelDia::RepartoDeCuentas,
         "WITH q AS (DELETE FROM CuentasReservadas WHERE IDMESA = '-1' RETURNING IDMESA) UPDATE Comandas SET IDMESA = IDMESA "
         "WHERE IDMESA IN (SELECT IDMESA FROM q)",
         false},
        {FueraDelDia::CorridaContable, "UPDATE Rvent SET HORA = HORA WHERE ID = -1", true},
        {FueraDelDia::CorridaContable, "UPDATE CXPG SET HORA = HORA WHERE IDCOMANDA = -1", true},
        {FueraDelDia::CorridaContable, "UPDATE EntrEfectivo SET Cantidad = 0 WHERE id = -1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        avisos.clear();
        const QString sql = QString::fromUtf8(c.sql);
        const auto escribir = [&] {
            try {
                db().motor().ejecutar(sql, {});
                return true;
            } catch (const std::logic_error&) {
                return false;
            }
        };
        {
            const ExencionDelDia exencion(c.motivo);
            EXPECT_EQ(escribir(), c.pasa);
        }
        // Once the exemption ends the same write is refused again.
        EXPECT_FALSE(escribir());
        EXPECT_EQ(avisos.size(), c.pasa ? 1u : 2u);
    }
}

// A refusal where no test's handler can catch it (a slot run by the event loop, another thread,
// a destructor run while an exception unwinds) fails the test running then, and only that one: a
// throw there would end the program, and the tests after it would never run.
bool gLlegoAlFinal = false;

TEST_F(CensoDelDiaConBase, ARefusalNoTestCanCatchFailsTheRunningTestAndTheProgramGoesOn) {
    ActivarCensoDelDia([](const QString& t) { ADD_FAILURE() << t.toStdString(); });
    plataforma::MotorBD& motor = db().motor();
    const struct {
        const char* donde;
        std::function<void()> escribir;
    } caminos[] = {
        {"a slot the event loop runs",
         [&] {
             QEventLoop bucle;
             QTimer::singleShot(0, [&] { motor.ejecutar(QStringLiteral("UPDATE EntrEfectivo SET Cantidad = 0 WHERE id = -1"), {}); });
             QTimer::singleShot(0, &bucle, &QEventLoop::quit);
             QTimer::singleShot(5000, &bucle, &QEventLoop::quit);  // a deadline, never a hang
             bucle.exec();
         }},
        {"another thread", [&] { std::thread([&] { Escribir(motor); }).join(); }},
        {"a destructor while an exception unwinds",
         [&] {
             struct AlSalir {
                 plataforma::MotorBD& m;
                 ~AlSalir() { m.ejecutar(QStringLiteral("UPDATE EntrEfectivo SET Cantidad = 0 WHERE id = -1"), {}); }
             };
             try {
                 AlSalir a{motor};
                 throw std::runtime_error("otra falla");
             } catch (const std::runtime_error&) {
             }
         }},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.donde);
        EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(c.escribir(), "fuera de una unidad del día");
    }
    // In the test's own body the refusal is still thrown, so the write does not happen.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Escribir(motor)), "fuera de una unidad del día");
    gLlegoAlFinal = true;
}

TEST_F(CensoDelDiaConBase, TheTestAfterARefusalNoTestCouldCatchRuns) {
    // Run after it, this test runs at all only if the refusals left the program alive; the test
    // before it reached its end.
    if (!gLlegoAlFinal) GTEST_SKIP() << "the test before it was not run";
    EXPECT_TRUE(CensoDelDiaActivo());
}

} // namespace
