// The quick product entry of the bar-code screen: what it refuses, the codes it gives under a
// group, and the classification length it can build codes for.
#include "session/RevisionTactil.h"
#include "session/SesionPrueba.h"
#include "session/DerechosPantalla.h"
#include "fixtures/DiaNegocio.h"
#include "fixtures/LecturaNumeros.h"
#include "fixtures/NombreTamano.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LogicaNumberBox.h"
#include "controls/BtnGeneral.h"
#include "controls/EntradaTactil.h"
#include "controls/InteraccionTactil.h"
#include "controls/dglNumberBox.h"
#include "controls/TextValidador.h"
#include "products/frmAdProductoMercado.h"
#include "app/Servicios.h"
#include "barcodepos/frmPedidoCodigoBarras.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class AdProductoMercadoTest : public PruebaDiaNegocio {
protected:
    void SetUp() override {
        PruebaDiaNegocio::SetUp();
        PrimeraConfiguracion().Regimen = "Comun";
        SegundaConfiguracion().DigitosPrefijoInv = 0;
        SesionConDerechos({"Registrar Producto"});
        // A classification of its own in place of a new database's.
        db().Ejecutar("DELETE FROM PuAb");
        for (auto [c, n] : {std::pair{"10", "BEBIDAS"}, {"20", "ASEO"}, {"1011", "GASEOSAS"}})
            db().Ejecutar("INSERT INTO PuAb (Codigo, Nombre) VALUES (?, ?)", QString(c), QString(n));
    }
    void TearDown() override {
        SegundaConfiguracion().DigitosPrefijoInv = 0;
        frmPedidoCodigoBarras::InstalarEditorProducto(nullptr);  // the editor is the screens' static
        PruebaDiaNegocio::TearDown();
    }
    long long Productos() { return db().Query("SELECT COUNT(*) AS N FROM PRODUCTOS").Entero("N"); }
    static void Llenar(frmAdProductoMercado& f, const QString& nombre, int grupo, const QString& precio, const QString& barras = {}) {
        f.txtNombreProducto->setText(nombre);
        if (grupo >= 0) f.findChild<QCheckBox*>(QString("chkCodigoAB_%1").arg(grupo))->click();
        f.txtPrecio->setText(precio);
        f.txtCodigoBarras->setText(barras);
    }
};

TEST_F(AdProductoMercadoTest, RefusesWhatItCannotStore) {
    struct Caso { QString nombre; int grupo; QString precio; int digitos; QString mensaje; };
    const std::vector<Caso> casos{{"", 0, "1000", 0, "Debe escribir un nombre de producto"},
                                  {"agua", -1, "1000", 0, "Debe seleccionar un codigo de producto"},
                                  {"agua", 0, "0", 0, "Debe escribir un precio de producto"},
                                  {"agua", 0, "", 0, "Debe escribir un precio de producto"},
                                  // A prefix of another length would be stored as the code itself.
                                  {"agua", 0, "1000", 6, "La clasificacion configurada debe tener 4 digitos para crear codigos de producto"},
                                  // A pasted price or name is held to what the price-list import holds it.
                                  {"agua", 0, "-5000", 0, "Precio: el valor -5.000 es negativo."},
                                  {"agua", 0, "900000000000000", 0,
                                   "Precio: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
                                  {QString("agua") + QChar(0) + "x", 0, "1000", 0, "Nombre Producto: el nombre tiene caracteres de control."},
                                  {QString(51, u'a'), 0, "1000", 0, "Nombre Producto: el nombre pasa de 50 caracteres."}};
    for (const Caso& c : casos) {
        SegundaConfiguracion().DigitosPrefijoInv = c.digitos;
        frmAdProductoMercado f;
        Llenar(f, c.nombre, c.grupo, c.precio);
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
        f.Grabar();
        EXPECT_EQ(respondedor().Textos().last(), c.mensaje);
        EXPECT_EQ(f.CodigoProducto, 0);
        EXPECT_EQ(f.txtNombreProducto->text(), c.nombre);  // the inputs stay as typed
    }
    EXPECT_EQ(Productos(), 0);
}

TEST_F(AdProductoMercadoTest, CodesFollowEachOtherUnderTheGroupPrefix) {
    frmAdProductoMercado f;
    ASSERT_EQ(f.findChildren<QCheckBox*>().size(), 2);  // two-character codes only
    EXPECT_EQ(f.findChild<QCheckBox*>("chkCodigoAB_0")->text(), "BEBIDAS");
    f.findChild<QCheckBox*>("chkCodigoAB_0")->click();
    f.findChild<QCheckBox*>("chkCodigoAB_0")->click();  // the second click clears the mark, the group stays
    EXPECT_EQ(f.CodigoSeleccionado, "1011");
    Llenar(f, "agua cristal", -1, "2.500", "7701234");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    f.Grabar();
    EXPECT_EQ(respondedor().Textos().last(), "El Registro se Hizo Correctamente");
    EXPECT_EQ(f.CodigoProducto, 10110001);
    auto rs = db().Query("SELECT NombreProducto, PrecioUnidad, CodigoBarras, Categoria, ImpX FROM PRODUCTOS WHERE CodigoAB = '10110001'");
    EXPECT_EQ(rs.Texto("NombreProducto"), "AGUA CRISTAL");
    EXPECT_DOUBLE_EQ(rs.Real("PrecioUnidad"), 2500);
    EXPECT_EQ(rs.Texto("CodigoBarras"), "7701234");
    EXPECT_EQ(rs.Texto("Categoria"), "NN");
    EXPECT_EQ(rs.Entero("ImpX"), 1);

    for (auto [regimen, impx] : {std::pair{"simplificado", 1}, {"Simplificado", 0}}) {
        PrimeraConfiguracion().Regimen = regimen;
        frmAdProductoMercado g;
        Llenar(g, QString("jabon ") + regimen, 0, "900");
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
        g.Grabar();
        EXPECT_EQ(db().Query("SELECT ImpX FROM PRODUCTOS WHERE CodigoAB = ?", QString::number(g.CodigoProducto)).Entero("ImpX"), impx)
            << regimen;
    }
    EXPECT_EQ(db().Query("SELECT MAX(CodigoAB) AS M FROM PRODUCTOS").Texto("M"), "10110003");
}

// The price box is read by the one rule of amounts alone, whatever it holds: the save once
// checked for a zero price with a conversion of its own first.
TEST_F(AdProductoMercadoTest, ThePriceIsReadByTheOneRuleAlone) {
    const struct {
        const char* precio;
        bool guarda;
    } casos[] = {{"2500", true}, {"0", false}, {"abc", false}, {"-5", false}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.precio);
        LecturaNumeros::Limpiar();
        LecturaNumeros::Vigilar(QString::fromLatin1(c.precio), QStringLiteral("txtPrecio"));
        frmAdProductoMercado f;
        Llenar(f, QString("producto %1 barrido").arg(++n), 0, c.precio);
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
        f.Grabar();
        EXPECT_EQ(f.CodigoProducto > 0, c.guarda);
        EXPECT_EQ(LecturaNumeros::LeidosFuera(), QStringList{});
        EXPECT_EQ(LecturaNumeros::LeidosPorLaRegla(), QStringList{QStringLiteral("txtPrecio")});
    }
    LecturaNumeros::Limpiar();
}

// A bar code scanned while the price's pad is open (keys a few milliseconds apart, then Enter) is
// no price: the pad refuses it with a word and stays open, and the price is left as it was.
TEST_F(AdProductoMercadoTest, AScanIntoThePricePadIsNoPrice) {
    InstalarInteraccion(std::make_shared<InteraccionTactil>());
    frmAdProductoMercado f;
    Llenar(f, "queso", 0, "0");
    f.show();
    bool abierto = false, avisado = false, seguiaAbierto = false;
    QTimer::singleShot(0, [&] {
        auto* pad = qobject_cast<dglNumberBox*>(QApplication::activeModalWidget());
        if (!pad) return;
        abierto = true;
        // Never left waiting: a pad still open after a few seconds is closed.
        QTimer::singleShot(5000, pad, [pad] { pad->Cancelar(); });
        qint64 t = 0;
        pad->reloj = [&t] { return t; };
        for (const char c : QByteArray("10110003")) {
            t += 5;
            QTest::keyClick(pad->txtCantidad, c);
        }
        t += 5;
        QTest::keyClick(pad->txtCantidad, Qt::Key_Return);
        seguiaAbierto = pad->isVisible();
        avisado = pad->lblAviso->text() == LogicaNumberBox::kMensajeRafaga;
        if (pad->isVisible()) QTest::mouseClick(pad->cmdCancelar, Qt::LeftButton);
    });
    EXPECT_FALSE(EntradaTactil::AbrirPad(f.txtPrecio->TextPrincipal));
    InstalarInteraccion(respondedor_);
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(seguiaAbierto);
    EXPECT_TRUE(avisado);
    EXPECT_EQ(f.txtPrecio->Text(), QStringLiteral("0"));
}

// Closes a dialog that opens modally while it lives and tells whether one did. Its timer dies
// with it: a timer left pending would fire inside a later test's dialog.
class VigiaDialogoMercado {
public:
    VigiaDialogoMercado() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* w = QApplication::activeModalWidget()) {
                abierto = true;
                w->close();
            }
        });
        timer_.start();
    }
    bool abierto = false;

private:
    QTimer timer_;
};

// A cashier without the product right neither opens the quick entry nor saves from one opened
// before the right was taken.
TEST_F(AdProductoMercadoTest, CreatingAProductNeedsTheProductRightWhenItRuns) {
    frmAdProductoMercado f;
    Llenar(f, "agua", 0, "1000");
    SesionConDerechos({"Registrar Comandas", "Cerrar Cuentas"});
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar)};
    f.Grabar();
    EXPECT_EQ(respondedor().Textos().last(), DerechosPantalla::TextoSinDerecho());
    EXPECT_EQ(f.CodigoProducto, 0);
    VigiaDialogoMercado vigia;
    respondedor().registros.clear();
    EXPECT_EQ(frmAdProductoMercado::Registrar(nullptr, "7709999"), 0);
    EXPECT_FALSE(vigia.abierto);
    EXPECT_EQ(respondedor().Textos().value(0), DerechosPantalla::TextoSinDerecho());
    EXPECT_EQ(Productos(), 0);
}

// The bar-code screen's two roads to the quick entry, the button and Enter on an unknown code,
// refuse a cashier without the product right: the refusal is told and no product is made.
TEST_F(AdProductoMercadoTest, TheBarCodeScreenRefusesTheQuickEntryWithoutTheProductRight) {
    frmPedidoCodigoBarras::InstalarEditorProducto(&frmAdProductoMercado::Registrar);
    SesionConDerechos({"Registrar Comandas", "Cerrar Cuentas"});
    {
        frmPedidoCodigoBarras f;
        VigiaDialogoMercado vigia;
        auto* codigo = f.findChild<QLineEdit*>("txtCodigo");
        ASSERT_TRUE(codigo);
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Aceptar), static_cast<int>(RespuestaMensaje::Aceptar)};
        codigo->setText("7709999");
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(respondedor().Textos(), QStringList{DerechosPantalla::TextoSinDerecho()});
        EXPECT_EQ(f.findChild<QLabel*>("lblAviso")->text(), "Producto no registrado: 7709999");
        f.findChild<QPushButton*>("cmdNuevoProducto")->click();
        EXPECT_EQ(respondedor().Textos(), (QStringList{DerechosPantalla::TextoSinDerecho(), DerechosPantalla::TextoSinDerecho()}));
        QApplication::processEvents();
        EXPECT_FALSE(vigia.abierto);
        EXPECT_TRUE(f.Logica().Modelo().Vacia());
    }
    EXPECT_EQ(Productos(), 0);
}

TEST_F(AdProductoMercadoTest, TheBarCodeScreensEditorKeepsTheScannedCodeAndClosesWithZero) {
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<frmAdProductoMercado*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->txtCodigoBarras->Text(), "7709999");
        EXPECT_EQ(f->txtPrecio->Text(), "0");
        f->reject();
    });
    EXPECT_EQ(frmAdProductoMercado::Registrar(nullptr, "7709999"), 0);
}

TEST_F(AdProductoMercadoTest, TheBarCodeScreenOffersTheEntryOnceTheScreensAreRegistered) {
    RegistrarPantallas();
    frmPedidoCodigoBarras f;
    auto* boton = f.findChild<QWidget*>("cmdNuevoProducto");
    ASSERT_TRUE(boton);
    EXPECT_FALSE(boton->isHidden());
    frmPedidoCodigoBarras::InstalarEditorProducto(nullptr);
}

class CapturaAdProductoMercado : public AdProductoMercadoTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaAdProductoMercado, IsTouchSized) {
    const QString tam = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    frmAdProductoMercado f;
    f.resize(GetParam() * 0.8);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&f).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&f, "adproductomercado-" + tam + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaAdProductoMercado, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

} // namespace
