// The till documents: the partial closing and the cash count of the open day, and the closing
// summary of closed days in its two forms.
#include "CifrasEntrega.h"
#include "ReportesImpresos.h"
#include "imprimir.h"

#include "base/EstadoCompartido.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "history/DAO_Rvent.h"
#include "history/TurnoCierre.h"
#include "orders/DAO_Comandas.h"
#include "purchases/DAO_ComanCyG.h"
#include "session/clsUsuario.h"

#include <cmath>

using namespace reportes;

namespace {
const QString kRegla = QString(35, u'=');
const QString kBlanco = QStringLiteral(" ");

// A list row of the partial closing: quantity, name (15 characters) and value at column 32.
void FilaParcial(Hoja& h, double cantidad, const QString& nombre, Moneda valor) {
    // What goes past 15 characters of the name is dropped, not carried to another line.
    h.Numero(cantidad).Texto(kBlanco).Texto(nombre.left(15)).Tab(32).Texto(Patron(valor));
    h.Fin();
}
} // namespace

// Prints the slip from the caller's figures when `cifras` is given, and otherwise reads them for
// `Hora`. `Hora` also selects the purchases listed, while the sales query takes no time. `saldo`
// is the balance registered by the user of the slip; zero or less leaves out the comparison at the
// end.
bool imprimir::CierreParcial(const QString& Hora, Moneda saldo, const std::optional<CifrasEntrega>& cifras) {
    DAO_Comandas dao(c_);
    DAO_ComanCyG cyg;
    // Every figure is read before anything is laid out.
    const auto ventas = dao.getVentasProductos();
    const auto compras = cyg.getListaCompras(Hora);
    // The copy keeps the printed lines and the balance on one set of figures: `actual` comes from
    // this same object and serves both "Saldo Actual" and the difference.
    const CifrasEntrega f = cifras ? *cifras : LeerCifrasEntrega(c_, Hora);
    const Moneda actual = f.SaldoActual();

    TrabajoImpresion trabajo(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Facturas")));
    hoja_.Negrita(false);
    hoja_.Tamano(10);
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    // The hand-over's slip: no closing ran, so it is named for what it is.
    hoja_.Linea(QStringLiteral("               Entrega de Caja "));
    LineaHoraFecha(hoja_);
    // The cash handed over is the shift's: the slip names it.
    if (const QString turno = LineaTurno(c_, Estado().FechaSistema); !turno.isEmpty()) hoja_.Linea(turno);
    hoja_.Linea(kRegla);
    // Both lists close with their total and a rule.
    const auto lista = [&](const auto& filas, const QString& rotuloTotal) {
        Moneda total;
        for (const auto& f : filas) {
            FilaParcial(hoja_, f.Cantidad, f.NombreProducto, f.Valor);
            total += f.Valor;
        }
        hoja_.Linea(kBlanco);
        LineaDerecha(hoja_, rotuloTotal, Pesos(total));
        hoja_.Linea(kRegla);
    };
    lista(ventas, QStringLiteral("TOTAL VENTAS "));
    hoja_.Linea(kBlanco);
    lista(compras, QStringLiteral("TOTAL COMPRAS "));
    // A null `rotulo` is a blank line between groups, not a missing figure.
    struct Cifra {
        const char* rotulo;
        Moneda valor;
    };
    // The order here is the order on paper. The card purchases are not read but derived as the
    // total less the cash part: 80000 in all with 50000 in cash leaves 30000.
    const Cifra lineas[] = {{nullptr, {}},
                            {"Saldo Incial", f.caja.inicial},
                            {nullptr, {}},
                            {"Ventas Efectivo", f.caja.ventas},
                            {"Ventas Tarjeta", f.ventasTarjeta},
                            {"Ventas por Facturar", f.ventasPorFacturar},
                            {"Propina Efectivo", f.caja.propinas},
                            {"Propina Tarjeta", f.propinasTarjeta},
                            {nullptr, {}},
                            {"Total Compras Efectivo", f.caja.compras},
                            {"Total Compras Tarjeta", f.totalCompras - f.caja.compras},
                            {nullptr, {}},
                            {"Total Traslados", f.caja.traslados},
                            {nullptr, {}},
                            {"Pago Proveedores Efectivo", f.caja.terceros},
                            {"Pago Proveedores Cheque", f.proveedoresCheque},
                            {nullptr, {}},
                            {"Saldo Actual", actual}};
    for (const auto& c : lineas) {
        // A day with customers' deposits or delivery fees paid in cash shows them before the
        // balance: every line of the balance is on the paper.
        if (c.rotulo && qstrcmp(c.rotulo, "Saldo Actual") == 0) {
            // These lines hang on the text of the "Saldo Actual" label. If the label is changed in
            // the table but not in the comparison, they stop printing without any error.
            const std::pair<QString, Moneda> adicionales[] = {
                {QStringLiteral("Abonos Clientes Efectivo"), f.caja.abonosClientes},
                {QStringLiteral("Domicilios Efectivo"), f.caja.domicilios},
                {QStringLiteral("Otros Recibidos Efectivo"), f.caja.otrosRecibidos},
                {QStringLiteral("Otros Conceptos Efectivo"), f.caja.otrosConceptos}};
            // Remembers whether any extra line was printed, so the separating blank appears only
            // then and the slip keeps its usual spacing on other days.
            bool alguno = false;
            for (const auto& [rotulo, valor] : adicionales)
                if (!valor.EsCero()) {
                    LineaDerecha(hoja_, rotulo, Pesos(valor));
                    alguno = true;
                }
            if (alguno) hoja_.Linea(kBlanco);
        }
        if (!c.rotulo) hoja_.Linea(kBlanco);
        else LineaDerecha(hoja_, QString::fromUtf8(c.rotulo), Pesos(c.valor));
    }
    // The difference is registered less calculated: 480000 against a balance of 500000 gives
    // -20000, a shortage, and a positive figure is a surplus.
    if (saldo > Moneda()) {
        LineaDerecha(hoja_, QStringLiteral("Saldo Registrado"), Pesos(saldo));
        LineaDerecha(hoja_, QStringLiteral("Diferencia"), Pesos(saldo - actual));
    }
    hoja_.Linea(QString(45, u'.') + kBlanco);
    hoja_.Linea(kBlanco);
    hoja_.Linea(QString(25, u' ') + QStringLiteral("...."));
    for (int i = 0; i < 5; ++i) hoja_.Linea(kBlanco);
    return TerminarDocumento(QStringLiteral("cierreparcial"));
}

namespace {
// Under the common regime the count lists the taxes of the day's sales.
bool CuadreConImpuestos() { return Estado().Regimen == QLatin1String("Comun"); }
} // namespace

// Gathers the Lectura entries that go with the figures CuadreCaja prints, without printing
// anything. The two should change together: a figure added to or removed from the cash count may
// need its entry here changed too.
std::vector<plataforma::Lectura> imprimir::LecturasCuadreCaja() {
    std::vector<plataforma::Lectura> l = {DAO_Comandas::LecturaResumenCaja(false)};
    for (auto& x : DAO_ComanCyG::LecturasCuadre()) l.push_back(std::move(x));
    // Uses the same test as CuadreCaja, so the tax read is listed exactly when the count will ask
    // for the taxes.
    if (CuadreConImpuestos()) l.push_back(DAO_Comandas::LecturaImpuestosVentas());
    l.push_back(LecturaHoraCierreParcial(Estado().FechaSistema));
    for (auto& x : DAO_Comandas::LecturasSaldoActual()) l.push_back(std::move(x));
    l.push_back(DAO_Comandas::LecturaSaldoInicial());
    return l;
}

// Prints receipts grouped by name with subtotals, then the purchases, discounts and supplier
// payments, the taxes and the two balances. The main lists are read before the print job opens,
// but the transfers, deposits and balances are still queried while the page is being laid out.
bool imprimir::CuadreCaja() {
    const auto& e = Estado();
    DAO_Comandas dao(c_);
    DAO_ComanCyG cyg;
    const auto recibos = dao.getResumenCaja(false);
    const RegTotalesEspecie descuentos = cyg.totalDescuentos();
    const RegTotalesEspecie compras = cyg.totalComprasFacturas();
    const RegTotalesEspecie proveedores = cyg.totalPagoProveedores(QString());
    // Stays empty outside the common regime, so the tax loop further down prints nothing and needs
    // no test of its own.
    std::vector<RegImpuestoFactura> impuestos;
    if (CuadreConImpuestos()) impuestos = dao.getImpuestosVentas();

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    EncabezadoEstablecimiento(true);
    hoja_.Linea(kBlanco);
    hoja_.Linea(UsuarioSesion().Nombre());
    hoja_.Linea(kBlanco);
    imprimeLineas(QStringLiteral("CUADRE DE CAJA"), 40, 2, 0);
    // On a day cut into shifts the till holds the current one's: the paper names it.
    if (const QString turno = LineaTurno(c_, e.FechaSistema); !turno.isEmpty()) hoja_.Linea(turno);
    hoja_.Linea(kBlanco);

    const auto abrirGrupo = [&](const QString& nombre) { TituloGrupo(hoja_, nombre.toUpper()); };
    // Monto is qualified because, inside a member function, the plain name would find
    // imprimir::Monto, which follows the bill's decimals setting.
    const auto cerrarGrupo = [&](const QString& nombre, Moneda subtotal) {
        hoja_.Linea(kRegla);
        LineaDerecha(hoja_, QStringLiteral("TOTAL ") + nombre.toUpper(), reportes::Monto(subtotal));
        hoja_.Linea(kBlanco);
    };
    // A day without receipts has no group to print.
    QString grupo;
    Moneda subtotal;
    // Needed besides the name: with `grupo` still empty, a first row with an empty name would
    // otherwise open no group.
    bool abierto = false;
    // Closes a group whenever the name changes, so rows of one name must arrive together or they
    // print as separate groups. Rows of 30000 and 20000 under one name, then 15000 under another,
    // give totals of 50000 and 15000.
    for (const auto& r : recibos) {
        if (!abierto || r.NombreProducto != grupo) {
            // The old group must be closed before `subtotal` and `grupo` are replaced, since its
            // total line uses both.
            if (abierto) cerrarGrupo(grupo, subtotal);
            abierto = true;
            subtotal = Moneda();
            grupo = r.NombreProducto;
            abrirGrupo(grupo);
        }
        LineaDerecha(hoja_, r.NombreProducto + kBlanco + r.Detalle, reportes::Monto(r.Valor));
        subtotal += r.Valor;
    }
    // No later row closes the last group, so it is done here; with no receipts nothing was opened
    // and nothing prints.
    if (abierto) cerrarGrupo(grupo, subtotal);

    // Amounts as their sources give them, signs included.
    const std::pair<const char*, Moneda> lineas[] = {
        {"Traslados", cyg.totalTraslados(QString())},  {"Compras Gastos Efectivo", compras.Efectivo},
        {"Compras Gastos Cheque", compras.Cheque},     {"Compras Gastos Credito", compras.Credito},
        {"Descuentos Efectivo", descuentos.Efectivo},  {"Descuentos Tarjeta", descuentos.Cheque},
        {"Proveedores Efectivo", proveedores.Efectivo}, {"Proveedores Cheque", proveedores.Cheque}};
    for (const auto& [rotulo, valor] : lineas) LineaDerecha(hoja_, QString::fromUtf8(rotulo), reportes::Monto(valor));
    // Deposits customers paid in cash are in the balance below: on a day that had some, their
    // line shows where that money came from.
    const Moneda abonos = cyg.totalAbonosClientes().Efectivo;
    if (!abonos.EsCero()) LineaDerecha(hoja_, QStringLiteral("Abonos Clientes Efectivo"), reportes::Monto(abonos));
    hoja_.Linea(kBlanco);
    for (const auto& i : impuestos) {
        LineaDerecha(hoja_, QStringLiteral("Base ") + i.Impuesto, reportes::Monto(i.Base));
        LineaDerecha(hoja_, i.Impuesto, reportes::Monto(i.Iva));
    }
    hoja_.Linea(kBlanco);
    const QString raya(14, u'=');
    LineaDerecha(hoja_, QString(), raya);
    // Both balances are asked of the DAO, not added up from the lines above, so a line added to or
    // taken off the paper does not alter them.
    LineaDerecha(hoja_, QStringLiteral("SALDO INICIAL"), reportes::Monto(dao.saldoInicial()));
    LineaDerecha(hoja_, QStringLiteral("SALDO ACTUAL"), reportes::Monto(dao.saldoActual()));
    hoja_.Linea(kBlanco);
    PieReporte(*this);
    return TerminarDocumento(QStringLiteral("cuadrecaja"));
}

namespace {
// Empty dates: the working date, and the first date for the second.
void CompletarFechas(QString& fecha, QString& fecha1) {
    // This has to come first, because an empty second date copies the first one. Both are
    // references, so the caller gets the completed dates back. With both empty, the report covers
    // just the working date.
    if (fecha.isEmpty()) fecha = Estado().FechaSistemaTexto;
    if (fecha1.isEmpty()) fecha1 = fecha;
}

// The first `corte` characters of a name on the row; the rest, as stored, on the next line.
QString Resto(const QString& nombre, int corte) { return corte < nombre.size() ? nombre.mid(std::max(corte, 0)) : QString(); }
} // namespace

// Prints the closing rows under a heading per concept, with each row's quantity and, except for
// courtesies, its value. The rows are fetched before the print job opens.
bool imprimir::CierreDiario(QString& Fecha, QString& fecha1) {
    CompletarFechas(Fecha, fecha1);
    const auto filas = DAO_Rvent(c_).DatosCierre(Fecha, fecha1);

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    EncabezadoEstablecimiento(true);
    if (Fecha == fecha1) {
        LineaHoraFecha(hoja_, Fecha);
    } else {
        // A range names both of its ends.
        hoja_.Linea(reportes::Hora());
        hoja_.Linea(QStringLiteral("De la fecha ") + Fecha);
        hoja_.Linea(QStringLiteral("a la Fecha ") + fecha1);
    }
    hoja_.Linea(kBlanco);
    imprimeLineas(QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA 1"), 40, 2, 0);
    hoja_.Linea(kRegla);
    const QString cortesias = QStringLiteral("Cortesias");
    QString concepto;
    Moneda total;
    for (const auto& f : filas) {
        // A change of concept starts a new heading, so the rows must come sorted or grouped by
        // concept. The empty initial `concepto` keeps the first heading from being preceded by a
        // total.
        if (f.Concepto != concepto) {
            if (!concepto.isEmpty()) {
                // The courtesies carry no amounts: their block closes without a total.
                if (concepto != cortesias) LineaDerecha(hoja_, QStringLiteral("TOTAL "), Entero(total));
                hoja_.Linea(kRegla);
            }
            concepto = f.Concepto;
            hoja_.Linea(concepto.toUpper());
            // Reset only after the previous concept's total has been printed from it.
            total = Moneda();
        }
        // Only the quantity loses its sign; the value is printed and added to the total as it was
        // stored.
        const double cantidad = std::fabs(f.Cantidad);
        int corte = 0;
        if (f.Concepto == cortesias) {
            // Courtesies have no value column, so the name may take 33 characters and the quantity
            // ends against 40. Other rows cut at 17 to leave room for a quantity against 28 and an
            // amount against 40.
            corte = CorteNombre(f.NombreProducto, 33);
            hoja_.Texto(f.NombreProducto.left(corte));
            CantidadHasta(hoja_, cantidad, 40);
            hoja_.Fin();
        } else {
            corte = CorteNombre(f.NombreProducto, 17);
            hoja_.Texto(f.NombreProducto.left(corte));
            CantidadHasta(hoja_, cantidad, 28);
            const QString monto = Entero(f.Valor);
            hoja_.Tab(ColumnaDerecha(monto, 40)).Texto(monto);
            hoja_.Fin();
        }
        // The rest of the name goes out as one line, without wrapping, however long it is.
        if (const QString resto = Resto(f.NombreProducto, corte); !resto.isEmpty()) hoja_.Linea(resto);
        total += f.Valor;
    }
    for (int i = 0; i < 25; ++i) hoja_.Linea(kBlanco);
    return TerminarDocumento(QStringLiteral("cierrediario"));
}

// Works from the same rows as CierreDiario but picks the layout of each one from its concept and
// name. It adds nothing up: the sales and purchase totals are rows of the data, recognised by
// name.
bool imprimir::CierreDiario3(QString& Fecha, QString& fecha1) {
    CompletarFechas(Fecha, fecha1);
    const auto filas = DAO_Rvent(c_).DatosCierre(Fecha, fecha1);

    TrabajoImpresion trabajo(hoja_);
    AbrirReporte(*this);
    EncabezadoEstablecimiento(true);
    LineaHoraFecha(hoja_, Fecha);
    hoja_.Linea(kRegla);
    hoja_.Linea(kBlanco);
    // Once true it stays true for the remaining rows, so the order of the rows decides their
    // layout: before it changes they show name, quantity and value, afterwards only name and
    // value.
    bool corto = false;
    for (const auto& f : filas) {
        const QString& concepto = f.Concepto;
        const QString& nombre = f.NombreProducto;
        // These rows are skipped before `corto` is examined, so none of them can switch the
        // layout, whatever its concept.
        if (concepto.startsWith(QStringLiteral("Preparacion de ")) || nombre == conceptos::kRecibidoVentas ||
            nombre == conceptos::kRecibidoPropinas || concepto.startsWith(QStringLiteral("Acompañamiento de")))
            continue;
        // Signs are dropped here for most layouts; the branches that need the stored sign go back
        // to `f`.
        const Moneda v = f.Valor.Abs();
        const double cant = std::fabs(f.Cantidad);
        if (concepto == QLatin1String("Ventas Tarjeta") || concepto == QLatin1String("Ventas Efectivo") ||
            nombre == conceptos::kDescuentosVentas)
            corto = true;
        // A row of the name's first `ancho` characters, the quantity ending in column `fin` and a
        // tail after it or ending in column 39; the rest of the name on the next line.
        const auto fila = [&](int ancho, int fin, double cantidad, const QString& cola, bool alaDerecha) {
            hoja_.Texto(nombre.left(ancho));
            CantidadHasta(hoja_, cantidad, fin);
            if (alaDerecha) hoja_.Tab(ColumnaDerecha(cola, 40));
            hoja_.Texto(cola);
            hoja_.Fin();
            if (nombre.size() > ancho) hoja_.Linea(nombre.mid(ancho));
        };
        const auto conCantidad = [&](double cantidad, const QString& cola, bool alaDerecha) { fila(16, 30, cantidad, cola, alaDerecha); };
        if (concepto.toUpper().startsWith(QStringLiteral("VALOR RECIBIDO")) || medios::EsEfectivo(concepto)) {
            // The 15 removes "Valor Recibido " with its space, so "Valor Recibido Tarjeta" prints
            // as "Tarjeta" before the name. A cash concept of 15 characters or fewer leaves
            // nothing of itself. Zero rows print nothing and do not fall through to another
            // layout.
            if (v > Moneda()) LineaDerecha(hoja_, concepto.mid(15) + kBlanco + nombre, Patron(v));
        } else if (nombre == conceptos::kTotalVentas || nombre == conceptos::kComprasGastos) {
            hoja_.Linea(kRegla);
            LineaDerecha(hoja_, nombre, Patron(v));
            hoja_.Linea(kRegla);
        } else if (concepto == QLatin1String("CONSUMO ADIMINISTRATIVO")) {
            // The concept is compared letter by letter with the spelling in the test above;
            // changing that literal would send these rows to one of the general layouts.
            conCantidad(cant, QStringLiteral("C. Admin"), false);
        } else if (concepto == QLatin1String("CONSUMO EMPLEADOS")) {
            conCantidad(cant, QStringLiteral("C. Empleados"), false);
        } else if (concepto == QLatin1String("CORTESIA")) {
            conCantidad(f.Cantidad, QStringLiteral("Cortesia"), false);
        } else if (concepto.left(6) == QLatin1String("Invent")) {
            // The 11 removes "Inventario " with its space, so "Inventario Cocina" leaves "Cocina"
            // as the tail at the right edge. Rows named as received amounts are dropped here.
            if (!nombre.toUpper().startsWith(QStringLiteral("VALOR RECIBIDO"))) conCantidad(cant, concepto.mid(11), true);
        } else if (corto) {
            // The leading space is part of the name being compared. This row carries a count, so
            // its quantity is printed where the others show money.
            if (nombre == QLatin1String(" Comensales Hoy")) {
                LineaDerecha(hoja_, nombre, Hoja::FormaNumero(cant));
            } else if (nombre == conceptos::kDescuentosVentas) {
                // The discount keeps its stored sign, unlike the other amounts, and the rule after
                // it closes the block.
                LineaDerecha(hoja_, nombre, Patron(f.Valor));
                hoja_.Linea(kRegla);
            } else {
                LineaDerecha(hoja_, nombre, Patron(v));
            }
        } else {
            // Detailed layout for rows that come before `corto` is set: 18 characters of name, the
            // quantity against 32 and the value against 40.
            fila(18, 32, cant, Patron(v), true);
        }
    }
    hoja_.Linea(kRegla);
    for (int i = 0; i < 25; ++i) hoja_.Linea(kBlanco);
    return TerminarDocumento(QStringLiteral("cierrediario"));
}
