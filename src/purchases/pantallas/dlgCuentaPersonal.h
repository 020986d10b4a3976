// "Estado de Cuenta": the logged-in user's open entries in the accounts of third parties and
// the balance they leave. It only reads.
#pragma once
#include <QDialog>

class FlexGridReport;
class QPushButton;

class dlgCuentaPersonal : public QDialog {
    Q_OBJECT
public:
    explicit dlgCuentaPersonal(QWidget* parent = nullptr);
    void CargarCuentaPersonal(int idtercero);

private:
    FlexGridReport* fgrCuentaPersonal;
    QPushButton* cmdCerrar;
};
