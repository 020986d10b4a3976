// "Relación Proveedor Insumos": the suppliers an ingredient was bought from, and the items
// bought from a supplier, each over a range of closed days.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QDialog>

class FlexGridReport;
class QDateEdit;
class QPushButton;
class TextSearch;

class FrmProveedorInsumos : public QDialog {
    Q_OBJECT
public:
    explicit FrmProveedorInsumos(QWidget* parent = nullptr);

    void txtInsumo_SelectOption(const QStringList& valores);
    void txtProveedor_SelectOption(const QStringList& valores);
    void cmdBuscarInusmo_Click();
    void cmdBuscarProveedor_Click();
    const RegInsumo& Insumo() const { return insumo_; }

private:
    RegInsumo insumo_;
    QString proveedor_;
    TextSearch *txtInsumo, *txtProveedor;
    QDateEdit *dtpInicialInusmo, *dtpFinaiInusmo, *dtpInicialProveedor, *dtpFinalProveedor;
    QPushButton *cmdBuscarInusmo, *cmdBuscarProveedor;
    FlexGridReport *fgrListaInsumos, *fgrListaProveedor;
};
