// The state of an account in hand.
#include "EstadoCuenta.h"

namespace {
constexpr int kAnchoIdMesa = 20;
} // namespace

void EstadoCuenta::NuevaCuenta() {
    MesaActual = QStringLiteral("0");
    TotalCuenta = ValorPropina = ValorCambio = Moneda();
    ConceptoDescuento.clear();
    HoraFelizAplicada = false;
}

QString NombreCuentaValido(const QString& texto) { return texto.trimmed().left(kAnchoIdMesa); }
