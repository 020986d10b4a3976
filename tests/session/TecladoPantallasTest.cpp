// Every editable box of every screen the menu opens answers a tap with the on-screen keyboard
// or the number pad, so a touch-only station can fill each of them.
#include "SesionPrueba.h"
#include "fixtures/Fixtures.h"

#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "base/FechaDeTrabajo.h"
#include "controls/DialogTeclado.h"
#include "controls/EntradaTactil.h"
#include "controls/xcKeypad.h"
#include "session/DAO_Accesos.h"
#include "session/EsquemaSession.h"
#include "session/RegistroPantallas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

class TecladoPantallas : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        DAO_XX0100().VariablesEntorno();
        // The day the database is in: the order screens and the cash office open on it.
        FechaDeTrabajo().FechaSistema = MomentoPrueba().date();
        FechaDeTrabajo().FechaSistemaTexto = FechaDeTrabajo().FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
        EntradaTactil::InstalarEnAplicacion();
    }
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntradaTactil::RetirarDeAplicacion();
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // Taps the box as a finger does: "teclado" or "pad" for what opened, "" for nothing.
    QString Tocar(QWidget* caja) {
        auto abierto = std::make_shared<QString>();
        const std::size_t antes = respondedor().registros.size();
        QTimer::singleShot(0, [abierto] {
            DialogTeclado& t = DialogTeclado::Instancia();
            if (!t.isVisible()) return;
            *abierto = QStringLiteral("teclado");
            t.close();
        });
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() / 2, caja->height() / 2));
        QApplication::processEvents();
        for (std::size_t i = antes; i < respondedor().registros.size(); ++i)
            if (respondedor().registros[i].tipo == QLatin1String("cantidad")) *abierto = QStringLiteral("pad");
        return *abierto;
    }
    // A window that shows a pad of its own types into its boxes with it.
    static bool TienePadPropio(QWidget* w) {
        for (QWidget* p : w->findChildren<xcKeypad*>())
            if (p->isVisibleTo(w)) return true;
        return false;
    }
    // The boxes a user can type into that the window shows now.
    static QList<QLineEdit*> Cajas(QWidget* ventana) {
        QList<QLineEdit*> cajas;
        for (QLineEdit* c : ventana->findChildren<QLineEdit*>()) {
            if (!c->isVisibleTo(ventana) || !c->isEnabled() || c->isReadOnly() || c->size().isEmpty()) continue;
            // Dates step with their arrows and calendar.
            if (qobject_cast<QDateTimeEdit*>(c->parentWidget())) continue;
            if (const auto* giro = qobject_cast<QAbstractSpinBox*>(c->parentWidget()); giro && giro->isReadOnly()) continue;
            cajas << c;
        }
        return cajas;
    }
    // Every box of the window on each page of its tabs, with what a tap opened.
    QStringList SinTeclado(QWidget* ventana, const QString& caption) {
        QStringList faltan;
        QSet<QLineEdit*> vistas;
        const auto revisar = [&] {
            QApplication::processEvents();
            for (QLineEdit* c : Cajas(ventana)) {
                if (vistas.contains(c)) continue;
                vistas.insert(c);
                QPointer<QLineEdit> viva(c);
                const QString abierto = Tocar(c);
                ++tocadas;
                if (abierto.isEmpty())
                    faltan << QStringLiteral("%1: %2/%3").arg(caption, c->parentWidget() ? c->parentWidget()->objectName() : QString(),
                                                              viva ? c->objectName() : QStringLiteral("?"));
            }
        };
        revisar();
        for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>()) {
            for (int i = 0; i < pestanas->count(); ++i) {
                if (!pestanas->isVisibleTo(ventana) || !pestanas->isTabEnabled(i)) continue;
                pestanas->setCurrentIndex(i);
                revisar();
            }
        }
        return faltan;
    }
    int tocadas = 0;
};

TEST_F(TecladoPantallas, EveryBoxOfEveryScreenOpensTheKeyboardOrThePad) {
    RegistrarPantallas();
    SesionConTodosLosDerechos();
    QStringList faltan, abiertas, rechazadas;
    for (const QString& caption : RegistroPantallas::Global().Captions()) {
        QWidget* ventana = RegistroPantallas::Global().Abrir(caption) ? RegistroPantallas::Global().Abierta(caption) : nullptr;
        if (!ventana) {
            QStringList dicho;
            for (const auto& r : respondedor().registros) dicho << r.texto;
            rechazadas << caption + QStringLiteral(": ") + dicho.join(QStringLiteral(" / "));
            continue;
        }
        abiertas << caption;
        ventana->resize(1024, 768);
        QApplication::processEvents();
        // The order screens, the cash hand-over and the counts type with their own pad.
        if (!TienePadPropio(ventana)) faltan << SinTeclado(ventana, caption);
        QPointer<QWidget> viva(ventana);
        RegistroPantallas::Global().CerrarTodas();
        if (viva) viva->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A screen that did not open is a screen whose boxes nobody tapped: it fails here, by name.
    EXPECT_EQ(rechazadas.join(u'\n').toStdString(), "");
    EXPECT_EQ(abiertas.size(), RegistroPantallas::Global().Captions().size());
    EXPECT_GT(tocadas, 50);
    EXPECT_EQ(faltan.join(u'\n').toStdString(), "");
}

// The boxes that hold a number open the number pad, never the letter keyboard: the delivery fee,
// the diners of a reservation, the table map's positions, sizes and grid, the staff member's
// code and base.
TEST_F(TecladoPantallas, NumberBoxesOfTheScreensOpenThePad) {
    RegistrarPantallas();
    SesionConTodosLosDerechos();
    const std::vector<std::pair<QString, QStringList>> casos{
        {QStringLiteral("Configuración"), {"TextDomicilio", "txrNumeroCopiasFacturas"}},
        {QStringLiteral("Reservas"), {"TextPersonas", "txtPersonasConsulta"}},
        {QStringLiteral("Configuración de Mesas"), {"TxtX", "TxtY", "TxtAncho", "TxtAlto", "TextFilas", "TextColumnas", "TextMesaInicial"}},
        {QStringLiteral("Acceso"), {"TextCodigo", "TextBase"}},
    };
    for (const auto& [caption, cajas] : casos) {
        SCOPED_TRACE(caption.toStdString());
        ASSERT_TRUE(RegistroPantallas::Global().Abrir(caption));
        QWidget* ventana = RegistroPantallas::Global().Abierta(caption);
        ASSERT_NE(ventana, nullptr);
        ventana->resize(1024, 768);
        QApplication::processEvents();
        for (const QString& nombre : cajas) {
            auto* caja = ventana->findChild<QLineEdit*>(nombre);
            ASSERT_NE(caja, nullptr) << nombre.toStdString();
            EXPECT_EQ(EntradaTactil::QueAbre(caja), EntradaTactil::Toque::Pad) << nombre.toStdString();
        }
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A number box takes the pad's number; a text box what the keyboard typed; a box marked as
// a number by its caller takes the pad too.
TEST_F(TecladoPantallas, TheBoxTakesWhatThePadOrTheKeyboardGave) {
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Impuestos"));
    auto* texto = new QLineEdit(&ventana);
    texto->setGeometry(10, 10, 200, 40);
    auto* numero = new QSpinBox(&ventana);
    numero->setRange(0, 100);
    numero->setGeometry(10, 60, 200, 40);
    auto* marcada = new QLineEdit(&ventana);
    marcada->setProperty("tactil", QStringLiteral("pad"));
    marcada->setGeometry(10, 110, 200, 40);
    ventana.resize(300, 200);
    ventana.show();
    QApplication::processEvents();

    QTimer::singleShot(0, [] {
        DialogTeclado& t = DialogTeclado::Instancia();
        ASSERT_TRUE(t.isVisible());
        t.TxtTeclado->setText(QStringLiteral("IVA"));
        t.PulsarTecla(27);
    });
    QTest::mouseClick(texto, Qt::LeftButton);
    EXPECT_EQ(texto->text(), "IVA");

    respondedor().respuestas = {19.0, 12.5};
    QTest::mouseClick(numero->findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(numero->value(), 19);
    QTest::mouseClick(marcada, Qt::LeftButton);
    EXPECT_EQ(marcada->text(), "12,5");
    EXPECT_TRUE(DialogTeclado::Instancia().isHidden());
}

// A grid cell opened for editing opens the pad at once (it holds a number) and the cell keeps
// the number, as ENTER would have left it.
TEST_F(TecladoPantallas, AnEditedGridCellTakesThePadsNumber) {
    QStandardItemModel modelo(1, 1);
    modelo.setData(modelo.index(0, 0), 8.0, Qt::EditRole);
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(300, 200);
    vista.show();
    vista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vista));
    respondedor().respuestas = {15.0};
    vista.setCurrentIndex(modelo.index(0, 0));
    vista.edit(modelo.index(0, 0));
    for (int vez = 0; vez < 100 && modelo.data(modelo.index(0, 0), Qt::EditRole).toDouble() != 15.0; ++vez) QTest::qWait(10);
    EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::EditRole).toDouble(), 15.0);
    ASSERT_FALSE(respondedor().registros.empty());
    EXPECT_EQ(respondedor().registros.back().tipo, "cantidad");
}

} // namespace
