// The final closing from the cash office screen while timers of the same station fire through
// its progress callback: whatever a timer runs, the closing is told done only when the day is
// closed whole (the date moved, the day's sales archived and gone from the open tables).
#include "fixtures/DiaNegocio.h"
#include "fixtures/Intercambio.h"
#include "session/SesionPrueba.h"

#include "base/EstadoCompartido.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleUtilidades.h"
#include "base/RecuperacionEspacio.h"
#include "base/clsConnAdmin.h"
#include "cashoffice/CierreCompleto.h"
#include "cashoffice/CierreDia.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "link/FrmPDA.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

// Prints nothing; a printer that refuses makes the relay's step fail. Counts the jobs sent while
// a unit was open: paper that comes out of a unit rolled back later stays out.
class ImpresionRelayPrueba : public ImpresionRelay {
public:
    explicit ImpresionRelayPrueba(clsConnAdmin& c) : c_(c) {}
    bool falla = false;
    int enUnidad = 0;
    bool ComandaFactura(const QString&, QString&) override { return Trabajo(); }
    bool PreFactura(const QString&, double) override { return Trabajo(); }
    bool valeAnulacion(double, const QString&, const QString&, const QString&, const QString&, const QString&) override {
        return Trabajo();
    }

private:
    bool Trabajo() {
        if (c_.EnTransaccion()) ++enUnidad;
        return !falla;
    }
    clsConnAdmin& c_;
};

class CierreConTemporizador : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        EstacionConIntercambio(db());
        FechaDeTrabajo().FechaSistema = fecha_;
        FechaDeTrabajo().FechaSistemaTexto = ModuleUtilidades::FechaTexto(fecha_);
        FijarDiaDeTrabajo(db(), fecha_);
        dia().Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina").Producto("201", "Limonada", 6000, "Bebidas", "Bar");
        dia().Pedido("7", {{"101", 1}, {"201", 2}});
        ASSERT_GT(dia().PagarEfectivo("7"), 0);
        // A delivery account's pre-bill the tablet asked for: the relay prints and records it.
        db().Ejecutar("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CONCEPTO, IMPRM) VALUES ('2005', 'Impresion Cuenta', "
                      "'Impresion', 'X')");
        SesionConDerechos({"Cierre"}, 0, QStringLiteral("Cajero Uno"));
        FrmCaja::InstalarCierre([](bool parcial, Moneda saldo, std::function<void(int)> progreso) {
            return CerrarDia(parcial, std::move(progreso), saldo);
        });
        FrmCaja::InstalarSalida([this] { ++salidas_; });
    }
    void TearDown() override {
        FrmCaja::InstalarCierre({});
        FrmCaja::InstalarSalida({});
        EsperarRecuperacionEspacio();
        PruebaDiaNegocio::TearDown();
    }

    const QDate fecha_{2024, 3, 5};
    int salidas_ = 0;
};

struct CasoTemporizador {
    const char* nombre;
    // The timer's work on the station's connection; `relay` is the tablet relay of the station.
    std::function<void(clsConnAdmin&, LogicaFrmPDA& relay)> trabajo;
    bool impresoraFalla;
};

void PrintTo(const CasoTemporizador& c, std::ostream* os) { *os << c.nombre; }

class TemporizadorEnCierre : public CierreConTemporizador, public ::testing::WithParamInterface<CasoTemporizador> {};

TEST_P(TemporizadorEnCierre, TheClosingStaysWholeAndIsToldDoneOnlyWhenItIs) {
    ImpresionRelayPrueba impresion(db());
    impresion.falla = GetParam().impresoraFalla;
    LogicaFrmPDA relay(db(), impresion);
    int dentroDelCierre = 0;
    // Zero interval: it fires at each pass of the closing's progress, as the relay's 25 ms timer
    // does during a closing that takes longer.
    QTimer temporizador;
    temporizador.setInterval(0);
    QObject::connect(&temporizador, &QTimer::timeout, [&] {
        if (db().EnTransaccion()) ++dentroDelCierre;
        GetParam().trabajo(db(), relay);
    });
    FrmCaja f;
    f.show();
    QApplication::processEvents();
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    temporizador.start();
    f.findChild<QPushButton*>("CmdCierre")->click();
    temporizador.stop();
    ASSERT_GT(dentroDelCierre, 0) << "the timer never fired inside the closing";
    EXPECT_EQ(impresion.enUnidad, 0) << "the relay printed inside the closing's unit";
    EXPECT_EQ(db().NivelesAbiertos(), 0);
    const bool contado = salidas_ == 1 && f.findChild<QLabel*>("Label13")->text() == "Hasta Mañana y Muchas Gracias!";
    EXPECT_TRUE(contado) << respondedor().Textos().join(u'|').toStdString();
    EXPECT_EQ(db().QueryLista("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'", {}).Fecha("FECHA"),
              fecha_.addDays(1))
        << "the date moved";
    EXPECT_EQ(Contar(db(), "Comandas WHERE CONCEPTO = 'Ventas'"), 0) << "the day's sales left the open tables";
    EXPECT_EQ(Contar(db(), "CONGEN WHERE CONCEPTO = 'Ventas' AND FECHA = ?", {fecha_}), 2) << "and were archived";
}

INSTANTIATE_TEST_SUITE_P(
    Cierre, TemporizadorEnCierre,
    ::testing::Values(
        CasoTemporizador{"relay whose step fails", [](clsConnAdmin&, LogicaFrmPDA& r) { r.Ciclo(); }, true},
        CasoTemporizador{"relay whose step writes", [](clsConnAdmin&, LogicaFrmPDA& r) { r.Ciclo(); }, false},
        // Work a timer runs through an action's error boundary that fails in a unit of its own.
        CasoTemporizador{"action whose unit fails",
                         [](clsConnAdmin& c, LogicaFrmPDA&) {
                             LimiteErrores::Ejecutar("Prueba", "Temporizador", [&] {
                                 auto tx = c.Transaccion();
                                 c.Ejecutar("INSERT INTO MENSAJE (mensaje, PRIORIDAD) VALUES ('del temporizador', 1)");
                                 c.Ejecutar("INSERT INTO NoExiste (A) VALUES (1)");
                                 tx.confirmar();
                             });
                         },
                         false}),
    [](const auto& info) {
        std::string n;
        for (const char* c = info.param.nombre; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

} // namespace
