// The sales statistics screen ("Estadisticas Ventas"): for one month of one year, the closed
// days by payment means, or the products sold (or items bought) per day for the ticked
// classification groups, as a table with "Total" and "Promedio" rows and a bar chart of one of
// its columns. It only reads.
#pragma once
#include "LogicaFrmEVentas.h"
#include "base/ConceptosFila.h"

#include <QDate>
#include <QWidget>
#include <functional>

class BtnGeneral;
class FlexGridReport;
class MatrizBotones;
class QChart;
class QChartView;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class TextValidador;

class FrmEVentas : public QWidget {
    Q_OBJECT
public:
    explicit FrmEVentas(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // Where an export of the table goes; unset, the user picks a folder (an empty answer
    // cancels the export).
    static std::function<QString()>& ElegirCarpeta();

    // The view a month choice loads ("Medios", "Ventas", "Compras") and the concept of the
    // products table ("Ventas" or "Compras y Gastos").
    QString VistaActual = QStringLiteral("Medios");
    QString ConceptoVentas = conceptos::kVentas;
    // The working date when the screen loads or is activated.
    QDate FechaEstadistica;

    // The month loaders and the chart.
    void CargarVentasMedioPago(int mes, int anio);
    void CargarVentasProductos(int mes, int anio);
    void DibujarGrafico(const QString& columna);
    // Sales per hour and day of the month of FechaEstadistica, from the closed days.
    void CargarVentasPorHora();
    // Sales, purchases and tips per day of the month of FechaEstadistica, the open day included.
    void CargarVentasDiarias();
    // The last twelve months per product (or item) of ConceptoVentas from the monthly totals.
    void CargarHistoricoProductos();
    // Shows the detail columns 3 to 14 that are hidden and hides those shown, while the
    // current column is one of the first two.
    void AlternarColumnas();
    // Writes the table to a workbook in a folder the user chooses.
    void ExportarEstadistica();
    // The closed days of the working month by sales, taxes, payment means, tips, discounts and
    // diners, with the month's total and its mean per closed day.
    void CargarEstadisticaDiaria();
    // Walks the monthly sales by product against the ingredients of the same name and tells,
    // on the purchases button, those without one; nothing is written.
    void AsignarCodigosRVMes();

    // What the controls do (also reachable by keyboard); each runs inside the error boundary.
    void ElegirMes(int indice);
    void VerMediosPago();
    void VerProductos(bool compras);
    void Generar();

    const TablaEstadistica& Tabla() const { return tabla_; }
    QChart* Grafico() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool Autorizado() const;
    std::optional<int> AnioEscrito();
    void MostrarTabla(int decimalesResumen);
    void OcultarVista();
    void MostrarVista();
    void MostrarEspera();
    void CargarGrupos();
    void ActualizarBotonGenerar();
    void UbicarFiltro();
    void PonerBotonesGrafico();
    int MesElegido() const;

    TablaEstadistica tabla_;
    bool activada_ = false;

    QLabel* lblTituloPrincipal;
    QGroupBox* frmSeleccionMes;
    std::vector<QRadioButton*> OptMes;
    QLabel* Label5;
    TextValidador* txtYear;
    QGroupBox* FrameNu;
    BtnGeneral *cmdVentasProducto, *cmdMediosPago, *cmdGastos, *cmdCompras;
    QFrame* FrameFiltro;
    QLabel* Label3;
    QWidget* cajasFiltro_;
    QVBoxLayout* listaFiltro_;
    std::vector<QCheckBox*> Filtro;
    BtnGeneral* CmdTodos;
    FlexGridReport* FlexDatos;
    QChartView* Chart;
    MatrizBotones* MBtnOpcionesGrafica;
    QLabel* Label1;
    QLabel* Label4;
    BtnGeneral* Command1;
};
