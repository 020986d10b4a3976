// The accounting screen "Movimiento Contable": section buttons with their drop-down menus, the
// menu bar, the statements and the account statement, the day calendar with the day's voucher,
// the month close, the account search and the workbook export. The panels other modules build
// (chart tree, third parties, invoice vouchers, tax forms) are shown in its page by name.
#pragma once
#include "LogicaRMes.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>

class FlexGridReport;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class FrmRMes : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmRMes(QWidget* parent = nullptr);

    // The folder "Generar Tabla" writes to: asks the user (an empty answer cancels). Tests set it.
    static std::function<QString()>& CarpetaExportacion();

    EstadoRMes& estado() { return EstadoPantallaRMes(); }

    // Every activation: the period falls back to the month before the working month.
    void Activar();

    // Shell.
    void PulsarSeccion(int seccion);
    void CargarMenuSeccion();
    void ElegirEntrada(int fila);
    void TeclaMenu(int tecla);
    void DeshabilitarSecciones();
    void HabilitarSecciones();
    void MostrarRegistroTercero();
    // Shows a panel another module registered (a short note when none is), with the section
    // buttons disabled for the chart and the register of third parties.
    QWidget* MostrarPanel(const QString& nombre);
    void MostrarPanelFactura(int tipoFactura, const QString& caption, bool conProveedor);

    // Report panel and shared routines.
    void MostrarPanelInforme();
    void SombrearFilas();
    void NombreMesPeriodo();

    // Statements and the account statement.
    void BalanceComprobacion();
    void BalanceGeneral();
    void EstadoResultados();
    QString NombreCuentaPuc(const QString& codigo);
    // A click on a data row of the main grid at a grid column counted with the hidden number column.
    void ClicPrincipal(int fila, int mouseCol);
    void CargarEstadoCuenta();
    void MostrarNombresCuenta();
    void CargarAuxiliarMes();
    void CargarAuxiliarCuenta();
    // The journal view of the ledger rows the screen holds for the ledger or voucher shown.
    void CargarMovimientosCuenta();
    // Report kind 5: the clicked voucher line leaves the running sums and is blanked out.
    void QuitarLineaComprobante(int fila);

    // Voucher panel, calendar and the day's voucher.
    void MostrarComprobantes();
    // "Auxiliar Contable": the month's accounts, where the search box looks an account up and a
    // click opens its ledger (report kind 3).
    void MostrarAuxiliar();
    void LlenarCalendario();
    void NombreMesCalendario();
    void MarcarDiasDescuadrados();
    void MesAnterior();
    void MesSiguiente();
    void IrAMes();
    void AbrirDia(int dia);
    void ComprobanteDiario();

    // Month close, search and export.
    void CerrarMes();
    void Text7Cambio(const QString& texto);
    void GenerarTabla();

    FlexGridReport* msgPrincipal() const { return msgPrincipal_; }
    FlexGridReport* msgAuxiliares() const { return msgAuxiliares_; }
    QString SubtituloExportacion;
    QString SubtituloPeriodoExportacion;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The report kind of the auxiliary ledger, the one report the search box serves.
    static constexpr int kListadoAuxiliar = 3;
    // The search box is on in the auxiliary ledger only (and emptied when it leaves it).
    void ActivarBusqueda();
    // What the search box reads: where it works while it is off.
    static QString PistaBusqueda(bool auxiliar);
    void construirMenuBarra();
    void construirCalendario(QWidget* marco);
    void accion(const QString& nombre, const std::function<void()>& f);
    bool derechoLectura();
    void colorearSecciones(int resaltada);
    void resaltarFila(int fila);
    void llenar(FlexGridReport* g, const TablaInforme& t);
    void MostrarEstado(int tipo);
    void mostrarInforme();

    QPushButton* secciones_[9] = {};  // by section number; 7 is "Generar Tabla"
    QTableWidget* menu_ = nullptr;
    QStackedWidget* paginas_ = nullptr;
    QWidget* frmComprobantes_ = nullptr;
    QFrame* frmCalendario_ = nullptr;
    QLabel* tituloCalendario_ = nullptr;
    QPushButton* matCal_[32] = {};
    QComboBox* list1_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* labeltip_ = nullptr;
    QWidget* panelDerecho_ = nullptr;
    QLineEdit* text7_ = nullptr;
    FlexGridReport* msgPrincipal_ = nullptr;
    FlexGridReport* msgAuxiliares_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QMap<QString, QPointer<QWidget>> paneles_;
    // The ledger rows behind the account ledger or day voucher in the main grid (none for
    // other reports): what the journal view lists.
    std::vector<MovimientoCuenta> filasVista_;
};
