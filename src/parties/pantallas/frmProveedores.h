// "Manejo de Terceros": every account entry of one state, pending or settled, one line each;
// a click on a state switches between the two lists, a click on a column sorts by it.
#pragma once
#include <QWidget>

class FlexGridReport;
class QPushButton;

class frmProveedores : public QWidget {
    Q_OBJECT
public:
    explicit frmProveedores(QWidget* parent = nullptr);
    // The menu's check: consulting the accounts.
    static bool PuedeAbrir();

    void CargarPendientes();
    void CargarCancelados();
    void ColorearFilas();
    // A click on a data cell of the list (user column).
    void PulsarLista(int columna);

private:
    FlexGridReport* MSHFlexGrid1;
    QPushButton *Command3, *Command4;
};
