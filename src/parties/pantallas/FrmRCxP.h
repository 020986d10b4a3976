// "Control de Terceros": registers one account entry of a third party (a note, or a payment in
// cash or by cheque), with the party's pending statement, its last payments and its attendance
// of the month beside it.
#pragma once
#include "base/Moneda.h"

#include <QWidget>

class FlexGridReport;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TextSearch;
class TextValidador;

class FrmRCxP : public QWidget {
    Q_OBJECT
public:
    explicit FrmRCxP(QWidget* parent = nullptr);
    // The menu's check: registering or consulting accounts.
    static bool PuedeAbrir();

    void LimpiarPantalla();
    void PrepararRegistro();
    void ValidarConcepto();
    void RegistrarCuenta();
    void CargarCodigosContables();
    void CargarEstadoCuenta();
    void CargarPagos();
    void CargarAsistencia();

    int IdTerceroRegistro() const { return idTercero_; }
    QString NombreTerceroRegistro() const { return nombreTercero_; }
    QString ConceptoRegistro() const { return concepto_; }
    Moneda ValorRegistro() const { return valor_; }
    Moneda SaldoEstado() const { return saldo_; }
    // The kind the last direction chose; it outlives the window, as the next entry starts from it.
    static QString& TipoRegistro();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ElegirTercero(const QStringList& fila);
    void ElegirDireccion(int indice);
    void ElegirTipo(int indice);
    void PulsarListaPagos(int fila);
    void CambioValor();
    void CambioConcepto();
    // "Grabar y Salir" / "Grabar y Seguir": the checks, then unloading or clearing.
    void Grabar(bool salir);
    void ReglaBotonesGrabar();
    int Direccion() const;
    void DesmarcarGrupo(QButtonGroup* g);

    TextSearch* txtNombreTercero;
    TextValidador* TextValor;
    QLineEdit* TextConcepto;
    QLabel* LabelConcepto;
    QGroupBox *frmSigno, *FrameOpcionesCredito, *FramePagos;
    QButtonGroup *MatOp, *MatOp1;
    QRadioButton* opNota;
    QLabel* LabelInformaciconCredito;
    QTableWidget* ListaPagos;
    QTabWidget* SSTab1;
    FlexGridReport *msgDetalleCuenta, *fgrAsistencia;
    QPushButton *Command1, *Command2, *Command3, *Command4;

    int idTercero_ = 0;
    QString nombreTercero_, concepto_, nombrePagos_;
    Moneda valor_, saldo_;
    bool cargando_ = false;
};
