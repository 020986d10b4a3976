// The list loaders of utilidades over stand-ins of the subsystems above base: the people
// list, the waiter combo, the history crosstabs with their fixed columns, and the files
// handed to the desktop.
#include "fixtures/Fixtures.h"

#include "base/FuentesListas.h"
#include "base/modTabla.h"
#include "base/utilidades.h"
#include "platform/ErrorBD.h"
#include "platform/Escritorio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include <functional>

namespace {

using plataforma::TipoColumna;

// Answers people queries from the test database and records what was asked. The loaders reach it
// once `SetUp` has installed it, and tests steer it through `fallar` and `meseros`.
class PersonasFalsas : public ListasPersonas {
public:
    explicit PersonasFalsas(clsConnAdmin& c) : c_(c) {}
    // The text is recorded before the failure check, so a failing call still shows what was asked.
    // It is matched anywhere in the name: "an" becomes "%an%", which finds ANA PEÑA and
    // DISTRIBUIDORA ANDES but not LUIS, and relies on LIKE ignoring case.
    plataforma::Recordset UsuariosFiltro(const QString& texto) override {
        pedido = texto;
        if (fallar) return {};  // as the data class does after its own message
        return c_.Query("SELECT Nombre, tipo FROM PERSONAS WHERE Nombre LIKE ? ORDER BY Nombre", "%" + texto + "%");
    }
    // Name and role are joined with a bar so that one string checks both arguments. The answer is
    // `meseros` as the test left it, with no filtering by name or role.
    QStringList ListaTerceros(const QString& nombre, const QString& cargo) override {
        pedidos << nombre + "|" + cargo;
        return meseros;
    }
    // A failure here is an empty recordset, not an exception, unlike `fallar` in `HistorialFalso`,
    // which throws.
    bool fallar = false;
    QString pedido;
    QStringList pedidos;
    QStringList meseros;

private:
    clsConnAdmin& c_;
};

// Both queries return the same crosstab from the CRUCE table, so the two loaders can be held to
// the same checks. Only the text left in `pedido` tells which query ran and with what arguments.
class HistorialFalso : public HistorialUnidades {
public:
    explicit HistorialFalso(clsConnAdmin& c) : c_(c) {}
    plataforma::Recordset UnidadesVendidasProductoDia(const QDate& fecha, const QString& negocio) override {
        pedido = QStringLiteral("%1|%2").arg(fecha.toString(Qt::ISODate), negocio);
        return Cruce();
    }
    plataforma::Recordset getUnidadesCompradasMes(int anio, int mes, int filtro) override {
        // Year comes first, then month, then filter: year 2024, month 0 and filter 3 give
        // "2024|0|3".
        pedido = QStringLiteral("%1|%2|%3").arg(anio).arg(mes).arg(filtro);
        return Cruce();
    }
    bool vacio = false;
    bool fallar = false;
    QString pedido;

private:
    plataforma::Recordset Cruce() {
        if (fallar) throw plataforma::ErrorBD(1, "sin historia");
        // With `vacio` set, the condition matches no row because the totals inserted by these
        // tests are all positive. The recordset still has its eight columns, which is what lets a
        // test see field names without data.
        return c_.Query(QStringLiteral("SELECT NombreProducto, Total, H07, H08, H09, H10, H11, H12 FROM CRUCE %1 ORDER BY "
                                       "NombreProducto")
                            .arg(vacio ? "WHERE Total < 0" : ""));
    }
    clsConnAdmin& c_;
};

// Records each path before answering, so refused calls are logged too. `funciona` decides the
// outcome of both opening and printing.
class EscritorioFalso : public plataforma::Escritorio {
public:
    bool abrirArchivo(const QString& ruta) override {
        abiertos << ruta;
        return funciona;
    }
    bool imprimirArchivo(const QString& ruta, QString* error) override {
        impresos << ruta;
        // The reason is written only on failure and only when the caller passed somewhere to put
        // it.
        if (!funciona && error) *error = "sin impresora";
        return funciona;
    }
    void copiarAlPortapapeles(const QString&) override {}
    QString textoPortapapeles() override { return {}; }
    bool funciona = true;
    QStringList abiertos, impresos;
};

class CargadoresTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        CrearTablaPrueba(db(), "PERSONAS", {{"Nombre", TipoColumna::Texto}, {"tipo", TipoColumna::Texto}});
        for (const auto& [n, t] : std::vector<std::pair<QString, QString>>{
                 {"ANA PEÑA", "FUNCIONARIO"}, {"DISTRIBUIDORA ANDES", "PROVEEDOR"}, {"LUIS", "FUNCIONARIO"}})
            db().Ejecutar("INSERT INTO PERSONAS (Nombre, tipo) VALUES (?, ?)", n, t);
        CrearTablaPrueba(db(), "CRUCE", {{"NombreProducto", TipoColumna::Texto}, {"Total", TipoColumna::Real},
                                         {"H07", TipoColumna::Real}, {"H08", TipoColumna::Real}, {"H09", TipoColumna::Real},
                                         {"H10", TipoColumna::Real}, {"H11", TipoColumna::Real}, {"H12", TipoColumna::Real}});
        // The first row mixes zeros with values (1+2+3+0+6+0 = 12), while the second has a single
        // filled hour and NULL elsewhere, so the loaders meet both zero and missing quantities.
        db().Ejecutar("INSERT INTO CRUCE VALUES ('Sopa del día con pan', 12, 1, 2, 3, 0, 6, 0), ('Té', 3, NULL, 3, NULL, "
                      "NULL, NULL, NULL)");
        personas = std::make_shared<PersonasFalsas>(db());
        historial = std::make_shared<HistorialFalso>(db());
        escritorio = std::make_shared<EscritorioFalso>();
        InstalarListasPersonas(personas);
        InstalarHistorialUnidades(historial);
        plataforma::InstalarEscritorio(escritorio);
        // The 180 pixel width is the base of the grid and column widths expected in the people
        // list tests.
        texto.resize(180, 24);
    }
    void TearDown() override {
        InstalarListasPersonas(nullptr);
        InstalarHistorialUnidades(nullptr);
        PruebaConBase::TearDown();
    }
    static QStringList Columna(const QTableWidget& g, int c) {
        QStringList l;
        for (int f = 0; f < g.rowCount(); ++f) l << modTabla::Texto(&g, f, c);
        return l;
    }
    // Finds the fixed-column view by its object name among the grid's direct children, and gives
    // nullptr when there is none. The loader must keep that name and parent for these tests to see
    // it.
    static QTableView* Fijas(const QTableWidget& g) {
        return g.findChild<QTableView*>("columnasFijas", Qt::FindDirectChildrenOnly);
    }
    std::shared_ptr<PersonasFalsas> personas;
    std::shared_ptr<HistorialFalso> historial;
    std::shared_ptr<EscritorioFalso> escritorio;
    QLineEdit texto;
    QTableWidget grilla;
    utilidades u;
};

// ---- people list ----

TEST_F(CargadoresTest, PeopleListDropsDownUnderTheTextBoxWithTheirKind) {
    grilla.setRowCount(5);  // an earlier list goes
    u.cargar_lista_terceros("an", &grilla, &texto);
    EXPECT_EQ(personas->pedido, "an");
    ASSERT_EQ(grilla.columnCount(), 2);
    EXPECT_EQ(Columna(grilla, 0), (QStringList{"ANA PEÑA", "DISTRIBUIDORA ANDES"}));
    EXPECT_EQ(Columna(grilla, 1), (QStringList{"FUNCIONARIO", "PROVEEDOR"}));
    EXPECT_TRUE(grilla.horizontalHeader()->isHidden());
    EXPECT_TRUE(grilla.verticalHeader()->isHidden());
    EXPECT_EQ(grilla.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grilla.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // At 15 twips a pixel, 1500 twips are 100 pixels, so the grid is 280 wide.
    EXPECT_EQ(grilla.width(), 180 + 100);   // 1500 twips beside the text box
    EXPECT_EQ(grilla.columnWidth(0), 180);
    // 1450 / 15 is 96.67, rounded to 97.
    EXPECT_EQ(grilla.columnWidth(1), 97);   // 1450 twips
}

TEST_F(CargadoresTest, PeopleListWithNobodyIsEmptyButShapedAndAFailureLeavesItEmpty) {
    u.cargar_lista_terceros("zz", &grilla, &texto);
    EXPECT_EQ(grilla.rowCount(), 0);
    EXPECT_TRUE(grilla.horizontalHeader()->isHidden());
    EXPECT_EQ(grilla.width(), 280);
    EXPECT_EQ(grilla.columnWidth(0), 180);

    // It starts with three rows, so a count of zero proves the loader cleared the grid even though
    // the query brought nothing.
    QTableWidget otra(3, 2);
    personas->fallar = true;
    u.cargar_lista_terceros("an", &otra, &texto);
    EXPECT_EQ(otra.rowCount(), 0);
    InstalarListasPersonas(nullptr);  // before the session registers its lists
    QTableWidget sinListas(3, 2);
    u.cargar_lista_terceros("an", &sinListas, &texto);
    EXPECT_EQ(sinListas.rowCount(), 0);
}

// ---- waiter combo ----

TEST_F(CargadoresTest, WaiterComboAddsTheNamesAfterWhatItHeldAndShowsTheFirst) {
    for (bool editable : {true, false}) {
        QComboBox combo;
        combo.setEditable(editable);
        combo.addItem("TODOS");
        personas->meseros = {"BETO", "LUIS"};
        u.listaMeserosCombo(&combo);
        EXPECT_EQ(personas->pedidos.last(), "|MESERO");  // every name of the role
        ASSERT_EQ(combo.count(), 3) << editable;
        EXPECT_EQ(combo.itemText(1), "BETO");
        EXPECT_EQ(combo.itemText(2), "LUIS");
        EXPECT_EQ(combo.currentIndex(), 1) << editable;
        EXPECT_EQ(combo.currentText(), "BETO") << editable;
    }
}

// `meseros` is empty in a new fixture, so nothing needs setting. The notice must be shown without
// becoming an item, hence the zero counts; having no list source installed gives the same result
// as an empty list.
TEST_F(CargadoresTest, WaiterComboWithNoWaitersSaysSo) {
    QComboBox editable;
    editable.setEditable(true);
    u.listaMeserosCombo(&editable);
    EXPECT_EQ(editable.count(), 0);
    EXPECT_EQ(editable.currentText(), "No hay meseros registrados");

    QComboBox lista;  // a list without free text shows it in place of a choice
    u.listaMeserosCombo(&lista);
    EXPECT_EQ(lista.count(), 0);
    // A combo without free text shows its placeholder only while nothing is selected, so the index
    // must be -1.
    EXPECT_EQ(lista.currentIndex(), -1);
    EXPECT_EQ(lista.placeholderText(), "No hay meseros registrados");

    InstalarListasPersonas(nullptr);
    QComboBox sinListas;
    sinListas.setEditable(true);
    u.listaMeserosCombo(&sinListas);
    EXPECT_EQ(sinListas.currentText(), "No hay meseros registrados");
}

// ---- history crosstabs ----

struct CasoCruce {
    const char* miembro;
    std::function<void(utilidades&, QTableWidget*)> cargar;
    const char* pedido;
    QColor fijas;
};

std::vector<CasoCruce> CasosCruce() {
    return {
        {"UnidadesVendidasDia", [](utilidades& u, QTableWidget* g) { u.UnidadesVendidasDia(QDate(2024, 3, 5), g, "COCINA"); },
         "2024-03-05|COCINA", QColor(204, 255, 255)},
        {"UnidadesCompradas", [](utilidades& u, QTableWidget* g) { u.UnidadesCompradas(0, 2024, g, 3); }, "2024|0|3",
         QColor(204, 255, 204)},
    };
}

TEST_F(CargadoresTest, CrosstabsKeepProductAndTotalInViewInTheirColour) {
    // Thirty more rows make 32 with the two from `SetUp`, enough to scroll down. The number is
    // padded to two digits so that text order matches numeric order, and the Z puts them after Té.
    for (int i = 0; i < 30; ++i)
        db().Ejecutar("INSERT INTO CRUCE VALUES (?, 1, 1, NULL, NULL, NULL, NULL, NULL)", QString("Z producto %1").arg(i, 2, 10, QChar('0')));
    for (const CasoCruce& c : CasosCruce()) {
        QTableWidget g;
        // Small enough that both scroll bars have a range; the grid must also be shown, or the
        // fixed view could not report itself visible.
        g.resize(260, 200);
        g.show();
        c.cargar(u, &g);
        EXPECT_EQ(historial->pedido, c.pedido) << c.miembro;
        ASSERT_EQ(g.rowCount(), 32) << c.miembro;
        EXPECT_EQ(Columna(g, 0).mid(0, 3), (QStringList{"Sopa del día con pan", "Té", "Z producto 00"}));
        EXPECT_EQ(g.font().pointSizeF(), 8) << c.miembro;   // the house style at 8 points
        EXPECT_TRUE(g.verticalHeader()->isHidden());
        // `name()` gives the colour as lower-case hex, so 204, 255, 255 is looked for as #ccffff
        // in the style sheet.
        EXPECT_TRUE(g.styleSheet().contains(QString("background-color: %1").arg(c.fijas.name()))) << c.miembro;
        EXPECT_EQ(g.currentColumn(), 0) << c.miembro;

        QTableView* fijas = Fijas(g);
        ASSERT_NE(fijas, nullptr) << c.miembro;
        // Sharing the model and the selection model means the fixed view holds no copy of the
        // data: both show the same cells and the same selected ones.
        EXPECT_EQ(fijas->model(), g.model());
        EXPECT_EQ(fijas->selectionModel(), g.selectionModel());
        // Only product and total, columns 0 and 1, stay visible in the fixed view; the hour
        // columns are hidden there.
        for (int col = 0; col < g.columnCount(); ++col) EXPECT_EQ(fijas->isColumnHidden(col), col >= 2) << col;
        EXPECT_TRUE(fijas->styleSheet().contains(c.fijas.name())) << c.miembro;
        // Over the grid's left edge, header included, as tall as the grid's rows are shown.
        EXPECT_EQ(fijas->geometry(), QRect(g.frameWidth(), g.frameWidth(), g.columnWidth(0) + g.columnWidth(1),
                                           g.viewport()->height() + g.horizontalHeader()->height()));
        EXPECT_TRUE(fijas->isVisible());
        // Scrolled sideways the grid moves under them; scrolled down, their rows follow.
        ASSERT_GT(g.horizontalScrollBar()->maximum(), 0) << "the test grid must be narrower than its columns";
        g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
        EXPECT_EQ(fijas->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(fijas->geometry().left(), g.frameWidth());
        // The range must exceed 5, or the next call would be clamped and row 5 would not reach the
        // top.
        ASSERT_GT(g.verticalScrollBar()->maximum(), 5);
        g.verticalScrollBar()->setValue(5);
        EXPECT_EQ(fijas->rowAt(0), g.rowAt(0));
        EXPECT_EQ(fijas->rowAt(0), 5);
        // A larger grid makes them taller with it.
        g.resize(420, 300);
        EXPECT_EQ(fijas->height(), g.viewport()->height() + g.horizontalHeader()->height());
        // A widened column widens the fixed part with it.
        g.setColumnWidth(0, g.columnWidth(0) + 30);
        EXPECT_EQ(fijas->columnWidth(0), g.columnWidth(0));
        EXPECT_EQ(fijas->width(), g.columnWidth(0) + g.columnWidth(1));
    }
}

TEST_F(CargadoresTest, ADayWithoutSalesLeavesOnlyTheFieldNamesUnstyled) {
    for (const CasoCruce& c : CasosCruce()) {
        QTableWidget g;
        // The previous pass left `vacio` on, and this first load needs rows so that the fixed
        // columns exist before they are expected to go.
        historial->vacio = false;
        c.cargar(u, &g);
        ASSERT_NE(Fijas(g), nullptr);
        historial->vacio = true;
        QTableWidget limpia;
        c.cargar(u, &limpia);
        EXPECT_EQ(limpia.rowCount(), 0) << c.miembro;
        EXPECT_EQ(limpia.columnCount(), 8) << c.miembro;
        // Compared in upper case, so the test does not depend on the case in which the field name
        // arrives.
        EXPECT_EQ(modTabla::NombreColumna(0, &limpia).toUpper(), "NOMBREPRODUCTO");
        EXPECT_FALSE(limpia.verticalHeader()->isHidden()) << c.miembro;  // FormatoTabla was not applied
        EXPECT_EQ(Fijas(limpia), nullptr) << c.miembro;
        // Loaded again into the grid that had data: its fixed columns go with the rows.
        c.cargar(u, &g);
        EXPECT_EQ(g.rowCount(), 0) << c.miembro;
        // No events are processed between the load and this check, so the view must stop being
        // found as a child during the load itself.
        EXPECT_EQ(Fijas(g), nullptr) << c.miembro;
    }
}

TEST_F(CargadoresTest, FixedColumnsGoWhenAnotherLoaderEmptiesTheGrid) {
    for (const CasoCruce& c : CasosCruce()) {
        QTableWidget g;
        g.show();
        c.cargar(u, &g);
        ASSERT_NE(Fijas(g), nullptr);
        auto rs = db().Query("SELECT Nombre, tipo FROM PERSONAS");
        modTabla::CargarTablaRecordset(rs, &g);  // no fixed column after this load
        // No event loop runs in the test, so deletions postponed with `deleteLater` would stay
        // pending without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Fijas(g), nullptr) << c.miembro;
    }
}

TEST_F(CargadoresTest, AHistoryErrorReachesTheCallerAndWithoutHistoryTheGridIsEmpty) {
    for (const CasoCruce& c : CasosCruce()) {
        historial->fallar = true;
        QTableWidget g(2, 2);
        // The loader must let the database error through instead of turning it into an empty grid.
        EXPECT_THROW(c.cargar(u, &g), plataforma::ErrorBD) << c.miembro;
        historial->fallar = false;
        InstalarHistorialUnidades(nullptr);
        // With no history installed the same call must not throw, and the two rows the grid was
        // built with must be gone.
        c.cargar(u, &g);
        EXPECT_EQ(g.rowCount(), 0) << c.miembro;
        EXPECT_EQ(Fijas(g), nullptr) << c.miembro;
        // Put back for the next case, which needs it to raise the error again.
        InstalarHistorialUnidades(historial);
    }
}

// ---- files handed to the desktop ----

TEST_F(CargadoresTest, PrintingAndOpeningUseTheGivenFileAndSayWhenTheyCannot) {
    struct Caso {
        const char* miembro;
        std::function<void(utilidades&, const QString&)> llamar;
        const QStringList& pedidos;
        const char* aviso;
    };
    const Caso casos[] = {
        {"imprimir", [](utilidades& x, const QString& r) { x.imprimir(r, nullptr); }, escritorio->impresos,
         "No se pudo imprimir el archivo Factura 7.xlsx: sin impresora"},
        {"Abrir", [](utilidades& x, const QString& r) { x.Abrir(r, nullptr); }, escritorio->abiertos,
         "No se pudo abrir el archivo Factura 7.xlsx"},
    };
    const QString ruta = dir_.filePath("Factura 7.xlsx");
    for (const auto& c : casos) {
        escritorio->funciona = true;
        // Drops the notice left by the previous case, so both the empty check and the count of one
        // below refer to this case alone.
        respondedor().registros.clear();
        c.llamar(u, ruta);
        // Checked before the failing call, which adds the same path to the log a second time.
        EXPECT_EQ(c.pedidos, QStringList{ruta}) << c.miembro;  // the file given, never another
        EXPECT_TRUE(respondedor().registros.empty()) << c.miembro;
        escritorio->funciona = false;
        c.llamar(u, ruta);
        ASSERT_EQ(respondedor().registros.size(), 1u) << c.miembro;
        EXPECT_EQ(respondedor().registros[0].texto, c.aviso);
        EXPECT_EQ(respondedor().registros[0].icono, IconoMensaje::Advertencia);
    }
}

} // namespace
