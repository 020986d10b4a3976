// "CONSULTA Y PAGO DE VENTAS A CREDITO": the pending debts of credit and courtesy sales of a
// range of dates, the bill behind the one chosen, and its settlement in cash or by card.
#pragma once
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
struct RegFactura;

class frmCreditos : public QWidget {
    Q_OBJECT
public:
    explicit frmCreditos(QWidget* parent = nullptr);
    // The menu's check: the right to settle credit sales.
    static bool PuedeAbrir();

    void ButtonReporte_Click();
    // Shows the bill of the debt in that data row of the list.
    void fgrCreditos_ClickFila();
    void cmdPagoEfectivo_Click();
    void cmdPagoTarjeta_Click();

private:
    void Cargar();
    void Liquidar(const QString& pregunta, const QString& especie, bool recibo);
    void MostrarFactura(const RegFactura& f);
    // The list row of the debt chosen, or -1 when the current row is no debt.
    int FilaDeuda() const;

    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    BtnGeneral* ButtonReporte;
    FlexGridReport* fgrCreditos;
    QLabel* lblConcepto;
    QTableWidget* msgDetalleFactura;
    QPushButton *cmdPagoEfectivo, *cmdPagoTarjeta, *cmdCerrar;
};
