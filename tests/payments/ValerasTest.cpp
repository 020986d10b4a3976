// The voucher book: a range lists every number with whether it was used on the working day and
// the time of its first use that day.
#include "fixtures/Fixtures.h"

#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"
#include "payments/DAO_Valera.h"
#include <QStringList>
#include <vector>

namespace {

class ValerasTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
    }
    void Usada(long long n, const QString& hora, const QDate& fecha = QDate(2024, 3, 5)) {
        db().Ejecutar("INSERT INTO VALERAS (VALERA, HORA, FECHA) VALUES (?, ?, ?)", n, hora, fecha);
    }
    static QString Texto(const std::vector<std::array<QString, 3>>& l) {
        QStringList r;
        for (const auto& e : l) r << e[0] + "," + e[1] + "," + e[2];
        return r.join(" ");
    }
};

TEST_F(ValerasTest, ARangeShowsEachNumberWithItsUseOfTheDay) {
    Usada(101, "12:05");
    Usada(103, "12:40");
    Usada(104, "08:00", QDate(2024, 3, 4));  // an earlier working day
    Usada(103, "13:10");                     // registered again: the first row counts
    Usada(99, "11:00");
    struct Caso { long long inicial, final; const char* esperado; };
    const std::vector<Caso> casos = {
        {100, 104, "100,0, 101,1,12:05 102,0, 103,1,12:40 104,0,"},
        {103, 103, "103,1,12:40"},
        {105, 106, "105,0, 106,0,"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Texto(DAO_Valera().ListaValeras(c.inicial, c.final)), QString(c.esperado)) << c.inicial;
}

} // namespace
