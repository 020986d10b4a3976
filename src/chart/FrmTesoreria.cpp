/*
 * Captures one cheque, spells its value in words, mirrors the amount into the voucher grid and
 * sends the cheque to the installed printer. Typing a payee rebuilds the third-party list in a
 * side panel, and picking a row writes the payee back with eligiendo_ raised so that this write
 * starts no new search. Enter in the value box completes the bank line, while Girar checks value
 * and date itself before printing. PrepararGiro runs at construction, whenever the window is shown
 * and after a printed cheque, so it must stay repeatable.
 */
#include "FrmTesoreria.h"

#include "DAO_Konta.h"
#include "ImpresoraCheque.h"
#include "LogicaCheque.h"
#include "PantallaContable.h"

#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/Reloj.h"
#include "controls/BtnGeneral.h"
#include "controls/CajaNumero.h"
#include "session/DerechosPantalla.h"
#include "controls/EncuadreVentana.h"
#include "controls/EntradaTactil.h"
#include "reportgrid/FlexGridReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaFrmTesoreria = QStringLiteral("FrmTesoreria");

// Works on a copy of the label's own font, so only size and weight change and the family is kept.
QLabel* Titulo(const QString& texto, int puntos, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setPointSize(puntos);
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// A largo of 0 or less leaves Qt's default limit in place. The object name is set before the touch
// input is installed on the box.
QLineEdit* FrmTesoreria::Caja(const QString& nombre, int largo) {
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setMinimumHeight(40);
    if (largo > 0) c->setMaxLength(largo);
    EntradaTactil::Instalar(c);
    return c;
}

FrmTesoreria::FrmTesoreria(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmTesoreria"));
    setWindowTitle(QStringLiteral("Giro de Cheque"));
    PantallaContable::IconoPrincipal(this);
    QFont letra = font();
    letra.setPointSize(11);
    setFont(letra);

    txtNumero_ = Caja(QStringLiteral("TxtNumero"), 20);
    txtAA_ = Caja(QStringLiteral("TxtAA"), 4);
    txtMM_ = Caja(QStringLiteral("TxtMM"), 2);
    txtDd_ = Caja(QStringLiteral("Txtdd"), 2);
    txtValor_ = Caja(QStringLiteral("TxtValor"), 20);
    txtTercero_ = Caja(QStringLiteral("TxtTercero"), 100);
    // The maximum length also cuts text set by code, so the words shown here stop at 104
    // characters.
    txtLetras_ = Caja(QStringLiteral("TxtLetras"), 104);
    txtLetras_->setReadOnly(true);
    using LimitesCaptura::ClaseNumero;
    CajaNumero::Marcar(txtValor_, ClaseNumero::Valor, QString::fromUtf8(Cheque::kCampoValor));
    CajaNumero::MarcarEntero(txtAA_, QString::fromUtf8(Cheque::kCampoAnio), LimitesCaptura::kAnoMinimo, LimitesCaptura::kAnoMaximo);
    // Month and day are bounded one box at a time, so day 31 with month 2 is within both ranges.
    // Girar therefore passes the three date texts together to ProblemaFecha.
    CajaNumero::MarcarEntero(txtMM_, QString::fromUtf8(Cheque::kCampoMes), 1, 12);
    CajaNumero::MarcarEntero(txtDd_, QString::fromUtf8(Cheque::kCampoDia), 1, 31);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumHeight(40);
    combo1_->addItems(Cheque::Restricciones());

    flexComprobante_ = new FlexGridReport(this);
    flexComprobante_->setObjectName(QStringLiteral("FlexComprobante"));
    flexTerceros_ = new FlexGridReport(this);
    flexTerceros_->setObjectName(QStringLiteral("FleXTerceros"));
    command1_ = PantallaContable::Boton(QStringLiteral("Girar"), QStringLiteral("Command1"), this, 5);

    auto* formulario = new QGridLayout;
    // Grid row counter: the number and the date share row 0, and each increment opens the next
    // row, so a new field goes between two increments.
    int f = 0;
    formulario->addWidget(new QLabel(QStringLiteral("Cheque Nº"), this), f, 0);
    formulario->addWidget(txtNumero_, f, 1);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(new QLabel(QStringLiteral("Año"), this));
    fecha->addWidget(txtAA_);
    fecha->addWidget(new QLabel(QStringLiteral("Mes"), this));
    fecha->addWidget(txtMM_);
    fecha->addWidget(new QLabel(QStringLiteral("Dia"), this));
    fecha->addWidget(txtDd_);
    formulario->addLayout(fecha, f, 2, 1, 2);
    ++f;
    formulario->addWidget(new QLabel(QStringLiteral("Valor"), this), f, 0);
    formulario->addWidget(txtValor_, f, 1);
    formulario->addWidget(new QLabel(QStringLiteral("Restricción"), this), f, 2);
    formulario->addWidget(combo1_, f, 3);
    ++f;
    formulario->addWidget(new QLabel(QStringLiteral("A Favor de:"), this), f, 0);
    formulario->addWidget(txtTercero_, f, 1, 1, 3);
    ++f;
    formulario->addWidget(new QLabel(QStringLiteral("La Suma de:"), this), f, 0);
    formulario->addWidget(txtLetras_, f, 1, 1, 3);
    formulario->setColumnStretch(1, 2);
    formulario->setColumnStretch(3, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Titulo(QStringLiteral("Giro de Cheque"), 16, this));
    izquierda->addLayout(formulario);
    izquierda->addWidget(Titulo(QStringLiteral("Concepto"), 12, this));
    izquierda->addWidget(Titulo(QStringLiteral("Comprobante de Egreso"), 12, this));
    izquierda->addWidget(flexComprobante_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(command1_);
    botones->addWidget(controles::BotonAmpliar(this, this));
    botones->addWidget(controles::BotonCerrar(this, this));
    izquierda->addLayout(botones);

    // The panel starts hidden and takes a third of the width (stretch 1 against 2) once
    // TerceroCambiado shows it.
    panelTerceros_ = new QWidget(this);
    auto* lt = new QVBoxLayout(panelTerceros_);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(flexTerceros_);
    panelTerceros_->setMinimumWidth(300);
    panelTerceros_->hide();

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 2);
    principal->addWidget(panelTerceros_, 1);
    // The chain runs from number to restriction and leaves out the read-only words box, which the
    // code fills.
    setTabOrder(txtNumero_, txtAA_);
    setTabOrder(txtAA_, txtMM_);
    setTabOrder(txtMM_, txtDd_);
    setTabOrder(txtDd_, txtValor_);
    setTabOrder(txtValor_, txtTercero_);
    setTabOrder(txtTercero_, combo1_);
    controles::EncuadrarEnPantalla(this, QSize(1000, 640));

    // The filter catches Enter in the value box before the line edit handles it.
    txtValor_->installEventFilter(this);
    // Keeps the credit cell of the bank line equal to the raw text on each change, before Enter
    // formats it. Row 1 must exist by then, which PrepararGiro ensures by leaving three rows.
    connect(txtValor_, &QLineEdit::textChanged, this, [this](const QString& t) { flexComprobante_->TextMatrix(1, 4, t); });
    connect(txtTercero_, &QLineEdit::textChanged, this,
            LimiteErrores::Accion(kPantallaFrmTesoreria, QStringLiteral("BuscarTerceros"), [this] { TerceroCambiado(); }));
    connect(flexTerceros_, &FlexGridReport::ClickFila, this,
            LimiteErrores::Accion(kPantallaFrmTesoreria, QStringLiteral("FleXTerceros_Click"),
                                  [this] { ElegirTercero(flexTerceros_->FilaActual()); }));
    connect(command1_, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaFrmTesoreria, QStringLiteral("Command1_Click"), [this] { Girar(); }));
    // Comes last because it writes to the boxes, the combo and the grid, which must all have been
    // created.
    PrepararGiro();
}

void FrmTesoreria::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    LimiteErrores::Ejecutar(kPantallaFrmTesoreria, QStringLiteral("Form_Activate"), [this] { PrepararGiro(); });
}

// Both the main Return key and the keypad Enter count. Returning true consumes the key, so the
// line edit does not process it as well; other events go on to the base class.
bool FrmTesoreria::eventFilter(QObject* o, QEvent* e) {
    if (o == txtValor_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            LimiteErrores::Ejecutar(kPantallaFrmTesoreria, QStringLiteral("TxtValor_KeyPress"), [this] { EnterValor(); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmTesoreria::PrepararGiro() {
    // Each cheque starts with no restriction: the one printed is the one shown for it.
    combo1_->setCurrentText(QLatin1String(Cheque::kNinguna));
    // The working date wins over the clock, which is used only when no valid working date is set.
    const QDate hoy = FechaDeTrabajo().FechaSistema.isValid() ? FechaDeTrabajo().FechaSistema : Reloj::Hoy();
    // Day and month are padded to two digits, so 5 March gives "05" and "03".
    txtDd_->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    txtMM_->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    txtAA_->setText(QString::number(hoy.year()));
    txtNumero_->setFocus();
    flexComprobante_->Limpiar();
    flexComprobante_->Cols(5);
    // The grid is cut to the title row first, then grown to three at the end. Row 1 is left for
    // the bank line that EnterValor and the amount mirror fill.
    flexComprobante_->rows(1);
    const QStringList titulos{QStringLiteral("Cuenta"), QStringLiteral("Detalle"), QStringLiteral("Parcial"), QStringLiteral("Debito"),
                              QStringLiteral("Credito")};
    const int anchos[] = {1500, 3500, 1500, 1500, 1500};
    for (int i = 0; i < 5; ++i) {
        flexComprobante_->TextMatrix(0, i, titulos[i]);
        flexComprobante_->ColWidth(i, anchos[i]);
    }
    flexComprobante_->rows(3);
}

// The panel follows the text and not the number of matches: a search that finds nothing still
// shows the list with its titles, and only a blank payee hides it.
void FrmTesoreria::TerceroCambiado() {
    if (eligiendo_) return;
    BuscarTerceros();
    panelTerceros_->setVisible(!txtTercero_->text().trimmed().isEmpty());
}

void FrmTesoreria::BuscarTerceros() {
    // The list is emptied before the blank check, so clearing the payee also removes the earlier
    // matches and leaves just the titles.
    flexTerceros_->Limpiar();
    flexTerceros_->Cols(2);
    flexTerceros_->rows(1);
    flexTerceros_->TextMatrix(0, 0, QStringLiteral("Nombre"));
    flexTerceros_->TextMatrix(0, 1, QStringLiteral("Documento"));
    flexTerceros_->ColWidth(0, 3500);
    flexTerceros_->ColWidth(1, 1000);
    const QString texto = txtTercero_->text().trimmed();
    if (texto.isEmpty()) return;
    // The query takes the text in upper case and a limit of 10. It yields document then name,
    // while the row is built as name, tab, document to match the titles; ElegirTercero relies on
    // that column order.
    for (const auto& [documento, nombre] : DAO_Konta().BuscarTerceros(texto.toUpper(), 10))
        flexTerceros_->AddItem(nombre + u'\t' + documento);
}

void FrmTesoreria::ElegirTercero(int fila) {
    // Row 0 holds the titles, so only rows from 1 up to the last one can become the payee.
    if (fila < 1 || fila >= flexTerceros_->ContadorFilas()) return;
    const QString nombre = flexTerceros_->TextMatrix(fila, 0);
    const QString documento = flexTerceros_->TextMatrix(fila, 1);
    // setText emits textChanged at once, inside the call. Without the flag the combined "name -
    // document" text would start a search of its own and replace the list.
    eligiendo_ = true;
    txtTercero_->setText(nombre + QStringLiteral(" - ") + documento);
    eligiendo_ = false;
    panelTerceros_->hide();
}

// An unreadable value is reported and changes nothing on screen. With a readable one, words and
// amount are filled in before the bank account is looked up, so they remain even when that account
// is not found.
void FrmTesoreria::EnterValor() {
    QString problema;
    const auto valor = Cheque::LeerValor(txtValor_->text(), &problema);
    if (!valor) {
        PantallaContable::Mensaje(problema, IconoMensaje::Advertencia);
        return;
    }
    txtLetras_->setText(Cheque::Letras(*valor));
    const QString formato = Cheque::Formato(*valor);
    flexComprobante_->TextMatrix(1, 4, formato);
    const auto banco = DAO_Konta().Cuenta(QLatin1String(Cheque::kCuentaBanco));
    // Without the bank account the line keeps just its amount, the box keeps the text as typed and
    // the focus does not move.
    if (!banco) return;
    flexComprobante_->TextMatrix(1, 0, banco->codigo);
    flexComprobante_->TextMatrix(1, 1, banco->nombre);
    // This write fires the amount mirror too, which puts the same formatted text in the credit
    // cell again.
    txtValor_->setText(formato);
    txtTercero_->setFocus();
}

// Each check ends the method before anything is printed: accounting rights, then value, then date,
// then the printer. The typed data stays on screen after any of these stops.
void FrmTesoreria::Girar() {
    if (!DerechosPantalla::ExigirContabilidad()) return;
    QString problema;
    const auto valor = Cheque::LeerValor(txtValor_->text(), &problema);
    // The date is examined only when the value gave no problem, so one message is shown and the
    // value's comes first.
    if (problema.isEmpty()) problema = Cheque::ProblemaFecha(txtAA_->text(), txtMM_->text(), txtDd_->text());
    if (!valor || !problema.isEmpty()) {
        PantallaContable::Mensaje(problema, IconoMensaje::Advertencia);
        return;
    }
    ImpresoraCheque* impresora = ImpresoraChequeInstalada();
    if (!impresora) {
        PantallaContable::Mensaje(QStringLiteral("No hay impresora de cheques instalada en esta estacion: el cheque no se imprimio"),
                                  IconoMensaje::Advertencia);
        return;
    }
    // The cheque data is copied from the boxes here, before the payee box is overwritten below, so
    // d.tercero holds the text as typed or picked.
    Cheque::DatosCheque d{txtNumero_->text(), txtAA_->text(), txtMM_->text(), txtDd_->text(), *valor, txtTercero_->text(),
                          combo1_->currentText()};
    // The flag keeps the filled-out payee text from triggering a third-party search while
    // printing.
    eligiendo_ = true;
    txtTercero_->setText(Cheque::BeneficiarioRelleno(d.tercero));
    eligiendo_ = false;
    // The words are written again from the value just read, since Enter may not have been pressed
    // after the last change to the amount.
    txtLetras_->setText(Cheque::Letras(*valor));
    // The second argument is the font size in points. On failure the method returns before
    // PrepararGiro, so the cheque can be tried again from the same screen.
    if (!impresora->Imprimir(Cheque::Lineas(d), 14)) {
        PantallaContable::Mensaje(QStringLiteral("El cheque no se pudo imprimir"), IconoMensaje::Error);
        return;
    }
    PrepararGiro();
}
