// The cash office screen "Informacion Administrativa": the figures of the working day and the
// balance check of the paid billing, the cash count statements, the staff attendance
// confirmation and the two closing buttons. No order is taken and no invoice made here.
#pragma once
#include "base/Moneda.h"
#include "CuadreCaja.h"
#include "cashoffice/CierreDia.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <functional>

class QCalendarWidget;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;

class FrmCaja : public QDialog {
    Q_OBJECT
public:
    // The day closing: partial or final, with the cash balance of the past-date count shown (its
    // audit row subtracts it) and a callback for its progress (0 to 100).
    using FuncionCierre = std::function<ResultadoCierre(bool parcial, Moneda saldoCuadreHistorico, std::function<void(int)> progreso)>;
    static void InstalarCierre(FuncionCierre cierre);
    // What the program does after a closing that went through (an orderly quit by default).
    static void InstalarSalida(std::function<void()> salida);

    explicit FrmCaja(QWidget* parent = nullptr);

    // The menu's check: the access entity "Caja".
    static bool PuedeAbrir();
    // The order screens' button: a copy opened from the menu is closed first, then a modal one opens.
    static void AbrirModal(QWidget* padre);

    // Shared with the closing and the counts.
    QString AsistenciaConfirmada = QStringLiteral("No");
    int AnchoProgreso = 0;
    double PersonasDelDia = 0;
    bool CierreEnCurso = false;
    // The cash balance of the last past-date count shown here (0 while none was).
    Moneda SaldoEfectivoCuadre;
    QDate FechaCuadre;

    // Coming back to the screen from another screen of the program.
    void Form_Activate();
    // The refresh of the figures and of the closing buttons: run when the screen opens or comes
    // back, after each action that may change them, and when the pointer enters the last-invoice
    // label.
    void Lblfact_MouseMove();

    void cmdValorPropinas_Click();
    void CmdDomicilios_Click();
    void Command1_Click();
    void CmdSaldoI_Click() {}
    void CmdFacturar_Click();
    void CmdVentas_Click();
    void CmdFacturas_Click();
    // Today's product sales list ("Estado de Ventas"); this screen stays disabled until it closes.
    void CmdEstadoVentas_Click();
    // The list of corrections, modal.
    void CmdCorrecciones_Click();
    // The outflows of the day ("Compras y Gastos"), modal.
    void CmdCyG_Click();
    // The cash hand-over by denominations.
    void facturax_Click();

    void cmdCierreParcial_Click();
    void CmdCierre_Click();
    // Runs the installed closing; on success says goodbye and ends the program in order, on
    // failure shows why and leaves the day open and the screen usable.
    void HacerCierre(bool& Parcial);

    void cmdCuadreCaja_Click();
    void Command6_Click();
    void FlexCuadre_Click(int fila);
    void MonthView1_DateClick(const QDate& fecha);
    void CuadreCaja();
    void CuadreCajaHistorico();

    void ConfirmarAsistencia();
    void Command2_Click();
    void MSHFlexGrid1_Click(int fila, int columna);

    // A window whose activation is only a message over this screen, not another screen.
    static bool EsVentanaDeMensaje(const QWidget* w);

    const ModeloCuadre& Cuadre() const { return *modeloCuadre_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Accion(const QString& nombre, const std::function<void()>& f);
    void RefrescarFiguras();
    // False, with the rows named beside the closing buttons, while the day holds a row whose
    // figures cannot be read; their removal is offered once per opening of the screen.
    bool FilasLegibles();
    bool retiroOfrecido_ = false;
    void ConstruirPantalla();
    void OcultarParaCierre();
    void RestaurarTrasFallo();
    bool Preguntar(bool parcial);
    void AplicarAltosCuadre();
    void AjustarColumnasCuadre();
    void MostrarCuadre(const ResultadoCuadre& r, bool visible);
    void PintarFilaAsistencia(int fila);
    void TeclaAsistencia(QKeyEvent* k);
    OpcionesCuadre OpcionesCuadreDe(bool historico) const;

    QPushButton* Boton(const char* nombre, const QString& texto);
    QLabel* Rotulo(const char* nombre, const QString& texto);

    QPushButton *CmdSaldoI, *CmdVrefec, *CmdVrtras, *CmdTerceros, *CmdCyG, *CmdSaldo, *cmdValorPropinas, *CmdDomicilios;
    QPushButton *CmdVentas, *cmdDescuentos, *CmdFacturar, *CmdFacturas, *CmdEstadoVentas;
    QPushButton *Command1, *facturax, *cmdCuadreCaja, *Command7, *CmdCierre, *cmdCierreParcial, *Command6, *Command2;
    QLabel *Label5, *Label1, *Label11, *LabelTerceros, *Label7, *Label8, *Label4, *LabelDomicilios, *Label3, *Label15, *Label10, *Label9, *Label12, *Label6;
    QLabel *Lblfact, *Label13, *Label14, *Label2, *Text3;
    QLabel* lblMotivoCierre;  // why the closing buttons are not shown
    QLineEdit* Text1;
    QProgressBar* Picture1;
    QFrame *FrmCuadre, *FrmAsistencia;
    QCalendarWidget* MonthView1;
    QTableView* FlexCuadre;
    QTableWidget* MSHFlexGrid1;
    ModeloCuadre* modeloCuadre_;

    bool activada_ = false;
    bool salioAOtra_ = false;
    bool anchoTomado_ = false;
};
