// The key change dialog: the new key typed twice, masked, on the dialog's own pad; weak keys
// and keys the start screen's pad cannot type are refused.
#pragma once
#include <QDialog>
#include <QVariant>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class xcKeypad;

// The steps of the dialog without its widgets.
class LogicaFrmClave {
public:
    enum class Resultado { SegundaEntrada, ClaveDebil, NoSeTeclea, Guardar, NoCambiada };
    void CambioTxt1(const QString& t) { nueva_ = t; paso_ = 1; }
    void CambioTxt2(const QString& t) { repeticion_ = t; paso_ = 2; }
    // What "Aceptar" does now; `claveInicial` is the configured initial key.
    Resultado Aceptar(const QString& claveInicial) const;
    void Reiniciar(int paso) { nueva_.clear(); repeticion_.clear(); paso_ = paso; }
    const QString& nueva() const { return nueva_; }
    int paso() const { return paso_; }

private:
    QString nueva_, repeticion_;
    int paso_ = 0;
};

class FrmClave : public QDialog {
    Q_OBJECT
public:
    // `terminarAlCambiar`: the menu's key change ends the program after a change; the change
    // forced at the first login with the initial key goes on to the menu instead.
    explicit FrmClave(bool terminarAlCambiar, QWidget* parent = nullptr);
    bool Cambiada() const { return cambiada_; }
    // Ends the program after a change made from the menu; tests put a recorder in its place.
    std::function<void()> TerminarPrograma;

    void Aceptar();
    // A key of the pad: a digit goes into the entry on show, "Clear" empties it, "Sign" accepts.
    void TeclaKeypad(const QVariant& tecla);

private:
    void Reiniciar(int paso);
    void Avisar(const QString& texto);
    QLineEdit* EntradaVisible() const;

    QLabel* Label1;
    QLabel* Lbl1;
    QLineEdit* Txt1;
    QLabel* Lbl2;
    QLineEdit* Txt2;
    QPushButton* Cmdcl;
    xcKeypad* keypad;

    LogicaFrmClave logica_;
    int idtercero_ = 0;
    bool terminar_;
    bool cambiada_ = false;
};
