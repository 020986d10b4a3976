#include "dglNumberBox.h"
#include "Comun.h"
#include "xcKeypad.h"

#include <QKeyEvent>

using controles::Px;

dglNumberBox::dglNumberBox(QWidget* parent) : QDialog(parent) {
    setFixedSize(Px(3585), Px(4455));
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
    xcKCantidad = new xcKeypad(this);
    xcKCantidad->setObjectName(QStringLiteral("xcKCantidad"));
    xcKCantidad->setGeometry(Px(480), Px(1440), Px(2415), Px(3015));
    // The keys leave the focus, and so the selection, in the quantity box.
    xcKCantidad->TeclasSinFoco();
    connect(xcKCantidad, &xcKeypad::KeyClick, this, &dglNumberBox::Tecla);
    connect(txtCantidad, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void dglNumberBox::Cargar() {
    logica_ = LogicaNumberBox(cantidad);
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
    if (texto.isEmpty() || txtCantidad->selectedText() == texto) {
        logica_.TextoEditado(texto);
        logica_.SeleccionarTodo();
    } else {
        logica_.TextoEditado(texto);
    }
    const QString tecla = Key.typeId() == QMetaType::Int ? QString::number(Key.toInt()) : Key.toString();
    const bool cerrar = logica_.Tecla(tecla);
    txtCantidad->setText(logica_.texto());
    if (cerrar) accept();
}

void dglNumberBox::done(int r) {
    logica_.TextoEditado(txtCantidad->text());
    cantidad = logica_.Cantidad();  // a box without a number gives the initial quantity
    QDialog::done(r);
}
