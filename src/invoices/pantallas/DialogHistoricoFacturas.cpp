/*
 * Shows invoices of past days as a paged list on the left and one invoice in detail on the right.
 * A query fills the list and sets the range that the step buttons walk; picking a row, stepping
 * and typing a number then set NumeroFactura, MesaFactura and FechaFactura and end in
 * MostrarDetalleFactura. That method copies number and date to NumeroMostrado and FechaMostrada
 * only once an invoice was found, and reprinting and customer assignment work from those two. Rows
 * arrive from paginas_ as the list is scrolled, so actions that need the whole list call
 * CompletarLista first. Control signals run their work through LimiteErrores::Ejecutar.
 */
#include "DialogHistoricoFacturas.h"
#include "base/RangoConsulta.h"
#include "base/TipoCuenta.h"
#include "ComunFacturas.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/LimitesCaptura.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/SelectorFecha.h"
#include "invoices/DetalleFactura.h"
#include "orders/DAO_Correcciones.h"
#include "printing/DocumentosPdf.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using facturas::Boton;
using facturas::Fila;

const QString kPantallaDialogHistoricoFacturas = QStringLiteral("DialogHistoricoFacturas");
// Dates are written into the list with this format and ElegirFila parses them back with it, so
// both sides must keep using the same one.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");
// Rows read at a time: a few screenfuls, so a year of invoices never waits on being read whole.
constexpr int kFilasPagina = 200;

QString TituloHistorico() { return PrimeraConfiguracion().NombreEstablecimiento; }
QString Monto(Moneda m) { return DetalleFactura::Monto(m); }

// The account of a historic invoice as its detail names it.
QString NombreMesa(const QString& mesa) {
    // Only counter and delivery accounts get a number of their own kind; whatever else
    // TipoDeCuenta returns is shown as "Mesa " with the id unchanged.
    switch (TipoDeCuenta(mesa)) {
    case TipoCuenta::Mostrador: return QStringLiteral("MOSTRADOR # ") + QString::number(NumeroEnSuTipo(mesa));
    case TipoCuenta::Domicilio: return QStringLiteral("DOMICILIO # ") + QString::number(NumeroEnSuTipo(mesa));
    default: return QStringLiteral("Mesa ") + mesa;
    }
}

} // namespace

// The constructor does not check this right, so whoever opens the window has to ask here first.
bool DialogHistoricoFacturas::PuedeAbrir() { return DerechosPantalla::Exigir({"Historico de Facturas"}); }

// The chooser is kept in the facturas namespace, not in this window, so installing one affects
// other callers of facturas::ElegirCliente too.
void DialogHistoricoFacturas::InstalarElegirCliente(std::function<int(QWidget*)> elegir) {
    facturas::InstalarElegirCliente(std::move(elegir));
}

DialogHistoricoFacturas::DialogHistoricoFacturas(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogHistoricoFacturas);
    setWindowTitle(QStringLiteral("Historico de Facturacion"));
    controles::IconoPrincipal(this);
    QFont f = font();
    f.setPointSize(11);
    setFont(f);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = f;
    negrita.setBold(true);
    Label1->setFont(negrita);
    dtpFechaInicial = controles::SelectorFecha(this, QStringLiteral("dtpFechaInicial"), controles::kFechaConsulta);
    dtpFechaFinal = controles::SelectorFecha(this, QStringLiteral("dtpFechaFinal"), controles::kFechaConsulta);
    // Both boxes start on the day before the working date, or before the computer's date when no
    // working date is set: with a working date of 15/03 they open on 14/03.
    const QDate ayer = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema.addDays(-1) : QDate::currentDate().addDays(-1);
    dtpFechaInicial->setDate(ayer);
    dtpFechaFinal->setDate(ayer);
    cmdConsultar = Boton(this, QStringLiteral("cmdConsultar"), QStringLiteral("Consultar"), 4);
    auto* ayuda = new QLabel(QStringLiteral("Selecciona un rango de fechas y da clic en consultar para obtener la lista de "
                                            "facturas de la fecha seleccionada"),
                             this);
    ayuda->setWordWrap(true);
    mfgFacturas = new FlexGridReport(this);
    mfgFacturas->setObjectName(QStringLiteral("mfgFacturas"));
    lblDesdeHasta = new QLabel(QStringLiteral("Factura XXXX desde XXXX hasta"), this);
    lblDesdeHasta->setObjectName(QStringLiteral("lblDesdeHasta"));
    Command1 = Boton(this, QStringLiteral("Command1"), QStringLiteral("<<"), 9);
    Command2 = Boton(this, QStringLiteral("Command2"), QStringLiteral("<"), 9);
    Command3 = Boton(this, QStringLiteral("Command3"), QStringLiteral(">"), 9);
    Command4 = Boton(this, QStringLiteral("Command4"), QStringLiteral(">>"), 9);
    auto* buscar = new QGroupBox(QStringLiteral("Buscar Factura Numero"), this);
    txtBuscaFactura = new QLineEdit(buscar);
    txtBuscaFactura->setObjectName(QStringLiteral("txtBuscaFactura"));
    txtBuscaFactura->setMinimumHeight(44);
    // An invoice number, read by the one rule of typed numbers as the invoice browser's is.
    CajaNumero::Marcar(txtBuscaFactura, LimitesCaptura::ClaseNumero::Conteo, kCampoBuscar, false, LimitesCaptura::kNumeroDocumentoMaximo);
    (new QVBoxLayout(buscar))->addWidget(txtBuscaFactura);
    CommandImprimir = Boton(this, QStringLiteral("CommandImprimir"), QStringLiteral("Imprimir"), 5);
    CommandImprimir->setEnabled(false);  // nothing to reprint until an invoice is shown
    cmdImprimirTodos = Boton(this, QStringLiteral("cmdImprimirTodos"), QStringLiteral("Imprimir Todas"), 5);

    lblFecha = new QLabel(this);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    lblNFactura = new QLabel(this);
    lblNFactura->setObjectName(QStringLiteral("lblNFactura"));
    lblNFactura->setFont(negrita);
    lblNMesa = new QLabel(this);
    lblNMesa->setObjectName(QStringLiteral("lblNMesa"));
    msgListaProductos = facturas::Rejilla(this, QStringLiteral("msgListaProductos"), 3);
    msgMediosPago = facturas::Rejilla(this, QStringLiteral("msgMediosPago"), 2);
    msgImpuestos = facturas::Rejilla(this, QStringLiteral("msgImpuestos"), 2);
    msgDetalles = facturas::Rejilla(this, QStringLiteral("msgDetalles"), 2);
    auto* cliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    cliente->setObjectName(QStringLiteral("frmDatosCliente"));
    lblNombreCliente = new QLabel(cliente);
    lblNombreCliente->setObjectName(QStringLiteral("lblNombreCliente"));
    lblIdentificacionCliente = new QLabel(cliente);
    lblIdentificacionCliente->setObjectName(QStringLiteral("lblIdentificacionCliente"));
    bntGuardar = Boton(cliente, QStringLiteral("bntGuardar"), QStringLiteral("Asignar Cliente"), 8);
    // Like the reprint button, it stays off until MostrarDetalleFactura has put an invoice on
    // screen, because AsignarCliente needs its number and date.
    bntGuardar->setEnabled(false);
    auto* lc = new QGridLayout(cliente);
    lc->addWidget(new QLabel(QStringLiteral("Identificacion"), cliente), 0, 0);
    lc->addWidget(lblIdentificacionCliente, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Nombre"), cliente), 1, 0);
    lc->addWidget(lblNombreCliente, 1, 1);
    lc->addWidget(bntGuardar, 0, 2, 2, 1);
    lc->setColumnStretch(1, 1);

    auto* fechas = new QGridLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this), 0, 0);
    fechas->addWidget(dtpFechaInicial, 1, 0);
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 1);
    fechas->addWidget(dtpFechaFinal, 1, 1);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(fechas);
    arriba->addWidget(cmdConsultar, 0, Qt::AlignBottom);
    arriba->addWidget(ayuda, 1);
    arriba->addWidget(Label1, 0, Qt::AlignTop);
    auto* pasos = new QHBoxLayout;
    for (auto* b : {Command1, Command2, Command3, Command4}) pasos->addWidget(b);
    pasos->addStretch(1);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(mfgFacturas, 1);
    izquierda->addWidget(lblDesdeHasta);
    izquierda->addLayout(pasos);
    auto* acciones = new QHBoxLayout;
    acciones->addWidget(buscar, 1);
    acciones->addWidget(CommandImprimir);
    acciones->addWidget(cmdImprimirTodos);
    // A touch station has no title bar to leave by.
    auto* cerrar = Boton(this, QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"), 3);
    acciones->addWidget(cerrar);
    connect(cerrar, &BtnGeneral::Click, this, &QWidget::close);
    izquierda->addLayout(acciones);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(new QLabel(QStringLiteral("Factura"), this));
    cabeza->addWidget(lblNFactura);
    cabeza->addWidget(lblNMesa, 1);
    cabeza->addWidget(lblFecha);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(cabeza);
    derecha->addWidget(msgListaProductos, 2);
    derecha->addWidget(msgMediosPago, 2);
    derecha->addWidget(msgImpuestos, 1);
    derecha->addWidget(msgDetalles, 2);
    derecha->addWidget(cliente);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda, 3);
    centro->addLayout(derecha, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(centro, 1);

    // Makes a slot that runs one member method inside the error boundary, under the control's
    // name. The name is held as a bare pointer, so pass only string literals, which outlive the
    // connection.
    const auto accion = [this](const char* nombre, void (DialogHistoricoFacturas::*metodo)()) {
        return [this, nombre, metodo] { LimiteErrores::Ejecutar(kPantallaDialogHistoricoFacturas, QString::fromLatin1(nombre), [&] { (this->*metodo)(); }); };
    };
    connect(cmdConsultar, &BtnGeneral::Click, this, accion("cmdConsultar", &DialogHistoricoFacturas::Consultar));
    connect(Command1, &BtnGeneral::Click, this, accion("Command1", &DialogHistoricoFacturas::Primera));
    connect(Command2, &BtnGeneral::Click, this, accion("Command2", &DialogHistoricoFacturas::Anterior));
    connect(Command3, &BtnGeneral::Click, this, accion("Command3", &DialogHistoricoFacturas::Siguiente));
    connect(Command4, &BtnGeneral::Click, this, accion("Command4", &DialogHistoricoFacturas::Ultima));
    connect(CommandImprimir, &BtnGeneral::Click, this, accion("CommandImprimir", &DialogHistoricoFacturas::Imprimir));
    connect(cmdImprimirTodos, &BtnGeneral::Click, this, accion("cmdImprimirTodos", &DialogHistoricoFacturas::ImprimirTodas));
    connect(bntGuardar, &BtnGeneral::Click, this, accion("bntGuardar", &DialogHistoricoFacturas::AsignarCliente));
    connect(mfgFacturas, &FlexGridReport::ClickFila, this, accion("mfgFacturas_ClickFila", &DialogHistoricoFacturas::ElegirFila));
    connect(mfgFacturas, &FlexGridReport::ImprimirTabla, this, accion("mfgFacturas_Imprimir", &DialogHistoricoFacturas::ImprimirLista));
    // The export writes the whole list, so what is still unread is read first.
    connect(mfgFacturas, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) {
        LimiteErrores::Ejecutar(kPantallaDialogHistoricoFacturas, QStringLiteral("mfgFacturas_NombrarArchivo"), [&] { CompletarLista(); });
        // The name goes back to the grid through the signal's reference argument, so this must
        // stay a direct connection: a queued one could not return it.
        nombre = TituloExportacion();
    });
    // Each scroll only offers a chance to read on; SeguirLista decides whether the view is close
    // enough to the end.
    connect(mfgFacturas, &FlexGridReport::ScrollTabla, this, [this] {
        LimiteErrores::Ejecutar(kPantallaDialogHistoricoFacturas, QStringLiteral("mfgFacturas_Scroll"), [&] { SeguirLista(); });
    });
    // textChanged also fires when the program sets the text, and Buscar relies on that after it
    // removes a leading zero.
    connect(txtBuscaFactura, &QLineEdit::textChanged, this, [this](const QString& t) {
        LimiteErrores::Ejecutar(kPantallaDialogHistoricoFacturas, QStringLiteral("txtBuscaFactura_Change"), [&] { Buscar(t); });
    });
    Label1->setText(TituloHistorico());
    resize(1000, 700);
}

void DialogHistoricoFacturas::Consultar() {
    credito_ = Dao_ConGen().ListaFacturasCredito(dtpFechaInicial->date(), dtpFechaFinal->date());
    CargarFacturasDia(dtpFechaInicial->date(), dtpFechaFinal->date());
}

void DialogHistoricoFacturas::CargarFacturasDia(const QDate& desde, const QDate& hasta) {
    // A new reader starts at the first page of the new range; replacing the pointer drops the
    // previous query's reader and its position.
    paginas_ = std::make_unique<PaginasFacturasDia>(desde, hasta);
    // The range is remembered apart from the date boxes, so Ir keeps looking in the days that were
    // queried even if the user has since changed the boxes.
    desdeLista_ = desde;
    hastaLista_ = hasta.isValid() ? hasta : desde;
    const std::vector<RegFacturaDia> primeras = paginas_->Siguientes(kFilasPagina);
    mfgFacturas->Limpiar();
    // Painting is held back while rows, formats and widths change; the matching Redraw(true) near
    // the end must be reached on the empty path as well.
    mfgFacturas->Redraw(false);
    if (!primeras.empty()) {
        // Row 0 holds the titles, so invoices start at row 1 and rows() <= 1 means an empty list
        // in the methods below.
        mfgFacturas->rows(1);
        mfgFacturas->Cols(7);
        // The account reads by its kind ("MOSTRADOR # 2", never "Mesa" over 1002); its id, which
        // printing and stepping use, rides in a hidden column.
        const QStringList titulos{QStringLiteral("id"),    QStringLiteral("Cuenta"), QStringLiteral("Base"), QStringLiteral("Impuesto"),
                                  QStringLiteral("Total"), QStringLiteral("Fecha"),  QStringLiteral("Mesa")};
        for (int c = 0; c < titulos.size(); ++c) mfgFacturas->TextMatrix(0, c, titulos[c]);
        AgregarFilas(primeras);
        mfgFacturas->FormatoTabla();
        // The list's first row becomes both the lower end for stepping and the current number,
        // which relies on the pages coming in rising order. No detail is shown yet, so the first
        // press of ">" goes to the number after it.
        NumeroFactura = PrimeraFactura = primeras.front().Id;
        // The last number of the list, asked of the database instead of reading the list to its end.
        UltimaFactura = paginas_->Terminado() ? primeras.back().Id : paginas_->UltimaFactura();
        lblDesdeHasta->setText(QStringLiteral("Desde %1 Hasta %2").arg(PrimeraFactura).arg(UltimaFactura));
    } else {
        ModuleMsg::MsgCaja(QStringLiteral("El dia no registra facturas "), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           QStringLiteral("Error de proceso"));
    }
    // Base and tax are shown only under the "Comun" regime. Otherwise their columns shrink to
    // width 0 and the total widens from 1500 to 2500; the cells stay filled either way.
    const bool comun = PrimeraConfiguracion().Regimen == QLatin1String("Comun");
    // The seven columns are set only when there are rows, so the widths are applied after checking
    // that the columns exist.
    if (mfgFacturas->Cols() >= 5) {
        mfgFacturas->ColWidth(0, 750);
        mfgFacturas->ColWidth(1, 1800);
        mfgFacturas->ColWidth(2, comun ? 1500 : 0);
        mfgFacturas->ColWidth(3, comun ? 1500 : 0);
        mfgFacturas->ColWidth(4, comun ? 1500 : 2500);
        mfgFacturas->ColWidth(5, 1500);
        // Width 0 hides the raw account id but keeps it readable by its title, as ElegirFila and
        // ImprimirTodas need.
        if (mfgFacturas->Cols() >= 7) mfgFacturas->ColWidth(6, 0);
    }
    mfgFacturas->Redraw(true);
    ModuleMsg::MsgCaja(QStringLiteral("proceso terminado"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, TituloHistorico());
}

// Each invoice becomes one tab-separated line whose cells must follow the order of the titles in
// CargarFacturasDia. The account goes in twice: as a readable name in the second cell and as its
// raw id in the last, hidden one.
void DialogHistoricoFacturas::AgregarFilas(const std::vector<RegFacturaDia>& filas) {
    for (const auto& r : filas)
        mfgFacturas->AddItem(QStringList{QString::number(r.Id), NombreMesa(r.Mesa), FormatoPesos(r.SubTotal), FormatoPesos(r.Impuesto),
                                         FormatoPesos(r.Total), r.Fecha.toString(kFormatoFecha), r.Mesa}
                                 .join(u'\t'));
}

bool DialogHistoricoFacturas::SeguirLista() {
    // Nothing to follow before the first query, after the last page, or when the list holds only
    // its title row.
    if (!paginas_ || paginas_->Terminado() || mfgFacturas->rows() <= 1) return false;
    // The next page is read once the last screenful of what was read is in view.
    const QScrollBar* barra = mfgFacturas->TablaConsulta()->verticalScrollBar();
    // With a maximum of 170 and a page step of 30, reading waits until the bar reaches 140. A
    // maximum of 0 means that all rows fit without scrolling, so the next page is read at once.
    if (barra->maximum() > 0 && barra->value() < barra->maximum() - barra->pageStep()) return false;
    const std::vector<RegFacturaDia> filas = paginas_->Siguientes(kFilasPagina);
    AgregarFilas(filas);
    return !filas.empty();
}

void DialogHistoricoFacturas::CompletarLista() {
    // Does nothing without a loaded list. Otherwise it reads on in pages of 1000 until the reader
    // is finished: of 2450 invoices, 200 came with the query and the rest follow here as 1000,
    // 1000 and 250.
    if (!paginas_ || mfgFacturas->rows() <= 1) return;
    while (!paginas_->Terminado()) AgregarFilas(paginas_->Siguientes(1000));
}

void DialogHistoricoFacturas::ElegirFila() {
    const int fila = mfgFacturas->row();
    bool ok = false;
    // Cells are read by column title, so renaming a title in CargarFacturasDia breaks this lookup.
    // A row whose id is not a number is ignored and leaves the current invoice as it was.
    const long long n = mfgFacturas->TextMatrix(fila, QStringLiteral("id")).trimmed().toLongLong(&ok);
    if (!ok) return;
    NumeroFactura = n;
    MesaFactura = mfgFacturas->TextMatrix(fila, QStringLiteral("Mesa"));
    // Number, account and date must all be set before the detail is loaded, since
    // MostrarDetalleFactura takes them from the fields.
    FechaFactura = QDate::fromString(mfgFacturas->TextMatrix(fila, QStringLiteral("Fecha")), kFormatoFecha);
    lblFecha->setText(FechaFactura.toString(kFormatoFecha));
    MostrarDetalleFactura();
}

void DialogHistoricoFacturas::Ir(long long numero) {
    NumeroFactura = numero;
    // The database is asked, not the grid, so an invoice on a page not yet read is found too.
    // Before any query there is no range, and the empty record leads to the same branch as a
    // number outside it.
    const RegFacturaDia en = paginas_ ? Dao_ConGen().FacturaDeRango(numero, desdeLista_, hastaLista_) : RegFacturaDia{};
    if (!en.Texto.isEmpty()) {
        MesaFactura = en.Mesa;
        FechaFactura = en.Fecha;
    } else {
        // The old account must not stay with the new number: left empty, it is filled in by
        // MostrarDetalleFactura from the invoice it loads.
        MesaFactura.clear();
        FechaFactura = Dao_ConGen().getFechaCuenta(numero);
    }
    MostrarDetalleFactura();
}

void DialogHistoricoFacturas::Buscar(const QString& texto) {
    // The box is searched as it is typed: a box emptied to type anew searches nothing.
    QString sinCero;
    const auto buscado = facturas::NumeroBuscado(kCampoBuscar, texto, &sinCero);
    // setText fires textChanged at once, so Buscar runs again, nested, with the shorter text. For
    // "007" the calls see "007", "07" and "7"; only the innermost has a number and searches, and
    // the outer ones return at the next test.
    if (!sinCero.isEmpty()) txtBuscaFactura->setText(sinCero);
    if (!buscado) return;
    const long long n = *buscado;
    NumeroFactura = n;
    FechaFactura = Dao_ConGen().getFechaCuenta(n);
    // The search does not look in the list, so the account is cleared and left for the detail to
    // find, and the date is the one the history gives for this number.
    MesaFactura.clear();
    MostrarDetalleFactura();
}

// Steps by number, not by row, and wraps: in a list from 100 to 120, "<" at 100 goes to 120 and
// ">" at 120 goes to 100. A number with no invoice still becomes the current one while the screen
// keeps the last invoice shown, so the next press moves past the gap.
void DialogHistoricoFacturas::Anterior() { Ir(NumeroFactura - 1 < PrimeraFactura ? UltimaFactura : NumeroFactura - 1); }
void DialogHistoricoFacturas::Siguiente() { Ir(NumeroFactura + 1 > UltimaFactura ? PrimeraFactura : NumeroFactura + 1); }
void DialogHistoricoFacturas::Ultima() { Ir(UltimaFactura); }

void DialogHistoricoFacturas::Primera() {
    // The first invoice is the lowest number the history holds; from there "<" and ">" walk the
    // numbers up to the last of the list and wrap between the two ends.
    const long long n = Dao_ConGen().PrimeraFacturaHistorico();
    // No positive number means that there is no first invoice to go to; the range and the screen
    // stay as they are.
    if (n <= 0) return;
    // This widens the range beyond the queried list: with a list of 500 to 520 and a history
    // starting at 1, stepping now runs from 1 to 520.
    PrimeraFactura = n;
    // Without a query the upper end is still 0; raising it to n keeps the range valid, with n as
    // both ends.
    UltimaFactura = std::max(UltimaFactura, n);
    Ir(n);
}

void DialogHistoricoFacturas::MostrarDetalleFactura() {
    // Works on a copy, so MesaFactura is left alone if no invoice turns up. The copy is looked at
    // again after the load, when it may name the account.
    QString mesa = MesaFactura;
    RegFactura f = Dao_ConGen().CargarFactura(NumeroFactura, mesa, FechaFactura);
    bool anulada = false;
    // A zero subtotal is taken as a voided or absent invoice, and its content is then sought among
    // the corrections. The record is emptied first so that nothing from the first load mixes with
    // what the corrections give.
    if (f.Subtotal.EsCero()) {
        f = RegFactura{};
        DAO_Correcciones().getCorreccionesFactura(NumeroFactura, true, f);
        anulada = true;
    }
    // An empty account means that neither source had the invoice. Returning before any widget is
    // touched keeps the previous detail whole, and NumeroMostrado still matches it.
    if (f.Mesa.isEmpty()) return;
    // Fills in the account for callers that cleared it: the one left by the load is preferred,
    // then the one in the record. Imprimir uses it later.
    if (MesaFactura.isEmpty()) MesaFactura = mesa.isEmpty() ? f.Mesa : mesa;

    msgListaProductos->setRowCount(0);
    for (const auto& l : f.Lineas) {
        // Lines without a product name are left out only for invoices read from the corrections;
        // on a live invoice they are shown.
        if (anulada && l.NombreProducto.isEmpty()) continue;
        Fila(msgListaProductos, {l.NombreProducto, QString::number(l.Cantidad), Monto(l.Valor)});
    }
    if (f.Descuento > Moneda()) Fila(msgListaProductos, {QStringLiteral("Descuento en ventas"), QString(), Monto(f.Descuento)});

    msgMediosPago->setRowCount(0);
    // Subtotal and tip get their own rows only when a tip was suggested. With a total of 50000 and
    // a tip of 5000 the grid reads 50000, 5000 and 55000 to pay; without a tip only the last row
    // appears.
    if (f.PropinaSugerida > Moneda()) {
        Fila(msgMediosPago, {QStringLiteral("SubTotal"), Monto(f.Total)});
        Fila(msgMediosPago, {QStringLiteral("Propina Sugerida"), Monto(f.PropinaSugerida)});
    }
    Fila(msgMediosPago, {QStringLiteral("Total a Pagar"), Monto(f.Total + f.PropinaSugerida)});
    // A row with one empty cell serves as a spacer between the total and the payments.
    Fila(msgMediosPago, {QString()});
    // The history's record carries its payments by name without a payments total: an invoice
    // with a named payment was paid, and its payments and taxes are shown.
    const bool pagada = !f.PagosVentas.EsCero() || !f.Pagos.empty();
    if (pagada)
        for (const auto& p : f.Pagos) Fila(msgMediosPago, {p.Nombre, Monto(p.Valor)});

    if (pagada) {
        msgImpuestos->setRowCount(0);
        const bool hay = !f.Impuestos.empty();
        // Each tax takes two rows, its base and then its amount. With no taxes the grid is hidden,
        // which leaves its room to the others in the column.
        if (hay)
            for (const auto& i : f.Impuestos) {
                Fila(msgImpuestos, {QStringLiteral("Base ") + i.Impuesto, Monto(i.Base)});
                Fila(msgImpuestos, {i.Impuesto, Monto(i.Valor)});
            }
        msgImpuestos->setVisible(hay);
    }

    msgDetalles->setRowCount(0);
    // The cash rows appear only when cash was received; EfectivoDetalle is the figure shown as
    // change.
    if (f.Efectivo > Moneda()) {
        Fila(msgDetalles, {QStringLiteral("Efectivo Recibido"), Monto(f.Efectivo)});
        Fila(msgDetalles, {QStringLiteral("Cambio Efectivo"), Monto(f.EfectivoDetalle)});
        Fila(msgDetalles, {QString()});
    }
    Fila(msgDetalles, {QStringLiteral("Numero personas"), QString::number(f.Personas)});
    Fila(msgDetalles, {QStringLiteral("Permanencia"), QString::number(f.Permanencia) + QStringLiteral(" min")});

    lblFecha->setText(f.Fecha);
    lblNMesa->setText(NombreMesa(f.Mesa));
    lblNFactura->setText(QString::number(NumeroFactura));
    lblNombreCliente->setText(f.Cliente.Nombre);
    lblIdentificacionCliente->setText(f.Cliente.IdDocumento);
    // Reprint and customer act on the invoice now on screen, by its number and date together.
    NumeroMostrado = NumeroFactura;
    FechaMostrada = FechaFactura;
    CommandImprimir->setEnabled(true);
    bntGuardar->setEnabled(true);
}

void DialogHistoricoFacturas::Imprimir() {
    // The button is off until an invoice is shown, but the method is public, so it makes its own
    // check as well.
    if (NumeroMostrado == 0) return;
    // The invoice is marked before printing starts, so the mark is made whether or not the print
    // job succeeds.
    Dao_ConGen().MarcarFactura(QString::number(NumeroMostrado), FechaMostrada);
    imprimir imp;
    // Number and date come from the invoice on screen, not from NumeroFactura, which may have
    // stepped on to a number that has no invoice.
    QString mesa = MesaFactura, titulo;
    const bool hecho = imp.Factura(NumeroMostrado, mesa, FechaMostrada.toString(kFormatoFecha), titulo, QString());
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
}

void DialogHistoricoFacturas::ImprimirTodas() {
    // The list as it stands at each step: a filter or a new query meanwhile never makes the loop
    // read rows that are gone.
    CompletarLista();
    // The row count is taken after the list is complete, and less the title row. It caps the run,
    // so rows added meanwhile are not printed.
    const int total = mfgFacturas->rows() - 1;
    // Kept off for the whole run, because events are processed inside the loop and a second run
    // must not start within the first.
    cmdImprimirTodos->setEnabled(false);
    imprimir imp;
    bool avisado = false;
    // Two limits apply: the count at the start, and the rows present now, which may have become
    // fewer while events were processed.
    for (int i = 1; i <= total && i < mfgFacturas->rows(); ++i) {
        bool ok = false;
        const long long n = mfgFacturas->TextMatrix(i, QStringLiteral("id")).trimmed().toLongLong(&ok);
        if (!ok) continue;
        QString mesa = mfgFacturas->TextMatrix(i, QStringLiteral("Mesa")), titulo;
        const bool hecho = imp.Factura(n, mesa, mfgFacturas->TextMatrix(i, QStringLiteral("Fecha")), titulo, QString());
        // Only the first failure is told; the loop still tries the remaining invoices, so a
        // printer that is down does not bring up one message per invoice.
        if (!hecho && !avisado) {
            DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
            avisado = true;
        }
        // Lets the window repaint during a long run. Clicks and keys are held back, not discarded:
        // Qt delivers them once events are processed normally again.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The total is counted again at each step, so the caption follows a list that changes
        // during the run.
        cmdImprimirTodos->setCaption(QStringLiteral("Imprime %1/%2").arg(i).arg(mfgFacturas->rows() - 1));
    }
    DocumentosPdf::Avisar(true, {});
    ModuleMsg::MsgCaja(QStringLiteral("Proceso finalizado"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, TituloHistorico());
    cmdImprimirTodos->setCaption(QStringLiteral("Imprimir Todas"));
    cmdImprimirTodos->setEnabled(true);
}

void DialogHistoricoFacturas::ImprimirLista() {
    // The range is checked before the printer object is created, ahead of any printing work.
    RangoConsulta::Exigir(dtpFechaInicial->date(), dtpFechaFinal->date());
    QString desde = dtpFechaInicial->date().toString(kFormatoFecha), hasta = dtpFechaFinal->date().toString(kFormatoFecha);
    imprimir imp;
    // The report is given dates, not grid rows, so it needs no CompletarLista and follows the date
    // boxes as they stand now.
    const bool hecho = imp.RelacionFacturas(SegundaConfiguracion().AgrupacionReporteFacturasMesa, desde, hasta);
    DocumentosPdf::Avisar(hecho, imp.FalloImpresion());
}

QString DialogHistoricoFacturas::TituloExportacion() const {
    const QDate a = dtpFechaInicial->date(), b = dtpFechaFinal->date();
    // A single day is named once, as in "Relación de facturas 05/03/2024"; a range names both
    // ends, as in "Relación de facturas de 01/03/2024 a 05/03/2024".
    if (a == b) return QStringLiteral("Relación de facturas ") + a.toString(kFormatoFecha);
    return QStringLiteral("Relación de facturas de ") + a.toString(kFormatoFecha) + QStringLiteral(" a ") + b.toString(kFormatoFecha);
}

void DialogHistoricoFacturas::AsignarCliente() {
    if (NumeroMostrado == 0) return;
    const int id = facturas::ElegirCliente(this);
    // Zero is the chooser's answer for no customer, such as a cancelled dialog, so the invoice is
    // left untouched and no message is shown.
    if (id <= 0) return;
    // Uses number and date together, since an invoice of the history is identified by both; only a
    // result above zero counts as saved.
    if (Dao_ConGen().setClienteFactura(id, NumeroMostrado, FechaMostrada) > 0) {
        ModuleMsg::MsgCaja(QStringLiteral("Registro de cliente correcto"), IconoMensaje::Informacion, BotonesMensaje::Aceptar, TituloHistorico());
        // The current number may have moved away from the invoice on screen, for example by
        // stepping into a gap. Setting it back makes the reload show the invoice that was just
        // given its customer.
        NumeroFactura = NumeroMostrado;
        FechaFactura = FechaMostrada;
        MostrarDetalleFactura();
    } else {
        ModuleMsg::MsgCaja(QStringLiteral("Hubo un error en el registro de cliente"), IconoMensaje::Error, BotonesMensaje::Aceptar,
                           TituloHistorico());
    }
}
