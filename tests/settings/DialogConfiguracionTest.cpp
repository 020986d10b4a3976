// The settings dialog on screen: opened from the menu only with its right, Exit writes
// nothing, Apply goes through the boxes, and every tab fits a 1024x768 and a 1366x768 screen.
#include "../session/RevisionTactil.h"
#include "../session/SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/Servicios.h"
#include "autoaccounting/DialogMapaCuentas.h"
#include "chart/PucInicial.h"
#include "base/DAO_XX0100.h"
#include "base/ConfiguracionPrimera.h"
#include "controls/BtnGeneral.h"
#include "controls/DialogTeclado.h"
#include "controls/EntradaTactil.h"
#include "controls/InteraccionTactil.h"
#include "controls/dglNumberBox.h"
#include "controls/xcKeypad.h"
#include "controls/Comun.h"
#include "../controls/TecladoPrueba.h"
#include "platform/Impresoras.h"
#include "session/DAO_Accesos.h"
#include "session/DerechosPantalla.h"
#include "session/RegistroPantallas.h"
#include "settings/DialogConfiguracion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QStringList>
#include <functional>
#include <vector>

namespace {

class DialogConfiguracionTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // Each action of the window asks the right when it runs.
        SesionConDerechos({"Modificar Configuracion"});
        PrimeraConfiguracion().NombreEstablecimiento = QStringLiteral("Tessmar");
        db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX) "
                                     "VALUES ('P1', 'Cerveza', 5000, 'BEBIDAS', 'BAR', 1)"));
        DAO_XX0100 dao;
        SinMediosPago(db());
        dao.setVariable(QStringLiteral("Medios de Pago"), QStringLiteral("Efectivo"), QStringLiteral("0"));
        dao.setVariable(QStringLiteral("Medios de Pago Tarjeta"), QStringLiteral("Tarjeta Debito"), QStringLiteral("1"));
        dao.setVariable(QStringLiteral("Impuesto1"), QStringLiteral("IVA 19"), QStringLiteral("19"));
    }
    void TearDown() override {
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    QStringList Tabla() {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR, VISIBLE FROM XX0100 ORDER BY ID")); !rs.Eof();
             rs.MoveNext())
            l << rs.Texto(QStringLiteral("NOMBRE")) + u'|' + rs.Texto(QStringLiteral("DESCRIPCION")) + u'|' +
                     rs.Texto(QStringLiteral("VR")) + u'|' + QString::number(rs.SiNo(QStringLiteral("VISIBLE")));
        return l;
    }
};

TEST_F(DialogConfiguracionTest, TheMenuOpensItOnlyWithItsRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    SesionConDerechos({"Registrar Abono Pre-Pago"});
    EXPECT_FALSE(r.Abrir(QStringLiteral("Configuración")));
    SesionConDerechos({"Modificar Configuracion"});
    ASSERT_TRUE(r.Abrir(QStringLiteral("Configuración")));
    QPointer<QWidget> abierta = r.Abierta(QStringLiteral("Configuración"));
    ASSERT_TRUE(abierta);
    EXPECT_EQ(abierta->windowTitle(), "Panel de Configuracion");
    // A second choice brings the same dialog forward.
    ASSERT_TRUE(r.Abrir(QStringLiteral("Configuración")));
    EXPECT_EQ(r.Abierta(QStringLiteral("Configuración")), abierta.data());
    r.CerrarTodas();
}

TEST_F(DialogConfiguracionTest, ExitWritesNothingAndApplyStoresWhatTheBoxesShow) {
    {
        auto* d = new DialogConfiguracion;
        d->show();
        // Taken after the load, which gives the preparation areas their printer rows.
        const QStringList antes = Tabla();
        const long long salida = db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES")).Entero(QStringLiteral("n"));
        d->findChild<QLineEdit*>("TextNombreEstablecimiento")->setText(QStringLiteral("Cambiado"));
        d->findChild<QCheckBox*>("chkCierreParcial")->click();
        d->findChild<QPlainTextEdit*>("TextPieFactura")->setPlainText(QStringLiteral("Vuelva pronto"));
        QPointer<QWidget> vigilado = d;
        emit d->findChild<BtnGeneral*>("ButtonSalir")->Click();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(vigilado);
        EXPECT_EQ(Tabla(), antes);
        EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS n FROM COMUNICACIONES")).Entero(QStringLiteral("n")), salida);
    }

    auto* d = new DialogConfiguracion;
    QPointer<QWidget> vigilado = d;
    d->show();
    d->findChild<QCheckBox*>("chkCierreParcial")->click();
    auto* sucursal = d->findChild<QCheckBox*>("chkSucursalDependiente");
    d->findChild<QCheckBox*>("chkTerminalCliente")->click();
    sucursal->click();
    EXPECT_FALSE(d->findChild<QCheckBox*>("chkTerminalCliente")->isChecked());
    d->findChild<QCheckBox*>("chkPropina")->click();
    EXPECT_EQ(d->findChild<QLineEdit*>("TxtServicio")->text(), "10");
    d->findChild<QPlainTextEdit*>("TextPieFactura")->setPlainText(QStringLiteral("Vuelva pronto"));
    auto* comision = d->findChild<QLineEdit*>("TxtComisionEstilista");
    ASSERT_NE(comision, nullptr) << "the stylists' fee has a box";
    comision->setText(QStringLiteral("12,5"));
    emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Saved, the window says so and stays for the user to close it.
    ASSERT_TRUE(vigilado);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->findChild<QLabel*>("lblGuardado")->text().startsWith(QStringLiteral("Configuración guardada a las ")));
    delete d;
    DAO_XX0100 dao;
    EXPECT_EQ(dao.getVariable(QStringLiteral("Cierre Parcial")), "1");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Sucursal Dependiente")), "1");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Terminal Cliente")), "0");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Servicio")), "10");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Pie de Factura")), "Vuelva pronto");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Comision Estilista")), "12,5");
}

// The voucher book has no screen: its stored switch is neither offered nor changed by an Apply.
TEST_F(DialogConfiguracionTest, TheVoucherBookSwitchIsNotOfferedAndKeepsItsStoredValue) {
    DAO_XX0100().setVariable(QStringLiteral("Control Valeras"), QStringLiteral("Aplica"), {});
    auto* d = new DialogConfiguracion;
    QPointer<QWidget> vigilado = d;
    d->show();
    EXPECT_EQ(d->findChild<QCheckBox*>("CheckControlValeras"), nullptr);
    for (QCheckBox* c : d->findChildren<QCheckBox*>()) EXPECT_NE(c->text(), "Habilitar control de valeras");
    emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigilado);
    delete vigilado.data();
    EXPECT_EQ(DAO_XX0100().getVariable(QStringLiteral("Control Valeras")), "Aplica");
}

// "Guardar" and then a tap where "Cerrar" or "Guardar" stood: the tap lands on the settings, not
// on the menu beneath (whose "Cambio de Contraseña" it once opened). A failed save says nothing
// was saved.
TEST_F(DialogConfiguracionTest, TheTapAfterSavingLandsOnTheSettingsNotOnTheMenuBeneath) {
    QWidget debajo;
    debajo.setObjectName(QStringLiteral("menuDebajo"));
    debajo.setGeometry(0, 0, 800, 800);
    debajo.show();
    auto* d = new DialogConfiguracion;
    QPointer<QWidget> vigilado = d;
    d->show();
    // Its buttons inside the test platform's screen, where taps are found.
    d->move(-300, -150);
    QApplication::processEvents();
    QStringList toques;
    std::vector<QPoint> lugares;
    for (const char* boton : {"ButtonAplicar", "ButtonSalir"}) {
        QWidget* b = d->findChild<BtnGeneral*>(QString::fromLatin1(boton));
        lugares.push_back(b->mapToGlobal(b->rect().center()));
        ASSERT_NE(QApplication::widgetAt(lugares.back()), nullptr) << boton;
        ASSERT_EQ(QApplication::widgetAt(lugares.back())->window(), d);
    }
    emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(vigilado) << "the settings closed by themselves";
    for (const QPoint& p : lugares) {
        QWidget* w = QApplication::widgetAt(p);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->window(), d) << "the tap reaches " << w->window()->objectName().toStdString();
    }
    EXPECT_FALSE(d->findChild<QLabel*>("lblGuardado")->text().isEmpty());
    // A save the database refuses takes the word back.
    RechazarEscrituras(QStringLiteral("XX0100"), QStringLiteral("UPDATE"));
    RechazarEscrituras(QStringLiteral("XX0100"), QStringLiteral("INSERT"));
    emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
    QApplication::processEvents();
    EXPECT_TRUE(d->findChild<QLabel*>("lblGuardado")->text().isEmpty());
    delete vigilado.data();
}

// The taxes tab says whether the regime makes products charge their taxes and where the regime
// is chosen, following the regime box as it changes.
TEST_F(DialogConfiguracionTest, TheTaxesTabSaysWhereTheRegimeThatAppliesThemIsSet) {
    struct Caso { const char* guardado; const char* elegido; bool cobra; };
    for (const Caso& c : {Caso{"Comun", nullptr, true}, Caso{"", nullptr, false}, Caso{"Simplificado", "Comun", true},
                          Caso{"Comun", "Simplificado", false}}) {
        DAO_XX0100().setVariable(QStringLiteral("Regimen"), QString::fromUtf8(c.guardado));
        DialogConfiguracion d;
        d.show();
        if (c.elegido) d.findChild<QComboBox*>("ComboRegimen")->setCurrentText(QString::fromUtf8(c.elegido));
        auto* aviso = d.findChild<QLabel*>("LblRegimenImpuestos");
        ASSERT_NE(aviso, nullptr);
        const QString texto = aviso->text();
        EXPECT_TRUE(texto.contains("pestaña \"Facturacion\", campo \"Regimen\"")) << texto.toStdString();
        EXPECT_EQ(texto.startsWith("Régimen \"Comun\": cada producto cobra"), c.cobra) << texto.toStdString();
        auto* pestanas = d.findChild<QTabWidget*>("SSTab1");
        EXPECT_TRUE(pestanas->widget(9)->isAncestorOf(aviso));
        EXPECT_EQ(pestanas->tabText(1), "Facturacion");
    }
}

// On a touch station the tax rate, the happy hour's hours and discount and the discount cap
// take their numbers from the pad; a tax's name comes from the keyboard.
TEST_F(DialogConfiguracionTest, NumberBoxesOpenThePadAndNameBoxesTheKeyboard) {
    EntradaTactil::InstalarEnAplicacion();
    DialogConfiguracion d;
    d.resize(1024, 768);
    d.show();
    auto* pestanas = d.findChild<QTabWidget*>("SSTab1");
    const auto mostrar = [&](QWidget* w) {
        for (int i = 0; i < pestanas->count(); ++i)
            if (pestanas->widget(i)->isAncestorOf(w)) pestanas->setCurrentIndex(i);
        for (QTabWidget* interna : pestanas->findChildren<QTabWidget*>())
            for (int i = 0; i < interna->count(); ++i)
                if (interna->widget(i)->isAncestorOf(w)) interna->setCurrentIndex(i);
        QApplication::processEvents();
    };
    // A tax is changed after its "%" button unlocks it.
    auto* desbloquear = d.findChild<QPushButton*>("Lblxc1");
    ASSERT_NE(desbloquear, nullptr);
    mostrar(desbloquear);
    QTest::mouseClick(desbloquear, Qt::LeftButton);
    // The pad's OK is the box's Enter; a start hour after the end ("00") is no error while typing.
    const struct { const char* caja; double numero; const char* texto; std::size_t mensajes; } casos[] = {
        {"TxTax1", 16, "16", 1}, {"TxtHFDcto", 15, "15", 1}, {"TxtDesde", 17, "17", 1}, {"TextValorDescuento", 12.5, "12,5", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        auto* caja = d.findChild<QLineEdit*>(c.caja);
        ASSERT_NE(caja, nullptr);
        mostrar(caja);
        ASSERT_TRUE(caja->isVisible() && caja->isEnabled());
        respondedor().registros.clear();
        respondedor().respuestas = {c.numero};
        // Had the keyboard opened in the pad's place, it closes and the case fails.
        QTimer::singleShot(0, &d, [] {
            if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
        });
        QTest::mouseClick(caja, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(respondedor().registros.size(), c.mensajes);
        EXPECT_EQ(respondedor().registros[0].tipo, "cantidad");
        if (c.mensajes > 1) {
            EXPECT_TRUE(respondedor().registros[1].texto.startsWith("La Hora feliz debe iniciar"));
        }
        EXPECT_EQ(caja->text(), c.texto);
    }
    auto* nombre = d.findChild<QLineEdit*>("TxtImpuesto1");
    mostrar(nombre);
    bool teclado = false;
    QTimer::singleShot(0, [&] {
        teclado = DialogTeclado::Instancia().isVisible();
        DialogTeclado::Instancia().close();
    });
    QTest::mouseClick(nombre, Qt::LeftButton);
    EXPECT_TRUE(teclado);
    EntradaTactil::RetirarDeAplicacion();
}

TEST_F(DialogConfiguracionTest, ARefusedValueKeepsTheDialogOpen) {
    auto* d = new DialogConfiguracion;
    QPointer<QWidget> vigilado = d;
    d->show();
    d->findChild<QLineEdit*>("TextDomicilio")->setText(QStringLiteral("tres mil"));
    emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
    QApplication::processEvents();
    ASSERT_TRUE(vigilado);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(respondedor().Textos().last(), "Valor Domicilio: \"tres mil\" no es un valor.");
    delete d;
}

TEST_F(DialogConfiguracionTest, EveryTabFitsTheScreenAndCanBeUsedByTouch) {
    for (QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
        DialogConfiguracion d;
        d.show();
        d.resize(std::min(pantalla.width() - 24, 1000), std::min(pantalla.height() - 40, 720));
        QApplication::processEvents();
        auto* pestanas = d.findChild<QTabWidget*>("SSTab1");
        ASSERT_EQ(pestanas->count(), 15);
        QList<QWidget*> aparte;
        for (QTabWidget* t : d.findChildren<QTabWidget*>()) aparte << t->tabBar();
        for (QTableWidget* g : d.findChildren<QTableWidget*>()) aparte << g;
        const auto capturar = [&](const QString& nombre) {
            QApplication::processEvents();
            EXPECT_EQ(ProblemasTactiles(&d, aparte).join(u'\n').toStdString(), "") << nombre.toStdString();
            EXPECT_TRUE(GuardarEnPantalla(d.grab(), nombre, pantalla));
        };
        for (int i = 0; i < pestanas->count(); ++i) {
            pestanas->setCurrentIndex(i);
            capturar(QStringLiteral("configuracion-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            // The inner tabs too.
            for (QTabWidget* interna : pestanas->widget(i)->findChildren<QTabWidget*>()) {
                for (int k = 1; k < interna->count(); ++k) {
                    interna->setCurrentIndex(k);
                    capturar(QStringLiteral("configuracion-%1-%2-%3").arg(i + 1, 2, 10, QLatin1Char('0')).arg(interna->objectName()).arg(k));
                }
                interna->setCurrentIndex(0);
            }
        }
        EXPECT_LE(d.width(), pantalla.width());
        EXPECT_LE(d.height(), pantalla.height());
    }
}

// The widget is shown whole inside the dialog and its text is not cut.
void EnteroYLegible(QWidget* d, QWidget* w) {
    ASSERT_TRUE(w);
    const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
    EXPECT_TRUE(d->rect().contains(r)) << w->objectName().toStdString();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->contentsRect().width()) << b->objectName().toStdString();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
        EXPECT_TRUE(l->wordWrap());
    }
}

TEST_F(DialogConfiguracionTest, PaymentMeansAreAddedAndRemovedByTouch) {
    SesionConDerechos({"Modificar Configuracion"});
    for (QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
        DialogConfiguracion d;
        d.show();
        d.resize(std::min(pantalla.width() - 24, 1000), std::min(pantalla.height() - 40, 720));
        QApplication::processEvents();
        d.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(11);
        QApplication::processEvents();
        auto* grilla = d.findChild<QTableWidget*>("FlexMediosDP");
        auto* agregar = d.findChild<QPushButton*>("cmdAgregarMedio");
        auto* eliminar = d.findChild<QPushButton*>("cmdEliminarMedio");
        EnteroYLegible(&d, agregar);
        EnteroYLegible(&d, eliminar);
        const int filas = grilla->rowCount();
        respondedor().respuestas.push_back(QStringLiteral("Daviplata"));
        QTest::mouseClick(agregar, Qt::LeftButton);
        ASSERT_EQ(grilla->rowCount(), filas + 1);
        EXPECT_EQ(grilla->item(filas, 1)->text(), "Daviplata");
        EXPECT_EQ(grilla->currentRow(), filas);
        // The permanent cash means is refused; the new one goes after its question.
        grilla->setCurrentCell(0, 1);
        respondedor().registros.clear();
        QTest::mouseClick(eliminar, Qt::LeftButton);
        EXPECT_EQ(grilla->rowCount(), filas + 1);
        EXPECT_TRUE(respondedor().Textos().value(0).contains(QStringLiteral("permanente")));
        grilla->setCurrentCell(filas, 1);
        respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
        QTest::mouseClick(eliminar, Qt::LeftButton);
        EXPECT_EQ(grilla->rowCount(), filas);
    }
}

TEST_F(DialogConfiguracionTest, ThePrinterListsSayHowToAddAPrinterOnlyWhenThereIsNone) {
    SesionConDerechos({"Modificar Configuracion"});
    struct Caso {
        QStringList impresoras;
        bool aviso;
    };
    const std::vector<Caso> casos{{{}, true}, {{QStringLiteral("Caja")}, false}};
    for (const Caso& c : casos) {
        plataforma::InstalarDirectorioImpresoras([c] { return c.impresoras; });
        for (QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
            DialogConfiguracion d;
            d.show();
            d.resize(std::min(pantalla.width() - 24, 1000), std::min(pantalla.height() - 40, 720));
            // Coming to the front shows the first tabs again: the tab is chosen after that.
            QApplication::processEvents();
            d.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(6);
            auto* interna = d.findChild<QTabWidget*>("SSTab2");
            for (int k = 0; k < 2; ++k) {
                interna->setCurrentIndex(k);
                QApplication::processEvents();
                auto* aviso = d.findChild<QLabel*>(k == 0 ? "lblSinImpresoras" : "lblSinImpresorasAreas");
                ASSERT_TRUE(aviso);
                EXPECT_EQ(aviso->isVisible(), c.aviso) << k;
                if (!c.aviso) continue;
                EXPECT_TRUE(aviso->text().startsWith(QStringLiteral("No hay impresoras instaladas. Agregue una en CUPS")));
                EnteroYLegible(&d, aviso);
            }
        }
    }
    plataforma::InstalarDirectorioImpresoras({});
}

// The happy hour's window and percent typed in their boxes survive a change made on its grids
// (a category ticked, a weekday's hour or percent chosen), and Apply stores them.
TEST_F(DialogConfiguracionTest, TheHappyHourBoxesKeepWhatWasTypedWhenItsGridsChange) {
    struct Caso {
        const char* que;
        std::function<void(DialogConfiguracion&)> enLaGrilla;
    };
    const std::vector<Caso> casos{
        {"a category ticked",
         [](DialogConfiguracion& d) {
             auto* g = d.findChild<QTableWidget*>("msgHoraFelizCategorias");
             ASSERT_GT(g->rowCount(), 0);
             emit g->cellClicked(0, 1);
         }},
        {"a weekday's hour chosen",
         [](DialogConfiguracion& d) {
             auto* g = d.findChild<QTableWidget*>("msgHoraFelizDiaSemana");
             g->setCurrentCell(2, 1);
             emit g->cellClicked(2, 1);
             auto* horas = d.findChild<QComboBox*>("cboHoraFeliz");
             horas->setCurrentIndex(3);
             emit horas->activated(3);
         }},
        {"a weekday's percent typed",
         [](DialogConfiguracion& d) {
             auto* g = d.findChild<QTableWidget*>("msgHoraFelizDiaSemana");
             g->setCurrentCell(2, 3);
             emit g->cellClicked(2, 3);
             auto* editor = d.findChild<QLineEdit*>("txtHoraFelizTabla");
             editor->setText(QStringLiteral("15"));
             QTest::keyClick(editor, Qt::Key_Return);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE LIKE 'Hora Feliz%' OR NOMBRE LIKE 'HFC %'"));
        auto* d = new DialogConfiguracion;
        d->show();
        d->findChild<QPushButton*>("chkHoraFeliz")->click();
        const std::pair<const char*, const char*> cajas[] = {{"TxtHasta", "12"}, {"TxtDesde", "10"}, {"TxtHFDcto", "20"}};
        for (const auto& [nombre, texto] : cajas) d->findChild<QLineEdit*>(nombre)->setText(QString::fromLatin1(texto));
        c.enLaGrilla(*d);
        QApplication::processEvents();
        for (const auto& [nombre, texto] : cajas) EXPECT_EQ(d->findChild<QLineEdit*>(nombre)->text(), texto) << nombre;
        emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DAO_XX0100 dao;
        EXPECT_EQ(dao.getVariable(QStringLiteral("Hora Feliz Descuento")), "20");
        EXPECT_EQ(dao.getVariable(QStringLiteral("Hora Feliz Rango")), "10:00:00**12:00:00");
        EXPECT_TRUE(dao.EsVisible(QStringLiteral("Hora Feliz Aplica A")));
    }
}

// The happy hour's two hours are typed in either order with nothing shown over the pad; a window
// past midnight is stored.
TEST_F(DialogConfiguracionTest, TheHappyHoursAreTypedInAnyOrder) {
    struct Caso {
        const char *desde, *hasta;
        bool guarda;
    };
    for (const Caso& c : {Caso{"18", "02", true}, Caso{"10", "12", true}}) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta);
        db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE LIKE 'Hora Feliz%' OR NOMBRE LIKE 'HFC %'"));
        respondedor().registros.clear();
        QPointer<DialogConfiguracion> d = new DialogConfiguracion;
        d->show();
        d->findChild<QPushButton*>("chkHoraFeliz")->click();
        // The start first, while the end still holds an earlier hour.
        for (const auto& [nombre, texto] : {std::pair{"TxtHasta", "01"}, {"TxtDesde", c.desde}, {"TxtHasta", c.hasta}, {"TxtHFDcto", "20"}}) {
            auto* caja = d->findChild<QLineEdit*>(nombre);
            caja->setText(QString::fromLatin1(texto));
            emit caja->editingFinished();
        }
        EXPECT_EQ(respondedor().Textos(), QStringList());
        emit d->findChild<BtnGeneral*>("ButtonAplicar")->Click();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(DAO_XX0100().getVariable(QStringLiteral("Hora Feliz Rango")),
                  c.guarda ? QStringLiteral("%1:00:00**%2:00:00").arg(c.desde, c.hasta) : QString());
        if (!c.guarda) {
            EXPECT_TRUE(respondedor().Textos().join(u'|').contains(QStringLiteral("menor de la que termina")));
        }
        if (d) delete d.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The happy hour's hours and percent take whole numbers only, by one rule the boxes ask: a letter,
// a sign or a decimal point is refused with its message and empties the box.
TEST_F(DialogConfiguracionTest, TheHappyHourBoxesTakeWholeNumbersOnly) {
    for (const char* bien : {"", "0", "18", "075"}) EXPECT_EQ(LogicaConfiguracion::ProblemaHoraFeliz(QString::fromLatin1(bien)), "") << bien;
    for (const char* mal : {"1a", "x", "-2", "1.5", "2,5", " 3"})
        EXPECT_EQ(LogicaConfiguracion::ProblemaHoraFeliz(QString::fromLatin1(mal)), "Por favor ingrese solamente numeros ") << mal;
    DialogConfiguracion d;
    d.show();
    for (const char* nombre : {"TxtDesde", "TxtHasta", "TxtHFDcto"}) {
        SCOPED_TRACE(nombre);
        auto* caja = d.findChild<QLineEdit*>(nombre);
        caja->clear();
        respondedor().registros.clear();
        QTest::keyClicks(caja, "12");
        EXPECT_EQ(caja->text(), "12");
        EXPECT_EQ(respondedor().Textos(), QStringList());
        QTest::keyClicks(caja, "h");
        EXPECT_EQ(caja->text(), "");
        EXPECT_EQ(respondedor().Textos(), QStringList{"Por favor ingrese solamente numeros "});
    }
}

// The closing tab opens the account map of the day voucher: every box takes a tap (the pad for
// the order and the account, the keyboard for the texts), an account outside the chart is
// refused with nothing stored, one of the chart is stored, and a user without the settings
// right changes nothing.
TEST_F(DialogConfiguracionTest, TheVoucherAccountMapIsChangedByTouchOnAccountsOfTheChart) {
    if (db().Query("SELECT COUNT(*) AS N FROM Puc").Entero("N") == 0) SembrarPuc(db());
    db().Ejecutar("DELETE FROM XX0101");
    db().Ejecutar("INSERT INTO XX0101 (Orden, Concepto, Detalle, CodigoContable, Registro) VALUES (1, 'Ventas Tarjeta', 'Tarjeta', '111005001', 'x')");
    const auto cuenta = [&] { return db().Query("SELECT CodigoContable FROM XX0101").Texto("CodigoContable"); };
    SesionConDerechos({"Modificar Configuracion"}, 0, QStringLiteral("Dueño"));
    EntradaTactil::InstalarEnAplicacion();
    DialogConfiguracion d;
    d.resize(1000, 720);
    d.show();
    QApplication::processEvents();
    auto* abrir = d.findChild<QPushButton*>("cmdCuentasComprobante");
    ASSERT_NE(abrir, nullptr);
    auto* pestanas = d.findChild<QTabWidget*>("SSTab1");
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->widget(i)->isAncestorOf(abrir)) pestanas->setCurrentIndex(i);
    QApplication::processEvents();
    ASSERT_TRUE(abrir->isVisible());
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<DialogMapaCuentas*>(QApplication::activeModalWidget());
        if (!m) return;
        visto = true;
        const auto caja = [&](const char* n) { return m->findChild<QLineEdit*>(n); };
        const auto boton = [&](const char* n) { return m->findChild<QPushButton*>(n); };
        // Every box of the screen opens something; numbers the pad, texts the keyboard.
        for (QLineEdit* e : m->findChildren<QLineEdit*>())
            EXPECT_NE(EntradaTactil::QueAbre(e), EntradaTactil::Toque::Nada) << e->objectName().toStdString();
        EXPECT_EQ(EntradaTactil::QueAbre(caja("TxtOrden")), EntradaTactil::Toque::Pad);
        EXPECT_EQ(EntradaTactil::QueAbre(caja("TxtCuenta")), EntradaTactil::Toque::Pad);
        EXPECT_EQ(EntradaTactil::QueAbre(caja("TxtConcepto")), EntradaTactil::Toque::Teclado);
        EXPECT_EQ(EntradaTactil::QueAbre(caja("TxtDetalle")), EntradaTactil::Toque::Teclado);
        EXPECT_EQ(m->Modelo().rowCount(), 1);
        EXPECT_EQ(caja("TxtCuenta")->text(), "111005001");
        EXPECT_EQ(caja("TxtDetalle")->text(), "Tarjeta");
        const auto tocarCuenta = [&](double numero) {
            respondedor().respuestas = {numero};
            QTest::mouseClick(caja("TxtCuenta"), Qt::LeftButton);
            QApplication::processEvents();
        };
        // An account the chart does not hold is refused.
        tocarCuenta(999999999);
        EXPECT_EQ(caja("TxtCuenta")->text(), "999999999");
        EXPECT_TRUE(m->findChild<QLabel*>("LblNombreCuenta")->text().contains("no existe"));
        respondedor().registros.clear();
        QTest::mouseClick(boton("cmdGuardar"), Qt::LeftButton);
        EXPECT_TRUE(respondedor().Textos().value(0).contains("no existe en el plan de cuentas"));
        EXPECT_EQ(cuenta(), "111005001");
        // Without the settings right nothing is stored either.
        tocarCuenta(110510001);
        EXPECT_FALSE(m->findChild<QLabel*>("LblNombreCuenta")->text().isEmpty());
        SesionConDerechos({}, 0, QStringLiteral("Cajero"));
        QTest::mouseClick(boton("cmdGuardar"), Qt::LeftButton);
        EXPECT_EQ(cuenta(), "111005001");
        SesionConDerechos({"Modificar Configuracion"}, 0, QStringLiteral("Dueño"));
        QTest::mouseClick(boton("cmdGuardar"), Qt::LeftButton);
        EXPECT_EQ(cuenta(), "110510001");
        EXPECT_EQ(db().Query("SELECT Registro FROM XX0101").Texto("Registro"), "Dueño");
        EXPECT_EQ(m->Modelo().Filas().at(0).cuenta, "110510001");
        EXPECT_FALSE(m->Modelo().Filas().at(0).nombreCuenta.isEmpty());
        // The keyboard opens for a text box.
        bool teclado = false;
        QTimer::singleShot(0, [&] {
            teclado = DialogTeclado::Instancia().isVisible();
            DialogTeclado::Instancia().close();
        });
        QTest::mouseClick(caja("TxtDetalle"), Qt::LeftButton);
        EXPECT_TRUE(teclado);
        EXPECT_TRUE(ProblemasTactiles(m, {m->findChild<QTableView*>("GrillaMapa")}).isEmpty())
            << ProblemasTactiles(m).join(" / ").toStdString();
        m->close();
    });
    // Had the screen not opened as a modal window, this closes whatever did and the case fails.
    QTimer::singleShot(20000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    QTest::mouseClick(abrir, Qt::LeftButton);
    EXPECT_TRUE(visto);
}

// Taps the tab of that caption on the tab bar, as a finger does.
void TocarPestana(QTabWidget* pestanas, const QString& titulo) {
    ASSERT_NE(pestanas, nullptr);
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->tabText(i) == titulo) {
            QTest::mouseClick(pestanas->tabBar(), Qt::LeftButton, {}, pestanas->tabBar()->tabRect(i).center());
            QApplication::processEvents();
            ASSERT_EQ(pestanas->currentIndex(), i) << titulo.toStdString();
            return;
        }
    ADD_FAILURE() << "no tab " << titulo.toStdString();
}

// The station's own pad (not a scripted answer) typing `digitos` and its Enter, by taps on its keys.
void MarcarEnPad(QWidget* caja, const QString& digitos) {
    ASSERT_NE(caja, nullptr);
    bool abierto = false;
    QTimer::singleShot(0, [&] {
        auto* pad = qobject_cast<dglNumberBox*>(QApplication::activeModalWidget());
        abierto = pad != nullptr;
        // Had the keyboard opened in the pad's place, it closes and the step fails.
        if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
        if (!pad) return;
        // A finger reaches the pad once it is in front.
        EXPECT_TRUE(QTest::qWaitForWindowActive(pad));
        for (QChar c : digitos) QTest::mouseClick(pad->xcKCantidad->cmdNum[c.digitValue()], Qt::LeftButton);
        QTest::mouseClick(pad->xcKCantidad->cmdSign, Qt::LeftButton);
    });
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() / 2, caja->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(abierto) << "the pad did not open";
}

// A value typed on the station's pad on the third tab: when the pad closes and the dialog is in
// front again, it still shows the tab being edited, and the next tap lands there.
TEST_F(DialogConfiguracionTest, AValueTypedOnTheThirdTabKeepsTheDialogOnThatTab) {
    EntradaTactil::InstalarEnAplicacion();
    InstalarInteraccion(std::make_shared<InteraccionTactil>());
    DialogConfiguracion d;
    d.resize(1024, 768);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* pestanas = d.findChild<QTabWidget*>("SSTab1");
    TocarPestana(pestanas, pestanas->tabText(2));
    auto* imprimir = d.findChild<QCheckBox*>("chkImprimecomandaMesa");
    ASSERT_NE(imprimir, nullptr);
    auto* cuantas = d.findChild<QLineEdit*>("txtNumcomandas");
    // The count is asked only while the tickets are printed.
    for (int vez = 0; vez < 2 && !cuantas->isEnabled(); ++vez)
        QTest::mouseClick(imprimir, Qt::LeftButton, {}, QPoint(10, imprimir->height() / 2));
    ASSERT_TRUE(cuantas->isEnabled()) << imprimir->isChecked();
    const bool marcada = imprimir->isChecked();
    MarcarEnPad(cuantas, "3");
    // The pad gone, the station hands the front back to the dialog.
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    QApplication::processEvents();
    EXPECT_EQ(cuantas->text(), "3");
    EXPECT_EQ(pestanas->currentIndex(), 2);
    QTest::mouseClick(imprimir, Qt::LeftButton, {}, QPoint(10, imprimir->height() / 2));
    EXPECT_NE(imprimir->isChecked(), marcada);
    // Another window of the program in front and back again still shows the first tab.
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(pestanas->currentIndex(), 0);
    InstalarInteraccion(respondedor_);
    EntradaTactil::RetirarDeAplicacion();
}

// Happy hour set by touch in the natural order: the hours and percent on the pad, the switch,
// then the description on the keyboard. The switch never hides under the finger.
TEST_F(DialogConfiguracionTest, HappyHourIsSwitchedOnByTouchAfterItsHoursAreTyped) {
    EntradaTactil::InstalarEnAplicacion();
    db().Ejecutar(QStringLiteral("DELETE FROM XX0100 WHERE NOMBRE LIKE 'Hora Feliz%'"));
    auto* d = new DialogConfiguracion;
    QPointer<QWidget> vigilado = d;
    d->resize(1024, 768);
    d->show();
    QApplication::processEvents();
    TocarPestana(d->findChild<QTabWidget*>("SSTab1"), "Descuentos");
    TocarPestana(d->findChild<QTabWidget*>("sstabDescuentos"), "Hora Fefiz");
    for (const auto& [nombre, valor] : {std::pair{"TxtDesde", 18.0}, {"TxtHasta", 22.0}, {"TxtHFDcto", 15.0}}) {
        respondedor().respuestas = {valor};
        QTimer::singleShot(0, d, [] {
            if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
        });
        QTest::mouseClick(d->findChild<QLineEdit*>(nombre), Qt::LeftButton);
        QApplication::processEvents();
    }
    auto* habilitar = d->findChild<QPushButton*>("chkHoraFeliz");
    ASSERT_TRUE(habilitar->isVisible());
    QTest::mouseClick(habilitar, Qt::LeftButton);
    EXPECT_EQ(habilitar->text(), "Deshabilitar Hora Feliz");
    auto* detalle = d->findChild<QPlainTextEdit*>("TxtDetalleHoraFeliz");
    TocarYEscribir(detalle->viewport(), "cervezas");
    EXPECT_EQ(detalle->toPlainText(), "CERVEZAS");
    EXPECT_TRUE(habilitar->isVisible());
    EXPECT_TRUE(GuardarEnPantallas(d, "hora-feliz-por-toque"));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    QTest::mouseClick(d->findChild<BtnGeneral*>("ButtonAplicar")->cmdGeneral, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DAO_XX0100 dao;
    EXPECT_EQ(dao.getVariable(QStringLiteral("Hora Feliz Rango")), "18:00:00**22:00:00");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Hora Feliz Descuento")), "15");
    EXPECT_EQ(dao.getVariable(QStringLiteral("Hora Feliz Aplica A")), "CERVEZAS");
    EXPECT_TRUE(dao.EsVisible(QStringLiteral("Hora Feliz Aplica A")));
    delete vigilado.data();
    EntradaTactil::RetirarDeAplicacion();
}

// The session user holds the settings right through a profile, as read at login; another
// station's rights screen then takes it away or gives it back (moving the rights counter),
// while the session keeps the list it read.
class DerechoEnOtraEstacion {
public:
    explicit DerechoEnOtraEstacion(const QString& ruta) : otra_(std::make_shared<clsConnAdmin>()) {
        otra_->direccionDb(ruta);
        if (!otra_->conectar()) throw std::runtime_error("no second connection");
        otra_->Ejecutar(QStringLiteral("INSERT INTO ACCESOS (ACCESO) VALUES (?)"), kPerfil);
        otra_->Ejecutar(QStringLiteral("INSERT INTO PW (IDTERCERO, IDEMPLEADO, NOMBRE, ACCESO) VALUES (?, ?, 'CONFIGURADOR', ?)"), kId,
                        kId, kPerfil);
        Dar(true);
        clsUsuario u;
        u.Nombre(QStringLiteral("CONFIGURADOR"));
        u.id = kId;
        u.perfil = kPerfil;
        u.versionDerechos = DAO_Accesos::VersionDerechos();
        u.acceso.Funciones = DAO_Accesos().getListaFunciones(kPerfil);
        EstablecerUsuarioSesion(u);
    }
    ~DerechoEnOtraEstacion() { otra_->desconectar(); }

    void Dar(bool dado) {
        auto tx = otra_->Transaccion();
        otra_->Ejecutar(QStringLiteral("DELETE FROM \"Acceso-Funcion\" WHERE ACCESO = ?"), kPerfil);
        if (dado)
            otra_->Ejecutar(QStringLiteral("INSERT INTO \"Acceso-Funcion\" (ACCESO, IDFUNCION) SELECT ?, ID FROM FUNCIONES "
                                           "WHERE FUNCION = 'Modificar Configuracion'"),
                            kPerfil);
        DAO_Accesos::CambiaronDerechos(*otra_);
        tx.confirmar();
    }

private:
    static inline const QString kPerfil = QStringLiteral("CONFIGURACION");
    static constexpr int kId = 901;
    std::shared_ptr<clsConnAdmin> otra_;
};

// Every action of the dialog asks the right as stored when it runs: once another station took it
// away after the dialog opened, the user is told, and what the action would have changed is
// neither shown nor stored by a save made when the right is back. One dialog for the whole table:
// each case is brought to its state with the right, saved, refused, then saved again.
TEST_F(DialogConfiguracionTest, AnActionRefusedOnceAnotherStationTookTheRightAwayStoresNothing) {
    DAO_XX0100 dao;
    dao.setVariable(QStringLiteral("Impuesto2"), QStringLiteral("IVA 5"), QStringLiteral("5"));
    dao.setVariable(QStringLiteral("Hora Feliz Dia 3"), QStringLiteral("08**10"), QStringLiteral("15"));
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES ('DtoCD EMPRESA', '3', '08**10', 10, 0)"));
    DerechoEnOtraEstacion derecho(ruta());
    DialogConfiguracion d;
    d.show();
    const auto grilla = [&](const char* n) { return d.findChild<QTableWidget*>(n); };
    const auto caja = [&](const char* n) { return d.findChild<QLineEdit*>(n); };
    const auto tocarCelda = [&](const char* n, int f, int c) {
        grilla(n)->setCurrentCell(f, c);
        emit grilla(n)->cellClicked(f, c);
    };
    const auto elegir = [&](const char* n, int i) {
        auto* combo = d.findChild<QComboBox*>(n);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    };
    const auto elegirConvenio = [&] {
        auto* lista = d.findChild<QListWidget*>("msgDtoConvenioNombres");
        ASSERT_EQ(lista->count(), 1);
        lista->setCurrentRow(0);
        emit lista->itemClicked(lista->item(0));
    };
    // The cell editors live on tabs not in front: their own flag says whether they were opened.
    const auto oculto = [&](const char* n) { EXPECT_TRUE(d.findChild<QWidget*>(n)->isHidden()) << n; };
    struct Caso {
        const char* que;
        std::function<void()> preparar, accion;
        std::function<void()> sinHuella = {};  // the screen shows nothing of the refused action
        std::function<void()> despues = {};
    };
    const std::vector<Caso> casos{
        {"Imprimir Comanda Mesa switched", {},
         [&] { d.findChild<QCheckBox*>("chkImprimecomandaMesa")->click(); },
         [&] { EXPECT_EQ(d.findChild<QCheckBox*>("chkImprimecomandaMesa")->isChecked(), d.logica().ImprimeComandaMesa); }},
        {"a switch of a tab ticked", {}, [&] { d.findChild<QCheckBox*>("chkCierreParcial")->click(); },
         [&] { EXPECT_FALSE(d.findChild<QCheckBox*>("chkCierreParcial")->isChecked()); }},
        {"a tax unlocked", {}, [&] { d.findChild<QPushButton*>("Lblxc1")->click(); },
         [&] { EXPECT_FALSE(caja("TxtImpuesto1")->isEnabled()); }},
        {"a product's tax stepped on its row",
         [&] {
             d.findChild<QPushButton*>("Frame3")->click();
             tocarCelda("MSHFlexGrid1", 0, 0);
         },
         [&] { tocarCelda("MSHFlexGrid1", 0, 0); }},
        {"the marked product's tax stepped by its button", [&] { tocarCelda("MSHFlexGrid1", 0, 0); },
         [&] { d.findChild<QPushButton*>("Command1")->click(); }},
        {"a happy hour weekday opened", {}, [&] { tocarCelda("msgHoraFelizDiaSemana", 2, 1); }, [&] { oculto("cboHoraFeliz"); }},
        {"a happy hour weekday's hour chosen", [&] { tocarCelda("msgHoraFelizDiaSemana", 2, 1); },
         [&] { elegir("cboHoraFeliz", 3); },
         [&] { EXPECT_EQ(grilla("msgHoraFelizDiaSemana")->item(2, 1)->text(), "08"); }},
        {"a happy hour category ticked", {}, [&] { tocarCelda("msgHoraFelizCategorias", 0, 1); },
         [&] { EXPECT_EQ(grilla("msgHoraFelizCategorias")->item(0, 1)->text(), ""); }},
        {"an agreement's weekday opened", elegirConvenio, [&] { tocarCelda("msgDtoConvenioDia", 2, 3); }, [&] { oculto("txtDtoConvenio"); }},
        {"an agreement's hour chosen",
         [&] {
             elegirConvenio();
             tocarCelda("msgDtoConvenioDia", 2, 2);
         },
         [&] { elegir("cboDtoConvenio", 5); },
         [&] { EXPECT_EQ(grilla("msgDtoConvenioDia")->item(2, 2)->text(), "10"); }},
        {"an agreement's percent typed",
         [&] {
             elegirConvenio();
             tocarCelda("msgDtoConvenioDia", 2, 3);
         },
         [&] { QTest::keyClicks(caja("txtDtoConvenio"), "25"); },
         [&] {
             EXPECT_EQ(caja("txtDtoConvenio")->text(), "10");
             EXPECT_EQ(grilla("msgDtoConvenioDia")->item(2, 3)->text(), "10");
         }},
        {"an agreement's category ticked", elegirConvenio, [&] { tocarCelda("msgDtoConvenioCategorias", 0, 1); },
         [&] { EXPECT_EQ(grilla("msgDtoConvenioCategorias")->item(0, 1)->text(), ""); }},
        {"a courtesy opened", {}, [&] { tocarCelda("msgCortesias", 0, 1); }, [&] { oculto("txtConceptoCortesia"); }},
        {"a courtesy entered",
         [&] {
             tocarCelda("msgCortesias", 0, 1);
             caja("txtConceptoCortesia")->setText(QStringLiteral("CUMPLEAÑOS"));
         },
         [&] { QTest::keyClick(caja("txtConceptoCortesia"), Qt::Key_Return); },
         [&] { EXPECT_NE(grilla("msgCortesias")->item(0, 1)->text(), "CUMPLEAÑOS"); }},
        {"a stock list opened", {}, [&] { tocarCelda("msgTipoInv", 1, 1); }, [&] { oculto("TxtInventario"); }},
        {"a stock list entered",
         [&] {
             tocarCelda("msgTipoInv", 1, 1);
             caja("TxtInventario")->setText(QStringLiteral("BODEGA"));
         },
         [&] { QTest::keyClick(caja("TxtInventario"), Qt::Key_Return); },
         [&] { EXPECT_NE(grilla("msgTipoInv")->item(1, 1)->text(), "BODEGA"); }},
        {"a payment means' users accepted",
         [&] {
             tocarCelda("FlexMediosDP", 1, 2);
             auto* l = d.findChild<QListWidget*>("ListAccesos");
             ASSERT_GT(l->count(), 0);
             l->item(0)->setSelected(!l->item(0)->isSelected());
         },
         [&] { d.findChild<QPushButton*>("cmdAccesos")->click(); }},
        {"a presentation of the products chosen", {}, [&] { tocarCelda("TablaPresentacionProdcutos2", 0, 0); },
         [&] { EXPECT_FALSE(d.logica().PresentacionCompuesta); }},
        {"an area's printer opened", {}, [&] { tocarCelda("TablaAsignacionImpresoras", 0, 1); }, [&] { oculto("cboImpres"); }},
        // What the save refuses is typed back by the case itself.
        {"a letter typed in a happy hour box", [&] { caja("TxtDesde")->setText(QStringLiteral("1")); },
         [&] { QTest::keyClicks(caja("TxtDesde"), "a"); }, {}, [&] { caja("TxtDesde")->setText(QStringLiteral("1")); }},
    };
    const auto guardar = [&] {
        emit d.findChild<BtnGeneral*>("ButtonAplicar")->Click();
        // An agreement is stored by its own button.
        if (d.findChild<QListWidget*>("msgDtoConvenioNombres")->currentItem()) d.findChild<QPushButton*>("cmdDtoConvenioModificar")->click();
        QApplication::processEvents();
    };
    const auto guardado = [&] {
        QStringList l;
        for (auto rs = db().Query(QStringLiteral("SELECT NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE, Usuario, acceso FROM XX0100")); !rs.Eof();
             rs.MoveNext()) {
            QStringList campos;
            for (const char* c : {"NOMBRE", "DESCRIPCION", "VR", "Vr2", "VISIBLE", "Usuario", "acceso"}) campos << rs.Texto(c);
            l << campos.join(u'|');
        }
        for (auto rs = db().Query(QStringLiteral("SELECT CodigoAB, ImpX FROM PRODUCTOS")); !rs.Eof(); rs.MoveNext())
            l << rs.Texto("CodigoAB") + u'|' + rs.Texto("ImpX");
        l.sort();
        return l;
    };
    // A first save adds the rows the load left to it (a value added reads VR '' where a value
    // written again reads ' '); after a second one, saving again changes nothing.
    guardar();
    guardar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The state a case starts from is saved first; without one, the last save stands.
        if (c.preparar) {
            c.preparar();
            guardar();
        }
        const QStringList antes = guardado();
        respondedor().registros.clear();
        derecho.Dar(false);
        c.accion();
        QApplication::processEvents();
        EXPECT_TRUE(respondedor().Textos().contains(DerechosPantalla::TextoSinDerecho())) << respondedor().Textos().join(" / ").toStdString();
        if (c.sinHuella) c.sinHuella();
        derecho.Dar(true);
        if (c.despues) c.despues();
        guardar();
        EXPECT_EQ(guardado(), antes);
    }
}

// An hour picked by touch from the list over a weekday's cell lands on that cell: the list hides
// as it is chosen and hands the focus on, which moves the grid's current cell to the next column.
TEST_F(DialogConfiguracionTest, AnHourPickedFromTheListOverACellLandsOnThatCell) {
    db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, Vr2, VISIBLE) VALUES ('DtoCD EMPRESA', '3', '08**10', 10, 0)"));
    struct Caso {
        const char *grilla, *lista;
        bool convenio;
    };
    for (const Caso& k : {Caso{"msgHoraFelizDiaSemana", "cboHoraFeliz", false}, Caso{"msgDtoConvenioDia", "cboDtoConvenio", true}}) {
        SCOPED_TRACE(k.grilla);
        DialogConfiguracion d;
        d.resize(1024, 740);
        d.show();
        // Once in front, so that coming to the front does not show the first tabs again.
        QApplication::processEvents();
        auto* g = d.findChild<QTableWidget*>(k.grilla);
        auto* lista = d.findChild<QComboBox*>(k.lista);
        ASSERT_TRUE(g && lista);
        // The grid's own tab, and its inner tab, in front.
        for (QTabWidget* t : d.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(g)) t->setCurrentIndex(i);
        if (k.convenio) {
            auto* nombres = d.findChild<QListWidget*>("msgDtoConvenioNombres");
            ASSERT_EQ(nombres->count(), 1);
            QTest::mouseClick(nombres->viewport(), Qt::LeftButton, {}, nombres->visualItemRect(nombres->item(0)).center());
        }
        QApplication::processEvents();
        ASSERT_TRUE(g->isVisible());
        const QString segunda = g->item(2, 2) ? g->item(2, 2)->text() : QString();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 1)).center());
        QApplication::processEvents();
        ASSERT_TRUE(lista->isVisible());
        lista->setFocus();
        lista->showPopup();
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(vista->isVisible());
        const int fila = 5;
        const QString elegida = lista->itemText(fila);
        const QModelIndex i = lista->model()->index(fila, 0);
        vista->scrollTo(i);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
        QApplication::processEvents();
        EXPECT_EQ(g->item(2, 1)->text(), elegida);
        EXPECT_EQ(g->item(2, 2) ? g->item(2, 2)->text() : QString(), segunda);
    }
}

} // namespace
