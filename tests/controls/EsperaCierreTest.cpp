// The wait for a window to close: what ends it, what does not (a minimise), and a window that
// is already closed.
#include "controls/EsperaCierre.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Paso = std::function<void(QWidget*)>;

struct CasoEspera {
    const char* nombre;
    bool borrarAlCerrar;       // WA_DeleteOnClose, as a window the caller no longer holds
    std::vector<Paso> pasos;   // run one per turn of the event loop while the wait runs
    int pasosAlVolver;         // how many had run when the wait returned
    bool ocultaPorElSistema;   // the window system hid it on its own (a minimise)
};

// Counts the hides the window system sends, to show that a case made the one it claims.
class ContadorOcultas : public QObject {
public:
    int espontaneas = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && e->spontaneous()) ++espontaneas;
        return false;
    }
};

// Runs the wait; one that has not ended after five seconds is ended from outside and reported,
// so a broken wait fails its test instead of holding the program.
bool LaEsperaTermina(QWidget* w) {
    bool rescatada = false;
    QTimer rescate;
    rescate.setSingleShot(true);
    QObject::connect(&rescate, &QTimer::timeout, [&] {
        rescatada = true;
        QCoreApplication::exit();
    });
    rescate.start(5000);
    controles::EsperarCierre(w);
    rescate.stop();
    if (rescatada) {
        // exit() makes every later loop end at once until the application's own loop has run.
        QTimer::singleShot(0, [] { QCoreApplication::exit(); });
        QCoreApplication::exec();
    }
    return !rescatada;
}

void Minimizar(QWidget* w) { w->setWindowState(w->windowState() | Qt::WindowMinimized); }

class EsperaCierreCasos : public ::testing::TestWithParam<CasoEspera> {};

TEST_P(EsperaCierreCasos, ReturnsOnceTheWindowIsClosed) {
    const CasoEspera& caso = GetParam();
    QPointer<QWidget> w = new QWidget;
    if (caso.borrarAlCerrar) w->setAttribute(Qt::WA_DeleteOnClose);
    ContadorOcultas ocultas;
    w->installEventFilter(&ocultas);
    w->show();
    int hechos = 0;
    std::function<void()> siguiente = [&] {
        if (!w || hechos >= static_cast<int>(caso.pasos.size())) return;
        caso.pasos[hechos++](w);
        QTimer::singleShot(0, w, siguiente);
    };
    QTimer::singleShot(0, w, siguiente);
    EXPECT_TRUE(LaEsperaTermina(w));
    EXPECT_EQ(hechos, caso.pasosAlVolver);
    EXPECT_EQ(ocultas.espontaneas > 0, caso.ocultaPorElSistema);
    if (caso.borrarAlCerrar) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the closed window is still deleted";
    }
    delete w.data();
}

INSTANTIATE_TEST_SUITE_P(
    Ventana, EsperaCierreCasos,
    ::testing::Values(
        CasoEspera{"Cerrada", false, {[](QWidget* w) { w->close(); }}, 1, false},
        CasoEspera{"OcultadaPorElPrograma", false, {[](QWidget* w) { w->hide(); }}, 1, false},
        CasoEspera{"CerradaYBorrada", true, {[](QWidget* w) { w->close(); }}, 1, false},
        CasoEspera{"BorradaSinOcultarse", false, {[](QWidget* w) { w->deleteLater(); }}, 1, false},
        // Hidden by the window system, the window is still open; its close ends the wait.
        CasoEspera{"MinimizadaSigueAbierta", false, {Minimizar, [](QWidget* w) { w->close(); }}, 2, true},
        CasoEspera{"UnaHijaOcultaNoCierraLaVentana", false, {[](QWidget* w) {
                                                                 auto* hija = new QWidget(w);
                                                                 hija->show();
                                                                 hija->hide();
                                                             },
                                                             [](QWidget* w) { w->close(); }},
                   2, false}),
    [](const ::testing::TestParamInfo<CasoEspera>& i) { return std::string(i.param.nombre); });

// A widget shown inside a window is not hidden when it is deleted; its end still ends the wait.
TEST(EsperaCierre, AWidgetDeletedInsideItsWindowEndsTheWait) {
    QWidget ventana;
    QPointer<QWidget> panel = new QWidget(&ventana);
    ventana.show();
    QTimer::singleShot(0, panel, [&] { panel->deleteLater(); });
    EXPECT_TRUE(LaEsperaTermina(panel));
    EXPECT_TRUE(panel.isNull());
}

// A window that is not shown, or none at all, has nothing to wait for.
TEST(EsperaCierre, AHiddenWindowOrNoneReturnsAtOnce) {
    QWidget oculta;
    bool tocada = false;
    QTimer::singleShot(0, &oculta, [&] { tocada = true; });
    controles::EsperarCierre(&oculta);
    controles::EsperarCierre(nullptr);
    EXPECT_FALSE(tocada) << "no event loop ran";
}

} // namespace
