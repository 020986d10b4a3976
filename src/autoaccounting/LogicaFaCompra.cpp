/*
 * Turns one unsplit purchase into ledger lines, step by step. Cargar lists the month's purchases,
 * Elegir copies one into the header, ArmarDistribucion builds the split table for the document
 * type, and FijarTexto and Enter fill it. CalcularPorClasificar compares the rows with the
 * purchase's value, and Aplicar writes only when nothing is left over. The table's cells are kept
 * as text and parsed again through Monto at each use, so a bad figure throws wherever it is read.
 * modoRetencion decides whether the shared picker serves suppliers or withholding concepts.
 */
#include "LogicaFaCompra.h"
#include "LineasKonta.h"

#include "base/DAO_XX0100.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimitesCaptura.h"
#include "base/Moneda.h"
#include "base/ConceptosFila.h"
#include <QStringList>
#include <cmath>
#include <vector>

using namespace autocontable;

namespace {
// The rows of an invoice after its taxes' pairs, in order.
const QStringList kFacturaResto = {QStringLiteral("Exento Iva 0%"),        QStringLiteral("Descuento"),
                                   QStringLiteral("Excluido"),             QStringLiteral("Retencion en la Fuente"),
                                   QStringLiteral("Impuesto al Consumo"),  QStringLiteral("Total Compra")};
// These values index kFacturaResto and must follow its order. The total row has no name here
// because it is reached as the last row of the table.
enum FilaResto { kExento, kDescuento, kExcluido, kRetencion, kConsumo };
// Enter and Aplicar address these rows by plain number (0 gross, 2 withholding), so a change of
// order here must be carried there.
const QStringList kCuentaCobro = {QStringLiteral("Valor Bruto"), QStringLiteral("Descuento"), QStringLiteral("Retencion en la Fuente"),
                                  QStringLiteral("Impuesto al Consumo"), QStringLiteral("Total Cuenta de Cobro")};
// Both ends are included. The picker and the account lookup in Aplicar share this range, so a
// concept that can be picked can also be found.
constexpr long long kRetencionDesde = 236505, kRetencionHasta = 236575;
// Rates are kept in hundredths of a per cent, so that a rate such as 2,5 % splits exactly.
constexpr int64_t kCienPorCiento = 10000;

// A rate of 19 reads "19%" and 2.5 reads "2,5%": the 'g' format drops trailing zeros.
QString TextoTasa(double tasa) { return QString::number(tasa, 'g', 6).replace(u'.', u',') + u'%'; }
} // namespace

// The connection is kept by reference, so it must outlive this object.
LogicaFaCompra::LogicaFaCompra(clsConnAdmin& c) : c_(c) {}

void LogicaFaCompra::Cargar() {
    mesFacturas = FechaDeTrabajo().FechaSistema.month();
    CargarFacturasMes();
    LlenarCombo();
}

void LogicaFaCompra::CargarFacturasMes() {
    lista_.clear();
    // The month of any year, as the list has always shown it; months outside 1..12 list nothing.
    if (mesFacturas < 1 || mesFacturas > 12) return;
    // Unsplit purchases, counted by the monthly summary or not, whose tax the closing has not
    // booked already (it posts the tax a purchase was entered with): splitting one of those
    // would book its tax a second time.
    for (auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA, FECHA, NOMBREPRODUCTO, VALOR, DETALLE FROM CONGEN WHERE CONCEPTO = ? "
                                           "AND OK IN (?, ?) AND COALESCE(IMPVR, 0) <= 0 ORDER BY FECHA, IDCOMANDA"),
                            conceptos::kComprasGastos, QString::fromLatin1(kCompraSinFragmentar),
                            QString::fromLatin1(kCompraContadaSinFragmentar));
         !rs.Eof(); rs.MoveNext()) {
        const QDate f = rs.Fecha(QStringLiteral("FECHA"));
        if (f.month() != mesFacturas) continue;
        lista_.push_back({f, rs.Texto(QStringLiteral("NOMBREPRODUCTO")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR"))),
                          rs.Texto(QStringLiteral("DETALLE")), rs.Entero(QStringLiteral("IDCOMANDA"))});
    }
}

// The month is not clamped: from 1 it goes to 0, where the list stays empty, and MesSiguiente
// brings it back to 1.
void LogicaFaCompra::MesAnterior() {
    --mesFacturas;
    CargarFacturasMes();
    LlenarCombo();
}

void LogicaFaCompra::MesSiguiente() {
    ++mesFacturas;
    CargarFacturasMes();
    LlenarCombo();
}

// The order of the query matters, since AutoComplete takes the first entry that matches.
void LogicaFaCompra::LlenarCombo() {
    combo_.clear();
    auto rs = modoRetencion ? c_.Query(QStringLiteral("SELECT Nombre FROM Puc WHERE Codigo >= ? AND Codigo <= ? ORDER BY Codigo"),
                                       kRetencionDesde, kRetencionHasta)
                            : c_.Query(QStringLiteral("SELECT Nombre FROM TERCER ORDER BY IDTERCER"));
    for (; !rs.Eof(); rs.MoveNext()) combo_ << rs.Texto(QStringLiteral("Nombre"));
}

QString LogicaFaCompra::Indicacion() const {
    return modoRetencion ? QStringLiteral(" Digite Concepto de Retencion") : QStringLiteral("Digite el nombre...");
}

// The picker goes back to suppliers even when the choice is refused. Once a row is accepted,
// encabezado_ stays true and later choices return false, so the purchase being split cannot change
// under a half-filled table. Supplier, tax id and invoice number start blank for the user to fill.
bool LogicaFaCompra::Elegir(int fila) {
    modoRetencion = false;
    LlenarCombo();
    if (encabezado_ || fila < 0 || fila >= static_cast<int>(lista_.size())) return false;
    const auto& f = lista_[fila];
    fechaFactura = f.fecha;
    conceptoFactura = f.producto;
    valorFactura = f.valor;
    detalleFactura = f.detalle;
    idCompra_ = f.id;
    encabezado_ = true;
    for (auto& v : encabezadoValores_) v.clear();
    encabezadoValores_[FechaFila] = fechaFactura.toString(QStringLiteral("dd/MM/yyyy"));
    encabezadoValores_[Concepto] = conceptoFactura;
    encabezadoValores_[Detalle] = detalleFactura;
    return true;
}

// The labels follow the order of FilaEncabezado, which also indexes encabezadoValores_.
QStringList LogicaFaCompra::RotulosEncabezado() const {
    return {QStringLiteral("Proveedor"), QStringLiteral("Nit"), QStringLiteral("Factura Nº"), QStringLiteral("Fecha "),
            QStringLiteral("Concepto"), QStringLiteral("Detalle")};
}

QString LogicaFaCompra::ValorEncabezado(FilaEncabezado f) const { return encabezadoValores_[f]; }

void LogicaFaCompra::FijarEncabezado(FilaEncabezado f, const QString& valor) {
    // The decimal comma of the regional settings, as every amount here is typed.
    QString v = valor;
    v.replace(u'.', u',');
    encabezadoValores_[f] = v;
}

// omitirAutocompletar works once: the call that finds it set clears it and returns the text as
// typed. On a match the cursor becomes the start of the selection, so with "Al" typed and the
// cursor at 2, "Almacen" comes back selected from its third letter and further typing can replace
// the rest.
LogicaFaCompra::Completado LogicaFaCompra::AutoComplete(const QString& texto, int cursor) {
    if (texto.isEmpty() || omitirAutocompletar) {
        omitirAutocompletar = false;
        return {texto, -1};
    }
    for (const QString& e : combo_)
        if (e.startsWith(texto, Qt::CaseInsensitive)) return {e, cursor};
    return {texto, -1};
}

// With an empty picker there is nothing left to delete, and a flag set here would suppress the
// completion of the next letter typed.
void LogicaFaCompra::BorradoEnCombo(const QString& texto) {
    if (!texto.isEmpty()) omitirAutocompletar = true;
}

// Leaving withholding mode does not reload combo_; LlenarCombo must run again before it holds
// suppliers. When no third party has this name, the tax id already in the header stays.
bool LogicaFaCompra::EnterEnCombo(const QString& texto) {
    if (modoRetencion) {
        conceptoRetencion_ = texto;
        modoRetencion = false;
    } else {
        encabezadoValores_[Proveedor] = texto;
    }
    auto rs = c_.Query(QStringLiteral("SELECT NIT FROM TERCER WHERE Nombre = ? ORDER BY IDTERCER LIMIT 1"), texto);
    if (rs.Eof()) return false;
    encabezadoValores_[Nit] = rs.Texto(QStringLiteral("NIT"));
    return true;
}

void LogicaFaCompra::CargarTasas() {
    tasas_.clear();
    // Every kind of the taxes table with a rate: the purchase before it and its tax, in the
    // table's order.
    for (auto rs = DAO_XX0100().lista_Tipos_Impuesto(); !rs.Eof(); rs.MoveNext()) {
        const double tasa = rs.Real(QStringLiteral("Vr"));
        // A rate of 19 becomes 1900 and 2.5 becomes 250. Rates that round to 0 are left out, which
        // also keeps Enter from dividing by zero when it works back from a tax.
        const int64_t centesimas = std::llround(tasa * 100);
        if (centesimas <= 0) continue;
        tasas_.push_back({rs.Texto(QStringLiteral("descripcion")).trimmed(), tasa, centesimas});
    }
}

// With two rates the pairs fill rows 0 to 3, so the discount (1) is row 5.
int LogicaFaCompra::Resto(int fila) const { return 2 * static_cast<int>(tasas_.size()) + fila; }

// Needs valorFactura, so Elegir comes first. Rates are read again for each invoice table, and the
// withholding concept is dropped because it belonged to the previous table.
void LogicaFaCompra::ArmarDistribucion(Tipo t) {
    conceptoRetencion_.clear();
    tipo_ = t;
    reparto_.clear();
    if (t == Tipo::Ninguno) return;
    if (t == Tipo::Factura) {
        CargarTasas();
        for (const auto& x : tasas_) {
            reparto_.push_back({QStringLiteral("Compra ") + TextoTasa(x.tasa), QString()});
            reparto_.push_back({x.nombre + u' ' + TextoTasa(x.tasa), QString()});
        }
    }
    for (const QString& r : t == Tipo::Factura ? kFacturaResto : kCuentaCobro) reparto_.push_back({r, QString()});
    // The total must stay the last row: CalcularPorClasificar leaves that one out of its sum.
    reparto_.back().texto = FormatoMoneda(valorFactura);
    CalcularPorClasificar();
}

// Only stores the text, with the decimal point turned into a comma; the amount still to classify
// changes at the next CalcularPorClasificar.
void LogicaFaCompra::FijarTexto(int fila, const QString& texto) {
    if (fila < 0 || fila >= static_cast<int>(reparto_.size())) return;
    QString t = texto;
    t.replace(u'.', u',');
    reparto_[fila].texto = t;
}

// The 128-bit product cannot overflow with 64-bit factors; den must be positive. The quotient is
// first brought down to the floor so that the remainder is never negative, then rounded: for -5 *
// 1 / 2 the floor is -3 with remainder 1, an exact half on an odd number, so the result is -2.
Moneda LogicaFaCompra::Proporcion(Moneda n, int64_t num, int64_t den) {
    const __int128 p = static_cast<__int128>(n.Entero()) * num;
    __int128 q = p / den, r = p % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (r * 2 > den || (r * 2 == den && (q % 2 != 0))) ++q;
    return Moneda(static_cast<long long>(q));
}

Moneda LogicaFaCompra::LeerEntero(const QString& texto, const QString& campo) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    // The sign is the row's own (a discount, a withholding returned); the figure after it is an
    // amount like any other box's.
    const bool negativo = t.startsWith(u'-');
    if (negativo) t = t.mid(1);
    const Moneda m = LimitesCaptura::LeerValor(campo, t).PesosPar();
    return negativo ? -m : m;
}

// An untouched "0" has one character, so Enter on it leaves the table and the cursor as they are.
int LogicaFaCompra::Enter(int fila) {
    const int n = static_cast<int>(reparto_.size());
    if (fila < 0 || fila >= n || Texto(fila).trimmed().size() < 2) return fila;
    const auto fijar = [&](int f, Moneda m) { reparto_[f].texto = QString::number(m.Entero()); };
    int siguiente = std::min(fila + 1, n - 1);
    if (tipo_ == Tipo::Factura) {
        const int pares = 2 * static_cast<int>(tasas_.size());
        // Within the pairs, even rows hold purchase values and odd rows their taxes, and fila / 2
        // is the rate's index. At 19%, 100000 gives 100000 * 1900 / 10000 = 19000; a tax of 19000
        // gives back 19000 * 10000 / 1900 = 100000.
        if (fila < pares && fila % 2 == 0) {
            // A purchase value gives its tax; the cursor goes on to the next pair.
            fijar(fila + 1, Proporcion(Monto(fila), tasas_[fila / 2].centesimas, kCienPorCiento));
            omitirAutocompletar = true;
            siguiente = fila + 2;
        } else if (fila < pares) {
            // A tax gives the purchase value it was charged on.
            fijar(fila - 1, Proporcion(Monto(fila), kCienPorCiento, tasas_[fila / 2].centesimas));
            siguiente = fila;
        } else if (fila == Resto(kDescuento)) {
            // Enter flips the sign: 5000 typed is held as -5000 and so lowers the sum.
            fijar(fila, -Monto(fila));
            siguiente = fila + 1;
        } else if (fila == Resto(kExcluido)) {
            fijar(fila, Monto(fila));
            siguiente = fila + 1;
        }
    } else if (tipo_ == Tipo::CuentaDeCobro) {
        switch (fila) {
        // The cursor skips the discount and lands on the withholding row.
        case 0: omitirAutocompletar = true; siguiente = 2; break;
        case 2:
            // The withholding amount needs a concept: the picker switches to those names, and
            // EnterEnCombo stores the chosen one for Aplicar to look up.
            modoRetencion = true;
            LlenarCombo();
            siguiente = 3;
            break;
        default: break;
        }
    }
    CalcularPorClasificar();
    return siguiente;
}

// Invoice rows add with their own sign; in a "Cuenta de Cobro" the rows after the gross value are
// subtracted. A gross of 100000 with 10000 withheld gives 90000, which leaves 0 for a purchase of
// 90000. Blank cells are filled with "0" on the way.
Moneda LogicaFaCompra::CalcularPorClasificar() {
    Moneda suma;
    for (int i = 0; i + 1 < static_cast<int>(reparto_.size()); ++i) {
        if (reparto_[i].texto.trimmed().isEmpty()) {
            reparto_[i].texto = QStringLiteral("0");
            continue;
        }
        const Moneda m = Monto(i);
        suma += (tipo_ == Tipo::CuentaDeCobro && i > 0) ? -m : m;
    }
    porClasificar_ = suma - valorFactura;
    // The flag is not lowered when a later edit breaks the sum, which is why Aplicar calculates
    // again instead of relying on it.
    if (porClasificar_.EsCero() && !reparto_.empty()) aplicarVisible_ = true;
    return porClasificar_;
}

bool LogicaFaCompra::Aplicar(QString* problema) {
    const auto rehusar = [&](const QString& p) {
        if (problema) *problema = p;
        return false;
    };
    if (aplicado_) return rehusar(QStringLiteral("Esta factura ya fue aplicada."));
    if (tipo_ == Tipo::Ninguno || !CalcularPorClasificar().EsCero())
        return rehusar(QStringLiteral("La distribucion no suma el valor de la factura."));
    // Lines are collected in memory first, so a refusal or an unreadable cell stops the work
    // before the transaction opens.
    std::vector<LineaKonta> lineas;
    const auto linea = [&](const QString& cuenta, Moneda d, Moneda cr, const QString& concepto) {
        LineaKonta l;
        l.fecha = fechaFactura;
        // Clears the default "Diario"; Escribir then stores TIPOCOMP as NULL, and NUMEROCOMP too,
        // since no number is set.
        l.tipo.clear();
        l.codigo = cuenta;
        l.nombre = encabezadoValores_[Proveedor];
        l.documento = encabezadoValores_[Nit];
        l.debito = d;
        l.credito = cr;
        l.concepto = concepto;
        lineas.push_back(l);
    };
    if (tipo_ == Tipo::Factura) {
        const QString exento = Texto(Resto(kExento));
        // Each tax of the invoice, with the purchase value it was charged on.
        for (int f = 0; f < 2 * static_cast<int>(tasas_.size()); f += 2)
            linea(QStringLiteral("2408"), Monto(f + 1), {}, reparto_[f + 1].rotulo + QStringLiteral("  ") + Texto(f) + QStringLiteral("  ") + exento);
        // The sign picks the side: -3000 is posted as a credit of 3000, a positive figure as a
        // debit.
        const Moneda rf = Monto(Resto(kRetencion));
        linea(QStringLiteral("236540"), rf > Moneda() ? rf : Moneda(), rf > Moneda() ? Moneda() : -rf, QStringLiteral("RF ") + exento);
        linea(QStringLiteral("2464"), Monto(Resto(kConsumo)), {}, QStringLiteral("IC ") + exento);
    } else {
        // The concept is kept only as a name, so its account is looked up here; if several
        // accounts share the name, the lowest code is used.
        auto rs = c_.Query(QStringLiteral("SELECT Codigo FROM Puc WHERE Codigo >= ? AND Codigo <= ? AND Nombre = ? ORDER BY Codigo LIMIT 1"),
                           kRetencionDesde, kRetencionHasta, conceptoRetencion_);
        if (rs.Eof()) return rehusar(QStringLiteral("Elija el concepto de la retencion."));
        linea(rs.Texto(QStringLiteral("Codigo")), {}, Monto(2), QStringLiteral("Cuenta de Cobro ") + Texto(2));
    }
    // The closing line takes what the others leave, so the set balances to the last unit.
    Moneda neto;
    // Taxes of 19000 in debit and 3000 withheld in credit leave 16000, which the closing line
    // credits; a lone credit of 10000 is met with a debit of 10000.
    for (const auto& l : lineas) neto += l.debito - l.credito;
    linea(QStringLiteral("62"), neto > Moneda() ? Moneda() : -neto, neto > Moneda() ? neto : Moneda(),
          QStringLiteral("Redistribucion factura ") + encabezadoValores_[FacturaNo]);
    // The update turns "0" into "1" and "0X/X" into "X/X", keeping the summary's count. Its row
    // count must be exactly 1 before any line is written, so it runs at once and is not queued.
    auto tx = c_.Transaccion();
    // The purchase leaves the list of unsplit ones with its lines: a second screen (or a
    // reopened one) that still shows it is refused here, so it is never split twice.
    if (c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET OK = CASE WHEN OK = ? THEN ? ELSE ? END WHERE IDCOMANDA = ? AND OK IN (?, ?)"),
                    QString::fromLatin1(kCompraSinFragmentar), QString::fromLatin1(kCompraFragmentada),
                    QString::fromLatin1(kFilaContada), idCompra_, QString::fromLatin1(kCompraSinFragmentar),
                    QString::fromLatin1(kCompraContadaSinFragmentar)) != 1)
        return rehusar(QStringLiteral("Esta factura ya fue aplicada."));
    // An account code that Escribir rejects throws here, before confirmar is reached.
    for (const auto& l : lineas) Escribir(c_, l, QString::fromLatin1(kMarcaCompras));
    tx.confirmar();
    // Set only after confirmar, so a failed write leaves the screen free to try again.
    aplicado_ = true;
    return true;
}
