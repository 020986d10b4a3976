// The estimated cost editor: the raw materials with their last-in, average and estimated unit
// costs; a new estimate typed in a row is saved at once and the next row offered.
#pragma once
#include "catalog/RegistrosInventario.h"

#include <QWidget>
#include <vector>

class BtnGeneral;
class FlexGridReport;
class QTableView;
class xcKeypad;
class clsConnAdmin;

// What the editor shows and saves, without a display.
class LogicaCostoEstimado {
public:
    explicit LogicaCostoEstimado(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}
    // The raw materials of the cost list, in its order.
    std::vector<clsInsumos> Cargar();
    // Saves the estimate typed for the code (false without a code); a text the bound rule
    // refuses saves nothing and throws ErrorAviso naming the column.
    bool Guardar(const QString& codigo, const QString& texto);
    // The five cells of a row as the grid shows them.
    static QStringList Celdas(const clsInsumos& i);

private:
    clsConnAdmin* conexion_;
};

class dlgCostoEstimado : public QWidget {
    Q_OBJECT
public:
    explicit dlgCostoEstimado(QWidget* parent = nullptr);
    // The right to open it.
    static bool PuedeAbrir();
    // The size it opens at where the screen allows: the grid's columns at ease beside the pad.
    static QSize TamanoPreferido();

    void CargarCostos();
    // Enter in the grid's edit box: saves the current row and offers the next one.
    void GuardarFila();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AjustarColumnaNombre();
    void Tecla(int& tecla);
    void TeclaPad(const QVariant& tecla);

    LogicaCostoEstimado logica_;
    FlexGridReport* fgrListaCostos;
    xcKeypad* teclado_;
    BtnGeneral* btnCerrar;
    QTableView* vistaGrilla_ = nullptr;  // the grid's own view, whose visible width sizes the columns
};
