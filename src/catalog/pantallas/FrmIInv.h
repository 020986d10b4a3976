// The physical count screen: the user picks an inventory list, types at the shelf the counted
// quantity of each item on the keypad and saves the count; from the same screen items are
// assigned to lists, the count sheet printed, and the list's differences reviewed, legalised
// and recalculated.
#pragma once
#include "LogicaFrmIInv.h"

#include <QWidget>

class BtnGeneral;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class xcKeypad;
class QToolButton;

class FrmIInv : public QWidget {
    Q_OBJECT
public:
    explicit FrmIInv(QWidget* parent = nullptr);
    // The right to open it (the menu adds the rule of the first sale).
    static bool PuedeAbrir();

    void CargarListasInventario();
    void CargarTablaRegistro();
    void ColorearFilaRegistro(int fila, bool actual);
    // "Ver Registro": the chosen list in the count grid.
    void VerRegistro();
    void Guardar();
    void Imprimir();
    // "Lista inventario": the assignment grid.
    void ConfigurarListas();
    // The unlegalised differences of the chosen list; a tap on one legalises it.
    void VerInconsistencias();
    void Recalcular();
    // Shortages and surpluses of the chosen list not legalised yet, in the count grid.
    void MostrarInconsistenciasSinLegalizar();
    // "Historico": every counted item's differences rebuilt from its first count, asked
    // first; the counts walked are listed in FlexDifer.
    void RecalcularDiferenciasHistorico();
    double SumarMovimientosEntreRegistros(const QString& codigo, qint64 idAnterior, qint64 idPosterior,
                                          const QDate& fechaAnterior, const QDate& fechaPosterior);
    // The counts typed on the sheet registered as they are, without differences.
    void RegistrarSaldosTabla();
    // The current row's shortage or surplus from the results history since its last count.
    void RegistrarDiferenciaInsumo();
    void ResaltarFilasAlternas();
    LogicaFrmIInv& Logica() { return logica_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MostrarFilas();
    void PintarFila(int fila);
    void UbicarEditor();
    void TeclaEditor(int tecla);
    void TeclaPad(const QVariant& tecla);
    void ClickRegistro(int fila, int columna);
    void ClickAsignacion(int fila, int columna);
    void MostrarAsignacion();
    void Legalizar(int fila);
    void VerMovimientosInsumo(int fila);
    void Ocupado(bool si);

    LogicaFrmIInv logica_;
    QComboBox* cmbCategorias;
    QLabel* LabelCategoria;
    QLabel* Label1;
    BtnGeneral* ButtonFiltro;
    BtnGeneral* ButtonConfiguracion;
    BtnGeneral* ButtonGrabar;
    BtnGeneral* ButtonImprimir;
    BtnGeneral* ButtonCerrar;
    BtnGeneral* ButtonInconsistencias;
    BtnGeneral* ButtonRecalcular;
    BtnGeneral* ButtonRecalcularHistorico;
    QTableWidget* FlexDifer;
    QTableWidget* mshTablaRegistro;
    QLineEdit* txtPivote;
    QTableWidget* mshTablaAsignacionLista;
    QProgressBar* pgrProcesoGuardado;
    xcKeypad* teclado;
    QToolButton* btnSubir;
    QToolButton* btnBajar;
    std::vector<RegMovimientoInventario> inconsistencias_;
    bool ocupado_ = false;
    bool ordenAsignacionDesc_ = true;
};
