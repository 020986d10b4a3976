// Frozen columns of the report grid: they stay at the left edge while the grid scrolls
// sideways and follow its vertical scroll, rows, widths, sorting, search and clicks.
#include "reportgrid/FlexGridReport.h"

#include "fixtures/Fixtures.h"
#include "fixtures/CapturaPng.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace {

plataforma::Recordset Productos(int filas) {
    plataforma::ResultadoConsulta d;
    d.columnas = {"Código", "Producto", "Categoría", "Precio", "Costo", "Existencia", "Proveedor", "Observación"};
    for (int i = 1; i <= filas; ++i) {
        d.filas.push_back({QString("P%1").arg(i, 3, 10, QChar('0')), QString("Producto número %1 de la carta").arg(i),
                           QString(i % 3 ? "Bebidas calientes" : "Platos fuertes"), 1000.0 * (filas - i + 1), 400.0 * i,
                           i % 7, QString("Distribuidora Regional %1").arg(i % 4), QString("Sin observaciones")});
    }
    return plataforma::Recordset(nullptr, d, {}, {});
}

class ColumnasFijas : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        grid.resize(480, 320);
        auto rs = Productos(40);
        grid.CargarTabla(rs);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.FixedCols(3);  // the number column, Código and Producto
        QCoreApplication::processEvents();
        vista = grid.TablaConsulta();
        fija = grid.findChild<QTableView*>("TablaFija");
        ASSERT_NE(fija, nullptr);
    }

    int AnchoDe(std::initializer_list<int> columnas) const {
        int ancho = 0;
        for (int c : columnas) ancho += vista->isColumnHidden(c) ? 0 : vista->columnWidth(c);
        return ancho;
    }
    // Where the frozen view's cell (or the grid's) sits, in the control's coordinates.
    QRect EnControl(QTableView* v, int fila, int col) const {
        const QRect r = v->visualRect(v->model()->index(fila, col));
        return QRect(v->viewport()->mapTo(&grid, r.topLeft()), r.size());
    }
    // Rows, heights, hidden rows and merges of the frozen view are those of the grid.
    void FilasIguales() const {
        ASSERT_EQ(fija->model()->rowCount(), vista->model()->rowCount());
        for (int f = 0; f < vista->model()->rowCount(); ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(fija->isRowHidden(f), vista->isRowHidden(f));
            if (!vista->isRowHidden(f)) {
                EXPECT_EQ(fija->rowHeight(f), vista->rowHeight(f));
            }
            EXPECT_EQ(fija->columnSpan(f, 1), vista->columnSpan(f, 1));
        }
    }
    // Only the frozen columns the grid shows appear in the frozen view, at the grid's widths;
    // the last column always scrolls.
    void ColumnasIguales(int congeladas) const {
        congeladas = std::min(congeladas, vista->model()->columnCount() - 1);
        for (int c = 0; c < vista->model()->columnCount(); ++c) {
            SCOPED_TRACE(c);
            const bool visible = c < congeladas && !vista->isColumnHidden(c);
            EXPECT_EQ(fija->isColumnHidden(c), !visible);
            if (visible) {
                EXPECT_EQ(fija->columnWidth(c), vista->columnWidth(c));
            }
        }
    }

    FlexGridReport grid;
    QTableView* vista = nullptr;
    QTableView* fija = nullptr;
};

TEST_F(ColumnasFijas, QuedanALaIzquierdaAlDesplazarLaRejilla) {
    ASSERT_TRUE(fija->isVisible());
    EXPECT_EQ(fija->model(), vista->model());
    EXPECT_EQ(fija->selectionModel(), vista->selectionModel());
    ColumnasIguales(3);
    EXPECT_EQ(fija->width(), AnchoDe({1, 2}));

    QScrollBar* barra = vista->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0) << "the grid must be wider than the control";
    barra->setValue(barra->maximum());
    QCoreApplication::processEvents();
    EXPECT_LT(vista->columnViewportPosition(1), 0);  // the grid's own Código went off the left
    // The frozen Código is still at the left edge of the grid's cells, over the grid.
    EXPECT_EQ(fija->columnViewportPosition(1), 0);
    EXPECT_EQ(EnControl(fija, 0, 1).left(), vista->viewport()->mapTo(&grid, QPoint(0, 0)).x());
    EXPECT_EQ(EnControl(fija, 0, 1).top(), EnControl(vista, 0, 1).top());
    EXPECT_EQ(fija->width(), AnchoDe({1, 2}));
    EXPECT_EQ(fija->horizontalHeader()->height(), vista->horizontalHeader()->height());
    EXPECT_EQ(fija->viewport()->height(), vista->viewport()->height());
    EXPECT_EQ(fija->indexAt(QPoint(2, 2)).column(), 1);
    EXPECT_EQ(grid.childAt(EnControl(fija, 0, 2).center())->parentWidget(), fija);

    // The last columns can still be brought into sight, right of the frozen ones.
    const int ultima = vista->model()->columnCount() - 1;
    EXPECT_GE(vista->columnViewportPosition(ultima), fija->width());
}

TEST_F(ColumnasFijas, TomanElAspectoDeLaRejilla) {
    grid.BackColor(QColor(230, 255, 230));
    grid.FontSize(11);
    grid.RowHeight(0, 1200);  // the header row
    QCoreApplication::processEvents();
    EXPECT_EQ(fija->palette().color(QPalette::Base), QColor(230, 255, 230));
    EXPECT_EQ(fija->font().pointSizeF(), 11);
    EXPECT_EQ(fija->horizontalHeader()->height(), 80);
    EXPECT_EQ(fija->viewport()->height(), vista->viewport()->height());
    EXPECT_EQ(fija->wordWrap(), vista->wordWrap());
    EXPECT_EQ(fija->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(fija->horizontalHeader()->defaultAlignment(), vista->horizontalHeader()->defaultAlignment());
    EXPECT_EQ(fija->styleSheet(), QString());  // the grid's style reaches it as a child
    EXPECT_EQ(fija->parentWidget(), vista);
    grid.tablasVisibles(false);
    EXPECT_FALSE(fija->isVisible());
}

TEST_F(ColumnasFijas, SiguenElDesplazamientoVertical) {
    int desplazamientos = 0;
    QObject::connect(&grid, &FlexGridReport::ScrollTabla, [&] { ++desplazamientos; });
    vista->verticalScrollBar()->setValue(10);
    EXPECT_EQ(fija->verticalScrollBar()->value(), 10);
    EXPECT_EQ(fija->rowAt(0), vista->rowAt(0));
    EXPECT_EQ(EnControl(fija, 12, 1).top(), EnControl(vista, 12, 3).top());

    // The wheel over the frozen columns scrolls the grid.
    const QPoint punto = fija->viewport()->rect().center();
    QWheelEvent rueda(punto, fija->viewport()->mapToGlobal(punto), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(fija->viewport(), &rueda);
    EXPECT_GT(vista->verticalScrollBar()->value(), 10);
    EXPECT_EQ(fija->verticalScrollBar()->value(), vista->verticalScrollBar()->value());
    EXPECT_EQ(fija->rowAt(0), vista->rowAt(0));
    EXPECT_GE(desplazamientos, 2);

    vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->maximum());
    EXPECT_EQ(fija->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum());
    EXPECT_EQ(fija->rowAt(fija->viewport()->height() - 2), vista->rowAt(vista->viewport()->height() - 2));
}

// Heights, hidden rows and merges belong to records: after each step the frozen view
// shows the same rows at the same heights as the grid.
TEST_F(ColumnasFijas, SiguenFilasOrdenYBusqueda) {
    const std::vector<std::pair<const char*, std::function<void(FlexGridReport&)>>> pasos{
        {"altura de una fila", [](FlexGridReport& g) { g.RowHeight(5, 900); }},
        {"fila oculta", [](FlexGridReport& g) { g.RowHeight(6, 0); }},
        {"fila combinada", [](FlexGridReport& g) {
             g.TextMatrix(8, "Producto", "P008");
             g.MergeRow(8, true);
         }},
        {"altura mínima", [](FlexGridReport& g) { g.RowHeightMin(420); }},
        {"orden por precio", [](FlexGridReport& g) {
             g.Col("Precio");
             g.Sort(1);
         }},
        {"orden por doble clic", [](FlexGridReport& g) { g.DobleClicCelda(0, 5); }},
        {"búsqueda", [](FlexGridReport& g) { g.Filtrar("calientes", "Categoría"); }},
        {"fila agregada", [](FlexGridReport& g) { g.AddItem("P041\tNuevo\tBebidas calientes\t1\t1\t1\tX\tY"); }},
        {"búsqueda vacía", [](FlexGridReport& g) { g.Filtrar("", "Categoría"); }},
    };
    for (const auto& [nombre, paso] : pasos) {
        SCOPED_TRACE(nombre);
        paso(grid);
        QCoreApplication::processEvents();
        FilasIguales();
        ColumnasIguales(3);
        EXPECT_EQ(fija->verticalScrollBar()->value(), vista->verticalScrollBar()->value());
    }
    // The hidden and the taller record travelled with their rows through sorting and search.
    const int v6 = grid.TablaConsulta()->model()->match(vista->model()->index(0, 1), Qt::DisplayRole, "P006", 1,
                                                         Qt::MatchExactly).value(0).row();
    EXPECT_TRUE(fija->isRowHidden(v6));
    const int v5 = vista->model()->match(vista->model()->index(0, 1), Qt::DisplayRole, "P005", 1, Qt::MatchExactly)
                       .value(0).row();
    EXPECT_EQ(fija->rowHeight(v5), 60);
    EXPECT_EQ(fija->columnSpan(vista->model()->match(vista->model()->index(0, 1), Qt::DisplayRole, "P008", 1,
                                                     Qt::MatchExactly).value(0).row(), 1), 2);
}

TEST_F(ColumnasFijas, SiguenLosAnchosEnAmbosSentidos) {
    grid.ColWidth("Producto", 3000);  // 200 pixels
    EXPECT_EQ(fija->columnWidth(2), 200);
    EXPECT_EQ(fija->width(), AnchoDe({1, 2}));

    // The user widens Código on the frozen header: the grid's column follows.
    fija->horizontalHeader()->resizeSection(1, 130);
    EXPECT_EQ(vista->columnWidth(1), 130);
    EXPECT_EQ(fija->width(), 330);
    // ... and the other way round.
    vista->horizontalHeader()->resizeSection(2, 90);
    EXPECT_EQ(fija->columnWidth(2), 90);
    EXPECT_EQ(fija->width(), 220);
    // A column past the frozen ones changes nothing there.
    vista->horizontalHeader()->resizeSection(4, 77);
    EXPECT_TRUE(fija->isColumnHidden(4));
    EXPECT_EQ(fija->width(), 220);

    // A hidden frozen column leaves the frozen view too (the grid gives the others their
    // set widths again).
    grid.EliminaColumna("Código");
    ColumnasIguales(3);
    EXPECT_EQ(fija->width(), AnchoDe({2}));

    // A reload with fewer columns than frozen leaves the last one to scroll; one with more
    // keeps only the frozen ones in view.
    plataforma::ResultadoConsulta d;
    d.columnas = {"Uno", "Dos"};
    for (int i = 0; i < 4; ++i) d.filas.push_back({QString("a%1").arg(i), QString("b%1").arg(i)});
    plataforma::Recordset pocas(nullptr, d, {}, {});
    grid.CargarTabla(pocas);
    ColumnasIguales(3);
    EXPECT_EQ(fija->width(), AnchoDe({1}));
    auto muchas = Productos(10);
    grid.CargarTabla(muchas);
    ColumnasIguales(3);
    EXPECT_EQ(fija->width(), AnchoDe({1, 2}));
}

TEST_F(ColumnasFijas, CeroLasQuitaYSinFilasSeIgnora) {
    // Each case starts from three frozen columns on a grid of 40 records.
    struct Caso {
        const char* nombre;
        int filas;  // records loaded before the change
        int fijas;
        int guardadas;
        std::vector<int> vistas;  // grid columns the frozen view shows; none = hidden
    };
    const std::vector<Caso> casos{
        {"cero quita las fijas", 40, 0, 0, {}},
        {"solo la columna de números no muestra nada", 40, 1, 1, {}},
        {"dos fijan la primera columna", 40, 2, 2, {1}},
        {"tantas como columnas se ignora", 40, 9, 3, {1, 2}},
        {"rejilla de dos filas lo ignora", 1, 0, 3, {1, 2}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto rs = Productos(40);
        grid.CargarTabla(rs);
        grid.FixedCols(3);
        auto recarga = Productos(caso.filas);
        grid.CargarTabla(recarga);
        grid.FixedCols(caso.fijas);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.FixedCols(), caso.guardadas);
        ASSERT_EQ(fija->isVisible(), !caso.vistas.empty());
        int ancho = 0;
        for (int c = 0; c < vista->model()->columnCount(); ++c) {
            const bool mostrada = std::find(caso.vistas.begin(), caso.vistas.end(), c) != caso.vistas.end();
            EXPECT_EQ(!fija->isColumnHidden(c), mostrada) << "column " << c;
            if (mostrada) ancho += vista->columnWidth(c);
        }
        if (!caso.vistas.empty()) {
            EXPECT_EQ(fija->width(), ancho);
        }
    }
    // Without frozen columns the grid scrolls on its own, its rows from the first column.
    auto rs = Productos(40);
    grid.CargarTabla(rs);
    grid.FixedCols(3);
    grid.FixedCols(0);
    vista->horizontalScrollBar()->setValue(0);
    vista->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(fija->isVisible());
    EXPECT_EQ(grid.childAt(EnControl(vista, 0, 1).center())->parentWidget(), vista);
    // The hidden frozen view holds the grid back from no row.
    vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->maximum());
    EXPECT_GT(vista->verticalScrollBar()->value(), 0);
    EXPECT_EQ(vista->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum());
}

TEST_F(ColumnasFijas, ClicsYEditorSobreLasColumnasFijas) {
    vista->horizontalScrollBar()->setValue(vista->horizontalScrollBar()->maximum());
    int clics = 0;
    QObject::connect(&grid, &FlexGridReport::ClickFila, [&] { ++clics; });
    QTest::mouseClick(fija->viewport(), Qt::LeftButton, {}, fija->visualRect(fija->model()->index(3, 2)).center());
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_EQ(grid.ListArray().value(0).toString(), "P004");
    EXPECT_TRUE(vista->selectionModel()->isRowSelected(3, {}));

    // The editor over a frozen cell opens where the frozen view shows it.
    grid.UbicarTextBox("Producto");
    EXPECT_EQ(grid.txtPivote()->text(), "Producto número 4 de la carta");
    EXPECT_EQ(grid.txtPivote()->geometry().topLeft(), EnControl(fija, 3, 2).topLeft());
    EXPECT_EQ(grid.txtPivote()->width(), EnControl(fija, 3, 2).width());
    grid.txtPivote()->hide();

    // Header clicks on the frozen columns choose the search column and sort.
    grid.Filtro(true);
    QCoreApplication::processEvents();
    const QHeaderView* encabezado = fija->horizontalHeader();
    const QPoint enProducto(encabezado->sectionViewportPosition(2) + 5, encabezado->height() / 2);
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {}, enProducto);
    EXPECT_EQ(grid.ColumnaFiltro(), "Producto");
    QTest::mouseDClick(encabezado->viewport(), Qt::LeftButton, {}, QPoint(encabezado->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(grid.TextMatrix(1, "Código"), "P001");
    QTest::mouseDClick(encabezado->viewport(), Qt::LeftButton, {}, QPoint(encabezado->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(grid.TextMatrix(1, "Código"), "P040");
}

TEST_F(ColumnasFijas, IrAUnaCeldaNoLaDejaDebajoDeLasFijas) {
    QScrollBar* barra = vista->horizontalScrollBar();
    barra->setValue(barra->maximum());
    vista->scrollTo(vista->model()->index(20, 3));
    EXPECT_EQ(vista->columnViewportPosition(3), fija->width());
    EXPECT_EQ(fija->rowAt(0), vista->rowAt(0));

    const int antes = barra->value();
    vista->scrollTo(vista->model()->index(2, 1));  // a frozen cell is always in sight
    EXPECT_EQ(barra->value(), antes);
    EXPECT_EQ(fija->rowAt(0), 2);
}

// The look, grabbed to a picture in the build folder: scrolled right and down, the frozen
// code and product stay at the left.
TEST_F(ColumnasFijas, Captura) {
    grid.Filtro(true);
    grid.PintarFila(4, QColor(255, 240, 200));
    vista->horizontalScrollBar()->setValue(vista->horizontalScrollBar()->maximum() / 2);
    vista->verticalScrollBar()->setValue(3);
    QCoreApplication::processEvents();
    const QImage imagen = grid.grab().toImage();
    const QString ruta = QDir(TESSMAR_SALIDA_PRUEBAS).filePath("columnas_fijas.png");
    ASSERT_TRUE(GuardarPng(imagen, ruta));
    // The frozen product name is painted at the left, not the grid's scrolled column.
    const QRect celda = EnControl(fija, 5, 2);
    EXPECT_EQ(grid.childAt(celda.center()), fija->viewport());
}

} // namespace
