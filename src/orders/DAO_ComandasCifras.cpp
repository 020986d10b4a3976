// The day's figures from the open orders: sales, receipts by kind and means, tips, products
// sold, the cash that should be in the till, invoices by sales class and taxes. Read only.
#include "DAO_Comandas.h"
#include "SaldoCaja.h"
#include "base/ImpuestosFacturas.h"
#include "base/TipoCuenta.h"
#include "ComunComandas.h"
#include "catalog/ComunCatalogo.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/TablaCruzada.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "base/LineasDelDia.h"
#include "platform/ErrorBD.h"

#include <algorithm>
#include <map>

namespace {
const QString& kVentasCifras = conceptos::kVentas;
using conceptos::kCajaRecibido;
using conceptos::kRecibidoVentas;
using conceptos::kRecibidoPropinas;
using conceptos::kRecibidoDomicilio;
const QString kMesa = QStringLiteral("Ventas A La Mesa");
const QString kMostrador = QStringLiteral("Ventas Mostrador");
const QString kDomicilios = QStringLiteral("Ventas Domicilios");

// Seconds of the service day: hours before 05:00 come after the evening.
int SegundoServicio(const QTime& t) {
    const int s = t.msecsSinceStartOfDay() / 1000;
    return t.hour() < 5 ? s + 24 * 3600 : s;
}

// The rows a figure keeps: those written after the hour in the service day, seconds included.
// No hour, or "00:00:00" (the hand-over's "since the day began"), keeps every row.
class FiltroHora {
public:
    explicit FiltroHora(const QString& hora) {
        const QTime t = LeerHora(hora);
        activo_ = t.isValid() && t != QTime(0, 0);
        if (activo_) limite_ = SegundoServicio(t);
    }
    bool Pasa(const QString& horaFila) const {
        if (!activo_) return true;
        const QTime h = LeerHora(horaFila);
        return h.isValid() && SegundoServicio(h) > limite_;
    }

private:
    bool activo_ = false;
    int limite_ = 0;
};

// The sum of VALOR of the rows that pass the hour filter.
Moneda Suma(plataforma::Recordset rs, const FiltroHora& filtro) {
    Moneda s;
    for (; !rs.Eof(); rs.MoveNext())
        if (filtro.Pasa(rs.Texto(QStringLiteral("HORA")))) s += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    return s;
}

QString ClaseVenta(const QString& idMesa) {
    switch (TipoDeCuenta(idMesa)) {
    case TipoCuenta::Mostrador: return kMostrador;
    case TipoCuenta::Domicilio: return kDomicilios;
    default: return kMesa;
    }
}
} // namespace

Moneda DAO_Comandas::VentasPorFacturar() {
    auto rs = c_.Query(QStringLiteral("SELECT SUM(ABS(VALOR)) AS precio FROM Comandas WHERE CONCEPTO = ? AND ESTADO = ?"), kVentasCifras,
                       estados::kPendiente);
    return rs.Eof() ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("precio")));
}

Moneda DAO_Comandas::totalEfectivo(const QString& Hora) {
    if (Hora.isEmpty())
        return Suma(c_.Query(QStringLiteral("SELECT VALOR, HORA FROM Comandas WHERE CONCEPTO = ? AND ESPECIE = ?"), kVentasCifras,
                                 medios::kEfectivo),
                        FiltroHora({})).Abs();
    return Suma(c_.Query(QStringLiteral("SELECT VALOR, HORA FROM Comandas WHERE NOMBREPRODUCTO = ? AND ESPECIE = ?"), kRecibidoVentas,
                             medios::kEfectivo),
                    FiltroHora(Hora)).Abs();
}

// Card receipts for sales, with or without an hour: the payment rows, as the hour form reads.
Moneda DAO_Comandas::totalTarjeta(const QString& Hora) {
    return Suma(c_.Query(QStringLiteral("SELECT VALOR, HORA FROM Comandas WHERE NOMBREPRODUCTO = ? AND ESPECIE = ?"), kRecibidoVentas,
                             medios::kTarjeta),
                    FiltroHora(Hora)).Abs();
}

double DAO_Comandas::cantidadVendida(const QString& Nombre) {
    auto rs = c_.Query(QStringLiteral("SELECT SUM(CANTIDAD) AS numero FROM Comandas WHERE NOMBREPRODUCTO = ?"), Nombre);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("numero"));
}

RegTotalesMedio DAO_Comandas::totalPropinas(const QString& Hora) {
    const FiltroHora filtro(Hora);
    RegTotalesMedio r;
    auto rs = c_.Query(QStringLiteral("SELECT ESPECIE, VALOR, HORA FROM Comandas WHERE NOMBREPRODUCTO = ?"), kRecibidoPropinas);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!filtro.Pasa(rs.Texto(QStringLiteral("HORA")))) continue;
        const QString especie = rs.Texto(QStringLiteral("ESPECIE"));
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        if (medios::EsEfectivo(especie)) r.Efectivo += v;
        else if (especie == medios::kTarjeta) r.Tarjeta += v;
    }
    r.Efectivo = r.Efectivo.Abs();
    r.Tarjeta = r.Tarjeta.Abs();
    return r;
}

// Lines of products no longer in the catalogue still count: the list must add up to the sales.
// The day's lines are grouped alone and only the groups meet the catalogue for their category: a
// code names at most one product, so its category splits no group, and a few hundred groups meet
// it instead of every line of the day. They meet it in one join, not in a lookup of its own per
// group (on a server each lookup a walk down the case-blind index of codes).
plataforma::Lectura DAO_Comandas::LecturaVentasProductos() {
    const QString grupos = QStringLiteral("(SELECT CODIGOAB, NOMBREPRODUCTO AS nombre, SUM(ABS(CANTIDAD)) AS numero, SUM(ABS(VALOR)) AS precio "
                                          "FROM Comandas WHERE CONCEPTO = ? AND VALOR <> 0 GROUP BY CODIGOAB, NOMBREPRODUCTO) V");
    const QString orden = SegundaConfiguracion().AgrupaVentasLinea ? QStringLiteral("CATEGORIA, V.nombre, V.CODIGOAB")
                                                                   : QStringLiteral("V.nombre, V.CODIGOAB");
    return {QStringLiteral("SELECT V.CODIGOAB, V.nombre, V.numero, V.precio, COALESCE(P.CATEGORIA, '') AS CATEGORIA FROM ") + grupos +
                QStringLiteral(" LEFT JOIN PRODUCTOS P ON P.CODIGOAB = V.CODIGOAB ORDER BY ") + orden,
            {kVentasCifras}};
}

std::vector<RegLineaFactura> DAO_Comandas::getVentasProductos(const QString&) {
    const plataforma::Lectura lectura = LecturaVentasProductos();
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    std::vector<RegLineaFactura> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        const QString codigo = rs.Texto(QStringLiteral("CODIGOAB"));
        l.Codigo = EsNumerico(codigo) ? static_cast<int>(ValorNumerico(codigo)) : 0;
        l.Cantidad = rs.Real(QStringLiteral("numero"));
        l.NombreProducto = rs.Texto(QStringLiteral("nombre"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("precio")));
        l.CategoriaProducto = rs.Texto(QStringLiteral("CATEGORIA"));
        r.push_back(std::move(l));
    }
    return r;
}

plataforma::Recordset DAO_Comandas::ProductosMeseros(const QString& Negocio) {
    const QString filtro = Negocio.isEmpty() ? QString() : QStringLiteral(" AND NEGOCIO = ?");
    QVariantList p{kVentasCifras};
    if (!Negocio.isEmpty()) p << Negocio;
    auto filas = c_.QueryLista(QStringLiteral("SELECT NOMBREPRODUCTO, COALESCE(NICK, '') AS NICK, SUM(CANTIDAD) AS NUMERO FROM Comandas "
                                              "WHERE CONCEPTO = ?%1 GROUP BY NOMBREPRODUCTO, COALESCE(NICK, '') "
                                              "ORDER BY NOMBREPRODUCTO").arg(filtro),
                               p);
    auto cruz = ModuleRecordSet::TablaCruzada(filas, QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("NICK"), QStringLiteral("NUMERO"),
                                              QStringLiteral("NOMBREPRODUCTO"));
    // The product's total goes second, before the waiters' columns.
    plataforma::ResultadoConsulta datos;
    datos.columnas << QStringLiteral("NOMBREPRODUCTO") << QStringLiteral("TOTAL");
    for (int i = 1; i < cruz.FieldCount(); ++i) datos.columnas << cruz.FieldName(i);
    for (; !cruz.Eof(); cruz.MoveNext()) {
        plataforma::Fila f{cruz.Campo(0), 0.0};
        double total = 0;
        for (int i = 1; i < cruz.FieldCount(); ++i) {
            f.push_back(cruz.Campo(i));
            total += cruz.Campo(i).toDouble();
        }
        f[1] = total;
        datos.filas.push_back(std::move(f));
    }
    return plataforma::Recordset(nullptr, std::move(datos), {}, {});
}

// The day's receipts by what was received and how; with `soloEfectivo` only those in cash.
plataforma::Lectura DAO_Comandas::LecturaResumenCaja(bool soloEfectivo) {
    QString sql = QStringLiteral("SELECT NOMBREPRODUCTO, CASE WHEN COALESCE(DETALLE, '') = '' THEN COALESCE(ESPECIE, '') ELSE DETALLE END "
                                 "AS CONCEPTO, SUM(ABS(VALOR)) AS VAL FROM Comandas WHERE CONCEPTO = ? AND VALOR < 0");
    QVariantList p{kCajaRecibido};
    if (soloEfectivo) {
        sql += QStringLiteral(" AND DETALLE = ?");
        p << medios::kEfectivo;
    }
    sql += QStringLiteral(" GROUP BY NOMBREPRODUCTO, CASE WHEN COALESCE(DETALLE, '') = '' THEN COALESCE(ESPECIE, '') ELSE DETALLE END "
                          "ORDER BY NOMBREPRODUCTO DESC, 2");
    return {sql, p};
}

std::vector<RegLineaFactura> DAO_Comandas::getResumenCaja(bool soloEfectivo) {
    const plataforma::Lectura lectura = LecturaResumenCaja(soloEfectivo);
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    std::vector<RegLineaFactura> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaFactura l;
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO")).mid(15);
        l.Detalle = rs.Texto(QStringLiteral("CONCEPTO"));
        l.Valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL")));
        r.push_back(std::move(l));
    }
    return r;
}

// The till's cash by the one rule of which rows move it.
std::vector<plataforma::Lectura> DAO_Comandas::LecturasSaldoActual() { return LecturasSaldoCaja(); }

Moneda DAO_Comandas::saldoActual() {
    // The reads go together: on a server one round trip instead of three.
    const LecturasAnticipadas juntas(c_, LecturasSaldoCaja());
    return LeerSaldoCaja(c_).Total();
}

namespace {

// One sale line of a paid invoice, as the invoice list reads it.
struct LineaFacturada {
    int idFactura = 0;
    QString mesa;
    QVariant valor, bimp, impvr;
};

// The lines in invoice order, the lines of an invoice in the order they were written.
std::vector<RegRelacionFactura> RelacionDeLineas(const std::vector<LineaFacturada>& lineas, bool agrupa) {
    const bool comun = PrimeraConfiguracion().Regimen == QLatin1String("Comun");
    // One row per invoice and account number, as the invoices are grouped.
    std::map<std::pair<int, double>, RegRelacionFactura> facturas;
    for (const auto& l : lineas) {
        RegRelacionFactura& f = facturas[{l.idFactura, ValorNumerico(l.mesa)}];
        f.IdFactura = l.idFactura;
        f.Mesa = ClaseVenta(l.mesa);
        const Moneda valor = Moneda::DesdeVariant(l.valor);
        const Moneda impuesto = Moneda::DesdeVariant(l.impvr);
        f.Total += valor;
        // The tax the sale charged on the line (Catalogo::ImpuestoDeVenta), whatever the regime,
        // on the base the line keeps: a discount lowered both, while the value stays as sold.
        f.Base += Catalogo::BaseLineaVenta(l.bimp, valor, impuesto);
        f.Impuesto += impuesto;
    }
    std::vector<RegRelacionFactura> r;
    for (auto& [clave, f] : facturas) {
        if (!comun) f.Total = f.Total.Abs();
        // Base and tax as the invoice shows them: the list's totals add up its invoices.
        const auto [base, impuesto] = BaseImpuestoFactura(f.Base, f.Impuesto);
        f.Base = base;
        f.Impuesto = impuesto;
        r.push_back(f);
    }
    if (agrupa)
        std::stable_sort(r.begin(), r.end(), [](const RegRelacionFactura& a, const RegRelacionFactura& b) { return a.Mesa < b.Mesa; });
    return r;
}

std::vector<RegMovimientoRvent> ClasificacionDe(const std::vector<RegRelacionFactura>& relacion) {
    std::vector<RegMovimientoRvent> r;
    for (const auto& f : relacion) {
        if (r.empty() || r.back().NombreProducto != f.Mesa) {
            RegMovimientoRvent m;
            m.Concepto = conceptos::kClasificacionVentas;
            m.NombreProducto = f.Mesa;
            m.Fecha = Comandas::FechaTrabajoEstado();
            r.push_back(m);
        }
        auto& m = r.back();
        m.Cantidad += 1;
        m.Valor += f.Total;
        m.SubTotal += f.Base;
    }
    return r;
}

} // namespace

std::vector<RegRelacionFactura> DAO_Comandas::RelacionFaturas(bool agrupa) {
    auto rs = c_.Query(QStringLiteral("SELECT IDFACTURA, IDMESA, VALOR, BIMP, IMPVR FROM Comandas WHERE IDFACTURA <> 0 AND ESTADO = ? "
                                      "AND CONCEPTO = ? ORDER BY IDFACTURA, IDCOMANDA"),
                       estados::kCancelado, kVentasCifras);
    std::vector<LineaFacturada> lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas.push_back({static_cast<int>(rs.Entero(QStringLiteral("IDFACTURA"))), rs.Texto(QStringLiteral("IDMESA")),
                          rs.Campo(QStringLiteral("VALOR")), rs.Campo(QStringLiteral("BIMP")), rs.Campo(QStringLiteral("IMPVR"))});
    return RelacionDeLineas(lineas, agrupa);
}

std::vector<RegMovimientoRvent> DAO_Comandas::getClasificacionVentas() { return ClasificacionDe(RelacionFaturas(true)); }

std::vector<RegMovimientoRvent> DAO_Comandas::getClasificacionVentas(const std::vector<LineaDelDia>& dia) {
    // The paid invoices' lines in the order the query above sorts them: by invoice, then as written.
    std::vector<const LineaDelDia*> facturadas;
    for (const auto& l : dia)
        if (l.facturada) facturadas.push_back(&l);
    std::stable_sort(facturadas.begin(), facturadas.end(),
                     [](const LineaDelDia* a, const LineaDelDia* b) { return a->idFactura < b->idFactura; });
    std::vector<LineaFacturada> lineas;
    lineas.reserve(facturadas.size());
    for (const LineaDelDia* l : facturadas) lineas.push_back({static_cast<int>(l->idFactura), l->mesa, l->valor, l->bimp, l->impvr});
    return ClasificacionDe(RelacionDeLineas(lineas, true));
}

// Lines without a tax kind ("", "0", "Ninguno") stay out; every real kind counts, one-digit
// rates included.
plataforma::Lectura DAO_Comandas::LecturaImpuestosVentas() {
    return {QStringLiteral("SELECT IDFACTURA, IMPX, BIMP, IMPVR FROM Comandas "
                           "WHERE CONCEPTO = ? AND ESTADO = ? AND COALESCE(IMPX, '') NOT IN (?, ?, ?) AND BIMP IS NOT NULL "
                           "ORDER BY IMPX, IDFACTURA, IDCOMANDA"),
            {ValorSql(kVentasCifras), ValorSql(estados::kCancelado), ValorSql(QString()), ValorSql(QStringLiteral("0")),
             ValorSql(QStringLiteral("Ninguno"))}};
}

std::vector<RegImpuestoFactura> DAO_Comandas::getImpuestosVentas() {
    const plataforma::Lectura lectura = LecturaImpuestosVentas();
    auto rs = c_.QueryLista(lectura.sql, lectura.parametros);
    // Each invoice's tax as the invoice shows it: the day's figures add up the invoices.
    SumaImpuestosFacturas suma;
    for (; !rs.Eof(); rs.MoveNext())
        suma.Agregar(rs.Texto(QStringLiteral("IDFACTURA")), rs.Texto(QStringLiteral("IMPX")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))),
                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR"))));
    return suma.PorClase();
}

namespace {
QString MensajeRecibido(clsConnAdmin& c, const QString& nombre, const QString& vacio) {
    auto rs = c.Query(QStringLiteral("SELECT ESPECIE, SUM(VALOR) AS VAL FROM Comandas WHERE NOMBREPRODUCTO = ? AND (ESPECIE = ? OR ESPECIE = ?) "
                                     "GROUP BY NOMBREPRODUCTO, ESPECIE ORDER BY ESPECIE"),
                      nombre, medios::kEfectivo, medios::kTarjeta);
    if (rs.Eof()) return vacio;
    QString texto;
    for (; !rs.Eof(); rs.MoveNext())
        texto += rs.Texto(QStringLiteral("ESPECIE")) + QStringLiteral("  ") +
                 FormatoPesos(Moneda::DesdeVariant(rs.Campo(QStringLiteral("VAL"))), 2) + QStringLiteral("\r\n");
    return texto;
}
} // namespace

QString DAO_Comandas::MensajePropinas() {
    return MensajeRecibido(c_, kRecibidoPropinas, QStringLiteral("No hay propinas registradas"));
}

QString DAO_Comandas::MensajeDomicilios() {
    return MensajeRecibido(c_, kRecibidoDomicilio, QStringLiteral("No hay domicilios registradas"));
}

plataforma::Recordset DAO_Comandas::ListaFacturasCredito() {
    return c_.Query(QStringLiteral("SELECT C.IDFACTURA, C.IDEMPLEADO, T.NOMBRE, C.NOMBRE AS EMPLEADO FROM CXPG C "
                                   "INNER JOIN TERCEROS T ON T.IDTERCERO = C.IDEMPLEADO "
                                   "WHERE length(COALESCE(C.IDFACTURA, '')) > 0 AND C.FECHA = ? ORDER BY C.IDCOMANDA"),
                    Comandas::FechaTrabajoEstado());
}
