// How the sweeps drive the screens of the counter, the tables and the cash office to where their storing actions read
// their boxes (see PreparacionBarrido in Barrido.h). The test programs compile as one unit: the
// names here are this file's own.
#include "Barrido.h"

#include "base/EstadoCompartido.h"
#include "base/SesionPagos.h"
#include "barcodepos/frmPedidoCodigoBarras.h"
#include "base/TipoCuenta.h"
#include "catalog/DAO_Productos.h"
#include "catalog/EstadoCatalogo.h"
#include "cashoffice/pantallas/FrmEntregaDCaja.h"
#include "pos/pantallas/frmPedidoMostrador.h"
#include "products/frmAdProductoMercado.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A product of its own category and the cash means, written once.
void PvProductoYEfectivo(clsConnAdmin& c) {
    if (Contar(c, QStringLiteral("PRODUCTOS WHERE CodigoAB = '9101'")) == 0)
        c.Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, ImpX, ImpVr) "
                                  "VALUES ('9101', 'Bandeja Barrido', 25000, 'Barrido', 'Cocina', 0, 0)"));
    if (Contar(c, QStringLiteral("XX0100 WHERE NOMBRE = 'Medios de Pago Efectivo'")) == 0)
        c.Ejecutar(QStringLiteral("INSERT INTO XX0100 (NOMBRE, DESCRIPCION, VR, VISIBLE) VALUES ('Medios de Pago Efectivo', 'Efectivo', '0', 1)"));
    ProductosCargados() = DAO_Productos(c).getProductosVenta();
    SesionPagos().MediosPagoUsuario = DAO_XX0100().getMediosPago(true);
}

// A counter sale of one product, named by a locator and carrying a tip, with the cash payment
// open and the tip being typed in its editor: "Grabar el Pago" reads the amount received, the
// tip, the locator and the persons at the table.
//
// On the map's other page, a restaurant's sale before its payment instead: its line tapped, so
// that the line's discount box is open (it is taken by Enter, and losing focus clears it).
const RegistroPreparacion pvCobroMostrador("Punto de Venta", [](BarridoPantallas& b, QWidget* ventana) {
    auto* p = qobject_cast<frmPedidoMostrador*>(ventana);
    if (!p) return;
    PvProductoYEfectivo(b.Base());
    if (auto* mapa = p->findChild<QTabWidget*>(QStringLiteral("SSTMapaMesas")); mapa && mapa->currentIndex() != 0) {
        SegundaConfiguracion().FacturacionLocalizador = false;
        p->NuevoPedido();
        p->CargarProductosCategoria(QStringLiteral("Barrido"));
        p->ButtonProducto_Click(0);
        // The box shows only in a restaurant; once shown it is taken whatever the mode, so the
        // mode is set back for the screens swept after this one.
        const int modo = Estado().ModoFuncionamiento;
        Estado().ModoFuncionamiento = 3;
        p->msgProductosCuenta_Click(0);
        Estado().ModoFuncionamiento = modo;
        QApplication::processEvents();
        return;
    }
    Estado().PorcentajeServicio = 10;
    SegundaConfiguracion().FacturacionLocalizador = true;
    SegundaConfiguracion().PropinaMostrador = QStringLiteral("true");
    // A sale the last pass left under its locator, unbilled, is no new sale: the locator would
    // not be asked again. It is dropped for a new one.
    if (!EsCuentaNueva(p->Logica().Cuenta().Estado().MesaActual)) p->NuevoPedido();
    p->CargarBotonesMediosPago();
    if (p->Logica().Cuenta().Modelo().Vacia()) {
        p->CargarProductosCategoria(QStringLiteral("Barrido"));
        p->ButtonProducto_Click(0);
    }
    if (!p->Logica().PanelPagoAbierto) p->BtnMedioPago_Click(0);
    QApplication::processEvents();
    if (auto* grilla = p->findChild<QTableWidget*>(QStringLiteral("FlexPago")); grilla && grilla->rowCount() == 3) emit grilla->cellClicked(1, 1);
    // The payment's confirmation, with its change, is accepted.
    b.Respuestas().respuestas = {true};
});

// The hand-over with the count of the first note open: its box is taken by Enter, by the
// keypad's sign and by either record.
const RegistroPreparacion pvEntregaConteoAbierto("Caja > FrmEntregaDCaja", [](BarridoPantallas&, QWidget* ventana) {
    auto* f = qobject_cast<FrmEntregaDCaja*>(ventana);
    if (!f) return;
    auto* conteo = f->findChild<QFrame*>(QStringLiteral("FrameCantidad"));
    auto* billete = f->findChild<QPushButton*>(QStringLiteral("Image1_0"));
    if (conteo && billete && !conteo->isVisible() && billete->isEnabled()) billete->click();
    QApplication::processEvents();
});

// The bar-code screen with a scanned product being paid in cash, the tip open beside the payment
// and the discount panel over it.
const RegistroPreparacion pvCodigosCobro("Punto de Venta (Comanda Codigos)", [](BarridoPantallas& b, QWidget* ventana) {
    auto* f = qobject_cast<frmPedidoCodigoBarras*>(ventana);
    if (!f) return;
    PvProductoYEfectivo(b.Base());
    b.Base().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET CodigoBarras = '7709101000010' WHERE CodigoAB = '9101'"));
    // The discount the last pass left open is cancelled, as the cashier would, before a new sale.
    if (auto* descuento = f->findChild<QWidget*>(QStringLiteral("PicDescuento")); descuento && descuento->isVisible())
        if (auto* cancelar = f->findChild<QAbstractButton*>(QStringLiteral("Command9"))) cancelar->click();
    f->ReiniciarPantalla();
    if (auto* codigo = f->findChild<QLineEdit*>(QStringLiteral("txtCodigo"))) {
        codigo->setText(QStringLiteral("7709101000010"));
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(codigo, &pulsa);
    }
    QApplication::processEvents();
    if (auto* efectivo = f->findChild<QAbstractButton*>(QStringLiteral("BtnMedioPago_0"))) efectivo->click();
    QApplication::processEvents();
    if (auto* grilla = f->findChild<QTableWidget*>(QStringLiteral("FlexPago"))) emit grilla->cellClicked(1, 1);
    if (auto* descuentos = f->findChild<QAbstractButton*>(QStringLiteral("BotonDescuentos"))) descuentos->click();
    QApplication::processEvents();
    b.Respuestas().respuestas = {true};
});

// The bar-code screen's quick product entry with its first group chosen: its save reads the price.
const RegistroPreparacion pvCodigosProductoNuevo("Punto de Venta (Comanda Codigos) > frmAdProductoMercado", [](BarridoPantallas&, QWidget* ventana) {
    auto* f = qobject_cast<frmAdProductoMercado*>(ventana);
    if (!f) return;
    if (f->CodigoSeleccionado.isEmpty()) f->ElegirGrupo(0);
    QApplication::processEvents();
});

} // namespace
