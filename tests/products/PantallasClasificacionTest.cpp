// The classification picker walked level by level, and the tree: loading as nodes open, check
// marks, and its upkeep buttons answered through the scripted responder.
#include "fixtures/Fixtures.h"
#include "session/RevisionTactil.h"

#include "base/ConfiguracionSegunda.h"
#include "controls/BtnGeneral.h"
#include "products/DAO_PUCAB.h"
#include "products/pantallas/DialogCategoriasInsumos.h"
#include "products/pantallas/frmClasificaAB.h"
#include "session/clsUsuario.h"
#include "fixtures/CapturaPng.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

namespace {

QStringList Nombres(const LogicaCategoriasInsumos& l) {
    QStringList n;
    for (const auto& e : l.nivel) n << e.Nombre;
    return n;
}

class PantallasClasificacionTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // Deeper nodes than the prefix, which the picker never offers.
        db().Ejecutar(QStringLiteral("INSERT INTO PuAb (Codigo, Nombre) VALUES ('10111', 'Honda'), ('101111', 'Mas Honda')"));
    }
    void TearDown() override {
        UsuarioSesion().acceso.clearAccesos();
        PruebaConBase::TearDown();
    }
    static void Derechos(std::initializer_list<const char*> funciones) {
        UsuarioSesion().acceso.clearAccesos();
        int id = 1;
        for (const char* f : funciones)
            UsuarioSesion().acceso.addFuncion(clsFuncion{true, id++, QStringLiteral("Productos"), QString::fromUtf8(f), QStringLiteral("ADMIN")});
    }
    // The matrix's own keyboard sink lies outside it on purpose; the matrix is judged on its own.
    void Captura(QWidget* w, const QString& nombre) {
        for (QSize s : {QSize(1024, 768), QSize(1366, 768)}) {
            w->resize(s);
            QApplication::processEvents();
            const QString archivo = QStringLiteral("%1-%2x%3.png").arg(nombre).arg(s.width()).arg(s.height());
            EXPECT_TRUE(GuardarPng(w->grab(), QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS)).filePath(archivo)));
            const QStringList problemas = ProblemasTactiles(w, {w->findChild<QWidget*>(QStringLiteral("MatrizBotones"))});
            EXPECT_TRUE(problemas.isEmpty()) << nombre.toStdString() << ": " << problemas.join(QStringLiteral(" | ")).toStdString();
        }
    }
};

// Down through a group and a subgroup to a category of the prefix's length; "Regresar" goes
// one level up, and at the top shows the top again.
TEST_F(PantallasClasificacionTest, PickerWalksDownAndBack) {
    LogicaCategoriasInsumos l;
    l.MostrarNivel({});
    EXPECT_EQ(Nombres(l), (QStringList{"Restaurante", "Bar", "Salon", "Regresar"}));
    struct Paso {
        int boton;
        bool elegido;
        QStringList nivel;
    } pasos[] = {
        {3, false, {"Restaurante", "Bar", "Salon", "Regresar"}},  // at the top, the top again
        {0, false, {"Cocina", "Materias Primas", "Regresar"}},
        {2, false, {"Restaurante", "Bar", "Salon", "Regresar"}},
        {1, false, {"Bebidas", "Licores", "Regresar"}},
        {1, false, {"Cervezas", "Licores", "Cocteles", "Regresar"}},
        {3, false, {"Bebidas", "Licores", "Regresar"}},           // back below "20"
        {1, false, {"Cervezas", "Licores", "Cocteles", "Regresar"}},
        {0, true, {"Cervezas", "Licores", "Cocteles", "Regresar"}},
    };
    for (const auto& p : pasos) {
        EXPECT_EQ(l.Pulsar(p.boton), p.elegido) << p.boton;
        EXPECT_EQ(Nombres(l), p.nivel);
    }
    EXPECT_EQ(l.Codigo, QStringLiteral("2021"));
    EXPECT_EQ(l.Nombre, QStringLiteral("Cervezas"));
}

// With a prefix shorter than every code nothing can be chosen: entries only go deeper, until a
// level holds nothing but "Regresar".
TEST_F(PantallasClasificacionTest, PickerWithAShortPrefixOnlyGoesDeeper) {
    SegundaConfiguracion().DigitosPrefijoInv = 1;
    LogicaCategoriasInsumos l;
    l.MostrarNivel({});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(l.Pulsar(0));
    EXPECT_EQ(Nombres(l), (QStringList{"Regresar"}));
    EXPECT_TRUE(l.Codigo.isEmpty());
}

// The dialog empties its choice each time it is shown, and a choice closes it.
TEST_F(PantallasClasificacionTest, PickerDialogReturnsTheChoice) {
    DialogCategoriasInsumos d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.logica().nivel.size(), 4u);
    Captura(&d, QStringLiteral("DialogCategoriasInsumos"));
    d.Pulsar(0);
    d.Pulsar(0);
    d.Pulsar(1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Codigo(), QStringLiteral("1012"));
    EXPECT_EQ(d.Nombre(), QStringLiteral("Platos Fuertes"));
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.Codigo().isEmpty());
    d.close();
    EXPECT_TRUE(d.Nombre().isEmpty());
}

TEST_F(PantallasClasificacionTest, TreeLoadsEachLevelOnceWhenOpened) {
    Derechos({"Registrar Producto"});
    frmClasificaAB f;
    f.show();
    auto* raiz = f.Nodo(QStringLiteral("raiz"));
    ASSERT_TRUE(raiz);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Alimentos Y Bebidas"));
    ASSERT_EQ(raiz->childCount(), 4);  // the placeholder, then the groups by code
    EXPECT_EQ(raiz->child(0)->text(0), QStringLiteral("Grupo"));
    EXPECT_EQ(raiz->child(1)->text(0), QStringLiteral("10  Restaurante"));
    auto* grupo = f.Nodo(QStringLiteral("10"));
    EXPECT_EQ(grupo->child(0)->text(0), QStringLiteral("SubGrupo"));
    grupo->setExpanded(true);
    EXPECT_EQ(grupo->childCount(), 3);
    grupo->setExpanded(false);
    grupo->setExpanded(true);
    EXPECT_EQ(grupo->childCount(), 3);  // the second opening adds nothing
    for (const char* clave : {"101", "1011", "10111"}) f.Nodo(QString::fromLatin1(clave))->setExpanded(true);
    auto* linea = f.Nodo(QStringLiteral("101111"));
    ASSERT_TRUE(linea);
    EXPECT_EQ(linea->child(0)->text(0), QStringLiteral("Sub Linea"));
    linea->setExpanded(true);
    EXPECT_EQ(linea->childCount(), 1);  // "Sub Linea" holds nothing
    Captura(&f, QStringLiteral("frmClasificaAB"));
}

TEST_F(PantallasClasificacionTest, TreeCheckMarksFollowChildrenAndParents) {
    frmClasificaAB f;
    f.show();
    f.Nodo(QStringLiteral("10"))->setExpanded(true);
    f.Nodo(QStringLiteral("101"))->setExpanded(true);
    auto* hoja = f.Nodo(QStringLiteral("1011"));
    auto* hermana = f.Nodo(QStringLiteral("1012"));
    hoja->setCheckState(0, Qt::Checked);
    for (const char* clave : {"101", "10", "raiz"}) EXPECT_EQ(f.Nodo(QString::fromLatin1(clave))->checkState(0), Qt::Checked) << clave;
    EXPECT_EQ(hoja->child(0)->checkState(0), Qt::Checked);  // placeholders are children too
    hermana->setCheckState(0, Qt::Checked);
    hoja->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(f.Nodo(QStringLiteral("101"))->checkState(0), Qt::Checked);  // its sister keeps it
    hermana->setCheckState(0, Qt::Unchecked);
    // The group's placeholder was never checked: every ancestor left without a checked child clears.
    for (const char* clave : {"101", "10", "raiz"}) EXPECT_EQ(f.Nodo(QString::fromLatin1(clave))->checkState(0), Qt::Unchecked) << clave;
    // A parent passes its mark down to every loaded descendant.
    f.Nodo(QStringLiteral("101"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(hermana->checkState(0), Qt::Checked);
}

TEST_F(PantallasClasificacionTest, TreeAddsRenamesAndRemovesNodes) {
    Derechos({"Modificar Producto"});
    frmClasificaAB f;
    f.show();
    auto* arbol = f.findChild<QTreeWidget*>(QStringLiteral("TreeView"));
    auto tocar = [&](const char* boton) { f.findChild<BtnGeneral*>(QString::fromLatin1(boton))->cmdGeneral->click(); };

    // A new group under the root, then a subgroup and a category under it.
    respondedor().respuestas = {QStringLiteral("Panaderia")};
    tocar("cmdAgregar");
    ASSERT_TRUE(f.Nodo(QStringLiteral("11")));
    EXPECT_EQ(arbol->currentItem(), f.Nodo(QStringLiteral("11")));
    respondedor().respuestas = {QStringLiteral("Panes"), QStringLiteral("Pan Dulce")};
    tocar("cmdAgregar");
    tocar("cmdAgregar");
    ASSERT_TRUE(f.Nodo(QStringLiteral("1111")));
    EXPECT_EQ(f.Nodo(QStringLiteral("1111"))->text(0), QStringLiteral("1111  Pan Dulce"));
    // Below a category nothing more can be added.
    respondedor().respuestas = {QStringLiteral("Muy Hondo")};
    tocar("cmdAgregar");
    EXPECT_TRUE(respondedor().Textos().last().contains(QStringLiteral("niveles")));

    respondedor().respuestas = {QStringLiteral("Pan de Sal")};
    tocar("cmdRenombrar");
    EXPECT_EQ(f.Nodo(QStringLiteral("1111"))->text(0), QStringLiteral("1111  Pan de Sal"));
    EXPECT_EQ(DAO_PUCAB().getCodigoPadre(QStringLiteral("11110001")), QStringLiteral("1111 | Pan de Sal"));

    // A node in use stays; a free one goes after the question.
    db().Ejecutar(QStringLiteral("INSERT INTO INSUMOS (CODIGO, NOMBRE, PADRE) VALUES ('11110001', 'PAN', '11110001')"));
    arbol->setCurrentItem(f.Nodo(QStringLiteral("11")));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    tocar("cmdEliminar");
    EXPECT_TRUE(f.Nodo(QStringLiteral("11")));
    EXPECT_TRUE(respondedor().Textos().last().contains(QStringLiteral("en uso")));
    db().Ejecutar(QStringLiteral("DELETE FROM INSUMOS"));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    tocar("cmdEliminar");
    EXPECT_TRUE(f.Nodo(QStringLiteral("11")));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    tocar("cmdEliminar");
    EXPECT_FALSE(f.Nodo(QStringLiteral("11")));
    EXPECT_TRUE(DAO_PUCAB().getCodigoPadre(QStringLiteral("11110001")).isEmpty());
}

TEST_F(PantallasClasificacionTest, TreeChangesNeedAProductRight) {
    Derechos({"Registrar Recetas"});
    frmClasificaAB f;
    respondedor().respuestas = {QStringLiteral("Panaderia")};
    f.Agregar();
    EXPECT_FALSE(f.Nodo(QStringLiteral("11")));
    EXPECT_TRUE(DAO_PUCAB().getCodigoPadre(QStringLiteral("1111")).isEmpty());
}

} // namespace
