// "Tiempos de Servicio": per product, the longest, shortest and average minutes the kitchen
// took to dispatch its lines, for today's open orders and for a period of closed days.
#pragma once
#include <QWidget>

#include <memory>

class DAO_Comandas;
class Dao_ConGen;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

class frmTiemposServicio : public QWidget {
    Q_OBJECT
public:
    explicit frmTiemposServicio(QWidget* parent = nullptr);
    ~frmTiemposServicio() override;
    // The right of the menu option, asked when it opens and again at every query.
    static bool PuedeAbrir();

    void cmdConsultar_Click();

private:
    void ConsultarHoy();
    DAO_Comandas& Comandas();
    Dao_ConGen& ConGen();

    QTabWidget* SSTab;
    FlexGridReport *fgrServicioHoy, *frgServicioHistorico;
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    QLabel *lblFechaInicial, *lblFechaFinal, *Label;
    QPushButton *cmdConsultar, *cmdCerrar;
    std::unique_ptr<DAO_Comandas> comandas_;
    std::unique_ptr<Dao_ConGen> congen_;
};
