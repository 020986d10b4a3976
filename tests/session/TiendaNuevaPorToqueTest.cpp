// A new owner on a new database, by touch alone: a tax changed in the settings, a table added
// on the map, a product with its tax and preparation area, a cashier with the cashier's
// rights, a table sale whose order ticket goes to the area's printer, its payment and the
// day's closing. Each step is checked in the database.
#include "TiendaPorToque.h"

namespace {

class TiendaNuevaPorToque : public TiendaPorToque {};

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
        CrearProducto("AJIACO", 11900, "COCINA", "PLATOS", "IVA 19");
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
    frmPedidoMostrador* venta = AbrirVenta();
    ASSERT_NE(venta, nullptr);
    Pedir(venta, "PLATOS", "AJIACO");
    ASSERT_EQ(venta->Logica().Cuenta().Modelo().Cantidad(), 1);
    captura->trabajos.clear();
    Tocar(Hijo(venta, "BotonVentasMesa"));
    TocarMesa(venta, "9");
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
    TocarMesa(venta, "9");
    ASSERT_EQ(venta->Logica().Cuenta().Modelo().Cantidad(), 1);
    const int factura = Pagar(venta);
    ASSERT_GT(factura, 0);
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
    Cerrar(false);
    EXPECT_EQ(db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDFACTURA = ?"), {factura}).Entero(QStringLiteral("n")), 0);
    // The ledger voucher of the day is balanced.
    auto rs = db().QueryLista(QStringLiteral("SELECT COUNT(*) AS n, SUM(DEBITO) AS d, SUM(CREDITO) AS c FROM Konta WHERE TIPOCOMP = 'Diario'"), {});
    EXPECT_GT(rs.Entero("n"), 0);
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("d")), Moneda::DesdeVariant(rs.Campo("c")));
    EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("c")), Moneda(11900));
}

} // namespace
