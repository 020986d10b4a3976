// One input line with a hint and a kind (`tipo`) that decides which keys pass, how a
// number is rewritten while typed and whether a document number is checked on leaving.
#pragma once
#include <QLineEdit>
#include <QWidget>

class xcKeypad;

namespace validador {
// Two numbers joined by one dash (a tax identity number with its check digit).
bool EsDocumentoValido(const QString& texto);
// True for the kinds that hold only a number (1, 3, and 4, pesos): their keys pass the number
// rule and a tap opens the number pad.
constexpr bool EsNumerico(int tipo) { return tipo == 1 || tipo == 3 || tipo == 4; }
// Key rule of the numeric kinds: the key as it is typed, or 0 when dropped.
int ValidarTeclaNumero(const QString& texto, int tecla);
// Key rule of the document kind (2).
int ValidarTeclaDocumento(const QString& texto, int tecla);
// The rewrite of a kind after a change; the text unchanged when the kind has none.
QString Reescribir(int tipo, const QString& texto);
} // namespace validador

class TextValidador : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int tipo READ tipo WRITE setTipo)

public:
    explicit TextValidador(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // The text without blanks at its ends.
    QString Text() const { return texto_.trimmed(); }
    void setText(const QString& t) { TextPrincipal->setText(t); }
    int tipo() const { return tipo_; }
    void setTipo(int t) { tipo_ = t; }
    bool Enabled() const { return TextPrincipal->isEnabled(); }
    void setEnabledTexto(bool e) { TextPrincipal->setEnabled(e); }

    QLineEdit* TextPrincipal;

signals:
    void Change();
    void KeyPress(int& KeyAscii);

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CambioTexto(const QString& t);
    bool ValidarSalida();

    QString texto_, caption_;
    int tipo_ = 0;
    bool reescribiendo_ = false;
};

// An input line with a picture at its right end, a numeric keypad and a keyboard area
// that no screen shows; it lays itself out and nothing more.
class TextOptionTouch : public QWidget {
    Q_OBJECT
public:
    explicit TextOptionTouch(QWidget* parent = nullptr);
    void PosicionarComponentes();

    QLineEdit* Text1;
    class QLabel* Image1;
    xcKeypad* Keypad;
    QWidget* xcKeyboard;
};
