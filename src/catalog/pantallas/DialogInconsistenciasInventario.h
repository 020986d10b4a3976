// The review of the shortages and surpluses that counts leave, by day or month and by
// classification, their rebuild from the counts, each item's kardex and recipe; and the
// traceability list of one category of items.
#pragma once
#include "catalog/RegistrosInconsistencias.h"

#include <QWidget>
#include <vector>

class FlexGridReport;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The rows the difference list shows, group rows before each classification (told apart by
// name), as tab-separated cells; and the traceability rows.
namespace ListasInconsistencias {
struct Fila {
    QStringList celdas;
    bool grupo = false;
};
std::vector<Fila> Diferencias(const std::vector<RegDiferencia>& l);
QStringList Trazabilidad(const RegTrazabilidad& t);
// The category of a list type (1 to 3); empty for the difference list.
QString Categoria(int tipo);
} // namespace ListasInconsistencias

class DialogInconsistenciasInventario : public QWidget {
    Q_OBJECT
public:
    explicit DialogInconsistenciasInventario(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    void CargarDiferencias();
    void CargarTrazabilidad();
    // "Recalcular": after confirmation, every base item's shortages and surpluses rebuilt.
    void Recalcular();
    // A row of the list: the item's kardex and its recipe (or where it is used).
    void DesgloseFila();
    void CargarReceta();
    void Imprimir();

    QString CodigoSeleccionado;
    QString CategoriaTrazabilidad;

private:
    void ElegirTipo(int tipo);

    QDateEdit* DTPicker1;
    QRadioButton* Opt1[2];
    QRadioButton* Opt[4];
    QPushButton* cmdReCalcular;
    QComboBox* cmbInventario;
    FlexGridReport *FlexDifer, *FlexInsumos;
    QTableWidget *FlexRz, *FlexComponenteD;
    QLabel *LblRz, *LblComp;
};
