// "Consumo": the ingredients that the products sold on closed days used, through their recipe
// lines, grouped under the ingredient categories; shown and printed.
#pragma once
#include "history/ConsumoInsumos.h"

#include <QDate>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class FrmConsumo : public QWidget {
    Q_OBJECT
public:
    explicit FrmConsumo(QWidget* parent = nullptr);
    ~FrmConsumo() override;
    // The menu opens it only for users with "Consultar Consumo"; each action asks again.
    static bool PuedeAbrir();

    // A date picked from the list of the first box: the second box offers the days after it,
    // before the working date.
    void Combo1_Click();
    void Command1_Click();
    // Prints the grid; false when nothing was printed (too few rows, no printer, a failed job).
    bool Command2_Click();
    const std::vector<RegConsumo>& Lista() const { return lista_; }

private:
    void Form_Load();
    // The period of the calculation: the two boxes once a first day was picked, else the day
    // before the working date. False (after a message) when a box holds no date.
    bool Periodo(QDate* desde, QDate* hasta);
    QString TituloPeriodo() const;
    void MostrarLista();

    QDate desde_, hasta_;
    std::vector<RegConsumo> lista_;
    QGroupBox* Frame1;
    QComboBox *Combo1, *Combo2;
    QLabel *Label1, *Label2, *LblCap;
    QPushButton *Command1, *Command2;
    QTableWidget* FlexConsumo;
};
