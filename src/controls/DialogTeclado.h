// The on-screen keyboard for touch stations: a text line and 48 touch keys that type into
// the focused line of the dialog through ordinary key events; "ENTER" and "Borrar" end it.
// Letters come in capitals until "Mayús" is touched; "´" puts an accent on the next vowel. A
// bar-code reader scanning into its line ends it with the reader's own Enter, as ENTER does.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

// A key of the keyboard: a label that never takes the focus and reports its press.
class TeclaTactil : public QLabel {
    Q_OBJECT
public:
    TeclaTactil(int numero, const QString& texto, QWidget* parent);
    int numero() const { return numero_; }
signals:
    void Pulsada(int numero);
protected:
    void mousePressEvent(QMouseEvent*) override;
private:
    int numero_;
};

class DialogTeclado : public QDialog {
    Q_OBJECT
public:
    // The one shared dialog: created on first use, hidden (never closed) between uses.
    static DialogTeclado& Instancia();

    explicit DialogTeclado(QWidget* parent = nullptr);

    // Key numbers of the keys beyond the letters, digits and word keys.
    static constexpr int kMayusculas = 45, kTilde = 46, kNumeral = 47, kGuion = 48;

    // What key n does, as a press on it.
    void PulsarTecla(int numero);
    // Places the keyboard on the screen of `evitar` (a box in screen coordinates) where it does
    // not cover that box: below it, above it, or at the foot of the screen.
    void Colocar(const QRect& evitar);

    // True while letters are typed in capitals.
    bool Mayusculas() const { return mayusculas_; }
    // True while the next vowel takes an accent.
    bool TildePendiente() const { return tilde_; }
    // True when the last use ended with ENTER ("Borrar" and closing the window do not).
    bool TerminoConEnter() const { return conEnter_; }

    QLineEdit* TxtTeclado;
    QWidget* Picture1;
    std::array<TeclaTactil*, 49> Label1{};  // keys 1 to 48

signals:
    // Raised before the dialog hides, so a modeless caller can take the text.
    void Terminado(const QString& texto);

protected:
    void showEvent(QShowEvent*) override;
    bool event(QEvent* e) override;

private:
    void Enviar(const QString& texto, int tecla = 0);
    void PintarTeclas();
    bool mayusculas_ = true;
    bool tilde_ = false;
    bool conEnter_ = false;
    bool enviando_ = false;  // a key of the keyboard itself is reaching the line
};

// A typewriter keyboard that reports each key to its host instead of typing.
class xcKeyboard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool CapsLock READ CapsLock WRITE setCapsLock)
    Q_PROPERTY(bool Shift READ Shift WRITE setShift)

public:
    explicit xcKeyboard(QWidget* parent = nullptr);
    bool CapsLock() const { return capsLock_; }
    void setCapsLock(bool v);
    bool Shift() const { return shift_; }
    void setShift(bool v);
    // A press on the button that shows `texto` ("A", "1", "Shift", "Caps", "BS", "CR", " ", ...).
    void PulsarBoton(const QString& texto);

signals:
    void KeyPress(QString& tecla);

private:
    void PintarLuces();
    bool capsLock_ = false, shift_ = false;
    std::vector<QPushButton*> shifts_;
    QPushButton* caps_ = nullptr;
};
