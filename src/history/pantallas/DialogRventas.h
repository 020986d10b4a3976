// "Resumen de Ventas" of a month: each product sold with its quantity, value, tax and value
// without tax, and a totals line under the list; the list can be exported to a workbook.
#pragma once
#include "base/Moneda.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <functional>
#include <memory>

class FlexGridReport;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class DialogRventas : public QDialog {
    Q_OBJECT
public:
    // The month's summary per product (NOMBREPRODUCTO, CN, VAL, IMPUESTO, TOTAL), installed by
    // the program from the results history at start-up.
    using FuenteResumen = std::function<plataforma::Recordset(int mes, int anio)>;
    static void InstalarFuenteResumen(FuenteResumen fuente);

    explicit DialogRventas(QWidget* parent = nullptr);
    ~DialogRventas() override;

    // The totals of the amount columns, added as exact money whether the source gives numbers
    // or currency texts.
    struct Totales {
        Moneda Valor, Impuesto, SinIva;
    };
    static Totales Sumar(plataforma::Recordset& rs);
    // Where the export goes: the user's choice of folder (an empty answer cancels).
    std::function<QString()> ElegirCarpeta;

    void CommandButton1_Click();
    // The workbook path written, empty when nothing was exported.
    QString CommandButton2_Click();

private:
    void CargarFormulario();
    void ConsultarResumen();

    QComboBox* ComboMes;
    QLineEdit* TextAno;
    QPushButton *CommandButton1, *CommandButton2, *ButtonCerrar;
    FlexGridReport* TablaVentas;
    QTableWidget* TablaTotales;
};
