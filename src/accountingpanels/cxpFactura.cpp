/*
 * Lays out a search row over a grid and fills the grid with the accounting lines of one document.
 * MostrarFactura sets the kind and clears the last search, the supplier box stores its choice in
 * TerceroFactura, and Buscar reads both together with the typed number. Buscar picks the query for
 * the kind and hands its result to the asientosfactura function that turns it into lines. The
 * signal handlers and the loading of suppliers run inside LimiteErrores.
 */
#include "cxpFactura.h"

#include "AsientosFactura.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "history/Dao_ConGen.h"
#include "parties/DAO_CxPg.h"
#include "controls/TextSearch.h"
#include "reportgrid/FlexGridReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>
#include <memory>

namespace {
const QString kPantallaCxpFactura = QStringLiteral("cxpFactura");
}

cxpFactura::cxpFactura(QWidget* parent) : ControlPanelXP(parent) {
    setObjectName(kPantallaCxpFactura);
    setCanExpand(false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, kAltoCabecera + 8, 8, 8);
    auto* fila = new QHBoxLayout;
    lblGeneral = new QLabel(QStringLiteral("Numero de Factura"), this);
    lblGeneral->setObjectName("lblGeneral");
    txtNumeroFactura = new QLineEdit(this);
    txtNumeroFactura->setObjectName("txtNumeroFactura");
    txtNumeroFactura->setMinimumHeight(44);
    txtProveedorCompra = new TextSearch(this);
    txtProveedorCompra->setObjectName("txtProveedorCompra");
    txtProveedorCompra->setMinimumHeight(44);
    cmdBuscarFactura = new QPushButton(QStringLiteral("Buscar"), this);
    cmdBuscarFactura->setObjectName("cmdBuscarFactura");
    cmdBuscarFactura->setMinimumSize(120, 44);
    fila->addWidget(lblGeneral);
    fila->addWidget(txtNumeroFactura, 1);
    fila->addWidget(txtProveedorCompra, 2);
    fila->addWidget(cmdBuscarFactura);
    v->addLayout(fila);
    fgrConsultaFactura = new FlexGridReport(this);
    fgrConsultaFactura->setObjectName("fgrConsultaFactura");
    v->addWidget(fgrConsultaFactura, 1);

    // The button and Enter in the number box share one event name and call Buscar directly;
    // through cmdBuscarFactura_Click the call would be wrapped in LimiteErrores twice.
    connect(cmdBuscarFactura, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaCxpFactura, "cmdBuscarFactura_Click", [this] { Buscar(); }));
    connect(txtNumeroFactura, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaCxpFactura, "cmdBuscarFactura_Click", [this] { Buscar(); }));
    connect(txtProveedorCompra, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaCxpFactura, "txtProveedorCompra_SelectOption",
                                  [this](const QStringList& v) { txtProveedorCompra_SelectOption(v); }));
    // The supplier list is filled only here, when the panel is built; opening the panel again does
    // not reload it.
    LimiteErrores::Ejecutar(kPantallaCxpFactura, "Form_Load", [this] { LlenarProveedores(); });
    // TipoFactura starts at 0, a sales invoice, which is found without a supplier.
    txtProveedorCompra->setVisible(false);
}

void cxpFactura::LlenarProveedores() {
    if (!DaoTerceros) DaoTerceros = std::make_unique<DAO_Terceros>();
    auto rs = DaoTerceros->ListaProveedores();
    txtProveedorCompra->CargarRecordSet(rs);
    txtProveedorCompra->setColWidth(1, 0);
    txtProveedorCompra->setColumnaFiltro(1);
    txtProveedorCompra->setColumnaFiltro(2);
    txtProveedorCompra->setNumeroResultados(10);
    // Column 0 gets no width but has to stay in the record set, because the selection handler
    // takes the third party's key from the first value.
    txtProveedorCompra->setColWidth(0, 0);
    txtProveedorCompra->setColWidth(1, 1200);
    txtProveedorCompra->setColWidth(2, 3500);
    txtProveedorCompra->setColWidth(3, 0);
    // The row colour depends on column 3, which also has no width: the text is used for the
    // comparison, not for reading.
    txtProveedorCompra->setResaltarIgualQue(3, QStringLiteral("EMPLEADO"), 8421631);
    txtProveedorCompra->setResaltarIgualQue(3, QStringLiteral("PROVEEDOR"), 0xFFFFFF);
}

void cxpFactura::MostrarFactura(int tipo) {
    // The position is the kind's number, so the order has to follow TipoFactura: 1 is "Facturas de
    // Compra", 3 is "Recibo de Caja".
    static const QStringList captions{QStringLiteral("Facturas de Venta"), QStringLiteral("Facturas de Compra"),
                                      QStringLiteral("Comprobande de Egreso"), QStringLiteral("Recibo de Caja")};
    // Checked before anything else, as tipo indexes the captions; a value outside 0 to 3 leaves
    // the panel untouched.
    if (tipo < 0 || tipo > 3) return;
    MostrarPanelFactura();
    TipoFactura = tipo;
    // For these two kinds Buscar demands a supplier as well as a number.
    txtProveedorCompra->setVisible(tipo == asientosfactura::kCompra || tipo == asientosfactura::kEgreso);
    setCaption(captions[tipo]);
}

void cxpFactura::MostrarPanelFactura() {
    show();
    txtNumeroFactura->setFocus();
    // A supplier must be chosen again after every opening.
    TerceroFactura.IdTercero = 0;
    // Clearing the text alone would not undo a choice: Buscar looks at IdTercero, not at the box.
    // The old Nombre may stay in TerceroFactura because it is read only after IdTercero has been
    // checked.
    txtNumeroFactura->clear();
    txtProveedorCompra->setText({});
    fgrConsultaFactura->Limpiar();
}

void cxpFactura::txtProveedorCompra_SelectOption(const QStringList& values) {
    if (values.isEmpty()) return;
    if (!DaoTerceros) DaoTerceros = std::make_unique<DAO_Terceros>();
    // The whole record is kept: Buscar needs the key for its queries and the name for the file
    // name and the egreso lines.
    TerceroFactura = DaoTerceros->getTercero(values.value(0).toInt());
    txtProveedorCompra->setText(TerceroFactura.Nombre);
}

void cxpFactura::cmdBuscarFactura_Click() { LimiteErrores::Ejecutar(kPantallaCxpFactura, "cmdBuscarFactura_Click", [this] { Buscar(); }); }

void cxpFactura::Buscar() {
    using namespace asientosfactura;
    auto* g = fgrConsultaFactura;
    g->Limpiar();
    g->rows(0);
    g->Cols(5);
    // The tabs part the five columns. The widths below are set by these heading names, so a
    // heading renamed here must be renamed there too.
    g->AddItem(QStringLiteral("Codigo\tDetalle\tDebito\tCredito\tFecha"));
    const QString numero = txtNumeroFactura->text();
    Asiento a;
    // Becomes false only when the number of a sale or receipt cannot be read. The grid then keeps
    // just its heading, and no message appears because a.mensaje is still empty.
    bool buscar = true;
    if (TipoFactura == kVenta || TipoFactura == kRecibo) {
        const auto n = NumeroFactura(numero);
        if (!n) buscar = false;
        else if (TipoFactura == kVenta) {
            g->NombreArchivo = QStringLiteral("Factura de venta No. ") + numero;
            QString mesa;
            Dao_ConGen historia;
            // The number alone is enough for the user to type: the date that CargarFactura also
            // takes is looked up from it. The tax map is read anew for each invoice search.
            a = DeVenta(historia.CargarFactura(*n, mesa, historia.UltimaFechaFactura(*n)), cuentasimpuesto::MapaImpuestos::Leer(ConexionBD()));
        } else {
            g->NombreArchivo = QStringLiteral("Recibo de Caja de Factura No. ") + numero;
            a = DeRecibo(DAO_CxPg().getPagoFacturaCredito(*n));
        }
    } else if (TerceroFactura.IdTercero == 0) {
        // Reached only for purchases and expense vouchers, and tested before the number: with both
        // missing, the user is told about the supplier first. The asiento has no rows yet, so the
        // grid shows its heading alone.
        a.mensaje = QStringLiteral("Debe seleccionar un proveedor");
    } else if (numero.isEmpty()) {
        a.mensaje = QStringLiteral("Debe escribir un numero de factura");
    } else if (TipoFactura == kCompra) {
        g->NombreArchivo = QStringLiteral("Factura de compra No. ") + numero + QStringLiteral(" de ") + TerceroFactura.Nombre;
        // Here the number goes to the query as the text typed, without passing through
        // NumeroFactura as a sale's does.
        a = DeCompra(Dao_ConGen().CargarFacturaProveedor(numero, TerceroFactura.IdTercero), cuentasimpuesto::MapaImpuestos::Leer(ConexionBD()));
    } else {
        g->NombreArchivo = QStringLiteral("Comprobante de Egreso Factura No. ") + numero + QStringLiteral(" de ") + TerceroFactura.Nombre;
        a = DeEgreso(DAO_CxPg().getPagoFacturaProveedor(TerceroFactura.IdTercero, numero), TerceroFactura.Nombre);
    }
    if (buscar) {
        for (const auto& f : a.filas) g->AddItem(TextoFila(f));
    }
    // Runs after every search, even one without rows, so that the heading is always laid out.
    g->FormatoTabla();
    g->ColWidth(QStringLiteral("Detalle"), 3000);
    for (const char* c : {"Codigo", "Debito", "Credito", "Fecha"}) g->ColWidth(QString::fromLatin1(c), 1500);
    // Shown last, once the grid is complete. The text is either one of the two set above or one
    // that came back with the asiento.
    if (!a.mensaje.isEmpty())
        ModuleMsg::MsgCaja(a.mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
}
