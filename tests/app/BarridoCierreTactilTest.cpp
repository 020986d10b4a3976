// Every window the option menu opens, on a 1024x768 touch station: it shows the whole of itself
// on the screen and a finger can close it with a button of its own (a touch station has no
// title bar a finger can use). The windows come from the program's own registry, so one added
// later is covered without being named here.
#include "fixtures/Fixtures.h"
#include "../session/SesionPrueba.h"

#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "controls/BtnGeneral.h"
#include "orders/pantallas/DialogConfigMesas.h"
#include "session/FrmAcceso.h"
#include "session/DAO_Accesos.h"
#include "session/EsquemaSession.h"
#include "session/RegistroPantallas.h"
#include "fixtures/CapturaPng.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

namespace {

const QRect kPantalla(0, 0, 1024, 768);

// Captions that cannot open in a test, each with its reason. Every other caption the registry
// holds must open for the sweep: a refusal fails it.
const QStringList kNoAbrenEnPrueba{
};

// The captions a touch user reads as "this closes the window". A button that writes on its way
// out ("Grabar", "Aceptar") is no road out: leaving must not store what was only looked at.
bool LeeComoCerrar(QString texto) {
    texto = texto.remove(u'&').trimmed().toLower();
    static const QStringList kCerrar{"cerrar", "salir", "cancelar", "volver", "regresar", "terminar"};
    for (const QString& c : kCerrar)
        if (texto == c || texto.startsWith(c + u' ')) return true;
    return false;
}

// The caption a finger reads on the button: a standard action button shows its host's.
QString Rotulo(const QAbstractButton* b) {
    if (const auto* host = qobject_cast<const BtnGeneral*>(b->parentWidget()); host && host->cmdGeneral == b) {
        const QString c = host->Caption();
        return c.isEmpty() ? BtnGeneral::CaptionPorDefecto(host->tipo()) : c;
    }
    return b->text();
}

// Where a control stands in the window's coordinates.
QRect EnVentana(const QWidget* w, const QWidget* ventana) { return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()); }

class BarridoCierreTactil : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        if (HasFatalFailure()) return;
        DAO_XX0100().VariablesEntorno();
        ConTodosLosDerechos();
        RegistrarPantallas();
        // A window a tap opens on its own (a chooser, an editor) is closed again and noted; every
        // wait ends within seconds.
        vigia_.setInterval(30);
        QObject::connect(&vigia_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modales_ << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        vigia_.start();
    }
    void TearDown() override {
        vigia_.stop();
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    static void ConTodosLosDerechos() { SesionConTodosLosDerechos(); }

    // The controls a station at 1024x768 does not show: outside the screen or outside their
    // window. What scrolls inside a list or a scroll area is reached by scrolling, so only the
    // area itself is judged.
    static QStringList Cortados(QWidget* ventana) {
        QStringList cortados;
        const QRect visible = ventana->rect() & kPantalla.translated(-ventana->pos());
        for (QWidget* w : ventana->findChildren<QWidget*>()) {
            if (w->isWindow() || !w->isVisibleTo(ventana) || w->size().isEmpty()) continue;
            bool desplazable = false;
            for (QWidget* p = w->parentWidget(); p && p != ventana && !desplazable; p = p->parentWidget())
                desplazable = qobject_cast<QAbstractScrollArea*>(p) != nullptr;
            if (desplazable) continue;
            // A control hidden behind its container is the container's to show.
            bool tapado = false;
            for (QWidget* p = w->parentWidget(); p && p != ventana && !tapado; p = p->parentWidget())
                tapado = !EnVentana(p, ventana).intersects(EnVentana(w, ventana));
            if (tapado) continue;
            if (!visible.contains(EnVentana(w, ventana)))
                cortados << QStringLiteral("%1 %2 en (%3,%4 %5x%6)")
                                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                .arg(EnVentana(w, ventana).x() + ventana->x())
                                .arg(EnVentana(w, ventana).y() + ventana->y())
                                .arg(w->width())
                                .arg(w->height());
        }
        return cortados;
    }

    // Taps, one after another, the buttons captioned as a way out until the window is gone.
    // The caption of the one that closed it, or "" when none did.
    QString CerrarPorToque(QPointer<QWidget> ventana) {
        QList<QPointer<QAbstractButton>> salidas;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(ventana) && b->isEnabled() && LeeComoCerrar(Rotulo(b)) &&
                kPantalla.contains(EnVentana(b, ventana).translated(ventana->pos())))
                salidas << b;
        for (const QPointer<QAbstractButton>& b : salidas) {
            if (!ventana || !ventana->isVisible()) break;
            if (!b || !b->isVisible()) continue;
            const QString rotulo = Rotulo(b);
            // A question on the way out ("¿Desea salir?") is answered yes.
            respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::Si)};
            b->click();
            respondedor().respuestas.clear();
            QApplication::processEvents();
            if (!ventana || !ventana->isVisible()) return rotulo;
        }
        return {};
    }

    // A picture of the window as a station of each size shows it, when the run asks for them
    // (TESSMAR_CAPTURAS names a folder).
    static void Fotografiar(QWidget* ventana, const QString& caption) {
        const QString carpeta = qEnvironmentVariable("TESSMAR_CAPTURAS");
        if (carpeta.isEmpty()) return;
        QDir().mkpath(carpeta);
        const QSize antes = ventana->size();
        for (QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
            ventana->resize(antes.boundedTo(pantalla));
            QApplication::processEvents();
            QPixmap fondo(pantalla);
            fondo.fill(QColor(90, 90, 100));
            {
                QPainter p(&fondo);
                p.drawPixmap(0, 0, ventana->grab());
            }
            QString nombre = caption;
            nombre.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            GuardarPng(fondo, QDir(carpeta).filePath(QStringLiteral("%1-%2x%3.png").arg(nombre).arg(pantalla.width()).arg(pantalla.height())));
        }
        ventana->resize(antes);
        QApplication::processEvents();
    }

    QTimer vigia_;
    QStringList modales_;
};

TEST_F(BarridoCierreTactil, CadaVentanaDelMenuCabeEnLaPantallaYSeCierraConUnBotonPropio) {
    QStringList abiertas, rechazadas, sinSalida, cortadas;
    for (const QString& caption : RegistroPantallas::Global().Captions()) {
        SCOPED_TRACE(caption.toStdString());
        if (kNoAbrenEnPrueba.contains(caption)) continue;
        if (!RegistroPantallas::Global().Abrir(caption)) {
            rechazadas << caption;
            continue;
        }
        QPointer<QWidget> ventana = RegistroPantallas::Global().Abierta(caption);
        if (!ventana) {
            rechazadas << caption;
            continue;
        }
        abiertas << caption;
        // As the station shows it: no larger than the screen where its own minimum allows, at its corner.
        // Painting it once lets the window settle (pending layouts, the first activation) before
        // it is judged. The test's screen is not the station's: a maximized window is put back
        // to normal so it takes the station's size, not the test screen's.
        QApplication::processEvents();
        (void)ventana->grab();
        if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ventana->setWindowState(Qt::WindowNoState);
        ventana->resize(ventana->size().boundedTo(kPantalla.size()));
        ventana->move(0, 0);
        QApplication::processEvents();
        (void)ventana->grab();
        QApplication::processEvents();
        Fotografiar(ventana, caption);
        if (const QStringList c = Cortados(ventana); !c.isEmpty())
            cortadas << caption + QStringLiteral(": ") + c.mid(0, 4).join(QStringLiteral(", "));
        if (CerrarPorToque(ventana).isEmpty() && ventana) {
            // What it offers instead, to say what is missing.
            QStringList botones;
            for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(ventana) && !Rotulo(b).trimmed().isEmpty()) botones << Rotulo(b).simplified();
            sinSalida << caption + QStringLiteral(" <%1 %2 %3x%4> ").arg(QString::fromLatin1(ventana->metaObject()->className()), ventana->layout() ? QString::fromLatin1(ventana->layout()->metaObject()->className()) : QStringLiteral("-")).arg(ventana->width()).arg(ventana->height()) + QStringLiteral(" [") + botones.join(QStringLiteral(", ")) + u']';
        }
        RegistroPantallas::Global().CerrarTodas();
        if (ventana) ventana->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(abiertas.size() + kNoAbrenEnPrueba.size(), RegistroPantallas::Global().Captions().size())
        << abiertas.join(QStringLiteral(", ")).toStdString();
    // A window the fixture cannot open is a window nobody swept: it fails here, not in silence.
    EXPECT_EQ(rechazadas.join(u'\n').toStdString(), "");
    EXPECT_EQ(sinSalida.join(u'\n').toStdString(), "");
    EXPECT_EQ(cortadas.join(u'\n').toStdString(), "");
}

// The pictures of the table map, of a payment means and of a staff member are chosen with the
// program's touch chooser, as the exports' places are, never the desktop's file dialog.
TEST_F(BarridoCierreTactil, LasImagenesSeEligenConElSelectorTactil) {
    struct Caso {
        const char* caption;
        std::function<void(QWidget*)> elegir;
    };
    const std::vector<Caso> casos = {
        {"Configuración de Mesas", [](QWidget* w) { qobject_cast<DialogConfigMesas*>(w)->ElegirArchivo(QString()); }},
        {"Acceso", [](QWidget* w) { qobject_cast<FrmAcceso*>(w)->ElegirArchivo(); }},
        {"Configuración", [](QWidget* w) {
             auto* medios = w->findChild<QTableWidget*>(QStringLiteral("FlexMediosDP"));
             ASSERT_TRUE(medios);
             ASSERT_GT(medios->rowCount(), 1);
             emit medios->cellClicked(1, 4);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(RegistroPantallas::Global().Abrir(QString::fromUtf8(c.caption)));
        QWidget* ventana = RegistroPantallas::Global().Abierta(QString::fromUtf8(c.caption));
        ASSERT_TRUE(ventana);
        modales_.clear();
        c.elegir(ventana);
        EXPECT_EQ(modales_, QStringList{QStringLiteral("DialogArchivoTactil")});
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
