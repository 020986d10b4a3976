// The cheque voucher: the value read and spelled, the printed lines against golden text,
// and the screen's bank line, payee list and printing.
#include "PruebaChart.h"
#include "../session/SesionPrueba.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "chart/FrmTesoreria.h"
#include "chart/ImpresoraCheque.h"
#include "chart/LogicaCheque.h"
#include "reportgrid/FlexGridReport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QStringList>
#include <vector>
#include <memory>

namespace {

// Follows a cheque from the typed value to the printed lines. LeerValor turns text into an amount
// or a message, Letras and Formato write that amount in words and figures, and Lineas places
// everything on the form. The screen tests then go through the same path with FrmTesoreria, where
// Girar either reports a problem or sends the lines to the installed printer. That printer is
// shared state, so the fixture puts in one that records its jobs and removes it afterwards.
TEST(ChequeValor, OnlyWholeNonNegativePesosAreSpelled) {
    struct Caso { const char* texto; long long pesos; const char* problema; };
    // An empty message marks an accepted value; for the refused ones the 0 is filler and is not
    // compared. Dots group thousands and the comma starts the cents. A lone "0" is valid, although
    // a long number starting with 0 is refused. The last literal is split in two because a hex
    // escape takes in all the hex digits that follow it, and would swallow the "0".
    const Caso casos[] = {
        {"1500000", 1500000, ""},
        {"0", 0, ""},
        {"20000001", 20000001, ""},
        {"1.500.000", 1500000, ""},
        {"1500,50", 0, "Valor: debe ser en pesos enteros, sin centavos."},
        {"-5000", 0, "Valor: el valor -5000 es negativo."},
        {"mil", 0, "Valor: \"mil\" no es un valor."},
        {"", 0, "Valor: escriba un número."},
        // Read by the one rule of amounts: beyond "Valor Maximo", a paste or a scanned bar code.
        {"900.000.000.000.000", 0, "Valor: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"1e300", 0, "Valor: el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
        {"0012345678905", 0, "Valor: un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"5\x01" "0", 0, "Valor: tiene caracteres de control."},
    };
    for (const auto& c : casos) {
        QString problema;
        const auto v = Cheque::LeerValor(c.texto, &problema);
        EXPECT_EQ(problema, QString::fromUtf8(c.problema)) << c.texto;
        if (!*c.problema) {
            // Stops here if there is no amount, since the next line dereferences it.
            ASSERT_TRUE(v) << c.texto;
            EXPECT_EQ(*v, Moneda(c.pesos)) << c.texto;
        }
    }
}

TEST(ChequeValor, WordsComeFromTheExactAmountAndFillTo104) {
    struct Caso { long long pesos; const char* comienzo; };
    // When the thousands are empty, their place leaves a double space after MILLONES. The value
    // 20000001 is there because a float, above 16777216, holds only even whole numbers and would
    // round it to 20000000.
    const Caso casos[] = {
        {0, "CERO PESOS M/CTE.*/*/"},
        {15, "QUINCE PESOS M/CTE."},
        {16, "DIECISEIS PESOS"},
        {21, "VEINTIUN PESOS"},
        {101, "CIENTO UN PESOS"},
        {1001, "MIL UN PESOS"},
        {1500000, "UN MILLON QUINIENTOS MIL PESOS M/CTE.*/"},
        {2000000, "DOS MILLONES  PESOS M/CTE."},
        // Past single precision: twenty million and one, not twenty million.
        {20000001, "VEINTE MILLONES  UN PESOS M/CTE."},
    };
    for (const auto& c : casos) {
        const QString l = Cheque::Letras(Moneda(c.pesos));
        EXPECT_TRUE(l.startsWith(QString::fromUtf8(c.comienzo))) << l.toStdString();
        EXPECT_EQ(l.size(), 104) << c.pesos;
        EXPECT_TRUE(l.endsWith(QStringLiteral("*/")) || l.endsWith(u'*')) << c.pesos;
    }
    EXPECT_EQ(Cheque::Formato(Moneda(1500000)), "1.500.000");
    // A zero amount is written as an empty text in figures, although in words it is CERO PESOS.
    EXPECT_EQ(Cheque::Formato(Moneda(0)), "");
}

// JUAN takes 4 places and gets 41 asterisks; a name of 50 characters is cut to 45, so the field
// keeps its width.
TEST(ChequeValor, PayeeIsPaddedWithAsterisksToFortyFive) {
    EXPECT_EQ(Cheque::BeneficiarioRelleno("JUAN"), "JUAN" + QString(41, u'*'));
    EXPECT_EQ(Cheque::BeneficiarioRelleno(QString(50, u'X')), QString(45, u'X'));
}

TEST(ChequeImpreso, TwelveLinesAtTheFormsColumns) {
    Cheque::DatosCheque d{"0012345", "2024", "03", "05", Moneda(20000001), "PANADERIA LA ESPIGA - 900123", "No Negociable"};
    const QString letras = Cheque::Letras(d.valor);
    // Positions matter, including the blank lines, as they bring each text to its place on the
    // form. The 104 characters of the words split into two halves of 52 with nothing lost or
    // repeated. The payee has 28 characters and so gets 17 asterisks.
    const QStringList esperado{
        "",
        "",
        "",
        "0012345                                 2024  03   05      20.000.001.oo",
        "              PANADERIA LA ESPIGA - 900123*****************",
        "",
        "         " + letras.left(52),
        letras.right(52),
        "",
        "    No Negociable",
        "",
        "",
    };
    EXPECT_EQ(Cheque::Lineas(d), esperado);
    EXPECT_EQ(letras.left(52), "VEINTE MILLONES  UN PESOS M/CTE.*/*/*/*/*/*/*/*/*/*/");

    // "Ninguna" prints no restriction; a long number pushes the date to the next line.
    d.restriccion = "Ninguna";
    // The date belongs at column 40, and 45 digits run past it. The number then keeps its line and
    // the date goes to the next one at its own column, giving 13 lines instead of 12. The
    // restriction moves from index 9 to 10.
    d.numero = QString(45, u'9');
    const QStringList l = Cheque::Lineas(d);
    EXPECT_EQ(l.size(), 13);
    EXPECT_EQ(l[3], QString(45, u'9'));
    EXPECT_TRUE(l[4].startsWith(QString(40, u' ') + "2024"));
    EXPECT_EQ(l[10], "");
}

// Stands in for the printer: it keeps the lines and point size of each job and answers with ok. A
// job is recorded even when ok is false, so the list counts attempts, not successes.
class ImpresoraCaptura : public ImpresoraCheque {
public:
    bool Imprimir(const QStringList& lineas, int puntos) override {
        trabajos.push_back(lineas);
        this->puntos = puntos;
        return ok;
    }
    std::vector<QStringList> trabajos;
    int puntos = 0;
    bool ok = true;
};

class PantallaCheque : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        SesionConDerechos({"Registrar Contabilidad"});
        // The fixture keeps its own pointer to the installed printer, so that tests can read the
        // jobs and make it fail.
        impresora = std::make_shared<ImpresoraCaptura>();
        InstalarImpresoraCheque(impresora);
    }
    void TearDown() override {
        // The installed printer outlives the form, so it is taken out here or the next test would
        // still find it.
        InstalarImpresoraCheque(nullptr);
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Finds a control by object name and type; the result is null if either does not match.
    template <class T> T* Hijo(QWidget& w, const char* nombre) { return w.findChild<T*>(nombre); }
    std::shared_ptr<ImpresoraCaptura> impresora;
};

TEST_F(PantallaCheque, EnterSpellsTheValueAndShowsTheBankLine) {
    FrmTesoreria f;
    // Showing the form fills the date boxes from the working date, with month and day in two
    // digits.
    f.show();
    EXPECT_EQ(Hijo<QLineEdit>(f, "TxtAA")->text(), "2024");
    EXPECT_EQ(Hijo<QLineEdit>(f, "TxtMM")->text(), "03");
    EXPECT_EQ(Hijo<QLineEdit>(f, "Txtdd")->text(), "05");
    auto* valor = Hijo<QLineEdit>(f, "TxtValor");
    valor->setText("1500000");
    // Return does three things with an accepted value: it writes the words, rewrites the box with
    // thousands separators and puts the bank's line on the grid.
    QTest::keyClick(valor, Qt::Key_Return);
    EXPECT_TRUE(Hijo<QLineEdit>(f, "TxtLetras")->text().startsWith("UN MILLON QUINIENTOS MIL PESOS M/CTE.*/"));
    EXPECT_EQ(valor->text(), "1.500.000");
    auto* grid = Hijo<FlexGridReport>(f, "FlexComprobante");
    EXPECT_EQ(grid->TextMatrix(1, 0), "111005001");
    EXPECT_EQ(grid->TextMatrix(1, 1), "BANCO DE LA CIUDAD");
    EXPECT_EQ(grid->TextMatrix(1, 4), "1.500.000");

    valor->setText("99,5");
    QTest::keyClick(valor, Qt::Key_Return);
    // Calling back() on an empty list is undefined, so the test stops here if no message was
    // shown.
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_EQ(respondedor().registros.back().texto, "Valor: debe ser en pesos enteros, sin centavos.");
}

// What the cheque's boxes hold when it is drawn is read by the one rule: a value or a date it
// refuses is told naming the box, and nothing is printed.
TEST_F(PantallaCheque, ValueAndDateOffTheRuleAreRefusedNamingTheBoxAndNothingIsPrinted) {
    struct Caso { const char* valor; const char* anio; const char* mes; const char* dia; const char* problema; };
    // The boxes are checked one by one and then as a date: 30 is a valid day and 02 a valid month,
    // but 30/02/2024 does not exist and the message names the day. A two-digit year is not
    // completed to 2024; it is refused as less than 1900.
    const Caso casos[] = {
        {"900.000.000.000.000", "2024", "03", "05", "Valor: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"7702511000014", "2024", "03", "05", "Valor: el valor 7702511000014 es demasiado grande (máximo $ 99.999.999.999)."},
        {"0012345678905", "2024", "03", "05", "Valor: un valor que empieza con 0 parece un código de barras leído en la caja."},
        {"5000", "2024", "13", "05", "Mes: el valor 13 es demasiado grande (máximo 12)."},
        {"5000", "2024", "00", "05", "Mes: el valor 0 es menor que 1."},
        {"5000", "2024", "02", "30", "Dia: el 30/02/2024 no existe."},
        {"5000", "2024", "03", "32", "Dia: el valor 32 es demasiado grande (máximo 31)."},
        {"5000", "24", "03", "05", "Año: el valor 24 es menor que 1900."},
        {"5000", "20x4", "03", "05", "Año: escriba un número entero."},
        {"5000", "2024", "", "05", "Mes: escriba un número."},
    };
    // One form serves all the cases, and each case sets every box it needs, so no earlier refusal
    // carries over.
    FrmTesoreria f;
    f.show();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.problema);
        Hijo<QLineEdit>(f, "TxtValor")->setText(c.valor);
        Hijo<QLineEdit>(f, "TxtAA")->setText(c.anio);
        Hijo<QLineEdit>(f, "TxtMM")->setText(c.mes);
        Hijo<QLineEdit>(f, "Txtdd")->setText(c.dia);
        Hijo<QLineEdit>(f, "TxtTercero")->setText("JUAN");
        f.Girar();
        ASSERT_FALSE(respondedor().registros.empty());
        // The messages pile up across cases, but no two cases expect the same text, so the last
        // one must come from this Girar.
        EXPECT_EQ(respondedor().registros.back().texto, QString::fromUtf8(c.problema));
        EXPECT_TRUE(impresora->trabajos.empty());
    }
    // The same cheque with a day that exists is drawn.
    Hijo<QLineEdit>(f, "TxtValor")->setText("5000");
    Hijo<QLineEdit>(f, "TxtAA")->setText("2024");
    Hijo<QLineEdit>(f, "TxtMM")->setText("02");
    // 2024 is a leap year, so the 29th is accepted where the 30th was refused.
    Hijo<QLineEdit>(f, "Txtdd")->setText("29");
    f.Girar();
    EXPECT_EQ(impresora->trabajos.size(), 1u);
}

TEST_F(PantallaCheque, RestrictionPrintedIsTheOneShownForThatCheque) {
    FrmTesoreria f;
    f.show();
    Hijo<QLineEdit>(f, "TxtNumero")->setText("77");
    Hijo<QLineEdit>(f, "TxtValor")->setText("5000");
    Hijo<QComboBox>(f, "Combo1")->setCurrentText("Consignar Unicamente");
    f.Girar();
    ASSERT_EQ(impresora->trabajos.size(), 1u);
    EXPECT_EQ(impresora->puntos, 14);
    // Index 9 is the restriction's line, indented by four spaces.
    EXPECT_EQ(impresora->trabajos[0][9], "    Consignar Unicamente");
    // The next cheque starts without one: nothing carries over unseen.
    EXPECT_EQ(Hijo<QComboBox>(f, "Combo1")->currentText(), "Ninguna");
    // Drawn again without touching the restriction, which must print as an empty line.
    f.Girar();
    ASSERT_EQ(impresora->trabajos.size(), 2u);
    EXPECT_EQ(impresora->trabajos[1][9], "");

    // From here the printer reports failure. The form must keep the restriction, so the user can
    // try the same cheque again.
    impresora->ok = false;
    Hijo<QComboBox>(f, "Combo1")->setCurrentText("No Negociable");
    f.Girar();
    EXPECT_EQ(respondedor().registros.back().texto, "El cheque no se pudo imprimir");
    EXPECT_EQ(Hijo<QComboBox>(f, "Combo1")->currentText(), "No Negociable");  // not prepared again
}

TEST_F(PantallaCheque, WithoutAPrinterNothingIsPrintedAndTheUserIsTold) {
    // Removes the printer the fixture installed, which leaves the station without one.
    InstalarImpresoraCheque(nullptr);
    FrmTesoreria f;
    f.show();
    f.findChild<QLineEdit*>("TxtValor")->setText("5000");
    f.findChild<QLineEdit*>("TxtTercero")->setText("JUAN");
    f.Girar();
    EXPECT_EQ(respondedor().registros.back().texto,
              "No hay impresora de cheques instalada en esta estacion: el cheque no se imprimio");
    // The payee is still in its box: a cheque that was not printed does not clear the form.
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtTercero")->text(), "JUAN");
}

TEST_F(PantallaCheque, PayeeSearchListsTenByNameAndBindsTheText) {
    // The number in the name is padded to two digits, so order by name is also numeric order and
    // PROVEEDOR 00 comes first.
    for (int i = 0; i < 12; ++i) DAO_Konta().RegistrarTerceroComprobante(QString::number(900 + i), QStringLiteral("PROVEEDOR %1").arg(i, 2, 10, QLatin1Char('0')));
    DAO_Konta().RegistrarTerceroComprobante("555", "O'BRIEN 50%");
    FrmTesoreria f;
    f.show();
    auto* tercero = Hijo<QLineEdit>(f, "TxtTercero");
    auto* lista = Hijo<FlexGridReport>(f, "FleXTerceros");
    tercero->setText("proveedor");
    // Heading plus ten payees, though twelve match; the search in lower case finds names in upper
    // case.
    EXPECT_EQ(lista->ContadorFilas(), 11);
    EXPECT_EQ(lista->TextMatrix(1, 0), "PROVEEDOR 00");
    // A quote would end an SQL string and a percent sign is a wildcard in LIKE, so this name shows
    // whether the typed text reaches the query as data.
    tercero->setText("o'brien 50%");
    ASSERT_EQ(lista->ContadorFilas(), 2);
    // Row 0 is the heading, so row 1 is the payee found; choosing it writes name and
    // identification into the box.
    f.ElegirTercero(1);
    EXPECT_EQ(tercero->text(), "O'BRIEN 50% - 555");
}

} // namespace
