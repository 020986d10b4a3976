// The remission and receipt lines of a date range, with the third party of each.
#pragma once
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;

class frmHistoricoRemisiones : public QWidget {
    Q_OBJECT
public:
    explicit frmHistoricoRemisiones(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    // "Buscar": the lines of the range.
    void Consultar();

private:
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    BtnGeneral* cmdConsultar;
    FlexGridReport* fgrConsulta;
};
