// The state of an account in hand and the classifier of account ids.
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

bool EsCuentaNueva(const QString& id) {
    const QString t = id.trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}

QString NombreCuentaValido(const QString& texto) { return texto.trimmed().left(kAnchoIdMesa); }

TipoCuenta ClasificarCuenta(const QString& id, VarianteCuenta variante) {
    if (EsCuentaNueva(id)) return TipoCuenta::Nueva;
    bool ok = false;
    const double n = id.trimmed().toDouble(&ok);
    if (!ok) return TipoCuenta::Nombrada;
    switch (variante) {
    case VarianteCuenta::Pantalla:
        return n < 1001 ? TipoCuenta::Mesa : n <= 2000 ? TipoCuenta::Mostrador : TipoCuenta::Domicilio;
    case VarianteCuenta::Envio:
        return n <= 1000 ? TipoCuenta::Mesa : n < 2000 ? TipoCuenta::Mostrador : TipoCuenta::Domicilio;
    case VarianteCuenta::Carga:
        return n < 1000 ? TipoCuenta::Mesa : n <= 2000 ? TipoCuenta::Mostrador : TipoCuenta::Domicilio;
    case VarianteCuenta::Factura:
        if (n == 2000) return TipoCuenta::Mesa;
        return n < 1001 ? TipoCuenta::Mesa : n < 2000 ? TipoCuenta::Mostrador : TipoCuenta::Domicilio;
    }
    return TipoCuenta::Mesa;
}
