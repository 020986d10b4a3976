// Lists, search statements and a customer's consumption over the register of third parties.
#include "DAO_Terceros.h"

#include "base/ModuleRecordSet.h"
#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

using plataforma::Recordset;

namespace {
// Common start of the customer and supplier lists. It ends in a space so that a WHERE can be
// appended directly.
const QString kGeneral = QStringLiteral("SELECT idtercero, 'A' AS A, 'E' AS E, NOMBRE, IDDOCUMENTO AS DOCUMENTO, DIRECCION, TELEFONO1, "
                                        "MAIL FROM TERCEROS ");
} // namespace

Recordset DAO_Terceros::listaNombres() {
    // One template filled twice, with labels for the TIPO column and with numbers for the sort, so
    // the class shown and the order cannot drift apart. The first matching WHEN wins: an employee
    // who is also a supplier is INTERNO, and a row with none of the three flags falls to CLIENTE.
    const QString clase = QStringLiteral("CASE WHEN EMPLEADO = 1 OR SOCIO = 1 THEN %1 WHEN PROVEEDOR = 1 THEN %2 ELSE %3 END");
    return c_.Query(QStringLiteral("SELECT IDTERCERO, IDDOCUMENTO, NOMBRE, %1 AS TIPO FROM TERCEROS ORDER BY %2, NOMBRE, IDTERCERO")
                        .arg(clase.arg(QStringLiteral("'INTERNO'"), QStringLiteral("'EXTERNO'"), QStringLiteral("'CLIENTE'")),
                             clase.arg(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"))));
}

Recordset DAO_Terceros::ListaClienteDocumento() {
    // The sort names TERCEROS.NOMBRE in full so that it uses the stored column and not the NOMBRE
    // alias in capitals.
    return c_.Query(QStringLiteral("SELECT IDTERCERO, IDDOCUMENTO, UPPER(NOMBRE) AS NOMBRE, CASE WHEN CLIENTE = 1 THEN 'CLIENTE' "
                                   "ELSE 'TERCERO' END AS TIPO FROM TERCEROS ORDER BY CASE WHEN CLIENTE = 1 THEN 1 ELSE 2 END, "
                                   "TERCEROS.NOMBRE, IDTERCERO"));
}

Recordset DAO_Terceros::ListaClienteGeneral() { return c_.Query(kGeneral + QStringLiteral("WHERE CLIENTE = 1 ORDER BY IDTERCERO")); }

Recordset DAO_Terceros::ListaProveedorGeneral() { return c_.Query(kGeneral + QStringLiteral("WHERE PROVEEDOR = 1 ORDER BY IDTERCERO")); }

Recordset DAO_Terceros::ListaProveedores() {
    // Label and order test different flags: a supplier who is also an employee is sorted among the
    // suppliers but reads EMPLEADO. There is no WHERE, so the whole register is listed.
    return c_.Query(QStringLiteral("SELECT IDTERCERO, IDDOCUMENTO, NOMBRE, CASE WHEN EMPLEADO = 1 OR SOCIO = 1 OR OTRO = 1 THEN "
                                   "'EMPLEADO' ELSE 'PROVEEDOR' END AS ACCESO FROM TERCEROS "
                                   "ORDER BY CASE WHEN PROVEEDOR = 1 THEN 1 ELSE 2 END, IDTERCERO"));
}

bool DAO_Terceros::HayProveedores() {
    return !c_.Query(QStringLiteral("SELECT IDTERCERO FROM TERCEROS WHERE PROVEEDOR = 1 LIMIT 1")).Eof();
}

// One query fills six fields per customer; roles, SyA, dates and branches are not loaded. Do not
// hand these records to modificar or setTipoTercero, which would write the unset fields; load the
// record with getTercero first.
std::vector<RegTercero> DAO_Terceros::getClientes() {
    std::vector<RegTercero> v;
    auto rs = c_.Query(QStringLiteral("SELECT IDTERCERO, Nombre, Direccion, Telefono1, Telefono2, IdDocumento FROM TERCEROS "
                                      "WHERE CLIENTE = 1 ORDER BY IDTERCERO"));
    for (; !rs.Eof(); rs.MoveNext()) {
        RegTercero t;
        t.IdTercero = static_cast<int>(rs.Entero(QStringLiteral("IDTERCERO")));
        t.Nombre = rs.Texto(QStringLiteral("Nombre"));
        t.Direccion = rs.Texto(QStringLiteral("Direccion"));
        t.Telefono1 = rs.Texto(QStringLiteral("Telefono1"));
        t.Telefono2 = rs.Texto(QStringLiteral("Telefono2"));
        t.IdDocumento = rs.Texto(QStringLiteral("IdDocumento"));
        v.push_back(std::move(t));
    }
    return v;
}

QString DAO_Terceros::ListaClienteTelefono(bool porNombre) {
    // The limit applies after the sort, so customers take the five places before other third
    // parties. The column is chosen from two fixed names, and the single "?" takes the typed text.
    return QStringLiteral("SELECT IDTERCERO, UPPER(NOMBRE) AS NOMBRE, TELEFONO1, CASE WHEN CLIENTE = 1 THEN 'CLIENTE' ELSE "
                          "'TERCERO' END AS TIPO, CASE WHEN CLIENTE = 1 THEN 1 ELSE 2 END AS CL FROM TERCEROS "
                          "WHERE %1 LIKE '%' || ? || '%' ESCAPE '\\' ORDER BY CL, NOMBRE, IDTERCERO LIMIT 5")
        .arg(porNombre ? QStringLiteral("TERCEROS.NOMBRE") : QStringLiteral("TELEFONO1"));
}

namespace {
// The columns both searches list; `indice` is the INDEX value of the part.
QString ColumnasBusqueda(int indice) {
    // EXISTS instead of a join keeps one row per third party even when it has several PW rows.
    // INDEX is quoted because it is an SQL keyword. The text stops after the alias T, which the
    // appended conditions rely on.
    return QStringLiteral("SELECT T.IDTERCERO, T.IdDocumento AS IDDOCUMENTO, T.Nombre AS NOMBRE, "
                          "CASE WHEN EXISTS (SELECT 1 FROM PW P WHERE P.idtercero = T.IDTERCERO) THEN 'INTERNO' "
                          "ELSE 'EXTERNO' END AS TIPO, T.CLIENTE, T.PROVEEDOR, %1 AS \"INDEX\" FROM TERCEROS T ")
        .arg(indice);
}

// Each part keeps its own limit; the whole is ordered by INDEX and name.
QString UnirPartes(const QString& a, int limiteA, const QString& b, int limiteB) {
    // The inner subqueries let each part sort and cut its own rows before the union. UNION ALL
    // removes no duplicates, so the two parts must exclude each other. The arguments are filled
    // one after another, so a part must not contain a percent sign followed by a digit; the LIKE
    // patterns have a quote there.
    return QStringLiteral("SELECT * FROM (SELECT * FROM (%1 ORDER BY T.Nombre LIMIT %2) A UNION ALL "
                          "SELECT * FROM (%3 ORDER BY T.Nombre LIMIT %4) B) R ORDER BY \"INDEX\", NOMBRE")
        .arg(a)
        .arg(limiteA)
        .arg(b)
        .arg(limiteB);
}

// Each use of this or the next pattern adds one "?" to the statement, and each must be bound to
// the typed text.
const QString kContiene = QStringLiteral("LIKE '%' || ? || '%' ESCAPE '\\'");
const QString kEmpieza = QStringLiteral("LIKE ? || '%' ESCAPE '\\'");
// The same test that sets TIPO in ColumnasBusqueda; keep the two alike, or rows would land in a
// part that contradicts their label.
const QString kEsUsuario = QStringLiteral("EXISTS (SELECT 1 FROM PW P WHERE P.idtercero = T.IDTERCERO)");
} // namespace

QString DAO_Terceros::ListaDomunentoSql(bool Empleados, int Resulatados) {
    // A limit of 0 or less means 8.
    const int n = Resulatados > 0 ? Resulatados : 8;
    const QString porDocumento = QStringLiteral("WHERE T.IdDocumento ") + kContiene;
    // Without Empleados there is a single part: users and others share one limit, INDEX is 1 in
    // each row, and there is one "?" to bind.
    if (!Empleados)
        return QStringLiteral("SELECT * FROM (%1%2 ORDER BY T.Nombre LIMIT %3) R ORDER BY NOMBRE")
            .arg(ColumnasBusqueda(1), porDocumento)
            .arg(n);
    // The user test and its negation keep the parts apart. The second part holds at most 5 rows
    // whatever the limit, so a Resulatados of 0 gives up to 8 + 5 = 13 rows.
    return UnirPartes(ColumnasBusqueda(1) + porDocumento + QStringLiteral(" AND ") + kEsUsuario, n,
                      ColumnasBusqueda(2) + porDocumento + QStringLiteral(" AND NOT ") + kEsUsuario, 5);
}

QString DAO_Terceros::ListaNombreSql(bool conDocuento, int Resulatados) {
    const int n = Resulatados > 0 ? Resulatados : 8;
    // The parenthesis opened here is closed after the optional document test. Without it the later
    // AND NOT would bind only to the last OR term.
    QString empieza = QStringLiteral("WHERE (T.Nombre ") + kEmpieza;
    QString contiene = QStringLiteral("WHERE (T.Nombre ") + kContiene;
    if (conDocuento) {
        empieza += QStringLiteral(" OR T.IdDocumento ") + kEmpieza;
        contiene += QStringLiteral(" OR T.IdDocumento ") + kContiene;
    }
    empieza += u')';
    contiene += u')';
    // Names that begin with the text are listed once, in the first part only.
    QString soloContiene = contiene + QStringLiteral(" AND NOT (T.Nombre ") + kEmpieza;
    // The exclusion must repeat every test of the first part, or a row whose document begins with
    // the text would be listed in both.
    if (conDocuento) soloContiene += QStringLiteral(" OR T.IdDocumento ") + kEmpieza;
    soloContiene += u')';
    // For "sol", "Solar" gets INDEX 1 and "Girasol" INDEX 2. The statement has three "?" by name
    // alone and six with the document.
    return UnirPartes(ColumnasBusqueda(1) + empieza, n, ColumnasBusqueda(2) + soloContiene, n);
}

// --- Consumption. Both tables carry the customer as the text of its id; history lines that a
// reset marked with "X" no longer count. ---

namespace {
// Each of these two fragments takes two values, the concept and then the customer's id as text, so
// a query that uses both binds the pair twice in that order.
const QString kVentasAbiertas = QStringLiteral("FROM Comandas WHERE CONCEPTO = ? AND TERCERO = ? ");
const QString kVentasHistoria =
    QStringLiteral("FROM CONGEN WHERE CONCEPTO = ? AND (TERCERO || '') = ? AND COALESCE(USUARIO, '') <> 'X' ");
} // namespace

Recordset DAO_Terceros::getConsumoClienteRs(int idtercero) {
    // UNION ALL: a product bought for the same amount in both tables shows twice, as it was.
    const QString grupo = QStringLiteral("SELECT NOMBREPRODUCTO, SUM(ABS(VALOR)) AS \"TOTAL FACTURADO\", SUM(ABS(CANTIDAD)) AS CNT ");
    const QString id = QString::number(idtercero);
    // ABS is taken line by line, so a negative line adds to the total instead of reducing it. A
    // product found in both tables gives two rows, which the caller adds up if it wants one
    // figure.
    return c_.Query(grupo + kVentasAbiertas + QStringLiteral("GROUP BY NOMBREPRODUCTO UNION ALL ") + grupo + kVentasHistoria +
                        QStringLiteral("GROUP BY NOMBREPRODUCTO"),
                    conceptos::kVentas, id, conceptos::kVentas, id);
}

void DAO_Terceros::setReiniciarConsumoCliente(int idtercero) {
    // The mark replaces whatever USUARIO held on those lines. Open orders in Comandas are not
    // marked, so they still count after a reset.
    c_.Ejecutar(QStringLiteral("UPDATE CONGEN SET USUARIO = 'X' WHERE CONCEPTO = ? AND (TERCERO || '') = ?"), conceptos::kVentas,
               QString::number(idtercero));
}

Moneda DAO_Terceros::getTotalFacturadoCliente(int idtercero) {
    const QString id = QString::number(idtercero);
    Moneda total;
    // Values keep their sign here, unlike in getConsumoClienteRs: lines of 5 and -2 give 3, where
    // that list shows 7. A SUM over no lines still returns one row, holding NULL, so there is a
    // field to read.
    for (const QString& desde : {kVentasAbiertas, kVentasHistoria})
        total += Moneda::DesdeVariant(c_.Query(QStringLiteral("SELECT SUM(VALOR) AS TOTAL ") + desde, conceptos::kVentas, id).Campo(QStringLiteral("TOTAL")));
    return total;
}

int DAO_Terceros::getTotalVisitasCliente(int idtercero) {
    // Invoice numbers compare as text: a number in the open orders, text in the history.
    const QString id = QString::number(idtercero);
    // UNION without ALL drops repeated numbers within and across the tables: 120 in both and 121
    // in the history make 2 visits. COUNT(*) also counts a NULL number, which the union leaves at
    // most once.
    return static_cast<int>(c_.Query(QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT CAST(IDFACTURA AS TEXT) AS F ") + kVentasAbiertas +
                                         QStringLiteral("UNION SELECT CAST(IDFACTURA AS TEXT) AS F ") + kVentasHistoria +
                                         QStringLiteral(") V"),
                                     conceptos::kVentas, id, conceptos::kVentas, id)
                                .Entero(QStringLiteral("N")));
}
