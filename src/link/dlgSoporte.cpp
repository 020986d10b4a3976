/*
 * Takes a support request from the user and stores it through DAO_Comunicaciones. The dialog only
 * collects the texts and shows the outcome; LogicaSoporte checks the message and does the write,
 * so it can be used without a window. The result value separates a missing message from a stored
 * one, while database errors travel as exceptions.
 */
#include "dlgSoporte.h"

#include "controls/EncuadreVentana.h"

#include "base/DAO_Comunicaciones.h"
#include "base/ConexionEstacion.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>
#include <QString>

LogicaSoporte::Resultado LogicaSoporte::Enviar(const QString& nombre, const QString& mensaje, const QString& telefono) {
    // Checked before the connection is touched, so an empty message opens no transaction. Only the
    // message is required; name and telephone may be empty.
    if (mensaje.isEmpty()) return Resultado::MensajeVacio;
    clsConnAdmin& c = conexion_ ? *conexion_ : ConexionBD();
    // confirmar comes after the write, so an exception from setEMailSoporte skips it and Enviado
    // is not returned.
    auto tx = c.Transaccion();
    DAO_Comunicaciones(c).setEMailSoporte(nombre, mensaje, telefono);
    tx.confirmar();
    return Resultado::Enviado;
}

dlgSoporte::dlgSoporte(QWidget* parent, clsConnAdmin* conexion) : QDialog(parent), logica_(conexion) {
    setObjectName(QStringLiteral("dlgSoporte"));
    setWindowTitle(QStringLiteral("Mensaje de soporte"));
    setWindowIcon(QApplication::windowIcon());
    QFont letra = font();
    letra.setPointSize(12);
    setFont(letra);
    const QStringList textos{QStringLiteral("* Duda o comentario (Obligatorio)"), QStringLiteral("Tu nombre (opcional)"),
                             QStringLiteral("Telefono de contacto (opcional)"),
                             QStringLiteral("Este mensaje sera enviado por correo electrónico y contestado via telefonica por nuestros tecnicos")};
    // The labels are numbered by their place in textos, not on the screen: label 0, the message
    // caption, is placed third, below the name and telephone fields.
    for (int i = 0; i < 4; ++i) {
        lblExplicacion[i] = new QLabel(textos[i], this);
        lblExplicacion[i]->setObjectName(QStringLiteral("lblExplicacion%1").arg(i));
        lblExplicacion[i]->setWordWrap(true);
    }
    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtTelefono = new QLineEdit(this);
    txtTelefono->setObjectName(QStringLiteral("txtTelefono"));
    txtMensajeSoporte = new QPlainTextEdit(this);
    txtMensajeSoporte->setObjectName(QStringLiteral("txtMensajeSoporte"));
    // Without this the Tab key would insert a tab character in the message and keyboard users
    // could not move on to the button.
    txtMensajeSoporte->setTabChangesFocus(true);
    for (QLineEdit* t : {txtNombre, txtTelefono}) t->setMinimumHeight(44);
    txtMensajeSoporte->setMinimumHeight(150);
    cmdEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setMinimumSize(160, 52);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(8);
    v->addWidget(lblExplicacion[1]);
    v->addWidget(txtNombre);
    v->addWidget(lblExplicacion[2]);
    v->addWidget(txtTelefono);
    v->addWidget(lblExplicacion[0]);
    v->addWidget(txtMensajeSoporte, 1);
    v->addWidget(lblExplicacion[3]);
    v->addWidget(cmdEnviar, 0, Qt::AlignRight);
    setTabOrder(txtNombre, txtTelefono);
    setTabOrder(txtTelefono, txtMensajeSoporte);
    setTabOrder(txtMensajeSoporte, cmdEnviar);
    setMinimumWidth(560);
    connect(cmdEnviar, &QPushButton::clicked, this,
            LimiteErrores::Accion(QStringLiteral("dlgSoporte"), QStringLiteral("cmdEnviar_Click"), this, &dlgSoporte::cmdEnviar_Click));
    // A touch station has no title bar to close it by.
    controles::BotonCerrarAlPie(this);
}

void dlgSoporte::cmdEnviar_Click() {
    const auto r = logica_.Enviar(txtNombre->text(), txtMensajeSoporte->toPlainText(), txtTelefono->text());
    // The dialog stays open with the name and telephone untouched, and the cursor goes to the
    // field that has to be filled.
    if (r == LogicaSoporte::Resultado::MensajeVacio) {
        ModuleMsg::MsgCaja(QStringLiteral("Debes escribir un mensaje"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           ModuleMsg::TituloAplicacion());
        txtMensajeSoporte->setFocus();
        return;
    }
    // Reached only when Enviar returned normally; after an exception the typed texts are still in
    // the fields for another try.
    txtNombre->clear();
    txtMensajeSoporte->clear();
    txtTelefono->clear();
    ModuleMsg::MsgCaja(QStringLiteral("Tu mensaje ha sido enviado"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       ModuleMsg::TituloAplicacion());
    close();
}
