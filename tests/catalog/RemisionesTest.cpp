// Remissions and receipts between branches: the numberings, a document written whole with its
// number or not at all, stations registering documents at once, and the document lists.
#include "PruebaStock.h"

#include <QSet>
#include <latch>
#include <mutex>
#include <thread>

namespace {

// Expected as the third field of the queued rows that start with 8; the rows that start with 16
// carry the destination passed to RegistrarDocumento instead.
const QString kCentralRemisiones = "000000000000000";
// This name and the next are the keys of the XX0100 rows that keep the last number issued, as
// text. The tests seed, delete and read the rows by these exact names.
const QString kRemision = "Numero de Remision";
const QString kRecibo = "Numero de Recibo Productos y/o Insumos";

class RemisionesTest : public PruebaStock {
protected:
    // The base set-up runs first because the inserts need its database. The branch points to its
    // third party through '900123', and Linea() uses the same pair, so a document's lines find
    // both names, as in "LOCAL 2 - SEDE NORTE".
    void SetUp() override {
        PruebaStock::SetUp();
        db().Ejecutar("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('900123', 'SEDE NORTE')");
        db().Ejecutar("INSERT INTO SUCYAGEN (IDSYA, TERCERO, NOMBRE) VALUES ('2', '900123', 'LOCAL 2')");
    }
    QString Numeracion(const QString& nombre) {
        return db().Query("SELECT DESCRIPCION FROM XX0100 WHERE NOMBRE = ?", nombre).Texto("DESCRIPCION");
    }
    // Leaves the concept empty, because registering the document sets it. The sign of the quantity
    // is the caller's: negative for goods sent, positive for goods received. It is static so that
    // the captureless lambda of the stations test can call it.
    static RegMovimientoInventario Linea(const QString& nombre, double cantidad) {
        RegMovimientoInventario m = Mov(10100001, nombre, {}, cantidad, 999);
        m.IdTercero = "900123";
        m.SyA = "2";
        return m;
    }
};

TEST_F(RemisionesTest, NumberingsStartAtOneAndAdvanceFromTheLastNumberIssued) {
    // With sinFila the numbering has no row at all, which must count the same as a stored zero or
    // a Null value. siguiente is the number to be issued and despues the text left in the row.
    struct Caso { const char* descripcion; QVariant guardado; bool sinFila; qint64 siguiente; QString despues; };
    const std::vector<Caso> casos = {
        {"a new database", "0", false, 1, "1"},
        {"no row", {}, true, 1, "1"},
        {"last issued 41", "41", false, 42, "42"},
        {"an empty value", QVariant(QMetaType(QMetaType::QString)), false, 1, "1"},
    };
    for (const QString& nombre : {kRemision, kRecibo}) {
        for (const Caso& c : casos) {
            db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = ?", nombre);
            if (!c.sinFila) db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, ?)", nombre, c.guardado);
            const bool remision = nombre == kRemision;
            // The order of these calls matters: NuevoNumero... only looks ahead,
            // SecuenciaNumero... issues the number and stores it. From "41" the first look gives
            // 42, the issue gives 42 and stores "42", and the next look gives 43.
            EXPECT_EQ(remision ? mov.NuevoNumeroRemision() : mov.NuevoNumeroRecibo(), c.siguiente) << c.descripcion;
            EXPECT_EQ(remision ? mov.SecuenciaNumeroRemision() : mov.SecuenciaNumeroRecibo(), c.siguiente) << c.descripcion;
            EXPECT_EQ(Numeracion(nombre), c.despues) << c.descripcion;
            EXPECT_EQ(remision ? mov.NuevoNumeroRemision() : mov.NuevoNumeroRecibo(), c.siguiente + 1) << c.descripcion;
        }
    }
}

TEST_F(RemisionesTest, ADocumentIsWrittenWithItsNumberAndQueuedForTheBranchAndTheServer) {
    const qint64 n = mov.RegistrarDocumento(false, {Linea("TOMATE", -3), Linea("CEBOLLA", -1)}, "ABC1232");
    EXPECT_EQ(n, 1);
    auto rs = db().Query("SELECT * FROM MovInvHoy ORDER BY ID");
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs.Texto("CONCEPTO"), QString("Remision"));
        EXPECT_EQ(rs.Texto("NUMERORR"), QString("1"));
        EXPECT_EQ(rs.Texto("CONTROL"), QString("1"));
        EXPECT_DOUBLE_EQ(rs.Real("COSTO"), 0);
        EXPECT_DOUBLE_EQ(rs.Real("ITEM"), 0);
    }
    QStringList salida;
    // Keeps the first three fields and the sixth of each queued row, enough to tell its
    // destination and its line.
    for (const QString& s : Salida(3)) salida << s.section('|', 0, 2) + "|" + s.section('|', 5, 5);
    // Each line is queued twice, for the branch and then for the server, before the next line's
    // rows, so two lines make four rows.
    EXPECT_EQ(salida, QStringList({"16|A|ABC1232|TOMATE", "8|A|" + kCentralRemisiones + "|TOMATE", "16|A|ABC1232|CEBOLLA",
                                   "8|A|" + kCentralRemisiones + "|CEBOLLA"}));
    // The lines read back as absolute quantities, with or without the branch.
    for (const QString& sya : {QString("2"), QString()}) {
        const auto l = mov.LineasDocumento(1, false, "900123", sya, true);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_DOUBLE_EQ(l[0].Cantidad, 3);
        EXPECT_EQ(l[0].Control, QString("1"));
    }
    // A search that finds nothing still returns one element, with its fields empty, so the element
    // [0] can be read.
    EXPECT_TRUE(mov.LineasDocumento(1, false, "900123", "9", true)[0].Nombre.isEmpty());
}

TEST_F(RemisionesTest, AFailedLineKeepsNeitherTheNumberNorTheOtherLines) {
    // Only the second line is refused, so TOMATE is already written when the error comes and has
    // to be undone together with the number.
    RechazarEscrituras("MovInvHoy", "INSERT", "NEW.NOMBRE = 'MALO'");
    EXPECT_THROW(mov.RegistrarDocumento(false, {Linea("TOMATE", -3), Linea("MALO", -1)}, "ABC1232"), plataforma::ErrorBD);
    EXPECT_EQ(Numeracion(kRemision), QString("0"));
    EXPECT_EQ(Real("SELECT COUNT(*) AS n FROM MovInvHoy", "n"), 0);
    EXPECT_TRUE(Salida().isEmpty());
}

TEST_F(RemisionesTest, AReceiptKeepsTheSendersNumberAndConfirmsItsLines) {
    RegMovimientoInventario r = Linea("TOMATE", 3);
    // A receipt takes the number of the document received: the caller sets it here, and it must
    // come back as 77 rather than as the next number of a numbering.
    r.NumeroRR = 77;
    mov.RegistrarDocumento(true, {r}, "ABC1232");
    const auto pendientes = mov.RecibosSinConfirmar("");
    ASSERT_EQ(pendientes.size(), 1u);
    EXPECT_EQ(pendientes[0].NumeroRR, 77);
    EXPECT_EQ(pendientes[0].Detalle, QString("LOCAL 2 - SEDE NORTE"));
    // The argument filters by document number; 78 matches nothing and gives the single empty
    // element.
    EXPECT_EQ(mov.RecibosSinConfirmar("78")[0].Concepto, QString());
    const qint64 id = mov.MaxId();
    // Registers no lines and only confirms the ids given: the stored line becomes CONFIRMADO and
    // its CONTROL goes to 2, which takes it off the pending list.
    mov.RegistrarDocumento(true, {}, "ABC1232", {id});
    EXPECT_TRUE(db().Query("SELECT CONFIRMADO FROM MovInvHoy WHERE ID = ?", id).SiNo("CONFIRMADO"));
    EXPECT_EQ(db().Query("SELECT CONTROL FROM MovInvHoy WHERE ID = ?", id).Texto("CONTROL"), QString("2"));
    EXPECT_EQ(mov.RecibosSinConfirmar("")[0].Concepto, QString());
    // The history includes the open day only when it starts on the working date.
    mov.RegistrarDocumento(false, {Linea("CEBOLLA", -1)}, "ABC1232");
    // The two are the TOMATE receipt and the CEBOLLA remission; the confirming call added no
    // record.
    EXPECT_EQ(mov.getHistoricoRemisionesRs(QDate(2024, 3, 6), QDate(2024, 3, 6)).RecordCount(), 2);
    EXPECT_EQ(mov.getHistoricoRemisionesRs(QDate(2024, 3, 1), QDate(2024, 3, 5)).RecordCount(), 0);
}

TEST_F(RemisionesTest, StationsRegisteringDocumentsAtOnceGetDistinctNumbers) {
    constexpr int kEstaciones = 4;
    constexpr int kPorEstacion = 5;
    // Each call works through the connection handed to the lambda, not the fixture's own, so the
    // stations compete for the same numbering in the database file.
    auto [numeros, errores] = EnEstaciones(ruta(), kEstaciones, kPorEstacion, [](clsConnAdmin& c, int e, int) {
        return DAO_MovInv(c).RegistrarDocumento(false, {Linea(QString("E%1").arg(e), -1), Linea("SEGUNDA", -1)}, "X");
    });
    ASSERT_TRUE(errores.isEmpty()) << errores.join('\n').toStdString();
    // Stations finish in no fixed order, so the numbers are sorted before they are compared with 1
    // to 20; a repeated or skipped number would break the equality.
    std::sort(numeros.begin(), numeros.end());
    QList<qint64> esperados;
    for (int i = 1; i <= kEstaciones * kPorEstacion; ++i) esperados << i;
    EXPECT_EQ(numeros, esperados);
    // Each number names exactly one document of two lines.
    EXPECT_EQ(Columna("SELECT NUMERORR FROM MovInvHoy GROUP BY NUMERORR HAVING COUNT(*) <> 2", "NUMERORR"), QStringList());
    EXPECT_EQ(Numeracion(kRemision), QString::number(kEstaciones * kPorEstacion));
}

} // namespace
