// The report grid with many rows: appending never rebuilds the visible grid's row map, long
// fills keep the screen alive, values stay typed and formats exist only where set, and an
// empty search key leaves no filter behind.
#include "reportgrid/AvanceRejilla.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModeloReporte.h"

#include "fixtures/Fixtures.h"
#include "platform/LibroLector.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

namespace {

plataforma::Recordset TablaEscala(const QStringList& columnas, const std::vector<plataforma::Fila>& filas) {
    plataforma::ResultadoConsulta d;
    d.columnas = columnas;
    d.filas = filas;
    return plataforma::Recordset(nullptr, d, {}, {});
}

// A stopwatch that moves `paso` milliseconds each time it is read.
class RelojQueCorre {
public:
    explicit RelojQueCorre(qint64 paso) {
        AvanceRejilla::FijarReloj([this, paso] { return ahora_ += paso; });
    }
    ~RelojQueCorre() { AvanceRejilla::FijarReloj({}); }

private:
    qint64 ahora_ = 0;
};

class RejillaEscala : public PruebaConBase {
protected:
    ProxyReporte* Proxy() { return qobject_cast<ProxyReporte*>(grid.TablaConsulta()->model()); }
    ModeloReporte* Modelo() { return qobject_cast<ModeloReporte*>(Proxy()->sourceModel()); }
    QProgressBar* Barra() { return grid.findChild<QProgressBar*>(); }
    Qt::Alignment Alineacion(int fila, int col) {
        const QAbstractItemModel* m = grid.TablaConsulta()->model();
        return Qt::Alignment(m->index(fila - 1, col + 1).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    }
    FlexGridReport grid;
};

// Each row added one by one costs the same, however many came before: the visible grid's map
// from records to rows only grows, also after a sort and a search.
TEST_F(RejillaEscala, AgregarFilasNoRehaceElMapaDeFilas) {
    grid.Cols(2);
    ProxyReporte* proxy = Proxy();
    ASSERT_NE(proxy, nullptr);
    const int antes = proxy->reconstrucciones();
    for (int i = 1; i <= 3000; ++i) grid.AddItem(QString("fila %1\t%2").arg(i).arg(i * 10));
    EXPECT_EQ(proxy->reconstrucciones(), antes);
    EXPECT_EQ(grid.rows(), 3001);
    EXPECT_EQ(grid.TextMatrix(3000, 0), "fila 3000");
    EXPECT_EQ(grid.TextMatrix(3000, -1), "3000");

    grid.Col(1);
    grid.Sort(2);  // descending by the number: fila 3000 first
    grid.Filtrar("fila 1", 1);
    const int trasBuscar = proxy->reconstrucciones();
    const int visibles = grid.rows();
    for (int i = 3001; i <= 3500; ++i) grid.AddItem(QString("nueva %1\t%2").arg(i).arg(i));
    EXPECT_EQ(proxy->reconstrucciones(), trasBuscar);
    // Rows added after a search are shown at the end, each naming its own record.
    ASSERT_EQ(grid.rows(), visibles + 500);
    EXPECT_EQ(grid.TextMatrix(visibles, 0), "nueva 3001");
    EXPECT_EQ(grid.TextMatrix(visibles, -1), "3001");
    grid.TextMatrix(visibles + 499, 1, "7");
    EXPECT_EQ(grid.ValorAuxiliar(3500, 1).toString(), "7");
    grid.row(visibles + 1);
    EXPECT_EQ(grid.row(), visibles + 1);
    grid.PulsarCelda(visibles + 1, 1);
    EXPECT_EQ(grid.ListArray().value(0).toString(), "nueva 3002");
}

// Rows added one by one reach the views together: as soon as anything reads the grid, and
// when the event loop runs again.
TEST_F(RejillaEscala, FilasAgregadasLleganALaVista) {
    grid.Cols(2);
    QAbstractItemModel* visible = grid.TablaConsulta()->model();
    int inserciones = 0;
    QObject::connect(visible, &QAbstractItemModel::rowsInserted, [&] { ++inserciones; });
    for (int i = 0; i < 50; ++i) grid.AddItem(QString("fila\t%1").arg(i));
    QCoreApplication::processEvents();
    EXPECT_EQ(visible->rowCount(), 50);
    EXPECT_EQ(inserciones, 1);
    EXPECT_EQ(visible->index(49, 1).data().toString(), "fila");
    grid.AddItem("otra\t1");
    EXPECT_EQ(grid.TextMatrix(51, 0), "otra");  // reading the grid shows it at once
    EXPECT_EQ(visible->rowCount(), 51);
    grid.AddItem("y otra\t2");
    grid.Col(1);
    grid.Sort(2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "49");
    EXPECT_EQ(grid.RowsAux(), 53);
}

// A load past half a second shows the bar, moves it, and lets a timer due meanwhile run before
// the load ends; the bar is hidden again afterwards. A short load leaves events alone.
TEST_F(RejillaEscala, CargaLargaMueveLaBarraYAtiendeEventos) {
    std::vector<plataforma::Fila> filas;
    for (int i = 0; i < 20000; ++i) filas.push_back({i, QString("producto %1").arg(i), i * 1.5});
    grid.ProgressBarMaxValue(77);
    bool disparado = false, barraVisibleEntonces = false;
    {
        auto corto = TablaEscala({"Id", "Nombre", "Valor"}, {filas.begin(), filas.begin() + 100});
        QTimer::singleShot(0, [&] { disparado = true; });
        grid.CargarTabla(corto);
        EXPECT_FALSE(disparado);  // nothing ran inside a short load
        QCoreApplication::processEvents();
        ASSERT_TRUE(disparado);
    }
    RelojQueCorre reloj(7);
    std::vector<int> valores;
    QObject::connect(Barra(), &QProgressBar::valueChanged, [&](int v) { valores.push_back(v); });
    disparado = false;
    QTimer::singleShot(0, [&] {
        disparado = true;
        barraVisibleEntonces = grid.ProgressBarVisible();
    });
    auto largo = TablaEscala({"Id", "Nombre", "Valor"}, filas);
    grid.CargarTabla(largo);
    EXPECT_TRUE(disparado);
    EXPECT_TRUE(barraVisibleEntonces);
    ASSERT_GE(valores.size(), 3u);
    for (size_t i = 1; i + 1 < valores.size(); ++i) EXPECT_GT(valores[i], valores[i - 1]) << i;
    EXPECT_FALSE(grid.ProgressBarVisible());
    EXPECT_EQ(grid.ProgressBarMaxValue(), 77);  // the host's settings come back
    EXPECT_EQ(grid.rows(), 20001);
}

// A host adding rows in a loop of its own over half a second: the bar shows that work goes on
// and timers run meanwhile; once the event loop runs again the bar goes away.
TEST_F(RejillaEscala, FilasUnaAUnaLargasAtiendenEventos) {
    grid.Cols(2);
    RelojQueCorre reloj(3);
    bool disparado = false, barraVisibleEntonces = false;
    QTimer::singleShot(0, [&] {
        disparado = true;
        barraVisibleEntonces = grid.ProgressBarVisible();
    });
    bool disparadoAlTerminar = false;
    for (int i = 0; i < 400; ++i) grid.AddItem(QString("fila\t%1").arg(i));
    disparadoAlTerminar = disparado;
    EXPECT_TRUE(disparadoAlTerminar);
    EXPECT_TRUE(barraVisibleEntonces);
    EXPECT_TRUE(grid.ProgressBarVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.ProgressBarVisible());
    EXPECT_EQ(grid.rows(), 401);
}

// Values keep their type: numbers cost no text, and the text the grid shows is the same as
// before. A text is kept as a number only when that number writes back the same text.
TEST_F(RejillaEscala, ValoresTipadosYTextosIguales) {
    auto rs = TablaEscala({"Entero", "Real", "Fecha", "Texto", "Codigo", "Nada"},
                    {{qlonglong(9007199254740993), 1234.5, QString("2016-10-29"), QString("Café"), QString("0012"), QVariant()},
                     {7, 0.1 + 0.2, QDate(2024, 3, 5), QString(""), QString("1.500"), QVariant()}});
    grid.CargarTabla(rs);
    ModeloReporte* m = Modelo();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->valor(0, 1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(m->valor(0, 2).typeId(), QMetaType::Double);
    EXPECT_EQ(m->valor(0, 3).typeId(), QMetaType::QDate);
    EXPECT_EQ(m->valor(0, 4).typeId(), QMetaType::QString);
    EXPECT_FALSE(m->valor(0, 6).isValid());
    const QStringList primera{"9007199254740993", "1234,5", "29/10/2016", "Café", "0012", ""};
    const QStringList segunda{"7", "0,3", "05/03/2024", "", "1.500", ""};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid.TextMatrix(1, c), primera[c]) << c;
        EXPECT_EQ(grid.TextMatrix(2, c), segunda[c]) << c;
    }

    struct Caso {
        const char* texto;
        QMetaType::Type tipo;
    };
    const Caso casos[] = {{"1500", QMetaType::LongLong}, {"-12,5", QMetaType::Double}, {"00123", QMetaType::QString},
                          {"12,50", QMetaType::QString}, {"1.500", QMetaType::QString}, {"-0", QMetaType::QString},
                          {"9007199254740993", QMetaType::LongLong}, {"0,1234567890123", QMetaType::QString}};
    grid.Limpiar();
    grid.Cols(1);
    for (const Caso& c : casos) grid.AddItem(QString::fromUtf8(c.texto));
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        EXPECT_EQ(grid.TextMatrix(i + 1, 0).toStdString(), casos[i].texto);
        EXPECT_EQ(m->valor(i, 1).typeId(), casos[i].tipo) << casos[i].texto;
    }
}

// Texts are aligned left and numbers right; a cell keeps the alignment its text gave it when
// a number is written over it, and one written through ValorS keeps the general alignment.
TEST_F(RejillaEscala, AlineacionSinFormatosPorCelda) {
    auto rs = TablaEscala({"Nombre", "Valor", "Codigo"}, {{QString("Ana"), 10.5, QString("0012")}, {QString("Beto"), 3, QVariant()}});
    grid.CargarTabla(rs);
    EXPECT_EQ(Alineacion(1, 0), Qt::AlignLeft);
    EXPECT_EQ(Alineacion(1, 1), Qt::AlignRight);
    EXPECT_EQ(Alineacion(1, 2), Qt::AlignRight);  // a numeric text keeps the general alignment
    grid.TextMatrix(1, 0, "25");                   // over a text: alignment 1 stays
    EXPECT_EQ(Alineacion(1, 0), Qt::AlignLeft);
    grid.ValorS(1, 1, QString("diez"));            // general alignment, now a text
    EXPECT_EQ(Alineacion(1, 1), Qt::AlignLeft);
    grid.TextMatrix(1, 1, "11");
    EXPECT_EQ(Alineacion(1, 1), Qt::AlignRight);
    grid.TextMatrix(2, 2, "x");                    // a Null cell written with a text
    EXPECT_EQ(Alineacion(2, 2), Qt::AlignLeft);
    grid.row(2);
    grid.Col(2);
    grid.CellAlignment(7);                         // an explicit alignment wins
    EXPECT_EQ(Alineacion(2, 2), Qt::AlignRight);
    grid.TextMatrix(2, 2, "y");                    // until a text is written again
    EXPECT_EQ(Alineacion(2, 2), Qt::AlignLeft);
    grid.row(1);
    grid.Col(0);
    grid.CellBackColor(Qt::yellow);                // colouring keeps the alignment
    EXPECT_EQ(Alineacion(1, 0), Qt::AlignLeft);

    grid.Limpiar();
    grid.Cols(2);
    grid.AddItem("texto\t42");
    EXPECT_EQ(Alineacion(1, 0), Qt::AlignLeft);
    EXPECT_EQ(Alineacion(1, 1), Qt::AlignRight);
    grid.TextMatrix(1, 1, "7");                    // a number over a number: still general
    EXPECT_EQ(Alineacion(1, 1), Qt::AlignRight);
}

// An empty key shows every row with no filter left: a later sort tests nothing.
TEST_F(RejillaEscala, ClaveVaciaQuitaElFiltro) {
    auto rs = TablaEscala({"Nombre"}, {{QString("mañana")}, {QString("ANA")}, {QString("Juan")}});
    grid.CargarTabla(rs);
    grid.Filtrar("an", "Nombre");
    EXPECT_TRUE(Proxy()->filtrando());
    EXPECT_EQ(grid.rows(), 4);
    grid.Filtrar("ju", "Nombre");
    EXPECT_EQ(grid.rows(), 2);
    grid.Filtrar("", "Nombre");
    EXPECT_FALSE(Proxy()->filtrando());
    EXPECT_EQ(grid.rows(), 4);
    grid.Col(0);
    grid.Sort(5);
    EXPECT_EQ(grid.TextMatrix(1, 0), "ANA");
    EXPECT_EQ(grid.TextMatrix(2, 0), "Juan");
    EXPECT_EQ(grid.TextMatrix(3, 0), "mañana");
}

// Widths come from the header and the first rows, never from every cell of a long load.
TEST_F(RejillaEscala, AnchosDeLaMuestra) {
    std::vector<plataforma::Fila> filas;
    for (int i = 0; i < 500; ++i) filas.push_back({QString("corto"), QString("corto")});
    filas[1][0] = QString("un texto mucho más largo que los demás de la columna");
    filas[400][1] = QString("un texto mucho más largo que los demás de la columna");
    auto rs = TablaEscala({"A", "B"}, filas);
    grid.CargarTabla(rs);
    EXPECT_GT(grid.ColWidth(0), 2 * grid.ColWidth(1));
    auto soloEncabezado = TablaEscala({"Encabezado bastante largo", "B"}, {{QString("x"), QVariant()}});
    grid.CargarTabla(soloEncabezado);
    EXPECT_GT(grid.ColWidth(0), grid.ColWidth(1));
    EXPECT_GT(grid.ColWidth(1), 240);  // a column of Nulls: its header's width
}

// From a real query on either engine to the workbook: numbers go as numbers, a whole number
// a spreadsheet cannot hold and a code with leading zeros as text, dates as dates.
TEST_F(RejillaEscala, DeLaBaseAlLibroConTipos) {
    CrearTablaPrueba(db(), "LISTAGRANDE",
                     {{"ID", plataforma::TipoColumna::Clave}, {"CODIGO", plataforma::TipoColumna::Texto},
                      {"CANTIDAD", plataforma::TipoColumna::Entero}, {"PRECIO", plataforma::TipoColumna::Real},
                      {"FECHA", plataforma::TipoColumna::Fecha}});
    db().Ejecutar("INSERT INTO LISTAGRANDE (ID, CODIGO, CANTIDAD, PRECIO, FECHA) VALUES (?, ?, ?, ?, ?)", 1,
                 QString("00123"), qlonglong(9007199254740993), 1500.25, QString("2016-10-29"));
    db().Ejecutar("INSERT INTO LISTAGRANDE (ID, CODIGO, CANTIDAD, PRECIO, FECHA) VALUES (?, ?, ?, ?, ?)", 2,
                 QString("A-7"), 3, 0.5, QVariant());
    auto rs = db().Query("SELECT CODIGO, CANTIDAD, PRECIO, FECHA FROM LISTAGRANDE ORDER BY ID");
    grid.CargarTabla(rs);
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, "Codigo"), "00123");
    EXPECT_EQ(grid.TextMatrix(1, "Cantidad"), "9007199254740993");
    EXPECT_EQ(grid.TextMatrix(1, "Precio"), "1500,25");
    EXPECT_EQ(grid.TextMatrix(1, "Fecha"), "29/10/2016");
    EXPECT_EQ(grid.TextMatrix(2, "Fecha"), "");

    const QString ruta = QDir(dir_.path()).filePath("lista.xlsx");
    ASSERT_TRUE(ModuleExcel::ExportarTablaExcel(ruta, grid.Rejilla(), "Lista", 0, nullptr));
    plataforma::HojaLibro hoja;
    QString error;
    ASSERT_TRUE(plataforma::LeerPrimeraHoja(ruta, &hoja, &error)) << error.toStdString();
    using Tipo = plataforma::CeldaLibro::Tipo;
    // Sheet row 8 is grid row 1; column A is the number column.
    EXPECT_EQ(hoja.celda(8, 2).tipo, Tipo::Texto);
    EXPECT_EQ(hoja.texto(8, 2), "00123");
    EXPECT_EQ(hoja.celda(8, 3).tipo, Tipo::Texto);
    EXPECT_EQ(hoja.texto(8, 3), "9007199254740993");
    EXPECT_EQ(hoja.celda(8, 4).tipo, Tipo::Numero);
    EXPECT_EQ(hoja.texto(8, 4), "1500,25");
    EXPECT_EQ(hoja.celda(8, 5).tipo, Tipo::Fecha);
    EXPECT_EQ(hoja.texto(8, 5), "29/10/2016");
    EXPECT_EQ(hoja.celda(9, 3).tipo, Tipo::Numero);
    EXPECT_EQ(hoja.texto(9, 2), "A-7");
}

} // namespace
