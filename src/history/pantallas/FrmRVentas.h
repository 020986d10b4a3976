// "Resumen de Ventas": the closing summary of one day or a range of closed days, section by
// section with a total after each, printed as the daily cash report.
#pragma once
#include "history/DAO_Rvent.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <vector>

class FlexGridReport;
class QDateEdit;
class QLabel;
class QPushButton;

class FrmRVentas : public QWidget {
    Q_OBJECT
public:
    explicit FrmRVentas(QWidget* parent = nullptr);
    // The right of the screen, asked when it opens and again at every action.
    static bool PuedeAbrir();

    // One line of the summary grid: a data line, a separator (merged) or a section total.
    struct LineaResumen {
        QStringList celdas;
        bool separador = false;
    };
    // The grid lines of the summary rows: a separator, the total and a separator each time the
    // section (Concepto) changes; the last section gets no total.
    static std::vector<LineaResumen> LineasResumen(const std::vector<RegFilaCierre>& filas);
    // The workbook title of a summary of those dates.
    static QString TituloExportacion(const QDate& desde, const QDate& hasta);

    void cmdCierre_Click();
    bool ButtonImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel *lblFecha, *lblFechaFinal;
    QDateEdit *DTPickerFecha, *DTPicker1;
    QPushButton *cmdCierre, *ButtonImprimir, *ButtonCerrar;
    FlexGridReport* fgrResumenCaja;
};
