// Expense concepts: codes, kinds and texts as tables; a concept created (in capitals, with a
// key of its own), refused without kind, sub-account or a free name, changed keeping its
// account unless another is chosen; the dialog's logic over a small chart; a failed insert.
#include "PruebaDiario.h"

#include "purchases/ConceptosEgreso.h"

#include "platform/ErrorBD.h"

namespace {

using namespace ConceptosEgreso;

// Starts each test with a chart of nine accounts in place of whatever PruebaDiario::SetUp left in
// Puc, so the account lists and labels expected below depend on these rows alone.
class ConceptosEgresoTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        db().Ejecutar("DELETE FROM Puc");
        for (const auto& [codigo, nombre] : std::vector<std::pair<qint64, const char*>>{
                 {5, "GASTOS"}, {51, "OPERACIONALES DE ADMINISTRACION"}, {5135, "SERVICIOS"}, {513525, "ACUEDUCTO"},
                 {51352501, "ACUEDUCTO SEDE"}, {1, "ACTIVO"}, {1105, "CAJA"}, {110505, "CAJA GENERAL"}, {52, "VENTAS"}})
            db().Ejecutar("INSERT INTO Puc (Codigo, Nombre) VALUES (?, ?)", codigo, nombre);
    }
    // Joins the twelve columns with "|" and the matching rows with line breaks. A name stored
    // twice would give two lines and fail the comparison, so a check on this text also proves the
    // name is there once.
    QString Fila(const QString& nombre) {
        return Filas("SELECT CODIGO, NOMBRE, PORCION, TIPO, VALOR, FECHA, CANTIDAD, MEDIDA, CANTIDADMEDIDA, CONTROL, FILTRO, "
                     "ACTUALIZA FROM INVENTAR WHERE NOMBRE = ?",
                     nombre)
            .join("\n");
    }
};

TEST_F(ConceptosEgresoTest, CodesKindsAndPeriodicityWords) {
    // The code is the trimmed account with "001" added, except that an eight-digit account is
    // already a full code and stays as it is. So " 110505 " gives 110505001 and 51352501 gives
    // itself. 5135 gets a code here although Crear refuses it: judging the account is not this
    // function's work.
    const std::vector<std::pair<const char*, const char*>> codigos = {
        {"513525", "513525001"}, {"5135", "5135001"}, {"51352501", "51352501"}, {" 110505 ", "110505001"}};
    for (const auto& [cuenta, codigo] : codigos) EXPECT_EQ(CodigoConcepto(cuenta), QString(codigo)) << cuenta;

    struct Prefijo { const char* tipo; qint64 codigo; const char* prefijo; };
    // A known kind decides the prefix even against the code: GASTOS with 110505001 still gives
    // "5". OTROS takes the first digit of its code, 2 for 213525001, and falls back to "9" when
    // the code is 0.
    for (const Prefijo& p : std::vector<Prefijo>{{"ACTIVOS", 0, "1"}, {"GASTOS", 110505001, "5"}, {"PATRIMONIO", 0, "3"},
                                                 {"OTROS", 213525001, "2"}, {"OTROS", 0, "9"}, {"Seleccione Uno", 0, "9"}})
        EXPECT_EQ(PrefijoTipo(p.tipo, p.codigo), QString(p.prefijo)) << p.tipo << p.codigo;

    // The space at the end belongs to the word; the payment texts of the dialog test further down
    // contain it too.
    EXPECT_EQ(PalabraPeriodicidad(3), QString("Mensualmente "));
    EXPECT_EQ(CaptionPeriodicidad(4), QString("Bi Mensual"));
    EXPECT_EQ(PalabraPeriodicidad(8), QString("No Determinado"));
    // Numbers outside the table, above or below, give an empty text instead of reading past its
    // ends.
    EXPECT_EQ(PalabraPeriodicidad(9), QString());
    EXPECT_EQ(PalabraPeriodicidad(-1), QString());
}

TEST_F(ConceptosEgresoTest, ANewConceptIsStoredInCapitalsWithAKeyOfItsOwn) {
    Reloj::Fijar(QDateTime(QDate(2024, 3, 7), QTime(9, 0)));  // the computer's date, not the working date
    qint64 a = 0, b = 0;
    ASSERT_EQ(Crear("acueducto", "GASTOS", "513525", 3, &a), Resultado::Creado);
    ASSERT_EQ(Crear("Caja menor", "ACTIVOS", "11050501", 8, &b), Resultado::Creado);
    EXPECT_NE(a, b);
    // A shared key would lower the distinct count, and so would a null one, which COUNT(DISTINCT)
    // leaves out.
    EXPECT_EQ(Texto("SELECT COUNT(DISTINCT IDRG) FROM INVENTAR"), Texto("SELECT COUNT(*) FROM INVENTAR"));
    // 513525 has six digits and gains 001, while 11050501 below is kept whole. The periodicity, 3
    // here and 8 below, is stored in CONTROL.
    EXPECT_EQ(Fila("ACUEDUCTO"), QString("513525001|ACUEDUCTO|UNIDAD|GASTOS|0|2024-03-07|0|UNIDAD|1|3|0|X"));
    EXPECT_EQ(Fila("CAJA MENOR"), QString("11050501|CAJA MENOR|UNIDAD|ACTIVOS|0|2024-03-07|0|UNIDAD|1|8|0|X"));
}

TEST_F(ConceptosEgresoTest, SavingIsRefusedWithoutKindSubAccountOrAFreeName) {
    ASSERT_EQ(Crear("ACUEDUCTO", "GASTOS", "513525", 3), Resultado::Creado);
    struct Caso { const char* nombre; const char* tipo; const char* cuenta; Resultado r; };
    // Each case breaks one rule and is otherwise valid, so the result names that rule. "5135A5"
    // has six characters and "-513525" six digits, which shows that length alone is not enough.
    // The last case differs from the stored name in its letters' case only, and still counts as
    // taken.
    const std::vector<Caso> casos = {
        {"ASEO", "Seleccione Uno", "513525", Resultado::SinTipo},
        {"ASEO", "", "513525", Resultado::SinTipo},
        {"ASEO", "GASTOS", "", Resultado::SinCuenta},
        {"ASEO", "GASTOS", "5135", Resultado::SinCuenta},
        {"ASEO", "GASTOS", "5135A5", Resultado::SinCuenta},
        {"ASEO", "GASTOS", "-513525", Resultado::SinCuenta},
        {"  ", "GASTOS", "513525", Resultado::SinNombre},
        {"acueducto", "GASTOS", "513525", Resultado::YaExiste},
    };
    for (const Caso& c : casos) EXPECT_EQ(Crear(c.nombre, c.tipo, c.cuenta, 0), c.r) << c.nombre << c.tipo << c.cuenta;
    // The one row is the concept created first: none of the eight refusals wrote anything.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM INVENTAR"), QString("1"));
}

TEST_F(ConceptosEgresoTest, ChangingAConceptKeepsItsAccountUnlessAnotherIsChosen) {
    ASSERT_EQ(Crear("ACUEDUCTO", "GASTOS", "513525", 3), Resultado::Creado);
    // Crear takes no stock limits, so they are set by hand to show that a change leaves columns it
    // does not handle as they were.
    db().Ejecutar("UPDATE INVENTAR SET StockMin = 4, StockMax = 9 WHERE NOMBRE = 'ACUEDUCTO'");
    // An empty account means "keep the present one": the code stays 513525001 even though the kind
    // moves from GASTOS to ACTIVOS.
    EXPECT_EQ(Modificar("ACUEDUCTO", "ACTIVOS", "", 7), Resultado::Modificado);
    EXPECT_EQ(Filas("SELECT CODIGO, TIPO, CONTROL, StockMin, StockMax FROM INVENTAR"),
              QStringList{"513525001|ACTIVOS|7|4|9"});
    EXPECT_EQ(Modificar("ACUEDUCTO", "ACTIVOS", "110505", 7), Resultado::Modificado);
    EXPECT_EQ(Texto("SELECT CODIGO FROM INVENTAR"), QString("110505001"));
    // The next three calls are refused for different reasons, and the row read at the end must
    // still be the one left by the last accepted change.
    EXPECT_EQ(Modificar("ACUEDUCTO", "Seleccione Uno", "", 7), Resultado::SinTipo);
    EXPECT_EQ(Modificar("ACUEDUCTO", "GASTOS", "5135", 7), Resultado::SinCuenta);
    EXPECT_EQ(Modificar("NO HAY", "GASTOS", "", 7), Resultado::NoExiste);
    EXPECT_EQ(Filas("SELECT CODIGO, TIPO, CONTROL FROM INVENTAR"), QStringList{"110505001|ACTIVOS|7"});
}

TEST_F(ConceptosEgresoTest, AFailedInsertLeavesNoConcept) {
    RechazarEscrituras("INVENTAR", "INSERT");
    EXPECT_THROW(Crear("ACUEDUCTO", "GASTOS", "513525", 3), plataforma::ErrorBD);
    // The exception must not leave a transaction open, or later statements on this connection
    // would run inside it.
    EXPECT_FALSE(db().EnTransaccion());
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM INVENTAR"), QString("0"));
}

TEST_F(ConceptosEgresoTest, TheAccountListOfAKindAndItsSubAccounts) {
    LogicaDialogEgresos l;
    // Choosing the kind fills the list with the accounts that begin with its digit, here 5, so the
    // accounts under 1 are absent.
    l.ElegirTipo("GASTOS");
    QStringList lista;
    for (const auto& c : l.cuentas) lista << c.codigo + (c.elegible ? "+" : "-");
    // Ordered by code as text; headings of five digits or fewer cannot be chosen.
    EXPECT_EQ(lista, (QStringList{"5-", "51-", "5135-", "513525+", "51352501+", "52-"}));
    // Refusing a heading leaves the choice empty rather than half set.
    EXPECT_FALSE(l.ElegirCuenta("5135"));
    EXPECT_EQ(l.cuentaElegida, QString());
    EXPECT_TRUE(l.ElegirCuenta("513525"));
    EXPECT_EQ(l.etiquetaCuenta, QString("Codigo 513525"));
}

TEST_F(ConceptosEgresoTest, TheDialogShowsAStoredConceptAndSavesItWithoutLosingItsAccount) {
    ASSERT_EQ(Crear("ACUEDUCTO", "GASTOS", "51352501", 3), Resultado::Creado);
    // A fixed date makes the last-payment text below predictable.
    db().Ejecutar("UPDATE INVENTAR SET FECHA = ?", QDate(2024, 2, 29));
    LogicaDialogEgresos l;
    l.Limpiar();
    EXPECT_EQ(l.nombres, QStringList{"ACUEDUCTO"});
    // The name is found whatever its case, as concepts are stored in capitals.
    l.CargarConcepto("acueducto");
    EXPECT_EQ(l.modo, LogicaDialogEgresos::Modo::Modificando);
    EXPECT_EQ(l.periodicidad, 3);
    EXPECT_EQ(l.textoPago, QString("Mensualmente \n\nUltimo Pago el día 29/02/2024"));
    // The label climbs the chart from 5 through 51, 5135 and 513525 to 51352501, one name per
    // level, and then shows the payment text twice.
    EXPECT_EQ(l.etiquetaCuenta, QString("GASTOS\nOPERACIONALES DE ADMINISTRACION\nSERVICIOS\nACUEDUCTO\n"
                                        "ACUEDUCTO SEDE   51352501\nPagar  Mensualmente \n\nUltimo Pago el día 29/02/2024\n\n\n\n"
                                        "Pagar  Mensualmente \n\nUltimo Pago el día 29/02/2024"));
    l.ElegirPeriodicidad(5);
    // No account was chosen after loading, so saving must keep 51352501 and change just the
    // periodicity.
    EXPECT_EQ(l.Grabar(), Resultado::Modificado);
    EXPECT_EQ(Filas("SELECT CODIGO, CONTROL FROM INVENTAR"), QStringList{"51352501|5"});
    EXPECT_EQ(l.modo, LogicaDialogEgresos::Modo::Grabado);

    // A name with no concept begins a new one; saving without a sub-account is refused and
    // keeps what was chosen.
    l.CargarConcepto("aseo");
    EXPECT_EQ(l.modo, LogicaDialogEgresos::Modo::Inventario);
    EXPECT_EQ(l.nombre, QString("ASEO"));
    l.ElegirTipo("GASTOS");
    EXPECT_EQ(l.Grabar(), Resultado::SinCuenta);
    // The mode is unchanged after the refusal, so adding the account is enough for the next save
    // to create the concept.
    EXPECT_EQ(l.modo, LogicaDialogEgresos::Modo::Inventario);
    ASSERT_TRUE(l.ElegirCuenta("513525"));
    EXPECT_EQ(l.Grabar(), Resultado::Creado);
    EXPECT_EQ(Texto("SELECT CODIGO FROM INVENTAR WHERE NOMBRE = 'ASEO'"), QString("513525001"));
}

TEST_F(ConceptosEgresoTest, WidthsFollowTheSearchAndTheNarrowButton) {
    LogicaDialogEgresos l;
    l.CambioTexto(0);
    EXPECT_EQ(l.ancho, 7200);
    EXPECT_TRUE(l.aceptarVisible);
    l.CambioTexto(1);
    EXPECT_FALSE(l.aceptarVisible);
    // Only 7000 widens, to 14200. The other widths tried, including the 7200 that CambioTexto
    // sets, narrow to 7000.
    for (const auto& [antes, despues] : std::vector<std::pair<int, int>>{{7000, 14200}, {7200, 7000}, {14200, 7000}, {15000, 7000}}) {
        l.ancho = antes;
        l.AlternarAncho();
        EXPECT_EQ(l.ancho, despues) << antes;
    }
}

} // namespace
