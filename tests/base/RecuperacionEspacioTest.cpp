// The work left after a big commit on the embedded file: the copy of the WAL into the database
// file, left by the connection that committed to the reclaim on a connection of its own.
#include "fixtures/Fixtures.h"

#include "base/RecuperacionEspacio.h"
#include "base/clsConnAdmin.h"

#include <QFileInfo>

namespace {

class CopiaWalTest : public PruebaConBase {
protected:
    long long AutoCopia() { return db().Query("PRAGMA wal_autocheckpoint").Campo(0).toLongLong(); }
    long long Filas(plataforma::MotorBD& m) { return m.consultar("SELECT COUNT(*) FROM GRANDE", {}).filas.at(0).at(0).toLongLong(); }
};

// Without the deferral the commit of these ~1,600 pages would copy them into the file before
// returning; with it the file is untouched until the reclaim, while every connection already
// reads the rows from the WAL, and the connection gets SQLite's automatic copy back after.
TEST_F(CopiaWalTest, ABigCommitLeavesTheFileToTheReclaimAndReadersSeeItsRows) {
    if (db().EnServidor()) GTEST_SKIP() << "un servidor no tiene WAL que copiar";
    const QString archivo = db().direccionDb();
    db().Ejecutar("CREATE TABLE GRANDE (T TEXT)");
    db().Query("PRAGMA wal_checkpoint(TRUNCATE)");
    const long long antes = QFileInfo(archivo).size();
    constexpr int kFilas = 1600;
    {
        const CopiaWalDiferida copia(db());
        EXPECT_EQ(AutoCopia(), 0);
        auto tx = db().Transaccion();
        for (int i = 0; i < kFilas; ++i) db().Ejecutar("INSERT INTO GRANDE (T) VALUES (?)", QString(3000, QChar(u'a' + i % 26)));
        tx.confirmar();
        EXPECT_EQ(QFileInfo(archivo).size(), antes) << "the commit copied nothing into the file";
        auto otra = AbrirMotor(archivo, false);
        EXPECT_EQ(Filas(*otra), kFilas);
        otra->cerrar();
    }
    EXPECT_EQ(AutoCopia(), 1000);
    RecuperarEspacioEnSegundoPlano(archivo, {}, {});
    EsperarRecuperacionEspacio();
    EXPECT_GT(QFileInfo(archivo).size(), antes + kFilas * 3000LL) << "the reclaim copied the pages";
    auto otra = AbrirMotor(archivo, false);
    EXPECT_EQ(Filas(*otra), kFilas);
}

} // namespace
