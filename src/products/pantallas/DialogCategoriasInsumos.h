// Picks a classification node by touch: one level of the tree at a time as a button matrix;
// an entry at the depth of the code prefix is the choice, any other opens the level below.
#pragma once
#include "products/DAO_PUCAB.h"

#include <QDialog>
#include <vector>

class MatrizBotones;

// What a press does, apart from the widget.
class LogicaCategoriasInsumos {
public:
    // The entries of the level below `e` followed by the "Regresar" entry, which leads to the
    // level above the one shown.
    void MostrarNivel(const RegClasificacionAB& e);
    // True when the pressed entry is the choice (Codigo and Nombre then hold it); otherwise
    // the level below it, or above for "Regresar", is now shown.
    bool Pulsar(int indice);

    std::vector<RegClasificacionAB> nivel;
    QString Codigo, Nombre;
};

class DialogCategoriasInsumos : public QDialog {
    Q_OBJECT
public:
    explicit DialogCategoriasInsumos(QWidget* parent = nullptr);
    // The choice, read by the caller after the dialog closed; empty when none was made.
    QString Codigo() const { return logica_.Codigo; }
    QString Nombre() const { return logica_.Nombre; }
    const LogicaCategoriasInsumos& logica() const { return logica_; }
    void Pulsar(int indice);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MostrarNivel(const RegClasificacionAB& e);
    void Pintar();
    LogicaCategoriasInsumos logica_;
    MatrizBotones* matriz_;
};
