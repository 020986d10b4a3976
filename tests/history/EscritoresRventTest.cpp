// The closing's summaries of the open day and the monthly totals of the results history.
#include "PruebaHistoria.h"
#include "fixtures/MotorAnotador.h"

#include "history/DAO_Rvent.h"
#include "base/LineasDelDia.h"
#include "base/UnidadDelDia.h"
#include "history/GruposRvent.h"
#include "platform/ErrorBD.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

class EscritoresRventTest : public PruebaHistoria {
protected:
    // These rows are the closing's: each test writes them on the closing's road.
    void SetUp() override {
        PruebaHistoria::SetUp();
        cierre_.emplace(db());
    }
    void TearDown() override {
        cierre_.reset();
        PruebaHistoria::TearDown();
    }
    std::optional<RetencionDia> cierre_;

    const QDate d{2024, 3, 4};

    void Producto(const QString& codigo, const QString& nombre, const QString& categoria, const QString& negocio) {
        Fila("PRODUCTOS", {{"CodigoAB", codigo}, {"NombreProducto", nombre}, {"Categoria", categoria}, {"Negocio", negocio}});
    }
    // A sale line of the open day; a base of Null means the line carries none.
    void Linea(const QString& codigo, const QString& mesa, const QString& hora, double valor, double cantidad, const QString& negocio,
               const QVariant& bimp = {}, const QString& impx = {}, double impvr = 0) {
        Fila("Comandas", {{"CONCEPTO", "Ventas"}, {"CODIGOAB", codigo}, {"IDMESA", mesa}, {"HORA", hora}, {"FECHA", d},
                          {"VALOR", valor}, {"CANTIDAD", cantidad}, {"NEGOCIO", negocio}, {"BIMP", bimp},
                          {"IMPX", impx.isEmpty() ? QVariant() : QVariant(impx)}, {"IMPVR", impvr}});
    }
    void Compra(const QString& detalle, const QString& especie, const QString& tercero, double valor, double impvr) {
        Fila("ComanCyG", {{"CONCEPTO", "Compras y Gastos"}, {"DETALLE", detalle}, {"ESPECIE", especie}, {"TERCERO", tercero},
                          {"FECHA", d}, {"VALOR", valor}, {"IMPVR", impvr}});
    }
    void Rvent(const QDate& f, const QString& concepto, const QString& nombre, double cant, double valor, const QString& codigo = {},
               const QString& codigoc = {}) {
        Fila("Rvent", {{"FECHA", f}, {"CONCEPTO", concepto}, {"NOMBREPRODUCTO", nombre}, {"CANTIDAD", cant}, {"VALOR", valor},
                       {"CODIGO", codigo.isEmpty() ? QVariant() : QVariant(codigo)},
                       {"CODIGOC", codigoc.isEmpty() ? QVariant() : QVariant(codigoc)}});
    }
    static QString Num(const QVariant& v) { return v.isNull() ? QStringLiteral("<nulo>") : QString::number(v.toDouble()); }
    // "CONCEPTO|NOMBRE|CANTIDAD|VALOR|SUBTOTAL|ITEM|TERCERO" of the Rvent rows of the working date, sorted.
    QStringList Filas() {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT * FROM Rvent WHERE FECHA = ?"), d); !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.EsNulo("NOMBREPRODUCTO") ? "<nulo>" : rs.Texto("NOMBREPRODUCTO"),
                             Num(rs.Campo("CANTIDAD")), Num(rs.Campo("VALOR")), Num(rs.Campo("SUBTOTAL")), Num(rs.Campo("ITEM")),
                             rs.Texto("TERCERO")}
                     .join(u'|');
        l.sort();
        return l;
    }
    // "CONCEPTO|NOMBRE|CANTIDAD|VALOR|FECHA|CODIGO|CODIGOC" of every RVMes row, sorted.
    QStringList Meses() {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT * FROM RVMes")); !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.Texto("NOMBREPRODUCTO"), Num(rs.Campo("CANTIDAD")), Num(rs.Campo("VALOR")),
                             rs.Fecha("FECHA").toString(Qt::ISODate), rs.Texto("CODIGO"), rs.Texto("CODIGOC")}
                     .join(u'|');
        l.sort();
        return l;
    }
    void TodosLosResumenes() {
        DAO_Rvent r;
        r.setVentasHora();
        r.setComprasProveedor();
        r.setVentasAreaCategoria();
        r.setDescuentosAreaCategoria();
        r.setImpuestosAreaCategoria();
    }
};

TEST_F(EscritoresRventTest, ResumenesDelDiaAbierto) {
    Producto("101", "Bandeja Paisa", "Platos", "Cocina");
    Producto("201", "Limonada", "Bebidas", "Bar");
    // Bases 2.5 and 3.5 become 2 and 4: a half goes to the even whole number.
    Linea("101", "7", "00:30:00", 4, -1, "Cocina", 2.5, "Iva 16", 0.5);
    Linea("101", "8", "13:10:00", 5, -2, "Cocina", 3.5, "Iva 16", 0.5);
    // No base: in sales, not in discounts or taxes.
    Linea("201", "7", "13:45:00", 6000, -1, "Bar");
    // A code of no product: in the area rows, not in the category rows.
    Linea("999", "8", "13:50:00", 1000, -1, "Cocina", 1000, "Iva 10", 0);
    // Payments and purchases are no sales.
    Fila("Comandas", {{"CONCEPTO", "Caja Recibido"}, {"IDMESA", "7"}, {"HORA", "14:00:00"}, {"FECHA", d}, {"VALOR", -6004}});
    // One supplier paid in cash twice and on credit once: two rows, one per payment kind.
    Compra("Gas del Norte", "Efectivo", "5", 11600, 1600);
    Compra("Gas del Norte", "Crédito", "5", 5000, 0);
    Compra("GAS DEL NORTE", "Efectivo", "5", 400, 0);
    Fila("ComanCyG", {{"CONCEPTO", "Traslado Efectivo"}, {"DETALLE", "Caja"}, {"ESPECIE", "Efectivo"}, {"FECHA", d}, {"VALOR", 300}});

    TodosLosResumenes();
    EXPECT_EQ(Filas(), QStringList({
                           "Descuento por Area|Cocina|3|2|1007|67|",
                           "Descuento por Categoria|Platos|2|2|7|68|",
                           "Egresos Terceros|Gas del Norte|1|12000|10400|201|5",
                           "Egresos Terceros|Gas del Norte|1|5000|5000|201|5",
                           "Impuesto por Categoria Iva 16|Platos|2|1|6|68|",
                           "Impuestos por Area Iva 10|Cocina|1|0|1000|67|",
                           "Impuestos por Area Iva 16|Cocina|2|1|6|67|",
                           "Ventas Hora|0|0|4|0|200|",
                           "Ventas Hora|13|0|7005|0|200|",
                           "Ventas Mesa|7|0|6004|0|201|",
                           "Ventas Mesa|8|0|1005|0|201|",
                           "Ventas por Area de Preparacion|Bar|-1|6000|0|202|",
                           "Ventas por Area de Preparacion|Cocina|-4|1009|0|202|",
                           "Ventas por Categoria|Bebidas|-1|6000|0|203|",
                           "Ventas por Categoria|Platos|-3|9|0|203|",
                       }));
}

// The summaries of a day of many areas, categories, tax kinds and suppliers are written a few
// statements in all, not one statement per group.
TEST_F(EscritoresRventTest, LosResumenesDeMuchosGruposSeEscribenEnPocasSentencias) {
    for (int p = 0; p < 12; ++p) {
        const QString codigo = QString::number(100 + p), area = QStringLiteral("Area %1").arg(p % 4);
        Producto(codigo, QStringLiteral("Producto %1").arg(p), QStringLiteral("Categoria %1").arg(p % 6), area);
        Linea(codigo, QString::number(p), "12:00:00", 1000 + p, -1, area, 900, p % 2 ? "Iva 19" : "Iva 5", 50);
        Compra(QStringLiteral("Proveedor %1").arg(p % 5), "Efectivo", QString::number(p % 5), 5000, 0);
    }
    auto anotador = std::make_shared<MotorAnotador>(AbrirMotor(ruta(), false));
    {
        clsConnAdmin anotada(anotador, ruta());
        DAO_Rvent r(anotada);
        {
            // The closing's road on the connection that writes.
            const RetencionDia cierre(anotada);
            r.setComprasProveedor();
            r.setAreasCategorias();
        }
        anotada.desconectar();
    }
    // Suppliers; sales per area and per category; discounts; taxes.
    EXPECT_EQ(anotador->queEmpiezan(QStringLiteral("INSERT INTO Rvent")).size(), 5);
    const QStringList filas = Filas();
    const auto contar = [&](const QString& inicio) {
        return std::count_if(filas.begin(), filas.end(), [&](const QString& f) { return f.startsWith(inicio); });
    };
    EXPECT_EQ(contar("Egresos Terceros|"), 5);
    EXPECT_EQ(contar("Descuento por Area|"), 4);
    EXPECT_EQ(contar("Descuento por Categoria|"), 6);
    EXPECT_EQ(contar("Impuestos por Area "), 4);
    EXPECT_EQ(contar("Impuesto por Categoria "), 6);
}

// The day table may still hold sale lines of another date (an account left open over a closing,
// a line written under a date another station had moved): the sales per hour and per account
// are the working date's alone, by the closing's road (the day's one read of its lines) and by
// the summary's own read alike.
TEST_F(EscritoresRventTest, SalesPerHourAndAccountTakeOnlyTheWorkingDatesLines) {
    Producto("101", "Bandeja Paisa", "Platos", "Cocina");
    Linea("101", "7", "13:10:00", 5000, -1, "Cocina");
    Linea("101", "8", "20:05:00", 7000, -1, "Cocina");
    for (const QDate& otra : {d.addDays(-1), d.addDays(1)})
        Fila("Comandas", {{"CONCEPTO", "Ventas"}, {"CODIGOAB", "101"}, {"IDMESA", "7"}, {"HORA", "13:20:00"}, {"FECHA", otra},
                          {"VALOR", 900}, {"CANTIDAD", -1}, {"NEGOCIO", "Cocina"}});
    const std::vector<std::pair<const char*, std::function<void()>>> caminos = {
        {"its own read", [] { DAO_Rvent().setVentasHora(); }},
        {"the closing's read of the day", [&] { DAO_Rvent().setVentasHora(LeerLineasDelDia(db(), d)); }},
    };
    for (const auto& [camino, escribir] : caminos) {
        SCOPED_TRACE(camino);
        db().Ejecutar("DELETE FROM Rvent");
        escribir();
        EXPECT_EQ(Filas(), QStringList({
                               "Ventas Hora|13|0|5000|0|200|",
                               "Ventas Hora|20|0|7000|0|200|",
                               "Ventas Mesa|7|0|5000|0|201|",
                               "Ventas Mesa|8|0|7000|0|201|",
                           }));
    }
}

TEST_F(EscritoresRventTest, UnDiaSinLineasNoAgregaFilas) {
    TodosLosResumenes();
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(EscritoresRventTest, UnFalloSaleAlLlamadorYNoDejaMediasFilas) {
    Producto("101", "Bandeja Paisa", "Platos", "Cocina");
    Linea("101", "7", "10:00:00", 100, -1, "Cocina", 80, "Iva 16", 20);
    // The second statement of the pair fails: the first one's rows go with the caller's rollback.
    RechazarEscrituras("Rvent", "INSERT", "NEW.CONCEPTO = 'Ventas por Categoria'");
    {
        auto tx = db().Transaccion();
        EXPECT_THROW(DAO_Rvent().setVentasAreaCategoria(), plataforma::ErrorBD);
    }
    EXPECT_TRUE(Filas().isEmpty());
}

// Rows sent several to a statement are the rows one statement each gives, in the same order:
// Null, quotes, empty texts, reals of 16 and 17 digits, tiny and huge values, -0.0, and more
// rows than one statement takes. A refused row in a later statement fails the call.
// Which rows share a group: letter case aside (Spanish letters too) unless exact, Null apart
// from every text, and each key value whole, whatever characters it holds. Each case lists the
// rows' keys and the group each row falls in (groups numbered in the order first met).
TEST(AgrupacionRventTest, RowsShareAGroupWhenEveryKeyValueIsTheSame) {
    const QString separador(QChar(0x1f)), marca(QChar(0x01));
    struct Caso {
        bool exacta;
        std::vector<QVariantList> filas;
        std::vector<size_t> grupos;
    };
    const std::vector<Caso> casos = {
        {false, {{"Cocina"}, {"COCINA"}, {"Bar"}, {"cocina"}}, {0, 0, 1, 0}},
        {false, {{"Ñandú"}, {"ñANDÚ"}, {"Nandu"}}, {0, 0, 1}},
        {true, {{"Cocina"}, {"COCINA"}, {"Cocina"}}, {0, 1, 0}},
        {false, {{QVariant()}, {""}, {QVariant()}, {marca}}, {0, 1, 0, 2}},
        {false, {{"Bar", "19"}, {"bar", 19}, {"Bar", "8"}, {QVariant(), "19"}}, {0, 0, 1, 2}},
        // A value may hold any character: two keys never merge because their texts joined would.
        {false, {{"A" + separador + "B", "C"}, {"A", "B" + separador + "C"}}, {0, 1}},
        {true, {{"A" + separador + "B", "C"}, {"A", "B" + separador + "C"}}, {0, 1}},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        AgrupacionRvent g(casos[i].exacta);
        std::vector<size_t> grupos;
        for (const auto& fila : casos[i].filas) {
            auto& x = g.de(fila);
            ++x.filas;
            grupos.push_back(static_cast<size_t>(&x - g.grupos().data()));
        }
        EXPECT_EQ(grupos, casos[i].grupos) << "case " << i;
        // A group keeps the values of its first row.
        for (size_t f = 0; f < grupos.size(); ++f)
            if (std::find(grupos.begin(), grupos.end(), grupos[f]) - grupos.begin() == static_cast<long>(f)) {
                EXPECT_EQ(g.grupos()[grupos[f]].claves, casos[i].filas[f]) << "case " << i << " row " << f;
            }
    }
}

// The area and category summaries group letter case aside, keep each group's first spelling
// and the order groups were first met, and sum every line of a group.
TEST_F(EscritoresRventTest, AreasAndCategoriesGroupSpellingsOfOneName) {
    Producto("101", "Bandeja Paisa", "Platos", "Cocina");
    Producto("102", "Sopa", "PLATOS", "COCINA");
    Producto("201", "Limonada", "Bebidas", "Bar");
    Linea("201", "7", "12:00:00", 6000, -1, "Bar", 5042, "Iva 19", 958);
    Linea("101", "7", "12:00:00", 25000, -1, "Cocina", 23148, "Iva 8", 1852);
    Linea("102", "8", "12:10:00", 9000, -1, "COCINA", 8000, "IVA 8", 640);
    Linea("201", "8", "12:10:00", 6000, -2, "bar", 5042, "Iva 19", 958);
    DAO_Rvent().setAreasCategorias();
    QStringList filas;
    for (auto rs = db().Query("SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, SUBTOTAL FROM Rvent ORDER BY ID"); !rs.Eof();
         rs.MoveNext())
        filas << QStringList{rs.Texto("CONCEPTO"), rs.Texto("NOMBREPRODUCTO"), Num(rs.Campo("CANTIDAD")), Num(rs.Campo("VALOR")),
                             Num(rs.Campo("SUBTOTAL"))}
                     .join(u'|');
    EXPECT_EQ(filas, QStringList({
                         "Ventas por Area de Preparacion|Bar|-3|12000|0",
                         "Ventas por Area de Preparacion|Cocina|-2|34000|0",
                         "Ventas por Categoria|Bebidas|-3|12000|0",
                         "Ventas por Categoria|Platos|-2|34000|0",
                         "Descuento por Area|Cocina|2|360|33640",
                         "Descuento por Categoria|Platos|2|360|33640",
                         "Impuestos por Area Iva 19|Bar|2|1916|10084",
                         "Impuestos por Area Iva 8|Cocina|2|2492|31148",
                         "Impuesto por Categoria Iva 19|Bebidas|2|1916|10084",
                         "Impuesto por Categoria Iva 8|Platos|2|2492|31148",
                     }));
}

TEST_F(EscritoresRventTest, RowsSentTogetherAreTheRowsSentOneByOne) {
    const QStringList columnas = {"CONCEPTO", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "FECHA", "ITEM"};
    const std::vector<QVariantList> bordes = {
        {"Ventas Mesa", QVariant(), 0, 0.1 + 0.2, "", 201},
        {"Ventas Mesa", "it's \"7\"", -1.5, 1234567890123.4567, "", 201},
        {"Ventas Mesa", "", 1e-05, 1e20, "", 201},
        {"Ventas Hora", "13", -0.0, 9007199254740993.0, "", 200},
        {"Ventas Hora", "Ñandú", 3, 0.30000000000000004, "", 200},
    };
    const auto fechar = [](std::vector<QVariantList> filas, const QDate& f) {
        for (auto& fila : filas) fila[4] = f;
        return filas;
    };
    std::vector<QVariantList> muchas;
    for (int i = 0; i < 450; ++i) muchas.push_back({"Ventas Mesa", QString::number(i), i * 0.25, 1000.05 * i, "", 201});
    const QDate juntas(2024, 5, 1), unaAUna(2024, 5, 2);
    const auto leer = [&](const QDate& f) {
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM Rvent WHERE FECHA = ? ORDER BY ID", f); !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (const QString& col : columnas) {
                if (col == "FECHA") continue;
                const QVariant v = rs.Campo(col);
                // Reals to the last digit, so that a value rounded on its way would show.
                fila << (v.isNull() ? QStringLiteral("<nulo>")
                                    : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
            }
            l << fila.join(u'|');
        }
        return l;
    };
    for (const auto& filas : {std::vector<QVariantList>{}, bordes, muchas}) {
        db().Ejecutar("DELETE FROM Rvent");
        InsertarFilas(db(), "Rvent", columnas, fechar(filas, juntas));
        for (const auto& fila : fechar(filas, unaAUna)) InsertarFila(db(), "Rvent", columnas, fila);
        EXPECT_EQ(leer(juntas).size(), static_cast<qsizetype>(filas.size()));
        EXPECT_EQ(leer(juntas), leer(unaAUna));
    }
    db().Ejecutar("DELETE FROM Rvent");
    RechazarEscrituras("Rvent", "INSERT", "NEW.NOMBREPRODUCTO = '420'");
    {
        auto tx = db().Transaccion();
        EXPECT_THROW(InsertarFilas(db(), "Rvent", columnas, fechar(muchas, juntas)), plataforma::ErrorBD);
    }
    EXPECT_TRUE(leer(juntas).isEmpty());
}

// New values set several rows to a statement are what one UPDATE per row sets: Null, whole
// numbers, 17-digit reals, -0.0, huge values, texts with quotes and other letters, IDs not
// there, more rows than a statement takes.
TEST_F(EscritoresRventTest, ValuesSetTogetherAreTheValuesSetOneRowAtATime) {
    const QStringList columnas = {"COSTO", "COSTOP", "COSTOPEPS"};
    for (int i = 0; i < 450; ++i) Rvent(d, "Ventas", QString::number(i), -1, 100 + i);
    std::vector<long long> ids;
    for (auto rs = db().Query("SELECT ID FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext()) ids.push_back(rs.Entero("ID"));
    std::vector<QVariantList> filas = {
        {ids[0], QVariant(), 0, 1, "it's"},
        {ids[1], 0.1 + 0.2, 9007199254740993.0, -0.0, QVariant()},
        {ids[2], 1e20, 1e-05, 1234567890123.4567, "Ñandú 100%"},
        {ids.back() + 1000, 5, 5, 5, "x"},
    };
    for (size_t i = 3; i < ids.size(); i += 2) filas.push_back({ids[i], i * 0.25, 1000.05 * i, QVariant(), QString::number(i)});
    const auto leer = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext()) {
            QStringList f{rs.Texto("ID")};
            for (const QString& col : columnas)
                f << (rs.EsNulo(col) ? QStringLiteral("<nulo>") : QString::number(rs.Real(col), 'g', 17));
            f << (rs.EsNulo("AREA") ? QStringLiteral("<nulo>") : rs.Texto("AREA"));
            l << f.join(u'|');
        }
        return l;
    };
    const QStringList antes = leer();
    // One UPDATE per row, read and undone with its unit.
    QStringList unaAUna;
    {
        auto tx = db().Transaccion();
        for (const auto& f : filas)
            db().Ejecutar("UPDATE Rvent SET COSTO = ?, COSTOP = ?, COSTOPEPS = ?, AREA = ? WHERE ID = ?", f[1], f[2], f[3], f[4], f[0]);
        unaAUna = leer();
    }
    ASSERT_EQ(leer(), antes);
    ASSERT_NE(unaAUna, antes);
    ActualizarFilas(db(), "Rvent",
                    {{"COSTO", "DOUBLE PRECISION"}, {"COSTOP", "DOUBLE PRECISION"}, {"COSTOPEPS", "DOUBLE PRECISION"}, {"AREA", "TEXT"}},
                    filas);
    EXPECT_EQ(leer(), unaAUna);
}

// A busy day's rows (a closing writes some 2,000 at a time) go to a server in one statement of
// each kind: it takes each column as one array, so only the embedded engine's bound values need
// them cut into statements of a few hundred rows.
TEST_F(EscritoresRventTest, ADaysRowsGoToAServerInOneStatementOfEachKind) {
    const auto inserciones = ContarSentencias("Rvent", "INSERT"), cambios = ContarSentencias("Rvent", "UPDATE");
    if (!inserciones) GTEST_SKIP() << "statements are counted on a server";
    const QStringList columnas = {"CONCEPTO", "NOMBREPRODUCTO", "CANTIDAD", "VALOR", "FECHA", "ITEM"};
    for (const int n : {5, 1990}) {
        db().Ejecutar("DELETE FROM Rvent");
        std::vector<QVariantList> filas;
        for (int i = 0; i < n; ++i) filas.push_back({"Ventas", QString::number(i), i, 100.5 * i, d, 1});
        const long long insertadas = inserciones();
        InsertarFilas(db(), "Rvent", columnas, filas);
        EXPECT_EQ(inserciones() - insertadas, 1) << n << " rows";
        std::vector<QVariantList> costos;
        for (auto rs = db().Query("SELECT ID FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            costos.push_back({rs.Entero("ID"), 2.5, QString("area %1").arg(costos.size())});
        ASSERT_EQ(costos.size(), static_cast<size_t>(n));
        const long long cambiadas = cambios();
        ActualizarFilas(db(), "Rvent", {{"COSTO", "DOUBLE PRECISION"}, {"AREA", "TEXT"}}, costos);
        EXPECT_EQ(cambios() - cambiadas, 1) << n << " rows";
        auto rs = db().Query("SELECT COUNT(*) AS n, SUM(COSTO) AS costo, COUNT(DISTINCT AREA) AS areas FROM Rvent");
        EXPECT_EQ(rs.Entero("n"), n);
        EXPECT_DOUBLE_EQ(rs.Real("costo"), 2.5 * n);
        EXPECT_EQ(rs.Entero("areas"), n);
    }
}

// The closing's section rows written together are the rows RegistrarMovimiento writes one at a
// time: an empty name stored as a blank, Null-free money, items with decimals, codes.
TEST_F(EscritoresRventTest, HistoryRowsWrittenTogetherAreTheRowsWrittenOneAtATime) {
    const auto mov = [](const QString& concepto, const QString& nombre, int cantidad, double valor, double subtotal,
                        const QString& codigo) {
        RegMovimientoRvent m;
        m.Concepto = concepto;
        m.NombreProducto = nombre;
        m.Cantidad = cantidad;
        m.Valor = Moneda::DesdeDouble(valor);
        m.SubTotal = Moneda::DesdeDouble(subtotal);
        m.Codigo = codigo;
        return m;
    };
    const std::vector<std::pair<RegMovimientoRvent, double>> movs = {
        {mov("Ventas", "Bandeja Paisa", -3, 45000.5, 37815.55, "101"), 1},
        {mov("Ventas", "", 0, 0, 0, ""), 2},
        {mov("Ventas", "it's", 7, -1234567.89, 0.01, "000123"), 47.2},
        {mov("Venta Diaria", "Total Ventas", 0, 987654321.55, 0, ""), 3},
    };
    const auto num = [](const QVariant& v) { return v.isNull() ? QStringLiteral("<nulo>") : QString::number(v.toDouble(), 'g', 17); };
    const auto leer = [&] {
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("CONCEPTO"), rs.Texto("NOMBREPRODUCTO"), num(rs.Campo("CANTIDAD")), num(rs.Campo("VALOR")),
                             num(rs.Campo("SUBTOTAL")), num(rs.Campo("ITEM")), rs.Texto("CODIGO"), rs.Texto("HORA"),
                             rs.Fecha("FECHA").toString(Qt::ISODate)}
                     .join(u'|');
        return l;
    };
    DAO_Rvent r;
    for (const auto& [m, item] : movs) r.RegistrarMovimiento(m, item);
    const QStringList unoAUno = leer();
    db().Ejecutar("DELETE FROM Rvent");
    r.RegistrarMovimientos(movs);
    EXPECT_EQ(leer(), unoAUno);
    EXPECT_EQ(unoAUno.size(), 4);
}

TEST_F(EscritoresRventTest, CostosAreaYCategoriaDeLasVentasDelDia) {
    Producto("101", "Salsa", "Platos", "Cocina");
    Fila("INSUMOS", {{"CODIGO", "10100001"}, {"NOMBRE", "Tomate"}});
    Fila("RZS", {{"IDPRODUCTO", "101"}, {"IDINSUMO", "10100001"}, {"CANTIDAD", 2}, {"TIPO", "FIJO"}});
    // Two purchases: 2,000 and 3,000 a unit; the average is 2,500, the last 3,000.
    Fila("CONGEN", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", "Tomate"}, {"CANTIDAD", 5}, {"VALOR", 10000}, {"FECHA", d.addDays(-2)}});
    Fila("CONGEN", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", "Tomate"}, {"CANTIDAD", 5}, {"VALOR", 15000}, {"FECHA", d.addDays(-1)}});
    Rvent(d, "Ventas", "Salsa", -1, 9000, "101");
    Rvent(d, "Ventas", "Sin receta", -1, 500, "777");
    Rvent(d.addDays(-1), "Ventas", "Salsa", -1, 9000, "101");  // another day: untouched
    Fila("Rvent", {{"FECHA", d}, {"CONCEPTO", "Ventas"}, {"NOMBREPRODUCTO", "Salsa"}, {"CODIGO", "101"}, {"COSTO", 7}});  // costed

    // Each of the day's rows that changes is written once, costs and area together.
    const bool servidor = db().EnServidor();
    const auto escritas = [&] {
        return db().Query(servidor ? "SELECT pg_stat_get_xact_tuples_updated(to_regclass('rvent')) AS n" : "SELECT total_changes() AS n")
            .Entero("n");
    };
    {
        auto tx = db().Transaccion();
        const long long antes = escritas();
        DAO_Rvent().setCostosYAreasVentas();
        EXPECT_EQ(escritas() - antes, 3) << "the day's three rows, each once";
        tx.confirmar();
    }
    QStringList l;
    for (auto rs = db().Query("SELECT * FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext())
        l << QStringLiteral("%1|%2|%3|%4|%5").arg(Num(rs.Campo("COSTO")), Num(rs.Campo("COSTOP")), Num(rs.Campo("COSTOPEPS")),
                                                  rs.Texto("AREA"), rs.Texto("CATEGORIA"));
    EXPECT_EQ(l, QStringList({"6000|5000|0|Cocina|Platos", "0|0|0||", "0|0|0||", "7|0|0|Cocina|Platos"}));
}

TEST_F(EscritoresRventTest, CodigoContableDelUltimoRegistroDeLaCompra) {
    Fila("CONGEN", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", "Papa"}, {"CODIGOC", "1001"}, {"FECHA", d}});
    Fila("CONGEN", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", "Papa"}, {"CODIGOC", "1002"}, {"FECHA", d}});
    Fila("CONGEN", {{"CONCEPTO", "Compras y Gastos"}, {"NOMBREPRODUCTO", "Sal"}, {"CODIGOC", "2001"}, {"FECHA", d.addDays(-1)}});
    Rvent(d, "Compras y Gastos", "Papa", 1, 100);
    Rvent(d, "Ventas", "Papa", 1, 100);  // the name decides, whatever the concept
    Rvent(d, "Compras y Gastos", "Sal", 1, 100);  // bought on another day
    Rvent(d.addDays(-1), "Compras y Gastos", "Papa", 1, 100);
    DAO_Rvent().setCodContable();
    QStringList l;
    for (auto rs = db().Query("SELECT CODIGOC FROM Rvent ORDER BY ID"); !rs.Eof(); rs.MoveNext()) l << rs.Texto("CODIGOC");
    EXPECT_EQ(l, QStringList({"1002", "1002", "", ""}));
}

TEST_F(EscritoresRventTest, CierreDeMes) {
    struct Caso {
        const char* nombre;
        int mes, anio;
        QStringList esperado;
    };
    Rvent({2015, 12, 1}, "Ventas", "Cerveza", -2, 10000, "301", "4140");
    Rvent({2015, 12, 31}, "ventas", "CERVEZA", -1, 5000, "301", "4140");  // same group, any letter case
    Rvent({2015, 12, 15}, "Ventas", "Cerveza", -1, 4000, "302", "4140");  // another code: its own row
    Rvent({2016, 1, 1}, "Ventas", "Cerveza", -9, 9999, "301", "4140");    // next month
    Rvent({2024, 2, 29}, "Efectivo", "Nuevo Saldo", 1, 70000);
    const std::vector<Caso> casos = {
        {"diciembre", 12, 2015, {"Ventas|Cerveza|-1|4000|2015-12-31|302|4140", "Ventas|Cerveza|-3|15000|2015-12-31|301|4140"}},
        {"febrero bisiesto", 2, 2024, {"Efectivo|Nuevo Saldo|1|70000|2024-02-29||"}},
        {"mes vacio", 6, 2020, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar("DELETE FROM RVMes");
        EXPECT_TRUE(DAO_Rvent().setCierreMes(c.mes, c.anio));
        EXPECT_EQ(Meses(), c.esperado);
        // A second closing on the 1st (partial then final) leaves the month as it is.
        if (!c.esperado.isEmpty()) { EXPECT_FALSE(DAO_Rvent().setCierreMes(c.mes, c.anio)); }
        EXPECT_EQ(Meses(), c.esperado);
    }
    EXPECT_THROW(DAO_Rvent().setCierreMes(13, 2015), std::out_of_range);
}

TEST_F(EscritoresRventTest, ReconstruccionDeJulioASeptiembre) {
    Estado().FechaSistema = QDate(2023, 11, 20);
    Rvent({2023, 7, 3}, "Ventas", "Cola", -1, 2.5);
    Rvent({2023, 7, 9}, "Ventas", "Cola", -2, 1);  // 2.5 gives 2, then 2 + 1 = 3
    Rvent({2023, 7, 9}, "Ventas", "COLA", -1, 3.5);  // another spelling, its own row: 3.5 gives 4
    Rvent({2023, 7, 10}, "INVENTARIO Cortesia", "Cola", -5, 0);
    Fila("Rvent", {{"FECHA", QDate(2023, 7, 11)}, {"NOMBREPRODUCTO", "Sin concepto"}, {"VALOR", 9}});
    Rvent({2023, 8, 31}, "Ventas", "Cola", -1, 700);
    Rvent({2023, 10, 1}, "Ventas", "Cola", -1, 800);   // outside the three months
    Rvent({2022, 7, 5}, "Ventas", "Cola", -1, 900);    // another year
    EXPECT_EQ(DAO_Rvent().ReconstruirRVMes(), 3);
    EXPECT_EQ(Meses(), QStringList({"Ventas|COLA|-1|4|2023-07-31||", "Ventas|Cola|-1|700|2023-08-31||",
                                    "Ventas|Cola|-3|3|2023-07-31||"}));
}

// A report opens with the first closing's opening balance and closes with the last closing's
// balance: a day closed in two parts, or days in a row, show one of each, the whole span's.
TEST_F(EscritoresRventTest, UnInformeDaUnSaldoInicialYUnSaldoAlCierre) {
    const QDate d2 = d.addDays(1), d3 = d.addDays(2);
    Rvent(d, "Efectivo", "Saldo Inicial", 1, 100000);
    Rvent(d, "Efectivo", "Nuevo Saldo", 1, 130000);
    Rvent(d, "Efectivo", "Saldo Inicial", 1, 130000);
    Rvent(d, "Efectivo", "Nuevo Saldo", 1, 150000);
    Rvent(d2, "Efectivo", "Saldo Inicial", 1, 150000);
    Rvent(d2, "Efectivo", "Nuevo Saldo", 1, 170000);
    Rvent(d3, "Efectivo", "Saldo Inicial", 1, 170000);
    Rvent(d3, "Efectivo", "Nuevo Saldo", 1, 175000);
    Rvent(d3, "Efectivo", "Saldo Inicial", 1, 175000);
    Rvent(d3, "Efectivo", "Nuevo Saldo", 1, 190000);
    struct Caso { QString desde, hasta; QStringList saldos; };
    const std::vector<Caso> casos = {
        {"04/03/2024", "", {"12|Saldo Inicial|100.000", "13|Saldo al Cierre|150.000"}},
        {"04/03/2024", "06/03/2024", {"12|Saldo Inicial|100.000", "13|Saldo al Cierre|190.000"}},
        {"05/03/2024", "06/03/2024", {"12|Saldo Inicial|150.000", "13|Saldo al Cierre|190.000"}},
    };
    for (Caso c : casos) {
        SCOPED_TRACE(c.hasta.toStdString());
        QStringList l;
        for (const auto& f : DAO_Rvent().DatosCierre(c.desde, c.hasta))
            if (f.Indice >= 12) l << QStringLiteral("%1|%2|%3").arg(f.Indice).arg(f.NombreProducto, FormatoMoneda(f.Valor, 0));
        EXPECT_EQ(l, c.saldos);
    }
}


// A day without discounts writes no discount rows: a taxed price whose base has a fraction of a
// peso leaves no rounding residue behind as a discount.
TEST_F(EscritoresRventTest, UnDiaSinDescuentosNoEscribeResiduosComoDescuento) {
    Producto("101", "Bandeja Paisa", "Platos", "Cocina");
    // 25.000 at 8 %: base 23.148,1481 and tax 1.851,8519; 12.000 at 19 %: 10.084,0336 and 1.915,9664.
    Linea("101", "7", "12:30:00", 25000, -1, "Cocina", 23148.1481, "Impoconsumo", 1851.8519);
    Linea("101", "8", "12:40:00", 12000, -1, "Cocina", 10084.0336, "IVA", 1915.9664);
    TodosLosResumenes();
    for (const QString& f : Filas()) EXPECT_FALSE(f.startsWith("Descuento por")) << f.toStdString();
}

} // namespace
