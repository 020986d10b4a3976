// "Actualizacion servidor": asks the web service of this machine for the station's data as
// it opens and shows every step of the exchange in a console. Its one button, "Cerrar", closes
// it (a touch station has no Escape key); closing it ends a connection still under way.
#pragma once
#include "LogicaActualizacionServidor.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QPlainTextEdit;

class dlgActualizacionServidor : public QDialog {
    Q_OBJECT

public:
    // Starts the exchange at once, with this station's host name, port 80 and codes.
    explicit dlgActualizacionServidor(QWidget* parent = nullptr);
    dlgActualizacionServidor(LogicaActualizacionServidor::Opciones opciones, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void Form_Load();

    LogicaActualizacionServidor* logica_;
    QPlainTextEdit* txtConsole;
    QLabel* lblEstado;
    QPushButton* cmdCerrar;
};
