// "Panel de Configuracion": the fifteen tabs of the settings over LogicaConfiguracion, which
// holds every value; the widgets show it and forward the user's changes.
#pragma once
#include "LogicaConfiguracion.h"

#include <QDialog>
#include <QMap>
#include <functional>

class BtnGeneral;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class DialogConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit DialogConfiguracion(QWidget* parent = nullptr);

    // The menu's check: the session user needs "Modificar Configuracion".
    static bool PuedeAbrir();
    // The server update dialog lives in the link subsystem, which installs how it is opened.
    static void InstalarActualizacionServidor(std::function<void(QWidget*)> abrir);

    void CargarConfiguracion();
    void GuardarConfiguracion();
    LogicaConfiguracion& logica() { return logica_; }

protected:
    bool event(QEvent* e) override;

private:
    // Building the tabs.
    QWidget* PestanaGeneral();
    QWidget* PestanaFacturacion();
    QWidget* PestanaComandas();
    QWidget* PestanaEstructura();
    QWidget* PestanaCodificacion();
    QWidget* PestanaCierre();
    QWidget* PestanaImpresoras();
    QWidget* PestanaDescuentos();
    QWidget* PestanaInventarios();
    QWidget* PestanaImpuestos();
    QWidget* PestanaCortesias();
    QWidget* PestanaMediosPago();
    QWidget* PestanaDomicilios();
    QWidget* PestanaRemota();
    QWidget* PestanaNotificaciones();

    QCheckBox* Casilla(const Configuracion::Interruptor& i, QWidget* padre);
    QLineEdit* Caja(const QString& nombre, QWidget* padre, bool numerica = false);
    QGroupBox* Grupo(const QString& titulo, const std::vector<Configuracion::Interruptor>& lista, int columnas, QWidget* padre);
    QWidget* PaginaInterruptores(const std::vector<Configuracion::Interruptor>& lista, int columnas, QWidget* padre);
    QTableWidget* Grilla(const QString& nombre, const QStringList& encabezados, QWidget* padre);
    QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre);

    // Showing the logic's values and reading the boxes back.
    void MostrarValores();
    void MostrarMarcas();
    void LeerValores();
    void MostrarImpresorasArea();
    void MostrarHoraFeliz();
    void MostrarConvenio();
    void MostrarInventarios();
    void MostrarInsumos();
    void MostrarImpuestos();
    void MostrarProductos();
    void MostrarCortesias();
    void MostrarMediosPago();
    void MostrarPresentacion();
    void CargarEjemplosPresentacion();

    // Actions.
    void Aplicar();
    void ClickMarca(const QString& control, bool marcado);
    void OcultarEditores();
    void Accion(const QString& nombre, const std::function<void()>& f);

    LogicaConfiguracion logica_;
    // Set while a pad, keyboard or message of this dialog is in front of it.
    bool tapadoPorModal_ = false;
    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QTabWidget* SSTabEstructuraFactura = nullptr;
    QTabWidget* sstabDescuentos = nullptr;
    QMap<QString, QCheckBox*> casillas_;
    QMap<QString, QLineEdit*> cajas_;
    // "Facturacion"
    QDateEdit* DTPFechaResolucion = nullptr;
    QComboBox* ComboRegimen = nullptr;
    // "Manejo de Comandas"
    QCheckBox* chkImprimecomandaMesa = nullptr;
    QLineEdit* txtNumcomandas = nullptr;
    // "Estructura de Factura"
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
    // "Manejo de Impresoras"
    QComboBox* ComboImprFact = nullptr;
    QComboBox* CmbImprRemision = nullptr;
    QComboBox* cboMarcaImpresora = nullptr;
    QLineEdit* txrNumeroCopiasFacturas = nullptr;
    QTableWidget* TablaAsignacionImpresoras = nullptr;
    QComboBox* cboImpres = nullptr;
    // "Descuentos"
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
    // "Inventarios"
    QLineEdit* txtNumeroRemision = nullptr;
    QLineEdit* txtNumeroRecibo = nullptr;
    QWidget* Frame1 = nullptr;
    QTableWidget* msgTipoInv = nullptr;
    QLineEdit* TxtInventario = nullptr;
    QTableWidget* FlexInsumos = nullptr;
    QComboBox* CmboInv = nullptr;
    // "Impuestos"
    QLineEdit* TxtImpuesto[LogicaConfiguracion::kImpuestos] = {};
    QLineEdit* TxTax[LogicaConfiguracion::kImpuestos] = {};
    QPushButton* Frame3 = nullptr;
    QLabel* LblRegimenImpuestos = nullptr;  // where the regime that makes taxes apply is set
    QTableWidget* MSHFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
    // "Cortesias", "Domicilios"
    QTableWidget* msgCortesias = nullptr;
    QLineEdit* txtConceptoCortesia = nullptr;
    QLineEdit* TextDomicilio = nullptr;
    QLineEdit* TextConceptoDomicio = nullptr;
    // Under the printer lists while the machine has no printer.
    QLabel* lblSinImpresoras = nullptr;
    QLabel* lblSinImpresorasAreas = nullptr;
    QLabel* lblGuardado = nullptr;
    // "Medios de Pago Facturacion"
    QTableWidget* FlexMediosDP = nullptr;
    QLineEdit* TxtMp = nullptr;
    QWidget* panelAccesos_ = nullptr;
    QListWidget* ListAccesos = nullptr;
    int filaMedio_ = -1;
    int columnaMedio_ = -1;
    // "Conexion Remota"
    QLineEdit* txtCodigoServidor = nullptr;
    QLineEdit* txtCodigoTerminal = nullptr;

    BtnGeneral* ButtonAplicar = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
};
