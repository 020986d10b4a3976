/*
 * Sorts account ids into kinds by numeric range and converts between an id and its number within
 * the kind. Text ids pass through ValorCuentaEntero, whose two answers, whole value and numeric or
 * not, let TipoDeCuenta tell a named account from a number without a kind.
 */
#include "TipoCuenta.h"

#include "platform/LecturaVigilada.h"

#include <QLocale>
#include <cmath>

TipoCuenta TipoDeCuenta(long long numero) {
    using namespace cuentas;
    if (numero >= kPrimeraMesa && numero <= kUltimaMesa) return TipoCuenta::Mesa;
    if (numero >= kPrimerMostrador && numero <= kUltimoMostrador) return TipoCuenta::Mostrador;
    if (numero >= kPrimerDomicilio && numero <= kUltimoDomicilio) return TipoCuenta::Domicilio;
    return TipoCuenta::SinTipo;
}

bool EsCuentaNueva(const QString& id) {
    // Only the exact text "0" counts: "00" goes on to be read as a number and ends as SinTipo.
    const QString t = id.trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}

namespace {
// The whole value of a numeric id; false for text and for numbers that are not whole.
bool ValorCuentaEntero(const QString& id, long long* numero, bool* esNumero) {
    const LecturaVigilada::Ajena idDeCuenta(LecturaVigilada::LecturaAjena::IdDeCuenta);
    bool ok = false;
    const double v = QLocale::c().toDouble(id.trimmed(), &ok);
    *esNumero = ok;
    // The 1e15 bound keeps the cast in range and the whole number exact in a double. "1005.0"
    // passes as 1005; "7.5" fails with `esNumero` already true.
    if (!ok || !std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1e15) return false;
    *numero = static_cast<long long>(v);
    return true;
}
} // namespace

TipoCuenta TipoDeCuenta(const QString& id) {
    if (EsCuentaNueva(id)) return TipoCuenta::Nueva;
    long long n = 0;
    bool esNumero = false;
    if (ValorCuentaEntero(id, &n, &esNumero)) return TipoDeCuenta(n);
    return esNumero ? TipoCuenta::SinTipo : TipoCuenta::Nombrada;
}

int NumeroEnSuTipo(const QString& id) {
    long long n = 0;
    bool esNumero = false;
    if (!ValorCuentaEntero(id, &n, &esNumero)) return 0;
    switch (TipoDeCuenta(n)) {
    case TipoCuenta::Mesa: return static_cast<int>(n);
    case TipoCuenta::Mostrador: return static_cast<int>(n - cuentas::kBaseMostrador);
    case TipoCuenta::Domicilio: return static_cast<int>(n - cuentas::kBaseDomicilio);
    default: return 0;
    }
}

int TurnoDeCuenta(const QString& id) {
    // Without this test table 7 would print as turn 7.
    if (TipoDeCuenta(id) != TipoCuenta::Mostrador) return 0;
    return NumeroEnSuTipo(id);
}

// `numero` must be 1 to 999 for the id to read back as a counter account: 5 gives "1005", but 1000
// would give "2000", which has no kind.
QString IdCuentaMostrador(int numero) { return QString::number(cuentas::kBaseMostrador + numero); }
QString IdCuentaDomicilio(int numero) { return QString::number(cuentas::kBaseDomicilio + numero); }
