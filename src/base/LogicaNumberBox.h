// What the touch number box does with each key, apart from the widget: the first key
// replaces the selected quantity, "Clear" empties, "." and "Sign" close on a number.
#pragma once
#include <QString>

class LogicaNumberBox {
public:
    explicit LogicaNumberBox(double inicial);

    // A keypad key: "0".."9", ".", "Clear" or "Sign". True when the box must close.
    bool Tecla(const QString& tecla);
    // The text typed with a physical keyboard replaces the box's text.
    void TextoEditado(const QString& texto) { texto_ = texto; seleccionado_ = false; }
    void SeleccionarTodo() { seleccionado_ = true; }

    const QString& texto() const { return texto_; }
    bool todoSeleccionado() const { return seleccionado_; }
    // The quantity when the box closes; a box that holds no number gives the initial quantity.
    double Cantidad() const;

    static bool EsNumero(const QString& t, double* valor = nullptr);

private:
    double inicial_;
    QString texto_;
    bool seleccionado_ = true;
};
