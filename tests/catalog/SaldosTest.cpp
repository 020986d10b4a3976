// Stock balances: the base of an item (yesterday's count or the last close) and the day's parts,
// which items each list shows, the figures of a business day against a hand sum of its
// movements, the shopping list, shortages with their legalisation, the printed list, and the
// screen's refusals, pictures and menu entry.
#include "PruebaStock.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/NombreTamano.h"

#include "base/FechaDeTrabajo.h"
#include "base/ModuleUtilidades.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "catalog/pantallas/DialogKardex.h"
#include "catalog/pantallas/FrmMInventarios.h"
#include "catalog/pantallas/FrmVerInvt.h"
#include "controls/BtnGeneral.h"
#include "controls/TextSearch.h"
#include "reportgrid/FlexGridReport.h"
#include "app/Servicios.h"
#include "session/RegistroPantallas.h"

#include <QApplication>
#include <QComboBox>

namespace {

// cantKal is the balance stored at the last close, and uinvf and uinvc are the date and quantity
// of the last count. The default date of 2001 serves the case of an item never counted.
RegInsumo Insumo(const QString& codigo, double cantKal, const QDate& uinvf = QDate(2001, 1, 1), double uinvc = 0) {
    RegInsumo r;
    r.Codigo = codigo;
    r.Nombre = "I" + codigo;
    r.CantKal = cantKal;
    r.UInvF = uinvf;
    r.UInvC = uinvc;
    return r;
}

// An entry of a day's list: only the code and the quantity are filled, since the calculation
// matches entries to the item by code.
RegInsumo E(const QString& codigo, double q) {
    RegInsumo r;
    r.Codigo = codigo;
    r.Cantidad = q;
    return r;
}

TEST(LogicaSaldosTest, TheBalanceIsItsBasePlusTheDayParts) {
    const QDate hoy(2024, 3, 6);
    ListasDia l;
    l.consumo = {E("1", 2), E("1", -3), E("2", 1), E("10", 50)};  // a negative consumption lowers it too
    l.compras = {E("1", 10)};
    l.movimientos = {E("1", -1.5), E("2", 4)};
    l.produccion = {E("1", 0.25)};
    struct Caso {
        const char* caso;
        RegInsumo item;
        double base, venta, saldo;
    };
    // Item 1 sells 2 + 3 = 5, the sign of each entry being dropped. Counted yesterday, its base is
    // the count: 20 + 10 - 1.5 + 0.25 - 5 = 23.75. Counted a day earlier, the base is the stored 7
    // and the balance 10.75. Item 2 gives 3 + 4 - 1 = 6. The entry of code 10 must not reach item
    // 1, nor those of item 1 reach "01".
    const std::vector<Caso> casos = {
        {"counted yesterday", Insumo("1", 7, QDate(2024, 3, 5), 20), 20, -5, 23.75},
        {"counted before yesterday", Insumo("1", 7, QDate(2024, 3, 4), 20), 7, -5, 10.75},
        {"never counted", Insumo("2", 3), 3, -1, 6},
        {"codes match exactly", Insumo("01", 1), 1, 0, 1},
    };
    for (const Caso& c : casos) {
        const SaldoInsumo s = LogicaSaldos::Calcular(c.item, l, hoy);
        EXPECT_DOUBLE_EQ(s.base, c.base) << c.caso;
        EXPECT_DOUBLE_EQ(s.venta, c.venta) << c.caso;
        EXPECT_DOUBLE_EQ(s.saldo(), c.saldo) << c.caso;
    }
}

TEST(LogicaSaldosTest, ListsAndNumberRules) {
    SaldoInsumo s;
    s.item.Stock = 5;
    struct Caso {
        double saldo;
        int limite;
        bool mercado, listado;
    };
    // Outside the shopping list, a limit of -1 lists any balance, and a limit of 0 or more lists
    // balances up to and including it: 3 passes a limit of 3, while 0.5 fails a limit of 0. For
    // the shopping list the item's own Stock of 5 decides, again inclusive: 5 is listed and 5.01
    // is not.
    for (const Caso& c : std::vector<Caso>{{7, -1, false, true}, {0, 0, false, true}, {-2, 0, false, true}, {0.5, 0, false, false},
                                           {3, 3, false, true}, {5, 0, true, true}, {5.01, 0, true, false}}) {
        // The other parts stay at zero, so the base alone is the balance.
        s.base = c.saldo;
        EXPECT_EQ(LogicaSaldos::Listado(s, c.limite, c.mercado), c.listado) << c.saldo << " " << c.limite << " " << c.mercado;
    }
    struct Formato {
        double x;
        const char *a, *b;
    };
    // Both rules show four decimals for a fraction below one in size and two decimals from there
    // on, with a point for thousands. They differ only at zero: "0,00" against "0,0000".
    for (const Formato& f : std::vector<Formato>{{0, "0,00", "0,0000"}, {0.5, "0,5000", "0,5000"}, {-0.25, "-0,2500", "-0,2500"},
                                                 {1234.5, "1.234,50", "1.234,50"}, {-3, "-3,00", "-3,00"}}) {
        EXPECT_EQ(LogicaSaldos::ReglaA(f.x), QString(f.a)) << f.x;
        EXPECT_EQ(LogicaSaldos::ReglaB(f.x), QString(f.b)) << f.x;
    }
}

class SaldosTest : public PruebaStock {
protected:
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Consultar Saldo Insumos"});
        // Clears the configured inventory lists so that the two inserted next are the only ones:
        // Inventario1 is Cocina and Inventario2 is Bar. Those digits are the inventory numbers
        // that the tests give their items.
        SinListasInventario(db());
        for (const char* n : {"Cocina", "Bar"})
            db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION) VALUES (?, ?)",
                          QString("Inventario%1").arg(QString(n) == "Cocina" ? 1 : 2), QString(n));
    }
    void TearDown() override {
        // The screens are closed first, while the session and the database they work with still
        // exist.
        RegistroPantallas::Global().CerrarTodas();
        CerrarUsuarioSesion();
        PruebaStock::TearDown();
    }
    void Abrir(FrmVerInvt& f, QSize tam = {1366, 768}) {
        f.resize(tam);
        f.show();
        // Lets the pending show and layout events run before a test reads or clicks anything.
        QApplication::processEvents();
    }
    // Chooses the list by position, 0 for Cocina and 1 for Bar, and then raises the button's own
    // signal, so no mouse event or focus is involved.
    void Lista(FrmVerInvt& f, int indice, const char* boton) {
        f.findChild<QComboBox*>("ComboTipo")->setCurrentIndex(indice);
        emit f.findChild<BtnGeneral*>(boton)->Click();
    }
    // An item of the first list as the item editor makes it; its code.
    QString Editado(const QString& nombre) {
        RegInsumo r;
        r.Nombre = nombre;
        r.Inventario = 1;
        r.Categoria = "Materia Prima";
        r.Medida = "Unidad";
        r.CodigoGrupo = "1010";
        // The code is assigned when the item is saved, so tests that write history for the item
        // must use the one returned here.
        return QString::number(DAO_Inventar().NuevoInsumo(r));
    }
    FlexGridReport* Grilla(FrmVerInvt& f) { return f.findChild<FlexGridReport*>("FlexGridReport"); }
    // The grid's rows as "name|cell|cell..." for the headers given.
    QStringList Tabla(FrmVerInvt& f, const QStringList& columnas) {
        QStringList l;
        FlexGridReport* g = Grilla(f);
        // Row 0 holds the headers, so a grid without data rows gives an empty list.
        for (int i = 1; i < g->rows(); ++i) {
            QStringList fila;
            for (const QString& c : columnas) fila << g->TextMatrix(i, c);
            l << fila.join('|');
        }
        return l;
    }
};

TEST_F(SaldosTest, EveryItemOfABusinessDayShowsTheHandSumOfItsMovements) {
    // The day: two dishes sold at two tables, a purchase, transfers and a shortage of a count.
    DiaNegocio dia(db(), QDate(2024, 3, 6));
    SesionConDerechos({"Consultar Saldo Insumos"});
    dia.Producto("101", "BANDEJA", 25000).Producto("201", "LIMONADA", 6000, "Bebidas", "Bar");
    Item("101", "BANDEJA", "Producto Terminado", 1);
    // Inventory 0 keeps the lemonade off both lists; its sales reach stock through the recipe
    // below, as lime and sugar.
    Item("201", "LIMONADA", "Producto Terminado", 0);
    Item("10100010", "LIMON", "Materia Prima", 1, 1, 200);
    Item("10100011", "AZUCAR", "Materia Prima", 1, 1, 3000, {}, "Gramos");
    Item("10100012", "HIELO", "Materia Prima", 2);
    Linea("201", "10100010", 2, "FIJO", "LIMONADA", "LIMON");
    Linea("201", "10100011", 0.05, "FIJO", "LIMONADA", "AZUCAR");
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = 10 WHERE CODIGO = '101'");
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = 25 WHERE CODIGO = '10100010'");
    // A count dated the day before the working date replaces the 25 stored at the close, so the
    // base of LIMON is 30.
    UltimoConteo("10100010", "2024-03-05", 30);
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = 2 WHERE CODIGO = '10100011'");
    // Table 7 stays unpaid and table 8 is paid below. Both must count as sales: 2 + 1 = 3 BANDEJA
    // and 3 LIMONADA.
    dia.Pedido("7", {{"101", 2}, {"201", 3}});
    dia.Pedido("8", {{"101", 1}});
    ASSERT_GT(dia.PagarEfectivo("8"), 0);
    db().Ejecutar("INSERT INTO ComanCyG (NOMBREPRODUCTO, CODIGOAB, CANTIDAD) VALUES ('LIMON', '10100010', 12)");
    LogicaMovimientos m;
    ASSERT_TRUE(m.Elegir("10100010"));
    // A transfer received adds its 10 to stock, and the one sent below takes 1 away, although both
    // quantities are given as positive.
    ASSERT_TRUE(m.Grabar(m.Filas("Recibido", 10, "LIMON", "")));
    ASSERT_TRUE(m.Elegir("101"));
    ASSERT_TRUE(m.Grabar(m.Filas("Enviado", 1, "BANDEJA", "")));
    ASSERT_TRUE(mov.RegistrarMovimientoHoy(Mov(10100010, "LIMON", "Faltante", -4), 0));  // not part of the day's moves

    FrmVerInvt f;
    Abrir(f);
    Lista(f, 0, "ButtonFiltro");
    EXPECT_EQ(f.ModoLista, QString("saldo"));
    // By hand: base + purchases + transfers - sales, per item of the list "Cocina".
    const double bandeja = 10 + 0 - 1 - 3;
    const double limon = 30 + 12 + 10 - 3 * 2;
    const double azucar = 2 - 3 * 0.05;
    // Headers of two lines are found without their line break, as the grid compares them.
    EXPECT_EQ(Tabla(f, {"Nombre", "SaldoUltimo cierre", "TrasladosHoy", "CompraHoy", "VentaHoy", "Saldo", "Unidad", "Costo"}),
              QStringList({"BANDEJA|10,00|-1,00|0,0000|-3,00|" + LogicaSaldos::ReglaB(bandeja) + "|Unidad|$ 0,00",
                           "LIMON|30,00|10,00|12,00|-6,00|" + LogicaSaldos::ReglaB(limon) + "|Unidad|" +
                               FormatoPesos(Moneda(200).Por(limon), 2),
                           "AZUCAR|2,00|0,0000|0,0000|-0,1500|" + LogicaSaldos::ReglaB(azucar) + "|Gramos|" +
                               FormatoPesos(Moneda(3000).Por(azucar), 2)}));
    // The count filed under 05/03 was taken on the working date after it.
    EXPECT_EQ(Grilla(f)->TextMatrix(2, "Fecha UltimoRegistro Saldo"), QString("06/03/2024"));
    // The second list holds the item of the other list only; nothing is cached between fills.
    Lista(f, 1, "ButtonFiltro");
    EXPECT_EQ(Tabla(f, {"Nombre", "Saldo"}), QStringList({"HIELO|0,0000"}));
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join('\n').toStdString();
}

TEST_F(SaldosTest, ExhaustedItemsAndTheShoppingList) {
    Item("10100010", "LIMON", "Materia Prima", 1, 1, 200);
    Item("10100011", "AZUCAR", "Materia Prima", 1, 1, 1000);
    Item("10100013", "SAL", "Materia Prima", 1);
    // The three items sit at their minimum, below zero and above their minimum, so each button has
    // something to leave out.
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = 4, STOCK = 4, STOCKMX = 10 WHERE CODIGO = '10100010'");
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = -2, STOCK = 1, STOCKMX = 5 WHERE CODIGO = '10100011'");
    db().Ejecutar("UPDATE INSUMOS SET CANTKAL = 3, STOCK = 1, STOCKMX = 5 WHERE CODIGO = '10100013'");
    FrmVerInvt f;
    Abrir(f);
    Lista(f, 0, "ButtonAgotados");
    // Only balances of zero or less count as exhausted; LIMON, though at its minimum, stays off
    // this list.
    EXPECT_EQ(Tabla(f, {"Nombre", "Saldo"}), QStringList({"AZUCAR|-2,00"}));
    Lista(f, 0, "ButtonMercado");
    // The purchase suggested fills up to the maximum: 10 - 4 = 6 limes at 200 make 1.200, and 5 -
    // (-2) = 7 of sugar at 1.000 make 7.000. SAL has 3 against a minimum of 1 and is not listed.
    EXPECT_EQ(Tabla(f, {"Nombre", "Saldo Actual", "Stock Minimo", "Stock Maximo", "Compra sugerida", "Valor Compra"}),
              QStringList({"LIMON|4,00|4,00|10,00|6,00|$ 1.200", "AZUCAR|-2,00|1,00|5,00|7,00|$ 7.000"}));
    // The balances below a typed stock.
    respondedor().respuestas = {QString("3")};
    emit f.findChild<BtnGeneral*>("btnStock")->Click();
    EXPECT_EQ(f.ModoLista, QString("stock"));
    EXPECT_EQ(Tabla(f, {"Nombre"}), QStringList({"AZUCAR", "SAL"}));
}

TEST_F(SaldosTest, AListMustBeChosenAndASingleConfiguredListIsOffered) {
    FrmVerInvt f;
    Abrir(f);
    auto* combo = f.findChild<QComboBox*>("ComboTipo");
    // With more than one list configured the combo opens on this prompt, which is no list, so both
    // buttons below must refuse.
    EXPECT_EQ(combo->currentText(), QString("Seleccione Uno"));
    emit f.findChild<BtnGeneral*>("ButtonFiltro")->Click();
    emit f.findChild<BtnGeneral*>("ButtonAgotados")->Click();
    ASSERT_EQ(respondedor().registros.size(), 2u);
    // The two refusals share their text but not their title, so each title is compared on its own.
    EXPECT_EQ(respondedor().registros[0].titulo, QString("Error en los datos"));
    EXPECT_EQ(respondedor().registros[1].titulo, QString("Error en Datos"));
    EXPECT_EQ(respondedor().Textos(), QStringList(2, "Seleccione un Tipo de Inventario"));
    EXPECT_LE(Grilla(f)->rows(), 1);  // emptied, without a header
    db().Ejecutar("DELETE FROM XX0100 WHERE NOMBRE = 'Inventario2'");
    // Reads the lists again after the deletion. A single list is offered without the prompt, which
    // is why the count is 1 and not 2.
    f.CargarTiposInventario();
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QString("Cocina"));
    // The right is asked when a list is requested, whatever opened the screen.
    SesionConDerechos({});
    Lista(f, 0, "ButtonFiltro");
    // No list has been filled in this test, so a mode still empty shows that the request was
    // refused.
    EXPECT_EQ(f.ModoLista, QString());
}

TEST_F(SaldosTest, ShortagesOfTheMonthAreListedAndLegalised) {
    const QString limon = Editado("LIMON");
    Historia(limon, "Faltante", 3, "2024-03-02", 0, "LIMON");
    FrmVerInvt f;
    Abrir(f);
    f.findChild<QComboBox*>("ComboTipo")->setCurrentIndex(0);
    emit f.findChild<BtnGeneral*>("btnFaltantes")->Click();
    EXPECT_EQ(f.ModoLista, QString("faltantes"));
    // A month with a single shortage shows it.
    ASSERT_EQ(Tabla(f, {"Nombre", "Concepto", "Antecedente"}), QStringList({"LIMON|Faltante|"}));
    // The double click acts on the grid's current row, so the row is set first; the queued answer
    // becomes the Antecedente of that shortage.
    Grilla(f)->row(1);
    respondedor().respuestas = {QString("Merma por calor")};
    emit Grilla(f)->DblClickFila();
    EXPECT_EQ(Tabla(f, {"Nombre", "Concepto", "Antecedente"}), QStringList({"LIMON|Faltante|Merma por calor"}));
    // A row deleted meanwhile is reported.
    db().Ejecutar("DELETE FROM MOVINV");
    respondedor().respuestas = {QString("x")};
    emit Grilla(f)->DblClickFila();
    EXPECT_TRUE(respondedor().Textos().last().contains("ya no existe")) << respondedor().Textos().last().toStdString();
}

// A count is filed under the day before the working date it was taken on: on the first of a
// month or of a year its shortage still reads on the day it was taken, and the screen opens on
// that month.
TEST_F(SaldosTest, TheShortagesOpenOnTheMonthTheCountWasTaken) {
    const QString limon = Editado("LIMON");
    // On both dates the day before falls in another month, and for the second in another year as
    // well: the counts are filed under 2024-03-31 and 2024-12-31. A screen that went by the filed
    // date would miss them.
    for (const QDate trabajo : {QDate(2024, 4, 1), QDate(2025, 1, 1)}) {
        SCOPED_TRACE(trabajo.toString(Qt::ISODate).toStdString());
        // The working date is set before the shortage is written and the screen is made, because
        // FechaDeConteo() and the month shown both follow from it.
        FechaDeTrabajo().FechaSistema = trabajo;
        // Removes the shortage of the previous round, so that each date has only its own to show.
        db().Ejecutar("DELETE FROM MOVINV");
        Historia(limon, "Faltante", 3, DAO_MovInv::FechaDeConteo().toString(Qt::ISODate), 0, "LIMON");
        FrmVerInvt f;
        Abrir(f);
        Lista(f, 0, "btnFaltantes");
        EXPECT_EQ(Tabla(f, {"Fecha", "Nombre", "Concepto"}), QStringList({ModuleUtilidades::FechaTexto(trabajo) + "|LIMON|Faltante"}));
    }
}

// "Kardex" with a balance row chosen opens the kardex on that item; with none it asks for one.
TEST_F(SaldosTest, TheKardexOpensOnTheItemOfTheChosenRow) {
    SesionConDerechos({"Consultar Saldo Insumos", "Consultar Kardex"});
    // The button opens the kardex through the screen registry, which has to know the screens
    // beforehand.
    RegistrarPantallas();
    Editado("LIMON");
    const QString papa = Editado("PAPA");
    // Gives PAPA a record for the kardex to show; the check on its rows below needs the header and
    // at least one more.
    Historia(papa, "Registro Inventario", 4, FechaDeTrabajo().FechaSistema.addDays(-3).toString(Qt::ISODate), 0, "PAPA");
    FrmVerInvt f;
    Abrir(f);
    Lista(f, 0, "ButtonFiltro");
    ASSERT_EQ(Tabla(f, {"Nombre"}), QStringList({"LIMON", "PAPA"}));
    // The second row is chosen on purpose: a kardex that took the first item of the list would
    // open on LIMON and fail.
    Grilla(f)->row(2);
    emit f.findChild<BtnGeneral*>("btnKardex")->Click();
    auto* k = qobject_cast<DialogKardex*>(RegistroPantallas::Global().Abierta("Kardex"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->findChild<TextSearch*>("txtNombreInsumo")->Text(), QString("PAPA"));
    EXPECT_GE(k->findChild<FlexGridReport*>("FlexGridKardex")->rows(), 2);
    EXPECT_TRUE(respondedor().registros.empty()) << respondedor().Textos().join('|').toStdString();
    // The other row reopens it on its own item.
    Grilla(f)->row(1);
    emit f.findChild<BtnGeneral*>("btnKardex")->Click();
    // Reads through the same pointer as before: the open kardex moves to the new item and is not
    // replaced by another window.
    EXPECT_EQ(k->findChild<TextSearch*>("txtNombreInsumo")->Text(), QString("LIMON"));
}

TEST_F(SaldosTest, TheMenuCaptionOpensItOnlyWithItsRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    EXPECT_TRUE(r.Abrir("Consultar Saldos"));
    EXPECT_NE(qobject_cast<FrmVerInvt*>(r.Abierta("Consultar Saldos")), nullptr);
    // Closes the screen before the right is taken away, so that the next call has to open it anew
    // and cannot find it already open.
    r.CerrarTodas();
    SesionConDerechos({});
    EXPECT_FALSE(r.Abrir("Consultar Saldos"));
}

// Runs the fixture's set-up once for each screen size, with the size available through GetParam().
class CapturaSaldos : public SaldosTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaSaldos, TheBalanceList) {
    // Makes 24 items with long names to fill the grid. The number is padded to two digits, so the
    // codes run from 10100001 to 10100024 with equal length, and the balances from 1.5 to 36.
    for (int i = 1; i < 25; ++i) {
        Item(QString("101000%1").arg(i, 2, 10, QChar('0')), QString("INSUMO DE PRUEBA CON NOMBRE LARGO %1").arg(i), "Materia Prima", 1,
             1, 1500);
        db().Ejecutar("UPDATE INSUMOS SET CANTKAL = ? WHERE CODIGO = ?", i * 1.5, QString("101000%1").arg(i, 2, 10, QChar('0')));
    }
    FrmVerInvt f;
    Abrir(f, GetParam());
    Lista(f, 0, "ButtonFiltro");
    QApplication::processEvents();
    // A window cannot be resized below its minimum size, so contents too large for the screen
    // would show here as a form bigger than the size asked for.
    EXPECT_LE(f.width(), GetParam().width());
    EXPECT_LE(f.height(), GetParam().height());
    EXPECT_EQ(ProblemasTactiles(&f, {Grilla(f)}).join(u'\n').toStdString(), "");
    for (const char* n : {"ButtonFiltro", "ButtonAgotados", "ButtonMercado", "btnCerrar", "FlexGridReport"}) {
        auto* w = f.findChild<QWidget*>(n);
        // The widget's corner is converted to the form's coordinates, since its own position is
        // relative to its parent; the whole rectangle must lie inside the form.
        EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()))) << n;
    }
    EXPECT_TRUE(GuardarCaptura(&f, QString("saldos-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaSaldos, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
