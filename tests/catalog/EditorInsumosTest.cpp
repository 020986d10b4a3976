// The ingredient editor: a new ingredient with its packages and relations stored whole, package
// quantities kept to the last decimal on either engine, every named package stored, the save
// checks, deletion, rights at each action, touch entry, and the weights and measures screen it
// opens; pictures at the stations' screen sizes.
#include "PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../controls/TecladoPrueba.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "catalog/pantallas/DialogAdInvt.h"
#include "catalog/pantallas/FrmAcPesMed.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/DialogTeclado.h"
#include "controls/dglNumberBox.h"
#include "controls/xcKeypad.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "app/Servicios.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

class EditorInsumosTest : public PruebaStock {
protected:
    // Off: the database keeps the lists it was created with.
    bool listasPropias_ = true;
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Registrar Insumo", "Modificar Insumo", "Eliminar Inusmo"});
        if (listasPropias_) {
            SinListasInventario(db());
            for (int i = 1; i <= 2; ++i)
                db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, ?)", QString("Inventario%1").arg(i),
                              i == 1 ? QString("Cocina") : QString("Bar"));
        }
        DialogAdInvt::ElegirCategoria() = [](QWidget*) { return std::pair<QString, QString>("1010", "CARNES"); };
    }
    void TearDown() override {
        DialogAdInvt::ElegirCategoria() = nullptr;
        DialogAdInvt::AbrirPesosMedidas() = nullptr;
        RegistroPantallas::Global().CerrarTodas();
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    void Abrir(DialogAdInvt& d, QSize tam = {1024, 768}) {
        d.resize(tam);
        d.show();
        QApplication::processEvents();
    }
    // A new ingredient up to its data: name, category, list, unit and kind.
    void Nuevo(DialogAdInvt& d, const QString& nombre, int unidad = 1, int tipo = 0) {
        d.findChild<TextSearch*>("txtNombreProducto")->setText(nombre);
        d.findChild<QPushButton*>("BtnVerificar")->click();
        d.findChild<QToolButton*>("Imagen")->click();
        d.findChild<QComboBox*>("cboListaInventario")->setCurrentIndex(1);
        d.findChild<QComboBox*>("cboUnidadMedidida")->setCurrentIndex(unidad);
        auto* t = d.findChild<QComboBox*>("cboTipo");
        t->setCurrentIndex(tipo);
        emit t->activated(tipo);
    }
    void Cargar(DialogAdInvt& d, const QString& codigo, const QString& nombre) {
        emit d.findChild<TextSearch*>("txtNombreProducto")->SelectOption({codigo, nombre});
    }
    QAbstractItemModel* Presentaciones(DialogAdInvt& d) { return d.findChild<QTableView*>("msghTablaPresentacion")->model(); }
    void Paquete(DialogAdInvt& d, int fila, const QString& nombre, const QString& cantidad) {
        auto* m = Presentaciones(d);
        if (!nombre.isNull()) m->setData(m->index(fila, ModeloPresentaciones::Empaque), nombre);
        if (!cantidad.isNull()) m->setData(m->index(fila, ModeloPresentaciones::Cantidad), cantidad);
    }
    void Guardar(DialogAdInvt& d) { emit d.findChild<BtnGeneral*>("btnGrabar")->Click(); }
    // Packages of an ingredient as "NOMBRE|CANTIDAD|MEDIDA", by code.
    QStringList Paquetes(const QString& padre) {
        QStringList l;
        auto rs = db().Query("SELECT * FROM INSUMOS WHERE PADRE = ? AND CODIGO <> PADRE ORDER BY CODIGO", padre);
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("NOMBRE"), QString::number(rs.Real("CANTIDAD"), 'g', 17), rs.Texto("MEDIDA")}.join('|');
        return l;
    }
    int Cuenta(const QString& sql) { return static_cast<int>(db().Query(sql).Entero("n")); }
};

TEST_F(EditorInsumosTest, ANewIngredientIsStoredWithEveryPackageAndItsRelationsAtFullPrecision) {
    Item("10200001", "UVA", "Materia Prima", 1);
    DialogAdInvt d;
    Abrir(d);
    Nuevo(d, "Vino tinto", 1, 1);  // "Gramos", "Producto en Proceso": both tabs
    auto* tabs = d.findChild<QTabWidget*>("sstSeleccion");
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    Paquete(d, 0, "MEDIA BOTELLA", "0,75");
    Paquete(d, 1, "CAJA", "12");
    Paquete(d, 2, "   ", "3");  // a package without a name is no package
    EXPECT_EQ(Presentaciones(d)->index(0, ModeloPresentaciones::Medida).data().toString(), QString("Gramos"));
    auto* rel = d.findChild<TextSearch*>("txtNombreRelacion");
    emit rel->SelectOption({"10200001", "UVA"});
    auto* mr = d.findChild<QTableView*>("msgRelaciones")->model();
    mr->setData(mr->index(0, ModeloRelaciones::Cantidad), "1,2");
    d.findChild<TextValidador*>("txtCostoEstimado")->setText("1000");
    Guardar(d);
    EXPECT_EQ(respondedor().Textos(), QStringList({"Registro de insumo Correcto"}));
    EXPECT_EQ(Columna("SELECT NOMBRE FROM INSUMOS WHERE CODIGO = '10100001'", "NOMBRE"), QStringList({"VINO TINTO"}));
    EXPECT_EQ(Paquetes("10100001"), QStringList({"MEDIA BOTELLA|0.75|Unidad", "CAJA|12|Unidad"}));
    EXPECT_DOUBLE_EQ(Real("SELECT COSTOESTIMADO FROM INSUMOS WHERE NOMBRE = 'MEDIA BOTELLA'", "COSTOESTIMADO"), 750);
    EXPECT_EQ(Columna("SELECT PRODUCTO || '|' || CAST(CANTIDAD AS TEXT) AS x FROM RZS WHERE IDINSUMO = '10100001' AND TIPO = 'RELACION'", "x")
                  .size(),
              1);
    EXPECT_DOUBLE_EQ(Real("SELECT CANTIDAD FROM RZS WHERE IDINSUMO = '10100001'", "CANTIDAD"), 1.2);
    // Three items, three audit rows and three outbox rows of table 1.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM COMUNICACIONES WHERE TABLA = '1'"), 3);
    // The reset forgets the category: a new name must pick its own.
    EXPECT_TRUE(d.CodigoCategoria.isEmpty());
}

TEST_F(EditorInsumosTest, APackageOfThreeQuartersStaysSoThroughLoadingAndSaving) {
    Item("10100001", "VINO", "Materia Prima", 1, 1, 0, {}, "Gramos");
    Item("10100002", "MEDIA BOTELLA", "Materia Prima", 1, 0.75, 0, "10100001");
    DialogAdInvt d;
    Abrir(d);
    Cargar(d, "10100002", "MEDIA BOTELLA");  // a package loads the ingredient it belongs to
    EXPECT_EQ(d.CodigoInsumo, QString("10100001"));
    auto* m = Presentaciones(d);
    ASSERT_EQ(m->rowCount(), 2);  // the package and the row for a new one
    EXPECT_EQ(m->index(0, ModeloPresentaciones::Cantidad).data().toString(), QString("0,75"));
    // Saved untouched it stays 0.75; the only package, edited, is stored too.
    Guardar(d);
    EXPECT_EQ(Paquetes("10100001"), QStringList({"MEDIA BOTELLA|0.75|Unidad"}));
    Cargar(d, "10100001", "VINO");
    Paquete(d, 0, QString(), "0.375");
    Paquete(d, 1, "COPA", "0,125");
    Guardar(d);
    EXPECT_EQ(Paquetes("10100001"), QStringList({"MEDIA BOTELLA|0.375|Unidad", "COPA|0.125|Unidad"}));
    EXPECT_EQ(respondedor().Textos(), QStringList(2, "Registro de insumo Correcto"));
}

TEST_F(EditorInsumosTest, TheSaveChecksRefuseInOrder) {
    struct Caso {
        const char* caso;
        std::function<void(DialogAdInvt&)> preparar;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"no list", [](DialogAdInvt& d) { d.findChild<QComboBox*>("cboListaInventario")->setCurrentIndex(-1); },
         "Debe elegir una categoria"},
        {"no unit", [](DialogAdInvt& d) { d.findChild<QComboBox*>("cboUnidadMedidida")->setCurrentIndex(-1); },
         "Debe elegir una unidad de medida"},
        {"no kind", [](DialogAdInvt& d) { d.findChild<QComboBox*>("cboTipo")->setCurrentIndex(-1); }, "Debe elegir un tipo de insumo"},
        {"no category", [](DialogAdInvt& d) { d.CodigoCategoria.clear(); }, "Debe asignar un codigo de insumo"},
        {"grams need a package", [](DialogAdInvt&) {}, "Debe registrar una presentacion para el insumo"},
        {"a package without quantity", [this](DialogAdInvt& d) { Paquete(d, 0, "BOLSA", "mucho"); },
         "Escriba la cantidad de la presentacion BOLSA"},
        {"a package of nothing", [this](DialogAdInvt& d) { Paquete(d, 0, "BOLSA", "0"); }, "Escriba la cantidad de la presentacion BOLSA"},
    };
    for (const Caso& c : casos) {
        DialogAdInvt d;
        Abrir(d);
        Nuevo(d, "HARINA");
        c.preparar(d);
        respondedor().registros.clear();
        Guardar(d);
        EXPECT_EQ(respondedor().Textos(), QStringList({c.mensaje})) << c.caso;
        EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 0) << c.caso;
    }
    {
        // With every inventory list removed, the refusal says where lists are made.
        SinListasInventario(db());
        DialogAdInvt sinListas;
        Abrir(sinListas);
        Nuevo(sinListas, "HUEVO", 2);
        respondedor().registros.clear();
        Guardar(sinListas);
        EXPECT_EQ(respondedor().Textos(), QStringList({"No hay listas de inventario: escriba sus nombres en Supervisor, Configuración, "
                                                       "pestaña \"Inventarios\", y abra de nuevo esta ventana"}));
        EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 0);
        for (int i = 1; i <= 2; ++i)
            db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, ?)", QString("Inventario%1").arg(i), QString("L%1").arg(i));
    }
    // A unit of "Unidad" needs no package.
    DialogAdInvt d;
    Abrir(d);
    Nuevo(d, "HUEVO", 2);
    respondedor().registros.clear();
    Guardar(d);
    EXPECT_EQ(respondedor().Textos(), QStringList({"Registro de insumo Correcto"}));
}

// A database as it was created, with no list of its own.
class EditorInsumosBaseNueva : public EditorInsumosTest {
public:
    EditorInsumosBaseNueva() { listasPropias_ = false; }
};

TEST_F(EditorInsumosBaseNueva, OnANewDatabaseAnIngredientIsStoredWithItsPackageUnderTheFirstList) {
    DialogAdInvt d;
    Abrir(d);
    auto* listas = d.findChild<QComboBox*>("cboListaInventario");
    ASSERT_EQ(listas->count(), 2);
    EXPECT_EQ(listas->itemText(1), QString("GENERAL"));
    Nuevo(d, "Harina", 1);  // "Gramos", under the first list
    Paquete(d, 0, "BULTO", "50000");
    respondedor().registros.clear();
    Guardar(d);
    EXPECT_EQ(respondedor().Textos(), QStringList({"Registro de insumo Correcto"}));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS WHERE NOMBRE = 'HARINA' AND INVENTARIO = 1"), 1);
    EXPECT_EQ(Paquetes("10100001"), QStringList({"BULTO|50000|Unidad"}));
}

// A quantity cell opens the number pad on touch; a package's name the keyboard.
TEST_F(EditorInsumosTest, AQuantityCellOpensTheNumberPadAndANameCellTheKeyboard) {
    Item("10200001", "UVA", "Materia Prima", 1);
    struct Caso {
        const char* rejilla;
        int columna;
        EntradaTactil::Toque toque;
    };
    const Caso casos[] = {
        {"msghTablaPresentacion", ModeloPresentaciones::Cantidad, EntradaTactil::Toque::Pad},
        {"msghTablaPresentacion", ModeloPresentaciones::Empaque, EntradaTactil::Toque::Teclado},
        {"msgRelaciones", ModeloRelaciones::Cantidad, EntradaTactil::Toque::Pad},
    };
    for (const Caso& c : casos) {
        DialogAdInvt d;
        Abrir(d);
        Nuevo(d, "Vino tinto", 1, 1);  // "Producto en Proceso": both grids
        emit d.findChild<TextSearch*>("txtNombreRelacion")->SelectOption({"10200001", "UVA"});
        auto* vista = d.findChild<QTableView*>(c.rejilla);
        d.findChild<QTabWidget*>("sstSeleccion")->setCurrentIndex(QString(c.rejilla) == "msgRelaciones" ? 2 : 1);
        QApplication::processEvents();
        const QModelIndex celda = vista->model()->index(0, c.columna);
        ASSERT_TRUE(vista->model()->flags(celda) & Qt::ItemIsEditable) << c.rejilla << c.columna;
        vista->setCurrentIndex(celda);
        vista->edit(celda);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : vista->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << c.rejilla << c.columna;
        EXPECT_EQ(EntradaTactil::QueAbre(editor), c.toque) << c.rejilla << c.columna;
    }
}

TEST_F(EditorInsumosTest, APackageThatCannotBeStoredLeavesNoIngredientBehind) {
    RechazarEscrituras("INSUMOS", "INSERT", "NEW.NOMBRE = 'CAJA'");
    DialogAdInvt d;
    Abrir(d);
    Nuevo(d, "ACEITE");
    Paquete(d, 0, "BOTELLA", "1");
    Paquete(d, 1, "CAJA", "12");
    Guardar(d);
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM COMUNICACIONES"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM CORRECCIONES"), 0);
    // What was typed stays for another try.
    EXPECT_EQ(Presentaciones(d)->index(1, ModeloPresentaciones::Empaque).data().toString(), QString("CAJA"));
}

// A group without a free code for the ingredient or for one of its packages: the save's boundary
// says so in the group's words, and nothing of the ingredient is kept.
TEST_F(EditorInsumosTest, AFullGroupIsToldByTheSaveAndKeepsNothing) {
    struct Caso { const char* que; const char* ultimo; };
    const Caso casos[] = {{"the ingredient", "10109999"}, {"its package", "10109998"}};
    for (const Caso& c : casos) {
        db().Ejecutar("DELETE FROM INSUMOS");
        Item(c.ultimo, "ULTIMO");
        respondedor().registros.clear();
        DialogAdInvt d;
        Abrir(d);
        Nuevo(d, "ACEITE");
        Paquete(d, 0, "BOTELLA", "1");
        Guardar(d);
        ASSERT_EQ(respondedor().registros.size(), 1u) << c.que << ": " << respondedor().Textos().join('|').toStdString();
        EXPECT_EQ(respondedor().registros[0].texto, "El grupo 1010 no tiene más códigos libres.") << c.que;
        EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Advertencia) << c.que;
        EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 1) << c.que;
        EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM COMUNICACIONES"), 0) << c.que;
        EXPECT_FALSE(db().EnTransaccion());
    }
}

TEST_F(EditorInsumosTest, DeletingAskesFirstAndIsRefusedWhileTheIngredientIsInUse) {
    Item("10100001", "VINO", "Materia Prima", 1);
    Item("10100002", "MEDIA BOTELLA", "Materia Prima", 1, 0.75, 0, "10100001");
    Item("10100003", "CAJA VINO", "Materia Prima", 1, 12, 0, "10100001");
    DialogAdInvt d;
    Abrir(d);
    Cargar(d, "10100001", "VINO");
    // A package goes at once from its "Eliminar" cell, after a question.
    auto* vista = d.findChild<QTableView*>("msghTablaPresentacion");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Aceptar)};
    emit vista->clicked(vista->model()->index(1, ModeloPresentaciones::Eliminar));
    EXPECT_EQ(Paquetes("10100001"), QStringList({"MEDIA BOTELLA|0.75|Unidad"}));
    // In use today: refused.
    db().Ejecutar("INSERT INTO ComanCyG (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('VINO', '10100001', 1)");
    respondedor().registros.clear();
    emit d.findChild<BtnGeneral*>("btnEliminar")->Click();
    EXPECT_EQ(respondedor().Textos(), QStringList({"No se puede eliminar, el insumo se encuentra en uso "}));
    db().Ejecutar("DELETE FROM ComanCyG");
    // Without the right nothing is deleted; with it, "No" keeps and "Sí" deletes with the packages.
    Cargar(d, "10100001", "VINO");
    SesionConDerechos({"Modificar Insumo"});
    emit d.findChild<BtnGeneral*>("btnEliminar")->Click();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 2);
    SesionConDerechos({"Eliminar Inusmo"});
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    emit d.findChild<BtnGeneral*>("btnEliminar")->Click();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 2);
    Cargar(d, "10100001", "VINO");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Aceptar)};
    emit d.findChild<BtnGeneral*>("btnEliminar")->Click();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 0);
}

// A product's code is never an ingredient's: a new ingredient passes over the code of a product
// whose stocked side is gone, and the stocked side of a product is not deleted from under it.
TEST_F(EditorInsumosTest, AnIngredientNeitherTakesAProductsCodeNorDeletesAProductsStock) {
    db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad) VALUES ('10100001', 'CERVEZA', 5000)");
    db().Ejecutar("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad) VALUES ('10100002', 'GASEOSA', 3000)");
    Item("10100001", "CERVEZA", "Producto Terminado", 1);
    DialogAdInvt d;
    Abrir(d);
    Nuevo(d, "Limon", 2);  // "Unidad": no package needed
    Guardar(d);
    EXPECT_EQ(respondedor().Textos(), QStringList({"Registro de insumo Correcto"}));
    EXPECT_EQ(Columna("SELECT CODIGO FROM INSUMOS WHERE NOMBRE = 'LIMON'", "CODIGO"), QStringList({"10100003"}));

    respondedor().registros.clear();
    Cargar(d, "10100001", "CERVEZA");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Aceptar)};
    emit d.findChild<BtnGeneral*>("btnEliminar")->Click();
    EXPECT_EQ(respondedor().Textos(), QStringList({"No se puede eliminar el insumo 10100001: es el inventario del producto \"CERVEZA\". "
                                                   "Elimine el producto y su insumo desde \"Crear, Modificar o Eliminar un Producto\"."}));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS WHERE CODIGO = '10100001'"), 1);
}

TEST_F(EditorInsumosTest, RightsAreAskedAtSaving) {
    Item("10100001", "VINO", "Materia Prima", 1, 1, 0, {}, "Unidad");
    DialogAdInvt d;
    Abrir(d);
    SesionConDerechos({"Registrar Insumo"});
    Cargar(d, "10100001", "VINO");
    d.findChild<QLineEdit*>("LabelnombreInsumo")->setText("VINO TINTO");
    Guardar(d);
    EXPECT_EQ(Columna("SELECT NOMBRE FROM INSUMOS", "NOMBRE"), QStringList({"VINO"}));
    EXPECT_EQ(respondedor().registros.size(), 1u);
    SesionConDerechos({"Modificar Insumo"});
    Nuevo(d, "HUEVO", 2);
    Guardar(d);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS"), 1);
}

// Taps a number box: the pad it opens gets the digits and then its Enter key. Fails, never
// hangs, when no pad opens.
// A tap on a number box asks the station's pad for a quantity (the scripted responder answers
// it) and the box takes the number.
void TocarPadYEscribir(RespondedorGuion& r, QLineEdit* caja, double valor) {
    ASSERT_NE(caja, nullptr);
    r.registros.clear();
    r.respuestas = {valor};
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() / 2, caja->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(r.registros.size(), 1u) << "the pad did not open";
    EXPECT_EQ(r.registros.front().tipo, "cantidad");
    EXPECT_FALSE(DialogTeclado::Instancia().isVisible()) << "a number box opened the letter keyboard";
}

// The stock boxes are number boxes: a tap opens the number pad.
TEST_F(EditorInsumosTest, TheStockBoxesTakeWhatIsTypedOnTheTouchKeyboard) {
    DialogAdInvt d;
    Abrir(d);
    Nuevo(d, "HUEVO", 2);
    TocarPadYEscribir(respondedor(), d.findChild<QLineEdit*>("txtStockMin"), 30);
    TocarPadYEscribir(respondedor(), d.findChild<QLineEdit*>("txtStockMax"), 90);
    Guardar(d);
    EXPECT_DOUBLE_EQ(Real("SELECT STOCK FROM INSUMOS", "STOCK"), 30);
    EXPECT_DOUBLE_EQ(Real("SELECT STOCKMX FROM INSUMOS", "STOCKMX"), 90);
}

// A package typed into the presentation grid by touch: each tapped cell opens the keyboard, keeps
// what is typed there (the keyboard taking the front does not close the cell on its old text) and
// moves on with the keyboard's ENTER.
// Taps a grid cell, whose editor opens the number pad once the tap is over, and answers the pad
// with `valor`. Fails, never hangs, when no pad opens within seconds.
void TocarCeldaYTeclear(RespondedorGuion& r, QAbstractItemView* vista, const QModelIndex& celda, double valor) {
    const auto pads = [&r] { return std::count_if(r.registros.begin(), r.registros.end(), [](const auto& x) { return x.tipo == "cantidad"; }); };
    const auto antes = pads();
    r.respuestas.push_back(valor);
    vista->scrollTo(celda);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(celda).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pads() > antes; }, 3000)) << "the number pad did not open on the cell";
    QApplication::processEvents();
}

TEST_F(EditorInsumosTest, APresentationsNameIsTypedOnTheKeyboardAndItsQuantityOnThePad) {
    EntradaTactil::InstalarEnAplicacion();
    DialogAdInvt d;
    Abrir(d);
    Nuevo(d, "HUEVO", 2);
    auto* vista = d.findChild<QTableView*>("msghTablaPresentacion");
    auto* pestanas = d.findChild<QTabWidget*>("sstSeleccion");
    ASSERT_NE(pestanas, nullptr);
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->tabText(i) == "Presentacion") pestanas->setCurrentIndex(i);
    QApplication::processEvents();
    auto* m = vista->model();
    TocarCeldaYEscribir(vista, m->index(0, ModeloPresentaciones::Empaque), "CUBETA");
    TocarCeldaYTeclear(respondedor(), vista, m->index(0, ModeloPresentaciones::Cantidad), 30);
    EXPECT_EQ(m->index(0, ModeloPresentaciones::Empaque).data().toString(), "CUBETA");
    EXPECT_EQ(m->index(0, ModeloPresentaciones::Cantidad).data().toString(), "30");
    // The typed row leaves a new empty one under it, and no editor stays open.
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(vista->indexWidget(m->index(0, ModeloPresentaciones::Cantidad)), nullptr);
    Guardar(d);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS n FROM INSUMOS WHERE NOMBRE = 'CUBETA'"), 1);
    EntradaTactil::RetirarDeAplicacion();
}

TEST_F(EditorInsumosTest, WeightsAndMeasuresWriteThePickedMeasureAtTheNextTouchOrOnClosing) {
    for (const auto& [nombre, tipo] : std::vector<std::pair<QString, QVariant>>{
             {"TOMATE", "COCINA"}, {"JABON", "ASEO"}, {"SERVILLETA", "GASTOS"}, {"SIN TIPO", QVariant()}, {"LECHE", "COCINA"}})
        db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, TIPO, PORCION) VALUES (?, ?, 'Unidad')", nombre, tipo);
    DialogAdInvt d;
    bool abierta = false;
    DialogAdInvt::AbrirPesosMedidas() = [&](QWidget*) { abierta = true; };
    Abrir(d);
    emit d.findChild<BtnGeneral*>("btnPesosMedidas")->Click();
    EXPECT_TRUE(abierta);

    auto* f = new FrmAcPesMed;
    f->show();
    auto* vista = f->findChild<QTableView*>("MSHFlexGrid1");
    auto* m = vista->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(1, 0).data().toString(), QString("LECHE"));
    vista->setCurrentIndex(m->index(0, 1));
    f->ElegirMedida("Kilos");
    EXPECT_EQ(m->index(0, 1).data().toString(), QString("Kilos"));
    EXPECT_EQ(Columna("SELECT PORCION FROM INVENTAR WHERE NOMBRE = 'TOMATE'", "PORCION"), QStringList({"Unidad"}));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(m->index(1, 0)).center());
    EXPECT_EQ(Columna("SELECT PORCION FROM INVENTAR WHERE NOMBRE = 'TOMATE'", "PORCION"), QStringList({"Kilos"}));
    vista->setCurrentIndex(m->index(1, 1));
    f->ElegirMedida("Litro");
    f->close();
    EXPECT_EQ(Columna("SELECT PORCION FROM INVENTAR WHERE NOMBRE = 'LECHE'", "PORCION"), QStringList({"Litro"}));
    EXPECT_FALSE(f->HayPendiente);
    delete f;
}

// The category button shows a drawn picture or letters its font has, never an empty box.
TEST_F(EditorInsumosTest, TheCategoryButtonShowsWhatItsFontDraws) {
    DialogAdInvt d;
    Abrir(d);
    auto* boton = d.findChild<QToolButton*>("Imagen");
    ASSERT_NE(boton, nullptr);
    ASSERT_FALSE(boton->text().isEmpty() && boton->icon().isNull());
    const QFontMetrics m(boton->font());
    for (const uint c : boton->text().toUcs4()) EXPECT_TRUE(m.inFontUcs4(c)) << "U+" << QString::number(c, 16).toStdString();
}

TEST_F(EditorInsumosTest, TheMenuCaptionOpensItForAnyOfItsRights) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({"Eliminar Inusmo"});
    EXPECT_TRUE(r.Abrir("Crear, Modificar o Eliminar un Insumo"));
    EXPECT_NE(qobject_cast<DialogAdInvt*>(r.Abierta("Crear, Modificar o Eliminar un Insumo")), nullptr);
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Crear, Modificar o Eliminar un Insumo"));
}

class CapturaEditorInsumos : public EditorInsumosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaEditorInsumos, AnIngredientWithItsPackages) {
    Item("10100001", "VINO TINTO DE LA CASA", "Materia Prima", 1, 1, 0, {}, "Gramos");
    Item("10100002", "MEDIA BOTELLA", "Materia Prima", 1, 0.75, 0, "10100001");
    Item("10100003", "CAJA DE DOCE BOTELLAS", "Materia Prima", 1, 12, 0, "10100001");
    DialogAdInvt d;
    Abrir(d, GetParam());
    Cargar(d, "10100001", "VINO TINTO DE LA CASA");
    for (int pestana : {0, 1}) {
        d.findChild<QTabWidget*>("sstSeleccion")->setCurrentIndex(pestana);
        QApplication::processEvents();
        EXPECT_LE(d.width(), GetParam().width());
        EXPECT_LE(d.height(), GetParam().height());
        EXPECT_EQ(ProblemasTactiles(&d, {d.findChild<QWidget*>("txtNombreProducto"), d.findChild<QWidget*>("txtNombreRelacion")}).join(u'\n').toStdString(), "") << pestana;
        EXPECT_TRUE(GuardarCaptura(&d, QString("insumo-%1-%2x%3.png").arg(pestana).arg(GetParam().width()).arg(GetParam().height())));
    }
    FrmAcPesMed f;
    f.resize(GetParam());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&f).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, QString("pesosmedidas-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaEditorInsumos, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
