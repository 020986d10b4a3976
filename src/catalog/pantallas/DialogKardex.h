// The kardex of one ingredient: every movement from its starting count, with entries, exits,
// running balance and unit cost, coloured by kind of row.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QGroupBox;
class QLabel;
class TextSearch;

class DialogKardex : public QWidget {
    Q_OBJECT
public:
    explicit DialogKardex(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // An ingredient chosen in the search box (code, name): held, and its kardex shown.
    void Elegir(const QStringList& valores);
    // Shows the kardex of the item with that code, as if it had been chosen in the box.
    void MostrarInsumo(const QString& codigo);
    // "Mostrar Kardex": the held ingredient's kardex for the date in the picker.
    void MostrarKardex();

private:
    RegInsumo insumo_;
    TextSearch* txtNombreInsumo;
    QDateEdit* DTPickerFechaInicial;
    BtnGeneral *ButtonKardex, *btnCerrar;
    FlexGridReport* FlexGridKardex;
    QLabel* LabelNombre;
    QGroupBox* Frame5;
};
