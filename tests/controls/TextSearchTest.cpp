// Matching, limits, highlight rules and the bound query of the search box.
#include "controls/TextSearch.h"

#include "fixtures/Fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include "ImpresionQt.h"

#include <gtest/gtest.h>

using busqueda::CoincidePatron;

// A pattern must account for the whole text, which is why most cases wrap it in asterisks. An
// asterisk stands for a run of characters that may be empty, a question mark for one character, #
// for one digit, [A-C] for one character of the set and [!A-C] for one outside it. A bracket that
// is not closed is matched as itself, and %, _ and the apostrophe have no special meaning here.
TEST(TextSearchPatron, WildcardsSetsAndLiterals) {
    struct Caso { QString texto, patron; bool coincide; };
    const std::vector<Caso> casos = {
        {"XABCY", "*ABC*", true},   {"XABY", "*ABC*", false},  {"HOLA", "*H?LA*", true},
        {"A1", "*A#*", true},       {"AX", "*A#*", false},     {"B", "*[A-C]*", true},
        {"D", "*[A-C]*", false},    {"D", "*[!A-C]*", true},   {"[AB", "*[AB*", true},
        {"", "***", true},          {"50% OFF", "*%*", true},  {"A_B", "*_*", true},
        {"D'ANGELO", "*'*", true},  {"AB", "A*B*", true},      {"ABC", "*BD*", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(CoincidePatron(c.texto, c.patron), c.coincide) << c.texto << " ~ " << c.patron;
}

// The backslash is the escape character, so %, _ and the backslash itself get one in front. The
// apostrophe stays as it is, because the fragment is meant to be bound as a parameter and needs no
// quoting.
TEST(TextSearchPatron, LikeFragmentEscapesAndTranslates) {
    EXPECT_EQ(busqueda::FragmentoLike("50%"), "50\\%");
    EXPECT_EQ(busqueda::FragmentoLike("a_b\\c"), "a\\_b\\\\c");
    EXPECT_EQ(busqueda::FragmentoLike("d'angelo"), "d'angelo");
    // LIKE has no digit or set wildcard, so #, ? and the whole [ab] each become one underscore.
    // The SQL fragment is therefore looser than the pattern it came from.
    EXPECT_EQ(busqueda::FragmentoLike("*x?#[ab]"), "%x___");
    // The question mark inside the quoted '%?%' is literal text and is not counted, which leaves
    // the two that take a value.
    EXPECT_EQ(busqueda::ContarParametros("SELECT a FROM t WHERE a LIKE '%?%' OR b = ? OR c = ?"), 2);
}

// When both sides read as numbers their values are compared, with the comma as decimal mark, so 12
// equals 12,0. Two plain texts are compared without regard to case.
TEST(TextSearchPatron, HighlightRuleComparesNumbersAsWholeNumbers) {
    EXPECT_TRUE(busqueda::ReglaCoincide("12", "12,0"));
    EXPECT_TRUE(busqueda::ReglaCoincide("Materia Prima", "materia prima"));
    EXPECT_FALSE(busqueda::ReglaCoincide("12", "doce"));  // no number against a number: no match
    EXPECT_FALSE(busqueda::ReglaCoincide("12", "13"));
}

namespace {
// Fills the full list directly, without the loaders, so a test controls exactly which rows exist.
// The column count comes from the first row, so the rows passed in should have equal length. Each
// cell starts with 0xFFFFFFFF, the value the highlight test expects where no rule painted.
LogicaBusqueda ConFilas(const std::vector<QStringList>& filas) {
    LogicaBusqueda l;
    l.columnasDatos = filas.empty() ? 0 : filas[0].size();
    for (const QStringList& f : filas) {
        LogicaBusqueda::Fila r;
        r.celdas = f;
        r.fondos.assign(f.size(), 0xFFFFFFFF);
        l.completa.push_back(r);
    }
    return l;
}
} // namespace

// Eleven rows match but ten are kept, in load order, because ten is the limit when none is set.
// The value in origen is the zero-based place in the full list, so the last kept row has 9.
TEST(TextSearchLogica, LimitOrderAndJoinedColumns) {
    std::vector<QStringList> filas;
    for (int i = 0; i < 11; ++i) filas.push_back({QString::number(i), QStringLiteral("Harina %1").arg(i)});
    auto l = ConFilas(filas);
    l.AgregarColumnaFiltro(1);
    l.Filtrar("har");
    ASSERT_EQ(l.resultado.size(), 10u);
    EXPECT_EQ(l.resultado.front().celdas[1], "Harina 0");
    EXPECT_EQ(l.resultado.back().origen, 9);
    // A limit of zero means no rows, not an unlimited list.
    l.limite = 0;
    l.Filtrar("har");
    EXPECT_TRUE(l.resultado.empty());

    auto j = ConFilas({{"1", "XA", "BY"}, {"2", "XA", "CY"}});
    j.AgregarColumnaFiltro(1);
    j.AgregarColumnaFiltro(2);
    // Row 1 joins to XABY, which holds AB across the border of its two cells; row 2 joins to XACY,
    // which does not.
    j.Filtrar("AB");  // the filter columns are joined with nothing between
    ASSERT_EQ(j.resultado.size(), 1u);
    EXPECT_EQ(j.resultado[0].celdas[0], "1");
    j.Filtrar("*");
    EXPECT_EQ(j.resultado.size(), 2u);
}

// A row's value is its cells plus one empty last element, hence two elements for a one-column
// list. Membership is exact about case, unlike the search, and still finds Harina while the
// filtered result holds Sal alone.
TEST(TextSearchLogica, ArrayLoadValueAndBelongs) {
    LogicaBusqueda l;
    l.CargarArray({"Harina", "Azúcar", "Sal"});
    EXPECT_EQ(l.completa.size(), 4u);  // the empty row of a cleared list comes first
    l.Filtrar("sal");
    ASSERT_EQ(l.resultado.size(), 1u);
    EXPECT_EQ(l.Valor(0), (QStringList{"Sal", ""}));
    EXPECT_TRUE(l.Pertenece(1, "Harina"));
    EXPECT_FALSE(l.Pertenece(1, "HARINA"));
    LogicaBusqueda vacia;
    // An array whose first text is empty ends up with one row, not with an empty row plus one for
    // each element.
    vacia.CargarArray({"", "x"});
    EXPECT_EQ(vacia.completa.size(), 1u);
}

// A rule holds a zero-based column, the value to compare with and a colour. It reads one column
// but colours the row: the rule on column 0 is checked through cell 1 of the third row.
TEST(TextSearchLogica, RulesPaintMatchingRowsLastRuleWins) {
    auto l = ConFilas({{"1", "Materia Prima"}, {"2", "Producto"}, {"12", "Otro"}});
    l.reglas.push_back({1, "materia prima", 0x0000FF});
    l.reglas.push_back({0, "12,0", 0x00FF00});
    l.reglas.push_back({1, "materia prima", 0xFF0000});
    // Highlighting works on the filtered rows, so the filter has to run first. No filter column
    // was added here, and the asterisk still lists all three rows.
    l.Filtrar("*");
    l.AplicarResaltados();
    EXPECT_EQ(l.resultado[0].fondos[0], 0xFF0000u);
    EXPECT_EQ(l.completa[0].fondos[0], 0xFF0000u);  // the full-list row follows
    EXPECT_EQ(l.resultado[1].fondos[0], 0xFFFFFFFFu);
    EXPECT_EQ(l.resultado[2].fondos[1], 0x00FF00u);
    auto s = ConFilas({{"1", "A"}});
    s.reglas.push_back({1, "a", 0x8000000D});  // a system colour first: nothing is painted
    s.AgregarColumnaFiltro(1);
    s.Filtrar("a");
    s.AplicarResaltados();
    ASSERT_EQ(s.resultado.size(), 1u);
    EXPECT_EQ(s.resultado[0].fondos[0], 0xFFFFFFFFu);
}

class TextSearchConsulta : public PruebaConBase {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the table is created through db().
        PruebaConBase::SetUp();
        using plataforma::TipoColumna;
        CrearTablaPrueba(db(), "PruebaBusqueda",
                         {{"ID", TipoColumna::Entero}, {"NOMBRE", TipoColumna::Texto}, {"TELEFONO", TipoColumna::Texto}});
        const std::vector<std::pair<int, QString>> filas = {
            {1, "D'Angelo"}, {2, "50% de descuento"}, {3, "A_B"}, {4, "AxB"}, {5, "Harina"}, {6, "Harinera"}};
        // The names are chosen so that a wildcard taken literally or not gives different rows: A_B
        // and AxB differ just where an unescaped underscore would match both.
        for (const auto& [id, nombre] : filas) db().Ejecutar("INSERT INTO PruebaBusqueda VALUES (?, ?, '')", id, nombre);
        caja.resize(250, 30);
        caja.setColumnaFiltro(1);
        // The ESCAPE clause must name the same backslash that FragmentoLike puts before % and _.
        // The fixed order by ID lets the tests compare whole lists of names.
        caja.CargarConsulta("SELECT ID, NOMBRE FROM PruebaBusqueda WHERE NOMBRE LIKE '%' || ? || '%' ESCAPE '\\' "
                            "ORDER BY ID");
    }
    // Reads column 1, the name, from the filtered rows. A row without that cell would give an
    // empty text instead of an index failure.
    QStringList Nombres() const {
        QStringList r;
        for (const auto& f : caja.logica().resultado) r << f.celdas.value(1);
        return r;
    }
    TextSearch caja;
};

// A search whose read fails shows no rows and says so in the user's words, once.
TEST_F(TextSearchConsulta, AFailedSearchIsToldAsAReadInSpanish) {
    caja.setText("harin");
    // Proves that the query works and that rows are listed, so the later count of zero shows that
    // the failed search removed them.
    ASSERT_EQ(Nombres(), (QStringList{"Harina", "Harinera"}));
    // With the table renamed, the unchanged query fails in the database at the next search.
    db().Ejecutar("ALTER TABLE PruebaBusqueda RENAME TO BusquedaIlegible");
    respondedor().registros.clear();
    caja.setText("harina");
    EXPECT_EQ(caja.NumeroResultados(), 0);
    const QStringList textos = respondedor().Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("no pudo leer los datos"))) << textos[0].toStdString();
    // The message must not show driver wording or the table name, nor claim that something was not
    // saved, since the failed operation was a read.
    for (const char* interno : {"Error ", "in procedure", "PruebaBusqueda", "no such", "does not exist", "no se guardó"})
        EXPECT_FALSE(textos[0].contains(QLatin1String(interno))) << textos[0].toStdString();
    db().Ejecutar("ALTER TABLE BusquedaIlegible RENAME TO PruebaBusqueda");
}

// Unescaped, % would list all six rows and _ would list AxB as well. The injected condition finds
// nothing because it is searched for as a name. The asterisk is still translated to %, so it lists
// everything.
TEST_F(TextSearchConsulta, TypedTextIsBoundNotSpliced) {
    struct Caso { QString texto; QStringList nombres; };
    const std::vector<Caso> casos = {
        {"'", {"D'Angelo"}}, {"%", {"50% de descuento"}}, {"_", {"A_B"}}, {"harin", {"Harina", "Harinera"}},
        {"' OR 1=1 --", {}}, {"*", {"D'Angelo", "50% de descuento", "A_B", "AxB", "Harina", "Harinera"}},
    };
    for (const Caso& c : casos) {
        caja.setText(c.texto);
        EXPECT_EQ(Nombres(), c.nombres) << c.texto;
    }
    EXPECT_TRUE(respondedor().registros.empty());  // no statement failed
    // A text the database finds nothing for leaves no rows of an earlier search.
    caja.setText("harin");
    caja.setText("zzz");
    EXPECT_EQ(caja.NumeroResultados(), 0);
}

TEST_F(TextSearchConsulta, TypingUpperCasesAndSelectingRaisesTheRow) {
    // A child widget counts as visible only when its parents are shown, so the checks on the list
    // need the box on screen.
    caja.show();
    QSignalSpy cambio(&caja, &TextSearch::Change);
    QTest::keyClicks(caja.TextBuscar, "harin");
    EXPECT_EQ(caja.Text(), "HARIN");
    // Five keys give five signals: changing a letter to upper case does not raise a second one.
    EXPECT_EQ(cambio.count(), 5);
    ASSERT_TRUE(caja.Tabla1->isVisible());
    EXPECT_EQ(caja.Tabla1->rowCount(), 2);
    EXPECT_GT(caja.height(), caja.TextBuscar->height());
    QSignalSpy elegida(&caja, &TextSearch::SelectOption);
    // The first Down enters the list on row 5, Harina; the second, sent to the list, moves to row
    // 6, and Return picks it.
    QTest::keyClick(caja.TextBuscar, Qt::Key_Down);
    QTest::keyClick(caja.Tabla1, Qt::Key_Down);
    QTest::keyClick(caja.Tabla1, Qt::Key_Return);
    ASSERT_EQ(elegida.count(), 1);
    EXPECT_EQ(elegida.at(0).at(0).toStringList(), (QStringList{"6", "Harinera", ""}));
    EXPECT_FALSE(caja.Tabla1->isVisible());
    caja.setText("");
    EXPECT_FALSE(caja.Tabla1->isVisible());
}

// Emptying the box's rows (a form saved and started again) takes its list off the window too.
TEST_F(TextSearchConsulta, EmptyingTheRowsTakesTheListAway) {
    caja.show();
    QTest::keyClicks(caja.TextBuscar, "harin");
    ASSERT_TRUE(caja.Tabla1->isVisible());
    caja.Limpiar();
    EXPECT_FALSE(caja.Tabla1->isVisible());
    EXPECT_EQ(caja.Tabla1->rowCount(), 0);
    // The mask is back to the height of the text line, so the area the list covered no longer
    // belongs to the box.
    EXPECT_EQ(caja.mask().boundingRect().height(), caja.TextBuscar->height());
}

// The row a typed text stands for: the only one listed, or the one whose name reads it in any
// case; none when several hold it.
TEST(TextSearchLogica, TheRowTheTextStandsFor) {
    LogicaBusqueda l;
    l.CargarArray({"Tomate", "Tomate chonto", "Tomillo"});
    // Filters first, because the answer is an index into the filtered rows and not into the full
    // list. For tomil the result is 0 although Tomillo was loaded last.
    const auto fila = [&](const char* texto) {
        l.Filtrar(texto);
        return l.FilaEscrita(0, texto);
    };
    EXPECT_EQ(fila("tomil"), 0);
    EXPECT_EQ(l.Valor(0).value(0), "Tomillo");
    // Two rows are listed, Tomate and Tomate chonto, and the one equal to the whole text wins. For
    // tom there are three and none is equal, so the answer is -1.
    EXPECT_EQ(fila("TOMATE"), 0);
    EXPECT_EQ(fila("tom"), -1);
    EXPECT_EQ(fila("pera"), -1);
    EXPECT_EQ(fila(""), -1);
}

TEST_F(TextSearchConsulta, HostCanDropOrChangeKeys) {
    caja.show();
    // The key arrives by reference and already in upper case, so the handler compares with X
    // although x was typed. Setting it to 0 drops the key, and another value replaces it.
    QObject::connect(&caja, &TextSearch::KeyPress, [](int& k) {
        if (k == 'X') k = 0;
        if (k == 'Y') k = 'Z';
    });
    QTest::keyClicks(caja.TextBuscar, "axy");
    EXPECT_EQ(caja.Text(), "AZ");
}

// Loading a recordset with rows closes it. An empty one is left open and the rows loaded before
// stay in place.
TEST_F(TextSearchConsulta, RecordsetLoadAndEmptyRecordset) {
    TextSearch lista;
    lista.resize(250, 30);
    auto rs = db().Query("SELECT ID, NOMBRE, TELEFONO FROM PruebaBusqueda ORDER BY ID");
    lista.CargarRecordSet(rs);
    EXPECT_FALSE(rs.abierto());
    EXPECT_EQ(lista.logica().completa.size(), 6u);
    auto vacio = db().Query("SELECT ID, NOMBRE, TELEFONO FROM PruebaBusqueda WHERE ID < 0");
    lista.CargarRecordSet(vacio);
    EXPECT_TRUE(vacio.abierto());
    EXPECT_EQ(lista.logica().completa.size(), 6u);
    lista.setText("5");
    EXPECT_EQ(lista.valor(0).size(), 4);  // three fields and the empty last element
}
