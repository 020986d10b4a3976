/*
 * Holds small helpers with no shared state: minutes counted along a service day, a pause that lets
 * pending events run, numbers spelled out in Spanish capitals, and a substring by positions. The
 * spelling is recursive, each call naming the largest group and handing the rest back to itself.
 */
#include "Module1.h"
#include "Reloj.h"

#include <QCoreApplication>
#include <cmath>

namespace Module1 {

int MinutosDiaServicio(const QTime& hora) {
    int h = hora.hour();
    // Hours before five belong to the night before, so 02:30 gives 26 * 60 + 30 = 1590 and sorts
    // after 23:00, which gives 1380.
    if (h < 5) h += 24;
    return h * 60 + hora.minute();
}

int MinutosDiaServicio() { return MinutosDiaServicio(Reloj::HoraActual()); }

void Pausa(double n) {
    if (n < 0) return;
    // Counts passes of the event loop, not time: 0 makes one pass and 2.7 makes three. Other
    // handlers may run inside each pass, so the caller's state can change meanwhile.
    const auto veces = static_cast<long>(std::floor(n)) + 1;
    for (long i = 0; i < veces; ++i) QCoreApplication::processEvents();
}

namespace {

const char* const kUnidades[] = {"", "UN", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE",
                                 "DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
const char* const kDecenas[] = {"", "", "", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};

constexpr int64_t kMillon = 1000000;
constexpr int64_t kBillon = 1000000000000LL;

// `v` must not be negative. Exact values such as 100 and 1000 are tested before the ranges they
// open, so the order of the branches matters. 1234 becomes "MIL " plus Letras(234), giving "MIL
// DOSCIENTOS TREINTA Y CUATRO".
QString Letras(int64_t v) {
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    if (v == 0) return L("CERO");
    if (v <= 15) return L(kUnidades[v]);
    if (v <= 19) return L("DIECI") + Letras(v - 10);
    if (v == 20) return L("VEINTE");
    if (v <= 29) return L("VEINTI") + Letras(v - 20);
    if (v < 100) {
        if (v % 10 == 0) return L(kDecenas[v / 10]);
        return Letras(v / 10 * 10) + L(" Y ") + Letras(v % 10);
    }
    if (v == 100) return L("CIEN");
    if (v <= 199) return L("CIENTO ") + Letras(v - 100);
    if (v < 1000 && v % 100 == 0) {
        switch (v) {
        case 500: return L("QUINIENTOS");
        case 700: return L("SETECIENTOS");
        case 900: return L("NOVECIENTOS");
        // The regular hundreds are built from their digit: 200 gives "DOS" + "CIENTOS".
        default: return Letras(v / 100) + L("CIENTOS");
        }
    }
    if (v < 1000) return Letras(v / 100 * 100) + L(" ") + Letras(v % 100);
    if (v == 1000) return L("MIL");
    if (v <= 1999) return L("MIL ") + Letras(v % 1000);
    if (v < kMillon) {
        QString r = Letras(v / 1000) + L(" MIL");
        if (v % 1000 != 0) r += L(" ") + Letras(v % 1000);
        return r;
    }
    if (v == kMillon) return L("UN MILLON");
    if (v < 2 * kMillon) return L("UN MILLON ") + Letras(v % kMillon);
    if (v < kBillon) {
        // " MILLONES " keeps its trailing blank and the rest adds one more, as printed vouchers show.
        QString r = Letras(v / kMillon) + L(" MILLONES ");
        if (v % kMillon != 0) r += L(" ") + Letras(v % kMillon);
        return r;
    }
    if (v == kBillon) return L("UN BILLON");
    if (v < 2 * kBillon) return L("UN BILLON ") + Letras(v - kBillon);
    // A billon is a million millions here, so 1000000000 was already spelled above as "MIL
    // MILLONES ".
    QString r = Letras(v / kBillon) + L(" BILLONES");
    if (v % kBillon != 0) r += L(" ") + Letras(v % kBillon);
    return r;
}

} // namespace

QString NumeroEnLetras(int64_t v) {
    if (v < 0) return QStringLiteral("MENOS ") + Letras(-v);
    return Letras(v);
}

} // namespace Module1

namespace NewVB {

double MinutosHoraActual() { return Module1::MinutosDiaServicio(); }

// Positions count from 1 and `fin` is left out: "ABCDE" with 2 and 4 gives "BC". A `fin` of 0 is
// replaced by the text's length in the caller's own variable.
QString SubCadena(const QString& texto, int& inicio, int& fin) {
    if (fin == 0) fin = static_cast<int>(texto.size());
    if (inicio > 0 && inicio < fin) return texto.mid(inicio - 1, fin - inicio);
    return {};
}

} // namespace NewVB
