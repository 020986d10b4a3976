// The back office by touch alone: every window that opens on its own fits the screen, fills it
// and gives its place back with its own button, and closes with one; every export asks for its
// place through the program's touch chooser, never the desktop's file dialog.
#include "fixtures/Fixtures.h"
#include "../session/SesionPrueba.h"

#include "accounting/FrmRMes.h"
#include "autoaccounting/FrmFaCompra.h"
#include "base/FechaDeTrabajo.h"
#include "catalog/pantallas/DialogAdInvt.h"
#include "catalog/pantallas/FrmVerInvt.h"
#include "chart/FrmBancos.h"
#include "chart/FrmComprobante.h"
#include "chart/FrmTesoreria.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/DialogArchivoTactil.h"
#include "history/pantallas/DialogRventas.h"
#include "history/pantallas/FrmRVentas.h"
#include "history/pantallas/frmTiemposServicio.h"
#include "fixtures/EscritorioPrueba.h"
#include "platform/Escritorio.h"
#include "products/FrmRz.h"
#include "purchases/pantallas/FrmCCyGG.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"
#include "staff/metas/PantallasMetas.h"
#include "statistics/FrmEVentas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Drives real windows with clicks and checks what the user would be left with. One test shows each
// window, enlarges it, restores it and closes it by its buttons; the other presses each export
// button and looks for the workbook in a temporary folder. Exports open a modal chooser that
// blocks the click until it is answered, so TocarYElegir sets a timer going first and answers from
// inside the chooser's own event loop. SetUp points the exports at the temporary folder and
// TearDown undoes that.
class RecorridoTactilTest : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the set-up would go on with no working base.
        if (HasFatalFailure()) return;
        SesionConDerechos({"Registrar Contabilidad", "Modificar Contabilidad", "Consultar Comisiones", "Resumen de Ventas",
                           "Consultar Saldo Insumos", "Registrar Insumo", "Modificar Insumo", "Consultar Saldo Caja", "Estadisticas"});
        // The date and its text are separate fields and must be set together to stay in step.
        FechaDeTrabajo().FechaSistema = MomentoPrueba().date();
        FechaDeTrabajo().FechaSistemaTexto = FechaDeTrabajo().FechaSistema.toString(QStringLiteral("dd/MM/yyyy"));
        // The exports must start in the folder that Libros() lists, or the workbooks would be
        // written elsewhere and counted as missing.
        ModuleExcel::FijarCarpetaDocumentos(carpeta_.path());
        escritorio_ = std::make_shared<EscritorioPrueba>();
        plataforma::InstalarEscritorio(escritorio_);
    }
    void TearDown() override {
        // The setting is static and outlives the fixture, while the temporary folder is deleted
        // with it; left in place, it would point later tests at a folder that is gone.
        ModuleExcel::FijarCarpetaDocumentos({});
        PruebaConBase::TearDown();
    }

    // Runs a tap that may open a modal window, and answers that window: the touch chooser is
    // accepted where it opened (a file name typed into it for a file), anything else is noted
    // and closed. Every wait ends within seconds.
    QStringList TocarYElegir(const std::function<void()>& toque) {
        QStringList vistas;
        QElapsedTimer reloj;
        reloj.start();
        QTimer sondeo;
        sondeo.setInterval(20);
        // The captures are references to locals of this function. That holds because the timer is
        // a local too and cannot fire after they are gone.
        QObject::connect(&sondeo, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                // With no modal window in sight the timer keeps polling every 20 ms, and stops at
                // the first such tick after 10 seconds.
                if (reloj.elapsed() > 10000) sondeo.stop();
                return;
            }
            // Noted on each tick that finds a modal window, so a second window, or one that did
            // not close, adds another entry to the list and shows in the caller's comparison.
            vistas << QString::fromLatin1(modal->metaObject()->className());
            if (auto* chooser = qobject_cast<DialogArchivoTactil*>(modal)) {
                auto* nombre = chooser->findChild<QLineEdit*>(QStringLiteral("txtNombre"));
                // Typed only when the name box is shown and empty, so a name the program proposed
                // is kept and tested as it is.
                if (nombre && nombre->isVisibleTo(chooser) && nombre->text().isEmpty()) nombre->setText(QStringLiteral("libro.xlsx"));
                chooser->findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            } else {
                // An unexpected window has to be closed, or toque() would not return from its
                // event loop.
                modal->close();
            }
        });
        // Must come before toque(), which does not return while a modal window is open.
        sondeo.start();
        toque();
        sondeo.stop();
        return vistas;
    }
    QStringList Libros() const { return QDir(carpeta_.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files); }

    QTemporaryDir carpeta_;
    std::shared_ptr<EscritorioPrueba> escritorio_;
};

// A grid's own export button.
void TocarXls(QWidget* pantalla, const char* grilla) {
    auto* g = pantalla->findChild<FlexGridReport*>(QString::fromLatin1(grilla));
    // The assertion returns from this helper only; the calling test goes on with its remaining
    // checks.
    ASSERT_TRUE(g) << grilla;
    // The export button is recognised by its caption, so changing the text "XLS" on the grid
    // breaks this search.
    for (auto* b : g->findChildren<QToolButton*>())
        if (b->text() == QLatin1String("XLS")) {
            b->click();
            return;
        }
    ADD_FAILURE() << "sin boton XLS en " << grilla;
}

TEST_F(RecorridoTactilTest, CadaVentanaCabeSeAmpliaYSeCierraConSusBotones) {
    struct Caso {
        const char* nombre;
        std::function<QWidget*()> crear;
        const char* cerrar;  // the window's close button
    };
    const std::vector<Caso> casos = {
        {"accounting", [] { return new FrmRMes; }, "cmdCerrarVentana"},
        {"payroll", [] { return new FrmNomina; }, "cmdCerrar"},
        {"day voucher", [] { return new FrmComprobante; }, "Cmd0"},
        {"cheques", [] { return new FrmTesoreria; }, "cmdCerrarVentana"},
        {"banks", [] { return new FrmBancos; }, "cmdCerrarVentana"},
        {"purchases split", [] { return new FrmFaCompra; }, "cmdCerrarVentana"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The window may delete itself on closing. QPointer then turns null, where a plain pointer
        // would be left dangling for the checks below.
        QPointer<QWidget> v = c.crear();
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->show();
        QApplication::processEvents();
        // Taken once the window is shown and its events are processed, so that the area and the
        // geometry both refer to where it really is.
        const QRect area = controles::AreaDisponible(*v);
        EXPECT_TRUE(area.contains(v->geometry())) << v->width() << "x" << v->height();
        // Kept so that the second press can be checked to restore the exact position and size, not
        // just a smaller window.
        const QRect normal = v->geometry();
        auto* ampliar = v->findChild<QPushButton*>(QStringLiteral("cmdAmpliarVentana"));
        ASSERT_TRUE(ampliar);
        ampliar->click();
        QApplication::processEvents();
        EXPECT_EQ(v->geometry(), area);
        EXPECT_EQ(ampliar->text(), QStringLiteral("Reducir"));
        ampliar->click();
        QApplication::processEvents();
        EXPECT_EQ(v->geometry(), normal);
        EXPECT_EQ(ampliar->text(), QStringLiteral("Ampliar"));
        // Looked up as a plain QWidget because the close buttons are of two kinds: a BtnGeneral,
        // whose clickable part is its inner cmdGeneral, or an ordinary QPushButton.
        auto* cerrar = v->findChild<QWidget*>(QString::fromLatin1(c.cerrar));
        ASSERT_TRUE(cerrar);
        if (auto* b = qobject_cast<BtnGeneral*>(cerrar)) b->cmdGeneral->click();
        else if (auto* p = qobject_cast<QPushButton*>(cerrar)) p->click();
        QApplication::processEvents();
        // Deletion on close may be deferred to a later pass of the event loop, so a window that is
        // hidden but still alive also counts as closed.
        EXPECT_TRUE(!v || !v->isVisible());
        // Removes a window whose deletion is still pending or that failed to close. If it is
        // already gone the pointer is null and this does nothing.
        delete v.data();
    }
}

TEST_F(RecorridoTactilTest, CadaExportacionPasaPorElSelectorTactil) {
    struct Caso {
        const char* nombre;
        std::function<QWidget*()> crear;
        std::function<void(QWidget*)> exportar;
    };
    // Makes an export action from a button's name. The inner lambda keeps only the pointer, so the
    // name must be a string literal.
    const auto boton = [](const char* nombre) {
        return [nombre](QWidget* w) {
            auto* b = w->findChild<BtnGeneral*>(QString::fromLatin1(nombre));
            ASSERT_TRUE(b) << nombre;
            b->cmdGeneral->click();
        };
    };
    const auto xls = [](const char* grilla) { return [grilla](QWidget* w) { TocarXls(w, grilla); }; };
    const std::vector<Caso> casos = {
        {"stock list", [] { return new DialogAdInvt; }, boton("btnExportarExcel")},
        {"stock balances and costs", [] { return new FrmVerInvt; }, boton("btnExportar")},
        {"purchases", [] { return new FrmCCyGG; }, xls("fgrComprasGastos")},
        {"sales summary", [] { return new FrmRVentas; }, xls("fgrResumenCaja")},
        {"sales history", [] { return new DialogRventas; }, xls("TablaVentas")},
        {"service times", [] { return new frmTiemposServicio; }, xls("fgrServicioHoy")},
        {"sales statistics", [] { return new FrmEVentas; }, xls("FlexDatos")},
        {"recipes", [] { return new FrmRz; }, boton("BtnExportar")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Empties the folder before each case, so the count at the end covers this window's export
        // alone.
        for (const QString& f : Libros()) QFile::remove(QDir(carpeta_.path()).filePath(f));
        std::unique_ptr<QWidget> w(c.crear());
        w->show();
        QApplication::processEvents();
        const QStringList vistas = TocarYElegir([&] { c.exportar(w.get()); });
        // Exactly one window, the touch chooser: an empty list means nothing was asked, and a
        // further entry means another dialog came up.
        EXPECT_EQ(vistas, QStringList{QStringLiteral("DialogArchivoTactil")});
        // The place chosen is where the workbook goes; a report with nothing on show says so instead.
        const bool vacio = respondedor().Textos().contains(QStringLiteral("La tabla no tiene columnas para exportar"));
        // A report without columns must leave 0 workbooks, and the others exactly 1. The messages
        // recorded so far are printed if the count is wrong.
        EXPECT_EQ(Libros().size(), vacio ? 0 : 1) << respondedor().Textos().join(u'|').toStdString();
        // Without this, one window's message about having no columns would still be found in the
        // next case, which would then wrongly expect 0 workbooks.
        respondedor().registros.clear();
    }
}

} // namespace
