// The fees of the sold lines: stored once per closed day whatever the number of closings,
// summed exactly, and read back as history with the members' other account movements.
#include "PruebaMetas.h"

#include "base/ErrorAviso.h"
#include "cashoffice/CierreCompleto.h"
#include "platform/ErrorBD.h"
#include "parties/DAO_CxPg.h"
#include "staff/DAO_Comisiones.h"
#include "staff/metas/LogicaMetas.h"

#include <map>

namespace {

class ComisionesTest : public PruebaMetas {
protected:
    void SetUp() override {
        PruebaMetas::SetUp();
        Usuario(21, "ANA");
        Usuario(22, "EVA");
        Tasa("40");
        Venta("ANA", 35000);
        Venta("ANA", 120000.5, "TINTE", "Tarjeta");
        Venta("EVA", 35000);
        Venta("NADIE", 10000);  // no user of that name: no fee is booked for it
    }
    // "EMPLEADO|NOMBREPRODUCTO|VENTA|TURNO|FECHA" of every stored row, amounts exact.
    QStringList Guardadas() {
        QStringList l;
        for (auto rs = db().Query("SELECT * FROM Comisiones ORDER BY FECHA, EMPLEADO, NOMBREPRODUCTO"); !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("EMPLEADO"), rs.Texto("NOMBREPRODUCTO"), FormatoMoneda(Moneda::DesdeVariant(rs.Campo("VENTA")), 2),
                             FormatoMoneda(Moneda::DesdeVariant(rs.Campo("TURNO")), 2), rs.Fecha("FECHA").toString(Qt::ISODate)}
                     .join(u'|');
        return l;
    }
    const QStringList kDia{"ANA|CORTE|35.000,00|14.000,00|2024-03-05", "ANA|TINTE|120.000,50|48.000,20|2024-03-05",
                           "EVA|CORTE|35.000,00|14.000,00|2024-03-05"};
};

TEST_F(ComisionesTest, StoringTheDayTwiceKeepsOneSetOfRowsWithExactFees) {
    Fila("Comisiones", {{"IDEMPLEADO", 21}, {"EMPLEADO", "ANA"}, {"NOMBREPRODUCTO", "CORTE"}, {"VENTA", 1000}, {"TURNO", 400},
                        {"FECHA", QDate(2024, 3, 4)}});
    DAO_Comisiones dao;
    EXPECT_EQ(dao.setComisionesDia(), 3);
    EXPECT_EQ(dao.setComisionesDia(), 3);
    QStringList esperado{"ANA|CORTE|1.000,00|400,00|2024-03-04"};
    esperado << kDia;
    EXPECT_EQ(Guardadas(), esperado);  // the day before is left alone

    const auto dia = dao.ComisionesDia();
    ASSERT_EQ(dia.size(), 2u);
    EXPECT_EQ(dia[0].IdTercero, 21);
    EXPECT_EQ(dia[0].Valor, Moneda::DesdeUnidades(620002000));  // 14.000 + 48.000,20
    EXPECT_EQ(dia[1].Valor, Moneda(14000));
    auto rs = dao.getComisionesDiaRs();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Texto("NOMBRE"), "ANA");
    EXPECT_NEAR(rs.Real("VALOR"), 62000.2, 1e-6);
}

TEST_F(ComisionesTest, AFailedStoreLeavesTheDayAsItWas) {
    DAO_Comisiones dao;
    dao.setComisionesDia();
    Venta("EVA", 50000, "PEINADO");
    RechazarEscrituras("Comisiones", "INSERT", "NEW.NOMBREPRODUCTO = 'PEINADO'");
    EXPECT_THROW(dao.setComisionesDia(), plataforma::ErrorBD);
    EXPECT_EQ(Guardadas(), kDia);
}

TEST_F(ComisionesTest, WithoutARateOrLinesNothingIsEarned) {
    db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = ?", QStringLiteral("Comision Estilista"));
    DAO_Comisiones dao;
    for (const auto& p : dao.ComisionesDia()) EXPECT_TRUE(p.Valor.EsCero()) << p.Nombre.toStdString();
    db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'");
    EXPECT_EQ(dao.setComisionesDia(), 0);
    EXPECT_TRUE(dao.ComisionesDia().empty());
    EXPECT_TRUE(dao.getComisionesDiaRs().Eof());
}

TEST_F(ComisionesTest, SalonClosingsBookTheDayOnceAndCreditEachStylist) {
    Estado().ModoFuncionamiento = 3;
    for (bool parcial : {true, false}) {
        CierreDia cierre(db());
        ConectarEscritores(cierre, parcial);
        cierre.PasoComisiones(db());
    }
    EXPECT_EQ(Guardadas(), kDia);
    // The first closing credits the day's fee, the fraction dropped (no rounding configured);
    // the second finds the same fees of the date already credited and credits nothing again.
    QStringList notas;
    for (auto rs = db().Query("SELECT IDEMPLEADO, VALOR FROM CXPG WHERE CONCEPTO = 'COMISION' ORDER BY IDCOMANDA"); !rs.Eof(); rs.MoveNext())
        notas << rs.Texto("IDEMPLEADO") + "|" + FormatoMoneda(Moneda::DesdeVariant(rs.Campo("VALOR")), 2);
    EXPECT_EQ(notas, QStringList({"21|-62.000,00", "22|-14.000,00"}));
}

// A partial closing stores the morning and empties the day's orders; the final closing of the
// same date adds the afternoon. The history keeps both, and holds exactly what was credited.
TEST_F(ComisionesTest, ALaterClosingOfTheSameDateKeepsTheEarlierClosingsFees) {
    Estado().ModoFuncionamiento = 3;
    const auto cerrar = [&](bool parcial) {
        CierreDia cierre(db());
        ConectarEscritores(cierre, parcial);
        cierre.PasoComisiones(db());
        db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'");  // the closing empties the day
    };
    cerrar(true);
    Venta("EVA", 50000, "PEINADO");
    cerrar(false);
    QStringList esperado = kDia;
    esperado << "EVA|PEINADO|50.000,00|20.000,00|2024-03-05";
    EXPECT_EQ(Guardadas(), esperado);
    const auto suma = [&](const char* sql) { return Moneda::DesdeVariant(db().Query(sql).Campo("V")); };
    // 62.000,20 and 14.000 credited without the fraction in the morning, 20.000 in the afternoon.
    EXPECT_EQ(suma("SELECT SUM(VALOR) AS V FROM CXPG WHERE CONCEPTO = 'COMISION'"), Moneda(-96000));
    EXPECT_EQ(suma("SELECT SUM(TURNO) AS V FROM Comisiones"), Moneda::DesdeUnidades(960002000));
}

// A month of a salon with rounding on (to 50): a date closed at once and one closed in two
// parts, a bonus note and a cash advance. The history shows each member's fees as payroll
// credits them, and her bonus and advance apart, under their kinds, never as fees.
TEST_F(ComisionesTest, HistoryShowsTheFeesAsPayrollCreditsThemAndOtherMovementsApart) {
    Estado().ModoFuncionamiento = 3;
    Estado().RedondearValores = true;
    db().Ejecutar("INSERT INTO TERCEROS (IDTERCERO, Nombre, EMPLEADO) VALUES (21, 'ANA', 1), (22, 'EVA', 1)");
    const auto cerrar = [&](QDate dia, bool parcial) {
        Estado().FechaSistema = dia;
        FijarDiaDeTrabajo(db(), dia);
        CierreDia cierre(db());
        ConectarEscritores(cierre, parcial);
        cierre.PasoComisiones(db());
        db().Ejecutar("DELETE FROM Comandas WHERE CONCEPTO = 'Ventas'");  // the closing empties the day
    };
    // The 4th: ANA 14.000 + 48.000,20 = 62.000,20, credited 62.000; EVA 14.000 + 8.120 =
    // 22.120, credited 22.100.
    Venta("EVA", 20300);
    cerrar(QDate(2024, 3, 4), false);
    // The 5th: ANA 8.120 in the morning (credited 8.100), 8.040 in the afternoon: the date's
    // 16.160 is credited 16.150, whatever the partial closing. A bonus and an advance for her.
    Venta("ANA", 20300);
    cerrar(QDate(2024, 3, 5), true);
    Venta("ANA", 20100);
    Moneda bono(5000), vale(3000);
    ASSERT_TRUE(DAO_CxPg().registrarCredito(21, "CAJERO", bono, "Bonificacion", "NC", QString()));
    ASSERT_TRUE(DAO_CxPg().RegistrarDebito(21, "CAJERO", vale, "Vale", "Efectivo", QString()));
    cerrar(QDate(2024, 3, 5), false);

    const auto nomina = DAO_Comisiones().ComisionesAcreditadas(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(nomina.size(), 2u);
    EXPECT_EQ(nomina.at("ANA"), Moneda(62000 + 16150));
    EXPECT_EQ(nomina.at("EVA"), Moneda(22100));

    auto rs = DAO_Comisiones().getComisionesHistoricasRs(QDate(2024, 3, 1), QDate(2024, 3, 31));
    std::map<QString, Moneda> honorarios;
    QStringList otros;
    for (; !rs.Eof(); rs.MoveNext()) {
        honorarios[rs.Texto("empleado")] += Moneda::DesdeVariant(rs.Campo("honorarios"));
        if (rs.Texto("Tipo") != "Honorarios")
            otros << QStringList{rs.Texto("empleado"), rs.Texto("Concepto"), rs.Texto("Tipo"),
                                 FormatoMoneda(Moneda::DesdeVariant(rs.Campo("honorarios")), 0),
                                 FormatoMoneda(Moneda::DesdeVariant(rs.Campo("movimiento")), 0)}
                          .join(u'|');
    }
    EXPECT_EQ(honorarios, nomina) << "the fees as payroll credits them";
    EXPECT_EQ(otros, QStringList({"ANA|Bonificacion 2024-03-05|Nota Credito|0|5.000", "ANA|Vale 2024-03-05|Anticipo|0|-3.000"}));

    // The screen: each block's total is her pay's commissions; her movements follow it.
    rs.MoveFirst();
    QStringList pantalla;
    for (const auto& f : bloques::Historia(rs, 0)) pantalla << f.Celdas.join(u'|');
    EXPECT_EQ(pantalla, QStringList({"ANA||||",
                                     "CORTE|$ 75.400|$ 0|40%|$ 30.160",
                                     "TINTE|$ 120.001|$ 0|40%|$ 48.000",
                                     "Redondeo|$ 0|$ 0|0%|$ -10",
                                     "Total Empleado||||$ 78.150",
                                     "Bonificacion 2024-03-05|||Nota Credito|$ 5.000",
                                     "Vale 2024-03-05|||Anticipo|$ -3.000",
                                     "||||",
                                     "EVA||||",
                                     "CORTE|$ 55.300|$ 0|40%|$ 22.120",
                                     "Redondeo|$ 0|$ 0|0%|$ -20",
                                     "Total Empleado||||$ 22.100"}));
}

TEST_F(ComisionesTest, HistoryJoinsStoredFeesWithOtherAccountMovements) {
    auto comision = [&](const char* e, int id, const char* p, double venta, double tasa, QDate f) {
        Fila("Comisiones", {{"IDEMPLEADO", id}, {"EMPLEADO", e}, {"NOMBREPRODUCTO", p}, {"VENTA", venta}, {"DESCUENTOS", 0},
                            {"COMISION", tasa}, {"TURNO", venta * tasa}, {"FECHA", f}});
    };
    comision("ANA", 21, "CORTE", 30000, 0.4, QDate(2024, 3, 1));
    comision("ANA", 21, "CORTE", 30000, 0.4, QDate(2024, 3, 2));
    comision("ANA", 21, "CORTE", 20000, 0.5, QDate(2024, 3, 2));  // another rate: a row of its own
    comision("EVA", 22, "TINTE", 80000, 0.4, QDate(2024, 2, 20));  // before the range
    // A cash advance is owed by her (a receivable paid out in cash); a note is of its own kind.
    auto movimiento = [&](int id, const char* nombre, const char* concepto, double valor, QDate f, const char* cuenta = "Cuenta Por Cobrar",
                          const char* especie = "Efectivo") {
        Fila("CXPG", {{"IDEMPLEADO", id}, {"NOMBRE", nombre}, {"CONCEPTO", concepto}, {"VALOR", valor}, {"FECHA", f},
                      {"NOMBREPRODUCTO", cuenta}, {"IDPRODUCTO", especie}});
    };
    movimiento(21, "ANA", "ANTICIPO", 5000, QDate(2024, 3, 2));
    movimiento(21, "ANA", "ANTICIPO", 2000, QDate(2024, 3, 2));  // the same advance again that day: one row, summed
    movimiento(21, "ANA", "COMISION", -24000, QDate(2024, 3, 2), "Cuenta Por Pagar", "NC");  // the closing's own note: not shown again
    movimiento(21, "ANA", "Multa", 1000, QDate(2024, 3, 3), "Cuenta Por Cobrar", "ND");
    movimiento(21, "ANA", "Devolucion vale", -500, QDate(2024, 3, 3), "Cuenta Por Pagar", "Efectivo");
    movimiento(22, "EVA", "Bonificacion", -7000, QDate(2024, 3, 2), "Cuenta Por Pagar", "NC");  // a member with stored fees, none in range
    movimiento(23, "LUIS", "ANTICIPO", 9000, QDate(2024, 3, 2));   // never had a fee
    DAO_Comisiones dao;
    QStringList filas;
    for (auto rs = dao.getComisionesHistoricasRs(QDate(2024, 3, 1), QDate(2024, 3, 5)); !rs.Eof(); rs.MoveNext())
        filas << QStringList{rs.Texto("empleado"), rs.Texto("Concepto"), FormatoMoneda(Moneda::DesdeVariant(rs.Campo("vendido")), 0),
                             QString::number(rs.Real("Comision")), FormatoMoneda(Moneda::DesdeVariant(rs.Campo("honorarios")), 0),
                             rs.Texto("Tipo"), FormatoMoneda(Moneda::DesdeVariant(rs.Campo("movimiento")), 0)}
                     .join(u'|');
    // Her fees first, then her other movements under their kinds: they are no fee.
    EXPECT_EQ(filas, QStringList({"ANA|CORTE|60.000|0.4|24.000|Honorarios|0", "ANA|CORTE|20.000|0.5|10.000|Honorarios|0",
                                  "ANA|ANTICIPO 2024-03-02|0|0|0|Anticipo|-7.000", "ANA|Devolucion vale 2024-03-03|0|0|0|Abono|500",
                                  "ANA|Multa 2024-03-03|0|0|0|Nota Debito|-1.000", "EVA|Bonificacion 2024-03-02|0|0|0|Nota Credito|7.000"}));
    EXPECT_THROW(dao.getComisionesHistoricasRs(QDate(2024, 3, 5), QDate(2024, 3, 1)), ErrorAviso);  // refused, not empty
}

} // namespace
