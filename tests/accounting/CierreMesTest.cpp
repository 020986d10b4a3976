// The month close: one closing row per account and month with a non-zero net movement, exact
// sums, one transaction, and the same rows however often it runs.
#include "PruebaContabilidad.h"

#include <gtest/gtest.h>

namespace {

const QString kCierre = QString::fromLatin1(kSaldoAlCierre);

class CierreMes : public PruebaConBase {
protected:
    DAO_Konta dao;
};

struct CasoCierre {
    const char* nombre;
    QDate fechaSistema;
    std::vector<std::tuple<QDate, long long, const char*, Moneda, Moneda>> lineas;
    std::vector<FilaCierre> esperadas;
};

TEST_F(CierreMes, WritesOneClosingRowPerAccountAndMonth) {
    const Moneda m10_5 = Moneda::DesdeUnidades(105000);
    const std::vector<CasoCierre> casos = {
        {"empty ledger", QDate(2024, 3, 5), {}, {}},
        {"a working date in January closes January only",
         QDate(2024, 1, 20),
         {{QDate(2024, 1, 3), 110505001, "Venta", 500, 0}, {QDate(2024, 2, 3), 110505001, "Venta", 700, 0}},
         {{QDate(2024, 1, 31), 110505001, "Venta", 500, 0}}},
        {"December closes every month; its rows on the 31st",
         QDate(2023, 12, 10),
         {{QDate(2023, 1, 9), 5105, "Sueldo", 100, 0}, {QDate(2023, 12, 30), 5105, "Sueldo", 0, 40}},
         {{QDate(2023, 1, 31), 5105, "Sueldo", 100, 0}, {QDate(2023, 12, 31), 5105, "Sueldo", 0, 40}}},
        {"February of a leap year ends on the 29th",
         QDate(2024, 3, 1),
         {{QDate(2024, 2, 29), 1105, "Caja", 10, 0}},
         {{QDate(2024, 2, 29), 1105, "Caja", 10, 0}}},
        {"February of another year ends on the 28th",
         QDate(2023, 3, 1),
         {{QDate(2023, 2, 2), 1105, "Caja", 10, 0}},
         {{QDate(2023, 2, 28), 1105, "Caja", 10, 0}}},
        {"debits 500, credits 200: a debit of 300; the reverse a credit of 300",
         QDate(2024, 3, 31),
         {{QDate(2024, 3, 1), 1105, "Primera", 500, 0}, {QDate(2024, 3, 2), 1105, "Segunda", 0, 200},
          {QDate(2024, 3, 1), 2205, "Proveedor", 200, 0}, {QDate(2024, 3, 2), 2205, "Pago", 0, 500}},
         {{QDate(2024, 3, 31), 1105, "Primera", 300, 0}, {QDate(2024, 3, 31), 2205, "Proveedor", 0, 300}}},
        {"fractions are summed exactly: 10.5 + 10.5 = 21",
         QDate(2024, 1, 31),
         {{QDate(2024, 1, 5), 1105, "Uno", m10_5, 0}, {QDate(2024, 1, 6), 1105, "Dos", m10_5, 0}},
         {{QDate(2024, 1, 31), 1105, "Uno", 21, 0}}},
        {"a month whose movements balance out writes no row",
         QDate(2024, 1, 31),
         {{QDate(2024, 1, 5), 1105, "Uno", 80, 0}, {QDate(2024, 1, 6), 1105, "Dos", 0, 80}},
         {}},
        {"a movement after the working date in the working month counts; later months and other years do not",
         QDate(2024, 2, 10),
         {{QDate(2024, 2, 25), 1105, "Despues", 60, 0}, {QDate(2024, 3, 1), 1105, "Marzo", 5, 0},
          {QDate(2023, 2, 5), 1105, "Otro anio", 9, 0}},
         {{QDate(2024, 2, 29), 1105, "Despues", 60, 0}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().Ejecutar("DELETE FROM Konta");
        for (const auto& [fecha, codigo, concepto, d, k] : caso.lineas) Linea(db(), fecha, codigo, concepto, d, k);
        dao.CerrarMesesAnio(caso.fechaSistema);
        EXPECT_EQ(FilasCierre(db()), caso.esperadas);
    }
}

// The concept of the account's first movement names the closing row, and every row of the
// closed months is marked 99 while later rows keep their mark.
TEST_F(CierreMes, MarksTheClosedMonthsAndNamesTheRowByTheFirstConcept) {
    Linea(db(), QDate(2024, 1, 5), 1105, "Apertura de caja", 100, 0);
    Linea(db(), QDate(2024, 1, 7), 1105, "Venta", 50, 0);
    Linea(db(), QDate(2024, 3, 1), 1105, "Marzo", 50, 0);
    dao.CerrarMesesAnio(QDate(2024, 2, 10));
    ASSERT_EQ(FilasCierre(db()).size(), 1u);
    EXPECT_EQ(FilasCierre(db())[0].nombre, "Apertura de caja");
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Konta WHERE ID = 99").Entero("N"), 3);
    EXPECT_EQ(db().Query("SELECT ID FROM Konta WHERE CONCEPTO = 'Marzo'").Entero("ID"), 0);
}

// Closing again gives the same rows; a month changed since is recomputed; a month left with
// closing rows only ends empty.
TEST_F(CierreMes, RunTwiceGivesOneSetOfClosingRows) {
    Linea(db(), QDate(2024, 1, 5), 1105, "Venta", 100, 0);
    Linea(db(), QDate(2024, 2, 5), 4135, "Venta", 0, 70);
    dao.CerrarMesesAnio(QDate(2024, 2, 20));
    const auto primera = FilasCierre(db());
    dao.CerrarMesesAnio(QDate(2024, 2, 20));
    EXPECT_EQ(FilasCierre(db()), primera);
    EXPECT_EQ(primera.size(), 2u);

    Linea(db(), QDate(2024, 1, 9), 1105, "Otra", 5, 0);
    db().Ejecutar("DELETE FROM Konta WHERE CODIGO = 4135 AND CONCEPTO <> ?", kCierre);
    dao.CerrarMesesAnio(QDate(2024, 2, 20));
    EXPECT_EQ(FilasCierre(db()), (std::vector<FilaCierre>{{QDate(2024, 1, 31), 1105, "Venta", 105, 0}}));
}

// Codes are whole numbers, so one written "0110" and one written 110 are one account.
TEST_F(CierreMes, LeadingZerosAreOneAccount) {
    db().Ejecutar("INSERT INTO Konta (ID, FECHA, CODIGO, CONCEPTO, DEBITO, CREDITO) VALUES (0, ?, '0110', 'Con cero', 40, 0)",
                  QDate(2024, 1, 3));
    Linea(db(), QDate(2024, 1, 4), 110, "Sin cero", 60, 0);
    dao.CerrarMesesAnio(QDate(2024, 1, 31));
    EXPECT_EQ(FilasCierre(db()), (std::vector<FilaCierre>{{QDate(2024, 1, 31), 110, "Con cero", 100, 0}}));
}

// A statement refused half way through the close (the second month's closing row) takes the
// whole close back: the ledger is as it was, earlier closing rows included.
TEST_F(CierreMes, AFailureMidCloseLeavesTheLedgerUnchanged) {
    Linea(db(), QDate(2024, 1, 5), 1105, "Enero", 100, 0);
    Linea(db(), QDate(2024, 2, 5), 1105, "Febrero", 30, 0);
    Linea(db(), QDate(2024, 2, 6), 4135, "Febrero", 0, 30);
    Linea(db(), QDate(2023, 12, 31), 1105, kCierre, 7, 0);
    dao.CerrarMesesAnio(QDate(2024, 1, 31));
    const QStringList antes = FotoKonta(db());
    RechazarEscrituras("Konta", "INSERT", "NEW.CODIGO = 4135");
    EXPECT_ANY_THROW(dao.CerrarMesesAnio(QDate(2024, 2, 29)));
    EXPECT_EQ(FotoKonta(db()), antes);
}

} // namespace
