// "Estructura de Factura": what the invoice shows, in six inner tabs: the invoice's data, how
// products are presented (simple or compound, picked on two samples), third parties' data, the
// paper size, the accounts' labels, headers and footers, and the seller's title.
#pragma once
#include "PiezasPestana.h"

class QFrame;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace pestanas {

class PestanaEstructura : public PestanaConfiguracion {
public:
    explicit PestanaEstructura(MarcoPestanas& marco);
    void Mostrar() override;
    void Leer() override;
    void PrimeraPestana() override;

private:
    // The switches of one inner tab.
    static std::vector<Configuracion::Interruptor> De(const QString& pestana);
    QWidget* DatosFactura();
    QWidget* Presentacion();
    QWidget* Papel();
    QWidget* Etiquetas();
    QWidget* OtrasEtiquetas();
    void MostrarPresentacion();
    void CargarEjemplosPresentacion();

    QTabWidget* SSTabEstructuraFactura = nullptr;
    QCheckBox* chkFacturaInicialFinal = nullptr;
    QTableWidget* TablaPresentacionProdcutos1 = nullptr;
    QTableWidget* TablaPresentacionProdcutos2 = nullptr;
    QFrame* FrameBorde[2] = {nullptr, nullptr};
    QRadioButton* OptionImpresionFiscal = nullptr;
    QRadioButton* OptionImpresionCarta = nullptr;
    QRadioButton* OptionImpresionMediaCarta = nullptr;
    QLineEdit* TextNCuentaNoCerrada = nullptr;
    QLineEdit* TextNCuentaCerrada = nullptr;
    QPlainTextEdit* TextEncabezadoFactura = nullptr;
    QPlainTextEdit* TextPieFactura = nullptr;
    QPlainTextEdit* TextEncabezadoPreCuenta = nullptr;
    QPlainTextEdit* TextPiePreCuenta = nullptr;
    QLineEdit* txtTituloVendedor = nullptr;
};

} // namespace pestanas
