// The staff goal and commission screens: daily goals, the day's productivity against the goal,
// the month's commissions, the stylists' performance and the payroll sheet.
#pragma once
#include "LogicaMetas.h"
#include "staff/Productividad.h"

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

// "Asigancion Metas": the sales goal of each day; stored when the window closes.
class FrmAsigMetas : public QWidget {
    Q_OBJECT
public:
    explicit FrmAsigMetas(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    void CargarMetas();
    // Opens the goal box over the "Meta" cell of a day row.
    void EditarMeta(int fila);
    // Enter in the goal box: the cell takes a typed amount and the box closes.
    void ConfirmarMeta();
    // Delete on the grid: the day's cell is emptied (its stored goal stays).
    void VaciarMeta();
    void Guardar();
    const LogicaAsigMetas& Logica() const { return logica_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Mostrar();
    LogicaAsigMetas logica_;
    QTableWidget* msgMetas;
    QLabel* lblMeta;
    QLineEdit* txtMeta;
    BtnGeneral* ButtonGrabar;
    int filaEditada_ = -1;
    bool guardado_ = false;
};

// "Relacion Diaria de Productividad": each scheduled person's sales of the working day against
// its goal, with the commissions; stored when the window closes.
class FrmMetas : public QWidget {
    Q_OBJECT
public:
    explicit FrmMetas(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    void CalcularProductividad();
    void Guardar();
    const ResultadoProductividad& Resultado() const { return resultado_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ResultadoProductividad resultado_;
    QTableWidget* MSHFlexGrid1;
    QLabel* Label1;
    BtnGeneral* cmdCerrar;
    bool calculado_ = false, guardado_ = false;
};

// "Comisiones": the month's stored commissions per person and day.
class FrmComisMes : public QWidget {
    Q_OBJECT
public:
    explicit FrmComisMes(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    void CargarComisionesMes();
    // Writes the grid's numbers to a workbook; returns its path ("" when nothing was written).
    QString Exportar();
    void AbrirNomina();
    const TablaComisMes& Tabla() const { return tabla_; }

private:
    TablaComisMes tabla_;
    QTableWidget* MSHFlexGrid1;
    BtnGeneral *Command1, *cmdNomina;
};

// "Rendimiento Estilista": the stylists' lines of the day and their stored history.
class dlgRendimientoEstilista : public QWidget {
    Q_OBJECT
public:
    explicit dlgRendimientoEstilista(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    void CargarRendimientoHoy();
    void Consultar();
    // A click on a line of the day: its cost detail (the price less the materials used).
    void DetalleLinea(int fila);

private:
    int Decimales() const;
    QTabWidget* SSTab;
    FlexGridReport *fgrRendimiento, *fgrHistorico;
    QGroupBox* pcxDetalleCuenta;
    QTableWidget* msgDetalleCostos;
    BtnGeneral *cmdCerrarPanel, *cmdConsultar, *cmdCerrar;
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
};

// "Liquidacion de Nomina": a sheet filled by hand, one row per person of the staff register,
// with each person's recorded fees of the working date's month in the commissions column.
class FrmNomina : public QWidget {
    Q_OBJECT
public:
    explicit FrmNomina(QWidget* parent = nullptr);
    static bool PuedeAbrir();
    // Reads the staff again; figures already typed stay with their person.
    void CargarPersonal();
    const PlanillaNomina& Planilla() const { return planilla_; }

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CeldaCambiada(int fila, int col);
    void Avanzar();
    PlanillaNomina planilla_;
    QTableWidget* MSHFlexGrid1;
    BtnGeneral* cmdCerrar;
    bool llenando_ = false;
};
