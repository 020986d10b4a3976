#include "DAO_Comisiones.h"

#include "base/RangoConsulta.h"
#include "base/DAO_XX0100.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "base/MediosPago.h"
#include "base/ConceptosFila.h"

#include "base/ModuleUtilidades.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {
using conceptos::kVentas;
} // namespace

QString DAO_Comisiones::NombreTasa() { return QStringLiteral("Comision Estilista"); }

bool DAO_Comisiones::TasaValida(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return true;
    Moneda p;
    if (!Moneda::DesdeTexto(t, &p)) return false;
    return p >= Moneda() && p <= Moneda(100);
}

DAO_Comisiones::DAO_Comisiones(clsConnAdmin* conexion) : c_(conexion ? *conexion : ConexionBD()) {}

// The fee rate of a sold line as a fraction; no setting (or no number) is no fee.
double DAO_Comisiones::Tasa() {
    auto rs = c_.Query(QStringLiteral("SELECT DESCRIPCION FROM XX0100 WHERE UPPER(NOMBRE) = UPPER(?) ORDER BY NOMBRE"), NombreTasa());
    if (rs.Eof()) return 0;
    Moneda p;
    if (!Moneda::DesdeTexto(rs.Texto(QStringLiteral("DESCRIPCION")).trimmed(), &p)) return 0;
    return p.aDouble() / 100.0;
}

std::vector<RegLineaRendimiento> DAO_Comisiones::LineasDia() {
    const double tasa = Tasa();
    std::vector<RegLineaRendimiento> lineas;
    // A bill's discount scales its lines' base and tax down to what was charged: the line's
    // value less its scaled base and tax is its share of the discount. Only lines of a bill with
    // a discount row have one.
    auto rs = c_.Query(QStringLiteral("SELECT C.IDCOMANDA, C.MESERO, C.NOMBREPRODUCTO, C.CANTIDAD, C.VALOR, C.ESPECIE, C.BIMP, C.IMPVR, "
                                      "CASE WHEN EXISTS (SELECT 1 FROM ComanCyG D WHERE D.NOMBREPRODUCTO = ? AND D.IDFACTURA = "
                                      "CAST(C.IDFACTURA AS TEXT)) THEN 1 ELSE 0 END AS CONDESCUENTO FROM Comandas C "
                                      "WHERE C.CONCEPTO = ? AND COALESCE(C.MESERO, '') <> '' ORDER BY C.MESERO, C.IDCOMANDA"),
                       conceptos::kDescuentosVentas, kVentas);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaRendimiento l;
        l.IdComanda = rs.Entero(QStringLiteral("IDCOMANDA"));
        l.Mesero = rs.Texto(QStringLiteral("MESERO"));
        l.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        l.Cnt = rs.Real(QStringLiteral("CANTIDAD"));
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        // A line paid in cash is cash; any other means (card, cheque, still unpaid) is the other part.
        if (medios::EsEfectivo(rs.Texto(QStringLiteral("ESPECIE")))) l.Efectivo = valor;
        else l.Tarjeta = valor;
        if (rs.Entero(QStringLiteral("CONDESCUENTO")) != 0) {
            const Moneda cobrado = Moneda::DesdeVariant(rs.Campo(QStringLiteral("BIMP"))) + Moneda::DesdeVariant(rs.Campo(QStringLiteral("IMPVR")));
            if (cobrado > Moneda() && cobrado < valor) l.Descuentos = valor - cobrado;
        }
        l.Comision = tasa;
        // The fee is on what was charged for the line.
        l.Turno = (l.Efectivo + l.Tarjeta - l.Descuentos).Por(tasa);
        lineas.push_back(l);
    }
    return lineas;
}

std::vector<RegLineaRendimiento> DAO_Comisiones::LineasYMovimientosDia() {
    std::vector<RegLineaRendimiento> lineas = LineasDia();
    auto rs = c_.Query(QStringLiteral("SELECT NOMBRE, CONCEPTO, VALOR FROM CXPG WHERE FECHA = ? ORDER BY NOMBRE, IDCOMANDA"), FechaDeTrabajo().FechaSistema);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegLineaRendimiento l;
        l.Mesero = rs.Texto(QStringLiteral("NOMBRE"));
        l.NombreProducto = rs.Texto(QStringLiteral("CONCEPTO"));
        l.Turno = -Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        lineas.push_back(l);
    }
    std::stable_sort(lineas.begin(), lineas.end(), [](const auto& a, const auto& b) { return a.Mesero < b.Mesero; });
    return lineas;
}

namespace {
// The third-party id of each user name (the first user row of a name).
std::map<QString, int> IdsUsuarios(clsConnAdmin& c) {
    std::map<QString, int> ids;
    for (auto rs = c.Query(QStringLiteral("SELECT NOMBRE, IDTERCERO FROM PW ORDER BY ID")); !rs.Eof(); rs.MoveNext())
        ids.emplace(rs.Texto(QStringLiteral("NOMBRE")), static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO"))));
    return ids;
}
} // namespace

std::vector<RegComisionPersona> DAO_Comisiones::ComisionesDia() {
    const auto ids = IdsUsuarios(c_);
    std::vector<RegComisionPersona> personas;
    for (const auto& l : LineasDia()) {
        const auto id = ids.find(l.Mesero);
        if (id == ids.end()) continue;
        if (personas.empty() || personas.back().Nombre != l.Mesero) personas.push_back({id->second, l.Mesero, Moneda()});
        personas.back().Valor += l.Turno;
    }
    return personas;
}

int DAO_Comisiones::setComisionesDia() {
    const QDate fecha = FechaDeTrabajo().FechaSistema;
    const auto ids = IdsUsuarios(c_);
    const auto lineas = LineasDia();
    auto tx = c_.Transaccion();
    // A partial closing stores the morning's lines and empties the day's orders, so a later
    // closing of the same date brings only its own lines: the rows of the earlier one stay. A
    // line stored again (the same order row) replaces its own row and nothing else.
    int n = 0;
    for (const auto& l : lineas) {
        const auto id = ids.find(l.Mesero);
        if (id == ids.end()) continue;
        c_.Ejecutar(QStringLiteral("DELETE FROM Comisiones WHERE FECHA = ? AND IDCOMANDA = ?"), fecha, l.IdComanda);
        c_.Ejecutar(QStringLiteral("INSERT INTO Comisiones (IDEMPLEADO, EMPLEADO, NOMBREPRODUCTO, VENTA, DESCUENTOS, COMISION, TURNO, FECHA, "
                                   "IDCOMANDA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    id->second, l.Mesero, l.NombreProducto, l.Efectivo + l.Tarjeta, l.Descuentos, l.Comision, l.Turno, fecha, l.IdComanda);
        ++n;
    }
    tx.confirmar();
    return n;
}

plataforma::Recordset DAO_Comisiones::getComisionesDiaRs() {
    return c_.Query(QStringLiteral("SELECT P.IDTERCERO, SUM(C.VALOR) * ? AS VALOR, P.NOMBRE FROM Comandas C "
                                   "INNER JOIN PW P ON P.NOMBRE = C.MESERO WHERE C.CONCEPTO = ? "
                                   "GROUP BY P.IDTERCERO, P.NOMBRE ORDER BY P.NOMBRE"),
                    Tasa(), kVentas);
}

QString DAO_Comisiones::TipoHonorarios() { return QStringLiteral("Honorarios"); }

QString DAO_Comisiones::TipoMovimiento(const QString& idProducto, const QString& nombreProducto) {
    const QString especie = idProducto.trimmed();
    if (especie.compare(QStringLiteral("NC"), Qt::CaseInsensitive) == 0) return QStringLiteral("Nota Credito");
    if (especie.compare(QStringLiteral("ND"), Qt::CaseInsensitive) == 0) return QStringLiteral("Nota Debito");
    // Money moved: what she owes after it was handed to her, what is owed to her after she paid it in.
    return nombreProducto.trimmed().compare(QStringLiteral("Cuenta Por Cobrar"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Anticipo")
                                                                                                          : QStringLiteral("Abono");
}

Moneda DAO_Comisiones::HonorariosAcreditables(Moneda honorariosDelDia) { return ModuleUtilidades::RedondearValor(honorariosDelDia); }

std::vector<RegComisionPersona> DAO_Comisiones::ComisionesFecha(const QDate& fecha) {
    std::vector<RegComisionPersona> personas;
    for (auto rs = c_.Query(QStringLiteral("SELECT IDEMPLEADO, EMPLEADO, TURNO FROM Comisiones WHERE FECHA = ? ORDER BY IDCOMANDA"), fecha);
         !rs.Eof(); rs.MoveNext()) {
        const int id = static_cast<int>(rs.Entero(QStringLiteral("IDEMPLEADO")));
        auto p = std::find_if(personas.begin(), personas.end(), [id](const auto& r) { return r.IdTercero == id; });
        if (p == personas.end()) p = personas.insert(personas.end(), {id, rs.Texto(QStringLiteral("EMPLEADO")), Moneda()});
        p->Valor += Moneda::DesdeVariant(rs.Campo(QStringLiteral("TURNO")));
    }
    return personas;
}

plataforma::Recordset DAO_Comisiones::getComisionesHistoricasRs(const QDate& fechaInicial, const QDate& fechaFinal) {
    RangoConsulta::Exigir(fechaInicial, fechaFinal);
    struct Fila {
        QString concepto, tipo;
        Moneda vendido, descuento, honorarios, movimiento;
        double comision = 0;
    };
    // Per member, in name order: her fee rows, then her movements.
    std::map<QString, std::vector<Fila>> honorarios, movimientos;
    // The fees of one member and date, exact: each closing credits them rounded.
    std::map<std::pair<int, QDate>, std::pair<QString, Moneda>> porDia;
    for (auto rs = c_.Query(QStringLiteral("SELECT IDEMPLEADO, EMPLEADO, NOMBREPRODUCTO, VENTA, DESCUENTOS, COMISION, TURNO, FECHA FROM Comisiones "
                                           "WHERE FECHA >= ? AND FECHA <= ? ORDER BY EMPLEADO, NOMBREPRODUCTO, COMISION, FECHA, IDCOMANDA"),
                            fechaInicial, fechaFinal);
         !rs.Eof(); rs.MoveNext()) {
        const QString empleado = rs.Texto(QStringLiteral("EMPLEADO"));
        const QString producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const double tasa = rs.Real(QStringLiteral("COMISION"));
        const Moneda turno = Moneda::DesdeVariant(rs.Campo(QStringLiteral("TURNO")));
        auto& filas = honorarios[empleado];
        if (filas.empty() || filas.back().concepto != producto || filas.back().comision != tasa)
            filas.push_back({producto, TipoHonorarios(), {}, {}, {}, {}, tasa});
        filas.back().vendido += Moneda::DesdeVariant(rs.Campo(QStringLiteral("VENTA")));
        filas.back().descuento += Moneda::DesdeVariant(rs.Campo(QStringLiteral("DESCUENTOS")));
        filas.back().honorarios += turno;
        auto& dia = porDia[{static_cast<int>(rs.Entero(QStringLiteral("IDEMPLEADO"))), rs.Fecha(QStringLiteral("FECHA"))}];
        if (dia.first.isEmpty()) dia.first = empleado;
        dia.second += turno;
    }
    std::map<QString, Moneda> redondeo;
    for (const auto& [clave, dia] : porDia) redondeo[dia.first] += HonorariosAcreditables(dia.second) - dia.second;
    for (const auto& [empleado, r] : redondeo)
        if (!r.EsCero()) honorarios[empleado].push_back({QStringLiteral("Redondeo"), TipoHonorarios(), {}, {}, r, {}, 0});

    // The members' other movements of the range; the credit notes the closing books from the
    // fees ("COMISION") are the fees themselves, left out so they do not count twice. The
    // movements of one concept, kind and day are one row.
    for (auto rs = c_.Query(
             QStringLiteral("SELECT C.NOMBRE, C.CONCEPTO, C.FECHA, C.IDPRODUCTO, C.NOMBREPRODUCTO, C.VALOR FROM CXPG C "
                            "WHERE C.FECHA >= ? AND C.FECHA <= ? AND UPPER(C.CONCEPTO) <> ? AND EXISTS (SELECT CO.IDEMPLEADO FROM Comisiones CO "
                            "WHERE CO.FECHA <= ? AND CO.IDEMPLEADO = C.IDEMPLEADO) ORDER BY C.NOMBRE, C.CONCEPTO, C.FECHA, C.IDCOMANDA"),
             fechaInicial, fechaFinal, QStringLiteral("COMISION"), fechaFinal);
         !rs.Eof(); rs.MoveNext()) {
        const QString concepto = rs.Texto(QStringLiteral("CONCEPTO")) + u' ' + rs.Fecha(QStringLiteral("FECHA")).toString(Qt::ISODate);
        const QString tipo = TipoMovimiento(rs.Texto(QStringLiteral("IDPRODUCTO")), rs.Texto(QStringLiteral("NOMBREPRODUCTO")));
        const Moneda valor = -Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        auto& filas = movimientos[rs.Texto(QStringLiteral("NOMBRE"))];
        const auto igual = std::find_if(filas.begin(), filas.end(), [&](const Fila& f) {
            return f.concepto == concepto && f.tipo == tipo;
        });
        if (igual != filas.end()) igual->movimiento += valor;
        else filas.push_back({concepto, tipo, {}, {}, {}, valor, 0});
    }

    plataforma::ResultadoConsulta datos;
    datos.columnas = {QStringLiteral("EMPLEADO"),   QStringLiteral("CONCEPTO"), QStringLiteral("VENDIDO"), QStringLiteral("DESCUENTO"),
                      QStringLiteral("COMISION"),   QStringLiteral("HONORARIOS"), QStringLiteral("TIPO"), QStringLiteral("MOVIMIENTO")};
    std::set<QString> empleados;
    for (const auto& [e, f] : honorarios) empleados.insert(e);
    for (const auto& [e, f] : movimientos) empleados.insert(e);
    for (const QString& e : empleados)
        for (const auto* lista : {&honorarios[e], &movimientos[e]})
            for (const Fila& f : *lista)
                datos.filas.push_back({e, f.concepto, f.vendido.aVariant(), f.descuento.aVariant(), f.comision, f.honorarios.aVariant(), f.tipo,
                                       f.movimiento.aVariant()});
    return plataforma::Recordset(nullptr, std::move(datos), QString(), QString());
}

std::map<QString, Moneda> DAO_Comisiones::ComisionesAcreditadas(const QDate& fechaInicial, const QDate& fechaFinal) {
    std::map<int, QString> nombres;
    for (auto rs = c_.Query(QStringLiteral("SELECT NOMBRE, IDTERCERO FROM PW ORDER BY ID")); !rs.Eof(); rs.MoveNext())
        nombres.emplace(static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO"))), rs.Texto(QStringLiteral("NOMBRE")));
    std::map<QString, Moneda> acreditadas;
    // The closing's credit notes: their value is negative, a debt to the person. Summed exactly
    // here: a sum in SQL would go through floating point.
    for (auto rs = c_.Query(QStringLiteral("SELECT IDEMPLEADO, VALOR FROM CXPG WHERE CONCEPTO = ? AND IDPRODUCTO = ? "
                                           "AND FECHA >= ? AND FECHA <= ? ORDER BY IDCOMANDA"),
                            QStringLiteral("COMISION"), QStringLiteral("NC"), fechaInicial, fechaFinal);
         !rs.Eof(); rs.MoveNext()) {
        const auto n = nombres.find(static_cast<int>(rs.Entero(QStringLiteral("IDEMPLEADO"))));
        if (n != nombres.end()) acreditadas[n->second] -= Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
    }
    return acreditadas;
}
