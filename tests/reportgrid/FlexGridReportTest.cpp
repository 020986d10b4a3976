// The report grid: loading, cell access by number and header, search, sort, editors
// writing to the right record, clicks and the clipboard text.
#include "reportgrid/FlexGridReport.h"

#include "fixtures/Fixtures.h"
#include "fixtures/EscritorioPrueba.h"
#include "platform/Escritorio.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// Builds a recordset from names and rows held in memory, with a null first argument and two empty
// lists, so a test picks the type of each value: 10.0 goes in as a double, 100 as an int and
// QVariant() as a null.
plataforma::Recordset Tabla(const QStringList& columnas, const std::vector<plataforma::Fila>& filas) {
    plataforma::ResultadoConsulta d;
    d.columnas = columnas;
    d.filas = filas;
    return plataforma::Recordset(nullptr, d, {}, {});
}

// Gives each test a fresh grid and a desktop double that keeps what the grid sends out, so the
// clipboard text and the opened files can be read back.
class RejillaPrueba : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        escritorio = std::make_shared<EscritorioPrueba>();
        // The program and the fixture hold the same object, which is how a test sees through
        // escritorio what the grid did.
        plataforma::InstalarEscritorio(escritorio);
        grid.resize(600, 400);
    }
    // Nombre, Cantidad (numbers as the database gives them), Ciudad.
    void CargarTres() {
        // The loading order fixes the record numbers that later checks pass to ValorAuxiliar:
        // mañana is 1, ANA is 2 and Juan is 3, whatever row shows them afterwards.
        auto rs = Tabla({"Nombre", "Cantidad", "Ciudad"},
                        {{QString("mañana"), 10.0, QString("Cali")},
                         {QString("ANA"), 2.5, QString("Bogotá")},
                         {QString("Juan"), 100, QString("Pasto")}});
        grid.CargarTabla(rs);
    }
    // As a member of the fixture the grid is constructed before SetUp runs, so it exists before
    // the desktop double is installed.
    FlexGridReport grid;
    std::shared_ptr<EscritorioPrueba> escritorio;
};

TEST_F(RejillaPrueba, CargaNumeraFilasYLeePorNumeroOEncabezado) {
    auto rs = Tabla({"Nombre", "Cantidad", "Ciudad"},
                    {{QString("mañana"), 10.0, QString("Cali")}, {QString("ANA"), 2.5, QString("Bogotá")},
                     {QString("Juan"), 100, QVariant()}});
    grid.CargarTabla(rs);
    // Loading leaves the caller's recordset closed, so one that has been passed to CargarTabla is
    // spent.
    EXPECT_FALSE(rs.abierto());
    // The heading is row 0, so three records give 4 rows; Cols() leaves out the hidden number
    // column and ContadorColumnas() counts it.
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ContadorColumnas(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 0), "mañana");
    // Lookup by heading ignores case and outer blanks, and 2.5 is shown with a decimal comma.
    EXPECT_EQ(grid.TextMatrix(2, "  cantidad "), "2,5");
    EXPECT_EQ(grid.TextMatrix(3, "Ciudad"), "");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Cantidad");
    EXPECT_EQ(grid.TextMatrix(3, -1), "3");  // the hidden number column
    EXPECT_EQ(grid.ColWidth(-1), 0);

    // A row that is not a number gives an empty text and one error message, and the call still
    // returns normally.
    EXPECT_EQ(grid.TextMatrix("x", 0), "");
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "Error en dato de fila numero x");
    EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Error);

    QString conSaltos = "Valor\r\nTotal";
    grid.TextMatrix(0, 2, "Valor\nTotal");
    // A heading stored with "\n" is found by the same text with "\r\n", but not with a blank in
    // place of the break. The answer counts the number column as 0, so the column TextMatrix calls
    // 2 is 3 here.
    EXPECT_EQ(grid.IndiceColumna(conSaltos), 3);
    QString conEspacio = "Valor Total";
    EXPECT_EQ(grid.IndiceColumna(conEspacio), -1);
}

// A query's column names head the grid as captions; the code keeps finding them by name and
// the widths leave room for the caption.
TEST_F(RejillaPrueba, LosNombresDeColumnaSeLeenComoRotulos) {
    auto rs = Tabla({"NOMBREPRODUCTO", "CANTIDAD", "IDMESA", "Hora del pedido"},
                    {{QString("Ajiaco"), 2.0, QString("7"), QString("12:00")}});
    grid.CargarTabla(rs);
    auto* vista = grid.findChild<QTableView*>();
    ASSERT_NE(vista, nullptr);
    QStringList rotulos;
    // Column 0 of the view's model is the number column, so the four captions are read from 1 to
    // 4.
    for (int c = 1; c <= 4; ++c) rotulos << vista->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(rotulos, QStringList({"Producto", "Cantidad", "Mesa", "Hora del pedido"}));
    // The caption lives in the view's header alone: cell (0, 0) still holds the query's own name,
    // which is what lookup by name relies on.
    EXPECT_EQ(grid.TextMatrix(0, 0), "NOMBREPRODUCTO");
    EXPECT_EQ(grid.TextMatrix(1, "NOMBREPRODUCTO"), "Ajiaco");
    EXPECT_EQ(grid.TextMatrix(1, "IDMESA"), "7");
    const QFontMetrics fm(grid.font());
    for (int c = 1; c <= 4; ++c) EXPECT_GE(vista->columnWidth(c), fm.horizontalAdvance(rotulos[c - 1])) << c;
    // What is copied for another program reads as the grid does.
    grid.CopiarPortapapeles();
    EXPECT_TRUE(escritorio->portapapeles.startsWith("\tProducto\tCantidad\tMesa\t")) << escritorio->portapapeles.toStdString();
}

TEST_F(RejillaPrueba, RecordsetVacioDejaSoloElEncabezado) {
    CargarTres();
    // Loaded over a filled grid, so the check also covers that the three old rows and their
    // heading texts go away.
    auto vacio = Tabla({"A", "B"}, {});
    grid.CargarTabla(vacio);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.Cols(), 3);  // the previous column count stays
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
}

TEST_F(RejillaPrueba, FiltroRecorreLaCopiaCompleta) {
    CargarTres();
    // The search looks inside the text and ignores case: "ana" is the end of "mañana" and the
    // whole of "ANA", while "Juan" lacks it.
    grid.Filtrar("ana", "Nombre");
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), "mañana");
    EXPECT_EQ(grid.TextMatrix(2, 0), "ANA");
    // RowsAux counts the full copy behind the view, heading included, so a search does not change
    // it.
    EXPECT_EQ(grid.RowsAux(), 4);
    grid.Filtrar("jU", "Nombre");  // starts again from every row
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Juan");
    grid.Filtrar("[", "Nombre");  // an unclosed bracket is a plain character
    EXPECT_EQ(grid.rows(), 1);
    grid.Filtrar("x", "No existe");  // an unknown column leaves the grid as it was
    EXPECT_EQ(grid.rows(), 1);
    // An empty search text brings back the three records, even after a search that left the
    // heading alone.
    grid.Filtrar("", "Nombre");
    EXPECT_EQ(grid.rows(), 4);
}

TEST_F(RejillaPrueba, EdicionTrasOrdenarYFiltrarLlegaAlRegistro) {
    CargarTres();
    // Sort works on the current column, so the column has to be chosen first.
    grid.Col("Cantidad");
    grid.Sort(2);  // descending: Juan 100, mañana 10, ANA 2,5 (numbers as numbers)
    ASSERT_EQ(grid.TextMatrix(1, 0), "Juan");
    EXPECT_EQ(grid.TextMatrix(2, 0), "mañana");
    EXPECT_EQ(grid.TextMatrix(3, 0), "ANA");
    grid.TextMatrix(3, "Ciudad", "Tunja");
    EXPECT_EQ(grid.ValorAuxiliar(2, "Ciudad").toString(), "Tunja");  // ANA is the second record loaded

    grid.Filtrar("Juan", "Nombre");
    // Juan is in visible row 1 but is record 3. Had the visible number been used as the record
    // number, the text would have replaced Cali in record 1, which the last check rules out.
    grid.TextMatrix(1, 2, "Ipiales");
    EXPECT_EQ(grid.ValorAuxiliar(3, "Ciudad").toString(), "Ipiales");
    EXPECT_EQ(grid.ValorAuxiliar(1, "Ciudad").toString(), "Cali");
}

// ValorS and ValorSConsulta write to the record a visible row shows, whatever sort or
// search put it there; the rows around it keep their text.
TEST_F(RejillaPrueba, ValorSEscribeEnElRegistroQueMuestraLaFila) {
    struct Caso {
        const char* nombre;
        std::function<void(FlexGridReport&)> preparar;
        // Both writers share this signature, so one member pointer lets the same steps run against
        // either of them.
        void (FlexGridReport::*escribir)(int, const QVariant&, const QVariant&);
    };
    const auto ordenar = [](FlexGridReport& g) {
        g.Col("Cantidad");
        g.Sort(2);  // Juan 100, mañana 10, Pedro 5, ANA 2,5
    };
    const auto filtrar = [](FlexGridReport& g) { g.Filtrar("an", "Nombre"); };  // mañana, ANA, Juan
    const auto ordenarYFiltrar = [](FlexGridReport& g) {
        g.Col("Cantidad");
        g.Sort(1);                   // ANA 2,5, Pedro 5, mañana 10, Juan 100
        g.Filtrar("an", "Nombre");  // ANA, mañana, Juan
    };
    const std::vector<Caso> casos{
        {"ValorS tras ordenar", ordenar, &FlexGridReport::ValorS},
        {"ValorSConsulta tras ordenar", ordenar, &FlexGridReport::ValorSConsulta},
        {"ValorS tras filtrar", filtrar, &FlexGridReport::ValorS},
        {"ValorSConsulta tras filtrar", filtrar, &FlexGridReport::ValorSConsulta},
        {"ValorS tras ordenar y filtrar", ordenarYFiltrar, &FlexGridReport::ValorS},
        {"ValorSConsulta tras ordenar y filtrar", ordenarYFiltrar, &FlexGridReport::ValorSConsulta},
    };
    // Row 3 shows record 1 after the sort and record 4 after the two searches, and row 1 shows
    // record 4, 2 or 3. A writer that took the visible row for the record number would therefore
    // fail in each case.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FlexGridReport g;
        auto rs = Tabla({"Nombre", "Cantidad", "Ciudad"},
                        {{QString("Pedro"), 5, QString("Tunja")},
                         {QString("mañana"), 10.0, QString("Cali")},
                         {QString("ANA"), 2.5, QString("Bogotá")},
                         {QString("Juan"), 100, QString("Pasto")}});
        g.CargarTabla(rs);
        caso.preparar(g);
        // One column's visible texts, readable in a failure message.
        auto columna = [&g](const QVariant& col) {
            QStringList textos;
            for (int r = 1; r < g.rows(); ++r) textos << g.TextMatrix(r, col);
            return textos.join(" | ").toStdString();
        };
        // The texts before writing become the expected lists; just the written entries are changed
        // below, so a write that touched a neighbouring row would show up as a difference.
        QStringList ciudades = QString::fromStdString(columna("Ciudad")).split(" | ");
        QStringList nombres = QString::fromStdString(columna("Nombre")).split(" | ");

        (g.*caso.escribir)(2, "Ciudad", QString("Neiva"));  // by header name
        (g.*caso.escribir)(3, 0, QString("Luisa"));         // by user column
        (g.*caso.escribir)(1, "Cantidad", 7.5);             // a number value, as text
        // The lists start at row 1 of the grid, so row 2 is index 1 and row 3 is index 2.
        ciudades[1] = "Neiva";
        nombres[2] = "Luisa";
        EXPECT_EQ(columna("Ciudad"), ciudades.join(" | ").toStdString());
        EXPECT_EQ(columna("Nombre"), nombres.join(" | ").toStdString());
        EXPECT_EQ(g.TextMatrix(1, "Cantidad").toStdString(), "7,5");
        // The hidden record named by the row's number column holds the same text.
        EXPECT_EQ(g.ValorAuxiliar(g.TextMatrix(2, -1).toInt(), "Ciudad").toString(), "Neiva");
        EXPECT_EQ(g.ValorAuxiliar(g.TextMatrix(3, -1).toInt(), "Nombre").toString(), "Luisa");

        (g.*caso.escribir)(0, "Ciudad", QString("Municipio"));
        EXPECT_EQ(g.TextMatrix(0, 2), "Municipio");
        (g.*caso.escribir)(g.rows(), 0, QString("fuera"));  // past the last row: nothing written
        (g.*caso.escribir)(1, "No existe", QString("fuera"));
        // Looks through the full copy, number column included, because a stray write could land in
        // a record that the search has hidden.
        for (int r = 1; r < g.RowsAux(); ++r)
            for (int c = -1; c < 3; ++c) EXPECT_NE(g.ValorAuxiliar(r, c).toString(), "fuera");
    }
}

TEST_F(RejillaPrueba, EditorEscribeEnSuRegistroAunqueCambieElOrden) {
    CargarTres();
    int teclas = 0;
    // The signal hands over the key code by reference; 13 is the carriage return that Return
    // produces.
    QObject::connect(&grid, &FlexGridReport::PivoteKeyPress, [&](int& k) { if (k == 13) ++teclas; });
    grid.row(2);  // ANA
    grid.UbicarTextBox("Ciudad");
    // A child of a window that is not on screen reports isVisible() as false even after being
    // shown, so isHidden() is what tells whether the editor was opened.
    ASSERT_TRUE(grid.txtPivote()->isVisible() || !grid.txtPivote()->isHidden());
    EXPECT_EQ(grid.txtPivote()->text(), "Bogotá");
    grid.DobleClicCelda(0, 1);  // sort by name before the edit is confirmed
    grid.txtPivote()->setText("Neiva");
    QTest::keyClick(grid.txtPivote(), Qt::Key_Return);
    EXPECT_EQ(teclas, 1);
    EXPECT_TRUE(grid.txtPivote()->isHidden());
    // ANA was in row 2 when the editor opened, and the sort by name puts it first. The text still
    // reaches record 2, so the editor is tied to the record and not to the row.
    EXPECT_EQ(grid.ValorAuxiliar(2, "Ciudad").toString(), "Neiva");
    EXPECT_EQ(grid.ValorAuxiliar(1, "Ciudad").toString(), "Cali");

    grid.Filtrar("mañ", "Nombre");
    grid.row(1);
    grid.UbicarComboboxTabla("Ciudad");
    grid.Combo()->setEditText("Yumbo");
    // The key goes to the combo's inner line edit, since that is the widget holding the typed
    // text.
    QTest::keyClick(grid.Combo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(grid.ValorAuxiliar(1, "Ciudad").toString(), "Yumbo");
}

TEST_F(RejillaPrueba, OrdenNumericoYAlternado) {
    auto rs = Tabla({"Valor"}, {{QString("9")}, {QString("100")}, {QString("1.500")}, {QString("abc")}, {QString("20")}});
    grid.CargarTabla(rs);
    grid.DobleClicCelda(0, 1);
    QStringList asc;
    for (int r = 1; r < grid.rows(); ++r) asc << grid.TextMatrix(r, 0);
    // "1.500" is read as 1500 and so follows 100; compared as plain text, "100" would come before
    // "20" and "9". A text that is no number goes after the numbers.
    EXPECT_EQ(asc, (QStringList{"9", "20", "100", "1.500", "abc"}));
    // A second double click on the same heading turns the order round, which brings "abc" to the
    // top.
    grid.DobleClicCelda(0, 1);
    EXPECT_EQ(grid.TextMatrix(1, 0), "abc");
    EXPECT_EQ(grid.TextMatrix(2, 0), "1.500");
}

TEST_F(RejillaPrueba, ClicEnFilaYEnEncabezadoConFiltro) {
    CargarTres();
    int clics = 0;
    QObject::connect(&grid, &FlexGridReport::ClickFila, [&] { ++clics; });
    EXPECT_TRUE(grid.ListArray().isEmpty());
    grid.PulsarCelda(2, 1);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.MouseCol(), 1);
    // The clicked row comes back as its shown texts, in column order, with one empty element at
    // the end.
    EXPECT_EQ(grid.ListArray(), (QVariantList{"ANA", "2,5", "Bogotá", ""}));

    grid.Filtro(true);
    // With the filter on, pressing a heading picks the column for BuscarTexto and is not counted
    // as a row click. Column 3 counts the number column, hence Ciudad.
    grid.PulsarCelda(0, 3);
    EXPECT_EQ(grid.ColumnaFiltro(), "Ciudad");
    EXPECT_EQ(grid.RotuloFiltro(), "Filtro Ciudad");
    grid.BuscarTexto("bog");
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(clics, 1);
}

TEST_F(RejillaPrueba, RejillaSoloConEncabezado) {
    grid.Cols(2);
    grid.TextMatrix(0, 0, "A");
    int clics = 0;
    QObject::connect(&grid, &FlexGridReport::ClickFila, [&] { ++clics; });
    grid.AddItem("x\t1");
    grid.EliminarFila(1);
    EXPECT_EQ(grid.rows(), 1);
    grid.EliminarFila(1);  // nothing left to remove
    EXPECT_EQ(grid.rows(), 1);
    grid.CopiarPortapapeles();
    // Each cell, the last one included, is followed by a tab: the empty number heading, "A" and
    // the unnamed second heading give three tabs.
    EXPECT_EQ(escritorio->portapapeles, "\tA\t\t\r\n");
}

TEST_F(RejillaPrueba, AddItemNumeraYFilasSeAgreganVisibles) {
    grid.Cols(2);
    grid.AddItem("uno\t1");
    grid.AddItem("dos\t2");
    // Here column 1 is the first data column, the one TextMatrix calls 0, because the number
    // column counts as 0.
    grid.Filtrar("uno", 1);
    grid.AddItem("tres\t3");
    // "tres" does not match the active search but is shown all the same. It stands in visible row
    // 2 and carries number 3, its place among the records.
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), "tres");
    EXPECT_EQ(grid.TextMatrix(2, -1), "3");
    // With zero rows even the heading is gone, so the next AddItem fills row 0 and its texts
    // become the column names.
    grid.rows(0);
    grid.AddItem("Nombre\tValor");
    EXPECT_EQ(grid.TextMatrix(0, "valor"), "Valor");
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(RejillaPrueba, PortapapelesTextoExacto) {
    grid.Cols(2);
    grid.TextMatrix(0, 0, "Producto");
    grid.TextMatrix(0, 1, "Valor");
    grid.AddItem("Café\t1.500,00");
    grid.AddItem("Dos\nlíneas\t12,50");
    grid.CopiarPortapapeles();
    // Numbers lose grouping and trailing zeros, so "1.500,00" is copied as 1500 and "12,50" as
    // 12,5. A line break inside a cell becomes a blank, because otherwise one grid row would
    // spread over two lines.
    EXPECT_EQ(escritorio->portapapeles,
              "\tProducto\tValor\t\r\n"
              "1\tCafé\t1500\t\r\n"
              "2\tDos líneas\t12,5\t\r\n");
    EXPECT_EQ(respondedor().registros.back().texto, "Las filas del Flexgrid se copiaron al portapapeles ");
}

TEST_F(RejillaPrueba, ColoresYColumnasOcultas) {
    CargarTres();
    grid.PintarFila(-1, Qt::yellow);
    grid.row(3);
    grid.Col(0);
    // CellBackColor has no arguments: it answers for the cell chosen by row() and Col().
    EXPECT_EQ(grid.CellBackColor(), QColor(Qt::yellow));
    // Removing a column sets its width to 0. EliminaColumna counts the number column and ColWidth
    // does not, so 2 and 1 name the same column.
    grid.EliminaColumna(2);
    EXPECT_EQ(grid.ColWidth(1), 0);
    grid.EliminaColumna("No existe");  // ignored
    grid.ColWidth(0, -900);
    // A negative width is taken by its size, so -900 gives 900, whereas a negative progress value
    // becomes 0.
    EXPECT_EQ(grid.ColWidth(0), 900);
    grid.ProgressBarMaxValue(10);
    grid.ProgressBarValue(-5);
    EXPECT_EQ(grid.ProgressBarValue(), 0);
    grid.FixedCols(1);
    EXPECT_EQ(grid.FixedCols(), 1);
}

TEST_F(RejillaPrueba, ExportarUsaNombreConHoraYTitulo) {
    QTemporaryDir carpeta;
    ModuleExcel::FijarCarpetaDocumentos(carpeta.path());
    CargarTres();
    QObject::connect(&grid, &FlexGridReport::NombrarArchivo, [](QString& n) { n = "Ventas del mes"; });
    // The answer is queued before exporting, since the message box is answered from this queue
    // while ExportarExcel runs.
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Aceptar));
    grid.ExportarExcel();
    ASSERT_EQ(escritorio->abiertos.size(), 1);
    EXPECT_EQ(QFileInfo(escritorio->abiertos[0]).fileName(), "Reporte Tessmar 103000.xlsx");
    EXPECT_TRUE(QFileInfo::exists(escritorio->abiertos[0]));
    // The name given by the signal ends up in NombreArchivo; the file on disk has a name of its
    // own.
    EXPECT_EQ(grid.NombreArchivo, "Ventas del mes");
    EXPECT_FALSE(grid.ProgressBarVisible());
    // The folder is a setting of the module that outlives the test, so it is cleared before the
    // temporary folder disappears.
    ModuleExcel::FijarCarpetaDocumentos({});
}

} // namespace
