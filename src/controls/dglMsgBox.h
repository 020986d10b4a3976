// The touch message box: a question with "Aceptar" and "Cerrar", or a notice with one
// "Aceptar", in large type for fingers. The answer stays in `seleccion` after it closes.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <array>

namespace controles { class BotonTactil; }

class dglMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit dglMsgBox(QWidget* parent = nullptr);

    int TipoMsgbox = 0;      // 0 question; any other value a notice (and the picture shown)
    bool seleccion = false;  // true only after "Aceptar" of a question

    // The load steps: answer reset, picture and button frame of the kind, room for the text.
    void Cargar();
    // The text keeps its type size while it fits; a longer one first makes the box taller
    // (up to the screen) and only then gets smaller type, so no line is ever cut off.
    void AjustarTexto();
    int exec() override;

    QLabel* lblText;
    std::array<QLabel*, 4> imgIcono{};
    std::array<QWidget*, 2> frmBtn{};
    controles::BotonTactil* OKButton;
    controles::BotonTactil* CancelButton;
    controles::BotonTactil* cmdAceptar;
};
