/*
 * Shows the boxes in which the customer of a credit sale is picked or typed, and leaves the checks
 * and the storing to logica_. Each showing resets the logic, empties the boxes and loads both
 * search lists again. A pick runs through Elegir, which fills the boxes; OK runs through Aceptar,
 * which either reports a refusal and keeps the dialog open or closes it as accepted. The caller
 * sets the tip before showing, because showEvent hands it to the logic and to the tip box.
 */
#include "dlgClienteCredito.h"
#include "controls/Comun.h"

#include "base/ConfiguracionPrimera.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "controls/BtnGeneral.h"
#include "controls/EntradaTactil.h"
#include "controls/FormularioCampos.h"
#include "controls/TextSearch.h"
#include "controls/CajaNumero.h"
#include "controls/TextValidador.h"
#include "parties/DAO_Terceros.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaDlgClienteCredito = QStringLiteral("dlgClienteCredito");

// Both search boxes are loaded from the same query and differ in the column they filter by: 1 for
// the document, 2 for the name.
void PrepararBusqueda(TextSearch* caja, int columnaFiltro) {
    auto rs = DAO_Terceros().ListaClienteDocumento();
    caja->Limpiar();
    caja->CargarRecordSet(rs);
    caja->setColumnaFiltro(columnaFiltro);
    // Columns 1 and 2 get a width and the others 0, among them column 3, which the highlight below
    // still tests.
    const int anchos[] = {0, 1200, 2200, 0, 0, 0, 0};
    for (int c = 0; c < 7; ++c) caja->setColWidth(c, anchos[c]);
    // Customers in red: the TIPO column.
    caja->setResaltarIgualQue(3, QStringLiteral("CLIENTE"), 255);
    caja->setNumeroResultados(4);
}
} // namespace

dlgClienteCredito::dlgClienteCredito(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDlgClienteCredito);
    setWindowTitle(QStringLiteral("Credito Clientes"));
    controles::IconoPrincipal(this);
    QFont grande = font();
    grande.setPointSizeF(13);
    setFont(grande);

    auto* marco = new QGroupBox(QStringLiteral("Datos del Cliente"), this);
    TextDocumento = new TextSearch(marco);
    TextDocumento->setObjectName(QStringLiteral("TextDocumento"));
    TextDocumento->setCaption(QStringLiteral("Numero Documento"));
    TextNombre = new TextSearch(marco);
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextNombre->setCaption(QStringLiteral("Nombre"));
    TextDireccion = new QLineEdit(marco);
    TextDireccion->setObjectName(QStringLiteral("TextDireccion"));
    TextTelefono = new QLineEdit(marco);
    TextTelefono->setObjectName(QStringLiteral("TextTelefono"));
    txtPropina = new TextValidador(marco);
    txtPropina->setObjectName(QStringLiteral("txtPropina"));
    txtPropina->setCaption(QStringLiteral("Valor Propina"));
    // The number class and the box name are the ones the logic uses when it words the refusal of a
    // tip.
    CajaNumero::Marcar(txtPropina, LimitesCaptura::ClaseNumero::Valor, LogicaClienteCredito::kCampoPropina);
    // Three of these controls wrap a line edit, so the height and the touch input go to the inner
    // edit and not to the wrapper.
    for (QLineEdit* e : {TextDocumento->TextBuscar, TextNombre->TextBuscar, TextDireccion, TextTelefono, txtPropina->TextPrincipal}) {
        e->setMinimumHeight(44);
        EntradaTactil::Instalar(e);
    }
    auto* g = new QGridLayout(marco);
    const QStringList rotulos{QStringLiteral("* Documento"), QStringLiteral("Nombre del cliente"), QStringLiteral("Direccion"),
                              QStringLiteral("Telefono"), QStringLiteral("Valor Propina $")};
    // Labels and boxes are listed in the same order, and the row returned is where the note about
    // required fields goes.
    const int filaNota =
        controles::FilasRotuladas(g, marco, rotulos, {TextDocumento, TextNombre, TextDireccion, TextTelefono, txtPropina}, QSize(380, 44));
    auto* nota = new QLabel(QStringLiteral("Los campos marcados con * son obligatorios"), marco);
    g->addWidget(nota, filaNota, 0, 1, 2);
    auto* botones = controles::BotonesAceptarCancelar(this, OKButton, CancelButton);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
    principal->addLayout(botones);

    for (TextSearch* caja : {TextDocumento, TextNombre})
        connect(caja, &TextSearch::SelectOption, this, [this](const QStringList& v) { Elegir(v); });
    connect(txtPropina, &TextValidador::KeyPress, this, [](int& tecla) { ModuleUtilidades::ValidarTeclaNumerica(tecla, false); });
    connect(OKButton, &BtnGeneral::Click, this, [this] { Aceptar(); });
    // reject is virtual, so this connection reaches the override below, which also drops the
    // customer.
    connect(CancelButton, &BtnGeneral::Click, this, &QDialog::reject);
}

void dlgClienteCredito::showEvent(QShowEvent* e) {
    LimiteErrores::Ejecutar(kPantallaDlgClienteCredito, QStringLiteral("Form_Load"), [this] {
        // Each showing is a new sale: nothing of the customer of an earlier one is kept.
        logica_.Abrir(propina_);
        for (TextSearch* caja : {TextDocumento, TextNombre}) caja->TextBuscar->clear();
        TextDireccion->clear();
        TextTelefono->clear();
        txtPropina->setText(FormatoMoneda(propina_, 2));
        PrepararBusqueda(TextDocumento, 1);
        PrepararBusqueda(TextNombre, 2);
    });
    QDialog::showEvent(e);
}

// Escape and the close box end here as well as the button. The customer goes back to 0 before the
// dialog closes, so the caller reads "none".
void dlgClienteCredito::reject() {
    logica_.Cancelar();
    QDialog::reject();
}

// The first value of the picked row is taken as the third party's id; text that is not a number
// becomes 0. When the logic returns nothing the boxes keep their contents and just the focus
// moves.
void dlgClienteCredito::Elegir(const QStringList& valores) {
    LimiteErrores::Ejecutar(kPantallaDlgClienteCredito, QStringLiteral("TextSearch_SelectOption"), [&] {
        if (const auto c = logica_.Elegir(valores.value(0).toInt())) {
            // Shown without searching again: the pick is made.
            TextDocumento->TextBuscar->blockSignals(true);
            TextNombre->TextBuscar->blockSignals(true);
            TextDocumento->TextBuscar->setText(c->documento);
            TextNombre->TextBuscar->setText(c->nombre);
            TextDocumento->TextBuscar->blockSignals(false);
            TextNombre->TextBuscar->blockSignals(false);
            TextTelefono->setText(c->telefono);
            TextDireccion->setText(c->direccion);
        }
        TextTelefono->setFocus();
    });
}

void dlgClienteCredito::Aceptar() {
    LimiteErrores::Ejecutar(kPantallaDlgClienteCredito, QStringLiteral("OKButton_Click"), [this] {
        // The texts go over as they stand, including the two blanks that mark a picked value; the
        // logic trims them before it compares or stores.
        const LogicaClienteCredito::Campos c{TextDocumento->Text(), TextNombre->Text(), TextDireccion->text(), TextTelefono->text(),
                                             txtPropina->TextPrincipal->text()};
        if (const auto r = logica_.Aceptar(c)) {
            ModuleMsg::MsgCaja(r->mensaje, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
            // The refusal names its box as text. A name not tested here, "TextDocumento" included,
            // puts the focus on the document box.
            if (r->caja == QLatin1String("txtPropina")) txtPropina->TextPrincipal->setFocus();
            else if (r->caja == QLatin1String("TextDireccion")) TextDireccion->setFocus();
            else if (r->caja == QLatin1String("TextTelefono")) TextTelefono->setFocus();
            else (r->caja == QLatin1String("TextNombre") ? TextNombre : TextDocumento)->TextBuscar->setFocus();
            return;
        }
        // Reached after the logic has stored the customer, so idtercero() and ValorPropina()
        // already hold the result when the caller resumes.
        accept();
    });
}
