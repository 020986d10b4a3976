// The blocks every bill shares: the line printer, business header, resolution block, maker's
// footer, item lines, the fixed total blocks and the totals, tip and tax block.
#include "imprimir.h"
#include "base/TipoCuenta.h"

#include "base/DAO_XX0100.h"
#include "base/clsConnAdmin.h"
#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "orders/DAO_Comandas.h"

#include <cmath>

namespace {
const QString kRegla = QString(35, u'=');
// Pesos of tip counted for each unit of cntGroupones; TotalesFactura multiplies the two, so a
// count of 2 adds 13000.
constexpr int kPropinaGroupon = 6500;

// "##,###,###": grouped whole pesos, nothing for zero.
QString Patron(Moneda m) { return m.EsCero() ? QString() : FormatoMoneda(m, 0); }

// Only the centring in imprimeLineas uses this. An 11-character line in 40 leaves 14.5 on each
// side and starts at 14; a 13-character line leaves 13.5 and also starts at 14.
int RedondeoPar(double v) { return static_cast<int>(std::nearbyint(v)); }  // default mode: halves to even

bool EsDomicilio(const QString& mesa) { return TipoDeCuenta(mesa) == TipoCuenta::Domicilio; }
} // namespace

void imprimir::Regla() { hoja_.Linea(kRegla); }

// Follows the FacturacionDecimales setting and has no special case for zero, whereas Patron never
// shows decimals and leaves a zero blank.
QString imprimir::Monto(Moneda valor) const { return FormatoMoneda(valor, Estado().FacturacionDecimales ? 2 : 0); }

// The amount is formatted first because ColumnaDerecha needs the finished text to work out where
// it must start to end against 40.
void imprimir::LineaMonto(const QString& rotulo, Moneda valor) {
    const QString m = Monto(valor);
    hoja_.Texto(rotulo).Tab(ColumnaDerecha(m, 40)).Texto(m);
    hoja_.Fin();
}

// Prints text in upper case, wrapped at word boundaries to `ancho` characters, one paragraph per
// line break. Alineacion 2 centres each line and ignores `espacio`; with another value, `espacio`
// is the left indent when it is 1 or more. At a width of 13, "JUGO DE NARANJA" counts 5, then 8,
// and 8 + 7 passes 13, so NARANJA goes to a second line.
void imprimir::imprimeLineas(const QString& texto, int ancho, int Alineacion, int espacio) {
    QString t = texto.toUpper();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString parrafo : t.split(u'\n')) {
        // Each pass halves a run of spaces, rounding up, so six passes bring a run of up to 64
        // down to one.
        for (int i = 0; i < 6; ++i) parrafo.replace(QStringLiteral("  "), QStringLiteral(" "));
        const QStringList palabras = parrafo.split(u' ');
        int i = 0;
        while (i < palabras.size()) {
            int largo = 0;
            QString linea;
            while (i < palabras.size()) {
                const QString& p = palabras[i];
                // A word as long as the width or longer skips the fit test and is placed as it is.
                // If it were tested, a word longer than the width would break out at the start of
                // every line without advancing `i`, and the outer loop would never end.
                if (p.size() < ancho) {
                    if (largo + p.size() > ancho) break;
                    // The extra 1 counts the space that follows the word. The fit test leaves that
                    // space out for the last word, so words of 5 and 7 fill a width of 13 exactly.
                    largo += static_cast<int>(p.size()) + 1;
                }
                linea += u' ' + p;
                ++i;
            }
            linea = linea.trimmed();
            // Blank paragraphs print nothing. Going round again cannot loop forever, because the
            // inner loop takes at least one word each time.
            if (linea.isEmpty()) continue;
            if (Alineacion == 2) hoja_.Tab(RedondeoPar((ancho - linea.size()) / 2.0));
            else if (espacio >= 1) hoja_.Tab(espacio);
            hoja_.Texto(linea);
            hoja_.Fin();
        }
    }
}


// Fills ajustes_ with one read. From then on the header, resolution and credit blocks take their
// lists from it; while it is empty, each of them makes its own query. To save those queries it has
// to run before the blocks are printed.
void imprimir::LeerAjustesDocumento() {
    ajustes_ = DAO_XX0100::AjustesFactura(c_);
}

// The order of the lines is fixed by the calls below; the list of visible names only decides which
// of them appear. The opening rule prints even when none do.
void imprimir::EncabezadoEstablecimiento(bool conFecha) {
    const auto& e = Estado();
    Regla();
    // Which lines show is read once for all of them, not a query per line.
    const QStringList visibles = ajustes_ ? ajustes_->visibles : DAO_XX0100().Visibles(DAO_XX0100::NombresEncabezadoImpreso());
    // The key must match the stored setting name exactly, or the line silently disappears. Only a
    // wholly blank text is dropped by imprimeLineas, so a line with a fixed label still prints its
    // label when the value is empty.
    const auto linea = [&](const char* clave, const QString& texto) {
        if (visibles.contains(QString::fromUtf8(clave))) imprimeLineas(texto, 40, 2, 0);
    };
    linea("Nombre Establecimiento", e.NombreEstablecimiento);
    linea("Actividad Economica", e.ActividadEconomica);
    linea("Codigo Actividad Economica", QStringLiteral("Codigo Actividad Economica ") + e.CodigoActividadEconomica);
    linea("Numero Identificacion", e.Nit + u' ' + e.NumeroIdentificacion);
    linea("Nombre Representante Legal",
          e.NombreRepresentanteLegal + u' ' + e.Apellido1RepresentanteLegal + u' ' + e.Apellido2RepresentanteLegal);
    linea("Direccion", e.Direccion);
    linea("Telefono 1", QStringLiteral("Tel ") + e.Telefono1);
    // This line depends on `conFecha` alone, not on the visible names, and is not centred. The
    // date is the working date held in the shared state while the time comes from the clock, so
    // the two need not belong to the same calendar day.
    if (conFecha)
        hoja_.Linea(QStringLiteral("Fecha ") + e.FechaSistemaTexto + QStringLiteral(" Hora ") +
                    Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
}

// Some names govern more than one value: the resolution's name also shows its date, and "Factura
// Inicial" shows both ends of the number range. Both rules print even if everything between them
// is hidden.
void imprimir::ResolucionFacturacion() {
    const auto& e = Estado();
    const QStringList visibles = ajustes_ ? ajustes_->visibles : DAO_XX0100().Visibles(DAO_XX0100::NombresResolucionImpresa());
    Regla();
    if (visibles.contains(QStringLiteral("Regimen"))) imprimeLineas(QStringLiteral("Regimen ") + e.Regimen, 40, 2, 0);
    if (visibles.contains(QStringLiteral("Resolucion Dian Facturacion"))) {
        imprimeLineas(QStringLiteral("Resolucion DIAN ") + e.ResolucionDianFacturacion, 40, 2, 0);
        imprimeLineas(QStringLiteral(" Del ") + e.ResolucionDianFecha, 40, 2, 0);
    }
    if (visibles.contains(QStringLiteral("Factura Inicial")))
        imprimeLineas(QStringLiteral("Desde ") + e.FacturaInicial + QStringLiteral(" Hasta ") + e.FacturaFinal, 40, 2, 0);
    Regla();
}

void imprimir::InfoTessmar() {
    // The credit lines are settings so that a reseller can put its own; the defaults name the program.
    static const char* const kPorDefecto[4] = {"Tessmar POS", "Punto de venta y back office", "Restaurantes, bares y salones",
                                               "Soporte: su distribuidor Tessmar POS"};
    // Read by position from 0 to 3, so either source must give at least four entries in the same
    // order as kPorDefecto. An empty entry falls back to the default of its own position.
    const QStringList valores = ajustes_ ? ajustes_->creditos : DAO_XX0100().getVariables(DAO_XX0100::NombresCreditosImpresos());
    Regla();
    for (int i = 0; i < 4; ++i) {
        const QString& v = valores[i];
        hoja_.Linea(v.isEmpty() ? QString::fromUtf8(kPorDefecto[i]) : v);
    }
    Regla();
}

// Chooses one of three layouts, prints its headings and then one row per line with value.
// `sinValores` takes precedence over the PresentacionProductosCuenta setting, and any setting
// other than "Compuesto" gives three columns.
void imprimir::ImprimirProductos(const std::vector<RegLineaFactura>& lineas, bool sinValores) {
    enum class Forma { Cantidades, TresColumnas, CuatroColumnas };
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    Regla();
    const Forma forma = sinValores ? Forma::Cantidades
                        : Estado().PresentacionProductosCuenta == QStringLiteral("Compuesto") ? Forma::CuatroColumnas
                                                                                               : Forma::TresColumnas;
    // Width of the name on the row, and also the wrapping width for what is left of it. The 18
    // serves the three-column form; the other two replace it to suit their own columns.
    int anchoNombre = 18;
    switch (forma) {
    case Forma::Cantidades:
        anchoNombre = 25;
        hoja_.Texto(QStringLiteral("PRODUCTO")).Tab(ColumnaDerecha(QStringLiteral("CANT"), 35)).Texto(QStringLiteral("CANT"));
        hoja_.Fin();
        break;
    case Forma::TresColumnas:
        hoja_.Texto(QStringLiteral("CANT")).Tab(9).Texto(QStringLiteral("PRODUCTO"));
        hoja_.Tab(ColumnaDerecha(QStringLiteral("TOTAL"), 40)).Texto(QStringLiteral("TOTAL"));
        hoja_.Fin();
        hoja_.Fin();
        break;
    case Forma::CuatroColumnas:
        anchoNombre = 13;
        hoja_.Texto(QStringLiteral("PRODUCTO")).Tab(ColumnaDerecha(QStringLiteral("CANT"), 20)).Texto(QStringLiteral("CANT"));
        hoja_.Tab(ColumnaDerecha(QStringLiteral("V.UNI"), 30)).Texto(QStringLiteral("V.UNI"));
        hoja_.Tab(ColumnaDerecha(QStringLiteral("TOTAL"), 40)).Texto(QStringLiteral("TOTAL"));
        hoja_.Fin();
        hoja_.Fin();
        break;
    }
    for (const RegLineaFactura& l : lineas) {
        // Lines with a zero or negative value are left out in every form, including the one that
        // shows quantities only.
        if (l.Valor <= Moneda()) continue;
        const QString& nombre = l.NombreProducto;
        const int corte = CorteNombre(nombre, anchoNombre);
        const QString parte = nombre.left(corte);
        const double cantidad = std::fabs(l.Cantidad);
        const QString valor = Monto(l.Valor);
        switch (forma) {
        case Forma::Cantidades:
            hoja_.Texto(parte).Tab(ColumnaDerecha(Hoja::FormaNumero(l.Cantidad), 40)).Numero(l.Cantidad);
            break;
        case Forma::TresColumnas:
            hoja_.Numero(cantidad).Tab(5).Texto(parte).Tab(ColumnaDerecha(valor, 40)).Texto(valor);
            break;
        // The minus sign expects quantities stored as negatives: a Valor of 12000 with Cantidad -3
        // is multiplied by 1/3 and gives a unit price of 4000. A positive quantity would turn the
        // unit price negative.
        case Forma::CuatroColumnas: {
            // A line without a quantity shows its whole value as the unit price.
            const Moneda unitario = l.Cantidad == 0 ? l.Valor : l.Valor.Por(-1.0 / l.Cantidad);
            const QString u = Monto(unitario);
            hoja_.Texto(parte).Tab(ColumnaDerecha(Hoja::FormaNumero(cantidad), 20)).Numero(cantidad);
            hoja_.Tab(ColumnaDerecha(u, 30)).Texto(u).Tab(ColumnaDerecha(valor, 40)).Texto(valor);
            break;
        }
        }
        hoja_.Fin();
        // The rest of a long name wraps under the row. In the three-column form it is indented by
        // 5 because the name itself starts there. This part comes out in upper case, while the
        // part on the row keeps its stored letters.
        if (corte < nombre.size())
            imprimeLineas(nombre.mid(corte), anchoNombre, 0, forma == Forma::TresColumnas ? 5 : 0);
    }
    Regla();
}

namespace {
// One row of a fixed total block; a null `rotulo` stands for a blank row and its `valor` is then
// ignored.
struct LineaFija {
    const char* rotulo;
    Moneda valor;
};
} // namespace

// Amounts go through Patron, so these blocks print whole pesos whatever FacturacionDecimales says,
// and a zero leaves its label alone on the row.
static void BloqueFijo(Hoja& h, std::initializer_list<LineaFija> lineas) {
    for (const auto& l : lineas) {
        if (!l.rotulo) {
            h.Linea(QString(17, u' '));
            continue;
        }
        h.Texto(QString::fromUtf8(l.rotulo)).Tab(imprimir::ColumnaValor(l.valor)).Texto(Patron(l.valor));
        h.Fin();
    }
}

// Takes `valor` as already including 16% tax. The tax is found by subtraction, so base and tax
// always add up to `valor`, and the tip is 10% of the base, not of the total. For 11600: base
// 10000, tax 1600, tip 1000 and 12600 to pay.
void imprimir::TotalesIvaPropina(Moneda valor) {
    const Moneda base = valor.Por(1 / 1.16);
    const Moneda propina = base.Por(0.1);
    BloqueFijo(hoja_, {{" Sub Total       ", base}, {" Iva             ", valor - base}, {" Total       ", valor},
                       {nullptr, {}}, {" Propina Sugerida", propina}, {" Valor Total     ", valor + propina}});
}

// No tax is separated here, so the tip is 10% of the full amount: 20000 gives 2000 and a total of
// 22000.
void imprimir::TotalesPropina(Moneda valor) {
    BloqueFijo(hoja_, {{" Sub Total       ", valor}, {" Propina Sugerida", valor.Por(0.1)}, {" Valor Total     ", valor.Por(1.1)}});
}

void imprimir::TotalesIva(Moneda valor) {
    const Moneda base = valor.Por(1 / 1.16);
    BloqueFijo(hoja_, {{" Sub Total       ", base}, {" Iva             ", valor - base}, {" Total       ", valor}, {nullptr, {}}});
}

void imprimir::TotalValor(Moneda valor) { BloqueFijo(hoja_, {{" Valor Total       ", valor}}); }

// Takes the bill by reference and may change it: an unpaid delivery bill leaves with its
// PropinaSugerida replaced by the delivery fee.
void imprimir::TotalesFactura(RegFactura& f) {
    const auto& e = Estado();
    const bool domicilio = EsDomicilio(f.Mesa);
    const Moneda groupon = Moneda(kPropinaGroupon) * f.cntGroupones;
    // Decided before PropinaSugerida can be overwritten below. Without a tip that applies or a
    // positive cntGroupones, the bill shows a single TOTAL.
    const bool propinas = (e.CobroPropina == QStringLiteral("Aplica") && f.PropinaSugerida > Moneda() && e.PorcentajeServicio > 0) ||
                          f.cntGroupones > 0;
    // Size and bold are put back to 10 and off after a highlighted total, otherwise the tax table
    // and the closing rule would inherit them.
    const auto total = [&](const QString& rotulo, const QString& resaltado, Moneda valor) {
        if (!e.ResaltarTotalCuenta) return LineaMonto(rotulo, valor);
        hoja_.Tamano(15);
        hoja_.Negrita(true);
        hoja_.Linea(resaltado + Monto(valor) + QStringLiteral(" **"));
        hoja_.Tamano(10);
        hoja_.Negrita(false);
    };
    if (!propinas) {
        total(QStringLiteral("TOTAL "), QStringLiteral(" ** TOTAL "), f.Total);
    } else {
        if (!f.Pagada) {
            LineaMonto(QStringLiteral("SUB TOTAL"), f.Total);
            if (domicilio) {
                LineaMonto(e.ConceptoDomicilio.toUpper() + u' ', e.ValorDomicilio);
                // The fee takes the tip's place so that the grand total below picks it up: a Total
                // of 30000 with a fee of 4000 gives 34000. This must happen before granTotal is
                // worked out.
                f.PropinaSugerida = e.ValorDomicilio;
            } else if (e.OpcionPropina5y10) {
                LineaMonto(QStringLiteral("__ APRUEBA PROPINA 10% "), f.PropinaSugerida);
                // Half of the suggested tip stands for 5%, so both printed percentages are true
                // only when the suggestion was worked out at 10%.
                LineaMonto(QStringLiteral("__ APRUEBA PROPINA 5% "), f.PropinaSugerida.Entre(2));
                const QString raya(13, u'_');
                hoja_.Texto(QStringLiteral("__ OTRO VALOR ")).Tab(ColumnaDerecha(raya, 40)).Texto(raya);
                hoja_.Fin();
            } else if (f.cntGroupones <= 0) {
                LineaMonto(QStringLiteral("PROPINA SUGERIDA "), f.PropinaSugerida);
            } else {
                // The tip block can be reached through cntGroupones alone, with no suggested tip;
                // the test avoids a line with zero.
                if (f.PropinaSugerida > Moneda()) LineaMonto(QStringLiteral("PROPINA SUGERIDA "), f.PropinaSugerida);
                LineaMonto(QStringLiteral("PROPINA GROUPON "), groupon);
            }
        } else if (f.ValorRecibido > f.Total) {
            LineaMonto(QStringLiteral("SUB TOTAL"), f.Total);
            LineaMonto(domicilio ? e.ConceptoDomicilio.toUpper() : QStringLiteral("PROPINA"), f.PagosPropinaDomicilio);
        }
        // A paid bill adds what was really paid as tip or delivery; an unpaid one adds the
        // suggestion and the amount for cntGroupones. Unpaid, 50000 with a tip of 5000 and a count
        // of 2 gives 50000 + 5000 + 13000 = 68000.
        const Moneda granTotal = f.Pagada ? f.Total + f.PagosPropinaDomicilio : f.Total + f.PropinaSugerida + groupon;
        if (!e.OpcionPropina5y10) total(QStringLiteral("TOTAL"), QStringLiteral("** TOTAL "), granTotal);
    }
    // The table depends on the first tax having a name and on the "Comun" regime, not on the tip.
    // The empty() test must stay first, as it guards the access to element 0.
    if (!f.Impuestos.empty() && !f.Impuestos[0].Impuesto.isEmpty() && e.Regimen == QStringLiteral("Comun")) {
        hoja_.Linea(QStringLiteral(" "));
        Regla();
        hoja_.Texto(QStringLiteral("IMPUESTO")).Tab(ColumnaDerecha(QStringLiteral("BASE"), 25)).Texto(QStringLiteral("BASE"));
        hoja_.Tab(ColumnaDerecha(QStringLiteral("VALOR"), 40)).Texto(QStringLiteral("VALOR"));
        hoja_.Fin();
        for (const auto& imp : f.Impuestos) {
            const QString base = Monto(imp.Base), valor = Monto(imp.Valor);
            hoja_.Texto(imp.Impuesto.toUpper()).Tab(ColumnaDerecha(base, 25)).Texto(base);
            hoja_.Tab(ColumnaDerecha(valor, 40)).Texto(valor);
            hoja_.Fin();
        }
    }
    Regla();
}

void imprimir::LeyendaPropina() {
    // The text is cut by hand into lines of at most 40 characters, since nothing here wraps it.
    // The accents need this source saved as UTF-8, which is how fromUtf8 reads them.
    static const char* const kLeyenda[] = {
        "Por disposición de la Superintendencia ", "de Industria y Comercio, se informa que",
        "en este establecimiento la propina es",   "sugerida al consumidor y corresponde ",
        "al 10% del total de la factura, el cual", "puede ser aceptado, modificado o ",
        "rechazado por usted de acuerdo con ",     "valoración del servicio prestado, si no ",
        "desea cancelar este valor, haga caso ",   "omiso del mismo."};
    for (const char* l : kLeyenda) hoja_.Linea(QString::fromUtf8(l));
}

// Employees and customers have separate sets of switches for the same four lines. A line that is
// switched on prints its label even when the field is empty.
void imprimir::DatosCliente(const RegTercero& t, bool empleados) {
    const auto& e = Estado();
    const bool nombre = empleados ? e.DatoFacturaEmpleadoNombre : e.DatoFacturaClienteNombre;
    const bool direccion = empleados ? e.DatoFacturaEmpleadoDireccion : e.DatoFacturaClienteDireccion;
    const bool telefono = empleados ? e.DatoFacturaEmpleadoTelefono : e.DatoFacturaClienteTelefono;
    const bool cedula = empleados ? e.DatoFacturaEmpleadoCedula : e.DatoFacturaClienteCedula;
    if (nombre) hoja_.Linea(QStringLiteral("Nombre: ") + t.Nombre.toUpper());
    if (direccion) hoja_.Linea((empleados ? QStringLiteral("Direccion: ") : QStringLiteral("Dirección: ")) + t.Direccion.toUpper());
    if (telefono) hoja_.Linea(QStringLiteral("Telefono: ") + t.Telefono1.toUpper());
    if (cedula) hoja_.Linea(QStringLiteral("Documento: ") + t.IdDocumento.toUpper());
}
