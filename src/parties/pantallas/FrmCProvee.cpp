/*
 * Shows the third parties with their balances and, once one is clicked, his pending entries, in
 * two frames of one window of which one is visible at a time. ElegirTercero keeps the party in
 * idTercero_ and nombreTercero_, and CargarDetalleCuenta fills the detail and sets saldo_ and
 * nombreDiario_, so both must run before a payment. Paying takes two steps: Pagar swaps the usual
 * buttons for the confirmation, and RegistrarPago stores the payment, prints its voucher and goes
 * back through MostrarLista, which reads the balances again. Button and table handlers run inside
 * LimiteErrores.
 */
#include "FrmCProvee.h"

#include "LogicaCuentasTerceros.h"
#include "controls/EncuadreVentana.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/MediosPago.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/SelectorFecha.h"
#include "parties/DAO_CxPg.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/Dao_Pw.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>

using namespace CuentasTerceros;

namespace {
const QString kPantallaFrmCProvee = QStringLiteral("FrmCProvee");
// One right governs both changes this window can make: paying an account and deleting a party. The
// detail's buttons are enabled by it as well.
const char* const kDerechoPagar = "Registrar Cuentas por Pagar";
const QString kFormatoFechaCProvee = QStringLiteral("dd/MM/yyyy");
const QColor kVerde(128, 255, 128);
// The detail's column of the voucher of each entry.
constexpr int kColumnaRecibo = 7;

QPushButton* BotonCProvee(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(200, 48);
    return b;
}

BtnGeneral* General(QWidget* padre, const char* nombre, int tipo, const QString& texto) {
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setTipo(tipo);
    b->setCaption(texto);
    return b;
}

// The object name is built from the group's own, so the group must be named before its options are
// made: group Opt3 with id 4 gives Opt3_4. The id is also what idClicked and checkedId() hand back
// later, which makes it part of the logic and not only a position.
QRadioButton* Opcion(QWidget* padre, QButtonGroup* g, int id, const QString& texto) {
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(QStringLiteral("%1_%2").arg(g->objectName()).arg(id));
    o->setMinimumHeight(44);
    g->addButton(o, id);
    return o;
}

// A null amount gives an empty cell, so a party without a figure on one side shows a blank there
// and not a formatted zero.
QString Celda(const QVariant& v) { return v.isNull() ? QString() : FormatoPesos(Moneda::DesdeVariant(v), 2); }
}  // namespace

bool FrmCProvee::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Cuentas por Pagar"}); }

// Qt::Window makes this a window of its own even when it has a parent; the parent then only owns
// it. Both frames are built at once and later shown or hidden, so their contents and the chosen
// date live as long as the window.
FrmCProvee::FrmCProvee(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmCProvee);
    setWindowTitle(QStringLiteral("Terceros"));
    controles::IconoPrincipal(this);

    FrameListaClientes = new QWidget(this);
    FrameListaClientes->setObjectName(QStringLiteral("FrameListaClientes"));
    mfgListaTerceros = new FlexGridReport(FrameListaClientes);
    mfgListaTerceros->setObjectName(QStringLiteral("mfgListaTerceros"));
    auto* Frame2 = new QGroupBox(FrameListaClientes);
    Opt3 = new QButtonGroup(this);
    Opt3->setObjectName(QStringLiteral("Opt3"));
    auto* filtros = new QHBoxLayout(Frame2);
    // The ids, not the order on screen, decide what is listed: CargarListaTerceros asks for
    // buttons 0 to 3 by id. Changing a number here without changing it there would list another
    // role.
    filtros->addWidget(Opcion(Frame2, Opt3, 4, QStringLiteral("Todos")));
    filtros->addWidget(Opcion(Frame2, Opt3, 3, QStringLiteral("Empleados")));
    filtros->addWidget(Opcion(Frame2, Opt3, 2, QStringLiteral("Proveedores")));
    filtros->addWidget(Opcion(Frame2, Opt3, 1, QStringLiteral("Clientes")));
    filtros->addWidget(Opcion(Frame2, Opt3, 0, QStringLiteral("Otros")));
    // The list opens whole: a role is chosen to narrow it.
    Opt3->button(4)->setChecked(true);
    auto* lista = new QVBoxLayout(FrameListaClientes);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->addWidget(mfgListaTerceros, 1);
    lista->addWidget(Frame2);

    FrameDatosClientes = new QWidget(this);
    FrameDatosClientes->setObjectName(QStringLiteral("FrameDatosClientes"));
    msgDetalleCuenta = new QTableWidget(FrameDatosClientes);
    msgDetalleCuenta->setObjectName(QStringLiteral("msgDetalleCuenta"));
    msgDetalleCuenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgDetalleCuenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgDetalleCuenta->verticalHeader()->hide();
    msgDetalleCuenta->verticalHeader()->setDefaultSectionSize(40);
    LabelCFecha = new QLabel(QStringLiteral("Fecha Limite"), FrameDatosClientes);
    DTPickerFecha = controles::SelectorFecha(FrameDatosClientes, QStringLiteral("DTPickerFecha"), controles::kFechaConsulta);
    CommandFiltarFecha = BotonCProvee(FrameDatosClientes, "CommandFiltarFecha", QStringLiteral("Filtrar Fecha"));
    cmdReiniciar = General(FrameDatosClientes, "cmdReiniciar", 6, QStringLiteral("Reiniciar"));
    cmdImprimir = General(FrameDatosClientes, "cmdImprimir", 0, QStringLiteral("Imprimir"));
    cmdSalir = General(FrameDatosClientes, "cmdSalir", 3, QStringLiteral("Salir"));
    cmdPagar = General(FrameDatosClientes, "cmdPagar", 2, QStringLiteral("Pagar"));
    Command5 = BotonCProvee(FrameDatosClientes, "Command5", QStringLiteral("Eliminar El Proveedor"));
    Command6 = BotonCProvee(FrameDatosClientes, "Command6", QStringLiteral("Confirmar este pago en Efectivo"));
    Command6->setMinimumWidth(300);
    Frame3 = new QGroupBox(FrameDatosClientes);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    MatOp1 = new QButtonGroup(this);
    MatOp1->setObjectName(QStringLiteral("MatOp1"));
    auto* especies = new QHBoxLayout(Frame3);
    especies->addWidget(Opcion(Frame3, MatOp1, 0, medios::kEfectivo));
    especies->addWidget(Opcion(Frame3, MatOp1, 1, medios::kCheque));
    MatOp1->button(0)->setChecked(true);

    auto* fecha = new QHBoxLayout;
    fecha->addWidget(LabelCFecha);
    fecha->addWidget(DTPickerFecha);
    fecha->addWidget(CommandFiltarFecha);
    fecha->addStretch(1);
    auto* pago = new QHBoxLayout;
    pago->addWidget(Frame3);
    pago->addWidget(Command6);
    pago->addStretch(1);
    auto* botones = new QHBoxLayout;
    // The list type is spelled out because the buttons are of different classes, and a bare braced
    // list of them has no common type the loop could deduce.
    for (QWidget* b : std::initializer_list<QWidget*>{cmdReiniciar, cmdImprimir, cmdPagar, Command5}) botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(cmdSalir);
    auto* detalle = new QVBoxLayout(FrameDatosClientes);
    detalle->setContentsMargins(0, 0, 0, 0);
    detalle->addLayout(fecha);
    detalle->addWidget(msgDetalleCuenta, 1);
    detalle->addLayout(pago);
    detalle->addLayout(botones);

    auto* l = new QVBoxLayout(this);
    l->addWidget(FrameListaClientes, 1);
    l->addWidget(FrameDatosClientes, 1);
    // The window starts on the list. The confirm button and the payment method stay hidden inside
    // the detail until Pagar shows them, so a party's detail opens with no payment under way.
    FrameDatosClientes->hide();
    Command6->hide();
    Frame3->hide();

    // Wraps a handler so that its errors are dealt with under this screen's name and the given
    // action name. The handler may take the signal's arguments, as those of MatOp1 and
    // msgDetalleCuenta do.
    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmCProvee, QString::fromLatin1(nombre), f); };
    connect(Opt3, &QButtonGroup::idClicked, this, accion("Opt3_Click", [this] { CargarListaTerceros(); }));
    connect(mfgListaTerceros, &FlexGridReport::ClickFila, this, accion("mfgListaTerceros_ClickFila", [this] { ElegirTercero(); }));
    connect(mfgListaTerceros, &FlexGridReport::ImprimirTabla, this,
            accion("mfgListaTerceros_ImprimirTabla", [] { imprimir().listaCxPg(); }));
    // The date picker has no handler of its own: a new limit date reaches the detail with this
    // click, which loads the same party again.
    connect(CommandFiltarFecha, &QPushButton::clicked, this,
            accion("CommandFiltarFecha_Click", [this] { CargarDetalleCuenta(idTercero_, nombreTercero_); }));
    // The receipt covers the party up to the date in the picker; after printing the window goes
    // back to the list.
    connect(cmdImprimir, &BtnGeneral::Click, this, accion("cmdImprimir_Click", [this] {
                imprimir().CuentaTercero(idTercero_, nombreTercero_, DTPickerFecha->date().toString(kFormatoFechaCProvee));
                MostrarLista();
            }));
    connect(cmdPagar, &BtnGeneral::Click, this, accion("cmdPagar_Click", [this] { Pagar(); }));
    connect(MatOp1, &QButtonGroup::idClicked, this, accion("MatOp1_Click", [this](int i) { ElegirEspecie(i); }));
    connect(Command6, &QPushButton::clicked, this, accion("Command6_Click", [this] { ConfirmarPago(); }));
    connect(Command5, &QPushButton::clicked, this, accion("Command5_Click", [this] { EliminarProveedor(); }));
    connect(msgDetalleCuenta, &QTableWidget::cellClicked, this,
            accion("msgDetalleCuenta_Click", [this](int f, int c) { PulsarDetalle(f, c); }));
    connect(cmdReiniciar, &BtnGeneral::Click, this, accion("cmdReiniciar_Click", [this] { MostrarLista(); }));
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);

    // The date is set first because the detail reads its limit from the picker; from here on it
    // starts at the system's working date and changes only when the user moves it.
    LimiteErrores::Ejecutar(kPantallaFrmCProvee, QStringLiteral("Form_Load"), [this] {
        CargarFechaTrabajo();
        CargarListaTerceros();
    });
    resize(1000, 700);
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Every showing reads the balances again: other stations may have paid or registered since.
void FrmCProvee::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They are passed over, so only a show() made by the program reads the list again.
    if (!e->spontaneous()) LimiteErrores::Ejecutar(kPantallaFrmCProvee, QStringLiteral("Form_Activate"), [this] { CargarListaTerceros(); });
}

void FrmCProvee::CargarFechaTrabajo() { DTPickerFecha->setDate(FechaDeTrabajo().FechaSistema); }

void FrmCProvee::CargarListaTerceros() {
    msgDetalleCuenta->clear();
    msgDetalleCuenta->setRowCount(0);
    auto* g = mfgListaTerceros;
    g->Limpiar();
    g->rows(1);
    g->Cols(3);
    auto op = [this](int i) { return Opt3->button(i)->isChecked(); };
    auto rs = DAO_CxPg().ListaDeudas(op(1), op(2), op(3), op(0));
    const QStringList titulos{QStringLiteral("IDEMPLEADO"), QStringLiteral("NOMBRE"), QStringLiteral("VALORES"),
                              QStringLiteral("Cuenta Por Cobrar"), QStringLiteral("Cuenta Por Pagar")};
    g->Cols(titulos.size());
    for (int c = 0; c < titulos.size(); ++c) g->TextMatrix(0, c, titulos[c]);
    // AddItem takes a whole row as one text with tabs between the cells, so the order here must
    // match that of titulos.
    for (; !rs.Eof(); rs.MoveNext())
        g->AddItem(QStringList{rs.Texto(QStringLiteral("IDEMPLEADO")), rs.Texto(QStringLiteral("NOMBRE")),
                               Celda(rs.Campo(QStringLiteral("VALORES"))), Celda(rs.Campo(QStringLiteral("Cuenta Por Cobrar"))),
                               Celda(rs.Campo(QStringLiteral("Cuenta Por Pagar")))}
                       .join(u'\t'));
    // These widths are set again after FormatoTabla, and the later values are the ones that stand:
    // the VALORES column gets 1000 here and ends with 1500. The id column is kept almost closed
    // and not removed, because ElegirTercero reads the id from it.
    g->ColWidth(0, 10);
    g->ColWidth(1, 3000);
    for (int c = 2; c < g->Cols(); ++c) g->ColWidth(c, 1000);
    g->FormatoTabla();
    g->ColWidth(0, 10);
    g->ColWidth(1, 3000);
    g->ColWidth(2, 1500);
    // Wide enough for the headings of the two sides.
    for (int c = 3; c <= 4; ++c) g->ColWidth(c, 2100);
    ColorearFilasLista();
}

void FrmCProvee::ColorearFilasLista() {
    // Row 0 holds the headings, so painting starts at 1 and takes every second row: with 5 rows in
    // the grid, rows 1 and 3 turn green. It has to run after the rows are loaded.
    for (int fila = 1; fila < mfgListaTerceros->rows(); fila += 2) mfgListaTerceros->PintarFila(fila, kVerde);
}

// A row whose first cell is no number is ignored, which covers a click on the headings, where that
// cell reads IDEMPLEADO. The party is stored before the detail loads because the filter, print,
// pay and delete buttons all act on idTercero_, not on the grid's current row.
void FrmCProvee::ElegirTercero() {
    const int fila = mfgListaTerceros->row();
    bool ok = false;
    const int id = mfgListaTerceros->TextMatrix(fila, 0).trimmed().toInt(&ok);
    if (!ok) return;
    FrameDatosClientes->show();
    FrameListaClientes->hide();
    idTercero_ = id;
    nombreTercero_ = mfgListaTerceros->TextMatrix(fila, 1);
    CargarDetalleCuenta(idTercero_, nombreTercero_);
}

// Rebuilds the whole detail for one party up to the date in the picker. Besides the table it
// renews saldo_ and nombreDiario_, which Pagar and RegistrarPago use afterwards. clear() drops the
// headings too, so they are set again on each load.
void FrmCProvee::CargarDetalleCuenta(int idtercero, const QString& nombre) {
    auto* g = msgDetalleCuenta;
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(8);
    g->setHorizontalHeaderLabels({QStringLiteral("idcomanda"), QStringLiteral("idempleado"), QStringLiteral("fecha"),
                                  QStringLiteral("concepto"), QStringLiteral("valor"), QStringLiteral("supervisor"),
                                  QStringLiteral("hora"), QString()});
    const EstadoCuenta e = LeerEstadoCuenta(idtercero, DTPickerFecha->date());
    // Appends a row and returns its index, so the caller can align single cells. The table owns
    // the items it is given.
    auto fila = [g](const QStringList& celdas) {
        const int r = g->rowCount();
        g->insertRow(r);
        for (int c = 0; c < celdas.size(); ++c) g->setItem(r, c, new QTableWidgetItem(celdas[c]));
        return r;
    };
    for (const EntradaPendiente& p : e.Entradas) {
        const int r = fila({QString::number(p.IdComanda), QString::number(p.IdEmpleado), p.Fecha.toString(kFormatoFechaCProvee),
                            p.Concepto, FormatoMoneda(p.Valor, 2), p.Supervisor, p.Hora, QStringLiteral("Imprimir")});
        g->item(r, kColumnaRecibo)->setTextAlignment(Qt::AlignCenter);
        g->item(r, 4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    saldo_ = e.Saldo;
    // The figures are divided by 15 to get pixels: 2700 for the concept gives 180. Columns 2 and 7
    // are then fitted to their contents, which replaces the widths given here. The two id columns
    // are hidden but keep their text, since PulsarDetalle reads the entry's id from column 0.
    const int anchos[] = {0, 0, 1000, 2700, 1500, 2500, 1500, 1000};
    for (int c = 0; c < 8; ++c) g->setColumnWidth(c, anchos[c] / 15);
    g->resizeColumnToContents(2);
    g->resizeColumnToContents(kColumnaRecibo);
    g->setColumnHidden(0, true);
    g->setColumnHidden(1, true);
    setWindowTitle(QStringLiteral("Poveedor --> ") + nombre);
    nombreDiario_ = nombre;
    // A balance other than zero gets a closing line of its own. One above Moneda(), say 50000, is
    // labelled as against the supplier and one below it, say -20000, as in his favour. Its id cell
    // is left empty on purpose: that is how PulsarDetalle tells it from an entry.
    if (!saldo_.EsCero()) {
        const QString rotulo = Moneda() < saldo_ ? QStringLiteral("Saldo en contra del Proveedor")
                                                 : QStringLiteral("Saldo a Favor del Proveedor");
        fila({QString(), QString(), QString(), rotulo, FormatoPesos(saldo_, 2), QString(), QString(), QString()});
    }
    if (const auto fondo = FondoSaldo(saldo_, kVerde)) {
        QPalette p = g->palette();
        p.setColor(QPalette::Base, *fondo);
        g->setPalette(p);
    }
    cmdImprimir->setEnabled(true);
    cmdSalir->setEnabled(true);
    // Enabling is only what the user sees; RegistrarPago and EliminarProveedor ask for the right
    // themselves before they change anything.
    const bool puede = DerechosPantalla::Tiene({kDerechoPagar});
    for (QWidget* b : std::initializer_list<QWidget*>{cmdReiniciar, cmdPagar, Command5, Command6}) b->setEnabled(puede);
}

// The way back from the detail for paying, printing, deleting and restarting. It shows the four
// buttons again because Pagar hides them, and reloads the list so that the balances include what
// was just done.
void FrmCProvee::MostrarLista() {
    setWindowTitle(QStringLiteral("Poveedores"));
    for (QWidget* b : std::initializer_list<QWidget*>{cmdReiniciar, cmdImprimir, cmdPagar, Command5}) b->show();
    FrameDatosClientes->hide();
    FrameListaClientes->show();
    CargarListaTerceros();
}

// Changes nothing stored: it only turns the detail into a confirmation. With a zero balance there
// is no cash or cheque to choose, so that box stays hidden, yet confirming is still offered, since
// entries that cancel out can be pending.
void FrmCProvee::Pagar() {
    for (QWidget* b : std::initializer_list<QWidget*>{cmdReiniciar, cmdImprimir, cmdPagar, Command5}) b->hide();
    Frame3->setVisible(!saldo_.EsCero());
    // The choice made in an earlier payment stays checked, so the button's text is brought in line
    // with it here; idClicked fires only on a click.
    ElegirEspecie(MatOp1->checkedId());
    Command6->show();
    Command6->setFocus();
}

void FrmCProvee::ElegirEspecie(int indice) {
    Command6->setText(indice == 1 ? QStringLiteral("Confirmar este pago en Cheque") : QStringLiteral("Confirmar este pago en Efectivo"));
    Command6->setFocus();
}

void FrmCProvee::ConfirmarPago() { RegistrarPago(saldo_); }

void FrmCProvee::RegistrarPago(Moneda) {
    // The right is the session user's at the moment of the payment.
    if (!DerechosPantalla::Exigir({kDerechoPagar})) return;
    // Anything other than button 1 counts as cash, including no button checked, where checkedId()
    // gives -1.
    especie_ = MatOp1->checkedId() == 1 ? medios::kCheque : medios::kEfectivo;
    const QString& titulo = PrimeraConfiguracion().NombreEstablecimiento;
    // No amount is passed. The payment settles what is pending when it runs, and the returned
    // count of entries, not saldo_, tells whether anything was paid.
    const DAO_CxPg::PagoCuenta pago =
        DAO_CxPg().PagarCuentaTercero(idTercero_, nombreDiario_, DTPickerFecha->date(), especie_);
    Command6->hide();
    Frame3->hide();
    if (pago.Entradas == 0) {
        // Nothing was left pending up to that date (another station may have paid it).
        ModuleMsg::MsgCaja(QStringLiteral("No hay cuentas pendientes para pagar hasta la fecha limite"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, titulo);
        MostrarLista();
        return;
    }
    // The voucher is printed once the payment is stored.
    imprimir().RegistroCompra(pago.IdComanCyG, QString());
    ModuleMsg::MsgCaja(QStringLiteral("Registro correcto "), IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
    MostrarLista();
}

// The steps stand in order of cost: the right, then a zero balance, then the user's yes, and only
// then the deletion. The conditions are chained with &&, so EliminarUsuario is not called unless
// the answer was Si, and the closing message needs it to succeed.
void FrmCProvee::EliminarProveedor() {
    if (!DerechosPantalla::Exigir({kDerechoPagar})) return;
    // The balance is read again: entries after the limit date, or written since, count too.
    if (!LeerEstadoCuenta(idTercero_).Saldo.EsCero()) {
        ModuleMsg::MsgCaja(QStringLiteral("No se puede eliminar a un \r\n proveedor con saldo "), IconoMensaje::Error,
                           BotonesMensaje::Aceptar, QStringLiteral("Cuidado"));
    } else if (ModuleMsg::MsgCaja(QStringLiteral("Esta seguro de eliminar el usuario de ") + nombreTercero_,
                                  IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                  PrimeraConfiguracion().NombreEstablecimiento) == RespuestaMensaje::Si &&
               Dao_Pw().EliminarUsuario(idTercero_)) {
        ModuleMsg::MsgCaja(nombreTercero_ + QStringLiteral(" Eliminado "), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           QStringLiteral("Se ha borrado"));
    }
    MostrarLista();
}

// Only the voucher column reacts. The id is read from hidden column 0, and ok stays false both
// when that cell is missing and when its text is no number.
void FrmCProvee::PulsarDetalle(int fila, int columna) {
    if (columna != kColumnaRecibo) return;
    bool ok = false;
    const QTableWidgetItem* celda = msgDetalleCuenta->item(fila, 0);
    const long long id = celda ? celda->text().toLongLong(&ok) : 0;
    // The balance line carries no entry.
    if (!ok) return;
    if (ModuleMsg::MsgCaja(QStringLiteral("Esta seguro que desea imprimir el comprobante de este registro"), IconoMensaje::Pregunta,
                           BotonesMensaje::SiNo, PrimeraConfiguracion().NombreEstablecimiento) != RespuestaMensaje::Si)
        return;
    imprimir().ReciboCxPg(id, QString());
}
