// Business minute, pauses, amounts in words and substrings.
#include "fixtures/Fixtures.h"

#include "base/Module1.h"
#include "base/Reloj.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Times before five count as the end of the previous day, so 1440 is added to their minute: 4:59
// is 299 + 1440 = 1739, while 5:00 stays at 300. Minutes therefore keep growing across midnight,
// from 1439 to 1440.
TEST(MinutosDiaServicio, ServiceDayRunsFromFiveToFourFiftyNine) {
    struct Caso { QTime hora; int minuto; };
    for (const Caso& c : {Caso{{4, 59}, 1739}, Caso{{5, 0}, 300}, Caso{{0, 30}, 1470}, Caso{{23, 59}, 1439},
                          Caso{{0, 0}, 1440}, Caso{{23, 50}, 1430}, Caso{{0, 10}, 1450}, Caso{{9, 5}, 545}}) {
        Reloj::Fijar(QDateTime(QDate(2024, 3, 5), c.hora));
        EXPECT_EQ(Module1::MinutosDiaServicio(), c.minuto) << c.hora.toString().toStdString();
        EXPECT_DOUBLE_EQ(NewVB::MinutosHoraActual(), c.minuto);
    }
    Reloj::Liberar();
}

// The passes match counting from 0 while the count is not above n: 2.5 gives 0, 1 and 2, and -1
// gives none.
TEST(Pausa, LetsPendingEventsRunNPlusOneTimes) {
    struct Caso { double n; int pasadas; };
    for (const Caso& c : {Caso{0, 1}, Caso{2.5, 3}, Caso{-1, 0}}) {
        int pasadas = 0;
        // Each pass of the event loop runs one queued call, which queues the next one.
        std::function<void()> encolar = [&] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++pasadas; encolar(); }, Qt::QueuedConnection);
        };
        encolar();
        Module1::Pausa(c.n);
        EXPECT_EQ(pasadas, c.pasadas) << c.n;
        // One call is still queued here. Making encolar a no-op stops it from queueing another,
        // and processEvents then runs it while the locals it holds by reference are still alive.
        encolar = [] {};
        QCoreApplication::processEvents();
    }
}

TEST(NumeroEnLetras, SpanishWordsWithExactLargeAmounts) {
    struct Caso { long long v; const char* letras; };
    const Caso casos[] = {
        {0, "CERO"}, {1, "UN"}, {15, "QUINCE"}, {16, "DIECISEIS"}, {20, "VEINTE"}, {21, "VEINTIUN"},
        {31, "TREINTA Y UN"}, {99, "NOVENTA Y NUEVE"}, {100, "CIEN"}, {101, "CIENTO UN"}, {115, "CIENTO QUINCE"},
        {250, "DOSCIENTOS CINCUENTA"}, {555, "QUINIENTOS CINCUENTA Y CINCO"}, {700, "SETECIENTOS"},
        {1000, "MIL"}, {1500, "MIL QUINIENTOS"}, {2001, "DOS MIL UN"}, {21000, "VEINTIUN MIL"},
        {100000, "CIEN MIL"}, {1000000, "UN MILLON"}, {1500000, "UN MILLON QUINIENTOS MIL"},
        {2000000, "DOS MILLONES "}, {2000001, "DOS MILLONES  UN"},
        {20000001, "VEINTE MILLONES  UN"},  // exact above 16,777,216
        {123456789, "CIENTO VEINTITRES MILLONES  CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y NUEVE"},
        {1000000000000LL, "UN BILLON"}, {1000000000001LL, "UN BILLON UN"},
        {3000000000005LL, "TRES BILLONES CINCO"},
    };
    // Plural millions end in a space, so whatever follows them comes after two. The comparison is
    // exact: tidying those spaces in the function fails here.
    for (const auto& c : casos) EXPECT_EQ(Module1::NumeroEnLetras(c.v), QString::fromLatin1(c.letras)) << c.v;
    EXPECT_EQ(Module1::NumeroEnLetras(-21), "MENOS VEINTIUN");
}

TEST(SubCadena, TakesFromStartUpToEndAndWritesBackTheLength) {
    // Positions count from 1 and the end is excluded: an end of 0 becomes the length, 5, so start
    // 2 takes positions 2 to 4. Start 0 gives an empty text.
    int inicio = 2, fin = 0;
    EXPECT_EQ(NewVB::SubCadena("abcde", inicio, fin), "bcd");
    EXPECT_EQ(fin, 5);
    inicio = 5; fin = 5;
    EXPECT_EQ(NewVB::SubCadena("abcde", inicio, fin), "");
    inicio = 0; fin = 3;
    EXPECT_EQ(NewVB::SubCadena("abcde", inicio, fin), "");
}

} // namespace
