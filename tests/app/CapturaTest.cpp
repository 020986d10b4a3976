// A picture of the main frame with the start screen, for a look by eye (kept in the build folder).
#include "fixtures/Fixtures.h"

#include "app/MDIForm1.h"
#include "base/DAO_XX0100.h"
#include "base/EstadoCompartido.h"
#include "session/Frmmesero.h"

#include "controls/MatrizBotones.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>

namespace {

TEST_F(PruebaConBase, MainFrameShowsTheStartScreenWithTheKeyPad) {
    DAO_XX0100().setVariable("Nombre Establecimiento", "La Esquina");
    DAO_XX0100().VariablesEntorno();
    MDIForm1 marco;
    marco.resize(1280, 800);
    marco.show();
    QApplication::processEvents();
    EXPECT_TRUE(marco.windowTitle().endsWith(" - La Esquina"));
    EXPECT_TRUE(marco.inicio()->frmContrasena->isVisible());
    EXPECT_FALSE(marco.inicio()->frmBotones->isVisible());
    const QString ruta = QDir(QStringLiteral(TESSMAR_CARPETA_CAPTURAS)).filePath("inicio.png");
    EXPECT_TRUE(marco.grab().save(ruta));
}

} // namespace
