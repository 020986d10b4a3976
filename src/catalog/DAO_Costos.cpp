/*
 * Reads unit costs, stores them as dated snapshots in COSTOS and brings the carried purchase sums
 * forward. For a whole snapshot, CostosCalculados computes the costs once into a table of its own,
 * from which Registrar writes COSTOS and Valores answers lists of codes, both before Soltar. A
 * single cost goes through setCosto, which also queues its row for the central server. The cost of
 * a portion is read apart, from porciones or else from the inventory history.
 */
#include "DAO_Costos.h"
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "ServiciosInventario.h"

#include "base/DAO_Comunicaciones.h"
#include "base/TablaAparte.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include <vector>

using plataforma::Recordset;

DAO_Costos::DAO_Costos() = default;
DAO_Costos::DAO_Costos(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Costos::c() const { return c_ ? *c_ : ConexionBD(); }

std::vector<clsCosto> DAO_Costos::getAll() {
    std::vector<clsCosto> l;
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM (%1) Q ORDER BY Q.Codigo").arg(ConsultasCatalogo::ConsultaCostos()));
    for (; !rs.Eof(); rs.MoveNext()) {
        clsCosto k;
        k.Codigo = rs.Texto(QStringLiteral("Codigo"));
        k.Nombre = rs.Texto(QStringLiteral("Nombre"));
        k.medida = rs.Texto(QStringLiteral("Medida"));
        // A part that does not apply comes as 0, so the sum holds whichever parts exist: ipromedio
        // 0 and rpromedio 12.5 give 12.5.
        k.CostoP = Moneda::DesdeDouble(rs.Real(QStringLiteral("ipromedio")) + rs.Real(QStringLiteral("rpromedio")));
        k.CostoUEPS = Moneda::DesdeDouble(rs.Real(QStringLiteral("iueps")) + rs.Real(QStringLiteral("rueps")));
        l.push_back(k);
    }
    return l;
}

void DAO_Costos::setCosto(const clsCosto& costo) {
    auto tx = c().Transaccion();
    // The row queued is the one this insert made, whatever other stations add meanwhile.
    const qint64 id = c().Query(QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, CostoPEPS) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING IDRegistro"),
                                FechaDeTrabajo().FechaSistema, costo.Codigo, costo.Nombre, costo.medida, costo.CostoP, costo.CostoUEPS,
                                costo.CostoPEPS)
                           .Entero(QStringLiteral("IDRegistro"));
    // The row is read back so that the queue receives it as the table stored it, inside the
    // transaction that inserted it.
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM COSTOS WHERE IDRegistro = ?"), id);
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaCostos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    tx.confirmar();
}

void DAO_Costos::AcumularCompras() {
    auto tx = c().Transaccion();
    // Only a closing archives purchases, one at a time: up to the newest row now is a bound no
    // later row can fall below.
    auto rs = c().Query(QStringLiteral("SELECT MAX(IDCOMANDA) AS ultimo FROM CONGEN"));
    // MAX over an empty CONGEN still returns one row, holding NULL, so it is the null test that
    // gives 0 there.
    const qint64 hasta = rs.Eof() || rs.EsNulo(QStringLiteral("ultimo")) ? 0 : rs.Entero(QStringLiteral("ultimo"));
    c().Ejecutar(ConsultasCatalogo::AvanzarComprasAcumuladas(), hasta, hasta);
    tx.confirmar();
}

void DAO_Costos::setAllCosto() {
    auto tx = c().Transaccion();
    // The constructor fills the table that Registrar reads, so Soltar has to come last.
    CostosCalculados costos(c());
    costos.Registrar();
    costos.Soltar();
    tx.confirmar();
}

namespace {
const QString kTablaCostosDelCierre = QStringLiteral("CostosDelCierre");
} // namespace

// `tabla_` is the name to write in SQL on this connection, while Llenar and Soltar take the base
// name.
CostosCalculados::CostosCalculados(clsConnAdmin& conexion) : c_(conexion), tabla_(tabla_aparte::Nombre(conexion, kTablaCostosDelCierre)) {
    tabla_aparte::Llenar(c_, kTablaCostosDelCierre,
                         {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Medida"), QStringLiteral("estimado"),
                          QStringLiteral("ipromedio"), QStringLiteral("rpromedio"), QStringLiteral("iueps"), QStringLiteral("rueps"),
                          QStringLiteral("esinsumo")},
                         ConsultasCatalogo::CostosDeItemsYRecetas(c_.EnServidor()));
}

void CostosCalculados::Registrar() {
    auto tx = c_.Transaccion();
    // The table also holds recipe products that are not items and have no name; esinsumo = 1 keeps
    // them out of COSTOS. Each stored cost is the sum of its item and recipe parts.
    c_.Ejecutar(QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, CostoPEPS) "
                               "SELECT ?, Q.Codigo, Q.Nombre, Q.Medida, Q.ipromedio + Q.rpromedio, Q.iueps + Q.rueps, 0 "
                               "FROM %1 Q WHERE Q.esinsumo = 1 ORDER BY %2")
                    .arg(tabla_, OrdenSinMayusculas(c_, QStringLiteral("Q.Codigo"))),
                FechaDeTrabajo().FechaSistema);
    // Called after the insert and before the commit, so it works with the new rows already in
    // COSTOS.
    DAO_Comunicaciones(c_).setAllCostos();
    tx.confirmar();
}

QHash<QString, std::array<Moneda, 4>> CostosCalculados::Valores(const QStringList& codigos) const {
    QHash<QString, std::array<Moneda, 4>> valores;
    Catalogo::PorLotesDeCodigos(c_, codigos, [&](const QStringList& lote, const QVariantList& params, const QString& marcas) {
        QHash<QString, std::array<Moneda, 4>> leidos;
        for (auto rs = c_.QueryLista(
                 QStringLiteral("SELECT Codigo, ipromedio, rpromedio, iueps, rueps FROM %1 WHERE Codigo IN (%2)").arg(tabla_, marcas), params);
             !rs.Eof(); rs.MoveNext()) {
            const auto leer = [&](const char* columna) { return Moneda::DesdeVariant(rs.Campo(QLatin1String(columna))); };
            // The four arguments share one type, so a swapped pair would still compile: recipe
            // before item, newest cost before average.
            leidos.insert(rs.Texto(QStringLiteral("Codigo")),
                          Catalogo::CostosDeVenta(leer("rueps"), leer("iueps"), leer("rpromedio"), leer("ipromedio")));
        }
        // Goes over the codes asked for, not the rows found, so each gets an entry: with A and B
        // asked and only A in the table, B gets a default-constructed array.
        for (const QString& codigo : lote) valores.insert(codigo, leidos.value(codigo));
    });
    return valores;
}

void CostosCalculados::Soltar() { tabla_aparte::Soltar(c_, kTablaCostosDelCierre); }

DAO_Prociones::DAO_Prociones() = default;
DAO_Prociones::DAO_Prociones(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_Prociones::c() const { return c_ ? *c_ : ConexionBD(); }

// Takes the newest record by date, the highest ID breaking a tie. A portion cost of 50 for
// cantidad 2 and pesounidad 100 gives 50 / 200 = 0.25.
double DAO_Prociones::CostoInsumo(const QString& nombre) {
    // A record without quantity or weight gives cost 0 rather than a division by zero.
    Recordset rs = c().Query(QStringLiteral("SELECT CASE WHEN cantidad * pesounidad = 0 THEN 0 "
                                            "ELSE \"costo porcion\" / (cantidad * pesounidad) END AS costo FROM porciones "
                                            "WHERE nombre = ? ORDER BY fecha DESC, ID DESC LIMIT 1"),
                             nombre);
    // The history is asked only when the name has no record at all; a record whose cost came out
    // as 0 is an answer. With no history service the cost is 0.
    if (rs.Eof()) {
        auto* h = HistoriaDeInventario();
        return h ? h->CostoInsumo(c(), nombre) : 0.0;
    }
    return rs.Real(QStringLiteral("costo"));
}
