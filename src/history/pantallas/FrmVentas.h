// "Estado de Ventas": what each product of the catalogue has sold so far in the open day, with
// a highlighted total row; printed as a list. Shown over the cash office, which it disables
// while it is open.
#pragma once
#include "history/VentasHoy.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

class FrmVentas : public QWidget {
    Q_OBJECT
public:
    // `caja` is the cash office window, disabled while the list is shown.
    explicit FrmVentas(QWidget* caja = nullptr);
    ~FrmVentas() override;

    // The rows of the list, header first and the total row last: quantity, product, value.
    static std::vector<QStringList> Lineas(const std::vector<RegVentaProductoHoy>& ventas);
    // A quantity as the list shows it: whole numbers plain, fractions with a decimal comma.
    static QString Cantidad(double q);

    void ConstruirLista();
    bool ButtonImprimir_Click();
    const std::vector<QStringList>& LineasMostradas() const { return lineas_; }

protected:
    bool event(QEvent* e) override;

private:
    QPointer<QWidget> caja_;
    QTableWidget* MSFlexGrid1;
    QPushButton *ButtonImprimir, *ButtonSalir;
    std::vector<QStringList> lineas_;
};
