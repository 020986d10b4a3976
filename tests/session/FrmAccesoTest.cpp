// The staff register: registration typed or picked from the third parties, changes of the
// person shown, deletion, key reset, rights and the searches behind the two boxes.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/DerechosPantalla.h"
#include "session/FrmAcceso.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kTodos[] = {"Modificar Empleados", "Registrar Accesos", "Modificar Accesos", "Eliminar Accesos"};

class FrmAccesoTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        SesionConDerechos({kTodos[0], kTodos[1], kTodos[2], kTodos[3]});
        DAO_Accesos().crearAcceso("MESERO");
    }
    void TearDown() override {
        pantalla.reset();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    void Abrir() { pantalla = std::make_unique<FrmAcceso>(); }
    // A staff member made directly, as another station would.
    int Persona(const QString& nombre, int numero, const QString& documento, const QString& lugar = "COLOMBIA") {
        RegUsuario r;
        r.Nombre = nombre;
        r.IdEmpleado = numero;
        r.Documento = documento;
        r.Acceso = "MESERO";
        r.Labor = "MESERO";
        const int id = Dao_Pw().NuevoUsuario(r, {});
        db().Ejecutar("UPDATE PW SET lugar = ? WHERE idtercero = ?", lugar, id);
        return id;
    }
    int Tercero(const QString& nombre, const QString& documento) {
        RegTercero t;
        t.Nombre = nombre;
        t.IdDocumento = documento;
        t.Telefono1 = "3001234567";
        t.Cliente = true;
        return DAO_Terceros().registrar(t);
    }
    void ElegirFila(int idtercero) {
        auto* g = pantalla->TablaUsuarios;
        for (int r = 1; r < g->rows(); ++r)
            if (g->TextMatrix(r, 0).toInt() == idtercero) {
                g->PulsarCelda(r, 3);
                return;
            }
        ADD_FAILURE() << "no row for " << idtercero;
    }
    int FilasPw(const QString& where, const QVariant& v) {
        return static_cast<int>(db().QueryLista("SELECT COUNT(*) AS N FROM PW WHERE " + where, {v}).Entero("N"));
    }
    std::unique_ptr<FrmAcceso> pantalla;
};

TEST_F(FrmAccesoTest, ListsEveryUserAndShowsTheFirst) {
    Persona("BETO", 105, "55");
    Abrir();
    auto* g = pantalla->TablaUsuarios;
    EXPECT_EQ(pantalla->windowTitle(), "Administrador de Terceros");
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), "Codigo");
    EXPECT_EQ(g->TextMatrix(1, 1), "101");
    EXPECT_EQ(g->TextMatrix(2, 2), "BETO");
    EXPECT_EQ(pantalla->TextNombre->Text(), "MAESTRO   ");
    EXPECT_EQ(pantalla->TextCodigo->text(), "101");
    EXPECT_EQ(pantalla->btnModificar->Caption(), "Modificar");
    QString nombre;
    emit g->NombrarArchivo(nombre);
    EXPECT_EQ(nombre, "Lista de personal registrado");
}

TEST_F(FrmAccesoTest, AnEmptyTableShowsOneEmptyRowAndAChoiceOfItShowsNothing) {
    db().Ejecutar("DELETE FROM PW");
    Abrir();
    EXPECT_EQ(pantalla->TablaUsuarios->rows(), 2);
    EXPECT_EQ(pantalla->TablaUsuarios->TextMatrix(1, 1), "0");
    EXPECT_EQ(pantalla->TextCodigo->text(), "0");
    pantalla->btnEliminar->setEnabledBoton(false);
    pantalla->TablaUsuarios->PulsarCelda(1, 2);
    EXPECT_FALSE(pantalla->btnEliminar->Enabled());
}

TEST_F(FrmAccesoTest, ATypedPersonIsRegisteredTrimmedWithTheProposedNumber) {
    struct Caso { QString nombre, documento, guardado; };
    Abrir();
    int numero = 102;
    for (const Caso& c : {Caso{"  Ana Pérez  ", " 1020 ", "ANA PÉREZ"}, Caso{"O'Neil", "77", "O'NEIL"}}) {
        respondedor().registros.clear();
        pantalla->AgregarNuevo();
        EXPECT_EQ(pantalla->btnModificar->Caption(), "Grabar");
        EXPECT_EQ(pantalla->TextCodigo->text(), QString::number(numero));
        EXPECT_EQ(pantalla->TextBase->text(), "0");
        EXPECT_EQ(pantalla->cmbAcceso->currentText(), "MESERO");  // the second profile
        EXPECT_FALSE(pantalla->btnEliminar->Enabled());
        pantalla->TextNombre->setText(c.nombre);
        pantalla->TextCedula->setText(c.documento);
        pantalla->TextNick->setText("nick");
        pantalla->TextBase->setText("2,5");
        pantalla->Guardar();
        EXPECT_EQ(respondedor().Textos(), QStringList{"Datos Correctamente Almacenados"}) << c.nombre.toStdString();
        const auto rs = db().Query("SELECT * FROM PW WHERE IdEmpleado = ?", numero);
        EXPECT_EQ(rs.Texto("Nombre"), c.guardado);
        EXPECT_EQ(rs.Texto("Documento"), c.documento.trimmed());
        EXPECT_EQ(rs.Real("Base"), 2);  // halves to the even neighbour
        const RegTercero t = DAO_Terceros().getTercero(static_cast<int>(rs.Entero("idtercero")));
        EXPECT_EQ(t.Nombre, c.guardado);
        EXPECT_EQ(t.IdDocumento, c.documento.trimmed());
        EXPECT_EQ(pantalla->btnModificar->Caption(), "Modificar");
        ++numero;
    }
}

TEST_F(FrmAccesoTest, RegistrationRefusesMissingDataAndAnotherPersonsNumber) {
    Persona("BETO", 105, "55");
    Abrir();
    pantalla->AgregarNuevo();
    pantalla->Guardar();
    pantalla->TextNombre->setText("CARLA");
    pantalla->Guardar();
    pantalla->TextCedula->setText("99");
    pantalla->Guardar();
    pantalla->TextNick->setText("Carla");
    for (const char* numero : {"105", "abc", "1000"}) {
        pantalla->TextCodigo->setText(numero);
        pantalla->Guardar();
    }
    EXPECT_EQ(respondedor().Textos(),
              (QStringList{"Es necesario especificar un Nombre", "Es necesario especificar un Numero de Identificación",
                           "Es necesario especificar un Nombre", "codigo para el registro no valido",
                           "codigo para el registro no valido", "codigo para el registro no valido"}));
    EXPECT_EQ(pantalla->btnModificar->Caption(), "Grabar");
    EXPECT_EQ(FilasPw("Nombre = ?", "CARLA"), 0);
}

TEST_F(FrmAccesoTest, AChangeReachesOnlyThePersonShownAndKeepsTheStoredPlace) {
    const int a = Persona("ANA", 110, "1");
    const int b = Persona("ANA", 111, "2", "");
    Abrir();
    struct Caso { int id; QString labor, lugar; };
    for (const Caso& c : {Caso{b, "CAJERO", "Soluciones Tessmar"}, Caso{a, "COCINA", "COLOMBIA"}}) {
        ElegirFila(c.id);
        EXPECT_EQ(pantalla->UsuarioActual.IdTercero, c.id);
        pantalla->ComboLabor->setCurrentText(c.labor);
        pantalla->TextBase->setText("1500,5");
        pantalla->Guardar();
        EXPECT_EQ(Dao_Pw().getPw(c.id).Labor, c.labor);
        EXPECT_EQ(Dao_Pw().getPw(c.id).Lugar, c.lugar);
        EXPECT_EQ(Dao_Pw().getPw(c.id).Base, 1500.5);  // kept as typed on a change
    }
    EXPECT_EQ(Dao_Pw().getPw(b).Labor, "CAJERO");
    EXPECT_EQ(Dao_Pw().getPw(b).IdEmpleado, 111);
    // Another person's number is refused on a change too.
    ElegirFila(b);
    pantalla->TextCodigo->setText("110");
    respondedor().registros.clear();
    pantalla->Guardar();
    EXPECT_EQ(respondedor().Textos(), QStringList{"codigo para el registro no valido"});
    EXPECT_EQ(Dao_Pw().getPw(b).IdEmpleado, 111);
}

TEST_F(FrmAccesoTest, DeletionAsksAndRemovesThePersonShownWhateverNumberWasTyped) {
    const int a = Persona("ANA", 110, "1");
    const int b = Persona("BETO", 111, "2");
    Abrir();
    ElegirFila(b);
    EXPECT_TRUE(pantalla->btnEliminar->Enabled());
    pantalla->TextCodigo->setText("110");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    pantalla->EliminarRegistro();
    EXPECT_EQ(FilasPw("idtercero = ?", b), 1);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    pantalla->EliminarRegistro();
    EXPECT_EQ(FilasPw("idtercero = ?", b), 0);
    EXPECT_EQ(FilasPw("idtercero = ?", a), 1);
    EXPECT_EQ(DAO_Terceros().getTercero(b).Nombre, "BETO");  // the third party stays
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_EQ(respondedor().registros[0].texto, "¿Esta seguro que desea elimiar el registro?");
    EXPECT_EQ(pantalla->TablaUsuarios->rows(), 3);
}

TEST_F(FrmAccesoTest, APersonPickedByDocumentIsLinkedAndNeverAddedTwice) {
    const int externo = Tercero("LUISA FERNANDA ROJAS", "88123");
    const int interno = Persona("MARIO", 120, "88999");
    Abrir();
    pantalla->AgregarNuevo();
    // The search binds the typed text: staff first, then the others.
    pantalla->TextCedula->setText("88");
    const auto& filas = pantalla->TextCedula->logica().resultado;
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].celdas.value(3), "INTERNO");
    EXPECT_EQ(filas[1].celdas.value(3), "EXTERNO");

    emit pantalla->TextCedula->SelectOption({QString::number(interno), "88999"});
    pantalla->TextNick->setText("Mario");
    pantalla->Guardar();
    EXPECT_EQ(FilasPw("idtercero = ?", interno), 1);
    EXPECT_TRUE(respondedor().Textos().contains("Esta persona ya está registrada en el personal"));

    respondedor().registros.clear();
    emit pantalla->TextCedula->SelectOption({QString::number(externo), "88123"});
    EXPECT_EQ(pantalla->TextNombre->Text(), "LUISA FERNANDA ROJAS   ");
    EXPECT_EQ(pantalla->cmbAcceso->currentText(), "MESERO");
    EXPECT_EQ(pantalla->TextNick->text(), "");
    EXPECT_EQ(pantalla->TextTelefono->text(), "3001234567");
    pantalla->Guardar();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Es necesario especificar un Nombre"});  // the nick
    pantalla->TextNick->setText("Luisa");
    pantalla->Guardar();
    EXPECT_EQ(Dao_Pw().getPw(externo).Nombre, "LUISA FERNANDA ROJAS");
    EXPECT_EQ(static_cast<int>(db().Query("SELECT COUNT(*) AS N FROM TERCEROS").Entero("N")), 3);
    EXPECT_TRUE(DAO_Terceros().getTercero(externo).Cliente);
}

TEST_F(FrmAccesoTest, APersonPickedByNameGetsANickOfAtMostTwoWords) {
    const int tres = Tercero("JUAN PABLO GOMEZ", "301");
    const int una = Tercero("XIMENA", "302");
    Abrir();
    pantalla->AgregarNuevo();
    pantalla->TextNombre->setText("pab");
    ASSERT_EQ(pantalla->TextNombre->logica().resultado.size(), 1u);
    // A quote and LIKE wildcards are taken literally.
    pantalla->TextNombre->setText("o'_%");
    EXPECT_TRUE(pantalla->TextNombre->logica().resultado.empty());
    struct Caso { int id; QString nick; };
    for (const Caso& c : {Caso{tres, "JUAN PABLO"}, Caso{una, "XIMENA"}}) {
        emit pantalla->TextNombre->SelectOption({QString::number(c.id)});
        EXPECT_EQ(pantalla->TextNick->text(), c.nick);
        EXPECT_EQ(pantalla->UsuarioActual.IdTercero, c.id);
        EXPECT_EQ(pantalla->TextCodigo->text(), "102");
    }
    pantalla->Guardar();
    EXPECT_EQ(Dao_Pw().getPw(una).Nick, "XIMENA");
    EXPECT_EQ(Dao_Pw().getPw(tres).IdTercero, 0);
}

TEST_F(FrmAccesoTest, NameSearchListsNamesThatBeginWithTheTextFirst) {
    for (const char* n : {"MARIA LUZ", "ANA MARIA", "MARTA", "ROSA"}) Tercero(n, "1");
    Abrir();
    pantalla->AgregarNuevo();
    pantalla->TextNombre->setText("mar");
    QStringList nombres;
    for (const auto& f : pantalla->TextNombre->logica().resultado) nombres << f.celdas.value(2);
    EXPECT_EQ(nombres, (QStringList{"MARIA LUZ", "MARTA", "ANA MARIA"}));
}

TEST_F(FrmAccesoTest, AKeyResetNeedsItsRightAndAConfirmation) {
    const int a = Persona("ANA", 110, "1");
    ASSERT_TRUE(Dao_Pw().CambiarClave(a, "9876"));
    Abrir();
    ElegirFila(a);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    pantalla->InicializarClave();
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1109876").id, a);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    pantalla->InicializarClave();
    EXPECT_EQ(Dao_Pw().getUsuarioClave("1109876").Nombre(), "");
    EXPECT_TRUE(Dao_Pw().getUsuarioClave("1100735").DebeCambiarClave);
    EXPECT_EQ(respondedor().Textos().last(), "Asignacion de Clave correcta");
    pantalla->AgregarNuevo();  // nobody shown
    pantalla->InicializarClave();
    EXPECT_EQ(respondedor().Textos().last(), "Asignacion de Clave incorrecta");

    SesionConDerechos({"Modificar Empleados", "Registrar Accesos"});
    ElegirFila(a);
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    pantalla->InicializarClave();
    EXPECT_EQ(respondedor().Textos().last(), DerechosPantalla::TextoSinDerecho());
}

TEST_F(FrmAccesoTest, ButtonsFollowTheRightsAndTheScreenChecksThemItself) {
    SesionConDerechos({"Modificar Empleados", "Eliminar Accesos"});
    Abrir();
    pantalla->show();
    EXPECT_TRUE(pantalla->btnEliminar->isVisible());
    EXPECT_FALSE(pantalla->btnAdicionar->isVisible());
    EXPECT_FALSE(pantalla->btnModificar->isVisible());
    EXPECT_FALSE(pantalla->Command10->isVisible());
    pantalla->AgregarNuevo();
    EXPECT_EQ(pantalla->btnModificar->Caption(), "Modificar");
    EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});

    SesionConDerechos({"Registrar Accesos"});
    EXPECT_FALSE(FrmAcceso::PuedeAbrir());
    Abrir();
    EXPECT_EQ(pantalla->TablaUsuarios->rows(), 1);  // nothing listed
    pantalla->AgregarNuevo();
    EXPECT_EQ(pantalla->btnModificar->Caption(), "Modificar");
}

TEST_F(FrmAccesoTest, APhotoChosenIsStoredWithTheNextSave) {
    const int a = Persona("ANA", 110, "1");
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    const QString archivo = dir_.filePath("foto.png");
    ASSERT_TRUE(foto.save(archivo));
    Abrir();
    ElegirFila(a);
    EXPECT_TRUE(pantalla->Picture1.isNull());
    pantalla->ElegirArchivo = [&] { return archivo; };
    pantalla->CargarImagen();
    EXPECT_TRUE(Dao_Pw().getPw(a).Imagen.isNull());  // not before the save
    pantalla->ElegirArchivo = [] { return QString(); };  // the file dialog cancelled
    pantalla->CargarImagen();
    EXPECT_EQ(pantalla->Picture1.size(), QSize(40, 30));
    pantalla->Guardar();
    const QImage guardada = Dao_Pw().getPw(a).Imagen;
    ASSERT_FALSE(guardada.isNull());
    EXPECT_EQ(guardada.size(), QSize(40, 30));
    ElegirFila(a);
    EXPECT_EQ(pantalla->Picture1.size(), QSize(40, 30));
    EXPECT_FALSE(pantalla->Image1->pixmap().isNull());
}

} // namespace
