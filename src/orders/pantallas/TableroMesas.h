// The table buttons of the order screen's table-map tab: in map mode every stored table placed
// on its zone's picture with one button per zone; in list mode ("Comanda Mesa Variable") the
// tables with pending orders in an even grid and the one zone button "Agregar Mesa".
#pragma once
#include "LogicaMapaMesas.h"

#include <QWidget>
#include <vector>

class QPushButton;
class QLabel;

class TableroMesas : public QWidget {
    Q_OBJECT
public:
    explicit TableroMesas(QWidget* parent = nullptr);

    // Builds the buttons for the current mode; a second build replaces the first.
    void CargarMapaMesas();
    // Shows one zone (its number as text): its picture and only its tables.
    void MostrarZona(const QString& zona);
    // Black for free tables, red when the pre-bill was printed, green otherwise.
    void MarcarMesas(const std::vector<clsMesa>& pendientes);

    QLabel* PictureZona;
    QLabel* LblSinMesas;  // the map's hint while it holds no table
    QWidget* FrameZonas;
    std::vector<QPushButton*> MatComMesas;
    std::vector<QPushButton*> ButtonZona;

signals:
    // A table button was pressed: the account id of the table.
    void MesaPulsada(const QString& idMesa);
    // "Agregar Mesa" was pressed in list mode.
    void AgregarMesa();
    // The buttons were built again for a newly saved map.
    void MapaRecargado();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // A saved map replaces the one on the buttons, keeping the zone shown when it still exists.
    void RecargarMapa();
    QPushButton* BotonMesa(int i);
    QPushButton* BotonZona(int i);
    void Recortar(std::vector<QPushButton*>& botones, size_t n);
    bool modoLista_ = false;
    int zonaMostrada_ = -1;
};
