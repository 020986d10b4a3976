// The quantity and weight dialog any screen may open: the scale's reading or a quantity typed
// by hand or on the key pad; the accepted text is its result. The scale box follows the scale
// while the dialog is open: what is charged is the weight the scale gives now, never the one it
// gave when the dialog opened (a weight gone stale or a line cut short is no weight).
#pragma once
#include "LectorBascula.h"

#include <QDialog>
#include <QString>

// The dialog without a display.
class LogicaCantidad {
public:
    enum class Opcion { Bascula, Manual };

    // Every showing starts without a result; the scale box shows the host's current reading,
    // and the scale option is chosen when there is one.
    void Abrir(const QString& lecturaBascula);
    // A reading of the scale while the dialog is open: a weight that can be sold shows, anything
    // else (no reading, stale, cut, zero) leaves the scale box empty.
    void RecibirLectura(const LecturaBascula& l);
    // ACEPTAR (and Enter in the scale box): true when the dialog closes with a result. With the
    // scale option and no reading it warns, leaves no result and moves to the manual option.
    bool Aceptar();
    // Enter in the manual box: its text is the result.
    void AceptarManual();
    // A key of the pad: a digit, "." (a decimal comma), "Clear" or "Sign" (Enter in the manual
    // box); true when it accepted.
    bool TeclaPad(const QVariant& tecla);
    void Cancelar() { valor.clear(); }
    // What the scale box shows for a reading: its weight when it can be sold, else "".
    static QString TextoVendible(const LecturaBascula& l);

    Opcion opcion = Opcion::Manual;
    QString bascula, manual;
    QString valor;  // the result
};

class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;
class TextValidador;
class xcKeypad;

class frmCantidad : public QDialog {
    Q_OBJECT
public:
    explicit frmCantidad(QWidget* parent = nullptr);

    // Set by the host before showing: what its scale box shows now ("" without a scale).
    void setLecturaBascula(const QString& lectura) { lectura_ = lectura; }
    void setLecturaBascula(const LecturaBascula& l) { lectura_ = LogicaCantidad::TextoVendible(l); }
    // The scale's readings while the dialog is open (the host connects its scale here).
    void RecibirLectura(const LecturaBascula& l);
    // The result: the text accepted; "" when closed without accepting.
    QString valor() const { return logica_.valor; }

    void Aceptar();

    // The close box counts as a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AplicarOpcion();
    void LeerCajas();

    LogicaCantidad logica_;
    QString lectura_;
    QRadioButton *optBascula, *optManual;
    QLineEdit* txtBascula;
    TextValidador* txtManual;
    QFrame* Line2;
    xcKeypad* teclado_;
    QPushButton* cmdEnviar;
};
