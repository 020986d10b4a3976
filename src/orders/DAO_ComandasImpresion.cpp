// Pre-bill prints of an open account and the print flags (IMPRM) that drive the order tickets.
#include "DAO_Comandas.h"
#include "base/TipoCuenta.h"
#include "DAO_Correcciones.h"

#include "base/EstadoCompartido.h"
#include "base/MonedaPorcentaje.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"

#include <optional>
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "platform/ErrorBD.h"
#include "session/clsUsuario.h"

namespace {

using estados::kPendiente;
using conceptos::kVentas;
// This text is stored as the product name of the marker row and searched for again by
// getCuentasDomicilioPorImprimir. If it changes, marker rows already in the table are no longer
// found.
const QString kMarcaPreFactura = QStringLiteral("Impresion Cuenta");
// A cleared flag is one space, not an empty text. The searches below compare IMPRM with "X", "C"
// or "E", so a row holding the space drops out of all of them.
const QString kSinImprimir = QStringLiteral(" ");

// "##,###,###": grouped whole pesos, nothing for zero.
QString FormatoPatron(Moneda m) { return m.EsCero() ? QString() : FormatoMoneda(m, 0); }

} // namespace

// Counts one more print on every open row of the account, adds a marker row and writes the audit
// entry, all in one unit so that none of them stands without the others.
void DAO_Comandas::MarcarImpresion(const QString& Mesa) {
    UnidadDelDia unidad(c_);
    // COALESCE lets a row with a Null count start from 0: Null becomes 1 and 2 becomes 3. Without
    // it Null + 1 would stay Null and estaImpresa would not see the print.
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET OK = COALESCE(OK, 0) + 1 WHERE IDMESA = ? AND ESTADO = ?"), Mesa, kPendiente);
    // The marker row carries no print count (OK Null), no state and no print flag.
    c_.Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CONCEPTO, FECHA, HORA, MESERO, OK) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                Mesa, kMarcaPreFactura, QStringLiteral("Impresion"), Estado().FechaSistema,
                Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")), UsuarioSesion().Nombre(), nullptr);
    DAO_Correcciones(c_).registrar(QStringLiteral("Impresion Cuenta Mesa ") + Mesa, kMarcaPreFactura, QStringLiteral("Comandas"), 1,
                                   QStringLiteral("0"), Mesa);
    unidad.confirmar();
}

// One open sales line with a positive count is enough. Lines added after the print still carry no
// count, so the answer does not require every line to have been printed.
bool DAO_Comandas::estaImpresa(const QString& idMesa) {
    auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE ESTADO = ? AND CONCEPTO = ? AND IDMESA = ? "
                                      "AND OK > 0 LIMIT 1"),
                       kPendiente, kVentas, idMesa);
    return !rs.Eof();
}

// Builds the screen rows in the order the lines were entered, adding up the total on the way. An
// account without open rows returns the default record, with the button left as the record type
// sets it.
RegPreFacturaPantalla DAO_Comandas::CargarPreFactura(const QString& idMesa) {
    RegPreFacturaPantalla p;
    auto rs = c_.Query(QStringLiteral("SELECT * FROM Comandas WHERE IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA"), idMesa,
                       kPendiente);
    if (rs.Eof()) return p;
    const QString perfil = UsuarioSesion().perfil.trimmed().toUpper();
    // Other profiles get the NICK text in the value column in place of the amount. Only the row
    // text depends on the profile: p.Total is filled for everyone.
    const bool verValores = perfil == QStringLiteral("MAESTRO") || perfil == QStringLiteral("CAJERO");
    int caracteresHora = 0;
    Moneda total;
    int avisos = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString hora = rs.Texto(QStringLiteral("HORA"));
        // Cuts the seconds off the time: "14:05:09" has 8 characters and keeps 5, "14:05", while
        // "9:05:09" has 7 and keeps 4, "9:05".
        if (hora.size() == 8) caracteresHora = 5;
        else if (hora.size() == 7) caracteresHora = 4;
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const QString nick = rs.Texto(QStringLiteral("NICK"));
        // The fields are filled by position, so their order must follow the row type. Quantities
        // are stored negative and change sign here: -2 is shown as 2.
        p.Filas.push_back({rs.Texto(QStringLiteral("NOMBREPRODUCTO")),
                           QString::number(-rs.Real(QStringLiteral("CANTIDAD"))),
                           verValores ? FormatoPatron(valor) : nick, hora.left(caracteresHora), nick,
                           rs.Texto(QStringLiteral("IDCOMANDA")), rs.Texto(QStringLiteral("IMPX")),
                           rs.Texto(QStringLiteral("IMPVR"))});
        if (valor < Moneda()) ++avisos;
        total += valor;
        const long long ok = rs.Entero(QStringLiteral("OK"));
        // The last row with a positive count wins. A line added after two prints has no count of
        // its own and leaves the 2 in place.
        if (ok > 0) p.Impresiones = static_cast<int>(ok);
    }
    // The shown total is fixed here, before the discount. What is taken off `total` further down
    // does not reach p.Total.
    p.Total = total.PesosPar();
    auto& e = Estado();
    // The discount window holds 00 to 00: the permanent discount shows only during hour 00.
    if (e.DescuentoPermanente && Reloj::Ahora().time().hour() == 0) {
        // "Valor Descuento" holds a percentage (10 is a tenth), as the discount approval reads it.
        total -= PorcentajeExacto(total, e.ValorDescuento);
        // The index is read before the push, so it points at the row about to be added: with three
        // lines in the list it is 3.
        p.FilaDescuento = static_cast<int>(p.Filas.size());
        // The discount is worked out on the rounded p.Total: 10 percent of 20000 shows 2000. The
        // four empty fields keep the row the same shape as a product row, but without an
        // IDCOMANDA.
        p.Filas.push_back({QStringLiteral("--->"), QStringLiteral("Descuento             ---------->"),
                           FormatoPatron(PorcentajeExacto(p.Total, e.ValorDescuento)), QStringLiteral(">>>>>>>"), {}, {}, {}, {}});
    }
    if (total.EsCero()) p.Filas.push_back({QStringLiteral("Mesa sin Registros "), {}, {}, {}, {}, {}, {}, {}});
    // Reached only when the account has open rows, because the empty case returned at the top.
    p.HabilitarBoton = true;
    p.LineasNegativas = avisos;
    return p;
}

// `descuento` is an amount of money, not a percentage, since it is subtracted from the subtotal as
// it comes. The query derives each line's base as value less tax: 10800 with a tax of 800 gives
// 10000.
std::vector<RegImpuestoFactura> DAO_Comandas::ImpuestosPreFactura(const QString& idMesa, Moneda descuento) {
    auto rs = c_.Query(QStringLiteral("SELECT IMPX, VALOR, VALOR - IMPVR AS BIMP, IMPVR, DETALLE1 FROM Comandas "
                                      "WHERE CONCEPTO = ? AND ESTADO = ? AND IDMESA = ? ORDER BY IMPX, IDCOMANDA"),
                       kVentas, kPendiente, idMesa);
    Moneda subtotal;
    // The first pass only adds up the values, because the net amount must be known before the
    // taxes are shared out.
    for (; !rs.Eof(); rs.MoveNext()) subtotal += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    // The sum left the cursor at the end. Without this rewind the sharing below would find no
    // lines.
    rs.MoveFirst();
    return RepartoImpuestosLineas(rs, descuento, subtotal - descuento, false);
}

// Rows already marked do not match the condition, so a second call for the same invoice changes
// nothing more.
void DAO_Comandas::MarcarFactura(long long IdFactura) {
    UnidadDelDia unidad(c_);
    // DETALLE1 also holds line discounts and the change of payment rows: only rows where it
    // holds nothing (or a discount of 0, which the mark reads back as) take the mark.
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET DETALLE1 = ? WHERE IDFACTURA = ? AND "
                              "(DETALLE1 IS NULL OR DETALLE1 = '' OR DETALLE1 = '0')"),
               QStringLiteral("Imprimir"), IdFactura);
    unidad.confirmar();
}

// Returns the lines still flagged for one NEGOCIO and clears their flags as it goes. A line handed
// out here is not returned by a later call unless its flag is set again, so the caller has to
// print what it receives.
std::vector<RegLineaFactura> DAO_Comandas::getLineasComanda(const QString& Negocio, const QString& idMesa,
                                                            long long IdFactura, bool remoto, int) {
    // The two flags are separate queues: "C" rows are the ones getMesasComandaPorImprimir lists,
    // "X" rows those of getMesasPorImprimir.
    const QString marca = remoto ? QStringLiteral("C") : QStringLiteral("X");
    // The text ends in AND and must be completed by one of the two conditions below. The inner
    // join leaves out lines whose CODIGOAB has no product row, and their flag stays set.
    const QString base = QStringLiteral(
        "SELECT c.IDCOMANDA, c.NOMBREPRODUCTO, c.CANTIDAD, c.MESERO, c.DETALLE FROM Comandas c "
        "INNER JOIN PRODUCTOS p ON c.CODIGOAB = p.CODIGOAB WHERE c.IMPRM = ? AND UPPER(p.NEGOCIO) = UPPER(?) AND ");
    // A nonzero invoice number selects by invoice and ignores idMesa. With 0 the open lines of the
    // account are taken, except those with a value of 0.
    auto rs = IdFactura != 0
                  ? c_.Query(base + QStringLiteral("c.IDFACTURA = ? AND c.CONCEPTO = ? ORDER BY c.IDCOMANDA"), marca, Negocio,
                             IdFactura, kVentas)
                  : c_.Query(base + QStringLiteral("c.IDMESA = ? AND c.ESTADO = ? AND c.VALOR <> 0 ORDER BY c.IDCOMANDA"),
                             marca, Negocio, idMesa, kPendiente);
    std::vector<RegLineaFactura> lineas;
    // The claims are marks on the day's lines: a unit of the day of their own, or part of the
    // ticket's unit that prints them.
    std::optional<UnidadDelDia> unidad;
    if (!rs.Eof()) unidad.emplace(c_);
    for (; !rs.Eof(); rs.MoveNext()) {
        const long long id = rs.Entero(QStringLiteral("IDCOMANDA"));
        // The update that still finds the flag claims the line: another station that read the
        // same line finds it cleared and leaves it out.
        if (c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IMPRM = ? WHERE IDCOMANDA = ? AND IMPRM = ?"), kSinImprimir, id,
                       marca) != 1)
            continue;
        RegLineaFactura l;
        l.IdComanda = static_cast<int>(id);
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        // The quantity is passed on with its stored sign, unlike in CargarPreFactura.
        l.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        l.Mesero = rs.Texto(QStringLiteral("MESERO"));
        l.Detalle = rs.Texto(QStringLiteral("DETALLE"));
        lineas.push_back(std::move(l));
    }
    if (unidad) unidad->confirmar();
    return lineas;
}

// Clears the flag whatever letter it holds, so a row listed by getPendienteEliminar leaves that
// list too.
void DAO_Comandas::DesmarcarImpresionComanda(long long idcomanda) {
    UnidadDelDia unidad(c_);
    c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IMPRM = ? WHERE IDCOMANDA = ?"), kSinImprimir, idcomanda);
    unidad.confirmar();
}

// Only reads: the accounts stay listed until getLineasComanda, called with `remoto`, clears their
// "C" flags. There is no filter on ESTADO, so lines that are no longer open count as well.
QStringList DAO_Comandas::getMesasComandaPorImprimir() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IMPRM = ? GROUP BY IDMESA ORDER BY IDMESA"),
                       QStringLiteral("C"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Texto(QStringLiteral("IDMESA"));
    return r;
}

// Works in two steps: it collects the delivery accounts with a flagged marker row, then claims
// each one and returns those it won.
QStringList DAO_Comandas::getCuentasDomicilioPorImprimir() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IMPRM = ? AND NOMBREPRODUCTO = ? GROUP BY IDMESA "
                                      "ORDER BY IDMESA"),
                       QStringLiteral("X"), kMarcaPreFactura);
    QStringList domicilios;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString mesa = rs.Texto(QStringLiteral("IDMESA"));
        // The account type is derived from IDMESA in code, so the query cannot filter by it.
        if (TipoDeCuenta(mesa) == TipoCuenta::Domicilio) domicilios << mesa;
    }
    QStringList r;
    // The relay asks often and mostly finds nothing: a unit of the day is opened only for claims,
    // marks on the day's lines.
    if (domicilios.isEmpty()) return r;
    UnidadDelDia unidad(c_);
    for (const QString& mesa : std::as_const(domicilios)) {
        // The flag is tested again in the update, so an account whose flag was cleared since the
        // read changes no rows and is left out. The test is > 0 because one account can have
        // several marker rows.
        if (c_.Ejecutar(QStringLiteral("UPDATE Comandas SET IMPRM = ? WHERE NOMBREPRODUCTO = ? AND IDMESA = ? AND IMPRM = ?"),
                       kSinImprimir, kMarcaPreFactura, mesa, QStringLiteral("X")) > 0)
            r << mesa;
    }
    unidad.confirmar();
    return r;
}

// Lists accounts with "X" rows that are still open and leaves the flags as they are.
QStringList DAO_Comandas::getMesasPorImprimir() {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE IMPRM = ? AND ESTADO = ? GROUP BY IDMESA "
                                      "ORDER BY IDMESA"),
                       QStringLiteral("X"), kPendiente);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Texto(QStringLiteral("IDMESA"));
    return r;
}

// Returns the rows flagged "E" in entry order, without changing them.
std::vector<long long> DAO_Comandas::getPendienteEliminar() {
    auto rs = c_.Query(QStringLiteral("SELECT IDCOMANDA FROM Comandas WHERE IMPRM = ? ORDER BY IDCOMANDA"), QStringLiteral("E"));
    std::vector<long long> r;
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs.Entero(QStringLiteral("IDCOMANDA")));
    return r;
}
