// Records how much of each variable-recipe ingredient a salon service actually used: the
// quantities typed become accompaniments of the order line, whose pending mark is then cleared.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QDialog>
#include <map>
#include <vector>

class BtnGeneral;
class FlexGridReport;
class QLabel;

// Saving without a display: every non-zero quantity is stored, or nothing is.
class LogicaFormulacion {
public:
    // The product's recipe lines that have a name.
    static std::vector<RegLineaReceta> Lineas(const QString& producto);
    // Stores the quantities (ingredient code -> quantity) of the line in one unit and clears its
    // pending mark. Returns the codes that could not be stored; then nothing was written.
    static QStringList Grabar(qint64 idcomanda, qint64 producto, const std::vector<std::pair<qint64, double>>& cantidades);
};

class dlgModificarFormulacion : public QDialog {
    Q_OBJECT
public:
    // The line comes from the lines with a pending formulation: its IDCOMANDA and product code.
    dlgModificarFormulacion(const QString& idcomanda, const QString& producto, QWidget* parent = nullptr);

    // Shows the warning and returns at once when the product lists nothing to formulate.
    int exec() override;
    void Grabar();

private:
    void CargarTabla();
    void Tecla(int& tecla);

    QString idcomanda_, producto_;
    std::vector<RegLineaReceta> lineas_;
    FlexGridReport* msgFormulacion;
    QLabel* ldlCaption;
    BtnGeneral *cmdGrabar, *cmdCerrar;
};
