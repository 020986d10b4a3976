/*
 * Lists the credit sales of a date range, shows the bill behind a clicked row and settles that
 * debt in cash or by card. Cargar fills the grid from the database; the click and both payments
 * then work on the grid's current row, once FilaDeuda has accepted it, and read id, bill number
 * and date back from its cells. Column titles and date format are therefore shared by the code
 * that writes the cells and the code that reads them. Once a settlement has been tried in the
 * database the list is loaded again, whether it was booked or not.
 */
#include "frmCreditos.h"
#include "base/RangoConsulta.h"
#include "controls/Comun.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/MediosPago.h"
#include "controls/BtnGeneral.h"
#include "controls/SelectorFecha.h"
#include "history/Dao_ConGen.h"
#include "orders/DAO_Comandas.h"
#include "orders/DAO_Correcciones.h"
#include "base/RegistrosFactura.h"
#include "parties/DAO_CxPg.h"
#include "printing/ReportesImpresos.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kPantallaFrmCreditos = QStringLiteral("frmCreditos");
// Used for the query's dates, to write the grid's dates and to parse them back; a change here has
// to suit all three.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(180, 48);
    return b;
}

// Up to 15 significant digits without trailing zeros: 2.0 is shown as 2, 1.50 as 1.5, and a sum
// such as 0.1 + 0.2 as 0.3.
QString Numero(double v) { return QString::number(v, 'g', 15); }
} // namespace

// Liquidar demands the same right again before it books anything.
bool frmCreditos::PuedeAbrir() { return DerechosPantalla::Exigir({"Cerrar Ventas a Credito"}); }

// Qt::Window makes this a window of its own even when it has a parent. The list stays empty until
// the query button is pressed, since nothing is loaded here.
frmCreditos::frmCreditos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmCreditos);
    setWindowTitle(QStringLiteral("CONSULTA Y PAGO DE VENTAS A CREDITO"));
    controles::IconoPrincipal(this);
    dtpFechaInicial = controles::SelectorFecha(this, QStringLiteral("dtpFechaInicial"), controles::kFechaConsulta);
    dtpFechaFinal = controles::SelectorFecha(this, QStringLiteral("dtpFechaFinal"), controles::kFechaConsulta);
    // Both ends start at the working day, so the first query covers a single day unless the user
    // changes it.
    dtpFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
    dtpFechaFinal->setDate(FechaDeTrabajo().FechaSistema);
    ButtonReporte = new BtnGeneral(this);
    ButtonReporte->setObjectName(QStringLiteral("ButtonReporte"));
    ButtonReporte->setTipo(4);
    ButtonReporte->setCaption(QStringLiteral("Consultar"));
    fgrCreditos = new FlexGridReport(this);
    fgrCreditos->setObjectName(QStringLiteral("fgrCreditos"));
    lblConcepto = new QLabel(QStringLiteral("Detalle Factura Credito"), this);
    lblConcepto->setObjectName(QStringLiteral("lblConcepto"));
    msgDetalleFactura = new QTableWidget(this);
    msgDetalleFactura->setObjectName(QStringLiteral("msgDetalleFactura"));
    msgDetalleFactura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgDetalleFactura->horizontalHeader()->hide();
    msgDetalleFactura->verticalHeader()->hide();
    msgDetalleFactura->setColumnCount(3);
    cmdPagoEfectivo = Boton(this, "cmdPagoEfectivo", QStringLiteral("Pagar en Efectivo"));
    cmdPagoTarjeta = Boton(this, "cmdPagoTarjeta", QStringLiteral("Pagar en Tarjeta"));
    cmdCerrar = Boton(this, "cmdCerrar", QStringLiteral("Cerrar"));

    auto* fechas = new QGridLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this), 0, 0);
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 1);
    fechas->addWidget(dtpFechaInicial, 1, 0);
    fechas->addWidget(dtpFechaFinal, 1, 1);
    fechas->addWidget(ButtonReporte, 1, 2);
    fechas->setColumnStretch(3, 1);
    auto* detalle = new QVBoxLayout;
    detalle->addWidget(lblConcepto);
    detalle->addWidget(msgDetalleFactura, 1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(fgrCreditos, 3);
    centro->addLayout(detalle, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdPagoEfectivo);
    botones->addWidget(cmdPagoTarjeta);
    botones->addStretch(1);
    botones->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(fechas);
    l->addLayout(centro, 1);
    l->addLayout(botones);

    // Builds the handler for a click: the given member function run inside the error boundary,
    // under the name passed. this and m are captured by value because the handler is called long
    // after this constructor has returned.
    auto accion = [this](const char* nombre, void (frmCreditos::*m)()) {
        return LimiteErrores::Accion(kPantallaFrmCreditos, QString::fromLatin1(nombre), [this, m] { (this->*m)(); });
    };
    connect(ButtonReporte, &BtnGeneral::Click, this, accion("ButtonReporte_Click", &frmCreditos::ButtonReporte_Click));
    connect(fgrCreditos, &FlexGridReport::ClickFila, this, accion("fgrCreditos_ClickFila", &frmCreditos::fgrCreditos_ClickFila));
    connect(cmdPagoEfectivo, &QPushButton::clicked, this, accion("cmdPagoEfectivo_Click", &frmCreditos::cmdPagoEfectivo_Click));
    connect(cmdPagoTarjeta, &QPushButton::clicked, this, accion("cmdPagoTarjeta_Click", &frmCreditos::cmdPagoTarjeta_Click));
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 700);
}

void frmCreditos::ButtonReporte_Click() { Cargar(); }

void frmCreditos::Cargar() {
    // The range is checked before the query runs and before the grid is emptied.
    RangoConsulta::Exigir(dtpFechaInicial->date(), dtpFechaFinal->date());
    QString desde = dtpFechaInicial->date().toString(kFormatoFecha), hasta = dtpFechaFinal->date().toString(kFormatoFecha);
    auto rs = DAO_CxPg().getCreditos(desde, hasta);
    fgrCreditos->Limpiar();
    // Row 0 is kept for the titles, so debts start at row 1, the lowest row FilaDeuda accepts.
    fgrCreditos->rows(1);
    fgrCreditos->Cols(6);
    const QStringList titulos{QStringLiteral("ID"), QStringLiteral("NOMBRE"), QStringLiteral("DEUDA"), QStringLiteral("FACTURA N°"),
                              QStringLiteral("FECHA"), QStringLiteral("CONCEPTO")};
    for (int c = 0; c < titulos.size(); ++c) fgrCreditos->TextMatrix(0, c, titulos[c]);
    // The cells of a row are joined by tabs in the order of titulos. A column moved or added there
    // must be moved or added here too, or the lookups by title read the wrong cell.
    for (; !rs.Eof(); rs.MoveNext())
        fgrCreditos->AddItem(QStringList{rs.Texto(QStringLiteral("ID")), rs.Texto(QStringLiteral("NOMBRE")),
                                         reportes::Patron(Moneda::DesdeVariant(rs.Campo(QStringLiteral("DEUDA")))),
                                         rs.Texto(QStringLiteral("FACTURA N°")),
                                         rs.Fecha(QStringLiteral("FECHA")).toString(kFormatoFecha),
                                         rs.Texto(QStringLiteral("CONCEPTO"))}
                                 .join(u'\t'));
    fgrCreditos->FormatoTabla();
    // Hidden by a zero width and not left out: FilaDeuda and Liquidar read the debt's id from this
    // column.
    fgrCreditos->ColWidth(QStringLiteral("ID"), 0);
    fgrCreditos->ColWidth(QStringLiteral("NOMBRE"), 2200);
    fgrCreditos->ColWidth(QStringLiteral("DEUDA"), 1300);
    fgrCreditos->ColWidth(QStringLiteral("FACTURA N°"), 1600);
    fgrCreditos->ColWidth(QStringLiteral("CONCEPTO"), 2000);
}

// Gives the current row when it holds a debt, else -1. The title row, a row outside the grid and a
// row whose id is empty or not a number all count as no debt, so the callers need to test just for
// a negative value.
int frmCreditos::FilaDeuda() const {
    auto* g = fgrCreditos;
    const int fila = g->row();
    if (fila < 1 || fila >= g->rows()) return -1;
    bool ok = false;
    // The number itself is not used here; the call serves to set ok.
    g->TextMatrix(fila, QStringLiteral("ID")).toLongLong(&ok);
    return ok ? fila : -1;
}

// Finds the bill of the clicked debt in one of three places, chosen by concept and date:
// courtesies among the corrections, bills of another day among the closed days, today's bills
// among the orders first. If none has it, f stays without lines and the detail is shown empty.
void frmCreditos::fgrCreditos_ClickFila() {
    const int fila = FilaDeuda();
    if (fila < 0) return;
    const QString concepto = fgrCreditos->TextMatrix(fila, QStringLiteral("CONCEPTO"));
    lblConcepto->setText(concepto);
    // Text that is not a whole number becomes 0 here.
    const int factura = fgrCreditos->TextMatrix(fila, QStringLiteral("FACTURA N°")).trimmed().toInt();
    // Parsed back from the grid's text, so it is the date of the debt and not one of the dates
    // chosen above the list.
    const QDate fecha = QDate::fromString(fgrCreditos->TextMatrix(fila, QStringLiteral("FECHA")), kFormatoFecha);
    RegFactura f;
    if (concepto.contains(QStringLiteral("Cortesia"))) {
        // Courtesy numbers start again each day: the day of the debt picks the right one.
        DAO_Correcciones().getCorreccionesFactura(factura, false, f, fecha);
    } else if (fecha != FechaDeTrabajo().FechaSistema) {
        // A debt of another day is looked up by number and date together.
        QString mesa;
        f = Dao_ConGen().CargarFactura(factura, mesa, fecha);
    } else {
        // The orders lookup gets its own copy of the number; factura stays as read from the grid
        // for the second lookup.
        int n = factura;
        QString mesa;
        f = DAO_Comandas().CargarFactura(n, mesa, Moneda());
        // A partial closing already moved today's paid bills to the closed days.
        if (f.Lineas.empty()) {
            // Emptied so that nothing left by the first lookup goes into the second.
            mesa.clear();
            f = Dao_ConGen().CargarFactura(factura, mesa, fecha);
        }
    }
    MostrarFactura(f);
}

// Replaces the whole detail table. A bill without lines leaves it empty, so the bill of the row
// clicked before does not stay on display.
void frmCreditos::MostrarFactura(const RegFactura& f) {
    msgDetalleFactura->clearContents();
    // clearContents empties the cells but keeps the rows; this removes them, and the helper below
    // appends from row 0.
    msgDetalleFactura->setRowCount(0);
    msgDetalleFactura->setColumnCount(3);
    if (f.Lineas.empty()) return;
    // Appends one row and fills its three cells. value(c) gives an empty text past the end of the
    // list, so an empty list makes a blank row and {"Mesa:", f.Mesa} leaves the third cell blank.
    // The table owns the items it is given.
    auto fila = [this](const QStringList& celdas) {
        const int r = msgDetalleFactura->rowCount();
        msgDetalleFactura->insertRow(r);
        for (int c = 0; c < 3; ++c) msgDetalleFactura->setItem(r, c, new QTableWidgetItem(celdas.value(c)));
    };
    fila({QStringLiteral("Mesa:"), f.Mesa});
    fila({QStringLiteral("Hora:"), f.Hora});
    fila({});
    fila({QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Valor")});
    for (const auto& l : f.Lineas) fila({l.NombreProducto, Numero(l.Cantidad), reportes::Monto(l.Valor)});
    fila({});
    // Taken from the bill's own Subtotal, not added up from the lines above.
    fila({QStringLiteral("Total Cuenta"), QString(), reportes::Monto(f.Subtotal)});
    // An integer division: 2500 / 15 gives a width of 166 pixels.
    msgDetalleFactura->setColumnWidth(0, 2500 / 15);
}

// The receipt of a cash payment depends on the configuration; the card payment below passes false
// and prints none.
void frmCreditos::cmdPagoEfectivo_Click() {
    Liquidar(QStringLiteral("Esta seguro que esea cerrar esta cuenta en efectivo"), medios::kEfectivo,
             SegundaConfiguracion().ImprimirNotificacionesCreditos);
}

void frmCreditos::cmdPagoTarjeta_Click() {
    // A card collection is filed under the card, so the cash office and the ledger read it as one.
    Liquidar(QStringLiteral("Esta seguro que esea cerrar esta cuenta en Tarjeta"), medios::kTarjeta, false);
}

// Settles the current debt in a fixed order: confirmation, right, booking, message, receipt, new
// list. Without a debt under the cursor it returns in silence, and an answer other than yes leaves
// everything as it was.
void frmCreditos::Liquidar(const QString& pregunta, const QString& especie, bool recibo) {
    const int fila = FilaDeuda();
    if (fila < 0) return;
    const QString& titulo = PrimeraConfiguracion().NombreEstablecimiento;
    if (ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, titulo) != RespuestaMensaje::Si) return;
    // The right is the session user's at the moment of the settlement.
    if (!DerechosPantalla::Exigir({"Cerrar Ventas a Credito"})) return;
    // Copied before the booking, so the message and the receipt speak of the row the user
    // confirmed and do not depend on the grid, which Cargar empties.
    const QString factura = fgrCreditos->TextMatrix(fila, QStringLiteral("FACTURA N°"));
    const QString fecha = fgrCreditos->TextMatrix(fila, QStringLiteral("FECHA"));
    const QString nombre = fgrCreditos->TextMatrix(fila, QStringLiteral("NOMBRE"));
    // Settled only while pending: a second settlement (another station, a stale list) books nothing.
    if (!DAO_CxPg().setCerrarRegistro(fgrCreditos->TextMatrix(fila, QStringLiteral("ID")).toLongLong(), especie)) {
        ModuleMsg::MsgCaja(QStringLiteral("Esta cuenta ya no esta pendiente"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           titulo);
        // The refusal shows that the list is out of date, so it is read again before the user can
        // choose another row.
        Cargar();
        return;
    }
    ModuleMsg::MsgCaja(QStringLiteral("Factura ") + factura + QStringLiteral(" correctamente legalizada"), IconoMensaje::Informacion,
                       BotonesMensaje::Aceptar, titulo);
    // Comes after the booking, so a refused settlement prints no receipt.
    if (recibo) imprimir().ReciboVentaCredito(factura, fecha, nombre);
    Cargar();
}
