// Reservations: the kind of a deposit, registration with its deposit rows, modification with
// its audit row, fulfilment once only and its reversal by invoice, failures that roll back, and
// the day lists and summaries.
#include "purchases/PruebaDiario.h"

#include "reservations/DAO_Reservas.h"

#include "base/ErrorAviso.h"
#include "platform/ErrorBD.h"

#include <algorithm>

namespace {

// Runs DAO_Reservas against the fixture's database and compares both its return values and the
// rows it leaves. The reservation number ties the tables together: it is IDCODIGO in RESERVAS and
// IDFACTURA in CXPG and ComanCyG. Each nonzero deposit part becomes a negative CXPG row and a
// positive ComanCyG row; Cumplir then marks the CXPG rows Cancelado and adds one negative ComanCyG
// row, and ReversarReserva undoes that. Tests that span days set Estado().FechaSistema and call
// FijarDiaDeTrabajo together, and A() sets the time of day.
class ReservasTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        cliente.IdTercero = Tercero("Peña D'Ávila", "79'ñ", 0, false);
        cliente.Nombre = "Peña D'Ávila";
        cliente.Telefono1 = "300 'ñ'";
    }
    // Amounts are cash, card and consignment in whole units. The default date, 15 March, lies ten
    // days after the working day of 5 March, so the registration date and the reserved date cannot
    // be confused in the results.
    long long Reservar(int e, int t, int c, const QDate& dia = QDate(2024, 3, 15), const QString& hora = "19:30") {
        return dao.RegistrarReserva(cliente, dia, hora, 4, "Terraza 'ñ'", "Cumpleaños 'sorpresa'", Moneda(e), Moneda(t),
                                    Moneda(c));
    }
    // Deposit rows of a reservation as "IDPRODUCTO:VALOR:ESTADO", and its cash rows' values.
    QStringList Depositos(long long id) {
        return Filas("SELECT IDPRODUCTO || ':' || CAST(VALOR AS BIGINT) || ':' || ESTADO FROM CXPG WHERE IDEMPLEADO = 1 "
                     "AND IDFACTURA = ? ORDER BY IDCOMANDA",
                     QString::number(id));
    }
    // There is no filter on the concept, so the negative row that Cumplir writes under the same
    // IDFACTURA shows up here too: a settled 20000 reads as 20000, -20000.
    QStringList Caja(long long id) {
        return Filas("SELECT CAST(VALOR AS BIGINT) FROM ComanCyG WHERE IDFACTURA = ? ORDER BY IDCOMANDA", QString::number(id));
    }
    RegTercero cliente;
    DAO_Reservas dao;
};

TEST_F(ReservasTest, TheKindOfADepositFollowsItsParts) {
    // A part of zero writes no row, and two parts of different means make the kind Mixto: 20000
    // cash plus 10000 consignment is stored as ABONO 30000 with two rows in each table.
    struct Caso {
        int e, t, c;
        const char* especie;
        QStringList depositos, caja;
    } casos[] = {
        {0, 0, 0, "Ninguno", {}, {}},
        {0, 0, 50000, "Consignacion", {"Consignacion:-50000:Pendiente"}, {"50000"}},
        {20000, 0, 10000, "Mixto", {"Efectivo:-20000:Pendiente", "Consignacion:-10000:Pendiente"}, {"20000", "10000"}},
        {0, 30000, 0, "Tarjeta", {"Tarjeta:-30000:Pendiente"}, {"30000"}},
        {15000, 0, 0, "Efectivo", {"Efectivo:-15000:Pendiente"}, {"15000"}},
        {20000, 30000, 0, "Mixto", {"Efectivo:-20000:Pendiente", "Tarjeta:-30000:Pendiente"}, {"20000", "30000"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.especie);
        EXPECT_EQ(DAO_Reservas::EspecieAbono(Moneda(k.e), Moneda(k.t), Moneda(k.c)), k.especie);
        const long long id = Reservar(k.e, k.t, k.c);
        EXPECT_EQ(Filas("SELECT CAST(ABONO AS BIGINT), ESPECIE, ESTADO FROM RESERVAS WHERE IDCODIGO = ?", id),
                  QStringList{QString("%1|%2|Pendiente").arg(k.e + k.t + k.c).arg(k.especie)});
        EXPECT_EQ(Depositos(id), k.depositos);
        EXPECT_EQ(Caja(id), k.caja);
    }
}

TEST_F(ReservasTest, RegistrationStoresTheRowAsGivenAndReturnsItsNumber) {
    // Asking for the next number does not use it up: it reads 1, the registration takes 1, and the
    // next question gives 2.
    EXPECT_EQ(dao.NuevoIdReserva(), 1);
    const long long id = Reservar(20000, 30000, 0);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(dao.NuevoIdReserva(), 2);
    EXPECT_EQ(Filas("SELECT IDCODIGO, FECHA, NOMBRE, TELEFONO, FECHARESERVA, HORA, PERSONAS, MESA, DETALLES, IDTERCERO "
                    "FROM RESERVAS"),
              QStringList{QString("1|2024-03-05|Peña D'Ávila|300 'ñ'|2024-03-15|19:30|4|Terraza 'ñ'|Cumpleaños 'sorpresa'|%1")
                              .arg(cliente.IdTercero)});
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, NOMBRE, CONCEPTO, IDFACTURA, SUPERVISOR, TERCERO FROM CXPG ORDER BY IDCOMANDA"),
              (QStringList{QString("Cuenta Por Pagar|CENTRAL RESERVAS|Abono Reserva 15/03/2024|1|%1|900100").arg(kUsuario),
                           QString("Cuenta Por Pagar|CENTRAL RESERVAS|Abono Reserva 15/03/2024|1|%1|900100").arg(kUsuario)}));
    // Each part has its journal row under its means; the till counts the cash one only.
    EXPECT_EQ(Filas("SELECT MESERO, DETALLE, ESPECIE FROM ComanCyG ORDER BY IDCOMANDA"),
              (QStringList{"CENTRAL RESERVAS 1|Abono Reserva 15/03/2024|Efectivo",
                           "CENTRAL RESERVAS 1|Abono Reserva 15/03/2024|Tarjeta"}));
    // The outbox holds the deposit rows and their journal rows, never the reservation itself.
    const QStringList salida = Salida();
    ASSERT_EQ(salida.size(), 4);
    EXPECT_TRUE(salida[0].startsWith("11|A|"));
    EXPECT_TRUE(salida[1].startsWith("9|A|"));
    EXPECT_TRUE(salida[2].startsWith("11|A|"));
    EXPECT_TRUE(salida[3].startsWith("9|A|"));
    const clsReserva r = dao.getReserva(id);
    EXPECT_EQ(r.Nombre, "Peña D'Ávila");
    EXPECT_EQ(r.FechaReserva, QDate(2024, 3, 15));
    EXPECT_EQ(r.Abono, Moneda(50000));
    EXPECT_EQ(r.AbonoEfectivo, Moneda(20000));
    EXPECT_EQ(r.AbonoTarjeta, Moneda(30000));
    EXPECT_EQ(r.AbonoConsignacion, Moneda());
    // An unknown number yields a reservation with idCodigo 0 instead of an exception, so callers
    // must test for it.
    EXPECT_EQ(dao.getReserva(99).idCodigo, 0);
}

TEST_F(ReservasTest, ARegistrationWhoseDepositFailsLeavesNothing) {
    // The trigger refuses the card row alone. Cash is written first, so its deposit row already
    // exists when the insert fails, and the zero counts below prove that the whole registration is
    // rolled back.
    RechazarEscrituras("CXPG", "INSERT", "NEW.IDPRODUCTO = 'Tarjeta'");
    EXPECT_THROW(Reservar(20000, 30000, 0), plataforma::ErrorBD);
    for (const char* tabla : {"RESERVAS", "CXPG", "ComanCyG", "COMUNICACIONES"})
        EXPECT_EQ(Texto(QString("SELECT COUNT(*) FROM %1").arg(tabla)), "0") << tabla;
}

TEST_F(ReservasTest, ModificationsKeepOrReplaceTheDeposit) {
    // With conservar the new parts are added to the old deposit and the kind is worked out from
    // both: 20000 cash kept plus 10000 card gives 30000, Mixto. Without it the day's old rows are
    // deleted and the new parts make the total: 20000 cash replaced by 8000 card gives 8000,
    // Tarjeta. A kept part is not merged with a new one of the same means, so 7000 and 3000 card
    // stay two rows.
    struct Caso {
        const char* que;
        int e0, t0, c0;  // deposit at registration
        bool cumplida;
        bool conservar;
        int e, t, c;
        // expected
        int abono;
        const char* especie;
        QStringList depositos, caja;
    } casos[] = {
        {"keep cash, add card", 20000, 0, 0, false, true, 0, 10000, 0, 30000, "Mixto",
         {"Efectivo:-20000:Pendiente", "Tarjeta:-10000:Pendiente"}, {"20000", "10000"}},
        {"keep none, add cash", 0, 0, 0, false, true, 5000, 0, 0, 5000, "Efectivo", {"Efectivo:-5000:Pendiente"}, {"5000"}},
        {"keep card, add card", 0, 7000, 0, false, true, 0, 3000, 0, 10000, "Tarjeta",
         {"Tarjeta:-7000:Pendiente", "Tarjeta:-3000:Pendiente"}, {"7000", "3000"}},
        {"replace by nothing", 20000, 0, 10000, false, false, 0, 0, 0, 0, "Mixto", {}, {}},
        {"replace by card", 20000, 0, 0, false, false, 0, 8000, 0, 8000, "Tarjeta", {"Tarjeta:-8000:Pendiente"}, {"8000"}},
        {"fulfilled, kept", 20000, 0, 0, true, true, 0, 0, 0, 20000, "Efectivo", {"Efectivo:-20000:Cancelado"},
         {"20000", "-20000"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const long long id = Reservar(k.e0, k.t0, k.c0);
        // Fulfilment comes before the change here: the settled deposit row stays Cancelado and the
        // journal keeps both 20000 and -20000, while the row in RESERVAS reads Pendiente
        // afterwards.
        if (k.cumplida) {
            ASSERT_TRUE(dao.Cumplir(id, 1));
        }
        RegTercero otro;  // a change that names no customer keeps the reservation's link
        otro.Nombre = "Ana 'ñ'";
        otro.Telefono1 = "311";
        dao.ModificarReserva(id, otro, QDate(2024, 3, 20), "20:00:00", 6, "Salón", "Boda", k.conservar, Moneda(k.e), Moneda(k.t),
                             Moneda(k.c));
        EXPECT_EQ(Filas("SELECT CAST(ABONO AS BIGINT), ESPECIE, ESTADO, IDTERCERO, NOMBRE, TELEFONO, FECHARESERVA, HORA, "
                        "PERSONAS, MESA, DETALLES FROM RESERVAS WHERE IDCODIGO = ?",
                        id),
                  QStringList{QString("%1|%2|Pendiente|%3|Ana 'ñ'|311|2024-03-20|20:00:00|6|Salón|Boda")
                                  .arg(k.abono)
                                  .arg(k.especie)
                                  .arg(cliente.IdTercero)});
        EXPECT_EQ(Depositos(id), k.depositos);
        EXPECT_EQ(Caja(id), k.caja);
    }
}

TEST_F(ReservasTest, AModificationWritesItsAuditRowAndQueuesWhatItDeletes) {
    const long long id = Reservar(20000, 0, 0);
    // Both rows are copied before the change, because it deletes them and the outbox messages must
    // carry their former content.
    const QString deposito = Copia("CXPG", UltimoId("CXPG")), caja = Copia("ComanCyG", UltimoId("ComanCyG"));
    db().Ejecutar("DELETE FROM COMUNICACIONES");
    A(21, 15, 0);
    RegTercero nuevo = cliente;
    dao.ModificarReserva(id, nuevo, QDate(2024, 3, 16), "20:00:00", 2, "", "", false, Moneda(), Moneda(), Moneda());
    // The audit row describes the reservation before the change: hour 19:30, 15/03/2024 and 20000,
    // although the new values are 20:00:00, the 16th and no deposit. HORACORREC, 21:15:00, comes
    // from the clock set above.
    EXPECT_EQ(Filas("SELECT IDGENERADO, IDCOMANDA, NOMBREPRODUCTO, CANTIDAD, VALOR, HORA, MESERO, ESPECIE, ESTADO, CONCEPTO, "
                    "HORACORREC, RESPONSABLE, FECHA FROM CORRECCIONES"),
              QStringList{QString("%1|%1|Peña D'Ávila - %1|1|20000|19:30|%2|Efectivo|Cambio Reserva - 15/03/2024|"
                                  "Cambio Reserva - 15/03/2024|21:15:00|%2|2024-03-05")
                              .arg(id)
                              .arg(kUsuario)});
    EXPECT_EQ(Salida(), (QStringList{Esperada(11, "E", deposito), Esperada(9, "E", caja)}));
    // A number that does not exist raises ErrorAviso, and the count below stays at 1 because the
    // refused change leaves no audit row.
    EXPECT_THROW(dao.ModificarReserva(99, nuevo, QDate(2024, 3, 16), "20:00", 2, "", "", false, Moneda(), Moneda(), Moneda()),
                 ErrorAviso);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM CORRECCIONES"), "1");
}

TEST_F(ReservasTest, DepositsOfEarlierDaysStayWhenTheDepositIsReplaced) {
    const long long id = Reservar(10000, 0, 0);
    // From here the working day is 6 March, one day after the deposit was taken. Replacement
    // deletes deposit rows of the current day alone, so the cash row of the 5th remains next to
    // the new card row.
    Estado().FechaSistema = QDate(2024, 3, 6);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    dao.ModificarReserva(id, cliente, QDate(2024, 3, 15), "19:30", 4, "", "", false, Moneda(), Moneda(3000), Moneda());
    EXPECT_EQ(Depositos(id), (QStringList{"Efectivo:-10000:Pendiente", "Tarjeta:-3000:Pendiente"}));
    // Abono is the total kept in RESERVAS and holds the new 3000, whereas the parts are added up
    // from the deposit rows, so the cash of the 5th still counts. The parts therefore need not add
    // up to Abono.
    const clsReserva r = dao.getReserva(id);
    EXPECT_EQ(r.Abono, Moneda(3000));
    EXPECT_EQ(r.AbonoEfectivo, Moneda(10000));
}

TEST_F(ReservasTest, FulfilmentSettlesTheDepositOnceAndItsInvoiceReversalUndoesIt) {
    const long long sin = Reservar(0, 0, 0);
    const long long id = Reservar(20000, 30000, 0);
    ASSERT_TRUE(dao.Cumplir(sin, 0));
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", sin), "Cumplida");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE CONCEPTO = 'Pago Proveedores' AND NOMBREPRODUCTO = 'Pago Proveedores'"), "0");

    db().Ejecutar("DELETE FROM COMUNICACIONES");
    A(22, 0, 0);
    // The invoice number goes to DETALLE of the journal row, while IDFACTURA keeps the
    // reservation's number; ReversarReserva is later given 345, not id.
    ASSERT_TRUE(dao.Cumplir(id, 345));
    EXPECT_EQ(Depositos(id), (QStringList{"Efectivo:-20000:Cancelado", "Tarjeta:-30000:Cancelado"}));
    // Each part settled under the means it was paid in: card money as card.
    EXPECT_EQ(Filas("SELECT ESPECIE, FECHAPAGO FROM CXPG WHERE IDFACTURA = ? ORDER BY IDCOMANDA", QString::number(id)),
              (QStringList{"Efectivo|2024-03-05", "Tarjeta|2024-03-05"}));
    // A single row takes the whole deposit out, 20000 + 30000 as -50000, under its own ESPECIE
    // Reservas rather than one row per means.
    const long long movimiento = UltimoId("ComanCyG");
    EXPECT_EQ(Filas("SELECT IDMESA, NOMBREPRODUCTO, CONCEPTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, DETALLE, ESPECIE, ESTADO, "
                    "IDFACTURA FROM ComanCyG WHERE IDCOMANDA = ?",
                    movimiento),
              QStringList{QString("88|Abonos Clientes|Abonos Clientes|1|-50000|2024-03-05|22:00:00|CENTRAL RESERVAS 1|345|"
                                  "Reservas|Cancelado|%1")
                              .arg(id)});
    const QStringList salida = Salida();
    ASSERT_EQ(salida.size(), 3);
    EXPECT_EQ(salida[2], Esperada(9, "A", Copia("ComanCyG", movimiento)));

    // A second fulfilment would take the deposit out of the till again.
    EXPECT_FALSE(dao.Cumplir(id, 346));
    EXPECT_FALSE(dao.Cumplir(99, 0));
    EXPECT_EQ(Salida(), salida);

    EXPECT_FALSE(dao.ReversarReserva(999));
    ASSERT_TRUE(dao.ReversarReserva(345));
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS WHERE IDCODIGO = ?", id), "Pendiente");
    EXPECT_EQ(Filas("SELECT ESTADO, ESPECIE, FECHAPAGO FROM CXPG WHERE IDFACTURA = ?", QString::number(id)),
              (QStringList{"Pendiente||", "Pendiente||"}));
    // The -50000 row is deleted, not offset by a positive one, so the two original receipts
    // remain.
    EXPECT_EQ(Caja(id), (QStringList{"20000", "30000"}));
    EXPECT_EQ(Salida().size(), 6);
    // The deletion is the first message of the reversal. Cutting the fixed-length prefix off the
    // earlier addition leaves the row's text, which the deletion must repeat unchanged.
    EXPECT_EQ(Salida()[3], Esperada(9, "E", salida[2].mid(QString("9|A|000000000000000|").size())));
    EXPECT_FALSE(dao.ReversarReserva(345));
}

TEST_F(ReservasTest, AFulfilmentThatFailsChangesNothing) {
    const long long id = Reservar(20000, 0, 0);
    // Installed after Reservar, which inserts into ComanCyG itself and would be refused.
    RechazarEscrituras("ComanCyG", "INSERT");
    EXPECT_THROW(dao.Cumplir(id, 1), plataforma::ErrorBD);
    EXPECT_EQ(Texto("SELECT ESTADO FROM RESERVAS"), "Pendiente");
    EXPECT_EQ(Depositos(id), QStringList{"Efectivo:-20000:Pendiente"});
}

TEST_F(ReservasTest, ReservedDaysOfAMonth) {
    EXPECT_EQ(dao.ListaResevas(3, 2024), QStringList{""});
    // Two reservations on the 3rd give one entry, and the days come sorted though the 20th was
    // registered first. 1 April 2024 and 5 March 2023 fall out because both the month and the year
    // are compared.
    Reservar(0, 0, 0, QDate(2024, 3, 20));
    Reservar(0, 0, 0, QDate(2024, 3, 3));
    Reservar(0, 0, 0, QDate(2024, 3, 3));
    Reservar(0, 0, 0, QDate(2024, 4, 1));
    Reservar(0, 0, 0, QDate(2023, 3, 5));
    EXPECT_EQ(dao.ListaResevas(3, 2024), (QStringList{"2024/03/03", "2024/03/20"}));
    EXPECT_EQ(dao.ListaResevas(12, 2024), QStringList{""});
}

TEST_F(ReservasTest, TheListsOfADay) {
    const long long a = Reservar(0, 0, 0, QDate(2024, 3, 5), "21:00");
    const long long b = Reservar(5000, 0, 0, QDate(2024, 3, 5), "19:30");
    Reservar(0, 0, 0, QDate(2024, 3, 6), "19:30");
    ASSERT_TRUE(dao.Cumplir(a, 0));
    // Passing true leaves out the fulfilled 21:00 reservation and returns a shorter set of columns
    // without the hour; false returns both states, ordered by hour. The date is accepted as
    // dd/MM/yyyy or yyyy-MM-dd.
    EXPECT_EQ(FilasDe(dao.ConsultarDia("05/03/2024", true)),
              QStringList{QString("%1|Peña D'Ávila|5000|Cumpleaños 'sorpresa'|Terraza 'ñ'|2024-03-05").arg(b)});
    auto todas = dao.ConsultarDia("2024-03-05", false);
    EXPECT_EQ(todas.FieldName(3), "hora");
    EXPECT_EQ(FilasDe(todas), (QStringList{QString("%1|Peña D'Ávila|300 'ñ'|19:30|4|5000|Cumpleaños 'sorpresa'|Terraza 'ñ'|"
                                                   "Efectivo|Pendiente").arg(b),
                                           QString("%1|Peña D'Ávila|300 'ñ'|21:00|4|0|Cumpleaños 'sorpresa'|Terraza 'ñ'|"
                                                   "Ninguno|Cumplida").arg(a)}));
    EXPECT_TRUE(dao.ContadorReservasDia("06/03/2024"));
    EXPECT_FALSE(dao.ContadorReservasDia("07/03/2024"));
    EXPECT_TRUE(dao.ContadorReservasDia("05/03/2024"));
    EXPECT_THROW(dao.ConsultarDia("ayer", true), plataforma::ErrorBD);
}

TEST_F(ReservasTest, RegisteredTodayAndStillPending) {
    // Reserved for the 12th but registered on the 5th: RegistroDia goes by the registration date,
    // so it is found under 05/03/2024.
    const long long id = Reservar(30000, 0, 0, QDate(2024, 3, 12));
    auto hoy = dao.RegistroDia("05/03/2024");
    ASSERT_EQ(hoy.size(), 1u);
    EXPECT_EQ(hoy[0].idCodigo, id);
    EXPECT_EQ(hoy[0].AbonoEfectivo, Moneda(30000));
    EXPECT_EQ(hoy[0].AbonoTarjeta, Moneda());
    // Reservations registered on the current working day are left out of SinCumplir; this one
    // appears once the day moves to the 6th.
    EXPECT_TRUE(dao.SinCumplir().empty());
    Estado().FechaSistema = QDate(2024, 3, 6);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    ASSERT_EQ(dao.SinCumplir().size(), 1u);
    EXPECT_TRUE(dao.RegistroDia("06/03/2024").empty());
}

TEST_F(ReservasTest, TheDayListSplitsEveryDepositByItsRows) {
    const long long mixta = Reservar(10000, 20000, 0);
    // This keeps the deposit and adds to it, giving three rows: 10000 and 5000 cash plus 20000
    // card. The lists must add the cash rows to 15000 and still return the reservation once.
    dao.ModificarReserva(mixta, cliente, QDate(2024, 3, 15), "19:30", 4, "", "", true, Moneda(5000), Moneda(), Moneda());
    const long long consignada = Reservar(0, 0, 40000);
    struct Caso {
        long long id;
        int efectivo, tarjeta, consignacion;
    } casos[] = {{mixta, 15000, 20000, 0}, {consignada, 0, 0, 40000}};
    const auto hoy = dao.RegistroDia("05/03/2024");
    Estado().FechaSistema = QDate(2024, 3, 6);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    const auto pendientes = dao.SinCumplir();
    for (const auto& lista : {hoy, pendientes}) {
        ASSERT_EQ(lista.size(), 2u);
        for (const auto& k : casos) {
            const auto r = std::find_if(lista.begin(), lista.end(), [&](const clsReserva& x) { return x.idCodigo == k.id; });
            ASSERT_NE(r, lista.end());
            EXPECT_EQ(r->AbonoEfectivo, Moneda(k.efectivo)) << k.id;
            EXPECT_EQ(r->AbonoTarjeta, Moneda(k.tarjeta)) << k.id;
            EXPECT_EQ(r->AbonoConsignacion, Moneda(k.consignacion)) << k.id;
        }
    }
}

TEST_F(ReservasTest, ThePendingListKeepsEveryRowTiedWithTheFifteenth) {
    // Newest registration days come first and the cut falls at the fifteenth row, extended by the
    // rows of the same day. With 14 from yesterday and 10 from the day before, the fifteenth
    // belongs to the older day, so its ten all enter: 24. With 15 and 10 the fifteenth is
    // yesterday's last, so the older day stays out: 15. Fewer than fifteen are listed whole: 3 + 2
    // = 5.
    struct Caso {
        int ayer, antier;
        size_t lista;
    } casos[] = {{20, 0, 20}, {10, 10, 20}, {14, 10, 24}, {15, 10, 15}, {3, 2, 5}};
    for (const auto& k : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(k.ayer).arg(k.antier).toStdString());
        db().Ejecutar("DELETE FROM RESERVAS");
        Estado().FechaSistema = QDate(2024, 3, 3);
        FijarDiaDeTrabajo(db(), Estado().FechaSistema);
        for (int i = 0; i < k.antier; ++i) Reservar(0, 0, 0);
        Estado().FechaSistema = QDate(2024, 3, 4);
        FijarDiaDeTrabajo(db(), Estado().FechaSistema);
        for (int i = 0; i < k.ayer; ++i) Reservar(0, 0, 0);
        Estado().FechaSistema = QDate(2024, 3, 5);
        FijarDiaDeTrabajo(db(), Estado().FechaSistema);
        // One registered today must not raise the count.
        Reservar(0, 0, 0);
        EXPECT_EQ(dao.SinCumplir().size(), k.lista);
    }
}

TEST_F(ReservasTest, TodaysSummaryAndCount) {
    EXPECT_EQ(dao.getDetalleHoy(), "Las Reservas para hoy son :\r\n");
    EXPECT_EQ(dao.getNumReservasHoy(), 0);
    cliente.Nombre = "Ana Maria Gomez";
    dao.RegistrarReserva(cliente, QDate(2024, 3, 5), "19:30", 4, "", "Cumpleaños", Moneda(), Moneda(), Moneda());
    // Fulfilled below, yet it stays in both results: the summary and the count go by date and
    // hour, not by state.
    const long long cumplida = dao.RegistrarReserva(cliente, QDate(2024, 3, 5), "10:30", 2, "", "", Moneda(), Moneda(), Moneda());
    dao.Cumplir(cumplida, 0);
    dao.RegistrarReserva(cliente, QDate(2024, 3, 5), "10:29:59", 2, "", "", Moneda(), Moneda(), Moneda());
    dao.RegistrarReserva(cliente, QDate(2024, 3, 6), "23:00", 2, "", "", Moneda(), Moneda(), Moneda());
    EXPECT_EQ(dao.getDetalleHoy(), "Las Reservas para hoy son :\r\n"
                                   "\r\n10:29:59   Ana Maria      2 Personas  "
                                   "\r\n10:30   Ana Maria      2 Personas  "
                                   "\r\n19:30   Ana Maria      4 Personas  Cumpleaños");
    struct Caso {
        int h, m, s, cuantas;
    } casos[] = {{10, 29, 59, 3}, {10, 30, 0, 2}, {10, 30, 1, 1}, {19, 30, 0, 1}, {19, 30, 1, 0}};
    // The count takes reservations from the current time on, including one at exactly that time:
    // at 10:30:00 two remain (10:30 and 19:30), one second later one. A plain text comparison
    // would place 10:30 before 10:30:00 and lose it, so hours stored with and without seconds must
    // compare as times.
    for (const auto& k : casos) {
        A(k.h, k.m, k.s);
        EXPECT_EQ(dao.getNumReservasHoy(), k.cuantas) << k.h << ":" << k.m << ":" << k.s;
    }
}

} // namespace
