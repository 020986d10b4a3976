// The last error boundary between event handlers and the event loop.
#include "app/Aplicacion.h"
#include "fixtures/Fixtures.h"

#include "platform/ErrorBD.h"
#include <QString>
#include <vector>

namespace {

class AplicacionTest : public PruebaConBase {};

TEST_F(AplicacionTest, AnExceptionOutOfAnEventHandlerIsReportedAndTheProgramGoesOn) {
    struct Caso { std::function<bool()> entrega; QString mensaje; };
    const std::vector<Caso> casos = {
        {[]() -> bool { throw plataforma::ErrorBD(plataforma::ErrRestriccion, "rechazada"); }, "choca con otro ya guardado"},
        {[]() -> bool { throw plataforma::ErrorBD(plataforma::ErrConexionPerdida, "sin servidor"); }, "Inténtelo de nuevo"},
        {[]() -> bool { throw std::runtime_error("sin memoria"); }, "sin memoria"},
        {[]() -> bool { throw 7; }, "error inesperado"},
    };
    for (const auto& c : casos) {
        respondedor().registros.clear();
        EXPECT_FALSE(EntregarProtegido("Prueba", c.entrega));
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_TRUE(respondedor().registros[0].texto.contains(c.mensaje)) << respondedor().registros[0].texto.toStdString();
    }
    EXPECT_TRUE(EntregarProtegido("Prueba", [] { return true; }));
}

TEST_F(AplicacionTest, AWriteLeftOpenByTheFailedHandlerIsRolledBack) {
    CrearTablaPrueba(db(), "VENTA", {{"ID", plataforma::TipoColumna::Clave}, {"DETALLE", plataforma::TipoColumna::Texto}});
    EXPECT_FALSE(EntregarProtegido("Prueba", [&]() -> bool {
        db().motor().comenzar();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('a medias')");
        throw std::runtime_error("falla");
    }));
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM VENTA").Entero("N"), 0);
    // A handler run while a unit is open (an event a progress callback let through) rolls back
    // what it left, never the unit around it.
    respondedor().registros.clear();
    {
        auto unidad = db().Transaccion();
        db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('de la unidad')");
        EXPECT_FALSE(EntregarProtegido("Prueba", [&]() -> bool {
            db().motor().comenzar();
            db().Ejecutar("INSERT INTO VENTA (DETALLE) VALUES ('a medias')");
            throw std::runtime_error("falla");
        }));
        EXPECT_EQ(db().NivelesAbiertos(), 1);
        EXPECT_TRUE(respondedor().registros.empty()) << "nothing is told inside the unit";
        unidad.confirmar();
    }
    EXPECT_EQ(db().Query("SELECT DETALLE FROM VENTA").Texto("DETALLE"), "de la unidad");
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM VENTA").Entero("N"), 1);
    // The next event delivered outside any unit tells it.
    EXPECT_TRUE(EntregarProtegido("Prueba", [] { return true; }));
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

} // namespace
