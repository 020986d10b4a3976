// Counts typed on the count sheet registered as they are, one item's difference from the
// results history, and the movement list of one item.
#include "ConsultasCatalogo.h"
#include "ComunCatalogo.h"
#include "DAO_Inventar.h"
#include "DAO_MovInv.h"
#include "RegistroCorrecciones.h"
#include "ServiciosInventario.h"

#include "base/DAO_Comunicaciones.h"
#include "base/FechaDeTrabajo.h"
#include "base/UnidadDelDia.h"
#include "base/ModuleUtilidades.h"
#include "base/Reloj.h"

#include <cmath>
#include <vector>

using plataforma::Recordset;

namespace {

// Registers stock counts and count differences in MOVINV and reads back one item's movements. Both
// writing methods date their rows with DAO_MovInv::FechaDeConteo, work inside one UnidadDelDia and
// hand each row they write or remove on for the central server before confirming. RegistrarSaldos
// stores the counted quantity itself, while RegistrarDiferenciaInsumo stores only how far a count
// is from the history in Rvent. A row that is changed or deleted first has its item's carried
// balance forgotten through DAO_Inventar.
constexpr double kToleranciaSaldos = 1e-9;
QDate FechaConteoSaldos() { return DAO_MovInv::FechaDeConteo(); }
QString HoraSaldos() { return Reloj::HoraActual().toString(QStringLiteral("HH:mm:ss")); }

} // namespace

// Takes pairs of item code and counted quantity and returns how many codes were found and written.
// It derives no shortage or surplus. A code repeated in the list goes through every step again and
// adds to the result each time.
int DAO_MovInv::RegistrarSaldos(const std::vector<std::pair<QString, double>>& conteos) {
    const QDate d = FechaConteoSaldos();
    const QString usuario = Catalogo::NombreUsuario();
    UnidadDelDia unidad(c());
    int n = 0;
    for (const auto& [codigo, cantidad] : conteos) {
        Recordset item = c().Query(QStringLiteral("SELECT NOMBRE, INVENTARIO, MEDIDA FROM INSUMOS WHERE CODIGO = ?"), codigo);
        // A code no item holds has no name or list to write under.
        if (item.Eof()) continue;
        // The name is copied into the movement, and one hour is taken per item so that HORA and
        // the text in DETALLE agree.
        const QString nombre = item.Texto(QStringLiteral("NOMBRE"));
        const QString hora = HoraSaldos();
        c().Ejecutar(QStringLiteral("UPDATE INSUMOS SET UINVF = ?, UINVC = ? WHERE CODIGO = ?"), d, cantidad, codigo);
        // Read again after the update, so the row handed to the queue carries the new UINVF and
        // UINVC.
        Recordset fila = c().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE CODIGO = ?"), codigo);
        DAO_Comunicaciones(c()).setRegistro(fila, 1, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
        // Both bounds are the same day, so only a count of the current count date is replaced;
        // earlier dates keep theirs. With several on that day, the one with the highest ID is
        // taken.
        Recordset antes = c().Query(QStringLiteral("SELECT ID, CANTIDAD FROM MOVINV WHERE %1 AND CONCEPTO = 'Registro Inventario' "
                                                   "AND FECHA BETWEEN ? AND ? ORDER BY ID DESC LIMIT 1")
                                        .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor())),
                                    codigo, d, d);
        // Filled by either branch, so the single Encolar below serves a replaced row and a new one
        // alike.
        qint64 id = 0;
        if (!antes.Eof()) {
            id = antes.Entero(QStringLiteral("ID"));
            const double anterior = antes.Real(QStringLiteral("CANTIDAD"));
            // The row changes under an ID it already had, so a balance carried past that ID would
            // still include the old quantity. A new row takes a new ID and needs no such step.
            DAO_Inventar(c()).OlvidarSaldoArrastrado(codigo);
            // ID, FECHA and DETALLE stay as first written; the quantity, hour and user become
            // those of the latest count.
            c().Ejecutar(QStringLiteral("UPDATE MOVINV SET CANTIDAD = ?, HORA = ?, USUARIO = ? WHERE ID = ?"), cantidad, hora, usuario, id);
            // The replaced count stays readable in the corrections log.
            Catalogo::Auditar(c(), nombre, QStringLiteral("Registro de Inventario Borrado"), QStringLiteral("MOVINV"), anterior);
        } else {
            id = NuevoId();
            // FECHA holds the count date, while DETALLE spells out the working date and hour at
            // which it was typed; the two dates need not be equal. The item's list goes to CONTROL
            // and its measure to UNIDAD.
            c().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, DETALLE, USUARIO, HORA, "
                                        "CONTROL, UNIDAD) VALUES (?, ?, ?, 'Registro Inventario', ?, ?, ?, ?, ?, ?, ?)"),
                         id, codigo, nombre, d, cantidad,
                         QStringLiteral("Realizado %1 a las  %2").arg(ModuleUtilidades::FechaTexto(FechaDeTrabajo().FechaSistema), hora), usuario,
                         hora, item.Texto(QStringLiteral("INVENTARIO")), item.Texto(QStringLiteral("MEDIDA")));
        }
        Encolar(QStringLiteral("MOVINV"), id, kTablaMovimientos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
        ++n;
    }
    // Confirmed once for the whole list, so an exception on one item leaves none of the counts
    // written.
    unidad.confirmar();
    return n;
}

// Compares a count with the item's history and leaves at most one new difference row. Returns true
// when such a row is written and false when the count agrees. Old differences of the day are
// removed in both cases, so a repeated call replaces its own earlier result.
bool DAO_MovInv::RegistrarDiferenciaInsumo(const QString& nombre, const QDate& ultimoConteo, double contado) {
    const QDate d = FechaConteoSaldos();
    UnidadDelDia unidad(c());
    // Movements are matched by name here, and the first code in order stands for the name. A name
    // without an item still gets its difference row, with no code or list.
    Recordset item = c().Query(QStringLiteral("SELECT CODIGO, INVENTARIO FROM INSUMOS WHERE NOMBRE = ? ORDER BY CODIGO LIMIT 1"), nombre);
    const QString codigo = item.Eof() ? QString() : item.Texto(QStringLiteral("CODIGO"));
    // Only this item's unlegalised differences of the day are replaced: its counts, its other
    // movements and what someone already legalised stay.
    Recordset viejas = c().Query(QStringLiteral("SELECT * FROM MOVINV WHERE NOMBRE = ? AND FECHA = ? AND CONCEPTO IN ('Faltante', 'Sobrante') "
                                                "AND (ANTECEDENTE IS NULL OR ANTECEDENTE = '')"),
                                 nombre, d);
    for (; !viejas.Eof(); viejas.MoveNext()) {
        // The full row must be read and queued as removed ("E") before the DELETE, since
        // afterwards there is nothing left to read.
        Recordset fila = c().Query(QStringLiteral("SELECT * FROM MOVINV WHERE ID = ?"), viejas.Entero(QStringLiteral("ID")));
        DAO_Comunicaciones(c()).setRegistro(fila, kTablaMovimientos, QStringLiteral("E"), DAO_Comunicaciones::ServidorCentral());
        // The code comes from the old row, which may differ from the one found for the name above.
        DAO_Inventar(c()).OlvidarSaldoArrastrado(viejas.Texto(QStringLiteral("CODIGO")));
        c().Ejecutar(QStringLiteral("DELETE FROM MOVINV WHERE ID = ?"), viejas.Entero(QStringLiteral("ID")));
    }
    // What the results history moved since the last count (its own count rows left out).
    double total = 0;
    QString sql = QStringLiteral("SELECT SUM(CANTIDAD) AS TOTAL FROM Rvent WHERE NOMBREPRODUCTO = ? AND CONCEPTO <> 'Registro Inventario'");
    QVariantList v{nombre};
    // The comparison is strict, so movements dated on the day of the last count are left out.
    // Without a valid date the whole history is summed.
    if (ultimoConteo.isValid()) {
        sql += QStringLiteral(" AND FECHA > ?");
        v << ultimoConteo;
    }
    total = c().QueryLista(sql, v).Real(QStringLiteral("TOTAL"));
    // Positive means less was found than expected. With a total of 12 and a count of 10 the
    // difference is 2, a Faltante of 2; with a count of 15 it is -3, a Sobrante of 3.
    const double diferencia = total - contado;
    // Sums of doubles leave tiny residues, such as 0.1 + 0.2 - 0.3, which must not become a
    // movement. The unit is still confirmed, or the deletions above would be undone.
    if (std::abs(diferencia) <= kToleranciaSaldos) {
        unidad.confirmar();
        return false;
    }
    const qint64 id = NuevoId();
    // CANTIDAD is stored without sign; the concept alone tells the direction. DETALLE is the last
    // count's date followed by X, or just X when there was none.
    c().Ejecutar(QStringLiteral("INSERT INTO MOVINV (ID, CODIGO, NOMBRE, CONCEPTO, FECHA, CANTIDAD, DETALLE, USUARIO, HORA, CONTROL) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 id, codigo, nombre, diferencia > 0 ? QStringLiteral("Faltante") : QStringLiteral("Sobrante"), d, std::abs(diferencia),
                 (ultimoConteo.isValid() ? ModuleUtilidades::FechaTexto(ultimoConteo) : QString()) + QStringLiteral("X"),
                 Catalogo::NombreUsuario(), HoraSaldos(), item.Eof() ? QString() : item.Texto(QStringLiteral("INVENTARIO")));
    Encolar(QStringLiteral("MOVINV"), id, kTablaMovimientos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral());
    unidad.confirmar();
    return true;
}

// Joins the movements in MOVINV with those in MovInvHoy into one list, oldest first. ORDER BY 4, 1
// refers to column positions, FECHA and then ID, so changing the selected columns changes the
// order. The code is bound twice, once for each half of the union.
std::vector<RegMovimientoInventario> DAO_MovInv::MovimientosInsumo(const QString& codigo) {
    std::vector<RegMovimientoInventario> l;
    Recordset rs = c().Query(QStringLiteral("SELECT ID, NOMBRE, CONCEPTO, FECHA, CANTIDAD, DETALLE, USUARIO FROM MOVINV WHERE %1 "
                                            "UNION ALL SELECT ID, NOMBRE, CONCEPTO, FECHA, CANTIDAD, DETALLE, USUARIO FROM MovInvHoy "
                                            "WHERE %2 ORDER BY 4, 1")
                                 .arg(ConsultasCatalogo::InsumoEnMeses(c().EnServidor()), ConsultasCatalogo::CodigoMovimientoEs(c().EnServidor())),
                             codigo, codigo);
    for (; !rs.Eof(); rs.MoveNext()) {
        RegMovimientoInventario m;
        m.Id = rs.Entero(QStringLiteral("ID"));
        m.Nombre = rs.Texto(QStringLiteral("NOMBRE"));
        m.Concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        // The database has already sorted by the real date, so turning it into text here does not
        // affect the order.
        m.Fecha = ModuleUtilidades::FechaTexto(rs.Fecha(QStringLiteral("FECHA")));
        m.Cantidad = rs.Real(QStringLiteral("CANTIDAD"));
        m.Detalle = rs.Texto(QStringLiteral("DETALLE"));
        m.Usuario = rs.Texto(QStringLiteral("USUARIO"));
        l.push_back(m);
    }
    return l;
}
