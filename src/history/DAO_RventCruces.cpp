// Quantities and crosstabs of the results history for stock, the statistics screen and the
// monthly movement screen. Every crosstab is one GROUP BY over a bound date range (served by
// the index on CONCEPTO and FECHA), laid out by the shared pivot.
#include "DAO_Rvent.h"
#include "Pivote.h"

#include "base/clsConnAdmin.h"
#include "base/ConceptosFila.h"

#include <stdexcept>

using plataforma::Recordset;

namespace {

// The purchases account: "Compras y Gastos" rows on it are purchases, any other are expenses.
const QString kCuentaCompras = QStringLiteral("620501001");

// Whether a purchase row of R is a purchase of stock rather than an expense: filed on the
// purchases account, or, on a row closed before the account was kept with it, bought as a raw
// material (what the purchase dialog files on that account).
QString EsCompraSql() {
    return QStringLiteral("(COALESCE(R.CODIGOC, '') = '%1' OR (COALESCE(TRIM(R.CODIGOC), '') = '' AND EXISTS (SELECT 1 FROM INSUMOS I "
                          "WHERE I.CODIGO = R.CODIGO AND I.CATEGORIA = 'Materia Prima')))")
        .arg(kCuentaCompras);
}

// First and last day of the month (of the year when mes is 0); invalid dates when the month
// or the year is out of range.
std::pair<QDate, QDate> Periodo(int anio, int mes) {
    if (mes == 0) {
        const QDate d(anio, 1, 1);
        if (!d.isValid()) return {};
        return {d, QDate(anio, 12, 31)};
    }
    const QDate d(anio, mes, 1);
    if (!d.isValid()) return {};
    return {d, QDate(anio, mes, d.daysInMonth())};
}

// The date condition on FECHA, with its two bound values appended; a period that is no
// period keeps no row.
QString CondicionFecha(const QString& columna, const std::pair<QDate, QDate>& p, QVariantList& parametros) {
    if (!p.first.isValid()) return QStringLiteral("1 = 0");
    parametros << p.first << p.second;
    return columna + QStringLiteral(" >= ? AND ") + columna + QStringLiteral(" <= ?");
}

pivote::Cruce CrucePorDia(bool dinero, int camposFila = 1) {
    pivote::Cruce c;
    c.camposFila = camposFila;
    c.tituloTotal = QStringLiteral("total");
    c.claveColumna = pivote::DiaDeFecha;
    c.nombreColumna = pivote::DosDigitos;
    c.dinero = dinero;
    return c;
}

const QStringList& MesesCortos() {
    static const QStringList m{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    return m;
}

pivote::Cruce CrucePorMes(bool dinero, int camposFila) {
    pivote::Cruce c;
    c.camposFila = camposFila;
    c.tituloTotal = QStringLiteral("total");
    c.claveColumna = pivote::MesDeFecha;
    for (int m = 1; m <= 12; ++m) c.columnasFijas << m;
    c.nombreColumna = [](const QVariant& k) { return MesesCortos().value(k.toInt() - 1); };
    c.dinero = dinero;
    return c;
}

// Units or values sold per product and day of a month.
Recordset VendidoPorDia(clsConnAdmin& c, int mes, int anio, const QString& negocio, bool valores) {
    QVariantList p{conceptos::kVentas};
    QString sql = QStringLiteral("SELECT R.NOMBREPRODUCTO AS \"NombreProducto\", R.FECHA, SUM(R.%1) AS v FROM Rvent R "
                                 "WHERE R.CONCEPTO = ? AND %2")
                      .arg(valores ? QStringLiteral("VALOR") : QStringLiteral("CANTIDAD"),
                           CondicionFecha(QStringLiteral("R.FECHA"), Periodo(anio, mes), p));
    if (!negocio.isEmpty()) {
        // EXISTS, not a join: two catalogue rows of one name must not count its sales twice.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM PRODUCTOS P WHERE P.NombreProducto = R.NOMBREPRODUCTO AND P.Negocio = ?)");
        p << negocio;
    }
    sql += QStringLiteral(" GROUP BY R.NOMBREPRODUCTO, R.FECHA ORDER BY R.NOMBREPRODUCTO, R.FECHA");
    return pivote::Pivotar(c, sql, p, CrucePorDia(valores));
}

enum class Salida { Compras, Gastos, Ambas };

// Purchases, expenses or both per item (and kind) and day of the month or month of the year.
Recordset Salidas(clsConnAdmin& c, int anio, int mes, int filtro, Salida cual, bool valores) {
    QVariantList p{conceptos::kComprasGastos};
    const QString fecha = CondicionFecha(QStringLiteral("R.FECHA"), Periodo(anio, mes), p);
    const QString compra = EsCompraSql();
    const QString tipo = QStringLiteral("CASE WHEN %1 THEN 'Compra' ELSE 'Gasto' END").arg(compra);
    // Days closed before the payment split had a concept of its own kept it under this concept
    // with no item code: the money is already in the rows by item.
    QString sql = QStringLiteral("SELECT R.NOMBREPRODUCTO AS \"NombreProducto\", %1R.FECHA, SUM(R.%2) AS v FROM Rvent R "
                                 "WHERE R.CONCEPTO = ? AND %3 AND COALESCE(TRIM(R.CODIGO), '') <> ''")
                      .arg(cual == Salida::Ambas ? tipo + QStringLiteral(" AS \"Tipo\", ") : QString(),
                           valores ? QStringLiteral("VALOR") : QStringLiteral("CANTIDAD"), fecha);
    if (cual == Salida::Compras) sql += QStringLiteral(" AND ") + compra;
    if (cual == Salida::Gastos) sql += QStringLiteral(" AND NOT (%1)").arg(compra);
    if (filtro > 0) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM INVENTAR I WHERE I.NOMBRE = R.NOMBREPRODUCTO AND I.FILTRO = ?)");
        p << filtro;
    }
    const int campos = cual == Salida::Ambas ? 2 : 1;
    sql += cual == Salida::Ambas ? QStringLiteral(" GROUP BY R.NOMBREPRODUCTO, %1, R.FECHA ORDER BY R.NOMBREPRODUCTO, 2, R.FECHA").arg(tipo)
                                 : QStringLiteral(" GROUP BY R.NOMBREPRODUCTO, R.FECHA ORDER BY R.NOMBREPRODUCTO, R.FECHA");
    return pivote::Pivotar(c, sql, p, mes == 0 ? CrucePorMes(valores, campos) : CrucePorDia(valores, campos));
}

} // namespace

double DAO_Rvent::cantidad_vendida_desde(const QString& Nombre, const QDate& ufecha) {
    auto rs = c_.Query(QStringLiteral("SELECT SUM(CANTIDAD) AS numero FROM Rvent WHERE CONCEPTO IN (?, ?) "
                                      "AND FECHA > ? AND NOMBREPRODUCTO = ?"),
                       conceptos::kVentas, conceptos::kInventarioCortesia, ufecha, Nombre);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("numero"));
}

double DAO_Rvent::cantidad_comprada_desde(const QString& Nombre, const QDate& ufecha) {
    auto rs = c_.Query(QStringLiteral("SELECT SUM(CANTIDAD) AS numero FROM Rvent WHERE CONCEPTO = ? "
                                      "AND FECHA > ? AND CANTIDAD <> 0 AND NOMBREPRODUCTO = ?"),
                       conceptos::kComprasGastos, ufecha, Nombre);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("numero"));
}

double DAO_Rvent::CantidadProducidaDesde(const QString& Nombre, const QDate& ufecha) {
    auto rs = c_.Query(QStringLiteral("SELECT SUM(CANTIDAD) AS numero FROM Rvent WHERE CONCEPTO IN ('Produccion', ?) "
                                      "AND FECHA >= ? AND NOMBREPRODUCTO = ?"),
                       conceptos::kInventarioCortesia, ufecha, Nombre);
    return rs.Eof() ? 0 : rs.Real(QStringLiteral("numero"));
}

Recordset DAO_Rvent::UnidadesVendidasProductoMes(int Mes, int ano, const QString& Negocio) {
    return VendidoPorDia(c_, Mes, ano, Negocio, false);
}

Recordset DAO_Rvent::ValorVendidasProductoMes(int Mes, int ano, const QString& Negocio) {
    return VendidoPorDia(c_, Mes, ano, Negocio, true);
}

Recordset DAO_Rvent::UnidadesVendidasProductoDia(const QDate& Fecha, const QString& Negocio) {
    // Only products of the catalogue, as the day's sales per hour always showed.
    QVariantList p{conceptos::kVentas, Fecha};
    QString sql = QStringLiteral("SELECT C.NOMBREPRODUCTO AS \"NombreProducto\", substr(C.HORA, 1, 2) AS h, SUM(C.CANTIDAD) AS v "
                                 "FROM CONGEN C WHERE C.CONCEPTO = ? AND C.FECHA = ? "
                                 "AND EXISTS (SELECT 1 FROM PRODUCTOS P WHERE P.NombreProducto = C.NOMBREPRODUCTO");
    if (!Negocio.isEmpty()) {
        sql += QStringLiteral(" AND P.Negocio = ?");
        p << Negocio;
    }
    sql += QStringLiteral(") GROUP BY C.NOMBREPRODUCTO, substr(C.HORA, 1, 2) ORDER BY C.NOMBREPRODUCTO");
    pivote::Cruce cruce;
    cruce.tituloTotal = QStringLiteral("total");
    cruce.claveColumna = pivote::HoraDeTexto;
    cruce.nombreColumna = [](const QVariant& k) { return pivote::DosDigitos(k) + QStringLiteral(" Hrs"); };
    return pivote::Pivotar(c_, sql, p, cruce);
}

Recordset DAO_Rvent::getUnidadesGastosMes(int ano, int Mes, int Filtro) { return Salidas(c_, ano, Mes, Filtro, Salida::Gastos, false); }
Recordset DAO_Rvent::getValorGastosMes(int ano, int Mes, int Filtro) { return Salidas(c_, ano, Mes, Filtro, Salida::Gastos, true); }
Recordset DAO_Rvent::getUnidadesCompradasMes(int ano, int Mes, int Filtro) { return Salidas(c_, ano, Mes, Filtro, Salida::Compras, false); }
Recordset DAO_Rvent::getValorComprasMes(int ano, int Mes, int Filtro) { return Salidas(c_, ano, Mes, Filtro, Salida::Compras, true); }
Recordset DAO_Rvent::getUnidadesComprasGastosMes(int ano, int Mes, int Filtro) {
    return Salidas(c_, ano, Mes, Filtro, Salida::Ambas, false);
}
Recordset DAO_Rvent::getValorCompraGastosMes(int ano, int Mes, int Filtro) { return Salidas(c_, ano, Mes, Filtro, Salida::Ambas, true); }

Recordset DAO_Rvent::ResumenVentas(int Mes, int ano) {
    QVariantList p{conceptos::kVentas};
    const QString fecha = CondicionFecha(QStringLiteral("FECHA"), Periodo(ano, Mes), p);
    return c_.QueryLista(QStringLiteral("SELECT NOMBREPRODUCTO AS \"NOMBREPRODUCTO\", SUM(CANTIDAD) AS \"CN\", SUM(VALOR) AS \"VAL\", "
                                        "SUM(SUBTOTAL) AS \"IMPUESTO\", SUM(SUBTOTAL) AS \"TOTAL\" FROM Rvent "
                                        "WHERE VALOR <> 0 AND CONCEPTO = ? AND %1 GROUP BY NOMBREPRODUCTO ORDER BY NOMBREPRODUCTO")
                             .arg(fecha),
                         p);
}

Recordset DAO_Rvent::Cortesias(const QString& Mes, const QString& ano) {
    bool okMes = false, okAno = false;
    const int mes = Mes.trimmed().toInt(&okMes), anio = ano.trimmed().toInt(&okAno);
    const auto periodo = Periodo(anio, mes);
    if (!okMes || !okAno || mes < 1 || !periodo.first.isValid()) return {};
    QVariantList p{conceptos::kVentas, conceptos::kRecibidoVentas, conceptos::kRecibidoPropinas};
    const QString fecha = CondicionFecha(QStringLiteral("FECHA"), periodo, p);
    // Whether a code reads as a number is decided here, the same way on both engines.
    Recordset grupos = c_.QueryLista(
        QStringLiteral("SELECT NOMBREPRODUCTO AS \"nombre\", CODIGO, CONCEPTO, SUM(ABS(CANTIDAD)) AS v FROM Rvent "
                       "WHERE CONCEPTO <> ? AND VALOR = 0 AND NOMBREPRODUCTO <> ? AND NOMBREPRODUCTO <> ? AND %1 "
                       "GROUP BY NOMBREPRODUCTO, CODIGO, CONCEPTO ORDER BY NOMBREPRODUCTO")
            .arg(fecha),
        p);
    plataforma::ResultadoConsulta numericos;
    numericos.columnas = QStringList{QStringLiteral("nombre"), QStringLiteral("CONCEPTO"), QStringLiteral("v")};
    for (; !grupos.Eof(); grupos.MoveNext()) {
        bool esNumero = false;
        grupos.Campo(1).toString().trimmed().toDouble(&esNumero);
        if (esNumero) numericos.filas.push_back({grupos.Campo(0), grupos.Campo(2), grupos.Campo(3)});
    }
    Recordset rs(nullptr, std::move(numericos), {}, {});
    return pivote::Pivotar(rs, pivote::Cruce{});
}

Recordset DAO_Rvent::VentasMedioPagoMes(int Mes, int ano) {
    const auto periodo = Periodo(ano, Mes);
    if (Mes < 1) return pivote::Pivotar(c_, QStringLiteral("SELECT FECHA, CONCEPTO, VALOR FROM Rvent WHERE 1 = 0"), {}, pivote::Cruce{});
    // Concepts compared without regard to case, as they always were. The fixed columns and
    // the pivot of receipts come from the same rows in two grouped halves; the pivot adds them.
    const QString u = QStringLiteral("UPPER(CONCEPTO)");
    // Written in the text: the grouping repeats these CASE expressions.
    const auto mayusculas = [](const QString& concepto) { return conceptos::LiteralSql(concepto.toUpper()); };
    const QString ventaDiaria = mayusculas(conceptos::kVentaDiaria), recibidoVentas = mayusculas(conceptos::kRecibidoVentas),
                  descuentos = mayusculas(conceptos::kDescuentosVentasDiario);
    const QString fija = QStringLiteral("CASE WHEN %1 = %2 THEN 'Total Venta Bruta' "
                                        "WHEN %1 = %3 THEN 'Total Venta Neta' "
                                        "WHEN %1 = 'OCUPACION' THEN 'OCUPACION' "
                                        "WHEN %1 = %4 THEN 'Propinas' "
                                        "WHEN %1 = %5 THEN 'Descuentos' END")
                             .arg(u, ventaDiaria, recibidoVentas, mayusculas(conceptos::kRecibidoPropinas), descuentos);
    const QString valorFija = QStringLiteral("CASE WHEN %1 = 'OCUPACION' THEN CANTIDAD ELSE ABS(VALOR) END").arg(u);
    const QString pivote = QStringLiteral("CASE WHEN %1 = %2 THEN 'Ventas ' || COALESCE(NOMBREPRODUCTO, '') "
                                          "ELSE 'XX' END")
                               .arg(u, recibidoVentas);
    const QString filas = QStringLiteral("(%1 LIKE 'VALOR RECIBIDO%' OR %1 IN ('OCUPACION', %2, %3))").arg(u, descuentos, ventaDiaria);
    QVariantList p;
    const QString fecha1 = CondicionFecha(QStringLiteral("FECHA"), periodo, p);
    const QString fecha2 = CondicionFecha(QStringLiteral("FECHA"), periodo, p);
    const QString sql = QStringLiteral("SELECT FECHA AS \"Dia\", %1 AS col, SUM(%2) AS v FROM Rvent WHERE %3 AND %4 GROUP BY FECHA, %1 "
                                       "UNION ALL "
                                       "SELECT FECHA AS \"Dia\", %5 AS col, SUM(ABS(VALOR)) AS v FROM Rvent WHERE %6 AND %4 GROUP BY FECHA, %5 "
                                       "ORDER BY 1")
                            .arg(fija, valorFija, fecha1, filas, pivote, fecha2);
    pivote::Cruce cruce;
    cruce.dinero = true;
    return pivote::Pivotar(c_, sql, p, cruce);
}

Recordset DAO_Rvent::VentasConceptoMes(int Mes, int ano, const QString& Concepto, const QStringList& grupos) {
    QVariantList p{Concepto};
    QString sql = QStringLiteral("SELECT NOMBREPRODUCTO AS \"NombreProducto\", FECHA, SUM(ABS(VALOR)) AS v FROM Rvent "
                                 "WHERE CONCEPTO = ? AND %1")
                      .arg(CondicionFecha(QStringLiteral("FECHA"), Mes < 1 ? std::pair<QDate, QDate>{} : Periodo(ano, Mes), p));
    if (!grupos.isEmpty()) {
        QStringList marcas;
        for (const QString& g : grupos) {
            marcas << QStringLiteral("?");
            p << g;
        }
        sql += QStringLiteral(" AND substr(CODIGO, 1, 3) IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    sql += QStringLiteral(" GROUP BY NOMBREPRODUCTO, FECHA ORDER BY NOMBREPRODUCTO, FECHA");
    pivote::Cruce cruce = CrucePorDia(true);
    cruce.tituloTotal = QStringLiteral("Total Ventas");
    return pivote::Pivotar(c_, sql, p, cruce);
}

Recordset DAO_Rvent::VentasHoraMes(int Mes, int ano) {
    QVariantList p{conceptos::kVentas};
    const QString fecha = CondicionFecha(QStringLiteral("FECHA"), Mes < 1 ? std::pair<QDate, QDate>{} : Periodo(ano, Mes), p);
    const QString sql = QStringLiteral("SELECT substr(HORA, 1, 2) AS \"DHora\", FECHA, SUM(VALOR) AS v FROM CONGEN "
                                       "WHERE CONCEPTO = ? AND %1 GROUP BY substr(HORA, 1, 2), FECHA ORDER BY 1, FECHA")
                            .arg(fecha);
    pivote::Cruce cruce;
    cruce.dinero = true;
    return pivote::Pivotar(c_, sql, p, cruce);
}

Recordset DAO_Rvent::VentasDiariasMes(const QDate& fecha) {
    QVariantList p;
    const QString rango = CondicionFecha(QStringLiteral("FECHA"), {QDate(fecha.year(), fecha.month(), 1), fecha}, p);
    // Purchases and tips are stored as outflows: shown with their sign turned. The kinds are
    // written in the text: the grouping repeats the CASE, and PostgreSQL takes two parameters
    // for two different expressions.
    using conceptos::LiteralSql;
    const QString venta = LiteralSql(conceptos::kVentaDiaria), compras = LiteralSql(conceptos::kComprasGastosDiario);
    const QString ventas = LiteralSql(conceptos::kVentas);
    const QString tipo = QStringLiteral("CASE WHEN CONCEPTO = %1 OR CONCEPTO = %4 THEN 'Ventas' "
                                        "WHEN CONCEPTO = %2 THEN %3 ELSE 'Propinas' END")
                             .arg(venta, compras, LiteralSql(conceptos::kComprasGastos), ventas);
    const QString valor = QStringLiteral("CASE WHEN CONCEPTO = %1 OR CONCEPTO = %2 THEN VALOR ELSE -VALOR END").arg(venta, ventas);
    const QString sql = QStringLiteral("SELECT FECHA AS \"Fecha\", %1 AS t, SUM(%2) AS v FROM Rvent WHERE %3 "
                                       "AND (CONCEPTO IN (%4, %5) OR substr(CONCEPTO, 1, 8) = 'Propinas') "
                                       "GROUP BY FECHA, %1 "
                                       "UNION ALL "
                                       "SELECT ? AS \"Fecha\", %1 AS t, SUM(%2) AS v FROM Comandas "
                                       "WHERE CONCEPTO IN (%4, %6) OR substr(CONCEPTO, 1, 8) = 'Propinas' "
                                       "GROUP BY %1 ORDER BY 1")
                            .arg(tipo, valor, rango, compras, venta, ventas);
    p << fecha;
    pivote::Cruce cruce;
    cruce.dinero = true;
    cruce.columnasFijas = {QStringLiteral("Ventas"), conceptos::kComprasGastos, QStringLiteral("Propinas")};
    return pivote::Pivotar(c_, sql, p, cruce);
}

Recordset DAO_Rvent::HistoricoProductos(const QString& Concepto, const QDate& hoy) {
    // Month columns counted back from the working month: a later month of the calendar year
    // belongs to the year before.
    const int mesHoy = hoy.month();
    pivote::Cruce cruce;
    cruce.camposFila = 2;
    cruce.dinero = true;
    cruce.tituloTotal = QStringLiteral("Total");
    for (int k = 1; k <= 12; ++k) cruce.columnasFijas << k;
    cruce.claveColumna = [mesHoy](const QVariant& fecha) -> QVariant {
        const QVariant m = pivote::MesDeFecha(fecha);
        if (m.isNull()) return {};
        const int d = mesHoy - m.toInt();
        return d >= 0 ? 1 + d : 13 + d;
    };
    cruce.nombreColumna = [mesHoy](const QVariant& k) {
        const int m = ((mesHoy - k.toInt() + 12) % 12) + 1;
        static const QStringList n{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
        return n.value(m - 1);
    };
    // Twelve months back from the working month's first day.
    const QDate desde = QDate(hoy.year(), mesHoy, 1).addMonths(-11);
    return pivote::Pivotar(c_,
                           QStringLiteral("SELECT NOMBREPRODUCTO AS \"NombreProducto\", CODIGO AS \"Codigo\", FECHA, SUM(VALOR) AS v FROM RVMes "
                                          "WHERE CONCEPTO = ? AND FECHA >= ? GROUP BY NOMBREPRODUCTO, CODIGO, FECHA "
                                          "ORDER BY NOMBREPRODUCTO, CODIGO"),
                           {Concepto, desde}, cruce);
}
