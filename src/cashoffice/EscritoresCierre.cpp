// Writers of the cash office that the day closing runs inside its transaction.
#include "EscritoresCierre.h"
#include "base/CuentasImpuesto.h"

#include "base/ColaCopia.h"
#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/ImpuestosFacturas.h"
#include "base/ModuleUtilidades.h"
#include "base/SqlInsercion.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"
#include "chart/CodigosCuenta.h"
#include "history/GruposRvent.h"
#include "orders/DAO_Comandas.h"
#include "parties/DAO_CxPg.h"
#include "parties/EscrituraFilas.h"
#include "purchases/DAO_ComanCyG.h"
#include "staff/DAO_Comisiones.h"
#include "staff/DAO_Program.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kTablaRvent = 7;

// The Rvent columns in the order of the outbox fields; field 7 (the date) is the working date
// as text, not the row's own.
const char* const kCamposRvent[] = {"ID",     "CONCEPTO", "NOMBREPRODUCTO", "CANTIDAD", "VALOR",  "HORA",     nullptr, "ITEM",
                                    "COSTO",  "SUBTOTAL", "CODIGO",         "TERCERO",  "COSTOP", "COSTOPEPS", "CATEGORIA", "AREA"};
constexpr int kCamposServidorCliente = 12;

// The ledger's number for a purchase's account code; a purchase without one posts an empty code.
// Any other text names no account: its cost would leave the books unseen, so the closing stops.
QVariant CodigoCuenta(const QVariant& texto, const QVariant& nombre) {
    const QString codigo = texto.toString().trimmed();
    if (codigo.isEmpty()) return {};
    const auto numero = CodigosCuenta::Numero(codigo);
    if (!numero)
        throw std::runtime_error(
            EscritoresCierre::TextoCuentaNoNumerica(codigo, conceptos::kComprasGastos, nombre.toString()).toStdString());
    return QVariant(*numero);
}

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Roles that share the commission of the day outside salon mode (exact spelling).
bool CargoConComision(const QString& cargo) {
    return cargo == QLatin1String("CAJERO") || cargo == QLatin1String("MESERO") || cargo == QLatin1String("COCINA");
}

void Acreditar(int idTercero, Moneda valor) {
    DAO_CxPg().registrarCredito(idTercero, EscrituraFilas::UsuarioActual(), valor, QStringLiteral("COMISION"), QStringLiteral("NC"), QString());
}

} // namespace

EscritoresCierre::EscritoresCierre(clsConnAdmin& conexion) : c_(conexion) {}

QString EscritoresCierre::TextoCuentaNoNumerica(const QString& codigo, const QString& concepto, const QString& nombre) {
    return QStringLiteral("La cuenta contable \"%1\" de %2 \"%3\" no es un número de cuenta: corríjala antes del cierre. "
                          "No se hizo el cierre; el día sigue abierto.")
        .arg(codigo.trimmed(), concepto.trimmed(), nombre.trimmed());
}

QString EscritoresCierre::NumeroComprobante(const QDate& fecha) {
    return QStringLiteral("Aut") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

int EscritoresCierre::EnviarRventComunicaciones() {
    // A station that exchanges with no server has nobody to read the day's rows for.
    if (!DAO_Comunicaciones::Intercambia()) return 0;
    const auto& e = Estado();
    const QString fechaTexto = ModuleUtilidades::FechaTexto(e.FechaSistema);
    // The day's rows are copied into the queue by the database: for the central server, then
    // for a client terminal's server without the columns it does not take.
    QStringList columnas;
    for (const char* columna : kCamposRvent) columnas << (columna ? QString::fromLatin1(columna) : QString());
    // The order names the table's columns: a field's text may carry a column's name.
    const QString cuales = QStringLiteral("FECHA = ?"), orden = QStringLiteral("Rvent.ITEM, Rvent.ID");
    int filas = CopiarColumnasACola(c_, QStringLiteral("Rvent"), columnas, kTablaRvent, QStringLiteral("A"),
                                    DAO_Comunicaciones::ServidorCentral(), cuales, {fechaTexto, e.FechaSistema}, orden);
    if (e.TerminalCliente)
        filas += CopiarColumnasACola(c_, QStringLiteral("Rvent"), columnas.mid(0, kCamposServidorCliente), kTablaRvent,
                                     QStringLiteral("A"), e.CodigoCliente + e.CodigoServidor, cuales, {fechaTexto, e.FechaSistema}, orden);
    return filas;
}

void EscritoresCierre::ContabilizarCyG() {
    const QDate fecha = Estado().FechaSistema;
    const QString numero = NumeroComprobante(fecha);
    const QString diario = QStringLiteral("Diario");
    // Only the closing's own automatic lines of the date: a line entered by hand on that date
    // is no part of this voucher and stays. Sales and sales discount lines are rebuilt by nobody
    // here: they stay too, those of an earlier partial closing of the date included. Lines that
    // carry a writer's mark (the sales taxes an earlier closing of the date took out of the
    // sales, the notes posted once, a user's own) are not this writer's either.
    c_.Encolar(QStringLiteral("DELETE FROM Konta WHERE FECHA = ? AND NUMEROCOMP = ? AND TIPOCOMP = ? AND RESPONSABLE IS NULL "
                              "AND UPPER(NOMBRE) NOT LIKE 'VENTA%' AND UPPER(NOMBRE) NOT LIKE 'DESCUENTOS EN VENTAS%'"),
               fecha, numero, diario);

    // A purchase whose third party is not registered still belongs in the voucher.
    auto rs = c_.Query(QStringLiteral("SELECT C.IMPX, C.IMPVR, C.VALOR, C.NOMBREPRODUCTO, C.CODIGOC, C.ESPECIE, C.DETALLE, "
                                      "T.IdDocumento AS IDDOCUMENTO FROM CONGEN C "
                                      "LEFT JOIN TERCEROS T ON CAST(T.IDTERCERO AS TEXT) = C.TERCERO "
                                      "WHERE C.CONCEPTO = ? AND C.FECHA = ? ORDER BY C.IDCOMANDA"),
                       conceptos::kComprasGastos, fecha);
    const QStringList columnas = {QStringLiteral("ID"),     QStringLiteral("NUMEROCOMP"), QStringLiteral("TIPOCOMP"),
                                  QStringLiteral("FECHA"),  QStringLiteral("CODIGO"),     QStringLiteral("NOMBRE"),
                                  QStringLiteral("TERCERO"), QStringLiteral("DEBITO"),    QStringLiteral("CREDITO"),
                                  QStringLiteral("CONCEPTO")};
    const QString insertar = SqlInsertarFilas(QStringLiteral("Konta"), columnas);
    const auto linea = [&](const QVariant& codigo, const QVariant& nombre, const QVariant& tercero, Moneda debito, Moneda credito,
                           const QVariant& concepto) {
        // Nobody reads the count: on a server the line leaves with the closing's next statement.
        c_.motor().encolar(insertar, {0, numero, diario, fecha, codigo, nombre, tercero.isNull() ? QVariant(QString()) : tercero,
                                      debito.aVariant(), credito.aVariant(), concepto});
    };

    const auto impuestos = cuentasimpuesto::MapaImpuestos::Leer(c_);
    AgrupacionRvent costos, contrapartidas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant tercero = rs.Campo(QStringLiteral("IDDOCUMENTO"));
        const QVariant detalle = rs.Campo(QStringLiteral("DETALLE"));
        const QVariant especie = rs.Campo(QStringLiteral("ESPECIE"));
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const Moneda impuesto = Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
        // Booked as the supplier's invoice shows it: its tax in whole pesos, its cost the rest of
        // its whole value, so that no line holds a fraction and each purchase balances. A
        // return's tax keeps its sign, as its cost does.
        const auto [costo, iva] = BaseImpuestoFactura(valor - impuesto, impuesto);
        if (!iva.EsCero()) {
            const qlonglong cuenta = impuestos.Cuenta(cuentasimpuesto::Lado::Compras, rs.Texto(QStringLiteral("IMPX"))).toLongLong();
            linea(cuenta, rs.Campo(QStringLiteral("IMPX")), tercero, iva, Moneda(), detalle);
        }
        costos.de({tercero, detalle, rs.Campo(QStringLiteral("NOMBREPRODUCTO")), especie, rs.Campo(QStringLiteral("CODIGOC"))}).valor += costo;
        contrapartidas.de({tercero, detalle, especie}).valor += costo + iva;
    }
    for (const auto& g : costos.grupos())
        linea(CodigoCuenta(g.claves[4], g.claves[2]), g.claves[2], g.claves[0], g.valor, Moneda(), g.claves[1]);
    for (const auto& g : contrapartidas.grupos()) {
        const QString especie = g.claves[2].toString();
        const qlonglong cuenta = Igual(especie, medios::kEfectivo) ? 110505001 : Igual(especie, medios::kCredito) ? 220101001 : 111005001;
        linea(cuenta, conceptos::kComprasGastos + u' ' + especie, g.claves[0], Moneda(), g.valor, g.claves[1]);
    }
}

int EscritoresCierre::LiquidarComisiones(bool parcial, FuenteComisiones* salon) {
    const auto& e = Estado();
    const bool modoSalon = e.ModoFuncionamiento == 3;
    if (!e.LiquidarComisionCierre && !modoSalon) return 0;
    if (modoSalon && !salon) throw std::logic_error("No hay datos de comisiones del día para liquidarlas en modo salón.");
    // The day's lines go to the commissions history once per closing, partial or final: each
    // closing empties the day, so the final one holds just the sales made after a partial one,
    // whose fees would otherwise never be recorded.
    (void)parcial;
    // A member's fees of the date are credited rounded as a whole, whatever the number of
    // closings: each closing credits what the rounded fees of the date grow by with its lines,
    // so a partial closing never changes her pay and lines stored again credit nothing.
    std::vector<RegComisionDia> antes;
    if (salon) {
        antes = salon->getComisionesDia();
        salon->setComisionesDia();
    }

    // One payable per person, in the order first met.
    std::vector<std::pair<int, Moneda>> pagos;
    const auto sumar = [&](int id, Moneda v) {
        for (auto& p : pagos)
            if (p.first == id) {
                p.second += v;
                return;
            }
        pagos.emplace_back(id, v);
    };
    if (modoSalon) {
        for (const auto& r : salon->getComisionesDia()) sumar(r.IdTercero, r.Valor);
        std::vector<std::pair<int, Moneda>> previos;
        for (const auto& r : antes) {
            auto p = std::find_if(previos.begin(), previos.end(), [&](const auto& x) { return x.first == r.IdTercero; });
            if (p == previos.end()) previos.emplace_back(r.IdTercero, r.Valor);
            else p->second += r.Valor;
        }
        for (auto& p : pagos) {
            const auto previo = std::find_if(previos.begin(), previos.end(), [&](const auto& x) { return x.first == p.first; });
            const Moneda acreditado = previo == previos.end() ? Moneda() : DAO_Comisiones::HonorariosAcreditables(previo->second);
            p.second = DAO_Comisiones::HonorariosAcreditables(p.second) - acreditado;
        }
    } else {
        QList<int> personas;
        for (auto rs = DAO_Program().listaConfirmados(); !rs.Eof(); rs.MoveNext()) {
            const int id = static_cast<int>(rs.Entero(QStringLiteral("idTercero")));
            // A person confirmed twice is one person: counted and credited once.
            if (CargoConComision(rs.Texto(QStringLiteral("cargo"))) && !personas.contains(id)) personas << id;
        }
        if (personas.isEmpty()) return 0;
        const RegTotalesEspecie descuentos = DAO_ComanCyG().totalDescuentos();
        const Moneda netas = DAO_Comandas(c_).totalVentas() - descuentos.Efectivo - descuentos.Cheque;
        // Each share is paid, and booked, in whole pesos.
        const Moneda parte = netas.Entre(static_cast<int64_t>(personas.size()) * 100).PesosPar();
        for (const int id : personas) sumar(id, parte);
    }
    int hechos = 0;
    for (const auto& [id, valor] : pagos) {
        // A share of nothing, or of a loss, is no debt to anyone.
        if (valor <= Moneda()) continue;
        Acreditar(id, valor);
        ++hechos;
    }
    return hechos;
}

int EscritoresCierre::ActualizarResumenMes() {
    // RVMes has no key: the product's last row is told by all its values.
    const QStringList columnas = {QStringLiteral("CONCEPTO"), QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("CANTIDAD"),
                                  QStringLiteral("VALOR"),    QStringLiteral("FECHA"),          QStringLiteral("CODIGO"),
                                  QStringLiteral("CODIGOC")};
    auto rs = c_.Query(QStringLiteral("SELECT * FROM RVMes WHERE CONCEPTO = ? ORDER BY NOMBREPRODUCTO, FECHA, CODIGO, CODIGOC, CANTIDAD, VALOR"),
                       conceptos::kComprasGastosResumenMes);
    struct Ultima {
        QVariantList valores;
        double cantidad = 0;
        Moneda valor;
    };
    std::vector<Ultima> productos;
    QString nombre;
    for (bool primera = true; !rs.Eof(); rs.MoveNext(), primera = false) {
        const QString n = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        if (primera || n != nombre) productos.emplace_back();
        nombre = n;
        auto& p = productos.back();
        p.valores.clear();
        for (const auto& col : columnas) p.valores << rs.Campo(col);
        p.cantidad += rs.Real(QStringLiteral("CANTIDAD"));
        p.valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    }
    // Whole numbers grouped by thousands; nothing at all for zero.
    const auto entero = [](Moneda m) { return m.EsCero() ? QString() : FormatoMoneda(m, 0); };
    for (const auto& p : productos) {
        const Moneda cantidad = Moneda(static_cast<long long>(std::llround(p.cantidad)));
        QString donde;
        QVariantList params{entero(cantidad) + QStringLiteral(" X ") + entero(p.valor)};
        for (int i = 0; i < columnas.size(); ++i) {
            donde += (i ? QStringLiteral(" AND ") : QString()) + columnas[i] + (p.valores[i].isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
            if (!p.valores[i].isNull()) params << p.valores[i];
        }
        c_.motor().ejecutar(QStringLiteral("UPDATE RVMes SET TNpMes = ? WHERE ") + donde, params);
    }
    return static_cast<int>(productos.size());
}
