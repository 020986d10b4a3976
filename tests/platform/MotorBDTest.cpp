// What both engines must do alike: bound values, case-insensitive Spanish text, typed values,
// nesting transactions and the catalogue. The server cases run when TESSMAR_TEST_PG is set.
#include "fixtures/Fixtures.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "platform/MotorSqlite.h"
#include "platform/Recordset.h"
#include "platform/Transaccion.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace plataforma;

class MotorBDTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            if (BaseServidorPrueba::UriServidor().isEmpty()) GTEST_SKIP() << "TESSMAR_TEST_PG no está definido";
            servidor = std::make_unique<BaseServidorPrueba>();
            auto m = std::make_shared<MotorPostgres>();
            m->abrir(servidor->uri());
            motor = m;
        } else {
            ASSERT_TRUE(dir.isValid());
            auto m = std::make_shared<MotorSqlite>();
            m->abrir(dir.filePath("m.db"), true);
            motor = m;
        }
        const auto t = [&](TipoColumna c) { return motor->tipoSql(c); };
        motor->ejecutar(QStringLiteral("CREATE TABLE T (ID %1, A %2, B %3, C %4, N %5, F %6, S %7)")
                            .arg(t(TipoColumna::Clave), t(TipoColumna::Texto), t(TipoColumna::Real), t(TipoColumna::Fecha),
                                 t(TipoColumna::Entero), t(TipoColumna::Binario), t(TipoColumna::SiNo)),
                        {});
    }
    size_t Filas(const QString& sql, const QVariantList& p = {}) { return motor->consultar(sql, p).filas.size(); }
    QStringList Columna(const QString& sql, const QVariantList& p = {}) {
        QStringList l;
        for (const auto& f : motor->consultar(sql, p).filas) l << f.at(0).toString();
        return l;
    }

    QTemporaryDir dir;
    std::unique_ptr<BaseServidorPrueba> servidor;  // declared first: dropped after the engine closes
    std::shared_ptr<MotorBD> motor;
};

INSTANTIATE_TEST_SUITE_P(Motores, MotorBDTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(MotorBDTest, BindsValuesByPositionInStatementOrder) {
    motor->ejecutar("INSERT INTO T (C, A, B) VALUES (?, ?, ?)", {"tercero", "primero", 2.5});
    const auto r = motor->consultar("SELECT A, B, C FROM T", {});
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0][0].toString(), "primero");
    EXPECT_DOUBLE_EQ(r.filas[0][1].toDouble(), 2.5);
    EXPECT_EQ(r.filas[0][2].toString(), "tercero");
}

TEST_P(MotorBDTest, QuestionMarksInQuotesAndCommentsAreNotParameters) {
    motor->ejecutar("INSERT INTO T (A, C) VALUES ('¿qué?', ?) -- ¿y esto?", {"x"});
    const auto r = motor->consultar("SELECT A, C, '?' AS Q FROM T /* ? */ WHERE C = ?", {"x"});
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0][0].toString(), "¿qué?");
    EXPECT_EQ(r.filas[0][2].toString(), "?");
}

TEST_P(MotorBDTest, TooFewOrTooManyValuesIsAnErrorForTheCaller) {
    try {
        motor->ejecutar("INSERT INTO T (A, B, C) VALUES (?, ?, ?)", {"x", 1});
        FAIL() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero(), ErrParametros);
    }
    EXPECT_THROW(motor->consultar("SELECT * FROM T WHERE A = ?", {"x", "y"}), ErrorBD);
    EXPECT_THROW(motor->consultar("SELECT * FROM NoExiste", {}), ErrorBD);
}

TEST_P(MotorBDTest, QuotesAndAccentsTravelUnchanged) {
    const QString texto = "D'Luigi ''Ñandú'' — café; DROP TABLE T; --";
    motor->ejecutar("INSERT INTO T (A) VALUES (?)", {texto});
    EXPECT_EQ(Columna("SELECT A FROM T WHERE A = ?", {texto}), QStringList{texto});
}

TEST_P(MotorBDTest, TextComparisonsIgnoreCaseOfSpanishLetters) {
    motor->ejecutar("INSERT INTO T (A) VALUES (?)", {"ÑANDÚ"});
    struct Caso { const char* sql; QVariant valor; size_t filas; };
    const std::vector<Caso> casos = {
        {"SELECT * FROM T WHERE A = ?", "ñandú", 1},
        {"SELECT * FROM T WHERE A = ?", "Ñandú", 1},
        {"SELECT * FROM T WHERE A <> ?", "ñandú", 0},
        {"SELECT * FROM T WHERE A IN (?, 'otro')", "ñandú", 1},
        {"SELECT * FROM T WHERE C IS NULL AND UPPER(A) = UPPER(?)", "ñandú", 1},
        {"SELECT * FROM T WHERE LOWER(A) = ?", "ñandú", 1},
        {"SELECT * FROM T WHERE A LIKE ?", "ñan%", 1},
        {"SELECT * FROM T WHERE A LIKE '%' || ? || '%'", "ndú", 1},
        {"SELECT * FROM T WHERE A LIKE ?", "_AND_", 1},
        {"SELECT * FROM T WHERE A = ?", "ñandu", 0},  // accents still matter
        {"SELECT * FROM T WHERE A LIKE ?", "NAND%", 0},
        {"SELECT * FROM T WHERE A LIKE ?", "ñandu", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Filas(c.sql, {c.valor}), c.filas) << c.sql << " " << c.valor.toString().toStdString();
}

TEST_P(MotorBDTest, TextSortsAndGroupsWithoutCaseAndAccentsBesideTheirBase) {
    for (const char* a : {"banco", "Árbol", "zeta", "ñame", "BANCO", "avión"})
        motor->ejecutar("INSERT INTO T (A) VALUES (?)", {a});
    // Both spellings of "banco" are left out, so the order has no ties.
    const QStringList orden = Columna("SELECT A FROM T WHERE A <> 'Banco' ORDER BY A");
    EXPECT_EQ(orden, (QStringList{"Árbol", "avión", "ñame", "zeta"}));
    EXPECT_EQ(Columna("SELECT COUNT(DISTINCT A) FROM T"), QStringList{"5"});
    EXPECT_EQ(Columna("SELECT COUNT(*) FROM T GROUP BY A HAVING COUNT(*) > 1"), QStringList{"2"});
}

// Many values of every kind bound in one statement come back as they were: each travels whole,
// beside values before and after it, whatever its length or bytes.
TEST_P(MotorBDTest, EveryValueOfAStatementComesBackAsItWasBound) {
    struct Fila {
        QVariant texto, real, entero, binario;
    };
    const std::vector<Fila> filas = {
        {QString(""), 0.1, std::numeric_limits<qlonglong>::max(), QByteArray("\x00\x01\xff\x00", 4)},
        {QString("Ñandú, café y 🍕 (fuera del plano básico)"), -0.0, std::numeric_limits<qlonglong>::min(), QByteArray()},
        {QVariant(), 1e300, -2147483649LL, QByteArray(1000, 'x')},
        {QString(5000, QChar(u'é')), 123456789.12345679, 2147483647LL, QVariant()},
        {QString("fin\tcon tabulación"), 4.9406564584124654e-324, 0LL, QByteArray("\x00", 1)},
    };
    QString sql = QStringLiteral("INSERT INTO T (N, A, B, S, F) VALUES ");
    QVariantList valores;
    for (size_t i = 0; i < filas.size(); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?)");
        valores << filas[i].entero << filas[i].texto << filas[i].real << static_cast<qlonglong>(i) << filas[i].binario;
    }
    motor->ejecutar(sql, valores);
    const auto leidas = motor->consultar(QStringLiteral("SELECT A, B, N, F FROM T ORDER BY S"), {}).filas;
    ASSERT_EQ(leidas.size(), filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(i);
        const Fila& f = filas[i];
        if (f.texto.isNull()) {
            EXPECT_TRUE(leidas[i][0].isNull());
        } else {
            EXPECT_EQ(leidas[i][0].toString(), f.texto.toString());
        }
        EXPECT_EQ(leidas[i][1].toDouble(), f.real.toDouble());
        EXPECT_EQ(leidas[i][2].toLongLong(), f.entero.toLongLong());
        if (f.binario.isNull()) {
            EXPECT_TRUE(leidas[i][3].isNull());
        } else {
            EXPECT_EQ(leidas[i][3].toByteArray(), f.binario.toByteArray());
        }
    }
}

// Another program writing straight into a table may leave a figure no number holds: it reads
// back as that, on both engines, so that a reader refuses it instead of taking 0 for it. On the
// server it reads so as a real and as the numeric a statement's arithmetic may make of it.
TEST_P(MotorBDTest, ANonFiniteFigureAnotherProgramStoredNeverReadsAsZero) {
    const bool servidor = GetParam() == "postgresql";
    motor->ejecutar(servidor ? "INSERT INTO T (S, B) VALUES (1, 'Infinity'), (2, '-Infinity'), (3, 'NaN')"
                             : "INSERT INTO T (S, B) VALUES (1, 9e999), (2, -9e999)",
                    {});
    for (const char* columna : {"B", "CAST(B AS NUMERIC)"}) {
        if (!servidor && columna[0] != 'B') continue;
        SCOPED_TRACE(columna);
        const auto leidas = motor->consultar(QStringLiteral("SELECT %1 FROM T ORDER BY S").arg(QLatin1String(columna)), {}).filas;
        ASSERT_EQ(leidas.size(), servidor ? 3u : 2u);
        EXPECT_EQ(leidas[0][0].toDouble(), std::numeric_limits<double>::infinity());
        EXPECT_EQ(leidas[1][0].toDouble(), -std::numeric_limits<double>::infinity());
        if (servidor) {
            EXPECT_TRUE(std::isnan(leidas[2][0].toDouble()));
        }
    }
}

// A server's numeric holds figures no real can: past the largest real it reads as an infinity,
// refused like the named one rather than taken for 0; below the smallest, as the 0 it rounds to.
TEST_P(MotorBDTest, ANumericBeyondEveryRealReadsAsInfinityNotZero) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "only the server has numerics beyond a real";
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* expresion;
        double esperado;
    };
    const std::vector<Caso> casos = {
        {"CAST('1e400' AS NUMERIC)", inf},
        {"CAST('-1e400' AS NUMERIC)", -inf},
        {"CAST('1e400' AS NUMERIC) + CAST('0.5' AS NUMERIC)", inf},
        {"CAST('1e-400' AS NUMERIC)", 0.0},
        {"CAST('-1e-400' AS NUMERIC)", 0.0},
        {"CAST('1e300' AS NUMERIC) * 3", 3e300},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expresion);
        const auto leidas = motor->consultar(QStringLiteral("SELECT %1 AS v").arg(QLatin1String(c.expresion)), {}).filas;
        ASSERT_EQ(leidas.size(), 1u);
        EXPECT_EQ(leidas[0][0].toDouble(), c.esperado);
    }
}

TEST_P(MotorBDTest, ReadValuesAreTypedAsTheEmbeddedEngineTypesThem) {
    motor->ejecutar("INSERT INTO T (A, B, N, F, S) VALUES (?, ?, ?, ?, ?)",
                    {"uno", 2.5, 3, QByteArray("\x00\x01\xff", 3), true});
    motor->ejecutar("INSERT INTO T (A, B, N) VALUES (?, ?, ?)", {"dos", 1.0, 5000000000LL});
    struct Caso { const char* sql; int tipo; QVariant valor; };
    const std::vector<Caso> casos = {
        {"SELECT N FROM T WHERE A = 'uno'", QMetaType::LongLong, 3LL},
        {"SELECT N FROM T WHERE A = 'dos'", QMetaType::LongLong, 5000000000LL},
        {"SELECT S FROM T WHERE A = 'uno'", QMetaType::LongLong, 1LL},
        {"SELECT B FROM T WHERE A = 'dos'", QMetaType::Double, 1.0},
        {"SELECT A FROM T WHERE A = 'uno'", QMetaType::QString, "uno"},
        {"SELECT F FROM T WHERE A = 'uno'", QMetaType::QByteArray, QByteArray("\x00\x01\xff", 3)},
        {"SELECT COUNT(*) FROM T", QMetaType::LongLong, 2LL},
        {"SELECT SUM(N) FROM T", QMetaType::LongLong, 5000000003LL},
        {"SELECT SUM(B) FROM T", QMetaType::Double, 3.5},
        {"SELECT AVG(S) FROM T WHERE S IS NOT NULL", QMetaType::Double, 1.0},
        {"SELECT MAX(ID) - MIN(ID) FROM T", QMetaType::LongLong, 1LL},
        {"SELECT CASE WHEN B > 2 THEN 1 ELSE 0 END FROM T WHERE A = 'uno'", QMetaType::LongLong, 1LL},
        {"SELECT COALESCE(C, 'sin fecha') FROM T WHERE A = 'uno'", QMetaType::QString, "sin fecha"},
        {"SELECT N * B FROM T WHERE A = 'uno'", QMetaType::Double, 7.5},
    };
    for (const auto& c : casos) {
        const auto r = motor->consultar(c.sql, {});
        ASSERT_EQ(r.filas.size(), 1u) << c.sql;
        const QVariant v = r.filas[0][0];
        EXPECT_EQ(v.typeId(), c.tipo) << c.sql;
        EXPECT_EQ(v, c.valor) << c.sql;
    }
    EXPECT_TRUE(motor->consultar("SELECT F FROM T WHERE A = 'dos'", {}).filas[0][0].isNull());
    EXPECT_TRUE(motor->consultar("SELECT SUM(N) FROM T WHERE A = 'nadie'", {}).filas[0][0].isNull());
}

// The typed readings of a recordset over every kind of value either engine hands back: by name
// and by position alike, Null as "" and 0, whole numbers exact beyond what a double holds, reals
// cut toward zero as whole numbers and written with 15 digits as text, texts read as numbers
// only when they are numbers, dates as the day a text starts with.
TEST_P(MotorBDTest, TypedReadingsOfARecordsetReadEveryKindOfValue) {
    constexpr qlonglong kGrande = 9007199254740993LL;  // 2^53 + 1: no double holds it
    motor->ejecutar("INSERT INTO T (A, B, C, N, S) VALUES (?, ?, ?, ?, ?)", {"12.7", -2.75, "2024-03-05 10:20:00", kGrande, 1});
    struct Caso {
        const char* expresion;
        QString texto;
        long long entero;
        double real;
        QDate fecha;
        bool nulo = false;
    };
    const std::vector<Caso> casos = {
        {"NULL", "", 0, 0.0, {}, true},
        {"N", "9007199254740993", kGrande, 9007199254740992.0, {}},
        {"-N", "-9007199254740993", -kGrande, -9007199254740992.0, {}},
        {"(SELECT SUM(N) FROM T)", "9007199254740993", kGrande, 9007199254740992.0, {}},
        {"7", "7", 7, 7.0, {}},
        {"S", "1", 1, 1.0, {}},
        {"B", "-2.75", -2, -2.75, {}},
        {"B * -1", "2.75", 2, 2.75, {}},
        {"2.5", "2.5", 2, 2.5, {}},
        {"0.1 + 0.2", "0.3", 0, 0.3, {}},
        {"1234567.891", "1234567.891", 1234567, 1234567.891, {}},
        {"A", "12.7", 12, 12.7, {}},
        {"'-40'", "-40", -40, -40.0, {}},
        {"'x7'", "x7", 0, 0.0, {}},
        {"''", "", 0, 0.0, {}},
        {"C", "2024-03-05 10:20:00", 0, 0.0, QDate(2024, 3, 5)},
        {"'2024-02-29'", "2024-02-29", 0, 0.0, QDate(2024, 2, 29)},
        {"'2024-3-5'", "2024-3-5", 0, 0.0, {}},
    };
    QStringList columnas;
    for (size_t i = 0; i < casos.size(); ++i) columnas << QStringLiteral("%1 AS V%2").arg(QLatin1String(casos[i].expresion)).arg(i);
    Recordset rs(motor, motor->consultar(QStringLiteral("SELECT %1 FROM T").arg(columnas.join(u", ")), {}), {}, {});
    ASSERT_EQ(rs.RecordCount(), 1);
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.expresion);
        const QString nombre = QStringLiteral("v%1").arg(i);
        const int pos = static_cast<int>(i);
        EXPECT_EQ(rs.Texto(nombre), c.texto);
        EXPECT_EQ(rs.Texto(pos), c.texto);
        EXPECT_EQ(rs.Entero(nombre), c.entero);
        EXPECT_EQ(rs.Entero(pos), c.entero);
        EXPECT_DOUBLE_EQ(rs.Real(nombre), c.real);
        EXPECT_DOUBLE_EQ(rs.Real(pos), c.real);
        EXPECT_EQ(rs.SiNo(nombre), c.entero != 0);
        EXPECT_EQ(rs.SiNo(pos), c.entero != 0);
        EXPECT_EQ(rs.Fecha(nombre), c.fecha);
        EXPECT_EQ(rs.Fecha(pos), c.fecha);
        EXPECT_EQ(rs.EsNulo(nombre), c.nulo);
        EXPECT_EQ(rs.EsNulo(pos), c.nulo);
        EXPECT_EQ(rs.Campo(nombre), rs.Campo(pos));
    }
}

// A real no whole number of 64 bits holds (the server hands NaN and the infinities over as they
// are) reads as 0 whole, as a text that is no number does; its real reading keeps it.
TEST(RecordsetTest, AWholeReadingOfARealBeyondEveryWholeNumberIsZero) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Caso { QVariant valor; long long entero; };
    const std::vector<Caso> casos = {
        {std::numeric_limits<double>::quiet_NaN(), 0}, {kInf, 0}, {-kInf, 0}, {1e300, 0}, {-1e19, 0},
        {9223372036854775808.0, 0}, {-9223372036854775808.0, std::numeric_limits<long long>::min()},
        {9.2e18, 9200000000000000000LL}, {-2.75, -2}, {QStringLiteral("1e300"), 0}, {QStringLiteral("-1e19"), 0},
        {QStringLiteral("nan"), 0}, {QStringLiteral("4.9"), 4}};
    ResultadoConsulta datos;
    datos.columnas = {QStringLiteral("V")};
    for (const Caso& c : casos) datos.filas.push_back({c.valor});
    Recordset rs(nullptr, std::move(datos), {}, {});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(rs.Entero(0), c.entero);
        EXPECT_EQ(rs.Entero(QStringLiteral("v")), c.entero);
        if (c.valor.typeId() == QMetaType::Double) {
            const double d = c.valor.toDouble();
            if (std::isnan(d)) {
                EXPECT_TRUE(std::isnan(rs.Real(0)));
            } else {
                EXPECT_EQ(rs.Real(0), d);
            }
        }
        rs.MoveNext();
    }
}

// Texts of successive rows come back each as stored, whatever the row before held: the same
// text again, one of another letter case, length or last letter, Spanish letters, empty and Null.
TEST_P(MotorBDTest, TextsOfSuccessiveRowsReadEachAsStored) {
    const std::vector<QVariant> textos = {"Ventas", "Ventas", "Ventat", "ventat", "Venta", "Ventas", "", "", QVariant(),
                                          "Ventas", "Año", "Año", "Añb", "Aña", "Ana", "Ana", "Ã±", "ñ", "12", "12", "x"};
    for (size_t i = 0; i < textos.size(); ++i)
        motor->ejecutar("INSERT INTO T (S, A, C) VALUES (?, ?, ?)", {static_cast<qlonglong>(i), textos[i], textos[i]});
    Recordset rs(motor, motor->consultar("SELECT A, C, A AS B FROM T ORDER BY S", {}), {}, {});
    ASSERT_EQ(rs.RecordCount(), static_cast<long>(textos.size()));
    for (size_t i = 0; i < textos.size(); ++i, rs.MoveNext()) {
        const QVariant& t = textos[i];
        SCOPED_TRACE(i);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(rs.EsNulo(c), t.isNull());
            EXPECT_EQ(rs.Texto(c), t.toString());
            EXPECT_EQ(rs.Campo(c).toString(), t.toString());
            EXPECT_EQ(rs.Entero(c), t.toString() == "12" ? 12 : 0);
        }
    }
    // A text read out and changed leaves the rows it came from as they were.
    rs.MoveFirst();
    QString leido = rs.Texto(0);
    leido[0] = u'X';
    rs.MoveNext();
    EXPECT_EQ(rs.Texto(0), "Ventas");
    rs.MoveFirst();
    EXPECT_EQ(rs.Texto(0), "Ventas");
}

// While a row is edited or added its pending values are what every reading sees, of whatever
// type they were given; a column left alone reads as stored (edited) or as Null (added). Of two
// columns of one name, the pending value belongs to the first, as assigning by name sets it.
TEST_P(MotorBDTest, TypedReadingsOfARecordsetSeeItsPendingValues) {
    motor->ejecutar("INSERT INTO T (A, B, C, N, S) VALUES ('guardado', 4.5, '2024-01-02', 40, 0)", {});
    Recordset rs(motor, motor->consultar("SELECT ID, A, B, C, N, S, N AS n FROM T", {}), "T", motor->clavePrimaria("T"));
    ASSERT_TRUE(rs.Actualizable());
    rs.Edit();
    rs.Asignar("n", 9007199254740995LL);
    rs.Asignar("a", "12.5");
    rs.Asignar("B", QVariant());
    rs.Asignar("S", true);
    rs.Asignar("C", QDate(2025, 6, 7));
    const int cN = rs.Columna("N"), cA = rs.Columna("A"), cB = rs.Columna("B"), cC = rs.Columna("C"), cS = rs.Columna("S");
    EXPECT_EQ(rs.Entero("N"), 9007199254740995LL);
    EXPECT_EQ(rs.Entero(cN), 9007199254740995LL);
    EXPECT_EQ(rs.Texto(cN), "9007199254740995");
    EXPECT_EQ(rs.Entero(6), 40) << "the second column of the name is not the one assigned";
    EXPECT_EQ(rs.Texto("A"), "12.5");
    EXPECT_EQ(rs.Entero(cA), 12);
    EXPECT_DOUBLE_EQ(rs.Real("a"), 12.5);
    EXPECT_TRUE(rs.EsNulo(cB));
    EXPECT_EQ(rs.Texto("b"), "");
    EXPECT_EQ(rs.Real(cB), 0.0);
    EXPECT_TRUE(rs.SiNo(cS));
    EXPECT_EQ(rs.Entero("S"), 1);
    EXPECT_EQ(rs.Fecha(cC), QDate(2025, 6, 7));
    EXPECT_EQ(rs.Fecha("c"), QDate(2025, 6, 7));
    rs.CancelUpdate();
    EXPECT_EQ(rs.Entero(cN), 40);
    EXPECT_EQ(rs.Texto(cA), "guardado");
    EXPECT_DOUBLE_EQ(rs.Real(cB), 4.5);
    EXPECT_EQ(rs.Fecha("C"), QDate(2024, 1, 2));

    rs.AddNew();
    rs.Asignar("N", 5);
    EXPECT_EQ(rs.Entero("N"), 5);
    EXPECT_DOUBLE_EQ(rs.Real(cN), 5.0);
    EXPECT_TRUE(rs.EsNulo("A"));
    EXPECT_EQ(rs.Texto(cA), "");
    EXPECT_EQ(rs.Entero(cB), 0);
    EXPECT_FALSE(rs.Fecha(cC).isValid());
    rs.Update();
    EXPECT_EQ(rs.Entero(cN), 5);
    EXPECT_TRUE(rs.EsNulo(cA));
}

TEST_P(MotorBDTest, DatesAndYesNoAreStoredInNeutralForm) {
    motor->ejecutar("INSERT INTO T (C, S) VALUES (?, ?)", {QDate(2024, 3, 5), true});
    const auto r = motor->consultar("SELECT C, S FROM T WHERE C >= ? AND C < ?", {QDate(2024, 3, 1), QDate(2024, 4, 1)});
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0][0].toString(), "2024-03-05");
    EXPECT_EQ(r.filas[0][1].toLongLong(), 1);
}

TEST_P(MotorBDTest, ActionsReportTheRowsTheyChangedAndInsertsReturnTheirKey) {
    const auto primero = motor->consultar("INSERT INTO T (A, N) VALUES (?, 1) RETURNING ID", {"a"});
    const auto segundo = motor->consultar("INSERT INTO T (A, N) VALUES (?, 1) RETURNING ID", {"b"});
    EXPECT_LT(primero.filas.at(0)[0].toLongLong(), segundo.filas.at(0)[0].toLongLong());
    EXPECT_EQ(motor->ejecutar("UPDATE T SET N = N + ? WHERE N = 1", {2}), 2);
    EXPECT_EQ(motor->ejecutar("UPDATE T SET N = 0 WHERE A = ?", {"nadie"}), 0);
    EXPECT_EQ(motor->ejecutar("DELETE FROM T WHERE A = ?", {"A"}), 1);
}

TEST_P(MotorBDTest, TransactionGuardRollsBackUnlessConfirmedAndNests) {
    {
        Transaccion t(*motor);
        motor->ejecutar("INSERT INTO T (A) VALUES ('fuera')", {});
        {
            Transaccion interna(*motor);
            motor->ejecutar("INSERT INTO T (A) VALUES ('dentro')", {});
        }  // inner level rolled back alone
        t.confirmar();
    }
    {
        Transaccion t(*motor);
        motor->ejecutar("INSERT INTO T (A) VALUES ('perdida')", {});
    }
    EXPECT_EQ(Columna("SELECT A FROM T ORDER BY ID"), QStringList{"fuera"});
    EXPECT_EQ(motor->nivelTransaccion(), 0);
}

// A level has one owner: whatever another party did to it, the owner's commit or rollback of a
// level that is not the innermost one it opened is refused loudly, never done on someone else's
// level nor skipped as if it had been done; and nothing is kept as the owner's work.
TEST_P(MotorBDTest, ACommitOrRollbackOfALevelItsCallerDidNotOpenIsRefused) {
    using Ajenos = std::vector<NivelTransaccion>;
    const auto deshacerla = [&](Ajenos&) { motor->deshacer(motor->nivelAbierto()); };
    const auto abrirOtra = [&](Ajenos& ajenos) {
        ajenos.push_back(motor->comenzar());
        motor->ejecutar("INSERT INTO T (A) VALUES ('ajena')", {});
    };
    const auto confirmar = [](Transaccion& tx) { tx.confirmar(); };
    const auto confirmarSi = [](Transaccion& tx) { tx.confirmarSi({"SELECT 1", {}}, {}); };
    const auto deshacer = [](Transaccion& tx) { tx.deshacer(); };
    struct Caso {
        const char* nombre;
        std::function<void(Ajenos&)> intromision;  // what another party does once the unit wrote
        std::function<void(Transaccion&)> fin;     // how the unit's owner ends it
    };
    const std::vector<Caso> casos{
        {"undone by another, then committed", deshacerla, confirmar},
        {"undone by another, then committed on a condition", deshacerla, confirmarSi},
        {"undone and another opened in its place", [&](Ajenos& a) { deshacerla(a); abrirOtra(a); }, confirmar},
        {"another level left open inside it, committed", abrirOtra, confirmar},
        {"another level left open inside it, on a condition", abrirOtra, confirmarSi},
        {"another level left open inside it, rolled back", abrirOtra, deshacer},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            Ajenos ajenos;
            Transaccion tx(*motor);
            motor->ejecutar("INSERT INTO T (A) VALUES ('propia')", {});
            c.intromision(ajenos);
            EXPECT_THROW(c.fin(tx), NivelAjeno);
            // The other party's own rollback of what it opened is never refused.
            for (; !ajenos.empty(); ajenos.pop_back()) EXPECT_NO_THROW(motor->deshacer(ajenos.back()));
        }
        EXPECT_EQ(motor->nivelTransaccion(), 0);
        EXPECT_EQ(Filas("SELECT * FROM T"), 0u);
    }
    // A commit with nothing open is refused too, never a silent step at level 0.
    EXPECT_THROW(motor->confirmar(NivelTransaccion{1, 1}), NivelAjeno);
    // The owner ends its level once the other party's level above it is gone.
    {
        Transaccion tx(*motor);
        motor->ejecutar("INSERT INTO T (A) VALUES ('propia')", {});
        const NivelTransaccion ajeno = motor->comenzar();
        motor->ejecutar("INSERT INTO T (A) VALUES ('ajena')", {});
        EXPECT_THROW(tx.confirmar(), NivelAjeno);
        motor->deshacer(ajeno);
        tx.confirmar();
    }
    EXPECT_EQ(Columna("SELECT A FROM T"), QStringList{"propia"});
}

TEST_P(MotorBDTest, AFailedStatementInANestedGuardLeavesTheOuterTransactionUsable) {
    Transaccion t(*motor);
    motor->ejecutar("INSERT INTO T (A) VALUES ('antes')", {});
    try {
        Transaccion interna(*motor);
        motor->ejecutar("INSERT INTO NoExiste (A) VALUES ('x')", {});
        interna.confirmar();
    } catch (const ErrorBD&) {
    }
    motor->ejecutar("INSERT INTO T (A) VALUES ('después')", {});
    t.confirmar();
    EXPECT_EQ(Columna("SELECT A FROM T ORDER BY ID"), (QStringList{"antes", "después"}));
}

TEST_P(MotorBDTest, CatalogueKnowsTablesColumnsAndKeysButNotViews) {
    motor->ejecutar("CREATE VIEW V AS SELECT * FROM T", {});
    EXPECT_TRUE(motor->existeTabla("t"));
    EXPECT_TRUE(motor->existeTabla("T"));
    EXPECT_FALSE(motor->existeTabla("V"));
    EXPECT_FALSE(motor->existeTabla("NoExiste"));
    EXPECT_EQ(motor->clavePrimaria("T").toUpper(), "ID");
    EXPECT_EQ(motor->clavePrimaria("NoExiste"), "");
    EXPECT_EQ(motor->columnasDeTabla("T").join(',').toUpper(), "ID,A,B,C,N,F,S");
    motor->ejecutar("ALTER TABLE T ADD COLUMN NUEVA " + motor->tipoSql(TipoColumna::Entero) + " DEFAULT 0", {});
    EXPECT_EQ(motor->columnasDeTabla("T").last().toUpper(), "NUEVA");
    // A quoted name that is no plain identifier.
    motor->ejecutar("CREATE TABLE \"Acceso-Funcion\" (IDF " + motor->tipoSql(TipoColumna::Clave) + ", ACCESO " +
                        motor->tipoSql(TipoColumna::Texto) + ")", {});
    EXPECT_TRUE(motor->existeTabla("Acceso-Funcion"));
    EXPECT_EQ(motor->columnasDeTabla("Acceso-Funcion").join(',').toUpper(), "IDF,ACCESO");
    EXPECT_EQ(motor->clavePrimaria("Acceso-Funcion").toUpper(), "IDF");
}

TEST_P(MotorBDTest, TheKnownKeyFollowsTheTableThroughSchemaChanges) {
    const QString clave = motor->tipoSql(TipoColumna::Clave), texto = motor->tipoSql(TipoColumna::Texto);
    EXPECT_EQ(motor->clavePrimaria("Cambiante"), "");  // asked before the table exists
    motor->ejecutar("CREATE TABLE Cambiante (PRIMERA " + clave + ", A " + texto + ")", {});
    EXPECT_EQ(motor->clavePrimaria("Cambiante").toUpper(), "PRIMERA");
    EXPECT_EQ(motor->clavePrimaria("CAMBIANTE").toUpper(), "PRIMERA");
    motor->ejecutar("DROP TABLE Cambiante", {});
    motor->ejecutar("  create table Cambiante (SEGUNDA " + clave + ", A " + texto + ")", {});
    EXPECT_EQ(motor->clavePrimaria("cambiante").toUpper(), "SEGUNDA");
    motor->ejecutar("DROP TABLE Cambiante", {});
    EXPECT_EQ(motor->clavePrimaria("Cambiante"), "");
    motor->ejecutar("CREATE TABLE Cambiante (A " + texto + ")", {});
    EXPECT_EQ(motor->clavePrimaria("Cambiante"), "");  // a table without a key
    motor->ejecutar("DROP TABLE Cambiante", {});
    motor->ejecutar("CREATE TABLE Cambiante (TERCERA " + clave + ")", {});
    EXPECT_EQ(motor->clavePrimaria("Cambiante").toUpper(), "TERCERA");
}

TEST_P(MotorBDTest, TheKnownKeyFollowsRenamesAndDropsOfSeveralTables) {
    const QString clave = motor->tipoSql(TipoColumna::Clave), texto = motor->tipoSql(TipoColumna::Texto);
    motor->ejecutar("CREATE TABLE \"Uno-A\" (PRIMERA " + clave + ", A " + texto + ")", {});
    motor->ejecutar("CREATE TABLE Dos (SEGUNDA " + clave + ")", {});
    EXPECT_EQ(motor->clavePrimaria("Uno-A").toUpper(), "PRIMERA");
    EXPECT_EQ(motor->clavePrimaria("Dos").toUpper(), "SEGUNDA");
    motor->ejecutar("ALTER TABLE \"Uno-A\" RENAME COLUMN PRIMERA TO NUEVA", {});
    EXPECT_EQ(motor->clavePrimaria("uno-a").toUpper(), "NUEVA");
    motor->ejecutar("/* the first */ DROP TABLE \"Uno-A\"", {});
    motor->ejecutar("DROP TABLE IF EXISTS Dos", {});
    motor->ejecutar("CREATE TABLE \"Uno-A\" (A " + texto + ")", {});
    motor->ejecutar("CREATE TABLE Dos (TERCERA " + clave + ")", {});
    EXPECT_EQ(motor->clavePrimaria("Uno-A"), "");
    EXPECT_EQ(motor->clavePrimaria("DOS").toUpper(), "TERCERA");
}

TEST(AlcanceCambioEsquema, NamesTheTablesAStatementCanChange) {
    struct Caso {
        QString sql;
        bool todas;
        QStringList tablas;
    };
    const std::vector<Caso> casos = {
        {"SELECT * FROM T", false, {}},
        {"INSERT INTO T (A) VALUES ('CREATE TABLE')", false, {}},
        {"  create index t_a ON T (A)", false, {}},
        {"CREATE UNIQUE INDEX IF NOT EXISTS t_a ON T (A)", false, {}},
        {"DROP INDEX IF EXISTS t_a", false, {}},
        {"CREATE TABLE T (ID INTEGER)", false, {"t"}},
        {"CREATE TEMP TABLE IF NOT EXISTS Propia AS SELECT 1", false, {"propia"}},
        {"CREATE TEMPORARY TABLE pg_temp.Propia (A TEXT)", false, {"propia"}},
        {"CREATE UNLOGGED TABLE Rapida (A TEXT)", false, {"rapida"}},
        {"DROP TABLE IF EXISTS pg_temp.CostosDelCierre", false, {"costosdelcierre"}},
        {"-- a note\nALTER TABLE ONLY public.\"Acceso-Funcion\" ADD COLUMN B TEXT", false, {"acceso-funcion"}},
        {"ALTER TABLE IF EXISTS \"Con \"\"comillas\"\"\" RENAME TO Otra", false, {"con \"comillas\""}},
        {"DROP TABLE A, b.\"B\" , c", false, {"a", "b", "c"}},
        {"DROP TABLE A CASCADE", true, {}},
        {"CREATE VIEW V AS SELECT 1", true, {}},
        {"DROP SCHEMA s CASCADE", true, {}},
        {"ALTER SEQUENCE s RESTART", true, {}},
        {"CREATE TABLE", true, {}},
        {"DROP TABLE \"sin cerrar", true, {}},
    };
    for (const auto& c : casos) {
        const AlcanceEsquema a = AlcanceCambioEsquema(c.sql);
        EXPECT_EQ(a.todas, c.todas) << c.sql.toStdString();
        EXPECT_EQ(a.tablas, c.tablas) << c.sql.toStdString();
    }
}

TEST_P(MotorBDTest, LikeHonoursWildcardsAndItsEscapeCharacter) {
    struct Caso { QString texto; QString patron; bool coincide; };
    const std::vector<Caso> casos = {
        {"100% natural", "100!%%", true},      // the escaped % is a plain character
        {"1000 natural", "100!%%", false},
        {"a_b", "a!_b", true},
        {"axb", "a!_b", false},
        {"a!b", "a!!b", true},
        {"ÑANDÚ", "ñan%", true},
        {"abcabc", "%abc", true},
        {"abcab", "%a%b%c", false},
        {"", "%", true},
        {"x", "", false},
    };
    for (const auto& c : casos) {
        motor->ejecutar("DELETE FROM T", {});
        motor->ejecutar("INSERT INTO T (A) VALUES (?)", {c.texto});
        EXPECT_EQ(Filas("SELECT * FROM T WHERE A LIKE ? ESCAPE '!'", {c.patron}), c.coincide ? 1u : 0u)
            << c.texto.toStdString() << " LIKE " << c.patron.toStdString();
    }
}

TEST_P(MotorBDTest, LikeWithManyWildcardsAnswersAtOnce) {
    // Twelve groups of "a%" against forty letters that almost match: a backtracking matcher
    // explores every split of the text and takes minutes here.
    QString patron;
    for (int i = 0; i < 12; ++i) patron += "a%";
    patron += "b";
    const QString texto(40, u'a');
    QElapsedTimer reloj;
    reloj.start();
    motor->ejecutar("INSERT INTO T (A) VALUES (?)", {texto});
    EXPECT_EQ(Filas("SELECT * FROM T WHERE A LIKE ?", {patron}), 0u);
    EXPECT_LT(reloj.elapsed(), 2000) << "LIKE took " << reloj.elapsed() << " ms";
}

TEST_P(MotorBDTest, ACommitThatFailsIsRolledBackAndTheConnectionStaysUsable) {
    // A deferred foreign key is checked at COMMIT, so the commit itself is refused.
    if (GetParam() == "sqlite") motor->ejecutar("PRAGMA foreign_keys = ON", {});
    motor->ejecutar("CREATE TABLE P (ID INTEGER PRIMARY KEY)", {});
    motor->ejecutar("CREATE TABLE H (ID INTEGER PRIMARY KEY, P INTEGER REFERENCES P (ID) DEFERRABLE INITIALLY DEFERRED)", {});
    {
        Transaccion tx(*motor);
        motor->ejecutar("INSERT INTO T (A) VALUES ('con la fila huérfana')", {});
        motor->ejecutar("INSERT INTO H (ID, P) VALUES (1, 99)", {});
        EXPECT_THROW(tx.confirmar(), ErrorBD);
    }
    EXPECT_EQ(motor->nivelTransaccion(), 0);
    EXPECT_EQ(Filas("SELECT * FROM T"), 0u);
    EXPECT_EQ(Filas("SELECT * FROM H"), 0u);
    // No transaction was left open behind the failed commit.
    Transaccion otra(*motor);
    motor->ejecutar("INSERT INTO T (A) VALUES ('siguiente')", {});
    otra.confirmar();
    EXPECT_EQ(Filas("SELECT * FROM T"), 1u);
}

// A commit on a condition: the condition reads what the unit wrote (its held actions too) and
// only an answer of 1 keeps it; the reads come back from inside the unit. On a server the held
// action, the reads, the condition and the COMMIT take one round trip.
TEST_P(MotorBDTest, ACommitOnAConditionKeepsTheUnitOnlyWhereTheConditionAnswersOne) {
    struct Caso { const char* nombre; QString condicion; QVariantList valores; bool guarda; };
    const QString suma = QStringLiteral("SELECT CASE WHEN SUM(N) = ? THEN 1 ELSE 0 END FROM T");
    const std::vector<Caso> casos = {
        {"se cumple", suma, {6}, true},
        {"no se cumple", suma, {7}, false},
        {"nula", QStringLiteral("SELECT SUM(N) FROM T WHERE A = ?"), {QStringLiteral("nadie")}, false},
        {"sin filas", QStringLiteral("SELECT 1 FROM T WHERE A = ?"), {QStringLiteral("nadie")}, false},
        {"otro número", QStringLiteral("SELECT SUM(N) FROM T WHERE N > ?"), {0}, false},
    };
    auto* servidor = dynamic_cast<MotorPostgres*>(motor.get());
    for (const auto& c : casos) {
        motor->ejecutar("DELETE FROM T", {});
        std::vector<ResultadoConsulta> respuestas, vistas;
        int llamadas = 0;
        long long idas = -1;
        bool incumplida = false;
        {
            Transaccion tx(*motor);
            motor->ejecutar("INSERT INTO T (A, N) VALUES (?, ?)", {"a", 1});
            motor->ejecutar("INSERT INTO T (A, N) VALUES (?, ?)", {"b", 2});
            motor->encolar("INSERT INTO T (A, N) VALUES (?, ?)", {"c", 3});
            const long long antes = servidor ? servidor->idasAlServidor() : 0;
            try {
                respuestas = tx.confirmarSi({c.condicion, c.valores},
                                            {{"SELECT A FROM T ORDER BY ID", {}}, {"SELECT COUNT(*) FROM T WHERE N >= ?", {2}}},
                                            [&](const std::vector<ResultadoConsulta>& r) {
                                                ++llamadas;
                                                vistas = r;
                                            });
            } catch (const ErrorBD& e) {
                incumplida = EsCondicionIncumplida(e);
                EXPECT_TRUE(incumplida) << c.nombre << ": " << e.descripcion().toStdString();
            }
            if (servidor) idas = servidor->idasAlServidor() - antes;
        }
        EXPECT_EQ(motor->nivelTransaccion(), 0) << c.nombre;
        EXPECT_EQ(Filas("SELECT * FROM T"), c.guarda ? 3u : 0u) << c.nombre;
        EXPECT_EQ(incumplida, !c.guarda) << c.nombre;
        // The caller's work on the answers runs once for a kept unit, never for a refused one.
        EXPECT_EQ(llamadas, c.guarda ? 1 : 0) << c.nombre;
        // A refused one also needs the ROLLBACK.
        if (servidor) {
            EXPECT_EQ(idas, c.guarda ? 1 : 2) << c.nombre;
        }
        if (!c.guarda) continue;
        ASSERT_EQ(respuestas.size(), 2u) << c.nombre;
        QStringList a;
        for (const auto& f : respuestas[0].filas) a << f.at(0).toString();
        EXPECT_EQ(a, (QStringList{"a", "b", "c"})) << c.nombre;
        EXPECT_EQ(respuestas[1].filas.at(0).at(0).toLongLong(), 2) << c.nombre;
        ASSERT_EQ(vistas.size(), respuestas.size()) << c.nombre;
        for (size_t i = 0; i < vistas.size(); ++i) EXPECT_EQ(vistas[i].filas, respuestas[i].filas) << c.nombre << " " << i;
    }
    // Nothing is left open behind a refused condition.
    Transaccion otra(*motor);
    motor->ejecutar("INSERT INTO T (A) VALUES ('siguiente')", {});
    otra.confirmar();
    EXPECT_EQ(Filas("SELECT * FROM T"), 1u);
}

// A read that fails is its own error, not the condition's, and keeps nothing; inside a nested
// level a refused condition undoes that level only.
TEST_P(MotorBDTest, ACommitOnAConditionFailsWithItsReadsAndNestsLikeAnyCommit) {
    const Lectura cumple{"SELECT 1", {}};
    {
        Transaccion tx(*motor);
        motor->ejecutar("INSERT INTO T (A) VALUES ('perdida')", {});
        try {
            tx.confirmarSi(cumple, {{"SELECT A FROM NoExiste", {}}});
            ADD_FAILURE() << "the read of a missing table committed";
        } catch (const ErrorBD& e) {
            EXPECT_FALSE(EsCondicionIncumplida(e)) << e.descripcion().toStdString();
        }
    }
    EXPECT_EQ(motor->nivelTransaccion(), 0);
    EXPECT_EQ(Filas("SELECT * FROM T"), 0u);
    {
        Transaccion tx(*motor);
        motor->ejecutar("INSERT INTO T (A) VALUES ('fuera')", {});
        {
            Transaccion interna(*motor);
            motor->ejecutar("INSERT INTO T (A) VALUES ('dentro')", {});
            EXPECT_THROW(interna.confirmarSi({"SELECT 0", {}}, {}), ErrorBD);
        }
        {
            Transaccion interna(*motor);
            motor->ejecutar("INSERT INTO T (A) VALUES ('dentro y guardada')", {});
            interna.confirmarSi(cumple, {});
        }
        tx.confirmar();
    }
    EXPECT_EQ(Columna("SELECT A FROM T ORDER BY ID"), (QStringList{"fuera", "dentro y guardada"}));
}

// Reads sent together inside a unit where one of them is accepted but fails as it runs (its
// row's value overflows): the group fails and the unit keeps nothing, wherever that read
// stands, and whether its statement is new or already prepared by an earlier good run. Never
// an empty answer that a check of "no rows" would take as passing.
TEST_P(MotorBDTest, AReadOfAGroupThatFailsAsItRunsFailsTheUnitAtEveryPosition) {
    motor->ejecutar("INSERT INTO T (A, N) VALUES (?, ?), (?, ?)", {"uno", 1, "minimo", std::numeric_limits<qlonglong>::min()});
    const QString valor = QStringLiteral("SELECT ABS(N) AS V FROM T WHERE A = ?");
    const Lectura buena1{"SELECT COUNT(*) AS N FROM T", {}}, buena2{"SELECT A FROM T WHERE N = ?", {1}};
    const Lectura fallida{valor, {"minimo"}};
    const std::vector<Lectura> buenas{buena1, buena2};
    for (const bool preparada : {false, true}) {
        for (size_t posicion = 0; posicion <= buenas.size(); ++posicion) {
            SCOPED_TRACE(std::string(preparada ? "prepared before" : "new statement") + ", position " + std::to_string(posicion));
            std::vector<Lectura> lecturas = buenas;
            lecturas.insert(lecturas.begin() + static_cast<std::ptrdiff_t>(posicion), fallida);
            if (preparada) {
                Transaccion previa(*motor);
                EXPECT_EQ(motor->consultarJuntas({buena1, {valor, {"uno"}}}).at(1).filas.at(0).at(0).toLongLong(), 1);
                previa.confirmar();
            }
            try {
                Transaccion tx(*motor);
                motor->encolar("INSERT INTO T (A, N) VALUES (?, ?)", {"perdida", 5});
                // The group itself fails: its caller never gets answers to check, whatever the
                // unit's commit would say later.
                const auto respuestas = motor->consultarJuntas(lecturas);
                ADD_FAILURE() << "the group answered " << respuestas.size() << " reads, the failing one with "
                              << respuestas.at(posicion).filas.size() << " rows";
            } catch (const ErrorBD& e) {
                EXPECT_EQ(e.sql(), valor) << e.descripcion().toStdString();
            }
            EXPECT_EQ(motor->nivelTransaccion(), 0);
            EXPECT_EQ(Filas("SELECT * FROM T WHERE A = ?", {"perdida"}), 0u);
            // The connection goes on.
            Transaccion tx(*motor);
            EXPECT_EQ(motor->consultarJuntas(buenas).at(0).filas.at(0).at(0).toLongLong(), 2);
            tx.confirmar();
        }
    }
}

TEST_P(MotorBDTest, UpdatingARowAnotherStationDeletedIsAFailure) {
    motor->ejecutar("INSERT INTO T (A) VALUES ('borrada')", {});
    Recordset rs(motor, motor->consultar("SELECT * FROM T", {}), "T", motor->clavePrimaria("T"));
    motor->ejecutar("DELETE FROM T", {});
    rs.Edit();
    rs.Asignar("A", "cambiada");
    try {
        rs.Update();
        FAIL() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero(), ErrRegistroEliminado);
    }
    EXPECT_EQ(Filas("SELECT * FROM T"), 0u);
}

TEST_P(MotorBDTest, AnInsertWithAnExplicitKeyLeavesOrdinaryInsertsWorking) {
    motor->ejecutar("INSERT INTO T (ID, A) VALUES (?, 'dada')", {1});
    motor->consultar("INSERT INTO T (A, id) VALUES ('dada', ?) RETURNING ID", {7});
    // The next keys the engine gives must not collide with 1 or 7.
    for (int i = 0; i < 8; ++i) motor->ejecutar("INSERT INTO T (A) VALUES ('propia')", {});
    EXPECT_EQ(Filas("SELECT * FROM T"), 10u);
}
