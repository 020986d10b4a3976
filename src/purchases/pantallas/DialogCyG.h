// The purchase and expense entry: a supplier's invoice with its payment kind, supplier, number
// and lines (tab "Compras y Gastos"), and cash handed out of or received into the till (tab
// "Otros"). Modeless, one instance, opened from the option menu.
#pragma once
#include "LogicaDialogCyG.h"

#include "base/RegTercero.h"
#include "purchases/CompraProveedor.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TextSearch;

class DialogCyG : public QWidget {
    Q_OBJECT
public:
    explicit DialogCyG(QWidget* parent = nullptr);
    // A user with the purchases entity or both cash functions may open it.
    static bool PuedeAbrir();
    // The ingredient editor, shown modally from "Registrar Insumo"; the item list is reloaded
    // when it closes. The quick entry, shown modally from "Traslados".
    static void InstalarEditorInsumos(std::function<void(QWidget*)> abrir);
    static void InstalarEntradaRapida(std::function<void(QWidget*)> abrir);

    void ReiniciarRegistro();
    // Saves the invoice; false when it was refused (the dialog stays open with the lines).
    bool GrabarCompra();
    // Prints the stored purchase's receipt and tells a refused job.
    void ImprimirRecibo(const QString& numero);
    void CargarFacturaRegistrada(const QString& numero);
    void MostrarEditorValor(int columna);
    void MostrarEditorLista(int columna);
    void CalcularTotales();

    // What the controls do; each runs inside the error boundary.
    void OptionEspecie_Click(int indice);
    void txtProveedor_SelectOption(const QStringList& valores);
    void txtProveedor_Enter();
    void txtDocumento_Enter();
    void TextIdFactura_Enter();
    void txtInsumo_SelectOption(const QStringList& valores);
    // Enter or the magnifier on the line's item: the item of that very name, or a word that
    // it is not registered.
    void txtInsumo_Enter();
    void TablaFactura_Click(int fila, int columna);
    void TablaFactura_DblClick();
    // Takes what the open cell holds into its line: false when it is refused (told, the cell asks again).
    bool TextPivote_Enter();
    void ComboImpuesto_Enter();
    void CommandGrabarSalir_Click();
    void ButtonImprimir_Click();
    void CommandRegistrarInsumo_Click();
    // A name the purchase does not know: asked whether it is a stock item or an expense, it is
    // made here (its group or its account picked by touch) and taken into the line.
    void RegistrarNuevo(const QString& nombre);
    void Check_Click(QCheckBox* caja);
    void CommandGrabarEntrega_Click();
    void cmdTraslados_Click();

    const LogicaFacturaCyG& Lineas() const { return logica_; }
    const RegTercero& Proveedor() const { return proveedor_; }
    QString Especie() const { return especie_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConstruirPestanaCompras(QWidget* pestana);
    void ConstruirPestanaOtros(QWidget* pestana);
    void ConectarControles();
    void CargarProveedores();
    void CargarInsumos();
    void LimpiarTraslado();
    void MostrarProveedorElegido(const QString& nombre);
    void PintarTabla();
    void OcultarEditores();
    void Avanzar(int siguiente);
    void AbrirEditorDe(int columna);
    void UbicarSobreCelda(QWidget* editor, int columna);
    QString Titulo() const;
    int Decimales() const;

    LogicaFacturaCyG logica_;
    DAO_CompraProveedor compras_;
    RegTercero proveedor_;
    QString especie_;
    int fila_ = 0, columna_ = 0;

    QTabWidget* SSTabCompras;
    QGroupBox* FrameEspeciePago;
    QRadioButton* OptionEspecie[3];
    QGroupBox* FrameProveedor;
    TextSearch* txtProveedor;
    QLineEdit* txtDocumento;
    QLabel* LabelAviso;
    QLabel* LblSinProveedores;  // says where suppliers are made while there is none
    QLabel* LblSinGastos;       // says where expense concepts are made while there is none
    QLabel* LblTercero;
    QGroupBox* FrameNumeroFactura;
    QLineEdit* TextIdFactura;
    QGroupBox* FrameRegistro;
    QTableWidget* TablaFactura;
    TextSearch* txtInsumo;
    QLineEdit* TextPivote;
    QComboBox* ComboImpuesto;
    QTableWidget* TablaImpuestos;
    QTableWidget* TablaHistorico;
    QLabel* LabelTotal;
    QLabel* LabelMedidaHistorico;
    QPushButton* ButtonImprimir;
    QPushButton* CommandGrabarSalir;
    QPushButton* CommandBorrarSalir;
    QPushButton* CommandRegistrarInsumo;

    QCheckBox* CheckEntregar;
    QCheckBox* CheckRecibir;
    QCheckBox* CheckTarjeta;
    QGroupBox* FrameDatosTraslado;
    QLineEdit* txtValorTraslado;
    QLineEdit* txtDetalleTraslado;
    QPushButton* CommandGrabarEntrega;
    QPushButton* cmdTraslados;
};
