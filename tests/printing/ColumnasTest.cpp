// The line printer, the column routines and the printer's print statement.
#include "PruebaImpresion.h"

#include "base/EstadoCompartido.h"

namespace {

// Checks the text the printing code lays out, space by space, by reading finished sheets directly
// instead of captured printer jobs. The smaller tests compare Hoja and the static column functions
// of imprimir with literal results, and Lineas reduces a sheet to its text, so styles are not
// compared there. The two larger tests fill in invoice records, print them block by block and join
// the titled pieces into one string for Golden. Their layout also depends on settings in Estado(),
// which have to be set before the printing call.
QStringList Lineas(const DocumentoImpreso& d) {
    QStringList r;
    for (const auto& l : d.lineas) r << l.texto;
    return r;
}

class ColumnasTest : public PruebaImpresion {};

// The tests pass amounts that add up to the invoice total: 6897 + 43103 = 50000 and 138 + 862 =
// 1000.
RegImpuestoFactura Impuesto(const QString& nombre, Moneda valor, Moneda base) {
    RegImpuestoFactura i;
    i.Impuesto = nombre;
    i.Valor = valor;
    i.Base = base;
    return i;
}

TEST_F(ColumnasTest, ImprimeLineasAjustaMayusculasYCentra) {
    struct Caso {
        QString texto;
        // An alineacion of 2 centres the text and 0 starts it at the left. espacio is a column
        // counted from 1, so 5 puts four spaces before the text.
        int ancho, alineacion, espacio;
        QStringList esperado;
    };
    // With 45 letters for a width of 40, this word is neither cut nor followed by a break: " FIN"
    // stays on its line, which grows to 49 characters.
    const QString larga(45, u'a');
    const std::vector<Caso> casos = {
        {QStringLiteral("hola  mundo"), 40, 0, 0, {QStringLiteral("HOLA MUNDO")}},
        {QStringLiteral("uno dos tres cuatro"), 8, 0, 0, {QStringLiteral("UNO DOS"), QStringLiteral("TRES"), QStringLiteral("CUATRO")}},
        {larga + QStringLiteral(" fin"), 40, 0, 0, {larga.toUpper() + QStringLiteral(" FIN")}},
        {QString(), 40, 2, 0, {}},
        {QStringLiteral("a\r\n\r\nb"), 40, 0, 0, {QStringLiteral("A"), QStringLiteral("B")}},
        // 17.5 rounds to 18 and 16.5 to 16: halves go to the even column.
        {QStringLiteral("abcde"), 40, 2, 0, {QString(17, u' ') + QStringLiteral("ABCDE")}},
        {QStringLiteral("abcdefg"), 40, 2, 0, {QString(15, u' ') + QStringLiteral("ABCDEFG")}},
        {QString(41, u'x'), 40, 2, 0, {QString(41, u'X')}},
        {QStringLiteral("nota"), 22, 0, 5, {QStringLiteral("    NOTA")}},
        {QStringLiteral("  ,  "), 40, 0, 0, {QStringLiteral(",")}},
    };
    for (const auto& c : casos) {
        // A new printer for each case keeps the lines of one case out of the next.
        imprimir imp(db());
        imp.imprimeLineas(c.texto, c.ancho, c.alineacion, c.espacio);
        EXPECT_EQ(Lineas(imp.hoja().Terminar()), c.esperado) << c.texto.toStdString();
    }
}

TEST_F(ColumnasTest, CortesColumnasYValores) {
    // The cut counts the space after the last word that fits: "ab cd " is 6. A text that fits
    // whole also gives its length plus one, and a first word too long for the width gives 0.
    EXPECT_EQ(imprimir::CortePalabras(QStringLiteral("ab cd ef"), 6), 6);
    EXPECT_EQ(imprimir::CortePalabras(QStringLiteral("ab cd"), 10), 6);
    EXPECT_EQ(imprimir::CortePalabras(QStringLiteral("abcdefgh"), 5), 0);
    EXPECT_EQ(imprimir::CortePalabras(QString(), 5), 0);
    // "Bandeja Paisa" and its space make 14; adding "Especial" would take 22 of the 18 allowed.
    EXPECT_EQ(imprimir::CorteNombre(QStringLiteral("Bandeja Paisa Especial"), 18), 14);
    // The result is 40 less the two digits of the number.
    EXPECT_EQ(imprimir::ColumnaDerecha(QStringLiteral(" 57 "), 40), 38);
    // From 10 to 1000000 the column and the printed width, thousands separators included, add up
    // to 37: 100 gives 34 + 3, 1000 gives 32 + 5 and 1000000 gives 28 + 9. Values of one digit or
    // of eight give 0.
    const std::vector<std::pair<int, int>> valores = {{5, 0},      {10, 35},      {99, 35},      {100, 34},      {1000, 32},
                                                      {9999, 32},  {10000, 31},   {100000, 30},  {1000000, 28},  {10000000, 0}};
    for (auto [v, col] : valores) EXPECT_EQ(imprimir::ColumnaValor(Moneda(v)), col) << v;
}

TEST_F(ColumnasTest, HojaColumnasYNumeros) {
    Hoja h;
    // Numero brings its own leading and trailing space, so the label needs none.
    h.Texto(QStringLiteral("Factura No")).Numero(57);
    h.Fin();
    // The text already ends at column 11, past column 5, so Tab moves to a new line and puts four
    // spaces before the x.
    h.Texto(QStringLiteral("largo texto")).Tab(5).Texto(QStringLiteral("x"));
    h.Fin();
    h.Tab(0).Numero(-3).Texto(QStringLiteral("|"));
    h.Fin();
    h.Numero(1.5);
    h.Fin();
    EXPECT_EQ(Lineas(h.Terminar()), (QStringList{QStringLiteral("Factura No 57 "), QStringLiteral("largo texto"),
                                                 QStringLiteral("    x"), QStringLiteral("-3 |"), QStringLiteral(" 1,5 ")}));
}

// A printed number is the shortest of 15 significant digits, comma for the decimal point, its
// sign (or a space) before it and a space after: whole amounts and fractions, at the edges of
// the whole range.
TEST_F(ColumnasTest, NumerosImpresosEnTodoSuRango) {
    // The rows sit on both sides of each change of form: 999999999999999 has 15 digits and prints
    // whole, while 1e15 needs a 16th and takes an exponent. 0.1 + 0.2 is slightly over 0.3 as a
    // double, and rounding to 15 digits hides it. Negative zero prints without a sign.
    const std::pair<double, const char*> casos[] = {
        {0, " 0 "},           {-0.0, " 0 "},          {25000, " 25000 "},         {-3, "-3 "},
        {1.5, " 1,5 "},       {-0.25, "-0,25 "},      {999999999999999, " 999999999999999 "},
        {1e15, " 1e+15 "},    {-1e15, "-1e+15 "},     {123456.789, " 123456,789 "}, {0.1 + 0.2, " 0,3 "},
        {4503599627370496.5, " 4,5035996273705e+15 "},
    };
    for (const auto& [v, texto] : casos) EXPECT_EQ(Hoja::FormaNumero(v), QString::fromLatin1(texto)) << v;
}

TEST_F(ColumnasTest, ProductosEnTresYCuatroColumnas) {
    RegFactura f;
    const auto linea = [](const QString& n, double q, int v) {
        RegLineaFactura l;
        l.NombreProducto = n;
        l.Cantidad = q;
        l.Valor = Moneda(v);
        return l;
    };
    // The three lines cover a name of several words, a value of zero and a first word of 21
    // letters.
    f.Lineas.push_back(linea(QStringLiteral("Bandeja Paisa Especial de la casa"), -2, 9000));
    f.Lineas.push_back(linea(QStringLiteral("Anulada"), -1, 0));
    f.Lineas.push_back(linea(QStringLiteral("Superhamburguesadoble con queso"), -1, 18500));
    QString texto;
    // The capital and small spellings of "Compuesto" are both printed, so the golden text fixes
    // how each one is treated.
    for (const QString& forma : {QStringLiteral("Simple"), QStringLiteral("Compuesto"), QStringLiteral("compuesto")}) {
        Estado().PresentacionProductosCuenta = forma;
        imprimir imp(db());
        imp.ImprimirProductos(f.Lineas, false);
        texto += TextoDocumento(forma, imp.hoja().Terminar());
    }
    // The last forma of the loop is still set in Estado() for this job.
    imprimir imp(db());
    imp.ImprimirProductos(f.Lineas, true);
    texto += TextoDocumento(QStringLiteral("cantidades"), imp.hoja().Terminar());
    // These blocks are written on the printer whose sheet was already finished once. The 9 tries a
    // value of one digit, the width for which ColumnaValor gives 0.
    for (auto v : {11600, 9, 0}) {
        imp.TotalesIva(Moneda(v));
        imp.TotalesIvaPropina(Moneda(v));
        imp.TotalesPropina(Moneda(v));
        imp.TotalValor(Moneda(v));
    }
    texto += TextoDocumento(QStringLiteral("bloques fijos"), imp.hoja().Terminar());
    Golden(QStringLiteral("productos"), texto);
}

TEST_F(ColumnasTest, BloqueDeTotalesPorEstadoYConfiguracion) {
    struct Caso {
        const char* nombre;
        QString mesa;
        bool pagada;
        int total, sugerida, recibido, pagosPropina, groupones;
        QString propina;
        int servicio;
        bool opcion5y10, resaltar;
    };
    // Rows differ from their neighbours in few fields, so a change in the golden text points to
    // its cause. In the paid rows, 55000 received is the total plus the 5000 tip, while 50000
    // covers the total alone.
    const std::vector<Caso> casos = {
        {"sin propina", QStringLiteral("7"), false, 50000, 5000, 0, 0, 0, QStringLiteral("No Aplica"), 10, false, false},
        {"sugerida", QStringLiteral("7"), false, 50000, 5000, 0, 0, 0, QStringLiteral("Aplica"), 10, false, false},
        {"groupon mostrador", QStringLiteral("1005"), false, 50000, 0, 0, 0, 2, QStringLiteral("No Aplica"), 0, false, false},
        {"domicilio", QStringLiteral("2003"), false, 50000, 5000, 0, 0, 0, QStringLiteral("Aplica"), 10, false, false},
        {"opcion 5 y 10", QStringLiteral("7"), false, 50000, 5000, 0, 0, 0, QStringLiteral("Aplica"), 10, true, false},
        {"pagada con propina", QStringLiteral("7"), true, 50000, 5000, 55000, 5000, 0, QStringLiteral("Aplica"), 10, false, true},
        {"pagada exacta", QStringLiteral("7"), true, 50000, 5000, 50000, 5000, 0, QStringLiteral("Aplica"), 10, false, false},
        {"resaltado sin propina", QStringLiteral("7"), false, 50000, 0, 0, 0, 0, QStringLiteral("Aplica"), 10, false, true},
    };
    QString texto;
    for (const auto& c : casos) {
        // All four settings are assigned for every row, because Estado() is shared and would
        // otherwise keep the values of the row before.
        auto& e = Estado();
        e.CobroPropina = c.propina;
        e.PorcentajeServicio = c.servicio;
        e.OpcionPropina5y10 = c.opcion5y10;
        e.ResaltarTotalCuenta = c.resaltar;
        RegFactura f;
        f.Mesa = c.mesa;
        f.Pagada = c.pagada;
        f.Total = Moneda(c.total);
        f.PropinaSugerida = Moneda(c.sugerida);
        f.ValorRecibido = Moneda(c.recibido);
        f.PagosPropinaDomicilio = Moneda(c.pagosPropina);
        f.cntGroupones = c.groupones;
        f.Impuestos = {Impuesto(QStringLiteral("iva 16"), Moneda(6897), Moneda(43103))};
        imprimir imp(db());
        imp.TotalesFactura(f);
        texto += TextoDocumento(QString::fromUtf8(c.nombre), imp.hoja().Terminar());
    }
    // The four settings of the last row are still in force here, so a new row at the end of the
    // table can change this piece too.
    Estado().Regimen = QStringLiteral("Simplificado");
    RegFactura f;
    f.Total = Moneda(1000);
    f.Impuestos = {Impuesto(QStringLiteral("iva 16"), Moneda(138), Moneda(862))};
    imprimir imp(db());
    imp.TotalesFactura(f);
    texto += TextoDocumento(QStringLiteral("regimen simplificado"), imp.hoja().Terminar());
    Golden(QStringLiteral("totales"), texto);
}

} // namespace
