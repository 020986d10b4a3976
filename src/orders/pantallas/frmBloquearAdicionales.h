// Blocks and enables accompaniments: every ingredient of some variable recipe with its flag;
// a touch switches a row, "Grabar" writes every row and closes.
#pragma once
#include "orders/clsAcompanamientos.h"

#include <QWidget>
#include <vector>

class QTableWidget;
class BtnGeneral;

class frmBloquearAdicionales : public QWidget {
    Q_OBJECT
public:
    explicit frmBloquearAdicionales(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // The rows as listed, with the flag as switched so far.
    const std::vector<clsAcompanamientos>& Adicionales() const { return adicionales_; }
    void Cambiar(int fila);
    void Grabar();

private:
    void CargarAdicionales();
    void Pintar(int fila, bool cambiada);

    std::vector<clsAcompanamientos> adicionales_;
    QTableWidget* msgAdicionales;
    BtnGeneral* cmdGrabar;
    BtnGeneral* cmdCerrar;
};
