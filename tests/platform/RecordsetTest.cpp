// Recordset cursor rules and writing rows back to their table.
#include "platform/ErrorBD.h"
#include "platform/MotorSqlite.h"
#include "platform/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plataforma;

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        motor = std::make_shared<MotorSqlite>();
        motor->abrir(dir.filePath("r.db"), true);
        motor->ejecutar("CREATE TABLE P (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOMBRE TEXT, VALOR REAL, FOTO BLOB)", {});
        // On a new table these rows get IDs 1, 2 and 3, all with VALOR 1 and a null FOTO; the
        // joins on ID + 1 and the check for an ID above 3 rely on it.
        for (const char* n : {"uno", "dos", "tres"}) motor->ejecutar("INSERT INTO P (NOMBRE, VALOR) VALUES (?, 1)", {n});
    }
    Recordset Abrir(const QString& sql) {
        // When no table name comes back, the key is left empty too and clavePrimaria is not asked.
        const QString tabla = TablaDeConsulta(sql);
        return Recordset(motor, motor->consultar(sql, {}), tabla, tabla.isEmpty() ? QString() : motor->clavePrimaria(tabla));
    }
    // Declared before motor: members are destroyed in reverse order, so the fixture lets go of the
    // engine before the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<MotorSqlite> motor;
};

TEST_F(RecordsetTest, CursorWalksForwardAndBackWithEofAndBof) {
    auto rs = Abrir("SELECT * FROM P ORDER BY ID");
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.Texto("nombre"), "uno");  // any letter case
    rs.MoveLast();
    EXPECT_EQ(rs.Texto("NOMBRE"), "tres");
    // One step past the last row leaves no current row, so reading a field throws instead of
    // giving the last value again.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Campo("NOMBRE"), ErrorBD);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
}

TEST_F(RecordsetTest, EmptyResultIsAtBothEnds) {
    auto rs = Abrir("SELECT * FROM P WHERE ID < 0");
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordsetTest, EditAndAddNewWriteToTheTable) {
    auto rs = Abrir("SELECT * FROM P WHERE NOMBRE = 'dos'");
    ASSERT_TRUE(rs.Actualizable());
    rs.Edit();
    rs.Asignar("valor", 7.5);
    rs.Update();
    EXPECT_DOUBLE_EQ(rs.Real("VALOR"), 7.5);
    rs.AddNew();
    rs.Asignar("NOMBRE", "cuatro");
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    rs.Asignar("FOTO", QByteArray("\x00\x01\x02", 3));
    rs.Update();
    EXPECT_EQ(rs.Texto("NOMBRE"), "cuatro");
    // ID was never assigned: the new row stays current after Update and carries the key the table
    // gave it.
    EXPECT_GT(rs.Entero("ID"), 3);
    // Read through the engine, not the Recordset, to prove the table itself changed; by ID, 'dos'
    // comes first and 'cuatro' second.
    const auto r = motor->consultar("SELECT VALOR, FOTO FROM P WHERE NOMBRE IN ('dos', 'cuatro') ORDER BY ID", {});
    EXPECT_DOUBLE_EQ(r.filas[0][0].toDouble(), 7.5);
    EXPECT_EQ(r.filas[1][1].toByteArray().size(), 3);
}

TEST_F(RecordsetTest, JoinsAndAggregatesCannotBeWrittenBack) {
    // The second query names a single table but leaves out its key, ID.
    for (const char* sql : {"SELECT COUNT(*) AS N FROM P", "SELECT NOMBRE FROM P", "SELECT p.* FROM P p JOIN P q ON p.ID = q.ID"}) {
        auto rs = Abrir(sql);
        EXPECT_FALSE(rs.Actualizable()) << sql;
        EXPECT_THROW(rs.AddNew(), ErrorBD) << sql;
    }
}

TEST_F(RecordsetTest, FieldsByPositionReadTheirOwnColumnWhenNamesRepeat) {
    // Three rows joined to their successor give (uno, dos) and (dos, tres); by name, the second
    // column could not be reached.
    auto rs = Abrir("SELECT a.NOMBRE, b.NOMBRE FROM P a JOIN P b ON b.ID = a.ID + 1 ORDER BY a.ID");
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.Campo(0).toString(), "uno");
    EXPECT_EQ(rs.Campo(1).toString(), "dos");
}

// A field read by its position reads as the same field by name: Null, reals, whole numbers,
// texts that are no numbers; the position of a name is found in any letter case, and a name
// that is no column throws.
TEST_F(RecordsetTest, FieldsByPositionReadAsByName) {
    auto rs = Abrir("SELECT NULL AS N, 2.5 AS R, 7 AS E, 'x7' AS T, '12' AS D, 123456789.25 AS F, 0.1 + 0.2 AS S, '' AS V, "
                    "'2024-03-05 10:20:00' AS H, 0 AS C");
    ASSERT_FALSE(rs.Eof());
    for (const char* nombre : {"N", "R", "E", "T", "D", "F", "S", "V", "H", "C"}) {
        SCOPED_TRACE(nombre);
        const int i = rs.Columna(QString::fromLatin1(nombre).toLower());
        EXPECT_EQ(rs.FieldName(i), QString::fromLatin1(nombre));
        EXPECT_EQ(rs.Texto(i), rs.Texto(QString::fromLatin1(nombre)));
        EXPECT_EQ(rs.Entero(i), rs.Entero(QString::fromLatin1(nombre)));
        EXPECT_EQ(rs.Real(i), rs.Real(QString::fromLatin1(nombre)));
        EXPECT_EQ(rs.EsNulo(i), rs.EsNulo(QString::fromLatin1(nombre)));
        EXPECT_EQ(rs.SiNo(i), rs.SiNo(QString::fromLatin1(nombre)));
        EXPECT_EQ(rs.Fecha(i), rs.Fecha(QString::fromLatin1(nombre)));
    }
    EXPECT_TRUE(rs.EsNulo(rs.Columna("N")));
    EXPECT_FALSE(rs.EsNulo(rs.Columna("V")));
    EXPECT_EQ(rs.Fecha(rs.Columna("H")), QDate(2024, 3, 5)) << "the time after the day is left out";
    EXPECT_FALSE(rs.Fecha(rs.Columna("T")).isValid());
    EXPECT_TRUE(rs.SiNo(rs.Columna("E")));
    EXPECT_FALSE(rs.SiNo(rs.Columna("C")));
    EXPECT_EQ(rs.Texto(rs.Columna("N")), "");
    // As doubles, 0.1 + 0.2 is 0.30000000000000004: the text form must drop that tail yet keep all
    // eleven digits of F.
    EXPECT_EQ(rs.Texto(rs.Columna("F")), "123456789.25");
    EXPECT_EQ(rs.Texto(rs.Columna("S")), "0.3");
    EXPECT_EQ(rs.Entero(rs.Columna("R")), 2);
    EXPECT_EQ(rs.Entero(rs.Columna("T")), 0);
    EXPECT_EQ(rs.Real(rs.Columna("D")), 12.0);
    EXPECT_THROW(rs.Columna(QStringLiteral("NO_ESTA")), ErrorBD);
    // The ten columns are 0 to 9, so 10 is the first position out of range.
    EXPECT_THROW(rs.Texto(10), ErrorBD);
    rs.MoveNext();
    EXPECT_THROW(rs.Entero(0), ErrorBD) << "no current record";
}

// A field is found by its name in any letter case, accents included, the first of repeated
// names wins, and a name that is no column is an error every time it is asked.
TEST_F(RecordsetTest, FieldsByNameIgnoreLetterCaseAndTheFirstOfRepeatedNamesWins) {
    auto rs = Abrir("SELECT a.NOMBRE, b.NOMBRE, a.VALOR AS Año FROM P a JOIN P b ON b.ID = a.ID + 1 ORDER BY a.ID");
    for (const char* nombre : {"NOMBRE", "nombre", "Nombre", "NOMBRE"}) EXPECT_EQ(rs.Texto(QString::fromUtf8(nombre)), "uno") << nombre;
    // Matching Ñ with ñ takes more than ASCII case folding.
    for (const char* nombre : {"AÑO", "año", "Año"}) EXPECT_EQ(rs.Real(QString::fromUtf8(nombre)), 1.0) << nombre;
    for (int vez = 0; vez < 2; ++vez) EXPECT_THROW(rs.Campo(QStringLiteral("NOMBRES")), ErrorBD);
    EXPECT_FALSE(rs.TieneCampo(QStringLiteral("valor"))) << "named otherwise by the query";
    EXPECT_TRUE(rs.TieneCampo(QStringLiteral("año")));
    // The second row is (dos, tres): the name keeps its column, but the value must come from the
    // new row.
    rs.MoveNext();
    EXPECT_EQ(rs.Texto(QStringLiteral("nombre")), "dos");
}
