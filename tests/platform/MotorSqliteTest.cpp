// The embedded engine's own rules: opening files, WAL and the ESP collation's order.
// What both engines share is tested on both in MotorBDTest.cpp.
#include "platform/ErrorBD.h"
#include "platform/MotorSqlite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plataforma;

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
