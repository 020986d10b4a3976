// Service times: serving a line, a delivery leaving, kitchen statistics, the minutes of the
// open accounts across midnight and a salon's sales per staff member.
#include "PruebaPeriferia.h"

#include "base/Reloj.h"

namespace {

// The tests fix the clock by hand and store each line's order time as a minute of the day, so
// every expected duration can be worked out: 1250 is 20:50.
class Tiempos : public PruebaPeriferia {
protected:
    // The date stays that of MomentoPrueba() whatever the hour. "00:30:00" is therefore an earlier
    // moment of the same calendar date, not one on the following day.
    void A(const QString& hora) { Reloj::Fijar(QDateTime(MomentoPrueba().date(), QTime::fromString(hora, "HH:mm:ss"))); }
    // The order minute goes into IDPRODUCTO, while HORA is a separate text. The default hour does
    // not match the minute, so a test that reads both must pass a matching pair, such as 1420 with
    // 23:40:00.
    qint64 Pedida(const QString& mesa, int minuto, const QString& hora = "12:40:00", const QString& personas = {}) {
        const qint64 id = Linea(mesa, "101", "Churrasco", 1, 10000, 10000, 0);
        db().Ejecutar("UPDATE Comandas SET IDPRODUCTO = ?, HORA = ?, DESP = 'X', DESPCOC = 'Y', DETALLE2 = ? WHERE IDCOMANDA = ?", minuto, hora,
                      personas, id);
        return id;
    }
    // One line's state as DESP|DESPCOC|TDC|TDM|MESERO. An id with no row gives an empty string, so
    // the comparison fails instead of passing by accident.
    QString Campos(qint64 id) { return Filas("SELECT * FROM Comandas WHERE IDCOMANDA = ?", {"DESP", "DESPCOC", "TDC", "TDM", "MESERO"}, id).join(""); }
};

TEST_F(Tiempos, ServingALineCountsBusinessMinutesAcrossMidnightAndOnlyOnce) {
    struct Caso {
        QString hora;
        bool sinValidacion;
        QString esperado;
    };
    // Ordered at minute 1250. At 21:20, minute 1280, that is 30 minutes; at 00:30 it is 1440 + 30
    // - 1250 = 220. With the setting on, serving also closes the kitchen side, so DESPCOC and TDC
    // are filled with the same 220.
    const std::vector<Caso> casos = {
        {"21:20:00", false, "S|Y|0|30|Pedro"},
        {"00:30:00", false, "S|Y|0|220|Pedro"},
        {"00:30:00", true, "S|S|220|220|Pedro"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hora.toStdString());
        Estado().DespacharComandasSinValidacion = c.sinValidacion;
        const qint64 id = Pedida("5", 1250);
        A(c.hora);
        DAO_Comandas().setDespachadoMesero(id);
        // If the second call counted, the time would become 1440 + 90 - 1250 = 280.
        A("01:30:00");
        DAO_Comandas().setDespachadoMesero(id);  // already served: the first times stay
        EXPECT_EQ(Campos(id), c.esperado);
    }
}

TEST_F(Tiempos, DeliveryLeavingTwiceTakesTheLaterMinuteAndItsCourier) {
    const qint64 id = Pedida("2003", 1250);
    const qint64 otra = Pedida("2004", 1250);
    A("21:00:00");
    DAO_Comandas().MarcarDespachadoMesa("2003", "Mario");
    A("21:10:00");
    // Unlike serving a line, a repeat here overwrites the time, but an empty courier keeps Mario.
    // TDM holds the minute of the day itself, 21:10 = 1270, not the time elapsed since the order.
    DAO_Comandas().MarcarDespachadoMesa("2003", "");
    EXPECT_EQ(Campos(id), "S|Y|0|1270|Mario");
    // The other delivery shows that only the named account is touched.
    EXPECT_EQ(Campos(otra), "X|Y|0|0|Pedro");
    EXPECT_EQ(Salida(), QStringList({"6|A", "6|A"}));
}

TEST_F(Tiempos, KitchenStatisticsLeaveOutUntimedLines) {
    // The 0 stands for a line never timed. Counted in, it would make the minimum 0, the average
    // 8.3 and the count 3.
    for (int tdc : {10, 15, 0}) db().Ejecutar("UPDATE Comandas SET TDC = ? WHERE IDCOMANDA = ?", tdc, Pedida("5", 700));
    auto rs = DAO_Comandas().getTiemposServicioRs();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Texto("NOMBREPRODUCTO"), "Churrasco");
    // The quotes are part of the column name and have to be given when reading it.
    EXPECT_EQ(rs.Real("'TIEMPO MAXIMO'"), 15);
    EXPECT_EQ(rs.Real("'TIEMPO MINIMO'"), 10);
    EXPECT_EQ(rs.Real("PROMEDIO"), 12.5);
    EXPECT_EQ(rs.Entero("DATOS"), 2);
}

// Arrival 23:40 and last order 23:50: the minutes at the table and since the last order,
// before midnight (one more than the plain difference) and after it.
TEST_F(Tiempos, OpenAccountMinutesBeforeAndAfterMidnight) {
    Pedida("12", 1420, "23:40:00", "4");
    Pedida("12", 1430, "23:50:00", "2");
    Pedida("3", 900, "15:00:00");
    struct Caso {
        QString ahora;
        int permanencia, pedido;
    };
    // At 23:55, minute 1435, the stay is 1435 - 1420 + 1 = 16 and the last order 1435 - 1430 + 1 =
    // 6. At 00:10 it is 1450 - 1420 = 30 and 1450 - 1430 = 20, with nothing added.
    for (const Caso& c : std::vector<Caso>{{"23:55:00", 16, 6}, {"00:10:00", 30, 20}}) {
        SCOPED_TRACE(c.ahora.toStdString());
        A(c.ahora);
        const auto mesas = DAO_Comandas().getTiemposMesaRs();
        ASSERT_EQ(mesas.size(), 2u);
        // Table 3 comes first although it was inserted last and sorts after "12" as text.
        EXPECT_EQ(mesas[0].IdMesa, "3");
        const RegTiempoMesa& m = mesas[1];
        // The two lines of table 12 fold into one entry: 10000 + 10000 consumed, the earliest and
        // latest hours, and 4 + 2 people.
        EXPECT_EQ(QStringList({m.IdMesa, QString::number(m.Consumo.aDouble()), m.Llegada, m.Ultimo, QString::number(m.Personas)}).join('|'),
                  "12|20000|23:40:00|23:50:00|6");
        EXPECT_EQ(m.Permanencia, c.permanencia);
        EXPECT_EQ(m.Pedido, c.pedido);
    }
}

TEST_F(Tiempos, StaffSalesCoverTodayWheneverTheRangeHoldsIt) {
    const QDate hoy = Estado().FechaSistema;
    // A sale of an earlier day lives in CONGEN, while today's is still in Comandas; the report has
    // to join both sources.
    db().Ejecutar("INSERT INTO CONGEN (IDCOMANDA, MESERO, NOMBREPRODUCTO, CANTIDAD, BIMP, IMPVR, ESPECIE, FECHA, CONCEPTO) "
                  "VALUES (5, 'Zoe', 'Corte', -1, 20000, 0, 'Tarjeta', ?, 'Ventas')",
                  hoy.addDays(-3));
    const qint64 id = Pedida("5", 700);
    db().Ejecutar("UPDATE Comandas SET ESPECIE = 'Efectivo', MESERO = 'Ana' WHERE IDCOMANDA = ?", id);
    // Two side items on one line: their costs add up to the 2000 expected as Descuento, and must
    // not double the line's quantity or its 10000.
    for (int costo : {800, 1200})
        db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CANTIDAD, COSTO) VALUES (?, 'Tinte', 1, ?)", id, costo);
    const auto texto = [](const std::vector<RegRendimientoEstilista>& v) {
        QStringList l;
        for (const auto& e : v)
            l << QStringList({e.Mesero, e.NombreProducto, QString::number(e.Cantidad), QString::number(e.Efectivo.aDouble()),
                              QString::number(e.Tarjeta.aDouble()), e.Fecha.toString(Qt::ISODate), QString::number(e.Descuento.aDouble())})
                     .join('|');
        return l;
    };
    // ESPECIE decides the column the amount falls in: Zoe's 20000 under Tarjeta, Ana's 10000 under
    // Efectivo, with 0 in the other.
    const QString historia = "Zoe|Corte|-1|0|20000|" + hoy.addDays(-3).toString(Qt::ISODate) + "|0";
    const QString abierta = "Ana|Churrasco|-1|10000|0|" + hoy.toString(Qt::ISODate) + "|2000";
    // The range runs past today, so the open line is included; the next one ends yesterday and
    // leaves only the stored sale.
    EXPECT_EQ(texto(DAO_Comandas().getRendimientoEstilistaRs(hoy.addDays(-5), hoy.addDays(2))), QStringList({abierta, historia}));
    EXPECT_EQ(texto(DAO_Comandas().getRendimientoEstilistaRs(hoy.addDays(-5), hoy.addDays(-1))), QStringList({historia}));
}

} // namespace

// Hours as the program writes them and as older rows hold them; anything else is no hour.
TEST(LeerHoraTest, ReadsTheWrittenFormsAndRefusesTheRest) {
    struct Caso {
        QString texto;
        QTime esperada;  // invalid: no hour
    };
    // The hour may have one digit and the seconds may be missing, but minutes and seconds need two
    // digits each. Surrounding spaces are ignored; 24:00:00 is out of range, and a trailing PM or
    // fraction refuses the whole text.
    const std::vector<Caso> casos = {
        {"12:40:00", QTime(12, 40, 0)},   {"09:05:07", QTime(9, 5, 7)},    {"9:05:07", QTime(9, 5, 7)},
        {" 23:59:59 ", QTime(23, 59, 59)}, {"0:00", QTime(0, 0)},           {"18:30", QTime(18, 30)},
        {"24:00:00", QTime()},             {"12:60", QTime()},              {"12:30:60", QTime()},
        {"12:5", QTime()},                 {"12:05:7", QTime()},            {"123:00", QTime()},
        {"1a:00", QTime()},                {"12:00:00 PM", QTime()},        {"12:00:00.5", QTime()},
        {"", QTime()},                     {"-1:00", QTime()},              {"12-00", QTime()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const QTime h = LeerHora(c.texto);
        // Validity is compared first, so any invalid QTime counts as a refusal.
        EXPECT_EQ(h.isValid(), c.esperada.isValid());
        if (c.esperada.isValid()) {
            EXPECT_EQ(h, c.esperada);
        }
    }
}
