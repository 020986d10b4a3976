// Physical counts with their shortages and surpluses, the theoretical balance, and purchases
// and raw-material consumption in stock.
#include "DAO_MovInv.h"
#include "ComunCatalogo.h"
#include "ConsultasCatalogo.h"
#include "DAO_Inventar.h"
#include "base/ConceptosFila.h"
#include "DAO_Rzs.h"
#include "ServiciosInventario.h"

#include "base/DAO_Comunicaciones.h"
#include "base/FechaDeTrabajo.h"
#include "base/UnidadDelDia.h"
#include "base/Moneda.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <vector>

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

constexpr int kTablaInsumos = 1;
// Differences smaller than this are the noise of real arithmetic, not a shortage.
constexpr double kTolerancia = 1e-9;

QDate FechaConteo() { return DAO_MovInv::FechaDeConteo(); }
QString Hora() { return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")); }
using ConsultasCatalogo::CodigoMovimientoEs;
using ConsultasCatalogo::InsumoEnMeses;
using ConsultasCatalogo::MesMovimiento;

} // namespace

// ---- Counts ----

QDate DAO_MovInv::FechaDeConteo() { return FechaDeTrabajo().FechaSistema.addDays(-1); }

QDate DAO_MovInv::DiaTomado(const QDate& archivado) {
    // 2001-01-01 marks an item with no count at all.
    if (!archivado.isValid() || archivado <= QDate(2001, 1, 1)) return archivado;
    return archivado.addDays(1);
}

double DAO_MovInv::CantidadContada(double archivada, const QString& detalle) {
    static const QRegularExpression contado(QStringLiteral(", contado (-?[0-9.eE+-]+)"));
    const QRegularExpressionMatch m = contado.match(detalle);
    bool ok = false;
    const double q = m.hasMatch() ? m.captured(1).toDouble(&ok) : 0.0;
    return ok ? q : archivada;
}

std::map<QString, double> DAO_MovInv::MovimientoSinAsentarHoy() {
    // What the closing will post for the day, read as the closing reads it to post it: the
    // day's sales (open and paid accounts, and those of a partial closing) and the purchases
    // typed in the day's journal, the accompaniments of the lines not yet closed, and open
    // production.
    const QDate hoy = FechaDeTrabajo().FechaSistema;
    const QString usuario = Catalogo::NombreUsuario();
    std::map<QString, double> m;
    const auto sumar = [&](const RegMovimientoInventario& mov) { m[QString::number(mov.Codigo)] += mov.Cantidad; };
    QStringList sinPadre;
    for (const FilaMovimiento& f : MovimientosVentasYCompras(hoy, usuario, sinPadre)) sumar(f.mov);
    for (const FilaMovimiento& f : MovimientosAcompanamientosDelDia(usuario)) sumar(f.mov);
    for (const RegMovimientoInventario& mov : MovimientosProduccionAbierta(usuario, hoy)) sumar(mov);
    return m;
}

double DAO_MovInv::MovimientoAsentadoHoy(const QString& codigo) {
    // Counts and their differences are dated before the working date: only real movements are
    // dated on it.
    return c().Query(QStringLiteral("SELECT SUM(X.CANTIDAD) AS SALDO FROM (SELECT CANTIDAD, CONCEPTO, FECHA FROM MOVINV "
                                    "WHERE %1 UNION ALL SELECT CANTIDAD, CONCEPTO, FECHA FROM MovInvHoy WHERE %2) X "
                                    "WHERE X.FECHA > ? AND X.CONCEPTO NOT IN ('Registro Inventario', 'Faltante', 'Sobrante')")
                         .arg(InsumoEnMeses(c().EnServidor()), CodigoMovimientoEs(c().EnServidor())),
                     codigo, codigo, FechaConteo())
        .Real(QStringLiteral("SALDO"));
}

bool DAO_MovInv::RegistrarInventario(const QString& codigo, double& cantidad, bool hijos) {
    return RegistrarInventario(codigo, cantidad, hijos, MovimientoSinAsentarHoy());
}

bool DAO_MovInv::RegistrarInventario(const QString& codigo, double& cantidad, bool hijos, const std::map<QString, double>& sinAsentar) {
    const QDate d = FechaConteo();
    if (hijos) {
        Recordset rs = c().Query(QStringLiteral("SELECT SUM(CANTIDAD * UINVC) AS SALDO FROM INSUMOS WHERE PADRE = ? "
                                                "AND CODIGO <> PADRE AND UINVF = ?"),
                                 codigo, d);
        if (rs.Eof() || rs.EsNulo(QStringLiteral("SALDO"))) return false;
        cantidad += rs.Real(QStringLiteral("SALDO"));
    }
    // A count is the opening of the working date; the day must still be open here.
    UnidadDelDia unidad(c());
    ReversarRegistroInventario(codigo);
    DAO_Inventar inventar(c());
    RegInsumo item = inventar.getInsumo(codigo, false);
    // A presentation's count is packages of its parent, added to the parent's count: the
    // difference is the parent's, never a shortage or surplus of the packaging itself.
    const QString padre = item.Padre.trimmed();
    const bool presentacion = !padre.isEmpty() && padre != codigo.trimmed() && !inventar.getInsumo(padre, false).Nombre.isEmpty();
    // What the day moved before the count, posted or still to be posted by the closing: the
    // shelf held the count plus what left it, and what left is posted after the opening.
    const auto pendiente = sinAsentar.find(codigo.trimmed());
    const double porAsentar = presentacion || pendiente == sinAsentar.end() ? 0.0 : pendiente->second;
    const double delDia = presentacion ? 0.0 : MovimientoAsentadoHoy(codigo) + porAsentar;
    const double apertura = cantidad - delDia;
    // The stock as it stands now: the balance with what was posted today, and what is still to be.
    const double esperado = getSaldoInsumoUltimoCierre(codigo) + porAsentar;
    const QString hora = Hora();
    const QString usuario = Catalogo::NombreUsuario();
    const auto insertar = [&](const QString& concepto, double cant, const QString& detalle, Moneda costo) {
        const qint64 id = NuevoId();
        c().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, DETALLE, USUARIO, HORA, "
                                    "CONTROL, UNIDAD, COSTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     id, item.Codigo.isEmpty() ? codigo : item.Codigo, item.Nombre, concepto, d, cant, detalle, usuario, hora,
                     QString::number(item.Inventario), item.Medida, costo);
        Encolar(QStringLiteral("MOVINV"), id, kTablaMovimientos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    };
    QString detalle = QStringLiteral("Realizado %1 a las  %2").arg(ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema), hora);
    if (std::abs(delDia) > kTolerancia) detalle += QStringLiteral(", contado %1").arg(cantidad, 0, 'g', 12);
    insertar(QStringLiteral("Registro Inventario"), apertura, detalle, Moneda());
    // Only the count columns change: the item's cost and every other column stay as stored.
    item.Codigo = codigo;
    item.UInvC = apertura;
    item.UInvF = d;
    inventar.setUltimoInventario(item);
    Recordset fila = c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE CODIGO = ?"), codigo);
    DAO_Comunicaciones(c()).setRegistro(fila, kTablaInsumos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    const double diferencia = esperado - cantidad;
    // Valued at the item's unit cost, as the closing values the day's movements.
    if (!presentacion && std::abs(diferencia) > kTolerancia)
        insertar(diferencia > 0 ? QStringLiteral("Faltante") : QStringLiteral("Sobrante"), std::abs(diferencia),
                 QStringLiteral("Diferencias Inventario ") + ModuleUtilidades::FechaTexto(d), item.Costo.Por(std::abs(diferencia)));
    unidad.confirmar();
    return true;
}

void DAO_MovInv::ReversarRegistroInventario(const QString& codigo) {
    auto tx = c().Transaccion();
    for (const char* condicion : {"CONCEPTO = 'Registro Inventario'", "CONCEPTO IN ('Faltante', 'Sobrante')"}) {
        Recordset rs = c().Query(QStringLiteral("SELECT * FROM MOVINV WHERE %1 AND %2 AND FECHA BETWEEN ? AND ? ORDER BY ID DESC LIMIT 1")
                                     .arg(QLatin1String(condicion), InsumoEnMeses(c().EnServidor())),
                                 codigo, FechaConteo(), FechaConteo());
        if (rs.Eof()) continue;
        DAO_Comunicaciones(c()).setRegistro(rs, kTablaMovimientos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
        DAO_Inventar(c()).OlvidarSaldoArrastrado(rs.Texto(QStringLiteral("CODIGO")));
        c().Ejecutar(QStringLiteral("DELETE FROM MOVINV WHERE ID = ?"), rs.Entero(QStringLiteral("ID")));
    }
    RegInsumo ultimo = UltimoRegistroInventario(codigo);
    ultimo.Codigo = codigo;
    DAO_Inventar(c()).setUltimoInventario(ultimo);
    tx.confirmar();
}

void DAO_MovInv::RecalcularDiferenciasInventario(const RegInsumo& item) {
    RecalcularEntreConteos(item, UltimosRegistrosInventario(Catalogo::EnteroDeTexto(item.Codigo), FechaDeTrabajo().FechaSistema.addDays(-90)).UInvF);
}

std::vector<DAO_MovInv::FilaRecalculo> DAO_MovInv::RecalcularEntreConteos(const RegInsumo& item, const QDate& inicio) {
    const QString codigo = item.Codigo;
    // Without a start the whole history of the item is rebuilt.
    const QDate desde = inicio.isValid() ? inicio : QDate(1, 1, 1);
    auto tx = c().Transaccion();
    // A legalised difference keeps its reference when it is written again for the same date and kind.
    QHash<QString, QString> antecedentes;
    Recordset leg = c().Query(QStringLiteral("SELECT FECHA, CONCEPTO, ANTECEDENTE FROM MOVINV WHERE %1 AND FECHA > ? "
                                             "AND CONCEPTO IN ('Faltante', 'Sobrante') AND ANTECEDENTE IS NOT NULL ORDER BY ID")
                                  .arg(InsumoEnMeses(c().EnServidor())),
                              codigo, desde);
    for (; !leg.Eof(); leg.MoveNext())
        antecedentes.insert(leg.Texto(QStringLiteral("FECHA")) + u'|' + leg.Texto(QStringLiteral("CONCEPTO")),
                            leg.Texto(QStringLiteral("ANTECEDENTE")));
    DAO_Inventar(c()).OlvidarSaldoArrastrado(codigo);
    c().Ejecutar(QStringLiteral("DELETE FROM MOVINV WHERE %1 AND FECHA > ? AND CONCEPTO IN ('Faltante', 'Sobrante')")
                     .arg(InsumoEnMeses(c().EnServidor())),
                 codigo, desde);
    struct Conteo { qint64 id; double cantidad; QDate fecha; };
    std::vector<Conteo> conteos;
    Recordset rs = c().Query(QStringLiteral("SELECT ID, CANTIDAD, FECHA FROM MOVINV WHERE %1 AND CONCEPTO = 'Registro Inventario' "
                                            "AND FECHA >= ? ORDER BY FECHA, ID")
                                 .arg(InsumoEnMeses(c().EnServidor())),
                             codigo, desde);
    for (; !rs.Eof(); rs.MoveNext())
        conteos.push_back({rs.Entero(QStringLiteral("ID")), rs.Real(QStringLiteral("CANTIDAD")), rs.Fecha(QStringLiteral("FECHA"))});
    const QString detalle = QStringLiteral("Diferencias Inventario ") + ModuleUtilidades::FechaTexto(FechaConteo());
    std::vector<FilaRecalculo> filas;
    // Each difference is valued at the item's unit cost, as a count values it.
    const Moneda costo = DAO_Inventar(c()).getInsumo(codigo, false).Costo;
    for (size_t k = 0; k + 1 < conteos.size(); ++k) {
        const Conteo& a = conteos[k];
        const Conteo& b = conteos[k + 1];
        const double d = a.cantidad + SumarMovimientosEntreRegistros(codigo, a.id, b.id, a.fecha, b.fecha) - b.cantidad;
        FilaRecalculo fila{b.fecha, QStringLiteral("Registro Inventario"), codigo, b.cantidad, {}, 0};
        if (std::abs(d) > kTolerancia) {
            const QString concepto = d > 0 ? QStringLiteral("Faltante") : QStringLiteral("Sobrante");
            const QString clave = b.fecha.toString(Qt::ISODate) + u'|' + concepto;
            // Stored as a size, as the count save stores it; the concept tells the direction.
            c().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, DETALLE, USUARIO, HORA, "
                                        "CONTROL, ANTECEDENTE, COSTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         NuevoId(), codigo, item.Nombre, concepto, b.fecha, std::abs(d), detalle, Catalogo::NombreUsuario(), Hora(),
                         QString::number(item.Inventario), antecedentes.contains(clave) ? QVariant(antecedentes.value(clave)) : QVariant(),
                         costo.Por(std::abs(d)));
            fila.diferencia = concepto;
            fila.cantidadDiferencia = std::abs(d);
        }
        filas.push_back(fila);
    }
    tx.confirmar();
    return filas;
}

double DAO_MovInv::SumarMovimientosEntreRegistros(const QString& codigo, qint64 idAnterior, qint64 idPosterior,
                                                  const QDate& fechaAnterior, const QDate& fechaPosterior) {
    // A count dated D is the shelf at the end of day D, whenever it was typed: what moved is
    // what is dated after the earlier count's day up to the later count's day, also rows
    // posted late for a past day. Two counts of one day take what was written between them.
    // Counts, shortages and surpluses never add.
    const QString base = QStringLiteral("SELECT SUM(CANTIDAD) AS SALDO FROM MOVINV WHERE %1 "
                                        "AND CONCEPTO NOT IN ('Registro Inventario', 'Faltante', 'Sobrante') AND ")
                             .arg(InsumoEnMeses(c().EnServidor()));
    if (fechaAnterior == fechaPosterior)
        return c().Query(base + QStringLiteral("FECHA BETWEEN ? AND ? AND ID > ? AND ID < ?"), codigo, fechaAnterior, fechaAnterior,
                         idAnterior, idPosterior)
            .Real(QStringLiteral("SALDO"));
    return c().Query(base + QStringLiteral("FECHA > ? AND FECHA <= ?"), codigo, fechaAnterior, fechaPosterior).Real(QStringLiteral("SALDO"));
}

std::vector<DAO_MovInv::FilaRecalculo> DAO_MovInv::RecalcularDiferenciasHistorico() {
    auto tx = c().Transaccion();
    RepararCodigosProvisionales();
    std::vector<FilaRecalculo> filas;
    Recordset rs = c().Query(QStringLiteral("SELECT I.CODIGO AS CODIGO, I.NOMBRE AS NOMBRE, I.INVENTARIO AS INVENTARIO FROM INSUMOS I "
                                            "WHERE EXISTS (SELECT 1 FROM MOVINV M WHERE %1 "
                                            "AND M.CONCEPTO = 'Registro Inventario') ORDER BY I.CODIGO")
                                 .arg(InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M"))));
    for (; !rs.Eof(); rs.MoveNext()) {
        RegInsumo item;
        item.Codigo = rs.Texto(QStringLiteral("CODIGO"));
        item.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        item.Inventario = static_cast<int>(rs.Entero(QStringLiteral("INVENTARIO")));
        for (auto& f : RecalcularEntreConteos(item, {})) filas.push_back(std::move(f));
    }
    tx.confirmar();
    return filas;
}

RegInsumo DAO_MovInv::UltimosRegistrosInventario(qint64 codigo, const QDate& fecha) {
    QString sql = QStringLiteral("SELECT NOMBRE, CANTIDAD, CODIGO, FECHA FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' "
                                 "AND %1")
                      .arg(InsumoEnMeses(c().EnServidor()));
    QVariantList v{QString::number(codigo)};
    if (fecha.isValid()) {
        sql += QStringLiteral(" AND FECHA <= ?");
        v << fecha;
    }
    Recordset rs = c().QueryLista(sql + QStringLiteral(" ORDER BY %1 DESC, FECHA DESC, ID DESC LIMIT 2").arg(MesMovimiento()), v);
    RegInsumo r;
    if (rs.Eof()) {
        r.Codigo = QString::number(codigo);
        r.UInvF = FechaDeTrabajo().FechaSistema.addMonths(-2);
        return r;
    }
    rs.MoveLast();
    r.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
    r.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
    r.UInvC = r.Cantidad;
    r.Codigo = rs.Texto(QStringLiteral("CODIGO"));
    r.UInvF = rs.Fecha(QStringLiteral("FECHA"));
    return r;
}

RegInsumo DAO_MovInv::UltimoRegistroInventario(const QString& codigo) {
    Recordset rs = c().Query(QStringLiteral("SELECT CANTIDAD, FECHA FROM MOVINV WHERE CONCEPTO = 'Registro Inventario' AND %1 "
                                            "ORDER BY %2 DESC, FECHA DESC, ID DESC LIMIT 1")
                                 .arg(InsumoEnMeses(c().EnServidor()), MesMovimiento()),
                             codigo);
    RegInsumo r;
    if (rs.Eof()) {
        r.UInvF = QDate(Reloj::Hoy().year(), 1, 1);
        return r;
    }
    r.UInvC = rs.Real(QStringLiteral("CANTIDAD"));
    r.UInvF = rs.Fecha(QStringLiteral("FECHA"));
    return r;
}

QDate DAO_MovInv::getFechaUltimoRegistroSaldo() {
    const QDate d = c().Query(QStringLiteral("SELECT MAX(UINVF) AS fech FROM INSUMOS")).Fecha(QStringLiteral("fech"));
    return d.isValid() ? d : QDate(Reloj::Hoy().year(), 1, 1);
}

double DAO_MovInv::getSaldoInsumoUltimoCierre(const QString& codigo) {
    Recordset rs = c().Query(ConsultasCatalogo::SaldoInsumoUltimoCierre(c().EnServidor()), codigo, codigo, codigo);
    if (!rs.Eof()) return rs.Real(QStringLiteral("Saldo"));
    return DAO_Inventar(c()).getInsumo(codigo, false).UInvC;
}

Recordset DAO_MovInv::getAllSaldoInsumoUltimoCierreRs() {
    return c().Query(QStringLiteral("SELECT * FROM SaldoInsumosUltimoCierre ORDER BY Codigo"));
}

// ---- Purchases ----

void DAO_MovInv::setCompra(const QString& codigo, double cantidad, Moneda valor) {
    bool sinPadre = false;
    const auto filas = MovimientosCompra(codigo, cantidad, valor, sinPadre);
    UnidadDelDia unidad(c());
    for (const auto& f : filas) RegistrarMovimientoHoy(f.mov, f.item);
    FijarUltimoCosto(CompraEnItem(DAO_Inventar(c()).getInsumo(codigo, false), cantidad, valor));
    if (sinPadre) HacerPadrePropio(codigo);
    unidad.confirmar();
}

std::vector<DAO_MovInv::FilaMovimiento> DAO_MovInv::MovimientosCompra(const QString& codigo, double cantidad, Moneda valor,
                                                                      bool& sinPadre) {
    const RegInsumo item = DAO_Inventar(c()).getInsumo(codigo, false);
    const CompraEnExistencias e = CompraEnItem(item, cantidad, valor);
    sinPadre = e.sinPadre;
    const QString fecha = ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);
    RegMovimientoInventario m;
    m.Codigo = Catalogo::EnteroDeTexto(e.item.Codigo.isEmpty() ? codigo : e.item.Codigo);
    m.Nombre = e.item.Nombre;
    m.Concepto = conceptos::kMovCompra;
    m.Cantidad = e.cantidad;
    m.Costo = e.unitario;
    m.Detalle = e.item.Codigo == item.Codigo ? QStringLiteral("Compra Insumos ") + fecha
                                             : QStringLiteral("Compra %1 %2").arg(item.Nombre, fecha);
    return {{m, 2}};
}

void DAO_MovInv::HacerPadrePropio(const QString& codigo) {
    auto tx = c().Transaccion();
    c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET PADRE = CODIGO WHERE CODIGO = ?"), codigo);
    Recordset fila = c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE CODIGO = ?"), codigo);
    DAO_Comunicaciones(c()).setRegistro(fila, kTablaInsumos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    tx.confirmar();
}

std::vector<RegLineaConsumo> DAO_MovInv::ConsumoMateriaPrimaDia(const QDate& fecha) {
    std::vector<RegLineaConsumo> l;
    const QDate dia = fecha.isValid() ? fecha : FechaDeTrabajo().FechaSistema;
    // The closing prints it on the movements it has just copied into the history.
    Recordset rs = c().SobreFilasNuevas([&] { return c().Query(QStringLiteral("SELECT I.CODIGO AS CODIGO, I.NOMBRE AS NOMBRE, SUM(M.CANTIDAD) AS numero FROM MOVINV M "
                                            "INNER JOIN INSUMOS I ON %1 WHERE M.CONCEPTO IN "
                                            "(?, ?, 'Consumo Acompañamiento') "
                                            "AND I.CATEGORIA = 'Materia Prima' AND M.FECHA BETWEEN ? AND ? GROUP BY I.CODIGO, I.NOMBRE "
                                            "ORDER BY I.NOMBRE")
                                 .arg(InsumoEnMeses(c().EnServidor(), QStringLiteral("I.CODIGO"), QStringLiteral("M"))),
                             conceptos::kMovPreparadoVenta, conceptos::kMovProductoVendido, dia, dia); });
    for (; !rs.Eof(); rs.MoveNext())
        l.push_back({rs.Texto(QStringLiteral("NOMBRE")), Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CODIGO"))),
                     rs.Real(QStringLiteral("numero"))});
    return l;
}

void DAO_MovInv::correccionCortesias() {
    const QString cortesias = QStringLiteral("(?, 'Cortesia', 'Consumo Empleados', 'Consumo Adiministrativo')");
    // Posting writes movements of the working day: one unit of the day.
    UnidadDelDia unidad(c());
    // Rows not yet posted take the code of the ingredient of their name.
    c().Ejecutar(QStringLiteral("UPDATE Rvent SET CODIGO = I.CODIGO FROM INSUMOS I WHERE I.NOMBRE = Rvent.NOMBREPRODUCTO "
                                "AND Rvent.CONCEPTO IN %1 AND Rvent.ID NOT IN (SELECT IDRVENT FROM CortesiasPosteadas)")
                     .arg(cortesias),
                 conceptos::kInventarioCortesia);
    Recordset rs = c().Query(QStringLiteral("SELECT ID, CODIGO, NOMBREPRODUCTO, CONCEPTO, FECHA, CANTIDAD FROM Rvent "
                                            "WHERE CONCEPTO IN %1 AND CODIGO IS NOT NULL "
                                            "AND ID NOT IN (SELECT IDRVENT FROM CortesiasPosteadas) ORDER BY ID")
                                 .arg(cortesias),
                             conceptos::kInventarioCortesia);
    const QString hoy = ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema);
    DAO_Rzs recetas(c());
    for (; !rs.Eof(); rs.MoveNext()) {
        // The mark comes first: a station that posted the row meanwhile makes this one skip it.
        if (c().Ejecutar(QStringLiteral("INSERT INTO CortesiasPosteadas (IDRVENT, FECHA) VALUES (?, ?) "
                                        "ON CONFLICT (IDRVENT) DO NOTHING"),
                         rs.Entero(QStringLiteral("ID")), FechaDeTrabajo().FechaSistema) == 0)
            continue;
        const QString codigo = rs.Texto(QStringLiteral("CODIGO"));
        const QString producto = rs.Texto(QStringLiteral("NOMBREPRODUCTO"));
        const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        const QDate fecha = rs.Fecha(QStringLiteral("FECHA"));
        const double cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        RegMovimientoInventario m;
        m.Codigo = Catalogo::EnteroDeTexto(codigo);
        m.Nombre = producto;
        m.Concepto = QStringLiteral("Producto Vendido ") + concepto;
        m.Cantidad = cantidad;
        m.Detalle = QStringLiteral("Producto Vendido ") + ModuleUtilidades::FechaTexto(fecha);
        RegistrarMovimientoHoy(m, 5, fecha);
        const auto lineas = recetas.RecetaFijaConCostos(codigo, false);
        if (lineas.empty() || lineas.front().Insumo.isEmpty()) continue;
        for (const auto& l : lineas) {
            RegMovimientoInventario i;
            i.Codigo = l.IdInsumo;
            i.Nombre = l.Insumo;
            // The ingredients carry the same kind as their product ("Producto Preparado Cortesia").
            i.Concepto = QStringLiteral("Producto Preparado ") + concepto;
            i.Cantidad = l.Cantidad * cantidad;
            i.Detalle = QStringLiteral("Insumo de %1 %2").arg(producto, hoy);
            RegistrarMovimientoHoy(i, 5, fecha);
        }
    }
    unidad.confirmar();
}
