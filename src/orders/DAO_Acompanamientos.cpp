// Accompaniment rows and their readers. The row written is identified by the insert itself,
// never by "the newest row", which may be another station's.
#include "DAO_Acompanamientos.h"

#include "base/UnidadDelDia.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Inventar.h"
#include <vector>

using plataforma::Recordset;

namespace {
// Passed to setRegistro along with each queued ACOMPANAMIENTOS row.
constexpr int kTablaAcompanamientos = 10;
// The ModoFuncionamiento value under which registrar takes the ingredient's CostoEstimado instead
// of its Costo.
constexpr int kModoSalonAcompanamientos = 3;
} // namespace

DAO_Acompanamientos::DAO_Acompanamientos() = default;
// The connection is borrowed, not owned, and must outlive this object.
DAO_Acompanamientos::DAO_Acompanamientos(clsConnAdmin& conexion) : c_(&conexion) {}

clsConnAdmin& DAO_Acompanamientos::c() const { return c_ ? *c_ : ConexionBD(); }

// All lookups come before the unit is opened, so a false return has written nothing. With a recipe
// quantity of 0.5 and 3 units sold, the row gets CANTIDAD 1.5, while COSTO is the unit cost times
// 3: the recipe quantity does not enter the cost.
bool DAO_Acompanamientos::registrar(qint64 idcomanda, qint64 CodProducto, qint64 CodInsumo, double cantidad) {
    auto& con = c();
    DAO_Inventar inventar(con);
    const RegInsumo insumo = inventar.getInsumo(QString::number(CodInsumo), false);
    // An ingredient that was not found is recognised by its empty name.
    if (insumo.Nombre.isEmpty()) return false;
    const RegInsumo producto = inventar.getInsumo(QString::number(CodProducto), false);
    // When the recipe holds the ingredient more than once, the row with the lowest ID decides the
    // quantity.
    auto receta = con.Query(QStringLiteral("SELECT CANTIDAD FROM RZS WHERE IDPRODUCTO = ? AND IDINSUMO = ? "
                                           "AND TIPO LIKE 'VARIABLE%' ORDER BY ID LIMIT 1"),
                            QString::number(CodProducto), QString::number(CodInsumo));
    if (receta.Eof()) return false;
    const double porUnidad = receta.Real(QStringLiteral("CANTIDAD"));
    const Moneda costoUnidad = PrimeraConfiguracion().ModoFuncionamiento == kModoSalonAcompanamientos ? insumo.CostoEstimado : insumo.Costo;

    // The row and its outbox copy go together, a unit of the day or part of the caller's.
    UnidadDelDia t(con);
    // RETURNING * hands back the row as stored, with the values the database filled in, and that
    // is what setRegistro receives.
    auto fila = con.Query(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, "
                                         "ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                         "RETURNING *"),
                          idcomanda, producto.Nombre, CodProducto, insumo.Nombre, CodInsumo, porUnidad * cantidad,
                          costoUnidad.Por(cantidad));
    DAO_Comunicaciones(con).setRegistro(fila, kTablaAcompanamientos, QStringLiteral("A"),
                                        DAO_Comunicaciones::ServidorCentral());
    // Must stay after setRegistro: confirming earlier would allow a stored row with no outbox
    // copy.
    t.confirmar();
    return true;
}

Recordset DAO_Acompanamientos::getAcompanamientosRs(qint64 idcomanda) {
    return c().Query(QStringLiteral("SELECT * FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? ORDER BY ID"), idcomanda);
}

// The result has at least one element, so its size does not tell whether the line has
// accompaniments. For a line without any, the single record holds default values.
std::vector<RegAcompanamiento> DAO_Acompanamientos::getAcompanamientos(qint64 idcomanda) {
    std::vector<RegAcompanamiento> lista;
    for (auto rs = getAcompanamientosRs(idcomanda); !rs.Eof(); rs.MoveNext()) {
        RegAcompanamiento r;
        r.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        r.CodInsumo = rs.Entero(QStringLiteral("CODINSUMO"));
        r.CodProducto = rs.Entero(QStringLiteral("CODPRODUCTO"));
        r.NombreProducto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        r.Acompanamiento = rs.Texto(QStringLiteral("ACOMPANAMIENTO"));
        r.Costo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO")));
        lista.push_back(std::move(r));
    }
    // Callers test the first element: no row gives one empty record.
    if (lista.empty()) lista.emplace_back();
    return lista;
}

std::vector<clsAcompanamientos> DAO_Acompanamientos::getListaAgrupada() {
    std::vector<clsAcompanamientos> lista;
    // ACTUALIZA is part of the grouping, so an ingredient whose recipe rows hold both "B" and "X"
    // appears twice, once blocked and once not.
    auto rs = c().Query(QStringLiteral("SELECT IDINSUMO, INSUMO, ACTUALIZA FROM RZS WHERE TIPO LIKE 'VARIABLE%' "
                                       "GROUP BY IDINSUMO, INSUMO, ACTUALIZA ORDER BY INSUMO, IDINSUMO, ACTUALIZA"));
    for (; !rs.Eof(); rs.MoveNext()) {
        clsAcompanamientos a;
        a.CodigoAcompanamiento = rs.Entero(QStringLiteral("IDINSUMO"));
        a.insumo = rs.Texto(QStringLiteral("INSUMO"));
        // Any value other than "B" counts as enabled, not just the "X" written by
        // setHabilitarAcompanamiento.
        a.bloqueado = rs.Texto(QStringLiteral("ACTUALIZA")) == QStringLiteral("B");
        lista.push_back(std::move(a));
    }
    return lista;
}

// The update has no filter on TIPO, so it marks all recipe rows of the ingredient, including those
// that getListaAgrupada does not list.
void DAO_Acompanamientos::setBloquearAcompanamiento(const QString& Codigo) {
    c().Ejecutar(QStringLiteral("UPDATE RZS SET ACTUALIZA = 'B' WHERE IDINSUMO = ?"), Codigo);
}

// Writes "X" whatever the rows held before; the earlier value of ACTUALIZA is not kept.
void DAO_Acompanamientos::setHabilitarAcompanamiento(const QString& Codigo) {
    c().Ejecutar(QStringLiteral("UPDATE RZS SET ACTUALIZA = 'X' WHERE IDINSUMO = ?"), Codigo);
}
