// The chart-of-accounts screen: the account tree read level by level, the account queries,
// account creation under a level placeholder, and a voucher entry of its own. The accounting
// configuration screen is the same screen with 9-digit auxiliaries and no recording.
#pragma once
#include "LogicaArbol.h"
#include "LogicaConfgContab.h"
#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class ModeloCeldas;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class FrmArbol : public QWidget {
    Q_OBJECT
public:
    struct Variante {
        int largoAuxiliar = 8;
        bool registra = true;
        QString titulo = QStringLiteral("Generacion Comprobante Diario");
        QString consultas = QStringLiteral("Cooonsultas Contablees");
    };
    explicit FrmArbol(QWidget* parent = nullptr);
    FrmArbol(Variante v, QWidget* parent);

    // Every ancestor takes the node's check state; every descendant takes it; a parent none of
    // whose children is checked is cleared, and so on upwards.
    void NodeParentsCheck(QTreeWidgetItem* nodo);
    void NodeChildrenCheck(QTreeWidgetItem* nodo);
    void NodeSelectedCheck(QTreeWidgetItem* nodo);

    void IniciarArbol();
    void CargarNivel(QTreeWidgetItem* nodo);
    void ClicNodo(QTreeWidgetItem* nodo);
    void ElegirOpcion(int indice);
    void Reiniciar();
    // Account creation.
    void CodigoCambiado();
    void EnterCodigo();
    void EnterNombre();
    bool GrabarCuenta();
    // Account queries.
    void MostrarMovimientosCuenta(const QString& codigo);
    void MostrarSaldosMensuales();
    // Voucher entry.
    void PrepararComprobante();
    void EntradaEditada(const QString& texto);
    void TeclaEntrada(int tecla);
    void ElegirDeLista(int fila);
    void MostrarCrearTercero();
    void CrearTercero();
    void Registrar();
    EntradaArbol& Entrada() { return entrada_; }
    // The configuration screen's own voucher entry (unused on the chart-of-accounts screen).
    EntradaConfgContab& EntradaConfg() { return confg_; }
    CreacionCuenta& Creacion() { return creacion_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Construir();
    QTreeWidgetItem* NuevoNodo(QTreeWidgetItem* padre, const QString& texto, int largoCodigo);
    void UbicarEditor();
    void RefrescarEntrada();
    // The lookup list shows the rows given, the first highlighted.
    void MostrarLista(const std::vector<std::pair<QString, QString>>& filas);
    void ElegirResaltada();
    bool Propia() const { return !variante_.registra; }
    void EntradaConfgEditada(const QString& texto);
    void TeclaConfg(int tecla);
    int MesConsulta() const;
    int AnioConsulta() const;

    Variante variante_;
    EntradaArbol entrada_;
    EntradaConfgContab confg_;
    CreacionCuenta creacion_;
    QTreeWidget* arbol_;
    QGroupBox *frame2_, *frame1_, *frame3_, *frame4_;
    QRadioButton* opt1_[3];
    QComboBox* combo1_;
    QLabel *label4_, *label1_, *label14_, *label15_;
    QLineEdit *text1_, *text2_, *text3_, *text5_, *text6_, *text7_, *text8_, *text9_, *text10_, *text4_;
    QCheckBox* check_[5];
    FlexGridReport* mshFlexGrid2_;
    FlexGridReport* mshFlexGrid3_;
    QTableView* mshFlexGrid4_;
    ModeloCeldas* modelo4_;
    QListWidget* mshFlexGrid5_;
    QComboBox *combo2_, *combo3_;
    BtnGeneral *cmd1_, *cmd2_, *cmd3_, *cmd4_, *command1_, *command2_, *command3_, *command4_, *command5_;
    QWidget *zonaConsulta_, *zonaComprobante_;
    std::vector<std::pair<QString, QString>> opciones_;
    bool ajustando_ = false;
};

class FrmConfgContab : public FrmArbol {
    Q_OBJECT
public:
    explicit FrmConfgContab(QWidget* parent = nullptr);
};
