// "Manejo de Impresoras": where invoices and remissions print, the printer's make and copies,
// and the primary and backup printer of each preparation area.
#pragma once
#include "PiezasPestana.h"

class QComboBox;
class QTabWidget;

namespace pestanas {

class PestanaImpresoras : public PestanaConfiguracion {
public:
    explicit PestanaImpresoras(MarcoPestanas& marco);
    void Cargar() override;
    void Mostrar() override;
    void Leer() override;
    void OcultarEditores() override;
    void PrimeraPestana() override;

private:
    QWidget* Facturacion();
    QWidget* Comandas();
    void MostrarImpresorasArea();

    QTabWidget* SSTab2 = nullptr;
    QComboBox* ComboImprFact = nullptr;
    QComboBox* CmbImprRemision = nullptr;
    QComboBox* cboMarcaImpresora = nullptr;
    QLineEdit* txrNumeroCopiasFacturas = nullptr;
    QTableWidget* TablaAsignacionImpresoras = nullptr;
    QComboBox* cboImpres = nullptr;
    // Under the printer lists while the machine has no printer.
    QLabel* lblSinImpresoras = nullptr;
    QLabel* lblSinImpresorasAreas = nullptr;
    // The switches of the areas' page, kept apart from the invoice printer's while building.
    std::vector<Configuracion::Interruptor> comandas_;
};

} // namespace pestanas
