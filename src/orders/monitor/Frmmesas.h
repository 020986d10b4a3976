// "Estado de las Mesas": the open accounts with consumption, arrival, time at the table,
// persons, last order and the minutes since it, coloured when they have waited long. Opened
// modally by the cash office; loaded each time it is shown.
#pragma once
#include <QDialog>

class ModeloMesas;
class QTableView;

class Frmmesas : public QDialog {
    Q_OBJECT
public:
    explicit Frmmesas(QWidget* parent = nullptr);
    // Reads the open accounts again into the grid.
    void Cargar();
    const ModeloMesas& Modelo() const { return *modelo_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    ModeloMesas* modelo_;
    QTableView* grid_;
};
