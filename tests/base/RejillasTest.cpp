// Grid helpers on a real table widget, the control-array layout and arrow moves, the list
// loaders, the masked input box and the running-process check.
#include "fixtures/Fixtures.h"

#include "base/ModuleComponentes.h"
#include "base/ModuleInboxPw.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/RotulosColumnas.h"
#include "base/modTabla.h"
#include "base/utilidades.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using ModuleComponentes::MapaPosiciones;

// ---- Grids ----

class RejillaTest : public PruebaConBase {
protected:
    // Builds the two-row table the first fill test reads. Descending price puts the 12500.5 row
    // first and the 3000 row second, and the expected cells of that test depend on this order.
    plataforma::Recordset Datos() {
        using plataforma::TipoColumna;
        CrearTablaPrueba(db(), "T", {{"NOMBRE", TipoColumna::Texto}, {"PRECIO", TipoColumna::Real}, {"NOTA", TipoColumna::Texto}});
        // The dearer row carries the NULL note, so after the sort it is cell (0, 2) that has no
        // value to show.
        db().Ejecutar("INSERT INTO T VALUES ('Ajiaco santafereño con todo', 12500.5, NULL), ('Té', 3000, 'caliente')");
        return db().Query("SELECT NOMBRE, PRECIO, NOTA FROM T ORDER BY PRECIO DESC");
    }
    // Gathers one column from top to bottom, so a single comparison checks the number of rows,
    // their order and their text.
    QStringList Columna(QTableWidget& g, int c) {
        QStringList l;
        for (int f = 0; f < g.rowCount(); ++f) l << modTabla::Texto(&g, f, c);
        return l;
    }
    QTableWidget grilla;
};

// CargarTablaRecordset takes the recordset by reference and leaves it closed, so a caller must
// read whatever else it needs from it before loading the grid.
TEST_F(RejillaTest, FillsFromARecordsetWithHeadersWidthsAndTheHouseStyle) {
    auto rs = Datos();
    modTabla::CargarTablaRecordset(rs, &grilla);
    EXPECT_FALSE(rs.abierto());
    ASSERT_EQ(grilla.columnCount(), 3);
    EXPECT_EQ(modTabla::NombreColumna(1, &grilla).toUpper(), "PRECIO");  // the server folds names
    EXPECT_EQ(Columna(grilla, 0), QStringList({"Ajiaco santafereño con todo", "Té"}));
    // Numbers get a decimal comma, no thousands separator and no padding: 12500.5 shows as 12500,5
    // and 3000 stays 3000.
    EXPECT_EQ(Columna(grilla, 1), QStringList({"12500,5", "3000"}));
    EXPECT_EQ(grilla.item(0, 2), nullptr);  // Null leaves the cell empty
    // Only the right-align bit is tested, so a vertical flag set on the same item does not matter.
    EXPECT_TRUE(grilla.item(0, 1)->textAlignment() & Qt::AlignRight);
    const QFontMetrics m(QFont(grilla.font()));
    // The text is measured with the item's own font, because an item's font can differ from the
    // grid's and the column has to fit what is drawn.
    EXPECT_GE(grilla.columnWidth(0), QFontMetrics(grilla.item(0, 0)->font()).horizontalAdvance("Ajiaco santafereño con todo"));
    EXPECT_TRUE(grilla.verticalHeader()->isHidden());
    EXPECT_EQ(grilla.horizontalHeader()->height(), modTabla::kAltoEncabezado);
    EXPECT_EQ(grilla.font().family(), "Arial");
    EXPECT_TRUE(grilla.horizontalHeader()->font().bold());
}

// Grids loaded from a query read captions, not the database's column names; the code still
// finds each column by its name (and by what it shows).
TEST(RotulosColumnasTest, ColumnNamesReadAsWordsAndEverythingElseStays) {
    struct Caso { const char* nombre; const char* rotulo; };
    // The lookup ignores case and outer spaces, as " idmesa " shows. A caption given again comes
    // back unchanged ("Costo estimado"), so translating twice does no harm.
    for (const Caso& c : {Caso{"NOMBREPRODUCTO", "Producto"}, Caso{"NombreProducto", "Producto"}, Caso{" idmesa ", "Mesa"},
                          Caso{"NombreImpuesto", "Impuesto"}, Caso{"ValorImpuesto", "Vr. impuesto"}, Caso{"IMPVR", "Vr. impuesto"},
                          Caso{"CodigoAB", "Código"}, Caso{"COSTOESTIMADO", "Costo estimado"}, Caso{"TELEFONO", "Teléfono"},
                          // A caption already, a pivoted value, an unknown name: shown as they are.
                          Caso{"Costo estimado", "Costo estimado"}, Caso{"2024-03-01", "2024-03-01"}, Caso{"TOMATE", "TOMATE"},
                          Caso{"", ""}})
        EXPECT_EQ(RotulosColumnas::Rotulo(QString::fromUtf8(c.nombre)), QString::fromUtf8(c.rotulo)) << c.nombre;
}

// The header item shows the caption while the database name stays available through NombreColumna.
// IndiceColumna accepts either one, so code that looks up by name keeps working when a caption
// changes.
TEST_F(RejillaTest, AQueryGridShowsCaptionsAndKeepsTheColumnNames) {
    using plataforma::TipoColumna;
    CrearTablaPrueba(db(), "V", {{"NOMBREPRODUCTO", TipoColumna::Texto}, {"IDMESA", TipoColumna::Texto}, {"IMPVR", TipoColumna::Real}});
    db().Ejecutar("INSERT INTO V VALUES ('Té', '7', 1)");
    auto rs = db().Query("SELECT NOMBREPRODUCTO, IDMESA, IMPVR FROM V");
    modTabla::CargarTablaRecordset(rs, &grilla);
    ASSERT_EQ(grilla.columnCount(), 3);
    QStringList rotulos;
    for (int c = 0; c < 3; ++c) rotulos << grilla.horizontalHeaderItem(c)->text();
    EXPECT_EQ(rotulos, QStringList({"Producto", "Mesa", "Vr. impuesto"}));
    EXPECT_EQ(modTabla::NombreColumna(0, &grilla).toUpper(), "NOMBREPRODUCTO");
    EXPECT_EQ(modTabla::IndiceColumna("NOMBREPRODUCTO", &grilla), 0);
    EXPECT_EQ(modTabla::IndiceColumna("Vr. impuesto", &grilla), 2);
    // Every caption fits its column.
    const QFontMetrics m(grilla.horizontalHeader()->font());
    // The measure uses the header's font, not the cells', since the header is drawn in bold and
    // needs more room for the same text.
    for (int c = 0; c < 3; ++c) EXPECT_GE(grilla.columnWidth(c), m.horizontalAdvance(rotulos[c])) << c;
}

// With no rows the columns are still created and named, but the styling step is not reached: the
// row header stays. The check uses isHidden because the grid is never shown here, and isVisible
// would be false in both cases.
TEST_F(RejillaTest, AnEmptyRecordsetLeavesTheHeaderWithoutTheHouseStyle) {
    CrearTablaPrueba(db(), "V", {{"UNIDAD", plataforma::TipoColumna::Texto}});
    auto rs = db().Query("SELECT UNIDAD FROM V");
    modTabla::CargarTablaRecordset(rs, &grilla);
    EXPECT_EQ(grilla.rowCount(), 0);
    EXPECT_EQ(modTabla::NombreColumna(0, &grilla).toUpper(), "UNIDAD");
    EXPECT_FALSE(grilla.verticalHeader()->isHidden());
}

TEST_F(RejillaTest, NumberFormats) {
    struct Caso { double v; bool enteros; const char* formato; const char* texto; };
    // In whole-number mode a half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    // "Scientific" leaves 123.5 in plain digits and turns 1234567 into 1,23E+06. Grouping uses
    // dots and the decimals a comma, whatever the format string writes.
    for (const Caso& c : {Caso{123.5, false, "", "123,5"}, Caso{2.5, true, "", "2"}, Caso{3.5, true, "", "4"},
                          Caso{123.5, false, "Scientific", "123,5"}, Caso{1234567, false, "Scientific", "1,23E+06"},
                          Caso{1234567.891, false, "#,##0.00", "1.234.567,89"}, Caso{-5, false, "0", "-5"}})
        EXPECT_EQ(modTabla::TextoNumero(c.v, c.enteros, c.formato), c.texto) << c.v << " " << c.formato;
}

TEST_F(RejillaTest, ColumnsAreFoundByHeaderText) {
    grilla.setColumnCount(3);
    grilla.setHorizontalHeaderLabels({"NOMBRE", "Valor\r\nTotal", "Cant"});
    struct Caso { QString buscado; int indice; };
    // Case, outer spaces and line breaks are all ignored on the way to a match, so three spellings
    // reach the headers at 0 and 1. An unknown or empty name gives -1, which callers have to test
    // before using it as a column.
    for (const Caso& c : {Caso{" nombre ", 0}, Caso{"VALOR\nTOTAL", 1}, Caso{"valortotal", 1}, Caso{"cant", 2},
                          Caso{"Precio", -1}, Caso{"", -1}})
        EXPECT_EQ(modTabla::IndiceColumna(c.buscado, &grilla), c.indice) << c.buscado.toStdString();
    // A modifiable QString is changed in place: its line break is removed during the search. A
    // caller that reuses the variable afterwards holds "ValorTotal", not the text it passed.
    QString conSalto = "Valor\nTotal";
    modTabla::IndiceColumna(conSalto, &grilla);
    EXPECT_EQ(conSalto, "ValorTotal");
}

// Colouring works on the last row and leaves the current cell at its last column. Column 1 was
// never given text, so the item that carries the background has to be created on the way.
TEST_F(RejillaTest, ColoursDeletesAndClears) {
    grilla.setColumnCount(2);
    grilla.setRowCount(5);
    for (int f = 0; f < 5; ++f) modTabla::PonerTexto(&grilla, f, 0, QString::number(f));
    modTabla::ColorearFila(&grilla, Qt::yellow);
    EXPECT_EQ(grilla.item(4, 1)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(grilla.currentRow(), 4);
    EXPECT_EQ(grilla.currentColumn(), 1);

    // One deletion from the middle and one of the last row: the rows below move up in the first
    // case, and in the second nothing follows the removed row.
    grilla.setCurrentCell(1, 0);
    modTabla::EliminarFilaActual(&grilla);
    EXPECT_EQ(Columna(grilla, 0), QStringList({"0", "2", "3", "4"}));
    grilla.setCurrentCell(3, 0);
    modTabla::EliminarFilaActual(&grilla);
    EXPECT_EQ(Columna(grilla, 0), QStringList({"0", "2", "3"}));

    QWidget forma;
    // The grid is a child of the form because LimpiarTablasFormulario receives only the form and
    // has to find the grids in it. The form also deletes it.
    auto* otra = new QTableWidget(2, 2, &forma);
    modTabla::PonerTexto(otra, 0, 0, "x");
    modTabla::LimpiarTablasFormulario(&forma);
    EXPECT_EQ(otra->rowCount(), 0);
}

TEST_F(RejillaTest, EditorsOpenOverACellOnlyWithADataRowCurrent) {
    QWidget forma;
    forma.resize(600, 400);
    auto* g = new QTableWidget(3, 2, &forma);
    g->setGeometry(10, 20, 500, 300);
    auto* caja = new QLineEdit(&forma);
    caja->hide();
    // The form must be shown: a child of a window that is not shown reports isVisible as false,
    // which would make the checks below meaningless.
    forma.show();
    modTabla::PonerTexto(g, 1, 1, "Sopa");
    // Without a current row the editor stays hidden, even though the call names a cell that exists
    // and has text.
    g->setCurrentCell(-1, -1);
    modTabla::UbicarControlCelda(g, caja, 1, 1);
    EXPECT_FALSE(caja->isVisible());

    // The current cell only has to exist. It is (0, 0) here, while the editor opens over the (1,
    // 1) that the call names.
    g->setCurrentCell(0, 0);
    modTabla::EditarCeldaTexto(g, caja, 1, 1);
    EXPECT_TRUE(caja->isVisible());
    EXPECT_EQ(caja->text(), "Sopa");
    // The whole text is selected, so the first key typed replaces it.
    EXPECT_EQ(caja->selectedText(), "Sopa");
    const QRect celda = g->visualRect(g->model()->index(1, 1));
    // visualRect answers in viewport coordinates, but the editor is a child of the form. Mapping
    // through the viewport adds the grid's own offset (10, 20), its frame and its headers.
    EXPECT_EQ(caja->pos(), g->viewport()->mapTo(&forma, celda.topLeft()));
    EXPECT_EQ(caja->width(), celda.width());

    auto* combo = new QComboBox(&forma);
    combo->setEditable(true);
    // Cell (2, 0) has no item, so the combo opens blank instead of keeping an earlier text.
    modTabla::EditarCeldaCombo(g, combo, 2, 0);
    EXPECT_EQ(combo->currentText(), "");
}

// ---- Loaders ----

TEST_F(RejillaTest, ListOfTotalsShowsItsRowsOrTheEmptyNotice) {
    // The first entry of the list is skipped. A list holding only that entry has no rows to show,
    // and the notice takes their place; three entries give two rows.
    utilidades vacio([](const QString&) { return QStringList{""}; });
    vacio.CargarListaTotales("x", &grilla);
    EXPECT_EQ(Columna(grilla, 0), QStringList({"No hay elementos coincidentes"}));

    utilidades u([](const QString& n) { return QStringList{"", n + " 1.000", n + " 2.500"}; });
    u.CargarListaTotales("Caja", &grilla);
    EXPECT_EQ(Columna(grilla, 0), QStringList({"Caja 1.000", "Caja 2.500"}));
    EXPECT_TRUE(grilla.horizontalHeader()->isHidden());
}

// A catalogue with one fixed product, read through the test's own connection so that the grid
// receives a real recordset. The other lists stay empty because the price list does not need them.
class CatalogoFalso : public ListasCatalogo {
public:
    explicit CatalogoFalso(clsConnAdmin& c) : c_(c) {}
    QStringList lista_negocio() override { return {}; }
    QStringList getCategorias(const QString&) override { return {}; }
    plataforma::Recordset listaProductoPrecioII() override {
        // A SELECT of constants needs no table. The order of its columns matters: the price comes
        // second, which is the index 1 the test expects.
        return c_.Query("SELECT 'Sopa' AS nombreproducto, 8000 AS preciounidad, 'ENTRADAS' AS categoria");
    }
    // Held by reference, so the connection must outlive the catalogue; the test uninstalls it
    // while the connection is still open.
    clsConnAdmin& c_;
};

TEST_F(RejillaTest, PriceListComesFromTheCatalogue) {
    utilidades u;
    u.CargarListaProductoprecioII("", &grilla);  // no catalogue yet: an empty grid
    EXPECT_EQ(grilla.rowCount(), 0);
    InstalarListasCatalogo(std::make_shared<CatalogoFalso>(db()));
    u.CargarListaProductoprecioII("cualquiera", &grilla);
    // The installed catalogue is shared state. It is removed before the fixture ends, as it refers
    // to this test's connection and a later test would otherwise reach it.
    InstalarListasCatalogo(nullptr);
    EXPECT_EQ(modTabla::IndiceColumna("PRECIOUNIDAD", &grilla), 1);
    EXPECT_EQ(modTabla::Texto(&grilla, 0, 1), "8000");
}

// ---- Control arrays ----

struct CasoDistribucion {
    // Zero in filasDadas lets Distribuir choose the number of rows; any other value here is kept
    // as given.
    int n, filasDadas;
    int filas, columnas;
};

TEST(DistribucionTest, RowsAndColumnsChosenOrGiven) {
    // The chosen rows agree with the rounded square root: 10 gives 3 (3.16) and 3 gives 2 (1.73).
    // The columns are then as many as hold all the elements, so 10 in 3 rows needs 4 and 5 in 2
    // rows needs 3.
    for (const CasoDistribucion& c : {CasoDistribucion{9, 0, 3, 3}, CasoDistribucion{10, 0, 3, 4},
                                      CasoDistribucion{3, 0, 2, 2}, CasoDistribucion{7, 1, 1, 7},
                                      CasoDistribucion{5, 2, 2, 3}, CasoDistribucion{1, 0, 1, 1},
                                      CasoDistribucion{16, 0, 4, 4}}) {
        int filas = c.filasDadas;
        const auto d = ModuleComponentes::Distribuir(c.n, 9300, 6300, 100, filas);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->filas, c.filas) << c.n;
        EXPECT_EQ(d->columnas, c.columnas) << c.n;
        // The argument is both input and output: a zero passed in comes back as the number of rows
        // chosen.
        EXPECT_EQ(filas, c.filas) << c.n;
        // The map has one spare row and one spare column beyond the layout. Mover can look one
        // step past the last cell and find a zero there instead of leaving the vector.
        EXPECT_EQ(d->mapa.size(), static_cast<size_t>(c.filas + 1));
        EXPECT_EQ(d->mapa[0].size(), static_cast<size_t>(c.columnas + 1));
    }
    int filas = 0;
    // No elements means no layout at all, so the result must be tested before it is used.
    EXPECT_FALSE(ModuleComponentes::Distribuir(0, 9300, 6300, 100, filas));
}

// Each cell is its share of the container less one gap: 9300 / 3 - 100 = 3000 wide and 6300 / 3 -
// 100 = 2000 high. Positions advance by the full share, 3100 and 2100.
TEST(DistribucionTest, NineElementsFillTheContainerRowByRow) {
    int filas = 0;
    const auto d = ModuleComponentes::Distribuir(9, 9300, 6300, 100, filas);
    ASSERT_TRUE(d);
    for (int i = 0; i < 9; ++i) {
        const auto& r = d->elementos[static_cast<size_t>(i)];
        EXPECT_DOUBLE_EQ(r.Width, 3000);
        EXPECT_DOUBLE_EQ(r.Height, 2000);
        EXPECT_DOUBLE_EQ(r.Left, 3100.0 * (i % 3)) << i;
        EXPECT_DOUBLE_EQ(r.Top, 2100.0 * (i / 3)) << i;
    }
    int una = 0;
    const auto sola = ModuleComponentes::Distribuir(1, 9300, 6300, 100, una);
    // The gap is taken off even when there is no neighbour, so a single element is 9200 wide, not
    // 9300.
    EXPECT_DOUBLE_EQ(sola->elementos[0].Width, 9200);
    EXPECT_DOUBLE_EQ(sola->elementos[0].Height, 6200);
}

TEST(DistribucionTest, FiveElementsInThreeColumns) {
    int filas = 2;
    const auto d = ModuleComponentes::Distribuir(5, 9300, 4200, 100, filas);
    ASSERT_TRUE(d);
    // Empty and spare cells hold 0, the same value as the first element. A zero alone does not say
    // which it is; only the one at (0, 0) stands for element 0.
    const MapaPosiciones esperado = {{0, 1, 2, 0}, {3, 4, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(d->mapa, esperado);
    EXPECT_DOUBLE_EQ(d->elementos[4].Left, 3100);
    EXPECT_DOUBLE_EQ(d->elementos[4].Top, 2100);
}

TEST(DistribucionTest, ArrowMovesAtEveryEdge) {
    int filas = 2;
    // The map is held in a variable of its own, as the result it comes from is gone at the end of
    // this statement.
    const MapaPosiciones mapa = ModuleComponentes::Distribuir(5, 9300, 4200, 100, filas)->mapa;
    // 0 1 2
    // 3 4 .
    struct Caso { int desde, tecla, hasta; };
    // Each case is start index, key code, expected index. An empty cell reads as 0, which explains
    // the less obvious ones: right from 4 meets a 0 and returns to column 0, element 3; down from
    // 2 meets the 0 at (1, 2) and returns to row 0 of that column, which is 2 again.
    const std::vector<Caso> casos = {
        {0, 39, 1}, {1, 39, 2}, {2, 39, 0},  // right wraps to the first of the row
        {4, 39, 3},                          // partly filled last row too
        {1, 37, 0}, {0, 37, 2}, {3, 37, 0},  // left from column 0: last column of the row (empty: 0)
        {3, 38, 0}, {4, 38, 1},              // up
        {1, 38, 4}, {2, 38, 0},              // up from row 0: last laid-out row, or 0 when empty
        {0, 40, 3}, {1, 40, 4},              // down
        {2, 40, 2},                          // down onto an empty cell: back to row 0
        {3, 40, 0}, {4, 40, 1},              // down from the last row: row 0 (the spare row is empty)
        {4, 13, 4},                          // another key keeps the index
        {7, 39, 1},                          // an index not in the map starts at (0, 0)
    };
    for (const auto& c : casos) {
        int indice = c.desde;
        // The new index comes back twice, as the result and in the argument, and both have to
        // agree.
        EXPECT_EQ(ModuleComponentes::Mover(c.tecla, mapa, indice), c.hasta) << c.desde << " tecla " << c.tecla;
        EXPECT_EQ(indice, c.hasta);
    }
}

// The vector starts with one button as the model. DistribuirControles asks the factory for the
// missing three, appends them and sets the geometry of all four.
TEST(DistribucionTest, WidgetsAreLaidOutAndTheMarkerFollowsTheSelection) {
    QWidget contenedor;
    contenedor.resize(620, 420);
    auto* primero = new QPushButton("Cero", &contenedor);
    std::vector<QWidget*> controles{primero};
    int filas = 0;
    int creados = 0;
    const auto mapa = ModuleComponentes::DistribuirControles(
        controles, &contenedor, 4, 20, filas, false,
        [&](QWidget* base) {
            ++creados;
            // The new button gets the model's parent, so it lies in the same container and is
            // deleted with it.
            return new QPushButton(QString("B%1").arg(creados), base->parentWidget());
        });
    EXPECT_EQ(creados, 3);
    EXPECT_EQ(filas, 2);
    // Four elements in two rows: 620 / 2 - 20 = 290 wide and 420 / 2 - 20 = 190 high. The last one
    // sits one full share in from each side, at (310, 210).
    EXPECT_EQ(controles[3]->geometry(), QRect(310, 210, 290, 190));
    EXPECT_EQ(mapa[1][1], 3);

    auto* marca = new QPushButton(&contenedor);
    // The marker goes in last and only after the layout, so it is not counted among the elements.
    // MoverSeleccion gets no other reference to it than its place at the end.
    controles.push_back(marca);
    controles[2]->setEnabled(false);
    int indice = 0;
    // Down from element 0 reaches element 2, whose button is "B2" because the model took place 0.
    // The marker copies its text, position and disabled state, and is set in bold.
    EXPECT_EQ(ModuleComponentes::MoverSeleccion(40, mapa, indice, controles), 2);
    EXPECT_EQ(marca->text(), "B2");
    EXPECT_EQ(marca->pos(), controles[2]->pos());
    EXPECT_FALSE(marca->isEnabled());
    EXPECT_TRUE(marca->font().bold());
}

// ---- Masked input box and process check ----

class EntradaRegistrada : public RespondedorGuion {
public:
    std::vector<bool> ocultas;
    // Notes whether each box was asked to mask its text, then lets the scripted base class give
    // the answer.
    std::optional<QString> entrada(const QString& r, const QString& t, const QString& i, bool oculta) override {
        ocultas.push_back(oculta);
        return RespondedorGuion::entrada(r, t, i, oculta);
    }
};

TEST(InboxPwTest, EachMaskedBoxNeedsItsOwnCall) {
    auto r = std::make_shared<EntradaRegistrada>();
    r->respuestas = {QString("1234"), QString("abc"), QString("x")};
    InstalarInteraccion(r);
    // The request covers the next box only: the second one opens unmasked, and the third needs a
    // new request. That is the true, false, true expected below.
    ModuleInboxPw::OcultarTextoInputBox(nullptr, "*");
    EXPECT_EQ(ModuleMsg::MsgEntrada("Clave adicional"), std::optional<QString>("1234"));
    EXPECT_EQ(ModuleMsg::MsgEntrada("Observacion"), std::optional<QString>("abc"));
    ModuleInboxPw::OcultarTextoInputBox(nullptr, "#");
    ModuleMsg::MsgEntrada("Clave de aprobacion", "Entrega");
    InstalarInteraccion(nullptr);
    EXPECT_EQ(r->ocultas, std::vector<bool>({true, false, true}));
    // The character outlives the box it was set for; it is the mask that is used up, not the
    // character.
    EXPECT_EQ(ModuleInboxPw::CaracterOculto(), QChar('#'));
    // The first box was opened without a title, so it carries the application's.
    EXPECT_EQ(r->registros[0].titulo, ModuleMsg::TituloAplicacion());
}

TEST(ProcesosTest, ARunningProgramIsFoundByItsWholeNameInAnyCase) {
    QTemporaryDir dir;
    // A copy under a name of its own keeps other running programs out of the answer. The name has
    // 16 characters, one more than Linux keeps in a process's short name, so comparing it with
    // that short name would not find it.
    const QString copia = dir.filePath("SincroPrueba.exe");
    ASSERT_TRUE(QFile::copy("/bin/sleep", copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::ExeOwner);
    // The file already exists on disk but has not been started, so its presence alone must not
    // count.
    EXPECT_FALSE(ModuleEjecutables::ProcesoEnEjecucion("SincroPrueba.exe"));
    QProcess p;
    p.start(copia, {"30"});
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_TRUE(ModuleEjecutables::ProcesoEnEjecucion("SincroPrueba.exe"));
    EXPECT_TRUE(ModuleEjecutables::ProcesoEnEjecucion("SINCROPRUEBA.EXE"));
    // Neither a part of the name nor the full path matches: the comparison is with the file name,
    // extension included.
    EXPECT_FALSE(ModuleEjecutables::ProcesoEnEjecucion("SincroPrueba"));
    EXPECT_FALSE(ModuleEjecutables::ProcesoEnEjecucion(copia));
    p.kill();  // the child this test started
    // Waiting also collects the ended child. Without it the process could still be listed when the
    // last check runs.
    p.waitForFinished();
    EXPECT_FALSE(ModuleEjecutables::ProcesoEnEjecucion("SincroPrueba.exe"));
}

} // namespace
