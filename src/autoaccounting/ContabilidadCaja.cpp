// The frame of the cash office's accounting routines, the day voucher from the account map
// and the notes voucher with its audit row.
#include "ContabilidadCaja.h"

#include "base/CensoDelDia.h"
#include "base/ConceptosFila.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"
#include "base/SesionUsuarioBase.h"
#include "base/MediosPago.h"
#include "platform/MotorSqlite.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace autocontable;

namespace {

// The account map's accounts of a concept and/or case, in the map's stored order.
struct FilaMapa {
    QString detalle, cuenta;
};
struct FilaRvent {
    QString concepto, nombre;
    Moneda valor;
};

// While the day voucher is made its many questions to the account map and to the date's result
// rows are answered from one read of each: on a server every read is a round trip, and the
// voucher writes neither table.
struct LeidoDelComprobante {
    clsConnAdmin* c = nullptr;
    struct Mapa {
        QVariant concepto, detalle;
        FilaMapa fila;
    };
    std::vector<Mapa> mapa;
    QDate fecha;
    QStringList conceptosRvent;
    struct Rvent {
        QVariant concepto, nombre;
        FilaRvent fila;
    };
    std::vector<Rvent> rvent;
};
thread_local LeidoDelComprobante* leido = nullptr;

// As SQL's "columna = ?" on a text column: a Null column equals nothing, and letter case does
// not count (the comparison of the engines' text columns).
bool IgualSql(const QVariant& columna, const QString& valor) {
    return !columna.isNull() && plataforma::CompararSinMayusculas(columna.toString(), valor) == 0;
}

std::vector<FilaMapa> Mapa(clsConnAdmin& c, const QString& concepto, const QString& detalle) {
    if (leido && leido->c == &c) {
        std::vector<FilaMapa> filas;
        for (const auto& m : leido->mapa)
            if ((concepto.isNull() || IgualSql(m.concepto, concepto)) && (detalle.isNull() || IgualSql(m.detalle, detalle)))
                filas.push_back(m.fila);
        return filas;
    }
    QString sql = QStringLiteral("SELECT Detalle, CodigoContable FROM XX0101 WHERE 1 = 1");
    QVariantList p;
    if (!concepto.isNull()) {
        sql += QStringLiteral(" AND Concepto = ?");
        p << concepto;
    }
    if (!detalle.isNull()) {
        sql += QStringLiteral(" AND Detalle = ?");
        p << detalle;
    }
    sql += QStringLiteral(" ORDER BY COALESCE(Orden, 0), Id");
    std::vector<FilaMapa> filas;
    for (auto rs = c.QueryLista(sql, p); !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("Detalle")), rs.Texto(QStringLiteral("CodigoContable")).trimmed()});
    return filas;
}

std::optional<QString> PrimeraCuenta(clsConnAdmin& c, const QString& concepto, const QString& detalle) {
    const auto f = Mapa(c, concepto, detalle);
    if (f.empty() || f.front().cuenta.isEmpty()) return std::nullopt;
    return f.front().cuenta;
}

// The till's account: the cash row of the sales map, whatever the voucher books on it.
std::optional<QString> CuentaCaja(clsConnAdmin& c) { return PrimeraCuenta(c, QStringLiteral("Ventas Efectivo"), medios::kEfectivo); }

// The account a collected debt is credited to: the collections row of the map whose case is
// the means the debt's invoice was charged to, so that a customer's credit and an employee's
// each leave the account their sale was booked on; the first collections row when the debt
// names no invoice or its means has no row of its own.
std::optional<QString> CuentaCobro(clsConnAdmin& c, const QString& factura) {
    const auto filas = Mapa(c, QStringLiteral("Cobros Clientes"), QString());
    if (!factura.trimmed().isEmpty())
        for (const auto& m : filas)
            if (!m.cuenta.isEmpty() &&
                !c.Query(QStringLiteral("SELECT 1 FROM CONGEN WHERE IDFACTURA = ? AND CONCEPTO = ? AND NOMBREPRODUCTO = ? AND DETALLE = ? LIMIT 1"),
                         factura.trimmed(), conceptos::kCajaRecibido, conceptos::kRecibidoVentas, m.detalle)
                     .Eof())
                return m.cuenta;
    for (const auto& m : filas)
        if (!m.cuenta.isEmpty()) return m.cuenta;
    return std::nullopt;
}

// The account a payment means' money enters: the till's (`caja`) for cash, however the row
// spells it, the means' own row of the card sales otherwise.
std::optional<QString> CuentaDelMedio(clsConnAdmin& c, const QString& medio, const std::optional<QString>& caja) {
    return medios::EsEfectivo(medio) ? caja : PrimeraCuenta(c, QStringLiteral("Ventas Tarjeta"), medio);
}

// The date's result rows of a concept and/or product name, in stored order.
std::vector<FilaRvent> RventDia(clsConnAdmin& c, const QDate& fecha, const QString& concepto, const QString& nombre) {
    if (leido && leido->c == &c && leido->fecha == fecha && !concepto.isNull() && leido->conceptosRvent.contains(concepto)) {
        std::vector<FilaRvent> filas;
        for (const auto& r : leido->rvent)
            if (IgualSql(r.concepto, concepto) && (nombre.isNull() || IgualSql(r.nombre, nombre))) filas.push_back(r.fila);
        return filas;
    }
    QString sql = QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, VALOR FROM Rvent WHERE FECHA = ?");
    QVariantList p{fecha};
    if (!concepto.isNull()) {
        sql += QStringLiteral(" AND CONCEPTO = ?");
        p << concepto;
    }
    if (!nombre.isNull()) {
        sql += QStringLiteral(" AND NOMBREPRODUCTO = ?");
        p << nombre;
    }
    sql += QStringLiteral(" ORDER BY ID");
    std::vector<FilaRvent> filas;
    for (auto rs = c.QueryLista(sql, p); !rs.Eof(); rs.MoveNext())
        filas.push_back({rs.Texto(QStringLiteral("CONCEPTO")), rs.Texto(QStringLiteral("NOMBREPRODUCTO")),
                         Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))});
    return filas;
}

// A partial and a final closing of one date each write their result rows: the voucher of the
// date takes them all.
Moneda Suma(const std::vector<FilaRvent>& filas) {
    Moneda total;
    for (const auto& f : filas) total += f.valor;
    return total;
}

// V > 0 on the debit side, V < 0 as its opposite on the credit side.
std::pair<Moneda, Moneda> DebitoSiPositivo(Moneda v) {
    if (v > Moneda()) return {v, Moneda()};
    if (v < Moneda()) return {Moneda(), -v};
    return {};
}
std::pair<Moneda, Moneda> DebitoSiNegativo(Moneda v) {
    if (v < Moneda()) return {-v, Moneda()};
    if (v > Moneda()) return {Moneda(), v};
    return {};
}

// Reads the account map and the date's result rows of the concepts `cuales` once; while it lives, Mapa
// and RventDia on that connection answer from them.
class LecturaDelComprobante {
public:
    LecturaDelComprobante(clsConnAdmin& c, const QDate& fecha, const QStringList& cuales) {
        datos_.c = &c;
        for (auto rs = c.Query(QStringLiteral("SELECT Concepto, Detalle, CodigoContable FROM XX0101 ORDER BY COALESCE(Orden, 0), Id"));
             !rs.Eof(); rs.MoveNext())
            datos_.mapa.push_back({rs.Campo(QStringLiteral("Concepto")), rs.Campo(QStringLiteral("Detalle")),
                                   {rs.Texto(QStringLiteral("Detalle")), rs.Texto(QStringLiteral("CodigoContable")).trimmed()}});
        datos_.fecha = fecha;
        datos_.conceptosRvent = cuales;
        for (auto rs = c.QueryLista(QStringLiteral("SELECT CONCEPTO, NOMBREPRODUCTO, VALOR FROM Rvent WHERE FECHA = ? AND CONCEPTO IN (%1) "
                                                   "ORDER BY ID")
                                        .arg(conceptos::Marcas(cuales)),
                                    conceptos::Valores(cuales, {fecha}));
             !rs.Eof(); rs.MoveNext())
            datos_.rvent.push_back({rs.Campo(QStringLiteral("CONCEPTO")), rs.Campo(QStringLiteral("NOMBREPRODUCTO")),
                                    {rs.Texto(QStringLiteral("CONCEPTO")), rs.Texto(QStringLiteral("NOMBREPRODUCTO")),
                                     Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))}});
        anterior_ = leido;
        leido = &datos_;
    }
    ~LecturaDelComprobante() { leido = anterior_; }
    LecturaDelComprobante(const LecturaDelComprobante&) = delete;
    LecturaDelComprobante& operator=(const LecturaDelComprobante&) = delete;

private:
    LeidoDelComprobante datos_;
    LeidoDelComprobante* anterior_ = nullptr;
};

} // namespace

bool TerceroEsEmpleado(clsConnAdmin& c, const QString& mesero) {
    bool ok = false;
    const int id = mesero.section(u' ', -1).toInt(&ok);
    if (!ok || id <= 0) return false;
    auto rs = c.Query(QStringLiteral("SELECT EMPLEADO FROM TERCEROS WHERE IDTERCERO = ?"), id);
    return !rs.Eof() && rs.Entero(QStringLiteral("EMPLEADO")) != 0;
}

QString CuentaNominaPorPagar(clsConnAdmin& c) {
    return PrimeraCuenta(c, QStringLiteral("Nomina"), QStringLiteral("Comisiones por Pagar")).value_or(QString::fromLatin1(kCuentaNominaPorPagar));
}

QString CuentaTerceroCaja(clsConnAdmin& c, const MovimientoTerceroCaja& m) {
    const bool comision = m.conceptoEntrada.trimmed().compare(QString::fromLatin1(kConceptoComision), Qt::CaseInsensitive) == 0;
    if (m.liquidacion) {
        // Paying what was owed: a commission leaves the payroll payable, anything else the
        // suppliers' account; money taken in settles a customer's debt.
        if (m.valor < Moneda()) {
            // One of the staff is paid off her pay, whatever the entries were for (a fee, a
            // bonus): never off the suppliers' account.
            if (comision || m.empleado) return CuentaNominaPorPagar(c);
            for (const auto& f : Mapa(c, QStringLiteral("Proveedores"), QString()))
                if (!medios::MueveCaja(f.detalle) && !f.cuenta.isEmpty()) return f.cuenta;
            return QStringLiteral("220101001");
        }
        return CuentaCobro(c, QString()).value_or(QStringLiteral("130505001"));
    }
    // Outside any entry: what came in is owed back; what went out is owed by the third party, or
    // by a staff member, out of what is owed to them.
    if (m.prestamoCliente)
        return PrimeraCuenta(c, QStringLiteral("Control de Terceros"), QStringLiteral("Prestamos a Clientes"))
            .value_or(QString::fromLatin1(kCuentaPrestamosClientes));
    if (m.valor > Moneda())
        return PrimeraCuenta(c, QStringLiteral("Control de Terceros"), QStringLiteral("Recibido de Terceros"))
            .value_or(QString::fromLatin1(kCuentaRecibidoTerceros));
    if (m.empleado) return CuentaNominaPorPagar(c);
    return PrimeraCuenta(c, QStringLiteral("Control de Terceros"), QStringLiteral("Anticipos a Terceros"))
        .value_or(QString::fromLatin1(kCuentaAnticiposTerceros));
}

QString CuentaNotaTercero(clsConnAdmin& c, bool comision, long long idtercero) {
    if (comision) return CuentaNominaPorPagar(c);
    auto rs = c.Query(QStringLiteral("SELECT EMPLEADO, PROVEEDOR, CLIENTE FROM TERCEROS WHERE IDTERCERO = ?"), idtercero);
    if (rs.Eof()) return QStringLiteral("220101001");
    if (rs.Entero(QStringLiteral("EMPLEADO")) != 0) return CuentaNominaPorPagar(c);
    // A customer's note moves what she owes: the receivable her payment is collected from.
    if (rs.Entero(QStringLiteral("CLIENTE")) != 0 && rs.Entero(QStringLiteral("PROVEEDOR")) == 0)
        return CuentaCobro(c, QString()).value_or(QStringLiteral("130505001"));
    return QStringLiteral("220101001");
}

ContabilidadCaja::ContabilidadCaja(clsConnAdmin& conexion) : c_(conexion) {}

QDate ContabilidadCaja::Fecha(const QDate& f) const { return f.isValid() ? f : FechaDeTrabajo().FechaSistema; }

void ContabilidadCaja::Linea(const LineaKonta& l, const QString& marca) {
    Escribir(c_, l, marca);
    ++lineas_;
}

ContabilidadCaja::Resultado ContabilidadCaja::EnTransaccion(const std::function<void()>& trabajo) {
    Resultado r;
    lineas_ = 0;
    try {
        // The run's marks and merges are no writes of a working day (FueraDelDia).
        const ExencionDelDia corrida(FueraDelDia::CorridaContable);
        auto tx = c_.Transaccion();
        trabajo();
        tx.confirmar();
        r.ok = true;
        r.lineas = lineas_;
    } catch (const std::exception& e) {
        r.error = QString::fromUtf8(e.what());
    }
    return r;
}

ContabilidadCaja::Resultado ContabilidadCaja::ComprobanteAutomatico(QDate fecha) {
    const QDate f = Fecha(fecha);
    return EnTransaccion([&] { CorrerComprobanteAutomatico(f); });
}

void ContabilidadCaja::CorrerComprobanteAutomatico(const QDate& f) {
    const QString V = NumeroAut(f);
    const QString dia = QString::fromLatin1(kMarcaDia);
    const LecturaDelComprobante lectura(c_, f,
                                        conceptos::PagosTerceros() + QStringList{conceptos::kTrasladoEfectivo, QStringLiteral("Proveedores"),
                                                                                 QStringLiteral("Propinas Efectivo"), QStringLiteral("Propinas Tarjeta"),
                                                                                 conceptos::kRecibidoPropinas, conceptos::kRecibidoDomicilio,
                                                                                 QStringLiteral("Valor Recibido Ventas")});
    // Read once: every line of the voucher that moves the till books on the same account.
    const auto caja = CuentaCaja(c_);
    // A rerun replaces what this routine wrote before; notes stay, as each is posted once. The
    // writes of this voucher whose counts nobody reads leave with its next read on a server.
    c_.Encolar(QStringLiteral("DELETE FROM Konta WHERE NUMEROCOMP = ? AND TIPOCOMP = ? AND RESPONSABLE = ?"), V,
               QString::fromLatin1(kDiario), dia);
    const auto linea = [&](const QString& cuenta, const QString& nombre, std::pair<Moneda, Moneda> lados, const QString& concepto,
                           const QString& marca = QString::fromLatin1(kMarcaDia), QVariant tercero = {}) {
        LineaKonta l;
        l.fecha = f;
        l.numero = V;
        l.codigo = cuenta;
        l.nombre = nombre;
        l.debito = lados.first;
        l.credito = lados.second;
        l.concepto = concepto;
        l.tercero = tercero;
        Linea(l, marca);
    };

    // The day's purchases and expenses and its total sales are no part of this voucher: the
    // closing's own lines under the same number post them (each purchase with its tax and its
    // payment, the sales total on the sales account), and posting them here again would count
    // each of them twice. This voucher adds what the closing does not post: the payments received
    // for the sales, the supplier payments and accounts, the tips and the notes.
    // Third parties' cash by kind: the supplier payments and the staff's advances leave the till
    // or the bank alike.
    for (const QString& kind : {medios::kEfectivo, medios::kCheque}) {
        const auto cuenta = PrimeraCuenta(c_, QStringLiteral("Proveedores"), kind);
        std::vector<FilaRvent> filas;
        for (const QString& concepto : conceptos::PagosTerceros())
            for (auto& r : RventDia(c_, f, concepto, kind)) filas.push_back(std::move(r));
        if (cuenta && !filas.empty()) linea(*cuenta, kind, DebitoSiPositivo(Suma(filas)), kind);
    }
    // What those payments settled, one line per settlement of the day: money paid out settles
    // a debt to a third party (a supplier, a commission), money taken in a debt of a customer
    // (a sale on credit collected).
    // The third party's side is the one rule CuentaTerceroCaja keeps: a settlement (account 88)
    // pays its entry's account, money handed over or received outside any entry is an advance.
    for (auto rs = c_.QueryLista(QStringLiteral("SELECT IDMESA, MESERO, ESPECIE, VALOR, DETALLE, CONCEPTO FROM CONGEN WHERE FECHA = ? "
                                                "AND %1 AND CONCEPTO IN (%2) ORDER BY IDCOMANDA")
                                     .arg(conceptos::CondicionNoVentas(), conceptos::Marcas(conceptos::PagosTerceros())),
                                 conceptos::Valores(conceptos::PagosTerceros(), {f}));
         !rs.Eof(); rs.MoveNext()) {
        const QString especie = rs.Texto(QStringLiteral("ESPECIE"));
        // Only what the lines by kind above took from the till or the bank.
        const bool contado = medios::MueveCaja(especie) &&
                             PrimeraCuenta(c_, QStringLiteral("Proveedores"), especie).has_value();
        const Moneda v = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        if (!contado || v.EsCero()) continue;
        const QString tercero = rs.Texto(QStringLiteral("MESERO"));
        MovimientoTerceroCaja m;
        m.liquidacion = rs.Texto(QStringLiteral("IDMESA")).trimmed() == QLatin1String("88");
        m.conceptoEntrada = rs.Texto(QStringLiteral("DETALLE"));
        m.empleado = TerceroEsEmpleado(c_, tercero);
        m.prestamoCliente = rs.Texto(QStringLiteral("CONCEPTO")) == conceptos::kPrestamosClientes;
        m.valor = v;
        linea(CuentaTerceroCaja(c_, m), tercero, DebitoSiNegativo(v), rs.Texto(QStringLiteral("CONCEPTO")) + u' ' + especie);
    }
    // Customers' money received, by the means it came in: the means' account takes it. What
    // settled a debt (a settlement of the third parties' accounts, account 88) pays the account
    // that debt was booked on, one line per settlement; the rest (deposits, prepaid top-ups) is
    // owed to the customers as advances. A deposit applied to an invoice is posted as that
    // invoice's payment, so only money received counts beyond the till. A prepaid top-up is
    // owed on the account its consumption will spend (the prepaid means' own), so that the two
    // meet on one account.
    const QString anticipos =
        PrimeraCuenta(c_, conceptos::kAbonosClientes, QString()).value_or(QString::fromLatin1(kCuentaAnticiposClientes));
    const QString anticiposPrepago = PrimeraCuenta(c_, QStringLiteral("Ventas Tarjeta"), medios::kPrePago).value_or(anticipos);
    struct Abono {
        bool liquidacion;
        QString mesero, factura;
        Moneda valor;
        // The entry's third party, kept as "name id" by the writer.
        bool prepago() const { return !liquidacion && mesero.section(u' ', -1).toInt() == medios::kTerceroPrePago; }
    };
    // The day's rows by means, the till first, the other means in the order they came.
    std::vector<std::pair<QString, std::vector<Abono>>> porMedio{{medios::kEfectivo, {}}};
    for (auto rs = c_.Query(QStringLiteral("SELECT IDMESA, MESERO, ESPECIE, IDFACTURA, VALOR FROM CONGEN WHERE FECHA = ? AND %1 "
                                           "AND CONCEPTO = ? ORDER BY IDCOMANDA")
                                .arg(conceptos::CondicionNoVentas()),
                            f, conceptos::kAbonosClientes);
         !rs.Eof(); rs.MoveNext()) {
        const QString medio = rs.Texto(QStringLiteral("ESPECIE"));
        const Abono a{rs.Texto(QStringLiteral("IDMESA")) == QLatin1String("88"), rs.Texto(QStringLiteral("MESERO")),
                      rs.Texto(QStringLiteral("IDFACTURA")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")))};
        if (!medios::EsEfectivo(medio) && a.valor <= Moneda()) continue;
        auto grupo = std::find_if(porMedio.begin(), porMedio.end(), [&](const auto& g) { return g.first == medio; });
        if (grupo == porMedio.end()) grupo = porMedio.insert(porMedio.end(), {medio, {}});
        grupo->second.push_back(a);
    }
    for (const auto& [medio, filas] : porMedio) {
        const bool efectivo = medios::EsEfectivo(medio);
        const auto cuentaMedio = CuentaDelMedio(c_, medio, caja);
        Moneda total, cobrado, prepago;
        for (const auto& a : filas) {
            total += a.valor;
            if (a.prepago()) prepago += a.valor;
        }
        // A means the map does not name still owes the deposit to its customer: the money's side
        // falls to the difference line, which the closing reports, instead of vanishing unbooked.
        if (total.EsCero()) continue;
        for (const auto& a : filas) {
            if (!a.liquidacion || a.valor.EsCero()) continue;
            const auto cuenta = CuentaCobro(c_, a.factura);
            if (!cuenta) continue;
            cobrado += a.valor;
            linea(*cuenta, a.mesero, DebitoSiNegativo(a.valor), conceptos::kAbonosClientes);
        }
        if (cuentaMedio)
            linea(*cuentaMedio, efectivo ? conceptos::kAbonosClientes : conceptos::kAbonosClientes + u' ' + medio, DebitoSiPositivo(total),
                  conceptos::kAbonosClientes);
        if (!prepago.EsCero())
            linea(anticiposPrepago, QStringLiteral("Saldos Pre-Pago"), DebitoSiNegativo(prepago), conceptos::kAbonosClientes);
        if (!(total - cobrado - prepago).EsCero())
            linea(anticipos, QStringLiteral("Anticipos de Clientes"), DebitoSiNegativo(total - cobrado - prepago),
                  conceptos::kAbonosClientes);
    }
    // Cash moved out of the till or into it: the till gives or takes it, the account the map
    // names for the transfers takes or gives it. The closing keeps the day's net by means.
    if (caja) {
        const auto filas = RventDia(c_, f, conceptos::kTrasladoEfectivo, medios::kEfectivo);
        const auto destino = PrimeraCuenta(c_, conceptos::kTrasladoEfectivo, QString());
        if (!filas.empty() && destino) {
            const Moneda total = Suma(filas);
            linea(*caja, conceptos::kTrasladoEfectivo, DebitoSiPositivo(total), conceptos::kTrasladoEfectivo);
            linea(*destino, conceptos::kTrasladoEfectivo, DebitoSiNegativo(total), conceptos::kTrasladoEfectivo);
        }
    }
    // Supplier accounts of the day.
    if (const auto cuenta = PrimeraCuenta(c_, QStringLiteral("Proveedores"), QString()))
        for (const auto& r : RventDia(c_, f, QStringLiteral("Proveedores"), QString()))
            linea(*cuenta, r.nombre, DebitoSiNegativo(r.valor), r.nombre);
    // Tips: the first map row is the tips account, the second its counter account.
    const auto propinas = [&](const QString& concepto, const QString& detalle) {
        const auto mapa = Mapa(c_, concepto, QString());
        const auto cuentaDe = [&](size_t i) -> QString {
            return i < mapa.size() && mapa[i].detalle == detalle ? mapa[i].cuenta : QString();
        };
        const QString t1 = cuentaDe(0), t2 = cuentaDe(1);
        if (t1.isEmpty() || t2.isEmpty()) return;
        for (const auto& r : RventDia(c_, f, concepto, QString())) {
            linea(t1, QStringLiteral("Propinas"), DebitoSiNegativo(r.valor), r.nombre);
            linea(t2, r.nombre, DebitoSiPositivo(r.valor), r.nombre);
        }
    };
    propinas(QStringLiteral("Propinas Efectivo"), QStringLiteral("Valor Recibido Efectivo"));
    propinas(QStringLiteral("Propinas Tarjeta"), QStringLiteral("Valor Recibido Tarjeta"));
    // Tips and delivery fees paid with the bills: the closing keeps them by payment means (the
    // means in the row's name, the amount received as a negative value). The means' account
    // takes the money as it takes the sales' receipts; the staff's tips account or the
    // delivery income account owes or earns it.
    const auto recibidoAparte = [&](const QString& concepto, const std::function<std::optional<QString>(const QString&)>& contrapartida,
                                    const QString& nombre) {
        for (const auto& r : RventDia(c_, f, concepto, QString())) {
            const auto medio = CuentaDelMedio(c_, r.nombre, caja);
            const auto otra = contrapartida(r.nombre);
            if (!medio || !otra) continue;
            linea(*medio, nombre + u' ' + r.nombre, DebitoSiNegativo(r.valor), r.concepto);
            linea(*otra, nombre + u' ' + r.nombre, DebitoSiPositivo(r.valor), r.concepto);
        }
    };
    recibidoAparte(
        conceptos::kRecibidoPropinas,
        [&](const QString& medio) {
            const bool efectivo = medios::EsEfectivo(medio);
            return PrimeraCuenta(c_, efectivo ? QStringLiteral("Propinas Efectivo") : QStringLiteral("Propinas Tarjeta"), QString());
        },
        QStringLiteral("Propinas"));
    recibidoAparte(
        conceptos::kRecibidoDomicilio, [&](const QString&) { return PrimeraCuenta(c_, QStringLiteral("Domicilios"), QString()); },
        QStringLiteral("Domicilios"));
    // Cash received for sales, then each other payment means of the map.
    const QString recibido = QStringLiteral("Valor Recibido Ventas");
    if (const auto& cuenta = caja) {
        const auto filas = RventDia(c_, f, recibido, medios::kEfectivo);
        if (!filas.empty()) linea(*cuenta, filas.front().concepto, {-Suma(filas), Moneda()}, filas.front().nombre);
    }
    for (const auto& m : Mapa(c_, QStringLiteral("Ventas Tarjeta"), QString())) {
        const auto filas = RventDia(c_, f, recibido, m.detalle);
        if (!filas.empty() && !m.cuenta.isEmpty())
            linea(m.cuenta, filas.front().concepto + filas.front().nombre, {-Suma(filas), Moneda()}, filas.front().nombre);
    }
    // Notes not posted yet, of any date: posted once, so their lines survive a rerun. A note
    // names the ledger account of its other side; a row of a third party's account without one
    // (a sale or a consumption on credit, a courtesy, a purchase on credit) is booked by the
    // day's receipts and purchases already, and is no note. The commissions the closing owes
    // are, on the commissions expense account.
    auto notas = c_.Query(QStringLiteral("SELECT IDCOMANDA, HORA, IDPRODUCTO, IDEMPLEADO, NOMBRE, CONCEPTO, VALOR, CODIGO FROM CXPG "
                                         "WHERE substr(HORA, length(HORA) - 1) <> '**' AND (IDPRODUCTO = ? OR IDPRODUCTO = ?) "
                                         "AND (COALESCE(CODIGO, 0) <> 0 OR (IDPRODUCTO = ? AND UPPER(CONCEPTO) = UPPER(?))) "
                                         "ORDER BY IDCOMANDA"),
                          QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("NC"), QString::fromLatin1(kConceptoComision));
    const QString marcaNotas = QString::fromLatin1(kMarcaNotas);
    const QString comisiones =
        PrimeraCuenta(c_, QStringLiteral("Comisiones"), QString()).value_or(QString::fromLatin1(kCuentaComisiones));
    for (; !notas.Eof(); notas.MoveNext()) {
        const Moneda v = Moneda::DesdeVariant(notas.Campo(QStringLiteral("VALOR")));
        const bool credito = notas.Texto(QStringLiteral("IDPRODUCTO")) == QLatin1String("NC");
        const QString nombre = notas.Texto(QStringLiteral("NOMBRE")), concepto = notas.Texto(QStringLiteral("CONCEPTO"));
        const std::pair<Moneda, Moneda> proveedor = credito ? std::pair{Moneda(), -v} : std::pair{v, Moneda()};
        const qlonglong codigo = notas.Entero(QStringLiteral("CODIGO"));
        // A commission is owed to the staff member on the payroll payable; any other note moves
        // a supplier's account.
        const bool comision = codigo == 0 && concepto.trimmed().compare(QString::fromLatin1(kConceptoComision), Qt::CaseInsensitive) == 0;
        linea(CuentaNotaTercero(c_, comision, notas.Entero(QStringLiteral("IDEMPLEADO"))), nombre, proveedor, concepto, marcaNotas);
        linea(codigo != 0 ? QString::number(codigo) : comisiones, nombre, {proveedor.second, proveedor.first}, concepto, marcaNotas);
        c_.Encolar(QStringLiteral("UPDATE CXPG SET HORA = ? WHERE IDCOMANDA = ?"), notas.Texto(QStringLiteral("HORA")) + QStringLiteral("**"),
                   notas.Campo(QStringLiteral("IDCOMANDA")));
    }
    // Every line whole pesos, whatever road its amount came by, before the balance is checked.
    PesosEnterosComprobante(c_, V);
    // Empty lines of this voucher go; then the voucher is balanced to the last unit. Every
    // amount counts, a negative one too, so that the voucher really balances.
    c_.Encolar(QStringLiteral("DELETE FROM Konta WHERE NUMEROCOMP = ? AND COALESCE(DEBITO, 0) = 0 AND COALESCE(CREDITO, 0) = 0"), V);
    const Totales t = TotalesComprobante(c_, V);
    const QString diferencia = QStringLiteral("Diferencias Comprobante Automatico");
    if (t.debito > t.credito)
        linea(QStringLiteral("236601001"), diferencia, {Moneda(), t.debito - t.credito}, diferencia);
    else if (t.debito < t.credito)
        linea(QStringLiteral("236601001"), diferencia, {t.credito - t.debito, Moneda()}, QStringLiteral("Diferencia en Balance"));
    if (!TotalesComprobante(c_, V).Balanceado()) throw ErrorContable("El comprobante automatico no quedo balanceado.");
}

ContabilidadCaja::Resultado ContabilidadCaja::ComprobanteNotasCxP(QDate fecha) {
    const QDate f = Fecha(fecha);
    return EnTransaccion([&] {
        const QString V = NumeroAut(f);
        auto notas = c_.Query(QStringLiteral("SELECT IDCOMANDA, HORA, IDPRODUCTO, NOMBRE, CONCEPTO, VALOR, CODIGO, FECHA FROM CXPG "
                                             "WHERE substr(HORA, length(HORA) - 1) = '%%' AND (IDPRODUCTO = ? OR IDPRODUCTO = ?) "
                                             "ORDER BY CONCEPTO, NOMBREPRODUCTO, IDCOMANDA"),
                              QStringLiteral("NC"), QStringLiteral("ND"));
        for (; !notas.Eof(); notas.MoveNext()) {
            const Moneda v = Moneda::DesdeVariant(notas.Campo(QStringLiteral("VALOR")));
            // The side follows the sign of the value alone.
            const std::pair<Moneda, Moneda> primera = DebitoSiNegativo(v);
            LineaKonta l;
            l.fecha = f;
            l.numero = V;
            l.nombre = notas.Texto(QStringLiteral("NOMBRE"));
            l.concepto = notas.Texto(QStringLiteral("IDPRODUCTO")) + u' ' + notas.Texto(QStringLiteral("CONCEPTO")) + u' ' +
                         ModuleUtilidades::FechaTexto(notas.Fecha(QStringLiteral("FECHA")));
            l.codigo = QStringLiteral("220101001");
            l.debito = primera.first;
            l.credito = primera.second;
            Linea(l, QString::fromLatin1(kMarcaNotas));
            l.codigo = notas.Texto(QStringLiteral("CODIGO"));
            std::swap(l.debito, l.credito);
            Linea(l, QString::fromLatin1(kMarcaNotas));
            const QString hora = notas.Texto(QStringLiteral("HORA"));
            c_.Ejecutar(QStringLiteral("UPDATE CXPG SET HORA = ? WHERE IDCOMANDA = ?"), hora.left(std::max<qsizetype>(0, hora.trimmed().size() - 2)),
                        notas.Campo(QStringLiteral("IDCOMANDA")));
        }
        // The audit row: the day's debits less its credits, exact.
        auto rs = c_.Query(QStringLiteral("SELECT DEBITO, CREDITO FROM Konta WHERE FECHA = ?"), f);
        if (rs.Eof()) return;
        Moneda d, cr;
        for (; !rs.Eof(); rs.MoveNext()) {
            d += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
            cr += Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
        }
        const QString usuario = SesionUsuario().Nombre();
        c_.Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (FECHA, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, MESERO, RESPONSABLE, ESPECIE, "
                                   "CONCEPTO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                    f, QStringLiteral("Diferencia en Saldos al Cierre"), d - cr, Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")),
                    usuario, usuario, QStringLiteral("Contabilidad"), QStringLiteral("Auditoria"));
    });
}

void ContabilizarCierre(clsConnAdmin& c, const QDate& fecha) {
    auto tx = c.Transaccion();
    ContabilidadCaja cc(c);
    if (!cc.ResumenImpuestos(fecha)) throw ErrorContable("El cierre tiene mas de ocho tipos de impuesto.");
    cc.CorrerComprobanteImpuestos(fecha);
    cc.CorrerComprobanteAutomatico(fecha);
    tx.confirmar();
}
