// "Rendimiento Meseros": how much each waiter sold per day of a month, the units of each
// product per waiter in a period (today's open orders or the closed days), and each waiter's
// share of the tips of a period. Every result goes to one report grid.
#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class Dao_ConGen;
class DAO_Comandas;
class FlexGridReport;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class DialogRendimientoMeseros : public QWidget {
    Q_OBJECT
public:
    explicit DialogRendimientoMeseros(QWidget* parent = nullptr);
    ~DialogRendimientoMeseros() override;
    // The menu opens it only for users with "Rendimiento Mesero"; each query asks again.
    static bool PuedeAbrir();

    void ButtonConsultarVentas_Click();
    void btnConsultaVentaEmpleados_Click();
    void cmdPropinas_Click();
    std::function<QString()> ElegirCarpeta;

private:
    void Form_Load();
    void ConsultarVentasMes();
    void ConsultarProductosHoy();
    void ConsultarProductosHistorico();
    QString Negocio() const;
    Dao_ConGen& Historia();
    DAO_Comandas& Comandas();

    std::unique_ptr<Dao_ConGen> historia_;
    std::unique_ptr<DAO_Comandas> comandas_;
    QTabWidget* SSTab;
    QComboBox *ComboMes, *ComboNegocios;
    QLineEdit* TextAno;
    QDateEdit *dtpFechaInicial, *dtpFechaFinal, *dtpFinicialPropina, *dtpFFinalPropina;
    QPushButton *ButtonConsultarVentas, *btnConsultaVentaEmpleados, *cmdPropinas, *ButtonCerrar;
    QLabel* LabelTitulo;
    FlexGridReport* TablaResultado;
};
