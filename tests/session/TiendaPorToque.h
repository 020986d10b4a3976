// A shop on a fresh database driven by touch alone: the start screen with its pad, the menu,
// the screens' own buttons, the on-screen keyboard and pad. Shared by the walks of a whole day.
#pragma once
#include "SesionPrueba.h"
#include "ClaveTactil.h"
#include "fixtures/BaseNueva.h"
#include "fixtures/ImpresoraCaptura.h"
#include "../controls/TecladoPrueba.h"

#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "cashoffice/pantallas/FrmCaja.h"
#include "catalog/DAO_Productos.h"
#include "controls/BtnGeneral.h"
#include "controls/DialogTeclado.h"
#include "controls/EntradaTactil.h"
#include "controls/MatrizBotones.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "orders/MapaMesas.h"
#include "orders/pantallas/DialogConfigMesas.h"
#include "orders/pantallas/TableroMesas.h"
#include "pos/pantallas/PanelMesasMostrador.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "printing/DocumentosPdf.h"
#include "products/pantallas/DialogAdProducto.h"
#include "products/pantallas/DialogCategoriasInsumos.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/FrmClave.h"
#include "session/Frmmesero.h"
#include "session/RegistroPantallas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Drives the program through clicks on its real widgets, over a new database, with printed jobs
// captured and questions answered by `respondedor()`. SetUp builds the surroundings and the start
// screen; the helpers then open screens from its menus, find widgets by object name or caption and
// tap them. An answer must be queued before the tap that raises its question, because the question
// is answered while that tap is still running. A failed ASSERT leaves only the helper it stands
// in, so the calling test goes on unless it checks. TearDown takes down whatever outlives the
// fixture.
class TiendaPorToque : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only; without this check
        // the steps below would run with no usable database.
        if (HasFatalFailure()) return;
        InstalarSesionEnBase();
        captura = InstalarImpresoraCaptura({QStringLiteral("Caja"), QStringLiteral("Cocina"), QStringLiteral("Bar")});
        // Documents are written to a temporary folder that is deleted together with the fixture.
        DocumentosPdf::FijarCarpeta(documentos.path());
        DocumentosPdf::ReiniciarAviso();
        DAO_XX0100().VariablesEntorno();
        // What the program reads once at start-up: the catalogue and the map's zones.
        CargarCatalogo();
        RegistrarPantallas();
        RegistrarImpresion();
        // Installed on the whole application, not on one window, so it would reach into later
        // tests if TearDown did not take it off.
        EntradaTactil::InstalarEnAplicacion();
        inicio = std::make_unique<Frmmesero>(Frmmesero::Servicios{});
        inicio->resize(1024, 768);
        // The start screen has to be shown, since Tocar refuses a widget that is not visible.
        inicio->show();
    }
    // Goes backwards through SetUp: screens, start screen, application-wide hooks, session, and
    // the database last, so that no window is still alive when its data is gone.
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        // With no event loop running, processEvents leaves objects waiting on deleteLater
        // untouched. Sending the deferred deletes by hand destroys such screens before the start
        // screen and the database go.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inicio.reset();
        EntradaTactil::RetirarDeAplicacion();
        QuitarImpresoraCaptura();
        // The folder setting outlives the fixture and would go on pointing at a directory that is
        // about to be removed.
        DocumentosPdf::FijarCarpeta({});
        DocumentosPdf::ReiniciarAviso();
        CerrarUsuarioSesion();
        InstalarSesionUsuario(nullptr);
        PruebaConBaseNueva::TearDown();
    }
    void Ingresar(const QString& teclas) { Pad(inicio->findChild<xcKeypad*>(), teclas); }
    // QTest delivers the click straight to the widget, even to a hidden one, so visibility is
    // asserted first: a finger could not reach it. The pending events are then run, so the caller
    // sees the result of the tap.
    static void Tocar(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Hidden buttons with the same caption are passed over. It returns right after the tap, so the
    // list is not walked any further once the tap may have changed it.
    void Opcion(MatrizBotones* menu, const QString& caption) {
        for (auto* b : menu->BtnMenu)
            if (b->text() == caption && b->isVisible()) return Tocar(b);
        ADD_FAILURE() << "no option " << caption.toStdString();
    }
    // The caption of the option is also the name under which the open screen is looked up, so
    // "Acceso" both taps the button and finds its window. Gives null, with a failure recorded,
    // when the screen did not open.
    QWidget* Menu(const QString& grupo, const QString& opcion) {
        Opcion(inicio->frmBotones, grupo);
        Opcion(inicio->frmSubMenu, opcion);
        QWidget* w = RegistroPantallas::Global().Abierta(opcion);
        EXPECT_NE(w, nullptr) << opcion.toStdString();
        if (w) QApplication::processEvents();
        return w;
    }
    static void TocarBoton(QWidget* pantalla, const char* nombre) {
        auto* b = pantalla->findChild<BtnGeneral*>(nombre);
        ASSERT_NE(b, nullptr) << nombre;
        // The named widget only wraps the button; the click has to land on the inner `cmdGeneral`.
        Tocar(b->cmdGeneral);
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A missing child
    // therefore comes back as null, which Tocar turns into a fatal failure.
    template <class T = QPushButton>
    static T* Hijo(QWidget* w, const char* nombre) {
        T* h = w->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
    // A number box tapped: the pad opens and is answered with `valor`.
    void TocarYMarcar(QWidget* caja, double valor) {
        ASSERT_NE(caja, nullptr);
        const std::size_t antes = respondedor().registros.size();
        // Replaces the whole queue, so an answer left over from an earlier step cannot be taken
        // for this one.
        respondedor().respuestas = {valor};
        // Had the keyboard opened in the pad's place, it closes and the step fails.
        QTimer::singleShot(0, [] {
            // A dialog running its own event loop would keep mouseClick from returning. The timer
            // is armed before the click so that it can fire inside that loop.
            if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
        });
        QTest::mouseClick(caja, Qt::LeftButton);
        QApplication::processEvents();
        // Exactly one new record proves that the pad was asked, and asked once. For a tax of 19
        // the queue holds 19 and the record must be of the kind "cantidad".
        ASSERT_EQ(respondedor().registros.size(), antes + 1) << "the pad did not open: " << caja->objectName().toStdString();
        EXPECT_EQ(respondedor().registros.back().tipo, "cantidad");
    }
    static void ElegirDeLista(QComboBox* lista, const QString& texto) {
        ASSERT_NE(lista, nullptr);
        Tocar(lista);
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(vista->isVisible()) << "the list did not open";
        // The open list ignores a release that comes as quickly as a double click would.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const int fila = lista->findText(texto);
        // findText gives -1 when no entry has this text, and a row of -1 could not be tapped.
        ASSERT_GE(fila, 0) << texto.toStdString();
        const QModelIndex i = lista->model()->index(fila, 0);
        // A row outside the visible part of the list has no place in the viewport to click, so it
        // is scrolled into view first.
        vista->scrollTo(i);
        // The open list follows the pointer to set its current row, so the pointer moves there
        // before the click.
        QTest::mouseMove(vista->viewport(), vista->visualRect(i).center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
        EXPECT_EQ(lista->currentText(), texto);
    }
    // Shows the page of the tab widgets that holds `w`.
    static void PestanaDe(QWidget* ventana, QWidget* w) {
        // Tab widgets may be nested, so each one with a page above `w` is turned. The page is set
        // directly, without a tap; TocarPestana is the one that taps.
        for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>())
            for (int i = 0; i < pestanas->count(); ++i)
                if (pestanas->widget(i)->isAncestorOf(w)) pestanas->setCurrentIndex(i);
        QApplication::processEvents();
    }
    static void TocarPestana(QTabWidget* pestanas, const QString& titulo) {
        ASSERT_NE(pestanas, nullptr);
        for (int i = 0; i < pestanas->count(); ++i)
            if (pestanas->tabText(i) == titulo) {
                QTest::mouseClick(pestanas->tabBar(), Qt::LeftButton, {}, pestanas->tabBar()->tabRect(i).center());
                QApplication::processEvents();
                // The click alone proves little: a disabled tab, for one, would swallow it and
                // leave the old page in front.
                ASSERT_EQ(pestanas->currentIndex(), i) << titulo.toStdString();
                return;
            }
        ADD_FAILURE() << "no tab " << titulo.toStdString();
    }
    // A product created on the editor by touch: name and price typed, area and category typed in
    // their lists, its code from the first branch of the classification, and a tax when named.
    void CrearProducto(const QString& nombre, int precio, const QString& area, const QString& categoria, const QString& impuesto = {}) {
        SCOPED_TRACE(nombre.toStdString());
        auto* editor = qobject_cast<DialogAdProducto*>(Menu("Productos", "Crear, Modificar o Eliminar un Producto"));
        ASSERT_NE(editor, nullptr);
        // Stands in for the editor's own classification dialog, and is set before the first tap on
        // the editor. It builds the real dialog but presses its entries from code.
        editor->dialogos.Clasificacion = []() -> std::optional<std::pair<QString, QString>> {
            DialogCategoriasInsumos d;
            d.show();
            QApplication::processEvents();
            // Takes the first entry of each level, three levels at most, and stops early when a
            // level has no entries, as there would be nothing to press.
            for (int nivel = 0; nivel < 3 && !d.logica().nivel.empty(); ++nivel) d.Pulsar(0);
            if (d.Codigo().isEmpty()) return std::nullopt;
            return std::pair{d.Codigo(), d.Nombre()};
        };
        TocarYEscribir(Hijo<TextSearch>(editor, "txtNombreProducto")->TextBuscar, nombre);
        TocarBoton(editor, "cmdAceptar");
        TocarBoton(editor, "Imagen");
        TocarYMarcar(Hijo<TextValidador>(editor, "txtPrecio")->TextPrincipal, precio);
        TocarYEscribir(Hijo<QComboBox>(editor, "ComboNegocio")->lineEdit(), area);
        TocarYEscribir(Hijo<QComboBox>(editor, "ComboCategoria")->lineEdit(), categoria);
        // The tax is picked from the list by its name, so it must already be saved under that
        // name: the walk stores "IVA 19" in the settings first.
        if (!impuesto.isEmpty()) ElegirDeLista(Hijo<QComboBox>(editor, "CboImpuestos"), impuesto);
        TocarBoton(editor, "cmdGrabar");
        EXPECT_EQ(respondedor().Textos().last(), "El Registro se Hizo Correctamente");
        editor->close();
        QApplication::processEvents();
    }
    frmPedidoMostrador* AbrirVenta() {
        Opcion(inicio->frmBotones, "Punto de Venta");
        auto* v = qobject_cast<frmPedidoMostrador*>(RegistroPantallas::Global().Abierta("Punto de Venta"));
        EXPECT_NE(v, nullptr);
        if (!v) return nullptr;
        // A fixed answer of 0 replaces the screen's own employee dialog, so no extra window holds
        // up the sale.
        v->dialogos.Empleado = [](const QString&) { return 0; };
        QApplication::processEvents();
        return v;
    }
    // A missing button gives null without a failure, so Pedir can use it as a question; Tocar
    // reports the null where the button was needed. Names ending in "marca" share the prefix and
    // are skipped.
    static QPushButton* BotonVenta(QWidget* venta, const QString& prefijo, const QString& texto) {
        for (auto* b : venta->findChildren<QPushButton*>())
            if (b->objectName().startsWith(prefijo) && !b->objectName().endsWith("marca") && b->text() == texto && b->isVisible()) return b;
        return nullptr;
    }
    void Pedir(QWidget* venta, const QString& categoria, const QString& producto) {
        SCOPED_TRACE(producto.toStdString());
        // The category is tapped only if the product is not already on view, and the product is
        // then searched again among the buttons now shown.
        if (!BotonVenta(venta, "ButtonProducto_", producto)) Tocar(BotonVenta(venta, "ButtonCategoria_", categoria));
        Tocar(BotonVenta(venta, "ButtonProducto_", producto));
    }
    void TocarMesa(frmPedidoMostrador* venta, const QString& numero) {
        // The screen may still show the deliveries' page of the last visit.
        auto* paginas = venta->findChild<PanelMesasMostrador*>();
        if (paginas->tabText(paginas->currentIndex()) != QLatin1String("Mesas")) TocarPestana(paginas, QStringLiteral("Mesas"));
        QPushButton* mesa = nullptr;
        for (QPushButton* b : venta->findChild<TableroMesas*>("TableroMesas")->MatComMesas)
            if (b->text() == numero && b->isVisible()) mesa = b;
        ASSERT_NE(mesa, nullptr) << "no table " << numero.toStdString();
        Tocar(mesa);
        // A free table asks for its diners, on the pad beside it.
        if (auto* comensales = venta->findChild<QWidget*>("TxtPersonas"); comensales && comensales->isVisible()) {
            auto* pad = Hijo<xcKeypad>(venta, "xcKeypadPersonas");
            Pad(pad, "2");
            pad->cmdSign->click();
            QApplication::processEvents();
        }
    }
    // Pays the account in hand: the means tapped, then "pay all" with every question answered yes.
    int Pagar(frmPedidoMostrador* venta) {
        Tocar(BotonVenta(venta, "BtnMedioPago_", "Efectivo"));
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        Tocar(Hijo(venta, "cmdPagoTotal"));
        // Read while the sale screen is still open; callers close it afterwards and keep only the
        // number.
        const int factura = venta->Logica().NumeroFactura;
        EXPECT_GT(factura, 0) << respondedor().Textos().join(" | ").toStdString();
        return factura;
    }
    void Cerrar(bool parcial) {
        int salidas = 0;
        // The exit is replaced by a counter, so a closing cannot end the test run. The counter is
        // local, which is why the hook is removed before returning.
        FrmCaja::InstalarSalida([&] { ++salidas; });
        Opcion(inicio->frmBotones, "Caja");
        QWidget* caja = RegistroPantallas::Global().Abierta("Caja");
        ASSERT_NE(caja, nullptr);
        QApplication::processEvents();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        Tocar(Hijo(caja, parcial ? "cmdCierreParcial" : "CmdCierre"));
        // The final closing first asks the staff's attendance to be confirmed on its list.
        if (auto* asistencia = caja->findChild<QWidget*>("FrmAsistencia"); !parcial && asistencia->isVisible()) {
            Tocar(Hijo(caja, "Command2"));
            respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
            Tocar(Hijo(caja, "CmdCierre"));
        }
        FrmCaja::InstalarSalida({});
        // Zero exits would mean that the closing stopped at some question, two that it ran twice.
        EXPECT_EQ(salidas, 1) << respondedor().Textos().join(" | ").toStdString();
        RegistroPantallas::Global().CerrarTodas();
        QApplication::processEvents();
    }
    // Reads the table itself, so it shows what was saved and not what a screen holds. `columna`
    // must be one of the two selected columns.
    QString Variable(const QString& nombre, const char* columna) {
        return db().Query(QStringLiteral("SELECT DESCRIPCION, VR FROM XX0100 WHERE NOMBRE = ?"), nombre).Texto(QString::fromLatin1(columna));
    }

    std::shared_ptr<RegistroCaptura> captura;
    QTemporaryDir documentos;
    std::unique_ptr<Frmmesero> inicio;
};
