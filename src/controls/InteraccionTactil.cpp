/*
 * Puts the program's messages, questions and number or text requests on screen as modal boxes, and
 * turns the way each one ends into a plain return value. Each request builds its box on the stack,
 * fills it, runs exec() and reads the result before the box is destroyed, so nothing carries over
 * between requests. The waiting notice is the exception: its label lives in estado_ from the first
 * text until an empty one, and its existence also records that the wait cursor is set.
 */
#include "InteraccionTactil.h"
#include "Comun.h"
#include "EntradaTactil.h"
#include "dglMsgBox.h"
#include "dglNumberBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

RespuestaMensaje InteraccionTactil::mensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                            BotonesMensaje botones) {
    QMessageBox caja;
    caja.setWindowTitle(titulo);
    // A message quotes names and texts as stored: never read as markup.
    caja.setTextFormat(Qt::PlainText);
    caja.setText(texto);
    switch (icono) {
    case IconoMensaje::Informacion: caja.setIcon(QMessageBox::Information); break;
    case IconoMensaje::Advertencia: caja.setIcon(QMessageBox::Warning); break;
    case IconoMensaje::Error: caja.setIcon(QMessageBox::Critical); break;
    case IconoMensaje::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case IconoMensaje::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    }
    // Only the buttons in the requested set are created; the other pointers stay null, and the
    // code below uses that to tell which set is showing.
    auto* aceptar = botones == BotonesMensaje::Aceptar || botones == BotonesMensaje::AceptarCancelar
                        ? caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole)
                        : nullptr;
    auto* si = botones == BotonesMensaje::SiNo || botones == BotonesMensaje::SiNoCancelar
                   ? caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole)
                   : nullptr;
    auto* no = si ? caja.addButton(QStringLiteral("No"), QMessageBox::NoRole) : nullptr;
    auto* cancelar = botones == BotonesMensaje::AceptarCancelar || botones == BotonesMensaje::SiNoCancelar
                         ? caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole)
                         : nullptr;
    // Closing the window counts as the negative answer of the box.
    caja.setEscapeButton(cancelar ? cancelar : no ? no : aceptar);
    caja.exec();
    // A null clicked button has to be ruled out in each comparison, or it would equal the pointer
    // of a button that was not created and give an answer the box never offered.
    QAbstractButton* pulsado = caja.clickedButton();
    if (pulsado && pulsado == si) return RespuestaMensaje::Si;
    if (pulsado && pulsado == no) return RespuestaMensaje::No;
    if (pulsado && pulsado == aceptar) return RespuestaMensaje::Aceptar;
    if (pulsado && pulsado == cancelar) return RespuestaMensaje::Cancelar;
    // With no button matched, the answer is the most negative one on offer: Cancelar if present,
    // then No, and Aceptar when it is the sole button.
    if (cancelar) return RespuestaMensaje::Cancelar;
    return no ? RespuestaMensaje::No : RespuestaMensaje::Aceptar;
}

bool InteraccionTactil::cajaTactil(const QString& texto, const QString& titulo, bool pregunta, double puntos) {
    dglMsgBox caja;
    caja.TipoMsgbox = pregunta ? 0 : 1;
    caja.lblText->setText(texto);
    QFont f = caja.lblText->font();
    // A size of zero or less selects the default of 15.75 points.
    f.setPointSizeF(puntos > 0 ? puntos : 15.75);
    caja.lblText->setFont(f);
    caja.setWindowTitle(titulo);
    caja.exec();
    // A notice returns false however it was closed; only a question can return true.
    return pregunta && caja.seleccion;
}

double InteraccionTactil::cantidad(const QString& rotulo, const QString& titulo, double inicial) {
    dglNumberBox caja;
    caja.cantidad = inicial;
    caja.lblCaption->setText(rotulo);
    caja.setWindowTitle(titulo);
    caja.exec();
    // Returns whatever the box holds on closing, so the caller cannot tell an entered figure from
    // none; numero() makes that difference.
    return caja.cantidad;
}

std::optional<double> InteraccionTactil::numero(const QString& rotulo, const QString& titulo, double inicial) {
    dglNumberBox caja;
    caja.cantidad = inicial;
    caja.lblCaption->setText(rotulo);
    caja.setWindowTitle(titulo);
    caja.exec();
    // Without a number the result is empty rather than 0, so a typed 0 remains a real answer.
    if (!caja.conNumero) return std::nullopt;
    return caja.cantidad;
}

std::optional<QString> InteraccionTactil::entrada(const QString& rotulo, const QString& titulo,
                                                  const QString& inicial, bool oculta) {
    QDialog d;
    d.setWindowTitle(titulo);
    auto* capas = new QVBoxLayout(&d);
    auto* etiqueta = new QLabel(rotulo, &d);
    etiqueta->setWordWrap(true);
    capas->addWidget(etiqueta);
    auto* linea = new QLineEdit(inicial, &d);
    linea->setObjectName(QStringLiteral("txtEntrada"));
    if (oculta) linea->setEchoMode(QLineEdit::Password);
    // A station without a keyboard types the answer on the screen's keyboard.
    EntradaTactil::Instalar(linea);
    capas->addWidget(linea);
    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    capas->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QFont f = d.font();
    f.setPointSize(14);
    d.setFont(f);
    linea->selectAll();
    // Cancelling gives no value, while accepting an empty line gives an empty string; callers must
    // keep the two apart.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return linea->text();
}

void InteraccionTactil::estado(const QString& texto) {
    // Stations of a test or a driver may wait on threads of their own: only the screen's shows.
    if (!qApp || QThread::currentThread() != qApp->thread()) return;
    if (texto.isEmpty()) {
        // Override cursors stack, so one is restored only if this object set it; a repeated empty
        // text must not remove a cursor set elsewhere.
        if (estado_) {
            estado_.reset();
            QApplication::restoreOverrideCursor();
        }
        return;
    }
    // Later texts reuse the label, which keeps one cursor pushed for the whole wait.
    if (!estado_) {
        estado_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        estado_->setObjectName(QStringLiteral("lblEstadoEspera"));
        estado_->setMargin(16);
        QFont f = estado_->font();
        f.setPointSizeF(14);
        estado_->setFont(f);
        estado_->setStyleSheet(QStringLiteral("background: #fff8d0; color: black; border: 2px solid #806000;"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    estado_->setText(texto);
    // The size must follow the new text before the move, since centring uses the width: on a
    // 1920x1080 area at the origin, a 400-wide label goes to x 959 - 200 = 759, y 270.
    estado_->adjustSize();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        estado_->move(r.center().x() - estado_->width() / 2, r.top() + r.height() / 4);
    }
    estado_->show();
    estado_->repaint();
}
