// A new owner on a new database, by touch alone: a tax changed in the settings, a table added
// on the map, a product with its tax and preparation area, a cashier with the cashier's
// rights, a table sale whose order ticket goes to the area's printer, its payment and the
// day's closing. Each step is checked in the database.
#include "SesionPrueba.h"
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

namespace {

class TiendaNuevaPorToque : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        if (HasFatalFailure()) return;
        InstalarSesionEnBase();
        captura = InstalarImpresoraCaptura({QStringLiteral("Caja"), QStringLiteral("Cocina"), QStringLiteral("Bar")});
        DocumentosPdf::FijarCarpeta(documentos.path());
        DocumentosPdf::ReiniciarAviso();
        DAO_XX0100().VariablesEntorno();
        RegistrarPantallas();
        RegistrarImpresion();
        EntradaTactil::InstalarEnAplicacion();
        inicio = std::make_unique<Frmmesero>(Frmmesero::Servicios{});
        inicio->resize(1024, 768);
        inicio->show();
    }
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inicio.reset();
        EntradaTactil::RetirarDeAplicacion();
        QuitarImpresoraCaptura();
        DocumentosPdf::FijarCarpeta({});
        DocumentosPdf::ReiniciarAviso();
        CerrarUsuarioSesion();
        InstalarSesionUsuario(nullptr);
        PruebaConBaseNueva::TearDown();
    }
    static void Pad(xcKeypad* pad, const QString& digitos) {
        ASSERT_NE(pad, nullptr);
        for (QChar c : digitos) pad->cmdNum[c.digitValue()]->click();
    }
    // The key change a first login asks for, answered on the dialog's own pad.
    static void CambiarClaveAlAbrirse(const QString& nueva) {
        QTimer::singleShot(0, [nueva] {
            auto* d = qobject_cast<FrmClave*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr) << "no key change";
            auto* pad = d->findChild<xcKeypad*>("keypad");
            for (int vez = 0; vez < 2; ++vez) {
                Pad(pad, nueva);
                pad->cmdSign->click();
            }
        });
    }
    void Ingresar(const QString& teclas) { Pad(inicio->findChild<xcKeypad*>(), teclas); }
    static void Tocar(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    void Opcion(MatrizBotones* menu, const QString& caption) {
        for (auto* b : menu->BtnMenu)
            if (b->text() == caption && b->isVisible()) return Tocar(b);
        ADD_FAILURE() << "no option " << caption.toStdString();
    }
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
        Tocar(b->cmdGeneral);
    }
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
        respondedor().respuestas = {valor};
        // Had the keyboard opened in the pad's place, it closes and the step fails.
        QTimer::singleShot(0, [] {
            if (DialogTeclado::Instancia().isVisible()) DialogTeclado::Instancia().close();
        });
        QTest::mouseClick(caja, Qt::LeftButton);
        QApplication::processEvents();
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
        ASSERT_GE(fila, 0) << texto.toStdString();
        const QModelIndex i = lista->model()->index(fila, 0);
        vista->scrollTo(i);
        QTest::mouseMove(vista->viewport(), vista->visualRect(i).center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
        EXPECT_EQ(lista->currentText(), texto);
    }
    // Shows the page of the tab widgets that holds `w`.
    static void PestanaDe(QWidget* ventana, QWidget* w) {
        for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>())
            for (int i = 0; i < pestanas->count(); ++i)
                if (pestanas->widget(i)->isAncestorOf(w)) pestanas->setCurrentIndex(i);
        QApplication::processEvents();
    }
    QString Variable(const QString& nombre, const char* columna) {
        return db().Query(QStringLiteral("SELECT DESCRIPCION, VR FROM XX0100 WHERE NOMBRE = ?"), nombre).Texto(QString::fromLatin1(columna));
    }

    std::shared_ptr<RegistroCaptura> captura;
    QTemporaryDir documentos;
    std::unique_ptr<Frmmesero> inicio;
};

TEST_F(TiendaNuevaPorToque, FromAFreshDatabaseToTheClosedDay) {
    // The owner's first login, and a key of his own.
    CambiarClaveAlAbrirse("4826");
    Ingresar("1010735");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");

    // Taxes: the first one, unlocked with its "%" button, gets the name its invoices print and
    // its rate from the pad.
    {
        QWidget* configuracion = Menu("Supervisor", "Configuración");
        ASSERT_NE(configuracion, nullptr);
        configuracion->resize(1024, 768);
        auto* desbloquear = Hijo(configuracion, "Lblxc0");
        PestanaDe(configuracion, desbloquear);
        Tocar(desbloquear);
        auto* nombre = Hijo<QLineEdit>(configuracion, "TxtImpuesto0");
        ASSERT_TRUE(nombre->isEnabled());
        TocarYEscribir(nombre, "IVA 19", 27);
        EXPECT_EQ(nombre->text(), "IVA 19");
        TocarYMarcar(Hijo<QLineEdit>(configuracion, "TxTax0"), 19);
        // The kitchen's order tickets go to the kitchen's printer, chosen in its row's list.
        auto* areas = Hijo<QTableWidget>(configuracion, "TablaAsignacionImpresoras");
        PestanaDe(configuracion, areas);
        int cocina = -1;
        for (int f = 0; f < areas->rowCount(); ++f)
            if (areas->item(f, 0) && areas->item(f, 0)->text() == "COCINA") cocina = f;
        ASSERT_GE(cocina, 0);
        const QModelIndex celda = areas->model()->index(cocina, 1);
        areas->scrollTo(celda);
        QTest::mouseClick(areas->viewport(), Qt::LeftButton, {}, areas->visualRect(celda).center());
        QApplication::processEvents();
        ElegirDeLista(Hijo<QComboBox>(configuracion, "cboImpres"), "Cocina");
        EXPECT_EQ(areas->item(cocina, 1)->text(), "Cocina");
        TocarBoton(configuracion, "ButtonAplicar");
        if (RegistroPantallas::Global().Abierta("Configuración")) configuracion->close();
        QApplication::processEvents();
        EXPECT_EQ(Variable("Impuesto1", "DESCRIPCION"), "IVA 19");
        EXPECT_EQ(Variable("Impuesto1", "VR"), "19");
    }

    // Tables: one more on the map, its number typed on the keyboard, and the map saved.
    {
        auto* mapa = qobject_cast<DialogConfigMesas*>(Menu("Supervisor", "Configuración de Mesas"));
        ASSERT_NE(mapa, nullptr);
        const int antes = static_cast<int>(mapa->Logica().MesasMapa.size());
        Tocar(Hijo(mapa, "BtnAdMesa"));
        ASSERT_EQ(static_cast<int>(mapa->Logica().MesasMapa.size()), antes + 1);
        Tocar(mapa->findChild<QPushButton*>(QStringLiteral("ButtonMesa_%1").arg(antes)));
        auto* numero = Hijo<QLineEdit>(mapa, "TextNombreMesa");
        TocarYEscribir(numero, "9");
        EXPECT_EQ(mapa->Logica().MesasMapa[antes].IdMesa, "9");
        Tocar(Hijo(mapa, "CommandGrabar"));
        EXPECT_TRUE(respondedor().Textos().contains("El mapa se ha guardado correctamente")) << respondedor().Textos().join(" | ").toStdString();
        QStringList mesas;
        for (const RegMesa& m : DAO_Mesas(db()).ListaMesas()) mesas << m.IdMesa;
        EXPECT_TRUE(mesas.contains("9")) << mesas.join(",").toStdString();
    }

    // A product of the kitchen carrying the first tax, its name and price typed by touch and
    // its code from the classification the new database brings.
    {
        auto* editor = qobject_cast<DialogAdProducto*>(Menu("Productos", "Crear, Modificar o Eliminar un Producto"));
        ASSERT_NE(editor, nullptr);
        editor->dialogos.Clasificacion = []() -> std::optional<std::pair<QString, QString>> {
            DialogCategoriasInsumos d;
            d.show();
            QApplication::processEvents();
            for (int nivel = 0; nivel < 3 && !d.logica().nivel.empty(); ++nivel) d.Pulsar(0);
            if (d.Codigo().isEmpty()) return std::nullopt;
            return std::pair{d.Codigo(), d.Nombre()};
        };
        TocarYEscribir(Hijo<TextSearch>(editor, "txtNombreProducto")->TextBuscar, "AJIACO");
        TocarBoton(editor, "cmdAceptar");
        TocarBoton(editor, "Imagen");
        TocarYMarcar(Hijo<TextValidador>(editor, "txtPrecio")->TextPrincipal, 11900);
        TocarYEscribir(Hijo<QComboBox>(editor, "ComboNegocio")->lineEdit(), "COCINA");
        TocarYEscribir(Hijo<QComboBox>(editor, "ComboCategoria")->lineEdit(), "PLATOS");
        ElegirDeLista(Hijo<QComboBox>(editor, "CboImpuestos"), "IVA 19");
        TocarBoton(editor, "cmdGrabar");
        EXPECT_EQ(respondedor().Textos().last(), "El Registro se Hizo Correctamente");
        editor->close();
        QApplication::processEvents();
        auto rs = db().Query(QStringLiteral("SELECT CodigoAB, ImpX, Negocio, PrecioUnidad FROM PRODUCTOS WHERE NombreProducto = ?"),
                             QStringLiteral("AJIACO"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Entero("ImpX"), 1);
        EXPECT_EQ(rs.Texto("Negocio"), "COCINA");
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("PrecioUnidad")), Moneda(11900));
    }

    // The cashier, typed on the keyboard and given the cashier's profile from the list.
    {
        QWidget* personal = Menu("Supervisor", "Acceso");
        ASSERT_NE(personal, nullptr);
        TocarBoton(personal, "btnAdicionar");
        TocarYEscribir(personal->findChild<TextSearch*>("TextNombre")->TextBuscar, "luz mora");
        TocarYEscribir(personal->findChild<TextSearch*>("TextCedula")->TextBuscar, "1030");
        TocarYEscribir(Hijo<QLineEdit>(personal, "TextNick"), "luz");
        ElegirDeLista(Hijo<QComboBox>(personal, "cmbAcceso"), "CAJERO");
        TocarBoton(personal, "btnModificar");
        EXPECT_TRUE(respondedor().Textos().contains("Datos Correctamente Almacenados")) << respondedor().Textos().join(" | ").toStdString();
        TocarBoton(personal, "ButtonCerrar");
        const RegUsuario luz = Dao_Pw().getUsuarioNombre("LUZ MORA");
        ASSERT_GT(luz.IdTercero, 0);
        EXPECT_EQ(luz.IdEmpleado, 102);
        EXPECT_EQ(luz.Acceso, "CAJERO");
        DAO_Accesos accesos;
        for (const char* derecho : {"Registrar Comandas", "Cerrar Cuentas", "Cierre"}) EXPECT_TRUE(accesos.concede("CAJERO", derecho)) << derecho;
        for (const char* derecho : {"Modificar Configuracion", "Modificar Accesos", "Registrar Producto"})
            EXPECT_FALSE(accesos.concede("CAJERO", derecho)) << derecho;
    }
    Opcion(inicio->frmBotones, "Salir");
    ASSERT_EQ(UsuarioSesion().Nombre(), "");

    // The cashier's first login, and the sale at the new table.
    CambiarClaveAlAbrirse("5931");
    Ingresar("1020735");
    ASSERT_EQ(UsuarioSesion().Nombre(), "LUZ MORA");
    EXPECT_FALSE(inicio->Menu().ListaOpciones.contains("Configuración"));
    Opcion(inicio->frmBotones, "Punto de Venta");
    auto* venta = qobject_cast<frmPedidoMostrador*>(RegistroPantallas::Global().Abierta("Punto de Venta"));
    ASSERT_NE(venta, nullptr);
    venta->dialogos.Empleado = [](const QString&) { return 0; };
    QApplication::processEvents();
    const auto boton = [&](const QString& prefijo, const QString& texto) -> QPushButton* {
        for (auto* b : venta->findChildren<QPushButton*>())
            if (b->objectName().startsWith(prefijo) && !b->objectName().endsWith("marca") && b->text() == texto && b->isVisible()) return b;
        return nullptr;
    };
    if (!boton("ButtonProducto_", "AJIACO")) Tocar(boton("ButtonCategoria_", "PLATOS"));
    Tocar(boton("ButtonProducto_", "AJIACO"));
    ASSERT_EQ(venta->Logica().Cuenta().Modelo().Cantidad(), 1);
    captura->trabajos.clear();
    Tocar(Hijo(venta, "BotonVentasMesa"));
    QPushButton* nueve = nullptr;
    for (QPushButton* b : venta->findChild<TableroMesas*>("TableroMesas")->MatComMesas)
        if (b->text() == "9" && b->isVisible()) nueve = b;
    Tocar(nueve);
    // A free table asks for its diners, on the pad beside it.
    if (auto* comensales = venta->findChild<QWidget*>("TxtPersonas"); comensales && comensales->isVisible()) {
        auto* pad = Hijo<xcKeypad>(venta, "xcKeypadPersonas");
        Pad(pad, "2");
        pad->cmdSign->click();
        QApplication::processEvents();
    }
    EXPECT_EQ(db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = '9' AND ESTADO = 'Pendiente'"), {})
                  .Entero(QStringLiteral("n")),
              1);
    // The order ticket went to the kitchen's printer.
    QStringList impresoras;
    for (const auto& t : captura->trabajos) impresoras << t.impresora;
    EXPECT_TRUE(impresoras.contains("Cocina")) << impresoras.join(",").toStdString();
    EXPECT_TRUE(captura->Texto().contains("AJIACO")) << captura->Texto().toStdString();

    // The table reopened from the map and paid in cash.
    Tocar(Hijo(venta, "cmdEditarMesas"));
    nueve = nullptr;
    for (QPushButton* b : venta->findChild<TableroMesas*>("TableroMesas")->MatComMesas)
        if (b->text() == "9" && b->isVisible()) nueve = b;
    Tocar(nueve);
    ASSERT_EQ(venta->Logica().Cuenta().Modelo().Cantidad(), 1);
    Tocar(boton("BtnMedioPago_", "Efectivo"));
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    Tocar(Hijo(venta, "cmdPagoTotal"));
    const int factura = venta->Logica().NumeroFactura;
    ASSERT_GT(factura, 0) << respondedor().Textos().join(" | ").toStdString();
    // The invoice carries the product's tax: 19 % contained in 11.900.
    {
        auto rs = db().QueryLista(QStringLiteral("SELECT IMPX, IMPVR, VALOR, CANTIDAD FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {factura});
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Texto("IMPX"), "IVA 19");
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("IMPVR")), Moneda(1900));
    }
    venta->close();
    QApplication::processEvents();

    // The day's closing from the cash office.
    int salidas = 0;
    FrmCaja::InstalarSalida([&] { ++salidas; });
    Opcion(inicio->frmBotones, "Caja");
    QWidget* caja = RegistroPantallas::Global().Abierta("Caja");
    ASSERT_NE(caja, nullptr);
    QApplication::processEvents();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    Tocar(Hijo(caja, "CmdCierre"));
    FrmCaja::InstalarSalida({});
    EXPECT_EQ(salidas, 1) << respondedor().Textos().join(" | ").toStdString();
    EXPECT_EQ(db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDFACTURA = ?"), {factura}).Entero(QStringLiteral("n")), 0);
    // The ledger voucher of the day is balanced.
    auto rs = db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n, SUM(DEBITO) AS d, SUM(CREDITO) AS c FROM Konta WHERE TIPOCOMP = 'Diario'"), {});
    EXPECT_GT(rs.Entero("n"), 0);
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("d")), Moneda::DesdeVariant(rs.Campo("c")));
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("c")), Moneda(11900));
}

} // namespace
