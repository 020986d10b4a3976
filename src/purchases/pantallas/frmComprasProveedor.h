// "Compras por proveedor": for one purchased item and a range of closed days, what was bought
// from each supplier (total, unit price, invoices). Its second tab leads to the lookup of
// suppliers and items in both directions.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QWidget>
#include <functional>

class FlexGridReport;
class QDateEdit;
class QPushButton;
class QTabWidget;
class TextSearch;

class frmComprasProveedor : public QWidget {
    Q_OBJECT
public:
    explicit frmComprasProveedor(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    void txtInsumo_SelectOption(const QStringList& valores);
    void cmdConsultarInsumo_Click();
    void cmdProveedorInsumos_Click();
    const RegInsumo& Insumo() const { return insumo_; }

private:
    RegInsumo insumo_;
    QTabWidget* tabs;
    TextSearch* txtInsumo;
    QDateEdit *dtpFechaInicial, *dtpFechaFinal;
    QPushButton *cmdConsultarInsumo, *cmdCerrar, *cmdProveedorInsumos;
    FlexGridReport* fgrInsumo;
};
