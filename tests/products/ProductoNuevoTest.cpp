// A new database made ready to sell by touch: a group, a subgroup and a category in the
// classification tree, three products with their week's prices and taxes in the product
// editor, the sellable list reloaded when the editor closes, and one of them sold at the
// counter. Also the editor's refusals and its change and delete paths.
#include "printing/PruebaImpresion.h"
#include "session/RevisionTactil.h"

#include "base/DAO_XX0100.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/SesionPagos.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "controls/BtnGeneral.h"
#include "controls/DialogTeclado.h"
#include "controls/EntradaTactil.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "printing/ImpresionComandasImpl.h"
#include "products/pantallas/DialogAdProducto.h"
#include "products/pantallas/DialogCategoriasInsumos.h"
#include "products/pantallas/frmClasificaAB.h"
#include "app/Servicios.h"
#include "session/RegistroPantallas.h"
#include "session/clsUsuario.h"
#include "fixtures/CapturaPng.h"

#include <cmath>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class ProductoNuevoTest : public PruebaImpresion {
protected:
    void SetUp() override {
        PruebaImpresion::SetUp();
        // The settings screen writes these: three taxes, the third with a typed rate, and the
        // common regime.
        for (auto [clave, nombre, vr] : {std::tuple{"Impuesto0", "Ninguno", "0"}, {"Impuesto1", "IVA 19", "19"},
                                         {"Impuesto2", "Excento", "0"}, {"Impuesto3", "Al Consumo", "0"}})
            db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES (?, ?, ?)"), QString::fromLatin1(clave),
                          QString::fromLatin1(nombre), QString::fromLatin1(vr));
        // The means of this station only, in place of a new database's own.
        SinMediosPago(db());
        for (auto [clave, nombre, vr] : {std::tuple{"Efectivo", "Efectivo", "0"}, {"Visa", "Visa", "3"}})
            db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES (?, ?, ?, 1)"),
                          QStringLiteral("Medios de Pago ") + QLatin1String(clave), QString::fromLatin1(nombre), QString::fromLatin1(vr));
        db().Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('IMPRIME COCINA', 'Cocina', 'Ninguna')"));
        PrimeraConfiguracion().Regimen = QStringLiteral("Comun");
        PrimeraConfiguracion().NombreEstablecimiento = QStringLiteral("Casa de Prueba");
        SegundaConfiguracion().ImpresorasArea = imprimir(db()).ListaImpresoras();
        InstalarImpresion();
        ProductosCargados() = DAO_Productos(db()).getProductosVenta();
        UsuarioSesion().acceso.clearAccesos();
        int id = 1;
        for (const char* f : {"Registrar Producto", "Modificar Producto", "Eliminar Producto", "Registrar Comandas", "Cerrar Cuentas"})
            UsuarioSesion().acceso.addFuncion(clsFuncion{true, id++, QStringLiteral("Productos"), QString::fromUtf8(f), QStringLiteral("ADMIN")});
        UsuarioSesion().acceso.Entidades[QStringLiteral("Comandas")] = true;
        SesionPagos().MediosPagoUsuario = DAO_XX0100().getMediosPago(true);
    }

    void TearDown() override {
        UsuarioSesion().acceso.clearAccesos();
        PruebaImpresion::TearDown();
    }
    template <class T>
    static T* Hijo(QWidget* w, const QString& nombre) {
        T* h = w->findChild<T*>(nombre);
        EXPECT_NE(h, nullptr) << nombre.toStdString();
        return h;
    }
    static void Tocar(QWidget* w, const char* boton) {
        auto* b = Hijo<BtnGeneral>(w, QString::fromLatin1(boton));
        ASSERT_TRUE(b->isVisibleTo(w)) << boton;
        ASSERT_TRUE(b->Enabled()) << boton;
        b->cmdGeneral->click();
        QApplication::processEvents();
    }
    void Captura(QWidget* w, const QString& nombre) {
        for (QSize s : {QSize(1024, 768), QSize(1366, 768)}) {
            w->resize(s);
            QApplication::processEvents();
            const QString archivo = QStringLiteral("%1-%2x%3.png").arg(nombre).arg(s.width()).arg(s.height());
            EXPECT_TRUE(GuardarPng(w->grab(), QDir(QStringLiteral(TESSMAR_SALIDA_PRUEBAS)).filePath(archivo)));
            const QStringList problemas = ProblemasTactiles(w);
            EXPECT_TRUE(problemas.isEmpty()) << nombre.toStdString() << ": " << problemas.join(QStringLiteral(" | ")).toStdString();
        }
    }
    // The picker as the user walks it: each press on the button of that caption.
    static std::function<std::optional<std::pair<QString, QString>>()> Recorrido(QStringList captions) {
        return [captions]() -> std::optional<std::pair<QString, QString>> {
            DialogCategoriasInsumos d;
            d.show();
            QApplication::processEvents();
            for (const QString& c : captions) {
                int i = 0;
                while (i < static_cast<int>(d.logica().nivel.size()) && d.logica().nivel[i].Nombre != c) ++i;
                d.Pulsar(i);
            }
            if (d.Codigo().isEmpty()) return std::nullopt;
            return std::pair{d.Codigo(), d.Nombre()};
        };
    }
    struct Nuevo {
        const char* nombre;
        const char* precio;
        int impuesto;            // position in the tax list, -1 none chosen
        const char* tasa;        // typed rate of the third tax
        std::array<double, 9> dias;
    };
    // A lemonade of 6.000 (5.000 on Mondays) saved in the editor and chosen again: its code.
    qint64 LimonadaElegida(DialogAdProducto& e) {
        e.dialogos.Clasificacion = Recorrido({"Bar", "Bebidas", "Gaseosas y Jugos"});
        e.show();
        Registrar(e, {"Limonada", "6.000", 1, nullptr, {6000, 6000, 5000, 6000, 6000, 6000, 6000, 0, 0}});
        const qint64 codigo = 20110001;
        e.Elegir({QString::number(codigo), QStringLiteral("LIMONADA")});
        return codigo;
    }
    // Types a new product in the editor and saves it.
    void Registrar(DialogAdProducto& e, const Nuevo& n) {
        Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QString::fromUtf8(n.nombre));
        Tocar(&e, "cmdAceptar");
        ASSERT_TRUE(Hijo<QFrame>(&e, QStringLiteral("FrameRegistro"))->isVisibleTo(&e));
        Tocar(&e, "Imagen");
        Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QString::fromLatin1(n.precio));
        Hijo<QComboBox>(&e, QStringLiteral("ComboNegocio"))->setEditText(QStringLiteral("Cocina"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboCategoria"))->setEditText(QStringLiteral("Hamburguesas"));
        auto* impuestos = Hijo<QComboBox>(&e, QStringLiteral("CboImpuestos"));
        impuestos->setCurrentIndex(n.impuesto);
        emit impuestos->activated(n.impuesto);
        if (n.tasa) Hijo<TextValidador>(&e, QStringLiteral("txtValorImpuesto"))->setText(QString::fromLatin1(n.tasa));
        auto* grilla = Hijo<QTableWidget>(&e, QStringLiteral("msgListaPrecios"));
        ASSERT_EQ(grilla->rowCount(), 9);
        for (int i = 0; i < 9; ++i) {
            respondedor().respuestas = {n.dias[i]};
            emit grilla->cellClicked(i, 1);
        }
        respondedor().respuestas.clear();
        Tocar(&e, "cmdGrabar");
    }
};

TEST_F(ProductoNuevoTest, FromTheTreeToASaleByTouch) {
    // The classification: a group, its subgroup and a category, each under the node chosen.
    frmClasificaAB arbol;
    arbol.show();
    auto* tree = Hijo<QTreeWidget>(&arbol, QStringLiteral("TreeView"));
    tree->setCurrentItem(arbol.Nodo(QStringLiteral("raiz")));
    for (const char* nombre : {"Comidas Rapidas", "Hamburguesas", "Clasicas"}) {
        respondedor().respuestas = {QString::fromUtf8(nombre)};
        Tocar(&arbol, "cmdAgregar");
    }
    ASSERT_TRUE(arbol.Nodo(QStringLiteral("1111")));
    arbol.close();

    DialogAdProducto e;
    e.dialogos.Clasificacion = Recorrido({"Comidas Rapidas", "Hamburguesas", "Clasicas"});
    e.show();
    QApplication::processEvents();
    const Nuevo nuevos[] = {
        {"Hamburguesa Sencilla", "12.000", 0, nullptr, {12000, 12000, 10000, 12000, 12000, 14000, 14000, 15000, 15000}},
        {"Hamburguesa Doble", "18.000", 1, nullptr, {18000, 18000, 16000, 18000, 18000, 20000, 20000, 0, 0}},
        {"Hamburguesa Pollo", "15.000", 2, "8", {15000, 15000, 13500, 15000, 15000, 15000, 15000, 0, 0}},
    };
    for (const auto& n : nuevos) {
        Registrar(e, n);
        EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("El Registro se Hizo Correctamente")) << n.nombre;
        EXPECT_FALSE(Hijo<QFrame>(&e, QStringLiteral("FrameRegistro"))->isVisibleTo(&e));
    }
    // Saves alone do not touch the sellable list; closing the editor reloads it.
    EXPECT_TRUE(std::none_of(ProductosCargados().begin(), ProductosCargados().end(),
                             [](const RegProducto& p) { return p.NombreProducto.startsWith(QStringLiteral("HAMBURGUESA")); }));
    e.close();
    std::map<QString, RegProducto> cargados;
    for (const auto& p : ProductosCargados()) cargados[p.NombreProducto] = p;
    ASSERT_EQ(cargados.count(QStringLiteral("HAMBURGUESA SENCILLA")), 1u);
    ASSERT_EQ(cargados.count(QStringLiteral("HAMBURGUESA DOBLE")), 1u);
    ASSERT_EQ(cargados.count(QStringLiteral("HAMBURGUESA POLLO")), 1u);
    const RegProducto& sencilla = cargados[QStringLiteral("HAMBURGUESA SENCILLA")];
    // Codes follow under the category picked; the fixture's day is a Tuesday.
    EXPECT_EQ(sencilla.CodigoAB, 11110001);
    EXPECT_EQ(cargados[QStringLiteral("HAMBURGUESA DOBLE")].CodigoAB, 11110002);
    EXPECT_EQ(sencilla.PrecioDia, Moneda(10000));
    EXPECT_EQ(sencilla.Precios[7], Moneda(15000));
    EXPECT_EQ(sencilla.ImpXVenta, 1);
    EXPECT_EQ(cargados[QStringLiteral("HAMBURGUESA DOBLE")].ImpXVenta, 2);
    EXPECT_EQ(cargados[QStringLiteral("HAMBURGUESA POLLO")].ImpXVenta, 3);
    const RegProducto guardada = DAO_Productos(db()).getProducto(sencilla.CodigoAB);
    EXPECT_EQ(guardada.CodigoClasificacion, 1111);
    EXPECT_EQ(guardada.NombreClasificacion, QStringLiteral("Clasicas"));
    const RegProducto pollo = DAO_Productos(db()).getProducto(cargados[QStringLiteral("HAMBURGUESA POLLO")].CodigoAB);
    EXPECT_EQ(pollo.ImpX, 3);
    EXPECT_EQ(pollo.ImpVr, Moneda(8));
    EXPECT_EQ(pollo.Negocio, QStringLiteral("COCINA"));
    EXPECT_EQ(pollo.Categoria, QStringLiteral("HAMBURGUESAS"));
    EXPECT_EQ(db().Query(QStringLiteral("SELECT CATEGORIA FROM INSUMOS WHERE CODIGO = ?"), QStringLiteral("11110003"))
                  .Texto(QStringLiteral("CATEGORIA")),
              QStringLiteral("Producto Terminado"));

    // The counter sells it at the day's price.
    frmPedidoMostrador venta;
    venta.dialogos.Empleado = [](const QString&) { return 0; };
    venta.setWindowState(Qt::WindowNoState);
    venta.resize(1024, 768);
    venta.show();
    QApplication::processEvents();
    venta.CargarProductosCategoria(QStringLiteral("HAMBURGUESAS"));
    int boton = -1;
    for (size_t i = 0; i < venta.Logica().ProductosBotones.size(); ++i)
        if (venta.Logica().ProductosBotones[i].NombreProducto == QStringLiteral("HAMBURGUESA SENCILLA")) boton = static_cast<int>(i);
    ASSERT_GE(boton, 0);
    Hijo<QPushButton>(&venta, QStringLiteral("ButtonProducto_%1").arg(boton))->click();
    QApplication::processEvents();
    ASSERT_EQ(venta.Logica().Cuenta().Modelo().Cantidad(), 1);
    EXPECT_EQ(venta.Logica().Cuenta().Estado().TotalCuenta, Moneda(10000));
    Hijo<QPushButton>(&venta, QStringLiteral("BtnMedioPago_1"))->click();
    QApplication::processEvents();
    Hijo<QPushButton>(&venta, QStringLiteral("cmdPagoTotal"))->click();
    QApplication::processEvents();
    ASSERT_GT(venta.Logica().NumeroFactura, 0);
    EXPECT_EQ(db().Query(QStringLiteral("SELECT COUNT(*) AS N FROM Comandas WHERE CONCEPTO = 'Ventas' AND CODIGOAB = '11110001'"))
                  .Entero(QStringLiteral("N")),
              1);
}

// The checks of a new save, in order; each refusal keeps what was typed. Each case starts
// in a fresh editor, with no classification chosen yet.
TEST_F(ProductoNuevoTest, NewSaveRefusals) {
    struct Caso {
        const char* nombre;
        bool clasificar;
        const char* precio;
        const char* area;
        const char* mensaje;
    } casos[] = {
        {"", true, "5.000", "Cocina", "Debe escribir un nombre de producto"},
        {"Empanada", false, "5.000", "Cocina", "Debe seleccionar un codigo de producto"},
        {"Empanada", true, "0", "Cocina", "Debe escribir un precio de producto"},
        {"Empanada", true, "", "Cocina", "Debe escribir un precio de producto"},
        {"Empanada", true, "5.000", "", "Debe escribir un nombre de negocio"},
        // Prices and names are held to what the price-list import holds them, told naming the box.
        {"Empanada", true, "900.000.000.000.000", "Cocina",
         "Precio: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"Empanada", true, "-5.000", "Cocina", "Precio: el valor -5.000 es negativo."},
        // What the box holds is read by the one rule alone: a text it refuses is told with its reason.
        {"Empanada", true, "abc", "Cocina", "Precio: \"abc\" no es un valor."},
        {"Empanada", true, "5\x01" "000", "Cocina", "Precio: tiene caracteres de control."},
        {"Empanada", true, "1e300", "Cocina", "Precio: el valor 1e300 es demasiado grande (máximo $ 99.999.999.999)."},
        {"Empa\x1bnada", true, "5.000", "Cocina", "Nombre Producto: el nombre tiene caracteres de control."},
        {"Empanada de pipian con aji de mani y guiso de papa criolla", true, "5.000", "Cocina",
         "Nombre Producto: el nombre pasa de 50 caracteres."},
    };
    for (const auto& c : casos) {
        DialogAdProducto e;
        e.dialogos.Clasificacion = Recorrido({"Restaurante", "Cocina", "Entradas"});
        e.show();
        Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QString::fromUtf8(c.nombre));
        Tocar(&e, "cmdAceptar");
        if (c.clasificar) Tocar(&e, "Imagen");
        Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QString::fromLatin1(c.precio));
        Hijo<QComboBox>(&e, QStringLiteral("ComboNegocio"))->setEditText(QString::fromLatin1(c.area));
        Tocar(&e, "cmdGrabar");
        EXPECT_EQ(respondedor().Textos().last(), QString::fromUtf8(c.mensaje)) << c.mensaje;
        EXPECT_EQ(Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->Text(), QString::fromLatin1(c.precio));
    }
    EXPECT_EQ(DAO_Productos(db()).cantidadProductosRegistrados(), 0);

    // After a save the classification goes with the reset: the next new name needs its own.
    DialogAdProducto e;
    e.dialogos.Clasificacion = Recorrido({"Restaurante", "Cocina", "Entradas"});
    e.show();
    Registrar(e, {"Empanada", "5.000", 0, nullptr, {}});
    EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("El Registro se Hizo Correctamente"));
    EXPECT_EQ(e.CodigoClasificacion(), 0);
    Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QStringLiteral("Arepa"));
    Tocar(&e, "cmdAceptar");
    Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QStringLiteral("3.000"));
    Hijo<QComboBox>(&e, QStringLiteral("ComboNegocio"))->setEditText(QStringLiteral("Cocina"));
    Tocar(&e, "cmdGrabar");
    EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("Debe seleccionar un codigo de producto"));
    EXPECT_EQ(DAO_Productos(db()).cantidadProductosRegistrados(), 1);
    Captura(&e, QStringLiteral("DialogAdProducto"));
}

// The tax and the category a new product stores are the ones the user chose: an exempt product
// pays no tax and asks for no amount, no tax chosen and the list's placeholder are refused.
TEST_F(ProductoNuevoTest, TheTaxAndTheCategoryAreTheOnesChosen) {
    struct Caso {
        const char* nombre;
        const char* impuesto;   // the kind chosen by its name; nullptr: none
        const char* tecleado;   // typed in the amount box when it shows
        const char* categoria;
        bool cajaVisible;
        const char* mensaje;
        int clase;
        Moneda valor;
    };
    const std::vector<Caso> casos = {
        {"exempt", "Excento", "1000", "Sopas", false, "El Registro se Hizo Correctamente", 2, Moneda()},
        {"fixed amount", "Al Consumo", "1000", "Sopas", true, "El Registro se Hizo Correctamente", 3, Moneda(1000)},
        {"a rate", "IVA 19", "1000", "Sopas", false, "El Registro se Hizo Correctamente", 1, Moneda()},
        {"no tax chosen", nullptr, nullptr, "Sopas", false, "Debe seleccionar un impuesto", 0, Moneda()},
        {"the placeholder as category", "IVA 19", nullptr, "SELECCIONE UNO", false, "Debe escribir una categoria", 0, Moneda()},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QStringLiteral("Caldo %1").arg(++n);
        DialogAdProducto e;
        e.dialogos.Clasificacion = Recorrido({"Restaurante", "Cocina", "Entradas"});
        e.show();
        Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(nombre);
        Tocar(&e, "cmdAceptar");
        Tocar(&e, "Imagen");
        Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QStringLiteral("9.000"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboNegocio"))->setEditText(QStringLiteral("Cocina"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboCategoria"))->setEditText(QString::fromLatin1(c.categoria));
        auto* impuestos = Hijo<QComboBox>(&e, QStringLiteral("CboImpuestos"));
        // The boxes under the tax stay where the finger expects them, whatever the tax asks.
        auto* debajo = Hijo<TextValidador>(&e, QStringLiteral("txtCodigoBarras"));
        QApplication::processEvents();
        const QPoint antes = debajo->mapTo(&e, QPoint(0, 0));
        if (c.impuesto) {
            const int i = impuestos->findText(QString::fromLatin1(c.impuesto));
            ASSERT_GE(i, 0);
            impuestos->setCurrentIndex(i);
            emit impuestos->activated(i);
        }
        EXPECT_EQ(Hijo<QFrame>(&e, QStringLiteral("FrameValorImpuesto"))->isVisibleTo(&e), c.cajaVisible);
        QApplication::processEvents();
        EXPECT_EQ(debajo->mapTo(&e, QPoint(0, 0)), antes);
        if (c.tecleado) Hijo<TextValidador>(&e, QStringLiteral("txtValorImpuesto"))->setText(QString::fromLatin1(c.tecleado));
        Tocar(&e, "cmdGrabar");
        EXPECT_EQ(respondedor().Textos().last(), QString::fromLatin1(c.mensaje));
        auto rs = db().Query(QStringLiteral("SELECT ImpX, ImpVr, Categoria FROM PRODUCTOS WHERE NombreProducto = ?"), nombre.toUpper());
        if (c.clase == 0) {
            EXPECT_TRUE(rs.Eof()) << "nothing is stored";
            continue;
        }
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Entero(QStringLiteral("ImpX")), c.clase);
        EXPECT_EQ(Moneda::DesdeVariant(rs.Campo(QStringLiteral("ImpVr"))), c.valor);
        EXPECT_EQ(rs.Texto(QStringLiteral("Categoria")), QStringLiteral("SOPAS"));
    }
}

// A product reached from the search list: its data shown, a change kept (day prices and bar
// code included) and a deletion after both questions.
TEST_F(ProductoNuevoTest, ChangeAndDeleteAShownProduct) {
    DialogAdProducto e;
    const qint64 codigo = LimonadaElegida(e);
    EXPECT_TRUE(Hijo<BtnGeneral>(&e, QStringLiteral("cmdModificar"))->isVisibleTo(&e));
    EXPECT_FALSE(Hijo<BtnGeneral>(&e, QStringLiteral("cmdGrabar"))->isVisibleTo(&e));
    EXPECT_EQ(Hijo<QLineEdit>(&e, QStringLiteral("TextNombreReg"))->text(), QStringLiteral("LIMONADA"));
    EXPECT_TRUE(Hijo<QLabel>(&e, QStringLiteral("TextCategoria"))->text().startsWith(QStringLiteral("2011 ")));
    Captura(&e, QStringLiteral("DialogAdProducto-producto"));
    Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QStringLiteral("7.000"));
    Hijo<TextValidador>(&e, QStringLiteral("txtCodigoBarras"))->setText(QStringLiteral("7701234"));
    Tocar(&e, "cmdModificar");
    EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("El Registro se Hizo Correctamente"));
    RegProducto p = DAO_Productos(db()).getProducto(codigo);
    EXPECT_EQ(p.PrecioUnidad, Moneda(7000));
    EXPECT_EQ(p.Precios[2], Moneda(5000));
    EXPECT_EQ(p.CodigoBarras, QStringLiteral("7701234"));

    // Looked up by name, the product is read whole: a change keeps its bar code and day prices.
    e.Elegir({QString::number(codigo), QStringLiteral("LIMONADA")});
    Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QStringLiteral("LIMONADA"));
    Tocar(&e, "cmdAceptar");
    Tocar(&e, "cmdModificar");
    p = DAO_Productos(db()).getProducto(codigo);
    EXPECT_EQ(p.CodigoBarras, QStringLiteral("7701234"));
    EXPECT_EQ(p.Precios[2], Moneda(5000));

    // No at the first question keeps it; Yes then No keeps the stock item.
    e.Elegir({QString::number(codigo), QStringLiteral("LIMONADA")});
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
    Tocar(&e, "CommandEliminar");
    EXPECT_FALSE(DAO_Productos(db()).getProducto(codigo).NombreProducto.isEmpty());
    e.Elegir({QString::number(codigo), QStringLiteral("LIMONADA")});
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si), static_cast<int>(RespuestaMensaje::No)};
    Tocar(&e, "CommandEliminar");
    EXPECT_EQ(respondedor().Textos().last(), QStringLiteral("La Eliminacion se Hizo Correctamente"));
    EXPECT_TRUE(DAO_Productos(db()).getProducto(codigo).NombreProducto.isEmpty());
    EXPECT_FALSE(db().Query(QStringLiteral("SELECT CODIGO FROM INSUMOS WHERE CODIGO = ?"), QString::number(codigo)).Eof());
}

// A day's price from the number box is bounded as every amount box: one that is no number,
// negative or beyond the bound is told naming the day, and the day keeps the price it had; a
// change whose name or price would be refused stores nothing.
TEST_F(ProductoNuevoTest, DayPricesNamesAndPricesOfAChangeAreBounded) {
    DialogAdProducto e;
    const qint64 codigo = LimonadaElegida(e);
    auto* grilla = Hijo<QTableWidget>(&e, QStringLiteral("msgListaPrecios"));
    const struct { int dia; double valor; const char* mensaje; } casos[] = {
        {0, 1e300, "Domingo: El valor está fuera del rango permitido (máximo $ 99.999.999.999)."},
        {1, -5000, "Lunes: El valor no puede ser negativo."},
        {2, std::nan(""), "Martes: escriba un valor en números."},
    };
    for (const auto& c : casos) {
        const QString antes = grilla->item(c.dia, 1)->text();
        const Moneda guardado = DAO_Productos(db()).getProducto(codigo).Precios[c.dia];
        respondedor().respuestas = {c.valor};
        emit grilla->cellClicked(c.dia, 1);
        EXPECT_EQ(respondedor().Textos().last(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(grilla->item(c.dia, 1)->text(), antes) << c.mensaje;
        // Saved with the refused day: refused again, naming the day, and nothing stored.
        Tocar(&e, "cmdModificar");
        EXPECT_EQ(respondedor().Textos().last(), QString::fromUtf8(c.mensaje));
        EXPECT_NE(respondedor().Textos().last(), QStringLiteral("El Registro se Hizo Correctamente"));
        EXPECT_EQ(DAO_Productos(db()).getProducto(codigo).Precios[c.dia], guardado) << c.mensaje;
        // A price the day takes clears its refusal.
        respondedor().respuestas = {guardado.aDouble()};
        emit grilla->cellClicked(c.dia, 1);
    }
    const struct { const char* nombre; const char* precio; const char* mensaje; } cambios[] = {
        {"LIMO\x01NADA", "7.000", "Nombre Producto: el nombre tiene caracteres de control."},
        {"LIMONADA", "900.000.000.000.000", "Precio: el valor 900.000.000.000.000 es demasiado grande (máximo $ 99.999.999.999)."},
        {"LIMONADA", "abc", "Precio: \"abc\" no es un valor."},
        {"LIMONADA", "", "Debe escribir un precio de producto"},
    };
    for (const auto& c : cambios) {
        Hijo<QLineEdit>(&e, QStringLiteral("TextNombreReg"))->setText(QString::fromLatin1(c.nombre));
        Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QString::fromLatin1(c.precio));
        Tocar(&e, "cmdModificar");
        EXPECT_EQ(respondedor().Textos().last(), QString::fromUtf8(c.mensaje));
    }
    const RegProducto p = DAO_Productos(db()).getProducto(codigo);
    EXPECT_EQ(p.NombreProducto, QStringLiteral("LIMONADA"));
    EXPECT_EQ(p.PrecioUnidad, Moneda(6000));
    EXPECT_EQ(p.Precios[0], Moneda(6000));
}

// Both screens open from their menu captions, one instance each, only with a product right.
TEST_F(ProductoNuevoTest, MenuCaptionsOpenTheScreensWithAProductRight) {
    RegistrarPantallas();
    auto& r = RegistroPantallas::Global();
    for (const char* caption : {"Crear, Modificar o Eliminar un Producto", "Clasificacion Alimentos y Bebidas"}) {
        ASSERT_TRUE(r.Registrada(QString::fromUtf8(caption))) << caption;
        EXPECT_TRUE(r.Abrir(QString::fromUtf8(caption))) << caption;
        QWidget* w = r.Abierta(QString::fromUtf8(caption));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(r.Abrir(QString::fromUtf8(caption)));
        EXPECT_EQ(r.Abierta(QString::fromUtf8(caption)), w);
    }
    r.CerrarTodas();
    QApplication::processEvents();
    UsuarioSesion().acceso.clearAccesos();
    int id = 1;
    UsuarioSesion().acceso.addFuncion(clsFuncion{true, id, QStringLiteral("Productos"), QStringLiteral("Registrar Recetas"), QStringLiteral("ADMIN")});
    for (const char* caption : {"Crear, Modificar o Eliminar un Producto", "Clasificacion Alimentos y Bebidas"})
        EXPECT_FALSE(r.Abrir(QString::fromUtf8(caption))) << caption;
}

// A picture is stored only with the product it was loaded for; a file that is no picture is
// refused and stores nothing.
TEST_F(ProductoNuevoTest, PictureGoesOnlyWithTheProductItWasLoadedFor) {
    QImage foto(8, 6, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    const QString ruta = dir_.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(foto.save(ruta));
    const QString falsa = dir_.filePath(QStringLiteral("precios.xlsx"));
    QFile f(falsa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    f.close();

    DialogAdProducto e;
    e.dialogos.Clasificacion = Recorrido({"Bar", "Bebidas", "Cafe y Aromaticas"});
    e.show();
    struct Caso {
        const char* nombre;
        QString archivo;
        bool conImagen;
    } casos[] = {{"Tinto", ruta, true}, {"Aromatica", QString(), false}, {"Capuchino", falsa, false}};
    for (const auto& c : casos) {
        e.dialogos.ArchivoImagen = [&c] { return c.archivo; };
        Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QString::fromUtf8(c.nombre));
        Tocar(&e, "cmdAceptar");
        Tocar(&e, "Imagen");
        if (!c.archivo.isEmpty()) Tocar(&e, "CommandImagen");
        Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QStringLiteral("2.500"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboNegocio"))->setEditText(QStringLiteral("Bar"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboCategoria"))->setEditText(QStringLiteral("Cafes"));
        Hijo<QComboBox>(&e, QStringLiteral("CboImpuestos"))->setCurrentIndex(0);
        respondedor().respuestas.clear();
        Tocar(&e, "cmdGrabar");
        const auto rs = db().Query(QStringLiteral("SELECT Imagen FROM PRODUCTOS WHERE NombreProducto = ?"), QString::fromUtf8(c.nombre).toUpper());
        ASSERT_FALSE(rs.Eof()) << c.nombre;
        EXPECT_EQ(!rs.Campo(QStringLiteral("Imagen")).isNull(), c.conImagen) << c.nombre;
    }
    const QStringList textos = respondedor().Textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Imagen no Valida")));
}

// Only the exact regime "Simplificado" hides the taxes and saves products untaxed.
TEST_F(ProductoNuevoTest, SimplifiedRegimeHidesTaxesAndSavesNone) {
    struct Caso {
        const char* regimen;
        const char* nombre;
        bool impuestosVisibles;
        int impx;
    } casos[] = {{"Simplificado", "Tinto", false, 0}, {"simplificado", "Pintado", true, 1}};
    for (const auto& c : casos) {
        PrimeraConfiguracion().Regimen = QString::fromLatin1(c.regimen);
        DialogAdProducto e;
        e.dialogos.Clasificacion = Recorrido({"Bar", "Bebidas", "Cafe y Aromaticas"});
        e.show();
        Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QString::fromLatin1(c.nombre));
        Tocar(&e, "cmdAceptar");
        EXPECT_EQ(Hijo<QComboBox>(&e, QStringLiteral("CboImpuestos"))->isVisibleTo(&e), c.impuestosVisibles) << c.regimen;
        Tocar(&e, "Imagen");
        Hijo<TextValidador>(&e, QStringLiteral("txtPrecio"))->setText(QStringLiteral("2.000"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboNegocio"))->setEditText(QStringLiteral("Bar"));
        Hijo<QComboBox>(&e, QStringLiteral("ComboCategoria"))->setEditText(QStringLiteral("Cafes"));
        // Where the taxes show, the user chooses one.
        if (c.impuestosVisibles) Hijo<QComboBox>(&e, QStringLiteral("CboImpuestos"))->setCurrentIndex(0);
        Tocar(&e, "cmdGrabar");
        EXPECT_EQ(db().Query(QStringLiteral("SELECT ImpX FROM PRODUCTOS WHERE NombreProducto = ?"), QString::fromLatin1(c.nombre).toUpper())
                      .Entero(QStringLiteral("ImpX")),
                  c.impx)
            << c.regimen;
    }
}

// With no product yet the category list is empty: its box says a new one is typed, and a tap on
// its arrow opens the keyboard for it.
TEST_F(ProductoNuevoTest, OnANewDatabaseTheCategoryArrowOpensTheKeyboard) {
    struct AlTacto {
        AlTacto() { EntradaTactil::InstalarEnAplicacion(); }
        ~AlTacto() { EntradaTactil::RetirarDeAplicacion(); }
    } alTacto;
    db().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE NombreProducto <> '*'"));
    DialogAdProducto e;
    e.show();
    QApplication::processEvents();
    Hijo<TextSearch>(&e, QStringLiteral("txtNombreProducto"))->setText(QStringLiteral("Limonada"));
    Tocar(&e, "cmdAceptar");
    auto* categoria = Hijo<QComboBox>(&e, QStringLiteral("ComboCategoria"));
    ASSERT_TRUE(categoria->isVisible());
    EXPECT_EQ(categoria->count(), 0);
    EXPECT_TRUE(categoria->currentText().isEmpty());
    EXPECT_TRUE(categoria->lineEdit()->placeholderText().contains(QStringLiteral("categoria nueva")));
    bool abierto = false;
    QTimer::singleShot(0, [&] {
        DialogTeclado& t = DialogTeclado::Instancia();
        abierto = t.isVisible();
        if (!abierto) return;
        t.TxtTeclado->setText(QStringLiteral("JUGOS"));
        t.PulsarTecla(27);
    });
    // The arrow sits at the right end of the box.
    QTest::mouseClick(categoria, Qt::LeftButton, {}, QPoint(categoria->width() - 8, categoria->height() / 2));
    EXPECT_TRUE(abierto);
    EXPECT_EQ(categoria->currentText(), QStringLiteral("JUGOS"));
}

} // namespace
