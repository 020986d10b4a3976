// Pictures of the main frame with the start screen, before and after a login, at the screen
// sizes stations have, for a look by eye (kept in the build folder).
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"

#include "app/MDIForm1.h"
#include "base/DAO_XX0100.h"
#include "session/Dao_Pw.h"
#include "session/Frmmesero.h"
#include "session/clsUsuario.h"

#include "controls/MatrizBotones.h"
#include "fixtures/CapturaPng.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>

namespace {

// Each QSize parameter is a separate run on the PruebaConBase fixture, which supplies db().
class CapturaInicio : public PruebaConBase, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaInicio, MainFrameShowsTheStartScreenThenTheMenu) {
    const QSize tamano = GetParam();
    // The name is stored and VariablesEntorno() called before the frame is built, because the
    // title is expected to end with it.
    DAO_XX0100().setVariable("Nombre Establecimiento", "La Esquina");
    DAO_XX0100().VariablesEntorno();
    MDIForm1 marco;
    marco.resize(tamano);
    marco.show();
    QApplication::processEvents();
    EXPECT_TRUE(marco.windowTitle().endsWith(" - La Esquina"));
    EXPECT_TRUE(marco.inicio()->frmContrasena->isVisible());
    EXPECT_FALSE(marco.inicio()->frmBotones->isVisible());
    // The size goes into every picture's name, as in "inicio-1024x768.png", so one run does not
    // overwrite the other's.
    const QString sufijo = QStringLiteral("%1x%2.png").arg(tamano.width()).arg(tamano.height());
    const QDir carpeta(QStringLiteral(TESSMAR_CARPETA_CAPTURAS));
    EXPECT_TRUE(GuardarPng(marco.grab(), carpeta.filePath("inicio-" + sufijo)));

    // CambiarClave takes the idtercero, so it is looked up from employee number 101.
    const int id = static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero"));
    ASSERT_TRUE(Dao_Pw().CambiarClave(id, "4826"));
    // The box takes the employee number and the password run together: "101" then "4826". Setting
    // the text is enough to log in; no button is pressed.
    marco.inicio()->Txtpw->setText("1014826");
    QApplication::processEvents();
    ASSERT_TRUE(marco.inicio()->frmBotones->isVisible());
    EXPECT_TRUE(GuardarPng(marco.grab(), carpeta.filePath("menu-" + sufijo)));
    for (const QString& grupo : {QStringLiteral("Productos"), QStringLiteral("Compras y Gastos")}) {
        marco.inicio()->EntrarOpcion(grupo);
        QApplication::processEvents();
        EXPECT_TRUE(marco.inicio()->frmSubMenu->isVisible());
        // Five letters keep spaces out of the name: "Compras y Gastos" gives
        // "submenu-Compr-1024x768.png".
        EXPECT_TRUE(GuardarPng(marco.grab(), carpeta.filePath("submenu-" + grupo.left(5) + "-" + sufijo)));
    }
    // The session is closed while the frame still exists; marco is destroyed when the body ends.
    marco.inicio()->CerrarSesion();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaInicio, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
