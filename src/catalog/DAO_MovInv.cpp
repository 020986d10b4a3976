// Stock movements of the day and their history: registration with its outbox rows, deletion,
// the cost fill and the move into history.
#include "DAO_MovInv.h"
#include "ComunCatalogo.h"
#include "FilaMovimientoSql.h"
#include "RegistroCorrecciones.h"
#include "ServiciosInventario.h"

#include "base/UnidadDelDia.h"
#include "base/DAO_Comunicaciones.h"
#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "base/SqlInsercion.h"

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

// Every column, in the order rows travel; the history keeps the day's IDs.
const char* const kColumnas =
    "ID, CODIGO, NOMBRE, CONCEPTO, ITEM, HORA, FECHA, CANTIDAD, DETALLE, USUARIO, UNIDAD, IDTERCERO, SYA, NUMERORR, "
    "CONTROL, COSTO, CONFIRMADO, ANTECEDENTE";

} // namespace

const QStringList& DAO_MovInv::ConceptosLocales() {
    static const QStringList l = {
        QStringLiteral("Consumo Acompañamiento"), QStringLiteral("Abierto"),
        QStringLiteral("Consumo Acompañamiento Gasto Personal"), QStringLiteral("De Baja"),
        QStringLiteral("Inventario Abierto POS"), QStringLiteral("Inventario Enviado POS"),
        QStringLiteral("Inventario De Baja POS"), QStringLiteral("Inventario Recibido POS"),
        QStringLiteral("Preparado de produccion"), QStringLiteral("Producido"),
        QStringLiteral("Producto Preparado Gasto Personal"), QStringLiteral("Producto Vendido Gasto Personal")};
    return l;
}

DAO_MovInv::DAO_MovInv() = default;
DAO_MovInv::DAO_MovInv(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& DAO_MovInv::c() const { return c_ ? *c_ : ConexionBD(); }

qint64 DAO_MovInv::NuevoId() {
    // Read and advance in one statement: two stations never get the same ID.
    Recordset rs = c().Query(QStringLiteral("UPDATE CONSECUTIVOMOVINV SET ULTIMO = ULTIMO + 1 RETURNING ULTIMO"));
    if (rs.Eof()) throw ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("Falta el consecutivo de movimientos"));
    return rs.Entero(QStringLiteral("ULTIMO"));
}

qint64 DAO_MovInv::Insertar(const QString& tabla, const RegMovimientoInventario& m, double item, const QDate& fecha,
                            bool remision) {
    const qint64 id = NuevoId();
    QStringList columnas;
    QVariantList valores;
    ColumnasFilaMovimiento(m, item, fecha, remision, id, HoraMovimiento(), columnas, valores);
    c().motor().ejecutar(SqlInsertarFilas(tabla, columnas), valores);
    return id;
}

void DAO_MovInv::Encolar(const QString& tabla, qint64 id, int codigo, const QString& funcion, const QString& destino) {
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(tabla), id);
    DAO_Comunicaciones(c()).setRegistro(rs, codigo, funcion, destino);
}

bool DAO_MovInv::RegistrarMovimientoHoy(const RegMovimientoInventario& m, double item, const QDate& fecha) {
    // A refused movement reaches the caller, alone or in its unit: a count or a consumption never
    // goes on as if its movement had been written, and the action's boundary tells the user.
    UnidadDelDia unidad(c());
    const qint64 id = Insertar(QStringLiteral("MovInvHoy"), m, item, fecha, false);
    Encolar(QStringLiteral("MovInvHoy"), id, kTablaMovimientos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    const auto& e = Estado();
    if (e.TerminalCliente && !ConceptosLocales().contains(m.Concepto))
        Encolar(QStringLiteral("MovInvHoy"), id, kTablaMovimientos, QStringLiteral("A"), e.CodigoCliente + e.CodigoServidor);
    unidad.confirmar();
    return true;
}

bool DAO_MovInv::RegistrarMovimientoRemision(const RegMovimientoInventario& m, const QString& destino, double item,
                                             const QDate& fecha) {
    UnidadDelDia unidad(c());
    const qint64 id = Insertar(QStringLiteral("MovInvHoy"), m, item, fecha, true);
    Encolar(QStringLiteral("MovInvHoy"), id, kTablaRemision, QStringLiteral("A"), destino);
    Encolar(QStringLiteral("MovInvHoy"), id, kTablaMovimientos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    unidad.confirmar();
    return true;
}

void DAO_MovInv::EliminarRegistro(qint64 id) {
    // The server hears of the deletion only together with the deletion itself.
    UnidadDelDia unidad(c());
    Recordset rs = c().Query(QStringLiteral("SELECT * FROM MovInvHoy WHERE ID = ?"), id);
    if (rs.Eof()) return;
    DAO_Comunicaciones(c()).setRegistro(rs, kTablaMovimientos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
    Catalogo::Auditar(c(), rs.Texto(QStringLiteral("NOMBRE")), rs.Texto(QStringLiteral("CONCEPTO")),
                      QStringLiteral("Traslado Insumos"), rs.Real(QStringLiteral("CANTIDAD")));
    c().Ejecutar(QStringLiteral("DELETE FROM MovInvHoy WHERE ID = ?"), id);
    unidad.confirmar();
}

qint64 DAO_MovInv::MaxId() {
    Recordset rs = c().Query(QStringLiteral("SELECT MAX(ID) AS m FROM MovInvHoy"));
    if (rs.Eof() || rs.EsNulo(QStringLiteral("m"))) return 4;
    return rs.Entero(QStringLiteral("m"));
}

Recordset DAO_MovInv::getMovimientoHoyRs() {
    return c().Query(QStringLiteral("SELECT * FROM MovInvHoy WHERE FECHA = ? ORDER BY ID DESC"), Estado().FechaSistema);
}

void DAO_MovInv::ActualizaCostos() {
    // The closing costs the movements it has just written.
    c().EjecutarSobreFilasNuevas(QStringLiteral("UPDATE MovInvHoy SET COSTO = ABS(I.COSTO * MovInvHoy.CANTIDAD) FROM INSUMOS I "
                               "WHERE I.CODIGO = MovInvHoy.CODIGO AND MovInvHoy.FECHA = ? AND MovInvHoy.COSTO = 0"),
                Estado().FechaSistema);
}

void DAO_MovInv::setHistoricos() {
    // A row another station writes meanwhile is not in the copy and so stays for the next close.
    auto tx = c().Transaccion();
    c().Ejecutar(QStringLiteral("INSERT INTO MOVINV (%1) SELECT %1 FROM MovInvHoy ORDER BY ID").arg(QLatin1String(kColumnas)));
    // Each of the day's rows is looked up in the history by its id: the list of every id ever
    // stored is never built.
    c().Ejecutar(QStringLiteral("DELETE FROM MovInvHoy WHERE EXISTS (SELECT 1 FROM MOVINV M WHERE M.ID = MovInvHoy.ID)"));
    tx.confirmar();
}
