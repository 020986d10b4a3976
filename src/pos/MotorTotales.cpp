// The totals engine of both order screens.
#include "MotorTotales.h"
#include "base/TipoCuenta.h"
#include "base/MonedaPorcentaje.h"
#include "base/PropinaSugerida.h"
#include "base/RepartoImpuestos.h"

#include "base/ModuleUtilidades.h"
#include "base/clsConnAdmin.h"

#include <cmath>

namespace {
const QString kBaseImpuesto = QStringLiteral("Base Impuesto ");
const QString kImpuesto = QStringLiteral("Impuesto ");

// A closing row leaves Codigo empty, so EsImpuesto() is false for it, and is marked Tocada so that
// TextoMonto formats its amount even when it is 0.
FilaTotales Cierre(const QString& rotulo, Moneda valor) {
    FilaTotales f;
    f.Rotulo = rotulo;
    f.Valor = valor;
    f.Tocada = true;
    return f;
}

// A row nothing wrote to reads exactly "0", the text Calcular compares with when it hides tax
// rows.
QString TextoMonto(const FilaTotales& f, bool decimales) {
    if (!f.Tocada) return QStringLiteral("0");
    return FormatoMoneda(f.Valor, decimales ? 2 : 0);
}
} // namespace

// Only the first eight characters of the key are compared, so the kind after "Impuesto" is free.
// COALESCE keeps a tax whose description is NULL, which a bare <> would drop.
std::vector<ImpuestoConfigurado> LeerImpuestos(clsConnAdmin& c) {
    std::vector<ImpuestoConfigurado> r;
    auto rs = c.Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR FROM XX0100 WHERE substr(NOMBRE, 1, 8) = ? AND "
                                     "COALESCE(DESCRIPCION, '') <> ? ORDER BY NOMBRE, ID"),
                      QStringLiteral("Impuesto"), QStringLiteral("Ninguno"));
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("DESCRIPCION")), rs.Texto(QStringLiteral("VR"))});
    return r;
}

PoliticaTotales PoliticaTotales::Mostrador() { return {}; }

// With Groupones off the count stays 0, so the closing rows never include a groupon tip.
PoliticaTotales PoliticaTotales::CodigoBarras() {
    PoliticaTotales p;
    p.DescuentosLineasEnCuenta = false;
    p.Groupones = false;
    return p;
}

bool EsDomicilio(const QString& mesa, bool modoDomicilio) {
    if (modoDomicilio) return true;
    return TipoDeCuenta(mesa) == TipoCuenta::Domicilio;
}

// A row outside Filas throws std::out_of_range through at().
QStringList ResultadoTotales::Celdas(int fila, bool decimales) const {
    const FilaTotales& f = Filas.at(static_cast<size_t>(fila));
    return {f.Rotulo, f.Cantidad, TextoMonto(f, decimales), f.Codigo, f.Clave};
}

// The pointer goes into Filas, so it is good only while this result lives and its rows are not
// added to. With a discount and a tip at the counter there are two "Sub Total" rows, and this
// finds the one before the discount.
const FilaTotales* ResultadoTotales::Fila(const QString& rotulo) const {
    for (const auto& f : Filas)
        if (f.Rotulo == rotulo) return &f;
    return nullptr;
}

// The steps build on each other: tax rows, sums of the lines, discount, visibility, tip, closing
// rows. Tax rows must come first, because the later loops address them by index.
ResultadoTotales MotorTotales::Calcular(const std::vector<LineaCuenta>& lineas, const std::vector<ImpuestoConfigurado>& impuestos,
                                        const EntradaTotales& e) const {
    ResultadoTotales r;
    // Each tax gives two neighbouring rows, the base at an even index and its tax right after it;
    // the loops that step by 2 rely on this pairing.
    for (const auto& i : impuestos) {
        FilaTotales b, t;
        b.Rotulo = kBaseImpuesto + i.Descripcion;
        b.Cantidad = QStringLiteral("0");
        b.Codigo = QStringLiteral("B") + i.Vr;
        b.Clave = i.Descripcion;
        t.Rotulo = kImpuesto + i.Descripcion;
        t.Cantidad = QStringLiteral("0");
        t.Codigo = QStringLiteral("I") + i.Vr;
        // The kind is the last character of the key: "Impuesto1" gives "1".
        t.Clave = i.Nombre.right(1);
        r.Filas.push_back(b);
        r.Filas.push_back(t);
    }
    // Taken before any closing row is added, so it marks where the tax rows end.
    const size_t nImpuestos = r.Filas.size();

    // A line whose value cannot be read counts as 0; the running total goes on.
    for (const auto& l : lineas) {
        const Moneda valor = l.ValorNumerico ? l.Valor : Moneda();
        r.TotalCuenta += valor;
        // Written as j + 1 < nImpuestos so that no configured tax, a size of 0, does not wrap
        // around. A line of 11900 with 1900 of tax adds 10000 to the base row and 1900 to the tax
        // row.
        for (size_t j = 0; j + 1 < nImpuestos; j += 2) {
            if (r.Filas[j].Clave != l.NombreImpuesto || l.NombreImpuesto.isEmpty()) continue;
            FilaTotales& b = r.Filas[j];
            // The units are kept as text; 15 digits drop the noise of binary fractions, so 0.1 +
            // 0.2 reads "0.3".
            b.Cantidad = QString::number(b.Cantidad.toDouble() + l.Cantidad, 'g', 15);
            b.Valor += valor - l.ValorImpuesto;
            b.Tocada = true;
            r.Filas[j + 1].Valor += l.ValorImpuesto;
            r.Filas[j + 1].Tocada = true;
        }
    }

    if (p_.Groupones)
        for (const auto& l : lineas)
            if (l.Nombre.trimmed() == QStringLiteral("GROUPON")) r.CantidadGroupones += static_cast<int>(std::nearbyint(l.Cantidad));

    // The account discount is worked out afresh each time: the account-level part plus the
    // lines' own, so a quantity change never counts the line discounts twice.
    r.DescuentoCuenta = e.DescuentoNivelCuenta;
    if (p_.DescuentosLineasEnCuenta)
        for (const auto& l : lineas)
            if (l.Descuento > Moneda()) r.DescuentoCuenta += l.Descuento;

    const Moneda D = r.DescuentoCuenta;
    const bool mostrador = p_.DescuentosLineasEnCuenta;
    if (D > Moneda()) {
        // Pushed before the subtraction, so it shows the gross amount: 20000 with a discount of
        // 2000 gives "Sub Total" 20000, "Descuentos " 2000 and leaves 18000 to pay.
        if (mostrador) r.Filas.push_back(Cierre(QStringLiteral("Sub Total"), r.TotalCuenta));
        r.TotalCuenta -= D;
        r.Filas.push_back(Cierre(QStringLiteral("Descuentos "), D));
        // Must follow the subtraction, since the split is given the total already net of the
        // discount.
        RepartirDescuento(lineas, r, nImpuestos);
    }

    // Rows still reading "0" are hidden once the account has lines.
    if (!lineas.empty())
        for (size_t j = 0; j < nImpuestos; ++j) r.Filas[j].Visible = TextoMonto(r.Filas[j], e.Decimales) != QStringLiteral("0");

    // A delivery carries its configured charge whether or not tables charge a service.
    if (e.PorcentajeServicioCuenta > 0 || EsDomicilio(e.MesaActual, e.ModoDomicilio)) {
        r.ValorPropina = Servicio(lineas, e);
        if (r.CantidadGroupones > 0) r.ValorPropina += Moneda(kPropinaGroupon) * r.CantidadGroupones;
    }
    // Needed apart from the service to show both: a service of 5000 with 2 groupons makes a
    // ValorPropina of 18000, shown as 5000 and 13000. Without a service rate or a delivery
    // ValorPropina stays 0, and the single "Valor a Pagar" row is used.
    const Moneda tipGroupones = Moneda(kPropinaGroupon) * r.CantidadGroupones;
    if (r.ValorPropina <= Moneda()) {
        r.Filas.push_back(Cierre(QStringLiteral("Valor a Pagar"), r.TotalCuenta));
    } else if (r.CantidadGroupones < 1 && EsDomicilio(e.MesaActual, e.ModoDomicilio)) {
        const QString concepto = e.ConceptoDomicilio.isEmpty() ? QStringLiteral("Domicilio") : e.ConceptoDomicilio;
        r.Filas.push_back(Cierre(QStringLiteral("Sub Total"), r.TotalCuenta));
        r.Filas.push_back(Cierre(concepto, r.ValorPropina));
        r.Filas.push_back(Cierre(QStringLiteral("Pago Total Con ") + concepto, r.TotalCuenta + r.ValorPropina));
    } else if (r.CantidadGroupones < 1) {
        r.Filas.push_back(Cierre(QStringLiteral("Sub Total"), r.TotalCuenta));
        r.Filas.push_back(Cierre(QStringLiteral("Servicio Voluntario"), r.ValorPropina));
        r.Filas.push_back(Cierre(QStringLiteral("Pago Total Con Servicio"), r.TotalCuenta + r.ValorPropina));
    } else {
        r.Filas.push_back(Cierre(QStringLiteral("Sub Total"), r.TotalCuenta));
        r.Filas.push_back(Cierre(QStringLiteral("Servicio Voluntario"), r.ValorPropina - tipGroupones));
        r.Filas.push_back(Cierre(QStringLiteral("Propina Groupones"), tipGroupones));
        r.Filas.push_back(Cierre(QStringLiteral("Pago Total Con Servicio"), r.TotalCuenta + r.ValorPropina));
    }
    return r;
}

// Called only with a discount above 0, once Calcular has filled the tax rows. It replaces their
// amounts and leaves their units as they were.
void MotorTotales::RepartirDescuento(const std::vector<LineaCuenta>& lineas, ResultadoTotales& r, size_t nImpuestos) {
    // The invoice's split: each line's own discount off its own tax kind, the account-wide rest
    // over every line by what is left.
    std::vector<LineaReparto> reparto;
    Moneda deLineas;
    for (const auto& l : lineas) {
        const Moneda valor = l.ValorNumerico ? l.Valor : Moneda();
        const Moneda propio = l.Descuento > Moneda() ? l.Descuento : Moneda();
        deLineas += propio;
        reparto.push_back({valor, valor - l.ValorImpuesto, l.ValorImpuesto, propio, l.NombreImpuesto});
    }
    // Base and Impuesto of each entry are read back after this call, which scales them in place.
    EscalarPorDescuentos(reparto, r.DescuentoCuenta, deLineas, r.TotalCuenta);
    for (size_t j = 0; j + 1 < nImpuestos; j += 2) {
        FilaTotales& b = r.Filas[j];
        FilaTotales& t = r.Filas[j + 1];
        // A tax no line used stays untouched, so it still reads "0" and is hidden.
        if (!b.Tocada) continue;
        // Starts again from 0: the rows hold the amounts before the discount, and adding to them
        // would count every line twice.
        b.Valor = t.Valor = Moneda();
        for (const auto& l : reparto) {
            if (l.Clase.isEmpty() || l.Clase != b.Clave) continue;
            b.Valor += l.Base;
            t.Valor += l.Impuesto;
        }
    }
}

// A delivery returns its fixed charge, and neither the lines nor the rate matter.
Moneda MotorTotales::Servicio(const std::vector<LineaCuenta>& lineas, const EntradaTotales& e) {
    if (EsDomicilio(e.MesaActual, e.ModoDomicilio)) return e.ValorDomicilio;
    // The figure the pre-bill and the invoice print for the same lines.
    std::vector<LineaServicio> base;
    for (const auto& l : lineas) {
        const Moneda valor = l.ValorNumerico ? l.Valor : Moneda();
        base.push_back({valor, l.ValorImpuesto, l.Categoria});
    }
    PoliticaServicio p;
    // The fraction becomes a percentage, 0.1 giving 10; a rate that cannot be converted counts as
    // 0.
    if (!Moneda::DesdeDouble(e.PorcentajeServicioCuenta * 100, &p.Porcentaje)) p.Porcentaje = Moneda();
    return PropinaSugerida(base, p);
}
