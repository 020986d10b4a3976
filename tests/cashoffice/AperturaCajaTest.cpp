// How the cash office opens: the start menu's "Caja" and the order screens' button.
#include "PruebaCaja.h"

#include "app/Servicios.h"
#include "fixtures/DiaNegocio.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "session/DerechosPantalla.h"
#include "session/MenuOpciones.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

// Exercises the cash office screen by three routes: by name through the global screen registry,
// through the static modal opener, and by calling click handlers on a screen built in the test.
// CajeroCon sets the rights the screen and menu are checked against, while respondedor() holds
// queued answers and the texts shown. Calls that open a dialog block, so a zero timer queued
// beforehand inspects and closes it from inside.
class AperturaCaja : public PruebaCaja {
protected:
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        // No event loop runs at this point, so deferred deletions are delivered by hand before the
        // base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaCaja::TearDown();
    }
};

TEST_F(AperturaCaja, TheMenuOpensItOnlyForTheEntity) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    // A right over the till's balance is not enough; the second list must name the entity.
    CajeroCon({"Consultar Saldo Caja"});
    EXPECT_FALSE(CargarOpciones(UsuarioSesion(), ContextoMenu{}).ListaOpciones.contains(QStringLiteral("Caja")));
    EXPECT_FALSE(r.Abrir(QStringLiteral("Caja")));
    // Comparing the whole list proves that reading the menu showed nothing and Abrir refused
    // exactly once.
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
    CajeroCon({}, {"Caja"});
    EXPECT_TRUE(CargarOpciones(UsuarioSesion(), ContextoMenu{}).ListaOpciones.contains(QStringLiteral("Caja")));
    EXPECT_TRUE(r.Abrir(QStringLiteral("Caja")));
    EXPECT_NE(qobject_cast<FrmCaja*>(r.Abierta(QStringLiteral("Caja"))), nullptr);
}

TEST_F(AperturaCaja, TheOrderScreensButtonClosesTheMenusCopyAndOpensAModalOne) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    CajeroCon({}, {"Caja"});
    ASSERT_TRUE(r.Abrir(QStringLiteral("Caja")));
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<FrmCaja*>(QApplication::activeModalWidget())) {
            modal = true;
            w->close();
        }
    });
    FrmCaja::AbrirModal(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modal);
    EXPECT_EQ(r.Abierta(QStringLiteral("Caja")), nullptr);
}

// A cashier sells, then closes the day from the cash office with the program's own closing: the
// day is archived, the working date moves on and the program ends in order.
TEST_F(AperturaCaja, AFinalClosingFromTheScreenClosesTheDayWithTheProgramsClosing) {
    RegistrarPantallas();
    DiaNegocio dia(db());
    dia.Producto("101", "Bandeja Paisa", 25000);
    dia.Pedido("7", {{"101", 2}});
    ASSERT_GT(dia.PagarEfectivo("7"), 0);
    CajeroCon({"Cierre"});
    int salidas = 0;
    // Counts exits instead of ending the program. The lambda refers to a local, so it is
    // uninstalled before the test returns.
    FrmCaja::InstalarSalida([&salidas] { ++salidas; });
    {
        FrmCaja f;
        // Queued before the click, which asks for confirmation while it runs.
        respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
        f.CmdCierre_Click();
    }
    FrmCaja::InstalarSalida({});
    EXPECT_EQ(salidas, 1) << respondedor().Textos().join(" / ").toStdString();
    auto control = db().Query("SELECT FECHA FROM Comandas WHERE NOMBREPRODUCTO = 'Registro de Control'");
    // The control row survives the closing with the new working date, hence its exclusion from the
    // next count.
    EXPECT_EQ(control.Fecha("FECHA"), QDate(2024, 3, 6));
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM Comandas WHERE NOMBREPRODUCTO <> 'Registro de Control'").Entero("n"), 0);
    // Two portions on one order line archive as one row.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS n FROM CONGEN WHERE CONCEPTO = 'Ventas'").Entero("n"), 1);
}

// The invoiced figure opens the invoice query of the day, for a user who may see the sales.
TEST_F(AperturaCaja, TheInvoicedFigureOpensTheInvoiceQuery) {
    CajeroCon({"Consultar Ventas"});
    FrmCaja f;
    auto* b = f.findChild<QPushButton*>("CmdFacturas");
    ASSERT_NE(b, nullptr);
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmCFacturas" && w->isVisible()) {
                abierta = true;
                static_cast<QDialog*>(w)->reject();
            }
    });
    f.CmdFacturas_Click();
    EXPECT_TRUE(abierta);
    // The same open screen now refuses, so rights are read at each click, not at construction.
    CajeroCon({});
    f.CmdFacturas_Click();
    EXPECT_EQ(respondedor().Textos().last(), DerechosPantalla::TextoSinDerecho());
}
