// The reservations screen: registering and changing reservations with their deposits, the
// month calendar with the reserved days marked, the lists of today's registrations, of a
// consulted day and of old pending reservations, fulfilment and the reservation ticket.
#pragma once
#include "LogicaFrmReservas.h"

#include <QWidget>

class AlmanaqueTactil;
class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TextValidador;

class FrmReservas : public QWidget {
    Q_OBJECT
public:
    explicit FrmReservas(QWidget* parent = nullptr);
    // The right to open it.
    static bool PuedeAbrir();

    LogicaFrmReservas& Logica() { return logica_; }

    // Customer hooks: a third party of the register (element 0 its id) or a picked row
    // (element 2 its name).
    void CargarCliente(const QStringList& datos);
    void SeleccionarCliente(const QStringList& datos);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConstruirRegistro(QWidget* pagina);
    void ConstruirConsulta(QWidget* pagina);
    void ConstruirPendientes(QWidget* pagina);

    // Both panels empty, the calendar marks and the consulted day's list refreshed.
    void LimpiarFormulario();
    void CargarReserva(long long id);
    void CargarReservaConsulta(long long id);
    void MostrarDiaSemana();
    void MarcarDiasReservados();
    void ConsultarFecha(const QDate& fecha);
    void AjustarColumnas(FlexGridReport* lista);
    void CargarReservasHoy();
    void CargarPendientes();

    void cmdNuevo_Click();
    void BtnRegistrar_Click();
    void cmdModificar_Click();
    void chkEstado_Click();
    void CambioPestana();
    void DiaAlmanaque(const QDate& fecha);
    void ClickReservasHoy();
    void ClickConsulta();
    void ClickPendientes();

    LogicaFrmReservas::Panel PanelRegistro() const;
    LogicaFrmReservas::Panel PanelConsulta() const;
    // Decimals of amounts as the configuration gives them.
    static int Decimales();

    LogicaFrmReservas logica_;

    QTabWidget* SSTab;
    // Registration panel.
    QGroupBox* frmRegistroReserva;
    QFrame* Frame;
    QLineEdit *TextNombreCliente, *TextTelefono, *TextPersonas, *TextMesa, *TextDetalles;
    QDateEdit* dtpFecha;
    QTimeEdit* dtpHora;
    QLabel* Label7;
    QGroupBox* frmAbono;
    TextValidador *txtAbonoEfectivo, *txtAbonoTarjeta, *txtAbonoConsignacion;
    QPushButton* chkEstado;
    BtnGeneral *cmdNuevo, *BtnRegistrar, *cmdImprimir;
    QLabel* LabelFechaHoy;
    FlexGridReport* fgrReservasHoy;
    // Consultation.
    AlmanaqueTactil* dtpAlmanaque;
    QLabel* LabelFechaConsulta;
    FlexGridReport* fgrConsultaReservas;
    QGroupBox* frmConsultaReserva;
    QLineEdit *txtClienteConsulta, *txtTelefonoConsulta, *txtPersonasConsulta, *txtMesaConsulta, *txtDetalleConsulta;
    QDateEdit* dtpFechaConsulta;
    QTimeEdit* dtpHoraConsulta;
    QLabel *lblAbonoEfectivo, *lblAbonoTarjeta, *lblAbonoConsignacion;
    TextValidador *txtAbonoEfectivoConsulta, *txtAbonoTarjetaConsulta, *txtAbonoConsignacionConsulta;
    BtnGeneral *cmdModificar, *cmdImprimirConsulta;
    // Old pending reservations.
    FlexGridReport* fgrListaPendientes;
    BtnGeneral* cmdCerrar;
};
