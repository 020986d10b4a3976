// The bill of an open account or of a paid invoice of the day, piece by piece and as a whole.
#include "DAO_Comandas.h"
#include "base/TipoCuenta.h"
#include "base/MonedaPorcentaje.h"
#include "base/PropinaSugerida.h"
#include "base/RepartoImpuestos.h"
#include "ComunComandas.h"

#include "base/EstadoCompartido.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/DAO_XX0100.h"
#include "base/LineaFacturaLeida.h"
#include "base/EstadosRegistro.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "parties/DAO_Terceros.h"

#include <functional>
#include <optional>

namespace {

using estados::kPendiente;
const QString& kVentasFactura = conceptos::kVentas;
const QString& kCaja = conceptos::kCajaRecibido;
const QString& kRecibidoVentas = conceptos::kRecibidoVentas;

// A line whose product was deleted from the catalogue still belongs to the bill: the join
// with the products only adds the category.
const char* const kLineasAgrupadas =
    "SELECT C.IMPX AS impx, SUM(C.IMPVR) AS impvr, C.CODIGOAB AS codigoAB, SUM(C.CANTIDAD) AS CANT, SUM(C.VALOR) AS VAL, "
    "C.NOMBREPRODUCTO AS nombreproducto, MAX(C.IDCOMANDA) AS id, '' AS DETALLE, '0' AS DESCUENTO, MAX(C.HORA) AS HR, "
    "COALESCE(P.CATEGORIA, '') AS CATEGORIA, SUM(C.BIMP) AS B, "
    // A line grouped from several users' rows belongs to none of them.
    "CASE WHEN MIN(C.NICK) = MAX(C.NICK) THEN MIN(C.NICK) ELSE '' END AS NICK "
    "FROM Comandas C LEFT JOIN PRODUCTOS P ON P.CODIGOAB = C.CODIGOAB WHERE C.IDMESA = ? AND %1 "
    "GROUP BY C.NOMBREPRODUCTO, C.CODIGOAB, C.IMPX, COALESCE(P.CATEGORIA, '') ORDER BY MAX(C.IDCOMANDA)";
const char* const kLineasDetalle =
    "SELECT C.IMPX AS impx, C.IMPVR AS impvr, C.CODIGOAB AS codigoAB, C.CANTIDAD AS CANT, C.VALOR AS VAL, "
    "C.NOMBREPRODUCTO AS nombreproducto, C.IDCOMANDA AS id, C.DETALLE AS DETALLE, C.DETALLE1 AS DESCUENTO, C.HORA AS HR, "
    "COALESCE(P.CATEGORIA, '') AS CATEGORIA, C.BIMP AS B, C.NICK AS NICK "
    "FROM Comandas C LEFT JOIN PRODUCTOS P ON P.CODIGOAB = C.CODIGOAB WHERE C.IDMESA = ? AND %1 ORDER BY C.IDCOMANDA";

// The reads of a bill, each spelt once: its reader runs it, and the whole bill sends them ahead together.
plataforma::Lectura LecturaFacturaLineas(const QString& Mesa, int IdFactura) {
    const QString filtro = IdFactura == 0 ? QStringLiteral("C.ESTADO = ? AND C.VALOR <> 0")
                                          : QStringLiteral("C.IDFACTURA = ? AND C.CONCEPTO = ?");
    const QString sql = QString::fromLatin1(Estado().AgruparProductosCuenta ? kLineasAgrupadas : kLineasDetalle).arg(filtro);
    return IdFactura == 0 ? plataforma::Lectura{sql, {Mesa, kPendiente}}
                          : plataforma::Lectura{sql, {Mesa, IdFactura, kVentasFactura}};
}

plataforma::Lectura LecturaFacturaRecibido(int IdFactura, const QString& Mesa) {
    if (Mesa.isEmpty())
        return {QStringLiteral("SELECT DETALLE2 FROM Comandas WHERE CONCEPTO = ? AND NOMBREPRODUCTO = ? AND IDFACTURA = ?"),
                {kCaja, kRecibidoVentas, IdFactura}};
    return {QStringLiteral("SELECT DETALLE2 FROM Comandas WHERE CONCEPTO = ? AND NOMBREPRODUCTO = ? AND IDMESA = ? AND IDFACTURA = ?"),
            {kCaja, kRecibidoVentas, Mesa, IdFactura}};
}

plataforma::Lectura LecturaFacturaPagos(int IdFactura, const QString& Mesa) {
    const QString base = QStringLiteral("SELECT HORA, NOMBREPRODUCTO, DETALLE, VALOR FROM Comandas WHERE CONCEPTO = ? AND VALOR <> 0 "
                                        "AND IDFACTURA = ?");
    if (Mesa.isEmpty()) return {base + QStringLiteral(" ORDER BY IDCOMANDA"), {kCaja, IdFactura}};
    return {base + QStringLiteral(" AND IDMESA = ? ORDER BY IDCOMANDA"), {kCaja, IdFactura, Mesa}};
}

plataforma::Lectura LecturaFacturaEfectivo(int IdFactura) {
    return {QStringLiteral("SELECT DETALLE2, DETALLE1 FROM Comandas WHERE DETALLE = ? AND CONCEPTO = ? AND IDFACTURA = ? "
                           "ORDER BY IDCOMANDA"),
            {medios::kEfectivo, kCaja, IdFactura}};
}

plataforma::Lectura LecturaFacturaImpuestos(int IdFactura, const QString& Mesa) {
    const QString base = QStringLiteral("SELECT IMPX AS IMPUESTO, SUM(BIMP) AS BASE, SUM(IMPVR) AS IVA FROM Comandas "
                                        "WHERE IMPX <> '' AND IDFACTURA = ? AND NOMBREPRODUCTO <> ?");
    if (Mesa.isEmpty()) return {base + QStringLiteral(" GROUP BY IMPX ORDER BY IMPX"), {IdFactura, DAO_Comandas::RegistroControl()}};
    return {base + QStringLiteral(" AND IDMESA = ? GROUP BY IMPX ORDER BY IMPX"), {IdFactura, DAO_Comandas::RegistroControl(), Mesa}};
}

plataforma::Lectura LecturaFacturaPersonas(const QString& Mesa, int IdFactura) {
    if (IdFactura < 1)
        return {QStringLiteral("SELECT DETALLE2 FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND ESTADO = ?"),
                {kVentasFactura, Mesa, kPendiente}};
    return {QStringLiteral("SELECT DETALLE2 FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND IDFACTURA = ?"),
            {kVentasFactura, Mesa, IdFactura}};
}

plataforma::Lectura LecturaFacturaMesero(int IdFactura) {
    return {QStringLiteral("SELECT MESERO, NOMBREPRODUCTO FROM Comandas WHERE TRIM(MESERO) <> '' AND IDFACTURA = ? AND NOMBREPRODUCTO <> ? "
                           "ORDER BY IDCOMANDA LIMIT 1"),
            {IdFactura, DAO_Comandas::RegistroControl()}};
}

// The first and the last hour of a stay. An open account's stay is its open lines': a table or
// a counter number serves many accounts a day, and the earlier ones, paid, are not this one's.
std::pair<plataforma::Lectura, plataforma::Lectura> LecturasFacturaPermanencia(const QString& Mesa, int IdFactura) {
    if (IdFactura < 1)
        return {{QStringLiteral("SELECT HORA FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA LIMIT 1"),
                 {kVentasFactura, Mesa, kPendiente}},
                {QStringLiteral("SELECT HORA FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND ESTADO = ? "
                                "ORDER BY IDCOMANDA DESC LIMIT 1"),
                 {kVentasFactura, Mesa, kPendiente}}};
    return {{QStringLiteral("SELECT HORA FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND IDFACTURA = ? "
                            "ORDER BY IDCOMANDA LIMIT 1"),
             {kVentasFactura, Mesa, IdFactura}},
            {QStringLiteral("SELECT HORA FROM Comandas WHERE CONCEPTO = ? AND IDMESA = ? AND IDFACTURA = ? "
                            "ORDER BY IDCOMANDA DESC LIMIT 1"),
             {kCaja, Mesa, IdFactura}}};
}

plataforma::Lectura LecturaFacturaFecha(int IdFactura, const QString& Mesa) {
    if (Mesa.isEmpty())
        return {QStringLiteral("SELECT FECHA FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? ORDER BY IDCOMANDA LIMIT 1"),
                {IdFactura, DAO_Comandas::RegistroControl()}};
    return {QStringLiteral("SELECT FECHA FROM Comandas WHERE IDFACTURA = ? AND IDMESA = ? ORDER BY IDCOMANDA LIMIT 1"),
            {IdFactura, Mesa}};
}

plataforma::Lectura LecturaFacturaHora(int IdFactura, const QString& Mesa) {
    if (Mesa.isEmpty())
        return {QStringLiteral("SELECT HORA FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? ORDER BY IDCOMANDA DESC LIMIT 1"),
                {IdFactura, DAO_Comandas::RegistroControl()}};
    return {QStringLiteral("SELECT HORA FROM Comandas WHERE IDFACTURA = ? AND IDMESA = ? ORDER BY IDCOMANDA DESC LIMIT 1"),
            {IdFactura, Mesa}};
}

plataforma::Lectura LecturaFacturaCliente(int IdFactura, const QString& Mesa) {
    if (Mesa.isEmpty())
        return {QStringLiteral("SELECT TERCERO FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ?"), {IdFactura, DAO_Comandas::RegistroControl()}};
    return {QStringLiteral("SELECT TERCERO FROM Comandas WHERE IDFACTURA = ? AND IDMESA = ?"), {IdFactura, Mesa}};
}

plataforma::Lectura LecturaFacturaDescuento(int IdFactura) {
    return {QStringLiteral("SELECT VALOR FROM ComanCyG WHERE NOMBREPRODUCTO = ? AND IDFACTURA = ? ORDER BY IDCOMANDA LIMIT 1"),
            {conceptos::kDescuentosVentas, QString::number(IdFactura)}};
}

// Minutes of the day of a stored time, or -1 when it is none.
int MinutoDelDia(const QString& hora) {
    const QTime t = LeerHora(hora);
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

// The rows of a paid invoice that its bill's received amount, payments, change, guests, staff
// member, stay, customer, date, hour and delivery details come from, in one read when the
// invoice's account is named: each of those facts then takes the rows its own rule names
// (DeLaCuenta, Es...), where it was a read of its own before, and a sale's bill costs the server
// one statement instead of eleven. An open account's bill, or an invoice named
// without its account, reads each fact on its own.
bool FilasEnUnaLectura(int IdFactura, const QString& Mesa) { return IdFactura >= 1 && !Mesa.isEmpty(); }

plataforma::Lectura LecturaFilasFactura(int IdFactura) {
    return {QStringLiteral("SELECT IDMESA, CONCEPTO, NOMBREPRODUCTO, DETALLE, DETALLE1, DETALLE2, VALOR, HORA, FECHA, TERCERO, MESERO "
                           "FROM Comandas WHERE IDFACTURA = ? ORDER BY IDCOMANDA"),
            {IdFactura}};
}

// Which of the invoice's rows a fact takes; none: every row of the fact's own read.
using Filtro = std::function<bool(const Recordset&)>;

bool Igual(const Recordset& rs, const QString& campo, const QString& valor) {
    // As the database compares text: without regard to letter case.
    return rs.Texto(campo).compare(valor, Qt::CaseInsensitive) == 0;
}
bool EsDeCaja(const Recordset& rs) { return Igual(rs, QStringLiteral("CONCEPTO"), kCaja); }
bool EsDeVenta(const Recordset& rs) { return Igual(rs, QStringLiteral("CONCEPTO"), kVentasFactura); }
bool EsRecibido(const Recordset& rs) { return EsDeCaja(rs) && Igual(rs, QStringLiteral("NOMBREPRODUCTO"), kRecibidoVentas); }
bool EsPago(const Recordset& rs) {
    // As VALOR <> 0: a row without a value is no payment.
    const QVariant v = rs.Campo(QStringLiteral("VALOR"));
    return EsDeCaja(rs) && !v.isNull() && v.toDouble() != 0;
}
bool EsEfectivo(const Recordset& rs) { return EsDeCaja(rs) && Igual(rs, QStringLiteral("DETALLE"), medios::kEfectivo); }
// A row naming the staff member: as TRIM(MESERO) <> '' and NOMBREPRODUCTO <> the control row's.
bool EsDeMesero(const Recordset& rs) {
    const QString mesero = rs.Texto(QStringLiteral("MESERO"));
    return std::any_of(mesero.cbegin(), mesero.cend(), [](QChar c) { return c != u' '; }) && !rs.EsNulo(QStringLiteral("NOMBREPRODUCTO")) &&
           !Igual(rs, QStringLiteral("NOMBREPRODUCTO"), DAO_Comandas::RegistroControl());
}
// The rows of the invoice's own account (another account may share its number) that `f` takes.
Filtro DeLaCuenta(const QString& mesa, Filtro f = {}) {
    return [mesa, f = std::move(f)](const Recordset& rs) { return Igual(rs, QStringLiteral("IDMESA"), mesa) && (!f || f(rs)); };
}

template <class Hacer>
void Recorrer(Recordset& rs, const Filtro& filtro, Hacer&& hacer) {
    if (rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (!filtro || filtro(rs)) hacer(rs);
}

// The largest amount received written on the invoice's receipt rows.
Moneda PagoRecibido(Recordset& rs, const Filtro& filtro) {
    Moneda mayor;
    bool alguno = false;
    Recorrer(rs, filtro, [&](Recordset& r) {
        Moneda m;
        if (!Moneda::DesdeTexto(r.Texto(QStringLiteral("DETALLE2")), &m)) m = Moneda();
        if (!alguno || m > mayor) mayor = m;
        alguno = true;
    });
    return mayor;
}

std::vector<RegPagoFactura> PagosFactura(Recordset& rs, const Filtro& filtro) {
    std::vector<RegPagoFactura> r;
    Recorrer(rs, filtro, [&](Recordset& f) {
        RegPagoFactura p;
        p.Nombre = f.Texto(QStringLiteral("NOMBREPRODUCTO")).mid(14) + u' ' + f.Texto(QStringLiteral("DETALLE"));
        const Moneda v = Moneda::DesdeVariant(f.Campo(QStringLiteral("VALOR")));
        p.Valor = v < Moneda() ? -v : v;
        p.Hora = f.Texto(QStringLiteral("HORA"));
        r.push_back(std::move(p));
    });
    return r;
}

int PersonasFactura(Recordset& rs, const Filtro& filtro) {
    double s = 0;
    Recorrer(rs, filtro, [&](Recordset& f) { s += ValorNumerico(f.Texto(QStringLiteral("DETALLE2"))); });
    return static_cast<int>(s);
}

// The hour of the first (or the last) row a filter takes; none when it takes none.
std::optional<QString> HoraDeFila(Recordset& rs, const Filtro& filtro, bool ultima) {
    std::optional<QString> hora;
    Recorrer(rs, filtro, [&](Recordset& f) {
        if (!hora || ultima) hora = f.Texto(QStringLiteral("HORA"));
    });
    return hora;
}

// From the first order hour to the last order hour of an open account, or to the last payment
// hour of an invoice, in table order; a stay across midnight wraps.
int MinutosEstancia(const std::optional<QString>& desde, const std::optional<QString>& hasta) {
    if (!desde && !hasta) return 0;
    const int e = desde ? MinutoDelDia(*desde) : 0;
    int v = hasta ? MinutoDelDia(*hasta) : 0;
    if (v < e) v += 1440;
    return v - e;
}

// The date of the invoice's first row.
std::optional<QDate> FechaFactura(Recordset& rs, const Filtro& filtro) {
    std::optional<QDate> fecha;
    Recorrer(rs, filtro, [&](Recordset& f) {
        if (!fecha) fecha = f.Fecha(QStringLiteral("FECHA"));
    });
    return fecha;
}

// The hour of the invoice's last row.
QString HoraFactura(Recordset& rs, const Filtro& filtro) {
    QString hora = QStringLiteral("00:00:00");
    Recorrer(rs, filtro, [&](Recordset& f) {
        hora = f.EsNulo(QStringLiteral("HORA")) ? QStringLiteral("00:00:00") : f.Texto(QStringLiteral("HORA"));
    });
    return hora;
}

// The largest customer id as a number: text order would put "9" above "10".
int ClienteFactura(Recordset& rs, const Filtro& filtro) {
    double mayor = 0;
    Recorrer(rs, filtro, [&](Recordset& f) { mayor = std::max(mayor, ValorNumerico(f.Texto(QStringLiteral("TERCERO")))); });
    return static_cast<int>(mayor);
}

// The staff member of the invoice's first row that names one.
QString MeseroDeFilas(Recordset& rs) {
    std::optional<QString> mesero;
    Recorrer(rs, EsDeMesero, [&](Recordset& f) {
        if (!mesero) mesero = f.Texto(QStringLiteral("MESERO"));
    });
    return mesero.value_or(QStringLiteral("NN"));
}

// The change given, written beside the first cash receipt that records the amount tendered.
Moneda CambioDeFilas(Recordset& rs, const Filtro& filtro) {
    std::optional<Moneda> cambio;
    Recorrer(rs, filtro, [&](Recordset& f) {
        if (cambio || !EsNumerico(f.Texto(QStringLiteral("DETALLE2")))) return;
        Moneda m;
        cambio = Moneda::DesdeTexto(f.Texto(QStringLiteral("DETALLE1")), &m) ? m : Moneda();
    });
    return cambio.value_or(Moneda());
}

// A fact of an invoice's bill by its rule `regla`: over the invoice's rows of its own account that
// `cuales` takes (`filas` when the bill read them already), or over the fact's own read `propia`,
// every row of which counts. One place decides which rows a fact is taken from.
template <class Regla>
auto DeFilas(clsConnAdmin& c, Recordset* filas, int IdFactura, const QString& Mesa, const plataforma::Lectura& propia,
             Filtro cuales, Regla regla) {
    if (FilasEnUnaLectura(IdFactura, Mesa)) {
        const Filtro deLaCuenta = DeLaCuenta(Mesa, std::move(cuales));
        if (filas) return regla(*filas, deLaCuenta);
        const auto lectura = LecturaFilasFactura(IdFactura);
        auto rs = c.QueryLista(lectura.sql, lectura.parametros);
        return regla(rs, deLaCuenta);
    }
    auto rs = c.QueryLista(propia.sql, propia.parametros);
    return regla(rs, Filtro());
}

} // namespace

std::vector<RegLineaFactura> DAO_Comandas::CargarLineasFactura(const QString& Mesa, int IdFactura) {
    const auto lectura = LecturaFacturaLineas(Mesa, IdFactura);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    std::vector<RegLineaFactura> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        l.Cantidad = rs.Real(QStringLiteral("CANT"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL")));
        l.NombreProducto = rs.Texto(QStringLiteral("nombreproducto"));
        l.CodigoAB = rs.Texto(QStringLiteral("codigoAB"));
        l.ImpX = rs.Texto(QStringLiteral("impx"));
        l.ImpVr = Moneda::DesdeVariant(rs.Campo(QStringLiteral("impvr")));
        l.IdComanda = static_cast<int>(rs.Entero(QStringLiteral("id")));
        l.Detalle = rs.Texto(QStringLiteral("DETALLE"));
        const QString d = rs.Texto(QStringLiteral("DESCUENTO"));
        l.Descuento = EsNumerico(d) ? d : QStringLiteral("0");
        l.Hora = rs.Texto(QStringLiteral("HR"));
        l.Categoria = rs.Texto(QStringLiteral("CATEGORIA"));
        l.BImp = Moneda::DesdeVariant(rs.Campo(QStringLiteral("B")));
        l.Nick = rs.Texto(QStringLiteral("NICK"));
        r.push_back(std::move(l));
    }
    return r;
}

QString DAO_Comandas::getMesaFactura(int IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA FROM Comandas WHERE (CONCEPTO = ? OR CONCEPTO = ?) AND IDFACTURA = ? "
                                      "ORDER BY IDCOMANDA LIMIT 1"),
                       kVentasFactura, kCaja, IdFactura);
    return rs.Eof() ? QString() : rs.Texto(QStringLiteral("IDMESA"));
}

QString DAO_Comandas::getIdFacturaMesa(const QString& Mesa) {
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA FROM Comandas WHERE CONCEPTO = ? AND ESTADO = ? AND IDMESA = ? "
                                      "ORDER BY IDCOMANDA LIMIT 1"),
                       kVentasFactura, kPendiente, Mesa);
    return QString::number(rs.Eof() ? 0 : rs.Entero(QStringLiteral("IDFACTURA")));
}

Moneda DAO_Comandas::getPagoFactura(int IdFactura, const QString& Mesa, Recordset* filas) {
    return DeFilas(c_, filas, IdFactura, Mesa, LecturaFacturaRecibido(IdFactura, Mesa), EsRecibido, PagoRecibido);
}

std::vector<RegPagoFactura> DAO_Comandas::getPagosFactura(int IdFactura, const QString& Mesa, Recordset* filas) {
    return DeFilas(c_, filas, IdFactura, Mesa, LecturaFacturaPagos(IdFactura, Mesa), EsPago, PagosFactura);
}

Moneda DAO_Comandas::getEfectivoRecibido(int IdFactura, Recordset* filas) {
    // Of any account of the invoice's number, as its own read takes it.
    if (filas) return CambioDeFilas(*filas, EsEfectivo);
    const auto lectura = LecturaFacturaEfectivo(IdFactura);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    return CambioDeFilas(rs, {});
}

std::vector<RegImpuestoFactura> DAO_Comandas::getImpuestosFactura(int IdFactura, const QString& Mesa, Moneda restante,
                                                                  Moneda subtotal, Moneda descuento) {
    // An unpaid bill with a discount splits it as its invoice will: line by line.
    if (restante > Moneda() && !subtotal.EsCero() && descuento > Moneda()) {
        const QString base = QStringLiteral("SELECT IMPX, VALOR, BIMP, IMPVR, DETALLE1 FROM Comandas "
                                            "WHERE CONCEPTO = ? AND IDFACTURA = ? AND NOMBREPRODUCTO <> ?");
        auto rs = Mesa.isEmpty() ? c_.Query(base + QStringLiteral(" ORDER BY IMPX, IDCOMANDA"), kVentasFactura, IdFactura, RegistroControl())
                                 : c_.Query(base + QStringLiteral(" AND IDMESA = ? ORDER BY IMPX, IDCOMANDA"), kVentasFactura, IdFactura,
                                            RegistroControl(), Mesa);
        return RepartoImpuestosLineas(rs, descuento, restante, true);
    }
    const auto lectura = LecturaFacturaImpuestos(IdFactura, Mesa);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    std::vector<RegImpuestoFactura> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegImpuestoFactura t;
        t.Impuesto = rs.Texto(QStringLiteral("IMPUESTO"));
        t.Base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BASE")));
        t.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IVA")));
        r.push_back(std::move(t));
    }
    return r;
}

std::vector<RegImpuestoFactura> DAO_Comandas::RepartoImpuestosLineas(plataforma::Recordset& rs, Moneda descuento, Moneda neto,
                                                                     bool conClase) {
    std::vector<LineaReparto> lineas;
    Moneda deLineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaReparto l;
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        l.Base = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP")));
        l.Impuesto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        if (!Moneda::DesdeTexto(rs.Texto(QStringLiteral("DETALLE1")), &l.Descuento)) l.Descuento = Moneda();
        if (l.Descuento > Moneda()) deLineas += l.Descuento;
        l.Clase = rs.Texto(QStringLiteral("IMPX"));
        lineas.push_back(std::move(l));
    }
    EscalarPorDescuentos(lineas, descuento, deLineas, neto);
    std::vector<RegImpuestoFactura> r;
    for (const ImpuestoRepartido& i : SumarPorClase(lineas)) {
        // A line without a tax kind is left out, as the invoice leaves it.
        if (conClase && i.Clase.isEmpty()) continue;
        RegImpuestoFactura t;
        t.Impuesto = i.Clase;
        t.Base = i.Base;
        t.Valor = i.Impuesto;
        r.push_back(std::move(t));
    }
    return r;
}

int DAO_Comandas::getPersonasFactura(const QString& Mesa, int IdFactura, Recordset* filas) {
    return DeFilas(c_, filas, IdFactura, Mesa, LecturaFacturaPersonas(Mesa, IdFactura), EsDeVenta, PersonasFactura);
}

QString DAO_Comandas::MeseroFactura(int IdFactura, Recordset* filas) {
    // Of any account of the invoice's number, as its own read takes it.
    if (filas) return MeseroDeFilas(*filas);
    const auto lectura = LecturaFacturaMesero(IdFactura);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    return MeseroDeFilas(rs);
}

int DAO_Comandas::getPermanenciaFactura(const QString& Mesa, int IdFactura, Recordset* filas) {
    if (FilasEnUnaLectura(IdFactura, Mesa)) {
        std::optional<Recordset> propias;
        if (!filas) {
            const auto lectura = LecturaFilasFactura(IdFactura);
            filas = &propias.emplace(c_.QueryLista(lectura.sql, lectura.parametros));
        }
        return MinutosEstancia(HoraDeFila(*filas, DeLaCuenta(Mesa, EsDeVenta), false), HoraDeFila(*filas, DeLaCuenta(Mesa, EsDeCaja), true));
    }
    const auto [desde, hasta] = LecturasFacturaPermanencia(Mesa, IdFactura);
    auto primera = c_.QueryLista(desde.sql, desde.parametros);
    auto ultima = c_.QueryLista(hasta.sql, hasta.parametros);
    return MinutosEstancia(HoraDeFila(primera, {}, false), HoraDeFila(ultima, {}, true));
}

QDate DAO_Comandas::getFechaCuenta(int IdFactura, const QString& Mesa, Recordset* filas) {
    if (IdFactura != 0)
        if (const auto fecha = DeFilas(c_, filas, IdFactura, Mesa, LecturaFacturaFecha(IdFactura, Mesa), {}, FechaFactura)) return *fecha;
    return Comandas::FechaTrabajoEstado();
}

QString DAO_Comandas::getHoraFactura(int IdFactura, const QString& Mesa, Recordset* filas) {
    if (IdFactura == 0) return Comandas::HoraTexto();
    return DeFilas(c_, filas, IdFactura, Mesa, LecturaFacturaHora(IdFactura, Mesa), {}, HoraFactura);
}

int DAO_Comandas::IdCLienteFactura(int IdFactura, const QString& Mesa, Recordset* filas) {
    return DeFilas(c_, filas, IdFactura, Mesa, LecturaFacturaCliente(IdFactura, Mesa), {}, ClienteFactura);
}

QString DAO_Comandas::Mesero(const QString& Mesa) {
    auto rs = c_.Query(QStringLiteral("SELECT MESERO FROM Comandas WHERE IDMESA = ? AND ESTADO = ? ORDER BY IDCOMANDA LIMIT 1"), Mesa,
                       kPendiente);
    return rs.Eof() ? QStringLiteral("NN") : rs.Texto(QStringLiteral("MESERO"));
}

int DAO_Comandas::NumeroPersonasFacturas(int IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT DETALLE2 FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO <> ? ORDER BY IDCOMANDA LIMIT 1"),
                       IdFactura, RegistroControl());
    if (rs.Eof()) return 0;
    return static_cast<int>(ValorNumerico(QStringLiteral("0") + rs.Texto(QStringLiteral("DETALLE2"))));
}

std::vector<RegLineaFactura> DAO_Comandas::getDetalleFactura(int IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT CANTIDAD, VALOR, NOMBREPRODUCTO, IDMESA, ESPECIE, HORA FROM Comandas WHERE IDFACTURA = ? "
                                      "AND NOMBREPRODUCTO <> ? ORDER BY IDCOMANDA"),
                       IdFactura, RegistroControl());
    std::vector<RegLineaFactura> r;
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(LeerLineaFactura(rs));
    return r;
}

RegLineaFactura DAO_Comandas::getHorasFactura(int IdFactura, const QString& Mesa) {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, HORA FROM Comandas WHERE IDFACTURA = ? AND IDMESA = ? ORDER BY IDCOMANDA DESC LIMIT 1"),
                       IdFactura, Mesa);
    RegLineaFactura l;
    if (!rs.Eof()) {
        l.IdMesa = rs.Texto(QStringLiteral("IDMESA"));
        l.Hora = rs.Texto(QStringLiteral("HORA"));
    }
    return l;
}

RegTercero DAO_Comandas::getClienteDomicilio(int IdFactura) {
    auto rs = c_.Query(QStringLiteral("SELECT IDMESA, TERCERO FROM Comandas WHERE CONCEPTO = ? AND IDFACTURA = ? ORDER BY IDCOMANDA"),
                       kVentasFactura, IdFactura);
    for (; !rs.Eof(); rs.MoveNext())
        if (TipoDeCuenta(rs.Texto(QStringLiteral("IDMESA"))) == TipoCuenta::Domicilio)
            return DAO_Terceros().getTercero(static_cast<int>(ValorNumerico(rs.Texto(QStringLiteral("TERCERO")))));
    return {};
}

// The discount booked for an invoice in the day journal (0 when none).
Moneda DAO_Comandas::DescuentoFactura(int IdFactura) {
    const auto lectura = LecturaFacturaDescuento(IdFactura);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    if (rs.Eof()) return {};
    const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return v < Moneda() ? -v : v;
}

std::vector<plataforma::Lectura> DAO_Comandas::LecturasFactura(int IdFactura, const QString& Mesa, Moneda Descuento,
                                                               int clientePrevisto, bool conAjustesImpresos,
                                                               bool descuentoConocido) {
    std::vector<plataforma::Lectura> juntas{LecturaFacturaLineas(Mesa, IdFactura), LecturaFacturaImpuestos(IdFactura, Mesa)};
    const bool unaLectura = FilasEnUnaLectura(IdFactura, Mesa);
    if (unaLectura) {
        juntas.push_back(LecturaFilasFactura(IdFactura));
    } else {
        juntas.push_back(LecturaFacturaMesero(IdFactura));
        const auto [desde, hasta] = LecturasFacturaPermanencia(Mesa, IdFactura);
        for (auto l : {LecturaFacturaRecibido(IdFactura, Mesa), LecturaFacturaPagos(IdFactura, Mesa), LecturaFacturaPersonas(Mesa, IdFactura),
                       desde, hasta, LecturaFacturaCliente(IdFactura, Mesa), Comandas::LecturaDetalleDomicilio(Mesa, IdFactura)})
            juntas.push_back(std::move(l));
    }
    // The customer's record goes ahead for the customer the caller expects on the bill: when the
    // lines name another, it is read on its own.
    // No customer (0) has no record to read.
    if (clientePrevisto > 0) juntas.push_back(DAO_Terceros::LecturaTercero(clientePrevisto));
    if (Descuento.EsCero() && !descuentoConocido) juntas.push_back(LecturaFacturaDescuento(IdFactura));
    if (IdFactura != 0 && !unaLectura) {
        juntas.push_back(LecturaFacturaEfectivo(IdFactura));
        juntas.push_back(LecturaFacturaFecha(IdFactura, Mesa));
        juntas.push_back(LecturaFacturaHora(IdFactura, Mesa));
    }
    if (conAjustesImpresos) juntas.push_back(DAO_XX0100::LecturaAjustesImpresos());
    return juntas;
}

plataforma::Lectura DAO_Comandas::CondicionPagosCubrenFactura(int IdFactura, const QString& Mesa, bool lineasEscritas,
                                                               bool diaComprobado) {
    // Values are stored as reals: a difference under half the money's smallest unit is none. The
    // invoice's rows under the account are read once, on the number's index, for the lines, the
    // payments and whether there are lines at all: a payment that takes its number at the commit
    // checks this while other stations wait for the invoice counter.
    plataforma::Lectura l{
        QStringLiteral("SELECT CASE WHEN ABS(s.ventas - COALESCE((SELECT ABS(VALOR) FROM ComanCyG WHERE NOMBREPRODUCTO = ? "
                       "AND IDFACTURA = ? ORDER BY IDCOMANDA LIMIT 1), 0) - s.pagos) < ?%2%1 THEN 1 ELSE 0 END "
                       "FROM (SELECT COALESCE(SUM(CASE WHEN CONCEPTO = ? THEN VALOR END), 0) AS ventas, "
                       "COALESCE(SUM(CASE WHEN CONCEPTO = ? AND NOMBREPRODUCTO = ? THEN ABS(VALOR) END), 0) AS pagos, "
                       "COUNT(CASE WHEN CONCEPTO = ? THEN 1 END) AS lineas FROM Comandas WHERE IDFACTURA = ? AND IDMESA = ?) s"),
        {conceptos::kDescuentosVentas, QString::number(IdFactura), 0.5 / Moneda::kEscala}};
    // The day it is paid in is still the database's (DAO_Comandas::ExigirDiaAbierto tells why not).
    QString enElDia;
    if (!diaComprobado) {
        const auto dia = LecturaDiaPosterior();
        l.parametros << dia.parametros;
        enElDia = QStringLiteral(" AND NOT EXISTS (%1)").arg(dia.sql);
    }
    l.parametros << kVentasFactura << kCaja << kRecibidoVentas << kVentasFactura << IdFactura << Mesa;
    // Lines written in the payment's unit are there under the invoice's numbers too: lines whose
    // statement took other numbers than the ones foreseen leave the bill without them.
    l.sql = l.sql.arg(lineasEscritas ? QStringLiteral(" AND s.lineas > 0") : QString(), enElDia);
    return l;
}

RegFactura DAO_Comandas::CargarFactura(int& IdFactura, QString& Mesa, Moneda Descuento, int clientePrevisto,
                                       bool conAjustesImpresos) {
    const auto& e = Estado();
    if (Mesa.isEmpty()) Mesa = getMesaFactura(IdFactura);
    if (IdFactura == 0 && e.NumeracionCuentasAbiertas) IdFactura = getIdFacturaMesa(Mesa).toInt();
    // Every read of the bill whose text and values are known now leaves in one round trip.
    const LecturasAnticipadas anticipadas(c_, LecturasFactura(IdFactura, Mesa, Descuento, clientePrevisto, conAjustesImpresos));
    return FacturaLeida(IdFactura, Mesa, Descuento, conAjustesImpresos);
}

RegFactura DAO_Comandas::FacturaLeida(int IdFactura, const QString& Mesa, Moneda Descuento, bool conAjustesImpresos,
                                      bool descuentoConocido) {
    RegFactura F;
    if (conAjustesImpresos) F.AjustesImpresion = DAO_XX0100::AjustesFactura(c_);
    F.Mesa = Mesa;
    F.IdFactura = IdFactura;
    F.Lineas = CargarLineasFactura(Mesa, IdFactura);
    F.Descuento = Descuento.EsCero() && !descuentoConocido ? DescuentoFactura(IdFactura) : Descuento;
    // The invoice's rows in one read where they can be: each fact below takes its own from them.
    std::optional<Recordset> filas;
    if (FilasEnUnaLectura(IdFactura, Mesa)) {
        const auto lectura = LecturaFilasFactura(IdFactura);
        filas = c_.QueryLista(lectura.sql, lectura.parametros);
    }
    Recordset* deFactura = filas ? &*filas : nullptr;
    F.ValorRecibido = getPagoFactura(IdFactura, Mesa, deFactura);
    // The taxes of an unpaid invoice scale by what the discount leaves of the subtotal.
    Moneda restante;
    const bool hayLineas = !F.Lineas.empty();
    if (hayLineas) {
        for (const auto& l : F.Lineas) F.Subtotal += l.Valor;
        // A discount on lines that sum to 0 leaves the taxes unscaled.
        if (F.Descuento > Moneda() && !F.Subtotal.EsCero()) restante = F.Subtotal - F.Descuento;
        F.Total = F.Subtotal - F.Descuento;
    }
    F.Pagos = getPagosFactura(IdFactura, Mesa, deFactura);
    if (!F.Pagos.empty()) {
        F.Pagada = true;
        // The means of a credit sale: only the sale payments name it (a tip row comes first).
        for (const auto& p : F.Pagos)
            if (p.Nombre.startsWith(QStringLiteral(" ventas ")) && p.Nombre.contains(QStringLiteral("Credito"))) {
                F.MedioCredito = p.Nombre.trimmed().mid(7);
                break;
            }
        // A row pays the tip or the delivery by its own name, whatever its means is called: a
        // means named after deliveries still pays the sale.
        const QString propina = conceptos::kRecibidoPropinas.mid(14) + u' ';
        const QString domicilio = conceptos::kRecibidoDomicilio.mid(14) + u' ';
        for (const auto& p : F.Pagos) {
            if (p.Nombre.contains(medios::kEfectivo)) F.Efectivo += p.Valor;
            if (p.Nombre.startsWith(propina) || p.Nombre.startsWith(domicilio))
                F.PagosPropinaDomicilio += p.Valor;
            else
                F.PagosVentas += p.Valor;
        }
        F.EfectivoDetalle = getEfectivoRecibido(IdFactura, deFactura);
        F.Efectivo += F.EfectivoDetalle;
        restante = Moneda();  // a paid invoice's lines already carry the discounted figures
    }
    F.Impuestos = getImpuestosFactura(IdFactura, Mesa, restante, F.Subtotal, F.Descuento);
    F.Personas = getPersonasFactura(Mesa, IdFactura, deFactura);
    F.Mesero = MeseroFactura(IdFactura, deFactura);
    F.Permanencia = getPermanenciaFactura(Mesa, IdFactura, deFactura);
    F.Fecha = ModuleUtilidades::FechaTexto(getFechaCuenta(IdFactura, Mesa, deFactura));
    F.Hora = getHoraFactura(IdFactura, Mesa, deFactura);
    for (const auto& l : F.Lineas)
        if (l.NombreProducto == QStringLiteral("GROUPON")) ++F.cntGroupones;
    if (hayLineas) {
        std::vector<LineaServicio> lineas;
        for (const auto& l : F.Lineas) lineas.push_back({l.Valor, l.ImpVr, l.Categoria});
        F.PropinaSugerida = PropinaSugerida(lineas, PoliticaServicio::DeConfiguracion(Mesa));
    }
    F.Cliente = DAO_Terceros(c_).getTercero(IdCLienteFactura(IdFactura, Mesa, deFactura));
    F.DetalleDomicilio = filas ? Comandas::DetalleDomicilio(*filas, DeLaCuenta(Mesa, EsDeVenta)) : getDetalleDomicilio(Mesa, IdFactura);
    return F;
}
