// "Compras y Gastos" of the cash office: the money that left the till, for one day or one
// closed month, in the report grid with a colour per kind of movement. Prints the grid as
// "Relacion de Egresos", unfolds the lines of a purchase invoice, prints the voucher of a
// payment, exports the grid to a workbook in a folder the user picks, and deletes a movement
// of the open day on a double-click.
#pragma once
#include "purchases/ConsolidadoEgresos.h"

#include <QDialog>
#include <functional>

class BtnGeneral;
class FlexGridReport;
class QCalendarWidget;
class QLabel;

class FrmCCyGG : public QDialog {
    Q_OBJECT
public:
    explicit FrmCCyGG(QWidget* parent = nullptr);

    // The day report; an empty text means the working date (the caller's text then holds it).
    void ConsolidadoEgresosDia(QString& fecha);
    // The report of the month MesConsolidado of AnoConsolidado.
    void ConsolidadoEgresosMes();

    void Form_Activate();
    void MonthView1_DateClick(const QDate& fecha);
    void Command4_Click();
    void Command1_Click();
    // Prints "Relacion de Egresos"; false when no printer took it.
    bool CommandImprimir_Click();
    // A click on a data row (grid row numbers count the header as 0).
    void fgrComprasGastos_Click(int fila);
    void fgrComprasGastos_DblClick(int fila);

    // The folder of the workbook export; an empty answer cancels it. A folder dialog unless set.
    std::function<QString()> ElegirCarpeta;

    // 1 while the grid holds a day report, 0 with a month report.
    int ConsolidadoDia = 0;
    int MesConsolidado = 0;
    int AnoConsolidado = 0;
    QString FechaSistemaTexto;
    const ReporteEgresos& Reporte() const { return reporte_; }

protected:
    bool event(QEvent* e) override;

private:
    void Accion(const QString& nombre, const std::function<void()>& f);
    void Mostrar(const ReporteEgresos& r);
    void ImprimirComprobante(int fila);
    // Asks, deletes the movement of the row and tells what was done.
    void EliminarFila(int fila);

    FlexGridReport* fgrComprasGastos;
    QCalendarWidget* MonthView1;
    QLabel* LabelFecha;
    BtnGeneral *CommandImprimir, *Command4, *Command1, *CommandCerrar;
    ReporteEgresos reporte_;
    bool activada_ = false;
};
