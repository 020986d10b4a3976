// What the price-list import found wrong in a workbook: one line per refused cell (sheet row,
// column, why). Closing it or "Cancelar" writes nothing; "Grabar las filas correctas" writes
// the good rows, all of them or none.
#pragma once
#include "products/ListaPrecios.h"

#include <QDialog>

class BtnGeneral;
class QLabel;
class QTableWidget;

class DialogRevisionLista : public QDialog {
    Q_OBJECT
public:
    explicit DialogRevisionLista(const ListaPrecios::Revision& revision, QWidget* parent = nullptr);
    // True when the user chose to write the good rows.
    bool GrabarCorrectas() const { return grabar_; }

private:
    bool grabar_ = false;
    QLabel* lblResumen;
    QTableWidget* tblRechazos;
    BtnGeneral* BtnGrabarCorrectas;
    BtnGeneral* BtnCancelar;
};
