// Attendance at login: arrival with welcome, later logins as departures, closed days move on.
#include "fixtures/Fixtures.h"
#include "fixtures/Intercambio.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"
#include "staff/DAO_Program.h"
#include "platform/ErrorBD.h"

namespace {

class AsistenciaTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        PrimeraConfiguracion().NombreEstablecimiento = "La Esquina";
    }
    void Fila(const QString& nombre, const QString& dia, const QVariant& entrada = {}) {
        db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Dia, Entrada, Lugar, Funcion) VALUES (?, ?, ?, ?, 'Turno', 'Varios')",
                      QDate(2024, 3, 5), nombre, dia, entrada);
    }
    // A login as the start-up service makes it: the welcome texts are kept; the data class
    // shows nothing itself.
    void Ingreso(const QString& nombre) {
        const QString t = dao.setIngreso(nombre);
        if (!t.isEmpty()) bienvenidas << t;
        EXPECT_TRUE(respondedor().registros.empty());
    }
    int Bienvenidas() const { return static_cast<int>(bienvenidas.size()); }
    DAO_Program dao;
    QStringList bienvenidas;
};

// After days of attendance, a working date without rows was closed: logins go to the next day.
// A new database has no attendance at all: its first logins are the working date's.
TEST_F(AsistenciaTest, WorkingDateWithoutRowsRecordsOnTheNextDayUnlessTheDatabaseIsNew) {
    Ingreso("LUIS");
    EXPECT_EQ(db().Query("SELECT Fecha FROM Program WHERE Nombre = 'LUIS'").Fecha("Fecha"), QDate(2024, 3, 5))
        << "the first day of a new database";
    db().Ejecutar("DELETE FROM Program");
    db().Ejecutar("INSERT INTO Program (Fecha, Nombre, Dia, Entrada, Lugar) VALUES (?, 'LUIS', 'Cerrado', '08:00:00', 'Turno')",
                  QDate(2024, 3, 4));
    bienvenidas.clear();
    Ingreso("ANA");
    auto rs = db().Query("SELECT * FROM Program WHERE Nombre = 'ANA'");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fecha("Fecha"), QDate(2024, 3, 6));
    EXPECT_EQ(rs.Texto("Entrada"), "10:30:00");
    EXPECT_EQ(rs.Texto("Lugar"), "La Esquina");
    EXPECT_EQ(Bienvenidas(), 1);
    EXPECT_TRUE(bienvenidas[0].endsWith("      ANA"));
}

TEST_F(AsistenciaTest, PlannedPersonArrivesThenLeavesOnLaterLogins) {
    Fila("Meta Asignada", "");
    Fila("ANA", "", "");
    Ingreso("ANA");
    Reloj::Fijar(QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    Ingreso("ANA");
    Ingreso("ANA");
    auto rs = db().Query("SELECT * FROM Program WHERE Nombre = 'ANA'");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto("Entrada"), "10:30:00");
    EXPECT_EQ(rs.Texto("Salida"), "18:00:00");
    EXPECT_EQ(rs.Entero("Accesos"), 3);
    EXPECT_EQ(rs.Texto("Funcion"), "Varios");
    EXPECT_EQ(Bienvenidas(), 1);
}

TEST_F(AsistenciaTest, OneClosedRowClosesTheWholeDate) {
    Fila("LUIS", "Abierto", "08:00:00");
    Fila("PEDRO", "Cerrado", "08:00:00");
    Ingreso("ANA");
    EXPECT_EQ(db().Query("SELECT Fecha FROM Program WHERE Nombre = 'ANA'").Fecha("Fecha"), QDate(2024, 3, 6));
}

TEST_F(AsistenciaTest, AttendanceAndItsOutboxRowAreKeptTogetherOrNotAtAll) {
    RechazarEscrituras("COMUNICACIONES", "INSERT");
    EXPECT_THROW(dao.setIngreso("ANA"), plataforma::ErrorBD);
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Program WHERE Nombre = 'ANA'").Entero("N"), 0);
    // No welcome for an arrival that was not stored.
    EXPECT_EQ(Bienvenidas(), 0);
}

TEST(NombreDiaSemana, SpanishWeekdays) {
    EXPECT_EQ(DAO_Program::NombreDiaSemana(QDate(2024, 3, 6)), "Miercoles");
    EXPECT_EQ(DAO_Program::NombreDiaSemana(QDate(2024, 3, 10)), "Domingo");
}

} // namespace
