// "Situacion de Registros": removes order lines already sent from open accounts. The record view
// walks the pending lines one at a time and deletes one not yet dispatched with the key of the
// waiter who ordered it; the list view, for users who may delete dispatched lines, marks lines
// in red and deletes the marked ones when the screen closes.
#pragma once
#include "orders/EliminacionComandas.h"

#include <QWidget>
#include <utility>
#include <vector>

class BtnGeneral;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTableWidget;

class FrmCorr : public QWidget {
    Q_OBJECT
public:
    explicit FrmCorr(QWidget* parent = nullptr);
    // The menu's check: either right to delete sent lines.
    static bool PuedeAbrir();

    // The void voucher of a deleted line, on its preparation area's printer.
    void avisaborrado(const LineaEnviada& linea);

    void ContarPendientes();
    void SiguientePendiente();
    void AnteriorPendiente();
    void MostrarLinea();
    void CargarListas();
    void EliminarLinea();
    void LeerPermiso();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdEliminar_Click();
    void cmdAceptar_Click();
    void msgListaPendientes_Click(int fila, int columna);
    void msgListaPedidos_Click(int fila);

    short ContadorPendientes = 0;
    int IdTerceroMesero = 0;
    bool PermisoDespachadas = false;
    int IdComandaEliminar = 0;
    short FilaLista = 0;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto);
    QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto = {});
    void Navegacion(bool activa);
    void PintarFilaLista(int fila, const QColor& color);
    void Activar();

    // The rows of Comandas in key order with whether each is pending, and the current one
    // (-1 before the first, size() past the last).
    std::vector<std::pair<qint64, bool>> filas_;
    int pos_ = 0;

    QStackedLayout* pila_;
    QFrame *frmSupervisor, *frmMaestro;
    QLabel *Label7, *Label8, *Label9, *lblMesero, *Label11, *Label12, *Label13, *Label14, *lblDespachado, *Label16, *Label17;
    QPushButton *Command1, *Command2, *Command3, *Command4, *cmdEliminar, *Command6, *cmdAceptar;
    QLineEdit* txtClaveAutorizacion;
    QTableWidget *msgListaPendientes, *msgListaPedidos;
    BtnGeneral* cmdSalir;
};
