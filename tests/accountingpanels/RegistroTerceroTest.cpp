// The register of third parties: the typing aids, and creating, finding and changing a third
// party through the panel, with the refusals that keep what was typed.
#include "PruebaPaneles.h"

#include "accountingpanels/EntradaTercero.h"
#include "accountingpanels/FrmTercero.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace entradatercero;

TEST(EntradaTercero, PlaceholderAndDatesAsTheBoxesTreatThem) {
    struct Caso {
        const char* texto;
        const char* alEntrar;
        const char* alSalir;
    };
    for (const Caso& c : std::vector<Caso>{{"No Definido", "", "No Definido"},
                                           {"NO DEFINIDO", "NO DEFINIDO", "NO DEFINIDO"},
                                           {"Calle 5 No Definido", "Calle 5 ", "Calle 5 No Definido"},
                                           {"   ", "   ", "No Definido"},
                                           {"O+", "O+", "O+"}}) {
        EXPECT_EQ(AlEntrar(c.texto), c.alEntrar) << c.texto;
        EXPECT_EQ(AlSalir(c.texto), c.alSalir) << c.texto;
    }
    struct Fecha {
        const char* texto;
        bool valida;
        QDate fecha;
    };
    // The fixture's clock is in 2024: "85" is 1985, "24" is 2024.
    for (const Fecha& f : std::vector<Fecha>{{"dd/mm/aa", true, {}},
                                             {"", true, {}},
                                             {"No Definido", true, {}},
                                             {"01/01/01", true, QDate(2001, 1, 1)},
                                             {"15/03/85", true, QDate(1985, 3, 15)},
                                             {"12/05/24", true, QDate(2024, 5, 12)},
                                             {"31/02/24", false, {}},
                                             {"12/05/", false, {}}}) {
        bool valida = !f.valida;
        EXPECT_EQ(LeerFecha(f.texto, &valida), f.fecha) << f.texto;
        EXPECT_EQ(valida, f.valida) << f.texto;
    }
    EXPECT_EQ(TextoFecha(QDate(2001, 1, 1)), "01/01/01");
    EXPECT_EQ(TextoFecha({}), "dd/mm/aa");
}

class RegistroTercero : public PruebaPaneles {
protected:
    void SetUp() override {
        PruebaPaneles::SetUp();
        for (const char* m : {"MEDELLIN", "MEDIO BAUDO", "BOGOTA"})
            db().Ejecutar(QStringLiteral("INSERT INTO PSyAG (CODIGO, NOMBREMUNICIPIO, NombreDpto) VALUES ('05001', ?, 'X')"),
                         QString::fromLatin1(m));
        p_ = std::make_unique<FrmTercero>();
        f().resize(1200, 600);
        f().show();
    }
    QLineEdit* Txt(int i) { return f().findChild<QLineEdit*>(QStringLiteral("Txt1_%1").arg(i)); }
    QPushButton* Cmd(int i) { return f().findChild<QPushButton*>(QStringLiteral("Cmd_%1").arg(i)); }
    QTableWidget* Lista() { return f().findChild<QTableWidget*>("FlexTercero"); }
    template <class T>
    T* Control(const char* nombre) { return f().findChild<T*>(QString::fromLatin1(nombre)); }
    QStringList FilasLista() {
        QStringList l;
        for (int r = 0; r < Lista()->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < Lista()->columnCount(); ++c) celdas << (Lista()->item(r, c) ? Lista()->item(r, c)->text() : QString());
            l << celdas.join(u'|');
        }
        return l;
    }
    Recordset Fila(const QString& documento) {
        return db().Query(QStringLiteral("SELECT * FROM TERCEROS WHERE IdDocumento = ?"), documento);
    }
    void Escribir(int i, const QString& t) {
        Txt(i)->setFocus();
        Txt(i)->clear();
        QTest::keyClicks(Txt(i), t);
    }
    // Made after the fixture's database, which its data class reads.
    std::unique_ptr<FrmTercero> p_;
    FrmTercero& f() { return *p_; }
};

TEST_F(RegistroTercero, DatesAreTypedAsDigitsAndTheKeypadSlashCompletesADayOrMonth) {
    QLineEdit* fecha = Txt(9);
    EXPECT_EQ(fecha->text(), "dd/mm/aa");
    fecha->setFocus();
    fecha->setCursorPosition(0);
    QTest::keyClicks(fecha, "120524");
    EXPECT_EQ(fecha->text(), "12/05/24");
    QTest::keyClicks(fecha, "9");
    EXPECT_EQ(fecha->text(), "1") << "a ninth character leaves only the first";

    struct Caso {
        const char* escrito;
        bool teclado;  // the keypad's "/" (else the main keyboard's)
        const char* queda;
    };
    for (const Caso& c : std::vector<Caso>{{"5", true, "05/"}, {"053", true, "05/03/"}, {"12", true, "12/"}, {"5", false, "5//"}}) {
        fecha->clear();
        QTest::keyClicks(fecha, c.escrito);
        QTest::keyClick(fecha, Qt::Key_Slash, c.teclado ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(fecha->text(), c.queda) << c.escrito;
    }
    // Erasing the "/" after the day brings it back.
    fecha->setText("12/");
    QTest::keyClick(fecha, Qt::Key_Backspace);
    EXPECT_EQ(fecha->text(), "12/");
}

TEST_F(RegistroTercero, AThirdPartyIsCreatedFoundByPiecesAndChanged) {
    Escribir(0, "ana o'neil");
    EXPECT_EQ(Txt(0)->text(), "ANA O'NEIL") << "name and document in capitals";
    Escribir(1, "cc-1001");
    Control<QRadioButton>("Option1_0")->click();
    Control<QRadioButton>("Option2_0")->click();
    Control<QCheckBox>("Chk1")->click();
    Escribir(4, "MED");
    EXPECT_EQ(FilasLista(), QStringList({"MEDELLIN", "MEDIO BAUDO"})) << "municipalities containing the city";
    Lista()->cellClicked(0, 0);
    EXPECT_EQ(Txt(4)->text(), "MEDELLIN");
    Escribir(8, "O+");
    Txt(9)->setText("15/03/85");
    Cmd(0)->click();
    auto rs = Fila("CC-1001");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("Nombre"), "ANA O'NEIL") << "a quote in a name is data";
    EXPECT_EQ(rs.Texto("TipoDocumento"), "Cedula");
    EXPECT_EQ(rs.Texto("Persona"), "Natural");
    EXPECT_EQ(rs.Texto("regimen"), "Simplificado");
    EXPECT_EQ(rs.Texto("Ciudad"), "MEDELLIN");
    EXPECT_EQ(rs.Texto("TipoSangre"), "O+");
    EXPECT_EQ(rs.Real("Sangre"), 0) << "the purchases' rate is not touched";
    EXPECT_EQ(rs.Fecha("FNacimiento"), QDate(1985, 3, 15));
    EXPECT_TRUE(rs.SiNo("PROVEEDOR"));
    EXPECT_FALSE(rs.SiNo("CLIENTE"));
    EXPECT_TRUE(Txt(0)->text().isEmpty()) << "a stored save clears the panel";
    const int id = static_cast<int>(rs.Entero("IDTERCERO"));

    // Found by a piece of the name, and by a piece of the document.
    Escribir(0, "O'NE");
    EXPECT_EQ(FilasLista(), QStringList({"ANA O'NEIL|CC-1001"}));
    Escribir(1, "100");
    EXPECT_EQ(FilasLista(), QStringList({"ANA O'NEIL|CC-1001"}));
    Escribir(1, "%");
    EXPECT_TRUE(FilasLista().isEmpty()) << "pattern characters typed are matched as text";

    // A click after the name box loads it; after the document box it does nothing.
    Escribir(0, "ANA");
    Escribir(1, "CC");
    Lista()->cellClicked(0, 0);
    EXPECT_TRUE(f().EstadoTercero.isEmpty());
    Escribir(0, "ANA");
    Lista()->cellClicked(0, 0);
    EXPECT_EQ(f().EstadoTercero, "Edicion");
    EXPECT_EQ(f().IdTerceroCargado, id);
    EXPECT_FALSE(Txt(0)->isEnabled());
    EXPECT_FALSE(Txt(1)->isEnabled());
    EXPECT_EQ(Txt(9)->text(), "15/03/85");
    EXPECT_EQ(Txt(10)->text(), "dd/mm/aa");
    EXPECT_TRUE(Control<QRadioButton>("Option2_0")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("Chk1")->isChecked());

    // Changing it changes that row and adds none.
    const long long filas = Contar("TERCEROS");
    Escribir(5, "3001234567");
    Control<QCheckBox>("Chk1")->click();
    Cmd(0)->click();
    EXPECT_EQ(Contar("TERCEROS"), filas);
    rs = Fila("CC-1001");
    EXPECT_EQ(rs.Texto("Telefono1"), "3001234567");
    EXPECT_FALSE(rs.SiNo("PROVEEDOR"));
    EXPECT_TRUE(f().EstadoTercero.isEmpty()) << "back to new mode";
    EXPECT_TRUE(Txt(0)->isEnabled());
}

TEST_F(RegistroTercero, ABlankPanelWithNameAndDocumentStoresTheDefaults) {
    f().LimpiarTercero();
    Escribir(0, "PROVEEDORA LTDA");
    Escribir(1, "900123");
    Cmd(0)->click();
    auto rs = Fila("900123");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("TipoDocumento"), "Nit");
    EXPECT_EQ(rs.Texto("Persona"), "Juridica");
    EXPECT_EQ(rs.Texto("regimen"), "Simplificado");
    for (const char* c : {"representante", "Direccion", "Ciudad", "Telefono1", "Telefono2", "Mail", "Comentarios"})
        EXPECT_EQ(rs.Texto(c), "No Definido") << c;
    EXPECT_EQ(rs.Texto("TipoSangre"), "??");
    for (const char* c : {"FNacimiento", "FIngreso", "FRetiro"}) EXPECT_TRUE(rs.EsNulo(c)) << c << ": not given";
    for (const char* c : {"PROVEEDOR", "CLIENTE", "EMPLEADO", "SOCIO", "OTRO", "GranContribuyente", "Autorretenedor", "SyA"})
        EXPECT_FALSE(rs.SiNo(c)) << c;
}

TEST_F(RegistroTercero, RefusedSavesKeepWhatWasTypedAndTheRegisterInView) {
    int habilitar = 0;
    QObject::connect(&f(), &FrmTercero::HabilitarSecciones, [&] { ++habilitar; });
    Escribir(0, "CLIENTE UNO");
    Escribir(1, "111");
    Cmd(0)->click();
    const long long filas = Contar("TERCEROS");
    respondedor().registros.clear();

    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        const char* mensaje;
    };
    const std::vector<Caso> casos{
        {"document of another row", [&] { Escribir(0, "OTRO"); Escribir(1, "111"); }, "Ya existe un tercero con el documento 111"},
        {"branches without a city",
         [&] {
             Escribir(0, "CON SUCURSALES");
             Escribir(1, "222");
             Txt(4)->setText("No Definido");
             Control<QCheckBox>("Check6")->setChecked(true);
         },
         "Si el tercero Tiene Sucursales y Agencias se requiere la Ciudad "},
        {"no name", [&] { f().LimpiarTercero(); Escribir(1, "333"); }, "Los Campos de Nombre y Documento son indispensables "},
        {"a date that is none", [&] { f().LimpiarTercero(); Escribir(0, "FECHA MALA"); Escribir(1, "444"); Txt(10)->setText("31/02/24"); },
         "La Fecha de Ingreso no es una fecha dd/mm/aa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        const QString nombre = Txt(0)->text(), documento = Txt(1)->text();
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
        Cmd(1)->click();  // "Grabar y Salir"
        EXPECT_EQ(respondedor().Textos(), QStringList({c.mensaje}));
        EXPECT_EQ(Contar("TERCEROS"), filas);
        EXPECT_EQ(Txt(0)->text(), nombre);
        EXPECT_EQ(Txt(1)->text(), documento);
        EXPECT_TRUE(f().isVisible()) << "a refused save stays in view";
        EXPECT_EQ(habilitar, 0);
    }
    // "Borrar y Salir" clears and leaves.
    Cmd(2)->click();
    EXPECT_TRUE(f().isHidden());
    EXPECT_EQ(habilitar, 1);
    EXPECT_TRUE(Txt(1)->text().isEmpty());
}

TEST_F(RegistroTercero, ARowGoneAtAnotherStationAndAMissingRightAreRefused) {
    Escribir(0, "PASAJERO");
    Escribir(1, "555");
    Cmd(0)->click();
    Escribir(0, "PASAJERO");
    Lista()->cellClicked(0, 0);
    ASSERT_EQ(f().EstadoTercero, "Edicion");
    db().Ejecutar(QStringLiteral("DELETE FROM TERCEROS WHERE IdDocumento = '555'"));
    respondedor().registros.clear();
    Cmd(0)->click();
    EXPECT_EQ(respondedor().Textos(), QStringList({"El tercero ya no existe: otra estacion lo borro"}));
    EXPECT_TRUE(Fila("555").Eof()) << "nothing written back";

    f().LimpiarTercero();
    SesionConDerechos({"Consultar Cuentas por Pagar"});
    Escribir(0, "SIN DERECHO");
    Escribir(1, "666");
    Cmd(0)->click();
    EXPECT_TRUE(Fila("666").Eof());
    EXPECT_EQ(Txt(0)->text(), "SIN DERECHO");
}

TEST_F(RegistroTercero, AFailedWriteGoesThroughTheErrorBoundary) {
    RechazarEscrituras("TERCEROS", "INSERT");
    Escribir(0, "FALLA");
    Escribir(1, "777");
    respondedor().registros.clear();
    Cmd(0)->click();
    EXPECT_EQ(respondedor().registros.size(), 1u) << "the boundary's message";
    EXPECT_EQ(Txt(0)->text(), "FALLA") << "the panel keeps what was typed";
    EXPECT_TRUE(Fila("777").Eof());
}

TEST_F(RegistroTercero, TheNameSearchListsAtMost25Matches) {
    for (int i = 0; i < 40; ++i)
        db().Ejecutar(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES (?, ?)"), QString::number(5000 + i),
                     QStringLiteral("PEREZ %1").arg(i, 2, 10, QChar(u'0')));
    Escribir(0, "PEREZ");
    EXPECT_EQ(Lista()->rowCount(), 25);
    EXPECT_EQ(FilasLista().first(), "PEREZ 00|5000") << "the first match is listed too";
}

} // namespace
