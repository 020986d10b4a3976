/*
 * Shows the suppliers the business owes, drills down from a supplier to its pending entries and
 * from an entry to its lines, and pays the chosen one. Activating the window reloads the
 * suppliers; a supplier click loads its record and drops the chosen invoice; an invoice click sets
 * the number and the flag that say what to pay. Payment needs both choices, so the clicks must
 * come in that order. The normal buttons and the payment panel take turns on screen, and the
 * handlers of the tables, buttons and payment kinds run through LimiteErrores.
 */
#include "DialogCxPProveedores.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/Moneda.h"
#include "base/modTabla.h"
#include "base/MediosPago.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "history/Dao_ConGen.h"
#include "parties/DAO_CxPg.h"
#include "parties/DAO_Terceros.h"
#include "printing/DocumentosPdf.h"
#include "printing/ReportesImpresos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kPantallaDialogCxPProveedores = QStringLiteral("DialogCxPProveedores");
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// An empty text skips setCaption, so the button keeps whatever caption it has after setTipo.
BtnGeneral* BotonCxP(QWidget* padre, const char* nombre, int tipo, const QString& texto) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    if (!texto.isEmpty()) b->setCaption(texto);
    return b;
}

// The optional widget goes on top at its natural height, while the main one takes all the stretch.
// Adding both to the layout also makes the group box their parent, whatever parent they were
// created with.
QGroupBox* Marco(QWidget* padre, const char* nombre, const QString& titulo, QWidget* dentro, QWidget* encima = nullptr) {
    auto* m = new QGroupBox(titulo, padre);
    m->setObjectName(QString::fromLatin1(nombre));
    auto* l = new QVBoxLayout(m);
    if (encima) l->addWidget(encima);
    l->addWidget(dentro, 1);
    return m;
}

// Up to 15 significant digits without trailing zeros: 2.0 reads "2", 1.5 reads "1.5", and a sum
// such as 0.1 + 0.2 reads "0.3" instead of showing its binary remainder.
QString Cantidad(double v) { return QString::number(v, 'g', 15); }
} // namespace

// PagarFactura asks for this same right again, since the window can stay open long after this
// check.
bool DialogCxPProveedores::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Cuentas por Pagar Proveedores"}); }

// Qt::Window keeps this a separate window even when it has a parent.
DialogCxPProveedores::DialogCxPProveedores(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogCxPProveedores);
    setWindowTitle(QStringLiteral("CUENTAS PENDIENTES A PROVEEDORES"));
    controles::IconoPrincipal(this);

    CuentasProveedores = new QTableWidget(this);
    CuentasProveedores->setObjectName(QStringLiteral("CuentasProveedores"));
    CuentasProveedores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CuentasProveedores->setSelectionBehavior(QAbstractItemView::SelectRows);
    CuentasProveedores->setSelectionMode(QAbstractItemView::SingleSelection);
    CuentasProveedores->verticalHeader()->hide();
    CuentasProveedores->verticalHeader()->setDefaultSectionSize(40);
    LabelNota = new QLabel(this);
    LabelNota->setObjectName(QStringLiteral("LabelNota"));
    TablaFacturas = new FlexGridReport(this);
    TablaFacturas->setObjectName(QStringLiteral("TablaFacturas"));
    TablaDetalleFactura = new FlexGridReport(this);
    TablaDetalleFactura->setObjectName(QStringLiteral("TablaDetalleFactura"));
    cmdRefrescar = BotonCxP(this, "cmdRefrescar", 6, QStringLiteral("Refrescar"));
    cmdImprimir = BotonCxP(this, "cmdImprimir", 5, QString());
    cmdPagar = BotonCxP(this, "cmdPagar", 4, QStringLiteral("Pagar"));
    cmdCerrar = BotonCxP(this, "cmdCerrar", 3, QString());
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The captions are also data: PagarFactura takes the text of the checked button as the payment
    // kind it passes on. Sharing Frame1 as parent makes the two buttons exclude each other.
    MatOp1_0 = new QRadioButton(medios::kEfectivo, Frame1);
    MatOp1_0->setObjectName(QStringLiteral("MatOp1_0"));
    MatOp1_1 = new QRadioButton(medios::kCheque, Frame1);
    MatOp1_1->setObjectName(QStringLiteral("MatOp1_1"));
    for (QRadioButton* r : {MatOp1_0, MatOp1_1}) {
        r->setMinimumHeight(44);
        r->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 28px; height: 28px; }"));
    }
    // Cash is the starting choice and must agree with the first text of Command6 below.
    MatOp1_0->setChecked(true);
    auto* lo = new QHBoxLayout(Frame1);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(MatOp1_0);
    lo->addWidget(MatOp1_1);
    Command6 = new QPushButton(QStringLiteral("Confirmar este pago en Efectivo"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setMinimumSize(300, 48);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Marco(this, "FrameProveedores", QStringLiteral("Lista de Proveedores"), CuentasProveedores), 2);
    arriba->addWidget(Marco(this, "FrameFacturas", QStringLiteral("Relacion de Facturas"), TablaFacturas, LabelNota), 3);
    auto* botones = new QHBoxLayout;
    for (BtnGeneral* b : {cmdRefrescar, cmdImprimir, cmdPagar, cmdCerrar}) botones->addWidget(b);
    botones->addStretch(1);
    auto* pago = new QHBoxLayout;
    pago->addWidget(Frame1);
    pago->addWidget(Command6);
    pago->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba, 1);
    l->addWidget(Marco(this, "FrameCuenta", QStringLiteral("Detalle de Factura"), TablaDetalleFactura), 1);
    l->addLayout(botones);
    l->addLayout(pago);
    MostrarBotones(true);

    // Turns a member function without arguments into a slot inside the error boundary, under the
    // name given. The row and column that cellClicked carries are not handed on, so the handlers
    // ask the tables for their current row.
    auto accion = [this](const char* nombre, auto m) {
        return LimiteErrores::Accion(kPantallaDialogCxPProveedores, QString::fromLatin1(nombre), [this, m] { (this->*m)(); });
    };
    connect(cmdRefrescar, &BtnGeneral::Click, this, accion("cmdRefrescar_Click", &DialogCxPProveedores::RefrescarProveedores));
    connect(CuentasProveedores, &QTableWidget::cellClicked, this,
            accion("CuentasProveedores_Click", &DialogCxPProveedores::CuentasProveedores_Click));
    connect(TablaFacturas, &FlexGridReport::ClickFila, this,
            accion("TablaFacturas_ClickFila", &DialogCxPProveedores::TablaFacturas_ClickFila));
    connect(cmdImprimir, &BtnGeneral::Click, this, accion("cmdImprimir_Click", &DialogCxPProveedores::cmdImprimir_Click));
    connect(cmdPagar, &BtnGeneral::Click, this, accion("cmdPagar_Click", &DialogCxPProveedores::cmdPagar_Click));
    // clicked, unlike toggled, is not emitted by setChecked, so MatOp1_Click can check a button
    // without calling itself again.
    connect(MatOp1_0, &QRadioButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogCxPProveedores, QStringLiteral("MatOp1_Click"), [this] { MatOp1_Click(0); }));
    connect(MatOp1_1, &QRadioButton::clicked, this,
            LimiteErrores::Accion(kPantallaDialogCxPProveedores, QStringLiteral("MatOp1_Click"), [this] { MatOp1_Click(1); }));
    connect(Command6, &QPushButton::clicked, this, accion("Command6_Click", &DialogCxPProveedores::Command6_Click));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    resize(1000, 700);
}

// WindowActivate comes whenever the window becomes the active one, not just at opening, so coming
// back from another window reloads the suppliers and empties both invoice tables. The event still
// goes on to QWidget.
bool DialogCxPProveedores::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        LimiteErrores::Ejecutar(kPantallaDialogCxPProveedores, QStringLiteral("Form_Activate"), [this] { CargarProveedores(); });
    return QWidget::event(e);
}

// Swaps the normal buttons for the payment panel. cmdCerrar is in neither group, so the window can
// be closed from both states.
void DialogCxPProveedores::MostrarBotones(bool normal) {
    for (BtnGeneral* b : {cmdRefrescar, cmdImprimir, cmdPagar}) b->setVisible(normal);
    Frame1->setVisible(!normal);
    Command6->setVisible(!normal);
}

// Empties just the invoice list itself; the invoice lines are emptied by RefrescarProveedores.
void DialogCxPProveedores::CargarProveedores() {
    TablaFacturas->Limpiar();
    RefrescarProveedores();
}

void DialogCxPProveedores::RefrescarProveedores() {
    CuentasProveedores->clear();
    CuentasProveedores->setRowCount(0);
    auto rs = DAO_CxPg().CuentasProveedores();
    modTabla::CargarTablaRecordset(rs, CuentasProveedores, false, QStringLiteral("$#,##0"));
    modTabla::FormatoTabla(CuentasProveedores, 8);
    CuentasProveedores->setColumnWidth(0, 0);
    // Column 0 holds the supplier's id. It is hidden but must stay in the table, because
    // CuentasProveedores_Click reads the id from there.
    CuentasProveedores->setColumnHidden(0, true);
    CuentasProveedores->setColumnWidth(1, controles::Px(2000));
    CuentasProveedores->setColumnWidth(2, controles::Px(1200));
    TablaDetalleFactura->Limpiar();
}

void DialogCxPProveedores::CuentasProveedores_Click() {
    const int fila = CuentasProveedores->currentRow();
    auto* celda = fila >= 0 ? CuentasProveedores->item(fila, 0) : nullptr;
    bool ok = false;
    // ok starts false and toInt alone can set it, so a missing cell and a text that is no number
    // are both turned away below; " 17 " gives 17.
    const int id = celda ? celda->text().trimmed().toInt(&ok) : 0;
    // The header alone, or a row without an id, is no supplier.
    if (!ok || id <= 0) return;
    CodigoProveedor = celda->text();
    // An invoice chosen for the previous supplier is not this one's.
    FacturaElegida = false;
    // The whole record is kept because later steps need it: the id for the invoice lines and the
    // payment, the name for the label and the receipt.
    ProveedorSeleccionado = DAO_Terceros().getTercero(id);
    TablaFacturas->Limpiar();
    // Row 0 is the header and AddItem appends below it, one tab between cells. The cells must
    // follow the order of the titles: TablaFacturas_ClickFila reads the invoice number from column
    // 0 and the total from column 1.
    TablaFacturas->rows(1);
    TablaFacturas->Cols(4);
    const QStringList titulos{QStringLiteral("IDFACTURA"), QStringLiteral("CUENTA"), QStringLiteral("FECHA"), QStringLiteral("SUPERVISOR")};
    for (int c = 0; c < titulos.size(); ++c) TablaFacturas->TextMatrix(0, c, titulos[c]);
    auto rs = DAO_CxPg().FacturasCuentasProveedores(id);
    for (; !rs.Eof(); rs.MoveNext())
        TablaFacturas->AddItem(QStringList{rs.Texto(QStringLiteral("IDFACTURA")),
                                           reportes::Monto(Moneda::DesdeVariant(rs.Campo(QStringLiteral("CUENTA")))),
                                           rs.Fecha(QStringLiteral("FECHA")).toString(kFormatoFecha),
                                           rs.Texto(QStringLiteral("SUPERVISOR"))}
                                   .join(u'\t'));
    TablaFacturas->FormatoTabla();
    // The supplier's name; its id only when the name is missing.
    const QString nombre = ProveedorSeleccionado.Nombre.trimmed();
    LabelNota->setText(QStringLiteral("Proveedor ") + (nombre.isEmpty() ? celda->text() : nombre));
}

void DialogCxPProveedores::TablaFacturas_ClickFila() {
    const int r = TablaFacturas->row();
    // Row 0 is the header, so with three entries rows() is 4 and only rows 1 to 3 count as a
    // choice.
    if (r < 1 || r >= TablaFacturas->rows()) return;
    FacturaSeleccionada = TablaFacturas->TextMatrix(r, 0);
    FacturaElegida = true;
    // A total that does not read (an empty row) is left out rather than shown as 0.
    Moneda total;
    // The total is the amount shown in the invoice list, read back from its text, not a sum of the
    // lines. DesdeTexto must therefore be able to read what reportes::Monto writes.
    const bool conTotal = Moneda::DesdeTexto(TablaFacturas->TextMatrix(r, 1), &total);
    // Emptied before the query, so an invoice without lines leaves no lines of the previous one on
    // screen. The invoice stays chosen in that case too.
    TablaDetalleFactura->Limpiar();
    const auto lineas = Dao_ConGen().CuentaProveedor(FacturaSeleccionada, ProveedorSeleccionado.IdTercero);
    if (lineas.empty()) return;
    TablaDetalleFactura->rows(1);
    TablaDetalleFactura->Cols(5);
    const QStringList titulos{QStringLiteral("FECHA"), QStringLiteral("CNT"), QStringLiteral("PRODUCTO"), QStringLiteral("CUENTA"),
                              QStringLiteral("RESPONSABLE")};
    for (int c = 0; c < titulos.size(); ++c) TablaDetalleFactura->TextMatrix(0, c, titulos[c]);
    for (const auto& l : lineas)
        TablaDetalleFactura->AddItem(
            QStringList{l.Fecha.toString(kFormatoFecha), Cantidad(l.Cantidad), l.Producto, reportes::Monto(l.Cuenta), l.Responsable}
                .join(u'\t'));
    TablaDetalleFactura->AddItem(QStringLiteral(" "));
    // Two empty cells place the label under PRODUCTO and the amount under CUENTA.
    TablaDetalleFactura->AddItem(
        QStringList{QString(), QString(), QStringLiteral("TOTAL CUENTA"), conTotal ? reportes::Monto(total) : QString()}.join(u'\t'));
    TablaDetalleFactura->FormatoTabla();
}

void DialogCxPProveedores::cmdImprimir_Click() {
    const int n = TablaDetalleFactura->rows();
    // One place for each table row, and at least one when the table is empty. Place 0 stands for
    // the header and stays blank: two invoice lines make five rows (header, two lines, spacer,
    // total), and places 1 to 4 are filled from the quantity, product and amount columns.
    imprimir::ListaTextos lista(std::max(n, 1), QStringList{QString(), QString(), QString()});
    for (int i = 1; i < n; ++i)
        lista[i] = QStringList{TablaDetalleFactura->TextMatrix(i, 1), TablaDetalleFactura->TextMatrix(i, 2),
                               TablaDetalleFactura->TextMatrix(i, 3)};
    imprimir imp;
    const bool hecho = imp.ListaCantidadNombreValor(lista, QStringLiteral("Factura de compra ") + CodigoProveedor);
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
}

// Only opens the panel; whether a supplier and an invoice are chosen is checked by PagarFactura on
// confirming.
void DialogCxPProveedores::cmdPagar_Click() {
    MostrarBotones(false);
    Command6->setFocus();
}

void DialogCxPProveedores::MatOp1_Click(int indice) {
    (indice == 0 ? MatOp1_0 : MatOp1_1)->setChecked(true);
    // The button names the kind about to be used, so it has to change together with the checked
    // option.
    Command6->setText(indice == 0 ? QStringLiteral("Confirmar este pago en Efectivo") : QStringLiteral("Confirmar este pago en Cheque"));
    Command6->setFocus();
}

void DialogCxPProveedores::Command6_Click() {
    // Nothing was asked of the database: the lists stay as they are, to choose from.
    if (!PagarFactura()) return;
    CargarProveedores();
}

// The result says whether the database was asked for the payment, not whether something was paid:
// true also covers an account no longer pending, so that Command6_Click reloads lists that are out
// of date.
bool DialogCxPProveedores::PagarFactura() {
    // The right is the session user's at the moment of the payment.
    if (!DerechosPantalla::Exigir({"Consultar Cuentas por Pagar Proveedores"})) return false;
    // Without a supplier and one of its entries chosen there is nothing to pay: the user is told
    // what to choose, and nothing is stored.
    if (ProveedorSeleccionado.IdTercero <= 0 || !FacturaElegida) {
        ModuleMsg::MsgCaja(ProveedorSeleccionado.IdTercero <= 0 ? QStringLiteral("Seleccione el proveedor y la factura que desea pagar")
                                                                : QStringLiteral("Seleccione la factura que desea pagar"),
                           IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        // The payment panel is left open, so the user can choose what was missing and confirm
        // again.
        return false;
    }
    EspeciePago = MatOp1_1->isChecked() ? MatOp1_1->text() : MatOp1_0->text();
    const RegPagoProveedor pago = DAO_CxPg().PagarFacturaProveedor(ProveedorSeleccionado.IdTercero, FacturaSeleccionada, EspeciePago);
    // No entry was settled by the call, so there is no receipt to print.
    if (pago.Entradas == 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Esta cuenta ya no esta pendiente"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        return true;
    }
    // With the flag down, a second confirmation cannot send the same invoice again. The number
    // itself is kept because the receipt text below uses it.
    FacturaElegida = false;
    MostrarBotones(true);
    if (!SegundaConfiguracion().ImprimirNotificacionesCxPg) return true;
    // Printed after the payment is stored, with what was paid: every settled entry, not the last.
    const QString concepto = QStringLiteral("Pago Factura # ") + FacturaSeleccionada;
    imprimir imp;
    // The receipt shows the amount without its sign: -50000 prints as 50000. A failed print is
    // reported but does not undo the payment, and the result is still true.
    const bool hecho = imp.ReciboCxPgDetalles(ProveedorSeleccionado.Nombre, pago.Valor < Moneda() ? -pago.Valor : pago.Valor, concepto, EspeciePago, concepto);
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
    return true;
}
