/*
 * Gathers an account type and an id, shows the balance against the sale and settles whether that
 * account pays. The widgets only take input and show figures: logica_ holds the state, and each
 * lookup returns a Consulta that Mostrar paints. The caller sets the amount first, because
 * showEvent passes it to logica_ and empties the fields. Enter, a change of type and the keypad
 * lead to a lookup, while Aceptar and reject end the dialog and leave the outcome in Enlace().
 */
#include "frmPrePago.h"
#include "controls/Comun.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/CodigosTecla.h"
#include "controls/BtnGeneral.h"
#include "controls/EntradaTactil.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "payments/CuentaPrepago.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace {
const QString kPantallaFrmPrePago = QStringLiteral("frmPrePago");
} // namespace

frmPrePago::frmPrePago(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaFrmPrePago);
    setWindowTitle(QStringLiteral("Cliente satelite"));
    controles::IconoPrincipal(this);
    QFont grande = font();
    grande.setPointSizeF(14);
    setFont(grande);

    cmbTipoPrepago = new QComboBox(this);
    cmbTipoPrepago->setObjectName(QStringLiteral("cmbTipoPrepago"));
    // The position of an entry, not its text, is what goes to logica_, so the list must keep the
    // order CuentaPrepago gives it.
    cmbTipoPrepago->addItems(CuentaPrepago::TiposPrepago());
    cmbTipoPrepago->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    txtIdCliente = new TextValidador(this);
    txtIdCliente->setObjectName(QStringLiteral("txtIdCliente"));
    txtIdCliente->setCaption(QStringLiteral("Id Cliente"));
    EntradaTactil::Instalar(txtIdCliente->TextPrincipal);
    lblSaldo = new QLabel(this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    LblValor = new QLabel(this);
    LblValor->setObjectName(QStringLiteral("LblValor"));
    lblDiferencia = new QLabel(this);
    lblDiferencia->setObjectName(QStringLiteral("lblDiferencia"));
    for (QLabel* l : {lblSaldo, LblValor, lblDiferencia}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    teclado_ = new xcKeypad(this);
    teclado_->setObjectName(QStringLiteral("teclado"));
    teclado_->TeclasSinFoco();
    teclado_->setFixedSize(250, 300);
    cmdAceptar = new BtnGeneral(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setTipo(2);
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);

    auto* datos = new QGridLayout;
    const QStringList rotulos{QStringLiteral("Tipo Prepago"), QStringLiteral("Id Cliente"), QStringLiteral("Saldo"),
                              QStringLiteral("Valor a pagar"), QStringLiteral("Diferencia")};
    const QList<QWidget*> campos{cmbTipoPrepago, txtIdCliente, lblSaldo, LblValor, lblDiferencia};
    // Caption i belongs to widget i, so both lists need the same length and order.
    for (int i = 0; i < rotulos.size(); ++i) {
        datos->addWidget(new QLabel(rotulos[i], this), i, 0);
        campos[i]->setMinimumSize(280, 44);
        datos->addWidget(campos[i], i, 1);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    // The five fields take rows 0 to 4, the buttons span both columns of row 5, and the empty row
    // 6 absorbs the spare height.
    datos->addLayout(botones, rotulos.size(), 0, 1, 2);
    datos->setRowStretch(rotulos.size() + 1, 1);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(datos, 1);
    principal->addWidget(teclado_, 0, Qt::AlignTop);

    connect(txtIdCliente, &TextValidador::KeyPress, this, [this](int& tecla) {
        if (tecla == teclas::Enter) {
            tecla = 0;
            Consultar();
        }
    });
    connect(cmbTipoPrepago, &QComboBox::currentIndexChanged, this,
            LimiteErrores::Accion(kPantallaFrmPrePago, QStringLiteral("cmbTipoPrepago_Change"), [this](int) {
                // A change of type looks up again, without messages, when there is what to look up.
                if (!txtIdCliente->TextPrincipal->text().isEmpty() && cmbTipoPrepago->currentIndex() >= 0)
                    Mostrar(logica_.Consultar(cmbTipoPrepago->currentIndex(), txtIdCliente->TextPrincipal->text()));
            }));
    connect(teclado_, &xcKeypad::KeyClick, this, [this](const QVariant& k) { TeclaPad(k); });
    connect(cmdAceptar, &BtnGeneral::Click, this, [this] { Aceptar(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

void frmPrePago::showEvent(QShowEvent* e) {
    // Each showing is a new payment: nothing of an earlier one is kept.
    logica_.Abrir(valorVenta_);
    txtIdCliente->setText(QString());
    // Going back to -1 is a change of index too; blocking the signals keeps the reset from
    // reaching the lookup handler.
    cmbTipoPrepago->blockSignals(true);
    cmbTipoPrepago->setCurrentIndex(-1);
    cmbTipoPrepago->blockSignals(false);
    for (QLabel* l : {lblSaldo, LblValor, lblDiferencia}) l->clear();
    QDialog::showEvent(e);
}

// Escape, the close box and cmdCerrar all arrive here, since the connection to QDialog::reject
// calls the override. Cancelar comes first so that whoever is told of the rejection already finds
// logica_ cancelled.
void frmPrePago::reject() {
    logica_.Cancelar();
    QDialog::reject();
}

// A lookup that brings a message returns before Mostrar, so the labels keep the figures they had.
// The focus goes to the type list when caja names it, and to the id box in any other case.
void frmPrePago::Consultar() {
    LimiteErrores::Ejecutar(kPantallaFrmPrePago, QStringLiteral("txtIdCliente_KeyPress"), [this] {
        const auto c = logica_.Consultar(cmbTipoPrepago->currentIndex(), txtIdCliente->TextPrincipal->text());
        if (!c.mensaje.isEmpty()) {
            ModuleMsg::MsgCaja(c.mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            if (c.caja == QLatin1String("cmbTipoPrepago")) cmbTipoPrepago->setFocus();
            else txtIdCliente->TextPrincipal->setFocus();
            return;
        }
        Mostrar(c);
    });
}

// The colour follows c.suficiente, as logica_ decided it, and is set both ways so that a
// sufficient balance clears the red of an earlier lookup.
void frmPrePago::Mostrar(const LogicaPrePago::Consulta& c) {
    lblSaldo->setText(FormatoPesos(c.saldo, 2));
    LblValor->setText(FormatoPesos(c.valor, 2));
    lblDiferencia->setText(FormatoPesos(c.diferencia, 2));
    lblDiferencia->setStyleSheet(c.suficiente ? QStringLiteral("color: black;") : QStringLiteral("color: rgb(255, 0, 0);"));
}

// Hands over the type and id as they stand now, not those of the last lookup. The dialog closes as
// accepted whenever no error occurred, so the caller must read Enlace() to know whether an account
// pays.
void frmPrePago::Aceptar() {
    const bool ok = LimiteErrores::Ejecutar(kPantallaFrmPrePago, QStringLiteral("cmdAceptar_Click"), [this] {
        logica_.Aceptar(cmbTipoPrepago->currentIndex(), txtIdCliente->TextPrincipal->text());
    });
    // A failed balance read leaves the dialog open, with no account accepted.
    if (!ok) {
        logica_.Cancelar();
        return;
    }
    accept();
}

// Digits arrive as Int and the other keys as text. The pad writes to the id box wherever the focus
// is, "Sign" looks up as Enter does, and keys not listed here do nothing.
void frmPrePago::TeclaPad(const QVariant& tecla) {
    QLineEdit* caja = txtIdCliente->TextPrincipal;
    if (tecla.typeId() == QMetaType::Int) caja->insert(QString::number(tecla.toInt()));
    else if (tecla.toString() == QLatin1String("Clear")) caja->clear();
    else if (tecla.toString() == QLatin1String("Sign")) Consultar();
}
