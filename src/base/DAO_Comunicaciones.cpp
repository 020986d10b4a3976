// Writers of the outbox. Every value is bound; the stored CAMPO text is the value's text.
#include "DAO_Comunicaciones.h"
#include "ColaCopia.h"
#include "EstadoCompartido.h"
#include "ModuleRecordSet.h"
#include "SqlInsercion.h"
#include "TablaAparte.h"
#include "clsConnAdmin.h"

#include "platform/ErrorBD.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaType>
#include <cmath>
#include <stdexcept>

using plataforma::ErrorBD;
using plataforma::Recordset;

namespace {

constexpr int kServicioSolicitud = 1;
constexpr int kServicioDatos = 2;
constexpr int kServicioCorreo = 4;

QString Origen() { return Estado().CodigoCliente + Estado().CodigoSucursal; }

QString ColumnaCampo(int i) { return QStringLiteral("CAMPO%1").arg(i); }

// One row of COMUNICACIONES: the fixed columns given, then CAMPO1.. in order.
struct FilaSalida {
    QStringList columnas;
    QVariantList valores;
    void fijo(const char* columna, const QVariant& valor) {
        columnas << QString::fromLatin1(columna);
        valores << valor;
    }
    void campos(const QVariantList& v) {
        for (int i = 0; i < v.size(); ++i) {
            columnas << ColumnaCampo(i + 1);
            valores << DAO_Comunicaciones::TextoCampo(v[i]);
        }
    }
    // The statement for `filas` rows of these columns: one group of markers per row.
    QString sql(qsizetype filas = 1) const { return SqlInsertarFilas(QStringLiteral("COMUNICACIONES"), columnas, filas); }
};

// Outside a transaction a failure is reported and the row is skipped; inside the caller's
// transaction it reaches the caller, from the unit's next statement or its commit: nobody reads
// what an outbox row's insert answers, so on a server it costs no round trip of its own.
void Escribir(clsConnAdmin& c, const FilaSalida& f) {
    if (!DAO_Comunicaciones::Intercambia()) return;
    if (c.EnTransaccion()) c.motor().encolar(f.sql(), f.valores);
    else c.EjecutarLista(f.sql(), f.valores);
}

// Columns a station keeps for its own screens, which the server's copy of the table does not
// have: the outbox leaves them out, so every row reaches the server with the fields it always
// had, in their places. By the queue's code of the table and by the table's name.
struct ColumnaLocal {
    int codigo;
    const char* tabla;
    const char* columna;
};
constexpr ColumnaLocal kColumnasLocales[] = {{6, "Comandas", "MEDIOPAGO"}};

bool EsColumnaLocal(const QString& tabla, const QString& columna) {
    for (const ColumnaLocal& l : kColumnasLocales)
        if (tabla.compare(QLatin1String(l.tabla), Qt::CaseInsensitive) == 0 &&
            columna.compare(QLatin1String(l.columna), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariantList CamposFilaActual(const Recordset& rs, int tabla) {
    QVariantList v;
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (!DAO_Comunicaciones::EsColumnaLocal(tabla, rs.FieldName(i))) v << rs.Campo(i);
    return v;
}

FilaSalida FilaDatos(int tabla, const QString& funcion, const QString& destino, const QVariantList& campos) {
    FilaSalida f;
    f.fijo("SERVICIO", kServicioDatos);
    f.fijo("TABLA", tabla);
    f.fijo("ORIGEN", Origen());
    f.fijo("DESTINO", destino);
    f.fijo("FUNCION", funcion);
    f.campos(campos);
    return f;
}

// Many rows written fast and as they would be one by one: outside a caller's transaction they
// share one transaction with a savepoint per row, so a failing row is skipped while the others
// are kept, and thrown once they are; inside a caller's transaction any failure reaches the caller.
void EscribirVarias(clsConnAdmin& c, const std::vector<FilaSalida>& filas) {
    if (filas.empty() || !DAO_Comunicaciones::Intercambia()) return;
    if (c.motor().nivelTransaccion() > 0) {
        // In the caller's unit one failure fails all of it anyway: neighbouring rows with the same
        // columns go in one statement, in their order, and each leaves with the unit's next
        // statement or its commit.
        EnviarFilasAgrupadas(c, filas, 50, [&](const FilaSalida& primera, qsizetype cantidad, const QVariantList& valores) {
            const SentenciaConValores s = InsercionDeFilas(c, QStringLiteral("COMUNICACIONES"), primera.columnas, cantidad, valores);
            c.motor().encolar(s.sql, s.valores);
        });
        return;
    }
    // The rows that went are kept; the failures reach the caller once the transaction ended.
    std::vector<int> fallos;
    try {
        auto tx = c.Transaccion();
        for (const auto& f : filas) {
            try {
                auto fila = c.Transaccion();
                c.motor().ejecutar(f.sql(), f.valores);
                fila.confirmar();
            } catch (const ErrorBD& e) {
                if (plataforma::EsConexionPerdida(e)) throw;
                fallos.push_back(e.numero());
            }
        }
        tx.confirmar();
    } catch (const ErrorBD& e) {
        fallos.assign(1, e.numero());
    }
    if (!fallos.empty())
        throw ErrorBD(fallos.front(), fallos.size() == 1 ? QStringLiteral("Error en el comando ejecutado")
                                                         : QStringLiteral("Error en el comando ejecutado (%1 filas no se enviaron)").arg(fallos.size()));
}

// Every row of a query as data rows for one destination.
std::vector<FilaSalida> FilasDatos(Recordset& rs, int tabla, const QString& funcion, const QString& destino) {
    std::vector<FilaSalida> filas;
    if (!rs.abierto() || rs.RecordCount() < 1) return filas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) filas.push_back(FilaDatos(tabla, funcion, destino, CamposFilaActual(rs, tabla)));
    rs.MoveFirst();
    return filas;
}

// The extra destination of a role switch for a table code; "" when none applies. Only the
// first switch that is on decides.
QString DestinoPorRol(int tabla) {
    const auto& e = Estado();
    static const QList<int> kServidor{1, 2, 3, 6, 9, 10, 25};
    static const QList<int> kTerminal{1, 2, 3, 6, 7, 9, 10, 11, 24, 25};
    if (e.ServidorUnoUno) return kServidor.contains(tabla) ? e.CodigoCliente + e.CodigoServidor : QString();
    if (e.ServidorUnoMuchos) return kServidor.contains(tabla) ? DAO_Comunicaciones::ServidorCentral() : QString();
    if (e.TerminalCliente) return kTerminal.contains(tabla) ? e.CodigoCliente + e.CodigoServidor : QString();
    return {};
}

// What a value read from the server is, for its text. The embedded engine's values carry their
// own kind, so there every expression takes the one form, but for a column of a table that
// holds text (Texto): the engine stores text, NULL or a blob in it, never a number.
enum class FormaCampo { Real, SiNo, Binario, Texto, Otro };

// The SQL text of the field TextoCampo gives the value of `expresion` read back.
QString CampoComoTextoSql(clsConnAdmin& c, const QString& expresion, FormaCampo forma) {
    if (!c.EnServidor()) {
        // A text is its own field, NULL and a blob give an empty one: a text sorts below every
        // blob, the empty blob below any other, and NULL compares as nothing. One comparison
        // per value in place of a call to texto_valor, on copies of thousands of rows.
        if (forma == FormaCampo::Texto) return QStringLiteral("CASE WHEN %1 < x'' THEN %1 ELSE '' END").arg(expresion);
        return QStringLiteral("COALESCE(texto_valor(%1), '')").arg(expresion);
    }
    switch (forma) {
    case FormaCampo::Real:
        // From 1e-4 up to below 1e15 the real's own shortest text has no exponent and is the
        // field; only outside that range is it read back as an exact decimal, which writes it
        // without one. The decimal's round trip costs more than the rest of a copied row's
        // reals together, on copies of thousands of rows.
        return QStringLiteral("CASE WHEN %1 IS NULL OR %1 IN ('NaN', 'Infinity', '-Infinity') THEN '' WHEN %1 = 0 THEN '0' "
                              "WHEN abs(%1) >= CAST(1e-4 AS DOUBLE PRECISION) AND abs(%1) < CAST(1e15 AS DOUBLE PRECISION) "
                              "THEN %1::text ELSE %1::text::numeric::text END")
            .arg(expresion);
    case FormaCampo::SiNo: return QStringLiteral("CASE WHEN %1 IS NULL THEN '' WHEN %1 THEN '1' ELSE '0' END").arg(expresion);
    case FormaCampo::Binario: return QStringLiteral("''");
    case FormaCampo::Texto:
    case FormaCampo::Otro: break;
    }
    return QStringLiteral("COALESCE(%1::text, '')").arg(expresion);
}

// Each column of a table as the SQL expression of the text TextoCampo gives the value read from
// it, in the table's order: NULL, blobs and numbers that are not finite as an empty text,
// numbers in their shortest exact decimal with no exponent (texto_valor on the embedded engine;
// on a server the real's own shortest text read back as an exact decimal drops its exponent).
// With `nombres`, the names of the columns in the same order.
QStringList ColumnasComoCamposSql(clsConnAdmin& c, const QString& tabla, QStringList* nombres = nullptr) {
    QStringList campos;
    if (!c.EnServidor()) {
        // A column of a table whose declared type gives it text affinity holds no number (the
        // engine stores a number given to it as its text); a view's column may, so only a
        // table's take the text form.
        for (Recordset rs = c.QueryLista(QStringLiteral("SELECT p.name AS n, p.type AS t, EXISTS (SELECT 1 FROM sqlite_master m "
                                                        "WHERE m.type = 'table' AND m.name = ? COLLATE NOCASE) AS esTabla "
                                                        "FROM pragma_table_info(?) p ORDER BY p.cid"),
                                         {tabla, tabla});
             !rs.Eof(); rs.MoveNext()) {
            const QString n = rs.Texto(QStringLiteral("n"));
            if (EsColumnaLocal(tabla, n)) continue;
            const QString t = rs.Texto(QStringLiteral("t")).toUpper();
            const bool texto = rs.Entero(QStringLiteral("esTabla")) != 0 && !t.contains(QLatin1String("INT")) &&
                               (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")));
            campos << CampoComoTextoSql(c, plataforma::IdentificadorSql(n), texto ? FormaCampo::Texto : FormaCampo::Otro);
            if (nombres) *nombres << n;
        }
        return campos;
    }
    for (Recordset rs = c.QueryLista(QStringLiteral("SELECT a.attname AS n, format_type(a.atttypid, NULL) AS t FROM pg_catalog.pg_attribute a "
                                                    "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                                                    "ORDER BY a.attnum"),
                                     {tabla});
         !rs.Eof(); rs.MoveNext()) {
        if (EsColumnaLocal(tabla, rs.Texto(QStringLiteral("n")))) continue;
        if (nombres) *nombres << rs.Texto(QStringLiteral("n"));
        const QString t = rs.Texto(QStringLiteral("t"));
        const FormaCampo forma = t == QLatin1String("double precision") || t == QLatin1String("real") ? FormaCampo::Real
                                 : t == QLatin1String("boolean")                                    ? FormaCampo::SiNo
                                 : t == QLatin1String("bytea")                                      ? FormaCampo::Binario
                                                                                                    : FormaCampo::Otro;
        campos << CampoComoTextoSql(c, plataforma::IdentificadorSql(rs.Texto(QStringLiteral("n"))), forma);
    }
    return campos;
}

// The field texts of every column of `tabla`, asked of the catalogue once per connection.
QStringList CamposDeTablaEnCola(clsConnAdmin& c, const QString& tabla) {
    const QString clave = QStringLiteral("columnas en cola ") + tabla;
    QStringList campos = c.Recuerdos().value(clave).toStringList();
    if (campos.isEmpty()) {
        campos = ColumnasComoCamposSql(c, tabla);
        c.Recuerdos().insert(clave, campos);
    }
    return campos;
}

} // namespace

// The sign is the installation's client code (setting "Clave"): the server knows an installation
// by it, and every address of a row (its origin, and every destination but the central server)
// starts with it. Without it no server takes the rows, and a queue nobody takes only grows.
bool DAO_Comunicaciones::EsColumnaLocal(int tabla, const QString& columna) {
    for (const ColumnaLocal& l : kColumnasLocales)
        if (l.codigo == tabla && columna.compare(QLatin1String(l.columna), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool DAO_Comunicaciones::Intercambia() { return !Estado().CodigoCliente.trimmed().isEmpty(); }

// Text form of CAMPO values, shared with the synchroniser program:
// - Null, an empty text and binary data (pictures) give an empty text;
// - texts are written as they are (quotes included); dates and times are stored as text by
//   this system and travel as stored: "yyyy-MM-dd" and "HH:mm:ss"; date values of another
//   kind are written the same way ("yyyy-MM-dd HH:mm:ss" for a moment);
// - yes/no values are stored as 0/1 and travel as "0" or "1" (a boolean too);
// - whole numbers as plain digits with a leading "-" when negative;
// - other numbers with "." as the decimal mark, no grouping and no exponent, in the fewest
//   digits that read back as the same number: 2500, 12.5, -0.25.
QString DAO_Comunicaciones::TextoCampo(const QVariant& valor) {
    if (valor.isNull()) return {};
    switch (valor.metaType().id()) {
    case QMetaType::QByteArray: return {};
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: return QString::number(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort: return QString::number(valor.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valor.toDouble();
        if (!std::isfinite(d)) return {};
        if (d == 0) return QStringLiteral("0");
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return valor.toString();
    }
}

void DAO_Comunicaciones::setEmail(int ComTabla, const QVariantList& Campos) {
    FilaSalida f;
    f.fijo("ORIGEN", Origen());
    f.fijo("DESTINO", ServidorCentral());
    f.fijo("SERVICIO", kServicioCorreo);
    f.fijo("TABLA", ComTabla);
    f.campos(Campos);
    Escribir(conexion(), f);
}

void DAO_Comunicaciones::setSolicitud(int ComTabla, const QString& funcion, const QString& destino) {
    if (destino.isEmpty()) return;
    const auto& e = Estado();
    QString solicitante;
    if (e.TerminalCliente) solicitante = e.CodigoCliente + e.CodigoServidor;
    else if (e.SucursalDependiente) solicitante = e.CodigoCliente;
    else solicitante = e.CodigoCliente + e.CodigoSucursal;
    FilaSalida f;
    f.fijo("SERVICIO", kServicioSolicitud);
    f.fijo("TABLA", ComTabla);
    f.fijo("ORIGEN", Origen());
    f.fijo("DESTINO", destino);
    f.fijo("FUNCION", funcion);
    f.campos({solicitante});
    Escribir(conexion(), f);
}

clsConnAdmin& DAO_Comunicaciones::conexion() const { return conexion_ ? *conexion_ : ConexionBD(); }

QList<long long> DAO_Comunicaciones::Pendientes(const QString& destino, int maximo) {
    QList<long long> ids;
    auto& c = conexion();
    // The taken ids grow from none to the whole day between two cleanups. A plan the server kept
    // from when they were none reads all of them again for every pending row (seconds for a
    // busy day's queue): the server plans this read for the tables as they are each time.
    Recordset rs = c.ConPlanificador(QStringLiteral("plan_cache_mode"), QStringLiteral("force_custom_plan"), [&] {
        return c.Query(LecturaPendientes(c.EnServidor()), destino, maximo);
    });
    for (; !rs.Eof(); rs.MoveNext()) ids << rs.Entero(QStringLiteral("ID"));
    return ids;
}

QString DAO_Comunicaciones::LecturaPendientes(bool enServidor) {
    return QStringLiteral("SELECT ID FROM COMUNICACIONES C WHERE ENVIADO = 0 AND %1 "
                          "AND NOT EXISTS (SELECT 1 FROM COMUNICACIONES_TOMADAS T WHERE T.ID = C.ID) ORDER BY ID LIMIT ?")
        .arg(ClavesIguales(enServidor, QStringLiteral("DESTINO"), QStringLiteral("?")));
}

// The taken ids go into the narrow table: the queued rows themselves are not written again.
long long DAO_Comunicaciones::MarcarEnviadas(const QList<long long>& ids) {
    auto& c = conexion();
    long long marcadas = 0;
    // Bounded lists of markers, all in one transaction: the exchange took all of them or none.
    constexpr qsizetype kPorSentencia = 500;
    auto tx = c.Transaccion();
    // Its test of the taken ids meets the same growth as the read of the pending rows: planned
    // for the tables as they are, not kept from when the taken ids were none.
    c.ConPlanificador(QStringLiteral("plan_cache_mode"), QStringLiteral("force_custom_plan"), [&] {
        for (qsizetype i = 0; i < ids.size(); i += kPorSentencia) {
            QVariantList params;
            for (const long long id : ids.mid(i, kPorSentencia)) params << id;
            marcadas += c.motor().ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES_TOMADAS (ID) SELECT ID FROM COMUNICACIONES C "
                                                          "WHERE ENVIADO = 0 AND ID IN (%1) "
                                                          "AND NOT EXISTS (SELECT 1 FROM COMUNICACIONES_TOMADAS T WHERE T.ID = C.ID)")
                                               .arg(QStringList(params.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                           params);
        }
        return marcadas;
    });
    tx.confirmar();
    return marcadas;
}

// A row counts as sent when the synchroniser set its ENVIADO or the exchange took its id; each
// kind is found through an index (the partial indexes, or the taken ids and the primary key).
void DAO_Comunicaciones::limpiarComunicaciones() {
    auto& c = conexion();
    const auto quitarEnviadas = [&] {
        c.Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES WHERE ENVIADO <> 0 AND DESTINO = ?"), ServidorCentral());
        c.Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES WHERE ENVIADO <> 0 AND ORIGEN = ? AND FUNCION = ?"), ServidorCentral(),
                   QStringLiteral("X"));
    };
    const auto quitarTomadas = [&] {
        return c.Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES WHERE ID IN (SELECT ID FROM COMUNICACIONES_TOMADAS) "
                                         "AND (DESTINO = ? OR (ORIGEN = ? AND FUNCION = ?))"),
                          ServidorCentral(), ServidorCentral(), QStringLiteral("X"));
    };
    // Taken ids whose rows are gone, by this cleanup or any other road, are forgotten.
    const QString olvidarSinFila = QStringLiteral("DELETE FROM COMUNICACIONES_TOMADAS WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM COMUNICACIONES C WHERE C.ID = COMUNICACIONES_TOMADAS.ID)");
    if (c.EnServidor()) {
        quitarEnviadas();
        quitarTomadas();
        c.Ejecutar(olvidarSinFila);
        return;
    }
    // The embedded engine has one writer at a time: in one transaction, when the taken rows this
    // cleanup removes are as many as the taken ids, no taken id has a row left, and the table of
    // them is emptied whole without looking each id up in the queue (the usual day: the exchange
    // took the central server's rows). The taken rows go first, so that a taken row the
    // synchroniser also flagged counts among them.
    auto tx = c.Transaccion();
    const long long tomadas = c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES_TOMADAS")).Entero(QStringLiteral("n"));
    const long long quitadas = quitarTomadas();
    quitarEnviadas();
    c.Ejecutar(quitadas == tomadas ? QStringLiteral("DELETE FROM COMUNICACIONES_TOMADAS") : olvidarSinFila);
    tx.confirmar();
}

namespace {

QString SqlCopiaACola(const QString& tabla, const QStringList& campos, const QString& condicion, const QString& orden);

// A bulk copy for the central server, made by the database in one statement: inside the
// caller's unit it leaves with the unit's next round trip and any failure reaches the caller;
// outside one it runs now.
void EscribirCopiaMasiva(clsConnAdmin& c, const QString& sql, int tabla, const QVariantList& valores, const QVariantList& antes = {}) {
    const QVariantList todos =
        antes + QVariantList{kServicioDatos, tabla, Origen(), DAO_Comunicaciones::ServidorCentral(), QStringLiteral("A")} + valores;
    if (c.EnTransaccion()) c.motor().encolar(sql, todos);
    else c.EjecutarLista(sql, todos);
}

} // namespace

// The two bulk copies are made by the database itself in the text form of every other row
// (see ColumnasComoCamposSql), so a number or date reads the same in the synchroniser
// whatever wrote it.
bool DAO_Comunicaciones::setSaldoInusmos(const QString& saldos, const QString& conLasFilas, const QVariantList& valores) {
    if (!Intercambia()) return false;
    auto& c = conexion();
    const bool juntos = c.EnServidor() && !conLasFilas.isEmpty();
    // SQLite has no writes inside a WITH: the rows are set apart once in a table of the
    // connection's own, which the copy and the write read and which is let go after them.
    const bool aparte = !c.EnServidor() && !conLasFilas.isEmpty();
    const QString filas = saldos.isEmpty() ? QStringLiteral("SELECT * FROM SaldoInsumosUltimoCierre") : saldos;
    const QString saldosDelCierre = QStringLiteral("SaldosDelCierre");
    const QString tablaAparte = tabla_aparte::Nombre(c, saldosDelCierre);
    if (aparte)
        tabla_aparte::Llenar(c, saldosDelCierre,
                             {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Medida"),
                              QStringLiteral("Cantidad_Movimientos"), QStringLiteral("Cantidad_Inicial"), QStringLiteral("Saldo"),
                              QStringLiteral("UINVF")},
                             filas, valores);
    const QString origen = juntos ? QStringLiteral("S") : aparte ? tablaAparte + QStringLiteral(" S") : u'(' + filas + QStringLiteral(") S");
    // The balances' columns: the quantities are reals on the server, whatever their sums gave.
    const auto real = [&](const char* columna) {
        return CampoComoTextoSql(c, c.EnServidor() ? QStringLiteral("CAST(S.%1 AS DOUBLE PRECISION)").arg(QLatin1String(columna))
                                                   : QStringLiteral("S.") + QLatin1String(columna),
                                 FormaCampo::Real);
    };
    const auto texto = [&](const char* columna) { return CampoComoTextoSql(c, QStringLiteral("S.") + QLatin1String(columna), FormaCampo::Otro); };
    const QStringList campos = {texto("Codigo"), texto("Nombre"), texto("Medida"), real("Cantidad_Movimientos"),
                                real("Cantidad_Inicial"), real("Saldo"), texto("UINVF")};
    const QString copia = SqlCopiaACola(origen, campos, QStringLiteral("1 = 1"), OrdenSinMayusculas(c, QStringLiteral("S.Codigo")));
    // The rows are read once for the copy and the write; the copy reads them as they were.
    if (juntos) {
        EscribirCopiaMasiva(c, QStringLiteral("WITH S AS MATERIALIZED (%1), W AS (%2) %3").arg(filas, conLasFilas, copia), 19, {}, valores);
        return true;
    }
    EscribirCopiaMasiva(c, copia, 19, aparte ? QVariantList{} : valores);
    if (!aparte) return false;
    c.Ejecutar(QStringLiteral("WITH S AS (SELECT * FROM %1) %2").arg(tablaAparte, conLasFilas));
    tabla_aparte::Soltar(c, saldosDelCierre);
    return true;
}

// The day's snapshot in the order of its index (item, then insertion).
void DAO_Comunicaciones::setAllCostos() {
    if (!Intercambia()) return;
    auto& c = conexion();
    EscribirCopiaMasiva(c,
                        SqlCopiaACola(QStringLiteral("COSTOS"), CamposDeTablaEnCola(c, QStringLiteral("COSTOS")), QStringLiteral("Fecha = ?"),
                                      QStringLiteral("Codigo, IDRegistro")),
                        17, {Estado().FechaSistema});
}

void DAO_Comunicaciones::setListaInusmos() {
    if (!Intercambia()) return;
    Recordset rs = conexion().Query(QStringLiteral("SELECT * FROM INSUMOS WHERE length(CODIGO) > 4 ORDER BY CODIGO"));
    setRegistros(rs, 1, QStringLiteral("A"), ServidorCentral());
}

void DAO_Comunicaciones::setListaProductos() {
    if (!Intercambia()) return;
    Recordset rs = conexion().Query(QStringLiteral("SELECT * FROM PRODUCTOS WHERE NOMBREPRODUCTO <> ?"), QStringLiteral("*"));
    setRegistros(rs, 2, QStringLiteral("A"), ServidorCentral());
}

void DAO_Comunicaciones::setListaRzs() {
    if (!Intercambia()) return;
    Recordset rs = conexion().Query(QStringLiteral("SELECT * FROM RZS ORDER BY IDPRODUCTO"));
    setRegistros(rs, 3, QStringLiteral("A"), ServidorCentral());
}

namespace {

// The INSERT … SELECT that queues the rows of `tabla` that `condicion` chooses: `campos` are
// the SQL texts of the queue's fields in order (a "?" takes the next value after the queue's own
// five: service, table code, origin, destination and function).
QString SqlCopiaACola(const QString& tabla, const QStringList& campos, const QString& condicion, const QString& orden) {
    if (campos.size() > DAO_Comunicaciones::kCampos)
        throw std::runtime_error((tabla + QStringLiteral(" tiene más columnas que la cola de comunicaciones")).toStdString());
    QStringList columnas;
    for (int i = 1; i <= campos.size(); ++i) columnas << ColumnaCampo(i);
    return QStringLiteral("INSERT INTO COMUNICACIONES (SERVICIO, TABLA, ORIGEN, DESTINO, FUNCION, %1) "
                          "SELECT ?, ?, ?, ?, ?, %2 FROM %3 WHERE %4 ORDER BY %5")
        .arg(columnas.join(QStringLiteral(", ")), campos.join(QStringLiteral(", ")), tabla, condicion, orden);
}

// The rows queued for one destination now. The rows queued.
int CopiarCamposACola(clsConnAdmin& c, const QString& tabla, const QStringList& campos, int codigo, const QString& funcion,
                      const QString& destino, const QString& condicion, const QVariantList& valores, const QString& orden) {
    return c.EjecutarLista(SqlCopiaACola(tabla, campos, condicion, orden),
                           QVariantList{kServicioDatos, codigo, Origen(), destino, funcion} + valores);
}

} // namespace

// Each column in the text form TextoCampo gives the value read (see ColumnasComoCamposSql).
void CopiarFilasACola(clsConnAdmin& c, const QString& tabla, int codigo, const QString& funcion, const QString& destino,
                      const QString& condicion, const QVariantList& valores, const QString& orden) {
    if (destino.isEmpty() || !DAO_Comunicaciones::Intercambia()) return;
    CopiarCamposACola(c, tabla, ColumnasComoCamposSql(c, tabla), codigo, funcion, destino, condicion, valores, orden);
}

void EncolarCopiaDeFilas(clsConnAdmin& c, const QString& tabla, int codigo, const QString& funcion, const QString& condicion,
                         const QVariantList& valores, const QString& orden) {
    if (!DAO_Comunicaciones::Intercambia()) return;
    const QString sql = SqlCopiaACola(tabla, CamposDeTablaEnCola(c, tabla), condicion, orden);
    for (const QString& destino : {DestinoPorRol(codigo), DAO_Comunicaciones::ServidorCentral()})
        if (!destino.isEmpty())
            c.motor().encolar(sql, QVariantList{kServicioDatos, codigo, Origen(), destino, funcion} + valores);
}

int CopiarColumnasACola(clsConnAdmin& c, const QString& tabla, const QStringList& columnas, int codigo, const QString& funcion,
                        const QString& destino, const QString& condicion, const QVariantList& valores, const QString& orden) {
    if (destino.isEmpty() || !DAO_Comunicaciones::Intercambia()) return 0;
    QStringList nombres;
    const QStringList textos = ColumnasComoCamposSql(c, tabla, &nombres);
    QStringList campos;
    for (const QString& columna : columnas) {
        if (columna.isEmpty()) {
            campos << QStringLiteral("?");
            continue;
        }
        qsizetype i = 0;
        while (i < nombres.size() && nombres[i].compare(columna, Qt::CaseInsensitive) != 0) ++i;
        if (i == nombres.size()) throw std::runtime_error((tabla + QStringLiteral(" no tiene la columna ") + columna).toStdString());
        campos << textos[i];
    }
    return CopiarCamposACola(c, tabla, campos, codigo, funcion, destino, condicion, valores, orden);
}

QString DAO_Comunicaciones::CondicionEntrantes() {
    // Written as constants: a value bound in its place would keep a reused plan off the index.
    return QStringLiteral("(TABLA = %1 OR TABLA = %2)").arg(kTablaComandaTableta).arg(kTablaCuentaTableta);
}

// The day's archive can be thousands of rows: the database copies them into the queue itself,
// first for the role's extra destination, then for the central server, as setRegistros orders
// them, and the copy leaves with the closing's next round trip.
void DAO_Comunicaciones::setConGen() {
    EncolarCopiaDeFilas(conexion(), QStringLiteral("CONGEN"), 24, QStringLiteral("A"), QStringLiteral("FECHA = ?"),
                        {Estado().FechaSistema}, QStringLiteral("IDCOMANDA"));
}

void DAO_Comunicaciones::setEMailSoporte(const QString& cliente, const QString& mensaje, const QString& Telefono) {
    if (mensaje.isEmpty()) return;
    setEmail(20, {cliente, mensaje, Estado().NombreEstablecimiento, Telefono});
}

void DAO_Comunicaciones::insertarRegistro(Recordset& rs, int tabla, const QString& funcion, const QString& destino) {
    if (destino.isEmpty() || ModuleRecordSet::RecordSetVacio(rs)) return;
    Escribir(conexion(), FilaDatos(tabla, funcion, destino, CamposFilaActual(rs, tabla)));
}

void DAO_Comunicaciones::insertarRegistros(Recordset& rs, int tabla, const QString& funcion, const QString& destino) {
    // Every row is queued wherever the cursor stands: a caller that walked the rows first
    // must not lose them.
    if (destino.isEmpty() || !Intercambia()) return;
    EscribirVarias(conexion(), FilasDatos(rs, tabla, funcion, destino));
}

void DAO_Comunicaciones::setRegistro(Recordset& rs, int tabla, const QString& funcion, const QString& destino) {
    if (tabla == 12) setRegistroSucursales(rs, tabla, funcion);
    insertarRegistro(rs, tabla, funcion, destino);
}

void DAO_Comunicaciones::setRegistros(Recordset& rs, int tabla, const QString& funcion, const QString& destino) {
    const QString extra = DestinoPorRol(tabla);
    if (!extra.isEmpty()) insertarRegistros(rs, tabla, funcion, extra);
    insertarRegistros(rs, tabla, funcion, destino);
}

void DAO_Comunicaciones::insertarFilas(int tabla, const QString& funcion, const QList<QPair<QString, QVariantList>>& filas) {
    std::vector<FilaSalida> salida;
    salida.reserve(static_cast<size_t>(filas.size()));
    for (const auto& [destino, campos] : filas) salida.push_back(FilaDatos(tabla, funcion, destino, campos));
    EscribirVarias(conexion(), salida);
}

void DAO_Comunicaciones::setRegistroSucursales(Recordset& rs, int tabla, const QString& funcion) {
    if (!Intercambia()) return;
    const auto& e = Estado();
    Recordset suc = conexion().Query(QStringLiteral("SELECT IDSYA FROM SUCYAGEN WHERE IDCLIENTE = ? AND IDSYA <> ?"),
                                     e.CodigoCliente, e.CodigoSucursal);
    if (ModuleRecordSet::RecordSetVacio(suc)) return;
    for (suc.MoveFirst(); !suc.Eof(); suc.MoveNext())
        insertarRegistro(rs, tabla, funcion, e.CodigoCliente + suc.Texto(QStringLiteral("IDSYA")));
}
