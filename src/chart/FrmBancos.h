// "Consulta Bancos": the bank movements, newest first, in a report grid; it writes nothing.
#pragma once
#include <QStringList>
#include <QWidget>

class FlexGridReport;

class FrmBancos : public QWidget {
    Q_OBJECT
public:
    explicit FrmBancos(QWidget* parent = nullptr);
    // Fills the grid from the bank movements.
    void Llenar();
    // The grid's rows (tab-separated cells) for the movements in stored order: last first.
    static QStringList Filas(const std::vector<QStringList>& movimientos);

private:
    FlexGridReport* grid_;
};
