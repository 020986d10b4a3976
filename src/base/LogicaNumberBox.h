// What the touch number box does with each key, apart from the widget: the first key
// replaces the selected quantity, "Clear" empties, "." and "Sign" close on a number, and "Sign"
// on an empty box closes it without a number (the initial quantity stays).
//
// Keys typed on a keyboard are timed: a finger cannot type kTeclasRafaga keys each within
// kIntervaloRafagaMs of the one before, a bar-code reader typing into the box (keys ending in
// Enter) does. Such a burst is no number anyone typed: the box is emptied, the burst's keys
// (its Enter among them) are swallowed, and the box says why.
#pragma once
#include <QString>
#include <QtGlobal>

class LogicaNumberBox {
public:
    static constexpr int kTeclasRafaga = 4;
    static constexpr qint64 kIntervaloRafagaMs = 40;
    static const QString kMensajeRafaga;

    explicit LogicaNumberBox(double inicial);

    // A keypad key: "0".."9", ".", "Clear" or "Sign". True when the box must close.
    bool Tecla(const QString& tecla);
    // The text typed with a physical keyboard replaces the box's text.
    void TextoEditado(const QString& texto) { texto_ = texto; seleccionado_ = false; }
    void SeleccionarTodo() { seleccionado_ = true; }

    // A key pressed on a keyboard at `ahoraMs` (any steady clock): Tomar lets the box take it;
    // Rafaga means this key showed the keys to be a burst, the box empties and says why; Tragar,
    // a key of a burst already refused.
    enum class Tecleo { Tomar, Rafaga, Tragar };
    Tecleo Pulsacion(qint64 ahoraMs);

    const QString& texto() const { return texto_; }
    bool todoSeleccionado() const { return seleccionado_; }
    // The quantity when the box closes; a box that holds no number gives the initial quantity.
    double Cantidad() const;
    double Inicial() const { return inicial_; }

    static bool EsNumero(const QString& t, double* valor = nullptr);

private:
    double inicial_;
    QString texto_;
    bool seleccionado_ = true;
    // The run of keyboard keys each close on the one before.
    bool hayUltima_ = false;
    qint64 ultima_ = 0;
    int seguidas_ = 0;
    bool enRafaga_ = false;
};
