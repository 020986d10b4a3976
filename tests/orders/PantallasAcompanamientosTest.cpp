// The accompaniment screens: the configuration of a product's groups (checks, capitals, group
// order, lines left unaccepted, ten or more groups, editing a line), blocking ingredients, and
// the formulation of a salon line; pictures at the stations' screen sizes.
#include "PruebaAuditoria.h"
#include "fixtures/NombreTamano.h"
#include "fixtures/VigiaDialogos.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "app/Servicios.h"
#include "base/LimiteErrores.h"
#include "controls/ControlPanelXP.h"
#include "controls/TextValidador.h"
#include "orders/pantallas/DialogAcompanamientos.h"
#include "orders/pantallas/dlgModificarFormulacion.h"
#include "orders/pantallas/frmBloquearAdicionales.h"
#include "reportgrid/FlexGridReport.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Shared ground for the tests: a session with the accompaniment rights, product 500 and
// ingredients 11 to 15. No recipe is created here, so a test that needs stored lines adds its own
// with Receta and then writes NOMBREGRUPO by SQL where the group name matters.
class AcompanamientosPantallaTest : public PruebaAuditoria {
protected:
    void SetUp() override {
        PruebaAuditoria::SetUp();
        // Saving asks the right when it runs.
        SesionConDerechos({"Modificar Acompañamientos", "Registrar Acompañamientos", "Eliminar Acompañamientos"});
        Producto("500", "HAMBURGUESA", "COMIDAS");
        for (auto [c, n] : std::vector<std::pair<QString, QString>>{{"11", "PAPA"}, {"12", "ARROZ"}, {"13", "GASEOSA"}, {"14", "JUGO"}, {"15", "SALSA"}})
            Item(c, n);
    }
    // The product's stored variable lines as "ingredient:TIPO:group", in ingredient order.
    QStringList Guardadas(const QString& producto = "500") {
        // The LIKE keeps fixed recipe rows such as FIJO out of the result. The number after
        // VARIABLE is the group's position, so comparing this list checks the group order as well
        // as the names. Quantities are not part of the text and need their own query.
        QStringList l;
        for (auto rs = db().Query("SELECT IDINSUMO, TIPO, NOMBREGRUPO, CANTIDAD FROM RZS WHERE IDPRODUCTO = ? AND TIPO LIKE 'VARIABLE%' "
                                  "ORDER BY IDINSUMO", producto);
             !rs.Eof(); rs.MoveNext())
            l << QString("%1:%2:%3").arg(rs.Texto("IDINSUMO"), rs.Texto("TIPO"), rs.Texto("NOMBREGRUPO"));
        return l;
    }
    // Takes the place of the ingredient search by filling Insumo directly, which is where Aceptar
    // finds the ingredient for the line being edited. It must therefore run before Aceptar.
    static void Elegir(LogicaAcompanamientos& l, const QString& codigo, const QString& nombre) {
        l.Insumo = {codigo, nombre, {}, "Unidad", {}, {}};
    }
};

TEST_F(AcompanamientosPantallaTest, AcceptingALineChecksIngredientQuantityAndGroup) {
    LogicaAcompanamientos l;
    l.Producto = 500;
    // Called once, outside the loop: a refused Aceptar leaves this same line open for the next
    // attempt. The size of 1 checked at the end shows that nine refusals neither added a line nor
    // dropped this one.
    l.AgregarNuevo();
    struct Caso { QString codigo, cantidad, grupo, mensaje; };
    // Each refused case has a single wrong field, so its message can come from one check only.
    // Note the difference between 1e300, which is read as a number and fails on the 99999 maximum,
    // and Inf or NaN, which are not accepted as numbers at all. A group of blanks counts as no
    // group. The last case is valid and expects an empty message, which is how Aceptar reports
    // success.
    const std::vector<Caso> casos{{"", "1", "A", "Debe seleccionar un insumo"},
                                  {"11", "uno", "A", "Cantidad: \"uno\" no es un número."},
                                  {"11", "", "A", "Cantidad: escriba un número."},
                                  {"11", "-5", "A", "Cantidad: el valor -5 es negativo."},
                                  {"11", "0", "A", "Cantidad: debe ser mayor que cero."},
                                  {"11", "1e300", "A", "Cantidad: el valor 1e300 es demasiado grande (máximo 99999)."},
                                  {"11", "Inf", "A", "Cantidad: \"Inf\" no es un número."},
                                  {"11", "NaN", "A", "Cantidad: \"NaN\" no es un número."},
                                  {"11", "1", " ", "Debe seleccionar un grupo"},
                                  {"11", "0,5", "papas", ""}};
    for (const Caso& c : casos) {
        Elegir(l, c.codigo, "PAPA");
        EXPECT_EQ(l.Aceptar(c.cantidad, c.grupo), c.mensaje) << c.cantidad.toStdString();
    }
    ASSERT_EQ(l.Filas.size(), 1u);
    // The group is put in capitals when the line is accepted, while the quantity keeps the text as
    // typed, decimal comma included.
    EXPECT_EQ(l.Filas[0].Grupo, "PAPAS");
    EXPECT_EQ(l.Filas[0].Cantidad, "0,5");
}

TEST_F(AcompanamientosPantallaTest, MovingAGroupUpRenumbersTheGroupsWhenSaved) {
    LogicaAcompanamientos l;
    l.CargarProducto(500, "HAMBURGUESA");
    for (auto [c, n, g] : std::vector<std::tuple<QString, QString, QString>>{{"11", "PAPA", "A"}, {"12", "ARROZ", "B"}, {"13", "GASEOSA", "C"}}) {
        l.AgregarNuevo();
        Elegir(l, c, n);
        ASSERT_EQ(l.Aceptar("1", g), "");
    }
    EXPECT_EQ(l.OrdenGrupos, (QStringList{"A", "B", "C"}));
    // The index is zero-based within OrdenGrupos: 2 is C, which changes places with B just above
    // it. Only the order in memory changes until Guardar runs.
    l.SubirGrupo(2);
    EXPECT_EQ(l.OrdenGrupos, (QStringList{"A", "C", "B"}));
    l.Guardar();
    // With the order A, C, B, saving gives C number 2 and B number 3. The list is sorted by
    // ingredient, not by group, so 12 with VARIABLE 3 comes before 13 with VARIABLE 2.
    EXPECT_EQ(Guardadas(), (QStringList{"11:VARIABLE 1:A", "12:VARIABLE 3:B", "13:VARIABLE 2:C"}));
    // Read back, the groups come in their new order.
    l.CargarProducto(500, "HAMBURGUESA");
    EXPECT_EQ(l.OrdenGrupos, (QStringList{"A", "C", "B"}));
}

TEST_F(AcompanamientosPantallaTest, TenOrMoreGroupsKeepTheirOrder) {
    // Eleven groups are the point of the test: sorted as text, VARIABLE 10 and VARIABLE 11 would
    // fall between VARIABLE 1 and VARIABLE 2. The ingredient code cycles through 11 to 15 (g = 1
    // gives 12, g = 5 gives 11), so ingredients repeat across groups and their order cannot
    // produce the right result by chance.
    for (int g = 1; g <= 11; ++g) Receta("500", QString::number(10 + (g % 5) + 1), 1, QString("VARIABLE %1").arg(g), {}, "X");
    // SQLite counts from 1 and "VARIABLE " takes nine characters, so position 10 starts the
    // number: VARIABLE 11 becomes G11.
    db().Ejecutar("UPDATE RZS SET NOMBREGRUPO = 'G' || substr(TIPO, 10)");
    LogicaAcompanamientos l;
    l.CargarProducto(500, "HAMBURGUESA");
    QStringList esperado;
    for (int g = 1; g <= 11; ++g) esperado << QString("G%1").arg(g);
    EXPECT_EQ(l.OrdenGrupos, esperado);
    // Lineas gives the lines with their numbered TIPO, in group order, so the line at g - 1 must
    // belong to group g.
    const auto lineas = l.Lineas();
    ASSERT_EQ(lineas.size(), 11u);
    for (int g = 1; g <= 11; ++g) EXPECT_EQ(lineas[g - 1].Tipo, QString("VARIABLE %1").arg(g));
}

// A stored quantity is saved again as it was, to its last digit, and one accepted as the rule read
// it: never a text of a few digits read back some other way.
TEST_F(AcompanamientosPantallaTest, QuantitiesAreSavedToTheirLastDigit) {
    // A null tecleada means the row is only loaded and saved again; the others are edited first,
    // starting from a stored 1 so that an ignored edit shows. The point separates thousands and
    // the comma decimals: "1.500" is 1500 and "2,3456789" is 2.3456789. Passing through a text of
    // six significant digits would turn 12345.678 into 12345.7 and fail.
    const struct { const char* insumo; double guardada; const char* tecleada; double esperada; } casos[] = {
        {"11", 0.1234567, nullptr, 0.1234567},
        {"12", 12345.678, nullptr, 12345.678},
        {"13", 1, "2,3456789", 2.3456789},
        {"14", 1, "1.500", 1500},
    };
    for (const auto& c : casos) Receta("500", c.insumo, c.guardada, "VARIABLE 1");
    db().Ejecutar("UPDATE RZS SET NOMBREGRUPO = 'LADO'");
    LogicaAcompanamientos l;
    l.CargarProducto(500, "HAMBURGUESA");
    ASSERT_EQ(l.Filas.size(), std::size(casos));
    // Rows are looked up by ingredient code, because the order of Filas after loading need not be
    // the order of this table.
    for (const auto& c : casos)
        for (size_t i = 0; c.tecleada && i < l.Filas.size(); ++i)
            if (l.Filas[i].Codigo == QLatin1String(c.insumo)) {
                l.Editar(static_cast<int>(i));
                ASSERT_EQ(l.Aceptar(QString::fromLatin1(c.tecleada), "LADO"), "") << c.insumo;
            }
    l.Guardar();
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(db().Query("SELECT CANTIDAD FROM RZS WHERE IDPRODUCTO = '500' AND IDINSUMO = ?", c.insumo).Real("CANTIDAD"), c.esperada)
            << c.insumo;
}

TEST_F(AcompanamientosPantallaTest, EditingALineKeepsItsOwnIngredient) {
    Receta("500", "11", 1, "VARIABLE 1", "PAPA");
    Receta("500", "12", 1, "VARIABLE 1", "ARROZ");
    db().Ejecutar("UPDATE RZS SET NOMBREGRUPO = 'LADO'");
    LogicaAcompanamientos l;
    l.CargarProducto(500, "HAMBURGUESA");
    // Leaves SALSA in Insumo on purpose. Editar has to replace it with the ingredient of the row
    // being edited; otherwise accepting a new quantity for PAPA would turn that row into SALSA.
    Elegir(l, "15", "SALSA");  // the last ingredient searched
    // Index 1 and not 0, because within the group ARROZ is loaded ahead of PAPA although it was
    // inserted later and has the higher code.
    l.Editar(1);                // PAPA
    ASSERT_EQ(l.Aceptar("2", "LADO"), "");
    EXPECT_EQ(l.Filas[1].Codigo, "11");
    EXPECT_EQ(l.Filas[1].Nombre, "PAPA");
    EXPECT_EQ(l.Filas[1].Cantidad, "2");
}

TEST_F(AcompanamientosPantallaTest, UnacceptedAndDeletedLinesAreNotSaved) {
    Receta("500", "11", 1, "VARIABLE 1", "PAPA");
    Receta("500", "12", 1, "VARIABLE 2", "ARROZ");
    db().Ejecutar("UPDATE RZS SET NOMBREGRUPO = 'G' || substr(TIPO, 10)");
    LogicaAcompanamientos l;
    l.CargarProducto(500, "HAMBURGUESA");
    l.AgregarNuevo();  // never accepted: it would sort first
    l.Guardar();
    EXPECT_EQ(Guardadas(), (QStringList{"11:VARIABLE 1:G1", "12:VARIABLE 2:G2"}));
    l.CargarProducto(500, "HAMBURGUESA");
    // Removing the first line moves the second to index 0, so the same index twice empties the
    // list. Saving an empty list must also clear the stored rows: Guardar replaces the product's
    // variable lines and does not merely update those still present.
    l.Eliminar(0);
    l.Eliminar(0);
    l.Guardar();
    EXPECT_EQ(Guardadas(), QStringList{});
}

TEST_F(AcompanamientosPantallaTest, ScreenOpensTheEditorForAProductWithoutAccompaniments) {
    SesionConDerechos({"Modificar Acompañamientos"});
    DialogAcompanamientos d;
    // A child widget reports itself visible only when its window is shown, so without this call
    // the checks on the panel would fail.
    d.show();
    // With no stored accompaniments, choosing the product opens the edit panel and adds an empty
    // line at once, hence the row count of 1 below.
    d.ElegirProducto({"500", "HAMBURGUESA"});
    auto* panel = d.findChild<ControlPanelXP*>("cpxDatoAcompanamiento");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(d.findChild<QTableWidget*>("msgTablaReceta")->rowCount(), 1);
    // Closed without accepting: the empty line goes.
    d.CerrarPanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(d.findChild<QTableWidget*>("msgTablaReceta")->rowCount(), 0);
    // A line through the screen, then saved.
    d.AgregarNuevo();
    d.ElegirInsumo({"13", "GASEOSA"});
    // The group is typed instead of picked, since the product has none yet. It is saved as BEBIDA
    // and, being the only group, gets number 1.
    d.findChild<QComboBox*>("cmbGrupo")->setEditText("bebida");
    d.findChild<TextValidador*>("txtCantidad")->setText("1");
    d.Aceptar();
    EXPECT_EQ(respondedor().Textos(), QStringList{});
    d.Grabar();
    EXPECT_EQ(Guardadas(), QStringList{"13:VARIABLE 1:BEBIDA"});
    // Deleting asks first; "Cancelar" keeps the line.
    d.ElegirProducto({"500", "HAMBURGUESA"});
    // The answer is queued before the click because the question is asked and answered inside
    // ClickReceta. Column 6 is the cell that deletes the line.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Cancelar)};
    d.ClickReceta(0, 6);
    EXPECT_EQ(d.findChild<QTableWidget*>("msgTablaReceta")->rowCount(), 1);
    EXPECT_EQ(respondedor().Textos().last(), "Esta seguro que desea eliminar este elemento");
}

TEST_F(AcompanamientosPantallaTest, BlockingSwitchesRowsAndWritesEveryRecipeRowOfTheIngredient) {
    Receta("500", "11", 1, "VARIABLE 1", "PAPA", "X");
    Receta("501", "11", 1, "VARIABLE 1", "PAPA", "B");  // both flags: listed twice
    Receta("500", "12", 1, "VARIABLE 1", "ARROZ", "X");
    Receta("502", "12", 1, "FIJO", "ARROZ", "X");
    frmBloquearAdicionales f;
    auto* grilla = f.findChild<QTableWidget*>("msgAdicionales");
    // Four recipe rows give three grid rows: the grid has one per ingredient and flag. ARROZ has X
    // in both products and appears once; PAPA has X in one and B in the other and appears twice.
    ASSERT_EQ(grilla->rowCount(), 3);
    QStringList filas;
    for (int i = 0; i < 3; ++i) filas << grilla->item(i, 1)->text() + ":" + grilla->item(i, 2)->text();
    // "Si" stands for a stored B, blocked, and "No" for X. A blocked row also has its first cell
    // in red, which Cambiar must keep in step with the text.
    EXPECT_EQ(filas, (QStringList{"ARROZ:No", "PAPA:Si", "PAPA:No"}));
    EXPECT_EQ(grilla->item(1, 0)->background().color(), QColor(255, 0, 0));
    f.Cambiar(0);
    f.Cambiar(1);
    f.Cambiar(1);  // twice: as it was
    EXPECT_EQ(grilla->item(0, 2)->text(), "Si");
    EXPECT_EQ(grilla->item(0, 0)->background().color(), QColor(255, 0, 0));
    // The flag is saved by ingredient and not by product, so blocking ARROZ changes its rows in
    // both 500 and 502.
    f.Grabar();
    // Fixed-recipe rows of the ingredient are blocked too.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM RZS WHERE IDINSUMO = '12' AND ACTUALIZA = 'B'").Entero("N"), 2);
    // The later PAPA row ("No") wins on all of PAPA's rows.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM RZS WHERE IDINSUMO = '11' AND ACTUALIZA = 'X'").Entero("N"), 2);
}

TEST_F(AcompanamientosPantallaTest, BlockingWithNoVariableRecipeShowsOnlyTheHeader) {
    frmBloquearAdicionales f;
    EXPECT_EQ(f.findChild<QTableWidget*>("msgAdicionales")->rowCount(), 0);
    EXPECT_EQ(f.findChild<QTableWidget*>("msgAdicionales")->columnCount(), 3);
}

TEST_F(AcompanamientosPantallaTest, FormulationStoresEveryQuantityOrNothing) {
    Receta("500", "11", 2, "VARIABLE 1", "PAPA");
    Receta("500", "12", 3, "VARIABLE 1", "ARROZ");
    const qint64 linea = Linea("7", "500", "HAMBURGUESA", -1);
    // Sets a known mark so that a change can be seen: a refused save must leave the X, and a
    // successful one must replace it.
    db().Ejecutar("UPDATE Comandas SET ESTADOSERVER = 'X' WHERE IDCOMANDA = ?", linea);
    const auto marca = [&] { return db().Query("SELECT ESTADOSERVER FROM Comandas WHERE IDCOMANDA = ?", linea).Texto("ESTADOSERVER"); };
    const auto filas = [&] { return db().Query("SELECT COUNT(*) AS N FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?", linea).Entero("N"); };

    // An ingredient outside the product's recipe is reported; nothing is written, the mark stays.
    EXPECT_EQ(LogicaFormulacion::Grabar(linea, 500, {{11, 1.5}, {15, 1}, {12, 0}}), QStringList{"15"});
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(marca(), "X");
    // The return value lists the ingredients missing from the recipe, so an empty list means it
    // was stored. The zero for 12 writes no row, which leaves one. The quantity stored is the
    // typed one times the recipe's: 1.5 x 2 = 3.
    EXPECT_EQ(LogicaFormulacion::Grabar(linea, 500, {{11, 1.5}, {12, 0}}), QStringList{});
    EXPECT_EQ(filas(), 1);
    EXPECT_DOUBLE_EQ(db().Query("SELECT CANTIDAD FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?", linea).Real("CANTIDAD"), 3);
    EXPECT_NE(marca(), "X");
}

TEST_F(AcompanamientosPantallaTest, FormulationDialogWarnsWhenTheProductHasNothingToFormulate) {
    // Product 999 has no recipe rows, so the warning is the one message expected and the dialog
    // ends as Rejected.
    dlgModificarFormulacion d("1", "999");
    EXPECT_EQ(EjecutarConLimite(d), QDialog::Rejected);
    EXPECT_EQ(respondedor().Textos(), QStringList{"El producto no registra modificaciones para la formulacion"});
}

TEST_F(AcompanamientosPantallaTest, FormulationDialogSavesTheTypedQuantities) {
    Receta("500", "11", 2, "VARIABLE 1", "PAPA");
    Receta("500", "12", 3, "VARIABLE 1", "ARROZ");
    const qint64 linea = Linea("7", "500", "HAMBURGUESA", -1);
    db().Ejecutar("UPDATE Comandas SET ESTADOSERVER = 'X' WHERE IDCOMANDA = ?", linea);
    dlgModificarFormulacion d(QString::number(linea), "500");
    // Answers are used in order: Si to the confirmation, then Aceptar to the notice that the data
    // was stored.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Aceptar)};
    // exec blocks until the dialog closes, so the steps are queued beforehand and run once its
    // event loop starts. The lambda captures locals by reference, which holds because exec returns
    // before they go out of scope.
    QTimer::singleShot(0, &d, [&] {
        auto* g = d.findChild<FlexGridReport*>("msgFormulacion");
        g->row(1);
        // Places the shared edit box on the current row, so the row has to be set first.
        g->UbicarTextBox("Cantidad");
        g->txtPivote()->clear();
        // Real key presses go through the box's filter: the letter is dropped and the point
        // becomes a comma, leaving "1,5".
        QTest::keyClicks(g->txtPivote(), "1a.5");
        EXPECT_EQ(g->txtPivote()->text(), "1,5");
        QTest::keyClick(g->txtPivote(), Qt::Key_Return);
        d.Grabar();
        // Keeps the test from hanging: if Grabar left the dialog open, exec would not return.
        // Closing it this way gives Rejected, so the check for Accepted still fails as it should.
        if (d.isVisible()) d.reject();
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Esta seguro que desea hacer el registro", "Datos almacenados correctamente"}));
    // Two ingredients are offered but only one was given a quantity, so a single row is stored.
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?", linea).Entero("N"), 1);
}

// A quantity pasted past the key filter is read by the one rule of quantity boxes: refused naming
// the row, before the question, and nothing is stored.
TEST_F(AcompanamientosPantallaTest, FormulationDialogRefusesPastedQuantitiesNamingTheRow) {
    Receta("500", "11", 2, "VARIABLE 1", "PAPA");
    const qint64 linea = Linea("7", "500", "HAMBURGUESA", -1);
    for (const char* malo : {"-5", "99.999.999", "1e300", "abc", "0012345678905"}) {
        SCOPED_TRACE(malo);
        dlgModificarFormulacion d(QString::number(linea), "500");
        // The responder outlives the dialog of each pass. Without clearing it, first() would
        // return the message of an earlier value and hide a pass that gave none.
        respondedor().registros.clear();
        // Both answers are queued although a refusal should come before the question. If a bad
        // value got through, the Si would let it be stored and the row count would reveal it.
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Aceptar)};
        QTimer::singleShot(0, &d, [&] {
            auto* g = d.findChild<FlexGridReport*>("msgFormulacion");
            g->row(1);
            g->UbicarTextBox("Cantidad");
            // setText sends no key events, so the text reaches the box unfiltered, as a paste
            // would.
            g->txtPivote()->setText(QString::fromLatin1(malo));
            QTest::keyClick(g->txtPivote(), Qt::Key_Return);
            LimiteErrores::Ejecutar(QStringLiteral("prueba"), QStringLiteral("Grabar"), [&] { d.Grabar(); });
            // A refused save leaves the dialog open, so it is closed here to let exec return;
            // hence the Rejected expected below.
            if (d.isVisible()) d.reject();
        });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
        ASSERT_FALSE(respondedor().Textos().isEmpty());
        EXPECT_TRUE(respondedor().Textos().first().startsWith(QStringLiteral("Cantidad de PAPA: "))) << respondedor().Textos().join(u'|').toStdString();
        EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?", linea).Entero("N"), 0);
    }
}

TEST_F(AcompanamientosPantallaTest, ScreensOpenFromTheMenuOnlyWithTheirRights) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    for (const char* caption : {"Acompañamientos", "Bloquear Acompañamientos"}) {
        SesionConDerechos({"Registrar Acompañamientos"});
        EXPECT_TRUE(r.Abrir(QString::fromUtf8(caption))) << caption;
        // Closes what the first attempt opened, so that the attempt without rights starts with no
        // screen open.
        r.CerrarTodas();
        SesionConDerechos({});
        EXPECT_FALSE(r.Abrir(QString::fromUtf8(caption))) << caption;
    }
}

// Runs the same fixture once per screen size; GetParam gives the size in use.
class CapturaAcompanamientos : public AcompanamientosPantallaTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaAcompanamientos, ConfigurationBlockingAndFormulation) {
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    // The B gives the blocking screen a row in its blocked state, so the picture shows both
    // states.
    Receta("500", "11", 1, "VARIABLE 1", "PAPA", "B");
    Receta("500", "12", 1, "VARIABLE 1", "ARROZ");
    Receta("500", "13", 1, "VARIABLE 2", "GASEOSA");
    db().Ejecutar("UPDATE RZS SET NOMBREGRUPO = CASE WHEN TIPO = 'VARIABLE 1' THEN 'LADO' ELSE 'BEBIDA' END");
    {
        DialogAcompanamientos d;
        d.resize(GetParam());
        d.show();
        d.ElegirProducto({"500", "HAMBURGUESA"});
        d.ClickReceta(0, 5);
        QApplication::processEvents();
        // A widget cannot be resized below its minimum size, so a result wider or taller than
        // requested means that the contents do not fit this screen.
        EXPECT_LE(d.width(), GetParam().width());
        EXPECT_LE(d.height(), GetParam().height());
        // The problems are joined and compared with an empty text, not just counted, so that a
        // failure prints what was found.
        EXPECT_EQ(ProblemasTactiles(&d, {d.findChild<QTableWidget*>("msgTablaReceta"), d.findChild<QTableWidget*>("msgListaOrden")})
                      .join(u'\n').toStdString(), "");
        EXPECT_TRUE(GuardarCaptura(&d, "acompanamientos-" + tam + ".png"));
    }
    {
        frmBloquearAdicionales f;
        f.resize(GetParam());
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(ProblemasTactiles(&f, {f.findChild<QTableWidget*>("msgAdicionales")}).join(u'\n').toStdString(), "");
        EXPECT_TRUE(GuardarCaptura(&f, "bloquearadicionales-" + tam + ".png"));
    }
    dlgModificarFormulacion d("1", "500");
    QTimer::singleShot(0, &d, [&] {
        // The formulation is checked at 80% of the screen: 1024x768 gives 819x614. The resize
        // happens inside the timer, once exec is running, and processEvents lets the layout settle
        // before anything is measured.
        d.resize(GetParam() * 0.8);
        QApplication::processEvents();
        auto* g = d.findChild<FlexGridReport*>("msgFormulacion");
        EXPECT_EQ(ProblemasTactiles(&d, {g}).join(u'\n').toStdString(), "");
        EXPECT_TRUE(GuardarCaptura(&d, "formulacion-" + tam + ".png"));
        d.reject();
    });
    d.exec();
}

// NombreTamano supplies the test name suffix for each size.
INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaAcompanamientos, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
