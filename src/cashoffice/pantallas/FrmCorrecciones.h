// "Lista de correciones": the audit rows of a range of dates (deleted order lines, voided
// invoices and their justifications, courtesies and the rest), coloured by kind, to print or
// export. It changes no data.
#pragma once
#include <QColor>
#include <QDialog>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QPushButton;

class FrmCorrecciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmCorrecciones(QWidget* parent = nullptr);

    // Fills the list for the range of the two pickers.
    void ConsultarCorrecciones();
    // Prints the list on the invoice printer; false when no printer took it.
    bool ImprimirLista();
    // The colour of a row by its kind (ESTADO).
    static QColor ColorFila(const QString& estado);
    // A grey gradient over a form, from grey 180 at the top to black at the bottom.
    static void Degradado(QWidget* vForm);
    // The workbook title of the range shown.
    QString TituloExportacion() const;

private:
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    QPushButton* Command1;
    FlexGridReport* MSHFlexGrid1;
    BtnGeneral *cmdImpricorreccion, *ButtonSalir;
};
