// Every action of every screen the menus open asks its right when it runs, not only when the
// window opened: the sweep opens each screen of the program's own registry with every right,
// takes the rights away, fills the number boxes with a valid value and presses every button.
// Nothing may be stored. A window added later is swept without being named.
#include "Barrido.h"

namespace {

class BarridoDerechos : public BarridoPantallas {};

TEST_F(BarridoDerechos, NothingIsStoredOnceTheRightIsTakenAwayAfterTheWindowOpened) {
    QStringList guardados;
    int pulsados = 0;
    const QStringList abiertas = CadaPantalla([&](const QString& caption, QWidget* w) {
        QPointer<QWidget> ventana(w);
        for (QLineEdit* c : Cajas(ventana))
            if (CajaNumero::Marcada(c)) c->setText(QStringLiteral("1"));
        SesionConDerechos({}, 1, QStringLiteral("MAESTRO"));
        const Numeros antes = LeerNumeros();
        for (const QPointer<QAbstractButton>& boton : Botones(ventana)) {
            if (!ventana || !ventana->isVisible()) break;
            if (!boton || !boton->isVisibleTo(ventana) || !boton->isEnabled()) continue;
            ++pulsados;
            boton->click();
            QApplication::processEvents();
        }
        for (const QString& t : Cambios(antes, LeerNumeros())) guardados << caption + QStringLiteral(": ") + t;
    });
    EXPECT_GT(abiertas.size(), 30) << abiertas.join(", ").toStdString();
    EXPECT_GT(pulsados, 100);
    EXPECT_EQ(guardados.join(u'\n').toStdString(), "");
}

} // namespace
