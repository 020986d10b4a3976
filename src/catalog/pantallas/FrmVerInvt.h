// Stock balances of one inventory list: the balance at the last close (or the last count) plus
// the working day's movements, purchases, consumption and open production; the exhausted
// items, the shopping list, the items under a chosen stock, the month's shortages and
// surpluses with their legalisation, a workbook of every balance and printed lists.
#pragma once
#include "catalog/RegistrosCatalogo.h"
#include "catalog/RegistrosInventario.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <vector>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QLabel;
class QProgressBar;
class clsConnAdmin;

// One item's balance and its parts.
struct SaldoInsumo {
    RegInsumo item;
    double base = 0, venta = 0, compra = 0, traslados = 0, produccion = 0;
    double saldo() const { return base + venta + compra + traslados + produccion; }
};

// The working day's lists an item's balance is made of, read once per fill.
struct ListasDia {
    std::vector<RegInsumo> consumo, compras, movimientos, produccion;
};

// Balances without a display.
class LogicaSaldos {
public:
    explicit LogicaSaldos(clsConnAdmin* conexion = nullptr) : conexion_(conexion) {}
    // The names of the configured inventory lists; entry p is list p + 1.
    QStringList ListasInventario();
    // Every item of the list with its balance, in code order.
    std::vector<SaldoInsumo> Saldos(int inventario);
    ListasDia LeerListas();

    static SaldoInsumo Calcular(const RegInsumo& item, const ListasDia& l, const QDate& fechaTrabajo);
    // limite -1: every item; mercado: saldo at or below the minimum stock; else saldo <= limite.
    static bool Listado(const SaldoInsumo& s, int limite, bool mercado);
    static QStringList Encabezados(bool mercado);
    static QStringList Celdas(const SaldoInsumo& s, int limite, bool mercado, bool decimales);
    // The three ways the lists show a quantity (4 decimals for small values, else 2).
    static QString ReglaA(double x);
    static QString ReglaB(double x);
    static QString ReglaC(double x);

private:
    clsConnAdmin* conexion_;
};

class FrmVerInvt : public QWidget {
    Q_OBJECT
public:
    explicit FrmVerInvt(QWidget* parent = nullptr);
    static bool PuedeAbrir();

    QString ModoLista;

    void InicializarPantalla();
    void CargarTiposInventario();
    void CargarSaldos(int& limite, bool& mercado);
    void VerStock();
    void VerFaltantes();
    void CargarInconsistencias();
    void ExportarSaldos();
    void VerKardex();
    void ImprimirListaSaldos();
    void ConvertirUnidad(int tecla);
    void OrdenarColumna();
    void FormatoLista(FlexGridReport* grilla);

    // Where the workbook of every balance goes; the program asks with a save dialog.
    std::function<QString()> ElegirArchivo;
    // The kardex dialog of an ingredient, shown modally (set where the screens are registered).
    // Opens the kardex; `codigo`, when given, is the item it shows.
    static std::function<void(QWidget*, const QString& codigo)>& AbrirKardex();

private:
    int Inventario() const;
    bool ListaElegida(const QString& titulo, bool foco);
    void VerSaldos();
    void VerAgotados();
    void VerMercado();
    void Imprimir();
    void Legalizar();
    void ModoBotones(bool activos);

    LogicaSaldos logica_;
    int orden_ = 1;
    QLabel* LabelCTipo;
    QComboBox* ComboTipo;
    QComboBox* cboMes_;
    QComboBox* cboUnidad_;
    BtnGeneral* ButtonFiltro;
    BtnGeneral* ButtonAgotados;
    BtnGeneral* ButtonMercado;
    BtnGeneral* btnStock_;
    BtnGeneral* btnFaltantes_;
    BtnGeneral* btnExportar_;
    BtnGeneral* btnKardex_;
    BtnGeneral* btnImprimirLista_;
    BtnGeneral* btnCerrar;
    FlexGridReport* Grilla;
    QProgressBar* pgrCarga;
};
