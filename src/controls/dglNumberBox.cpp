/*
 * Lets the user enter a quantity by keypad or keyboard and hands it back in cantidad. Keypad keys
 * go through Tecla to the entry logic, which returns the new text; keyboard keys go straight to
 * the line edit after eventFilter has timed them. The two paths meet again in done, which reads
 * the line edit's text, so the widget and not logica_ holds the current entry in between.
 */
#include "dglNumberBox.h"
#include "Comun.h"
#include "xcKeypad.h"

#include <QElapsedTimer>
#include <QKeyEvent>

using controles::Px;

dglNumberBox::dglNumberBox(QWidget* parent) : QDialog(parent) {
    setFixedSize(Px(3585), Px(5655));
    auto reloj0 = std::make_shared<QElapsedTimer>();
    reloj0->start();
    // The closure shares ownership of the timer, which so lives as long as any copy of the
    // function.
    reloj = [reloj0] { return reloj0->elapsed(); };
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(Px(120), Px(120), Px(3375), Px(615));
    lblCaption->setWordWrap(true);
    QFont rotulo(QStringLiteral("MS Sans Serif"));
    rotulo.setPointSize(12);
    lblCaption->setFont(rotulo);
    txtCantidad = new QLineEdit(this);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setGeometry(Px(360), Px(840), Px(2655), Px(525));
    QFont numero(QStringLiteral("Arial"));
    numero.setPointSize(18);
    txtCantidad->setFont(numero);
    txtCantidad->installEventFilter(this);
    xcKCantidad = new xcKeypad(this);
    xcKCantidad->setObjectName(QStringLiteral("xcKCantidad"));
    xcKCantidad->setGeometry(Px(480), Px(1440), Px(2415), Px(3015));
    // The keys leave the focus, and so the selection, in the quantity box.
    xcKCantidad->TeclasSinFoco();
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(Px(120), Px(4500), Px(3375), Px(495));
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
    cmdCancelar = new controles::BotonTactil(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Px(480), Px(5040), Px(2415), Px(495));
    cmdCancelar->setFont(rotulo);
    cmdCancelar->setFocusPolicy(Qt::NoFocus);
    // An auto-default button would be pressed by Enter in the dialog, and Enter in the quantity
    // box would then cancel instead of accept.
    cmdCancelar->setAutoDefault(false);
    connect(cmdCancelar, &QPushButton::clicked, this, &dglNumberBox::Cancelar);
    connect(xcKCantidad, &xcKeypad::KeyClick, this, &dglNumberBox::Tecla);
    connect(txtCantidad, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void dglNumberBox::Cargar() {
    // Starts the logic afresh from the caller's quantity, which is also what Inicial gives back on
    // a cancel.
    logica_ = LogicaNumberBox(cantidad);
    cancelado_ = false;
    conNumero = false;
    lblAviso->clear();
    txtCantidad->setText(logica_.texto());
    txtCantidad->selectAll();
    txtCantidad->setFocus();
}

int dglNumberBox::exec() {
    Cargar();
    return QDialog::exec();
}

void dglNumberBox::Tecla(const QVariant& Key) {
    // The widget's own text and selection are what the user sees: start from them.
    const QString texto = txtCantidad->text();
    // The keypad takes no focus, so the user's selection is still there. An empty or fully
    // selected box is passed on as "all selected", so the next digit replaces it; a partial
    // selection is not passed on.
    if (texto.isEmpty() || txtCantidad->selectedText() == texto) {
        logica_.TextoEditado(texto);
        logica_.SeleccionarTodo();
    } else {
        logica_.TextoEditado(texto);
    }
    // Digits arrive as ints and the other keys as texts; the logic takes texts only, so 7 becomes
    // "7".
    const QString tecla = Key.typeId() == QMetaType::Int ? QString::number(Key.toInt()) : Key.toString();
    const bool cerrar = logica_.Tecla(tecla);
    // The text must be set before accept, because done takes the quantity from the widget.
    txtCantidad->setText(logica_.texto());
    lblAviso->clear();
    if (cerrar) accept();
}

void dglNumberBox::Cancelar() {
    cancelado_ = true;
    reject();
}

bool dglNumberBox::eventFilter(QObject* o, QEvent* e) {
    if (o == txtCantidad && e->type() == QEvent::KeyPress) {
        // Only keyboard keys pass here; the keypad's clicks call Tecla and are not timed.
        // Returning true keeps a key from the line edit, and on a burst the characters already
        // entered are wiped as well.
        switch (logica_.Pulsacion(reloj())) {
        case LogicaNumberBox::Tecleo::Tomar: break;
        case LogicaNumberBox::Tecleo::Rafaga:
            txtCantidad->clear();
            lblAviso->setText(LogicaNumberBox::kMensajeRafaga);
            return true;
        case LogicaNumberBox::Tecleo::Tragar: return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void dglNumberBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own Escape would reject without setting cancelado_, and done would then take
        // over the typed number.
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(e);
}

void dglNumberBox::done(int r) {
    // Both accept and reject end here. Keyboard input has not reached the logic yet, so it is
    // handed over before Cantidad is asked.
    logica_.TextoEditado(txtCantidad->text());
    // A box without a number, or one cancelled, gives the initial quantity.
    cantidad = cancelado_ ? logica_.Inicial() : logica_.Cantidad();
    conNumero = !cancelado_ && LogicaNumberBox::EsNumero(txtCantidad->text());
    QDialog::done(r);
}
