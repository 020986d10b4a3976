// The recipe editor: a recipe entered by touch and saved writes its lines and the item's two
// unit costs as exact sums, and only then; a failed save keeps the old recipe and costs; an
// ingredient cannot be the item itself or come twice; the export holds every recipe row; the
// right is checked; pictures at the stations' screen sizes.
#include "../catalog/PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "app/Servicios.h"
#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "products/FrmRz.h"
#include "base/ErrorAviso.h"
#include "catalog/DAO_Rzs.h"
#include "controls/DialogTeclado.h"
#include "controls/EntradaTactil.h"
#include "fixtures/BaseNueva.h"
#include "../controls/TecladoPrueba.h"
#include "session/RegistroPantallas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

enum { CCodigo, CInsumo, CCantidad, CMedida, CCosto, CEstimado, CEliminar };

class RecetasEditorTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Registrar Recetas"});
        Item("10100001", "TOMATE", "Materia Prima", 1, 1, 1250.75);
        Item("10100002", "CEBOLLA", "Materia Prima", 1, 1, 333.3333, {}, "");
        Item("10100003", "SAL", "Materia Prima", 1, 1, 10);
        Item("20100001", "SALSA", "Producto en Proceso", 0, 1, 500);
        Item("20100002", "GUISO", "Producto Terminado", 0, 1, 700);
        Estimado("10100001", 1300.3333);
        Estimado("10100002", 250.5555);
        Estimado("20100001", 450);
    }
    void Estimado(const QString& codigo, double v) { db().Ejecutar("UPDATE INSUMOS SET COSTOESTIMADO = ? WHERE CODIGO = ?", v, codigo); }
    double Costo(const QString& codigo, const char* columna = "COSTO") {
        return db().Query(QString("SELECT %1 AS V FROM INSUMOS WHERE CODIGO = ?").arg(columna), codigo).Real("V");
    }
    // The fixed lines of an item as "ingredient|name|quantity|measure|product name".
    QStringList Receta(const QString& codigo) {
        QStringList l;
        auto rs = db().Query("SELECT * FROM RZS WHERE IDPRODUCTO = ? AND TIPO = 'FIJO' ORDER BY ID", codigo);
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("IDINSUMO"), rs.Texto("INSUMO"), QString::number(rs.Real("CANTIDAD")), rs.Texto("MEDIDA"),
                             rs.Texto("PRODUCTO")}
                     .join('|');
        return l;
    }

    QTableWidget* Tabla(FrmRz& w) { return w.findChild<QTableWidget*>("TablaReceta"); }
    void Tocar(FrmRz& w, int fila, int col) {
        QTableWidget* t = Tabla(w);
        t->scrollToItem(t->item(fila, col));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(fila, col)).center());
    }
    void Pulsar(FrmRz& w, const char* boton) { w.findChild<BtnGeneral*>(boton)->findChild<QAbstractButton*>()->click(); }
    void ElegirProducto(FrmRz& w, const QString& codigo, const QString& nombre) {
        emit w.findChild<TextSearch*>("txtNombreProducto")->SelectOption({codigo, nombre});
    }
    // Taps the row's "Insumo" cell, picks the ingredient and types its quantity with Enter.
    void Ingrediente(FrmRz& w, int fila, const QString& codigo, const QString& nombre, const QString& cantidad) {
        Tocar(w, fila, CInsumo);
        auto* caja = w.findChild<TextSearch*>("txtNombreInsumo");
        ASSERT_TRUE(caja->isVisible());
        emit caja->SelectOption({codigo, nombre});
        auto* pivote = w.findChild<TextValidador*>("txtPivote");
        ASSERT_TRUE(pivote->isVisible());
        auto* linea = pivote->findChild<QLineEdit*>("TextPrincipal");
        linea->selectAll();
        QTest::keyClicks(linea, cantidad);
        QTest::keyClick(linea, Qt::Key_Return);
    }
    void Mostrar(FrmRz& w, QSize tam = {1024, 768}) {
        w.resize(tam);
        w.show();
        QApplication::processEvents();
    }
};

TEST_F(RecetasEditorTest, ARecipeEnteredByTouchSavesItsLinesAndExactCosts) {
    Linea("20100001", "10100003", 2);  // the old recipe, replaced as a whole
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    ASSERT_TRUE(Tabla(w)->isVisible());
    ASSERT_EQ(Tabla(w)->rowCount(), 2);  // the old line and the blank entry row
    // The old line goes, asked first.
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    Tocar(w, 0, CEliminar);
    ASSERT_EQ(Tabla(w)->rowCount(), 1);
    Ingrediente(w, 0, "10100001", "TOMATE", "0,15");
    Ingrediente(w, 1, "10100002", "CEBOLLA", "3");
    ASSERT_EQ(Tabla(w)->rowCount(), 3);
    EXPECT_EQ(Tabla(w)->item(1, CMedida)->text(), "Unidad");  // an ingredient without a measure
    // Viewing and editing write nothing yet.
    EXPECT_DOUBLE_EQ(Costo("20100001"), 500);
    EXPECT_EQ(Receta("20100001").size(), 1);
    EXPECT_EQ(w.findChild<QLabel*>("lblTotalReceta")->text(), FormatoPesos(Moneda::DesdeDouble(1187.6124), 2));

    Pulsar(w, "bntGrabar");
    EXPECT_EQ(Receta("20100001"), (QStringList{"10100001|TOMATE|0.15|Unidad|SALSA", "10100002|CEBOLLA|3|Unidad|SALSA"}));
    // 1250,75 × 0,15 + 333,3333 × 3 and 1300,3333 × 0,15 + 250,5555 × 3, not the rounded cells.
    EXPECT_NEAR(Costo("20100001"), 1187.6124, 1e-9);
    EXPECT_NEAR(Costo("20100001", "COSTOESTIMADO"), 946.7165, 1e-9);
    EXPECT_FALSE(Tabla(w)->isVisible());  // back to the empty state
    EXPECT_EQ(w.findChild<QLabel*>("Lbl1")->text(), "<==   Registre el Nombre del Producto");
    EXPECT_TRUE(respondedor().Textos().join('\n').contains("Esta seguro de Borrar este registro?\r\n10100003"));
}

TEST_F(RecetasEditorTest, ViewingEditingAndStartingOverWriteNothing) {
    Linea("20100001", "10100001", 1);
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100002", "GUISO");  // no recipe: totals of zero shown, nothing written
    EXPECT_EQ(Tabla(w)->rowCount(), 1);
    EXPECT_DOUBLE_EQ(Costo("20100002"), 700);
    ElegirProducto(w, "20100001", "SALSA");
    Tocar(w, 0, CCantidad);
    auto* linea = w.findChild<TextValidador*>("txtPivote")->findChild<QLineEdit*>("TextPrincipal");
    linea->selectAll();
    QTest::keyClicks(linea, "4");
    QTest::keyClick(linea, Qt::Key_Return);
    EXPECT_EQ(Tabla(w)->item(0, CCantidad)->text(), "4");
    Pulsar(w, "BtnReiniciar");
    EXPECT_DOUBLE_EQ(Costo("20100001"), 500);
    EXPECT_DOUBLE_EQ(Costo("20100001", "COSTOESTIMADO"), 450);
    EXPECT_EQ(Receta("20100001"), QStringList{"10100001|I10100001|1|Unidad|P20100001"});
}

TEST_F(RecetasEditorTest, AFailedSaveKeepsTheOldRecipeAndCosts) {
    Linea("20100001", "10100003", 2);
    Linea("20100001", "10100001", 1);
    const QStringList antes = Receta("20100001");
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    Ingrediente(w, 2, "10100002", "CEBOLLA", "3");
    // The second new row is refused: the deletion and the first insert must go back too.
    RechazarEscrituras("RZS", "INSERT", "NEW.IDINSUMO = '10100002'");
    Pulsar(w, "bntGrabar");
    EXPECT_EQ(Receta("20100001"), antes);
    EXPECT_DOUBLE_EQ(Costo("20100001"), 500);
    EXPECT_DOUBLE_EQ(Costo("20100001", "COSTOESTIMADO"), 450);
    ASSERT_FALSE(respondedor().registros.empty());  // the user is told
    // The screen stays usable, with the recipe still in it.
    EXPECT_TRUE(Tabla(w)->isVisible());
    EXPECT_EQ(w.Logica().Filas.size(), 3u);
}

TEST_F(RecetasEditorTest, TheItemItselfAndARepeatedIngredientAreRefused) {
    Linea("20100001", "10100001", 1);
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    struct Caso {
        const char* codigo;
        const char* nombre;
    };
    for (const Caso& c : {Caso{"20100001", "SALSA"}, Caso{"10100001", "TOMATE"}}) {
        SCOPED_TRACE(c.nombre);
        respondedor().registros.clear();
        Tocar(w, 1, CInsumo);
        emit w.findChild<TextSearch*>("txtNombreInsumo")->SelectOption({c.codigo, c.nombre});
        ASSERT_EQ(respondedor().registros.size(), 1u);
        EXPECT_EQ(respondedor().registros[0].texto, "El insumo ya fue registrado");
        EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Informacion);
        EXPECT_EQ(w.Logica().Filas.size(), 1u);
    }
    // The same ingredient chosen again on its own row is no repetition.
    EXPECT_FALSE(w.Logica().InsumoRegistrado("10100001", 0));
    // A code that is not there is ignored.
    respondedor().registros.clear();
    emit w.findChild<TextSearch*>("txtNombreInsumo")->SelectOption({"999999", "NADA"});
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_EQ(w.Logica().Filas.size(), 1u);
}

TEST_F(RecetasEditorTest, ACodeTypedInFullAndLeftByATapCountsAsChoosingIt) {
    Linea("20100001", "10100001", 1);
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    auto* caja = w.findChild<TextSearch*>("txtNombreInsumo");
    const auto teclear = [&](const char* texto) {
        Tocar(w, 1, CInsumo);
        ASSERT_TRUE(caja->isVisible());
        caja->TextBuscar->clear();
        QTest::keyClicks(caja->TextBuscar, texto);
        Tocar(w, 0, CCodigo);
    };
    // A code the recipe already has is refused as a choice from the list is; the box stays open.
    teclear("10100001");
    ASSERT_EQ(respondedor().Textos(), QStringList{"El insumo ya fue registrado"});
    EXPECT_TRUE(caja->isVisible());
    EXPECT_EQ(w.Logica().Filas.size(), 1u);
    // Part of a code is no choice: the tap closes the box and changes nothing.
    respondedor().registros.clear();
    teclear("1010000");
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(w.Logica().Filas.size(), 1u);
    // A free code takes the line it was typed for, with its name and measure, and asks its quantity.
    teclear("10100003");
    EXPECT_TRUE(respondedor().registros.empty());
    ASSERT_EQ(w.Logica().Filas.size(), 2u);
    EXPECT_EQ(w.Logica().Filas[1].Codigo, "10100003");
    EXPECT_EQ(w.Logica().Filas[1].Insumo, "SAL");
    auto* pivote = w.findChild<TextValidador*>("txtPivote");
    ASSERT_TRUE(pivote->isVisible());
    auto* linea = pivote->findChild<QLineEdit*>("TextPrincipal");
    linea->selectAll();
    QTest::keyClicks(linea, "2");
    QTest::keyClick(linea, Qt::Key_Return);
    Pulsar(w, "bntGrabar");
    const QStringList receta = Receta("20100001");
    ASSERT_EQ(receta.size(), 2);
    EXPECT_TRUE(receta[0].startsWith("10100001|"));
    EXPECT_EQ(receta[1], "10100003|SAL|2|Unidad|SALSA");
}

TEST_F(RecetasEditorTest, QuantitiesThatAreNoNumberOrZeroLeaveTheEditorOpen) {
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    for (const char* texto : {"0", ""}) {
        SCOPED_TRACE(texto);
        Tocar(w, 0, CInsumo);
        emit w.findChild<TextSearch*>("txtNombreInsumo")->SelectOption({"10100001", "TOMATE"});
        auto* pivote = w.findChild<TextValidador*>("txtPivote");
        auto* linea = pivote->findChild<QLineEdit*>("TextPrincipal");
        linea->clear();
        QTest::keyClicks(linea, texto);
        QTest::keyClick(linea, Qt::Key_Return);
        EXPECT_TRUE(pivote->isVisible());
        EXPECT_FALSE(w.findChild<BtnGeneral*>("bntGrabar")->isVisible());
    }
    // A line never given a quantity is not stored: the save clears the recipe and costs none.
    Pulsar(w, "bntGrabar");
    EXPECT_TRUE(Receta("20100001").isEmpty());
    EXPECT_DOUBLE_EQ(Costo("20100001"), 0);
}

// A quantity typed over a line and saved without Enter is the one stored, read by the one rule;
// one the rule refuses is told, naming the box, and the recipe stays as it was.
TEST_F(RecetasEditorTest, AQuantityLeftOpenIsTheOneTheSaveStores) {
    const struct { const char* texto; const char* receta; const char* mensaje; } casos[] = {
        {"4", "4", ""},
        {"2,5", "2.5", ""},
        {"1.000", "1000", ""},
        {"abc", "1", "Cantidad: \"abc\" no es un número."},
        {"0", "1", "Cantidad: debe ser mayor que cero."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        db().Ejecutar("DELETE FROM RZS");
        Linea("20100001", "10100001", 1);
        respondedor().registros.clear();
        FrmRz w;
        Mostrar(w);
        ElegirProducto(w, "20100001", "SALSA");
        Tocar(w, 0, CCantidad);
        auto* linea = w.findChild<TextValidador*>("txtPivote")->findChild<QLineEdit*>("TextPrincipal");
        ASSERT_TRUE(linea->isVisible());
        linea->setText(QString::fromLatin1(c.texto));  // typed or pasted
        Pulsar(w, "bntGrabar");
        const QStringList receta = Receta("20100001");
        ASSERT_EQ(receta.size(), 1);
        EXPECT_EQ(receta[0].section('|', 2, 2), QString::fromLatin1(c.receta));
        const QStringList avisos = respondedor().Textos();
        EXPECT_EQ(avisos.value(0), *c.mensaje ? QString::fromUtf8(c.mensaje) : "Receta de SALSA guardada");
    }
}

TEST_F(RecetasEditorTest, TheBlankEntryRowOpensOnlyTheIngredientBox) {
    Linea("20100001", "10100001", 1);
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    auto* caja = w.findChild<TextSearch*>("txtNombreInsumo");
    auto* pivote = w.findChild<TextValidador*>("txtPivote");
    // Neither deleted nor given a quantity: it has no ingredient yet.
    Tocar(w, 1, CEliminar);
    Tocar(w, 1, CCantidad);
    EXPECT_TRUE(respondedor().registros.empty());
    EXPECT_FALSE(pivote->isVisible());
    EXPECT_EQ(Tabla(w)->rowCount(), 2);
    // Enter on a row opens the ingredient box over its "Insumo" cell.
    Tabla(w)->setCurrentCell(1, CCodigo);
    QTest::keyClick(Tabla(w), Qt::Key_Return);
    EXPECT_TRUE(caja->isVisible());
    const QRect celda = Tabla(w)->visualItemRect(Tabla(w)->item(1, CInsumo));
    EXPECT_EQ(caja->geometry().topLeft(), Tabla(w)->viewport()->mapTo(&w, celda.topLeft()));
    // A tap elsewhere closes it without changing the recipe.
    Tocar(w, 0, CCodigo);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(w.Logica().Filas.size(), 1u);
}

TEST_F(RecetasEditorTest, TheExportHoldsEveryRecipeRowOfEveryType) {
    Linea("20100001", "10100001", 1);
    Linea("20100002", "10100002", 2, "VARIABLE1");
    Linea("20100002", "10100003", 1, "RELACION");
    FrmRz w;
    const QString ruta = QDir(dir_.path()).filePath("recetas.xlsx");
    ASSERT_TRUE(w.ExportarA(ruta));
    EXPECT_GT(QFileInfo(ruta).size(), 0);
    auto* grilla = w.findChild<QTableWidget*>("msgTablaTodasRzs");
    EXPECT_EQ(grilla->rowCount(), 3);
    QStringList tipos;
    const int col = [&] {
        for (int c = 0; c < grilla->columnCount(); ++c)
            if (grilla->horizontalHeaderItem(c)->text().compare("TIPO", Qt::CaseInsensitive) == 0) return c;
        return -1;
    }();
    ASSERT_GE(col, 0);
    for (int f = 0; f < grilla->rowCount(); ++f) tipos << grilla->item(f, col)->text();
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"FIJO", "RELACION", "VARIABLE1"}));
    EXPECT_FALSE(w.findChild<QWidget*>("pgrExportacionExcel")->isVisible());
}

TEST_F(RecetasEditorTest, TheMenuOpensItOnlyWithARecipeRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({"Modificar Recetas"});
    ASSERT_TRUE(r.Abrir("Recetas"));
    EXPECT_NE(qobject_cast<FrmRz*>(r.Abierta("Recetas")), nullptr);
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Recetas"));
    // A save needs the right at the moment it runs.
    SesionConDerechos({"Registrar Recetas"});
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    Ingrediente(w, 0, "10100001", "TOMATE", "1");
    SesionConDerechos({});
    Pulsar(w, "bntGrabar");
    EXPECT_TRUE(Receta("20100001").isEmpty());
}

// What is sold is no ingredient: a sale product is refused where it is chosen and where the
// recipe is stored, and the refusal says where a stock item is made; so does a typed name that
// no item has.
TEST_F(RecetasEditorTest, ASaleProductIsRefusedAndEveryRefusalSaysWhereToGo) {
    Producto("20100002", "GUISO", 9000);
    FrmRz w;
    Mostrar(w);
    ElegirProducto(w, "20100001", "SALSA");
    Tocar(w, 0, CInsumo);
    auto* caja = w.findChild<TextSearch*>("txtNombreInsumo");
    emit caja->SelectOption({"20100002", "GUISO"});
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.startsWith("GUISO es un producto de venta")) << respondedor().registros[0].texto.toStdString();
    EXPECT_TRUE(respondedor().registros[0].texto.contains("Crear, Modificar o Eliminar un Insumo"));
    EXPECT_TRUE(w.Logica().Filas.empty());
    // A name no item has.
    respondedor().registros.clear();
    caja->setText("PEREJIL CRESPO");
    int enter = '\r';
    emit caja->KeyPress(enter);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_TRUE(respondedor().registros[0].texto.contains("Crear, Modificar o Eliminar un Insumo")) << respondedor().registros[0].texto.toStdString();
    // The store refuses it whatever road brings it.
    RegLineaReceta l;
    l.IdProducto = 20100001;
    l.Producto = "SALSA";
    l.IdInsumo = 20100002;
    l.Insumo = "GUISO";
    l.Cantidad = 1;
    l.Tipo = "FIJO";
    EXPECT_THROW(DAO_Rzs().GuardarRecetaFija({l}), ErrorAviso);
    EXPECT_TRUE(Receta("20100001").isEmpty());
}

// Opened as the menu opens it (at the size its first layout gives), the grid shows several
// lines, the line just entered stays in sight, and a save says it saved.
TEST_F(RecetasEditorTest, TheGridShowsTheLinesEnteredAndTheSaveSaysSo) {
    FrmRz w;
    w.show();
    QApplication::processEvents();
    ElegirProducto(w, "20100001", "SALSA");
    QApplication::processEvents();
    const struct { const char* codigo; const char* nombre; } lineas[] = {{"10100001", "TOMATE"}, {"10100002", "CEBOLLA"}, {"10100003", "SAL"}};
    for (int i = 0; i < 3; ++i) {
        Ingrediente(w, i, lineas[i].codigo, lineas[i].nombre, "1");
        QApplication::processEvents();
        const QRect fila = Tabla(w)->visualItemRect(Tabla(w)->item(i, CInsumo));
        EXPECT_TRUE(Tabla(w)->viewport()->rect().contains(fila)) << lineas[i].nombre;
    }
    EXPECT_GE(Tabla(w)->viewport()->height(), 5 * Tabla(w)->rowHeight(0));
    respondedor().registros.clear();
    Pulsar(w, "bntGrabar");
    EXPECT_EQ(Receta("20100001").size(), 3);
    EXPECT_EQ(respondedor().Textos(), QStringList({"Receta de SALSA guardada"}));
}

class CapturaRecetas : public RecetasEditorTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaRecetas, EditingAQuantity) {
    Linea("20100001", "10100001", 1);
    FrmRz w;
    Mostrar(w, GetParam());
    ElegirProducto(w, "20100001", "SALSA");
    Ingrediente(w, 1, "10100002", "CEBOLLA", "3");
    Tocar(w, 1, CCantidad);
    QApplication::processEvents();
    EXPECT_LE(w.width(), GetParam().width());
    EXPECT_EQ(ProblemasTactiles(&w, {Tabla(w)}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&w, QString("recetas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaRecetas, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

// On a database as the program makes a new one, a recipe is made by taps alone: the product and
// the ingredient are typed in part on the on-screen keyboard and taken with its ENTER or the
// magnifier, the quantity comes from the pad, and the grid stays through every keyboard.
class RecetaBaseNueva : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        if (HasFatalFailure()) return;
        SesionConDerechos({"Registrar Recetas"});
        for (auto [codigo, nombre, categoria, costo] :
             {std::tuple{"10100001", "TOMATE CHONTO", "Materia Prima", 1200.0}, {"10100002", "TOMILLO", "Materia Prima", 50.0},
              {"20100001", "SALSA DE LA CASA", "Producto en Proceso", 0.0}})
            db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, UINVF, "
                          "UINVC, EMPAQUE, STANDAR) VALUES (?, ?, 'PEPS', 1, 'Unidad', 1, ?, ?, ?, '2001-01-01', 0, 'Ninguno', "
                          "'Standar de Calidad')",
                          QString(codigo), QString(nombre), costo, QString(categoria), QString(codigo));
        EntradaTactil::InstalarEnAplicacion();
    }
    void TearDown() override {
        EntradaTactil::RetirarDeAplicacion();
        PruebaConBaseNueva::TearDown();
    }
};

TEST_F(RecetaBaseNueva, ARecipeIsMadeByTapsAlone) {
    for (const bool lupa : {false, true}) {
        SCOPED_TRACE(lupa ? "magnifier" : "ENTER");
        db().Ejecutar("DELETE FROM RZS");
        respondedor().registros.clear();
        FrmRz w;
        w.resize(1024, 768);
        w.show();
        QApplication::processEvents();
        auto* producto = w.findChild<TextSearch*>("txtNombreProducto");
        auto* tabla = w.findChild<QTableWidget*>("TablaReceta");
        // The keyboard's ENTER, or the text in the box and a tap on the magnifier.
        const auto tomar = [&](TextSearch* caja, const char* texto) {
            if (!lupa) {
                TocarYEscribir(caja->TextBuscar, QString::fromLatin1(texto));
            } else {
                caja->setText(QString::fromLatin1(texto));
                QTest::mouseClick(caja->Imagen, Qt::LeftButton);
            }
            QApplication::processEvents();
        };
        tomar(producto, "salsa");
        ASSERT_TRUE(tabla->isVisible()) << respondedor().Textos().join('|').toStdString();
        EXPECT_EQ(w.findChild<QLabel*>("Lbl1")->text(), "SALSA DE LA CASA");
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualItemRect(tabla->item(0, CInsumo)).center());
        auto* insumo = w.findChild<TextSearch*>("txtNombreInsumo");
        ASSERT_TRUE(insumo->isVisible());
        // Two ingredients hold "tom": nothing is told and the list stays for a tap.
        tomar(insumo, "tom");
        ASSERT_TRUE(tabla->isVisible());
        EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join('|').toStdString();
        EXPECT_TRUE(w.Logica().Filas.empty());
        ASSERT_TRUE(insumo->Tabla1->isVisible());
        ASSERT_EQ(insumo->Tabla1->rowCount(), 2);
        const int fila = insumo->valor(0).value(1) == "TOMATE CHONTO" ? 0 : 1;
        QTest::mouseClick(insumo->Tabla1->viewport(), Qt::LeftButton, {},
                          insumo->Tabla1->visualRect(insumo->Tabla1->model()->index(fila, 1)).center());
        ASSERT_EQ(w.Logica().Filas.size(), 1u) << respondedor().Textos().join('|').toStdString();
        EXPECT_EQ(w.Logica().Filas[0].Insumo, "TOMATE CHONTO");
        // The next line's ingredient by its whole name.
        auto* pivote = w.findChild<TextValidador*>("txtPivote");
        ASSERT_TRUE(pivote->isVisible());
        respondedor().respuestas = {0.25};
        QTest::mouseClick(pivote->findChild<QLineEdit*>("TextPrincipal"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(tabla->isVisible());
        ASSERT_EQ(tabla->rowCount(), 2);
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualItemRect(tabla->item(1, CInsumo)).center());
        tomar(insumo, "tomillo");
        ASSERT_EQ(w.Logica().Filas.size(), 2u) << respondedor().Textos().join('|').toStdString();
        respondedor().respuestas = {2.0};
        QTest::mouseClick(pivote->findChild<QLineEdit*>("TextPrincipal"), Qt::LeftButton);
        QApplication::processEvents();
        auto* grabar = w.findChild<BtnGeneral*>("bntGrabar");
        ASSERT_TRUE(grabar->isVisible());
        QTest::mouseClick(grabar->cmdGeneral, Qt::LeftButton);
        QStringList receta;
        for (auto rs = db().Query("SELECT IDINSUMO, CANTIDAD FROM RZS WHERE IDPRODUCTO = '20100001' ORDER BY ID"); !rs.Eof(); rs.MoveNext())
            receta << rs.Texto("IDINSUMO") + '|' + QString::number(rs.Real("CANTIDAD"));
        EXPECT_EQ(receta, (QStringList{"10100001|0.25", "10100002|2"})) << respondedor().Textos().join('|').toStdString();
    }
}

} // namespace
