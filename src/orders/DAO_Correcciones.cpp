// The audit log's writers and readers. Every value is bound, dates as ISO dates.
#include "DAO_Correcciones.h"

#include "base/RangoConsulta.h"
#include "base/ConexionEstacion.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "base/EstadosRegistro.h"
#include "base/ConceptosFila.h"
#include "catalog/DAO_Conversion.h"
#include "session/clsUsuario.h"

using plataforma::Recordset;

namespace {

QString HoraAhora() { return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")); }

// Invoice numbers reach the log as text; the column is a number.
qint64 NumeroFactura(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}


} // namespace

DAO_Correcciones::DAO_Correcciones() = default;
DAO_Correcciones::DAO_Correcciones(clsConnAdmin& conexion) : c_(&conexion) {}

clsConnAdmin& DAO_Correcciones::c() const { return c_ ? *c_ : ConexionBD(); }

void DAO_Correcciones::registrar(const QString& NombreProducto, const QString& Concepto, const QString& Tabla,
                                 double cantidad, const QString& IdFactura, const QString& idMesa) {
    registrar(c(), NombreProducto, Concepto, Tabla, cantidad, IdFactura, idMesa);
}

void DAO_Correcciones::registrar(clsConnAdmin& conexion, const QString& NombreProducto, const QString& Concepto,
                                 const QString& Tabla, double cantidad, const QString& IdFactura, const QString& idMesa) {
    registrarNumeroSql(conexion, NombreProducto, Concepto, Tabla, cantidad, QStringLiteral("?"), {NumeroFactura(IdFactura)}, idMesa);
}

void DAO_Correcciones::registrarNumeroSql(clsConnAdmin& conexion, const QString& NombreProducto, const QString& Concepto,
                                          const QString& Tabla, double cantidad, const QString& numeroSql,
                                          const QVariantList& numeroValores, const QString& idMesa) {
    const QString sql = QStringLiteral("INSERT INTO CORRECCIONES (HORA, FECHA, VALOR, NOMBREPRODUCTO, CANTIDAD, CONCEPTO, "
                                       "RESPONSABLE, ESTADO, IDFACTURA, IDMESA) VALUES (?, ?, 0, ?, ?, ?, ?, ?, %1, ?)")
                            .arg(numeroSql);
    QVariantList valores{HoraAhora(), FechaDeTrabajo().FechaSistema, NombreProducto, cantidad, Concepto, UsuarioSesion().Nombre(), Tabla};
    valores << numeroValores << idMesa;
    // Inside a unit the log row travels with the unit's next statement; on its own its failure
    // reaches the caller as every write's does.
    if (conexion.EnTransaccion()) conexion.motor().encolar(sql, valores);
    else conexion.EjecutarLista(sql, valores);
}

void DAO_Correcciones::EliminacionComanda(qint64 idcomanda, const QString& idMesa, const QString& NombreProducto,
                                          double cantidad, Moneda valor, const QString& Hora, const QString& Mesero,
                                          qint64 IdFactura) {
    // The deleted line's own id is not kept: the log's rows of this family never carried it.
    Q_UNUSED(idcomanda);
    c().Ejecutar(QStringLiteral("INSERT INTO CORRECCIONES (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, "
                               "MESERO, RESPONSABLE, CONCEPTO, IDPRODUCTO, IDFACTURA, HORACORREC) "
                               "VALUES (?, ?, ?, ?, ?, ?, 'Comandas', ?, ?, 'Comanda Borrada', 12, ?, ?)"),
                idMesa, NombreProducto, cantidad, valor, FechaDeTrabajo().FechaSistema, Hora, Mesero, UsuarioSesion().Nombre(),
                IdFactura, HoraAhora());
}

Recordset DAO_Correcciones::ListaCorrecionesDia(const QDate& fechaInicial, const QDate& fechaFinal) {
    RangoConsulta::Exigir(fechaInicial, fechaFinal);
    // Rows without a source id come first, as they always did; the log's own key keeps the
    // order of the rest stable.
    return c().Query(QStringLiteral("SELECT * FROM CORRECCIONES WHERE FECHA >= ? AND FECHA <= ? "
                                    "ORDER BY CASE WHEN IDCOMANDA IS NULL THEN 0 ELSE 1 END, IDCOMANDA, ID"),
                     fechaInicial, fechaFinal);
}

bool DAO_Correcciones::FacturaAnulada(qint64 IdFactura) {
    auto rs = c().Query(QStringLiteral("SELECT ID FROM CORRECCIONES WHERE IDFACTURA = ? AND ESTADO = 'Factura Anulada' "
                                       "LIMIT 1"),
                        IdFactura);
    return !rs.Eof();
}

bool DAO_Correcciones::registrar_conversion(const QString& unidad, double cantidad, const QString& medida) {
    return DAO_Conversion(c()).registrar_conversion(unidad, cantidad, medida);
}

Recordset DAO_Correcciones::getCortesias(const QDate& fechaInicial, const QDate& fechaFinal) {
    RangoConsulta::Exigir(fechaInicial, fechaFinal);
    auto rs = c().Query(QStringLiteral("SELECT NOMBREPRODUCTO, CONCEPTO, SUM(ABS(CANTIDAD)) AS CANTIDAD, "
                                       "SUM(VALOR) AS VALOR FROM CORRECCIONES "
                                       "WHERE ESTADO = ? AND FECHA >= ? AND FECHA <= ? "
                                       "GROUP BY NOMBREPRODUCTO, CONCEPTO ORDER BY NOMBREPRODUCTO, CONCEPTO"),
                        estados::kEnviadoCortesia, fechaInicial, fechaFinal);
    // The value is shown as whole pesos with thousands points; nothing at all for 0.
    plataforma::ResultadoConsulta datos;
    datos.columnas = {QStringLiteral("PRODUCTO"), QStringLiteral("CANTIDAD TOTAL"), QStringLiteral("VALOR TOTAL"),
                      QStringLiteral("DETALLE")};
    for (; !rs.Eof(); rs.MoveNext()) {
        const Moneda valor = Moneda::DesdeVariant(rs.Campo(QStringLiteral("VALOR")));
        const QString texto = FormatoMoneda(valor, 0);
        datos.filas.push_back({rs.Texto(QStringLiteral("NOMBREPRODUCTO")), rs.Real(QStringLiteral("CANTIDAD")),
                               texto == QStringLiteral("0") || texto == QStringLiteral("-0") ? QString() : texto,
                               rs.Texto(QStringLiteral("CONCEPTO"))});
    }
    return Recordset(nullptr, std::move(datos), {}, {});
}

int DAO_Correcciones::getSiguienteIdCortesia() {
    auto& con = c();
    // Touching the control row takes the write lock (SQLite) or the row lock (PostgreSQL) until
    // the caller's transaction ends, so two conversions never read the same maximum.
    if (con.EnTransaccion())
        con.Ejecutar(QStringLiteral("UPDATE Comandas SET IDPRODUCTO = IDPRODUCTO WHERE NOMBREPRODUCTO = ?"),
                     conceptos::kRegistroControl);
    auto rs = con.Query(QStringLiteral("SELECT MAX(IDFACTURA) AS ID FROM CORRECCIONES WHERE ESTADO = ? AND FECHA = ?"),
                        estados::kEnviadoCortesia, FechaDeTrabajo().FechaSistema);
    if (rs.Eof() || rs.EsNulo(QStringLiteral("ID"))) return 1;
    return static_cast<int>(rs.Entero(QStringLiteral("ID"))) + 1;
}
