// The purchase and expense entry driven through its controls: an invoice typed line by line and
// saved with its receipt printed after the commit, rights checked at each action, a refused
// write caught by the error boundary with the dialog still usable, the cash transfers' checks,
// and pictures at both screen sizes.
#include "PruebaDiario.h"
#include <QTimer>
#include <QElapsedTimer>
#include <QListWidget>
#include <QDialog>
#include "fixtures/BaseNueva.h"
#include "fixtures/ImpresoraCaptura.h"
#include "fixtures/NombreTamano.h"
#include "session/RevisionTactil.h"

#include "platform/Impresoras.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"
#include "purchases/pantallas/DialogCyG.h"
#include "session/clsUsuario.h"
#include "controls/TextSearch.h"
#include "controls/EntradaTactil.h"
#include "../controls/TecladoPrueba.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class DialogCyGTest : public PruebaDiario {
protected:
    void SetUp() override {
        PruebaDiario::SetUp();
        captura = InstalarImpresoraCaptura();
        Estado().NombreEstablecimiento = "Tienda";
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, UINVF, UINVC, "
                      "EMPAQUE, STANDAR) VALUES ('10100001', 'ARROZ', 'PEPS', 1, 'Unidad', 1, 0, 'Materia Prima', '10100001', "
                      "'2001-01-01', 0, 'Ninguno', 'Standar de Calidad')");
        db().Ejecutar("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR) VALUES ('Impuesto 1', 'IVA 19', '19'), ('Impuesto 2', 'Bolsa', '0'), "
                      "('Impuesto 3', 'Ninguno', '0')");
        molino = Tercero("MOLINO S.A.", "800100", 0.004);
        Derechos({"Modificar Compras y Gastos", "Registrar Salidas Efectivo", "Registrar Entregas Efectivo", "Registrar Proveedores"},
                 true);
    }
    void TearDown() override {
        UsuarioSesion().acceso.clearAccesos();
        QuitarImpresoraCaptura();
        PruebaDiario::TearDown();
    }
    static void Derechos(const QStringList& funciones, bool compras) {
        auto& a = UsuarioSesion().acceso;
        a.clearAccesos();
        int id = 1;
        for (const QString& f : funciones) a.addFuncion(clsFuncion{true, id++, "Compras y Gastos", f, "ADMIN"});
        if (compras) a.Entidades["Compras y Gastos"] = true;
    }
    template <class W>
    static W* Hijo(QWidget& d, const char* nombre) {
        auto* w = d.findChild<W*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    // Payment kind, supplier and invoice number, as a user gives them.
    void Cabecera(DialogCyG& d, int especie, const QString& numero) {
        Hijo<QRadioButton>(d, qPrintable(QString("OptionEspecie%1").arg(especie)))->click();
        emit Hijo<TextSearch>(d, "txtProveedor")->SelectOption({QString::number(molino), "800100", "MOLINO S.A.", "PROVEEDOR"});
        Hijo<QLineEdit>(d, "TextIdFactura")->setText(numero);
        emit Hijo<QLineEdit>(d, "TextIdFactura")->returnPressed();
    }
    // One line: item, quantity, tax kind, then the base (or the tax amount and the base).
    void Linea(DialogCyG& d, const QString& codigo, const QString& nombre, const QString& cantidad, const QString& impuesto,
               const QString& base, const QString& montoImpuesto = {}) {
        emit Hijo<TextSearch>(d, "txtInsumo")->SelectOption({codigo, nombre, "620501001", "Unidad", codigo == "0" ? "2" : "1"});
        auto* pivote = Hijo<QLineEdit>(d, "TextPivote");
        pivote->setText(cantidad);
        emit pivote->returnPressed();
        auto* combo = Hijo<QComboBox>(d, "ComboImpuesto");
        combo->setCurrentIndex(combo->findText(impuesto));
        emit combo->activated(combo->currentIndex());
        if (!montoImpuesto.isEmpty()) {
            pivote->setText(montoImpuesto);
            emit pivote->returnPressed();
        }
        pivote->setText(base);
        emit pivote->returnPressed();
    }
    QStringList Diario() { return Filas("SELECT NOMBREPRODUCTO, CANTIDAD, VALOR, IMP, IMPVR, ESPECIE, IDFACTURA FROM ComanCyG ORDER BY IDCOMANDA"); }

    std::shared_ptr<RegistroCaptura> captura;
    int molino = 0;
};

// Without any supplier the search would find nothing: the screen says so and where they are made.
TEST_F(DialogCyGTest, WithoutSuppliersTheSearchSaysWhereTheyAreMade) {
    for (const bool hay : {true, false}) {
        db().Ejecutar("UPDATE TERCEROS SET PROVEEDOR = ?", hay ? 1 : 0);
        DialogCyG d;
        d.show();
        Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
        Hijo<QRadioButton>(d, "OptionEspecie2")->click();
        auto* aviso = Hijo<QLabel>(d, "LblSinProveedores");
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->isVisibleTo(&d), !hay) << hay;
        EXPECT_TRUE(aviso->text().contains("Información Proveedores"));
    }
}

// A new database has no expense concept: the screen says where they are made.
TEST_F(DialogCyGTest, WithoutExpenseConceptsTheScreenSaysWhereTheyAreMade) {
    for (const bool hay : {false, true}) {
        db().Ejecutar("DELETE FROM INVENTAR");
        db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('RECIBIR EFECTIVO', 0, 'GASTOS')");
        if (hay) db().Ejecutar("INSERT INTO INVENTAR (NOMBRE, CODIGO, TIPO) VALUES ('ARRIENDO', 513505001, 'GASTOS')");
        DialogCyG d;
        d.show();
        Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
        Hijo<QRadioButton>(d, "OptionEspecie2")->click();
        auto* aviso = Hijo<QLabel>(d, "LblSinGastos");
        ASSERT_NE(aviso, nullptr);
        // Shown with the lines' frame, which opens once the supplier is chosen.
        EXPECT_EQ(aviso->isHidden(), hay) << hay;
        EXPECT_TRUE(aviso->text().contains("regístrelo aquí mismo"));
        EXPECT_TRUE(aviso->text().contains("Registro y Modificacion de Egresos"));
    }
}

TEST_F(DialogCyGTest, AnInvoiceTypedLineByLineIsSavedAndItsReceiptPrintedAfterTheCommit) {
    Estado().ImprimirNotificacionesCompras = true;
    DialogCyG d;
    d.show();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    Cabecera(d, 2, "F-100");
    EXPECT_FALSE(Hijo<QLineEdit>(d, "TextIdFactura")->isEnabled());
    Linea(d, "10100001", "ARROZ", "2.5", "IVA 19", "10000");
    // A point typed in a quantity is the decimal comma; the tax is the kind's rate.
    auto* tabla = Hijo<QTableWidget>(d, "TablaFactura");
    EXPECT_EQ(tabla->item(0, LogicaFacturaCyG::Cantidad)->text(), "2,5");
    EXPECT_EQ(tabla->item(0, LogicaFacturaCyG::VrImp)->text(), "19 %");
    EXPECT_EQ(tabla->item(0, LogicaFacturaCyG::Total)->text(), "$ 11.900");
    EXPECT_EQ(tabla->item(0, LogicaFacturaCyG::Unitario)->text(), "4.000");
    Linea(d, "0", "BOLSAS", "1", "Bolsa", "500", "50");
    EXPECT_EQ(tabla->rowCount(), 3);
    EXPECT_EQ(Hijo<QLabel>(d, "LabelTotal")->text(), "CREE 0,4%\r\n12.400");
    auto* impuestos = Hijo<QTableWidget>(d, "TablaImpuestos");
    ASSERT_EQ(impuestos->rowCount(), 3);
    EXPECT_EQ(impuestos->item(0, 0)->text() + "=" + impuestos->item(0, 1)->text(), "Total IVA 19=1.900");
    EXPECT_EQ(impuestos->item(1, 0)->text() + "=" + impuestos->item(1, 1)->text(), "Total Bolsa=50");
    EXPECT_EQ(impuestos->item(2, 0)->text() + "=" + impuestos->item(2, 1)->text(), "Total Impuestos=1.950");

    // The question comes once the rows are stored, and the receipt prints after it.
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::Si));
    Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
    EXPECT_EQ(respondedor().Textos(), QStringList{"Registro de compra correcto\n\rDesea imprimir un recibo de compra"});
    EXPECT_EQ(Diario(), (QStringList{"ARROZ|2.5|11852.4|11900|1900|Crédito|F-100", "BOLSAS|1|547.8|550|50|Crédito|F-100"}));
    EXPECT_EQ(Filas("SELECT VALOR, ESTADO FROM CXPG"), QStringList{"-12450|Pendiente"});
    EXPECT_EQ(Filas("SELECT CODIGO, CANTIDAD FROM MovInvHoy"), QStringList{"10100001|2.5"});
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->Texto().contains("RECIBO DE COMPRA")) << captura->Texto().toStdString();
    EXPECT_FALSE(d.isVisible());
}

// "Grabar" always says the purchase was stored; with the receipts switched on it asks first
// and prints on "Sí" alone. Nothing is said before the rows are stored.
TEST_F(DialogCyGTest, SavingAPurchaseAlwaysConfirmsItAndPrintsItsReceiptWhenAsked) {
    struct Caso {
        const char* nombre;
        bool recibos;
        std::optional<RespuestaMensaje> respuesta;
        QString texto;
        size_t impresos;
    };
    const std::vector<Caso> casos = {
        {"sin recibos", false, std::nullopt, "Registro de compra correcto", 0},
        {"recibo no", true, RespuestaMensaje::No, "Registro de compra correcto\n\rDesea imprimir un recibo de compra", 0},
        {"recibo si", true, RespuestaMensaje::Si, "Registro de compra correcto\n\rDesea imprimir un recibo de compra", 1},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        respondedor().registros.clear();
        captura->trabajos.clear();
        Estado().ImprimirNotificacionesCompras = c.recibos;
        DialogCyG d;
        d.show();
        Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
        Cabecera(d, 0, QStringLiteral("G-%1").arg(++n));
        Linea(d, "10100001", "ARROZ", "1", "IVA 19", "1000");
        if (c.respuesta) respondedor().respuestas.push_back(static_cast<int>(*c.respuesta));
        Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
        EXPECT_EQ(respondedor().Textos(), QStringList{c.texto});
        EXPECT_EQ(Filas(QStringLiteral("SELECT IDFACTURA FROM ComanCyG WHERE IDFACTURA = 'G-%1'").arg(n)).size(), 1);
        EXPECT_EQ(captura->trabajos.size(), c.impresos);
        EXPECT_FALSE(d.isVisible());
    }
}

// The dialog opens on the purchases for whoever may register them, and on the transfers for
// whoever may only move cash; the transfer's frame is named for what it holds.
TEST_F(DialogCyGTest, OpensOnThePurchasesAndNamesTheTransferFrame) {
    {
        DialogCyG d;
        EXPECT_EQ(Hijo<QTabWidget>(d, "SSTabCompras")->currentIndex(), 0);
        EXPECT_EQ(Hijo<QGroupBox>(d, "FrameDatosTraslado")->title(), "Traslado de Efectivo");
    }
    Derechos({"Registrar Salidas Efectivo", "Registrar Entregas Efectivo"}, false);
    DialogCyG d;
    EXPECT_EQ(Hijo<QTabWidget>(d, "SSTabCompras")->currentIndex(), 1);
}

// A base beyond the bound is refused while typing, naming the box, and the line it left
// without an amount is refused on saving: nothing is stored, no stock is added.
TEST_F(DialogCyGTest, ARefusedBaseIsToldAndItsLineIsNeverSaved) {
    for (const char* base : {"900.000.000.000.000", "-10.000"}) {
        SCOPED_TRACE(base);
        respondedor().registros.clear();
        DialogCyG d;
        Cabecera(d, 0, "F-8");
        Linea(d, "10100001", "ARROZ", "1", "IVA 19", base);
        ASSERT_EQ(respondedor().Textos().size(), 1);
        EXPECT_TRUE(respondedor().Textos()[0].startsWith("Base Impuesto: el valor ")) << respondedor().Textos()[0].toStdString();
        EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Base), "");
        Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
        ASSERT_EQ(respondedor().Textos().size(), 2);
        EXPECT_TRUE(respondedor().Textos()[1].startsWith("La linea 1 (ARROZ): Total: debe ser mayor que cero"))
            << respondedor().Textos()[1].toStdString();
        EXPECT_EQ(Diario(), QStringList{});
        EXPECT_EQ(Filas("SELECT CODIGO FROM MovInvHoy"), QStringList{});
    }
}

TEST_F(DialogCyGTest, ARegisteredInvoiceLoadsForAUserWhoMayModifyIt) {
    {
        DialogCyG d;
        Cabecera(d, 0, "F-5");
        Linea(d, "10100001", "ARROZ", "3", "IVA 19", "3000");
        Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
    }
    DialogCyG d;
    Cabecera(d, 0, "F-5");
    ASSERT_EQ(d.Lineas().Filas(), 2);
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Nombre), "ARROZ");
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Total), "$ 3.570");
    EXPECT_EQ(Hijo<QLabel>(d, "LabelTotal")->text(), "CREE 0,4%\r\n3.556");
}

TEST_F(DialogCyGTest, ALineWhoseTaxKindIsNoLongerConfiguredIsLoadedAndSavedAgain) {
    {
        DialogCyG d;
        Cabecera(d, 0, "F-6");
        Linea(d, "0", "BOLSAS", "1", "Bolsa", "500", "50");
        Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
    }
    db().Ejecutar("DELETE FROM XX0100 WHERE DESCRIPCION = 'Bolsa'");
    DialogCyG d;
    Cabecera(d, 0, "F-6");
    ASSERT_EQ(d.Lineas().Filas(), 2);
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::VrImp), "50");
    Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
    EXPECT_EQ(Diario(), QStringList{"BOLSAS|1|547.8|550|50|Efectivo|F-6"});
}

struct CasoProveedor {
    const char* nombre;
    bool registrar;        // holds "Registrar Proveedores"
    const char* escrito;   // name typed in the search box
    const char* documento; // "" when no document is typed
    std::vector<RespuestaMensaje> respuestas;
    QStringList mensajes;
    const char* elegido;   // the label of the chosen supplier, "" when none
    QStringList terceros;  // NOMBRE|IDDOCUMENTO|PROVEEDOR|REPRESENTANTE of the third parties but the fixture's
};

TEST_F(DialogCyGTest, ASupplierIsFoundByNameOrRegisteredByDocument) {
    const CasoProveedor casos[] = {
        {"an unknown name without the right is told, nothing registered", false, "PANADERIA", "", {},
         {"El proveedor no esta registrado.\nNo tiene acceso a esta opción"}, "", {"CLIENTE UNO|900|0|"}},
        {"a supplier typed by its whole name is chosen, the right aside", false, "molino s.a.", "", {}, {}, "MOLINO S.A.\r\n800100",
         {"CLIENTE UNO|900|0|"}},
        {"a third party by name becomes a supplier", true, "cliente uno", "", {RespuestaMensaje::Si},
         {"El proveedor existe como un tercero, ¿Desea convertirlo en proveedor?"}, "CLIENTE UNO\r\n900", {"CLIENTE UNO|900|1|"}},
        {"an unknown name registered by document", true, "panaderia", "1020-3", {RespuestaMensaje::Si},
         {"El proveedor no esta registrado, ¿Desea Registrarlo?"}, "PANADERIA\r\n1020-3",
         {"CLIENTE UNO|900|0|", "PANADERIA|1020-3|1|NO DEFINIDO"}},
        {"No to registering resets the dialog", true, "panaderia", "1020", {RespuestaMensaje::No},
         {"El proveedor no esta registrado, ¿Desea Registrarlo?"}, "", {"CLIENTE UNO|900|0|"}},
        {"a document that is no identity number", true, "panaderia", "12-", {}, {"El numero de documento no es valido"}, "",
         {"CLIENTE UNO|900|0|"}},
        {"a known document is marked as a supplier", true, "panaderia", "900", {RespuestaMensaje::Si},
         {"El documento esta registrado como un tercero que no es proveedor ¿Desa marcarlo como proveedor?"}, "PANADERIA\r\n900",
         {"CLIENTE UNO|900|1|"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar("DELETE FROM TERCEROS WHERE IDTERCERO > 1 AND IDTERCERO <> ?", molino);
        Tercero("CLIENTE UNO", "900", 0, false);
        Derechos(k.registrar ? QStringList{"Registrar Proveedores"} : QStringList{}, true);
        respondedor().registros.clear();
        for (auto r : k.respuestas) respondedor().respuestas.push_back(static_cast<int>(r));
        DialogCyG d;
        Hijo<QRadioButton>(d, "OptionEspecie0")->click();
        auto* busca = Hijo<TextSearch>(d, "txtProveedor");
        busca->setText(k.escrito);
        int enter = '\r';
        emit busca->KeyPress(enter);
        if (QString(k.documento) != "") {
            EXPECT_TRUE(Hijo<QLineEdit>(d, "txtDocumento")->isVisibleTo(&d));
            Hijo<QLineEdit>(d, "txtDocumento")->setText(k.documento);
            emit Hijo<QLineEdit>(d, "txtDocumento")->returnPressed();
        }
        EXPECT_EQ(respondedor().Textos(), k.mensajes);
        EXPECT_EQ(Hijo<QLabel>(d, "LblTercero")->text(), QString(k.elegido));
        EXPECT_EQ(Filas("SELECT NOMBRE, IDDOCUMENTO, PROVEEDOR, COALESCE(REPRESENTANTE, '') FROM TERCEROS WHERE IDTERCERO > 1 "
                        "AND IDTERCERO <> ? ORDER BY IDTERCERO", molino),
                  k.terceros);
    }
}

struct CasoDerecho {
    const char* nombre;
    QStringList funciones;
    bool compras;
    const char* boton;
    QStringList mensajes;
    int filasDiario;
};

TEST_F(DialogCyGTest, RightsAreCheckedWhenTheUserActs) {
    const CasoDerecho casos[] = {
        {"saving without the purchases entity", {"Modificar Compras y Gastos"}, false, "CommandGrabarSalir",
         {"No tiene acceso a esta opción"}, 0},
        {"replacing an invoice without the right to modify", {}, true, "CommandGrabarSalir",
         {"La factura N° F-1 ya esta registrada para este proveedor"}, 1},
        {"a transfer without both cash functions", {"Registrar Salidas Efectivo"}, true, "CommandGrabarEntrega",
         {"No tiene acceso a esta opción"}, 1},
        {"printing a receipt without the purchases entity", {"Modificar Compras y Gastos"}, false, "ButtonImprimir",
         {"No tiene acceso a esta opción"}, 0},
        {"the quick entry without both cash functions", {"Registrar Entregas Efectivo"}, true, "cmdTraslados",
         {"No tiene acceso a esta opción"}, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        db().Ejecutar("DELETE FROM ComanCyG");
        db().Ejecutar("DELETE FROM CXPG");
        Derechos({"Modificar Compras y Gastos", "Registrar Salidas Efectivo", "Registrar Entregas Efectivo"}, true);
        {
            DialogCyG previa;
            Cabecera(previa, 0, "F-1");
            Linea(previa, "0", "FLETE", "1", "Bolsa", "100", "0");
            Hijo<QPushButton>(previa, "CommandGrabarSalir")->click();
        }
        DialogCyG d;
        Cabecera(d, 0, "F-1");
        Linea(d, "10100001", "ARROZ", "1", "IVA 19", "1000");
        Hijo<QCheckBox>(d, "CheckEntregar")->click();
        Hijo<QLineEdit>(d, "txtValorTraslado")->setText("200");
        Hijo<QLineEdit>(d, "txtDetalleTraslado")->setText("Cambio");
        // The rights change while the dialog is open.
        Derechos(k.funciones, k.compras);
        respondedor().registros.clear();
        Hijo<QPushButton>(d, k.boton)->click();
        ASSERT_EQ(respondedor().Textos().size(), 1);
        EXPECT_TRUE(respondedor().Textos()[0].startsWith(k.mensajes[0])) << respondedor().Textos()[0].toStdString();
        EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO FROM ComanCyG"), QStringList{"FLETE"});
        EXPECT_TRUE(captura->trabajos.empty());
    }
}

// A value typed into the open cell and saved without Enter is taken by the one rule, as Enter
// takes it: the invoice stores what the grid shows, and a value the rule refuses stores nothing.
TEST_F(DialogCyGTest, SavingTakesTheValueTypedIntoTheOpenCell) {
    using L = LogicaFacturaCyG;
    const struct {
        const char* que;
        int columna;
        const char* escrito;
        QStringList mensajes;
        QStringList diario;
    } casos[] = {
        {"a new base", L::Base, "2.000", {"Registro de compra correcto"}, {"ARROZ|1|2370.48|2380|380|Efectivo|F-9"}},
        {"a new quantity", L::Cantidad, "3", {"Registro de compra correcto"}, {"ARROZ|3|1185.24|1190|190|Efectivo|F-9"}},
        {"a base that is no value", L::Base, "abc", {"Base Impuesto: \"abc\" no es un valor."}, {}},
        {"a quantity of none", L::Cantidad, "0", {"Cantidad: debe ser mayor que cero."}, {}},
        {"a quantity with a control byte", L::Cantidad, "3\x01", {"Cantidad: escriba un número mayor que cero."}, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        db().Ejecutar("DELETE FROM ComanCyG");
        DialogCyG d;
        d.show();
        Cabecera(d, 0, "F-9");
        Linea(d, "10100001", "ARROZ", "1", "IVA 19", "1000");
        emit Hijo<QTableWidget>(d, "TablaFactura")->cellClicked(0, k.columna);
        auto* pivote = Hijo<QLineEdit>(d, "TextPivote");
        ASSERT_FALSE(pivote->isHidden());
        pivote->setText(QString::fromLatin1(k.escrito));
        respondedor().registros.clear();
        Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
        EXPECT_EQ(respondedor().Textos(), k.mensajes);
        EXPECT_EQ(Diario(), k.diario);
        EXPECT_EQ(d.isVisible(), k.diario.isEmpty());
    }
}

TEST_F(DialogCyGTest, ARefusedWriteIsReportedAndTheDialogStaysUsable) {
    Estado().ImprimirNotificacionesCompras = true;
    RechazarEscrituras("MovInvHoy", "INSERT");
    DialogCyG d;
    d.show();
    Cabecera(d, 0, "F-9");
    Linea(d, "10100001", "ARROZ", "1", "IVA 19", "1000");
    Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
    ASSERT_EQ(respondedor().Textos().size(), 1);
    EXPECT_TRUE(respondedor().Textos()[0].contains("se guardó nada")) << respondedor().Textos()[0].toStdString();
    EXPECT_EQ(Diario(), QStringList{});
    EXPECT_EQ(Filas("SELECT * FROM COMUNICACIONES"), QStringList{});
    // Nothing stored: no question and no receipt.
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Nombre), "ARROZ");
    // The same invoice goes through once the write is accepted again.
    db().Ejecutar("DELETE FROM INSUMOS");
    respondedor().respuestas.push_back(static_cast<int>(RespuestaMensaje::No));
    Hijo<QPushButton>(d, "CommandGrabarSalir")->click();
    EXPECT_EQ(Diario(), QStringList{"ARROZ|1|1185.24|1190|190|Efectivo|F-9"});
}

struct CasoTraslado {
    const char* valor;
    const char* marcar;  // check boxes clicked in order: E entregar, R recibir
    const char* detalle;
    QStringList mensajes;
    QStringList diario;
};

TEST_F(DialogCyGTest, CashTransfersAreCheckedThenWrittenWithTheirSign) {
    const CasoTraslado casos[] = {
        {"abc", "E", "Cambio", {"Valor del traslado: \"abc\" no es un valor."}, {}},
        {"", "E", "Cambio", {"Valor del traslado: escriba un número."}, {}},
        {"200", "", "Cambio", {"Debe elegir un tipo de traslado, Entrgar o Recibir Efectivo"}, {}},
        {"200", "ER", "  ", {"Debe escribir un detalle"}, {}},
        {"200", "E", "Cambio", {"Traslado registrado correctamente"}, {"ENTREGAR EFECTIVO|-200|Traslado Efectivo"}},
        {"1.500", "ER", "Base", {"Traslado registrado correctamente"}, {"RECIBIR EFECTIVO|1500|Traslado Efectivo"}},
        // Nothing beyond the bounds of an amount box is written, nor turned into another amount.
        {"-200", "E", "Cambio", {"Valor del traslado: el valor -200 es negativo."}, {}},
        {"12345678901234567890", "R", "Cambio",
         {"Valor del traslado: el valor 12345678901234567890 es demasiado grande (máximo $ 99.999.999.999)."}, {}},
        {"0012345678905", "E", "Cambio",
         {"Valor del traslado: un valor que empieza con 0 parece un código de barras leído en la caja."}, {}},
        {"0", "E", "Cambio", {"Valor del traslado: debe ser mayor que cero."}, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor + std::string(" ") + k.marcar);
        db().Ejecutar("DELETE FROM ComanCyG");
        respondedor().registros.clear();
        DialogCyG d;
        for (QChar c : QString(k.marcar)) Hijo<QCheckBox>(d, c == 'E' ? "CheckEntregar" : "CheckRecibir")->click();
        Hijo<QLineEdit>(d, "txtValorTraslado")->setText(k.valor);
        Hijo<QLineEdit>(d, "txtDetalleTraslado")->setText(k.detalle);
        Hijo<QPushButton>(d, "CommandGrabarEntrega")->click();
        EXPECT_EQ(respondedor().Textos(), k.mensajes);
        EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, VALOR, CONCEPTO FROM ComanCyG"), k.diario);
    }
}

class CapturaCyG : public DialogCyGTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(CapturaCyG, InvoiceAndTransferTabs) {
    DialogCyG d;
    d.resize(GetParam());
    d.show();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    Cabecera(d, 2, "F-100");
    Linea(d, "10100001", "ARROZ", "2", "IVA 19", "10000");
    Linea(d, "0", "BOLSAS", "1", "Bolsa", "500", "50");
    QApplication::processEvents();
    EXPECT_LE(d.width(), GetParam().width());
    EXPECT_LE(d.height(), GetParam().height());
    const QList<QWidget*> aparte{Hijo<QTableWidget>(d, "TablaFactura"), Hijo<QTableWidget>(d, "TablaImpuestos"),
                                Hijo<TextSearch>(d, "txtInsumo"), Hijo<TextSearch>(d, "txtProveedor")};
    EXPECT_EQ(ProblemasTactiles(&d, aparte).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&d, QString("compras-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(1);
    Hijo<QCheckBox>(d, "CheckEntregar")->click();
    QApplication::processEvents();
    EXPECT_EQ(ProblemasTactiles(&d, aparte).join(u'\n').toStdString(), "");
    EXPECT_TRUE(GuardarCaptura(&d, QString("traslados-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));
}

INSTANTIATE_TEST_SUITE_P(Pantallas, CapturaCyG, ::testing::Values(QSize(1024, 768), QSize(1366, 768)), NombreTamano);

// A tap on a search box's magnifier as a finger gives it: a touch through the window system, which
// Qt turns into the mouse press and release that the picture receives.
void TocarLupa(TextSearch& busca) {
    static QPointingDevice* dedo = QTest::createTouchDevice();
    QWidget* ventana = busca.window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    const QPoint punto = busca.Imagen->mapTo(ventana, busca.Imagen->rect().center());
    QTest::touchEvent(ventana, dedo).press(0, punto, ventana);
    QTest::touchEvent(ventana, dedo).release(0, punto, ventana);
    QApplication::processEvents();
}

// On a touch screen the magnifier is the Enter key: a tap looks the supplier up and an unknown
// one is told as not registered, with the document box to register it.
TEST_F(DialogCyGTest, TheSuppliersMagnifierRunsTheSearchOnATap) {
    struct {
        const char *nombre, *escrito;
        QStringList mensajes;
        const char* elegido;
        bool documento;
    } casos[] = {
        {"a registered supplier is chosen", "MOLINO S.A.", {}, "MOLINO S.A.\r\n800100", false},
        {"an unknown one asks for its document", "PANADERIA", {}, "", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        respondedor().registros.clear();
        DialogCyG d;
        d.show();
        Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
        Hijo<QRadioButton>(d, "OptionEspecie0")->click();
        auto* busca = Hijo<TextSearch>(d, "txtProveedor");
        busca->setText(k.escrito);
        TocarLupa(*busca);
        EXPECT_EQ(respondedor().Textos(), k.mensajes);
        EXPECT_EQ(Hijo<QLabel>(d, "LblTercero")->text(), QString(k.elegido));
        EXPECT_EQ(Hijo<QLineEdit>(d, "txtDocumento")->isVisibleTo(&d), k.documento);
        EXPECT_EQ(Hijo<QLabel>(d, "LabelAviso")->isVisibleTo(&d), k.documento);
    }
}

// An item registered from inside the purchase ("Registrar Insumo") can be bought on the next
// line at once; a name no item has is told, by Enter and by the magnifier alike.
TEST_F(DialogCyGTest, AnItemRegisteredFromThePurchaseIsBoughtAtOnceAndAnUnknownOneIsTold) {
    struct SinEditor {
        ~SinEditor() { DialogCyG::InstalarEditorInsumos(nullptr); }
    } sinEditor;
    DialogCyG::InstalarEditorInsumos([this](QWidget*) {
        db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, UINVF, UINVC, "
                      "EMPAQUE, STANDAR) VALUES ('10100002', 'PANELA', 'PEPS', 1, 'Unidad', 1, 0, 'Materia Prima', '10100002', "
                      "'2001-01-01', 0, 'Ninguno', 'Standar de Calidad')");
    });
    DialogCyG d;
    d.show();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    Cabecera(d, 2, "F-8");
    auto* busca = Hijo<TextSearch>(d, "txtInsumo");
    busca->setText("panela");
    int enter = '\r';
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Cancelar)};
    emit busca->KeyPress(enter);
    // Asked whether to register it here; left alone (cancelled) nothing is made.
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Cancelar), static_cast<int>(RespuestaMensaje::Cancelar)};
    TocarLupa(*busca);
    const QString aviso = "\"panela\" no esta registrado. ¿Lo registra ahora?\nSí: un insumo que entra al inventario.\nNo: un concepto de gasto.";
    EXPECT_EQ(respondedor().Textos(), (QStringList{aviso, aviso}));
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Nombre), "");

    Hijo<QPushButton>(d, "CommandRegistrarInsumo")->click();
    // The name typed before stays and is found now.
    EXPECT_EQ(busca->Text(), "panela");
    EXPECT_EQ(busca->NumeroResultados(), 1);
    emit busca->KeyPress(enter);
    EXPECT_EQ(respondedor().Textos().size(), 2);
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Nombre), "PANELA");
}

// An item kept in grams is not offered: typed by its name it is bought in its presentations,
// and the refusal names them instead of calling it unregistered.
TEST_F(DialogCyGTest, AnItemKeptInGramsIsBoughtInItsPresentations) {
    for (const char* fila : {"('10100005', 'CARNE RES', 'Gramos', 1, '10100005')", "('10100006', 'K', 'Unidad', 1000, '10100005')",
                             "('10100007', 'MEDIA', 'Unidad', 500, '10100005')"})
        db().Ejecutar(QString("INSERT INTO INSUMOS (CODIGO, NOMBRE, MEDIDA, CANTIDAD, PADRE) VALUES %1").arg(fila));
    db().Ejecutar("UPDATE INSUMOS SET TIPO = 'PEPS', INVENTARIO = 1, COSTO = 0, CATEGORIA = 'Materia Prima', UINVF = '2001-01-01', "
                  "UINVC = 0, EMPAQUE = 'Ninguno', STANDAR = 'Standar de Calidad' WHERE CODIGO LIKE '1010000%'");
    DialogCyG d;
    d.show();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    Cabecera(d, 2, "F-9");
    auto* busca = Hijo<TextSearch>(d, "txtInsumo");
    busca->setText("carne res");
    int enter = '\r';
    emit busca->KeyPress(enter);
    EXPECT_EQ(respondedor().Textos(), QStringList({"\"carne res\" se compra por sus presentaciones: K, MEDIA"}));
    EXPECT_EQ(d.Lineas().Celda(0, LogicaFacturaCyG::Nombre), "");
}

// Chooses an item of a list box by touch: a tap opens its list, a tap on the row picks it.
void ElegirConDedo(QComboBox* lista, const QString& texto) {
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    QTest::mouseClick(lista, Qt::LeftButton);
    QAbstractItemView* vista = lista->view();
    ASSERT_TRUE(vista->isVisible()) << "the list did not open";
    // The open list ignores a release that comes as quickly as a double click would.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const int fila = lista->findText(texto);
    ASSERT_GE(fila, 0) << texto.toStdString();
    const QRect r = vista->visualRect(lista->model()->index(fila, 0));
    QTest::mouseMove(vista->viewport(), r.center());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
}

// An amount box tapped: the number pad opens, asks for the amount the box names and is answered
// with `valor`. Had the letter keyboard opened instead, it closes and the step fails.
void TocarYMarcar(RespondedorGuion& respondedor, QLineEdit* caja, double valor, const QString& rotulo) {
    ASSERT_NE(caja, nullptr);
    const std::size_t antes = respondedor.registros.size();
    respondedor.respuestas = {valor};
    bool teclado = false;
    QTimer::singleShot(0, [&teclado] {
        teclado = DialogTeclado::Instancia().isVisible();
        if (teclado) DialogTeclado::Instancia().close();
    });
    QTest::mouseClick(caja, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(teclado) << "the letter keyboard opened on " << caja->objectName().toStdString();
    ASSERT_EQ(respondedor.registros.size(), antes + 1) << "the pad did not open on " << caja->objectName().toStdString();
    EXPECT_EQ(respondedor.registros.back().tipo, "cantidad");
    EXPECT_EQ(respondedor.registros.back().texto, rotulo);
}

// Each box of both tabs opens on a tap what it takes: quantities and amounts the number pad,
// names, document and invoice numbers and details the keyboard.
TEST_F(DialogCyGTest, EachBoxOpensThePadOrTheKeyboardItTakes) {
    DialogCyG d;
    d.show();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    Cabecera(d, 2, "F-300");
    emit Hijo<TextSearch>(d, "txtInsumo")->SelectOption({"10100001", "ARROZ", "620501001", "Unidad", "1"});
    Hijo<QCheckBox>(d, "CheckEntregar")->click();
    using EntradaTactil::Toque;
    const std::pair<QLineEdit*, Toque> casos[] = {
        {Hijo<QLineEdit>(d, "TextPivote"), Toque::Pad},
        {Hijo<QLineEdit>(d, "txtValorTraslado"), Toque::Pad},
        {Hijo<TextSearch>(d, "txtProveedor")->TextBuscar, Toque::Teclado},
        {Hijo<TextSearch>(d, "txtInsumo")->TextBuscar, Toque::Teclado},
        {Hijo<QLineEdit>(d, "txtDocumento"), Toque::Teclado},
        {Hijo<QLineEdit>(d, "TextIdFactura"), Toque::Teclado},
        {Hijo<QLineEdit>(d, "txtDetalleTraslado"), Toque::Teclado},
    };
    for (const auto& [caja, toque] : casos) {
        // Boxes a step of the entry disables are judged as the user meets them, enabled.
        caja->setEnabled(true);
        EXPECT_EQ(EntradaTactil::QueAbre(caja), toque) << caja->objectName().toStdString();
    }
}

// A touch-only till: a new supplier typed with its document, the invoice number typed on the
// on-screen keyboard, two lines whose quantities and amounts are given on the number pad, each
// box moving on with ENTER or the pad's OK, and the taxes picked from their list. No key reaches a
// box but through the keyboard or the pad.
TEST_F(DialogCyGTest, ANewSupplierAndATwoLineInvoiceAreRecordedByTouchAlone) {
    struct AlTacto {
        AlTacto() { EntradaTactil::InstalarEnAplicacion(); }
        ~AlTacto() { EntradaTactil::RetirarDeAplicacion(); }
    } alTacto;
    db().Ejecutar("INSERT INTO INSUMOS (CODIGO, NOMBRE, TIPO, INVENTARIO, MEDIDA, CANTIDAD, COSTO, CATEGORIA, PADRE, UINVF, UINVC, "
                  "EMPAQUE, STANDAR) VALUES ('10100002', 'PANELA', 'PEPS', 1, 'Unidad', 1, 0, 'Materia Prima', '10100002', "
                  "'2001-01-01', 0, 'Ninguno', 'Standar de Calidad')");
    DialogCyG d;
    d.show();
    QApplication::processEvents();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    auto* efectivo = Hijo<QRadioButton>(d, "OptionEspecie0");
    QTest::mouseClick(efectivo, Qt::LeftButton, {}, QPoint(10, efectivo->height() / 2));
    ASSERT_TRUE(efectivo->isChecked());

    TocarYEscribir(Hijo<TextSearch>(d, "txtProveedor")->TextBuscar, "PANADERIA");
    auto* documento = Hijo<QLineEdit>(d, "txtDocumento");
    ASSERT_TRUE(documento->isVisible()) << respondedor().Textos().join(" | ").toStdString();
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    TocarYEscribir(documento, "900123");
    EXPECT_EQ(respondedor().Textos(), QStringList{"El proveedor no esta registrado, ¿Desea Registrarlo?"});
    EXPECT_EQ(Hijo<QLabel>(d, "LblTercero")->text(), "PANADERIA\r\n900123");

    TocarYEscribir(Hijo<QLineEdit>(d, "TextIdFactura"), "F-200");
    ASSERT_TRUE(Hijo<QWidget>(d, "FrameRegistro")->isVisible());
    struct Renglon { const char* insumo; double cantidad; const char* impuesto; double base; };
    for (const Renglon& r : {Renglon{"ARROZ", 2, "IVA 19", 10000}, Renglon{"PANELA", 3, "IVA 19", 4500}}) {
        SCOPED_TRACE(r.insumo);
        TocarYEscribir(Hijo<TextSearch>(d, "txtInsumo")->TextBuscar, r.insumo);
        TocarYMarcar(respondedor(), Hijo<QLineEdit>(d, "TextPivote"), r.cantidad, "Cantidad");
        ElegirConDedo(Hijo<QComboBox>(d, "ComboImpuesto"), r.impuesto);
        TocarYMarcar(respondedor(), Hijo<QLineEdit>(d, "TextPivote"), r.base, "Base Impuesto");
    }
    ASSERT_EQ(d.Lineas().Filas(), 3);
    EXPECT_TRUE(GuardarEnPantallas(&d, "compra-por-toque"));
    QTest::mouseClick(Hijo<QPushButton>(d, "CommandGrabarSalir"), Qt::LeftButton);
    EXPECT_EQ(Diario(), (QStringList{"ARROZ|2|11900|11900|1900|Efectivo|F-200", "PANELA|3|5355|5355|855|Efectivo|F-200"}))
        << respondedor().Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("SELECT NOMBRE, PROVEEDOR FROM TERCEROS WHERE IDDOCUMENTO = '900123'"), QStringList{"PANADERIA|1"});
    EXPECT_FALSE(d.isVisible());
}

// A cashier finds the supplier by a part of its name, by touch alone: the keyboard's ENTER picks
// the only supplier holding it and never starts a new one while a supplier matches; with
// several, the list stays to be tapped. A known document answered "No" keeps what was typed.
TEST_F(DialogCyGTest, ASupplierIsFoundByAPartOfItsNameAndTappedInTheList) {
    struct AlTacto {
        AlTacto() { EntradaTactil::InstalarEnAplicacion(); }
        ~AlTacto() { EntradaTactil::RetirarDeAplicacion(); }
    } alTacto;
    const int distribuidora = Tercero("DISTRIBUIDORA LA 14", "800200");
    const auto abrir = [&](DialogCyG& d) {
        d.show();
        QApplication::processEvents();
        Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
        auto* efectivo = Hijo<QRadioButton>(d, "OptionEspecie0");
        QTest::mouseClick(efectivo, Qt::LeftButton, {}, QPoint(10, efectivo->height() / 2));
    };
    const auto terceros = [&] { return Filas("SELECT NOMBRE FROM TERCEROS WHERE IDTERCERO > 1 ORDER BY IDTERCERO"); };
    const QStringList antes = terceros();
    {
        SCOPED_TRACE("one supplier's name holds what was typed");
        DialogCyG d;
        abrir(d);
        TocarYEscribir(Hijo<TextSearch>(d, "txtProveedor")->TextBuscar, "distri");
        EXPECT_EQ(Hijo<QLabel>(d, "LblTercero")->text(), "DISTRIBUIDORA LA 14\r\n800200");
        EXPECT_EQ(d.Proveedor().IdTercero, distribuidora);
        EXPECT_FALSE(Hijo<QLineEdit>(d, "txtDocumento")->isVisibleTo(&d));
        TocarYEscribir(Hijo<QLineEdit>(d, "TextIdFactura"), "F-300");
        Linea(d, "10100001", "ARROZ", "2", "IVA 19", "10000");
        QTest::mouseClick(Hijo<QPushButton>(d, "CommandGrabarSalir"), Qt::LeftButton);
        EXPECT_EQ(Filas("SELECT DISTINCT IDFACTURA, TERCERO FROM ComanCyG"), QStringList{"F-300|" + QString::number(distribuidora)})
            << respondedor().Textos().join(" | ").toStdString();
        respondedor().registros.clear();
    }
    {
        SCOPED_TRACE("two suppliers hold it: the list stays and its row is tapped");
        Tercero("DISTRIBUIDORA CENTRAL", "800300");
        DialogCyG d;
        abrir(d);
        auto* busca = Hijo<TextSearch>(d, "txtProveedor");
        TocarYEscribir(busca->TextBuscar, "DISTRI");
        EXPECT_TRUE(respondedor().Textos().isEmpty()) << respondedor().Textos().join(" | ").toStdString();
        EXPECT_FALSE(Hijo<QLineEdit>(d, "txtDocumento")->isVisibleTo(&d));
        ASSERT_TRUE(busca->Tabla1->isVisible());
        ASSERT_TRUE(busca->isEnabled());
        int fila = -1;
        for (int f = 0; f < busca->Tabla1->rowCount(); ++f)
            if (busca->valor(f).value(2) == "DISTRIBUIDORA CENTRAL") fila = f;
        ASSERT_GE(fila, 0);
        const QRect celda = busca->Tabla1->visualRect(busca->Tabla1->model()->index(fila, 2));
        QTest::mouseClick(busca->Tabla1->viewport(), Qt::LeftButton, {}, celda.center());
        EXPECT_EQ(Hijo<QLabel>(d, "LblTercero")->text(), "DISTRIBUIDORA CENTRAL\r\n800300");
    }
    EXPECT_EQ(terceros(), antes + QStringList{"DISTRIBUIDORA CENTRAL"});
    {
        SCOPED_TRACE("No to changing a known document keeps the form");
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
        DialogCyG d;
        abrir(d);
        TocarYEscribir(Hijo<TextSearch>(d, "txtProveedor")->TextBuscar, "PANADERIA");
        auto* documento = Hijo<QLineEdit>(d, "txtDocumento");
        ASSERT_TRUE(documento->isVisible());
        TocarYEscribir(documento, "800200");
        EXPECT_EQ(respondedor().Textos(), QStringList{"El documento esta registrado otro proveedor ¿Desa modificar la información?"});
        EXPECT_TRUE(documento->isVisible());
        EXPECT_EQ(Hijo<TextSearch>(d, "txtProveedor")->Text(), "PANADERIA");
        EXPECT_TRUE(Hijo<QWidget>(d, "FrameProveedor")->isVisible());
        EXPECT_TRUE(Hijo<QRadioButton>(d, "OptionEspecie0")->isChecked());
        EXPECT_EQ(Filas("SELECT NOMBRE FROM TERCEROS WHERE IDDOCUMENTO = '800200'"), QStringList{"DISTRIBUIDORA LA 14"});
    }
}

// A cashier who may not register suppliers is not told to register one.
TEST_F(DialogCyGTest, WithoutTheRightTheHintDoesNotSayToRegisterTheSupplier) {
    db().Ejecutar("UPDATE TERCEROS SET PROVEEDOR = 0");
    for (const bool puede : {true, false}) {
        SCOPED_TRACE(puede);
        Derechos(puede ? QStringList{"Registrar Proveedores"} : QStringList{}, true);
        DialogCyG d;
        d.show();
        Hijo<QRadioButton>(d, "OptionEspecie0")->click();
        EXPECT_EQ(Hijo<QLabel>(d, "LblSinProveedores")->text().contains("ENTER para registrarlo"), puede);
    }
}

// A shop's first purchase on a database as the program makes it: an item and an expense the
// shop never had are typed on the purchase's lines, made there by touch (the group of the item,
// the account of the expense picked from a list) and bought at once, at the stations' size.
class CompraTiendaNueva : public PruebaConBaseNueva {
protected:
    void SetUp() override {
        PruebaConBaseNueva::SetUp();
        if (HasFatalFailure()) return;
        auto& e = Estado();
        e.FechaSistema = QDate(2024, 3, 5);
        e.FechaSistemaTexto = "05/03/2024";
        e.NombreEstablecimiento = "Tienda";
        InstalarSesionUsuario(std::make_shared<SesionDiario>());
        captura = InstalarImpresoraCaptura();
        auto& a = UsuarioSesion().acceso;
        a.clearAccesos();
        int id = 1;
        for (const char* f : {"Modificar Compras y Gastos", "Registrar Proveedores", "Registrar Insumo", "Registrar Egresos"})
            a.addFuncion(clsFuncion{true, id++, "Compras y Gastos", f, "ADMIN"});
        a.Entidades["Compras y Gastos"] = true;
        EntradaTactil::InstalarEnAplicacion();
    }
    void TearDown() override {
        EntradaTactil::RetirarDeAplicacion();
        UsuarioSesion().acceso.clearAccesos();
        QuitarImpresoraCaptura();
        InstalarSesionUsuario(nullptr);
        PruebaConBaseNueva::TearDown();
    }
    template <class W>
    static W* Hijo(QWidget& d, const char* nombre) {
        W* w = d.findChild<W*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    // The rows of a query, "a|b|c" each.
    QStringList Filas(const QString& sql) {
        QStringList l;
        for (auto rs = db().Query(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Texto(rs.FieldName(i));
            l << f.join('|');
        }
        return l;
    }
    std::shared_ptr<RegistroCaptura> captura;
};

// Taps the option of that code in the list to tap the next step opens. A list that never opens
// within seconds, or lacks the option, is closed and the step fails: a fault never hangs.
class TocarOpcion {
public:
    explicit TocarOpcion(QString codigo, QString captura = {}) : codigo_(std::move(codigo)), captura_(std::move(captura)) {
        reloj_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Mirar(); });
        timer_.start();
    }
    bool tocada = false;

private:
    void Mirar() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != "DialogElegirPorToque") {
            if (reloj_.elapsed() > 5000) timer_.stop();
            return;
        }
        timer_.stop();
        if (!captura_.isEmpty()) GuardarEnPantallas(d, captura_);
        auto* lista = d->findChild<QListWidget*>("ListaOpciones");
        for (int i = 0; lista && i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toString() == codigo_) {
                lista->scrollToItem(lista->item(i));
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
                tocada = true;
                return;
            }
        d->reject();
    }
    QString codigo_, captura_;
    QTimer timer_;
    QElapsedTimer reloj_;
};

TEST_F(CompraTiendaNueva, AFirstPurchaseOfANewItemAndANewExpenseByTouch) {
    DialogCyG d;
    d.resize(1024, 768);
    d.show();
    QApplication::processEvents();
    Hijo<QTabWidget>(d, "SSTabCompras")->setCurrentIndex(0);
    auto* efectivo = Hijo<QRadioButton>(d, "OptionEspecie0");
    QTest::mouseClick(efectivo, Qt::LeftButton, {}, QPoint(10, efectivo->height() / 2));
    TocarYEscribir(Hijo<TextSearch>(d, "txtProveedor")->TextBuscar, "PANADERIA");
    respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
    TocarYEscribir(Hijo<QLineEdit>(d, "txtDocumento"), "900123");
    TocarYEscribir(Hijo<QLineEdit>(d, "TextIdFactura"), "F-1");
    ASSERT_TRUE(Hijo<QWidget>(d, "FrameRegistro")->isVisible()) << respondedor().Textos().join(" | ").toStdString();
    // A new shop has no expense concept: the screen says it is made right here.
    EXPECT_TRUE(Hijo<QLabel>(d, "LblSinGastos")->isVisible());
    auto* impuestos = Hijo<QComboBox>(d, "ComboImpuesto");
    struct Renglon { const char* nombre; RespuestaMensaje clase; const char* codigo; double cantidad, base; };
    const Renglon renglones[] = {{"PANELA", RespuestaMensaje::Si, "1023", 3, 4500},
                                 {"GAS DE COCINA", RespuestaMensaje::No, "519595", 1, 20000}};
    for (const Renglon& r : renglones) {
        SCOPED_TRACE(r.nombre);
        respondedor().registros.clear();
        respondedor().respuestas = {static_cast<int>(r.clase)};
        TocarOpcion opcion(r.codigo, QString("compra-nuevo-%1").arg(r.codigo));
        TocarYEscribir(Hijo<TextSearch>(d, "txtInsumo")->TextBuscar, r.nombre);
        QApplication::processEvents();
        ASSERT_TRUE(opcion.tocada) << respondedor().Textos().join(" | ").toStdString();
        ASSERT_EQ(respondedor().Textos().size(), 1) << respondedor().Textos().join(" | ").toStdString();
        EXPECT_TRUE(respondedor().Textos()[0].startsWith(QString("\"%1\" no esta registrado").arg(r.nombre)));
        TocarYMarcar(respondedor(), Hijo<QLineEdit>(d, "TextPivote"), r.cantidad, "Cantidad");
        ASSERT_GT(impuestos->count(), 0);
        ElegirConDedo(impuestos, impuestos->itemText(0));
        TocarYMarcar(respondedor(), Hijo<QLineEdit>(d, "TextPivote"), r.base, "Base Impuesto");
    }
    ASSERT_EQ(d.Lineas().Filas(), 3);
    EXPECT_TRUE(GuardarEnPantallas(&d, "compra-tienda-nueva"));
    QTest::mouseClick(Hijo<QPushButton>(d, "CommandGrabarSalir"), Qt::LeftButton);
    EXPECT_EQ(Filas("SELECT NOMBREPRODUCTO, CANTIDAD, IDFACTURA FROM ComanCyG ORDER BY IDCOMANDA"),
              (QStringList{"PANELA|3|F-1", "GAS DE COCINA|1|F-1"}))
        << respondedor().Textos().join(" | ").toStdString();
    // The item is a raw material of the group tapped; the expense carries the account tapped.
    EXPECT_EQ(Filas("SELECT substr(CODIGO, 1, 4) AS G, CATEGORIA, INVENTARIO FROM INSUMOS WHERE NOMBRE = 'PANELA'"),
              QStringList{"1023|Materia Prima|1"});
    EXPECT_EQ(Filas("SELECT CAST(CODIGO AS TEXT) AS C, TIPO FROM INVENTAR WHERE NOMBRE = 'GAS DE COCINA'"), QStringList{"519595001|GASTOS"});
}

} // namespace
