// Creates a sellable product on the spot while a cashier sells by bar code: a name, a price, a
// classification group that gives the code its prefix, and an optional bar code.
#pragma once

#include "DAO_PUCAB.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TextValidador;
class BtnGeneral;

class frmAdProductoMercado : public QDialog {
    Q_OBJECT
public:
    explicit frmAdProductoMercado(QWidget* parent = nullptr);

    // 0 until a save; then the code of the new product (below 1: the save failed).
    qint64 CodigoProducto = 0;
    // The group's code followed by "11"; empty until a group box is touched.
    QString CodigoSeleccionado;

    void PrepararRegistro();
    void ElegirGrupo(int i);
    void Grabar();
    // The editor the bar-code order screen opens: the scanned code (possibly empty) goes into
    // the bar-code box; returns the new product's code, 0 when nothing was saved.
    static qint64 Registrar(QWidget* padre, const QString& codigoBarras);

    QLineEdit* txtNombreProducto;
    TextValidador* txtCodigoBarras;
    TextValidador* txtPrecio;

private:
    std::vector<RegClasificacionAB> grupos_;
    QGroupBox* frmCodigo;
    std::vector<QCheckBox*> chkCodigoAB;
    BtnGeneral* cmdGrabar;
    BtnGeneral* cmdCerrar;
};
