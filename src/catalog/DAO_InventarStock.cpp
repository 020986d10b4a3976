// The stock position of the working day, production batches, item costs and their snapshots,
// and the consumption by recipe over the results history.
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "DAO_Costos.h"
#include "DAO_Inventar.h"
#include "DAO_Productos.h"
#include "ServiciosInventario.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/PatronLike.h"
#include "base/Reloj.h"
#include "base/ConceptosFila.h"
#include "base/UnidadDelDia.h"

#include <algorithm>
#include <cmath>
#include <QStringList>
#include <vector>

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

std::vector<RegInsumo> OVacio(std::vector<RegInsumo> l) {
    if (l.empty()) l.emplace_back();
    return l;
}

RegInsumo Elemento(const QString& codigo, double cantidad, const QString& nombre = {}) {
    RegInsumo r;
    r.Codigo = codigo;
    r.Nombre = nombre;
    r.Cantidad = cantidad;
    return r;
}

} // namespace

// ---- Stock position ----

std::vector<RegInsumo> DAO_Inventar::getInsumosInventario(int inventario) {
    // A presentation is a packaging of its parent, whose balance holds it: one row per item.
    const QString sinPresentaciones = QStringLiteral(" AND ") + ConsultasCatalogo::NoEsPresentacion();
    Recordset rs = inventario == -1
                       ? c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE INVENTARIO > 0%1 ORDER BY CODIGO").arg(sinPresentaciones))
                       : c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE INVENTARIO = ?%1 ORDER BY CODIGO").arg(sinPresentaciones),
                                   inventario);
    std::vector<RegInsumo> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        RegInsumo r;
        r.Codigo = rs.Texto(QStringLiteral("CODIGO")).left(9);
        r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        r.Inventario = static_cast<int>(rs.Entero(QStringLiteral("INVENTARIO")));
        r.Categoria = rs.Texto(QStringLiteral("CATEGORIA"));
        r.Medida = rs.Texto(QStringLiteral("MEDIDA"));
        if (r.Medida.isEmpty()) r.Medida = QStringLiteral("Unidad");
        r.Cantidad = rs.EsNulo(QStringLiteral("CANTIDAD")) ? 1 : rs.Real(QStringLiteral("CANTIDAD"));
        r.Stock = rs.Real(QStringLiteral("STOCK"));
        r.StockMx = rs.Real(QStringLiteral("STOCKMX"));
        r.UInvF = rs.Fecha(QStringLiteral("UINVF"));
        if (!r.UInvF.isValid()) r.UInvF = QDate(2001, 1, 1);
        r.UInvC = rs.Real(QStringLiteral("UINVC"));
        r.CantKal = rs.Real(QStringLiteral("CANTKAL"));
        r.Costo = Moneda::DesdeVariant(rs.Campo(QStringLiteral("COSTO")));
        l.push_back(r);
    }
    return OVacio(std::move(l));
}

std::vector<RegInsumo> DAO_Inventar::getConsumoHoy() {
    // UNION ALL: two sources that give the same code and quantity are two consumptions.
    Recordset rs = c().Query(QStringLiteral(
        "SELECT C.CODIGOAB AS CODIGOAB, SUM(ABS(C.CANTIDAD)) AS NUM, I.INVENTARIO AS INVENTARIO FROM Comandas C "
        "INNER JOIN INSUMOS I ON I.CODIGO = C.CODIGOAB WHERE C.CODIGOAB <> '' GROUP BY C.CODIGOAB, I.INVENTARIO "
        "UNION ALL SELECT I.CODIGO, SUM(ABS(C.CANTIDAD)), I.INVENTARIO FROM ACOMPANAMIENTOS C "
        "INNER JOIN INSUMOS I ON I.CODIGO = CAST(C.CODINSUMO AS TEXT) GROUP BY I.CODIGO, I.INVENTARIO "
        "UNION ALL SELECT I.CODIGO, SUM(ABS(C.CANTIDAD)), I.INVENTARIO FROM Rvent C INNER JOIN INSUMOS I ON I.CODIGO = C.CODIGO "
        "WHERE C.CONCEPTO = ? AND C.FECHA = ? GROUP BY I.CODIGO, I.INVENTARIO"),
        conceptos::kVentas, FechaDeTrabajo().FechaSistema);
    std::vector<RegInsumo> l;
    DAO_Productos productos(c());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("CODIGOAB"));
        const double num = rs.Real(QStringLiteral("NUM"));
        if (rs.Entero(QStringLiteral("INVENTARIO")) == 0) {
            for (const RegInsumo& e : productos.getInsumosReceta(codigo, false, 0, {}))
                l.push_back(Elemento(e.Codigo, e.Cantidad * num));
        } else {
            l.push_back(Elemento(codigo, num));
        }
    }
    return OVacio(std::move(l));
}

std::vector<RegInsumo> DAO_Inventar::getComprasHoy() {
    Recordset rs = c().Query(QStringLiteral("SELECT Q.Codigo AS Codigo, Q.Compra AS Compra FROM (%1) Q ORDER BY Q.Codigo")
                                 .arg(ConsultasCatalogo::ComprasHoy()));
    std::vector<RegInsumo> l;
    for (; !rs.Eof(); rs.MoveNext()) l.push_back(Elemento(rs.Texto(QStringLiteral("Codigo")), rs.Real(QStringLiteral("Compra"))));
    return OVacio(std::move(l));
}

bool DAO_Inventar::getUsoHoy(const QString& codigo) {
    return !c().Query(QStringLiteral("SELECT CODIGOAB AS c FROM ComanCyG WHERE CODIGOAB = ? "
                                     "UNION ALL SELECT CODIGOAB FROM Comandas WHERE CODIGOAB = ? "
                                     "UNION ALL SELECT CODIGO FROM MOVINV WHERE %1 AND FECHA BETWEEN ? AND ? "
                                     "UNION ALL SELECT IdProducto FROM Produccion WHERE IdProducto = ? AND Estado = 'Abierto'")
                          .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor())),
                      codigo, codigo, codigo, FechaDeTrabajo().FechaSistema, FechaDeTrabajo().FechaSistema, codigo)
                .Eof();
}

QDate DAO_Inventar::getFechaUltimoRegistroSaldo(int inventario) {
    QString sql = QStringLiteral("SELECT MAX(M.FECHA) AS fecha FROM MOVINV M INNER JOIN INSUMOS I ON %1 "
                                 "WHERE M.CONCEPTO = 'Registro Inventario'")
                      .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M")));
    QVariantList v;
    if (inventario > 0) {
        sql += QStringLiteral(" AND I.INVENTARIO = ?");
        v << inventario;
    }
    const QDate d = c().QueryLista(sql, v).Fecha(QStringLiteral("fecha"));
    return d.isValid() ? d : QDate(2001, 1, 1);
}

void DAO_Inventar::setSaldoCierreArrastrado(bool saldosGuardados) {
    // Every item gets its balance, or its last count when it has none. The balances come from
    // those carried by the last closing plus what moved since, not from a year of movements.
    auto tx = c().Transaccion();
    c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET CANTKAL = UINVC WHERE COALESCE(length(CODIGO), 0) <= 4 "
                                "AND CANTKAL IS DISTINCT FROM UINVC"));
    if (!saldosGuardados)
        c().Ejecutar(ConsultasCatalogo::GuardarSaldosCierre(u'(' + ConsultasCatalogo::SaldoInsumosArrastrado(c().EnServidor(), QStringLiteral("?")) +
                                                            QStringLiteral(") S")),
                     HastaIdArrastrado());
    tx.confirmar();
}

void DAO_Inventar::ArrastrarSaldos() {
    auto tx = c().Transaccion();
    // Carried up to the newest stored movement, but below every movement of the day still to be
    // moved into MOVINV: those enter it with the IDs they already have.
    auto rs = c().Query(QStringLiteral("SELECT (SELECT MAX(ID) FROM MOVINV) AS ultimo, (SELECT MIN(ID) FROM MovInvHoy) AS hoy"));
    qint64 hasta = rs.EsNulo(QStringLiteral("ultimo")) ? 0 : rs.Entero(QStringLiteral("ultimo"));
    if (!rs.EsNulo(QStringLiteral("hoy"))) hasta = std::min(hasta, rs.Entero(QStringLiteral("hoy")) - 1);
    // A new count starts the sum again from its date.
    c().Ejecutar(QStringLiteral("DELETE FROM SALDOARRASTRADO WHERE NOT EXISTS (SELECT 1 FROM INSUMOS I WHERE I.CODIGO = "
                                "SALDOARRASTRADO.CODIGO AND COALESCE(I.UINVF, '') = COALESCE(SALDOARRASTRADO.UINVF, ''))"));
    // Only the rows of items that moved are written: the others keep their ID, below which
    // nothing of theirs is left to add, instead of a rewrite of the whole catalogue's rows.
    // Read first and bound: the planner weighs a value's rows, not a subquery's.
    c().Ejecutar(ConsultasCatalogo::AvanzarSaldosArrastrados(c().EnServidor()), HastaIdArrastrado(), hasta, hasta);
    c().Ejecutar(ConsultasCatalogo::NuevosSaldosArrastrados(c().EnServidor()), hasta, hasta);
    tx.confirmar();
}

long long DAO_Inventar::HastaIdArrastrado() {
    return c().Query(ConsultasCatalogo::HastaIdArrastrado()).Entero(QStringLiteral("hasta"));
}

void DAO_Inventar::OlvidarSaldoArrastrado(const QString& codigo) {
    if (codigo.isEmpty()) c().Ejecutar(QStringLiteral("DELETE FROM SALDOARRASTRADO"));
    else c().Ejecutar(QStringLiteral("DELETE FROM SALDOARRASTRADO WHERE CODIGO = ?"), codigo);
}

// ---- Production ----

Moneda DAO_Inventar::CostoUnitarioProduccion(const RegInsumo& r) {
    // A batch is made of its fixed recipe: it costs what those ingredients cost now (their
    // last-in costs), not what the item's own cost said when its recipe was last saved. An item
    // without a recipe costs what the caller gives.
    Recordset rs = c().Query(QStringLiteral("SELECT COUNT(*) AS N, SUM(R.CANTIDAD * COALESCE(I.COSTO, 0)) AS V FROM RZS R "
                                            "LEFT JOIN INSUMOS I ON I.CODIGO = R.IDINSUMO WHERE R.IDPRODUCTO = ? AND R.TIPO = 'FIJO' "
                                            "AND R.IDINSUMO <> R.IDPRODUCTO"),
                             r.Codigo.trimmed());
    if (rs.Eof() || rs.Entero(QStringLiteral("N")) == 0) return r.Costo;
    return Moneda::DesdeDouble(rs.Real(QStringLiteral("V")));
}

bool DAO_Inventar::RegistrarProduccion(const RegInsumo& r, double cantidad) {
    const Moneda unitario = CostoUnitarioProduccion(r);
    // A batch is a row of the working day: the closing posts what is open under its date.
    UnidadDelDia unidad(c());
    c().Ejecutar(QStringLiteral("INSERT INTO Produccion (IdProducto, Nombre, Cantidad, Ubase, Costo, Usuario, Fecha, Hora, Lote, "
                                "Concepto, Estado) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 'No definido', 'Produccion', 'Abierto')"),
                 r.Codigo, r.Nombre, cantidad, unitario.Por(cantidad), Catalogo::NombreUsuario(),
                 FechaDeTrabajo().FechaSistema, Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")));
    unidad.confirmar();
    return true;
}

std::vector<RegProduccion> DAO_Inventar::getProduccionAbierta() {
    // Every batch counts for its own code, and a presentation also for its parent (quantity of
    // the parent per unit times the batch). UNION ALL and one sum per code: a plain UNION would
    // drop a second row that happens to equal the first, and grouping by name would split a code
    // registered under two names. A root item (its own parent) is counted once.
    Recordset rs = c().Query(QStringLiteral(
        "SELECT Q.Codigo AS Codigo, SUM(Q.numero) AS numero FROM ("
        "SELECT P.IdProducto AS Codigo, ABS(P.Cantidad) AS numero FROM Produccion P "
        "WHERE P.Concepto = 'Produccion' AND P.Estado = 'Abierto' "
        "UNION ALL "
        "SELECT I.PADRE AS Codigo, ABS(I.CANTIDAD * P.Cantidad) AS numero FROM Produccion P "
        "INNER JOIN INSUMOS I ON I.CODIGO = P.IdProducto "
        "WHERE P.Concepto = 'Produccion' AND P.Estado = 'Abierto' AND I.PADRE <> I.CODIGO) Q "
        "GROUP BY Q.Codigo ORDER BY Q.Codigo"));
    std::vector<RegProduccion> l;
    for (; !rs.Eof(); rs.MoveNext()) l.push_back({rs.Texto(QStringLiteral("Codigo")), QString(), rs.Real(QStringLiteral("numero"))});
    if (l.empty()) l.emplace_back();
    return l;
}

std::vector<RegInsumo> DAO_Inventar::getInsumosEnProduccion() {
    const std::vector<RegProduccion> abiertas = getProduccionAbierta();
    std::vector<RegInsumo> l;
    DAO_Productos productos(c());
    for (const RegProduccion& p : abiertas) {
        if (p.Codigo.isEmpty()) continue;
        const QString codigo = QString::number(p.Codigo.toLongLong());
        const std::vector<RegInsumo> receta = productos.getInsumosReceta(codigo, true, 0, {});
        l.push_back(Elemento(p.Codigo, p.Cantidad, p.Nombre));
        for (RegInsumo a : receta) {
            if (a.Codigo.isEmpty() || a.Codigo == p.Codigo || a.Codigo == codigo) continue;
            if (a.Nombre.isEmpty()) a.Nombre = p.Nombre;
            a.Cantidad = -(p.Cantidad * (a.Cantidad == 0 ? 1 : a.Cantidad));
            l.push_back(a);
        }
    }
    return OVacio(std::move(l));
}

Recordset DAO_Inventar::listaInsumosProceso() {
    return c().Query(QStringLiteral("SELECT CODIGO, NOMBRE, MEDIDA, COSTO AS costo FROM INSUMOS WHERE length(CODIGO) > 4 "
                                    "AND CATEGORIA <> 'Materia Prima' AND UPPER(MEDIDA) = 'UNIDAD' ORDER BY CODIGO"));
}

Recordset DAO_Inventar::SubProductosProduccion(const QString& texto) {
    return c().Query(QStringLiteral("SELECT R.PRODUCTO AS PRODUCTO, I.PORCION AS PORCION FROM RZS R INNER JOIN INVENTAR I "
                                    "ON I.NOMBRE = R.PRODUCTO WHERE I.FILTRO > 0 AND R.PRODUCTO LIKE ? ESCAPE '\\' "
                                    "GROUP BY R.PRODUCTO, I.PORCION ORDER BY R.PRODUCTO LIMIT 5"),
                     ModuleUtilidades::PatronContiene(texto));
}

// ---- Costs ----

std::vector<clsInsumos> DAO_Inventar::ListaCostos() {
    std::vector<clsInsumos> l;
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM (%1) Q ORDER BY Q.Codigo").arg(ConsultasCatalogo::ConsultaCostos()));
    for (; !rs.Eof(); rs.MoveNext()) {
        clsInsumos i;
        i.Codigo = rs.Texto(QStringLiteral("Codigo"));
        i.Nombre = rs.Texto(QStringLiteral("Nombre"));
        i.CostoEstimado = Moneda::DesdeDouble(rs.Real(QStringLiteral("estimado")));
        const double ipromedio = rs.Real(QStringLiteral("ipromedio"));
        i.CostoP = Moneda::DesdeDouble(ipromedio + rs.Real(QStringLiteral("rpromedio")));
        i.CostoUEPS = Moneda::DesdeDouble(rs.Real(QStringLiteral("iueps")) + rs.Real(QStringLiteral("rueps")));
        i.Categoria = ipromedio > 0 ? QStringLiteral("Materia Prima") : QStringLiteral("Producto Terminado");
        l.push_back(i);
    }
    return l;
}

void DAO_Inventar::setCostoEstimado(Moneda newCostoEstimado, const QString& codigo) {
    c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET COSTOESTIMADO = ? WHERE CODIGO = ?"), newCostoEstimado, codigo);
}

void DAO_Inventar::setCostoUEPS(Moneda newCostoEstimado, const QString& codigo) {
    c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET COSTO = ? WHERE CODIGO = ?"), newCostoEstimado, codigo);
}

void DAO_Inventar::ActualizaCostos(const CostosCalculados* calculados) {
    // Of two snapshots of one date the newest decides, whatever order the rows come in.
    // Only the costs that moved are written: a day's purchases change a few, not the catalogue.
    const QString sql = ConsultasCatalogo::CostosDelRegistroDelDia(calculados ? calculados->Tabla() : QString());
    // The costs computed are a table made moments ago that no statistics know: a server would
    // look each of its rows up in the items' case-blind code index, where one pass over each
    // side costs a fraction of that.
    if (calculados) c().EjecutarSobreFilasNuevas(sql, FechaDeTrabajo().FechaSistema);
    else c().Ejecutar(sql, FechaDeTrabajo().FechaSistema);
}

Moneda DAO_Inventar::CostoPromedioCompras(const QString& nombre, const QDate& desde, const QDate& hasta) {
    if (nombre.isEmpty()) return {};
    const QString base = QStringLiteral("SELECT VALOR, IMPVR, CANTIDAD FROM CONGEN WHERE NOMBREPRODUCTO = ? "
                                        "AND CONCEPTO = ?");
    Recordset rs = desde.isValid()
                       ? c().Query(base + QStringLiteral(" AND FECHA > ? AND FECHA < ? ORDER BY FECHA DESC"), nombre,
                                   conceptos::kComprasGastos, desde, hasta)
                       : c().Query(base + QStringLiteral(" ORDER BY FECHA DESC LIMIT 4"), nombre, conceptos::kComprasGastos);
    int filas = 0;
    double suma = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++filas;
        // A row without a quantity counts and adds nothing.
        const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        if (cantidad != 0) suma += (rs.Real(QStringLiteral("VALOR")) - rs.Real(QStringLiteral("IMPVR"))) / cantidad;
    }
    return filas == 0 ? Moneda() : Moneda::DesdeDouble(suma / filas);
}

RegInsumo DAO_Inventar::getCostoInsumo(qint64 codigo) {
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM (%1) Q WHERE Q.Codigo = ?").arg(ConsultasCatalogo::ConsultaCostos()),
                             QString::number(codigo));
    RegInsumo r;
    if (rs.Eof()) return r;
    r.Codigo = QString::number(codigo);
    r.CostoEstimado = Moneda::DesdeDouble(rs.Real(QStringLiteral("estimado")));
    r.Costo = Moneda::DesdeDouble(rs.Real(QStringLiteral("iueps")) + rs.Real(QStringLiteral("rueps")));
    r.CostoP = Moneda::DesdeDouble(rs.Real(QStringLiteral("ipromedio")) + rs.Real(QStringLiteral("rpromedio")));
    return r;
}

// ---- Consumption by recipe and counts of the results history ----

namespace {

// The consumption statement over a source of sold lines; `fechas` adds the date window.
QString SqlConsumo(const QString& fuente, const QString& conceptos, const QString& fechas) {
    return QStringLiteral(
               "SELECT R.PRODUCTO AS NOMBRE, R.MEDIDA AS MEDIDA, SUM(R.CANTIDAD * RV.CANTIDAD * C.CANTIDAD) AS NUMB "
               "FROM %1 RV INNER JOIN RZS R ON R.PRODUCTO = RV.NOMBREPRODUCTO INNER JOIN conversion C ON C.UNIDAD = R.MEDIDA "
               "WHERE R.INSUMO = ? AND RV.CONCEPTO IN (%2) %3 AND ((UPPER(R.MEDIDA) IN ('UNIDAD', 'PORCION') AND C.MEDIDA = C.UNIDAD) "
               "OR (UPPER(R.MEDIDA) NOT IN ('UNIDAD', 'PORCION') AND C.MEDIDA = ?)) "
               "GROUP BY R.PRODUCTO, R.MEDIDA, C.UNIDAD ORDER BY R.PRODUCTO")
        .arg(fuente, conceptos, fechas);
}

} // namespace

std::vector<RegConsumoProducto> DAO_Inventar::ConsumoPorReceta(const RegItemInventario& item, const QDate& desde, const QDate& hasta) {
    QString ventana;
    QVariantList v{item.Nombre, conceptos::kVentas, conceptos::kInventarioCortesia};
    if (!hasta.isValid()) {
        ventana = QStringLiteral("AND RV.FECHA >= ?");
        v << desde;
    } else if (hasta == desde) {
        ventana = QStringLiteral("AND RV.FECHA = ?");
        v << desde;
    } else {
        ventana = QStringLiteral("AND RV.FECHA > ? AND RV.FECHA <= ?");
        v << desde << hasta;
    }
    v << item.Medida;
    Recordset rs = c().QueryLista(SqlConsumo(QStringLiteral("Rvent"), QStringLiteral("?, ?"), ventana), v);
    std::vector<RegConsumoProducto> l;
    if (rs.Eof()) return l;
    QString medida = item.Medida;
    const double u = unidad_fundamental(medida);
    const double cm = item.CantidadMedida;
    // An item without a quantity per unit has no defined consumption: it counts as 0.
    const double a = cm == 0 ? 0 : u / cm;
    double b = medida != QLatin1String("UNIDAD") ? u * cm : 1;
    if (b == 0) b = 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const bool porUnidad = QStringList{QStringLiteral("UNIDAD"), QStringLiteral("PORCION")}.contains(
            rs.Texto(QStringLiteral("MEDIDA")).toUpper());
        const double numb = -rs.Real(QStringLiteral("NUMB")) * (porUnidad ? 1 : cm);
        l.push_back({rs.Texto(QStringLiteral("NOMBRE")), numb * a / b});
    }
    return l;
}

std::vector<RegConsumoProducto> DAO_Inventar::ConsumoPorRecetaHoy(const RegItemInventario& item) {
    Recordset rs = c().Query(SqlConsumo(QStringLiteral("Comandas"), QStringLiteral("?"), {}), item.Nombre, conceptos::kVentas,
                             item.Medida);
    std::vector<RegConsumoProducto> l;
    if (rs.Eof()) return l;
    const double cm = item.CantidadMedida;
    // The measure is compared as stored before it is put in capitals.
    const bool unidad = item.Medida == QLatin1String("UNIDAD");
    QString medida = item.Medida;
    const double u = unidad_fundamental(medida);
    double b = unidad ? 1 : u * cm;
    if (b == 0) b = 1;
    const double a = cm == 0 ? 0 : u / cm;
    for (; !rs.Eof(); rs.MoveNext()) {
        const bool porUnidad = QStringList{QStringLiteral("UNIDAD"), QStringLiteral("PORCION")}.contains(
            rs.Texto(QStringLiteral("MEDIDA")).toUpper());
        const double numb = -rs.Real(QStringLiteral("NUMB")) * (porUnidad ? 1 : cm);
        l.push_back({rs.Texto(QStringLiteral("NOMBRE")), numb * a / b});
    }
    return l;
}

bool DAO_Inventar::esFechaRegistro(const QDate& fecha, const QString& insumo) {
    return !c().Query(QStringLiteral("SELECT NOMBREPRODUCTO FROM Rvent WHERE CONCEPTO = 'Registro Inventario' AND NOMBREPRODUCTO = ? "
                                     "AND FECHA = ?"),
                      insumo, fecha)
                .Eof();
}

QDate DAO_Inventar::MaxFechaRegistro() {
    const QDate d = c().Query(QStringLiteral("SELECT MAX(FECHA) AS fecha FROM Rvent WHERE CONCEPTO = 'Registro Inventario'"))
                        .Fecha(QStringLiteral("fecha"));
    return d.isValid() ? d : QDate(1986, 1, 1);
}

Recordset DAO_Inventar::InventarioRegistrado(int inventario) {
    const QDate d = getFechaUltimoRegistroSaldo(inventario);
    if (inventario < 1)
        return c().Query(QStringLiteral("SELECT NOMBRE, CANTIDAD AS CNT, UNIDAD AS PORCION, DETALLE FROM MOVINV WHERE FECHA = ? "
                                        "AND CONCEPTO = 'Registro Inventario' ORDER BY NOMBRE"),
                         d);
    return c().Query(QStringLiteral("SELECT M.NOMBRE AS NOMBRE, M.CANTIDAD AS CNT, I.MEDIDA AS PORCION, M.DETALLE AS DETALLE FROM MOVINV M "
                                    "INNER JOIN INSUMOS I ON I.CODIGO = M.CODIGO WHERE M.FECHA = ? AND M.CONCEPTO = 'Registro Inventario' "
                                    "AND I.INVENTARIO = ? ORDER BY M.NOMBRE"),
                     d, inventario);
}
