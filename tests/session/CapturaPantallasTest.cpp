// Pictures of the staff register, the access profiles, the key change and the employee
// picker at the screen sizes stations have (kept in the test build folder), each checked for
// controls cut off and targets too small for a finger.
#include "RevisionTactil.h"
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"
#include "fixtures/NombreTamano.h"

#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/DialogSeleccionEmpleado.h"
#include "session/FrmAcceso.h"
#include "session/FrmClave.h"
#include "session/frmConfigAccesos.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CapturaPantallas : public PruebaConBase, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        SesionConDerechos({"Modificar Empleados", "Registrar Accesos", "Modificar Accesos", "Eliminar Accesos"});
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    QString Nombre(const QString& pantalla) const {
        return QStringLiteral("%1-%2x%3.png").arg(pantalla).arg(GetParam().width()).arg(GetParam().height());
    }
    // A back-office screen fills the station's screen.
    void Maximizada(QWidget* w) {
        w->resize(GetParam());
        w->show();
        QApplication::processEvents();
    }
    void Revisar(QWidget* w, const QString& pantalla, const QList<QWidget*>& aparte = {}) {
        EXPECT_LE(w->width(), GetParam().width()) << pantalla.toStdString();
        EXPECT_LE(w->height(), GetParam().height()) << pantalla.toStdString();
        EXPECT_EQ(ProblemasTactiles(w, aparte).join(u'\n').toStdString(), "") << pantalla.toStdString();
        EXPECT_TRUE(GuardarCaptura(w, Nombre(pantalla)));
    }
};

TEST_P(CapturaPantallas, StaffRegisterShowingAPersonAndSearchingANewOne) {
    RegTercero t;
    t.Nombre = "LUISA FERNANDA ROJAS";
    t.IdDocumento = "88123";
    DAO_Terceros().registrar(t);
    FrmAcceso pantalla;
    Maximizada(&pantalla);
    // The report grid's own small export, print and copy buttons are the grid's.
    const QList<QWidget*> grilla{pantalla.findChild<QWidget*>("TablaUsuarios")};
    Revisar(&pantalla, "acceso", grilla);
    pantalla.AgregarNuevo();
    for (const char* caja : {"TextCedula", "TextNombre"}) {
        auto* busca = pantalla.findChild<TextSearch*>(caja);
        busca->setText(caja == QLatin1String("TextCedula") ? "88" : "luisa");
        QApplication::processEvents();
        // The list of results lies inside the window, as wide as its box and with the icon in sight.
        EXPECT_TRUE(pantalla.rect().contains(QRect(busca->Tabla1->mapTo(&pantalla, QPoint(0, 0)), busca->Tabla1->size())));
        EXPECT_LE(busca->Tabla1->width(), busca->width());
        EXPECT_TRUE(busca->Imagen->isVisible());
        EXPECT_TRUE(busca->rect().contains(busca->Imagen->geometry()));
        Revisar(&pantalla, QStringLiteral("acceso-busqueda-") + caja, grilla);
        busca->setText("");
    }
}

TEST_P(CapturaPantallas, AccessProfiles) {
    frmConfigAccesos pantalla;
    Maximizada(&pantalla);
    Revisar(&pantalla, "configaccesos");
}

TEST_P(CapturaPantallas, KeyChange) {
    SesionConDerechos({}, static_cast<int>(db().Query("SELECT idtercero FROM PW WHERE IdEmpleado = 101").Entero("idtercero")),
                      "MAESTRO");
    FrmClave dialogo(false);
    dialogo.show();
    QApplication::processEvents();
    Revisar(&dialogo, "clave");
}

TEST_P(CapturaPantallas, EmployeePicker) {
    QImage foto(60, 80, QImage::Format_RGB32);
    foto.fill(QColor(40, 120, 200));
    for (int n = 0; n < 7; ++n) {
        RegUsuario r;
        r.Nombre = QStringLiteral("EMPLEADA %1 CON NOMBRE LARGO").arg(n);
        r.Labor = "ESTILISTA";
        r.IdEmpleado = 140 + n;
        Dao_Pw().NuevoUsuario(r, n % 2 == 0 ? foto : QImage());  // with and without a photo
    }
    QWidget inicio;
    inicio.setObjectName("Frmmesero");
    inicio.resize(GetParam());
    inicio.show();
    DialogSeleccionEmpleado dialogo;
    dialogo.Accesos = "ESTILISTA";
    dialogo.show();
    QApplication::processEvents();
    Revisar(&dialogo, "empleados");
    dialogo.NombreEmpleado = "x";  // closing without the refusal message
    dialogo.hide();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaPantallas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
