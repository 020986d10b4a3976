// The cash hand-over log: the figures written, the rows and their outbox copies, the e-mail
// notice, and a hand-over as one transaction that only one station records first.
#include "cashoffice/DAO_EntrEfectivo.h"
#include "fixtures/Intercambio.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "fixtures/DiaNegocio.h"
#include "orders/DAO_Comandas.h"
#include "base/SesionUsuarioBase.h"
#include "session/clsUsuario.h"
#include "platform/ErrorBD.h"
#include "base/LimiteErrores.h"
#include "fixtures/MotorRespuestaPerdida.h"

namespace {

class EntrEfectivoTest : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        // A station that exchanges with a server: what it writes is queued for it.
        EstacionConIntercambio(db());
        // The log names the session user, as the program sees it from the data folders.
        InstalarSesionEnBase();
        fecha = FechaDeTrabajo().FechaSistema;
        db().Ejecutar(QStringLiteral("UPDATE Comandas SET VALOR = 100000 WHERE NOMBREPRODUCTO = ?"), DAO_Comandas::RegistroControl());
    }
    // A row of the open day in Comandas.
    void Comanda(const QString& nombre, const QString& especie, Moneda valor, const QString& hora,
                 const QString& concepto = QStringLiteral("Caja Recibido"), const QString& estado = QStringLiteral("Pagado")) {
        db().Ejecutar(QStringLiteral("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, CONCEPTO, ESTADO, "
                                     "ESPECIE) VALUES ('M1', ?, 1, ?, ?, ?, ?, ?, ?)"),
                      nombre, valor, fecha, hora, concepto, estado, especie);
    }
    // A row of the open day in the purchase journal.
    void Diario(const QString& concepto, const QString& especie, Moneda valor, const QString& estado = QStringLiteral("Cancelado"),
                const QString& hora = QStringLiteral("09:00:00")) {
        db().Ejecutar(QStringLiteral("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESPECIE, "
                                     "ESTADO, IDFACTURA, CONCEPTO) VALUES ('0', 'x', 1, ?, ?, ?, 'Ana', ?, ?, '5', ?)"),
                      valor, fecha, hora, especie, estado, concepto);
    }
    // A day with something of every figure; the opening cash is 100.000.
    void DiaCompleto() {
        Comanda(QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), Moneda(-30000), QStringLiteral("00:00:30"));
        Comanda(QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), Moneda(-20000), QStringLiteral("12:00:00"));
        Comanda(QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), Moneda(-15000), QStringLiteral("12:10:00"));
        Comanda(QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), Moneda(-2000), QStringLiteral("12:00:00"));
        Comanda(QStringLiteral("Valor recibido propinas"), QStringLiteral("Tarjeta"), Moneda(-1000), QStringLiteral("12:10:00"));
        Comanda(QStringLiteral("Arepa"), {}, Moneda(8000), QStringLiteral("13:00:00"), QStringLiteral("Ventas"), QStringLiteral("Pendiente"));
        Diario(QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), Moneda(5000), QStringLiteral("Cancelado"),
               QStringLiteral("00:00:10"));
        Diario(QStringLiteral("Compras y Gastos"), QStringLiteral("Tarjeta"), Moneda(3000));
        Diario(QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), Moneda(-10000));
        // 4.000 of third parties' cash: a supplier paid and a stylist's advance, counted alike.
        Diario(QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), Moneda(-2500));
        Diario(QStringLiteral("Anticipos Empleados"), QStringLiteral("Efectivo"), Moneda(-1500));
        Diario(QStringLiteral("Pago Proveedores"), QStringLiteral("Cheque"), Moneda(-6000));
    }
    void TearDown() override {
        InstalarSesionUsuario(nullptr);
        PruebaDiaNegocio::TearDown();
    }
    std::vector<RegEntrega> Filas() { return dao.historialEntregas(fecha); }
    long long Contar(const QString& desde) {
        return db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + desde).Entero(QStringLiteral("n"));
    }
    static EntregaCaja Conteo(std::vector<LineaEntrega> lineas, const QString& aprueba = {}, bool primera = false) {
        EntregaCaja e;
        e.lineas = std::move(lineas);
        e.aprueba = aprueba;
        e.primera = primera;
        return e;
    }

    QDate fecha;
    DAO_EntrEfectivo dao;
};

TEST_F(EntrEfectivoTest, AHandOverWritesTheLinesThenTheSixteenFiguresInOrder) {
    DiaCompleto();
    ASSERT_EQ(dao.RegistrarEntregaCompleta(Conteo({{50000, 2}, {20000, 1}, {1000, 3}}, QStringLiteral("Ana"))),
              ResultadoEntrega::Registrada);
    // Expected cash: 100.000 + 50.000 - 5.000 - 10.000 - 4.000 + 2.000 (cash tips) = 133.000;
    // counted 123.000. The sale and the purchase of minute 0 count: midnight is the day's start.
    const struct {
        const char* concepto;
        int valor;
    } esperadas[] = {
        {"50000", 100000}, {"20000", 20000}, {"1000", 3000},
        {"Saldo Inicial", 100000}, {"Total Ventas Efectivo", 50000}, {"Total Ventas Tarjeta", 15000},
        {"Ventas por Facturar", 8000}, {"Propinas Efectivo", 2000}, {"Propinas Tarjeta", 1000},
        {"Compras y Gastos Efectivo", 5000}, {"Compras y Gastos Tarjeta", 3000}, {"Total Compras y Gastos", 8000},
        {"Total Traslados", -10000}, {"Pago Proveedores Efectivo", -4000}, {"Pago Proveedores Cheque", -6000},
        {"Saldo Registrado", 123000}, {"Saldo actual", 133000}, {"Diferencia", -10000}, {"Observaciones", 0},
    };
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), std::size(esperadas));
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].concepto);
        EXPECT_EQ(filas[i].Concepto, QString::fromUtf8(esperadas[i].concepto));
        EXPECT_EQ(filas[i].Valor, Moneda(esperadas[i].valor));
        EXPECT_EQ(filas[i].Responsable, QStringLiteral("Cajero Día"));
        EXPECT_EQ(filas[i].Hora, QStringLiteral("10:30:00"));
        if (i + 1 < filas.size()) {
            EXPECT_EQ(filas[i].Aprueba, QStringLiteral("Ana"));
        }
    }
    EXPECT_EQ(db().Query(QStringLiteral("SELECT Cantidad FROM EntrEfectivo WHERE Concepto = '1000'")).Entero(QStringLiteral("Cantidad")), 3);
    // Each row has its own copy for the central server, and the opening cash stays.
    EXPECT_EQ(Contar(QStringLiteral("COMUNICACIONES WHERE TABLA = 18 AND SERVICIO = 2 AND FUNCION = 'A' AND "
                                    "DESTINO = '000000000000000'")),
              19);
    EXPECT_EQ(DAO_Comandas(db()).saldoInicial(), Moneda(100000));
}

TEST_F(EntrEfectivoTest, EdgeCasesOfTheSummaryRows) {
    const QString larga = QStringLiteral("  ") + QString(160, u'x') + QStringLiteral("  ");
    struct Caso {
        const char* nombre;
        QString observaciones;
        QString aprobador;
        QString observacionGuardada;
    } casos[] = {
        {"blank comment, first hand-over", QStringLiteral("   "), {}, {}},
        {"long comment is cut", larga, QStringLiteral("Ana"), QString(149, u'x')},
        {"short comment is trimmed", QStringLiteral(" faltan monedas "), QStringLiteral("Luis"), QStringLiteral("faltan monedas")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
        EntregaCaja e = Conteo({}, k.aprobador);
        e.observaciones = k.observaciones;
        dao.RegistrarEntregaCompleta(e);
        const auto filas = Filas();
        // No counted lines still gives the sixteen rows, each copied; a figure without rows is 0.
        ASSERT_EQ(filas.size(), 16u);
        EXPECT_EQ(Contar(QStringLiteral("COMUNICACIONES WHERE TABLA = 18")), 16);
        for (size_t i = 0; i < 15; ++i) EXPECT_EQ(filas[i].Aprueba, k.aprobador);
        EXPECT_EQ(filas[1].Valor, Moneda());   // no cash sales
        EXPECT_EQ(filas[5].Valor, Moneda());   // no card tips
        EXPECT_EQ(filas[11].Valor, Moneda());  // no cheque movements
        EXPECT_EQ(filas[13].Valor, Moneda(100000));
        EXPECT_EQ(filas[14].Valor, Moneda(-100000));
        EXPECT_EQ(filas[15].Aprueba, k.observacionGuardada);
    }
}

TEST_F(EntrEfectivoTest, TheEmailNoticeLeavesTheCashTipsOutAndCarriesTheWholeComment) {
    DiaCompleto();
    const QString comentario = QStringLiteral(" ") + QString(200, u'c');
    for (bool conCorreo : {false, true}) {
        SCOPED_TRACE(conCorreo);
        db().Ejecutar(QStringLiteral("DELETE FROM COMUNICACIONES"));
        SegundaConfiguracion().EmailEntregaDeCaja = conCorreo;
        EntregaCaja e = Conteo({{50000, 2}, {20000, 1}, {1000, 3}}, QStringLiteral("Ana"));
        e.observaciones = comentario;
        dao.RegistrarEntregaCompleta(e);
        EXPECT_EQ(Contar(QStringLiteral("COMUNICACIONES WHERE SERVICIO = 4")), conCorreo ? 1 : 0);
    }
    // The notice is the last row queued: after the nineteen row copies.
    auto rs = db().Query(QStringLiteral("SELECT SERVICIO, TABLA, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5 FROM COMUNICACIONES ORDER BY ID DESC"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Entero(QStringLiteral("SERVICIO")), 4);
    EXPECT_EQ(rs.Entero(QStringLiteral("TABLA")), 18);
    // 131.000 expected without the 2.000 of cash tips; the rows say 133.000.
    EXPECT_EQ(rs.Texto(QStringLiteral("CAMPO1")), DAO_Comunicaciones::TextoCampo(Moneda(131000).aVariant()));
    EXPECT_EQ(rs.Texto(QStringLiteral("CAMPO2")), DAO_Comunicaciones::TextoCampo(Moneda(123000).aVariant()));
    EXPECT_EQ(rs.Texto(QStringLiteral("CAMPO3")), DAO_Comunicaciones::TextoCampo(Moneda(-8000).aVariant()));
    EXPECT_EQ(rs.Texto(QStringLiteral("CAMPO4")), comentario);
    EXPECT_EQ(rs.Texto(QStringLiteral("CAMPO5")), QStringLiteral("Cajero Día"));
}

TEST_F(EntrEfectivoTest, AnErrorAfterTheFifthRowLeavesNoHandOverRows) {
    DiaCompleto();
    SegundaConfiguracion().EmailEntregaDeCaja = true;
    RechazarEscrituras(QStringLiteral("EntrEfectivo"), QStringLiteral("INSERT"), QStringLiteral("NEW.Concepto = 'Ventas por Facturar'"));
    EntregaCaja e = Conteo({{50000, 2}, {20000, 1}, {1000, 3}}, {}, true);
    e.actualizarSaldo = true;
    EXPECT_THROW(dao.RegistrarEntregaCompleta(e), plataforma::ErrorBD);
    EXPECT_EQ(Contar(QStringLiteral("EntrEfectivo")), 0);
    EXPECT_EQ(Contar(QStringLiteral("COMUNICACIONES")), 0);
    EXPECT_EQ(DAO_Comandas(db()).saldoInicial(), Moneda(100000));
}

TEST_F(EntrEfectivoTest, AFirstHandOverRewritesTheOpeningCashOnlyWhenConfigured) {
    for (bool actualizar : {false, true}) {
        SCOPED_TRACE(actualizar);
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        EntregaCaja e = Conteo({{10000, 4}}, {}, true);
        e.actualizarSaldo = actualizar;
        ASSERT_EQ(dao.RegistrarEntregaCompleta(e), ResultadoEntrega::Registrada);
        EXPECT_EQ(DAO_Comandas(db()).saldoInicial(), Moneda(actualizar ? 40000 : 100000));
    }
    // A station that believed it was first, once the date has rows, records nothing.
    const auto antes = Contar(QStringLiteral("EntrEfectivo"));
    EntregaCaja e = Conteo({{50000, 1}}, {}, true);
    e.actualizarSaldo = true;
    EXPECT_EQ(dao.RegistrarEntregaCompleta(e), ResultadoEntrega::OtraPrimera);
    EXPECT_EQ(Contar(QStringLiteral("EntrEfectivo")), antes);
    EXPECT_EQ(DAO_Comandas(db()).saldoInicial(), Moneda(40000));
}

TEST_F(EntrEfectivoTest, TwoStationsRecordingTheFirstHandOverAtOnceGiveOne) {
    for (int ronda = 0; ronda < 3; ++ronda) {
        SCOPED_TRACE(ronda);
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        const auto r = EnEstaciones(ruta(), 2, 1, [](clsConnAdmin& c, int estacion, int) -> qint64 {
            DAO_EntrEfectivo dao(c);
            // The day totals read the station's shared connection; each station brings its own.
            dao.setFuenteCifras([] { return CifrasEntrega{}; });
            EntregaCaja e;
            e.lineas = {{20000, estacion + 1}};
            e.primera = true;
            e.actualizarSaldo = true;
            return dao.RegistrarEntregaCompleta(e) == ResultadoEntrega::Registrada ? 1 : 0;
        });
        ASSERT_TRUE(r.errores.isEmpty()) << r.errores.join(u'\n').toStdString();
        ASSERT_EQ(r.valores.size(), 2);
        EXPECT_EQ(r.valores[0] + r.valores[1], 1);
        EXPECT_EQ(Contar(QStringLiteral("EntrEfectivo WHERE Concepto = 'Saldo Inicial'")), 1);
        EXPECT_EQ(Contar(QStringLiteral("EntrEfectivo")), 17);
    }
}

TEST_F(EntrEfectivoTest, ReadersOfTheWorkingDate) {
    // Nothing yet: no history, midnight as the last time, the opening cash for any time, 0 in the till.
    EXPECT_TRUE(Filas().empty());
    EXPECT_EQ(dao.UltimaHora(), QStringLiteral("00:00:00"));
    EXPECT_EQ(dao.saldoHora(QStringLiteral("10:30:00")), Moneda(100000));
    EXPECT_EQ(dao.saldoEntrega(), Moneda());
    // The computer is already on the next day; the rows belong to the open working date.
    Reloj::Fijar(QDateTime(fecha.addDays(1), QTime(0, 20, 5)));
    dao.RegistrarEntregaCompleta(Conteo({{5000, 3}}, {}, true));
    EXPECT_EQ(Filas().size(), 17u);
    EXPECT_TRUE(dao.historialEntregas(fecha.addDays(1)).empty());
    EXPECT_EQ(dao.UltimaHora(), QStringLiteral("00:20:05"));
    EXPECT_EQ(dao.saldoHora(QStringLiteral("00:20:05")), Moneda(15000));
    EXPECT_EQ(dao.saldoHora(QStringLiteral("00:20:06")), Moneda(100000));
    EXPECT_TRUE(respondedor().registros.empty());
}

// The reply to the hand-over's COMMIT is lost: what the server kept is looked up. Kept, the
// hand-over is done and nothing is said; dropped, the retry the boundary offers records it once.
TEST_F(EntrEfectivoTest, AHandOverWhoseCommitReplyWasLostIsCheckedAndStoredOnce) {
    using Perdida = MotorRespuestaPerdida::Perdida;
    for (const Perdida p : {Perdida::Guardada, Perdida::NoGuardada}) {
        SCOPED_TRACE(p == Perdida::Guardada ? "guardada" : "no guardada");
        db().Ejecutar(QStringLiteral("DELETE FROM EntrEfectivo"));
        auto motor = std::make_shared<MotorRespuestaPerdida>(db().motor());
        clsConnAdmin red(motor, ruta());
        motor->proxima = p;
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        ResultadoEntrega r = ResultadoEntrega::OtraPrimera;
        const bool ok = LimiteErrores::Ejecutar(QStringLiteral("FrmEntregaDCaja"), QStringLiteral("Registrar"), [&] {
            r = DAO_EntrEfectivo(red).RegistrarEntregaCompleta(Conteo({{50000, 2}}, QStringLiteral("Ana")));
        });
        EXPECT_TRUE(ok) << respondedor().Textos().join(u'|').toStdString();
        EXPECT_EQ(r, ResultadoEntrega::Registrada);
        EXPECT_EQ(motor->perdidas, 1);
        EXPECT_EQ(Filas().size(), 17u) << "one line and the sixteen figures, once";
        EXPECT_EQ(Contar(QStringLiteral("EntrEfectivo WHERE Concepto = 'Observaciones'")), 1);
        // Kept: nothing to say. Dropped: the retry was offered, and it was safe.
        EXPECT_EQ(respondedor().registros.size(), p == Perdida::Guardada ? 0u : 1u);
    }
}


// A delivery fee paid in cash is in the till, as the cash office counts it: the hand-over's
// expected cash takes it, and lists the fee on a row of its own; one paid by card is not cash.
TEST_F(EntrEfectivoTest, ADeliveryFeePaidInCashIsInTheExpectedCash) {
    DiaCompleto();
    Comanda(QStringLiteral("Valor recibido domicilio"), QStringLiteral("Efectivo"), Moneda(-3000), QStringLiteral("13:30:00"));
    Comanda(QStringLiteral("Valor recibido domicilio"), QStringLiteral("Tarjeta"), Moneda(-2000), QStringLiteral("13:40:00"));
    ASSERT_EQ(dao.RegistrarEntregaCompleta(Conteo({{50000, 2}, {20000, 1}}, QStringLiteral("Ana"))), ResultadoEntrega::Registrada);
    const auto fila = [&](const char* concepto) {
        for (const auto& f : Filas())
            if (f.Concepto == QString::fromUtf8(concepto)) return f.Valor;
        ADD_FAILURE() << "no row " << concepto;
        return Moneda();
    };
    EXPECT_EQ(fila("Domicilios Efectivo"), Moneda(3000));
    EXPECT_EQ(fila("Saldo actual"), Moneda(136000));
    EXPECT_EQ(fila("Diferencia"), Moneda(120000 - 136000));
}

} // namespace
