// Postings of several movements of the day at once: a transfer with its parent's row, an item
// opened into another, a write-off spread over a recipe.
#include "DAO_MovInv.h"
#include "FilaMovimientoSql.h"

#include "base/UnidadDelDia.h"
#include "base/ColaCopia.h"
#include "base/DAO_Comunicaciones.h"
#include "base/SqlInsercion.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"

// The rows take consecutive IDs in their order and are written and queued as a set: the same
// rows and outbox rows as writing each with RegistrarMovimientoHoy, in a few statements.
bool DAO_MovInv::RegistrarMovimientosHoy(const std::vector<FilaMovimiento>& filas, const QDate& fecha) {
    if (filas.empty()) return false;
    // One unit: a refused row throws and the rows written before it roll back with it, so half
    // a transfer never reaches the stock.
    UnidadDelDia unidad(c());
    // The whole range of IDs in one claim; the counter row stays locked until the commit, so no
    // other station commits a lower ID after these (what the carried balances rely on).
    const auto n = static_cast<qint64>(filas.size());
    plataforma::Recordset rs = c().Query(QStringLiteral("UPDATE CONSECUTIVOMOVINV SET ULTIMO = ULTIMO + ? RETURNING ULTIMO"), n);
    if (rs.Eof()) throw plataforma::ErrorBD(plataforma::ErrSinRegistro, QStringLiteral("Falta el consecutivo de movimientos"));
    const qint64 primero = rs.Entero(QStringLiteral("ULTIMO")) - n + 1;
    const qint64 ultimo = primero + n - 1;
    // Neighbouring rows of the same columns go in one statement, in their order.
    struct FilaTraslado {
        QStringList columnas;
        QVariantList valores;
    };
    std::vector<FilaTraslado> escritas(filas.size());
    const QString hora = HoraMovimiento();
    for (qint64 i = 0; i < n; ++i) {
        const FilaMovimiento& f = filas[static_cast<size_t>(i)];
        FilaTraslado& e = escritas[static_cast<size_t>(i)];
        ColumnasFilaMovimiento(f.mov, f.item, fecha, false, primero + i, hora, e.columnas, e.valores);
    }
    // A closing's day of movements goes to a server in one statement of each kind.
    EnviarFilasAgrupadas(c(), std::move(escritas), 200, [&](const FilaTraslado& primera, qsizetype cantidad, const QVariantList& valores) {
        const SentenciaConValores s = InsercionDeFilas(c(), QStringLiteral("MovInvHoy"), primera.columnas, cantidad, valores);
        c().motor().ejecutar(s.sql, s.valores);
    });
    // The queue takes the rows as stored: for the central server, and on a client terminal for
    // the client's server those whose concept is not kept here.
    const QString rango = QStringLiteral("ID BETWEEN ? AND ?");
    CopiarFilasACola(c(), QStringLiteral("MovInvHoy"), kTablaMovimientos, QStringLiteral("A"), DAO_Comunicaciones::ServidorCentral(),
                     rango, {primero, ultimo}, QStringLiteral("ID"));
    const auto& e = Estado();
    if (e.TerminalCliente) {
        // Concepts compare as exact texts, as the list does in code.
        QVariantList valoresCliente{primero, ultimo};
        for (const QString& local : ConceptosLocales()) valoresCliente << local;
        const QString condicion = rango + QStringLiteral(" AND (CONCEPTO IS NULL OR (CONCEPTO || '') NOT IN (%1))")
                                              .arg(QStringList(ConceptosLocales().size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        CopiarFilasACola(c(), QStringLiteral("MovInvHoy"), kTablaMovimientos, QStringLiteral("A"), e.CodigoCliente + e.CodigoServidor,
                         condicion, valoresCliente, QStringLiteral("ID"));
    }
    unidad.confirmar();
    return true;
}
