// The account of the bar-code screen: the grid of its lines (a tap on a line's note, a double
// tap removes it, Enter keeps the notes typed), the totals beside it with the frame the screen
// puts under them, and the options of a line. What the lines and totals are is
// LogicaPedidoCodigoBarras's; the panel shows them.
#pragma once
#include "LogicaPedidoCodigoBarras.h"

#include <QWidget>
#include <functional>

class QModelIndex;
class QTableView;
class QTableWidget;

class PanelCuentaBarras : public QWidget {
    Q_OBJECT
public:
    // `pantalla` names the screen whose error boundary runs the panel's actions; `alLado` goes
    // under the totals; `refrescar` shows the whole screen again after a change of the lines.
    PanelCuentaBarras(const QString& pantalla, LogicaPedidoCodigoBarras& logica, std::function<void()> refrescar, QWidget* alLado,
                      QWidget* padre);

    QTableView* Lineas() const { return msgProductosCuenta; }
    QTableWidget* Totales() const { return TablaTotalesCuenta; }
    // The arrows across the grid give the keys to the amount received: false when it is not shown.
    std::function<bool()> EnfocarMonto;

    // A new sale: the grid's ground as it starts, no options.
    void Reiniciar();
    // A pre-bill printed shows on the grid.
    void MarcarPrecuenta();
    // The lines and totals as the logic holds them; the grid steps aside while paying.
    void Refrescar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConstruirLineas();
    void RefrescarTotales();
    void EliminarLinea(const QModelIndex& i);

    QString pantalla_;
    LogicaPedidoCodigoBarras& logica_;
    std::function<void()> refrescar_;
    QTableView* msgProductosCuenta = nullptr;
    QTableWidget* TablaTotalesCuenta = nullptr;
    QTableWidget* FlexOpciones = nullptr;  // options of a line: emptied by every refresh
};
