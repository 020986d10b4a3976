/*
 * Records one purchase or expense through a form that opens up step by step. Picking a concept
 * shows the fields and its past movements, an acceptable value brings up the means of payment, and
 * choosing one of these enables the save buttons. Grabar checks the user's rights, gathers the
 * fields into an EntradaRapida and leaves checking and storing to EntradaRapidaCyG.
 * ReiniciarRegistro brings the form back to the choice of a concept after a save or a discard.
 * CodigoConcepto holds the code of the concept picked and must change together with the text of
 * txtConcepto.
 */
#include "FrmCyG.h"

#include "ComunCompras.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/MediosPago.h"
#include "controls/CajaNumero.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "purchases/EntradaRapidaCyG.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmCyG = QStringLiteral("FrmCyG");

QPushButton* BotonCyG(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(170, 48);
    return b;
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// Builds a numeric box. The constructor then marks it through CajaNumero with its kind of number,
// which differs for quantity and value.
TextValidador* Numero(QWidget* padre, const char* nombre, const QString& caption) {
    auto* t = new TextValidador(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setCaption(caption);
    t->setTipo(1);
    t->setMinimumSize(160, 44);
    return t;
}
} // namespace

FrmCyG::FrmCyG(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmCyG);
    setWindowTitle(QStringLiteral("Registro de Compras y Gastos"));
    controles::IconoPrincipal(this);
    txtConcepto = new TextSearch(this);
    txtConcepto->setObjectName(QStringLiteral("txtConcepto"));
    txtConcepto->setCaption(QStringLiteral("Concepto"));
    ComunCompras::Tactil(txtConcepto, 420);
    Label1 = Rotulo(this, "Label1", QStringLiteral("Concepto"));
    Label6 = Rotulo(this, "Label6", QStringLiteral("Detalle"));
    TxtDetalle = new QLineEdit(this);
    TxtDetalle->setObjectName(QStringLiteral("TxtDetalle"));
    TxtDetalle->setMinimumHeight(44);
    txtCantidad = Numero(this, "txtCantidad", QStringLiteral("Cantidad"));
    TxtValor = Numero(this, "TxtValor", QStringLiteral("Valor"));
    // Read by the one rule of typed numbers when saved; a tap opens the number pad.
    CajaNumero::Marcar(txtCantidad, LimitesCaptura::ClaseNumero::Cantidad, EntradaRapidaCyG::kCampoCantidad);
    CajaNumero::Marcar(TxtValor, LimitesCaptura::ClaseNumero::Valor, EntradaRapidaCyG::kCampoValor);
    lblCantidad = Rotulo(this, "lblCantidad", QStringLiteral("Cantidad"));
    lblMedida = Rotulo(this, "lblMedida", QString());
    LblValor = Rotulo(this, "LblValor", QStringLiteral("Valor"));
    frmMediosPago = new QGroupBox(this);
    frmMediosPago->setObjectName(QStringLiteral("frmMediosPago"));
    // The position in MatOp1 is what gets saved: Grabar sends 0 for the first option and 1 for the
    // second.
    MatOp1[0] = new QRadioButton(medios::kEfectivo, frmMediosPago);
    MatOp1[1] = new QRadioButton(medios::kCheque, frmMediosPago);
    auto* medios = new QHBoxLayout(frmMediosPago);
    for (int i = 0; i < 2; ++i) {
        MatOp1[i]->setObjectName(QStringLiteral("MatOp1_%1").arg(i));
        MatOp1[i]->setMinimumSize(140, 44);
        // Both can be cleared at a reset: not exclusive by the group, by the click.
        MatOp1[i]->setAutoExclusive(false);
        medios->addWidget(MatOp1[i]);
    }
    frmHistorico = new QGroupBox(QStringLiteral("Historico de Movimientos"), this);
    frmHistorico->setObjectName(QStringLiteral("frmHistorico"));
    msgHistorico = new FlexGridReport(frmHistorico);
    msgHistorico->setObjectName(QStringLiteral("msgHistorico"));
    msgHistorico->setMinimumSize(320, 300);
    (new QVBoxLayout(frmHistorico))->addWidget(msgHistorico);
    CmdGrabarSeguir = BotonCyG(this, "CmdGrabarSeguir", QStringLiteral("Grabar y Seguir"));
    CmdGrabarSalir = BotonCyG(this, "CmdGrabarSalir", QStringLiteral("Grabar y Salir"));
    CmdBorrarSeguir = BotonCyG(this, "CmdBorrarSeguir", QStringLiteral("Borrar y Seguir"));
    CmdBorrarSalir = BotonCyG(this, "CmdBorrarSalir", QStringLiteral("Borrrar y Salir"));
    CmdBorrarSalir->setToolTip(QStringLiteral("Borra los Datos Ingresados sin Grabarlos y Regresa al  Inicio"));

    auto* datos = new QGridLayout;
    datos->addWidget(Label1, 0, 0);
    datos->addWidget(txtConcepto, 0, 1, 1, 3);
    datos->addWidget(Label6, 1, 0);
    datos->addWidget(TxtDetalle, 1, 1, 1, 3);
    datos->addWidget(lblCantidad, 2, 0);
    datos->addWidget(txtCantidad, 2, 1);
    datos->addWidget(lblMedida, 2, 2);
    datos->addWidget(LblValor, 3, 0);
    datos->addWidget(TxtValor, 3, 1);
    datos->addWidget(frmMediosPago, 4, 1, 1, 3);
    datos->setColumnStretch(3, 1);
    auto* botones = new QGridLayout;
    botones->addWidget(CmdGrabarSeguir, 0, 0);
    botones->addWidget(CmdGrabarSalir, 0, 1);
    botones->addWidget(CmdBorrarSeguir, 1, 0);
    botones->addWidget(CmdBorrarSalir, 1, 1);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(datos);
    izquierda->addStretch(1);
    izquierda->addLayout(botones);
    auto* l = new QHBoxLayout(this);
    l->addLayout(izquierda, 3);
    l->addWidget(frmHistorico, 2);

    connect(txtConcepto, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaFrmCyG, QStringLiteral("txtConcepto_SelectOption"), this, &FrmCyG::txtConcepto_SelectOption));
    // A finger that cannot type yet sees every concept under the box.
    connect(txtConcepto, &TextSearch::ClickLupa, this,
            LimiteErrores::Accion(kPantallaFrmCyG, QStringLiteral("txtConcepto_ClickLupa"), this, &FrmCyG::txtConcepto_ClickLupa));
    connect(TxtValor, &TextValidador::Change, this, [this] {
        // The means of payment are offered once the value is one the one rule takes.
        if (CajaNumero::Problema(TxtValor->TextPrincipal, nullptr).isEmpty()) frmMediosPago->show();
    });
    connect(txtCantidad, &TextValidador::Change, this, [this] {
        // Emptying the quantity blocks saving. Typing a new one does not unblock it by itself; a
        // means of payment has to be tapped again.
        if (txtCantidad->Text().isEmpty()) HabilitarGrabar(false);
    });
    for (auto* op : MatOp1)
        connect(op, &QRadioButton::clicked, this, [this, op] {
            // One option at a time, as an option group behaves.
            for (auto* otro : MatOp1)
                if (otro != op) otro->setChecked(false);
            // Without auto-exclusion, a tap on the option already chosen would clear it. Checking
            // it again keeps one option selected.
            op->setChecked(true);
            MatOp1_Click();
        });
    // Turns a method pointer into a slot that runs through LimiteErrores under the handler's name,
    // so the four buttons are connected alike.
    auto accion = [this](const char* nombre, void (FrmCyG::*m)()) {
        return LimiteErrores::Accion(kPantallaFrmCyG, QString::fromLatin1(nombre), [this, m] { (this->*m)(); });
    };
    connect(CmdGrabarSeguir, &QPushButton::clicked, this, accion("CmdGrabarSeguir_Click", &FrmCyG::CmdGrabarSeguir_Click));
    connect(CmdGrabarSalir, &QPushButton::clicked, this, accion("CmdGrabarSalir_Click", &FrmCyG::CmdGrabarSalir_Click));
    connect(CmdBorrarSeguir, &QPushButton::clicked, this, accion("CmdBorrarSeguir_Click", &FrmCyG::CmdBorrarSeguir_Click));
    connect(CmdBorrarSalir, &QPushButton::clicked, this, accion("CmdBorrarSalir_Click", &FrmCyG::CmdBorrarSalir_Click));

    LimiteErrores::Ejecutar(kPantallaFrmCyG, QStringLiteral("Form_Load"), [this] {
        HabilitarGrabar(false);
        auto rs = EntradaRapidaCyG::Conceptos();
        // Eof is asked before the list is loaded, so the hint tells whether there are concepts at
        // all.
        txtConcepto->setCaption(EntradaRapidaCyG::PistaConcepto(!rs.Eof()));
        txtConcepto->CargarRecordSet(rs);
        // Only column 1, the name, is seen and searched. The zero-width columns still reach
        // txtConcepto_SelectOption, which takes the code from column 2.
        for (int c : {0, 2, 3, 4}) txtConcepto->setColWidth(c, 0);
        txtConcepto->setColumnaFiltro(1);
    });
    frmMediosPago->hide();
    ReiniciarRegistro();
    resize(980, 560);
}

// The dialog lives for one call: exec blocks until it closes and then it is destroyed. Each
// opening therefore reads the concepts again and starts empty.
void FrmCyG::AbrirModal(QWidget* padre) {
    FrmCyG d(padre);
    d.exec();
}

void FrmCyG::HabilitarGrabar(bool si) {
    CmdGrabarSeguir->setEnabled(si);
    CmdGrabarSalir->setEnabled(si);
}

// Hides and empties the fields that depend on a concept and unlocks the concept box. It also runs
// at the end of the constructor, so a new window and a discarded entry start from the same state.
void FrmCyG::ReiniciarRegistro() {
    for (TextValidador* t : {txtCantidad, TxtValor}) {
        t->setText(QString());
        t->hide();
    }
    LblValor->hide();
    lblCantidad->hide();
    TxtDetalle->clear();
    TxtDetalle->hide();
    Label6->hide();
    lblMedida->clear();
    lblMedida->hide();
    HabilitarGrabar(false);
    // Undoes the lock set by txtConcepto_SelectOption; without it no second concept could be
    // picked in this window.
    txtConcepto->setEnabled(true);
    txtConcepto->setText(QString());
    msgHistorico->Limpiar();
    // Keeps just the header row of the history.
    msgHistorico->rows(1);
    // setChecked does not raise clicked, so MatOp1_Click does not run and the save buttons stay
    // disabled.
    for (auto* op : MatOp1) op->setChecked(false);
    // Cleared along with the text, so the code of the previous concept cannot go into the next
    // entry.
    CodigoConcepto.clear();
}

void FrmCyG::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The names listed as wide as the line, laid out by now, so a finger hits the row it reads.
    txtConcepto->setColWidth(1, controles::Twips(txtConcepto->TextBuscar->width()));
    txtConcepto->setFocus();
    if (txtConcepto->Text().isEmpty()) HabilitarGrabar(false);
}

// Takes the row picked in the list: position 1 is the name and position 2 the code. A row shorter
// than expected gives empty texts, since value() does not fail on a missing position.
void FrmCyG::txtConcepto_SelectOption(const QStringList& valores) {
    Label6->show();
    ComunCompras::PonerTexto(txtConcepto, valores.value(1));
    // Locked until the next reset, so the name shown, the code kept and the history listed stay
    // those of one concept.
    txtConcepto->setEnabled(false);
    CodigoConcepto = valores.value(2);
    TxtValor->setText(QString());
    TxtValor->show();
    LblValor->show();
    txtCantidad->show();
    lblCantidad->show();
    txtCantidad->setText(QString());
    TxtDetalle->show();
    TxtDetalle->clear();
    TxtDetalle->setFocus();
    lblMedida->show();
    lblMedida->setText(QStringLiteral("Unidad"));
    // The history is looked up by the concept's name, not by its code.
    auto rs = EntradaRapidaCyG::Historico(valores.value(1));
    msgHistorico->CargarTabla(rs);
}

void FrmCyG::txtConcepto_ClickLupa() {
    // A locked concept does not open the list; the user has to discard the entry first.
    if (txtConcepto->isEnabled()) txtConcepto->MostrarLista();
}

// Enables saving from the choice of payment alone. Quantity, value and concept are judged later,
// by the result of Grabar.
void FrmCyG::MatOp1_Click() {
    HabilitarGrabar(false);
    if (MatOp1[0]->isChecked() || MatOp1[1]->isChecked()) HabilitarGrabar(true);
}

// Returns true only when the entry was stored. Any refusal shows its reason and leaves the form
// filled in, so the callers reset it only after true.
bool FrmCyG::Grabar() {
    const QString& titulo = PrimeraConfiguracion().NombreEstablecimiento;
    // The expense takes cash out of the till: the rights of the cash tab that opens this entry,
    // held at the moment of saving.
    if (!DerechosPantalla::Tiene({"Registrar Salidas Efectivo"}) || !DerechosPantalla::Tiene({"Registrar Entregas Efectivo"})) {
        ModuleMsg::MsgCaja(DerechosPantalla::TextoSinDerecho(), IconoMensaje::Advertencia, BotonesMensaje::Aceptar, titulo);
        return false;
    }
    EntradaRapida e;
    e.concepto = txtConcepto->Text();
    e.codigoConcepto = CodigoConcepto;
    // Quantity and value travel as typed text; this form does not convert them.
    e.cantidad = txtCantidad->Text();
    e.valor = TxtValor->Text();
    e.detalle = TxtDetalle->text();
    // -1 stands for no option chosen.
    e.opcionPago = MatOp1[0]->isChecked() ? 0 : (MatOp1[1]->isChecked() ? 1 : -1);
    const ResultadoEntrada r = EntradaRapidaCyG::Grabar(e);
    // The box takes back the detail as the save left it in e, before the message appears and even
    // when the entry is refused.
    TxtDetalle->setText(e.detalle);
    const QString texto = EntradaRapidaCyG::Mensaje(r);
    switch (r) {
    case ResultadoEntrada::Grabada:
        ModuleMsg::MsgCaja(texto, IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
        return true;
    // Every result other than Grabada is a refusal: its own text is shown as a warning and the
    // cursor goes to the quantity for correction.
    default:
        ModuleMsg::MsgCaja(texto, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, titulo);
        txtCantidad->setFocus();
        return false;
    }
}

void FrmCyG::CmdGrabarSeguir_Click() {
    // A refused entry stays on screen with its data; only a stored one clears the form for the
    // next.
    if (!Grabar()) return;
    ReiniciarRegistro();
    txtConcepto->setFocus();
}

void FrmCyG::CmdGrabarSalir_Click() {
    if (!Grabar()) return;
    ReiniciarRegistro();
    close();
}

void FrmCyG::CmdBorrarSeguir_Click() { ReiniciarRegistro(); }

// Discards the entry and closes. The window is disabled first, so further taps reach none of its
// controls; AbrirModal makes a new one each time, so it need not be enabled again.
void FrmCyG::CmdBorrarSalir_Click() {
    ReiniciarRegistro();
    setEnabled(false);
    close();
}
