#include "dglMsgBox.h"
#include "Comun.h"

#include <QApplication>
#include <QStyle>

using controles::BotonTactil;
using controles::Px;

dglMsgBox::dglMsgBox(QWidget* parent) : QDialog(parent) {
    setFixedSize(Px(6375), Px(3240));
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setGeometry(Px(240), Px(120), Px(3975), Px(1935));
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont texto(QStringLiteral("Arial"));
    texto.setPointSizeF(15.75);
    lblText->setFont(texto);

    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxInformation,
                                              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    for (int i = 0; i < 4; ++i) {
        imgIcono[i] = new QLabel(this);
        imgIcono[i]->setGeometry(Px(4320), Px(120), Px(1920), Px(1920));
        imgIcono[i]->setPixmap(style()->standardIcon(iconos[i]).pixmap(128, 128));
        imgIcono[i]->setAlignment(Qt::AlignCenter);
    }

    QFont botones(QStringLiteral("MS Sans Serif"));
    botones.setPointSize(12);
    for (int i = 0; i < 2; ++i) {
        frmBtn[i] = new QWidget(this);
        frmBtn[i]->setGeometry(Px(120), Px(2280), Px(6135), Px(855));
    }
    auto boton = [&](QWidget* marco, const QString& nombre, int left) {
        auto* b = new BotonTactil(QStringLiteral("Aceptar"), marco);
        b->setObjectName(nombre);
        b->setFont(botones);
        b->setGeometry(Px(left), Px(120), Px(2175), Px(735));
        return b;
    };
    OKButton = boton(frmBtn[0], QStringLiteral("OKButton"), 600);
    CancelButton = boton(frmBtn[0], QStringLiteral("CancelButton"), 3360);
    CancelButton->setText(QStringLiteral("Cerrar"));
    cmdAceptar = boton(frmBtn[1], QStringLiteral("cmdAceptar"), 2040);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, cmdAceptar);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        seleccion = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        seleccion = false;
        reject();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void dglMsgBox::Cargar() {
    setWindowIcon(QApplication::windowIcon());
    seleccion = false;
    for (int i = 0; i < 4; ++i) imgIcono[i]->setVisible(i == TipoMsgbox);
    const bool pregunta = TipoMsgbox == 0;
    frmBtn[0]->setVisible(pregunta);
    frmBtn[1]->setVisible(!pregunta);
}

int dglMsgBox::exec() {
    Cargar();
    (TipoMsgbox == 0 ? OKButton : cmdAceptar)->setFocus();
    return QDialog::exec();
}
