// The outflows screen: it opens on the working day, unfolds an invoice's lines, prints the list
// and a payment's voucher, switches to the month of the day shown, marks the working date on the
// calendars, deletes through the error boundary naming the line, exports to the folder the user
// picks, opens from the cash office with its right, and its pictures at both screen sizes.
#include "PruebaDiario.h"
#include "fixtures/DiaMarcado.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"

#include "cashoffice/pantallas/FrmCaja.h"
#include "fixtures/EscritorioPrueba.h"
#include "platform/Escritorio.h"
#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "purchases/pantallas/FrmCCyGG.h"
#include "reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class FrmCCyGGTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        InstalarSesionEnBase();
        SesionConDerechos({"Consultar Saldo Caja", "Eliminar Compras y Gastos"}, 9, "Marta");
        captura = InstalarImpresoraCaptura();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        QuitarImpresoraCaptura();
        PruebaDiario::TearDown();
    }
    long long Diario(const QString& concepto, const QString& nombre, double valor, const QString& especie = "Efectivo",
                     const QString& factura = "0", const QString& detalle = "", const QString& mesero = "Ana") {
        return db()
            .Query("INSERT INTO ComanCyG (CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE, IDFACTURA, DETALLE, MESERO, CANTIDAD, "
                   "HORA, ESTADO, FECHA, IDMESA) VALUES (?, ?, ?, ?, ?, ?, ?, 1, '10:15:00', 'Cancelado', ?, '87') "
                   "RETURNING IDCOMANDA",
                   concepto, nombre, valor, especie, factura, detalle, mesero, QDate(2024, 3, 5))
            .Entero("IDCOMANDA");
    }
    // An invoice of two lines, a transfer and a supplier payment.
    void DiaTipico() {
        Diario("Compras y Gastos", "ARROZ", 11900, "Efectivo", "F-7", "Surtidor");
        Diario("Compras y Gastos", "SAL", 1100, "Efectivo", "F-7", "Surtidor");
        traslado = Diario("Traslado Efectivo", "ENTREGAR EFECTIVO", -50000);
        pago = Diario("Pago Proveedores", "Pago Proveedores", -40000, "Cheque", "F-1", "", "Surtidor 9001");
    }
    // The screen shown and activated, as the cash office opens it.
    static void Abrir(FrmCCyGG& s) {
        s.show();
        QApplication::setActiveWindow(&s);
        QApplication::processEvents();
        if (s.ConsolidadoDia != 1) s.Form_Activate();
    }
    static FlexGridReport* Grilla(FrmCCyGG& s) { return s.findChild<FlexGridReport*>("fgrComprasGastos"); }
    static QStringList Columna(FrmCCyGG& s, const QString& titulo) {
        QStringList l;
        for (int f = 1; f < Grilla(s)->rows(); ++f) l << Grilla(s)->TextMatrix(f, titulo);
        return l;
    }
    static int Fila(FrmCCyGG& s, const QString& titulo, const QString& texto) {
        for (int f = 1; f < Grilla(s)->rows(); ++f)
            if (Grilla(s)->TextMatrix(f, titulo) == texto) return f;
        return -1;
    }
    static QColor Fondo(FrmCCyGG& s, int fila, int col) {
        Grilla(s)->row(fila);
        Grilla(s)->Col(col);
        return Grilla(s)->CellBackColor();
    }
    std::shared_ptr<RegistroCaptura> captura;
    long long traslado = 0, pago = 0;
};

TEST_F(FrmCCyGGTest, OpensOnTheWorkingDay) {
    DiaTipico();
    FrmCCyGG s;
    EXPECT_EQ(s.windowTitle(), "Compras y Gastos");
    Abrir(s);
    EXPECT_EQ(s.ConsolidadoDia, 1);
    EXPECT_EQ(s.findChild<QLabel*>("LabelFecha")->text(), "05/03/2024");
    EXPECT_EQ(s.findChild<QCalendarWidget*>("MonthView1")->selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(Columna(s, "Producto").mid(0, 4), (QStringList{"Surtidor", "ARROZ", "SAL", "Total Compras y Gastos"}));
    // The colours of the rows by section, and the hidden lines of the invoice.
    EXPECT_EQ(Fondo(s, 1, 1), QColor(0, 255, 0));
    EXPECT_EQ(Fondo(s, 2, 1), QColor(255, 255, 255));
    EXPECT_EQ(Grilla(s)->RowHeight(2), 0);
    EXPECT_EQ(Fondo(s, Fila(s, "Producto", "ENTREGAR EFECTIVO"), 1), QColor(255, 0, 255));
    EXPECT_EQ(Fondo(s, Fila(s, "Producto", "Surtidor 9001"), 1), QColor(255, 255, 0));
}

// The calendars of the outflows and of the cash office mark the working date, whatever the
// computer's date and the language the machine starts in: after a night closing the working
// date is the computer's date and one, before one it may be the day before.
TEST_F(FrmCCyGGTest, TheCalendarsMarkTheWorkingDate) {
    const QDate hoy = QDate::currentDate();
    for (const QLocale& idioma : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        QLocale::setDefault(idioma);
        for (const QDate& dia : {QDate(2024, 3, 5), hoy.addDays(1), hoy.addDays(-1), hoy}) {
            Estado().FechaSistema = dia;
            Estado().FechaSistemaTexto = dia.toString("dd/MM/yyyy");
            const std::string caso = (idioma.name() + " " + dia.toString(Qt::ISODate)).toStdString();
            FrmCCyGG s;
            Abrir(s);
            auto* c = s.findChild<QCalendarWidget*>("MonthView1");
            EXPECT_EQ(c->selectedDate(), dia) << caso;
            EXPECT_EQ(DiaMarcado(c), DiaMarcado(dia)) << caso;
            // Back on the working date after another day was shown.
            s.MonthView1_DateClick(dia.addDays(-9));
            s.Command4_Click();
            EXPECT_EQ(DiaMarcado(c), DiaMarcado(dia)) << caso;

            FrmCaja f;
            f.show();
            f.Command6_Click();
            QApplication::processEvents();
            EXPECT_EQ(DiaMarcado(f.findChild<QCalendarWidget*>("MonthView1")), DiaMarcado(dia)) << "cash office " << caso;
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(FrmCCyGGTest, AClickOnTheInvoiceUnfoldsAndFoldsItsLinesPaintedGreen) {
    DiaTipico();
    FrmCCyGG s;
    Abrir(s);
    auto* g = Grilla(s);
    const int alto = g->RowHeight(1);
    ASSERT_GT(alto, 0);
    for (int vez = 0; vez < 2; ++vez) {
        g->PulsarCelda(1, 2);
        for (int f : {2, 3}) {
            EXPECT_EQ(g->RowHeight(f), vez == 0 ? alto : 0) << "row " << f << ", click " << vez + 1;
            EXPECT_EQ(Fondo(s, f, 1), QColor(0, 255, 0));
        }
    }
    // Another supplier's lines under the same number stay folded.
    Diario("Compras y Gastos", "CAFE", 500, "Efectivo", "F-7", "Otro");
    s.Command4_Click();
    int surtidor = -1;
    for (int f = 1; f < g->rows(); ++f)
        if (g->TextMatrix(f, "Detalle") == "Factura N° F-7" && g->TextMatrix(f, "Producto") == "Surtidor") surtidor = f;
    ASSERT_GT(surtidor, 0);
    g->PulsarCelda(surtidor, 2);
    EXPECT_GT(g->RowHeight(Fila(s, "Producto", "ARROZ")), 0);
    EXPECT_EQ(g->RowHeight(Fila(s, "Producto", "CAFE")), 0);
}

TEST_F(FrmCCyGGTest, TheImprimirCellPrintsThePaymentsVoucher) {
    DiaTipico();
    FrmCCyGG s;
    Abrir(s);
    const int fila = Fila(s, "Producto", "Surtidor 9001");
    ASSERT_GT(fila, 0);
    Grilla(s)->PulsarCelda(fila, 2);  // not on the word: nothing printed
    EXPECT_TRUE(captura->trabajos.empty());
    Grilla(s)->PulsarCelda(fila, 11);  // grid column of "Imprimir"
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->Texto().contains("TECERO: SURTIDOR 9001|")) << captura->Texto().toStdString();
    // On a past day the movement is the history's copy of the journal row, under a key of the
    // history that the open journal may hold for another row: the history's record is printed.
    db().Ejecutar("INSERT INTO CONGEN (IDCOMANDA, FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, ESPECIE, IDFACTURA, DETALLE, HORA, MESERO, "
                  "CANTIDAD, ESTADO) VALUES (?, ?, 'Pago Proveedores', 'Cuenta Por Cobrar', -4000, 'Efectivo', '0', "
                  "'Prestamo del socio', '08:00:00', 'Socio 4', 1, 'Cancelado')",
                  pago, QDate(2024, 3, 4));
    s.MonthView1_DateClick(QDate(2024, 3, 4));
    captura->trabajos.clear();
    const int socio = Fila(s, "Producto", "Socio 4");
    ASSERT_GT(socio, 0);
    Grilla(s)->PulsarCelda(socio, 11);
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->Texto().toUpper().contains("SOCIO 4")) << captura->Texto().toStdString();
    EXPECT_FALSE(captura->Texto().contains("SURTIDOR 9001")) << captura->Texto().toStdString();
}

// A station without any printer keeps the list as a PDF, as it keeps every report.
TEST_F(FrmCCyGGTest, WithoutAPrinterTheListIsKeptAsAPdf) {
    DiaTipico();
    QTemporaryDir carpeta;
    DocumentosPdf::FijarCarpeta(carpeta.path());
    DocumentosPdf::ReiniciarAviso();
    plataforma::InstalarDirectorioImpresoras([] { return QStringList{}; });
    struct Restaurar {
        ~Restaurar() { DocumentosPdf::FijarCarpeta({}); }
    } restaurar;
    FrmCCyGG s;
    Abrir(s);
    EXPECT_TRUE(s.CommandImprimir_Click());
    EXPECT_EQ(QDir(carpeta.path()).entryList({"egresos-*.pdf"}, QDir::Files).size(), 1) << QDir(carpeta.path()).entryList().join(' ').toStdString();
    EXPECT_TRUE(captura->trabajos.empty()) << "no printer took it";
}

TEST_F(FrmCCyGGTest, TheListPrintsEveryRowWithItsValueEndingInColumn42) {
    Reloj::Fijar(QDateTime(QDate(2024, 3, 7), QTime(8, 30, 5)));
    Diario("Compras y Gastos", "ARROZ BLANCO DE PRIMERA", 11900, "Efectivo", "F-7", "Surtidor");
    Diario("Traslado Efectivo", "ENTREGAR EFECTIVO", -1234567890);
    Diario("Traslado Efectivo", "RECIBIR EFECTIVO", 5);
    FrmCCyGG s;
    Abrir(s);
    ASSERT_TRUE(s.CommandImprimir_Click());
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QStringList lineas = captura->Texto().split('\n');
    const QStringList esperadas = {
        "Relacion de Egresos|",
        "Impreso el dia  " + QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat) + "|",
        "hora  08:30:05|",
        "===================================|",
        "1    Surtidor                       11.900|",
        "1    ARROZ BLANCO DE PR             11.900|",
        "1    Total Compras y Ga             11.900|",
        "|",
        "0    Valor Neto Descuen|",
        "|",
        // Too long to end in column 42: it starts where the previous value did (37), and the
        // total after the one-digit value starts in 42.
        "1    ENTREGAR EFECTIVO              -1.234.567.890|",
        "1    RECIBIR EFECTIVO                    5|",
        "2    Valor Neto Traslad                  -1.234.567.885|",
        "|",
        "0    Valor Neto Pago Pr|",
        "|",
        "0    Valor Neto Pagos T|",
        "|",
        "===================================|",
        "Impreso el dia  " + QLocale::system().toString(QDate(2024, 3, 7), QLocale::ShortFormat) + "|",
        "hora  08:30:05|",
    };
    const int inicio = static_cast<int>(lineas.indexOf("Relacion de Egresos|"));
    ASSERT_GE(inicio, 0) << captura->Texto().toStdString();
    QStringList impresas = lineas.mid(inicio, esperadas.size());
    for (QString& l : impresas) l.replace(QRegularExpression(" +\\|$"), "|");
    EXPECT_EQ(impresas, esperadas) << captura->Texto().toStdString();
}

TEST_F(FrmCCyGGTest, TheMonthButtonTakesTheMonthOfTheDayShown) {
    db().Ejecutar("INSERT INTO CONGEN (FECHA, CONCEPTO, NOMBREPRODUCTO, VALOR, CANTIDAD) VALUES (?, 'Compras y Gastos', 'HARINA', 700, 1)",
                  QDate(2024, 2, 10));
    FrmCCyGG s;
    Abrir(s);
    s.findChild<QCalendarWidget*>("MonthView1")->setSelectedDate(QDate(2024, 2, 10));
    s.MonthView1_DateClick(QDate(2024, 2, 10));
    EXPECT_EQ(s.findChild<QLabel*>("LabelFecha")->text(), "10/02/2024");
    s.Command1_Click();
    EXPECT_EQ(s.MesConsolidado, 2);
    EXPECT_EQ(s.AnoConsolidado, 2024);
    EXPECT_EQ(s.ConsolidadoDia, 0);
    EXPECT_EQ(Grilla(s)->TextMatrix(1, "Producto"), "HARINA");
    EXPECT_EQ(Grilla(s)->NombreArchivo, "Consolidado de Egresos mes 2");
    // A double-click on the month deletes nothing and brings back the working day.
    Grilla(s)->DobleClicCelda(1, 2);
    EXPECT_EQ(s.ConsolidadoDia, 1);
    EXPECT_EQ(s.findChild<QLabel*>("LabelFecha")->text(), "05/03/2024");
    EXPECT_TRUE(respondedor().registros.empty());
}

TEST_F(FrmCCyGGTest, ADoubleClickDeletesThroughTheErrorBoundary) {
    DiaTipico();
    FrmCCyGG s;
    Abrir(s);
    // A refused write: the action fails as a whole with a message, and the screen goes on.
    RechazarEscrituras("ComanCyG", "DELETE");
    respondedor().respuestas = {true, static_cast<int>(RespuestaMensaje::Aceptar)};
    Grilla(s)->DobleClicCelda(Fila(s, "Producto", "ENTREGAR EFECTIVO"), 2);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE IDCOMANDA = ?", traslado), "1");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM COMUNICACIONES"), "0");
    ASSERT_EQ(respondedor().registros.size(), 2u);
    EXPECT_TRUE(respondedor().registros[1].texto.contains("se guardó nada")) << respondedor().registros[1].texto.toStdString();
    EXPECT_TRUE(s.isVisible());
}

TEST_F(FrmCCyGGTest, ADoubleClickDeletesTheTransferAndShowsTheDayAgain) {
    DiaTipico();
    FrmCCyGG s;
    Abrir(s);
    respondedor().respuestas = {true, static_cast<int>(RespuestaMensaje::Aceptar)};
    Grilla(s)->DobleClicCelda(Fila(s, "Producto", "ENTREGAR EFECTIVO"), 2);
    EXPECT_EQ(respondedor().Textos(), (QStringList{"Esta seguro que desea eliminar este registro\nENTREGAR EFECTIVO, valor -50.000",
                                                   "Borrado Transaccion de Caja\nENTREGAR EFECTIVO, valor -50.000"}));
    EXPECT_EQ(respondedor().registros[0].titulo, "Eliminacion de Registro");
    EXPECT_EQ(respondedor().registros[1].titulo, "Registro Eliminado");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE IDCOMANDA = ?", traslado), "0");
    EXPECT_EQ(Fila(s, "Producto", "ENTREGAR EFECTIVO"), -1);
    EXPECT_EQ(s.ConsolidadoDia, 1);
    // The supplier payment is refused.
    respondedor().registros.clear();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    Grilla(s)->DobleClicCelda(Fila(s, "Producto", "Surtidor 9001"), 2);
    EXPECT_EQ(respondedor().Textos(), QStringList{"No es posible eliminar este registro"});
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE IDCOMANDA = ?", pago), "1");
}

// The question and the word after it name the line double-clicked; a no, a row that names no
// movement and a user without the right delete nothing, and the working day is shown again.
TEST_F(FrmCCyGGTest, ADoubleClickNamesTheLineItWouldDelete) {
    struct Caso {
        const char* nombre;
        bool derecho;
        const char* producto;  // the row double-clicked
        ListaRespuestas respuestas;
        QStringList mensajes;
        bool borrada;
    };
    const QString pregunta = "Esta seguro que desea eliminar este registro";
    const std::vector<Caso> casos = {
        {"answered no", true, "ENTREGAR EFECTIVO", {false},
         {pregunta + "\nENTREGAR EFECTIVO, valor -50.000"}, false},
        {"without the right: silent", false, "ENTREGAR EFECTIVO", {}, {}, false},
        {"a total row", true, "Total Compras y Gastos", {true, static_cast<int>(RespuestaMensaje::Aceptar)},
         {pregunta, "Registro no eliminado"}, false},
        {"a purchase line", true, "ARROZ", {true, static_cast<int>(RespuestaMensaje::Aceptar)},
         {pregunta + "\nARROZ (Surtidor), valor 11.900", "Borrado Transaccion de Caja\nARROZ (Surtidor), valor 11.900"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db().Ejecutar("DELETE FROM ComanCyG");
        DiaTipico();
        const long long arroz = Texto("SELECT IDCOMANDA FROM ComanCyG WHERE NOMBREPRODUCTO = 'ARROZ'").toLongLong();
        if (c.derecho)
            SesionConDerechos({"Consultar Saldo Caja", "Eliminar Compras y Gastos"}, 9, "Marta");
        else
            SesionConDerechos({"Consultar Saldo Caja"}, 9, "Marta");
        FrmCCyGG s;
        Abrir(s);
        const int fila = Fila(s, "Producto", c.producto);
        ASSERT_GT(fila, 0);
        const long long id = QString(c.producto) == "ARROZ" ? arroz : traslado;
        respondedor().registros.clear();
        respondedor().respuestas = c.respuestas;
        Grilla(s)->DobleClicCelda(fila, 2);
        EXPECT_EQ(respondedor().Textos(), c.mensajes);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG WHERE IDCOMANDA = ?", id), c.borrada ? "0" : "1");
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM ComanCyG"), c.borrada ? "3" : "4");
        EXPECT_EQ(s.ConsolidadoDia, 1);
        EXPECT_EQ(s.findChild<QLabel*>("LabelFecha")->text(), "05/03/2024");
    }
}

TEST_F(FrmCCyGGTest, TheExportGoesToTheChosenFolderUnderItsTitle) {
    auto escritorio = std::make_shared<EscritorioPrueba>();
    plataforma::InstalarEscritorio(escritorio);
    DiaTipico();
    FrmCCyGG s;
    Abrir(s);
    QTemporaryDir carpeta;
    int preguntas = 0;
    QString respuesta;
    s.ElegirCarpeta = [&] {
        ++preguntas;
        return respuesta;
    };
    // Cancelled: nothing written.
    Grilla(s)->ExportarExcel();
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(escritorio->abiertos.isEmpty());
    respuesta = carpeta.path();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    Grilla(s)->ExportarExcel();
    ASSERT_EQ(escritorio->abiertos.size(), 1);
    EXPECT_EQ(QFileInfo(escritorio->abiertos[0]).absolutePath(), QFileInfo(carpeta.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(escritorio->abiertos[0]));
    EXPECT_EQ(Grilla(s)->NombreArchivo, "Compras, gastos y egresos 05/03/2024");
}

// The cash office's figure "Egresos": shown with the cash figures, it opens the screen modally
// and checks the right when pressed.
TEST_F(FrmCCyGGTest, TheCashOfficeFigureOpensTheScreenWithTheRight) {
    Diario("Compras y Gastos", "ARROZ", 11900, "Efectivo", "F-7", "Surtidor");
    QString abierta;
    const auto cerrarModal = [&abierta] {
        QTimer::singleShot(0, [&abierta] {
            if (auto* w = QApplication::activeModalWidget()) {
                abierta = w->objectName();
                w->close();
            }
        });
    };
    FrmCaja f;
    f.Lblfact_MouseMove();
    auto* boton = f.findChild<QPushButton*>("CmdCyG");
    ASSERT_TRUE(boton);
    EXPECT_TRUE(boton->isVisibleTo(&f));
    EXPECT_EQ(boton->text(), "11.900");
    cerrarModal();
    boton->click();
    EXPECT_EQ(abierta, "FrmCCyGG");
    // The right taken away after the figure was shown: refused at the press.
    abierta.clear();
    respondedor().registros.clear();
    SesionConDerechos({});
    cerrarModal();
    boton->click();
    QApplication::processEvents();
    EXPECT_EQ(abierta, "");
    EXPECT_EQ(respondedor().registros.size(), 1u);
}

class CapturaCCyGG : public FrmCCyGGTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCCyGG, DiaConTodasLasSecciones) {
    DiaTipico();
    Diario("Descuentos en Ventas", "Descuentos en Ventas", 2500, "Efectivo", "77", "Fact N° 77");
    Diario("Pago Proveedores", "Cuenta Por Pagar", 15000, "Efectivo", "0", "Arriendo", "Dueño 12");
    FrmCCyGG s;
    s.resize(GetParam());
    Abrir(s);
    Grilla(s)->PulsarCelda(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&s, {Grilla(s), s.findChild<QCalendarWidget*>("MonthView1")}).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&s, QString("egresos-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCCyGG, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
