// A touch-only station from the first login to a new staff member with a key of their own:
// every step is a tap on the start screen's pad, a menu button, a grid row, a list, a button
// or a key of the on-screen keyboard.
#include "SesionPrueba.h"
#include "ClaveTactil.h"
#include "fixtures/Fixtures.h"
#include "../controls/TecladoPrueba.h"

#include "app/Servicios.h"
#include "base/DAO_XX0100.h"
#include "base/SesionUsuarioBase.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/MatrizBotones.h"
#include "controls/TextSearch.h"
#include "controls/xcKeypad.h"
#include "session/DAO_Accesos.h"
#include "session/Dao_Pw.h"
#include "session/FrmClave.h"
#include "session/Frmmesero.h"
#include "session/RegistroPantallas.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "platform/Impresoras.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "printing/DocumentosPdf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class RecorridoTactil : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        InstalarSesionEnBase();
        DAO_XX0100().VariablesEntorno();
        RegistrarPantallas();
        inicio = std::make_unique<Frmmesero>(Frmmesero::Servicios{});
        inicio->resize(1024, 768);
        inicio->show();
    }
    void TearDown() override {
        RegistroPantallas::Global().CerrarTodas();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inicio.reset();
        CerrarUsuarioSesion();
        InstalarSesionUsuario(nullptr);
        PruebaConBase::TearDown();
    }
    void Ingresar(const QString& teclas) { Pad(inicio->findChild<xcKeypad*>(), teclas); }
    static void Tocar(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void Opcion(MatrizBotones* menu, const QString& caption) {
        for (auto* b : menu->BtnMenu)
            if (b->text() == caption && b->isVisible()) return Tocar(b);
        ADD_FAILURE() << "no option " << caption.toStdString();
    }
    void Menu(const QString& grupo, const QString& opcion) {
        Opcion(inicio->frmBotones, grupo);
        Opcion(inicio->frmSubMenu, opcion);
    }
    static void TocarBoton(QWidget* pantalla, const char* nombre) {
        auto* b = pantalla->findChild<BtnGeneral*>(nombre);
        ASSERT_NE(b, nullptr) << nombre;
        Tocar(b->cmdGeneral);
    }
    static void TocarFila(QAbstractItemView* vista, const QModelIndex& i) {
        vista->scrollTo(i);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
    }
    static void ElegirDeLista(QComboBox* lista, const QString& texto) {
        ASSERT_NE(lista, nullptr);
        Tocar(lista);
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(vista->isVisible()) << "the list did not open";
        // The open list ignores a release that comes as quickly as a double click would.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QModelIndex i = lista->model()->index(lista->findText(texto), 0);
        vista->scrollTo(i);
        QTest::mouseMove(vista->viewport(), vista->visualRect(i).center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
        EXPECT_EQ(lista->currentText(), texto);
    }
    std::unique_ptr<Frmmesero> inicio;
};

TEST_F(RecorridoTactil, FromTheFirstLoginToANewStaffMemberWithAKeyOfTheirOwn) {
    // The master's first login: number and initial key on the pad, then a key of his own.
    CambiarClaveAlAbrirse("4826");
    Ingresar("1010735");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");
    ASSERT_TRUE(inicio->frmBotones->isVisible());

    // A profile for waiters that grants the orders, marked row by row.
    Menu("Supervisor", "Configurar Accesos");
    QWidget* perfiles = RegistroPantallas::Global().Abierta("Configurar Accesos");
    ASSERT_NE(perfiles, nullptr);
    auto* vista = perfiles->findChild<QTableView*>("msgFunciones");
    const QModelIndex comandas = vista->model()->match(vista->model()->index(0, 2), Qt::DisplayRole, "Registrar Comandas").value(0);
    ASSERT_TRUE(comandas.isValid());
    TocarFila(vista, comandas);
    EXPECT_EQ(comandas.siblingAtColumn(3).data().toString(), "Si");
    respondedor().respuestas = {QString("mesero")};  // the name box (typed on the keyboard at a station)
    TocarBoton(perfiles, "cmdGuardar");
    EXPECT_TRUE(DAO_Accesos().concede("MESERO", "Registrar Comandas"));
    TocarBoton(perfiles, "cmdCerrar");

    // The new waiter, typed on the keyboard and given that profile from the list.
    Menu("Supervisor", "Acceso");
    QWidget* personal = RegistroPantallas::Global().Abierta("Acceso");
    ASSERT_NE(personal, nullptr);
    TocarBoton(personal, "btnAdicionar");
    TocarYEscribir(personal->findChild<TextSearch*>("TextNombre")->TextBuscar, "ana ruiz");
    TocarYEscribir(personal->findChild<TextSearch*>("TextCedula")->TextBuscar, "1020");
    TocarYEscribir(personal->findChild<QLineEdit*>("TextNick"), "ana");
    ElegirDeLista(personal->findChild<QComboBox*>("cmbAcceso"), "MESERO");
    TocarBoton(personal, "btnModificar");
    EXPECT_TRUE(respondedor().Textos().contains("Datos Correctamente Almacenados")) << respondedor().Textos().join(" | ").toStdString();
    const RegUsuario ana = Dao_Pw().getUsuarioNombre("ANA RUIZ");
    ASSERT_GT(ana.IdTercero, 0);
    EXPECT_EQ(ana.IdEmpleado, 102);
    EXPECT_EQ(ana.Acceso, "MESERO");
    EXPECT_EQ(ana.Nick, "ANA");
    TocarBoton(personal, "ButtonCerrar");
    Opcion(inicio->frmBotones, "Salir");
    ASSERT_EQ(UsuarioSesion().Nombre(), "");

    // Her first login asks for a key of her own; from then on she logs in with it.
    CambiarClaveAlAbrirse("5931");
    Ingresar("1020735");
    EXPECT_EQ(UsuarioSesion().Nombre(), "ANA RUIZ");
    EXPECT_TRUE(inicio->Menu().ListaOpciones.contains("Punto de Venta"));
    EXPECT_FALSE(inicio->Menu().ListaOpciones.contains("Caja"));
    Opcion(inicio->frmBotones, "Salir");
    respondedor().registros.clear();
    Ingresar("1025931");
    EXPECT_EQ(UsuarioSesion().Nombre(), "ANA RUIZ");
    EXPECT_TRUE(inicio->frmBotones->isVisible());
    EXPECT_TRUE(respondedor().registros.empty());  // no key change this time
}

// A new owner on a new database, by touch, on a machine without a printer: a payment means of
// his own made in the configuration, a sale paid with it, and the invoice found as a file in
// the folder the message names.
TEST_F(RecorridoTactil, ANewOwnerPaysWithAMeansHeMadeAndFindsTheInvoiceAsAFile) {
    QTemporaryDir programa;
    const QString documentos = programa.filePath(QStringLiteral("documentos"));
    DocumentosPdf::FijarCarpeta(documentos);
    DocumentosPdf::ReiniciarAviso();
    plataforma::InstalarDirectorioImpresoras([] { return QStringList(); });
    RegistrarImpresion();
    // The product on sale (the catalogue screens have tests of their own).
    db().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX) "
                                 "VALUES ('10110001', 'Ajiaco', 18000, 'Platos', 'Cocina', 0)"));
    ProductosCargados() = DAO_Productos().getProductosVenta();

    CambiarClaveAlAbrirse("4826");
    Ingresar("1010735");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");

    // The means, added on the configuration's tab and applied.
    Menu("Supervisor", "Configuración");
    QWidget* configuracion = RegistroPantallas::Global().Abierta("Configuración");
    ASSERT_NE(configuracion, nullptr);
    auto* pestanas = configuracion->findChild<QTabWidget*>("SSTab1");
    const auto pestanaDe = [&](QWidget* w) {
        for (int i = 0; i < pestanas->count(); ++i)
            if (pestanas->widget(i)->isAncestorOf(w)) pestanas->setCurrentIndex(i);
        QApplication::processEvents();
    };
    // The invoice is printed when the account is closed.
    auto* imprimirAlCerrar = configuracion->findChild<QCheckBox*>("CheckImprimirGe");
    ASSERT_NE(imprimirAlCerrar, nullptr);
    pestanaDe(imprimirAlCerrar);
    // A finger lands on the box at the start of the line.
    if (!imprimirAlCerrar->isChecked()) QTest::mouseClick(imprimirAlCerrar, Qt::LeftButton, {}, QPoint(14, imprimirAlCerrar->height() / 2));
    ASSERT_TRUE(imprimirAlCerrar->isChecked());
    pestanaDe(configuracion->findChild<QPushButton*>("cmdAgregarMedio"));
    respondedor().respuestas = {QString("Nequi")};  // the name box (typed on the keyboard at a station)
    Tocar(configuracion->findChild<QPushButton*>("cmdAgregarMedio"));
    TocarBoton(configuracion, "ButtonAplicar");
    if (RegistroPantallas::Global().Abierta("Configuración")) configuracion->close();
    QApplication::processEvents();

    // The sale, paid with it.
    Opcion(inicio->frmBotones, "Punto de Venta");
    auto* venta = qobject_cast<frmPedidoMostrador*>(RegistroPantallas::Global().Abierta("Punto de Venta"));
    ASSERT_NE(venta, nullptr);
    QApplication::processEvents();
    const auto boton = [&](const QString& prefijo, const QString& texto) -> QPushButton* {
        for (auto* b : venta->findChildren<QPushButton*>())
            if (b->objectName().startsWith(prefijo) && !b->objectName().endsWith("marca") && b->text() == texto && b->isVisible()) return b;
        return nullptr;
    };
    if (!boton("ButtonProducto_", "Ajiaco")) Tocar(boton("ButtonCategoria_", "Platos"));
    Tocar(boton("ButtonProducto_", "Ajiaco"));
    ASSERT_EQ(venta->Logica().Cuenta().Modelo().Cantidad(), 1);
    Tocar(boton("BtnMedioPago_", "Nequi"));
    respondedor().registros.clear();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    Tocar(venta->findChild<QPushButton*>("cmdPagoTotal"));
    const int factura = venta->Logica().NumeroFactura;
    ASSERT_GT(factura, 0) << respondedor().Textos().join(" | ").toStdString();
    EXPECT_EQ(db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {factura})
                  .Entero(QStringLiteral("n")),
              1);

    // The invoice is a file, and the message said where.
    const QStringList archivos = QDir(documentos).entryList({QStringLiteral("factura-%1-*.pdf").arg(factura)}, QDir::Files);
    ASSERT_EQ(archivos.size(), 1) << QDir(documentos).entryList().join(" ").toStdString();
    QFile pdf(QDir(documentos).filePath(archivos.first()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    const QStringList avisos = respondedor().Textos().filter(QDir::toNativeSeparators(documentos));
    EXPECT_EQ(avisos.size(), 1) << respondedor().Textos().join(" | ").toStdString();
    plataforma::InstalarDirectorioImpresoras({});
    DocumentosPdf::FijarCarpeta({});
}

} // namespace
