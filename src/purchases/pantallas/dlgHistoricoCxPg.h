// "Historico cuentas cerradas": the settled entries of one third party recorded between two
// dates. It only reads.
#pragma once
#include <QDialog>

class FlexGridReport;
class QDateEdit;
class QPushButton;
class TextSearch;

class dlgHistoricoCxPg : public QDialog {
    Q_OBJECT
public:
    explicit dlgHistoricoCxPg(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    void txtNombreTercero_SelectOption(const QStringList& valores);
    void cmdConsultar_Click();
    int IdTercero() const { return idTercero_; }

private:
    int idTercero_ = 0;
    TextSearch* txtNombreTercero;
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    QPushButton *cmdConsultar, *cmdCerrar;
    FlexGridReport* fgrHistorico;
};
