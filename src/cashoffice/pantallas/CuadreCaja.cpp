// The cash count statement of the working day or of a past date, and its toggle.
#include "CuadreCaja.h"

#include "base/ConexionEstacion.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "orders/SaldoCaja.h"

#include <QFont>
#include <functional>
#include <QDate>
#include <QStringList>
#include <QString>
#include <vector>

namespace {

using Tipo = FilaCuadre::Tipo;
using Movimiento = CuadreCaja::Movimiento;

// Fills the cells of a total row that carry no figure; ModeloCuadre::TextoCelda leaves such a cell
// as it is.
const QString kRaya(24, u'=');
const QColor kVerde(0, 128, 0);
const QColor kVerdeOscuro(0, 64, 0);

// Whole pesos without grouping, for the figure set inside the discounts rule.
QString Plano(Moneda m) { return QString::number(m.PesosPar().Entero()); }

// How a movement's VALOR lands in the Ingresos and Egresos cells.
enum class Regla {
    // The sign is not looked at: the section's own function has already turned the amount into
    // money received.
    Una,        // the amount in Ingresos
    Entrada,    // positive = money in
    Salida      // positive = money out
};

// One block of the statement as Construir describes it and Armador::Agregar prints it: title,
// detail rows, total. The label function is called for each row and the amount function for each
// row under rule Una, so a section that has rows must set them; an empty section may leave them
// unset.
struct Seccion {
    QString titulo, total;
    std::vector<Movimiento> filas{};
    std::function<QString(const Movimiento&)> rotulo{};
    std::function<Moneda(const Movimiento&)> monto{};  // for rule Una
    Regla regla = Regla::Una;
    // Prints the total line even without rows; otherwise an empty section shows its title alone.
    bool totalSiempre = false;
    // Marks the discounts section: its total row has a wording of its own and Agregar returns zero
    // for it.
    bool descuentos = false;
    bool soloConFilas = false;  // a day without such rows shows no title either
};

// The sources of one statement: the open tables, or the closed-day copy of a date.
class Fuente {
public:
    // Keeps references to the connection and the options, so both must outlive the object.
    Fuente(clsConnAdmin& c, const OpcionesCuadre& o) : c_(c), o_(o) {}

    // Both name and kind are compared without regard to case. The rows come with the sign they are
    // stored with; Construir turns them round.
    std::vector<Movimiento> Pagos(const QString& nombre, const QString& especie) {
        return Leer(o_.historico ? QStringLiteral("CONGEN") : QStringLiteral("Comandas"),
                    QStringLiteral("UPPER(NOMBREPRODUCTO) = UPPER(?) AND UPPER(ESPECIE) = UPPER(?)"), {nombre, especie},
                    QStringLiteral("IDFACTURA, IDCOMANDA"));
    }
    // Sale lines that carry a tax kind, of the statement's date.
    // Payment rows of what is neither a sale, a tip nor a delivery fee.
    std::vector<Movimiento> OtrosPagos(const QString& especie) {
        return Leer(o_.historico ? QStringLiteral("CONGEN") : QStringLiteral("Comandas"),
                    QStringLiteral("CONCEPTO = ? AND NOMBREPRODUCTO NOT IN (?, ?, ?) AND UPPER(ESPECIE) = UPPER(?)"),
                    {conceptos::kCajaRecibido, conceptos::kRecibidoVentas, conceptos::kRecibidoPropinas, conceptos::kRecibidoDomicilio,
                     especie},
                    QStringLiteral("IDFACTURA, IDCOMANDA"));
    }
    // A tax kind counts when IMPX has more than two characters after trimming. The date is part of
    // this condition for the open table too, so Leer is told not to add its own; otherwise a past
    // statement would test it twice.
    std::vector<Movimiento> LineasGravadas(const QString& especie) {
        return Leer(o_.historico ? QStringLiteral("CONGEN") : QStringLiteral("Comandas"),
                    QStringLiteral("UPPER(CONCEPTO) = UPPER(?) AND UPPER(ESPECIE) = UPPER(?) AND length(trim(COALESCE(IMPX, ''))) > 2 "
                                   "AND FECHA = ?"),
                    {conceptos::kVentas, especie, o_.fecha}, QStringLiteral("IDFACTURA, IDCOMANDA"), false);
    }
    // Rows of any of the kinds.
    static QString DeEspecies(const QStringList& especies, QVariantList& p) {
        // Builds one placeholder per kind and appends the kinds to p in the same order. Values are
        // bound by position, so this must run before the caller appends the values of the
        // conditions that follow.
        QStringList marcas;
        for (const auto& e : especies) {
            marcas << QStringLiteral("UPPER(?)");
            p << e;
        }
        return QStringLiteral("UPPER(ESPECIE) IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    // The order goes into the SQL text as it stands, so it has to be a list of column names
    // written in the code. IDCOMANDA is added behind it to settle ties.
    std::vector<Movimiento> CyG(const QStringList& especies, const QString& concepto, const QString& orden) {
        QVariantList p;
        const QString condicion = DeEspecies(especies, p) + QStringLiteral(" AND UPPER(CONCEPTO) = UPPER(?)");
        p << concepto;
        return Leer(TablaCyG(), condicion, p, orden + QStringLiteral(", IDCOMANDA"));
    }
    std::vector<Movimiento> Otros(const QStringList& especies, const QStringList& excluidos) {
        QVariantList p;
        QString condicion = DeEspecies(especies, p);
        for (const auto& e : excluidos) {
            // COALESCE keeps the rows without a concept: comparing null with a text gives null in
            // SQL, and the row would drop out of the statement.
            condicion += QStringLiteral(" AND UPPER(COALESCE(CONCEPTO, '')) <> UPPER(?)");
            p << e;
        }
        return Leer(TablaCyG(), condicion, p, QStringLiteral("IDCOMANDA"));
    }
    std::vector<Movimiento> Notas(const QDate& fecha) {
        // Read from the same table for an open day and a past one, so the date comes from the
        // caller and Leer is not used.
        auto rs = c_.Query(QStringLiteral("SELECT NOMBRE, IDPRODUCTO, VALOR FROM CXPG WHERE FECHA = ? ORDER BY NOMBRE, IDCOMANDA"), fecha);
        std::vector<Movimiento> v;
        for (; !rs.Eof(); rs.MoveNext()) {
            Movimiento m;
            m.nombreProducto = rs.Texto(QStringLiteral("NOMBRE"));
            m.detalle = rs.Texto(QStringLiteral("IDPRODUCTO"));
            m.valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
            v.push_back(m);
        }
        return v;
    }
    bool HayRegistroControl() {
        // Asks just whether the row exists; ValorControl reads its amount.
        return !c_.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE NOMBREPRODUCTO = ? LIMIT 1"),
                         conceptos::kRegistroControl)
                    .Eof();
    }
    std::optional<Moneda> ValorControl() {
        auto rs = c_.Query(QStringLiteral("SELECT VALOR FROM Comandas WHERE NOMBREPRODUCTO = ? ORDER BY IDCOMANDA LIMIT 1"),
                           conceptos::kRegistroControl);
        // No row is told apart from a row of zero: Construir prints no opening line for the first
        // and an opening line for the second.
        if (rs.Eof()) return std::nullopt;
        return Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    }
    // A balance row the closing of the date left in the results history.
    std::optional<Moneda> SaldoHistorico(const QString& nombre) {
        // Should the date hold several rows of that name, the one with the lowest ID counts.
        auto rs = c_.Query(QStringLiteral("SELECT VALOR FROM Rvent WHERE NOMBREPRODUCTO = ? AND FECHA = ? ORDER BY ID LIMIT 1"), nombre,
                           o_.fecha);
        if (rs.Eof()) return std::nullopt;
        return Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    }

private:
    QString TablaCyG() const { return o_.historico ? QStringLiteral("CONGEN") : QStringLiteral("ComanCyG"); }

    std::vector<Movimiento> Leer(const QString& tabla, QString condicion, QVariantList p, const QString& orden,
                                 bool filtrarFecha = true) {
        // The closed-day copy holds every date: a past statement reads its own.
        if (o_.historico && filtrarFecha) {
            // The date condition is added last and its value is appended last, which keeps
            // placeholders and values in step.
            condicion += QStringLiteral(" AND FECHA = ?");
            p << o_.fecha;
        }
        auto rs = c_.QueryLista(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + condicion +
                                    QStringLiteral(" ORDER BY ") + orden,
                                p);
        // The same reader serves several tables, so a column that the table lacks reads as an
        // empty text, or as zero for an amount, instead of being asked for.
        const auto texto = [&](const char* n) {
            const QString campo = QString::fromLatin1(n);
            return rs.TieneCampo(campo) ? rs.Texto(campo) : QString();
        };
        const auto monto = [&](const char* n) {
            const QString campo = QString::fromLatin1(n);
            return rs.TieneCampo(campo) ? Moneda::DesdeVariant(rs.Campo(campo)) : Moneda();
        };
        std::vector<Movimiento> v;
        for (; !rs.Eof(); rs.MoveNext()) {
            Movimiento m;
            m.nombreProducto = texto("NOMBREPRODUCTO");
            m.concepto = texto("CONCEPTO");
            m.especie = texto("ESPECIE");
            m.mesero = texto("MESERO");
            m.detalle = texto("DETALLE");
            m.impx = texto("IMPX");
            m.idFactura = texto("IDFACTURA");
            m.valor = monto("VALOR");
            // An empty tax base counts nothing.
            m.bimp = monto("BIMP");
            m.impvr = monto("IMPVR");
            v.push_back(std::move(m));
        }
        return v;
    }

    clsConnAdmin& c_;
    const OpcionesCuadre& o_;
};

// Appends rows to the result in the order in which they are to be shown. It also works out each
// section's total, which Construir adds to the balance of the half.
class Armador {
public:
    Armador(const OpcionesCuadre& o, ResultadoCuadre& r) : o_(o), r_(r) {}

    // Rows are padded to four cells, so the columns can be filled by position. A height of 0 folds
    // the row away; any other value, -1 included, counts as shown when ModeloCuadre::Alternar
    // decides what to do.
    void Fila(Tipo tipo, QStringList celdas, bool negrita, QColor fondo = {}, int alto = -1) {
        while (celdas.size() < 4) celdas << QString();
        FilaCuadre f;
        f.tipo = tipo;
        f.celdas = celdas;
        f.negrita = negrita;
        f.fondo = fondo;
        f.alto = alto;
        r_.filas.push_back(std::move(f));
    }
    void Titulo(const QString& texto, int alto) {
        Fila(Tipo::TituloParte, {texto}, true, kVerdeOscuro, alto);
        // Fila has just appended the title, so the last row is the one to enlarge and centre.
        // Nothing may be added in between.
        r_.filas.back().puntos = 16;
        r_.filas.back().centrado = true;
    }

    // Adds a section; returns what it adds to the balance of its half.
    Moneda Agregar(const Seccion& s, bool verde, bool notasVisibles = false) {
        // Leaves before the title is printed, so the section takes no line at all.
        if (s.soloConFilas && s.filas.empty()) return {};
        // The tax section stays uncoloured even in a green half; its total line is treated the
        // same way below.
        const QColor color = verde && s.titulo != QLatin1String("Impuestos") ? kVerde : QColor();
        Fila(Tipo::Seccion, {s.titulo}, true, color);
        Moneda total;
        for (const auto& m : s.filas) {
            Moneda ingreso, egreso, neto;
            if (s.regla == Regla::Una) {
                ingreso = s.monto(m);
                neto = ingreso;
            } else {
                // Brings both rules to one sign, with money in as positive. A purchase of 5,000
                // under Salida becomes -5,000: it shows as 5,000 in Egresos and lowers the total
                // by 5,000. A stored -5,000 under Entrada gives the same result.
                const Moneda v = s.regla == Regla::Entrada ? m.valor : -m.valor;
                if (v > Moneda()) ingreso = v;
                else egreso = -v;
                neto = v;
            }
            // Each row is brought to whole pesos before it is added, so the total is a sum of
            // whole amounts and not the rounding of an exact sum.
            total += neto.PesosPar();
            // Detail rows start folded, with height 0, unless the caller asks for them open. The
            // bold title and total around them are what the toggle uses to find them.
            Fila(Tipo::Detalle, {s.rotulo(m), MontoCuadre(ingreso), MontoCuadre(egreso)}, false, {}, notasVisibles ? -1 : 0);
        }
        if (s.filas.empty() && !s.totalSiempre) return {};
        if (s.descuentos) {
            QStringList c{QStringLiteral("Valor Descuentos en Ventas"), kRaya, kRaya, kRaya};
            // Just the cash half shows the figure. Discounts follow rule Salida, so 2,000 of
            // discounts gives "===  -2000 ====" on an open day and plain "-2000" on a past one;
            // the other half keeps the bare rule.
            if (efectivo_) c[2] = o_.historico ? Plano(total) : QStringLiteral("===  ") + Plano(total) + QStringLiteral(" ====");
            Fila(Tipo::Total, c, true, verde ? kVerde : QColor());
            return {};
        }
        const QColor colorTotal = verde && s.total != QLatin1String("Valor recibido Impuestos") ? kVerde : QColor();
        Fila(Tipo::Total, {s.total, kRaya, kRaya, MontoCuadre(total)}, true, colorTotal);
        return total;
    }

    // Which half is being built. Construir sets it before the half's first section, and the
    // discounts total reads it.
    bool efectivo_ = true;

private:
    const OpcionesCuadre& o_;
    ResultadoCuadre& r_;
};

QString FechaCorta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

QString MontoCuadre(Moneda m) {
    const QString t = FormatoMoneda(m, 0);
    // Zero shows as an empty cell. "-0" is tested as well, for a negative amount that has no whole
    // peso left once formatted.
    return t == QLatin1String("0") || t == QLatin1String("-0") ? QString() : t;
}

CuadreCaja::CuadreCaja() : c_(ConexionBD()) {}
CuadreCaja::CuadreCaja(clsConnAdmin& c) : c_(c) {}

// Builds the statement from top to bottom: the header, the cash half, the half of cards and banks,
// then the notes. In each half the balance starts from the opening amount, where there is one, and
// takes what Armador::Agregar returns for each section but the discounts, so the order of the
// calls is the order on screen. The tax regime chooses where sales come from, and the historic
// option moves the reading to the closed-day copy.
ResultadoCuadre CuadreCaja::Construir(const OpcionesCuadre& o) {
    ResultadoCuadre r;
    // Rows have four cells, so the fifth column of an open day has no text of its own.
    r.columnas = o.historico ? 4 : 5;
    r.titulo = o.establecimiento + QStringLiteral("\r\nCuadre de Caja\r\n") + FechaCorta(o.fecha);
    Fuente f(c_, o);
    Armador a(o, r);
    // With any other regime the sales section stays empty and prints a total without a figure,
    // since its total line is unconditional.
    const bool comun = o.regimen == QLatin1String("Comun");
    const bool simplificado = o.regimen == QLatin1String("Simplificado");
    const bool verdeEnEfectivo = !o.historico;

    a.Fila(Tipo::Encabezado, {QStringLiteral("Concepto"), QStringLiteral("Ingresos"), QStringLiteral("Egresos"), QStringLiteral("Total")},
           false);
    r.filas.back().centrado = true;

    // Everything declared in the loop starts anew for the second half, so the cash balance does
    // not run into that of cards and banks.
    for (const bool efectivo : {true, false}) {
        a.efectivo_ = efectivo;
        // Sales, tips and other payments are read by this single kind; the cash office's own
        // movements use the list below, which for banks has three kinds.
        const QString pago = efectivo ? medios::kEfectivo : medios::kTarjeta;
        // Money by card, cheque or bank deposit: each is kept under its own kind.
        const QStringList cyg = efectivo ? QStringList{medios::kEfectivo} : QStringList{medios::kCheque, medios::kTarjeta, medios::kConsignacion};
        const bool verde = efectivo && verdeEnEfectivo;
        a.Titulo(efectivo ? medios::kEfectivo : QStringLiteral("Tarjetas y Bancos"),
                 efectivo && !o.historico ? 400 : 350);

        Moneda saldo;
        std::optional<Moneda> guardado;
        if (efectivo) {
            // The balance the closing stored is kept aside to be shown next to the computed one;
            // it does not enter the calculation.
            if (o.historico) guardado = f.SaldoHistorico(QStringLiteral("Nuevo Saldo"));
            // A past date takes its opening from the results history, an open day from the control
            // row among the orders. Without either the balance starts at zero and no opening line
            // is printed.
            const auto apertura = o.historico ? f.SaldoHistorico(QStringLiteral("Saldo Inicial")) : f.ValorControl();
            if (apertura) {
                a.Fila(Tipo::Apertura, {QStringLiteral("Saldo Inicial "), {}, {}, MontoCuadre(*apertura)}, true, verde ? kVerde : QColor());
                saldo = apertura->PesosPar();
            }
        } else if (f.HayRegistroControl()) {
            // The zero is written as text because MontoCuadre would leave the cell empty. This
            // half carries no opening amount into its balance.
            a.Fila(Tipo::Apertura, {QStringLiteral("Saldo Inicial "), {}, {}, QStringLiteral("0")}, true);
        }

        // Returns a label function for invoice rows. Prefix and half are captured by value because
        // the function is kept in the section and called later, from Agregar.
        const auto factura = [efectivo](const QString& prefijo) {
            return [efectivo, prefijo](const Movimiento& m) {
                return efectivo ? prefijo + m.idFactura : prefijo + m.idFactura + QStringLiteral("Tarjeta ") + m.detalle;
            };
        };
        Seccion ventas{QStringLiteral("Ventas"), QStringLiteral("Valor recibido ventas")};
        ventas.totalSiempre = true;
        ventas.rotulo = factura(QStringLiteral("Ventas Factura Numero "));
        std::vector<Movimiento> gravadas;
        // Under "Comun" the sale lines are split in two: the base goes to the sales section and
        // the tax to the one after it. A line with base 10,000 and tax 800 adds 10,000 there and
        // 800 here, so the balance receives 10,800.
        if (comun) {
            gravadas = f.LineasGravadas(pago);
            ventas.filas = gravadas;
            ventas.monto = [](const Movimiento& m) { return m.bimp; };
        } else if (simplificado) {
            ventas.filas = f.Pagos(conceptos::kRecibidoVentas, pago);
            // Payment rows hold money received as a negative VALOR: -25,000 becomes 25,000 in
            // Ingresos.
            ventas.monto = [](const Movimiento& m) { return -m.valor; };
        }
        saldo += a.Agregar(ventas, verde);

        if (comun) {
            Seccion impuestos{QStringLiteral("Impuestos"), QStringLiteral("Valor recibido Impuestos")};
            impuestos.totalSiempre = true;
            // The same rows as in the sales section, so both halves of a line come from one
            // reading and agree.
            impuestos.filas = gravadas;
            impuestos.rotulo = [](const Movimiento& m) { return QStringLiteral("Factura Numero ") + m.idFactura + u' ' + m.impx; };
            impuestos.monto = [](const Movimiento& m) { return m.impvr; };
            saldo += a.Agregar(impuestos, verde);
        }

        Seccion propinas{QStringLiteral("Propinas"), QStringLiteral("Valor recibido Propinas")};
        propinas.totalSiempre = true;
        propinas.filas = f.Pagos(conceptos::kRecibidoPropinas, pago);
        propinas.rotulo = factura(QStringLiteral("Propinas Factura Numero "));
        // Tips are stored negative like the other payments. Delivery fees and the remaining
        // payments below reuse this function.
        propinas.monto = [](const Movimiento& m) { return -m.valor; };
        saldo += a.Agregar(propinas, verde);

        // Delivery fees and any other payment the till took: shown on the days that have some.
        Seccion domicilios{QStringLiteral("Domicilios"), QStringLiteral("Valor recibido Domicilios")};
        domicilios.soloConFilas = true;
        domicilios.filas = f.Pagos(conceptos::kRecibidoDomicilio, pago);
        domicilios.rotulo = factura(QStringLiteral("Domicilio Factura Numero "));
        domicilios.monto = propinas.monto;
        saldo += a.Agregar(domicilios, verde);
        Seccion otrosRecibidos{QStringLiteral("Otros Recibidos"), QStringLiteral("Valor Otros Recibidos")};
        otrosRecibidos.soloConFilas = true;
        otrosRecibidos.filas = f.OtrosPagos(pago);
        otrosRecibidos.rotulo = [](const Movimiento& m) { return m.nombreProducto + QStringLiteral(" Factura Numero ") + m.idFactura; };
        otrosRecibidos.monto = propinas.monto;
        saldo += a.Agregar(otrosRecibidos, verde);

        Seccion terceros{QStringLiteral("Movimiento de Terceros"), QStringLiteral("Valor Neto Terceros")};
        terceros.filas = f.CyG(cyg, conceptos::kPagoProveedores, QStringLiteral("CONCEPTO"));
        terceros.rotulo = [](const Movimiento& m) { return m.mesero + u' ' + m.detalle; };
        // VALOR carries the direction: 40,000 is money handed in, and -40,000 is a payment that
        // goes to Egresos and lowers the balance.
        terceros.regla = Regla::Entrada;
        saldo += a.Agregar(terceros, verde);

        // A kind of third parties' cash with a section of its own, shown on the days that have some.
        const auto tercerosDeClase = [&](const QString& clase, const QString& total) {
            // Takes the label of the supplier section and adds to the same balance. The lambda
            // works on this half's variables by reference, so it is only good within the loop's
            // pass.
            Seccion s{clase, total};
            s.soloConFilas = true;
            s.filas = f.CyG(cyg, clase, QStringLiteral("CONCEPTO"));
            s.rotulo = terceros.rotulo;
            s.regla = Regla::Entrada;
            saldo += a.Agregar(s, verde);
        };
        // The staff's advances leave the till as a supplier payment does.
        tercerosDeClase(conceptos::kAnticiposEmpleados, QStringLiteral("Valor Neto Anticipos Empleados"));
        // Cash a third party handed in, owed back to them (older days keep it with the supplier
        // payments).
        tercerosDeClase(conceptos::kRecibidoTerceros, QStringLiteral("Valor Neto Recibido Terceros"));
        // Cash lent to a customer leaves the till too.
        tercerosDeClase(conceptos::kPrestamosClientes, QStringLiteral("Valor Neto Prestamos Clientes"));

        Seccion compras{conceptos::kComprasGastos, QStringLiteral("Valor Pagado Compras")};
        compras.filas = f.CyG(cyg, conceptos::kComprasGastos, QStringLiteral("CODIGOC, NOMBREPRODUCTO"));
        // The cash half holds the rows the till's rule counts as cash out.
        if (efectivo)
            std::erase_if(compras.filas,
                          [](const Movimiento& m) { return !saldocaja::CompraEnEfectivo(conceptos::kComprasGastos, m.especie, m.nombreProducto); });
        // The bank half mixes cheques, cards and deposits, so its label names the kind. The cash
        // half has no need of that: it shows the detail on an open day and the name alone on a
        // past one.
        if (!efectivo) compras.rotulo = [](const Movimiento& m) { return m.nombreProducto + QStringLiteral("  ") + m.especie; };
        else if (o.historico) compras.rotulo = [](const Movimiento& m) { return m.nombreProducto; };
        else compras.rotulo = [](const Movimiento& m) { return m.nombreProducto + QStringLiteral("  ") + m.detalle; };
        // Purchases are stored positive although they take money out, hence the opposite rule to
        // the third parties above.
        compras.regla = Regla::Salida;
        saldo += a.Agregar(compras, verde);

        Seccion traslados{QStringLiteral("Traslados Efectivo"), QStringLiteral("Valor Neto Traslado Efectivo")};
        traslados.filas = f.CyG(cyg, conceptos::kTrasladoEfectivo, QStringLiteral("NOMBREPRODUCTO"));
        traslados.rotulo = [](const Movimiento& m) { return m.nombreProducto; };
        // Signed by direction: a positive transfer brings money into this half, a negative one
        // takes it out.
        traslados.regla = Regla::Entrada;
        saldo += a.Agregar(traslados, verde);

        // No total text is given because Agregar writes its own for discounts.
        Seccion descuentos{conceptos::kDescuentosVentas, {}};
        descuentos.filas = f.CyG(cyg, conceptos::kDescuentosVentas, QStringLiteral("NOMBREPRODUCTO"));
        if (efectivo) descuentos.rotulo = [](const Movimiento& m) { return m.nombreProducto + QStringLiteral(" Factura Nº ") + m.idFactura; };
        else descuentos.rotulo = [](const Movimiento& m) { return m.nombreProducto + QStringLiteral("  ") + m.idFactura; };
        descuentos.regla = Regla::Salida;
        descuentos.descuentos = true;
        a.Agregar(descuentos, verde);  // listed, never in a balance

        // The concepts that have a section of their own are left out here, or their rows would
        // enter the balance twice. A new section for another concept needs its concept in this
        // list.
        QStringList excluidos{conceptos::kDescuentosVentas, conceptos::kTrasladoEfectivo,
                              conceptos::kComprasGastos};
        excluidos << conceptos::PagosTerceros();
        // The closed-day copy also holds the sale and payment rows.
        if (o.historico) excluidos << conceptos::kVentas << conceptos::kCajaRecibido;
        Seccion otros{QStringLiteral("Otros Conceptos"), QStringLiteral("Valor Otros Conceptos")};
        otros.filas = f.Otros(cyg, excluidos);
        otros.rotulo = [](const Movimiento& m) { return m.nombreProducto; };
        otros.regla = Regla::Entrada;
        saldo += a.Agregar(otros, verde);

        QStringList celdas{QStringLiteral("Nuevo Saldo"), kRaya, kRaya, MontoCuadre(saldo)};
        // A past cash statement shows the stored balance in Ingresos beside the computed one in
        // Total, so that a difference can be seen. The cell stays empty when the closing left no
        // such row.
        if (efectivo && o.historico) celdas[1] = guardado ? MontoCuadre(*guardado) : QString();
        a.Fila(Tipo::Saldo, celdas, true, verde ? kVerde : QColor());
        (efectivo ? r.saldoEfectivo : r.saldoTarjetas) = saldo;
    }

    // The notes come after both balances and change neither.
    a.Titulo(QStringLiteral("Notas Debito y Credito"), 350);
    for (const auto& m : f.Notas(o.historico ? o.fecha : o.fechaSistema)) {
        Moneda ingreso, egreso;
        if (m.valor > Moneda()) ingreso = m.valor;
        else egreso = -m.valor;
        // On an open day the notes are shown at once; on a past one they start folded and are
        // opened with the toggle.
        a.Fila(Tipo::Detalle, {m.nombreProducto + QStringLiteral("  ") + m.detalle, MontoCuadre(ingreso), MontoCuadre(egreso)}, false, {},
               o.historico ? 0 : -1);
    }
    // This bold row also closes the notes, so a click on it can fold or open them from below.
    a.Fila(Tipo::Fin, {QStringLiteral("Fin del Movimiento ") + FechaCorta(o.historico ? o.fecha : o.fechaSistema)}, true, {}, 350);
    r.filas.back().puntos = 16;
    r.filas.back().centrado = true;
    return r;
}

// ---------------------------------------------------------------- the model and its toggle

void ModeloCuadre::Cargar(ResultadoCuadre r) {
    // Rows and column count change together inside the reset, so a view does not see new rows with
    // old columns. The heights are announced after it, when the new rows can be read.
    beginResetModel();
    filas_ = std::move(r.filas);
    columnas_ = r.columnas;
    endResetModel();
    emit altosCambiados();
}

bool ModeloCuadre::Negrita(int fila) const {
    // Past either end counts as a boundary: the walk stops there.
    return fila < 0 || fila >= static_cast<int>(filas_.size()) || filas_[fila].negrita;
}

// Folds or opens the detail next to a bold row, on whichever side it lies. With a title at row 4,
// detail at 5 to 7 and a total at 8, a click on 4 walks down and a click on 8 walks up, and both
// change rows 5 to 7. Returns false when nothing changed.
bool ModeloCuadre::Alternar(int r) {
    // The column header and the title of the first part are refused, as are detail rows.
    if (r <= 1 || r >= static_cast<int>(filas_.size()) || !filas_[r].negrita) return false;
    if (!Negrita(r + 1)) direccion_ = 1;
    // Tested second, so detail above wins if there is detail on both sides.
    if (!Negrita(r - 1)) direccion_ = -1;
    // With bold rows on both sides the direction is left from an earlier click; the neighbour is
    // checked so that such a click does nothing.
    if (direccion_ == 0 || Negrita(r + direccion_)) return false;
    // The nearest row decides for the whole block, which keeps its rows alike: any height other
    // than 0 folds them, and 0 opens them at 240.
    const int nuevo = filas_[r + direccion_].alto != 0 ? 0 : 240;
    for (int i = r + direccion_; !Negrita(i); i += direccion_) filas_[i].alto = nuevo;
    emit altosCambiados();
    return true;
}

// A valid parent is a cell, and cells have no children in a flat table.
int ModeloCuadre::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : static_cast<int>(filas_.size()); }
int ModeloCuadre::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_; }

QString ModeloCuadre::TextoCelda(const QString& celda) {
    // A figure set inside a rule ("===  -1234567 ====") shows as the figure alone: the rule is
    // cut to the cell's width, and the figure with it.
    if (!celda.startsWith(u'=')) return celda;
    QString figura = celda;
    figura.remove(u'=');
    figura = figura.trimmed();
    // A cell made of the rule alone has nothing left after the cut and is shown as the rule.
    return figura.isEmpty() ? celda : figura;
}

QVariant ModeloCuadre::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= static_cast<int>(filas_.size())) return {};
    const FilaCuadre& f = filas_[i.row()];
    const int c = i.column();
    switch (rol) {
    case Qt::DisplayRole:
        // A column beyond the row's cells reads as empty; on an open day that is the fifth one.
        return c < f.celdas.size() ? TextoCelda(f.celdas[c]) : QString();
    case Qt::FontRole: {
        // Bold rows stand out in the concept and total columns only; the larger size applies to
        // the concept alone.
        if (!(f.negrita && (c == 0 || c == 3))) return {};
        QFont fuente;
        fuente.setBold(true);
        if (c == 0 && f.puntos > 0) fuente.setPointSize(f.puntos);
        return fuente;
    }
    case Qt::BackgroundRole:
        // The colour covers the four filled columns. The white text below depends on the same
        // condition, so it does not appear on a cell without a background.
        return f.fondo.isValid() && c < 4 ? QVariant(f.fondo) : QVariant();
    case Qt::ForegroundRole:
        return f.fondo.isValid() && c < 4 ? QVariant(QColor(Qt::white)) : QVariant();
    case Qt::TextAlignmentRole:
        // The header row is centred in every column, a part title or the closing line just in the
        // first.
        if (f.centrado && (c == 0 || f.tipo == Tipo::Encabezado)) return int(Qt::AlignCenter);
        return c == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}
