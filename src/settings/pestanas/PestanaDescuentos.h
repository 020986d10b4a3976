// "Descuentos": the permanent discount, the happy hour (its hours, its weekdays and the
// categories it covers, switched on and off) and the agreements' discounts, each in an inner tab.
#pragma once
#include "PiezasPestana.h"

class QComboBox;
class QGridLayout;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace pestanas {

class PestanaDescuentos : public PestanaConfiguracion {
public:
    explicit PestanaDescuentos(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;
    void OcultarEditores() override;

private:
    QWidget* Permanente();
    QWidget* HoraFeliz();
    // The hour and percentage boxes of the happy hour, its detail and its switch.
    void CajasHoraFeliz(QWidget* hf, QGridLayout* rh);
    void GrillasHoraFeliz(QWidget* hf, QGridLayout* rh);
    void ConectarHoraFeliz();
    QWidget* Convenios();
    void ConectarConvenios(QPushButton* modificar, QPushButton* eliminar, QPushButton* sumar);
    void MostrarHoraFeliz();
    void MostrarConvenio();

    QTabWidget* sstabDescuentos = nullptr;
    QLineEdit* TextValorDescuento = nullptr;
    QLineEdit* TxtDesde = nullptr;
    QLineEdit* TxtHasta = nullptr;
    QLineEdit* TxtHFDcto = nullptr;
    QPlainTextEdit* TxtDetalleHoraFeliz = nullptr;
    QLabel* LblCon = nullptr;
    QLabel* LblAy = nullptr;
    QPushButton* chkHoraFeliz = nullptr;
    QTableWidget* msgHoraFelizDiaSemana = nullptr;
    QComboBox* cboHoraFeliz = nullptr;
    QLineEdit* txtHoraFelizTabla = nullptr;
    QTableWidget* msgHoraFelizCategorias = nullptr;
    QListWidget* msgDtoConvenioNombres = nullptr;
    QTableWidget* msgDtoConvenioDia = nullptr;
    QComboBox* cboDtoConvenio = nullptr;
    QLineEdit* txtDtoConvenio = nullptr;
    QTableWidget* msgDtoConvenioCategorias = nullptr;
};

} // namespace pestanas
