// The tablet relay's cycle: tablet tickets, delivery pre-bills in two copies recorded once,
// deletions as one unit with their voucher, and a cycle that keeps polling after a failure.
#include "../orders/PruebaPeriferia.h"

#include "link/FrmPDA.h"
#include "orders/DAO_Comandas.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "base/Reloj.h"
#include "base/UnidadDelDia.h"
#include "platform/ErrorBD.h"

#include <algorithm>
#include <map>

#include <gmock/gmock.h>

namespace {

// Records each print; a printer can be made to fail, or to start a nested tick.
class ImpresionRelayFalsa : public ImpresionRelay {
public:
    QStringList llamadas;
    bool fallaComanda = false, fallaPreFactura = false, fallaVale = false;
    std::function<void()> durante;
    bool ComandaFactura(const QString& mesa, QString& mesero) override {
        llamadas << QStringLiteral("Comanda|%1|%2").arg(mesa, mesero);
        if (durante) durante();
        return !fallaComanda;
    }
    bool PreFactura(const QString& mesa, double descuento) override {
        llamadas << QStringLiteral("PreFactura|%1|%2").arg(mesa).arg(descuento);
        return !fallaPreFactura;
    }
    bool valeAnulacion(double cantidad, const QString& producto, const QString& mesa, const QString& mesero,
                       const QString& hora, const QString& negocio) override {
        llamadas << QStringLiteral("Vale|%1|%2|%3|%4|%5|%6").arg(cantidad).arg(producto, mesa, mesero, hora, negocio);
        return !fallaVale;
    }
};

class Relay : public PruebaPeriferia {
protected:
    void SetUp() override {
        PruebaPeriferia::SetUp();
        // The product, the waiter and the side dish the tablet lines name: the relay takes no
        // line of an unknown one.
        dia().Producto("101", "Hamburguesa", 15000);
        db().Ejecutar("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE, NICK) VALUES (31, 3, 'Pedro', 'pedro')");
        db().Ejecutar("INSERT INTO RZS (IDPRODUCTO, PRODUCTO, IDINSUMO, INSUMO, CANTIDAD, TIPO) "
                      "VALUES ('101', 'Hamburguesa', '901', 'Papas', 1, 'VARIABLE')");
        logica_ = std::make_unique<LogicaFrmPDA>(db(), imp);
    }
    LogicaFrmPDA& relay() { return *logica_; }
    // A line with its print flag.
    qint64 LineaMarcada(const QString& mesa, const QString& nombre, const QString& marca, double cantidad = 1) {
        const qint64 id = Linea(mesa, "101", nombre, cantidad, Moneda(15000));
        db().Ejecutar("UPDATE Comandas SET IMPRM = ? WHERE IDCOMANDA = ?", marca, id);
        return id;
    }
    void Acompanamiento(qint64 id, const QString& nombre) {
        db().Ejecutar("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD, CODPRODUCTO, CODINSUMO, COSTO) "
                      "VALUES (?, 'Hamburguesa', ?, 1, '101', '901', 0)",
                      id, nombre);
    }
    // The pre-bill request of a delivery account, as the tablet side leaves it.
    void PedirPreCuenta(const QString& mesa) {
        db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CONCEPTO, IMPRM) VALUES (?, 'Impresion Cuenta', 'Impresion', 'X')", mesa);
    }
    long long Marcas(const QString& mesa) {
        return Contar(db(), "Comandas WHERE IDMESA = ? AND NOMBREPRODUCTO = 'Impresion Cuenta'", {mesa});
    }
    // Outbox rows as "SERVICIO|TABLA|FUNCION|CAMPO1".
    QStringList SalidaCompleta() {
        return Filas("SELECT SERVICIO, TABLA, FUNCION, CAMPO1 FROM COMUNICACIONES ORDER BY ID", {"SERVICIO", "TABLA", "FUNCION", "CAMPO1"});
    }

    ImpresionRelayFalsa imp;
    std::unique_ptr<LogicaFrmPDA> logica_;
};

TEST_F(Relay, TabletLinesPrintOnlyOnTheStationThatPrintsOrderTickets) {
    for (const auto& [modo, esperadas, marcasQuedan] : std::vector<std::tuple<QString, QStringList, long long>>{
             {"Impresora", {"Comanda|12|Pedro", "Comanda|14|Pedro"}, 2},
             {"Pantalla", {}, 2},
         }) {
        SCOPED_TRACE(modo.toStdString());
        db().Ejecutar("DELETE FROM Comandas WHERE IMPRM = 'C'");
        imp.llamadas.clear();
        Estado().ModoImpresionComanda = modo;
        LineaMarcada("14", "Hamburguesa", "C");
        LineaMarcada("12", "Hamburguesa", "C");
        EXPECT_TRUE(relay().Ciclo());
        EXPECT_EQ(imp.llamadas, esperadas);
        // The flags are the printer's to clear; the fake clears none.
        EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'C'"), marcasQuedan);
    }
}

TEST_F(Relay, DeliveryPreBillPrintsTicketsThenTwoCopiesRecordedOnce) {
    Linea("2005", "101", "Hamburguesa", 1, Moneda(15000));
    PedirPreCuenta("2005");
    PedirPreCuenta("3000");
    PedirPreCuenta("1999");
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_EQ(imp.llamadas, QStringList({"Comanda|2005|Pedro", "PreFactura|2005|0", "PreFactura|2005|0"}));
    EXPECT_EQ(Marcas("2005"), 2);  // the request and one record of the print
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'X' AND IDMESA = '2005'"), 0);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'X'"), 2);  // 3000 and 1999 are no delivery accounts
    imp.llamadas.clear();
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_TRUE(imp.llamadas.isEmpty());
}

TEST_F(Relay, FailedPreBillIsNotRecordedAndPollingGoesOn) {
    Linea("2007", "101", "Hamburguesa", 1, Moneda(15000));
    PedirPreCuenta("2007");
    imp.fallaPreFactura = true;
    EXPECT_FALSE(relay().Ciclo());
    EXPECT_FALSE(relay().Procesando());
    EXPECT_THAT(relay().UltimoError().toStdString(), ::testing::HasSubstr("Domicilio 2007"));
    EXPECT_EQ(Marcas("2007"), 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDMESA = '2007' AND OK > 1"), 0);
    imp.fallaPreFactura = false;
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_TRUE(relay().UltimoError().isEmpty());
}

TEST_F(Relay, DeletionQueuesAccompanimentsLineAndNoticeThenRemovesTheLine) {
    auto& e = Estado();
    e.ValeAnulacionComandas = true;
    e.EmailCorreccionComandas = true;
    const qint64 id = LineaMarcada("12", "Hamburguesa O'Neill", "E", 2);
    for (const QString a : {"Papas", "Ensalada", "Salsa"}) Acompanamiento(id, a);
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 0);
    const QStringList salida = SalidaCompleta();
    ASSERT_EQ(salida.size(), 5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(salida[i].startsWith("2|10|E|")) << salida[i].toStdString();
    EXPECT_EQ(salida[3], QString("2|6|E|%1").arg(id));
    EXPECT_EQ(salida[4], "4|6||Correccion Comanda");
    EXPECT_EQ(Filas("SELECT CAMPO2, CAMPO3 FROM COMUNICACIONES WHERE SERVICIO = 4", {"CAMPO2", "CAMPO3"}),
              QStringList({"12|Hamburguesa O'Neill"}));
    EXPECT_EQ(Filas("SELECT IDMESA, NOMBREPRODUCTO, CONCEPTO FROM CORRECCIONES WHERE CONCEPTO = 'Comanda Borrada'",
                    {"IDMESA", "NOMBREPRODUCTO", "CONCEPTO"}),
              QStringList({"12|Hamburguesa O'Neill|Comanda Borrada"}));
    EXPECT_EQ(imp.llamadas, QStringList({"Vale|-2|Hamburguesa O'Neill|12|Pedro|12:40:00|Cocina"}));
}

// A day closed at another station refuses the relay's writes: the tick stops at the first and
// says so in the refusal's own sentence once, not as a failure of each line; nothing is deleted
// or printed, and the lines wait for the station to move to the new day.
TEST_F(Relay, ADayClosedElsewhereEndsTheTickWithItsOwnSentence) {
    Estado().ValeAnulacionComandas = true;
    const qint64 a = LineaMarcada("12", "Hamburguesa", "E");
    const qint64 b = LineaMarcada("14", "Limonada", "E");
    FijarDiaDeTrabajo(db(), Estado().FechaSistema.addDays(1));
    EXPECT_FALSE(relay().Ciclo());
    const QString error = relay().UltimoError();
    EXPECT_THAT(error.toStdString(), ::testing::Not(::testing::HasSubstr("Eliminar comanda")));
    EXPECT_THAT(error.toStdString(), ::testing::Not(::testing::HasSubstr(";")));
    try {
        UnidadDelDia::DiaCerrado(Estado().FechaSistema.addDays(1));
    } catch (const plataforma::ErrorBD& e) {
        EXPECT_EQ(error, e.descripcion());
    }
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA IN (?, ?)", {a, b}), 2);
    EXPECT_TRUE(imp.llamadas.isEmpty());
    EXPECT_FALSE(relay().Procesando());
}

// A tablet's mark on a row that is not an unpaid line is refused once: the row stays as it
// was, its mark goes, and a pending line marked beside it is still deleted.
TEST_F(Relay, MarksOnRowsNotStillToPayAreRefusedOnceAndTheRowsStay) {
    const qint64 pagada = Linea("12", "101", "Hamburguesa", 1, Moneda(15000), {}, {}, "Cancelado", 40);
    const qint64 pendiente = LineaMarcada("12", "Limonada", "E");
    db().Ejecutar("UPDATE Comandas SET IMPRM = 'E' WHERE IDCOMANDA = ? OR NOMBREPRODUCTO = ?", pagada, DAO_Comandas::RegistroControl());
    for (int tick = 0; tick < 2; ++tick) EXPECT_TRUE(relay().Ciclo()) << relay().UltimoError().toStdString();
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {pagada}), 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE NOMBREPRODUCTO = ?", {DAO_Comandas::RegistroControl()}), 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {pendiente}), 0);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'E'"), 0);
    const QStringList rechazos =
        Filas("SELECT CONCEPTO FROM CORRECCIONES WHERE CONCEPTO LIKE 'Eliminación de tableta rechazada%' ORDER BY ID", {"CONCEPTO"});
    ASSERT_EQ(rechazos.size(), 2);
    EXPECT_TRUE(rechazos.contains(QString("Eliminación de tableta rechazada (cuenta 12, línea %1): la línea ya está pagada").arg(pagada)))
        << rechazos.join(" / ").toStdString();
    // The server hears of the deleted line only.
    EXPECT_EQ(Filas("SELECT CAMPO1 FROM COMUNICACIONES WHERE TABLA = 6 ORDER BY ID", {"CAMPO1"}), QStringList({QString::number(pendiente)}));
}

// A line the screens would not have written leaves the account naming itself; one written
// while another station closed the day waits, untouched, for the day the database is in.
TEST_F(Relay, ARefusedTabletLineLeavesTheAccountButNotWhileTheDayIsClosedElsewhere) {
    const qint64 mala = LineaMarcada("12", "Hamburguesa", "C");
    db().Ejecutar("UPDATE Comandas SET VALOR = 1e300 WHERE IDCOMANDA = ?", mala);
    const qint64 buena = LineaMarcada("12", "Hamburguesa", "C");
    FijarDiaDeTrabajo(db(), Estado().FechaSistema.addDays(1));
    EXPECT_FALSE(relay().Ciclo());
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA IN (?, ?)", {mala, buena}), 2);
    EXPECT_EQ(Contar(db(), "CORRECCIONES"), 0);
    FijarDiaDeTrabajo(db(), Estado().FechaSistema);
    EXPECT_TRUE(relay().Ciclo()) << relay().UltimoError().toStdString();
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {mala}), 0);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ? AND IMPRM = 'C'", {buena}), 1);
    EXPECT_EQ(Filas("SELECT IDMESA, CONCEPTO FROM CORRECCIONES", {"IDMESA", "CONCEPTO"}),
              QStringList({QString("12|Pedido de tableta rechazado (cuenta 12, línea %1): Valor: El valor está fuera del rango permitido "
                                   "(máximo $ 99.999.999.999).")
                               .arg(mala)}));
}

TEST_F(Relay, SwitchesDecideVoucherAndNoticeButNeverTheDeletion) {
    for (const auto& [vale, correo, vales, correos] : std::vector<std::tuple<bool, bool, int, int>>{
             {false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}}) {
        SCOPED_TRACE(QString("vale %1 correo %2").arg(vale).arg(correo).toStdString());
        db().Ejecutar("DELETE FROM COMUNICACIONES");
        imp.llamadas.clear();
        Estado().ValeAnulacionComandas = vale;
        Estado().EmailCorreccionComandas = correo;
        const qint64 id = LineaMarcada("9", "Limonada", "E");
        EXPECT_TRUE(relay().Ciclo());
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 0);
        EXPECT_EQ(imp.llamadas.size(), vales);
        EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE SERVICIO = 4"), correos);
        EXPECT_EQ(Contar(db(), "COMUNICACIONES WHERE TABLA = 6 AND FUNCION = 'E'"), 1);
    }
}

TEST_F(Relay, FailingVoucherPrinterKeepsTheLineWholeAndTheNextTickDeletesIt) {
    Estado().ValeAnulacionComandas = true;
    const qint64 id = LineaMarcada("12", "Hamburguesa", "E");
    Acompanamiento(id, "Papas");
    const QStringList antes = Foto(db());
    imp.fallaVale = true;
    EXPECT_FALSE(relay().Ciclo());
    EXPECT_FALSE(relay().Procesando());
    EXPECT_EQ(Foto(db()), antes);  // no audit row, no outbox row, the line still there
    imp.fallaVale = false;
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {id}), 0);
    EXPECT_EQ(Contar(db(), "CORRECCIONES WHERE CONCEPTO = 'Comanda Borrada'"), 1);
}

TEST_F(Relay, RefusedAuditRowRollsBackThatDeletionOnlyAndOthersGoOn) {
    const qint64 mala = LineaMarcada("12", "Limonada", "E");
    const qint64 buena = LineaMarcada("12", "Hamburguesa", "E");
    RechazarEscrituras("CORRECCIONES", "INSERT", "NEW.NOMBREPRODUCTO = 'Limonada'");
    EXPECT_FALSE(relay().Ciclo());
    EXPECT_THAT(relay().UltimoError().toStdString(), ::testing::HasSubstr(QString("Eliminar comanda %1").arg(mala).toStdString()));
    EXPECT_EQ(Filas("SELECT IMPRM FROM Comandas WHERE IDCOMANDA = ?", {"IMPRM"}, mala), QStringList({"E"}));
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {buena}), 0);
    EXPECT_EQ(Filas("SELECT CAMPO1 FROM COMUNICACIONES WHERE TABLA = 6 ORDER BY ID", {"CAMPO1"}), QStringList({QString::number(buena)}));
}

TEST_F(Relay, FailingTicketPrinterLeavesTheFlagAndPollingGoesOn) {
    Estado().ModoImpresionComanda = "Impresora";
    LineaMarcada("12", "Hamburguesa", "C");
    LineaMarcada("15", "Hamburguesa", "C");
    imp.fallaComanda = true;
    EXPECT_FALSE(relay().Ciclo());
    // Each account is tried: one failing printer holds up no other account.
    EXPECT_EQ(imp.llamadas, QStringList({"Comanda|12|Pedro", "Comanda|15|Pedro"}));
    EXPECT_FALSE(relay().Procesando());
    imp.fallaComanda = false;
    imp.llamadas.clear();
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_EQ(imp.llamadas.size(), 2);
}

TEST_F(Relay, ATickStartedWhileOneWorksDoesNothing) {
    Estado().ModoImpresionComanda = "Impresora";
    LineaMarcada("12", "Hamburguesa", "C");
    int anidados = 0;
    imp.durante = [&] {
        EXPECT_TRUE(relay().Procesando());
        relay().Ciclo();
        ++anidados;
    };
    EXPECT_TRUE(relay().Ciclo());
    EXPECT_EQ(anidados, 1);
    EXPECT_EQ(imp.llamadas.size(), 1);
    EXPECT_FALSE(relay().Procesando());
}

// A tick that comes while a unit of the connection is open (the closing lets timers run as it
// reports progress) does nothing inside it, fails nothing and undoes nothing of it; the first
// tick after the unit does the work, and a step that fails then loses only its own.
TEST_F(Relay, ATickInsideAnOpenUnitSkipsItsTurnAndTheNextOneDoesTheWork) {
    Estado().ValeAnulacionComandas = true;
    const qint64 mala = LineaMarcada("12", "Limonada", "E");
    const qint64 buena = LineaMarcada("14", "Hamburguesa", "E");
    RechazarEscrituras("CORRECCIONES", "INSERT", "NEW.NOMBREPRODUCTO = 'Limonada'");
    {
        auto unidad = db().Transaccion();
        db().Ejecutar("INSERT INTO MENSAJE (MENSAJE, PRIORIDAD) VALUES ('de la unidad', 1)");
        EXPECT_TRUE(relay().Ciclo());
        EXPECT_EQ(db().NivelesAbiertos(), 1);
        EXPECT_TRUE(imp.llamadas.isEmpty());
        EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA IN (?, ?)", {mala, buena}), 2);
        unidad.confirmar();
    }
    EXPECT_EQ(Contar(db(), "MENSAJE WHERE MENSAJE = 'de la unidad'"), 1);
    EXPECT_FALSE(relay().Ciclo());
    EXPECT_THAT(relay().UltimoError().toStdString(), ::testing::HasSubstr(QString("Eliminar comanda %1").arg(mala).toStdString()));
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {mala}), 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IDCOMANDA = ?", {buena}), 0);
    EXPECT_EQ(db().NivelesAbiertos(), 0);
}

TEST_F(Relay, AccountsFlaggedXAreListedAndTheirFlagsBlanked) {
    EXPECT_TRUE(relay().getMesasPorImprimir().isEmpty());
    LineaMarcada("7", "Hamburguesa", "X");
    const qint64 pagada = LineaMarcada("3", "Hamburguesa", "X");
    db().Ejecutar("UPDATE Comandas SET ESTADO = 'Cancelada' WHERE IDCOMANDA = ?", pagada);
    EXPECT_EQ(relay().getMesasPorImprimir(), QStringList({"3", "7"}));
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'X'"), 0);
}

TEST_F(Relay, VoidVoucherGoesToItsAreaPrinterOrReportsThatNoneTookIt) {
    auto captura = std::make_shared<RegistroCaptura>();
    InstalarFabricaDispositivos(FabricaCaptura(captura));
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{"Caja", "Cocina"}; }, "Caja");
    Estado().FechaSistemaTexto = "05/03/2024";
    Estado().ImpresorasArea = {RegImpresoraArea{"Cocina", "", "Cocina", 1, -1}};
    ImpresionRelayEstacion estacion;
    EXPECT_TRUE(estacion.valeAnulacion(-2, "Hamburguesa", "12", "Pedro", "12:40:00", "cocina"));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, "Cocina");
    const QString texto = captura->Texto();
    for (const char* linea : {"ANULADO !!!!", "2 HAMBURGUESA", "Nº MESA:   12", "Responsable: ", "PEDRO", "Comandado a las: ", "05/03/202412:40:00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linea))) << linea;
    captura->noDisponibles = QStringList{"Caja", "Cocina"};
    EXPECT_FALSE(estacion.valeAnulacion(1, "Limonada", "3", "Pedro", "12:41:00", "Bar"));
    InstalarFabricaDispositivos({});
    plataforma::InstalarDirectorioImpresoras({});
}

// A capture printer that also counts every job offered to it, taken or refused.
class ImpresoraContada : public DispositivoImpresion {
public:
    ImpresoraContada(std::unique_ptr<DispositivoImpresion> d, int& ofrecidos) : d_(std::move(d)), ofrecidos_(ofrecidos) {}
    bool Disponible() override { return d_->Disponible(); }
    bool Enviar(const DocumentoImpreso& documento) override {
        ++ofrecidos_;
        return d_->Enviar(documento);
    }

private:
    std::unique_ptr<DispositivoImpresion> d_;
    int& ofrecidos_;
};

// The relay on the station's printing, with capture printers: the kitchen prints on "Cocina"
// with "Respaldo" as its backup (a copy goes there too), the bar on "Bar".
class RelayImpresoras : public Relay {
protected:
    void SetUp() override {
        Relay::SetUp();
        captura = std::make_shared<RegistroCaptura>();
        InstalarFabricaDispositivos([this](const QString& nombre) -> std::unique_ptr<DispositivoImpresion> {
            return std::make_unique<ImpresoraContada>(FabricaCaptura(captura)(nombre), ofrecidos[nombre]);
        });
        plataforma::InstalarDirectorioImpresoras([] { return QStringList{"Caja", "Cocina", "Respaldo", "Bar"}; }, "Caja");
        auto& e = Estado();
        e.ModoImpresionComanda = "Impresora";
        e.ImprimirCopiaComandaRespaldo = true;
        e.NumeroDeComandas = 1;
        e.FechaSistemaTexto = "05/03/2024";
        e.ImpresorasArea = {RegImpresoraArea{"Bar", "", "Bar", 3, -1}, RegImpresoraArea{"Cocina", "Respaldo", "Cocina", 1, 2}};
        dia().Producto("301", "Papas", 0, "Platos", "Bar");
        estacion = std::make_unique<ImpresionRelayEstacion>(&db());
        tablet = std::make_unique<LogicaFrmPDA>(db(), *estacion);
        tablet->alFallar = [this](const QString& error) { avisos << error; };
        ahora = QDateTime(QDate(2024, 3, 5), QTime(12, 40));
        Reloj::Fijar(ahora);
    }
    void TearDown() override {
        InstalarFabricaDispositivos({});
        plataforma::InstalarDirectorioImpresoras({});
        Relay::TearDown();
    }
    // Relay ticks of one second of a frozen clock, then the clock moves on by `ms`.
    void Ticks(int ms, int ticks = 40) {
        for (int i = 0; i < ticks; ++i) tablet->Ciclo();
        ahora = ahora.addMSecs(ms);
        Reloj::Fijar(ahora);
    }
    int Tomados(const QString& impresora) const {
        return static_cast<int>(std::count_if(captura->trabajos.begin(), captura->trabajos.end(),
                                              [&](const auto& t) { return t.impresora == impresora; }));
    }
    long long Contador() {
        return db().Query("SELECT CANTIDAD FROM Comandas WHERE NOMBREPRODUCTO = ?", DAO_Comandas::RegistroControl()).Entero("CANTIDAD");
    }
    // Each pause a refusing printer waits: 1 s doubling up to 30 s. Just before its end the
    // printer is offered nothing; at its end it is offered the job once more.
    void PausasCrecientes(const QString& impresora) {
        for (const int pausa : {1000, 2000, 4000, 8000, 16000, 30000, 30000}) {
            SCOPED_TRACE(pausa);
            const int antes = ofrecidos[impresora];
            Ticks(pausa - 1);
            Ticks(1);
            EXPECT_EQ(ofrecidos[impresora], antes);
            Ticks(0, 1);
            EXPECT_EQ(ofrecidos[impresora], antes + 1);
        }
    }

    std::shared_ptr<RegistroCaptura> captura;
    std::map<QString, int> ofrecidos;
    std::unique_ptr<ImpresionRelayEstacion> estacion;
    std::unique_ptr<LogicaFrmPDA> tablet;
    QStringList avisos;
    QDateTime ahora;
};

TEST_F(RelayImpresoras, ABackupThatRefusesItsCopyPassesItOnAndNeverBringsTheTicketBack) {
    captura->fallanAlEnviar = {"Respaldo"};
    LineaMarcada("12", "Hamburguesa", "C");
    const long long contador = Contador();
    Ticks(0);
    // The kitchen took its ticket once; the lines are printed and the number used.
    EXPECT_EQ(ofrecidos["Cocina"], 1);
    EXPECT_EQ(Tomados("Cocina"), 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'C'"), 0);
    EXPECT_EQ(Contador(), contador + 1);
    // The backup refused its copy when it was sent: it is down for the pass, so the invoice
    // printer takes the copy, the same ticket the kitchen got.
    EXPECT_EQ(ofrecidos["Respaldo"], 1);
    ASSERT_EQ(Tomados("Caja"), 1);
    EXPECT_TRUE(captura->Texto().contains(QStringLiteral("Pedido %1|").arg(contador))) << captura->Texto().toStdString();
    // Later ticks owe nothing: neither the kitchen nor the backup is offered it again.
    captura->fallanAlEnviar.clear();
    Ticks(30000, 1);
    Ticks(0);
    EXPECT_EQ(ofrecidos["Cocina"], 1);
    EXPECT_EQ(Tomados("Respaldo"), 0);
    EXPECT_EQ(Tomados("Caja"), 1);
    EXPECT_TRUE(tablet->UltimoError().isEmpty());
}

TEST_F(RelayImpresoras, AnAreaPrinterThatRefusesTheTicketPassesItToTheBackupNamingItself) {
    captura->fallanAlEnviar = {"Cocina"};
    LineaMarcada("12", "Hamburguesa", "C");
    const long long contador = Contador();
    Ticks(0);
    EXPECT_EQ(ofrecidos["Cocina"], 1);
    EXPECT_EQ(Tomados("Cocina"), 0);
    EXPECT_GE(Tomados("Respaldo"), 1);
    EXPECT_TRUE(captura->Texto().contains(QStringLiteral("Error en Impresora Cocina"))) << captura->Texto().toStdString();
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'C'"), 0);
    EXPECT_EQ(Contador(), contador + 1);
    EXPECT_TRUE(tablet->UltimoError().isEmpty());
}

TEST_F(RelayImpresoras, WhenEveryPrinterRefusesTheLinesWaitUntilOneTakesThem) {
    captura->fallanAlEnviar = {"Cocina", "Respaldo", "Caja"};
    const qint64 id = LineaMarcada("12", "Hamburguesa", "C");
    Acompanamiento(id, "Papas");
    const long long contador = Contador();
    Ticks(0);
    EXPECT_EQ(ofrecidos["Cocina"], 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'C'"), 1);
    EXPECT_EQ(Contador(), contador);
    // The accompaniment ticket the bar took is not printed again on every tick.
    EXPECT_EQ(Tomados("Bar"), 1);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_THAT(avisos[0].toStdString(), ::testing::HasSubstr("Comanda cuenta 12"));
    // One refusal a pass: the kitchen's pauses start at one second and double, and it is not
    // offered the ticket on every tick.
    PausasCrecientes("Cocina");
    captura->fallanAlEnviar.clear();
    Ticks(30000, 1);
    Ticks(0);
    EXPECT_EQ(Tomados("Cocina"), 1);
    EXPECT_EQ(Tomados("Respaldo"), 1);
    EXPECT_EQ(Tomados("Bar"), 1);
    EXPECT_EQ(Contar(db(), "Comandas WHERE IMPRM = 'C'"), 0);
    EXPECT_EQ(Contador(), contador + 1);
    EXPECT_TRUE(tablet->UltimoError().isEmpty());
    EXPECT_EQ(avisos.size(), 1);
}

TEST(RelayCarga, OnlyMasterOrSupportWithTabletOrders) {
    for (const auto& [estacion, tablet, carga] : std::vector<std::tuple<QString, bool, bool>>{
             {"MAESTRO", true, true}, {"maestro", true, false}, {"SOPORTE", true, true}, {"Soporte", true, true},
             {"CAJA1", true, false}, {"MAESTRO", false, false}}) {
        EXPECT_EQ(CargaRelayTablet(estacion, tablet), carga) << estacion.toStdString() << tablet;
    }
}

TEST(PropinaSugerida, RowsSizedForTheSuggestedTip) {
    const std::vector<FilaPropinaSugerida> filas{{"Cant", "Tipo"}, {"2", "Bebida"}, {"", "B"}, {"0", "B"}, {"1", "Plato"}};
    struct Caso {
        double factor;
        bool calculada;
        int alto;
    };
    for (const Caso& c : std::vector<Caso>{{0, false, 0}, {0.1, true, 240 * 3 + 480}}) {
        const auto r = CalcularPropinaSugerida(filas, c.factor);
        EXPECT_EQ(r.calculada, c.calculada);
        EXPECT_EQ(r.altoGrilla, c.alto);
    }
    const auto r = CalcularPropinaSugerida({{"", ""}, {"1", "Plato"}}, 0.1);
    EXPECT_EQ(r.filasVisibles, std::vector<int>{1});
}

} // namespace
