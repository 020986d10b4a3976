// The employee picker: one large button per member of staff of the given jobs, with the
// person's name and photo; chosen by a tap, or by the arrow keys and Enter.
#pragma once
#include "Dao_Pw.h"
#include "base/ModuleComponentes.h"

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class clasBackGround;

class DialogSeleccionEmpleado : public QDialog {
    Q_OBJECT
public:
    // The one instance the callers share; its public values outlive each showing.
    static DialogSeleccionEmpleado& Compartido();

    explicit DialogSeleccionEmpleado(QWidget* parent = nullptr);

    // In: the jobs to list, comma-separated (empty: all staff); emptied once the list is built.
    QString Accesos;
    // Out: the chosen person's name and id; empty and 0 when nobody was chosen.
    QString NombreEmpleado;
    int idtercero = 0;

    // Shows the dialog modally (the caller sets Accesos first).
    int Mostrar();
    // A tap on button i (the last one is the red highlight over the selected person).
    void PulsarBoton(int i);
    // A key on TextMov: Enter chooses the selected person, the arrows move the selection.
    void TeclaMovimiento(int tecla);
    int Seleccion() const { return indice_; }

    QLabel* Label1;
    QFrame* Line1;
    QWidget* Frame1;
    std::vector<QPushButton*> CommandFoto;
    QLabel* PictureBuffer;
    QLineEdit* TextMov;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Construir();
    void Destruir();
    void Elegir(int persona);

    std::vector<clsUsuario> personas_;
    ModuleComponentes::MapaPosiciones mapa_;
    int indice_ = 0;
    Dao_Pw dao_;
    clasBackGround* fondo_;
};
