// The rest of a day on a fresh database, by touch alone: the delivery fee, happy hour and the
// partial closing switched on in the settings, a delivery held and then paid from the pending
// list, a reservation whose deposit pays its table, a happy-hour sale, a partial closing, one
// more sale and the final closing. Each figure is checked in the database as the owner would,
// and after each closing the day's ledger voucher balances.
#include "TiendaPorToque.h"

#include "base/ConceptosFila.h"
#include "base/FechaDeTrabajo.h"
#include "chart/DAO_Konta.h"
#include "controls/EntradaTactil.h"
#include "parties/pantallas/DialogDomicilios.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>

namespace {

class RestoDelDiaPorToque : public TiendaPorToque {
protected:
    // A box filled by the keyboard or the pad, whichever a tap on it opens.
    void Llenar(QWidget* caja, const QString& texto) {
        ASSERT_NE(caja, nullptr);
        switch (EntradaTactil::QueAbre(caja)) {
        case EntradaTactil::Toque::Pad: return TocarYMarcar(caja, texto.toDouble());
        case EntradaTactil::Toque::Teclado: return TocarYEscribir(caja, texto);
        case EntradaTactil::Toque::Nada: ADD_FAILURE() << "a tap opens nothing on " << caja->objectName().toStdString();
        }
    }
    // A cell of a grid tapped where it shows.
    static void TocarCelda(QAbstractItemView* vista, int fila, int columna) {
        ASSERT_NE(vista, nullptr);
        const QModelIndex i = vista->model()->index(fila, columna);
        vista->scrollTo(i);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
        QApplication::processEvents();
    }
    Moneda Suma(const QString& sql, const QVariantList& p = {}) {
        auto rs = db().QueryLista(sql, p);
        return rs.Eof() ? Moneda() : Moneda::DesdeVariant(rs.Campo(QStringLiteral("v")));
    }
    int Contar(const QString& sql, const QVariantList& p = {}) { return db().QueryLista(sql, p).Entero(QStringLiteral("n")); }

    // Every voucher of the ledger balances, and the accounting screen's own check on the day's
    // voucher finds nothing to say.
    void LibroCuadrado(const char* despues) {
        SCOPED_TRACE(despues);
        auto rs = db().QueryLista(QStringLiteral("SELECT TIPOCOMP, NUMEROCOMP, SUM(DEBITO) AS d, SUM(CREDITO) AS c FROM Konta "
                                                 "GROUP BY TIPOCOMP, NUMEROCOMP"),
                                  {});
        int comprobantes = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++comprobantes)
            EXPECT_EQ(Moneda::DesdeVariant(rs.Campo("d")), Moneda::DesdeVariant(rs.Campo("c")))
                << rs.Texto("TIPOCOMP").toStdString() << " " << rs.Texto("NUMEROCOMP").toStdString();
        EXPECT_GT(comprobantes, 0);
        const DAO_Konta::ComprobanteDia dia = DAO_Konta().ComprobanteDelDia(FechaDeTrabajo().FechaSistema);
        EXPECT_TRUE(dia.hayFilas);
        EXPECT_GT(dia.debitos, Moneda());
        EXPECT_FALSE(dia.Descuadrado()) << dia.debitos.aDouble() << " / " << dia.creditos.aDouble();
        // From a new database every line stands on an account of the starting chart, and the
        // day's voucher balances without a difference line.
        for (auto l = db().QueryLista(QStringLiteral("SELECT CODIGO, NOMBRE, DEBITO, CREDITO FROM Konta WHERE CODIGO IS NULL OR "
                                                     "CODIGO = 236601001 OR NOT EXISTS (SELECT 1 FROM Puc WHERE Puc.Codigo = Konta.CODIGO)"),
                                      {});
             !l.Eof(); l.MoveNext())
            ADD_FAILURE() << "line off the chart or a difference: " << l.Texto("CODIGO").toStdString() << " "
                          << l.Texto("NOMBRE").toStdString() << " " << l.Texto("DEBITO").toStdString() << "/"
                          << l.Texto("CREDITO").toStdString();
    }

    // The lines billed on an invoice, whichever table keeps them now.
    Moneda Facturado(int factura) {
        return Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {factura});
    }
    // What was received for an invoice, by means ("Caja Recibido" rows are stored negative).
    Moneda Recibido(int factura, const QString& especie) {
        return -Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Caja Recibido' AND ESPECIE = ?"),
                     {factura, especie});
    }
    // A figure of the results history of the working day.
    Moneda Historia(const QString& concepto, const QString& nombre) {
        return Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM Rvent WHERE FECHA = ? AND CONCEPTO = ? AND NOMBREPRODUCTO = ?"),
                    {FechaDeTrabajo().FechaSistema, concepto, nombre});
    }
};

TEST_F(RestoDelDiaPorToque, ADeliveryAReservationDepositAHappyHourSaleAndBothClosingsKeepTheLedgerBalanced) {
    CambiarClaveAlAbrirse("4826");
    Ingresar("1010735");
    ASSERT_EQ(UsuarioSesion().Nombre(), "MAESTRO");

    // The settings: the first tax, the delivery fee, the partial closing and the reservations'
    // means of payment.
    {
        QWidget* configuracion = Menu("Supervisor", "Configuración");
        ASSERT_NE(configuracion, nullptr);
        configuracion->resize(1366, 768);
        auto* desbloquear = Hijo(configuracion, "Lblxc0");
        PestanaDe(configuracion, desbloquear);
        Tocar(desbloquear);
        Llenar(Hijo<QLineEdit>(configuracion, "TxtImpuesto0"), "IVA 19");
        Llenar(Hijo<QLineEdit>(configuracion, "TxTax0"), "19");

        auto* domicilio = Hijo<QLineEdit>(configuracion, "TextDomicilio");
        PestanaDe(configuracion, domicilio);
        Llenar(domicilio, "3000");

        auto* parcial = Hijo<QCheckBox>(configuracion, "chkCierreParcial");
        PestanaDe(configuracion, parcial);
        // A finger taps the box or its caption, not the empty end of the row.
        if (!parcial->isChecked()) QTest::mouseClick(parcial, Qt::LeftButton, {}, QPoint(10, parcial->height() / 2));
        EXPECT_TRUE(parcial->isChecked());

        // No means to add: a new database already takes deposits through "Reservas".
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        TocarBoton(configuracion, "ButtonAplicar");
        if (RegistroPantallas::Global().Abierta("Configuración")) configuracion->close();
        QApplication::processEvents();
        EXPECT_EQ(Variable("Impuesto1", "VR"), "19");
        EXPECT_EQ(Variable("Valor Domicilio", "DESCRIPCION"), "3000");
    }
    // Two products on the first tax: a dish and a beer.
    CrearProducto("AJIACO", 11900, "COCINA", "PLATOS", "IVA 19");
    CrearProducto("CERVEZA", 5000, "BAR", "CERVEZAS", "IVA 19");

    // A happy hour of 20 % on beers from 10 to 12.
    {
        QWidget* configuracion = Menu("Supervisor", "Configuración");
        ASSERT_NE(configuracion, nullptr);
        configuracion->resize(1366, 768);
        auto* habilitar = Hijo(configuracion, "chkHoraFeliz");
        PestanaDe(configuracion, habilitar);
        Tocar(habilitar);
        EXPECT_EQ(habilitar->text(), "Deshabilitar Hora Feliz");
        Llenar(Hijo<QLineEdit>(configuracion, "TxtHasta"), "12");
        Llenar(Hijo<QLineEdit>(configuracion, "TxtDesde"), "10");
        Llenar(Hijo<QLineEdit>(configuracion, "TxtHFDcto"), "20");
        auto* categorias = Hijo<QTableWidget>(configuracion, "msgHoraFelizCategorias");
        TocarPestana(Hijo<QTabWidget>(configuracion, "stbDescuentos"), "Categoria Productos");
        int cervezas = -1;
        for (int f = 0; f < categorias->rowCount(); ++f)
            if (categorias->item(f, 0) && categorias->item(f, 0)->text() == "CERVEZAS") cervezas = f;
        ASSERT_GE(cervezas, 0);
        TocarCelda(categorias, cervezas, 1);
        EXPECT_EQ(categorias->item(cervezas, 1)->text(), "X");

        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::Si)};
        TocarBoton(configuracion, "ButtonAplicar");
        if (RegistroPantallas::Global().Abierta("Configuración")) configuracion->close();
        QApplication::processEvents();
        EXPECT_EQ(Variable("Hora Feliz Descuento", "DESCRIPCION"), "20");
        EXPECT_EQ(Variable("HFC CERVEZAS", "DESCRIPCION"), "Aplica");
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM XX0100 WHERE NOMBRE = 'Hora Feliz Aplica A' AND VISIBLE <> 0")), 1);
    }
    // A delivery: the dish for a new customer typed on the delivery dialog, held, then found
    // under "Pendientes" → "Domicilios", opened with one tap and paid once with its fee.
    frmPedidoMostrador* venta = AbrirVenta();
    ASSERT_NE(venta, nullptr);
    venta->dialogos.Domicilios = [this] {
        DialogDomicilios d(inicio.get());
        d.show();
        QApplication::processEvents();
        TocarYEscribir(d.findChild<TextSearch*>("txtTelefono")->TextBuscar, "3005551212");
        TocarYEscribir(d.findChild<TextSearch*>("txtNombre")->TextBuscar, "LUCIA PEREZ");
        TocarYEscribir(d.findChild<TextValidador*>("txtDireccion")->TextPrincipal, "CALLE 5 10 20");
        Tocar(d.findChild<BtnGeneral*>("cmdCargarRegistro")->cmdGeneral);
        return frmPedidoMostrador::ClienteElegido{d.idCliente(), d.Datos().nombre, d.Datos().telefono, d.Datos().direccion};
    };
    venta->dialogos.MedioPagoDomicilio = [] { return QStringLiteral("Efectivo"); };
    Pedir(venta, "PLATOS", "AJIACO");
    Tocar(Hijo(venta, "BotonDomicilios"));
    Tocar(Hijo(venta, "CmdRegisDomis"));
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE IDMESA = '2001' AND ESTADO = 'Pendiente'")), 1);
    Tocar(Hijo(venta, "cmdPendientes"));
    TocarPestana(venta->findChild<PanelMesasMostrador*>(), "Domicilios");
    auto* domicilios = Hijo<QTableWidget>(venta, "ListaDomicilios");
    ASSERT_GE(domicilios->rowCount(), 2);
    ASSERT_EQ(domicilios->item(1, 1)->text(), "Domicilio 1");
    TocarCelda(domicilios, 1, 1);
    EXPECT_EQ(venta->Logica().Cuenta().Estado().MesaActual, "2001");
    EXPECT_EQ(Hijo<QLabel>(venta, "LabelNombreClienteDomicilio")->text(), "LUCIA PEREZ");
    Tocar(BotonVenta(venta, "BtnMedioPago_", "Efectivo"));
    EXPECT_EQ(venta->Logica().Cobro().ValorPropina, Moneda(3000));
    const int facturaDomicilio = Pagar(venta);
    // Billed once, under the delivery, with nothing left pending and no counter account.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(DISTINCT IDFACTURA) AS n FROM Comandas WHERE CONCEPTO = 'Ventas'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM Comandas WHERE CONCEPTO = 'Ventas' AND IDMESA <> '2001'")), 0);
    EXPECT_EQ(Facturado(facturaDomicilio), Moneda(11900));
    // The fee is charged on top of the dish.
    EXPECT_EQ(Recibido(facturaDomicilio, "Efectivo"), Moneda(11900 + 3000));
    EXPECT_EQ(-Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM Comandas WHERE IDFACTURA = ? AND NOMBREPRODUCTO = 'Valor recibido domicilio'"),
                    {facturaDomicilio}),
              Moneda(3000));
    EXPECT_EQ(Suma(QStringLiteral("SELECT SUM(IMPVR) AS v FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {facturaDomicilio}),
              Moneda(1900));
    venta->close();
    QApplication::processEvents();

    // A reservation for today at table 3 with a cash deposit of 10.000.
    {
        Opcion(inicio->frmBotones, "Reservas");
        QWidget* reservas = RegistroPantallas::Global().Abierta("Reservas");
        ASSERT_NE(reservas, nullptr);
        EXPECT_EQ(Hijo<QDateEdit>(reservas, "dtpFecha")->date(), FechaDeTrabajo().FechaSistema);
        Llenar(Hijo<QLineEdit>(reservas, "TextNombreCliente"), "MARTA PENA");
        Llenar(Hijo<QLineEdit>(reservas, "TextTelefono"), "3104445566");
        Llenar(Hijo<QLineEdit>(reservas, "TextPersonas"), "4");
        Llenar(Hijo<QLineEdit>(reservas, "TextMesa"), "3");
        Llenar(Hijo<TextValidador>(reservas, "txtAbonoEfectivo")->TextPrincipal, "10000");
        respondedor().respuestas = {static_cast<int>(RespuestaMensaje::No)};
        TocarBoton(reservas, "BtnRegistrar");
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM RESERVAS WHERE Mesa = '3' AND Abono = 10000")), 1)
            << respondedor().Textos().join(" | ").toStdString();
        EXPECT_EQ(Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM ComanCyG WHERE CONCEPTO = ?"), {conceptos::kAbonosClientes}), Moneda(10000));
        reservas->close();
        QApplication::processEvents();
    }

    // The reservation's table orders two dishes and pays with the deposit and cash.
    venta = AbrirVenta();
    ASSERT_NE(venta, nullptr);
    Pedir(venta, "PLATOS", "AJIACO");
    Pedir(venta, "PLATOS", "AJIACO");
    Tocar(Hijo(venta, "BotonVentasMesa"));
    TocarMesa(venta, "3");
    ASSERT_EQ(Contar(QStringLiteral("SELECT -SUM(CANTIDAD) AS n FROM Comandas WHERE IDMESA = '3' AND ESTADO = 'Pendiente'")), 2);
    Tocar(Hijo(venta, "cmdEditarMesas"));
    TocarMesa(venta, "3");
    ASSERT_EQ(venta->Logica().Cuenta().Estado().TotalCuenta, Moneda(23800));
    Tocar(BotonVenta(venta, "BtnMedioPago_", "Reservas"));
    auto* lista = venta->findChild<QTableView*>("Tabla");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->model()->rowCount(), 1);
    TocarCelda(lista, 0, 1);
    EXPECT_EQ(venta->Logica().Cobro().TotalPagado, Moneda(10000));
    const int facturaMesa = Pagar(venta);
    // The deposit pays 10.000 of the 23.800 and cash the rest; the reservation is fulfilled and
    // its deposit settled, so no other account can take it again.
    EXPECT_EQ(Facturado(facturaMesa), Moneda(23800));
    EXPECT_EQ(-Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM Comandas WHERE IDFACTURA = ? AND CONCEPTO = 'Caja Recibido'"), {facturaMesa}),
              Moneda(23800));
    EXPECT_EQ(Recibido(facturaMesa, "Efectivo"), Moneda(13800));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM RESERVAS WHERE ESTADO = 'Pendiente'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM CXPG WHERE CONCEPTO LIKE 'Abono Reserva%' AND ESTADO = 'Pendiente'")), 0);
    venta->close();
    QApplication::processEvents();

    // A counter sale inside the happy hour: the beer gets 20 % off, the dish nothing.
    venta = AbrirVenta();
    ASSERT_NE(venta, nullptr);
    Pedir(venta, "CERVEZAS", "CERVEZA");
    Pedir(venta, "PLATOS", "AJIACO");
    EXPECT_EQ(venta->Logica().Cuenta().Estado().TotalCuenta, Moneda(11900 + 5000 - 1000));
    const int facturaHoraFeliz = Pagar(venta);
    EXPECT_EQ(Facturado(facturaHoraFeliz), Moneda(16900));
    EXPECT_EQ(Recibido(facturaHoraFeliz, "Efectivo"), Moneda(15900));
    EXPECT_EQ(Suma(QStringLiteral("SELECT SUM(VALOR) AS v FROM ComanCyG WHERE IDFACTURA = ? AND CONCEPTO = ?"),
                   {QString::number(facturaHoraFeliz), conceptos::kDescuentosVentas}),
              Moneda(1000));
    venta->close();
    QApplication::processEvents();

    // The cash office before closing: the sales' cash and the deposit, each once, the delivery
    // fee on its own line, the happy-hour discount.
    {
        Opcion(inicio->frmBotones, "Caja");
        QWidget* caja = RegistroPantallas::Global().Abierta("Caja");
        ASSERT_NE(caja, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(Hijo(caja, "CmdVrefec")->text(), FormatoMoneda(Moneda(11900 + 10000 + 13800 + 15900)));
        EXPECT_EQ(Hijo(caja, "CmdDomicilios")->text(), FormatoMoneda(Moneda(3000)));
        EXPECT_EQ(Hijo(caja, "cmdDescuentos")->text(), FormatoMoneda(Moneda(1000)));
        RegistroPantallas::Global().CerrarTodas();
        QApplication::processEvents();
    }
    Cerrar(true);
    LibroCuadrado("the partial closing");
    // The day so far: 11.900 + 23.800 + 16.900 sold; in the till the delivery with its fee, the
    // deposit once, the table's cash and the happy-hour sale; the discount on the beers alone.
    EXPECT_EQ(Historia("Venta Diaria", "Total Ventas"), Moneda(52600));
    EXPECT_EQ(Historia("Efectivo", "Ingresos Efectivo"), Moneda(14900 + 10000 + 13800 + 15900));
    EXPECT_EQ(Historia("Clasificacion Ventas", "Ventas Domicilios"), Moneda(11900));
    EXPECT_EQ(Historia("Descuento por Categoria", "CERVEZAS"), Moneda(1000));
    EXPECT_EQ(Historia("Descuento por Categoria", "PLATOS"), Moneda());
    EXPECT_EQ(Historia("Impuesto por Categoria IVA 19", "PLATOS"), Moneda(4 * 1900));

    // One more sale after the partial closing, then the final closing.
    venta = AbrirVenta();
    ASSERT_NE(venta, nullptr);
    Pedir(venta, "CERVEZAS", "CERVEZA");
    const int facturaTarde = Pagar(venta);
    venta->close();
    QApplication::processEvents();
    Cerrar(false);
    LibroCuadrado("the final closing");
    EXPECT_EQ(Historia("Venta Diaria", "Total Ventas"), Moneda(52600 + 5000));
    EXPECT_EQ(Historia("Efectivo", "Ingresos Efectivo"), Moneda(14900 + 10000 + 13800 + 15900 + 4000));
    EXPECT_EQ(Historia(conceptos::kAbonosClientes, "Efectivo"), Moneda(10000));
    // The invoice history holds the delivery's line once.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) AS n FROM CONGEN WHERE IDFACTURA = ? AND CONCEPTO = 'Ventas'"), {QString::number(facturaDomicilio)}), 1);
    EXPECT_GT(facturaTarde, facturaHoraFeliz);
}

} // namespace
