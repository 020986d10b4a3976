// The list of corrections: a range of working dates, both ends included, its rows coloured by
// kind, the workbook title, and the print of the rows shown.
#include "fixtures/Fixtures.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "session/SesionPrueba.h"
#include "session/RevisionTactil.h"

#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "cashoffice/pantallas/FrmCorrecciones.h"
#include "orders/EliminacionComandas.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QStringList>
#include <vector>
#include <memory>

namespace {

// Drives the real form against the test database: rows go straight into CORRECCIONES, the range is
// set through the form's own widgets, and the result is read back from the grid or from the
// captured print. The working date and the session are fixed before a form is built.
class FrmCorreccionesTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // The opening range is expected to be this date, so the results don't depend on the day
        // the tests run.
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        // Marta is also the name expected under Responsable when a test deletes lines itself.
        SesionConDerechos({"Consultar Saldo Caja"}, 9, "Marta");
        captura = InstalarImpresoraCaptura();
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        QuitarImpresoraCaptura();
        PruebaConBase::TearDown();
    }
    // Only date, product and kind vary. The fixed values come back in the print test: table 8,
    // quantity 1, Pedro, Marta, 11:00:00 and 11:05:00.
    void Correccion(const QDate& fecha, const QString& producto, const QString& estado) {
        db().Ejecutar("INSERT INTO CORRECCIONES (IDCOMANDA, IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, ESTADO, MESERO, "
                      "RESPONSABLE, HORACORREC, IDFACTURA) VALUES (NULL, '8', ?, 1, 5000, ?, '11:00:00', ?, 'Pedro', 'Marta', "
                      "'11:05:00', 345)",
                      producto, fecha, estado);
    }
    // Setting the dates is not enough: the click runs the query, and callers read the grid
    // straight after it. The widgets are found by object name, so renaming one in the form makes
    // findChild return null here.
    static void Rango(FrmCorrecciones& s, const QDate& desde, const QDate& hasta) {
        s.findChild<QDateEdit*>("dtpFechaInicial")->setDate(desde);
        s.findChild<QDateEdit*>("dtpFechaFinal")->setDate(hasta);
        s.findChild<QPushButton*>("Command1")->click();
    }
    static FlexGridReport* Grilla(FrmCorrecciones& s) { return s.findChild<FlexGridReport*>("MSHFlexGrid1"); }
    // Starts at row 1 because row 0 holds the titles; a grid with headers alone gives an empty
    // list.
    static QStringList Columna(FrmCorrecciones& s, const QString& titulo) {
        QStringList l;
        for (int f = 1; f < Grilla(s)->rows(); ++f) l << Grilla(s)->TextMatrix(f, titulo);
        return l;
    }
    std::shared_ptr<RegistroCaptura> captura;
};

TEST_F(FrmCorreccionesTest, OpensOnTheWorkingDateWithAnEmptyList) {
    FrmCorrecciones s;
    EXPECT_EQ(s.findChild<QDateEdit*>("dtpFechaInicial")->date(), QDate(2024, 3, 5));
    EXPECT_EQ(s.findChild<QDateEdit*>("dtpFechaFinal")->date(), QDate(2024, 3, 5));
    // Before the first query the grid may have a header row or none; what matters is that it has
    // no data row.
    EXPECT_LE(Grilla(s)->rows(), 1);
    // A range without corrections: the twelve headers and no row.
    Rango(s, QDate(2024, 3, 1), QDate(2024, 3, 5));
    ASSERT_EQ(Grilla(s)->rows(), 1);
    QStringList titulos;
    for (int c = 0; c < 12; ++c) titulos << Grilla(s)->TextMatrix(0, c);
    EXPECT_EQ(titulos, (QStringList{"id", "Nombre", "Mesa", "Cantidad", "Valor", "IdFactura", "Cajero", "Responsable", "hora",
                                    "Hora RV.", "Concepto", "Fecha"}));
}

TEST_F(FrmCorreccionesTest, ARangeListsItsDaysOnlyBothEndsIncluded) {
    // The outer rows lie one day beyond each end. 2024 is a leap year, so 29 February is the day
    // before 1 March.
    Correccion(QDate(2024, 2, 29), "Antes", "Factura Anulada");
    Correccion(QDate(2024, 3, 1), "Primero", "Factura Anulada");
    Correccion(QDate(2024, 3, 5), "Ultimo", "Enviado Cortesia");
    Correccion(QDate(2024, 3, 6), "Despues", "Factura Anulada");
    // Set before the form is built and kept until the query has run. If a date passed through
    // month-first text, 1 March could be read as 3 January and the wrong rows would be listed.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // month first: must not matter
    FrmCorrecciones s;
    Rango(s, QDate(2024, 3, 1), QDate(2024, 3, 5));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Columna(s, "Nombre"), (QStringList{"Primero", "Ultimo"}));
    EXPECT_EQ(Columna(s, "Fecha"), (QStringList{"01/03/2024", "05/03/2024"}));
    EXPECT_EQ(Columna(s, "Concepto"), (QStringList{"Factura Anulada", "Enviado Cortesia"}));
    // The title follows the system locale, not the default one changed above, so the expected text
    // is built the same way.
    EXPECT_EQ(s.TituloExportacion(), "Lista correcciones del " + QLocale::system().toString(QDate(2024, 3, 1), QLocale::ShortFormat) +
                                         " a la " + QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
}

TEST_F(FrmCorreccionesTest, EachKindHasItsColour) {
    struct Caso { const char* estado; QColor color; };
    // Taken from the palette because the fallback colour depends on the running style.
    const QColor otros = QApplication::palette().color(QPalette::Window);
    // The match is exact: "Justificacion - Factura Anulada" contains another kind yet has its own
    // colour, and the lower-case "factura anulada" gets the fallback, as does an empty kind.
    for (const Caso& c : std::vector<Caso>{{"Enviado Cortesia", QColor(224, 224, 224)},
                                           {"Factura Anulada", QColor(255, 255, 128)},
                                           {"Justificacion - Factura Anulada", QColor(192, 192, 0)},
                                           {"Comandas", otros},
                                           {"", otros},
                                           {"factura anulada", otros}})
        EXPECT_EQ(FrmCorrecciones::ColorFila(c.estado), c.color) << c.estado;
}

TEST_F(FrmCorreccionesTest, DeletedLinesShowHowEachViewLoggedThem) {
    // Inserts a pending order line and returns its generated id, which the deletion needs and the
    // id column is checked against.
    const auto linea = [&](const char* producto) {
        return db()
            .Query("INSERT INTO Comandas (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, HORA, MESERO, ESTADO) "
                   "VALUES ('4', ?, -1, 900, ?, '09:00:00', 'Pedro', 'Pendiente') RETURNING IDCOMANDA",
                   producto, QDate(2024, 3, 5))
            .Entero("IDCOMANDA");
    };
    const qint64 lista = linea("Lista"), registro = linea("Registro");
    // The same deletion leaves different traces: Via::Lista gives a blank id and the concept
    // "Comandas", Via::Registro keeps the id and leaves the concept blank.
    ASSERT_TRUE(EliminacionComandas().Eliminar(lista, EliminacionComandas::Via::Lista));
    ASSERT_TRUE(EliminacionComandas().Eliminar(registro, EliminacionComandas::Via::Registro));
    FrmCorrecciones s;
    Rango(s, QDate(2024, 3, 5), QDate(2024, 3, 5));
    EXPECT_EQ(Columna(s, "Nombre"), (QStringList{"Lista", "Registro"}));
    EXPECT_EQ(Columna(s, "id"), (QStringList{"", QString::number(registro)}));
    EXPECT_EQ(Columna(s, "Concepto"), (QStringList{"Comandas", ""}));
    EXPECT_EQ(Columna(s, "Responsable"), (QStringList{"Marta", "Marta"}));
}

TEST_F(FrmCorreccionesTest, ThePrintCarriesEveryRowShown) {
    // Two days after the working date, so "7/3/2024" in the heading can only come from the clock,
    // not from the range.
    Reloj::Fijar(QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    FrmCorrecciones s;
    Rango(s, QDate(2024, 3, 5), QDate(2024, 3, 5));
    ASSERT_TRUE(s.ImprimirLista());
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString vacio = captura->Texto();
    EXPECT_TRUE(vacio.contains("Fecha: 7/3/2024|")) << vacio.toStdString();
    EXPECT_FALSE(vacio.contains("Nombre: ")) << "an empty list prints the heading only";
    Correccion(QDate(2024, 3, 5), "Bandeja", "Factura Anulada");
    // Drops the first job so the text read next belongs to the second print alone. The range is
    // then queried again to bring the new row into the grid.
    captura->trabajos.clear();
    Rango(s, QDate(2024, 3, 5), QDate(2024, 3, 5));
    ASSERT_TRUE(s.ImprimirLista());
    const QString t = captura->Texto();
    // The closing bar pins the end of each piece: "Cant.: 1|" would not match a quantity of 10.
    for (const char* linea : {"Nombre: Bandeja|", "Mesa: 8 / Cant.: 1|", "Res.: Marta|", " Caj.: Pedro  [Factura Anulada]|",
                              "H.: 11:00:00 / H. RV: 11:05:00|", "__________________________________|",
                              "************************************************|"})
        EXPECT_TRUE(t.contains(linea)) << linea << "\n" << t.toStdString();
}

// The cash office's button: shown with the cash figures, it opens the list modally and checks
// the right when pressed.
TEST_F(FrmCorreccionesTest, TheCashOfficeButtonOpensTheListWithTheRight) {
    QString abierta;
    // Must be called before the click, which blocks while the dialog is open. The zero timer fires
    // inside the dialog's own event loop, notes the window's name and closes it, letting the click
    // return.
    const auto cerrarModal = [&abierta] {
        QTimer::singleShot(0, [&abierta] {
            if (auto* w = QApplication::activeModalWidget()) {
                abierta = w->objectName();
                w->close();
            }
        });
    };
    SesionConDerechos({});
    {
        FrmCaja f;
        f.Lblfact_MouseMove();
        // isVisibleTo answers for the button relative to its form, so the form itself need not be
        // shown.
        EXPECT_FALSE(f.findChild<QWidget*>("CmdCorrecciones")->isVisibleTo(&f));
    }
    SesionConDerechos({"Consultar Saldo Caja"});
    FrmCaja f;
    f.Lblfact_MouseMove();
    auto* boton = f.findChild<QPushButton*>("CmdCorrecciones");
    EXPECT_TRUE(boton->isVisibleTo(&f));
    EXPECT_EQ(boton->text(), QString(" Correcciones"));
    cerrarModal();
    boton->click();
    EXPECT_EQ(abierta, QString("FrmCorrecciones"));
    // The right taken away after the button was shown: refused at the press.
    abierta.clear();
    respondedor().registros.clear();
    // The form stays the same and its button is still there; only the session changes, so the
    // refusal has to come from the click.
    SesionConDerechos({});
    cerrarModal();
    boton->click();
    // A refused click opens no dialog loop, so the timer is still pending. It runs here, while the
    // variable it refers to is alive.
    QApplication::processEvents();  // the closer finds nothing to close
    EXPECT_EQ(abierta, QString());
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

class CapturaCorrecciones : public FrmCorreccionesTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCorrecciones, ListaConTiposDeFila) {
    // One row of each coloured kind, plus "Comandas" for the fallback colour.
    for (const char* e : {"Enviado Cortesia", "Factura Anulada", "Justificacion - Factura Anulada", "Comandas"})
        Correccion(QDate(2024, 3, 5), "Bandeja Paisa", e);
    FrmCorrecciones s;
    s.resize(GetParam());
    s.show();
    Rango(s, QDate(2024, 3, 5), QDate(2024, 3, 5));
    // Lets pending layout and paint events run before the widgets are measured and the image is
    // saved.
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&s, {Grilla(s)}).join(u'\n').toStdString(), "");
    // The size is part of the name, as in correcciones-1024x768.png, so the runs don't overwrite
    // each other's image.
    EXPECT_TRUE(GuardarCaptura(&s, QString("correcciones-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCorrecciones, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
