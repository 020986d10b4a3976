/*
 * Reads and writes the account chart (Puc), the ledger (Konta) and the third-party tables TERCER
 * and TERCEROS over the connection c() returns. Account searches combine a prefix or name pattern
 * with the number of digits of the code, and Cuentas or Pares turns the rows into plain lists.
 * CrearCuenta and RegistrarComprobante check and write inside one transaction, and answer a
 * refusal with 0 and a reason in the optional problema. In the ledger, the text kSaldoAlCierre in
 * CONCEPTO tells month-close rows from ordinary movements, and both balance readers depend on it.
 */
#include "DAO_Konta.h"

#include "CodigosCuenta.h"
#include "base/ConexionEstacion.h"
#include "base/DatosTercero.h"
#include "base/Moneda.h"
#include "base/PatronLike.h"
#include "base/TablaCruzada.h"

#include <algorithm>
#include <QDate>
#include <QString>
#include <vector>

using ModuleUtilidades::PatronComienza;
using ModuleUtilidades::PatronContiene;

RangoFechas RangoFechas::Mes(int anio, int mes) {
    const QDate d(anio, mes, 1);
    // The day before the first of the next month, which settles month lengths and leap years:
    // February 2024 ends on the 29th, and December passes through January of the next year.
    return {d, d.addMonths(1).addDays(-1)};
}

RangoFechas RangoFechas::Anio(int anio) { return {QDate(anio, 1, 1), QDate(anio, 12, 31)}; }

// Both ends are included. The query must bind two values for it, desde and then hasta, at the
// place where the condition stands; the column name becomes part of the SQL text.
QString RangoFechas::Condicion(const QString& columna) {
    return QStringLiteral("%1 >= ? AND %1 <= ?").arg(columna);
}

namespace PrefijoCodigo {
// Codigo is stored as a number, so it is cast to text to be compared by its first digits. The
// backslash named in ESCAPE has to be the one the pattern from Patron uses.
QString Condicion(const QString& columna) {
    return QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(columna);
}
QString Patron(const QString& prefijo) { return PatronComienza(prefijo.trimmed()); }
} // namespace PrefijoCodigo

namespace {

// Codes leave here as the text of the stored number, so they carry no leading zeros and their
// length is their level.
std::vector<CuentaPuc> Cuentas(Recordset rs) {
    std::vector<CuentaPuc> r;
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({QString::number(rs.Entero(QStringLiteral("Codigo"))), rs.Texto(QStringLiteral("Nombre"))});
    return r;
}

std::vector<std::pair<QString, QString>> Pares(Recordset rs, const QString& a, const QString& b) {
    std::vector<std::pair<QString, QString>> r;
    for (; !rs.Eof(); rs.MoveNext()) r.emplace_back(rs.Texto(a), rs.Texto(b));
    return r;
}

// Digit count of the stored code, 6 for 110505; the queries compare it with the level wanted.
const QString kLargo = QStringLiteral("length(CAST(Codigo AS TEXT))");

} // namespace

// Returns the first problem found, in line order, or "" when the voucher can be posted. Each line
// must have exactly one side above zero, and the totals must match with no tolerance: debits of
// 100 and 50 against one credit of 150 pass.
QString ProblemaComprobante(const Comprobante& c) {
    if (c.lineas.empty()) return QStringLiteral("El comprobante no tiene lineas");
    Moneda debitos, creditos;
    for (const auto& l : c.lineas) {
        const QString fila = QString::number(l.fila);
        // The sign is tested first: a credit of -5 with no debit would pass the two checks below
        // as a proper one-sided line.
        if (l.debito < Moneda() || l.credito < Moneda())
            return QStringLiteral("La fila %1 tiene un valor negativo").arg(fila);
        if (!l.debito.EsCero() && !l.credito.EsCero())
            return QStringLiteral("La fila %1 tiene debito y credito").arg(fila);
        if (l.debito.EsCero() && l.credito.EsCero()) return QStringLiteral("La fila %1 no tiene valor").arg(fila);
        debitos += l.debito;
        creditos += l.credito;
    }
    if (debitos != creditos)
        return QStringLiteral("Los debitos (%1) no son iguales a los creditos (%2)")
            .arg(FormatoMoneda(debitos, 2), FormatoMoneda(creditos, 2));
    return {};
}

// The transactions and the statements inside them each ask for the connection here, so they belong
// together only while ConexionBD returns the same one.
clsConnAdmin& DAO_Konta::c() { return ConexionBD(); }

// Ordered as text, which puts each account right before those beneath it: 1, 11, 1105, 12. Numeric
// order would give 1, 11, 12, 1105.
Recordset DAO_Konta::CuentasArbolPuc(const QString& cuenta) {
    return c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE ") + PrefijoCodigo::Condicion(QStringLiteral("Codigo")) +
                         QStringLiteral(" ORDER BY CAST(Codigo AS TEXT)"),
                     PrefijoCodigo::Patron(cuenta));
}

// Prefix and length together pick one level: "11" with 4 gives 1105 and 1110 but not 110505.
// Account 0 is left out because its single digit would make it look like a class.
std::vector<CuentaPuc> DAO_Konta::CuentasHijas(const QString& prefijo, int largo) {
    return Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE Codigo <> 0 AND ") + kLargo +
                                 QStringLiteral(" = ? AND ") + PrefijoCodigo::Condicion(QStringLiteral("Codigo")) +
                                 QStringLiteral(" ORDER BY Codigo"),
                             largo, PrefijoCodigo::Patron(prefijo)));
}

// Both bounds are included and compared as numbers; the length then drops codes of other levels
// that fall between them, such as 1105 in a search from 1100 to 110599 for six digits.
std::vector<CuentaPuc> DAO_Konta::CuentasRango(long long desde, long long hasta, int largo) {
    return Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE Codigo >= ? AND Codigo <= ? AND ") + kLargo +
                                 QStringLiteral(" = ? ORDER BY Codigo"),
                             desde, hasta, largo));
}

// A text that Numero refuses gives nothing without a query. "0110" finds account 110, and the
// result carries the stored code, not the text typed.
std::optional<CuentaPuc> DAO_Konta::Cuenta(const QString& codigo) {
    const auto numero = CodigosCuenta::Numero(codigo);
    if (!numero) return std::nullopt;
    auto r = Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE Codigo = ?"), *numero));
    if (r.empty()) return std::nullopt;
    return r.front();
}

// Numeric order puts shorter codes first, so when the limit cuts the list the higher levels are
// the ones kept: 1105 comes before 110505. largoMinimo keeps out levels above the one wanted.
std::vector<CuentaPuc> DAO_Konta::CuentasPorCodigo(const QString& digitos, int largoMinimo, int limite) {
    return Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE ") + kLargo + QStringLiteral(" >= ? AND ") +
                                 PrefijoCodigo::Condicion(QStringLiteral("Codigo")) + QStringLiteral(" ORDER BY Codigo LIMIT ?"),
                             largoMinimo, PrefijoCodigo::Patron(digitos), limite));
}

std::vector<CuentaPuc> DAO_Konta::CuentasPorNombre(const QString& texto, int limite) {
    return Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE Codigo <> 0 AND UPPER(Nombre) LIKE UPPER(CAST(? AS TEXT)) "
                                            "ESCAPE '\\' ORDER BY Codigo LIMIT ?"),
                             PatronContiene(texto), limite));
}

// Matches the whole name, letter case aside. Accounts that share a name all come back, so the
// caller has to handle more than one.
std::vector<CuentaPuc> DAO_Konta::CuentasDeNombre(const QString& nombre) {
    return Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE UPPER(Nombre) = UPPER(CAST(? AS TEXT)) ORDER BY Codigo"),
                             nombre.trimmed()));
}

// Name and code are joined into one text, so a typed piece can match either of them. COALESCE
// matters because joining to a NULL name gives NULL, and that account would never be found.
std::vector<CuentaPuc> DAO_Konta::BuscarCuentas(const QString& texto, int largo, int limite) {
    return Cuentas(c().Query(QStringLiteral("SELECT Codigo, Nombre FROM Puc WHERE UPPER(COALESCE(Nombre, '') || CAST(Codigo AS TEXT)) "
                                            "LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' AND ") +
                                 kLargo + QStringLiteral(" = ? ORDER BY Nombre, Codigo LIMIT ?"),
                             PatronContiene(texto), largo, limite));
}

// Returns the Id of the new row, not its code, or 0 with the reason in problema when that pointer
// is given.
long long DAO_Konta::CrearCuenta(const QString& codigo, const QString& nombre, const QString& padre, QString* problema) {
    const QString cod = codigo.trimmed();
    // Checked before a transaction is opened. A code that passes is all digits and begins with
    // padre, so a padre with a blank or a letter in it is refused here as well.
    QString motivo = CodigosCuenta::ProblemaCodigoNuevo(cod, padre);
    if (motivo.isEmpty() && nombre.trimmed().isEmpty()) motivo = QStringLiteral("Escriba el nombre de la cuenta");
    if (!motivo.isEmpty()) {
        if (problema) *problema = motivo;
        return 0;
    }
    auto tx = c().Transaccion();
    // Read inside the write transaction, so no other station can add the code in between.
    if (c().Query(QStringLiteral("SELECT Codigo FROM Puc WHERE Codigo = ?"), padre.toLongLong()).Eof())
        motivo = QStringLiteral("La cuenta %1 no existe").arg(padre);
    else if (!c().Query(QStringLiteral("SELECT Codigo FROM Puc WHERE Codigo = ?"), cod.toLongLong()).Eof())
        motivo = QStringLiteral("Debe Repetir la Operacion\n este codigo ya Existe");
    // Leaves without confirming the transaction; only reads have run by now.
    if (!motivo.isEmpty()) {
        if (problema) *problema = motivo;
        return 0;
    }
    // RETURNING gives the key of the row just inserted without a second query.
    auto rs = c().Query(QStringLiteral("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?) RETURNING Id"), cod.toLongLong(),
                        nombre.trimmed());
    const long long id = rs.Entero(QStringLiteral("Id"));
    tx.confirmar();
    return id;
}

// Posts the whole voucher or none of it: every line is checked before the first INSERT. Returns
// the number of lines written; since an empty voucher is refused, 0 always means a refusal.
int DAO_Konta::RegistrarComprobante(const Comprobante& comp, QString* problema) {
    QString motivo = ProblemaComprobante(comp);
    if (motivo.isEmpty() && !comp.fecha.isValid()) motivo = QStringLiteral("Escoja la fecha del comprobante");
    // Opened before the accounts are looked up, so that those lookups and the inserts share one
    // transaction.
    auto tx = c().Transaccion();
    // Does not run at all if the voucher already has a problem, and stops at the first bad line,
    // so the reason names that one.
    for (size_t i = 0; motivo.isEmpty() && i < comp.lineas.size(); ++i) {
        const auto& l = comp.lineas[i];
        const QString cod = l.codigo.trimmed();
        // A largoCodigo of 0 turns this test off. It counts the characters typed, leading zeros
        // included, while Cuenta compares the number: "0110" has length 4 here and is then looked
        // up as 110.
        if (comp.largoCodigo > 0 && cod.size() != comp.largoCodigo)
            motivo = QStringLiteral("La fila %1 no tiene una cuenta de %2 digitos").arg(l.fila).arg(comp.largoCodigo);
        else if (!Cuenta(cod))
            motivo = QStringLiteral("La cuenta %1 de la fila %2 no existe").arg(cod.isEmpty() ? QStringLiteral("(vacia)") : cod).arg(l.fila);
    }
    if (!motivo.isEmpty()) {
        if (problema) *problema = motivo;
        return 0;
    }
    int orden = 0;
    for (const auto& l : comp.lineas) {
        ++orden;
        // Position and cost centre go in together or both stay NULL. The position is the order in
        // the list, from 1, and may differ from l.fila, which the messages quote.
        const QVariant posicion = comp.conPosicion ? QVariant(orden) : QVariant();
        const QVariant centro = comp.conPosicion ? QVariant(1) : QVariant();
        // OR is an SQL keyword and "Centro de Costo" has blanks, hence the quotes. value() cannot
        // fail here, since Cuenta found each code above and it needs the same number. The line's
        // detalle becomes CONCEPTO, so one equal to kSaldoAlCierre would be read as a month-close
        // row by the methods below.
        c().Ejecutar(QStringLiteral("INSERT INTO Konta (ID, NUMEROCOMP, TIPOCOMP, FECHA, CODIGO, NOMBRE, TERCERO, DEBITO, CREDITO, "
                                    "CONCEPTO, \"OR\", \"Centro de Costo\", RESPONSABLE, FechaGr) "
                                    "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     comp.numero, comp.tipo, comp.fecha, CodigosCuenta::Numero(l.codigo).value(), l.nombre, l.tercero, l.debito,
                     l.credito, l.detalle, posicion, centro, comp.responsable, comp.fechaGr);
    }
    tx.confirmar();
    return orden;
}

// Works by prefix, so a higher-level code gathers the lines of all accounts beneath it. The
// opening comes from the close rows of earlier months, the totals from the month's own lines.
MovimientosMes DAO_Konta::MovimientosCuenta(const QString& codigo, int anio, int mes) {
    MovimientosMes r;
    const QString patron = PrefijoCodigo::Patron(codigo);
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    // Opening: the month-close rows of the earlier months of the same year.
    if (mes > 1) {
        // Ends on the last day of the previous month. January skips this block, so each year
        // starts without an opening carried over.
        const RangoFechas antes{QDate(anio, 1, 1), QDate(anio, mes, 1).addDays(-1)};
        for (auto rs = c().Query(QStringLiteral("SELECT FECHA, CODIGO, DEBITO, CREDITO FROM Konta WHERE ") + PrefijoCodigo::Condicion() +
                                     QStringLiteral(" AND ") + RangoFechas::Condicion() +
                                     QStringLiteral(" AND CONCEPTO = ? ORDER BY FECHA, IDKONTA"),
                                 patron, antes.desde, antes.hasta, cierre);
             !rs.Eof(); rs.MoveNext()) {
            const Moneda d = Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO")));
            const Moneda k = Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")));
            // The close rows are added up, so each counts as the change of its month and not as a
            // running balance. Only amounts above zero move the opening, but any row marks it as
            // present.
            if (d > Moneda()) r.apertura += d;
            if (k > Moneda()) r.apertura -= k;
            r.hayApertura = true;
            // Overwritten by each row, so the date and code kept are those of the latest close
            // row, even when the prefix covers several accounts.
            r.fechaApertura = rs.Fecha(QStringLiteral("FECHA"));
            r.codigoApertura = QString::number(rs.Entero(QStringLiteral("CODIGO")));
        }
    }
    const RangoFechas rango = RangoFechas::Mes(anio, mes);
    // Close rows are kept out, as they would count the month twice. Without COALESCE a NULL
    // CONCEPTO would make the comparison NULL and drop an ordinary line.
    for (auto rs = c().Query(QStringLiteral("SELECT FECHA, CODIGO, CONCEPTO, DEBITO, CREDITO FROM Konta WHERE ") +
                                 PrefijoCodigo::Condicion() + QStringLiteral(" AND ") + RangoFechas::Condicion() +
                                 QStringLiteral(" AND COALESCE(CONCEPTO, '') <> ? ORDER BY FECHA, IDKONTA"),
                             patron, rango.desde, rango.hasta, cierre);
         !rs.Eof(); rs.MoveNext()) {
        MovimientoCuenta m{rs.Fecha(QStringLiteral("FECHA")), QString::number(rs.Entero(QStringLiteral("CODIGO"))),
                           rs.Texto(QStringLiteral("CONCEPTO")), Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEBITO"))),
                           Moneda::DesdeVariant(rs.Campo(QStringLiteral("CREDITO")))};
        // A line of exactly 0 carries nothing: hidden here, kept in the ledger.
        if (m.debito.EsCero() && m.credito.EsCero()) continue;
        // Added before the line is moved into the list.
        r.debitos += m.debito;
        r.creditos += m.credito;
        r.lineas.push_back(std::move(m));
    }
    r.ultimoDia = rango.hasta;
    // With an opening of 100, debits of 50 and credits of 30, the close is 120.
    r.cierre = r.apertura + r.debitos - r.creditos;
    return r;
}

// One entry per account that has close rows in the range, with its net amount by month and their
// sum in saldo.
std::vector<SaldoMensualCuenta> DAO_Konta::SaldosMensuales(int anio, int hastaMes) {
    // A month outside 1 to 12 is brought to the nearest end: 0 reads January only, 15 the whole
    // year.
    const RangoFechas rango{QDate(anio, 1, 1), RangoFechas::Mes(anio, std::clamp(hastaMes, 1, 12)).hasta};
    const QString cierre = QString::fromLatin1(kSaldoAlCierre);
    // The month is cut from the date's text, so FECHA must be kept as year-month-day: "2024-03-31"
    // gives "03".
    auto filas = c().Query(QStringLiteral("SELECT CODIGO, substr(FECHA, 6, 2) AS MES, SUM(DEBITO) - SUM(CREDITO) AS VALOR FROM Konta "
                                          "WHERE CONCEPTO = ? AND ") +
                               RangoFechas::Condicion() + QStringLiteral(" GROUP BY CODIGO, substr(FECHA, 6, 2) ORDER BY CODIGO"),
                           cierre, rango.desde, rango.hasta);
    // Turns the rows into one per account, with the code in the first field and a field for each
    // month, named by its two digits.
    auto cruzada = ModuleRecordSet::TablaCruzada(filas, QStringLiteral("CODIGO"), QStringLiteral("MES"), QStringLiteral("VALOR"),
                                                 QStringLiteral("CODIGO"));
    // Names are read apart because the ledger repeats them on every line and they may differ
    // within an account; MIN settles on one. The filter must stay the same as above, or codes
    // would be left without a name.
    std::map<QString, QString> nombres;
    for (auto rs = c().Query(QStringLiteral("SELECT CODIGO, MIN(NOMBRE) AS NOMBRE FROM Konta WHERE CONCEPTO = ? AND ") +
                                 RangoFechas::Condicion() + QStringLiteral(" GROUP BY CODIGO"),
                             cierre, rango.desde, rango.hasta);
         !rs.Eof(); rs.MoveNext())
        nombres[QString::number(rs.Entero(QStringLiteral("CODIGO")))] = rs.Texto(QStringLiteral("NOMBRE"));
    std::vector<SaldoMensualCuenta> r;
    for (; !cruzada.Eof(); cruzada.MoveNext()) {
        SaldoMensualCuenta s;
        s.codigo = QString::number(cruzada.Entero(QStringLiteral("CODIGO")));
        s.nombre = nombres[s.codigo];
        for (int i = 1; i < cruzada.FieldCount(); ++i) {
            const QVariant v = cruzada.Campo(i);
            // An empty cell adds no entry to meses, so a month without a close row stays distinct
            // from one that closed at zero.
            if (v.isNull()) continue;
            const Moneda m = Moneda::DesdeVariant(v);
            // The field name is the month: "03" becomes key 3.
            s.meses[cruzada.FieldName(i).toInt()] = m;
            s.saldo += m;
        }
        r.push_back(std::move(s));
    }
    // Codes of the same length above six digits share one key, for instance -2 for all with eight,
    // so the stable sort is what keeps them in the order of the cross table.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        return CodigosCuenta::ClaveOrden(a.codigo) < CodigosCuenta::ClaveOrden(b.codigo);
    });
    return r;
}

// Searches TERCER by name and number joined; the row id settles equal names, so the limit cuts at
// the same place each time.
std::vector<std::pair<QString, QString>> DAO_Konta::UsuariosFiltro2(const QString& texto, int limite) {
    return Pares(c().Query(QStringLiteral("SELECT NIT, Nombre FROM TERCER WHERE UPPER(COALESCE(Nombre, '') || COALESCE(NIT, '')) "
                                          "LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' ORDER BY Nombre, IDTERCER LIMIT ?"),
                           PatronContiene(texto), limite),
                 QStringLiteral("NIT"), QStringLiteral("Nombre"));
}

void DAO_Konta::CrearTercer(const QString& nit, const QString& nombre) {
    // The answer is not read, so a refusal must come as an exception to stop the INSERT. The
    // values checked are the trimmed ones that get stored.
    DatosTercero::Exigir({{QStringLiteral("Nit"), nit.trimmed(), DatosTercero::kLargoDocumento},
                          {QStringLiteral("Nombre"), nombre.trimmed(), DatosTercero::kLargoNombre}});
    c().Ejecutar(QStringLiteral("INSERT INTO TERCER (NIT, Nombre) VALUES (?, ?)"), nit.trimmed(), nombre.trimmed());
}

// The same search over TERCEROS; those added by CrearTercer go to TERCER, which is not read here.
std::vector<std::pair<QString, QString>> DAO_Konta::BuscarTerceros(const QString& texto, int limite) {
    return Pares(c().Query(QStringLiteral("SELECT IdDocumento, Nombre FROM TERCEROS WHERE UPPER(COALESCE(Nombre, '') || "
                                          "COALESCE(IdDocumento, '')) LIKE UPPER(CAST(? AS TEXT)) ESCAPE '\\' ORDER BY Nombre, IDTERCERO LIMIT ?"),
                           PatronContiene(texto), limite),
                 QStringLiteral("IdDocumento"), QStringLiteral("Nombre"));
}

// RegistrarTerceroComprobante stores the document trimmed, so it is found again whatever blanks
// surround the text given. That method does not ask this itself; its caller has to.
bool DAO_Konta::ExisteDocumentoTercero(const QString& documento) {
    return !c().Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE IdDocumento = ?"), documento.trimmed()).Eof();
}

void DAO_Konta::RegistrarTerceroComprobante(const QString& documento, const QString& nombre) {
    DatosTercero::Exigir({{QStringLiteral("Documento"), documento.trimmed(), DatosTercero::kLargoDocumento},
                          {QStringLiteral("Nombre"), nombre.trimmed(), DatosTercero::kLargoNombre}});
    // Only the document and the name are known at this point. The other text columns get this
    // filler, and the role and tax flags are 0, so the third party is marked neither as supplier
    // nor as customer.
    const QString nd = QStringLiteral("No Definido");
    // A filler for the birth, entry and leaving dates; readers of those columns must not take it
    // for a real one.
    const QDate fecha(2001, 1, 1);
    c().Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, representante, TipoDocumento, Persona, PROVEEDOR, CLIENTE, "
                               "EMPLEADO, SOCIO, OTRO, GranContribuyente, Autorretenedor, regimen, Direccion, Ciudad, Telefono1, "
                               "Telefono2, Mail, Comentarios, FNacimiento, FIngreso, FRetiro) "
                               "VALUES (?, ?, ?, 'Nit', 'Natural', 0, 0, 0, 0, 0, 0, 0, 'Comun', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                documento.trimmed(), nombre.trimmed(), nd, nd, nd, nd, nd, nd, nd, fecha, fecha, fecha);
}

Recordset DAO_Konta::MovimientosBancos() {
    // The table's name is a number and needs the quotes to be read as a name.
    return c().Query(QStringLiteral("SELECT id, concepto, valor, fecha, detalle, banco FROM \"112\" ORDER BY id"));
}
