// The cash hand-over history "Historial de Entregas": the log rows of one working date, with
// the difference row coloured by its sign; the list can be exported to a workbook.
#pragma once
#include "base/Moneda.h"

#include <QColor>
#include <QDate>
#include <QDialog>

class FlexGridReport;
class QDateEdit;
class QLabel;
class QPushButton;

class FrmHistorialEntregas : public QDialog {
    Q_OBJECT
public:
    explicit FrmHistorialEntregas(QWidget* parent = nullptr);

    // The colour of a listed row: the difference red when short, green when over, magenta when even.
    static QColor ColorFila(const QString& concepto, Moneda valor);
    // The title of a workbook export of the list.
    static QString TituloExportacion(const QDate& fecha);

    void ConsultarEntregas(const QDate& fecha);
    void CommandConsulta_Click();

private:
    QLabel* LabelCFecha;
    QDateEdit* dtpFecha;
    QPushButton *CommandConsulta, *ButtonSalir;
    FlexGridReport* listaEntregas;
};
