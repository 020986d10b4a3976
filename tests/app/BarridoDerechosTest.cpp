// Every action of every screen the menus open asks its right when it runs, not only when the
// window opened: the sweep opens each screen of the program's own registry (and the dialogs its
// buttons open) with every right, takes the rights away, fills the number boxes with a valid
// value and presses every button. Nothing may be stored, and a button that stores asks a right
// when pressed, shown or still hidden until a state is reached (a voucher that balances). A
// window added later is swept without being named.
#include "Barrido.h"

namespace {

class BarridoDerechos : public BarridoPantallas {};

TEST_F(BarridoDerechos, NothingIsStoredOnceTheRightIsTakenAwayAfterTheWindowOpened) {
    QStringList guardados, sinPreguntar;
    int pulsados = 0;
    const QStringList abiertas = CadaPantalla([&](const QString& caption, QWidget* w) {
        QPointer<QWidget> ventana(w);
        for (QLineEdit* c : Cajas(ventana))
            if (CajaNumero::Marcada(c)) c->setText(QStringLiteral("1"));
        LlevarAEstado(caption, ventana);
        if (!ventana) return;
        SesionConDerechos({}, 1, QStringLiteral("MAESTRO"));
        const Numeros antes = LeerNumeros();
        // The buttons that store but wait hidden for a state, then those a finger can press now;
        // the ways out last, so that none closes the window before the others were tried.
        QList<QPointer<QAbstractButton>> botones, salidas;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            if (!b->isVisibleTo(ventana) && Guarda(b)) botones << b;
        for (const QPointer<QAbstractButton>& b : Botones(ventana)) (Sale(b) ? salidas : botones) << b;
        botones << salidas;
        QList<QPointer<QAbstractButton>> sinDerecho;
        for (const QPointer<QAbstractButton>& boton : std::as_const(botones)) {
            if (!ventana || !ventana->isVisible()) break;
            if (!boton || !boton->isEnabled()) continue;
            ++pulsados;
            const long long preguntas = ConsultasDerechos::Cuenta();
            const bool guarda = Guarda(boton);
            boton->click();
            QApplication::processEvents();
            if (guarda && boton && ConsultasDerechos::Cuenta() == preguntas) sinDerecho << boton;
        }
        for (const QString& t : Cambios(antes, LeerNumeros())) guardados << caption + QStringLiteral(": ") + t;
        // A button that may store and asked no right is pressed again with every right: if it
        // stores then, it stores without asking (a look-up or a chooser stores nothing either way).
        for (const QPointer<QAbstractButton>& boton : std::as_const(sinDerecho)) {
            if (!ventana || !ventana->isVisible()) break;
            if (!boton || !boton->isEnabled()) continue;
            ConTodosLosDerechos();
            const Numeros previos = LeerNumeros();
            const QString nombre = boton->objectName() + u'/' + boton->text();
            boton->click();
            QApplication::processEvents();
            if (!Cambios(previos, LeerNumeros()).isEmpty()) sinPreguntar << caption + QStringLiteral(": ") + nombre;
            SesionConDerechos({}, 1, QStringLiteral("MAESTRO"));
        }
    });
    EXPECT_EQ(SinAbrir(abiertas), "") << "captions of the registry the sweep did not open";
    EXPECT_EQ(abiertas.size(), RegistroPantallas::Global().Captions().size());
    EXPECT_GT(pulsados, 100);
    EXPECT_FALSE(Dialogos().isEmpty()) << "no dialog opened from a screen was swept";
    EXPECT_EQ(guardados.join(u'\n').toStdString(), "");
    EXPECT_EQ(sinPreguntar.join(u'\n').toStdString(), "") << "buttons that store and ask no right when pressed";
}

} // namespace
