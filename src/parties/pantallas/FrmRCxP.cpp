/*
 * Lets the user pick a third party, see its pending account, payments and attendance, and register
 * a credit or a debit on that account. The usual path is ElegirTercero, which sets idTercero_ and
 * loads the lists, then ElegirDireccion for the sign, ElegirTipo for cash, cheque or note, and
 * Grabar, which goes through ValidarConcepto to RegistrarCuenta. PrepararRegistro rebuilds valor_,
 * concepto_ and the static TipoRegistro() from the boxes, both when a direction is clicked and
 * again before saving. LimpiarPantalla brings the screen back to having no third party, and
 * ReglaBotonesGrabar shows the two save buttons once the entry is complete.
 */
#include "FrmRCxP.h"

#include "LogicaCuentasTerceros.h"
#include "controls/EncuadreVentana.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "controls/CajaNumero.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/MediosPago.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "parties/DAO_CxPg.h"
#include "parties/DAO_Terceros.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"
#include "session/clsUsuario.h"
#include "staff/DAO_Program.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStringList>

using namespace CuentasTerceros;

namespace {
// Serves both as the window's object name and as the screen name given to LimiteErrores with each
// handler.
const QString kPantallaFrmRCxP = QStringLiteral("FrmRCxP");
const char* const kDerechoRegistrar = "Registrar Cuentas por Pagar";

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(150, 48);
    return b;
}

// The id given to the group is what checkedId() and idClicked later report, so the numbers passed
// by the constructor must match the comparisons in Direccion's callers, ElegirTipo and
// RegistrarCuenta.
QRadioButton* Opcion(QWidget* padre, QButtonGroup* g, int id, const QString& texto, const QString& nombre) {
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(nombre);
    o->setMinimumHeight(44);
    g->addButton(o, id);
    return o;
}

// A colour sample for the legend. A plain label does not paint its Window colour unless
// autoFillBackground is on, and the text is fixed to black so that it does not follow the theme's
// text colour on these backgrounds.
QLabel* Muestra(QWidget* padre, const QString& texto, const QColor& color) {
    auto* l = new QLabel(texto, padre);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Highlight colours of the search box are given red first in the low byte.
quint32 ColorCaja(int r, int g, int b) { return static_cast<quint32>(r + g * 256 + b * 65536); }
}  // namespace

// One value shared by every instance of the screen, empty until a direction is first chosen.
// LimpiarPantalla does not reset it, so it still holds the last type when the next entry begins.
QString& FrmRCxP::TipoRegistro() {
    static QString tipo;
    return tipo;
}

// Guards only the opening; Grabar asks again for the registering right alone.
bool FrmRCxP::PuedeAbrir() { return DerechosPantalla::Exigir({kDerechoRegistrar, "Consultar Cuentas por Pagar"}); }

// Builds the widgets, wires the handlers and ends in the empty state. LimpiarPantalla touches
// nearly every widget, so it can only be called once all of them exist.
FrmRCxP::FrmRCxP(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmRCxP);
    setWindowTitle(QStringLiteral("Control de Terceros"));
    controles::IconoPrincipal(this);

    auto* rotuloBusqueda = new QLabel(QStringLiteral("Escriba aqui el NombreTercero"), this);
    txtNombreTercero = new TextSearch(this);
    txtNombreTercero->setObjectName(QStringLiteral("txtNombreTercero"));
    txtNombreTercero->setCaption(QStringLiteral("Nombre Tercero"));
    txtNombreTercero->TextBuscar->setMinimumHeight(44);
    txtNombreTercero->setMinimumSize(300, 46);
    TextValor = new TextValidador(this);
    TextValor->setObjectName(QStringLiteral("TextValor"));
    TextValor->setCaption(QStringLiteral("Valor"));
    TextValor->setTipo(1);
    TextValor->TextPrincipal->setMinimumHeight(44);
    CajaNumero::Marcar(TextValor, LimitesCaptura::ClaseNumero::Valor, QStringLiteral("Valor"), true);
    TextValor->setMinimumSize(300, 46);
    auto* rotuloValor = new QLabel(QStringLiteral("Valor"), this);
    LabelConcepto = new QLabel(QStringLiteral("Concepto"), this);
    TextConcepto = new QLineEdit(this);
    TextConcepto->setObjectName(QStringLiteral("TextConcepto"));
    TextConcepto->setMinimumHeight(44);

    frmSigno = new QGroupBox(this);
    frmSigno->setObjectName(QStringLiteral("frmSigno"));
    MatOp = new QButtonGroup(this);
    auto* signo = new QHBoxLayout(frmSigno);
    // Direction ids: 0 is in favour of the third party (type NC, negative value), 1 is against it
    // (type ND, value as typed).
    signo->addWidget(Opcion(frmSigno, MatOp, 0, QStringLiteral("A Favor del Tercero"), QStringLiteral("MatOp0")));
    signo->addWidget(Opcion(frmSigno, MatOp, 1, QStringLiteral("En Contra del Tercero"), QStringLiteral("MatOp1")));

    FrameOpcionesCredito = new QGroupBox(this);
    FrameOpcionesCredito->setObjectName(QStringLiteral("FrameOpcionesCredito"));
    MatOp1 = new QButtonGroup(this);
    auto* tipo = new QHBoxLayout(FrameOpcionesCredito);
    // Type ids: 0 cash, 1 cheque, 2 note. Cash and cheque replace the NC or ND type on saving; the
    // note keeps it.
    tipo->addWidget(Opcion(FrameOpcionesCredito, MatOp1, 0, medios::kEfectivo, QStringLiteral("MatOp1_0")));
    tipo->addWidget(Opcion(FrameOpcionesCredito, MatOp1, 1, medios::kCheque, QStringLiteral("MatOp1_1")));
    // Kept in a member because ElegirDireccion changes its caption and CargarCodigosContables
    // reads that caption back.
    opNota = Opcion(FrameOpcionesCredito, MatOp1, 2, QStringLiteral("Nota"), QStringLiteral("MatOp1_2"));
    tipo->addWidget(opNota);

    LabelInformaciconCredito = new QLabel(this);
    LabelInformaciconCredito->setObjectName(QStringLiteral("LabelInformaciconCredito"));
    LabelInformaciconCredito->setWordWrap(true);
    LabelInformaciconCredito->setMinimumHeight(40);

    FramePagos = new QGroupBox(QStringLiteral("Ultimos Pagos"), this);
    FramePagos->setObjectName(QStringLiteral("FramePagos"));
    // This table has two uses: CargarPagos fills it with four columns of payments, and
    // CargarCodigosContables replaces them with two columns of concepts when a note is chosen.
    ListaPagos = new QTableWidget(FramePagos);
    ListaPagos->setObjectName(QStringLiteral("ListaPagos"));
    ListaPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaPagos->verticalHeader()->hide();
    ListaPagos->verticalHeader()->setDefaultSectionSize(40);
    (new QVBoxLayout(FramePagos))->addWidget(ListaPagos);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    msgDetalleCuenta = new FlexGridReport(SSTab1);
    msgDetalleCuenta->setObjectName(QStringLiteral("msgDetalleCuenta"));
    fgrAsistencia = new FlexGridReport(SSTab1);
    fgrAsistencia->setObjectName(QStringLiteral("fgrAsistencia"));
    SSTab1->addTab(msgDetalleCuenta, QStringLiteral("Cuenta Tercero"));
    SSTab1->addTab(fgrAsistencia, QStringLiteral("Control de Asistencia"));

    Command1 = Boton(this, "Command1", QStringLiteral("Grabar y Salir"));
    Command2 = Boton(this, "Command2", QStringLiteral("Grabar y Seguir"));
    Command3 = Boton(this, "Command3", QStringLiteral("Borrar y Salir"));
    Command4 = Boton(this, "Command4", QStringLiteral("Borrrar y Seguir"));

    auto* leyenda = new QHBoxLayout;
    leyenda->addWidget(Muestra(this, QStringLiteral("Proveedor Interno"), QColor(255, 128, 128)));
    leyenda->addWidget(Muestra(this, QStringLiteral("Proveedor Externo"), Qt::white));
    leyenda->addWidget(Muestra(this, QStringLiteral("Cliente"), QColor(192, 192, 255)));

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(rotuloBusqueda);
    izquierda->addWidget(txtNombreTercero);
    izquierda->addWidget(rotuloValor);
    izquierda->addWidget(TextValor);
    izquierda->addWidget(LabelConcepto);
    izquierda->addWidget(TextConcepto);
    izquierda->addWidget(frmSigno);
    izquierda->addWidget(FrameOpcionesCredito);
    izquierda->addWidget(LabelInformaciconCredito);
    izquierda->addWidget(FramePagos, 1);
    izquierda->addLayout(leyenda);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda, 2);
    centro->addWidget(SSTab1, 3);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) botones->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(centro, 1);
    l->addLayout(botones);

    // The search over every third party, name or document, ten of each kind.
    txtNombreTercero->CargarConsulta(DAO_Terceros::ListaNombreSql(true, 10));
    txtNombreTercero->setColumnaFiltro(2);
    txtNombreTercero->setColumnaFiltro(1);
    txtNombreTercero->setColWidth(1, 1500);
    txtNombreTercero->setColWidth(2, 3000);
    // Width 0 hides a column but its data still arrives with the picked row: ElegirTercero takes
    // the id from column 0, and the highlight rules below test columns 3 and 4.
    for (int c : {0, 3, 4, 5, 6, 7}) txtNombreTercero->setColWidth(c, 0);
    txtNombreTercero->setNumeroResultados(8);
    // These colours repeat the legend's samples and must be changed together with them.
    // ColorCaja(255, 128, 128) gives 255 + 32768 + 8388608 = 8421631, which is 0x8080FF with red
    // in the low byte, the reverse of the order QColor's hexadecimal names use.
    txtNombreTercero->setResaltarIgualQue(3, QStringLiteral("INTERNO"), ColorCaja(255, 128, 128));
    txtNombreTercero->setResaltarIgualQue(3, QStringLiteral("EXTERNO"), 0xFFFFFF);
    txtNombreTercero->setResaltarIgualQue(4, QStringLiteral("1"), ColorCaja(192, 192, 255));

    // Wraps a handler together with the screen's name and its own, so that LimiteErrores knows
    // which action was running. The generic parameter lets handlers with and without arguments
    // share it.
    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmRCxP, QString::fromLatin1(nombre), f); };
    connect(txtNombreTercero, &TextSearch::SelectOption, this,
            accion("txtNombreTercero_SelectOption", [this](const QStringList& f) { ElegirTercero(f); }));
    connect(TextValor, &TextValidador::Change, this, accion("TextValor_Change", [this] { CambioValor(); }));
    connect(TextConcepto, &QLineEdit::textChanged, this, accion("TextConcepto_Change", [this] { CambioConcepto(); }));
    // idClicked reports clicks and not changes made by setChecked, so DesmarcarGrupo can clear a
    // group without running ElegirDireccion or ElegirTipo.
    connect(MatOp, &QButtonGroup::idClicked, this, accion("MatOp_Click", [this](int i) { ElegirDireccion(i); }));
    connect(MatOp1, &QButtonGroup::idClicked, this, accion("MatOp1_Click", [this](int i) { ElegirTipo(i); }));
    connect(ListaPagos, &QTableWidget::cellClicked, this, accion("ListaPagos_Click", [this](int f) { PulsarListaPagos(f); }));
    // The grid passes the name by reference and the handler fills it in, so the connection has to
    // stay direct. For a third party called X the result is "Estado de Cuenta X".
    connect(msgDetalleCuenta, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = QStringLiteral("Estado de Cuenta ") + txtNombreTercero->Text(); });
    connect(Command1, &QPushButton::clicked, this, accion("Command1_Click", [this] { Grabar(true); }));
    connect(Command2, &QPushButton::clicked, this, accion("Command2_Click", [this] { Grabar(false); }));
    connect(Command3, &QPushButton::clicked, this, accion("Command3_Click", [this] {
                LimpiarPantalla();
                close();
            }));
    connect(Command4, &QPushButton::clicked, this, accion("Command4_Click", [this] { LimpiarPantalla(); }));

    FrameOpcionesCredito->hide();
    LimpiarPantalla();
    resize(1000, 700);
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

// Opening starts from an empty screen. (A message box of the screen itself must not discard
// the entry in progress, so a return from it is no reason to clear.)
void FrmRCxP::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and keeps the entry. A show made by the program clears it.
    if (!e->spontaneous()) LimiteErrores::Ejecutar(kPantallaFrmRCxP, QStringLiteral("Form_Activate"), [this] { LimpiarPantalla(); });
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the loop and then restored. Afterwards checkedId() returns -1.
void FrmRCxP::DesmarcarGrupo(QButtonGroup* g) {
    g->setExclusive(false);
    for (auto* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
}

// Returns 0 or 1 as numbered in the constructor, or -1 while neither option is checked, as after
// LimpiarPantalla.
int FrmRCxP::Direccion() const { return MatOp->checkedId(); }

void FrmRCxP::LimpiarPantalla() {
    // While this flag is up, CambioValor and CambioConcepto return at once, so emptying the boxes
    // is not taken for typing that would show fields and enable the save buttons.
    cargando_ = true;
    txtNombreTercero->Limpiar();
    // The inner box's signals are held back while its text is set from code, so the change does
    // not reach whoever listens to typing in it. ElegirTercero does the same.
    txtNombreTercero->TextBuscar->blockSignals(true);
    txtNombreTercero->setText(QString());
    txtNombreTercero->TextBuscar->blockSignals(false);
    // ElegirTercero locks the search once a third party is taken; this is where it is opened
    // again.
    txtNombreTercero->setEnabled(true);
    TextConcepto->clear();
    TextValor->hide();
    TextValor->setText(QString());
    cargando_ = false;
    DesmarcarGrupo(MatOp);
    frmSigno->hide();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    LabelInformaciconCredito->clear();
    fgrAsistencia->Limpiar();
    fgrAsistencia->rows(1);
    msgDetalleCuenta->Limpiar();
    msgDetalleCuenta->rows(1);
    // Takes away the background that CargarEstadoCuenta may have set according to the last
    // balance.
    msgDetalleCuenta->BackColor(QApplication::palette().color(QPalette::Button));
    nombrePagos_.clear();
    // 0 means that no third party is chosen, and Grabar refuses to save in that state.
    idTercero_ = 0;
    saldo_ = Moneda();
    FrameOpcionesCredito->hide();
    // Has to follow the clearing of the concept: with that box empty the rule fails and both save
    // buttons are hidden.
    ReglaBotonesGrabar();
    txtNombreTercero->TextBuscar->setFocus();
}

// The save buttons are visible only with a value, a type and a concept. A complete entry also
// enables them, while an incomplete one only hides them and leaves their enabled state alone.
void FrmRCxP::ReglaBotonesGrabar() {
    const bool completo = !TextValor->Text().isEmpty() && !TipoRegistro().isEmpty() && !TextConcepto->text().isEmpty();
    Command1->setVisible(completo);
    Command2->setVisible(completo);
    if (completo) {
        Command1->setEnabled(true);
        Command2->setEnabled(true);
    }
}

// The picked row brings the id in column 0 and the name in column 2. The id must be set before
// CargarEstadoCuenta, and the name must be in the search box before CargarAsistencia and
// CargarPagos, which look up by that text.
void FrmRCxP::ElegirTercero(const QStringList& fila) {
    // The box is disabled once a third party is taken, so a further selection is ignored until
    // LimpiarPantalla.
    if (!txtNombreTercero->isEnabled()) return;
    txtNombreTercero->TextBuscar->blockSignals(true);
    txtNombreTercero->setText(fila.value(2));
    txtNombreTercero->TextBuscar->blockSignals(false);
    txtNombreTercero->Limpiar();
    // A missing or non-numeric id becomes 0, the same as no third party.
    idTercero_ = fila.value(0).trimmed().toInt();
    // Users may not post to their own account. The test against 0 keeps an unreadable id from
    // matching a session whose id is also 0. On refusal the search stays enabled, so another third
    // party can be picked.
    if (idTercero_ != 0 && idTercero_ == UsuarioSesion().id) {
        ModuleMsg::MsgCaja(QStringLiteral("No se puede anotar una cuenta a si mismo"), IconoMensaje::Informacion,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        idTercero_ = 0;
        return;
    }
    CargarEstadoCuenta();
    txtNombreTercero->setEnabled(false);
    TextValor->show();
    CargarAsistencia();
    TextValor->TextPrincipal->setFocus();
    CargarPagos();
    ReglaBotonesGrabar();
    frmSigno->show();
}

void FrmRCxP::CambioValor() {
    if (cargando_) return;
    TextConcepto->show();
    LabelConcepto->show();
    frmSigno->show();
}

// Only enables the buttons; whether they are visible is left to ReglaBotonesGrabar and
// ElegirDireccion.
void FrmRCxP::CambioConcepto() {
    if (cargando_) return;
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

// Rebuilds the entry from the boxes and the checked direction. Both fields are emptied first, so
// an id that is 0 or no longer found leaves valor_ at zero, which Grabar refuses.
void FrmRCxP::PrepararRegistro() {
    concepto_.clear();
    valor_ = Moneda();
    // The party is the one picked from the list, by its id: names need not be unique.
    const RegTercero t = idTercero_ > 0 ? DAO_Terceros().getTercero(idTercero_) : RegTercero{};
    if (t.IdTercero > 0) {
        nombreTercero_ = t.Nombre;
        concepto_ = TextConcepto->text();
        // Text that cannot be read as a value counts as zero here.
        valor_ = LeerValor(TextValor->Text()).value_or(Moneda());
    }
    // Sets the type back to the note of the direction on every call, which is why RegistrarCuenta
    // must apply cash or cheque afterwards.
    if (Direccion() == 0) TipoRegistro() = QStringLiteral("NC");
    if (Direccion() == 1) TipoRegistro() = QStringLiteral("ND");
    // An entry in favour of the third party is negative, the same sign as a balance the house
    // owes. Typing 50000 gives -50000 with direction 0 and 50000 with direction 1.
    if (Direccion() == 0) valor_ = -valor_;
}

// Fixes the direction and asks for the type again. The explanatory text uses the name and concept
// as they stand at the click; later typing does not update it.
void FrmRCxP::ElegirDireccion(int indice) {
    PrepararRegistro();
    FrameOpcionesCredito->show();
    // A type picked for the other direction is dropped, since the note's caption and its list of
    // concepts depend on the direction.
    DesmarcarGrupo(MatOp1);
    const QString detalle = nombreTercero_ + QStringLiteral("   ") + concepto_ + QStringLiteral("  OjO  ");
    if (indice == 0) {
        opNota->setText(QStringLiteral("Nota Credito"));
        TipoRegistro() = QStringLiteral("NC");
        LabelInformaciconCredito->setText(QStringLiteral("El Establecimento Sumara la cuenta de ") + detalle);
    } else {
        opNota->setText(QStringLiteral("Nota Debito"));
        TipoRegistro() = QStringLiteral("ND");
        LabelInformaciconCredito->setText(QStringLiteral("El Establecimiento Restara a la cuenta de ") + detalle);
    }
    TextConcepto->show();
    LabelConcepto->show();
    // Read again because PrepararRegistro leaves the concept empty when it finds no third party.
    concepto_ = TextConcepto->text();
    Command1->show();
    Command2->show();
    // Shown but disabled: picking cash or cheque, editing the concept or choosing a note's concept
    // enables them.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
}

void FrmRCxP::ElegirTipo(int indice) {
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    // A note asks for an accounting concept, so the buttons are disabled again until a row is
    // picked from the list or the concept is edited.
    if (indice == 2) {
        CargarCodigosContables();
        Command1->setEnabled(false);
        Command2->setEnabled(false);
    } else {
        LabelInformaciconCredito->clear();
    }
    TextValor->TextPrincipal->setFocus();
}

void FrmRCxP::CargarCodigosContables() {
    // The caption written by ElegirDireccion decides between the debit and the credit concepts, so
    // the two literals must stay identical.
    const auto& conceptos = ConceptosNota(opNota->text() == QStringLiteral("Nota Debito"));
    // clear() empties cells and headings but keeps the table's size, so the column and row counts
    // are set again and the headings written after it.
    ListaPagos->clear();
    ListaPagos->setColumnCount(2);
    ListaPagos->setRowCount(0);
    ListaPagos->setHorizontalHeaderLabels({QStringLiteral("Concepto"), QStringLiteral(" Codigo ")});
    for (const auto& c : conceptos) {
        const int r = ListaPagos->rowCount();
        ListaPagos->insertRow(r);
        ListaPagos->setItem(r, 0, new QTableWidgetItem(c.Concepto));
        ListaPagos->setItem(r, 1, new QTableWidgetItem(c.Codigo));
    }
    ListaPagos->resizeColumnsToContents();
    LabelInformaciconCredito->setText(QStringLiteral("Escoja el Codigo\r\ncontable --->"));
}

// Starting from an empty concept, picking A and then B leaves "B  A  " in the box.
void FrmRCxP::PulsarListaPagos(int fila) {
    if (ListaPagos->columnCount() < 2 || fila < 0 || fila >= ListaPagos->rowCount()) return;
    const QTableWidgetItem* celda = ListaPagos->item(fila, 0);
    // Each picked concept goes in front of what the concept already says.
    TextConcepto->setText((celda ? celda->text() : QString()) + QStringLiteral("  ") + TextConcepto->text());
    concepto_ = TextConcepto->text();
    // Enables the buttons that ElegirTipo disabled for a note, provided that a value has been
    // typed as well.
    ReglaBotonesGrabar();
    TextValor->TextPrincipal->setFocus();
}

// Both save buttons end here; salir decides between closing and starting another entry. The early
// returns leave the boxes as they are so that the user can correct them.
void FrmRCxP::Grabar(bool salir) {
    // The right is the session user's at the moment of the registration.
    if (!DerechosPantalla::Exigir({kDerechoRegistrar})) return;
    // No value, or a value of 0, is asked for again; anything else is read by the one bound rule.
    const auto valor = LeerValor(TextValor->Text());
    if (TextValor->Text().trimmed().isEmpty() || (valor && valor->EsCero())) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe Agregar un valor de registro"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        TextValor->TextPrincipal->setFocus();
        return;
    }
    // The one bound rule: an advance or a note moves the account and the till, never beyond it.
    CajaNumero::LeerValor(TextValor);
    // The value, concept or direction may have changed since the option was clicked, so the entry
    // is rebuilt before anything is tested or written.
    PrepararRegistro();
    if (idTercero_ <= 0 || valor_.EsCero()) {
        // Only a third party picked from the list can carry an entry.
        ModuleMsg::MsgCaja(QStringLiteral("Debe escoger el tercero de la lista"), IconoMensaje::Advertencia,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    // Compares the entry with saldo_ as CargarEstadoCuenta last read it. Only an entry that would
    // bring the account to zero needs confirmation, and any answer other than Si writes nothing.
    if (!DejaEnCero(valor_, saldo_)) {
        ValidarConcepto();
    } else if (ModuleMsg::MsgCaja(QStringLiteral("       El Saldo de este tercero sera CERO despues de esta accion       \r\n"
                                                 "       Oprima Si  y conservara  todos los registros  historicos? \r\n"
                                                 "De lo contrario realice esta operacion por consulta de Terceros Gracias "),
                                  IconoMensaje::Pregunta, BotonesMensaje::SiNo,
                                  QStringLiteral("Interrogante")) == RespuestaMensaje::Si) {
        ValidarConcepto();
    }
    // Also reached when the question was declined or the concept was empty: the entry is given up
    // in those cases too.
    if (salir)
        close();
    else
        LimpiarPantalla();
}

// The last check before writing. Without a concept nothing is registered and the whole entry is
// cleared, not just the concept.
void FrmRCxP::ValidarConcepto() {
    if (!TextConcepto->text().isEmpty()) {
        RegistrarCuenta();
        return;
    }
    ModuleMsg::MsgCaja(QStringLiteral("Sin Concepto no se puede continuar "), IconoMensaje::Ninguno, BotonesMensaje::Aceptar,
                       PrimeraConfiguracion().NombreEstablecimiento);
    LimpiarPantalla();
}

void FrmRCxP::RegistrarCuenta() {
    // Cash or cheque takes the place of the NC or ND set by PrepararRegistro; with the note option
    // that type stays and is the one registered.
    if (MatOp1->checkedId() == 0) TipoRegistro() = medios::kEfectivo;
    if (MatOp1->checkedId() == 1) TipoRegistro() = medios::kCheque;
    // A second check against posting to one's own account, by name this time; ElegirTercero
    // compares ids.
    if (txtNombreTercero->Text() == UsuarioSesion().Nombre()) {
        ModuleMsg::MsgCaja(QStringLiteral("No puede hacer registros a su misma cuenta"), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
    } else if (Direccion() == 0) {
        // The credit is passed with its negative sign, so 50000 typed in favour goes as -50000.
        // The local copy keeps valor_ unchanged whatever the call does with its argument.
        Moneda v = valor_;
        DAO_CxPg().registrarCredito(idTercero_, UsuarioSesion().Nombre(), v, TextConcepto->text(), TipoRegistro(), QString());
    } else if (Direccion() == 1) {
        Moneda v = valor_;
        DAO_CxPg().RegistrarDebito(idTercero_, UsuarioSesion().Nombre(), v, TextConcepto->text(), TipoRegistro(), QString());
    }
    // saldo_ no longer matches the account once an entry is written, so balance and grid are read
    // again.
    CargarEstadoCuenta();
}

// Fills the account grid and sets saldo_, which Grabar later relies on. It starts with three
// headings for an account without entries and widens to seven columns when there are some.
void FrmRCxP::CargarEstadoCuenta() {
    auto* g = msgDetalleCuenta;
    g->Limpiar();
    g->rows(1);
    g->Cols(3);
    const QStringList vacios{QStringLiteral("Fecha"), QStringLiteral("Detalle"), QStringLiteral("Valor")};
    for (int c = 0; c < vacios.size(); ++c) g->TextMatrix(0, c, vacios[c]);
    saldo_ = Moneda();
    const EstadoCuenta e = LeerEstadoCuenta(idTercero_);
    if (!e.Entradas.empty()) {
        const QStringList titulos{QStringLiteral("idcomanda"), QStringLiteral("idempleado"), QStringLiteral("fecha"),
                                  QStringLiteral("concepto"), QStringLiteral("valor"), QStringLiteral("supervisor"),
                                  QStringLiteral("hora")};
        g->Cols(titulos.size());
        for (int c = 0; c < titulos.size(); ++c) g->TextMatrix(0, c, titulos[c]);
        for (const EntradaPendiente& p : e.Entradas)
            g->AddItem(QStringList{QString::number(p.IdComanda), QString::number(p.IdEmpleado),
                                   p.Fecha.toString(QStringLiteral("dd/MM/yyyy")), p.Concepto, FormatoMoneda(p.Valor, 2),
                                   p.Supervisor, p.Hora}
                           .join(u'\t'));
    }
    saldo_ = e.Saldo;
    QString resumen;
    // A negative balance is owed to the third party, a positive one is owed by it, and zero leaves
    // the caption empty.
    if (saldo_ < Moneda()) resumen = QStringLiteral("Valor a Pagar es ");
    if (Moneda() < saldo_) resumen = QStringLiteral("Valor a Cobrar  es ");
    // FondoSaldo may give no colour, and then the background stays as it was.
    if (const auto fondo = FondoSaldo(saldo_, QColor(0, 255, 0))) g->BackColor(*fondo);
    // The two empty fields skip the id columns, so with entries listed the caption falls under the
    // concept and the balance under the value.
    g->AddItem(QStringList{QString(), QString(), QStringLiteral("--"), resumen, FormatoPesos(saldo_, 2)}.join(u'\t'));
    ReglaBotonesGrabar();
    g->FormatoTabla();
    // These widths belong to the seven-column layout and hide the two id columns, so they are
    // skipped when there are no entries.
    if (!e.Entradas.empty()) {
        g->ColWidth(0, 0);
        g->ColWidth(1, 0);
        g->ColWidth(2, 1000);
        g->ColWidth(3, 2700);
        g->ColWidth(4, 1500);
    }
}

void FrmRCxP::CargarPagos() {
    ListaPagos->clear();
    ListaPagos->setColumnCount(4);
    ListaPagos->setRowCount(0);
    ListaPagos->setHorizontalHeaderLabels(
        {QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Valor"), QStringLiteral("Fecha Pago")});
    // Payments are looked up by the name in the search box and not by idTercero_.
    nombrePagos_ = txtNombreTercero->Text();
    for (const LineaPagos& linea : AgruparPagos(LeerPagos(nombrePagos_), FechaDeTrabajo().FechaSistema)) {
        const int r = ListaPagos->rowCount();
        ListaPagos->insertRow(r);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(linea.Celdas.value(c));
            // Payment rows take the colour of their block, while total rows keep the default
            // background and so stand out.
            if (!linea.Total) item->setBackground(ColorBloque(linea.Bloque));
            ListaPagos->setItem(r, c, item);
        }
    }
    ListaPagos->resizeColumnsToContents();
    FramePagos->show();
}

// Lists the attendance found under the name in the search box. The grid's alignment and colour
// calls act on the current cell, so row and column are set before each of them.
void FrmRCxP::CargarAsistencia() {
    auto* g = fgrAsistencia;
    g->Col(0);
    g->Limpiar();
    g->rows(1);
    g->Cols(6);
    const QStringList titulos{QStringLiteral("Fecha"), QStringLiteral("Entrada"), QStringLiteral("Salida"),
                              QStringLiteral("Perma\r\nnencia"), QStringLiteral("Acce\r\nsos"), QStringLiteral("Nº")};
    for (int c = 0; c < titulos.size(); ++c) g->TextMatrix(0, c, titulos[c]);
    const auto filas = FilasAsistencia(DAO_Program().getAsistenciaIndividual(txtNombreTercero->Text()));
    for (const FilaAsistencia& f : filas) {
        g->AddItem(f.Celdas.join(u'\t'));
        // AddItem appends at the end, so the last index is the row just added.
        const int r = g->rows() - 1;
        g->row(r);
        g->Col(3);
        g->CellAlignment(7);
        g->Col(4);
        g->CellAlignment(4);
        // Sundays are painted yellow from Entrada to Accesos; the date and the number column keep
        // their background.
        if (f.Domingo)
            for (int c = 1; c <= 4; ++c) {
                g->Col(c);
                g->CellBackColor(QColor(255, 255, 0));
            }
        // Moves the current cell back to the first column, where the method also starts.
        g->Col(0);
    }
    g->FormatoTabla();
    // One width for each of the six headings above; adding a column means changing Cols, the
    // headings, this array and the loop bound together.
    const int anchos[] = {1000, 800, 800, 900, 800, 300};
    for (int c = 0; c < 6; ++c) g->ColWidth(c, anchos[c]);
}
