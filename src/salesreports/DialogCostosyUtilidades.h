// "Costos y Utilidades": cost and profit of the products sold in a period, at the estimated
// (average) cost and at the calculated (final) cost, each on its own tab.
#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class DAO_Rvent;
class FlexGridReport;
class QDateEdit;
class QPushButton;
class QTabWidget;

class DialogCostosyUtilidades : public QWidget {
    Q_OBJECT
public:
    explicit DialogCostosyUtilidades(QWidget* parent = nullptr);
    ~DialogCostosyUtilidades() override;
    // The menu opens it only for users with "Costo de Venta"; each query asks again.
    static bool PuedeAbrir();

    void btnConsultar_Click();
    // Where the workbook exports go; unset, the user is asked for a folder.
    std::function<QString()> ElegirCarpeta;

private:
    void Form_Load();
    void LlenarEstimado();
    void LlenarCalculado();
    DAO_Rvent& Rvent();

    std::unique_ptr<DAO_Rvent> rvent_;
    QTabWidget* sstSeleccion;
    FlexGridReport *fgrTablaCostoEstimado, *fgrTablaCostoCalculado;
    QDateEdit *dtpFechaInicialEstimado, *dtpFechaFinalEstimado;
    QPushButton *btnConsultar, *ButtonSalir;
};
