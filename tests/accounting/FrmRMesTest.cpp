// The accounting screen driven as a user does: sections and their menus, the statements and
// the drill-down into an account, the calendar and the day's voucher, the month close with
// its question and rights, the search box, the workbook export, and pictures at two sizes.
#include "PruebaContabilidad.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"

#include "accounting/FrmRMes.h"
#include "autoaccounting/ContabilidadCaja.h"
#include "base/EstadoCompartido.h"
#include "cashoffice/CierreCompleto.h"
#include "fixtures/BaseNueva.h"
#include "fixtures/DiaNegocio.h"
#include "reservations/DAO_Reservas.h"
#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Reloj.h"
#include "chart/PanelesRMes.h"
#include "fixtures/EscritorioPrueba.h"
#include "platform/Escritorio.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"
#include "session/clsUsuario.h"

#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QProgressBar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QStringList>
#include <map>
#include <vector>
#include <memory>

namespace {

const QString kCierreRMes = QString::fromLatin1(kSaldoAlCierre);
const QColor kSombra(0x80, 0xFF, 0x80);

class PantallaRMes : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad"});
        EstadoPantallaRMes() = EstadoRMes{};
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        PrimeraConfiguracion().NombreEstablecimiento = "RESTAURANTE EL PORTAL";
        PrimeraConfiguracion().ActividadEconomica = "EXPENDIO DE COMIDAS";
        PrimeraConfiguracion().Nit = "NIT";
        PrimeraConfiguracion().NumeroIdentificacion = "900.123.456-7";
        CuentasContables(db(), {{1, "ACTIVO"}, {11, "DISPONIBLE"}, {1105, "CAJA"}, {110505, "CAJA GENERAL"},
                                {110505001, "CAJA PRINCIPAL"}, {4, "INGRESOS"}, {41, "OPERACIONALES"}, {4135, "COMERCIO"}});
        escritorio = std::make_shared<EscritorioPrueba>();
        plataforma::InstalarEscritorio(escritorio);
        captura = InstalarImpresoraCaptura();
        FrmRMes::CarpetaExportacion() = [this] { return dir_.path(); };
        f = std::make_unique<FrmRMes>();
        f->resize(1366, 768);
        f->show();
        f->Activar();
    }
    void TearDown() override {
        f.reset();
        plataforma::InstalarEscritorio(nullptr);
        QuitarImpresoraCaptura();
        panelesrmes::Limpiar();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    QTableWidget* menu() { return f->findChild<QTableWidget*>("mshMEnuPrincipal"); }
    QStringList entradas() {
        QStringList l;
        for (int i = 0; i < menu()->rowCount(); ++i) l << menu()->item(i, 0)->text();
        return l;
    }
    void Asientos() {
        Linea(db(), QDate(2024, 1, 10), 110505001, "Venta enero", 1000, 0);
        Linea(db(), QDate(2024, 1, 10), 413505001, "Venta enero", 0, 1000);
        Linea(db(), QDate(2024, 2, 12), 110505001, "Venta febrero", 2500000, 0);
        Linea(db(), QDate(2024, 2, 12), 413505001, "Venta febrero", 0, 2500000);
    }
    std::shared_ptr<EscritorioPrueba> escritorio;
    std::shared_ptr<RegistroCaptura> captura;
    std::unique_ptr<FrmRMes> f;
};

TEST_F(PantallaRMes, EveryActivationSetsThePeriodToTheMonthBeforeTheWorkingMonth) {
    const std::vector<std::tuple<QDate, QDate, QString>> casos = {{QDate(2024, 3, 1), QDate(2024, 2, 29), " de Febrero"},
                                                                   {QDate(2024, 1, 15), QDate(2023, 12, 31), " de Diciembre"},
                                                                   {QDate(2024, 4, 1), QDate(2024, 3, 31), " de Marzo"}};
    for (const auto& [sistema, periodo, texto] : casos) {
        FechaDeTrabajo().FechaSistema = sistema;
        f->Activar();
        EXPECT_EQ(f->estado().FechaPeriodo, periodo);
        EXPECT_EQ(f->estado().TextoMesPeriodo, texto);
    }
}

TEST_F(PantallaRMes, SectionMenusOpenUnderTheirButtonAndFollowTheArrows) {
    f->msgPrincipal()->Cols(2);
    f->msgPrincipal()->AddItem("a\tb");
    f->findChild<QPushButton*>("Command1")->click();
    ASSERT_TRUE(menu()->isVisible());
    EXPECT_EQ(entradas().size(), 14);
    EXPECT_EQ(entradas().first(), "Comprobantes");
    EXPECT_EQ(f->msgPrincipal()->rows(), 0) << "opening a menu empties the grids";
    struct Paso {
        int tecla;
        int seccion, fila;
    };
    // From "Informes": Left goes to "Cierre", Right back; Up on row 0 takes the last entry.
    const Paso pasos[] = {{Qt::Key_Left, 6, 0}, {Qt::Key_Up, 6, 1}, {Qt::Key_Down, 6, 0}, {Qt::Key_Right, 1, 0},
                          {Qt::Key_Up, 1, 13}, {Qt::Key_Down, 1, 0}, {Qt::Key_Right, 2, 0}};
    for (const auto& p : pasos) {
        QTest::keyClick(menu(), static_cast<Qt::Key>(p.tecla));
        EXPECT_EQ(f->estado().Seccion, p.seccion);
        EXPECT_EQ(f->estado().FilaMenu, p.fila);
        EXPECT_EQ(menu()->item(p.fila, 0)->background().color(), QColor(0, 255, 255));
    }
    EXPECT_EQ(entradas(), QStringList({"Comprobante Diario", "Giro de Cheques"}));
    f->findChild<QPushButton*>("Command8")->click();
    QTest::keyClick(menu(), Qt::Key_Left);
    EXPECT_EQ(f->estado().Seccion, 8) << "Left in Configuracion rebuilds its menu";
    EXPECT_EQ(entradas(), QStringList({"Crear Una Cuenta", "Comprobante Diario"}));
    // "Presupuesto": every entry only closes the menu.
    f->findChild<QPushButton*>("Command4")->click();
    EXPECT_EQ(f->estado().TipoListado, 4);
    f->ElegirEntrada(2);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_TRUE(respondedor().Textos().isEmpty());
}

TEST_F(PantallaRMes, PanelsOfOtherModulesAreShownByNameAndDisableTheSections) {
    panelesrmes::RegistrarPanel("FrmTercero", [](QWidget* p) { return new QLabel("registro", p); });
    f->findChild<QPushButton*>("Command3")->click();
    f->ElegirEntrada(0);
    auto* registro = f->findChild<QLabel*>("FrmTercero");
    ASSERT_NE(registro, nullptr);
    EXPECT_TRUE(registro->isVisible());
    EXPECT_FALSE(f->findChild<QPushButton*>("Command1")->isEnabled());
    registro->hide();  // the panel closes itself
    EXPECT_TRUE(f->findChild<QPushButton*>("Command1")->isEnabled());
    // A panel nobody registered: a note in its place.
    f->MostrarPanel("FrameTercero");
    auto* nota = f->findChild<QLabel*>("FrameTercero");
    ASSERT_NE(nota, nullptr);
    EXPECT_FALSE(nota->text().isEmpty());
    // Menu-bar actions of other modules run through the boundary.
    QStringList corridas;
    panelesrmes::RegistrarAccion("Automatico", "Comprobante del Dia", [&](QWidget* w) { corridas << w->objectName(); });
    QMenu* automatico = f->menuBar()->findChild<QMenu*>("mnuAutomatico");
    ASSERT_NE(automatico, nullptr);
    emit automatico->aboutToShow();
    ASSERT_EQ(automatico->actions().size(), 1);
    automatico->actions().first()->trigger();
    EXPECT_EQ(corridas, QStringList({"FrmRMes"}));
}

TEST_F(PantallaRMes, SombrearFilasShadesRowsOneThreeFive) {
    struct Caso {
        int filas, contador;
        QList<int> sombreadas;
    };
    for (const auto& c : {Caso{1, 1, {}}, Caso{6, 7, {1, 3, 5}}, Caso{5, 5, {1, 3}}}) {
        auto* g = f->msgPrincipal();
        g->Limpiar();
        g->Cols(3);
        for (int i = 1; i < c.filas; ++i) g->AddItem("a\tb\tc");
        f->SombrearFilas();
        EXPECT_EQ(f->estado().Contador, c.contador);
        for (int r = 1; r < c.filas; ++r)
            for (int col = 0; col < 3; ++col) {
                g->row(r);
                g->Col(col);
                EXPECT_EQ(g->CellBackColor() == kSombra, c.sombreadas.contains(r)) << c.filas << " " << r << " " << col;
            }
    }
}

// The month close asks first, needs the right to change the ledger, and reports success
// only when it wrote.
TEST_F(PantallaRMes, MonthCloseAsksAndNeedsTheRight) {
    Asientos();
    Linea(db(), QDate(2024, 3, 2), 110505001, "Marzo", 7, 0);  // the open month
    const QStringList antes = FotoKonta(db());
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    f->findChild<QPushButton*>("Command6")->click();
    f->ElegirEntrada(0);
    EXPECT_EQ(FotoKonta(db()), antes);
    EXPECT_TRUE(respondedor().Textos().last().startsWith("¿Cerrar los meses de Enero a Febrero de 2024?"));

    respondedor().registros.clear();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    f->findChild<QMenuBar*>()->findChild<QAction*>("mnuCierreMensual")->trigger();
    EXPECT_EQ(FilasCierre(db()).size(), 4u) << "January and February; March is open";
    EXPECT_EQ(db().Query("SELECT COUNT(*) AS N FROM Konta WHERE FECHA > ?", QDate(2024, 3, 5)).Entero("N"), 0) << "no row dated ahead";
    EXPECT_EQ(respondedor().Textos().last(), "El Proceso de Cierre ha concluido ");
    EXPECT_EQ(f->estado().FechaPeriodo, QDate(2024, 3, 5));

    SesionConDerechos({"Registrar Contabilidad"});
    respondedor().registros.clear();
    Linea(db(), QDate(2024, 3, 1), 110505001, "Marzo", 5, 0);
    f->CerrarMes();
    EXPECT_EQ(respondedor().Textos(), QStringList({DerechosPantalla::TextoSinDerecho()}));
    EXPECT_EQ(FilasCierre(db()).size(), 4u);
    SesionConDerechos({});
    respondedor().registros.clear();
    f->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList({DerechosPantalla::TextoSinDerecho()})) << "every action checks";
}

// The close names and takes the months that have ended by the working date.
TEST(LogicaCierreMes, TheMonthsThatHaveEnded) {
    const struct {
        QDate hoy, ultimo;
        const char* meses;
    } casos[] = {
        {QDate(2026, 12, 17), QDate(2026, 11, 30), "los meses de Enero a Noviembre de 2026"},
        {QDate(2024, 2, 10), QDate(2024, 1, 31), "el mes de Enero de 2024"},
        {QDate(2024, 3, 1), QDate(2024, 2, 29), "los meses de Enero a Febrero de 2024"},
        {QDate(2027, 1, 5), QDate(2026, 12, 31), "los meses de Enero a Diciembre de 2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hoy.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LogicaRMes::UltimoDiaCerrable(c.hoy), c.ultimo);
        EXPECT_EQ(LogicaRMes::MesesCierre(c.hoy), QString::fromUtf8(c.meses));
    }
}

// A failure inside the close is reported by the boundary; no success message, ledger unchanged.
TEST_F(PantallaRMes, AFailedCloseIsReportedAndLeavesTheLedger) {
    Asientos();
    const QStringList antes = FotoKonta(db());
    RechazarEscrituras("Konta", "INSERT", "NEW.CODIGO = 413505001");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    f->findChild<QMenuBar*>()->findChild<QAction*>("mnuCierreMensual")->trigger();
    EXPECT_EQ(FotoKonta(db()), antes);
    EXPECT_FALSE(respondedor().Textos().contains("El Proceso de Cierre ha concluido "));
    EXPECT_GE(respondedor().Textos().size(), 2);
    EXPECT_FALSE(f->findChild<QProgressBar*>("ProgressBar1")->isVisible());
}

// The trial balance, a click on a month cell, and "Generar Tabla" read back by an
// independent reader: every amount a number equal to the grid's.
TEST_F(PantallaRMes, StatementDrillDownAndWorkbookExport) {
    Asientos();
    DAO_Konta().CerrarMesesAnio(QDate(2024, 3, 5));
    f->BalanceComprobacion();
    auto* g = f->msgPrincipal();
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 0), "110505001");
    EXPECT_EQ(g->TextMatrix(1, 1), "CAJA PRINCIPAL");
    EXPECT_EQ(g->TextMatrix(1, 2), "2.501.000");
    EXPECT_EQ(g->TextMatrix(2, 1), "COMERCIO");
    EXPECT_EQ(g->TextMatrix(3, 2), "Suma en Ceros");
    EXPECT_TRUE(f->findChild<QLabel*>("Label2")->text().startsWith("RESTAURANTE EL PORTAL\r\nEXPENDIO DE COMIDAS\r\nNIT  900.123.456-7\r\n"
                                                                   "Balance de Comprobacion mes a mes de Contabilidad 29/02/2024"));

    // Export of the statement: amounts as numbers, "Suma en Ceros" kept, the screen untouched.
    f->GenerarTabla();
    const QString balance = QDir(dir_.path()).filePath("libroBalance.xlsx");
    ASSERT_EQ(escritorio->abiertos, QStringList({balance}));
    // A print queue cannot print a workbook: paper gets the table laid out on letter sheets.
    EXPECT_TRUE(escritorio->impresos.isEmpty());
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Caja"));
    EXPECT_EQ(captura->trabajos[0].documento.papel, PapelDocumento::Carta);
    const QString tabla = captura->Texto();
    EXPECT_TRUE(tabla.contains(QRegularExpression(QStringLiteral("110505001 +CAJA PRINCIPAL +2.501.000")))) << tabla.toStdString();
    EXPECT_EQ(g->TextMatrix(1, 2), "2.501.000");

    QProcess p;
    p.start("/usr/bin/python3", {QStringLiteral(TESSMAR_FUENTE_PRUEBAS) + "/reportgrid/volcar_libro.py", balance});
    ASSERT_TRUE(p.waitForFinished(30000));
    const auto celdas = QJsonDocument::fromJson(p.readAllStandardOutput()).object()["celdas"].toObject();
    // The writer puts the header on row 5 and the data from row 6; column A is the hidden row number.
    const auto celda = [&](const char* ref) { return celdas[ref].toObject(); };
    EXPECT_EQ(celda("B5")["valor"].toString(), "CODIGO");
    for (const auto& [ref, valor] : std::vector<std::pair<const char*, double>>{{"D6", 2501000}, {"E6", 1000}, {"F6", 2500000},
                                                                                 {"D7", -2501000}, {"F7", -2500000}}) {
        EXPECT_EQ(celda(ref)["tipo"].toString(), "numero") << ref;
        EXPECT_EQ(celda(ref)["valor"].toDouble(), valor) << ref;
    }
    EXPECT_EQ(celda("D8")["valor"].toString(), "Suma en Ceros");

    // A click on the "Feb" cell of the cash account: its February statement with the names.
    f->ClicPrincipal(1, 5);
    auto* aux = f->msgAuxiliares();
    ASSERT_TRUE(aux->isVisible());
    EXPECT_EQ(f->estado().CuentaSeleccionada, 110505001);
    EXPECT_EQ(f->estado().FechaPeriodo, QDate(2024, 2, 1));
    ASSERT_EQ(aux->rows(), 4);
    EXPECT_EQ(aux->TextMatrix(1, 4), "1.000");
    EXPECT_EQ(aux->TextMatrix(2, 1), "Venta febrero");
    EXPECT_EQ(aux->TextMatrix(3, 4), "2.501.000");
    EXPECT_EQ(f->findChild<QLabel*>("labeltip")->text(), "ACTIVO\nDISPONIBLE\nCAJA\nCAJA GENERAL\nCAJA PRINCIPAL");
    // The header row, the totals row and columns before the months open nothing.
    f->ClicPrincipal(3, 5);
    f->ClicPrincipal(0, 5);
    EXPECT_EQ(f->estado().FechaPeriodo, QDate(2024, 2, 1));

    f->GenerarTabla();
    const QString auxiliar = QDir(dir_.path()).filePath("Aux de Febrero2024.xlsx");
    ASSERT_EQ(escritorio->abiertos.last(), auxiliar);
    p.start("/usr/bin/python3", {QStringLiteral(TESSMAR_FUENTE_PRUEBAS) + "/reportgrid/volcar_libro.py", auxiliar});
    ASSERT_TRUE(p.waitForFinished(30000));
    const auto celdasAux = QJsonDocument::fromJson(p.readAllStandardOutput()).object()["celdas"].toObject();
    EXPECT_EQ(celdasAux["G5"].toObject()["valor"].toVariant().toString(), "110505001");
    EXPECT_FALSE(celdasAux.contains("G6"));
    EXPECT_EQ(celdasAux["D7"].toObject()["valor"].toDouble(), 2500000);
    EXPECT_EQ(celdasAux["D7"].toObject()["tipo"].toString(), "numero");
    EXPECT_EQ(celdasAux["F8"].toObject()["valor"].toDouble(), 2501000);
    EXPECT_TRUE(celdasAux["A4"].toObject()["valor"].toString().contains("CAJA PRINCIPAL"));
    EXPECT_EQ(celdasAux["D4"].toObject()["valor"].toString(), " de Febrero  2024 Codigo  110505001");
}

// The voucher panel: the calendar opens on the computer's month, marks unbalanced days before
// today, and a day opens its voucher.
TEST_F(PantallaRMes, CalendarMarksUnbalancedDaysAndOpensTheDaysVoucher) {
    const QDate hoy = Reloj::Hoy();
    const QDate primero(hoy.year(), hoy.month(), 1);
    Linea(db(), primero.addMonths(-1), 110505001, "Descuadre", 20000001, 0, "CAJA");
    Linea(db(), primero.addMonths(-1), 413505001, "Descuadre", 0, 20000000, "COMERCIO");
    f->MostrarComprobantes();
    EXPECT_EQ(f->estado().TipoListado, 10);
    EXPECT_EQ(f->estado().FechaCalendario, hoy);
    EXPECT_TRUE(f->findChild<QPushButton*>("MatCal_1")->isVisible());
    EXPECT_EQ(f->findChild<QPushButton*>("MatCal_31")->isVisibleTo(f.get()), hoy.daysInMonth() == 31);
    f->MesAnterior();
    EXPECT_TRUE(f->findChild<QPushButton*>("MatCal_1")->styleSheet().contains("rgb(255,0,255)"));
    EXPECT_FALSE(f->findChild<QPushButton*>("MatCal_2")->styleSheet().contains("rgb(255,0,255)"));

    f->findChild<QPushButton*>("MatCal_1")->click();
    EXPECT_EQ(f->estado().FechaPeriodo, primero.addMonths(-1));
    EXPECT_EQ(f->msgPrincipal()->TextMatrix(2, 0), "110505001");
    EXPECT_EQ(respondedor().Textos().last(),
              " Este comprobante no esta Balanceado  " + primero.addMonths(-1).toString("dd/MM/yyyy"));
    f->findChild<QPushButton*>("MatCal_2")->click();
    EXPECT_EQ(respondedor().Textos().last(), "No hay comprobante de esta fecha  " + primero.addMonths(-1).addDays(1).toString("dd/MM/yyyy"));

    // The month list and the year box: a year that is no number changes nothing.
    f->findChild<QComboBox*>("List1")->setCurrentIndex(1);
    f->findChild<QLineEdit*>("Text6")->setText("2024");
    f->IrAMes();
    EXPECT_EQ(f->estado().FechaCalendario, QDate(2024, 2, 1));
    EXPECT_TRUE(f->findChild<QPushButton*>("MatCal_29")->isVisibleTo(f.get()));
    EXPECT_FALSE(f->findChild<QPushButton*>("MatCal_30")->isVisibleTo(f.get()));
    // A year that is no year of this program's ("1" once reached the day query) is told naming the box.
    for (const char* hostil : {"", "abc", "1", "0001", "-2024", "9999", "5.000", "20,5", "1e300", "NaN", "20\x1b" "24"}) {
        SCOPED_TRACE(hostil);
        respondedor().registros.clear();
        f->findChild<QLineEdit*>("Text6")->setText(QString::fromLatin1(hostil));
        f->IrAMes();
        EXPECT_EQ(f->estado().FechaCalendario, QDate(2024, 2, 1));
        EXPECT_TRUE(respondedor().Textos().value(0).startsWith("Año: ")) << respondedor().Textos().value(0).toStdString();
    }
    f->estado().FechaCalendario = QDate(2024, 12, 1);
    f->MesSiguiente();
    EXPECT_EQ(f->estado().FechaCalendario, QDate(2025, 1, 1));
    f->MesAnterior();
    EXPECT_EQ(f->estado().FechaCalendario, QDate(2024, 12, 31));
}

// The journal view of rows out of date order: by date (one date keeps its order), zero amounts
// empty, and totals of the exact amounts rather than of the rounded cells.
TEST(TablaMovimientos, RowsByDateAndExactTotals) {
    const std::vector<MovimientoCuenta> filas = {
        {QDate(2024, 2, 12), "110505001", "Venta febrero", Moneda(2500000), Moneda()},
        {QDate(2024, 2, 3), "110505001", "Abono b", Moneda(), Moneda::DesdeUnidades(15005000)},
        {QDate(2024, 2, 3), "110505001", "Abono a", Moneda(), Moneda::DesdeUnidades(25005000)},
    };
    const TablaInforme t = LogicaRMes::TablaMovimientos(filas, QDate(2024, 3, 5));
    EXPECT_EQ(t.encabezados, (QStringList{"Fecha", "Detalle", "Debito", "Credito"}));
    EXPECT_EQ(t.anchos, (std::vector<int>{1000, 2200, 1200, 1200}));
    const std::vector<QStringList> esperadas = {{"03/02/2024", "Abono b", "", "1.501"},
                                                {"03/02/2024", "Abono a", "", "2.501"},
                                                {"12/02/2024", "Venta febrero", "2.500.000", ""},
                                                {"05/03/2024", " Totales ", "2.500.000", "4.001"}};
    EXPECT_EQ(t.filas, esperadas);
    // Nothing held: the totals row alone, with empty amounts.
    EXPECT_EQ(LogicaRMes::TablaMovimientos({}, QDate(2024, 3, 5)).filas,
              (std::vector<QStringList>{{"05/03/2024", " Totales ", "", ""}}));
}

TEST(TablaMovimientos, AmountCellsReadAsTheyAreShown) {
    const std::vector<std::pair<const char*, Moneda>> casos = {
        {"75.000", Moneda(75000)}, {"2.500.000", Moneda(2500000)}, {" 1.501 ", Moneda(1501)}, {"950", Moneda(950)},
        {"", Moneda()},            {"Totales", Moneda()},          {"-3.000", Moneda(-3000)}};
    for (const auto& [texto, importe] : casos) EXPECT_EQ(LogicaRMes::ImporteDeCelda(QString::fromUtf8(texto)), importe) << texto;
}

// The account ledger, then the journal view of the rows behind it; a listing holds no rows.
TEST_F(PantallaRMes, TheJournalViewListsTheRowsOfTheLedgerOrVoucherShown) {
    Asientos();
    Linea(db(), QDate(2024, 2, 3), 110505001, "Abono", 0, 1500, "CAJA");
    DAO_Konta().CerrarMesesAnio(QDate(2024, 3, 5));
    auto& s = f->estado();
    auto* g = f->msgPrincipal();
    const auto filas = [g] {
        std::vector<QStringList> r;
        for (int i = 0; i < g->rows(); ++i) {
            QStringList l;
            for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(i, c);
            r.push_back(l);
        }
        return r;
    };
    s.FechaPeriodo = QDate(2024, 1, 31);
    s.CuentaSeleccionada = 110505001;
    s.VistaListado = true;
    f->CargarAuxiliarCuenta();
    ASSERT_EQ(g->rows(), 5) << "header, opening, two movements, totals";
    f->findChild<QPushButton*>("Command5")->hide();
    f->CargarMovimientosCuenta();
    EXPECT_EQ(filas(), (std::vector<QStringList>{{"Fecha", "Detalle", "Debito", "Credito"},
                                                 {"03/02/2024", "Abono", "", "1.500"},
                                                 {"12/02/2024", "Venta febrero", "2.500.000", ""},
                                                 {"05/03/2024", " Totales ", "2.500.000", "1.500"}}));
    EXPECT_FALSE(s.VistaListado);
    EXPECT_TRUE(f->findChild<QPushButton*>("Command5")->isVisible());
    for (int r = 1; r < g->rows(); ++r) {
        g->row(r);
        g->Col(0);
        EXPECT_EQ(g->CellBackColor() == kSombra, r % 2 == 1) << r;
    }
    // Shown again, the same rows.
    f->CargarMovimientosCuenta();
    EXPECT_EQ(g->rows(), 4);

    // The day's voucher: its lines under that date.
    s.FechaPeriodo = QDate(2024, 2, 12);
    f->ComprobanteDiario();
    f->CargarMovimientosCuenta();
    EXPECT_EQ(filas(), (std::vector<QStringList>{{"Fecha", "Detalle", "Debito", "Credito"},
                                                 {"12/02/2024", "Venta febrero", "2.500.000", ""},
                                                 {"12/02/2024", "Venta febrero", "", "2.500.000"},
                                                 {"05/03/2024", " Totales ", "2.500.000", "2.500.000"}}));

    // The month's listing is no ledger: the view has nothing to list.
    s.FechaPeriodo = QDate(2024, 2, 29);
    f->CargarAuxiliarMes();
    f->CargarMovimientosCuenta();
    EXPECT_EQ(filas(), (std::vector<QStringList>{{"Fecha", "Detalle", "Debito", "Credito"}, {"05/03/2024", " Totales ", "", ""}}));
}

// Report kind 5: a click on a voucher line takes its debit or credit out of the running sums and
// blanks the line out; a line without amounts changes no sum.
TEST_F(PantallaRMes, AClickInKindFiveTakesTheVoucherLineOut) {
    Linea(db(), QDate(2024, 2, 12), 110505001, "Venta febrero", 2500000, 0, "CAJA");
    Linea(db(), QDate(2024, 2, 12), 413505001, "Venta febrero", 0, 1999999, "COMERCIO");
    Linea(db(), QDate(2024, 2, 12), 413505002, "Propina", 0, 500001, "PROPINAS");
    auto& s = f->estado();
    s.FechaPeriodo = QDate(2024, 2, 12);
    f->ComprobanteDiario();
    auto* g = f->msgPrincipal();
    ASSERT_EQ(g->TextMatrix(2, 0), "110505001");
    s.TipoListado = 5;
    s.SumaDebito = Moneda(2500000);
    s.SumaCredito = Moneda(2500000);
    struct Caso {
        int fila;
        Moneda debito, credito;
    };
    const Caso casos[] = {{1, Moneda(2500000), Moneda(2500000)},  // the voucher's heading: no amount
                          {3, Moneda(2500000), Moneda(500001)},
                          {2, Moneda(), Moneda(500001)},
                          {4, Moneda(), Moneda()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        f->ClicPrincipal(c.fila, 1);
        EXPECT_EQ(s.SumaDebito, c.debito);
        EXPECT_EQ(s.SumaCredito, c.credito);
        EXPECT_EQ(s.Contador, c.fila);
        g->row(c.fila);
        for (int col = 0; col < 6; ++col) {
            EXPECT_EQ(g->TextMatrix(c.fila, col), "") << col;
            g->Col(col);
            EXPECT_EQ(g->CellBackColor() == QColor(64, 0, 64), col < 5) << col;
        }
    }
    EXPECT_EQ(g->TextMatrix(6, 2), "2.500.000") << "the voucher's totals row stays";
}

// The window as it opens, not enlarged, takes the screen's free height: the vouchers under the
// calendar get the room of several rows, not about three.
TEST_F(PantallaRMes, AsItOpensTheVoucherGridHasRoomUnderTheCalendar) {
    FrmRMes g;
    g.show();
    QApplication::processEvents();
    g.MostrarComprobantes();
    QApplication::processEvents();
    ASSERT_TRUE(g.findChild<QWidget*>("frmCalendario")->isVisible());
    const QRect libre = g.screen()->availableGeometry();
    EXPECT_GE(g.frameGeometry().height(), libre.height() * 9 / 10);
    EXPECT_GE(g.msgPrincipal()->height(), 250) << "in a window of " << g.height();
}

// The search box serves the auxiliary ledger: anywhere else it is off and the report shown stays
// whole; in the ledger it looks the month's accounts up and a click opens the account's ledger.
TEST_F(PantallaRMes, TheSearchBoxLooksAccountsUpInTheAuxiliaryLedgerOnly) {
    Asientos();
    DAO_Konta().CerrarMesesAnio(QDate(2024, 3, 5));
    auto* caja = f->findChild<QLineEdit*>("Text7");
    f->BalanceComprobacion();
    const int filas = f->msgPrincipal()->rows();
    ASSERT_GT(filas, 1);
    EXPECT_FALSE(caja->isEnabled());
    // Off, it says where it works.
    EXPECT_EQ(caja->placeholderText(), "Buscar cuenta: en Informes > Auxiliar Contable");
    for (int tipo : {0, 4, 10}) {
        SCOPED_TRACE(tipo);
        f->estado().TipoListado = tipo;
        caja->setText("ca");
        EXPECT_TRUE(f->msgPrincipal()->isVisible());
        EXPECT_EQ(f->msgPrincipal()->rows(), filas) << "the statement stays";
        EXPECT_TRUE(respondedor().Textos().isEmpty());
    }
    // "Informes" offers the auxiliary ledger; there the box is on.
    f->findChild<QPushButton*>("Command1")->click();
    const int fila = static_cast<int>(entradas().indexOf("Auxiliar Contable"));
    ASSERT_GE(fila, 0);
    f->estado().FechaPeriodo = QDate(2024, 1, 31);
    f->ElegirEntrada(fila);
    EXPECT_EQ(f->estado().TipoListado, 3);
    EXPECT_TRUE(caja->isEnabled());
    EXPECT_EQ(caja->placeholderText(), "Buscar cuenta");
    // The ledger shows the month after the last close: the search looks there, not in the
    // closed month.
    Linea(db(), QDate(2024, 1, 12), 510506001, "Gasto", 7, 0, "Caja menor");
    Linea(db(), QDate(2024, 2, 12), 110505001, "Caja", 5, 0, "Caja principal");
    caja->setText("CAJA");
    ASSERT_TRUE(f->msgPrincipal()->isVisible());
    ASSERT_EQ(f->msgPrincipal()->rows(), 3) << "heading, the account found, the closing row";
    EXPECT_EQ(f->msgPrincipal()->TextMatrix(1, 1), "110505001");
    f->ClicPrincipal(1, 1);
    EXPECT_EQ(f->estado().CuentaSeleccionada, 110505001) << "the click opens the account found";
    const int totales = f->msgPrincipal()->rows() - 1;
    EXPECT_EQ(f->msgPrincipal()->TextMatrix(totales, 2), "2.500.005") << "on the movements it was found by";
    // Leaving the ledger turns the box off again.
    f->findChild<QPushButton*>("Command2")->click();
    EXPECT_FALSE(caja->isEnabled());
    EXPECT_TRUE(caja->text().isEmpty());
    // The menu bar's "Informes" opens the same ledger, with the right as stored now.
    auto* menuAuxiliar = f->findChild<QMenuBar*>()->findChild<QAction*>("mnuAuxiliarContable");
    ASSERT_NE(menuAuxiliar, nullptr);
    EXPECT_EQ(menuAuxiliar->text(), "&Auxiliar Contable");
    SesionConDerechos({});
    menuAuxiliar->trigger();
    EXPECT_NE(f->estado().TipoListado, 3) << "no right, no ledger";
    SesionConDerechos({"Registrar Contabilidad"});
    menuAuxiliar->trigger();
    EXPECT_EQ(f->estado().TipoListado, 3);
    EXPECT_TRUE(caja->isEnabled());
}

class CapturaRMes : public PantallaRMes, public ::testing::WithParamInterface<QSize> {
protected:
    void Revisar(const QString& nombre) {
        f->resize(GetParam());
        QApplication::processEvents();
        QList<QWidget*> aparte;
        for (auto* g : f->findChildren<FlexGridReport*>()) aparte << g;
        EXPECT_LE(f->width(), GetParam().width());
        EXPECT_LE(f->height(), GetParam().height());
        EXPECT_EQ(ProblemasTactiles(f.get(), aparte).join(u'\n').toStdString(), "") << nombre.toStdString();
        EXPECT_TRUE(GuardarCaptura(f.get(), QStringLiteral("%1-%2x%3.png").arg(nombre).arg(GetParam().width()).arg(GetParam().height())));
    }
};

TEST_P(CapturaRMes, MenuStatementAndVoucherPanel) {
    Asientos();
    DAO_Konta().CerrarMesesAnio(QDate(2024, 3, 5));
    f->findChild<QPushButton*>("Command1")->click();
    Revisar("rmes-menu");
    f->BalanceComprobacion();
    f->ClicPrincipal(1, 5);
    Revisar("rmes-balance");
    f->MostrarComprobantes();
    Revisar("rmes-comprobantes");
}

INSTANTIATE_TEST_SUITE_P(Tamanos, CapturaRMes, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

// A shop on a new database sells a day by every means, takes a deposit and a purchase, and
// closes it in two parts; the accounting screen then shows exactly what the ledger holds: the
// day's voucher line by line, the auxiliary ledger's accounts and each account's movements, the
// account search, and after the month close the trial balance of every account.
class PantallaRMesTiendaNueva : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        if (HasFatalFailure()) return;
        SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad"});
        EstadoPantallaRMes() = EstadoRMes{};
        dia_ = std::make_unique<DiaNegocio>(db());
        ContabilidadDelCierre() = [](clsConnAdmin& c) { ContabilizarCierre(c, Estado().FechaSistema); };
    }
    void TearDown() override {
        f.reset();
        ContabilidadDelCierre() = nullptr;
        dia_.reset();
        panelesrmes::Limpiar();
        CerrarUsuarioSesion();
        PruebaConBaseNueva::TearDown();
    }
    std::unique_ptr<DiaNegocio> dia_;
    std::unique_ptr<FrmRMes> f;
};

TEST_F(PantallaRMesTiendaNueva, TheScreenShowsWhatTheLedgerOfAClosedDayHolds) {
    const QDate fecha = Estado().FechaSistema;
    DiaNegocio& dia = *dia_;
    dia.Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia.Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(dia.Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 61000)}, Moneda(5000)), 0);
    dia.Pedido("8", {{"201", 2}});
    ASSERT_GT(dia.Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 13000)}, Moneda(1000)), 0);
    RegTercero cliente;
    cliente.Nombre = QStringLiteral("Marta Peña");
    DAO_Reservas().RegistrarReserva(cliente, fecha.addDays(3), "20:00", 6, "", "Aniversario", Moneda(30000), Moneda(), Moneda());
    db().Ejecutar("INSERT INTO ComanCyG (IDMESA, NOMBREPRODUCTO, CANTIDAD, VALOR, IMPVR, IMPX, FECHA, HORA, MESERO, ESPECIE, ESTADO, "
                  "IDFACTURA, CONCEPTO, CODIGOC) VALUES ('0', 'Papel', 1, 11600, 1600, 'Iva 16', ?, '09:00:00', 'Ana', 'Efectivo', "
                  "'Pagado', '5', 'Compras y Gastos', '519530001')",
                  fecha);
    ASSERT_TRUE(CerrarDia(true, {}).ok);
    dia.Pedido("9", {{"201", 2}});
    ASSERT_GT(dia.Pagar("9", {DiaNegocio::Medio(2, "Credito Clientes", 12000)}), 0);
    ASSERT_TRUE(CerrarDia(false, {}).ok);
    SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad"});

    // What the ledger holds for the day, line by line and by account.
    struct Fila {
        QString codigo;
        Moneda debito, credito;
    };
    std::vector<Fila> lineas;
    std::map<QString, std::pair<Moneda, Moneda>> cuentas;
    for (auto rs = db().Query("SELECT CODIGO, DEBITO, CREDITO FROM Konta WHERE FECHA = ? ORDER BY IDKONTA", fecha); !rs.Eof(); rs.MoveNext()) {
        Fila l{QString::number(rs.Entero("CODIGO")), Moneda::DesdeVariant(rs.Campo("DEBITO")), Moneda::DesdeVariant(rs.Campo("CREDITO"))};
        cuentas[l.codigo].first += l.debito;
        cuentas[l.codigo].second += l.credito;
        lineas.push_back(l);
    }
    ASSERT_GT(lineas.size(), 10u);

    f = std::make_unique<FrmRMes>();
    f->resize(1366, 768);
    f->show();
    f->Activar();
    auto* g = f->msgPrincipal();
    // The day's voucher: a heading row, every line of the ledger in its order, the totals.
    f->MostrarComprobantes();
    f->estado().FechaCalendario = fecha;
    f->AbrirDia(fecha.day());
    ASSERT_EQ(g->rows(), static_cast<int>(lineas.size()) + 5);
    Moneda debitos, creditos;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        SCOPED_TRACE(lineas[i].codigo.toStdString());
        EXPECT_EQ(g->TextMatrix(r, 0), lineas[i].codigo);
        EXPECT_EQ(g->TextMatrix(r, 2), LogicaRMes::Importe(lineas[i].debito));
        EXPECT_EQ(g->TextMatrix(r, 3), LogicaRMes::Importe(lineas[i].credito));
        debitos += lineas[i].debito;
        creditos += lineas[i].credito;
    }
    EXPECT_EQ(debitos, creditos);
    EXPECT_EQ(g->TextMatrix(static_cast<int>(lineas.size()) + 3, 2), LogicaRMes::Importe(debitos));

    // The auxiliary ledger lists the accounts the day posted to, and each one's movements add up
    // to the ledger's.
    f->Activar();
    f->MostrarAuxiliar();
    const auto listadas = [&] {
        std::map<QString, int> r;
        for (int i = 1; i < g->rows(); ++i)
            if (!g->TextMatrix(i, 1).isEmpty() && g->TextMatrix(i, 1) != "999999") r[g->TextMatrix(i, 1)] = i;
        return r;
    };
    auto filas = listadas();
    std::vector<QString> codigos;
    for (const auto& [codigo, montos] : cuentas) codigos.push_back(codigo);
    std::vector<QString> vistos;
    for (const auto& [codigo, fila] : filas) vistos.push_back(codigo);
    EXPECT_EQ(vistos, codigos);
    for (const auto& [codigo, montos] : cuentas) {
        SCOPED_TRACE(codigo.toStdString());
        filas = listadas();
        ASSERT_TRUE(filas.count(codigo));
        f->ClicPrincipal(filas[codigo], 1);
        ASSERT_EQ(f->estado().CuentaSeleccionada, codigo.toLongLong());
        const int totales = g->rows() - 1;
        EXPECT_EQ(g->TextMatrix(totales, 2), LogicaRMes::Importe(montos.first));
        EXPECT_EQ(g->TextMatrix(totales, 3), LogicaRMes::Importe(montos.second));
        f->ClicPrincipal(1, 1);  // back to the list
    }
    // The search finds an account of the day by its code.
    f->findChild<QLineEdit*>("Text7")->setText("237095001");
    ASSERT_GE(g->rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "237095001");

    // Once the month is closed the trial balance holds each account's net movement of the day.
    DAO_Konta().CerrarMesesAnio(fecha);
    f->BalanceComprobacion();
    std::map<QString, QString> balance;
    for (int i = 1; i < g->rows() - 1; ++i) balance[g->TextMatrix(i, 0)] = g->TextMatrix(i, 2);
    std::map<QString, QString> esperado;
    for (const auto& [codigo, montos] : cuentas)
        if (montos.first != montos.second) esperado[codigo] = LogicaRMes::ImporteEstado(montos.first - montos.second, false);
    EXPECT_EQ(balance, esperado);
}

// The ledger grids take the page under their title at the usual station sizes: the day's
// voucher and the auxiliary ledger show their rows, not only their heading.
TEST_F(PantallaRMesTiendaNueva, TheGridsShowTheirRowsAtStationSizes) {
    const QDate fecha = Estado().FechaSistema;
    DiaNegocio& dia = *dia_;
    dia.Producto("101", "Bandeja Paisa", 25000, "Platos", "Cocina", 8).Producto("201", "Limonada", 6000, "Bebidas", "Bar");
    dia.Pedido("7", {{"101", 2}, {"201", 1}});
    ASSERT_GT(dia.Pagar("7", {DiaNegocio::Medio(0, "Efectivo", 61000)}, Moneda(5000)), 0);
    dia.Pedido("8", {{"201", 2}});
    ASSERT_GT(dia.Pagar("8", {DiaNegocio::Medio(1, "Tarjeta", 13000)}, Moneda(1000)), 0);
    ASSERT_TRUE(CerrarDia(false, {}).ok);
    SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad"});
    // The rows of the grid's view wholly within its viewport.
    const auto filasVisibles = [](FlexGridReport* g) {
        QTableView* v = g->TablaConsulta();
        int n = 0;
        for (int r = 0; r < v->model()->rowCount(); ++r) {
            const int y = v->rowViewportPosition(r);
            if (!v->isRowHidden(r) && y >= 0 && y + v->rowHeight(r) <= v->viewport()->height()) ++n;
        }
        return n;
    };
    for (const QSize tamano : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(tamano.width());
        f = std::make_unique<FrmRMes>();
        f->resize(tamano);
        f->show();
        f->Activar();
        auto* g = f->msgPrincipal();
        f->MostrarComprobantes();
        f->estado().FechaCalendario = fecha;
        f->AbrirDia(fecha.day());
        QApplication::processEvents();
        ASSERT_GT(g->rows(), 10);
        EXPECT_TRUE(g->isVisible());
        EXPECT_GE(g->height(), 250) << "the voucher's grid has room under the calendar";
        EXPECT_GE(filasVisibles(g), 7);
        EXPECT_GE(g->width(), tamano.width() * 9 / 10) << "no auxiliary grid beside it: the voucher takes the width";
        EXPECT_TRUE(GuardarCaptura(f.get(), QStringLiteral("rmes-comprobante-dia-%1x%2.png").arg(tamano.width()).arg(tamano.height())));

        f->Activar();
        f->MostrarAuxiliar();
        QApplication::processEvents();
        ASSERT_GE(g->rows(), 7);
        EXPECT_GE(g->height(), 400) << "the auxiliary ledger has the page under its title";
        EXPECT_EQ(filasVisibles(g), g->TablaConsulta()->model()->rowCount()) << "every account of the day in sight";
        EXPECT_TRUE(GuardarCaptura(f.get(), QStringLiteral("rmes-auxiliar-dia-%1x%2.png").arg(tamano.width()).arg(tamano.height())));
    }
}

} // namespace
