// Production: the open quantities per code (a presentation also for its parent, equal sums
// under two names kept apart from nothing), batches stored line by line with failures named,
// the consultation tab, the right, and pictures at the stations' screen sizes.
#include "../catalog/PruebaStock.h"
#include "fixtures/NombreTamano.h"
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"

#include "fixtures/MotorRespuestaPerdida.h"

#include "base/LimiteErrores.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "products/DAO_Produccion.h"
#include "products/DialogProduccion.h"
#include "reportgrid/FlexGridReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Runs production saves and open-quantity queries against the fixture's database, first through
// the logic class alone and then through the dialog by simulated touch. Starting rows come from
// direct inserts, while the code under test reads or writes through its own path; the results are
// read back as joined strings, so one comparison covers content and order. Saves depend on session
// state that SetUp puts in place: the user ANA, her right and the establishment's name. Messages
// go to a shared responder that records them, which lets a test count what the user was told.
class ProduccionTest : public PruebaStock {
protected:
    // The base SetUp comes first because the session and items build on it. The items form one
    // family and one loner: 20100002 is a presentation of 6 units whose parent is 20100001, and
    // 20100003 has no parent.
    void SetUp() override {
        PruebaStock::SetUp();
        SesionConDerechos({"Registrar Produccion"}, 0, "ANA");
        Estado().NombreEstablecimiento = "CASA";
        Item("20100001", "SALSA", "Producto en Proceso", 0, 1, 100);
        Item("20100002", "SALSA X 6", "Producto en Proceso", 0, 6, 550, "20100001");
        Item("20100003", "PAN", "Producto Terminado", 0, 1, 80);
    }

public:
    // Inserts straight into the table, so a test can have closed batches, other concepts or
    // negative quantities without passing the save's checks. The last two values are bound in
    // column order, concept before state, the reverse of the parameters.
    void Lote(const QString& codigo, const QString& nombre, double cantidad, const QString& estado = "Abierto",
              const QString& concepto = "Produccion") {
        db().Ejecutar("INSERT INTO Produccion (IdProducto, Nombre, Cantidad, Ubase, Costo, Usuario, Fecha, Hora, Lote, Concepto, Estado) "
                      "VALUES (?, ?, ?, 1, 0, 'ANA', '2024-03-06', '10:00:00', 'No definido', ?, ?)",
                      codigo, nombre, cantidad, concepto, estado);
    }
    // Gives "code=quantity" in the order the query returns. With nothing open the query still
    // yields one row with an empty code and zero, seen here as "=0".
    QStringList Abierta() {
        QStringList l;
        for (const RegProduccion& p : DAO_Produccion(db()).getProduccionAbierta()) l << p.Codigo + "=" + QString::number(p.Cantidad);
        return l;
    }
    // Ordering by ID keeps the rows in insertion order, so the last entry is the newest batch.
    // Date and hour are left out of the string, so no expectation depends on the clock.
    QStringList Lotes() {
        QStringList l;
        auto rs = db().Query("SELECT * FROM Produccion ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringList{rs.Texto("IdProducto"), rs.Texto("Nombre"), QString::number(rs.Real("Cantidad")),
                             QString::number(rs.Real("Costo")), rs.Texto("Usuario"), rs.Texto("Concepto"), rs.Texto("Estado")}
                     .join('|');
        return l;
    }
};

TEST_F(ProduccionTest, OpenQuantitiesAreSummedByCode) {
    struct Caso {
        const char* nombre;
        // A function rather than ready rows, because the inserts must run after the loop has
        // emptied the table.
        std::function<void(ProduccionTest&)> lotes;
        QStringList esperado;
    };
    // Quantities count by their magnitude: batches of 2 and -3 give 5, not -1.
    const std::vector<Caso> casos{
        {"nothing open", [](ProduccionTest&) {}, {"=0"}},
        {"closed and other concepts are left out",
         [](ProduccionTest& t) {
             t.Lote("20100003", "PAN", 5, "Cerrado");
             t.Lote("20100003", "PAN", 5, "Abierto", "Ajuste");
         },
         {"=0"}},
        {"two batches of one item", [](ProduccionTest& t) { t.Lote("20100003", "PAN", 2); t.Lote("20100003", "PAN", -3); }, {"20100003=5"}},
        // The old union dropped one of two equal rows: both count, in one line.
        {"equal sums under two names", [](ProduccionTest& t) { t.Lote("20100003", "PAN", 4); t.Lote("20100003", "PAN BLANCO", 4); },
         {"20100003=8"}},
        // q presentations of n units add q × n to the parent, besides their own line.
        {"a presentation adds to its parent",
         [](ProduccionTest& t) {
             // Two presentations of 6 make 12 units of the parent; with the 3 entered directly the
             // parent shows 15, while the presentation keeps its own 2.
             t.Lote("20100002", "SALSA X 6", 2);
             t.Lote("20100001", "SALSA", 3);
         },
         {"20100001=15", "20100002=2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database within this test, so a batch left from one would be added
        // into the next.
        db().Ejecutar("DELETE FROM Produccion");
        c.lotes(*this);
        EXPECT_EQ(Abierta(), c.esperado);
    }
}

TEST_F(ProduccionTest, EachLineWithACodeBecomesAnOpenBatch) {
    LogicaProduccion l(&db());
    l.ElegirItem(0, {"20100003", "PAN", "Unidad", "80.5"});  // a cost as the item list gives it
    l.FijarCantidad(0, "2,5");
    l.ElegirItem(1, {"20100003", "PAN", "Unidad", "80"});
    l.FijarCantidad(1, "3");
    // The second quantity replaces the first, so 4 is stored and not 7. Three quantity entries
    // append three lines to the initial one, hence the 4 lines below; the two still without a code
    // are skipped by the save.
    l.FijarCantidad(1, "4");  // Enter on an edited line appends one more empty line
    ASSERT_EQ(l.Filas.size(), 4u);
    EXPECT_EQ(l.Guardar(), "");
    // The stored cost is quantity times unit cost: 2.5 × 80.5 = 201.25 and 4 × 80 = 320. Two lines
    // of the same item stay two batches and are only summed when queried.
    EXPECT_EQ(Lotes(), (QStringList{"20100003|PAN|2.5|201.25|ANA|Produccion|Abierto", "20100003|PAN|4|320|ANA|Produccion|Abierto"}));
    EXPECT_EQ(Abierta(), QStringList{"20100003=6.5"});
}

// One save is one transaction: a quantity that is no positive number within "Cantidad Maxima",
// or a line the database refuses, is named and no line of the save is stored.
TEST_F(ProduccionTest, ALineThatCannotBeStoredIsNamedAndNoLineOfTheSaveStays) {
    struct Caso { const char* cantidad; const char* motivo; };
    const Caso casos[] = {
        {"", "escriba un número mayor que cero."}, {"abc", "escriba un número mayor que cero."},
        {"-5", "debe ser mayor que cero."},     {"0", "debe ser mayor que cero."},
        {"1e15", "La cantidad está fuera del rango permitido (máximo 99999)."},
    };
    for (const Caso& c : casos) {
        LogicaProduccion l(&db());
        // The first line is valid on purpose: if lines were stored as they were checked, this one
        // would remain in the table. The bad line has index 1 and is told to the user as "fila 2".
        l.ElegirItem(0, {"20100002", "SALSA X 6", "Unidad", "550"});
        l.FijarCantidad(0, "2");
        l.ElegirItem(1, {"20100003", "PAN", "Unidad", "80"});
        l.FijarCantidad(1, c.cantidad);
        EXPECT_EQ(l.Guardar(), QString("\n\rCantidad de PAN (fila 2): %1").arg(c.motivo)) << c.cantidad;
        EXPECT_EQ(Lotes(), QStringList{}) << c.cantidad;
    }
    LogicaProduccion l(&db());
    l.ElegirItem(0, {"20100002", "SALSA X 6", "Unidad", "550"});
    l.FijarCantidad(0, "2");
    l.ElegirItem(1, {"20100001", "SALSA", "Unidad", "100"});
    l.FijarCantidad(1, "1");
    // Only the second line's code is refused, so the failure arrives after the first insert and
    // the empty table proves the rollback. Bad input comes back as text from Guardar, but a
    // database refusal leaves it as an exception.
    RechazarEscrituras("Produccion", "INSERT", "NEW.IdProducto = '20100001'");
    EXPECT_THROW(l.Guardar(), plataforma::ErrorBD);
    EXPECT_EQ(Lotes(), QStringList{});
}

// Whatever the database answers a save (busy, a full disk, a refused write), the cook reads
// its cause, once, from the save's boundary, and no line of the save stays.
TEST_F(ProduccionTest, ADatabaseFailureOfASaveIsToldByItsCause) {
    // Fails only the insert whose first bound value is the second line's code and passes other
    // statements to the base engine, so the transaction is already under way when the error comes.
    class MotorQueFalla : public MotorRespuestaPerdida {
    public:
        using MotorRespuestaPerdida::MotorRespuestaPerdida;
        int numero = 0;
        long long ejecutar(const QString& sql, const QVariantList& p) override {
            if (sql.contains("INSERT INTO Produccion") && p.value(0).toString() == "20100001")
                throw plataforma::ErrorBD(numero, "falla del motor", sql);
            return MotorRespuestaPerdida::ejecutar(sql, p);
        }
    };
    struct Caso {
        int numero;
        const char* comienzo;
    };
    const Caso casos[] = {
        {plataforma::ErrOcupada, "La base de datos está ocupada por otra estación"},
        {plataforma::ErrDiscoLleno, "El disco de la base de datos está lleno"},
        {1, "La base de datos rechazó la operación y no se guardó nada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Built over the fixture's own engine, so Lotes(), which reads through db(), sees the same
        // database the failing connection writes to.
        auto motor = std::make_shared<MotorQueFalla>(db().motor());
        motor->numero = c.numero;
        clsConnAdmin conexion(motor, ruta());
        LogicaProduccion l(&conexion);
        l.ElegirItem(0, {"20100002", "SALSA X 6", "Unidad", "550"});
        l.FijarCantidad(0, "2");
        l.ElegirItem(1, {"20100001", "SALSA", "Unidad", "100"});
        l.FijarCantidad(1, "1");
        // Messages from the previous case would otherwise break the count of exactly one.
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
        QString fallas;
        // The boundary catches the exception, shows the message and returns false; Guardar itself
        // never returns, so fallas stays empty.
        EXPECT_FALSE(LimiteErrores::Ejecutar("DialogProduccion", "ButtonGrabar_Click", [&] { fallas = l.Guardar(); }));
        const QStringList textos = respondedor().Textos();
        ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos[0].startsWith(QString::fromUtf8(c.comienzo))) << textos[0].toStdString();
        EXPECT_EQ(Lotes(), QStringList{});
    }
}

TEST_F(ProduccionTest, TheDialogSavesByTouchAndShowsWhatIsOpen) {
    // One presentation of 6 gives two lines in the consultation, the parent with 6 and the
    // presentation itself; with the header that makes 3 rows.
    Lote("20100002", "SALSA X 6", 1);
    DialogProduccion d;
    d.resize(1024, 768);
    d.show();
    QApplication::processEvents();
    auto* consulta = d.findChild<FlexGridReport*>("fgrConsulta");
    ASSERT_EQ(consulta->rows(), 3);
    EXPECT_EQ(consulta->TextMatrix(1, 1), "SALSA");
    EXPECT_EQ(consulta->TextMatrix(1, 2), "6");
    EXPECT_EQ(consulta->TextMatrix(2, 1), "SALSA X 6");

    auto* grilla = d.findChild<QTableWidget*>("MSHFlexGrid");
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualItemRect(grilla->item(0, 1)).center());
    auto* caja = d.findChild<TextSearch*>("TextNombreInsumo");
    ASSERT_TRUE(caja->isVisible());
    // Emitting the signal takes the place of picking from the search list; the dialog answers by
    // showing the quantity box.
    emit caja->SelectOption({"20100003", "PAN", "Unidad", "80"});
    auto* cantidad = d.findChild<QLineEdit*>("TextCantidad");
    ASSERT_TRUE(cantidad->isVisible());
    QTest::keyClicks(cantidad, "2x.5");  // the letter is dropped, the point becomes a comma
    EXPECT_EQ(cantidad->text(), "2,5");
    // Return commits the quantity and appends the next empty line, so the grid grows to 2 rows.
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(grilla->rowCount(), 2);
    d.findChild<BtnGeneral*>("ButtonGrabar")->findChild<QAbstractButton*>()->click();
    EXPECT_EQ(Lotes().size(), 2);
    EXPECT_EQ(Lotes().last(), "20100003|PAN|2.5|200|ANA|Produccion|Abierto");
    ASSERT_EQ(respondedor().registros.size(), 1u);
    EXPECT_EQ(respondedor().registros[0].texto, "Registro completo");
    EXPECT_EQ(respondedor().registros[0].titulo, "CASA");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ProduccionTest, NothingOpenShowsOneEmptyLineAndASaveWithoutLinesWritesNothing) {
    DialogProduccion d;
    auto* consulta = d.findChild<FlexGridReport*>("fgrConsulta");
    ASSERT_EQ(consulta->rows(), 2);
    EXPECT_EQ(consulta->TextMatrix(1, 2), "0");
    d.Guardar();
    EXPECT_TRUE(Lotes().isEmpty());
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro completo"});
}

TEST_F(ProduccionTest, SavingNeedsTheRight) {
    DialogProduccion d;
    // The right is withdrawn after the dialog is built, so the save has to check it again and
    // cannot rely on the check made at opening.
    SesionConDerechos({});
    EXPECT_FALSE(DialogProduccion::PuedeAbrir());
    d.Guardar();
    EXPECT_TRUE(Lotes().isEmpty());
    EXPECT_FALSE(respondedor().Textos().contains("Registro completo"));
}

// Opened as the menu opens it (no size given), every column shows whole and the item box laid
// over a tapped name cell keeps its magnifier inside the window.
TEST_F(ProduccionTest, OpenedOnItsOwnItShowsEveryColumnAndTheMagnifier) {
    DialogProduccion d;
    d.show();
    QApplication::processEvents();
    auto* grilla = d.findChild<QTableWidget*>("MSHFlexGrid");
    int columnas = 0;
    // Adds up the visible columns except the name column; what is left of the viewport is the room
    // for the name, which must reach the minimum below.
    for (int c = 0; c < grilla->columnCount(); ++c)
        if (!grilla->isColumnHidden(c) && c != 1) columnas += grilla->columnWidth(c);
    EXPECT_GE(grilla->viewport()->width() - columnas, controles::Px(4500)) << d.width();
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualItemRect(grilla->item(0, 1)).center());
    QApplication::processEvents();
    auto* busca = d.findChild<TextSearch*>("TextNombreInsumo");
    ASSERT_TRUE(busca->isVisible());
    // The magnifier's position is relative to its own parent, so it is mapped to the dialog before
    // being compared with the dialog's rectangle.
    const QRect lupa(busca->Imagen->mapTo(&d, QPoint(0, 0)), busca->Imagen->size());
    EXPECT_TRUE(d.rect().contains(lupa)) << lupa.x() << "+" << lupa.width() << " in " << d.width();
    EXPECT_LE(d.frameGeometry().width(), 1024);
    EXPECT_LE(d.frameGeometry().height(), 768);    EXPECT_TRUE(GuardarEnPantallas(&d, "produccion-abierta"));
}

// Joins the production fixture with a size parameter, so the TEST_P body runs with the same
// session and items for each screen size.
class CapturaProduccion : public ProduccionTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaProduccion, ChoosingAnItem) {
    DialogProduccion d;
    d.resize(GetParam());
    d.show();
    QApplication::processEvents();
    auto* grilla = d.findChild<QTableWidget*>("MSHFlexGrid");
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualItemRect(grilla->item(0, 1)).center());
    QApplication::processEvents();
    // Compared as joined text rather than as a count, so a failure prints the problems found.
    EXPECT_EQ(ProblemasTactiles(&d, {grilla}).join(u'\n').toStdString(), "");
    // The size is part of the file name, as in produccion-1024x768.png, so one run's picture does
    // not overwrite the other's.
    EXPECT_TRUE(GuardarCaptura(&d, QString("produccion-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaProduccion, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
