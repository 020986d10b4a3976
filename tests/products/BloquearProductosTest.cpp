// Blocking products and categories: marks stored by product code, hours stored as one family,
// everything or nothing, and the counter order screen showing what is blocked after a reload.
#include "session/RevisionTactil.h"
#include "fixtures/NombreTamano.h"
#include "session/SesionPrueba.h"
#include "printing/PruebaImpresion.h"

#include "base/DAO_XX0100.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "controls/BtnGeneral.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "printing/imprimir.h"
#include "products/frmBloquearProductos.h"
#include "session/clsUsuario.h"
#include "session/RegistroPantallas.h"
#include "app/Servicios.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QStringList>
#include <QString>
#include <vector>
#include <memory>

namespace {

// Drives the blocking form through its own click and store methods and checks the outcome in its
// grids, in the database and in the buttons of a counter screen. The setup fills the catalogue and
// grants the right before a test builds a form, because a form shows the data it finds when it is
// built. Tests that store queue the answer to the message box first, then accept, then read the
// tables directly. Session rights, the loaded product list and the scripted responder are shared
// state outside the form, so a test changes them in a deliberate order.
class BloquearProductosTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        // Two products in each of two categories give the counts the tests expect: 4 rows
        // unfiltered and 2 under "Platos". "Sopa" exists as 102 and 202, so a mark stored by name
        // would reach both.
        dia().Producto("101", "Bandeja", 25000, "Platos", "Cocina")
            .Producto("102", "Sopa", 9000, "Platos", "Cocina")
            .Producto("201", "Limonada", 6000, "Bebidas", "Bar")
            .Producto("202", "Sopa", 7000, "Bebidas", "Bar");  // same name, other product
        Derecho("Bloquear Productos");
        // Products without tax still carry their tax kind's row under the common regime.
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto0', 'Ninguno', '0')");
    }
    void TearDown() override {
        // The counter screen goes first, while what the base fixture set up for it still exists;
        // as a member it would otherwise outlive the base TearDown.
        pedido_.reset();
        PruebaImpresion::TearDown();
    }
    // Adds one right of the "Productos" entity to the current session without clearing those
    // already there. The static counter is raised before use, so ids start at 101 and never meet
    // the 1 and 2 given out in Botones.
    static void Derecho(const char* funcion) {
        auto& u = UsuarioSesion();
        static int id = 100;
        u.acceso.addFuncion(clsFuncion{true, ++id, QStringLiteral("Productos"), QString::fromUtf8(funcion), QStringLiteral("CAJERO")});
        u.acceso.Entidades[QStringLiteral("Productos")] = true;
    }
    // Reads the stored column, not the grid, so a mark that was only touched on screen still
    // counts as free here.
    bool Bloqueado(const QString& codigo) {
        return db().Query("SELECT Bloquear FROM PRODUCTOS WHERE CodigoAB = ?", codigo).Entero("Bloquear") != 0;
    }
    // Lists the stored hours as "name=text", for example "BLQ Platos=22**02". Ordering by name
    // keeps the comparison with a fixed list independent of insertion order.
    QStringList Familia() {
        QStringList l;
        for (auto rs = db().Query("SELECT NOMBRE, DESCRIPCION FROM XX0100 WHERE NOMBRE LIKE 'BLQ%' ORDER BY NOMBRE"); !rs.Eof(); rs.MoveNext())
            l << rs.Texto("NOMBRE") + "=" + rs.Texto("DESCRIPCION");
        return l;
    }
    // Finds a row by category, plus product when one is given. With an empty product the first row
    // of the category wins, which suits the hours grid with its single row per category. It
    // returns -1 when nothing matches, and that is not a valid index for item().
    static int Fila(QTableWidget* g, const QString& categoria, const QString& producto) {
        for (int f = 0; f < g->rowCount(); ++f)
            if (g->item(f, 0)->text() == categoria && (producto.isEmpty() || g->item(f, 1)->text() == producto)) return f;
        return -1;
    }
    // The product buttons of a category on the counter screen, as captions (disabled ones marked "!").
    QStringList Botones(const QString& categoria) {
        // The screen is built on first use and kept, so later calls within a test query the same
        // window and show whether it picks up a reloaded product list.
        if (!pedido_) {
            auto& u = UsuarioSesion();
            int id = 1;
            for (const char* f : {"Registrar Comandas", "Cerrar Cuentas"})
                u.acceso.addFuncion(clsFuncion{true, id++, QStringLiteral("Comandas"), QString::fromUtf8(f), QStringLiteral("CAJERO")});
            u.acceso.Entidades[QStringLiteral("Comandas")] = true;
            pedido_ = std::make_unique<frmPedidoMostrador>();
            // The employee prompt is replaced by a fixed 0, so no dialog waits for input during
            // the test.
            pedido_->dialogos.Empleado = [](const QString&) { return 0; };
            pedido_->resize(1024, 768);
            pedido_->show();
            QApplication::processEvents();
        }
        pedido_->CargarProductosCategoria(categoria);
        QApplication::processEvents();
        QStringList l;
        // Buttons are looked up by their position in the name, ButtonProducto_0 onwards, so
        // captions come out in screen order. A position without a button is skipped, which shows
        // up as a shorter list.
        for (size_t i = 0; i < pedido_->Logica().ProductosBotones.size(); ++i)
            if (auto* b = pedido_->findChild<QPushButton*>(QStringLiteral("ButtonProducto_%1").arg(i)))
                l << (b->isEnabled() ? "" : "!") + b->text().simplified();
        return l;
    }
    // Null until Botones is first called; tests that never look at the counter screen do not pay
    // for it.
    std::unique_ptr<frmPedidoMostrador> pedido_;
};

TEST_F(BloquearProductosTest, MarksAreStoredByCodeNotByName) {
    frmBloquearProductos f;
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    ASSERT_EQ(g->rowCount(), 4);
    // Category and name are both needed here, since "Sopa" alone would match two rows.
    const int sopaPlatos = Fila(g, "Platos", "Sopa");
    ASSERT_GE(sopaPlatos, 0);
    EXPECT_EQ(g->item(sopaPlatos, 2)->text(), frmBloquearProductos::MarcaLibre);
    f.ClickProducto(sopaPlatos);
    EXPECT_EQ(g->item(sopaPlatos, 2)->text(), frmBloquearProductos::MarcaBloqueado);
    EXPECT_EQ(g->item(sopaPlatos, 0)->background().color(), QColor(224, 224, 224));
    // The answer must be queued before the click, because the message is shown while Click() is
    // still running.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    f.findChild<BtnGeneral*>("cmdAceptar")->Click();
    EXPECT_EQ(respondedor().Textos().last(), "Proceso completo");
    // The other "Sopa" keeps its own mark.
    EXPECT_TRUE(Bloqueado("102"));
    EXPECT_FALSE(Bloqueado("202"));
    EXPECT_FALSE(Bloqueado("101"));
    // Reloaded after storing: the blocked row shows its mark; a touch frees it, in light green.
    const int fila = Fila(g, "Platos", "Sopa");
    // The row was looked up again rather than reusing sopaPlatos, as storing fills the grid anew
    // and positions are not assumed to survive it.
    EXPECT_EQ(g->item(fila, 2)->text(), frmBloquearProductos::MarcaBloqueado);
    f.ClickProducto(fila);
    EXPECT_EQ(g->item(fila, 2)->text(), frmBloquearProductos::MarcaLibre);
    EXPECT_EQ(g->item(fila, 1)->background().color(), QColor(192, 255, 192));
}

TEST_F(BloquearProductosTest, BlockAllSwitchesEveryRowAndTheCaption) {
    frmBloquearProductos f;
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    auto* todo = f.findChild<BtnGeneral*>("cmdTodo");
    f.ClickTodo();
    EXPECT_EQ(todo->Caption(), "Desbloquear Todo");
    for (int r = 0; r < g->rowCount(); ++r) EXPECT_EQ(g->item(r, 2)->text(), frmBloquearProductos::MarcaBloqueado);
    f.ClickTodo();
    EXPECT_EQ(todo->Caption(), "Bloquear Todo");
    for (int r = 0; r < g->rowCount(); ++r) EXPECT_EQ(g->item(r, 2)->text(), frmBloquearProductos::MarcaLibre);
}

TEST_F(BloquearProductosTest, ChoosingACategoryStoresTheShownMarksFirst) {
    frmBloquearProductos f;
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    auto* combo = f.findChild<QComboBox*>("cboBloqueo");
    // The prompt is shown as current text but is not one of the entries: the list below holds just
    // the two categories and "TODAS".
    EXPECT_EQ(combo->currentText(), "Seleccione la categoria");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"Bebidas", "Platos", "TODAS"}));
    f.ClickProducto(Fila(g, "Bebidas", "Limonada"));
    // Nothing is accepted in this test: changing the category is what stores the mark of 201,
    // which would otherwise be lost when its row leaves the grid.
    f.ElegirCategoria("Platos");
    EXPECT_TRUE(Bloqueado("201"));
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 1)->text(), "Bandeja");
    f.ElegirCategoria("TODAS");
    EXPECT_EQ(g->rowCount(), 4);
}

TEST_F(BloquearProductosTest, CategoryHoursAreMarkedAndStoredAsOneFamily) {
    // The name is the prefix "BLQ " plus the category, and the text is start and end hour joined
    // by "**": '22**02' shows as 22 and 02. "Antigua" below has no products, so it gets no row in
    // the grid.
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('BLQ Platos', '22**02')");
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('BLQ Antigua', '10**11')");
    frmBloquearProductos f;
    auto* g = f.findChild<QTableWidget*>("msgBloqueoCategorias");
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->isColumnHidden(3));
    const int platos = Fila(g, "Platos", {}), bebidas = Fila(g, "Bebidas", {});
    // The stored text, not the service-day hours.
    EXPECT_EQ(g->item(platos, 1)->text() + g->item(platos, 2)->text() + g->item(platos, 3)->text(), "2202X");
    EXPECT_EQ(g->item(platos, 0)->background().color(), QColor(0, 255, 0));
    // A category without a stored row reads "00" and "00" with an empty flag, which joined gives
    // "0000".
    EXPECT_EQ(g->item(bebidas, 1)->text() + g->item(bebidas, 2)->text() + g->item(bebidas, 3)->text(), "0000");

    struct Caso { int fila, columna; QString hora, habilitado; QColor color; };
    // The cases run in order on one grid and build on each other. Bebidas goes from 00-00 to 00-05
    // and then 23-05; Platos goes from 22-02 to 00-02, still marked, and then 00-00, where the
    // flag and the green disappear. Only both hours at 00 mean no blocking.
    const std::vector<Caso> casos{{bebidas, 2, "05", "X", QColor(0, 255, 0)},
                                  {bebidas, 1, "23", "X", QColor(0, 255, 0)},  // end before start is allowed
                                  {platos, 1, "00", "X", QColor(0, 255, 0)},
                                  {platos, 2, "00", "", QColor(255, 255, 255)}};
    auto* combo = f.findChild<QComboBox*>("cboHoraBloqueo");
    for (const Caso& c : casos) {
        f.ClickCategoria(c.fila, c.columna);
        // isHidden() is used because the form is never shown: isVisible() would be false for its
        // children whatever their own state.
        EXPECT_FALSE(combo->isHidden());
        f.ElegirHora(c.hora);
        EXPECT_TRUE(combo->isHidden());
        EXPECT_EQ(g->item(c.fila, c.columna)->text(), c.hora);
        EXPECT_EQ(g->item(c.fila, 3)->text(), c.habilitado) << c.hora.toStdString();
        EXPECT_EQ(g->item(c.fila, 0)->background().color(), c.color);
    }
    f.ClickCategoria(bebidas, 0);  // the name column edits nothing
    EXPECT_TRUE(combo->isHidden());
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    f.Aceptar();
    // Old rows of the family are gone, rows without hours are not written.
    EXPECT_EQ(Familia(), QStringList{"BLQ Bebidas=23**05"});
    // Reading back through the DAO gives the category without its "BLQ " prefix.
    EXPECT_EQ(DAO_XX0100().getCategoriasBloqueadas().front().Texto1, "Bebidas");
}

TEST_F(BloquearProductosTest, AFailedStoreLeavesMarksAndHoursAsTheyWere) {
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('BLQ Platos', '22**02')");
    frmBloquearProductos f;
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    // A product mark and an hour are both left pending, so the failed store has something to undo
    // in each table.
    f.ClickProducto(Fila(g, "Platos", "Bandeja"));
    auto* h = f.findChild<QTableWidget*>("msgBloqueoCategorias");
    f.ClickCategoria(Fila(h, "Bebidas", {}), 1);
    f.ElegirHora("03");
    // The configuration table is away when the hours are written: the product marks written
    // before must go back too.
    db().Ejecutar("ALTER TABLE XX0100 RENAME TO XX0100_APARTE");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar), static_cast<int>(RespuestaMensaje::Aceptar)};
    f.findChild<BtnGeneral*>("cmdAceptar")->Click();
    // The table gets its name back before the checks, since Familia() reads it.
    db().Ejecutar("ALTER TABLE XX0100_APARTE RENAME TO XX0100");
    EXPECT_FALSE(Bloqueado("101"));
    EXPECT_EQ(Familia(), QStringList{"BLQ Platos=22**02"});
    EXPECT_FALSE(respondedor().Textos().contains("Proceso completo"));
}

TEST_F(BloquearProductosTest, TheCounterScreenShowsBlockingAfterAReload) {
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    // This first call also builds the counter screen, so the later checks run on a window that was
    // already open before the blocking.
    EXPECT_EQ(Botones("Platos"), (QStringList{"Bandeja", "Sopa"}));
    {
        frmBloquearProductos f;
        auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
        f.ClickProducto(Fila(g, "Platos", "Sopa"));
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
        f.Aceptar();
    }
    // The product list is read again as at program start.
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    // "!" stands for a disabled button, so a blocked product stays in its place but cannot be
    // pressed, and its caption gains "BLOQUEADO".
    EXPECT_EQ(Botones("Platos"), (QStringList{"Bandeja", "!Sopa BLOQUEADO"}));
    EXPECT_EQ(Botones("Bebidas"), (QStringList{"Limonada", "Sopa"}));
    {
        frmBloquearProductos f;
        auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
        // The new form loads 102 as blocked, so the same touch that blocked it before now frees
        // it.
        f.ClickProducto(Fila(g, "Platos", "Sopa"));
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
        f.Aceptar();
    }
    ProductosCargados() = DAO_Productos(db()).getProductosVenta();
    EXPECT_EQ(Botones("Platos"), (QStringList{"Bandeja", "Sopa"}));
}

TEST_F(BloquearProductosTest, StoringNeedsTheRight) {
    frmBloquearProductos f;
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    f.ClickProducto(Fila(g, "Platos", "Sopa"));
    // The rights are emptied after the form is open and marked, which proves that they are checked
    // again on storing and not just on opening.
    UsuarioSesion().acceso = {};
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    f.Aceptar();
    EXPECT_FALSE(Bloqueado("102"));
    EXPECT_FALSE(frmBloquearProductos::PuedeAbrir());
}

TEST_F(BloquearProductosTest, OpensFromTheMenuOnceAndOnlyWithItsRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({"Bloquear Productos"});
    ASSERT_TRUE(r.Abrir("Bloquear Productos"));
    QWidget* primera = r.Abierta("Bloquear Productos");
    EXPECT_TRUE(r.Abrir("Bloquear Productos"));
    // The same pointer shows that the second call succeeded by reusing the open window instead of
    // creating another.
    EXPECT_EQ(r.Abierta("Bloquear Productos"), primera);
    // The window is closed before the right is withdrawn, so the refusal below concerns a fresh
    // opening and not one already on screen.
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Bloquear Productos"));
}

// Opened as the menu opens it (no size given), every column of the product grid shows whole and
// the window still fits the smallest station.
TEST_F(BloquearProductosTest, OpenedOnItsOwnItShowsEveryColumnWhole) {
    frmBloquearProductos f;
    f.show();
    QApplication::processEvents();
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    int columnas = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c) && c != 2) columnas += g->columnWidth(c);
    // The mark's column stretches over what is left: it must keep room for its header.
    const int marca = g->horizontalHeader()->fontMetrics().horizontalAdvance(g->horizontalHeaderItem(2)->text()) + 12;
    // What the other visible columns leave free must hold the header text plus 12 pixels: with a
    // viewport of 600 and 500 taken, a header 80 wide passes, as 100 is at least 92.
    EXPECT_GE(g->viewport()->width() - columnas, marca) << f.width();
    EXPECT_LE(f.frameGeometry().width(), 1024);
    EXPECT_LE(f.frameGeometry().height(), 768);    EXPECT_TRUE(GuardarEnPantallas(&f, "bloquearproductos-abierta"));
}

// Reuses the whole fixture and adds a window size as parameter, so each capture starts from the
// same four products.
class CapturaBloquearProductos : public BloquearProductosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaBloquearProductos, FitsTheStationAndIsTouchSized) {
    // One category with hours and one blocked product are stored before the form is built, so the
    // pictures show marked rows beside free ones.
    db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES ('BLQ Platos', '22**02')");
    db().Ejecutar("UPDATE PRODUCTOS SET Bloquear = 1 WHERE CodigoAB = '102'");
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    frmBloquearProductos f;
    f.resize(GetParam());
    f.show();
    QApplication::processEvents();
    auto* g = f.findChild<QTableWidget*>("TablaBloqueoProductos");
    auto* h = f.findChild<QTableWidget*>("msgBloqueoCategorias");
    // Joining the problems and comparing with an empty text makes a failure print the list itself.
    EXPECT_EQ(ProblemasTactiles(&f, {g, h}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, "bloquearproductos-" + tam + ".png"));
    // The hours grid is on the second tab, which has to be in front before its cell is clicked;
    // the click opens the hour list, so the second check and picture include it.
    f.findChild<QTabWidget*>("stbProductosCategorias")->setCurrentIndex(1);
    f.ClickCategoria(0, 1);
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&f, {g, h}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, "bloquearcategorias-" + tam + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaBloquearProductos, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
