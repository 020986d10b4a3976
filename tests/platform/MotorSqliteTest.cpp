// The embedded engine: bound parameters, Unicode case folding, transactions and catalogue.
#include "platform/ErrorBD.h"
#include "platform/MotorSqlite.h"
#include "platform/Transaccion.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plataforma;

class MotorSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        motor.abrir(dir.filePath("m.db"), true);
        motor.ejecutar("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT COLLATE ESP, B REAL, C TEXT)", {});
    }
    QTemporaryDir dir;
    MotorSqlite motor;
};

TEST_F(MotorSqliteTest, BindsValuesByPositionInStatementOrder) {
    motor.ejecutar("INSERT INTO T (C, A, B) VALUES (?, ?, ?)", {"tercero", "primero", 2.5});
    const auto r = motor.consultar("SELECT A, B, C FROM T", {});
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0][0].toString(), "primero");
    EXPECT_DOUBLE_EQ(r.filas[0][1].toDouble(), 2.5);
    EXPECT_EQ(r.filas[0][2].toString(), "tercero");
}

TEST_F(MotorSqliteTest, TooFewOrTooManyValuesIsAnErrorForTheCaller) {
    try {
        motor.ejecutar("INSERT INTO T (A, B, C) VALUES (?, ?, ?)", {"x", 1});
        FAIL() << "expected an error";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero(), ErrParametros);
    }
    EXPECT_THROW(motor.consultar("SELECT * FROM T WHERE A = ?", {"x", "y"}), ErrorBD);
}

TEST_F(MotorSqliteTest, QuotesAndAccentsTravelUnchanged) {
    const QString texto = "D'Luigi ''Ñandú'' — café";
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {texto});
    EXPECT_EQ(motor.consultar("SELECT A FROM T WHERE A = ?", {texto}).filas.at(0)[0].toString(), texto);
}

TEST_F(MotorSqliteTest, TextComparisonsIgnoreCaseOfSpanishLetters) {
    motor.ejecutar("INSERT INTO T (A) VALUES (?)", {"ÑANDÚ"});
    struct Caso { const char* sql; QVariant valor; size_t filas; };
    const std::vector<Caso> casos = {
        {"SELECT * FROM T WHERE A = ?", "ñandú", 1},                 // collation of the column
        {"SELECT * FROM T WHERE UPPER(C) IS NULL AND UPPER(A) = UPPER(?)", "ñandú", 1},
        {"SELECT * FROM T WHERE A LIKE ?", "ñan%", 1},
        {"SELECT * FROM T WHERE A = ?", "ñandu", 0},                 // accents still matter
        {"SELECT * FROM T WHERE A LIKE ?", "_AND_", 1},
        {"SELECT * FROM T WHERE A LIKE ?", "NAND%", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(motor.consultar(c.sql, {c.valor}).filas.size(), c.filas) << c.sql << " " << c.valor.toString().toStdString();
}

TEST_F(MotorSqliteTest, DatesAndYesNoAreStoredInNeutralForm) {
    motor.ejecutar("INSERT INTO T (A, B) VALUES (?, ?)", {QDate(2024, 3, 5), true});
    const auto r = motor.consultar("SELECT A, B FROM T", {});
    EXPECT_EQ(r.filas[0][0].toString(), "2024-03-05");
    EXPECT_EQ(r.filas[0][1].toInt(), 1);
}

TEST_F(MotorSqliteTest, TransactionGuardRollsBackUnlessConfirmedAndNests) {
    {
        Transaccion t(motor);
        motor.ejecutar("INSERT INTO T (A) VALUES ('fuera')", {});
        {
            Transaccion interna(motor);
            motor.ejecutar("INSERT INTO T (A) VALUES ('dentro')", {});
        }  // inner level rolled back alone
        t.confirmar();
    }
    {
        Transaccion t(motor);
        motor.ejecutar("INSERT INTO T (A) VALUES ('perdida')", {});
    }
    const auto r = motor.consultar("SELECT A FROM T ORDER BY ID", {});
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0][0].toString(), "fuera");
    EXPECT_EQ(motor.nivelTransaccion(), 0);
}

TEST_F(MotorSqliteTest, ViewsAreNotTables) {
    motor.ejecutar("CREATE VIEW V AS SELECT * FROM T", {});
    EXPECT_TRUE(motor.existeTabla("t"));
    EXPECT_FALSE(motor.existeTabla("V"));
    EXPECT_EQ(motor.clavePrimaria("T"), "ID");
}

TEST(MotorSqliteApertura, MissingFileIsNotCreatedWhenOpeningAnExistingDatabase) {
    QTemporaryDir dir;
    MotorSqlite m;
    EXPECT_THROW(m.abrir(dir.filePath("no-existe.db"), false), ErrorBD);
    EXPECT_FALSE(QFile::exists(dir.filePath("no-existe.db")));
}

TEST(MotorSqliteApertura, UsesWalAndFullSync) {
    QTemporaryDir dir;
    MotorSqlite m;
    m.abrir(dir.filePath("w.db"), true);
    EXPECT_EQ(m.consultar("PRAGMA journal_mode", {}).filas[0][0].toString(), "wal");
    EXPECT_EQ(m.consultar("PRAGMA synchronous", {}).filas[0][0].toInt(), 2);
}

TEST(CompararSinMayusculas, OrdersAccentedLettersBesideTheirBase) {
    EXPECT_EQ(CompararSinMayusculas("Árbol", "arbol") != 0, true);
    EXPECT_LT(CompararSinMayusculas("árbol", "banco"), 0);
    EXPECT_EQ(CompararSinMayusculas("ÁRBOL", "árbol"), 0);
}
