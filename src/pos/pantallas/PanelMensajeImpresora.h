// The free message to a printer of the order screen: the text, the destination, the typing
// keyboard and the send and close buttons. It reports a message that never reached paper and
// keeps its text then.
#pragma once
#include <QWidget>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class PanelMensajeImpresora : public QWidget {
    Q_OBJECT
public:
    // `pantalla` names the screen whose error boundary runs the buttons.
    PanelMensajeImpresora(const QString& pantalla, QWidget* padre);

    // Opened over `zona` with the destinations offered, none chosen.
    void Abrir(const QRect& zona);
    // Sends the message; closes only when it was printed.
    void Enviar();
    // Closes and forgets the text.
    void Cerrar();
    // The on-screen keyboard the screen installs: it edits the text typed so far.
    std::function<QString(const QString&)> Teclado;

private:
    void Teclear();
    QPlainTextEdit* rtbMens = nullptr;
    QComboBox* cboMens = nullptr;
};
