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

    // The load steps: answer reset, picture and button frame of the kind.
    void Cargar();
    int exec() override;

    QLabel* lblText;
    std::array<QLabel*, 4> imgIcono{};
    std::array<QWidget*, 2> frmBtn{};
    controles::BotonTactil* OKButton;
    controles::BotonTactil* CancelButton;
    controles::BotonTactil* cmdAceptar;
};
