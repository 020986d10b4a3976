// "Unidades Vendidas": crosstabs of the results history in one report grid — units or values
// of each product sold per day of a month (all preparation areas or one), units sold per hour
// of one closed day, and units or values bought per day of a month or per month of a year,
// for purchases, expenses or both. It only reads.
#pragma once
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QDateEdit;
class QGroupBox;
class TextValidador;

class DialogUnidadesVendidas : public QWidget {
    Q_OBJECT
public:
    explicit DialogUnidadesVendidas(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    // One monthly query into the grid: "Ventas" or "VentasValor" (the sales boxes), or
    // "Compras", "Gastos", "Compras y Gastos" (the purchase boxes); any other text does nothing.
    void ConsultarMovimiento(const QString& TipoMovimiento, bool Valores);
    // The buttons.
    void VerCantidadesVentas();
    void VerValoresVentas();
    void VentasDia();
    void VerCompras(bool valores);

private:
    void CargarFormulario();
    QString NegocioElegido() const;
    bool LeerAnio(TextValidador* caja, int* anio);

    QGroupBox *Mes, *FrameCompras;
    QComboBox *cboMesVentas, *cboNegocios, *cboFiltroInsumo, *cmbMesCompras;
    TextValidador *txtAnoVentas, *txtAnoCompras;
    QDateEdit* dtprDia;
    BtnGeneral *ButtonConsultarVentas, *btnVerValores, *ButtonTransparentVentasDia, *cmdCyGCantidades, *cmdCyGValores, *ButtonSalir;
    FlexGridReport* TablaResultado;
};
