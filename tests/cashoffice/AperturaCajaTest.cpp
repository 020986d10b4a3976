// How the cash office opens: the start menu's "Caja" and the order screens' button.
#include "PruebaCaja.h"

#include "app/Servicios.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "session/DerechosPantalla.h"
#include "session/MenuOpciones.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QTimer>

class AperturaCaja : public PruebaCaja {
protected:
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaCaja::TearDown();
    }
};

TEST_F(AperturaCaja, TheMenuOpensItOnlyForTheEntity) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    CajeroCon({"Consultar Saldo Caja"});
    EXPECT_FALSE(CargarOpciones(UsuarioSesion(), ContextoMenu{}).ListaOpciones.contains(QStringLiteral("Caja")));
    EXPECT_FALSE(r.Abrir(QStringLiteral("Caja")));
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
