// The payment rows of a bill and its confirmation.
#include "CobroCuenta.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/MediosPago.h"
#include "base/ModuleMsg.h"

#include <algorithm>

namespace {
QString Monto(Moneda m) { return FormatoMoneda(m, SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }
} // namespace

// The references bind to the state that propio_ owns. This works because propio_ is declared
// before them in the class and so is built first; moving it below them would bind them through a
// null pointer.
CobroCuenta::CobroCuenta(Modo modo)
    : propio_(std::make_unique<EstadoCuenta>()), TotalCuenta(propio_->TotalCuenta), ValorPropina(propio_->ValorPropina),
      modo_(modo) {}

CobroCuenta::CobroCuenta(EstadoCuenta& cuenta, Modo modo)
    : TotalCuenta(cuenta.TotalCuenta), ValorPropina(cuenta.ValorPropina), modo_(modo) {}

// Both amounts are written through the references, so a payment built on an account changes that
// account's own total and tip.
void CobroCuenta::Iniciar(Moneda totalCuenta, Moneda propina) {
    TotalCuenta = totalCuenta;
    ValorPropina = propina;
    Iniciar();
}

// ConServicio and cierres_ keep their values. As the count of closings only grows, an Entrada
// taken before a closing is still refused by Devolver after a new payment starts.
void CobroCuenta::Iniciar() {
    TotalPagado = ValorCambio = ValorBilletes = Moneda();
    PagoConCambio = false;
    Mp1 = 0;
    Mp1N2.clear();
    Filas.clear();
}

// Picking cash (0) starts the sum of notes over; picking another means leaves it standing.
void CobroCuenta::ElegirMedio(int numero, const QString& nombre) {
    Mp1 = numero;
    Mp1N2 = nombre;
    ValorCambio = Moneda();
    if (numero == 0) ValorBilletes = Moneda();
}

Moneda CobroCuenta::ValorBillete(int indice) {
    static constexpr int valores[kBilletes] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};
    return indice >= 0 && indice < kBilletes ? Moneda(valores[indice]) : Moneda();
}

void CobroCuenta::AgregarBillete(Moneda valor) {
    // Notes pay in cash and add up: choosing cash again would start their sum over.
    Mp1 = 0;
    Mp1N2 = medios::kEfectivo;
    ValorBilletes += valor;
}

// In Fusionar an amount joins the first row with the same number: cash 20000 and then 10000 make
// one row of 30000. The merge empties the name but leaves Mp1, so RegistrarValorPago takes a
// further amount without a new choice only when it covers the bill.
void CobroCuenta::Escribir(Moneda A) {
    if (modo_ == Modo::Fusionar)
        for (auto& f : Filas)
            if (f.Numero == Mp1) {
                f.Valor += A;
                Mp1N2.clear();
                return;
            }
    if (Mp1N2.trimmed().isEmpty()) return;
    Filas.push_back({Mp1N2, A, Mp1});
}

CobroCuenta::Registro CobroCuenta::RegistrarValorPago(Moneda A) {
    // Covering is measured against the account without its tip. With a total of 50000 and a tip of
    // 5000, paying 50000 answers Cubre, while ConfirmarPago still answers NoCubierto until 55000
    // is in.
    const bool cubre = TotalPagado + A >= TotalCuenta;
    // An amount with no means to book it on counts for nothing.
    const bool conMedio = !Mp1N2.trimmed().isEmpty() ||
                          (modo_ == Modo::Fusionar && cubre &&
                           std::any_of(Filas.begin(), Filas.end(), [&](const FilaPago& f) { return f.Numero == Mp1; }));
    if (!conMedio) {
        ModuleMsg::MsgCaja(QStringLiteral("Antes Escoja un Medio de Pago "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return Registro::SinMedio;
    }
    // The check above ensures that Escribir stores the amount, so TotalPagado keeps matching the
    // sum of the rows.
    Escribir(A);
    TotalPagado += A;
    return cubre ? Registro::Cubre : Registro::Parcial;
}

CobroCuenta::Registro CobroCuenta::RegistrarFraccion(Moneda A) {
    // An amount merged into its means' row leaves no means named; that row's means is still the one in use.
    QString nombre = Mp1N2.trimmed();
    if (nombre.isEmpty())
        for (const auto& f : Filas)
            if (f.Numero == Mp1) nombre = f.Nombre;
    if (nombre.isEmpty()) {
        ModuleMsg::MsgCaja(QStringLiteral("Antes Escoja un Medio de Pago "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return Registro::SinMedio;
    }
    // The row is added directly, since Escribir would merge it into an earlier row of the same
    // means in Fusionar.
    Filas.push_back({nombre, A, Mp1});
    TotalPagado += A;
    return TotalPagado >= TotalCuenta ? Registro::Cubre : Registro::Parcial;
}

// The balance includes the tip: a total of 50000, a tip of 5000 and 20000 already paid register
// 35000. When nothing is owed no row is added.
CobroCuenta::Registro CobroCuenta::PagarSaldo() {
    const Moneda s = Saldo();
    if (s <= Moneda()) return Registro::Cubre;
    if (Mp1N2.trimmed().isEmpty()) Mp1N2 = medios::kEfectivo;
    return RegistrarValorPago(s);
}

Moneda CobroCuenta::EfectivoEntregado() const {
    Moneda e;
    for (const auto& f : Filas)
        if (f.Numero == 0) e += f.Valor;
    return e;
}

bool CobroCuenta::HayEfectivo() const {
    return std::any_of(Filas.begin(), Filas.end(), [](const FilaPago& f) { return f.Numero == 0; });
}

// Without service the tip is cleared in the account itself, and before anything else, because
// Debido adds it to every comparison below.
CobroCuenta::Decision CobroCuenta::ConfirmarPago() {
    if (!ConServicio) ValorPropina = Moneda();
    PagoConCambio = HayEfectivo();
    const bool cubierto = ValorPropina > Moneda() ? TotalPagado >= Debido() : TotalPagado >= TotalCuenta;
    if (!cubierto) {
        PagoConCambio = false;
        ValorCambio = Moneda();
        return Decision::NoCubierto;
    }
    // Due 55000, card 40000 and cash 20000 leave an excess of 5000, which the cash can give back
    // as change. Card 60000 and cash 2000 leave 7000, more than the cash, and are refused.
    const Moneda exceso = TotalPagado - Debido();
    if (PagoConCambio) {
        // Change comes out of the cash handed over: more than that would pay a card back.
        if (exceso > EfectivoEntregado()) {
            ValorCambio = Moneda();
            return Decision::CambioNoPermitido;
        }
        ValorCambio = exceso > Moneda() ? exceso : Moneda();
        return Decision::Preguntar;
    }
    ValorCambio = Moneda();
    // Without cash only the exact amount bills; one peso over is refused, since there is nothing
    // to give change from.
    return exceso == Moneda() ? Decision::Facturar : Decision::CambioNoPermitido;
}

// The change is worked out again from the totals and not read from ValorCambio. The notes and
// change lines may be empty, but their line breaks stay.
QString CobroCuenta::TextoConfirmacion() const {
    const Moneda debido = Debido();
    QString cambio;
    if ((ValorPropina > Moneda() && TotalPagado >= debido) || (ValorPropina.EsCero() && TotalPagado > TotalCuenta))
        cambio = QStringLiteral("Y debe dar un Cambio de $ ") + Monto(TotalPagado - debido);
    const QString valor = ValorBilletes > Moneda() ? QStringLiteral("De un valor de    $ ") + Monto(ValorBilletes) : QString();
    return QStringLiteral("Usted esta recibiendo en Total $ ") + Monto(debido) + u'\n' + valor + u'\n' + cambio;
}

// Taking the row's value off the total keeps TotalPagado equal to the sum of the rows left; the
// change goes because it was worked out with that row.
void CobroCuenta::QuitarUltimaFila() {
    if (Filas.empty()) return;
    TotalPagado -= Filas.back().Valor;
    Filas.pop_back();
    ValorCambio = Moneda();
}

void CobroCuenta::DescartarPagos() {
    Filas.clear();
    TotalPagado = ValorCambio = Moneda();
}

// The values are matched to Entrada's fields by position. The first four share one type, so
// swapping two would still compile and put them back in the wrong places.
CobroCuenta::Entrada CobroCuenta::Tomar() const {
    return {TotalPagado, ValorCambio, ValorBilletes, ValorPropina, PagoConCambio, ConServicio, Mp1, Mp1N2, Filas, cierres_};
}

// A closing counted since the snapshot refuses it before any field is touched. TotalCuenta is not
// part of the snapshot, so the account's total stays as it is now.
bool CobroCuenta::Devolver(const Entrada& e) {
    if (e.Cierres != cierres_) return false;
    TotalPagado = e.TotalPagado;
    ValorCambio = e.ValorCambio;
    ValorBilletes = e.ValorBilletes;
    ValorPropina = e.ValorPropina;
    PagoConCambio = e.PagoConCambio;
    ConServicio = e.ConServicio;
    Mp1 = e.Mp1;
    Mp1N2 = e.Mp1N2;
    Filas = e.Filas;
    return true;
}

// PagoConCambio is false on every way out, while ValorCambio survives a Yes because PagosFactura
// takes it off the cash rows afterwards.
bool CobroCuenta::Confirmar() {
    switch (ConfirmarPago()) {
    case Decision::NoCubierto:
        return false;
    case Decision::Facturar:
        PagoConCambio = false;
        return true;
    case Decision::CambioNoPermitido:
        DescartarPagos();
        PagoConCambio = false;
        ModuleMsg::MsgCaja(QStringLiteral("Este Medio de pago no Permite Cambio "), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return false;
    case Decision::Preguntar:
        break;
    }
    const bool si = ModuleMsg::MsgPregunta(TextoConfirmacion(), QStringLiteral("Confirmacion de Pago"));
    PagoConCambio = false;
    // No: the sale stays on screen, only the last amount is taken back.
    if (!si) QuitarUltimaFila();
    return si;
}

std::vector<RegPagoFactura> CobroCuenta::PagosFactura() const {
    std::vector<FilaPago> filas = Filas;
    // The sort works on a copy, so Filas keeps the order of entry that QuitarUltimaFila relies on.
    // Being stable, it also leaves cash rows in the order they were handed over.
    std::stable_sort(filas.begin(), filas.end(), [](const FilaPago& a, const FilaPago& b) { return a.Numero < b.Numero; });
    std::vector<RegPagoFactura> r;
    // The change is taken once, from the cash rows in order: a cash row smaller than the
    // change (a coin, then a large note) gives what it holds and the next cash row the rest,
    // so no row goes below zero and the rows still add up to what was kept.
    Moneda cambio = ValorCambio > Moneda() ? ValorCambio : Moneda();
    for (const auto& f : filas) {
        RegPagoFactura p;
        p.Codigo = f.Numero;
        p.Nombre = f.Nombre;
        p.Valor = f.Valor;
        if (f.Numero == 0 && cambio > Moneda()) {
            // With cash rows of 500 and 50000 and a change of 700, the first gives 500 and ends at
            // 0, the second gives 200 and ends at 49800. The row at 0 is still returned.
            const Moneda quita = p.Valor < cambio ? (p.Valor > Moneda() ? p.Valor : Moneda()) : cambio;
            p.Valor -= quita;
            cambio -= quita;
        }
        r.push_back(p);
    }
    return r;
}

// Total 50000, tip 5000 and 52000 paid: the offer stands, with 2000 as the tip. At exactly 50000
// or from 55000 up there is none.
bool CobroCuenta::HayOfertaPropina() const {
    return ConServicio && ValorPropina > Moneda() && TotalPagado > TotalCuenta && TotalPagado < Debido();
}

QString CobroCuenta::TextoOfertaPropina() const {
    return QStringLiteral("Cancelar Ahora ") + Monto(TotalCuenta) + u'\n' + QStringLiteral("con Propina de ") +
           Monto(TotalPagado - TotalCuenta);
}

// The due amount becomes exactly what was paid, so ConfirmarPago then finds no excess and no
// change.
void CobroCuenta::AceptarOfertaPropina() {
    ValorPropina = TotalPagado - TotalCuenta;
    ValorCambio = Moneda();
}
